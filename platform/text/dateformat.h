#pragma once

#include "platform/text/formatsettings.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

//! Date and time texts with the patterns the reports use ("dd/mm/yyyy", "dd/mm/yy hh:nn",
//! "hh:nn", "yyyymmdd"). Letters are case-insensitive: d dd ddd dddd (day, names), m mm mmm
//! mmmm (month, names; minutes right after an hour), yy yyyy, h hh, n nn, s ss, z zzz,
//! am/pm, c (short date, then long time unless midnight); "/" and ":" are the settings'
//! separators; text in quotes is copied.
namespace text {

QString formatDateTime(QStringView pattern, const QDateTime &value,
                       const FormatSettings &s = formatSettings());
//! The same for a day and a time of day: no time-zone conversion is involved.
QString formatDateTime(QStringView pattern, const QDate &date, const QTime &time,
                       const FormatSettings &s = formatSettings());

//! Short date, and the long time when the value is not exactly midnight.
QString dateTimeToStr(const QDateTime &value, const FormatSettings &s = formatSettings());
QString dateTimeToStr(const QDate &date, const QTime &time, const FormatSettings &s = formatSettings());
QString dateToStr(const QDate &value, const FormatSettings &s = formatSettings());
QString timeToStr(const QTime &value, const FormatSettings &s = formatSettings());

//! Reads a date in the day/month/year order of the short date format ("3/2/2016",
//! "03/02/16", "3/2" for this year), optionally followed by a time ("14:05", "14:05:09",
//! "14:05:09.123", "2:05 pm"); a time alone lies on 30/12/1899. False on anything else.
bool tryStrToDateTime(QStringView text, QDateTime &value,
                      const FormatSettings &s = formatSettings());

//! The day the old platform counts dates from (day 0).
QDate zeroDate();

} // namespace text
