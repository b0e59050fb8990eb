/*
 * Runs the purchase VAT summary: a selection page, one result grid chosen by mode, and the prints
 * made from it. Tipo_Entrada decides the mode, 0 per invoice and 1 per VAT base, and must be set
 * before the form is shown, because showing it picks the listing items, the visible page and the
 * active result. A run gathers the controls into a SeleccionResumenIVAS, turns it into statements
 * kept in m_consultas, and loads them into the queries behind the grid. A print takes its data
 * from those stored statements or from the open per-invoice rows, so it follows the last run and
 * the grid's sort. The per-base queries belong to the form, while the per-invoice queries and the
 * print datasets belong to the shared module IBDatosCompras, which is tested for null before use.
 */
#include "reports/compras/resumenivas/tformresumenivas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/data/obtenertextocampo.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/disenocampos.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatoscompras.h"
#include "core/servicios/ordenarconsulta.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/filasseleccion.h"
#include "reports/comun/paginasresumenfacturas.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// A QPointer turns null by itself when the form it refers to is destroyed, so holders of this
// global can test it before use.
QPointer<TFormResumenIVAS> FormResumenIVAS;

// When set, this takes the place of the column dialog in OrdenarPorColumnas: it gets the grid's
// column list and fills the chosen entries. Leaving the second list empty means no sort.
std::function<void(const QStringList &, QStringList &)> TFormResumenIVAS::ElegirColumnas;

using namespace controlesinforme;

namespace {

// Each entry is a field name, a width and a title, separated by tabs. The field names are also the
// left-hand sides of the footer pairs in crearPagina, so renaming one here means changing its pair
// there.
const QStringList kColumnasFacturas = {
    QStringLiteral("CODIGOSERIESFACTURAS\t4\tSerie "),
    QStringLiteral("NUMERO\t10\tNúmero"),
    QStringLiteral("NUMEROFACTURAPROVEEDOR\t35\tNº. Factura Proveedor"),
    QStringLiteral("FECHAALTAFACTURA\t18\tFecha Factura"),
    QStringLiteral("CODIGOPROVEEDOR\t7\tCód. Proveedor"),
    QStringLiteral("NOMBREPROVEEDOR\t35\tProveedor"),
    QStringLiteral("REFERENCIAALBARAN\t25\tReferencia"),
    QStringLiteral("TOTALBRUTO\t10\tTotal Bruto"),
    QStringLiteral("TOTALBASE\t10\tTotal Base"),
    QStringLiteral("TOTALIVA\t10\tTotal I.V.A."),
    QStringLiteral("TOTALRECARGO\t10\tTotal Recargo"),
    QStringLiteral("TOTALFACTURA\t10\tTotal Factura"),
    QStringLiteral("IMPORTERETENCION\t10\tImporte Retención"),
    QStringLiteral("TOTALPORTES\t10\tTotal Portes"),
    QStringLiteral("TOTALGASTOS\t10\tTotal Gastos"),
    QStringLiteral("IMPORTEPAGADO\t10\tImporte Pagado"),
    QStringLiteral("PENDIENTEPAGO\t10\tPendiente Pago"),
    QStringLiteral("PORTESMASGASTOS\t10\tPortes + Gastos"),
    QStringLiteral("DESCUENTOPRONTOPAGO\t10\t% Dto. P.P."),
    QStringLiteral("DESCUENTOPRONTOPAGO1\t10\tDto. P.P."),
    QStringLiteral("INCREMENTOFINANCIACION\t10\tIncremento Financiación"),
    QStringLiteral("IMPORTEINCREMENTOFINANCIA\t10\tImporte Incremento Financiación"),
    QStringLiteral("IMPORTEDESCUENTOPRONTOPAG\t10\tImporte Dto. P.P."),
    QStringLiteral("PORCENTAJERETENCION\t10\t% Retención"),
    QStringLiteral("PORCENTAJERECGASTOS\t10\t% Recargo Gastos"),
    QStringLiteral("PORCENTAJEIVAGASTOS\t10\t% I.V.A. Gastos"),
    QStringLiteral("CODIGOPOSTALPROVEEDOR\t10\tCód. Postal"),
    QStringLiteral("CODIGOFORMASPAGO\t4\tCód. Forma Pago"),
    QStringLiteral("NOMBREFORMASPAGO\t35\tForma Pago"),
    QStringLiteral("CONTABILIZADO\t10\tContabilizado"),
};

// The row total is TOTALES here, not TOTALFACTURA as in the per-invoice list, and the taxable
// amount is BASEIMPONIBLE, not TOTALBASE. The per-base footer pairs use these names.
const QStringList kColumnasBases = {
    QStringLiteral("CODIGOSERIESFACTURAS\t4\tSerie"),
    QStringLiteral("NUMERO\t7\tNúmero"),
    QStringLiteral("NUMEROFACTURAPROVEEDOR\t20\tNº Factura Proveedor"),
    QStringLiteral("FECHAALTAFACTURA\t11\tFecha"),
    QStringLiteral("CODIGOPROVEEDOR\t9\tCód."),
    QStringLiteral("NOMBREPROVEEDOR\t35\tProvedor"),
    QStringLiteral("REFERENCIAALBARAN\t25\tReferencia"),
    QStringLiteral("CODIGOPOSTALPROVEEDOR\t10\tCód. Postal"),
    QStringLiteral("NOMBREFORMASPAGO\t35\tForma Pago"),
    QStringLiteral("TOTALBRUTO\t18\tBruto"),
    QStringLiteral("IMPORTEDESCUENTOPRONTOPAG\t13\tDescuento P.P."),
    QStringLiteral("IMPORTEINCREMENTOFINANCIA\t22\tIncremento Financiación"),
    QStringLiteral("PORTESMASGASTOS\t10\tPor.+Gas."),
    QStringLiteral("BASEIMPONIBLE\t13\tBase Imponible"),
    QStringLiteral("PORCENTAJEIVA\t7\t% I.V.A."),
    QStringLiteral("PORCENTAJERECARGO\t10\t% Recargo"),
    QStringLiteral("IMPORTEIVA\t13\tImporte I.V.A."),
    QStringLiteral("IMPORTERECARGO\t15\tImporte Recargo"),
    QStringLiteral("TOTALES\t19\tTotales"),
    QStringLiteral("IMPORTEPAGADO\t10\tImporte Pagado"),
    QStringLiteral("PENDIENTEPAGO\t10\tPendiente Pago"),
    QStringLiteral("CONTABILIZADO\t12\tContabilizado"),
    QStringLiteral("CODIGOIVA\t4\tCód. Tipo I.V.A."),
    QStringLiteral("NOMBREIVA\t35\tTipo I.V.A."),
};

// The amounts and percentages of the per-base rows and their display kinds.
const std::vector<GrupoCampos> &gruposBases()
{
    // Built once, at the first call, and returned by reference from then on. The list is shared by
    // the grid's rows and, through gruposImpresion, by the print datasets, so a name added here
    // changes both.
    static const std::vector<GrupoCampos> g = {
        {ClaseCampo::ImportePrecio,
         {"BASEIMPONIBLE", "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEINCREMENTOFINANCIA", "IMPORTEDESCUENTOPRONTOPAG",
          "TOTALPORTES", "TOTALGASTOS", "TOTALFACTURA", "TOTALBASE", "TOTALIVA", "TOTALRECARGO", "IMPORTERETENCION",
          "TOTALBRUTO", "PORTESMASGASTOS", "TOTALES", "IMPORTEPAGADO", "PENDIENTEPAGO"}},
        {ClaseCampo::PorcentajeMoneda,
         {"PORCENTAJEIVA", "PORCENTAJERECARGO", "INCREMENTOFINANCIACION", "DESCUENTOPRONTOPAGO",
          "DESCUENTOPRONTOPAGO1", "PORCENTAJERETENCION", "PORCENTAJERECGASTOS", "PORCENTAJEIVAGASTOS"}}};
    return g;
}

// The print datasets show what the grids show: the base rows' amounts and percentages as the
// per-base grid, the sums as the footers (the currency's display decimals).
const std::vector<GrupoCampos> &gruposImpresion()
{
    // The lambda runs once and starts from a copy of gruposBases, so the grid's own list never
    // receives the sum fields.
    static const std::vector<GrupoCampos> g = [] {
        std::vector<GrupoCampos> v = gruposBases();
        v.push_back({ClaseCampo::Importe,
                     {"SUMATOTALBRUTO", "SUMATOTALBASE", "SUMATOTALIVA", "SUMATOTALRECARGO", "SUMATOTALPORTESMASGASTOS",
                      "SUMATOTALFACTURA", "SUMATOTALPRONTOPAGO", "SUMATOTALFINANCIACION", "SUMAIMPORTEPAGADO",
                      "SUMAPENDIENTEPAGO", "SUMABASE", "SUMAIVA", "SUMARECARGO", "SUMABIR"}});
        return v;
    }();
    return g;
}

void disenoImpresion(data::DataSet &ds)
{
    AplicarDiseno(ds, MonedaEmpresaSesion, MonedaEmpresaSesion, gruposImpresion(), true);
}

// The statement with the ORDER line the grid's query has now: a sort of the grid (a column
// title or the corner button) rewrites that line, and the print lists the rows as shown.
ConsultaLineas conOrdenDe(const ConsultaLineas &c, const QStringList &mostrada)
{
    auto ultimaOrden = [](const QStringList &l) {
        for (int i = int(l.size()) - 1; i >= 1; --i)
            if (l[i].toUpper().contains(QLatin1String("ORDER")))
                return i;
        return -1;
    };
    const int propia = ultimaOrden(c.lineas()), deRejilla = ultimaOrden(mostrada);
    // If either statement has no ORDER line there is nothing to carry over, and the statement goes
    // back unchanged with its own ordering.
    if (propia < 0 || deRejilla < 0)
        return c;
    QStringList lineas = c.lineas();
    lineas[propia] = mostrada[deRejilla];
    // The new object is built from the lines alone, so the bound values have to be copied across
    // one by one. Without the loop the print would run with its parameters unset.
    ConsultaLineas r(lineas);
    for (const auto &[nombre, valor] : c.parametros())
        r.asignar(nombre, valor);
    return r;
}

// A statement and its bound values into a query, with the company.
void abrirCon(TqnIBQuery &q, const ConsultaLineas &c)
{
    // The old result and its prepared form are dropped before the text changes. The company is set
    // after aplicar because the parameter belongs to the new statement, and it is read from the
    // session at each opening.
    q.close();
    q.unprepare();
    c.aplicar(q);
    q.setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
    q.open();
    q.first();
}

} // namespace

TFormResumenIVAS::TFormResumenIVAS(QWidget *parent)
    : TFormInforme(parent, "FormResumenIVAS", u"Resumen I.V.A."_qs, u"resumeniva.htm"_qs)
{
    // These queries must exist before crearPagina runs, which stores qArticulosStock and
    // TotalesArticulosStock in the per-base page and ties the first to its grid.
    qArticulosStock = CrearConsulta("qArticulosStock");
    TotalesArticulosStock = CrearConsulta("TotalesArticulosStock");
    TotalesTiposIVA = CrearConsulta("TotalesTiposIVA");
    // Until the first run the totals per VAT rate are the whole company's.
    ConsultaTotalesTiposIVAInicial().aplicar(*TotalesTiposIVA);
    // The per-base rows open on every activation; until the first run with the whole company.
    m_consultas.bases = ConsultaBasesInicial();
    m_consultas.totalesBases = ConsultaTotalesBasesInicial();
    m_consultas.bases.aplicar(*qArticulosStock);
    // The formats are put on the fields before each opening, so they also hold after a new run or
    // a sort has changed the statement. Every floating-point field then gets its text from
    // ObtenerTextoCampo, whether or not gruposBases names it.
    qArticulosStock->beforeOpen = [](data::DataSet &ds) {
        AplicarDiseno(ds, MonedaEmpresaSesion, MonedaEmpresaSesion, gruposBases());
        for (int i = 0; i < ds.fieldCount(); ++i)
            if (data::isFloatType(ds.field(i)->dataType()))
                ds.field(i)->onGetText = ObtenerTextoCampo;
    };
    // Origins are set again after each opening, because the sort methods refuse a field whose
    // origin is empty.
    qArticulosStock->afterOpen = [this](data::DataSet &) { asignarOrigenes(); };

    crearSeleccion();
    // Both pages are built whatever the mode is, since the mode can change between showings.
    // FormShow hides the one not in use.
    Movimientos = crearPagina(false);
    Bases = crearPagina(true);
    PopupMenuConsulta = new QMenu(this);
    PopupMenuConsulta->setObjectName(QStringLiteral("PopupMenuConsulta"));
    QAction *asc = PopupMenuConsulta->addAction(QStringLiteral("    Ordenar el Campo:  Ascendentemente"));
    asc->setObjectName(QStringLiteral("OrdenarelCampoAscendente"));
    PopupMenuConsulta->addSeparator();
    QAction *desc = PopupMenuConsulta->addAction(QStringLiteral("    Ordenar el Campo:  Descendentemente"));
    desc->setObjectName(QStringLiteral("OrdenarelCampoDescendente"));
    connect(asc, &QAction::triggered, this, [this] { OrdenarPorCampo(true); });
    connect(desc, &QAction::triggered, this, [this] { OrdenarPorCampo(false); });

    // Every run from the button prints; a failed run does not.
    Impresion = {ImprimirTras::CadaEjecucion, false, true};
    // The request is put together when the print asks for it, not here, so it sees the mode, the
    // statements and the BasesIVA flag of that moment.
    Peticion = [this] { return peticionListado(); };
}

TFormResumenIVAS::~TFormResumenIVAS()
{
    // The global is cleared only if it still refers to this form, so destroying an older instance
    // does not lose a newer one.
    if (FormResumenIVAS == this)
        FormResumenIVAS = nullptr;
}

// Builds the selection page from top to bottom. The row counter goes through each helper in turn,
// so the order of the calls is the order of the rows. Suppliers and payment methods write to
// m_rangos, while VAT types, series and numbers are kept in m_seleccion. SeleccionActual later
// joins the two.
void TFormResumenIVAS::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    rangos->setTitle(QStringLiteral("Selección de datos."));
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    std::tie(ProveedoresDesde, ProveedoresHasta, ProveedoresTodos) =
        CrearRango(Entidad::Proveedores, m_rangos, g, fila, {.titulo = QStringLiteral("Proveedores")}).Controles();
    std::tie(FormaPagosDesde, FormaPagosHasta, FormaPagoTodas) =
        CrearRango(Entidad::FormasPago, m_rangos, g, fila,
                   {.titulo = QStringLiteral("Forma Pago"), .todos = QStringLiteral("Todas"),
                    .desde = QStringLiteral("FormaPagosDesde"), .hasta = QStringLiteral("FormaPagosHasta"),
                    .casilla = QStringLiteral("FormaPagoTodas")})
            .Controles();

    // The VAT types, shown per base only.
    std::tie(PanelTiposIVA, TipoIvasDesde, TipoIvasHasta, TipoIvasTodos) =
        CrearPanelTiposIVA(*this, g, fila, QStringLiteral("Tipo I.V.A."), "TipoIvasDesde", "TipoIvasHasta",
                           "TipoIvasTodos", &m_seleccion.TipoIvaDesde, &m_seleccion.TipoIvaHasta)
            .Controles();

    // No member of m_seleccion is tied to the dates here. SeleccionActual reads them through
    // LeerFechas at each use.
    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral("Fecha Factura")}).Controles();

    // Series and numbers: the lookups list the company's purchase invoices.
    const DefinicionEntidad &facturas = DefinicionDe(Entidad::FacturasCompra);
    std::tie(SeriesDesde, SeriesHasta, SeriesTodas) =
        CrearRango(Entidad::SeriesFacturas, m_rangos, g, fila,
                   {.titulo = QStringLiteral("Series"), .todos = QStringLiteral("Todas "),
                    .desde = QStringLiteral("SeriesDesde"), .hasta = QStringLiteral("SeriesHasta"),
                    .casilla = QStringLiteral("SeriesTodas"), .sql = facturas.sql, .formato = facturas.formato,
                    .enlazar = false,
                    .despuesTodos =
                        [this] {
                            // Series and numbers share one box, so both ranges are emptied
                            // together. SeleccionActual starts from a copy of m_seleccion, and
                            // values left here from an earlier choice would travel with it.
                            m_seleccion.SerieDesde.clear();
                            m_seleccion.SerieHasta.clear();
                            m_seleccion.NumeroDesde.clear();
                            m_seleccion.NumeroHasta.clear();
                        }})
            .Controles();
    std::tie(NumerosDesde, NumerosHasta) =
        CrearRangoTexto(Entidad::FacturasCompra, QStringLiteral("Números"), g, fila, QStringLiteral("NumerosDesde"),
                        QStringLiteral("NumerosHasta"), SeriesTodas)
            .Ediciones();
    // Confirming a lookup picks a whole invoice, so series and number are taken together. Picking
    // series A, number 120 at the lower end gives A/120 to A/120; then picking A/150 at the upper
    // end moves only that end, giving A/120 to A/150.
    auto confirmada = [this](bool desde) {
        TqnDBEditLookup *e = desde ? SeriesDesde : SeriesHasta;
        data::DataSet *r = e->DataSetResultado();
        // Without an open result there is no row to read, and the stored range stays as it was.
        if (!r || !r->isActive())
            return;
        const QString serie = r->fieldByName(QStringLiteral("CODIGO"))->asString();
        const QString numero = r->fieldByName(QStringLiteral("NUMERO"))->asString();
        // The upper end is written for both lookups; the block below adds the lower end only when
        // that one was confirmed. The members are set by hand because setText on a line edit does
        // not emit textEdited, so the connections further down would not store the new number.
        m_seleccion.SerieHasta = serie;
        m_seleccion.NumeroHasta = numero;
        NumerosHasta->setText(numero);
        if (desde) {
            m_seleccion.SerieDesde = serie;
            m_seleccion.NumeroDesde = numero;
            SeriesHasta->setText(serie);
            NumerosDesde->setText(numero);
        }
    };
    SeriesDesde->OnConfirmarCambios = [confirmada](QObject *) { confirmada(true); };
    SeriesHasta->OnConfirmarCambios = [confirmada](QObject *) { confirmada(false); };
    // The number edits: leaving one, or typing a digit, stores its text as it then stands (the
    // digit included).
    for (QLineEdit *e : {NumerosDesde, NumerosHasta}) {
        // The pointer leads to a member of the form and is copied into both lambdas. The form is
        // the context object of the connections, so they end with it and cannot write to a
        // destroyed member.
        QString *destino = e == NumerosDesde ? &m_seleccion.NumeroDesde : &m_seleccion.NumeroHasta;
        connect(e, &QLineEdit::textEdited, this, [destino](const QString &t) { *destino = t; });
        connect(e, &QLineEdit::editingFinished, this, [destino, e] { *destino = e->text(); });
    }

    // Postcode prefix and reference: plain edits with their "Todos" box.
    CrearFilasCodigoPostalReferencia(g, fila, 25); // the invoices' REFERENCIAALBARAN
    // The row after the last one takes the spare height, which keeps the ranges together at the
    // top of the box.
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    // Options: situation, kind of invoice, listing type and ordering.
    auto *medio = new QVBoxLayout;
    // The position of an item is the value stored in Situacion. "Pagadas" is the third, so
    // choosing it gives 2, which means paid exactly. Reordering the texts would change what the
    // statements select.
    qnRadioGroupSituacion = pasosinforme::GrupoRadio(
        p, "qnRadioGroupSituacion", QStringLiteral("Situación..."),
        {QStringLiteral("  Todas"), QStringLiteral("  Pendientes de Pago"), QStringLiteral("  Pagadas"),
         QStringLiteral("  Parcialmente Pagadas")},
        2);
    // The position is the value stored in TipoDocumento here too: "Fact. Con Retención" is the
    // fourth item and gives 3. A new item also needs the upper bound of 4 in SeleccionActual
    // raised.
    RadioGroupTipoDocumentoConsulta = pasosinforme::GrupoRadio(
        p, "RadioGroupTipoDocumentoConsulta", QStringLiteral("Tipo de Facturas..."),
        {QStringLiteral("  Todas"), QStringLiteral("  Fact. Traspasadas"), QStringLiteral("  Fact. No Traspasadas"),
         QStringLiteral("  Fact. Con Retención"), QStringLiteral("  Fact. Sin Retención")});
    medio->addWidget(qnRadioGroupSituacion);
    medio->addWidget(RadioGroupTipoDocumentoConsulta);
    // The items of mode 0 only fill the group for now. FormShow replaces them with those of the
    // current mode.
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, TiposListadoResumenIVAS(0),
                                                           [this] { EstablecerOrdenacion(); });
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, medio, QStringLiteral("Ordenación Por..."));
    // The activated signal comes from a choice by the user only, so setting the index from code
    // does not refresh the ordering and needs its own call to EstablecerOrdenacion.
    connect(OrdenarPor, &QComboBox::activated, this, [this] { EstablecerOrdenacion(); });
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, SpeedButtonCerrar2,
                                 [this] { BotonConfirmarClick(); }, "SpeedButtonCerrar2");
}

// Builds one result page, with its grid, datasets, footers, sorting and totals button, for
// per-base rows if the argument is true and per-invoice rows otherwise. The caller keeps the
// returned pointer in Bases or Movimientos, which the sort methods use to get from a grid to its
// query.
PaginaResultado *TFormResumenIVAS::crearPagina(bool bases)
{
    NombresResultado n = NombresResumenFacturas(bases);
    n.cerrar = "SpeedButtonCerrar";
    auto *r = new PaginaResultado(*this, QStringLiteral("Detalle"), n);
    TqnDBGrid *g = r->Rejilla;
    (bases ? qnDBGridConDetalleBases : qnDBGridMovimientos) = g;
    // Each mode has its own file name, because the two grids have different columns and their
    // layouts must not overwrite each other.
    r->Fichero = bases ? QStringLiteral("ResumenFacturasPorBases.ini") : QStringLiteral("ResumenFacturas.ini");
    r->Columnas(bases ? kColumnasBases : kColumnasFacturas, {QStringLiteral("CONTABILIZADO;CheckBox;1;0")});
    r->AplicarColores(PaginaResultado::Colores::Documentos);
    r->PrefijoExcel = QString();
    if (bases) {
        r->Filas = qArticulosStock;
        r->Totales = TotalesArticulosStock;
        // Each pair reads column=sum field. The column belongs to the rows and the sum to the
        // totals dataset, so TOTALES shows SUMATOTALFACTURA under the per-base grid.
        r->Pies = PiesDeCampos({"BASEIMPONIBLE=SUMATOTALBASE", "IMPORTEIVA=SUMATOTALIVA",
                                "IMPORTERECARGO=SUMATOTALRECARGO", "PORTESMASGASTOS=SUMATOTALPORTESMASGASTOS",
                                "TOTALES=SUMATOTALFACTURA", "IMPORTEDESCUENTOPRONTOPAG=SUMATOTALPRONTOPAGO",
                                "IMPORTEINCREMENTOFINANCIA=SUMATOTALFINANCIACION"});
        auto *ds = new data::DataSource(this);
        ds->setObjectName(QStringLiteral("dsArticulosStock"));
        ds->setDataSet(qArticulosStock);
        g->setDataSource(ds);
    } else if (IBDatosCompras) {
        // These queries are shared through the module, not owned by the form. When the module is
        // absent the page is still created, but gets no rows, totals or data source, so later code
        // has to test for that.
        r->Filas = IBDatosCompras->qFacturasCompra;
        r->Totales = IBDatosCompras->qTotalesFacturasCompra;
        r->Pies = PiesDeCampos({"TOTALBRUTO=SUMATOTALBRUTO", "TOTALBASE=SUMATOTALBASE", "TOTALIVA=SUMATOTALIVA",
                                "TOTALRECARGO=SUMATOTALRECARGO", "PORTESMASGASTOS=SUMATOTALPORTESMASGASTOS",
                                "TOTALFACTURA=SUMATOTALFACTURA", "IMPORTEDESCUENTOPRONTOPAG=SUMATOTALPRONTOPAGO",
                                "IMPORTEINCREMENTOFINANCIA=SUMATOTALFINANCIACION", "IMPORTEPAGADO=SUMAIMPORTEPAGADO",
                                "PENDIENTEPAGO=SUMAPENDIENTEPAGO"});
        g->setDataSource(IBDatosCompras->dsFacturasCompraQuery);
        r->DisenoFilas = [](int empresa, int mostrada) { IBDatosCompras->SetqnCamposFacturasCompra(empresa, mostrada); };
    }
    // Both pages use the same method, which chooses its branch by Tipo_Entrada and not by the page
    // that called it.
    r->Construir = [this] { construir(); };
    // Each footer: the total as its column shows its amounts.
    g->OnUpdateFooter = [r](TqnDBGrid &rejilla) {
        // The totals can be closed while the grid repaints, for example after construir has closed
        // the per-invoice ones. The footers are then left as they are.
        if (!r->Totales || !r->Totales->isActive())
            return;
        // A pair whose sum field is missing from the totals is skipped, so one absent column does
        // not stop the others.
        for (const auto &[columna, campo] : r->Pies)
            if (const data::Field *t = r->Totales->findField(campo))
                PieComoColumna(rejilla, columna, t->asFloat());
    };
    g->TitleButtons = true;
    g->OnTitleButtonClick = [this, g](const QString &campo) { MostrarMenuOrdenacion(*g, campo); };
    if (auto *esquina = g->findChild<QAbstractButton *>()) {
        // Dropping every connection of the corner button first removes its built-in action, so a
        // click only opens the column sort. Doing this after the connect would remove the new
        // handler as well.
        esquina->disconnect();
        connect(esquina, &QAbstractButton::clicked, this, [this, g] { OrdenarPorColumnas(*g); });
    }
    // Both buttons call the same slot and differ in their object names. Only the per-invoice one
    // is kept in a member.
    if (!bases) {
        SpeedButtonSoloTotales = boton(r->Pagina, "SpeedButtonSoloTotales", QStringLiteral("Sólo Totales (Resumen)"));
        r->Abajo->insertWidget(0, SpeedButtonSoloTotales);
        connect(SpeedButtonSoloTotales, &QPushButton::clicked, this, &TFormResumenIVAS::SpeedButtonSoloTotalesClick);
    } else {
        auto *solo = boton(r->Pagina, "SpeedButtonSoloTotalesBases", QStringLiteral("Sólo Totales (Resumen)"));
        r->Abajo->insertWidget(0, solo);
        connect(solo, &QPushButton::clicked, this, &TFormResumenIVAS::SpeedButtonSoloTotalesClick);
    }
    return r;
}

// The base class handles the event first and its result is what is returned. The visibility test
// skips activations that arrive while the form is not on screen.
bool TFormResumenIVAS::event(QEvent *e)
{
    const bool r = TFormInforme::event(e);
    if (e->type() == QEvent::WindowActivate && isVisible())
        FormActivate();
    return r;
}

// Reopens the per-base rows each time the window becomes active, so they reflect the current data
// and company. The statement text is not replaced, so the last run's selection and any sort
// remain. This happens in both modes.
void TFormResumenIVAS::FormActivate()
{
    // This is reached from event(), and Qt does not support exceptions passing through its event
    // handling, so a failure ends here as a message.
    try {
        qArticulosStock->close();
        qArticulosStock->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
        qArticulosStock->open();
    } catch (...) {
        MostrarMensaje(QStringLiteral("Error en la consulta"), TextoExcepcion(std::current_exception()), 2);
    }
}

// Returns the form to its starting state at each showing: dates reset, the other ranges open,
// first listing type, selection page in front. It reads Tipo_Entrada, so the caller sets the mode
// beforehand.
void TFormResumenIVAS::FormShow()
{
    AsignarEmpresaBuscadores(*this);
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    // The date range is active after every showing.
    MarcarTodos(FechasTodas, false);
    for (QCheckBox *c : {TipoIvasTodos, FormaPagoTodas, ProveedoresTodos, SeriesTodas})
        MarcarTodos(c, true);
    BasesIVA = false;
    const bool bases = Tipo_Entrada == 1;
    fcLabelTitulo->setText(bases ? QStringLiteral("Listado Resumen Facturas Por Bases")
                                 : QStringLiteral("Listado Resumen Facturas"));
    // The items depend on the mode and have to be in place, with one selected, before
    // EstablecerOrdenacion below looks up the ordering by that index.
    RadioGroupTipoListado->setItems(TiposListadoResumenIVAS(Tipo_Entrada));
    RadioGroupTipoListado->setItemIndex(0);
    PanelTiposIVA->setVisible(bases);
    // One result page, the mode's.
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(Movimientos->Pagina), !bases);
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(Bases->Pagina), bases);
    // The active result is chosen first, so that the layout loaded next is that of the visible
    // grid.
    ResultadoActivo = bases ? Bases : Movimientos;
    ResultadoActivo->CargarDisposicion();
    EstablecerOrdenacion();
    MostrarPagina(TabSheetSeleccion);
}

// Starts from m_seleccion, which holds the VAT types, series, numbers and ORDER BY line, then adds
// the ranges of m_rangos and the state of the controls. The result is a copy, so a run or print
// can keep it while the user goes on editing.
SeleccionResumenIVAS TFormResumenIVAS::SeleccionActual() const
{
    SeleccionResumenIVAS s = m_seleccion;
    s.ProveedoresTodos = Todos(Entidad::Proveedores);
    s.ProveedorDesde = m_rangos.ProveedorDesde;
    s.ProveedorHasta = m_rangos.ProveedorHasta;
    s.FormaPagoTodas = Todos(Entidad::FormasPago);
    s.FormaPagoDesde = m_rangos.FormaPagoDesde;
    s.FormaPagoHasta = m_rangos.FormaPagoHasta;
    // Per invoice the VAT type panel is hidden, so its range is switched off whatever the box
    // says. With Tipo_Entrada 1 the box decides.
    s.TipoIvasTodos = Tipo_Entrada != 1 || TipoIvasTodos->isChecked();
    s.SeriesTodas = Todos(Entidad::SeriesFacturas);
    LeerCodigoPostalReferencia(s);
    pasosinforme::LeerFechas(*this, s);
    // The index is kept within the known values: -1, when nothing is selected, becomes 0, which is
    // every invoice. The next line does the same up to 4.
    s.Situacion = qBound(0, qnRadioGroupSituacion->ItemIndex(), 3);
    s.TipoDocumento = qBound(0, RadioGroupTipoDocumentoConsulta->ItemIndex(), 4);
    return s;
}

void TFormResumenIVAS::EstablecerOrdenacion()
{
    // The second entry of the combo, index 1, means by name. If the mode has no such item, the
    // caption and the ORDER BY line keep their earlier values.
    const auto o = OrdenacionResumenIVAS(Tipo_Entrada, RadioGroupTipoListado->ItemIndex(), OrdenarPor->currentIndex() == 1);
    if (!o)
        return;
    MostrarOrden(o->TipoListado, o->OrdenadoPor);
    // The line is only stored here. It reaches the queries when construir next builds the
    // statements, so changing the listing type does not reorder rows already shown.
    m_seleccion.OrderBy = o->OrderBy;
}

// The ordering is refreshed before the run because the statements take their ORDER BY line from
// m_seleccion. An invalid selection stops everything before any query is touched.
void TFormResumenIVAS::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    EstablecerOrdenacion();
    ObtenerListado();
}

// Builds the statements of the current selection and loads them into the queries of the mode. The
// totals are run here, while the detail query only receives its statement, values and company and
// is not opened by this method.
void TFormResumenIVAS::construir()
{
    // All five statements are kept, not just those of this mode, so that a print can run them
    // again later with the values of this run.
    m_consultas = ConstruirConsultasResumenIVAS(SeleccionActual());
    if (Tipo_Entrada == 1) {
        abrirCon(*TotalesArticulosStock, m_consultas.totalesBases);
        // The footers show the sums with the currency's decimals.
        disenoImpresion(*TotalesArticulosStock);
        abrirCon(*TotalesTiposIVA, m_consultas.totalesTipos);
        // Applying the statement replaces the text, so the company has to be set again afterwards.
        m_consultas.bases.aplicar(*qArticulosStock);
        qArticulosStock->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
    } else if (IBDatosCompras) {
        abrirCon(*IBDatosCompras->qTotalesFacturasCompra, m_consultas.totalesFacturas);
        abrirCon(*TotalesTiposIVA, m_consultas.totalesTipos);
        m_consultas.facturas.aplicar(*IBDatosCompras->qFacturasCompra);
        IBDatosCompras->qFacturasCompra->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
        // The per-invoice totals end up closed, with their statement still loaded. peticionListado
        // opens them together with the rows if it finds the rows closed.
        IBDatosCompras->qTotalesFacturasCompra->close();
    }
    // Reached only if nothing above threw. From here on the totals-only print uses the stored
    // statement per VAT rate; before that it uses the initial one.
    m_ejecutado = true;
}

// Runs after each opening of the per-base rows. A non-empty origin is what lets a field through
// the sort methods: BASEIMPONIBLE gets BASESFACTURACOMPRA.BASEIMPONIBLE. Fields missing from the
// result are skipped.
void TFormResumenIVAS::asignarOrigenes()
{
    // The base values come from the national bases; the date from the invoice. The sums of other
    // columns have no origin and cannot be sorted on.
    for (const char *c : {"BASEIMPONIBLE", "PORCENTAJEIVA", "IMPORTEIVA", "PORCENTAJERECARGO", "IMPORTERECARGO"})
        if (data::Field *f = qArticulosStock->findField(QLatin1String(c)))
            f->setOrigin(QStringLiteral("BASESFACTURACOMPRA.") + QLatin1String(c));
    if (data::Field *f = qArticulosStock->findField(QStringLiteral("FECHAALTAFACTURA")))
        f->setOrigin(QStringLiteral("FACTURASCOMPRA.FECHAALTAFACTURA"));
}

// Any grid other than the per-base one counts as the per-invoice grid. The sort methods check the
// result for null before using it.
data::DataSet *TFormResumenIVAS::consultaDe(TqnDBGrid &rejilla) const
{
    return (&rejilla == qnDBGridConDetalleBases ? Bases : Movimientos)->Filas;
}

void TFormResumenIVAS::MostrarMenuOrdenacion(TqnDBGrid &rejilla, const QString &campo)
{
    // The menu actions carry no arguments, so the grid and field are remembered here for
    // OrdenarPorCampo to read when one is chosen.
    m_rejillaOrden = &rejilla;
    m_campoOrden = campo;
    const QList<QAction *> acciones = PopupMenuConsulta->actions();
    // The actions are found by position: 0 is ascending, 1 the separator and 2 descending. Adding
    // an entry to the menu in the constructor shifts these indices.
    acciones.at(0)->setText(QStringLiteral("Ordenar Ascendente por el Campo:   ") + campo);
    acciones.at(2)->setText(QStringLiteral("Ordenar Descendente por el Campo:   ") + campo);
    try {
        pasosinforme::MenuEnCursor(*PopupMenuConsulta);
    } catch (...) {
        MostrarMensaje(QStringLiteral("Error"), QStringLiteral("No se puede ordenar por este campo"), 2);
    }
}

void TFormResumenIVAS::OrdenarPorCampo(bool ascendente)
{
    // Sorting runs the statement again, with the selection as it stands.
    if (!SeleccionValida())
        return;
    data::DataSet *consulta = m_rejillaOrden ? consultaDe(*m_rejillaOrden) : nullptr;
    if (!consulta)
        return;
    data::DataSet &q = *consulta;
    data::Field *f = q.findField(m_campoOrden);
    // Both an unknown field and one without an origin, such as a computed sum, are turned away
    // before the statement is changed.
    if (!f || f->origin().isEmpty()) {
        MostrarMensaje(QStringLiteral("Error"), QStringLiteral("No se puede ordenar por este Campo."), 2);
        return;
    }
    try {
        // The statement names the field by its own column in the result, which the query checks.
        OrdenarConsultaPorColumna(ascendente, f->fieldName(), q);
        (m_rejillaOrden == qnDBGridConDetalleBases ? Bases : Movimientos)->Repintar();
    } catch (...) {
        // A failed sort is shown and the form carries on. The repaint is inside the try block, so
        // it is skipped in that case.
        MostrarErrorYContinuar(std::current_exception());
    }
}

void TFormResumenIVAS::OrdenarPorColumnas(TqnDBGrid &rejilla)
{
    if (!SeleccionValida())
        return;
    // The list is loaded before it is read, and the method gives up if the grid has none or its
    // page has no query.
    rejilla.CargarListaInicial();
    data::DataSet *consulta = consultaDe(rejilla);
    if (!rejilla.ListaInicialColumnas() || !consulta)
        return;
    QStringList elegidos;
    if (ElegirColumnas)
        ElegirColumnas(*rejilla.ListaInicialColumnas(), elegidos);
    else
        SeleccionarOrdenColumnas(*rejilla.ListaInicialColumnas(), elegidos, rejilla);
    // An empty choice leaves the present order alone and does not run the statement again.
    if (elegidos.isEmpty())
        return;
    data::DataSet &q = *consulta;
    // Only fields of the query with an origin column, each by its own column in the result.
    QStringList campos;
    // The text before the first tab is the field name, so "NUMERO\t10\tNúmero" gives NUMERO.
    // Unlike the single-column sort, fields that cannot be sorted on are left out without a
    // message.
    for (const QString &c : elegidos) {
        const data::Field *f = q.findField(c.section(QLatin1Char('\t'), 0, 0).trimmed());
        if (f && !f->origin().isEmpty())
            campos << f->fieldName();
    }
    if (campos.isEmpty())
        return;
    try {
        // The names are joined in the order they were chosen, for example "FECHAALTAFACTURA,
        // NUMERO", so the first is the main key. The sort from here is requested as ascending.
        OrdenarConsultaPorColumna(true, campos.join(QStringLiteral(", ")), q);
        (&rejilla == qnDBGridConDetalleBases ? Bases : Movimientos)->Repintar();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

void TFormResumenIVAS::SpeedButtonSoloTotalesClick()
{
    // The flag has to be up while ImprimirListado runs, because peticionListado reads it to choose
    // the totals-only print. It is lowered afterwards so that the next print lists the detail
    // again.
    BasesIVA = true;
    ImprimirListado();
    BasesIVA = false;
}

// Describes a print: its listing type, the datasets it reads, the main one, and a callback that
// loads the selection record. BasesIVA selects the totals per VAT rate; otherwise the mode selects
// between per-base and per-invoice datasets.
PeticionListado TFormResumenIVAS::peticionListado()
{
    const SeleccionResumenIVAS s = SeleccionActual();
    const int item = RadioGroupTipoListado->ItemIndex();
    const ImpresionResumenIVAS impresion = ImpresionListadoResumenIVAS(Tipo_Entrada, item);
    PeticionListado p;
    OpcionesListadoResumenIVAS o;
    o.OrdenadoPor = LabelOrdenaporPor->text();
    o.Usuario = UsuarioSesion;
    o.FechaDesde = FechasDesde->date();
    o.FechaHasta = FechasHasta->date();
    // The print datasets take the statements with every bound value.
    auto copiar = [](TqnIBQuery &destino, const ConsultaLineas &c) {
        abrirCon(destino, c);
        disenoImpresion(destino);
    };
    if (BasesIVA) {
        p.Tipo = kTipoListadoTotalesIVA;
        o.TipoListado = kTipoListadoTotalesIVA;
        if (IBDatosCompras) {
            // This button can be used before any run, when m_consultas holds no statement for the
            // VAT rates. The initial one then gives the totals of the whole company.
            copiar(*IBDatosCompras->TotalesTiposIVA1,
                   m_ejecutado ? m_consultas.totalesTipos : ConsultaTotalesTiposIVAInicial());
            p.Datasets = {{QStringLiteral("TotalesTiposIVA1"), IBDatosCompras->TotalesTiposIVA1}};
            p.Principal = IBDatosCompras->TotalesTiposIVA1;
        }
    } else {
        // The form's own TipoListado changes only for detail prints, so a totals-only print leaves
        // it as it was.
        TipoListado = impresion.TipoListado;
        p.Tipo = impresion.TipoListado;
        o.TipoListado = impresion.TipoListado;
        o.Bandera = impresion.Bandera;
        if (IBDatosCompras && Tipo_Entrada == 1) {
            // A sort changes the grid's query but not m_consultas, so the ORDER line is taken from
            // the query's present text. The totals below have no order to carry over.
            copiar(*IBDatosCompras->qBasesFacturasCompra, conOrdenDe(m_consultas.bases, qArticulosStock->sql()));
            copiar(*IBDatosCompras->qTotalesBasesFacturasCompra, m_consultas.totalesBases);
            p.Datasets = {{QStringLiteral("qBasesFacturasCompra"), IBDatosCompras->qBasesFacturasCompra},
                          {QStringLiteral("qTotalesBasesFacturasCompra"), IBDatosCompras->qTotalesBasesFacturasCompra}};
            p.Principal = IBDatosCompras->qBasesFacturasCompra;
        } else if (IBDatosCompras) {
            TqnIBQueryCalculada &f = *IBDatosCompras->qFacturasCompra;
            // Rows already open are printed as they stand, sort included. If they are closed, rows
            // and totals are both opened with the session's company, and the totals are closed
            // first so that they run again.
            if (!f.isActive()) {
                f.setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
                f.open();
                IBDatosCompras->qTotalesFacturasCompra->close();
                IBDatosCompras->qTotalesFacturasCompra->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
                IBDatosCompras->qTotalesFacturasCompra->open();
            }
            disenoImpresion(*IBDatosCompras->qTotalesFacturasCompra);
            p.Datasets = {{QStringLiteral("qFacturasCompra"), &f},
                          {QStringLiteral("qTotalesFacturasCompra"), IBDatosCompras->qTotalesFacturasCompra}};
            p.Principal = &f;
        }
    }
    const ArgumentosSeleccion args = ArgumentosListadoResumenIVAS(s, o);
    // The arguments are captured by value, because the locals they were built from are gone when
    // the callback runs. DatosInformes is tested at that moment, not now.
    p.Seleccion = [args] {
        if (DatosInformes)
            DatosInformes->CargarRxDatosSeleccion(args);
    };
    return p;
}
