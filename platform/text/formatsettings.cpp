/*
 * Holds the formatting conventions of the process in one static object, filled from the default
 * locale on first use. formatSettings() returns a reference to that object, so a later
 * setFormatSettings() shows through references already held.
 */
#include "platform/text/formatsettings.h"

#include <QLocale>
#include <QtGlobal>

namespace text {
namespace {

FormatSettings &current()
{
    static FormatSettings settings = FormatSettings::fromLocale(QLocale());
    return settings;
}

QChar firstOf(const QString &text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.front();
}

} // namespace

FormatSettings FormatSettings::fromLocale(const QLocale &locale)
{
    FormatSettings s;
    s.decimalSeparator = firstOf(locale.decimalPoint(), u'.');
    s.thousandSeparator = firstOf(locale.groupSeparator(), u',');
    // Both separators must differ, or "1.234" could be read two ways. A locale that uses "." for
    // both gets "," for thousands.
    if (s.thousandSeparator == s.decimalSeparator)
        s.thousandSeparator = s.decimalSeparator == u'.' ? u',' : u'.';
    return s;
}

QLocale regionalLocale(const QLocale &system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Spanish, QLocale::Spain);
    return system;
}

void applyRegionalSettings(const QLocale &system)
{
    const QLocale locale = regionalLocale(system);
    QLocale::setDefault(locale);
    const FormatSettings regional = FormatSettings::fromLocale(locale);
    FormatSettings s = current();
    s.decimalSeparator = regional.decimalSeparator;
    s.thousandSeparator = regional.thousandSeparator;
    setFormatSettings(s);
}

const FormatSettings &formatSettings()
{
    return current();
}

void setFormatSettings(const FormatSettings &settings)
{
    current() = settings;
}

void pinTimeZone()
{
    // A TZ already set, even to an empty value, is left alone.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace text
