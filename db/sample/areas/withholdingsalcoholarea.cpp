/*
 * Adds alcohol data to articles and to two invoices of company 1, and gives company 3 a set of
 * invoices with withholdings. The alcohol part and the change to invoice 3 are direct SQL on rows
 * that already exist. The withholding invoices are copies of one model invoice: each entry of
 * kFacturas becomes a map of replaced columns and a list of bound values, which are handed to
 * copyRows together. If the model is not found, the copies are left out but the earlier changes
 * stay.
 */
#include "db/sample/areas/withholdingsalcoholarea.h"

#include "db/sample/areas/copyrow.h"
#include "db/sample/samplecontext.h"

#include <QDateTime>

namespace {

// Serves as the company's id in the SQL and as the owner in the context's lookups, so both must
// mean the same company.
const int kEmpresa = 3;

// Returns the first column of the first row, or a null QVariant when the query gives no row.
// Callers test isNull() to skip what depends on a row that may not exist.
QVariant primero(SampleContext &context, const QString &sql, const std::vector<std::pair<QString, QVariant>> &valores)
{
    const auto filas = context.select(sql, valores);
    return filas.empty() || filas.front().isEmpty() ? QVariant() : filas.front().at(0);
}

// One withholding slot. An empty {} has null pointers and zeros, which are stored as null type and
// id and as 0 percentage and amount.
struct Retencion
{
    const char *tipo; // nullptr: none ("A" before VAT, else after)
    const char *codigo; // withholding type of the group ("PRO", "ARR")
    // The amount is stored and subtracted as given; it isn't calculated from the percentage.
    double porcentaje, importe;
};

// One invoice to copy from the model. The series is looked up in the company and the customer in
// its group.
struct Factura
{
    const char *serie;
    int numero;
    const char *cliente;
    // Added to the reference day as it stands, so -10 is ten days before it.
    int dias; // from the reference day
    QTime hora;
    double base, iva;
    // Position matters, since each slot has its own columns. Gaps are allowed: A 2404 leaves the
    // first two empty and uses the third.
    Retencion r[3];
};

// Base and VAT as given; the total is base + VAT less the three amounts.
const Factura kFacturas[] = {
    {"A", 2400, "0000001", -10, QTime(10, 0), 100, 21, {{"A", "PRO", 15, 15}, {}, {}}},
    {"A", 2401, "0000002", -9, QTime(10, 0), 200, 42, {{"D", "ARR", 7, 14}, {}, {}}},
    {"A", 2402, "0000003", -8, QTime(10, 0), 200, 42, {{"A", "PRO", 15, 30}, {"D", "ARR", 2, 4.84}, {}}},
    {"A", 2403, "0000001", -7, QTime(10, 0), 100, 21,
     {{"A", "PRO", 15, 15}, {"D", "ARR", 1, 1.21}, {"A", "PRO", 0.5, 0.5}}},
    {"A", 2404, "0000002", -6, QTime(10, 0), 100, 21, {{nullptr, nullptr, 0, 0}, {}, {"D", "ARR", 3, 3}}},
    // An amount without a percentage: no withholding for the summary.
    {"A", 2405, "0000003", -5, QTime(10, 0), 100, 21, {{nullptr, nullptr, 0, 5}, {}, {}}},
    {"A", 2406, "0000001", -4, QTime(10, 0), 100, 21, {{}, {}, {}}},
    {"R", 5, "0000002", -1, QTime(23, 59), 50, 10.5, {{"A", "PRO", 15, 7.5}, {}, {}}},
};

} // namespace

void WithholdingsAlcoholArea::fill(SampleContext &context) const
{
    // The articles' alcohol data, in every group.
    struct Alcohol
    {
        const char *articulo;
        double grado;
        const char *tipo;
        // Litres per unit, as the seal row further down multiplies it: 0.7 × 10 = 7.
        double capacidad;
    };
    const Alcohol alcoholes[] = {{"AR0001", 4.5, "CER", 1.0}, {"AR0002", 13, "VIN", 0.7}, {"AR0003", 40, "DES", 1.5}};
    // The update matches on the article code alone, which is how it reaches the article in each
    // group.
    for (const Alcohol &a : alcoholes)
        context.select(QStringLiteral("UPDATE ARTICULOS SET ALCOHOL_GRADO = :G, ALCOHOL_TIPO = :T,"
                                       " ALCOHOL_CAPACIDAD = :C WHERE CODIGO = :A"),
                        {{QStringLiteral("G"), a.grado},
                         {QStringLiteral("T"), QLatin1String(a.tipo)},
                         {QStringLiteral("C"), a.capacidad},
                         {QStringLiteral("A"), QLatin1String(a.articulo)}});

    // Invoice 3 of every company: its withholding of type "PRO", before VAT.
    context.select(QStringLiteral("UPDATE FACTURASVENTA F SET F.TIPORETENCIONIRPF = 'A', F.IDTIPORETENCIONIRPF ="
                                   " (SELECT T.IDTIPOSRETENCIONIRPF FROM TIPOSRETENCIONIRPF T JOIN EMPRESAS E"
                                   " ON E.GRUPOEMPRESAS = T.GRUPOEMPRESAS WHERE E.IDEMPRESAS = F.EMPRESA"
                                   " AND T.CODIGO = 'PRO') WHERE F.NUMERO = 3 AND F.PORCENTAJERETENCION <> 0"),
                    {});

    // Company 1's invoice A 700, stamped 23:59: spirits and their seals.
    const QVariant a700 = primero(context,
                                  QStringLiteral("SELECT F.IDFACTURASVENTA FROM FACTURASVENTA F JOIN SERIESFACTURAS S"
                                                 " ON S.IDSERIESFACTURAS = F.SERIEFACTURA WHERE F.EMPRESA = 1"
                                                 " AND S.CODIGO = 'A' AND F.NUMERO = 700"),
                                  {});
    // An absent invoice skips just its own rows, and the steps after it still run.
    if (!a700.isNull()) {
        context.select(QStringLiteral("INSERT INTO ALCOHOL_RESUMENGRADO (IDFACTURAVENTA, GRADO, LITROS, TIPO)"
                                       " VALUES (:F, 40, 7, 'DES')"),
                        {{QStringLiteral("F"), a700}});
        // The figures agree with the strength row above: 10 seals of 0.7 make the same 7 litres.
        context.select(QStringLiteral("INSERT INTO ALCOHOL_RESUMENPRECINTAS (IDFACTURAVENTA, CAPACIDAD, CANTIDAD,"
                                       " LITROS) VALUES (:F, 0.7, 10, 7)"),
                        {{QStringLiteral("F"), a700}});
    }

    // Company 1's proforma P 701: beer, in a series of its own.
    const QVariant p701 = primero(context,
                                  QStringLiteral("SELECT F.IDFACTURASVENTA FROM FACTURASVENTA F JOIN SERIESFACTURAS S"
                                                 " ON S.IDSERIESFACTURAS = F.SERIEFACTURA WHERE F.EMPRESA = 1"
                                                 " AND S.CODIGO = 'P' AND F.NUMERO = 701"),
                                  {});
    // The proforma gets a strength row but no seals row.
    if (!p701.isNull())
        context.select(QStringLiteral("INSERT INTO ALCOHOL_RESUMENGRADO (IDFACTURAVENTA, GRADO, LITROS, TIPO)"
                                      " VALUES (:F, 4.5, 3.3, 'CER')"),
                       {{QStringLiteral("F"), p701}});

    // The withholding cases of company 3, copies of its invoice A 1.
    const QVariant modelo = primero(context,
                                    QStringLiteral("SELECT F.IDFACTURASVENTA FROM FACTURASVENTA F JOIN SERIESFACTURAS S"
                                                   " ON S.IDSERIESFACTURAS = F.SERIEFACTURA WHERE F.EMPRESA = :E"
                                                   " AND S.CODIGO = 'A' AND F.NUMERO = 1"),
                                    {{QStringLiteral("E"), kEmpresa}});
    // The customers and withholding types below are looked up by this group, so it is read from
    // the company's row.
    const QVariant grupo = primero(context, QStringLiteral("SELECT GRUPOEMPRESAS FROM EMPRESAS WHERE IDEMPRESAS = :E"),
                                   {{QStringLiteral("E"), kEmpresa}});
    // The copies need both values: the model to copy from and the group to resolve codes. This
    // ends the whole method, so a step that doesn't depend on them belongs above it.
    if (modelo.isNull() || grupo.isNull())
        return;
    for (const Factura &f : kFacturas) {
        const int id = context.nextId(QStringLiteral("FACTURASVENTA"));
        // Starts as base plus VAT and is reduced in the slot loop, so it can't be bound until that
        // loop has ended.
        double total = f.base + f.iva;
        // Columns that must differ from the model, each with the SQL expression for its new value.
        // Parameters are cast because a bare parameter in a select list gives the engine no type
        // to infer. The customer's name, company name and tax number are read from CLIENTES, so
        // they match the new customer rather than the model's.
        QMap<QString, QString> cambios = {
            {QStringLiteral("IDFACTURASVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
            {QStringLiteral("SERIEFACTURA"), QStringLiteral("CAST(:SERIE AS INTEGER)")},
            {QStringLiteral("NUMERO"), QStringLiteral("CAST(:NUMERO AS INTEGER)")},
            {QStringLiteral("CLIENTE"), QStringLiteral("CAST(:CLIENTE AS INTEGER)")},
            {QStringLiteral("FECHAALTAFACTURA"), QStringLiteral("CAST(:FECHA AS TIMESTAMP)")},
            {QStringLiteral("NOMBRECLIENTE"), QStringLiteral("(SELECT C.NOMBRE FROM CLIENTES C"
                                                             " WHERE C.IDCLIENTES = CAST(:CLIENTE AS INTEGER))")},
            {QStringLiteral("RAZONSOCIALCLIENTE"), QStringLiteral("(SELECT C.RAZONSOCIAL FROM CLIENTES C"
                                                                  " WHERE C.IDCLIENTES = CAST(:CLIENTE AS INTEGER))")},
            {QStringLiteral("NIFCLIENTE"), QStringLiteral("(SELECT C.NIF FROM CLIENTES C"
                                                          " WHERE C.IDCLIENTES = CAST(:CLIENTE AS INTEGER))")},
            {QStringLiteral("TOTALBRUTO"), QStringLiteral("CAST(:BASE AS DOUBLE PRECISION)")},
            {QStringLiteral("TOTALBASE"), QStringLiteral("CAST(:BASE AS DOUBLE PRECISION)")},
            {QStringLiteral("TOTALIVA"), QStringLiteral("CAST(:IVA AS DOUBLE PRECISION)")},
            {QStringLiteral("TOTALRECARGO"), QStringLiteral("0")},
            {QStringLiteral("TOTALFACTURA"), QStringLiteral("CAST(:TOTAL AS DOUBLE PRECISION)")},
            {QStringLiteral("TOTALCOSTE"), QStringLiteral("0")},
            {QStringLiteral("IMPORTECOBRADO"), QStringLiteral("0")},
            {QStringLiteral("CONTABILIZADO"), QStringLiteral("0")}};
        // Values for the parameters named in the map, without the colon. BASE and CLIENTE are
        // bound once although several expressions use them. MODELO appears in none of them: it
        // serves the condition that selects the row to copy.
        std::vector<std::pair<QString, QVariant>> valores = {
            {QStringLiteral("ID"), id},
            {QStringLiteral("SERIE"), context.idOf(QStringLiteral("SERIESFACTURAS"), kEmpresa, QLatin1String(f.serie))},
            {QStringLiteral("NUMERO"), f.numero},
            {QStringLiteral("CLIENTE"), context.idOf(QStringLiteral("CLIENTES"), grupo.toInt(), QLatin1String(f.cliente))},
            {QStringLiteral("FECHA"), QDateTime(context.referenceDay().addDays(f.dias), f.hora)},
            {QStringLiteral("BASE"), f.base},
            {QStringLiteral("IVA"), f.iva},
            {QStringLiteral("MODELO"), modelo}};
        // The first slot's columns have no suffix, while the parameters are numbered from 1: the
        // second slot writes TIPORETENCIONIRPF_2 from :TIPO2.
        static const char *const sufijos[] = {"", "_2", "_3"};
        // All three slots are replaced, empty ones too, so no withholding of the model is carried
        // into a copy.
        for (int i = 0; i < 3; ++i) {
            const Retencion &r = f.r[i];
            const QString s = QLatin1String(sufijos[i]);
            const QString n = QString::number(i + 1);
            // Applies to a slot without a type or percentage as well: A 2405 loses its 5 and ends
            // at 116.
            total -= r.importe;
            cambios.insert(QStringLiteral("TIPORETENCIONIRPF") + s, QStringLiteral("CAST(:TIPO%1 AS CHAR(1))").arg(n));
            cambios.insert(QStringLiteral("IDTIPORETENCIONIRPF") + s, QStringLiteral("CAST(:IDTIPO%1 AS INTEGER)").arg(n));
            cambios.insert(QStringLiteral("PORCENTAJERETENCION") + s,
                           QStringLiteral("CAST(:PORC%1 AS DOUBLE PRECISION)").arg(n));
            cambios.insert(QStringLiteral("IMPORTERETENCION") + s, QStringLiteral("CAST(:IMP%1 AS DOUBLE PRECISION)").arg(n));
            valores.push_back({QStringLiteral("TIPO") + n, r.tipo ? QVariant(QLatin1String(r.tipo)) : QVariant()});
            // The code is resolved only when there is one; an empty slot stores a null id.
            valores.push_back({QStringLiteral("IDTIPO") + n,
                               r.codigo ? QVariant(context.idOf(QStringLiteral("TIPOSRETENCIONIRPF"), grupo.toInt(),
                                                                QLatin1String(r.codigo)))
                                        : QVariant()});
            valores.push_back({QStringLiteral("PORC") + n, r.porcentaje});
            valores.push_back({QStringLiteral("IMP") + n, r.importe});
        }
        // Rounds to cents to remove what binary subtraction leaves behind. For A 2402, 242 - 30 -
        // 4.84 is stored as 207.16.
        valores.push_back({QStringLiteral("TOTAL"), qRound64(total * 100) / 100.0});
        // Must follow the loop and the TOTAL entry, as the map refers to parameters that are bound
        // there.
        copyRows(context, QStringLiteral("FACTURASVENTA"), cambios, QStringLiteral("IDFACTURASVENTA = :MODELO"), valores);
        // One count per entry, as the condition on the id selects a single model row.
        context.countInsert(QStringLiteral("FACTURASVENTA"));
        // Numbered as the invoices made in the ordinary way, R 5 has its agents' summary as A 1.
        if (f.numero < 700)
            copyRows(context, QStringLiteral("RESUMENVENTAAGENTES"),
                     {{QStringLiteral("IDRESUMENVENTAAGENTES"), QStringLiteral("GEN_ID(GENIDRESUMENVENTAAGENTES, 1)")},
                      {QStringLiteral("FACTURAVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
                      {QStringLiteral("FECHARESUMEN"), QStringLiteral("CAST(:FECHA AS TIMESTAMP)")}},
                     QStringLiteral("FACTURAVENTA = :MODELO"),
                     {{QStringLiteral("ID"), id},
                      {QStringLiteral("FECHA"), QDateTime(context.referenceDay().addDays(f.dias), f.hora)},
                      {QStringLiteral("MODELO"), modelo}});
        // Registered under series and number joined without a separator, such as "A2400" or "R5",
        // with the company as owner.
        context.remember(QStringLiteral("FACTURASVENTA"),
                         {id, kEmpresa, QStringLiteral("%1%2").arg(QLatin1String(f.serie)).arg(f.numero)});
    }
}
