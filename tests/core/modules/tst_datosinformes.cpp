/*
 * Runs the report queries and the sample datasets on rows with known figures and checks which rows
 * come out, in what order, with which calculated texts and column layouts. A test writes its rows
 * first, then abrirSesion creates the modules, opens the tables and loads the currencies, and the
 * test opens the query it is after. Company and group come either from the session globals or from
 * parameters the test sets, and the checks tell the two apart. Column formatting is read through
 * the field descriptors, mostly with tipoDe. Most written rows have ids from 9001 up, so they are
 * easy to tell from the sample's.
 */
#include "core/data/tqncampo.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/datosempresa.h"
#include "platform/text/formatsettings.h"
#include "tests/core/modules/entornomodulos.h"

#include <QRegularExpression>
#include <QTest>

// The report queries of the common module and the sample datasets of the hub module, on
// rows each test writes itself (the sample rows of those tables are removed first).
class tst_DatosInformes : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;

    // Two invoices of company 2 with the same totals, one of them shared by two agents, and an
    // invoice of company 1; masters with ids of their own.
    void facturasDeComisiones()
    {
        // Deletions run from the dependent tables to the invoices, and insertions from the masters
        // to the agent lines, so each row finds the ones it refers to. Invoice 9001 goes wholly to
        // agent 9001 (base 1000); invoice 9002 is split 600 and 400 between agents 9001 and 9002;
        // invoice 9003 belongs to company 1 and must stay out of company 2's reports. The
        // collected 200.005 has three decimals on purpose, to exercise the rounding of the pending
        // amount. The totals tests below depend on these figures.
        m_entorno.ejecutar({
            "delete from ALCOHOL_RESUMENGRADO",
            "delete from ALCOHOL_RESUMENPRECINTAS",
            "delete from RESUMENVENTAAGENTES",
            "delete from FACTURASVENTA",
            "insert into SERIESFACTURAS (IDSERIESFACTURAS, EMPRESA, CODIGO, NOMBRE) values (9001, 2, 'T', 'Serie de prueba')",
            "insert into SERIESFACTURAS (IDSERIESFACTURAS, EMPRESA, CODIGO, NOMBRE) values (9002, 1, 'T', 'Otra empresa')",
            "insert into FORMASPAGO (IDFORMASPAGO, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, 'TST', 'Recibo 30 días')",
            "insert into AGENTESVENTA (IDAGENTESVENTA, EMPRESA, CODIGO, NOMBRE, PORCENTAJECOMISION, COMISIONFIJA) "
            "values (9001, 2, 'Z1', 'Agente Núñez', 3.5, 10)",
            "insert into AGENTESVENTA (IDAGENTESVENTA, EMPRESA, CODIGO, NOMBRE) values (9002, 2, 'Z2', 'Agente Peña')",
            "insert into CLIENTES (IDCLIENTES, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, '0009001', 'Bar Ñandú')",
            "insert into FACTURASVENTA (IDFACTURASVENTA, EMPRESA, SERIEFACTURA, NUMERO, FECHAALTAFACTURA, CLIENTE, "
            "FORMAPAGO, TOTALBASE, TOTALIVA, TOTALFACTURA, IMPORTECOBRADO) "
            "values (9001, 2, 9001, 1, '01/10/2024', 9001, 9001, 1000, 210, 1210, 200.005)",
            "insert into FACTURASVENTA (IDFACTURASVENTA, EMPRESA, SERIEFACTURA, NUMERO, FECHAALTAFACTURA, CLIENTE, "
            "FORMAPAGO, TOTALBASE, TOTALIVA, TOTALFACTURA, IMPORTECOBRADO) "
            "values (9002, 2, 9001, 2, '01/11/2024', 9001, 9001, 1000, 210, 1210, 200.005)",
            "insert into FACTURASVENTA (IDFACTURASVENTA, EMPRESA, SERIEFACTURA, NUMERO, FECHAALTAFACTURA, CLIENTE, "
            "FORMAPAGO, TOTALBASE, TOTALIVA, TOTALFACTURA, IMPORTECOBRADO) "
            "values (9003, 1, 9002, 1, '01/12/2024', 9001, 9001, 50, 10.5, 60.5, 0)",
            "insert into RESUMENVENTAAGENTES (IDRESUMENVENTAAGENTES, FACTURAVENTA, AGENTEVENTA, TOTALBASEIMPONIBLE, "
            "PORCENTAJEMEDIOCOMISION, TOTALIMPORTECOMISION) values (9001, 9001, 9001, 1000, 3.5, 35)",
            "insert into RESUMENVENTAAGENTES (IDRESUMENVENTAAGENTES, FACTURAVENTA, AGENTEVENTA, TOTALBASEIMPONIBLE, "
            "PORCENTAJEMEDIOCOMISION, TOTALIMPORTECOMISION) values (9002, 9002, 9001, 600, 3.5, 21)",
            "insert into RESUMENVENTAAGENTES (IDRESUMENVENTAAGENTES, FACTURAVENTA, AGENTEVENTA, TOTALBASEIMPONIBLE, "
            "PORCENTAJEMEDIOCOMISION, TOTALIMPORTECOMISION) values (9003, 9002, 9002, 400, 2, 8)",
            "insert into RESUMENVENTAAGENTES (IDRESUMENVENTAAGENTES, FACTURAVENTA, AGENTEVENTA, TOTALBASEIMPONIBLE) "
            "values (9004, 9003, 9001, 50)",
        });
    }

    // Call it after writing rows and setting session globals, since the modules read both. The
    // currencies are loaded here because the column layouts are checked against the session's
    // currency and decimals. Any message shown up to this point fails the check, with its text as
    // the reason.
    void abrirSesion()
    {
        m_entorno.crearModulos();
        DatosComunes->AbrirTablas();
        CargarMonedasEmpresa();
        QVERIFY2(m_entorno.grabador->mensajes.isEmpty(),
                 m_entorno.grabador->mensajes.isEmpty() ? "" : qPrintable(m_entorno.grabador->mensajes[0].texto));
    }

    // Gives -1 when the field has no descriptor, which differs from 0, a descriptor to which no
    // layout has been applied. In these tests 1 goes with amounts, 2 with quantities and 3 with
    // percentages. The field must exist in the query.
    static int tipoDe(TqnIBQuery &q, const char *campo)
    {
        const TqnCampo *c = q.GetqnCampo(q.fieldByName(QLatin1String(campo)));
        return c ? c->Tipo : -1;
    }

private slots:
    // Global and set once; the expected texts "1,210.00" and "7.22" depend on it.
    void initTestCase()
    {
        text::setFormatSettings(text::FormatSettings()); // "." decimals, "," thousands
    }

    // Runs before each test and each data row, so commissionTexts starts from a prepared
    // environment for each of its rows.
    void init()
    {
        m_entorno.preparar();
    }

    void cleanup()
    {
        m_entorno.liberar();
    }

    void theCommissionSummaryListsTheCompanysAgentLines()
    {
        facturasDeComisiones();
        abrirSesion();
        TqnIBQuery &q = *DatosComunes->qResumenComisiones;
        q.open();
        // The test never sets this parameter: opening the query fills it with the session's
        // company.
        QCOMPARE(q.param("ParEmpresa").toInt(), 2);
        // Invoice 1 gives one line and invoice 2 one per agent, hence three.
        QCOMPARE(q.recordCount(), 3); // company 1's invoice stays out
        // By agent, series and number; the pending amount rounded by the server.
        QStringList orden;
        for (q.first(); !q.eof(); q.next())
            orden << q.fieldByName("CODIGOAGENTE_FICHA")->asString() + "/" + q.fieldByName("NUMERO")->asString();
        // Agent comes before number: both lines of Z1 precede the one of Z2, although Z1/2 and
        // Z2/2 are the same invoice.
        QCOMPARE(orden, (QStringList{"Z1/1", "Z1/2", "Z2/2"}));
        q.first();
        // 1210 - 200.005 = 1009.995, which rounds to 1010.00 at two decimals.
        QCOMPARE(q.fieldByName("PENDIENTECOBRO")->asFloat(), 1010.0);
        QCOMPARE(q.fieldByName("NOMBREAGENTE_FICHA")->asString(), QString("Agente Núñez"));
        QCOMPARE(q.fieldByName("CODIGOFORMAPAGO_FICHA")->asString(), QString("TST"));
        QCOMPARE(q.fieldByName("CODIGOSERIEFACTURA_FICHA")->asString(), QString("T"));
        // The test customer has no customer type. An inner join would drop its invoices from the
        // summary instead of giving a null here.
        QVERIFY(q.fieldByName("IDTIPOSCLIENTES")->isNull()); // left joins
        // Amounts without conversion at the company's price decimals, percentages as such.
        QCOMPARE(tipoDe(q, "TOTALFACTURA"), 1);
        QCOMPARE(q.GetqnCampo(q.fieldByName("TOTALFACTURA"))->Decimales, DecimalesPrecioEmpresa);
        QCOMPARE(q.fieldByName("TOTALFACTURA")->displayText(), QString("1,210.00"));
        QCOMPARE(q.fieldByName("COMISIONFIJA_FICHA")->displayText(), QString("10.00"));
        QCOMPARE(tipoDe(q, "PORCENTAJECOMISION_FICHA"), 3);
        // Two decimals and no "%" sign, unlike the commission column of the customer list.
        QCOMPARE(q.fieldByName("PORCENTAJECOMISION_FICHA")->displayText(), QString("3.50"));
        QCOMPARE(q.fieldByName("NOMBRECLIENTE_FICHA")->displayText(), QString("Bar Ñandú"));
        // The report form keeps the text up to the line with the company filter.
        const QStringList lineas = q.sqlText().split('\n');
        // The SQL is checked line by line: exactly one line may begin with the word WHERE, and the
        // last must begin with ORDER BY. Whoever reformats the query has to keep these line
        // breaks.
        QCOMPARE(lineas.filter(QRegularExpression("^WHERE\\b")).size(), 1);
        QVERIFY(lineas.last().startsWith("ORDER BY"));
    }

    void theTotalsKeepInvoicesWithEqualTotalsApartAndHaveNoLayout()
    {
        facturasDeComisiones();
        abrirSesion();
        TqnIBQuery &resumen = *DatosComunes->qResumenComisiones;
        TqnIBQuery &totales = *DatosComunes->qTotalResumenComisiones;
        IdEmpresaSesion = 2;
        // A deliberately wrong company, so that finding 2 after the totals are opened proves that
        // opening them has changed it.
        resumen.setParam("ParEmpresa", 77);
        totales.setParam("ParEmpresa", 2);
        totales.open();
        // Opening the totals sets the summary's company, and formats neither of the two.
        QCOMPARE(resumen.param("ParEmpresa").toInt(), 2);
        // Just the parameter is passed on; the summary itself is not opened.
        QVERIFY(!resumen.isActive());
        QCOMPARE(tipoDe(totales, "TOTALFACTURA"), 0);
        // Invoices 1 and 2 have the same totals: both count, invoice 2 once per agent.
        QCOMPARE(totales.recordCount(), 3);
        // The two sums behave differently because the base is held per agent line while the
        // invoice total is repeated on each line.
        double facturado = 0, base = 0;
        for (totales.first(); !totales.eof(); totales.next()) {
            facturado += totales.fieldByName("TOTALFACTURA")->asFloat();
            base += totales.fieldByName("TOTALBASEIMPONIBLE")->asFloat();
        }
        // 1000 + 600 + 400: the split base adds up to that of the two invoices.
        QCOMPARE(base, 2000.0);
        // 1210 x 3: invoice 2 is counted once for each of its two agents. Merging rows with equal
        // totals would give a smaller sum.
        QCOMPARE(facturado, 3630.0);
        // The memory table of the sums has the 18 totals as floating-point fields.
        TqnRxMemoryData &rx = *DatosComunes->RxTotalResumenComisiones;
        QCOMPARE(rx.fieldCount(), 18);
        // Each field of the memory table must have a column of the same name in the totals query,
        // so a column renamed in one has to be renamed in the other.
        for (int i = 0; i < rx.fieldCount(); ++i) {
            QVERIFY(totales.findField(rx.field(i)->fieldName()));
            QCOMPARE(rx.field(i)->dataType(), data::FieldType::Float);
        }
        rx.open();
        rx.append();
        // A new row reads as zero, so a sum can start from it directly.
        QCOMPARE(rx.fieldByName("PENDIENTECOBRO")->asFloat(), 0.0);
        rx.cancel();
    }

    void theLayoutsLeaveOtherDatasetsAlone()
    {
        facturasDeComisiones();
        abrirSesion();
        TqnIBQuery &totales = *DatosComunes->qTotalResumenComisiones;
        totales.setParam("ParEmpresa", 2);
        totales.open();
        // The totals query shares column names such as TOTALFACTURA with the summary. The layout
        // methods must therefore go by the dataset they are given, not by its columns, and leave
        // type and onGetText untouched.
        DatosComunes->SetqnCamposUltimoPrecio(totales);
        DatosComunes->SetqnCamposResumenComisiones(totales);
        // A table that is neither of the two reports must also pass through without an exception.
        DatosComunes->SetqnCamposUltimoPrecio(*DatosComunes->tEmpresas);
        QCOMPARE(tipoDe(totales, "TOTALFACTURA"), 0);
        QVERIFY(!totales.fieldByName("TOTALFACTURA")->onGetText);
    }

    void lastPricesGetTheirLayoutTitlesAndParameters()
    {
        abrirSesion();
        TqnIBQuery &q = *DatosComunes->qListadoUltimoPrecio;
        // The number of parameters and the names at both ends are fixed here, so adding or moving
        // one in the SQL shows up in this test.
        QCOMPARE(q.paramNames().size(), 26);
        QCOMPARE(q.paramNames().first(), QString("PARFILTRARCLIENTES"));
        QCOMPARE(q.paramNames().last(), QString("PAREMPRESA"));
        // The PARFILTRAR parameters get 0 and the remaining ones null, which leaves the rows
        // unfiltered. Each parameter needs some value before the open; PARARTDESCATALOGADOS and
        // PAREMPRESA get their real ones just below.
        for (const QString &p : q.paramNames())
            q.setParam(p, p.startsWith("PARFILTRAR") || p == "PARARTDESCATALOGADOS" ? QVariant(0) : QVariant());
        q.setParam("PARARTDESCATALOGADOS", 2);
        // Company 1 although the session is in company 2: this query goes by its parameter, and
        // the sample sales are in company 1.
        q.setParam("PAREMPRESA", 1);
        q.open();
        QCOMPARE(tipoDe(q, "PRECIO"), 1);
        QCOMPARE(q.GetqnCampo(q.fieldByName("PRECIO"))->Decimales, 2);
        QCOMPARE(tipoDe(q, "CANTIDADCAJAS"), 2);
        QCOMPARE(tipoDe(q, "PORCENTAJEDESCUENTOS"), 3);
        // The prices are in the company's own currency, so no symbol follows them.
        QVERIFY(q.GetqnCampo(q.fieldByName("PRECIO"))->TextoFijoPosterior.isEmpty());
        QCOMPARE(q.fieldByName("CODIGOCLIENTE")->displayLabel(), QString("Cod Cliente"));
        QCOMPARE(q.fieldByName("FECHAALBARAN")->displayLabel(), QString("FechaVenta"));
        QCOMPARE(q.fieldByName("CODIGOFAMILIA")->displayLabel(), QString("Cod Famili"));
        QCOMPARE(q.fieldByName("FECHAALBARAN")->displayFormat(), QString("dd/mm/yyyy"));
        QVERIFY(!q.isEmpty()); // the sample sales of company 1
        // Depends on the sample rows and on the order of the query; a change in either can move
        // another price to the front.
        QCOMPARE(q.fieldByName("PRECIO")->asFloat(), 7.22); // the first sample price
        QCOMPARE(q.fieldByName("PRECIO")->displayText(), QString("7.22"));

        // The purchase query has its own parameter list, three shorter. Its rows are not checked,
        // just its layout.
        TqnIBQuery &compras = *DatosComunes->qListadoUltimoPrecioCompra;
        QCOMPARE(compras.paramNames().size(), 23);
        for (const QString &p : compras.paramNames())
            compras.setParam(p, p.startsWith("PARFILTRAR") ? QVariant(0) : QVariant());
        compras.setParam("PARARTDESCATALOGADOS", 2);
        compras.setParam("PAREMPRESA", 2);
        compras.open();
        QCOMPARE(tipoDe(compras, "IMPORTELINEA"), 1);
        QCOMPARE(tipoDe(compras, "CANTIDADSTOCK2"), 2);
        // The purchase listing gets column types but keeps the field name as its title, unlike the
        // sales listing above.
        QCOMPARE(compras.fieldByName("CODIGOPROVEEDOR")->displayLabel(), QString("CODIGOPROVEEDOR"));
    }

    void alcoholSummariesByGradeAndBySeal()
    {
        // Also empties both alcohol tables, so the rows inserted next are the only ones in them.
        facturasDeComisiones();
        // Written in a different order from the expected one, so that the query's own ordering is
        // tested. The row of invoice 9003 belongs to company 1 and must not appear.
        m_entorno.ejecutar({
            "insert into ALCOHOL_RESUMENGRADO (IDFACTURAVENTA, GRADO, LITROS, TIPO) values (9002, 40, 7, 'DES')",
            "insert into ALCOHOL_RESUMENGRADO (IDFACTURAVENTA, GRADO, LITROS, TIPO) values (9001, 13, 9, 'VIN')",
            "insert into ALCOHOL_RESUMENGRADO (IDFACTURAVENTA, GRADO, LITROS, TIPO) values (9001, 4.5, 33, 'CER')",
            "insert into ALCOHOL_RESUMENGRADO (IDFACTURAVENTA, GRADO, LITROS, TIPO) values (9003, 40, 1, 'DES')",
            "insert into ALCOHOL_RESUMENPRECINTAS (IDFACTURAVENTA, CAPACIDAD, CANTIDAD, LITROS) values (9001, 0.7, 10, 7)",
        });
        abrirSesion();
        TqnIBQuery &grado = *DatosComunes->qAlcoholResumenGrado;
        grado.setParam("PAREMPRESA", 2);
        grado.open();
        QStringList filas;
        for (grado.first(); !grado.eof(); grado.next())
            filas << grado.fieldByName("NUMEROFACTURA")->asString() + " " + grado.fieldByName("GRADO")->asString() + " "
                         + grado.fieldByName("TIPO")->asString();
        // The grade is sorted as a number: as text, "13" would come before "4.5". Invoice 2
        // follows because it is dated one day later.
        QCOMPARE(filas, (QStringList{"1 4.5 CER", "1 13 VIN", "2 40 DES"})); // by date, series, grade
        grado.first();
        QCOMPARE(grado.fieldByName("CODIGOSERIEFACTURA")->asString(), QString("T"));
        QCOMPARE(grado.fieldByName("NOMBRECLIENTE")->asString(), QString("Bar Ñandú"));
        // The server reads the literal '01/10/2024' month first, so it is 10 January and not 1
        // October.
        QCOMPARE(grado.fieldByName("FECHAFACTURA")->asDateTime().date(), QDate(2024, 1, 10));

        TqnIBQuery &precintas = *DatosComunes->qAlcoholResumenPrecintas;
        precintas.setParam("PAREMPRESA", 2);
        precintas.open();
        // The seal summary is filtered by its own PAREMPRESA and gets the customer code through
        // the invoice.
        QCOMPARE(precintas.recordCount(), 1);
        QCOMPARE(precintas.fieldByName("CAPACIDAD")->asFloat(), 0.7);
        QCOMPARE(precintas.fieldByName("CODIGOCLIENTE")->asString(), QString("0009001"));
    }

    void theGroupQueryHoldsTheSessionsGroup()
    {
        abrirSesion();
        // Opened without setting a parameter, so the single row comes from the session's group.
        DatosComunes->qGruposEmpresas->open();
        QCOMPARE(DatosComunes->qGruposEmpresas->recordCount(), 1);
        QCOMPARE(DatosComunes->qGruposEmpresas->fieldByName("IDGRUPOSEMPRESAS")->asInteger(), 1);
    }

    void aSavedCompanyIsReadBackWithItsJoinedNames()
    {
        abrirSesion();
        TqnIBDataSet &empresas = *DatosComunes->tEmpresas;
        // The name comes from a join, not from a column of the company, so it changes only if the
        // record is read again after the post.
        QCOMPARE(empresas.fieldByName("NOMBREMONEDASECUNDARIA")->asString(), QString("Dólar estadounidense"));
        empresas.edit();
        empresas.fieldByName("MONEDASECUNDARIA")->setAsInteger(1);
        empresas.post();
        // Currency 2 was replaced by 1, and the name follows without reopening the table.
        QCOMPARE(empresas.fieldByName("NOMBREMONEDASECUNDARIA")->asString(), QString("Euro"));
        // The refresh must stay on the edited company, as the table holds the other companies of
        // the group too.
        QCOMPARE(empresas.fieldByName("IDEMPRESAS")->asInteger(), 2);
        // The post also records the session's user as the last one to modify the company.
        QCOMPARE(empresas.fieldByName("USUARIOMODIFICACION")->asInteger(), 2);
    }

    void withoutDeliveryRunsBothDatasetsOpenEmpty()
    {
        // Lines go before the headers they refer to.
        m_entorno.ejecutar({"delete from REPARTOSLINEAS", "delete from REPARTOSCABECERA"});
        abrirSesion();
        Datos->AbrirRepartosLiquidacion();
        QVERIFY(Datos->tRepartosCabeceras->isActive());
        QVERIFY(Datos->tRepartosCabeceras->isEmpty());
        QVERIFY(Datos->tRepartosLineas->isActive());
        QVERIFY(Datos->tRepartosLineas->isEmpty());
        // Without a header there is no key to pass on. The null parameter matches no line, so the
        // detail opens empty instead of failing.
        QVERIFY(Datos->tRepartosLineas->param("REPARTOCABECERA").isNull());
    }

    void theFirstDeliveryRunOpensWithItsLinesByArticle()
    {
        // Masters come before the rows that use them. The line written first has article ZZ02 and
        // the second ZZ01, so the expected order by article code is the reverse of the order of
        // insertion. The second line has no lot and its article no family, so optional joins are
        // covered too. The seller is whichever sample agent has the lowest id, since the test just
        // needs one that exists.
        m_entorno.ejecutar({
            "insert into GRUPOSFAMILIAS (IDGRUPOSFAMILIAS, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, 'ZZ', 'Grupo')",
            "insert into FAMILIASARTICULOS (IDFAMILIASARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, GRUPOFAMILIA) "
            "values (9001, 1, 'ZBE', 'Bebidas €', 9001)",
            "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, FAMILIA) values (9001, 1, 'ZZ02', 'Vino', 9001)",
            "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, TIPOARTICULO) values (9002, 1, 'ZZ01', 'Caja', 'E')",
            "insert into LOTES (IDLOTES, ARTICULO, NUMEROLOTE) values (9001, 9001, 'L-24/001')",
            "insert into REPARTOSCABECERA (IDREPARTOSCABECERA, GRUPOEMPRESAS, NUMEROCARGA, ESTADO, VENDEDOR) "
            "values (9001, 1, 17, 'A', (select min(IDAGENTESVENTA) from AGENTESVENTA))",
            "insert into REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, LOTE, CAJAS) values (9001, 9001, 9001, 9001, 3)",
            "insert into REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CAJAS) values (9002, 9001, 9002, 5)",
        });
        abrirSesion();
        Datos->AbrirRepartosLiquidacion();
        TqnIBDataSet &cabecera = *Datos->tRepartosCabeceras;
        TqnIBDataSet &lineas = *Datos->tRepartosLineas;
        QCOMPARE(cabecera.recordCount(), 1);
        QCOMPARE(cabecera.fieldByName("NUMEROCARGA")->asInteger(), 17);
        QVERIFY(!cabecera.fieldByName("CODIGOVENDEDOR")->asString().isEmpty());
        // The header's key becomes the parameter of the lines, which is how the detail follows its
        // master.
        QCOMPARE(lineas.param("REPARTOCABECERA").toInt(), 9001);
        QCOMPARE(lineas.recordCount(), 2);
        QCOMPARE(lineas.fieldByName("CODIGOARTICULO")->asString(), QString("ZZ01"));
        // The line without a lot stays in the list, with a null lot number.
        QVERIFY(lineas.fieldByName("NUMEROLOTE")->isNull());
        lineas.next();
        QCOMPARE(lineas.fieldByName("NUMEROLOTE")->asString(), QString("L-24/001"));
        QCOMPARE(lineas.fieldByName("NOMBREFAMILIA")->asString(), QString("Bebidas €"));
        // Without transaction control, a line added here takes its key from the generator on post.
        QVERIFY(!lineas.ControlTransacciones);
        // Both flags are off, and the key is still null after append; a new listing or warehouse
        // behaves differently because its dataset works with other settings.
        QVERIFY(!lineas.CommitOnPost);
        lineas.append();
        QVERIFY(lineas.fieldByName("IDREPARTOSLINEAS")->isNull());
        lineas.fieldByName("REPARTOCABECERA")->setAsInteger(9001);
        lineas.fieldByName("ARTICULO")->setAsInteger(9002);
        lineas.post();
        QVERIFY(lineas.fieldByName("IDREPARTOSLINEAS")->asInteger() > 0);
    }

    // QString() stands for a database null, which is not the same as an empty text. The letter P
    // means different things in the two columns: as an article type it reads "Punto Verde", as a
    // calculation type "% Litros".
    void commissionTexts_data()
    {
        QTest::addColumn<QString>("tipoArticulo");
        QTest::addColumn<QString>("tipoCalculo");
        QTest::addColumn<QString>("textoArticulo");
        QTest::addColumn<QString>("textoCalculo");
        QTest::newRow("a null article type is a normal article") << QString() << "P" << "Normal" << "% Litros";
        QTest::newRow("returnable, per box") << "S" << "I" << "Retornable" << "€ Caja";
        QTest::newRow("non-returnable") << "N" << "P" << "No Retornable" << "% Litros";
        QTest::newRow("SGAE fee") << "C" << "I" << "Canon SGAE" << "€ Caja";
        QTest::newRow("green dot") << "P" << "P" << "Punto Verde" << "% Litros";
        // An unknown or null calculation type gives an empty text, whereas a null article type
        // reads "Normal": the two columns have different fallbacks.
        QTest::newRow("another calculation type reads empty") << "B" << "X" << "Barril" << "";
        QTest::newRow("a null calculation type reads empty") << "E" << QString() << "Envase" << "";
    }

    void commissionTexts()
    {
        QFETCH(QString, tipoArticulo);
        QFETCH(QString, tipoCalculo);
        // Turns a test value into SQL: "P" becomes 'P' in quotes, and a null QString becomes the
        // bare word null. isNull is needed here, since isEmpty would also be true for an empty
        // text.
        auto literal = [](const QString &v) { return v.isNull() ? QString("null") : "'" + v + "'"; };
        const QString articulo = literal(tipoArticulo), calculo = literal(tipoCalculo);
        // Both tables are emptied so that each listing holds exactly the one row written below.
        m_entorno.ejecutar({"delete from COMISIONESCOMPLEJAS", "delete from TMPLIQUIDACIONCOMISIONESCOMP"});
        // The text behind qPrintable lives until the end of this statement, so the pointer may be
        // passed on directly but not kept in a variable.
        m_entorno.ejecutar(qPrintable(
            "insert into COMISIONESCOMPLEJAS (IDCOMISIONESCOMPLEJAS, EMPRESA, TIPOARTICULO, TIPOCALCULO, VALOR) "
            "values (9001, 2, " + articulo + ", " + calculo + ", 1.5)"));
        m_entorno.ejecutar(qPrintable("insert into TMPLIQUIDACIONCOMISIONESCOMP (CODIGOAGENTE, TIPOARTICULO, "
                                      "TIPOCALCULO) values ('01', " + articulo + ", " + calculo + ")"));
        abrirSesion();
        Datos->AbrirComisionesComplejasFicha();
        Datos->AbrirLiquidacionComisiones();
        // Both listings must translate the letters alike, so a change to the texts of one query
        // has to be made in the other.
        for (TqnIBQuery *q : {Datos->qAgentesComisionesComplejasListado, Datos->qLiquidacionComisionesComplejasListado}) {
            QCOMPARE(q->recordCount(), 1);
            QTEST(q->fieldByName("TIPODEARTICULO")->asString(), "textoArticulo");
            QTEST(q->fieldByName("TIPODECALCULO")->asString(), "textoCalculo");
        }
    }

    void theSettlementIsOrderedByAgentProfileAndTypeText()
    {
        // Inserted out of order, with a null article type to show that its text "Normal" takes
        // part in the listing.
        m_entorno.ejecutar({
            "delete from TMPLIQUIDACIONCOMISIONESCOMP",
            "insert into TMPLIQUIDACIONCOMISIONESCOMP (CODIGOAGENTE, CODIGOPERFIL, TIPOARTICULO) values ('02', 'A', 'E')",
            "insert into TMPLIQUIDACIONCOMISIONESCOMP (CODIGOAGENTE, CODIGOPERFIL, TIPOARTICULO) values ('01', 'B', 'S')",
            "insert into TMPLIQUIDACIONCOMISIONESCOMP (CODIGOAGENTE, CODIGOPERFIL, TIPOARTICULO) values ('01', 'B', 'E')",
            "insert into TMPLIQUIDACIONCOMISIONESCOMP (CODIGOAGENTE, CODIGOPERFIL, TIPOARTICULO) values ('01', 'A', null)",
        });
        abrirSesion();
        Datos->AbrirLiquidacionComisiones();
        TqnIBQuery &q = *Datos->qLiquidacionComisionesComplejasListado;
        QStringList orden;
        for (q.first(); !q.eof(); q.next())
            orden << q.fieldByName("CODIGOAGENTE")->asString() + q.fieldByName("CODIGOPERFIL")->asString() + " "
                         + q.fieldByName("TIPODEARTICULO")->asString();
        // The agent decides first, so 02A comes last although its profile A precedes B; within 01B
        // the rows follow the article text.
        QCOMPARE(orden, (QStringList{"01A Normal", "01B Envase", "01B Retornable", "02A Envase"}));
    }

    void theBonusSampleIsTheSessionsGroupAndTheDeliveryNoteTableIsEmpty()
    {
        // Company 4 belongs to group 2. Both globals are changed before the modules are created,
        // so the session is consistent from the start.
        IdEmpresaSesion = 4;
        IdGrupoEmpresasSesion = 2;
        abrirSesion();
        TqnIBQuery &q = *Datos->qClientesBonificacionesListado;
        // The reopened query must carry the session's group, 2, without the test setting the
        // parameter.
        Reabrir(q);
        QCOMPARE(q.param("ParGrupoEmpresas").toInt(), 2);
        // These checks also hold for an empty result, because the fields exist once the query is
        // open.
        QVERIFY(q.findField("CODIGO"));
        QVERIFY(q.findField("TIPOARTICULO"));
        for (q.first(); !q.eof(); q.next())
            QCOMPARE(q.fieldByName("TIPOARTICULO")->asString(), QString("A"));

        TqnRxMemoryData &albaranes = *Datos->qnRxAlbaranesReparto;
        // The field list is declared in the module and not read from a query, so this count has to
        // be updated when a field is added.
        QCOMPARE(albaranes.fieldCount(), 74);
        albaranes.open();
        QVERIFY(albaranes.isEmpty());
        QVERIFY(albaranes.findField("NUMEROREPARTO"));
        QVERIFY(albaranes.findField("repartidor2"));
        // The data source must point at this same memory table, or whatever is bound to it would
        // show other rows.
        QCOMPARE(Datos->dsRxAlbaranesReparto->dataSet(), &albaranes);
    }
};

QTEST_MAIN(tst_DatosInformes)
#include "tst_datosinformes.moc"
