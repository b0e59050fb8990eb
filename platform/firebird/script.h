#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace fb {

class Attachment;

//! Splits an isql-style script into statements: honours "SET TERM", quotes and comments,
//! and drops the isql-only commands (SET SQL DIALECT, SET NAMES, COMMIT, CONNECT ...).
QStringList splitScript(const QString &script);

//! Runs every statement of a script, each in its own committed transaction.
//! A failing statement throws fb::Error with the statement's first line added.
void runScript(Attachment &attachment, const QString &script);

} // namespace fb
