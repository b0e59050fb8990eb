/*
 * Drives the collections data module through the datasets it exposes and checks column order, row
 * counts, calculated columns, totals, icons and field layouts. init() prepares the environment
 * before a test and cleanup() releases it afterwards. In between, a test first makes its SQL
 * changes to the sample data, then calls abrirSesion(), and after that reaches the module through
 * DatosCobros. Queries with parameters need them set before open(), and parametrosSituacion() does
 * this for the situation searches. The conversion of amounts to words is replaced by a hook with
 * predictable output, so the texts can be compared exactly.
 */
#include "core/data/tqncampo.h"
#include "core/modules/datosempresa.h"
#include "platform/text/numberformat.h"
#include "tests/core/modules/entornomodulos.h"

#include <QTest>

// The collections data module on the sample database, company 1 (EUR, second currency USD at a
// sales rate of 0.925926). The sample collections of company 1: two due dates per invoice;
// invoice 1 paid, invoice 2 remitted (R), invoice 3 half paid, invoice 4 with its second due
// date returned (B) and a new document for the return, invoice 5 at risk (F).
class tst_DatosCobros : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    QStringList m_importes; // the amounts handed to the words

    // Opens the session for company 1 and installs the hook that words the amounts. The hook is a
    // static member of TDatosCobros, so it is not tied to one module instance and cleanup() has to
    // take it out again.
    void abrirSesion()
    {
        m_entorno.abrirSesion(1);
        m_importes.clear();
        TDatosCobros::ImporteEnLetras = [this](const QString &importe, QString &espanol, QString &frances) {
            m_importes << importe;
            // The prefix is lower case on purpose: the tests expect "SON 1210.00", so the
            // upper-casing has to come from the module and not from this hook.
            espanol = QStringLiteral("son ") + importe;
            frances = QStringLiteral("font ") + importe;
        };
    }

    static QStringList nombresCampos(data::DataSet &ds)
    {
        return EntornoModulos::nombresCampos(ds);
    }

    // The 21 inputs of the situation searches: all open, company 1.
    static void parametrosSituacion(TqnIBQuery &q, int empresa = 1)
    {
        // A null value leaves a search criterion open. The loop also nulls ParEmpresa, so the
        // company has to be set after it.
        for (const QString &p : q.paramNames())
            q.setParam(p, QVariant());
        q.setParam("ParEmpresa", empresa);
    }

private slots:
    void initTestCase()
    {
        // Expected texts such as "1,306.80 $" depend on these separators, so they are fixed once,
        // before the first test runs.
        text::setFormatSettings(text::FormatSettings()); // "." decimals, "," thousands
    }

    void init()
    {
        m_entorno.preparar();
    }

    void cleanup()
    {
        // The lambda captures this test object and writes to m_importes. It is removed before the
        // environment is released, so that it cannot be called outside a test.
        TDatosCobros::ImporteEnLetras = nullptr;
        m_entorno.liberar();
    }

    void theQueriesDeliverTheirColumns()
    {
        abrirSesion();
        TDatosCobros &m = *DatosCobros;
        m.qFacturasVenta->open();
        // The lists are compared element by element, so a column that has moved fails just as a
        // missing one does. The two worded amounts come last, after the columns with upper-case
        // names.
        QCOMPARE(nombresCampos(*m.qFacturasVenta),
                 (QStringList{"CODIGOSERIE", "NUMERO", "FECHAALTAFACTURA", "TOTALBRUTO", "DESCUENTOPRONTOPAGO", "IMPORTEDESCUENTOPRONTOPAG", "INCREMENTOFINANCIACION", "IMPORTEINCREMENTOFINANCIA", "TOTALPORTES", "TOTALGASTOS", "TOTALFACTURA", "NOMBRECLIENTE", "TOTALBASE", "TOTALIVA", "TOTALRECARGO", "FECHAALTA", "FECHAMODIFICACION", "USUARIOALTA", "USUARIOMODIFICACION", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "DIRECCIONENVIO", "NOMBRECOBRO", "CODIGOCARTERA", "NOMBRECARTERA", "CODIGODIVISA", "NOMBREDIVISA", "CODIGOREGIVA", "NOMBREREGIVA", "CODIGOASUNTO", "NOMBREASUNTO", "IDFACTURASVENTA", "CONTABILIZADO", "RAZONSOCIALCLIENTE", "DOMICILIOCLIENTE", "LOCALIDADCLIENTE", "PROVINCIACLIENTE", "CODIGOPOSTALCLIENTE", "NIFCLIENTE", "CAMBIODIVISA", "APLICARIVASN", "APLICARRECARGOSN", "APLICARDTOSOBREIVA", "APLICARFINCSOBREIVA", "REFERENCIAALBARAN", "CODIGOCLIENTE", "NOMBRE", "LOCALIDADENVIO", "CODIGOPOSTALENVIO", "PROVINCIAENVIO", "PAISENVIO", "DIRECCIONCOBRO", "LOCALIDADCOBRO", "CODIGOPOSTALCOBRO", "PROVINCIACOBRO", "PAISCOBRO", "CODIGOBANCOCOBRO", "CODIGOSUCURSALCOBRO", "DCCOBRO", "NUMEROCUENTACOBRO", "EMPRESA", "AGENTEENCARGADOCOBRO", "CODIGOAGENTE", "NOMBREAGENTE", "IMPORTECOBRADO", "TOTALCOSTE", "CODIGOGRUPOCLIENTES", "NOMBREGRUPOCLIENTES", "NIF_CLAVE_IDENT_PAIS_RESI", "NIF_CODIGOPAIS", "NIF_NUM_IDENT_PAIS_RESI", "NIF_EXTRANJERO", "CODIGOTIPOCLIENTES", "NOMBRETIPOCLIENTES", "RAZONSOCIAL", "CUENTACONTABLE", "CODIGOSUBGRUPOCLIENTES", "NOMBRESUBGRUPOCLIENTES", "TextoImporte", "TextoImporteFrances"}));
        QCOMPARE(m.qFacturasVenta->recordCount(), 8); // five invoices and the edge invoices A 700, P 700, P 701

        // The count together with the first and last names pins down the parameter list that
        // parametrosSituacion() fills by name.
        QCOMPARE(m.qSituacionFacturasGrid->paramNames().size(), 21);
        QCOMPARE(m.qSituacionFacturasGrid->paramNames().first(), QString("ParClienteInicial"));
        QCOMPARE(m.qSituacionFacturasGrid->paramNames().last(), QString("ParEmpresa"));
        parametrosSituacion(*m.qSituacionFacturasGrid);
        m.qSituacionFacturasGrid->open();
        QCOMPARE(nombresCampos(*m.qSituacionFacturasGrid).join(","),
                 QString("CODIGOCLIENTE,NOMBRECLIENTE,NUMEROFACTURA,NUMEROVTO,NUMERODOCUMENTO,FACTURAVTO,IMPORTE,"
                         "COBRADO,PENDIENTE,FECHAVTO,DEVOLUCION,AGRUPADO,CODIGOAGENTE,NOMBREAGENTE,CODIGORUTA,"
                         "NOMBRERUTA,CODIGOZONA,NOMBREZONA,CODIGOGRUPOCLIENTE,NOMBREGRUPOCLIENTE,CODIGOTIPOCLIENTE,"
                         "NOMBRETIPOCLIENTE,CODIGOFORMAPAGO,NOMBREFORMAPAGO,CODIGOSERIE,NOMBRESERIE,"
                         "CODIGOBANCOREMESA,NOMBREBANCOREMESA,CODIGOCARTERA,NOMBRECARTERA,FECHAFACTURA,"
                         "REFERENCIAALBARAN,TOTALFACTURA,IDFACTURA,MOVIMIENTODEVOLUCION,ESTADO,REMESA,"
                         "DOCUMENTOCOBRO,SUMATOTAL,SUMACOBRADO,DIFERENCIA,FECHARECEPCION,Imagen,VerDocumentos"));
        // the ten due dates of the five invoices and the document the return of invoice 4 was
        // replaced by, which no due date references; and the 28 pending collection documents 800-827
        QCOMPARE(m.qSituacionFacturasGrid->recordCount(), 39);

        // The returns search takes the same open criteria as the situation search, so the same
        // helper fills it.
        parametrosSituacion(*m.qDevoluciones);
        m.qDevoluciones->open();
        QCOMPARE(nombresCampos(*m.qDevoluciones).join(","),
                 QString("CODIGOCLIENTE,NOMBRECLIENTE,NUMERODOCUMENTO,FACTURAVTO,IMPORTE,COBRADO,FECHAVTO,"
                         "FECHAREMESA,ESTADO,OBSERVACIONES,SERIE,CODIGOSERIE,CODIGOAGENTE,NOMBREAGENTE,CODIGORUTA,"
                         "NOMBRERUTA,CODIGOZONA,NOMBREZONA,CODIGOGRUPOCLIENTE,NOMBREGRUPOCLIENTE,"
                         "CODIGOTIPOCLIENTE,NOMBRETIPOCLIENTE,CODIGOFORMAPAGO,NOMBREFORMAPAGO,NOMBRESERIE,"
                         "CODIGOBANCOREMESA,NOMBREBANCOREMESA,CODIGOCARTERA,NOMBRECARTERA,IDDOCUMENTOCOBRO,"
                         "SUMATOTAL,SUMACOBRADO,DIFERENCIA,EstadoCalculado"));
        // The raw ESTADO column and the calculated EstadoCalculado are both delivered. The
        // calculated one carries the caption "Estado", so code must tell them apart by field name
        // and not by caption.
        QCOMPARE(m.qDevoluciones->fieldByName("EstadoCalculado")->displayLabel(), QString("Estado"));
        QCOMPARE(m.qDevoluciones->recordCount(), 1);

        // The company parameter is called Empresa here, not ParEmpresa as in the searches above.
        m.qDevolucionesSinGestionar->setParam("Empresa", 1);
        m.qDevolucionesSinGestionar->open();
        QCOMPARE(nombresCampos(*m.qDevolucionesSinGestionar), (QStringList{"FECHAMOVIMIENTO", "NUMEROMOVIMIENTO", "IMPORTEDEVOLUCION", "GASTOSDEVDIRECTOS", "GASTOSDEVINDIRECTOS", "NOMBRE", "ESTADO", "EMPRESA", "MOVIMIENTOORIGENDEVOLUCIO", "DOCUMENTOORIGENCOBRO", "CLIENTEORIGEN", "OBSERVACIONESDEVOLUCION", "FECHAVTOORIGENCOBRO", "IMPORTEMOVIMIENTO"}));
        // of the two returned movements, the one with a document made for it is left out
        QCOMPARE(m.qDevolucionesSinGestionar->recordCount(), 1);
        QCOMPARE(m.qDevolucionesSinGestionar->fieldByName("OBSERVACIONESDEVOLUCION")->asString(),
                 QString("Segunda devolución"));

        TqnIBQuery &dias = *m.qDocumentosCobroAxDias;
        QCOMPARE(dias.paramNames().size(), 9);
        // These nine parameters are blanked with a null string instead of the null QVariant that
        // parametrosSituacion() uses. ParEmpresa is blanked along with the rest and gets its value
        // afterwards.
        for (const QString &p : dias.paramNames())
            dias.setParam(p, QString());
        dias.setParam("ParEmpresa", 1);
        dias.open();
        QCOMPARE(nombresCampos(dias).join(","),
                 QString("CODIGOCLIENTE,NOMBRECLIENTE,CODIGOSERIE,DOCUMENTO,NUMEROVTO,FECHAFACTURA,FECHAVTO,ESTADO,"
                         "IMPORTEVTO,IMPORTECOBRADO,PENDIENTE,NOMBREFORMAPAGO,Dias,FechaValor"));
        // Without a current row the null check on Dias below would prove nothing.
        QVERIFY(!dias.isEmpty());
        QVERIFY(dias.fieldByName("Dias")->isNull()); // nothing here computes them
    }

    void theMemoryTablesHaveTheirFields()
    {
        abrirSesion();
        TDatosCobros &m = *DatosCobros;
        // RxMTPCliente and RxMTAcliente hold the same ten fields in a different order, and so do
        // RxMT1 and RxMTListado with their twelve. Code that copies between them must go by name,
        // not by position.
        QCOMPARE(nombresCampos(*m.RxMTPCliente).join(","),
                 QString("Codigo,Nombre,YaVencidos,A30,A60,A90,A120,Total,FechaValor,AMas120"));
        QCOMPARE(nombresCampos(*m.RxMTAcliente).join(","),
                 QString("Codigo,Nombre,A30,A60,A90,A120,AMas120,Total,FechaValor,YaVencidos"));
        QCOMPARE(nombresCampos(*m.RxMT1).join(","),
                 QString("Serie,Documento,NumeroVto,FechaVto,Codigo,Cliente,Importe,Cobrado,Pendiente,Dias,Estado,FechaValor"));
        QCOMPARE(nombresCampos(*m.RxMTListado).join(","),
                 QString("Serie,Documento,NumeroVto,FechaVto,Codigo,Cliente,Importe,Cobrado,Pendiente,Estado,FechaValor,Dias"));
        QCOMPARE(m.RxMT1->fieldByName("Serie")->size(), 4);
        QCOMPARE(m.RxMT1->fieldByName("Cliente")->size(), 50);
        QCOMPARE(m.RxMTPCliente->fieldByName("Codigo")->size(), 7);
        // the days show through the formatter except in RxMT2 and RxMTR
        QVERIFY(m.RxMT1->fieldByName("Dias")->onGetText);
        QVERIFY(!m.RxMT2->fieldByName("Dias")->onGetText);
        QVERIFY(!m.RxMTR->fieldByName("Dias")->onGetText);
        // The formatter is attached per field and not per table: RxMT2 has none on Dias but does
        // have one on Importe.
        QVERIFY(m.RxMT2->fieldByName("Importe")->onGetText);
        QVERIFY(!m.RxMTPCliente->fieldByName("Nombre")->onGetText);
        QVERIFY(m.RxMTPCliente->fieldByName("YaVencidos")->onGetText);
        m.PasarParametrosFechayDias(QDateTime(QDate(2024, 1, 8), QTime(0, 0)), "30-60-90");
        // Leaving out the second argument replaces the date alone. The intervals "30-60-90" from
        // the call before must survive, which is why the two calls come in this order.
        m.PasarParametrosFechayDias(QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
        QCOMPARE(m.DiasIntervalo(), QString("30-60-90"));
        QCOMPARE(m.FechaReferencia().date(), QDate(2024, 2, 1));
    }

    // A returned bill of state B or R reads "Pendiente", any other state "Cobrado".
    void stateOfAReturnedBill_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("calculado");
        QTest::newRow("B") << "B" << "Pendiente";
        QTest::newRow("R") << "R" << "Pendiente";
        QTest::newRow("C") << "C" << "Cobrado";
        QTest::newRow("X") << "X" << "Cobrado";
        QTest::newRow("P") << "P" << "Cobrado";
    }

    void stateOfAReturnedBill()
    {
        QFETCH(QString, estado);
        QFETCH(QString, calculado);
        // The returned bill is picked by its return movement and not by its state, so the update
        // finds it whatever state the sample gave it.
        m_entorno.ejecutar(qPrintable(QString("update DOCUMENTOSCOBRO set ESTADO = '%1' "
                                              "where EMPRESA = 1 and MOVIMIENTODEVOLUCION is not null").arg(estado)));
        abrirSesion();
        TqnIBQuery &q = *DatosCobros->qDevoluciones;
        parametrosSituacion(q);
        q.open();
        // The row has to be delivered for all five states: the state changes the calculated text,
        // not whether the bill is listed.
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("ESTADO")->asString(), estado);
        QCOMPARE(q.fieldByName("EstadoCalculado")->asString(), calculado);
    }

    void theSituationTotals()
    {
        abrirSesion();
        TDatosCobros &m = *DatosCobros;
        TqnIBQuery &q = *m.qSituacionFacturasGrid;
        parametrosSituacion(q);
        q.open();
        // Has to be checked before the loop below moves the cursor.
        QCOMPARE(q.recNo(), 1); // back on the first row
        QCOMPARE(q.recordCount(), 39); // 11 of the invoices, and the 28 pending collection documents 800-827
        // The expected totals are added up from the delivered rows instead of being written as
        // constants, so they follow the sample data. QCOMPARE on doubles allows a tiny relative
        // difference, which absorbs rounding from the order of the additions.
        double importe = 0, cobrado = 0;
        for (q.first(); !q.eof(); q.next()) {
            importe += q.fieldByName("IMPORTE")->asFloat();
            cobrado += q.fieldByName("COBRADO")->asFloat();
        }
        QCOMPARE(m.SUMATOTAL, importe);
        QCOMPARE(m.SUMACOBRADO, cobrado);
        QCOMPARE(m.DIFERENCIA, importe - cobrado);
        QCOMPARE(m.qSumasGridPorFacturas->recordCount(), 1);
        QCOMPARE(m.qSumasGridPorFacturas->fieldByName("SUMATOTAL")->asFloat(), importe);

        // no rows: the three totals at 0 and one row of zeros
        parametrosSituacion(q, 77);
        // The query is still open with the rows of company 1. Closing and reopening it runs the
        // search for company 77, which has none.
        q.close();
        q.open();
        QVERIFY(q.isEmpty());
        // The tolerance of QCOMPARE is relative, so against 0.0 nothing but zero passes. Totals
        // left over from the 39 rows would fail here.
        QCOMPARE(m.SUMATOTAL, 0.0);
        QCOMPARE(m.SUMACOBRADO, 0.0);
        QCOMPARE(m.DIFERENCIA, 0.0);
        TqnRxMemoryData &sumas = *m.qSumasGridPorFacturas;
        QCOMPARE(sumas.recordCount(), 1);
        for (const char *c : {"SUMATOTAL", "SUMACOBRADO", "DIFERENCIA"}) {
            // Tested apart from the value, so that a null cannot pass for a zero.
            QVERIFY(!sumas.fieldByName(c)->isNull());
            QCOMPARE(sumas.fieldByName(c)->asFloat(), 0.0);
        }
    }

    // The icon of a due date by view, for the sample states: (invoice number, due date) ->
    // icon, -1 for none.
    void theIconOfADueDate_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<int>("factura");
        QTest::addColumn<int>("vencimiento");
        QTest::addColumn<int>("imagen");
        // The values read view, invoice, due date, icon: here view 1, invoice 5, due date 1 and
        // icon 2.
        QTest::newRow("view 1, at risk (F)") << 1 << 5 << 1 << 2;
        QTest::newRow("view 1, remitted (R)") << 1 << 2 << 1 << 0;
        // returned (icon 1), but a B without a returned movement of its own goes back to 0
        QTest::newRow("view 1, returned (B)") << 1 << 4 << 2 << 0;
        QTest::newRow("view 1, collected") << 1 << 1 << 1 << -1;
        // The same due date has no icon in view 1, so the icon depends on the view as well as on
        // the state.
        QTest::newRow("view 2") << 2 << 1 << 1 << 3;
        QTest::newRow("view 3, returned") << 3 << 4 << 2 << 0;
        // returned and replaced by a new document (state "X", no return movement of its own)
        QTest::newRow("view 4, returned") << 4 << 4 << 2 << 1;
        QTest::newRow("view 4, collected") << 4 << 1 << 1 << -1;
        QTest::newRow("view 5") << 5 << 3 << 2 << 2;
    }

    void theIconOfADueDate()
    {
        QFETCH(int, vista);
        QFETCH(int, factura);
        QFETCH(int, vencimiento);
        QFETCH(int, imagen);
        // The extra state change belongs to one data row and is tied to it by its tag. If that row
        // is renamed, this condition must change too, or the update is skipped without any
        // message.
        if (QTest::currentDataTag() == QLatin1String("view 4, returned"))
            m_entorno.ejecutar("update DOCUMENTOSCOBRO set ESTADO = 'X' "
                               "where EMPRESA = 1 and NUEVODOCPORDEVOLUCION is not null");
        abrirSesion();
        TDatosCobros &m = *DatosCobros;
        // Set before the open, so that the view is already known when the rows are read.
        m.BotonSituacionFacturasPulsado = vista;
        TqnIBQuery &q = *m.qSituacionFacturasGrid;
        parametrosSituacion(q);
        q.open();
        // An invoice has several due dates, so both the invoice number and the due date number are
        // needed to find the row.
        QVERIFY(q.locate("NUMEROFACTURA;NUMEROVTO", QVariantList{factura, vencimiento}));
        // The -1 exists in the test data alone; in the dataset, no icon is a null field.
        if (imagen < 0)
            QVERIFY(q.fieldByName("Imagen")->isNull());
        else
            QCOMPARE(q.fieldByName("Imagen")->asInteger(), imagen);
        QCOMPARE(q.fieldByName("VerDocumentos")->asString(), QString("Ver..."));
    }

    void theAmountInWords()
    {
        // Three totals are prepared before the session opens: zero for invoice 2, a negative one
        // for invoice 3, and its positive counterpart for invoice 4, so that 3 and 4 must give the
        // same words.
        m_entorno.ejecutar("update FACTURASVENTA set TOTALFACTURA = 0 where IDFACTURASVENTA = 2");
        m_entorno.ejecutar("update FACTURASVENTA set TOTALFACTURA = -1210 where IDFACTURASVENTA = 3");
        m_entorno.ejecutar("update FACTURASVENTA set TOTALFACTURA = 1210 where IDFACTURASVENTA = 4");
        abrirSesion();
        TDatosCobros &m = *DatosCobros;
        TqnIBQuery &q = *m.qFacturasVenta;
        q.open();
        QVERIFY(q.locate("IDFACTURASVENTA", 2));
        // a total of 0 shows as "0.00": worded as zero
        QCOMPARE(q.fieldByName("TextoImporte")->asString(), QString("SON 0.00"));
        QCOMPARE(q.fieldByName("TextoImporteFrances")->asString(), QString("FONT 0.00"));
        QVERIFY(q.locate("IDFACTURASVENTA", 3)); // a negative total is worded as its absolute value
        QCOMPARE(q.fieldByName("TextoImporte")->asString(), QString("SON 1210.00"));
        QVERIFY(q.locate("IDFACTURASVENTA", 4));
        QCOMPARE(q.fieldByName("TextoImporte")->asString(), QString("SON 1210.00"));
        // in the second currency: the amount as shown, 1210 / 0.925926 rounded to 2 decimals
        m.SetqnCamposFacturaVenta(q, MonedaEmpresaSesion, MonedaSecundariaSesion);
        // 1210 / 0.925926 is about 1306.7999, which rounds to 1,306.80. The displayed text follows
        // the new layout at once, without moving to another row; the words do so when a row is
        // read, as checked further down.
        QCOMPARE(q.fieldByName("TOTALFACTURA")->displayText(), QString("1,306.80 $"));
        q.close();
        q.open(); // the layout goes back to the company currency on open
        QVERIFY(q.locate("IDFACTURASVENTA", 4));
        QCOMPARE(q.fieldByName("TextoImporte")->asString(), QString("SON 1210.00"));
        m.SetqnCamposFacturaVenta(q, MonedaEmpresaSesion, MonedaSecundariaSesion);
        // The cursor was already on invoice 4, so it is moved to another row first. Coming back
        // with locate() then reads invoice 4 under the new layout.
        q.first(); // the words are worked out again as a row is read
        QCOMPARE(q.fieldByName("IDFACTURASVENTA")->asInteger(), 1);
        QVERIFY(!q.fieldByName("TextoImporte")->asString().isEmpty());
        QVERIFY(q.locate("IDFACTURASVENTA", 4));
        // The words use the converted and rounded amount, but without the thousands separator and
        // the currency sign that the displayed text has.
        QCOMPARE(q.fieldByName("TextoImporte")->asString(), QString("SON 1306.80"));
    }

    void theLayoutsMatchColumnsWithoutRegardToCase()
    {
        abrirSesion();
        TqnIBQuery &q = *DatosCobros->qFacturasVenta;
        q.open();
        // The layout is fetched after the open, because opening puts the company currency back. In
        // that currency the total has no suffix.
        const TqnCampo *total = q.GetqnCampo(q.fieldByName("TOTALFACTURA"));
        QCOMPARE(total->Tipo, 1);
        QCOMPARE(total->Decimales, 2);
        QVERIFY(total->TextoFijoPosterior.isEmpty());
        QCOMPARE(q.GetqnCampo(q.fieldByName("DESCUENTOPRONTOPAGO"))->Tipo, 3);
        QCOMPARE(q.GetqnCampo(q.fieldByName("DESCUENTOPRONTOPAGO"))->TextoFijoPosterior, QString("%"));
        // A field with a number layout gets a text handler. A plain text such as RAZONSOCIAL and
        // the calculated words have none.
        QVERIFY(q.fieldByName("TOTALFACTURA")->onGetText);
        QVERIFY(!q.fieldByName("RAZONSOCIAL")->onGetText);
        QVERIFY(!q.fieldByName("TextoImporte")->onGetText);

        TqnIBQuery &d = *DatosCobros->qDevoluciones;
        parametrosSituacion(d);
        d.open();
        const TqnCampo *obs = d.GetqnCampo(d.fieldByName("OBSERVACIONES"));
        QCOMPARE(obs->Tipo, 7);
        QVERIFY(!obs->SeparadorMiles);
        QCOMPARE(d.GetqnCampo(d.fieldByName("FECHAREMESA"))->Tipo, 6);
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it; without that include its meta-object code would be missing at link time.
QTEST_MAIN(tst_DatosCobros)
#include "tst_datoscobros.moc"
