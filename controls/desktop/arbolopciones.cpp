/*
 * Turns the menu into the picker's tree in two passes: first a tree of heap nodes that can still
 * grow while the menu is walked, then a copy of it into nested values.
 */
#include "controls/desktop/escritorioacciones.h"

#include <memory>
#include <vector>

namespace {

struct Nodo
{
    NodoOpcion datos;
    // Held by pointer so that a node's address, kept in lastAdded, survives insertions among its
    // siblings.
    std::vector<std::unique_ptr<Nodo>> hijos;
};

Nodo *addFirst(Nodo &parent, const NodoOpcion &datos)
{
    auto nodo = std::make_unique<Nodo>();
    nodo->datos = datos;
    Nodo *raw = nodo.get();
    parent.hijos.insert(parent.hijos.begin(), std::move(nodo));
    return raw;
}

void addLevel(const QList<MenuEntry> &items, Nodo &parent, Nodo &root)
{
    Nodo *lastAdded = nullptr;
    // Walking backwards makes lastAdded the nearest following visible sibling: for A, a hidden H
    // with child x, and B with child y, x ends up in front of y under B.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const MenuEntry &item = items[i];
        QString text = item.caption;
        text.remove(QLatin1Char('&'));
        if (!item.visible || text == QLatin1String("-") || text == QLatin1String("  |  ")) {
            addLevel(item.children, lastAdded ? *lastAdded : root, root);
            continue;
        }
        NodoOpcion datos;
        datos.texto = text;
        datos.verde = item.hasAction;
        datos.habilitado = item.enabled;
        datos.marcado = !item.enabled;
        lastAdded = addFirst(parent, datos);
        addLevel(item.children, *lastAdded, root);
    }
}

QList<NodoOpcion> toValues(const Nodo &nodo)
{
    QList<NodoOpcion> out;
    for (const auto &hijo : nodo.hijos) {
        NodoOpcion datos = hijo->datos;
        datos.hijos = toValues(*hijo);
        out << datos;
    }
    return out;
}

} // namespace

QList<NodoOpcion> arbolOpciones(const QList<MenuEntry> &menu)
{
    Nodo root;
    addLevel(menu, root, root);
    return toValues(root);
}
