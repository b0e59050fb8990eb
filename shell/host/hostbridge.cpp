/*
 * Carries requests to open a document or an article to the suite as one-line messages on a local
 * socket. The two Abrir functions choose the message number and hand it to whichever bridge
 * PuenteAnfitrion returns. In the socket bridge, enviar and publicar both end in entregar, which
 * opens a new connection for each message, so no connection state survives between calls. The
 * waits block the calling thread, and the caller gets no result back: a failed write is only
 * logged.
 */
#include "shell/host/hostbridge.h"

#include "platform/log/registro.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr int EsperaConexionMs = 500;
// Each wait has its own limit, so a sent message can block for about 500 + 2000 + 2000 + 500 =
// 5000 ms: connecting, writing, the answer and the disconnection.
constexpr int EsperaEntregaMs = 2000;

// Not owned: install nullptr before destroying the bridge set here, or later calls would use a
// dangling pointer.
HostBridge *g_puente = nullptr;

} // namespace

LocalSocketHostBridge::LocalSocketHostBridge(QString ruta)
    : m_ruta(ruta.isEmpty() ? rutaPorDefecto() : std::move(ruta))
{
}

QString LocalSocketHostBridge::rutaPorDefecto()
{
    // The runtime folder is the user's own (mode 0700): nobody else can listen there.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("TessaraSQL.sock"));
}

QByteArray LocalSocketHostBridge::linea(bool esperar, int mensaje, qint64 primero, qint64 segundo)
{
    // For example, (true, 1031, 42, 0) gives "send 1031 42 0" and the newline that ends the
    // message.
    return (esperar ? QByteArrayLiteral("send ") : QByteArrayLiteral("post ")) + QByteArray::number(mensaje) + ' '
        + QByteArray::number(primero) + ' ' + QByteArray::number(segundo) + '\n';
}

void LocalSocketHostBridge::enviar(int mensaje, qint64 primero, qint64 segundo)
{
    entregar(true, mensaje, primero, segundo);
}

void LocalSocketHostBridge::publicar(int mensaje, qint64 primero, qint64 segundo)
{
    entregar(false, mensaje, primero, segundo);
}

void LocalSocketHostBridge::entregar(bool esperar, int mensaje, qint64 primero, qint64 segundo)
{
    QLocalSocket socket;
    socket.connectToServer(m_ruta, QIODevice::ReadWrite);
    if (!socket.waitForConnected(EsperaConexionMs))
        return; // the suite is not running: nothing happens
    socket.write(linea(esperar, mensaje, primero, segundo));
    if (!socket.waitForBytesWritten(EsperaEntregaMs)) {
        registro::escribir(QStringLiteral("Mensaje %1 al programa principal no entregado: %2")
                               .arg(mensaje)
                               .arg(socket.errorString()));
        return;
    }
    if (esperar) {
        // A sent message returns once the host has read it and closed or answered.
        if (socket.state() == QLocalSocket::ConnectedState)
            socket.waitForReadyRead(EsperaEntregaMs);
    }
    socket.disconnectFromServer();
    // The host may have closed first, and waitForDisconnected must not be called on an unconnected
    // socket.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(EsperaConexionMs);
}

HostBridge &PuenteAnfitrion()
{
    static LocalSocketHostBridge porDefecto;
    return g_puente ? *g_puente : porDefecto;
}

void InstalarPuenteAnfitrion(HostBridge *puente) { g_puente = puente; }

void AbrirDocumentoEnPrincipal(int tipoDocumento, int idDocumento)
{
    int mensaje = 0;
    switch (tipoDocumento) {
    case 1: mensaje = WM_USER + 7; break;
    case 2: mensaje = WM_USER + 6; break;
    case 3: mensaje = WM_USER + 4; break;
    case 4: mensaje = WM_USER + 8; break;
    default: return;
    }
    PuenteAnfitrion().enviar(mensaje, idDocumento, 0);
}

void AbrirArticuloEnPrincipal(int idArticulo)
{
    PuenteAnfitrion().publicar(WM_USER + 5, idArticulo, 0);
}
