/*
 * Adds three purchase invoices with unusual amounts to the first company, together with the tax
 * bases that belong to them. Two local structs hold the fixed figures; fill() walks through them,
 * turns codes into ids through the context, and writes each invoice followed by its bases under
 * the same invoice id. The header is copied in part from an existing row, so the company's invoice
 * number 1 must be in the table before this runs. Amounts are stored as written: no total is
 * worked out here.
 */
#include "db/sample/areas/purchaseinvoiceedgesarea.h"

#include "db/sample/samplecontext.h"

#include <QDateTime>

namespace {

// A header copying the currency, regime and series of the company's first purchase invoice.
const char *const kFactura =
    "INSERT INTO FACTURASCOMPRA (IDFACTURASCOMPRA, EMPRESA, SERIEFACTURA, NUMERO, FECHAALTAFACTURA, PROVEEDOR,"
    " NUMEROFACTURAPROVEEDOR, REFERENCIAALBARAN, CODIGOPOSTALPROVEEDOR, FORMAPAGO, REGIMENIVA, DIVISA, MONEDAEMPRESA,"
    " CAMBIODIVISA, TOTALBRUTO, DESCUENTOPRONTOPAGO, IMPORTEDESCUENTOPRONTOPAG, INCREMENTOFINANCIACION,"
    " IMPORTEINCREMENTOFINANCIA, TOTALPORTES, TOTALGASTOS, PORCENTAJEIVAGASTOS, PORCENTAJERECGASTOS, TOTALBASE,"
    " TOTALIVA, TOTALRECARGO, PORCENTAJERETENCION, IMPORTERETENCION, TOTALFACTURA, IMPORTEPAGADO, CONTABILIZADO,"
    " FECHAALTA, USUARIOALTA)"
    " SELECT CAST(:ID AS INTEGER), EMPRESA, SERIEFACTURA, CAST(:NUMERO AS INTEGER), CAST(:FECHA AS TIMESTAMP),"
    " CAST(:PROVEEDOR AS INTEGER), CAST(:NUMEROPROVEEDOR AS VARCHAR(35)), CAST(:REFERENCIA AS VARCHAR(25)),"
    " CAST(:CODIGOPOSTAL AS VARCHAR(10)), CAST(:FORMAPAGO AS INTEGER), REGIMENIVA, DIVISA, MONEDAEMPRESA, 1,"
    " CAST(:BASE AS DOUBLE PRECISION), 0, 0, 0, 0, CAST(:PORTES AS DOUBLE PRECISION),"
    " CAST(:GASTOS AS DOUBLE PRECISION), 0, 0, CAST(:BASE AS DOUBLE PRECISION), CAST(:IVA AS DOUBLE PRECISION),"
    " CAST(:RECARGO AS DOUBLE PRECISION), CAST(:PORCENTAJERETENCION AS DOUBLE PRECISION),"
    " CAST(:RETENCION AS DOUBLE PRECISION), CAST(:TOTAL AS DOUBLE PRECISION), CAST(:PAGADO AS DOUBLE PRECISION),"
    " CAST(:CONTABILIZADO AS SMALLINT), CAST(:FECHA AS TIMESTAMP), 2"
    " FROM FACTURASCOMPRA WHERE EMPRESA = :EMPRESA AND NUMERO = 1";

// Serves both base tables, because arg() puts the table name into every %1: the table itself and
// its key column. BASESFACTURACOMPRA, for instance, gets the key IDBASESFACTURACOMPRA. The
// remaining columns must therefore have the same names in both tables.
const char *const kBase =
    "INSERT INTO %1 (ID%1, FACTURA, IVA, BASEIMPONIBLE, PORCENTAJEIVA, IMPORTEIVA, PORCENTAJERECARGO, IMPORTERECARGO)"
    " VALUES (:ID, :FACTURA, :IVA, :BASE, :PORCENTAJEIVA, :IMPORTEIVA, :PORCENTAJERECARGO, :IMPORTERECARGO)";

struct Base
{
    // Chooses the table the base is written to, nothing else; keeping such a base out of the
    // invoice's iva is up to whoever fills in the figures.
    bool intracomunitaria;
    const char *iva;
    double base, porcentajeIva, importeIva, porcentajeRecargo, importeRecargo;
};

struct Factura
{
    int numero;
    const char *proveedor;
    const char *formaPago;
    int diasAntes;
    // base goes into both TOTALBRUTO and TOTALBASE, since the statement uses :BASE twice.
    double base, iva, recargo, portes, gastos, porcentajeRetencion, retencion, total, pagado;
    int contabilizado;
    const char *codigoPostal; // nullptr: none
    const char *referencia;   // nullptr: none
    std::vector<Base> bases;
};

} // namespace

void PurchaseInvoiceEdgesArea::fill(SampleContext &context) const
{
    const auto empresas = context.rows(QStringLiteral("EMPRESAS"));
    if (empresas.empty())
        return;
    const int empresa = empresas.front().id;
    // The owner of a company row is its group, and suppliers, payment methods and VAT codes are
    // looked up under the group, not the company.
    const int grupo = empresas.front().owner;
    // These figures have to be kept consistent by hand. For 701 the four bases add up to 270, iva
    // is 21 + 5 = 26 from the national bases alone, the retention is 15 % of 150 = 22.5, and the
    // total is 270 + 26 - 22.5 = 273.5. For 702 it is 200 + 42 + 10.4 = 252.4.
    const std::vector<Factura> facturas = {
        {700, "02", "R60", 8, 0, 0, 0, 20, 5, 0, 0, 25, 25, 1, nullptr, nullptr, {}},
        {701, "02", "TRA", 4, 270, 26, 0, 0, 0, 15, 22.5, 273.5, 300, 0, "28001", "ALB-C-701",
         {{false, "G", 100, 21, 21, 0, 0},
          {false, "R", 50, 10, 5, 0, 0},
          {true, "G", 80, 21, 16.8, 0, 0},
          {true, "G", 40, 21, 8.4, 0, 0}}},
        {702, "01", "R30", 2, 200, 42, 10.4, 0, 0, 0, 0, 252.4, 252.4, 1, "12590", nullptr,
         {{false, "G", 200, 21, 42, 5.2, 10.4}}},
    };
    // A null pointer becomes an invalid QVariant, which keeps "no value" apart from an empty text.
    auto texto = [](const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
    for (const Factura &f : facturas) {
        // Drawn before the insert because the bases below store the same id in FACTURA.
        const int id = context.nextId(QStringLiteral("FACTURASCOMPRA"));
        context.select(
            QString::fromUtf8(kFactura),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("NUMERO"), f.numero},
             {QStringLiteral("FECHA"), QDateTime(context.referenceDay().addDays(-f.diasAntes), QTime(10, 0))},
             {QStringLiteral("PROVEEDOR"), context.idOf(QStringLiteral("PROVEEDORES"), grupo, QLatin1String(f.proveedor))},
             {QStringLiteral("NUMEROPROVEEDOR"), QStringLiteral("FP-2024/%1").arg(f.numero)},
             {QStringLiteral("REFERENCIA"), texto(f.referencia)},
             {QStringLiteral("CODIGOPOSTAL"), texto(f.codigoPostal)},
             {QStringLiteral("FORMAPAGO"), context.idOf(QStringLiteral("FORMASPAGO"), grupo, QLatin1String(f.formaPago))},
             {QStringLiteral("BASE"), f.base},
             {QStringLiteral("PORTES"), f.portes},
             {QStringLiteral("GASTOS"), f.gastos},
             {QStringLiteral("IVA"), f.iva},
             {QStringLiteral("RECARGO"), f.recargo},
             {QStringLiteral("PORCENTAJERETENCION"), f.porcentajeRetencion},
             {QStringLiteral("RETENCION"), f.retencion},
             {QStringLiteral("TOTAL"), f.total},
             {QStringLiteral("PAGADO"), f.pagado},
             {QStringLiteral("CONTABILIZADO"), f.contabilizado},
             {QStringLiteral("EMPRESA"), empresa}});
        // The INSERT goes through select(), so the new row is counted by a call of its own; the
        // bases below follow the same pattern.
        context.countInsert(QStringLiteral("FACTURASCOMPRA"));
        for (const Base &b : f.bases) {
            const QString tabla = b.intracomunitaria ? QStringLiteral("BASESFACTURACOMPRAINTRACOM")
                                                     : QStringLiteral("BASESFACTURACOMPRA");
            context.select(QString::fromUtf8(kBase).arg(tabla),
                           {{QStringLiteral("ID"), context.nextId(tabla)},
                            {QStringLiteral("FACTURA"), id},
                            {QStringLiteral("IVA"), context.idOf(QStringLiteral("TABLAIVA"), grupo, QLatin1String(b.iva))},
                            {QStringLiteral("BASE"), b.base},
                            {QStringLiteral("PORCENTAJEIVA"), b.porcentajeIva},
                            {QStringLiteral("IMPORTEIVA"), b.importeIva},
                            {QStringLiteral("PORCENTAJERECARGO"), b.porcentajeRecargo},
                            {QStringLiteral("IMPORTERECARGO"), b.importeRecargo}});
            context.countInsert(tabla);
        }
    }
}
