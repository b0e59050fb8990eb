/*
 * Sorts a purchase listing's open query by what the user picks in the grid: one field from the
 * title menu or several columns from the indicator button. Both ways turn field names into origin
 * columns, stop when none is found, and otherwise share one helper that sorts and repaints.
 */
#include "reports/compras/comun/ordencompras.h"

#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "reports/comun/ordenarorigenes.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"

MenuTitulo OrdenPorTitulosCompras(TFormInforme &f, PaginaResultado &r, const char *nombreMenu,
                                  std::function<void(const QString &campo)> alTitulo,
                                  std::function<void(bool descendente)> ordenar, std::function<void()> indicador,
                                  QMenu *&menu, QAction *&ascendente, QAction *&descendente)
{
    TqnDBGrid &m = *r.Rejilla;
    m.setActiveRowColors(0xA56D3A, 0xFFFFFF);
    m.TitleButtons = true;
    // The callbacks are moved into their new owners, so the parameters must not be used after
    // this.
    m.OnTitleButtonClick = std::move(alTitulo);
    EnlazarIndicador(m, std::move(indicador));
    return pasosinforme::MenuTituloPublicado(&f, nombreMenu, std::move(ordenar), menu, ascendente, descendente);
}

namespace {

bool ordenar(TFormInforme &f, PaginaResultado &r, TqnIBQuery &q, const QStringList &origenes, bool ascendente)
{
    // The page is repainted only after a run that succeeded; a failed one returns false and skips
    // it.
    if (!f.EjecutarConPanel([&] { OrdenarPorOrigenes(q, origenes, ascendente); }))
        return false;
    r.Repintar();
    return true;
}

} // namespace

bool OrdenarCampoCompras(TFormInforme &f, PaginaResultado &r, TqnIBQuery &q, const QString &campo, bool descendente)
{
    // A closed query yields an empty list, so it takes the same path as a field without origin.
    const QStringList origen = q.isActive() ? OrigenesDeCampos(q, {campo}) : QStringList();
    if (origen.isEmpty()) {
        MostrarMensaje(QStringLiteral("Error"), QStringLiteral("No se puede ordenar por este Campo."), 2);
        return false;
    }
    // The menu speaks of descending and the helper of ascending, hence the negation.
    return ordenar(f, r, q, origen, !descendente);
}

bool OrdenarPorColumnasCompras(TFormInforme &f, PaginaResultado &r, TqnIBQuery &q, const QStringList &columnas,
                               const ElegirColumnasCompras &elegir)
{
    QStringList elegidas;
    if (elegir)
        elegir(columnas, elegidas);
    else
        SeleccionarOrdenColumnas(columnas, elegidas, *r.Rejilla);
    QStringList campos;
    // Only the text before the first tab is the field name: "NUMERO\t10" gives "NUMERO".
    for (const QString &c : elegidas)
        campos << c.section(u'\t', 0, 0).trimmed();
    const QStringList origenes = q.isActive() ? OrigenesDeCampos(q, campos) : QStringList();
    // An empty choice ends here too, returning false with no message, unlike the single-field
    // sort.
    return !origenes.isEmpty() && ordenar(f, r, q, origenes, true);
}
