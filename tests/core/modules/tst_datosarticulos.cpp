/*
 * Runs the two article data modules against a prepared database and compares the datasets they
 * open with expected columns, labels and figures. Each test gets a fresh setup from the shared
 * environment member, opens a session for company 1 and then works through the module objects
 * DatosArticulos and IBDatosArticulos. Tests that need rows of their own insert them before
 * opening the session, so the queries already find them. Results are read from the dataset's
 * current record, so moving the cursor is part of the checks. Several tests end by requiring that
 * the environment's recorder holds no messages.
 */
#include "core/modules/tdatosarticulos.h"
#include "core/modules/tibdatosarticulos.h"
#include "platform/text/numberformat.h"
#include "tests/core/modules/columnascomprasarticulos.h"
#include "tests/core/modules/entornomodulos.h"

#include <QTest>

// The articles data modules on the sample database, company 1 of group 1.
class tst_DatosArticulos : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;

    // Three articles of group 1 of their own: 901 with one stock in warehouses "01" and "02"
    // (tariff price 3.00), 902 with double stock in "01" only, 903 without warehouse rows.
    void articulosDePrueba()
    {
        // The articles go in before the rows that refer to them. Warehouses and the tariff are
        // looked up by group and code, so no generated id is written here; if a code were absent,
        // the INSERT ... SELECT would add no row and raise no error, and the fault would only show
        // later as a missing row or a wrong sum. The stocks are fractional on purpose, and "02"
        // holds a negative one, so that rounding and the negative columns have something to act
        // on.
        m_entorno.ejecutar({
            "INSERT INTO ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, DOBLESTOCK, PRECIOMEDIOCOSTE, "
            "PRECIOULTIMACOMPRA) VALUES (901, 1, 'ZZ901', 'Uno', 0, 1.5, 2)",
            "INSERT INTO ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, DOBLESTOCK, PRECIOMEDIOCOSTE, "
            "PRECIOULTIMACOMPRA) VALUES (902, 1, 'ZZ902', 'Doble', 1, 1.5, 2)",
            "INSERT INTO ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, DOBLESTOCK, PRECIOMEDIOCOSTE, "
            "PRECIOULTIMACOMPRA) VALUES (903, 1, 'ZZ903', 'Sin almacén', 0, 1.5, 2)",
            "INSERT INTO ARTICULOSALMACEN (ARTICULO, ALMACEN, ARTICULOCARACTERISTICA, STOCKACTUAL1, STOCKACTUAL2, "
            "STOCKINICIAL1, STOCKINICIAL2, STOCKMAXIMO1, STOCKMAXIMO2, STOCKMINIMO1, STOCKMINIMO2, PENDIENTERECIBIR1, "
            "PENDIENTESERVIR1, DEPOSITO1, REPARACION, ENVIORMA, VALORSTOCKINICIAL, VALORSTOCKACTUAL) "
            "SELECT 901, IDALMACENES, 901, 10.4, 1.2, 3.25, 0.5, 10.6, 2.2, 1.4, 0.3, 0.7, 2.2, 0.4, 1.1, 0.2, 5.5, "
            "20.25 FROM ALMACENES WHERE GRUPOEMPRESAS = 1 AND CODIGO = '01'",
            "INSERT INTO ARTICULOSALMACEN (ARTICULO, ALMACEN, ARTICULOCARACTERISTICA, STOCKACTUAL1, STOCKACTUAL2, "
            "STOCKINICIAL1, STOCKINICIAL2, STOCKMAXIMO1, STOCKMAXIMO2, STOCKMINIMO1, STOCKMINIMO2, PENDIENTERECIBIR1, "
            "PENDIENTESERVIR1, DEPOSITO1, REPARACION, ENVIORMA, VALORSTOCKINICIAL, VALORSTOCKACTUAL) "
            "SELECT 901, IDALMACENES, 901, -4.1, 0.3, 1, 0.25, 0.6, 0.1, 0.4, 0.1, 0.6, 0.1, 0.5, 0, 0.1, 1, "
            "-30.5 FROM ALMACENES WHERE GRUPOEMPRESAS = 1 AND CODIGO = '02'",
            "INSERT INTO ARTICULOSALMACEN (ARTICULO, ALMACEN, ARTICULOCARACTERISTICA, STOCKACTUAL1, STOCKACTUAL2, "
            "STOCKINICIAL1, STOCKINICIAL2, STOCKMAXIMO2, PENDIENTERECIBIR2, PENDIENTESERVIR2, VALORSTOCKACTUAL) "
            "SELECT 902, IDALMACENES, 902, 12, 2.5, 6, 0.75, 3.6, 1.4, 0.6, 7.5 FROM ALMACENES "
            "WHERE GRUPOEMPRESAS = 1 AND CODIGO = '01'",
            "INSERT INTO TARIFASARTICULOS (IDTARIFASARTICULOS, ARTICULO, TARIFA) SELECT 901, 901, IDTARIFAS "
            "FROM TARIFAS WHERE GRUPOEMPRESAS = 1 AND CODIGO = '00'",
            "INSERT INTO INTERVALOSTARIFASARTICULOS (IDINTERVALOSTARIFASARTICULOS, TARIFAARTICULO, DESDE, HASTA, "
            "IMPORTEVENTA) VALUES (901, 901, 0, 999, 3)",
        });
    }

    // The row of an article in a warehouse ("" for none) of the extended query.
    static bool fila(data::DataSet &q, const char *articulo, const char *almacen)
    {
        // The search restarts from the first record on each call, so cases can come in any order.
        // On a match it returns without moving on, leaving the cursor on the row for the caller to
        // read its fields.
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName("CODIGO")->asString() == QLatin1String(articulo)
                && q.fieldByName("CODIGOALMACEN")->asString() == QLatin1String(almacen))
                return true;
        // The cursor is now past the last record, so the caller must not read fields after a false
        // result.
        return false;
    }

private slots:
    // Qt Test calls this once, before the first test. Default-constructed format settings give all
    // the tests the same starting point.
    void initTestCase()
    {
        text::setFormatSettings(text::FormatSettings());
    }

    // Qt Test calls this before each test function, so rows inserted or SQL changed by one test
    // are not meant to reach the next. The session is left to the tests, because some insert data
    // first.
    void init()
    {
        m_entorno.preparar();
    }

    // Called after each test, also when it failed: a failing QCOMPARE or QVERIFY returns from the
    // test function at once, so releasing at the end of a test body would be skipped.
    void cleanup()
    {
        m_entorno.liberar();
    }

    void everyDatasetOpensWithItsColumns()
    {
        m_entorno.abrirSesion(1);
        QCOMPARE(ComprobarColumnasModulo(*DatosArticulos, "articulos"), 3);
        QCOMPARE(ComprobarColumnasModulo(*IBDatosArticulos, "ibarticulos"), 6);
        // Checked last so that it covers the opening of both modules.
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
    }

    // A report's own condition keeps the 194 columns (one row per tariff interval: the first
    // tariff's only interval of AR0001 in warehouse 01 here); the VAT and group codes come as IVA1 and
    // GRUPOEMPRESAS1 beside the article's references; the hidden flags of the article list.
    void extendedQueryKeepsItsColumnsUnderAnotherCondition()
    {
        m_entorno.abrirSesion(1);
        TqnIBQuery &q = *IBDatosArticulos->qConsultaAmpliaArticulos;
        QStringList sql = q.sql();
        // The line starts with AND, so it only works while the module's SQL ends inside its WHERE
        // clause; an ORDER BY or GROUP BY at the end would make the statement invalid.
        sql << "AND ARTICULOS.CODIGO = 'AR0001' AND TARIFAS.CODIGO = '00' AND ALMACENES.CODIGO = '01'";
        q.setSql(sql);
        // Opened through the module's own method after the SQL was changed: the single row below
        // shows that the method keeps the added condition.
        IBDatosArticulos->AbrirDsConsultaAmpliaArticulos();
        QCOMPARE(q.fieldCount(), 194);
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("IVA1")->asString(), QString("G"));
        QCOMPARE(q.fieldByName("GRUPOEMPRESAS1")->asString(), QString("01"));
        QCOMPARE(q.fieldByName("GRUPOEMPRESAS")->asInteger(), 1);
        // IVA is the numeric reference while IVA1 is the code; only its sign is checked, so the
        // test doesn't depend on the id.
        QVERIFY(q.fieldByName("IVA")->asInteger() > 0);
        QCOMPARE(q.fieldByName("SumaStockActual1")->dataType(), data::FieldType::Integer);
        // Labels are compared letter by letter, and their spelling is not uniform: "Valoracion"
        // and "Valoración" both occur. Unifying them in the module breaks these lines.
        QCOMPARE(q.fieldByName("SumaStockActual1")->displayLabel(), QString("Stock Almacén Agrupado"));
        QCOMPARE(q.fieldByName("SumaEnvioRMA")->displayLabel(), QString("Suma Envio RMA"));
        QCOMPARE(q.fieldByName("ValoracionPMC2")->displayLabel(), QString("Valoracion P.M.C. Stock2"));
        QCOMPARE(q.fieldByName("ValoracionPUC2Neg")->displayLabel(), QString("Valoracion PUC 2 Neg"));
        QCOMPARE(q.fieldByName("VALORACIONPMCSTOCK1")->displayLabel(), QString("Valoración P.M.C. Stock 1"));

        TqnIBQuery &a = *DatosArticulos->qArticulos;
        a.open();
        // Hidden fields are counted over the whole list, so a field that newly becomes hidden or
        // visible fails here even if it isn't named below.
        int ocultos = 0;
        for (int i = 0; i < a.fieldCount(); ++i)
            ocultos += a.field(i)->isVisible() ? 0 : 1;
        QCOMPARE(ocultos, 10);
        QVERIFY(!a.fieldByName("IDARTICULOS")->isVisible());
        QVERIFY(!a.fieldByName("MARCA")->isVisible());
        QVERIFY(a.fieldByName("PUNTOVERDESN")->isVisible());
    }

    // The warehouse sums by the double-stock rule, rounded where the layout counts whole units,
    // this row's valuations and the negative twins.
    void warehouseSumsAndValuations()
    {
        articulosDePrueba();
        m_entorno.abrirSesion(1);
        TqnIBQuery &q = *IBDatosArticulos->qConsultaAmpliaArticulos;
        q.open();
        // Each case names a row, a column and its value. Sums span the article's warehouses and
        // repeat on each of its rows, so "01" and "02" both show 10.4 − 4.1 = 6.3, rounded to 6.
        // Rounding comes after adding: pending receipt is 0.7 + 0.6 = 1.3, giving 1, where
        // rounding each part first would give 2. The current value is 20.25 − 30.5 = −10.25, so it
        // appears in the Neg column and the plain one is 0. Valuations use the row's own unrounded
        // stock: 10.4 × 1.5 = 15.6.
        const struct
        {
            const char *articulo;
            const char *almacen;
            const char *campo;
            double valor;
        } casos[] = {
            // one stock: the stock-1 pair summed, current stock whole; the stock-2 pair 0
            {"ZZ901", "01", "SumaStockActual1", 6},
            {"ZZ901", "01", "SumaStockInicial1", 4.25},
            {"ZZ901", "01", "SumaStockActual2", 0},
            {"ZZ901", "01", "SumaStockInicial2", 0},
            // maxima, minima, pending, deposit, repair and RMA to whole units
            {"ZZ901", "01", "SumaStockMaximo1", 11},
            {"ZZ901", "01", "SumaStockMaximo2", 2},
            {"ZZ901", "01", "SumaStockMinimo1", 2},
            {"ZZ901", "01", "SumaStockMinimo2", 0},
            {"ZZ901", "01", "SumaPendienteRecibir1", 1},
            {"ZZ901", "01", "SumaPendienteServir1", 2},
            {"ZZ901", "01", "SumaDeposito1", 1},
            {"ZZ901", "01", "SumaReparacion", 1},
            {"ZZ901", "01", "SumaEnvioRMA", 0},
            // values unrounded; a negative current value moves to its twin
            {"ZZ901", "01", "SumaValorStockInicial", 6.5},
            {"ZZ901", "01", "SumaValorStockActual", 0},
            {"ZZ901", "01", "SumaValorStockActualNeg", -10.25},
            {"ZZ901", "01", "SumaValorStockInicialNeg", 0},
            // this row's stock 10.4 at cost 1.5, last price 2, sale price 3
            {"ZZ901", "01", "ValoracionPMC", 15.6},
            {"ZZ901", "01", "ValoracionPUC", 20.8},
            {"ZZ901", "01", "ValoracionPVP", 31.2},
            {"ZZ901", "01", "ValoracionPMC2", 0},
            {"ZZ901", "01", "ValoracionPMCNeg", 0},
            // negative stock −4.1 in "02": the valuations go to the twins
            {"ZZ901", "02", "ValoracionPMC", 0},
            {"ZZ901", "02", "ValoracionPMCNeg", -6.15},
            {"ZZ901", "02", "ValoracionPUCNeg", -8.2},
            {"ZZ901", "02", "ValoracionPVPNeg", -12.3},
            {"ZZ901", "02", "ValoracionPMC2Neg", 0},
            {"ZZ901", "02", "SumaStockActual1", 6},
            // double stock: the stock-1 pair 0, the stock-2 pair with its decimals
            {"ZZ902", "01", "SumaStockActual1", 0},
            {"ZZ902", "01", "SumaStockInicial1", 0},
            {"ZZ902", "01", "SumaStockActual2", 2.5},
            {"ZZ902", "01", "SumaStockInicial2", 0.75},
            {"ZZ902", "01", "SumaStockMaximo2", 4},
            {"ZZ902", "01", "SumaPendienteRecibir2", 1},
            {"ZZ902", "01", "SumaPendienteServir2", 1},
            {"ZZ902", "01", "ValoracionPMC", 0},
            {"ZZ902", "01", "ValoracionPUC", 0},
            {"ZZ902", "01", "ValoracionPMC2", 3.75},
            {"ZZ902", "01", "ValoracionPUC2", 5},
            {"ZZ902", "01", "ValoracionPVP2", 0},
            {"ZZ902", "01", "SumaValorStockActual", 7.5},
            // no warehouse row: one row, every sum and valuation 0
            {"ZZ903", "", "SumaStockActual1", 0},
            {"ZZ903", "", "SumaValorStockActual", 0},
            {"ZZ903", "", "ValoracionPMC", 0},
        };
        for (const auto &c : casos) {
            // Row and column go into the failure message, since the loop would otherwise report
            // the same source line for all cases.
            const QByteArray donde = QByteArray(c.articulo) + " " + c.almacen + " " + c.campo;
            QVERIFY2(fila(q, c.articulo, c.almacen), donde.constData());
            const double v = q.fieldByName(QLatin1String(c.campo))->asFloat();
            // Products such as 10.4 × 1.5 are not exact in binary, hence the tolerance. It is far
            // too small to hide a missing or extra rounding.
            QVERIFY2(qAbs(v - c.valor) < 1e-9, (donde + ": " + QByteArray::number(v)).constData());
        }
        // The loop ended on the row of ZZ903, so the cursor has to go back before the next field
        // is read.
        QVERIFY(fila(q, "ZZ901", "01"));
        // Same figure as ValoracionPUC on this row: 10.4 × 2 = 20.8.
        QCOMPARE(q.fieldByName("VALORACIONPUCSTOCK1")->asFloat(), 20.8);
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
    }

    // The sale margin of the valuation at a date, empty without a sale price; the totals over
    // no rows leave one row of zeros with the tariff and the date.
    void valuationMarginAndTotals()
    {
        m_entorno.ejecutar({"INSERT INTO VALORACIONAFECHATABLA (ARTICULO, ALMACEN, CODIGOARTICULO, CODIGOFAMILIA, "
                            "STOCKACTUALAFECHA1, PVPNETOHOY, PMCAFECHA, VALORACIONCONPMC1) "
                            "VALUES (1, 1, 'AR0001', 'ALI', 2, 4, 3, 6)",
                            "INSERT INTO VALORACIONAFECHATABLA (ARTICULO, ALMACEN, CODIGOARTICULO, CODIGOFAMILIA, "
                            "STOCKACTUALAFECHA1, PVPNETOHOY, PMCAFECHA, VALORACIONCONPMC1) "
                            "VALUES (2, 1, 'AR0002', 'ALI', 1, 0, 3, 3)"});
        m_entorno.abrirSesion(1);
        TqnIBQuery &v = *IBDatosArticulos->IBQValoracionAFecha;
        // The parameter is set before opening, as the query is executed with the values it has at
        // that moment.
        v.setParam("CERO", 0);
        v.open();
        QCOMPARE(v.recordCount(), 2);
        // two-line titles: "~" breaks them in grids and exports
        QCOMPARE(v.fieldByName("VALORACIONPVP1")->displayLabel(), QString("Valor P.V.P.~Stock 1"));
        QCOMPARE(v.fieldByName("STOCKNUEVO2")->displayLabel(), QString("Stock 2~a Fecha"));
        QCOMPARE(v.fieldByName("MargenBenefVenta")->displayLabel(), QString("% Benef. Venta"));
        QVERIFY(v.locate("CODIGOARTICULO", "AR0001"));
        // The margin is taken on the sale price, not on the cost: (4 − 3) / 4 = 25 %. On the cost
        // it would be 33.3 %.
        QCOMPARE(v.fieldByName("MargenBenefVenta")->asFloat(), 25.0);
        QVERIFY(v.locate("CODIGOARTICULO", "AR0002"));
        // With a sale price of 0 the division has no result, so the field is null; asFloat alone
        // could not tell that from a margin of 0.
        QVERIFY(v.fieldByName("MargenBenefVenta")->isNull());

        const QDateTime fecha(QDate(2024, 1, 8), QTime(0, 0));
        // The cursor stands on AR0002, the second article located. The total below is still 6 + 3
        // = 9, so the loading method covers both rows and not just the current one.
        IBDatosArticulos->CargarRxTotalesValoracionAFecha(v, "00", "Tarifa general", fecha);
        TqnRxMemoryData &t = *IBDatosArticulos->RxTotales;
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.fieldByName("TotalValorPMC1")->asFloat(), 9.0);
        QCOMPARE(t.fieldByName("CodigoTarifa")->asString(), QString("00"));

        TqnIBQuery &vacia = *IBDatosArticulos->IBQValoracionAFecha_Articulo;
        // The edit is made on a copy of the SQL, because replaceInStrings changes the list it is
        // called on. The condition must come before the ordering, and it needs a statement with no
        // WHERE of its own. The rows inserted above have articles 1 and 2, so article 0 matches
        // nothing.
        vacia.setSql(QStringList(vacia.sql()).replaceInStrings("ORDER BY", "WHERE ARTICULO = 0 ORDER BY"));
        vacia.open();
        QCOMPARE(vacia.recordCount(), 0);
        // Fields and their labels exist even when the result has no rows.
        QCOMPARE(vacia.fieldByName("GENERALVALORCONPMC2")->displayLabel(), QString("Valor P.M.C.~Stock 2"));
        IBDatosArticulos->CargarRxTotalesValoracionAFecha_Articulo("01", "Mayoristas", fecha);
        TqnRxMemoryData &ta = *IBDatosArticulos->RxTotales_Articulo;
        QCOMPARE(ta.recordCount(), 1);
        for (const char *c : {"TotalValorPVP1", "TotalValorPMC2", "TotalValorPUC1", "TotalStock1", "TotalStock2"})
            QCOMPARE(ta.fieldByName(c)->asFloat(), 0.0);
        QCOMPARE(ta.fieldByName("NombreTarifa")->asString(), QString("Mayoristas"));
        QCOMPARE(ta.fieldByName("AFecha")->asDateTime(), fecha);
    }

    // The editable article writes its whole row back by its key.
    void articleRecordIsWrittenBack()
    {
        m_entorno.abrirSesion(1);
        TqnIBDataSet &t = *DatosArticulos->tArticulos;
        // The key selects the one article to load, so it must be set before opening.
        t.setParam("IDARTICULOS", 2);
        t.open();
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.fieldByName("CODIGO")->asString(), QString("AR0002"));
        QCOMPARE(t.fieldByName("CODIGOIVA")->asString(), QString("G"));
        // Only two fields are changed. CODIGO is read back afterwards to show that a column left
        // alone keeps its value, and the accent and the dash in the new name test that text
        // outside ASCII survives the round trip.
        t.edit();
        t.fieldByName("NOMBRE")->setAsString("Atún claro – pack 6");
        t.fieldByName("CANTIDADMINIMOPEDIDO")->setAsFloat(12);
        t.post();
        // A separate query reads the table itself, not the dataset's buffered record. It shares
        // the session's transaction, so it sees the posted row without depending on a commit.
        TqnIBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setTransaction(DatosSesion->IBTransaccion);
        q.setSql("SELECT NOMBRE, CANTIDADMINIMOPEDIDO, CODIGO FROM ARTICULOS WHERE IDARTICULOS = 2");
        q.open();
        QCOMPARE(q.fieldByName("NOMBRE")->asString(), QString("Atún claro – pack 6"));
        QCOMPARE(q.fieldByName("CANTIDADMINIMOPEDIDO")->asFloat(), 12.0);
        QCOMPARE(q.fieldByName("CODIGO")->asString(), QString("AR0002"));
        QCOMPARE(t.TextoAvisoCommit, QString("¿ Confirma los cambios para el artículo ?"));
    }

    // The family list of the group reopens, open or closed.
    void familyListReopens()
    {
        m_entorno.abrirSesion(1);
        DatosArticulos->AbrirDsFamiliasArticulosQuery();
        TqnIBQuery &f = *DatosArticulos->qFamiliasArticulos;
        QVERIFY(f.isActive());
        QCOMPARE(f.recordCount(), 4);
        // The second call finds the query already active. The same four rows must come back, with
        // the cursor on the first, whose code is ALI.
        DatosArticulos->AbrirDsFamiliasArticulosQuery();
        QVERIFY(f.isActive());
        QCOMPARE(f.recordCount(), 4);
        QCOMPARE(f.fieldByName("CODIGO")->asString(), QString("ALI"));
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
    }
};

// Generates main, which runs the private slots as tests. The .moc include has to follow the class,
// because a Q_OBJECT class defined in a .cpp file needs its generated code compiled in the same
// unit.
QTEST_MAIN(tst_DatosArticulos)
#include "tst_datosarticulos.moc"
