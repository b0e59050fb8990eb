/*
 * Shows one article's twelve months of units and amounts as a grid, a set of totals and a chart
 * whose kind, depth, zoom and marks can be changed. Abrir is the way in: it builds the window,
 * copies the texts from the article's row, has CargarDatos fill the in-memory table and then runs
 * the dialog. The grid, the chart and the printed report all take their months from that table.
 * Changes of kind, steps or value marks end in redibujar, which reads the table and the check
 * boxes and builds a whole new chart, while the series boxes only switch visibility on the current
 * one.
 */
#include "reports/estadisticas/acumuladosporlitros/tformacumuladosporlitrosdearticulos.h"

#include "controls/common/wincolor.h"
#include "controls/grid/tqndbgrid.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/formatocampos.h"
#include "core/modules/tibdatoscompras.h"
#include "core/routines/numeros.h"
#include "core/servicios/monedas.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"
#include "reports/estadisticas/acumuladosporlitros/tformqracumuladosporlitrodearticulo.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include <exception>

// When set, these two functions take the place of the modal loop in Abrir and of the preview in
// SpeedButtonImprimirClick, so the window can be driven without waiting for a user.
std::function<int(TFormAcumuladosPorLitrosDeArticulos &)> TFormAcumuladosPorLitrosDeArticulos::EjecutarVentana;
std::function<void(TFormQRAcumuladosPorLitroDeArticulo &, QWidget *)> TFormAcumuladosPorLitrosDeArticulos::MostrarInforme;

namespace {

using graficoacumulados::TipoGrafico;

// Used both as the text of the grid's month column and, in capitals, as the start of the source
// row's field names, so changing a spelling here also changes which fields are read.
const char *const kMeses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                              "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
// The series' colours: units, amounts.
constexpr wincolor::TColor kColorUnidades = 8404992, kColorImporte = 33023;
// The kind buttons' captions, in the order of their kinds.
const char *const kBotones[][2] = {{"Líneas", "Gráfico de líneas"},
                                   {"Barras", "Gráfico de barras verticales"},
                                   {"Línea Rápida", "Gráfico de línea simple"},
                                   {"Área", "Gráfico de área"},
                                   {"Barras Horiz.", "Gráfico de barras horizontales"},
                                   {"Puntos", "Gráfico de puntos"}};

// The quantity and price decimals of the session's currency record (the company's until a
// currency was read).
int decimalesCantidad()
{
    return RegistroMonedas.DecimalesCantidad >= 0 ? RegistroMonedas.DecimalesCantidad : DecimalesCantidadEmpresa;
}
int decimalesPrecio()
{
    return RegistroMonedas.DecimalesPrecio >= 0 ? RegistroMonedas.DecimalesPrecio : DecimalesPrecioEmpresa;
}

// A missing field and a null one both count as 0, so a row without some of the columns still
// loads.
double valor(data::DataSet &fila, const QString &campo)
{
    const data::Field *f = fila.findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// A missing field gives an empty text instead of an error.
QString texto(data::DataSet &fila, const char *campo)
{
    const data::Field *f = fila.findField(QLatin1String(campo));
    return f ? f->asString() : QString();
}

// A number with the decimal mask of `decimales`.
QString conMascara(int decimales, double v)
{
    QString mascara;
    MascaraDecimales(decimales, mascara);
    return text::formatFloat(mascara, v);
}

// The date part of a date field in the short date format; empty when null.
QString fecha(data::DataSet &fila, const char *campo)
{
    const data::Field *f = fila.findField(QLatin1String(campo));
    if (!f || f->isNull())
        return QString();
    // Only the date is passed on, with an empty time, because the short date format has no use for
    // one.
    return text::formatDateTime(text::formatSettings().shortDateFormat, f->asDateTime().date(), QTime());
}

} // namespace

// The order matters: the fields are declared before disenoTabla opens the table and sets their
// formats, and the table is ready before construir binds the grid to it. The chart title gets its
// first line here because Abrir later replaces entry 0 and needs it to exist.
TFormAcumuladosPorLitrosDeArticulos::TFormAcumuladosPorLitrosDeArticulos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAcumuladosPorLitrosDeArticulos"));
    setWindowTitle(QStringLiteral("Acumulados por Litros de Artículos"));
    setModal(true);
    RxAcumulados = new TqnRxMemoryData(this);
    RxAcumulados->setObjectName(QStringLiteral("RxAcumulados"));
    RxAcumulados->addField(QStringLiteral("MesTexto"), data::FieldType::String, 15)->setDisplayLabel(QStringLiteral("Mes"));
    RxAcumulados->addField(QStringLiteral("Unidades"), data::FieldType::Float);
    RxAcumulados->addField(QStringLiteral("Importe"), data::FieldType::Float);
    // The month as a number, kept out of view. It gives series() the x position of each point,
    // which the month's name could not.
    RxAcumulados->addField(QStringLiteral("MesUnidad"), data::FieldType::Integer)->setVisible(false);
    dsAcumuladosMes = new data::DataSource(this);
    dsAcumuladosMes->setObjectName(QStringLiteral("dsAcumuladosMes"));
    dsAcumuladosMes->setDataSet(RxAcumulados);
    disenoTabla();
    TituloGrafico = {QStringLiteral("Acumulados por Mes / Año")};
    construir();
}

TFormAcumuladosPorLitrosDeArticulos::~TFormAcumuladosPorLitrosDeArticulos() = default;

// The company currency shown in itself: the units as quantities, the amounts with the price
// decimals and the currency's symbol; a month of 0 shows empty.
void TFormAcumuladosPorLitrosDeArticulos::disenoTabla()
{
    RxAcumulados->open();
    double cambio = 1;
    int decMoneda = 0, decCambio = 0, decPorcentaje = 0, decCantidad = 0, decPrecio = 0;
    QString simbolo;
    ObtenerDatosMonedas(MonedaEmpresaSesion, MonedaEmpresaSesion, cambio, decMoneda, decCambio, simbolo, decPorcentaje,
                        decCantidad, decPrecio, false);
    DescriptorCampo(*RxAcumulados, QStringLiteral("Unidades"), 2, cambio, decCantidad);
    DescriptorCampo(*RxAcumulados, QStringLiteral("Importe"), 1, cambio, decPrecio, simbolo);
    // This affects only the text shown. The stored value is still 0, so the chart draws the month
    // at 0 while the grid leaves it blank.
    for (const char *campo : {"Unidades", "Importe"})
        RxAcumulados->fieldByName(QLatin1String(campo))->onGetText = TIBDatosCompras::TextoCeroEnBlanco;
}

// Creates the controls and wires them. Initial states are set before the matching signals are
// connected, so nothing is redrawn while the window is half built. Until the first redibujar the
// view holds an empty chart and ListaSeries is empty.
void TFormAcumuladosPorLitrosDeArticulos::construir()
{
    auto *v = new QVBoxLayout(this);
    fcLabelTitulo = new QLabel(this);
    fcLabelTitulo->setObjectName(QStringLiteral("fcLabelTitulo"));
    QFont grande = fcLabelTitulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    fcLabelTitulo->setFont(grande);
    lblProveedor = new QLabel(this);
    lblProveedor->setObjectName(QStringLiteral("lblProveedor"));
    QFont negrita = lblProveedor->font();
    negrita.setBold(true);
    lblProveedor->setFont(negrita);
    v->addWidget(fcLabelTitulo);
    v->addWidget(lblProveedor);

    auto *cuerpo = new QHBoxLayout;
    auto *totales = new QGroupBox(QStringLiteral("Totales"), this);
    totales->setObjectName(QStringLiteral("PanelTotales"));
    auto *g = new QGridLayout(totales);
    // Read-only box for a total, aligned to the right like the figures in the grid. Abrir writes
    // its text directly, as it is not bound to any data.
    auto edicion = [this](const char *nombre) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    qnDBEditUnidades = edicion("qnDBEditUnidades");
    qnDBEditImportes = edicion("qnDBEditImportes");
    g->addWidget(new QLabel(QStringLiteral("Unidades"), totales), 0, 0);
    g->addWidget(qnDBEditUnidades, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Importe"), totales), 1, 0);
    g->addWidget(qnDBEditImportes, 1, 1);
    // Adds a caption and an empty bold value label on the given row of the totals grid and returns
    // the label, which CargarDatos fills.
    auto etiqueta = [&](int fila, const char *titulo, const char *nombre) {
        g->addWidget(new QLabel(QString::fromUtf8(titulo), totales), fila, 0);
        auto *l = new QLabel(totales);
        l->setObjectName(QLatin1String(nombre));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(negrita);
        g->addWidget(l, fila, 1);
        return l;
    };
    lblPrecio_Mejor = etiqueta(2, "Mejor Precio:", "lblPrecio_Mejor");
    lblPrecio_Peor = etiqueta(3, "Peor Precio:", "lblPrecio_Peor");
    lblPrecio_Medio = etiqueta(4, "Precio Medio:", "lblPrecio_Medio");
    lblFechaUltimaCompra = etiqueta(5, "Fecha Últ. Compra:", "lblFechaUltimaCompra");
    lblFechaUltimaVenta = etiqueta(6, "Fecha Últ. Venta:", "lblFechaUltimaVenta");
    qnDBGridAcumuladosMes = new TqnDBGrid(totales);
    qnDBGridAcumuladosMes->setObjectName(QStringLiteral("qnDBGridAcumuladosMes"));
    qnDBGridAcumuladosMes->GuardarColumnas = false;
    qnDBGridAcumuladosMes->IniAttributes.Enabled = false;
    qnDBGridAcumuladosMes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qnDBGridAcumuladosMes->setRowSelect(true);
    // Each entry holds field name, width and column title separated by tabs. MesUnidad is left
    // out, so the month number does not appear as a column.
    qnDBGridAcumuladosMes->Selected = {QStringLiteral("MesTexto\t14\tMes"), QStringLiteral("Unidades\t14\tUnidades"),
                                       QStringLiteral("Importe\t14\tImporte")};
    qnDBGridAcumuladosMes->setDataSource(dsAcumuladosMes);
    qnDBGridAcumuladosMes->ApplySelected();
    // Wide enough for its three columns.
    int ancho = 2 * qnDBGridAcumuladosMes->frameWidth() + qnDBGridAcumuladosMes->verticalHeader()->sizeHint().width()
                + qnDBGridAcumuladosMes->verticalScrollBar()->sizeHint().width();
    // The widths are summed only after ApplySelected has laid the columns out. Frame, row header
    // and scroll bar were counted above, so the three columns fit without sideways scrolling.
    for (int c = 0; c < qnDBGridAcumuladosMes->model()->columnCount(); ++c)
        ancho += qnDBGridAcumuladosMes->columnWidth(c);
    qnDBGridAcumuladosMes->setMinimumWidth(ancho);
    g->addWidget(qnDBGridAcumuladosMes, 7, 0, 1, 2);
    g->setRowStretch(7, 1);
    cuerpo->addWidget(totales);

    auto *lado = new QVBoxLayout;
    auto *casillas = new QHBoxLayout;
    chkUnidades = new QCheckBox(QStringLiteral("  Unidades"), this);
    chkUnidades->setObjectName(QStringLiteral("chkUnidades"));
    chkImporte = new QCheckBox(QStringLiteral("  Importe"), this);
    chkImporte->setObjectName(QStringLiteral("chkImporte"));
    for (QCheckBox *c : {chkUnidades, chkImporte}) {
        c->setChecked(true);
        casillas->addWidget(c);
    }
    casillas->addStretch(1);
    lado->addLayout(casillas);
    // The view starts with an empty chart so that chart() is not null when the depth is set
    // further down.
    DBChartAcumuladosMes = new graficoacumulados::VistaGrafico(new QChart, this);
    DBChartAcumuladosMes->setObjectName(QStringLiteral("DBChartAcumuladosMes"));
    DBChartAcumuladosMes->setRenderHint(QPainter::Antialiasing);
    DBChartAcumuladosMes->setMinimumSize(700, 420);
    lado->addWidget(DBChartAcumuladosMes, 1);
    cuerpo->addLayout(lado, 1);
    v->addLayout(cuerpo, 1);
    // Each box shows or hides the series of its number.
    connect(chkUnidades, &QCheckBox::toggled, this, [this](bool marcada) {
        // The list is empty until the first drawing, hence the check. Position 0 is units and 1
        // amounts, the order in which series() returns them. No redraw is needed here, and a later
        // one reads the box again, so the choice survives a change of kind.
        if (!ListaSeries.isEmpty())
            ListaSeries[0]->setVisible(marcada);
    });
    connect(chkImporte, &QCheckBox::toggled, this, [this](bool marcada) {
        if (ListaSeries.size() > 1)
            ListaSeries[1]->setVisible(marcada);
    });

    auto *barra = new QHBoxLayout;
    SpeedButtonImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    SpeedButtonImprimir->setObjectName(QStringLiteral("SpeedButtonImprimir"));
    barra->addWidget(SpeedButtonImprimir);
    connect(SpeedButtonImprimir, &QPushButton::clicked, this, [this] { SpeedButtonImprimirClick(); });
    auto *grupo = new QButtonGroup(this);
    grupo->setExclusive(true);
    for (int i = 0; i < graficoacumulados::kTiposGrafico; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(kBotones[i][0]), this);
        b->setObjectName(QStringLiteral("qnBotonGrafico%1").arg(i + 1));
        b->setToolTip(QString::fromUtf8(kBotones[i][1]));
        b->setCheckable(true);
        b->setChecked(i == 0);
        // The button's id is its position, which is also the number of its TipoGrafico, so the id
        // can be handed straight to Cambiar_Series.
        grupo->addButton(b, i);
        barra->addWidget(b);
        BotonesGrafico.append(b);
    }
    // idClicked comes only from clicks. The setChecked call inside Cambiar_Series does not raise
    // it, so there is no loop between the two.
    connect(grupo, &QButtonGroup::idClicked, this, [this](int tipo) {
        TipoGraficoSeleccionado = tipo;
        Cambiar_Series(tipo);
    });
    barra->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    ScrollBarZoom = new QScrollBar(Qt::Horizontal, this);
    ScrollBarZoom->setObjectName(QStringLiteral("ScrollBarZoom"));
    // The range goes before the value: a scroll bar starts with a maximum of 99 and would cut 100
    // down to it. The lower limit of 1 matches the smallest zoom the view accepts.
    ScrollBarZoom->setRange(1, 500);
    ScrollBarZoom->setValue(100);
    ScrollBarZoom->setMinimumWidth(120);
    barra->addWidget(ScrollBarZoom);
    lblZoom = new QLabel(QStringLiteral("100%"), this);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    // Reserves the width of the largest reading, so the controls after it do not shift as the
    // number of digits changes.
    lblZoom->setMinimumWidth(lblZoom->fontMetrics().horizontalAdvance(QStringLiteral("500%")));
    barra->addWidget(lblZoom);
    connect(ScrollBarZoom, &QScrollBar::valueChanged, this, [this](int posicion) {
        DBChartAcumuladosMes->setZoom(posicion);
        lblZoom->setText(QString::number(posicion) + QLatin1Char('%'));
    });
    barra->addWidget(new QLabel(QStringLiteral("% 3D"), this));
    SpinEdit3D = new QSpinBox(this);
    SpinEdit3D->setObjectName(QStringLiteral("SpinEdit3D"));
    SpinEdit3D->setRange(1, 100);
    SpinEdit3D->setValue(20);
    barra->addWidget(SpinEdit3D);
    // The initial depth is handed over by hand, since the spin box got its value before the
    // connection below existed.
    DBChartAcumuladosMes->setProfundidad(SpinEdit3D->value());
    connect(SpinEdit3D, &QSpinBox::valueChanged, DBChartAcumuladosMes, &graficoacumulados::VistaGrafico::setProfundidad);
    chkEscalonado = new QCheckBox(QStringLiteral(" Area Sin Escalonar"), this);
    chkEscalonado->setObjectName(QStringLiteral("chkEscalonado"));
    chkCotas = new QCheckBox(QStringLiteral(" Gráfica con datos en Cotas"), this);
    chkCotas->setObjectName(QStringLiteral("chkCotas"));
    chkCotas->setChecked(true);
    barra->addWidget(chkEscalonado);
    barra->addWidget(chkCotas);
    // The lambdas drop the new state of the box, as the redraw reads both boxes itself.
    connect(chkEscalonado, &QCheckBox::toggled, this, [this] { Marcar_Escalonado(); });
    connect(chkCotas, &QCheckBox::toggled, this, [this] { Marcar_Cotas(); });
    barra->addStretch(1);
    BitBtnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BitBtnAceptar->setObjectName(QStringLiteral("BitBtnAceptar"));
    barra->addWidget(BitBtnAceptar);
    connect(BitBtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    v->addLayout(barra);

    // Esc closes the window whichever control has the focus.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QDialog::reject);
    resize(1250, 640);
}

QChart *TFormAcumuladosPorLitrosDeArticulos::Grafico() const
{
    return DBChartAcumuladosMes->chart();
}

void TFormAcumuladosPorLitrosDeArticulos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only the first showing sets the line chart. Showing the window again keeps the kind in use,
    // but a kind chosen before the first showing is replaced by lines.
    if (!m_mostrada) {
        m_mostrada = true;
        Cambiar_Series(0);
    }
}

// Opens the window for the row the dataset stands on. It returns false, with nothing shown, when
// there is no current row. Otherwise it returns true, even if loading or running the window
// failed, because errors are reported to the user here and do not reach the caller.
bool TFormAcumuladosPorLitrosDeArticulos::Abrir(data::DataSet &fila, int anio, QWidget *padre)
{
    if (!fila.isActive() || fila.isEmpty() || fila.eof())
        return false;
    try {
        TFormAcumuladosPorLitrosDeArticulos ventana(padre);
        // Has to be set before CargarDatos, which copies the monthly figures only for this value.
        ventana.Tipo_Entrada = 1;
        ventana.qnDBEditUnidades->setText(conMascara(decimalesCantidad(), valor(fila, QStringLiteral("TOTAL_CANTIDADCOMPRADA"))));
        ventana.qnDBEditImportes->setText(conMascara(decimalesPrecio(), valor(fila, QStringLiteral("TOTAL_IMPORTE"))));
        ventana.Anio = QString::number(anio);
        ventana.fcLabelTitulo->setText(QStringLiteral("Artículo:   ") + texto(fila, "CODIGO") + QStringLiteral(" - ")
                                       + texto(fila, "NOMBRE"));
        ventana.lblProveedor->setText(QStringLiteral("Prov. Habitual: ") + texto(fila, "CODIGOPROVEEDORHABITUAL")
                                      + QStringLiteral(" - ") + texto(fila, "NOMBREPROVEEDORHABITUAL"));
        // Also before CargarDatos, because that ends by drawing the chart with this title.
        ventana.TituloGrafico[0] = QStringLiteral("Acumulados por Mes / Año...:  ") + ventana.Anio;
        ventana.CargarDatos(fila, anio);
        if (EjecutarVentana)
            EjecutarVentana(ventana);
        else
            ventana.exec();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
    return true;
}

// Fills the table with twelve rows, January to December, whatever the source holds, then the price
// and date labels, and draws the chart. The year argument is not used here: the title already
// carries it.
void TFormAcumuladosPorLitrosDeArticulos::CargarDatos(data::DataSet &fila, int)
{
    RxAcumulados->close();
    RxAcumulados->open();
    // Keeps the grid from following each appended row. It is switched on again once the cursor is
    // back on January.
    RxAcumulados->disableControls();
    const int decCantidad = decimalesCantidad(), decPrecio = decimalesPrecio();
    for (int mes = 1; mes <= 12; ++mes) {
        RxAcumulados->append();
        RxAcumulados->fieldByName(QStringLiteral("MesTexto"))->setAsString(QLatin1String(kMeses[mes - 1]));
        RxAcumulados->fieldByName(QStringLiteral("MesUnidad"))->setAsInteger(mes);
        if (Tipo_Entrada == 1) {
            // For month 3 the prefix is MARZO, so the values come from MARZO_CANTIDADCOMPRADA and
            // MARZO_IMPORTE. If the row lacks one of them, valor gives 0 for it.
            const QString prefijo = QString::fromLatin1(kMeses[mes - 1]).toUpper();
            RxAcumulados->fieldByName(QStringLiteral("Unidades"))
                ->setAsFloat(RedondearValor(decCantidad, valor(fila, prefijo + QStringLiteral("_CANTIDADCOMPRADA"))));
            RxAcumulados->fieldByName(QStringLiteral("Importe"))
                ->setAsFloat(RedondearValor(decPrecio, valor(fila, prefijo + QStringLiteral("_IMPORTE"))));
        }
        RxAcumulados->post();
    }
    lblPrecio_Mejor->setText(conMascara(decPrecio, valor(fila, QStringLiteral("PRECIOCOMPRA_MEJOR"))));
    lblPrecio_Peor->setText(conMascara(decPrecio, valor(fila, QStringLiteral("PRECIOCOMPRA_PEOR"))));
    lblPrecio_Medio->setText(conMascara(decPrecio, valor(fila, QStringLiteral("PRECIOCOMPRA_MEDIO"))));
    lblFechaUltimaCompra->setText(fecha(fila, "FECHAULTIMACOMPRA"));
    lblFechaUltimaVenta->setText(fecha(fila, "FECHAULTIMAVENTA"));
    RxAcumulados->first();
    RxAcumulados->enableControls();
    redibujar();
}

// Builds the chart's input from the table and the check boxes: units first, amounts second. Rows
// were appended from month 1 to 12, so the points come out in month order, as the steps need. No
// marker picture is given, so each kind uses its own.
QList<graficoacumulados::Serie> TFormAcumuladosPorLitrosDeArticulos::series() const
{
    graficoacumulados::Serie unidades{QStringLiteral("Unidades"), wincolor::toQColor(kColorUnidades), {},
                                      chkUnidades->isChecked(), chkCotas->isChecked(), {}};
    graficoacumulados::Serie importe{QStringLiteral("Importe"), wincolor::toQColor(kColorImporte), {},
                                     chkImporte->isChecked(), chkCotas->isChecked(), {}};
    if (RxAcumulados->isActive()) {
        // Reading moves the table's cursor, which the grid shares. The bookmark brings the user's
        // row back, and the disabled controls hide the movement.
        const data::Bookmark marca = RxAcumulados->bookmark();
        RxAcumulados->disableControls();
        data::Field *mes = RxAcumulados->fieldByName(QStringLiteral("MesUnidad"));
        data::Field *u = RxAcumulados->fieldByName(QStringLiteral("Unidades"));
        data::Field *i = RxAcumulados->fieldByName(QStringLiteral("Importe"));
        for (RxAcumulados->first(); !RxAcumulados->eof(); RxAcumulados->next()) {
            unidades.puntos.append(QPointF(mes->asInteger(), u->asFloat()));
            importe.puntos.append(QPointF(mes->asInteger(), i->asFloat()));
        }
        RxAcumulados->gotoBookmark(marca);
        RxAcumulados->enableControls();
    }
    return {unidades, importe};
}

// A new chart each time: the chart view leaves on the screen the axes of the kind before.
void TFormAcumuladosPorLitrosDeArticulos::redibujar()
{
    auto *g = new QChart;
    g->setAnimationOptions(QChart::NoAnimation);
    // Each entry of the list becomes one line of the title.
    g->setTitle(TituloGrafico.join(QLatin1Char('\n')));
    // ListaSeries is replaced before the old chart is deleted, so it never points at series that
    // are gone.
    ListaSeries = graficoacumulados::Dibujar(*g, TipoGrafico(TipoGraficoSeleccionado), series(), chkEscalonado->isChecked());
    // setChart gives the former chart back to the caller, so it is fetched first and deleted once
    // the view no longer uses it. The new chart is created while the old one still exists, so
    // their addresses differ, and ajustar relies on that to notice the change and read the new
    // margins.
    QChart *anterior = DBChartAcumuladosMes->chart();
    DBChartAcumuladosMes->setChart(g);
    delete anterior;
    // The depth and the zoom apply to the new chart as to the one before.
    DBChartAcumuladosMes->ajustar();
}

// Changes the kind from a button or from code. Numbers outside the six kinds are ignored and leave
// the chart as it was. The button is checked here as well, so the bar agrees with the chart when
// the call did not come from a click.
void TFormAcumuladosPorLitrosDeArticulos::Cambiar_Series(int Tipo)
{
    if (Tipo < 0 || Tipo >= graficoacumulados::kTiposGrafico)
        return;
    TipoGraficoSeleccionado = Tipo;
    if (QAbstractButton *b = BotonesGrafico.value(Tipo))
        b->setChecked(true);
    redibujar();
}

void TFormAcumuladosPorLitrosDeArticulos::Marcar_Cotas()
{
    // The labels are set while the series are built, so a full redraw applies the new state. Kind,
    // visibility, depth and zoom are kept.
    redibujar();
}

void TFormAcumuladosPorLitrosDeArticulos::Marcar_Escalonado()
{
    // Steps add points to the series, so these have to be built again. For bars, points and the
    // fast line the result looks the same.
    redibujar();
}

void TFormAcumuladosPorLitrosDeArticulos::SpeedButtonImprimirClick()
{
    // The report works on the window's own table, not on a copy, so it prints the months on
    // display. It is a local object and lasts until the preview or its replacement returns.
    TFormQRAcumuladosPorLitroDeArticulo informe(*RxAcumulados);
    informe.QRLabelTitulo = QStringLiteral("Acumulados Ventas por Mes / Año ") + Anio;
    informe.QRLabelTitulo2 = fcLabelTitulo->text();
    informe.QRLabelCliente = lblProveedor->text();
    if (MostrarInforme)
        MostrarInforme(informe, this);
    else
        informe.Previsualizar(this);
    // The report was handed the same table as the grid, so the cursor is put back on January
    // afterwards.
    RxAcumulados->first();
}
