#pragma once

#include <QList>
#include <QString>

#include <functional>

//! One item of the main window's menu, as the option picker sees it.
struct MenuEntry
{
    QString caption;
    bool visible = true;
    bool enabled = true;
    bool hasAction = false; //!< linked to an action the desktop can run by its caption
    QList<MenuEntry> children;
};

//! What the desktop needs of the main window, which plugs these in.
struct EscritorioAcciones
{
    //! True when a menu item linked to an action has exactly this caption and is enabled.
    std::function<bool(const QString &caption)> opcionHabilitada;
    //! Runs the first action with exactly this caption; false when there is none.
    std::function<bool(const QString &caption)> ejecutarOpcion;
    //! The main menu, for the option picker.
    std::function<QList<MenuEntry>()> menuPrincipal;
};

//! A node of the option picker's tree.
struct NodoOpcion
{
    QString texto;
    bool verde = false;     //!< its menu item has an action: it can be added
    bool habilitado = true;
    bool marcado = false;   //!< a disabled menu item
    QList<NodoOpcion> hijos;
    friend bool operator==(const NodoOpcion &, const NodoOpcion &) = default;
};

//! The picker's tree from the main menu: "&" removed, separators and hidden items left out,
//! the entries of a hidden item placed under the nearest following visible sibling (or at
//! the top level when none follows).
QList<NodoOpcion> arbolOpciones(const QList<MenuEntry> &menu);
