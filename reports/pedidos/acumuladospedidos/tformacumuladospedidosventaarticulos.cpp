/*
 * Builds the form that sums sales orders per article, with a selection page and a result page
 * whose grid can be printed. The range controls are tied to m_campos, PrepararTipoListado turns
 * the listing type and the code/name choice into OrderBy, and SeleccionActual joins both with the
 * order state and the dates on screen. The Construir hook hands that record to
 * ConsultaAcumuladosPedidos and puts the statement into the query of IBDatosVentas, which feeds
 * both grid and print. Sorting by a column title skips this path and edits the statement already
 * in the query.
 */
#include "reports/pedidos/acumuladospedidos/tformacumuladospedidosventaarticulos.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tibdatosventas.h"
#include "core/varios/varios.h"
#include "listings/impresion/tformimprimirlistado.h"
#include "platform/dataset/field.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/menutitulo.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace controlesinforme;

// Being a QPointer, it turns null by itself when the form is destroyed, so test it before use.
QPointer<TFormAcumuladosPedidosVentaArticulos> FormAcumuladosPedidosVentaArticulos;

namespace {

// The order must match TipoAcumulados: the index of the chosen caption goes to OrdenAcumulados and
// to the print arguments as the listing type.
const QStringList kTipos = {u"  Por Artículos"_qs, u"  Por Familias"_qs, u"  Por Gamas"_qs, u"  Por Marcas"_qs};

} // namespace

// Counts the lines after the one that is exactly SELECT, up to the first that starts with "FROM ",
// so the statement must hold one column per line. With "AR.CODIGO," and then "SUM(X) AS TOTAL",
// the field total gives 2. Two columns written on one line would count as one and shift the places
// after them.
int PosicionColumna(const QStringList &lineas, const QString &campo)
{
    const int inicio = lineas.indexOf(u"SELECT"_qs);
    if (inicio < 0)
        return 0;
    int posicion = 0;
    for (int i = inicio + 1; i < lineas.size(); ++i) {
        QString l = lineas[i].trimmed();
        if (l.startsWith(u"FROM "_qs))
            break;
        ++posicion;
        if (l.endsWith(u','))
            l.chop(1);
        // The last AS is the one that names the column, since an expression such as CAST(X AS
        // INTEGER) AS N holds another before it. Without an alias the name is what follows the
        // last dot, so AR.CODIGO gives CODIGO; with no dot either, lastIndexOf gives -1 and the
        // whole line is the name.
        const int as = l.lastIndexOf(u" AS "_qs);
        const QString nombre = as >= 0 ? l.mid(as + 4) : l.mid(l.lastIndexOf(u'.') + 1);
        if (nombre.compare(campo, Qt::CaseInsensitive) == 0)
            return posicion;
    }
    return 0;
}

TFormAcumuladosPedidosVentaArticulos::TFormAcumuladosPedidosVentaArticulos(QWidget *parent)
    : TFormInforme(parent)
{
    setObjectName(u"FormAcumuladosPedidosVentaArticulos"_qs);
    setWindowTitle(u"Informes de Comisiones en Ventas"_qs);
    PaginaAyuda = u"461informesdeventas.htm"_qs;
    fcLabelTitulo->setText(u"Pedidos de Venta Acumulados por Artículos"_qs);
    crearSeleccion();
    crearResultados();
}

// The registered callbacks hold a plain pointer to the grid, so they are withdrawn here, before
// the base class destroys the child widgets. Zero means that no grid was registered.
TFormAcumuladosPedidosVentaArticulos::~TFormAcumuladosPedidosVentaArticulos()
{
    if (m_rejillaImpresion)
        TFormImprimirListado::QuitarRejilla(m_rejillaImpresion);
}

void TFormAcumuladosPedidosVentaArticulos::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    // The next free grid row, moved on by the helpers as they add their controls; what is left at
    // the end is the row that takes the spare height.
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    // The subject is a single code, not a range: there is no upper control, and std::ignore takes
    // its place in the tuple.
    std::tie(AsuntosDesde, std::ignore, AsuntosTodos) =
        CrearRango(Entidad::Asuntos, m_campos, g, fila, {.titulo = u" Asuntos"_qs, .conHasta = false}).Controles();
    // The name "Fechas" is also the key SeleccionActual uses to ask for the state of the box, as
    // is "FechasEntrega" for the delivery dates. Change them in both places or not at all.
    std::tie(FechasDesde, FechasHasta, FechasPedidosTodas) =
        CrearRangoFechas(u"Fechas"_qs, g, fila, {.titulo = u" Fecha Pedido"_qs, .casilla = u"FechasPedidosTodas"_qs})
            .Controles();
    std::tie(ArticulosDesde, ArticulosHasta, ArticulosTodos) =
        CrearRango(Entidad::Articulos, m_campos, g, fila, {.titulo = u"  Artículos"_qs}).Controles();
    std::tie(FamiliasDesde, FamiliasHasta, FamiliasTodas) =
        CrearRango(Entidad::Familias, m_campos, g, fila, {.titulo = u" Familias"_qs}).Controles();
    std::tie(GamasDesde, GamasHasta, GamasTodas) =
        CrearRango(Entidad::Gamas, m_campos, g, fila, {.titulo = u" Gamas"_qs, .todos = u"Todas"_qs,
                                                       .casilla = u"GamasTodas"_qs})
            .Controles();
    std::tie(MarcasDesde, MarcasHasta, MarcasTodas) =
        CrearRango(Entidad::Marcas, m_campos, g, fila, {.titulo = u" Marcas"_qs, .todos = u"Todas"_qs,
                                                        .casilla = u"MarcasTodas"_qs})
            .Controles();
    std::tie(FechasEntregaDesde, FechasEntregaHasta, FechasEntregaTodas) =
        CrearRangoFechas(u"FechasEntrega"_qs, g, fila, {.titulo = u" Fecha Entrega"_qs}).Controles();
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    auto *medio = new QVBoxLayout;
    auto *pedidos = new QGroupBox(u"Pedidos ..."_qs, p);
    pedidos->setObjectName(u"PanelPedidos"_qs);
    auto *lp = new QVBoxLayout(pedidos);
    // The layout makes the buttons children of the same group box, and Qt keeps radio buttons with
    // one parent mutually exclusive.
    const auto r = [pedidos, lp](const char *nombre, const QString &texto) {
        QRadioButton *b = radio(pedidos, nombre, texto);
        lp->addWidget(b);
        return b;
    };
    PedidosTodos = r("PedidosTodos", u"  Todos"_qs);
    PedidosPendientes = r("PedidosPendientes", u"  Pendientes"_qs);
    PedidosServidos = r("PedidosServidos", u"  Servidos"_qs);
    PedidosRetenidos = r("PedidosRetenidos", u"  Retenidos"_qs);
    PedidosParcServidos = r("PedidosParcServidos", u"  Parc. Servidos"_qs);
    PedidosCancelados = r("PedidosCancelados", u"  Cancelados"_qs);
    PedidosPendientes->setChecked(true);
    medio->addWidget(pedidos);
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, kTipos, [this] { PrepararTipoListado(); });
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, medio, u"Ordenado Por..."_qs);
    medio->addStretch(1);
    pasosinforme::BotonesSeleccion(medio, p, BotonConfirmar, qnBotonCerrar);
    cuerpo->addLayout(medio, 2);

    // Orden receives the address of OrderBy, so the ordering it works out reaches the member that
    // SeleccionActual copies into the selection.
    Orden = ControlesOrdenacion::Crear(p, LabelTipoListado, LabelOrdenaporPor, &OrderBy);
    Orden.CargarCampos(CamposOrdenAcumulados());

    connect(BotonConfirmar, &QPushButton::clicked, this, &TFormAcumuladosPedidosVentaArticulos::BotonConfirmarClick);
    connect(qnBotonCerrar, &QPushButton::clicked, this, &TFormInforme::Cerrar);
}

void TFormAcumuladosPedidosVentaArticulos::crearResultados()
{
    Resultado = new PaginaResultado(
        *this, u"Detalle"_qs,
        {.pagina = MIRANDEL_CONTROL(TSDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListado), .excel = MIRANDEL_CONTROL(BotonExcel),
         .cerrar = MIRANDEL_CONTROL(qnBotonCerrar2), .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)});
    ResultadoActivo = Resultado;
    Resultado->Fichero = u"InformeDeVentasAgrupadasPED.ini"_qs;
    // The order counts: PrepararTipoListado has to refresh OrderBy before SeleccionActual copies
    // it, or the statement would carry the ordering of an earlier choice. The query is closed
    // before its text is replaced.
    Resultado->Construir = [this] {
        TqnIBQuery &q = *IBDatosVentas->qAcumuladosPedidosVentaArticulos;
        q.close();
        PrepararTipoListado();
        ConsultaAcumuladosPedidos(SeleccionActual(), IdEmpresaSesion).aplicar(q);
    };
    if (IBDatosVentas) {
        Resultado->Filas = IBDatosVentas->qAcumuladosPedidosVentaArticulos;
        Resultado->DisenoFilas = [](int empresa, int mostrada) {
            IBDatosVentas->SetqnCamposqAcumuladosPedidosVentaArticulos(empresa, mostrada);
        };
    }
    // Every run from the button prints; a failed run does not (the print would run the failing
    // statement again and show its error a second time); "Listado" before a run runs first.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ true};
    // Selection and order text are read when the request is built, not when the form is created,
    // so the printed header follows the controls as they stand then.
    Peticion = [this] {
        TqnIBQuery *q = IBDatosVentas ? IBDatosVentas->qAcumuladosPedidosVentaArticulos : nullptr;
        return pasosinforme::PeticionImpresion(
            ArgumentosListadoAcumulados(SeleccionActual(), RadioGroupTipoListado->ItemIndex(), LabelOrdenaporPor->text()),
            {q}, q);
    };

    TqnDBGrid *m = qnDBGridMovimientos;
    m->Selected = ColumnasDeclaradas(u"acumuladospedidos"_qs, u"Columnas"_qs);
    m->setTitleColor(0x8AE0FD);
    m->setFooterColor(0xABEAFE);
    m->setFooterCellColor(0xFFFFFF);
    m->setAlternatingRowColor(0xDFEFFD);
    m->TitleButtons = true;
    m->OnTitleButtonClick = [this](const QString &campo) { TitleButtonClick(campo); };
    if (IBDatosVentas)
        m->setDataSource(IBDatosVentas->dsAcumuladosPedidosVentaArticulos);
    m->ApplySelected();
    // The print dialog detaches the grid while listing 9106 runs over its rows.
    m_rejillaImpresion = TFormImprimirListado::RegistrarRejilla(
        {9106, 9106, [m] { m->setDataSource(nullptr); },
         [m] {
             // This runs later, when the print has finished, so the data module is checked again.
             // Printing moves the cursor through the rows, hence the return to the first one,
             // which needs an open query.
             if (!IBDatosVentas)
                 return;
             m->setDataSource(IBDatosVentas->dsAcumuladosPedidosVentaArticulos);
             if (IBDatosVentas->qAcumuladosPedidosVentaArticulos->isActive())
                 IBDatosVentas->qAcumuladosPedidosVentaArticulos->first();
         }});

    Titulo = pasosinforme::MenuTituloPublicado(this, "PopupMenuTitulo", [this](bool d) { OrdenarCampo(d); },
                                               PopupMenuTitulo, OrdenarAscendente, OrdenarDescendente);
    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this,
            &TFormAcumuladosPedidosVentaArticulos::SpeedButtonOrdenacionClick);
}

// OrdenarPor is reset first because PrepararTipoListado reads it. That step is repeated at the end
// since the first call worked with the listing type chosen before, while the form must open with
// the ordering of type 0.
void TFormAcumuladosPedidosVentaArticulos::FormShow()
{
    OrdenarPor->setCurrentIndex(0);
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    InicializarSeleccion();
    PrepararTipoListado();
    Resultado->CargarDisposicion();
    RadioGroupTipoListado->setItemIndex(0);
    PrepararTipoListado();
}

// Both ranges get dates, but with these boxes just the order dates filter at first. The delivery
// dates are filled in so that clearing their box leaves a usable range.
void TFormAcumuladosPedidosVentaArticulos::InicializarSeleccion()
{
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    pasosinforme::UltimosTreintaDias(FechasEntregaDesde, FechasEntregaHasta);
    MarcarTodos(FechasPedidosTodas, false);
    MarcarTodos(FechasEntregaTodas, true);
}

void TFormAcumuladosPedidosVentaArticulos::PrepararTipoListado()
{
    // Index 1 of the combo means by name; another index, even -1 for no choice, orders by code.
    const OpcionOrden o = OrdenAcumulados(RadioGroupTipoListado->ItemIndex(), OrdenarPor->currentIndex() == 1);
    Orden.Aplicar(&o);
}

EstadoPedidos TFormAcumuladosPedidosVentaArticulos::EstadoElegido() const
{
    if (PedidosTodos->isChecked())
        return EstadoPedidos::Todos;
    if (PedidosServidos->isChecked())
        return EstadoPedidos::Servidos;
    if (PedidosRetenidos->isChecked())
        return EstadoPedidos::Retenidos;
    if (PedidosParcServidos->isChecked())
        return EstadoPedidos::ParcServidos;
    if (PedidosCancelados->isChecked())
        return EstadoPedidos::Cancelados;
    // Reached when PedidosPendientes is checked and also when no button is, which agrees with the
    // default of the selection record.
    return EstadoPedidos::Pendientes;
}

SeleccionAcumuladosPedidos TFormAcumuladosPedidosVentaArticulos::SeleccionActual() const
{
    SeleccionAcumuladosPedidos s = m_campos;
    // An empty code means no subject was given, so neither the statement nor the print header
    // mentions one. The clearing touches the copy s, and m_campos keeps the code for when the box
    // is cleared again.
    if (Todos(Entidad::Asuntos))
        s.AsuntoDesde.clear(), s.NombreAsuntoDesde.clear();
    s.Estado = EstadoElegido();
    s.FechasPedidosTodas = TodasLasFechas(u"Fechas"_qs);
    s.FechasDesde = FechasDesde->date();
    s.FechasHasta = FechasHasta->date();
    s.FechasEntregaTodas = TodasLasFechas(u"FechasEntrega"_qs);
    s.FechasEntregaDesde = FechasEntregaDesde->date();
    s.FechasEntregaHasta = FechasEntregaHasta->date();
    s.OrderBy = OrderBy;
    return s;
}

void TFormAcumuladosPedidosVentaArticulos::SpeedButtonOrdenacionClick()
{
    // The listing type decides the columns; of the dialog only the direction lasts.
    if (!Orden.DialogoListas(this, /*conservarListas*/ false))
        return;
    EjecutarConsulta();
}

// Works on the text in the open query instead of building it anew, so the conditions of the last
// run stay even if the selection page has changed since. Without a data module, a clicked title or
// an open query it does nothing.
void TFormAcumuladosPedidosVentaArticulos::OrdenarCampo(bool descendente)
{
    if (!IBDatosVentas || Titulo.Campo.isEmpty())
        return;
    TqnIBQuery &q = *IBDatosVentas->qAcumuladosPedidosVentaArticulos;
    if (!q.isActive())
        return;
    // The column goes in by its place in the statement's own select list, never by its name.
    const int posicion = PosicionColumna(q.sql(), Titulo.Campo);
    // A grid field that is not in the select list has no place to sort by, so the rows stay as
    // they are.
    if (posicion <= 0)
        return;
    QStringList lineas = q.sql();
    // Searched from the end so that the final ORDER BY is the one replaced. The line must start
    // with those words, without indentation. Sorting the third column downwards writes "ORDER BY 3
    // DESC".
    for (int i = int(lineas.size()) - 1; i >= 1; --i)
        if (lineas[i].toUpper().startsWith(u"ORDER BY"_qs)) {
            lineas[i] = u"ORDER BY %1%2"_qs.arg(posicion).arg(descendente ? u" DESC"_qs : u" ASC"_qs);
            break;
        }
    EjecutarConPanel([&] {
        q.close();
        q.setSql(lineas);
        q.open();
        q.first();
    });
    // The amounts stay in the currency shown.
    if (!EuroActivo())
        Resultado->MostrarMoneda(MonedaActual);
}
