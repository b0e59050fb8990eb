#pragma once

#include "platform/report/render/preparedpages.h"

#include <QByteArray>
#include <QString>

namespace report {

//! Plain text, Windows-1252: one line per row of runs, each run at the column of its position
//! (two millimetres a character), pages separated by a form feed.
class TextExporter
{
public:
    static QByteArray toBytes(const PreparedPages &pages);
    static bool write(const PreparedPages &pages, const QString &fileName, QString *error = nullptr);
};

} // namespace report
