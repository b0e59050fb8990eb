/*
 * Adds customers and invoices to company 3 by copying existing rows and replacing chosen columns.
 * It first sets the kind of the VAT regimes, then finds a model invoice, copies one customer per
 * entry of kClientes and finally one invoice per entry of kFacturas. Customers must come first:
 * the invoices find their ids by code in a map, and their copy statement reads name, tax number,
 * payment method and regime from the new customer rows. Each copied row is then counted and
 * remembered in the context.
 */
#include "db/sample/areas/operationslistingarea.h"

#include "db/sample/areas/copyrow.h"
#include "db/sample/samplecontext.h"

#include <QDateTime>

namespace {

const int kEmpresa = 3;

// Returns the first column of the first row, or a null QVariant when there is no row or the row is
// empty. Callers test with isNull, which also covers a null stored in the database.
QVariant primero(SampleContext &context, const QString &sql, const std::vector<std::pair<QString, QVariant>> &valores)
{
    const auto filas = context.select(sql, valores);
    return filas.empty() || filas.front().isEmpty() ? QVariant() : filas.front().at(0);
}

struct Cliente
{
    const char *codigo;
    // Looked up by code in the group of company 3; if it is missing, fill stops before any invoice
    // is written.
    const char *modelo; // the customer of group 1 it copies
    const char *nombre;
    const char *direccion;
    const char *nif; // nullptr: none
};

// The last two amounts of the table below hang on pairs here: CT0001 and CT0002 share a tax
// number, so a total by tax number differs from a total by customer. The invoices name customers
// by code, so a code changed here must be changed there too.
const Cliente kClientes[] = {
    {"CT0001", "0000001", "Zapatería Zamora", "Calle Mayor, 12", "B34700001"},
    {"CT0002", "0000001", "Bodegas Berrocal", "Avenida del Puerto, 7", "B34700001"},
    {"CT0003", "0000002", "Cliente sin NIF Uno", "Plaza Nueva, 1", nullptr},
    {"CT0004", "0000002", "Cliente sin NIF Dos", "Plaza Nueva, 2", nullptr},
    {"CT0005", "0000002", "Cliente NIF vacío Uno", "Calle Ancha, 5", ""},
    {"CT0006", "0000002", "Cliente NIF vacío Dos", "Calle Ancha, 6", ""},
    {"CT0007", "0000001", "Cliente en el umbral", "Camino Real, 3005", "B34700007"},
    {"CT0008", "0000001", "Cliente bajo el umbral", "Camino Real, 3004", "B34700008"},
    {"CT0009", "0000001", "Cliente sin operaciones computables", "Calle Sur, 9", "B34700009"},
};

struct Factura
{
    int numero;
    const char *cliente;
    const char *serie;
    // An offset added to the earlier of the two years, not a year itself.
    int anio; // 0: the year before the reference day's, 1: its year
    int mes, dia;
    QTime hora;
    // What the invoice comes to after withholding; the base is worked out from it as total plus
    // retencion.
    double total;
    double retencion;
    // Only a code set here overrides the regime; with nullptr the statement falls back on the one
    // of the copied customer.
    const char *regimen; // nullptr: the customer's
    const char *agente;
};

const Factura kFacturas[] = {
    {2300, "CT0001", "A", 0, 2, 10, QTime(10, 0), 1000.00, 0, nullptr, "01"},
    {2301, "CT0001", "A", 0, 5, 15, QTime(10, 0), 800.00, 0, nullptr, "01"},
    {2302, "CT0001", "A", 0, 8, 15, QTime(10, 0), 600.00, 0, nullptr, "01"},
    {2303, "CT0001", "A", 0, 11, 15, QTime(10, 0), 400.00, 0, nullptr, "01"},
    {2304, "CT0001", "A", 0, 11, 20, QTime(10, 0), -150.00, 0, nullptr, "01"},
    {2305, "CT0001", "P", 0, 5, 20, QTime(10, 0), 9000.00, 0, nullptr, "01"},
    {2306, "CT0001", "A", 0, 8, 20, QTime(10, 0), 9000.00, 1350.00, nullptr, "01"},
    {2307, "CT0001", "A", 0, 2, 20, QTime(10, 0), 9000.00, 0, "INT", "01"},
    {2308, "CT0001", "A", 1, 3, 31, QTime(23, 59), 700.00, 0, nullptr, "01"},
    {2309, "CT0001", "A", 1, 5, 15, QTime(10, 0), 500.00, 0, nullptr, "01"},
    {2310, "CT0002", "A", 0, 2, 20, QTime(10, 0), 300.00, 0, nullptr, "01"},
    {2311, "CT0002", "A", 0, 8, 20, QTime(10, 0), 250.00, 0, nullptr, "01"},
    {2312, "CT0002", "A", 1, 11, 15, QTime(10, 0), 200.00, 0, nullptr, "01"},
    {2313, "CT0003", "A", 0, 5, 15, QTime(10, 0), 2000.00, 0, nullptr, "02"},
    {2314, "CT0003", "A", 1, 8, 15, QTime(10, 0), 1500.00, 0, nullptr, "02"},
    {2315, "CT0004", "A", 0, 11, 15, QTime(10, 0), 1300.00, 0, nullptr, "02"},
    {2316, "CT0005", "A", 0, 2, 15, QTime(10, 0), 1800.00, 0, nullptr, "02"},
    {2317, "CT0005", "A", 0, 8, 15, QTime(10, 0), 1600.00, 0, "EXE", "02"},
    {2318, "CT0006", "A", 1, 5, 15, QTime(10, 0), 900.00, 0, nullptr, "02"},
    {2319, "CT0007", "A", 0, 5, 15, QTime(10, 0), 3005.06, 0, nullptr, "01"},
    {2320, "CT0008", "A", 0, 5, 15, QTime(10, 0), 3005.05, 0, nullptr, "01"},
    {2321, "CT0009", "P", 0, 2, 15, QTime(10, 0), 5000.00, 0, nullptr, "01"},
    {2322, "CT0009", "A", 0, 5, 15, QTime(10, 0), 5000.00, 750.00, nullptr, "01"},
    {2323, "CT0009", "A", 0, 8, 15, QTime(10, 0), 5000.00, 0, "INT", "01"},
    {2324, "CT0009", "A", 1, 2, 15, QTime(10, 0), 5000.00, 0, "INT", "01"},
};

} // namespace

// The update of the regimes has no WHERE clause and runs before the checks, so it touches the
// regimes of every group, even when company 3 or its model invoice is missing. Codes outside the
// four listed get 0.
void OperationsListingArea::fill(SampleContext &context) const
{
    // The kind of every VAT regime: the national ones below 3, intra-community 3.
    context.select(QStringLiteral("UPDATE REGIMENESIVA SET TIPOREGIMENIVA = CASE CODIGO WHEN 'GEN' THEN 0"
                                  " WHEN 'REC' THEN 1 WHEN 'EXE' THEN 2 WHEN 'INT' THEN 3 ELSE 0 END"));

    const QVariant grupo = primero(context, QStringLiteral("SELECT GRUPOEMPRESAS FROM EMPRESAS WHERE IDEMPRESAS = :E"),
                                   {{QStringLiteral("E"), kEmpresa}});
    // Invoice 1 of series "A" is the row every new invoice is copied from; without it there is
    // nothing to copy, so the area stops before adding customers.
    const QVariant modelo = primero(context,
                                    QStringLiteral("SELECT F.IDFACTURASVENTA FROM FACTURASVENTA F JOIN SERIESFACTURAS S"
                                                   " ON S.IDSERIESFACTURAS = F.SERIEFACTURA WHERE F.EMPRESA = :EMPRESA"
                                                   " AND S.CODIGO = 'A' AND F.NUMERO = 1"),
                                    {{QStringLiteral("EMPRESA"), kEmpresa}});
    if (grupo.isNull() || modelo.isNull())
        return;

    // Maps customer code to new id for the invoice loop. A code that is not in the map would read
    // as 0 there, so every code used in kFacturas has to appear in kClientes.
    QMap<QString, int> clientes;
    for (const Cliente &c : kClientes) {
        const QVariant origen = primero(context,
                                        QStringLiteral("SELECT IDCLIENTES FROM CLIENTES WHERE GRUPOEMPRESAS = :G"
                                                       " AND CODIGO = :C"),
                                        {{QStringLiteral("G"), grupo}, {QStringLiteral("C"), QLatin1String(c.modelo)}});
        if (origen.isNull())
            return;
        const int id = context.nextId(QStringLiteral("CLIENTES"));
        // Replaces the key and the four identifying columns of the model. The casts give each
        // parameter an explicit type and also set the room for the text: a code may have 7
        // characters, a name 50, a tax number 12. The pointer of the tax number is tested, not its
        // text, so only nullptr is written as null.
        copyRows(context, QStringLiteral("CLIENTES"),
                 {{QStringLiteral("IDCLIENTES"), QStringLiteral("CAST(:ID AS INTEGER)")},
                  {QStringLiteral("CODIGO"), QStringLiteral("CAST(:CODIGO AS VARCHAR(7))")},
                  {QStringLiteral("NOMBRE"), QStringLiteral("CAST(:NOMBRE AS VARCHAR(50))")},
                  {QStringLiteral("DIRECCION"), QStringLiteral("CAST(:DIRECCION AS VARCHAR(1024))")},
                  {QStringLiteral("NIF"), QStringLiteral("CAST(:NIF AS VARCHAR(12))")}},
                 QStringLiteral("IDCLIENTES = :ORIGEN"),
                 {{QStringLiteral("ID"), id},
                  {QStringLiteral("CODIGO"), QLatin1String(c.codigo)},
                  {QStringLiteral("NOMBRE"), QString::fromUtf8(c.nombre)},
                  {QStringLiteral("DIRECCION"), QString::fromUtf8(c.direccion)},
                  {QStringLiteral("NIF"), c.nif ? QVariant(QString::fromLatin1(c.nif)) : QVariant()},
                  {QStringLiteral("ORIGEN"), origen}});
        context.countInsert(QStringLiteral("CLIENTES"));
        // The entry holds id, owner and code. The owner of a customer is the group, while that of
        // an invoice further down is the company.
        context.remember(QStringLiteral("CLIENTES"), {id, grupo.toInt(), QLatin1String(c.codigo)});
        clientes.insert(QLatin1String(c.codigo), id);
    }

    // The earlier of the two years. With a reference day in year Y this is Y - 1, so an entry with
    // anio 0 falls in Y - 1 and one with anio 1 in Y.
    const int anio = context.referenceDay().year() - 1;
    for (const Factura &f : kFacturas) {
        const int id = context.nextId(QStringLiteral("FACTURASVENTA"));
        const QVariant agente = primero(context,
                                        QStringLiteral("SELECT IDAGENTESVENTA FROM AGENTESVENTA WHERE EMPRESA = :E"
                                                       " AND CODIGO = :C"),
                                        {{QStringLiteral("E"), kEmpresa}, {QStringLiteral("C"), QLatin1String(f.agente)}});
        // Regimes are looked up by group, whereas the series below is looked up by company. The
        // null for "no override" is what lets COALESCE in the statement pick the customer's
        // regime.
        const QVariant regimen =
            f.regimen ? QVariant(context.idOf(QStringLiteral("REGIMENESIVA"), grupo.toInt(), QLatin1String(f.regimen)))
                      : QVariant();
        const QString importe = QStringLiteral("CAST(:TOTAL AS DOUBLE PRECISION)");
        // For 2306 this gives 9000.00 + 1350.00 = 10350.00 as base, and 10350.00 less 1350.00 is
        // again the total of 9000.00. VAT and surcharge are written as 0 so that nothing else
        // enters the sum.
        const QString base = importe + QStringLiteral(" + CAST(:RETENCION AS DOUBLE PRECISION)");
        // The model invoice has its own customer, so every column that depends on the customer is
        // replaced, read by subquery from the row copied earlier. The collected amount and the
        // posted flag are reset to 0 so the copy does not take over the model's state.
        copyRows(context, QStringLiteral("FACTURASVENTA"),
                 {{QStringLiteral("IDFACTURASVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
                  {QStringLiteral("SERIEFACTURA"), QStringLiteral("CAST(:SERIE AS INTEGER)")},
                  {QStringLiteral("NUMERO"), QStringLiteral("CAST(:NUMERO AS INTEGER)")},
                  {QStringLiteral("CLIENTE"), QStringLiteral("CAST(:CLIENTE AS INTEGER)")},
                  {QStringLiteral("FECHAALTAFACTURA"), QStringLiteral("CAST(:FECHA AS TIMESTAMP)")},
                  {QStringLiteral("FORMAPAGO"), QStringLiteral("(SELECT C.FORMAPAGO FROM CLIENTES C"
                                                               " WHERE C.IDCLIENTES = CAST(:CLIENTE AS INTEGER))")},
                  {QStringLiteral("REGIMENIVA"), QStringLiteral("COALESCE(CAST(:REGIMEN AS INTEGER), (SELECT C.REGIMENIVA"
                                                                " FROM CLIENTES C WHERE C.IDCLIENTES = CAST(:CLIENTE AS INTEGER)))")},
                  {QStringLiteral("AGENTEENCARGADOCOBRO"), QStringLiteral("CAST(:AGENTE AS INTEGER)")},
                  {QStringLiteral("NOMBRECLIENTE"), QStringLiteral("(SELECT C.NOMBRE FROM CLIENTES C"
                                                                   " WHERE C.IDCLIENTES = CAST(:CLIENTE AS INTEGER))")},
                  {QStringLiteral("NIFCLIENTE"), QStringLiteral("(SELECT C.NIF FROM CLIENTES C"
                                                                " WHERE C.IDCLIENTES = CAST(:CLIENTE AS INTEGER))")},
                  // The base carries the withholding, so that base less withholding is the total.
                  {QStringLiteral("TOTALBRUTO"), base},
                  {QStringLiteral("TOTALBASE"), base},
                  {QStringLiteral("TOTALIVA"), QStringLiteral("0")},
                  {QStringLiteral("TOTALRECARGO"), QStringLiteral("0")},
                  {QStringLiteral("PORCENTAJERETENCION"), QStringLiteral("CASE WHEN CAST(:RETENCION AS DOUBLE PRECISION)"
                                                                         " <> 0 THEN 15 ELSE 0 END")},
                  {QStringLiteral("IMPORTERETENCION"), QStringLiteral("CAST(:RETENCION AS DOUBLE PRECISION)")},
                  {QStringLiteral("TOTALFACTURA"), importe},
                  {QStringLiteral("TOTALCOSTE"), QStringLiteral("0")},
                  {QStringLiteral("IMPORTECOBRADO"), QStringLiteral("0")},
                  {QStringLiteral("CONTABILIZADO"), QStringLiteral("0")}},
                 QStringLiteral("IDFACTURASVENTA = :MODELO"),
                 {{QStringLiteral("ID"), id},
                  {QStringLiteral("SERIE"), context.idOf(QStringLiteral("SERIESFACTURAS"), kEmpresa, QLatin1String(f.serie))},
                  {QStringLiteral("NUMERO"), f.numero},
                  {QStringLiteral("CLIENTE"), clientes.value(QLatin1String(f.cliente))},
                  {QStringLiteral("FECHA"), QDateTime(QDate(anio + f.anio, f.mes, f.dia), f.hora)},
                  {QStringLiteral("REGIMEN"), regimen},
                  {QStringLiteral("AGENTE"), agente},
                  {QStringLiteral("TOTAL"), f.total},
                  {QStringLiteral("RETENCION"), f.retencion},
                  {QStringLiteral("MODELO"), modelo}});
        context.countInsert(QStringLiteral("FACTURASVENTA"));
        // The code joins series and number, so invoice 2300 of series "A" is remembered as
        // "A2300".
        context.remember(QStringLiteral("FACTURASVENTA"),
                         {id, kEmpresa, QStringLiteral("%1%2").arg(QLatin1String(f.serie)).arg(f.numero)});
    }
}
