#pragma once

#include "platform/report/render/preparedpages.h"

#include <QByteArray>
#include <QString>

namespace report {

//! Writes the texts of prepared pages as an XML document (".QRX"): each page with each text run,
//! its place and size in millimetres, its alignment and its font, for programs that read reports.
class XmlExporter
{
public:
    static QByteArray toBytes(const PreparedPages &pages);
    static bool write(const PreparedPages &pages, const QString &fileName, QString *error = nullptr);
};

} // namespace report
