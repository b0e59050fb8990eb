/*
 * Checks how the external importer is chosen and started, and how the settings behind it are
 * looked up. A recording launcher takes the place of the real one, so no process is started and
 * the tests compare the program, arguments and working folder it was given. Two temporary folders
 * play the user's settings folder and the program's own; both may hold a Mirandel.ini. Settings,
 * session values and hooks are shared by the whole process, so init() sets them up before each
 * test and cleanup() takes the hooks and folders away.
 */
#include "core/varios/varios.h"
#include "shell/host/configuracionprograma.h"
#include "shell/host/programaexterno.h"

#include "platform/log/registro.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_ProgramaExterno : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theImporterGetsTheSessionValuesAsSeparateArguments();
    void theImporterStartsFromItsConfiguredAbsolutePath();
    void anImporterThatCannotBeRunIsNotStarted_data();
    void anImporterThatCannotBeRunIsNotStarted();
    void settingsBesideTheProgramAreReadWhenTheUsersFileLacksThem();
    void pathsFromASettingsFileOthersCanWriteAreNotTaken_data();
    void pathsFromASettingsFileOthersCanWriteAreNotTaken();

private:
    QString crearPrograma(const QString &nombre, bool ejecutable);
    void escribirIni(const QString &carpeta, const QByteArray &texto);

    // Both folders last for the whole run. init() deletes their Mirandel.ini, but programs made by
    // crearPrograma() stay until a test removes them.
    QTemporaryDir m_escribible;
    QTemporaryDir m_programa;
    // Grows with each launch, so an empty list proves that nothing was started. The arguments and
    // the working folder below keep the latest launch only.
    QStringList m_lanzados;
    QStringList m_argumentos;
    QString m_carpetaTrabajo;
};

void tst_ProgramaExterno::init()
{
    // The session values are globals, so those set by one test would otherwise reach the next.
    ReiniciarVariablesSesion();
    configuracion::setCarpeta(m_escribible.path());
    configuracion::setCarpetaPrograma(m_programa.path());
    QFile::remove(m_escribible.filePath(QStringLiteral("Mirandel.ini")));
    QFile::remove(m_programa.filePath(QStringLiteral("Mirandel.ini")));
    m_lanzados.clear();
    m_argumentos.clear();
    // The launcher captures this object and stays installed until cleanup() removes it. Returning
    // true reports a successful start, which lets EjecutarImportadorListados() succeed without
    // running anything.
    InstalarLanzadorProceso([this](const QString &p, const QStringList &a, const QString &c) {
        m_lanzados << p;
        m_argumentos = a;
        m_carpetaTrabajo = c;
        return true;
    });
}

void tst_ProgramaExterno::cleanup()
{
    InstalarLanzadorProceso(nullptr);
    InstalarDatosSesionExterna(nullptr);
    configuracion::setCarpeta(QString());
    configuracion::setCarpetaPrograma(QString());
}

// Writes a small script and returns its full path. The mode is set in both cases, so a file left
// executable by an earlier test loses that bit when ejecutable is false.
QString tst_ProgramaExterno::crearPrograma(const QString &nombre, bool ejecutable)
{
    const QString ruta = m_programa.filePath(nombre);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                     | (ejecutable ? QFileDevice::ExeOwner : QFileDevice::Permissions()));
    return ruta;
}

// Replaces the whole file, so a key missing from texto is gone from that folder's settings. It
// leaves the mode at 0644; a test that wants another has to change it after this call.
void tst_ProgramaExterno::escribirIni(const QString &carpeta, const QByteArray &texto)
{
    QFile ini(QDir(carpeta).filePath(QStringLiteral("Mirandel.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(texto);
    // Written as an installer would, whatever the umask: only its owner may change it.
    QVERIFY(ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                               | QFileDevice::ReadOther));
}

void tst_ProgramaExterno::theImporterGetsTheSessionValuesAsSeparateArguments()
{
    IdEmpresaSesion = 3;
    IdGrupoEmpresasSesion = 2;
    RutaBaseDatos = QStringLiteral("servidor:/datos/Tessara 2024.fdb");
    IdUsuarioSesion = 9;
    UsuarioSesion = QStringLiteral("SYSDBA");
    PasswordSesion = QStringLiteral("clave con blancos");
    CadenaParametro11 = QStringLiteral("MODO-LARGO-11");
    // The importer knows its values by position: company, group, database, user id, user, password
    // and an extra parameter. Values with blanks, such as "clave con blancos", stay single
    // elements, so no quoting is needed.
    QCOMPARE(ParametrosProgramaExterno(),
             (QStringList{"3", "2", "servidor:/datos/Tessara 2024.fdb", "9", "SYSDBA", "clave con blancos", "MODO-LARGO-11"}));

    // Once the session module installs its reader, the rows' values are used.
    InstalarDatosSesionExterna([] { return DatosSesionExterna{5, 6, QStringLiteral("/d.fdb"), 7, QStringLiteral("U"),
                                                              QStringLiteral("P"), QString()}; });
    // The globals still hold 3, 2, 9 and the rest; the installed reader takes precedence over
    // them. An empty last value keeps its place, so the list still has seven elements.
    QCOMPARE(ParametrosProgramaExterno(), (QStringList{"5", "6", "/d.fdb", "7", "U", "P", ""}));
}

void tst_ProgramaExterno::theImporterStartsFromItsConfiguredAbsolutePath()
{
    // init() has removed both settings files, so this is the importer found by its default name
    // beside the program.
    const QString porDefecto = crearPrograma(QStringLiteral("ImportarListados"), true);
    QVERIFY(EjecutarImportadorListados());
    QCOMPARE(m_lanzados, QStringList{porDefecto});
    QCOMPARE(m_carpetaTrabajo, m_programa.path());
    QCOMPARE(m_argumentos.size(), 7);

    const QString otro = crearPrograma(QStringLiteral("importador-2"), true);
    escribirIni(m_escribible.path(), "[Mirandel]\r\nImportadorListados=" + QFile::encodeName(otro) + "\r\n");
    QVERIFY(EjecutarImportadorListados());
    // Two launches are recorded by now, hence last(). The second one shows that the settings are
    // read again at the time of the call.
    QCOMPARE(m_lanzados.last(), otro);
}

void tst_ProgramaExterno::anImporterThatCannotBeRunIsNotStarted_data()
{
    // An empty configurado means that no settings file is written, which leaves the default
    // importer; crear and ejecutable then say whether that one exists and can be run.
    QTest::addColumn<QByteArray>("configurado");
    QTest::addColumn<bool>("crear");
    QTest::addColumn<bool>("ejecutable");
    QTest::newRow("nothing beside the program") << QByteArray() << false << false;
    QTest::newRow("beside the program but not executable") << QByteArray() << true << false;
    // A shell called sh is found along PATH on any Unix system, so a search would start something
    // and the row would fail.
    QTest::newRow("a bare name, which would be searched for along PATH") << QByteArray("sh") << false << false;
    QTest::newRow("a relative path") << QByteArray("../bin/ImportarListados") << false << false;
}

void tst_ProgramaExterno::anImporterThatCannotBeRunIsNotStarted()
{
    QFETCH(QByteArray, configurado);
    QFETCH(bool, crear);
    QFETCH(bool, ejecutable);
    // The program folder is shared with the other tests, so an importer one of them made has to be
    // deleted for the rows that expect none.
    if (crear)
        crearPrograma(QStringLiteral("ImportarListados"), ejecutable);
    else
        QFile::remove(m_programa.filePath(QStringLiteral("ImportarListados")));
    if (!configurado.isEmpty())
        escribirIni(m_escribible.path(), "[Mirandel]\r\nImportadorListados=" + configurado + "\r\n");
    QVERIFY(!EjecutarImportadorListados());
    QVERIFY(m_lanzados.isEmpty());
}

void tst_ProgramaExterno::settingsBesideTheProgramAreReadWhenTheUsersFileLacksThem()
{
    // Nothing is in the user's folder yet, so both keys come from the file beside the program.
    escribirIni(m_programa.path(), "[Mirandel]\r\nUsuarioAdministrador=ADMIN\r\nNavegador=1\r\n");
    QCOMPARE(configuracion::usuarioAdministrador(), QStringLiteral("ADMIN"));
    QCOMPARE(configuracion::navegador(), 1);
    // The lookup goes key by key: the user's file wins for UsuarioAdministrador, while Navegador,
    // which it lacks, still comes from the program's file and stays 1.
    escribirIni(m_escribible.path(), "[Mirandel]\r\nUsuarioAdministrador=OTRO\r\n");
    QCOMPARE(configuracion::usuarioAdministrador(), QStringLiteral("OTRO"));
    QCOMPARE(configuracion::navegador(), 1);
    QFile::remove(m_programa.filePath(QStringLiteral("Mirandel.ini")));
    QFile::remove(m_escribible.filePath(QStringLiteral("Mirandel.ini")));
    // With both files gone the built-in default answers, and no value read earlier lingers.
    QCOMPARE(configuracion::usuarioAdministrador(), QStringLiteral("SYSDBA"));
}

// fichero and carpeta are the modes given to the user's Mirandel.ini and to its folder; tomadas
// says whether the two paths in it should then be used.
void tst_ProgramaExterno::pathsFromASettingsFileOthersCanWriteAreNotTaken_data()
{
    using P = QFileDevice;
    QTest::addColumn<int>("fichero");
    QTest::addColumn<int>("carpeta");
    QTest::addColumn<bool>("tomadas");
    // In octal, propia is 0700 and lectura 0644. The refused rows each add write access in one
    // place: the file becomes 0646 or 0664, the folder 0707 or 0770.
    const int propia = int(P::ReadOwner | P::WriteOwner | P::ExeOwner);
    const int lectura = int(P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther);
    QTest::newRow("only its owner may write file and folder") << lectura << propia << true;
    QTest::newRow("a file others may write") << int(lectura | P::WriteOther) << propia << false;
    QTest::newRow("a file the group may write") << int(lectura | P::WriteGroup) << propia << false;
    QTest::newRow("a folder others may write") << lectura << int(propia | P::ReadOther | P::WriteOther | P::ExeOther)
                                               << false;
    QTest::newRow("a folder the group may write") << lectura << int(propia | P::ReadGroup | P::WriteGroup | P::ExeGroup)
                                                  << false;
}

// Gives the user's file paths that differ from the defaults, so the program launched and the EDI
// path returned tell which source was used.
void tst_ProgramaExterno::pathsFromASettingsFileOthersCanWriteAreNotTaken()
{
    QFETCH(int, fichero);
    QFETCH(int, carpeta);
    QFETCH(bool, tomadas);
    // A new log folder for each row, so any text in the log comes from this row's calls.
    QTemporaryDir datos;
    registro::setCarpeta(datos.path());
    const QString porDefecto = crearPrograma(QStringLiteral("ImportarListados"), true);
    const QString otro = crearPrograma(QStringLiteral("importador-2"), true);
    escribirIni(m_escribible.path(), "[Mirandel]\r\nImportadorListados=" + QFile::encodeName(otro)
                                         + "\r\nLibreriaEDI=/opt/otra/edi.so\r\nUsuarioAdministrador=ADMIN\r\n");
    QFile ini(m_escribible.filePath(QStringLiteral("Mirandel.ini")));
    // Has to follow escribirIni(), which sets its own mode on the file.
    QVERIFY(ini.setPermissions(QFileDevice::Permissions(fichero)));
    QVERIFY(QFile::setPermissions(m_escribible.path(), QFileDevice::Permissions(carpeta)));

    QVERIFY(EjecutarImportadorListados());
    const QString edi = configuracion::rutaLibreriaEdi();
    // Put back before the comparisons, since a failing one returns at once and would leave the
    // shared folder open for later rows. Both paths have been looked up by now, so the results are
    // not affected.
    QVERIFY(QFile::setPermissions(m_escribible.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ExeOwner));
    QFile log(registro::fichero());
    const QString nota = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    // cleanup() does not reset the log folder, and this one is deleted when datos goes out of
    // scope.
    registro::setCarpeta(QString());

    if (tomadas) {
        QCOMPARE(m_lanzados, QStringList{otro});
        QCOMPARE(edi, QStringLiteral("/opt/otra/edi.so"));
        QVERIFY2(nota.isEmpty(), qPrintable(nota));
    } else {
        // The file is passed over for the two paths: the defaults beside the program are used.
        QCOMPARE(m_lanzados, QStringList{porDefecto});
        QCOMPARE(edi, m_programa.filePath(QStringLiteral("EDI_10.so")));
        QVERIFY2(nota.contains(QStringLiteral("ImportadorListados")) && nota.contains(QStringLiteral("LibreriaEDI"))
                     && nota.contains(ini.fileName()),
                 qPrintable(nota));
    }
    // Other keys are read as before.
    QCOMPARE(configuracion::usuarioAdministrador(), QStringLiteral("ADMIN"));
}

QTEST_MAIN(tst_ProgramaExterno)
#include "tst_programaexterno.moc"
