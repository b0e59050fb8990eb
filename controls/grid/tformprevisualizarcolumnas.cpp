/*
 * Shows a check list of columns and returns the entries left ticked. Inicializar fills the visible
 * titles and, in step with them, ListaAux with the full entries; from then on a row number ties
 * the two together. Closing with OK collects the ticked entries, while the defaults button returns
 * the whole design list and raises CargarComisionesPorDefectoSN. Both append to ListaResultado, so
 * the caller starts with it empty.
 */
#include "controls/grid/tformprevisualizarcolumnas.h"

#include "controls/grid/listacolumnas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormPrevisualizarColumnas::TFormPrevisualizarColumnas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPrevisualizarColumnas"));
    setWindowTitle(QStringLiteral("Columnas a visualizar"));
    resize(603, 642);
    auto *titulo = new QLabel(QStringLiteral("Columnas a visualizar"), this);
    titulo->setAlignment(Qt::AlignCenter);
    suiCheckListBoxColumnas = new QListWidget(this);
    qnBotonSeleccionarTodos = new QPushButton(QStringLiteral("  Seleccionar Todos"), this);
    qnBotonSeleccionarTodos->setToolTip(QStringLiteral("Seleccionar todos los registros"));
    qnBotonEliminarSeleccion = new QPushButton(QStringLiteral("  Eliminar Selección  "), this);
    qnBotonEliminarSeleccion->setToolTip(QStringLiteral("Eliminar la selección de todos los registros"));
    BitBtn3 = new QPushButton(QStringLiteral("Cargar Valores por Defecto"), this);
    BitBtnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);

    auto *botones = new QHBoxLayout;
    botones->addWidget(qnBotonSeleccionarTodos);
    botones->addWidget(qnBotonEliminarSeleccion);
    botones->addStretch();
    auto *cierre = new QHBoxLayout;
    cierre->addWidget(BitBtn3);
    cierre->addStretch();
    cierre->addWidget(BitBtnAceptar);
    cierre->addWidget(BitBtnCancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(suiCheckListBoxColumnas);
    l->addLayout(botones);
    l->addLayout(cierre);

    connect(qnBotonSeleccionarTodos, &QPushButton::clicked, this, [this] { CheckOpciones(true); });
    connect(qnBotonEliminarSeleccion, &QPushButton::clicked, this, [this] { CheckOpciones(false); });
    connect(BitBtn3, &QPushButton::clicked, this, &TFormPrevisualizarColumnas::valoresPorDefecto);
    connect(BitBtnAceptar, &QPushButton::clicked, this, &TFormPrevisualizarColumnas::aceptar);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// ListaInicial must be filled before this call, because the columns not in use now are taken from
// it. The current columns come first, ticked and in their own order, followed by the remaining
// design columns, unticked.
void TFormPrevisualizarColumnas::Inicializar(const QStringList &columnas)
{
    suiCheckListBoxColumnas->clear();
    ListaAux.clear();
    // Adds to the entry list and to the check list together, so row i of one is entry i of the
    // other.
    auto anadir = [this](const QString &linea, bool marcada) {
        ListaAux.append(linea);
        auto *item = new QListWidgetItem(listacolumnas::tituloMostrado(listacolumnas::titulo(linea)), suiCheckListBoxColumnas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    };
    for (const QString &linea : columnas)
        anadir(linea, true);
    // Two entries are the same column when field and title agree; a different width or flag does
    // not count. A column whose title has changed since the design is therefore offered twice,
    // once under each title.
    auto clave = [](const QString &linea) { return listacolumnas::campo(linea) + listacolumnas::titulo(linea); };
    for (const QString &linea : std::as_const(ListaInicial)) {
        const QString k = clave(linea);
        // The search covers the entries added by this loop too, so a duplicate within ListaInicial
        // is listed once.
        const bool esta = std::any_of(ListaAux.cbegin(), ListaAux.cend(), [&](const QString &a) { return clave(a) == k; });
        if (!esta)
            anadir(linea, false);
    }
}

void TFormPrevisualizarColumnas::CheckOpciones(bool marcar)
{
    for (int i = 0; i < suiCheckListBoxColumnas->count(); ++i)
        suiCheckListBoxColumnas->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

void TFormPrevisualizarColumnas::aceptar()
{
    for (int i = 0; i < suiCheckListBoxColumnas->count(); ++i) {
        // The tick is read from the widget but the entry comes from ListaAux, since the title on
        // show has lost the field, width and flags.
        if (suiCheckListBoxColumnas->item(i)->checkState() == Qt::Checked)
            ListaResultado.append(ListaAux.value(i));
    }
    accept();
}

void TFormPrevisualizarColumnas::valoresPorDefecto()
{
    // The ticks are ignored here. The flag lets the caller tell this result from an ordinary OK,
    // as both close with accept().
    ListaResultado.append(ListaInicial);
    CargarComisionesPorDefectoSN = true;
    accept();
}
