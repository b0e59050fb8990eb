/*
 * Lets the user select delivery notes, shows either the notes or their lines in a grid, and prints
 * them. Tipo_Entrada chooses the path and must be set before FormShow: 1 works on the lines, any
 * other value on the notes, whose lines are loaded only when a print is requested. SeleccionActual
 * gathers range fields, controls, paging group and session rights into one record, from which the
 * SQL builders make the statements. Those are applied to datasets owned by the shared
 * IBDatosVentas module, so building them is skipped when the module is absent. m_lineasDeAlbaranes
 * records whether the lines loaded for printing still match the notes.
 */
#include "reports/ventas/ventasbebidas/tforminformedeventasbebidas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "platform/text/numberformat.h"
#include "reports/comun/paginaalbaranesventa.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/hojaresumen/thojaresumeninformecomisiones.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/textosalbaranesventa.h"
#include "reports/comun/ventasgenerales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// A QPointer, so it turns null by itself when the form is destroyed.
QPointer<TFormInformeDeVentasBebidas> FormInformeDeVentasBebidas;
// Static, hence shared by all instances of the form, and empty until something assigns it.
std::function<int(QDialog &dialogo)> TFormInformeDeVentasBebidas::EjecutarHojaResumen;

using namespace controlesinforme;

namespace {

// ColumnasOrdenBebidas and CaptionsOrdenBebidas use the same folder name as their own literals, so
// a rename has to change all of them.
const QString kCarpeta = QStringLiteral("ventasbebidas");

// The positions matter: FormShow selects index 4, the delivery-date type.
const QStringList kTiposListado = {QStringLiteral("  Por Artículos"),         QStringLiteral("  Por Familias"),
                                   QStringLiteral("  Por Agentes, Familias"), QStringLiteral("  Por Clientes, Familias"),
                                   QStringLiteral("  Por Fecha de Albarán"),  QStringLiteral("  Otros")};

} // namespace

// Builds the controls first and then wires the two result pages through callbacks. Those callbacks
// read the form's state when they run, not now, so later changes to the selection, the order or
// Tipo_Entrada take effect without wiring anything again.
TFormInformeDeVentasBebidas::TFormInformeDeVentasBebidas(QWidget *parent)
    : TFormAlbaranesVenta(parent, "FormInformeDeVentasBebidas", QStringLiteral("Ventas Nacionales: Suministros"), QString())
{
    qnBotonAyuda->hide();
    crearSeleccion();

    CrearPaginasAlbaranes(MIRANDEL_CONTROL(SpeedButtonEurosAlbaranes), MIRANDEL_CONTROL(SpeedButtonPesetasAlbaranes),
                          {.columnas = MIRANDEL_CONTROL(BotonColumnasArticulos),
                           .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacionArticulos), .cerrar = MIRANDEL_CONTROL(qnBotonCerrarArticulos),
                           .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros), .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)});

    // The delivery notes: whole rows, the footer from their sums.
    Cabeceras->Columnas(ColumnasDeclaradas(kCarpeta, QStringLiteral("Albaranes")),
                        {QStringLiteral("CONTABILIZADO;CheckBox;1;0")});
    Cabeceras->Fichero = QStringLiteral("InformeAlbaranes.ini");
    // The lines: the footer from their sums (no footer for the boxes), the price's in the info colour.
    Articulos->Columnas(ColumnasDeclaradas(kCarpeta, QStringLiteral("Articulos")));
    PrepararRejillas();
    Articulos->Pies = PiesDeCampos({"CANTIDADSTOCK1", "CANTIDADSTOCK2", "PRECIO", "BASECOMISION",
                                    "IMPORTECOBRADO=IMPORTECOBRADOFACTURA", "IMPORTECOMISION", "PORTES", "GASTOS",
                                    "IMPORTEDESCUENTOS1=IMPORTEDESCUENTOSLINEAS", "IMPORTELINEA", "TOTALFACTURA"});
    Articulos->Fichero = QStringLiteral("InformeAlbaranesBebidas.ini");
    Articulos->ColumnasPorDefecto = [this] { CargarColumnasPorDefecto(); };
    // Without the data module the form can still be built, but its grids and result pages stay
    // unconnected to any dataset.
    if (IBDatosVentas) {
        TIBDatosVentas &v = *IBDatosVentas;
        qnDBGridMovimientos->setDataSource(v.dsInformeAlbaranesVenta);
        qnDBGridArticulos->setDataSource(v.dsVentasGenerales);
        Cabeceras->Filas = v.qInformeAlbaranesVenta;
        Cabeceras->Totales = v.qTotalesInformeAlbaranesVenta;
        Cabeceras->Construir = [this] {
            // New note statements make the previously loaded lines stale; clearing the flag forces
            // the next print to load them again.
            m_lineasDeAlbaranes = false;
            PrepararSeleccion();
        };
        // The lambda refers to the module object itself, not to a copy, so the module must still
        // exist whenever a page calls it.
        Cabeceras->DisenoFilas = [&v](int e, int d) { v.SetqnCamposInformeAlbaranesVenta(e, d); };
        Cabeceras->DisenoTotales = [&v](int e, int d) { v.SetqnCamposTotalesInformeAlbaranesVenta(e, d); };
        Articulos->Filas = v.VentasGenerales;
        Articulos->Totales = v.TotalesVentasGenerales;
        Articulos->Construir = [this] { PrepararConsultaLineas(); };
        Articulos->DisenoFilas = [&v](int e, int d) { v.SetqnCamposInformesVentas(e, d); };
        Articulos->DisenoTotales = [&v](int e, int d) { v.SetqnCamposTotalesVentasGenerales(e, d); };
    }

    // The average sale price of the current line's article, under the line grid; the orderings'
    // lists; the form's own queries.
    CrearPrecioOrdenConsultas(&m_campos.OrderBy);

    AlCerrar = [this] { cerrarDatasets(); };
    // The first run of each showing prints; a failed run does not (its error was shown once).
    Impresion = {ImprimirTras::PrimeraEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ true};
    // Evaluated for each print, so it sees the datasets as they are at that moment. The line entry
    // goes straight to the final request; the note entry may first ask for the notes or load their
    // lines.
    Peticion = [this] {
        if (!IBDatosVentas)
            return PeticionListado();
        TIBDatosVentas &v = *IBDatosVentas;
        if (Tipo_Entrada != 1) {
            // The delivery notes first (the frame runs them when they are not open), then their lines.
            if (!v.qInformeAlbaranesVenta->isActive())
                return pasosinforme::PeticionImpresion(ArgumentosListado(), {}, v.qInformeAlbaranesVenta);
            // Printing the same notes again reuses the lines already open instead of querying them
            // once more.
            if (!m_lineasDeAlbaranes) {
                lineasDeAlbaranes();
                // Set only after the load has returned: if opening throws, the flag stays false
                // and the next print tries again.
                m_lineasDeAlbaranes = true;
            }
        }
        return pasosinforme::PeticionImpresion(ArgumentosListado(), {v.TotalesVentasGenerales, v.VentasGenerales},
                                               v.VentasGenerales);
    };
}

TFormInformeDeVentasBebidas::~TFormInformeDeVentasBebidas()
{
    // The datasets belong to the module and outlive the form, so they would otherwise stay open
    // after it is gone.
    cerrarDatasets();
}

void TFormInformeDeVentasBebidas::cerrarDatasets()
{
    if (IBDatosVentas)
        CerrarDatos({IBDatosVentas->VentasGenerales, IBDatosVentas->TotalesVentasGenerales});
}

// Creates the whole page, including controls this report then hides. They must exist all the same,
// because FormShow and AplicarOrdenacionManual set values on RadioGroupTipoListado and OrdenarPor.
// The same grid and row counter go through the helpers, so the order of the calls is the order on
// screen.
void TFormInformeDeVentasBebidas::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    int fila = 0;
    pasosinforme::CajasFacturacionSituacion(*this, g, fila, m_situacion);
    // No collection state in this report.
    SituacionTodos->parentWidget()->hide();
    albaranesventa::RangosAgenteClientesRutas(*this, m_campos, g, fila);
    // The tuple's order has to match the members: lower bound, upper bound, "all" box. The two
    // bounds share a type, so swapping them would compile and silently invert the range.
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, CheckBoxZonasTodos) =
        CrearRango(Entidad::Zonas, m_campos, g, fila,
                   {.desde = QStringLiteral("qnDBEditLookupZonaDesde"), .hasta = QStringLiteral("qnDBEditLookupZonaHasta"),
                    .casilla = QStringLiteral("CheckBoxZonasTodos")})
            .Controles();
    std::tie(qnDBEditLookupTipoCliDesde, qnDBEditLookupTipoCliHasta, CheckBoxTiposCliTodos) =
        CrearRango(Entidad::TiposClientes, m_campos, g, fila,
                   {.titulo = QStringLiteral("Tipo Clientes"), .desde = QStringLiteral("qnDBEditLookupTipoCliDesde"),
                    .hasta = QStringLiteral("qnDBEditLookupTipoCliHasta"),
                    .casilla = QStringLiteral("CheckBoxTiposCliTodos")})
            .Controles();
    FilaFechas &fechas = CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral("Fecha Albarán")});
    std::tie(FechasDesde, FechasHasta, FechasTodas) = fechas.Controles();
    // The print states the pickers' days even while "Todas" is ticked: the row says itself when it
    // applies (as the box says), so the frame keeps that period in the selection record.
    fechas.aplicado = [todas = FechasTodas] { return !todas->isChecked(); };
    pasosinforme::PanelArticulosFamilias(*this, m_campos, rangos, g, fila, {.titulo = QStringLiteral("  Artículos")},
                                         {.titulo = QStringLiteral(" Familias")});
    // The statements of this report add no article or family range, so the panel is not offered.
    PanelArticulos->hide();
    pasosinforme::CerrarPanelRangos(rangos, g, fila, cuerpo)->hide();

    auto *medio = new QVBoxLayout;
    pasosinforme::CajaSeries(*this, m_campos, p, medio, Entidad::Albaranes);
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, {}, {});
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, medio, QStringLiteral("Ordenación Por..."));
    // The title label is found by position, as the item just before the combo: with 6 items in the
    // layout it is index 4. This must therefore run before anything else is added to medio.
    QWidget *tituloOrden = medio->itemAt(medio->count() - 2)->widget();
    qnButtonHojaResumen = boton(p, "qnButtonHojaResumen", QStringLiteral(" Obtener Hoja Resumen"));
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, qnBotonCerrar2, [this] { BotonConfirmarClick(); },
                                 "qnBotonCerrar2", qnButtonHojaResumen);
    // Each entry runs with one fixed order: no listing type, order combo or summary of the selection.
    RadioGroupTipoListado->hide();
    OrdenarPor->hide();
    tituloOrden->hide();
    qnButtonHojaResumen->hide();
}

// Resets the form at each showing. Everything that depends on Tipo_Entrada, namely the fixed
// order, the export prefix and the active page, is decided here, so changing it while the form is
// open would leave them out of step.
void TFormInformeDeVentasBebidas::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    InicializarValores();
    OrdenarPor->setCurrentIndex(0);
    RadioGroupTipoListado->setItems(kTiposListado);
    RadioGroupTipoListado->setItemIndex(4);
    fcLabelTitulo->setText(QStringLiteral("Ventas Nacionales: Suministros"));
    m_orden.CargarCampos(CaptionsOrdenBebidas());
    // True asks for the note order; the test matches the one used for the active page below.
    PrepararOrdenacion(Tipo_Entrada != 1);
    const bool lineas = Tipo_Entrada == 1;
    // The line entry has an empty prefix. Both pages receive the same value, and this also undoes
    // the prefix CargarColumnasPorDefecto may have left.
    PrefijoFicheroINI_Excel = lineas ? QString() : QStringLiteral("Excel_InformeAlbaranesBebidas_");
    Cabeceras->PrefijoExcel = PrefijoFicheroINI_Excel;
    Articulos->PrefijoExcel = PrefijoFicheroINI_Excel;
    // The line grid's saved layout; the header grid's is not loaded at show.
    Cabeceras->ListaInicial = qnDBGridMovimientos->Selected;
    Articulos->CargarDisposicion();
    ResultadoActivo = lineas ? Articulos : Cabeceras;
}

void TFormInformeDeVentasBebidas::InicializarValores()
{
    // The dates come first because PrepararSeleccion reads the pickers through SeleccionActual.
    InicializarFechas();
    PrepararSeleccion();
}

SeleccionBebidas TFormInformeDeVentasBebidas::SeleccionActual() const
{
    // Works on a copy: the range fields and the order come from m_campos, and the state of the
    // controls, the current paging group and the session's rights are laid over it. m_campos is
    // left untouched, so each call reflects the present moment.
    SeleccionBebidas s = m_campos;
    albaranesventa::LeerEstado(*this, s);
    s.CodigoGrupo = PaginacionGrupos::CodigoActual(*Query);
    s.NumeroGrupo = PaginacionGrupos::NumeroActual(*Query);
    albaranesventa::LeerDocumentosSesion(s);
    return s;
}

void TFormInformeDeVentasBebidas::PrepararConsultaLineas()
{
    if (!IBDatosVentas)
        return;
    // Used when the line page itself runs; unlike lineasDeAlbaranes it also hands over the average
    // price statement and keeps the chosen order as it is.
    const ConsultasLineasBebidas c = ConsultasLineasVentasBebidas(SeleccionActual());
    AplicarLineas(c.filas, c.totales, c.precioMedio);
}

void TFormInformeDeVentasBebidas::PrepararSeleccion()
{
    if (!IBDatosVentas)
        return;
    // The current query texts go in and only their part up to WHERE is kept, so repeated calls
    // replace the conditions instead of piling them up.
    const ConsultasAlbaranesBebidas c =
        ConsultasAlbaranesVentasBebidas(SeleccionActual(), TextoFilasAlbaranes(), TextoTotalesAlbaranes());
    // The ids statement travels along so that the summary sheet covers the same selection as the
    // notes.
    AplicarAlbaranes(c, c.ids);
}

// Loads the lines of the selected notes for printing, directly into the line datasets. It uses
// IBDatosVentas without testing it, which relies on Peticion having done so before the call.
void TFormInformeDeVentasBebidas::lineasDeAlbaranes()
{
    TIBDatosVentas &v = *IBDatosVentas;
    SeleccionBebidas s = SeleccionActual();
    const QString linea = QStringLiteral("LINEASALBARANVENTA.NUMEROLINEA");
    // The line number is added as the last key so that each note's lines print in sequence.
    // Trimming matters because manual orders end in a space: "ORDER BY X DESC " becomes "ORDER BY
    // X DESC, LINEASALBARANVENTA.NUMEROLINEA". An empty order becomes the line number alone.
    s.OrderBy = s.OrderBy.trimmed().isEmpty() ? QStringLiteral("ORDER BY ") + linea
                                              : s.OrderBy.trimmed() + QStringLiteral(", ") + linea;
    const ConsultasLineasBebidas c = ConsultasLineasVentasBebidas(s);
    // Closed before the new statements are applied, since an open dataset would still hold the
    // rows of the previous ones.
    CerrarDatos({v.VentasGenerales, v.TotalesVentasGenerales});
    c.filas.aplicar(*v.VentasGenerales);
    c.totales.aplicar(*v.TotalesVentasGenerales);
    v.TotalesVentasGenerales->open();
    v.VentasGenerales->open();
}

void TFormInformeDeVentasBebidas::EjecutarConsulta(int Modo)
{
    // Takes the same values as Tipo_Entrada: 1 for the lines, anything else for the notes.
    ResultadoActivo = Modo == 1 ? Articulos : Cabeceras;
    EjecutarInforme();
}

void TFormInformeDeVentasBebidas::BotonConfirmarClick()
{
    // When the start is refused, the active page and its results stay as they were.
    if (!EmpezarDesdeSeleccion())
        return;
    // Chosen again on each confirmation, because EjecutarConsulta may have switched the active
    // page since the form was shown.
    ResultadoActivo = Tipo_Entrada == 1 ? Articulos : Cabeceras;
    ObtenerListado();
}

ArgumentosSeleccion TFormInformeDeVentasBebidas::ArgumentosListado() const
{
    const SeleccionBebidas s = SeleccionActual();
    // The order text is read from the label on screen, so the print names a manual order as well
    // as a fixed one. The picker dates are passed even when "Todas" is ticked.
    ArgumentosSeleccion a = albaranesventa::Argumentos(s, s.facturacion, LabelOrdenaporPor->text(),
                                                                   FechasDesde->date(), FechasHasta->date());
    a.TipoListado = Tipo_Entrada == 1 ? 8880 : 8885;
    a.TotalizarPorFamilia = 1;
    a.TotalizarPorArticulo = 1;
    return a;
}

// --- Orders ------------------------------------------------------------------------------------

void TFormInformeDeVentasBebidas::PrepararOrdenacion(bool Cabeceras)
{
    // The parameter hides the member Cabeceras inside this method: here it is a plain flag, and
    // true selects entry 0, the notes.
    const OrdenFijoBebidas o = OrdenBebidas(Cabeceras ? 0 : 1);
    OpcionOrden opcion;
    opcion.Captions = o.Captions;
    opcion.TipoListado = o.TipoListado;
    opcion.OrdenadoPor = o.OrdenadoPor;
    opcion.OrderBy = o.OrderBy;
    m_orden.Aplicar(&opcion);
}

void TFormInformeDeVentasBebidas::AplicarOrdenacionManual()
{
    OrdenarPor->setCurrentIndex(0);
    const QStringList elegidos = ElementosLista(*OrdenadoPor);
    // Cleared before the list is checked, so choosing no caption leaves the statements without an
    // ORDER BY rather than with the previous one.
    m_campos.OrderBy.clear();
    if (elegidos.isEmpty())
        return;
    // Only index 1 means descending; any other value, including no choice, gives ascending. The
    // entry is reduced to 0 or 1, the two that have a column table.
    const OrdenManualBebidas o =
        OrdenManualVentasBebidas(elegidos, AscDes->ItemIndex() == 1, ColumnasOrdenBebidas(Tipo_Entrada == 1 ? 1 : 0));
    m_campos.OrderBy = o.OrderBy;
    LabelOrdenaporPor->setText(o.Etiqueta);
}

void TFormInformeDeVentasBebidas::SpeedButtonOrdenacionClick()
{
    // Leaving the dialog without accepting keeps both the order and the results.
    if (!m_orden.DialogoListas(this))
        return;
    AplicarOrdenacionManual();
    // The order is part of the SQL, so it only shows once the query has been run again.
    EjecutarConsulta(Tipo_Entrada);
}

void TFormInformeDeVentasBebidas::CargarColumnasPorDefecto()
{
    // Changes the export prefix of the form and of the line page, not that of the note page; the
    // next FormShow sets all three again.
    PrefijoFicheroINI_Excel = QStringLiteral("Excel_ResumenComisionesAlbaranes_");
    Articulos->PrefijoExcel = PrefijoFicheroINI_Excel;
    ColumnasLineasPorDefecto(ColumnasDeclaradas(kCarpeta, QStringLiteral("ArticulosPorDefecto")));
}

// --- Paging ------------------------------------------------------------------------------------

void TFormInformeDeVentasBebidas::PrepararPaginacion()
{
    // An empty choice means there is nothing to page by, so no group list is loaded.
    const QString eleccion = EmpezarPaginacion();
    if (eleccion.isEmpty())
        return;
    // The group table, its scope and the range that bounds the list.
    const SeleccionBebidas &s = m_campos;
    const QString empresa = QString::number(IdEmpresaSesion);
    const QString grupo = QString::number(IdGrupoEmpresasSesion);
    // One row per paging choice. The porEmpresa flag picks the id that scopes the table, the
    // session's company or its group of companies, and the two pointers lead to the live range
    // fields in m_campos, null where the list has no bounds.
    struct Lista
    {
        const char *grupo, *tabla;
        bool porEmpresa;
        const QString *desde, *hasta;
    };
    // For example, "Clientes" lists CLIENTES under the company group, between ClienteDesde and
    // ClienteHasta, while "Agentes" lists AGENTESVENTA under the company with both bounds empty.
    // The first text must equal the choice offered to the user exactly.
    const Lista listas[] = {
        {"Series", "SERIESDOCUMENTOS", true, &s.SerieDesde, &s.SerieHasta},
        {"Agentes", "AGENTESVENTA", true, nullptr, nullptr},
        {"Albaranes", "ALBARANESVENTA", true, &s.AlbaranDesde, &s.AlbaranHasta},
        {"Clientes", "CLIENTES", false, &s.ClienteDesde, &s.ClienteHasta},
        {"Rutas", "RUTAS", false, &s.RutaDesde, &s.RutaHasta},
        {"Zonas", "ZONAS", false, &s.ZonaDesde, &s.ZonaHasta},
        {"Familias", "FAMILIASARTICULOS", false, nullptr, nullptr},
        {"Artículos", "ARTICULOS", false, nullptr, nullptr},
        {"Almacenes", "ALMACENES", false, nullptr, nullptr},
        {"Formas de Pago", "FORMASPAGO", false, nullptr, nullptr},
    };
    // Decoded as UTF-8 because "Artículos" has an accented letter. A choice that matches no row
    // loads nothing.
    for (const Lista &l : listas)
        if (eleccion == QString::fromUtf8(l.grupo)) {
            CargarGruposPaginacion(QLatin1String(l.tabla), l.porEmpresa ? empresa : grupo,
                                   l.desde ? *l.desde : QString(), l.hasta ? *l.hasta : QString());
            return;
        }
}

void TFormInformeDeVentasBebidas::CargarGruposPaginacion(const QString &tabla, const QString &id,
                                                         const QString &desde, const QString &hasta)
{
    // An error opening the list is told; the report goes on without a current group.
    try {
        const ConsultaLineas lista = PaginacionGrupos::Cargar(*Query, tabla, id, QString::number(IdEmpresaSesion),
                                                              desde, hasta);
        // Both result pages have their own group lookup; linking the two to one list and one query
        // keeps them on the same current group.
        for (TqnDBEditLookup *l : {qnDBEditLookupGrupo, qnDBEditLookupGrupoArticulo})
            PaginacionGrupos::EnlazarBusqueda(*l, tabla, lista);
    } catch (...) {
        // The exception is captured inside the handler, the only place where current_exception
        // still refers to it, and it goes no further, so callers are not told of the failure.
        MostrarErrorYContinuar(std::current_exception());
    }
}

// --- Summary sheet -----------------------------------------------------------------------------

void TFormInformeDeVentasBebidas::SpeedButtonHojaResumenClick()
{
    MostrarHojaResumenAlbaranes(this, EjecutarHojaResumen);
}
