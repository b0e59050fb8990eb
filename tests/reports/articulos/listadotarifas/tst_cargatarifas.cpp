/*
 * Checks the merge of several price-tariff queries into one listing table, and the choice of which
 * tariffs get a slot. The helpers build in-memory queries and an in-memory table, so the expected
 * rows can be worked out by hand. A merge test empties the table with Vaciar, passes one query per
 * slot to Cargar, calls Escribir and then reads the table back, often as text lines through filas.
 * The merge object works on the table it was constructed with, so the tests create the table first
 * and let it outlive the merge.
 */
#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/dataerror.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "reports/articulos/listadotarifas/cargatarifas.h"

#include <QDate>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>
#include <optional>

namespace {

using T = data::FieldType;

// A row of one tariff's query as the tests write it: the article, its interval (none: an entry
// without interval rows) and what the slot shows.
struct Fila
{
    // Borrowed text: the characters must stay alive until consulta has copied them into the query.
    // Codes built at run time are therefore kept in a separate list beside the rows.
    const char *articulo;
    // Set both or neither: consulta tests only desde and then dereferences hasta as well.
    std::optional<int> desde, hasta;
    // An empty optional here leaves the query's field null, which is how a test asks for a missing
    // amount. The member order matters, since the tests fill rows by position: {"AR01", 1, 10,
    // 9.8} is article, from, to, sale.
    std::optional<double> venta = 10.0;
    std::optional<double> ventaConIva = 12.1;
    double beneficio = 12.3456;
    // Empty by default, so rows carry no offer date unless a test sets one.
    std::optional<QDate> inicioOferta = {};
    const char *familia = "ALI";
    // Holds an accented letter, so consulta reads it as UTF-8, while the codes are read as
    // Latin-1.
    const char *nombreFamilia = "Alimentación";
    double oferta = 9.0, ofertaConIva = 10.89;
};

// The columns the article query gives the merge.
std::unique_ptr<data::MemoryData> consulta(const char *tarifa, const QList<Fila> &filas)
{
    auto q = std::make_unique<data::MemoryData>();
    for (const char *c : {"CODIGOACTIVIDAD", "NOMBREACTIVIDAD", "CODIGOFAMILIA", "NOMBREFAMILIA", "CODIGOGRUPOFAMILIA",
                          "NOMBREGRUPOFAMILIA", "CODIGOARTICULO", "NOMBREARTICULO", "CODIGOGAMA", "NOMBREGAMA",
                          "CODIGOMARCA", "NOMBREMARCA", "CODIGOFABRICANTE", "NOMBREFABRICANTE", "CODIGOPROVEEDOR",
                          "NOMBREPROVEEDOR", "CODIGOTARIFA", "NOMBRETARIFA", "CODIGOIVA"})
        q->addField(QLatin1String(c), T::String, 60);
    // LISTARTARIFA and the ids of the masters are declared but left null by consulta; the merge
    // finds the columns without values in them.
    for (const char *c : {"PROVEEDORHABITUAL", "IVA", "FAMILIA", "GAMA", "FABRICANTE", "MARCA", "IDARTICULOS",
                          "TARIFAFIJA", "IDTARIFASARTICULOS", "LISTARTARIFA", "TARIFAARTICULO"})
        q->addField(QLatin1String(c), T::Integer);
    // DESDE and HASTA are floating point here but integers in the listing's table, so their values
    // change type on the way through the merge.
    for (const char *c : {"PORCENTAJEIVA", "PORCENTAJERECARGO", "DESDE", "HASTA", "IMPORTEVENTA", "PORCENTAJEBENEFICIO",
                          "IMPORTEBENEFICIO", "IMPORTECOMISION", "PORCENTAJECOMISION", "IMPORTEOFERTA",
                          "IMPORTEVENTACONIVA", "IMPORTEOFERTACONIVA"})
        q->addField(QLatin1String(c), T::Float);
    // Date and time here, but a plain date in the listing's table; the tests compare only the day.
    for (const char *c : {"FECHAINICIOOFERTA", "FECHAFINOFERTA"})
        q->addField(QLatin1String(c), T::DateTime);
    q->open();
    // Numbering restarts with each query, so the same id can stand for different articles in two
    // tariffs. AR04, second row of its query, gets 2.
    int id = 0;
    for (const Fila &f : filas) {
        q->append();
        q->fieldByName("CODIGOARTICULO")->setAsString(QLatin1String(f.articulo));
        q->fieldByName("NOMBREARTICULO")->setAsString(QStringLiteral("Artículo ") + QLatin1String(f.articulo));
        // The id is the number in the last two characters: "AR01" gives 1 and "A1233" gives 33,
        // while "B1" is not a number and gives 0. Ids therefore repeat in the large tests, where
        // the rows must still stay apart.
        q->fieldByName("IDARTICULOS")->setAsInteger(QString::fromLatin1(f.articulo).right(2).toInt());
        q->fieldByName("CODIGOFAMILIA")->setAsString(QLatin1String(f.familia));
        q->fieldByName("NOMBREFAMILIA")->setAsString(QString::fromUtf8(f.nombreFamilia));
        q->fieldByName("CODIGOTARIFA")->setAsString(QLatin1String(tarifa));
        q->fieldByName("IDTARIFASARTICULOS")->setAsInteger(++id);
        q->fieldByName("TARIFAFIJA")->setAsInteger(1);
        // An entry without an interval keeps TARIFAARTICULO, the interval, the amounts and the
        // offer date null, whatever defaults the row carries. That is why AR03, with a default
        // sale of 10, is listed with 0.
        if (f.desde) {
            q->fieldByName("TARIFAARTICULO")->setAsInteger(id);
            q->fieldByName("DESDE")->setAsFloat(*f.desde);
            q->fieldByName("HASTA")->setAsFloat(*f.hasta);
            if (f.venta)
                q->fieldByName("IMPORTEVENTA")->setAsFloat(*f.venta);
            if (f.ventaConIva)
                q->fieldByName("IMPORTEVENTACONIVA")->setAsFloat(*f.ventaConIva);
            q->fieldByName("PORCENTAJEBENEFICIO")->setAsFloat(f.beneficio);
            q->fieldByName("IMPORTEOFERTA")->setAsFloat(f.oferta);
            q->fieldByName("IMPORTEOFERTACONIVA")->setAsFloat(f.ofertaConIva);
            // Stored as the first moment of the day, so reading the date part back gives the same
            // day.
            if (f.inicioOferta)
                q->fieldByName("FECHAINICIOOFERTA")->setAsDateTime(f.inicioOferta->startOfDay());
        }
        q->post();
    }
    // The cursor is left on the last row posted, not on the first, so Cargar has to go to the
    // start by itself to see the whole query.
    return q;
}

// The listing's table: the memory table of the report module, with 0 in every number of a new row.
std::unique_ptr<TqnRxMemoryData> tabla()
{
    auto t = std::make_unique<TqnRxMemoryData>();
    for (const char *c : {"CODIGOARTICULO", "NOMBREARTICULO", "CODIGOIVA", "CODIGOAGRUPACION", "NOMBREAGRUPACION",
                          "LISTADOPOR"})
        t->addField(QLatin1String(c), T::String, 60);
    // Seven masters, each with a code and a name column; the grouping columns above repeat the
    // pair of the master the listing is grouped by.
    for (const char *p : {"PROVEEDOR", "FAMILIA", "GRUPOFAMILIA", "GAMA", "MARCA", "FABRICANTE", "ACTIVIDAD"}) {
        t->addField(QStringLiteral("CODIGO") + QLatin1String(p), T::String, 4);
        t->addField(QStringLiteral("NOMBRE") + QLatin1String(p), T::String, 35);
    }
    for (const char *c : {"DESDE", "HASTA", "IDARTICULOS", "ID_PROVEEDORHABITUAL", "ID_IVA", "ID_FAMILIA", "ID_GAMA",
                          "ID_FABRICANTE", "ID_MARCA"})
        t->addField(QLatin1String(c), T::Integer);
    for (const char *c : {"PORCENTAJEIVA", "PORCENTAJERECARGO"})
        t->addField(QLatin1String(c), T::Float);
    // Six slots, told apart by the suffix _1 to _6. This matches the six tariffs that
    // AsignarRanuras hands out at most in the test with eight ticked ones.
    for (int n = 1; n <= 6; ++n) {
        const QString s = QString::number(n);
        t->addField(QStringLiteral("CODIGOTARIFA_") + s, T::String, 4);
        t->addField(QStringLiteral("NOMBRETARIFA_") + s, T::String, 35);
        for (const char *c : {"IMPORTEAVISUALIZAR_", "IMPORTEVENTA_", "IMPORTEVENTACONIVA_", "PORCENTAJEBENEFICIO_",
                              "IMPORTEBENEFICIO_", "PORCENTAJECOMISION_", "IMPORTECOMISION_", "IMPORTEOFERTA_",
                              "IMPORTEOFERTACONIVA_"})
            t->addField(QLatin1String(c) + s, T::Float);
        t->addField(QStringLiteral("FECHAINICIOOFERTA_") + s, T::Date);
        t->addField(QStringLiteral("FECHAFINOFERTA_") + s, T::Date);
        // A small integer holds up to 32767; the test of a row that cannot be written relies on
        // this column refusing 100000.
        t->addField(QStringLiteral("TARIFAFIJA_") + s, T::SmallInt);
        t->addField(QStringLiteral("IDTARIFASARTICULOS_") + s, T::Integer);
        t->addField(QStringLiteral("TARIFAARTICULO_") + s, T::Integer);
    }
    t->open();
    return t;
}

// Slot n takes entry n - 1, so slot 1 is "01" and slot 2 is "02". With two entries, the columns of
// slots 3 to 6 have no tariff to name.
const QList<RanuraTarifa> kDos = {{"01", "Primera"}, {"02", "Segunda"}};

// The rows as "article desde-hasta: sale of slot 1 / sale of slot 2", in the table's order
// (empty interval ends as "-").
QStringList filas(data::DataSet &t)
{
    QStringList l;
    // Null and zero must look different: null prints as "-", while a slot that got no tariff
    // prints the 0 of a new row. An entry with no interval thus reads "AR03 ---", two empty ends
    // around the separator.
    auto n = [&t](const char *c) {
        const data::Field *f = t.fieldByName(QLatin1String(c));
        return f->isNull() ? QStringLiteral("-") : QString::number(f->asFloat());
    };
    // Moves the table's own cursor to the end, so callers go to a row again before reading fields.
    for (t.first(); !t.eof(); t.next())
        l << QStringLiteral("%1 %2-%3: %4 / %5")
                 .arg(t.fieldByName("CODIGOARTICULO")->asString(), n("DESDE"), n("HASTA"), n("IMPORTEVENTA_1"),
                      n("IMPORTEVENTA_2"));
    return l;
}

} // namespace

// The merge of the tariffs into the listing's table: slots, keys, rounding, the amount to show and
// the grouping columns, on small queries written out here.
class tst_CargaTarifas : public QObject
{
    Q_OBJECT

private slots:
    // Nine rows are appended, "00" to "08", and eight of them are ticked. The slots fill in table
    // order, skipping "02", so "06" takes the sixth and "07" and "08" get none.
    void ochoTarifasLlenanSeisRanurasEnOrden()
    {
        data::MemoryData t;
        t.addField(QStringLiteral("CodigoTarifa"), T::String, 4);
        t.addField(QStringLiteral("NombreTarifa"), T::String, 35);
        t.addField(QStringLiteral("Seleccionar"), T::SmallInt);
        t.open();
        // Eight tariffs in code order; "02" not ticked.
        for (int i = 0; i < 9; ++i) {
            t.append();
            t.fieldByName("CodigoTarifa")->setAsString(QStringLiteral("0%1").arg(i));
            t.fieldByName("NombreTarifa")->setAsString(QStringLiteral("Tarifa %1").arg(i));
            t.fieldByName("Seleccionar")->setAsInteger(i == 2 ? 0 : 1);
            t.post();
        }
        QStringList codigos;
        for (const RanuraTarifa &r : AsignarRanuras(t))
            codigos << r.codigo;
        QCOMPARE(codigos, (QStringList{"00", "01", "03", "04", "05", "06"}));
        // Record numbers start at 1. The appends left the cursor on the ninth row, so this checks
        // that AsignarRanuras leaves the table at its first row.
        QCOMPARE(t.recNo(), 1);

        // With nothing ticked the result is an empty list, not slots with blank codes.
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            t.fieldByName("Seleccionar")->setAsInteger(0);
            t.post();
        }
        QVERIFY(AsignarRanuras(t).isEmpty());
    }

    void mezclaDeDosTarifas_data()
    {
        QTest::addColumn<bool>("sinIntervalos");
        QTest::addColumn<QStringList>("esperadas");
        // "01": AR01 1-10 and 11-50 (11-50 is not in the query with "Mostrar sin Intervalos"),
        // AR02 1-50, AR03 without interval rows. "02": AR01 1-50, AR04 1-10 (only in the second),
        // AR03 without interval rows.
        QTest::newRow("sin intervalos: AR01 1-10 and 1-50 share a row")
            << true << QStringList{"AR01 1-10: 10 / 9.8", "AR02 1-50: 5 / 0", "AR04 1-10: 0 / 7"};
        // Here the end of the interval is part of what tells rows apart: AR01 1-50 of the second
        // tariff matches neither 1-10 nor 11-50 and gets its own row. Without intervals the end is
        // ignored, so its 9.8 lands on the row 1-10. Rows new in the second tariff follow those of
        // the first.
        QTest::newRow("con intervalos: each interval a row, entries without interval rows joined")
            << false
            << QStringList{"AR01 1-10: 10 / 0", "AR01 11-50: 8 / 0", "AR02 1-50: 5 / 0", "AR03 ---: 0 / 0",
                           "AR01 1-50: 0 / 9.8", "AR04 1-10: 0 / 7"};
    }
    void mezclaDeDosTarifas()
    {
        QFETCH(bool, sinIntervalos);
        QFETCH(QStringList, esperadas);
        QList<Fila> primera = {{"AR01", 1, 10, 10.0}, {"AR01", 11, 50, 8.0}, {"AR02", 1, 50, 5.0}, {"AR03", {}, {}}};
        QList<Fila> segunda = {{"AR01", 1, 50, 9.8}, {"AR04", 1, 10, 7.0}, {"AR03", {}, {}}};
        // The query of "Mostrar sin Intervalos" holds only the intervals that start at 1.
        if (sinIntervalos) {
            // Drops AR01 11-50 and the AR03 entry from the first tariff, and AR03 from the second,
            // leaving only intervals that start at 1.
            primera = {primera[0], primera[2]};
            segunda = {segunda[0], segunda[1]};
        }
        auto t = tabla();
        MezclaTarifas m(*t);
        m.Vaciar();
        // The last value is the number of price decimals. The same options go to both Cargar
        // calls, so the two tariffs are matched by the same rule.
        const OpcionesMezcla o{sinIntervalos, AgrupacionTarifas::Articulo, VisualizarTarifas::Venta, 2};
        // The query is a temporary that is gone when the statement ends, so Cargar must take what
        // it needs before it returns; Escribir cannot go back to it.
        m.Cargar(*consulta("01", primera), 1, kDos, o);
        m.Cargar(*consulta("02", segunda), 2, kDos, o);
        m.Escribir();
        QCOMPARE(filas(*t), esperadas);
        // Every row names both slots' tariffs, whichever created it.
        for (t->first(); !t->eof(); t->next()) {
            QCOMPARE(t->fieldByName("CODIGOTARIFA_2")->asString(), QStringLiteral("02"));
            QCOMPARE(t->fieldByName("NOMBRETARIFA_1")->asString(), QStringLiteral("Primera"));
            QCOMPARE(t->fieldByName("CODIGOTARIFA_3")->asString(), QString());
        }
        // The article only in the second tariff: nothing of the first.
        QVERIFY(t->locate(QStringLiteral("CODIGOARTICULO"), QStringLiteral("AR04")));
        // Either null or 0 counts as no entry, since a new row starts its numbers at 0.
        QVERIFY(t->fieldByName("IDTARIFASARTICULOS_1")->isNull() || t->fieldByName("IDTARIFASARTICULOS_1")->asInteger() == 0);
        QCOMPARE(t->fieldByName("IDTARIFASARTICULOS_2")->asInteger(), 2);
        // The row AR01 1-10 keeps the interval of the tariff that created it.
        QVERIFY(t->locate(QStringLiteral("CODIGOARTICULO"), QStringLiteral("AR01")));
        // In both data rows the first AR01 row is 1-10. Without intervals, the second tariff's
        // 1-50 fills its slot there but must not widen the row to 50.
        QCOMPARE(t->fieldByName("HASTA")->asInteger(), 10);
    }

    void vaciarEmpiezaDeNuevo()
    {
        auto t = tabla();
        MezclaTarifas m(*t);
        const OpcionesMezcla o{true, AgrupacionTarifas::Articulo, VisualizarTarifas::Venta, 2};
        m.Vaciar();
        m.Cargar(*consulta("01", {{"AR01", 1, 10, 10.0}}), 1, kDos, o);
        // Must forget the keys already met as well as the rows. If the first build's AR01 were
        // still found, slot 1 would show its 10 beside the 4.
        m.Vaciar();
        m.Cargar(*consulta("02", {{"AR01", 1, 10, 4.0}}), 2, kDos, o);
        m.Escribir();
        // A second build does not find the rows of the first.
        QCOMPARE(filas(*t), QStringList{"AR01 1-10: 0 / 4"});
        // Nor rows of an earlier build that sit where the new rows are.
        m.Vaciar();
        m.Cargar(*consulta("01", {{"AR01", 1, 10, 1.0}, {"AR02", 1, 10, 2.0}}), 1, kDos, o);
        m.Vaciar();
        // The same two articles in the opposite order: a leftover from the first build, by key or
        // by position, would show as 1 or 2 in slot 1, where both rows must have 0.
        m.Cargar(*consulta("02", {{"AR02", 1, 10, 3.0}, {"AR01", 1, 10, 4.0}}), 2, kDos, o);
        m.Escribir();
        QCOMPARE(filas(*t), (QStringList{"AR02 1-10: 0 / 3", "AR01 1-10: 0 / 4"}));
    }

    void importesRedondeadosYVacios()
    {
        auto t = tabla();
        MezclaTarifas m(*t);
        m.Vaciar();
        // Four decimals, so rounding shows: 12.3456 becomes 12.35 with two price decimals and
        // 12.346 with three.
        Fila f{"AR01", 1, 10, 12.3456};
        f.ventaConIva = std::nullopt;
        f.beneficio = 12.3456;
        m.Cargar(*consulta("01", {f}), 1, kDos, {true, AgrupacionTarifas::Articulo, VisualizarTarifas::Venta, 2});
        m.Escribir();
        t->first();
        QCOMPARE(t->fieldByName("IMPORTEVENTA_1")->asFloat(), 12.35);
        // A percentage takes the price decimals as well.
        QCOMPARE(t->fieldByName("PORCENTAJEBENEFICIO_1")->asFloat(), 12.35);
        // An empty amount is listed as 0; an empty offer date stays empty.
        QVERIFY(!t->fieldByName("IMPORTEVENTACONIVA_1")->isNull());
        QCOMPARE(t->fieldByName("IMPORTEVENTACONIVA_1")->asFloat(), 0.0);
        QVERIFY(t->fieldByName("FECHAINICIOOFERTA_1")->isNull());
        QCOMPARE(t->fieldByName("TARIFAFIJA_1")->asInteger(), 1);

        // Three price decimals keep the third.
        m.Vaciar();
        m.Cargar(*consulta("01", {f}), 1, kDos, {true, AgrupacionTarifas::Articulo, VisualizarTarifas::Venta, 3});
        m.Escribir();
        t->first();
        QCOMPARE(t->fieldByName("IMPORTEVENTA_1")->asFloat(), 12.346);

        // A dated offer keeps its day.
        f.inicioOferta = QDate(2024, 1, 1);
        m.Vaciar();
        m.Cargar(*consulta("01", {f}), 1, kDos, {true, AgrupacionTarifas::Articulo, VisualizarTarifas::Venta, 2});
        m.Escribir();
        t->first();
        QCOMPARE(t->fieldByName("FECHAINICIOOFERTA_1")->asDateTime().date(), QDate(2024, 1, 1));

        // A later tariff's dated offer reaches the row an earlier tariff made, its own days kept.
        Fila g{"AR01", 1, 10, 5.0};
        g.inicioOferta = QDate(2024, 3, 1);
        m.Vaciar();
        m.Cargar(*consulta("01", {f, {"AR02", 1, 10, 1.0}}), 1, kDos, {true, AgrupacionTarifas::Articulo, VisualizarTarifas::Venta, 2});
        m.Cargar(*consulta("02", {{"AR02", 1, 10, 2.0}, g}), 2, kDos, {true, AgrupacionTarifas::Articulo, VisualizarTarifas::Venta, 2});
        m.Escribir();
        t->first();
        QCOMPARE(t->fieldByName("FECHAINICIOOFERTA_1")->asDateTime().date(), QDate(2024, 1, 1));
        QCOMPARE(t->fieldByName("FECHAINICIOOFERTA_2")->asDateTime().date(), QDate(2024, 3, 1));
        QCOMPARE(t->fieldByName("IMPORTEVENTA_2")->asFloat(), 5.0);
        t->next();
        // AR02 has no offer in the second tariff, and the date of AR01 in the same query must not
        // spill into it.
        QVERIFY(t->fieldByName("FECHAINICIOOFERTA_2")->isNull());
        QCOMPARE(t->fieldByName("IMPORTEVENTA_2")->asFloat(), 2.0);
    }

    // A tariff whose row cannot be written stops the merge: the rows written before it stay, the
    // row it was making is not left half written for the next move to keep, and the table's grids
    // hear again.
    void unaFilaQueNoSeEscribeNoQuedaAMedias()
    {
        auto t = tabla();
        MezclaTarifas m(*t);
        m.Vaciar();
        const OpcionesMezcla o{true, AgrupacionTarifas::Articulo, VisualizarTarifas::Venta, 2};
        auto q = consulta("01", {{"AR01", 1, 10, 10.0}, {"AR02", 1, 10, 5.0}});
        // The fixed-tariff flag of AR02 does not fit the table's small integer column.
        q->last();
        q->edit();
        q->fieldByName("TARIFAFIJA")->setAsInteger(100000);
        q->post();
        bool fallo = false;
        try {
            m.Cargar(*q, 1, kDos, o);
        } catch (const data::DataError &) {
            fallo = true;
        }
        QVERIFY(fallo);
        // Browse means no edit is pending. A row left in edit or insert could be posted by the
        // next cursor move, and the half-made AR02 would join the listing.
        QCOMPARE(t->state(), data::DataSet::State::Browse);
        // The notices must be switched on again on the way out through the exception too, not only
        // after a normal end.
        QVERIFY(!t->controlsDisabled());
        // Escribir still works after the failed Cargar and brings out AR01 alone.
        m.Escribir();
        QCOMPARE(filas(*t), QStringList{"AR01 1-10: 10 / 0"});
    }

    // The enum travels as an int column and is cast back in the test. The expected amounts are the
    // defaults of Fila, apart from the sale of 10 given in the query; all four differ, so a wrong
    // choice of column shows.
    void importeAVisualizar_data()
    {
        QTest::addColumn<int>("visualizar");
        QTest::addColumn<double>("esperado");
        QTest::newRow("Importe Venta") << int(VisualizarTarifas::Venta) << 10.0;
        QTest::newRow("Importe Venta con IVA") << int(VisualizarTarifas::VentaConIva) << 12.1;
        QTest::newRow("Importe Oferta") << int(VisualizarTarifas::Oferta) << 9.0;
        QTest::newRow("Importe Oferta con IVA") << int(VisualizarTarifas::OfertaConIva) << 10.89;
    }
    void importeAVisualizar()
    {
        QFETCH(int, visualizar);
        QFETCH(double, esperado);
        auto t = tabla();
        MezclaTarifas m(*t);
        m.Vaciar();
        const OpcionesMezcla o{true, AgrupacionTarifas::Articulo, static_cast<VisualizarTarifas>(visualizar), 2};
        m.Cargar(*consulta("01", {{"AR01", 1, 10, 10.0}}), 1, kDos, o);
        // Both slots get the same amounts, so the chosen column is checked in the row's creating
        // tariff and in one that joins it later.
        m.Cargar(*consulta("02", {{"AR01", 1, 10, 10.0}}), 2, kDos, o);
        m.Escribir();
        t->first();
        QCOMPARE(t->fieldByName("IMPORTEAVISUALIZAR_1")->asFloat(), esperado);
        QCOMPARE(t->fieldByName("IMPORTEAVISUALIZAR_2")->asFloat(), esperado);
    }

    void columnasDeAgrupacion_data()
    {
        QTest::addColumn<int>("agrupacion");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("listadoPor");
        // Listing by article has no master to group by: code and name stay empty, but the title
        // column is still filled.
        QTest::newRow("Por Artículo") << int(AgrupacionTarifas::Articulo) << "" << "" << "ARTÍCULO";
        QTest::newRow("Por Familias") << int(AgrupacionTarifas::Familias) << "ALI" << "Alimentación" << "FAMILIAS";
        QTest::newRow("Por Grupos de Familias") << int(AgrupacionTarifas::GruposFamilias) << "G1" << "Grupo"
                                                << "GRUPO DE FAMILIAS";
        QTest::newRow("Por Actividades") << int(AgrupacionTarifas::Actividades) << "AC" << "Actividad" << "ACTIVIDAD";
        QTest::newRow("Por Gamas") << int(AgrupacionTarifas::Gamas) << "GA" << "Gama" << "GAMAS";
        QTest::newRow("Por Proveedores") << int(AgrupacionTarifas::Proveedores) << "PR" << "Proveedor" << "PROVEEDORES";
        QTest::newRow("Por Fabricantes") << int(AgrupacionTarifas::Fabricantes) << "FA" << "Fabricante" << "FABRICANTES";
        QTest::newRow("Por Marcas") << int(AgrupacionTarifas::Marcas) << "MA" << "Marca" << "MARCAS";
    }
    void columnasDeAgrupacion()
    {
        QFETCH(int, agrupacion);
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(QString, listadoPor);
        auto q = consulta("01", {{"AR01", 1, 10}, {"AR02", 1, 10}});
        // AR01 has every master; AR02 none (its names empty).
        q->first();
        q->edit();
        // Each value is "code|name", split at the bar into the two fields. The family is not in
        // the list because consulta has already given it to both rows.
        for (const auto &[c, n, v] : {std::tuple{"CODIGOGRUPOFAMILIA", "NOMBREGRUPOFAMILIA", "G1|Grupo"},
                                      {"CODIGOACTIVIDAD", "NOMBREACTIVIDAD", "AC|Actividad"},
                                      {"CODIGOGAMA", "NOMBREGAMA", "GA|Gama"},
                                      {"CODIGOPROVEEDOR", "NOMBREPROVEEDOR", "PR|Proveedor"},
                                      {"CODIGOFABRICANTE", "NOMBREFABRICANTE", "FA|Fabricante"},
                                      {"CODIGOMARCA", "NOMBREMARCA", "MA|Marca"}}) {
            q->fieldByName(QLatin1String(c))->setAsString(QString::fromUtf8(v).section(u'|', 0, 0));
            q->fieldByName(QLatin1String(n))->setAsString(QString::fromUtf8(v).section(u'|', 1, 1));
        }
        q->post();
        q->next();
        q->edit();
        // The other masters of AR02 were left null by consulta; only the family has a value to
        // remove.
        q->fieldByName("CODIGOFAMILIA")->clear();
        q->fieldByName("NOMBREFAMILIA")->clear();
        q->post();
        auto t = tabla();
        MezclaTarifas m(*t);
        m.Vaciar();
        m.Cargar(*q, 1, kDos, {true, static_cast<AgrupacionTarifas>(agrupacion), VisualizarTarifas::Venta, 2});
        m.Escribir();
        t->first();
        QCOMPARE(t->fieldByName("CODIGOAGRUPACION")->asString(), codigo);
        QCOMPARE(t->fieldByName("NOMBREAGRUPACION")->asString(), nombre);
        QCOMPARE(t->fieldByName("LISTADOPOR")->asString(), listadoPor);
        // The master's own columns are filled whatever the grouping, so the family name is there
        // in the listing by brand too.
        QCOMPARE(t->fieldByName("NOMBREFAMILIA")->asString(), QStringLiteral("Alimentación"));
        // Without its masters the row shows the "Sin ..." names, while the grouping stays empty.
        t->next();
        QCOMPARE(t->fieldByName("CODIGOAGRUPACION")->asString(), QString());
        QCOMPARE(t->fieldByName("NOMBREAGRUPACION")->asString(), QString());
        QCOMPARE(t->fieldByName("LISTADOPOR")->asString(), listadoPor);
        // Each entry is "field=text", cut at the equals sign in the loop below.
        const QStringList sin = {"NOMBREFAMILIA=Sin Familia",          "NOMBREGRUPOFAMILIA=Sin Grupo de Familia",
                                 "NOMBREACTIVIDAD=Sin Actividad",      "NOMBREGAMA=Sin Gama",
                                 "NOMBREMARCA=Sin Marca",              "NOMBREFABRICANTE=Sin Fabricante",
                                 "NOMBREPROVEEDOR=Sin Proveedor Habitual"};
        for (const QString &par : sin)
            QCOMPARE(t->fieldByName(par.section(u'=', 0, 0))->asString(), par.section(u'=', 1));
    }

    // Grids on the table and on the query are told once what changed, not at every row walked
    // or written: what they hear does not grow with the rows, and the rows are those of a merge
    // without grids.
    void lasRejillasNoSiguenCadaFila()
    {
        // Result of one merge. It owns the table, so the rows can outlive the queries and data
        // sources of the run.
        struct Corrida
        {
            std::unique_ptr<TqnRxMemoryData> t = tabla();
            int avisosTabla = 0, avisosConsulta = 0;
            bool oyen = false;
            QStringList filas;
        };
        auto correr = [](int articulos, bool conRejillas) {
            // Keeps the text the rows point to; it has to stay until both queries are built.
            QList<QByteArray> codigos;
            for (int i = 0; i < articulos; ++i)
                codigos.append(QByteArray("A") + QByteArray::number(1000 + i));
            QList<Fila> primera, segunda;
            for (int i = 0; i < articulos; ++i) {
                primera.append({codigos[i].constData(), 1, 10, double(i)});
                // Only odd articles are in the second tariff, at twice the sale, so the merge both
                // finds rows and passes over rows without a match. B1, only in the second, adds
                // the case of a new row.
                if (i % 2)
                    segunda.append({codigos[i].constData(), 1, 10, double(2 * i)});
            }
            segunda.append({"B1", 1, 10, 3.0});
            Corrida c;
            auto q1 = consulta("01", primera), q2 = consulta("02", segunda);
            // Declared after the table and the queries, so they are destroyed before the data sets
            // they are attached to.
            data::DataSource fTabla, fConsulta1, fConsulta2;
            // Counts the six signals together, without telling them apart. The counters are held
            // by reference, so they must live as long as the source can still send.
            auto escuchar = [](data::DataSource &fuente, int &avisos) {
                auto contar = [&avisos] { ++avisos; };
                QObject::connect(&fuente, &data::DataSource::stateChanged, contar);
                QObject::connect(&fuente, &data::DataSource::dataSetChanged, contar);
                QObject::connect(&fuente, &data::DataSource::recordChanged, contar);
                QObject::connect(&fuente, &data::DataSource::currentChanged, contar);
                QObject::connect(&fuente, &data::DataSource::rowsInserted, contar);
                QObject::connect(&fuente, &data::DataSource::rowsRemoved, contar);
            };
            // Without grids the sources stay unattached and the counters remain 0; that run only
            // supplies the rows to compare with.
            if (conRejillas) {
                fTabla.setDataSet(c.t.get());
                fConsulta1.setDataSet(q1.get());
                fConsulta2.setDataSet(q2.get());
                escuchar(fTabla, c.avisosTabla);
                escuchar(fConsulta1, c.avisosConsulta);
                escuchar(fConsulta2, c.avisosConsulta);
            }
            MezclaTarifas m(*c.t);
            m.Vaciar();
            const OpcionesMezcla o{true, AgrupacionTarifas::Articulo, VisualizarTarifas::Venta, 2};
            m.Cargar(*q1, 1, kDos, o);
            m.Cargar(*q2, 2, kDos, o);
            m.Escribir();
            // The grids hear again whatever comes after.
            c.oyen = !c.t->controlsDisabled() && !q1->controlsDisabled() && !q2->controlsDisabled();
            // Detached before filas walks the table, since the cursor moves of that walk would
            // otherwise be counted as notices of the merge.
            fTabla.setDataSet(nullptr);
            c.filas = filas(*c.t);
            return c;
        };
        const Corrida pocas = correr(10, true), muchas = correr(100, true);
        // Compares 10 articles with 100 instead of asking for a fixed number: some notices are
        // allowed, as long as ten times the rows brings no more of them.
        QCOMPARE(muchas.avisosTabla, pocas.avisosTabla);
        QCOMPARE(muchas.avisosConsulta, pocas.avisosConsulta);
        QVERIFY(pocas.oyen && muchas.oyen);
        QCOMPARE(muchas.filas, correr(100, false).filas);
        // The 100 articles of the first tariff plus B1. Article 1 is odd and has both sales, 1 and
        // 2; article 2 is even and keeps 0 in the second slot.
        QCOMPARE(muchas.filas.size(), 101);
        QCOMPARE(muchas.filas.at(1), QStringLiteral("A1001 1-10: 1 / 2"));
        QCOMPARE(muchas.filas.at(2), QStringLiteral("A1002 1-10: 2 / 0"));
        QCOMPARE(muchas.filas.last(), QStringLiteral("B1 1-10: 0 / 3"));
    }

    void laBusquedaNoRecorreLaTabla()
    {
        // Many rows of the first tariff, then the second finds each of them: the merge keeps the
        // rows in the order they came, and each one is found again, not appended twice.
        QList<QByteArray> codigos;
        for (int i = 0; i < 2000; ++i)
            codigos.append(QByteArray("A") + QByteArray::number(i));
        QList<Fila> primera, segunda;
        for (int i = 0; i < 2000; ++i) {
            primera.append({codigos[i].constData(), 1, 10, double(i)});
            segunda.append({codigos[i].constData(), 1, 10, double(2 * i)});
        }
        auto t = tabla();
        MezclaTarifas m(*t);
        m.Vaciar();
        const OpcionesMezcla o{true, AgrupacionTarifas::Articulo, VisualizarTarifas::Venta, 2};
        m.Cargar(*consulta("01", primera), 1, kDos, o);
        // Reversed so that the second tariff meets the rows in the opposite order; pairing by
        // position would put its first sale, 3998, on A0.
        std::reverse(segunda.begin(), segunda.end());
        m.Cargar(*consulta("02", segunda), 2, kDos, o);
        m.Escribir();
        // 2000 and not 4000: the second tariff's rows all joined existing ones.
        QCOMPARE(t->recordCount(), 2000);
        // Record numbers start at 1, so row 1234 is A1233 if the first tariff's order was kept,
        // and its second sale is 2 * 1233 = 2466.
        t->setRecNo(1234);
        QCOMPARE(t->fieldByName("CODIGOARTICULO")->asString(), QStringLiteral("A1233"));
        QCOMPARE(t->fieldByName("IMPORTEVENTA_2")->asFloat(), 2466.0);
    }
};

// Supplies main and runs the private slots as tests; those ending in _data feed the test of the
// same name. The moc include after it is needed because the Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(tst_CargaTarifas)
#include "tst_cargatarifas.moc"
