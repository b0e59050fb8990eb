/*
 * Gives a dataset its fields from the columns of a SELECT, which a temporary query on the same
 * database and transaction describes, and from a list of calculated ones. With orden empty, the
 * columns come in statement order and the calculated fields last; otherwise orden decides which
 * fields are made and where.
 */
#include "core/modules/camposservidor.h"

#include "platform/firebird/error.h"
#include "platform/sqldata/ibquery.h"

#include <algorithm>

void DeclararCamposServidor(data::IBCustomDataSet &dataSet, const QString &select,
                            const QList<data::FieldDef> &calculados, const QString &tablaPropia,
                            const QStringList &orden)
{
    if (dataSet.fieldCount() > 0)
        return;
    data::IBQuery columnas;
    columnas.setDatabase(dataSet.database());
    columnas.setTransaction(dataSet.transaction());
    columnas.setSql(select);
    columnas.createFieldsFromStatement();
    const QString prefijo = tablaPropia.toUpper() + QLatin1Char('.');
    const auto columna = [&](const data::Field *c) {
        // Only columns of tablaPropia stay required, or those of any table when it is empty. With
        // "Clientes", the origin "CLIENTES.NOMBRE" matches; the dot keeps "CLIENTES2.NOMBRE" out.
        const bool propia = tablaPropia.isEmpty() || c->origin().toUpper().startsWith(prefijo);
        data::Field *f = dataSet.addField(
            data::FieldDef{c->fieldName(), c->dataType(), c->size(), c->scale(), propia && c->isRequired()});
        f->setOrigin(c->origin());
    };
    if (orden.isEmpty()) {
        for (int i = 0; i < columnas.fieldCount(); ++i)
            columna(columnas.field(i));
        for (const data::FieldDef &def : calculados)
            dataSet.addCalculatedField(def.name, def.type, def.size);
        return;
    }
    for (const QString &nombre : orden) {
        if (const data::Field *c = columnas.findField(nombre)) {
            columna(c);
            continue;
        }
        const auto def = std::find_if(calculados.begin(), calculados.end(), [&](const data::FieldDef &d) {
            return d.name.compare(nombre, Qt::CaseInsensitive) == 0;
        });
        if (def == calculados.end())
            throw fb::Error(QStringLiteral("%1: no tiene la columna %2").arg(dataSet.objectName(), nombre));
        dataSet.addCalculatedField(def->name, def->type, def->size);
    }
}
