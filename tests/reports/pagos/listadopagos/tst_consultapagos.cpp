#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "reports/pagos/listadopagos/cargapagos.h"
#include "reports/pagos/listadopagos/consultapagos.h"

#include <QTest>

#include <memory>

namespace {

// A row of one of the two queries, as the tests write them: invoice series and number, the
// document (0: a forecast) and what the merge reads of it.
struct Fila
{
    // The tests fill this struct by position, as in {"A", 2, 40, 300, 120, "L", 2}, so the order
    // of the members matters. A new member belongs at the end with a default, or the existing rows
    // change meaning.
    const char *serie;
    int numero;
    int documento = 0;
    double importeDocumento = 0;
    double pagadoFactura = 0;
    // The tests use "I" for forecasts, "L" for issued documents and "C" for paid ones, the same
    // letters the statements filter on. A "C" document is expected to come out with Pagado = 1.
    const char *estado = "I";
    // 0 means the document has no bank of its own: BANCO stays unset and the bank code and name
    // stay blank, which makes the merge fall back to the invoice's bank.
    int banco = 0;
};

// The columns both queries give the merge.
std::unique_ptr<data::MemoryData> consulta(const QList<Fila> &filas)
{
    // The test keeps ownership through the unique_ptr and lends the table to the merge as a
    // pointer or a reference, so it must stay alive until the merge returns.
    auto q = std::make_unique<data::MemoryData>();
    using T = data::FieldType;
    for (const char *c : {"CODIGOSERIEFACTURA", "CODIGOBANCO", "NOMBREBANCO", "CODIGOBANCOFACTURA", "NOMBREBANCOFACTURA",
                          "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "CODIGOPROVEEDOR", "NOMBREPROVEEDOR", "ESTADO",
                          "OBSERVACIONES", "CODIGOSERIEDOCUMENTO", "NUMERODOCUMENTO"})
        q->addField(QLatin1String(c), T::String, 60);
    for (const char *c : {"NUMERO", "IDPROVEEDOR", "BANCOREMESA", "IDPREVISIONESPAGO", "FACTURA", "NUMEROVENCIMIENTO",
                          "USUARIOALTA", "USUARIOMODIFICACION", "IDDOCUMENTOSPAGO", "BANCO"})
        q->addField(QLatin1String(c), T::Integer);
    for (const char *c : {"TOTALFACTURA", "IMPORTEPAGADO", "IMPORTEPREVISION", "GASTOS", "IMPORTEDOCUMENTO"})
        q->addField(QLatin1String(c), T::Float);
    for (const char *c : {"FECHAALTAFACTURA", "FECHAPREVISION", "FECHADOCUMENTO", "FECHAALTA", "FECHAMODIFICACION"})
        q->addField(QLatin1String(c), T::DateTime);
    // The fields are all defined before the table is opened, and the rows are appended after it.
    // An empty list of rows still gives an open table with every column, which is how the tests
    // express a query without results.
    q->open();
    // Numbers the rows 1, 2, 3 within this one table. The count restarts on each call, so a
    // forecast table and a document table built for the same test share ids.
    int id = 0;
    for (const Fila &f : filas) {
        q->append();
        q->fieldByName("CODIGOSERIEFACTURA")->setAsString(QLatin1String(f.serie));
        q->fieldByName("NUMERO")->setAsInteger(f.numero);
        q->fieldByName("IDPREVISIONESPAGO")->setAsInteger(++id);
        q->fieldByName("NUMEROVENCIMIENTO")->setAsInteger(1);
        q->fieldByName("IMPORTEPAGADO")->setAsFloat(f.pagadoFactura);
        // each invoice's total of its own
        q->fieldByName("TOTALFACTURA")->setAsFloat(1000 + f.numero);
        // A fixed amount for each row; recorridoDelRango expects to find it again as an
        // ImportePendiente of 10.
        q->fieldByName("IMPORTEPREVISION")->setAsFloat(10);
        q->fieldByName("ESTADO")->setAsString(QLatin1String(f.estado));
        // Both dates carry a time of day on purpose. The merge is expected to drop it, so 13:45
        // and 9:30 must come out as midnight in FechaPago; with midnight here the tests could not
        // tell.
        q->fieldByName("FECHAPREVISION")->setAsDateTime(QDateTime(QDate(2024, 2, 1), QTime(13, 45)));
        q->fieldByName("FECHADOCUMENTO")->setAsDateTime(QDateTime(QDate(2024, 2, 15), QTime(9, 30)));
        // The value that goes with the invoice's bank. It differs from the document banks 1 and 2
        // used in the tests, so BancoRemesa shows which of the two sources the merge took.
        q->fieldByName("BANCOREMESA")->setAsInteger(7);
        q->fieldByName("CODIGOBANCO")->setAsString(f.banco ? QStringLiteral("02") : QString());
        q->fieldByName("NOMBREBANCO")->setAsString(f.banco ? QStringLiteral("Banco del documento") : QString());
        q->fieldByName("CODIGOBANCOFACTURA")->setAsString(QStringLiteral("01"));
        q->fieldByName("NOMBREBANCOFACTURA")->setAsString(QStringLiteral("Banco de la factura"));
        // The document's series is "A" for every row, whatever the invoice's series, and is the
        // first part of texts such as "A/PG40".
        q->fieldByName("CODIGOSERIEDOCUMENTO")->setAsString(QStringLiteral("A"));
        // For a forecast these fields are never assigned and stay null. facturas() relies on that
        // null in IdDocumentosPago to tell forecasts from documents.
        if (f.documento) {
            q->fieldByName("IDDOCUMENTOSPAGO")->setAsInteger(f.documento);
            q->fieldByName("NUMERODOCUMENTO")->setAsString(QStringLiteral("PG%1").arg(f.documento));
            q->fieldByName("IMPORTEDOCUMENTO")->setAsFloat(f.importeDocumento);
            // Left null rather than set to 0, so that "no bank" reaches the merge as an absent
            // value.
            if (f.banco)
                q->fieldByName("BANCO")->setAsInteger(f.banco);
        }
        q->post();
    }
    return q;
}

// The list's memory table with the fields the merge writes.
std::unique_ptr<data::MemoryData> tabla()
{
    // Returned with its fields defined but not opened. The tests read it straight after the merge,
    // which therefore has to open it as well as fill it.
    auto t = std::make_unique<data::MemoryData>();
    using T = data::FieldType;
    for (const char *c : {"CodigoProveedor", "NombreProveedor", "CodigoSerieFactura", "NumeroDocumento", "CodigoBanco",
                          "NombreBanco", "CodigoFormaPago", "NombreFormaPago", "Observaciones", "Estado",
                          "EstadoDocumento"})
        t->addField(QLatin1String(c), T::String, 60);
    // The 50 characters matter: unTercerFacturaSeAnadeALaNota expects the text that lists the
    // invoices to be cut at this width.
    t->addField(QStringLiteral("Nota"), T::String, 50);
    for (const char *c : {"FechaPago", "FechaAltaFactura", "FechaAlta", "FechaModificacion"})
        t->addField(QLatin1String(c), T::DateTime);
    for (const char *c : {"ImporteEmitido", "ImportePagado", "ImportePendiente", "Gastos", "TotalFactura"})
        t->addField(QLatin1String(c), T::Float);
    for (const char *c : {"Numero", "UsuarioAlta", "UsuarioModificacion", "BancoRemesa", "Factura", "IdProveedor",
                          "IdPrevisionesPago", "IdDocumentosPago"})
        t->addField(QLatin1String(c), T::Integer);
    t->addField(QStringLiteral("Pagado"), T::SmallInt);
    return t;
}

// Gives each row as series/number, with a "d" added when it comes from a document: "A/1" is a
// forecast and "A/2d" a document. The order is that of the table, so comparing the result checks
// content and order together.
QStringList facturas(data::DataSet &t)
{
    QStringList l;
    // Moves the table's own cursor and leaves it past the last row. Callers must go back with
    // first() or locate() before reading a field.
    for (t.first(); !t.eof(); t.next())
        l << t.fieldByName("CodigoSerieFactura")->asString() + "/" + t.fieldByName("Numero")->asString()
                 + (t.fieldByName("IdDocumentosPago")->isNull() ? QString() : QStringLiteral("d"));
    return l;
}

// Selects invoices from one series and number to another. Clearing SeriesTodas is what puts the
// range in force; empty series give the incomplete range that rangoDeSeriesIncompletoVaciaLaLista
// needs.
SeleccionPagos rango(const char *desde, int nDesde, const char *hasta, int nHasta)
{
    SeleccionPagos s;
    s.SeriesTodas = false;
    s.SerieDesde = QLatin1String(desde);
    s.NumeroDesde = nDesde;
    s.SerieHasta = QLatin1String(hasta);
    s.NumeroHasta = nHasta;
    return s;
}

} // namespace

// A QTest column stores its values as meta types, and recorridoDelRango_data has a column of this
// type. The macro has to stand at global scope, hence after the anonymous namespace is closed.
Q_DECLARE_METATYPE(SeleccionPagos)

// The payment due dates without a database: the two statements a selection builds, the seven
// orders, and the merge of forecasts and documents into the list.
class tst_ConsultaPagos : public QObject
{
    Q_OBJECT

private slots:
    // Compares everything from the WHERE line to the end, so an extra condition fails as surely as
    // a missing one. By default the selection asks for unpaid items: forecasts with no document
    // and documents in state 'L'. :ParEmpresa appears in the text but is not among the parameters
    // bound here.
    void sinSeleccionSoloLasCondicionesFijas()
    {
        SeleccionPagos s;
        const ConsultasPagos c = ConstruirConsultasPagos(s, TextoVencimientosPago(), TextoDocumentosEmitidos());
        QVERIFY(c.valida && c.conVencimientos);
        QCOMPARE(c.vencimientos.lineas().mid(c.vencimientos.lineas().indexOf("WHERE (F.EMPRESA = :ParEmpresa)")),
                 QStringList({"WHERE (F.EMPRESA = :ParEmpresa)", "AND (P.DOCUMENTOPAGO IS NULL) AND (P.ESTADO = 'I')",
                              "ORDER BY SF.CODIGO, F.NUMERO"}));
        QCOMPARE(c.documentos.lineas().mid(c.documentos.lineas().indexOf("WHERE (F.EMPRESA = :ParEmpresa)")),
                 QStringList({"WHERE (F.EMPRESA = :ParEmpresa)", "AND (D.ESTADO = 'L')", "ORDER BY SF.CODIGO, F.NUMERO"}));
        QVERIFY(c.vencimientos.parametros().isEmpty() && c.documentos.parametros().isEmpty());
    }

    // Each criterion: the lines it adds to the forecasts and to the documents (after the fixed
    // ones), and a parameter it binds.
    void cadaCriterioUnaLinea_data()
    {
        // The number says which "all" flag the test clears: 0 suppliers, 1 due dates, 2 issue
        // dates, 3 series, 4 banks. QTest runs the test of the same name without _data once for
        // each row added here.
        QTest::addColumn<int>("criterio");
        QTest::addColumn<QStringList>("vencimientos");
        QTest::addColumn<QStringList>("documentos");
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<QVariant>("valor");
        // The expected bounds are whole days. The test passes 17:05 on the first day and 8:00 on
        // the last, and the parameters must be 0:00 and 23:59:59.999, so that nothing dated on
        // either day is lost.
        const QDateTime desde(QDate(2024, 1, 1), QTime(0, 0)), hasta(QDate(2024, 1, 31), QTime(23, 59, 59, 999));
        QTest::newRow("suppliers") << 0 << QStringList{"AND (PR.CODIGO >= :ParProveedorDesde)", "AND (PR.CODIGO <= :ParProveedorHasta)"}
                                   << QStringList{"AND (PR.CODIGO >= :ParProveedorDesde)", "AND (PR.CODIGO <= :ParProveedorHasta)"}
                                   << "ParProveedorHasta" << QVariant("0000009");
        // The same criterion falls on different columns: the forecast's date in one statement and
        // the document's in the other. The parameter names are shared, so both statements are
        // bound with the same values.
        QTest::newRow("due dates") << 1 << QStringList{"AND (P.FECHA >= :ParFechaDesde)", "AND (P.FECHA <= :ParFechaHasta)"}
                                   << QStringList{"AND (D.FECHA >= :ParFechaDesde)", "AND (D.FECHA <= :ParFechaHasta)"}
                                   << "ParFechaHasta" << QVariant(hasta);
        QTest::newRow("issue dates") << 2 << QStringList{"AND (P.FECHAALTA >= :ParFechaEmisionDesde)", "AND (P.FECHAALTA <= :ParFechaEmisionHasta)"}
                                     << QStringList{"AND (D.FECHAALTA >= :ParFechaEmisionDesde)", "AND (D.FECHAALTA <= :ParFechaEmisionHasta)"}
                                     << "ParFechaEmisionDesde" << QVariant(desde);
        QTest::newRow("series") << 3 << QStringList{"AND (SF.CODIGO >= :ParSerieDesde)", "AND (SF.CODIGO <= :ParSerieHasta)"}
                                << QStringList{"AND (SF.CODIGO >= :ParSerieDesde)", "AND (SF.CODIGO <= :ParSerieHasta)"}
                                << "ParSerieDesde" << QVariant("A");
        QTest::newRow("banks: the invoice's, the document's") << 4 << QStringList{"AND (B.CODIGO >= :ParBancoDesde)", "AND (B.CODIGO <= :ParBancoHasta)"}
                                << QStringList{"AND (BD.CODIGO >= :ParBancoDesde)", "AND (BD.CODIGO <= :ParBancoHasta)"}
                                << "ParBancoDesde" << QVariant("01");
    }
    void cadaCriterioUnaLinea()
    {
        QFETCH(int, criterio);
        QFETCH(QStringList, vencimientos);
        QFETCH(QStringList, documentos);
        QFETCH(QString, parametro);
        QFETCH(QVariant, valor);
        SeleccionPagos s;
        s.Estado = EstadoPagos::Todas;
        // Values are given for every criterion, including those whose "all" flag stays set. This
        // shows that the flag decides, and that a filled value behind a set flag adds no line.
        s.ProveedorDesde = "0000001";
        s.ProveedorHasta = "0000009";
        s.BancoDesde = "01";
        s.BancoHasta = "02";
        s.SerieDesde = "A";
        s.SerieHasta = "R";
        s.FechaInicial = s.FechaEmisionInicial = QDateTime(QDate(2024, 1, 1), QTime(17, 5));
        s.FechaFinal = s.FechaEmisionFinal = QDateTime(QDate(2024, 1, 31), QTime(8, 0));
        s.ProveedoresTodos = criterio != 0;
        s.FechasTodas = criterio != 1;
        s.FechasEmisionTodas = criterio != 2;
        s.SeriesTodas = criterio != 3;
        s.BancosTodos = criterio != 4;
        const ConsultasPagos c = ConstruirConsultasPagos(s, TextoVencimientosPago(), TextoDocumentosEmitidos());
        QVERIFY(c.valida);
        const QStringList v = c.vencimientos.lineas(), d = c.documentos.lineas();
        // The last line is ORDER BY and the criterion's two lines come right before it. In a
        // statement of 20 lines this takes indexes 17 and 18 and leaves out 19.
        QCOMPARE(v.mid(v.size() - 3, 2), vencimientos);
        QCOMPARE(d.mid(d.size() - 3, 2), documentos);
        QCOMPARE(c.vencimientos.parametro(parametro), valor);
        QCOMPARE(c.documentos.parametro(parametro), valor);
        // One parameter for each end of the range; a third would mean that another criterion had
        // slipped in.
        QCOMPARE(c.vencimientos.parametros().size(), 2);
    }

    // A due date "from" of 01/01/1900 or "to" of 31/12/9999 adds no line; the other end still does.
    void fechasAbiertasNoAnadenCondicion_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("open from") << QDate(1900, 1, 1) << QDate(2024, 3, 1) << QStringList{"AND (D.FECHA <= :ParFechaHasta)"};
        QTest::newRow("open to") << QDate(2024, 3, 1) << QDate(9999, 12, 31) << QStringList{"AND (D.FECHA >= :ParFechaDesde)"};
        QTest::newRow("both open") << QDate(1900, 1, 1) << QDate(9999, 12, 31) << QStringList{};
    }
    void fechasAbiertasNoAnadenCondicion()
    {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QStringList, lineas);
        SeleccionPagos s;
        // With all states asked for, the documents get no state condition, so whatever lies
        // between WHERE and ORDER BY comes from the dates.
        s.Estado = EstadoPagos::Todas;
        s.FechasTodas = false;
        s.FechaInicial = desde.startOfDay();
        s.FechaFinal = hasta.startOfDay();
        const ConsultasPagos c = ConstruirConsultasPagos(s, TextoVencimientosPago(), TextoDocumentosEmitidos());
        const QStringList d = c.documentos.lineas();
        const int where = int(d.indexOf("WHERE (F.EMPRESA = :ParEmpresa)"));
        // Takes the lines strictly between WHERE and ORDER BY. With WHERE at index 10 of 13 lines
        // the count is 13 - 10 - 2 = 1; of 12 lines it is 0, the case with both ends open.
        QCOMPARE(d.mid(where + 1, d.size() - where - 2), lineas);
        // An open end must bind no parameter either, since its placeholder is not in the text.
        QCOMPARE(c.documentos.parametros().size(), lineas.size());
    }

    // Forecasts are by definition unpaid, so asking for paid items leaves their statement empty.
    // The result is still valid: callers must look at conVencimientos, not just valida, before
    // using it.
    void pagadasNoConstruyeLosVencimientos()
    {
        SeleccionPagos s;
        s.Estado = EstadoPagos::Pagadas;
        const ConsultasPagos c = ConstruirConsultasPagos(s, TextoVencimientosPago(), TextoDocumentosEmitidos());
        QVERIFY(c.valida);
        QVERIFY(!c.conVencimientos);
        QVERIFY(c.vencimientos.lineas().isEmpty());
        QVERIFY(c.documentos.lineas().contains("AND (D.ESTADO = 'C')"));
        s.Estado = EstadoPagos::Todas;
        const ConsultasPagos t = ConstruirConsultasPagos(s, TextoVencimientosPago(), TextoDocumentosEmitidos());
        QVERIFY(t.conVencimientos);
        // Searches the joined text for the start of the condition, so a filter on any document
        // state would be caught, not only 'C' or 'L'.
        QVERIFY(!t.documentos.lineas().join(' ').contains("AND (D.ESTADO"));
    }

    // One unusable text invalidates the pair, even though the documents' text is the regular one.
    void sinWhereNoHayConsulta()
    {
        const ConsultasPagos c = ConstruirConsultasPagos(SeleccionPagos(), {"SELECT 1 FROM X"}, TextoDocumentosEmitidos());
        QVERIFY(!c.valida);
    }

    void lasSieteOrdenaciones_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("campos");
        QTest::addColumn<int>("tipo");
        // The two leading spaces belong to the expected caption. The last column follows the first
        // sort field: 950 when it is the supplier, 970 when it is a date and 960 when it is the
        // bank.
        QTest::newRow("0") << 0 << "  Por Proveedor" << "NOMBREPROVEEDOR;CODIGOSERIEFACTURA;NUMERO" << 950;
        QTest::newRow("1") << 1 << "  Por Proveedor y Fecha Vto." << "NOMBREPROVEEDOR;FECHAPAGO;CODIGOSERIEFACTURA;NUMERO" << 950;
        QTest::newRow("2") << 2 << "  Por Fecha Vto" << "FECHAPAGO" << 970;
        QTest::newRow("3") << 3 << "  Por Fecha Vto y Proveedor" << "FECHAPAGO;NOMBREPROVEEDOR;CODIGOSERIEFACTURA;NUMERO" << 970;
        QTest::newRow("4") << 4 << "  Por Banco" << "CodigoBanco;FECHAPAGO" << 960;
        QTest::newRow("5") << 5 << "  Por Proveedor y Fecha Emisión" << "NOMBREPROVEEDOR;FECHAALTA;CODIGOSERIEFACTURA;NUMERO" << 950;
        QTest::newRow("6") << 6 << "  Por Fecha Emisión y Proveedor" << "FECHAALTA;NOMBREPROVEEDOR;CODIGOSERIEFACTURA;NUMERO" << 970;
    }
    void lasSieteOrdenaciones()
    {
        QFETCH(int, indice);
        QFETCH(QString, item);
        QFETCH(QString, campos);
        QFETCH(int, tipo);
        // Checked before at(), which must not be given an index outside the list.
        QCOMPARE(OrdenesPagos().size(), 7);
        const OrdenPagos &o = OrdenesPagos().at(indice);
        QCOMPARE(o.Item, item);
        QCOMPARE(o.Campos, campos);
        QCOMPARE(o.CodigoListado, tipo);
    }

    // The invoice range walk over a query ordered by series and number.
    void recorridoDelRango_data()
    {
        QTest::addColumn<SeleccionPagos>("seleccion");
        QTest::addColumn<QStringList>("filas");
        // Both ends are included.
        QTest::newRow("A/5 to A/9") << rango("A", 5, "A", 9) << QStringList{"A/5", "A/7", "A/9"};
        // The start is looked up as an exact invoice, not compared as a lower bound. Since A/4 is
        // missing the walk begins at the first row, and A/3 gets in although it is below the
        // range.
        QTest::newRow("A/4 has no row: from the first") << rango("A", 4, "A", 9) << QStringList{"A/3", "A/5", "A/7", "A/9"};
        // The range crosses from one series to the next. A/10 follows A/9 because the number
        // counts as a number and not as text.
        QTest::newRow("A/7 to B/1") << rango("A", 7, "B", 1) << QStringList{"A/7", "A/9", "A/10", "B/1"};
        SeleccionPagos todasLasSeries;
        QTest::newRow("all series") << todasLasSeries << QStringList{"A/3", "A/5", "A/7", "A/9", "A/10", "B/1"};
    }
    void recorridoDelRango()
    {
        QFETCH(SeleccionPagos, seleccion);
        QFETCH(QStringList, filas);
        // Rows stand in the order the real statement asks for, series and then number. The walk
        // depends on this order, so new rows must keep it.
        auto v = consulta({{"A", 3}, {"A", 5}, {"A", 7}, {"A", 9}, {"A", 10}, {"B", 1}});
        auto d = consulta({});
        auto t = tabla();
        OpcionesCargaPagos o;
        o.Seleccion = seleccion;
        CargarVencimientosPagos(v.get(), *d, *t, o);
        QCOMPARE(facturas(*t), filas);
        // The forecast's own text: series/number/due number, its due date without the time.
        t->first();
        // The final 1 is the due number that consulta() gives every row, so the first case expects
        // "A/5/1".
        QCOMPARE(t->fieldByName("NumeroDocumento")->asString(), filas.first() + "/1");
        QCOMPARE(t->fieldByName("FechaPago")->asDateTime(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
        QCOMPARE(t->fieldByName("ImportePendiente")->asFloat(), 10.0);
    }

    // A document with a bank of its own shows that bank, the first bank (id 1) too; one without
    // shows the invoice's bank.
    void elBancoDelDocumento_data()
    {
        QTest::addColumn<int>("banco");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("remesa");
        QTest::newRow("sin banco") << 0 << "01" << "Banco de la factura" << 7;
        QTest::newRow("banco 1") << 1 << "02" << "Banco del documento" << 1;
        QTest::newRow("banco 2") << 2 << "02" << "Banco del documento" << 2;
    }
    void elBancoDelDocumento()
    {
        QFETCH(int, banco);
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(int, remesa);
        auto d = consulta({{"A", 1, 40, 300, 0, "L", banco}});
        auto t = tabla();
        // A null first argument means there is no forecast query, as when the builder leaves
        // conVencimientos false. The document query is a reference and must always exist.
        CargarVencimientosPagos(nullptr, *d, *t, OpcionesCargaPagos());
        QCOMPARE(t->recordCount(), 1);
        t->first();
        QCOMPARE(t->fieldByName("CodigoBanco")->asString(), codigo);
        QCOMPARE(t->fieldByName("NombreBanco")->asString(), nombre);
        QCOMPARE(t->fieldByName("BancoRemesa")->asInteger(), remesa);
    }

    void unDocumentoDeDosFacturasEsUnaFila()
    {
        // Three invoice rows but two documents: 40 covers A/1 and A/2 on consecutive rows, and 41
        // covers A/5 alone. Each row of document 40 repeats the full 300, so adding the rows up
        // would count it twice.
        auto d = consulta({{"A", 1, 40, 300, 0, "L", 2}, {"A", 2, 40, 300, 120, "L", 2}, {"A", 5, 41, 80, 0, "C"}});
        auto t = tabla();
        OpcionesCargaPagos o;
        CargarVencimientosPagos(nullptr, *d, *t, o);
        QCOMPARE(t->recordCount(), 2);
        // The merged row carries the series and number of the last invoice, A/2; A/1 survives only
        // in Nota.
        QCOMPARE(facturas(*t), QStringList({"A/2d", "A/5d"}));
        t->first();
        QCOMPARE(t->fieldByName("Nota")->asString(), QString("Corresponde a las Facturas: (A/1, (A/2)"));
        QCOMPARE(t->fieldByName("NumeroDocumento")->asString(), QString("A/PG40"));
        // The last invoice's figures: 300 issued less the 120 that invoice has paid; its total
        // and what it has paid.
        QCOMPARE(t->fieldByName("ImporteEmitido")->asFloat(), 180.0);
        QCOMPARE(t->fieldByName("TotalFactura")->asFloat(), 1002.0);
        QCOMPARE(t->fieldByName("ImportePagado")->asFloat(), 120.0);
        QCOMPARE(t->fieldByName("CodigoBanco")->asString(), QString("02"));
        QVERIFY(t->fieldByName("Pagado")->isNull() || t->fieldByName("Pagado")->asInteger() == 0);
        // The pending amount belongs to forecasts; a document leaves it null instead of 0.
        QVERIFY(t->fieldByName("ImportePendiente")->isNull());
        t->next();
        // A paid document without bank: the invoice's bank, marked paid.
        QCOMPARE(t->fieldByName("CodigoBanco")->asString(), QString("01"));
        QCOMPARE(t->fieldByName("NombreBanco")->asString(), QString("Banco de la factura"));
        QCOMPARE(t->fieldByName("BancoRemesa")->asInteger(), 7);
        QCOMPARE(t->fieldByName("Pagado")->asInteger(), 1);
        // With a single invoice there is nothing to list, so the note stays null.
        QVERIFY(t->fieldByName("Nota")->isNull());
        QCOMPARE(t->fieldByName("FechaPago")->asDateTime(), QDateTime(QDate(2024, 2, 15), QTime(0, 0)));
        QCOMPARE(t->fieldByName("TotalFactura")->asFloat(), 1005.0);
    }

    void unTercerFacturaSeAnadeALaNota()
    {
        auto d = consulta({{"A", 1, 40, 300}, {"A", 2, 40, 300}, {"A", 3, 40, 300}, {"A", 4, 40, 300}});
        auto t = tabla();
        CargarVencimientosPagos(nullptr, *d, *t, OpcionesCargaPagos());
        QCOMPARE(t->recordCount(), 1);
        t->first();
        // "Corresponde a las Facturas: (A/1, (A/2), (A/3), (A/4)" cut at the field's 50 characters.
        QCOMPARE(t->fieldByName("Nota")->asString(), QString("Corresponde a las Facturas: (A/1, (A/2), (A/3), (A"));
    }

    // The issued amount: less what the invoice has paid, unless an issue-date range is in force;
    // then there are no forecast rows at all.
    void importeEmitidoYRangoDeEmision_data()
    {
        QTest::addColumn<bool>("emisionTodas");
        QTest::addColumn<double>("emitido");
        QTest::addColumn<QStringList>("filas");
        // The paid amount is subtracted and the result rounded to two decimals: 250.004 - 150 =
        // 100.004, which gives 100. With an issue-date range nothing is subtracted and 250.004
        // gives 250.
        QTest::newRow("no issue-date range") << true << 100.0 << QStringList{"A/1", "A/2d"};
        QTest::newRow("issue-date range") << false << 250.0 << QStringList{"A/2d"};
    }
    void importeEmitidoYRangoDeEmision()
    {
        QFETCH(bool, emisionTodas);
        QFETCH(double, emitido);
        QFETCH(QStringList, filas);
        auto v = consulta({{"A", 1}});
        auto d = consulta({{"A", 2, 40, 250.004, 150, "L"}});
        auto t = tabla();
        OpcionesCargaPagos o;
        o.Seleccion.FechasEmisionTodas = emisionTodas;
        // Asking for all states rules out the state as the reason for the missing forecast; with
        // paid items alone it would be left out anyway.
        o.Seleccion.Estado = EstadoPagos::Todas;
        o.Decimales = 2;
        CargarVencimientosPagos(v.get(), *d, *t, o);
        QCOMPARE(facturas(*t), filas);
        // Goes to the document by its id because facturas() has left the cursor at the end, and in
        // the first case the first row is the forecast.
        QVERIFY(t->locate("IdDocumentosPago", 40));
        QCOMPARE(t->fieldByName("ImporteEmitido")->asFloat(), emitido);
    }

    void pagadasSinFilasDeVencimientos()
    {
        // The forecast query is passed with rows in it, so the merge itself must leave them out by
        // the state, without relying on the builder having skipped the statement.
        auto v = consulta({{"A", 1}, {"A", 2}});
        auto d = consulta({{"A", 3, 40, 50, 0, "C"}});
        auto t = tabla();
        OpcionesCargaPagos o;
        o.Seleccion.Estado = EstadoPagos::Pagadas;
        CargarVencimientosPagos(v.get(), *d, *t, o);
        QCOMPARE(facturas(*t), QStringList({"A/3d"}));
    }

    void sinVencimientosSoloDocumentos()
    {
        // An open query without rows, the other way of having no forecasts besides the null
        // pointer. The documents must still be loaded.
        auto v = consulta({});
        auto d = consulta({{"A", 3, 40, 50}});
        auto t = tabla();
        CargarVencimientosPagos(v.get(), *d, *t, OpcionesCargaPagos());
        QCOMPARE(t->recordCount(), 1);
        QCOMPARE(facturas(*t), QStringList({"A/3d"}));
    }

    // "Todas" of the series clear with no series chosen: the list is emptied, never left with the
    // rows of the previous selection.
    void rangoDeSeriesIncompletoVaciaLaLista()
    {
        auto v = consulta({{"A", 1}, {"A", 2}});
        auto d = consulta({});
        auto t = tabla();
        // A first load with the default selection fills the list, so the next one has something to
        // clear.
        CargarVencimientosPagos(v.get(), *d, *t, OpcionesCargaPagos());
        QCOMPARE(t->recordCount(), 2);
        OpcionesCargaPagos o;
        o.Seleccion = rango("", 0, "", 0);
        CargarVencimientosPagos(v.get(), *d, *t, o);
        QVERIFY(t->isActive());
        QCOMPARE(t->recordCount(), 0);
        // A start without an end is incomplete too. The list is already empty at this point, so
        // what this checks is that no rows are loaded from A/1 onwards.
        o.Seleccion = rango("A", 1, "", 0);
        CargarVencimientosPagos(v.get(), *d, *t, o);
        QCOMPARE(t->recordCount(), 0);
    }

    void ordenaPorLosCamposDeLaOrdenacion()
    {
        auto v = consulta({{"A", 1}, {"A", 2}, {"B", 1}});
        v->first();
        // Gives the three invoices their suppliers in row order: A/1 zeta, A/2 alfa, B/1 Beta. The
        // names run against the invoice order, so an unsorted list would fail.
        for (const char *nombre : {"zeta", "alfa", "Beta"}) {
            v->edit();
            v->fieldByName("NOMBREPROVEEDOR")->setAsString(QLatin1String(nombre));
            v->post();
            v->next();
        }
        auto d = consulta({});
        auto t = tabla();
        OpcionesCargaPagos o;
        // These names are in capitals while the table has NombreProveedor, so the sort has to
        // match field names without regard to case.
        o.CamposOrden = OrdenesPagos().at(0).Campos;
        CargarVencimientosPagos(v.get(), *d, *t, o);
        // Left on the first row; without regard to case: alfa, Beta, zeta (not Beta first).
        QCOMPARE(t->fieldByName("NombreProveedor")->asString(), QString("alfa"));
        // Comes after the check of the current row because facturas() moves the cursor.
        QCOMPARE(facturas(*t), QStringList({"A/2", "B/1", "A/1"}));
    }
};

// Supplies main(), which runs the private slots as tests. The class is declared in a .cpp file, so
// its moc output has to be included here, after the declaration.
QTEST_MAIN(tst_ConsultaPagos)
#include "tst_consultapagos.moc"
