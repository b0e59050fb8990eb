#pragma once

#include "core/components/tqnibdataset.h"
#include "core/modules/tqnibquerycalculada.h"
#include "platform/dataset/datasource.h"

#include <QObject>

//! The article lists of the listing designer: the families of the group, the article list and
//! the editable article record.
class TDatosArticulos : public QObject
{
    Q_OBJECT
public:
    explicit TDatosArticulos(QObject *parent = nullptr);
    ~TDatosArticulos() override;

    TqnIBQueryCalculada *qFamiliasArticulos;
    TqnIBQueryCalculada *qArticulos;
    TqnIBDataSet *tArticulos;

    data::DataSource *dsFamiliasArticulosQuery;
    data::DataSource *dsArticulosQuery;
    data::DataSource *dsArticulos;

    //! Closes and reopens the family list; a database error shows "Error al abrir Query modo
    //! Lista" and leaves it closed.
    void AbrirDsFamiliasArticulosQuery();
};

extern TDatosArticulos *DatosArticulos;
