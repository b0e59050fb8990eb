#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <functional>

namespace fb::info {

// The answers of the client library's information calls (isc_dsql_sql_info and its kin): a run
// of items, each a tag byte, a two-byte little-endian length and that many bytes of value, ended
// by isc_info_end. The walk never reads past the end of the answer.

//! Calls visit(tag, value) for each item of the answer, in order, up to isc_info_end. Returns
//! false when the answer ends badly: isc_info_truncated, no end mark, or an item whose length
//! runs past what is left (that item is not visited).
bool forEachItem(QByteArrayView answer, const std::function<void(char tag, QByteArrayView value)> &visit);

//! A little-endian integer of 1 to 8 bytes; 0 for any other length.
std::int64_t integer(QByteArrayView bytes);

} // namespace fb::info
