#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>
#include <QStringList>

//! The selection of the alcohol excise listing: the mode (litres per grade and type of alcohol, or
//! tax seals per capacity), each filter's "all" state (the codes are the ranges' fields: customers,
//! invoice series, grades, types of alcohol, seal capacities), the invoice days, the items of the
//! ordered list with the one direction, and the company.
struct SeleccionAlcohol : RangosSeleccion
{
    bool PorGrados = true;
    bool ClientesTodos = true, FechasTodas = true, GradosTodos = true, SeriesTodas = true, TiposTodos = true,
         PrecintasTodas = true;
    QDate FechasDesde, FechasHasta;
    QStringList Orden;
    bool Descendente = false;
    int Empresa = 0;
};

//! The statement of the mode: `base` (the data module's query of the mode) kept up to its WHERE
//! line, then, for each filter not "all", its condition with both ends bound as typed, in the order
//! customers, dates (days only, both sides), grades or seals, series, types of alcohol (grades
//! mode); last the ORDER BY of the ordered list, none when it is empty. A grade or seal end that is
//! not a number (an empty one too) throws, so the run reports it.
ConsultaLineas ConsultaImpuestoAlcohol(const SeleccionAlcohol &s, const QStringList &base);

//! "ORDER BY " and, for each item of the vocabulary in order, its columns with " ASC " or " DESC "
//! (after the invoice number for "Cod Serie Fact", the series staying ascending), items apart by a
//! comma; empty for an empty list. Items out of the vocabulary add nothing.
QString OrdenAlcohol(const QStringList &items, bool descendente);
//! The columns an item of the ordering vocabulary stands for (empty: not an item).
QString ColumnaOrdenAlcohol(const QString &item);
//! The items that can be ordered by in a mode.
QStringList ItemsOrdenAlcohol(bool porGrados);
//! The two items a listing kind (0 to 3) orders by at first.
QStringList OrdenInicialAlcohol(bool porGrados, int tipoListado);
//! The listing kinds' items of a mode.
QStringList TiposListadoAlcohol(bool porGrados);
//! The listing type a mode and listing kind print (8800 to 8835).
int CodigoListadoAlcohol(bool porGrados, int tipoListado);
//! The item of the ordering vocabulary a grid column stands for (empty: none, the column cannot be
//! ordered by).
QString ItemDeCampoAlcohol(const QString &campo);
