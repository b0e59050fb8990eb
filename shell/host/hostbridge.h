#pragma once

#include <QString>

//! Messages to the suite's main program, which opens documents and articles on our behalf. On
//! Windows these were window messages to its main window; here they travel over a local socket
//! in the user's private runtime folder. With no host listening nothing happens.
//!
//! Wire format, one line of ASCII per message: "<send|post> <message> <first> <second>\n",
//! message and parameters as decimal integers (the old message numbers: WM_USER + 4 ... 8).
//! A sent message then waits (up to two seconds) for the host's answer line or for it to close.
class HostBridge
{
public:
    virtual ~HostBridge() = default;

    //! Delivers the message and waits until the host has taken it.
    virtual void enviar(int mensaje, qint64 primero, qint64 segundo) = 0;
    //! Delivers the message without waiting for the host.
    virtual void publicar(int mensaje, qint64 primero, qint64 segundo) = 0;
};

//! The bridge over a local socket.
class LocalSocketHostBridge : public HostBridge
{
public:
    //! ruta: the socket's full path; empty means rutaPorDefecto().
    explicit LocalSocketHostBridge(QString ruta = QString());

    void enviar(int mensaje, qint64 primero, qint64 segundo) override;
    void publicar(int mensaje, qint64 primero, qint64 segundo) override;

    const QString &ruta() const { return m_ruta; }
    //! The host's socket in the user's runtime folder (private to the user).
    static QString rutaPorDefecto();
    //! The line sent for a message.
    static QByteArray linea(bool esperar, int mensaje, qint64 primero, qint64 segundo);

private:
    void entregar(bool esperar, int mensaje, qint64 primero, qint64 segundo);
    QString m_ruta;
};

//! The bridge in use (the local socket one unless another was installed).
HostBridge &PuenteAnfitrion();
//! Installs a bridge (nullptr goes back to the local socket); the caller keeps ownership.
void InstalarPuenteAnfitrion(HostBridge *puente);

//! First message number the host understands.
inline constexpr int WM_USER = 1024;

//! Asks the suite to open a document: kind 1 sales quotation (WM_USER+7), 2 sales order
//! (WM_USER+6), 3 delivery note (WM_USER+4), 4 sales invoice (WM_USER+8). Other kinds: nothing.
void AbrirDocumentoEnPrincipal(int tipoDocumento, int idDocumento);
//! Asks the suite to open an article (WM_USER+5), without waiting.
void AbrirArticuloEnPrincipal(int idArticulo);
