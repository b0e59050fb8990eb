/*
 * Converts between Windows-1252 bytes and Unicode text. A 32-entry table holds the code points of
 * 0x80-0x9F, and both directions rest on it: decode() indexes it, while byteFor() searches it for
 * encode() and canEncode(). The direct UTF-8 path uses a 256-entry table built from it at compile
 * time. A caller of toUtf8() asks utf8Size() first, because the output buffer must already have
 * that room.
 */
#include "platform/text/cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace cp1252 {
namespace {

// 0x80-0x9F; the unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their C1 code point.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The UTF-8 bytes of each Windows-1252 byte.
struct Utf8Of
{
    std::uint8_t size = 0;
    char bytes[3] = {};
};

// Byte 0x80 is U+20AC and gets three bytes, E2 82 AC; 0xE9 stands for itself and gets two, C3 A9.
constexpr std::array<Utf8Of, 256> makeUtf8Table()
{
    std::array<Utf8Of, 256> t{};
    for (int b = 0; b < 256; ++b) {
        const char16_t c = (b >= 0x80 && b < 0xA0) ? kHigh[size_t(b - 0x80)] : char16_t(b);
        Utf8Of &u = t[size_t(b)];
        if (c < 0x80) {
            u.size = 1;
            u.bytes[0] = char(c);
        } else if (c < 0x800) {
            u.size = 2;
            u.bytes[0] = char(0xC0 | (c >> 6));
            u.bytes[1] = char(0x80 | (c & 0x3F));
        } else {
            u.size = 3;
            u.bytes[0] = char(0xE0 | (c >> 12));
            u.bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
            u.bytes[2] = char(0x80 | (c & 0x3F));
        }
    }
    return t;
}

constexpr std::array<Utf8Of, 256> kUtf8 = makeUtf8Table();

// Length of the leading run of ASCII bytes, eight at a time.
qsizetype asciiPrefix(const char *data, qsizetype size)
{
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, data + i, sizeof w);
        // A set top bit marks a non-ASCII byte among the eight. The loop below then finds which
        // one, and also covers a tail shorter than eight.
        if (w & 0x8080808080808080ull)
            break;
    }
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

// Gives -1 when the code page has no byte: U+0081 is found in the table and gives 0x81, but U+0080
// is not there.
int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString decode(const char *data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

qsizetype utf8Size(const char *data, qsizetype size)
{
    qsizetype n = asciiPrefix(data, size);
    qsizetype total = n;
    for (; n < size; ++n)
        total += kUtf8[static_cast<unsigned char>(data[n])].size;
    return total;
}

char *toUtf8(const char *data, qsizetype size, char *out)
{
    const qsizetype ascii = asciiPrefix(data, size);
    // memcpy must not be given a null pointer, even for zero bytes.
    if (ascii > 0)
        std::memcpy(out, data, size_t(ascii));
    out += ascii;
    for (qsizetype i = ascii; i < size; ++i) {
        const Utf8Of &u = kUtf8[static_cast<unsigned char>(data[i])];
        out[0] = u.bytes[0];
        if (u.size > 1) {
            out[1] = u.bytes[1];
            if (u.size > 2)
                out[2] = u.bytes[2];
        }
        out += u.size;
    }
    return out;
}

QByteArray encode(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteFor(text[i].unicode());
        dst[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

bool canEncode(QStringView text)
{
    for (QChar c : text) {
        if (byteFor(c.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace cp1252
