#pragma once

#include "core/components/tqnibdataset.h"

#include <QList>
#include <QStringList>

//! An editable dataset of the data modules over one table of its select (joined columns are
//! shown, not written): on the first open it declares its fields and calculated fields and
//! builds the insert, update and delete statements over the table's own columns, keyed by
//! `Claves` (the old values of the key).
class TqnIBDataSetTabla : public TqnIBDataSet
{
    Q_OBJECT
public:
    explicit TqnIBDataSetTabla(QObject *parent = nullptr);

    QString Tabla;
    QStringList Claves;
    QList<data::FieldDef> CamposCalculados;

protected:
    void doBeforeOpen() override;

private:
    void construirSentencias();
};
