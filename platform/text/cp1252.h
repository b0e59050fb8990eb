#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

//! Windows-1252 at every byte edge: the suite's clients wrote their text in this code
//! page into ISO8859_1 columns, so 0x80-0x9F carry "€", "‰", curly quotes and the like.
namespace cp1252 {

//! Decodes Windows-1252 bytes; the five unassigned bytes map to the C1 code points.
QString decode(const char *data, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

//! Bytes of the UTF-8 form of Windows-1252 bytes: the size of decode(data, size).toUtf8().
qsizetype utf8Size(const char *data, qsizetype size);
//! Writes the UTF-8 form of Windows-1252 bytes (utf8Size() bytes, the same as
//! decode(data, size).toUtf8()) to `out` and returns the end of what it wrote. For readers that
//! keep text as UTF-8: no QString is made between.
char *toUtf8(const char *data, qsizetype size, char *out);

//! Encodes to Windows-1252; characters the code page lacks become '?'.
QByteArray encode(QStringView text);

//! True when every character of the text has a Windows-1252 byte.
bool canEncode(QStringView text);

} // namespace cp1252
