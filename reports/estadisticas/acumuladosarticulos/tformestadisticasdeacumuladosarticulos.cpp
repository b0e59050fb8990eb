/*
 * Lets the user choose a year, article ranges and optional columns, then shows the accumulated
 * purchases and sales in a detail grid and a landscape grid. Confirming checks the selection and
 * the consolidation right, runs the report and moves to the detail page; ObtenerAcumulados, the
 * detail page's Construir hook, passes the choices to the data module. Showing a result page
 * rebuilds its columns through paginaMostrada and ConfigurarColumnas, which read the selection
 * controls at that moment. The selection page must therefore exist before the result pages are
 * created.
 */
#include "reports/estadisticas/acumuladosarticulos/tformestadisticasdeacumuladosarticulos.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/estadisticas/acumuladosarticulos/columnasacumulados.h"
#include "reports/estadisticas/comun/accesoconsolidacion.h"
#include "reports/estadisticas/comun/opcionesestadisticas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// Holds the form built last. A QPointer also becomes null by itself when its object is destroyed.
QPointer<TFormEstadisticasDeAcumuladosArticulos> FormEstadisticasDeAcumuladosArticulos;

namespace {

using controlesinforme::boton;
using controlesinforme::casilla;
using namespace acumuladosarticulos;

// A cell takes the colour of its field's group; the active row's current cell is drawn in black bold.
void coloresCeldas(TqnDBGrid &g)
{
    // The handler is stored in the same grid that it captures by reference, and serves both grids.
    g.OnCalcCellColors = [&g](data::Field *campo, QColor &fondo, QColor &texto, QFont &fuente, bool activa) {
        if (!campo)
            return;
        // ColorCampo knows only the plain measure names, so the landscape grid's per-month and
        // total cells keep the background they came with.
        if (const auto c = ColorCampo(campo->fieldName()))
            fondo = wincolor::toQColor(*c);
        // The handler receives a field, not a column, so the current cell is recognised by
        // comparing its column's field with the one being drawn. Without a valid current index no
        // cell is emphasised.
        const data::Field *actual = g.currentIndex().isValid() ? g.campoColumna(g.currentIndex().column()) : nullptr;
        if (activa && actual == campo) {
            texto = Qt::black;
            fuente.setBold(true);
        }
    };
}

} // namespace

TFormEstadisticasDeAcumuladosArticulos::TFormEstadisticasDeAcumuladosArticulos(QWidget *parent)
    : TFormInforme(parent, "FormEstadisticasDeAcumuladosArticulos",
                   QStringLiteral("Estadísticas Acumulados COMPRA / VENTA por Meses"), QString())
{
    // Reads the session's level at each call rather than keeping the value it had when the form
    // was built.
    NivelAcceso = [] { return NivelAccesoSesion; };
    // Has to come before the pages: crearPagina ends in ConfigurarColumnas, which reads the year
    // box and the two optional column boxes created here.
    crearSeleccion();
    Detalle = crearPagina(1);
    Apaisado = crearPagina(2);
    ResultadoActivo = Detalle;
    // Nothing is printed.
    Impresion = {ImprimirTras::Nunca, false, false};
    // The pages were built with the year 1900, to which the range had raised the box's initial 0.
    // Their titles take the right year when paginaMostrada rebuilds the columns.
    RxSpinEditAnio->setValue(AnioActual);
    // Connected once everything exists, so tab changes during construction don't reach
    // paginaMostrada, which reads the controls.
    connect(PageControlOpciones, &QTabWidget::currentChanged, this, [this](int i) { paginaMostrada(i); });
    FormEstadisticasDeAcumuladosArticulos = this;
}

TFormEstadisticasDeAcumuladosArticulos::~TFormEstadisticasDeAcumuladosArticulos()
{
    // With two forms alive the pointer belongs to the later one, and destroying the earlier one
    // must not clear it.
    if (FormEstadisticasDeAcumuladosArticulos == this)
        FormEstadisticasDeAcumuladosArticulos = nullptr;
}

void TFormEstadisticasDeAcumuladosArticulos::crearSeleccion()
{
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(TabSheetSeleccion);
    int fila = 0;

    RxSpinEditAnio = new QSpinBox(TabSheetSeleccion);
    RxSpinEditAnio->setObjectName(QStringLiteral("RxSpinEditAnio"));
    RxSpinEditAnio->setRange(1900, 2999);
    auto *anio = new QHBoxLayout;
    anio->addWidget(new QLabel(QStringLiteral("Año"), TabSheetSeleccion));
    anio->addWidget(RxSpinEditAnio);
    anio->addStretch(1);
    g->addLayout(anio, fila++, 0, 1, 4);

    pasosinforme::CabeceraRangos(g, fila);
    // Builds one range bound to the shared Seleccion and returns its from box, to box and "all"
    // box, in the order std::tie unpacks them below. Swapping members in a tie would compile when
    // their types agree, yet exchange the limits.
    auto rango = [&](Entidad e, const QString &titulo, const char *desde, const char *hasta, const char *todos,
                     const QString &texto, const QString &ventana, const QStringList &formato) {
        OpcionesRango o;
        o.titulo = titulo;
        o.desde = QLatin1String(desde);
        o.hasta = QLatin1String(hasta);
        o.casilla = QLatin1String(todos);
        o.todos = texto;
        o.ventana = ventana;
        o.formato = formato;
        return CrearRango(e, Seleccion, g, fila, o).Controles();
    };
    using controlesinforme::formato;
    // These two boxes are kept for more than layout: ObtenerAcumulados reads the activity limits
    // from their text, while the other ranges come from Seleccion.
    std::tie(ActividadesDesde, ActividadesHasta, CheckBoxActividadesTodas) =
        rango(Entidad::Actividades, QStringLiteral("Actividades"), "ActividadesDesde", "ActividadesHasta",
              "CheckBoxActividadesTodas", QStringLiteral("Todas"), QStringLiteral("Seleccione un Grupo"),
              formato(4, QStringLiteral("Código"), 35, QStringLiteral("Actividad")));
    std::tie(qnDBEditLookupArticulosDesde, qnDBEditLookupArticulosHasta, CheckBoxArticulosTodos) =
        rango(Entidad::Articulos, QStringLiteral("Artículos"), "qnDBEditLookupArticulosDesde", "qnDBEditLookupArticulosHasta",
              "CheckBoxArticulosTodos", QStringLiteral("Todos"), QStringLiteral("Seleccione un Articulo"),
              formato(18, QStringLiteral("Código"), 50, QStringLiteral("Artículo")));
    std::tie(qnDBEditLookupFamiliasDesde, qnDBEditLookupFamiliasHasta, CheckBoxFamiliasTodos) =
        rango(Entidad::Familias, QStringLiteral("Familias"), "qnDBEditLookupFamiliasDesde",
              "qnDBEditLookupFamiliasHasta", "CheckBoxFamiliasTodos", QStringLiteral("Todos"),
              QStringLiteral("Seleccione una Familia"), formato(4, QStringLiteral("Código"), 35, QStringLiteral("Familia")));
    std::tie(qnDBEditLookupGrupoFamDesde, qnDBEditLookupGrupoFamHasta, CheckBoxGrupoFamTodos) =
        rango(Entidad::GruposFamilias, QStringLiteral("Grupo Familias"), "qnDBEditLookupGrupoFamDesde",
              "qnDBEditLookupGrupoFamHasta", "CheckBoxGrupoFamTodos", QStringLiteral("Todos"),
              QStringLiteral("Seleccione un Grupo"), formato(4, QStringLiteral("Código"), 35, QStringLiteral("Nombre")));
    std::tie(GamasDesde, GamasHasta, GamasTodas) =
        rango(Entidad::Gamas, QStringLiteral(" Gamas"), "GamasDesde", "GamasHasta", "GamasTodas",
              QStringLiteral("Todas"), QString(), formato(4, QStringLiteral("Código"), 35, QStringLiteral("Gama")));
    std::tie(MarcasDesde, MarcasHasta, MarcasTodas) =
        rango(Entidad::Marcas, QStringLiteral(" Marcas"), "MarcasDesde", "MarcasHasta", "MarcasTodas",
              QStringLiteral("Todas"), QString(), formato(4, QStringLiteral("Código"), 35, QStringLiteral("Marca")));
    // The options.
    QWidget *derecha = TabSheetSeleccion;
    QVBoxLayout *v = CerrarRangos(TabSheetSeleccion, g, fila, cuerpo, rangos);
    RadioGroupImporteUnidades = pasosinforme::GrupoRadio(derecha, "RadioGroupImporteUnidades",
                                                         QStringLiteral(" Importe / Unidades "),
                                                         {QStringLiteral("Importe"), QStringLiteral("Unidades")}, 2);
    // Index 0 is amounts and 1 is units; paginaMostrada tests for 1, so the order of the captions
    // matters.
    RadioGroupImporteUnidades->setItemIndex(0);
    v->addWidget(RadioGroupImporteUnidades);

    auto *estado = new QGroupBox(QStringLiteral("Artículos ..."), derecha);
    estado->setObjectName(QStringLiteral("GroupBoxArticulos"));
    auto *le = new QVBoxLayout(estado);
    rbArticulosSinDescatalogar = controlesinforme::radio(estado, "rbArticulosSinDescatalogar", QStringLiteral(" Sólo Activos"));
    rbArticulosDescatalogados = controlesinforme::radio(estado, "rbArticulosDescatalogados", QStringLiteral(" Sólo Descatalogados"));
    rbArticulosTodos = controlesinforme::radio(estado, "rbArticulosTodos", QStringLiteral(" Todos"));
    for (QRadioButton *r : {rbArticulosSinDescatalogar, rbArticulosDescatalogados, rbArticulosTodos})
        le->addWidget(r);
    // Radio buttons under one parent exclude each other by Qt's default, so this leaves a single
    // choice, which EstadoArticulos reports as 2.
    rbArticulosTodos->setChecked(true);
    v->addWidget(estado);

    auto *incluir = new QGroupBox(QStringLiteral("Incluir columnas de..."), derecha);
    incluir->setObjectName(QStringLiteral("GroupBoxIncluirColumnas"));
    auto *li = new QVBoxLayout(incluir);
    // These three boxes are ticked and disabled because their columns are part of every list; no
    // member keeps them and no code reads them back.
    for (const char *fija : {"Compras", "Ventas", "Devoluciones"}) {
        QCheckBox *c = casilla(incluir, qPrintable(QStringLiteral("chk") + QLatin1String(fija)), QLatin1String(fija));
        c->setChecked(true);
        c->setEnabled(false);
        li->addWidget(c);
    }
    // The two optional boxes are not passed to the loader. They only decide which columns
    // ConfigurarColumnas lists, so a change shows the next time a result page opens, without a new
    // load.
    chkMovimientos = casilla(incluir, "chkMovimientos", QStringLiteral("Entradas/Salidas de Almacén"));
    chkProduccion = casilla(incluir, "chkProduccion", QStringLiteral("Entradas/Salidas de Producción (Fabricación)"));
    li->addWidget(chkMovimientos);
    li->addWidget(chkProduccion);
    v->addWidget(incluir);

    std::tie(SpeedButtonConsolidar, CheckBoxConsolidarEmpresas) = FilaConsolidar(
        derecha, v, "SpeedButtonConsolidar", QStringLiteral(" Consolidar Empresas    "), "CheckBoxConsolidarEmpresas",
        [this] { return NivelAcceso ? NivelAcceso() : NivelAccesoSesion; }, TextoAyudaConsolidar());

    pasosinforme::CerrarOpciones(*this, cuerpo, v, BotonConfirmar, SpeedButtonCerrar, [this] { BotonConfirmarClick(); },
                                 "SpeedButtonCerrar");
    SpeedButtonCerrar->setToolTip(QStringLiteral("Cerrar Consulta"));
    PageControlOpciones->setTabText(PageControlOpciones->indexOf(TabSheetSeleccion), QStringLiteral("  Selección  "));
}

// rejilla is 1 for the detail grid; any other value builds the landscape one. The same number goes
// on to ConfigurarColumnas, which tells the grids apart in the same way.
PaginaResultado *TFormEstadisticasDeAcumuladosArticulos::crearPagina(int rejilla)
{
    const bool detalle = rejilla == 1;
    NombresResultado n;
    if (detalle)
        n = {.pagina = MIRANDEL_CONTROL(TabSheetDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridEstadistica1),
             .excel = MIRANDEL_CONTROL(SpeedButton3), .cerrar = MIRANDEL_CONTROL(SpeedButton4)};
    else
        n = {.pagina = MIRANDEL_CONTROL(TabSheet1), .rejilla = MIRANDEL_CONTROL(qnDBGridEstadistica2),
             .excel = MIRANDEL_CONTROL(SpeedButton5), .cerrar = MIRANDEL_CONTROL(SpeedButton6)};
    auto *r = new PaginaResultado(*this, detalle ? QStringLiteral("Detalle") : QStringLiteral("Detalle Apaisado"), n);
    r->PrefijoExcel = detalle ? QStringLiteral("Excel_EstadisticaAticulosComprasVentasAcumuladasPorMeses")
                              : QStringLiteral("Excel_EstadisticaAticulosComprasVentasAcumuladasPorMeses2");
    // One load fills both pages: the loader opens the query and fills the table.
    r->AbrirDatasets = false;
    // BotonConfirmarClick moves to the detail page itself once the report has run.
    r->MostrarAlEjecutar = false;
    // Only the detail page has a build step, since its load also serves the landscape page; a
    // second hook would load the data twice.
    if (detalle)
        r->Construir = [this] { ObtenerAcumulados(); };
    // Without the data module the pages are still built, with no data source in their grids;
    // BotonConfirmarClick then stops at its first test.
    if (DatosInformes) {
        // The cast gives both branches of the conditional a common type, as the two datasets are
        // of different classes.
        r->Filas = detalle ? static_cast<data::DataSet *>(DatosInformes->qEstadisticasCompraVentaAcumuladosArticulos)
                           : DatosInformes->qnRxMDEstadisticasCompraVentaAcumuladosArticulos;
        r->Rejilla->setDataSource(detalle ? DatosInformes->dsEstadisticasCompraVentaAcumuladosArticulos
                                          : DatosInformes->dsRxEstadisticasCompraVentaAcumuladosArticulos);
    }
    TqnDBGrid &g = *r->Rejilla;
    // The columns are built each time the page shows: no layout of them is kept or read back.
    g.GuardarColumnas = false;
    // Drops every connection from the header to this form, whatever the signal; those to other
    // receivers stay.
    disconnect(g.horizontalHeader(), nullptr, this, nullptr);
    // The article (and the month, or the article's name) stay at the left while the figures
    // scroll; an article's rows show it once, on the first of them.
    g.setColumnasFijas(2);
    g.setCampoAgrupado(detalle ? QStringLiteral("CODIGONOMBREARTICULO") : QStringLiteral("NOMBREARTICULO"));
    // The active cell in black bold.
    g.setActiveRowColors(0xF0CAA6, wincolor::clBlack);
    coloresCeldas(g);
    // Detail group titles carry the year, so the handler needs the form to read it. The titles
    // were built from the same box, which is why they match. Landscape titles are recognised by
    // month alone and need no form.
    if (detalle)
        g.OnCalcTitleAttributes = [this](const QString &nombre, QColor &fondo) {
            if (const auto c = ColorTituloDetalle(nombre, RxSpinEditAnio->value()))
                fondo = wincolor::toQColor(*c);
        };
    else
        g.OnCalcTitleAttributes = [](const QString &nombre, QColor &fondo) {
            if (const auto c = ColorTituloApaisado(nombre))
                fondo = wincolor::toQColor(*c);
        };

    QWidget *pagina = r->Pagina;
    QPushButton *importes = boton(pagina, detalle ? "btnVerImportes1" : "btnVerImportes2", QStringLiteral("Importes"),
                                  QStringLiteral("Muestra las estadísticas por importes de venta"));
    QPushButton *cantidades =
        boton(pagina, detalle ? "btnVerCantidades1" : "btnVerCantidades2", QStringLiteral("Cantidades"),
              QStringLiteral("Muestra las estadísticas por cantidades de venta"));
    auto *grupo = new QButtonGroup(pagina);
    for (QPushButton *b : {importes, cantidades}) {
        b->setCheckable(true);
        grupo->addButton(b);
    }
    // Pressing one button releases the other, so exactly one of the two views is marked on each
    // page.
    grupo->setExclusive(true);
    importes->setChecked(true);
    r->Arriba->insertWidget(0, importes);
    r->Arriba->insertWidget(1, cantidades);
    // clicked answers the user and not setChecked, so ConfigurarColumnas can set the buttons
    // without calling itself again.
    connect(importes, &QPushButton::clicked, this, [this, rejilla] { ConfigurarColumnas(false, rejilla); });
    connect(cantidades, &QPushButton::clicked, this, [this, rejilla] { ConfigurarColumnas(true, rejilla); });
    // The members must be set before the call below, which looks the buttons up through them.
    if (detalle) {
        btnVerImportes1 = importes;
        btnVerCantidades1 = cantidades;
    } else {
        btnVerImportes2 = importes;
        btnVerCantidades2 = cantidades;
    }
    ConfigurarColumnas(false, rejilla);
    return r;
}

// Each showing starts at the selection and loads nothing by itself.
void TFormEstadisticasDeAcumuladosArticulos::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
}

// Gives the loader's first argument: 0 for active articles only, 1 for discontinued only, 2 for
// both.
int TFormEstadisticasDeAcumuladosArticulos::EstadoArticulos() const
{
    if (rbArticulosSinDescatalogar->isChecked())
        return 0;
    if (rbArticulosDescatalogados->isChecked())
        return 1;
    return 2;
}

// Each test that fails returns before the page changes, so the user stays where he was. The order
// matters: the selection and the right to consolidate are settled before EjecutarInforme starts
// the load.
void TFormEstadisticasDeAcumuladosArticulos::BotonConfirmarClick()
{
    if (!DatosInformes || !SeleccionValida())
        return;
    // A box ticked by a user whose level no longer lets him is refused before the load.
    if (!ConsolidacionPermitida(*CheckBoxConsolidarEmpresas, [this] { return NivelAcceso ? NivelAcceso() : NivelAccesoSesion; }))
        return;
    if (!EjecutarInforme())
        return;
    // Showing the page builds its columns; a page already shown builds them again.
    const bool mostrada = PaginaActiva() == TabSheetDetalle;
    // The active page had to be read before this call, because afterwards it is the detail page in
    // either case. QTabWidget signals only a real change of tab, so a page already in front needs
    // the explicit call below.
    MostrarPagina(TabSheetDetalle);
    if (mostrada)
        paginaMostrada(PageControlOpciones->indexOf(TabSheetDetalle));
}

void TFormEstadisticasDeAcumuladosArticulos::ObtenerAcumulados()
{
    const RangosSeleccion &s = Seleccion;
    // Each range's flag says it applies (its box unticked); PARCONSOLIDADA 1 is the company alone.
    DatosInformes->AbrirAcumuladosCompraVentaArticuloMes(
        EstadoArticulos(), RxSpinEditAnio->value(), !CheckBoxConsolidarEmpresas->isChecked(),
        !Todos(Entidad::Articulos), !Todos(Entidad::Familias), !Todos(Entidad::Actividades),
        !Todos(Entidad::GruposFamilias), !Todos(Entidad::Marcas), !Todos(Entidad::Gamas), s.ArticuloDesde,
        s.ArticuloHasta, s.FamiliaDesde, s.FamiliaHasta, ActividadesDesde->text(), ActividadesHasta->text(),
        s.GrupoFamiliaDesde, s.GrupoFamiliaHasta, s.MarcaDesde, s.MarcaHasta, s.GamaDesde, s.GamaHasta);
    // The month shows by its name.
    if (data::Field *mes = DatosInformes->qEstadisticasCompraVentaAcumuladosArticulos->findField(QStringLiteral("MES")))
        mes->onGetText = [](data::Field &f, QString &texto, bool) {
            // A null month counts as 0, and anything outside 1 to 12 shows as empty text, which
            // also keeps the index within the month names.
            const int m = f.isNull() ? 0 : f.asInteger();
            texto = m >= 1 && m <= 12 ? QString::fromUtf8(NombresMeses[m]) : QString();
        };
}

// The radio group on the selection page decides again each time a page is shown. With Importe
// chosen there, pressing Cantidades on the detail page lasts only until the user leaves it and
// comes back. The selection page matches neither test and nothing is rebuilt.
void TFormEstadisticasDeAcumuladosArticulos::paginaMostrada(int indice)
{
    QWidget *pagina = PageControlOpciones->widget(indice);
    const bool unidades = RadioGroupImporteUnidades->ItemIndex() == 1;
    if (pagina == TabSheetDetalle)
        ConfigurarColumnas(unidades, 1);
    else if (pagina == TabSheet1)
        ConfigurarColumnas(unidades, 2);
}

// Rebuilds one grid's columns and brings its two buttons into line; the rows are not loaded again.
// It is called by the page buttons, by paginaMostrada and once while each page is being created.
void TFormEstadisticasDeAcumuladosArticulos::ConfigurarColumnas(bool unidades, int rejilla)
{
    OpcionesColumnas o;
    o.unidades = unidades;
    o.movimientos = chkMovimientos->isChecked();
    o.produccion = chkProduccion->isChecked();
    o.anio = RxSpinEditAnio->value();
    const bool detalle = rejilla == 1;
    TqnDBGrid *g = detalle ? qnDBGridEstadistica1 : qnDBGridEstadistica2;
    QPushButton *importes = detalle ? btnVerImportes1 : btnVerImportes2;
    QPushButton *cantidades = detalle ? btnVerCantidades1 : btnVerCantidades2;
    // Does nothing while the grid pointer is still null.
    if (!g)
        return;
    // The whole list is replaced first and ApplySelected then puts it into effect, so columns of a
    // group no longer ticked disappear.
    g->Selected = detalle ? ColumnasDetalle(o) : ColumnasApaisado(o);
    g->ApplySelected();
    if (importes && cantidades) {
        // In an exclusive group Qt ignores unticking the ticked button. Going back to amounts,
        // this line changes nothing and the next one, by ticking importes, releases cantidades.
        cantidades->setChecked(unidades);
        importes->setChecked(!unidades);
    }
    // Header and cells are separate viewports, so each is asked to repaint with the new titles and
    // colours.
    g->horizontalHeader()->viewport()->update();
    g->viewport()->update();
}

