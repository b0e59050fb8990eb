#pragma once

#include <QString>

#include <tuple>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QWidget;
class TFormInforme;
class TqnDBEditLookup;

//! A plain edit with its "Todos" box (ticked; ticking it again empties and disables the edit) on
//! row `fila` of the ranges' grid, with a note under it when given.
void FilaTextoConCasilla(QGridLayout *g, int &fila, const char *nombre, const char *nombreCasilla, const QString &titulo,
                         const QString &nota, QLineEdit *&edit, QCheckBox *&todos);

//! The VAT-type range of a selection page in a panel of its own (so the report shows it in one mode
//! only), on row `fila` of the ranges' grid: lookups over the group's VAT types named `desde` and
//! `hasta`, the "Todos" box `nombreTodos`, the codes into `codDesde` and `codHasta` (emptied when
//! the box is ticked).
struct FilaTiposIVA
{
    QWidget *panel = nullptr;
    TqnDBEditLookup *desde = nullptr, *hasta = nullptr;
    QCheckBox *todos = nullptr;
    //! The panel and its three controls, for std::tie into a form's fields.
    std::tuple<QWidget *, TqnDBEditLookup *, TqnDBEditLookup *, QCheckBox *> Controles() const
    {
        return {panel, desde, hasta, todos};
    }
};
FilaTiposIVA CrearPanelTiposIVA(TFormInforme &f, QGridLayout *g, int &fila, const QString &titulo, const char *desde,
                                 const char *hasta, const char *nombreTodos, QString *codDesde, QString *codHasta);
