/*
 * Checks the SQL lines and bound values that ConstruirConsultasVentas produces from a sales
 * selection, without a database. A test starts from the neutral selection of nada(), changes the
 * fields it is about, builds through construir() and compares three queries: the rows (filas), the
 * totals (totales) and the ids (ids). The helpers condiciones() and parametros() reduce a query to
 * the lines after its WHERE line and to a map of its bound values. Comparisons are on exact text,
 * so a changed blank, bracket or line order in the builder fails here. Table-driven tests take
 * their rows from the _data slot of the same name, which QTest runs first.
 */
#include "reports/ventas/informeventas/consultaventas.h"

#include <QTest>

using Lineas = QStringList;
using Parametros = QVariantMap;

// Needed so that a Facturacion value can travel inside a QVariant, which is how QTest stores the
// cells behind addColumn and QFETCH.
Q_DECLARE_METATYPE(Facturacion)

namespace {

// The lines after the WHERE line of a built query.
Lineas condiciones(const ConsultaLineas &c)
{
    const Lineas &l = c.lineas();
    // The first line that begins with WHERE decides the cut. When WHERE is the last line, mid()
    // returns an empty list, which is how the tests express "no condition added".
    for (int i = 0; i < l.size(); ++i)
        if (l[i].startsWith("WHERE"))
            return l.mid(i + 1);
    // A marker rather than an empty list, so that a query that lost its WHERE line can't pass for
    // one without conditions.
    return {"<no WHERE>"};
}

// Collects the bound values in a map sorted by name, so comparisons ignore the order of binding.
// Comparing whole maps also catches a surplus parameter, not just a missing or wrong one.
Parametros parametros(const ConsultaLineas &c)
{
    Parametros p;
    for (const auto &[n, v] : c.parametros())
        p.insert(n, v);
    return p;
}

// Nothing chosen: every "all" box ticked, invoicing and state "Todos", no paging, no ordering.
SeleccionVentas nada()
{
    // The remaining fields keep the defaults of SeleccionVentas, and the expectations lean on
    // them: the tests that want invoice date or invoice series ranges have to set
    // FechasFacturasTodasSN or SeriesFacturasTodasSN to false themselves.
    SeleccionVentas s;
    s.FechasTodas = true;
    s.ZonasTodos = true;
    return s;
}

// Builds with the program's own texts for the rows and totals queries. The id query takes no text
// from the caller; its fixed part comes from the builder.
ConsultasVentas construir(const SeleccionVentas &s)
{
    return ConstruirConsultasVentas(s, TextoFilasAlbaranes(), TextoTotalesAlbaranes());
}

} // namespace

// The header queries and the summary sheet's id query of the sales delivery-note report, built
// from the selection: the exact lines after the company condition and the values bound.
class tst_ConsultaVentas : public QObject
{
    Q_OBJECT

private slots:
    // Pins the shape of the two texts handed to the builder: WHERE with the company is the last
    // line but one, and the not-invoiced condition is the last. The blank at the end of the WHERE
    // line is part of the expected text.
    void losTextosTerminanEnLaEmpresaYLosNoFacturados()
    {
        for (const Lineas &t : {TextoFilasAlbaranes(), TextoTotalesAlbaranes()}) {
            // Must come before the index below, since t.size() - 2 would be out of range on a
            // shorter list. A failing QVERIFY leaves the slot at once.
            QVERIFY(t.size() > 2);
            QCOMPARE(t[t.size() - 2], QString("WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa) "));
            QCOMPARE(t.last(), QString("AND (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
        }
        QCOMPARE(TextoFilasAlbaranes().first(), QString("SELECT DISTINCT"));
    }

    // Crosses the three invoicing choices with the three states, given as one letter: T for all, C
    // for collected, P for pending. Each row carries a separate expectation for the rows, totals
    // and id queries because they don't agree in every combination.
    void facturacionYEstado_data()
    {
        QTest::addColumn<Facturacion>("facturacion");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<Lineas>("filas");
        QTest::addColumn<Lineas>("totales");
        QTest::addColumn<Lineas>("ids");
        const QString nulo = "AND (ALBARANESVENTA.FACTURAVENTA IS NULL)";
        // Pending means that more than 0.01 is still open: 100.00 against 60.00 leaves 40.00 and
        // matches, while 100.00 against 99.995 leaves 0.005 and doesn't. ABS lets negative notes
        // work the same way: -100.00 against -60.00 also leaves 40.00.
        const QString pendienteFilas =
            "AND (ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO)) > 0.01";
        // The counterpart for collected notes, where a remainder under 0.01 counts as paid. This
        // one has an outer pair of brackets around the comparison and the pending text has none;
        // the difference matters because the texts are compared literally.
        const QString cobradoSinFacturar =
            "AND ((ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO)) < 0.01)";
        // The two lines that open every "Facturados" expectation: first the invoice must belong to
        // the note's company, then the note must have an invoice. State conditions are appended
        // after them.
        const Lineas facturados = {"AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)",
                                   "AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)"};
        // For invoiced notes the state is read from the invoice's total and collected amount, not
        // from the note's own amounts, and by plain equality without the 0.01 margin.
        const QString facturaCobrada = "AND (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO)";
        const QString facturaPendiente = "AND (FACTURASVENTA.TOTALFACTURA <> FACTURASVENTA.IMPORTECOBRADO)";

        // Nothing chosen drops the design-time not-invoiced condition: no line at all.
        QTest::newRow("Todos x Todos") << Facturacion::Todos << "T" << Lineas{} << Lineas{} << Lineas{};
        // Under "Todos" x "Cobrados" the three queries differ on purpose.
        QTest::newRow("Todos x Cobrados")
            << Facturacion::Todos << "C"
            << Lineas{"AND (",
                      " (((ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO)) < 0.01) AND "
                      "(ALBARANESVENTA.FACTURAVENTA IS NULL))",
                      "  OR ((FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO) AND "
                      "(ALBARANESVENTA.FACTURAVENTA IS NOT NULL)))"}
            << Lineas{"AND (((ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO)) < 0.01)",
                      "  OR (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO))"}
            << Lineas{"AND ((ALBARANESVENTA.IMPORTEALBARAN <= ALBARANESVENTA.IMPORTESATISFECHO)",
                      "  OR (FACTURASVENTA.TOTALFACTURA <= FACTURASVENTA.IMPORTECOBRADO))"};
        QTest::newRow("Todos x Pendientes")
            << Facturacion::Todos << "P" << Lineas{pendienteFilas}
            << Lineas{"AND ((ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO)) > 0.01)"}
            << Lineas{pendienteFilas};
        // From here on the three queries agree. The not-invoiced line comes first, followed by the
        // state condition if there is one.
        QTest::newRow("Sin Facturar x Todos") << Facturacion::SinFacturar << "T" << Lineas{nulo} << Lineas{nulo}
                                              << Lineas{nulo};
        QTest::newRow("Sin Facturar x Cobrados") << Facturacion::SinFacturar << "C" << Lineas{nulo, cobradoSinFacturar}
                                                 << Lineas{nulo, cobradoSinFacturar} << Lineas{nulo, cobradoSinFacturar};
        QTest::newRow("Sin Facturar x Pendientes") << Facturacion::SinFacturar << "P" << Lineas{nulo, pendienteFilas}
                                                   << Lineas{nulo, pendienteFilas} << Lineas{nulo, pendienteFilas};
        QTest::newRow("Facturados x Todos") << Facturacion::Facturados << "T" << facturados << facturados
                                            << facturados;
        QTest::newRow("Facturados x Cobrados") << Facturacion::Facturados << "C" << facturados + Lineas{facturaCobrada}
                                               << facturados + Lineas{facturaCobrada}
                                               << facturados + Lineas{facturaCobrada};
        QTest::newRow("Facturados x Pendientes")
            << Facturacion::Facturados << "P" << facturados + Lineas{facturaPendiente}
            << facturados + Lineas{facturaPendiente} << facturados + Lineas{facturaPendiente};
    }
    void facturacionYEstado()
    {
        QFETCH(Facturacion, facturacion);
        QFETCH(QString, estado);
        QFETCH(Lineas, filas);
        QFETCH(Lineas, totales);
        QFETCH(Lineas, ids);
        // Starting from the neutral selection means that every line after WHERE stems from the two
        // choices under test.
        SeleccionVentas s = nada();
        s.facturacion = facturacion;
        // The selection holds the state as a single character while the column is a string, so
        // each row needs a non-empty text here.
        s.TodaslasFacturas = estado.at(0);
        const ConsultasVentas c = construir(s);
        QVERIFY(c.valida);
        // The rows query always ends with the ordering line (empty without an ordering).
        QCOMPARE(condiciones(c.filas), filas + Lineas{""});
        // Totals and ids have no ordering line, so their lists are compared without the trailing
        // empty entry.
        QCOMPARE(condiciones(c.totales), totales);
        QCOMPARE(condiciones(c.ids), ids);
        // These conditions are literal SQL and bind nothing. The maps being empty also shows that
        // ParEmpresa, named in the WHERE line, isn't among the values the builder supplies.
        QVERIFY(c.filas.parametros().isEmpty());
        QVERIFY(c.ids.parametros().isEmpty());
    }

    // One row per range of the selection, with its two ends, the lines expected in all three
    // queries and the values bound. An end left empty drops both its line and its parameter.
    void cadaRango_data()
    {
        QTest::addColumn<QString>("rango");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<Lineas>("lineas");
        QTest::addColumn<Parametros>("valores");
        QTest::newRow("series") << "Serie" << "A" << "B"
                                << Lineas{"AND (SERIESDOCUMENTOS.CODIGO >= :ParSerieDesde)",
                                          "AND (SERIESDOCUMENTOS.CODIGO <= :ParSerieHasta)"}
                                << Parametros{{"ParSerieDesde", "A"}, {"ParSerieHasta", "B"}};
        // The selection holds note numbers as text, but they must be bound as integers: as text
        // "3" sorts after "12", so the range 3 to 12 would match nothing sensible.
        QTest::newRow("numbers as integers") << "Albaran" << "3" << "12"
                                             << Lineas{"AND (ALBARANESVENTA.NUMERO >= :ParAlbaranDesde)",
                                                       "AND (ALBARANESVENTA.NUMERO <= :ParAlbaranHasta)"}
                                             << Parametros{{"ParAlbaranDesde", 3}, {"ParAlbaranHasta", 12}};
        QTest::newRow("customers") << "Cliente" << "0000001" << "0000003"
                                   << Lineas{"AND (CLIENTES.CODIGO >= :ParClienteDesde)",
                                             "AND (CLIENTES.CODIGO <= :ParClienteHasta)"}
                                   << Parametros{{"ParClienteDesde", "0000001"}, {"ParClienteHasta", "0000003"}};
        QTest::newRow("warehouses") << "Almacen" << "01" << "02"
                                    << Lineas{"AND (ALMACENES.CODIGO >= :ParAlmacenDesde)",
                                              "AND (ALMACENES.CODIGO <= :ParAlmacenHasta)"}
                                    << Parametros{{"ParAlmacenDesde", "01"}, {"ParAlmacenHasta", "02"}};
        // The agent is a single code and not a range, so it is compared with = although its
        // parameter name ends in Desde.
        QTest::newRow("agent, one end") << "Agente" << "02" << ""
                                        << Lineas{"AND (AGENTESVENTA.CODIGO = :ParAgenteDesde)"}
                                        << Parametros{{"ParAgenteDesde", "02"}};
        // A missing upper end leaves the range open: codes from "01" upwards, with no ParRutaHasta
        // bound. The next row is the mirror case with only an upper end.
        QTest::newRow("routes, from only") << "Ruta" << "01" << ""
                                           << Lineas{"AND (RUTAS.CODIGO >= :ParRutaDesde)"}
                                           << Parametros{{"ParRutaDesde", "01"}};
        QTest::newRow("subjects, to only") << "Asunto" << "" << "01"
                                           << Lineas{"AND (ASUNTOS.CODIGO <= :ParAsuntoHasta)"}
                                           << Parametros{{"ParAsuntoHasta", "01"}};
        QTest::newRow("payment terms") << "FormaPago" << "01" << "03"
                                       << Lineas{"AND (FORMASPAGO.CODIGO >= :ParFormaPagoDesde)",
                                                 "AND (FORMASPAGO.CODIGO <= :ParFormaPagoHasta)"}
                                       << Parametros{{"ParFormaPagoDesde", "01"}, {"ParFormaPagoHasta", "03"}};
        QTest::newRow("customer groups") << "GrupoCliente" << "01" << "02"
                                         << Lineas{"AND (GRUPOSCLIENTES.CODIGO >= :ParGrupoClienteDesde)",
                                                   "AND (GRUPOSCLIENTES.CODIGO <= :ParGrupoClienteHasta)"}
                                         << Parametros{{"ParGrupoClienteDesde", "01"}, {"ParGrupoClienteHasta", "02"}};
        QTest::newRow("zones") << "Zona" << "01" << "04"
                               << Lineas{"AND (ZONAS.CODIGO >= :ParZonaDesde)", "AND (ZONAS.CODIGO <= :ParZonaHasta)"}
                               << Parametros{{"ParZonaDesde", "01"}, {"ParZonaHasta", "04"}};
        // Equal ends are not folded into one = condition; both comparisons stay, each with its own
        // parameter.
        QTest::newRow("customer types") << "TipoCliente" << "02" << "02"
                                        << Lineas{"AND (TIPOSCLIENTES.CODIGO >= :ParTipoClienteDesde)",
                                                  "AND (TIPOSCLIENTES.CODIGO <= :ParTipoClienteHasta)"}
                                        << Parametros{{"ParTipoClienteDesde", "02"}, {"ParTipoClienteHasta", "02"}};
    }
    // Writes the row's two ends into the fields its name stands for, builds, and expects the same
    // conditions and values in all three queries.
    void cadaRango()
    {
        QFETCH(QString, rango);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(Lineas, lineas);
        QFETCH(Parametros, valores);
        SeleccionVentas s = nada();
        // The zone range is read only while its "all" box is unticked, so just the zone row
        // unticks it.
        s.ZonasTodos = rango != "Zona";
        // Maps the row's range name to the fields it fills. The pointers go into the local s,
        // which has to stay in place until the values are written. The agent has no upper field,
        // hence the nullptr.
        QHash<QString, QPair<QString *, QString *>> campos = {
            {"Serie", {&s.SerieDesde, &s.SerieHasta}},
            {"Albaran", {&s.AlbaranDesde, &s.AlbaranHasta}},
            {"Cliente", {&s.ClienteDesde, &s.ClienteHasta}},
            {"Almacen", {&s.AlmacenDesde, &s.AlmacenHasta}},
            {"Agente", {&s.AgenteDesde, nullptr}},
            {"Ruta", {&s.RutaDesde, &s.RutaHasta}},
            {"Asunto", {&s.AsuntoDesde, &s.AsuntoHasta}},
            {"FormaPago", {&s.FormaPagoDesde, &s.FormaPagoHasta}},
            {"GrupoCliente", {&s.GrupoClienteDesde, &s.GrupoClienteHasta}},
            {"Zona", {&s.ZonaDesde, &s.ZonaHasta}},
            {"TipoCliente", {&s.TipoClienteDesde, &s.TipoClienteHasta}},
        };
        // Guards the lookup below: operator[] on a QHash inserts a missing key with a default
        // value, here a pair of null pointers, and writing through the first would crash. A
        // mistyped range name fails cleanly instead.
        QVERIFY(campos.contains(rango));
        *campos[rango].first = desde;
        if (campos[rango].second)
            *campos[rango].second = hasta;
        // Build only after both ends are written, because the queries are derived from the
        // selection as it is at this call.
        const ConsultasVentas c = construir(s);
        QCOMPARE(condiciones(c.filas), lineas + Lineas{""});
        QCOMPARE(condiciones(c.totales), lineas);
        QCOMPARE(condiciones(c.ids), lineas);
        QCOMPARE(parametros(c.filas), valores);
        QCOMPARE(parametros(c.totales), valores);
        QCOMPARE(parametros(c.ids), valores);
    }

    // Both zone codes are filled in while ZonasTodos stays true from nada(). The ticked box wins:
    // no zone line appears, and the rows query keeps just its empty ordering line.
    void lasZonasSoloCuentanSinTodas()
    {
        SeleccionVentas s = nada();
        s.ZonaDesde = "01";
        s.ZonaHasta = "02";
        const ConsultasVentas c = construir(s);
        QCOMPARE(condiciones(c.filas), Lineas{""});
        QCOMPARE(condiciones(c.ids), Lineas{});
    }

    // Family and article ranges narrow the id query alone; the rows and totals queries ignore
    // them. A supplier and a brand are set as well, and none of the three queries gets a line for
    // those.
    void lasFamiliasYArticulosSoloFiltranLosIds()
    {
        SeleccionVentas s = nada();
        s.FamiliaDesde = "ALI";
        s.FamiliaHasta = "LIM";
        s.ArticuloDesde = "AR0001";
        s.ArticuloHasta = "AR0003";
        s.ProveedorDesde = "0001";
        s.MarcaDesde = "01";
        const ConsultasVentas c = construir(s);
        QCOMPARE(condiciones(c.filas), Lineas{""});
        QCOMPARE(condiciones(c.totales), Lineas{});
        QCOMPARE(condiciones(c.ids),
                 Lineas({"AND (FAMILIASARTICULOS.CODIGO >= :ParFamiliaDesde)",
                         "AND (FAMILIASARTICULOS.CODIGO <= :ParFamiliaHasta)", "AND (ARTICULOS.CODIGO >= :ParArticuloDesde)",
                         "AND (ARTICULOS.CODIGO <= :ParArticuloHasta)"}));
        // The complete map is compared, so this also proves that the supplier and the brand bind
        // no value in the id query.
        QCOMPARE(parametros(c.ids), Parametros({{"ParFamiliaDesde", "ALI"}, {"ParFamiliaHasta", "LIM"},
                                                {"ParArticuloDesde", "AR0001"}, {"ParArticuloHasta", "AR0003"}}));
    }

    // Both ends are the same day, the tightest case: the lower bound is 00:00:00.000 and the upper
    // 23:59:59.999. A note stamped 18:30 on that day falls inside; with midnight as the upper
    // bound it would be lost.
    void lasFechasVanDeLasCeroAlUltimoMilisegundo()
    {
        SeleccionVentas s = nada();
        s.FechasTodas = false;
        s.FechasDesde = QDate(2024, 1, 3);
        s.FechasHasta = QDate(2024, 1, 3);
        const Lineas fechas = {"AND (ALBARANESVENTA.FECHAALBARAN >= :ParFechaDesde)",
                               "AND (ALBARANESVENTA.FECHAALBARAN <= :ParFechaHasta)"};
        const Parametros valores = {{"ParFechaDesde", QDateTime(QDate(2024, 1, 3), QTime(0, 0))},
                                    {"ParFechaHasta", QDateTime(QDate(2024, 1, 3), QTime(23, 59, 59, 999))}};
        const ConsultasVentas c = construir(s);
        QCOMPARE(condiciones(c.filas), fechas + Lineas{""});
        QCOMPARE(condiciones(c.totales), fechas);
        QCOMPARE(condiciones(c.ids), fechas);
        QCOMPARE(parametros(c.filas), valores);
        QCOMPARE(parametros(c.ids), valores);
    }

    void losRangosDeFacturaSiguenALaFacturacion_data()
    {
        QTest::addColumn<Facturacion>("facturacion");
        QTest::addColumn<Lineas>("lineas");
        const Lineas rangos = {"AND (FACTURASVENTA.FECHAALTAFACTURA >= :ParFechaFacturaDesde)",
                               "AND (FACTURASVENTA.FECHAALTAFACTURA <= :ParFechaFacturaHasta)",
                               "AND (SERIESFACTURAS.CODIGO >= :ParSerieFacturaDesde)",
                               "AND (SERIESFACTURAS.CODIGO <= :ParSerieFacturaHasta)"};
        QTest::newRow("Todos") << Facturacion::Todos << rangos;
        QTest::newRow("Facturados") << Facturacion::Facturados
                                    << Lineas{"AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)",
                                              "AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)"} + rangos;
        QTest::newRow("Sin Facturar ignores them") << Facturacion::SinFacturar
                                                   << Lineas{"AND (ALBARANESVENTA.FACTURAVENTA IS NULL)"};
    }
    // Turns on both invoice ranges for each invoicing choice and checks the lines, then the bound
    // values where the ranges apply.
    void losRangosDeFacturaSiguenALaFacturacion()
    {
        QFETCH(Facturacion, facturacion);
        QFETCH(Lineas, lineas);
        SeleccionVentas s = nada();
        s.facturacion = facturacion;
        s.FechasFacturasTodasSN = false;
        s.FechasFacturasDesde = QDate(2023, 12, 1);
        s.FechasFacturasHasta = QDate(2023, 12, 31);
        // An invoice-series range with empty ends is compared all the same (as the empty text).
        s.SeriesFacturasTodasSN = false;
        const ConsultasVentas c = construir(s);
        QCOMPARE(condiciones(c.filas), lineas + Lineas{""});
        QCOMPARE(condiciones(c.totales), lineas);
        QCOMPARE(condiciones(c.ids), lineas);
        // Under "Sin Facturar" the ranges add no lines, so there are no values to look at.
        if (facturacion != Facturacion::SinFacturar) {
            QCOMPARE(c.filas.parametro("ParFechaFacturaDesde").toDateTime(), QDateTime(QDate(2023, 12, 1), QTime(0, 0)));
            QCOMPARE(c.filas.parametro("ParFechaFacturaHasta").toDateTime(),
                     QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
            // The empty series must reach the query as an empty text and not as null. A null would
            // be bound as SQL NULL, and a comparison with NULL is never true, so every row would
            // be filtered out.
            const QVariant serie = c.filas.parametro("ParSerieFacturaDesde");
            QVERIFY(serie.isValid() && !serie.isNull());
            QCOMPARE(serie.toString(), QString(""));
            QCOMPARE(c.totales.parametro("ParSerieFacturaHasta").toString(), QString(""));
        }
    }

    // One row per grouping name, with the column that the group's value is compared to. Most
    // groups bind a code as ParGrupo; note numbers and dates are the special cases.
    void laCondicionDelGrupo_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<Lineas>("lineas");
        QTest::addColumn<Parametros>("valores");
        QTest::newRow("Series") << "Series" << Lineas{"AND (SERIESDOCUMENTOS.CODIGO = :ParGrupo)"}
                                << Parametros{{"ParGrupo", "A"}};
        QTest::newRow("Almacenes") << "Almacenes" << Lineas{"AND (ALMACENES.CODIGO = :ParGrupo)"}
                                   << Parametros{{"ParGrupo", "A"}};
        QTest::newRow("Formas de Pago") << "Formas de Pago" << Lineas{"AND (FORMASPAGO.CODIGO = :ParGrupo)"}
                                        << Parametros{{"ParGrupo", "A"}};
        QTest::newRow("Agentes") << "Agentes" << Lineas{"AND (AGENTESVENTA.CODIGO = :ParGrupo)"}
                                 << Parametros{{"ParGrupo", "A"}};
        // Grouping by note takes its value from NumeroGrupo, not CodigoGrupo, and binds it as the
        // integer 7.
        QTest::newRow("Albaranes") << "Albaranes" << Lineas{"AND (ALBARANESVENTA.NUMERO = :ParGrupo)"}
                                   << Parametros{{"ParGrupo", 7}};
        QTest::newRow("Clientes") << "Clientes" << Lineas{"AND (CLIENTES.CODIGO = :ParGrupo)"}
                                  << Parametros{{"ParGrupo", "A"}};
        QTest::newRow("Rutas") << "Rutas" << Lineas{"AND (RUTAS.CODIGO = :ParGrupo)"} << Parametros{{"ParGrupo", "A"}};
        QTest::newRow("Zonas") << "Zonas" << Lineas{"AND (ZONAS.CODIGO = :ParGrupo)"} << Parametros{{"ParGrupo", "A"}};
        // A date group covers the whole day, from midnight to the last millisecond, like the date
        // range of the selection. It has its own parameter names, so it can't collide with
        // ParFechaDesde and ParFechaHasta.
        QTest::newRow("Fechas") << "Fechas"
                                << Lineas{"AND (ALBARANESVENTA.FECHAALBARAN >= :ParFechaGrupoDesde)",
                                          "AND (ALBARANESVENTA.FECHAALBARAN <= :ParFechaGrupoHasta)"}
                                << Parametros{{"ParFechaGrupoDesde", QDateTime(QDate(2024, 1, 7), QTime(0, 0))},
                                              {"ParFechaGrupoHasta", QDateTime(QDate(2024, 1, 7), QTime(23, 59, 59, 999))}};
        // A grouping name the builder doesn't know adds neither a line nor a value, and the query
        // stays valid SQL without a group.
        QTest::newRow("unknown") << "Otro" << Lineas{} << Parametros{};
    }
    // Checks the condition that restricts the rows and totals queries to one group.
    void laCondicionDelGrupo()
    {
        QFETCH(QString, grupo);
        QFETCH(Lineas, lineas);
        QFETCH(Parametros, valores);
        SeleccionVentas s = nada();
        s.GroupBy = grupo;
        // The code, the number and the date are all set for every row, so a builder that read the
        // wrong one for a grouping would bind a different value and fail.
        s.CodigoGrupo = "A";
        s.NumeroGrupo = "7";
        s.FechaGrupo = QDate(2024, 1, 7);
        // The ordering text is taken over as it stands and becomes the last line of the rows
        // query, in place of the empty one seen in the other tests.
        s.OrderBy = "ORDER BY SERIESDOCUMENTOS.CODIGO, ALBARANESVENTA.NUMERO";
        const ConsultasVentas c = construir(s);
        QCOMPARE(condiciones(c.filas), lineas + Lineas{s.OrderBy});
        QCOMPARE(condiciones(c.totales), lineas);
        QCOMPARE(parametros(c.filas), valores);
        // The id query gets no group condition and no ordering.
        QCOMPARE(condiciones(c.ids), Lineas{});
    }

    // CodigoGrupo is left unset here. The condition must still compare with an empty text, because
    // a null value would match no row at all, not even those whose series code is empty.
    void unGrupoDeSeriesVacioComparaConElTextoVacio()
    {
        SeleccionVentas s = nada();
        s.GroupBy = "Series";
        const ConsultasVentas c = construir(s);
        const QVariant v = c.filas.parametro("ParGrupo");
        QVERIFY(!v.isNull());
        QCOMPARE(v.toString(), QString(""));
    }

    // Sets one end of nearly every filter at once to pin the sequence of the conditions. Anything
    // that inserts a new filter in the builder has to place it so that these lists still hold, or
    // update them on purpose.
    void elOrdenDeLasCondiciones()
    {
        SeleccionVentas s = nada();
        s.facturacion = Facturacion::SinFacturar;
        s.TodaslasFacturas = 'P';
        s.SerieDesde = "A";
        s.AlbaranHasta = "5";
        s.ClienteDesde = "0000001";
        s.AlmacenDesde = "01";
        s.AgenteDesde = "01";
        s.RutaDesde = "01";
        s.AsuntoDesde = "01";
        s.FormaPagoDesde = "01";
        s.GrupoClienteDesde = "01";
        s.ZonasTodos = false;
        s.ZonaDesde = "01";
        s.TipoClienteDesde = "01";
        s.FamiliaDesde = "ALI";
        s.ArticuloDesde = "AR0001";
        s.FechasTodas = false;
        s.FechasDesde = QDate(2023, 12, 1);
        s.FechasHasta = QDate(2023, 12, 31);
        // Sequence shared by the rows and totals queries: invoicing, state, then the ranges from
        // series to customer type, and the note dates last.
        const Lineas cabecera = {
            "AND (ALBARANESVENTA.FACTURAVENTA IS NULL)",
            "AND (ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO)) > 0.01",
            "AND (SERIESDOCUMENTOS.CODIGO >= :ParSerieDesde)",
            "AND (ALBARANESVENTA.NUMERO <= :ParAlbaranHasta)",
            "AND (CLIENTES.CODIGO >= :ParClienteDesde)",
            "AND (ALMACENES.CODIGO >= :ParAlmacenDesde)",
            "AND (AGENTESVENTA.CODIGO = :ParAgenteDesde)",
            "AND (RUTAS.CODIGO >= :ParRutaDesde)",
            "AND (ASUNTOS.CODIGO >= :ParAsuntoDesde)",
            "AND (FORMASPAGO.CODIGO >= :ParFormaPagoDesde)",
            "AND (GRUPOSCLIENTES.CODIGO >= :ParGrupoClienteDesde)",
            "AND (ZONAS.CODIGO >= :ParZonaDesde)",
            "AND (TIPOSCLIENTES.CODIGO >= :ParTipoClienteDesde)",
            "AND (ALBARANESVENTA.FECHAALBARAN >= :ParFechaDesde)",
            "AND (ALBARANESVENTA.FECHAALBARAN <= :ParFechaHasta)",
        };
        const ConsultasVentas c = construir(s);
        QCOMPARE(condiciones(c.filas), cabecera + Lineas{""});
        QCOMPARE(condiciones(c.totales), cabecera);
        // The id query follows the same sequence with two additions: the family goes straight
        // after the state, before the series, and the article sits between the series and the note
        // number.
        QCOMPARE(condiciones(c.ids),
                 Lineas({"AND (ALBARANESVENTA.FACTURAVENTA IS NULL)",
                         "AND (ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO)) > 0.01",
                         "AND (FAMILIASARTICULOS.CODIGO >= :ParFamiliaDesde)",
                         "AND (SERIESDOCUMENTOS.CODIGO >= :ParSerieDesde)", "AND (ARTICULOS.CODIGO >= :ParArticuloDesde)",
                         "AND (ALBARANESVENTA.NUMERO <= :ParAlbaranHasta)", "AND (CLIENTES.CODIGO >= :ParClienteDesde)",
                         "AND (ALMACENES.CODIGO >= :ParAlmacenDesde)", "AND (AGENTESVENTA.CODIGO = :ParAgenteDesde)",
                         "AND (RUTAS.CODIGO >= :ParRutaDesde)", "AND (ASUNTOS.CODIGO >= :ParAsuntoDesde)",
                         "AND (FORMASPAGO.CODIGO >= :ParFormaPagoDesde)",
                         "AND (GRUPOSCLIENTES.CODIGO >= :ParGrupoClienteDesde)", "AND (ZONAS.CODIGO >= :ParZonaDesde)",
                         "AND (TIPOSCLIENTES.CODIGO >= :ParTipoClienteDesde)",
                         "AND (ALBARANESVENTA.FECHAALBARAN >= :ParFechaDesde)",
                         "AND (ALBARANESVENTA.FECHAALBARAN <= :ParFechaHasta)"}));
        // The text "5" arrives as the integer 5 here too, although only the upper end was given.
        QCOMPARE(c.filas.parametro("ParAlbaranHasta"), QVariant(5));
    }

    // With nothing chosen the id query is its fixed text alone: 40 lines, the WHERE line being the
    // last, at index 39. A few lines are sampled along the way, so inserting or removing a join
    // shows up as a shifted index.
    void laConsultaDeIdsEmpiezaPorSuTextoFijo()
    {
        const ConsultasVentas c = construir(nada());
        const Lineas &l = c.ids.lineas();
        // Checked first, as it makes the fixed indexes below valid. QCOMPARE leaves the slot when
        // it fails.
        QCOMPARE(l.size(), 40);
        QCOMPARE(l[0], QString("SELECT"));
        QCOMPARE(l[1], QString("  DISTINCT (ALBARANESVENTA.IDALBARANESVENTA) AS IDHOJARESUMEN"));
        QCOMPARE(l[2], QString("  FROM LINEASALBARANVENTA"));
        QCOMPARE(l[26], QString("ON (LINEASALBARANVENTA.ALMACEN = ALMACENES.IDALMACENES)"));
        // Unlike in the rows and totals texts, this WHERE line has no blank at the end.
        QCOMPARE(l.last(), QString("WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)"));
    }

    // Conditions are placed relative to the WHERE line, so a text without one can't be completed.
    // The builder reports this through valida and leaves the given lines untouched; callers have
    // to check valida before they use a query.
    void unTextoSinWhereNoSeConstruye()
    {
        const ConsultasVentas c = ConstruirConsultasVentas(nada(), {"SELECT X", "FROM ALBARANESVENTA"},
                                                           TextoTotalesAlbaranes());
        QVERIFY(!c.valida);
        QCOMPARE(c.filas.lineas(), Lineas({"SELECT X", "FROM ALBARANESVENTA"}));
    }
};

// Generates a main() with a QCoreApplication, so the tests run without a display. The .moc include
// below it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_ConsultaVentas)
#include "tst_consultaventas.moc"
