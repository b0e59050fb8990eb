#pragma once

#include <QByteArray>
#include <QString>

namespace report {

//! Writes an export through a temporary file, so a failed export leaves no half file behind.
bool writeExportFile(const QString &fileName, const QByteArray &bytes, QString *error);

//! For writers that need a file name of their own (PDF, workbooks): a new empty file beside fileName
//! under a name no one else uses (never a name left from before); empty when the folder refuses it.
//! Write it, then replaceFile(); on failure remove it.
QString temporaryBeside(const QString &fileName);
//! Makes the written temporary durable, then puts it in fileName's place in one step: readers see the
//! old file or the new one, never half of one. False when it could not (the temporary is removed).
bool replaceFile(const QString &temporary, const QString &fileName);

} // namespace report
