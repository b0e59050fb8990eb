/*
 * Builds month-first and day-first date texts, with or without the end of the day. Each QDateTime
 * overload drops its time and calls the QDate one.
 */
#include "core/routines/fechas.h"

#include "platform/text/dateformat.h"

namespace {

const QTime kFinDia(23, 59, 59, 999);

} // namespace

// An invalid date gives "0/0/0", as Qt returns 0 for each part.
QString FechaSQL(const QDate &Fecha)
{
    return QStringLiteral("%1/%2/%3").arg(Fecha.month()).arg(Fecha.day()).arg(Fecha.year());
}

QString FechaSQL(const QDateTime &Fecha)
{
    return FechaSQL(Fecha.date());
}

QString FechaFinDiaSQL(const QDate &Fecha)
{
    // Always hours:minutes:seconds with colons, whatever the locale: the server reads it.
    text::FormatSettings sql = text::formatSettings();
    // Changes a local copy, so other time texts keep their separator.
    sql.timeSeparator = u':';
    return FechaSQL(Fecha) + u' '
           + text::formatDateTime(u"hh:nn:ss", QDateTime(Fecha, kFinDia), sql);
}

QString FechaFinDiaSQL(const QDateTime &Fecha)
{
    return FechaFinDiaSQL(Fecha.date());
}

QString FechaTexto(const QDate &Fecha)
{
    return QStringLiteral("%1/%2/%3").arg(Fecha.day()).arg(Fecha.month()).arg(Fecha.year());
}

QString FechaTexto(const QDateTime &Fecha)
{
    return FechaTexto(Fecha.date());
}

QString FechaFinDiaTexto(const QDate &Fecha)
{
    // Unlike the SQL text, this one sets no separator of its own.
    return FechaTexto(Fecha) + u' ' + text::timeToStr(kFinDia);
}

QString FechaFinDiaTexto(const QDateTime &Fecha)
{
    return FechaFinDiaTexto(Fecha.date());
}
