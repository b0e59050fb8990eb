/*
 * Turns a mail described by the caller into MIME text and hands it to an SMTP server through
 * libcurl, with reasons for failure in Spanish. Host, recipients and sender are checked first,
 * then the whole message is composed in memory, and only after that is the network touched. During
 * the transfer libcurl calls back into three functions here: one feeds the message bytes, one
 * reads the server's replies, one reports progress and can stop the transfer. They share small
 * state structs living on the sender's stack, and the final result is judged from those structs as
 * well as from libcurl's code.
 */
#include "listings/correo/enviocorreo.h"

#include "platform/files/filestore.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

namespace correo {

namespace {

// Maps a configured port to the one really connected to; a port without an entry is used
// unchanged. The table is a function-local static, so it is built on first use and does not depend
// on initialisation order.
QHash<int, int> &puertosPruebas()
{
    static QHash<int, int> puertos;
    return puertos;
}

// When not empty, this path is given to libcurl as the CA file in place of its default one.
QString &certificadoPruebas()
{
    static QString fichero;
    return fichero;
}

const QByteArray Crlf = QByteArrayLiteral("\r\n");

// True only for printable ASCII, 0x20 to 0x7e, so a tab or DEL fails as an accented letter does.
// An empty text passes.
bool esAscii(const QString &texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

//! A header value without line breaks or other control characters.
QString limpio(const QString &texto)
{
    // Each control character becomes a blank instead of vanishing, so words on two lines stay
    // apart. Since CR and LF cannot survive, a value cleaned here cannot start a header line of
    // its own.
    QString salida;
    salida.reserve(texto.size());
    for (const QChar c : texto)
        salida += (c.unicode() < 0x20 || c.unicode() == 0x7f) ? QLatin1Char(' ') : c;
    return salida.trimmed();
}

//! Free text of a header: as it is when plain ASCII, else an encoded word in UTF-8.
QByteArray textoCabecera(const QString &texto)
{
    const QString t = limpio(texto);
    if (esAscii(t))
        return t.toLatin1();
    // For example "Año" is 41 C3 B1 6F in UTF-8 and gives "=?UTF-8?B?QcOxbw==?=".
    return "=?UTF-8?B?" + t.toUtf8().toBase64() + "?=";
}

//! "Name <address>", the name quoted or encoded as needed.
QByteArray buzon(const QString &nombre, const QString &direccion)
{
    const QString n = limpio(nombre);
    const QByteArray d = limpio(direccion).toUtf8();
    if (n.isEmpty())
        return d;
    // A non-ASCII name is encoded and left unquoted, because readers do not decode an encoded word
    // inside quotes. An ASCII name is quoted only if it holds a character with a meaning of its
    // own in an address header.
    QByteArray nombreCabecera;
    if (!esAscii(n)) {
        nombreCabecera = textoCabecera(n);
    } else if (n.contains(QRegularExpression(QStringLiteral("[()<>\\[\\]:;@\\\\,.\"]")))) {
        QString escapado = n;
        // Backslashes are doubled before quotes are escaped; in the other order the backslash
        // added for each quote would be doubled too. The name a"b becomes "a\"b".
        escapado.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        nombreCabecera = '"' + escapado.toLatin1() + '"';
    } else {
        nombreCabecera = n.toLatin1();
    }
    return nombreCabecera + " <" + d + ">";
}

//! The items of a typed list: each "Name <address>" or a bare address.
QList<QPair<QString, QString>> elementosLista(const QString &lista)
{
    QList<QPair<QString, QString>> elementos;
    for (const QString &parte : lista.split(QLatin1Char(','))) {
        const QString item = parte.trimmed();
        if (item.isEmpty())
            continue;
        // The last "<" and ">" are taken, so an earlier one stays part of the name. Outer quotes
        // are then removed, since buzon adds them again where they are needed.
        const qsizetype abre = item.lastIndexOf(QLatin1Char('<'));
        const qsizetype cierra = item.lastIndexOf(QLatin1Char('>'));
        if (abre >= 0 && cierra > abre) {
            QString nombre = item.left(abre).trimmed();
            if (nombre.size() >= 2 && nombre.startsWith(QLatin1Char('"')) && nombre.endsWith(QLatin1Char('"')))
                nombre = nombre.mid(1, nombre.size() - 2);
            elementos.append({nombre, item.mid(abre + 1, cierra - abre - 1).trimmed()});
        } else {
            elementos.append({QString(), item});
        }
    }
    return elementos;
}

// Rebuilds a typed list for a header with the same splitting that DireccionesDeLista uses, so the
// header and the delivery addresses come from the same items.
QByteArray cabeceraLista(const QString &lista)
{
    QList<QByteArray> partes;
    for (const auto &[nombre, direccion] : elementosLista(lista))
        partes << buzon(nombre, direccion);
    return partes.join(", ");
}

// Base64 in lines of 76 characters, each ended by CR LF, the last one included. 100 bytes give 136
// characters, written as lines of 76 and 60. Empty data gives empty output.
QByteArray base64EnLineas(const QByteArray &datos)
{
    const QByteArray b64 = datos.toBase64();
    QByteArray salida;
    salida.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76)
        salida += b64.mid(i, 76) + Crlf;
    return salida;
}

//! Quoted-printable of UTF-8 text whose lines end in CR LF.
QByteArray quotedPrintable(const QStringList &lineas)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray salida;
    for (const QString &linea : lineas) {
        const QByteArray bytes = linea.toUtf8();
        QByteArray actual;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes.at(i));
            const bool ultimo = i + 1 == bytes.size();
            QByteArray trozo;
            // Printable ASCII passes except "=", which starts an escape. A blank or tab passes
            // only inside a line, as mail systems may strip one at the end; there it becomes =20
            // or =09. Every other byte is escaped, so "ñ" gives =C3=B1.
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !ultimo))
                trozo = QByteArray(1, char(c));
            else
                trozo = QByteArray("=") + hex[c >> 4] + hex[c & 15];
            // The limit of 75 leaves room for the "=" of a soft line break, which makes 76 in all.
            // The check is made on a whole piece, so an escape such as =C3 is never cut in two.
            if (actual.size() + trozo.size() > 75) {
                salida += actual + "=" + Crlf;
                actual.clear();
            }
            actual += trozo;
        }
        salida += actual + Crlf;
    }
    return salida;
}

//! A filename parameter: quoted when plain ASCII, else in the RFC 2231 form.
QByteArray parametroNombre(const QString &nombre)
{
    const QString n = limpio(nombre);
    if (esAscii(n)) {
        QString escapado = n;
        // Backslashes first, for the same reason as in buzon.
        escapado.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return "filename=\"" + escapado.toLatin1() + "\"";
    }
    return "filename*=UTF-8''" + n.toUtf8().toPercentEncoding();
}

// Returns two hex digits per byte. The buffer is filled as 32-bit words, so the count must be a
// multiple of 4; the callers ask for 12 and 16.
QByteArray aleatorioHex(int bytes)
{
    QByteArray datos(bytes, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(datos.data()),
                                         reinterpret_cast<quint32 *>(datos.data() + bytes));
    return datos.toHex();
}

// The current local time in the form mail headers use. The C locale keeps day and month names in
// English whatever the workstation's language.
QByteArray fecha()
{
    const QDateTime ahora = QDateTime::currentDateTime();
    const int desfase = ahora.offsetFromUtc() / 60;
    // The sign is kept apart from the digits because dividing a negative offset would lose it
    // below one hour: -30 minutes gives 0 hours and must read "-0030". An offset of -210 minutes
    // gives "-0330".
    const int absoluto = desfase < 0 ? -desfase : desfase;
    return QLocale::c().toString(ahora, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1()
        + (desfase < 0 ? '-' : '+') + QByteArray::number(absoluto / 60).rightJustified(2, '0')
        + QByteArray::number(absoluto % 60).rightJustified(2, '0');
}

//! The domain of the sender's address, for the Message-ID.
QByteArray dominio(const QString &direccion)
{
    QString d = direccion.section(QLatin1Char('@'), -1);
    // Without an "@", section returns the whole text, which is no domain, so it is cleared and
    // "localhost" is used. The same fallback applies when no permitted character remains.
    if (!direccion.contains(QLatin1Char('@')))
        d.clear();
    d.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")));
    return d.isEmpty() ? QByteArrayLiteral("localhost") : d.toLatin1();
}

// The composed message and how much of it libcurl has taken. The text must not change during the
// transfer, since the position indexes into it and being equal to its size means fully handed
// over.
struct Lectura
{
    QByteArray datos;
    qsizetype posicion = 0;
    // The caller's flag, or null when nobody wants to know; it is not owned here.
    std::atomic<bool> *avisarEntregado = nullptr;
};

// libcurl's read callback: copies at most what its buffer holds and advances the position. Once
// nothing is left it returns 0, which tells libcurl that the data has ended.
size_t leer(char *destino, size_t tamano, size_t cuantos, void *puntero)
{
    auto *lectura = static_cast<Lectura *>(puntero);
    const qsizetype quedan = lectura->datos.size() - lectura->posicion;
    const qsizetype n = std::min<qsizetype>(quedan, qsizetype(tamano * cuantos));
    memcpy(destino, lectura->datos.constData() + lectura->posicion, size_t(n));
    lectura->posicion += n;
    // Raised with the last byte. From then on the server may have the whole message even if the
    // send is cancelled or fails.
    if (lectura->avisarEntregado && !lectura->datos.isEmpty() && lectura->posicion == lectura->datos.size())
        *lectura->avisarEntregado = true;
    return size_t(n);
}

//! The server's replies of refusal (codes 4xx and 5xx), for the error message. Only what the
//! server says is looked at: what we send (the login among it) is never kept.
struct Respuestas
{
    QByteArray rechazo;
    // True while the lines of one multi-line refusal are arriving, so that they are joined instead
    // of replacing each other.
    bool dentroRechazo = false;
    //! The message's data: once it has all been handed over, a positive reply is the acceptance.
    const Lectura *lectura = nullptr;
    // The message counts as sent from here on, whatever libcurl returns later.
    std::atomic<bool> aceptado{false};
    std::atomic<bool> *avisarAceptado = nullptr;
    const std::function<void(int)> *progreso = nullptr;
    //! When bytes last moved either way, and whether the server has said anything yet.
    std::chrono::steady_clock::time_point ultimaActividad = std::chrono::steady_clock::now();
    // Until this is set, avanzar does not apply the inactivity limit; the connection's own wait
    // rules.
    bool saludo = false;
};

// libcurl's debug callback, the source of what is known about the server's replies. Any data
// moving in either direction renews the activity time; libcurl's informational texts do not count
// as activity.
int depurar(CURL *, curl_infotype tipo, char *datos, size_t tamano, void *puntero)
{
    auto *respuestas = static_cast<Respuestas *>(puntero);
    if (tipo != CURLINFO_TEXT)
        respuestas->ultimaActividad = std::chrono::steady_clock::now();
    if (tipo != CURLINFO_HEADER_IN)
        return 0;
    respuestas->saludo = true;
    const QByteArray linea = QByteArray(datos, qsizetype(tamano)).trimmed();
    if (linea.size() < 3)
        return 0;
    const char primero = linea.at(0);
    // In SMTP a hyphen after the code announces another line. With "550-No" and then "550 Full",
    // the first clears any older refusal and sets the mark, and the second is appended and ends
    // it. A later refusal starts afresh, so the last one is kept.
    if (primero == '4' || primero == '5') {
        if (!respuestas->dentroRechazo)
            respuestas->rechazo.clear();
        if (!respuestas->rechazo.isEmpty())
            respuestas->rechazo += '\n';
        respuestas->rechazo += linea;
        respuestas->dentroRechazo = linea.size() > 3 && linea.at(3) == '-';
    } else {
        respuestas->dentroRechazo = false;
        const Lectura *l = respuestas->lectura;
        // Positive replies to the greeting, login and recipients also begin with 2, but they come
        // before the data is used up. Only a 2xx after the last byte was handed over means that
        // the message was accepted. The test of aceptado keeps the goodbye's reply from reporting
        // it twice.
        if (primero == '2' && l && !l->datos.isEmpty() && l->posicion == l->datos.size() && !respuestas->aceptado) {
            respuestas->aceptado = true;
            if (respuestas->avisarAceptado)
                *respuestas->avisarAceptado = true;
            if (respuestas->progreso && *respuestas->progreso)
                (*respuestas->progreso)(100);
        }
    }
    return 0;
}

struct Avance
{
    const std::function<void(int)> *progreso = nullptr;
    const std::atomic<bool> *cancelar = nullptr;
    int ultimo = 0;
    //! Once the server has greeted: the seconds it may go without a byte moving either way.
    const Respuestas *respuestas = nullptr;
    int segundosInactividad = 60;
    // Set when avanzar itself stops for inactivity. libcurl returns the same code for this as for
    // a cancellation, and this mark tells them apart.
    bool agotado = false;
};

// libcurl's progress callback, called repeatedly even while no data moves, which lets it watch
// both the cancel flag and the clock. Returning anything but 0 makes the transfer end with
// CURLE_ABORTED_BY_CALLBACK.
int avanzar(void *puntero, curl_off_t, curl_off_t, curl_off_t total, curl_off_t enviado)
{
    auto *avance = static_cast<Avance *>(puntero);
    if (avance->agotado || (avance->cancelar && avance->cancelar->load()))
        return 1; // stops the transfer, and the goodbye after it is not waited for either
    if (avance->respuestas && avance->respuestas->saludo
        && std::chrono::steady_clock::now() - avance->respuestas->ultimaActividad
               > std::chrono::seconds(avance->segundosInactividad)) {
        avance->agotado = true;
        return 1;
    }
    if (total > 0 && avance->progreso && *avance->progreso) {
        // Stops at 99 because 100 is kept for the server's acceptance: 5000 of 20000 bytes give
        // 24. A value is reported only when it changes, and total is 0 until the upload size is
        // known.
        const int valor = int(std::min<curl_off_t>(99, enviado * 99 / total));
        if (valor != avance->ultimo) {
            avance->ultimo = valor;
            (*avance->progreso)(valor);
        }
    }
    return 0;
}

// The global setup must come before the first handle; call_once makes it run once even if several
// sends start together.
void iniciarCurl()
{
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// Appends to the output list, so several fields can be gathered into one. An empty list succeeds
// and adds nothing, which leaves it to the caller to require an address. On failure the addresses
// before the bad one stay in the list.
bool DireccionesDeLista(const QString &lista, QStringList *direcciones, QString *error)
{
    // Blanks, control characters and angle brackets are refused because each address is later
    // wrapped in "<" and ">" for the SMTP commands, where they would end or split it.
    static const QRegularExpression mala(QStringLiteral("[\\x00-\\x20\\x7f<>]"));
    for (const auto &elemento : elementosLista(lista)) {
        const QString &direccion = elemento.second;
        if (direccion.isEmpty() || direccion.contains(mala)) {
            if (error)
                *error = QStringLiteral("La dirección de correo \"%1\" no es válida.").arg(limpio(direccion));
            return false;
        }
        direcciones->append(direccion);
    }
    return true;
}

// Writes the headers, the text part and one part per attachment. The output is assigned only at
// the end, so a failed attachment leaves it untouched. The BCC field is not written anywhere;
// those recipients are known only to the delivery commands.
bool ComponerMensaje(const TMensajeCorreo &m, QByteArray *texto, QString *error)
{
    // The "=_" cannot occur in the encoded parts: in quoted-printable an "=" is followed by hex
    // digits or a line end, and base64 has no "_". So the separator cannot be mistaken for
    // content.
    const QByteArray frontera = "=_" + aleatorioHex(12);
    QByteArray t;
    t += "From: " + buzon(m.NombreRemitente, m.Remitente) + Crlf;
    t += "Sender: " + buzon(m.NombreRemitente, m.Remitente) + Crlf;
    if (!limpio(m.ResponderA).isEmpty())
        t += "Reply-To: " + cabeceraLista(m.ResponderA) + Crlf;
    if (!elementosLista(m.Para).isEmpty())
        t += "To: " + cabeceraLista(m.Para) + Crlf;
    if (!elementosLista(m.CC).isEmpty())
        t += "Cc: " + cabeceraLista(m.CC) + Crlf;
    t += "Subject: " + textoCabecera(m.Asunto) + Crlf;
    t += "Date: " + fecha() + Crlf;
    t += "Message-ID: <" + aleatorioHex(16) + "@" + dominio(m.Remitente) + ">" + Crlf;
    if (m.AcuseRecibo)
        t += "Disposition-Notification-To: " + buzon(m.NombreRemitente, m.Remitente) + Crlf;
    t += "X-Mailer: TessaraSQL" + Crlf;
    static const QRegularExpression cabecera(QStringLiteral("^[!-9;-~]+:"));
    // An extra header never stands for one written here, for the body's structure, nor for the
    // hidden copies (a "Bcc" line would show them to every recipient).
    static const QRegularExpression propia(
        QStringLiteral("^(from|sender|reply-to|to|cc|bcc|subject|date|message-id|disposition-notification-to|"
                       "x-mailer|mime-version|content-[!-9;-~]*)$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &linea : m.CabecerasAdicionales) {
        if (linea.contains(cabecera) && !linea.left(linea.indexOf(QLatin1Char(':'))).contains(propia)) {
            const qsizetype dosPuntos = linea.indexOf(QLatin1Char(':'));
            t += linea.left(dosPuntos).toLatin1() + ": " + textoCabecera(linea.mid(dosPuntos + 1)) + Crlf;
        }
    }
    t += "MIME-Version: 1.0" + Crlf;
    t += "Content-Type: multipart/mixed; boundary=\"" + frontera + "\"" + Crlf;
    // The empty line ends the headers; the sentence after it lies before the first separator,
    // where MIME readers ignore it.
    t += Crlf;
    t += "This is a multi-part message in MIME format." + Crlf;

    t += Crlf + "--" + frontera + Crlf;
    t += "Content-Type: text/plain; charset=UTF-8" + Crlf;
    t += "Content-Transfer-Encoding: quoted-printable" + Crlf + Crlf;
    t += quotedPrintable(m.Cuerpo);

    QMimeDatabase tipos;
    for (const QString &fichero : m.Adjuntos) {
        QByteArray datos;
        QString motivo;
        // Any attachment that cannot be read fails the whole message, so it is not sent
        // incomplete. The fixed text serves when the read gives no reason.
        if (files::readFile(fichero, &datos, &motivo) != files::ReadResult::Read) {
            if (error)
                *error = motivo.isEmpty() ? QStringLiteral("No se encuentra el fichero adjunto %1.").arg(fichero)
                                          : motivo;
            return false;
        }
        const QString nombre = QFileInfo(fichero).fileName();
        t += Crlf + "--" + frontera + Crlf;
        t += "Content-Type: " + tipos.mimeTypeForFile(fichero).name().toLatin1() + Crlf;
        t += "Content-Transfer-Encoding: base64" + Crlf;
        t += "Content-Disposition: attachment; " + parametroNombre(nombre) + Crlf + Crlf;
        t += base64EnLineas(datos);
    }
    // The extra "--" after the separator marks the end of the last part.
    t += Crlf + "--" + frontera + "--" + Crlf;
    *texto = t;
    return true;
}

// Short form with default options; a cancelled send and a failed one both give false.
bool EnviarMensaje(const TServidorCorreo &servidor, const TMensajeCorreo &mensaje,
                   const std::function<void(int)> &progreso, QString *error)
{
    return EnviarMensaje(servidor, mensaje, progreso, error, OpcionesEnvio()) == ResultadoEnvio::Enviado;
}

namespace {

//! What went wrong, in the user's words; the transfer library's own texts are English.
QString motivoCurl(CURLcode codigo, const QString &host, int puerto, int segundosInactividad)
{
    // The caller also passes the timeout code when avanzar stopped for inactivity, so both kinds
    // of silence read alike. Codes not listed fall to the general text with their number.
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("No se encuentra el servidor de correo %1.").arg(host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("No se puede conectar con el servidor de correo %1 en el puerto %2.").arg(host).arg(puerto);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("El servidor de correo %1 dejó de responder (más de %2 segundos sin respuesta).")
            .arg(host)
            .arg(segundosInactividad);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("El servidor de correo %1 no aceptó el usuario y la clave.").arg(host);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("El certificado del servidor de correo %1 no es válido para ese nombre o no es de una "
                              "autoridad reconocida.")
            .arg(host);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("No se pudo establecer la conexión cifrada con el servidor de correo %1.").arg(host);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("Se cortó la conexión con el servidor de correo %1.").arg(host);
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("El servidor de correo %1 dio una respuesta que no se entiende.").arg(host);
    default:
        break;
    }
    return QStringLiteral("error %1 de la comunicación con el servidor %2, puerto %3.").arg(int(codigo)).arg(host).arg(puerto);
}

} // namespace

// Works synchronously and returns when the transfer is over; the callbacks run inside it. The
// state structs, the message and the recipient list are handed to libcurl as pointers, so they
// must outlive curl_easy_perform.
ResultadoEnvio EnviarMensaje(const TServidorCorreo &servidor, const TMensajeCorreo &mensaje,
                             const std::function<void(int)> &progreso, QString *error, const OpcionesEnvio &opciones)
{
    auto fallo = [error](const QString &texto) {
        if (error)
            *error = texto;
        return ResultadoEnvio::Fallo;
    };
    if (progreso)
        progreso(0);

    // The host goes into a URL, so characters such as "/" or "@", which would change its meaning,
    // are refused. The colon is allowed for IPv6 addresses.
    static const QRegularExpression nombreServidor(QStringLiteral("^[A-Za-z0-9._:-]+$"));
    const QString host = servidor.Servidor.trimmed();
    if (!host.contains(nombreServidor))
        return fallo(QStringLiteral("El servidor de correo \"%1\" no es válido.").arg(limpio(host)));

    QStringList destinatarios;
    QString motivo;
    // All three fields go into one delivery list; the evaluation stops at the first bad address,
    // whose reason is reported.
    if (!DireccionesDeLista(mensaje.Para, &destinatarios, &motivo)
        || !DireccionesDeLista(mensaje.CC, &destinatarios, &motivo)
        || !DireccionesDeLista(mensaje.BCC, &destinatarios, &motivo))
        return fallo(motivo);
    if (destinatarios.isEmpty())
        return fallo(QStringLiteral("El mensaje no tiene destinatarios."));
    QStringList remitente;
    // Exactly one sender is needed. With none or several valid ones motivo is still empty, and the
    // general text is used.
    if (!DireccionesDeLista(mensaje.Remitente, &remitente, &motivo) || remitente.size() != 1)
        return fallo(motivo.isEmpty() ? QStringLiteral("La dirección del remitente no es válida.") : motivo);

    Lectura lectura;
    if (!ComponerMensaje(mensaje, &lectura.datos, &motivo))
        return fallo(motivo);
    lectura.avisarEntregado = opciones.entregado;

    iniciarCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return fallo(QStringLiteral("No se pudo preparar el envío del correo."));
    CURL *c = curl.get();

    // Port 25: a plain connection; any other port: TLS from the first byte.
    const bool tlsImplicito = servidor.Puerto != 25;
    // Only the connection uses the replaced port; the choice of TLS and the messages to the user
    // follow the configured one.
    const int puerto = puertosPruebas().value(servidor.Puerto, servidor.Puerto);
    // An IPv6 address needs brackets so that its colons are not read as the port: "::1" becomes
    // "[::1]".
    const QString nombreHost = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(tlsImplicito ? QStringLiteral("smtps") : QStringLiteral("smtp"), nombreHost)
                               .arg(puerto)
                               .toUtf8();
    const QByteArray desde = "<" + remitente.constFirst().toUtf8() + ">";
    curl_slist *lista = nullptr;
    for (const QString &d : destinatarios)
        lista = curl_slist_append(lista, ("<" + d.toUtf8() + ">").constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(lista, &curl_slist_free_all);

    // A login on the plain port waits for STARTTLS, unless no TLS was chosen on purpose.
    const bool clearLoginElegido = servidor.UsoTLS == 0;
    // Port 25 with login and UsoTLS 4 requires STARTTLS; with UsoTLS 0 the login goes in clear.
    // Without login, port 25 stays plain whatever was chosen.
    const bool exigirStartTls = !tlsImplicito && servidor.ConLogin && !clearLoginElegido;

    char bufferError[CURL_ERROR_SIZE] = {};
    Respuestas respuestas;
    respuestas.lectura = &lectura;
    respuestas.avisarAceptado = opciones.aceptado;
    respuestas.progreso = &progreso;
    Avance avance;
    avance.progreso = &progreso;
    avance.cancelar = opciones.cancelar;
    avance.respuestas = &respuestas;
    const QByteArray usuario = servidor.Usuario.toUtf8();
    const QByteArray clave = servidor.Clave.toUtf8();
    const QByteArray certificado = QFile::encodeName(certificadoPruebas());

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process when
    // sending from a thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, bufferError);
    // The connection, its TLS handshake and the server's greeting have their own wait; after the
    // greeting, the wait without a byte moving is watched here (the library's own waits add up
    // across the steps of a failed send), with the library's as a backstop.
    const long inactividad = std::max(1, opciones.segundosInactividad);
    const long conexion = std::max(1, opciones.segundosConexion);
    avance.segundosInactividad = int(inactividad);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, conexion);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Five seconds more than the limit watched in avanzar, so that one acts first: 60 here gives
    // 65 for libcurl.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, inactividad + 5);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, inactividad + 5);
    // the connection ends with this message: its goodbye is waited for here, within the limits above
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    // CURLUSESSL_ALL makes the send fail if STARTTLS is not available, instead of going on in
    // clear.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(exigirStartTls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    // The certificate must come from a recognised authority, and the next option requires it to
    // match the host name.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!certificado.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, certificado.constData());
    if (servidor.ConLogin) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, clave.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, desde.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &leer);
    curl_easy_setopt(c, CURLOPT_READDATA, &lectura);
    // The exact size is also the total that avanzar divides by.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(lectura.datos.size()));
    // Without verbose mode libcurl does not call depurar, and neither the acceptance nor the
    // refusal texts would be seen.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &depurar);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &respuestas);
    // Progress is off by default; without this, avanzar would not run and neither cancelling nor
    // the inactivity limit would work.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &avanzar);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &avance);

    const CURLcode resultado = curl_easy_perform(c);
    if (resultado == CURLE_OK || respuestas.aceptado) {
        // accepted is sent: a goodbye that fails afterwards changes nothing for the message
        if (progreso)
            progreso(100);
        return ResultadoEnvio::Enviado;
    }
    (void)bufferError; // the library's own text is English: the reasons below say it in Spanish
    // Decides whether the user is warned that the message may have been sent, as a blind retry
    // could deliver it twice.
    const bool mensajeEntregado = !lectura.datos.isEmpty() && lectura.posicion == lectura.datos.size();
    // The cancel flag alone is not enough: it may be raised after another failure, or the stop may
    // have come from inactivity. Those cases go on as failures.
    if (resultado == CURLE_ABORTED_BY_CALLBACK && !avance.agotado && opciones.cancelar && opciones.cancelar->load()) {
        if (error)
            *error = mensajeEntregado ? CanceladoTrasEntregar() : QStringLiteral("Se canceló el envío del correo.");
        return ResultadoEnvio::Cancelado;
    }

    QString texto;
    if (resultado == CURLE_USE_SSL_FAILED && exigirStartTls) {
        texto = QStringLiteral("El servidor %1 no ofrece una conexión cifrada (STARTTLS) en el puerto 25, y el "
                               "usuario y la clave no se envían sin cifrar. Elija \"Ninguna\" en "
                               "\"Autentificación TSL/SSL\" para enviarlos sin cifrar, o use otro puerto.")
                    .arg(host);
    } else {
        // A timeout before the greeting is explained with the connection's seconds, any other with
        // the inactivity seconds.
        texto = QStringLiteral("No se pudo enviar el correo por %1, puerto %2: %3")
                    .arg(host)
                    .arg(servidor.Puerto)
                    .arg(resultado == CURLE_OPERATION_TIMEDOUT && !respuestas.saludo
                             ? QStringLiteral("El servidor de correo %1 no respondió al conectar (más de %2 segundos "
                                              "sin respuesta).")
                                   .arg(host)
                                   .arg(conexion)
                             : motivoCurl(avance.agotado ? CURLE_OPERATION_TIMEDOUT : resultado, host, servidor.Puerto,
                                          int(inactividad)));
        if ((resultado == CURLE_OPERATION_TIMEDOUT || avance.agotado) && mensajeEntregado) {
            // the whole message went, and no answer came
            texto += QStringLiteral("\r\nEl servidor recibió el mensaje entero pero no confirmó que lo aceptara: puede "
                                    "que se haya enviado. Compruébelo antes de enviarlo de nuevo.");
        }
    }
    // The server's own words are added to whichever text was chosen, since they often hold the
    // real reason.
    if (!respuestas.rechazo.isEmpty())
        texto += QStringLiteral("\r\nEl servidor respondió: ") + QString::fromUtf8(respuestas.rechazo);
    return fallo(texto);
}

QString CanceladoTrasEntregar()
{
    return QStringLiteral("Se canceló la espera, pero el servidor ya había recibido el mensaje entero: puede que se "
                          "haya enviado. Compruébelo antes de enviarlo de nuevo.");
}

// Replaces the whole table; an empty one brings back the configured ports.
void EstablecerPuertosParaPruebas(const QHash<int, int> &puertos)
{
    puertosPruebas() = puertos;
}

// Applies to later sends; an empty path returns to libcurl's default authorities.
void EstablecerCertificadoParaPruebas(const QString &fichero)
{
    certificadoPruebas() = fichero;
}

} // namespace correo
