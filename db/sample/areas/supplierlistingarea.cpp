/*
 * Builds the supplier listing cases by cloning rows already in the database: copyRows takes a
 * model supplier or delivery note and replaces the columns named in a map of changes. Suppliers
 * come first, because their new ids are kept in a map by code from which the delivery notes then
 * take their PROVEEDOR. The listing period is worked out from the reference day, and each note is
 * dated relative to its limits.
 */
#include "db/sample/areas/supplierlistingarea.h"

#include "db/sample/areas/copyrow.h"
#include "db/sample/samplecontext.h"

#include <QDateTime>
#include <QMap>

namespace {

const int kGrupo = 1;
const int kPrimerNumero = 9500;

struct Proveedor
{
    const char *codigo;
    const char *nombre;
    // Column name to SQL expression, not to a plain value: an empty column is the text NULL, and a
    // bound value needs a named parameter.
    QMap<QString, QString> cambios;
};

} // namespace

void SupplierListingArea::fill(SampleContext &context) const
{
    const auto modelo = context.select(QStringLiteral("SELECT FIRST 1 IDPROVEEDORES FROM PROVEEDORES"
                                                      " WHERE GRUPOEMPRESAS = :GRUPO AND CODIGO = '02'"),
                                       {{QStringLiteral("GRUPO"), kGrupo}});
    // Without the model supplier nothing is added, neither suppliers nor notes.
    if (modelo.empty())
        return;
    const QString nulo = QStringLiteral("NULL");
    const QList<Proveedor> proveedores{
        {"04", "Sin forma de pago ni C.P.",
         {{QStringLiteral("FORMAPAGO"), nulo}, {QStringLiteral("CODIGOPOSTAL"), nulo}}},
        {"05", "Albarán sin fecha", {}},
        {"06", "Sólo de la empresa 02", {}},
        {"07", "Antes del periodo", {}},
        {"08", "Último día del periodo", {}}};
    QMap<QString, int> ids;
    for (const Proveedor &p : proveedores) {
        const int id = context.nextId(QStringLiteral("PROVEEDORES"));
        ids.insert(QLatin1String(p.codigo), id);
        QMap<QString, QString> cambios = p.cambios;
        // Added after the supplier's own changes, so these entries win if the same column appears
        // in both.
        cambios.insert(QStringLiteral("IMPORTERAPPEL"), QStringLiteral("0"));
        // The CAST states the parameter's type, which Firebird cannot work out for a bare
        // parameter in a select list.
        cambios.insert(QStringLiteral("IDPROVEEDORES"), QStringLiteral("CAST(:ID AS INTEGER)"));
        cambios.insert(QStringLiteral("CODIGO"), QStringLiteral("CAST(:CODIGO AS VARCHAR(7))"));
        cambios.insert(QStringLiteral("NOMBRE"), QStringLiteral("CAST(:NOMBRE AS VARCHAR(50))"));
        copyRows(context, QStringLiteral("PROVEEDORES"), cambios, QStringLiteral("IDPROVEEDORES = :MODELO"),
                 {{QStringLiteral("ID"), id},
                  {QStringLiteral("CODIGO"), QString::fromUtf8(p.codigo)},
                  {QStringLiteral("NOMBRE"), QString::fromUtf8(p.nombre)},
                  {QStringLiteral("MODELO"), modelo.front().at(0)}});
        context.countInsert(QStringLiteral("PROVEEDORES"));
    }

    // The period: the two months before the reference day's month.
    const QDate referencia = context.referenceDay();
    // With a reference day of 15 March 2024 the period runs from 1 January to 29 February 2024.
    const QDate ultimoDia = QDate(referencia.year(), referencia.month(), 1).addDays(-1);
    const QDate primerDia = QDate(ultimoDia.year(), ultimoDia.month(), 1).addMonths(-1);
    int numero = kPrimerNumero;
    // Copies the company's note with the lowest id under a new id, number and supplier, and
    // detaches it from any purchase invoice. If the company has no note it returns before
    // numero++, so no number is used up.
    auto albaran = [&](int empresa, const char *proveedor, const QVariant &fecha) {
        const auto nota = context.select(QStringLiteral("SELECT FIRST 1 IDALBARANESCOMPRA FROM ALBARANESCOMPRA"
                                                        " WHERE EMPRESA = :EMPRESA ORDER BY IDALBARANESCOMPRA"),
                                         {{QStringLiteral("EMPRESA"), empresa}});
        if (nota.empty())
            return;
        copyRows(context, QStringLiteral("ALBARANESCOMPRA"),
                 {{QStringLiteral("IDALBARANESCOMPRA"), QStringLiteral("CAST(:ID AS INTEGER)")},
                  {QStringLiteral("NUMERO"), QStringLiteral("CAST(:NUMERO AS INTEGER)")},
                  {QStringLiteral("PROVEEDOR"), QStringLiteral("CAST(:PROVEEDOR AS INTEGER)")},
                  {QStringLiteral("FECHAALBARAN"), QStringLiteral("CAST(:FECHA AS TIMESTAMP)")},
                  {QStringLiteral("FACTURACOMPRA"), nulo},
                  {QStringLiteral("ESTADO"), QStringLiteral("'P'")}},
                 QStringLiteral("IDALBARANESCOMPRA = :MODELO"),
                 {{QStringLiteral("ID"), context.nextId(QStringLiteral("ALBARANESCOMPRA"))},
                  {QStringLiteral("NUMERO"), numero++},
                  {QStringLiteral("PROVEEDOR"), ids.value(QLatin1String(proveedor))},
                  {QStringLiteral("FECHA"), fecha},
                  {QStringLiteral("MODELO"), nota.front().at(0)}});
        context.countInsert(QStringLiteral("ALBARANESCOMPRA"));
    };
    albaran(1, "05", QVariant());
    // The 20th of the period's first month, well inside both limits.
    albaran(2, "06", QDateTime(primerDia.addDays(19), QTime(10, 0)));
    albaran(1, "07", QDateTime(primerDia.addDays(-1), QTime(23, 0)));
    // At 18:00 this note is later than midnight of the last day, so a listing that compares with
    // the bare end date would miss it.
    albaran(1, "08", QDateTime(ultimoDia, QTime(18, 0)));
}
