/*
 * Runs the deposit quadrant from selection to screen: a matrix of articles or families by
 * customer, with quantities and costs. Confirming the selection optionally regenerates one
 * article's deposits, reloads the customer list when it is stale, and fills `RxDepositos` from the
 * deposit notes less the store-outs, closing with a total row. Each listed customer owns a set of
 * fields in that table named after its code, so the fields must exist before the load. The three
 * views, the printed list and the column titles all work on those fields. The ticks in the
 * customer list decide which customers are summed and shown.
 */
#include "reports/pedidos/cuadrantedepositos/tformtablacuadranteproductovarlin.h"

#include "controls/common/wincolor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/buttons/tqnradiogroup.h"
#include "core/components/tqnibquery.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/disenocampos.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/routines/numeros.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/sqldata/ibsql.h"
#include "platform/sqldata/ibtransaction.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/pedidos/cuadrantedepositos/consultacuadrantedepositos.h"
#include "reports/pedidos/cuadrantedepositos/tformqrproductospordepositario.h"
#include "reports/pedidos/situaciondepositos/tformsituacionstockproductosendeposito.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TFormTablaCuadranteProductoVarlin> FormTablaCuadranteProductoVarlin;

// Optional replacements for the preview and for the customer situation window. Left empty, the
// form uses its own preview and `TFormSituacionStockProductosEnDeposito`.
std::function<void(TFormQRProductosPorDepositario &, QWidget *)> TFormTablaCuadranteProductoVarlin::MostrarInforme;
std::function<void(const QString &, const SeleccionDepositos &, QWidget *)> TFormTablaCuadranteProductoVarlin::AbrirSituacion;

namespace {

using T = data::FieldType;

// This code marks the total row. The printing class compares with the same text as a literal, so
// both have to change together.
const QString kTotal = QStringLiteral("TOTAL");
// The printing class builds its field names from the same prefixes as literals. They must stay in
// capitals, since `TituloPulsado` strips them from an upper-case name.
const QString kCosto = QStringLiteral("COSTO_");
const QString kCantidad = QStringLiteral("CANTIDAD_");
// The family row of the articles that have none: a code no family can have (they hold four
// characters) and the matrix keeps.
const QString kSinFamiliaCodigo = QStringLiteral("SINFAM");
const QString kSinFamiliaNombre = QStringLiteral("Sin Familia");

const char *const kAviso =
    "\r\n\r\n\r\nSi marca esta opción Regenerará los Albaranes de Depósitos y los Partes Abiertos y Cerrados de "
    "Fabricación, recalculando las Cantidades Usadas, Preasignadas y Disponibles.\r\n\r\nEste proceso solamente se "
    "realizará cuando se tenga seleccionado un solo artículo.";

data::Field *campo(data::DataSet &d, const QString &nombre)
{
    return d.fieldByName(nombre);
}

double flotante(data::DataSet &d, const QString &nombre)
{
    // The field must exist, as the result is used without a test. For the customer fields
    // `CrearCamposClientes` sees to that before the load.
    return d.fieldByName(nombre)->asFloat();
}

QString texto(data::DataSet &d, const char *nombre)
{
    return d.fieldByName(QLatin1String(nombre))->asString();
}

// Is the customer of the source row ticked in the list?
bool clienteVisible(data::DataSet &clientes, const QString &codigo)
{
    // The search moves the list's current row. A code that is not in the list counts as not
    // ticked, so its source rows are left out of the matrix.
    return clientes.locate(QStringLiteral("Codigo"), codigo)
           && clientes.fieldByName(QStringLiteral("Visualizar"))->asInteger() == 1;
}

} // namespace

TFormTablaCuadranteProductoVarlin::TFormTablaCuadranteProductoVarlin(QWidget *parent)
    : TFormInforme(parent, "FormTablaCuadranteProductoVarlin", QStringLiteral("Tabla Cuadrante Producto Varlin"),
                   QStringLiteral("58cuadrantedepositos.htm"))
{
    FormTablaCuadranteProductoVarlin = this;
    crearSeleccion();
    crearDetalle();
    Impresion = {ImprimirTras::Nunca, false, false};
}

TFormTablaCuadranteProductoVarlin::~TFormTablaCuadranteProductoVarlin()
{
    // The global pointer is cleared only if it still names this form, so closing an older one does
    // not unregister a newer one.
    if (FormTablaCuadranteProductoVarlin == this)
        FormTablaCuadranteProductoVarlin = nullptr;
}

void TFormTablaCuadranteProductoVarlin::crearSeleccion()
{
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(TabSheetSeleccion);
    int fila = 0;
    std::tie(dtpFechasDesde, dtpFechasHasta, chkFechasTodas) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila,
                         {.titulo = QStringLiteral(" Fecha Albarán"), .desde = QStringLiteral("dtpFechasDesde"),
                          .hasta = QStringLiteral("dtpFechasHasta"), .casilla = QStringLiteral("chkFechasTodas")})
            .Controles();
    // Ticking the "all" box sets both article ids to 0, and the regeneration needs an id above 0,
    // so it cannot run for a choice given up this way.
    std::tie(ArticulosDesde, ArticulosHasta, chkArticulosTodos) =
        CrearRango(Entidad::Articulos, m_seleccion, g, fila,
                   {.titulo = QStringLiteral("  Artículos"), .casilla = QStringLiteral("chkArticulosTodos"),
                    .despuesTodos = [this] { ID_ArticuloDesde = ID_ArticuloHasta = 0; }})
            .Controles();
    std::tie(FamiliasDesde, FamiliasHasta, chkFamiliasTodas) =
        CrearRango(Entidad::Familias, m_seleccion, g, fila,
                   {.titulo = QStringLiteral(" Familias"), .casilla = QStringLiteral("chkFamiliasTodas")})
            .Controles();
    // The "all" box of the customers also changes which customers belong in the list, so it marks
    // the list as stale.
    std::tie(ClientesDesde, ClientesHasta, chkClientesTodos) =
        CrearRango(Entidad::Clientes, m_seleccion, g, fila,
                   {.titulo = QStringLiteral(" Clientes"), .casilla = QStringLiteral("chkClientesTodos"),
                    .despuesTodos = [this] { CargarClientesSN = true; }})
            .Controles();
    // Any change of the customer range reloads the list at the next run.
    for (TqnDBEditLookup *e : {ClientesDesde, ClientesHasta})
        connect(e, &QLineEdit::textChanged, this, [this] { CargarClientesSN = true; });
    // The ids of the articles confirmed: one single article allows the regeneration. Each id
    // keeps the code it was confirmed for, and counts only while its edit shows that code; the
    // "from" article is also the "to" one when the "to" edit shows the same code.
    for (TqnDBEditLookup *e : {ArticulosDesde, ArticulosHasta}) {
        const bool desde = e == ArticulosDesde;
        // A handler already installed on the edit is kept and runs first; this one only adds the
        // bookkeeping of ids.
        auto anterior = e->OnConfirmarCambios;
        e->OnConfirmarCambios = [this, e, desde, anterior](QObject *sender) {
            if (anterior)
                anterior(sender);
            // Without an open result that has the id column nothing is recorded. The earlier id
            // stays, but it no longer counts once the edit shows another code.
            data::DataSet *r = e->DataSetResultado();
            if (!r || !r->isActive() || !r->findField(QStringLiteral("IDARTICULOS")))
                return;
            const int id = r->fieldByName(QStringLiteral("IDARTICULOS"))->asInteger();
            const QString codigo = e->text().trimmed();
            if (desde) {
                ID_ArticuloDesde = id;
                m_codigoArticuloDesde = codigo;
            }
            // Confirming A1 in the "from" edit while "to" already shows A1 fills both ids, which
            // allows the regeneration. If "to" shows B2, only the "from" id changes.
            if (!desde || ArticulosHasta->text().trimmed() == codigo) {
                ID_ArticuloHasta = id;
                m_codigoArticuloHasta = codigo;
            }
        };
    }

    // The customers with deposits and their ticks.
    auto *panel = new QGroupBox(QStringLiteral("Clientes con Depósitos"), rangos);
    panel->setObjectName(QStringLiteral("PanelClientes"));
    auto *lp = new QVBoxLayout(panel);
    qnDBGridTarifas = new TqnDBGrid(panel);
    qnDBGridTarifas->setObjectName(QStringLiteral("qnDBGridTarifas"));
    qnDBGridTarifas->IniAttributes.Enabled = false;
    qnDBGridTarifas->GuardarColumnas = false;
    if (DatosInformes)
        qnDBGridTarifas->setDataSource(DatosInformes->dsRxClientesConDepositos);
    // Each entry gives field, width and title, separated by tabs; `ColumnasVista` uses the same
    // form.
    qnDBGridTarifas->Selected = {QStringLiteral("Codigo\t7\tCódigo"), QStringLiteral("Nombre\t30\tNombre"),
                                 QStringLiteral("Visualizar\t10\tVisualizar")};
    // The ticked value is 1 and the unticked one 0, which is what the tests on `Visualizar`
    // expect.
    qnDBGridTarifas->ControlType = {QStringLiteral("Visualizar;CheckBox;1;0")};
    qnDBGridTarifas->ApplySelected();
    lp->addWidget(qnDBGridTarifas, 1);
    auto *botones = new QHBoxLayout;
    // Sets every tick of the list to `valor`. The matrix itself is not touched: the new ticks
    // count at the next load, or for the columns when a view is applied.
    auto marcar = [](int valor) {
        if (!DatosInformes)
            return;
        data::DataSet &c = *DatosInformes->RxClientesConDepositos;
        if (!c.isActive())
            return;
        // Linked controls are switched off during the walk so that the grid does not follow each
        // posted row.
        c.disableControls();
        for (c.first(); !c.eof(); c.next()) {
            c.edit();
            c.fieldByName(QStringLiteral("Visualizar"))->setAsInteger(valor);
            c.post();
        }
        c.first();
        c.enableControls();
    };
    BotonSeleccionarTodos = new QPushButton(QStringLiteral("Seleccionar Todos"), panel);
    BotonSeleccionarTodos->setObjectName(QStringLiteral("BotonSeleccionarTodos"));
    BotonSeleccionarTodos->setToolTip(QStringLiteral("Seleccionar todos los registros"));
    connect(BotonSeleccionarTodos, &QPushButton::clicked, this, [marcar] { marcar(1); });
    BotonEliminarSeleccion = new QPushButton(QStringLiteral("Eliminar Selección"), panel);
    BotonEliminarSeleccion->setObjectName(QStringLiteral("BotonEliminarSeleccion"));
    BotonEliminarSeleccion->setToolTip(QStringLiteral("Eliminar la selección de todos los registros"));
    connect(BotonEliminarSeleccion, &QPushButton::clicked, this, [marcar] { marcar(0); });
    botones->addWidget(BotonSeleccionarTodos);
    botones->addWidget(BotonEliminarSeleccion);
    // The eight is plain text here. The actual limit is `kMaximo` in the printing class; the
    // screen shows every ticked customer.
    auto *maximo = new QLabel(QStringLiteral("Máximo para Impresión 8 Clientes"), panel);
    maximo->setObjectName(QStringLiteral("LabelMaximoImpresion"));
    botones->addWidget(maximo, 1);
    lp->addLayout(botones);
    g->addWidget(panel, fila++, 0, 1, g->columnCount());
    // After the increment `fila - 1` is the row of the customer panel, which takes the spare
    // height.
    g->setRowStretch(fila - 1, 1);
    cuerpo->addWidget(rangos, 3);

    // The options and the buttons.
    auto *medio = new QVBoxLayout;
    // The order of the options matters: `SeleccionActual` reads index 1 as the family view.
    RadioGroupTipoListado = pasosinforme::GrupoRadio(TabSheetSeleccion, "RadioGroupTipoListado",
                                                     QStringLiteral("Tipo Listado  "),
                                                     {QStringLiteral("  Por Artículos"), QStringLiteral("  Por Familias")});
    medio->addWidget(RadioGroupTipoListado);
    CheckBoxregenerar = new QCheckBox(TabSheetSeleccion);
    CheckBoxregenerar->setObjectName(QStringLiteral("CheckBoxregenerar"));
    SpeedButtonConsolidar = new QPushButton(QStringLiteral("Regenerar Disponibles"), TabSheetSeleccion);
    SpeedButtonConsolidar->setObjectName(QStringLiteral("SpeedButtonConsolidar"));
    SpeedButtonConsolidar->setFlat(true);
    pasosinforme::EnFila(medio, {CheckBoxregenerar, SpeedButtonConsolidar}, 1);
    connect(SpeedButtonConsolidar, &QPushButton::clicked, this, [this] { SpeedButtonConsolidarClick(); });
    // Ticking the box only brings up the notice through the button; the regeneration itself waits
    // for the confirmation. `clicked` answers to the user and not to `setChecked`, so setting the
    // box from code shows no notice.
    connect(CheckBoxregenerar, &QCheckBox::clicked, this, [this](bool marcada) {
        if (marcada)
            SpeedButtonConsolidar->click();
    });
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, qnBotonCerrar, [this] { BotonConfirmarClick(); });
}

void TFormTablaCuadranteProductoVarlin::crearDetalle()
{
    Detalle = new PaginaResultado(*this, QStringLiteral("Detalle"),
                                  {.pagina = "TSDetalle", .rejilla = MIRANDEL_CONTROL(qnDBGridDetalle),
                                   .columnas = MIRANDEL_CONTROL(BotonColumnas), .excel = MIRANDEL_CONTROL(BotonExcel),
                                   .cerrar = MIRANDEL_CONTROL(BotonCerrar)});
    ResultadoActivo = Detalle;
    Detalle->Fichero = QStringLiteral("Depositos1.ini");
    PrefijoFicheroINI_Excel = QStringLiteral("Excel_Depositos1_");
    Detalle->PrefijoExcel = PrefijoFicheroINI_Excel;
    // The rows are put in by `Construir` below rather than read from a dataset opened by the page.
    Detalle->AbrirDatasets = false;
    // The order matters. The regeneration comes first so that the queries run after it, then the
    // customer list, because its codes and ticks decide the fields and rows that `CargarCuadrante`
    // fills. An exception in one step keeps the following ones from running.
    Detalle->Construir = [this] {
        if (CheckBoxregenerar->isChecked())
            RegenerarDepositosArticulo();
        CargarClientesConDepositos();
        CargarCuadrante();
    };

    // The three views, one button down.
    auto *grupo = new QButtonGroup(this);
    auto vista = [this, grupo](const char *nombre, const QString &titulo, int n) {
        auto *b = new QPushButton(titulo, Detalle->Pagina);
        b->setObjectName(QLatin1String(nombre));
        b->setCheckable(true);
        grupo->addButton(b, n);
        // The view numbers 1 to 3 give the button positions 0 to 2, so the notes are inserted
        // afterwards at position 3.
        Detalle->Arriba->insertWidget(n - 1, b);
        connect(b, &QPushButton::clicked, this, Comprobado([this, n] { AplicarVista(n); }));
        return b;
    };
    SpeedButtonVerTodo = vista("SpeedButtonVerTodo", QStringLiteral("Ver Todo"), 1);
    SpeedButtonVerImportes = vista("SpeedButtonVerImportes", QStringLiteral("Ver Importes"), 2);
    SpeedButtonVerUnidades = vista("SpeedButtonVerUnidades", QStringLiteral("Ver Unidades"), 3);
    SpeedButtonVerTodo->setChecked(true);
    auto *notas = new QVBoxLayout;
    notas->addWidget(new QLabel(QStringLiteral("Las columnas corresponden a los Códigos de Clientes con Depósitos"),
                                Detalle->Pagina));
    notas->addWidget(new QLabel(QStringLiteral("Pulsar sobre los Títulos de las Columnas para Ver Situación Stock "),
                                Detalle->Pagina));
    Detalle->Arriba->insertLayout(3, notas, 1);

    auto *leyenda = new QVBoxLayout;
    for (const char *l : {"Los cálculos se realizan de la siguiente forma:", "■  Las Unds./Kilos = Disponible + Preasignada.",
                          "■  El Costo =  (Disponible + Preasignada) * P.M.C."})
        leyenda->addWidget(new QLabel(QString::fromUtf8(l), Detalle->Pagina));
    Detalle->FilaPropia()->addLayout(leyenda, 1);

    SpeedButtonListado = new QPushButton(QStringLiteral("Listado"), Detalle->Pagina);
    SpeedButtonListado->setObjectName(QStringLiteral("SpeedButtonListado"));
    SpeedButtonListado->setToolTip(QStringLiteral("Imprimir Listado"));
    Detalle->Abajo->insertWidget(0, SpeedButtonListado);
    connect(SpeedButtonListado, &QPushButton::clicked, this, Comprobado([this] { SpeedButtonListadoClick(); }));
    if (BotonExcel)
        BotonExcel->setToolTip(QStringLiteral("Exportación a Excel"));

    TqnDBGrid &g = *qnDBGridDetalle;
    g.setEditTriggers(QAbstractItemView::NoEditTriggers);
    g.setAlternatingRowColor(0xDFEFFD);
    // Cell texts hold a line break, so rows get two text lines plus a margin: with a line spacing
    // of 15 that is 34 pixels, and the header gets at least 38.
    const int linea = g.fontMetrics().lineSpacing();
    g.verticalHeader()->setDefaultSectionSize(2 * linea + 4);
    g.horizontalHeader()->setMinimumHeight(2 * linea + 8);
    if (DatosInformes) {
        g.setDataSource(DatosInformes->dsRxDepositos);
        Detalle->Filas = DatosInformes->RxDepositos;
        // The row totals and the initial stock in the company's decimals, and each customer's
        // cost and quantity as the totals of their kind: every number is shown, printed and
        // exported in the format of its column.
        Detalle->DisenoFilas = [this](int empresa, int mostrada) {
            // `constData` points into these byte arrays, so they are kept in vectors that live
            // until `AplicarDiseno` has returned.
            std::vector<QByteArray> costes, cantidades;
            // All listed customers are taken, ticked or not, because their fields exist either way
            // and a later tick can bring them into view.
            for (const QString &codigo : CodigosClientes(false)) {
                costes.push_back((kCosto + codigo).toUtf8());
                cantidades.push_back((kCantidad + codigo).toUtf8());
            }
            GrupoCampos importes{ClaseCampo::Importe, {"Total_Costo"}};
            GrupoCampos unidades{ClaseCampo::Cantidad, {"StockInicial", "Total_Unidades"}};
            for (const QByteArray &c : costes)
                importes.campos.push_back(c.constData());
            for (const QByteArray &c : cantidades)
                unidades.campos.push_back(c.constData());
            AplicarDiseno(*DatosInformes->RxDepositos, empresa, mostrada, {unidades, importes}, true);
            // A customer without the article (or whose deposit of it is used up) shows no digits.
            for (const auto &grupo : {costes, cantidades})
                for (const QByteArray &c : grupo)
                    if (data::Field *f = DatosInformes->RxDepositos->findField(QString::fromUtf8(c)))
                        f->onGetText = [](data::Field &campo, QString &texto, bool mostrar) {
                            // The stored values are already rounded to 2 decimals, so comparing
                            // with exactly 0 is enough: a remainder of 0.004 was stored as 0 and
                            // shows blank.
                            if (campo.isNull() || campo.asFloat() == 0)
                                texto.clear();
                            else
                                ObtenerTextoCampo(campo, texto, mostrar);
                        };
        };
    }
    g.OnTitleButtonClick = [this](const QString &campo) {
        if (SeleccionValida())
            TituloPulsado(campo);
    };
    // The later tests win. The active cell of a focused grid replaces the colours of the total
    // row, while the point size of 10 set for that row remains.
    g.OnCalcCellColors = [this](data::Field *f, QColor &fondo, QColor &letra, QFont &fuente, bool activa) {
        if (!f || !f->dataSet())
            return;
        data::DataSet &t = *f->dataSet();
        if (f->fieldName().compare(QLatin1String("Total"), Qt::CaseInsensitive) == 0)
            fuente.setBold(true);
        if (t.fieldByName(QStringLiteral("Codigo"))->asString() == kTotal) {
            fondo = wincolor::toQColor(0x8AE0FD);
            fuente.setPointSize(10);
            fuente.setBold(true);
        }
        if (activa && qnDBGridDetalle->hasFocus()) {
            fondo = wincolor::toQColor(0xF0CAA6);
            letra = wincolor::toQColor(0xFF0000);
            fuente.setBold(true);
        }
    };
}

// The customer list is marked stale so that opening the form reloads it. A failure there is shown
// and the form still opens, with its columns built from whatever customers are loaded.
void TFormTablaCuadranteProductoVarlin::FormShow()
{
    fcLabelTitulo->setText(QStringLiteral("Informe Productos Entregados en Depósitos"));
    if (!DatosInformes)
        return;
    CargarClientesSN = true;
    try {
        CargarClientesConDepositos();
        CrearCamposClientes();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
    // View 0 is the plain view without the initial-stock column. It is given all the customers,
    // not just the ticked ones, before the layout is loaded.
    Detalle->Columnas(ColumnasVista(0, CodigosClientes(false)));
    Detalle->CargarDisposicion();
    ListaInicialColumnas_1 = Detalle->ListaInicial;
}

SeleccionDepositos TFormTablaCuadranteProductoVarlin::SeleccionActual() const
{
    // The code ranges come from `m_seleccion`, which the range controls were given; the view, the
    // dates and the "all" boxes are read from the controls at this moment.
    SeleccionDepositos s = m_seleccion;
    // Anything other than index 1, even no option chosen, gives the article view.
    s.Vista = RadioGroupTipoListado->ItemIndex() == 1 ? 1 : 0;
    s.FechasTodas = TodasLasFechas(QStringLiteral("Fechas"));
    s.FechasDesde = dtpFechasDesde->date();
    s.FechasHasta = dtpFechasHasta->date();
    s.ArticulosTodos = Todos(Entidad::Articulos);
    s.FamiliasTodas = Todos(Entidad::Familias);
    s.ClientesTodos = Todos(Entidad::Clientes);
    return s;
}

// Returns the codes in the order of the list, which becomes the order of the columns. With
// `visibles` only the ticked customers are returned; a missing or closed list gives an empty
// result.
QStringList TFormTablaCuadranteProductoVarlin::CodigosClientes(bool visibles) const
{
    QStringList l;
    if (!DatosInformes)
        return l;
    data::DataSet &c = *DatosInformes->RxClientesConDepositos;
    if (!c.isActive())
        return l;
    // A tick still being edited is posted first so that it counts. The current row is restored
    // after the walk because the grid shows the same table.
    if (c.state() != data::DataSetState::Browse)
        c.post();
    const data::Bookmark marca = c.bookmark();
    for (c.first(); !c.eof(); c.next())
        if (!visibles || c.fieldByName(QStringLiteral("Visualizar"))->asInteger() == 1)
            l << c.fieldByName(QStringLiteral("Codigo"))->asString();
    c.gotoBookmark(marca);
    return l;
}

void TFormTablaCuadranteProductoVarlin::CargarClientesConDepositos()
{
    // While the customer range is unchanged the list is left alone, which keeps the user's ticks.
    // A reload starts with all customers ticked.
    if (!CargarClientesSN)
        return;
    CargarClientesSN = false;
    data::DataSet &c = *DatosInformes->RxClientesConDepositos;
    c.close();
    c.open();
    const SeleccionDepositos s = SeleccionActual();
    const auto agregar = [this, &c](const ConsultaLineas &consulta, const char *nombre) {
        TqnIBQuery *q = CrearConsulta(nombre);
        consulta.aplicar(*q);
        q->open();
        for (q->first(); !q->eof(); q->next()) {
            const int id = q->fieldByName(QStringLiteral("IDCLIENTES"))->asInteger();
            // A customer found in both sources is entered once. Each query is ordered by code, but
            // the second is added after the first: notes giving 001 and 005 and movements giving
            // 003 and 005 produce 001, 005, 003.
            if (c.locate(QStringLiteral("IdCliente"), id))
                continue;
            c.append();
            c.fieldByName(QStringLiteral("IdCliente"))->setAsInteger(id);
            c.fieldByName(QStringLiteral("Codigo"))->setAsString(q->fieldByName(QStringLiteral("CODIGO"))->asString());
            c.fieldByName(QStringLiteral("Nombre"))->setAsString(q->fieldByName(QStringLiteral("NOMBRE"))->asString());
            c.fieldByName(QStringLiteral("Visualizar"))->setAsInteger(1);
            c.post();
        }
        delete q;
    };
    agregar(ConsultaClientesAlbaranesDeposito(s, IdEmpresaSesion), "qClientesAlbaranesDeposito");
    agregar(ConsultaClientesPartesDeposito(s, IdEmpresaSesion), "qClientesPartesDeposito");
    c.first();
}

// Gives each listed customer its fields in the matrix: the cell text under the bare code, and the
// cost and quantity under their prefixes. Fields are only added here, so those of customers no
// longer listed stay in the table unused.
void TFormTablaCuadranteProductoVarlin::CrearCamposClientes()
{
    TqnRxMemoryData &t = *DatosInformes->RxDepositos;
    QStringList faltan;
    for (const QString &codigo : CodigosClientes(false))
        if (!t.findField(codigo) || !t.findField(kCosto + codigo))
            faltan << codigo;
    // With nothing to add and the table open, its rows are kept. Otherwise it is closed to change
    // its fields and opened again at the end.
    if (faltan.isEmpty() && t.isActive())
        return;
    t.close();
    for (const QString &codigo : faltan) {
        if (!t.findField(codigo)) {
            // The cell text must fit in 35 characters. With "Und." the unit, blanks, line break,
            // parentheses and euro sign take 15 of them, leaving 20 for the two numbers with their
            // separators.
            data::Field *f = t.addField(codigo, T::String, 35);
            f->setAlignment(Qt::AlignRight);
        }
        for (const QString &prefijo : {kCosto, kCantidad}) {
            if (t.findField(prefijo + codigo))
                continue;
            data::Field *f = t.addField(prefijo + codigo, T::Float);
            f->setDisplayFormat(QStringLiteral("#,###.##  "));
            f->setAlignment(Qt::AlignRight);
        }
        if (!t.findField(QStringLiteral("ID_") + codigo))
            t.addField(QStringLiteral("ID_") + codigo, T::Integer);
    }
    t.open();
}

// Reads the opening stock of an article in one warehouse: the second figure for double-stock
// articles, the first for the others. An article with no record in that warehouse gives 0.
double TFormTablaCuadranteProductoVarlin::ObtenerStockInicial(int IdArticulo, int IdAlmacen)
{
    std::unique_ptr<TqnIBQuery> q(CrearConsulta(
        "qStockInicial", true,
        {QStringLiteral("SELECT AA.STOCKINICIAL1, AA.STOCKINICIAL2, AR.DOBLESTOCK"),
         QStringLiteral("FROM ARTICULOSALMACEN AA"),
         QStringLiteral("  INNER JOIN ARTICULOS AR ON AA.ARTICULOCARACTERISTICA = AR.IDARTICULOS"),
         QStringLiteral("WHERE AA.ARTICULOCARACTERISTICA = :IDARTICULO AND AA.ALMACEN = :IDALMACEN")}));
    q->setParam(QStringLiteral("IDARTICULO"), IdArticulo);
    q->setParam(QStringLiteral("IDALMACEN"), IdAlmacen);
    q->open();
    if (q->isEmpty())
        return 0;
    q->first();
    return q->fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != 0 ? flotante(*q, QStringLiteral("STOCKINICIAL2"))
                                                                           : flotante(*q, QStringLiteral("STOCKINICIAL1"));
}

// Fills the matrix in three passes over one table: the deposit notes create and raise the cells,
// the store-outs lower them, and a last walk adds the total row. The first two passes skip
// customers without a tick, so the row totals cover the ticked ones only.
void TFormTablaCuadranteProductoVarlin::CargarCuadrante()
{
    // A customer listed since the fields were made gets its own before the load.
    CrearCamposClientes();
    TqnRxMemoryData &t = *DatosInformes->RxDepositos;
    data::DataSet &clientes = *DatosInformes->RxClientesConDepositos;
    // A tick still being edited is posted so that the load sees it. The check for an open table is
    // needed because a closed one is not in browse state either.
    if (clientes.state() != data::DataSetState::Browse && clientes.isActive())
        clientes.post();
    const SeleccionDepositos s = SeleccionActual();
    const bool familias = s.PorFamilias();
    const QDateTime inicio = DatosComunes ? DatosComunes->tGruposEmpresas->fieldByName(QStringLiteral("FECHASTOCKINICIAL"))->asDateTime()
                                          : QDateTime();
    std::unique_ptr<TqnIBQuery> q(CrearConsulta("qCuadrante"));

    // The row's fields from a source row: code, name and id of the article (family), its family,
    // unit and double-stock flag. Articles without family gather under one family row.
    const auto datosFila = [&t, familias](data::DataSet &r, const char *nombreArticulo) {
        // A source row without a family has a null FAMILIA. In the family view it gets the fixed
        // code and name below; in the article view it keeps its own, with the family fields empty.
        const bool sinFamilia = r.fieldByName(QStringLiteral("FAMILIA"))->isNull();
        if (familias) {
            campo(t, QStringLiteral("Codigo"))->setAsString(sinFamilia ? kSinFamiliaCodigo : texto(r, "CODIGOFAMILIA"));
            campo(t, QStringLiteral("Nombre"))->setAsString(sinFamilia ? kSinFamiliaNombre : texto(r, "NOMBREFAMILIA"));
            campo(t, QStringLiteral("Id"))->setAsInteger(r.fieldByName(QStringLiteral("FAMILIA"))->asInteger());
        } else {
            campo(t, QStringLiteral("Codigo"))->setAsString(texto(r, "CODIGOARTICULO"));
            campo(t, QStringLiteral("Nombre"))->setAsString(texto(r, nombreArticulo));
            campo(t, QStringLiteral("Id"))->setAsInteger(r.fieldByName(QStringLiteral("ARTICULO"))->asInteger());
        }
        campo(t, QStringLiteral("CodigoFamilia"))->setAsString(texto(r, "CODIGOFAMILIA"));
        campo(t, QStringLiteral("NombreFamilia"))->setAsString(texto(r, "NOMBREFAMILIA"));
        campo(t, QStringLiteral("IdFamilia"))->setAsInteger(r.fieldByName(QStringLiteral("FAMILIA"))->asInteger());
        campo(t, QStringLiteral("UnidadDeMedida"))->setAsString(texto(r, "UNIDADMEDIDAVENTAS"));
        campo(t, QStringLiteral("DobleStock"))->setAsInteger(r.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger());
    };
    // The search key is read from the same field and in the same way as the `Id` stored by
    // `datosFila`. The two must stay alike, or a second customer would open a new row for the same
    // article.
    const auto clave = [familias](data::DataSet &r) {
        return r.fieldByName(familias ? QStringLiteral("FAMILIA") : QStringLiteral("ARTICULO"))->asInteger();
    };
    // The figures are rounded only when stored, so in the notes pass `U` and `K` go on adding
    // without rounding.
    const auto totales = [&t](double U, double K, const QString &L) {
        campo(t, QStringLiteral("Total_Costo"))->setAsFloat(RedondearValor(2, K));
        campo(t, QStringLiteral("Total_Unidades"))->setAsFloat(RedondearValor(2, U));
        campo(t, QStringLiteral("Total"))->setAsString(TextoCeldaDeposito(U, K, L));
    };
    // Writes the three fields of a cell together, so that the text view, the cost view and the
    // quantity view show the same figures.
    const auto celda = [&t](const QString &C, double cantidad, double coste, const QString &L) {
        campo(t, C)->setAsString(TextoCeldaDeposito(cantidad, coste, L));
        campo(t, kCosto + C)->setAsFloat(RedondearValor(2, coste));
        campo(t, kCantidad + C)->setAsFloat(RedondearValor(2, cantidad));
    };

    // The deposit notes: available plus pre-assigned, at the lines' average cost.
    t.close();
    t.open();
    ConsultaCuadranteAlbaranes(s, IdEmpresaSesion, inicio).aplicar(*q);
    q->open();
    // Running quantity and cost of the matrix row being filled, kept from one source row to the
    // next.
    double U = 0, K = 0;
    for (q->first(); !q->eof(); q->next()) {
        const QString C = texto(*q, "CODIGO");
        if (!clienteVisible(clientes, C))
            continue;
        if (t.locate(QStringLiteral("Id"), clave(*q))) {
            t.edit();
        } else {
            // The totals restart only with a new matrix row. This works because the query is
            // ordered by article or family code first, so the rows of one article arrive together;
            // another order would mix the totals of different rows.
            U = K = 0;
            t.append();
            // The initial stock is read once, for the warehouse of the first source row that opens
            // the article. The family view leaves it empty, as do rows first opened by the
            // store-outs.
            if (!familias)
                campo(t, QStringLiteral("StockInicial"))
                    ->setAsFloat(ObtenerStockInicial(q->fieldByName(QStringLiteral("ARTICULO"))->asInteger(),
                                                     q->fieldByName(QStringLiteral("ALMACENDEPOSITO"))->asInteger()));
        }
        datosFila(*q, "NOMBREARTICULO");
        const bool doble = q->fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != 0;
        const QString L = doble ? QStringLiteral("Kg.") : QStringLiteral("Und.");
        const double base = flotante(*q, doble ? QStringLiteral("CANTIDADSTOCK2") : QStringLiteral("CANTIDADSTOCK1"));
        const double coste = flotante(*q, QStringLiteral("PRECIOMEDIOCOSTE"));
        // Cost per unit from the two sums. With a cost of 200 over a stock of 100, `P` is 2; 30
        // available plus 20 pre-assigned give 50 units worth 100. A stock of 0 cannot divide, so
        // the summed cost itself is taken.
        const double P = base != 0 ? coste / base : coste;
        const double cantidad = flotante(*q, QStringLiteral("CANTIDAD_DISPONIBLE")) + flotante(*q, QStringLiteral("CANTIDAD_PREASIGNADA"));
        const double valor = cantidad * P;
        // A customer's article in several deposit warehouses: the cell adds them up.
        celda(C, flotante(t, kCantidad + C) + cantidad, flotante(t, kCosto + C) + valor, L);
        // The row totals grow by this source row alone, while the cell above was written with its
        // earlier content included. Adding the cell's new value here would count a second
        // warehouse twice.
        U += cantidad;
        K += valor;
        totales(U, K, L);
        t.post();
    }
    q->close();

    // The store-outs of deposit warehouses: what left the customer's deposit, at the article's
    // average cost.
    ConsultaCuadrantePartes(s, IdEmpresaSesion, inicio).aplicar(*q);
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        const QString C = texto(*q, "CODIGO");
        if (!clienteVisible(clientes, C))
            continue;
        if (t.locate(QStringLiteral("Id"), clave(*q))) {
            // The rows already exist from the notes pass, so the totals are taken up from the row
            // itself and not from the variables, which still hold those of the last row handled.
            t.edit();
            U = flotante(t, QStringLiteral("Total_Unidades"));
            K = flotante(t, QStringLiteral("Total_Costo"));
        } else {
            // An article with store-outs but no deposit notes starts from zero, so its figures
            // turn negative: 20 units out give -20.
            U = K = 0;
            t.append();
        }
        datosFila(*q, "NOMBREARTICULO");
        const bool doble = q->fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != 0;
        const QString L = doble ? QStringLiteral("Kg.") : QStringLiteral("Und.");
        // Double-stock articles are counted in the second quantity and labelled in kilos, the
        // others in the first and in units, as in the notes pass.
        const double salida = flotante(*q, doble ? QStringLiteral("CANTIDADSTOCK2") : QStringLiteral("CANTIDADSTOCK1"));
        const double valor = flotante(*q, QStringLiteral("PRECIOMEDIOCOSTE")) * salida;
        // A cell of 50 units worth 100, with 20 units out at a cost of 2, is left with 30 units
        // worth 60.
        celda(C, flotante(t, kCantidad + C) - salida, flotante(t, kCosto + C) - valor, L);
        U -= salida;
        K -= valor;
        totales(U, K, L);
        t.post();
    }
    q->close();

    // The total row: the costs of every ticked customer, and the sums of the row totals.
    double G = 0, TC = 0, TU = 0;
    // Lets the row totals be added during the first customer's walk only. The total row does not
    // exist yet at that point, so it is not added to itself, and later customers do not add the
    // same rows again.
    bool primero = true;
    // Without a ticked customer the loop does not run and the matrix has no total row, a case that
    // `AplicarVista` allows for.
    for (const QString &C : CodigosClientes(true)) {
        double kc = 0, uc = 0;
        // From the second customer on, the walk also meets the total row, but its fields for that
        // customer have not been written yet.
        for (t.first(); !t.eof(); t.next()) {
            kc += flotante(t, kCosto + C);
            uc += flotante(t, kCantidad + C);
            if (primero) {
                TC += flotante(t, QStringLiteral("Total_Costo"));
                TU += flotante(t, QStringLiteral("Total_Unidades"));
            }
        }
        primero = false;
        // `G` gathers the customers' costs one by one. For rows A 70, B 30 and A 40, B 20 it goes
        // from 110 to 160, which is also the sum `TC` of the row totals 100 and 60.
        G += kc;
        // The first customer appends the total row and the following ones edit it. Appended after
        // all the others, it is the last row, where `AplicarVista` looks for it.
        if (t.locate(QStringLiteral("Codigo"), kTotal)) {
            t.edit();
        } else {
            t.append();
            campo(t, QStringLiteral("Codigo"))->setAsString(kTotal);
            campo(t, QStringLiteral("Nombre"))->setAsString(QString());
            campo(t, QStringLiteral("UnidadDeMedida"))->setAsString(QStringLiteral("EUROS"));
            campo(t, QStringLiteral("DobleStock"))->setAsInteger(0);
        }
        // The text cell of the total row shows the cost alone. The summed quantity is kept in its
        // own field for the quantity view.
        campo(t, C)->setAsString(TextoCosteDeposito(kc));
        campo(t, kCosto + C)->setAsFloat(RedondearValor(2, kc));
        campo(t, kCantidad + C)->setAsFloat(RedondearValor(2, uc));
        campo(t, QStringLiteral("Total"))->setAsString(TextoCosteDeposito(G));
        campo(t, QStringLiteral("Total_Costo"))->setAsFloat(RedondearValor(2, TC));
        campo(t, QStringLiteral("Total_Unidades"))->setAsFloat(RedondearValor(2, TU));
        t.post();
    }
    t.first();
}

// Runs the regeneration procedure for one article. It returns without a message unless both ids
// are the same and above 0 and both edits still show the codes those ids were confirmed for; the
// report then goes on without it.
void TFormTablaCuadranteProductoVarlin::RegenerarDepositosArticulo()
{
    // One single article, the one both edits show.
    if (ID_ArticuloDesde != ID_ArticuloHasta || ID_ArticuloDesde <= 0 || !DatosSesion
        || ArticulosDesde->text().trimmed() != m_codigoArticuloDesde
        || ArticulosHasta->text().trimmed() != m_codigoArticuloHasta)
        return;
    // A transaction of its own: its commit takes nothing else of the session's with it, and a
    // failure undoes the call alone.
    data::IBTransaction tr;
    tr.setObjectName(QStringLiteral("IBTransRegenerarDepositos"));
    // With `nowait` a record locked by someone else raises an error at once instead of holding up
    // the form.
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    // A transaction still open when the object is destroyed is rolled back, not committed.
    tr.defaultAction = data::IBTransaction::Action::Rollback;
    tr.setDefaultDatabase(DatosSesion->BaseDatosTessara);
    // Declared after the transaction it uses, so it is destroyed before it.
    data::IBSQL s;
    s.setObjectName(QStringLiteral("IBSQLRegenerarDepositos"));
    s.setDatabase(DatosSesion->BaseDatosTessara);
    s.setTransaction(&tr);
    s.sql = {QStringLiteral("EXECUTE PROCEDURE PRREGENERARDEPOSITOSFABRICACION (:PARIDARTICULO, :PARFECHASTOCKINICIAL);")};
    tr.startTransaction();
    try {
        s.setParam(QStringLiteral("PARIDARTICULO"), ID_ArticuloDesde);
        s.setParam(QStringLiteral("PARFECHASTOCKINICIAL"),
                   DatosComunes->tGruposEmpresas->fieldByName(QStringLiteral("FECHASTOCKINICIAL"))->asDateTime());
        s.execQuery();
        tr.commit();
    } catch (...) {
        // A rollback that fails as well is swallowed here, so that the error passed on below is
        // the original one. That error also stops the load that would have followed.
        try {
            if (tr.inTransaction())
                tr.rollback();
        } catch (...) {
        }
        throw;
    }
}

// Only shows the notice. The regeneration depends on the check box being ticked when the selection
// is confirmed.
void TFormTablaCuadranteProductoVarlin::SpeedButtonConsolidarClick()
{
    MostrarAviso(QString::fromUtf8(kAviso));
}

// Builds the column list of a view. Views 0 and 1 take the text fields, 2 the costs and 3 the
// quantities, each with its matching total; the initial stock is left out in view 0 only.
QStringList TFormTablaCuadranteProductoVarlin::ColumnasVista(int vista, const QStringList &codigosVisibles)
{
    QStringList l = {QStringLiteral("Codigo\t22\tCódido"), QStringLiteral("Nombre\t50\tDescripción"),
                     QStringLiteral("UnidadDeMedida\t10\tMedida")};
    if (vista != 0)
        l << QStringLiteral("StockInicial\t10\tStock Inicial");
    const QString prefijo = vista == 2 ? kCosto : vista == 3 ? kCantidad : QString();
    // The title is always the bare code: customer 0012 in view 2 reads the field COSTO_0012 and is
    // headed 0012.
    for (const QString &c : codigosVisibles)
        l << QStringLiteral("%1%2\t16\t%2").arg(prefijo, c);
    l << (vista == 2   ? QStringLiteral("Total_Costo\t18\tTotal Importes")
          : vista == 3 ? QStringLiteral("Total_Unidades\t18\tTotal Unidades")
                       : QStringLiteral("Total\t18\tTotal"));
    return l;
}

// With neither the cost button nor the quantity button down, the full view is assumed.
int TFormTablaCuadranteProductoVarlin::VistaActual() const
{
    return SpeedButtonVerImportes->isChecked() ? 2 : SpeedButtonVerUnidades->isChecked() ? 3 : 1;
}

void TFormTablaCuadranteProductoVarlin::AplicarVista(int vista)
{
    if (!DatosInformes)
        return;
    QPushButton *boton = vista == 2 ? SpeedButtonVerImportes : vista == 3 ? SpeedButtonVerUnidades : SpeedButtonVerTodo;
    // Needed when the view is set from code, as after a load. `setChecked` does not emit
    // `clicked`, so this does not call the method again.
    boton->setChecked(true);
    // Only ticked customers get a column. This comes before the test for rows, so an empty matrix
    // has its columns set too.
    Detalle->Columnas(ColumnasVista(vista, CodigosClientes(true)));
    TqnRxMemoryData &t = *DatosInformes->RxDepositos;
    if (!t.isActive() || t.isEmpty())
        return;
    t.disableControls();
    t.last();
    // Only the total row takes the label; a matrix without one (no ticked customer) takes none.
    if (t.fieldByName(QStringLiteral("Codigo"))->asString() == kTotal) {
        // The label is stored in the row itself, so it has to be rewritten at each change of view:
        // UNIDADES for quantities, EUROS for the other two.
        t.edit();
        t.fieldByName(QStringLiteral("UnidadDeMedida"))->setAsString(vista == 3 ? QStringLiteral("UNIDADES") : QStringLiteral("EUROS"));
        t.post();
    }
    t.first();
    t.enableControls();
    Detalle->Repintar();
}

// A refused selection or an unsuccessful run ends here and leaves the view as it was. After a good
// run the form returns to the full view, whichever was chosen before.
void TFormTablaCuadranteProductoVarlin::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    if (!Detalle->Ejecutar())
        return;
    AplicarVista(1);
    if (DatosInformes && DatosInformes->RxDepositos->isActive())
        DatosInformes->RxDepositos->first();
}

// Turns the field name of the clicked column back into a customer code: both COSTO_0012 and
// CANTIDAD_0012 give 0012. Other columns pass through in capitals, so Nombre becomes NOMBRE and is
// handed on as if it were a code.
void TFormTablaCuadranteProductoVarlin::TituloPulsado(const QString &campo)
{
    QString codigo = campo.toUpper();
    codigo.remove(kCosto);
    codigo.remove(kCantidad);
    const SeleccionDepositos s = SeleccionActual();
    if (AbrirSituacion)
        AbrirSituacion(codigo, s, this);
    else
        TFormSituacionStockProductosEnDeposito::Abrir(codigo, s, this);
    if (DatosInformes)
        DatosInformes->qDepositosCliente->close();
}

void TFormTablaCuadranteProductoVarlin::SpeedButtonListadoClick()
{
    // The report lives only for this call, so `MostrarInforme` must finish with it before
    // returning.
    TFormQRProductosPorDepositario informe(this);
    // The print follows the view shown on the screen, and its columns are taken from the ticks as
    // they stand now.
    informe.Inicializar(SeleccionActual().PorFamilias(), VistaActual());
    if (MostrarInforme)
        MostrarInforme(informe, this);
    else
        informe.Previsualizar(this);
}
