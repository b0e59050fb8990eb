#pragma once

#include "platform/report/render/preparedpages.h"

#include <QString>

class QIODevice;

namespace report {

//! Our own prepared-pages file (".QRP"): the pages exactly as prepared, to show or print again later.
class QrpFile
{
public:
    static bool save(const PreparedPages &pages, const QString &fileName, QString *error = nullptr);
    static bool load(PreparedPages *pages, const QString &fileName, QString *error = nullptr);
    //! Reads the pages from an open device; fileName only names it in the message.
    static bool read(PreparedPages *pages, QIODevice &device, const QString &fileName, QString *error = nullptr);
};

} // namespace report
