/*
 * Checks how a preference number turns into a value: the built-in default, the stored row that
 * takes its place, and the session globals filled from both. Tests that need data call abrir,
 * which resets the globals, signs in as one sample user on a copy of the template database and
 * creates the modules that the loading code reaches through globals. The tests of defaults and of
 * preference pairs run without a database. The recorder is made in init, before abrir, because
 * abrir reads it.
 */
#include "core/modules/preferenciasusuario.h"
#include "core/modules/tdatos.h"
#include "core/modules/tdatosalmacenes.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinternos.h"
#include "core/servicios/preferencias.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <memory>

// Sample preferences (company 1): DEMO has output 0, attachment format 3, tariff "01", company 2
// and warehouse "02" as defaults and 66 = 1; ANA has output "7" and an empty tariff; PEDRO
// has none. In company 4 DEMO has output 2 and tariff "02".
class tst_PreferenciasUsuario : public QObject
{
    Q_OBJECT

    // Every message is recorded: a modal window would stop the test.
    std::unique_ptr<PresentadorGrabador> m_grabador;
    // Declared and created in the same order, the session first; cleanup destroys them the other
    // way round.
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::unique_ptr<TDatosComunes> m_comunes;
    std::unique_ptr<TDatosAlmacenes> m_almacenes;

    // Signs in by hand as the given company, group and user. The ids must match the sample rows,
    // since preferences are stored by company and user.
    void abrir(int empresa, int grupo, int usuario, const QString &login)
    {
        // The globals outlive a test, as the whole class runs in one process. Without this reset a
        // value loaded by an earlier test could pass for one loaded now.
        ReiniciarVariablesSesion();
        RutaBaseDatos = testdb::copyOfTemplate();
        UsuarioSesion = login;
        PasswordSesion = "x";
        IdEmpresaSesion = empresa;
        IdGrupoEmpresasSesion = grupo;
        IdUsuarioSesion = usuario;
        m_sesion = std::make_unique<TDatosSesion>();
        // The hook is replaced by an empty function, so calling it does nothing here.
        m_sesion->Actualizar = [](TDatosSesion &) {};
        // The global only borrows the object; m_sesion owns it, and cleanup sets the global back
        // to null.
        DatosSesion = m_sesion.get();
        m_datos = std::make_unique<TDatos>();
        m_comunes = std::make_unique<TDatosComunes>();
        m_almacenes = std::make_unique<TDatosAlmacenes>();
        PresentadorGrabador &grabador = *m_grabador;
        DatosComunes->AbrirTablas();
        QVERIFY(grabador.mensajes.isEmpty());
    }

private slots:
    void init() { m_grabador = std::make_unique<PresentadorGrabador>(); }

    // Runs after each test and each data row. Resetting an empty pointer does nothing, so tests
    // that never called abrir pass through here too. The recorder goes last and is still there
    // while the modules close.
    void cleanup()
    {
        m_almacenes.reset();
        m_comunes.reset();
        m_datos.reset();
        m_sesion.reset();
        DatosSesion = nullptr;
        m_grabador.reset();
    }

    void builtInDefaults_data()
    {
        QTest::addColumn<int>("preferencia");
        QTest::addColumn<QVariant>("valor");
        const QVariant vacio = QString();
        QTest::newRow("1 is empty text") << 1 << vacio;
        QTest::newRow("5 is empty text") << 5 << vacio;
        QTest::newRow("the default company code 14 is empty text") << 14 << vacio;
        QTest::newRow("the tariff code 57 is empty text") << 57 << vacio;
        QTest::newRow("61 closes the empty range from 56") << 61 << vacio;
        QTest::newRow("154 is empty text") << 154 << vacio;
        QTest::newRow("13 is 0") << 13 << QVariant(0);
        QTest::newRow("67 opens the range of zeros to 69") << 67 << QVariant(0);
        QTest::newRow("158 is 0") << 158 << QVariant(0);
        QTest::newRow("the output 18 is 1, the printer") << 18 << QVariant(1);
        QTest::newRow("143 is 1") << 143 << QVariant(1);
        QTest::newRow("42 is true") << 42 << QVariant(true);
        QTest::newRow("45 is 5000") << 45 << QVariant(5000);
        QTest::newRow("the attachment format 70 is 2") << 70 << QVariant(2);
        QTest::newRow("6, between the ranges, is false") << 6 << QVariant(false);
        QTest::newRow("the default company id 91 is false") << 91 << QVariant(false);
        QTest::newRow("an unknown number is false") << 999 << QVariant(false);
    }

    void builtInDefaults()
    {
        QFETCH(int, preferencia);
        QFETCH(QVariant, valor);
        const QVariant v = ValorDefectoPreferencia(preferencia);
        // The type is compared first because QVariant equality converts between numeric types: the
        // 0 expected for 13 and the false expected for 6 would otherwise compare equal.
        QCOMPARE(v.typeId(), valor.typeId());
        QCOMPARE(v, valor);
    }

    void storedValuesWinOverDefaultsForTheSessionsCompanyAndUser()
    {
        abrir(1, 1, 2, "DEMO");
        QVariant v;
        LeerPreferenciaUsuario(70, v);
        // A stored value comes back as text, \"3\", while the built-in default of the same
        // preference is the integer 2. For 45 DEMO has nothing stored, so the integer 5000 is
        // returned.
        QCOMPARE(v, QVariant(QString("3")));
        LeerPreferenciaUsuario(45, v);
        QCOMPARE(v, QVariant(5000));
    }

    void demosPreferencesLoadIntoTheSession()
    {
        abrir(1, 1, 2, "DEMO");
        CargarPreferenciasUsuario();
        // A stored 0 is a valid output and must not be taken for an absent one, which would give
        // 1.
        QCOMPARE(SalidaListadoDefecto, 0);
        QCOMPARE(FormatoAdjuntoEMail, 3);
        QCOMPARE(CodigoTarifaDefecto, QString("01"));
        QCOMPARE(IdEmpresaDefecto, 2);
        QCOMPARE(CodigoAlmacenDefecto, QString("02"));
        // The id and name are looked up from code \"02\", so the test does not depend on the ids
        // of the template.
        QCOMPARE(IdAlmacenDefecto, DatosAlmacenes->tAlmacenes->lookup("CODIGO", "02", "IDALMACENES").toInt());
        QCOMPARE(NombreAlmacenDefecto, DatosAlmacenes->tAlmacenes->lookup("CODIGO", "02", "NOMBRE").toString());
        QCOMPARE(ValorPreferencia66, 1);
        QCOMPARE(ValorPreferencia95, -1);
        QCOMPARE(ValorPreferencia56, QVariant(QString()));
    }

    // ANA's stored \"7\" becomes 1. The built-in default of the tariff is also empty text, so
    // \"00\" comes from the loading step.
    void anOutputOutOfRangeIsThePrinterAndAnEmptyTariffIs00()
    {
        abrir(1, 1, 3, "ANA");
        CargarPreferenciasUsuario();
        QCOMPARE(SalidaListadoDefecto, 1);
        QCOMPARE(CodigoTarifaDefecto, QString("00"));
    }

    void withoutPreferencesTheCurrentCompanyAndWarehouseAreTheDefaults()
    {
        abrir(1, 1, 4, "PEDRO");
        CargarPreferenciasUsuario();
        QCOMPARE(SalidaListadoDefecto, 1);
        QCOMPARE(CodigoTarifaDefecto, QString("00"));
        QCOMPARE(FormatoAdjuntoEMail, 2);
        QCOMPARE(IdEmpresaDefecto, 1);
        QCOMPARE(CodigoAlmacenDefecto, QString("01"));
        // Compared with the row the warehouse table stands on, not with a lookup by code.
        QCOMPARE(IdAlmacenDefecto, DatosAlmacenes->tAlmacenes->fieldByName("IDALMACENES")->asInteger());
        QCOMPARE(ValorPreferencia95, -1);
    }

    // The same user id as in company 1. The attachment format falls back to 2, which shows that
    // the 3 stored for company 1 is not picked up.
    void preferencesBelongToTheCompany()
    {
        abrir(4, 2, 2, "DEMO");
        CargarPreferenciasUsuario();
        QCOMPARE(SalidaListadoDefecto, 2);
        QCOMPARE(CodigoTarifaDefecto, QString("02"));
        QCOMPARE(FormatoAdjuntoEMail, 2);
    }

    void preferencePairsGoToTheirIndexOnly()
    {
        ReiniciarVariablesSesion();
        GuardarParPreferencias("a", "b", 2);
        QCOMPARE(ValorPreferencia97, QVariant("a"));
        QCOMPARE(ValorPreferencia58, QVariant("b"));
        GuardarParPreferencias("x", "y", 6);
        GuardarParPreferencias("x", "y", -1);
        // An invalid QVariant was never assigned since the reset at the top, so indexes 6 and -1
        // wrote to none of these four.
        for (const QVariant *v : {&ValorPreferencia93, &ValorPreferencia27, &ValorPreferencia100, &ValorPreferencia61})
            QVERIFY(!v->isValid());
    }
};

QTEST_MAIN(tst_PreferenciasUsuario)
#include "tst_preferenciasusuario.moc"
