/*
 * Lets the user build an ordered list of sort fields by moving items between an available list and
 * a chosen list, and pick a direction. Showing the dialog copies the first chosen item into
 * CamposPorDefecto, and the number of items there marks how many leading rows of OrdenadoPor are
 * locked. Removing and reordering both test that number, so the caller has to fill OrdenadoPor
 * before the dialog is shown. The result is read from OrdenadoPor and AscDes.
 */
#include "controls/grid/tformordenadopor.h"

#include "core/mensajes/mensajes.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormOrdenadoPor::TFormOrdenadoPor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOrdenadoPor"));
    setWindowTitle(QStringLiteral("  Ordenado Por"));
    auto *titulo = new QLabel(QStringLiteral("Seleccionar Campos de ordenación"), this);
    titulo->setAlignment(Qt::AlignCenter);
    CamposDisponibles = new QListWidget(this);
    // The available list sorts itself, so a field sent back lands in its alphabetical place, not
    // at the end. OrdenadoPor is left unsorted because its row order is the sort order.
    CamposDisponibles->setSortingEnabled(true);
    OrdenadoPor = new QListWidget(this);
    CamposPorDefecto = new QListWidget(this);
    CamposPorDefecto->setMaximumHeight(48);
    ListaCamposDisponibles = new QListWidget(this);
    ListaCamposDisponibles->setSortingEnabled(true);
    ListaCamposDisponibles->hide();
    auto *grupo = new QGroupBox(QStringLiteral(" Orden "), this);
    Asc = new QRadioButton(QStringLiteral("Asc"), grupo);
    Desc = new QRadioButton(QStringLiteral("Desc"), grupo);
    // Descending is the starting choice, so AscDes gives 1 until the user or the caller changes
    // it.
    Desc->setChecked(true);
    auto *lg = new QHBoxLayout(grupo);
    lg->addWidget(Asc);
    lg->addWidget(Desc);
    OrdenAgregarUno = new QPushButton(QStringLiteral(">"), this);
    OrdenAgregarTodos = new QPushButton(QStringLiteral(">>"), this);
    OrdenQuitarUno = new QPushButton(QStringLiteral("<"), this);
    OrdenQuitarTodos = new QPushButton(QStringLiteral("<<"), this);
    OrdenArriba = new QToolButton(this);
    OrdenArriba->setArrowType(Qt::UpArrow);
    OrdenAbajo = new QToolButton(this);
    OrdenAbajo->setArrowType(Qt::DownArrow);
    BitBtnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BitBtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);

    auto *centro = new QVBoxLayout;
    centro->addStretch();
    for (QPushButton *b : {OrdenAgregarUno, OrdenAgregarTodos, OrdenQuitarUno, OrdenQuitarTodos})
        centro->addWidget(b);
    centro->addStretch();
    auto *flechas = new QVBoxLayout;
    flechas->addStretch();
    flechas->addWidget(OrdenArriba);
    flechas->addWidget(OrdenAbajo);
    flechas->addStretch();
    auto *rejilla = new QGridLayout;
    rejilla->addWidget(new QLabel(QStringLiteral("Ordenación Fija por:"), this), 0, 2);
    rejilla->addWidget(CamposPorDefecto, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("  Campos Disponibles  "), this), 2, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("  Ordenado Por  "), this), 2, 2);
    rejilla->addWidget(CamposDisponibles, 3, 0);
    rejilla->addLayout(centro, 3, 1);
    rejilla->addWidget(OrdenadoPor, 3, 2);
    rejilla->addLayout(flechas, 3, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Añada más criterios de ordenación"), this), 4, 2);
    auto *cierre = new QHBoxLayout;
    cierre->addWidget(grupo);
    cierre->addStretch();
    cierre->addWidget(BitBtnAceptar);
    cierre->addWidget(BitBtnCancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addLayout(rejilla);
    l->addLayout(cierre);

    connect(OrdenAgregarUno, &QPushButton::clicked, this, &TFormOrdenadoPor::agregarUno);
    connect(OrdenAgregarTodos, &QPushButton::clicked, this, &TFormOrdenadoPor::agregarTodos);
    connect(OrdenQuitarUno, &QPushButton::clicked, this, &TFormOrdenadoPor::quitarUno);
    connect(OrdenQuitarTodos, &QPushButton::clicked, this, &TFormOrdenadoPor::quitarTodos);
    // A double click makes its row current first, so the slots that work on the current row can
    // serve it too.
    connect(CamposDisponibles, &QListWidget::itemDoubleClicked, this, &TFormOrdenadoPor::agregarUno);
    connect(OrdenadoPor, &QListWidget::itemDoubleClicked, this, &TFormOrdenadoPor::quitarUno);
    connect(OrdenArriba, &QToolButton::clicked, this, &TFormOrdenadoPor::subir);
    connect(OrdenAbajo, &QToolButton::clicked, this, &TFormOrdenadoPor::bajar);
    connect(BitBtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

int TFormOrdenadoPor::AscDes() const { return Asc->isChecked() ? 0 : 1; }

// Checking one radio button clears the other, as both share the group box as parent. 0 selects Asc
// and any other value selects Desc.
void TFormOrdenadoPor::setAscDes(int indice) { (indice == 0 ? Asc : Desc)->setChecked(true); }

void TFormOrdenadoPor::showEvent(QShowEvent *event)
{
    // The locked row is fixed before the window appears, and again at each later show, from
    // whatever the caller has put first by then.
    fijarCriterio();
    QDialog::showEvent(event);
}

// Rebuilds the fixed list from row 0 of OrdenadoPor. With no criteria it stays empty and nothing
// is locked.
void TFormOrdenadoPor::fijarCriterio()
{
    CamposPorDefecto->clear();
    if (OrdenadoPor->count() > 0)
        CamposPorDefecto->addItem(OrdenadoPor->item(0)->text());
}

// Either 0 or 1 after fijarCriterio; rows of OrdenadoPor below this number are locked.
int TFormOrdenadoPor::fijos() const { return CamposPorDefecto->count(); }

void TFormOrdenadoPor::agregarUno()
{
    const int i = CamposDisponibles->currentRow();
    if (i < 0)
        return;
    // takeItem hands over the item without deleting it, and addItem gives it to the other list, so
    // the same object moves across.
    OrdenadoPor->addItem(CamposDisponibles->takeItem(i));
}

void TFormOrdenadoPor::agregarTodos()
{
    // Row 0 is taken until the list is empty, which appends the fields in their sorted order.
    while (CamposDisponibles->count() > 0)
        OrdenadoPor->addItem(CamposDisponibles->takeItem(0));
}

void TFormOrdenadoPor::quitarUno()
{
    const int i = OrdenadoPor->currentRow();
    if (i < 0)
        return;
    // A locked row stays where it is and the user is told why, with the field's name in the
    // message.
    if (i < fijos()) {
        MostrarPregunta(QStringLiteral("  Aviso"),
                        QStringLiteral("\t\n\t\n\t\nEl campo de ordenación (") + OrdenadoPor->item(i)->text()
                            + QStringLiteral(") no puede ser borrado, se trata de un campo de ordenación obligatorio"
                                             " que viene dado por el tipo de listado seleccionado."));
        return;
    }
    CamposDisponibles->addItem(OrdenadoPor->takeItem(i));
}

void TFormOrdenadoPor::quitarTodos()
{
    // Taking the row at index fijos() repeatedly empties the list from the first free row on. With
    // one locked row and four criteria, row 1 is taken three times and row 0 remains.
    while (OrdenadoPor->count() > fijos())
        CamposDisponibles->addItem(OrdenadoPor->takeItem(fijos()));
}

void TFormOrdenadoPor::subir()
{
    const int i = OrdenadoPor->currentRow();
    // The target row must also be free. With one locked row, row 2 may go up to 1, but row 1 stays
    // because 0 is below fijos().
    if (i < 0 || i - 1 < fijos())
        return;
    // The item is taken out before insertItem runs, so the index refers to the shortened list. The
    // selection then follows the item, and repeated clicks keep moving it.
    OrdenadoPor->insertItem(i - 1, OrdenadoPor->takeItem(i));
    OrdenadoPor->setCurrentRow(i - 1);
}

void TFormOrdenadoPor::bajar()
{
    const int i = OrdenadoPor->currentRow();
    // Locked rows cannot go down, and the last row has nowhere to go.
    if (i < 0 || i < fijos() || i >= OrdenadoPor->count() - 1)
        return;
    // In a list of four, taking row 1 leaves three, and inserting at 2 puts it after its old
    // neighbour.
    OrdenadoPor->insertItem(i + 1, OrdenadoPor->takeItem(i));
    OrdenadoPor->setCurrentRow(i + 1);
}
