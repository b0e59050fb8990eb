/*
 * Shows what one customer has bought since a date, as totals per article on one page and as single
 * delivery-note lines on the other, with a second window for the lines of one article. A change of
 * date, address or page ends in CargarPagina, which turns the current criteria into a statement
 * and hands it to abrir; opening the query sets formats, labels and origins, and each line then
 * gets its calculated fields. The line query, its totals and FieldName are shared by both windows,
 * so each use must load its own lines first. Footers print stored totals, which have to be summed
 * after the load and before the footer is written.
 */
#include "reports/clientes/historicoarticulos/tformhistoricoarticulosporcliente.h"

#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/formatocampos.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/monedas.h"
#include "core/servicios/seleccion.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/text/numberformat.h"
#include "reports/comun/controlesinforme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

// Both pointers clear themselves when their window is destroyed, so they can be tested for null.
// The first is set by the constructor, the second just before the detail window runs.
QPointer<TFormHistoricoArticulosPorCliente> FormHistoricoArticulosPorCliente;
QPointer<TFormVerDetalleHistoricoArticuloCliente> FormVerDetalleHistoricoArticuloCliente;
// When set, this runs in place of exec() and receives the detail window already filled with lines,
// texts and footer. Its return value is ignored.
std::function<int(QDialog &dialogo)> TFormHistoricoArticulosPorCliente::EjecutarDetalle;

namespace {

// Each entry is field name, width and title separated by tabs. The names have to match the fields
// of the article query.
const QStringList kColumnasProducto{
    QStringLiteral("NOMBREFAMILIA\t30\tFamilia"),      QStringLiteral("CODIGO\t15\tCód. Artículo"),
    QStringLiteral("NOMBRE\t35\tArtículo"),           QStringLiteral("CAJAS\t8\tCajas"),
    QStringLiteral("CANTIDAD1\t10\tCantidad 1"),      QStringLiteral("CANTIDAD2\t10\tCantidad 2"),
    QStringLiteral("FECHAALBARAN\t16\tFecha Ult. Venta"), QStringLiteral("CODIGOFAMILIA\t4\tCód. Familia")};

// The lines of one article, as the detail window shows them.
const QStringList kColumnasDetalle{
    QStringLiteral("CODIGOSERIE\t5\tSerie"),          QStringLiteral("NUMERO\t10\tNúmero"),
    QStringLiteral("FECHAALBARAN\t14\tFecha Albarán"), QStringLiteral("CAJAS\t8\tCajas"),
    QStringLiteral("CANTIDAD1\t12\tCantidad 1"),       QStringLiteral("CANTIDAD2\t12\tCantidad 2"),
    QStringLiteral("PRECIO\t12\tPrecio"),              QStringLiteral("DESCUENTO1\t8\t% Dto."),
    QStringLiteral("IMPORTELINEA\t10\tImporte Línea"), QStringLiteral("PmcUnitario\t10\tP.M.C."),
    QStringLiteral("CostoLinea\t10\tCosto Línea"),     QStringLiteral("ImporteBeneficio\t10\tImporte Beneficio"),
    QStringLiteral("PorcentajeBeneficioVenta\t10\t% Beneficio")};

// The line page shows the article columns, then the same thirteen columns as the detail window,
// then the family. A change to kColumnasDetalle therefore alters both grids.
QStringList columnasDetallado()
{
    QStringList c{QStringLiteral("CODIGO\t15\tCód. Artículo"), QStringLiteral("NOMBRE\t35\tArtículo")};
    c += kColumnasDetalle;
    c << QStringLiteral("CODIGOFAMILIA\t4\tCód. Familia") << QStringLiteral("NOMBREFAMILIA\t25\tFamilia");
    return c;
}

// Labels of the line query's fields that have no column.
const char *const kEtiquetas[][2] = {
    {"IMPORTECOMISIONES", "Imp. Comisiones"}, {"IMPORTEDESCUENTOS", "Importe Dto."}, {"IMPORTEIVA", "Importe IVA"},
    {"PORCENTAJEIVA", "%  IVA"},           {"PORCENTAJERECARGO", "%  Recargo"},      {"IMPORTERECARGO", "Importe Recargo"},
    {"BASEIMPONIBLE", "Base Imponible"},   {"IMPORTEBRUTO", "Importe Bruto"},        {"BASECOMISION", "Base Comisión"},
    {"PORCENTAJEDESCUENTOS", "%  Dtos."},  {"DESCUENTO2", "Dto. 2"},                 {"DESCUENTO3", "Dto. 3"},
    {"PRECIODIVISA", "Precio Divisa"},     {"PRECIOMEDIOCOSTE", "P.M.C."},           {"DOBLESTOCK", "Doble Stock"},
    {"PmcUnitario", "P.M.C."},             {"CostoLinea", "Costo Línea"},            {"ImporteBeneficio", "Importe Beneficio"},
    {"PorcentajeBeneficioVenta", "% Beneficio"}};

// These names get a quantity format and blank zeros in both queries. The list below is applied to
// the line query alone, with the currency symbol.
const char *const kCantidades[] = {"CAJAS", "CANTIDAD1", "CANTIDAD2"};
const char *const kImportes[] = {"PRECIO",       "IMPORTEDESCUENTOS",    "IMPORTEIVA",      "PORCENTAJEIVA",
                                 "PORCENTAJERECARGO", "IMPORTERECARGO",  "BASEIMPONIBLE",   "IMPORTELINEA",
                                 "IMPORTEBRUTO", "BASECOMISION",         "IMPORTECOMISIONES", "PORCENTAJEDESCUENTOS",
                                 "DESCUENTO1",   "DESCUENTO2",           "DESCUENTO3",      "PRECIODIVISA",
                                 "PRECIOMEDIOCOSTE", "CostoLinea",       "ImporteBeneficio", "PorcentajeBeneficioVenta",
                                 "PmcUnitario"};

// A zero or null value shows as a blank cell; any other through the field's descriptor.
void textoSinCeros(data::Field &f, QString &texto, bool display)
{
    // The null test comes first, so a null is settled without reading a number from it. A sum that
    // comes to exactly 0, such as 5 sold and 5 returned, is also shown blank.
    if (f.isNull() || f.asFloat() == 0) {
        texto.clear();
        return;
    }
    ObtenerTextoCampo(f, texto, display);
}

// The display descriptors of either query in the company currency (SetqnCamposHistorico).
void SetqnCamposHistorico(data::DataSet &ds, bool detallado)
{
    double cambio = 1;
    // Of these variables only decCantidad and decPrecio are used below, together with cambio and
    // simbolo; the others are there because the call needs them as arguments.
    int decimales = 2, decCambio = 0, decPorcentaje = 0, decCantidad = 0, decPrecio = 0;
    QString simbolo;
    ObtenerDatosMonedas(MonedaEmpresaSesion, MonedaEmpresaSesion, cambio, decimales, decCambio, simbolo, decPorcentaje,
                        decCantidad, decPrecio, false);
    for (const char *c : kCantidades)
        FormatoCampo(ds, QLatin1String(c), 2, cambio, decCantidad);
    if (detallado)
        for (const char *c : kImportes)
            FormatoCampo(ds, QLatin1String(c), 1, cambio, decPrecio, simbolo);
    // A name the query lacks is skipped, which lets one list serve queries with different fields.
    auto sinCeros = [&ds](const char *nombre) {
        if (data::Field *f = ds.findField(QLatin1String(nombre)))
            f->onGetText = textoSinCeros;
    };
    for (const char *c : kCantidades)
        sinCeros(c);
    if (detallado)
        for (const char *c : kImportes)
            sinCeros(c);
    if (data::Field *f = ds.findField(QStringLiteral("FECHAALBARAN"))) {
        f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        f->setAlignment(Qt::AlignCenter);
    }
}

// The active row of the focused grid in the suite's colours.
void coloresFila(TqnDBGrid *g)
{
    // The three style arguments are references: left untouched, they keep the grid's normal look.
    // The focus test means that the active row is highlighted only in the grid the user is working
    // in. The handler is stored in the grid it captures, so the pointer is valid whenever the grid
    // calls it.
    g->OnCalcCellColors = [g](data::Field *, QColor &fondo, QColor &texto, QFont &fuente, bool activa) {
        if (activa && g->hasFocus()) {
            fondo = QColor(166, 202, 240);
            texto = Qt::blue;
            fuente.setBold(true);
        }
    };
}

// Reads a field of the current row as text. A closed or empty dataset and an unknown field all
// give an empty string, so callers need no checks of their own.
QString valorTexto(data::DataSet &ds, const char *campo)
{
    const data::Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString() : QString();
}

QLineEdit *cajaSoloLectura(QWidget *padre, const char *nombre)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(true);
    return e;
}

// Builds a grid without columns: the caller must still set Selected and call ApplySelected.
// Editing is off because these grids only display query results.
TqnDBGrid *rejilla(QWidget *padre, const char *nombre, data::DataSource *fuente)
{
    auto *g = new TqnDBGrid(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setDataSource(fuente);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->TitleButtons = true;
    g->GuardarColumnas = false;
    coloresFila(g);
    return g;
}

} // namespace

// Builds the window and wires it up but loads nothing. Loading starts with the first show, when
// FormShow reads IdCliente, so the customer must be set between construction and show.
TFormHistoricoArticulosPorCliente::TFormHistoricoArticulosPorCliente(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHistoricoArticulosPorCliente"));
    setWindowTitle(QStringLiteral("  Histórico Artículos Por Cliente"));
    FormHistoricoArticulosPorCliente = this;

    // The two queries on the session's database and transaction.
    auto consulta = [this](const char *nombre, bool detallado) {
        auto *q = new TqnIBQueryCalculada(this);
        q->setObjectName(QLatin1String(nombre));
        // Without a session the queries and lookups are still created, just with no database
        // attached, so the window itself can be built.
        if (DatosSesion) {
            q->setDatabase(DatosSesion->BaseDatosTessara);
            q->setTransaction(DatosSesion->IBTransaccion);
        }
        // The calculated fields and handlers have to be in place before the first open, since the
        // open makes use of them.
        prepararConsulta(*q, detallado);
        return q;
    };
    qHistorico = consulta("qHistorico", false);
    qHistoricoDetallado = consulta("qHistoricoDetallado", true);
    dsHistorico = new data::DataSource(this);
    dsHistorico->setObjectName(QStringLiteral("dsHistorico"));
    dsHistorico->setDataSet(qHistorico);
    dsHistoricoDetallado = new data::DataSource(this);
    dsHistoricoDetallado->setObjectName(QStringLiteral("dsHistoricoDetallado"));
    dsHistoricoDetallado->setDataSet(qHistoricoDetallado);

    auto *l = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Histórico Artículos Por Cliente"), this);
    titulo->setObjectName(QStringLiteral("fcLabelTitulo"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    l->addWidget(titulo);

    auto *g = new QGridLayout;
    qnDBEditLookupCliente = new TqnDBEditLookup(this);
    qnDBEditLookupCliente->setObjectName(QStringLiteral("qnDBEditLookupCliente"));
    qnDBEditLookupCliente->DataBase = DatosSesion ? DatosSesion->BaseDatosTessara : nullptr;
    qnDBEditLookupCliente->setSQL({QStringLiteral("SELECT Clientes.CODIGO, Clientes.NOMBRE, Clientes.NIF,"),
                                   QStringLiteral("  Clientes.RAZONSOCIAL, Clientes.TELEFONO1, Clientes.DIRECCION,"),
                                   QStringLiteral("  Clientes.IDCLIENTES"),
                                   QStringLiteral("FROM Clientes")});
    qnDBEditLookupCliente->FormatoCampos = {QStringLiteral("CODIGO@7@Código"), QStringLiteral("NOMBRE@35@Nombre"),
                                            QStringLiteral("NIF@12@N.I.F."), QStringLiteral("RAZONSOCIAL@35@Razón Social"),
                                            QStringLiteral("TELEFONO1@12@Teléfono"),
                                            QStringLiteral("DIRECCION@35@Dirección")};
    qnDBEditLookupCliente->Caption_Ventana = QStringLiteral("Seleccione un Cliente");
    qnDBEditLookupCliente->setOpcionesBusqueda(TOpcion::Filtrar_por_Grupo_de_Empresas);
    // The customer is fixed for this window: the loads take it from IdCliente and not from this
    // disabled lookup.
    qnDBEditLookupCliente->setEnabled(false);
    qnDBEditNombre = cajaSoloLectura(this, "qnDBEditNombre");
    g->addWidget(new QLabel(QStringLiteral("Clientes"), this), 0, 0);
    g->addWidget(qnDBEditLookupCliente, 0, 1);
    g->addWidget(qnDBEditNombre, 0, 2, 1, 2);

    CheckBoxDireccionesEnvioTodas = controlesinforme::casilla(this, "CheckBoxDireccionesEnvioTodas", QStringLiteral("Todas"));
    CheckBoxDireccionesEnvioTodas->setChecked(true);
    qnDBEditLookupDireccionEnvio = new TqnDBEditLookup(this);
    qnDBEditLookupDireccionEnvio->setObjectName(QStringLiteral("qnDBEditLookupDireccionEnvio"));
    qnDBEditLookupDireccionEnvio->DataBase = DatosSesion ? DatosSesion->BaseDatosTessara : nullptr;
    qnDBEditLookupDireccionEnvio->setSQL(
        {QStringLiteral("SELECT NOMBRE, PRINCIPALSN, DIRECCION, LOCALIDAD, CODIGOPOSTAL, PROVINCIA, PAIS,"),
         QStringLiteral("  TELEFONO1, TELEFONO2, FAX, EMAIL1, EMAIL2, PAGINAWEB, IDDIRECCIONESENVIO, OBSERVACIONES"),
         QStringLiteral("FROM DIRECCIONESENVIO"), QStringLiteral("WHERE CLIENTE = :ParIdCliente")});
    // A starting value so that the parameter exists; FormShow replaces it with the real customer.
    qnDBEditLookupDireccionEnvio->setParametrosSQL({{QStringLiteral("ParIdCliente"), 0}});
    qnDBEditLookupDireccionEnvio->FormatoCampos = {QStringLiteral("NOMBRE@35@Dirección de Envío"),
                                                   QStringLiteral("PRINCIPALSN@8@Principal")};
    qnDBEditLookupDireccionEnvio->Caption_Ventana = QStringLiteral("Seleccione una Dirección");
    qnDBEditLookupDireccionEnvio->OnConfirmarCambios = [this](QObject *) { qnDBEditLookupDireccionEnvioConfirmarCambios(); };
    MarcarCasillaTodos(CheckBoxDireccionesEnvioTodas, qnDBEditLookupDireccionEnvio);
    // The clicked signal comes from a user action and not from setChecked, so changing the box in
    // code does not start a load.
    connect(CheckBoxDireccionesEnvioTodas, &QCheckBox::clicked, this, [this] { CheckBoxDireccionesEnvioTodasClick(); });
    g->addWidget(new QLabel(QStringLiteral("Dirección Envío"), this), 1, 0);
    g->addWidget(qnDBEditLookupDireccionEnvio, 1, 1, 1, 2);
    g->addWidget(CheckBoxDireccionesEnvioTodas, 1, 3);

    qnDBDateTimePickerFecha = controlesinforme::SelectorFecha(this, "qnDBDateTimePickerFecha");
    // This signal also fires when code sets the date, which is why the handler tests m_mostrado
    // and FormShow blocks signals around its own setDate.
    connect(qnDBDateTimePickerFecha, &QDateEdit::dateChanged, this, [this] { qnDBDateTimePickerFechaChange(); });
    g->addWidget(new QLabel(QStringLiteral("Desde la Fecha:"), this), 2, 0);
    g->addWidget(qnDBDateTimePickerFecha, 2, 1);
    g->setColumnStretch(2, 1);
    l->addLayout(g);

    PageControlCentral = new QTabWidget(this);
    PageControlCentral->setObjectName(QStringLiteral("PageControlCentral"));
    TabSheetProducto = new QWidget;
    TabSheetProducto->setObjectName(QStringLiteral("TabSheetProducto"));
    TabSheetDetallado = new QWidget;
    TabSheetDetallado->setObjectName(QStringLiteral("TabSheetDetallado"));
    PageControlCentral->addTab(TabSheetProducto, QStringLiteral("  Producto  "));
    PageControlCentral->addTab(TabSheetDetallado, QStringLiteral("  Detallado  "));
    qnDBGridProducto = rejilla(TabSheetProducto, "qnDBGridProducto", dsHistorico);
    prepararRejilla(*qnDBGridProducto, kColumnasProducto);
    qnDBGridDetallado = rejilla(TabSheetDetallado, "qnDBGridDetallado", dsHistoricoDetallado);
    prepararRejilla(*qnDBGridDetallado, columnasDetallado());
    qnDBGridDetallado->setMostrarPie(true);
    // The handler prints the totals already stored. It does not sum the rows again, so a footer
    // refresh stays cheap and leaves the cursor where it is.
    qnDBGridDetallado->OnUpdateFooter = [this](TqnDBGrid &) { qnDBGridDetalladoUpdateFooter(); };
    (new QVBoxLayout(TabSheetProducto))->addWidget(qnDBGridProducto);
    (new QVBoxLayout(TabSheetDetallado))->addWidget(qnDBGridDetallado);
    // Before the first show a page change must not load, as the customer and the starting date are
    // not yet settled.
    connect(PageControlCentral, &QTabWidget::currentChanged, this, [this] {
        if (m_mostrado)
            PageControlCentralChange();
    });
    l->addWidget(PageControlCentral, 1);

    // The menu calls back with true for descending. The field to sort by does not travel with the
    // call: it waits in FieldName, stored by the click on the column title.
    PopupMenuExtracto = MenuTitulo::Crear(this, "PopupMenuExtracto", [this](bool d) { OrdenarelCampoAscendenteClick(d); });

    auto *botones = new QHBoxLayout;
    qnBotonVerDetalle = controlesinforme::boton(
        this, "qnBotonVerDetalle", QStringLiteral("F6  -  Ver Detalle"),
        QStringLiteral("Muestra el Detalle de las Ventas realizadas sobre el Artículo Seleccionado."));
    SpeedButtonCerrar = controlesinforme::boton(this, "SpeedButtonCerrar", QStringLiteral(" Cerrar"),
                                                QStringLiteral("Cerrar Consulta"));
    botones->addWidget(qnBotonVerDetalle);
    botones->addStretch(1);
    botones->addWidget(SpeedButtonCerrar);
    l->addLayout(botones);
    connect(qnBotonVerDetalle, &QPushButton::clicked, this, [this] { qnBotonVerDetalleClick(); });
    connect(SpeedButtonCerrar, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 650);
}

TFormHistoricoArticulosPorCliente::~TFormHistoricoArticulosPorCliente()
{
    // The queries are children of the dialog and are deleted after this body has run, so both
    // pointers are still valid here.
    qHistorico->close();
    qHistoricoDetallado->close();
}

// Runs once per query. What it installs then works on every open and, for the line query, on every
// row whose fields are calculated.
void TFormHistoricoArticulosPorCliente::prepararConsulta(TqnIBQueryCalculada &q, bool detallado)
{
    if (detallado) {
        // These names are repeated in the handler below, in the column lists, in the labels and in
        // the list of amounts. Renaming one means changing it in all those places.
        for (const char *c : {"PmcUnitario", "CostoLinea", "ImporteBeneficio", "PorcentajeBeneficioVenta"})
            q.CamposCalculados.append({QLatin1String(c), data::FieldType::Float});
        // The five inputs are looked up by name for each row, so DOBLESTOCK and PRECIOMEDIOCOSTE
        // must stay in the line statement although no column shows them. CalcularLinea does the
        // arithmetic and this handler just moves values between the fields and its arguments.
        q.onCalcFields = [](data::DataSet &ds) {
            auto v = [&ds](const char *c) { return ds.fieldByName(QLatin1String(c))->asFloat(); };
            const historico::CalculosLinea r =
                historico::CalcularLinea(ds.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger(), v("CANTIDAD1"),
                                         v("CANTIDAD2"), v("PRECIOMEDIOCOSTE"), v("IMPORTELINEA"));
            ds.fieldByName(QStringLiteral("PmcUnitario"))->setAsFloat(r.PmcUnitario);
            ds.fieldByName(QStringLiteral("CostoLinea"))->setAsFloat(r.CostoLinea);
            ds.fieldByName(QStringLiteral("ImporteBeneficio"))->setAsFloat(r.ImporteBeneficio);
            ds.fieldByName(QStringLiteral("PorcentajeBeneficioVenta"))->setAsFloat(r.PorcentajeBeneficioVenta);
        };
    }
    // This runs before each open, so currency decimals and symbol are read afresh on every load.
    // It walks the field list, which must therefore already exist when the handler is called.
    q.beforeOpen = [detallado](data::DataSet &ds) {
        SetqnCamposHistorico(ds, detallado);
        // Each field knows where it comes from: the user sort reads it.
        for (int i = 0; i < ds.fieldCount(); ++i) {
            data::Field *f = ds.field(i);
            // The flag is negated because OrigenCampo asks whether the query is the article one,
            // while detallado says that it is the line one.
            f->setOrigin(historico::OrigenCampo(!detallado, f->fieldName()));
        }
        // The labels also reach the user in the notice about a field that cannot be sorted. They
        // hold accented letters and are decoded as UTF-8, while the field names are plain ASCII.
        if (detallado)
            for (const auto &e : kEtiquetas)
                if (data::Field *f = ds.findField(QLatin1String(e[0])))
                    f->setDisplayLabel(QString::fromUtf8(e[1]));
    };
}

void TFormHistoricoArticulosPorCliente::prepararRejilla(TqnDBGrid &g, const QStringList &columnas)
{
    g.Selected = columnas;
    g.ApplySelected();
    // Both pages share one handler, and the captured grid tells it which page was clicked. Since
    // the grid owns the handler, the reference holds for as long as the handler can be called.
    g.OnTitleButtonClick = [this, &g](const QString &campo) { qnDBGridProductoTitleButtonClick(g, campo); };
}

void TFormHistoricoArticulosPorCliente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can receive several show events, for instance after being hidden. FormShow sets
    // m_mostrado, so a later show keeps the user's date, address and page.
    if (!m_mostrado)
        FormShow();
}

// Puts the window in its starting state and performs one load. IdCliente must already hold the
// customer.
void TFormHistoricoArticulosPorCliente::FormShow()
{
    // 0 stands for every address, in line with the box that starts out ticked.
    IdDireccionEnvio = 0;
    {
        // Only the tab widget's own signals are held back; the page still switches. The button's
        // visibility is then set by hand, as PageControlCentralChange does not run.
        const QSignalBlocker b(PageControlCentral);
        PageControlCentral->setCurrentWidget(TabSheetProducto);
    }
    qnBotonVerDetalle->setVisible(true);
    qnDBEditLookupCliente->ValorGrupoEmpresas = IdGrupoEmpresasSesion;
    qnDBEditLookupDireccionEnvio->setParametrosSQL({{QStringLiteral("ParIdCliente"), IdCliente}});
    // This has to come before the load below, because qnDBDateTimePickerFechaChange does nothing
    // while the flag is false.
    m_mostrado = true;
    {
        // The flag is already true, so an unblocked setDate could load the page once here and
        // again in the explicit call. That call is still needed, as setDate emits nothing when the
        // date stays the same.
        const QSignalBlocker b(qnDBDateTimePickerFecha);
        // The default period is 180 days back from today: opened on 30 June 2024, it starts on 2
        // January 2024.
        qnDBDateTimePickerFecha->setDate(QDate::currentDate().addDays(-180));
    }
    // The first load.
    qnDBDateTimePickerFechaChange();
}

// Built anew from the window's state at each call, so a sort and the detail window use the same
// filters as a page load.
historico::CriteriosHistorico TFormHistoricoArticulosPorCliente::Criterios() const
{
    // The values are matched by position with the fields of CriteriosHistorico. Three of them are
    // plain integers, so a swapped pair would compile and load the wrong rows. The start of the
    // day makes sales from any hour of the chosen date count.
    return {IdEmpresaSesion, IdCliente, qnDBDateTimePickerFecha->date().startOfDay(), IdDireccionEnvio};
}

// Every load of both windows passes through here. A failed load does not throw to the caller,
// which carries on with a closed query; code that follows must cope with that, as
// CalcularTotalesDetallado and valorTexto do.
void TFormHistoricoArticulosPorCliente::abrir(TqnIBQueryCalculada &q, const ConsultaLineas &c)
{
    // An error is shown with its text; the window stays open with the query closed.
    try {
        // The query is closed first because the new statement replaces the one it has open. The
        // open then triggers the beforeOpen handler.
        q.close();
        c.aplicar(q);
        q.open();
    } catch (...) {
        // The query is closed before the message appears, so no half-opened result stays behind
        // the notice.
        q.close();
        MostrarErrorYContinuar(std::current_exception());
    }
}

// Loads just the page in view, in its default order, so a sort chosen earlier is dropped. The
// hidden page keeps its old rows until it is selected, which loads it again with the current
// criteria.
void TFormHistoricoArticulosPorCliente::CargarPagina()
{
    if (PageControlCentral->currentWidget() == TabSheetProducto) {
        abrir(*qHistorico, historico::ConsultaArticulos(Criterios()));
    } else {
        abrir(*qHistoricoDetallado, historico::ConsultaLineasDetalle(Criterios()));
        // The sums must be taken after the open and before the footer, which prints whatever
        // totals are stored. After a failed open they are 0.
        CalcularTotalesDetallado();
        qnDBGridDetalladoUpdateFooter();
    }
}

void TFormHistoricoArticulosPorCliente::qnDBDateTimePickerFechaChange()
{
    if (m_mostrado)
        CargarPagina();
}

void TFormHistoricoArticulosPorCliente::PageControlCentralChange()
{
    // The detail needs a current article, and that comes from the row selected on the article
    // page.
    qnBotonVerDetalle->setVisible(PageControlCentral->currentWidget() == TabSheetProducto);
    // The reload is needed even with unchanged criteria: the detail window uses the same line
    // query and may have left it holding the lines of a single article.
    CargarPagina();
}

void TFormHistoricoArticulosPorCliente::qnDBEditLookupDireccionEnvioConfirmarCambios()
{
    data::DataSet *r = qnDBEditLookupDireccionEnvio->DataSetResultado();
    // A missing, closed or empty result and a missing field all lead to null, and so to 0 below,
    // which means every address.
    const data::Field *f = r && r->isActive() && !r->isEmpty() ? r->findField(QStringLiteral("IDDIRECCIONESENVIO")) : nullptr;
    IdDireccionEnvio = f ? f->asInteger() : 0;
    CargarPagina();
}

void TFormHistoricoArticulosPorCliente::CheckBoxDireccionesEnvioTodasClick()
{
    // The address is reset whether the box was ticked or cleared. After clearing it, every address
    // is still shown until one is confirmed in the lookup.
    IdDireccionEnvio = 0;
    MarcarCasillaTodos(CheckBoxDireccionesEnvioTodas, qnDBEditLookupDireccionEnvio);
    // Every address again at once: the rows of the address chosen before do not stay on screen.
    CargarPagina();
}

// A title click has three outcomes: an unknown field is ignored, a calculated one brings a notice,
// and a column of the statement opens the sort menu. A click on CostoLinea gives the origin "NO"
// and the notice names it "Costo Línea".
void TFormHistoricoArticulosPorCliente::qnDBGridProductoTitleButtonClick(TqnDBGrid &g, const QString &campo)
{
    // The grid's address identifies the page, and with it the query whose origins apply.
    const bool articulos = &g == qnDBGridProducto;
    const QString origen = historico::OrigenCampo(articulos, campo);
    if (origen.isEmpty())
        return;
    // Stored before the test for "NO", so a refused field replaces the previous choice. This does
    // no harm later, because OrderByCampo returns an empty text for "NO".
    FieldName = origen;
    if (origen == QLatin1String("NO")) {
        const data::Field *f = (articulos ? static_cast<data::DataSet *>(qHistorico) : qHistoricoDetallado)->findField(campo);
        MostrarAviso(QStringLiteral("No se puede ordenar por el Campo ") + (f ? f->displayLabel() : campo));
        return;
    }
    PopupMenuExtracto.Abrir(g, campo);
}

// Serves both directions, whatever its name says; the argument decides.
void TFormHistoricoArticulosPorCliente::OrdenarelCampoAscendenteClick(bool descendente)
{
    const bool articulos = PageControlCentral->currentWidget() == TabSheetProducto;
    // FieldName is checked again against the table of the page in view, as it may have been set
    // from the other grid or from the detail window. An origin unknown to this query leaves the
    // rows as they are.
    const QString orderBy = historico::OrderByCampo(articulos, FieldName, descendente);
    if (orderBy.isEmpty())
        return;
    // The sums are not taken again: the criteria are unchanged and the sort affects only the order
    // of the rows.
    if (articulos)
        abrir(*qHistorico, historico::ConsultaArticulos(Criterios(), orderBy));
    else
        abrir(*qHistoricoDetallado, historico::ConsultaLineasDetalle(Criterios(), nullptr, orderBy));
}

// Walks the whole line query and leaves the sums in members that both windows' footers read.
void TFormHistoricoArticulosPorCliente::CalcularTotalesDetallado()
{
    // Cleared before the test for an open query, so a closed one leaves zeros and not the sums of
    // an earlier load.
    Cajas = Cantidad1 = Cantidad2 = Precio = ImporteLinea = PMC = ImporteBeneficio = CostoLinea = 0;
    data::DataSet &q = *qHistoricoDetallado;
    if (!q.isActive())
        return;
    // Keeps the grids from following the cursor through every row. Each call must be matched by
    // enableControls, or the grids stay frozen.
    q.disableControls();
    q.first();
    auto v = [&q](const char *c) { return q.fieldByName(QLatin1String(c))->asFloat(); };
    for (; !q.eof(); q.next()) {
        // Each total is a plain sum of its column, not weighted by quantity: two lines with prices
        // 10 and 12 give 22, however many units they hold.
        Precio += v("PRECIO");
        ImporteLinea += v("IMPORTELINEA");
        PMC += v("PmcUnitario");
        Cajas += v("CAJAS");
        Cantidad1 += v("CANTIDAD1");
        Cantidad2 += v("CANTIDAD2");
        ImporteBeneficio += v("ImporteBeneficio");
        CostoLinea += v("CostoLinea");
    }
    // The loop ends past the last row, so the cursor goes back to the first before the grids are
    // connected again.
    q.first();
    q.enableControls();
}

void TFormHistoricoArticulosPorCliente::pies(TqnDBGrid &g, const QList<QPair<const char *, double>> &totales) const
{
    // One mask serves every total, quantities included. With 2 price decimals it is "#,##0.00".
    const QString mascara = historico::Formato(DecimalesPrecioEmpresa);
    for (const auto &[campo, total] : totales)
        g.setFooterValue(QLatin1String(campo), text::formatFloat(mascara, total));
}

void TFormHistoricoArticulosPorCliente::qnDBGridDetalladoUpdateFooter()
{
    // This page shows three of the eight sums; the detail window shows them all.
    pies(*qnDBGridDetallado, {{"PRECIO", Precio}, {"IMPORTELINEA", ImporteLinea}, {"PmcUnitario", PMC}});
}

QString TFormHistoricoArticulosPorCliente::CodigoArticuloActual() const
{
    // Depends on the cursor of the article query, so the result changes with the selected row. It
    // is empty when there is no row.
    return valorTexto(*qHistorico, "CODIGO");
}

// Loads the lines of the selected article into the shared line query, then shows them in a modal
// window. Lines and sums are ready before the window is built, so its grid and footer have data
// from the start.
void TFormHistoricoArticulosPorCliente::qnBotonVerDetalleClick()
{
    const QString codigo = CodigoArticuloActual();
    // It is the non-null pointer that asks for a single article. The local string lives until the
    // end of the method, well beyond the load that uses it.
    abrir(*qHistoricoDetallado, historico::ConsultaLineasDetalle(Criterios(), &codigo));
    CalcularTotalesDetallado();
    qnDBGridDetalladoUpdateFooter();

    // The window lives on the stack and is destroyed on return, before its parent, so the parent
    // does not try to delete it. The global pointer set next then becomes null by itself.
    TFormVerDetalleHistoricoArticuloCliente detalle(*this);
    FormVerDetalleHistoricoArticuloCliente = &detalle;
    // Code and name come from the same current row of the article query, joined as in "A100 -
    // Silla".
    detalle.EditArticulo->setText(codigo + QStringLiteral(" - ") + valorTexto(*qHistorico, "NOMBRE"));
    detalle.EditFamilia->setText(valorTexto(*qHistorico, "CODIGOFAMILIA") + QStringLiteral(" - ")
                                 + valorTexto(*qHistorico, "NOMBREFAMILIA"));
    detalle.qnDBGridDetalleUpdateFooter();
    // Either way the call must last as long as the window is in use, since the window ends with
    // this method.
    if (EjecutarDetalle)
        EjecutarDetalle(detalle);
    else
        detalle.exec();
}

// --- Detail window ------------------------------------------------------------------------------

TFormVerDetalleHistoricoArticuloCliente::TFormVerDetalleHistoricoArticuloCliente(
    TFormHistoricoArticulosPorCliente &historico)
    : QDialog(&historico)
    , m_historico(historico)
{
    // The window has no query or totals of its own: it works on those of the history window, held
    // by reference, which must therefore outlive it. The caller fills in the two texts and loads
    // the lines.
    setObjectName(QStringLiteral("FormVerDetalleHistoricoArticuloCliente"));
    setWindowTitle(QStringLiteral("  Ver Detalle Artículo Por Cliente"));
    auto *l = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Detalle Artículo Por Cliente"), this);
    titulo->setObjectName(QStringLiteral("fcLabelTitulo"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    l->addWidget(titulo);
    auto *g = new QGridLayout;
    EditArticulo = cajaSoloLectura(this, "EditArticulo");
    EditFamilia = cajaSoloLectura(this, "EditFamilia");
    g->addWidget(new QLabel(QStringLiteral("Artículo:"), this), 0, 0);
    g->addWidget(EditArticulo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Familia:"), this), 1, 0);
    g->addWidget(EditFamilia, 1, 1);
    l->addLayout(g);
    // The grid hangs on the history window's data source, so a new load of that query, such as a
    // sort, shows here at once.
    qnDBGridDetalle = rejilla(this, "qnDBGridDetalle", historico.dsHistoricoDetallado);
    qnDBGridDetalle->Selected = kColumnasDetalle;
    qnDBGridDetalle->ApplySelected();
    qnDBGridDetalle->setMostrarPie(true);
    qnDBGridDetalle->OnUpdateFooter = [this](TqnDBGrid &) { qnDBGridDetalleUpdateFooter(); };
    qnDBGridDetalle->OnTitleButtonClick = [this](const QString &campo) { qnDBGridDetalleTitleButtonClick(campo); };
    l->addWidget(qnDBGridDetalle, 1);
    PopupMenuExtracto = MenuTitulo::Crear(this, "PopupMenuExtracto", [this](bool d) { OrdenarelCampoAscendenteClick(d); });
    SpeedButtonCerrar = controlesinforme::boton(this, "SpeedButtonCerrar", QStringLiteral(" Cerrar"),
                                                QStringLiteral("Cerrar Consulta"));
    l->addWidget(SpeedButtonCerrar, 0, Qt::AlignRight);
    connect(SpeedButtonCerrar, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 500);
}

void TFormVerDetalleHistoricoArticuloCliente::qnDBGridDetalleTitleButtonClick(const QString &campo)
{
    // This grid shows the line query, hence the fixed false. From here on the steps match those of
    // the main window's title click, with the chosen origin kept in the history window.
    const QString origen = historico::OrigenCampo(false, campo);
    if (origen.isEmpty())
        return;
    m_historico.FieldName = origen;
    if (origen == QLatin1String("NO")) {
        const data::Field *f = m_historico.qHistoricoDetallado->findField(campo);
        MostrarAviso(QStringLiteral("No se puede ordenar por el Campo ") + (f ? f->displayLabel() : campo));
        return;
    }
    PopupMenuExtracto.Abrir(*qnDBGridDetalle, campo);
}

void TFormVerDetalleHistoricoArticuloCliente::OrdenarelCampoAscendenteClick(bool descendente)
{
    const QString orderBy = historico::OrderByCampo(false, m_historico.FieldName, descendente);
    if (orderBy.isEmpty())
        return;
    // The article code has to be passed again, because the sort opens a new statement and without
    // the code it would bring the lines of every article. It is read from the article row, which
    // is still the one the window was opened for.
    const QString codigo = m_historico.CodigoArticuloActual();
    m_historico.abrir(*m_historico.qHistoricoDetallado,
                      historico::ConsultaLineasDetalle(m_historico.Criterios(), &codigo, orderBy));
}

void TFormVerDetalleHistoricoArticuloCliente::qnDBGridDetalleUpdateFooter()
{
    // Reads the sums last taken by CalcularTotalesDetallado. A sort in this window keeps them, as
    // the same lines come back in another order.
    const TFormHistoricoArticulosPorCliente &h = m_historico;
    h.pies(*qnDBGridDetalle, {{"PRECIO", h.Precio},
                              {"IMPORTELINEA", h.ImporteLinea},
                              {"PmcUnitario", h.PMC},
                              {"CAJAS", h.Cajas},
                              {"CANTIDAD1", h.Cantidad1},
                              {"CANTIDAD2", h.Cantidad2},
                              {"ImporteBeneficio", h.ImporteBeneficio},
                              {"CostoLinea", h.CostoLinea}});
}
