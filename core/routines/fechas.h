#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Date texts of the reports: month first for dialect-1 SQL literals, day first for people.
// Dates reach the database as bound parameters; these texts are for messages, captions and
// the few places that show or log a date limit.

//! Month "/" day "/" year without leading zeros: 3 February 2016 gives "2/3/2016".
QString FechaSQL(const QDate &Fecha);
QString FechaSQL(const QDateTime &Fecha);
//! FechaSQL, a blank and the last instant of the day: "2/3/2016 23:59:59".
QString FechaFinDiaSQL(const QDate &Fecha);
QString FechaFinDiaSQL(const QDateTime &Fecha);
//! Day "/" month "/" year without leading zeros: "3/2/2016".
QString FechaTexto(const QDate &Fecha);
QString FechaTexto(const QDateTime &Fecha);
//! FechaTexto, a blank and 23:59:59.999 in the long time format.
QString FechaFinDiaTexto(const QDate &Fecha);
QString FechaFinDiaTexto(const QDateTime &Fecha);
