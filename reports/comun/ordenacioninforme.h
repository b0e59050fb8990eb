#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QLabel;
class QListWidget;
class QWidget;
class TqnRadioGroup;

//! One automatic ordering of a report: the field captions it puts in the ordering, the texts of
//! the labels "Tipo de Listado: " and "Ordenado por:" and its ORDER BY text (without direction).
//! One ordering of a report, the one type every report uses: the field captions it puts in the
//! ordering (the manual-ordering list), the texts of the labels "Tipo de Listado: " and "Ordenado
//! por:", its ORDER BY text; whether it applies at all (a sub-choice combo with no item chosen
//! leaves the labels as they were), the sub-choice combo its listing type shows (0 none), and for a
//! report that sorts in memory by a fixed list of orders, the item that names it, the sort fields
//! and the listing type it prints with.
struct OpcionOrden
{
    QStringList Captions;
    QString TipoListado;
    QString OrdenadoPor;
    QString OrderBy;
    bool Aplicada = true;
    int Combo = 0;
    QString Item;
    QString Campos;
    int CodigoListado = 0;
};

//! An option with a code variant and a name variant (the "  Código" / "  Nombre" switch); an
//! option that ignores the switch gives the same ordering twice.
struct OpcionOrdenCodigoNombre
{
    OpcionOrden Codigo;
    OpcionOrden Nombre;
    const OpcionOrden &elegir(bool porNombre) const { return porNombre ? Nombre : Codigo; }
};

//! Caption -> column of the manual ordering, in the caption order the form lists them.
using ColumnasOrdenacion = QList<QPair<QString, QString>>;

//! The controls and fields of a report form that make up its ordering: the hidden sorted list of
//! every caption (`ListaCamposDisponibles`), the captions not in the ordering (`CamposDisponibles`,
//! sorted), the captions of the ordering in order (`OrdenadoPor`), the direction (`AscDes`: "Asc",
//! "Desc"), the two header labels and the ORDER BY line the query builders read.
struct ControlesOrdenacion
{
    QListWidget *ListaCamposDisponibles = nullptr;
    QListWidget *CamposDisponibles = nullptr;
    QListWidget *OrdenadoPor = nullptr;
    TqnRadioGroup *AscDes = nullptr;
    QLabel *LabelTipoListado = nullptr;
    QLabel *LabelOrdenaporPor = nullptr;
    QString *OrderBy = nullptr;

    //! The hidden controls of a report's ordering on `padre` (the lists named ListaCamposDisponibles,
    //! CamposDisponibles, OrdenadoPor, the direction "AscDes" on "Asc"), with its two labels and
    //! the ORDER BY line its statements read.
    static ControlesOrdenacion Crear(QWidget *padre, QLabel *tipoListado, QLabel *ordenadoPor, QString *orderBy);
    //! Fills the list of every caption and the available ones with the mode's captions.
    void CargarCampos(const QStringList &captions);
    //! The start of every automatic ordering: `OrderBy` empty, the ordering empty, every caption
    //! available. Then, with an option, its captions move to the ordering, the labels take its
    //! texts and `OrderBy` its text followed by " ASC" or " DESC" as `AscDes` says. Without one
    //! (no item chosen) the labels stay as they were.
    void Aplicar(const OpcionOrden *opcion);
    //! The ordering the user composed in `OrdenadoPor`: the columns joined by a bare comma after
    //! "ORDER BY ", then " ASC " or " DESC "; the label lists the captions joined by ", ". An
    //! empty ordering leaves `OrderBy` empty and the labels as they were.
    void AplicarManual(const ColumnasOrdenacion &columnas);
    //! The manual ordering dialog: the three lists and the direction go to `TFormOrdenadoPor`, and
    //! come back when it closes with "&Aceptar"; then `AplicarManual` with the columns. True when
    //! the ordering changed (the caller runs the report again).
    bool DialogoManual(const ColumnasOrdenacion &columnas, QWidget *padre);
    //! The manual ordering dialog over the controls' own lists and direction. When it closes with
    //! "&Aceptar" the direction is kept, and the three lists too unless `conservarListas` is false
    //! (a report whose listing type decides the columns); answers whether it was accepted.
    bool DialogoListas(QWidget *padre, bool conservarListas = true);

    //! The manual ordering dialog over three caption lists (every caption, the available ones, the
    //! ordering) and the direction (0 Asc, 1 Desc): they are copied back only when it closes with
    //! "&Aceptar", which is what it answers.
    static bool Dialogo(QWidget *padre, QStringList &listaCampos, QStringList &camposDisponibles,
                        QStringList &ordenadoPor, int &ascDes);

    //! How the manual ordering dialog of every report is shown (tests answer it); by default
    //! modally.
    static std::function<int(QDialog &dialogo)> EjecutarDialogo;
};

//! The ordering of a report that keeps it as caption lists: every caption, the available ones
//! and the ordering (the manual-ordering dialog's three lists), the direction (0 Asc, 1 Desc) and
//! the ORDER BY line its statements read.
struct EstadoOrden
{
    QStringList ListaCampos, Disponibles, OrdenadoPor;
    int AscDes = 0;
    QString OrderBy;

    //! Every caption of the report's manual ordering, all of them available.
    void Cargar(const QStringList &captions);
    //! The start of every automatic ordering: `OrderBy` and the ordering empty, every caption
    //! available. An ordering that applies then moves its captions to the ordering, gives the
    //! labels its texts and `OrderBy` its line; one that does not leaves the labels as they were.
    void Aplicar(const OpcionOrden &opcion, QLabel *tipoListado, QLabel *ordenadoPor);
    //! The manual-ordering dialog over the lists (see ControlesOrdenacion::Dialogo); true when it
    //! closed with "&Aceptar".
    bool Dialogo(QWidget *padre);
};

//! The columns of the captions the table maps, in the captions' order (those captions into
//! `mapeados`). Only captions of the table reach an ordering: a column never comes from elsewhere.
QStringList ColumnasDeCaptions(const QStringList &captions, const ColumnasOrdenacion &columnas,
                               QStringList *mapeados = nullptr);

//! The items of a list box, in order.
QStringList ElementosLista(const QListWidget &lista);
//! Replaces the items of a list box (a sorted box sorts them).
void ReemplazarLista(QListWidget &lista, const QStringList &elementos);
