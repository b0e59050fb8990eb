#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace data {

//! A dataset operation refused (not in edit mode, missing field, required value absent...).
class DataError : public std::exception
{
public:
    explicit DataError(const QString &message) : m_message(message), m_utf8(message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

//! The silent abort: an operation is abandoned without any message (event handlers throw it
//! to stop a post, a delete, an insert...).
class Abort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace data
