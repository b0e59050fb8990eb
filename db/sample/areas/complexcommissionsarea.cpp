/*
 * Writes complex commission rules for each company that has agents and, for the first such
 * company, a worked settlement in the suite's work table. Agents are read back from the database
 * together with their profiles, because the rows need names and profile data besides ids. The
 * rules refer to agents by position in that list and to profiles by code. The companies, agents
 * and profiles therefore have to be written before this runs.
 */
#include "db/sample/areas/complexcommissionsarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include "platform/firebird/statement.h"

#include <cmath>

namespace {

// A rule can name a profile, an agent or both. Absent texts are "" and not a null pointer, since
// the code reads their first character to test them.
struct Rule
{
    const char *profile; // "" for a rule of one agent only
    int agent;           // index among the company's agents; -1 for every agent of the profile
    const char *articleType; // "" for null
    const char *calculation;
    double from;
    double to;
    double value;
    int active;
    bool open; // no end date
};

// value is a percentage for litres but an amount per unit for the other three quantities.
// Quantities that don't apply are 0 and so add no commission.
struct Settled
{
    int agent; // index among the company's agents
    const char *articleType;
    const char *calculation;
    double value;
    double litres;
    double returnable;
    double nonReturnable;
    double units;
};

// Rounds to cents, with halves going away from zero: 5.1075 becomes 510.75, then 511, then 5.11.
double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// Turns "" into NULL for optional columns. The pointer itself must not be null, as it is read at
// once.
QVariant textOrNull(const char *text)
{
    return *text ? QVariant(QString::fromLatin1(text)) : QVariant();
}

} // namespace

// A company without agents is passed over completely and gets no rules, not even those that name
// just a profile.
void ComplexCommissionsArea::fill(SampleContext &context) const
{
    // P: percent of the litres; I: an amount per box; X: a calculation the suite no longer offers.
    const Rule rules[] = {
        {"PRE", -1, "", "P", 0.0, 1000.0, 1.5, 1, false},
        {"PRE", -1, "E", "I", 0.0, 500.0, 0.25, 1, false},
        {"", 0, "A", "P", 1000.0, 99999.0, 2.0, 1, true},
        {"AUT", 1, "N", "X", 0.0, 99999.0, 3.0, 0, false},
    };
    // Rule rows have an id of their own, taken from the context; the settlement rows further down
    // are written without one.
    RowInserter ruleInsert(context, QStringLiteral("COMISIONESCOMPLEJAS"),
                           {QStringLiteral("IDCOMISIONESCOMPLEJAS"), QStringLiteral("EMPRESA"),
                            QStringLiteral("DESDE"), QStringLiteral("HASTA"), QStringLiteral("AGENTE"),
                            QStringLiteral("PERFIL"), QStringLiteral("TIPOARTICULO"), QStringLiteral("TIPOCALCULO"),
                            QStringLiteral("VALOR"), QStringLiteral("ACTIVO"), QStringLiteral("FECHAINICIO"),
                            QStringLiteral("FECHAFIN")});
    QStringList settlementColumns = {
        QStringLiteral("EMPRESA"),          QStringLiteral("AGENTE"),         QStringLiteral("CODIGOAGENTE"),
        QStringLiteral("NOMBREAGENTE"),     QStringLiteral("PERFIL"),         QStringLiteral("CODIGOPERFIL"),
        QStringLiteral("NOMBREPERFIL"),     QStringLiteral("TIPOARTICULO"),   QStringLiteral("TIPOCALCULO"),
        QStringLiteral("VALOR"),            QStringLiteral("LITROS"),         QStringLiteral("COMISIONLITROS"),
        QStringLiteral("RETORNABLES"),      QStringLiteral("COMISIONRETORNABLES"),
        QStringLiteral("NORETORNABLES"),    QStringLiteral("COMISIONNORETORNABLES"),
        QStringLiteral("UNIDADES"),         QStringLiteral("COMISIONUNIDADES"),
        QStringLiteral("TOTALCANTIDAD"),    QStringLiteral("TOTALCOMISION"),  QStringLiteral("FECHADESDE"),
        QStringLiteral("FECHAHASTA"),       QStringLiteral("CODIGOAGENTEDESDE"),
        QStringLiteral("CODIGOAGENTEHASTA"), QStringLiteral("CODIGORUTADESDE"), QStringLiteral("CODIGORUTAHASTA")};
    RowInserter settlementInsert(context, QStringLiteral("TMPLIQUIDACIONCOMISIONESCOMP"), settlementColumns);

    // Agents of a company with their profiles, in code order.
    fb::Statement agentsOf(context.attachment());
    // The left join keeps agents that have no profile, with columns 3 to 5 null. Rows are later
    // read by position, 0 to 2 for the agent's id, code and name and 3 to 5 for the profile's, so
    // the order of the selected columns must not change. Sorting by code makes position 0 the
    // agent with the lowest code.
    agentsOf.prepare(context.transaction(),
                     QStringLiteral("SELECT A.IDAGENTESVENTA, A.CODIGO, A.NOMBRE, P.IDAGENTESVENTA_PERFILES, P.CODIGO,"
                                    " P.NOMBRE FROM AGENTESVENTA A"
                                    " LEFT JOIN AGENTESVENTA_PERFILES P ON P.IDAGENTESVENTA_PERFILES = A.PERFIL"
                                    " WHERE A.EMPRESA = :EMPRESA ORDER BY A.CODIGO"));

    // Rules are valid from 365 days before the reference day to 365 days after it, both at
    // midnight, so the reference day falls inside the period.
    const QDateTime start(context.referenceDay().addDays(-365), QTime(0, 0));
    const QDateTime end(context.referenceDay().addDays(365), QTime(0, 0));
    // Cleared by the first company that has agents, which need not be the first one in the list.
    bool firstCompany = true;
    for (const auto &company : context.rows(QStringLiteral("EMPRESAS"))) {
        const int empresa = company.id;
        agentsOf.setParameter(QStringLiteral("EMPRESA"), empresa);
        agentsOf.execute(context.transaction());
        // The rows are copied out of the cursor because rules and settlement pick agents by
        // position, several times and in no fixed order.
        std::vector<QVariantList> agents;
        while (agentsOf.fetch()) {
            QVariantList row;
            for (int i = 0; i < agentsOf.columnCount(); ++i)
                row << agentsOf.value(i);
            agents.push_back(row);
        }
        // Has to come before the modulo operations below, which would otherwise divide by zero.
        if (agents.empty())
            continue;

        for (const Rule &r : rules) {
            // Both start as null, and stay so in the rule's row unless the rule names an agent or
            // a profile.
            QVariant agent;
            QVariant profile;
            // A position beyond the last agent wraps round: with a single agent, position 1
            // becomes 0. When the rule also names a profile, the id is taken from the agent's own
            // row, so the two stored values agree.
            if (r.agent >= 0) {
                const QVariantList &a = agents.at(size_t(r.agent) % agents.size());
                agent = a.at(0);
                profile = *r.profile ? a.at(3) : QVariant();
            }
            // Reached with no profile yet when the rule covers a whole profile or when its agent
            // has none. The code is then searched among this company's profiles, and the column
            // stays null if none matches. The first rule thus stores PRE without an agent, the
            // third the first agent without a profile, and the fourth both.
            if (*r.profile && profile.isNull()) {
                for (const auto &p : context.rowsOf(QStringLiteral("AGENTESVENTA_PERFILES"), empresa)) {
                    if (p.code == QLatin1String(r.profile))
                        profile = p.id;
                }
            }
            // An open rule is stored with a null FECHAFIN. The inactive rule is inserted like the
            // others, with ACTIVO 0.
            ruleInsert.insert({{QStringLiteral("IDCOMISIONESCOMPLEJAS"), context.nextId(QStringLiteral("COMISIONESCOMPLEJAS"))},
                               {QStringLiteral("EMPRESA"), empresa},
                               {QStringLiteral("DESDE"), r.from},
                               {QStringLiteral("HASTA"), r.to},
                               {QStringLiteral("AGENTE"), agent},
                               {QStringLiteral("PERFIL"), profile},
                               {QStringLiteral("TIPOARTICULO"), textOrNull(r.articleType)},
                               {QStringLiteral("TIPOCALCULO"), QString::fromLatin1(r.calculation)},
                               {QStringLiteral("VALOR"), r.value},
                               {QStringLiteral("ACTIVO"), r.active},
                               {QStringLiteral("FECHAINICIO"), start},
                               {QStringLiteral("FECHAFIN"), r.open ? QVariant() : QVariant(end)}});
        }

        // The settlement is written once; later companies stop here with just their rules.
        if (!firstCompany)
            continue;
        firstCompany = false;
        // A settlement of the last month, as the suite leaves it in its work table.
        const Settled settled[] = {
            {0, "", "P", 1.5, 340.5, 0, 0, 0},
            {0, "E", "I", 0.25, 0, 120, 36, 0},
            {1, "N", "X", 3.0, 0, 0, 0, 48},
        };
        // Covers 30 days, from 38 to 8 days before the reference day.
        const QDateTime from(context.referenceDay().addDays(-38), QTime(0, 0));
        const QDateTime to(context.referenceDay().addDays(-8), QTime(0, 0));
        for (const Settled &s : settled) {
            const QVariantList &a = agents.at(size_t(s.agent) % agents.size());
            // The one commission taken as a percentage, hence the division by 100: 340.5 litres at
            // 1.5 give 5.1075, stored as 5.11. The others multiply directly: 120 and 36 at 0.25
            // give 30.00 and 9.00, and 48 at 3.0 gives 144.00.
            const double litres = round2(s.litres * s.value / 100.0);
            const double returnable = round2(s.returnable * s.value);
            const double nonReturnable = round2(s.nonReturnable * s.value);
            const double units = round2(s.units * s.value);
            // The total adds parts that are already rounded, so it matches the columns shown
            // beside it; rounding again clears the binary remainder of the sum. The second row has
            // a quantity of 156 and a commission of 39.00. Agent and profile codes and names are
            // stored as text next to their ids, and the code ranges 01 to 99 are fixed values, not
            // derived from the agents found.
            settlementInsert.insert({{QStringLiteral("EMPRESA"), empresa},
                                     {QStringLiteral("AGENTE"), a.at(0)},
                                     {QStringLiteral("CODIGOAGENTE"), a.at(1)},
                                     {QStringLiteral("NOMBREAGENTE"), a.at(2)},
                                     {QStringLiteral("PERFIL"), a.at(3)},
                                     {QStringLiteral("CODIGOPERFIL"), a.at(4)},
                                     {QStringLiteral("NOMBREPERFIL"), a.at(5)},
                                     {QStringLiteral("TIPOARTICULO"), textOrNull(s.articleType)},
                                     {QStringLiteral("TIPOCALCULO"), QString::fromLatin1(s.calculation)},
                                     {QStringLiteral("VALOR"), s.value},
                                     {QStringLiteral("LITROS"), s.litres},
                                     {QStringLiteral("COMISIONLITROS"), litres},
                                     {QStringLiteral("RETORNABLES"), s.returnable},
                                     {QStringLiteral("COMISIONRETORNABLES"), returnable},
                                     {QStringLiteral("NORETORNABLES"), s.nonReturnable},
                                     {QStringLiteral("COMISIONNORETORNABLES"), nonReturnable},
                                     {QStringLiteral("UNIDADES"), s.units},
                                     {QStringLiteral("COMISIONUNIDADES"), units},
                                     {QStringLiteral("TOTALCANTIDAD"), s.litres + s.returnable + s.nonReturnable + s.units},
                                     {QStringLiteral("TOTALCOMISION"), round2(litres + returnable + nonReturnable + units)},
                                     {QStringLiteral("FECHADESDE"), from},
                                     {QStringLiteral("FECHAHASTA"), to},
                                     {QStringLiteral("CODIGOAGENTEDESDE"), QStringLiteral("01")},
                                     {QStringLiteral("CODIGOAGENTEHASTA"), QStringLiteral("99")},
                                     {QStringLiteral("CODIGORUTADESDE"), QStringLiteral("01")},
                                     {QStringLiteral("CODIGORUTAHASTA"), QStringLiteral("99")}});
        }
    }
}
