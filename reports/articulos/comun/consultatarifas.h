#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"

#include <QString>
#include <QStringList>

#include <optional>

//! The groupings of "Tipo Listado", in the order of its items.
enum class AgrupacionTarifas { Articulo, Familias, GruposFamilias, Actividades, Gamas, Proveedores, Fabricantes, Marcas };

//! The articles "  Artículos ..." lets through: discontinued ones, the others, or all.
enum class DescatalogadosTarifas { Descatalogados, SinDescatalogar, Todos };

//! The amount "Visualizar ..." copies into each slot's IMPORTEAVISUALIZAR_n.
enum class VisualizarTarifas { Venta, VentaConIva, Oferta, OfertaConIva };

//! What the price-list listing reads from its selection page: the eight ranges (empty ends add
//! nothing), the name scan, the options and the current paging group.
struct SeleccionTarifas : RangosSeleccion, PaginaSeleccion
{
    bool Scan = false;
    QString ScanNombreArticulo;
    DescatalogadosTarifas Descatalogados = DescatalogadosTarifas::Todos;
    //! "Mostrar sin Intervalos": one row per article, from the intervals that start at 1.
    bool SinIntervalos = true;
    //! "Sólo marcados listar en tarifa".
    bool SoloListarTarifa = true;
    VisualizarTarifas Visualizar = VisualizarTarifas::Venta;
    AgrupacionTarifas Agrupacion = AgrupacionTarifas::Articulo;
    //! " Nombre Artículo" chosen in "Ordenado Por...".
    bool PorNombre = false;
};

//! The per-tariff article statement as designed: every column the merge reads, its WHERE line
//! (the company group and the tariff's code) last.
QStringList TextoConsultaTarifa();

//! The statement of one build: the text cut back to its WHERE line, then the selection's
//! conditions in their fixed order, every value bound, and the ORDER BY line last. None when the
//! text has no WHERE line.
std::optional<ConsultaLineas> PrepararSeleccion(const QStringList &texto, const SeleccionTarifas &s);

//! "ORDER BY " and the columns of the grouping and the sort field.
QString PrepararOrdenacion(AgrupacionTarifas agrupacion, bool porNombre);

//! The order description the grouping's click composes ("Cód. Familia y Nombre Artículo").
QString DescripcionOrden(AgrupacionTarifas agrupacion, bool porNombre);

//! What paging by a "  Paginado por ....  " choice uses: the entity of its group list, the
//! label shown over the grid and the column the statement compares with the current group.
struct PaginadoTarifas
{
    Entidad entidad;
    QString etiqueta;
    QString columna;
};
//! The paging of a choice ("Familias", "Marcas", ...); none for "Ninguno".
std::optional<PaginadoTarifas> PaginadoDe(const QString &grupo);

//! The listing type and the totalling flag each grouping prints with.
struct ImpresionTarifas
{
    int tipo;
    //! The flag of the selection record set to 1 (none: only the two flags every print sets).
    int ArgumentosSeleccion::*totalizar;
};
ImpresionTarifas ImpresionDe(AgrupacionTarifas agrupacion);
