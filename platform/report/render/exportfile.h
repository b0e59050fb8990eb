#pragma once

#include <QByteArray>
#include <QString>

namespace report {

//! Writes an export through a temporary file, so a failed export leaves no half file behind.
bool writeExportFile(const QString &fileName, const QByteArray &bytes, QString *error);

} // namespace report
