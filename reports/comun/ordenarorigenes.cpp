/*
 * Re-sorts a report's result query by rewriting the ORDER BY line of its SQL and opening it again.
 * Captions or field names never reach the statement directly: they are first turned into origin
 * columns, and each origin is compared with those of the query's own fields before anything
 * changes.
 */
#include "reports/comun/ordenarorigenes.h"

#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "platform/dataset/field.h"

QStringList OrigenesDeCampos(data::DataSet &dataSet, const QStringList &campos)
{
    QStringList origenes;
    for (const QString &campo : campos) {
        const data::Field *f = dataSet.findField(campo);
        if (f && !f->origin().isEmpty())
            origenes << f->origin();
    }
    return origenes;
}

bool ConfirmarOrdenPorCampo(const data::Field &campo)
{
    if (!ConfirmarProceso(QStringLiteral("Confirmar Ordenación"),
                          QStringLiteral("\n\r¿ Desea Ordenar por el campo: ") + campo.displayLabel()
                              + QStringLiteral(" Ascendentemente ?")))
        return false;
    if (campo.origin().isEmpty()) {
        MostrarMensaje(QStringLiteral("Error"), QStringLiteral("No se puede ordenar por este Campo."), 2);
        return false;
    }
    return true;
}

bool OrdenarPorOrigenes(TqnIBQuery &consulta, const QStringList &origenes, bool ascendente)
{
    if (origenes.isEmpty())
        return false;
    // Both sides are upper-cased, so the match ignores case. One origin that is not among them
    // rejects the whole request while the query is still open and on its row.
    QStringList propias;
    for (int i = 0; i < consulta.fieldCount(); ++i)
        if (!consulta.field(i)->origin().isEmpty())
            propias << consulta.field(i)->origin().toUpper();
    for (const QString &origen : origenes)
        if (!propias.contains(origen.toUpper()))
            return false;
    QStringList lineas = consulta.sql();
    for (int i = int(lineas.size()) - 1; i >= 1; --i)
        if (lineas[i].toUpper().contains(QLatin1String("ORDER"))) {
            lineas[i] = QStringLiteral("ORDER BY ") + origenes.join(QStringLiteral(", "))
                        + (ascendente ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
            break;
        }
    consulta.close();
    consulta.setSql(lineas);
    consulta.open();
    consulta.first();
    return true;
}
