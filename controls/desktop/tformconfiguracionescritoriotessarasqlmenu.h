#pragma once

#include "controls/desktop/escritorioacciones.h"

#include <QDialog>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

//! Offers the main menu as a tree; green entries can be added to the selected group.
class TFormConfiguracionEscritorioTessaraSQLMenu : public QDialog
{
    Q_OBJECT

public:
    TFormConfiguracionEscritorioTessaraSQLMenu(const QList<MenuEntry> &menu,
                                               std::function<void(const QString &)> anadir,
                                               QWidget *parent = nullptr);

    QTreeWidget *ArbolOpciones = nullptr;

    //! "Añadir" and "Añadir al Grupo": passes the selected node's text on when it is
    //! selected, enabled, not marked and green.
    void anadirSeleccionada();

private:
    void addNodes(const QList<NodoOpcion> &nodes, QTreeWidgetItem *parent);

    std::function<void(const QString &)> m_anadir;
};
