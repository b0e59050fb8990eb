#pragma once

#include <QString>

namespace text {

//! True when the name is one plain file name: not empty, not "." and free of path separators
//! ("/", "\", ":"), of ".." and of control characters, so that it cannot leave its folder.
bool isPlainFileName(const QString &name);

//! A name from a record or a user made safe as one file name: path separators, ".." and
//! control characters become "_", blanks at both ends go. Empty when nothing usable is left
//! (an empty name, or only dots and blanks).
QString cleanFileName(const QString &name);

//! The path of the cleaned name inside the folder; empty when nothing usable is left.
QString fileInFolder(const QString &folder, const QString &name);

//! A name from a record or a user, cleaned as cleanFileName does, followed by an extension
//! (".QR2"): the dots and blanks the name ends with go first, so that its own dots never run into
//! the extension's ("Vencimientos Vto." gives "Vencimientos Vto.QR2"). Empty when nothing usable
//! is left of the name.
QString fileNameWithExtension(const QString &name, const QString &extension);

} // namespace text
