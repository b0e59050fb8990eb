#pragma once

#include "reports/comun/tformlistadoprocedimiento.h"

#include <QPointer>

//! "Último Precio de Compra": for the chosen suppliers and articles, the last price each article
//! was bought at from each supplier, with the date, quantities, amount, discount and purchase
//! delivery note of that purchase. "  OBTENER EL LISTADO" orders by the listing type's fixed line.
class TFormListadoUltimoPrecioCompra : public TFormListadoProcedimiento
{
    Q_OBJECT

public:
    explicit TFormListadoUltimoPrecioCompra(QWidget *parent = nullptr);
    ~TFormListadoUltimoPrecioCompra() override;

    //! What the report is made of: ranges, call, listing types, ordering and grid.
    static DefinicionListadoProcedimiento Definicion();
};

extern QPointer<TFormListadoUltimoPrecioCompra> FormListadoUltimoPrecioCompra;
