/*
 * Turns field values into the text a grid shows, and gives the matching number, text and cell
 * format to code that writes them elsewhere. ObtenerTextoCampo, run as a field's text event, finds
 * the descriptor through the field's dataset, hides or formats the value, and adds the fixed
 * texts. The other functions follow the descriptor only when its GetText is on, its kind is 1 to 3
 * and the field has an onGetText bound; otherwise they fall back to the field's display format.
 * That condition is repeated in three places, which have to stay in step.
 */
#include "core/data/obtenertextocampo.h"

#include "core/data/redondeomostrado.h"

#include "core/data/descriptorescampos.h"
#include "core/data/mensajesimple.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataset.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <QRegularExpression>
#include <QtDebug>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

ManejadorExcepcionCampo &manejador()
{
    // Built on first use, so a handler can be set during static initialisation; empty means log.
    static ManejadorExcepcionCampo m;
    return m;
}

// Must be called from inside a catch block: outside one, std::current_exception() is null and the
// handler would get no error.
void tratarExcepcion(const std::exception &e)
{
    if (manejador())
        manejador()(std::current_exception());
    else
        qWarning().noquote() << TextoError(e);
}

void fijarFormato(data::Field &campo, const QString &formato)
{
    // This runs each time a text is asked for, so the setter is called only when the format really
    // changes.
    if (campo.displayFormat() != formato)
        campo.setDisplayFormat(formato);
}

QString textoFecha(data::Field &campo)
{
    fijarFormato(campo, QStringLiteral("dd/mm/yyyy"));
    const QString plano = campo.plainText();
    if (plano.isEmpty())
        return plano;
    QDateTime valor;
    // A date-typed field is read directly; any other type goes through its text, which may not
    // parse. Only the date part is shown, so a time in the value is dropped.
    if (data::isDateTimeType(campo.dataType()))
        valor = campo.asDateTime();
    else if (!text::tryStrToDateTime(plano, valor))
        return plano; // not a date: shown as it is rather than failing the whole grid
    return text::dateToStr(valor.date());
}

} // namespace

ManejadorExcepcionCampo setManejadorExcepcionCampo(ManejadorExcepcionCampo nuevo)
{
    ManejadorExcepcionCampo anterior = std::move(manejador());
    manejador() = std::move(nuevo);
    return anterior;
}

RedondeoMostrado::RedondeoMostrado(const data::Field &Campo)
{
    const auto *descriptores = dynamic_cast<const DescriptoresCampos *>(Campo.dataSet());
    const TqnCampo *c = descriptores ? descriptores->GetqnCampo(&Campo) : nullptr;
    // Without a bound onGetText the descriptor never reaches the screen, so the display format
    // decides instead. Kinds 2 and 3 keep a rate of 1, and so does an amount whose rate is 0,
    // which keeps the division in operator() valid.
    if (c && c->GetText && Campo.onGetText && c->Tipo >= 1 && c->Tipo <= 3) {
        m_descriptor = true;
        m_cambio = c->Tipo == 1 && c->CambioMoneda != 0 ? c->CambioMoneda : 1.0;
        m_decimales = c->Decimales;
    } else {
        m_decimales = DecimalesDeFormato(Campo.displayFormat());
    }
}

double RedondeoMostrado::operator()(double valor) const
{
    // Converts first and rounds afterwards: 100 at rate 3 with 2 decimals gives 33.33. Rounding
    // before the division would leave extra decimals in the result.
    if (m_descriptor)
        return text::roundDecimal(valor / m_cambio, m_decimales);
    return Redondear(valor, m_decimales);
}

double ValorMostrado(const data::Field &Campo)
{
    return RedondeoMostrado(Campo)(Campo.asFloat());
}

QString TextoComoCampo(const data::Field &Campo, double valor)
{
    const auto *descriptores = dynamic_cast<const DescriptoresCampos *>(Campo.dataSet());
    const TqnCampo *c = descriptores ? descriptores->GetqnCampo(&Campo) : nullptr;
    if (c && c->GetText && Campo.onGetText && c->Tipo >= 1 && c->Tipo <= 3) {
        const double cambio = c->Tipo == 1 && c->CambioMoneda != 0 ? c->CambioMoneda : 1.0;
        // The mask does the rounding here, on the converted value: 100 at rate 2 is formatted as
        // 50.
        return c->TextoFijoAnterior + text::formatFloat(c->MascaraVisualizacion, valor / cambio) + c->TextoFijoPosterior;
    }
    if (!Campo.displayFormat().isEmpty())
        return text::formatFloat(Campo.displayFormat(), valor);
    return QString::number(valor, 'g', 15);
}

QString FormatoNumeroMostrado(const data::Field &Campo)
{
    const auto *descriptores = dynamic_cast<const DescriptoresCampos *>(Campo.dataSet());
    const TqnCampo *c = descriptores ? descriptores->GetqnCampo(&Campo) : nullptr;
    if (c && c->GetText && Campo.onGetText && c->Tipo >= 1 && c->Tipo <= 3 && !c->MascaraVisualizacion.isEmpty()) {
        // Quotes inside the text are removed so that they cannot end the literal early; an empty
        // text stays empty instead of becoming a pair of quotes.
        auto literal = [](QString texto) {
            texto.remove(QLatin1Char('"'));
            return texto.isEmpty() ? texto : QLatin1Char('"') + texto + QLatin1Char('"');
        };
        return literal(c->TextoFijoAnterior) + c->MascaraVisualizacion + literal(c->TextoFijoPosterior);
    }
    // Accepts only digits' places, grouping and the point. A format with sections, quoted text or
    // date letters gives an empty result.
    static const QRegularExpression mascara(QStringLiteral("^[#0,.]+$"));
    return Campo.displayFormat().contains(mascara) ? Campo.displayFormat() : QString();
}

int RedondeoMostrado::DecimalesDeFormato(const QString &formato)
{
    if (formato.isEmpty())
        return -1;
    // the first section's digits after the point
    const QString seccion = formato.section(QLatin1Char(';'), 0, 0);
    const qsizetype punto = seccion.indexOf(QLatin1Char('.'));
    int decimales = 0;
    if (punto >= 0) {
        // Grouping commas are skipped and any other character ends the count, so "0.00 x0" gives
        // 2. A format without a point gives 0, which differs from the -1 of an empty one.
        for (qsizetype i = punto + 1; i < seccion.size(); ++i) {
            const QChar c = seccion.at(i);
            if (c == QLatin1Char('0') || c == QLatin1Char('#'))
                ++decimales;
            else if (c != QLatin1Char(','))
                break;
        }
    }
    return decimales;
}

double RedondeoMostrado::Redondear(double valor, int decimales)
{
    // Infinities, NaN and zero have nothing to round and skip the text conversions.
    if (!std::isfinite(valor) || valor == 0)
        return valor;
    // More than 15 decimals are treated as 15; -1 passes through and keeps its meaning of no
    // format.
    decimales = std::min(decimales, 15);
    // A value whose shortest exact text has no more digits than kept is its own rounding: the
    // text rounded is that text, which reads back as the value. Most amounts are so, and this
    // spares the text conversion both ways.
    char texto[64];

    const auto [fin, ec] = std::to_chars(texto, texto + sizeof texto, valor);
    if (ec == std::errc() && std::isnormal(valor)) {
        int significativas = 0, trasPunto = 0, exponente = 0;
        bool punto = false, empezado = false;
        for (const char *p = texto; p != fin; ++p) {
            if (*p == 'e') {
                exponente = std::atoi(p + 1);
                break;
            }
            if (*p == '.') {
                punto = true;
            } else if (*p >= '0' && *p <= '9') {
                // Leading zeros are not significant but do count as decimals: 0.05 has one
                // significant digit and two after the point.
                empezado = empezado || *p != '0';
                if (empezado)
                    ++significativas;
                if (punto)
                    ++trasPunto;
            }
        }
        // With 2 decimals, 12.5 has one digit after the point and is below 1e13, so it returns
        // unchanged. The bound keeps digits before and after the point within 15 in total, which a
        // double carries through text and back. The sum 0.1 + 0.2 has 17 decimals, fails the test
        // and becomes 0.3 through the text below.
        if (decimales < 0) {
            if (significativas <= 15)
                return valor;
        } else if (trasPunto - exponente <= decimales && std::fabs(valor) < 1e15 / std::pow(10.0, decimales)) {
            return valor;
        }
    }
    if (decimales < 0) {
        // no format: what the grid shows, 15 significant digits
        return QString::number(valor, 'g', 15).toDouble();
    }
    return QString::number(valor, 'f', decimales).toDouble();
}

double RedondeadoSegunFormato(double valor, const QString &formato)
{
    return RedondeoMostrado::Redondear(valor, RedondeoMostrado::DecimalesDeFormato(formato));
}

void ObtenerTextoCampo(data::Field &Campo, QString &Texto, bool DisplayText)
{
    Q_UNUSED(DisplayText)
    const auto *descriptores = dynamic_cast<const DescriptoresCampos *>(Campo.dataSet());
    const TqnCampo *c = descriptores ? descriptores->GetqnCampo(&Campo) : nullptr;
    if (!c)
        return;
    // Comes before every other case, so the value is hidden even when GetText is off, and the
    // fixed texts are not added. Level 2 in a session of level 3 is hidden; level 3 is shown.
    if (c->AccesoVisualizacion < NivelAccesoSesion) {
        Texto = c->TextoNoAccesoVisualizacion;
        return;
    }
    if (!c->GetText) {
        Texto = Campo.plainText();
        return;
    }
    QString valor;
    switch (c->Tipo) {
    case 0:
    case 4:
    case 7:
        valor = Campo.plainText();
        break;
    case 1: {
        const double cambio = c->CambioMoneda == 0 ? 1.0 : c->CambioMoneda;
        valor = text::formatFloat(c->MascaraVisualizacion, Campo.asFloat() / cambio);
        // Asking for the text can change the record: with 2 decimals a stored 10.456 becomes
        // 10.46. The rate plays no part, as the stored amount is what gets rounded, and valor was
        // already formatted from the earlier value. An amount already rounded is not written
        // again.
        if (Campo.dataSet()->isActiveRecordEdited() && !Campo.isReadOnly()) {
            try {
                const double guardado = Campo.asFloat();
                const double redondeado = text::roundDecimal(guardado, c->Decimales);
                if (guardado != redondeado)
                    Campo.setAsFloat(redondeado);
            } catch (const std::exception &e) {
                // The error goes to the handler rather than out of the text event, so the text is
                // still delivered.
                tratarExcepcion(e);
            }
        }
        break;
    }
    case 2:
    case 3:
        valor = text::formatFloat(c->MascaraVisualizacion, Campo.asFloat());
        break;
    case 6:
        valor = textoFecha(Campo);
        break;
    case 8:
        fijarFormato(Campo, QStringLiteral("dd/mm/yy hh:nn"));
        valor = Campo.plainText();
        break;
    case 9:
        fijarFormato(Campo, QStringLiteral("hh:nn"));
        valor = Campo.plainText();
        break;
    default:
        break; // 5 and unknown kinds: only the fixed texts
    }
    Texto = c->TextoFijoAnterior + valor + c->TextoFijoPosterior;
}
