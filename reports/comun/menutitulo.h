#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QMenu;
class QWidget;
class TqnDBGrid;

//! The menu a click on a result grid's column title opens: "Ordenar Ascendente por el Campo:" and
//! "Ordenar Descendente por el Campo:", each followed by the column's designed title.
struct MenuTitulo
{
    //! Builds the menu `nombre` on `padre` with its two items; `ordenar` receives true for the
    //! descending one.
    static MenuTitulo Crear(QWidget *padre, const char *nombre, std::function<void(bool descendente)> ordenar);

    //! A click on the title of `campo`: the field is kept in `Campo` for the item chosen, the
    //! grid's current cell moves to that column, the two items name the column and the menu opens
    //! (through `Mostrar` where it is set, else at the cursor).
    void Abrir(TqnDBGrid &rejilla, const QString &campo);

    //! How every title menu opens (tests answer it); unset, it pops up at the cursor.
    static std::function<void(QMenu &menu)> Mostrar;

    QMenu *Menu = nullptr;
    QAction *Ascendente = nullptr;
    QAction *Descendente = nullptr;
    //! The field of the last title clicked.
    QString Campo;
};

//! The indicator button of a result grid (its corner button, named "BotonIndicador") enabled and
//! wired to `alPulsar` alone; none when the grid has no corner button.
QAbstractButton *EnlazarIndicador(TqnDBGrid &rejilla, std::function<void()> alPulsar);

//! The designed title of a grid's column of `campo` (its field's name where the design does not
//! hold it).
QString TituloDisenado(const TqnDBGrid &rejilla, const QString &campo);
