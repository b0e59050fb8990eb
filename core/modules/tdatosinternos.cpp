/*
 * Builds the datasets for user groups and their users, plus a query that joins both, and publishes
 * the finished module through the global DatosInternos. The current row of tGruposUsuarios drives
 * tUsuarios: it supplies the parameter when the users are opened and the group of each new user.
 * Construction sets up the components, assigns the database, sets the global and then has Datos,
 * if it exists, link its modules. Destruction closes the datasets, clears the global and links
 * again.
 */
#include "core/modules/tdatosinternos.h"

#include "core/modules/componentesmodulo.h"
#include "core/modules/tdatos.h"
#include "core/servicios/enlaceempresa.h"

TDatosInternos *DatosInternos = nullptr;

TDatosInternos::TDatosInternos(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DatosInternos"));

    tGruposUsuarios = CrearComponente<TqnIBDataSetTabla>(this, "tGruposUsuarios");
    tGruposUsuarios->setSelectSQL(
        QStringLiteral("select GRUPO, IDGRUPOSUSUARIOS, NIVELACCESO, VISIBLE from GRUPOSUSUARIOS"));
    tGruposUsuarios->Tabla = QStringLiteral("GRUPOSUSUARIOS");
    tGruposUsuarios->Claves = {QStringLiteral("IDGRUPOSUSUARIOS")};
    tGruposUsuarios->generatorField = {QStringLiteral("IDGRUPOSUSUARIOS"), QStringLiteral("GENIDGRUPOSUSUARIOS"), 1,
                                       data::GeneratorField::Apply::OnNewRecord};
    tGruposUsuarios->ControlTransacciones = true;
    tGruposUsuarios->CommitOnPost = true;
    tGruposUsuarios->CommitOnDelete = true;
    tGruposUsuarios->CommitOnScroll = true;
    tGruposUsuarios->AvisoCommit = true;
    tGruposUsuarios->ControlAuditoria = false;
    tGruposUsuarios->TextoAvisoCommit = QStringLiteral("¿ Confirma los cambios para el Grupo ?");
    tGruposUsuarios->TextoAvisoRollback = QStringLiteral("¿ Confirma la cancelación de cambios para el grupo ?");
    tGruposUsuarios->onNewRecord = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("Visible"))->setAsInteger(1);
        ds.fieldByName(QStringLiteral("NivelAcceso"))->setAsInteger(4);
    };

    tUsuarios = CrearComponente<TqnIBDataSetTabla>(this, "tUsuarios");
    tUsuarios->setSelectSQL(QStringLiteral(
        "select GRUPOUSUARIOS, IDUSUARIOS, USUARIO, VISIBLE from USUARIOS where GRUPOUSUARIOS = :ParGrupoUsuarios"));
    tUsuarios->Tabla = QStringLiteral("USUARIOS");
    tUsuarios->Claves = {QStringLiteral("IDUSUARIOS")};
    tUsuarios->generatorField = {QStringLiteral("IDUSUARIOS"), QStringLiteral("GENIDUSUARIOS"), 1,
                                 data::GeneratorField::Apply::OnNewRecord};
    // Without an open group dataset this yields a null value, and in SQL a comparison with null
    // matches no row, so the user list comes out empty.
    auto grupoActual = [this]() {
        return tGruposUsuarios->isActive() ? tGruposUsuarios->fieldByName(QStringLiteral("IDGRUPOSUSUARIOS"))->value()
                                           : QVariant();
    };
    // The group is read at the moment of opening; this handler does not follow later moves in
    // tGruposUsuarios.
    tUsuarios->beforeOpen = [this, grupoActual](data::DataSet &) {
        tUsuarios->setParam(QStringLiteral("ParGrupoUsuarios"), grupoActual());
    };
    tUsuarios->onNewRecord = [grupoActual](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("Visible"))->setAsInteger(1);
        ds.fieldByName(QStringLiteral("GrupoUsuarios"))->setValue(grupoActual());
    };

    // The inner join leaves out users whose group is null or does not exist, so each row carries
    // the access level of a real group.
    qUsuariosConsulta = CrearComponente<TqnIBQuery>(this, "qUsuariosConsulta");
    qUsuariosConsulta->setSql(QStringLiteral(
        "select U.IDUSUARIOS, U.USUARIO, U.VISIBLE, U.GRUPOUSUARIOS, G.NIVELACCESO as NivelAcceso "
        "from USUARIOS U join GRUPOSUSUARIOS G on G.IDGRUPOSUSUARIOS = U.GRUPOUSUARIOS order by U.Usuario"));

    AsignarBaseDatosModulo(*this);
    // Set before the linking below, so that code reading the global there finds this module.
    DatosInternos = this;
    if (Datos)
        Datos->EnlazarModulos();
}

TDatosInternos::~TDatosInternos()
{
    CerrarDatasets(*this);
    // A later instance may have taken over the global; the test keeps the destruction of an older
    // one from clearing it.
    if (DatosInternos == this)
        DatosInternos = nullptr;
    if (Datos)
        Datos->EnlazarModulos();
}
