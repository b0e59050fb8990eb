/*
 * Checks how the program's settings are read from its ini file, and that a failing disk neither
 * damages that file nor passes silently. The tests write a known file, replace the file calls with
 * failing ones for the length of a block, ask for a setting, and then compare the value, the bytes
 * left on disk and the recorded messages. The block must end before the file is inspected, because
 * the inspection needs working reads.
 */
#include "shell/host/configuracionprograma.h"
#include "tests/support/filefaults.h"
#include "tests/support/presentadorgrabador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

class tst_ConfiguracionPrograma : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aMissingBrowserSettingIsWrittenIntoTheFile();
    void aSettingsFileThatCannotBeReadOrWrittenKeepsItsContent_data();
    void aSettingsFileThatCannotBeReadOrWrittenKeepsItsContent();
    void anUnreadableSettingsFileIsSaid_data();
    void anUnreadableSettingsFileIsSaid();

private:
    QByteArray contenido() const;
    void escribir(const QByteArray &texto);

    QTemporaryDir m_escribible;
    QTemporaryDir m_programa;
};

// Both folders are shared by all the tests, so the settings file is removed here and each test
// writes its own.
void tst_ConfiguracionPrograma::init()
{
    configuracion::setCarpeta(m_escribible.path());
    configuracion::setCarpetaPrograma(m_programa.path());
    QFile::remove(configuracion::fichero());
}

void tst_ConfiguracionPrograma::cleanup()
{
    configuracion::setCarpeta(QString());
    configuracion::setCarpetaPrograma(QString());
}

// The marker returned when the file cannot be opened differs from every expected content, so a
// missing file is not mistaken for an empty one.
QByteArray tst_ConfiguracionPrograma::contenido() const
{
    QFile f(configuracion::fichero());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se lee>");
}

// Called before any fault is installed, so the starting content reaches the disk whole; the byte
// count is checked too.
void tst_ConfiguracionPrograma::escribir(const QByteArray &texto)
{
    QFile f(configuracion::fichero());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(texto), texto.size());
}

// The file has the section but no Navegador key. Asking for it gives 0 and adds "Navegador=0"
// after the administrator's line, which stays as it was, and no message is shown.
void tst_ConfiguracionPrograma::aMissingBrowserSettingIsWrittenIntoTheFile()
{
    escribir("[Mirandel]\r\nUsuarioAdministrador=ADMIN\r\n");
    PresentadorGrabador grabador;
    QCOMPARE(configuracion::navegador(), 0);
    QCOMPARE(contenido(), QByteArray("[Mirandel]\r\nUsuarioAdministrador=ADMIN\r\nNavegador=0\r\n"));
    QCOMPARE(grabador.mensajes.size(), 0);
}

void tst_ConfiguracionPrograma::aSettingsFileThatCannotBeReadOrWrittenKeepsItsContent_data()
{
    QTest::addColumn<bool>("lecturaFalla");
    QTest::addColumn<QString>("motivo");
    // The administrator's login and the paths live in this file: a read that fails must not
    // end in a file holding the browser setting alone.
    QTest::newRow("the file cannot be read") << true << QStringLiteral("no se puede leer");
    // The starting file has no Navegador, so asking for it leads to a write; here the read works
    // and that write is the step that fails.
    QTest::newRow("the disk is full") << false << QStringLiteral("el disco está lleno");
}

void tst_ConfiguracionPrograma::aSettingsFileThatCannotBeReadOrWrittenKeepsItsContent()
{
    QFETCH(bool, lecturaFalla);
    QFETCH(QString, motivo);
    const QByteArray antes = "[Mirandel]\r\nUsuarioAdministrador=ADMIN\r\nImportadorListados=/opt/tessara/importar\r\n";
    escribir(antes);
    PresentadorGrabador grabador;
    {
        // Limited to this block: contenido() below must read what is really on disk, not meet the
        // same fault.
        filefaults::FileFaults fallos(lecturaFalla ? filefaults::failingReads() : filefaults::failingWrites());
        // The caller still gets 0, the value of a missing setting, whether the read or the write
        // failed.
        QCOMPARE(configuracion::navegador(), 0);
    }
    QCOMPARE(contenido(), antes);
    QCOMPARE(grabador.mensajes.size(), 1);
    QCOMPARE(grabador.mensajes[0].clase, QStringLiteral("aviso"));
    QVERIFY2(grabador.mensajes[0].texto.contains(configuracion::fichero()) && grabador.mensajes[0].texto.contains(motivo),
             qPrintable(grabador.mensajes[0].texto));
    // The settings file must be alone in its folder, hidden files counted, so a failed save leaves
    // no partial or temporary file beside it.
    QCOMPARE(QDir(m_escribible.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Mirandel.ini")});
}

void tst_ConfiguracionPrograma::anUnreadableSettingsFileIsSaid_data()
{
    QTest::addColumn<bool>("ilegible");
    QTest::addColumn<QString>("administrador");
    QTest::addColumn<int>("avisos");
    // The control row: the same file with working calls gives the stored ADMIN and no notice, so
    // the SYSDBA of the next row can come only from the failed read.
    QTest::newRow("read") << false << QStringLiteral("ADMIN") << 0;
    QTest::newRow("unreadable") << true << QStringLiteral("SYSDBA") << 1;
}

void tst_ConfiguracionPrograma::anUnreadableSettingsFileIsSaid()
{
    QFETCH(bool, ilegible);
    QFETCH(QString, administrador);
    QFETCH(int, avisos);
    escribir("[Mirandel]\r\nUsuarioAdministrador=ADMIN\r\n");
    PresentadorGrabador grabador;
    QString usuario;
    {
        // Default-built SystemCalls inject no fault, which lets both rows run through the same
        // code.
        filefaults::FileFaults fallos(ilegible ? filefaults::failingReads() : files::SystemCalls{});
        usuario = configuracion::usuarioAdministrador();
    }
    // The login falls back to its default, and the user is told why.
    QCOMPARE(usuario, administrador);
    QCOMPARE(grabador.mensajes.size(), avisos);
    // The count was compared just above and a mismatch ends the test there, so index 0 exists
    // whenever a notice is expected.
    if (avisos > 0) {
        QCOMPARE(grabador.mensajes[0].clase, QStringLiteral("aviso"));
        QVERIFY2(grabador.mensajes[0].texto.contains(configuracion::fichero())
                     && grabador.mensajes[0].texto.contains(QStringLiteral("no se puede leer")),
                 qPrintable(grabador.mensajes[0].texto));
    }
}

QTEST_MAIN(tst_ConfiguracionPrograma)
#include "tst_configuracionprograma.moc"
