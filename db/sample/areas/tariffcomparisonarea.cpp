/*
 * Prepares tariffs of group 1 that can be set side by side: some articles are in several tariffs,
 * others in one, and some entries have no prices. It adds five tariffs after the existing ones,
 * then walks the interval table, making one entry per tariff and article and hanging the quantity
 * intervals from it. The group's tariffs and articles must already be remembered in the context,
 * as they are found there by position or code.
 */
#include "db/sample/areas/tariffcomparisonarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"
#include "db/sample/samplenames.h"

#include <QDate>

namespace {

const int kGrupo = 1;

// Codes are given in this order, and the first one is the only one stored as fixed (FIJA = 1).
const char *const kNombres[] = {"Tarifa Hostelería", "Tarifa Distribuidores", "Tarifa Cash & Carry",
                                "Tarifa Tienda Online", "Tarifa Exportación"};

// One interval of an article in a tariff. A tariff index: 1 and 2 are "01" and "02", 3 to 7 the
// tariffs this area adds. Offer days count from the reference day (no offer: no dates).
struct Intervalo
{
    int tarifa;
    const char *articulo;
    // Read only from the first row of each tariff and article, the one that creates the entry;
    // later rows for the same pair do not change it.
    int listar;
    int desde, hasta; // desde 0: the entry has no interval rows
    double venta;
    double ventaConIva; // < 0: empty
    double beneficio;   // percentage
    double comision;    // percentage
    bool oferta;
    // Without tax, and read only when oferta is true.
    double importeOferta;
};

// Rows with the same tariff and article share one entry: "AR0001" in tariff 1 has the intervals 1
// to 10 and 11 to 50. "AR0004" is in two tariffs without any interval, and "AR0006" is the one
// entry not to be listed.
const Intervalo kIntervalos[] = {
    {1, "AR0001", 1, 1, 10, 10.00, 12.10, 12.3456, 2.5, true, 9.50},
    {1, "AR0001", 1, 11, 50, 9.00, 10.89, 10.0, 2.5, false, 0},
    {1, "AR0002", 1, 1, 50, 5.00, 6.05, 25.0, 1.0, false, 0},
    {1, "AR0003", 1, 1, 10, 1.20, -1, 20.0, 0, true, 1.00},
    {1, "AR0004", 1, 0, 0, 0, 0, 0, 0, false, 0},
    {1, "AR0006", 0, 1, 10, 3.00, 3.63, 15.0, 0, false, 0},
    {1, "AR0008", 1, 1, 10, 20.00, 24.20, 30.0, 5.0, false, 0},
    {2, "AR0001", 1, 1, 50, 9.80, 11.86, 11.0, 2.0, false, 0},
    {2, "AR0004", 1, 0, 0, 0, 0, 0, 0, false, 0},
    {2, "AR0005", 1, 1, 10, 2.00, 2.42, 5.0, 0, false, 0},
    {2, "AR0007", 1, 1, 10, 15.00, 18.15, 40.0, 3.0, true, 12.00},
    {3, "AR0001", 1, 1, 10, 10.50, 12.71, 13.0, 2.5, false, 0},
    {3, "AR0002", 1, 1, 50, 5.25, 6.35, 26.0, 1.0, false, 0},
    {4, "AR0001", 1, 1, 10, 11.00, 13.31, 14.0, 2.5, false, 0},
    {5, "AR0001", 1, 1, 10, 11.50, 13.92, 15.0, 2.5, false, 0},
    {6, "AR0001", 1, 1, 10, 12.00, 14.52, 16.0, 2.5, false, 0},
    {7, "AR0001", 1, 1, 10, 12.50, 15.13, 17.0, 2.5, false, 0},
};

} // namespace

void TariffComparisonArea::fill(SampleContext &context) const
{
    // Has to come before the inserts below, or it would also set the 0 of "AR0006" to 1.
    context.select(QStringLiteral("UPDATE TARIFASARTICULOS SET LISTARTARIFA = 1"));

    // The group's tariffs so far, then five more with the next codes.
    QList<int> tarifas;
    // The position in this list serves as the tariff's number, so the rows are expected in code
    // order from "00".
    for (const auto &t : context.rowsOf(QStringLiteral("TARIFAS"), kGrupo))
        tarifas.append(t.id);
    // Fixed before the list grows, as it marks where the new tariffs begin. With three tariffs so
    // far it is 3, and the new codes run from "03" to "07".
    const int primeraNueva = int(tarifas.size());
    RowInserter tarifa(context, QStringLiteral("TARIFAS"),
                       {QStringLiteral("IDTARIFAS"), QStringLiteral("GRUPOEMPRESAS"), QStringLiteral("CODIGO"),
                        QStringLiteral("NOMBRE"), QStringLiteral("FIJA"), QStringLiteral("USOCOMPRA"),
                        QStringLiteral("USOVENTA"), QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    for (int i = 0; i < int(std::size(kNombres)); ++i) {
        const int id = context.nextId(QStringLiteral("TARIFAS"));
        const QString codigo = samplenames::code(primeraNueva + i);
        tarifa.insert({{QStringLiteral("IDTARIFAS"), id},
                       {QStringLiteral("GRUPOEMPRESAS"), kGrupo},
                       {QStringLiteral("CODIGO"), codigo},
                       {QStringLiteral("NOMBRE"), QString::fromUtf8(kNombres[i])},
                       {QStringLiteral("FIJA"), i == 0 ? 1 : 0},
                       {QStringLiteral("USOCOMPRA"), 0},
                       {QStringLiteral("USOVENTA"), 1},
                       {QStringLiteral("FECHAALTA"), QDateTime(context.referenceDay().addDays(-40), QTime(9, 0))},
                       {QStringLiteral("USUARIOALTA"), 1}});
        context.remember(QStringLiteral("TARIFAS"), {id, kGrupo, codigo});
        tarifas.append(id);
    }
    // Turns a table index into an id. 1 and 2 are positions as they stand, while 3 to 7 count from
    // the first new tariff, so they still fit if the group had more than three: with four, index 3
    // is position 4.
    auto idTarifa = [&](int indice) { return indice < 3 ? tarifas.value(indice) : tarifas.value(primeraNueva + indice - 3); };

    RowInserter entrada(context, QStringLiteral("TARIFASARTICULOS"),
                        {QStringLiteral("IDTARIFASARTICULOS"), QStringLiteral("ARTICULO"), QStringLiteral("TARIFA"),
                         QStringLiteral("LISTARTARIFA")});
    RowInserter intervalo(
        context, QStringLiteral("INTERVALOSTARIFASARTICULOS"),
        {QStringLiteral("IDINTERVALOSTARIFASARTICULOS"), QStringLiteral("TARIFAARTICULO"), QStringLiteral("DESDE"),
         QStringLiteral("HASTA"), QStringLiteral("IMPORTEVENTA"), QStringLiteral("IMPORTEVENTACONIVA"),
         QStringLiteral("PORCENTAJEBENEFICIO"), QStringLiteral("IMPORTEBENEFICIO"),
         QStringLiteral("PORCENTAJECOMISION"), QStringLiteral("IMPORTECOMISION"), QStringLiteral("FECHAINICIOOFERTA"),
         QStringLiteral("FECHAFINOFERTA"), QStringLiteral("IMPORTEOFERTA"), QStringLiteral("IMPORTEOFERTACONIVA"),
         QStringLiteral("PORCENTAJEDESCUENTO")});
    const QDate dia = context.referenceDay();
    QMap<QPair<int, QString>, int> entradas;
    for (const Intervalo &v : kIntervalos) {
        const QPair<int, QString> clave{v.tarifa, QString::fromLatin1(v.articulo)};
        // value() gives 0 for a missing key, which is taken as "not made yet"; real ids are
        // therefore assumed not to be 0.
        int id = entradas.value(clave);
        if (!id) {
            id = context.nextId(QStringLiteral("TARIFASARTICULOS"));
            entrada.insert({{QStringLiteral("IDTARIFASARTICULOS"), id},
                            {QStringLiteral("ARTICULO"), context.idOf(QStringLiteral("ARTICULOS"), kGrupo, clave.second)},
                            {QStringLiteral("TARIFA"), idTarifa(v.tarifa)},
                            {QStringLiteral("LISTARTARIFA"), v.listar}});
            entradas.insert(clave, id);
        }
        // The entry itself is already inserted at this point, so the article belongs to the tariff
        // but has no price.
        if (v.desde == 0)
            continue;
        // Rounded below to four decimals: 10.00 at 12.3456 % is 1.23456, stored as 1.2346.
        const double beneficio = v.venta * v.beneficio / 100.0;
        // The commission takes its division by 100 and its rounding to four decimals in one step:
        // 10.00 at 2.5 % gives 2500 / 10000 = 0.25. The factor 121 adds 21 % tax and keeps two
        // decimals, so an offer of 9.50 becomes 1149.5, rounded to 1150, and 11.50. Offers run
        // from 7 days before the reference day to 23 after it, so they are in force on that day;
        // without an offer its dates and amounts are NULL.
        intervalo.insert(
            {{QStringLiteral("IDINTERVALOSTARIFASARTICULOS"), context.nextId(QStringLiteral("INTERVALOSTARIFASARTICULOS"))},
             {QStringLiteral("TARIFAARTICULO"), id},
             {QStringLiteral("DESDE"), v.desde},
             {QStringLiteral("HASTA"), v.hasta},
             {QStringLiteral("IMPORTEVENTA"), v.venta},
             {QStringLiteral("IMPORTEVENTACONIVA"), v.ventaConIva < 0 ? QVariant() : QVariant(v.ventaConIva)},
             {QStringLiteral("PORCENTAJEBENEFICIO"), v.beneficio},
             {QStringLiteral("IMPORTEBENEFICIO"), qRound(beneficio * 10000) / 10000.0},
             {QStringLiteral("PORCENTAJECOMISION"), v.comision},
             {QStringLiteral("IMPORTECOMISION"), qRound(v.venta * v.comision * 100) / 10000.0},
             {QStringLiteral("FECHAINICIOOFERTA"), v.oferta ? QVariant(QDateTime(dia.addDays(-7), QTime(0, 0))) : QVariant()},
             {QStringLiteral("FECHAFINOFERTA"), v.oferta ? QVariant(QDateTime(dia.addDays(23), QTime(0, 0))) : QVariant()},
             {QStringLiteral("IMPORTEOFERTA"), v.oferta ? QVariant(v.importeOferta) : QVariant()},
             {QStringLiteral("IMPORTEOFERTACONIVA"),
              v.oferta ? QVariant(qRound(v.importeOferta * 121) / 100.0) : QVariant()},
             {QStringLiteral("PORCENTAJEDESCUENTO"), 0}});
    }
}
