/*
 * Builds a sort order by moving field names between two list widgets, which themselves hold the
 * current state: Orden and Ascendente read the widgets directly, with no separate model. Cargar
 * must come first, since it fills both the available list and the sorted master copy that "<<"
 * restores from. Buttons and double clicks lead to the same handlers, which act on the current row
 * and do nothing when no suitable row is selected.
 */
#include "controls/ordering/tlistasordenacion.h"

#include "controls/buttons/tqnradiogroup.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

// Strict, case-insensitive order, as std::sort requires. Sorting and single insertion share it, so
// a field that comes back lands where the sort would put it.
bool antes(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

TListasOrdenacion::TListasOrdenacion(QWidget *parent) : QWidget(parent)
{
    CamposDisponibles = new QListWidget(this);
    CamposDisponibles->setObjectName(QStringLiteral("CamposDisponibles"));
    OrdenadoPor = new QListWidget(this);
    OrdenadoPor->setObjectName(QStringLiteral("OrdenadoPor"));
    AscDes = new TqnRadioGroup(this);
    AscDes->setObjectName(QStringLiteral("AscDes"));
    AscDes->setTitle(QStringLiteral(" Orden "));
    AscDes->setItems({QStringLiteral("Asc"), QStringLiteral("Desc")});
    AscDes->setItemIndex(0);
    OrdenAgregarUno = boton(this, "OrdenAgregarUno", QStringLiteral(">"));
    OrdenAgregarTodos = boton(this, "OrdenAgregarTodos", QStringLiteral(">>"));
    OrdenQuitarUno = boton(this, "OrdenQuitarUno", QStringLiteral("<"));
    OrdenQuitarTodos = boton(this, "OrdenQuitarTodos", QStringLiteral("<<"));
    OrdenArriba = boton(this, "OrdenArriba", QStringLiteral("▲"));
    OrdenAbajo = boton(this, "OrdenAbajo", QStringLiteral("▼"));

    auto *g = new QGridLayout(this);
    auto *medio = new QVBoxLayout;
    for (QPushButton *b : {OrdenAgregarUno, OrdenAgregarTodos, OrdenQuitarUno, OrdenQuitarTodos})
        medio->addWidget(b);
    medio->addStretch(1);
    auto *lado = new QVBoxLayout;
    lado->addWidget(OrdenArriba);
    lado->addWidget(OrdenAbajo);
    lado->addWidget(AscDes);
    lado->addStretch(1);
    g->addWidget(CamposDisponibles, 0, 0);
    g->addLayout(medio, 0, 1);
    g->addWidget(OrdenadoPor, 0, 2);
    g->addLayout(lado, 0, 3);

    // The lambdas drop the signal arguments, so a double click also works on the current row, not
    // on the item passed by the signal.
    connect(OrdenAgregarUno, &QPushButton::clicked, this, [this] { OrdenAgregarUnoClick(); });
    connect(OrdenAgregarTodos, &QPushButton::clicked, this, [this] { OrdenAgregarTodosClick(); });
    connect(OrdenQuitarUno, &QPushButton::clicked, this, [this] { OrdenQuitarUnoClick(); });
    connect(OrdenQuitarTodos, &QPushButton::clicked, this, [this] { OrdenQuitarTodosClick(); });
    connect(OrdenArriba, &QPushButton::clicked, this, [this] { OrdenArribaClick(); });
    connect(OrdenAbajo, &QPushButton::clicked, this, [this] { OrdenAbajoClick(); });
    connect(CamposDisponibles, &QListWidget::itemDoubleClicked, this, [this] { OrdenAgregarUnoClick(); });
    connect(OrdenadoPor, &QListWidget::itemDoubleClicked, this, [this] { OrdenQuitarUnoClick(); });
}

void TListasOrdenacion::Cargar(const QStringList &campos)
{
    ListaCamposDisponibles = campos;
    // agregarDisponible looks for its position assuming this order. The direction in AscDes is
    // left as it was.
    std::sort(ListaCamposDisponibles.begin(), ListaCamposDisponibles.end(), antes);
    OrdenadoPor->clear();
    CamposDisponibles->clear();
    CamposDisponibles->addItems(ListaCamposDisponibles);
}

QStringList TListasOrdenacion::Orden() const
{
    QStringList l;
    for (int i = 0; i < OrdenadoPor->count(); ++i)
        l << OrdenadoPor->item(i)->text();
    return l;
}

bool TListasOrdenacion::Ascendente() const
{
    // Any index other than 1, including no choice at all, counts as ascending.
    return AscDes->ItemIndex() != 1;
}

void TListasOrdenacion::agregarDisponible(const QString &campo)
{
    int i = 0;
    // Stops at the first item greater than campo, so equal names go after existing ones. With
    // "Codigo", "Importe" in the list, "Fecha" stops at i = 1 and goes between them; with no
    // greater item it is appended.
    while (i < CamposDisponibles->count() && !antes(campo, CamposDisponibles->item(i)->text()))
        ++i;
    CamposDisponibles->insertItem(i, campo);
}

void TListasOrdenacion::OrdenAgregarUnoClick()
{
    const int i = CamposDisponibles->currentRow();
    // A row can be current without being selected, so both are checked.
    if (i < 0 || !CamposDisponibles->currentItem() || !CamposDisponibles->currentItem()->isSelected())
        return;
    OrdenadoPor->addItem(CamposDisponibles->item(i)->text());
    // takeItem hands ownership to the caller, so the item must be deleted here, after its text has
    // been copied.
    delete CamposDisponibles->takeItem(i);
}

void TListasOrdenacion::OrdenAgregarTodosClick()
{
    // Appends after the fields already chosen, keeping their order.
    for (int i = 0; i < CamposDisponibles->count(); ++i)
        OrdenadoPor->addItem(CamposDisponibles->item(i)->text());
    CamposDisponibles->clear();
}

void TListasOrdenacion::OrdenQuitarUnoClick()
{
    const int i = OrdenadoPor->currentRow();
    if (i < 0 || !OrdenadoPor->currentItem() || !OrdenadoPor->currentItem()->isSelected())
        return;
    agregarDisponible(OrdenadoPor->item(i)->text());
    delete OrdenadoPor->takeItem(i);
}

void TListasOrdenacion::OrdenQuitarTodosClick()
{
    // Restores from the master copy instead of moving items one by one, so the available list is
    // complete and sorted again.
    OrdenadoPor->clear();
    CamposDisponibles->clear();
    CamposDisponibles->addItems(ListaCamposDisponibles);
}

void TListasOrdenacion::OrdenArribaClick()
{
    const int i = OrdenadoPor->currentRow();
    // i < 1 covers both the top row and no current row (-1), so currentItem is not null
    // afterwards.
    if (i < 1 || !OrdenadoPor->currentItem()->isSelected())
        return;
    OrdenadoPor->insertItem(i - 1, OrdenadoPor->takeItem(i));
    // Keeps the moved field current, so repeated clicks carry on moving it.
    OrdenadoPor->setCurrentRow(i - 1);
}

void TListasOrdenacion::OrdenAbajoClick()
{
    const int i = OrdenadoPor->currentRow();
    if (i < 0 || i >= OrdenadoPor->count() - 1 || !OrdenadoPor->currentItem()->isSelected())
        return;
    // Taking row i shifts the following ones up: from A, B, C with i = 0, B, C remain and
    // inserting at 1 gives B, A, C.
    OrdenadoPor->insertItem(i + 1, OrdenadoPor->takeItem(i));
    OrdenadoPor->setCurrentRow(i + 1);
}
