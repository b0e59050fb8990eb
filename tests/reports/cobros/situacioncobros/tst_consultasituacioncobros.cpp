/*
 * Checks the text, bound parameters and lookup tables behind the collections situation by
 * comparing them with literal expected values, so no statement is ever run. Each `_data` slot
 * fills a table and Qt Test calls the slot of the same name once per row, which fetches its
 * columns by name and hands a SeleccionSituacionCobros, or plain numbers, to the function under
 * test. The situation and the managed returns share a layout that the tests rely on: SELECT and
 * FROM lines, one WHERE line, the conditions, and a single ORDER BY line at the end. Comparisons
 * are exact, so a changed space, line order or bound value makes a row fail.
 */
#include "reports/cobros/situacioncobros/consultasituacioncobros.h"

#include <QTest>

// Qt Test keeps table columns in its meta-type system, so addColumn and QFETCH need this
// declaration to carry the selection struct. It has to stand at global scope and before the first
// use.
Q_DECLARE_METATYPE(SeleccionSituacionCobros)

namespace {

// The lines after the FROM part (WHERE ... up to, without, the ORDER BY line).
QStringList condiciones(const ConsultaLineas &c)
{
    QStringList l = c.lineas();
    // The closing line of the parameter list marks the end of the FROM part. If that line changes,
    // indexOf gives -1, mid(0) returns the whole statement and the comparison in condicionesWhere
    // fails, so the marker must follow the text that seleccionYAlias checks.
    const int from = l.indexOf(QStringLiteral("  :ParEmpresa)"));
    l = l.mid(from + 1);
    // This relies on the ORDER BY being exactly one line and always the last one, which
    // tiposListado checks for each list type.
    l.removeLast();
    return l;
}

// Prefix of the qualified columns in the expected lines. The ParPendiente conditions are written
// without it, and as the match is exact the two styles can't be swapped.
const QString P = QStringLiteral("PrBuscarSituacionFacturas.");

} // namespace

// The collections situation without a database: the statement's SELECT and FROM lines, the 21
// parameters, the WHERE of every view and filter, the list types and the print tables.
class tst_ConsultaSituacionCobros : public QObject
{
    Q_OBJECT
private slots:
    void seleccionYAlias()
    {
        const QStringList l = TextoSituacionCobros();
        QCOMPARE(l.first(), QStringLiteral("SELECT"));
        QCOMPARE(l.at(1), QStringLiteral("  ParCodigoCliente As CodigoCliente,"));
        QCOMPARE(l.at(2), QStringLiteral("  ParNombreCliente As NombreCliente,"));
        QCOMPARE(l.at(11), QStringLiteral("  ParDevolucion As Devolucion,"));
        QCOMPARE(l.at(12), QStringLiteral("  ParAgrupado As Agrupado,"));
        QCOMPARE(l.at(13), QStringLiteral("  ParCodigoAgente As CodigoAgente,"));
        QCOMPARE(l.at(24), QStringLiteral("  ParNombreFormaPago As NombreFormaPago,"));
        QCOMPARE(l.at(37), QStringLiteral("  ParRemesa As Remesa,"));
        QCOMPARE(l.at(38), QStringLiteral("  ParIdDocumentoCobro As DocumentoCobro,"));
        QCOMPARE(l.mid(39, 5), (QStringList{"  SUMATOTAL,", "  SUMACOBRADO,", "  DIFERENCIA,",
                                            "  parfechaRecepcion as FechaRecepcion",
                                            "FROM PrBuscarSituacionFacturas("}));
        QCOMPARE(l.at(44), QStringLiteral("  :ParClienteInicial,"));
        QCOMPARE(l.at(58), QStringLiteral("  f_StripTime(:ParFechaFacturaInicial),"));
        QCOMPARE(l.at(61), QStringLiteral("  f_StripTime(:ParFechaVtoFinal),"));
        QCOMPARE(l.at(63), QStringLiteral("  :ParSerieFinal,"));
        QCOMPARE(l.last(), QStringLiteral("  :ParEmpresa)"));
        QCOMPARE(l.size(), 65);
    }

    void parametros_data()
    {
        QTest::addColumn<SeleccionSituacionCobros>("s");
        QTest::addColumn<QVariantList>("valores");
        // The date range that stands for no limit. The procedure's parameters are all bound in
        // every case, so an unused date range is sent as these two bounds instead of being left
        // out.
        const QVariantList neutros{QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                                   QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))};
        SeleccionSituacionCobros vacia;
        vacia.Empresa = 3;
        // The expected list is put together as 14 empty texts, two neutral date pairs, two empty
        // series and the company: 14 + 4 + 3 = 21. The order must be that of the names in
        // parametros(), since values are matched to names by position.
        QTest::newRow("todo vacío y fechas Todas")
            << vacia
            << (QVariantList{"", "", "", "", "", "", "", "", "", "", "", "", "", ""} + neutros + neutros
                + QVariantList{"", "", 3});
        SeleccionSituacionCobros llena;
        llena.Empresa = 1;
        llena.ClienteDesde = "C1"; llena.ClienteHasta = "C2"; llena.AgenteDesde = "A1"; llena.AgenteHasta = "A2";
        llena.RutaDesde = "R1"; llena.RutaHasta = "R2"; llena.ZonaDesde = "Z1"; llena.ZonaHasta = "Z2";
        llena.GrupoClienteDesde = "G1"; llena.GrupoClienteHasta = "G2"; llena.TipoClienteDesde = "T1";
        llena.TipoClienteHasta = "T2"; llena.FormaPagoDesde = "F1"; llena.FormaPagoHasta = "F2";
        llena.SerieDesde = "S1"; llena.SerieHasta = "S2";
        // The "Todas" flag must be false for the dates to count. The start is bound at 00:00 and
        // the end at 23:59:59.999, so a range up to 4 March still takes in an invoice stamped at
        // any hour of that day.
        llena.FechasFacturasTodasSN = false; llena.FechaFacDesde = QDate(2024, 1, 2); llena.FechaFacHasta = QDate(2024, 3, 4);
        llena.FechasVtosTodasSN = false; llena.FechaVtoDesde = QDate(2024, 5, 6); llena.FechaVtoHasta = QDate(2024, 7, 8);
        QTest::newRow("todo lleno")
            << llena
            << QVariantList{"C1", "C2", "A1", "A2", "R1", "R2", "Z1", "Z2", "G1", "G2", "T1", "T2", "F1", "F2",
                            QDateTime(QDate(2024, 1, 2), QTime(0, 0)), QDateTime(QDate(2024, 3, 4), QTime(23, 59, 59, 999)),
                            QDateTime(QDate(2024, 5, 6), QTime(0, 0)), QDateTime(QDate(2024, 7, 8), QTime(23, 59, 59, 999)),
                            "S1", "S2", 1};
        // Starts from a copy of the empty selection, so Empresa is still 3, yet the expected value
        // is -1: consolidating replaces the company number in the parameter.
        SeleccionSituacionCobros consolidada = vacia;
        consolidada.ConsolidarEmpresas = true;
        consolidada.FechasVtosTodasSN = false; // a due-date range only: invoice dates stay neutral
        consolidada.FechaVtoDesde = QDate(2024, 2, 1); consolidada.FechaVtoHasta = QDate(2024, 2, 29);
        QTest::newRow("consolidada")
            << consolidada
            << (QVariantList{"", "", "", "", "", "", "", "", "", "", "", "", "", ""} + neutros
                + QVariantList{QDateTime(QDate(2024, 2, 1), QTime(0, 0)), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))}
                + QVariantList{"", "", -1});
    }
    void parametros()
    {
        QFETCH(SeleccionSituacionCobros, s);
        QFETCH(QVariantList, valores);
        const ConsultaLineas c = ConsultaSituacionCobros(s);
        const QStringList nombres{
            "ParClienteInicial", "ParClienteFinal", "ParAgenteInicial", "ParAgenteFinal", "ParRutaInicial",
            "ParRutaFinal", "ParZonaInicial", "ParZonaFinal", "ParGrupoClienteInicial", "ParGrupoClienteFinal",
            "ParTipoClienteInicial", "ParTipoClienteFinal", "ParFormaPagoInicial", "ParFormaPagoFinal",
            "ParFechaFacturaInicial", "ParFechaFacturaFinal", "ParFechaVtoInicial", "ParFechaVtoFinal",
            "ParSerieInicial", "ParSerieFinal", "ParEmpresa"};
        QCOMPARE(valores.size(), 21);
        for (int i = 0; i < 21; ++i) {
            // An absent parameter gives an invalid variant, which would be hard to read in a plain
            // comparison, so it is caught first and reported by name.
            const QVariant v = c.parametro(nombres.at(i));
            QVERIFY2(v.isValid(), qPrintable(nombres.at(i)));
            // Texts get a stricter check than toString() alone: a null variant also converts to an
            // empty text, so an unset parameter would pass for a deliberately empty one. The other
            // types, dates and the company number, are compared as variants.
            if (valores.at(i).typeId() == QMetaType::QString)
                QVERIFY2(!v.isNull() && v.toString() == valores.at(i).toString(), qPrintable(nombres.at(i)));
            else
                QCOMPARE(v, valores.at(i));
        }
    }

    void condicionesWhere_data()
    {
        QTest::addColumn<SeleccionSituacionCobros>("s");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QVariantList>("valores"); // pairs of parameter name and value
        const QString base = QStringLiteral("WHERE (PrBuscarSituacionFacturas.ParIdFactura IS NOT NULL)");
        // One selection is reused for many rows. Streaming it into a row stores a copy, so later
        // changes don't touch earlier rows, but they do pile up for the following ones until `s =
        // {}` resets it. Moving or inserting a row therefore changes what the rows after it test.
        SeleccionSituacionCobros s;
        s.Visualizar = VisualizarSituacion::Todos;
        QTest::newRow("facturas, todos") << s << QStringList{base} << QVariantList{};
        s.Visualizar = VisualizarSituacion::Pendientes;
        QTest::newRow("pendientes") << s << QStringList{base, "AND (ParPendiente != 0)"} << QVariantList{};
        // The expected line has two spaces before the equals sign, and they are part of the exact
        // match.
        s.Visualizar = VisualizarSituacion::Cobradas;
        QTest::newRow("cobradas") << s << QStringList{base, "AND (ParPendiente  = 0)"} << QVariantList{};
        s.Visualizar = VisualizarSituacion::Todos;
        s.BancoRemesa = "01";
        s.Cartera = "02";
        QTest::newRow("banco y cartera")
            << s
            << QStringList{base, "AND (" + P + "ParCodigoBancoRemesa = :ParBancoRemesa)",
                           "AND (" + P + "ParCodigoCartera = :ParCartera)"}
            << QVariantList{"ParBancoRemesa", "01", "ParCartera", "02"};
        s = {};
        s.Visualizar = VisualizarSituacion::Todos;
        // Only one end of each range is given, so just that end yields a condition: agent from,
        // route to. These conditions bind parameters of their own (ParAgenteDesde), apart from the
        // procedure's ParAgenteInicial, which is why they add to the count checked in
        // condicionesWhere().
        s.AgenteDesde = "01";
        s.RutaHasta = "02";
        s.FechasVtosTodasSN = false;
        s.FechaVtoDesde = QDate(2024, 1, 1);
        s.FechaVtoHasta = QDate(2024, 1, 31);
        QTest::newRow("agente, ruta, vencimientos")
            << s
            << QStringList{base, "AND (" + P + "ParCodigoAgente >= :ParAgenteDesde)",
                           "AND (" + P + "ParCodigoRuta <= :ParRutaHasta)", "AND (" + P + "ParFechaVto >= :ParFechaVtoDesde)",
                           "AND (" + P + "ParFechaVto <= :ParFechaVtoHasta)"}
            << QVariantList{"ParAgenteDesde", "01", "ParRutaHasta", "02", "ParFechaVtoDesde",
                            QDateTime(QDate(2024, 1, 1), QTime(0, 0)), "ParFechaVtoHasta",
                            QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 999))};
        s = {};
        s.Visualizar = VisualizarSituacion::Todos;
        // This view keeps due dates with no collection document, where the id may be either null
        // or 0, and then drops two values of ParEstadoGiro, each on a line of its own.
        s.TipoVisualizacion = VistaSituacion::VtosPendientes;
        QTest::newRow("vtos pendientes")
            << s
            << QStringList{base,
                           "AND ((PrBuscarSituacionFacturas.pariddocumentocobro is null) OR "
                           "(PrBuscarSituacionFacturas.pariddocumentocobro = 0))",
                           "AND (" + P + "ParEstadoGiro <> 'X')", "AND (" + P + "ParEstadoGiro <> 'P')"}
            << QVariantList{};
        // Closing condition of the three portfolio-in-progress rows: it drops a document that
        // already appears as the origin of another collection movement. It comes last, after the
        // lines that depend on the option.
        const QString noExiste = "AND NOT EXISTS(SELECT DocumentoorigenCobro FROM MOVIMIENTOSCOBRO WHERE "
                                 "(DocumentoorigenCobro = PrBuscarSituacionFacturas.ParIDDOCUMENTOCOBRO))";
        s.TipoVisualizacion = VistaSituacion::CarteraEnCurso;
        QTest::newRow("cartera en curso, todos")
            << s
            << QStringList{base,
                           "AND (((" + P + "ParESTADO = 'B') AND (" + P + "ParMOVIMIENTODEVOLUCION IS NULL)) OR (" + P
                               + "ParESTADO = 'R'))",
                           noExiste}
            << QVariantList{};
        // Option 1 narrows the view to state B with no remittance and no return movement, and
        // option 2 to state R with a remittance. The row before, with the option as the reset
        // leaves it, joins both states in one OR line and doesn't look at ParREMESA.
        s.OpcionCarteraCurso = 1;
        QTest::newRow("cartera en curso, pendientes")
            << s
            << QStringList{base, "AND (" + P + "ParESTADO = 'B')", "AND (" + P + "ParREMESA IS NULL)",
                           "AND (" + P + "ParMOVIMIENTODEVOLUCION IS NULL)", noExiste}
            << QVariantList{};
        s.OpcionCarteraCurso = 2;
        // Adds two general filters to a view to fix the order of the lines: the pending condition,
        // then the bank, then those of the view. The text column is compared as a list, so the
        // order counts.
        s.Visualizar = VisualizarSituacion::Pendientes;
        s.BancoRemesa = "01";
        QTest::newRow("cartera en curso, remesados, pendientes del banco")
            << s
            << QStringList{base, "AND (ParPendiente != 0)", "AND (" + P + "ParCodigoBancoRemesa = :ParBancoRemesa)",
                           "AND (" + P + "ParESTADO = 'R')", "AND (" + P + "ParREMESA IS NOT NULL)", noExiste}
            << QVariantList{"ParBancoRemesa", "01"};
        s = {};
        s.Visualizar = VisualizarSituacion::Todos;
        s.TipoVisualizacion = VistaSituacion::CarteraEnRiesgo;
        // Options 0 and 1 must give the same text; only option 2 adds a condition.
        for (int opcion : {0, 1}) {
            s.OpcionCarteraRiesgo = opcion;
            QTest::addRow("cartera en riesgo %d", opcion)
                << s << QStringList{base, "AND (" + P + "ParESTADO = 'F')"} << QVariantList{};
        }
        s.OpcionCarteraRiesgo = 2;
        // The date is fixed, so the row doesn't depend on the day it runs. It is bound at midnight
        // and compared with a strict "greater than": a due date stored as 15 December 2026 at
        // 00:00 is left out, and one of the 16th is in.
        s.FechaActual = QDate(2026, 12, 15);
        QTest::newRow("cartera en riesgo a fecha")
            << s << QStringList{base, "AND (" + P + "ParESTADO = 'F')", "AND (" + P + "ParFechaVto > :ParFechaActual)"}
            << QVariantList{"ParFechaActual", QDateTime(QDate(2026, 12, 15), QTime(0, 0))};
    }
    void condicionesWhere()
    {
        QFETCH(SeleccionSituacionCobros, s);
        QFETCH(QStringList, lineas);
        QFETCH(QVariantList, valores);
        const ConsultaLineas c = ConsultaSituacionCobros(s);
        QCOMPARE(condiciones(c), lineas);
        // Walks the list two by two, name then value. The `i + 1` bound keeps the loop from
        // reading past the end if a name has no value after it.
        for (int i = 0; i + 1 < valores.size(); i += 2)
            QCOMPARE(c.parametro(valores.at(i).toString()), valores.at(i + 1));
        // Makes sure nothing else is bound: the procedure's 21 parameters plus one for each pair.
        // The row with agent, route and due dates has 8 entries, hence 4 pairs and 25 parameters.
        QCOMPARE(c.parametros().size(), 21 + valores.size() / 2);
    }

    void tiposListado_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("ordenadoPor");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<int>("codigo");
        const QString o = QStringLiteral("ORDER BY PrBuscarSituacionFacturas.");
        // The combo text is the label with two leading spaces, so both are checked. Codes don't
        // identify a type: items 0 and 5 share 1270 and differ in their order line.
        QTest::newRow("0") << 0 << "  Simple de Clientes" << "Simple de Clientes" << "Cod Cliente"
                           << o + "ParCodigoCliente, " + P + "ParFechaFactura" << 1270;
        QTest::newRow("1") << 1 << "  Por Agente y Clientes" << "Por Agente y Clientes"
                           << "Cod Agente Cliente, Cod Cliente" << o + "ParCodigoAgente, " + P + "ParCodigoCliente" << 1273;
        QTest::newRow("2") << 2 << "  Por Fecha Factura y Clientes" << "Por Fecha Factura y Clientes"
                           << "Fecha de Factura, Cod Cliente" << o + "ParFechaFactura, " + P + "ParCodigoCliente" << 1277;
        QTest::newRow("3") << 3 << "  Por Fecha Vto. y Clientes" << "Por Fecha Vto. y Clientes"
                           << "Fecha Vto. y Cod Cliente" << o + "ParFechaVto, " + P + "ParCodigoCliente" << 1278;
        QTest::newRow("4") << 4 << "  Por Serie y Clientes" << "Por Serie y Clientes" << "Serie, Cod Cliente"
                           << o + "ParCodigoSerie, " + P + "ParCodigoCliente, " + P + "ParNumeroFactura" << 1279;
        QTest::newRow("5") << 5 << "  Por Grupo de Clientes y Clientes" << "Por Grupo de Clientes y Clientes"
                           << "Cod Grupo Cliente, Cod Cliente" << o + "ParCodigoGrupoCliente, " + P + "ParCodigoCliente"
                           << 1270;
        // An item of -1, which is what a combo without a selection gives, must yield the same data
        // as item 0.
        QTest::newRow("ninguno") << -1 << "  Simple de Clientes" << "Simple de Clientes" << "Cod Cliente"
                                 << o + "ParCodigoCliente, " + P + "ParFechaFactura" << 1270;
    }
    void tiposListado()
    {
        QFETCH(int, item);
        QFETCH(QString, combo);
        QFETCH(QString, etiqueta);
        QFETCH(QString, ordenadoPor);
        QFETCH(QString, orderBy);
        QFETCH(int, codigo);
        const OpcionOrden &t = TipoListadoSituacion(item);
        QCOMPARE(t.Captions.value(0), combo);
        QCOMPARE(t.TipoListado, etiqueta);
        QCOMPARE(t.OrdenadoPor, ordenadoPor);
        QCOMPARE(t.OrderBy, orderBy);
        QCOMPARE(t.CodigoListado, codigo);
        QCOMPARE(CodigoListadoSituacion(item), codigo);
        SeleccionSituacionCobros s;
        // Runs the same item through the full statement, so the table and the query can't drift
        // apart, and confirms that the order line closes the statement.
        s.TipoListado = item;
        QCOMPARE(ConsultaSituacionCobros(s).lineas().last(), orderBy);
    }

    void impresion_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("situacion");
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QString>("principal");
        // Four of the views print from the same two datasets. The names are compared as a list, so
        // their order is fixed too, and the main one is checked separately.
        const QStringList situacion{"tEmpresas", "qSituacionFacturasGrid"};
        QTest::newRow("facturas") << 0 << 0 << "Vista por Facturas" << situacion << "qSituacionFacturasGrid";
        QTest::newRow("vtos") << 1 << 0 << "Vtos Pendientes" << situacion << "qSituacionFacturasGrid";
        QTest::newRow("curso") << 2 << 0 << "Cartera En Curso" << situacion << "qSituacionFacturasGrid";
        QTest::newRow("riesgo") << 4 << 0 << "Cartera En Riesgo" << situacion << "qSituacionFacturasGrid";
        // Returns are view 3, the one view tried with several pages. Page 0 needs both the dataset
        // "SinGestion" and "SinGestionar", with the latter as the main one; pages 1 and 2 share
        // another set.
        QTest::newRow("devoluciones 0") << 3 << 0 << "Devoluciones" << QStringList{"tEmpresas", "qDevolucionesSinGestion", "qDevolucionesSinGestionar"}
                                        << "qDevolucionesSinGestionar";
        for (int pagina : {1, 2})
            QTest::addRow("devoluciones %d", pagina)
                << 3 << pagina << "Devoluciones" << QStringList{"tEmpresas", "qDevoluciones", "qTotalDevoluciones"}
                << "qDevoluciones";
    }
    void impresion()
    {
        QFETCH(int, vista);
        QFETCH(int, pagina);
        QFETCH(QString, situacion);
        QFETCH(QStringList, nombres);
        QFETCH(QString, principal);
        // The table holds plain numbers that are cast to the enum here, so these rows also fix the
        // numeric values of its members; reordering them would break the rows.
        QCOMPARE(TextoSituacion(VistaSituacion(vista)), situacion);
        const DatasetsImpresionSituacion d = DatasetsImpresion(VistaSituacion(vista), pagina);
        QCOMPARE(d.Nombres, nombres);
        QCOMPARE(d.Principal, principal);
    }

    void ordenDevoluciones_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("orden");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<int>("codigo");
        const QString d = QStringLiteral("PrBuscarSituacionDEVOLUCIONES.");
        // Pages 1 and 2 must give equal results for every order. The direction goes on the first
        // column only; the tie-breaking columns after it carry none.
        for (int pagina : {1, 2}) {
            QTest::addRow("%d clientes asc", pagina) << pagina << 0 << false
                                                     << "ORDER BY " + d + "ParCodigoCliente ASC, " + d + "ParFechaVto" << 1280;
            QTest::addRow("%d fecha vto desc", pagina)
                << pagina << 1 << true << "ORDER BY " + d + "ParFechaVto DESC, " + d + "ParCodigoCliente" << 1282;
            QTest::addRow("%d importes asc", pagina)
                << pagina << 2 << false
                << "ORDER BY " + d + "ParImporte ASC," + d + "ParCodigoCliente," + d + "ParFechaVto" << 1281;
            // These pages have no order by return date: the line is empty and the code is the one
            // used for customers, 1280. Passed on to ConsultaDevoluciones, an empty order selects
            // its default line.
            QTest::addRow("%d fecha devolución", pagina) << pagina << 3 << true << QString() << 1280;
        }
        QTest::newRow("0 clientes desc")
            << 0 << 0 << true
            << "ORDER BY Clientes.CODIGO DESC, Movimientoscobro.FECHAMOVIMIENTO, Movimientoscobro.NUMEROMOVIMIENTO" << 1283;
        // The two spaces after ORDER BY are part of the expected text.
        QTest::newRow("0 fecha vto asc") << 0 << 1 << false
                                         << "ORDER BY  LGFV.FechaVencimiento ASC, Clientes.CODIGO, Movimientoscobro.NUMEROMOVIMIENTO"
                                         << 1285;
        QTest::newRow("0 importes desc")
            << 0 << 2 << true
            << "ORDER BY Movimientoscobro.IMPORTEDEVOLUCION DESC, Clientes.CODIGO, Movimientoscobro.FECHAMOVIMIENTO, "
               "Movimientoscobro.NUMEROMOVIMIENTO"
            << 1284;
        QTest::newRow("0 fecha devolución asc")
            << 0 << 3 << false
            << "ORDER BY Movimientoscobro.FECHAMOVIMIENTO ASC, Clientes.CODIGO, Movimientoscobro.NUMEROMOVIMIENTO" << 1286;
    }
    void ordenDevoluciones()
    {
        QFETCH(int, pagina);
        QFETCH(int, orden);
        QFETCH(bool, desc);
        QFETCH(QString, orderBy);
        QFETCH(int, codigo);
        const OrdenDevoluciones o = OrdenListadoDevoluciones(pagina, orden, desc);
        QCOMPARE(o.OrderBy, orderBy);
        QCOMPARE(o.CodigoListado, codigo);
    }

    void pestanasDocumentos_data()
    {
        QTest::addColumn<QList<int>>("ids");     // one row per due date paid, by real due date
        QTest::addColumn<QList<int>>("numeros");
        QTest::addColumn<QStringList>("captions");
        // Rows come one per due date, so a document that pays two appears twice with id 7 and must
        // give a single tab. The caption keeps the last two digits: 1234 becomes "...34".
        QTest::newRow("un documento paga dos vencimientos") << QList<int>{7, 7} << QList<int>{1234, 1234}
                                                             << QStringList{"...34"};
        QTest::newRow("número de una cifra") << QList<int>{3} << QList<int>{5} << QStringList{"...5"};
        QList<int> once, numeros;
        for (int i = 1; i <= 11; ++i) {
            // Builds ids 101 to 111 with numbers 41 to 51. Ten captions are expected: the sixth is
            // written as series and number, "A/46", the others in the short form, and the eleventh
            // document gets no tab.
            once << 100 + i;
            numeros << 40 + i;
        }
        QTest::newRow("once documentos") << once << numeros
                                         << QStringList{"...41", "...42", "...43", "...44", "...45", "A/46", "...47",
                                                        "...48", "...49", "...50"};
    }
    void pestanasDocumentos()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QList<int>, numeros);
        QFETCH(QStringList, captions);
        QList<DocumentoFactura> filas;
        for (int i = 0; i < ids.size(); ++i)
            filas.append({ids.at(i), numeros.at(i), QStringLiteral("A")});
        const auto pestanas = PestanasDocumentos(filas);
        QStringList leidos;
        for (const auto &p : pestanas)
            leidos << p.second;
        QCOMPARE(leidos, captions);
        // Each tab must carry the id of its document. A row with two ids is taken to be the
        // repeated document, so its tab is compared with the first id; a new row with two
        // different documents would need this expression changed.
        for (int i = 0; i < pestanas.size(); ++i)
            QCOMPARE(pestanas.at(i).first, ids.at(ids.size() == 2 ? 0 : i));
    }

    void avisoDocumento_data()
    {
        QTest::addColumn<bool>("devolucion");
        QTest::addColumn<bool>("remesa");
        QTest::addColumn<QString>("texto");
        // Each piece of the notice brings its own space at both ends, so two pieces together show
        // a double space. The return notice takes the place of the "Varios" one, while the
        // remittance notice is added to either, after the return and before "Varios".
        QTest::newRow("varios") << false << false << " -Documento Cobro Varios- ";
        QTest::newRow("remesa") << false << true << " -Documento en Remesa-  -Documento Cobro Varios- ";
        QTest::newRow("devolución") << true << false << " -Documento de Devolución- ";
        QTest::newRow("devolución en remesa") << true << true << " -Documento de Devolución-  -Documento en Remesa- ";
    }
    void avisoDocumento()
    {
        QFETCH(bool, devolucion);
        QFETCH(bool, remesa);
        QFETCH(QString, texto);
        QCOMPARE(AvisoDocumento(devolucion, remesa), texto);
    }

    // The unmanaged returns (page 0): its SELECT, then the conditions per criteria, every value
    // bound; the default order or the order dialog's line.
    void devolucionesSinGestionar_data()
    {
        QTest::addColumn<SeleccionSituacionCobros>("s");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QVariantMap>("valores");
        const QString empresa = QStringLiteral("AND (Movimientoscobro.EMPRESA = :Empresa)");
        const QString sinDocumento = QStringLiteral(
            "AND NOT EXISTS (SELECT 1 FROM DOCUMENTOSCOBRO D WHERE D.MOVIMIENTODEVOLUCION = Movimientoscobro.IDMOVIMIENTOSCOBRO)");
        SeleccionSituacionCobros s;
        // Both the company and its group are set from the start, so the rows show which of the two
        // is bound: the company normally, the group when consolidating.
        s.Empresa = 2;
        s.GrupoEmpresas = 1;
        QTest::newRow("todo vacío") << s << QStringList{empresa, sinDocumento} << QVariantMap{{"Empresa", 2}};
        s.ClienteDesde = "0000002";
        QTest::newRow("cliente desde")
            << s << QStringList{empresa, sinDocumento, "AND (Clientes.CODIGO >= :ParClienteDesde)"}
            << QVariantMap{{"Empresa", 2}, {"ParClienteDesde", "0000002"}};
        s.ClienteHasta = "0000004";
        QTest::newRow("clientes desde y hasta")
            << s
            << QStringList{empresa, sinDocumento, "AND (Clientes.CODIGO >= :ParClienteDesde)",
                           "AND (Clientes.CODIGO <= :ParClienteHasta)"}
            << QVariantMap{{"Empresa", 2}, {"ParClienteDesde", "0000002"}, {"ParClienteHasta", "0000004"}};
        s.ClienteDesde.clear();
        s.ClienteHasta.clear();
        s.FechasVtosTodasSN = false;
        s.FechaVtoDesde = QDate(2024, 1, 1);
        s.FechaVtoHasta = QDate(2024, 1, 31);
        QTest::newRow("fechas de vencimiento")
            << s
            << QStringList{empresa, sinDocumento, "AND (LGFV.FechaVencimiento >= :ParFechaVtoDesde)",
                           "AND (LGFV.FechaVencimiento <= :ParFechaVtoHasta)"}
            << QVariantMap{{"Empresa", 2},
                           {"ParFechaVtoDesde", QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
                           {"ParFechaVtoHasta", QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 999))}};
        // The due dates stay filled in while their flag goes back to true, and the expected lines
        // no longer have them: the flag decides, not the dates.
        s.FechasVtosTodasSN = true;
        s.FechasDevTodasSN = false;
        s.FechaDevDesde = QDate(2024, 2, 1);
        s.FechaDevHasta = QDate(2024, 2, 29);
        QTest::newRow("fechas de devolución")
            << s
            << QStringList{empresa, sinDocumento, "AND (Movimientoscobro.FECHAMOVIMIENTO >= :ParFechaDevDesde)",
                           "AND (Movimientoscobro.FECHAMOVIMIENTO <= :ParFechaDevHasta)"}
            << QVariantMap{{"Empresa", 2},
                           {"ParFechaDevDesde", QDateTime(QDate(2024, 2, 1), QTime(0, 0))},
                           {"ParFechaDevHasta", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))}};
        // Consolidating replaces the company condition with a subquery over the group, and binds
        // GrupoEmpresas in place of Empresa. Here there is no -1 as in the procedure's parameter,
        // since this statement reads the tables directly.
        s.FechasDevTodasSN = true;
        s.ConsolidarEmpresas = true;
        s.AgenteDesde = "01"; // no other range applies on this page
        QTest::newRow("consolidada: las empresas del grupo")
            << s
            << QStringList{"AND (Movimientoscobro.EMPRESA IN (SELECT E.IDEMPRESAS FROM EMPRESAS E WHERE "
                           "E.GRUPOEMPRESAS = :GrupoEmpresas))",
                           sinDocumento}
            << QVariantMap{{"GrupoEmpresas", 1}};
    }
    void devolucionesSinGestionar()
    {
        QFETCH(SeleccionSituacionCobros, s);
        QFETCH(QStringList, lineas);
        QFETCH(QVariantMap, valores);
        const ConsultaLineas c = ConsultaDevoluciones(s, 0, QString());
        const QStringList l = c.lineas();
        QVERIFY(l.first().startsWith("SELECT DISTINCT Movimientoscobro.FECHAMOVIMIENTO, Movimientoscobro.NUMEROMOVIMIENTO"));
        QVERIFY(l.contains("  LGFV.FechaVencimiento as FechaVtoOrigenCobro"));
        const int where = l.indexOf("WHERE (Movimientoscobro.ESTADO = 'D')");
        QVERIFY(where > 0);
        // Takes what lies between the WHERE line and the final ORDER BY. With two conditions the
        // size is where + 4, and subtracting where and 2 gives 2 lines.
        QCOMPARE(l.mid(where + 1, l.size() - where - 2), lineas);
        QCOMPARE(l.last(),
                 QStringLiteral("ORDER BY Clientes.CODIGO, Movimientoscobro.FECHAMOVIMIENTO, Movimientoscobro.NUMEROMOVIMIENTO"));
        // The count must match exactly, which is how the consolidated row proves that AgenteDesde
        // is neither written nor bound.
        QCOMPARE(c.parametros().size(), valores.size());
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            QCOMPARE(c.parametro(it.key()), it.value());
        // An order line given by the caller must close the statement in place of the default one
        // checked above.
        const QString orden = OrdenListadoDevoluciones(0, 2, true).OrderBy;
        QCOMPARE(ConsultaDevoluciones(s, 0, orden).lineas().last(), orden);
    }

    // Pages 1 and 2: the SELECT under the aliases, the 21 parameters, the split, the filters and
    // the due-date condition always, with its neutral bounds after a reset.
    void devolucionesGestionadas_data()
    {
        QTest::addColumn<SeleccionSituacionCobros>("s");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QStringList>("lineas");
        const QString D = QStringLiteral("PrBuscarSituacionDEVOLUCIONES.");
        const QStringList vtos{"AND (" + D + "ParFechaVto >= :ParFechaVtoDesde)", "AND (" + D + "ParFechaVto <= :ParFechaVtoHasta)"};
        SeleccionSituacionCobros s;
        s.Empresa = 2;
        // Only the start date is set. The end is left as the struct has it and must still be bound
        // as the last moment of 9999, which devolucionesGestionadas() checks for every row.
        s.FechaVtoDesde = QDate(1900, 1, 1);
        // The split compares the amount returned with the amount collected: 100 with 40 collected
        // belongs to page 1, and 100 with 100 collected to page 2.
        QTest::newRow("pendientes de cobro") << s << 1 << (QStringList{"AND (ParImporte > ParCobrado)"} + vtos);
        QTest::newRow("histórico") << s << 2 << (QStringList{"AND (ParImporte = ParCobrado)"} + vtos);
        s.BancoRemesa = "01";
        s.Cartera = "02";
        // Cartera and CarteraDevoluciones filter the same column under different parameter names,
        // so each gets a line and a value of its own. The row gives them different codes only to
        // check the text.
        s.CarteraDevoluciones = "03";
        s.AgenteDesde = "01";
        s.RutaHasta = "04";
        QTest::newRow("filtros y rangos")
            << s << 1
            << (QStringList{"AND (ParImporte > ParCobrado)", "AND (" + D + "ParCodigoBancoRemesa = :ParBancoRemesa)",
                            "AND (" + D + "ParCodigoCartera = :ParCartera)",
                            "AND (" + D + "ParCodigoCartera = :ParCarteraDevoluciones)",
                            "AND (" + D + "ParCodigoAgente >= :ParAgenteDesde)",
                            "AND (" + D + "ParCodigoRuta <= :ParRutaHasta)"}
                + vtos);
    }
    void devolucionesGestionadas()
    {
        QFETCH(SeleccionSituacionCobros, s);
        QFETCH(int, pagina);
        QFETCH(QStringList, lineas);
        const ConsultaLineas c = ConsultaDevoluciones(s, pagina, QString());
        const QStringList l = c.lineas();
        // The query must begin with this fixed text. The checks by position that follow then hold
        // for both, and `texto.size()` marks where the WHERE line starts.
        const QStringList texto = TextoDevoluciones();
        QCOMPARE(l.mid(0, texto.size()), texto);
        QCOMPARE(texto.first(), QStringLiteral("SELECT "));
        QCOMPARE(texto.at(1), QStringLiteral("  ParCodigoCliente As CodigoCliente,"));
        QCOMPARE(texto.at(11), QStringLiteral("  ParCodigoSerie As Serie,"));
        QCOMPARE(texto.at(12), QStringLiteral("  ParCodigoSerie As CodigoSerie,"));
        QCOMPARE(texto.at(30), QStringLiteral("  ParIdDocumentosCobro As IdDocumentoCobro,"));
        QCOMPARE(texto.at(33), QStringLiteral("  DIFERENCIA"));
        QCOMPARE(texto.at(34), QStringLiteral("FROM PrBuscarSituacionDEVOLUCIONES("));
        QCOMPARE(texto.last(), QStringLiteral("  :ParEmpresa)"));
        QCOMPARE(l.at(texto.size()), QStringLiteral("WHERE (PrBuscarSituacionDEVOLUCIONES.ParIdDocumentosCobro IS NOT NULL)"));
        // Skips the WHERE line and leaves out the ORDER BY. With n lines of fixed text and three
        // conditions the statement has n + 5 lines, and n + 5 - n - 2 gives 3.
        QCOMPARE(l.mid(texto.size() + 1, l.size() - texto.size() - 2), lineas);
        QCOMPARE(l.last(), QStringLiteral("ORDER BY PrBuscarSituacionDEVOLUCIONES.ParNumeroDocumento"));
        // the 21 parameters as the situation binds them; the due dates always bound
        QCOMPARE(c.parametro("ParEmpresa"), QVariant(2));
        // The due dates go in twice: as ParFechaVtoDesde and ParFechaVtoHasta for the WHERE, and
        // as ParFechaVtoInicial and ParFechaVtoFinal for the procedure.
        QCOMPARE(c.parametro("ParFechaVtoDesde"), QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0))));
        QCOMPARE(c.parametro("ParFechaVtoHasta"), QVariant(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))));
        QCOMPARE(c.parametro("ParFechaVtoInicial"), QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0))));
        // QFETCH made a local copy, so changing it here doesn't affect the other rows. It comes
        // after the checks that expect company 2.
        s.ConsolidarEmpresas = true;
        QCOMPARE(ConsultaDevoluciones(s, pagina, QString()).parametro("ParEmpresa"), QVariant(-1));
        const QString orden = OrdenListadoDevoluciones(pagina, 1, false).OrderBy;
        QCOMPARE(ConsultaDevoluciones(s, pagina, orden).lineas().last(), orden);
    }
};

// Runs the tests with a core application, without a display. The class is declared in this source
// file, so its moc output has to be included here, after the class, for the Q_OBJECT code to be
// compiled.
QTEST_GUILESS_MAIN(tst_ConsultaSituacionCobros)
#include "tst_consultasituacioncobros.moc"
