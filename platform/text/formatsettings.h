#pragma once

#include <QChar>
#include <QString>

class QLocale;

namespace text {

//! Process-wide number and date conventions. The reports format every value through these,
//! the way the old platform kept them in its global format settings.
struct FormatSettings
{
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    //! Day/month/year order of this pattern also decides how typed dates are read.
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");

    //! Separators of the locale; the date and time patterns stay the program's own.
    static FormatSettings fromLocale(const QLocale &locale);
};

//! The locale the program formats with: the user's, unless it is the C/POSIX locale of a plain
//! shell, which names none; then Spanish (Spain), the program's own.
QLocale regionalLocale(const QLocale &system);
//! Makes regionalLocale(system) the default locale (Qt's own widgets) and takes its separators
//! into the settings in force, keeping their date and time patterns.
void applyRegionalSettings(const QLocale &system);

//! The settings in force; taken from the default locale on first use.
const FormatSettings &formatSettings();
void setFormatSettings(const FormatSettings &settings);

//! Names the system's zone in TZ when TZ is unset. While it is unset, the C library re-reads
//! the zone file at every local date conversion (two file checks per date shown or read).
//! Call once at start-up, before any thread starts; the zone stays the system's.
void pinTimeZone();

} // namespace text
