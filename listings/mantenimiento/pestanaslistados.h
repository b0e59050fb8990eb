#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

//! Where the listings maintenance lists each listing type: the module entries of its module list
//! and, for the suite's own entry (0), the area tabs with their sub-tabs. Each place has the
//! condition on TipoListado that its type list adds to the company-group condition.

//! Tags of the area tabs of module entry 0.
enum AreaListados { AreaVentas = 1, AreaCompras = 2, AreaCobros = 3, AreaPagos = 4, AreaEstadisticas = 5,
                    AreaMaestros = 6 };

//! The two pages of the Ventas area.
enum class PaginaVentas { Informes, Mas };

struct SubpestanaListados
{
    int area;
    PaginaVentas pagina; //!< Informes for every area but Ventas' "Mas >>"
    int tag;
    QString titulo;
    QStringList condicion; //!< lines beginning with "AND"
    QString prefijo;       //!< written before the type name in the type label; may be empty
    bool ordenada;         //!< the type list carries "ORDER BY TIPOLISTADO"
    QList<std::pair<int, int>> rangos; //!< the inclusive ranges of types the condition holds
    bool resto = false;    //!< also lists every type no other place lists
};

struct ModuloListados
{
    QString texto;        //!< the module list's entry
    QString pagina;       //!< the caption of its page's one tab (empty for entry 0)
    QStringList condicion;
    QList<std::pair<int, int>> rangos;
};

//! The seven entries of the module list, by index.
const QList<ModuloListados> &ModulosListados();

//! Every sub-tab of the area tabs, in the order they stand within their area and page.
const QList<SubpestanaListados> &SubpestanasListados();

//! The sub-tab of an area (and, for Ventas, page) with that tag; none when there is none.
const SubpestanaListados *BuscarSubpestana(int area, PaginaVentas pagina, int tag);

//! The text of the type list for a module entry (1 to 6) or, for entry 0, for a sub-tab.
QStringList TextoTiposListados(const QStringList &condicion, bool ordenada);

//! The template-marking statement for a type-list text: every listing of the company group whose
//! type meets the list's condition becomes a template.
QString SentenciaMarcarPlantillas(const QStringList &textoTipos);

//! True when the type list of the sub-tab holds the type.
bool SubpestanaListaTipo(const SubpestanaListados &s, int TipoListado);

//! Where a listing type asked for on start is looked for: area, Ventas page and sub-tab tag of the
//! module entry 0, or another module entry (1 to 6; area, page and tag then do not count). The
//! place always lists the type: the one the table of places gives when it does, else the first
//! that does; a type no place names goes to the sub-tab that lists every such type.
struct UbicacionTipoListado
{
    int area;
    PaginaVentas pagina;
    int tag;
    int modulo = 0;
    friend bool operator==(const UbicacionTipoListado &, const UbicacionTipoListado &) = default;
};
UbicacionTipoListado UbicacionTipoAbrir(int TipoListado);
