#pragma once

#include "platform/report/model/layout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The stock listings the program ships are declared, not drawn: a report's declaration file
// (JSON, UTF-8) names for each listing type its title, master dataset, columns, optional group
// bands with their subtotals and its totals, and ConstruirListado() makes the layout from it.
// Every layout made this way has the same heading on every page: the company, the listing's
// title, the title typed in the print dialog (Titulo of RxDatosSeleccion), the date, "Página n
// de m", the period and the ranges of the selection record, and the report's own texts of it.
//
// The file:
//   {
//     "objeto": "ListadoVentas",            the layouts' object name, followed by the type
//     "observaciones": "...",               remarks of every listing of the file
//     "periodo": "Periodo",                 caption of the date range (optional)
//     "textos": ["ALBARANES", ...],         selection record fields printed as they stand
//     "columnas": { "<set>": [ columns ] }, column sets the listings share
//     "listados": [ listings ]
//   }
// A column: {"campo", "titulo", "ancho" (mm), "derecha" (bool), "formato" (a number mask: the
// value prints through an expression with it), "suma" (bool: subtotalled and totalled), "total"
// (with "suma": the offered dataset whose one record holds the grand total under the column's
// field, for a master that repeats an amount on several rows; the subtotals still add the rows),
// "dataset" (the field is read from this offered dataset instead of the master; never summed)}.
// A listing: {"tipo", "titulo", "fichero", "principal", "catalogo" (the master dataset named in
// the package's catalogue when it is not the layout's), "columnas" (a set's name), "grupos": [
// {"campo", "nombre" (a field printed beside the value), "etiqueta", "expresion" (what starts a
// group and prints in its header instead of the field), "si" (an expression, usually on a
// totalling flag of the selection record: the group is made, with its header and subtotal, only
// when it holds; one listing type serves the sub-choices of a report so), "alternativa" (bool:
// the group takes the place of the one before it, never printing with it, and its indentation)}
// ], outermost group first}.
namespace plantillas {

struct Columna
{
    QString campo;
    QString titulo;
    double ancho = 20;
    bool derecha = false;
    QString formato;
    bool suma = false;
    //! The dataset whose one record holds the grand total (empty: the sum of the rows).
    QString total;
    //! The dataset the field is read from (empty: the master).
    QString dataset;
};

struct Grupo
{
    QString campo;
    QString nombre;
    QString etiqueta;
    QString expresion;  //!< empty: the field's value
    QString condicion;  //!< empty: always made
    bool alternativa = false;  //!< in the place of the group before it
    //! What starts a new group: the expression, else the field of the master; nothing while the
    //! group's condition does not hold.
    QString clave(const QString &principal) const;
};

struct Declaracion
{
    int tipo = 0;
    QString titulo;
    QString fichero;
    QString objeto;
    QString observaciones;
    QString principal;
    QString datasetCatalogo;
    QString periodo = QStringLiteral("Periodo");
    QStringList textos;
    QList<Columna> columnas;
    QList<Grupo> grupos;
};

//! The listings a declaration file declares; empty with the reason when it cannot be used (not
//! JSON, a listing without type, title, file or master, a set of columns that does not exist, a
//! listing without columns).
QList<Declaracion> LeerDeclaraciones(const QByteArray &json, QString *error);

//! The layout of one declared listing.
report::Layout ConstruirListado(const Declaracion &d);

//! The caption of a group's subtotal ("Total Zona").
QString TituloSubtotal(const Grupo &g);

//! The ranges of the selection record a heading prints when they are set: the caption and the
//! stem of the record's fields (CodigoXDesde, CodigoXHasta, NombreXDesde, NombreXHasta).
struct RangoSeleccion
{
    const char *titulo;
    const char *raiz;
    bool conNombres;
};
const QList<RangoSeleccion> &RangosSeleccion();

} // namespace plantillas
