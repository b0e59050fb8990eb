#pragma once

#include "platform/report/render/preparedpages.h"

#include <QByteArray>
#include <QString>

namespace report {

//! One HTML document (UTF-8) holding every page, runs placed where they print; pictures embedded.
class HtmlExporter
{
public:
    static QByteArray toBytes(const PreparedPages &pages);
    static bool write(const PreparedPages &pages, const QString &fileName, QString *error = nullptr);
};

} // namespace report
