/*
 * Builds the editable warehouse dataset of the company group and publishes the module through
 * DatosAlmacenes. Opening the dataset first assigns the company parameters and then turns on
 * auditing, and a failed post or delete goes to one shared handler. Constructor and destructor
 * both call Datos->EnlazarModulos, when Datos exists, so that the shared data sources follow the
 * life of the module.
 */
#include "core/modules/tdatosalmacenes.h"

#include "core/mensajes/mensajes.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/tdatos.h"
#include "core/servicios/enlaceempresa.h"

TDatosAlmacenes *DatosAlmacenes = nullptr;

namespace {

// A failed save or delete: the edit is cancelled, the database error shown, the operation
// ends without a second message.
void tratarErrorGrabacion(data::DataSet &ds, const std::exception &, data::DataAction &accion)
{
    // Taken first because an error thrown by cancel is swallowed below: the message must show the
    // failed save, not the failed cancel.
    const std::exception_ptr error = std::current_exception();
    accion = data::DataAction::Abort;
    try {
        ds.cancel();
    } catch (const std::exception &) {
    }
    MostrarErrorYContinuar(error);
}

} // namespace

TDatosAlmacenes::TDatosAlmacenes(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DatosAlmacenes"));
    tAlmacenes = CrearComponente<TqnIBDataSetTabla>(this, "tAlmacenes");
    // The left join keeps warehouses that have no exclusive article.
    tAlmacenes->setSelectSQL(QStringLiteral(
        "select ALMACENES.*, A.CODIGO as CodigoArticulo, A.NOMBRE as NombreArticulo from ALMACENES "
        "left join ARTICULOS A on A.IDARTICULOS = ALMACENES.ARTICULOEXCLUSIVO "
        "where ALMACENES.GrupoEmpresas = :GrupoEmpresas order by ALMACENES.CODIGO"));
    tAlmacenes->Tabla = QStringLiteral("ALMACENES");
    tAlmacenes->Claves = {QStringLiteral("IDALMACENES")};
    tAlmacenes->generatorField = {QStringLiteral("IDALMACENES"), QStringLiteral("GENIDALMACENES"), 1,
                                  data::GeneratorField::Apply::OnNewRecord};
    tAlmacenes->ControlTransacciones = true;
    tAlmacenes->CommitOnPost = true;
    tAlmacenes->CommitOnDelete = true;
    tAlmacenes->ControlAuditoria = true;
    tAlmacenes->AvisoCommit = false;
    tAlmacenes->CommitOnScroll = false;
    tAlmacenes->TextoAvisoCommit = QStringLiteral("¿Confirma los cambios para el Almacén?");
    tAlmacenes->TextoAvisoRollback = QStringLiteral("¿Confirma la cancelación?");
    tAlmacenes->onNewRecord = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("StockDisponible"))->setAsInteger(1);
        // The group is that of the current record of the shared groups source; with no Datos, no
        // dataset or a closed one, the field is set to null.
        data::DataSet *grupos = Datos ? Datos->dsGruposEmpresas->dataSet() : nullptr;
        ds.fieldByName(QStringLiteral("GrupoEmpresas"))
            ->setValue(grupos && grupos->isActive() ? grupos->fieldByName(QStringLiteral("IdGruposEmpresas"))->value()
                                                    : QVariant());
    };
    tAlmacenes->beforeOpen = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };
    tAlmacenes->afterOpen = [](data::DataSet &ds) { ActivarAuditoria(ds); };
    tAlmacenes->onPostError = tratarErrorGrabacion;
    tAlmacenes->onDeleteError = tratarErrorGrabacion;

    AsignarBaseDatosModulo(*this);
    // Set before EnlazarModulos, which links the modules created so far.
    DatosAlmacenes = this;
    if (Datos)
        Datos->EnlazarModulos();
}

TDatosAlmacenes::~TDatosAlmacenes()
{
    CerrarDatasets(*this);
    // Cleared before relinking, so that the sources no longer find this module; the comparison
    // keeps the pointer of another instance.
    if (DatosAlmacenes == this)
        DatosAlmacenes = nullptr;
    if (Datos)
        Datos->EnlazarModulos();
}
