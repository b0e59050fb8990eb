/*
 * Checks how the program's fourteen positional parameters become the session's global variables.
 * The tests hand LeerParametrosLineaComandos the line of fullLine(), whole, cut short or with an
 * entry or two changed, or an empty line, and then compare the globals. Those globals belong to
 * the whole process, so the reset in init() is what keeps one test's values out of the next. The
 * failing lines also pin the order in which the parameters are stored, which is not quite their
 * order on the line.
 */
#include "core/varios/varios.h"
#include "shell/startup/parametroslinea.h"

#include <QTest>

namespace {

// Parameter n sits at index n - 1. The values differ from one another, so two parameters stored in
// each other's place would show.
QStringList fullLine()
{
    return {"3", "2", "/datos/tessara.fdb", "7", "MARIA", "secreto", "MODO", "30", "5", "/home/maria/trabajo/",
            "ignorado", "clave-admin", "950", "12"};
}

} // namespace

class tst_ParametrosLinea : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row as well as each test; the zeros and empty strings expected below
    // are the values this reset leaves.
    void init() { ReiniciarVariablesSesion(); }

    void allFourteenParameters()
    {
        QCOMPARE(LeerParametrosLineaComandos(fullLine(), "/opt/mirandel"), ResultadoParametros::Correctos);
        QCOMPARE(IdEmpresaSesion, 3);
        QCOMPARE(IdGrupoEmpresasSesion, 2);
        QCOMPARE(RutaBaseDatos, QString("/datos/tessara.fdb"));
        QCOMPARE(IdUsuarioSesion, 7);
        QCOMPARE(UsuarioSesion, QString("MARIA"));
        QCOMPARE(PasswordSesion, QString("secreto"));
        QCOMPARE(CadenaModo, QString("MODO"));
        QCOMPARE(NumeroListadoInicio, 30);
        QCOMPARE(ParametroListadoInicio, 5);
        QCOMPARE(CarpetaTrabajo, QString("/home/maria/trabajo/"));
        QCOMPARE(CadenaParametro11, QString()); // mode shorter than 11 characters
        QCOMPARE(PasswordAdministrador, QString("clave-admin"));
        QCOMPARE(TipoListadoMantenimientoInicio, 950);
        QCOMPARE(IdListadoMantenimientoInicio, 12);
        QVERIFY(AnioActual >= 2026);
        QVERIFY(ExportarExcelSN);
        QVERIFY(!SalidaRestringidaSN && !GestionDocumentalSN && !SoloDocumentosUsuarioSN && !SoloDocumentosAgenteSN);
    }

    // An empty line has a result of its own, distinct from a conversion error at parameter 1.
    void noParametersTouchesNothing()
    {
        QCOMPARE(LeerParametrosLineaComandos({}, "/opt/mirandel"), ResultadoParametros::SinParametros);
        QCOMPARE(IdEmpresaSesion, 0);
        QCOMPARE(RutaBaseDatos, QString());
        QVERIFY(!ExportarExcelSN); // rights are not even set
    }

    // The column erroneo is the number of the parameter that failed, counted from 1. A global
    // whose parameter was not reached is expected at its reset value, 0 or empty.
    void conversionErrorKeepsWhatWasRead_data()
    {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<int>("idUsuario");
        QTest::addColumn<QString>("passwordAdmin");
        QTest::addColumn<int>("tipoListado");
        QTest::addColumn<int>("erroneo");

        QStringList badFirst = fullLine();
        badFirst[0] = "abc";
        QTest::newRow("parameter 1 is abc: nothing is read") << badFirst << 0 << QString() << 0 << QString() << 0 << 1;

        // Parameter 5, the login, is stored before parameter 4 is converted: MARIA stays, the id
        // remains 0 and the failure is reported as 4. Parameter 12 has not been reached, so its
        // password stays empty.
        QStringList badUserId = fullLine();
        badUserId[3] = "x7";
        QTest::newRow("bad user id: the login, read before it, stays")
            << badUserId << 3 << QString("MARIA") << 0 << QString() << 0 << 4;

        // A missing integer counts as a conversion error too. With 13 and 14 cut off, the number
        // reported is 13, the first one absent, and the password of parameter 12 is already in.
        QTest::newRow("only twelve parameters: 1 to 12 are stored")
            << fullLine().mid(0, 12) << 3 << QString("MARIA") << 7 << QString("clave-admin") << 0 << 13;

        // Empty text is not taken as 0 here, while an empty parameter 10 has a default (see
        // emptyWorkingFolderIsTheProgramsFolder).
        QStringList emptyListing = fullLine();
        emptyListing[7] = "";
        QTest::newRow("an empty integer is a conversion error")
            << emptyListing << 3 << QString("MARIA") << 7 << QString() << 0 << 8;
    }
    void conversionErrorKeepsWhatWasRead()
    {
        QFETCH(QStringList, line);
        QFETCH(int, empresa);
        QFETCH(QString, usuario);
        QFETCH(int, idUsuario);
        QFETCH(QString, passwordAdmin);
        QFETCH(int, tipoListado);
        QFETCH(int, erroneo);
        // No parameter has the number 0, so a call that never wrote the number would fail the
        // comparison.
        int leido = 0;
        QCOMPARE(LeerParametrosLineaComandos(line, "/opt/mirandel", &leido), ResultadoParametros::ErrorConversion);
        QCOMPARE(leido, erroneo);
        QCOMPARE(IdEmpresaSesion, empresa);
        QCOMPARE(UsuarioSesion, usuario);
        QCOMPARE(IdUsuarioSesion, idUsuario);
        QCOMPARE(PasswordAdministrador, passwordAdmin);
        QCOMPARE(TipoListadoMantenimientoInicio, tipoListado);
        QVERIFY(ExportarExcelSN); // the rights are set all the same
    }

    // The limit lies between 10 and 11 characters, so the rows stand on both sides of it.
    void importerTextFollowsTheModeLength_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("10 characters: empty, whatever parameter 11 held") << "0123456789" << "";
        QTest::newRow("11 characters: the mode itself") << "0123456789A" << "0123456789A";
        QTest::newRow("longer mode: the mode itself") << "0123456789ABCDEF" << "0123456789ABCDEF";
    }
    void importerTextFollowsTheModeLength()
    {
        QFETCH(QString, mode);
        QFETCH(QString, expected);
        QStringList line = fullLine();
        line[6] = mode;
        // A text that no row expects: if parameter 11 itself were ever used, it would show.
        line[10] = "parametro once";
        LeerParametrosLineaComandos(line, "/opt/mirandel");
        QCOMPARE(CadenaParametro11, expected);
    }

    // The folder is passed without a final slash and is expected with one.
    void emptyWorkingFolderIsTheProgramsFolder()
    {
        QStringList line = fullLine();
        line[9] = "";
        LeerParametrosLineaComandos(line, "/opt/mirandel/bin");
        QCOMPARE(CarpetaTrabajo, QString("/opt/mirandel/bin/"));
    }
};

QTEST_GUILESS_MAIN(tst_ParametrosLinea)
#include "tst_parametroslinea.moc"
