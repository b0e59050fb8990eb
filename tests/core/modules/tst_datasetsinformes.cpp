/*
 * Opens the report datasets owned by the global DatosInformes and checks their fields, labels,
 * display texts and computed values against rows with known answers. Around each data row init()
 * prepares the environment and cleanup() releases it; the test body writes its own rows by SQL
 * through m_entorno, before or after opening the session with abrirSesion(), and opens the session
 * before it touches DatosInformes. The helpers cobrosYPagos(), depositos(), filaListado() and
 * procedimientoAcumulados() make input small enough to work out by hand, and the _data functions
 * hold the results that must come out.
 */
#include "core/components/tqnibquery.h"
#include "core/modules/tqnibquerycalculada.h"
#include "platform/text/numberformat.h"
#include "tests/core/modules/entornomodulos.h"

#include <QFile>
#include <QTest>

// The report datasets of the report-engine module on a copy of the sample database, session of
// company 2 (EUR, second currency USD at a sales rate of 0.925926); company decimals set by each
// test: quantities 3, percentages 2, prices 4.
class tst_DatasetsInformes : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;

    // With conActualizacion true the session runs on a copy that went through the upgrade; the
    // tests that read or rebuild ESTADISTICACLIENTEFAMILIAMES need that.
    void abrirSesion(bool conActualizacion = false)
    {
        m_entorno.abrirSesion(2, conActualizacion);
        // These three are globals, assigned after the session is opened and before a test opens or
        // lays out a dataset. The expected texts depend on them: 3 gives "10.000" for a deposit
        // quantity, 4 gives "1.5000" for an average price.
        DecimalesCantidadEmpresa = 3;
        DecimalesPorcentajeEmpresa = 2;
        DecimalesPrecioEmpresa = 4;
    }

    // Looks the dataset up by object name among the direct children of DatosInformes, so the names
    // in the _data tables must match the object names exactly, case included. Returns null when
    // there is no such child. It reads the global, so the session has to be open.
    static data::DataSet *dataset(const QString &nombre)
    {
        return DatosInformes->findChild<data::DataSet *>(nombre, Qt::FindDirectChildrenOnly);
    }

    // Closing first makes the open a real one even if the dataset is already active, so parameters
    // set just before are used and a memory table goes through its opening again.
    static void reabrir(data::DataSet &ds)
    {
        ds.close();
        ds.open();
    }

    // Every parameter of a query null but the year, 2023.
    static void parametrosNulos(data::DataSet &ds)
    {
        // The memory tables are not a TqnIBQuery, so the cast gives null and they are left as they
        // are; the caller can pass any dataset without asking its kind.
        auto *q = dynamic_cast<TqnIBQuery *>(&ds);
        if (!q)
            return;
        // The parameter name is compared without regard to case, so the year gets its value
        // however the SQL spells it. An invalid QVariant stands for null in the others.
        for (const QString &p : q->paramNames())
            q->setParam(p, p.compare(QLatin1String("PARANIO"), Qt::CaseInsensitive) == 0 ? QVariant(2023) : QVariant());
    }

    // The accumulation procedure of the copy made to return `filas` (each "IDARTICULO, 'CODE',
    // MES, CANTIDADVENTAS, IMPORTEVENTAS"), in that order, for the year 2024 only, with the same
    // inputs and outputs.
    void procedimientoAcumulados(const QStringList &filas)
    {
        // The header is cut out of the schema script itself, so the altered procedure keeps the
        // script's parameter list and only its body is replaced.
        QFile f(QStringLiteral(MIRANDEL_SOURCE_DIR "/db/schema/130-article-accumulation-procedure.sql"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromLatin1(f.readAll());
        // Both marks must be found, in this order: the header runs from CREATE PROCEDURE up to an
        // AS alone on its line. The match is exact, so a script with other line ends or small
        // letters would stop at the check below.
        const int desde = texto.indexOf(QLatin1String("CREATE PROCEDURE"));
        const int hasta = texto.indexOf(QLatin1String("\nAS\n"));
        QVERIFY(desde > 0 && hasta > desde);
        // Each entry becomes a one-row SELECT, joined below with UNION ALL. A plain UNION would
        // drop equal rows and could reorder them, and the pivot tests depend on the order. The
        // list must not be empty, or the derived table would have no SELECT in it.
        QStringList selects;
        for (const QString &fila : filas)
            selects << QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(fila);
        // Skipping the 6 letters of CREATE and putting ALTER in front turns the header into "ALTER
        // PROCEDURE ...". The five values of a row go by position into id, code, month, units and
        // amount. The arg() call belongs to the last literal only, so a percent sign in the header
        // text is not touched. The WHERE makes any year but 2024 return no rows.
        const QString sql = QStringLiteral("ALTER") + texto.mid(desde + 6, hasta - desde - 6) +
                            QStringLiteral("\nAS\nBEGIN\n  FOR SELECT * FROM (%1) X (A, C, M, U, I) WHERE :PARANIO = 2024 INTO :IDARTICULO, :CODIGOARTICULO, :MES, "
                                           ":CANTIDADVENTAS, :IMPORTEVENTAS DO\n  BEGIN\n    NOMBREARTICULO = 'Artículo ' "
                                           "|| CODIGOARTICULO;\n    ANIO = PARANIO;\n    SUSPEND;\n  END\nEND")
                                .arg(selects.join(QStringLiteral(" UNION ALL ")));
        // The byte array is kept in a variable because constData() points into it and must stay
        // valid during the call.
        const QByteArray bytes = sql.toUtf8();
        m_entorno.ejecutar(bytes.constData());
    }

    // Loads the pivot table for company 2 and a single year with all the other filters empty.
    // Together with procedimientoAcumulados() the default year returns the made rows, and any
    // other year returns none.
    void cargarAcumulados(int anio = 2024)
    {
        DatosInformes->AbrirAcumuladosCompraVentaArticuloMes(2, anio, true, false, false, false, false, false, false, {}, {},
                                                             {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    }

    // Collections of company 2 in banks B1 and B2, and two payments; see mergeCases_data.
    void cobrosYPagos()
    {
        // The sample's collections are deleted first, so the counts and balances come from these
        // rows alone. Movement 9004 belongs to company 1 and its 1000 would show up at once in a
        // balance if the company filter failed. The dates run against the movement numbers in bank
        // B1 (number 1 on 10 January, number 2 on 5 January), so sorting by number instead of date
        // would be noticed. The payments are added apart, with anadirPago().
        m_entorno.ejecutar({
            "delete from MOVIMIENTOSCOBRO",
            "insert into BANCOS (IDBANCOS, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, 'B1', 'Banco Uno')",
            "insert into BANCOS (IDBANCOS, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9002, 1, 'B2', 'Banco Dos')",
            "insert into MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, EMPRESA, NUMEROMOVIMIENTO, FECHAMOVIMIENTO, ESTADO, "
            "BANCO, IMPORTEMOVIMIENTO) values (9001, 2, 1, '2024-01-10', 'CF', 9001, 100)",
            "insert into MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, EMPRESA, NUMEROMOVIMIENTO, FECHAMOVIMIENTO, ESTADO, "
            "BANCO, IMPORTEMOVIMIENTO) values (9002, 2, 2, '2024-01-05', 'D', 9001, 50)",
            "insert into MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, EMPRESA, NUMEROMOVIMIENTO, FECHAMOVIMIENTO, ESTADO, "
            "BANCO, IMPORTEMOVIMIENTO) values (9003, 2, 3, '2024-01-07', 'AA', 9002, 30)",
            "insert into MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, EMPRESA, NUMEROMOVIMIENTO, FECHAMOVIMIENTO, ESTADO, "
            "BANCO, IMPORTEMOVIMIENTO) values (9004, 1, 1, '2024-01-01', 'CF', 9001, 1000)",
        });
    }

    // Puts a payment straight into the memory table that the merge reads, without going through
    // the payment queries. It needs an open session.
    static void anadirPago(const char *banco, QDate fecha, double importe, const char *estado)
    {
        TqnRxMemoryData &p = *DatosInformes->RxPagosPorBanco;
        // Opened only on the first call, so that a second payment is added to the first one.
        if (!p.isActive())
            p.open();
        p.append();
        p.fieldByName("CODIGOBANCO")->setAsString(QLatin1String(banco));
        p.fieldByName("FECHA")->setAsDateTime(QDateTime(fecha, QTime(0, 0)));
        p.fieldByName("IMPORTEDOCUMENTOCOMPRA")->setAsFloat(importe);
        p.fieldByName("ESTADO")->setAsString(QLatin1String(estado));
        // The supplier code is made from the bank code, B1 giving "PB1", so a test can tell which
        // payment a merged row came from.
        p.fieldByName("CODIGOPROVEEDOR")->setAsString(QStringLiteral("P") + QLatin1String(banco));
        p.post();
    }

    // The merged rows as "bank kind balance" (C collection, P payment).
    static QStringList filasFusionadas()
    {
        // Walks the table in its present order and leaves the cursor at the end, so a caller that
        // reads more fields has to call first() again. A balance of 50 is written as "50", without
        // decimals, whatever the layout of the field.
        TqnRxMemoryData &rx = *DatosInformes->RxCobrosPagosPorBanco;
        QStringList filas;
        for (rx.first(); !rx.eof(); rx.next())
            filas << QStringLiteral("%1 %2 %3")
                         .arg(rx.fieldByName("CODIGOBANCO")->asString(),
                              rx.fieldByName("EsCobro")->asBoolean() ? QStringLiteral("C") : QStringLiteral("P"))
                         .arg(rx.fieldByName("Acumulado")->asFloat());
        return filas;
    }

    // Deposit notes of 2013 of customer DEP0001 (company 2) on four articles; see
    // depositAveragePrices_data.
    void depositos()
    {
        // Article DA has two lines on two notes, the second with nothing available and 0.001
        // preassigned; the others have one line each. The 99 in the second unit of DA must have no
        // effect, since DA is not a double-stock article. DB is double stock with a second-unit
        // quantity of 0, DC has different quantities in its two units (3 and 4), and DD has a
        // negative quantity.
        m_entorno.ejecutar({
            "insert into CLIENTES (IDCLIENTES, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, 'DEP0001', 'Bar Depósito')",
            "insert into FAMILIASARTICULOS (IDFAMILIASARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, 'DP', 'Dep')",
            "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, FAMILIA, DOBLESTOCK) values (9001, 1, 'DA', 'Simple', 9001, 0)",
            "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, FAMILIA, DOBLESTOCK) values (9002, 1, 'DB', 'Doble sin cajas', 9001, 1)",
            "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, FAMILIA, DOBLESTOCK) values (9003, 1, 'DC', 'Doble', 9001, 1)",
            "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, FAMILIA, DOBLESTOCK) values (9004, 1, 'DD', 'Negativo', 9001, 0)",
            "insert into SERIESDOCUMENTOS (IDSERIESDOCUMENTOS, EMPRESA, CODIGO, NOMBRE) values (9001, 2, 'D', 'Depósitos')",
            "insert into ALBARANESDEPOSITO (IDALBARANESDEPOSITO, EMPRESA, CLIENTE, SERIEDOCUMENTO, NUMERO, FECHAALBARAN) "
            "values (9001, 2, 9001, 9001, 1, '2013-03-01')",
            "insert into ALBARANESDEPOSITO (IDALBARANESDEPOSITO, EMPRESA, CLIENTE, SERIEDOCUMENTO, NUMERO, FECHAALBARAN) "
            "values (9002, 2, 9001, 9001, 2, '2013-06-01')",
            "insert into LINEASALBARANDEPOSITO (IDLINEASALBARANDEPOSITO, ALBARANDEPOSITO, ARTICULO, DESCRIPCION, "
            "CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDAD_PREASIGNADA, CANTIDAD_DISPONIBLE, PRECIOMEDIOCOSTE, IMPORTELINEA) "
            "values (9001, 9001, 9001, 'Simple', 4, 99, 0, 4, 10, 20)",
            "insert into LINEASALBARANDEPOSITO (IDLINEASALBARANDEPOSITO, ALBARANDEPOSITO, ARTICULO, DESCRIPCION, "
            "CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDAD_PREASIGNADA, CANTIDAD_DISPONIBLE, PRECIOMEDIOCOSTE, IMPORTELINEA) "
            "values (9002, 9002, 9001, 'Simple', 6, 0, 0.001, 0, 5, 30)",
            "insert into LINEASALBARANDEPOSITO (IDLINEASALBARANDEPOSITO, ALBARANDEPOSITO, ARTICULO, DESCRIPCION, "
            "CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDAD_PREASIGNADA, CANTIDAD_DISPONIBLE, PRECIOMEDIOCOSTE, IMPORTELINEA) "
            "values (9003, 9001, 9002, 'Doble sin cajas', 5, 0, 0, 5, 8, 12)",
            "insert into LINEASALBARANDEPOSITO (IDLINEASALBARANDEPOSITO, ALBARANDEPOSITO, ARTICULO, DESCRIPCION, "
            "CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDAD_PREASIGNADA, CANTIDAD_DISPONIBLE, PRECIOMEDIOCOSTE, IMPORTELINEA) "
            "values (9004, 9001, 9003, 'Doble', 3, 4, 0, 4, 10, 6)",
            "insert into LINEASALBARANDEPOSITO (IDLINEASALBARANDEPOSITO, ALBARANDEPOSITO, ARTICULO, DESCRIPCION, "
            "CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDAD_PREASIGNADA, CANTIDAD_DISPONIBLE, PRECIOMEDIOCOSTE, IMPORTELINEA) "
            "values (9005, 9001, 9004, 'Negativo', -2, 0, 0, -2, 4, 10)",
        });
    }

    // Literal rows of the article statistics query: double stock, importe, importe2, cost.
    static QString filaListado(int articulo, int doble, double importe, double importe2, double costo)
    {
        // The casts fix the column types; without them a value such as 999 would reach the query
        // as an integer. The arguments are filled in by number and not by position in the text:
        // %5, the cost, stands before %3 and %4, and %1 is used twice, for the code and for the
        // article id. BENEFICIO and MARGENCOM are not in the row, so the dataset has to work them
        // out.
        return QStringLiteral(
                   "SELECT CAST('A%1' AS VARCHAR(18)) AS CODIGOARTICULO, CAST('N' AS VARCHAR(50)) AS NOMBREARTICULO, "
                   "CAST(1 AS DOUBLE PRECISION) AS UNIDADES, CAST(%5 AS DOUBLE PRECISION) AS COSTO, "
                   "CAST(%3 AS DOUBLE PRECISION) AS IMPORTE, CAST(1 AS DOUBLE PRECISION) AS UNIDADES2, "
                   "CAST(%4 AS DOUBLE PRECISION) AS IMPORTE2, %1 AS ARTICULO, CAST(%2 AS SMALLINT) AS DOBLESTOCK, "
                   "CAST('F' AS VARCHAR(4)) AS CODIGOFAMILIA, CAST('G' AS VARCHAR(4)) AS CODIGOGRUPOFAMILIA, "
                   "CAST('GA' AS VARCHAR(4)) AS CODIGOGAMA, CAST('M' AS VARCHAR(4)) AS CODIGOMARCA, "
                   "CAST('F' AS VARCHAR(35)) AS NOMBREFAMILIA, CAST('G' AS VARCHAR(35)) AS NOMBREGRUPOFAMILIA, "
                   "CAST('GA' AS VARCHAR(35)) AS NOMBREGAMA, CAST('M' AS VARCHAR(35)) AS NOMBREMARCA FROM RDB$DATABASE")
            .arg(articulo)
            .arg(doble)
            .arg(importe)
            .arg(importe2)
            .arg(costo);
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole run; expected texts such as "1,234.500" hold only with these
        // separators.
        text::setFormatSettings(text::FormatSettings()); // "." decimals, "," thousands
    }

    // Qt Test calls init() and cleanup() around each row of a data-driven test, not once per
    // function. The tests count on this: row after row they insert the same ids from 9001 up,
    // alter a procedure or delete whole tables.
    void init()
    {
        m_entorno.preparar();
    }

    void cleanup()
    {
        m_entorno.liberar();
    }

    // Fixes the shape of each dataset: the number of fields, the first few names and the last one.
    // A field added, removed or moved to either end changes one of the three, and the row here has
    // to follow.
    void everyDatasetOpensWithItsFields_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("campos");
        QTest::addColumn<QStringList>("primeros");
        QTest::addColumn<QString>("ultimo");
        // The name serves both as the label of the test row and as the object name that dataset()
        // looks up.
        auto fila = [](const char *n, int c, QStringList p, const char *u) {
            QTest::newRow(n) << QString(n) << c << p << QString(u);
        };
        fila("QEstadisticasClientesMes", 31, {"CODIGOCLIENTE", "NOMBRECLIENTE", "CODIGOGRUPO"}, "RANKING_ANUAL");
        fila("RxEstadisticasClientesMes", 206, {"NOMBRECLIENTE", "TOTALVENTANETA", "VENTANETA_Enero", "IMPORTEIVA_Enero"},
             "TOTALVENTAS");
        // The Aux tables are held to the same count and last field as the tables they go with,
        // here 206 and TOTALVENTAS, below 27 and ANIO.
        fila("RxEstadisticasClientesMesAux", 206, {"NOMBRECLIENTE", "TOTALVENTANETA"}, "TOTALVENTAS");
        fila("RxEstadisticasClientesAnio", 27, {"NOMBRECLIENTE", "RANKING_ANUAL", "VENTABRUTA"}, "ANIO");
        fila("RxEstadisticasClientesAnioAux", 27, {"NOMBRECLIENTE", "RANKING_ANUAL"}, "ANIO");
        fila("QEstadisticasProveedoresMes", 21, {"CODIGOPROVEEDOR", "NOMBREPROVEEDOR", "IDPROVEEDOR"},
             "REGENERADO_ULTIMA_FECHA");
        fila("RxEstadisticasProveedoresMes", 186, {"CODIGOPROVEEDOR", "NOMBREPROVEEDOR", "ANIO", "TotalCompraBruta"},
             "RANKING_DICIEMBRE");
        fila("RxEstadisticasProveedoresAnio", 18, {"CODIGOPROVEEDOR", "NOMBREPROVEEDOR", "ANIO"}, "NOMBREAGENTE");
        fila("QEstadisticasClientesFamiliaArticulo", 243, {"ANIO_ECFM", "CODIGOCLIENTE_ECFM", "NOMBRECLIENTE_ECFM", "LOCALIDAD"},
             "VOLUMEN_ECFM");
        // The comparison query and its accumulated twin have 62 fields each, while the memory
        // table for the same comparison has 58 and starts with other fields, so the two shapes are
        // not interchangeable.
        fila("qComparativaVentasPorMes", 62, {"IDEMPRESA_ECFM", "IDCLIENTE_ECFM"}, "ACUMULADOCOSTEVENTA");
        fila("qAcumComparativaVentasPorMes", 62, {"IDEMPRESA_ECFM"}, "ACUMULADOCOSTEVENTA");
        fila("RxComparativaVentasPorMes", 58, {"ANIO_ECFM", "CODIGOARTICULO_ECFM", "NOMBREARTICULO_ECFM", "CANTIDADSTOCK"},
             "IDFAMILIA_ECFM");
        fila("qCobrosPorBanco", 45, {"FECHA", "NUMEROMOVIMIENTO", "IMPORTEMOVIMIENTO"}, "NOMBREBANCOREMESA");
        fila("qCobrosDIA", 53, {"FECHA", "NUMEROMOVIMIENTO"}, "IDCLIENTES");
        fila("qPagosPorBanco", 14, {"CODIGOBANCO", "NOMBREBANCO", "CODIGO", "NUMERODOCUMENTO"}, "IDPROVEEDOR");
        fila("qAnticiposCompra", 8, {"CODIGOBANCO", "NOMBREBANCO", "IMPORTEDOCUMENTOCOMPRA"}, "NOMBREPROVEEDOR");
        fila("RxPagosPorBanco", 14, {"CODIGOBANCO", "NOMBREBANCO", "CODIGO"}, "IDPROVEEDOR");
        fila("RxCobrosPagosPorBanco", 56, {"EsCobro", "FECHA", "NUMEROMOVIMIENTO"}, "FechaVisualizar");
        fila("RxTarifas", 4, {"CodigoTarifa", "NombreTarifa", "Seleccionar"}, "IdTarifa");
        fila("RxListadoTarifas", 127, {"CODIGOARTICULO", "NOMBREARTICULO", "CODIGOTARIFA_1", "NOMBRETARIFA_1", "DESDE", "HASTA",
                                       "IMPORTEAVISUALIZAR_1"},
             "LISTADOPOR");
        fila("RxInformeCarga", 48, {"CodigoArticulo", "NombreArticulo", "Cajas"}, "FechaReparto");
        fila("RxDatosComisiones", 23, {"IDAGENTE", "CODIGOAGENTE"}, "OTROSDESCUENTOS3_TOTAL");
        fila("RxDepositos", 12, {"Codigo", "Nombre", "UnidadDeMedida", "Total"}, "StockInicial");
        fila("RxClientesConDepositos", 4, {"Codigo", "Nombre", "Visualizar"}, "IdCliente");
        fila("qDepositosCliente", 15, {"CODIGOCLIENTE", "NOMBRECLIENTE", "CODIGO", "NOMBRE"}, "PrecioMedioVenta");
        fila("RxDepositosCliente", 13, {"Codigo", "Nombre", "UnidadDeMedida", "Cantidad"}, "Cantidad_Disponible_Real");
        fila("qDetalleAlbaranesDeposito", 15, {"CODIGOSERIE", "NUMERO", "FECHAALBARAN"}, "Cantidad");
        fila("qPartesCliente", 14, {"CODIGOCLIENTE", "NOMBRECLIENTE", "ARTICULO", "NOMBRE", "CODIGO"}, "PRECIOMEDIOCOSTE");
        fila("qEstadisticasCompraVentaAcumuladosArticulos", 42, {"IDARTICULO", "CODIGOARTICULO", "NOMBREARTICULO", "MES"},
             "CODIGONOMBREARTICULO");
        fila("qnRxMDEstadisticasCompraVentaAcumuladosArticulos", 209,
             {"IDARTICULO", "CODIGOARTICULO", "NOMBREARTICULO", "MES", "ANIO"}, "TOTALIMPORTESALIDASPRODUCCION");
        fila("qnIBQListado", 19, {"CODIGOARTICULO", "NOMBREARTICULO", "UNIDADES", "COSTO", "IMPORTE"}, "MARGENCOM");
        fila("qnRxMDListado", 16, {"NOMBREFAMILIA", "CODIGOFAMILIA", "CODIGOARTICULO"}, "NOMBREMARCA");
        fila("qnRxMDListadoExcel", 17, {"NOMBREFAMILIA", "CODIGOFAMILIA"}, "tipoOrdenacion");
        fila("qnMTTotalesGenerales", 5, {"SUMAUNIDADES", "SUMAIMPORTE"}, "SUMAMARGENCOM");
    }

    // One body for queries and memory tables alike. The queries must open with every parameter but
    // the year null, so this also checks that their SQL accepts nulls; how many records come back
    // is not checked.
    void everyDatasetOpensWithItsFields()
    {
        QFETCH(QString, nombre);
        QFETCH(int, campos);
        QFETCH(QStringList, primeros);
        QFETCH(QString, ultimo);
        abrirSesion();
        data::DataSet *ds = dataset(nombre);
        QVERIFY(ds);
        parametrosNulos(*ds);
        reabrir(*ds);
        QVERIFY(ds->isActive());
        QCOMPARE(ds->fieldCount(), campos);
        // Only as many names as the row lists are compared, so a row may name two fields or seven.
        QCOMPARE(EntornoModulos::nombresCampos(*ds).mid(0, primeros.size()), primeros);
        // Fields count from 0, so with 31 fields the last one is field 30. The count has already
        // been compared above, which keeps this index within range.
        QCOMPARE(ds->field(campos - 1)->fieldName(), ultimo);
        // A dataset may open and still report something to the user on the way; no message may
        // have been recorded.
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
    }

    // Runs on the sample's own rows and not on made ones, so a change to the sample data can
    // change the exact counts, 20 and 7. Where only some rows are needed the test asks for more
    // than 0.
    void theSampleStatisticsReachTheirQueries()
    {
        abrirSesion();
        TDatosInformes &m = *DatosInformes;
        m.QEstadisticasClientesMes->open();
        QVERIFY(m.QEstadisticasClientesMes->recordCount() > 0);
        m.QEstadisticasProveedoresMes->open();
        // one row per company, supplier and month of the sample's purchase notes (the purchases
        // against sales note A/2400 of December 2023 among them)
        QCOMPARE(m.QEstadisticasProveedoresMes->recordCount(), 20);
        // The comparison reads the article level, which the article view's regeneration writes
        // (the sample holds the family view's level).
        m_entorno.ejecutar("EXECUTE BLOCK AS DECLARE E INTEGER; BEGIN FOR SELECT IDEMPRESAS FROM EMPRESAS INTO :E DO "
                           "EXECUTE PROCEDURE PRCARGARESTADISTICACLIFAMARTMES(:E, '', '', 1, '', '', '', '', 1, 1, 2000, "
                           "2100); END");
        // The year has to be set before the open, and the statistics regenerated above must be
        // there by then, since the query reads the article level.
        m.qComparativaVentasPorMes->setParam("PARANIO", 2024);
        m.qComparativaVentasPorMes->open();
        QVERIFY(m.qComparativaVentasPorMes->recordCount() > 0);
        m.qPartesCliente->setParam("PARIDEMPRESA", 2);
        m.qPartesCliente->open();
        // Two store-outs of two lines, on distinct articles, the deposit situation's store-out
        // of two lines to the fourth customer, and the deposit quadrant's store-out of warehouse
        // "03" to CM00005.
        QCOMPARE(m.qPartesCliente->recordCount(), 7);
    }

    // Reads one hand-written statistics row through the query, to check the annual sums, the
    // labels and the decimals on an upgraded copy.
    void customerFamilyStatisticsAfterTheUpgrade()
    {
        abrirSesion(true);
        // No grant of the test's own: the upgrade gives the users the table it made.
        m_entorno.ejecutar(
            "insert into ESTADISTICACLIENTEFAMILIAMES (IDEMPRESA_ECFM, IDCLIENTE_ECFM, ANIO_ECFM, ANIOBLOQUEADO_ECFM, "
            "DOCUMENTOINTERNO_ECFM, CODIGOFAMILIA_ECFM, CODIGOAGENTE_ECFM, CODIGORUTA_ECFM, CODIGOZONA_ECFM, "
            "IMPORTEVENTA_ENE_ECFM, IMPORTEVENTA_FEB_ECFM, COSTEVENTA_MAR_ECFM) "
            "values (2, 1, 2024, 0, 0, 'ALI', '01', '01', '01', 10.5, 2, 7)");
        TqnIBQueryCalculada &q = *DatosInformes->QEstadisticasClientesFamilia;
        q.open();
        QCOMPARE(q.fieldCount(), 91);
        QCOMPARE(q.recordCount(), 1);
        // The annual amount is a sum over the months: 10.5 for January and 2 for February give
        // 12.5, and the months that the insert leaves out add nothing.
        QCOMPARE(q.fieldByName("IMPORTEVENTA_ANIO_ECFM")->asFloat(), 12.5);
        // Decimals differ from field to field in this query: a month's sale amount has two, while
        // its annual total and a month's cost have three. A common layout for all amounts would
        // break one of these lines.
        QCOMPARE(q.fieldByName("IMPORTEVENTA_ENE_ECFM")->displayText(), QString("10.50"));
        QCOMPARE(q.fieldByName("IMPORTEVENTA_ANIO_ECFM")->displayText(), QString("12.500"));
        QCOMPARE(q.fieldByName("COSTEVENTA_MAR_ECFM")->displayText(), QString("7.000"));
        QCOMPARE(q.fieldByName("CANTIDAD_CAJAS_ENE_ECFM")->displayLabel(), QString("Cajas Enero"));
        QCOMPARE(q.fieldByName("IMPORTEVENTA_ANIO_ECFM")->displayLabel(), QString("Total Venta Año"));
        QVERIFY(q.fieldByName("COSTEVENTA_ANIO_ECFM")->isReadOnly());
        QCOMPARE(q.fieldByName("LOCALIDAD")->displayLabel(), QString("Localidad"));
    }

    // The stand-in that rebuilds the statistics, on a copy that ran the upgrade: one customer's
    // note lines of March and November 2024 in one family.
    void theFamilyStatisticsAreRebuiltFromTheNotes()
    {
        abrirSesion(true);
        // The procedure is run twice on purpose with the same arguments. The second run has to
        // replace what the first one wrote; if it added to it, the annual amount checked below
        // would be 80 instead of 40, or there would be a second row.
        m_entorno.ejecutar({
            "insert into CLIENTES (IDCLIENTES, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, 'EST0001', 'Bar Estadística')",
            "insert into FAMILIASARTICULOS (IDFAMILIASARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, 'EF', 'Familia')",
            "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, FAMILIA) values (9001, 1, 'EA', 'Artículo', 9001)",
            "insert into ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN) values (9001, 2, 9001, '2024-03-15')",
            "insert into ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN) values (9002, 2, 9001, '2024-11-02')",
            "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADCAJAS, CANTIDADSTOCK1, "
            "IMPORTELINEA, PRECIOMEDIOCOSTE) values (9001, 9001, 9001, 2, 12, 30, 1.5)",
            "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADCAJAS, CANTIDADSTOCK1, "
            "IMPORTELINEA, PRECIOMEDIOCOSTE) values (9002, 9002, 9001, 1, 6, 10, 1)",
            "execute procedure PRCARGARESTADISTICASCLIFAMMES (2, 'EST0001', 'EST0001', 0, '', '', 1, 2024, 2024)",
            "execute procedure PRCARGARESTADISTICASCLIFAMMES (2, 'EST0001', 'EST0001', 0, '', '', 1, 2024, 2024)",
        });
        TqnIBQueryCalculada &q = *DatosInformes->QEstadisticasClientesFamilia;
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("CODIGOCLIENTE_ECFM")->asString(), QString("EST0001"));
        QCOMPARE(q.fieldByName("CODIGOFAMILIA_ECFM")->asString(), QString("EF"));
        QCOMPARE(q.fieldByName("ANIO_ECFM")->asInteger(), 2024);
        QCOMPARE(q.fieldByName("CANTIDAD_CAJAS_MAR_ECFM")->asFloat(), 2.0);
        // The cost is units times average cost, 12 x 1.5 = 18, and not the 1.5 held by the line.
        QCOMPARE(q.fieldByName("COSTEVENTA_MAR_ECFM")->asFloat(), 18.0);
        QCOMPARE(q.fieldByName("IMPORTEVENTA_NOV_ECFM")->asFloat(), 10.0);
        // March and November together: 30 + 10 = 40 for the amount, and below 12 + 6 = 18 for the
        // units.
        QCOMPARE(q.fieldByName("IMPORTEVENTA_ANIO_ECFM")->asFloat(), 40.0);
        QCOMPARE(q.fieldByName("CANTIDAD_STOCK1_ANIO_ECFM")->asFloat(), 18.0);

        // A locked year is left as it stands.
        m_entorno.ejecutar({
            "update ESTADISTICACLIENTEFAMILIAMES set ANIOBLOQUEADO_ECFM = 1, IMPORTEVENTA_NOV_ECFM = 99",
            "execute procedure PRCARGARESTADISTICASCLIFAMMES (2, 'EST0001', 'EST0001', 0, '', '', 1, 2024, 2024)",
        });
        // The open query still holds the rows it read before the update, so it has to be closed
        // and opened to see the table as it is now.
        q.close();
        q.open();
        QCOMPARE(q.recordCount(), 1);
        // The notes would give 10 for November. The 99 written by hand is still there, so the
        // rebuild did not touch the locked year.
        QCOMPARE(q.fieldByName("IMPORTEVENTA_NOV_ECFM")->asFloat(), 99.0);
    }

    // Both tables the family regeneration writes, from one customer's notes: two articles of one
    // family on the March note make one row, the November note's main agent (not its secondary
    // one) another; the family range keeps its rows and leaves out the others.
    void theFamilyStatisticsSumTheArticlesOfAFamilyPerMainAgent()
    {
        abrirSesion(true);
        // The March note has no agent and the November note has two, of which only E1 is marked as
        // main. Article EC is of family EG, outside the range 'EF' to 'EF' given to the procedure,
        // so its 16 must not be added to any amount.
        m_entorno.ejecutar({
            "insert into CLIENTES (IDCLIENTES, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, 'EST0001', 'Bar Estadística')",
            "insert into FAMILIASARTICULOS (IDFAMILIASARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, 'EF', 'Familia')",
            "insert into FAMILIASARTICULOS (IDFAMILIASARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9002, 1, 'EG', 'Otra')",
            "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, FAMILIA) values (9001, 1, 'EA', 'Uno', 9001)",
            "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, FAMILIA) values (9002, 1, 'EB', 'Dos', 9001)",
            "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, FAMILIA) values (9003, 1, 'EC', 'Tres', 9002)",
            "insert into AGENTESVENTA (IDAGENTESVENTA, EMPRESA, CODIGO, NOMBRE) values (9001, 2, 'E1', 'Principal')",
            "insert into AGENTESVENTA (IDAGENTESVENTA, EMPRESA, CODIGO, NOMBRE) values (9002, 2, 'E2', 'Secundario')",
            "insert into ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN) values (9001, 2, 9001, '2024-03-15')",
            "insert into ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN) values (9002, 2, 9001, '2024-11-02')",
            "insert into AGENTESALBARANESVENTA (ALBARANVENTA, AGENTEVENTA, AGENTEPRINCIPAL) values (9002, 9001, 1)",
            "insert into AGENTESALBARANESVENTA (ALBARANVENTA, AGENTEVENTA, AGENTEPRINCIPAL) values (9002, 9002, 0)",
            "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADCAJAS, CANTIDADSTOCK1, "
            "IMPORTELINEA, PRECIOMEDIOCOSTE, PRECIO) values (9001, 9001, 9001, 2, 12, 30, 1.5, 2.5)",
            "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADCAJAS, CANTIDADSTOCK1, "
            "IMPORTELINEA, PRECIOMEDIOCOSTE, PRECIO) values (9002, 9001, 9002, 3, 5, 20, 2, 4)",
            "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADCAJAS, CANTIDADSTOCK1, "
            "IMPORTELINEA, PRECIOMEDIOCOSTE, PRECIO) values (9003, 9002, 9001, 1, 6, 10, 1, 1.5)",
            "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADCAJAS, CANTIDADSTOCK1, "
            "IMPORTELINEA, PRECIOMEDIOCOSTE, PRECIO) values (9004, 9002, 9003, 4, 8, 16, 1, 2)",
            "execute procedure PRCARGARESTADISTICASCLIFAMMES (2, 'EST0001', 'EST0001', 0, 'EF', 'EF', 0, 2024, 2024)",
        });
        // the first row's columns, separated by spaces
        auto v = [this](const char *sql) {
            // Joins the columns of each row into one text so that a whole row can be compared at
            // once. A null column leaves an empty place between two spaces.
            const auto filas = m_entorno.leer(QString::fromUtf8(sql), {}, [](fb::Statement &st) {
                QStringList l;
                for (int i = 0; i < st.columnCount(); ++i)
                    l << st.value(i).toString();
                return l.join(QLatin1Char(' '));
            });
            // No row at all gives an empty text, which fails against any expected row instead of
            // reading past the end of the list.
            return filas.isEmpty() ? QString() : filas.first();
        };
        // customer/family: one row per main agent, family EG left out by the range
        QCOMPARE(v("select count(*), list(distinct CODIGOFAMILIA_ECFM) from ESTADISTICACLIENTEFAMILIAMES "
                   "where IDCLIENTE_ECFM = 9001"),
                 QString("2 EF"));
        // The row without an agent adds up the two articles of the March note: boxes 2 + 3 = 5,
        // units 12 + 5 = 17, amount 30 + 20 = 50, cost 12 x 1.5 + 5 x 2 = 28. November is 0 here
        // because that note went to agent E1.
        QCOMPARE(v("select CANTIDAD_CAJAS_MAR_ECFM, CANTIDAD_STOCK1_MAR_ECFM, IMPORTEVENTA_MAR_ECFM, "
                   "COSTEVENTA_MAR_ECFM, IMPORTEVENTA_NOV_ECFM from ESTADISTICACLIENTEFAMILIAMES "
                   "where IDCLIENTE_ECFM = 9001 and CODIGOAGENTE_ECFM = ''"),
                 QString("5 17 50 28 0"));
        // For E1 November has the amount 10 and the cost 6 x 1 = 6, from the line of family EF
        // alone. March is 0, the mirror image of the row above.
        QCOMPARE(v("select IDAGENTE_ECFM, NOMBREAGENTE_ECFM, IMPORTEVENTA_MAR_ECFM, "
                   "IMPORTEVENTA_NOV_ECFM, COSTEVENTA_NOV_ECFM from ESTADISTICACLIENTEFAMILIAMES "
                   "where IDCLIENTE_ECFM = 9001 and CODIGOAGENTE_ECFM = 'E1'"),
                 QString("9001 Principal 0 10 6"));
        // customer/family/article at family level: one row for the family, both notes summed
        QCOMPARE(v("select count(*), min(IDARTICULO_ECFM), sum(CANTIDAD_CAJAS_MAR_ECFM), "
                   "sum(IMPORTEVENTA_MAR_ECFM), sum(IMPORTEVENTA_NOV_ECFM), sum(COSTEVENTA_MAR_ECFM) "
                   "from ESTADISTICA_CLI_FAM_ARTICULOS where IDCLIENTE_ECFM = 9001"),
                 QString("1 0 5 50 10 28"));

        // a family range that none of the customer's families meets writes nothing
        m_entorno.ejecutar({
            "delete from ESTADISTICACLIENTEFAMILIAMES where IDCLIENTE_ECFM = 9001",
            "delete from ESTADISTICA_CLI_FAM_ARTICULOS where IDCLIENTE_ECFM = 9001",
            "execute procedure PRCARGARESTADISTICASCLIFAMMES (2, 'EST0001', 'EST0001', 0, 'F', 'Z', 0, 2024, 2024)",
        });
        // Both family codes, EF and EG, sort before 'F', so the range 'F' to 'Z' meets neither.
        // The rows of the earlier run were deleted first; otherwise a count of 0 could not show
        // that nothing was written.
        QCOMPARE(v("select count(*) from ESTADISTICACLIENTEFAMILIAMES where IDCLIENTE_ECFM = 9001"), QString("0"));
        QCOMPARE(v("select count(*) from ESTADISTICA_CLI_FAM_ARTICULOS where IDCLIENTE_ECFM = 9001"), QString("0"));
        // and a customer range that leaves the customer out, too
        m_entorno.ejecutar(
            "execute procedure PRCARGARESTADISTICASCLIFAMMES (2, 'EST0002', 'EST0009', 0, '', '', 1, 2024, 2024)");
        // EST0001 sorts before EST0002. The tables were already empty, so a 0 here means that this
        // run wrote nothing for the customer either.
        QCOMPARE(v("select count(*) from ESTADISTICACLIENTEFAMILIAMES where IDCLIENTE_ECFM = 9001"), QString("0"));
        QCOMPARE(v("select count(*) from ESTADISTICA_CLI_FAM_ARTICULOS where IDCLIENTE_ECFM = 9001"), QString("0"));
    }

    // The tables do not agree on how they write the month, VENTANETA_Enero in one and
    // COMPRANETA_AGOSTO in another. Code that builds a field name from a month must find the field
    // with either spelling.
    void monthFieldsAreFoundWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<QString>("declarado");
        QTest::newRow("capitalised, asked in capitals")
            << "RxEstadisticasClientesMes" << "VENTANETA_ENERO" << "VENTANETA_Enero";
        QTest::newRow("capitalised, asked in small letters")
            << "RxEstadisticasClientesMes" << "porcenbeneventa_septiembre" << "PORCENBENEVENTA_Septiembre";
        QTest::newRow("upper case, asked capitalised")
            << "RxEstadisticasProveedoresMes" << "COMPRANETA_Agosto" << "COMPRANETA_AGOSTO";
        QTest::newRow("accumulations, asked in small letters")
            << "qnRxMDEstadisticasCompraVentaAcumuladosArticulos" << "importeventas_diciembre"
            << "IMPORTEVENTAS_DICIEMBRE";
        QTest::newRow("three-letter code") << "RxComparativaVentasPorMes" << "anio_ecfm" << "ANIO_ECFM";
    }

    void monthFieldsAreFoundWithoutRegardToCase()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, buscado);
        QFETCH(QString, declarado);
        abrirSesion();
        // findField() is used because it gives null for an unknown name, which the next check
        // turns into a plain failure.
        data::Field *f = dataset(tabla)->findField(buscado);
        QVERIFY(f);
        // The field keeps the name it was declared with, not the one it was asked for, so this
        // comparison is exact in case.
        QCOMPARE(f->fieldName(), declarado);
    }

    // Takes samples of the labels from each family of monthly or numbered fields. They are
    // compared letter by letter, so the "~" in "Venta Neta ~Marzo" and the blank at the end of
    // "Código " are part of the expected text.
    void monthlyLabels()
    {
        abrirSesion();
        TDatosInformes &m = *DatosInformes;
        QCOMPARE(m.RxEstadisticasClientesMes->fieldByName("VENTANETA_Marzo")->displayLabel(), QString("Venta Neta ~Marzo"));
        QCOMPARE(m.RxEstadisticasClientesMes->fieldByName("RANKING_Julio")->displayLabel(), QString("%Venta Julio"));
        QCOMPARE(m.RxEstadisticasProveedoresMes->fieldByName("COMPRANETA_AGOSTO")->displayLabel(),
                 QString("Compra Neta Agosto"));
        QCOMPARE(m.RxEstadisticasProveedoresMes->fieldByName("CODIGOPROVEEDOR")->displayLabel(), QString("Código "));
        QCOMPARE(m.RxListadoTarifas->fieldByName("IMPORTEVENTA_2")->displayLabel(), QString("Importe Venta 2"));
        QCOMPARE(m.qnRxMDEstadisticasCompraVentaAcumuladosArticulos->fieldByName("IMPORTEDEVOLUCIONES_ENERO")->displayLabel(),
                 QString("Importe Devol. Enero"));
    }

    // The profit is the importe less the cost, and the margin is the profit as a percentage of the
    // importe. A double-stock article takes importe2 in place of importe. When the importe used is
    // 0 or less the margin is 0, while the profit is still worked out.
    void theMarginRule_data()
    {
        QTest::addColumn<int>("doble");
        QTest::addColumn<double>("importe");
        QTest::addColumn<double>("importe2");
        QTest::addColumn<double>("costo");
        QTest::addColumn<double>("beneficio");
        QTest::addColumn<double>("margen");
        // 200 - 150 = 50, and 50 / 200 is 25 %. The 999 is there to spoil the result if the
        // second-unit importe were taken.
        QTest::newRow("first unit") << 0 << 200.0 << 999.0 << 150.0 << 50.0 << 25.0;
        // With an importe of 0 the percentage would divide by zero, so the margin is set to 0; the
        // profit is 0 - 30 = -30.
        QTest::newRow("importe 0 gives margin 0") << 0 << 0.0 << 500.0 << 30.0 << -30.0 << 0.0;
        QTest::newRow("negative importe gives margin 0") << 0 << -100.0 << 0.0 << 20.0 << -120.0 << 0.0;
        // 80 - 60 = 20, and 20 / 80 is 25 %. Here the 999 is in the first-unit importe, which must
        // be ignored.
        QTest::newRow("double stock takes the second-unit importe") << 1 << 999.0 << 80.0 << 60.0 << 20.0 << 25.0;
        // The importe that counts is the 0 of the second unit, so the margin is 0 although the
        // first unit has 500. The profit is 0 - 10 = -10.
        QTest::newRow("double stock with second-unit importe 0") << 1 << 500.0 << 0.0 << 10.0 << -10.0 << 0.0;
    }

    void theMarginRule()
    {
        QFETCH(int, doble);
        QFETCH(double, importe);
        QFETCH(double, importe2);
        QFETCH(double, costo);
        QFETCH(double, beneficio);
        QFETCH(double, margen);
        abrirSesion();
        TqnIBQueryCalculada &q = *DatosInformes->qnIBQListado;
        // The query's own SQL is replaced before the open, so its calculated fields work on one
        // literal row and nothing depends on the sample data.
        q.setSql(filaListado(1, doble, importe, importe2, costo));
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("BENEFICIO")->asFloat(), beneficio);
        QCOMPARE(q.fieldByName("MARGENCOM")->asFloat(), margen);
    }

    // The pivot turns one row per article and month into one table row with a pair of fields for
    // each month. The input rows are written in the form that procedimientoAcumulados() takes: id,
    // code, month, units, amount.
    void theAccumulationPivot_data()
    {
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QStringList>("esperado"); // per table row: code, then "month=units/amount", then totals
        QTest::newRow("March and November only")
            << QStringList{"5, 'AR5', 3, 2, 20", "5, 'AR5', 11, 4, 44"}
            << QStringList{"AR5 MARZO=2/20 NOVIEMBRE=4/44 TOTAL=6/64"};
        // Units 1.5 + 2.5 = 4 and amounts 10 + 5 = 15: the second row of a month is added to the
        // first and does not replace it.
        QTest::newRow("two rows of one month add up")
            << QStringList{"5, 'AR5', 6, 1.5, 10", "5, 'AR5', 6, 2.5, 5"}
            << QStringList{"AR5 JUNIO=4/15 TOTAL=4/15"};
        // A new table row starts whenever the article changes from one input row to the next,
        // without looking back for an earlier one. AR5 therefore appears twice, which is why the
        // order of the input matters.
        QTest::newRow("rows of one article not one after another give one row per run")
            << QStringList{"5, 'AR5', 1, 1, 1", "7, 'AR7', 2, 2, 2", "5, 'AR5', 3, 3, 3"}
            << QStringList{"AR5 ENERO=1/1 TOTAL=1/1", "AR7 FEBRERO=2/2 TOTAL=2/2", "AR5 MARZO=3/3 TOTAL=3/3"};
        // Months 0 and 13 have no field to go to and are left out of the totals as well: the total
        // is 1/1 and not 19/19.
        QTest::newRow("a month outside 1 to 12 is left out")
            << QStringList{"5, 'AR5', 0, 9, 9", "5, 'AR5', 2, 1, 1", "5, 'AR5', 13, 9, 9"}
            << QStringList{"AR5 FEBRERO=1/1 TOTAL=1/1"};
    }

    void theAccumulationPivot()
    {
        QFETCH(QStringList, filas);
        QFETCH(QStringList, esperado);
        // The procedure must be altered before the load that calls it, or the table would be
        // filled from the sample's own accumulations.
        procedimientoAcumulados(filas);
        abrirSesion();
        cargarAcumulados();
        TqnRxMemoryData &t = *DatosInformes->qnRxMDEstadisticasCompraVentaAcumuladosArticulos;
        QCOMPARE(t.recordCount(), esperado.size());
        // The load leaves the cursor on the first row. This has to be checked before the loop
        // below moves it.
        QCOMPARE(t.recNo(), 1);
        QStringList obtenido;
        for (t.first(); !t.eof(); t.next()) {
            QString fila = t.fieldByName("CODIGOARTICULO")->asString();
            for (int m = 1; m <= 12; ++m) {
                // NombresMeses is read from 1 to 12 like the month numbers, and the name in
                // capitals completes the field name, MARZO giving CANTIDADVENTAS_MARZO.
                const QString mes = QString::fromUtf8(NombresMeses[m]).toUpper();
                const double u = t.fieldByName("CANTIDADVENTAS_" + mes)->asFloat();
                const double i = t.fieldByName("IMPORTEVENTAS_" + mes)->asFloat();
                // Months with neither units nor amount are left out of the text, so an expected
                // row lists just the months with values, and a value in a wrong month shows up as
                // an extra entry.
                if (u != 0 || i != 0)
                    fila += QStringLiteral(" %1=%2/%3").arg(mes).arg(u).arg(i);
            }
            fila += QStringLiteral(" TOTAL=%1/%2")
                        .arg(t.fieldByName("TOTALCANTIDADVENTAS")->asFloat())
                        .arg(t.fieldByName("TOTALIMPORTEVENTAS")->asFloat());
            // The altered procedure assigns no purchase columns, so the purchase total must be a
            // plain 0 and must not pick up the sales.
            QCOMPARE(t.fieldByName("TOTALCANTIDADCOMPRAS")->asFloat(), 0.0);
            obtenido << fila;
        }
        QCOMPARE(obtenido, esperado);
    }

    // The table is filled with one row first and then loaded again for 2025, a year for which the
    // altered procedure returns nothing. The second load has to clear the old row and still leave
    // the table open, so that a report can read it as an empty list.
    void anEmptyAccumulationLeavesTheTableOpenAndEmpty()
    {
        procedimientoAcumulados({"5, 'AR5', 3, 2, 20"});
        abrirSesion();
        cargarAcumulados();
        TqnRxMemoryData &t = *DatosInformes->qnRxMDEstadisticasCompraVentaAcumuladosArticulos;
        QCOMPARE(t.recordCount(), 1);
        cargarAcumulados(2025);
        QVERIFY(t.isActive());
        QCOMPARE(t.recordCount(), 0);
    }

    // The decimals go by field and table and cannot be told from the name. Each row gives a value
    // and the exact text it must show: some fields follow the three quantity decimals or the two
    // percentage decimals of the session, others have none.
    void layoutDecimalsPerMember_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        auto fila = [](const char *t, const char *c, double v, const char *x) {
            QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(t, c))) << QString(t) << QString(c) << v << QString(x);
        };
        fila("RxEstadisticasClientesMes", "VENTANETA_Enero", 1234.5, "1,234.500");
        fila("RxEstadisticasClientesMes", "TOTALIVAMASRECARGO", 2, "2.000");
        // 12.3456 is rounded to 12.35 and gets a percent sign. The profit percentage of a month,
        // in the next row, has two decimals as well but no sign.
        fila("RxEstadisticasClientesMes", "RANKING_Marzo", 12.3456, "12.35%");
        fila("RxEstadisticasClientesMes", "PORCENBENEVENTA_Mayo", 7.5, "7.50");
        // The yearly table differs from the monthly one: here the profit percentage has three
        // decimals and a sign, while the yearly ranking keeps two.
        fila("RxEstadisticasClientesAnio", "PORCENTAJEBENEFICIOVENTA", 7.5, "7.500%");
        fila("RxEstadisticasClientesAnio", "RANKING_ANUAL", 7.5, "7.50%");
        fila("RxEstadisticasClientesAnio", "GASTOS", 1, "1.000");
        // The month's returns are shown with two decimals and their total, in the next row, with
        // three.
        fila("RxEstadisticasProveedoresMes", "DEVOLUCIONES_ENERO", 1.5, "1.50");
        fila("RxEstadisticasProveedoresMes", "TotalDevoluciones", 1.5, "1.500");
        fila("RxEstadisticasProveedoresMes", "RANKING_JUNIO", 3, "3.00%");
        fila("RxEstadisticasProveedoresMes", "TotalRanking", 3, "3.000");
        fila("RxEstadisticasProveedoresAnio", "RANKING", 3, "3.000");
        fila("RxComparativaVentasPorMes", "TotalClientes", 12, "12");
        fila("RxComparativaVentasPorMes", "PorcentajeDiferencia", 5, "5.000");
        // In the same table the sale amount has three decimals and the cost two, so these two
        // fields cannot share a format.
        fila("RxComparativaVentasPorMes", "IMPORTEVENTA", 10, "10.000");
        fila("RxComparativaVentasPorMes", "COSTEVENTA", 10, "10.00");
        fila("RxInformeCarga", "Cajas", 3, "3.000");
        fila("RxInformeCarga", "Porc_Beneficio", 12.5, "12.50%");
        fila("RxInformeCarga", "PMC_Total", 1234.5, "1,234.50");
        fila("RxDatosComisiones", "PORCENTAJECOMISION", 3.5, "3.50%");
        fila("RxDatosComisiones", "CANTIDAD", 2, "2.000");
        fila("RxDatosComisiones", "IMPORTE", 10, "10.00");
        // The units of this listing have two decimals although the session asks for three in
        // quantities; 3.14159 becomes "3.14".
        fila("qnRxMDListado", "UNIDADES", 3.14159, "3.14");
        fila("qnRxMDListado", "MARGENCOM", 25, "25.00%");
        fila("qnRxMDListado", "IMPORTE", 99.5, "99.50");
        fila("qnMTTotalesGenerales", "SUMAUNIDADES", 1, "1.00");
        fila("RxCobrosPagosPorBanco", "IMPORTEDOCUMENTOCOMPRA", 20, "20.00");
        fila("RxCobrosPagosPorBanco", "NUMEROMOVIMIENTO", 12, "12");
    }

    void layoutDecimalsPerMember()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, campo);
        QFETCH(double, valor);
        QFETCH(QString, texto);
        abrirSesion();
        // Rows can only be added by hand to the memory tables, so a query named by mistake in the
        // data gives null here and stops at the check.
        auto *t = dynamic_cast<TqnRxMemoryData *>(dataset(tabla));
        QVERIFY(t);
        // The table must be open before a row can be added, and reopening makes sure that the
        // layout seen is the one a table has after opening, with no currency layout applied on
        // top.
        reabrir(*t);
        t->append();
        t->fieldByName(campo)->setAsFloat(valor);
        t->post();
        QCOMPARE(t->fieldByName(campo)->displayText(), texto);
    }

    // Slots 1 and 2 get the same value, 2.5, and show it differently: slot 1 with the four price
    // decimals and slot 2 with two. Treating the numbered slots in one loop with one format would
    // change a report.
    void tariffSlotsAreNotLaidOutAlike()
    {
        abrirSesion();
        TDatosInformes &m = *DatosInformes;
        TqnRxMemoryData &t = *m.RxListadoTarifas;
        // The open comes before the layout call, since a layout given to a table that was never
        // opened has no effect; see aLayoutBeforeTheFirstOpenChangesNothing.
        t.open();
        // The company currency is passed twice, so nothing is converted and the texts have no
        // currency sign.
        m.SetqnCamposTarifasArticulos(MonedaEmpresaSesion, MonedaEmpresaSesion);
        t.append();
        t.fieldByName("IMPORTEVENTA_1")->setAsFloat(2.5);
        t.fieldByName("IMPORTEVENTA_2")->setAsFloat(2.5);
        t.fieldByName("PORCENTAJEIVA")->setAsFloat(21);
        t.post();
        QCOMPARE(t.fieldByName("IMPORTEVENTA_1")->displayText(), QString("2.5000"));
        QCOMPARE(t.fieldByName("IMPORTEVENTA_2")->displayText(), QString("2.50"));
        QCOMPARE(t.fieldByName("PORCENTAJEIVA")->displayText(), QString("21.00%"));
    }

    // An amount is converted and marked, while a percentage and a number of boxes keep their value
    // and their format.
    void theSecondCurrencyChangesOnlyTheAmounts()
    {
        abrirSesion();
        TDatosInformes &m = *DatosInformes;
        TqnRxMemoryData &t = *m.RxInformeCarga;
        t.open();
        t.append();
        t.fieldByName("PMC_Total")->setAsFloat(100);
        t.fieldByName("Porc_Beneficio")->setAsFloat(12.5);
        t.fieldByName("Cajas")->setAsFloat(3);
        t.post();
        // The layout is applied after the row has been posted, so it must also reach rows that are
        // already in the table.
        m.SetqnCamposRxInformeCarga(MonedaEmpresaSesion, MonedaSecundariaSesion);
        // The amount is divided by the sales rate: 100 / 0.925926 is about 108.00.
        QCOMPARE(t.fieldByName("PMC_Total")->displayText(), QString("108.00 $"));
        QCOMPARE(t.fieldByName("Porc_Beneficio")->displayText(), QString("12.50%"));
        QCOMPARE(t.fieldByName("Cajas")->displayText(), QString("3.000"));
    }

    // The values of cargar choose the sources: 0 and 4 take both, 1 and 3 the collections, 2 the
    // payments, and the other two tried here nothing. Rows go by bank and then by date, and the
    // balance starts again at each bank.
    void mergeCases_data()
    {
        QTest::addColumn<int>("cargar");
        QTest::addColumn<QStringList>("filas");
        // Bank B1: 50 on 5 January, less the payment of 20 on the 8th gives 30, plus 100 on the
        // 10th gives 130. Bank B2: the payment of 45 on 1 January gives -45, plus 30 on the 7th
        // gives -15.
        const QStringList ambos = {"B1 C 50", "B1 P 30", "B1 C 130", "B2 P -45", "B2 C -15"};
        const QStringList cobros = {"B1 C 50", "B1 C 150", "B2 C 30"};
        QTest::newRow("0: both") << 0 << ambos;
        QTest::newRow("1: collections") << 1 << cobros;
        // With payments alone the balance goes below zero from the first row, because a payment is
        // subtracted; each bank has one payment, so there is nothing to add up.
        QTest::newRow("2: payments") << 2 << QStringList{"B1 P -20", "B2 P -45"};
        QTest::newRow("3: collections only") << 3 << cobros;
        QTest::newRow("4: both sources") << 4 << ambos;
        // An unknown value is not an error: it gives a table that is open and has no rows.
        QTest::newRow("7: nothing") << 7 << QStringList{};
        QTest::newRow("-1: nothing") << -1 << QStringList{};
    }

    void mergeCases()
    {
        QFETCH(int, cargar);
        QFETCH(QStringList, filas);
        cobrosYPagos();
        abrirSesion();
        TDatosInformes &m = *DatosInformes;
        m.qCobrosPorBanco->open();
        // Three of the four movements; the fourth belongs to company 1 and is left out by the
        // query.
        QCOMPARE(m.qCobrosPorBanco->recordCount(), 3);
        // Both sources are filled whatever the case is, so a kind that is missing from the result
        // was left out by cargar and not for want of rows.
        anadirPago("B1", QDate(2024, 1, 8), 20, "C");
        anadirPago("B2", QDate(2024, 1, 1), 45, "A");
        m.CargarRxCobrosPagosBanco(cargar);
        QVERIFY(m.RxCobrosPagosPorBanco->isActive());
        QCOMPARE(filasFusionadas(), filas);
    }

    // Collections and payments share the ESTADO field but not the meaning of its codes, so the
    // text must be chosen by the kind of each row. The payment with state C reads
    // "Confirmado/Liquidado", while the same code on a collection has no text at all.
    void eachMergedRowShowsTheStateTextsOfItsKind()
    {
        cobrosYPagos();
        abrirSesion();
        TDatosInformes &m = *DatosInformes;
        m.qCobrosPorBanco->open();
        anadirPago("B1", QDate(2024, 1, 8), 20, "C");
        anadirPago("B2", QDate(2024, 1, 1), 45, "A");
        m.CargarRxCobrosPagosBanco(0);
        TqnRxMemoryData &rx = *m.RxCobrosPagosPorBanco;
        QStringList estados;
        for (rx.first(); !rx.eof(); rx.next())
            estados << rx.fieldByName("ESTADO")->displayText();
        // The order is that of the merged balance: the B1 collection with state D, the B1 payment
        // C, the B1 collection CF, then the B2 payment A and the B2 collection AA.
        QCOMPARE(estados, (QStringList{"Devolución", "Confirmado/Liquidado", "Cobro Factura", "Anticipo",
                                       "Anticipo Albarán"}));
        // The listing's code and day of each row.
        rx.first();
        // The first row is a collection, and the inserted collections name no customer, so there
        // is no code to show.
        QCOMPARE(rx.fieldByName("CodigoVisualizar")->asString(), QString());
        rx.next();
        // The second row is the payment to B1, and its code is the supplier code that anadirPago()
        // made, "P" + "B1".
        QCOMPARE(rx.fieldByName("CodigoVisualizar")->asString(), QString("PB1"));
        QCOMPARE(rx.fieldByName("FechaVisualizar")->asDateTime().date(), QDate(2024, 1, 8));
    }

    // Four codes share the text "Cobro Factura". A code without a text of its own, such as C or
    // CV, gives an empty text and not the bare code.
    void collectionStateTexts_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("texto");
        QTest::newRow("CF") << "CF" << "Cobro Factura";
        QTest::newRow("CAL") << "CAL" << "Cobro Factura";
        QTest::newRow("CAA") << "CAA" << "Cobro Factura";
        QTest::newRow("CAP") << "CAP" << "Cobro Factura";
        QTest::newRow("AA") << "AA" << "Anticipo Albarán";
        QTest::newRow("AP") << "AP" << "Anticipo Pedido";
        QTest::newRow("AL") << "AL" << "Anticipo Libre";
        QTest::newRow("D") << "D" << "Devolución";
        QTest::newRow("C") << "C" << "";
        QTest::newRow("CV") << "CV" << "";
    }

    void collectionStateTexts()
    {
        QFETCH(QString, estado);
        QFETCH(QString, texto);
        cobrosYPagos();
        // The update has no WHERE, so all the movements get the state and the check below does not
        // depend on which row comes first. The array is kept in a variable for the pointer passed
        // on the next line.
        const QByteArray sql = QStringLiteral("update MOVIMIENTOSCOBRO set ESTADO = '%1'").arg(estado).toLatin1();
        m_entorno.ejecutar(sql.constData());
        abrirSesion();
        TqnIBQueryCalculada &q = *DatosInformes->qCobrosPorBanco;
        q.open();
        QCOMPARE(q.recordCount(), 3);
        QCOMPARE(q.fieldByName("ESTADO")->displayText(), texto);
        // The first row is the one of 50, dated 5 January: the query already returns bank B1
        // before B2 and the earlier date first.
        QCOMPARE(q.fieldByName("IMPORTEMOVIMIENTO")->displayText(), QString("50.00"));
        QVERIFY(!q.fieldByName("IDMOVIMIENTOSCOBRO")->isVisible());
    }

    // Checks which payments the two queries take for company 2, with one row of each kind that
    // must be left out. The sample's rows are deleted first, so the counts of 1 come from the
    // inserted rows alone.
    void paymentDocumentsAndAdvancesOfTheCompany()
    {
        m_entorno.ejecutar({
            "delete from PREVISIONESPAGO",
            "delete from DOCUMENTOSPAGO",
            "delete from ANTICIPOSCOMPRA",
            "insert into BANCOS (IDBANCOS, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, 'B1', 'Banco Uno')",
            "insert into SERIESFACTURAS (IDSERIESFACTURAS, EMPRESA, CODIGO, NOMBRE) values (9001, 2, 'FC', 'Compras')",
            "insert into SERIESFACTURAS (IDSERIESFACTURAS, EMPRESA, CODIGO, NOMBRE) values (9002, 1, 'FC', 'Compras')",
            "insert into FACTURASCOMPRA (IDFACTURASCOMPRA, EMPRESA, SERIEFACTURA, NUMERO) values (9001, 2, 9001, 1)",
            "insert into FACTURASCOMPRA (IDFACTURASCOMPRA, EMPRESA, SERIEFACTURA, NUMERO) values (9002, 1, 9002, 1)",
            "insert into DOCUMENTOSPAGO (IDDOCUMENTOSPAGO, EMPRESA, NUMERODOCUMENTO, ESTADO, BANCO, IMPORTEEMITIDO) "
            "values (9001, 2, '7', 'C', 9001, 300)",
            "insert into DOCUMENTOSPAGO (IDDOCUMENTOSPAGO, EMPRESA, NUMERODOCUMENTO, ESTADO, BANCO, IMPORTEEMITIDO) "
            "values (9002, 2, '8', 'E', 9001, 40)",
            "insert into DOCUMENTOSPAGO (IDDOCUMENTOSPAGO, EMPRESA, NUMERODOCUMENTO, ESTADO, BANCO, IMPORTEEMITIDO) "
            "values (9003, 1, '9', 'C', 9001, 50)",
            // Two due dates of one invoice in one document, one in a document not confirmed, and
            // one of another company's invoice.
            "insert into PREVISIONESPAGO (IDPREVISIONESPAGO, EMPRESA, FACTURA, DOCUMENTOPAGO) values (9001, 2, 9001, 9001)",
            "insert into PREVISIONESPAGO (IDPREVISIONESPAGO, EMPRESA, FACTURA, DOCUMENTOPAGO) values (9002, 2, 9001, 9001)",
            "insert into PREVISIONESPAGO (IDPREVISIONESPAGO, EMPRESA, FACTURA, DOCUMENTOPAGO) values (9003, 2, 9001, 9002)",
            "insert into PREVISIONESPAGO (IDPREVISIONESPAGO, EMPRESA, FACTURA, DOCUMENTOPAGO) values (9004, 1, 9002, 9003)",
            "insert into ANTICIPOSCOMPRA (IDANTICIPOSCOMPRA, EMPRESA, FECHA, IMPORTEANTICIPO, IDBANCO) values (9001, 2, '2024-01-02', 25, 9001)",
            "insert into ANTICIPOSCOMPRA (IDANTICIPOSCOMPRA, EMPRESA, FECHA, IMPORTEANTICIPO, IDBANCO, DOCUMENTOPAGO) "
            "values (9002, 2, '2024-01-03', 35, 9001, 9001)",
            "insert into ANTICIPOSCOMPRA (IDANTICIPOSCOMPRA, EMPRESA, FECHA, IMPORTEANTICIPO, IDBANCO) values (9003, 1, '2024-01-04', 45, 9001)",
        });
        abrirSesion();
        TDatosInformes &m = *DatosInformes;
        m.qPagosPorBanco->open();
        // Document 9001 pays two due dates of the same invoice and must still come out once.
        // Document 9002 has state E and document 9003 belongs to company 1, so neither is listed.
        QCOMPARE(m.qPagosPorBanco->recordCount(), 1);
        // The amount is that of the document, 300, not 600 as it would be if it were counted for
        // each due date.
        QCOMPARE(m.qPagosPorBanco->fieldByName("IMPORTEDOCUMENTOCOMPRA")->asFloat(), 300.0);
        QCOMPARE(m.qPagosPorBanco->fieldByName("IMPORTEDOCUMENTOCOMPRA")->displayText(), QString("300.00"));
        QCOMPARE(m.qPagosPorBanco->fieldByName("CODIGO")->displayLabel(), QString("Cód. Serie Doc."));
        m.qAnticiposCompra->open();
        // Advance 9002 is already tied to a payment document and 9003 is of company 1, which
        // leaves the one of 25.
        QCOMPARE(m.qAnticiposCompra->recordCount(), 1);
        QCOMPARE(m.qAnticiposCompra->fieldByName("IMPORTEDOCUMENTOCOMPRA")->asFloat(), 25.0);
    }

    // Two bank codes that differ only in case are next to each other for the sort but are
    // different banks for the balance. The movements alternate between them by date, which is what
    // makes the two rules visible.
    void codesDifferingOnlyInCaseSortTogetherButRestartTheBalance()
    {
        m_entorno.ejecutar({
            "delete from MOVIMIENTOSCOBRO",
            "insert into BANCOS (IDBANCOS, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9003, 1, 'ab', 'Banco minúsculas')",
            "insert into BANCOS (IDBANCOS, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9004, 1, 'AB', 'Banco mayúsculas')",
            "insert into MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, EMPRESA, NUMEROMOVIMIENTO, FECHAMOVIMIENTO, ESTADO, "
            "BANCO, IMPORTEMOVIMIENTO) values (9001, 2, 1, '2024-01-01', 'CF', 9003, 10)",
            "insert into MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, EMPRESA, NUMEROMOVIMIENTO, FECHAMOVIMIENTO, ESTADO, "
            "BANCO, IMPORTEMOVIMIENTO) values (9002, 2, 2, '2024-01-02', 'CF', 9004, 5)",
            "insert into MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, EMPRESA, NUMEROMOVIMIENTO, FECHAMOVIMIENTO, ESTADO, "
            "BANCO, IMPORTEMOVIMIENTO) values (9003, 2, 3, '2024-01-03', 'CF', 9003, 1)",
        });
        abrirSesion();
        DatosInformes->qCobrosPorBanco->open();
        DatosInformes->CargarRxCobrosPagosBanco(1);
        // Sorted without regard to case, the rows go by date: ab, AB, ab. The balance compares the
        // codes exactly and restarts at each change, so the last row shows 1 and not 11.
        QCOMPARE(filasFusionadas(), (QStringList{"ab C 10", "AB C 5", "ab C 1"}));
    }

    // Average price is the summed cost or sale amount of an article's lines divided by its
    // quantity. The quantity is the first unit, or the second one for a double-stock article.
    void depositAveragePrices_data()
    {
        QTest::addColumn<QString>("articulo");
        QTest::addColumn<double>("compra");
        QTest::addColumn<double>("venta");
        // The cost values are added as they stand, 10 + 5 = 15, and the line amounts give 20 + 30
        // = 50; both are divided by the 4 + 6 = 10 units.
        QTest::newRow("two lines summed: 15/10 and 50/10") << "DA" << 1.5 << 5.0;
        // The second-unit quantity is 0, so both prices are 0 and no division is made; the 5 in
        // the first unit is not used in its place.
        QTest::newRow("double stock with no second-unit quantity") << "DB" << 0.0 << 0.0;
        QTest::newRow("double stock over the second unit: 10/4 and 6/4") << "DC" << 2.5 << 1.5;
        // A quantity below zero is divided like any other: 4 / -2 = -2 and 10 / -2 = -5. Only a
        // quantity of 0 is set apart.
        QTest::newRow("a negative quantity gives negative prices") << "DD" << -2.0 << -5.0;
    }

    void depositAveragePrices()
    {
        QFETCH(QString, articulo);
        QFETCH(double, compra);
        QFETCH(double, venta);
        depositos();
        abrirSesion();
        TqnIBQueryCalculada &q = *DatosInformes->qDepositosCliente;
        q.setParam("PARIDEMPRESA", 2);
        q.setParam("PARCODIGO", "DEP0001");
        q.open();
        // Five lines give four rows, because the two lines of DA are put together in one.
        QCOMPARE(q.recordCount(), 4);
        // Each test row is about one article, so the cursor must stand on it before the calculated
        // fields are read.
        QVERIFY(q.locate("CODIGO", articulo));
        QCOMPARE(q.fieldByName("PrecioMedioCompra")->asFloat(), compra);
        QCOMPARE(q.fieldByName("PrecioMedioVenta")->asFloat(), venta);
    }

    // The query gets its layout simply by being opened, with no layout call here. A quantity or
    // price of 0 is shown as an empty text.
    void depositCustomerQueryGetsItsLayoutAndShowsZeroAsEmpty()
    {
        depositos();
        abrirSesion();
        TqnIBQueryCalculada &q = *DatosInformes->qDepositosCliente;
        q.setParam("PARIDEMPRESA", 2);
        q.setParam("PARCODIGO", "DEP0001");
        q.open();
        QVERIFY(q.locate("CODIGO", "DA"));
        // The smallest quantity that three decimals can show must still appear, so what is left
        // blank is the zero and not just any small number.
        QCOMPARE(q.fieldByName("CANTIDAD_PREASIGNADA")->displayText(), QString("0.001"));
        QCOMPARE(q.fieldByName("CANTIDADSTOCK1")->displayText(), QString("10.000"));
        QCOMPARE(q.fieldByName("PrecioMedioCompra")->displayText(), QString("1.5000"));
        QVERIFY(q.locate("CODIGO", "DB"));
        // DB has nothing preassigned and, with no second-unit quantity, an average price of 0;
        // both are blank.
        QCOMPARE(q.fieldByName("CANTIDAD_PREASIGNADA")->displayText(), QString());
        QCOMPARE(q.fieldByName("PrecioMedioCompra")->displayText(), QString());
    }

    // Looks at the notes behind one article of one customer, line by line, where qDepositosCliente
    // gives them summed.
    void depositDetailLeavesOutUsedUpLinesAndEndsWithTwoBlanks()
    {
        depositos();
        abrirSesion();
        TqnIBQueryCalculada &q = *DatosInformes->qDetalleAlbaranesDeposito;
        q.setParam("PARIDEMPRESA", 2);
        q.setParam("PARCODIGOCLIENTE", "DEP0001");
        q.setParam("PARCODIGOARTICULO", "DA");
        q.open();
        // DA has two lines, but the one on note 2 has 0 available and is left out.
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("NUMERO")->asInteger(), 1);
        QCOMPARE(q.fieldByName("Cantidad")->asFloat(), 4.0);
        // The prices are those of the one line that remains, 10 / 4 = 2.5 and 20 / 4 = 5, and
        // differ from the 1.5 that the same article has when both lines are summed.
        QCOMPARE(q.fieldByName("PrecioMedioCompra")->asFloat(), 2.5);
        QCOMPARE(q.fieldByName("PrecioMedioVenta")->asFloat(), 5.0);
        // The two blanks at the end belong to the format of this query's figures. A zero, as in
        // CANTIDAD_PREASIGNADA below, gives an empty text without them.
        QCOMPARE(q.fieldByName("Cantidad")->displayText(), QString("4.000  "));
        QCOMPARE(q.fieldByName("IMPORTELINEA")->displayText(), QString("20.00  "));
        QCOMPARE(q.fieldByName("CANTIDAD_PREASIGNADA")->displayText(), QString());
    }

    // Of the three warehouse notes only the first counts: it is a store-out (S) from a warehouse
    // marked as deposit. The second is a store-in (E) and the third leaves an ordinary warehouse.
    void customerPartsCountStoreOutsOfDepositWarehousesOnly()
    {
        m_entorno.ejecutar({
            "delete from LINEASPARTEALMACEN",
            "delete from PARTEALMACEN",
            "insert into ALMACENES (IDALMACENES, GRUPOEMPRESAS, CODIGO, NOMBRE, ALMACENDEPOSITOSN) values (9001, 1, 'DP', 'Depósito', 1)",
            "insert into ALMACENES (IDALMACENES, GRUPOEMPRESAS, CODIGO, NOMBRE, ALMACENDEPOSITOSN) values (9002, 1, 'NO', 'Central', 0)",
            "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, DOBLESTOCK, PRECIOMEDIOCOSTE) values (9003, 1, 'DC', 'Doble', 1, 3)",
            "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, NUMERO, ALMACEN, CLIENTE, TIPOMOVIMIENTO) values (9001, 2, 1, 9001, 1, 'S')",
            "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, NUMERO, ALMACEN, CLIENTE, TIPOMOVIMIENTO) values (9002, 2, 2, 9001, 1, 'E')",
            "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, NUMERO, ALMACEN, CLIENTE, TIPOMOVIMIENTO) values (9003, 2, 3, 9002, 1, 'S')",
            "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2) values (9001, 9001, 9003, 6, 2)",
            "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2) values (9002, 9002, 9003, 60, 20)",
            "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2) values (9003, 9003, 9003, 60, 20)",
        });
        abrirSesion();
        TqnIBQueryCalculada &q = *DatosInformes->qPartesCliente;
        q.setParam("PARIDEMPRESA", 2);
        q.open();
        QCOMPARE(q.recordCount(), 1);
        // The two notes that must not count have a second-unit quantity of 20, so including either
        // would show here.
        QCOMPARE(q.fieldByName("CANTIDADSTOCK2")->asFloat(), 2.0);
        // The article is double stock, so its average cost of 3 is divided by the second-unit
        // quantity: 3 / 2 = 1.5.
        QCOMPARE(q.fieldByName("PrecioMedioCompra")->asFloat(), 1.5);
        QCOMPARE(q.fieldByName("CANTIDADSTOCK1")->displayText(), QString("6.000"));
    }

    // RxDepositos refuses a row whose code is empty. The post does not fail or report anything: a
    // new row disappears and a changed one goes back to what it was.
    void aDepositRowPostedWithoutCodeIsGivenUpSilently()
    {
        abrirSesion();
        TqnRxMemoryData &t = *DatosInformes->RxDepositos;
        t.open();
        t.append();
        // A new row already has its totals at 0 before anything is written to it, so sums can be
        // added to them without a check for null.
        QCOMPARE(t.fieldByName("Total")->asString(), QString("0"));
        QCOMPARE(t.fieldByName("Total_Costo")->asFloat(), 0.0);
        t.fieldByName("Codigo")->setAsString("AR0001");
        t.post();
        QCOMPARE(t.recordCount(), 1);
        t.append();
        t.fieldByName("Nombre")->setAsString("Sin código");
        t.post();
        QCOMPARE(t.recordCount(), 1);
        // The table has to be back in browse state after the refused post; if it stayed in insert
        // state the unfinished row would still be pending.
        QCOMPARE(t.state(), data::DataSet::State::Browse);
        t.first();
        t.edit();
        t.fieldByName("Codigo")->setAsString(QString());
        t.post();
        QCOMPARE(t.recordCount(), 1);
        // The edit that emptied the code was given up, so the row is still there with its former
        // code.
        QCOMPARE(t.fieldByName("Codigo")->asString(), QString("AR0001"));
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
    }

    // A layout call needs a table that has been opened at least once. Given before that it is lost
    // without an error, so callers must open first and lay out afterwards.
    void aLayoutBeforeTheFirstOpenChangesNothing()
    {
        abrirSesion();
        TDatosInformes &m = *DatosInformes;
        m.SetqnCamposRxInformeCarga(MonedaEmpresaSesion, MonedaSecundariaSesion);
        m.RxInformeCarga->open();
        m.RxInformeCarga->append();
        m.RxInformeCarga->fieldByName("PMC_Total")->setAsFloat(100);
        m.RxInformeCarga->post();
        // The amount has neither been converted nor got a sign. The same call on an open table
        // gives "108.00 $" in theSecondCurrencyChangesOnlyTheAmounts.
        QCOMPARE(m.RxInformeCarga->fieldByName("PMC_Total")->displayText(), QString("100.00"));
    }
};

// The test class is declared in a .cpp, so the code that moc makes for its Q_OBJECT has to be
// included here, after the class.
QTEST_MAIN(tst_DatasetsInformes)
#include "tst_datasetsinformes.moc"
