/*
 * Inserts two currencies, each with a flag picture drawn in memory, and then the exchange rates
 * between them. The pictures come from one bitmap writer that asks a function for the colour of
 * each pixel, so a flag is just a rule over x and y. The currencies have to go in first, because
 * the rate rows refer to their identifiers.
 */
#include "db/sample/areas/currenciesarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include <QByteArray>

#include <functional>

namespace {

// Colours are given in red, green, blue order; the bitmap writer swaps them when it stores a
// pixel.
struct Rgb
{
    unsigned char r, g, b;
};

// Writes the lowest byte first, as the bitmap format requires: 54 in four bytes becomes 36 00 00
// 00 in hexadecimal. Bytes above the requested count are dropped.
void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A small uncompressed 24-bit Windows bitmap: the flag glyph of a currency button.
QByteArray bitmap(int width, int height, const std::function<Rgb(int x, int y)> &pixel)
{
    // Each stored row must fill a multiple of four bytes. A width of 16 needs 48 and stays at 48;
    // a width of 5 needs 15 and is rounded up to 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const quint32 imageSize = quint32(rowBytes * height);
    QByteArray out;
    // The file header takes 14 bytes: signature, total size, a reserved field and the offset of
    // the pixels. For a 16 by 12 picture the total is 54 + 48 * 12 = 630.
    out.append("BM");
    appendLe(out, 54 + imageSize, 4);
    appendLe(out, 0, 4);
    // Pixels start after both headers, 14 + 40 bytes. Adding a header field or a palette would
    // change this offset and the total size above.
    appendLe(out, 54, 4);
    // The information header starts here with its own length. Its fields are read by position, so
    // neither their order nor their widths may change.
    appendLe(out, 40, 4);
    appendLe(out, quint32(width), 4);
    appendLe(out, quint32(height), 4);
    // One colour plane, then 24 bits per pixel, then 0 for no compression.
    appendLe(out, 1, 2);
    appendLe(out, 24, 2);
    appendLe(out, 0, 4);
    appendLe(out, imageSize, 4);
    // Resolution in pixels per metre, horizontal and vertical, about 72 dots per inch.
    appendLe(out, 2835, 4);
    appendLe(out, 2835, 4);
    // No palette: both colour counts are zero.
    appendLe(out, 0, 4);
    appendLe(out, 0, 4);
    // A positive height in the header means the last row is stored first. The pixel function still
    // sees y = 0 as the top row.
    for (int row = height - 1; row >= 0; --row) { // bottom-up
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, row);
            // The format stores blue, green, red.
            out.append(char(c.b));
            out.append(char(c.g));
            out.append(char(c.r));
        }
        // Fills the row up to rowBytes; at a width of 16 this adds nothing.
        out.append(QByteArray(rowBytes - width * 3, '\0'));
    }
    return out;
}

QByteArray euroFlag()
{
    // Twelve stars on a ring around the centre, without trigonometry.
    static const int ring[12][2] = {{0, -4}, {2, -3}, {3, -2}, {4, 0},  {3, 2},   {2, 3},
                                    {0, 4},  {-2, 3}, {-3, 2}, {-4, 0}, {-3, -2}, {-2, -3}};
    // The offsets are counted from the centre (8, 6), so {0, -4} puts a star at (8, 2). They reach
    // 4 pixels at most, which keeps the ring inside the 16 by 12 picture.
    return bitmap(16, 12, [](int x, int y) {
        for (const auto &p : ring) {
            if (x == 8 + p[0] && y == 6 + p[1])
                return Rgb{255, 204, 0};
        }
        return Rgb{0, 51, 153};
    });
}

QByteArray dollarFlag()
{
    return bitmap(16, 12, [](int x, int y) {
        // The upper left 7 by 6 pixels are a chequerboard: (0, 0) is white and (1, 0) blue. It is
        // tested first because it covers the stripes.
        if (x < 7 && y < 6)
            return (x + y) % 2 == 0 ? Rgb{255, 255, 255} : Rgb{60, 59, 110};
        // Stripes are two rows high, beginning with red: rows 0 and 1 are red, 2 and 3 white, and
        // so on down to white at 10 and 11.
        return (y / 2) % 2 == 0 ? Rgb{178, 34, 52} : Rgb{255, 255, 255};
    });
}

} // namespace

void CurrenciesArea::fill(SampleContext &context) const
{
    RowInserter currencyInsert(
        context, QStringLiteral("MONEDAS"),
        {QStringLiteral("IDMONEDAS"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
         QStringLiteral("SIMBOLO"), QStringLiteral("DECIMALESVISUALIZAR"), QStringLiteral("OBSERVACIONES"),
         QStringLiteral("BANDERA"), QStringLiteral("EURO"), QStringLiteral("PESETA"),
         QStringLiteral("ZONAEURO"), QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    // Goes into USUARIOALTA of the currency and rate rows alike.
    const int admin = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("SYSDBA"));

    const int euro = context.nextId(QStringLiteral("MONEDAS"));
    currencyInsert.insert({{QStringLiteral("IDMONEDAS"), euro},
                           {QStringLiteral("CODIGO"), QStringLiteral("EUR")},
                           {QStringLiteral("NOMBRE"), QStringLiteral("Euro")},
                           {QStringLiteral("SIMBOLO"), QStringLiteral("€")},
                           {QStringLiteral("DECIMALESVISUALIZAR"), 2},
                           {QStringLiteral("OBSERVACIONES"), QStringLiteral("Moneda única de la zona euro")},
                           {QStringLiteral("BANDERA"), euroFlag()},
                           {QStringLiteral("EURO"), 1},
                           {QStringLiteral("PESETA"), 0},
                           {QStringLiteral("ZONAEURO"), 1},
                           {QStringLiteral("FECHAALTA"), context.auditDate(-400)},
                           {QStringLiteral("USUARIOALTA"), admin}});
    // Makes the new row known to the context under its code. The 0 stands where the bonus groups,
    // for instance, pass their company group.
    context.remember(QStringLiteral("MONEDAS"), {euro, 0, QStringLiteral("EUR")});

    const int dollar = context.nextId(QStringLiteral("MONEDAS"));
    currencyInsert.insert({{QStringLiteral("IDMONEDAS"), dollar},
                           {QStringLiteral("CODIGO"), QStringLiteral("USD")},
                           {QStringLiteral("NOMBRE"), QStringLiteral("Dólar estadounidense")},
                           {QStringLiteral("SIMBOLO"), QStringLiteral("$")},
                           {QStringLiteral("DECIMALESVISUALIZAR"), 2},
                           {QStringLiteral("BANDERA"), dollarFlag()},
                           {QStringLiteral("EURO"), 0},
                           {QStringLiteral("PESETA"), 0},
                           {QStringLiteral("ZONAEURO"), 0},
                           {QStringLiteral("FECHAALTA"), context.auditDate(-400)},
                           {QStringLiteral("USUARIOALTA"), admin}});
    context.remember(QStringLiteral("MONEDAS"), {dollar, 0, QStringLiteral("USD")});

    // An amount in the first currency is shown in the second by dividing it by the rate:
    // one euro is 1.08 dollars, so euros become dollars through 1 / 1.08.
    RowInserter rateInsert(context, QStringLiteral("CAMBIODIVISAS"),
                           {QStringLiteral("MONEDAINICIO"), QStringLiteral("MONEDAFIN"),
                            QStringLiteral("CAMBIOVENTAS"), QStringLiteral("CAMBIOCOMPRAS"),
                            QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    // Both rates are reciprocals of the opposite row: 1 / 1.08 = 0.925926 and 1 / 1.075 =
    // 0.930233. So 100 euros divided by 0.925926 give 108 dollars.
    rateInsert.insert({{QStringLiteral("MONEDAINICIO"), euro},
                       {QStringLiteral("MONEDAFIN"), dollar},
                       {QStringLiteral("CAMBIOVENTAS"), 0.925926},
                       {QStringLiteral("CAMBIOCOMPRAS"), 0.930233},
                       {QStringLiteral("FECHAALTA"), context.auditDate(-30)},
                       {QStringLiteral("USUARIOALTA"), admin}});
    // The way back: 108 dollars divided by 1.08 are 100 euros again. Change a rate here and its
    // reciprocal above together, or a round trip no longer returns the starting amount.
    rateInsert.insert({{QStringLiteral("MONEDAINICIO"), dollar},
                       {QStringLiteral("MONEDAFIN"), euro},
                       {QStringLiteral("CAMBIOVENTAS"), 1.08},
                       {QStringLiteral("CAMBIOCOMPRAS"), 1.075},
                       {QStringLiteral("FECHAALTA"), context.auditDate(-30)},
                       {QStringLiteral("USUARIOALTA"), admin}});
}
