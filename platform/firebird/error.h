#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

namespace fb {

//! GDS codes the program reacts to.
namespace gds {
constexpr long Deadlock = 335544336L;
constexpr long LockConflict = 335544345L;
constexpr long UpdateConflict = 335544451L;
constexpr long LoginFailed = 335544472L;
constexpr long ConcurrentTransaction = 335544878L;
constexpr long ReadConflict = 335545096L;
constexpr long UniqueKeyViolation = 335544665L;
constexpr long NoCurrentRecordForFetch = 335544348L;
constexpr long DsqlError = 335544569L;
constexpr long NetworkError = 335544721L;
constexpr long IoError = 335544344L;
constexpr long NoPrivilege = 335544352L;
constexpr long BadDatabaseFormat = 335544323L;
} // namespace gds

//! A failure reported by the Firebird client, with its status codes and message.
class Error : public std::runtime_error
{
public:
    Error(const QString &message, std::vector<long> codes = {}, int sqlCode = 0);

    const QString &message() const { return m_message; }
    //! GDS codes in the order of the status vector.
    const std::vector<long> &codes() const { return m_codes; }
    //! First GDS code of the status vector, 0 for errors raised by this layer itself.
    long code() const { return m_codes.empty() ? 0 : m_codes.front(); }
    bool hasCode(long gdsCode) const;
    int sqlCode() const { return m_sqlCode; }
    //! The operating system's error number the client reported with it (0: none).
    int osError() const { return m_osError; }
    void setOsError(int number) { m_osError = number; }
    //! The client's own words, when the message shown is ours (empty otherwise): for the log.
    const QString &detail() const { return m_detail; }
    void setDetail(const QString &detail) { m_detail = detail; }

    //! A row held by another transaction. A no-wait transaction gets "lock conflict" from older
    //! servers and "deadlock" with an update or read conflict from Firebird 3: all mean the same
    //! to a user, another user has the record.
    bool isLockConflict() const;

private:
    QString m_message;
    std::vector<long> m_codes;
    int m_sqlCode;
    int m_osError = 0;
    QString m_detail;
};

} // namespace fb
