/*
 * Moves columns between an available list and a chosen list, and reorders the chosen one. Each
 * list widget shows titles only and has a string list beside it with the values the caller wants
 * back: ListBoxTotal with ValoresActuales, ListBoxSeleccionados with ValoresVisualizo. A row
 * number is the sole link between title and value, so each move changes widget and string list
 * alike. The caller fills the available pair before showing the dialog and reads ValoresVisualizo
 * after OK.
 */
#include "controls/grid/tformseleccioncolumnas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormSeleccionColumnas::TFormSeleccionColumnas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSeleccionColumnas"));
    setWindowTitle(QStringLiteral("Seleccionar Columnas"));
    setToolTip(QStringLiteral("Ponga en la lista de la derecha,\r\naquellas columnas que desee visualizar."));
    ListBoxTotal = new QListWidget(this);
    ListBoxTotal->setToolTip(QStringLiteral("Título de las columnas\r\ndisponibles."));
    ListBoxSeleccionados = new QListWidget(this);
    ListBoxSeleccionados->setToolTip(QStringLiteral("Títulos de las columnas \r\nque se visualizarán."));
    LabelColDisponibles = new QLabel(QStringLiteral("Columnas Disponibles"), this);
    // Created without text; the caller sets the heading that suits what is being chosen.
    LabelColVisualizar = new QLabel(this);
    ButtonPasaraVisualizar = new QPushButton(QStringLiteral(">"), this);
    ButtonPasaraVisualizarTodas = new QPushButton(QStringLiteral(">>"), this);
    ButtonPasaraDefecto = new QPushButton(QStringLiteral("<"), this);
    ButtonPasaraDefectoTodas = new QPushButton(QStringLiteral("<<"), this);
    SpeedButtonArriba = new QToolButton(this);
    SpeedButtonArriba->setArrowType(Qt::UpArrow);
    SpeedButtonAbajo = new QToolButton(this);
    SpeedButtonAbajo->setArrowType(Qt::DownArrow);
    BitBtnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BitBtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitBtnValoresPorDefecto = new QPushButton(QStringLiteral("Valores Por Defecto"), this);

    auto *centro = new QVBoxLayout;
    centro->addStretch();
    for (QWidget *b : {static_cast<QWidget *>(ButtonPasaraVisualizar), static_cast<QWidget *>(ButtonPasaraVisualizarTodas),
                       static_cast<QWidget *>(ButtonPasaraDefecto), static_cast<QWidget *>(ButtonPasaraDefectoTodas)})
        centro->addWidget(b);
    centro->addStretch();
    auto *flechas = new QVBoxLayout;
    flechas->addStretch();
    flechas->addWidget(SpeedButtonArriba);
    flechas->addWidget(SpeedButtonAbajo);
    flechas->addStretch();
    auto *rejilla = new QGridLayout;
    rejilla->addWidget(LabelColDisponibles, 0, 0);
    rejilla->addWidget(LabelColVisualizar, 0, 2);
    rejilla->addWidget(ListBoxTotal, 1, 0);
    rejilla->addLayout(centro, 1, 1);
    rejilla->addWidget(ListBoxSeleccionados, 1, 2);
    rejilla->addLayout(flechas, 1, 3);
    auto *cierre = new QHBoxLayout;
    cierre->addWidget(BitBtnValoresPorDefecto);
    cierre->addStretch();
    cierre->addWidget(BitBtnAceptar);
    cierre->addWidget(BitBtnCancelar);
    auto *l = new QVBoxLayout(this);
    l->addLayout(rejilla);
    l->addLayout(cierre);

    connect(ButtonPasaraVisualizar, &QPushButton::clicked, this, [this] { pasarUno(true); });
    connect(ButtonPasaraDefecto, &QPushButton::clicked, this, [this] { pasarUno(false); });
    connect(ButtonPasaraVisualizarTodas, &QPushButton::clicked, this, [this] { pasarTodos(true); });
    connect(ButtonPasaraDefectoTodas, &QPushButton::clicked, this, [this] { pasarTodos(false); });
    // The double-clicked row is already the current one, so this does the same as the arrow button
    // between the lists.
    connect(ListBoxTotal, &QListWidget::itemDoubleClicked, this, [this] { pasarUno(true); });
    connect(ListBoxSeleccionados, &QListWidget::itemDoubleClicked, this, [this] { pasarUno(false); });
    connect(SpeedButtonArriba, &QToolButton::clicked, this, [this] { mover(-1); });
    connect(SpeedButtonAbajo, &QToolButton::clicked, this, [this] { mover(1); });
    connect(BitBtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Closes with a result of its own, 2, beside 0 for cancel and 1 for OK. The flag says the same
    // to callers that test it after handling the result.
    connect(BitBtnValoresPorDefecto, &QPushButton::clicked, this, [this] {
        ValoresVisualizar = true;
        done(ResultadoPorDefecto);
    });
}

void TFormSeleccionColumnas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ListBoxTotal->setFocus();
    // Selecting the first row lets the move button work at once, without a click in the list.
    if (ListBoxTotal->count() > 0)
        ListBoxTotal->setCurrentRow(0);
}

// Picks source and target, widgets and values alike, from one flag, so both directions share the
// same steps.
void TFormSeleccionColumnas::pasarUno(bool aVisualizar)
{
    QListWidget *desde = aVisualizar ? ListBoxTotal : ListBoxSeleccionados;
    QListWidget *hacia = aVisualizar ? ListBoxSeleccionados : ListBoxTotal;
    QStringList &valoresDesde = aVisualizar ? ValoresActuales : ValoresVisualizo;
    QStringList &valoresHacia = aVisualizar ? ValoresVisualizo : ValoresActuales;
    const int i = desde->currentRow();
    // With no current row, as in an empty list, nothing moves.
    if (i < 0 || i >= desde->count())
        return;
    hacia->addItem(desde->takeItem(i));
    // value(i) gives an empty string if the values are fewer than the titles; one is appended even
    // so, to keep the target pair in step.
    valoresHacia.append(valoresDesde.value(i));
    if (i < valoresDesde.size())
        valoresDesde.removeAt(i);
    desde->setFocus();
    // The selection stays at the same place, so repeated clicks move successive rows. Taking row 2
    // of three leaves two rows, and min(2, 1) selects row 1.
    if (desde->count() > 0)
        desde->setCurrentRow(std::min(i, desde->count() - 1));
}

void TFormSeleccionColumnas::pasarTodos(bool aVisualizar)
{
    QListWidget *desde = aVisualizar ? ListBoxTotal : ListBoxSeleccionados;
    QListWidget *hacia = aVisualizar ? ListBoxSeleccionados : ListBoxTotal;
    QStringList &valoresDesde = aVisualizar ? ValoresActuales : ValoresVisualizo;
    QStringList &valoresHacia = aVisualizar ? ValoresVisualizo : ValoresActuales;
    // Titles leave from the top one by one and so arrive in their old order, which matches the
    // values appended as a block below.
    while (desde->count() > 0)
        hacia->addItem(desde->takeItem(0));
    valoresHacia.append(valoresDesde);
    valoresDesde.clear();
    if (hacia->count() > 0)
        hacia->setCurrentRow(0);
}

// Shifts the current chosen row by paso, -1 up or 1 down. Steps past either end are ignored.
void TFormSeleccionColumnas::mover(int paso)
{
    const int i = ListBoxSeleccionados->currentRow();
    const int j = i + paso;
    if (i < 0 || j < 0 || j >= ListBoxSeleccionados->count())
        return;
    // The row is taken out first, so j is its final position in both directions. With three rows,
    // moving row 0 down leaves two and inserts at 1.
    ListBoxSeleccionados->insertItem(j, ListBoxSeleccionados->takeItem(i));
    // move(i, j) also means final position j, so values and titles end in the same order.
    if (i < ValoresVisualizo.size() && j < ValoresVisualizo.size())
        ValoresVisualizo.move(i, j);
    // The moved row stays selected, ready for another step.
    ListBoxSeleccionados->setCurrentRow(j);
}
