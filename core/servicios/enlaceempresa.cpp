/*
 * Copies the session's group, company, user and connection into datasets, and loads the group's
 * default warehouse and tariff into globals. The helpers that receive a data::DataSet find out its
 * concrete class with qobject_cast and do nothing for a class they don't handle. Both loaders go
 * through primeraFilaDelGrupo, which needs DatosSesion to exist and be usable.
 */
#include "core/servicios/enlaceempresa.h"

#include "core/components/tqnibdataset.h"
#include "core/components/tqnibquery.h"
#include "core/components/tqnibstoredproc.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/sqldata/ibsql.h"

#include <QObject>

namespace {

// The parameter when the statement has it, whatever its case; errors go to the caller.
void asignarSiExiste(data::IBCustomDataSet &ds, const QString &nombre, int valor)
{
    if (ds.hasParam(nombre))
        ds.setParam(nombre, valor);
}

// One try per parameter, so a failure in one does not keep the next from being bound.
void asignarIgnorandoErrores(data::IBCustomDataSet &ds, const QString &nombre, int valor)
{
    try {
        asignarSiExiste(ds, nombre, valor);
    } catch (const std::exception &) {
    }
}

// The initial values are also the result for a group without rows.
struct FilaDefecto
{
    int id = 0;
    QString codigo;
    QString nombre;
};

// The statement must select code, name and id in that order and carry a :GrupoEmpresas parameter.
// Its ORDER BY decides which row is the default, since just the first one is read.
FilaDefecto primeraFilaDelGrupo(const QString &sql)
{
    FilaDefecto fila;
    TqnIBQuery q;
    q.setDatabase(DatosSesion->BaseDatosTessara);
    q.setTransaction(DatosSesion->IBTransaccion);
    q.setSql(sql);
    q.setParam(QStringLiteral("GrupoEmpresas"), IdGrupoEmpresasSesion);
    q.open();
    if (!q.isEmpty()) {
        // Read by position because the id column has a different name in each table (IDALMACENES,
        // IDTARIFAS).
        fila.id = q.field(2)->asInteger();
        fila.codigo = q.field(0)->asString();
        fila.nombre = q.field(1)->asString();
    }
    q.close();
    return fila;
}

} // namespace

void AsignarParametrosEmpresa(data::DataSet &DataSet)
{
    if (auto *ds = qobject_cast<TqnIBDataSet *>(&DataSet)) {
        asignarIgnorandoErrores(*ds, QStringLiteral("GrupoEmpresas"), IdGrupoEmpresasSesion);
        asignarIgnorandoErrores(*ds, QStringLiteral("ParGrupoEmpresas"), IdGrupoEmpresasSesion);
        asignarIgnorandoErrores(*ds, QStringLiteral("Empresa"), IdEmpresaSesion);
        asignarIgnorandoErrores(*ds, QStringLiteral("PAREMPRESA"), IdEmpresaSesion);
    } else if (auto *q = qobject_cast<TqnIBQuery *>(&DataSet)) {
        // No try here: an exception leaves the parameters after it unset.
        asignarSiExiste(*q, QStringLiteral("GrupoEmpresas"), IdGrupoEmpresasSesion);
        asignarSiExiste(*q, QStringLiteral("EMPRESA"), IdEmpresaSesion);
        asignarSiExiste(*q, QStringLiteral("ParGrupoEmpresas"), IdGrupoEmpresasSesion);
        asignarSiExiste(*q, QStringLiteral("PAREMPRESA"), IdEmpresaSesion);
    }
}

void AsignarGrupoEmpresasRegistro(data::DataSet &DataSet)
{
    // The dataset's select must bring this column, as the field is used at once.
    if (qobject_cast<TqnIBDataSet *>(&DataSet))
        DataSet.fieldByName(QStringLiteral("GrupoEmpresas"))->setAsInteger(IdGrupoEmpresasSesion);
}

void AsignarEmpresaRegistro(data::DataSet &DataSet)
{
    if (qobject_cast<TqnIBDataSet *>(&DataSet))
        DataSet.fieldByName(QStringLiteral("EMPRESA"))->setAsInteger(IdEmpresaSesion);
}

void ActivarAuditoria(data::DataSet &DataSet)
{
    if (auto *ds = qobject_cast<TqnIBDataSet *>(&DataSet)) {
        ds->ControlAuditoria = true;
        ds->IdUsuarioActivo = IdUsuarioSesion;
    }
}

// findChildren walks the whole object tree, so components nested deeper are bound too. Whatever
// database or transaction they had is replaced: a component that needs another transaction must
// get it after this call.
void AsignarBaseDatosModulo(QObject &Modulo)
{
    // Without a session the components keep the binding they have.
    if (!DatosSesion)
        return;
    data::IBDatabase *bd = DatosSesion->BaseDatosTessara;
    data::IBTransaction *tr = DatosSesion->IBTransaccion;
    for (auto *ds : Modulo.findChildren<data::IBCustomDataSet *>()) {
        ds->setDatabase(bd);
        ds->setTransaction(tr);
    }
    for (auto *sp : Modulo.findChildren<data::IBStoredProc *>()) {
        sp->setDatabase(bd);
        sp->setTransaction(tr);
    }
    for (auto *s : Modulo.findChildren<data::IBSQL *>()) {
        s->setDatabase(bd);
        s->setTransaction(tr);
    }
}

void CargarAlmacenDefecto()
{
    const FilaDefecto f = primeraFilaDelGrupo(QStringLiteral(
        "select CODIGO, NOMBRE, IDALMACENES from ALMACENES where GrupoEmpresas = :GrupoEmpresas order by CODIGO"));
    // Assigned even when no row was found, so the values of an earlier group do not linger.
    IdAlmacenDefecto = f.id;
    CodigoAlmacenDefecto = f.codigo;
    NombreAlmacenDefecto = f.nombre;
}

void CargarTarifaDefecto()
{
    const FilaDefecto f = primeraFilaDelGrupo(QStringLiteral(
        "select CODIGO, NOMBRE, IDTARIFAS from TARIFAS where GrupoEmpresas = :GrupoEmpresas order by CODIGO"));
    IdTarifaDefecto = f.id;
    CodigoTarifaDefecto = f.codigo;
    NombreTarifaDefecto = f.nombre;
}
