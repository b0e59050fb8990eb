/*
 * Walks the tagged items of a client information answer and decodes the little-endian integers
 * they carry, checking lengths before it reads.
 */
#include "platform/firebird/infobuffer.h"

#include <ibase.h>

namespace fb::info {

bool forEachItem(QByteArrayView answer, const std::function<void(char tag, QByteArrayView value)> &visit)
{
    qsizetype p = 0;
    while (p < answer.size()) {
        const char tag = answer[p];
        if (tag == isc_info_end)
            return true;
        if (tag == isc_info_truncated)
            return false;
        if (answer.size() - p < 3)
            return false;
        // Low byte first: 04 01 gives 4 + 256 = 260. Going through uint8_t keeps bytes above 127
        // from turning negative.
        const qsizetype length = qsizetype(std::uint8_t(answer[p + 1])) | qsizetype(std::uint8_t(answer[p + 2])) << 8;
        if (answer.size() - p - 3 < length)
            return false;
        visit(tag, answer.sliced(p + 3, length));
        p += 3 + length;
    }
    return false;
}

std::int64_t integer(QByteArrayView bytes)
{
    if (bytes.isEmpty() || bytes.size() > 8)
        return 0;
    std::uint64_t value = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[i]);
    // Sign-extend from the value's own width.
    const int bits = int(bytes.size()) * 8;
    // One byte FE becomes -2, two bytes FE 00 stay 254. Eight bytes fill the value already, and a
    // shift by 64 would be undefined.
    if (bits < 64 && (value >> (bits - 1)) & 1u)
        value |= ~std::uint64_t(0) << bits;
    return std::int64_t(value);
}

} // namespace fb::info
