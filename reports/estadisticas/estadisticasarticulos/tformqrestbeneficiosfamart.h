#pragma once

#include "reports/estadisticas/comun/tformqrestadistica.h"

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

protected:
    report::Layout Diseno() override;
    void CalcularTotales() override;
    void DisenarCampos(int monedaEmpresa, int moneda) override;
};

//! The parts of the benefit statistic by family and article.
PartesConsultaEstadisticas PartesBeneficiosFamArt();
