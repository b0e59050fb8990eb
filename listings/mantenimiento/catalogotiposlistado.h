#pragma once

#include <QList>
#include <QString>

//! The texts the listing types are known by in the listings maintenance, the change-type dialog
//! and the global export. A type the program does not know (and the free listings, type 0) is
//! "Libre" everywhere, with no master dataset.

//! The short name of a type, as the type lists show it (at most 50 characters).
QString NombreCortoTipoListado(int TipoListado);

//! The short name of a type in the change-type dialog, which keeps an older edition of the list.
QString NombreCortoAntiguoTipoListado(int TipoListado);

//! The texts of a type in the global export and in the package index record.
struct ExportacionTipoListado
{
    QString NombreTipoListado;      //!< long name, at most 50 characters
    QString NombreMenu;             //!< the menu path that prints the type, cut to 50 characters
    QString NombreDataSetPrincipal; //!< master dataset; empty for a type outside the table
};
ExportacionTipoListado ExportacionTipoListadoDe(int TipoListado);

//! Every code the catalogue knows (a short name or export texts of its own), 0 included, in
//! increasing order.
QList<int> CodigosTiposListado();
