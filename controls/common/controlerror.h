#pragma once

#include <QString>

#include <stdexcept>

//! A property value a control refuses; the old value stays.
class ControlError : public std::runtime_error
{
public:
    explicit ControlError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
