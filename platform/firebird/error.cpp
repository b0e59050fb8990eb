/*
 * Turns the status vector that a Firebird client call fills into a C++ exception. Status::check()
 * throws what toError() builds: the GDS codes and the operating system's error number from walking
 * the vector, the message from fb_interpret and the SQL code from isc_sqlcode. Callers can then
 * ask the Error which codes it carries instead of reading its text.
 */
#include "platform/firebird/error.h"

#include "platform/firebird/status_p.h"

#include <QStringList>

#include <algorithm>

namespace fb {

Error::Error(const QString &message, std::vector<long> codes, int sqlCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_codes(std::move(codes)),
      m_sqlCode(sqlCode)
{
}

bool Error::hasCode(long gdsCode) const
{
    return std::find(m_codes.begin(), m_codes.end(), gdsCode) != m_codes.end();
}

bool Error::isLockConflict() const
{
    return hasCode(gds::LockConflict) || hasCode(gds::Deadlock) || hasCode(gds::UpdateConflict)
           || hasCode(gds::ReadConflict);
}

namespace internal {

Error Status::toError(const char *context) const
{
    std::vector<long> codes;
    int osError = 0;
    // Walk the clustered vector: each cluster is an argument kind followed by its value(s).
    for (int i = 0; i < ISC_STATUS_LENGTH && m_vector[i] != isc_arg_end;) {
        const ISC_STATUS kind = m_vector[i];
        if (kind == isc_arg_gds && i + 1 < ISC_STATUS_LENGTH) {
            if (m_vector[i + 1] != 0)
                codes.push_back(long(m_vector[i + 1]));
            i += 2;
        } else if (kind == isc_arg_cstring) {
            // A counted string takes three slots (kind, length, pointer) where the other kinds
            // take two; a step of two here would read the pointer as the next kind.
            i += 3;
        } else if (kind == isc_arg_unix && i + 1 < ISC_STATUS_LENGTH) {
            // The first system error is kept when the vector holds several.
            if (osError == 0)
                osError = int(m_vector[i + 1]);
            i += 2;
        } else {
            i += 2;
        }
    }

    QStringList lines;
    const ISC_STATUS *cursor = m_vector;
    char buffer[1024];
    // fb_interpret moves the cursor on by one message per call and returns 0 at the end.
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << QString::fromLocal8Bit(buffer);
    QString message = lines.join(QLatin1Char('\n'));
    if (context && *context)
        message = QString::fromUtf8(context) + QStringLiteral(": ") + message;

    ISC_STATUS copy[ISC_STATUS_LENGTH];
    std::copy(std::begin(m_vector), std::end(m_vector), copy);
    const int sqlCode = int(isc_sqlcode(copy));
    Error error(message, std::move(codes), sqlCode);
    error.setOsError(osError);
    return error;
}

void Status::check(const char *context) const
{
    if (failed())
        throw toError(context);
}

} // namespace internal
} // namespace fb
