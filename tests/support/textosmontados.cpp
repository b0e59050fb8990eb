/*
 * Measures the rectangle each text's ink covers and reports the pairs that meet. Montados drops
 * blank runs, has Tinta measure the rest, and compares each pair within one page once.
 */
#include "tests/support/textosmontados.h"

#include <QFont>
#include <QFontMetricsF>

#include <cmath>

namespace textosmontados {

QRectF Tinta(const report::PreparedPages &pp, const report::TextRun &r)
{
    // The font as the page painter sizes it: its pixels are hundredths of a millimetre.
    const report::TextStyle &s = pp.textStyles[size_t(r.style)];
    QFont f(s.family);
    // At 100 units per millimetre, 10 points are 3.528 mm, so 353 pixels. The minimum of 1 is
    // there because Qt rejects a pixel size of zero.
    f.setPixelSize(qMax(1, int(std::lround(s.pointSize * 25.4 / 72.0 * report::kUnitsPerMm))));
    f.setBold(s.bold);
    f.setItalic(s.italic);
    const QFontMetricsF fm(f);
    // The blanks around the text take room but leave no ink.
    const QString texto = r.text.trimmed();
    const qsizetype inicio = texto.isEmpty() ? 0 : r.text.indexOf(texto);
    const double antes = fm.horizontalAdvance(r.text.left(inicio));
    const double despues = fm.horizontalAdvance(r.text.mid(inicio + texto.size()));
    const double ancho = fm.horizontalAdvance(texto);
    const double completo = antes + ancho + despues;
    double x = r.rect.left();
    // Alignment places the whole text, blanks included; the leading blanks are then stepped over.
    // In a box 1000 wide from 0, 20 of blanks and 300 of ink aligned right start at 680, with ink
    // from 700 to 1000.
    if (r.alignment == report::Primitive::AlignRight)
        x = r.rect.left() + r.rect.width() - completo;
    else if (r.alignment == report::Primitive::AlignCenter)
        x = r.rect.left() + (r.rect.width() - completo) / 2;
    x += antes;
    return QRectF(x, r.rect.top(), ancho, fm.height());
}

QStringList Montados(const report::PreparedPages &pp, double holguraMm)
{
    QStringList out;
    const double holgura = holguraMm * report::kUnitsPerMm;
    for (int p = 0; p < pp.pageCount(); ++p) {
        QList<report::TextRun> runs;
        QList<QRectF> tintas;
        for (const report::TextRun &r : pp.textRuns(p)) {
            if (r.text.trimmed().isEmpty())
                continue;
            runs << r;
            tintas << Tinta(pp, r);
        }
        for (int i = 0; i < runs.size(); ++i) {
            for (int j = i + 1; j < runs.size(); ++j) {
                const QRectF &a = tintas[i], &b = tintas[j];
                const bool fila = a.top() < b.bottom() && b.top() < a.bottom();
                // The tolerance applies sideways only. With 50 units, ink ending at 400 meets ink
                // starting at 440, but not at 450.
                const bool juntos = a.left() < b.right() + holgura && b.left() < a.right() + holgura;
                // Both texts go into one arg call, so a "%3" inside the first is not replaced by
                // the second.
                if (fila && juntos)
                    out << QStringLiteral("page %1: «%2» / «%3»").arg(p + 1).arg(runs[i].text, runs[j].text);
            }
        }
    }
    return out;
}

} // namespace textosmontados
