/*
 * Ties the steps of an editable dataset (open, scroll, insert, edit, post, delete, close) to a
 * retaining transaction. The hooks mark pending work in Modificado, and Commit and Rollback act
 * only when that mark, ControlTransacciones and an active transaction are all there.
 * EstadoAnterior keeps whether the last change was an insert or an edit, which tells Rollback when
 * a record must also leave the dataset. An open puts up the hourglass and prepares fields and
 * descriptors before the base class goes on.
 */
#include "core/components/tqnibdataset.h"

#include "core/components/memoriaproceso.h"
#include "core/data/guardarxml.h"
#include "core/data/mensajesimple.h"
#include "core/mensajes/mensajes.h"
#include "platform/sqldata/ibtransaction.h"

#include <QDateTime>

#include <exception>

TqnIBDataSet::TqnIBDataSet(QObject *parent)
    : data::IBDataSet(parent), DescriptoresCampos(static_cast<data::DataSet &>(*this))
{
    bufferChunks = 100;
}

bool TqnIBDataSet::Commit(bool Aviso)
{
    data::IBTransaction *tr = transaction();
    // Nothing to commit counts as success, so true is no proof that a commit took place. Without
    // ControlTransacciones the mark in Modificado also stays as it was.
    if (!tr || !tr->inTransaction() || !Modificado || !ControlTransacciones)
        return true;
    // The question needs both Aviso and a text: with TextoAvisoCommit empty the commit goes ahead
    // unasked. A refusal discards the work through Rollback(false), which asks no second question.
    if (Aviso && !TextoAvisoCommit.isEmpty() && !ConfirmarProceso(QStringLiteral("Confirmar"), TextoAvisoCommit)) {
        Rollback(false);
        return false;
    }
    try {
        tr->commitRetaining();
    } catch (...) {
        // Never looks like a saved record: the error is shown and the work stays pending.
        MostrarErrorYContinuar(std::current_exception());
        // Modificado is still true here, so the next Commit tries the same work again.
        return false;
    }
    ReducirMemoriaProceso();
    CursorEspera::quitar();
    Modificado = false;
    return true;
}

bool TqnIBDataSet::Rollback(bool Aviso)
{
    data::IBTransaction *tr = transaction();
    if (!tr || !tr->inTransaction() || !Modificado || !ControlTransacciones)
        return false;
    if (Aviso && !TextoAvisoRollback.isEmpty()
        && !ConfirmarProceso(QStringLiteral("Confirmar"), TextoAvisoRollback))
        return false;
    try {
        tr->rollbackRetaining();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
        return false;
    }
    ReducirMemoriaProceso();
    CursorEspera::quitar();
    Modificado = false;
    // Example: an insert is posted with CommitOnPost and AvisoCommit, and the user refuses the
    // commit. doBeforePost left 1 here, so the record is removed as well. A failure to remove it
    // is ignored, because the rollback itself is already done.
    if (EstadoAnterior == 1) {
        // The rolled-back insert must not stay in the dataset either.
        try {
            deleteRecord();
        } catch (const std::exception &) {
        }
    }
    return true;
}

// The mark comes first because Commit ignores unmarked work. Without CommitOnDelete it stays set
// for a later Commit or Rollback.
void TqnIBDataSet::Borrado()
{
    Modificado = true;
    if (CommitOnDelete && ControlTransacciones)
        Commit(false);
}

// One user column is enough; date columns alone do not count. The comparison is exact, so the
// names must be in capitals.
bool TqnIBDataSet::ExistenCamposAuditoria() const
{
    for (int i = 0; i < fieldCount(); ++i) {
        const QString &name = field(i)->fieldName();
        if (name == QLatin1String("USUARIOALTA") || name == QLatin1String("USUARIOMODIFICACION"))
            return true;
    }
    return false;
}

void TqnIBDataSet::GuardarXML(const QString &fichero)
{
    GuardarXMLDataSet(*this, fichero, ReemplazosXml::Tabla);
}

void TqnIBDataSet::doBeforeOpen()
{
    CursorEspera::poner();
    if (PrimeraVez) {
        try {
            createFieldsFromStatement();
            // Needs the fields to exist already, since it makes one descriptor for each.
            CrearDescriptores();
        } catch (const std::exception &e) {
            MostrarMensajeSimple(TextoError(e));
            CursorEspera::quitar();
        }
        PrimeraVez = false;
    } else {
        // A statement with other columns than the last one gets its fields (and descriptors) now,
        // so that the before-open handler sets the descriptors of the fields that will show.
        try {
            createFieldsFromStatement();
        } catch (const std::exception &) {
            // The open itself reports a statement that does not prepare.
        }
    }
    data::IBDataSet::doBeforeOpen();
}

void TqnIBDataSet::internalOpen()
{
    // doAfterOpen takes the hourglass down after a successful open; a failed one has to do it here
    // before the error goes on.
    try {
        data::IBDataSet::internalOpen();
    } catch (...) {
        CursorEspera::quitar();
        throw;
    }
}

void TqnIBDataSet::doAfterOpen()
{
    data::IBDataSet::doAfterOpen();
    CursorEspera::quitar();
    // Cleared after the base call, so a mark set during that call is dropped too.
    Modificado = false;
    ReducirMemoriaProceso();
}

void TqnIBDataSet::doBeforeScroll()
{
    data::IBDataSet::doBeforeScroll();
    // A delete may move the cursor; EstoyEnBorrado keeps that move from committing, or asking,
    // halfway through it.
    if (CommitOnScroll && ControlTransacciones && !EstoyEnBorrado)
        Commit(AvisoCommit);
}

void TqnIBDataSet::doBeforeInsert()
{
    if (ControlTransacciones && CommitOnPost)
        Modificado = true;
    data::IBDataSet::doBeforeInsert();
}

void TqnIBDataSet::doOnNewRecord()
{
    // Floating-point fields start at 0, then the generator and the instance's handler.
    for (int i = 0; i < fieldCount(); ++i) {
        data::Field *f = field(i);
        if (f->fieldKind() == data::FieldKind::Data && data::isFloatType(f->dataType()) && f->isNull())
            setFieldValueInternal(*f, 0.0);
    }
    data::IBDataSet::doOnNewRecord();
}

void TqnIBDataSet::doAfterInsert()
{
    EstadoAnterior = 1;
    data::IBDataSet::doAfterInsert();
}

void TqnIBDataSet::doBeforeEdit()
{
    // Set before Commit, which would otherwise return at once. A successful commit clears the
    // mark, and doBeforePost sets it again for the edit itself.
    Modificado = true;
    if (ControlTransacciones && CommitOnPost)
        Commit(false); // pending work is committed as an edit begins
    data::IBDataSet::doBeforeEdit();
}

void TqnIBDataSet::doAfterEdit()
{
    EstadoAnterior = 2;
    data::IBDataSet::doAfterEdit();
}

void TqnIBDataSet::rellenarAuditoria()
{
    if (!ControlAuditoria || !ExistenCamposAuditoria())
        return;
    // Relies on being called before the post, while the state still tells an insert from an edit.
    // An insert fills only the two Alta fields, an edit only the two Modificacion ones, and a
    // field the dataset lacks is skipped.
    const bool insertando = state() == State::Insert;
    const QString usuario = insertando ? QStringLiteral("UsuarioAlta") : QStringLiteral("UsuarioModificacion");
    const QString fecha = insertando ? QStringLiteral("FechaAlta") : QStringLiteral("FechaModificacion");
    if (data::Field *f = findField(usuario))
        setFieldValueInternal(*f, IdUsuarioActivo);
    if (data::Field *f = findField(fecha))
        setFieldValueInternal(*f, QDateTime::currentDateTime());
}

void TqnIBDataSet::doBeforePost()
{
    Modificado = true;
    // Empty texts are stored as null, so the base call below already sees them as null.
    for (int i = 0; i < fieldCount(); ++i) {
        data::Field *f = field(i);
        if (f->fieldKind() == data::FieldKind::Data && data::isTextType(f->dataType()) && !f->isNull()
            && f->asString().isEmpty())
            setFieldValueInternal(*f, QVariant());
    }
    EstadoAnterior = state() == State::Insert ? 1 : state() == State::Edit ? 2 : 0;
    rellenarAuditoria();
    data::IBDataSet::doBeforePost();
}

void TqnIBDataSet::doAfterPost()
{
    CursorEspera::quitar();
    if (ControlTransacciones && CommitOnPost)
        Commit(AvisoCommit);
    data::IBDataSet::doAfterPost();
}

void TqnIBDataSet::doBeforeCancel()
{
    Modificado = false;
    data::IBDataSet::doBeforeCancel();
}

void TqnIBDataSet::doBeforeDelete()
{
    // The cancel goes first because doBeforeCancel clears Modificado, which must be true for the
    // Commit below. That Commit closes earlier work, so a later rollback of the delete does not
    // take it along.
    if (state() == State::Edit || state() == State::Insert)
        cancel();
    EstoyEnBorrado = true;
    Modificado = true;
    if (ControlTransacciones)
        Commit(false);
    data::IBDataSet::doBeforeDelete();
}

void TqnIBDataSet::doAfterDelete()
{
    CursorEspera::quitar();
    // Marks the work again, as the commit in doBeforeDelete cleared the flag. EstoyEnBorrado is
    // lowered only after this.
    Borrado();
    EstoyEnBorrado = false;
    data::IBDataSet::doAfterDelete();
}

void TqnIBDataSet::doAfterClose()
{
    unprepare();
    data::IBDataSet::doAfterClose();
    data::IBTransaction *tr = transaction();
    // Calls the transaction directly instead of Commit: it runs even when Modificado is false,
    // asks nothing, and lets an error reach the caller.
    if (tr && tr->inTransaction() && ControlTransacciones)
        tr->commitRetaining();
    ReducirMemoriaProceso();
}

void TqnIBDataSet::fieldsRebuilt(const QStringList &previousNames)
{
    RehacerDescriptores(previousNames);
}
