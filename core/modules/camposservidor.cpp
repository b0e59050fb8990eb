#include "core/modules/camposservidor.h"

#include "platform/sqldata/ibquery.h"

void DeclararCamposServidor(data::IBCustomDataSet &dataSet, const QString &select,
                            const QList<data::FieldDef> &calculados, const QString &tablaPropia)
{
    if (dataSet.fieldCount() > 0)
        return;
    data::IBQuery columnas;
    columnas.setDatabase(dataSet.database());
    columnas.setTransaction(dataSet.transaction());
    columnas.setSql(select);
    columnas.createFieldsFromStatement();
    const QString prefijo = tablaPropia.toUpper() + QLatin1Char('.');
    for (int i = 0; i < columnas.fieldCount(); ++i) {
        const data::Field *c = columnas.field(i);
        const bool propia = tablaPropia.isEmpty() || c->origin().toUpper().startsWith(prefijo);
        data::Field *f = dataSet.addField(
            data::FieldDef{c->fieldName(), c->dataType(), c->size(), c->scale(), propia && c->isRequired()});
        f->setOrigin(c->origin());
    }
    for (const data::FieldDef &def : calculados)
        dataSet.addCalculatedField(def.name, def.type, def.size);
}
