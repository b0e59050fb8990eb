/*
 * Shows and prints the lines of the company group's purchase orders from two queries, one for the
 * rows and one for their totals. The constructor loads both with the initial statements, then
 * builds the selection page and the result page. A run goes from the button through the validity
 * check to the Construir callback, which settles the ordering, reads the selection and rewrites
 * both queries. Printing copies the text and parameters of those queries into the datasets of the
 * shared purchasing data module. The flag m_impresionAlDia tells whether that copy still matches,
 * so code that changes the rows or their order has to clear it.
 */
#include "reports/compras/resumenpedidoscompra/tformresumenpedidosarticulos.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/disenocampos.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatoscompras.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/compras/comun/listadocompras.h"
#include "reports/compras/comun/ordencompras.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// A weak pointer: it does not own the form and reads as null once the form is gone.
QPointer<TFormResumenPedidosArticulos> FormResumenPedidosArticulos;
// Static, so one chooser serves every instance of the form; it starts empty and OrdenarPorColumnas
// passes it on as it stands.
std::function<void(const QStringList &columnas, QStringList &elegidas)> TFormResumenPedidosArticulos::ElegirColumnas;

namespace {

// The entities of the selection page, in its order.
const std::initializer_list<Entidad> kEntidades = {Entidad::Series,      Entidad::PedidosCompra,
                                                   Entidad::Almacenes,   Entidad::Proveedores,
                                                   Entidad::Familias,    Entidad::Articulos};

// Quantities show with the company's quantity decimals; prices, amounts (those computed from the
// quantities too) and the header's figures with its price decimals and the currency's symbol.
const std::vector<GrupoCampos> &gruposLineas()
{
    // Built once, on first use. The names are matched to fields of the lines' statements, and the
    // same groups serve the initial statement, each run and the print, so a renamed column has to
    // change here too. The percentages sit with the amounts and take the same format.
    static const std::vector<GrupoCampos> g = {
        {ClaseCampo::Cantidad,
         {"CANTIDADPEDIDASTOCK1", "CANTIDADPEDIDASTOCK2", "CANTIDADRECIBIDASTOCK1", "CANTIDADRECIBIDASTOCK2",
          "TOTALSINRECIBIRSTOCK1", "TOTALSINRECIBIRSTOCK2"}},
        {ClaseCampo::ImportePrecio,
         {"PRECIO", "TOTALPENDIENTESTOCK1", "TOTALPENDIENTESTOCK2", "TOTALPEDIDOSTOCK1", "TOTALPEDIDOSTOCK2",
          "TOTALRECIBIDOSTOCK1", "TOTALRECIBIDOSTOCK2", "IMPORTEENTREGADOINICIAL", "PORCENTAJEFINANCIACION",
          "IMPORTEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA", "IMPORTEDESCUENTOPP",
          "PORCENTAJEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER", "IMPORTEDESCUENTOLINEAS",
          "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTEIVA",
          "IMPORTERECARGO", "IMPORTEPEDIDO"}},
        {ClaseCampo::Fecha, {"FECHAPEDIDO", "FECHARECEPCION"}},
    };
    return g;
}

// The footers show each total as the column above it shows its values.
const std::vector<GrupoCampos> &gruposTotales()
{
    // These are field names of the totals statement, not of the grid. The list of footers in
    // crearResultados ties them to the columns.
    static const std::vector<GrupoCampos> g = {
        {ClaseCampo::Cantidad,
         {"TOTALCANTIDADPEDIDA1", "TOTALCANTIDADPEDIDA2", "TOTALCANTIDADRECIBIDA1", "TOTALCANTIDADRECIBIDA2",
          "TOTALPENDIENTERECIBIR1", "TOTALPENDIENTERECIBIR2"}},
        {ClaseCampo::ImportePrecio,
         {"TOTALPENDIENTESTOCK1", "TOTALPENDIENTESTOCK2", "TOTALPEDIDOSTOCK1", "TOTALPEDIDOSTOCK2",
          "TOTALRECIBIDOSTOCK1", "TOTALRECIBIDOSTOCK2", "TOTALPRECIO"}},
    };
    return g;
}

// A query's statement and the values bound to it, as it stands.
ConsultaLineas consultaDe(TqnIBQuery &q)
{
    // Text and parameter values are copied together, so the receiving query repeats the same
    // selection even if the user has changed the controls since the run.
    ConsultaLineas c(q.sql());
    for (const QString &nombre : q.paramNames())
        c.asignar(nombre, q.param(nombre));
    return c;
}

} // namespace

TFormResumenPedidosArticulos::TFormResumenPedidosArticulos(QWidget *parent)
    : TFormInforme(parent, "FormResumenPedidosArticulos", u"Resumen Pedidos / Artículos"_qs,
                   u"resumenpedidosarticulos.htm"_qs)
{
    // Both queries must exist before crearResultados, which hands them to the result page.
    qArticulosStock = CrearConsulta("qArticulosStock");
    TotalesArticulosStock = CrearConsulta("TotalesArticulosStock");
    // Until the first run the grid shows every order line of the group.
    ConsultaInicialResumenPedidos(IdGrupoEmpresasSesion).aplicar(*qArticulosStock);
    ConsultaTotalesInicialResumenPedidos(IdGrupoEmpresasSesion).aplicar(*TotalesArticulosStock);
    // The format hangs on afterOpen because it works on the fields of an open dataset, and
    // FormActivate closes and reopens this query. The session's company currency is passed for
    // both currency arguments here; a run passes its own pair through DisenoFilas.
    qArticulosStock->afterOpen = [](data::DataSet &ds) {
        AplicarDiseno(ds, MonedaEmpresaSesion, MonedaEmpresaSesion, gruposLineas(), true);
    };
    TotalesArticulosStock->afterOpen = [](data::DataSet &ds) {
        AplicarDiseno(ds, MonedaEmpresaSesion, MonedaEmpresaSesion, gruposTotales(), true);
    };
    // The grid is tied to this source in crearResultados, so it follows whatever statement
    // qArticulosStock holds.
    dsArticulosStock = new data::DataSource(this);
    dsArticulosStock->setObjectName(u"dsArticulosStock"_qs);
    dsArticulosStock->setDataSet(qArticulosStock);
    crearSeleccion();
    crearResultados();
}

TFormResumenPedidosArticulos::~TFormResumenPedidosArticulos()
{
    // The queries are closed while the form is still whole. The global pointer is cleared only if
    // it names this form, so destroying a second instance leaves the pointer to the first one
    // intact.
    cerrarConsultas();
    if (FormResumenPedidosArticulos == this)
        FormResumenPedidosArticulos = nullptr;
}

// Runs both when the form closes and from the destructor, so it can meet queries that are already
// closed.
void TFormResumenPedidosArticulos::cerrarConsultas()
{
    CerrarDatos({qArticulosStock, TotalesArticulosStock});
}

void TFormResumenPedidosArticulos::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    // The next free grid row. Each range created below takes its place from it and moves it on, so
    // the order of the calls is the order on the page.
    int fila = 0;
    auto [cuerpo, rangos, g] = PaginaRangosCompras(*this, m_campos, fila);
    // Controles gives the start, the end and the "all" box in that order, and std::tie stores them
    // in the form's fields. Swapping two names here would silently swap the ends of the range.
    std::tie(PedidosDesde, PedidosHasta, PedidosTodos) =
        CrearRango(Entidad::PedidosCompra, m_campos, g, fila, {.titulo = u"Pedidos"_qs}).Controles();
    std::tie(AlmacenesDesde, AlmacenesHasta, AlmacenesTodos) =
        CrearRango(Entidad::Almacenes, m_campos, g, fila,
                   {.titulo = u"Almacenes"_qs, .formato = {u"CODIGO@4@Código"_qs, u"NOMBRE@35@Almacén"_qs}})
            .Controles();
    std::tie(ProveedoresDesde, ProveedoresHasta, ProveedoresTodos) =
        CrearRango(Entidad::Proveedores, m_campos, g, fila, {.titulo = u"Proveedores"_qs, .todos = u"Todos"_qs})
            .Controles();
    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(u"Fechas"_qs, g, fila, {.titulo = u"Fechas"_qs}).Controles();
    std::tie(FamiliasDesde, FamiliasHasta, FamiliasTodas) =
        CrearRango(Entidad::Familias, m_campos, g, fila, {.titulo = u"Familias"_qs}).Controles();
    std::tie(ArticulosDesde, ArticulosHasta, ArticulosTodos) =
        CrearRango(Entidad::Articulos, m_campos, g, fila, {.titulo = u"Artículos"_qs}).Controles();
    // The empty row after the last range takes the spare height, which keeps the ranges together
    // at the top.
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    auto *medio = new QVBoxLayout;
    // SeleccionActual casts the chosen index to EstadoPedidosCompra, so these items must keep the
    // order of the enumeration: "Servidos" is item 2 and Servidos has the value 2.
    RadioGroupTipoDocumentoConsulta = pasosinforme::GrupoRadio(
        p, "RadioGroupTipoDocumentoConsulta", u"Tipo Documentos..."_qs,
        {u"Todos"_qs, u"Pendientes"_qs, u"Servidos"_qs, u"Par. Recibidos"_qs, u"Cancelados"_qs}, 2);
    medio->addWidget(RadioGroupTipoDocumentoConsulta);
    // A change of listing type rewrites the labels and OrderBy at once. The item's index is also
    // what OrdenResumenPedidos and TotalizarResumenPedidos take, so the captions and those two
    // must stay in step.
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, TiposListadoResumenPedidos(),
                                                           [this] { EstablecerOrdenacion(); });
    RadioGroupTipoListado->setTitle(u"Tipo Listado  "_qs);
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, SpeedButtonCerrar,
                                 [this] { BotonConfirmarClick(); }, "SpeedButtonCerrar");

    ControlesOrdenacion o = ControlesOrdenacion::Crear(p, LabelTipoListado, LabelOrdenaporPor, &OrderBy);
    ListaCamposDisponibles = o.ListaCamposDisponibles;
    CamposDisponibles = o.CamposDisponibles;
    OrdenadoPor = o.OrdenadoPor;
    AscDes = o.AscDes;
    // The direction is part of the text in OrderBy, so a change of direction has to write that
    // line again.
    AscDes->OnClick = [this] { EstablecerOrdenacion(); };
    o.CargarCampos(CamposOrdenResumenPedidos());
}

void TFormResumenPedidosArticulos::crearResultados()
{
    Resultado = PaginaDetalleCompras(*this, u"InformeResumenPedidos.ini"_qs, u"resumenpedidoscompra"_qs,
                                     m_columnasIniciales);
    Resultado->PrefijoExcel = QString();
    Resultado->Filas = qArticulosStock;
    Resultado->Totales = TotalesArticulosStock;
    // An entry "column=total" puts a total under a column of another name, and a single name
    // serves for both. So TOTALCANTIDADPEDIDA1 goes under CANTIDADPEDIDASTOCK1, while
    // TOTALPEDIDOSTOCK1 stands under the column of the same name.
    Resultado->Pies = PiesDeCampos({"CANTIDADPEDIDASTOCK1=TOTALCANTIDADPEDIDA1", "CANTIDADPEDIDASTOCK2=TOTALCANTIDADPEDIDA2",
                                    "CANTIDADRECIBIDASTOCK1=TOTALCANTIDADRECIBIDA1",
                                    "CANTIDADRECIBIDASTOCK2=TOTALCANTIDADRECIBIDA2",
                                    "TOTALSINRECIBIRSTOCK1=TOTALPENDIENTERECIBIR1",
                                    "TOTALSINRECIBIRSTOCK2=TOTALPENDIENTERECIBIR2", "TOTALPENDIENTESTOCK1",
                                    "TOTALPENDIENTESTOCK2", "TOTALPEDIDOSTOCK1", "TOTALPEDIDOSTOCK2", "TOTALRECIBIDOSTOCK1",
                                    "TOTALRECIBIDOSTOCK2"});
    // The ordering comes first because SeleccionActual only copies OrderBy. The totals and the
    // lines are built from the same selection, so the footers add up the rows shown.
    Resultado->Construir = [this] {
        EstablecerOrdenacion();
        const SeleccionResumenPedidosCompra s = SeleccionActual();
        ConsultaTotalesResumenPedidos(s, IdGrupoEmpresasSesion).aplicar(*TotalesArticulosStock);
        ConsultaLineasResumenPedidos(s, IdGrupoEmpresasSesion).aplicar(*qArticulosStock);
        // The queries now hold new statements, so the next print must copy them again.
        m_impresionAlDia = false;
    };
    // The result page supplies the company currency and the one displayed, in place of the
    // session's currency that afterOpen uses for both.
    Resultado->DisenoFilas = [this](int empresa, int mostrada) {
        AplicarDiseno(*qArticulosStock, empresa, mostrada, gruposLineas(), true);
    };
    Resultado->DisenoTotales = [this](int empresa, int mostrada) {
        AplicarDiseno(*TotalesArticulosStock, empresa, mostrada, gruposTotales(), true);
    };
    // Every run from the button prints, a failed one does not (the dialog would reopen the
    // failing statements, or print the rows of an earlier run); "Listado" before any run prints
    // the lines the grid shows.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ false};
    // A callback and not a ready-made request, so that the selection and the rows are read at the
    // moment of printing.
    Peticion = [this] { return peticionListado(); };

    qnDBGridMovimientos->setDataSource(dsArticulosStock);
    // A title click goes to MostrarMenuOrdenacion, which remembers the field in Titulo. The menu's
    // items then call OrdenarCampo with true for descending, and the indicator button calls
    // OrdenarPorColumnas.
    Titulo = OrdenPorTitulosCompras(
        *this, *Resultado, "PopupMenuTitulo", [this](const QString &campo) { MostrarMenuOrdenacion(campo); },
        [this](bool d) { OrdenarCampo(d); }, [this] { OrdenarPorColumnas(); }, PopupMenuTitulo,
        OrdenarelCampoAscendente, OrdenarelCampoDescendente);
    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this, &TFormResumenPedidosArticulos::SpeedButtonOrdenacionClick);
    AlCerrar = [this] { cerrarConsultas(); };
}

bool TFormResumenPedidosArticulos::event(QEvent *e)
{
    // The base class handles the event first and its answer is the one returned; the reload is
    // only an addition. The visibility test leaves out activations that arrive while the form is
    // hidden.
    const bool r = TFormInforme::event(e);
    if (e->type() == QEvent::WindowActivate && isVisible())
        FormActivate();
    return r;
}

void TFormResumenPedidosArticulos::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    // The dates are set to the last thirty days and their "all" box is unticked, so the first run
    // is limited by date. The grid is not: FormActivate below reopens whatever statement the query
    // already holds.
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    MarcarTodos(FechasTodas, false);
    Resultado->CargarDisposicion();
    EstablecerOrdenacion();
    FormActivate();
}

void TFormResumenPedidosArticulos::FormActivate()
{
    // An error is shown and goes no further, because this also runs from event(), and an exception
    // must not pass through Qt's event loop.
    try {
        qArticulosStock->close();
        // The group is bound again because the session's may have changed since the last opening.
        // The other conditions and the order stay as the last run left them.
        qArticulosStock->setParam(u"ParGrupoEmpresas"_qs, IdGrupoEmpresasSesion);
        qArticulosStock->open();
        // The copy made for printing may carry another group or older rows.
        m_impresionAlDia = false;
        Resultado->Repintar();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

void TFormResumenPedidosArticulos::EstablecerOrdenacion()
{
    // The members are given by position, so this list must follow the field order of
    // ControlesOrdenacion. The last one is where the ORDER BY line is written.
    ControlesOrdenacion{ListaCamposDisponibles, CamposDisponibles, OrdenadoPor,      AscDes,
                        LabelTipoListado,       LabelOrdenaporPor, &OrderBy}
        .Aplicar(&OrdenResumenPedidos(RadioGroupTipoListado->ItemIndex()));
}

SeleccionResumenPedidosCompra TFormResumenPedidosArticulos::SeleccionActual() const
{
    // A range under its ticked "all" box adds nothing.
    SeleccionResumenPedidosCompra s = SinRangosTodos(*this, m_campos, kEntidades);
    pasosinforme::LeerFechas(*this, s);
    s.Estado = static_cast<EstadoPedidosCompra>(qBound(0, RadioGroupTipoDocumentoConsulta->ItemIndex(), 4));
    // Copied as it stands: a caller that needs a fresh ordering calls EstablecerOrdenacion first,
    // as Construir does.
    s.OrderBy = OrderBy;
    return s;
}

void TFormResumenPedidosArticulos::BotonConfirmarClick()
{
    // An invalid selection stops here, and the grid keeps its current rows.
    if (!SeleccionValida())
        return;
    ObtenerListado();
}

void TFormResumenPedidosArticulos::SpeedButtonOrdenacionClick()
{
    // The run orders by the listing type: of the dialog only the direction counts.
    ControlesOrdenacion{ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes}.DialogoListas(this, false);
    // Construir calls EstablecerOrdenacion, which turns the direction left in AscDes into the new
    // ORDER BY line.
    EjecutarConsulta();
}

void TFormResumenPedidosArticulos::OrdenarCampo(bool descendente)
{
    // With no remembered field nothing is sorted. The print copy is marked stale only when the
    // sort reports success.
    if (!Titulo.Campo.isEmpty()
        && OrdenarCampoCompras(*this, *Resultado, *qArticulosStock, Titulo.Campo, descendente))
        m_impresionAlDia = false;
}

void TFormResumenPedidosArticulos::OrdenarPorColumnas()
{
    if (OrdenarPorColumnasCompras(*this, *Resultado, *qArticulosStock, m_columnasIniciales, ElegirColumnas))
        m_impresionAlDia = false;
}

PeticionListado TFormResumenPedidosArticulos::peticionListado()
{
    const int item = RadioGroupTipoListado->ItemIndex();
    const OpcionOrden &orden = OrdenResumenPedidos(item);
    const SeleccionResumenPedidosCompra s = SeleccionActual();
    // The codes of the ranges; their names travel empty.
    ArgumentosSeleccion a = ArgumentosCompras(s, LabelOrdenaporPor->text(), FechasDesde->date(), FechasHasta->date());
    a.TipoListado = orden.CodigoListado;
    a.CodigoAlmacenHasta = s.AlmacenHasta;
    // A null member pointer means that the listing type has no grouping, and then no flag is
    // touched.
    if (int ArgumentosSeleccion::*flag = TotalizarResumenPedidos(item))
        a.*flag = 1;

    // Without the purchasing data module there are no datasets to fill, so the request carries
    // only the arguments.
    if (!IBDatosCompras)
        return pasosinforme::PeticionImpresion(a, {}, nullptr);
    TqnIBQueryCalculada *lineas = IBDatosCompras->qArticulosStock1;
    TqnIBQueryCalculada *totales = IBDatosCompras->TotalesArticulosStock1;
    // The copy is made again when the statements have changed or when the print dataset is no
    // longer open. Otherwise a second print of the same rows reuses it.
    if (!m_impresionAlDia || !lineas->isActive()) {
        // The print datasets take the grid's statements with every value bound to them.
        for (auto [origen, destino] : {std::pair{qArticulosStock, lineas}, std::pair{TotalesArticulosStock, totales}}) {
            // The old statement is closed and released before the new text and its values go in;
            // the dataset is then opened and placed on its first row.
            destino->close();
            destino->unprepare();
            consultaDe(*origen).aplicar(*destino);
            destino->open();
            destino->first();
        }
        // Applied after the opening, when the fields exist; the afterOpen handlers of the
        // constructor belong to the grid's own queries, not to these.
        AplicarDiseno(*lineas, MonedaEmpresaSesion, MonedaEmpresaSesion, gruposLineas(), true);
        AplicarDiseno(*totales, MonedaEmpresaSesion, MonedaEmpresaSesion, gruposTotales(), true);
        // Set last, so that if the flag was false and an opening throws, it stays false and the
        // next print copies again.
        m_impresionAlDia = true;
    }
    return pasosinforme::PeticionImpresion(a, {lineas, totales}, lineas);
}
