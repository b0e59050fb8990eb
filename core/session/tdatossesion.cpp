/*
 * Owns the database connection, its transactions and the shared queries, and takes the program
 * from login to shutdown. The constructor wires the components without connecting.
 * AbrirBaseDatosTessara then connects twice: as administrator to run the upgrade, and as the user
 * for the session itself. Commit, Rollback, ComenzarTransaccion, AbrirSesion and CerrarSesion act
 * on IBTransaccion alone; the other transactions must be ended by the code that uses them.
 */
#include "core/session/tdatossesion.h"

#include "core/data/mensajesimple.h"
#include "core/mensajes/mensajes.h"
#include "core/upgrade/actualizacionbasedatos.h"
#include "core/upgrade/importacionlistados.h"
#include "core/upgrade/progresoimportacion.h"
#include "core/varios/varios.h"
#include "platform/firebird/error.h"

#include <QCoreApplication>

// The constructor does not set this pointer; the destructor clears it if it still points to the
// dying object.
TDatosSesion *DatosSesion = nullptr;
// Account of the first of the two connections, the one the upgrade runs under.
QString TDatosSesion::UsuarioAdministrador = QStringLiteral("SYSDBA");

namespace {

// The role the suite's users are given generators and routines through (a user inherits what
// PUBLIC may do, the listings' read-only user too, so they are not given to PUBLIC). Both
// connections name it; where the database has no such role, or the user does not hold it, the
// server attaches without a role.
const char *const kRolUsuarios = "USUARIOS_TESSARA";

} // namespace

// Makes the progress window of the upgrade. When it is empty or returns null, the upgrade runs
// with ProgresoSilencioso.
std::function<std::unique_ptr<ProgresoImportacion>()> TDatosSesion::CrearProgresoImportacion;

namespace {

// With read_committed and rec_version a query reads the last committed version of a row, even
// while another transaction is changing it. With nowait a lock conflict raises an error at once
// instead of waiting. The parent owns the result.
data::IBTransaction *transaccion(QObject *parent, const char *nombre, data::IBDatabase *bd)
{
    auto *t = new data::IBTransaction(parent);
    t->setObjectName(QLatin1String(nombre));
    t->params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    t->defaultAction = data::IBTransaction::Action::CommitRetaining;
    t->setDefaultDatabase(bd);
    return t;
}

} // namespace

TDatosSesion::TDatosSesion(QObject *parent) : QObject(parent)
{
    BaseDatosTessara = new data::IBDatabase(this);
    BaseDatosTessara->setObjectName(QStringLiteral("BaseDatosTessara"));
    // In dialect 1 a DATE also carries a time and double quotes delimit strings, so statements run
    // on this connection must be written for it.
    BaseDatosTessara->sqlDialect = 1;
    IBTransaccion = transaccion(this, "IBTransaccion", BaseDatosTessara);
    BaseDatosTessara->setDefaultTransaction(IBTransaccion);
    // Separate transactions on the same connection, so their work can be committed or undone apart
    // from IBTransaccion.
    IBTransCabecera = transaccion(this, "IBTransCabecera", BaseDatosTessara);
    IBTransEnlace = transaccion(this, "IBTransEnlace", BaseDatosTessara);
    IBTransCalculo = transaccion(this, "IBTransCalculo", BaseDatosTessara);
    IBTransLinea = transaccion(this, "IBTransLinea", BaseDatosTessara);
    IBTransBorrarAlbaran = transaccion(this, "IBTransBorrarAlbaran", BaseDatosTessara);

    sprActualizar = new data::IBSQL(this);
    sprActualizar->setObjectName(QStringLiteral("sprActualizar"));
    sprActualizar->setDatabase(BaseDatosTessara);
    sprActualizar->setTransaction(IBTransaccion);
    // Keeps colons in the statement text, such as the variables in a procedure body, from being
    // taken for parameters.
    sprActualizar->paramCheck = false;

    // This dataset and the three queries below name just the database, which already has
    // IBTransaccion as its default transaction.
    qnListados = new TqnIBDataSet(this);
    qnListados->setObjectName(QStringLiteral("qnListados"));
    qnListados->setDatabase(BaseDatosTessara);
    qnListados->setSelectSQL(QStringLiteral("select * from LISTADOS order by NOMBRE"));
    qnListados->insertSQL = QStringLiteral(
        "insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, OBSERVACIONES, GENERADOR, TIPOLISTADO, PRIVADO, "
        "FECHAALTA, FECHAMODIFICACION, USUARIOALTA, USUARIOMODIFICACION, GRUPOEMPRESAS, IMPRESORA_DEFECTO) "
        "values (:IDLISTADOS, :NOMBRE, :LISTADO, :OBSERVACIONES, :GENERADOR, :TIPOLISTADO, :PRIVADO, :FECHAALTA, "
        ":FECHAMODIFICACION, :USUARIOALTA, :USUARIOMODIFICACION, :GRUPOEMPRESAS, :IMPRESORA_DEFECTO)");
    // OLD_IDLISTADOS is the key as it was before the edit, so the row is found even if the key was
    // changed.
    qnListados->modifySQL = QStringLiteral(
        "update LISTADOS set NOMBRE = :NOMBRE, LISTADO = :LISTADO, OBSERVACIONES = :OBSERVACIONES, "
        "GENERADOR = :GENERADOR, TIPOLISTADO = :TIPOLISTADO, PRIVADO = :PRIVADO, FECHAALTA = :FECHAALTA, "
        "FECHAMODIFICACION = :FECHAMODIFICACION, USUARIOALTA = :USUARIOALTA, "
        "USUARIOMODIFICACION = :USUARIOMODIFICACION, GRUPOEMPRESAS = :GRUPOEMPRESAS, "
        "IMPRESORA_DEFECTO = :IMPRESORA_DEFECTO where IDLISTADOS = :OLD_IDLISTADOS");
    qnListados->deleteSQL = QStringLiteral("delete from LISTADOS where IDLISTADOS = :OLD_IDLISTADOS");
    qnListados->refreshSQL = QStringLiteral("select * from LISTADOS where IDLISTADOS = :IDLISTADOS");
    // The id is taken from the generator when the record is created, so it is known before the
    // post.
    qnListados->generatorField = {QStringLiteral("IDLISTADOS"), QStringLiteral("GENIDLISTADOS"), 1,
                                  data::GeneratorField::Apply::OnNewRecord};
    qnListados->ControlTransacciones = true;
    qnListados->CommitOnPost = true;
    qnListados->CommitOnDelete = true;
    qnListados->CommitOnScroll = false;
    qnListados->AvisoCommit = false;
    // ActivarAuditoria sets these two fields when a dataset has to be audited.
    qnListados->ControlAuditoria = false;
    qnListados->IdUsuarioActivo = -1;

    qUsuario = new TqnIBQuery(this);
    qUsuario->setObjectName(QStringLiteral("qUsuario"));
    qUsuario->setDatabase(BaseDatosTessara);
    qUsuario->setSql(QStringLiteral("select IDUSUARIOS from USUARIOS where USUARIO = :ParUsuario"));

    qConsultaActualizacionBD = new TqnIBQuery(this);
    qConsultaActualizacionBD->setObjectName(QStringLiteral("qConsultaActualizacionBD"));
    qConsultaActualizacionBD->setDatabase(BaseDatosTessara);
    qConsultaActualizacionBD->setSql(
        QStringLiteral("select distinct VERSION from BDTessara where ALIASNAME = 'LISTADOS'"));

    qConsultalistado = new TqnIBQuery(this);
    qConsultalistado->setObjectName(QStringLiteral("qConsultalistado"));
    qConsultalistado->setDatabase(BaseDatosTessara);
    // The count gives one row even when nothing matches, so test the value and not for an empty
    // result. The alias is the field name to read, spelled as it stands here.
    qConsultalistado->setSql(QStringLiteral(
        "select count(*) as LISTASDO1286 from LISTADOS where TIPOLISTADO = 1286 and PRIVADO = 0"));

    // applicationDirPath needs an application object; without one the folder stays empty.
    CarpetaPrograma = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    // The default upgrade step, held in a function object so that it can be replaced. The window
    // and the silent progress are locals that outlive the call using them by reference.
    Actualizar = [](TDatosSesion &sesion) {
        std::unique_ptr<ProgresoImportacion> ventana = CrearProgresoImportacion ? CrearProgresoImportacion() : nullptr;
        ProgresoSilencioso silencioso;
        sesion.ActualizarBaseDatos(ventana ? *ventana : silencioso);
    };
}

// Runs while the child components still exist, since QObject deletes them after this body. Pending
// work on IBTransaccion is committed, not discarded, and database errors are shown or dropped
// because a destructor must not throw.
TDatosSesion::~TDatosSesion()
{
    if (IBTransaccion->inTransaction() && BaseDatosTessara->connected()) {
        try {
            IBTransaccion->commit();
        } catch (const std::exception &e) {
            MostrarMensajeSimple(TextoError(e));
        }
    }
    try {
        BaseDatosTessara->close();
    } catch (const std::exception &) {
    }
    // Another session may have taken the global in the meantime; that one must stay.
    if (DatosSesion == this)
        DatosSesion = nullptr;
}

void TDatosSesion::conectar(const QString &ruta, const QString &usuario, const QString &password)
{
    // User, password and role are applied when attaching, so an open connection has to be closed
    // first.
    if (BaseDatosTessara->connected())
        BaseDatosTessara->close();
    BaseDatosTessara->databaseName = ruta;
    BaseDatosTessara->params = {QStringLiteral("USER_NAME=") + usuario, QStringLiteral("PASSWORD=") + password,
                                QStringLiteral("lc_ctype=ISO8859_1"), QStringLiteral("sql_role_name=") + QLatin1String(kRolUsuarios)};
    BaseDatosTessara->open();
    IBTransaccion->setDefaultDatabase(BaseDatosTessara);
    // The caller gets an active transaction back, which ActualizarBaseDatos needs for its handle.
    if (!IBTransaccion->inTransaction())
        IBTransaccion->startTransaction();
}

void TDatosSesion::ActualizarBaseDatos(ProgresoImportacion &progreso)
{
    fb::Attachment &att = BaseDatosTessara->attachment();
    fb::Transaction &tr = IBTransaccion->transaction();
    // Both objects work on references to the same attachment and transaction, so neither may be
    // closed during the run. importacion is declared first because actualizacion uses it.
    ImportacionListados importacion(att, tr, CarpetaPrograma, IdGrupoEmpresasSesion, progreso);
    ActualizacionBaseDatos actualizacion(att, tr, CarpetaPrograma, importacion);
    actualizacion.ActualizarBaseDatos();
}

void TDatosSesion::AbrirBaseDatosTessara(const QString &RutaBaseDeDatos, const QString &Usuario,
                                         const QString &Password)
{
    // A failure in either connection reaches the caller; the errors swallowed are those of the
    // upgrade step.
    conectar(RutaBaseDeDatos, UsuarioAdministrador, PasswordAdministrador);
    try {
        if (Actualizar)
            Actualizar(*this);
    } catch (...) {
        // The rest of the upgrade is skipped; start-up goes on with the user's connection.
    }
    // Closes the administrator's connection and attaches again, so the session runs with the
    // user's own rights.
    conectar(RutaBaseDeDatos, Usuario, Password);
}

// False can mean no transaction, a refusal by the user or a failed commit that has already been
// shown. The retaining commit leaves the transaction active, so work can go on without starting
// another.
bool TDatosSesion::Commit(bool Aviso)
{
    if (!IBTransaccion->inTransaction())
        return false;
    if (Aviso && !ConfirmarProceso(QStringLiteral("Confirmar"), QStringLiteral("¿ Confirmar cambios ?")))
        return false;
    try {
        IBTransaccion->commitRetaining();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
        return false;
    }
    return true;
}

bool TDatosSesion::Rollback(bool Aviso)
{
    if (!IBTransaccion->inTransaction())
        return false;
    if (Aviso && !ConfirmarProceso(QStringLiteral("Confirmar"), QStringLiteral("¿ Cancelar cambios ?")))
        return false;
    try {
        // A full rollback, unlike the retaining one in Commit: it ends the transaction, and
        // ComenzarTransaccion or AbrirSesion has to start the next.
        IBTransaccion->rollback();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
        return false;
    }
    return true;
}

// True also when a transaction was already active; the new work then joins it, and a later
// rollback undoes both.
bool TDatosSesion::ComenzarTransaccion()
{
    if (IBTransaccion->inTransaction())
        return true;
    try {
        IBTransaccion->startTransaction();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// Like ComenzarTransaccion, but a failure ends the program.
void TDatosSesion::AbrirSesion()
{
    if (IBTransaccion->inTransaction())
        return;
    try {
        IBTransaccion->startTransaction();
    } catch (const std::exception &) {
        MostrarAviso(QStringLiteral("Error al abrir la sesión"));
        // exit only asks the event loop to stop, so this function still returns to its caller.
        QCoreApplication::exit(1);
    }
}

void TDatosSesion::CerrarSesion()
{
    // Asks nothing and reports no result; code that wants its changes confirmed calls Commit
    // before.
    IBTransaccion->setActive(false);
}

void TDatosSesion::CerrarBaseDatosTessara()
{
    if (!BaseDatosTessara->connected())
        return;
    try {
        // The datasets go first, while the connection they read from is still open.
        BaseDatosTessara->closeDataSets();
        BaseDatosTessara->close();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}
