#pragma once

#include "reports/estadisticas/estadisticasarticulos/rankingabc.h"
#include "reports/estadisticas/comun/tformqrestadistica.h"

//! "ESTADISTICA ABC VENTAS DE ARTÍCULOS": the articles sold in the selection, one line each with
//! units, amount, cost, profit and sales margin, ranked by the measure the ordering dialog chose,
//! optionally classified by family, family group, product range or brand with a footer of totals
//! per class, or reduced to one footer per class ranked by the measure; then the grand totals.
//! A double-stock article counts its second-stock units and amount.
class TFormQRABCVentas : public TFormQREstadistica
{
    Q_OBJECT
public:
    explicit TFormQRABCVentas(QObject *parent = nullptr);

    // Set by the article statistics form before printing.
    bool Asc = true;
    bool SoloTolalesSN = false;
    int TipoAgrupacion = 0;
    //! The sort list: the class code field and a semicolon (or nothing), then the measure field.
    QString Campo;
    //! The class code and name fields of the table (set by the report from the classification).
    QString CampoCodigo, CampoNombre;
    //! The ordering the dialog chose, into the fields above.
    void Aplicar(const OrdenABC &orden);

    //! One row per article (or per class with class totals only), ranked; the layout's master.
    TqnRxMemoryData *qnRxMDListado;
    //! One row per class with its sums (the class footers).
    TqnRxMemoryData *qnMTTotalesClases;
    //! One row with the sums of every row.
    TqnRxMemoryData *qnMTTotalesGenerales;

    PartesConsultaEstadisticas Partes() const override;
    static QString Titulo();
    //! The subtitle the report prints: the order, not the user's subtitle.
    QString Subtitulo() const;

protected:
    report::Layout Diseno() override;
    void CalcularTotales() override;
    void DisenarCampos(int monedaEmpresa, int moneda) override;

private:
    //! The measure field of the selection (the order of class totals).
    QString campoABC() const;
    void pieGrupo(report::BandPrintEvent &e);
    QString m_campoInicial;
};
