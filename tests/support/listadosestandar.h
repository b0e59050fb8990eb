#pragma once

#include "listings/paquetes/plantillalistado.h"

#include <QMap>
#include <QString>

class OrigenesInforme;
namespace data {
class DataSet;
}
namespace report {
class PreparedPages;
class ReportEngine;
}

// The check that a stock listing prints, from the package the build placed beside the program,
// with the datasets a report hands to the print dialog. A report form's test calls it with what
// its "Listado" recorded (ImpresionGrabada: Comprobar(tipo, *p.Datasets, p.Principal)) for each
// listing type the report prints.
namespace listadosestandar {

//! The package folder beside the program (for the newest schema version).
QString CarpetaPaquete();
//! The layout file of each listing type in the package's catalogue.
QMap<int, QString> FicherosPorTipo();
//! The declaration of each listing type the package makes from a report's declaration file.
QMap<int, plantillas::Declaracion> Declaraciones();
//! The listings of the declaration file kept in `carpetaInforme` (relative to the sources, e.g.
//! "reports/ventas/informeventas").
QList<plantillas::Declaracion> DeclaracionesDeInforme(const QString &carpetaInforme);

//! The title the check types in the print dialog.
QString TituloTecleado();

//! Prints the stock listing of `tipo` with the datasets offered (`datasets`, among them
//! "RxDatosSeleccion" as the report wrote it) and the master `principal`, after putting the title
//! typed in the print dialog into the selection record as the dialog does, and checks (Qt Test
//! failures) that it prints without error; that every page shows the listing's title, the typed
//! title and "Página n de m"; that no text runs into another (textosmontados); that the first page
//! shows the period, every range the selection record holds and "Importes en" the record's
//! currency when it names one; that "TOTALES" prints the sum of the master's rows (or the value of
//! the totals record its first summed column names); and, for a listing with group bands, that
//! each group prints its header with the group's value, in the rows' order (which, when
//! `ordenados`, never opens one group twice: the rows were run for this listing type), and a
//! subtotal ("Total ...") with the sum of its rows, amounts as the rows print them. A group made
//! only when its condition holds is checked when its header printed; `grupos`, when given,
//! receives the captions of the groups checked, outermost first. Returns the number of pages.
int Comprobar(int tipo, const OrigenesInforme &datasets, data::DataSet *principal, QStringList *grupos = nullptr,
              bool ordenados = true);

//! Prints the stock listing of `tipo` from the package into `motor` with the datasets offered and
//! the master `principal`; false (after Qt Test failures) when it does not print.
bool Imprimir(int tipo, const OrigenesInforme &datasets, data::DataSet *principal, report::ReportEngine &motor);

//! The texts printed under the column heading `titulo` (the first heading of that text), in print
//! order, on the lines whose first text is `primero` ("TOTALES"), or on every line when it is
//! empty; the headings' own lines and empty cells left out.
QStringList BajoColumna(const report::PreparedPages &pp, const QString &titulo, const QString &primero = {});

} // namespace listadosestandar
