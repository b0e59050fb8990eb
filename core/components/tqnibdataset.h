#pragma once

#include "core/data/descriptorescampos.h"
#include "platform/sqldata/ibdataset.h"

//! The suite's editable dataset: the insert, modify, delete and refresh statements of the
//! platform's editable dataset, plus its own transaction discipline (commit after post, after
//! delete or before scrolling, each optionally confirmed), audit columns and descriptors.
//! Commits and rollbacks are always retaining: the session transaction stays open.
class TqnIBDataSet : public data::IBDataSet, public DescriptoresCampos
{
    Q_OBJECT
public:
    explicit TqnIBDataSet(QObject *parent = nullptr);

    QString TextoAvisoCommit;
    bool AvisoCommit = false;
    bool CommitOnScroll = false;
    QString TextoAvisoRollback;
    bool ControlTransacciones = false;
    bool CommitOnDelete = false;
    bool CommitOnPost = false;
    bool ControlAuditoria = false;
    int IdUsuarioActivo = -1;

    //! Commits the pending work (retaining). False when the user said no (the work is then
    //! rolled back) or the commit failed (reported as a database error; the work stays pending).
    bool Commit(bool Aviso);
    //! Rolls the pending work back (retaining); a rolled-back insert leaves the dataset too.
    //! False when there was nothing to do, the user said no, or the rollback failed (reported).
    bool Rollback(bool Aviso);
    void ComenzarTransaccion() {}
    void EstadoModificado() { Modificado = true; }
    void SetEstadoModificado(bool Estado) { Modificado = Estado; }
    bool GetEstadoModificado() const { return Modificado; }
    void Borrado();
    bool ExistenCamposAuditoria() const;
    void GuardarXML(const QString &fichero);
    //! 0 none, 1 the last post was an insert, 2 an edit.
    int estadoAnterior() const { return EstadoAnterior; }

protected:
    void doBeforeOpen() override;
    void doAfterOpen() override;
    void doBeforeScroll() override;
    void doBeforeInsert() override;
    void doOnNewRecord() override;
    void doAfterInsert() override;
    void doBeforeEdit() override;
    void doAfterEdit() override;
    void doBeforePost() override;
    void doAfterPost() override;
    void doBeforeCancel() override;
    void doBeforeDelete() override;
    void doAfterDelete() override;
    void doAfterClose() override;
    void internalOpen() override;
    void fieldsRebuilt(const QStringList &previousNames) override;

private:
    void rellenarAuditoria();
    bool Modificado = false;
    bool EstoyEnBorrado = false;
    int EstadoAnterior = 0;
};
