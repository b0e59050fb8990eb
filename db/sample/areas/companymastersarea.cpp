/*
 * Gives each remembered company its document series, invoice series, agent profiles and sales
 * agents, and then updates the company's row to point at some of them. The companies must exist
 * already, and so must the VAT types, warehouses and routes of their groups, which are looked up
 * but not created here. Within a company the order counts: agents need the profile ids, and the
 * final update looks up the series and the agent remembered moments before. Small fixed tables
 * supply the values, and the context's scale decides how many agents there are.
 */
#include "db/sample/areas/companymastersarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"
#include "db/sample/samplenames.h"

#include "platform/firebird/statement.h"

// The inserters and the update are set up once, ahead of the loop, and serve all the companies.
void CompanyMastersArea::fill(SampleContext &context) const
{
    const int admin = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("SYSDBA"));

    RowInserter seriesInsert(context, QStringLiteral("SERIESDOCUMENTOS"),
                             {QStringLiteral("IDSERIESDOCUMENTOS"), QStringLiteral("EMPRESA"),
                              QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("FECHAALTA"),
                              QStringLiteral("USUARIOALTA")});
    RowInserter invoiceSeriesInsert(context, QStringLiteral("SERIESFACTURAS"),
                                    {QStringLiteral("IDSERIESFACTURAS"), QStringLiteral("EMPRESA"),
                                     QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
                                     QStringLiteral("PRIVADOSN"), QStringLiteral("FECHAALTA"),
                                     QStringLiteral("USUARIOALTA")});
    RowInserter profileInsert(context, QStringLiteral("AGENTESVENTA_PERFILES"),
                              {QStringLiteral("IDAGENTESVENTA_PERFILES"), QStringLiteral("EMPRESA"),
                               QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")});
    RowInserter agentInsert(context, QStringLiteral("AGENTESVENTA"),
                            {QStringLiteral("IDAGENTESVENTA"), QStringLiteral("EMPRESA"),
                             QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("PERFIL"),
                             QStringLiteral("PORCENTAJECOMISION"), QStringLiteral("IMPORTECOMISION"),
                             QStringLiteral("COMISIONFIJA"), QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    // A plain statement rather than a RowInserter, because it changes company rows that another
    // area inserted with these links still unset.
    fb::Statement links(context.attachment());
    links.prepare(context.transaction(),
                  QStringLiteral("UPDATE EMPRESAS SET IVAPORTES = :IVAPORTES, IVAFINANCIACION = :IVAFINANCIACION,"
                                 " IVAINTRACOMUNITARIO = :IVAINTRACOMUNITARIO,"
                                 " EDI_SERIEPEDIDOS = :EDI_SERIEPEDIDOS, EDI_ALMACENPEDIDOS = :EDI_ALMACENPEDIDOS,"
                                 " EDI_AGENTEPEDIDOS = :EDI_AGENTEPEDIDOS, EDI_RUTAPEDIDOS = :EDI_RUTAPEDIDOS"
                                 " WHERE IDEMPRESAS = :IDEMPRESAS"));

    // Shared by three tables, but flag is written just for the invoice series, as PRIVADOSN; the
    // document series and profiles carry 0 there and ignore it.
    struct Named
    {
        const char *code;
        QString name;
        int flag;
    };
    // Series A has to stay in this list: the update at the end looks it up as the series of EDI
    // orders.
    const Named documentSeries[] = {
        {"A", QStringLiteral("Serie general"), 0},
        {"B", QStringLiteral("Serie “B” – Año anterior"), 0},
        {"R", QStringLiteral("Reparto en ruta"), 0},
    };
    // The commission cases search for invoice 1 of the series coded A, so that code is relied on
    // outside this area too.
    const Named invoiceSeries[] = {
        {"A", QStringLiteral("Facturas"), 0},
        {"R", QStringLiteral("Facturas rectificativas"), 0},
        {"P", QStringLiteral("Proformas"), 1}, // private (pro-forma) series
    };
    // The agents' own commissions, in turn: percentage, amount per unit, fixed amount.
    const struct
    {
        double percent;
        double perUnit;
        double fixed;
    } commissions[] = {{3.0, 0.0, 0.0}, {5.0, 0.05, 150.0}, {2.5, 0.1, 0.0}, {4.0, 0.0, 90.0}};
    // The complex commission rules find these profiles by the codes PRE and AUT; a changed code
    // would leave those rules without a profile.
    const Named profiles[] = {
        {"PRE", QStringLiteral("Preventa"), 0},
        {"AUT", QStringLiteral("Autoventa"), 0},
    };

    for (const auto &company : context.rows(QStringLiteral("EMPRESAS"))) {
        // The company's id is the owner of what is created in this pass; its group, used further
        // down, is the owner of the shared masters.
        const int empresa = company.id;
        for (const Named &s : documentSeries) {
            const int id = context.nextId(QStringLiteral("SERIESDOCUMENTOS"));
            seriesInsert.insert({{QStringLiteral("IDSERIESDOCUMENTOS"), id},
                                 {QStringLiteral("EMPRESA"), empresa},
                                 {QStringLiteral("CODIGO"), QString::fromLatin1(s.code)},
                                 {QStringLiteral("NOMBRE"), s.name},
                                 {QStringLiteral("FECHAALTA"), context.auditDate(-365)},
                                 {QStringLiteral("USUARIOALTA"), admin}});
            // Every company has a series A, so the owner is what lets idOf find the right one
            // later.
            context.remember(QStringLiteral("SERIESDOCUMENTOS"), {id, empresa, QString::fromLatin1(s.code)});
        }
        for (const Named &s : invoiceSeries) {
            const int id = context.nextId(QStringLiteral("SERIESFACTURAS"));
            invoiceSeriesInsert.insert({{QStringLiteral("IDSERIESFACTURAS"), id},
                                        {QStringLiteral("EMPRESA"), empresa},
                                        {QStringLiteral("CODIGO"), QString::fromLatin1(s.code)},
                                        {QStringLiteral("NOMBRE"), s.name},
                                        {QStringLiteral("PRIVADOSN"), s.flag},
                                        {QStringLiteral("FECHAALTA"), context.auditDate(-365)},
                                        {QStringLiteral("USUARIOALTA"), admin}});
            context.remember(QStringLiteral("SERIESFACTURAS"), {id, empresa, QString::fromLatin1(s.code)});
        }
        // Starts empty for each company, so an agent can't be given a profile that belongs to
        // another one.
        std::vector<int> profileIds;
        for (const Named &p : profiles) {
            const int id = context.nextId(QStringLiteral("AGENTESVENTA_PERFILES"));
            profileInsert.insert({{QStringLiteral("IDAGENTESVENTA_PERFILES"), id},
                                  {QStringLiteral("EMPRESA"), empresa},
                                  {QStringLiteral("CODIGO"), QString::fromLatin1(p.code)},
                                  {QStringLiteral("NOMBRE"), p.name}});
            context.remember(QStringLiteral("AGENTESVENTA_PERFILES"), {id, empresa, QString::fromLatin1(p.code)});
            profileIds.push_back(id);
        }
        // A multiple of four, so each row of commissions is used equally often; at scale 1 there
        // are four agents and each row is used once.
        const int agents = 4 * context.scale();
        for (int i = 0; i < agents; ++i) {
            const int id = context.nextId(QStringLiteral("AGENTESVENTA"));
            // The loop counts from 0 and the codes from 1.
            const QString code = samplenames::code(i + 1);
            // Profiles alternate and commissions go round in fours, so the pairing is fixed: even
            // positions get PRE with 3.0 or 2.5 percent, odd ones AUT with 5.0 or 4.0. The 4 is
            // the length of commissions and must follow it. Adding the company id to the name
            // index makes each company start at a different person: the second agent of company 1
            // and the first of company 2 both use index 2.
            agentInsert.insert({{QStringLiteral("IDAGENTESVENTA"), id},
                                {QStringLiteral("EMPRESA"), empresa},
                                {QStringLiteral("CODIGO"), code},
                                {QStringLiteral("NOMBRE"), samplenames::nth(samplenames::people(), i + empresa)},
                                {QStringLiteral("PERFIL"), profileIds.at(size_t(i) % profileIds.size())},
                                {QStringLiteral("PORCENTAJECOMISION"), commissions[i % 4].percent},
                                {QStringLiteral("IMPORTECOMISION"), commissions[i % 4].perUnit},
                                {QStringLiteral("COMISIONFIJA"), commissions[i % 4].fixed},
                                {QStringLiteral("FECHAALTA"), context.auditDate(-context.random().between(30, 360))},
                                {QStringLiteral("USUARIOALTA"), admin}});
            context.remember(QStringLiteral("AGENTESVENTA"), {id, empresa, code});
        }

        // Owner of a company is its group, under which VAT types, warehouses and routes are
        // registered. Using the company's id for those lookups would search under the wrong owner.
        const int group = company.owner;
        // Drops the previous company's values before the new ones are set on the reused statement.
        links.clearParameters();
        // Carriage and financing share the VAT type coded G, while intra-community sales use the
        // one coded E.
        links.setParameter(QStringLiteral("IVAPORTES"), context.idOf(QStringLiteral("TABLAIVA"), group, QStringLiteral("G")));
        links.setParameter(QStringLiteral("IVAFINANCIACION"), context.idOf(QStringLiteral("TABLAIVA"), group, QStringLiteral("G")));
        links.setParameter(QStringLiteral("IVAINTRACOMUNITARIO"), context.idOf(QStringLiteral("TABLAIVA"), group, QStringLiteral("E")));
        // Can be resolved because the series of this company were remembered earlier in this same
        // pass.
        links.setParameter(QStringLiteral("EDI_SERIEPEDIDOS"), context.idOf(QStringLiteral("SERIESDOCUMENTOS"), empresa, QStringLiteral("A")));
        links.setParameter(QStringLiteral("EDI_ALMACENPEDIDOS"), context.idOf(QStringLiteral("ALMACENES"), group, QStringLiteral("01")));
        // Expects the first agent of the company to carry the code 01, so it depends on how
        // samplenames::code writes the number 1.
        links.setParameter(QStringLiteral("EDI_AGENTEPEDIDOS"), context.idOf(QStringLiteral("AGENTESVENTA"), empresa, QStringLiteral("01")));
        links.setParameter(QStringLiteral("EDI_RUTAPEDIDOS"), context.idOf(QStringLiteral("RUTAS"), group, QStringLiteral("01")));
        // Restricts the update to the current company's row.
        links.setParameter(QStringLiteral("IDEMPRESAS"), empresa);
        links.execute(context.transaction());
    }
}
