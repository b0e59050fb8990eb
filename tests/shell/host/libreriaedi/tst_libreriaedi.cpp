#include "shell/host/configuracionprograma.h"
#include "shell/host/libreriaedi.h"

#include "platform/log/registro.h"
#include "tests/support/presentadorgrabador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

class tst_LibreriaEdi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theLibraryReceivesTheElevenArgumentsInOrder();
    void aMissingLibraryOrFunctionDoesNothing_data();
    void aMissingLibraryOrFunctionDoesNothing();
    void aLibraryOthersCouldReplaceIsNotLoaded_data();
    void aLibraryOthersCouldReplaceIsNotLoaded();

private:
    void configurar(const QString &ruta);
    QTemporaryDir m_carpeta;
    QString m_salida;
};

// Removes the log and the output file of the row before, because the tests read their absence as
// "nothing logged" and "library not called". Mirandel.ini is left as it was, so a test that needs
// no configuration has to delete it.
void tst_LibreriaEdi::init()
{
    configuracion::setCarpeta(m_carpeta.path());
    configuracion::setCarpetaPrograma(m_carpeta.path());
    registro::setCarpeta(m_carpeta.path());
    QFile::remove(registro::fichero());
    m_salida = m_carpeta.filePath(QStringLiteral("salida.txt"));
    QFile::remove(m_salida);
    // The library is loaded into this same process, so its getenv() sees the value set here.
    qputenv("EDI_PRUEBA_SALIDA", QFile::encodeName(m_salida));
}

void tst_LibreriaEdi::cleanup()
{
    configuracion::setCarpeta(QString());
    configuracion::setCarpetaPrograma(QString());
    registro::setCarpeta(QString());
}

namespace {

// A log that does not exist gives an empty list, the same as one with no lines.
QStringList lineasRegistro()
{
    QFile f(registro::fichero());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// RTLD_NOLOAD loads nothing: it returns a handle only if the library is already in the process.
// That handle counts as one more reference, so it has to be closed again, or the check itself
// would keep the library loaded.
bool cargada(const QString &ruta)
{
    void *h = dlopen(QFile::encodeName(ruta).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    return h != nullptr;
}

} // namespace

// A QVERIFY that fails here marks the test as failed but returns from this helper alone; the
// calling test goes on.
void tst_LibreriaEdi::configurar(const QString &ruta)
{
    QFile ini(m_carpeta.filePath(QStringLiteral("Mirandel.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Mirandel]\r\nLibreriaEDI=" + QFile::encodeName(ruta) + "\r\n");
    // Only a file no other user can write names the library, whatever the umask.
    QVERIFY(ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                               | QFileDevice::ReadOther));
}

void tst_LibreriaEdi::theLibraryReceivesTheElevenArgumentsInOrder()
{
    configurar(QStringLiteral(EDI_PRUEBA));
    // Ten arguments go in and thirteen lines come out: the second flag (always 1) and the count 2
    // are added on the way, and the two ids take a line each. The ñ and the space in the file name
    // show that the text arrives unaltered as UTF-8.
    QVERIFY(GenerarFicheroEDI(true, 3, 1, 2, 7, QStringLiteral("/tmp/facturas año.edi"), QStringLiteral("/datos/tessara.fdb"),
                              QStringLiteral("DEMO"), QStringLiteral("secreto"),
                              {QStringLiteral("101"), QStringLiteral("102")}));
    QFile f(m_salida);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after the last newline. It would also hide an empty
    // value, so each value passed above has some text.
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lineas, (QStringList{"1", "1", "3", "1", "2", "7", "/tmp/facturas año.edi", "/datos/tessara.fdb", "DEMO",
                                  "secreto", "2", "101", "102"}));
    // Unloaded after the call; nothing logged, the password least of all.
    QVERIFY(!cargada(QStringLiteral(EDI_PRUEBA)));
    QVERIFY(lineasRegistro().isEmpty());
}

void tst_LibreriaEdi::aMissingLibraryOrFunctionDoesNothing_data()
{
    QTest::addColumn<QString>("ruta"); // empty: nothing configured, the default beside the program
    QTest::newRow("nothing configured, no library beside the program") << QString();
    // Only the path is made here; the test writes the file itself.
    QTest::newRow("a file that is not a library") << m_carpeta.filePath(QStringLiteral("texto.so"));
    QTest::newRow("no library at the configured path") << m_carpeta.filePath(QStringLiteral("no_existe.so"));
    QTest::newRow("a library without GenerarFicheroAscii") << QStringLiteral(EDI_SIN_FUNCION);
    // dlopen() searches the library folders for a name without a slash, so such a name could load
    // a file nobody configured.
    QTest::newRow("a bare name, which would be searched for") << QStringLiteral("libedi_prueba.so");
    QTest::newRow("a relative path") << QStringLiteral("../edi/libedi_prueba.so");
}

void tst_LibreriaEdi::aMissingLibraryOrFunctionDoesNothing()
{
    QFETCH(QString, ruta);
    // A Mirandel.ini left by an earlier test would still name a library, so it is removed for the
    // row that configures none.
    if (ruta.isEmpty())
        QFile::remove(m_carpeta.filePath(QStringLiteral("Mirandel.ini")));
    else
        configurar(ruta);
    // Written for all rows, though a single one points to it.
    QFile texto(m_carpeta.filePath(QStringLiteral("texto.so")));
    QVERIFY(texto.open(QIODevice::WriteOnly));
    texto.write("not a library\n");
    texto.close();
    QVERIFY(!GenerarFicheroEDI(false, 3, 1, 2, 7, QStringLiteral("x.edi"), QString(), QString(),
                               QStringLiteral("secreto"), {}));
    QVERIFY(!QFile::exists(m_salida));
    // One line in the log says why, without the password; the library is not left loaded.
    const QStringList lineas = lineasRegistro();
    QCOMPARE(lineas.size(), 1);
    QVERIFY(!lineas.first().contains(QStringLiteral("secreto")));
    QVERIFY(!cargada(QStringLiteral(EDI_SIN_FUNCION)));
}

// A library the settings name, or the default one beside the program, is loaded only when no
// other user can replace it: the file, the file a link leads to, and their folders. A refused one
// is named in the log and in a notice, and gets nothing.
void tst_LibreriaEdi::aLibraryOthersCouldReplaceIsNotLoaded_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("a library anybody may write") << "fichero";
    QTest::newRow("a library in a folder anybody may write") << "carpeta";
    QTest::newRow("a link to a library in a folder anybody may write") << "destino";
    QTest::newRow("a link in a folder anybody may write") << "enlace";
    QTest::newRow("the default library beside the program, in a folder anybody may write") << "porDefecto";
}

void tst_LibreriaEdi::aLibraryOthersCouldReplaceIsNotLoaded()
{
    QFETCH(QString, caso);
    PresentadorGrabador presentador;
    QTemporaryDir otra;
    const auto todos = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                       | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                       | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const auto propio = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const QString segura = otra.filePath(QStringLiteral("segura"));
    const QString abierta = otra.filePath(QStringLiteral("abierta"));
    for (const QString &c : {segura, abierta}) {
        QVERIFY(QDir().mkpath(c));
        // Set explicitly, since mkpath() creates folders with the umask applied.
        QVERIFY(QFile::setPermissions(c, c == abierta ? todos : propio));
    }
    // Returns an empty path when copying or setting the mode fails; the QVERIFY after the cases
    // turns that into a test failure. An old copy is removed first because QFile::copy() does not
    // overwrite.
    auto copiar = [&](const QString &carpeta, const QString &nombre, QFileDevice::Permissions modo) {
        const QString destino = QDir(carpeta).filePath(nombre);
        QFile::remove(destino);
        if (!QFile::copy(QStringLiteral(EDI_PRUEBA), destino) || !QFile::setPermissions(destino, modo))
            return QString();
        return destino;
    };
    QString ruta;
    if (caso == u"fichero") {
        ruta = copiar(segura, QStringLiteral("edi.so"), todos);
    } else if (caso == u"carpeta") {
        ruta = copiar(abierta, QStringLiteral("edi.so"), propio);
    } else if (caso == u"destino") {
        // The link lies in the closed folder and its target in the open one, so checking the
        // configured path alone would miss it.
        ruta = QDir(segura).filePath(QStringLiteral("enlace.so"));
        QVERIFY(QFile::link(copiar(abierta, QStringLiteral("edi.so"), propio), ruta));
    } else if (caso == u"enlace") {
        // The reverse: the target is well placed, but whoever can write in the link's folder can
        // point the link elsewhere.
        ruta = QDir(abierta).filePath(QStringLiteral("enlace.so"));
        QVERIFY(QFile::link(copiar(segura, QStringLiteral("edi.so"), propio), ruta));
    } else {
        // No setting names the library here, so the program folder itself moves to the open one;
        // init() sets it back for the next row.
        configuracion::setCarpetaPrograma(abierta);
        ruta = copiar(abierta, QStringLiteral("EDI_10.so"), propio);
    }
    QVERIFY(!ruta.isEmpty());
    if (caso == u"porDefecto")
        QFile::remove(m_carpeta.filePath(QStringLiteral("Mirandel.ini")));
    else
        configurar(ruta);
    // Confirms that the call below will consider this very path; otherwise a refusal could have
    // another cause.
    QCOMPARE(configuracion::rutaLibreriaEdi(), ruta);

    QVERIFY(!GenerarFicheroEDI(true, 3, 1, 2, 7, QStringLiteral("x.edi"), QStringLiteral("/datos/tessara.fdb"),
                               QStringLiteral("DEMO"), QStringLiteral("secreto"), {QStringLiteral("101")}));
    QVERIFY(!QFile::exists(m_salida));
    QVERIFY(!cargada(ruta));
    const QStringList lineas = lineasRegistro();
    QCOMPARE(lineas.size(), 1);
    // The log and the notice must name the path as configured, which for the link cases is the
    // link and not its target.
    QVERIFY2(lineas.first().contains(ruta), qPrintable(lineas.first()));
    QVERIFY(!lineas.first().contains(QStringLiteral("secreto")));
    QCOMPARE(presentador.mensajes.size(), 1);
    QVERIFY2(presentador.mensajes.first().texto.contains(ruta), qPrintable(presentador.mensajes.first().texto));
    QVERIFY(QFile::setPermissions(abierta, propio));
}

QTEST_MAIN(tst_LibreriaEdi)
#include "tst_libreriaedi.moc"
