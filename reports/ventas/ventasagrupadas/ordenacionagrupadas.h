#pragma once

#include "reports/ventas/ventasagrupadas/seleccionagrupadas.h"

#include <QString>
#include <QStringList>

//! The ordering of a listing type of the grouped sales report: the header texts, the grouping
//! names that go to the manual-ordering list and the ORDER BY line with its direction after the
//! last column. A sub-choice combo with no item chosen leaves the texts as they were and gives no
//! ordering (`aplicada` false).
struct OrdenacionAgrupadas
{
    bool aplicada = false;
    QString LabelTipoListado;
    QString LabelOrdenaporPor;
    QStringList OrdenadoPor;
    QString OrderBy;
};

//! The ordering of the selection's listing type, sub-choice, code/name choice and direction.
OrdenacionAgrupadas OrdenarAgrupadas(const SeleccionAgrupadas &s);

//! The grouping names the manual-ordering dialog offers, sorted.
const QStringList &CamposOrdenacionAgrupadas();
