#include "db/sample/areas/statisticsarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include "platform/firebird/attachment.h"

#include <QStringList>

#include <cmath>

namespace {

double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

void StatisticsArea::fill(SampleContext &context) const
{
    // The customer statistics per month (CustomerStatisticsArea) and the customer/family/article
    // statistics (FamilyStatisticsArea) are made last, once every note exists.

    // Purchases of every supplier of each company's group in the notes' two years, in three
    // months of each year.
    RowInserter insert(context, QStringLiteral("ESTADISTICASPROVEEDORMES"),
                       {QStringLiteral("EMPRESA"), QStringLiteral("IDPROVEEDOR"), QStringLiteral("ANIO"),
                        QStringLiteral("MES"), QStringLiteral("COMPRABRUTA"), QStringLiteral("COMPRANETA"),
                        QStringLiteral("COSTECOMPRA"), QStringLiteral("DEVOLUCIONES"), QStringLiteral("DESCUENTOLINEAS"),
                        QStringLiteral("PORTES"), QStringLiteral("GASTOS"), QStringLiteral("COMISIONES"),
                        QStringLiteral("BENEFICIOPORTES"), QStringLiteral("DESCUENTOPP"),
                        QStringLiteral("INCREMENTOFINANCIACION"), QStringLiteral("DESCUENTOCOMERCIAL"),
                        QStringLiteral("IMPORTEIVA"), QStringLiteral("IMPORTERECARGO"), QStringLiteral("RANKING"),
                        QStringLiteral("REGENERADO_ULTIMA_FECHA")});
    const int anio = context.referenceDay().year();
    for (const SampleContext::Row &empresa : context.rows(QStringLiteral("EMPRESAS"))) {
        for (const SampleContext::Row &proveedor : context.rowsOf(QStringLiteral("PROVEEDORES"), empresa.owner)) {
            for (int year : {anio - 1, anio}) {
                for (int mes : {1, 6, 11}) {
                    const double bruta = round2(200.0 + context.random().between(0, 180000) / 100.0);
                    const double descuento = round2(bruta * 0.05);
                    const double neta = bruta - descuento;
                    insert.insert({{QStringLiteral("EMPRESA"), empresa.id},
                                   {QStringLiteral("IDPROVEEDOR"), proveedor.id},
                                   {QStringLiteral("ANIO"), year},
                                   {QStringLiteral("MES"), mes},
                                   {QStringLiteral("COMPRABRUTA"), bruta},
                                   {QStringLiteral("COMPRANETA"), neta},
                                   {QStringLiteral("COSTECOMPRA"), neta},
                                   {QStringLiteral("DEVOLUCIONES"), 0.0},
                                   {QStringLiteral("DESCUENTOLINEAS"), descuento},
                                   {QStringLiteral("PORTES"), 12.5},
                                   {QStringLiteral("GASTOS"), 0.0},
                                   {QStringLiteral("COMISIONES"), 0.0},
                                   {QStringLiteral("BENEFICIOPORTES"), 0.0},
                                   {QStringLiteral("DESCUENTOPP"), 0.0},
                                   {QStringLiteral("INCREMENTOFINANCIACION"), 0.0},
                                   {QStringLiteral("DESCUENTOCOMERCIAL"), 0.0},
                                   {QStringLiteral("IMPORTEIVA"), round2(neta * 0.21)},
                                   {QStringLiteral("IMPORTERECARGO"), 0.0},
                                   {QStringLiteral("RANKING"), 0.0},
                                   {QStringLiteral("REGENERADO_ULTIMA_FECHA"),
                                    QDateTime(QDate(year, mes, 28), QTime(0, 0))}});
                }
            }
        }
    }
}
