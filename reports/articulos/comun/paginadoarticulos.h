#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/comun/rangosinforme.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class PaginaResultado;
class QAction;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class TFormInforme;
class TqnDBGrid;
class TqnDBEditLookup;
class TqnIBQuery;
class TqnRadioGroup;
struct FilaRango;
struct OpcionesRango;

//! The paging of the article listings by the radio group "  Paginado por ....  " under their grid
//! (families, family groups, activities, product lines, suppliers, manufacturers, brands): the
//! list of groups on the form's `Query`, the label and "code / name" of the current group, the
//! search and the two arrows. The form gives its controls once they are made.
class PaginadoArticulos
{
public:
    //! The choices, in the order of the radio group's items ("Ninguno" first).
    static const QStringList &Grupos();

    TFormInforme *Form = nullptr;
    TqnIBQuery *Query = nullptr;
    TqnRadioGroup *Radios = nullptr;
    QLabel *Etiqueta = nullptr;
    QLineEdit *Texto = nullptr;
    QPushButton *Buscar = nullptr, *Anterior = nullptr, *Siguiente = nullptr;
    TqnDBEditLookup *Busqueda = nullptr;
    //! The choice the list was loaded for (empty: no paging).
    QString GroupBy;

    //! The bar over the result page's grid, its controls named as the forms name them
    //! ("AgruparPor", "LabelAgrupadoPor", "EditAgrupadoPor", "SpeedButtonBuscarGrupo",
    //! "SpeedButtonAnterior", "SpeedButtonSiguiente", "qnDBEditLookupGrupo"; the day picker
    //! "FechaInicialGrupo", hidden: the listings have no dates). A choice runs `elegir`; the
    //! arrows and a group found by the search build the current group with `construir`.
    void Crear(PaginaResultado &r, QDateEdit *&dia, std::function<void()> elegir, std::function<void()> construir);
    //! The code of the current group (empty without paging).
    QString CodigoActual() const;
    //! The choice of the radio group: the groups of its entity within the selection's range loaded
    //! from the first (nothing when the selection is refused), the search given the list, and the
    //! bar shown.
    void Preparar(const RangosSeleccion &s);
    //! The bar: the arrows enabled while paging, the group's label and "code / name", or
    //! "Paginado Por" and "Sin Paginar".
    void Mostrar();
    //! An arrow (`paso` -1 or 1): false when the selection is refused; at either end of the list
    //! the warning of the frame instead of a step. The caller then builds the current group.
    bool Paso(int paso);
};

//! The grid's context menu "PopupMenuRejilla" with its one item (named `accion`) "Exportar a
//! Excell", which clicks the page's "Excel".
std::pair<QMenu *, QAction *> MenuExportarRejilla(QWidget *form, TqnDBGrid &rejilla, QPushButton *excel,
                                                  const char *accion);

//! The eight code ranges over the article catalogue that the article listings filter by
//! (activities, family groups, families, articles, suppliers, manufacturers, brands, product
//! lines): the forms' controls of them and the rows that make them.
struct RangosCatalogo
{
    TqnDBEditLookup *ActividadesDesde = nullptr, *ActividadesHasta = nullptr, *GruposFamiliasDesde = nullptr,
                    *GruposFamiliasHasta = nullptr, *FamiliasDesde = nullptr, *FamiliasHasta = nullptr,
                    *ArticulosDesde = nullptr, *ArticulosHasta = nullptr, *ProveedoresDesde = nullptr,
                    *ProveedoresHasta = nullptr, *FabricantesDesde = nullptr, *FabricantesHasta = nullptr,
                    *MarcasDesde = nullptr, *MarcasHasta = nullptr, *GamasDesde = nullptr, *GamasHasta = nullptr;
    QCheckBox *ActividadesTodas = nullptr, *GruposFamiliasTodos = nullptr, *FamiliasTodas = nullptr,
              *ArticulosTodos = nullptr, *ProveedoresTodos = nullptr, *FabricantesTodos = nullptr,
              *MarcasTodas = nullptr, *GamasTodas = nullptr;

    //! The eight entities, for `VaciarRangosTodos` and `CopiarCodigosRangos`.
    static QList<Entidad> Entidades();
    //! The eight rows on `g` from row `fila` ("Grupos Fam." second, then articles, suppliers,
    //! manufacturers, brands, product lines), families first or (`actividadesPrimero`) activities
    //! first, each made with `opciones` under its own title; answers them in the page's order.
    QList<FilaRango *> Crear(TFormInforme &f, RangosSeleccion &s, QGridLayout *g, int &fila, bool actividadesPrimero,
                             const OpcionesRango &opciones);
};

//! The article listings' choice "  Artículos ..." (RGDescatalogados): "Descatalogados", "Sin
//! Descatalogar" or "Todos" (chosen).
TqnRadioGroup *GrupoDescatalogados(QWidget *pagina);
//! Their box "  Listar ....  " (GroupBoxlistarTarifa): "Artículos Todos" or "Sólo marcados listar
//! en tarifa" (chosen), and "?" (qnButton2), which tells what the choice means.
QGroupBox *CajaListarTarifa(QWidget *pagina, QRadioButton *&todos, QRadioButton *&soloListar, QPushButton *&ayuda);

//! The selection with the ranges of `entidades` whose "all" box is ticked emptied.
void VaciarRangosTodos(const TFormInforme &f, RangosSeleccion &s, const QList<Entidad> &entidades);
//! The from and to codes of `entidades` into the selection record (their names are not printed).
void CopiarCodigosRangos(const RangosSeleccion &s, ArgumentosSeleccion &a, const QList<Entidad> &entidades);
