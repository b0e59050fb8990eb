#pragma once

#include "core/components/tqnibquery.h"

#include <QList>

//! The suite's query with calculated fields next to its columns: declared on the first open.
class TqnIBQueryCalculada : public TqnIBQuery
{
    Q_OBJECT
public:
    explicit TqnIBQueryCalculada(QObject *parent = nullptr);

    QList<data::FieldDef> CamposCalculados;

protected:
    void doBeforeOpen() override;
};
