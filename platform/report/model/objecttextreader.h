#pragma once

#include "platform/report/model/objectnode.h"

#include <QByteArray>
#include <QString>

namespace report {

//! Why a text could not be read; line and column count from 1.
struct ReadError {
    QString message;
    int line = 0;
    int column = 0;
    bool foreignFormat = false;  //!< the text is not object text at all
};

//! Reads Delphi-form-style object text ("object Name: TClass" ... "end") into an object tree.
class ObjectTextReader
{
public:
    //! Decodes Windows-1252 bytes and reads them.
    static bool read(const QByteArray &bytes, ObjectNode *root, ReadError *error, QString *lineEnding = nullptr);
    static bool read(const QString &text, ObjectNode *root, ReadError *error, QString *lineEnding = nullptr);

    //! The message every refusal of a text that is not ours carries.
    static QString foreignFormatMessage();
};

} // namespace report
