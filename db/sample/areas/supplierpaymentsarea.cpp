/*
 * Completes the purchase payments in two passes. Set-wide updates first fill in the rows the
 * purchases area left, then each company that has invoices 1 and 2 in series "A" gets two more
 * documents and the forecasts that refer to them. Documents are inserted before the forecasts are
 * linked, because a forecast stores the id of its document in DOCUMENTOPAGO. Dates are offsets
 * from the reference day, so the same day gives the same rows.
 */
#include "db/sample/areas/supplierpaymentsarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include "platform/firebird/attachment.h"

#include <QDateTime>

namespace {

// The rows of the purchases area, completed: the invoices are paid through the group's first
// bank, the forecasts and documents get their dates, amounts and audit columns, and their
// states become those of the payment reports (open "I", paid "C").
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
    // These updates touch every row of their tables, so they must run before the inserts. Run
    // later, they would turn the listed document from "L" into "C" and copy FECHAPAGO and
    // IMPORTEEMITIDO, which the new rows leave unset, over their dates and amounts.
    for (const char *sql : kCompletar)
        context.attachment().executeImmediate(context.transaction(), QString::fromUtf8(sql));

    RowInserter documents(context, QStringLiteral("DOCUMENTOSPAGO"),
                          {QStringLiteral("IDDOCUMENTOSPAGO"), QStringLiteral("EMPRESA"), QStringLiteral("PROVEEDOR"),
                           QStringLiteral("SERIE"), QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("FECHA"),
                           QStringLiteral("BANCO"), QStringLiteral("IMPORTEDOCUMENTO"), QStringLiteral("ESTADO"),
                           QStringLiteral("OBSERVACIONES"), QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    RowInserter forecasts(context, QStringLiteral("PREVISIONESPAGO"),
                          {QStringLiteral("IDPREVISIONESPAGO"), QStringLiteral("EMPRESA"), QStringLiteral("FACTURA"),
                           QStringLiteral("PROVEEDOR"), QStringLiteral("NUMEROVENCIMIENTO"), QStringLiteral("FECHA"),
                           QStringLiteral("IMPORTE"), QStringLiteral("IMPORTEPREVISION"), QStringLiteral("GASTOS"),
                           QStringLiteral("ESTADO"), QStringLiteral("DOCUMENTOPAGO"), QStringLiteral("FECHAALTA"),
                           QStringLiteral("USUARIOALTA")});

    const QDate day = context.referenceDay();
    // Half past nine on a day counted from the reference day; a negative offset lies in the past.
    const auto at = [&](int daysFromDay) { return QDateTime(day.addDays(daysFromDay), QTime(9, 30)); };
    for (const auto &companyRow : context.rows(QStringLiteral("EMPRESAS"))) {
        const int company = companyRow.id;
        const int group = companyRow.owner;
        // The invoice series belongs to the company but the bank to its group, hence the different
        // owners in these two lookups.
        const int series = context.idOf(QStringLiteral("SERIESFACTURAS"), company, QStringLiteral("A"));
        const int bank2 = context.idOf(QStringLiteral("BANCOS"), group, QStringLiteral("02"));
        // Gives the invoice's id and supplier, in that order, or an empty list when the company
        // has no invoice with that number in series "A".
        const auto invoice = [&](int number) {
            const auto rows = context.select(
                QStringLiteral("SELECT IDFACTURASCOMPRA, PROVEEDOR FROM FACTURASCOMPRA"
                               " WHERE EMPRESA = :EMPRESA AND SERIEFACTURA = :SERIE AND NUMERO = :NUMERO"),
                {{QStringLiteral("EMPRESA"), company}, {QStringLiteral("SERIE"), series}, {QStringLiteral("NUMERO"), number}});
            return rows.empty() ? QVariantList() : rows.front();
        };
        const QVariantList invoice1 = invoice(1), invoice2 = invoice(2);
        // Both invoices are needed, as the listed document pays parts of both. Skipping here,
        // before any insert, leaves the company without a half-made case.
        if (invoice1.size() < 2 || invoice2.size() < 2)
            continue;

        // Inserts one document and returns its id for the forecasts. The creation date is two days
        // before the document's own, and an empty QVariant as bank is stored as NULL.
        const auto document = [&](const char *number, int days, const QVariant &bank, double amount, const char *state,
                                  const QVariant &supplier, const QString &note) {
            const int id = context.nextId(QStringLiteral("DOCUMENTOSPAGO"));
            documents.insert({{QStringLiteral("IDDOCUMENTOSPAGO"), id}, {QStringLiteral("EMPRESA"), company},
                              {QStringLiteral("PROVEEDOR"), supplier}, {QStringLiteral("SERIE"), series},
                              {QStringLiteral("NUMERODOCUMENTO"), QString::fromLatin1(number)},
                              {QStringLiteral("FECHA"), at(days)}, {QStringLiteral("BANCO"), bank},
                              {QStringLiteral("IMPORTEDOCUMENTO"), amount},
                              {QStringLiteral("ESTADO"), QString::fromLatin1(state)}, {QStringLiteral("OBSERVACIONES"), note},
                              {QStringLiteral("FECHAALTA"), at(days - 2)}, {QStringLiteral("USUARIOALTA"), 2}});
            return id;
        };
        // A promissory note, listed and not paid yet, for the second half of invoice 1 and part
        // of invoice 2; a cheque without bank, paid, for another part of invoice 2.
        const int listed = document("PG-45", 12, bank2, 148.0, "L", invoice1[1], QStringLiteral("Pagaré “45” – dos facturas"));
        // Dated two days before the reference day and so created four days before it. Its 40.0 is
        // the amount of the third forecast below.
        const int cheque = document("CH-47", -2, QVariant(), 40.0, "C", invoice2[1], QStringLiteral("Cheque"));
        // Moves the existing second due date of invoice 1 to the listed document, keeping its
        // amount. State "D" marks a forecast whose document exists but is unpaid, between "I" and
        // "C".
        context.select(QStringLiteral("UPDATE PREVISIONESPAGO SET DOCUMENTOPAGO = :DOCUMENTO, ESTADO = 'D'"
                                      " WHERE FACTURA = :FACTURA AND NUMEROVENCIMIENTO = 2"),
                       {{QStringLiteral("DOCUMENTO"), listed}, {QStringLiteral("FACTURA"), invoice1[0]}});
        // Cuts the first due date of invoice 2 to 100, so that with the 60 and 40 added below its
        // three forecasts make 200. The 1.5 replaces the zero expenses set by the first pass.
        context.select(QStringLiteral("UPDATE PREVISIONESPAGO SET IMPORTE = 100, IMPORTEPREVISION = 100, GASTOS = 1.5"
                                      " WHERE FACTURA = :FACTURA AND NUMEROVENCIMIENTO = 1"),
                       {{QStringLiteral("FACTURA"), invoice2[0]}});
        // Adds a due date to invoice 2. The creation date is 30 days before the due date, the same
        // gap the first pass gives the existing forecasts.
        const auto forecast = [&](int due, int days, double amount, const char *state, int doc) {
            forecasts.insert({{QStringLiteral("IDPREVISIONESPAGO"), context.nextId(QStringLiteral("PREVISIONESPAGO"))},
                              {QStringLiteral("EMPRESA"), company}, {QStringLiteral("FACTURA"), invoice2[0]},
                              {QStringLiteral("PROVEEDOR"), invoice2[1]}, {QStringLiteral("NUMEROVENCIMIENTO"), due},
                              {QStringLiteral("FECHA"), at(days)}, {QStringLiteral("IMPORTE"), amount},
                              {QStringLiteral("IMPORTEPREVISION"), amount}, {QStringLiteral("GASTOS"), 0.0},
                              {QStringLiteral("ESTADO"), QString::fromLatin1(state)},
                              {QStringLiteral("DOCUMENTOPAGO"), doc}, {QStringLiteral("FECHAALTA"), at(days - 30)},
                              {QStringLiteral("USUARIOALTA"), 2}});
        };
        // Days and states follow the documents: day 12 and "D" for the unpaid one, day -2 and "C"
        // for the paid cheque.
        forecast(2, 12, 60.0, "D", listed);
        forecast(3, -2, 40.0, "C", cheque);
    }
}
