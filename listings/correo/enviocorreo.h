#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

//! One message and its sending over SMTP (libcurl). Port 25 is a plain connection; any other
//! port speaks TLS from the first byte, with the server's certificate and host name verified.
//! A login never travels in clear: on the plain port it goes only after STARTTLS, unless the
//! settings chose no TLS ("Ninguna") on purpose.
namespace correo {

struct TMensajeCorreo
{
    QString Remitente;       //!< the sender's address
    QString NombreRemitente; //!< and name
    QString Para;            //!< comma-separated addresses, as typed
    QString CC;
    QString BCC;             //!< envelope only: never written into the message
    QString Asunto;
    QStringList Cuerpo;      //!< the body's lines
    QStringList Adjuntos;    //!< full paths of the files to attach
    bool AcuseRecibo = false; //!< asks for a read receipt to the sender
    QString ResponderA;      //!< Reply-To; empty for none
    QStringList CabecerasAdicionales; //!< extra "Name: value" lines
};

struct TServidorCorreo
{
    QString Servidor;
    int Puerto = 25;
    bool ConLogin = false;
    QString Usuario;
    QString Clave;
    int UsoTLS = 4; //!< `SMTPUseTSL`; 0 allows a login in clear on the plain port
};

//! The addresses of a comma-separated list, as the envelope takes them ("Nombre <a@b>" gives
//! "a@b"); empty items are skipped. False, naming the bad one, when an address holds blanks,
//! control characters or angle brackets.
bool DireccionesDeLista(const QString &lista, QStringList *direcciones, QString *error);

//! The message as it travels (multipart/mixed, CR LF line ends). False when an attachment
//! cannot be read.
bool ComponerMensaje(const TMensajeCorreo &mensaje, QByteArray *texto, QString *error);

//! How long a send may wait, and how it is stopped.
struct OpcionesEnvio
{
    //! Seconds to wait for the connection (and the TLS handshake).
    int segundosConexion = 30;
    //! Seconds without a byte moving, or without the server's reply to a command, after which
    //! the send gives up.
    int segundosInactividad = 60;
    //! Set (from another thread) to stop the send; checked at least once a second.
    const std::atomic<bool> *cancelar = nullptr;
    //! Set as soon as the server accepted the message (its reply to the end of the data).
    std::atomic<bool> *aceptado = nullptr;
    //! Set once the whole message has been handed to the server (it may then be sent although
    //! the acceptance never comes back).
    std::atomic<bool> *entregado = nullptr;
};

//! What a send stopped after the whole message went, but before its acceptance, is told with.
QString CanceladoTrasEntregar();

enum class ResultadoEnvio {
    Enviado,   //!< the server accepted the message (even when the goodbye failed afterwards)
    Fallo,     //!< not sent; the error says why, in Spanish
    Cancelado  //!< stopped by the caller before the server accepted it
};

//! Connects, sends and disconnects; may run on a thread of its own (it touches no widget).
//! progreso gets 0 first, then the share sent, and 100 once the server accepted the message.
//! A failure's message is in Spanish and includes the server's refusal when there was one.
ResultadoEnvio EnviarMensaje(const TServidorCorreo &servidor, const TMensajeCorreo &mensaje,
                             const std::function<void(int)> &progreso, QString *error,
                             const OpcionesEnvio &opciones);
//! The same with the default waits and no way to stop it: true when sent.
bool EnviarMensaje(const TServidorCorreo &servidor, const TMensajeCorreo &mensaje,
                   const std::function<void(int)> &progreso, QString *error);

//! Tests: the port to connect to instead of a configured one (the TLS choice still follows the
//! configured port), and a certificate file to trust besides the system's. Empty: none.
void EstablecerPuertosParaPruebas(const QHash<int, int> &puertos);
void EstablecerCertificadoParaPruebas(const QString &fichero);

} // namespace correo
