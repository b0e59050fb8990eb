/*
 * Shows one customer's deposit stock as a grid of ready-made texts. Abrir checks the selection,
 * creates the window and has Cargar fill it before it is shown. Cargar runs two queries and calls
 * VisualizarCamposqDepositos with 1, 2 and 3 in turn: the delivered lines, the store-outs taken
 * off them, and the total row. The passes share RxDepositosCliente and the Total_ members, so
 * their order is fixed. The grid, the printed report and the Excel export all work from that
 * in-memory table, which therefore has to stay filled while the window is open.
 */
#include "reports/pedidos/situaciondepositos/tformsituacionstockproductosendeposito.h"

#include "controls/grid/tqndbgrid.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/disenocampos.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/routines/numeros.h"
#include "core/servicios/exportarexcel.h"
#include "core/varios/varios.h"
#include "platform/text/numberformat.h"
#include "reports/pedidos/situaciondepositos/tformqrsituacionstockdepositos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Each entry is field, width and heading separated by tabs, with \"~\" breaking the heading into
// lines. The fields are those of RxDepositosCliente, which the passes below fill by the same
// names.
const char *const kColumnas[] = {
    "Codigo\t22\tCódido",
    "Nombre\t35\tDescripción",
    "UnidadDeMedida\t14\tUnidad~Medida",
    "Cantidad\t18\tEntregado~en~DEPÓSITO",
    "Cantidad_PreAsignada\t18\tTOTAL~ASIGNADO",
    "Cantidad_Usada\t18\tTOTAL~USADO",
    "Cantidad_Disponible\t18\tTOTAL STOCK~DISPONIBLE",
    "PrecioMedioCoste\t18\tSobre la Compra~Precio Medio",
    "Total_Costo\t18\tSobre la Compra~Total Costo",
    "PrecioMedioVenta\t18\tSobre la Venta~Precio Medio",
    "Total_Vendido\t18\tSobre la Venta~Total Vendido",
};

const QString kEuros = QStringLiteral(" €  ");
const QString kUnidades = QStringLiteral(" Und.  ");
const QString kKilos = QStringLiteral(" Kg.  ");

// A quantity of the store-outs' pass and the money of the total row: two decimals.
QString dosDecimales(double v)
{
    return text::formatFloat(u"#,##0.00", v);
}

// Decides two things that must agree: a non-zero value means the quantity is read from
// CANTIDADSTOCK2 and shown in kilos, zero means CANTIDADSTOCK1 and units.
bool dobleStock(data::DataSet &q)
{
    return q.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != 0;
}

// The number for sums and comparisons; the text shown to the user comes from displayText instead.
double valor(data::DataSet &q, const char *campo)
{
    return q.fieldByName(QLatin1String(campo))->asFloat();
}

void poner(data::DataSet &t, const char *campo, const QString &texto)
{
    t.fieldByName(QLatin1String(campo))->setAsString(texto);
}

} // namespace

// Both are empty unless set from outside. When set, they take the place of the modal loop in Abrir
// and of the preview in btnListadoClick.
std::function<int(TFormSituacionStockProductosEnDeposito &)> TFormSituacionStockProductosEnDeposito::EjecutarVentana;
std::function<void(TFormQRSituacionStockDepositos &, QWidget *)> TFormSituacionStockProductosEnDeposito::MostrarInforme;

TFormSituacionStockProductosEnDeposito::TFormSituacionStockProductosEnDeposito(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSituacionStockProductosEnDeposito"));
    setWindowTitle(QStringLiteral("(2) Situación Stock: Productos en Deposito"));
    setModal(true);
    construir();
}

TFormSituacionStockProductosEnDeposito::~TFormSituacionStockProductosEnDeposito() = default;

void TFormSituacionStockProductosEnDeposito::construir()
{
    auto *v = new QVBoxLayout(this);
    qnDBGridDetalle = new TqnDBGrid(this);
    qnDBGridDetalle->setObjectName(QStringLiteral("qnDBGridDetalle"));
    qnDBGridDetalle->IniAttributes.Enabled = false;
    qnDBGridDetalle->GuardarColumnas = false;
    qnDBGridDetalle->setAlternatingRowColor(0xDFEFFD);
    qnDBGridDetalle->setTitleColor(0x8AE0FD);
    qnDBGridDetalle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int linea = qnDBGridDetalle->fontMetrics().lineSpacing();
    // Room for two lines of text in a row and three in the headings. With a line spacing of 16
    // that is 36 and 56 pixels; the three are needed by headings such as
    // \"Entregado~en~DEPÓSITO\".
    qnDBGridDetalle->verticalHeader()->setDefaultSectionSize(2 * linea + 4);
    qnDBGridDetalle->horizontalHeader()->setMinimumHeight(3 * linea + 8);
    // The window can be built without the data module; the grid then simply has no source.
    if (DatosInformes)
        qnDBGridDetalle->setDataSource(DatosInformes->dsDepositosCliente);
    colores();
    v->addWidget(qnDBGridDetalle, 1);

    auto *botones = new QHBoxLayout;
    // The buttons belong to the window through their parent, so nothing here deletes them. The
    // texts are UTF-8 because of their accents.
    auto boton = [this, botones](const char *nombre, const char *texto, const char *pista) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nombre));
        if (pista)
            b->setToolTip(QString::fromUtf8(pista));
        botones->addWidget(b);
        return b;
    };
    btnListadoDetallado = boton("btnListadoDetallado", "Listado Detallado", "Imprimir Listado");
    btnListado = boton("btnListado", "Listado", "Imprimir Listado");
    botones->addStretch(1);
    btnBotonExcel = boton("btnBotonExcel", "Excel", "Exportación a Excel");
    btnCerrar = boton("btnCerrar", "Cerrar", nullptr);
    v->addLayout(botones);
    connect(btnListadoDetallado, &QPushButton::clicked, this, [this] { btnListadoClick(true); });
    connect(btnListado, &QPushButton::clicked, this, [this] { btnListadoClick(false); });
    connect(btnBotonExcel, &QPushButton::clicked, this, [this] { btnBotonExcelClick(); });
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    resize(1500, 560);
}

// The customer's header row in red, the total row on its colour, the active row while the grid
// has the focus in bold blue.
void TFormSituacionStockProductosEnDeposito::colores()
{
    // The handler captures this and reads CodigoCliente at each call, so it can be installed
    // before Cargar has set the code.
    qnDBGridDetalle->OnCalcCellColors = [this](data::Field *campo, QColor &fondo, QColor &texto, QFont &fuente,
                                               bool activa) {
        if (!campo || !campo->dataSet())
            return;
        data::DataSet &t = *campo->dataSet();
        // The header row's code is the whole text \"CLIENTE:  \" plus the code, so an article that
        // happens to have the customer's code is not taken for it.
        if (t.fieldByName(QStringLiteral("Codigo"))->asString() == CodigoCliente) {
            texto = wincolor::toQColor(wincolor::clRed);
            fuente.setPointSize(10);
            fuente.setBold(true);
        } else if (t.fieldByName(QStringLiteral("Nombre"))->asString() == QLatin1String("TOTAL")) {
            fondo = wincolor::toQColor(0x8AE0FD);
            fuente.setPointSize(10);
            fuente.setBold(true);
        }
        // Comes last so that the active row's colours win over those of the header and the total.
        // The numbers are in Windows order, with red in the lowest byte: 0xFF0000 is blue.
        if (activa && qnDBGridDetalle->hasFocus()) {
            fondo = wincolor::toQColor(0xF0CAA6);
            texto = wincolor::toQColor(0xFF0000);
            fuente.setBold(true);
        }
    };
}

// The field's own display format is applied here, so the texts follow the decimals set on the
// query's fields.
QString TFormSituacionStockProductosEnDeposito::texto(const char *campo, const TqnIBQueryCalculada &q)
{
    return q.fieldByName(QLatin1String(campo))->displayText();
}

// Fills the table in three passes chosen by Ver. Pass 1 starts the totals and adds the header and
// the delivered rows, pass 2 corrects those rows and totals with the store-outs, and pass 3 writes
// the totals. Running 3 before 2 would print totals without the store-outs. The caller empties the
// table and opens the query that each pass reads.
void TFormSituacionStockProductosEnDeposito::VisualizarCamposqDepositos(int Ver)
{
    QStringList columnas;
    for (const char *c : kColumnas)
        columnas << QString::fromUtf8(c);
    qnDBGridDetalle->Selected = columnas;
    qnDBGridDetalle->ApplySelected();

    TqnRxMemoryData &t = *DatosInformes->RxDepositosCliente;
    if (Ver == 1) {
        TqnIBQueryCalculada &q = *DatosInformes->qDepositosCliente;
        // Reset in the first pass only, since the other two carry on from these sums.
        Total_Cantidad = Total_Cantidad_PreAsignada = Total_Cantidad_Usada = Total_Cantidad_Disponible = 0;
        Total_Total_Vendido = Total_Total_Costo = Total_PrecioMedioCoste = Total_PrecioMedioVenta = 0;
        q.first();
        // The bare code is kept for the printed report; the prefixed one marks the header row for
        // the grid's colours.
        Cod_Cliente = q.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString();
        CodigoCliente = QStringLiteral("CLIENTE:  ") + Cod_Cliente;
        // The header is added before the loop, so it is the first row of the table. The report
        // relies on this, as it styles the first row it prints as the customer's.
        t.append();
        poner(t, "Codigo", CodigoCliente);
        poner(t, "Nombre", q.fieldByName(QStringLiteral("NOMBRECLIENTE"))->asString());
        t.post();
        for (q.first(); !q.eof(); q.next()) {
            t.append();
            poner(t, "Codigo", q.fieldByName(QStringLiteral("CODIGO"))->asString());
            poner(t, "Nombre", q.fieldByName(QStringLiteral("NOMBRE"))->asString());
            poner(t, "UnidadDeMedida", q.fieldByName(QStringLiteral("UNIDADMEDIDAVENTAS"))->asString());
            const bool doble = dobleStock(q);
            Medida = doble ? kKilos : kUnidades;
            const char *campoCantidad = doble ? "CANTIDADSTOCK2" : "CANTIDADSTOCK1";
            const double cantidad = valor(q, campoCantidad);
            poner(t, "Cantidad", texto(campoCantidad, q) + Medida);
            // The cell holds text with its unit, which cannot be subtracted from. The plain number
            // is kept beside it for the second pass.
            t.fieldByName(QStringLiteral("Cantidad_Real"))->setAsFloat(cantidad);
            Total_Cantidad += cantidad;
            const double preasignada = valor(q, "CANTIDAD_PREASIGNADA");
            const double usada = valor(q, "CANTIDAD_USADA");
            const double disponible = valor(q, "CANTIDAD_DISPONIBLE");
            // A zero leaves the cell blank instead of showing a 0 with its unit; the delivered
            // quantity above is written even when it is zero.
            if (preasignada != 0)
                poner(t, "Cantidad_PreAsignada", texto("CANTIDAD_PREASIGNADA", q) + Medida);
            if (usada != 0)
                poner(t, "Cantidad_Usada", texto("CANTIDAD_USADA", q) + Medida);
            if (disponible != 0) {
                poner(t, "Cantidad_Disponible", texto("CANTIDAD_DISPONIBLE", q) + Medida);
                // Set only for a non-zero figure. The second pass looks at this number to know
                // whether the available cell is in use.
                t.fieldByName(QStringLiteral("Cantidad_Disponible_Real"))->setAsFloat(disponible);
            }
            poner(t, "Total_Vendido", texto("IMPORTELINEA", q) + kEuros);
            // PRECIOMEDIOCOSTE is a sum in this query and fills the total cost; the average shown
            // as PrecioMedioCoste comes from PrecioMedioCompra.
            poner(t, "Total_Costo", texto("PRECIOMEDIOCOSTE", q) + kEuros);
            poner(t, "PrecioMedioCoste", texto("PrecioMedioCompra", q) + kEuros);
            poner(t, "PrecioMedioVenta", texto("PrecioMedioVenta", q) + kEuros);
            t.post();
            // The sums add the fields' numbers and not the formatted texts, so rounding for
            // display does not build up in the totals.
            Total_Cantidad_PreAsignada += preasignada;
            Total_Cantidad_Usada += usada;
            Total_Cantidad_Disponible += disponible;
            Total_Total_Vendido += valor(q, "IMPORTELINEA");
            Total_Total_Costo += valor(q, "PRECIOMEDIOCOSTE");
            Total_PrecioMedioCoste += valor(q, "PrecioMedioCompra");
            Total_PrecioMedioVenta += valor(q, "PrecioMedioVenta");
        }
    } else if (Ver == 2) {
        TqnIBQueryCalculada &p = *DatosInformes->qPartesCliente;
        t.last();
        for (p.first(); !p.eof(); p.next()) {
            const bool doble = dobleStock(p);
            const QString codigo = p.fieldByName(QStringLiteral("CODIGO"))->asString();
            double q0 = 0, d0 = 0;
            // The match is by code, which is an article's or a family's in both queries because
            // they are built from the same selection. The header's prefixed code does not get in
            // the way.
            if (t.locate(QStringLiteral("Codigo"), codigo)) {
                t.edit();
                q0 = t.fieldByName(QStringLiteral("Cantidad_Real"))->asFloat();
                d0 = t.fieldByName(QStringLiteral("Cantidad_Disponible_Real"))->asFloat();
            } else {
                // A store-out without a delivered row gets a row of its own, with q0 and d0 left
                // at 0. Its quantity comes out negative: 5 taken out shows as -5.00.
                Medida = doble ? kKilos : kUnidades;
                t.append();
                poner(t, "Codigo", codigo);
                poner(t, "Nombre", p.fieldByName(QStringLiteral("NOMBRE"))->asString());
                poner(t, "UnidadDeMedida", p.fieldByName(QStringLiteral("UNIDADMEDIDAVENTAS"))->asString());
                // Nothing assigned, used or sold: a zero in the columns' own format.
                poner(t, "Cantidad_PreAsignada", dosDecimales(0) + Medida);
                poner(t, "Cantidad_Usada", dosDecimales(0) + Medida);
                poner(t, "Total_Vendido", dosDecimales(0) + kEuros);
                poner(t, "PrecioMedioVenta", dosDecimales(0) + kEuros);
                const QString coste = p.fieldByName(QStringLiteral("PRECIOMEDIOCOSTE"))->displayText() + kEuros;
                poner(t, "Total_Costo", coste);
                poner(t, "PrecioMedioCoste", coste);
            }
            // Set here for both branches, since a row that was found has not yet set its own unit.
            Medida = doble ? kKilos : kUnidades;
            const double salida = valor(p, doble ? "CANTIDADSTOCK2" : "CANTIDADSTOCK1");
            // With 100 delivered and 30 taken out the cell becomes 70.00 and its unit. The stored
            // number stays as the first pass left it.
            poner(t, "Cantidad", dosDecimales(q0 - salida) + Medida);
            if (t.fieldByName(QStringLiteral("Cantidad_Disponible_Real"))->asFloat() != 0)
                poner(t, "Cantidad_Disponible", dosDecimales(d0 - salida) + Medida);
            // The total is lowered by the same amount as the row; this is why the total row has to
            // wait for the end of this loop.
            Total_Cantidad -= salida;
            Total_Cantidad_Disponible -= salida;
            t.post();
        }
    } else if (Ver == 3) {
        // A zero total gives an empty cell, and the decimals are optional: 12.5 shows one and 12
        // shows none. Amounts of money, in the next function, keep two decimals and are written
        // even when zero.
        const auto cantidadTotal = [this](double total) {
            return total == 0 ? QString() : text::formatFloat(u"#,##0.##", RedondearValor(2, total)) + Medida;
        };
        const auto importeTotal = [](double total) { return dosDecimales(RedondearValor(2, total)) + kEuros; };
        // Appended after all the others, so the total is the last row. Its name TOTAL is the mark
        // by which both the grid's colours and the printed report know it; changing the text means
        // changing it in the three places.
        t.append();
        poner(t, "Nombre", QStringLiteral("TOTAL"));
        poner(t, "UnidadDeMedida", QString());
        poner(t, "Cantidad", cantidadTotal(Total_Cantidad));
        poner(t, "Cantidad_PreAsignada", cantidadTotal(Total_Cantidad_PreAsignada));
        poner(t, "Cantidad_Usada", cantidadTotal(Total_Cantidad_Usada));
        poner(t, "Cantidad_Disponible", cantidadTotal(Total_Cantidad_Disponible));
        poner(t, "Total_Vendido", importeTotal(Total_Total_Vendido));
        poner(t, "Total_Costo", importeTotal(Total_Total_Costo));
        poner(t, "PrecioMedioCoste", importeTotal(Total_PrecioMedioCoste));
        poner(t, "PrecioMedioVenta", importeTotal(Total_PrecioMedioVenta));
        t.post();
    }
    // The appends leave the table on its last row; the grid goes back to the customer's header.
    t.first();
}

void TFormSituacionStockProductosEnDeposito::Cargar(const QString &codigoCliente, const SeleccionDepositos &seleccion)
{
    // Kept for the print button, which needs to know whether the rows are families.
    m_seleccion = seleccion;
    TqnIBQueryCalculada &depositos = *DatosInformes->qDepositosCliente;
    TqnIBQueryCalculada &partes = *DatosInformes->qPartesCliente;
    // Each statement names its own columns, in the view's shape.
    for (TqnIBQueryCalculada *q : {&depositos, &partes}) {
        // The article and family statements return different columns. Fields left over from an
        // earlier view would not fit the new statement, so they are dropped with their order while
        // the query is closed.
        q->close();
        q->clearFields();
        q->OrdenCampos.clear();
    }
    ConsultaDepositosCliente(seleccion, codigoCliente, IdEmpresaSesion).aplicar(depositos);
    depositos.open();

    TqnRxMemoryData &t = *DatosInformes->RxDepositosCliente;
    // The table is opened if needed and then emptied, since it is shared and may still hold the
    // rows of the last customer shown.
    if (!t.isActive())
        t.open();
    t.emptyTable();
    // The numbers kept beside the texts show with the company's quantity decimals too.
    FormatosPorClase(t, MonedaEmpresaSesion, MonedaEmpresaSesion);
    VisualizarCamposqDepositos(1);

    ConsultaPartesCliente(seleccion, codigoCliente, IdEmpresaSesion).aplicar(partes);
    partes.open();
    partes.first();
    VisualizarCamposqDepositos(2);
    VisualizarCamposqDepositos(3);
    // Its figures are already in the table. The deposits query is left open here and Abrir closes
    // it.
    partes.close();

    // The total row stands a little taller.
    const int fila = t.recordCount() - 1;
    // The last index is the total row, because the third pass appends it last. Whole-number
    // arithmetic gives a tenth more: 36 becomes 39.
    if (fila >= 0)
        qnDBGridDetalle->verticalHeader()->resizeSection(
            fila, qnDBGridDetalle->verticalHeader()->defaultSectionSize() * 11 / 10);
}

// Returns whether the window got as far as being shown. An invalid selection gives a message and
// false before any query is touched.
bool TFormSituacionStockProductosEnDeposito::Abrir(const QString &codigoCliente, const SeleccionDepositos &seleccion,
                                                   QWidget *padre)
{
    const QString error = ErrorSeleccionDepositos(seleccion);
    if (!error.isEmpty()) {
        MostrarMensaje(QStringLiteral("Selección no válida"), error, 2);
        return false;
    }
    TqnIBQueryCalculada &depositos = *DatosInformes->qDepositosCliente;
    bool mostrada = false;
    try {
        TFormSituacionStockProductosEnDeposito ventana(padre);
        ventana.Cargar(codigoCliente, seleccion);
        // Set between loading and showing, so a failure in Cargar returns false. A silent abort
        // while loading also gives false, without a message.
        mostrada = true;
        if (EjecutarVentana)
            EjecutarVentana(ventana);
        else
            ventana.exec();
    } catch (const EAbortoSilencioso &) {
    } catch (...) {
        // The query is closed on this way out too. The error is passed on from inside the handler,
        // the only place where current_exception still has it.
        depositos.close();
        if (!mostrada)
            MostrarErrorYContinuar(std::current_exception());
        return mostrada;
    }
    depositos.close();
    return mostrada;
}

void TFormSituacionStockProductosEnDeposito::btnListadoClick(bool detallado)
{
    // The report lives only for this call. It is destroyed here before its parent window is, so
    // the parent does not delete it a second time.
    TFormQRSituacionStockDepositos informe(this);
    informe.Inicializar(Cod_Cliente, detallado, m_seleccion.PorFamilias());
    // The report has to start on the customer's header row, wherever the user left the grid's
    // cursor.
    DatosInformes->RxDepositosCliente->first();
    if (MostrarInforme)
        MostrarInforme(informe, this);
    else
        informe.Previsualizar(this);
}

void TFormSituacionStockProductosEnDeposito::btnBotonExcelClick()
{
    // The source is taken from the grid, so what is exported are the same rows the user sees,
    // header and total included.
    ExportarExcel(qnDBGridDetalle->DataSource(), QStringLiteral("Excel_Depositos2_"));
}
