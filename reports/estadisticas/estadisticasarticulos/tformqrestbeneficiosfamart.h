#pragma once

#include "reports/estadisticas/estadisticasarticulos/tformqrestadistica.h"

//! "ESTADISTICA DE BENEFICIOS": one line per article of the selected delivery-note lines with
//! its units, amount, cost, profit, profit over cost and over sales, average sale and cost
//! prices and their difference, grouped by family with a totals line per family and the grand
//! totals; every totals line works its percentages and prices out again from its sums. The
//! first page opens with the title band and the selection block; the page header prints from
//! the second page on.
class TFormQREstBeneficiosFamArt : public TFormQREstadistica
{
    Q_OBJECT
public:
    explicit TFormQREstBeneficiosFamArt(QObject *parent = nullptr);

    //! One row per family: CODIGOFAMILIA, the sums and the worked-out figures.
    TqnRxMemoryData *qnMTTotalesFamilias;
    //! One row: the sums of every article and their worked-out figures.
    TqnRxMemoryData *qnMTTotalesGenerales;

    PartesConsultaEstadisticas Partes() const override;
    //! The report's title.
    static QString Titulo();
    //! An item in the benefit reports' bold type.
    static report::ReportItem Negrita(report::ReportItem i);

protected:
    report::Layout Diseno() override;
    void CalcularTotales() override;
    void DisenarCampos(int monedaEmpresa, int moneda) override;

    //! The title band of page 1: the common header, over a line `ancho` mm wide, with the
    //! selection block below it.
    report::Band BandaTitulo(const QString &titulo, double ancho = 190);
    //! The page header from page 2 on: date, page and title; the caller adds the column heads.
    static report::Band BandaCabeceraPagina(const QString &nombre, const QString &titulo, double derecha);
    //! A layout of the benefit reports: the title band opens page 1, the page header starts with
    //! page 2.
    static report::Layout DisenoBase(const QString &nombre, const QString &titulo);
};

//! The parts of the benefit statistic by family and article.
PartesConsultaEstadisticas PartesBeneficiosFamArt();
