#pragma once

#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficioszoncliart.h"

//! The summary of the benefit statistic by zone, customer and article: per zone and customer one
//! line per article with its units and amount of the first stock unit (a second-unit article
//! too), and the customer's, zone's and grand totals of both. Its detail table `RxMDListado`
//! serves the customer preview as the detailed report's does.
class TFormQREstBeneficiosZonCliArtResumido : public TFormQREstBeneficiosZonCliArt
{
    Q_OBJECT
public:
    explicit TFormQREstBeneficiosZonCliArtResumido(QObject *parent = nullptr);
};
