/*
 * Shows the dialog of the commission report: a selection page and six result pages, of which only
 * that of the marked layout is visible. Layouts 0 to 3 run a line query and accumulate it into one
 * dataset shared by their four grids, with the sums kept in m_totales. Layouts 4 and 5 show data
 * module queries directly, after PrepararSeleccion has rewritten their conditions. Each page
 * carries its route in its Construir step, and both routes read the controls anew through
 * SeleccionActual. They also leave the note ids for the summary sheet in IBQIDHojaResumen, which
 * the result pages use without rebuilding it.
 */
#include "reports/comisiones/informecomisiones/tforminformedeventascomisiones.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comisiones/informecomisiones/columnascomisiones.h"
#include "reports/comun/paginaalbaranesventa.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/hojaresumen/thojaresumeninformecomisiones.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/textosalbaranesventa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

// A QPointer turns null by itself when the form is deleted, so it can be tested before use.
QPointer<TFormInformeDeVentasComisiones> FormInformeDeVentasComisiones;
// One handler for all instances, handed on to MostrarHojaResumenAlbaranes with each summary sheet;
// it is empty until somebody assigns it.
std::function<int(QDialog &dialogo)> TFormInformeDeVentasComisiones::EjecutarHojaResumen;

using namespace controlesinforme;

namespace {

// The position in this list is the layout number. kEtiquetas, Paginas, the codes in TipoListadoDe
// and the orders in OrdenComisiones use the same numbering, so a layout added or moved here must
// be changed in all of them.
const QStringList kTipos = {QStringLiteral("  Por Agentes (Solo Totales)"),
                            QStringLiteral("  Por Agentes, Familias"),
                            QStringLiteral("  Por Agentes, Familias, Artículos"),
                            QStringLiteral("  Por Agentes, Clientes"),
                            QStringLiteral("  Por Agentes, Albarán "),
                            QStringLiteral("  Por Agentes, Albarán y detallado por artículo")};
// The header's listing type and ordering of each layout.
const char *const kEtiquetas[6][2] = {
    {"Por Agentes", "Cód. Agente"},
    {"Por Agentes, Familias", "Cód. Agente y Cód. Familia"},
    {"Por Agentes, Familias, Artículos", "Cód. Agente, Cód. Familia y Cód. Artículo"},
    {"Por Agentes, Clientes", "Cód. Agente, Cód. Cliente"},
    {"Por Agentes, Albarán", "Cód. Agente y Serie y Número Albarán"},
    {"Por Agentes, Albarán y Detallado por Artículo", "Cód. Agente, Serie y Número Albarán y Cód. Articulo"},
};
// acumular casts the index straight to NivelClientes and ArgumentosListado derives its two flags
// from it, so the order of the entries carries meaning.
const QStringList kNivelesClientes = {QStringLiteral("Totalizar por ..."), QStringLiteral("Por Clientes y Familias"),
                                      QStringLiteral("Por Clientes, Familias y Articulos")};

int modoDe(int tipoListado)
{
    // Layouts 0 to 3 share mode 1 because they are all accumulated; 4 gives 2 and 5 gives 3.
    return tipoListado <= 3 ? 1 : tipoListado == 4 ? 2 : 3;
}

} // namespace

TFormInformeDeVentasComisiones::TFormInformeDeVentasComisiones(QWidget *parent)
    : TFormInforme(parent, "FormInformeDeVentasComisiones", QStringLiteral("Informes de Comisiones en Ventas"),
                   QString())
{
    fcLabelTitulo->setText(QStringLiteral("COMISIONES DE AGENTES POR ALBARANES"));
    qnBotonAyuda->hide();
    // Must come before the rest of the constructor, which uses the radio group and the customer
    // combo created in it.
    crearSeleccion();

    // "Detalle": the four accumulation grids, each on its page; only the layout's page shows.
    const QString detalle = QStringLiteral("Detalle");
    // The first argument is the layout number and has to equal the index in Paginas, since
    // crearPagina picks columns, colours and the return button by it. Each page also has an ini
    // file name of its own, so that one grid's columns do not overwrite another's.
    Paginas[0] = crearPagina(
        0, detalle,
        {.pagina = MIRANDEL_CONTROL(TSDetalleArticulo), .rejilla = MIRANDEL_CONTROL(qnDBGridAgentes),
         .columnas = MIRANDEL_CONTROL(qnBotonColumnaDetalle), .hojaResumen = "SpeedButtonHojaResumenArticulos",
         .listado = "SpeedButtonListadoArticulos", .excel = "BotonExcelArticulos",
         .monedaEmpresa = "SpeedButtonEurosArticulos", .monedaSecundaria = "SpeedButtonPesetasArticulos"},
        ColumnasComisionesAgentes(), "ComisionesAgentes.ini");
    Paginas[1] = crearPagina(1, detalle,
                             {.pagina = "TSDetalleFamilias", .rejilla = MIRANDEL_CONTROL(qnDBGridFamilias),
                              .columnas = "qnBotonColumnaFamilias", .hojaResumen = "SpeedButtonHojaResumenFamilias",
                              .listado = "SpeedButtonListadoFamilias", .excel = "BotonExcelFamilias",
                              .monedaEmpresa = "SpeedButtonEurosFamilias",
                              .monedaSecundaria = "SpeedButtonPesetasFamilias"},
                             ColumnasComisionesFamilias(), "ComisionesAgentesFamilia.ini");
    Paginas[2] = crearPagina(2, detalle,
                             {.pagina = "TSDetalleArticulos", .rejilla = MIRANDEL_CONTROL(qnDBGridArticulos),
                              .columnas = "qnBotonColumnaArticulos", .hojaResumen = "SpeedButtonHojaResumenArt",
                              .listado = "SpeedButtonListadoArt", .excel = "BotonExcelArt",
                              .monedaEmpresa = "SpeedButtonEurosArt", .monedaSecundaria = "SpeedButtonPesetasArt"},
                             ColumnasComisionesArticulos(), "ComisionesAgFamiliaArticulo.ini");
    Paginas[3] = crearPagina(3, detalle,
                             {.pagina = "TSDetalleClientes", .rejilla = MIRANDEL_CONTROL(qnDBGridClientes),
                              .columnas = "qnBotonColumnaClientes", .hojaResumen = "SpeedButtonHojaResumenClientes",
                              .listado = "SpeedButtonListadoClientes", .excel = "BotonExcelClientes",
                              .monedaEmpresa = "SpeedButtonEurosClientes",
                              .monedaSecundaria = "SpeedButtonPesetasClientes"},
                             ColumnasComisionesClientes(), "ComisionesAgentesClientes.ini");
    // "Detalle Albaranes ": the delivery notes, or their lines with each agent's commission.
    const QString albaranes = QStringLiteral("Detalle Albaranes ");
    Paginas[4] = crearPagina(
        4, albaranes,
        {.pagina = MIRANDEL_CONTROL(TSDetalleAlbaran), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .hojaResumen = "SpeedButtonHojaResumen",
         .listado = MIRANDEL_CONTROL(SpeedButtonListado), .excel = MIRANDEL_CONTROL(BotonExcel),
         .cerrar = MIRANDEL_CONTROL(qnBotonCerrar), .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)},
        ColumnasComisionesAlbaranes(), "ComisionesAlbaranes.ini");
    Paginas[5] = crearPagina(5, albaranes,
                             {.pagina = "TSDetalleLineas", .rejilla = MIRANDEL_CONTROL(qnDBGridAlbaranesDetalle),
                              .columnas = "BotonColumnasLineas", .hojaResumen = "SpeedButtonHojaResumenLineas",
                              .listado = "SpeedButtonListadoLineas", .excel = "BotonExcelLineas",
                              .cerrar = "qnBotonCerrarLineas", .monedaEmpresa = "SpeedButtonEurosLineas",
                              .monedaSecundaria = "SpeedButtonPesetasLineas"},
                             ColumnasComisionesLineas(), "ComisionesAlbaranesDetalle.ini");

    for (TqnDBGrid *g : {qnDBGridMovimientos, qnDBGridAlbaranesDetalle}) {
        g->setRowSelect(true);
        g->setToolTip(QStringLiteral("Doble Click para ir al albarán"));
    }
    // Without this module the form can still be built, but pages 4 and 5 are left with neither
    // queries nor a Construir step.
    if (IBDatosVentas) {
        TIBDatosVentas &v = *IBDatosVentas;
        // The texts of the two delivery-note layouts, which every run cuts after their WHERE line.
        v.qInformeAlbaranesVenta->setSql(TextoFilasAlbaranes());
        // Setting the texts at each construction discards the conditions that the last run of an
        // earlier form left in the shared module.
        v.qTotalesInformeAlbaranesVenta->setSql(TextoTotalesAlbaranes());
        v.qInformeVentasDetalladas->setSql(TextoLineasAgentes());
        v.qTotalesInformeDetallado->setSql(TextoTotalesLineasAgentes());
        qnDBGridMovimientos->setDataSource(v.dsInformeAlbaranesVenta);
        qnDBGridAlbaranesDetalle->setDataSource(v.dsInformeVentasDetalladas);
        PaginaResultado &alb = *Paginas[4];
        alb.Filas = v.qInformeAlbaranesVenta;
        alb.Totales = v.qTotalesInformeAlbaranesVenta;
        // These names serve both as grid column and as field of the totals query.
        alb.Pies = PiesDeCampos({"IMPORTEBRUTOALBARANVENTA", "IMPORTEDESCUENTOS", "PORTES", "GASTOS",
                                 "IMPORTEIVAALBARANVENTA", "IMPORTERECARGOALBARANVENTA", "BASEIMPONIBLEALBARANVENTA",
                                 "IMPORTEALBARAN", "BASECOMISION", "IMPORTECOMISIONES"});
        // The captured v refers to the module itself and not to a copy, so the module must outlive
        // the pages that call these functions.
        alb.DisenoFilas = [&v](int e, int d) { v.SetqnCamposInformeAlbaranesVenta(e, d); };
        alb.DisenoTotales = [&v](int e, int d) { v.SetqnCamposTotalesInformeAlbaranesVenta(e, d); };
        PaginaResultado &lin = *Paginas[5];
        lin.Filas = v.qInformeVentasDetalladas;
        lin.Totales = v.qTotalesInformeDetallado;
        // Left of the equals sign stands the grid column, right of it the field of the totals. The
        // right-hand names must match the fields letter for letter: findField gives null for an
        // unknown one and the footer of that column is then not written.
        lin.Pies = PiesDeCampos({"IMPORTEBRUTO=IMPORTEBRUTOLINEA", "IMPORTEDESCUENTOS=TOTALDESCUENTOLINEA",
                                 "IMPORTEIVA=IMPORTEIVALINEA", "IMPORTERECARGO=IMPORTERECARGOLINEA",
                                 "BASEIMPONIBLE=BASEIMPONEBLELINEA", "IMPORTELINEA", "BASECOMISION=BASECOMISIONLINEA",
                                 "IMPORTECOMISIONES=IMPORTECOMISIONESLINEA"});
        lin.DisenoFilas = [&v](int e, int d) { v.SetqnCamposInformeAlbaranesVentaDatallado(e, d); };
        // The line sums under their columns, each as its column shows its amounts.
        qnDBGridAlbaranesDetalle->OnUpdateFooter = [&lin](TqnDBGrid &g) {
            // The grid may ask for its footers before the first run or while the totals are
            // closed; they are then left untouched.
            if (!lin.Totales || !lin.Totales->isActive())
                return;
            for (const auto &[columna, campo] : lin.Pies)
                if (data::Field *t = lin.Totales->findField(campo))
                    PieComoColumna(g, columna, t->asFloat());
        };
        for (PaginaResultado *p : {&alb, &lin}) {
            // PrepararSeleccion answers with false, whereas this step has to stop the run. The
            // exception keeps the queries from being opened with the conditions of an earlier
            // selection.
            p->Construir = [this] {
                if (!PrepararSeleccion())
                    throw std::runtime_error("Imposible Inicializar la Selección");
            };
            p->TipoDocumento = 3;
            p->CampoDocumento = QStringLiteral("IDALBARANESVENTA");
        }
    }
    if (DatosInformes) {
        for (int i = 0; i < 4; ++i) {
            PaginaResultado &p = *Paginas[i];
            // The four grids show the same dataset, so it holds the rows of the last accumulation
            // only, whichever layout asked for it. A new layout has to be run before its page
            // shows its own rows.
            p.Rejilla->setDataSource(DatosInformes->dsDatosComisiones);
            p.Filas = DatosInformes->RxDatosComisiones;
            // acumular fills the rows itself, so the page has no query of its own to open.
            p.AbrirDatasets = false;
            p.Construir = [this] { acumular(); };
            p.Rejilla->OnUpdateFooter = [this](TqnDBGrid &g) { piesAcumulados(g); };
        }
    }
    // The column dialog's default option gives the grid its own designed columns, in its own file.
    for (int i : {2, 3, 5}) {
        // The lambda outlives the loop, so it copies the pointer instead of referring to the loop
        // variable.
        PaginaResultado *p = Paginas[i];
        p->ColumnasPorDefecto = [p] {
            TqnDBGrid &g = *p->Rejilla;
            g.Selected = p->ListaInicial;
            g.ApplySelected();
            // The file is switched before saving, so that the restored columns are written to the
            // path of this page.
            ActivarFicheroRejilla(g, p->RutaFichero());
            g.SaveToIniFile();
        };
    }

    // The module is tested when the form closes and not when the function is stored, as it may be
    // gone by then.
    AlCerrar = [this] {
        if (IBDatosVentas)
            IBDatosVentas->VentasGenerales->close();
    };
    // The first run of each showing prints, a failed run does not; "Listado" before a run runs first.
    Impresion = {ImprimirTras::PrimeraEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ true};
    // The layout is read when printing is requested, so the rows are those of the page marked at
    // that moment. With no item marked the index is -1 and page 0 is used.
    Peticion = [this] {
        const int tipo = RadioGroupTipoListado->ItemIndex();
        PaginaResultado &r = *Paginas[std::clamp(tipo, 0, 5)];
        return pasosinforme::PeticionImpresion(ArgumentosListado(), {r.Filas}, r.Filas);
    };
    RadioGroupTipoListado->setItemIndex(0);
    // Called directly so that the labels, the visible tab and ResultadoActivo are set even if
    // setting the index raises no click.
    RadioGroupTipoListadoClick();
}

TFormInformeDeVentasComisiones::~TFormInformeDeVentasComisiones()
{
    if (AlCerrar)
        AlCerrar();
}

PaginaResultado *TFormInformeDeVentasComisiones::crearPagina(int tipo, const QString &titulo,
                                                            const NombresResultado &n, const QStringList &columnas,
                                                            const char *fichero)
{
    auto *r = new PaginaResultado(*this, titulo, n);
    // Only the delivery-note grid has this column to show as a check box, and it is also the only
    // one coloured by document instead of by line.
    r->Columnas(columnas, tipo == 4 ? QStringList{QStringLiteral("CONTABILIZADO;CheckBox;1;0")} : QStringList{});
    r->AplicarColores(tipo == 4 ? PaginaResultado::Colores::Documentos : PaginaResultado::Colores::Lineas,
                      QStringLiteral("PRECIO"));
    r->Fichero = QLatin1String(fichero);
    // These buttons lead to the handler that does not rebuild, so the sheet covers the notes of
    // the last run.
    connect(r->BotonHojaResumen, &QPushButton::clicked, this,
            &TFormInformeDeVentasComisiones::SpeedButtonHojaResumenClick);
    // Layout 0 takes the bare name and the others add their number, as in qnBotonVolver2, which
    // keeps the object names distinct. Pages 4 and 5 have a close button among their names
    // instead.
    if (tipo <= 3) {
        // "Volver" instead of "Cerrar" under the accumulation grids.
        auto *volver = boton(r->Pagina, tipo == 0 ? "qnBotonVolver" : "qnBotonVolver" + QByteArray::number(tipo),
                             QStringLiteral("Volver"), QStringLiteral("Retorna a la pestaña de Selección"));
        r->Abajo->addWidget(volver);
        connect(volver, &QPushButton::clicked, this, &TFormInformeDeVentasComisiones::qnBotonVolverClick);
    }
    return r;
}

void TFormInformeDeVentasComisiones::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    // The row counter goes from one call to the next, so the order of the calls is the order of
    // the ranges on screen.
    int fila = 0;
    pasosinforme::CajasFacturacionSituacion(*this, g, fila, m_campos.TodaslasFacturas);
    albaranesventa::RangosAgenteClientesRutas(*this, m_campos, g, fila);
    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral(" Fecha Albarán")}).Controles();
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, CheckBoxZonasTodos) =
        CrearRango(Entidad::Zonas, m_campos, g, fila,
                   {.desde = QStringLiteral("qnDBEditLookupZonaDesde"), .hasta = QStringLiteral("qnDBEditLookupZonaHasta"),
                    .casilla = QStringLiteral("CheckBoxZonasTodos")})
            .Controles();
    // Using the all-box of the families also empties the article range, through
    // LimpiarSeleccionAmpliada.
    std::tie(FamiliasDesde, FamiliasHasta, FamiliasTodas) =
        CrearRango(Entidad::Familias, m_campos, g, fila,
                   {.titulo = QStringLiteral(" Familias"), .despuesTodos = [this] { LimpiarSeleccionAmpliada(); }})
            .Controles();
    std::tie(ArticulosDesde, ArticulosHasta, ArticulosTodos) =
        CrearRango(Entidad::Articulos, m_campos, g, fila, {.titulo = QStringLiteral("  Artículos")}).Controles();
    // No extended selection in this report: its button stays hidden.
    qnBotonSeleccionAmpliada = pasosinforme::CerrarPanelRangos(rangos, g, fila, cuerpo);
    qnBotonSeleccionAmpliada->hide();

    auto *medio = new QVBoxLayout;
    pasosinforme::CajaSeries(*this, m_campos, p, medio, Entidad::Albaranes);
    // The callback uses the pages and the customer combo, neither of which exists yet. No item may
    // be marked until the constructor has created them.
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, kTipos, [this] { RadioGroupTipoListadoClick(); });
    ComboBoxOtrosClientes = pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtrosClientes", kNivelesClientes);
    qnButtonHojaResumen = boton(p, "qnButtonHojaResumen", QStringLiteral(" Obtener Hoja Resumen"));
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, qnBotonCerrar2, [this] { BotonConfirmarClick(); },
                                 "qnBotonCerrar2", qnButtonHojaResumen);
    connect(qnButtonHojaResumen, &QPushButton::clicked, this,
            &TFormInformeDeVentasComisiones::qnButtonHojaResumenClick);
}

void TFormInformeDeVentasComisiones::FormShow()
{
    MostrarOrden(QString::fromUtf8(kEtiquetas[0][0]), QString::fromUtf8(kEtiquetas[0][1]));
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    // This builds the queries from the controls, so it comes after the lookups have been given
    // their company.
    InicializarValores();
    ComboBoxOtrosClientes->setCurrentIndex(0);
    for (PaginaResultado *p : Paginas)
        p->CargarDisposicion();
    // Nothing here changes the marked layout, so the labels of layout 0 set above are replaced by
    // those of the layout in force. If the form is shown again with layout 3 marked, its page and
    // the customer combo come back.
    RadioGroupTipoListadoClick();
}

void TFormInformeDeVentasComisiones::InicializarValores()
{
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    // The two date boxes are enabled explicitly because setChecked signals nothing when the box
    // was already unticked.
    FechasTodas->setChecked(false);
    FechasDesde->setEnabled(true);
    FechasHasta->setEnabled(true);
    PrepararConsultaLineas();
}

SeleccionComisiones TFormInformeDeVentasComisiones::SeleccionActual() const
{
    // Works on a copy: the range texts come from m_campos, and what the buttons and boxes show is
    // laid over them. m_campos itself stays unchanged, so this can be called as often as needed.
    SeleccionComisiones s = m_campos;
    // The collection state is the one the marked button shows, at every run.
    s.TodaslasFacturas = pasosinforme::SituacionMarcada(*this);
    albaranesventa::LeerEstado(*this, s);
    // With no item marked, ItemIndex gives -1, which counts as layout 0.
    s.TipoListado = std::max(0, RadioGroupTipoListado->ItemIndex());
    albaranesventa::LeerDocumentosSesion(s);
    return s;
}

void TFormInformeDeVentasComisiones::RadioGroupTipoListadoClick()
{
    const int tipo = std::clamp(RadioGroupTipoListado->ItemIndex(), 0, 5);
    ComboBoxOtrosClientes->hide();
    MostrarOrden(QString::fromUtf8(kEtiquetas[tipo][0]), QString::fromUtf8(kEtiquetas[tipo][1]));
    // Exactly one of the six tabs stays visible, so a page with the results of another layout
    // cannot be reached.
    for (int i = 0; i < 6; ++i)
        PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(Paginas[i]->Pagina), i == tipo);
    if (tipo == 3)
        ComboBoxOtrosClientes->show();
    // BotonConfirmarClick repeats this whole step before it runs, so that the active page belongs
    // to the marked layout.
    ResultadoActivo = Paginas[tipo];
}

void TFormInformeDeVentasComisiones::qnBotonVolverClick()
{
    MostrarPagina(TabSheetSeleccion);
}

void TFormInformeDeVentasComisiones::PrepararConsultaLineas()
{
    if (!IBDatosVentas)
        return;
    const SeleccionComisiones s = SeleccionActual();
    // Both queries are closed before their text changes and stay closed here; acumular opens the
    // line query itself.
    IBDatosVentas->VentasGenerales->close();
    ConsultaLineasComisiones(s).aplicar(*IBDatosVentas->VentasGenerales);
    IBDatosVentas->IBQIDHojaResumen->close();
    // Passing false lets the ids follow the agent choice: with an agent in the lower bound, notes
    // where that agent is not the principal one are found too.
    ConsultaIdsComisiones(s, false).aplicar(*IBDatosVentas->IBQIDHojaResumen);
}

bool TFormInformeDeVentasComisiones::PrepararSeleccion()
{
    if (!IBDatosVentas)
        return false;
    TIBDatosVentas &v = *IBDatosVentas;
    const SeleccionComisiones s = SeleccionActual();
    // Only pages 4 and 5 call this, so anything other than 5 means the delivery-note layout.
    const bool lineas = s.TipoListado == 5;
    TqnIBQuery *filas = lineas ? v.qInformeVentasDetalladas : v.qInformeAlbaranesVenta;
    TqnIBQuery *totales = lineas ? v.qTotalesInformeDetallado : v.qTotalesInformeAlbaranesVenta;
    // The current text is the input, possibly with the conditions of the last run. As it is cut at
    // the WHERE line, they do not pile up: after a run with a series range, a run without one no
    // longer holds it.
    const ConsultasResultado c = ConsultasAlbaranesComisiones(s, filas->sql(), totales->sql());
    // Leaves before either query is touched, so a text that cannot be cut keeps its former state.
    if (!c.valida) {
        MostrarPregunta(QStringLiteral("Error"), QStringLiteral("Imposible Inicializar la Selección"));
        return false;
    }
    c.filas.aplicar(*filas);
    c.totales.aplicar(*totales);
    // The line sums have no opening step of their own that binds the company.
    totales->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
    v.IBQIDHojaResumen->close();
    // Passing true ties the ids to the principal agent, as in the rows of these two layouts. The
    // summary button on their pages relies on this list.
    ConsultaIdsComisiones(s, true).aplicar(*v.IBQIDHojaResumen);
    return true;
}

void TFormInformeDeVentasComisiones::acumular()
{
    if (!IBDatosVentas || !DatosInformes)
        return;
    TIBDatosVentas &v = *IBDatosVentas;
    // The selection is read again at each run, so a control changed since the last one takes
    // effect before the query is opened.
    PrepararConsultaLineas();
    v.VentasGenerales->open();
    const int tipo = std::clamp(RadioGroupTipoListado->ItemIndex(), 0, 3);
    // The rows go into the shared dataset and the sums come back as the return value, so grid and
    // footers stem from the same pass. The combo index is raised to at least 0 before the cast,
    // since an empty combo gives -1.
    m_totales = AcumularComisiones(*v.VentasGenerales, *DatosInformes->RxDatosComisiones, tipo,
                                   static_cast<NivelClientes>(std::max(0, ComboBoxOtrosClientes->currentIndex())));
}

void TFormInformeDeVentasComisiones::piesAcumulados(TqnDBGrid &g) const
{
    // The sums are not read from the grid's dataset; they stay as they are until the next
    // accumulation replaces them.
    const TotalesComisiones &t = m_totales;
    const QPair<const char *, double> pies[] = {
        {"CANTIDAD", t.Total_Unidades},
        {"IMPORTE", t.Total_Impote},
        {"BASECOMISION", t.Total_BaseComision},
        {"IMPORTECOMISION", t.Total_ImporteComision},
        {"DESCUENTO", t.Total_ImporteMedioDto},
        {"OTROSDESCUENTOS1_PP", t.Total_OtrosDescuentos1_PP},
        {"OTROSDESCUENTOS2_COMERCIAL", t.Total_OtrosDescuentos2_COMERCIAL},
        {"OTROSDESCUENTOS3_TOTAL", t.Total_OtrosDescuentos3_TOTALES},
    };
    for (const auto &[campo, valor] : pies)
        PieComoColumna(g, QLatin1String(campo), valor);
}

bool TFormInformeDeVentasComisiones::EjecutarConsulta(int Modo)
{
    // The mode has no effect here: the marked layout decides what is run.
    Q_UNUSED(Modo);
    return EjecutarInforme();
}

void TFormInformeDeVentasComisiones::BotonConfirmarClick()
{
    // An invalid selection stops here, before the mode or the active page changes.
    if (!SeleccionValida())
        return;
    const int tipo = std::clamp(RadioGroupTipoListado->ItemIndex(), 0, 5);
    // The mode is derived from the marked layout at each confirmation; layout 4, for example, sets
    // 2.
    Tipo_Entrada = modoDe(tipo);
    RadioGroupTipoListadoClick();
    ObtenerListado();
}

int TFormInformeDeVentasComisiones::TipoListadoDe(int tipoListado)
{
    // The position is the layout number, and the clamp gives an unmarked group the code of layout
    // 0.
    static const int tipos[] = {9900, 9901, 9902, 9903, 9910, 9920};
    return tipos[std::clamp(tipoListado, 0, 5)];
}

ArgumentosSeleccion TFormInformeDeVentasComisiones::ArgumentosListado()
{
    const SeleccionComisiones s = SeleccionActual();
    ArgumentosSeleccion a = albaranesventa::Argumentos(s, s.facturacion, LabelOrdenaporPor->text(),
                                                                   FechasDesde->date(), FechasHasta->date());
    // Any state other than 'C' and 'P' is printed as all, in line with facturacion, which adds no
    // collection condition for it.
    a.Situacion = s.TodaslasFacturas == QLatin1Char('C')   ? QStringLiteral("Situación: Cobrados")
                  : s.TodaslasFacturas == QLatin1Char('P') ? QStringLiteral("Situación: Pendientes")
                                                           : QStringLiteral("Situación: Todos");
    a.TipoListado = TipoListadoDe(s.TipoListado);
    // Index 0 sets both flags to 0, index 1 totals by family only, and index 2 sets both, because
    // the article level includes the family level.
    if (s.TipoListado == 3) {
        const int nivel = ComboBoxOtrosClientes->currentIndex();
        TotalizarPorFamilias = nivel >= 1 ? 1 : 0;
        TotalizarPorArticulo = nivel == 2 ? 1 : 0;
    }
    a.TotalizarPorFamilia = TotalizarPorFamilias;
    a.TotalizarPorArticulo = TotalizarPorArticulo;
    return a;
}

void TFormInformeDeVentasComisiones::LimpiarSeleccionAmpliada()
{
    SeleccionComisiones &s = m_campos;
    // Runs after the all-box of the families is used. It works on m_campos itself, not on a copy,
    // so the next SeleccionActual already finds the ranges empty.
    pasosinforme::LimpiarAmpliada(s);
    for (QString *q : {&s.FamiliaDesde, &s.FamiliaHasta, &s.ArticuloDesde, &s.ArticuloHasta})
        q->clear();
    // The article range is forgotten on screen too, so what shows is what applies.
    if (const FilaRango *articulos = Rango(Entidad::Articulos)) {
        articulos->TextoDesde->clear();
        articulos->TextoHasta->clear();
    }
    // Emptied once more after the boxes, so that the fields end up blank even if clearing the
    // boxes has written something into them.
    s.ArticuloDesde.clear();
    s.ArticuloHasta.clear();
}

void TFormInformeDeVentasComisiones::mostrarHojaResumen(bool reconstruir)
{
    // The selection page asks for a rebuild, as its controls may never have been run. The result
    // pages do not: the sheet then covers the notes of the last run even if the controls have
    // changed since, and for layouts 4 and 5 keeps the ids taken through the principal agent.
    if (reconstruir)
        PrepararConsultaLineas();
    MostrarHojaResumenAlbaranes(this, EjecutarHojaResumen);
}

void TFormInformeDeVentasComisiones::SpeedButtonHojaResumenClick()
{
    mostrarHojaResumen(false);
}

void TFormInformeDeVentasComisiones::qnButtonHojaResumenClick()
{
    mostrarHojaResumen(true);
}
