/*
 * Runs the customer listings window in its two modes, the general listing and the customers
 * without sales, over one query of the sales data module, qClientes. Confirming checks the
 * selection, sets the order of the chosen type, loads the rows and prints them; the detail page
 * works on the same query and can print its rows again without loading. The criteria live in the
 * controls and in m_rangos, and are read afresh for each load and each print. Tipo_Entrada has to
 * be set before FormShow, which adapts the page to it. Two side paths open the consumptions sheet
 * and the article history of the current customer.
 */
#include "reports/clientes/listadoclientes/tformlistadoclientesestado.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/articulos/consumos/tformconsumosacumuladosporarticulos.h"
#include "reports/articulos/consumos/tformseleccionampliada.h"
#include "reports/clientes/historicoarticulos/tformhistoricoarticulosporcliente.h"
#include "reports/comun/listadosocios/periodolistado.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/filasseleccion.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <exception>

// Holds the window built last and turns null by itself when that window is destroyed.
QPointer<TFormListadoClientesEstado> FormListadoClientesEstado;
// When set, it receives the history window in place of the modal run; see Button1Click.
std::function<void(TFormHistoricoArticulosPorCliente &historico)> TFormListadoClientesEstado::MostrarHistorico;

namespace {

const char *const kAyudaConsumos =
    "Esta opción muestra los Consumos de los Clientes según la selección de Clientes realizada,\r\n"
    "teniendo en cuenta la Fecha de Alta / Consumos para el intervalos de los mismos.";

// Each mode has its own file, so a grid layout kept for one does not disturb the other. Mode 0 is
// the general listing and any other value the listing without sales.
QString ficheroRejilla(int modo)
{
    return modo == 0 ? QStringLiteral("ListadoClientes.ini") : QStringLiteral("ListadoClientesSinVentas.ini");
}

QString tituloModo(int modo)
{
    return modo == 0 ? QStringLiteral("Listado General de Clientes") : QStringLiteral("Listado Clientes Sin Ventas");
}

} // namespace

// The title given to the base is only the initial one; FormShow replaces it according to the mode.
TFormListadoClientesEstado::TFormListadoClientesEstado(QWidget *parent)
    : TFormListadoSocios(parent, "FormListadoClientesEstado", QStringLiteral("Listado General de Clientes"),
                         QStringLiteral("101listadoclientes.htm"))
{
    crearSeleccion();
    crearDetalle();

    // The print dialog follows every "  OBTENER EL LISTADO", after an empty or a failed run too:
    // the button calls it itself.
    Impresion = {ImprimirTras::Nunca, true, false};
    // Kept as a function and not as a ready request, so that the arguments are read from the
    // controls at the moment of printing. Either data module may be absent; its query is then left
    // out of the list.
    Peticion = [this] {
        const ArgumentosSeleccion args = ArgumentosListado();
        QList<data::DataSet *> propios;
        if (DatosComunes)
            propios << DatosComunes->qUsuarios;
        if (DatosVentas)
            propios << DatosVentas->qClientes;
        return pasosinforme::PeticionImpresion(args, propios, DatosVentas ? DatosVentas->qClientes : nullptr);
    };
    FormListadoClientesEstado = this;
}

// The query belongs to the data module and not to the window, so it is closed here; otherwise the
// rows of the last listing would stay open after the window is gone.
TFormListadoClientesEstado::~TFormListadoClientesEstado()
{
    if (DatosVentas)
        DatosVentas->qClientes->close();
}

// Builds the page from top to bottom. The row counter is handed from the heading to the ranges and
// then to the common rows, so the order of the calls is the order on screen.
void TFormListadoClientesEstado::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    // Makes one row of the page and gives back its start lookup, end lookup and "all" box, in the
    // order std::tie expects. The base "Ruta" names the lookups qnDBEditLookupRutaDesde and
    // qnDBEditLookupRutaHasta.
    auto rango = [&](Entidad e, const char *base, const char *casilla, const QString &titulo, const QString &todos) {
        const QString b = QStringLiteral("qnDBEditLookup") + QLatin1String(base);
        return CrearRango(e, m_rangos, g, fila,
                          {.titulo = titulo, .todos = todos, .desde = b + QStringLiteral("Desde"),
                           .hasta = b + QStringLiteral("Hasta"), .casilla = QLatin1String(casilla)})
            .Controles();
    };
    std::tie(qnDBEditLookupClienteDesde, qnDBEditLookupClienteHasta, CheckBoxClientesTodos) =
        rango(Entidad::Clientes, "Cliente", "CheckBoxClientesTodos", QStringLiteral("Clientes"), QStringLiteral("Todos"));
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, CheckBoxZonasTodos) =
        rango(Entidad::Zonas, "Zona", "CheckBoxZonasTodos", QStringLiteral("Zonas"), QStringLiteral("Todos"));
    std::tie(qnDBEditLookupTipoCliDesde, qnDBEditLookupTipoCliHasta, CheckBoxTiposCliTodos) =
        rango(Entidad::TiposClientes, "TipoCli", "CheckBoxTiposCliTodos", QStringLiteral("Tipo Clientes"),
              QStringLiteral("Todos"));
    std::tie(qnDBEditLookupGrupoCliDesde, qnDBEditLookupGrupoCliHasta, CheckBoxGrupoCliTodos) =
        rango(Entidad::GruposClientes, "GrupoCli", "CheckBoxGrupoCliTodos", QStringLiteral("Grupo Clientes"),
              QStringLiteral("Todos"));
    // Both agent lookups list the session company's agents.
    std::tie(qnDBEditLookupAgenteDesde, qnDBEditLookupAgenteHasta, CheckBoxAgentesTodos) =
        rango(Entidad::Agentes, "Agente", "CheckBoxAgentesTodos", QStringLiteral("Agentes"), QStringLiteral("Todos"));
    std::tie(qnDBEditLookupRutaDesde, qnDBEditLookupRutaHasta, CheckBoxRutasTodas) =
        rango(Entidad::Rutas, "Ruta", "CheckBoxRutasTodas", QStringLiteral("Rutas"), QStringLiteral("Todas"));
    CrearFilasComunes(rangos, g, fila, QStringLiteral("Fecha\r\nAlta / Consumos"),
                      QStringLiteral(" Que no hayan comprado en  "));
    cuerpo->addWidget(rangos, 3);

    auto *opciones = new QVBoxLayout;
    // The position of each choice is the value bound as PARTIPOFACTURACION and also the index into
    // TextoTipoFacturacion, so the captions cannot be reordered here alone. The same holds for the
    // situation group below.
    qnRadioGroupTiposFacturacion = pasosinforme::GrupoRadio(
        p, "qnRadioGroupTiposFacturacion", QStringLiteral("Tipo Facturación..."),
        {QStringLiteral("  Todos"), QStringLiteral("  Facturación Agrupada"), QStringLiteral("  Facturación Acumulada"),
         QStringLiteral("  Facturación por albarán")});
    qnRadioGroupSituacion =
        pasosinforme::GrupoRadio(p, "qnRadioGroupSituacion", QStringLiteral("Situación..."),
                                 {QStringLiteral("  Todos"), QStringLiteral("  Bloqueados"), QStringLiteral("  No Bloqueados")});
    // Position 0 is the whole group of companies and 1 the session company, the two values
    // AplicarA takes.
    qnRadioGroupAplicarA = pasosinforme::GrupoRadio(p, "qnRadioGroupAplicarA", QStringLiteral("Aplicar a ..."),
                                                    {QStringLiteral("  Grupo de Empresas"), QStringLiteral("  Empresa")});
    opciones->addWidget(qnRadioGroupTiposFacturacion);
    opciones->addWidget(qnRadioGroupSituacion);
    opciones->addWidget(qnRadioGroupAplicarA);
    QStringList tipos;
    // Taking the captions from the table keeps the position chosen in the radio group equal to the
    // listing type used for the order, the print code and the grouping flag.
    for (const TipoListadoClientes &t : TiposListadoClientes())
        tipos << t.item;
    CrearOrdenacion(opciones, tipos);
    CerrarSeleccion(cuerpo, opciones, QString::fromUtf8(kAyudaConsumos), [this] { BotonConfirmarClick(); },
                    [this] { qnButtonHojaResumenClick(); });
}

// Without the sales data module the page is built with null sources, and PrepararConsultaClientes
// then does nothing to a query.
void TFormListadoClientesEstado::crearDetalle()
{
    CrearDetalle(ColumnasDeclaradas(QStringLiteral("listadoclientes"), QStringLiteral("ListadoClientes")),
                 DatosVentas ? DatosVentas->dsClientesQuery : nullptr, DatosVentas ? DatosVentas->qClientes : nullptr,
                 [this] { PrepararConsultaClientes(); });
    // "Listado" prints the rows already loaded, with the ordering in force.
    SpeedButtonListadoConsulta->disconnect();
    // The bare disconnect() drops every connection of the button, so it must run after
    // CrearDetalle and before this line; after it, it would drop this handler as well.
    connect(SpeedButtonListadoConsulta, &QPushButton::clicked, this, [this] { ImprimirListado(); });

    // The button starts hidden, but its place in the bottom row and its click are already set, so
    // making it visible is enough to use it.
    Button1 = controlesinforme::boton(TabSheetDetalle, "Button1", QStringLiteral("Histórico de Cliente Por Artículo"));
    Button1->hide();
    Detalle->Abajo->insertWidget(1, Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Puts the window in the state of its mode. It also takes the listing type back to the first one,
// so a type chosen before the call does not survive it.
void TFormListadoClientesEstado::FormShow()
{
    MostrarModo(tituloModo(Tipo_Entrada));
    const bool general = Tipo_Entrada == 0;
    // Hiding a group does not clear its choice: SeleccionActual reads all three groups in both
    // modes.
    qnRadioGroupAplicarA->setVisible(!general);
    qnRadioGroupTiposFacturacion->setVisible(general);
    qnRadioGroupSituacion->setVisible(general);
    if (!general)
        qnRadioGroupAplicarA->setItemIndex(0);
    // The file is chosen before the layout is loaded, so that the columns come from the file of
    // this mode.
    Detalle->Fichero = ficheroRejilla(Tipo_Entrada);
    Detalle->CargarDisposicion();
    // The type goes back to the first choice before the order is worked out, so that both agree
    // when the window appears.
    RadioGroupTipoListado->setItemIndex(0);
    EstablecerOrdenTipoListado();
}

// Gives the shared window the customers' ordering in place of a general one; tipo is a position in
// TiposListadoClientes.
OpcionOrden TFormListadoClientesEstado::OrdenTipo(int tipo, bool porNombre) const
{
    return OrdenTipoListadoClientes(tipo, porNombre);
}

const ColumnasOrdenacion &TFormListadoClientesEstado::ColumnasOrden() const
{
    return ColumnasOrdenacionClientes();
}

// Takes a snapshot of the criteria and changes nothing. The period and the ORDER BY line are read
// as they were last worked out, so the caller must bring them up to date first.
SeleccionListadoClientes TFormListadoClientesEstado::SeleccionActual() const
{
    SeleccionListadoClientes s;
    // The codes as the lookups show them; an empty edit is no end.
    auto par = [](TqnDBEditLookup *desde, TqnDBEditLookup *hasta, QString &d, QString &h) {
        d = desde->text();
        h = hasta->text();
    };
    par(qnDBEditLookupClienteDesde, qnDBEditLookupClienteHasta, s.ClienteDesde, s.ClienteHasta);
    par(qnDBEditLookupGrupoCliDesde, qnDBEditLookupGrupoCliHasta, s.GrupoClienteDesde, s.GrupoClienteHasta);
    par(qnDBEditLookupTipoCliDesde, qnDBEditLookupTipoCliHasta, s.TipoClienteDesde, s.TipoClienteHasta);
    par(qnDBEditLookupAgenteDesde, qnDBEditLookupAgenteHasta, s.AgenteDesde, s.AgenteHasta);
    par(qnDBEditLookupRutaDesde, qnDBEditLookupRutaHasta, s.RutaDesde, s.RutaHasta);
    par(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, s.ZonaDesde, s.ZonaHasta);
    par(qnDBEditLookupFormaPagoDesde, qnDBEditLookupFormaPagoHasta, s.FormaPagoDesde, s.FormaPagoHasta);
    s.TipoEntrada = Tipo_Entrada;
    s.GrupoEmpresas = IdGrupoEmpresasSesion;
    s.Empresa = IdEmpresaSesion;
    s.FechaInicial = FechaInicialPeriodo();
    s.FechaFinal = FechaFinalPeriodo();
    s.FechasAltaTodas = CheckBoxFechasTodas->isChecked();
    s.FechaAltaDesde = DateTimePickerFechaDesde->date().startOfDay();
    s.FechaAltaHasta = DateTimePickerFechaHasta->date().startOfDay();
    s.CodigoPostal = qnDBEditCodigoPostal->text();
    // A radio group with no choice gives -1, which goes as 0, the first choice, and so never
    // reaches the procedure as a negative value.
    s.TipoFacturacion = qMax(0, qnRadioGroupTiposFacturacion->ItemIndex());
    s.Situacion = qMax(0, qnRadioGroupSituacion->ItemIndex());
    s.AplicarA = qMax(0, qnRadioGroupAplicarA->ItemIndex());
    s.OrderBy = OrderByListado;
    return s;
}

// Leaves the query ready but closed; opening it is left to the caller. The detail page receives
// this method as its way to prepare a load.
void TFormListadoClientesEstado::PrepararConsultaClientes()
{
    // The period has to be worked out before SeleccionActual reads its two dates. Only the listing
    // without sales needs it.
    if (Tipo_Entrada != 0)
        CalcularFechasPeriodo();
    if (!DatosVentas)
        return;
    // The query is closed before it gets its new text and values, since a dataset still open would
    // be holding the rows of the previous run.
    DatosVentas->qClientes->close();
    ConsultaListadoClientes(SeleccionActual()).aplicar(*DatosVentas->qClientes);
}

// The order of the steps matters: a selection that is not valid stops everything, the ORDER BY
// line must be set before the load that uses it, and printing comes after the load.
void TFormListadoClientesEstado::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    EstablecerOrdenTipoListado();
    EjecutarConsulta();
    ImprimirListado();
}

// Describes the run for the printed listing: the criteria as texts, the ranges, the listing code
// and the grouping flags. It starts from a new structure each time, so no flag of an earlier type
// remains.
ArgumentosSeleccion TFormListadoClientesEstado::ArgumentosListado()
{
    const int tipo = RadioGroupTipoListado->ItemIndex();
    ArgumentosSeleccion a;
    a.FechaDesde = FechaInicialPeriodo();
    a.FechaHasta = FechaFinalPeriodo();
    a.Situacion = TextoSituacion(qnRadioGroupSituacion->ItemIndex());
    a.TipoFacturacion = TextoTipoFacturacion(qnRadioGroupTiposFacturacion->ItemIndex());
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + LabelOrdenaporPor->text();
    a.Usuario = UsuarioSesion;
    CopiarRangosListado(m_rangos, a,
                        {Entidad::Clientes, Entidad::Agentes, Entidad::Rutas, Entidad::FormasPago, Entidad::Zonas,
                         Entidad::GruposClientes, Entidad::TiposClientes});
    // Code and flag come from the same type. Type 5 in the general listing gives code 120 and the
    // zone flag, while type 4 gives 120 with the route flag.
    a.TipoListado = CodigoListadoClientes(Tipo_Entrada, tipo);
    MarcarTotalizacionClientes(tipo, a);
    a.TotalizarPorFamilia = 1;
    return a;
}

// The one way to print, shared by the confirm button and the "Listado" button of the detail page.
// It does not load the query again.
void TFormListadoClientesEstado::ImprimirListado()
{
    ImprimirPeticion(Peticion);
}

void TFormListadoClientesEstado::qnButtonHojaResumenClick()
{
    // The consumptions read the customer ranges of this page too.
    if (!SeleccionValida())
        return;
    // The customers' sheet always reads the current company: the box would change nothing here.
    if (!SeleccionAmpliada([](TFormSeleccionAmpliada &d) { d.CheckBoxConsolidar->setVisible(false); }))
        return;
    // A reference to the member and not a copy: the four flags set here must still be there when
    // MostrarConsumos fills in the rest.
    ParametrosConsumos &c = Consumos;
    c.GrupoClientesTodos = CheckBoxGrupoCliTodos->isChecked();
    c.TipoClientesTodos = CheckBoxTiposCliTodos->isChecked();
    c.ZonasTodas = CheckBoxZonasTodos->isChecked();
    c.RutasTodas = CheckBoxRutasTodas->isChecked();
    MostrarConsumos();
}

// Completes the shared parameters and then shows the sheet, which has to come last. The group,
// type, zone and route flags are not set here; qnButtonHojaResumenClick does that beforehand.
void TFormListadoClientesEstado::MostrarConsumos()
{
    ParametrosConsumos &c = Consumos;
    c.SonVentasSN = true;
    c.FechasTodasSN = CheckBoxFechasTodas->isChecked();
    // The supplier fields carry customers here: with SonVentasSN set, this flag and the two ends
    // of the supplier range below are filled from the customer range.
    c.ProveedoresTodosSN = CheckBoxClientesTodos->isChecked();
    c.FechasDesde = DateTimePickerFechaDesde->date().startOfDay();
    c.FechasHasta = DateTimePickerFechaHasta->date().startOfDay();
    c.ProveedorDesde = m_rangos.ClienteDesde;
    c.ProveedorHasta = m_rangos.ClienteHasta;
    c.OrdenarPor = OrdenarPor->currentIndex();
    c.AgenteDesde = m_rangos.AgenteDesde;
    c.AgenteHasta = m_rangos.AgenteHasta;
    c.GrupoClienteDesde = m_rangos.GrupoClienteDesde;
    c.GrupoClienteHasta = m_rangos.GrupoClienteHasta;
    c.TipoClienteDesde = m_rangos.TipoClienteDesde;
    c.TipoClienteHasta = m_rangos.TipoClienteHasta;
    c.AgentesTodos = CheckBoxAgentesTodos->isChecked();
    // Set on every run, in line with the box hidden in the selection dialog, so that a value left
    // in the shared parameters cannot consolidate companies.
    c.ConsolidarEmpresas = false;
    MostrarHoja();
}

// Opens the article history for the customer of the current row, with code and name already filled
// in.
void TFormListadoClientesEstado::Button1Click()
{
    if (!DatosVentas)
        return;
    data::DataSet &q = *DatosVentas->qClientes;
    // Fields can be read only from an open query with rows; without one the code and the name are
    // left empty.
    const bool fila = q.isActive() && !q.isEmpty();
    // The window lives only until this method returns, so a MostrarHistorico function must not
    // keep the reference it is given.
    TFormHistoricoArticulosPorCliente h;
    // The customer is set before the window is shown, because the history window reads its
    // purchases from this value.
    h.IdCliente = IdFilaActual(*qnDBGridEstadisticasMensuales, QStringLiteral("IDCLIENTES"));
    h.qnDBEditLookupCliente->setText(fila ? q.fieldByName(QStringLiteral("CODIGO"))->asString() : QString());
    h.qnDBEditNombre->setText(fila ? q.fieldByName(QStringLiteral("NOMBRE"))->asString() : QString());
    if (MostrarHistorico)
        MostrarHistorico(h);
    else
        h.exec();
}
