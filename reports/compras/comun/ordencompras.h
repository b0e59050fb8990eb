#pragma once

#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/menutitulo.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/rangosinforme.h"
#include "reports/comun/tforminforme.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class TqnIBQuery;

// What the transport invoice listing and the purchase order summary share on their forms: their
// one result page, its grid sorted from its titles and its indicator button, and the ranges a
// ticked "all" box leaves out of the selection.

//! The selection page's panel of ranges with its column headings and its first row, the series
//! (code and name in the search window), into the form's SeriesDesde, SeriesHasta and SeriesTodas.
template<typename Formulario, typename Seleccion>
pasosinforme::PaginaRangos PaginaRangosCompras(Formulario &f, Seleccion &s, int &fila)
{
    const pasosinforme::PaginaRangos r = pasosinforme::PaginaConRangos(f.TabSheetSeleccion);
    pasosinforme::CabeceraRangos(r.grid, fila);
    std::tie(f.SeriesDesde, f.SeriesHasta, f.SeriesTodas) =
        f.CrearRango(Entidad::Series, s, r.grid, fila,
                     {.titulo = QStringLiteral("Series"),
                      .formato = {QStringLiteral("CODIGO@4@Serie"), QStringLiteral("NOMBRE@35@Nombre Serie")}})
            .Controles();
    return r;
}

//! The one result page "Detalle", the form's active one, on the form's fields TSDetalle,
//! qnDBGridMovimientos, BotonColumnas, SpeedButtonOrdenacion, SpeedButtonListado,
//! SpeedButtonExcel and SpeedButtonCerrar2: its layout file `fichero`, the designed columns
//! "Movimientos" of the report's folder `carpeta` (kept in `iniciales`, the tax-included flag as a
//! check box), in the lines' colours.
template<typename Formulario>
PaginaResultado *PaginaDetalleCompras(Formulario &f, const QString &fichero, const QString &carpeta,
                                      QStringList &iniciales)
{
    auto *r = new PaginaResultado(
        f, QStringLiteral("Detalle"),
        {.pagina = NombreControl("TSDetalle", f.TSDetalle),
         .rejilla = NombreControl("qnDBGridMovimientos", f.qnDBGridMovimientos),
         .columnas = NombreControl("BotonColumnas", f.BotonColumnas),
         .ordenacion = NombreControl("SpeedButtonOrdenacion", f.SpeedButtonOrdenacion),
         .listado = NombreControl("SpeedButtonListado", f.SpeedButtonListado),
         .excel = NombreControl("SpeedButtonExcel", f.SpeedButtonExcel),
         .cerrar = NombreControl("SpeedButtonCerrar2", f.SpeedButtonCerrar2)});
    f.ResultadoActivo = r;
    r->Fichero = fichero;
    iniciales = ColumnasDeclaradas(carpeta, QStringLiteral("Movimientos"));
    r->Columnas(iniciales, {QStringLiteral("PRECIOSCONIVA;CheckBox;1;0")});
    r->AplicarColores(PaginaResultado::Colores::Lineas);
    return r;
}

//! The indicator's column chooser (tests answer it); none: the shared chooser.
using ElegirColumnasCompras = std::function<void(const QStringList &columnas, QStringList &elegidas)>;

//! The result grid of `r` sorted from its titles: the current row in the purchase reports'
//! colours, a title click runs `alTitulo` with the field, the indicator button (the grid's corner)
//! runs `indicador`; the menu `nombreMenu` the title click opens is published into `menu`,
//! `ascendente` and `descendente` and orders through `ordenar`.
MenuTitulo OrdenPorTitulosCompras(TFormInforme &f, PaginaResultado &r, const char *nombreMenu,
                                  std::function<void(const QString &campo)> alTitulo,
                                  std::function<void(bool descendente)> ordenar, std::function<void()> indicador,
                                  QMenu *&menu, QAction *&ascendente, QAction *&descendente);

//! A sort item of the title menu: the open query `q` ordered by the origin column of `campo`
//! through the frame's run and the page repainted; a field without an origin (or a query not open)
//! is told "No se puede ordenar por este Campo." and nothing runs. True when the rows were sorted.
bool OrdenarCampoCompras(TFormInforme &f, PaginaResultado &r, TqnIBQuery &q, const QString &campo, bool descendente);

//! The indicator button: the columns chosen among `columnas` (through `elegir`, else the shared
//! chooser) order the open query `q` ascending by their origins, through the frame's run, and the
//! page is repainted; columns without an origin leave the order as it is and nothing runs. True
//! when the rows were sorted.
bool OrdenarPorColumnasCompras(TFormInforme &f, PaginaResultado &r, TqnIBQuery &q, const QStringList &columnas,
                               const ElegirColumnasCompras &elegir);

//! The selection `s` with the codes of each range of `entidades` whose "all" box the form shows
//! ticked emptied: such a range adds nothing to the statement nor to the print.
template<typename Seleccion>
Seleccion SinRangosTodos(const TFormInforme &f, Seleccion s, std::initializer_list<Entidad> entidades)
{
    for (Entidad e : entidades)
        if (f.Todos(e)) {
            const DefinicionEntidad &d = DefinicionDe(e);
            (s.*d.desde).clear();
            (s.*d.hasta).clear();
        }
    return s;
}
