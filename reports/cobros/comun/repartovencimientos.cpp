/*
 * Spreads pending due dates over a per-customer summary and six detail tabs in a single pass.
 * Dates become plain millisecond counts, the buckets become intervals over those counts, and each
 * row is tested against both sets of intervals. The summary is measured from the reference instant
 * and the tabs from that day's midnight, so the two can place the same row differently. Cancelled
 * customers are only marked during the pass; they are removed and the tables sorted once it ends.
 */
#include "reports/cobros/comun/repartovencimientos.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace repartovencimientos {

namespace {

// Milliseconds in a day: 24 * 60 * 60 * 1000.
constexpr qint64 kDia = 86400000;

// A wall-clock instant as milliseconds from a fixed origin: day arithmetic that no time zone or
// daylight-saving change can shift.
qint64 Instante(const QDateTime &t)
{
    return t.date().toJulianDay() * kDia + t.time().msecsSinceStartOfDay();
}

// A running total back at 0 (amounts are cents: a residue of the sum is not an amount).
bool EsCero(double v)
{
    return std::fabs(v) < 1e-6;
}

// A stretch of time in which a missing end means no limit on that side. Only the upper end can be
// excluded, which lets one interval stop exactly where the next begins.
struct Intervalo
{
    std::optional<qint64> desde; // included
    std::optional<qint64> hasta; // included
    bool hastaAbierto = false;   // `hasta` excluded
    bool contiene(qint64 f) const
    {
        if (desde && f < *desde)
            return false;
        if (hasta && (hastaAbierto ? f >= *hasta : f > *hasta))
            return false;
        return true;
    }
};

Intervalo Entre(std::optional<qint64> desde, std::optional<qint64> hasta, bool hastaAbierto)
{
    return {desde, hasta, hastaAbierto};
}

void OrdenarPorCodigo(auto &filas)
{
    // The sort is stable, so rows whose codes differ at most in case keep the order in which they
    // arrived.
    std::stable_sort(filas.begin(), filas.end(), [](const auto &a, const auto &b) {
        return a.Codigo.compare(b.Codigo, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

// The time of day matters: a due date stored at 00:00 of the reference day is earlier than R, so
// planning's summary counts it as already due while its tab 1, measured from midnight, still lists
// it as upcoming.
QDateTime ValorReferencia(const QDate &dia)
{
    return QDateTime(dia, QTime(12, 43, 46));
}

Reparto Repartir(Sentido sentido, const std::vector<FilaVencimiento> &filas, const QDateTime &referencia,
                 const LimitesDias &l)
{
    const bool plan = sentido == Sentido::Planificacion;
    const qint64 R = Instante(referencia);
    const QDate diaR0 = referencia.date();
    const qint64 R0 = diaR0.toJulianDay() * kDia;
    // The product is 64-bit because kDia is: 120 days are 10,368,000,000 ms, more than an int
    // holds.
    const auto r = [R](int dias) -> std::optional<qint64> { return R + dias * kDia; };
    const auto r0 = [R0](int dias) -> std::optional<qint64> { return R0 + dias * kDia; };
    const std::optional<qint64> nada;

    // Summary buckets: planning YaVencidos, A30, A60, A90, A120; ageing A30, A60, A90, A120, AMas120.
    std::array<Intervalo, 5> resumen;
    std::array<Intervalo, 6> pestanas;
    if (plan) {
        // Each interval excludes its upper end and the next includes it, so a date falls in
        // exactly one. A120 has no upper end: it takes everything from 90 days on.
        resumen = {Entre(nada, r(0), true), Entre(r(0), r(30), true), Entre(r(30), r(60), true),
                   Entre(r(60), r(90), true), Entre(r(90), nada, false)};
        // Here both ends are included, so the next tab starts a day later: with limits 30 and 60,
        // tab 1 runs from R0 to R0+30 and tab 2 from R0+31 to R0+60. Limits out of order can leave
        // a tab empty.
        pestanas = {Entre(nada, r0(0), true),
                    Entre(r0(0), r0(l.d30), false),
                    Entre(r0(l.d30 + 1), r0(l.d60), false),
                    Entre(r0(l.d60 + 1), r0(l.d90), false),
                    Entre(r0(l.d90 + 1), r0(l.d120), false),
                    Entre(r0(l.d120 + 1), nada, false)};
    } else {
        // Nothing here reaches R or later, so a debt not yet due adds nothing to the ageing
        // summary.
        resumen = {Entre(r(-30), r(0), true), Entre(r(-60), r(-30), true), Entre(r(-90), r(-60), true),
                   Entre(r(-120), r(-90), true), Entre(nada, r(-120), true)};
        // Tab 0 holds whatever fell due before the reference day, and tabs 1 to 5 split it by age.
        // Tab 5 stops at 999 days, so a debt 1,200 days old shows only in tab 0.
        pestanas = {Entre(nada, r0(-1), false),
                    Entre(r0(-l.d30), r0(-1), false),
                    Entre(r0(-l.d60), r0(-l.d30 - 1), false),
                    Entre(r0(-l.d90), r0(-l.d60 - 1), false),
                    Entre(r0(-l.d120), r0(-l.d90 - 1), false),
                    Entre(r0(-999), r0(-l.d120 - 1), false)};
    }
    const QDateTime valorResumen = referencia;
    const QDateTime valorDetalle = QDateTime(plan ? diaR0 : diaR0.addDays(-1), QTime(0, 0));

    Reparto salida;
    // Runs parallel to salida.Resumen: both grow together and share indexes.
    std::vector<bool> borrada;
    // Holds only customers whose running total is not 0.
    QHash<QString, size_t> porCliente;
    porCliente.reserve(1024);

    for (const FilaVencimiento &v : filas) {
        const qint64 f = Instante(v.FechaVto);

        // The customer's summary row, found by its code (a new one starts from 0).
        size_t i;
        bool existia = true;
        if (auto it = porCliente.constFind(v.CodigoCliente); it != porCliente.constEnd()) {
            i = *it;
        } else {
            existia = false;
            FilaResumen n;
            n.Codigo = v.CodigoCliente;
            n.Nombre = v.NombreCliente;
            n.ConYaVencidos = plan;
            n.FechaValor = valorResumen;
            i = salida.Resumen.size();
            salida.Resumen.push_back(std::move(n));
            borrada.push_back(false);
        }
        // Taken after the push_back above, which may move the vector's rows and would leave an
        // earlier reference dangling.
        FilaResumen &c = salida.Resumen[i];
        // Lines the five intervals up with the fields they fill, which shift by one between the
        // two directions.
        double *cubos[5] = {plan ? &c.YaVencidos : &c.A30, plan ? &c.A30 : &c.A60, plan ? &c.A60 : &c.A90,
                            plan ? &c.A90 : &c.A120, plan ? &c.A120 : &c.AMas120};
        for (int k = 0; k < 5; ++k)
            if (resumen[k].contiene(f)) {
                *cubos[k] += v.Pendiente;
                break;
            }
        // Summed afresh from the buckets, so opposite amounts in different buckets cancel too: 100
        // in A30 and -100 in A60 give 0 and drop the row.
        c.Total = *cubos[0] + *cubos[1] + *cubos[2] + *cubos[3] + *cubos[4];
        if (EsCero(c.Total)) {
            // Back to 0: the customer leaves the summary until a later row starts him again.
            borrada[i] = true;
            if (existia)
                porCliente.remove(v.CodigoCliente);
        } else if (!existia) {
            porCliente.insert(v.CodigoCliente, i);
        }

        // No break on a match: in ageing a row belongs to tab 0 and usually to one more.
        for (int t = 0; t < 6; ++t) {
            if (!pestanas[t].contiene(f))
                continue;
            FilaDetalle d;
            d.Serie = v.CodigoSerie;
            d.Documento = v.Documento;
            d.NumeroVto = v.NumeroVto;
            d.FechaVto = v.FechaVto;
            d.Codigo = v.CodigoCliente;
            d.Cliente = v.NombreCliente;
            d.Importe = v.ImporteVto;
            d.Cobrado = v.ImporteCobrado;
            d.Pendiente = v.Pendiente;
            d.Estado = v.Estado;
            d.FechaValor = valorDetalle;
            // Whole days between the due day and the reference day, counted the report's way.
            const qint64 dias = diaR0.daysTo(v.FechaVto.date());
            // With 10 March as reference, a date of 25 March gives 15 in planning and one of 1
            // March gives 9 in ageing. An overdue row in planning gets a negative count.
            d.Dias = int(plan ? dias : -dias);
            salida.Pestanas[t].push_back(std::move(d));
            salida.Totales[t].Importe += v.ImporteVto;
            salida.Totales[t].Cobrado += v.ImporteCobrado;
        }
    }

    // Rows dropped on the way out, then one sort per table.
    size_t j = 0;
    // Kept rows slide down over the marked ones; j never passes i, so no unread row is
    // overwritten.
    for (size_t i = 0; i < salida.Resumen.size(); ++i)
        if (!borrada[i])
            salida.Resumen[j++] = std::move(salida.Resumen[i]);
    salida.Resumen.resize(j);
    OrdenarPorCodigo(salida.Resumen);
    for (auto &p : salida.Pestanas)
        OrdenarPorCodigo(p);
    return salida;
}

} // namespace repartovencimientos
