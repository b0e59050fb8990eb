#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace fb {

class Error;

class Transaction;

//! The longest user name, password, character set or role the connection parameters carry, in
//! bytes (Windows-1252): a longer one is refused with an error, never cut.
inline constexpr int kMaxConnectionParameterBytes = 255;

//! How to reach a database: a path without a host opens the file in-process
//! (embedded engine); "host:/path" goes to a server.
struct ConnectionSettings
{
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString charset = QStringLiteral("ISO8859_1");
    QString role;
    int dialect = 1;
    //! Forced (synchronous) writes of the database file, set on attaching when given. Only the
    //! owner or SYSDBA may change it, and the file keeps it.
    std::optional<bool> forcedWrites;
    //! Pages of this attachment's cache; 0 keeps the engine's setting.
    int pageBuffers = 0;
};

//! One attachment to a database through the Firebird client.
class Attachment
{
public:
    Attachment();
    ~Attachment();
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

    void open(const ConnectionSettings &settings);
    void close();
    bool isOpen() const { return m_handle != 0; }
    const ConnectionSettings &settings() const { return m_settings; }
    int dialect() const { return m_settings.dialect; }

    //! Creates an empty database (dialect and default character set from the settings).
    static void createDatabase(const ConnectionSettings &settings, int pageSize = 8192);
    //! Drops the open database; the attachment is closed afterwards.
    void dropDatabase();

    //! Runs one statement without parameters and without a result.
    void executeImmediate(Transaction &transaction, const QString &sql);
    //! Next value of a generator (gen_id(name, increment)).
    std::int64_t generatorValue(Transaction &transaction, const QString &generator,
                                std::int64_t increment = 1);

    //! Called before the attachment closes (datasets close their cursors).
    int addCloseListener(std::function<void()> listener);
    void removeCloseListener(int id);

    //! Lives while the attachment is open: statements check it before using their handles.
    std::weak_ptr<void> life() const { return m_life; }

    //! A cancel closed the link (the server did not answer): every later call is refused at once.
    bool linkClosedByCancel() const { return m_linkClosedByCancel.load(); }
    //! `told`: the call the cancel stopped tells the user so. A call that cannot tell (closing a
    //! cursor) leaves it to the first call refused after it.
    void setLinkClosedByCancel(bool told = true)
    {
        if (!told)
            m_cancelUntold.store(true);
        m_linkClosedByCancel.store(true);
    }
    //! True once after a cancel that closed the link without telling the user.
    bool takeUntoldCancel() { return m_cancelUntold.exchange(false); }

    //! Client handle, for this layer's own classes.
    unsigned int *handlePtr() { return &m_handle; }

private:
    friend class Transaction;
    //! Tells the listeners, ends the transactions and invalidates the statements.
    void prepareToDetach();
    unsigned int m_handle = 0;
    std::vector<Transaction *> m_transactions;
    std::shared_ptr<void> m_life;
    ConnectionSettings m_settings;
    std::map<int, std::function<void()>> m_closeListeners;
    int m_nextListener = 1;
    std::atomic<bool> m_linkClosedByCancel{false};
    std::atomic<bool> m_cancelUntold{false};
};

//! True when the text is a plain SQL identifier (letters, digits, '_', '$').
bool isPlainIdentifier(const QString &name);
//! What an attach that failed on the file or the login says to the user, naming `database`
//! (empty: the client's own message stands).
QString attachFailureText(const Error &error, const QString &database);

} // namespace fb
