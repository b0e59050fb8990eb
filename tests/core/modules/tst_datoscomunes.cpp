/*
 * Checks what the shared data modules load, default, calculate and report, against real tables
 * rather than mocks. A test first changes the session globals or the rows it needs, then calls
 * crearModulos, and AbrirTablas then opens the tables and fills further globals such as the
 * default warehouse and the decimals. Datasets are then driven through append, post and lookup as
 * a form would, and read back by field name. Messages go to a recording presenter, so their
 * number, text and class can be asserted. init and cleanup prepare and release the environment
 * around each test, because the modules and the session values are global.
 */
#include "core/data/mensajesimple.h"
#include "core/data/tqncampo.h"
#include "core/modules/datosempresa.h"
#include "platform/text/numberformat.h"
#include "tests/core/modules/entornomodulos.h"

#include <QPushButton>
#include <QTest>

// The modules as start-up creates them, on a copy of the sample database, for company 2 of
// group 1 as DEMO (user 2).
class tst_DatosComunes : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    // Refers to the environment's pointer itself, not to the presenter it holds, so it follows
    // when the environment sets another one. The tests dereference it after crearModulos. It must
    // stay declared below m_entorno, since members are initialised in declaration order.
    std::unique_ptr<PresentadorGrabador> &m_grabador = m_entorno.grabador;

    // Kept out of init so that a test can change IdEmpresaSesion, RutaBaseDatos or the rows first;
    // the modules then start from those values.
    void crearModulos() { m_entorno.crearModulos(); }
    // The tests run their SQL before crearModulos, so the rows are in place when the modules open
    // their datasets.
    void ejecutar(const char *sql) { m_entorno.ejecutar(sql); }

private slots:
    // The format settings are global and set once for the whole run; expected texts such as
    // "1,500.00" and "2.50%" depend on them.
    void initTestCase()
    {
        text::setFormatSettings(text::FormatSettings()); // "." decimals, "," thousands
    }

    // Qt Test calls this before each test function and again before each data row. Tests that
    // count on company 2 run after one that sets IdEmpresaSesion to 77, so the session globals
    // must be back at their defaults by the time a test body starts.
    void init()
    {
        m_entorno.preparar();
    }

    // Qt Test also calls this after a failed test. A failing check returns from the test at once,
    // so a release written at the end of the test body would be skipped.
    void cleanup()
    {
        m_entorno.liberar();
    }

    void abrirTablasPositionsGroupCompanyAndUser()
    {
        crearModulos();
        PresentadorGrabador &grabador = *m_grabador;
        DatosComunes->AbrirTablas();
        // The description may be evaluated even when the check passes, so the ternary keeps
        // mensajes[0] from being read on an empty list.
        QVERIFY2(grabador.mensajes.isEmpty(), grabador.mensajes.isEmpty() ? "" : qPrintable(grabador.mensajes[0].texto));
        QCOMPARE(Datos->dsGruposEmpresas->dataSet()->fieldByName("IDGRUPOSEMPRESAS")->asInteger(), 1);
        QCOMPARE(Datos->dsEmpresas->dataSet()->fieldByName("IDEMPRESAS")->asInteger(), 2);
        // tEmpresas holds the whole group and is positioned on the session's company, here the
        // second record counting from 1, while qEmpresas holds just that one company.
        QCOMPARE(DatosComunes->tEmpresas->recordCount(), 3); // the companies of the group
        QCOMPARE(DatosComunes->tEmpresas->recNo(), 2);
        QCOMPARE(DatosComunes->qEmpresas->recordCount(), 1);
        QCOMPARE(DatosComunes->qEmpresas->fieldByName("NOMBRE")->asString(), QString("Año Nuevo Alimentación, S.A."));
        QCOMPARE(DatosComunes->qEmpresas->fieldByName("NombreUsuario")->asString(), QString("DEMO"));
        QCOMPARE(DatosComunes->qEmpresas->fieldByName("NOMBREMONEDA")->asString(), QString("Euro"));
        QCOMPARE(Datos->dsUsuarios->dataSet()->fieldByName("USUARIO")->asString(), QString("DEMO"));
        QCOMPARE(DatosComunes->qUsuarios->recordCount(), 1);
        // Then the default warehouse and tariff of the group and the company's decimals.
        QCOMPARE(CodigoAlmacenDefecto, QString("01"));
        QCOMPARE(CodigoTarifaDefecto, QString("00"));
        QCOMPARE(DecimalesCantidadEmpresa, 0);
        QCOMPARE(DecimalesPrecioEmpresa, 2);
        QCOMPARE(MonedaBaseEmpresa, 1);
        // Both currency ids are already set by AbrirTablas alone; CargarMonedasEmpresa, which the
        // rates and names need, is not called here.
        QCOMPARE(MonedaSecundariaSesion, 2);
    }

    // An unknown company gives an empty record and the first company, and the user is told which
    // company is missing (every listing would otherwise come out empty without a word).
    void anUnknownCompanyGivesAnEmptyRecordAndTheFirstCompanyWithAWord()
    {
        // No company 77 exists in the sample. The value must be set before the modules are created
        // and the tables opened.
        IdEmpresaSesion = 77;
        crearModulos();
        PresentadorGrabador &grabador = *m_grabador;
        DatosComunes->AbrirTablas();
        // Open but empty, unlike the failing connection below, where the datasets stay closed.
        // Code that reads qEmpresas therefore gets a valid dataset without a record.
        QVERIFY(DatosComunes->qEmpresas->isActive());
        QVERIFY(DatosComunes->qEmpresas->isEmpty());
        QCOMPARE(DatosComunes->tEmpresas->recNo(), 1);
        QCOMPARE(grabador.mensajes.size(), 1);
        QVERIFY2(grabador.mensajes[0].texto.contains(QStringLiteral("La empresa 77 no existe")),
                 qPrintable(grabador.mensajes[0].texto));
        QCOMPARE(DecimalesPrecioEmpresa, 0); // read from the empty company record
    }

    void aFailingConnectionShowsOneMessageAndReturns()
    {
        // A path with no file behind it makes the connection fail at the first open.
        RutaBaseDatos = m_entorno.file + ".no-existe";
        crearModulos();
        PresentadorGrabador &grabador = *m_grabador;
        DatosComunes->AbrirTablas();
        // The failure is reported once, not once per dataset, and AbrirTablas returns normally: an
        // exception escaping from it would fail this test.
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].titulo, QString("Aviso"));
        QVERIFY(grabador.mensajes[0].texto.startsWith("Error al Abrir las Tablas y cargar el Almacen por defecto:\r\n"));
        // said in Spanish, naming the file; the client's English goes to the log only
        QVERIFY2(grabador.mensajes[0].texto.contains(QStringLiteral("No se encuentra la base de datos \"%1\"")
                                                         .arg(RutaBaseDatos)),
                 qPrintable(grabador.mensajes[0].texto));
        QVERIFY2(!grabador.mensajes[0].texto.contains(QLatin1String("I/O error")), qPrintable(grabador.mensajes[0].texto));
        QVERIFY(!DatosComunes->tGruposEmpresas->isActive());
        QVERIFY(!DatosComunes->qUsuarios->isActive());
    }

    void aNewListingCarriesItsDefaults()
    {
        crearModulos();
        DatosComunes->AbrirTablas();
        TqnIBDataSet &l = *DatosComunes->tListados;
        DatosComunes->AbrirdsListados();
        // With audit control on, the creation user and date are expected right after append,
        // before anything is posted.
        QVERIFY(l.ControlAuditoria);
        // One second of slack, in case the stored time has no fractions: a record made at
        // 10:00:00.700 and kept as 10:00:00 is still later than 09:59:59.700.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        l.append();
        QCOMPARE(l.fieldByName("PRIVADO")->asInteger(), 0);
        QCOMPARE(l.fieldByName("GENERADOR")->asInteger(), 1);
        QCOMPARE(l.fieldByName("USUARIOALTA")->asInteger(), 2);
        QCOMPARE(l.fieldByName("GRUPOEMPRESAS")->asInteger(), 1);
        QVERIFY(l.fieldByName("FECHAALTA")->asDateTime() >= antes);
        // The key is already assigned at append, so it can be used before the listing is saved.
        QVERIFY(l.fieldByName("IDLISTADOS")->asInteger() > 0);
        l.fieldByName("NOMBRE")->setAsString("Ventas por agente");
        l.fieldByName("LISTADO")->setAsString("object QuickRep1: TQuickRep\nend");
        l.fieldByName("TIPOLISTADO")->setAsInteger(8703);
        l.post();
        // Saved at once, with the calculated type name cut to the field's 35 characters.
        DatosComunes->AbrirdsListados();
        // Reopening reads from the database again. A count of 1 also relies on the sample having
        // no listing for group 1.
        QCOMPARE(l.recordCount(), 1);
        QCOMPARE(l.fieldByName("NOMBRE")->asString(), QString("Ventas por agente"));
        QCOMPARE(l.fieldByName("GRUPOEMPRESAS")->asInteger(), 1);
        // The trailing space belongs to the expected value: "Estadísticas Cliente/Mes por Grupo"
        // has 34 characters, so the cut at 35 falls just after the next space.
        QCOMPARE(l.fieldByName("NombreTipoListado")->asString(), QString("Estadísticas Cliente/Mes por Grupo "));
    }

    // Qt Test pairs this table with listingTypeNames by name, so the two must be renamed together.
    void listingTypeNames_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nombre");
        // This name has 30 characters, under the limit of 35.
        QTest::newRow("a short name is shown whole") << 8500 << "Ultimo Precio Venta por Agente";
        QTest::newRow("a long name is cut to 35 characters") << 8703 << "Estadísticas Cliente/Mes por Grupo ";
        QTest::newRow("a type without a name reads Libre") << 1 << "Libre";
    }

    void listingTypeNames()
    {
        QFETCH(int, tipo);
        // NombreTipoListado is static and needs no modules, so none are created here.
        QTEST(TDatosComunes::NombreTipoListado(tipo), "nombre");
    }

    void anotherGroupsListingsStayHidden()
    {
        // The row belongs to group 2 while the session is in group 1. The group reaches the query
        // as the GrupoEmpresas parameter, checked at the end.
        ejecutar("insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, GRUPOEMPRESAS) "
                 "values (900, 'Del otro grupo', 'x', 1, 2)");
        crearModulos();
        DatosComunes->AbrirTablas();
        DatosComunes->AbrirdsListados();
        QVERIFY(DatosComunes->tListados->isEmpty());
        QCOMPARE(DatosComunes->tListados->param("GrupoEmpresas").toInt(), 1);
    }

    void aNewLayoutTakesTheCompanyAndReadsLibre()
    {
        crearModulos();
        DatosComunes->AbrirTablas();
        DatosComunes->AbrirdsFormularios();
        TqnIBDataSet &f = *DatosComunes->tFormularios;
        f.append();
        // A layout belongs to the company (2), whereas a listing belongs to the group (1).
        QCOMPARE(f.fieldByName("EMPRESA")->asInteger(), 2);
        f.fieldByName("NOMBRE")->setAsString("Albarán");
        f.fieldByName("FORMULARIO")->setAsString("x");
        f.fieldByName("TIPOFORMULARIO")->setAsInteger(3);
        f.post();
        // Type 3 has no name of its own, so the calculated field falls back to the same text as an
        // unnamed listing type.
        QCOMPARE(f.fieldByName("NombreTipoDocumento")->asString(), QString("Libre"));
    }

    void anIntervalAddedToABankMarksItModifiedAndReloadsByDays()
    {
        crearModulos();
        DatosComunes->AbrirTablas();
        Datos->AbrirDsBancos();
        TqnIBDataSet &bancos = *DatosComunes->tBancos;
        TqnIBDataSet &intervalos = *DatosComunes->tIntervalosDiasInteres;
        // The test rests on the sample: bank 01 is the current one and has the three intervals 30,
        // 60 and 90.
        QCOMPARE(bancos.fieldByName("CODIGO")->asString(), QString("01"));
        QCOMPARE(intervalos.recordCount(), 3);
        // The flag is cleared first, so finding it set after the post can come only from the
        // interval, as no field of the bank is touched.
        bancos.SetEstadoModificado(false);
        intervalos.append();
        // The interval takes its bank from the current record of tBancos, so the bank must not be
        // moved between opening and append.
        QCOMPARE(intervalos.fieldByName("BANCO")->asInteger(), bancos.fieldByName("IDBANCOS")->asInteger());
        intervalos.fieldByName("DIASINTERVALO")->setAsInteger(45);
        intervalos.fieldByName("PORCENTAJEINTERES")->setAsFloat(4.5);
        intervalos.post();
        QVERIFY(bancos.GetEstadoModificado());
        QStringList dias;
        // 45 was added last but must read second, which shows that the post reloads the intervals
        // in order of days instead of leaving the new row at the end.
        for (intervalos.first(); !intervalos.eof(); intervalos.next())
            dias << intervalos.fieldByName("DIASINTERVALO")->asString();
        QCOMPARE(dias, (QStringList{"30", "45", "60", "90"}));
    }

    void aNewBankTakesTheGroupAndDayDivisorZero()
    {
        crearModulos();
        DatosComunes->AbrirTablas();
        Datos->AbrirDsBancos();
        TqnIBDataSet &bancos = *DatosComunes->tBancos;
        bancos.append();
        QCOMPARE(bancos.fieldByName("DIVISORDIAS")->asInteger(), 0);
        QCOMPARE(bancos.fieldByName("GRUPOEMPRESAS")->asInteger(), 1);
        // Only the defaults matter here; cancelling keeps the half-filled bank out of the table.
        bancos.cancel();
    }

    void aNewCompanyGroupIsNotConsolidated()
    {
        crearModulos();
        DatosComunes->AbrirTablas();
        // The default is set by append itself, before any field is filled in.
        DatosComunes->tGruposEmpresas->append();
        QCOMPARE(DatosComunes->tGruposEmpresas->fieldByName("EMPRESACONSOLIDADASN")->asInteger(), 0);
        DatosComunes->tGruposEmpresas->cancel();
    }

    void newWarehousesUserGroupsAndUsersCarryTheirDefaults()
    {
        crearModulos();
        DatosComunes->AbrirTablas();
        // Datos opens the warehouses, but the dataset lives in DatosAlmacenes; user groups and
        // users live in DatosInternos and are opened directly below.
        Datos->AbrirDsAlmacenes();
        TqnIBDataSet &almacenes = *DatosAlmacenes->tAlmacenes;
        QVERIFY(almacenes.ControlAuditoria);
        QCOMPARE(almacenes.IdUsuarioActivo, 2);
        almacenes.append();
        QCOMPARE(almacenes.fieldByName("STOCKDISPONIBLE")->asInteger(), 1);
        QCOMPARE(almacenes.fieldByName("GRUPOEMPRESAS")->asInteger(), 1);
        almacenes.fieldByName("CODIGO")->setAsString("99");
        almacenes.fieldByName("NOMBRE")->setAsString("Almacén nuevo");
        almacenes.post();
        // The creation user is the dataset's IdUsuarioActivo, the session's user 2.
        QCOMPARE(almacenes.fieldByName("USUARIOALTA")->asInteger(), 2);

        TqnIBDataSet &grupos = *DatosInternos->tGruposUsuarios;
        grupos.open();
        grupos.append();
        QCOMPARE(grupos.fieldByName("VISIBLE")->asInteger(), 1);
        QCOMPARE(grupos.fieldByName("NIVELACCESO")->asInteger(), 4);
        // The new group must be dropped before the users are opened, because they depend on the
        // current group and need a saved one.
        grupos.cancel();

        grupos.first();
        // The users are a detail of the groups: opening them shows those of the current group, and
        // a new user takes its key.
        const int grupo = grupos.fieldByName("IDGRUPOSUSUARIOS")->asInteger();
        TqnIBDataSet &usuarios = *DatosInternos->tUsuarios;
        usuarios.open();
        QVERIFY(!usuarios.isEmpty());
        QCOMPARE(usuarios.fieldByName("GRUPOUSUARIOS")->asInteger(), grupo);
        usuarios.append();
        QCOMPARE(usuarios.fieldByName("VISIBLE")->asInteger(), 1);
        QCOMPARE(usuarios.fieldByName("GRUPOUSUARIOS")->asInteger(), grupo);
        usuarios.cancel();
    }

    void aWarehouseThatCannotBeSavedIsCancelledAndReported()
    {
        crearModulos();
        DatosComunes->AbrirTablas();
        Datos->AbrirDsAlmacenes();
        TqnIBDataSet &almacenes = *DatosAlmacenes->tAlmacenes;
        PresentadorGrabador &grabador = *m_grabador;
        almacenes.append();
        almacenes.fieldByName("CODIGO")->setAsString("98");
        almacenes.fieldByName("GRUPOEMPRESAS")->setAsInteger(1);
        // The code is new but the key is that of warehouse 01, so the server rejects the insert on
        // the primary key and not on the code.
        almacenes.fieldByName("IDALMACENES")->setAsInteger(
            almacenes.lookup("CODIGO", "01", "IDALMACENES").toInt()); // a key already taken
        // The exception still reaches the caller, after the insert has been cancelled and the
        // message shown. Back in Browse state, the dataset can be used again without a cancel by
        // the caller.
        QVERIFY_THROWS_EXCEPTION(std::exception, almacenes.post());
        QCOMPARE(almacenes.state(), data::DataSetState::Browse);
        QVERIFY(!grabador.mensajes.isEmpty());
        QCOMPARE(grabador.mensajes[0].clase, QString("aviso")); // a database error reads as a notice
        QVERIFY(grabador.mensajes[0].texto.contains("PK_ALMACENES"));
    }

    void usersWithTheirAccessLevel()
    {
        crearModulos();
        DatosComunes->AbrirTablas();
        TqnIBQuery &q = *DatosInternos->qUsuariosConsulta;
        q.open();
        // The lookups do not move the current record: after searching for SYSDBA and PEDRO, the
        // dataset is still on ANA, its first row.
        QCOMPARE(q.lookup("USUARIO", "SYSDBA", "NivelAcceso").toInt(), 1);
        QCOMPARE(q.lookup("USUARIO", "PEDRO", "NivelAcceso").toInt(), 4);
        QCOMPARE(q.fieldByName("USUARIO")->asString(), QString("ANA")); // ordered by login
    }

    void companyCurrenciesAndRates()
    {
        crearModulos();
        DatosComunes->AbrirTablas();
        CargarMonedasEmpresa();
        QCOMPARE(MonedaEmpresaSesion, 1);
        QCOMPARE(MonedaSecundariaSesion, 2);
        // QCOMPARE allows doubles a difference of only about one part in 10^12, so the rates must
        // arrive exactly as given here, with six decimals. Sales and purchases have separate
        // rates.
        QCOMPARE(CambioVentasSecundaria, 0.925926);
        QCOMPARE(CambioComprasSecundaria, 0.930233);
        QCOMPARE(DescripcionMonedaEmpresa, QString("Euro"));
        QCOMPARE(DescripcionMonedaSecundaria, QString("Dólar estadounidense"));
    }

    void currencyButtonsShowFlagAndName()
    {
        // Company 5 belongs to group 2, so both globals change together, and before the modules
        // exist.
        IdEmpresaSesion = 5; // "Ñandú Import € Export": dollars first, euros second
        IdGrupoEmpresasSesion = 2;
        crearModulos();
        DatosComunes->AbrirTablas();
        QPushButton empresa, secundaria;
        CargarBotonesMonedas(&empresa, &secundaria);
        QCOMPARE(empresa.text(), QString("Dólar estadounidense"));
        QCOMPARE(secundaria.text(), QString("Euro"));
        QVERIFY(!empresa.icon().isNull());
        QVERIFY(!secundaria.icon().isNull());
        // The currency query is left closed once the buttons are filled.
        QVERIFY(!DatosComunes->qMonedas->isActive());
        CargarBotonesMonedas(nullptr, &secundaria); // an absent button is skipped
    }

    void theCustomerListShowsTheGroupInTheCompanyCurrency()
    {
        // One customer in the session's group and one in group 2, so the list is shown both to
        // include and to leave out.
        ejecutar("insert into CLIENTES (IDCLIENTES, GRUPOEMPRESAS, CODIGO, NOMBRE, RIESGOCONCEDIDO, COMISION) "
                 "values (901, 1, '0000901', 'Bar Peñíscola', 1500, 2.5)");
        ejecutar("insert into CLIENTES (IDCLIENTES, GRUPOEMPRESAS, CODIGO, NOMBRE) "
                 "values (902, 2, '0000902', 'Del otro grupo')");
        crearModulos();
        DatosComunes->AbrirTablas();
        CargarMonedasEmpresa();
        DatosComunes->AbrirDsClientesQuery();
        TqnIBQuery &q = *DatosComunes->qClientesLista;
        QVERIFY(m_grabador->mensajes.isEmpty());
        QVERIFY(q.isActive());
        QCOMPARE(q.param("ParGrupoEmpresas").toInt(), 1);
        QVERIFY(q.lookup("IDCLIENTES", 902, "CODIGO").isNull()); // another group's customer
        // Goes through the whole list, so a sample customer of another group would be caught as
        // well as 902.
        for (q.first(); !q.eof(); q.next())
            QCOMPARE(q.fieldByName("GRUPOEMPRESAS")->asInteger(), 1);
        QVERIFY(q.locate("IDCLIENTES", 901));
        QCOMPARE(q.fieldByName("NOMBRE")->asString(), QString("Bar Peñíscola"));
        QVERIFY(q.findField("NombreCaracteristica10"));
        const TqnCampo *riesgo = q.GetqnCampo(q.fieldByName("RIESGOCONCEDIDO"));
        // In these descriptors Tipo 1 goes with amounts and Tipo 3 with percentages; the two
        // decimals match the company's price decimals.
        QCOMPARE(riesgo->Tipo, 1);
        QCOMPARE(riesgo->Decimales, 2);
        QVERIFY(riesgo->TextoFijoPosterior.isEmpty()); // the same currency: no symbol
        const TqnCampo *comision = q.GetqnCampo(q.fieldByName("COMISION"));
        QCOMPARE(comision->Tipo, 3);
        QCOMPARE(comision->TextoFijoPosterior, QString("%"));
        // Grids show the amounts through their descriptors.
        QCOMPARE(q.fieldByName("RIESGOCONCEDIDO")->displayText(), QString("1,500.00"));
        // 2.5 is first formatted to two decimals, then the fixed text is added: "2.50" and "%".
        QCOMPARE(q.fieldByName("COMISION")->displayText(), QString("2.50%"));
    }

    void aDatabaseErrorOnTheCustomerListIsShownAndSwallowed()
    {
        crearModulos();
        DatosComunes->AbrirTablas();
        // Closed after AbrirTablas has succeeded, so the error arises in the customer query
        // itself.
        DatosSesion->CerrarBaseDatosTessara();
        QStringList simples;
        // Simple messages go to a list instead of the screen. The lambda holds a reference to a
        // local, so the previous handler is put back before the checks, since a failing one
        // returns from the test at once.
        const ManejadorMensajeSimple anterior = setManejadorMensajeSimple([&](const QString &t) { simples << t; });
        DatosComunes->AbrirDsClientesQuery(); // nothing reaches the caller
        setManejadorMensajeSimple(anterior);
        QVERIFY(!DatosComunes->qClientesLista->isActive());
        QVERIFY(!m_grabador->mensajes.isEmpty());
        QCOMPARE(m_grabador->mensajes.last().clase, QString("aviso")); // the database error, as a notice
    }

    void withoutARateRowTheRatesStayZero()
    {
        // The currencies themselves stay in the database. The names come out empty along with the
        // rates, so CargarMonedasEmpresa loads them only when a rate row is found.
        ejecutar("delete from CAMBIODIVISAS");
        crearModulos();
        DatosComunes->AbrirTablas();
        CargarMonedasEmpresa();
        QCOMPARE(CambioVentasSecundaria, 0.0);
        QCOMPARE(CambioComprasSecundaria, 0.0);
        QVERIFY(DescripcionMonedaEmpresa.isEmpty());
        QVERIFY(DescripcionMonedaSecundaria.isEmpty());
    }
};

// Gives the tests a QApplication, which the QPushButton test needs.
QTEST_MAIN(tst_DatosComunes)
#include "tst_datoscomunes.moc"
