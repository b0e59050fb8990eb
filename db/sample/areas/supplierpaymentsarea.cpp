#include "db/sample/areas/supplierpaymentsarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include "platform/firebird/attachment.h"

#include <QDateTime>

namespace {

// The earlier rows of the purchases area, completed: the invoices are paid through the
// group's first bank, the forecasts and documents get their dates, amounts and audit columns,
// and their states become those of the payment reports.
const char *const kCompletar[] = {
    "UPDATE FACTURASCOMPRA F SET BANCOREMESA = (SELECT MIN(B.IDBANCOS) FROM BANCOS B JOIN EMPRESAS E"
    " ON E.GRUPOEMPRESAS = B.GRUPOEMPRESAS WHERE E.IDEMPRESAS = F.EMPRESA AND B.CODIGO = '01')",
    "UPDATE PREVISIONESPAGO SET FECHA = FECHAPAGO, IMPORTEPREVISION = IMPORTE, GASTOS = 0,"
    " FECHAALTA = FECHAPAGO - 30, USUARIOALTA = 2, ESTADO = IIF(DOCUMENTOPAGO IS NULL, 'I', 'C')",
    "UPDATE DOCUMENTOSPAGO D SET FECHA = D.FECHAPAGO, IMPORTEDOCUMENTO = D.IMPORTEEMITIDO, ESTADO = 'C',"
    " SERIE = (SELECT S.IDSERIESFACTURAS FROM SERIESFACTURAS S WHERE S.EMPRESA = D.EMPRESA AND S.CODIGO = 'A')",
};

} // namespace

void SupplierPaymentsArea::fill(SampleContext &context) const
{
    for (const char *sql : kCompletar)
        context.attachment().executeImmediate(context.transaction(), QString::fromUtf8(sql));

    RowInserter invoices(context, QStringLiteral("FACTURASCOMPRA"),
                         {QStringLiteral("IDFACTURASCOMPRA"), QStringLiteral("EMPRESA"), QStringLiteral("SERIEFACTURA"),
                          QStringLiteral("NUMERO"), QStringLiteral("FECHAALTAFACTURA"), QStringLiteral("PROVEEDOR"),
                          QStringLiteral("NUMEROFACTURAPROVEEDOR"), QStringLiteral("FORMAPAGO"),
                          QStringLiteral("DIVISA"), QStringLiteral("MONEDAEMPRESA"), QStringLiteral("CAMBIODIVISA"),
                          QStringLiteral("TOTALBRUTO"), QStringLiteral("TOTALBASE"), QStringLiteral("TOTALIVA"),
                          QStringLiteral("TOTALFACTURA"), QStringLiteral("IMPORTEPAGADO"),
                          QStringLiteral("BANCOREMESA"), QStringLiteral("CONTABILIZADO"), QStringLiteral("FECHAALTA"),
                          QStringLiteral("USUARIOALTA")});
    RowInserter documents(context, QStringLiteral("DOCUMENTOSPAGO"),
                          {QStringLiteral("IDDOCUMENTOSPAGO"), QStringLiteral("EMPRESA"), QStringLiteral("PROVEEDOR"),
                           QStringLiteral("SERIE"), QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("FECHA"),
                           QStringLiteral("BANCO"), QStringLiteral("IMPORTEDOCUMENTO"), QStringLiteral("ESTADO"),
                           QStringLiteral("OBSERVACIONES"), QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    RowInserter forecasts(context, QStringLiteral("PREVISIONESPAGO"),
                          {QStringLiteral("IDPREVISIONESPAGO"), QStringLiteral("EMPRESA"), QStringLiteral("FACTURA"),
                           QStringLiteral("PROVEEDOR"), QStringLiteral("NUMEROVENCIMIENTO"), QStringLiteral("FECHA"),
                           QStringLiteral("IMPORTEPREVISION"), QStringLiteral("GASTOS"), QStringLiteral("ESTADO"),
                           QStringLiteral("DOCUMENTOPAGO"), QStringLiteral("OBSERVACIONES"),
                           QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});

    const QDate day = context.referenceDay();
    const auto at = [&](int daysFromDay) { return QDateTime(day.addDays(daysFromDay), QTime(9, 30)); };
    for (const auto &companyRow : context.rows(QStringLiteral("EMPRESAS"))) {
        const int company = companyRow.id;
        const int group = companyRow.owner;
        const int series = context.idOf(QStringLiteral("SERIESFACTURAS"), company, QStringLiteral("A"));
        const int euro = context.idOf(QStringLiteral("MONEDAS"), QStringLiteral("EUR"));
        const int payment = context.idOf(QStringLiteral("FORMASPAGO"), group, QStringLiteral("PAG"));
        const int bank1 = context.idOf(QStringLiteral("BANCOS"), group, QStringLiteral("01"));
        const int bank2 = context.idOf(QStringLiteral("BANCOS"), group, QStringLiteral("02"));
        const auto supplier = [&](const char *code) {
            return context.idOf(QStringLiteral("PROVEEDORES"), group, QString::fromLatin1(code));
        };

        // Number, supplier, days from the reference day, total, paid.
        const struct
        {
            int number;
            const char *supplier;
            int days;
            double total, paid;
        } rows[] = {{3, "02", -20, 363.0, 0.0}, {4, "01", -12, 121.0, 0.0}, {5, "02", -10, 60.5, 0.0},
                    {6, "03", -8, 242.0, 242.0}, {7, "01", -6, 48.4, 48.4}};
        int ids[8] = {};
        for (const auto &r : rows) {
            ids[r.number] = context.nextId(QStringLiteral("FACTURASCOMPRA"));
            invoices.insert({{QStringLiteral("IDFACTURASCOMPRA"), ids[r.number]}, {QStringLiteral("EMPRESA"), company},
                             {QStringLiteral("SERIEFACTURA"), series}, {QStringLiteral("NUMERO"), r.number},
                             {QStringLiteral("FECHAALTAFACTURA"), at(r.days)},
                             {QStringLiteral("PROVEEDOR"), supplier(r.supplier)},
                             {QStringLiteral("NUMEROFACTURAPROVEEDOR"), QStringLiteral("FP-%1").arg(r.number)},
                             {QStringLiteral("FORMAPAGO"), payment}, {QStringLiteral("DIVISA"), euro},
                             {QStringLiteral("MONEDAEMPRESA"), euro}, {QStringLiteral("CAMBIODIVISA"), 1.0},
                             {QStringLiteral("TOTALBRUTO"), r.total / 1.21}, {QStringLiteral("TOTALBASE"), r.total / 1.21},
                             {QStringLiteral("TOTALIVA"), r.total - r.total / 1.21},
                             {QStringLiteral("TOTALFACTURA"), r.total}, {QStringLiteral("IMPORTEPAGADO"), r.paid},
                             {QStringLiteral("BANCOREMESA"), bank1}, {QStringLiteral("CONTABILIZADO"), 0},
                             {QStringLiteral("FECHAALTA"), at(r.days)}, {QStringLiteral("USUARIOALTA"), 2}});
        }
        const auto document = [&](const char *number, int days, const QVariant &bank, double amount, const char *state,
                                  const char *supplierCode, const QString &note) {
            const int id = context.nextId(QStringLiteral("DOCUMENTOSPAGO"));
            documents.insert({{QStringLiteral("IDDOCUMENTOSPAGO"), id}, {QStringLiteral("EMPRESA"), company},
                              {QStringLiteral("PROVEEDOR"), supplier(supplierCode)}, {QStringLiteral("SERIE"), series},
                              {QStringLiteral("NUMERODOCUMENTO"), QString::fromLatin1(number)},
                              {QStringLiteral("FECHA"), at(days)}, {QStringLiteral("BANCO"), bank},
                              {QStringLiteral("IMPORTEDOCUMENTO"), amount}, {QStringLiteral("ESTADO"), QString::fromLatin1(state)},
                              {QStringLiteral("OBSERVACIONES"), note}, {QStringLiteral("FECHAALTA"), at(days - 2)},
                              {QStringLiteral("USUARIOALTA"), 2}});
            return id;
        };
        const int listed = document("PG-45", 12, bank2, 181.5, "L", "01", QStringLiteral("Pagaré “45” – dos facturas"));
        const int paid = document("TR-46", -4, bank2, 242.0, "C", "03", QStringLiteral("Transferencia"));
        const int withoutBank = document("CH-47", -2, QVariant(), 48.4, "C", "01", QStringLiteral("Cheque"));
        const auto forecast = [&](int invoice, const char *supplierCode, int due, int days, double amount,
                                  const char *state, const QVariant &doc) {
            forecasts.insert({{QStringLiteral("IDPREVISIONESPAGO"), context.nextId(QStringLiteral("PREVISIONESPAGO"))},
                              {QStringLiteral("EMPRESA"), company}, {QStringLiteral("FACTURA"), ids[invoice]},
                              {QStringLiteral("PROVEEDOR"), supplier(supplierCode)},
                              {QStringLiteral("NUMEROVENCIMIENTO"), due}, {QStringLiteral("FECHA"), at(days)},
                              {QStringLiteral("IMPORTEPREVISION"), amount}, {QStringLiteral("GASTOS"), due == 2 ? 1.5 : 0.0},
                              {QStringLiteral("ESTADO"), QString::fromLatin1(state)}, {QStringLiteral("DOCUMENTOPAGO"), doc},
                              {QStringLiteral("OBSERVACIONES"), QString()},
                              {QStringLiteral("FECHAALTA"), at(days - 30)}, {QStringLiteral("USUARIOALTA"), 2}});
        };
        forecast(3, "02", 1, 10, 181.5, "I", QVariant());
        forecast(3, "02", 2, 40, 181.5, "I", QVariant());
        forecast(4, "01", 1, 12, 121.0, "D", listed);
        forecast(5, "02", 1, 12, 60.5, "D", listed);
        forecast(6, "03", 1, -4, 242.0, "C", paid);
        forecast(7, "01", 1, -2, 48.4, "C", withoutBank);
    }
}
