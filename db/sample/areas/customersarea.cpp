/*
 * Fills CLIENTES and CLIENTESRUTAS with sample customers, the same number for every company group.
 * Names, towns and postal codes come from a fixed list; other columns are constant, worked out
 * from the customer's position, drawn at random or picked from the rows the context holds for the
 * group. The groups, companies, agents, routes, tariffs and the like must therefore be in the
 * context before this runs. Each customer is then registered there in turn, where the delivery
 * notes find it by group and position.
 */
#include "db/sample/areas/customersarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"
#include "db/sample/samplenames.h"

namespace {

struct Customer
{
    // The only text that gets a number when the list is used again; repeated customers share the
    // other four unchanged.
    QString name;
    QString legalName;
    QString town;
    QString province;
    // Kept as text because some codes start with a zero, such as 05001 and 04001.
    QString postalCode;
};

// Group 1 takes the first six, group 2 the next six; larger scales number them again.
const std::vector<Customer> &customers()
{
    // Position decides which group gets an entry, so inserting one in the middle shifts those
    // after it. The length of twelve is also written into the index formula in fill() and has to
    // change with it. The texts include €, ™, Œ and curly quotes, which Latin-1 lacks, so a
    // conversion through Latin-1 would lose them.
    static const std::vector<Customer> list = {
        {QStringLiteral("Bar Muñoz"), QStringLiteral("Hostelería Muñoz, S.L."), QStringLiteral("Peñíscola"),
         QStringLiteral("Castellón"), QStringLiteral("12598")},
        {QStringLiteral("Café “El Ñandú”"), QStringLiteral("Café El Ñandú, C.B."), QStringLiteral("Cádiz"),
         QStringLiteral("Cádiz"), QStringLiteral("11001")},
        {QStringLiteral("Supermercados Peña – Centro"), QStringLiteral("Supermercados Peña, S.A."),
         QStringLiteral("Logroño"), QStringLiteral("La Rioja"), QStringLiteral("26001")},
        {QStringLiteral("Œnoteca Ibáñez"), QStringLiteral("Ibáñez Vinos, S.L."), QStringLiteral("Ávila"),
         QStringLiteral("Ávila"), QStringLiteral("05001")},
        {QStringLiteral("Tienda Todo a 1 €"), QStringLiteral("Bazar Yáñez, S.L."), QStringLiteral("Málaga"),
         QStringLiteral("Málaga"), QStringLiteral("29001")},
        {QStringLiteral("Restaurante Zúñiga ™"), QStringLiteral("Zúñiga Restauración, S.L."),
         QStringLiteral("Jaén"), QStringLiteral("Jaén"), QStringLiteral("23001")},
        {QStringLiteral("Bodegas Ordóñez"), QStringLiteral("Bodegas Ordóñez, S.A."), QStringLiteral("Jerez"),
         QStringLiteral("Cádiz"), QStringLiteral("11401")},
        {QStringLiteral("Cervecería “La Caña”"), QStringLiteral("La Caña Hostelera, S.L."),
         QStringLiteral("Málaga"), QStringLiteral("Málaga"), QStringLiteral("29002")},
        {QStringLiteral("Chiringuito Cañete – Playa"), QStringLiteral("Sofía Cañete Ruiz"),
         QStringLiteral("Almería"), QStringLiteral("Almería"), QStringLiteral("04001")},
        {QStringLiteral("Hipermercados Ñandú"), QStringLiteral("Hiper Ñandú, S.A."), QStringLiteral("Córdoba"),
         QStringLiteral("Córdoba"), QStringLiteral("14001")},
        {QStringLiteral("Pub Œste ™"), QStringLiteral("Ocio Œste, S.L."), QStringLiteral("Úbeda"),
         QStringLiteral("Jaén"), QStringLiteral("23400")},
        {QStringLiteral("Ultramarinos Núñez"), QStringLiteral("José Núñez Gallardo"), QStringLiteral("Écija"),
         QStringLiteral("Sevilla"), QStringLiteral("41400")},
    };
    return list;
}

// Picks a row by position and starts again at the first when n passes the end: with four rows, n =
// 5 gives the second. An empty list gives 0, so the column receives 0 and not null. n must not be
// negative.
int nthId(const std::vector<SampleContext::Row> &rows, int n)
{
    return rows.empty() ? 0 : rows.at(size_t(n) % rows.size()).id;
}

} // namespace

void CustomersArea::fill(SampleContext &context) const
{
    const int admin = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("SYSDBA"));
    // Kept a multiple of six because the special cases below depend on i % 6; each further step of
    // scale repeats the whole set. Scale 3 gives 18 customers per group.
    const int perGroup = 6 * context.scale();

    RowInserter insert(context, QStringLiteral("CLIENTES"),
                       {QStringLiteral("IDCLIENTES"), QStringLiteral("GRUPOEMPRESAS"), QStringLiteral("CODIGO"),
                        QStringLiteral("NOMBRE"), QStringLiteral("RAZONSOCIAL"), QStringLiteral("DIRECCION"),
                        QStringLiteral("LOCALIDAD"), QStringLiteral("CODIGOPOSTAL"), QStringLiteral("PROVINCIA"),
                        QStringLiteral("PAIS"), QStringLiteral("TELEFONO1"), QStringLiteral("EMAIL1"),
                        QStringLiteral("NIF"), QStringLiteral("CLIENTEFUTURO"), QStringLiteral("DESCUENTO1"),
                        QStringLiteral("COMISION"), QStringLiteral("RIESGOCONCEDIDO"),
                        QStringLiteral("FACTURAAGRUPADA"), QStringLiteral("FACTURAACUMULADA"),
                        QStringLiteral("FACTURAPORALBARAN"), QStringLiteral("BLOQUEADO_SN"),
                        QStringLiteral("COPIASFACTURA"), QStringLiteral("FECHAALTACLIENTE"), QStringLiteral("RUTA"),
                        QStringLiteral("REGIMENIVA"), QStringLiteral("TARIFA"), QStringLiteral("FORMAPAGO"),
                        QStringLiteral("AGENTEVENTA"), QStringLiteral("ZONA"), QStringLiteral("TIPOCLIENTE"),
                        QStringLiteral("AGENCIATRANSPORTE"), QStringLiteral("GRUPOCLIENTES"),
                        QStringLiteral("CARACTERISTICACLIENTE1"), QStringLiteral("FECHAALTA"),
                        QStringLiteral("USUARIOALTA")});

    // The routes of each customer: its own, and the first customer of a group a second one.
    RowInserter routesOf(context, QStringLiteral("CLIENTESRUTAS"), {QStringLiteral("CLIENTE"), QStringLiteral("RUTA")});

    // Sales payment terms in the order the customers take them.
    const QStringList terms = {QStringLiteral("CON"), QStringLiteral("R30"), QStringLiteral("R60"),
                               QStringLiteral("TRA"), QStringLiteral("CHQ")};
    const auto &list = customers();
    // Counts the groups in the order they are visited, independently of their ids, since it
    // selects the half of the fixed list to use.
    int groupNumber = 0;
    for (const auto &groupRow : context.rows(QStringLiteral("GRUPOSEMPRESAS"))) {
        const int group = groupRow.id;
        // The agents of every company of the group, company by company.
        std::vector<SampleContext::Row> agents;
        // Agents are held under their company and the other lookups under the group, hence the two
        // steps. Customers take agents five places apart: with eight agents the first six get
        // positions 0, 5, 2, 7, 4 and 1. That step reaches all agents, given enough customers,
        // unless their count is a multiple of five.
        for (const auto &company : context.rowsOf(QStringLiteral("EMPRESAS"), group)) {
            for (const auto &agent : context.rowsOf(QStringLiteral("AGENTESVENTA"), company.id))
                agents.push_back(agent);
        }
        const auto routes = context.rowsOf(QStringLiteral("RUTAS"), group);
        const auto zones = context.rowsOf(QStringLiteral("ZONAS"), group);
        const auto types = context.rowsOf(QStringLiteral("TIPOSCLIENTES"), group);
        const auto customerGroups = context.rowsOf(QStringLiteral("GRUPOSCLIENTES"), group);
        const auto tariffs = context.rowsOf(QStringLiteral("TARIFAS"), group);
        const auto agencies = context.rowsOf(QStringLiteral("AGENCIASTRANSPORTE"), group);
        // Only the first three of these rows are ever used, through i % 3, so their order in the
        // context matters.
        const auto characteristics = context.rowsOf(QStringLiteral("CARACTERISTICASEMPRESA"), group);

        for (int i = 0; i < perGroup; ++i) {
            const int id = context.nextId(QStringLiteral("CLIENTES"));
            // Seven digits padded with zeros, starting again at 0000001 in each group, so a code
            // identifies a customer only together with its group.
            const QString code = QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0'));
            // Which fixed customer; past the list the names come again with a number.
            const int n = groupNumber * 6 + (i % 6) + (i / 6) * 12;
            const Customer &c = list.at(size_t(n % int(list.size())));
            const QString suffix = n < int(list.size()) ? QString() : QStringLiteral(" %1").arg(n / int(list.size()) + 1);
            // Negative, as it counts days back from the reference day. Both the customer's
            // registration date and the audit date use it, so the two agree.
            const int registered = -context.random().between(60, 2900);
            // The second customer of each group pays the equivalence surcharge.
            const QString regime = i % 6 == 1 ? QStringLiteral("REC") : QStringLiteral("GEN");
            // Exactly one invoicing flag is set: FACTURAACUMULADA when i % 6 is 2,
            // FACTURAPORALBARAN when it is 3, otherwise FACTURAAGRUPADA. The customer at 4 is
            // blocked. Payment terms run in a cycle of five, so the sixth customer gets CON like
            // the first. Random draws happen in the order written, because a braced list is
            // evaluated left to right; adding, moving or removing one changes what later columns
            // and customers receive.
            insert.insert({
                {QStringLiteral("IDCLIENTES"), id},
                {QStringLiteral("GRUPOEMPRESAS"), group},
                {QStringLiteral("CODIGO"), code},
                {QStringLiteral("NOMBRE"), c.name + suffix},
                {QStringLiteral("RAZONSOCIAL"), c.legalName},
                {QStringLiteral("DIRECCION"), QStringLiteral("C/ Mayor, %1 – bajo").arg(context.random().between(1, 150))},
                {QStringLiteral("LOCALIDAD"), c.town},
                {QStringLiteral("CODIGOPOSTAL"), c.postalCode},
                {QStringLiteral("PROVINCIA"), c.province},
                {QStringLiteral("PAIS"), QStringLiteral("España")},
                {QStringLiteral("TELEFONO1"), QStringLiteral("9%1").arg(context.random().between(10000000, 99999999))},
                {QStringLiteral("EMAIL1"), QStringLiteral("cliente%1@ejemplo.es").arg(id)},
                {QStringLiteral("NIF"), QStringLiteral("B%1").arg(context.random().between(10000000, 99999999))},
                {QStringLiteral("CLIENTEFUTURO"), 0},
                {QStringLiteral("DESCUENTO1"), i % 3 == 0 ? 5.0 : 0.0},
                {QStringLiteral("COMISION"), context.random().amount(0, 5, 2)},
                {QStringLiteral("RIESGOCONCEDIDO"), double(context.random().between(1, 20) * 500)},
                {QStringLiteral("FACTURAAGRUPADA"), i % 6 == 2 || i % 6 == 3 ? 0 : 1},
                {QStringLiteral("FACTURAACUMULADA"), i % 6 == 2 ? 1 : 0},
                {QStringLiteral("FACTURAPORALBARAN"), i % 6 == 3 ? 1 : 0},
                {QStringLiteral("BLOQUEADO_SN"), i % 6 == 4 ? 1 : 0},
                {QStringLiteral("COPIASFACTURA"), 1},
                {QStringLiteral("FECHAALTACLIENTE"),
                 QDateTime(context.referenceDay().addDays(registered), QTime(0, 0))},
                {QStringLiteral("RUTA"), nthId(routes, i)},
                {QStringLiteral("REGIMENIVA"), context.idOf(QStringLiteral("REGIMENESIVA"), group, regime)},
                {QStringLiteral("TARIFA"), nthId(tariffs, i)},
                {QStringLiteral("FORMAPAGO"),
                 context.idOf(QStringLiteral("FORMASPAGO"), group, terms.at(i % int(terms.size())))},
                {QStringLiteral("AGENTEVENTA"), nthId(agents, i * 5)},
                {QStringLiteral("ZONA"), nthId(zones, i)},
                {QStringLiteral("TIPOCLIENTE"), nthId(types, i)},
                {QStringLiteral("AGENCIATRANSPORTE"), nthId(agencies, i)},
                {QStringLiteral("GRUPOCLIENTES"), nthId(customerGroups, i)},
                // the values of characteristic 1 come first
                {QStringLiteral("CARACTERISTICACLIENTE1"), nthId(characteristics, i % 3)},
                {QStringLiteral("FECHAALTA"), context.auditDate(registered)},
                {QStringLiteral("USUARIOALTA"), admin},
            });
            // The order of these calls matters: the delivery notes address customers by their
            // place in the group and treat every sixth one as buying nothing.
            context.remember(QStringLiteral("CLIENTES"), {id, group, code});
            // Uses the same index as the RUTA column above, so the customer's main route is also
            // among its listed routes.
            routesOf.insert({{QStringLiteral("CLIENTE"), id}, {QStringLiteral("RUTA"), nthId(routes, i)}});
            // The second route differs from the first only if the group has at least two, since
            // index 1 wraps round to 0 in a list of one.
            if (i == 0)
                routesOf.insert({{QStringLiteral("CLIENTE"), id}, {QStringLiteral("RUTA"), nthId(routes, 1)}});
        }
        ++groupNumber;
    }
}
