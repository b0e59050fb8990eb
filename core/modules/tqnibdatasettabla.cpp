/*
 * Prepares a dataset's fields and write statements on opening, from its select, table name and key
 * list. The work is done only while there are no fields, so those properties must be set before
 * the first open. The statements are built from the declared fields, so declaring comes first; the
 * base class then goes on with the opening.
 */
#include "core/modules/tqnibdatasettabla.h"

#include "core/modules/camposservidor.h"

TqnIBDataSetTabla::TqnIBDataSetTabla(QObject *parent) : TqnIBDataSet(parent) {}

void TqnIBDataSetTabla::doBeforeOpen()
{
    if (fieldCount() == 0) {
        DeclararCamposServidor(*this, selectSQL, CamposCalculados, Tabla);
        construirSentencias();
    }
    TqnIBDataSet::doBeforeOpen();
}

void TqnIBDataSetTabla::construirSentencias()
{
    const QString prefijo = Tabla.toUpper() + QLatin1Char('.');
    QStringList columnas;
    for (int i = 0; i < fieldCount(); ++i) {
        const data::Field *f = field(i);
        // Leaves out joined and renamed columns: with table T, origin T.NOMBRE passes for field
        // NOMBRE but not for field ALIAS.
        if (f->fieldKind() == data::FieldKind::Data && f->origin().toUpper().startsWith(prefijo)
            && f->origin().mid(prefijo.size()).compare(f->fieldName(), Qt::CaseInsensitive) == 0)
            columnas << f->fieldName();
    }
    QStringList valores, asignaciones, condicion;
    for (const QString &c : columnas) {
        valores << QLatin1Char(':') + c;
        // Key columns are inserted but never reassigned by an update.
        if (!Claves.contains(c, Qt::CaseInsensitive))
            asignaciones << c + QStringLiteral(" = :") + c;
    }
    for (const QString &k : Claves)
        condicion << k + QStringLiteral(" = :OLD_") + k;
    const QString donde = condicion.join(QStringLiteral(" and "));
    insertSQL = QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(Tabla, columnas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    modifySQL = QStringLiteral("update %1 set %2 where %3").arg(Tabla, asignaciones.join(QStringLiteral(", ")), donde);
    // Two programs editing one row are told of each other: the edit reads the row and its
    // version, the update writes only that version.
    if (!Claves.isEmpty()) {
        const QString version = QStringLiteral("cast(rdb$record_version as double precision)");
        rowVersionSQL = QStringLiteral("select %1, %2 as VERSIONFILA from %3 where %4")
                            .arg(columnas.join(QStringLiteral(", ")), version, Tabla, donde);
        // If another transaction has changed the row since its version was read, the update
        // matches no row.
        modifySQL += QStringLiteral(" and %1 = :OLD_VERSIONFILA").arg(version);
    }
    deleteSQL = QStringLiteral("delete from %1 where %2").arg(Tabla, donde);
}
