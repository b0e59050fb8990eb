/*
 * Runs the two column choosers for a grid and turns their answer into grid state. Both fill a
 * TFormSeleccionColumnas with titles and a parallel list of values, show it through
 * EjecutarDialogo and branch on three results: cancel changes nothing, OK takes the chosen values,
 * and the defaults button goes back to the grid's design list. The last part puts names on two
 * columns of a grid, either given by the caller or obtained from an installed provider.
 */
#include "controls/grid/seleccioncolumnas.h"

#include "controls/grid/listacolumnas.h"
#include "controls/grid/tformseleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"

#include <QLabel>
#include <QListWidget>

namespace {
EjecutorDialogo g_ejecutor;
ProveedorNombresStock g_nombresStock;

// Adds one title and one value per entry, so that row i of ListBoxTotal stays paired with
// ValoresActuales[i]. With soloCampo the value is the bare field name, otherwise the whole entry.
void llenar(TFormSeleccionColumnas &f, const QStringList &columnas, bool soloCampo)
{
    for (const QString &linea : columnas) {
        f.ListBoxTotal->addItem(listacolumnas::tituloMostrado(listacolumnas::titulo(linea)));
        f.ValoresActuales.append(soloCampo ? listacolumnas::campo(linea) : linea);
    }
}

void restaurarDiseno(TqnDBGrid &rejilla)
{
    // The pointer is null while the grid has not yet copied its design list; the current columns
    // are then applied again as they are.
    if (const QStringList *inicial = rejilla.ListaInicialColumnas())
        rejilla.Selected = *inicial;
    rejilla.ApplySelected();
}
} // namespace

EjecutorDialogo setEjecutorDialogo(EjecutorDialogo ejecutor)
{
    // The old runner is moved out before the new one goes in, so a caller can put it back later.
    EjecutorDialogo anterior = std::move(g_ejecutor);
    g_ejecutor = std::move(ejecutor);
    return anterior;
}

int EjecutarDialogo(QDialog &dialogo)
{
    return g_ejecutor ? g_ejecutor(dialogo) : dialogo.exec();
}

void SeleccionarColumnasVisibles(const QStringList &columnas, TqnDBGrid &rejilla)
{
    TFormSeleccionColumnas f;
    f.setWindowTitle(QStringLiteral("Seleccione Columnas de Visualización"));
    f.LabelColVisualizar->setText(QStringLiteral("Columnas a Visualizar"));
    llenar(f, columnas, false);
    const int r = EjecutarDialogo(f);
    if (r == QDialog::Rejected)
        return;
    // An OK with nothing chosen, like the defaults button, falls back to the full list passed in,
    // so the grid is not left without columns.
    rejilla.Selected = r == QDialog::Accepted && !f.ValoresVisualizo.isEmpty() ? f.ValoresVisualizo : columnas;
    rejilla.ApplySelected();
    // The design list replaces what was just applied, before the save below writes the layout.
    if (f.ValoresVisualizar)
        restaurarDiseno(rejilla);
    rejilla.GuardarListaColumnas();
}

void SeleccionarOrdenColumnas(const QStringList &columnas, QStringList &resultado, TqnDBGrid &rejilla)
{
    TFormSeleccionColumnas f;
    f.setWindowTitle(QStringLiteral("Seleccione Orden de Columnas"));
    f.LabelColVisualizar->setText(QStringLiteral("Ordenado por"));
    llenar(f, columnas, true);
    const int r = EjecutarDialogo(f);
    if (r == QDialog::Rejected)
        return;
    // An empty choice leaves the caller's previous order as it was.
    if (r == QDialog::Accepted && !f.ValoresVisualizo.isEmpty())
        resultado = f.ValoresVisualizo;
    // The defaults button resets the grid's columns here and leaves resultado untouched.
    if (f.ValoresVisualizar) {
        restaurarDiseno(rejilla);
        rejilla.GuardarListaColumnas();
    }
}

void setProveedorNombresStock(ProveedorNombresStock proveedor) { g_nombresStock = std::move(proveedor); }

void AplicarNombresStock(TqnDBGrid &rejilla, const QString &campo1, const QString &campo2)
{
    QString n1, n2;
    if (g_nombresStock)
        g_nombresStock(n1, n2);
    AplicarNombresStock(rejilla, campo1, campo2, n1, n2);
}

void AplicarNombresStock(TqnDBGrid &rejilla, const QString &campo1, const QString &campo2,
                         const QString &nombre1, const QString &nombre2)
{
    // Taken before the renames: the first call copies Selected as the design list, and with
    // GuardarColumnas on each rename also goes into that copy.
    rejilla.CargarListaInicial();
    rejilla.CambiarDisplayLabel(campo1, nombre1);
    rejilla.CambiarDisplayLabel(campo2, nombre2);
    rejilla.GuardarListaColumnas();
}
