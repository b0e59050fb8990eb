/*
 * Shows the application's main menu as a tree and hands the captions the user picks to a callback.
 * The tree is filled once, in the constructor, by a recursive walk over the nodes that
 * arbolOpciones derives from the menu. Each item carries the marks that later decide whether it
 * may be added, so the nodes themselves are not kept. The button and the context menu end in the
 * same method, and the dialog stays open after an addition, so several can be made in a row.
 */
#include "controls/desktop/tformconfiguracionescritoriotessarasqlmenu.h"

#include "controls/common/wincolor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kVerde = Qt::UserRole + 1;
// Vetoes an addition even when the item is green and enabled.
constexpr int kMarcado = Qt::UserRole + 2;
}

TFormConfiguracionEscritorioTessaraSQLMenu::TFormConfiguracionEscritorioTessaraSQLMenu(
    const QList<MenuEntry> &menu, std::function<void(const QString &)> anadir, QWidget *parent)
    : QDialog(parent)
    , m_anadir(std::move(anadir))
{
    setWindowTitle(QStringLiteral("Añadir opciones al Escritorio"));
    ArbolOpciones = new QTreeWidget(this);
    ArbolOpciones->setObjectName(QStringLiteral("ArbolOpciones"));
    ArbolOpciones->setHeaderHidden(true);
    ArbolOpciones->setExpandsOnDoubleClick(true);
    ArbolOpciones->setContextMenuPolicy(Qt::CustomContextMenu);
    addNodes(arbolOpciones(menu), nullptr);

    auto *menuContextual = new QMenu(this);
    menuContextual->addAction(QStringLiteral("Añadir al Grupo"), this,
                              &TFormConfiguracionEscritorioTessaraSQLMenu::anadirSeleccionada);
    // The position arrives in viewport coordinates, so it is mapped through the viewport and not
    // through the tree. popup() returns at once; the action fires later.
    connect(ArbolOpciones, &QTreeWidget::customContextMenuRequested, this,
            [this, menuContextual](const QPoint &p) { menuContextual->popup(ArbolOpciones->viewport()->mapToGlobal(p)); });

    auto *anadirBoton = new QPushButton(QStringLiteral("Añadir"), this);
    auto *cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    connect(anadirBoton, &QPushButton::clicked, this, &TFormConfiguracionEscritorioTessaraSQLMenu::anadirSeleccionada);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(anadirBoton);
    botones->addWidget(cerrar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Opciones del Menú Principal"), this));
    layout->addWidget(ArbolOpciones, 1);
    layout->addWidget(new QLabel(QStringLiteral("(sólo se pueden añadir las opciones en verde)"), this));
    layout->addLayout(botones);
    resize(420, 520);
}

// Works depth first: a null parent makes top-level items, and each deeper call passes the item
// just created, which then owns its children.
void TFormConfiguracionEscritorioTessaraSQLMenu::addNodes(const QList<NodoOpcion> &nodes, QTreeWidgetItem *parent)
{
    for (const NodoOpcion &nodo : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ArbolOpciones);
        item->setText(0, nodo.texto);
        item->setForeground(0, nodo.verde ? wincolor::toQColor(wincolor::clGreen) : QColor(Qt::black));
        item->setData(0, kVerde, nodo.verde);
        item->setData(0, kMarcado, nodo.marcado);
        if (!nodo.habilitado)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        addNodes(nodo.hijos, item);
    }
}

void TFormConfiguracionEscritorioTessaraSQLMenu::anadirSeleccionada()
{
    QTreeWidgetItem *item = ArbolOpciones->currentItem();
    // There may be no current item, so the pointer is tested before its flags and data are read.
    if (!item || !(item->flags() & Qt::ItemIsEnabled) || item->data(0, kMarcado).toBool()
        || !item->data(0, kVerde).toBool())
        return;
    if (m_anadir)
        m_anadir(item->text(0));
}
