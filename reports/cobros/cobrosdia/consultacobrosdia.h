#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/comun/consultalineas.h"
#include "reports/comun/seleccionmovimientoscobro.h"

#include <QList>
#include <QString>

//! A listing kind of the collections of the day: its item, its ORDER BY by code and by name, its
//! order texts, its heading word and its grouping flags.
struct TipoListadoCobros
{
    QString Item;
    QString OrdenCodigo, OrdenNombre;
    QString TextoCodigo, TextoNombre;
    QString TituloTextoVariable;
};
//! "  Por Agentes", "  Por Clientes", "  Por Cartera y Forma Pago", "  Por Banco, Cartera y Forma Pago".
const QList<TipoListadoCobros> &TiposListadoCobros();

//! The selection of the collections of the day: the shared ranges with the agents and payment
//! methods (a ticked "all" box leaves its range out), the period, the movement type and the
//! listing kind with its code/name order.
struct SeleccionCobrosDia : SeleccionMovimientosCobro
{
    bool AgentesTodos = true, FormasPagoTodas = true;
    int TipoListado = 0;
    bool PorNombre = false;
};

//! The whole statement of the collections of the day: the collection movements of the company in
//! the period (from the start of its first day to the end of its last), each range that is
//! applied (an empty end puts no bound on its side; the series only with both ends, on the
//! invoice's or the collection document's series), the movement type and the listing kind's
//! order. Every value is bound.
ConsultaLineas ConsultaCobrosDia(const SeleccionCobrosDia &s);
//! The listing kind chosen (the first when out of range).
const TipoListadoCobros &TipoListadoDe(const SeleccionCobrosDia &s);
//! "Por: " and the order text of the listing kind and order.
QString TextoOrdenCobros(const SeleccionCobrosDia &s);
//! The selection record of the print (type 251): user, order, period, the ranges' codes and
//! names and the listing kind's grouping flags.
ArgumentosSeleccion ArgumentosCobrosDia(const SeleccionCobrosDia &s, const QString &usuario);
