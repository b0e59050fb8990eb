/*
 * Creates the same two bonus groups in every company group the context knows and then points the
 * listed customers at them. The customers must already be in the table, since they are only
 * updated here.
 */
#include "db/sample/areas/customerbonusarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

void CustomerBonusArea::fill(SampleContext &context) const
{
    RowInserter insert(context, QStringLiteral("GRUPOBONIFICACIONES"),
                       {QStringLiteral("IDGRUPOBONIFICACIONES"), QStringLiteral("GRUPOEMPRESAS"), QStringLiteral("CODIGO"),
                        QStringLiteral("NOMBRE"), QStringLiteral("PORCENTAJE"), QStringLiteral("ACUMULADA")});
    // Each group lists exactly two customer codes.
    struct Grupo
    {
        const char *codigo;
        const char *nombre;
        double porcentaje;
        int acumulada;
        const char *clientes[2];
    };
    static const Grupo grupos[] = {
        {"B1", "Acumulada 2,5 % todas las ventas", 2.5, 1, {"0000001", "0000003"}},
        {"B2", "Bonificación 1 % por artículo", 1.0, 0, {"0000002", "0000005"}},
    };
    // Groups are created anew for each company group, so the code "B1" repeats and only identifies
    // a row together with the company group.
    for (const SampleContext::Row &empresas : context.rows(QStringLiteral("GRUPOSEMPRESAS"))) {
        for (const Grupo &g : grupos) {
            const int id = context.nextId(QStringLiteral("GRUPOBONIFICACIONES"));
            insert.insert({{QStringLiteral("IDGRUPOBONIFICACIONES"), id},
                           {QStringLiteral("GRUPOEMPRESAS"), empresas.id},
                           {QStringLiteral("CODIGO"), QString::fromUtf8(g.codigo)},
                           {QStringLiteral("NOMBRE"), QString::fromUtf8(g.nombre)},
                           {QStringLiteral("PORCENTAJE"), g.porcentaje},
                           {QStringLiteral("ACUMULADA"), g.acumulada}});
            context.remember(QStringLiteral("GRUPOBONIFICACIONES"), {id, empresas.id, QString::fromUtf8(g.codigo)});
            // Customer codes are matched within the company group, so a customer of another group
            // with the same code is left alone. A code that does not exist updates no row.
            // CLIENTES holds a single bonus group, so a code listed under both would end up in the
            // later one.
            for (const char *cliente : g.clientes)
                context.select(QStringLiteral("update CLIENTES set GRUPOBONIFICACION = :GRUPO "
                                              "where GRUPOEMPRESAS = :EMPRESAS and CODIGO = :CODIGO"),
                               {{QStringLiteral("GRUPO"), id},
                                {QStringLiteral("EMPRESAS"), empresas.id},
                                {QStringLiteral("CODIGO"), QString::fromUtf8(cliente)}});
        }
    }
}
