/*
 * Writes a dataset as one XML data packet: first the description of its fields, then one ROW
 * element per record with the values as attributes. Field names and origins are only escaped,
 * while text values also pass through a replacement table chosen by ReemplazosXml. The whole
 * document is built in memory and saved at the end, so an error while reading the records leaves
 * the target file untouched.
 */
#include "core/data/guardarxml.h"

#include "platform/dataset/dataerror.h"
#include "platform/dataset/dataset.h"
#include "platform/files/filestore.h"
#include "platform/text/dateformat.h"

namespace {

// The quotes are escaped too because the results go inside attribute values.
void escapar(QString &out, QChar c)
{
    switch (c.unicode()) {
    case u'&': out += QLatin1String("&amp;"); break;
    case u'<': out += QLatin1String("&lt;"); break;
    case u'>': out += QLatin1String("&gt;"); break;
    case u'"': out += QLatin1String("&quot;"); break;
    case u'\'': out += QLatin1String("&apos;"); break;
    default:
        // XML 1.0 has no place for the other control characters, not even as character
        // references: each one is written as a blank.
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
            out += u' ';
        else
            out += c;
    }
}

void escapar(QString &out, const QString &texto)
{
    for (QChar c : texto)
        escapar(out, c);
}

// A replacement is either a plain letter (escaped like any other) or a character
// reference written as it is.
bool reemplazoComun(char16_t c, QChar &letra)
{
    switch (c) {
    case u'´':
    case u'`': letra = u'\''; return true;
    case u'ñ': letra = u'n'; return true;
    case u'Ñ': letra = u'N'; return true;
    case u'á': letra = u'a'; return true;
    case u'é': letra = u'e'; return true;
    case u'í': letra = u'i'; return true;
    case u'ó': letra = u'o'; return true;
    case u'ú': letra = u'u'; return true;
    case u'Á': letra = u'A'; return true;
    case u'É': letra = u'E'; return true;
    case u'Í': letra = u'I'; return true;
    case u'Ó': letra = u'O'; return true;
    case u'Ú': letra = u'U'; return true;
    default: return false;
    }
}

// Turns a text into an attribute value, applying the common replacements first and then those of
// the chosen mode. For example, Año 2ª becomes Ano 2a for Consulta, while for the other mode the ª
// becomes character reference 170.
void valorEscapado(QString &out, const QString &texto, ReemplazosXml reemplazos)
{
    for (QChar ch : texto) {
        const char16_t c = ch.unicode();
        QChar letra;
        if (reemplazoComun(c, letra)) {
            // The replacement may itself need escaping: an acute or grave accent standing alone
            // becomes an apostrophe, which is then written as an entity.
            escapar(out, letra);
            continue;
        }
        if (reemplazos == ReemplazosXml::Consulta) {
            // Each continue here moves on to the next character of the loop; only characters
            // without a replacement leave the switch and reach the plain escape at the end.
            switch (c) {
            case u'ª': out += u'a'; continue;
            case u'º': out += u'o'; continue;
            case u'"': escapar(out, QChar(u'\'')); continue;
            case u'Ç': out += u'C'; continue;
            case u'ç': out += u'c'; continue;
            default: break;
            }
        } else {
            switch (c) {
            case u'ä': out += u'a'; continue;
            case u'ë': out += u'e'; continue;
            case u'ï': out += u'i'; continue;
            case u'ö': out += u'o'; continue;
            case u'ü': out += u'u'; continue;
            // References are appended directly, because escapar would turn their ampersand into an
            // entity and spoil them.
            case u'ª': out += QLatin1String("&#170;"); continue;
            case u'º': out += QLatin1String("&#186;"); continue;
            case u'Ç': out += QLatin1String("&#199;"); continue;
            case u'ç': out += QLatin1String("&#231;"); continue;
            // Each character gives its own blank, so a carriage return plus line feed becomes two.
            case u'\r':
            case u'\n': out += u' '; continue;
            default: break;
            }
        }
        escapar(out, ch);
    }
}

// The result carries its own quotes and may hold further attributes, so the caller writes it right
// after the equals sign. A required text of size 40 gives "string" WIDTH="40" required="true".
QString tipoCampo(const data::Field &f)
{
    using data::FieldType;
    QString tipo;
    switch (f.dataType()) {
    case FieldType::String:
        tipo = QStringLiteral("\"string\" WIDTH=\"%1\"").arg(f.size());
        break;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word: tipo = QStringLiteral("\"i4\""); break;
    case FieldType::Boolean: tipo = QStringLiteral("\"boolean\""); break;
    case FieldType::Float:
    case FieldType::Bcd: tipo = QStringLiteral("\"r8\""); break;
    case FieldType::Currency: tipo = QStringLiteral("\"r8\" SUBTYPE=\"Money\""); break;
    case FieldType::Date: tipo = QStringLiteral("\"date\""); break;
    case FieldType::Time: tipo = QStringLiteral("\"time\""); break;
    case FieldType::DateTime: tipo = QStringLiteral("\"datetime\""); break;
    case FieldType::AutoInc: tipo = QStringLiteral("\"i4\" SUBTYPE=\"Autoinc\""); break;
    default:
        // No type of the packet fits; an empty value keeps the document well formed.
        tipo = QStringLiteral("\"\"");
        break;
    }
    if (f.isRequired())
        tipo += QLatin1String(" required=\"true\"");
    if (f.isReadOnly())
        tipo += QLatin1String(" readonly=\"true\"");
    return tipo;
}

// Gives the value ready to be written, already escaped where it is free text. An empty result
// makes the caller leave the attribute out, so a null and an empty text look the same in the file.
QString textoValor(const data::Field &f, ReemplazosXml reemplazos)
{
    using data::FieldType;
    if (f.isNull())
        return {}; // also dates: a null date is left out, not written as day 0
    switch (f.dataType()) {
    case FieldType::Boolean: return f.asString().toUpper();
    case FieldType::Date: return text::formatDateTime(u"yyyymmdd", f.asDateTime());
    case FieldType::Time: return text::formatDateTime(u"hhnnss", f.asDateTime());
    case FieldType::DateTime: {
        const QDateTime v = f.asDateTime();
        QString out = text::formatDateTime(u"yyyymmdd", v);
        // A time of exactly midnight is left out: 5 March 2024 at 00:00 gives 20240305, and at
        // 14:07:09.250 it gives 20240305T14:07:09250, with the milliseconds directly after the
        // seconds.
        if (v.time().msecsSinceStartOfDay() != 0)
            out += text::formatDateTime(u"\"T\"hh\":\"nn\":\"sszzz", v);
        return out;
    }
    default: {
        QString out;
        valorEscapado(out, f.asString(), reemplazos);
        return out;
    }
    }
}

} // namespace

void GuardarXMLDataSet(data::DataSet &dataSet, const QString &fichero, ReemplazosXml reemplazos)
{
    QString xml;
    xml += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const data::Field *f = dataSet.field(i);
        xml += QLatin1String("<FIELD attrname=\"");
        escapar(xml, f->fieldName());
        xml += QLatin1String("\" fieldtype=") + tipoCampo(*f)
               + QLatin1String("><PARAM Name=\"ORIGIN\" Value=\"");
        escapar(xml, f->origin());
        xml += QLatin1String("\" Roundtrip=\"True\" /></FIELD>");
    }
    xml += QLatin1String("</FIELDS><PARAMS PRIMARY_KEY=\"1\"><PARAM Name=\"NO_RESET_CALL\" "
                         "Value=\"TRUE\" Type=\"boolean\" /></PARAMS></METADATA><ROWDATA>");

    // The loop moves the dataset's own cursor, so the controls are held still meanwhile. Every way
    // out below must enable them again, which is why the catch does so before passing the error
    // on.
    dataSet.disableControls();
    try {
        const data::Bookmark posicion = dataSet.bookmark();
        dataSet.first();
        while (!dataSet.eof()) {
            xml += QLatin1String("<ROW");
            for (int i = 0; i < dataSet.fieldCount(); ++i) {
                const data::Field *f = dataSet.field(i);
                const QString valor = textoValor(*f, reemplazos);
                if (valor.isEmpty())
                    continue;
                xml += u' ';
                escapar(xml, f->fieldName());
                // The value is not escaped here, since textoValor has done it and a second pass
                // would damage the entities.
                xml += QLatin1String("=\"") + valor + u'"';
            }
            xml += QLatin1String("/>");
            dataSet.next();
        }
        // The caller's record is restored while the controls are still disabled, so they do not
        // follow the walk. The bookmark is checked first because there may be no position to
        // return to.
        if (posicion.isValid())
            dataSet.gotoBookmark(posicion);
    } catch (...) {
        dataSet.enableControls();
        throw;
    }
    dataSet.enableControls();
    xml += QLatin1String("</ROWDATA></DATAPACKET>");

    QString error;
    // The bytes are UTF-8 to match the encoding declared in the header. A failed save reaches the
    // caller as a DataError with the text that saveFile gave.
    if (!files::saveFile(fichero, xml.toUtf8(), &error))
        throw data::DataError(error);
}
