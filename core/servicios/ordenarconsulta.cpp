/*
 * Re-sorts a query by rewriting one line of its SQL and opening it again. The field names are all
 * checked before anything is closed or changed, so a refusal leaves the query untouched. The ORDER
 * BY must stand on a line of its own, because the whole line is replaced.
 */
#include "core/servicios/ordenarconsulta.h"

#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"

namespace {

void imposibleOrdenar()
{
    MostrarPregunta(QStringLiteral("Error"), QStringLiteral("Imposible Ordenar por Este Campo"));
}

// The column name goes into the statement, so it must be one of the query's own data fields.
bool esCampoDeLaConsulta(TqnIBQuery &q, const QString &campo)
{
    // A query not opened yet may have no fields, so they are built from its statement.
    if (q.fieldCount() == 0)
        q.createFieldsFromStatement();
    const data::Field *f = q.findField(campo);
    // Other kinds, such as calculated fields, have no column the server could sort by.
    return f && f->fieldKind() == data::FieldKind::Data && f->fieldName().compare(campo, Qt::CaseInsensitive) == 0;
}

} // namespace

void OrdenarConsultaPorColumna(bool Ascendente, const QString &Campo, data::DataSet &Query,
                               const QString &Parametro, const QVariant &Valor)
{
    if (Campo.isEmpty()) {
        imposibleOrdenar();
        return;
    }
    auto *q = qobject_cast<TqnIBQuery *>(&Query);
    if (!q)
        return;
    // Several fields, joined by commas, sort in that order.
    QStringList nombres;
    for (const QString &parte : Campo.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString campo = parte.trimmed();
        if (!esCampoDeLaConsulta(*q, campo)) {
            imposibleOrdenar();
            return;
        }
        // The field's own spelling goes into the SQL, not the caller's text.
        nombres << q->findField(campo)->fieldName();
    }
    if (nombres.isEmpty()) {
        imposibleOrdenar();
        return;
    }
    const QString nombre = nombres.join(QStringLiteral(", "));
    q->disableControls();
    try {
        q->close();
        QStringList lineas = q->sql();
        // Searching from the end spares an ORDER in an earlier subquery. Without a match the old
        // order stays and the query is just reopened.
        for (int i = int(lineas.size()) - 1; i >= 1; --i) {
            if (lineas[i].toUpper().contains(QLatin1String("ORDER"))) {
                lineas[i] = QStringLiteral("ORDER BY ") + nombre + (Ascendente ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
                q->setSql(lineas);
                break;
            }
        }
        if (!Parametro.isEmpty())
            q->setParam(Parametro, Valor.toInt());
        q->PrepararQuery();
        q->open();
    } catch (...) {
        // Balances disableControls, or the bound grids would stay frozen after an error.
        q->enableControls();
        throw;
    }
    q->enableControls();
}
