/*
 * Opens the queries and one stored procedure of DatosVentas on a prepared database and checks what
 * a caller sees: column names in order, row counts, display settings and the next document number.
 * QTest runs init before each test and cleanup after it, so the tests share the m_entorno member
 * but start from a fresh preparation. Each test must call abrirSesion first, since the global
 * modules and session currencies it uses belong to the opened session. After that a test takes a
 * reference to one dataset, opens it and walks or locates rows, with QCOMPARE and QVERIFY leaving
 * the test at the first failure.
 */
#include "core/data/tqncampo.h"
#include "core/modules/datosempresa.h"
#include "platform/text/numberformat.h"
#include "tests/core/modules/entornomodulos.h"

#include <QTest>

// The sales summary data module on the sample database, company 1 (EUR, second currency USD).
class tst_DatosVentas : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;

    // The customer listing alone passes true, because it needs the procedure that the upgrade
    // installs; the other tests work on the database as prepared.
    void abrirSesion(bool conActualizacion = false)
    {
        m_entorno.abrirSesion(1, conActualizacion);
    }

    static QStringList nombresCampos(data::DataSet &ds)
    {
        return EntornoModulos::nombresCampos(ds);
    }

private slots:
    void initTestCase()
    {
        // Runs once, before the first init, so every test starts with default-constructed format
        // settings.
        text::setFormatSettings(text::FormatSettings());
    }

    void init()
    {
        m_entorno.preparar();
    }

    // QTest calls this after a failed test too, so the session is released before the next init
    // prepares another.
    void cleanup()
    {
        m_entorno.liberar();
    }

    // The customer listing: the procedure the upgrade installs takes 25 parameters; the design
    // statement passes them in its order, so the query opens as it stands.
    void theCustomerListingOpensWithItsDesignStatement()
    {
        abrirSesion(true);
        TqnIBQuery &q = *DatosVentas->qClientes;
        // List equality also checks the order. The statement passes its arguments by position, so
        // two swapped names would send a value to the wrong argument even though all 25 were
        // present.
        QCOMPARE(q.paramNames(),
                 (QStringList{"PARGRUPOEMPRESAS", "PAREMPRESA", "PARFECHADESDE", "PARFECHAHASTA",
                              "PARCODIGOCLIENTEDESDE", "PARCODIGOCLIENTEHASTA", "PARCODIGOGRUPOCLIENTEDESDE",
                              "PARCODIGOGRUPOCLIENTEHASTA", "PARCODIGOTIPOCLIENTEDESDE", "PARCODIGOTIPOCLIENTEHASTA",
                              "PARCODIGOAGENTEDESDE", "PARCODIGOAGENTEHASTA", "PARCODIGORUTADESDE", "PARCODIGORUTAHASTA",
                              "PARCODIGOZONADESDE", "PARCODIGOZONAHASTA", "PARCODIGOFORMAPAGODESDE",
                              "PARCODIGOFORMAPAGOHASTA", "PARFECHAALTADESDE", "PARFECHAALTAHASTA", "PARCODIGOPOSTAL",
                              "PARTIPOFACTURACION", "PARSITUACIONCLIENTE", "PARTIPPOLISTADO", "PARAPLICARA"}));
        QCOMPARE(q.param("PARAPLICARA").toInt(), 0);
        q.open();
        // The test sets no parameter itself: the company and its group must have been filled in by
        // the time open returns.
        QCOMPARE(q.param("PAREMPRESA").toInt(), 1);
        QCOMPARE(q.param("PARGRUPOEMPRESAS").toInt(), 1);
        // Compares names and order together, so a column added, removed or moved in the query
        // fails here.
        QCOMPARE(nombresCampos(q), (QStringList{"CODIGO", "NOMBRE", "RAZONSOCIAL", "NIF", "DIRECCION", "LOCALIDAD", "CODIGOPOSTAL", "PROVINCIA", "TELEFONO1", "TELEFONO2", "FAX", "FECHAALTACLIENTE", "FECHAULTIMAVENTA", "EMAIL1", "EMAIL2", "PAGINAWEB", "PAIS", "NIF_CODIGOPAIS", "NIF_CLAVE_IDENT_PAIS_RESI", "NIF_EXTRANJERO", "NIF_NUM_IDENT_PAIS_RESI", "NOMBRERUTA", "NOMBREZONA", "NOMBREAGENTE", "NOMBREAGENCIATRANSPORTE", "NOMBRETIPOCLIENTE", "NOMBREGRUPOSCLIENTES", "FACTURAACUMULADA", "FACTURAAGRUPADA", "FACTURAPORALBARAN", "CODIGOTARIFA", "NOMBRETARIFA", "DESCUENTO1", "RIESGOCONCEDIDO", "PENDIENTEFACTURAR", "COPIASFACTURA", "OBSERVACIONES", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "CODIGOFPVACACIONES", "NOMBREFPVACACIONES", "AUTORIZACION_EMAIL", "CLIENTEFUTURO", "DTOTOTALPIEFACTURA", "DESCUENTO2", "COMISION", "MINIMOAFACTURAR", "DIAFIJOPAGO1", "DIAFIJOPAGO2", "DIAFIJOPAGO3", "MESVACACIONES", "DIAPAGOVACACIONES", "SUPROVEEDOR", "FORMAENVIO", "CODIGOREGIVA", "NOMBREREGIVA", "CODIGOBANCOREMESA", "NOMBREBANCOREMESA", "CODIGORUTA", "CODIGOAGENCIATRANSPORTE", "CODIGOGRUPOSCLIENTES", "CUENTACONTABLE", "REFERENCIABLOQUEO", "REFERENCIAACTIVIDAD", "CODIGOCREDITOCAUCION", "PREFIJONIF", "CODIGOPARTIDAIVA", "TRANSPORTEINCLUIDO", "FORMAPAGOVACACIONES", "CODIGOAGENTE", "CODIGOZONA", "CODIGOTIPOCLIENTE", "PRECIOSIVAINCLUIDOSN", "BLOQUEADO_SN", "TARJETA_CLIENTE", "CODIGORADIAL", "NOMBRERADIAL", "USUARIOMODIFICACION", "FECHAALTA", "FECHAMODIFICACION", "NOMBREUSUARIOALTA", "NOMBREUSUARIOMODIFICACION", "USUARIOALTA", "NOMBRECARACTERISTICA1", "NOMBRECARACTERISTICA2", "NOMBRECARACTERISTICA3", "NOMBRECARACTERISTICA4", "NOMBRECARACTERISTICA5", "NOMBRECARACTERISTICA6", "NOMBRECARACTERISTICA7", "NOMBRECARACTERISTICA8", "NOMBRECARACTERISTICA9", "NOMBRECARACTERISTICA10", "IDCLIENTES", "ALBARANVALORADO", "PREFIINTPARTIVA", "FECHAREDUCCIONCREDITOCAUC", "RUTA", "REGIMENIVA", "BANCOREMESA", "TARIFA", "FORMAPAGO", "GRUPOSFACTURACION", "MODELOALBARAN", "MODELOFACTURA", "GRUPOEMPRESAS", "AGENTEVENTA", "IDRUTAS", "IDAGENCIASTRANSPORTE", "IDGRUPOSCLIENTES"}));
        // The environment records messages instead of showing them; an empty list means the
        // opening produced none.
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
    }

    void theDeliveryNotesOfTheCompanyNewestFirst()
    {
        abrirSesion();
        TqnIBQuery &q = *DatosVentas->qAlbaranesVenta;
        q.open();
        QCOMPARE(nombresCampos(q), (QStringList{"CODIGOSERIE", "NUMERO", "FECHAALBARAN", "REFERENCIAALBARAN", "ASUNTO", "CODIGOCLIENTE", "NOMBRECLIENTE", "IMPORTEALBARAN", "ESTADO", "SERIENUMEROFACTURA", "XML_ENVIADO_SN", "XML_REFERENCIAENVIO", "USUARIOALTA", "FECHAALTA", "USUARIOMODIFICACION", "FECHAMODIFICACION", "BASEIMPONIBLE", "CODIGOPOSTALCLIENTE", "DOMICILIOCLIENTE", "FORMAENVIO", "IMPORTEBRUTO", "IMPORTECOMISIONES", "IMPORTEDESCUENTOCOMERCIAL", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOPP", "IMPORTEDESCUENTOS", "IMPORTEFINANCIACION", "IMPORTEGASTOS", "IMPORTEIVA", "IMPORTERECARGO", "LOCALIDADCLIENTE", "NIFCLIENTE", "PROVINCIACLIENTE", "RAZONSOCIALCLIENTE", "NOMBRECARTERA", "CODIGOAGENTE", "NOMBREAGENTE", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "PORTES", "GASTOS", "MATRICULA", "KILOMETROS", "ENVIOA", "NOTASALBARAN", "NOTASINTERNAS", "CAMBIODIVISA", "NOMBREDIVISA", "IMPORTEALBMONEDABASE", "PERSONACONTACTO", "COSTE_PORTES", "CODIGOALMACEN", "NOMBREALMACEN", "IDALBARANESVENTA", "BASECOSTEFINANCIERO", "PORCENTAJECOSTEFINANCIERO", "TOTALCOSTEFINANCIERO", "NIF_CLAVE_IDENT_PAIS_RESI", "NIF_CODIGOPAIS", "NIF_NUM_IDENT_PAIS_RESI", "NIF_EXTRANJERO", "NOMBREDIRECCIONENVIO", "DIRECCIONDIRECCIONENVIO", "LOCALIDADDIRECCIONENVIO", "CODIGOPOSTALDIRECCIONENVIO", "PROVINCIADIRECCIONENVIO", "TELEFONO1DIRECCIONENVIO", "TELEFONO2DIRECCIONENVIO", "PAISDIRECCIONENVIO", "TextoImporte", "TextoImporteFrances"}));
        QCOMPARE(q.recordCount(), 9); // company 1's nine notes
        // The query stands on its first row after opening, so that row is first compared with
        // itself and passes. From then on each date may equal the previous one or be older: days
        // 5, 5, 3 pass, while 3, 5 fails.
        QDateTime anterior = q.fieldByName("FECHAALBARAN")->asDateTime();
        for (q.first(); !q.eof(); q.next()) {
            QVERIFY(q.fieldByName("FECHAALBARAN")->asDateTime() <= anterior);
            anterior = q.fieldByName("FECHAALBARAN")->asDateTime();
            // The two amounts match on every note here, so a conversion applied to any row would
            // show up.
            QCOMPARE(q.fieldByName("IMPORTEALBMONEDABASE")->asFloat(), q.fieldByName("IMPORTEALBARAN")->asFloat());
            QVERIFY(q.fieldByName("TextoImporte")->asString().isEmpty());
        }
        // The loop ends past the last row, so a row has to be located before its fields are read
        // again.
        QVERIFY(q.locate("IDALBARANESVENTA", 1));
        QCOMPARE(q.fieldByName("SERIENUMEROFACTURA")->asString(), QString("A/1"));
        QVERIFY(q.fieldByName("NOMBRECLIENTE")->onGetText);
        QVERIFY(q.fieldByName("IMPORTEALBARAN")->onGetText);
    }

    // The query gives one row for each VAT base of an invoice, not one per invoice. The five
    // ordinary invoices give 4 + 2 = 6 rows and the edge invoices 2 + 1 + 2 = 5, which makes the
    // 11 expected below.
    void anInvoiceWithTwoVatRatesAppearsTwice()
    {
        abrirSesion();
        TqnIBQuery &q = *DatosVentas->qResumenFacturasVenta;
        q.open();
        QCOMPARE(nombresCampos(q), (QStringList{"CODIGOSERIE", "NUMERO", "FECHAALTAFACTURA", "CODIGOCLIENTE", "NOMBRECLIENTE", "NIFCLIENTE", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "TOTALBRUTO", "TOTALPORTES", "TOTALGASTOS", "IMPORTEDESCUENTOPRONTOPAG", "INCREMENTOFINANCIACION", "TOTALBASE", "TOTALIVA", "TOTALRECARGO", "TOTALFACTURA", "BASEIMPONIBLE", "PORCENTAJEIVA", "IMPORTEIVA", "PORCENTAJERECARGO", "IMPORTERECARGO", "IMPORTERETENCION", "CONTABILIZADO", "FECHAMODIFICACION", "USUARIOALTA", "ASUNTO", "USUARIOMODIFICACION", "IDFACTURASVENTA", "FECHAALTA", "TEXTOEDI", "TRASPASADAEDI", "CODIGOIVA", "NOMBREIVA", "AGENTEENCARGADOCOBRO", "CODIGOGRUPOCLIENTES", "NOMBREGRUPOCLIENTES", "CODIGOTIPOCLIENTES", "NOMBRETIPOCLIENTES", "CODIGOAGENTE", "NOMBREAGENTE", "CODIGOASUNTO", "CODIGOPOSTALCLIENTE", "RAZONSOCIALCLIENTE", "RAZONSOCIAL", "CUENTACONTABLE", "CUENTAIVASOPORTADO", "CUENTARECARGOSOPORTADO", "CUENTAIVAREPERCUTIDO", "CUENTARECARGOREPERCUTIDO", "CODIGOSUBGRUPOCLIENTES", "NOMBRESUBGRUPOCLIENTES"}));
        // five invoices, the third with two bases, and the edge invoices A 700 (two bases), P 700
        // (one) and P 701 (two)
        QCOMPARE(q.recordCount(), 11);
        QList<double> porcentajes;
        double base = 0;
        // A negative value means that no row of invoice 3 has been seen yet: its first row only
        // stores the total, and the second is compared with it.
        double total = -1;
        for (q.first(); !q.eof(); q.next()) {
            // The number alone is enough to pick the invoice, without its series; the size check
            // after the loop confirms that just two rows matched.
            if (q.fieldByName("NUMERO")->asInteger() != 3)
                continue;
            porcentajes << q.fieldByName("PORCENTAJEIVA")->asFloat();
            base += q.fieldByName("BASEIMPONIBLE")->asFloat();
            if (total >= 0) // the invoice's totals repeat on both rows
                QCOMPARE(q.fieldByName("TOTALFACTURA")->asFloat(), total);
            total = q.fieldByName("TOTALFACTURA")->asFloat();
        }
        QCOMPARE(porcentajes.size(), 2);
        // The rates are looked up by value, so the test does not depend on which of the two rows
        // comes first.
        QVERIFY(porcentajes.contains(21.0));
        QVERIFY(porcentajes.contains(10.0));
        QVERIFY(q.locate("NUMERO", 3));
        // The bases are split between the rows while TOTALBASE is the whole invoice's, so their
        // sum must equal the total read from either row.
        QCOMPARE(base, q.fieldByName("TOTALBASE")->asFloat());
        // The display handler belongs to amounts such as TOTALFACTURA; this text column must be
        // left without one.
        QVERIFY(!q.fieldByName("TEXTOEDI")->onGetText);
        QVERIFY(q.fieldByName("TOTALFACTURA")->onGetText);
    }

    void theTotalsByVatType()
    {
        abrirSesion();
        TqnIBQuery &q = *DatosVentas->qResumenTotalesPorTipoFacturasVenta;
        q.open();
        QCOMPARE(nombresCampos(q).join(","),
                 QString("BASEIMPONIBLE,PORCENTAJEIVA,IMPORTEIVA,PORCENTAJERECARGO,IMPORTERECARGO,IVA,CODIGO,NOMBRE"));
        QStringList codigos;
        for (q.first(); !q.eof(); q.next())
            codigos << q.fieldByName("CODIGO")->asString();
        // Sorted so that the comparison ignores row order but still counts repeats: the two G rows
        // must both be there.
        codigos.sort();
        // invoice 2 carries a surcharge: its base is a group of its own; the edge invoices add the
        // exempt and the super-reduced types
        QCOMPARE(codigos, (QStringList{"E", "G", "G", "R", "S"}));
        const TqnCampo *p = q.GetqnCampo(q.fieldByName("PORCENTAJEIVA"));
        QCOMPARE(p->Tipo, 3);
        QCOMPARE(p->AccesoVisualizacion, 4);
        QCOMPARE(p->TextoFijoPosterior, QString("%"));
        // The layout is applied to the open query. The expected suffix is that of the second
        // currency passed, USD, with its leading space, and the settings are fetched again to read
        // the result.
        DatosVentas->SetqnCamposFacturaVentaResumen(q, MonedaEmpresaSesion, MonedaSecundariaSesion);
        QCOMPARE(q.GetqnCampo(q.fieldByName("IMPORTEIVA"))->TextoFijoPosterior, QString(" $"));
    }

    void theLayoutLeavesOtherDatasetsAlone()
    {
        abrirSesion();
        TqnIBQuery &otro = *IBDatosVentas->qInformeAlbaranesVenta;
        otro.open();
        // A copy, not a pointer: the layout changes settings in place, and a pointer would end up
        // comparing the object with itself.
        const TqnCampo before = *otro.GetqnCampo(otro.fieldByName("IMPORTEALBARAN"));
        // Applies the summary's layout to a query it was not made for; the shared column name
        // IMPORTEALBARAN must keep its suffix and currency setting.
        DatosVentas->SetqnCamposFacturaVentaResumen(otro, MonedaEmpresaSesion, MonedaSecundariaSesion);
        const TqnCampo *after = otro.GetqnCampo(otro.fieldByName("IMPORTEALBARAN"));
        QCOMPARE(after->TextoFijoPosterior, before.TextoFijoPosterior);
        QCOMPARE(after->CambioMoneda, before.CambioMoneda);
        // TOTALBRUTO of the notes' query is no column of the summary's layout either
        QCOMPARE(otro.GetqnCampo(otro.fieldByName("TOTALBRUTO"))->TextoFijoPosterior, QString());
    }

    void theNextDeliveryNoteNumber()
    {
        abrirSesion();
        TqnIBQuery serie;
        serie.setDatabase(DatosSesion->BaseDatosTessara);
        // The procedure takes the series by its internal identifier, so the identifier is looked
        // up from company 1's code A.
        serie.setSql("select IDSERIESDOCUMENTOS from SERIESDOCUMENTOS where EMPRESA = 1 and CODIGO = 'A'");
        serie.open();
        TqnIBStoredProc &sp = *DatosVentas->sObtenerNumeroAlbaranVenta;
        // Prepared first, then given its inputs, then executed; the output parameter is read only
        // after that.
        sp.Preparar();
        sp.setParam("ParEmpresa", 1);
        sp.setParam("ParSerieDocumento", serie.fieldByName("IDSERIESDOCUMENTOS")->asInteger());
        sp.setParam("ParActualizar", 1);
        sp.Ejecutar();
        QCOMPARE(sp.param("ParNumeroAlbaran").toInt(), 7); // notes A 1 to A 6
        // Obtaining the number must leave the module's general query without any statement.
        QVERIFY(DatosVentas->Consulta->sql().join("").isEmpty());
    }
};

// Supplies the main function that runs the slots. The class is declared in a .cpp file, so its moc
// output has to be included after it.
QTEST_MAIN(tst_DatosVentas)
#include "tst_datosventas.moc"
