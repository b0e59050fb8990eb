#include "platform/firebird/attachment.h"
#include "platform/firebird/callwait.h"
#include "platform/firebird/connecttimeout.h"

#include "platform/firebird/statement.h"
#include "platform/firebird/status_p.h"
#include "platform/firebird/shutdown.h"
#include "platform/firebird/transaction.h"
#include "platform/text/cp1252.h"

#include <ibase.h>

#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace fb {
namespace {

//! Short-form clumplets carry at most 255 bytes. A longer value is refused, never cut: a cut
//! login would connect as, or test the password of, somebody else. The message names what is
//! too long and never shows its value.
void appendDpbString(QByteArray &dpb, char tag, const QByteArray &value, const char *what)
{
    if (value.size() > kMaxConnectionParameterBytes)
        throw Error(QStringLiteral("%1 tiene %2 bytes y la conexión admite como mucho %3: no se conecta.")
                        .arg(QString::fromUtf8(what))
                        .arg(value.size())
                        .arg(kMaxConnectionParameterBytes));
    dpb.append(tag);
    dpb.append(char(value.size()));
    dpb.append(value);
}

QByteArray buildDpb(const ConnectionSettings &s)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    appendDpbString(dpb, isc_dpb_user_name, cp1252::encode(s.user), "El nombre de usuario");
    appendDpbString(dpb, isc_dpb_password, cp1252::encode(s.password), "La contraseña");
    appendDpbString(dpb, isc_dpb_lc_ctype, s.charset.toLatin1(), "El juego de caracteres");
    if (!s.role.isEmpty())
        appendDpbString(dpb, isc_dpb_sql_role_name, cp1252::encode(s.role), "El rol");
    dpb.append(char(isc_dpb_sql_dialect));
    dpb.append(char(4));
    const qint32 dialect = s.dialect;
    dpb.append(reinterpret_cast<const char *>(&dialect), 4);
    if (s.forcedWrites) {
        dpb.append(char(isc_dpb_force_write));
        dpb.append(char(1));
        dpb.append(char(*s.forcedWrites ? 1 : 0));
    }
    if (connectTimeoutSeconds() > 0) {
        dpb.append(char(isc_dpb_connect_timeout));
        dpb.append(char(4));
        const qint32 seconds = connectTimeoutSeconds();
        dpb.append(reinterpret_cast<const char *>(&seconds), 4);
    }
    if (s.pageBuffers > 0) {
        dpb.append(char(isc_dpb_num_buffers));
        dpb.append(char(4));
        const qint32 buffers = s.pageBuffers;
        dpb.append(reinterpret_cast<const char *>(&buffers), 4);
    }
    return dpb;
}

// A path with no host before it: the file is opened in-process, where no link can stay silent.
bool isLocalPath(const QString &database)
{
    return database.startsWith(u'/') || !database.contains(u':');
}

// What an attach made on a thread of its own leaves, shared with the thread: the caller may
// stop waiting for it and go.
struct PendingAttach
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    isc_db_handle handle = 0;
    std::optional<Error> error;
};

// Attaches within `seconds` (0: as long as the client takes). The client bounds only its wait for
// the server's first reply: a server that answers that and then stops would hold the caller for
// as long as the link stays up. Past the bound the attach is left to finish on its own thread,
// which detaches whatever it gets; false is returned and nothing of it reaches the caller. The
// client's error is read on the thread that got it (its texts live there).
bool attachBounded(const QByteArray &path, const QByteArray &dpb, isc_db_handle &handle, std::optional<Error> &error,
                   int seconds)
{
    const auto attach = [](const QByteArray &p, const QByteArray &d, isc_db_handle &h, std::optional<Error> &e) {
        internal::Status status;
        isc_attach_database(status, 0, p.constData(), &h, static_cast<short>(d.size()), d.constData());
        internal::reinstallSignalHandlers();
        if (status.failed()) {
            h = 0;
            e = status.toError();
        }
    };
    if (seconds <= 0) {
        attach(path, dpb, handle, error);
        return true;
    }
    auto pending = std::make_shared<PendingAttach>();
    std::thread([pending, path, dpb, attach] {
        isc_db_handle h = 0;
        std::optional<Error> e;
        attach(path, dpb, h, e);
        std::lock_guard lock(pending->mutex);
        if (pending->abandoned) {
            if (h != 0) {
                internal::Status ignored;
                isc_detach_database(ignored, &h);
            }
            return;
        }
        pending->handle = h;
        pending->error = std::move(e);
        pending->finished = true;
        pending->done.notify_all();
    }).detach();
    std::unique_lock lock(pending->mutex);
    if (!pending->done.wait_for(lock, std::chrono::seconds(seconds) + std::chrono::milliseconds(500),
                                [&] { return pending->finished; })) {
        pending->abandoned = true;
        return false;
    }
    handle = pending->handle;
    error = std::move(pending->error);
    return true;
}

QByteArray quotedLiteral(const QString &text)
{
    QByteArray bytes = cp1252::encode(text);
    bytes.replace("'", "''");
    return "'" + bytes + "'";
}

} // namespace

namespace {
std::atomic<int> g_connectTimeoutSeconds{30};
}

QString attachFailureText(const Error &error, const QString &database)
{
    const QString fichero = QStringLiteral("\"%1\"").arg(database);
    if (error.hasCode(gds::LoginFailed))
        return QStringLiteral("La base de datos %1 no admitió el usuario o la contraseña con que se abrió el "
                              "programa.")
            .arg(fichero);
    if (error.hasCode(gds::BadDatabaseFormat))
        return QStringLiteral("El fichero %1 no es una base de datos que este programa pueda abrir.").arg(fichero);
    if (error.hasCode(gds::NoPrivilege) && error.message().contains(QLatin1String("read-write")))
        return QStringLiteral("No se puede escribir en la base de datos %1: el fichero es de solo lectura para "
                              "este usuario o está en un disco de solo lectura.")
            .arg(fichero);
    if (error.hasCode(gds::IoError)) {
        // A server sends the system's error as its text only.
        int numero = error.osError();
        for (int n : {ENOENT, ENOTDIR, EACCES, EPERM, EROFS, ENOSPC})
            if (numero == 0 && error.message().contains(QString::fromLocal8Bit(std::strerror(n))))
                numero = n;
        switch (numero) {
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("No se encuentra la base de datos %1: el fichero o su carpeta no existen.").arg(fichero);
        case EACCES:
        case EPERM:
            return QStringLiteral("No hay permiso para abrir la base de datos %1.").arg(fichero);
        case EROFS:
            return QStringLiteral("No se puede escribir en la base de datos %1: está en un disco de solo lectura.")
                .arg(fichero);
        case ENOSPC:
            return QStringLiteral("No se puede abrir la base de datos %1: el disco está lleno.").arg(fichero);
        default:
            return QStringLiteral("No se pudo abrir la base de datos %1: error al leer o escribir el fichero.")
                .arg(fichero);
        }
    }
    return {};
}

void setConnectTimeoutSeconds(int seconds) { g_connectTimeoutSeconds = seconds; }
int connectTimeoutSeconds() { return g_connectTimeoutSeconds; }

bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(name).hasMatch();
}

Attachment::Attachment() = default;

Attachment::~Attachment()
{
    try {
        close();
    } catch (const Error &) {
        // Nothing sensible is left to do with a failing detach at destruction.
    }
    for (Transaction *t : m_transactions)
        t->m_attachment = nullptr;
}

void Attachment::open(const ConnectionSettings &settings)
{
    close();
    m_linkClosedByCancel.store(false);
    m_cancelUntold.store(false);
    m_settings = settings;
    // The client takes the path as UTF-8 (a file name is no database text): "año/demo.fdb"
    // in the session's character set would be refused, or name another file.
    const QByteArray path = settings.database.toUtf8();
    const QByteArray dpb = buildDpb(settings);
    std::optional<Error> failure;
    if (!attachBounded(path, dpb, m_handle, failure, isLocalPath(settings.database) ? 0 : connectTimeoutSeconds())) {
        m_handle = 0;
        throw Error(QStringLiteral("No se pudo conectar con el servidor de la base de datos %1: no está disponible o no "
                                   "respondió en %2 segundos.")
                        .arg(settings.database.section(u':', 0, 0))
                        .arg(connectTimeoutSeconds()),
                    {gds::NetworkError});
    }
    if (failure) {
        m_handle = 0;
        try {
            throw *failure;
        } catch (const Error &e) {
            // A server that cannot be reached or does not answer is told in the user's words.
            // network request failed, connection rejected (a server that took the connection and
            // then kept silent until the time ran out), read or write errors on the link
            const bool link = e.hasCode(gds::NetworkError) || e.hasCode(335544421L) || e.hasCode(335544726L)
                              || e.hasCode(335544727L) || e.hasCode(335544741L);
            if (!link) {
                // A file that cannot be opened, a read-only file, a refused login: said in the
                // user's words, naming the file; the client's own text goes with it for the log.
                const QString propio = attachFailureText(e, settings.database);
                if (propio.isEmpty())
                    throw;
                Error traducido(propio, e.codes(), e.sqlCode());
                traducido.setOsError(e.osError());
                traducido.setDetail(e.message());
                throw traducido;
            }
            std::vector<long> codes = e.codes();
            throw Error(QStringLiteral("No se pudo conectar con el servidor de la base de datos %1: no está "
                                       "disponible o no respondió en %2 segundos.")
                            .arg(settings.database.section(u':', 0, 0))
                            .arg(connectTimeoutSeconds()),
                        std::move(codes), e.sqlCode());
        }
    }
    m_life = std::make_shared<int>(0);
}

void Attachment::close()
{
    if (!isOpen())
        return;
    prepareToDetach();
    internal::Status status;
    isc_detach_database(status, &m_handle);
    if (status.failed()) {
        // A broken link cannot be detached cleanly; the handle is gone all the same.
        m_handle = 0;
        status.check();
    }
    m_handle = 0;
}

void Attachment::prepareToDetach()
{
    const auto listeners = m_closeListeners;
    for (const auto &[id, listener] : listeners)
        listener();
    for (Transaction *t : std::vector<Transaction *>(m_transactions))
        t->endForClose();
    m_life.reset();
}

void Attachment::createDatabase(const ConnectionSettings &settings, int pageSize)
{
    QByteArray sql = "CREATE DATABASE " + quotedLiteral(settings.database) + " USER "
                     + quotedLiteral(settings.user);
    if (!settings.password.isEmpty())
        sql += " PASSWORD " + quotedLiteral(settings.password);
    sql += " PAGE_SIZE " + QByteArray::number(pageSize);
    sql += " DEFAULT CHARACTER SET " + settings.charset.toLatin1();

    internal::Status status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(),
                               static_cast<unsigned short>(settings.dialect), nullptr);
    internal::reinstallSignalHandlers();
    status.check();
    internal::Status detachStatus;
    isc_detach_database(detachStatus, &db);
    detachStatus.check();
}

void Attachment::dropDatabase()
{
    if (!isOpen())
        return;
    prepareToDetach();
    internal::Status status;
    isc_drop_database(status, &m_handle);
    status.check();
    m_handle = 0;
}

void Attachment::executeImmediate(Transaction &transaction, const QString &sql)
{
    if (m_linkClosedByCancel.load())
        throw internal::cancelError(internal::refusedOutcome(*this));
    const QByteArray bytes = cp1252::encode(sql);
    internal::Status status;
    isc_dsql_execute_immediate(status, &m_handle, transaction.handlePtr(), 0, bytes.constData(),
                               static_cast<unsigned short>(dialect()), nullptr);
    status.check();
}

std::int64_t Attachment::generatorValue(Transaction &transaction, const QString &generator,
                                        std::int64_t increment)
{
    if (!isPlainIdentifier(generator))
        throw Error(QStringLiteral("Nombre de generador no válido: %1").arg(generator));
    Statement st(*this);
    st.prepare(transaction, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE")
                                .arg(generator)
                                .arg(increment));
    st.execute(transaction);
    if (!st.fetch())
        throw Error(QStringLiteral("El generador %1 no devolvió ningún valor").arg(generator));
    const std::int64_t value = st.asInt64(0);
    st.closeCursor();
    return value;
}

int Attachment::addCloseListener(std::function<void()> listener)
{
    const int id = m_nextListener++;
    m_closeListeners.emplace(id, std::move(listener));
    return id;
}

void Attachment::removeCloseListener(int id)
{
    m_closeListeners.erase(id);
}

} // namespace fb
