#pragma once

#include "core/data/descriptorescampos.h"
#include "platform/sqldata/ibquery.h"

//! The suite's read-only query: field display descriptors built on the first open, and a
//! commit-retaining of its transaction before every open so that each open sees what others
//! committed since.
class TqnIBQuery : public data::IBQuery, public DescriptoresCampos
{
    Q_OBJECT
public:
    explicit TqnIBQuery(QObject *parent = nullptr);

    //! Prepares the statement when it is not prepared yet.
    void PrepararQuery();
    //! True when the query has a parameter of that name, without regard to case.
    bool EsParametroValido(const QString &nombre);
    void GuardarXML(const QString &fichero);

    //! For a query reopened on every row of another (with new parameter values): its statement
    //! stays prepared when it closes, and an open neither commits its transaction again nor
    //! trims the process memory, so that a reopen costs one execute.
    bool ReaperturaLigera = false;

protected:
    void doBeforeOpen() override;
    void doAfterOpen() override;
    void doAfterClose() override;
    void internalOpen() override;
    void fieldsRebuilt(const QStringList &previousNames) override;
};
