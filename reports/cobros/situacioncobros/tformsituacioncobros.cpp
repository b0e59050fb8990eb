/*
 * Runs the collections situation form: a panel of criteria above, and below it either the grid
 * shared by four views or the three tabs of the returns view. The controls write the criteria into
 * m_s; seleccionConsulta() completes a copy with the session and picker values, and
 * EjecutarConsulta turns it into the statement of the view shown. The queries and totals live in
 * DatosCobros, which may be null, so the code tests it before use. A new view, list type or option
 * must be stored in m_s before ObtenerDatos runs, because the statement is built from it. Printing
 * goes through peticionListado, which describes the same selection and offers the same datasets.
 */
#include "reports/cobros/situacioncobros/tformsituacioncobros.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/common/wincolor.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatos.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatosinformes.h"
#include "core/servicios/exportarexcel.h"
#include "core/servicios/seleccion.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/cobros/situacioncobros/tformseleccionsituacioncobros.h"
#include "reports/cobros/situacioncobros/tformvtosdocumentosfactura.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/ordenarorigenes.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// A QPointer, so it turns null by itself once the form it points to is destroyed.
QPointer<TFormSituacionFacturasVenta> FormSituacionFacturasVenta;

// Both windows are shown through replaceable functions. A replacement must be done with the dialog
// when it returns, as exec() is, because the dialog is a local variable of the caller.
std::function<void(QDialog &)> TFormSituacionFacturasVenta::MostrarVentanaDocumentos = [](QDialog &d) { d.exec(); };
std::function<void(QDialog &)> TFormSituacionFacturasVenta::MostrarOrdenDevoluciones = [](QDialog &d) { d.exec(); };
// Left empty here; OrdenarPorColumnas then uses SeleccionarOrdenColumnas.
std::function<void(const QStringList &, QStringList &)> TFormSituacionFacturasVenta::ElegirOrdenColumnas;

using namespace controlesinforme;

namespace {

// Each entry holds field, width and heading, separated by tabs: "NUMEROVTO\t4\tVto" is the field
// NUMEROVTO, 4 wide, headed "Vto". The list gives the grid its starting columns and is also what
// OrdenarPorColumnas offers for sorting, so the field name must stay first.
const QStringList kColumnasFacturas = {
    QStringLiteral("Imagen\t3\t "),
    QStringLiteral("VerDocumentos\t6\tVer Doc."),
    QStringLiteral("CODIGOSERIE\t4\tSerie"),
    QStringLiteral("NUMEROFACTURA\t7\tFactura"),
    QStringLiteral("NUMEROVTO\t4\tVto"),
    QStringLiteral("FACTURAVTO\t10\tDocu."),
    QStringLiteral("FECHAVTO\t10\tFecha Vto."),
    QStringLiteral("NOMBRECLIENTE\t29\tCliente"),
    QStringLiteral("IMPORTE\t11\tImporte"),
    QStringLiteral("COBRADO\t11\tCobrado"),
    QStringLiteral("PENDIENTE\t11\tPendiente"),
    QStringLiteral("FECHARECEPCION\t10\tFecha Recepción"),
    QStringLiteral("AGRUPADO\t10\tCobro Agrup."),
    QStringLiteral("NOMBREAGENTE\t20\tAgente"),
    QStringLiteral("NOMBRERUTA\t20\tRuta"),
    QStringLiteral("FECHAFACTURA\t10\tFecha Factura"),
    QStringLiteral("REFERENCIAALBARAN\t25\tReferencia"),
    QStringLiteral("CODIGOCARTERA\t5\tCódigo"),
    QStringLiteral("NOMBRECARTERA\t20\tCartera"),
    QStringLiteral("CODIGOBANCOREMESA\t5\tCódigo"),
    QStringLiteral("NOMBREBANCOREMESA\t20\tRemesa"),
    QStringLiteral("TOTALFACTURA\t10\tTotal Fra."),
    QStringLiteral("CODIGOAGENTE\t4\tCód. Agente"),
    QStringLiteral("CODIGOCLIENTE\t7\tCód. Cliente"),
    QStringLiteral("NUMERODOCUMENTO\t7\tDocu."),
    QStringLiteral("NOMBRESERIE\t35\tNOMBRESERIE"),
    QStringLiteral("CODIGORUTA\t4\tCODIGORUTA"),
    QStringLiteral("ESTADO\t1\tEstado"),
    QStringLiteral("SUMATOTAL\t10\tSUMATOTAL"),
    QStringLiteral("SUMACOBRADO\t10\tSUMACOBRADO"),
    QStringLiteral("DIFERENCIA\t10\tDIFERENCIA"),
    QStringLiteral("CODIGOZONA\t4\tCód. Zona"),
    QStringLiteral("NOMBREZONA\t35\tZona"),
    QStringLiteral("CODIGOFORMAPAGO\t4\tCód. Forma Pago"),
    QStringLiteral("NOMBREFORMAPAGO\t35\tForma Pago"),
    QStringLiteral("CODIGOGRUPOCLIENTE\t4\tCód. Grupo Cliente"),
    QStringLiteral("NOMBREGRUPOCLIENTE\t35\tGrupo Cliente"),
    QStringLiteral("CODIGOTIPOCLIENTE\t4\tCód. Tipo Cliente"),
    QStringLiteral("NOMBRETIPOCLIENTE\t35\tTipo Cliente"),
    QStringLiteral("DOCUMENTOCOBRO\t10\tIdDocumentoCobro"),
};

// Reads a field from the current row of the lookup's result dataset. With no dataset, a closed one
// or an unknown field it gives an empty text, which the filters take as "all".
QString campoResultado(TqnDBEditLookup *e, const char *campo)
{
    const data::Field *f = e->DataSetResultado() && e->DataSetResultado()->isActive()
                               ? e->DataSetResultado()->findField(QLatin1String(campo))
                               : nullptr;
    return f ? f->asString() : QString();
}

// Hands the position of a double click to an action. The parent passed in owns the filter, so
// nobody has to delete it.
class FiltroVerDocumentos : public QObject
{
public:
    FiltroVerDocumentos(QObject *padre, std::function<void(const QPoint &)> accion)
        : QObject(padre), m_accion(std::move(accion))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The position is relative to the widget filtered, here the grid's viewport, which is
            // what columnAt expects.
            m_accion(static_cast<QMouseEvent *>(event)->position().toPoint());
            // True ends the event for a double click on any column, so neither the filters
            // installed earlier nor the viewport get it.
            return true;
        }
        return false;
    }

private:
    std::function<void(const QPoint &)> m_accion;
};

// Orders the query by columns given by their origins (the procedure's outputs), ascending: the
// last ORDER line is replaced and the query opened again. Only origins of the query's own fields
// reach the statement; false, with nothing changed, for any other.
bool ordenarPorOrigenes(TqnIBQuery &q, const QStringList &origenes)
{
    // Origins are compared in upper case. Fields with an empty origin are left out, so a
    // calculated column can never match.
    QStringList propias;
    for (int i = 0; i < q.fieldCount(); ++i)
        if (!q.field(i)->origin().isEmpty())
            propias << q.field(i)->origin().toUpper();
    if (origenes.isEmpty())
        return false;
    // Column names cannot be bound as parameters and are joined into the text, so this check comes
    // before anything is changed. One unknown origin refuses the whole list.
    for (const QString &o : origenes)
        if (!propias.contains(o.toUpper()))
            return false;
    QStringList lineas = q.sql();
    for (int i = int(lineas.size()) - 1; i >= 1; --i)
        if (lineas[i].toUpper().contains(QLatin1String("ORDER"))) {
            // ASC belongs to the last column, and the others are ascending by SQL's default: the
            // origins A and B give "ORDER BY A, B ASC".
            lineas[i] = QStringLiteral("ORDER BY ") + origenes.join(QStringLiteral(", ")) + QStringLiteral(" ASC");
            break;
        }
    // The query has to be closed before its text changes, then prepared and opened; first() leaves
    // the grid on the top row of the new order.
    q.close();
    q.setSql(lineas);
    q.PrepararQuery();
    q.open();
    q.first();
    return true;
}

// The four pictures of the icon column: 0 a document in the portfolio (blue), 1 a returned one
// (red), 2 at risk (orange), 3 a due date without document (grey).
void PintarIconoSituacion(QPainter &p, const QRect &r, int indice)
{
    static const QColor colores[] = {QColor(40, 110, 200), QColor(200, 40, 40), QColor(230, 140, 20),
                                     QColor(150, 150, 150)};
    // Keeps the index inside the table of four colours; another value leaves the cell without a
    // picture.
    if (indice < 0 || indice > 3)
        return;
    // The circle takes the smaller side of the cell less 6 pixels: a cell of 30 by 20 gives 14. A
    // cell of 6 pixels or less gives nothing to draw.
    const int lado = qMin(r.width(), r.height()) - 6;
    if (lado <= 0)
        return;
    const QRect c(r.center().x() - lado / 2, r.center().y() - lado / 2, lado, lado);
    // The painter goes on to draw other cells, so its pen, brush and antialiasing are put back
    // afterwards.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colores[indice].darker(140));
    p.setBrush(colores[indice]);
    p.drawEllipse(c);
    p.restore();
}

} // namespace

TFormSituacionFacturasVenta::TFormSituacionFacturasVenta(QWidget *parent)
    : TFormInforme(parent)
{
    setObjectName(QStringLiteral("FormSituacionFacturasVenta"));
    setWindowTitle(QStringLiteral("  Situación de Cobros"));
    fcLabelTitulo->setText(QStringLiteral("      Situación de Cobros"));
    PaginaAyuda = QStringLiteral("58situacindecobros.htm");
    MostrarOrden(QStringLiteral("Simple de Clientes"), QStringLiteral("Cod. Cliente"));
    // No selection page: the criteria sit above the result.
    PageControlOpciones->removeTab(PageControlOpciones->indexOf(TabSheetSeleccion));
    // removeTab takes the page out of the tabs without deleting it, so the widget has to be hidden
    // as well.
    TabSheetSeleccion->hide();
    crearCriterios();
    crearResultado();
    // The pages are changed by the view buttons, not by tabs. findChild prefers a direct child, so
    // this is the bar of PageControlOpciones and not the one of the returns tabs nested inside it.
    PageControlOpciones->findChild<QTabBar *>()->hide();
    // Every run of the returns view passes through this function. EjecutarConsulta and
    // CambiarPaginaDevoluciones call it without testing it, and calling an empty std::function
    // throws, so it must be set before the form is used.
    PrepararConsultaDevoluciones = [this](const QString &orden) { prepararDevoluciones(orden); };
}

// The queries belong to DatosCobros and not to the form; closing them here keeps them from staying
// open once the form is gone.
TFormSituacionFacturasVenta::~TFormSituacionFacturasVenta()
{
    if (DatosCobros) {
        DatosCobros->qSituacionFacturasGrid->close();
        DatosCobros->qSumasGridPorFacturas->close();
        DatosCobros->qDevoluciones->close();
        DatosCobros->qDevolucionesSinGestionar->close();
        DatosCobros->qTotalDevoluciones->close();
    }
    // Clears the global pointer only if it refers to this form, so that another form registered in
    // the meantime keeps its place.
    if (FormSituacionFacturasVenta == this)
        FormSituacionFacturasVenta = nullptr;
}

// Listens to clicked and not to toggled: pressing the view already active runs it again, while
// setChecked from code only moves the mark and runs no query.
QPushButton *TFormSituacionFacturasVenta::botonVista(QWidget *padre, const char *nombre, const QString &texto,
                                                       const QString &ayuda, VistaSituacion vista)
{
    QPushButton *b = boton(padre, nombre, texto, ayuda);
    b->setCheckable(true);
    connect(b, &QPushButton::clicked, this, [this, vista] { CambiarVista(vista); });
    return b;
}

// Builds a filter of one code, empty meaning all. *codigo must live as long as the form; the
// callers pass fields of the form.
std::pair<TqnDBEditLookup *, QCheckBox *>
TFormSituacionFacturasVenta::filtroUnico(QWidget *pagina, QHBoxLayout *barra, const QString &titulo, const char *nombre,
                                         const char *tabla, const char *casillaNombre, const QString &todos,
                                         QString *codigo)
{
    barra->addWidget(new QLabel(titulo, pagina));
    TqnDBEditLookup *e = CrearBuscador(pagina, nombre, sqlBuscador(QLatin1String(tabla)),
                                       formato(4, QStringLiteral("Código"), 35, QStringLiteral("Nombre")), false);
    QCheckBox *c = casilla(pagina, casillaNombre, todos);
    c->setChecked(true);
    barra->addWidget(e);
    barra->addWidget(c);
    // The code is taken from the result row when the lookup confirms, and not from the text typed,
    // unlike the ranges of enlazarRango.
    e->OnConfirmarCambios = [e, codigo](QObject *) { *codigo = campoResultado(e, "CODIGO"); };
    connect(c, &QCheckBox::clicked, this, [c, e, codigo] {
        MarcarCasillaTodos(c, e);
        e->setText(QString());
        // Emptied directly, without counting on the change of text to run the confirmation.
        codigo->clear();
    });
    return {e, c};
}

// Creates a date range and ties it to three fields of the form. nombre and selectores are separate
// because the object names differ in case: "FechaVto" gives CheckBoxFechaVto, while "Fechavto"
// gives DateTimePickerFechavtoDesde.
std::tuple<QDateEdit *, QDateEdit *, QCheckBox *>
TFormSituacionFacturasVenta::rangoFechas(const QString &nombre, const QString &titulo, const QString &selectores,
                                         QGridLayout *destino, int &fila, QDate *desde, QDate *hasta, bool *todas)
{
    const FilaFechas &r = CrearRangoFechas(
        nombre, destino, fila,
        {.titulo = titulo, .todos = QStringLiteral("Todas"),
         .desde = QStringLiteral("DateTimePicker") + selectores + QStringLiteral("Desde"),
         .hasta = QStringLiteral("DateTimePicker") + selectores + QStringLiteral("Hasta"),
         .casilla = QStringLiteral("CheckBox") + nombre});
    QCheckBox *c = r.Todas;
    // clicked comes from a click and not from setChecked, so code that changes the box that way
    // must also set the flag.
    connect(c, &QCheckBox::clicked, this, [todas, c] { *todas = c->isChecked(); });
    connect(r.Desde, &QDateEdit::dateChanged, this, [desde](QDate d) { *desde = d; });
    connect(r.Hasta, &QDateEdit::dateChanged, this, [hasta](QDate d) { *hasta = d; });
    return r.Controles();
}

void TFormSituacionFacturasVenta::enlazarRango(TqnDBEditLookup *desde, TqnDBEditLookup *hasta, QCheckBox *todos,
                                               QString *codDesde, QString *codHasta, QString *nomDesde,
                                               QString *nomHasta)
{
    // The form's own lookups store codes only; a code that changes empties the name of its end, so
    // a name chosen earlier in "Mas > >" never stays beside another code.
    connect(desde, &QLineEdit::textChanged, this, [=](const QString &t) {
        *codDesde = t;
        nomDesde->clear();
        // The start is copied to the end, whose own handler then stores that code too. Typing 12
        // as start makes the range 12 to 12, and changing the end to 20 afterwards widens it. Code
        // that sets both ends must therefore set the start first.
        hasta->setText(t);
    });
    connect(hasta, &QLineEdit::textChanged, this, [=](const QString &t) {
        *codHasta = t;
        nomHasta->clear();
    });
    connect(todos, &QCheckBox::clicked, this, [=] {
        MarcarCasillaTodos(todos, desde, hasta);
        desde->setText(QString());
        hasta->setText(QString());
        // An edit that is already empty sends no textChanged, so the codes and names are cleared
        // directly as well.
        codDesde->clear();
        codHasta->clear();
        nomDesde->clear();
        nomHasta->clear();
    });
}

void TFormSituacionFacturasVenta::crearCriterios()
{
    auto *criterios = new QFrame(this);
    criterios->setObjectName(QStringLiteral("PanelCriterios"));
    // Inserting at the index of PageControlOpciones puts the panel just above the pages. The cast
    // gives null when the layout is not a box layout, and then nothing is inserted.
    auto *raiz = qobject_cast<QBoxLayout *>(PageControlOpciones->parentWidget()->layout());
    if (raiz)
        raiz->insertWidget(raiz->indexOf(PageControlOpciones), criterios);
    auto *v = new QVBoxLayout(criterios);

    // The five views, grouped.
    auto *vistas = new QHBoxLayout;
    struct BotonVista
    {
        // A pointer to member, because the static table is shared by all instances of the form;
        // this->*v.miembro below turns it into the field of this one.
        QPushButton *TFormSituacionFacturasVenta::*miembro;
        const char *nombre, *texto, *ayuda;
        VistaSituacion vista;
    };
    static const BotonVista botonesVista[] = {
        {&TFormSituacionFacturasVenta::qnBotonPorFacturas, "qnBotonPorFacturas", "Vista Por Facturas",
         "Nos muestra la situación de las facturas", VistaSituacion::PorFacturas},
        {&TFormSituacionFacturasVenta::qnBotonVtoPendientes, "qnBotonVtoPendientes", "Vtos Pendientes",
         "Nos muestra los vtos pendientes listados o no", VistaSituacion::VtosPendientes},
        {&TFormSituacionFacturasVenta::qnBotonCarteraCurso, "qnBotonCarteraCurso", "Cartera En Curso",
         "Nos muestra los documentos pendientes de cobro", VistaSituacion::CarteraEnCurso},
        {&TFormSituacionFacturasVenta::qnBotonDevoluciones, "qnBotonDevoluciones", "Devoluciones",
         "Nos muestra los documentos que vienen de una devolución", VistaSituacion::Devoluciones},
        {&TFormSituacionFacturasVenta::qnBotonCarteraRiesgo, "qnBotonCarteraRiesgo", "Cartera En Riesgo",
         "Nos muestra los documentos cobrados", VistaSituacion::CarteraEnRiesgo},
    };
    // A QButtonGroup is exclusive by default, so checking one view unchecks the others.
    auto *grupo = new QButtonGroup(this);
    for (const BotonVista &v : botonesVista) {
        QPushButton *b =
            botonVista(criterios, v.nombre, QString::fromUtf8(v.texto), QString::fromUtf8(v.ayuda), v.vista);
        this->*v.miembro = b;
        grupo->addButton(b);
        vistas->addWidget(b);
    }
    qnBotonPorFacturas->setChecked(true);
    CheckBoxConsolidar = casilla(criterios, "CheckBoxConsolidar", QStringLiteral("  Consolidar Empresas"));
    vistas->addWidget(CheckBoxConsolidar);
    vistas->addStretch(1);
    v->addLayout(vistas);

    PopupMenuCarteraEnCurso = new QMenu(this);
    PopupMenuCarteraEnCurso->setObjectName(QStringLiteral("PopupMenuCarteraEnCurso"));
    int opcion = 0;
    // o is fixed when each action is created, so the three actions carry 0, 1 and 2, the values
    // OpcionCarteraCurso uses. The texts must stay in that order.
    for (const char *t : {"Todos", "Pendientes", "Remesados"})
        PopupMenuCarteraEnCurso->addAction(QLatin1String(t), this, [this, o = opcion++] { ElegirCarteraEnCurso(o); });
    PopupMenuCarteraRiesgo = new QMenu(this);
    PopupMenuCarteraRiesgo->setObjectName(QStringLiteral("PopupMenuCarteraRiesgo"));
    PopupMenuCarteraRiesgo->addAction(QStringLiteral("Todos"), this, [this] { ElegirCarteraEnRiesgo(0); });
    PopupMenuCarteraRiesgo->addAction(QStringLiteral("Con Control Riesgo"), this, [this] { ElegirCarteraEnRiesgo(1); });
    // Unlike the two actions above, this one runs no query: it shows the date picker, and the
    // query follows when the date has been entered.
    PopupMenuCarteraRiesgo->addAction(QStringLiteral("A Fecha"), this, [this] { MostrarAFecha(); });

    // Ranges: customers, agents, series and due dates.
    auto *fila = new QHBoxLayout;
    auto *rangos = new QGroupBox(criterios);
    auto *g = new QGridLayout(rangos);
    int f = 0;
    pasosinforme::CabeceraRangos(g, f);
    // enlazar is off for the three code ranges because enlazarRango connects them below with its
    // own rules: the start is copied to the end and the names are emptied.
    std::tie(ClientesDesde, ClientesHasta, ClientesTodos) =
        CrearRango(Entidad::Clientes, m_s, g, f, {.enlazar = false}).Controles();
    std::tie(AgentesDesde, AgentesHasta, AgentesTodos) =
        CrearRango(Entidad::Agentes, m_s, g, f, {.enlazar = false}).Controles();
    std::tie(SeriesDesde, SeriesHasta, SeriesTodas) =
        CrearRango(Entidad::Series, m_s, g, f,
                   {.sql = sqlBuscador(QStringLiteral("SERIESFACTURAS")),
                    .formato = formato(4, QStringLiteral("Código"), 35, QStringLiteral("Nombre")), .enlazar = false})
            .Controles();
    enlazarRango(ClientesDesde, ClientesHasta, ClientesTodos, &m_s.ClienteDesde, &m_s.ClienteHasta,
                 &m_s.NombreClienteDesde, &m_s.NombreClienteHasta);
    enlazarRango(AgentesDesde, AgentesHasta, AgentesTodos, &m_s.AgenteDesde, &m_s.AgenteHasta, &m_s.NombreAgenteDesde,
                 &m_s.NombreAgenteHasta);
    enlazarRango(SeriesDesde, SeriesHasta, SeriesTodas, &m_s.SerieDesde, &m_s.SerieHasta, &m_s.NombreSerieDesde,
                 &m_s.NombreSerieHasta);
    std::tie(DateTimePickerFechavtoDesde, DateTimePickerFechavtoHasta, CheckBoxFechaVto) =
        rangoFechas(QStringLiteral("FechaVto"), QStringLiteral("Fecha Vto."), QStringLiteral("Fechavto"), g, f,
                    &m_s.FechaVtoDesde, &m_s.FechaVtoHasta, &m_s.FechasVtosTodasSN);
    fila->addWidget(rangos, 3);

    // The return dates, shown only in the returns view.
    GroupBoxFechaDev = new QGroupBox(QStringLiteral("  Fecha Dev. "), criterios);
    GroupBoxFechaDev->setObjectName(QStringLiteral("GroupBoxFechaDev"));
    GroupBoxFechaDev->setToolTip(QStringLiteral("Fecha Alta Devolución "));
    auto *gd = new QGridLayout(GroupBoxFechaDev);
    int fd = 0;
    std::tie(DateTimePickerFechaDevDesde, DateTimePickerFechaDevHasta, CheckBoxFechaDev) =
        rangoFechas(QStringLiteral("FechaDev"), QStringLiteral("Fecha Dev."), QStringLiteral("FechaDev"), gd, fd,
                    &m_s.FechaDevDesde, &m_s.FechaDevHasta, &m_s.FechasDevTodasSN);
    GroupBoxFechaDev->hide();
    fila->addWidget(GroupBoxFechaDev, 1);

    // List type, Visualizar and the buttons.
    auto *derecha = new QVBoxLayout;
    auto *GroupBox9 = new QGroupBox(QStringLiteral("  Tipo Listado...  "), criterios);
    GroupBox9->setObjectName(QStringLiteral("GroupBox9"));
    auto *lt = new QVBoxLayout(GroupBox9);
    ComboBoxTipoListado = new QComboBox(GroupBox9);
    ComboBoxTipoListado->setObjectName(QStringLiteral("ComboBoxTipoListado"));
    for (const OpcionOrden &o : TiposListadoSituacion())
        ComboBoxTipoListado->addItem(o.Captions.value(0));
    // activated comes from the user's choice and not from setCurrentIndex. Choosing a list type
    // changes the order and its labels; the rows stay as they are until the next run.
    connect(ComboBoxTipoListado, &QComboBox::activated, this, [this] { AsignarTipoListado(); });
    lt->addWidget(ComboBoxTipoListado);
    derecha->addWidget(GroupBox9);
    wwDBComboBoxVisualizarFacturas = new QComboBox(criterios);
    wwDBComboBoxVisualizarFacturas->setObjectName(QStringLiteral("wwDBComboBoxVisualizarFacturas"));
    wwDBComboBoxVisualizarFacturas->setToolTip(QStringLiteral("Seleccione Criterio de Vista"));
    // The index is cast straight to VisualizarSituacion, so the items must follow its values: item
    // 1, "Facturas Pendientes", is Pendientes = 1.
    wwDBComboBoxVisualizarFacturas->addItems({QStringLiteral("  Todos los Registros"),
                                              QStringLiteral("  Facturas Pendientes"),
                                              QStringLiteral("  Facturas Cobradas")});
    connect(wwDBComboBoxVisualizarFacturas, &QComboBox::activated, this, [this](int i) {
        m_s.Visualizar = VisualizarSituacion(i);
        AsignarTipoListado();
        ObtenerDatos();
    });
    auto *visualizar = new QHBoxLayout;
    visualizar->addWidget(new QLabel(QStringLiteral("Visualizar"), criterios));
    visualizar->addWidget(wwDBComboBoxVisualizarFacturas, 1);
    derecha->addLayout(visualizar);
    auto *aFecha = new QHBoxLayout;
    LabelAFecha = new QLabel(QStringLiteral("A Fecha"), criterios);
    LabelAFecha->setObjectName(QStringLiteral("LabelAFecha"));
    DateTimePickerFechaActual = SelectorFecha(criterios, "DateTimePickerFechaActual");
    LabelAFecha->hide();
    DateTimePickerFechaActual->hide();
    // editingFinished waits for Enter or for the loss of focus, so no query runs for each digit
    // typed.
    connect(DateTimePickerFechaActual, &QDateEdit::editingFinished, this, [this] { FechaActualElegida(); });
    aFecha->addWidget(LabelAFecha);
    aFecha->addWidget(DateTimePickerFechaActual, 1);
    derecha->addLayout(aFecha);
    ObtenerListado = boton(criterios, "ObtenerListado", QStringLiteral("Obtener Listado"));
    qnBotonInicializarGridFacturas =
        boton(criterios, "qnBotonInicializarGridFacturas", QStringLiteral("Inicializar"), QStringLiteral("Inicializar Criterios"));
    qnBotonSeleccionAmpliada = boton(criterios, "qnBotonSeleccionAmpliada", QStringLiteral("Mas > >"));
    SpeedButton1 = boton(criterios, "SpeedButton1", QStringLiteral("Cerrar"));
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {ObtenerListado, qnBotonInicializarGridFacturas, qnBotonSeleccionAmpliada, SpeedButton1})
        botones->addWidget(b);
    derecha->addLayout(botones);
    derecha->addStretch(1);
    fila->addLayout(derecha, 2);
    v->addLayout(fila);

    connect(ObtenerListado, &QPushButton::clicked, this, [this] {
        if (!SeleccionValida())
            return;
        // Before ObtenerDatos, because the statement takes its ORDER BY from the list type stored
        // here.
        AsignarTipoListado();
        ObtenerDatos();
    });
    connect(qnBotonInicializarGridFacturas, &QPushButton::clicked, this, [this] {
        InicializarCriterios();
        if (!SeleccionValida())
            return;
        // An exception must not leave a Qt slot, so it is caught here and handed to
        // MostrarErrorYContinuar.
        try {
            EjecutarConsulta();
        } catch (...) {
            MostrarErrorYContinuar(std::current_exception());
        }
    });
    connect(qnBotonSeleccionAmpliada, &QPushButton::clicked, this, [this] { SeleccionAmpliada(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormInforme::Cerrar);
}

void TFormSituacionFacturasVenta::crearResultado()
{
    NombresResultado n;
    n.pagina = "PanelGridFacturas";
    n.rejilla = "qnDBGridFacturas";
    n.columnas = "BotonColumnas";
    n.listado = "SpeedButtonListado";
    n.excel = "BotonExcel";
    n.monedaEmpresa = "SpeedButtonEuros";
    n.monedaSecundaria = "SpeedButtonPesetas";
    Facturas = new PaginaResultado(*this, QStringLiteral("Facturas"), n);
    ResultadoActivo = Facturas;
    qnDBGridFacturas = Facturas->Rejilla;
    Facturas->Fichero = QStringLiteral("SituacionFactura.ini");
    Facturas->PrefijoExcel = QString();
    TqnDBGrid *g = qnDBGridFacturas;
    g->Selected = kColumnasFacturas;
    g->ControlType = {QStringLiteral("AGRUPADO;CheckBox;1;0")};
    g->setRowSelect(true);
    g->TitleButtons = true;
    g->OnTitleButtonClick = [this](const QString &campo) { OrdenarPorTitulo(campo); };
    // The icon column paints the row's picture; "Ver..." reads as a link.
    g->OnDrawColumnCell = [g](QPainter &p, const QRect &r, int columna, data::Field *campo, bool seleccionada) {
        // This cell is painted wholly by hand, background included, because the default drawing
        // would show the number. A null value leaves just the background.
        if (campo && campo->fieldName().compare(QStringLiteral("Imagen"), Qt::CaseInsensitive) == 0) {
            p.fillRect(r, seleccionada ? g->palette().highlight() : g->palette().base());
            if (!campo->isNull())
                PintarIconoSituacion(p, r, campo->asInteger());
            return;
        }
        if (campo && campo->fieldName().compare(QStringLiteral("VerDocumentos"), Qt::CaseInsensitive) == 0) {
            p.save();
            QFont f = p.font();
            // Only the exact text "Ver..." is underlined. The painter is saved and restored around
            // it so that the underline does not spread to the cells drawn next.
            f.setUnderline(campo->asString() == QLatin1String("Ver..."));
            p.setFont(f);
            g->DefaultDrawColumnCell(p, r, columna, campo, seleccionada);
            p.restore();
            return;
        }
        g->DefaultDrawColumnCell(p, r, columna, campo, seleccionada);
    };
    g->ApplySelected();
    // The indicator button (the grid's corner) sorts by the columns the user picks.
    g->setCornerButtonEnabled(true);
    // Qt's table view keeps its corner button as a direct child without offering a method to reach
    // it. disconnect() with no arguments drops all its connections, the table's own select-all
    // among them, so a click does nothing but sort.
    if (auto *esquina = g->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        esquina->disconnect();
        esquina->setObjectName(QStringLiteral("BotonIndicador"));
        connect(esquina, &QAbstractButton::clicked, this, &TFormSituacionFacturasVenta::OrdenarPorColumnas);
    }
    // A double click opens the documents window from the "Ver Doc." column (this filter runs
    // before the frame's own double click on the grid).
    g->viewport()->installEventFilter(new FiltroVerDocumentos(g, [this, g](const QPoint &pos) {
        // Only the column is taken from the click; DobleClickFacturas reads the row from the
        // query's current record.
        const int columna = g->columnAt(pos.x());
        DobleClickFacturas(columna);
    }));

    // The title bar's single-value filters: remittance bank and portfolio.
    std::tie(qnDBEditLookupBanco, CheckBoxBancoRemesa) =
        filtroUnico(Facturas->Pagina, Facturas->Arriba, QStringLiteral("Banco Remesa"), "qnDBEditLookupBanco", "BANCOS",
                    "CheckBoxBancoRemesa", QStringLiteral("Todos"), &m_s.BancoRemesa);
    std::tie(qnDBEditLookupCartera, CheckBoxCartera) =
        filtroUnico(Facturas->Pagina, Facturas->Arriba, QStringLiteral("Cartera"), "qnDBEditLookupCartera", "CARTERAS",
                    "CheckBoxCartera", QStringLiteral("Todas"), &m_s.Cartera);

    // "Excel" exports the grid shown.
    disconnect(Facturas->BotonExcel, &QPushButton::clicked, Facturas, nullptr);
    connect(Facturas->BotonExcel, &QPushButton::clicked, this, &TFormSituacionFacturasVenta::ExcelClick);
    g->setActiveRowColors(0xA56D3A, wincolor::clWhite);

    // "Listado" goes through the returns order dialog in the returns view.
    disconnect(Facturas->BotonListado, &QPushButton::clicked, this, nullptr);
    connect(Facturas->BotonListado, &QPushButton::clicked, this, &TFormSituacionFacturasVenta::ListadoClick);

    // The invoice view's footer box of the managed returns' total.
    Facturas->Abajo->addWidget(new QLabel(QStringLiteral(" Devoluciones "), Facturas->Pagina));
    EditDevolucionesFacturas = new QLineEdit(Facturas->Pagina);
    EditDevolucionesFacturas->setObjectName(QStringLiteral("EditDevolucionesFacturas"));
    EditDevolucionesFacturas->setToolTip(QStringLiteral("Total de Devoluciones Gestionadas"));
    EditDevolucionesFacturas->setReadOnly(true);
    EditDevolucionesFacturas->setAlignment(Qt::AlignRight);
    Facturas->Abajo->addWidget(EditDevolucionesFacturas);
    crearDevoluciones();

    // Construir runs EjecutarConsulta, which opens the query by itself, so the page is told not to
    // open the datasets.
    Facturas->AbrirDatasets = false;
    Facturas->Construir = [this] { EjecutarConsulta(); };
    if (DatosCobros) {
        g->setDataSource(DatosCobros->dsSituacionFacturasGrid);
        Facturas->Filas = DatosCobros->qSituacionFacturasGrid;
        Facturas->Totales = DatosCobros->qSumasGridPorFacturas;
        // Each pair is a grid column and the field of the totals query shown under it: PENDIENTE
        // shows DIFERENCIA.
        Facturas->Pies = {{QStringLiteral("IMPORTE"), QStringLiteral("SUMATOTAL")},
                          {QStringLiteral("COBRADO"), QStringLiteral("SUMACOBRADO")},
                          {QStringLiteral("PENDIENTE"), QStringLiteral("DIFERENCIA")}};
        Facturas->DisenoFilas = [](int empresa, int mostrada) {
            DatosCobros->MonedaFormulario = mostrada;
            DatosCobros->SetqnCamposSituacionFacturas(empresa, mostrada);
        };
        // The managed returns' total (" Devoluciones ") follows the currency with the footer.
        Facturas->DisenoTotales = [this](int empresa, int mostrada) {
            DatosCobros->SetqnCamposqSumasGridPorFacturas(empresa, mostrada);
            // Set before mostrarTotalesDevoluciones, which takes the currency from here.
            DatosCobros->MonedaFormulario = mostrada;
            mostrarTotalesDevoluciones();
        };
    }
    // Runs never open the print dialog; "Listado" before any run runs the query first.
    Impresion.tras = ImprimirTras::Nunca;
    Impresion.listadoEjecutaAntes = true;
    Peticion = [this] { return peticionListado(); };
}

void TFormSituacionFacturasVenta::FormShow()
{
    AsignarEmpresaBuscadores(*this);
    // The tests go from left to right, so the field is read only when the session, the data module
    // and an open dataset exist. The box shows when EMPRESACONSOLIDADASN is 1, and it starts
    // unticked whenever this method runs.
    CheckBoxConsolidar->setVisible(DatosSesion && Datos && Datos->dsGruposEmpresas->dataSet()
                                   && Datos->dsGruposEmpresas->dataSet()->isActive()
                                   && Datos->dsGruposEmpresas->dataSet()->fieldByName(QStringLiteral("EMPRESACONSOLIDADASN"))
                                              ->asInteger()
                                          == 1);
    CheckBoxConsolidar->setChecked(false);
    DateTimePickerFechavtoDesde->setDate(QDate(2000, 1, 1));
    DateTimePickerFechavtoHasta->setDate(QDate(9999, 12, 31));
    DateTimePickerFechaDevDesde->setDate(QDate(2000, 1, 1));
    DateTimePickerFechaDevHasta->setDate(QDate(9999, 12, 31));
    MarcarTodos(CheckBoxFechaDev, true);
    GroupBoxFechaDev->hide();
    m_s.FechasDevTodasSN = true;
    m_s.FechasFacturasTodasSN = true;
    m_s.FechasVtosTodasSN = true;
    InicializarCriterios();
    if (DatosCobros) {
        DatosCobros->MonedaFormulario = MonedaEmpresaSesion;
        // The number is the view's value plus one, as in CambiarVista: PorFacturas is 0 and gives
        // 1.
        DatosCobros->BotonSituacionFacturasPulsado = 1;
    }
    m_s.TipoVisualizacion = VistaSituacion::PorFacturas;
    qnBotonPorFacturas->setChecked(true);
    MostrarPagina(Facturas->Pagina);
    // The saved layouts of all the grids are loaded here, each from its own file, the three
    // returns grids included even if their view is never opened.
    Facturas->CargarDisposicion();
    for (int pagina = 0; pagina < 3; ++pagina)
        CargarRejilla(*RejillaDevoluciones(pagina), FicheroRejilla(FicheroDevoluciones(pagina)));
    AsignarTipoListado();
}

// Gives each returns page its own layout file. The page is clamped to the table, so -1 counts as 0
// and 5 as 2.
QString TFormSituacionFacturasVenta::FicheroDevoluciones(int pagina)
{
    static const QString ficheros[] = {QStringLiteral("DevolucionesSinGestionar.ini"), QStringLiteral("Devoluciones.ini"),
                                       QStringLiteral("HistoricoDevoluciones.ini")};
    return ficheros[qBound(0, pagina, 2)];
}

TqnDBGrid *TFormSituacionFacturasVenta::RejillaDevoluciones(int pagina) const
{
    // 0 is the unmanaged page and 1 the managed one; any other value gives the history grid.
    return pagina == 0 ? qnDBGridDevolucionesSinGestionar
                       : pagina == 1 ? qnDBGridDevoluciones : qnDBGridHistoricoDevoluciones;
}

// Serves both Excel buttons. In the returns view the source follows the tab shown; the managed and
// history grids share one source, which holds the rows of whichever of the two ran last.
void TFormSituacionFacturasVenta::ExcelClick()
{
    data::DataSource *fuente = qnDBGridFacturas->DataSource();
    if (m_s.TipoVisualizacion == VistaSituacion::Devoluciones)
        fuente = RejillaDevoluciones(PaginaDevoluciones)->DataSource();
    ExportarExcel(fuente, QString());
}

void TFormSituacionFacturasVenta::MonedaDevoluciones()
{
    // In the other views the click needs nothing from here, because their result page restyles
    // itself through DisenoFilas and DisenoTotales.
    if (m_s.TipoVisualizacion != VistaSituacion::Devoluciones || !DatosCobros || !SeleccionValida())
        return;
    // Before the query, because a managed page ends its run by showing its totals in this
    // currency.
    DatosCobros->MonedaFormulario = MonedaActual;
    try {
        EjecutarConsulta();
        // Both queries can be open at once, since running one page does not close the other's
        // query. Each open one gets its fields set for the new currency.
        if (DatosCobros->qDevolucionesSinGestionar->isActive())
            DatosCobros->SetqnCamposDevolucionesSinGestionar(MonedaEmpresaSesion, MonedaActual);
        if (DatosCobros->qDevoluciones->isActive())
            DatosCobros->SetqnCamposDevoluciones(MonedaEmpresaSesion, MonedaActual);
        mostrarTotalesDevoluciones();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
    // Outside the try, so the grids are repainted after an error too.
    for (int pagina = 0; pagina < 3; ++pagina)
        RejillaDevoluciones(pagina)->viewport()->update();
}

void TFormSituacionFacturasVenta::InicializarCriterios()
{
    // setCurrentIndex does not send activated, so the handler does not run and m_s.Visualizar is
    // set by hand on the next line.
    wwDBComboBoxVisualizarFacturas->setCurrentIndex(1);
    m_s.Visualizar = VisualizarSituacion::Pendientes;
    m_s.BancoRemesa.clear();
    m_s.Cartera.clear();
    // The route and zone ranges have no control here: emptied with their names.
    for (QString *c : {&m_s.RutaDesde, &m_s.RutaHasta, &m_s.NombreRutaDesde, &m_s.NombreRutaHasta, &m_s.ZonaDesde,
                       &m_s.ZonaHasta, &m_s.NombreZonaDesde, &m_s.NombreZonaHasta})
        c->clear();
    for (QDate *d : {&m_s.FechaFacDesde, &m_s.FechaVtoDesde, &m_s.FechaDevDesde})
        *d = QDate(1900, 1, 1);
    for (QDate *d : {&m_s.FechaFacHasta, &m_s.FechaVtoHasta, &m_s.FechaDevHasta})
        *d = QDate(9999, 12, 31);
    for (QCheckBox *c : {CheckBoxCartera, CheckBoxBancoRemesa, AgentesTodos, ClientesTodos, SeriesTodas}) {
        // Unticked first so that click() ticks it again and sends clicked. The box's own handler
        // then empties texts, codes and names just as for the user; clicking a box already ticked
        // would untick it instead.
        c->setChecked(false);
        c->click();
    }
    MarcarTodos(CheckBoxFechaVto, true);
    // Unlike the code ranges, the date flags are assigned directly instead of counting on a
    // handler.
    m_s.FechasFacturasTodasSN = true;
    m_s.FechasVtosTodasSN = true;
}

// Takes the list type from the combo into m_s, the order and its labels. It must run after each
// change of the combo made from code and before the query is built.
void TFormSituacionFacturasVenta::AsignarTipoListado()
{
    m_s.TipoListado = ComboBoxTipoListado->currentIndex();
    const OpcionOrden &t = TipoListadoSituacion(m_s.TipoListado);
    OrderBy = t.OrderBy;
    // Item 5, the last of the six types, is the one that totals by customer group.
    TotalizarPorGrupoCliente = m_s.TipoListado == 5 ? 1 : 0;
    MostrarOrden(t.TipoListado, t.OrdenadoPor);
}

void TFormSituacionFacturasVenta::PrepararConsultaSituacion()
{
    if (!DatosCobros)
        return;
    TqnIBQueryCalculada &q = *DatosCobros->qSituacionFacturasGrid;
    q.close();
    // The statement is built anew from the criteria, so an order chosen by clicking a title or
    // picking columns lasts only until the next run.
    ConsultaSituacionCobros(seleccionConsulta()).aplicar(q);
    q.open();
    q.first();
}

// Picks the query by view and catches nothing: errors go up to the caller, so a slot that calls it
// directly needs its own try.
void TFormSituacionFacturasVenta::EjecutarConsulta()
{
    if (m_s.TipoVisualizacion == VistaSituacion::Devoluciones) {
        // An empty order stands for the page's own order. The return skips Repintar, which belongs
        // to the other grid; prepararDevoluciones refreshes what it fills.
        PrepararConsultaDevoluciones(QString());
        return;
    }
    PrepararConsultaSituacion();
    Facturas->Repintar();
}

// Runs the view shown and returns whether it ran. Four views go through the result page, which
// calls EjecutarConsulta by way of Construir; the returns view calls it inside EjecutarConPanel.
bool TFormSituacionFacturasVenta::ObtenerDatos()
{
    if (m_s.TipoVisualizacion != VistaSituacion::Devoluciones)
        return Facturas->Ejecutar();
    const bool hecho = EjecutarConPanel([this] { EjecutarConsulta(); });
    // After the run, because the fields are set up on the open query; page 0 does not open this
    // one.
    if (DatosCobros && DatosCobros->qDevoluciones->isActive())
        DatosCobros->SetqnCamposDevoluciones(MonedaEmpresaSesion, DatosCobros->MonedaFormulario);
    // Shown even when the run did not succeed, so the user stays in the returns view.
    MostrarPagina(PanelDevoluciones);
    return hecho;
}

void TFormSituacionFacturasVenta::CambiarVista(VistaSituacion vista)
{
    // The old rows are closed at once. Two views wait for a menu choice before they run, and until
    // then the grid would show the previous view's data under the new button.
    if (DatosCobros) {
        DatosCobros->qSituacionFacturasGrid->close();
        DatosCobros->qSumasGridPorFacturas->close();
        DatosCobros->BotonSituacionFacturasPulsado = int(vista) + 1;
        Facturas->Repintar();
    }
    // Stored before ObtenerDatos, which chooses the query by this field.
    m_s.TipoVisualizacion = vista;
    // The box is looked up by object name and the result is used without a test, so the name must
    // stay the same as in crearCriterios.
    findChild<QGroupBox *>(QStringLiteral("GroupBox9"))->setVisible(vista != VistaSituacion::Devoluciones);
    Facturas->BotonListado->setEnabled(true);
    if (vista != VistaSituacion::CarteraEnRiesgo) {
        LabelAFecha->hide();
        DateTimePickerFechaActual->hide();
    }
    GroupBoxFechaDev->setVisible(vista == VistaSituacion::Devoluciones);
    if (vista == VistaSituacion::Devoluciones) {
        MostrarPagina(PanelDevoluciones);
        AsignarTipoListado();
        ObtenerDatos();
        return;
    }
    MostrarPagina(Facturas->Pagina);
    // The two portfolio views open a menu at the cursor and run when an option is chosen; closing
    // the menu without choosing runs nothing. Invoices and pending due dates run straight away.
    switch (vista) {
    case VistaSituacion::CarteraEnCurso: pasosinforme::MenuEnCursor(*PopupMenuCarteraEnCurso); break;
    case VistaSituacion::CarteraEnRiesgo: pasosinforme::MenuEnCursor(*PopupMenuCarteraRiesgo); break;
    default:
        AsignarTipoListado();
        ObtenerDatos();
    }
}

void TFormSituacionFacturasVenta::ElegirCarteraEnCurso(int opcion)
{
    m_s.OpcionCarteraCurso = opcion;
    AsignarTipoListado();
    ObtenerDatos();
}

// Gets 0 or 1 from the menu. Option 2 comes by another way, MostrarAFecha and then
// FechaActualElegida, because it needs a date first.
void TFormSituacionFacturasVenta::ElegirCarteraEnRiesgo(int opcion)
{
    m_s.OpcionCarteraRiesgo = opcion;
    AsignarTipoListado();
    ObtenerDatos();
}

void TFormSituacionFacturasVenta::MostrarAFecha()
{
    LabelAFecha->show();
    DateTimePickerFechaActual->show();
    DateTimePickerFechaActual->setDate(QDate::currentDate());
    // The focus goes to the picker so that leaving it or pressing Enter sends editingFinished,
    // which runs the query.
    DateTimePickerFechaActual->setFocus();
    m_s.OpcionCarteraRiesgo = 2;
}

void TFormSituacionFacturasVenta::FechaActualElegida()
{
    m_s.OpcionCarteraRiesgo = 2;
    AsignarTipoListado();
    ObtenerDatos();
}

// Empties the ranges that only the dialog shows, runs it with the form's current criteria and, if
// it is accepted, copies the answer back and runs the view.
void TFormSituacionFacturasVenta::SeleccionAmpliada()
{
    // Step 1: the dialog's own ranges start empty, whatever the dialog's answer.
    m_s.FechaFacDesde = QDate(1900, 1, 1);
    m_s.FechaFacHasta = QDate(9999, 12, 31);
    for (QString *c : {&m_s.GrupoClienteDesde, &m_s.GrupoClienteHasta, &m_s.NombreGrupoClienteDesde,
                       &m_s.NombreGrupoClienteHasta, &m_s.TipoClienteDesde, &m_s.TipoClienteHasta,
                       &m_s.NombreTipoClienteDesde, &m_s.NombreTipoClienteHasta, &m_s.RutaDesde, &m_s.RutaHasta,
                       &m_s.NombreRutaDesde, &m_s.NombreRutaHasta, &m_s.ZonaDesde, &m_s.ZonaHasta,
                       &m_s.NombreZonaDesde, &m_s.NombreZonaHasta, &m_s.FormaPagoDesde, &m_s.FormaPagoHasta,
                       &m_s.NombreFormaPagoDesde, &m_s.NombreFormaPagoHasta})
        c->clear();
    m_s.FechasFacturasTodasSN = true;
    m_s.FechasVtosTodasSN = CheckBoxFechaVto->isChecked();

    TFormSeleccionSituacionCobros d(*this);
    d.Cargar(m_s, ComboBoxTipoListado->currentIndex(), ClientesTodos->isChecked(), AgentesTodos->isChecked(),
             SeriesTodas->isChecked());
    // A cancelled dialog ends here without a query; the ranges emptied above stay empty, and the
    // criteria shown on the form are as they were.
    if (!pasosinforme::SeleccionAmpliadaAceptada(d))
        return;
    const SeleccionSituacionCobros r = d.Seleccion();
    // The boxes and texts first (a text that changes empties its name), then codes and names.
    auto devolver = [](QCheckBox *todos, bool marcado, TqnDBEditLookup *desde, TqnDBEditLookup *hasta,
                       const QString &cd, const QString &ch) {
        MarcarTodos(todos, marcado);
        // The start before the end, because its handler copies it to the end. For 10 to 20 both
        // hold 10 after this line and the next one sets 20; the other way round the range would
        // end as 10 to 10.
        desde->setText(cd);
        hasta->setText(ch);
    };
    devolver(ClientesTodos, d.ClientesTodos->isChecked(), ClientesDesde, ClientesHasta, r.ClienteDesde, r.ClienteHasta);
    devolver(AgentesTodos, d.AgentesTodos->isChecked(), AgentesDesde, AgentesHasta, r.AgenteDesde, r.AgenteHasta);
    devolver(SeriesTodas, d.SeriesTodas->isChecked(), SeriesDesde, SeriesHasta, r.SerieDesde, r.SerieHasta);
    MarcarTodos(CheckBoxFechaVto, d.CheckBoxFechaVto->isChecked());
    DateTimePickerFechavtoDesde->setDate(r.FechaVtoDesde);
    DateTimePickerFechavtoHasta->setDate(r.FechaVtoHasta);
    const auto criterios = m_s;
    // Assigns only the RangosSeleccion part, so the view, its option and the Visualizar choice of
    // the form survive. It has to follow the texts above, whose handlers would empty the names
    // again.
    static_cast<RangosSeleccion &>(m_s) = r;
    m_s.BancoRemesa = criterios.BancoRemesa;
    m_s.Cartera = criterios.Cartera;
    // Taken from the boxes, because the dialog does not keep these two flags up to date in its
    // selection.
    m_s.FechasFacturasTodasSN = d.CheckBoxFechaFactura->isChecked();
    m_s.FechasVtosTodasSN = d.CheckBoxFechaVto->isChecked();
    // The dates lie outside RangosSeleccion and were not copied with it. The invoice dates have no
    // picker on the form, so this is their only way in.
    m_s.FechaFacDesde = r.FechaFacDesde;
    m_s.FechaFacHasta = r.FechaFacHasta;
    m_s.FechaVtoDesde = r.FechaVtoDesde;
    m_s.FechaVtoHasta = r.FechaVtoHasta;
    // This sends no activated, so AsignarTipoListado has to be called next or the old order would
    // remain.
    ComboBoxTipoListado->setCurrentIndex(d.TipoListado());
    AsignarTipoListado();
    ObtenerDatos();
}

// Returns the query the user may sort, or null when the list type is not the first or there is no
// data module. The notice has been shown by then, so the callers just stop.
TqnIBQueryCalculada *TFormSituacionFacturasVenta::consultaOrdenable()
{
    if (ComboBoxTipoListado->currentIndex() != 0) {
        // Used as a notice; the answer is ignored and the sort is refused either way.
        ConfirmarProceso(QStringLiteral("Aviso Ordenación"),
                         QStringLiteral("\n\rSolo puede ordenarse por Columnas sobre el Tipo de Listado (Simple de "
                                        "Clientes)."));
        return nullptr;
    }
    return DatosCobros ? DatosCobros->qSituacionFacturasGrid : nullptr;
}

void TFormSituacionFacturasVenta::OrdenarPorTitulo(const QString &campo)
{
    if (!SeleccionValida())
        return;
    TqnIBQueryCalculada *ordenable = consultaOrdenable();
    if (!ordenable)
        return;
    TqnIBQueryCalculada &q = *ordenable;
    data::Field *f = q.findField(campo);
    if (!f)
        return;
    if (!ConfirmarOrdenPorCampo(*f))
        return;
    try {
        // False means that the field has no origin in the database. The query has not been touched
        // in that case, so the rows shown stay as they were.
        if (!ordenarPorOrigenes(q, {f->origin()}))
            MostrarMensaje(QStringLiteral("Error"), QStringLiteral("No se puede ordenar por este Campo."), 2);
        Facturas->Repintar();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

void TFormSituacionFacturasVenta::crearDevoluciones()
{
    PanelDevoluciones = AgregarPagina("PanelDevoluciones", QStringLiteral("Devoluciones"));
    auto *raiz = new QVBoxLayout(PanelDevoluciones);
    PageControlDevoluciones = new QTabWidget(PanelDevoluciones);
    PageControlDevoluciones->setObjectName(QStringLiteral("PageControlDevoluciones"));
    raiz->addWidget(PageControlDevoluciones);
    // Each grid: read-only, whole rows, the active row in the view's colours, its layout saved to
    // its own file whenever a column moves or changes width; its "  Columnas" button in `barra`.
    auto rejilla = [this](QWidget *padre, int pagina, const char *nombre, const QStringList &columnas,
                          data::DataSource *fuente, QHBoxLayout *barra, const char *botonColumnas) {
        auto *g = new TqnDBGrid(padre);
        g->setObjectName(QLatin1String(nombre));
        g->Selected = columnas;
        g->setRowSelect(true);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setWordWrap(true); // the observations show on several lines
        g->setActiveRowColors(0xA56D3A, wincolor::clWhite);
        g->IniAttributes.Delimiter = QStringLiteral(";;");
        if (fuente)
            g->setDataSource(fuente);
        g->ApplySelected();
        // Kept apart from the grid so that "Columnas" still has the starting list after the user
        // has moved, resized or hidden columns.
        m_listaInicialDevoluciones[pagina] = columnas;
        // Captured by value in the two lambdas below, which run long after this call has ended.
        const QString fichero = FicheroDevoluciones(pagina);
        PrepararRejilla(*g, [fichero] { return FicheroRejilla(fichero); }, {});
        QPushButton *b = boton(padre, botonColumnas, QStringLiteral("  Columnas"));
        barra->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, g, pagina, fichero] {
            DialogoColumnas(*g, m_listaInicialDevoluciones[pagina], FicheroRejilla(fichero));
        });
        return std::pair{g, b};
    };

    auto *sinGestionar = new QWidget(PageControlDevoluciones);
    sinGestionar->setObjectName(QStringLiteral("TabSheetDevolPtesGestionar"));
    auto *l0 = new QVBoxLayout(sinGestionar);
    auto *barra0 = new QHBoxLayout;
    barra0->addStretch(1);
    l0->addLayout(barra0);
    std::tie(qnDBGridDevolucionesSinGestionar, qnBoton1) =
        rejilla(sinGestionar, 0, "qnDBGridDevolucionesSinGestionar",
                {QStringLiteral("FECHAVTOORIGENCOBRO\t12\t Fecha Vto Inicial "),
                 QStringLiteral("FECHAMOVIMIENTO\t12\t Fecha Devolución "), QStringLiteral("NUMEROMOVIMIENTO\t3\tNº"),
                 QStringLiteral("IMPORTEMOVIMIENTO\t10\tImporte "), QStringLiteral("GASTOSDEVDIRECTOS\t10\tG. Directos"),
                 QStringLiteral("GASTOSDEVINDIRECTOS\t10\tG. Indirectos"),
                 QStringLiteral("IMPORTEDEVOLUCION\t15\tTotal Devolución"), QStringLiteral("NOMBRE\t50\tCliente"),
                 QStringLiteral("OBSERVACIONESDEVOLUCION\t50\tObservaciones")},
                DatosCobros ? DatosCobros->dsDevolucionesSinGestionar : nullptr, barra0, "qnBoton1");
    // No border, navy text.
    qnDBGridDevolucionesSinGestionar->setFrameShape(QFrame::NoFrame);
    QPalette navy = qnDBGridDevolucionesSinGestionar->palette();
    // A Windows colour has blue in its highest byte, so 0x800000 is blue at 128, which is navy,
    // and not a dark red.
    navy.setColor(QPalette::Text, wincolor::toQColor(0x800000));
    qnDBGridDevolucionesSinGestionar->setPalette(navy);
    l0->addWidget(qnDBGridDevolucionesSinGestionar);
    PageControlDevoluciones->addTab(sinGestionar, QStringLiteral("Devoluciones Ptes. Gestionar"));

    // The managed and history grids have the same columns and are put together from these four
    // lists. Only the place of the payment method differs: after bank and portfolio in the first,
    // before them in the second.
    const QStringList antes = {QStringLiteral("SERIE\t4\tSerie"),        QStringLiteral("FACTURAVTO\t10\tNº Doc."),
                               QStringLiteral("FECHAVTO\t10\tFecha Cobro"), QStringLiteral("IMPORTE\t12\tImporte"),
                               QStringLiteral("COBRADO\t12\tCobrado"),     QStringLiteral("EstadoCalculado\t8\tEstado"),
                               QStringLiteral("NOMBRECLIENTE\t30\tCliente"), QStringLiteral("FECHAREMESA\t10\tFecha Rem.")};
    const QStringList bancoCartera = {QStringLiteral("NOMBREBANCOREMESA\t20\tBanco Remesa"),
                                      QStringLiteral("NOMBRECARTERA\t20\tCartera")};
    const QStringList formaPago = {QStringLiteral("NOMBREFORMAPAGO\t35\tForma Pago")};
    const QStringList despues = {QStringLiteral("NOMBREGRUPOCLIENTE\t35\tGrupo Cliente"),
                                 QStringLiteral("NOMBRETIPOCLIENTE\t35\tTipo Cliente"),
                                 QStringLiteral("NOMBREAGENTE\t25\tAgente"), QStringLiteral("NOMBRERUTA\t25\tRuta"),
                                 QStringLiteral("NOMBREZONA\t35\tZona"), QStringLiteral("OBSERVACIONES\t50\tObservaciones")};
    const char *const pestanas[] = {"TabSheetDevolGestionadas", "TabSheetHistoricoDevoluciones"};
    const QString titulos[] = {QStringLiteral("Devoluciones Ptes. Cobro"), QStringLiteral("Histórico de Devoluciones")};
    // i is the returns page less one, and indexes every two-element array: 0 is the managed page,
    // 1 the history.
    for (int i = 0; i < 2; ++i) {
        auto *pagina = new QWidget(PageControlDevoluciones);
        pagina->setObjectName(QLatin1String(pestanas[i]));
        auto *v = new QVBoxLayout(pagina);
        // The bar: one remittance bank and one portfolio, each with its box.
        auto *barra = new QHBoxLayout;
        // Each page has its own bank and portfolio code, so a filter set on one does not narrow
        // the other; seleccionConsulta picks those of the page shown.
        std::tie(qnDBEditLookupBancoDevoluciones[i], CheckBoxBancoDevoluciones[i]) =
            filtroUnico(pagina, barra, QStringLiteral("Banco Remesa"), "", "BANCOS", "", QStringLiteral("Todos"),
                        &m_bancoDevoluciones[i]);
        std::tie(qnDBEditLookupCarteraDevoluciones[i], CheckBoxCarteraDevoluciones[i]) =
            filtroUnico(pagina, barra, QStringLiteral("Cartera"), "", "CARTERAS", "", QStringLiteral("Todas"),
                        &m_carteraDevoluciones[i]);
        barra->addStretch(1);
        v->addLayout(barra);
        // i + 1 is the page number, which selects the layout file. Both grids are bound to the
        // same source, which is why changing tabs has to run the query again.
        auto [g, columnas] =
            rejilla(pagina, i + 1, i == 0 ? "qnDBGridDevoluciones" : "qnDBGridHistoricoDevoluciones",
                    i == 0 ? antes + bancoCartera + formaPago + despues : antes + formaPago + bancoCartera + despues,
                    DatosCobros ? DatosCobros->dsDevoluciones : nullptr, barra, i == 0 ? "qnBoton2" : "qnBoton3");
        (i == 0 ? qnDBGridDevoluciones : qnDBGridHistoricoDevoluciones) = g;
        (i == 0 ? qnBoton2 : qnBoton3) = columnas;
        // Rows a little taller than the grid's own, every other one coloured.
        g->verticalHeader()->setDefaultSectionSize(qRound(g->verticalHeader()->defaultSectionSize() * 1.15));
        g->setAlternatingRowColor(14675965);
        v->addWidget(g, 1);
        auto *pie = new QHBoxLayout;
        pie->addStretch(1);
        // Creates one labelled read-only total at the foot of the page. The names end in the page
        // number, as in EditPendiente1 and EditPendiente2.
        auto caja = [pagina, pie](const QString &titulo, const QString &nombre) {
            pie->addWidget(new QLabel(titulo, pagina));
            auto *e = new QLineEdit(pagina);
            e->setObjectName(nombre);
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
            pie->addWidget(e);
            return e;
        };
        const QString n = QString::number(i + 1);
        EditPendienteDevoluciones[i] = caja(QStringLiteral(" Pendiente "), QStringLiteral("EditPendiente") + n);
        EditCobradoDevoluciones[i] = caja(QStringLiteral(" Cobrado "), QStringLiteral("EditCobrado") + n);
        EditTotalDevoluciones[i] = caja(QStringLiteral(" Devoluciones "), QStringLiteral("EditDevoluciones") + n);
        v->addLayout(pie);
        PageControlDevoluciones->addTab(pagina, titulos[i]);
    }
    // "Listado" of the returns view: the order dialog, then the print dialog.
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    QPushButton *listado = boton(PanelDevoluciones, "SpeedButtonListadoDevoluciones", QStringLiteral("Listado"),
                                 QStringLiteral("Imprimir Listado"));
    connect(listado, &QPushButton::clicked, this, &TFormSituacionFacturasVenta::ListadoClick);
    botones->addWidget(listado);
    // The currency pair moves with the invoice view's; a click runs the page shown again.
    SpeedButtonEurosDevoluciones = boton(PanelDevoluciones, "SpeedButtonEurosDevoluciones", QStringLiteral("Euros"),
                                         QStringLiteral("Ver importes en Euros"));
    SpeedButtonPesetasDevoluciones = boton(PanelDevoluciones, "SpeedButtonPesetasDevoluciones", QStringLiteral("Pesetas"),
                                           QStringLiteral("Ver importes en Pesetas"));
    ParesMonedas.append(qMakePair<QAbstractButton *, QAbstractButton *>(SpeedButtonEurosDevoluciones,
                                                                         SpeedButtonPesetasDevoluciones));
    connect(SpeedButtonEurosDevoluciones, &QPushButton::clicked, this, &TFormInforme::Euros);
    connect(SpeedButtonPesetasDevoluciones, &QPushButton::clicked, this, &TFormInforme::Pesetas);
    for (QPushButton *b : {SpeedButtonEurosDevoluciones, SpeedButtonPesetasDevoluciones}) {
        // Connected after Euros and Pesetas. Qt calls slots in the order of connection, so the
        // base class has dealt with the click by the time MonedaDevoluciones reads MonedaActual.
        connect(b, &QPushButton::clicked, this, &TFormSituacionFacturasVenta::MonedaDevoluciones);
        botones->addWidget(b);
    }
    BotonExcelDevoluciones = boton(PanelDevoluciones, "BotonExcelDevoluciones", QStringLiteral("Excel"),
                                   QStringLiteral("Exportación a Excel"));
    connect(BotonExcelDevoluciones, &QPushButton::clicked, this, &TFormSituacionFacturasVenta::ExcelClick);
    botones->addWidget(BotonExcelDevoluciones);
    raiz->addLayout(botones);
    PageControlDevoluciones->setCurrentIndex(0);
    // Connected last, because adding the tabs also sends currentChanged and would run a returns
    // query while the form is being built.
    connect(PageControlDevoluciones, &QTabWidget::currentChanged, this,
            &TFormSituacionFacturasVenta::CambiarPaginaDevoluciones);
}

// Gives a completed copy and leaves m_s alone. The session's company and group and several control
// values are read at this moment, so each run uses the current ones.
SeleccionSituacionCobros TFormSituacionFacturasVenta::seleccionConsulta() const
{
    SeleccionSituacionCobros s = m_s;
    s.Empresa = IdEmpresaSesion;
    s.GrupoEmpresas = IdGrupoEmpresasSesion;
    // The box must be in sight as well as ticked, so a tick left on a hidden box does not
    // consolidate.
    s.ConsolidarEmpresas = CheckBoxConsolidar->isVisible() && CheckBoxConsolidar->isChecked();
    s.FechaActual = DateTimePickerFechaActual->date();
    s.FechasDevTodasSN = CheckBoxFechaDev->isChecked();
    s.FechaDevDesde = DateTimePickerFechaDevDesde->date();
    s.FechaDevHasta = DateTimePickerFechaDevHasta->date();
    // Page 0 has no bar, so its two filters stay empty, which means all. Page 2 reads element 1 of
    // each array.
    if (PaginaDevoluciones == 1 || PaginaDevoluciones == 2) {
        s.BancoRemesaDevoluciones = m_bancoDevoluciones[PaginaDevoluciones - 1];
        s.CarteraDevoluciones = m_carteraDevoluciones[PaginaDevoluciones - 1];
    }
    return s;
}

void TFormSituacionFacturasVenta::prepararDevoluciones(const QString &orden)
{
    if (!DatosCobros)
        return;
    const SeleccionSituacionCobros s = seleccionConsulta();
    // The unmanaged page has its own query and computes no totals; the total table keeps what the
    // last managed or history run left in it.
    if (PaginaDevoluciones == 0) {
        TqnIBQueryCalculada &q = *DatosCobros->qDevolucionesSinGestionar;
        q.close();
        ConsultaDevoluciones(s, 0, orden).aplicar(q);
        q.open();
        q.first();
        qnDBGridDevolucionesSinGestionar->viewport()->update();
        return;
    }
    TqnIBQueryCalculada &q = *DatosCobros->qDevoluciones;
    q.close();
    ConsultaDevoluciones(s, PaginaDevoluciones, orden).aplicar(q);
    q.open();
    // The totals of the rows shown.
    double total = 0, cobrado = 0, diferencia = 0;
    // Keeps the grids from following the cursor through every row while the totals are added up.
    q.disableControls();
    for (q.first(); !q.eof(); q.next()) {
        const double i = q.fieldByName(QStringLiteral("Importe"))->asFloat();
        const double c = q.fieldByName(QStringLiteral("Cobrado"))->asFloat();
        // Rows of 100 with 40 collected and 50 with 50 collected give a total of 150, 90 collected
        // and 60 pending. With no rows the three sums stay at 0.
        total += i;
        cobrado += c;
        diferencia += i - c;
    }
    TqnRxMemoryData &t = *DatosCobros->qTotalDevoluciones;
    // The table is left with a single row. It is opened first because it has to be open to be
    // emptied and appended to.
    t.close();
    t.open();
    t.emptyTable();
    t.append();
    t.fieldByName(QStringLiteral("SUMATOTAL"))->setAsFloat(total);
    t.fieldByName(QStringLiteral("SUMACOBRADO"))->setAsFloat(cobrado);
    t.fieldByName(QStringLiteral("DIFERENCIA"))->setAsFloat(diferencia);
    t.post();
    // The loop ended past the last row, so the cursor returns to the top before the grids are
    // connected again.
    q.first();
    q.enableControls();
    // After post, because it reads the row just stored.
    mostrarTotalesDevoluciones();
}

void TFormSituacionFacturasVenta::mostrarTotalesDevoluciones()
{
    if (!DatosCobros || !DatosCobros->qTotalDevoluciones->isActive())
        return;
    TqnRxMemoryData &t = *DatosCobros->qTotalDevoluciones;
    // Before the texts are read, because displayText follows the format given to the fields here.
    DatosCobros->SetqnCamposQTotalDevoluciones(MonedaEmpresaSesion, DatosCobros->MonedaFormulario);
    const QString total = t.fieldByName(QStringLiteral("SUMATOTAL"))->displayText();
    // Both pages show the same figures, since there is one total table for the two. The footer box
    // of the invoice view repeats the total.
    for (int i = 0; i < 2; ++i) {
        EditPendienteDevoluciones[i]->setText(t.fieldByName(QStringLiteral("DIFERENCIA"))->displayText());
        EditCobradoDevoluciones[i]->setText(t.fieldByName(QStringLiteral("SUMACOBRADO"))->displayText());
        EditTotalDevoluciones[i]->setText(total);
    }
    EditDevolucionesFacturas->setText(total);
}

void TFormSituacionFacturasVenta::CambiarPaginaDevoluciones(int pagina)
{
    // Stored before anything else: the query, Excel and "Listado" all choose by this number. It
    // follows the tab even when the selection is refused and nothing runs.
    PaginaDevoluciones = pagina;
    if (!SeleccionValida())
        return;
    try {
        PrepararConsultaDevoluciones(QString());
        if (DatosCobros && DatosCobros->qDevoluciones->isActive())
            DatosCobros->SetqnCamposDevoluciones(MonedaEmpresaSesion, DatosCobros->MonedaFormulario);
        for (TqnDBGrid *g : {qnDBGridDevolucionesSinGestionar, qnDBGridDevoluciones, qnDBGridHistoricoDevoluciones})
            g->viewport()->update();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

void TFormSituacionFacturasVenta::OrdenarPorColumnas()
{
    if (!SeleccionValida())
        return;
    TqnIBQueryCalculada *ordenable = consultaOrdenable();
    if (!ordenable)
        return;
    TqnIBQueryCalculada &q = *ordenable;
    qnDBGridFacturas->CargarListaInicial();
    // Emptied so that an earlier choice does not come back; if it is still empty after the dialog,
    // nothing was chosen and the sort is dropped.
    OrdenColumnasDefecto.clear();
    if (ElegirOrdenColumnas)
        ElegirOrdenColumnas(kColumnasFacturas, OrdenColumnasDefecto);
    else
        SeleccionarOrdenColumnas(kColumnasFacturas, OrdenColumnasDefecto, *qnDBGridFacturas);
    if (OrdenColumnasDefecto.isEmpty())
        return;
    // Only the origins of the query's own fields reach the statement; the calculated ones have
    // none and are passed over.
    QStringList origenes;
    for (const QString &campo : OrdenColumnasDefecto) {
        // The entries have the form field, width, heading, so the part before the first tab is the
        // field: "NUMEROVTO\t4\tVto" gives NUMEROVTO.
        const data::Field *f = q.findField(campo.section(QLatin1Char('\t'), 0, 0));
        if (f && !f->origin().isEmpty())
            origenes << f->origin();
    }
    // Reached when none of the chosen columns has an origin. If only some lack one, the sort goes
    // on with the rest.
    if (origenes.isEmpty()) {
        MostrarMensaje(QStringLiteral("Error"), QStringLiteral("No se puede ordenar por este Campo."), 2);
        return;
    }
    StringColumnasDefecto = origenes.join(QStringLiteral(", "));
    try {
        // The result is not needed: the origins have just been read from this same query, so they
        // pass its check.
        ordenarPorOrigenes(q, origenes);
        Facturas->Repintar();
        qnDBGridFacturas->setFocus();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

void TFormSituacionFacturasVenta::DobleClickFacturas(int columna)
{
    const data::Field *f = qnDBGridFacturas->campoColumna(columna);
    // The grid's whole surface sends its double clicks here, so any column other than
    // VerDocumentos is dropped.
    if (!f || f->fieldName().compare(QStringLiteral("VerDocumentos"), Qt::CaseInsensitive) != 0 || !DatosCobros)
        return;
    TqnIBQueryCalculada &q = *DatosCobros->qSituacionFacturasGrid;
    // A row without a positive DOCUMENTOCOBRO has no document to show. The invoice comes from the
    // query's current record.
    if (!q.isActive() || q.fieldByName(QStringLiteral("DOCUMENTOCOBRO"))->asInteger() <= 0)
        return;
    MostrarVencimientosFactura(q.fieldByName(QStringLiteral("IDFACTURA"))->asInteger());
}

void TFormSituacionFacturasVenta::MostrarVencimientosFactura(int idFactura)
{
    if (idFactura <= 0)
        return;
    try {
        TFormVtosDocumentosFactura v(this);
        // Loaded before it is shown, so if the load throws the user sees the error and not an
        // empty window.
        v.Abrir(idFactura, IdEmpresaSesion);
        MostrarVentanaDocumentos(v);
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

void TFormSituacionFacturasVenta::ListadoClick()
{
    if (m_s.TipoVisualizacion == VistaSituacion::Devoluciones) {
        if (!SeleccionValida())
            return;
        // The order dialog's choices count however it closes.
        QDialog d(this);
        d.setObjectName(QStringLiteral("FormOrdenarListadosDevoluciones"));
        d.setWindowTitle(QStringLiteral("Ordenación Listados Devoluciones"));
        auto *l = new QVBoxLayout(&d);
        auto *orden = new TqnRadioGroup(&d);
        orden->setObjectName(QStringLiteral("RadioGroupOrden"));
        orden->setTitle(QStringLiteral("Ordenar por ...   "));
        orden->setItems({QStringLiteral("Clientes"), QStringLiteral("Fecha Vto"), QStringLiteral("Importes"),
                         QStringLiteral("Fecha Devolución")});
        // Both groups start on their first item, so closing the dialog untouched gives customers
        // in ascending order.
        orden->setItemIndex(0);
        auto *direccion = new TqnRadioGroup(&d);
        direccion->setObjectName(QStringLiteral("RadioGroupDireccion"));
        direccion->setTitle(QStringLiteral(" Orden"));
        direccion->setItems({QStringLiteral("Ascendente"), QStringLiteral("Descendente")});
        direccion->setItemIndex(0);
        QPushButton *aceptar = boton(&d, "BitBtnAceptar", QStringLiteral("&Aceptar"));
        connect(aceptar, &QPushButton::clicked, &d, &QDialog::accept);
        l->addWidget(orden);
        l->addWidget(direccion);
        l->addWidget(aceptar);
        MostrarOrdenDevoluciones(d);
        // An index of -1, nothing selected, counts as 0. The result is kept in a field because
        // peticionListado needs its listing code later.
        m_ordenDevoluciones = OrdenListadoDevoluciones(PaginaDevoluciones, qMax(0, orden->ItemIndex()),
                                                       direccion->ItemIndex() == 1);
        try {
            if (PrepararConsultaDevoluciones)
                PrepararConsultaDevoluciones(m_ordenDevoluciones.OrderBy);
        } catch (...) {
            MostrarErrorYContinuar(std::current_exception());
            // Without this return the listing would go on to print after a failed query.
            return;
        }
        // The returns query has just run with the chosen order: the print step runs nothing more.
        const bool ejecutaAntes = Impresion.listadoEjecutaAntes;
        Impresion.listadoEjecutaAntes = false;
        ImprimirListado();
        // Put back because the other views share the setting and still need the query run when
        // nothing has been run before.
        Impresion.listadoEjecutaAntes = ejecutaAntes;
        return;
    }
    ImprimirListado();
}

PeticionListado TFormSituacionFacturasVenta::peticionListado()
{
    const VistaSituacion vista = m_s.TipoVisualizacion;
    PeticionListado p;
    // The code for returns was stored by ListadoClick from the order dialog, so that dialog must
    // have run first; the other views take theirs from the list type.
    p.Tipo = vista == VistaSituacion::Devoluciones ? m_ordenDevoluciones.CodigoListado
                                                   : CodigoListadoSituacion(ComboBoxTipoListado->currentIndex());
    ArgumentosSeleccion a;
    a.Situacion = TextoSituacion(vista);
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + LabelOrdenaporPor->text();
    a.Usuario = UsuarioSesion;
    a.FechaDesde = DateTimePickerFechavtoDesde->date().startOfDay();
    a.FechaHasta = DateTimePickerFechavtoHasta->date().startOfDay();
    CopiarRangosListado(m_s, a,
                        {Entidad::Clientes, Entidad::Agentes, Entidad::Rutas, Entidad::FormasPago, Entidad::Zonas,
                         Entidad::GruposClientes, Entidad::TiposClientes});
    // Series are not in the list given to CopiarRangosListado, so their codes are copied here.
    a.CodigoSerieDesde = m_s.SerieDesde;
    a.CodigoSerieHasta = m_s.SerieHasta;
    a.TipoListado = p.Tipo;
    a.TotalizarPorGrupoCliente = TotalizarPorGrupoCliente;
    a.TotalizarPorCodigoPostal = 1;
    // The arguments are captured by value, because the function is called later, when this local
    // no longer exists.
    p.Seleccion = [a] {
        if (DatosInformes)
            DatosInformes->CargarRxDatosSeleccion(a);
    };
    if (DatosCobros) {
        // The designer's names: the returns page 0 offers its query as "qDevolucionesSinGestion".
        const DatasetsImpresionSituacion d = DatasetsImpresion(vista, PaginaDevoluciones);
        // Translates a designer's name into a dataset, and gives null for an unknown one.
        auto porNombre = [](const QString &nombre) -> data::DataSet * {
            if (nombre == QLatin1String("qSituacionFacturasGrid"))
                return DatosCobros->qSituacionFacturasGrid;
            // Compares only the beginning, so "qDevolucionesSinGestion" and longer names that
            // start the same way lead to the same query.
            if (nombre.startsWith(QLatin1String("qDevolucionesSinGestion")))
                return DatosCobros->qDevolucionesSinGestionar;
            if (nombre == QLatin1String("qDevoluciones"))
                return DatosCobros->qDevoluciones;
            if (nombre == QLatin1String("qTotalDevoluciones"))
                return DatosCobros->qTotalDevoluciones;
            return nullptr;
        };
        // Names without a dataset are left out of the request, so no null reaches the list.
        for (const QString &n : d.Nombres)
            if (data::DataSet *ds = porNombre(n))
                p.Datasets.append({n, ds});
        p.Principal = porNombre(d.Principal);
    }
    return p;
}
