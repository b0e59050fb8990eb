/*
 * Checks which lines a LocalSocketHostBridge writes to the main program's local socket, with a
 * recording thread in that program's place. A test starts the recorder, waits until it listens,
 * installs a bridge to the same path, calls AbrirDocumentoEnPrincipal or AbrirArticuloEnPrincipal
 * and compares the recorded lines. That order matters, since a bridge used before the recorder
 * listens finds no server. While both threads run they share two atomic flags and a list guarded
 * by a mutex.
 */
#include "shell/host/hostbridge.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

//! The suite's main program as a recording peer: reads one line per connection and answers a
//! sent message, on a thread of its own (a sent message waits for it).
class AnfitrionGrabador : public QThread
{
public:
    explicit AnfitrionGrabador(QString ruta)
        : m_ruta(std::move(ruta))
    {
    }
    // Waits for run() to end before the members it uses are destroyed. An idle loop sees the flag
    // within about 50 ms; a connection being served is finished first.
    ~AnfitrionGrabador() override
    {
        m_parar = true;
        wait();
    }
    // Hands out a copy taken under the lock, so the test can compare it while run() goes on
    // appending.
    QList<QByteArray> lineas() const
    {
        QMutexLocker bloqueo(&m_mutex);
        return m_lineas;
    }
    // Stays false when listen() fails, so a test waiting on it fails there and not later with a
    // missing line.
    bool listo() const { return m_listo; }

protected:
    void run() override
    {
        // Created inside run() so that the server and its sockets belong to the thread that waits
        // on them.
        QLocalServer servidor;
        servidor.setSocketOptions(QLocalServer::UserAccessOption);
        if (!servidor.listen(m_ruta))
            return;
        m_listo = true;
        while (!m_parar) {
            if (!servidor.waitForNewConnection(50))
                continue;
            QLocalSocket *socket = servidor.nextPendingConnection();
            // Ends at a full line, at a disconnection or after a second without data; whatever
            // came by then is recorded, even a partial line.
            while (!socket->canReadLine() && socket->waitForReadyRead(1000)) {
            }
            const QByteArray linea = socket->readLine();
            {
                // Recorded before the reply goes out: a sender released by "ok" must already find
                // its line in lineas(). The block frees the mutex before the socket is written to.
                QMutexLocker bloqueo(&m_mutex);
                m_lineas << linea;
            }
            if (linea.startsWith("send ")) {
                socket->write("ok\n");
                socket->waitForBytesWritten(1000);
            }
            socket->disconnectFromServer();
            delete socket;
        }
    }

private:
    QString m_ruta;
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_listo{false};
    mutable QMutex m_mutex;
    QList<QByteArray> m_lineas;
};

//! Installs a bridge to the recording peer for the scope.
struct PuentePrueba
{
    explicit PuentePrueba(const QString &ruta)
        : puente(ruta)
    {
        InstalarPuenteAnfitrion(&puente);
    }
    // Runs before the member puente is destroyed, so the installed pointer does not outlive the
    // bridge.
    ~PuentePrueba() { InstalarPuenteAnfitrion(nullptr); }
    LocalSocketHostBridge puente;
};

} // namespace

class tst_HostBridge : public QObject
{
    Q_OBJECT

private slots:
    void documentsAreSentWithTheirMessageAndId_data();
    void documentsAreSentWithTheirMessageAndId();
    void articlesArePostedWithoutWaiting();
    void withNoHostListeningNothingHappens();
    void theDefaultSocketIsInTheUsersRuntimeFolder();

private:
    QTemporaryDir m_carpeta;
};

void tst_HostBridge::documentsAreSentWithTheirMessageAndId_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("linea");
    // WM_USER is 1024, so WM_USER+7 is written as 1031; 4711 is the id the test passes.
    QTest::newRow("1 quotation: WM_USER+7") << 1 << QByteArray("send 1031 4711 0\n");
    QTest::newRow("2 sales order: WM_USER+6") << 2 << QByteArray("send 1030 4711 0\n");
    QTest::newRow("3 delivery note: WM_USER+4") << 3 << QByteArray("send 1028 4711 0\n");
    QTest::newRow("4 sales invoice: WM_USER+8") << 4 << QByteArray("send 1032 4711 0\n");
    QTest::newRow("5 is no document: nothing is sent") << 5 << QByteArray();
    QTest::newRow("0 is no document either") << 0 << QByteArray();
}

void tst_HostBridge::documentsAreSentWithTheirMessageAndId()
{
    QFETCH(int, tipo);
    QFETCH(QByteArray, linea);
    const QString ruta = m_carpeta.filePath(QStringLiteral("doc%1.sock").arg(tipo));
    AnfitrionGrabador anfitrion(ruta);
    anfitrion.start();
    QTRY_VERIFY(anfitrion.listo());
    // Declared after the recorder and so destroyed first: the bridge is uninstalled while its peer
    // still listens.
    PuentePrueba puente(ruta);

    AbrirDocumentoEnPrincipal(tipo, 4711);
    if (linea.isEmpty()) {
        // Silence cannot be polled for, so a stray message gets 100 ms to arrive.
        QTest::qWait(100);
        QVERIFY(anfitrion.lineas().isEmpty());
    } else {
        // A sent message has been taken by the host when the call returns.
        QCOMPARE(anfitrion.lineas(), QList<QByteArray>{linea});
    }
}

void tst_HostBridge::articlesArePostedWithoutWaiting()
{
    const QString ruta = m_carpeta.filePath(QStringLiteral("articulo.sock"));
    AnfitrionGrabador anfitrion(ruta);
    anfitrion.start();
    QTRY_VERIFY(anfitrion.listo());
    PuentePrueba puente(ruta);

    AbrirArticuloEnPrincipal(33);
    // A "post" line gets no reply, so the recorder may store it after the call has returned; hence
    // the retrying comparison.
    QTRY_COMPARE(anfitrion.lineas(), QList<QByteArray>{QByteArray("post 1029 33 0\n")});
}

void tst_HostBridge::withNoHostListeningNothingHappens()
{
    const QString ruta = m_carpeta.filePath(QStringLiteral("nadie.sock"));
    // Nobody listens: the system refuses the connection at once, before any wait could start,
    // so the calls return without holding the program up, and leave nothing behind.
    QLocalSocket prueba;
    prueba.connectToServer(ruta);
    QCOMPARE(prueba.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(prueba.error(), QLocalSocket::ServerNotFoundError);
    PuentePrueba puente(ruta);
    AbrirDocumentoEnPrincipal(3, 1);
    AbrirArticuloEnPrincipal(1);
    QVERIFY(!QFileInfo::exists(ruta));
}

void tst_HostBridge::theDefaultSocketIsInTheUsersRuntimeFolder()
{
    const QString ruta = LocalSocketHostBridge::rutaPorDefecto();
    QVERIFY(QDir::isAbsolutePath(ruta));
    QCOMPARE(QFileInfo(ruta).absolutePath(),
             QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).absolutePath());
}

QTEST_MAIN(tst_HostBridge)
#include "tst_hostbridge.moc"
