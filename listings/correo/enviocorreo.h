#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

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

//! Connects, sends and disconnects. progreso gets 0 first, then the share sent, and 100 after
//! the server accepted the message. False, with a message that includes the server's refusal
//! when there was one, unless the server accepted the message.
bool EnviarMensaje(const TServidorCorreo &servidor, const TMensajeCorreo &mensaje,
                   const std::function<void(int)> &progreso, QString *error);

//! Tests: the port to connect to instead of a configured one (the TLS choice still follows the
//! configured port), and a certificate file to trust besides the system's. Empty: none.
void EstablecerPuertosParaPruebas(const QHash<int, int> &puertos);
void EstablecerCertificadoParaPruebas(const QString &fichero);

} // namespace correo
