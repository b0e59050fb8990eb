#pragma once

#include "platform/report/render/preparedpages.h"

#include <QString>

namespace report {

//! Our own prepared-pages file (".QRP"): the pages exactly as prepared, to show or print again later.
class QrpFile
{
public:
    static bool save(const PreparedPages &pages, const QString &fileName, QString *error = nullptr);
    static bool load(PreparedPages *pages, const QString &fileName, QString *error = nullptr);
};

} // namespace report
