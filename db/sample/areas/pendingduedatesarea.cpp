/*
 * Gives every company whose group has at least three customers the same set of pending collection
 * documents, placed around the reference day. A constant table holds day offsets, times and
 * amounts; fill goes through it once per company and turns each entry into one document for one of
 * the group's last three customers.
 */
#include "db/sample/areas/pendingduedatesarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include <QDateTime>

namespace {

// The customer index is 0, 1 or 2, counted from the third-last customer of the group. A time left
// as {} is an invalid QTime and is stored as midnight, so the two entries for day 0 fall due at
// 00:00 and at 10:00 of the same day.
struct Vencimiento
{
    int cliente;   // index among the group's first customers
    int dias;      // due day minus the reference day
    QTime hora;    // time of day of the due date
    double importe;
    // Stored beside the full amount, not taken off it: the entry at -400 keeps 95.00 with 45.00
    // collected, which leaves 50.00 open.
    double cobrado;
};

// Every edge the reports' buckets have, with the reference day in the middle, for the group's last
// three customers. The third one's two due dates cancel out.
const Vencimiento kVencimientos[] = {
    {0, -1000, {}, 310.00, 0},     {0, -999, {}, 120.50, 0},     {0, -400, {}, 95.00, 45.00},
    {0, -121, {}, 80.00, 0},       {0, -120, {}, 75.25, 0},      {0, -91, {}, 60.00, 0},
    {0, -90, {}, 58.00, 8.00},     {0, -61, {}, 44.40, 0},       {0, -60, {}, 43.00, 0},
    {0, -31, {}, 39.90, 0},        {0, -30, {16, 30}, 38.00, 0}, {0, -1, {}, -45.50, 0},
    {0, 0, {}, 150.00, 50.00},     {0, 0, {10, 0}, 22.00, 0},    {0, 1, {}, 18.00, 0},
    {1, -29, {}, 210.00, 0},       {1, 30, {}, 99.99, 0},        {1, 31, {9, 15}, 88.00, 0},
    {1, 60, {}, 77.00, 0},         {1, 61, {}, 66.00, 0},        {1, 90, {}, 55.00, 0},
    {1, 91, {}, 44.00, 0},         {1, 120, {}, 33.00, 13.00},   {1, 121, {}, 22.00, 0},
    {1, 200, {}, 11.00, 0},        {1, 15, {}, -20.00, 0},       {2, -45, {}, 120.40, 0},
    {2, 45, {}, -120.40, 0},
};

} // namespace

void PendingDueDatesArea::fill(SampleContext &context) const
{
    RowInserter documentos(
        context, QStringLiteral("DOCUMENTOSCOBRO"),
        {QStringLiteral("IDDOCUMENTOSCOBRO"), QStringLiteral("EMPRESA"), QStringLiteral("CLIENTE"),
         QStringLiteral("SERIE"), QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("NUMEROVENCIMIENTO"),
         QStringLiteral("FECHAEMISION"), QStringLiteral("FECHAVENCIMIENTO"), QStringLiteral("IMPORTE"),
         QStringLiteral("IMPORTECOBRADO"), QStringLiteral("ESTADO"), QStringLiteral("AGRUPADO"),
         QStringLiteral("OBSERVACIONES")});
    const QDate dia = context.referenceDay();
    for (const SampleContext::Row &empresa : context.rows(QStringLiteral("EMPRESAS"))) {
        // A company's owner is its group, so companies of one group put their documents on the
        // same three customers.
        const auto clientes = context.rowsOf(QStringLiteral("CLIENTES"), empresa.owner);
        // Without this check, size() - 3 below would point outside the list. Only this company is
        // skipped; the loop goes on with the next.
        if (clientes.size() < 3)
            continue;
        // Starts again for each company, so the 28 entries are numbered 800 to 827 in every one.
        int numero = 800;
        for (const Vencimiento &v : kVencimientos) {
            // The issue date is counted back from this day, not from the reference day: an entry
            // at -30 is issued 60 days before the reference day. A negative amount changes only
            // the remark; its state stays "P" like the rest.
            const QDate vence = dia.addDays(v.dias);
            documentos.insert({{QStringLiteral("IDDOCUMENTOSCOBRO"), context.nextId(QStringLiteral("DOCUMENTOSCOBRO"))},
                               {QStringLiteral("EMPRESA"), empresa.id},
                               {QStringLiteral("CLIENTE"), clientes[clientes.size() - 3 + size_t(v.cliente)].id},
                               {QStringLiteral("SERIE"), QStringLiteral("VP")},
                               {QStringLiteral("NUMERODOCUMENTO"), numero++},
                               {QStringLiteral("NUMEROVENCIMIENTO"), 1},
                               {QStringLiteral("FECHAEMISION"), QDateTime(vence.addDays(-30), QTime(0, 0))},
                               {QStringLiteral("FECHAVENCIMIENTO"), QDateTime(vence, v.hora.isValid() ? v.hora : QTime(0, 0))},
                               {QStringLiteral("IMPORTE"), v.importe},
                               {QStringLiteral("IMPORTECOBRADO"), v.cobrado},
                               {QStringLiteral("ESTADO"), QStringLiteral("P")},
                               {QStringLiteral("AGRUPADO"), 0},
                               {QStringLiteral("OBSERVACIONES"), v.importe < 0 ? QStringLiteral("Abono pendiente")
                                                                               : QStringLiteral("Vencimiento pendiente")}});
        }
    }
}
