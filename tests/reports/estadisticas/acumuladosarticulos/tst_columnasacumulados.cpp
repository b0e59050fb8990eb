/*
 * Checks the functions that build the column lists of a detail grid and a landscape grid and pick
 * the colours of their cells and titles, with no window and no database. The tests fill an
 * OpcionesColumnas through a helper, ask for a list and break its packed text entries back into
 * field, title, width and group with the listacolumnas functions. Columns are addressed by
 * position, so the sums in the indexes follow the layout: two leading columns, the measures, then
 * six closing ones. The colour tests run one table of names through three rules and expect either
 * a colour or none.
 */
#include "controls/grid/listacolumnas.h"
#include "reports/estadisticas/acumuladosarticulos/columnasacumulados.h"

#include <QTest>

#include <optional>

using namespace acumuladosarticulos;

namespace {

// Keeps one field name per entry and in the same order, so an index into the result is also the
// column's index in the list.
QStringList campos(const QStringList &columnas)
{
    QStringList l;
    for (const QString &c : columnas)
        l << listacolumnas::campo(c);
    return l;
}

// Each distinct group title in the order the columns show them.
QStringList grupos(const QStringList &columnas)
{
    // Only neighbouring repeats collapse: three columns under one title give it once, but a title
    // that came back after another would be listed twice. Comparing the result therefore also
    // proves that each group's columns stand together. Entries without a group are skipped.
    QStringList l;
    for (const QString &c : columnas) {
        const QString g = listacolumnas::grupo(c);
        if (!g.isEmpty() && (l.isEmpty() || l.last() != g))
            l << g;
    }
    return l;
}

// The default year is the one written into the group titles that the detail test expects.
OpcionesColumnas opciones(bool unidades, bool movimientos, bool produccion, int anio = 2023)
{
    OpcionesColumnas o;
    o.unidades = unidades;
    o.movimientos = movimientos;
    o.produccion = produccion;
    o.anio = anio;
    return o;
}

// Both grids end in these six fields in this order. The tests append the list to the expected
// fields or compare it with the tail, so a change of order here changes what both grids must show.
const QStringList kFinales = {"PMC", "PUC", "FECHAULTIMACOMPRA", "FECHAULTIMAVENTA", "SUMATOTALSTOCK1", "SUMATOTALSTOCK2"};

} // namespace

// Lets a test data column hold an optional colour and QFETCH take it out again. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<wincolor::TColor>)

// The column lists of both grids (fields, titles, widths and group titles) and the colour rules
// of their cells and titles.
class tst_ColumnasAcumulados : public QObject
{
    Q_OBJECT

private slots:
    // The detail grid: article and month, the measures of each group included, the six closing
    // columns; each group under its title with the year.
    void detalle_data()
    {
        // The first three columns are the options handed to the builder; the last two are the
        // fields expected between the month and the closing columns, and the group titles over
        // them.
        QTest::addColumn<bool>("unidades");
        QTest::addColumn<bool>("movimientos");
        QTest::addColumn<bool>("produccion");
        QTest::addColumn<QStringList>("medidas");
        QTest::addColumn<QStringList>("titulosGrupo");
        QTest::newRow("amounts") << false << false << false
                                 << QStringList{"IMPORTECOMPRAS", "IMPORTEVENTAS", "IMPORTEDEVOLUCIONES"}
                                 << QStringList{"COMPRAS / VENTAS 2023"};
        QTest::newRow("units") << true << false << false
                               << QStringList{"CANTIDADCOMPRAS", "CANTIDADVENTAS", "CANTIDADDEVOLUCIONES"}
                               << QStringList{"COMPRAS / VENTAS 2023"};
        QTest::newRow("amounts, warehouse") << false << true << false
                                            << QStringList{"IMPORTECOMPRAS", "IMPORTEVENTAS", "IMPORTEDEVOLUCIONES",
                                                           "IMPORTEENTRADA", "IMPORTESALIDA"}
                                            << QStringList{"COMPRAS / VENTAS 2023", "MOV. ALMACÉN 2023"};
        // With units the production title is singular, and its two fields carry no CANTIDAD
        // prefix, unlike the warehouse ones.
        QTest::newRow("units, production") << true << false << true
                                           << QStringList{"CANTIDADCOMPRAS", "CANTIDADVENTAS", "CANTIDADDEVOLUCIONES",
                                                          "ENTRADAPRODUCCION", "SALIDASPRODUCCION"}
                                           << QStringList{"COMPRAS / VENTAS 2023", "PRODUCCIÓN 2023"};
        // With amounts the production title turns plural and the fields take the IMPORTE prefix,
        // so this group changes its title as well as its fields with the unit.
        QTest::newRow("amounts, production") << false << false << true
                                             << QStringList{"IMPORTECOMPRAS", "IMPORTEVENTAS", "IMPORTEDEVOLUCIONES",
                                                            "IMPORTEENTRADAPRODUCCION", "IMPORTESALIDASPRODUCCION"}
                                             << QStringList{"COMPRAS / VENTAS 2023", "PRODUCCIONES 2023"};
        // With both groups the warehouse columns come before the production ones: 2 + 7 + 6 = 15
        // columns.
        QTest::newRow("units, both") << true << true << true
                                     << QStringList{"CANTIDADCOMPRAS", "CANTIDADVENTAS", "CANTIDADDEVOLUCIONES",
                                                    "CANTIDADENTRADA", "CANTIDADSALIDA", "ENTRADAPRODUCCION",
                                                    "SALIDASPRODUCCION"}
                                     << QStringList{"COMPRAS / VENTAS 2023", "MOV. ALMACÉN 2023", "PRODUCCIÓN 2023"};
    }
    void detalle()
    {
        QFETCH(bool, unidades);
        QFETCH(bool, movimientos);
        QFETCH(bool, produccion);
        QFETCH(QStringList, medidas);
        QFETCH(QStringList, titulosGrupo);
        const QStringList c = ColumnasDetalle(opciones(unidades, movimientos, produccion));
        // The whole list is compared, so a missing, extra or misplaced column fails. For plain
        // amounts that is 2 + 3 + 6 = 11 names.
        QCOMPARE(campos(c), QStringList({"CODIGONOMBREARTICULO", "MES"}) + medidas + kFinales);
        QCOMPARE(grupos(c), titulosGrupo);
        QCOMPARE(listacolumnas::titulo(c[0]), QStringLiteral("Articulo"));
        QCOMPARE(listacolumnas::ancho(c[0]), 50);
        // Index 2 is the first measure, right after article and month; its title changes with the
        // unit while its width, checked next, does not.
        QCOMPARE(listacolumnas::titulo(c[2]), unidades ? QStringLiteral("Compradas") : QStringLiteral("Comprado"));
        QCOMPARE(listacolumnas::ancho(c[2]), 10);
        // Four from the end is the third of the six closing columns, FECHAULTIMACOMPRA. Counting
        // from the end keeps the index right whatever groups are included.
        QCOMPARE(listacolumnas::titulo(c[c.size() - 4]), QStringLiteral("Fecha~Ult. Compra"));
        // The closing columns carry no group; every measure does.
        for (const QString &e : c)
            QCOMPARE(listacolumnas::grupo(e).isEmpty(), !medidas.contains(listacolumnas::campo(e)));
        // Index 5 follows the two leading columns and the three purchase and sales measures, so it
        // is the first warehouse column, and only when that group is included.
        if (movimientos)
            QCOMPARE(listacolumnas::ancho(c[5]), 14);
    }

    // Without the optional groups: 11 columns and 2 + 36 + 3 + 6; each group adds its columns.
    void cuentas_data()
    {
        QTest::addColumn<bool>("movimientos");
        QTest::addColumn<bool>("produccion");
        QTest::addColumn<int>("detalle");
        QTest::addColumn<int>("apaisado");
        // Detail: 2 leading + 3 measures + 6 closing = 11. Landscape: 2 leading + 12 months x 3
        // measures + 3 totals + 6 closing = 47.
        QTest::newRow("none") << false << false << 11 << 2 + 36 + 3 + 6;
        // One optional group raises the measures from 3 to 5, so the months take 12 x 5 = 60
        // columns and the totals 5, which makes 73.
        QTest::newRow("warehouse") << true << false << 13 << 2 + 60 + 5 + 6;
        QTest::newRow("production") << false << true << 13 << 2 + 60 + 5 + 6;
        // Seven measures give 12 x 7 = 84 month columns and 7 totals, 99 in all.
        QTest::newRow("both") << true << true << 15 << 2 + 84 + 7 + 6;
    }
    void cuentas()
    {
        QFETCH(bool, movimientos);
        QFETCH(bool, produccion);
        QFETCH(int, detalle);
        QFETCH(int, apaisado);
        // Units and amounts swap one field for another, so the counts must hold for both.
        for (bool unidades : {false, true}) {
            QCOMPARE(ColumnasDetalle(opciones(unidades, movimientos, produccion)).size(), detalle);
            QCOMPARE(ColumnasApaisado(opciones(unidades, movimientos, produccion)).size(), apaisado);
        }
    }

    // The landscape grid: each month's measures under "MONTH year", then the totals under
    // "TOTALES year", in units or amounts.
    void apaisado()
    {
        const QStringList c = ColumnasApaisado(opciones(true, true, true, 2024));
        QCOMPARE(campos(c).mid(0, 2), QStringList({"CODIGOARTICULO", "NOMBREARTICULO"}));
        // January's seven measures fill the indexes 2 to 8, in the order purchases and sales,
        // warehouse, production.
        QCOMPARE(campos(c).mid(2, 7),
                 QStringList({"CANTIDADCOMPRAS_ENERO", "CANTIDADVENTAS_ENERO", "CANTIDADDEVOLUCIONES_ENERO",
                              "CANTIDADENTRADA_ENERO", "CANTIDADSALIDA_ENERO", "ENTRADAPRODUCCION_ENERO",
                              "SALIDASPRODUCCION_ENERO"}));
        // Eleven months of seven columns come before December, so its first measure is at 2 + 77 =
        // 79.
        QCOMPARE(campos(c)[2 + 7 * 11], QStringLiteral("CANTIDADCOMPRAS_DICIEMBRE"));
        // The totals start at 86. Their production fields are not the month's names with a prefix:
        // ENTRADAPRODUCCION becomes TOTALCANTIDADENTRADAPRODUCCION, and SALIDAS becomes SALIDA.
        QCOMPARE(campos(c).mid(2 + 84, 7),
                 QStringList({"TOTALCANTIDADCOMPRAS", "TOTALCANTIDADVENTAS", "TOTALCANTIDADDEVOLUCIONES",
                              "TOTALCANTIDADENTRADA", "TOTALCANTIDADSALIDA", "TOTALCANTIDADENTRADAPRODUCCION",
                              "TOTALCANTIDADSALIDAPRODUCCION"}));
        // Twelve months and the totals make thirteen titles. The closing columns add none, because
        // they have no group.
        QCOMPARE(grupos(c), QStringList({"ENERO 2024", "FEBRERO 2024", "MARZO 2024", "ABRIL 2024", "MAYO 2024",
                                         "JUNIO 2024", "JULIO 2024", "AGOSTO 2024", "SEPTIEMBRE 2024",
                                         "OCTUBRE 2024", "NOVIEMBRE 2024", "DICIEMBRE 2024", "TOTALES 2024"}));
        QCOMPARE(listacolumnas::titulo(c[5]), QStringLiteral("Mov. Entradas"));
        // Index 91 is the sixth total, the production entries.
        QCOMPARE(listacolumnas::titulo(c[2 + 84 + 5]), QStringLiteral("Total Entradas Prod."));
        QCOMPARE(listacolumnas::ancho(c[2 + 84]), 13);
        QCOMPARE(listacolumnas::ancho(c[0]), 13);
        QCOMPARE(listacolumnas::ancho(c[1]), 35);

        // Without optional groups a month has three columns, so the totals start at 2 + 36 = 38
        // and the closing columns at 41.
        const QStringList i = ColumnasApaisado(opciones(false, false, false, 2024));
        QCOMPARE(campos(i).mid(2, 3), QStringList({"IMPORTECOMPRAS_ENERO", "IMPORTEVENTAS_ENERO", "IMPORTEDEVOLUCIONES_ENERO"}));
        QCOMPARE(campos(i).mid(2 + 36, 3), QStringList({"TOTALIMPORTECOMPRAS", "TOTALIMPORTEVENTAS", "TOTALIMPORTEDEVOLUCIONES"}));
        QCOMPARE(listacolumnas::titulo(i[2]), QStringLiteral("Comprado"));
        QCOMPARE(listacolumnas::titulo(i[2 + 36]), QStringLiteral("Total Comprado"));
        // With no length, mid() runs to the end of the list, so this also proves that nothing
        // follows the six closing columns.
        QCOMPARE(campos(i).mid(2 + 36 + 3), kFinales);
    }

    // Another year changes the group titles and nothing else.
    void otroAnio()
    {
        for (bool unidades : {false, true}) {
            const auto a = ColumnasApaisado(opciones(unidades, true, true, 2023));
            const auto b = ColumnasApaisado(opciones(unidades, true, true, 2024));
            const auto d = ColumnasDetalle(opciones(unidades, true, true, 2023));
            const auto e = ColumnasDetalle(opciones(unidades, true, true, 2024));
            QCOMPARE(a.size(), b.size());
            QCOMPARE(d.size(), e.size());
            // Keeps the first four tab-separated parts of an entry and leaves out the group title
            // behind them, the one part where the year may show.
            auto sinGrupo = [](QString s) { return s.section(u'\t', 0, 3); };
            for (int k = 0; k < a.size(); ++k) {
                QCOMPARE(sinGrupo(a[k]), sinGrupo(b[k]));
                // Once the year is swapped, the group titles must be equal too. Columns without a
                // group compare empty with empty.
                QCOMPARE(listacolumnas::grupo(a[k]).replace(QLatin1String("2023"), QLatin1String("2024")),
                         listacolumnas::grupo(b[k]));
            }
            for (int k = 0; k < d.size(); ++k) {
                QCOMPARE(sinGrupo(d[k]), sinGrupo(e[k]));
                QCOMPARE(listacolumnas::grupo(d[k]).replace(QLatin1String("2023"), QLatin1String("2024")),
                         listacolumnas::grupo(e[k]));
            }
            // The loops above would also pass if the titles carried no year at all; this line
            // makes sure that they do.
            QVERIFY(grupos(d) != grupos(e));
        }
    }

    // The colour table: cells by exact field name; detail titles by field or by group title of
    // the year shown; landscape titles by the month they name.
    void colores_data()
    {
        // The first column names the rule to run, the second the field or title given to it, the
        // third the colour expected, where an empty optional means that no rule applies.
        QTest::addColumn<QString>("regla");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<std::optional<wincolor::TColor>>("color");
        const std::optional<wincolor::TColor> ninguno;
        struct Caso
        {
            const char *campo;
            wincolor::TColor color;
        };
        const Caso celdas[] = {{"CANTIDADCOMPRAS", kCrema}, {"CANTIDADVENTAS", kCrema},
                               {"CANTIDADDEVOLUCIONES", kCrema}, {"IMPORTECOMPRAS", kCrema},
                               {"IMPORTEVENTAS", kCrema}, {"IMPORTEDEVOLUCIONES", kCrema},
                               {"CANTIDADENTRADA", kVerde}, {"CANTIDADSALIDA", kVerde},
                               {"IMPORTEENTRADA", kVerde}, {"IMPORTESALIDA", kVerde},
                               {"ENTRADAPRODUCCION", kAzul}, {"SALIDASPRODUCCION", kAzul},
                               {"IMPORTEENTRADAPRODUCCION", kAzul}, {"IMPORTESALIDASPRODUCCION", kAzul}};
        // Each field goes in twice, because the detail titles take the same colour as the cells
        // below them.
        for (const Caso &c : celdas) {
            QTest::addRow("cell %s", c.campo) << "celda" << c.campo << std::optional(c.color);
            QTest::addRow("detail title %s", c.campo) << "detalle" << c.campo << std::optional(c.color);
        }
        // A month suffix or a TOTAL prefix must not match: CANTIDADCOMPRAS has a colour,
        // CANTIDADCOMPRAS_ENERO has none. This keeps the landscape grid's cells plain.
        for (const char *otro : {"CODIGONOMBREARTICULO", "MES", "PMC", "SUMATOTALSTOCK1", "CANTIDADCOMPRAS_ENERO",
                                 "IMPORTEVENTAS_MAYO", "TOTALIMPORTECOMPRAS", "TOTALCANTIDADENTRADA"})
            QTest::addRow("cell %s", otro) << "celda" << otro << ninguno;
        // The rule is asked for 2023, so the same titles with 2022 or 2024, or with no year, get
        // no colour.
        for (const char *otro : {"CODIGONOMBREARTICULO", "MES", "PMC", "TOTALES 2023", "COMPRAS / VENTAS 2024",
                                 "MOV. ALMACÉN 2022", "PRODUCCIÓN 2024", "COMPRAS / VENTAS"})
            QTest::addRow("detail title %s", otro) << "detalle" << otro << ninguno;
        QTest::newRow("detail group purchases") << "detalle" << "COMPRAS / VENTAS 2023" << std::optional(kCrema);
        QTest::newRow("detail group warehouse") << "detalle" << "MOV. ALMACÉN 2023" << std::optional(kVerde);
        QTest::newRow("detail group production units") << "detalle" << "PRODUCCIÓN 2023" << std::optional(kAzul);
        QTest::newRow("detail group production amounts") << "detalle" << "PRODUCCIONES 2023" << std::optional(kAzul);
        const char *const meses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO",
                                     "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
        // One colour per quarter, picked by m / 3: January to March cream, April to June green,
        // July to September blue, and October to December cream again.
        const wincolor::TColor trimestres[] = {kCrema, kVerde, kAzul, kCrema};
        for (int m = 0; m < 12; ++m) {
            const std::optional<wincolor::TColor> c = trimestres[m / 3];
            QTest::addRow("landscape group %s", meses[m]) << "apaisado" << QString::fromLatin1(meses[m]) + " 2023" << c;
            QTest::addRow("landscape field %s", meses[m])
                << "apaisado" << QStringLiteral("IMPORTEDEVOLUCIONES_") + QLatin1String(meses[m]) << c;
        }
        // None of these names a month, so the landscape rule leaves them alone, the totals and the
        // detail grid's own titles included.
        for (const char *otro : {"TOTALES 2023", "TOTALIMPORTECOMPRAS", "CODIGOARTICULO", "NOMBREARTICULO", "PUC",
                                 "Comprado", "COMPRAS / VENTAS 2023"})
            QTest::addRow("landscape %s", otro) << "apaisado" << otro << ninguno;
    }
    void colores()
    {
        QFETCH(QString, regla);
        QFETCH(QString, nombre);
        QFETCH(std::optional<wincolor::TColor>, color);
        // The detail rule alone takes a year, fixed here at 2023 to match the table; the other two
        // judge by the name alone.
        const std::optional<wincolor::TColor> obtenido = regla == QLatin1String("celda") ? ColorCampo(nombre)
                                                         : regla == QLatin1String("detalle")
                                                             ? ColorTituloDetalle(nombre, 2023)
                                                             : ColorTituloApaisado(nombre);
        // Whether there is a colour is settled first. QCOMPARE returns on a mismatch, so the
        // values below are read only when both optionals hold one.
        QCOMPARE(obtenido.has_value(), color.has_value());
        if (color)
            QCOMPARE(QString::number(*obtenido, 16), QString::number(*color, 16));
    }
};

// Nothing here creates a widget, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_ColumnasAcumulados)
#include "tst_columnasacumulados.moc"
