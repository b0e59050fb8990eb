#include "platform/files/filestore.h"
#include "shell/host/configuracionprograma.h"
#include "tests/support/presentadorgrabador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

class tst_ConfiguracionPrograma : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aMissingBrowserSettingIsWrittenIntoTheFile();
    void aSettingsFileThatCannotBeReadIsNotReplaced();
    void aSettingsFileThatCannotBeWrittenKeepsItsContent();

private:
    QByteArray contenido() const;
    void escribir(const QByteArray &texto);

    QTemporaryDir m_escribible;
    QTemporaryDir m_programa;
};

void tst_ConfiguracionPrograma::init()
{
    configuracion::setCarpeta(m_escribible.path());
    configuracion::setCarpetaPrograma(m_programa.path());
    QFile::remove(configuracion::fichero());
}

void tst_ConfiguracionPrograma::cleanup()
{
    files::setSystemCallsForTests({});
    configuracion::setCarpeta(QString());
    configuracion::setCarpetaPrograma(QString());
}

QByteArray tst_ConfiguracionPrograma::contenido() const
{
    QFile f(configuracion::fichero());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se lee>");
}

void tst_ConfiguracionPrograma::escribir(const QByteArray &texto)
{
    QFile f(configuracion::fichero());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(texto), texto.size());
}

void tst_ConfiguracionPrograma::aMissingBrowserSettingIsWrittenIntoTheFile()
{
    escribir("[Mirandel]\r\nUsuarioAdministrador=ADMIN\r\n");
    PresentadorGrabador grabador;
    QCOMPARE(configuracion::navegador(), 0);
    QCOMPARE(contenido(), QByteArray("[Mirandel]\r\nUsuarioAdministrador=ADMIN\r\nNavegador=0\r\n"));
    QCOMPARE(grabador.mensajes.size(), 0);
}

void tst_ConfiguracionPrograma::aSettingsFileThatCannotBeReadIsNotReplaced()
{
    // The administrator's login and the paths live in this file: a read that fails must not
    // end in a file holding the browser setting alone.
    const QByteArray antes = "[Mirandel]\r\nUsuarioAdministrador=ADMIN\r\nImportadorListados=/opt/tessara/importar\r\n";
    escribir(antes);
    PresentadorGrabador grabador;
    files::SystemCalls fallos;
    fallos.read = [](int, void *, size_t) -> ssize_t {
        errno = EIO;
        return -1;
    };
    files::setSystemCallsForTests(fallos);
    QCOMPARE(configuracion::navegador(), 0);
    files::setSystemCallsForTests({});
    QCOMPARE(contenido(), antes);
    QCOMPARE(grabador.mensajes.size(), 1);
    QCOMPARE(grabador.mensajes[0].clase, QStringLiteral("aviso"));
    QVERIFY2(grabador.mensajes[0].texto.contains(configuracion::fichero())
                 && grabador.mensajes[0].texto.contains(QStringLiteral("no se puede leer")),
             qPrintable(grabador.mensajes[0].texto));
}

void tst_ConfiguracionPrograma::aSettingsFileThatCannotBeWrittenKeepsItsContent()
{
    const QByteArray antes = "[Mirandel]\r\nUsuarioAdministrador=ADMIN\r\n";
    escribir(antes);
    PresentadorGrabador grabador;
    files::SystemCalls fallos;
    fallos.write = [](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    files::setSystemCallsForTests(fallos);
    QCOMPARE(configuracion::navegador(), 0);
    files::setSystemCallsForTests({});
    QCOMPARE(contenido(), antes);
    QCOMPARE(grabador.mensajes.size(), 1);
    QVERIFY2(grabador.mensajes[0].texto.contains(QString::fromLocal8Bit(strerror(ENOSPC))),
             qPrintable(grabador.mensajes[0].texto));
    QCOMPARE(QDir(m_escribible.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Mirandel.ini")});
}

QTEST_MAIN(tst_ConfiguracionPrograma)
#include "tst_configuracionprograma.moc"
