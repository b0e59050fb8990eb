/*
 * Checks how the mail settings travel between Mail.ini, a TConfiguracionCorreo and the TfmSetup
 * window. Each test works in its own temporary folder and looks at a save from two sides: the raw
 * keys through IniFile and the values through LeerConfiguracionCorreo. Passwords bring in a second
 * file, the user's key, and its presence, permissions, kind and contents decide whether a stored
 * password opens. Where the window has to report a problem, a PresentadorGrabador catches its
 * messages so that the test can count and read them.
 */
#include "listings/correo/clavecorreo.h"
#include "listings/correo/configuracioncorreo.h"
#include "listings/correo/tfmsetup.h"
#include "platform/ini/inifile.h"
#include "platform/log/registro.h"
#include "tests/support/presentadorgrabador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace correo;

class TestConfiguracionCorreo : public QObject
{
    Q_OBJECT

private:
    // Log folder shared by all the tests. It lives as long as the test object, and cleanupTestCase
    // points the log elsewhere before the folder is deleted.
    QTemporaryDir m_registro;
    QString ficheroMail(const QTemporaryDir &dir) const { return QDir(dir.path()).filePath(QStringLiteral("Mail.ini")); }
    // Puts raw bytes in Mail.ini, so a test can start from a file that the save function did not
    // write. The local QFile closes on return, which flushes the text before the caller reads it.
    void escribir(const QTemporaryDir &dir, const QByteArray &texto) const
    {
        QFile f(ficheroMail(dir));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // A blank signature line is one space, not an empty string: blancos(2) is {" ", " "}.
    QStringList blancos(int n) const { return QStringList(n, QStringLiteral(" ")); }

private slots:
    void init()
    {
        // Runs before each test function and each data row, so a mail folder set earlier in the
        // process does not carry over; the calls below name their own folder.
        EstablecerCarpetaCorreo(QString());
        registro::setCarpeta(m_registro.path());
    }
    void cleanupTestCase() { registro::setCarpeta(QString()); }

    // Reading a folder without Mail.ini gives a full set of defaults and leaves the folder as it
    // was: the last check is that the read made no file.
    void ficheroAusenteDaLosValoresPorDefecto()
    {
        QTemporaryDir dir;
        const TConfiguracionCorreo c = LeerConfiguracionCorreo(dir.path());
        QCOMPARE(c.ServidorPop3, QStringLiteral("pop.su-servidor.invalid"));
        QCOMPARE(c.PuertoPop3, QStringLiteral("110"));
        QCOMPARE(c.UsuarioPop3, QStringLiteral("Su_login"));
        QCOMPARE(c.ClavePop3, QString());
        QCOMPARE(c.ServidorSmtp, QStringLiteral("smtp.su-servidor.invalid"));
        QCOMPARE(c.PuertoSmtp, QStringLiteral("25"));
        QCOMPARE(c.UsuarioSmtp, QStringLiteral("Su_login"));
        QCOMPARE(c.ClaveSmtp, QString());
        QCOMPARE(c.TipoAutenticacion, 0);
        QCOMPARE(c.UsoTLS, 4);
        QCOMPARE(c.PersonalEmail, QStringLiteral("su_email@su-servidor.invalid"));
        QCOMPARE(c.NamePersonalEmail, QStringLiteral("Su_Nombre"));
        QCOMPARE(c.DireccionReenvio, QStringLiteral("su_email@su-servidor.invalid"));
        // The forwarding address holds the sample address here, and that one does not count as
        // forwarding.
        QVERIFY(!c.hayReenvio());
        QCOMPARE(c.AcuseRecibo, true);
        // Both views of an absent signature have 30 lines of one space; they differ only once a
        // signature has been saved.
        QCOMPARE(c.firmaAjustes(), blancos(30));
        QCOMPARE(c.firmaMensaje(), blancos(30));
        QVERIFY(!QFile::exists(ficheroMail(dir)));
    }

    // Section and key names are found whatever their case, as with "[SMTP]" and "servername". The
    // receipt flag also takes a number other than 1: 7 reads as true.
    void clavesSinDistinguirMayusculas()
    {
        QTemporaryDir dir;
        escribir(dir, "[SMTP]\r\nservername=correo.ejemplo.es\r\nsmtpusetsl=1\r\nSmtpAuthenticationType=1\r\n"
                      "[email]\r\nacuserecibo=7\r\npiemensaje1=Hola\r\n");
        const TConfiguracionCorreo c = LeerConfiguracionCorreo(dir.path());
        QCOMPARE(c.ServidorSmtp, QStringLiteral("correo.ejemplo.es"));
        QCOMPARE(c.UsoTLS, 1);
        QCOMPARE(c.TipoAutenticacion, 1);
        QCOMPARE(c.AcuseRecibo, true);
        QCOMPARE(c.firmaMensaje().first(), QStringLiteral("Hola"));
    }

    // Follows a signature through the file. Two lines take PieMensaje1 and 2, a blank goes to 3
    // and a row of dashes to 4, which ends the block, so PieMensaje5 must not exist.
    void firmaDeDosLineas()
    {
        QTemporaryDir dir;
        TConfiguracionCorreo c;
        QString error;
        QVERIFY2(GuardarConfiguracionCorreo(c, {QStringLiteral("Un saludo"), QStringLiteral("Ana")}, &error, dir.path()),
                 qPrintable(error));
        IniFile ini(ficheroMail(dir));
        QVERIFY(ini.load());
        QCOMPARE(ini.readString(QStringLiteral("Email"), QStringLiteral("PieMensaje1")), QStringLiteral("Un saludo"));
        QCOMPARE(ini.readString(QStringLiteral("Email"), QStringLiteral("PieMensaje2")), QStringLiteral("Ana"));
        QCOMPARE(ini.readString(QStringLiteral("Email"), QStringLiteral("PieMensaje3")), QStringLiteral(" "));
        QCOMPARE(ini.readString(QStringLiteral("Email"), QStringLiteral("PieMensaje4")), QStringLiteral("----------"));
        QVERIFY(!ini.valueExists(QStringLiteral("Email"), QStringLiteral("PieMensaje5")));

        const TConfiguracionCorreo leida = LeerConfiguracionCorreo(dir.path());
        // The view for messages has four lines, with a blank in place of the dashes, so the end
        // mark does not reach the recipient.
        QCOMPARE(leida.firmaMensaje(),
                 (QStringList{QStringLiteral("Un saludo"), QStringLiteral("Ana"), QStringLiteral(" "), QStringLiteral(" ")}));
        const QStringList ajustes = leida.firmaAjustes();
        // The view for the settings window keeps the dashes and fills up to 30 lines: 4 from the
        // file and 26 blanks.
        QCOMPARE(ajustes.size(), 30);
        QCOMPARE(ajustes.mid(0, 4), (QStringList{QStringLiteral("Un saludo"), QStringLiteral("Ana"), QStringLiteral(" "),
                                                 QStringLiteral("----------")}));
        QCOMPARE(ajustes.mid(4), blancos(26));
    }

    // An empty line inside the signature keeps its place as a single space. Three lines take keys
    // 1 to 3 and the blank takes 4, so the dashes land on PieMensaje5.
    void lineaVaciaDeLaFirmaSeGuardaComoUnBlanco()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(GuardarConfiguracionCorreo(TConfiguracionCorreo(), {QStringLiteral("A"), QString(), QStringLiteral("B")},
                                           &error, dir.path()));
        IniFile ini(ficheroMail(dir));
        QVERIFY(ini.load());
        QCOMPARE(ini.readString(QStringLiteral("Email"), QStringLiteral("PieMensaje2")), QStringLiteral(" "));
        QCOMPARE(ini.readString(QStringLiteral("Email"), QStringLiteral("PieMensaje5")), QStringLiteral("----------"));
    }

    // The port fields are text and are saved and read back as typed. Only the numeric accessors
    // interpret them: "abc" gives the SMTP default 25, "x1" gives the POP3 default 110, and "587"
    // gives 587.
    void puertoQueNoEsNumero()
    {
        QTemporaryDir dir;
        TConfiguracionCorreo c;
        c.PuertoSmtp = QStringLiteral("abc");
        c.PuertoPop3 = QStringLiteral("x1");
        QString error;
        QVERIFY(GuardarConfiguracionCorreo(c, {}, &error, dir.path()));
        IniFile ini(ficheroMail(dir));
        QVERIFY(ini.load());
        QCOMPARE(ini.readString(QStringLiteral("Smtp"), QStringLiteral("ServerPort")), QStringLiteral("abc"));
        QCOMPARE(ini.readString(QStringLiteral("Pop3"), QStringLiteral("ServerPort")), QStringLiteral("x1"));
        const TConfiguracionCorreo leida = LeerConfiguracionCorreo(dir.path());
        QCOMPARE(leida.PuertoSmtp, QStringLiteral("abc"));
        QCOMPARE(leida.puertoSmtp(), 25);
        QCOMPARE(leida.puertoPop3(), 110);
        c.PuertoSmtp = QStringLiteral("587");
        QCOMPARE(c.puertoSmtp(), 587);
    }

    // A password written in plain text is still accepted when read, and the next save replaces it
    // with a protected value marked "{cifrada}". The test then looks for the plain text in the raw
    // bytes of the file, not just under its key, so a copy left anywhere else would show.
    void claveAntiguaEnClaroSeLeeYSeGuardaProtegida()
    {
        QTemporaryDir dir;
        escribir(dir, "[Smtp]\r\nServerName=correo.ejemplo.es\r\nServerPassword=Secreto#1\r\n"
                      "[Pop3]\r\nServerPassword=otra\r\n");
        TConfiguracionCorreo c = LeerConfiguracionCorreo(dir.path());
        QCOMPARE(c.ClaveSmtp, QStringLiteral("Secreto#1"));
        QCOMPARE(c.ClavePop3, QStringLiteral("otra"));
        QString error;
        QVERIFY2(GuardarConfiguracionCorreo(c, {}, &error, dir.path()), qPrintable(error));
        {
            // the mode the save gave the key, before anything reads it
            struct stat st = {};
            // The 0777 mask drops the file type bits from st_mode; 0600 means that only the owner
            // reads and writes the key.
            QCOMPARE(::stat(QFile::encodeName(FicheroClaveUsuario(dir.path())).constData(), &st), 0);
            QCOMPARE(int(st.st_mode & 0777), 0600);
        }

        QFile f(ficheroMail(dir));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        QVERIFY(!texto.contains("Secreto#1"));
        QVERIFY(!texto.contains("otra"));
        IniFile ini(ficheroMail(dir));
        QVERIFY(ini.load());
        QVERIFY(ini.readString(QStringLiteral("Smtp"), QStringLiteral("ServerPassword")).startsWith(QStringLiteral("{cifrada}")));
        QVERIFY(ini.readString(QStringLiteral("Pop3"), QStringLiteral("ServerPassword")).startsWith(QStringLiteral("{cifrada}")));

        const TConfiguracionCorreo leida = LeerConfiguracionCorreo(dir.path());
        QCOMPARE(leida.ClaveSmtp, QStringLiteral("Secreto#1"));
        QCOMPARE(leida.ClavePop3, QStringLiteral("otra"));

        // Checked again after the read, which must leave the mode at 0600.
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(FicheroClaveUsuario(dir.path())).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    void ficheroDeClavesNoFiable_data()
    {
        // The case name tells the test what to do to the key file, and a name starting with a
        // digit is an octal mode to set. The second column is a piece of text that the warning
        // must contain, so each case has to be refused for its own reason.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("a link to another file") << QStringLiteral("enlace") << QStringLiteral("enlace");
        QTest::newRow("others may read it") << QStringLiteral("0644") << QStringLiteral("permisos 644");
        QTest::newRow("the group may write it") << QStringLiteral("0620") << QStringLiteral("permisos 620");
        QTest::newRow("cut short") << QStringLiteral("cortado") << QStringLiteral("dañado");
        QTest::newRow("a folder under its name") << QStringLiteral("carpeta") << QStringLiteral("no es un fichero normal");
    }

    void ficheroDeClavesNoFiable()
    {
        // A key file that is not this user's own private file is not used: the passwords are
        // asked for again (with a message) and the next save makes a new key, which it can.
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        QTemporaryDir fuera;
        // This first save makes a good key file and a password protected with it. Everything after
        // starts from a state that would open, so a refusal can come only from the change made
        // below.
        TConfiguracionCorreo c;
        c.ClaveSmtp = QStringLiteral("secreta");
        QString error;
        QVERIFY2(GuardarConfiguracionCorreo(c, {}, &error, dir.path()), qPrintable(error));
        const QString llave = FicheroClaveUsuario(dir.path());
        QFile original(llave);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // The key's contents serve twice: to make the copy and the shortened file, and to show at
        // the end that the copy was not written to.
        const QByteArray bytes = original.readAll();
        original.close();
        const QString plantada = QDir(fuera.path()).filePath(QStringLiteral("plantada.key"));
        if (caso == QLatin1String("enlace")) {
            // another user's copy of the key, reached through a link: it would open the password
            QFile otra(plantada);
            QVERIFY(otra.open(QIODevice::WriteOnly));
            otra.write(bytes);
            otra.close();
            // The copy gets the owner-only mode and the right contents, which leaves the link as
            // the one reason to refuse it.
            QVERIFY(QFile::setPermissions(plantada, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QVERIFY(QFile::remove(llave));
            QVERIFY(QFile::link(plantada, llave));
        } else if (caso == QLatin1String("cortado")) {
            // Opening an existing file with Truncate keeps its mode, so the length is all that
            // changes: 20 bytes remain.
            QVERIFY(original.open(QIODevice::WriteOnly | QIODevice::Truncate));
            original.write(bytes.left(20));
            original.close();
        } else if (caso == QLatin1String("carpeta")) {
            // The file has to go first, since a folder cannot be made under a name in use.
            QVERIFY(QFile::remove(llave));
            QVERIFY(QDir().mkdir(llave));
        } else {
            // Base 8 turns "0644" into the mode 0644, which is 420 in decimal; read as base 10 it
            // would set quite different bits.
            QCOMPARE(::chmod(QFile::encodeName(llave).constData(), mode_t(caso.toInt(nullptr, 8))), 0);
        }

        const TConfiguracionCorreo leida = LeerConfiguracionCorreo(dir.path());
        // The unread password comes back empty and the reason travels in AvisoClave, together with
        // the request to type it again.
        QCOMPARE(leida.ClaveSmtp, QString());
        QVERIFY2(leida.AvisoClave.contains(motivo), qPrintable(leida.AvisoClave));
        QVERIFY(leida.AvisoClave.contains(QStringLiteral("Escriba de nuevo")));
        QCOMPARE(ComprobarFicheroClave(dir.path()), EstadoClave::NoFiable);
        // lstat looks at the link itself and not at its target. For "0644" and "0620" the mode
        // must be the one set above: reading refuses the file and does not correct its
        // permissions.
        if (caso != QLatin1String("carpeta")) {
            struct stat st = {};
            QCOMPARE(::lstat(QFile::encodeName(llave).constData(), &st), 0);
            QCOMPARE(int(st.st_mode & 0777), caso.startsWith(QLatin1Char('0')) ? caso.toInt(nullptr, 8)
                                                                               : int(st.st_mode & 0777)); // left as found
        }

        // the settings window says so when it opens
        {
            // The recorder is created before the window so that it is in place when the warning
            // appears. QTRY_COMPARE keeps the event loop running until the message arrives, as it
            // may come after show() has returned.
            PresentadorGrabador presentador;
            TfmSetup ventana(nullptr, dir.path());
            ventana.show();
            QTRY_COMPARE(presentador.mensajes.size(), 1);
            QVERIFY(presentador.mensajes[0].texto.contains(llave));
            // Typing a new password and accepting is the way out for the user: the save needs a
            // usable key and has to replace the one refused.
            ventana.ClaveSmtp->setText(QStringLiteral("nueva"));
            QTest::mouseClick(ventana.BotonAceptar, Qt::LeftButton);
            if (caso == QLatin1String("carpeta")) {
                // a folder is not removed: the save says why it cannot protect the password
                QCOMPARE(presentador.mensajes.size(), 2);
                QVERIFY(presentador.mensajes[1].detalle.contains(QStringLiteral("no se puede sustituir")));
                // The folder is still in the way, so the checks below, which expect a new key, do
                // not apply to this case.
                return;
            }
            QCOMPARE(presentador.mensajes.size(), 1); // saved: no error
        }
        QString porque;
        // For the remaining cases the save has put a regular file under the key's name, and the
        // new password opens with it.
        QCOMPARE(ComprobarFicheroClave(dir.path(), &porque), EstadoClave::Valida);
        QVERIFY(!QFileInfo(llave).isSymLink());
        QCOMPARE(LeerConfiguracionCorreo(dir.path()).ClaveSmtp, QStringLiteral("nueva"));
        if (caso == QLatin1String("enlace")) {
            QFile otra(plantada);
            QVERIFY(otra.open(QIODevice::ReadOnly));
            QCOMPARE(otra.readAll(), bytes); // the planted file was not written through the link
        }
    }

    // When Mail.ini is a link, saving fails with a message that names the link. The file it points
    // to, in another folder, must keep its bytes: writing through the link would have changed a
    // file that is not part of the mail settings.
    void mailIniNoSeGuardaAtravesDeUnEnlace()
    {
        QTemporaryDir dir;
        QTemporaryDir fuera;
        const QString ajeno = QDir(fuera.path()).filePath(QStringLiteral("ajeno.ini"));
        QFile f(ajeno);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Otro]\r\nValor=1\r\n");
        f.close();
        QVERIFY(QFile::link(ajeno, ficheroMail(dir)));
        QString error;
        QVERIFY(!GuardarConfiguracionCorreo(TConfiguracionCorreo(), {}, &error, dir.path()));
        QVERIFY2(error.contains(QStringLiteral("enlace")), qPrintable(error));
        // The same QFile is opened again, now to read what the refused save left behind.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[Otro]\r\nValor=1\r\n"));
    }

    // With no password there is nothing to protect, so no key file is made. The default "x" in the
    // last check tells a key that is present and empty from one that is missing, which would read
    // as "x".
    void claveVaciaNoCreaFicheroDeClaves()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(GuardarConfiguracionCorreo(TConfiguracionCorreo(), {}, &error, dir.path()));
        QVERIFY(!QFile::exists(FicheroClaveUsuario(dir.path())));
        IniFile ini(ficheroMail(dir));
        QVERIFY(ini.load());
        QCOMPARE(ini.readString(QStringLiteral("Smtp"), QStringLiteral("ServerPassword"), QStringLiteral("x")), QString());
    }

    // A password protected with a different key reads as empty, yet saving those settings must
    // keep the stored text exactly as it was. Otherwise opening and accepting the settings under
    // the wrong key would wipe a password that the right key can still open.
    void claveDeOtraLlaveSeConservaAlGuardar()
    {
        QTemporaryDir dir;
        TConfiguracionCorreo c;
        c.ClaveSmtp = QStringLiteral("mía");
        QString error;
        QVERIFY(GuardarConfiguracionCorreo(c, {}, &error, dir.path()));
        IniFile antes(ficheroMail(dir));
        QVERIFY(antes.load());
        // The protected text as stored, kept to compare with the file after the second save.
        const QString guardada = antes.readString(QStringLiteral("Smtp"), QStringLiteral("ServerPassword"));

        // Another key (a copied file, another user): the value cannot be opened.
        QVERIFY(QFile::remove(FicheroClaveUsuario(dir.path())));
        QString nueva;
        QVERIFY(ProtegerClave(QStringLiteral("x"), dir.path(), &nueva, &error)); // makes a new key
        // Now a valid key exists that did not protect the stored value, which is a different case
        // from having no key at all.
        TConfiguracionCorreo leida = LeerConfiguracionCorreo(dir.path());
        QCOMPARE(leida.ClaveSmtp, QString());
        QVERIFY(GuardarConfiguracionCorreo(leida, {}, &error, dir.path()));
        IniFile despues(ficheroMail(dir));
        QVERIFY(despues.load());
        QCOMPARE(despues.readString(QStringLiteral("Smtp"), QStringLiteral("ServerPassword")), guardada);
    }

    // Changing one character must make the whole value unreadable. It is still recognised as
    // protected, but legible is false and clara stays empty, so neither a damaged password nor the
    // protected text is handed on as if it were the password.
    void claveProtegidaAlterada()
    {
        QTemporaryDir dir;
        QString guardada;
        QString error;
        QVERIFY(ProtegerClave(QStringLiteral("abc"), dir.path(), &guardada, &error));
        QCOMPARE(LeerClave(guardada, dir.path()).clara, QStringLiteral("abc"));
        QString alterada = guardada;
        // The fifth character from the end is far from the mark at the start, so the value keeps
        // its protected form. Swapping A for B, and anything else for A, guarantees a different
        // character.
        const qsizetype i = alterada.size() - 5;
        alterada[i] = alterada.at(i) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        const ClaveLeida leida = LeerClave(alterada, dir.path());
        QVERIFY(leida.protegida);
        QVERIFY(!leida.legible);
        QCOMPARE(leida.clara, QString());
    }

    // The window opened on an empty folder shows the same defaults that LeerConfiguracionCorreo
    // gives for a missing file.
    void ventanaEnInstalacionNueva()
    {
        QTemporaryDir dir;
        TfmSetup ventana(nullptr, dir.path());
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Configuración del correo electrónico"));
        QCOMPARE(ventana.ServidorPop3->text(), QStringLiteral("pop.su-servidor.invalid"));
        QCOMPARE(ventana.PuertoPop3->text(), QStringLiteral("110"));
        QCOMPARE(ventana.UsuarioPop3->text(), QStringLiteral("Su_login"));
        QCOMPARE(ventana.ClavePop3->text(), QString());
        QCOMPARE(ventana.ServidorSmtp->text(), QStringLiteral("smtp.su-servidor.invalid"));
        QCOMPARE(ventana.PuertoSmtp->text(), QStringLiteral("25"));
        QCOMPARE(ventana.UsuarioSmtp->text(), QStringLiteral("Su_login"));
        QCOMPARE(ventana.TipoAutenticacion->currentText(), QStringLiteral("None"));
        // The default UsoTLS is 4, and the list shows it as no selection, index -1, not as its
        // first entry.
        QCOMPARE(ventana.UsoTLS->currentIndex(), -1);
        QCOMPARE(ventana.ClaveSmtp->echoMode(), QLineEdit::Password);
        QCOMPARE(ventana.AcuseRecibo->isChecked(), true);
        // Splitting at line breaks gives back the 30 single-space lines, so the blanks are really
        // in the text box.
        QCOMPARE(ventana.Firma->toPlainText().split(QLatin1Char('\n')), blancos(30));
        QCOMPARE(ventana.Pestanas->count(), 3);
        QCOMPARE(ventana.Pestanas->tabText(0), QStringLiteral("Configuración POP3"));
        QCOMPARE(ventana.Pestanas->tabText(1), QStringLiteral("Configuración SMTP"));
        QCOMPARE(ventana.Pestanas->tabText(2), QStringLiteral("Configuración Reenvio"));
    }

    // Takes values from the window to the file and back into a second window. The inner block
    // destroys the first window before the second is built, so what the second shows has to come
    // from disk.
    void aceptarGuardaLoQueMuestra()
    {
        QTemporaryDir dir;
        {
            TfmSetup ventana(nullptr, dir.path());
            ventana.ServidorSmtp->setText(QStringLiteral("correo.ejemplo.es"));
            // A port that is not a number does not stop the window from accepting; it is saved as
            // typed.
            ventana.PuertoSmtp->setText(QStringLiteral("abc"));
            ventana.UsuarioSmtp->setText(QStringLiteral("ana"));
            ventana.ClaveSmtp->setText(QStringLiteral("clave ñ"));
            ventana.TipoAutenticacion->setCurrentIndex(1);
            ventana.UsoTLS->setCurrentIndex(0);
            ventana.EmailPersonal->setText(QStringLiteral("ana@ejemplo.es"));
            ventana.NombreEmailPersonal->setText(QStringLiteral("Ana Pérez"));
            ventana.DireccionReenvio->setText(QStringLiteral("copias@ejemplo.es"));
            ventana.AcuseRecibo->setChecked(false);
            // This replaces all 30 blank lines by two, so the file gets the dashes at PieMensaje4,
            // as when saving directly.
            ventana.Firma->setPlainText(QStringLiteral("Un saludo\nAna"));
            QTest::mouseClick(ventana.BotonAceptar, Qt::LeftButton);
            QCOMPARE(ventana.result(), int(QDialog::Accepted));
        }
        IniFile ini(ficheroMail(dir));
        QVERIFY(ini.load());
        QCOMPARE(ini.readString(QStringLiteral("Smtp"), QStringLiteral("ServerPort")), QStringLiteral("abc"));
        QCOMPARE(ini.readString(QStringLiteral("Smtp"), QStringLiteral("SMTPAuthenticationType")), QStringLiteral("1"));
        QCOMPARE(ini.readString(QStringLiteral("Smtp"), QStringLiteral("SMTPUseTSL")), QStringLiteral("0"));
        QCOMPARE(ini.readString(QStringLiteral("Email"), QStringLiteral("AcuseRecibo")), QStringLiteral("0"));
        QCOMPARE(ini.readString(QStringLiteral("Email"), QStringLiteral("PieMensaje4")), QStringLiteral("----------"));
        // The typed password starts with this word, so finding it in the stored value would mean
        // the text was saved in the open.
        QVERIFY(!ini.readString(QStringLiteral("Smtp"), QStringLiteral("ServerPassword")).contains(QStringLiteral("clave")));

        TfmSetup otra(nullptr, dir.path());
        QCOMPARE(otra.ClaveSmtp->text(), QStringLiteral("clave ñ"));
        QCOMPARE(otra.NombreEmailPersonal->text(), QStringLiteral("Ana Pérez"));
        // Index 0, chosen above, is a real choice, unlike the empty selection of a new
        // installation.
        QCOMPARE(otra.UsoTLS->currentText(), QStringLiteral("Ninguna"));
        QCOMPARE(otra.TipoAutenticacion->currentText(), QStringLiteral("Simple Login"));
        QCOMPARE(otra.AcuseRecibo->isChecked(), false);
        const QStringList memo = otra.Firma->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(memo.size(), 30);
        QCOMPARE(memo.mid(0, 4), (QStringList{QStringLiteral("Un saludo"), QStringLiteral("Ana"), QStringLiteral(" "),
                                              QStringLiteral("----------")}));
    }

    void teclaDeMostrarLaClave_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("visible");
        // Two combinations show the password. The other two rows each change one part, the
        // modifier or the key, and must leave it hidden.
        QTest::newRow("Alt+X") << int(Qt::Key_X) << int(Qt::AltModifier) << true;
        QTest::newRow("Alt+F9") << int(Qt::Key_F9) << int(Qt::AltModifier) << true;
        QTest::newRow("X sin Alt") << int(Qt::Key_X) << int(Qt::NoModifier) << false;
        QTest::newRow("Alt+Y") << int(Qt::Key_Y) << int(Qt::AltModifier) << false;
    }

    void teclaDeMostrarLaClave()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, visible);
        QTemporaryDir dir;
        TfmSetup ventana(nullptr, dir.path());
        // Both password fields follow the same rule, each with its own text and key presses. The
        // password shows only until the next key: End, which types nothing, is enough to hide it
        // again. In the rows that do not reveal it, the field stays in Password mode throughout.
        for (QLineEdit *campo : {ventana.ClavePop3, ventana.ClaveSmtp}) {
            campo->setText(QStringLiteral("secreta"));
            QTest::keyClick(campo, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
            QCOMPARE(campo->echoMode(), visible ? QLineEdit::Normal : QLineEdit::Password);
            QTest::keyClick(campo, Qt::Key_End);
            QCOMPARE(campo->echoMode(), QLineEdit::Password);
        }
    }
};

// Supplies main() with the application object that the windows need. The class is declared in a
// .cpp file with Q_OBJECT, so its generated .moc is included after it.
QTEST_MAIN(TestConfiguracionCorreo)
#include "tst_configuracioncorreo.moc"
