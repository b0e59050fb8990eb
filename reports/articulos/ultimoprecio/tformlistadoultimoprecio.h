#pragma once

#include "reports/comun/tformlistadoprocedimiento.h"

#include <QPointer>

//! "Listado Ultimo Precio": for the chosen customers and articles, the last price each article
//! was sold at to each customer, with the date, quantities, amount, discount and delivery note of
//! that sale, in four listing types.
class TFormListadoUltimoPrecio : public TFormListadoProcedimiento
{
    Q_OBJECT

public:
    explicit TFormListadoUltimoPrecio(QWidget *parent = nullptr);
    ~TFormListadoUltimoPrecio() override;

    //! What the report is made of: ranges, call, listing types, ordering and grid.
    static DefinicionListadoProcedimiento Definicion();
};

extern QPointer<TFormListadoUltimoPrecio> FormListadoUltimoPrecio;
