/*
 * Adds two captions and two system items to a band, their values supplied by the engine. With `x`
 * 152 and `ancho` 24 the values run from 166 to 190 mm, because the captions take the first 14.
 */
#include "reports/comun/fechaypagina.h"

namespace disenoencodigo {

using namespace report;

void FechaYPagina(Band &b, double x, double ancho, const QString &sufijo)
{
    b.add(ReportItem::label(QStringLiteral("QRLabelFecha") + sufijo, {x, 0, 14, 5}, QStringLiteral("Fecha")));
    b.add(ReportItem::system(QStringLiteral("QRSysDataFecha") + sufijo, {x + 14, 0, ancho, 5}, SystemDataKind::Date,
                             QString(), Alignment::Right));
    b.add(ReportItem::label(QStringLiteral("QRLabelPagina") + sufijo, {x, 6, 14, 5}, QStringLiteral("Página")));
    b.add(ReportItem::system(QStringLiteral("QRSysDataPagina") + sufijo, {x + 14, 6, ancho, 5},
                             SystemDataKind::PageNumber, QString(), Alignment::Right));
}

} // namespace disenoencodigo
