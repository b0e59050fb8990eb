#pragma once

#include "core/components/tqnibquery.h"

#include <QList>
#include <QStringList>

//! The suite's query with calculated fields next to its columns: declared on the first open.
class TqnIBQueryCalculada : public TqnIBQuery
{
    Q_OBJECT
public:
    explicit TqnIBQueryCalculada(QObject *parent = nullptr);

    QList<data::FieldDef> CamposCalculados;
    //! When set, the statement whose columns declare the fields (the module's own statement),
    //! so that they stay the same whatever statement a report form gives the query later.
    QString SentenciaCampos;
    //! When set, the order of the declared fields, calculated ones among the columns.
    QStringList OrdenCampos;
    //! Fields present and readable but not shown by a grid unless a report shows them.
    QStringList CamposOcultos;

protected:
    void doBeforeOpen() override;
};
