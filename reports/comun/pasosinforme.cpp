/*
 * Supplies the steps from which report forms build their selection page, and those that check a
 * selection and prepare a printout. The range helpers share a grid and a row counter: the heading,
 * then the ranges, then CerrarPanelRangos, which also places the panel in the page's body beside
 * the options column added by CerrarOpciones. The extended selection is checked by turning its
 * visible panels into the rows that TFormInforme::ErrorFilas takes. Print requests are put
 * together only when asked for, from the result page active at that moment. Two replaceable
 * functions stand in for running a dialog or a menu.
 */
#include "reports/comun/pasosinforme.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/informes/origenesinforme.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscomunes.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/serviciosinformes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pasosinforme {

// The page must not have a layout yet, since Qt keeps the first one set on a widget. The stretch
// of 1 gives the body all the height the heading does not need.
QHBoxLayout *CuerpoSeleccion(QWidget *pagina)
{
    auto *raiz = new QVBoxLayout(pagina);
    auto *cabecera = new QLabel(QStringLiteral("Selección de datos"), pagina);
    cabecera->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt;"));
    raiz->addWidget(cabecera);
    auto *cuerpo = new QHBoxLayout;
    raiz->addLayout(cuerpo, 1);
    return cuerpo;
}

// The range panel is a child of the page but is not in the body's layout yet; CerrarPanelRangos
// adds it once its rows are complete.
PaginaRangos PaginaConRangos(QWidget *pagina)
{
    PaginaRangos r;
    r.cuerpo = CuerpoSeleccion(pagina);
    r.rangos = PanelRangos(pagina, r.grid);
    return r;
}

// The columns are title, from, to and the check box. With `hasta` null, column 2 stays empty and
// the check box still lines up in column 3. `fila` moves on by one, ready for the next range.
void FilaRango(QGridLayout *destino, int &fila, const QString &titulo, QWidget *desde, QWidget *hasta, QCheckBox *todos)
{
    destino->addWidget(new QLabel(titulo, destino->parentWidget()), fila, 0);
    destino->addWidget(desde, fila, 1);
    if (hasta)
        destino->addWidget(hasta, fila, 2);
    destino->addWidget(todos, fila++, 3);
}

QGroupBox *PanelRangos(QWidget *pagina, QGridLayout *&grid)
{
    auto *rangos = new QGroupBox(QStringLiteral("Selección Sobre..."), pagina);
    rangos->setObjectName(QStringLiteral("PanelSeleccion"));
    grid = new QGridLayout(rangos);
    return rangos;
}

// Takes the row after the last range. With `fila` at 6 the button goes to row 6 and the empty row
// 7 gets the stretch, which keeps the ranges together at the top. `fila` ends on that stretched
// row, so add the ranges before this call. The panel's 3 against the 2 of CerrarOpciones shares
// the width three to two.
QPushButton *CerrarPanelRangos(QGroupBox *rangos, QGridLayout *grid, int &fila, QHBoxLayout *cuerpo)
{
    QPushButton *mas = controlesinforme::boton(rangos, "qnBotonSeleccionAmpliada", QStringLiteral("Mas > >"),
                                               controlesinforme::AyudaSeleccionAmpliada());
    grid->addWidget(mas, fila++, 3);
    grid->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);
    return mas;
}

// Both labels share one row, so only the second one advances `fila`.
void CabeceraRangos(QGridLayout *destino, int &fila)
{
    destino->addWidget(new QLabel(QStringLiteral("Desde"), destino->parentWidget()), fila, 1);
    destino->addWidget(new QLabel(QStringLiteral("Hasta"), destino->parentWidget()), fila++, 2);
}

// With no items the group is left empty and without a choice, for the caller to fill. The handler
// is set after the first item is chosen, so building the group cannot run it.
TqnRadioGroup *GrupoTipoListado(QWidget *pagina, QBoxLayout *destino, const QStringList &items,
                                std::function<void()> alPulsar)
{
    auto *g = new TqnRadioGroup(pagina);
    g->setObjectName(QStringLiteral("RadioGroupTipoListado"));
    g->setTitle(QStringLiteral("Tipo Listado  "));
    if (!items.isEmpty()) {
        g->setItems(items);
        g->setItemIndex(0);
    }
    g->OnClick = std::move(alPulsar);
    destino->addWidget(g);
    return g;
}

// The code is the initial order, as a combo box selects the first item added to it.
QComboBox *OrdenCodigoNombre(QWidget *pagina, QBoxLayout *destino, const QString &titulo)
{
    destino->addWidget(new QLabel(titulo, pagina));
    auto *c = new QComboBox(pagina);
    c->setObjectName(QStringLiteral("OrdenarPor"));
    c->addItems({QStringLiteral("  Código"), QStringLiteral("  Nombre")});
    destino->addWidget(c);
    return c;
}

QComboBox *ComboSubopcion(QWidget *pagina, QBoxLayout *destino, const char *nombre, const QStringList &items,
                          std::function<void()> alElegir)
{
    auto *c = new QComboBox(pagina);
    c->setObjectName(QLatin1String(nombre));
    c->addItems(items);
    c->hide();
    destino->addWidget(c);
    // activated comes only from the user's choice, also when the same item is chosen again;
    // setting the index from code does not run `alElegir`. The combo is the context, so the
    // connection ends with it.
    if (alElegir)
        QObject::connect(c, &QComboBox::activated, c, [alElegir = std::move(alElegir)](int) { alElegir(); });
    return c;
}

// Built on the first call and shared from then on. Item 0 is a heading and the groupings start at
// index 1, so reordering the items changes what an index means.
const QStringList &TotalizarArticulos()
{
    static const QStringList items = {QStringLiteral("  Totalizar por..."), QStringLiteral("  Por Familias"),
                                      QStringLiteral("  Por Grupo de Familia, Familia"),
                                      QStringLiteral("  Por Actividades, Grupos Familias, Familias")};
    return items;
}

// As in TotalizarArticulos, index 0 is the heading; here 1 to 5 are the groupings.
const QStringList &TotalizarClientes()
{
    static const QStringList items = {
        QStringLiteral("Totalizar por ..."), QStringLiteral("Por Clientes y Familias"),
        QStringLiteral("Por Rutas, Clientes y Familias"), QStringLiteral("Por Zonas, Clientes y Familias"),
        QStringLiteral("Por Grupo de Clientes, Clientes, Familias"),
        QStringLiteral("Por Tipo de Clientes, Clientes, Familias")};
    return items;
}

void BotonesSeleccion(QBoxLayout *destino, QWidget *padre, QPushButton *&confirmar, QPushButton *&cerrar)
{
    confirmar = new QPushButton(QStringLiteral("  OBTENER EL LISTADO"), padre);
    confirmar->setObjectName(QStringLiteral("BotonConfirmar"));
    confirmar->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px;"));
    cerrar = new QPushButton(QStringLiteral("Cerrar"), padre);
    cerrar->setObjectName(QStringLiteral("qnBotonCerrar"));
    destino->addWidget(confirmar);
    destino->addWidget(cerrar, 0, Qt::AlignRight);
}

// Builds the buttons with the plain overload, then replaces the close button's name. `alConfirmar`
// must hold a function, as the click calls it without a test. The form is the context of both
// connections, so they end when it is destroyed.
void BotonesSeleccion(TFormInforme &f, QBoxLayout *destino, QPushButton *&confirmar, QPushButton *&cerrar,
                      std::function<void()> alConfirmar, const char *nombreCerrar)
{
    BotonesSeleccion(destino, f.TabSheetSeleccion, confirmar, cerrar);
    cerrar->setObjectName(QLatin1String(nombreCerrar));
    QObject::connect(confirmar, &QPushButton::clicked, &f, [alConfirmar = std::move(alConfirmar)] { alConfirmar(); });
    QObject::connect(cerrar, &QPushButton::clicked, &f, &TFormInforme::CerrarInforme);
}

// The stretch takes the spare height, which pushes `antes` and the buttons to the bottom of the
// column. Options therefore have to be in `opciones` before this call.
void CerrarOpciones(TFormInforme &f, QHBoxLayout *cuerpo, QVBoxLayout *opciones, QPushButton *&confirmar,
                    QPushButton *&cerrar, std::function<void()> alConfirmar, const char *nombreCerrar, QWidget *antes)
{
    opciones->addStretch(1);
    if (antes)
        opciones->addWidget(antes);
    BotonesSeleccion(f, opciones, confirmar, cerrar, std::move(alConfirmar), nombreCerrar);
    cuerpo->addLayout(opciones, 2);
}

// Unlike GrupoTipoListado, it leaves placing the group in a layout to the caller. The first item
// is chosen before the handler is set, so no call is made during construction.
TqnRadioGroup *GrupoRadio(QWidget *padre, const char *nombre, const QString &titulo, const QStringList &items,
                          int columnas, std::function<void()> alPulsar)
{
    auto *g = new TqnRadioGroup(padre);
    g->setObjectName(QLatin1String(nombre));
    if (!titulo.isEmpty())
        g->setTitle(titulo);
    if (columnas != 1)
        g->setColumns(columnas);
    g->setItems(items);
    g->setItemIndex(0);
    if (alPulsar)
        g->OnClick = std::move(alPulsar);
    return g;
}

QPlainTextEdit *Explicacion(QWidget *pagina, const QStringList &lineas)
{
    auto *m = new QPlainTextEdit(pagina);
    m->setObjectName(QStringLiteral("MemoExplicacion"));
    m->setReadOnly(true);
    // Without wrapping, each entry of `lineas` stays on a line of its own however narrow the page
    // is.
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setPlainText(lineas.join(QLatin1Char('\n')));
    return m;
}

void EnFila(QBoxLayout *destino, const QList<QWidget *> &widgets, int estirarUltimo)
{
    auto *fila = new QHBoxLayout;
    // Only the last widget gets the stretch: for {boton, casilla} and 1, the button gets 0 and the
    // check box 1. An empty list never reaches last() and just adds an empty row.
    for (QWidget *w : widgets)
        fila->addWidget(w, w == widgets.last() ? estirarUltimo : 0);
    destino->addLayout(fila);
}

// The check box has no text because the button beside it carries the title. `ayuda` is called at
// each click, so its text can follow the state of the form at that time.
std::pair<QPushButton *, QCheckBox *> FilaOpcion(QWidget *pagina, QBoxLayout *destino, const char *nombreBoton,
                                                 const QString &titulo, const char *nombreCasilla,
                                                 std::function<QString()> ayuda)
{
    QPushButton *boton = controlesinforme::boton(pagina, nombreBoton, titulo);
    QCheckBox *casilla = controlesinforme::casilla(pagina, nombreCasilla, QString());
    EnFila(destino, {boton, casilla}, 1);
    QObject::connect(boton, &QPushButton::clicked, boton, [ayuda = std::move(ayuda)] { MostrarAviso(ayuda()); });
    return {boton, casilla};
}

std::pair<QPushButton *, QCheckBox *> FilaOpcion(QWidget *pagina, QBoxLayout *destino, const char *nombreBoton,
                                                 const QString &titulo, const char *nombreCasilla,
                                                 const QString &ayuda)
{
    return FilaOpcion(pagina, destino, nombreBoton, titulo, nombreCasilla, [ayuda] { return ayuda; });
}

// `args` is copied into the request, so the selection data are loaded from these values when
// Seleccion is called, not here. Each dataset is listed under its object name and must not be
// null.
PeticionListado PeticionImpresion(const ArgumentosSeleccion &args, const QList<data::DataSet *> &propios,
                                  data::DataSet *principal)
{
    PeticionListado peticion;
    peticion.Tipo = args.TipoListado;
    peticion.Seleccion = [args] { DatosInformes->CargarRxDatosSeleccion(args); };
    for (data::DataSet *ds : propios)
        peticion.Datasets.append({ds->objectName(), ds});
    peticion.Principal = principal;
    return peticion;
}

// Nothing is read until the returned function is called: it then takes the active result page and
// calls `args`, so one function serves a form with several pages. The form is held by reference
// and must outlive it, and a result page must be active by then.
std::function<PeticionListado()> PeticionResultado(TFormInforme &f, std::function<ArgumentosSeleccion()> args)
{
    return [&f, args = std::move(args)] {
        PaginaResultado &r = *f.ResultadoActivo;
        // Absent datasets are left out, because PeticionImpresion reads the name of each one it
        // gets.
        QList<data::DataSet *> propios;
        for (data::DataSet *ds : {r.Totales, r.Filas})
            if (ds)
                propios.append(ds);
        return PeticionImpresion(args(), propios, r.Filas);
    };
}

// When set, it runs the dialog in place of exec() and answers the dialog's result code.
std::function<int(QDialog &dialogo)> EjecutarSeleccionAmpliada;

// isVisibleTo() asks whether the control would show if the dialog did, so it also works before the
// dialog is on screen. The rows point at the dialog's own controls and must not be used after it
// is gone.
std::vector<std::unique_ptr<::FilaRango>> FilasAmpliada(const TFormSeleccionDeDatosAmpliada &d)
{
    std::vector<std::unique_ptr<::FilaRango>> filas;
    auto fila = [&](Entidad entidad, const char *titulo, TqnDBEditLookup *desde, TqnDBEditLookup *hasta,
                    QCheckBox *todos) {
        // A panel the report hid bounds nothing.
        if (!desde->isVisibleTo(&d))
            return;
        auto f = std::make_unique<::FilaRango>();
        f->def = &DefinicionDe(entidad);
        f->titulo = QString::fromUtf8(titulo);
        f->Desde = desde;
        f->Hasta = hasta;
        // A lookup is both the value and the text of its end of the range, so the same control
        // fills both fields.
        f->TextoDesde = desde;
        f->TextoHasta = hasta;
        f->Todos = todos;
        filas.push_back(std::move(f));
    };
    fila(Entidad::GruposFamilias, "Grupo Familias", d.GruposFamiliasDesde, d.GruposFamiliasHasta,
         d.CheckBoxGruposFamiliasTodos);
    fila(Entidad::Actividades, "Actividades", d.ActividadesDesde, d.ActividadesHasta, d.CheckBoxActividadesTodas);
    fila(Entidad::ProveedoresHabituales, "Proveedor Habitual", d.ProveedoresDesde, d.ProveedoresHasta,
         d.ProveedoresTodos);
    fila(Entidad::Fabricantes, "Fabricantes", d.FabricantesDesde, d.FabricantesHasta, d.FabricantesTodos);
    fila(Entidad::Gamas, "Gamas", d.GamasDesde, d.GamasHasta, d.CBGamasTodas);
    fila(Entidad::Marcas, "Marcas", d.MarcasDesde, d.MarcasHasta, d.CBMarcasTodas);
    fila(Entidad::FormasPago, "Formas Pago", d.FormasPagosDesde, d.FormasPagosHasta, d.FormasPagoTodos);
    fila(Entidad::Almacenes, "Almacenes", d.AlmacenesDesde, d.AlmacenesHasta, d.AlmacenesTodos);
    fila(Entidad::Asuntos, "Asuntos", d.AsuntosDesde, d.AsuntosHasta, d.AsuntosTodos);
    fila(Entidad::GruposClientes, "Grupo Clientes", d.GrupoClientesDesde, d.GrupoClientesHasta,
         d.GrupoClientesTodos);
    // Sub-groups are codes of the customer groups' kind.
    fila(Entidad::GruposClientes, "SubGrupo Clientes", d.qnDBEditLookupSubGrupoClienteDesde,
         d.qnDBEditLookupSubGrupoClienteHasta, d.CheckBoxSubGrupoClienteTodos);
    fila(Entidad::TiposClientes, "Tipo Clientes", d.qnDBEditLookupTipoCliDesde, d.qnDBEditLookupTipoCliHasta,
         d.CheckBoxTiposCliTodos);
    fila(Entidad::SeriesFacturas, "Series Factura", d.SeriesDesde, d.SeriesHasta, d.SeriesTodas);
    fila(Entidad::Carteras, "Carteras", d.CarterasDesde, d.CarterasHasta, d.CarterasTodas);
    return filas;
}

// Gives one range, or none when the report hid the invoice dates.
std::vector<std::unique_ptr<::FilaFechas>> FechasAmpliada(const TFormSeleccionDeDatosAmpliada &d)
{
    std::vector<std::unique_ptr<::FilaFechas>> fechas;
    if (d.FechaFacturaDesde->isVisibleTo(&d)) {
        auto f = std::make_unique<::FilaFechas>();
        f->nombre = QStringLiteral("FechaFactura");
        f->titulo = QStringLiteral("Fecha Factura");
        f->Desde = d.FechaFacturaDesde;
        f->Hasta = d.FechaFacturaHasta;
        f->Todas = d.FechasFacturasTodas;
        fechas.push_back(std::move(f));
    }
    return fechas;
}

bool SeleccionAmpliadaAceptada(QDialog &dialogo)
{
    // The extended selection's OK makes the check of the page's rows over its own.
    if (auto *a = qobject_cast<TFormSeleccionDeDatosAmpliada *>(&dialogo))
        a->Comprobar = [a] {
            // The rows are built again at each check, so they reflect the panels visible and the
            // values entered at that moment.
            const QString error = TFormInforme::ErrorFilas(FilasAmpliada(*a), FechasAmpliada(*a));
            if (error.isEmpty())
                return true;
            MostrarMensaje(QStringLiteral("Selección no válida"), error, 2);
            return false;
        };
    // Any other dialog skips the check above and is simply run; a result other than Accepted
    // counts as a cancel.
    return (EjecutarSeleccionAmpliada ? EjecutarSeleccionAmpliada(dialogo) : dialogo.exec()) == QDialog::Accepted;
}

// When set, it receives the menu in place of the popup at the cursor.
std::function<void(QMenu &menu)> EjecutarMenu;

void MenuEnCursor(QMenu &menu)
{
    if (EjecutarMenu)
        EjecutarMenu(menu);
    else
        menu.exec(QCursor::pos());
}


// The form's fields get the same menu and actions that the returned MenuTitulo holds, not copies,
// so a change through either is seen in both.
MenuTitulo MenuTituloPublicado(QWidget *padre, const char *nombre, std::function<void(bool descendente)> ordenar,
                               QMenu *&menu, QAction *&ascendente, QAction *&descendente)
{
    MenuTitulo t = MenuTitulo::Crear(padre, nombre, std::move(ordenar));
    menu = t.Menu;
    ascendente = t.Ascendente;
    descendente = t.Descendente;
    return t;
}

void UltimosTreintaDias(QDateEdit *desde, QDateEdit *hasta)
{
    // Today is read once, so both ends rest on the same day even if midnight passes in between. On
    // 31 March the range starts on 1 March.
    const QDate hoy = QDate::currentDate();
    desde->setDate(hoy.addDays(-30));
    hasta->setDate(hoy);
}

} // namespace pasosinforme
