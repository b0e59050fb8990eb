#pragma once

#include "reports/estadisticas/comun/tformqrestadistica.h"

//! "ESTADISTICA DE BENEFICIOS" by customer zone and customer: one line per article each customer
//! bought with its units, amount, cost without the sales agents' commissions, the commissions,
//! the profit after both, the profit over sales and over cost and the average prices, then the
//! customer's, the zone's and the grand totals. A second-unit article shows its second-stock
//! units and amount, and its prices per second-stock unit. Customers without zone print under a
//! zone with empty code and name. With `SinDetallePorArticulo` it prints only the zone and
//! customer headings: the list of the customers who bought.
//!
//! Its data also serve without printing: `PrepararDatos` leaves the detail table `RxMDListado`
//! (one row per zone, customer and article, in that order) for the customer preview.
class TFormQREstBeneficiosZonCliArt : public TFormQREstadistica
{
    Q_OBJECT
public:
    explicit TFormQREstBeneficiosZonCliArt(QObject *parent = nullptr);

    //! Set by the form: print only the zone and customer headings.
    bool SinDetallePorArticulo = false;

    //! One row per statement row: UNIDADES, IMPORTE (of the second stock unit for a second-unit
    //! article), COSTO, IMPORTECOMISIONES, ARTICULO, CODIGOARTICULO, NOMBREARTICULO, IDCLIENTE,
    //! CODIGOCLIENTE, NOMBRECLIENTE, CODIGOZONA, NOMBREZONA and the calculated Beneficio. It keeps
    //! its rows after a generation, until the next preparation.
    TqnRxMemoryData *RxMDListado;
    //! One row per customer (CODIGOCLIENTE), per zone (CODIGOZONA) and for the whole report: the
    //! sums of the detail table's rows and their worked-out figures.
    TqnRxMemoryData *qnMTTotalesClientes;
    TqnRxMemoryData *qnMTTotalesZonas;
    TqnRxMemoryData *qnMTTotalesGenerales;

    PartesConsultaEstadisticas Partes() const override;
    static QString Titulo();

protected:
    //! The summary report: units and amount of the first stock unit only, no commissions.
    TFormQREstBeneficiosZonCliArt(bool resumido, QObject *parent);

    report::Layout Diseno() override;
    //! The detail table, then the zone, customer and grand totals from it.
    void CalcularTotales() override;
    void DisenarCampos(int monedaEmpresa, int moneda) override;
    //! The detail table from the statement's rows.
    void CargarRxMDListado();

private:
    report::Band bandaCabeceraPagina(double derecha);
    report::Band lineaArticulo(report::Band linea);
    //! The zone and customer group headers and the hooks of the three totals bands over the
    //! columns `etiquetas` (the labels' stems) showing `campos` of the totals tables.
    void grupos(report::Layout &l, const QStringList &etiquetas, const QStringList &campos);

    bool m_resumido;
};

//! The parts of the benefit statistic by zone, customer and article.
PartesConsultaEstadisticas PartesBeneficiosZonCliArt();
//! The parts of its summary.
PartesConsultaEstadisticas PartesBeneficiosZonCliArtResumido();
