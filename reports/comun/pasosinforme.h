#pragma once

#include "controls/lookup/tformselecciondedatosampliada.h"
#include "core/modules/tdatosinformes.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/facturacionalbaranes.h"
#include "reports/comun/menutitulo.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/tforminforme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <QStringList>

#include <functional>
#include <tuple>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class TqnRadioGroup;
class QGridLayout;
class QBoxLayout;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QWidget;
namespace data {
class DataSet;
}

// Steps the report forms repeat around their selection page, their manual ordering and their
// print.
namespace pasosinforme {

//! The selection page's heading "Selección de datos" and the row under it that holds the ranges
//! and the options.
QHBoxLayout *CuerpoSeleccion(QWidget *pagina);
//! The framed panel "Selección Sobre..." of a sales report's ranges, with its grid.
QGroupBox *PanelRangos(QWidget *pagina, QGridLayout *&grid);
//! Closes the ranges panel: the extended selection's button "Mas > >" (with its hint) at the end
//! of the last row, the free space under it, and the panel into the body of the page.
QPushButton *CerrarPanelRangos(QGroupBox *rangos, QGridLayout *grid, int &fila, QHBoxLayout *cuerpo);
//! A sales report's selection page: its heading and body, and in the body the panel of ranges
//! with its grid.
struct PaginaRangos
{
    QHBoxLayout *cuerpo;
    QGroupBox *rangos;
    QGridLayout *grid;
};
PaginaRangos PaginaConRangos(QWidget *pagina);
//! One range row: its title, the from and to controls (no to control: none) and the "all" box.
void FilaRango(QGridLayout *destino, int &fila, const QString &titulo, QWidget *desde, QWidget *hasta,
               QCheckBox *todos);

//! The row of the column titles "Desde" and "Hasta" over the ranges.
void CabeceraRangos(QGridLayout *destino, int &fila);

//! The boxes "Albaranes ..." (all, not invoiced, invoiced; all ticked) and "Situación ..." (all,
//! collected, pending; a click stores 'T', 'C' or 'P' in `situacion`; all ticked) of a sales
//! report's selection, on the form's radio buttons of the same names, side by side on row `fila`
//! of the ranges' grid, followed by the column titles.
template<typename Formulario>
void CajasFacturacionSituacion(Formulario &f, QGridLayout *destino, int &fila, QChar &situacion)
{
    QWidget *rangos = destino->parentWidget();
    auto radio = [](QWidget *padre, QVBoxLayout *caja, const char *nombre, const QString &texto) {
        QRadioButton *r = controlesinforme::radio(padre, nombre, texto);
        caja->addWidget(r);
        return r;
    };
    auto *alb = new QGroupBox(QStringLiteral("Albaranes ..."), rangos);
    auto *la = new QVBoxLayout(alb);
    f.AlbaranesTodo = radio(alb, la, "AlbaranesTodo", QStringLiteral("  Todos"));
    f.AlbaranesSinFacturar = radio(alb, la, "AlbaranesSinFacturar", QStringLiteral("  Alb. Sin Facturar"));
    f.AlbaranesFacturados = radio(alb, la, "AlbaranesFacturados", QStringLiteral("  Alb. Facturados"));
    f.AlbaranesTodo->setChecked(true);
    auto *sit = new QGroupBox(QStringLiteral("Situación ..."), rangos);
    auto *ls = new QVBoxLayout(sit);
    f.SituacionTodos = radio(sit, ls, "SituacionTodos", QStringLiteral("  Todos"));
    f.SituacionCobrados = radio(sit, ls, "SituacionCobrados", QStringLiteral("  Cobrados"));
    f.SituacionPendientes = radio(sit, ls, "SituacionPendientes", QStringLiteral("  Pendientes"));
    const QChar estados[] = {QLatin1Char('T'), QLatin1Char('C'), QLatin1Char('P')};
    int tag = 0;
    for (QRadioButton *r : {f.SituacionTodos, f.SituacionCobrados, f.SituacionPendientes}) {
        const QChar estado = estados[tag++];
        QObject::connect(r, &QRadioButton::clicked, &f, [&situacion, estado] { situacion = estado; });
    }
    f.SituacionTodos->setChecked(true);
    destino->addWidget(alb, fila, 0, 1, 2);
    destino->addWidget(sit, fila++, 2, 1, 2);
    CabeceraRangos(destino, fila);
}

//! The box "  Series    " of a sales report's selection on the form's fields of the same names:
//! the range of the company's series and the range of document numbers (`numeros`: delivery notes
//! or quotations).
template<typename Formulario>
void CajaSeries(Formulario &f, RangosSeleccion &s, QWidget *pagina, QBoxLayout *destino, Entidad numeros)
{
    auto *series = new QGroupBox(QStringLiteral("  Series    "), pagina);
    auto *gs = new QGridLayout(series);
    int fs = 0;
    std::tie(f.SeriesDesde, f.SeriesHasta, f.SeriesTodas) =
        f.CrearRango(Entidad::Series, s, gs, fs, {.titulo = QStringLiteral("Serie")}).Controles();
    std::tie(f.AlbaranesDesde, f.AlbaranesHasta, f.AlbaranesTodos) =
        f.CrearRango(numeros, s, gs, fs, {.titulo = QStringLiteral("Número")}).Controles();
    destino->addWidget(series);
}

//! The panel "PanelArticulos" of a selection page: the article and family ranges on the form's
//! fields of the same names, as the next row of `destino` (reports hide it in their header modes).
template<typename Formulario>
void PanelArticulosFamilias(Formulario &f, RangosSeleccion &s, QWidget *rangos, QGridLayout *destino, int &fila,
                            OpcionesRango articulos, OpcionesRango familias = {})
{
    f.PanelArticulos = new QWidget(rangos);
    f.PanelArticulos->setObjectName(QStringLiteral("PanelArticulos"));
    auto *ga = new QGridLayout(f.PanelArticulos);
    ga->setContentsMargins(0, 0, 0, 0);
    int fa = 0;
    std::tie(f.ArticulosDesde, f.ArticulosHasta, f.ArticulosTodos) =
        f.CrearRango(Entidad::Articulos, s, ga, fa, std::move(articulos)).Controles();
    std::tie(f.FamiliasDesde, f.FamiliasHasta, f.FamiliasTodas) =
        f.CrearRango(Entidad::Familias, s, ga, fa, std::move(familias)).Controles();
    destino->addWidget(f.PanelArticulos, fila++, 0, 1, 4);
}

//! The radio group "Tipo Listado  " of a selection page (RadioGroupTipoListado), with its items
//! (the first chosen) when given, `alPulsar` on a click.
TqnRadioGroup *GrupoTipoListado(QWidget *pagina, QBoxLayout *destino, const QStringList &items,
                                std::function<void()> alPulsar);
//! The caption `titulo` over the code/name combo "OrdenarPor" ("  Código", "  Nombre").
QComboBox *OrdenCodigoNombre(QWidget *pagina, QBoxLayout *destino, const QString &titulo);
//! A sub-choice combo of a listing type, hidden until its type shows it; `alElegir` on a choice.
QComboBox *ComboSubopcion(QWidget *pagina, QBoxLayout *destino, const char *nombre, const QStringList &items,
                          std::function<void()> alElegir = {});
//! The items of the sales reports' sub-choice combos "Totalizar por..." of articles (the families'
//! totallings) and of customers (by customers, routes, zones, customer groups or types).
const QStringList &TotalizarArticulos();
const QStringList &TotalizarClientes();

//! The buttons under the options of a selection page: "  OBTENER EL LISTADO" and "Cerrar".
void BotonesSeleccion(QBoxLayout *destino, QWidget *padre, QPushButton *&confirmar, QPushButton *&cerrar);
//! The same, wired: "  OBTENER EL LISTADO" runs `alConfirmar`, "Cerrar" (named `nombreCerrar`)
//! closes the report as its result pages' "Cerrar" do (`TFormInforme::CerrarInforme`).
void BotonesSeleccion(TFormInforme &f, QBoxLayout *destino, QPushButton *&confirmar, QPushButton *&cerrar,
                      std::function<void()> alConfirmar, const char *nombreCerrar = "qnBotonCerrar");
//! A radio group of a selection page: its name, title, items in `columnas` columns, the first
//! chosen, `alPulsar` on a click.
TqnRadioGroup *GrupoRadio(QWidget *padre, const char *nombre, const QString &titulo, const QStringList &items,
                          int columnas = 1, std::function<void()> alPulsar = {});
//! Ends the column of options of a selection page: free space, `antes` (when given), the wired
//! buttons of `BotonesSeleccion`, and the column into the page's body.
void CerrarOpciones(TFormInforme &f, QHBoxLayout *cuerpo, QVBoxLayout *opciones, QPushButton *&confirmar,
                    QPushButton *&cerrar, std::function<void()> alConfirmar, const char *nombreCerrar = "qnBotonCerrar",
                    QWidget *antes = nullptr);

//! The read-only explanation "MemoExplicacion" of a selection page, a line a row.
QPlainTextEdit *Explicacion(QWidget *pagina, const QStringList &lineas);
//! A row of widgets in `destino`, the last one stretched by `estirarUltimo`.
void EnFila(QBoxLayout *destino, const QList<QWidget *> &widgets, int estirarUltimo = 0);
//! A row of options in `destino`: the button `nombreBoton` captioned `titulo`, whose click shows
//! `ayuda()` as a notice (asked at each click, so it may read the form's current values), and the
//! box `nombreCasilla` without caption beside it, stretched. Returns the button and the box; the
//! form wires the box.
std::pair<QPushButton *, QCheckBox *> FilaOpcion(QWidget *pagina, QBoxLayout *destino, const char *nombreBoton,
                                                 const QString &titulo, const char *nombreCasilla,
                                                 std::function<QString()> ayuda);
//! The same with a help text that does not change.
std::pair<QPushButton *, QCheckBox *> FilaOpcion(QWidget *pagina, QBoxLayout *destino, const char *nombreBoton,
                                                 const QString &titulo, const char *nombreCasilla,
                                                 const QString &ayuda);

//! The print request of a report: its listing type, the selection record to write, its own
//! datasets (offered by their names, after "tEmpresas" and "RxDatosSeleccion") and its master.
PeticionListado PeticionImpresion(const ArgumentosSeleccion &args, const QList<data::DataSet *> &propios,
                                  data::DataSet *principal);

//! The print contract of a report with the standard selection record: at print time the record
//! from `args`, the active result page's totals and rows offered, its rows the master.
std::function<PeticionListado()> PeticionResultado(TFormInforme &f, std::function<ArgumentosSeleccion()> args);

//! The column title menu `nombre` (`MenuTitulo::Crear`), its menu and two items written into a
//! form's members of its own names.
MenuTitulo MenuTituloPublicado(QWidget *padre, const char *nombre, std::function<void(bool descendente)> ordenar,
                               QMenu *&menu, QAction *&ascendente, QAction *&descendente);

//! Sets a selection's date range to its first showing: from 30 days before today to today.
void UltimosTreintaDias(QDateEdit *desde, QDateEdit *hasta);

//! Reads the date range "Fechas" of a form into a selection: the "all" state from the frame,
//! the days from the form's FechasDesde and FechasHasta.
template<typename Formulario, typename Seleccion>
void LeerFechas(const Formulario &f, Seleccion &s)
{
    s.FechasTodas = f.TodasLasFechas(QStringLiteral("Fechas"));
    s.FechasDesde = f.FechasDesde->date();
    s.FechasHasta = f.FechasHasta->date();
}

//! How the extended selection dialog of every report is shown (tests answer it); by default
//! modally.
extern std::function<int(QDialog &dialogo)> EjecutarSeleccionAmpliada;
//! Shows the extended selection dialog that way; true when it closes accepted. The OK of the
//! extended selection (`TFormSeleccionDeDatosAmpliada`) refuses, as the page's check does, a
//! reversed range or date range and a code longer than its column, naming the row.
bool SeleccionAmpliadaAceptada(QDialog &dialogo);
//! The rows of the extended selection the check compares: those of the panels the report shows.
std::vector<std::unique_ptr<::FilaRango>> FilasAmpliada(const TFormSeleccionDeDatosAmpliada &d);
std::vector<std::unique_ptr<::FilaFechas>> FechasAmpliada(const TFormSeleccionDeDatosAmpliada &d);

//! How a report's pop-up menus are shown (tests answer them); by default at the mouse, until an
//! item is chosen or the menu is dismissed.
extern std::function<void(QMenu &menu)> EjecutarMenu;
//! Shows `menu` that way.
void MenuEnCursor(QMenu &menu);

//! Empties the extended selection a report keeps under the usual field names (subjects, payment
//! methods, customer groups and types, warehouses, suppliers, manufacturers, brands, product
//! lines, family groups and activities, codes and names).
template<typename Seleccion>
void LimpiarAmpliada(Seleccion &s)
{
#define MIRANDEL_LIMPIAR(R)                                                                                            \
    s.R##Desde.clear();                                                                                                \
    s.R##Hasta.clear();                                                                                                \
    s.Nombre##R##Desde.clear();                                                                                        \
    s.Nombre##R##Hasta.clear();
    MIRANDEL_LIMPIAR(Asunto)
    MIRANDEL_LIMPIAR(FormaPago)
    MIRANDEL_LIMPIAR(GrupoCliente)
    MIRANDEL_LIMPIAR(TipoCliente)
    MIRANDEL_LIMPIAR(Almacen)
    MIRANDEL_LIMPIAR(Proveedor)
    MIRANDEL_LIMPIAR(Fabricante)
    MIRANDEL_LIMPIAR(Marca)
    MIRANDEL_LIMPIAR(Gama)
    MIRANDEL_LIMPIAR(GrupoFamilia)
    MIRANDEL_LIMPIAR(Actividad)
#undef MIRANDEL_LIMPIAR
}

//! Takes the extended selection the dialog holds: subjects, payment methods, customer groups and
//! types and warehouses, and with `articulos` also suppliers, manufacturers, brands, product lines,
//! family groups and activities (codes and names).
template<typename Seleccion>
void CopiarAmpliada(const TFormSeleccionDeDatosAmpliada &d, Seleccion &s, bool articulos)
{
#define MIRANDEL_COPIAR(R)                                                                                             \
    s.R##Desde = d.R##Desde;                                                                                           \
    s.R##Hasta = d.R##Hasta;                                                                                           \
    s.Nombre##R##Desde = d.Nombre##R##Desde;                                                                           \
    s.Nombre##R##Hasta = d.Nombre##R##Hasta;
    MIRANDEL_COPIAR(Asunto)
    MIRANDEL_COPIAR(FormaPago)
    MIRANDEL_COPIAR(GrupoCliente)
    MIRANDEL_COPIAR(TipoCliente)
    MIRANDEL_COPIAR(Almacen)
    if (articulos) {
        MIRANDEL_COPIAR(Proveedor)
        MIRANDEL_COPIAR(Fabricante)
        MIRANDEL_COPIAR(Marca)
        MIRANDEL_COPIAR(Gama)
        MIRANDEL_COPIAR(GrupoFamilia)
        MIRANDEL_COPIAR(Actividad)
    }
#undef MIRANDEL_COPIAR
}

//! The collection state the marked "Situación ..." button shows: 'T', 'C' or 'P'.
template<typename Formulario>
QChar SituacionMarcada(const Formulario &f)
{
    return f.SituacionCobrados->isChecked()     ? QLatin1Char('C')
           : f.SituacionPendientes->isChecked() ? QLatin1Char('P')
                                                : QLatin1Char('T');
}
//! The invoicing state the marked "Albaranes ..." button shows.
template<typename Formulario>
Facturacion FacturacionMarcada(const Formulario &f)
{
    return f.AlbaranesSinFacturar->isChecked() ? Facturacion::SinFacturar
           : f.AlbaranesFacturados->isChecked() ? Facturacion::Facturados
                                                : Facturacion::Todos;
}

} // namespace pasosinforme
