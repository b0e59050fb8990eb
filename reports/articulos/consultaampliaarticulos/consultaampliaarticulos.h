#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/rangosinforme.h"

#include <QString>
#include <QStringList>

#include <optional>

//! The listing types of "Tipo Listado  ", in the order of its items.
enum class TipoListadoAmplia { Articulos, Familias, Proveedores, Fabricantes, Marcas, Gamas };

//! The family sub-choice shown for "  Por Familias", in the order of its items.
enum class SubopcionFamilias { TotalizarPor, Familias, GrupoFamilia, Actividades };

//! The articles "  Artículos ..." lets through: discontinued ones, the others, or all.
enum class DescatalogadosAmplia { Descatalogados, SinDescatalogar, Todos };

//! What the extended article query reads from its selection page: the eight ranges (an empty end
//! adds nothing), the warehouse (`AlmacenDesde`) and the tariff, the stock filters, the
//! discontinued and "listar en tarifa" choices, the order line and the current paging group.
struct SeleccionConsultaAmplia : RangosSeleccion, PaginaSeleccion
{
    QString Tarifa;
    DescatalogadosAmplia Descatalogados = DescatalogadosAmplia::Todos;
    //! "No mostrar Art. Stock Cero" and "No mostrar Art. Negativos".
    bool StockMayorDeCero = false;
    bool StockNegativo = false;
    //! "  IMPRIMIR SOLO NEGATIVOS" armed: only stock below -0.01, whatever the two boxes say.
    bool SoloNegativos = false;
    //! "Sólo marcados listar en tarifa".
    bool SoloListarTarifa = true;
};

//! The stock condition of the selection's filters, compared on the article's own stock unit
//! (the second one for a double-stock article); empty without a filter.
QString CondicionStock(const SeleccionConsultaAmplia &s);

//! The statement of one build: the article module's text cut back to its WHERE line, then the
//! selection's conditions in their fixed order (the tariff interval from 1 always), every value
//! bound, and the order line last. None when the text holds no WHERE line.
std::optional<ConsultaLineas> PrepararSeleccion(const QStringList &texto, const SeleccionConsultaAmplia &s);

//! The ordering of a listing type (the family sub-choice for "  Por Familias") and the sort field:
//! labels, captions moved and the ORDER BY columns (the article's code or name last).
OpcionOrden OrdenTipoListado(TipoListadoAmplia tipo, SubopcionFamilias subopcion, bool porNombre);

//! The manual ordering's caption -> column table, in the list's order (two captions stand twice).
const ColumnasOrdenacion &ColumnasOrdenManual();

//! The listing code and the totalling flags a print sets for a listing type and sub-choice.
struct ImpresionAmplia
{
    int tipo;
    QList<int ArgumentosSeleccion::*> totalizar;
};
ImpresionAmplia ImpresionDe(TipoListadoAmplia tipo, SubopcionFamilias subopcion);
