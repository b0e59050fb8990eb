/*
 * Writes three hand-made sales invoices with their tax bases for the first company in the
 * context's list. fill() turns series, customer and VAT codes into ids through idOf() and binds
 * them, with the literal amounts, into two fixed INSERT statements. Companies, agents, series,
 * customers and VAT types are only read here, so they have to be filled in earlier. Each header
 * goes in before its bases, which carry its id. No total is computed from the bases, so a changed
 * base has to be carried into the header figures by hand.
 */
#include "db/sample/areas/salesinvoiceedgesarea.h"

#include "db/sample/samplecontext.h"

#include <QDateTime>

namespace {

// An invoice header whose customer data are copied from the customer.
const char *const kFactura =
    "INSERT INTO FACTURASVENTA (IDFACTURASVENTA, EMPRESA, SERIEFACTURA, NUMERO, FECHAALTAFACTURA, CLIENTE,"
    " FORMAPAGO, DIVISA, MONEDAEMPRESA, REGIMENIVA, AGENTEENCARGADOCOBRO, CAMBIODIVISA, NOMBRECLIENTE,"
    " RAZONSOCIALCLIENTE, DOMICILIOCLIENTE, LOCALIDADCLIENTE, PROVINCIACLIENTE, CODIGOPOSTALCLIENTE, NIFCLIENTE,"
    " TOTALBRUTO, TOTALBASE, TOTALIVA, TOTALRECARGO, PORCENTAJERETENCION, IMPORTERETENCION, TOTALFACTURA,"
    " IMPORTECOBRADO, TOTALCOSTE, CONTABILIZADO, REFERENCIAALBARAN, FECHAALTA, USUARIOALTA, CARTERA, APLICARIVASN,"
    " APLICARRECARGOSN, APLICARDTOSOBREIVA, APLICARFINCSOBREIVA, NIF_CODIGOPAIS, NIF_EXTRANJERO, TRASPASADAEDI)"
    " SELECT CAST(:ID AS INTEGER), CAST(:EMPRESA AS INTEGER), CAST(:SERIE AS INTEGER), CAST(:NUMERO AS INTEGER),"
    " CAST(:FECHA AS TIMESTAMP), C.IDCLIENTES, C.FORMAPAGO, E.MONEDABASE, E.MONEDABASE, C.REGIMENIVA,"
    " CAST(:AGENTE AS INTEGER), 1, C.NOMBRE, C.RAZONSOCIAL, C.DIRECCION, C.LOCALIDAD, C.PROVINCIA,"
    " C.CODIGOPOSTAL, C.NIF, CAST(:BASE AS DOUBLE PRECISION), CAST(:BASE AS DOUBLE PRECISION),"
    " CAST(:IVA AS DOUBLE PRECISION), CAST(:RECARGO AS DOUBLE PRECISION), 0, 0, CAST(:TOTAL AS DOUBLE PRECISION),"
    " CAST(:COBRADO AS DOUBLE PRECISION), CAST(:BASE AS DOUBLE PRECISION) * 0.68, 0,"
    " CAST(:REFERENCIA AS VARCHAR(30)), CAST(:FECHA AS TIMESTAMP), 1, FP.CARTERA, R.APLICARIVASN,"
    " R.APLICARRECARGOSN, 0, 0, 'ES', 0, CAST(:EDI AS SMALLINT)"
    " FROM CLIENTES C JOIN EMPRESAS E ON E.IDEMPRESAS = CAST(:EMPRESA AS INTEGER)"
    " LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = C.FORMAPAGO LEFT JOIN REGIMENESIVA R ON R.IDREGIMENESIVA = C.REGIMENIVA"
    " WHERE C.IDCLIENTES = :CLIENTE";

// Percentages and amounts come from the bound literals; only the id in IVA points to TABLAIVA,
// whose own rates are not read.
const char *const kBase =
    "INSERT INTO BASESFACTURAVENTA (IDBASESFACTURAVENTA, FACTURA, IVA, BASEIMPONIBLE, PORCENTAJEIVA, IMPORTEIVA,"
    " PORCENTAJERECARGO, IMPORTERECARGO, IMPORTERETENCION)"
    " VALUES (:ID, :FACTURA, :IVA, :BASE, :PORCENTAJEIVA, :IMPORTEIVA, :PORCENTAJERECARGO, :IMPORTERECARGO, 0)";

// The amounts are stored as given, not derived: 300 at 21 % is written out as 63, and its 5.2 %
// surcharge as 15.6.
struct Base
{
    const char *iva;
    double base, porcentajeIva, importeIva, porcentajeRecargo, importeRecargo;
};

// serie and cliente are codes, resolved to ids when the row is written. dias counts forward from
// the reference day, and hora sets the time within that day.
struct Factura
{
    const char *serie;
    int numero;
    const char *cliente;
    int dias;
    QTime hora;
    double base, iva, recargo, total, cobrado;
    const char *referencia; // nullptr: none
    std::vector<Base> bases;
    int edi = 0; // 1: already sent by EDI
};

} // namespace

void SalesInvoiceEdgesArea::fill(SampleContext &context) const
{
    const auto empresas = context.rows(QStringLiteral("EMPRESAS"));
    // front() below needs at least one company.
    if (empresas.empty())
        return;
    const int empresa = empresas.front().id;
    // Customers and VAT types are looked up under the company's owner, the invoice series under
    // the company itself.
    const int grupo = empresas.front().owner;
    // MIN without GROUP BY gives one row even when the company has no agents; its value is then
    // NULL and the invoice is stored without an agent.
    const auto agente = context.select(
        QStringLiteral("SELECT MIN(IDAGENTESVENTA) FROM AGENTESVENTA WHERE EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), empresa}});
    // The header figures are the sums of the bases: for "A" 700, VAT 63 + 4 = 67, surcharge 15.6 +
    // 0.5 = 16.1 and total 400 + 67 + 16.1 = 483.1. Entries that leave out the last value get edi
    // 0.
    const std::vector<Factura> facturas = {
        {"A", 700, "0000003", 2, QTime(23, 59), 400, 67, 16.1, 483.1, 600, "ALB-XYZ-77",
         {{"G", 300, 21, 63, 5.2, 15.6}, {"S", 100, 4, 4, 0.5, 0.5}}, 1},
        {"P", 700, "0000001", 0, QTime(10, 0), 0, 0, 0, 0, 0, nullptr, {{"E", 0, 0, 0, 0, 0}}},
        {"P", 701, "0000001", 0, QTime(11, 0), 300, 41, 0, 341, 0, "P-1",
         {{"G", 100, 21, 21, 0, 0}, {"R", 200, 10, 20, 0, 0}}},
    };
    for (const Factura &f : facturas) {
        const int id = context.nextId(QStringLiteral("FACTURASVENTA"));
        // The INSERT selects from CLIENTES, so the customer must exist or no header row is
        // written. Payment method and VAT regime are left joins: a customer lacking either still
        // gets an invoice, with NULL in the columns taken from them.
        context.select(
            QString::fromUtf8(kFactura),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("EMPRESA"), empresa},
             {QStringLiteral("SERIE"), context.idOf(QStringLiteral("SERIESFACTURAS"), empresa, QLatin1String(f.serie))},
             {QStringLiteral("NUMERO"), f.numero},
             {QStringLiteral("FECHA"), QDateTime(context.referenceDay().addDays(f.dias), f.hora)},
             {QStringLiteral("AGENTE"), agente.empty() ? QVariant() : agente.front().at(0)},
             {QStringLiteral("BASE"), f.base},
             {QStringLiteral("IVA"), f.iva},
             {QStringLiteral("RECARGO"), f.recargo},
             {QStringLiteral("TOTAL"), f.total},
             {QStringLiteral("COBRADO"), f.cobrado},
             {QStringLiteral("EDI"), f.edi},
             {QStringLiteral("REFERENCIA"), f.referencia ? QVariant(QString::fromUtf8(f.referencia)) : QVariant()},
             {QStringLiteral("CLIENTE"), context.idOf(QStringLiteral("CLIENTES"), grupo, QLatin1String(f.cliente))}});
        context.countInsert(QStringLiteral("FACTURASVENTA"));
        // The key is series plus number, "A700", "P700" and "P701" here, so the same number in two
        // series stays distinct.
        context.remember(QStringLiteral("FACTURASVENTA"), {id, empresa, QStringLiteral("%1%2").arg(QLatin1String(f.serie)).arg(f.numero)});
        for (const Base &b : f.bases) {
            context.select(QString::fromUtf8(kBase),
                           {{QStringLiteral("ID"), context.nextId(QStringLiteral("BASESFACTURAVENTA"))},
                            {QStringLiteral("FACTURA"), id},
                            {QStringLiteral("IVA"), context.idOf(QStringLiteral("TABLAIVA"), grupo, QLatin1String(b.iva))},
                            {QStringLiteral("BASE"), b.base},
                            {QStringLiteral("PORCENTAJEIVA"), b.porcentajeIva},
                            {QStringLiteral("IMPORTEIVA"), b.importeIva},
                            {QStringLiteral("PORCENTAJERECARGO"), b.porcentajeRecargo},
                            {QStringLiteral("IMPORTERECARGO"), b.importeRecargo}});
            context.countInsert(QStringLiteral("BASESFACTURAVENTA"));
        }
    }
}
