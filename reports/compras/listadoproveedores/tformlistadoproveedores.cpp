/*
 * Runs the supplier listing in two modes chosen by Tipo_Entrada, on top of the page, ordering and
 * printing steps of TFormListadoSocios. A click on the main button fixes the ordering and starts
 * the run; the detail page then calls PrepararConsultaProveedores, which rewrites
 * DatosCompras->qProveedores from a saved base text and the current selection. Printing takes its
 * arguments from ArgumentosListado, and a second button passes the page's values to the
 * consumption sheet through Consumos. Tipo_Entrada must be set before FormShow, which adapts title
 * and boxes to it.
 */
#include "reports/compras/listadoproveedores/tformlistadoproveedores.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatoscompras.h"
#include "core/modules/tdatosinformes.h"
#include "core/varios/varios.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

// Set by the constructor to the newest instance; being a QPointer, it turns null by itself when
// that form is destroyed.
QPointer<TFormListadoProveedores> FormListadoProveedores;

namespace {

// A plain char text with accented letters, so it must be decoded with QString::fromUtf8 where it
// is used.
const char *const kAyudaConsumos =
    "Esta opción muestra los Consumos generados a los Proveedores según la selección de Proveedores realizada,\r\n"
    "teniendo en cuenta la Fecha de Alta / Consumos para el intervalos de los mismos.";

QString tituloModo(int modo)
{
    return modo == 0 ? QStringLiteral("Listado General de Proveedores") : QStringLiteral("Listado Proveedores Sin Compras");
}

} // namespace

TFormListadoProveedores::TFormListadoProveedores(QWidget *parent)
    : TFormListadoSocios(parent, "FormListadoProveedores", QStringLiteral("Listado General de Proveedores"),
                         QStringLiteral("102listadoproveedores.htm"))
{
    // Taken once, before the form's first run, because each run overwrites the query's text.
    // Starting every run from this copy keeps the conditions of one run from piling up on those of
    // the one before.
    if (DatosCompras)
        m_textoBase = DatosCompras->qProveedores->sql();
    crearSeleccion();
    // The lambda names the member function, which takes no arguments; the free function of the
    // same name builds the statement and is called with a leading :: inside that member.
    CrearDetalle(ColumnasDeclaradas(QStringLiteral("listadoproveedores"), QStringLiteral("ListadoProveedores")),
                 DatosCompras ? DatosCompras->dsProveedoresQuery : nullptr,
                 DatosCompras ? DatosCompras->qProveedores : nullptr, [this] { PrepararConsultaProveedores(); });
    // Both modes keep their grid's layout in the same file.
    Detalle->Fichero = QStringLiteral("ListadoProveedores.ini");

    // The print dialog follows every "  OBTENER EL LISTADO", after an empty or a failed run too;
    // "Listado" prints the rows already loaded.
    Impresion = {ImprimirTras::CadaEjecucion, true, false};
    // Evaluated at each print request, so it picks up the modules and the selection of that
    // moment. Either module may be absent: its data set is then left out of the list, and without
    // DatosCompras the main data set is null.
    Peticion = [this] {
        QList<data::DataSet *> propios;
        if (DatosComunes)
            propios << DatosComunes->qUsuarios;
        if (DatosCompras)
            propios << DatosCompras->qProveedores;
        return pasosinforme::PeticionImpresion(ArgumentosListado(), propios,
                                               DatosCompras ? DatosCompras->qProveedores : nullptr);
    };
    FormListadoProveedores = this;
}

TFormListadoProveedores::~TFormListadoProveedores()
{
    // The query belongs to the module and outlives the form, so it would stay open if it were not
    // closed here.
    if (DatosCompras)
        DatosCompras->qProveedores->close();
}

void TFormListadoProveedores::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    // The range is tied to m_rangos, which the print arguments and the consumption sheet read,
    // whereas SeleccionActual takes the text straight from these lookups.
    std::tie(qnDBEditLookupProveedorDesde, qnDBEditLookupProveedorHasta, CheckBoxProveedoresTodos) =
        CrearRango(Entidad::Proveedores, m_rangos, g, fila,
                   {.titulo = QStringLiteral("Proveedores"), .todos = QStringLiteral("Todos"),
                    .desde = QStringLiteral("qnDBEditLookupProveedorDesde"),
                    .hasta = QStringLiteral("qnDBEditLookupProveedorHasta"),
                    .casilla = QStringLiteral("CheckBoxProveedoresTodos")})
            .Controles();
    CrearFilasComunes(rangos, g, fila, QStringLiteral("Fecha Alta"), QStringLiteral("  Periodo  "));
    // The prefix is checked against the longest postal code a supplier holds.
    RegistrarRango(Entidad::CodigosPostales, QStringLiteral("Código Postal"), qnDBEditCodigoPostal, nullptr,
                   CheckBoxCPTodos);
    cuerpo->addWidget(rangos, 3);

    auto *opciones = new QVBoxLayout;
    // The radio items are taken from the listing type table in its own order, so the chosen index
    // can be used directly as the type number by OrdenTipo and MarcarTotalizacionProveedores.
    QStringList tipos;
    for (const TipoListadoClientes &t : TiposListadoProveedores())
        tipos << t.item;
    CrearOrdenacion(opciones, tipos);
    GroupBoxTiposProveedores = new QGroupBox(QStringLiteral("Tipos de Proveedores ..."), p);
    GroupBoxTiposProveedores->setObjectName(QStringLiteral("GroupBoxTiposProveedores"));
    auto *tiposProveedor = new QVBoxLayout(GroupBoxTiposProveedores);
    CheckBoxSoloNIfExtranjeros = controlesinforme::casilla(GroupBoxTiposProveedores, "CheckBoxSoloNIfExtranjeros",
                                                           QStringLiteral("Solo con N.I.F. Extranjeros"));
    CheckBoxSoloRappels =
        controlesinforme::casilla(GroupBoxTiposProveedores, "CheckBoxSoloRappels", QStringLiteral("Solo con Rappels"));
    CheckBoxSoloConDiasFijosDePago = controlesinforme::casilla(GroupBoxTiposProveedores, "CheckBoxSoloConDiasFijosDePago",
                                                               QStringLiteral("Solo con Días Fijos de Pago"));
    for (QCheckBox *c : {CheckBoxSoloNIfExtranjeros, CheckBoxSoloRappels, CheckBoxSoloConDiasFijosDePago})
        tiposProveedor->addWidget(c);
    opciones->addWidget(GroupBoxTiposProveedores);
    CerrarSeleccion(cuerpo, opciones, QString::fromUtf8(kAyudaConsumos), [this] { BotonConfirmarClick(); },
                    [this] { qnButtonHojaResumenClick(); });
}

void TFormListadoProveedores::FormShow()
{
    // The title follows the mode at every show, replacing the general one given to the
    // constructor.
    MostrarModo(tituloModo(Tipo_Entrada));
    const bool general = Tipo_Entrada == 0;
    GroupBoxTiposProveedores->setVisible(general);
    // Hidden, the three boxes select nothing.
    if (!general)
        for (QCheckBox *c : {CheckBoxSoloNIfExtranjeros, CheckBoxSoloRappels, CheckBoxSoloConDiasFijosDePago})
            c->setChecked(false);
    // The listing type stays as it was; the first run sets the ordering up.
    Detalle->CargarDisposicion();
}

OpcionOrden TFormListadoProveedores::OrdenTipo(int tipo, bool porNombre) const
{
    return OrdenTipoListadoProveedores(tipo, porNombre);
}

const ColumnasOrdenacion &TFormListadoProveedores::ColumnasOrden() const
{
    return ColumnasOrdenacionProveedores();
}

SeleccionListadoProveedores TFormListadoProveedores::SeleccionActual() const
{
    SeleccionListadoProveedores s;
    // The codes as the lookups show them.
    s.ProveedorDesde = qnDBEditLookupProveedorDesde->text();
    s.ProveedorHasta = qnDBEditLookupProveedorHasta->text();
    s.FormaPagoDesde = qnDBEditLookupFormaPagoDesde->text();
    s.FormaPagoHasta = qnDBEditLookupFormaPagoHasta->text();
    s.ProveedoresTodos = Todos(Entidad::Proveedores);
    s.FormasPagoTodas = Todos(Entidad::FormasPago);
    s.CodigosPostalesTodos = Todos(Entidad::CodigosPostales);
    s.CodigoPostal = qnDBEditCodigoPostal->text();
    s.FechasAltaTodas = TodasLasFechas(QStringLiteral("FechasAlta"));
    s.FechaAltaDesde = DateTimePickerFechaDesde->date();
    s.FechaAltaHasta = DateTimePickerFechaHasta->date();
    s.TipoEntrada = Tipo_Entrada;
    s.GrupoEmpresas = IdGrupoEmpresasSesion;
    // These return the period as last calculated, so a caller in the mode without purchases must
    // have run CalcularFechasPeriodo first, as PrepararConsultaProveedores does.
    s.FechaInicial = FechaInicialPeriodo();
    s.FechaFinal = FechaFinalPeriodo();
    s.SoloNifExtranjeros = CheckBoxSoloNIfExtranjeros->isChecked();
    s.SoloRappels = CheckBoxSoloRappels->isChecked();
    s.SoloDiasFijosPago = CheckBoxSoloConDiasFijosDePago->isChecked();
    // Copied as it stands: the ordering has to be settled before the selection is read.
    s.OrderBy = OrderByListado;
    return s;
}

void TFormListadoProveedores::PrepararConsultaProveedores()
{
    // Must precede SeleccionActual, which copies the period into the statement's selection. It
    // also comes before the module test, so the period is up to date for ArgumentosListado even
    // when there is no query to prepare. The general mode uses no period and skips it.
    if (Tipo_Entrada != 0)
        CalcularFechasPeriodo();
    if (!DatosCompras)
        return;
    TqnIBQueryCalculada &q = *DatosCompras->qProveedores;
    // Closed before its text and parameters are replaced; the rows of the previous run go with it.
    q.close();
    ::PrepararConsultaProveedores(m_textoBase, SeleccionActual()).aplicar(q);
}

void TFormListadoProveedores::BotonConfirmarClick()
{
    // Comes before the run because the statement takes its ORDER BY line from OrderByListado; in
    // the other order the rows would follow the previous choice.
    EstablecerOrdenTipoListado();
    ObtenerListado();
}

ArgumentosSeleccion TFormListadoProveedores::ArgumentosListado() const
{
    ArgumentosSeleccion a;
    // The period bounds the without-purchases test only: the general listing prints none.
    if (Tipo_Entrada != 0) {
        a.FechaDesde = FechaInicialPeriodo();
        a.FechaHasta = FechaFinalPeriodo();
    }
    // Taken from the header label, so the printed sheet names the ordering the user sees on
    // screen.
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + LabelOrdenaporPor->text();
    a.Usuario = UsuarioSesion;
    // Only the supplier range is copied; the payment-method range narrows the rows but is not
    // passed on to the print from here.
    CopiarRangosListado(m_rangos, a, {Entidad::Proveedores});
    a.TipoListado = CodigoListadoProveedores(Tipo_Entrada);
    // The type counts in the general mode only. There type 1 sets the payment-method flag and type
    // 2 the postal-code one; in the other mode the call changes nothing.
    MarcarTotalizacionProveedores(Tipo_Entrada, RadioGroupTipoListado->ItemIndex(), a);
    // Set in both modes and for every listing type, unlike the flags above.
    a.TotalizarPorFamilia = 1;
    return a;
}

void TFormListadoProveedores::qnButtonHojaResumenClick()
{
    // The sheet reads the supplier range and the registration days of this page.
    if (!SeleccionValida() || !SeleccionAmpliada())
        return;
    MostrarConsumos();
}

void TFormListadoProveedores::MostrarConsumos()
{
    // A reference to the form's own record, which lasts between calls. The customer-side ranges
    // are therefore cleared explicitly below, so that nothing from earlier use reaches the sheet.
    ParametrosConsumos &c = Consumos;
    c.SonVentasSN = false;
    c.FechasTodasSN = CheckBoxFechasTodas->isChecked();
    c.ProveedoresTodosSN = CheckBoxProveedoresTodos->isChecked();
    c.FechasDesde = DateTimePickerFechaDesde->date().startOfDay();
    c.FechasHasta = DateTimePickerFechaHasta->date().startOfDay();
    // The ends come from m_rangos, not from the lookups' text, so MostrarConsumos should be called
    // after the checks in qnButtonHojaResumenClick.
    c.ProveedorDesde = m_rangos.ProveedorDesde;
    c.ProveedorHasta = m_rangos.ProveedorHasta;
    c.OrdenarPor = OrdenarPor->currentIndex();
    c.AgenteDesde.clear();
    c.AgenteHasta.clear();
    c.GrupoClienteDesde.clear();
    c.GrupoClienteHasta.clear();
    c.TipoClienteDesde.clear();
    c.TipoClienteHasta.clear();
    c.AgentesTodos = false;
    c.GrupoClientesTodos = false;
    c.TipoClientesTodos = false;
    c.ZonasTodas = false;
    c.RutasTodas = false;
    // Last, once the record is complete, since the sheet works from Consumos.
    MostrarHoja();
}
