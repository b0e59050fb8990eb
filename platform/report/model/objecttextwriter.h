#pragma once

#include "platform/report/model/objectnode.h"

#include <QByteArray>
#include <QString>

namespace report {

//! Writes an object tree as Delphi-form-style object text; untouched values keep their source text.
class ObjectTextWriter
{
public:
    static QString write(const ObjectNode &root, const QString &lineEnding = QStringLiteral("\n"));
    //! The same text as Windows-1252 bytes (characters outside the code page were written as #nnnn codes).
    static QByteArray writeBytes(const ObjectNode &root, const QString &lineEnding = QStringLiteral("\n"));
};

} // namespace report
