/*
 * Rounds values, strips number text and builds display masks, each function working on its
 * arguments alone.
 */
#include "core/routines/numeros.h"

#include "platform/text/formatsettings.h"
#include "platform/text/numberformat.h"

double RedondearValor(int Decimales, double Valor)
{
    return text::roundDecimal(Valor, Decimales);
}

void QuitarSeparadorMiles(const QString &Texto, QString &Resultado)
{
    const QChar decimal = text::formatSettings().decimalSeparator;
    QString out;
    for (QChar c : Texto) {
        // With a decimal comma, "1.234,50" becomes "1234,50".
        if ((c >= u'0' && c <= u'9') || c == decimal)
            out += c;
    }
    Resultado = out.isEmpty() ? QStringLiteral("0") : out;
}

void MascaraDecimales(int Decimales, QString &Mascara)
{
    if (Decimales == 0) {
        Mascara = QStringLiteral("#,###");
        return;
    }
    // 2 decimals give "#,##0.00"; qMax makes a negative count add no zeros.
    Mascara = QStringLiteral("#,##0.") + QString(qMax(Decimales, 0), u'0');
}
