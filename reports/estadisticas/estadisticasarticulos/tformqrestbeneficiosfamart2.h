#pragma once

#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficiosfamart.h"

//! "ESTADISTICA DE BENEFICIOS CON DOBLE STOCK": the benefit statistics by family and article
//! with each article measured in its own stock unit: within a family the first-unit articles,
//! then the second-unit ones, each group closing with "TOTALES " and its unit's name; the family
//! totals and the grand totals add both kinds. A4 landscape; a zero prints as an empty cell.
class TFormQREstBeneficiosFamArt2 : public TFormQREstBeneficiosFamArt
{
    Q_OBJECT
public:
    explicit TFormQREstBeneficiosFamArt2(QObject *parent = nullptr);

    //! One row per family and stock kind: CODIGOFAMILIA, DOBLESTOCK, the sums and their figures.
    TqnRxMemoryData *qnMTTotalesGrupo;

    PartesConsultaEstadisticas Partes() const override;
    static QString Titulo();
    //! The text of a field of this report: empty for an empty field or a 0.
    static QString TextoSinCeros(data::DataSet &ds, const QString &campo);

protected:
    report::Layout Diseno() override;
    void CalcularTotales() override;
    void DisenarCampos(int monedaEmpresa, int moneda) override;
};

//! The parts of the benefit statistic with two stock units.
PartesConsultaEstadisticas PartesBeneficiosFamArt2();
