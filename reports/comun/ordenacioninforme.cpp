/*
 * Turns the captions the user sees into the ORDER BY line of a listing. ControlesOrdenacion keeps
 * the state in hidden widgets and EstadoOrden in plain fields; both hold the full caption list,
 * the captions still available and the chosen ones in order, and both share one dialog. The
 * captions must be loaded first, since Aplicar rebuilds the available list from the full one.
 * Aplicar sets a ready-made ordering, while AplicarManual derives the line from the captions left
 * as chosen.
 */
#include "reports/comun/ordenacioninforme.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"

#include <QLabel>
#include <QListWidget>

std::function<int(QDialog &dialogo)> ControlesOrdenacion::EjecutarDialogo;

QStringList ElementosLista(const QListWidget &lista)
{
    QStringList l;
    for (int i = 0; i < lista.count(); ++i)
        l << lista.item(i)->text();
    return l;
}

void ReemplazarLista(QListWidget &lista, const QStringList &elementos)
{
    lista.clear();
    lista.addItems(elementos);
}

ControlesOrdenacion ControlesOrdenacion::Crear(QWidget *padre, QLabel *tipoListado, QLabel *ordenadoPor,
                                               QString *orderBy)
{
    auto *ascDes = new TqnRadioGroup(padre);
    ascDes->setObjectName(QStringLiteral("AscDes"));
    ascDes->setTitle(QStringLiteral(" Orden "));
    ascDes->setItems({QStringLiteral("Asc"), QStringLiteral("Desc")});
    ascDes->setItemIndex(0);
    ascDes->hide();
    auto lista = [padre](const char *nombre, bool ordenada) {
        auto *l = new QListWidget(padre);
        l->setObjectName(QLatin1String(nombre));
        // Both lists of available captions sort themselves alphabetically; the chosen one must
        // not, because its order is the priority of the columns.
        l->setSortingEnabled(ordenada);
        l->hide();
        return l;
    };
    QListWidget *disponibles = lista("CamposDisponibles", true);
    QListWidget *orden = lista("OrdenadoPor", false);
    QListWidget *todos = lista("ListaCamposDisponibles", true);
    // The members are filled by position, so the full list goes first although it is created last.
    return ControlesOrdenacion{todos, disponibles, orden, ascDes, tipoListado, ordenadoPor, orderBy};
}

void ControlesOrdenacion::CargarCampos(const QStringList &captions)
{
    ReemplazarLista(*ListaCamposDisponibles, captions);
    ReemplazarLista(*CamposDisponibles, captions);
}

// Starts from a clean state so that a former ordering leaves no caption behind. With a null option
// it stops there: no ORDER BY, all captions available and the two labels as they were.
void ControlesOrdenacion::Aplicar(const OpcionOrden *opcion)
{
    const QString direccion = AscDes->ItemIndex() == 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    OrderBy->clear();
    OrdenadoPor->clear();
    ReemplazarLista(*CamposDisponibles, ElementosLista(*ListaCamposDisponibles));
    if (!opcion)
        return;
    for (const QString &caption : opcion->Captions) {
        const QList<QListWidgetItem *> encontrados = CamposDisponibles->findItems(caption, Qt::MatchExactly);
        // takeItem gives up ownership, hence the delete. A caption the list does not hold is still
        // added to the chosen ones.
        if (!encontrados.isEmpty())
            delete CamposDisponibles->takeItem(CamposDisponibles->row(encontrados.first()));
        OrdenadoPor->addItem(caption);
    }
    LabelTipoListado->setText(opcion->TipoListado);
    LabelOrdenaporPor->setText(opcion->OrdenadoPor);
    *OrderBy = opcion->OrderBy + direccion;
}

void ControlesOrdenacion::AplicarManual(const ColumnasOrdenacion &columnas)
{
    OrderBy->clear();
    // With nothing chosen the line stays empty and the label keeps its text.
    if (OrdenadoPor->count() == 0)
        return;
    const QString direccion = AscDes->ItemIndex() == 1 ? QStringLiteral(" DESC ") : QStringLiteral(" ASC ");
    QStringList captions;
    const QStringList orden = ColumnasDeCaptions(ElementosLista(*OrdenadoPor), columnas, &captions);
    LabelOrdenaporPor->setText(captions.join(QStringLiteral(", ")));
    *OrderBy = QStringLiteral("ORDER BY ") + orden.join(QLatin1Char(',')) + direccion;
}

// Follows the order of the captions, not of the table. Captions that are unknown or have an empty
// column are dropped from both results, so the label names just the columns used: for A, B, C with
// an empty column for B, the columns of A and C.
QStringList ColumnasDeCaptions(const QStringList &captions, const ColumnasOrdenacion &columnas, QStringList *mapeados)
{
    QStringList elegidas;
    for (const QString &caption : captions)
        for (const auto &[c, columna] : columnas)
            if (c == caption) {
                if (!columna.isEmpty()) {
                    elegidas << columna;
                    if (mapeados)
                        *mapeados << caption;
                }
                // The first entry for a caption decides, even when its column is empty.
                break;
            }
    return elegidas;
}

// The four references are both input and output, written back on OK alone.
bool ControlesOrdenacion::Dialogo(QWidget *padre, QStringList &listaCampos, QStringList &camposDisponibles,
                                  QStringList &ordenadoPor, int &ascDes)
{
    TFormOrdenadoPor d(padre);
    ReemplazarLista(*d.ListaCamposDisponibles, listaCampos);
    ReemplazarLista(*d.CamposDisponibles, camposDisponibles);
    ReemplazarLista(*d.OrdenadoPor, ordenadoPor);
    d.setAscDes(ascDes);
    if ((EjecutarDialogo ? EjecutarDialogo(d) : d.exec()) != QDialog::Accepted)
        return false;
    listaCampos = ElementosLista(*d.ListaCamposDisponibles);
    camposDisponibles = ElementosLista(*d.CamposDisponibles);
    ordenadoPor = ElementosLista(*d.OrdenadoPor);
    ascDes = d.AscDes();
    return true;
}

bool ControlesOrdenacion::DialogoListas(QWidget *padre, bool conservarListas)
{
    QStringList lista = ElementosLista(*ListaCamposDisponibles);
    QStringList disponibles = ElementosLista(*CamposDisponibles);
    QStringList orden = ElementosLista(*OrdenadoPor);
    int ascDes = AscDes->ItemIndex() == 1 ? 1 : 0;
    if (!Dialogo(padre, lista, disponibles, orden, ascDes))
        return false;
    // The direction is kept in either case; with conservarListas false the edited lists are
    // dropped.
    if (conservarListas) {
        ReemplazarLista(*ListaCamposDisponibles, lista);
        ReemplazarLista(*CamposDisponibles, disponibles);
        ReemplazarLista(*OrdenadoPor, orden);
    }
    AscDes->setItemIndex(ascDes);
    return true;
}

bool ControlesOrdenacion::DialogoManual(const ColumnasOrdenacion &columnas, QWidget *padre)
{
    if (!DialogoListas(padre))
        return false;
    AplicarManual(columnas);
    return true;
}

void EstadoOrden::Cargar(const QStringList &captions)
{
    ListaCampos = captions;
    Disponibles = captions;
}

// Unlike the widget version, this one stores OrderBy without a direction; AscDes is not added.
void EstadoOrden::Aplicar(const OpcionOrden &opcion, QLabel *tipoListado, QLabel *ordenadoPor)
{
    OrderBy.clear();
    OrdenadoPor.clear();
    Disponibles = ListaCampos;
    if (!opcion.Aplicada)
        return;
    for (const QString &c : opcion.Captions) {
        Disponibles.removeOne(c);
        OrdenadoPor.append(c);
    }
    tipoListado->setText(opcion.TipoListado);
    ordenadoPor->setText(opcion.OrdenadoPor);
    OrderBy = opcion.OrderBy;
}

// The dialog edits the fields in place; a cancel changes nothing, and OrderBy is not rebuilt here.
bool EstadoOrden::Dialogo(QWidget *padre)
{
    return ControlesOrdenacion::Dialogo(padre, ListaCampos, Disponibles, OrdenadoPor, AscDes);
}
