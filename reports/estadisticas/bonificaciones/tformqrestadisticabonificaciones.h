#pragma once

#include "reports/estadisticas/comun/tformqrestadistica.h"

//! "INFORME  DE BONIFICACIONES (Cliente/Familias/Artículos)": the rows the server's bonus
//! calculation left in TABLACALCULOBONIFICACIONES, per customer (only customers with a bonus
//! group), each article with its family, units, net sale, bonus percentage and bonus amount, a
//! footer of the customer's totals and the grand totals. The bonus totals are kept as the bands
//! print and start again with every generation of the pages.
class TFormQREstadisticaBonificaciones : public TFormQREstadistica
{
    Q_OBJECT
public:
    explicit TFormQREstadisticaBonificaciones(QObject *parent = nullptr);

    //! Each customer starts a new page.
    bool SaltoPagina = false;

    //! The bonus of a row: net sale times percentage / 100 when it is accumulated over all sales
    //! (`esAcumulada` not 0), else the amount the calculation wrote.
    static double ImporteBonificacion(int esAcumulada, double ventaNeta, double porcentaje, double totalBonificacion);

    //! The table's rows with the codes and names of their masters, customers without bonus group
    //! left out, ordered by customer, family and article.
    ConsultaLineas Consulta() const override;
    PartesConsultaEstadisticas Partes() const override { return {}; }

protected:
    report::Layout Diseno() override;
    void CalcularTotales() override {}
    void DisenarCampos(int monedaEmpresa, int moneda) override;

private:
    // What the bands add up: units, net sale and bonus, of the customer and of the report.
    struct Sumas
    {
        double unidades = 0, venta = 0, bonificacion = 0;
    };
    Sumas m_cliente, m_general;
    void reiniciar();
    void antesDetalle(report::BandPrintEvent &e);
    void antesPieCliente(report::BandPrintEvent &e);
    void antesTotalGeneral(report::BandPrintEvent &e);
    void escribirSumas(report::BandPrintEvent &e, const Sumas &s, const QString &sufijo) const;
};
