#pragma once

#include "reports/estadisticas/comun/tformqrestadistica.h"

//! "ESTADISTICAS VENTAS ARTICULOS POR MESES" (A4 landscape): every article sold in the selection
//! with its sales in the twelve month columns and a total, as amounts or as units, grouped by
//! family with a footer of the family's month totals and a summary of the month totals. The lines
//! are read one by one and folded in memory (`ventasmeses`); an article kept in its second stock
//! unit prints starred with its second-stock units. The report runs from the highest family and
//! article code to the lowest, and its title names the year the period starts in.
class TFormQREstadisticasArticuloMes : public TFormQREstadistica
{
    Q_OBJECT
public:
    explicit TFormQREstadisticasArticuloMes(QObject *parent = nullptr);

    // Set by the article statistics form before printing.
    //! Amount columns ("Importe" chosen), else unit columns.
    bool ImporteVisible = true;
    //! "Sólo los facturados" chosen: only invoiced delivery notes, on top of the form's own choice.
    bool SoloAlbaranesFacturados = false;
    //! "Mostrar solo Stock1": every article counts in its first stock unit, unstarred.
    bool MostrarSoloStock1 = false;

    //! The delivery-note lines as counted.
    TqnRxMemoryData *RxMDAuxiliar;
    //! One row per article, the layout's master.
    TqnRxMemoryData *qnMTListado;
    //! A copy of the article rows, sorted for the family fold.
    TqnRxMemoryData *RxMDAuxiliar2;
    //! One row per family with its month sums.
    TqnRxMemoryData *qnMTTotalesFamilias;
    //! One row with the month sums of every family.
    TqnRxMemoryData *qnMTTotalesMeses;

    PartesConsultaEstadisticas Partes() const override;
    ConsultaLineas Consulta() const override;
    //! The printed title: the caption, the year of the period's start and the kind of figures.
    QString Titulo() const;

protected:
    report::Layout Diseno() override;
    void CalcularTotales() override;
    void DisenarCampos(int monedaEmpresa, int moneda) override;

private:
    void totales(report::BandPrintEvent &e, data::DataSet &t, const QString &sufijo) const;
};
