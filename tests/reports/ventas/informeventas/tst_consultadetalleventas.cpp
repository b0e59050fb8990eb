/*
 * Checks the text and the bound parameters of the SQL that ConstruirConsultasDetalleVentas builds
 * from a selection; no statement is run here. The tests start from a selection with all dates and
 * zones ticked, set a few fields, build the queries and compare their lines with the expected
 * ones, order included. One build gives four statements (rows, totals, ids and per-article sums),
 * and much of what is checked is where their conditions differ. The column name lists and
 * PrecioMedioVenta are tested directly. The tests share no state, so they can run in any order.
 */
#include "reports/ventas/informeventas/consultadetalleventas.h"

#include <QRegularExpression>
#include <QTest>

// QTest stores the data columns as QVariant, so the enum must be declared as a metatype, at global
// scope and before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Facturacion)

namespace {

// The common starting point: with both flags ticked, the date and zone ranges add no conditions,
// so whatever follows the WHERE line comes from the fields a test sets afterwards.
SeleccionVentas nada()
{
    SeleccionVentas s;
    s.FechasTodas = true;
    s.ZonasTodos = true;
    return s;
}

// The lines after the WHERE line.
QStringList condiciones(const ConsultaLineas &c)
{
    // Only a line with WHERE in its first column counts, and the first one found is used. The
    // WHERE line itself is dropped, so an empty list means that nothing follows it.
    const QStringList &l = c.lineas();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].startsWith("WHERE"))
            return l.mid(i + 1);
    // A marker instead of an empty list: a statement that lost its WHERE line would otherwise pass
    // the cases that expect no conditions.
    return {"<no WHERE>"};
}

// Tells whether the parentheses match over the whole statement. The count runs on from line to
// line because a condition may open on one line and close on the next, as the collected one with
// its OR does.
bool equilibrada(const QStringList &lineas)
{
    int n = 0;
    for (const QString &l : lineas)
        for (QChar c : l) {
            // The depth may not drop below zero at any point: ")(" ends at 0 but is rejected at
            // its first character, where the count is -1.
            n += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (n < 0)
                return false;
        }
    return n == 0;
}

} // namespace

// The detail-per-article queries of the sales delivery-note report: their columns, joins,
// invoicing lines, ranges and page, as built from the selection.
class tst_ConsultaDetalleVentas : public QObject
{
    Q_OBJECT

private slots:
    void losNombresDeLasColumnas()
    {
        // The lists are compared as a whole, so the order of the columns matters as much as their
        // names. A column added to the query has to be added here at the same place, and the count
        // below raised with it.
        const QStringList esperados = {
            "LINEAALBARANVENTA", "ALBARANVENTA", "AGENTEVENTA", "PORCENTAJECOMISION", "IMPORTEUNIDAD",
            "IMPORTECOMISION", "IDALBARANESVENTA", "NUMERO", "REFERENCIAALBARAN", "FECHAALBARAN", "NOMBRECLIENTE",
            "ESTADOALBARANVENTA", "CAMBIODIVISA", "PORTES", "GASTOS", "NOTASALBARAN", "NOTASINTERNAS",
            "IMPORTESATISFECHO", "IMPORTEENTREGADOINICIAL", "PORCENTAJEFINANCIACION", "IMPORTEFINANCIACION",
            "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA", "IMPORTEDESCUENTOPP", "PORCENTAJEDESCUENTOPP",
            "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS",
            "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTOALBARANVENTA", "BASEIMPONIBLEALBARANVENTA",
            "IMPORTEIVAALBARANVENTA", "IMPORTERECARGOALBARANVENTA", "IMPORTEALBARAN", "PORCENTAJERETENCIONIRPF",
            "IMPORTERETENCIONIRPF", "EMPRESA", "SERIEDOCUMENTO", "FORMAPAGO", "ALMACENALBARANVENTA", "CLIENTE",
            "DIVISA", "MONEDAEMPRESA", "REGIMENIVA", "RUTA", "FACTURAVENTA", "CARTERA", "IDLINEASALBARANVENTA",
            "NUMEROLINEA", "NOMBREARTICULO", "CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS", "PRECIO",
            "PRECIODIVISA", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3",
            "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOS1", "IMPORTEIVALINEAALBARAN", "IMPORTERECARGOLINEAALBARAN",
            "IMPORTEBRUTOLINEAALBARAN", "BASEIMPONIBLELINEAALBARAN", "IMPORTELINEA", "BASECOMISION",
            "IMPORTECOMISIONES1", "ESTADOLINEAALBARAN", "OBSERVACIONES", "PRECIOMEDIOCOSTE", "PORCENTAJEMINMARGEN",
            "ALBARANVENTALINEA", "ARTICULO", "IVA", "ALMACEN", "MOVIMIENTOALMACEN", "UNIDADES", "NUMEROSDESERIE",
            "LOTESASOCIADOS", "IDARTICULOS", "CODIGOARTICULO", "CODIGOEAN", "UNIDADMEDIDAVENTAS", "IDCLIENTES",
            "CODIGOCLIENTE", "NOMBRECLIENTE1", "NIFCLIENTE", "IDSERIESDOCUMENTOS", "CODIGOSERIE", "NOMBRESERIE",
            "IDFORMASPAGO", "CODIGOFORMAPAGO", "NOMBREFORMAPAGO", "IDRUTAS", "CODIGORUTAS", "NOMBRERUTAS",
            "CODIGOASUNTO", "NOMBREASUNTO", "IDAGENTESVENTA", "CODIGOAGENTEVENTA", "NOMBREAGENTEVENTA",
            "IDFAMILIASARTICULOS", "CODIGOFAMILIA", "NOMBREFAMILIA", "CODIGOGRUPOFAMILIAS", "NOMBREGRUPOFAMILIAS",
            "CODIGOACTIVIDAD", "NOMBREACTIVIDAD", "IDALMACENES", "CODIGOALMACEN", "NOMBREALMACEN", "IDFACTURASVENTA",
            "NUMEROFACTURA", "FECHAALTAFACTURA", "TOTALBRUTO", "TOTALPORTES", "TOTALGASTOS", "TOTALFACTURA",
            "CONTABILIZADO", "TOTALBASE", "TOTALIVA", "TOTALRECARGO", "TOTALANTICIPO", "IMPORTECOBRADO",
            "AGENTEENCARGADOCOBRO", "SERIEFACTURA", "EMPRESAFACTURA", "IDSERIESFACTURAS", "CODIGOSERIEFACTURA",
            "NOMBRESERIESFACTURAS", "CODIGOGRUPOCLIENTES", "NOMBREGRUPOCLIENTES", "CODIGOPROVEEDOR", "NOMBREPROVEEDOR",
            "CODIGOFABRICANTE", "NOMBREFABRICANTE", "CODIGOMARCA", "NOMBREMARCA", "CODIGOGAMA", "NOMBREGAMA",
            "CODIGOTIPOCLIENTES", "NOMBRETIPOCLIENTES", "CODIGOZONA", "NOMBREZONA", "OBSERVACIONES_EMPRESA"};
        // Checks the test's own list first, so that a name lost while editing it shows up as a
        // wrong count. The same 149 fixes the line positions used in losElementosYLasUniones.
        QCOMPARE(esperados.size(), 149);
        QCOMPARE(CamposVentasGenerales(), esperados);
        const QStringList totales = CamposTotalesVentasGenerales();
        QCOMPARE(totales.size(), 57);
        QCOMPARE(totales.first(), QString("PORCENTAJECOMISION"));
        QCOMPARE(totales.last(), QString("IMPORTECOBRADOFACTURA"));
        QVERIFY(totales.contains("IMPORTECOMISIONES") && totales.contains("IMPORTECOMISIONES1"));
    }

    // Checks samples of the select lists and joins instead of the full text, each at a fixed
    // position or by its presence.
    void losElementosYLasUniones()
    {
        const ConsultasDetalleVentas c = ConstruirConsultasDetalleVentas(nada());
        const QStringList &l = c.filas.lineas();
        QCOMPARE(l.first(), QString("SELECT"));
        QCOMPARE(l[1], QString("  AGENTESLINEASALBARANVENTA.LINEAALBARANVENTA,"));
        QVERIFY(l.contains("  F_STRIPTIME(ALBARANESVENTA.FECHAALBARAN) AS FECHAALBARAN,"));
        QVERIFY(l.contains("  COALESCE(RUTAS.NOMBRE, \"Sin Ruta\") AS NOMBRERUTAS,"));
        QVERIFY(l.contains("  CAST(LINEASALBARANVENTA.LOTESASOCIADOS AS VARCHAR(300)) AS LOTESASOCIADOS,"));
        QCOMPARE(l[149], QString("  EMPRESAS.OBSERVACIONES AS OBSERVACIONES_EMPRESA"));
        QCOMPARE(l[150], QString("FROM LINEASALBARANVENTA"));
        QVERIFY(l.contains("INNER JOIN EMPRESAS"));
        QVERIFY(l.contains("LEFT OUTER JOIN AGENTESALBARANESVENTA"));
        // Nothing chosen: the company line, then only the empty ordering line.
        QCOMPARE(condiciones(c.filas), QStringList{""});
        // An empty list, unlike the list with one empty string expected for the rows: the totals
        // carry no ordering line at all.
        QCOMPARE(condiciones(c.totales), QStringList{});
        const QStringList &t = c.totales.lineas();
        QCOMPARE(t[4], QString("  SUM(ALBARANESVENTA.PORTES) AS PORTES,"));
        // Amounts and discounts are added up, while the unit price is averaged, as a sum of prices
        // would have no meaning.
        QVERIFY(t.contains("  SUM(LINEASALBARANVENTA.DESCUENTO3) AS DESCUENTO3,"));
        QVERIFY(t.contains("  AVG(LINEASALBARANVENTA.PRECIO) AS PRECIO,"));
        QVERIFY(t.contains("LEFT JOIN AGENTESALBARANESVENTA"));
        QVERIFY(!t.contains("INNER JOIN EMPRESAS"));
        // The id query has its own layout, with an indented FROM on its third line. With nothing
        // chosen no condition follows its WHERE, so the third line from the end is the last join,
        // leaving room for its ON line and the WHERE line.
        const QStringList &h = c.ids.lineas();
        QCOMPARE(h[2], QString("  FROM LINEASALBARANVENTA"));
        QVERIFY(!h.contains("LEFT OUTER JOIN PROVEEDORES"));
        QVERIFY(h.contains("LEFT OUTER JOIN ARTICULOS"));
        // The subjects are joined last in the id query.
        QCOMPARE(h[h.size() - 3], QString("LEFT OUTER JOIN ASUNTOS"));
    }

    // The join takes just the main agent of a note unless "all" is unticked and a code is given.
    // Without the AGENTEPRINCIPAL condition, a note with two agents joins twice and its lines come
    // out twice, so the wider join is kept for when an agent is asked for.
    void lasVariantesDelAgente_data()
    {
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QString>("agente");
        QTest::addColumn<bool>("principal");
        QTest::newRow("all ticked") << true << "" << true;
        QTest::newRow("unticked, no code") << false << "" << true;
        QTest::newRow("one agent") << false << "02" << false;
        // The tick decides the join, but it does not discard the code: the join stays on the main
        // agent while ParAgenteDesde is still bound. This differs from the zones, where a ticked
        // "Todas" drops the range.
        QTest::newRow("ticked with a code left") << true << "02" << true;
    }
    void lasVariantesDelAgente()
    {
        QFETCH(bool, todos);
        QFETCH(QString, agente);
        QFETCH(bool, principal);
        SeleccionVentas s = nada();
        s.AgentesTodos = todos;
        s.AgenteDesde = agente;
        const ConsultasDetalleVentas c = ConstruirConsultasDetalleVentas(s);
        for (const ConsultaLineas *q : {&c.filas, &c.totales, &c.ids}) {
            const QStringList &l = q->lineas();
            // indexOf with a regular expression must match the whole line, hence the leading ".*",
            // which covers both the LEFT OUTER JOIN of the rows and the LEFT JOIN of the totals. A
            // missing join gives -1 and stops the test before the lines after it are read.
            const int i = l.indexOf(QRegularExpression(".*JOIN AGENTESALBARANESVENTA"));
            QVERIFY(i > 0);
            if (principal) {
                QCOMPARE(l[i + 1], QString("ON (AGENTESALBARANESVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA AND"));
                QCOMPARE(l[i + 2], QString("    AGENTESALBARANESVENTA.AGENTEPRINCIPAL = 1)"));
            } else {
                QCOMPARE(l[i + 1], QString("ON (AGENTESALBARANESVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA)"));
            }
            QCOMPARE(q->parametro("ParAgenteDesde").isValid(), !agente.isEmpty());
        }
    }

    // One row per invoicing choice and collection state. The column "lineas" is for the rows and
    // the totals, "ids" for the id query; they differ only in "invoiced T", where the same null
    // check is worded in two ways.
    void laFacturacion_data()
    {
        QTest::addColumn<Facturacion>("facturacion");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("ids");
        // What is left to collect on a note, taken on absolute values so that negative notes work
        // too: -50 with nothing paid gives 50 and is pending, -50 with -50 paid gives 0 and is
        // collected. The 0.01 margin absorbs rounding.
        const QString d = "(ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO))";
        const QString nulo = "AND (ALBARANESVENTA.FACTURAVENTA IS NULL)";
        const QString empresa = "AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)";
        const QString noNulo = "AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)";
        const QStringList cobrado = {"AND ((" + d + " < 0.01)",
                                     "  OR (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO))"};
        QTest::newRow("all T") << Facturacion::Todos << "T" << QStringList{} << QStringList{};
        QTest::newRow("all C") << Facturacion::Todos << "C" << cobrado << cobrado;
        QTest::newRow("all P") << Facturacion::Todos << "P" << QStringList{"AND " + d + " > 0.01"}
                               << QStringList{"AND " + d + " > 0.01"};
        QTest::newRow("not invoiced T") << Facturacion::SinFacturar << "T" << QStringList{nulo} << QStringList{nulo};
        QTest::newRow("not invoiced C") << Facturacion::SinFacturar << "C" << QStringList{nulo, "AND " + d + " < 0.01"}
                                        << QStringList{nulo, "AND " + d + " < 0.01"};
        QTest::newRow("not invoiced P") << Facturacion::SinFacturar << "P" << QStringList{nulo, "AND " + d + " > 0.01"}
                                        << QStringList{nulo, "AND " + d + " > 0.01"};
        QTest::newRow("invoiced T") << Facturacion::Facturados << "T"
                                    << QStringList{empresa, "AND (ALBARANESVENTA.FACTURAVENTA IS NOT NULL)"}
                                    << QStringList{empresa, noNulo};
        QTest::newRow("invoiced C")
            << Facturacion::Facturados << "C"
            << QStringList{empresa, noNulo, "AND (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO)"}
            << QStringList{empresa, noNulo, "AND (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO)"};
        QTest::newRow("invoiced P")
            << Facturacion::Facturados << "P"
            << QStringList{empresa, noNulo, "AND (FACTURASVENTA.TOTALFACTURA <> FACTURASVENTA.IMPORTECOBRADO)"}
            << QStringList{empresa, noNulo, "AND (FACTURASVENTA.TOTALFACTURA <> FACTURASVENTA.IMPORTECOBRADO)"};
    }
    void laFacturacion()
    {
        QFETCH(Facturacion, facturacion);
        QFETCH(QString, estado);
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, ids);
        SeleccionVentas s = nada();
        s.facturacion = facturacion;
        s.TodaslasFacturas = estado.at(0);
        const ConsultasDetalleVentas c = ConstruirConsultasDetalleVentas(s);
        // Same conditions as the totals plus the ordering line, which is empty because no order
        // was chosen.
        QCOMPARE(condiciones(c.filas), lineas + QStringList{""});
        QCOMPARE(condiciones(c.totales), lineas);
        QCOMPARE(condiciones(c.ids), ids);
        for (const ConsultaLineas *q : {&c.filas, &c.totales, &c.ids, &c.precioMedio})
            QVERIFY(equilibrada(q->lineas()));
        // The invoice filters go with every invoicing choice but "Sin Facturar".
        s.SeriesFacturasTodasSN = false;
        s.FechasFacturasTodasSN = false;
        // The same day at both ends, to show that the upper bound is moved to the last millisecond
        // of that day; a bound at midnight would leave out invoices with a later time.
        s.FechasFacturasDesde = s.FechasFacturasHasta = QDate(2024, 1, 3);
        const ConsultasDetalleVentas f = ConstruirConsultasDetalleVentas(s);
        const QStringList conFiltros = condiciones(f.totales);
        if (facturacion == Facturacion::SinFacturar) {
            QCOMPARE(conFiltros, lineas);
        } else {
            // Four more conditions: two for the dates and two for the series. The series codes
            // were never set, yet both bounds are added and bound, because here the unticked flag
            // decides and not the content of the code.
            QCOMPARE(conFiltros.size(), lineas.size() + 4);
            QCOMPARE(conFiltros.last(), QString("AND (SERIESFACTURAS.CODIGO <= :ParSerieFacturaHasta)"));
            QCOMPARE(f.totales.parametro("ParSerieFacturaDesde"), QVariant(QString("")));
            QCOMPARE(f.totales.parametro("ParFechaFacturaHasta").toDateTime(),
                     QDateTime(QDate(2024, 1, 3), QTime(23, 59, 59, 999)));
        }
    }

    // Fills one or both ends of several ranges plus a page and an order, then derives from one
    // expected list what each of the four statements keeps. An end left empty adds no condition,
    // as with the family, which has only a lower one.
    void losRangosLaFechaYLaPagina()
    {
        SeleccionVentas s = nada();
        s.FamiliaDesde = "ALI";
        s.ArticuloDesde = "AR0001";
        s.ArticuloHasta = "AR0003";
        s.AlbaranDesde = "2";
        s.ProveedorDesde = "01";
        s.ZonasTodos = true;
        s.ZonaDesde = "01"; // ticked "Todas": no zone condition
        s.FechasTodas = false;
        s.FechasDesde = QDate(2023, 12, 1);
        s.FechasHasta = QDate(2023, 12, 31);
        s.GroupBy = "Familias";
        s.CodigoGrupo = "BEB";
        s.OrderBy = "ORDER BY Articulos.Codigo ASC";
        const ConsultasDetalleVentas c = ConstruirConsultasDetalleVentas(s);
        // The order is the one in which the rows query writes its conditions. The edits below work
        // by index on this list, so a condition inserted here shifts them.
        const QStringList rangos = {"AND (FAMILIASARTICULOS.CODIGO >= :ParFamiliaDesde)",
                                    "AND (ARTICULOS.CODIGO >= :ParArticuloDesde)",
                                    "AND (ARTICULOS.CODIGO <= :ParArticuloHasta)",
                                    "AND (ALBARANESVENTA.NUMERO >= :ParAlbaranDesde)",
                                    "AND (PROVEEDORES.CODIGO >= :ParProveedorDesde)",
                                    "AND (ALBARANESVENTA.FECHAALBARAN >= :ParFechaDesde)",
                                    "AND (ALBARANESVENTA.FECHAALBARAN <= :ParFechaHasta)"};
        const QString pagina = "AND (FAMILIASARTICULOS.CODIGO = :ParGrupo)";
        QCOMPARE(condiciones(c.filas), rangos + QStringList({pagina, "ORDER BY Articulos.Codigo ASC"}));
        // The selection holds the note number as text, but it is bound as an integer, so that
        // notes compare by value; as text, "10" would come before "2".
        QCOMPARE(c.filas.parametro("ParAlbaranDesde"), QVariant(2));
        QCOMPARE(c.filas.parametro("ParGrupo"), QVariant(QString("BEB")));
        // The sums take the article range after the other ranges, then the page.
        QStringList totales = rangos;
        // Each move sends the item at index 1 to the end. The first takes the lower article bound,
        // the second the upper one, which has slid into its place, so the two end up last and
        // still in order.
        totales.move(1, 6);
        totales.move(1, 6);
        QCOMPARE(condiciones(c.totales), totales + QStringList{pagina});
        // The per-article sums: the whole selection for one article, no article range, no page.
        QStringList precio = rangos;
        // Removing index 1 twice drops both article bounds, since the upper one moves down after
        // the first removal.
        precio.removeAt(1);
        precio.removeAt(1);
        QCOMPARE(condiciones(c.precioMedio), precio + QStringList{"AND (Articulos.IdArticulos = :ParIdArticulo)"});
        QVERIFY(!c.precioMedio.parametro("ParArticuloDesde").isValid());
        // The id query: no supplier, manufacturer, brand or range condition, no page.
        QStringList ids = rangos;
        // Index 4 is the supplier condition, the only one in this list that the id query leaves
        // out.
        ids.removeAt(4);
        QCOMPARE(condiciones(c.ids), ids);
    }

    // GroupBy decides which group field feeds the page: CodigoGrupo for families, NumeroGrupo for
    // notes, FechaGrupo for dates. A note number becomes the integer 3, and a date becomes two
    // bounds that span the whole day.
    void laPaginaPorAlbaranesComparaSoloElNumero()
    {
        SeleccionVentas s = nada();
        s.GroupBy = "Albaranes";
        s.NumeroGrupo = "3";
        const ConsultasDetalleVentas c = ConstruirConsultasDetalleVentas(s);
        QCOMPARE(condiciones(c.totales), QStringList{"AND (ALBARANESVENTA.NUMERO = :ParGrupo)"});
        QCOMPARE(c.totales.parametro("ParGrupo"), QVariant(3));
        s.GroupBy = "Fechas";
        s.FechaGrupo = QDate(2024, 1, 3);
        const ConsultasDetalleVentas f = ConstruirConsultasDetalleVentas(s);
        QCOMPARE(f.filas.parametro("ParFechaGrupoDesde").toDateTime(), QDateTime(QDate(2024, 1, 3), QTime(0, 0)));
        QCOMPARE(f.filas.parametro("ParFechaGrupoHasta").toDateTime(),
                 QDateTime(QDate(2024, 1, 3), QTime(23, 59, 59, 999)));
    }

    // The average is amount divided by quantity: 30 / 12 = 2.5, and a return with both signs
    // negative gives the same 2.5. A quantity of 0 must give 0, where a plain division of 150 by 0
    // would yield infinity.
    void elPrecioMedioConCantidadCero_data()
    {
        QTest::addColumn<double>("importe");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::newRow("quantity 0") << 150.0 << 0.0 << 0.0;
        QTest::newRow("12 units") << 30.0 << 12.0 << 2.5;
        QTest::newRow("returned") << -30.0 << -12.0 << 2.5;
    }
    void elPrecioMedioConCantidadCero()
    {
        QFETCH(double, importe);
        QFETCH(double, cantidad);
        QFETCH(double, precio);
        QCOMPARE(PrecioMedioVenta(importe, cantidad), precio);
    }
};

// QTest finds the tests and their _data partners through the meta-object. As the class is declared
// in a .cpp, its generated moc code has to be included at the end of this same source.
QTEST_MAIN(tst_ConsultaDetalleVentas)
#include "tst_consultadetalleventas.moc"
