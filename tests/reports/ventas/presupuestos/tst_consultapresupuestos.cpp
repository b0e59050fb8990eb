/*
 * Fills a SeleccionPresupuestos by hand, hands it to the statement builders and compares the SQL
 * lines and bound parameters that come back; the orderings and listing arguments are compared the
 * same way as plain values. No statement is run, so no database is needed. Each slot builds its
 * own selection and shares no state with the others, so the slots can run alone or in any order. A
 * slot with a _data partner runs once per row of that partner, and the other slots hold a single
 * case. Most comparisons match whole lines, so a change of spacing or letter case in a builder's
 * text shows up here as a failure.
 */
#include "reports/ventas/presupuestos/consultapresupuestos.h"
#include "reports/ventas/presupuestos/listadopresupuestos.h"
#include "reports/ventas/presupuestos/ordenacionpresupuestos.h"

#include <QTest>

namespace {

// Cuts a statement down to the lines that follow the company condition, which is where the
// selection's own conditions and the ordering line stand. The result is empty both when nothing
// follows that line and when the line is absent.
QStringList condiciones(const QStringList &l)
{
    // The search compares whole elements with case, so the WHERE must stand on a line of its own,
    // spelled exactly like this.
    const int w = l.indexOf(u"WHERE (PRESUPUESTOSVENTA.EMPRESA = :ParEmpresa)"_qs);
    // Without the test for a negative index, mid(0) would return the whole statement as if it were
    // all conditions.
    return w < 0 ? QStringList() : l.mid(w + 1);
}

} // namespace

// The quotations report's statements, orderings and listing codes, read as text.
class tst_ConsultaPresupuestos : public QObject
{
    Q_OBJECT

private slots:
    // State 0 adds no condition; 1, 2 and 3 each compare the state column with one letter. An
    // empty expected line stands for no condition.
    void elEstadoDelPresupuesto_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("linea");
        QTest::newRow("all") << 0 << QString();
        QTest::newRow("pending") << 1 << u"AND (PresupuestosVenta.Estado = \"P\")"_qs;
        QTest::newRow("confirmed") << 2 << u"AND (PresupuestosVenta.Estado = \"C\")"_qs;
        QTest::newRow("cancelled") << 3 << u"AND (PresupuestosVenta.Estado = \"X\")"_qs;
    }
    // Sends one selection through both builders and checks the state condition in four of their
    // statements: the header's totals and rows, and the detail's totals and average price.
    void elEstadoDelPresupuesto()
    {
        QFETCH(int, estado);
        QFETCH(QString, linea);
        SeleccionPresupuestos s;
        // With all dates chosen no date line is expected, which leaves the state as the one
        // condition that can appear.
        s.FechasTodas = true;
        s.EstadoDocumento = estado;
        const ConsultasPresupuestos c =
            ConstruirSeleccionPresupuestos(s, TextoFilasPresupuestos(), TextoTotalesPresupuestos());
        QVERIFY(c.valida);
        // The empty text has to become an empty list: a list holding one empty string would ask
        // for a blank line after the WHERE.
        const QStringList esperadas = linea.isEmpty() ? QStringList() : QStringList{linea};
        QCOMPARE(condiciones(c.totales.lineas()), esperadas);
        // The rows end with the ordering line (empty without ordering).
        QCOMPARE(condiciones(c.filas.lineas()), esperadas + QStringList{QString()});
        const DetallePresupuestos d = ConstruirDetallePresupuestos(s);
        QCOMPARE(condiciones(d.totales.lineas()), esperadas);
        // The average sale price sums every state.
        QCOMPARE(condiciones(d.precioMedio.lineas()), QStringList{u"AND (Articulos.IdArticulos = :ParIdArticulo)"_qs});
    }

    // Sets bounds on many fields at once and pins both which conditions come out and their order:
    // series, number, customer, agent, zone, dates, then the ordering line.
    void laCabeceraNoFiltraPorArticulosYSigueSuOrden()
    {
        SeleccionPresupuestos s;
        s.FechasDesde = QDate(2025, 2, 1);
        s.FechasHasta = QDate(2025, 2, 28);
        // These three bounds leave no trace in the expected list below; they are set to prove that
        // the header statement passes over them.
        s.FamiliaDesde = s.ArticuloDesde = s.ProveedorDesde = u"01"_qs;
        s.SerieDesde = u"A"_qs;
        s.AlbaranDesde = u"3"_qs;
        // Just the upper customer bound is given, so a single <= line is expected and no lower
        // one.
        s.ClienteHasta = u"0000009"_qs;
        s.AgenteDesde = u"AG1"_qs;
        s.ZonasTodos = false;
        s.TextoZonaDesde = u"Z1"_qs;
        s.OrderBy = u"ORDER BY Clientes.Codigo ASC"_qs;
        const ConsultasPresupuestos c =
            ConstruirSeleccionPresupuestos(s, TextoFilasPresupuestos(), TextoTotalesPresupuestos());
        // The agent is compared for equality although its field is a "from" bound; the others here
        // are range ends.
        QCOMPARE(condiciones(c.filas.lineas()),
                 (QStringList{u"AND (SERIESDOCUMENTOS.CODIGO >= :ParSerieDesde)"_qs,
                              u"AND (PRESUPUESTOSVENTA.NUMERO >= :ParNumeroDesde)"_qs,
                              u"AND (CLIENTES.CODIGO <= :ParClienteHasta)"_qs,
                              u"AND (AGENTESVENTA.CODIGO = :ParAgente)"_qs,
                              u"AND (ZONAS.CODIGO >= :ParZonaDesde)"_qs,
                              u"AND (PRESUPUESTOSVENTA.FechaPresupuesto >= :ParFechaDesde)"_qs,
                              u"AND (PRESUPUESTOSVENTA.FechaPresupuesto <= :ParFechaHasta)"_qs,
                              u"ORDER BY Clientes.Codigo ASC"_qs}));
        // The number arrives as the text "3" and must be bound as the integer 3, since the column
        // is compared as a number.
        QCOMPARE(c.filas.parametro(u"ParNumeroDesde"_qs), QVariant(3));
        // The upper date is stretched to the last millisecond of its day: a quotation stamped 28
        // February at 18:00 still meets the <= condition, which a bound at midnight would leave
        // out.
        QCOMPARE(c.filas.parametro(u"ParFechaHasta"_qs).toDateTime(),
                 QDateTime(QDate(2025, 2, 28), QTime(23, 59, 59, 999)));
        // The creating user is inner-joined: a quotation without one is left out.
        QVERIFY(c.filas.lineas().contains(u"INNER JOIN USUARIOS USUARIOALTA"_qs));
    }

    // The rows text has no WHERE to attach conditions to, so the result must be marked as not
    // valid even though the totals text is the usual one. Callers have to look at valida before
    // using the statements.
    void unTextoSinWhereNoSeConstruye()
    {
        const ConsultasPresupuestos c =
            ConstruirSeleccionPresupuestos({}, QStringList{u"SELECT 1 FROM RDB$DATABASE"_qs}, TextoTotalesPresupuestos());
        QVERIFY(!c.valida);
    }

    // Finds the profit column and checks its neighbours by position, because the percentage is one
    // expression spread over four lines. For an amount of 200 and a cost of 150 the profit is 50
    // and the percentage 50 * 100 / 200 = 25; an amount of 0 takes the first branch and gives 0
    // instead of dividing by zero.
    void elBeneficioYSuPorcentaje()
    {
        const QStringList l = ConstruirDetallePresupuestos({}).filas.lineas();
        const int i = l.indexOf(
            u"  (LINEASPRESUPUESTOVENTA.IMPORTELINEA - LINEASPRESUPUESTOVENTA.PRECIOMEDIOCOSTE) AS IMPORTEBENEFICIO,"_qs);
        // Greater than zero, not merely found, because the next check reads the line before it.
        QVERIFY(i > 0);
        // The previous column must close with a comma or the select list would not parse.
        QVERIFY(l[i - 1].endsWith(QLatin1Char(',')));
        QCOMPARE(l[i + 1], u"  (case LINEASPRESUPUESTOVENTA.IMPORTELINEA when 0 then 0"_qs);
        QVERIFY(l[i + 2].contains(u"else"_qs));
        QCOMPARE(l[i + 3], u"           (((LINEASPRESUPUESTOVENTA.IMPORTELINEA - LINEASPRESUPUESTOVENTA.PRECIOMEDIOCOSTE) "
                           u"* 100) / COALESCE(LINEASPRESUPUESTOVENTA.IMPORTELINEA,1))"_qs);
        QCOMPARE(l[i + 4], u"   END) AS PORCENTAJEBENEFICIO,"_qs);
        QVERIFY(l.contains(u"  LINEASPRESUPUESTOVENTA.CANTIDADPEDIDASTOCK1 AS CANTIDADSTOCK1,"_qs));
        QVERIFY(l.contains(u"  USUARIOSMODIFICACION.USUARIO AS USUARIOMODIFICACION"_qs));
    }

    // The second row shows that unticking the box changes nothing by itself: the join stays
    // limited to the main agent until a code is given.
    void lasDosFormasDeUnirLosAgentes_data()
    {
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QString>("agente");
        QTest::addColumn<bool>("principal");
        QTest::newRow("all agents") << true << QString() << true;
        QTest::newRow("box unticked, no code") << false << QString() << true;
        QTest::newRow("one agent") << false << u"AG1"_qs << false;
    }
    void lasDosFormasDeUnirLosAgentes()
    {
        QFETCH(bool, todos);
        QFETCH(QString, agente);
        QFETCH(bool, principal);
        SeleccionPresupuestos s;
        s.AgentesTodos = todos;
        s.AgenteDesde = agente;
        const DetallePresupuestos d = ConstruirDetallePresupuestos(s);
        // Rows and totals must join the agents alike, or the totals would add up a different set
        // of lines from the one listed.
        for (const ConsultaLineas *c : {&d.filas, &d.totales}) {
            const QStringList &l = c->lineas();
            // The two lines checked here are alternatives, and exactly one of them may be present.
            // The second closes its parenthesis at once, which is what marks a join without the
            // main-agent limit.
            QCOMPARE(l.contains(u"    AGENTESPRESUPUESTOSVENTA.AGENTEPRINCIPAL = 1)"_qs), principal);
            QCOMPARE(l.contains(u"ON (AGENTESPRESUPUESTOSVENTA.PRESUPUESTOVENTA = PRESUPUESTOSVENTA.IDPRESUPUESTOSVENTA)"_qs),
                     !principal);
        }
    }

    // Sets a family, an article, a state and a page together, then compares what the average price
    // keeps with what the totals keep. The family survives in both, while the other three reach
    // the totals alone.
    void elPrecioMedioIgnoraArticulosEstadoYPagina()
    {
        SeleccionPresupuestos s;
        s.FechasTodas = true;
        s.ArticuloDesde = u"A1"_qs;
        s.FamiliaDesde = u"F1"_qs;
        s.EstadoDocumento = 3;
        // GroupBy and NumeroGrupo together pick one page: grouping by quotation with "7" narrows
        // the totals to quotation number 7.
        s.GroupBy = u"Presupuestos"_qs;
        s.NumeroGrupo = u"7"_qs;
        const DetallePresupuestos d = ConstruirDetallePresupuestos(s);
        // The article range gives way to :ParIdArticulo, so the average is worked out for one
        // article at a time.
        QCOMPARE(condiciones(d.precioMedio.lineas()),
                 (QStringList{u"AND (FAMILIASARTICULOS.CODIGO >= :ParFamiliaDesde)"_qs,
                              u"AND (Articulos.IdArticulos = :ParIdArticulo)"_qs}));
        QCOMPARE(condiciones(d.totales.lineas()),
                 (QStringList{u"AND (FAMILIASARTICULOS.CODIGO >= :ParFamiliaDesde)"_qs,
                              u"AND (ARTICULOS.CODIGO >= :ParArticuloDesde)"_qs,
                              u"AND (PresupuestosVenta.Estado = \"X\")"_qs,
                              u"AND (PRESUPUESTOSVENTA.NUMERO = :ParGrupo)"_qs}));
        // As with the number bound, the group's text is bound as an integer.
        QCOMPARE(d.totales.parametro(u"ParGrupo"_qs), QVariant(7));
        // No OrderBy was set, so the rows still end with their blank ordering line, after the page
        // condition.
        QCOMPARE(condiciones(d.filas.lineas()).last(), QString());
    }

    // Mode 0 is the header and 1 the detail. The direction word stands once, at the end of the
    // clause, and in SQL it applies to the last column; the columns before it sort ascending by
    // default.
    void lasOrdenaciones_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("clientes");
        QTest::addColumn<int>("articulos");
        QTest::addColumn<bool>("nombre");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("header, zones by name") << 0 << 0 << 2 << 0 << true
                                               << u"ORDER BY Zonas.Nombre, SeriesDocumentos.Codigo, PresupuestosVenta.Numero ASC"_qs
                                               << u"Nombre Zona, Serie y Número"_qs;
        QTest::newRow("header, series and number") << 0 << 0 << 0 << 0 << true
                                                   << u"ORDER BY SeriesDocumentos.Codigo, PresupuestosVenta.Numero ASC"_qs
                                                   << u"Serie y Número"_qs;
        QTest::newRow("header, creating user") << 0 << 3 << 0 << 0 << true
                                               << u"ORDER BY UsuarioAlta.Usuario, SeriesDocumentos.Codigo, PresupuestosVenta.Numero ASC"_qs
                                               << u"Usuario Alta, Series, Presupuestos"_qs;
        QTest::newRow("header, months") << 0 << 5 << 0 << 0 << false << u"ORDER BY PresupuestosVenta.FechaPresupuesto ASC"_qs
                                        << u"Meses"_qs;
        // The name flag is set here but has no effect: both the clause and the label stay with the
        // article's code.
        QTest::newRow("detail, articles by name still by code") << 1 << 0 << 0 << 0 << true
                                                                << u"ORDER BY Articulos.Codigo ASC"_qs << u"Cód. Artículo"_qs;
        // The name sorted on is the one stored in the quotation, not the one in the customers
        // table.
        QTest::newRow("detail, customers by name")
            << 1 << 3 << 0 << 0 << true
            << u"ORDER BY PRESUPUESTOSVENTA.NombreCliente, FamiliasArticulos.Codigo, LINEASPRESUPUESTOVENTA.NOMBREARTICULO ASC"_qs
            << u"Nombre Cliente, Cód. Familia, Nombre Artículo"_qs;
        QTest::newRow("detail, families heading item") << 1 << 1 << 0 << 0 << false
                                                       << u"ORDER BY FamiliasArticulos.Codigo, Articulos.Codigo ASC"_qs
                                                       << u"Cód. Familia, Cód. Artículo"_qs;
        QTest::newRow("detail, activities")
            << 1 << 1 << 0 << 3 << false
            << u"ORDER BY ACTIVIDADESARTICULOS.CODIGO, GRUPOSFAMILIAS.CODIGO, FamiliasArticulos.Codigo, Articulos.Codigo ASC"_qs
            << u"Cód. Actividad, Cód. Grupo Familia, Cód. Familia, Cód. Artículo"_qs;
        // The name flag reaches the article but not the customer, who is still sorted by code. The
        // label does not mention that customer key.
        QTest::newRow("detail, months by name")
            << 1 << 4 << 0 << 0 << true
            << u"ORDER BY PresupuestosVenta.FechaPresupuesto, Clientes.Codigo, FamiliasArticulos.Codigo, Articulos.Nombre ASC"_qs
            << u"Meses, Cód. Familia y Nombre Artículo"_qs;
    }
    // The final false asks for ascending order, so each expected clause ends in ASC.
    void lasOrdenaciones()
    {
        QFETCH(int, modo);
        QFETCH(int, tipo);
        QFETCH(int, clientes);
        QFETCH(int, articulos);
        QFETCH(bool, nombre);
        QFETCH(QString, orderBy);
        QFETCH(QString, etiqueta);
        const OrdenacionPresupuestos o = OrdenarPresupuestos(modo, tipo, clientes, articulos, nombre, false);
        QVERIFY(o.Aplicada);
        QCOMPARE(o.OrderBy, orderBy);
        QCOMPARE(o.OrdenadoPor, etiqueta);
    }

    // The listing type each ordering names under "Tipo Listado"; a type outside both modes'
    // lists orders nothing and leaves the labels as they were.
    void elTipoDeCadaOrdenacion_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("clientes");
        QTest::addColumn<int>("articulos");
        QTest::addColumn<QString>("tipoListado");
        // Under header type 0 the customers index picks the variant (1 gives routes); under detail
        // type 1 the articles index does so.
        QTest::newRow("header, agents") << 0 << 1 << 0 << 0 << u"Por Agente"_qs;
        QTest::newRow("header, routes") << 0 << 0 << 1 << 0 << u"Por Rutas"_qs;
        QTest::newRow("detail, families") << 1 << 1 << 0 << 1 << u"Por Familias, Artículos"_qs;
        QTest::newRow("detail, family groups") << 1 << 1 << 0 << 2 << u"Por Grupo de Familia, Familia"_qs;
        QTest::newRow("detail, activities") << 1 << 1 << 0 << 3 << u"Por Actividades, Cód. Grupo Familia, Cód. Familia"_qs;
        QTest::newRow("detail, customer groups") << 1 << 3 << 3 << 0 << u"Por Grupo de Clientes"_qs;
        QTest::newRow("header, outside the list") << 0 << 6 << 0 << 0 << QString();
        // The valid range depends on the mode: type 5 is the months listing in the header but lies
        // outside the detail's list.
        QTest::newRow("detail, outside the list") << 1 << 5 << 0 << 0 << QString();
    }
    void elTipoDeCadaOrdenacion()
    {
        QFETCH(int, modo);
        QFETCH(int, tipo);
        QFETCH(int, clientes);
        QFETCH(int, articulos);
        QFETCH(QString, tipoListado);
        const OrdenacionPresupuestos o = OrdenarPresupuestos(modo, tipo, clientes, articulos, false, false);
        // An empty expected type doubles as the sign that no ordering should be applied.
        QCOMPARE(o.Aplicada, !tipoListado.isEmpty());
        QCOMPARE(o.TipoListado, tipoListado);
    }

    // The captions are turned into columns in the order chosen, joined by a bare comma, with one
    // direction and a trailing space at the end.
    void laOrdenacionManual_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QString>("orderBy");
        QTest::newRow("header, gross then base")
            << 0 << QStringList{u"Importe Bruto"_qs, u"B. Imponible"_qs} << false
            << u"ORDER BY PRESUPUESTOSVENTA.IMPORTEBRUTO,PRESUPUESTOSVENTA.BASEIMPONIBLE ASC "_qs;
        QTest::newRow("detail, line discount") << 1 << QStringList{u"Importe Dtos."_qs} << true
                                               << u"ORDER BY LINEASPRESUPUESTOVENTA.IMPORTEDESCUENTOS DESC "_qs;
        // A caption that has no column is dropped, and when none is left the clause is empty,
        // since an ORDER BY without columns would not parse.
        QTest::newRow("only captions without column") << 0 << QStringList{u"Retención IRPF"_qs} << false << QString();
        QTest::newRow("nothing chosen") << 0 << QStringList{} << false << QString();
    }
    void laOrdenacionManual()
    {
        QFETCH(int, modo);
        QFETCH(QStringList, captions);
        QFETCH(bool, desc);
        QFETCH(QString, orderBy);
        QCOMPARE(AplicarOrdenacionManualPresupuestos(modo, captions, desc).OrderBy, orderBy);
    }

    // Pins the length of both caption lists, so adding or removing a caption means changing the
    // count here too. Each caption must also lead to a column, except the two IRPF ones, which are
    // offered without that demand.
    void lasListasDeCaptions()
    {
        QCOMPARE(CamposOrdenacionPresupuestos(0).size(), 48);
        QCOMPARE(CamposOrdenacionPresupuestos(1).size(), 75);
        for (int modo : {0, 1})
            for (const QString &c : CamposOrdenacionPresupuestos(modo))
                if (c != u"% Retención IRPF"_qs && c != u"Retención IRPF"_qs)
                    QVERIFY2(!ColumnaOrdenPresupuestos(modo, c).isEmpty(), qPrintable(c));
    }

    // An unknown type falls back on the first code of its mode: 7 gives 9030 in the detail and -1
    // gives 9050 in the header.
    void losCodigosDeListado_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("combo");
        QTest::addColumn<int>("codigo");
        QTest::newRow("detail, articles") << 1 << 0 << 0 << 9030;
        QTest::newRow("detail, families") << 1 << 1 << 0 << 9033;
        QTest::newRow("detail, agents") << 1 << 2 << 0 << 9034;
        QTest::newRow("detail, customers") << 1 << 3 << 0 << 9038;
        QTest::newRow("detail, months") << 1 << 4 << 0 << 9043;
        QTest::newRow("detail, outside") << 1 << 7 << 0 << 9030;
        QTest::newRow("header, series") << 0 << 0 << 0 << 9050;
        QTest::newRow("header, agents") << 0 << 1 << 0 << 9051;
        // The codes do not follow the types in step: type 2 gives 9053 and type 3 gives 9052, so
        // they cannot be computed as a base plus the type.
        QTest::newRow("header, subjects") << 0 << 2 << 0 << 9053;
        QTest::newRow("header, creating user") << 0 << 3 << 0 << 9052;
        QTest::newRow("header, customers") << 0 << 4 << 0 << 9055;
        QTest::newRow("header, months") << 0 << 5 << 0 << 9060;
        QTest::newRow("header, outside") << 0 << -1 << 0 << 9050;
    }
    // The mode travels in the selection and the type in the options. The TipoListado that comes
    // back holds the listing code, not the type that went in.
    void losCodigosDeListado()
    {
        QFETCH(int, modo);
        QFETCH(int, tipo);
        QFETCH(int, combo);
        QFETCH(int, codigo);
        SeleccionPresupuestos s;
        s.TipoEntrada = modo;
        OpcionesListadoPresupuestos o;
        o.TipoListado = tipo;
        o.ComboBoxOtrosClientes = combo;
        QCOMPARE(ArgumentosListadoPresupuestos(s, o).TipoListado, codigo);
    }

    // Checks the arguments derived from one selection: combo value 2 must raise the zone flag
    // alone, and state 3 must yield the text for cancelled quotations.
    void lasMarcasDeTotalesYElTextoDelEstado()
    {
        SeleccionPresupuestos s;
        s.EstadoDocumento = 3;
        // This text is not a number, so the lower bound below must come back as 0 and the
        // Albaranes text as empty.
        s.AlbaranDesde = u"x"_qs;
        OpcionesListadoPresupuestos o;
        o.ComboBoxOtrosClientes = 2;
        const ArgumentosSeleccion a = ArgumentosListadoPresupuestos(s, o);
        QCOMPARE(a.TotalizarPorZonaCliente, 1);
        // Adding the three flags checks in one comparison that no other customer grouping is
        // raised beside the zone.
        QCOMPARE(a.TotalizarPorRutaCliente + a.TotalizarPorGrupoCliente + a.TotalizarPorTipoCliente, 0);
        QCOMPARE(a.Situacion, u"Tipo Documentos: Cancelados"_qs);
        QVERIFY(a.Albaranes.isEmpty());
        QCOMPARE(a.NumeroDesde, 0);
        QCOMPARE(a.TotalizarPorFamilia, 1);
        QCOMPARE(a.TotalizarPorArticulo, 1);
        // The flags belong to the series listing only.
        o.TipoListado = 4;
        // The combo still holds 2 here, so it is the change of type that clears the flag.
        QCOMPARE(ArgumentosListadoPresupuestos(s, o).TotalizarPorZonaCliente, 0);
    }
};

// This main creates no GUI application, so the tests run without a display. The moc file is
// included after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(tst_ConsultaPresupuestos)
#include "tst_consultapresupuestos.moc"
