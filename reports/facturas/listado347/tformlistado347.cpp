/*
 * Builds the window of the 347 listing in code and runs it against the sales data module. The
 * constructor lays out the selection page and the result page and hands the base form callbacks
 * for closing and printing. A run goes through the result page's Construir: PrepararConsulta347
 * reads the controls, builds the statements and loads them into the listing dataset and the four
 * quarter datasets, then the listing is opened. Those datasets belong to the shared module
 * IBDatosVentas, so the code checks that it exists and closes the listing when the form goes.
 * peticionListado reads the controls again for the printed criteria.
 */
#include "reports/facturas/listado347/tformlistado347.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/cajafacturas.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/menutitulo.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

// A QPointer turns null by itself when the form is deleted, so a holder never keeps a dangling
// address; the destructor clears it a little earlier still.
QPointer<TFormListado347> FormListado347;

using namespace controlesinforme;

namespace {

// The positions must follow OrdenListado347, because SeleccionActual casts the chosen index to
// that enum: index 2, "Nif Cliente", becomes Nif. The chosen text is also printed as the ordering,
// so rewording it changes the print.
const QStringList kTiposListado = {QStringLiteral("  Código Cliente"), QStringLiteral("  Nombre Cliente"),
                                   QStringLiteral("  Nif Cliente"), QStringLiteral("  Importe")};
// Position 1 means one row per customer code; SeleccionActual, PeticionListado's criteria and the
// label text all depend on this order.
const QStringList kTotalizar = {QStringLiteral("  Nif Cliente (Agrupado)"), QStringLiteral("  Código Cliente")};

const QStringList kExplicacion = {
    QStringLiteral("  Se listan los clientes cuyas facturas de venta, elegidas en la página de selección, suman"),
    QStringLiteral("  el importe indicado o más. No se incluyen las facturas con retención (su importe debe ser"),
    QStringLiteral("  cero) ni las facturas con régimen de venta de exportación o intracomunitario. Las facturas"),
    QStringLiteral("  de compra no se tienen en cuenta."),
};

// The customers' lookup: the columns the search window shows.
const QStringList kSqlClientes = {QStringLiteral("SELECT CODIGO, NOMBRE, NIF, RAZONSOCIAL, TELEFONO1, DIRECCION,"),
                                  QStringLiteral("  IDCLIENTES"), QStringLiteral("FROM CLIENTES")};
// Each entry is split by "@" and starts with a column of the query above, ending with its caption.
// IDCLIENTES is selected but has no entry here.
const QStringList kFormatoClientes = {QStringLiteral("CODIGO@7@Código"),        QStringLiteral("NOMBRE@35@Nombre"),
                                      QStringLiteral("NIF@12@N.I.F."),          QStringLiteral("RAZONSOCIAL@35@Razón Social"),
                                      QStringLiteral("TELEFONO1@15@Teléfono"), QStringLiteral("DIRECCION@35@Dirección")};
// The payment methods' lookup offers the methods of purchases.
const QStringList kSqlFormasPago = {QStringLiteral("SELECT CODIGO,"), QStringLiteral("NOMBRE,"),
                                    QStringLiteral("IDFORMASPAGO"), QStringLiteral("FROM FORMASPAGO"),
                                    QStringLiteral("WHERE COMPRASSN <> 0")};

QString textoOPrimero(bool todos, const QString &texto, const char *extremo)
{
    return todos ? QLatin1String(extremo) : texto;
}

} // namespace

TFormListado347::TFormListado347(QWidget *parent)
    : TFormInforme(parent, "FormListado347", QStringLiteral("Listado 347"), QString())
{
    qnBotonAyuda->hide();
    MostrarOrden(QString(), QString());
    crearSeleccion();
    crearResultado();
    // Every run from "  OBTENER EL LISTADO" goes on to the print dialog once it worked; "Listado"
    // prints only the listing a run left open.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ false};
    // The request is built when the callback runs, not now, so it takes the controls as they stand
    // at that moment.
    Peticion = [this] { return peticionListado(); };
    // IBDatosVentas is tested inside the callback because the module may have gone by the time the
    // form closes. Only the listing is closed here, not the quarters.
    AlCerrar = [] {
        if (IBDatosVentas)
            IBDatosVentas->qModelo347->close();
    };
}

TFormListado347::~TFormListado347()
{
    // Covers a form that is destroyed directly, which would otherwise leave the shared listing
    // dataset open.
    if (AlCerrar)
        AlCerrar();
    // Another instance may be the registered one; the global is cleared only when it points to
    // this form.
    if (FormListado347 == this)
        FormListado347 = nullptr;
}

// `fila` is the next free grid row and moves on as ranges are added, so the order of the calls is
// the order on screen.
void TFormListado347::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    int fila = 0;
    const pasosinforme::PaginaRangos pagina = PaginaConExplicacion(p, kExplicacion, 80, fila);
    QGridLayout *g = pagina.grid;
    RangoFacturas(*this, Entidad::Clientes, m_campos, g, fila, kSqlClientes, kFormatoClientes);
    RangoFacturas(*this, Entidad::FormasPago, m_campos, g, fila, kSqlFormasPago);
    RangoFacturas(*this, Entidad::Agentes, m_campos, g, fila);
    RangoFacturas(*this, Entidad::GruposClientes, m_campos, g, fila);
    // The customer types stay hidden: they take part neither in the statement nor in the print.
    FilaRango &tipos = CrearRango(Entidad::TiposClientes, m_campos, g, fila,
                                  {.titulo = QStringLiteral("Tipo Clientes"), .todos = QStringLiteral("Todos"),
                                   .desde = "qnDBEditLookupTipoCliDesde", .hasta = "qnDBEditLookupTipoCliHasta",
                                   .casilla = "CheckBoxTiposCliTodos"});
    // The hidden controls are still created and stored in the page's members, so those pointers
    // are set like the ones of the visible ranges.
    std::tie(qnDBEditLookupTipoCliDesde, qnDBEditLookupTipoCliHasta, CheckBoxTiposCliTodos) = tipos.Controles();
    for (QWidget *w : {static_cast<QWidget *>(qnDBEditLookupTipoCliDesde), static_cast<QWidget *>(qnDBEditLookupTipoCliHasta),
                       static_cast<QWidget *>(CheckBoxTiposCliTodos)})
        w->hide();
    // CrearRango has already moved `fila` past the row it built, hence `fila - 1`: a range built
    // on row 4 leaves `fila` at 5. This sweep also hides widgets of the row that have no member,
    // such as a caption. Cells may be empty, so both the item and its widget are tested.
    for (int c = 0; c < g->columnCount(); ++c)
        if (QLayoutItem *it = g->itemAtPosition(fila - 1, c); it && it->widget())
            it->widget()->hide();
    FechasFacturas(*this, g, fila);
    QVBoxLayout *medio = OpcionesConFacturas(*this, m_campos, pagina, fila, true);

    auto *importe = new QHBoxLayout;
    importe->addWidget(new QLabel(QStringLiteral("Importe Superior a :"), p));
    // Same amount as kImporteListado347, written with the decimal comma that LeerImporteListado347
    // expects; change the two together.
    EditImporte347 = new QLineEdit(QStringLiteral("3005,06"), p);
    EditImporte347->setObjectName(QStringLiteral("EditImporte347"));
    EditImporte347->setAlignment(Qt::AlignRight);
    importe->addWidget(EditImporte347);
    medio->addLayout(importe);

    // Both radio groups share one handler, which reads qnrdgrpOpcionesTotalizar and writes
    // lblInfoOrdenacion. It must not run before those two exist, so neither group may be clicked
    // from code above their creation.
    RadioGroupTipoListado =
        pasosinforme::GrupoTipoListado(p, medio, kTiposListado, [this] { RadioGroupTipoListadoClick(); });
    RadioGroupTipoListado->setTitle(QStringLiteral("  Tipo Listado  "));
    qnrdgrpOpcionesTotalizar = pasosinforme::GrupoRadio(p, "qnrdgrpOpcionesTotalizar", QStringLiteral("Totalizar por"),
                                                        kTotalizar, 1, [this] { RadioGroupTipoListadoClick(); });
    medio->addWidget(qnrdgrpOpcionesTotalizar);
    lblInfoOrdenacion = new QLabel(p);
    lblInfoOrdenacion->setObjectName(QStringLiteral("lblInfoOrdenacion"));
    medio->addWidget(lblInfoOrdenacion);
    // Sets the label's first text; it has to follow the creation of the label and of the totalling
    // group.
    RadioGroupTipoListadoClick();
    // The button's action starts a run only when SeleccionValida accepts the selection. This call
    // also supplies SpeedButtonCerrar, which the next statement uses.
    pasosinforme::CerrarOpciones(*this, pagina.cuerpo, medio, BotonConfirmar, SpeedButtonCerrar,
                                 [this] { if (SeleccionValida()) BotonConfirmarClick(); }, "SpeedButtonCerrar", qnBoton1);
    SpeedButtonCerrar->setToolTip(QStringLiteral("Cerrar Consulta"));
}

void TFormListado347::crearResultado()
{
    // The grid and the listing button are created here, so the settings below must come after it.
    Detalle = new PaginaResultado(*this, QStringLiteral("  Detalle  "),
                                  {.pagina = "TabSheetDetalle", .rejilla = MIRANDEL_CONTROL(qnDBGridConsulta),
                                   .columnas = "BotonColumnas", .listado = MIRANDEL_CONTROL(SpeedButtonListadoConsulta),
                                   .excel = "SpeedButton1", .cerrar = "SpeedButtonCerrarDetalle"});
    Detalle->Columnas(ColumnasDeclaradas(QStringLiteral("listado347"), QStringLiteral("Modelo347")));
    Detalle->AplicarColores(PaginaResultado::Colores::Documentos);
    Detalle->Fichero = QStringLiteral("Listado347.ini");
    Detalle->PrefijoExcel = QString();
    qnDBGridConsulta->setMostrarPie(false);
    qnDBGridConsulta->TitleButtons = true;
    // A title click feeds the hidden ordering list and does not reorder the rows.
    qnDBGridConsulta->OnTitleButtonClick = [this](const QString &campo) { qnDBGridConsultaTitleButtonClick(campo); };
    SpeedButtonListadoConsulta->setToolTip(QStringLiteral("Imprimir Listado"));
    if (Detalle->BotonExcel)
        Detalle->BotonExcel->setToolTip(QStringLiteral("Exportación a Excel"));

    // The manual ordering's lists exist but are not shown, and no statement reads them.
    CamposDisponibles = new QListWidget(Detalle->Pagina);
    // Both lists must exist although hidden, because the title click writes to them. Their parent
    // page deletes them.
    CamposDisponibles->setObjectName(QStringLiteral("CamposDisponibles"));
    OrdenadoPor = new QListWidget(Detalle->Pagina);
    OrdenadoPor->setObjectName(QStringLiteral("OrdenadoPor"));
    CamposDisponibles->hide();
    OrdenadoPor->hide();

    // Without the data module the grid stays unbound and Construir is left unset.
    if (IBDatosVentas) {
        qnDBGridConsulta->setDataSource(IBDatosVentas->dsModelo347);
        Detalle->Filas = IBDatosVentas->qModelo347;
        // Construir opens the listing itself, so the page is told not to open datasets.
        Detalle->AbrirDatasets = false;
        Detalle->Construir = [this] {
            // Only the listing is opened here; the quarters are left closed with their new
            // statements loaded.
            data::DataSet &q = *IBDatosVentas->qModelo347;
            PrepararConsulta347();
            // A run that fails leaves the listing closed, so "Listado" has nothing to print.
            try {
                q.open();
                q.first();
            } catch (...) {
                q.close();
                // Passes the original exception on, so the caller still learns that the run
                // failed.
                throw;
            }
        };
    }
    ResultadoActivo = Detalle;
}

// Showing the form resets the period to the current calendar year: in 2024, from 1 January to 31
// December 2024. Dates typed before are replaced, and "Todas" is unticked so that the period
// applies.
void TFormListado347::FormShow()
{
    const int anio = QDate::currentDate().year();
    DateTimePickerFechaDesde->setDate(QDate(anio, 1, 1));
    DateTimePickerFechaHasta->setDate(QDate(anio, 12, 31));
    MarcarTodos(CheckBoxFechasTodos, false);
    AsignarEmpresaBuscadores(*this);
    MostrarPagina(TabSheetSeleccion);
    Detalle->CargarDisposicion();
}

SeleccionListado347 TFormListado347::SeleccionActual() const
{
    SeleccionListado347 s;
    // Copies just the RangosSeleccion part of m_campos; the remaining fields of `s` are filled
    // below from the controls.
    static_cast<RangosSeleccion &>(s) = m_campos;
    s.Empresa = IdEmpresaSesion;
    LeerSeleccionFacturas(*this, s);
    // The pickers give days, while the statement compares moments. Taking the end of the last day
    // keeps an invoice from that afternoon inside the period.
    s.FechaDesde = InicioDia(DateTimePickerFechaDesde->date());
    s.FechaHasta = FinDia(DateTimePickerFechaHasta->date());
    s.Ahora = QDateTime::currentDateTime();
    // The validity flag is not looked at here and no message appears; PrepararConsulta347 replaces
    // this value with the one from LeerImporte.
    s.Importe = LeerImporteListado347(EditImporte347->text()).valor;
    s.Totalizar = qnrdgrpOpcionesTotalizar->ItemIndex() == 1 ? TotalizarListado347::PorCodigo
                                                              : TotalizarListado347::PorNif;
    // The clamp keeps the cast within the enum: an index of -1 gives Codigo.
    s.Orden = static_cast<OrdenListado347>(qBound(0, RadioGroupTipoListado->ItemIndex(), 3));
    return s;
}

double TFormListado347::LeerImporte()
{
    const ImporteListado347 i = LeerImporteListado347(EditImporte347->text());
    // The cleaned text is written back before the check, so the user sees what was read:
    // "3.005,06" becomes "3005,06" and gives 3005.06. With "1,2,3" the message appears, the text
    // stays, and the run goes on with the default.
    EditImporte347->setText(i.limpio);
    if (i.valido)
        return i.valor;
    MostrarPregunta(QStringLiteral(" Importe Erroneo"),
                    QStringLiteral(" Debe de introducir un importe correcto. Importe = 3005,06"));
    return kImporteListado347;
}

// Loads the five statements but opens nothing; Construir does that afterwards. Without the module
// it returns before touching the threshold edit.
void TFormListado347::PrepararConsulta347()
{
    if (!IBDatosVentas)
        return;
    TIBDatosVentas &m = *IBDatosVentas;
    SeleccionListado347 s = SeleccionActual();
    s.Importe = LeerImporte();
    // The listing closes before the key flag and the quarter statements change, so no open row is
    // matched against quarters of another selection.
    m.qModelo347->close();
    const ConsultasListado347 c = ConstruirListado347(s);
    // The quarters get the whole selection with its values; the module sets their dates, the
    // company and the key on every row.
    m.Listado347PorNIF = s.Totalizar == TotalizarListado347::PorNif;
    for (TqnIBQueryCalculada *t : {m.qModelo347_Trimestre1, m.qModelo347_Trimestre2, m.qModelo347_Trimestre3,
                                   m.qModelo347_Trimestre4}) {
        t->close();
        c.trimestre.aplicar(*t);
    }
    c.principal.aplicar(*m.qModelo347);
}

void TFormListado347::RadioGroupTipoListadoClick()
{
    // Index 1 is totalling by customer code; any other index shows the text for tax numbers, as
    // SeleccionActual chooses.
    lblInfoOrdenacion->setText(qnrdgrpOpcionesTotalizar->ItemIndex() == 1
                                   ? QStringLiteral("No muestra Proformas")
                                   : QStringLiteral("Agrupa a los Clientes que tengan el mismo NIF"));
}

void TFormListado347::qnDBGridConsultaTitleButtonClick(const QString &campo)
{
    const QString titulo = TituloDisenado(*qnDBGridConsulta, campo);
    AnadirCampoOrdenacion(*CamposDisponibles, *OrdenadoPor, titulo);
}

PeticionListado TFormListado347::peticionListado()
{
    const SeleccionListado347 s = SeleccionActual();
    ArgumentosSeleccion a;
    a.Usuario = UsuarioSesion;
    // The period the run applied; none under "Todas", so the print never claims dates it did not use.
    if (!s.FechasTodas) {
        a.FechaDesde = s.FechaDesde;
        a.FechaHasta = s.FechaHasta;
    }
    // QStringList::value gives an empty string for an index outside the list, so a group with
    // nothing chosen prints no text.
    a.TipoOrdenacion = kTiposListado.value(RadioGroupTipoListado->ItemIndex());
    a.TipoFacturacion = kTotalizar.value(qnrdgrpOpcionesTotalizar->ItemIndex());
    a.CodigoClienteDesde = textoOPrimero(s.ClientesTodos, s.ClienteDesde, "Primero");
    a.CodigoClienteHasta = textoOPrimero(s.ClientesTodos, s.ClienteHasta, "Ultimo");
    a.NombreClienteDesde = textoOPrimero(s.ClientesTodos, s.NombreClienteDesde, "Primero");
    a.NombreClienteHasta = textoOPrimero(s.ClientesTodos, s.NombreClienteHasta, "Ultimo");
    a.CodigoAgenteDesde = textoOPrimero(s.AgentesTodos, s.AgenteDesde, "Primero");
    a.CodigoAgenteHasta = textoOPrimero(s.AgentesTodos, s.AgenteHasta, "Ultimo");
    a.NombreAgenteDesde = textoOPrimero(s.AgentesTodos, s.NombreAgenteDesde, "Primero");
    a.NombreAgenteHasta = textoOPrimero(s.AgentesTodos, s.NombreAgenteHasta, "Ultimo");
    a.CodigoSerieDesde = textoOPrimero(s.SeriesTodos, s.SerieFacturaDesde, "Primero");
    a.CodigoSerieHasta = textoOPrimero(s.SeriesTodos, s.SerieFacturaHasta, "Ultimo");
    a.TipoListado = 660;
    QList<data::DataSet *> propios;
    // Without the data module the request carries no datasets and a null main one.
    data::DataSet *principal = nullptr;
    if (IBDatosVentas) {
        TIBDatosVentas &m = *IBDatosVentas;
        propios = {m.qModelo347, m.qModelo347_Trimestre1, m.qModelo347_Trimestre2, m.qModelo347_Trimestre3,
                   m.qModelo347_Trimestre4};
        principal = m.qModelo347;
    }
    PeticionListado peticion = pasosinforme::PeticionImpresion(a, propios, principal);
    // The record is posted with the criteria, then once more with the listing type 0.
    peticion.Seleccion = [escribir = peticion.Seleccion] {
        // `escribir` holds a copy of the earlier callback, taken before the assignment replaced
        // it. Calling peticion.Seleccion here instead would call this same lambda again. It must
        // run first, because the edit below changes the record it has just posted.
        escribir();
        data::DataSet &r = *DatosInformes->RxDatosSeleccion;
        r.edit();
        r.fieldByName(QStringLiteral("TipoListado"))->setAsInteger(0);
        r.post();
    };
    return peticion;
}
