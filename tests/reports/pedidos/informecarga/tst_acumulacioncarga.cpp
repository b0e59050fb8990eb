/*
 * Fills in-memory tables with small sets of load lines, runs AcumularCarga over them and compares
 * the rows and totals it leaves with values written out by hand. A Corrida does the whole run in
 * its constructor: it builds the lines and their details, hands over a lookup that finds a detail
 * by line id, and keeps the load table and the totals. The tests then read the result as plain
 * text, through filas() for the rows and pies() for the footer. The data-driven slots get their
 * cases from the function of the same name ending in _data, whose columns must match the QFETCH
 * names and types.
 */
#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "reports/pedidos/informecarga/acumulacioncarga.h"

#include <QTest>

#include <memory>

namespace {

// One line of a load run as its detail query gives it.
struct Linea
{
    // The digits after the first character become the integer ARTICULO, so "A2" gives id 2 and
    // code "A2"; a code without digits there would give id 0. The cases name these members with
    // designated initializers, which C++ accepts only in declaration order, so moving a member can
    // stop cases from compiling.
    const char *articulo = "A1";
    double q1 = 0, q2 = 0;
    double cajas = 0, coste = 0, importe = 0, peso1 = 0, peso2 = 0;
    double pte1 = 0, pte2 = 0;
    const char *nombreLinea = "Tornillo";
    // Goes to DOBLESTOCK. With 1 the expected unit cost and unit price divide by the second
    // quantity instead of the first.
    int doble = 0;
    // An empty route leaves the route's name empty as well, which is how the cases reach the "Sin
    // Ruta" text; `asunto` works the same way.
    const char *ruta = "";
    const char *forma = "";
    const char *cp = "";
    const char *asunto = "";
    // Serves twice: it is the id that the pre-selection asks about, and it makes the client, so
    // document 2 belongs to "C2", "Cliente 2".
    int documento = 1;
    const char *estanteria = "E1";
};

using Lineas = QList<Linea>;

// The agent and family columns exist here but the constructor writes nothing in them, so a row
// made from these lines is expected to say "Sin Agente" and "Sin Familia".
const char *const kTextos[] = {"CODIGO", "NOMBRE", "NOMBREARTICULO", "ESTANTERIA", "NOMBRECLIENTE",
                               "CODIGOPOSTALCLIENTE", "FORMAENVIO", "CODIGORUTA", "NOMBRERUTA", "CODIGOASUNTO",
                               "NOMBREASUNTO", "CODIGOALMACEN", "NOMBREALMACEN", "CODIGOAGENTE", "NOMBREAGENTE",
                               "CODIGOFAMILIA", "NOMBREFAMILIA", "CODIGOCLIENTE"};
// The constructor writes these for every line, so a figure a case leaves out reaches the
// accumulation as 0 and not as null.
const char *const kNumeros[] = {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS", "PRECIOMEDIOCOSTE",
                                "IMPORTELINEA", "PESOTOTAL1", "PESOTOTAL2", "CANTIDADPTE1", "CANTIDADPTE2"};

// The fields of the load table the accumulation writes.
std::unique_ptr<data::MemoryData> tablaCarga()
{
    // Returned with its fields defined but not opened. Corrida opens just the two input tables,
    // and contador() expects this one to be active even after a run without lines.
    auto t = std::make_unique<data::MemoryData>();
    using T = data::FieldType;
    for (const char *c : {"CodigoArticulo", "NombreArticulo", "Estanteria", "FormaEnvio", "CodigoCliente", "NombreCliente",
                          "CodigoPostalCliente", "CodigoAgente", "NombreAgente", "CodigoRuta", "NombreRuta",
                          "CodigoAsunto", "NombreAsunto", "CodigoAlmacen", "NombreAlmacen", "CodigoFamilia",
                          "NombreFamilia"})
        t->addField(QLatin1String(c), T::String, 50);
    // The Float type matters beyond storage: filas() picks its number format by it, and the
    // zeroing of new records under `cerosAlCrear` touches Float fields alone.
    for (const char *c : {"Cajas", "Cantidad_1", "Cantidad_2", "PMC_Total", "TotalImporteLinea", "PMC_Unidad",
                          "PMV_Unidad", "Margen_Beneficio", "Porc_Beneficio", "Devoluciones1", "PesoTotal_1",
                          "Devoluciones2", "PesoTotal_2", "Pendiente_1", "Pendiente_2"})
        t->addField(QLatin1String(c), T::Float);
    t->addField(QStringLiteral("IdArticulo"), T::Integer);
    return t;
}

// One complete run. Once the constructor returns, the tables and `totales` hold its result, so a
// test needs no further call before reading them.
struct Corrida
{
    std::unique_ptr<data::MemoryData> lineas = std::make_unique<data::MemoryData>();
    std::unique_ptr<data::MemoryData> detalle = std::make_unique<data::MemoryData>();
    std::unique_ptr<data::MemoryData> tabla = tablaCarga();
    TotalesCarga totales;

    //! `cerosAlCrear`: the table starts every new record's numbers at 0, as the suite's memory
    //! table does.
    Corrida(const Lineas &ls, OpcionesCarga o, QList<int> sinDetalle = {}, bool cerosAlCrear = false)
    {
        using T = data::FieldType;
        // The hook has to be in place before AcumularCarga starts adding records. It turns the
        // usual nulls into zeros, so a figure that must end up empty has to be cleared by the
        // accumulation and cannot just be left alone.
        if (cerosAlCrear)
            tabla->onNewRecord = [](data::DataSet &t) {
                for (int i = 0; i < t.fieldCount(); ++i)
                    if (t.field(i)->dataType() == T::Float)
                        t.field(i)->setAsFloat(0);
            };
        // The lines table carries ids only. Quantities, names and grouping values are in
        // `detalle`, reached through the lookup passed below.
        lineas->addField(QStringLiteral("IDLINEAVENTA"), T::Integer);
        lineas->addField(QStringLiteral("IDDOCUMENTO"), T::Integer);
        lineas->open();
        detalle->addField(QStringLiteral("IDLINEA"), T::Integer);
        detalle->addField(QStringLiteral("ARTICULO"), T::Integer);
        detalle->addField(QStringLiteral("DOBLESTOCK"), T::Integer);
        for (const char *c : kTextos)
            detalle->addField(QLatin1String(c), T::String, 60);
        for (const char *c : kNumeros)
            detalle->addField(QLatin1String(c), T::Float);
        detalle->open();
        // Ids run from 1 in the order of the list, so the `sinDetalle` value {2} means the second
        // line of a case.
        int id = 0;
        for (const Linea &l : ls) {
            ++id;
            lineas->append();
            lineas->fieldByName("IDLINEAVENTA")->setAsInteger(id);
            lineas->fieldByName("IDDOCUMENTO")->setAsInteger(l.documento);
            lineas->post();
            detalle->append();
            auto txt = [&](const char *c, const QString &v) { detalle->fieldByName(QLatin1String(c))->setAsString(v); };
            auto num = [&](const char *c, double v) { detalle->fieldByName(QLatin1String(c))->setAsFloat(v); };
            detalle->fieldByName("IDLINEA")->setAsInteger(id);
            // Drops the first character: "A1" gives 1, "A2" gives 2.
            detalle->fieldByName("ARTICULO")->setAsInteger(QByteArray(l.articulo).mid(1).toInt());
            detalle->fieldByName("DOBLESTOCK")->setAsInteger(l.doble);
            txt("CODIGO", QLatin1String(l.articulo));
            txt("NOMBRE", QStringLiteral("Artículo ") + QLatin1String(l.articulo));
            txt("NOMBREARTICULO", QString::fromUtf8(l.nombreLinea));
            txt("ESTANTERIA", QLatin1String(l.estanteria));
            txt("FORMAENVIO", QString::fromUtf8(l.forma));
            txt("CODIGOPOSTALCLIENTE", QLatin1String(l.cp));
            txt("CODIGORUTA", QLatin1String(l.ruta));
            // Tests the first character, so an empty code yields an empty name instead of the bare
            // prefix "Ruta ".
            txt("NOMBRERUTA", *l.ruta ? QStringLiteral("Ruta ") + QLatin1String(l.ruta) : QString());
            txt("CODIGOASUNTO", QLatin1String(l.asunto));
            txt("NOMBREASUNTO", *l.asunto ? QStringLiteral("Asunto ") + QLatin1String(l.asunto) : QString());
            txt("CODIGOCLIENTE", QStringLiteral("C%1").arg(l.documento));
            txt("NOMBRECLIENTE", QStringLiteral("Cliente %1").arg(l.documento));
            txt("CODIGOALMACEN", QStringLiteral("01"));
            txt("NOMBREALMACEN", QStringLiteral("Central"));
            num("CANTIDADSTOCK1", l.q1);
            num("CANTIDADSTOCK2", l.q2);
            num("CANTIDADCAJAS", l.cajas);
            num("PRECIOMEDIOCOSTE", l.coste);
            num("IMPORTELINEA", l.importe);
            num("PESOTOTAL1", l.peso1);
            num("PESOTOTAL2", l.peso2);
            num("CANTIDADPTE1", l.pte1);
            num("CANTIDADPTE2", l.pte2);
            detalle->post();
        }
        // The lookup captures this plain pointer and its own copy of `sinDetalle`. The table
        // belongs to `detalle`, which outlives the call.
        data::MemoryData *d = detalle.get();
        // Assigned in the body and not in an initializer because the tables must be filled first.
        totales = AcumularCarga(
            *lineas,
            [d, sinDetalle](int idLinea) -> data::DataSet * {
                // A null result stands for a detail query that gave no row; the line is still in
                // `lineas`, so the accumulation has to skip it itself.
                if (sinDetalle.contains(idLinea))
                    return nullptr;
                // Every line shares one detail table, and locate moves its cursor. The returned
                // pointer therefore shows the right line only until the next lookup.
                return d->locate(QStringLiteral("IDLINEA"), idLinea) ? d : nullptr;
            },
            *tabla, o);
    }

    // The rows, each as the values of `campos` joined by "|" (numbers in their shortest form,
    // an empty field as nothing).
    QStringList filas(const QStringList &campos) const
    {
        // Walks the table in the order the run left it, so comparing the list also checks the
        // sorting. The method is const, yet it moves the cursor of `tabla`, since constness does
        // not pass through the unique_ptr.
        QStringList r;
        for (tabla->first(); !tabla->eof(); tabla->next()) {
            QStringList v;
            for (const QString &c : campos) {
                const data::Field *f = tabla->fieldByName(c);
                // Null and 0 must stay distinguishable here: null gives an empty piece and 0 gives
                // "0". Six significant digits turn 4 / 12 * 100 into "33.3333", which is how the
                // expected rows write it.
                v << (f->isNull() ? QString()
                      : f->dataType() == data::FieldType::Float ? QString::number(f->asFloat(), 'g', 6)
                                                                : f->asString());
            }
            r << v.join(QLatin1Char('|'));
        }
        return r;
    }

    // Gives boxes, quantity 1, quantity 2, weight 1, weight 2 and the amount, then the counter
    // after the bar. In "2 5 0 5 0 20 | 1 de 2" there are 2 boxes, 5 units, weight 5 and amount
    // 20, in one row made from two lines.
    QString pies() const
    {
        const TotalesCarga &t = totales;
        return QStringLiteral("%1 %2 %3 %4 %5 %6 | %7")
            .arg(t.Cajas)
            .arg(t.Cantidad1)
            .arg(t.Cantidad2)
            .arg(t.Peso1)
            .arg(t.Peso2)
            .arg(t.SumaPVP)
            .arg(t.Contador());
    }
};

// Default options: orders, with no grouping, no pre-selection and the article as the key of a row.
OpcionesCarga pedidos() { return {}; }

} // namespace

// The declarations let QTest store these types as data columns. They stand outside the unnamed
// namespace because the macro specialises a Qt template and has to be used at global scope.
Q_DECLARE_METATYPE(Lineas)
Q_DECLARE_METATYPE(OpcionesCarga)

// The accumulation of load lines into rows per article (and grouping value), over small sets of
// lines whose rows are written out by hand.
class tst_AcumulacionCarga : public QObject
{
    Q_OBJECT

private slots:
    // A table whose new records start at 0 gives the same rows: what no line writes stays
    // empty (the unit values without a quantity to divide by, every figure of a row of lines
    // without quantities).
    void filasDeUnaTablaConCeros_data()
    {
        QTest::addColumn<Lineas>("lineas");
        QTest::addColumn<QStringList>("filas");
        // Quantity 2 is 0, so it lands in Devoluciones2 and Cantidad_2 stays empty. Double stock
        // then has nothing to divide by and both unit values are empty, while the margin is still
        // 12 - 8 = 4, or 4 / 12 = 33.3333 %.
        QTest::newRow("doble stock sin unidad 2")
            << Lineas{{.q1 = 4, .q2 = 0, .coste = 8, .importe = 12, .pte1 = 1, .doble = 1}}
            << QStringList{"4|||0|0|8|12|||4|33.3333|1"};
        // The 3 boxes, the cost and the amount of the line are dropped; what remains is 0 in both
        // returns and 0 pending.
        QTest::newRow("ambas cero") << Lineas{{.q1 = 0, .q2 = 0, .cajas = 3, .coste = 1, .importe = 2}}
                                    << QStringList{"|0||0||||||||0"};
        // The return shows as -2 in Devoluciones1, with its sign, and its cost and amount do not
        // enter the row.
        QTest::newRow("solo devoluciones") << Lineas{{.q1 = -2, .coste = -4, .importe = -8}}
                                           << QStringList{"|-2||0||||||||0"};
    }
    void filasDeUnaTablaConCeros()
    {
        QFETCH(Lineas, lineas);
        QFETCH(QStringList, filas);
        // The expected strings follow this order, one piece per field, so a field added here needs
        // a piece in every case above.
        const QStringList campos = {"Cantidad_1", "Devoluciones1", "Cantidad_2", "Devoluciones2", "Cajas", "PMC_Total",
                                    "TotalImporteLinea", "PMC_Unidad", "PMV_Unidad", "Margen_Beneficio",
                                    "Porc_Beneficio", "Pendiente_1"};
        // The same expectation is checked against both kinds of table: first with new records at
        // zero, then with new records at null.
        QCOMPARE(Corrida(lineas, pedidos(), {}, true).filas(campos), filas);
        QCOMPARE(Corrida(lineas, pedidos()).filas(campos), filas);
    }

    // Each case gives the lines, the options, the fields to read, the expected rows in those
    // fields and the expected footer.
    void filas_data()
    {
        QTest::addColumn<Lineas>("lineas");
        QTest::addColumn<OpcionesCarga>("opciones");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("pies");

        // Fourteen fields, matched by position with the pieces of the expected rows that use this
        // list.
        const QStringList cantidades = {"CodigoArticulo", "Cantidad_1", "Devoluciones1", "Cantidad_2", "Devoluciones2",
                                        "Cajas", "PMC_Total", "TotalImporteLinea", "PesoTotal_1", "PMC_Unidad",
                                        "PMV_Unidad", "Margen_Beneficio", "Porc_Beneficio", "Estanteria"};
        // This line alone fixes the amounts of the next cases: unit cost 10 / 5 = 2, unit price 20
        // / 5 = 4, margin 20 - 10 = 10, which is 50 % of the amount. The return of 2 is kept apart
        // and not subtracted, so the row says 5 and -2, not 3.
        const Linea cinco{.q1 = 5, .cajas = 2, .coste = 10, .importe = 20, .peso1 = 5};
        const Linea menosDos{.q1 = -2, .cajas = 1, .coste = -4, .importe = -8, .peso1 = -2};
        // Cost, amount, boxes, weight and margin come from the positive line only.
        QTest::newRow("5 y -2") << Lineas{cinco, menosDos} << pedidos() << cantidades
                                << QStringList{"A1|5|-2||0|2|10|20|5|2|4|10|50|E1"} << "2 5 0 5 0 20 | 1 de 2";
        // The return first: the row has no shelf (only a positive first line writes it).
        QTest::newRow("-2 y 5") << Lineas{menosDos, cinco} << pedidos() << cantidades
                                << QStringList{"A1|5|-2||0|2|10|20|5|2|4|10|50|"} << "2 5 0 5 0 20 | 1 de 2";
        // Positive by its second quantity: the row keeps its amounts; the footer's quantity 1 goes down.
        QTest::newRow("q1 -1 con q2 3")
            << Lineas{{.q1 = -1, .q2 = 3, .cajas = 1, .coste = 6, .importe = 9, .peso1 = -0.5, .peso2 = 1.5}}
            << pedidos() << cantidades << QStringList{"A1||-1|3||1|6|9|-0.5|||3|33.3333|E1"}
            << "1 -1 3 -0.5 1.5 9 | 1 de 1";
        // Both quantities 0: counted, returns 0 and no amounts.
        QTest::newRow("ambas cero") << Lineas{{.q1 = 0, .q2 = 0, .cajas = 3, .coste = 1, .importe = 2}} << pedidos()
                                    << cantidades << QStringList{"A1||0||0|||||||||"} << "0 0 0 0 0 0 | 1 de 1";
        // The second line changes Devoluciones1 from empty to 0 and raises the line count to 2.
        // Its 3 boxes and its amount of 2 reach neither the row nor the footer.
        QTest::newRow("cero sobre fila") << Lineas{cinco, {.q1 = 0, .q2 = 0, .cajas = 3, .coste = 1, .importe = 2}}
                                         << pedidos() << cantidades << QStringList{"A1|5|0||0|2|10|20|5|2|4|10|50|E1"}
                                         << "2 5 0 5 0 20 | 1 de 2";
        // Double stock: unit values per unit 2, kept while it is not positive.
        QTest::newRow("doble stock")
            << Lineas{{.q1 = 10, .q2 = 2, .coste = 8, .importe = 12, .doble = 1},
                      {.q1 = 3, .q2 = 0, .coste = 3, .importe = 3, .doble = 1}}
            << pedidos() << QStringList{"Cantidad_1", "Cantidad_2", "PMC_Unidad", "PMV_Unidad"}
            << QStringList{"13|2|5.5|7.5"} << "0 13 2 0 0 15 | 1 de 2";
        // The first quantity is no substitute for the missing second one: the unit values stay
        // empty instead of becoming 8 / 4 = 2 and 12 / 4 = 3.
        QTest::newRow("doble stock sin unidad 2")
            << Lineas{{.q1 = 4, .q2 = 0, .coste = 8, .importe = 12, .doble = 1}} << pedidos()
            << QStringList{"Cantidad_1", "PMC_Unidad", "PMV_Unidad"} << QStringList{"4||"} << "0 4 0 0 0 12 | 1 de 1";
        // Free goods.
        QTest::newRow("sin importe") << Lineas{{.q1 = 2, .coste = 5, .importe = 0}} << pedidos()
                                     << QStringList{"Margen_Beneficio", "Porc_Beneficio", "PMV_Unidad"}
                                     << QStringList{"-5|0|0"} << "0 2 0 0 0 0 | 1 de 1";
        // Groupings: the same article on two routes, and the lines without route together.
        OpcionesCarga rutas;
        // Groups by route. R2 gathers 1 + 16 = 17 although its lines are not adjacent, and the two
        // lines without route make 4 + 8 = 12.
        rutas.CampoGrupo = CampoAgrupacion(2);
        // Two sort fields separated by a semicolon. The row without route keeps an empty code,
        // with "Sin Ruta" only in the name, so it sorts first.
        rutas.OrderBy = QStringLiteral("CodigoRuta;CodigoArticulo");
        QTest::newRow("por rutas")
            << Lineas{{.q1 = 1, .ruta = "R2"}, {.q1 = 2, .ruta = "R1"}, {.q1 = 4}, {.q1 = 8}, {.q1 = 16, .ruta = "R2"}}
            << rutas << QStringList{"CodigoRuta", "NombreRuta", "Cantidad_1"}
            << QStringList{"|Sin Ruta|12", "R1|Ruta R1|2", "R2|Ruta R2|17"} << "0 31 0 0 0 0 | 3 de 5";
        OpcionesCarga formas;
        // Groups by shipping method, which has no separate code: the text for a missing one is
        // written in FormaEnvio itself, so it takes part in the sorting and comes after "Agencia".
        // The two lines without it add up to 1 + 4 = 5.
        formas.CampoGrupo = CampoAgrupacion(1);
        formas.OrderBy = QStringLiteral("FormaEnvio");
        QTest::newRow("por forma de envío")
            << Lineas{{.q1 = 1}, {.q1 = 2, .forma = "Agencia"}, {.q1 = 4}} << formas
            << QStringList{"FormaEnvio", "Cantidad_1"} << QStringList{"Agencia|2", "Sin Forma de Envío|5"}
            << "0 7 0 0 0 0 | 2 de 3";
        OpcionesCarga asuntos;
        // Groups by CodigoAsunto. As with routes, the missing code stays empty and sorts first; S2
        // adds 1 + 8 = 9.
        asuntos.CampoGrupo = CampoAgrupacion(4);
        asuntos.OrderBy = QStringLiteral("CodigoAsunto");
        QTest::newRow("por asuntos")
            << Lineas{{.q1 = 1, .asunto = "S2"}, {.q1 = 2}, {.q1 = 4, .asunto = "S1"}, {.q1 = 8, .asunto = "S2"}}
            << asuntos << QStringList{"CodigoAsunto", "NombreAsunto", "Cantidad_1"}
            << QStringList{"|Sin Asunto|2", "S1|Asunto S1|4", "S2|Asunto S2|9"} << "0 15 0 0 0 0 | 3 de 4";
        OpcionesCarga postales;
        // Groups by postal code. The replacement text goes into the code field, as with the
        // shipping method, and so sorts after "46001" with 2 + 4 = 6.
        postales.CampoGrupo = CampoAgrupacion(5);
        postales.OrderBy = QStringLiteral("CodigoPostalCliente");
        QTest::newRow("por código postal")
            << Lineas{{.q1 = 1, .cp = "46001"}, {.q1 = 2}, {.q1 = 4}} << postales
            << QStringList{"CodigoPostalCliente", "Cantidad_1"} << QStringList{"46001|1", "Sin Cód. Postal|6"}
            << "0 7 0 0 0 0 | 2 de 3";
        OpcionesCarga clientes;
        // Groups by client, which here follows from the document number: documents 1, 2 and 1 give
        // C1 with 1 + 4 = 5 and C2 with 2.
        clientes.CampoGrupo = CampoAgrupacion(7);
        QTest::newRow("por clientes") << Lineas{{.q1 = 1, .documento = 1}, {.q1 = 2, .documento = 2},
                                                {.q1 = 4, .documento = 1}}
                                      << clientes << QStringList{"CodigoCliente", "NombreCliente", "Cantidad_1"}
                                      << QStringList{"C1|Cliente 1|5", "C2|Cliente 2|2"} << "0 7 0 0 0 0 | 2 de 3";
        // The key by the line's name: the row's code is that of the line that made it.
        OpcionesCarga nombres;
        // Two articles sharing the line name "Tornillo" merge into 1 + 4 = 5 under A1, while A1
        // splits in two because its second line has another name. NombreArticulo then holds the
        // line's name, not the article's.
        nombres.PorNombreLinea = true;
        QTest::newRow("por nombre de línea")
            << Lineas{{.articulo = "A1", .q1 = 1, .nombreLinea = "Tornillo"},
                      {.articulo = "A1", .q1 = 2, .nombreLinea = "Tornillo grande"},
                      {.articulo = "A2", .q1 = 4, .nombreLinea = "Tornillo"}}
            << nombres << QStringList{"CodigoArticulo", "NombreArticulo", "Cantidad_1"}
            << QStringList{"A1|Tornillo|5", "A1|Tornillo grande|2"} << "0 7 0 0 0 0 | 2 de 3";
        // Without grouping, the descriptive fields are those of the first line.
        QTest::newRow("sin agrupar") << Lineas{{.q1 = 1, .ruta = "R2"}, {.q1 = 2, .ruta = "R1"}} << pedidos()
                                     << QStringList{"CodigoArticulo", "NombreArticulo", "CodigoRuta", "NombreAgente",
                                                    "NombreAsunto", "NombreFamilia", "Cantidad_1"}
                                     << QStringList{"A1|Artículo A1|R2|Sin Agente|Sin Asunto|Sin Familia|3"}
                                     << "0 3 0 0 0 0 | 1 de 2";
        // Orders keep what is pending of every line; notes have nothing pending.
        QTest::newRow("pendiente de pedidos")
            << Lineas{{.q1 = -1, .pte1 = 1, .pte2 = 2}, {.q1 = 3, .pte1 = 3}} << pedidos()
            << QStringList{"Pendiente_1", "Pendiente_2"} << QStringList{"4|2"} << "0 3 0 0 0 0 | 1 de 2";
        OpcionesCarga albaranes;
        // The line has 3 pending, but for notes both pending fields are written as 0, not left
        // empty.
        albaranes.Albaranes = true;
        QTest::newRow("pendiente de albaranes")
            << Lineas{{.q1 = 3, .pte1 = 3}} << albaranes << QStringList{"Pendiente_1", "Pendiente_2"}
            << QStringList{"0|0"} << "0 3 0 0 0 0 | 1 de 1";
        // The pre-selection: document 1 ticked, 2 unticked, 3 not listed.
        OpcionesCarga marcados;
        marcados.PreSeleccion = true;
        // Three answers are possible: ticked, unticked and not listed. The last two have the same
        // effect: documents 2 and 3 add nothing to the row, the footer or the line count, which
        // ends as "1 de 1".
        marcados.Marcado = [](int documento) -> std::optional<bool> {
            if (documento == 3)
                return std::nullopt;
            return documento == 1;
        };
        QTest::newRow("pre-selección") << Lineas{{.q1 = 1, .documento = 1}, {.q1 = 2, .documento = 2},
                                                 {.q1 = 4, .documento = 3}}
                                       << marcados << QStringList{"Cantidad_1"} << QStringList{"1"}
                                       << "0 1 0 0 0 0 | 1 de 1";
        // The case above already stored its own copy of the options, so changing them here does
        // not affect it. `Marcado` stays set, which shows that it has no effect while PreSeleccion
        // is false: 1 + 2 = 3 from both documents.
        marcados.PreSeleccion = false;
        QTest::newRow("pre-selección sin la casilla") << Lineas{{.q1 = 1, .documento = 1}, {.q1 = 2, .documento = 2}}
                                                      << marcados << QStringList{"Cantidad_1"} << QStringList{"3"}
                                                      << "0 3 0 0 0 0 | 1 de 2";
        OpcionesCarga descendente;
        descendente.OrderBy = QStringLiteral("CodigoArticulo");
        // Reverses the order given by OrderBy. The lines arrive as A1, A3, A2, so neither the
        // order of arrival nor its reverse would pass.
        descendente.Descendente = true;
        QTest::newRow("orden descendente") << Lineas{{.articulo = "A1", .q1 = 1}, {.articulo = "A3", .q1 = 1},
                                                     {.articulo = "A2", .q1 = 1}}
                                           << descendente << QStringList{"CodigoArticulo"}
                                           << QStringList{"A3", "A2", "A1"} << "0 3 0 0 0 0 | 3 de 3";
    }
    void filas()
    {
        QFETCH(Lineas, lineas);
        QFETCH(OpcionesCarga, opciones);
        QFETCH(QStringList, campos);
        QFETCH(QStringList, filas);
        QFETCH(QString, pies);
        // The run happens in this constructor. QCOMPARE leaves the slot on failure, so a wrong row
        // hides whether the footer is right too.
        const Corrida c(lineas, opciones);
        QCOMPARE(c.filas(campos), filas);
        QCOMPARE(c.pies(), pies);
    }

    // A line whose detail gives no row is neither accumulated nor counted; a run starts from an
    // empty table.
    void lineaSinDetalle()
    {
        const Corrida c(Lineas{{.q1 = 1}, {.articulo = "A2", .q1 = 2}, {.q1 = 4}}, pedidos(), {2});
        QCOMPARE(c.filas({"CodigoArticulo", "Cantidad_1"}), QStringList{"A1|5"});
        QCOMPARE(c.totales.Contador(), QStringLiteral("1 de 2"));
        QCOMPARE(c.totales.Cantidad1, 5.0);
    }

    void contador()
    {
        TotalesCarga t;
        // Totals that no run has touched print no numbers, just the word between them, rather than
        // "0 de 0".
        QCOMPARE(t.Contador(), QStringLiteral(" de "));
        t.Creadas = 3;
        t.Registros = 10;
        QCOMPARE(t.Contador(), QStringLiteral("3 de 10"));
        // A run over no lines must give the same blank counter, and must still open the load table
        // and leave it empty.
        const Corrida vacia(Lineas{}, pedidos());
        QCOMPARE(vacia.totales.Contador(), QStringLiteral(" de "));
        QVERIFY(vacia.tabla->isActive() && vacia.tabla->isEmpty());
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the moc output has to be included
// after it for the program to link.
QTEST_MAIN(tst_AcumulacionCarga)
#include "tst_acumulacioncarga.moc"
