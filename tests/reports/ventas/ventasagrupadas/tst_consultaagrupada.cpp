/*
 * Reads the grouped sales SQL as text and checks it against the selection it was built from. Most
 * tests fill a SeleccionAgrupadas, pass it to ConstruirConsultaAgrupada and take the returned
 * lines apart with three helpers that look for marker lines. The others compare what
 * OrdenarAgrupadas and ArgumentosListadoAgrupadas return. Qt Test runs a slot once per row of the
 * _data slot that shares its name, and each run builds its own selection, so no state passes
 * between runs. Many comparisons are of whole lines, so a change of spacing or line breaks in the
 * statement can fail here even when the SQL means the same.
 */
#include "reports/ventas/ventasagrupadas/consultaagrupada.h"
#include "reports/ventas/ventasagrupadas/listadoagrupadas.h"
#include "reports/ventas/ventasagrupadas/ordenacionagrupadas.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The lines between two markers (from the line after `desde` up to the line before `hasta`).
QStringList entre(const QStringList &l, const QString &desde, const QString &hasta)
{
    // The start marker must equal a whole line, while the end marker is matched as a prefix. That
    // lets "FROM " find its line whatever table name follows.
    const int a = l.indexOf(desde);
    int b = -1;
    // The search starts after the start marker, so an earlier line with the same beginning is not
    // taken as the end. With no start marker it scans from 0, but the result is then discarded
    // below.
    for (int i = a + 1; i < l.size(); ++i)
        if (l[i].startsWith(hasta)) {
            b = i;
            break;
        }
    return a < 0 || b < 0 ? QStringList() : l.mid(a + 1, b - a - 1);
}

// Works by exclusion: whatever stands between SELECT and FROM counts as a group column unless it
// starts with one of the three aggregates. A new aggregate in the statement, such as a count, has
// to be added to this filter, or it would be expected in the GROUP BY too. Commas and aliases are
// kept.
QStringList columnasAgrupadas(const QStringList &l)
{
    // The select's group columns: those that are not sums, minimum or maximum.
    QStringList r;
    for (const QString &x : entre(l, QStringLiteral("SELECT"), QStringLiteral("FROM ")))
        if (!x.startsWith(QLatin1String("SUM(")) && !x.startsWith(QLatin1String("MIN(")) &&
            !x.startsWith(QLatin1String("MAX(")))
            r.append(x);
    return r;
}

QStringList lineasGroupBy(const QStringList &l)
{
    const int i = l.indexOf(QStringLiteral("GROUP BY"));
    return i < 0 ? QStringList() : l.mid(i + 1, l.size() - i - 2);
}

} // namespace

// The grouped sales statement, its orderings and its listing codes, read as text.
class tst_ConsultaAgrupada : public QObject
{
    Q_OBJECT

private slots:
    void losGruposDeColumnasSegunTipoYSubopcion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("sub");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");
        // One column stands for each optional group of columns, written with the trailing comma it
        // has in the select. The test also accepts it without the comma, for when it closes the
        // list.
        const QString cli = u"CLIENTES.TARIFA,"_qs, art = u"ARTICULOS.IDARTICULOS,"_qs,
                      prov = u"PROVEEDORES.IDPROVEEDORES,"_qs, fp = u"FORMASPAGO.IDFORMASPAGO,"_qs,
                      asu = u"ASUNTOS.IDASUNTOS,"_qs, alm = u"ALMACENES.IDALMACENES,"_qs,
                      gc = u"GRUPOSCLIENTES.IDGRUPOSCLIENTES,"_qs, tc = u"TIPOSCLIENTES.IDTIPOSCLIENTES,"_qs,
                      ru = u"RUTAS.IDRUTAS,"_qs, zo = u"ZONAS.IDZONAS,"_qs, ag = u"AGENTESVENTA.IDAGENTESVENTA,"_qs;
        // Each column a row may expect belongs in this list too. One left out would still be
        // checked where a row names it, but no row would notice it turning up where it should not.
        const QStringList todos = {cli, art, prov, fp, asu, alm, gc, tc, ru, zo, ag};
        // Gives the complement of the expected columns, so a row states only what must be there
        // and the rest must be absent. For "articles" two are expected and the other nine
        // forbidden.
        auto menos = [&todos](const QStringList &p) {
            QStringList r;
            for (const QString &x : todos)
                if (!p.contains(x))
                    r.append(x);
            return r;
        };
        auto fila = [&](const char *n, int t, int s, const QStringList &p) {
            QTest::newRow(n) << t << s << p << menos(p);
        };
        fila("articles", 0, 0, {art, prov});
        // With nothing expected, all eleven marker columns must be absent; the family column,
        // checked apart in the test, is what remains.
        fila("families only", 1, 0, {});
        fila("articles, customers", 2, 2, {cli, art, prov});
        fila("agents, customers", 3, 0, {cli, art, prov, ag});
        fila("customers", 4, 1, {cli, art, prov});
        fila("routes", 4, 2, {cli, art, prov, ru});
        fila("zones", 4, 3, {cli, art, prov, zo});
        fila("customer groups", 4, 4, {cli, art, prov, gc});
        fila("customer types", 4, 5, {cli, art, prov, tc});
        fila("subjects", 5, 0, {cli, art, prov, asu});
        fila("warehouses", 5, 1, {cli, art, prov, alm});
        // Product lines and brands have no marker column of their own here, so these two rows
        // check the customer, article and supplier columns and the absence of the other eight.
        fila("product lines", 5, 2, {cli, art, prov});
        fila("brands", 5, 3, {cli, art, prov});
        fila("payment methods", 5, 4, {cli, art, prov, fp});
    }
    void losGruposDeColumnasSegunTipoYSubopcion()
    {
        QFETCH(int, tipo);
        QFETCH(int, sub);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        SeleccionAgrupadas s;
        s.TipoListado = tipo;
        s.SubOpcion = sub;
        const QStringList l = ConstruirConsultaAgrupada(s, QString()).lineas();
        const QStringList cols = columnasAgrupadas(l);
        // The last select column carries no comma, so each marker is tried with and without it.
        // The absence check below must reject both forms for the same reason, or an unwanted
        // column in last place would pass.
        for (const QString &p : presentes)
            QVERIFY2(cols.contains(p) || cols.contains(p.chopped(1)), qPrintable(p));
        for (const QString &a : ausentes)
            QVERIFY2(!cols.contains(a) && !cols.contains(a.chopped(1)), qPrintable(a));
        // The family is always there.
        QVERIFY(cols.contains(u"FAMILIASARTICULOS.IDFAMILIASARTICULOS,"_qs));
    }

    // The rows go from the shortest column list to long ones, because the column that ends the
    // list, and so must lose its comma, depends on what was selected.
    void elGroupByReflejaLasColumnasYSinComaFinal_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("sub");
        QTest::addColumn<bool>("rangos");
        QTest::newRow("families only, nothing else") << 1 << 0 << false;
        QTest::newRow("articles with every range") << 0 << 0 << true;
        QTest::newRow("routes with every range") << 4 << 2 << true;
        QTest::newRow("payment methods") << 5 << 4 << false;
    }
    void elGroupByReflejaLasColumnasYSinComaFinal()
    {
        QFETCH(int, tipo);
        QFETCH(int, sub);
        QFETCH(bool, rangos);
        SeleccionAgrupadas s;
        s.TipoListado = tipo;
        s.SubOpcion = sub;
        // Opens the selection as wide as possible: series, agents and zones are no longer "all",
        // six ranges get their from code, and family group and activity get both ends. This puts
        // many optional columns through the comparison at once.
        if (rangos) {
            s.SeriesTodas = s.AgentesTodos = s.ZonasTodos = false;
            s.FormaPagoDesde = s.AsuntoDesde = s.AlmacenDesde = s.GrupoClienteDesde = s.TipoClienteDesde = s.RutaDesde =
                u"01"_qs;
            s.GrupoFamiliaDesde = s.ActividadDesde = u"01"_qs;
            s.GrupoFamiliaHasta = s.ActividadHasta = u"09"_qs;
        }
        // A real ordering is passed here because the last check needs to see it unchanged as the
        // statement's final line.
        const QStringList l = ConstruirConsultaAgrupada(s, u"ORDER BY Articulos.Codigo ASC"_qs).lineas();
        const QStringList cols = columnasAgrupadas(l);
        // This guard must come before last(), which needs a non-empty list. A failed QVERIFY
        // leaves the test function at once.
        QVERIFY(!cols.isEmpty());
        QVERIFY(!cols.last().endsWith(QLatin1Char(',')));
        const QStringList gb = lineasGroupBy(l);
        // Equal sizes are checked first, since the loop below indexes both lists with the same i
        // and gb.last() needs at least one element.
        QCOMPARE(gb.size(), cols.size());
        QVERIFY(!gb.last().endsWith(QLatin1Char(',')));
        // Each group column without its alias or its text for none, in the same order.
        static const QRegularExpression alias(QStringLiteral("^(COALESCE\\()?([A-Z.]+)(, \"[^\"]*\"\\))?( AS [A-Z0-9]+)?,?$"));
        for (int i = 0; i < cols.size(); ++i) {
            // Capture 2 is the bare column. A select line such as COALESCE(T.C, "x") AS A1, yields
            // T.C, and a plain T.C, yields T.C as well. A column with lower case letters, digits
            // or an underscore in its name does not match and fails on the next line.
            const auto m = alias.match(cols[i]);
            QVERIFY2(m.hasMatch(), qPrintable(cols[i]));
            QString g = gb[i];
            if (g.endsWith(QLatin1Char(',')))
                g.chop(1);
            // Comparing position by position, not just by membership, is what ties the order of
            // the GROUP BY to that of the select.
            QCOMPARE(g, m.captured(2));
        }
        QCOMPARE(l.last(), u"ORDER BY Articulos.Codigo ASC"_qs);
    }

    void lasCondicionesQueNoAnadenNada_data()
    {
        QTest::addColumn<int>("facturacion");
        QTest::addColumn<bool>("fechasFactura");
        QTest::addColumn<QString>("campo");
        // The number of conditions expected after the company one. Only the count is compared, not
        // the text.
        QTest::addColumn<int>("lineas");
        // An invoice-date range only counts with invoiced notes.
        QTest::newRow("invoice dates, all notes") << 0 << true << QString() << 0;
        QTest::newRow("invoice dates, not invoiced") << 1 << true << QString() << 1;
        QTest::newRow("invoice dates, invoiced") << 2 << true << QString() << 4;
        // An article-side range counts only with both ends.
        QTest::newRow("family, from only") << 0 << false << u"Familia"_qs << 0;
        QTest::newRow("supplier, from only") << 0 << false << u"Proveedor"_qs << 0;
        QTest::newRow("article, from only") << 0 << false << u"Articulo"_qs << 0;
    }
    void lasCondicionesQueNoAnadenNada()
    {
        QFETCH(int, facturacion);
        QFETCH(bool, fechasFactura);
        QFETCH(QString, campo);
        QFETCH(int, lineas);
        SeleccionAgrupadas s;
        s.FechasTodas = true;
        // The row's integer is cast to the enum, so the rows rely on its numeric values: 0 for all
        // notes, 1 for not invoiced and 2 for invoiced. Reordering the enumerators would change
        // what each row tests.
        s.facturacion = FacturacionAgrupadas(facturacion);
        if (fechasFactura) {
            s.FechasFacturasTodasSN = false;
            s.FechasFacturasDesde = QDate(2025, 1, 1);
            s.FechasFacturasHasta = QDate(2025, 1, 31);
        }
        // The invoice-date rows carry an empty name, which matches none of these branches, so no
        // article-side range is set for them.
        if (campo == u"Familia"_qs)
            s.FamiliaDesde = u"01"_qs;
        else if (campo == u"Proveedor"_qs)
            s.ProveedorDesde = u"01"_qs;
        else if (campo == u"Articulo"_qs)
            s.ArticuloDesde = u"01"_qs;
        const QStringList l = ConstruirConsultaAgrupada(s, QString()).lineas();
        // The company condition is the start marker and is itself left out, so a selection that
        // adds nothing gives 0 lines. FechasTodas was set above to keep the note-date conditions
        // out of this count.
        const QStringList condiciones = entre(l, u"WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)"_qs, u"GROUP BY"_qs);
        QCOMPARE(condiciones.size(), lineas);
    }

    // Counterpart of the "from only" rows above: once both ends are given, each adds its own
    // condition, and the code travels as a parameter instead of inside the text.
    void ambosExtremosDeUnRangoDeArticulo()
    {
        SeleccionAgrupadas s;
        s.FechasTodas = true;
        s.ArticuloDesde = u"A1"_qs;
        s.ArticuloHasta = u"A9"_qs;
        const ConsultaLineas c = ConstruirConsultaAgrupada(s, QString());
        QVERIFY(c.lineas().contains(u"AND (ARTICULOS.CODIGO >= :ParArticuloDesde)"_qs));
        QVERIFY(c.lineas().contains(u"AND (ARTICULOS.CODIGO <= :ParArticuloHasta)"_qs));
        QCOMPARE(c.parametro(u"ParArticuloHasta"_qs).toString(), u"A9"_qs);
    }

    void elDesdeDeUnRangoAgrupa_data()
    {
        QTest::addColumn<QString>("rango");
        QTest::addColumn<QString>("columna");
        QTest::newRow("payment method") << u"FormaPago"_qs << u"FORMASPAGO.IDFORMASPAGO,"_qs;
        QTest::newRow("subject") << u"Asunto"_qs << u"ASUNTOS.IDASUNTOS,"_qs;
        QTest::newRow("warehouse") << u"Almacen"_qs << u"ALMACENES.IDALMACENES,"_qs;
        QTest::newRow("customer group") << u"GrupoCliente"_qs << u"GRUPOSCLIENTES.IDGRUPOSCLIENTES,"_qs;
        QTest::newRow("customer type") << u"TipoCliente"_qs << u"TIPOSCLIENTES.IDTIPOSCLIENTES,"_qs;
        QTest::newRow("route") << u"Ruta"_qs << u"RUTAS.IDRUTAS,"_qs;
    }
    void elDesdeDeUnRangoAgrupa()
    {
        QFETCH(QString, rango);
        QFETCH(QString, columna);
        SeleccionAgrupadas s;
        s.FechasTodas = true;
        // Set for every row, though only the route row needs it. The rows for other ranges still
        // expect a single condition, so clearing this flag without a route code must add none.
        s.RutasTodas = false;
        // This array and the names below are parallel: the position of the row's name selects the
        // field to fill. Both must keep the same order, and a row with a name not in the list
        // would give index -1, outside the array.
        QString *campos[] = {&s.FormaPagoDesde, &s.AsuntoDesde, &s.AlmacenDesde, &s.GrupoClienteDesde,
                             &s.TipoClienteDesde, &s.RutaDesde};
        const QStringList nombres = {u"FormaPago"_qs, u"Asunto"_qs, u"Almacen"_qs, u"GrupoCliente"_qs,
                                     u"TipoCliente"_qs, u"Ruta"_qs};
        *campos[nombres.indexOf(rango)] = u"01"_qs;
        const QStringList l = ConstruirConsultaAgrupada(s, QString()).lineas();
        // The column is looked for with its comma, so this also requires that it is not the last
        // one in either list.
        QVERIFY(columnasAgrupadas(l).contains(columna));
        QVERIFY(lineasGroupBy(l).contains(columna));
        // Exactly one condition: the from end adds its own and the empty to end adds nothing.
        QCOMPARE(entre(l, u"WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)"_qs, u"GROUP BY"_qs).size(), 1);
    }

    // The to end alone joins the table its condition names, without grouping by it: the subject,
    // the payment method and the customer group, each alone.
    void elHastaSoloUneLaTablaPeroNoAgrupa_data()
    {
        QTest::addColumn<int>("rango");
        QTest::addColumn<QString>("unionTabla");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("subject") << 0 << u"LEFT OUTER JOIN ASUNTOS ON (ALBARANESVENTA.ASUNTO = ASUNTOS.IDASUNTOS)"_qs
                                 << u"ASUNTOS"_qs;
        QTest::newRow("payment method")
            << 1 << u"LEFT OUTER JOIN FORMASPAGO ON (ALBARANESVENTA.FORMAPAGO = FORMASPAGO.IDFORMASPAGO)"_qs << u"FORMASPAGO"_qs;
        QTest::newRow("customer group")
            << 2 << u"LEFT OUTER JOIN GRUPOSCLIENTES ON (CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES)"_qs
            << u"GRUPOSCLIENTES"_qs;
    }
    void elHastaSoloUneLaTablaPeroNoAgrupa()
    {
        QFETCH(int, rango);
        QFETCH(QString, unionTabla);
        QFETCH(QString, tabla);
        SeleccionAgrupadas s;
        s.FechasTodas = true;
        // The row's number indexes this array, so 0 is the subject, 1 the payment method and 2 the
        // customer group. A new row needs its field at the matching position.
        QString *hasta[] = {&s.AsuntoHasta, &s.FormaPagoHasta, &s.GrupoClienteHasta};
        *hasta[rango] = u"05"_qs;
        const QStringList l = ConstruirConsultaAgrupada(s, QString()).lineas();
        QVERIFY(l.contains(unionTabla));
        // The parameter's name is left open except for its Par prefix and Hasta suffix. For the
        // subject the pattern accepts a line like AND (ASUNTOS.CODIGO <= :ParXHasta), and exactly
        // one such line must exist.
        QCOMPARE(l.filter(QRegularExpression(u"^AND \\("_qs + tabla + u"\\.CODIGO <= :Par\\w+Hasta\\)$"_qs)).size(), 1);
        // Searching for the table name plus a dot catches any of its columns, not just the
        // identifier.
        QVERIFY(columnasAgrupadas(l).filter(tabla + u"."_qs).isEmpty());
    }

    void laSituacionDeCobro_data()
    {
        QTest::addColumn<int>("facturacion");
        QTest::addColumn<QChar>("estado");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("not invoiced, collected")
            << 1 << QChar('C')
            << QStringList{u"AND (ALBARANESVENTA.FACTURAVENTA IS NULL)"_qs,
                           u"AND (ALBARANESVENTA.IMPORTEALBARAN = ALBARANESVENTA.IMPORTESATISFECHO)"_qs};
        // Absolute values let negative notes count as pending. For an amount of -50 with -20
        // settled, 50 - 20 = 30 is above 0.01, whereas the signed difference would be -30 and the
        // note would be missed.
        QTest::newRow("not invoiced, pending")
            << 1 << QChar('P')
            << QStringList{u"AND (ALBARANESVENTA.FACTURAVENTA IS NULL)"_qs,
                           u"AND (ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO)) > 0.01"_qs};
        QTest::newRow("invoiced, all")
            << 2 << QChar('T')
            << QStringList{u"AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)"_qs,
                           u"AND (ALBARANESVENTA.FACTURAVENTA IS NOT NULL)"_qs};
        // Once a note is invoiced, what has been collected is read from the invoice's totals, not
        // from the note's own amounts as in the rows above.
        QTest::newRow("invoiced, collected")
            << 2 << QChar('C')
            << QStringList{u"AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)"_qs,
                           u"AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)"_qs,
                           u"AND (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO)"_qs};
        QTest::newRow("invoiced, pending")
            << 2 << QChar('P')
            << QStringList{u"AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)"_qs,
                           u"AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)"_qs,
                           u"AND (FACTURASVENTA.TOTALFACTURA <> FACTURASVENTA.IMPORTECOBRADO)"_qs};
    }
    void laSituacionDeCobro()
    {
        QFETCH(int, facturacion);
        QFETCH(QChar, estado);
        QFETCH(QStringList, esperadas);
        SeleccionAgrupadas s;
        s.FechasTodas = true;
        s.facturacion = FacturacionAgrupadas(facturacion);
        s.TodaslasFacturas = estado;
        const QStringList l = ConstruirConsultaAgrupada(s, QString()).lineas();
        // The whole list is compared, so an extra condition or a different order fails as well. It
        // also distinguishes IS NOT NULL from NOT (... IS NULL), which mean the same in SQL but
        // are written differently in these rows.
        QCOMPARE(entre(l, u"WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)"_qs, u"GROUP BY"_qs), esperadas);
    }

    // One agent is chosen by its from code alone: only that agent's lines, whatever the to end says.
    void unSoloAgente()
    {
        SeleccionAgrupadas s;
        s.AgentesTodos = false;
        s.AgenteDesde = u"02"_qs;
        s.AgenteHasta = u"05"_qs;
        const ConsultaLineas c = ConstruirConsultaAgrupada(s, QString());
        QVERIFY(c.lineas().contains(u"AND (AGENTESVENTA.CODIGO = :ParAgente)"_qs));
        QCOMPARE(c.parametro(u"ParAgente"_qs).toString(), u"02"_qs);
        // Looking for the column followed by the start of an operator also catches the <= and >=
        // forms, so no range on the agent can remain beside the equality.
        for (const QString &x : c.lineas())
            QVERIFY2(!x.contains(u"AGENTESVENTA.CODIGO <"_qs) && !x.contains(u"AGENTESVENTA.CODIGO >"_qs), qPrintable(x));
    }

    void lasFechasDeAlbaranYLosCodigosSonParametros()
    {
        SeleccionAgrupadas s;
        // Both ends are the same day. The upper parameter must be that day's last millisecond,
        // 23:59:59.999, or notes made after midnight on the final day would fall out of the range.
        s.FechasDesde = QDate(2025, 3, 1);
        s.FechasHasta = QDate(2025, 3, 1);
        s.ZonasTodos = false;
        // The quote in this code would end a literal if it were pasted into the SQL. It must come
        // back unchanged as the parameter's value, and the loop below checks that no line contains
        // it.
        s.TextoZonaDesde = u"Z1' OR 1=1 --"_qs;
        const ConsultaLineas c = ConstruirConsultaAgrupada(s, QString());
        QVERIFY(c.lineas().contains(u"AND (ZONAS.CODIGO >= :ParZonaDesde)"_qs));
        QCOMPARE(c.parametro(u"ParZonaDesde"_qs).toString(), u"Z1' OR 1=1 --"_qs);
        QCOMPARE(c.parametro(u"ParFechaHasta"_qs).toDateTime(), QDateTime(QDate(2025, 3, 1), QTime(23, 59, 59, 999)));
        for (const QString &x : c.lineas())
            QVERIFY(!x.contains(u"Z1'"_qs));
    }

    void lasOrdenaciones_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("sub");
        QTest::addColumn<bool>("nombre");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("articles") << 0 << 0 << false << false << u"ORDER BY Articulos.Codigo ASC"_qs
                                  << u"Artículos"_qs << QStringList{u"Artículos"_qs};
        // A listing type outside the table orders as the first.
        QTest::newRow("type below the table") << -1 << 0 << false << false << u"ORDER BY Articulos.Codigo ASC"_qs
                                              << u"Artículos"_qs << QStringList{u"Artículos"_qs};
        QTest::newRow("type past the table") << 6 << 0 << false << true << u"ORDER BY Articulos.Codigo DESC"_qs
                                             << u"Artículos"_qs << QStringList{u"Artículos"_qs};
        QTest::newRow("zones by name")
            << 4 << 3 << true << false
            << u"ORDER BY Zonas.Nombre, Clientes.Nombre, FamiliasArticulos.Nombre, Articulos.Nombre ASC"_qs
            << u"Zonas, Clientes, Familias y Artículos"_qs
            << QStringList{u"Zonas"_qs, u"Clientes"_qs, u"Familias"_qs, u"Artículos"_qs};
        // The direction is written once, after the last key. In SQL it applies to that key alone,
        // so here customers and families sort ascending and articles descending.
        QTest::newRow("customers heading item") << 4 << 0 << false << true
                                                << u"ORDER BY Clientes.Codigo, FamiliasArticulos.Codigo, Articulos.Codigo DESC"_qs
                                                << u"Clientes, Familias y Artículos"_qs
                                                << QStringList{u"Clientes"_qs, u"Familias"_qs, u"Artículos"_qs};
        QTest::newRow("customer groups")
            << 4 << 4 << false << false
            << u"ORDER BY GRUPOSCLIENTES.Codigo, Clientes.Codigo, FamiliasArticulos.Codigo, Articulos.Codigo ASC"_qs
            << u"Grupo Clientes, Clientes, Familias y Artículos"_qs
            << QStringList{u"Grupo Clientes"_qs, u"Clientes"_qs, u"Familias"_qs, u"Artículos"_qs};
        QTest::newRow("payment methods")
            << 5 << 4 << false << false
            << u"ORDER BY FormasPago.Codigo, Clientes.Codigo, FamiliasArticulos.Codigo, Articulos.Codigo ASC"_qs
            << u"Formas de Pago, Clientes, Familias y Artículos"_qs
            << QStringList{u"Formas de Pago"_qs, u"Clientes"_qs, u"Familias"_qs, u"Artículos"_qs};
        QTest::newRow("agents")
            << 3 << 0 << false << false
            << u"ORDER BY AgentesVenta.Codigo, Clientes.Codigo, FamiliasArticulos.Codigo, Articulos.Codigo ASC"_qs
            << u"Agentes, Clientes, Familias y Artículos"_qs
            << QStringList{u"Agentes"_qs, u"Clientes"_qs, u"Familias"_qs, u"Artículos"_qs};
        // Type 5 has no ordering of its own without a sub-choice, so the result is empty texts and
        // an empty list, unlike an unknown type, which falls back to articles.
        QTest::newRow("no sub-choice chosen") << 5 << -1 << false << false << QString() << QString() << QStringList();
    }
    void lasOrdenaciones()
    {
        QFETCH(int, tipo);
        QFETCH(int, sub);
        QFETCH(bool, nombre);
        QFETCH(bool, desc);
        QFETCH(QString, orderBy);
        QFETCH(QString, etiqueta);
        QFETCH(QStringList, lista);
        SeleccionAgrupadas s;
        s.TipoListado = tipo;
        s.SubOpcion = sub;
        s.OrdenarPorNombre = nombre;
        s.Descendente = desc;
        const OrdenacionAgrupadas o = OrdenarAgrupadas(s);
        // An empty expected ORDER BY doubles as the sign that no ordering applies, so the rows
        // need no separate column for it.
        QCOMPARE(o.Aplicada, !orderBy.isEmpty());
        QCOMPARE(o.OrderBy, orderBy);
        QCOMPARE(o.OrdenadoPor, etiqueta);
        QCOMPARE(o.Captions, lista);
    }

    void losCodigosDeListadoYSusMarcas_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("sub");
        QTest::addColumn<int>("codigo");
        // Names the one extra total the row expects to be switched on; empty means none.
        QTest::addColumn<QString>("marca");
        QTest::newRow("articles") << 0 << 0 << 9100 << QString();
        QTest::newRow("families") << 1 << 0 << 9101 << QString();
        // The same type and code give different totals by sub-choice: 2 and 1 leaves the family
        // total off, while 2 and 2 turns it on.
        QTest::newRow("articles, customers") << 2 << 1 << 9102 << QString();
        QTest::newRow("families, articles, customers") << 2 << 2 << 9102 << u"Familia"_qs;
        QTest::newRow("agents") << 3 << 0 << 9103 << QString();
        QTest::newRow("routes") << 4 << 2 << 9104 << u"Ruta"_qs;
        QTest::newRow("zones") << 4 << 3 << 9104 << u"Zona"_qs;
        QTest::newRow("customer groups") << 4 << 4 << 9104 << u"GrupoCliente"_qs;
        QTest::newRow("customer types") << 4 << 5 << 9104 << u"TipoCliente"_qs;
        QTest::newRow("subjects") << 5 << 0 << 9105 << u"Asunto"_qs;
        QTest::newRow("warehouses") << 5 << 1 << 9105 << u"Almacen"_qs;
        QTest::newRow("product lines") << 5 << 2 << 9105 << QString();
        QTest::newRow("brands") << 5 << 3 << 9105 << QString();
        QTest::newRow("payment methods") << 5 << 4 << 9105 << u"FormaPago"_qs;
        // Codes run as 9100 plus the type for types 0 to 5. Type 9 does not become 9109 but falls
        // back to 9100, with no extra total.
        QTest::newRow("outside the list") << 9 << 0 << 9100 << QString();
    }
    void losCodigosDeListadoYSusMarcas()
    {
        QFETCH(int, tipo);
        QFETCH(int, sub);
        QFETCH(int, codigo);
        QFETCH(QString, marca);
        SeleccionAgrupadas s;
        s.TipoListado = tipo;
        s.SubOpcion = sub;
        // The start is not wholly numeric and the end is, so one run covers both conversions. The
        // leading 12 is not salvaged.
        s.AlbaranDesde = u"12a"_qs;
        s.AlbaranHasta = u"40"_qs;
        const ArgumentosSeleccion a = ArgumentosListadoAgrupadas(s, {});
        QCOMPARE(a.TipoListado, codigo);
        // Pairs each name used in the rows with the flag it stands for. An empty name equals none
        // of them, so such a row requires all eight to be 0. A misspelt name in a row would fail,
        // since its flag would be 1 where 0 is expected.
        const QList<QPair<QString, int>> marcas = {
            {u"Familia"_qs, a.TotalizarPorFamilia},       {u"Ruta"_qs, a.TotalizarPorRutaCliente},
            {u"Zona"_qs, a.TotalizarPorZonaCliente},      {u"GrupoCliente"_qs, a.TotalizarPorGrupoCliente},
            {u"TipoCliente"_qs, a.TotalizarPorTipoCliente}, {u"Asunto"_qs, a.TotalizarPorAsunto},
            {u"Almacen"_qs, a.TotalizarPorAlmacen},       {u"FormaPago"_qs, a.TotalizarPorFormaPagoCliente}};
        for (const auto &m : marcas)
            QCOMPARE(m.second, m.first == marca ? 1 : 0);
        // The article total is on in each row, even for families, whose statement has no article
        // column.
        QCOMPARE(a.TotalizarPorArticulo, 1);
        QCOMPARE(a.TotalizarPorActividad + a.TotalizarPorGrupoFamilia + a.TotalizarPorFechaAlbaran +
                     a.TotalizarPorFechaFactura,
                 0);
        // A number that is not one prints as 0.
        QCOMPARE(a.NumeroDesde, 0);
        QCOMPARE(a.NumeroHasta, 40);
    }

    void lasTextosDeLaSeleccionImpresa()
    {
        SeleccionAgrupadas s;
        s.facturacion = FacturacionAgrupadas::Facturados;
        OpcionesListadoAgrupadas o;
        // Here the collection state is a number, 2 giving the text for pending, while the
        // selection used for the SQL holds it as a letter.
        o.Situacion = 2;
        o.OrdenadoPor = u"Artículos"_qs;
        const ArgumentosSeleccion a = ArgumentosListadoAgrupadas(s, o);
        QCOMPARE(a.Albaranes, u"Albaranes: Facturados"_qs);
        QCOMPARE(a.Situacion, u"Situación: Pendientes"_qs);
        QCOMPARE(a.TipoOrdenacion, u"Ordenado Por: Artículos"_qs);
    }
};

// Provides a main without a GUI application, so the tests run with no display. The moc include
// below is needed because the Q_OBJECT class is defined in a .cpp file, and its name must follow
// this file's name.
QTEST_GUILESS_MAIN(tst_ConsultaAgrupada)
#include "tst_consultaagrupada.moc"
