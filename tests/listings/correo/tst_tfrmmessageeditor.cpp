/*
 * Exercises the mail compose window and the sending code under it, mostly by talking to a local
 * test mail server and then checking what arrived, what the user was told and what the window
 * kept. A typical test writes its settings, and a hand-off file if it needs one, into a temporary
 * folder, maps the configured port to the server's own, opens the window and sends. The mail
 * folder, log folder, certificate and port map are process-wide, so they are set before each test
 * and cleared after it. Settings have to be on disk before a window is built, and the hand-off
 * file before it is shown.
 */
#include "listings/correo/configuracioncorreo.h"
#include "listings/correo/enviocorreo.h"
#include "listings/correo/tfmsetup.h"
#include "listings/correo/tfrmmessageeditor.h"
#include "listings/impresion/ficheroenvio.h"
#include "platform/ini/inifile.h"
#include "platform/log/registro.h"
#include "tests/listings/correo/servidorcorreoprueba.h"
#include "tests/support/presentadorgrabador.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QMimeData>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace correo;

namespace {

// Settings a test starts from; it changes just the fields it is about. Left alone they mean port
// 25, no login, a read receipt and a forwarding copy, which is a combination that sends.
struct Ajustes
{
    // Has to stay the address in the certificate's subjectAltName, or the TLS rows fail on the
    // name check; certificadoQueNoSeVerifica uses "localhost" to get exactly that failure.
    QString servidor = QStringLiteral("127.0.0.1");
    QString puerto = QStringLiteral("25");
    // 0 sends without a login; the tests that expect a login set 1.
    int autenticacion = 0;
    // 4 is the "sin elegir" row of noHayLoginSinCifrar_data. With it a login over an unencrypted
    // link is refused, and only 0 is shown to allow one.
    int tls = 4;
    // The same password the tests hand to the server after "--login";
    // claveErroneaDejaLaVentanaAbierta replaces it to be turned down.
    QString clave = QStringLiteral("buena");
    bool acuse = true;
    // Fills the window's CC field, so it shows up as a recipient, in the Cc header and, with this
    // value, in Reply-To.
    QString reenvio = QStringLiteral("copias@ejemplo.es");
};

// The name and address that escribirAjustes() saves, joined as a header shows them. Change both
// places together, since From, Sender and the read receipt header are compared with it.
const QString Remitente = QStringLiteral("Ana Pérez <ana@ejemplo.es>");

} // namespace

// Qt Test runs the private slots: initTestCase() once, then init() and cleanup() around each test
// function and each row of its data. A slot ending in _data supplies the rows of the slot with the
// same name and is not a test itself.
class TestTfrmMessageEditor : public QObject
{
    Q_OBJECT

private:
    // Kept apart from m_dir so that the certificate and key made once in initTestCase() outlast
    // the folder change before each test.
    QTemporaryDir m_certificados;
    QString m_certificado;
    QString m_llave;
    // Held by pointer so that init() can replace it: assigning the new folder destroys the old
    // object, which deletes the previous test's files from disk.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_adjunto;
    // What was written to m_adjunto, kept to compare with the attachment the server got.
    QByteArray m_bytesAdjunto;

    // Saves the settings where the window will look for them, so it has to run before the window
    // is built. A failed check returns from this helper only: the test is marked as failed and its
    // caller runs on.
    void escribirAjustes(const Ajustes &a)
    {
        TConfiguracionCorreo c;
        c.ServidorSmtp = a.servidor;
        c.PuertoSmtp = a.puerto;
        c.TipoAutenticacion = a.autenticacion;
        c.UsoTLS = a.tls;
        c.UsuarioSmtp = QStringLiteral("ana");
        c.ClaveSmtp = a.clave;
        c.PersonalEmail = QStringLiteral("ana@ejemplo.es");
        c.NamePersonalEmail = QStringLiteral("Ana Pérez");
        c.DireccionReenvio = a.reenvio;
        c.AcuseRecibo = a.acuse;
        QString error;
        // The two lines in braces are the signature; they come back as "Un saludo" and "Ana" in
        // the text of the message.
        QVERIFY2(GuardarConfiguracionCorreo(c, {QStringLiteral("Un saludo"), QStringLiteral("Ana")}, &error, m_dir->path()),
                 qPrintable(error));
    }

    // Takes bytes, not a QString, and opens the file without text mode, so the Windows-1252
    // characters and the CRLF line ends reach the disk as written. The QFile closes at the end of
    // the scope, so the content is complete before a window reads it.
    void escribirEntrega(const QByteArray &texto)
    {
        QFile f(QDir(m_dir->path()).filePath(QStringLiteral("ListaDireccionesEMail.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }

    // Two addresses of which only the first has a name, so that the list is also tested with a
    // missing Nombre1. In the subject the escape \xe1 stops before "n", which is no hex digit; a
    // letter from a to f there would be swallowed into it.
    void entregaHabitual()
    {
        // The hand-off file holds Windows-1252 text ("Albarán").
        escribirEntrega("[Direcciones]\r\nDireccionEMail0=cliente@ejemplo.es\r\nDireccionEMail1=otro@ejemplo.es\r\n"
                        "[Nombres]\r\nNombre0=Cliente Uno\r\n[Origenes]\r\nOrigen0=Clientes\r\nOrigen1=Proveedores\r\n"
                        "[Configuracion]\r\nAsuntoEMail=Albar\xe1n 12\r\n");
    }

    //! A compose window shown with the report file attached and a blind copy typed.
    std::unique_ptr<TfrmMessageEditor> abrirVentana()
    {
        auto ventana = std::make_unique<TfrmMessageEditor>();
        // Goes before show(), because showing the window is what moves this path into the
        // attachment list; adjuntosDeLaLista finds the field empty afterwards.
        ventana->FFileAttach = m_adjunto;
        ventana->show();
        ventana->BCC->setText(QStringLiteral("oculto@ejemplo.es"));
        return ventana;
    }

    // Returns an empty object unless exactly one message arrived, so a caller's isEmpty() check
    // fails for a message sent twice as well as for none.
    QJsonObject unicoMensaje(const ServidorCorreoPrueba &servidor)
    {
        const QList<QJsonObject> mensajes = servidor.mensajes();
        if (mensajes.size() != 1)
            return {};
        return mensajes.constFirst();
    }

private slots:
    // Makes the self-signed certificate that the TLS rows use, by running the openssl command,
    // which therefore has to be on the path. If this fails, Qt Test runs none of the tests.
    void initTestCase()
    {
        QVERIFY(m_certificados.isValid());
        m_certificado = QDir(m_certificados.path()).filePath(QStringLiteral("servidor.pem"));
        m_llave = QDir(m_certificados.path()).filePath(QStringLiteral("servidor.key"));
        QProcess openssl;
        // "-nodes" leaves the key without a passphrase, as nobody is there to type one. The
        // subjectAltName is what the host is checked against, and it holds only the IP address;
        // the CN is just a label.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=Servidor de pruebas"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), m_llave,
                       QStringLiteral("-out"), m_certificado});
        // False both when the program could not be started and when it takes over a minute; a run
        // that ended with an error is caught by the exit code.
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);
    }

    // Gives each test row an empty folder, a trusted certificate, no mapped ports and a fresh
    // attachment, so that nothing saved by one test is read by the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        EstablecerCarpetaCorreo(m_dir->path());
        envio::SetCarpeta(m_dir->path());  // the print dialog's hand-off file and attachments
        registro::setCarpeta(m_dir->path());
        // Makes the self-signed certificate acceptable to the sender. Without it every TLS row
        // would fail like "certificado no confiable".
        EstablecerCertificadoParaPruebas(m_certificado);
        EstablecerPuertosParaPruebas({});
        // QFile does not create folders, so this one has to exist before the attachment is written
        // into it.
        QDir(m_dir->path()).mkpath(QStringLiteral("Adjuntos_Email"));
        // The accent and the space are on purpose: the name has to survive being encoded in the
        // message and decoded by the server.
        m_adjunto = QDir(m_dir->path()).filePath(QStringLiteral("Adjuntos_Email/Albarán 12.pdf"));
        m_bytesAdjunto = QByteArrayLiteral("%PDF-1.4\r\n");
        // Adds 600 bytes that run through 0 to 255 twice and then from 0 to 87, 610 in all with
        // the heading. Zero bytes, bare CR and LF and high values are among them, so an attachment
        // treated as text would not compare equal.
        for (int i = 0; i < 600; ++i)
            m_bytesAdjunto += char(i % 256);
        QFile f(m_adjunto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(m_bytesAdjunto);
    }

    // Qt Test calls this after a failed test too, so the process-wide settings do not keep
    // pointing at a folder that is about to be deleted.
    void cleanup()
    {
        EstablecerCarpetaCorreo(QString());
        envio::SetCarpeta(QString());
        registro::setCarpeta(QString());
        EstablecerCertificadoParaPruebas(QString());
        EstablecerPuertosParaPruebas({});
    }

    // The TLS setting stays at its default in these rows, so the port decides how the link is
    // encrypted: 25 starts plain and moves up with STARTTLS if the server offers it, while 587 and
    // 465 speak TLS from the first byte.
    void enviaPorCadaCamino_data()
    {
        QTest::addColumn<QStringList>("opciones"); // of the test server, {cert} {key} stand for the files
        QTest::addColumn<QString>("puerto");       // as configured
        QTest::addColumn<int>("autenticacion");
        QTest::addColumn<bool>("cifrado");
        QTest::addColumn<int>("logins");

        QTest::newRow("puerto 25 sin login") << QStringList() << QStringLiteral("25") << 0 << false << 0;
        // The server offers STARTTLS and a login. The link has to be encrypted first, since with
        // the default TLS setting no login is made on a plain one.
        QTest::newRow("puerto 25, login tras STARTTLS")
            << QStringList{QStringLiteral("--starttls"), QStringLiteral("{cert}"), QStringLiteral("{key}"),
                           QStringLiteral("--login"), QStringLiteral("ana"), QStringLiteral("buena")}
            << QStringLiteral("25") << 1 << true << 1;
        // The server waits for a TLS handshake at once, so a sender that began port 587 in plain
        // text would get nowhere here.
        QTest::newRow("puerto 587, TLS desde el primer byte con login")
            << QStringList{QStringLiteral("--implicit"), QStringLiteral("{cert}"), QStringLiteral("{key}"),
                           QStringLiteral("--login"), QStringLiteral("ana"), QStringLiteral("buena")}
            << QStringLiteral("587") << 1 << true << 1;
        QTest::newRow("puerto 465, TLS desde el primer byte sin login")
            << QStringList{QStringLiteral("--implicit"), QStringLiteral("{cert}"), QStringLiteral("{key}")}
            << QStringLiteral("465") << 0 << true << 0;
        // A port that is no number is not an error: the message goes out as if 25 had been
        // configured.
        QTest::newRow("puerto \"abc\" es el 25") << QStringList() << QStringLiteral("abc") << 0 << false << 0;
    }

    // Sends one message through the window and compares everything the server saw of it: the link,
    // the envelope, the headers, the text, the attachment and the login attempts.
    void enviaPorCadaCamino()
    {
        QFETCH(QStringList, opciones);
        QFETCH(QString, puerto);
        QFETCH(int, autenticacion);
        QFETCH(bool, cifrado);
        QFETCH(int, logins);
        opciones.replaceInStrings(QStringLiteral("{cert}"), m_certificado);
        opciones.replaceInStrings(QStringLiteral("{key}"), m_llave);
        ServidorCorreoPrueba servidor(opciones);
        // A port above 0 is the sign that the server came up; if it did not, its own error output
        // becomes the failure text.
        QVERIFY2(servidor.puerto() > 0, qPrintable(servidor.errores()));
        bool esNumero = false;
        const int configurado = puerto.toInt(&esNumero);
        // The key is the port the sender believes it uses, the value the free port the server
        // really listens on. "587" maps 587, so the choice of TLS by port is still tested; "abc"
        // fails toInt() and maps 25.
        EstablecerPuertosParaPruebas({{esNumero ? configurado : 25, servidor.puerto()}});
        Ajustes ajustes;
        ajustes.puerto = puerto;
        ajustes.autenticacion = autenticacion;
        escribirAjustes(ajustes);
        entregaHabitual();
        // Collects the messages meant for the user. Nothing hands it to the window: it only has to
        // be alive while the window works.
        PresentadorGrabador presentador;

        auto ventana = abrirVentana();
        QCOMPARE(ventana->Para->text(), QStringLiteral("cliente@ejemplo.es"));
        QVERIFY(ventana->Enviar());
        // value(0) gives a default entry when the list is empty, where constFirst() must not be
        // called, so the failure text can be built in either case.
        QVERIFY2(presentador.mensajes.isEmpty(), qPrintable(presentador.mensajes.value(0).texto));
        QVERIFY(ventana->Enviado);
        QCOMPARE(ventana->result(), int(QDialog::Accepted));
        QCOMPARE(ventana->Progreso->value(), 100);

        const QJsonObject m = unicoMensaje(servidor);
        QVERIFY2(!m.isEmpty(), qPrintable(servidor.errores()));
        QCOMPARE(m.value(QStringLiteral("tls")).toBool(), cifrado);
        QCOMPARE(m.value(QStringLiteral("mail_from")).toString(), QStringLiteral("ana@ejemplo.es"));
        // The envelope lists To, then the forwarding copy, then the blind copy. The second
        // hand-off address is missing because only the first one fills the To field. The blind
        // copy may appear here, but in no header.
        QCOMPARE(m.value(QStringLiteral("rcpt_tos")).toVariant().toStringList(),
                 (QStringList{QStringLiteral("cliente@ejemplo.es"), QStringLiteral("copias@ejemplo.es"),
                              QStringLiteral("oculto@ejemplo.es")}));
        QCOMPARE(m.value(QStringLiteral("content_type")).toString(), QStringLiteral("multipart/mixed"));
        const QJsonObject h = m.value(QStringLiteral("headers")).toObject();
        QCOMPARE(h.value(QStringLiteral("from")).toString(), Remitente);
        QCOMPARE(h.value(QStringLiteral("sender")).toString(), Remitente);
        QCOMPARE(h.value(QStringLiteral("to")).toString(), QStringLiteral("cliente@ejemplo.es"));
        QCOMPARE(h.value(QStringLiteral("cc")).toString(), QStringLiteral("copias@ejemplo.es"));
        QVERIFY(!h.contains(QStringLiteral("bcc")));
        QCOMPARE(h.value(QStringLiteral("reply-to")).toString(), QStringLiteral("copias@ejemplo.es"));
        QCOMPARE(h.value(QStringLiteral("subject")).toString(), QStringLiteral("Albarán 12"));
        QCOMPARE(h.value(QStringLiteral("disposition-notification-to")).toString(), Remitente);
        QCOMPARE(h.value(QStringLiteral("x-mailer")).toString(), QStringLiteral("TessaraSQL"));
        const QString id = h.value(QStringLiteral("message-id")).toString();
        // Only the form can be checked: 32 lower-case hex digits, then "@ejemplo.es", all in angle
        // brackets.
        QVERIFY2(QRegularExpression(QStringLiteral("^<[0-9a-f]{32}@ejemplo\\.es>$")).match(id).hasMatch(), qPrintable(id));
        QString cuerpo = m.value(QStringLiteral("body")).toString();
        // Line ends are evened out first, so that the comparison is about the text and not about
        // how it was transferred.
        cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // This is the text the window shows, as checked in entregaRellenaLaVentana, with one more
        // line break at its end.
        QCOMPARE(cuerpo, QStringLiteral("\nUn saludo\nAna\n \n \n"));
        const QJsonArray adjuntos = m.value(QStringLiteral("attachments")).toArray();
        QCOMPARE(adjuntos.size(), 1);
        const QJsonObject adjunto = adjuntos.at(0).toObject();
        QCOMPARE(adjunto.value(QStringLiteral("name")).toString(), QStringLiteral("Albarán 12.pdf"));
        QCOMPARE(adjunto.value(QStringLiteral("type")).toString(), QStringLiteral("application/pdf"));
        // The server reports the attachment in base64 because JSON cannot carry raw bytes;
        // decoded, all 610 have to match.
        QCOMPARE(QByteArray::fromBase64(adjunto.value(QStringLiteral("bytes")).toString().toLatin1()), m_bytesAdjunto);

        const QStringList intentos = servidor.logins();
        // The count is compared before the loop, since with no attempts the loop checks nothing.
        // An attempt reads as mechanism, user and outcome, such as "PLAIN ana ok".
        QCOMPARE(intentos.size(), logins);
        for (const QString &intento : intentos)
            QVERIFY2(intento.endsWith(QStringLiteral(" ana ok")), qPrintable(intento));
    }

    // Extra headers add to the message's own and never repeat one of them: a "Bcc" would show
    // the hidden copies to everybody, a second "Content-Type" leaves the body's structure unsure.
    void cabecerasAdicionalesQueNoSeRepiten()
    {
        correo::TMensajeCorreo m;
        m.Remitente = QStringLiteral("ana@ejemplo.es");
        m.Para = QStringLiteral("cliente@ejemplo.es");
        m.BCC = QStringLiteral("oculto@ejemplo.es");
        m.Asunto = QStringLiteral("Informe");
        // The names are written in mixed case on purpose: "content-type" and "SUBJECT" have to be
        // recognised as the message's own headers whatever their case. Only X-Referencia is to get
        // through.
        m.CabecerasAdicionales = {QStringLiteral("Bcc: oculto@ejemplo.es"), QStringLiteral("content-type: text/html"),
                                  QStringLiteral("Content-Transfer-Encoding: base64"), QStringLiteral("SUBJECT: otro"),
                                  QStringLiteral("To: otro@ejemplo.es"), QStringLiteral("X-Referencia: 12")};
        QByteArray texto;
        QString error;
        QVERIFY2(correo::ComponerMensaje(m, &texto, &error), qPrintable(error));
        // Keeps just the top headers, which end at the first empty line, so headers of inner parts
        // are not counted. Splitting at LF leaves a CR at the end of the lines, which does not
        // matter as only their beginnings are compared.
        const QList<QByteArray> lineas = texto.left(texto.indexOf("\r\n\r\n")).split('\n');
        // Counts the lines that begin with a header name and its colon. The colon keeps "to" from
        // matching a longer name, and the name has to be given in lower case because the lines are
        // lowered. Folded lines begin with a blank and are not counted.
        auto cuantas = [&lineas](const QByteArray &nombre) {
            int n = 0;
            for (const QByteArray &l : lineas)
                n += l.toLower().startsWith(nombre + ':') ? 1 : 0;
            return n;
        };
        QCOMPARE(cuantas("bcc"), 0);
        QCOMPARE(cuantas("content-type"), 1);
        // Refused even though the message has no such header of its own at the top, so the rule
        // goes by name and not only by repetition.
        QCOMPARE(cuantas("content-transfer-encoding"), 0);
        QCOMPARE(cuantas("subject"), 1);
        QCOMPARE(cuantas("to"), 1);
        QCOMPARE(cuantas("x-referencia"), 1);
        // Looks through the whole text, so the refused address may not turn up in any other place
        // either.
        QVERIFY(!texto.contains("otro@ejemplo.es"));
    }

    // Without the read receipt its header is absent. This forwarding address gives no Reply-To,
    // yet it stays among the recipients. No hand-off file is written, so the subject is the
    // window's default.
    void sinAcuseNiReenvio()
    {
        ServidorCorreoPrueba servidor({});
        QVERIFY2(servidor.puerto() > 0, qPrintable(servidor.errores()));
        EstablecerPuertosParaPruebas({{25, servidor.puerto()}});
        Ajustes ajustes;
        ajustes.acuse = false;
        ajustes.reenvio = QStringLiteral("su_email@su-servidor.invalid"); // the placeholder
        escribirAjustes(ajustes);
        PresentadorGrabador presentador;
        auto ventana = abrirVentana();
        // Typed without a blank after the comma: the To header comes out with ", " between the
        // entries, while the envelope holds the bare addresses without the name.
        ventana->Para->setText(QStringLiteral("Cliente Uno <cliente@ejemplo.es>,otro@ejemplo.es"));
        // "Opciones avanzadas": lines that are no header are left out.
        ventana->CabecerasAdicionales = {QStringLiteral("X-Referencia: Albarán 12"), QStringLiteral("sin dos puntos"),
                                         QStringLiteral(": sin nombre")};
        QVERIFY(ventana->Enviar());
        const QJsonObject m = unicoMensaje(servidor);
        QVERIFY(!m.isEmpty());
        const QJsonObject h = m.value(QStringLiteral("headers")).toObject();
        QVERIFY(!h.contains(QStringLiteral("disposition-notification-to")));
        QVERIFY(!h.contains(QStringLiteral("reply-to")));
        QCOMPARE(h.value(QStringLiteral("to")).toString(), QStringLiteral("Cliente Uno <cliente@ejemplo.es>, otro@ejemplo.es"));
        QCOMPARE(h.value(QStringLiteral("subject")).toString(), QStringLiteral("Envío informe"));
        QCOMPARE(h.value(QStringLiteral("x-referencia")).toString(), QStringLiteral("Albarán 12"));
        QVERIFY(!h.contains(QStringLiteral("sin dos puntos")));
        QCOMPARE(m.value(QStringLiteral("rcpt_tos")).toVariant().toStringList(),
                 (QStringList{QStringLiteral("cliente@ejemplo.es"), QStringLiteral("otro@ejemplo.es"),
                              QStringLiteral("su_email@su-servidor.invalid"), QStringLiteral("oculto@ejemplo.es")}));
    }

    // Calls EnviarMensaje() without a window, to see every progress value. The port is not set in
    // the server data; the sender then asks the map for 25.
    void progresoDeCeroACien()
    {
        ServidorCorreoPrueba servidor({});
        QVERIFY2(servidor.puerto() > 0, qPrintable(servidor.errores()));
        EstablecerPuertosParaPruebas({{25, servidor.puerto()}});
        TServidorCorreo s;
        s.Servidor = QStringLiteral("127.0.0.1");
        TMensajeCorreo m;
        m.Remitente = QStringLiteral("ana@ejemplo.es");
        m.Para = QStringLiteral("cliente@ejemplo.es");
        m.Adjuntos = {m_adjunto};
        QList<int> valores;
        QString error;
        QVERIFY2(EnviarMensaje(s, m, [&valores](int v) { valores << v; }, &error), qPrintable(error));
        // At least two values, so that the first and the last are different reports. In between a
        // value may repeat but not go down.
        QVERIFY(valores.size() >= 2);
        QCOMPARE(valores.first(), 0);
        QCOMPARE(valores.last(), 100);
        for (qsizetype i = 1; i < valores.size(); ++i)
            QVERIFY(valores.at(i) >= valores.at(i - 1));
    }

    // A refused login has to leave the window as the user had it, with one message shown, one line
    // of cause in the log and the password in neither.
    void claveErroneaDejaLaVentanaAbierta()
    {
        // STARTTLS is offered because otherwise the default TLS setting would stop the send before
        // any login, and the wrong password would never be tried.
        ServidorCorreoPrueba servidor({QStringLiteral("--starttls"), m_certificado, m_llave, QStringLiteral("--login"),
                                       QStringLiteral("ana"), QStringLiteral("buena")});
        QVERIFY2(servidor.puerto() > 0, qPrintable(servidor.errores()));
        EstablecerPuertosParaPruebas({{25, servidor.puerto()}});
        Ajustes ajustes;
        ajustes.autenticacion = 1;
        ajustes.clave = QStringLiteral("mala");
        escribirAjustes(ajustes);
        PresentadorGrabador presentador;
        auto ventana = abrirVentana();
        ventana->Para->setText(QStringLiteral("cliente@ejemplo.es"));
        ventana->Asunto->setText(QStringLiteral("Pedido de marzo"));
        // The texts typed here must not contain "mala": the checks below search the message and
        // the log for those bare letters.
        ventana->Mensaje->setPlainText(QStringLiteral("Texto escrito por el usuario"));

        QVERIFY(!ventana->Enviar());
        QVERIFY(!ventana->Enviado);
        QVERIFY(ventana->isVisible());
        QCOMPARE(ventana->Para->text(), QStringLiteral("cliente@ejemplo.es"));
        QCOMPARE(ventana->Asunto->text(), QStringLiteral("Pedido de marzo"));
        QCOMPARE(ventana->Mensaje->toPlainText(), QStringLiteral("Texto escrito por el usuario"));
        QCOMPARE(ventana->adjuntos(), QStringList{m_adjunto});
        QCOMPARE(presentador.mensajes.size(), 1);
        const QString aviso = presentador.mensajes.constFirst().texto;
        QVERIFY2(aviso.startsWith(QStringLiteral("ATENCION:\r\n")), qPrintable(aviso));
        // 535 is the SMTP reply code for credentials that were not accepted; it has to reach both
        // the user and the log.
        QVERIFY2(aviso.contains(QStringLiteral("535")), qPrintable(aviso));
        QVERIFY(!aviso.contains(QStringLiteral("mala")));
        // Exactly one attempt: a refused password is not tried again, nor with another mechanism.
        QCOMPARE(servidor.logins(), QStringList{QStringLiteral("PLAIN ana refused")});
        QFile log(registro::fichero());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray registrado = log.readAll();
        QVERIFY(registrado.contains("Correo no enviado: "));
        QVERIFY(registrado.contains("535"));
        QVERIFY(!registrado.contains("mala"));
        QVERIFY(servidor.mensajes().isEmpty());
    }

    // The values of the TLS setting other than 0, the unset -1 among them. The outcome has to be
    // the same for them all; 0 has its own test, ningunaElegidaPermiteLoginSinCifrar.
    void noHayLoginSinCifrar_data()
    {
        QTest::addColumn<int>("tls");
        QTest::newRow("sin elegir") << 4;
        QTest::newRow("TSL Implícita") << 1;
        QTest::newRow("TSL Explícita") << 2;
        QTest::newRow("Requiere TSL") << 3;
        QTest::newRow("sin entrada (-1)") << -1;
    }

    void noHayLoginSinCifrar()
    {
        QFETCH(int, tls);
        // The server offers a login on the plain link and no STARTTLS.
        ServidorCorreoPrueba servidor({QStringLiteral("--login"), QStringLiteral("ana"), QStringLiteral("buena")});
        QVERIFY2(servidor.puerto() > 0, qPrintable(servidor.errores()));
        EstablecerPuertosParaPruebas({{25, servidor.puerto()}});
        Ajustes ajustes;
        ajustes.autenticacion = 1;
        ajustes.tls = tls;
        escribirAjustes(ajustes);
        PresentadorGrabador presentador;
        auto ventana = abrirVentana();
        ventana->Para->setText(QStringLiteral("cliente@ejemplo.es"));
        QVERIFY(!ventana->Enviar());
        QVERIFY(ventana->isVisible());
        QCOMPARE(presentador.mensajes.size(), 1);
        const QString aviso = presentador.mensajes.constFirst().texto;
        QVERIFY2(aviso.startsWith(QStringLiteral("ATENCION:\r\n")), qPrintable(aviso));
        // The user has to be told what is missing, so the message must name STARTTLS.
        QVERIFY2(aviso.contains(QStringLiteral("STARTTLS")), qPrintable(aviso));
        // The server records refused attempts too, so an empty list shows that no login was tried
        // on the plain link.
        QVERIFY(servidor.logins().isEmpty());
        QVERIFY(servidor.mensajes().isEmpty());
    }

    // The counterpart of noHayLoginSinCifrar: same server, but with the setting at 0 the login
    // goes through unencrypted. The To field stays empty here; the forwarding and blind copies are
    // recipients enough for a send.
    void ningunaElegidaPermiteLoginSinCifrar()
    {
        ServidorCorreoPrueba servidor({QStringLiteral("--login"), QStringLiteral("ana"), QStringLiteral("buena")});
        QVERIFY2(servidor.puerto() > 0, qPrintable(servidor.errores()));
        EstablecerPuertosParaPruebas({{25, servidor.puerto()}});
        Ajustes ajustes;
        ajustes.autenticacion = 1;
        ajustes.tls = 0;
        escribirAjustes(ajustes);
        PresentadorGrabador presentador;
        auto ventana = abrirVentana();
        QVERIFY(ventana->Enviar());
        QCOMPARE(servidor.logins(), QStringList{QStringLiteral("PLAIN ana ok")});
        const QJsonObject m = unicoMensaje(servidor);
        QVERIFY(!m.isEmpty());
        QCOMPARE(m.value(QStringLiteral("tls")).toBool(), false);
    }

    // Each row breaks one condition and keeps the other. The first has the right address but a
    // certificate nobody vouches for; the second trusts the certificate but calls the server
    // "localhost", which the certificate does not name.
    void certificadoQueNoSeVerifica_data()
    {
        QTest::addColumn<bool>("confiar");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("certificado no confiable") << false << QStringLiteral("127.0.0.1");
        QTest::newRow("nombre distinto del certificado") << true << QStringLiteral("localhost");
    }

    void certificadoQueNoSeVerifica()
    {
        QFETCH(bool, confiar);
        QFETCH(QString, nombre);
        ServidorCorreoPrueba servidor({QStringLiteral("--implicit"), m_certificado, m_llave, QStringLiteral("--login"),
                                       QStringLiteral("ana"), QStringLiteral("buena")});
        QVERIFY2(servidor.puerto() > 0, qPrintable(servidor.errores()));
        EstablecerPuertosParaPruebas({{465, servidor.puerto()}});
        // Undoes what init() did, for this row only, as init() sets the certificate again before
        // the next.
        if (!confiar)
            EstablecerCertificadoParaPruebas(QString());
        Ajustes ajustes;
        ajustes.servidor = nombre;
        ajustes.puerto = QStringLiteral("465");
        ajustes.autenticacion = 1;
        escribirAjustes(ajustes);
        PresentadorGrabador presentador;
        auto ventana = abrirVentana();
        QVERIFY(!ventana->Enviar());
        QVERIFY(ventana->isVisible());
        QCOMPARE(presentador.mensajes.size(), 1);
        QVERIFY(presentador.mensajes.constFirst().texto.startsWith(QStringLiteral("ATENCION:\r\n")));
        // The check has to fail before the login, so that a server which cannot prove its name
        // never gets the password.
        QVERIFY(servidor.logins().isEmpty());
        QVERIFY(servidor.mensajes().isEmpty());
    }

    void servidorQueCortaOQueNoEsta_data()
    {
        QTest::addColumn<bool>("corta"); // false: nobody listens on the port
        QTest::newRow("corta a mitad del mensaje") << true;
        QTest::newRow("no hay servidor") << false;
    }

    void servidorQueCortaOQueNoEsta()
    {
        QFETCH(bool, corta);
        int puerto = 0;
        // A pointer, so that the server can be stopped in the middle of the test while its port
        // number is kept.
        std::unique_ptr<ServidorCorreoPrueba> servidor;
        {
            // Started in both rows, as a running server is the way to learn a free port. In the
            // second row it is stopped again and the connection is refused.
            servidor = std::make_unique<ServidorCorreoPrueba>(QStringList{QStringLiteral("--drop")});
            QVERIFY2(servidor->puerto() > 0, qPrintable(servidor->errores()));
            puerto = servidor->puerto();
            if (!corta)
                servidor.reset(); // the port is free again and nobody answers there
        }
        EstablecerPuertosParaPruebas({{25, puerto}});
        escribirAjustes(Ajustes());
        PresentadorGrabador presentador;
        auto ventana = abrirVentana();
        ventana->Asunto->setText(QStringLiteral("Escrito"));
        QVERIFY(!ventana->Enviar());
        QVERIFY(!ventana->Enviado);
        QVERIFY(ventana->isVisible());
        // Rejected is also the value a QDialog starts with: the failed send must not have accepted
        // the dialog.
        QCOMPARE(ventana->result(), int(QDialog::Rejected));
        QCOMPARE(ventana->Asunto->text(), QStringLiteral("Escrito"));
        // The bar goes back to 0 after a failure instead of staying where the send broke off.
        QCOMPARE(ventana->Progreso->value(), 0);
        QCOMPARE(presentador.mensajes.size(), 1);
        const QString aviso = presentador.mensajes.constFirst().texto;
        // The message names the configured port 25, not the mapped one, since that is the number
        // the user knows from the settings.
        QVERIFY2(aviso.startsWith(QStringLiteral("ATENCION:\r\nNo se pudo enviar el correo por 127.0.0.1, puerto 25: ")),
                 qPrintable(aviso));
        // the reason in Spanish, not the transfer library's English text
        const QString motivo = corta ? QStringLiteral("Se cortó la conexión") : QStringLiteral("No se puede conectar");
        QVERIFY2(aviso.contains(motivo), qPrintable(aviso));
        for (const char *ingles : {"Failed", "Couldn't", "Connection", "error:", "Send failure", "Recv failure"})
            QVERIFY2(!aviso.contains(QLatin1String(ingles)), qPrintable(aviso));
    }

    // Checks how a typed list becomes the bare addresses given to the server, and which lists are
    // turned down.
    void direccionNoValidaNoSeEnvia()
    {
        QStringList direcciones;
        QString error;
        // Blanks around an entry are dropped, the address is taken out of the angle brackets and
        // the empty entries after the last commas are skipped, so two addresses come out.
        QVERIFY(DireccionesDeLista(QStringLiteral(" a@b.es, Nombre <c@d.es>,,"), &direcciones, &error));
        QCOMPARE(direcciones, (QStringList{QStringLiteral("a@b.es"), QStringLiteral("c@d.es")}));
        direcciones.clear();
        // A line break can never reach the server's commands: it is refused in an address and
        // only the part in angle brackets is ever sent.
        QVERIFY(!DireccionesDeLista(QStringLiteral("a@b.es\r\nRCPT TO:x@y.es"), &direcciones, &error));
        QVERIFY(error.contains(QStringLiteral("no es válida")));
        QVERIFY(DireccionesDeLista(QStringLiteral("a@b.es\r\nRCPT TO:<x@y.es>"), &direcciones, &error));
        QCOMPARE(direcciones, QStringList{QStringLiteral("x@y.es")});
        direcciones.clear();
        // A blank inside an address is refused as well.
        QVERIFY(!DireccionesDeLista(QStringLiteral("a b@c.es"), &direcciones, &error));
    }

    // Follows the hand-off file into the window: before show() the subject is still the default,
    // afterwards the fields and the address list hold what the file says.
    void entregaRellenaLaVentana()
    {
        escribirAjustes(Ajustes());
        entregaHabitual();
        TfrmMessageEditor ventana;
        QCOMPARE(ventana.Asunto->text(), QStringLiteral("Envío informe"));
        ventana.show();
        QCOMPARE(ventana.Para->text(), QStringLiteral("cliente@ejemplo.es"));
        QCOMPARE(ventana.Asunto->text(), QStringLiteral("Albarán 12"));
        QCOMPARE(ventana.CC->text(), QStringLiteral("copias@ejemplo.es"));
        // The text begins with an empty line above the signature, which leaves the user room to
        // write.
        QCOMPARE(ventana.Mensaje->toPlainText(), QStringLiteral("\nUn saludo\nAna\n \n "));
        QCOMPARE(ventana.ListaDirecciones->topLevelItemCount(), 2);
        const QTreeWidgetItem *primera = ventana.ListaDirecciones->topLevelItem(0);
        // Column 1 holds the address, 2 the name and 3 the origin.
        QCOMPARE(primera->text(1), QStringLiteral("cliente@ejemplo.es"));
        QCOMPARE(primera->text(2), QStringLiteral("Cliente Uno"));
        QCOMPARE(primera->text(3), QStringLiteral("Clientes"));
        const QTreeWidgetItem *segunda = ventana.ListaDirecciones->topLevelItem(1);
        QCOMPARE(segunda->text(1), QStringLiteral("otro@ejemplo.es"));
        // The hand-off file has no Nombre1, which gives an empty cell and does not shift the
        // origin into it.
        QCOMPARE(segunda->text(2), QString());
        QCOMPARE(segunda->text(3), QStringLiteral("Proveedores"));
        QCOMPARE(ventana.ListaAdjuntos->topLevelItemCount(), 0);
    }

    // Keys with an empty value still make rows, DireccionEMail0 to DireccionEMail20 here. As the
    // file exists but brings no subject, the subject becomes empty, unlike in
    // sinEntregaQuedaComoEsta, where no file exists and the default stays.
    void entregaDeVeintiunaDireccionesVacias()
    {
        escribirAjustes(Ajustes());
        QByteArray texto = "[Direcciones]\r\n";
        for (int i = 0; i < 21; ++i)
            texto += "DireccionEMail" + QByteArray::number(i) + "=\r\n";
        escribirEntrega(texto);
        TfrmMessageEditor ventana;
        ventana.show();
        QCOMPARE(ventana.ListaDirecciones->topLevelItemCount(), 21);
        for (int i = 0; i < 21; ++i)
            QCOMPARE(ventana.ListaDirecciones->topLevelItem(i)->text(1), QString());
        QCOMPARE(ventana.Para->text(), QString());
        QCOMPARE(ventana.Asunto->text(), QString());
    }

    void sinEntregaQuedaComoEsta()
    {
        escribirAjustes(Ajustes());
        TfrmMessageEditor ventana;
        ventana.show();
        QCOMPARE(ventana.Para->text(), QString());
        QCOMPARE(ventana.Asunto->text(), QStringLiteral("Envío informe"));
        QCOMPARE(ventana.ListaDirecciones->topLevelItemCount(), 0);
        QCOMPARE(ventana.CC->text(), QStringLiteral("copias@ejemplo.es"));
    }

    // Covers the ways an address gets from the list into a field. Dropping on CC or BCC adds to
    // what is there, with a comma only if the field is not empty; dropping on Para, or a double
    // click, replaces its content.
    void direccionesArrastradas()
    {
        escribirAjustes(Ajustes());
        entregaHabitual();
        TfrmMessageEditor ventana;
        ventana.show();
        // What a row dragged out carries.
        const QModelIndex fila = ventana.ListaDirecciones->model()->index(1, 1);
        // mimeData() returns a new object that belongs to the caller, hence the unique_ptr.
        std::unique_ptr<QMimeData> datos(ventana.ListaDirecciones->model()->mimeData({fila}));
        QVERIFY(datos);
        QCOMPARE(datos->data(QString::fromLatin1(FormatoDireccionArrastrada)), QByteArray("otro@ejemplo.es"));

        ventana.SoltarDireccion(ventana.CC, QStringLiteral("otro@ejemplo.es"));
        QCOMPARE(ventana.CC->text(), QStringLiteral("copias@ejemplo.es,otro@ejemplo.es"));
        ventana.SoltarDireccion(ventana.BCC, QStringLiteral("x@ejemplo.es"));
        QCOMPARE(ventana.BCC->text(), QStringLiteral("x@ejemplo.es"));
        ventana.SoltarDireccion(ventana.Para, QStringLiteral("otro@ejemplo.es"));
        QCOMPARE(ventana.Para->text(), QStringLiteral("otro@ejemplo.es"));

        // Text dragged from anywhere else is refused.
        QMimeData texto;
        texto.setText(QStringLiteral("ajeno@ejemplo.es"));
        // The event holds plain text but not the list's own format. A QLineEdit would take such a
        // drop by itself, so an unchanged CC shows that the window steps in.
        QDropEvent suelta(QPointF(5, 5), Qt::CopyAction, &texto, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ventana.CC, &suelta);
        QCOMPARE(ventana.CC->text(), QStringLiteral("copias@ejemplo.es,otro@ejemplo.es"));

        // Emitting the signal stands for the user's double click on the first row, which puts that
        // address in place of the one dropped before.
        emit ventana.ListaDirecciones->itemDoubleClicked(ventana.ListaDirecciones->topLevelItem(0), 1);
        QCOMPARE(ventana.Para->text(), QStringLiteral("cliente@ejemplo.es"));
    }

    // Goes through the attachment list: the file handed over at opening, a cancelled file dialog,
    // a chosen file, and removal without and with a selected row.
    void adjuntosDeLaLista()
    {
        escribirAjustes(Ajustes());
        PresentadorGrabador presentador;
        TfrmMessageEditor ventana;
        ventana.FFileAttach = m_adjunto;
        ventana.show();
        QCOMPARE(ventana.adjuntos(), QStringList{m_adjunto});
        QCOMPARE(ventana.FFileAttach, QString());
        QCOMPARE(ventana.ListaAdjuntos->topLevelItem(0)->text(0), QStringLiteral("Albarán 12.pdf"));
        QCOMPARE(ventana.ListaAdjuntos->topLevelItem(0)->text(1), QStringLiteral("application/pdf"));

        // An empty answer makes the file dialog return as cancelled: the dialog is still recorded,
        // but the list has to stay at one entry.
        presentador.respuestaFichero.reset(); // cancelled
        ventana.AdjuntarArchivos();
        QCOMPARE(presentador.dialogosFichero.size(), 1);
        QCOMPARE(presentador.dialogosFichero.constFirst().carpeta, QDir(m_dir->path()).filePath(QStringLiteral("Adjuntos_Email")));
        QCOMPARE(ventana.ListaAdjuntos->topLevelItemCount(), 1);

        const QString otro = QDir(m_dir->path()).filePath(QStringLiteral("notas.txt"));
        QFile f(otro);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hola\n");
        // Closed here because f lives until the end of the test, and the content should be on disk
        // before the file is attached.
        f.close();
        presentador.respuestaFichero = otro;
        ventana.AdjuntarArchivos();
        QCOMPARE(ventana.adjuntos(), (QStringList{m_adjunto, otro}));
        QCOMPARE(ventana.ListaAdjuntos->topLevelItem(1)->text(1), QStringLiteral("text/plain"));

        // With no current row there is nothing to remove, and both attachments have to stay.
        ventana.ListaAdjuntos->setCurrentItem(nullptr);
        ventana.EliminarDeAdjuntos();
        QCOMPARE(ventana.adjuntos().size(), 2);
        ventana.ListaAdjuntos->setCurrentItem(ventana.ListaAdjuntos->topLevelItem(0));
        ventana.EliminarDeAdjuntos();
        QCOMPARE(ventana.adjuntos(), QStringList{otro});
        QCOMPARE(ventana.ListaAdjuntos->topLevelItemCount(), 1);
    }

    void configuracionDesdeLaVentana()
    {
        // The settings window shows the read receipt the compose window loaded, and what it saves
        // is what the open window sends with: the first "Enviar" goes to the server just typed.
        ServidorCorreoPrueba servidor({});
        QVERIFY2(servidor.puerto() > 0, qPrintable(servidor.errores()));
        EstablecerPuertosParaPruebas({{25, servidor.puerto()}});
        Ajustes ajustes;
        ajustes.acuse = false;
        // A name that cannot be resolved, as .invalid is reserved for that. The send below can
        // therefore only succeed with the server typed in the settings window.
        ajustes.servidor = QStringLiteral("smtp.su-servidor.invalid");
        escribirAjustes(ajustes);
        PresentadorGrabador presentador;
        auto ventana = abrirVentana();
        ventana->Para->setText(QStringLiteral("cliente@ejemplo.es"));
        bool vista = false;
        // Has to be set up before trigger(), which does not return while the settings window is
        // open. The timer fires in that window's event loop, finds it among the top-level windows,
        // changes the server and accepts.
        QTimer::singleShot(0, [&vista] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *ajustesVentana = qobject_cast<TfmSetup *>(w); ajustesVentana && ajustesVentana->isVisible()) {
                    vista = true;
                    QCOMPARE(ajustesVentana->AcuseRecibo->isChecked(), false);
                    ajustesVentana->ServidorSmtp->setText(QStringLiteral("127.0.0.1"));
                    QTest::mouseClick(ajustesVentana->BotonAceptar, Qt::LeftButton);
                }
            }
        });
        ventana->AccionConfiguracion->trigger();
        // Without this the test could pass over a settings window that never appeared, as the
        // checks inside the timer would simply not have run.
        QVERIFY(vista);
        QCOMPARE(ventana->configuracion().ServidorSmtp, QStringLiteral("127.0.0.1"));
        QVERIFY2(ventana->Enviar(), qPrintable(presentador.mensajes.value(0).texto));
        QCOMPARE(servidor.mensajes().size(), 1);
        // Built but not shown: the constructor alone reads the settings, so this proves that they
        // were saved and not just passed to the open window.
        TfrmMessageEditor siguiente;
        QCOMPARE(siguiente.configuracion().ServidorSmtp, QStringLiteral("127.0.0.1"));
    }

    void servidorQueCallaNoBloqueaLaVentana_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("enviado");
        QTest::addColumn<QString>("aviso");
        // The server has already accepted the message, so its silence at the goodbye must not turn
        // the result into a failure.
        QTest::newRow("acepta y calla en la despedida: enviado")
            << QStringLiteral("--quiet-after-accept") << true << QString();
        // The whole message was handed over but no answer came, so the window may not report it as
        // sent; the text says that the server did not confirm it.
        QTest::newRow("toma el mensaje y no contesta: no confirmado")
            << QStringLiteral("--quiet-before-accept") << false << QStringLiteral("no confirmó que lo aceptara");
        // The figures the user reads are the waits applied: 1 s to connect (the greeting
        // included), 2 s without an answer afterwards.
        QTest::newRow("no saluda: la espera de la conexión")
            << QStringLiteral("--no-greeting") << false << QStringLiteral("más de 1 segundos");
        QTest::newRow("calla ante DATA: la espera sin respuesta")
            << QStringLiteral("--quiet-at-data") << false << QStringLiteral("más de 2 segundos");
    }

    void servidorQueCallaNoBloqueaLaVentana()
    {
        // The server goes quiet; the window keeps turning its event loop (the send runs apart),
        // the waits end the send in bounded time, and a message the server accepted is sent.
        QFETCH(QString, modo);
        QFETCH(bool, enviado);
        QFETCH(QString, aviso);
        ServidorCorreoPrueba servidor({modo});
        QVERIFY2(servidor.puerto() > 0, qPrintable(servidor.errores()));
        EstablecerPuertosParaPruebas({{25, servidor.puerto()}});
        escribirAjustes(Ajustes());
        TfrmMessageEditor::SegundosInactividad = 2;
        TfrmMessageEditor::SegundosConexion = 1;
        // The waits are static and shared by every window in the process. The guard puts them back
        // on any way out, a failed check included; otherwise later tests would run with waits of 1
        // and 2 seconds.
        const auto restablecer = qScopeGuard([] {
            TfrmMessageEditor::SegundosInactividad = 60;
            TfrmMessageEditor::SegundosConexion = 30;
        });
        PresentadorGrabador presentador;
        auto ventana = abrirVentana();
        int vueltas = 0;
        // Beats every 50 ms for as long as events are handled. Enviar() returns only when the send
        // is over, so beats can be counted only if it runs an event loop meanwhile. The shortest
        // wait, 1 s, gives about 20, and asking for 10 leaves room for a slow machine.
        QTimer latido;
        latido.setInterval(50);
        connect(&latido, &QTimer::timeout, [&vueltas] { ++vueltas; });
        latido.start();
        // The limits checked below lie just under twice the wait: 1900 ms where the 1 s connection
        // wait applies, 3900 ms for the 2 s without an answer. Two waits in a row would take 2000
        // or 4000 ms and fail.
        QElapsedTimer reloj;
        reloj.start();
        const bool resultado = ventana->Enviar();
        const qint64 ms = reloj.elapsed();
        latido.stop();
        QCOMPARE(resultado, enviado);
        QCOMPARE(ventana->Enviado, enviado);
        // the waits applied are the ones set, not two of them one after the other
        QVERIFY2(ms < (modo == QLatin1String("--no-greeting") ? 1900 : 3900), qPrintable(QString::number(ms)));
        QVERIFY2(vueltas >= 10, qPrintable(QString::number(vueltas))); // the window was not frozen
        if (enviado) {
            QCOMPARE(presentador.mensajes.size(), 0);
            QCOMPARE(ventana->Progreso->value(), 100);
        } else {
            QCOMPARE(presentador.mensajes.size(), 1);
            const QString texto = presentador.mensajes.constFirst().texto;
            QVERIFY2(texto.contains(aviso), qPrintable(texto));
            QVERIFY(ventana->isVisible());
        }
    }

    // "Cancelar" stops the send. Before the server has the whole message, it was not sent; once
    // the server took it all (its answer pending), it may have been: the user is told so.
    void cancelarDetieneElEnvio_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("antes del mensaje") << QStringLiteral("--quiet-at-data") << QStringLiteral("Se canceló el envío del correo.");
        // The text comes from the mail code itself, so the test follows its wording and checks
        // only that this case gets this message.
        QTest::newRow("con el mensaje entregado") << QStringLiteral("--quiet-before-accept") << correo::CanceladoTrasEntregar();
    }

    // Cancels a send to a server that has gone quiet and checks that the window can be used again,
    // with its content kept and one message shown.
    void cancelarDetieneElEnvio()
    {
        QFETCH(QString, modo);
        QFETCH(QString, aviso);
        ServidorCorreoPrueba servidor({modo});
        QVERIFY2(servidor.puerto() > 0, qPrintable(servidor.errores()));
        EstablecerPuertosParaPruebas({{25, servidor.puerto()}});
        escribirAjustes(Ajustes());
        PresentadorGrabador presentador;
        auto ventana = abrirVentana();
        ventana->Asunto->setText(QStringLiteral("Escrito"));
        bool visto = false;
        // Fires inside the event loop of Enviar(), by which time the server should have reached
        // its silent point. It notes that a send is running, with Cancel visible and Send disabled
        // so that no second one can start, and then clicks Cancel.
        QTimer::singleShot(500, [&] {
            visto = ventana->Enviando() && ventana->BotonCancelarEnvio->isVisible() && !ventana->BotonEnviar->isEnabled();
            QTest::mouseClick(ventana->BotonCancelarEnvio, Qt::LeftButton);
        });
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(!ventana->Enviar());
        // No short waits are set in this test, so it has to be the click that ends the send, and
        // soon.
        QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
        QVERIFY(visto);
        QVERIFY(!ventana->Enviando());
        QVERIFY(ventana->isVisible());
        QVERIFY(ventana->BotonEnviar->isEnabled());
        QCOMPARE(ventana->Asunto->text(), QStringLiteral("Escrito"));
        QCOMPARE(presentador.mensajes.size(), 1);
        QCOMPARE(presentador.mensajes.constFirst().texto, aviso);
    }

    void entradaDeLaVistaPrevia()
    {
        // A missing file starts the message without attachment; the window is modal, so it is
        // closed from the event loop.
        escribirAjustes(Ajustes());
        // Set up before the call that opens the window, since that call does not return until the
        // window is closed. The path of the missing file must not appear as an attachment.
        QTimer::singleShot(0, [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *editor = qobject_cast<TfrmMessageEditor *>(w); editor && editor->isVisible()) {
                    QCOMPARE(editor->adjuntos(), QStringList());
                    // Closing without sending is what makes EnviarCorreoConAdjunto() return false
                    // below.
                    editor->reject();
                }
            }
        });
        QVERIFY(!EnviarCorreoConAdjunto(QDir(m_dir->path()).filePath(QStringLiteral("no-existe.pdf")), envio::LeerFicheroEnvio(), nullptr));
    }
};

// Creates the QApplication that the windows need and runs the slots. The .moc file has to be
// included after it because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TestTfrmMessageEditor)
#include "tst_tfrmmessageeditor.moc"
