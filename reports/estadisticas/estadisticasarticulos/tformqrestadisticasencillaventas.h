#pragma once

#include "reports/estadisticas/comun/tformqrestadistica.h"

//! "ESTADISTICA SENCILLA DE VENTAS": one line per article of the selected delivery-note lines
//! with its units, second-stock units, amount, gross sale and discounts, grouped by family with
//! a footer of family totals, and the grand totals "TOTALES GENERALES".
class TFormQREstadisticaSencillaVentas : public TFormQREstadistica
{
    Q_OBJECT
public:
    explicit TFormQREstadisticaSencillaVentas(QObject *parent = nullptr);

    //! One row per family: CODIGOFAMILIA and the sums of its articles.
    TqnRxMemoryData *qnMTTotalesFamilias;
    //! One row with the sums of every article.
    TqnRxMemoryData *qnMTTotalesGenerales;

    PartesConsultaEstadisticas Partes() const override;

protected:
    report::Layout Diseno() override;
    void CalcularTotales() override;
    void DisenarCampos(int monedaEmpresa, int moneda) override;

private:
    void totales(report::BandPrintEvent &e, data::DataSet &tabla, const QString &sufijo) const;
};
