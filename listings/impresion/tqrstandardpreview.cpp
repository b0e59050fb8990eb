/*
 * Shows a report's pages in a window of its own, with zoom, thumbnails, text search, printing,
 * saving to a file and e-mail. The pages come either finished, through the first constructor, or
 * from an engine that Preparar runs while the window is already open and takes its callbacks. Both
 * ways end in terminar, which enables the actions and starts a timer that can save the report and
 * close the window unattended. The sheet, the thumbnails and the window share one set of prepared
 * pages, and construir must run before anything else because it makes the widgets the other
 * methods use. File name and permissions come from hand-off data read once at construction. The
 * functions at the end open such windows and connect them to the designer and the report module.
 */
#include "listings/impresion/tqrstandardpreview.h"

#include "core/mensajes/mensajes.h"
#include "core/mensajes/presentadormensajes.h"
#include "core/modules/tdatosinformes.h"
#include "platform/files/filestore.h"
#include "platform/report/designer/designerwindow.h"
#include "platform/report/render/pageexport.h"
#include "platform/report/render/pagepainter.h"
#include "platform/report/render/reportengine.h"

#include <QAbstractListModel>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Scroll steps of the page area.
constexpr int kPasoHorizontal = 52;
constexpr int kPasoVertical = 43;
// The event loop gets a turn at most this often while pages are prepared.
constexpr int kIntervaloTurnoMs = 40;

// Extension of the file "Guardar" proposes and of the attachment "Enviar email" looks for, by
// the attachment format of the hand-off file.
QString extensionGuardar(int formato)
{
    // Format 2 and any number not listed give .PDF. Guardar uses the result for the name it
    // proposes, such as "*.CSV" for format 5.
    switch (formato) {
    case 0: return QStringLiteral(".QRP");
    case 1: return QStringLiteral(".HTML");
    case 3: return QStringLiteral(".RTF");
    case 4: return QStringLiteral(".XLSX");
    case 5: return QStringLiteral(".CSV");
    default: return QStringLiteral(".PDF");
    }
}

// The formats of "Guardar": the engine's own pages and each export it has.
struct FiltroGuardar
{
    const char *texto;
    const char *extension;
};
// The order matters: filtroDeFormato returns positions in this table, and Guardar uses a filter's
// position to find its extension. A row inserted in the middle shifts the numbers filtroDeFormato
// must return.
const FiltroGuardar kFiltros[] = {
    {"Fichero QuickReport(*.QRP)", "QRP"}, {"Documento HTML (*.HTM)", "HTML"}, {"Documento PDF (*.PDF)", "PDF"},
    {"Fichero RTF (*.RTF)", "RTF"},        {"Hoja de Excel (*.XLSX)", "XLSX"}, {"Fichero de texto (*.TXT)", "TXT"},
    {"Documento QRX (XML) (*.QRX)", "QRX"}, {"Delimitado por comas (*.CSV)", "CSV"},
};

// The filter "Guardar" preselects for a format (index into kFiltros).
int filtroDeFormato(int formato)
{
    // Format numbers and table positions differ after 4: format 5 is CSV, which is at index 7,
    // because indexes 5 and 6 hold TXT and QRX. Those two can be picked by the user but no format
    // preselects them.
    switch (formato) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 3;
    case 4: return 4;
    case 5: return 7;
    default: return 2;
    }
}

// The file of that name in its folder, whatever the case of its letters; empty when there is none.
QString buscarSinMayusculas(const QString &ruta)
{
    // A relative path gives an empty result, since it would be looked up in whatever the current
    // folder happens to be.
    if (ruta.isEmpty() || !QDir::isAbsolutePath(ruta))
        return QString();
    const QFileInfo info(ruta);
    // The exact name wins, so the folder is listed only when that file is not there. Asking for
    // "Pedido.PDF" then finds "pedido.pdf" beside it.
    if (info.isFile())
        return info.absoluteFilePath();
    const QDir carpeta = info.absoluteDir();
    for (const QString &nombre : carpeta.entryList(QDir::Files | QDir::Hidden)) {
        if (nombre.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return carpeta.filePath(nombre);
    }
    return QString();
}

// Tells which events eventFilter withholds from other windows while a report is prepared. Close is
// among them so that another window cannot be closed while the engine's prepare() is still
// running; painting, timers and resizing go through.
bool esEntrada(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

// --- Page area -----------------------------------------------------------------------------------

class AreaPaginaVistaPrevia : public QWidget
{
public:
    // The opaque attribute stops Qt from clearing the background before painting. paintEvent must
    // therefore cover the whole rectangle itself, which it does by filling it with the dark colour
    // first.
    explicit AreaPaginaVistaPrevia(TQRStandardPreview *v) : m_v(v) { setAttribute(Qt::WA_OpaquePaintEvent); }

    std::shared_ptr<const report::PreparedPages> paginas;
    // Counts from 0, while the window's m_pagina counts from 1; SelectPage does the conversion.
    int pagina = 0;
    double escala = 1.0;

    // Converts the page size from engine units to millimetres. Without pages, or with an empty
    // size, it answers A4, so the zoom and the thumbnails have a real size to divide by before the
    // first page exists.
    QSizeF paginaMm() const
    {
        return paginas && !paginas->pageSize.isEmpty() ? QSizeF(paginas->pageSize) / report::kUnitsPerMm : QSizeF(210, 297);
    }
    double puntosPorMm() const { return logicalDpiX() / 25.4; }
    // Sizes the widget to the scaled sheet plus 10 pixels on each side, the margin that hoja()
    // takes off again. At 96 dots per inch and scale 1, A4 is 794 x 1123 pixels and the widget 814
    // x 1143.
    void ajustar() { resize((paginaMm() * puntosPorMm() * escala).toSize() + QSize(20, 20)); }

    // Draws the sheet into any rectangle, so paintEvent and ImagenPagina give the same picture. A
    // page number out of range leaves a blank framed sheet, which is what shows before the first
    // page is ready.
    void pintar(QPainter &p, const QRect &hoja) const
    {
        p.fillRect(hoja, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(hoja.adjusted(0, 0, -1, -1));
        if (paginas && pagina >= 0 && pagina < paginas->pageCount()) {
            p.setRenderHint(QPainter::Antialiasing);
            report::PagePainter pintor(*paginas);
            pintor.paint(&p, pagina, QRectF(hoja));
        }
    }
    QRect hoja() const { return QRect(QPoint(10, 10), size() - QSize(20, 20)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        pintar(p, hoja());
    }

private:
    TQRStandardPreview *m_v;
};

// --- Thumbnails ----------------------------------------------------------------------------------

class ModeloMiniaturas : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;
    // Starts at one row, so the list shows a blank numbered sheet before any page is ready.
    int filas = 1;
    int rowCount(const QModelIndex &padre) const override { return padre.isValid() ? 0 : filas; }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        return rol == Qt::DisplayRole ? QVariant(i.row() + 1) : QVariant();
    }
    // Adds or removes rows at the end alone, so the current row and the scroll position survive
    // while pages keep arriving. Going from 3 to 5 rows inserts rows 3 and 4; going from 5 to 2
    // removes rows 2 to 4. The count has to change between the begin and end calls, as Qt's model
    // contract demands.
    void setFilas(int n)
    {
        n = qMax(0, n);
        if (n > filas) {
            beginInsertRows({}, filas, n - 1);
            filas = n;
            endInsertRows();
        } else if (n < filas) {
            beginRemoveRows({}, n, filas - 1);
            filas = n;
            endRemoveRows();
        }
    }
};

// Paints each thumbnail from the pages held by the page area, so it needs no pages of its own:
// replacing the area's pointer and repainting the list is enough. The list view is its parent and
// frees it.
class DelegadoMiniaturas : public QStyledItemDelegate
{
public:
    DelegadoMiniaturas(AreaPaginaVistaPrevia *area, QListView *vista) : QStyledItemDelegate(vista), m_area(area), m_vista(vista) {}

    // The drawing follows the paper's proportions: the column less 20 pixels wide.
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &) const override
    {
        const int columna = qMax(40, m_vista->viewport()->width() - 4);
        const int ancho = columna - 20;
        const QSizeF mm = m_area->paginaMm();
        // With a viewport 180 pixels wide, the column is 176 and the drawing 156, which for A4
        // gives a height of 220. Less a font height of 15 that is 205, and the row returned is 176
        // x 225.
        const int alto = int(ancho * mm.height() / mm.width()) - o.fontMetrics.height();
        return QSize(columna, qMax(20, alto) + 20);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        p->save();
        if (o.state & QStyle::State_Selected)
            p->fillRect(o.rect, o.palette.highlight());
        const QSize s = sizeHint(o, i);
        const int izquierda = (o.rect.width() - (s.width() - 20)) / 2;
        // Leaves 10 pixels above and below for the spacing between sheets. A row of 176 x 225
        // gives a sheet of 146 x 205 that starts 10 pixels from the left.
        const QRect celda = o.rect.adjusted(izquierda, 10, -30 + izquierda, -10);
        p->fillRect(celda, Qt::white);
        p->setPen(Qt::gray);
        p->drawRect(celda.adjusted(0, 0, -1, -1));
        // A row can exist without its page, as the first one does before any page is ready; it
        // then shows as a blank sheet.
        if (m_area->paginas && i.row() < m_area->paginas->pageCount()) {
            report::PagePainter pintor(*m_area->paginas);
            pintor.paint(p, i.row(), QRectF(celda));
        }
        p->setPen(o.palette.color(QPalette::Text));
        p->drawText(o.rect.topLeft() + QPoint(2, o.fontMetrics.ascent() + 1), QString::number(i.row() + 1));
        p->restore();
    }

private:
    AreaPaginaVistaPrevia *m_area;
    QListView *m_vista;
};

// --- The window ----------------------------------------------------------------------------------

TQRStandardPreview::FuncionEnvioEmail TQRStandardPreview::EnvioEmail;

// Replaceable function, so that the question can be answered without a dialog. No value means the
// user cancelled, which IrAPagina treats differently from an empty text.
std::function<std::optional<QString>(const QString &, const QString &, const QString &)> TQRStandardPreview::PedirPagina =
    [](const QString &titulo, const QString &mensaje, const QString &propuesto) -> std::optional<QString> {
    bool ok = false;
    const QString texto = QInputDialog::getText(PadreMensajes(), titulo, mensaje, QLineEdit::Normal, propuesto, &ok);
    if (!ok)
        return std::nullopt;
    return texto;
};

// Both arguments go in as the dialog's starting values and come out changed only when it returns
// true. Accepting with an empty text counts as cancelling.
std::function<bool(QString &, bool &)> TQRStandardPreview::PedirBusqueda = [](QString &texto, bool &mayusculas) {
    QDialog d(PadreMensajes());
    d.setWindowTitle(QStringLiteral("Buscar"));
    auto *l = new QFormLayout(&d);
    auto *edit = new QLineEdit(texto, &d);
    auto *caso = new QCheckBox(QStringLiteral("Distinguir mayúsculas y minúsculas"), &d);
    caso->setChecked(mayusculas);
    l->addRow(QStringLiteral("Texto a buscar"), edit);
    l->addRow(caso);
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    l->addRow(botones);
    QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted || edit->text().isEmpty())
        return false;
    texto = edit->text();
    mayusculas = caso->isChecked();
    return true;
};

// Replaceable function through which Imprimir sends its pages; this default hands them to the
// print job. On false the error text is what the user gets to read.
std::function<bool(const report::PreparedPages &, const report::PrintOptions &, QString *)> TQRStandardPreview::ImprimirPaginas =
    [](const report::PreparedPages &paginas, const report::PrintOptions &opciones, QString *error) {
        return report::PrintJob::print(paginas, opciones, error);
    };

// Opens on pages that are already finished. The page area gets them before SetModoZoom because the
// scale is worked out from the page size. terminar runs here, before the window is shown.
TQRStandardPreview::TQRStandardPreview(std::shared_ptr<const report::PreparedPages> paginas, QWidget *padre)
    : QWidget(padre, Qt::Window), m_paginas(std::move(paginas))
{
    construir();
    m_modoZoom = ModoZoom::Pantalla;
    m_area->paginas = m_paginas;
    if (m_paginas && !m_paginas->title.isEmpty())
        setWindowTitle(QStringLiteral("Vista previa : ") + m_paginas->title);
    m_modelo->setFilas(qMax(1, NumeroPaginas()));
    SetModoZoom(ModoZoom::Pantalla);
    preguntar(0, "");
    terminar();
}

// Opens without pages, for Preparar to fill. The scale is worked out for A4 until the first page
// arrives and recalcularZoom runs again.
TQRStandardPreview::TQRStandardPreview(QWidget *padre) : QWidget(padre, Qt::Window)
{
    construir();
    SetModoZoom(ModoZoom::Ancho);
    preguntar(0, "");
}

// Covers a window destroyed while Preparar has the filter installed on the application; Qt ignores
// the call when it is not installed.
TQRStandardPreview::~TQRStandardPreview()
{
    qApp->removeEventFilter(this);
}

// Builds the toolbars, the side panel, the page area and the status bar, then connects them. Both
// constructors call it first. The event filter goes on the widgets that exist at its end, so a
// widget added later does not get the window's keys and wheel unless the filter is installed on it
// too.
void TQRStandardPreview::construir()
{
    setWindowTitle(QStringLiteral("Vista previa : "));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The window frees itself once a close is accepted, so nobody who opened it may delete it or
    // use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    FFichero.clear();
    // Stays true until primeraActivacion has copied the hand-off values into the window's members.
    m_flagEventoOnActivate = true;
    // What the print dialog handed over for this report, read now: the file is shared by every
    // report the user runs, and another one may write it while this window is open.
    m_envio = envio::LeerFicheroEnvio();

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto *arriba = new QToolBar(this);
    arriba->setObjectName(QStringLiteral("BarraSuperior"));
    arriba->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto accion = [this](QToolBar *barra, const QString &texto, const QString &ayuda, const char *nombre) {
        QAction *a = barra->addAction(texto);
        a->setObjectName(QLatin1String(nombre));
        a->setToolTip(ayuda);
        return a;
    };
    BotonAjustarPantalla = accion(arriba, QStringLiteral("Ajustar a pantalla"), QStringLiteral("Zoom para ajustar a página completa"), "AjustarPantalla");
    BotonAjustarPapel = accion(arriba, QStringLiteral("Ajustar a papel"), QStringLiteral("Zoom para ajustar al ancho del papel"), "AjustarPapel");
    BotonTamanoReal = accion(arriba, QStringLiteral("Tamaño Real"), QStringLiteral("Zoom al 100% (Tamaño Real)"), "TamanoReal");
    auto *grupo = new QActionGroup(this);
    for (QAction *a : {BotonAjustarPantalla, BotonAjustarPapel, BotonTamanoReal}) {
        a->setCheckable(true);
        grupo->addAction(a);
    }
    arriba->addSeparator();
    BotonMiniaturas = accion(arriba, QStringLiteral("Miniaturas"), QStringLiteral("Miniaturas"), "Miniaturas");
    arriba->addSeparator();
    BotonConfigImpresora = accion(arriba, QStringLiteral("Config. Impresora"), QStringLiteral("Opciones de Impresión"), "ConfigImpresora");
    BotonImprimir = accion(arriba, QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), "Imprimir");
    BotonGuardar = accion(arriba, QStringLiteral("Guardar"), QStringLiteral("Guardar Informe"), "Guardar");
    BotonEnviarEmail = accion(arriba, QStringLiteral("Enviar email"), QStringLiteral("Enviar email"), "EnviarEmail");
    BotonCancelar = accion(arriba, QStringLiteral("Cancelar"), QStringLiteral("Cancelar la preparación del informe"), "Cancelar");
    arriba->addSeparator();
    BotonCerrar = accion(arriba, QStringLiteral("&Cerrar"), QStringLiteral("Cerrar vista previa"), "Cerrar");
    raiz->addWidget(arriba);

    m_divisor = new QSplitter(Qt::Horizontal, this);
    PanelLateral = new QWidget(m_divisor);
    auto *lateral = new QVBoxLayout(PanelLateral);
    lateral->setContentsMargins(0, 0, 0, 0);
    PestanasLaterales = new QTabWidget(PanelLateral);
    Miniaturas = new QListView;
    Miniaturas->setObjectName(QStringLiteral("Miniaturas"));
    Miniaturas->setUniformItemSizes(true);
    Miniaturas->setSelectionMode(QAbstractItemView::SingleSelection);
    Miniaturas->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Miniaturas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_modelo = new ModeloMiniaturas(Miniaturas);
    Miniaturas->setModel(m_modelo);
    PestanasLaterales->addTab(Miniaturas, QStringLiteral("Miniaturas"));
    auto *busquedas = new QWidget;
    auto *lb = new QVBoxLayout(busquedas);
    auto *grupoTexto = new QGroupBox(QStringLiteral("Texto a buscar"), busquedas);
    auto *lg = new QVBoxLayout(grupoTexto);
    TextoABuscar = new QLineEdit(grupoTexto);
    TextoABuscar->setReadOnly(true);
    lg->addWidget(TextoABuscar);
    lb->addWidget(grupoTexto);
    ListaResultados = new QListWidget(busquedas);
    lb->addWidget(ListaResultados, 1);
    PestanasLaterales->addTab(busquedas, QStringLiteral("Resultados"));
    lateral->addWidget(PestanasLaterales);
    PanelLateral->setMinimumWidth(120);

    AreaDesplazamiento = new QScrollArea(m_divisor);
    AreaDesplazamiento->setBackgroundRole(QPalette::Dark);
    AreaDesplazamiento->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_area = new AreaPaginaVistaPrevia(this);
    AreaDesplazamiento->setWidget(m_area);
    AreaDesplazamiento->horizontalScrollBar()->setSingleStep(kPasoHorizontal);
    AreaDesplazamiento->verticalScrollBar()->setSingleStep(kPasoVertical);
    m_divisor->addWidget(PanelLateral);
    m_divisor->addWidget(AreaDesplazamiento);
    m_divisor->setStretchFactor(1, 1);
    m_divisor->setSizes({180, 800});
    // The delegate reads the page size and the pages from m_area, so it can be made only after the
    // page area.
    Miniaturas->setItemDelegate(new DelegadoMiniaturas(m_area, Miniaturas));
    raiz->addWidget(m_divisor, 1);

    auto *abajo = new QToolBar(this);
    abajo->setObjectName(QStringLiteral("BarraInferior"));
    abajo->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_barraInferior = abajo;
    // An empty widget that pushes the page buttons to the right; resizeEvent sets its width.
    m_espaciador = new QWidget(abajo);
    m_espaciador->setObjectName(QStringLiteral("Espaciador"));
    abajo->addWidget(m_espaciador);
    BotonPrimeraPagina = accion(abajo, QStringLiteral("Primera página"), QStringLiteral("Primera página"), "PrimeraPagina");
    BotonPaginaAnterior = accion(abajo, QStringLiteral("Página anterior"), QStringLiteral("Página anterior"), "PaginaAnterior");
    PanelNumeroPagina = new QLabel(abajo);
    PanelNumeroPagina->setMinimumWidth(120);
    PanelNumeroPagina->setAlignment(Qt::AlignCenter);
    abajo->addWidget(PanelNumeroPagina);
    BotonPaginaSiguiente = accion(abajo, QStringLiteral("Página siguiente"), QStringLiteral("Página siguiente"), "PaginaSiguiente");
    BotonUltimaPagina = accion(abajo, QStringLiteral("Última página"), QStringLiteral("Ultima página"), "UltimaPagina");
    BotonIrAPagina = accion(abajo, QStringLiteral("Ir a la página..."), QStringLiteral("Selecione una Página"), "IrAPagina");
    BotonBuscar = accion(abajo, QStringLiteral("Buscar..."), QStringLiteral("Buscar por ..."), "Buscar");
    raiz->addWidget(abajo);

    auto *estado = new QStatusBar(this);
    PanelProgreso = new QLabel(QStringLiteral("0%"), estado);
    PanelProgreso->setFixedWidth(40);
    PanelPagina = new QLabel(QStringLiteral("Page"), estado);
    PanelPagina->setFixedWidth(120);
    PanelTexto = new QLabel(estado);
    estado->addWidget(PanelProgreso);
    estado->addWidget(PanelPagina);
    estado->addWidget(PanelTexto, 1);
    raiz->addWidget(estado);

    // Cancel becomes available with the first page and goes off again in terminar, where e-mail is
    // enabled. The other actions wait for terminar as well.
    BotonCancelar->setEnabled(false);
    BotonEnviarEmail->setEnabled(false);
    habilitarNavegacion(false);

    // Acts as a single shot, because temporizador stops it on its first tick; terminar starts it.
    m_temporizador = new QTimer(this);
    m_temporizador->setInterval(1000);
    connect(m_temporizador, &QTimer::timeout, this, &TQRStandardPreview::temporizador);

    connect(BotonAjustarPantalla, &QAction::triggered, this, [this] { SetModoZoom(ModoZoom::Pantalla); });
    connect(BotonAjustarPapel, &QAction::triggered, this, [this] { SetModoZoom(ModoZoom::Ancho); });
    connect(BotonTamanoReal, &QAction::triggered, this, [this] { SetModoZoom(ModoZoom::Porcentaje); });
    connect(BotonMiniaturas, &QAction::triggered, this, [this] { PanelLateral->setVisible(!PanelLateral->isVisible()); });
    connect(BotonConfigImpresora, &QAction::triggered, this, &TQRStandardPreview::configurarImpresora);
    connect(BotonImprimir, &QAction::triggered, this, &TQRStandardPreview::Imprimir);
    connect(BotonGuardar, &QAction::triggered, this, &TQRStandardPreview::Guardar);
    connect(BotonEnviarEmail, &QAction::triggered, this, &TQRStandardPreview::EnviarEmail);
    connect(BotonCancelar, &QAction::triggered, this, &TQRStandardPreview::Cancelar);
    connect(BotonCerrar, &QAction::triggered, this, &TQRStandardPreview::Cerrar);
    connect(BotonPrimeraPagina, &QAction::triggered, this, &TQRStandardPreview::PrimeraPagina);
    connect(BotonPaginaAnterior, &QAction::triggered, this, &TQRStandardPreview::PaginaAnterior);
    connect(BotonPaginaSiguiente, &QAction::triggered, this, &TQRStandardPreview::PaginaSiguiente);
    connect(BotonUltimaPagina, &QAction::triggered, this, &TQRStandardPreview::UltimaPagina);
    connect(BotonIrAPagina, &QAction::triggered, this, &TQRStandardPreview::IrAPagina);
    connect(BotonBuscar, &QAction::triggered, this, &TQRStandardPreview::buscarDialogo);
    // List rows count from 0 and pages from 1. The flag is set while SelectPage itself moves the
    // current row, so that this change cannot call it again.
    connect(Miniaturas, &QListView::clicked, this, [this](const QModelIndex &i) {
        if (!m_seleccionando)
            SelectPage(i.row() + 1);
    });
    connect(ListaResultados, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { resultadoPulsado(ListaResultados->row(item)); });

    // Every key passes the window first.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    actualizarInformacion();
}

int TQRStandardPreview::NumeroPaginas() const { return m_paginas ? m_paginas->pageCount() : 0; }

// Asks the host, if it has installed a handler, whether an action may go on. The codes used here
// are 0 on creation, 1 close, 3 print, 4 printer setup, 6 save and 7 cancel. Without a handler, or
// when the handler leaves the flag alone, the answer is yes. The answer to code 0 is not used.
bool TQRStandardPreview::preguntar(int codigo, const char *nombre)
{
    bool rechazar = false;
    if (EventoVistaPrevia)
        EventoVistaPrevia(codigo, QString::fromLatin1(nombre), rechazar);
    return !rechazar;
}

// Governs the toolbar actions alone. The keys, the wheel and the thumbnails call SelectPage
// without passing through them, so the user can already read finished pages while these are
// disabled.
void TQRStandardPreview::habilitarNavegacion(bool si)
{
    for (QAction *a : {BotonConfigImpresora, BotonImprimir, BotonGuardar, BotonBuscar, BotonIrAPagina, BotonPrimeraPagina,
                       BotonPaginaAnterior, BotonPaginaSiguiente, BotonUltimaPagina})
        a->setEnabled(si);
}

void TQRStandardPreview::actualizarInformacion()
{
    const QString texto = QStringLiteral("Página %1 de %2").arg(m_pagina).arg(NumeroPaginas());
    PanelPagina->setText(texto);
    PanelNumeroPagina->setText(texto);
    PanelTexto->setText(m_paginas ? m_paginas->title : QString());
}

void TQRStandardPreview::MostrarMaximizada()
{
    // A window manager maximises it; without one (or restored) its own size is the work area,
    // not the small size of a new window in the screen's corner.
    const QScreen *pantalla = parentWidget() ? parentWidget()->screen() : screen();
    if (pantalla)
        setGeometry(pantalla->availableGeometry());
    showMaximized();
}

// Runs the engine to its end before returning, with the window already on screen. The engine's
// callbacks bring in pages and let the event loop turn, so the user can read or cancel meanwhile.
// On failure it copies the engine's reason to error and closes the window, which then deletes
// itself: after false the caller must not use it.
bool TQRStandardPreview::Preparar(report::ReportEngine &motor, QString *error)
{
    m_motor = &motor;
    m_preparando = true;
    m_terminado = false;
    if (!motor.layout().title.isEmpty())
        setWindowTitle(QStringLiteral("Vista previa : ") + motor.layout().title);
    habilitarNavegacion(false);
    if (!isVisible())
        MostrarMaximizada();
    // On the application rather than on the window's widgets, because eventFilter must also see
    // the input of the program's other windows until prepare() returns.
    qApp->installEventFilter(this);
    // An invalid timer makes the first call to turnoEventos go through at once instead of waiting
    // out the interval.
    m_turno.invalidate();
    // The pages pointer is taken once, at the first page, and later page counts are read through
    // it; this relies on the engine adding pages to the object it has handed out. The zoom is
    // worked out again because the real paper size is known from here on.
    motor.onPageReady([this, &motor](int) {
        if (!m_paginas) {
            m_paginas = motor.pages();
            m_area->paginas = m_paginas;
            recalcularZoom();
        }
        paginaLista();
    });
    motor.onProgress([this](int porcentaje) {
        progreso(porcentaje);
        turnoEventos(false);
    });
    QString motivo;
    const bool ok = motor.prepare(&motivo);
    // The callbacks capture this window, which may be gone before the engine is, so they are taken
    // off as soon as prepare() returns.
    motor.onPageReady({});
    motor.onProgress({});
    qApp->removeEventFilter(this);
    // Has to be cleared before close() below, since closeEvent refuses to close while it is set.
    m_preparando = false;
    m_motor = nullptr;
    if (!ok) {
        if (error)
            *error = motivo;
        close();
        return false;
    }
    // Fetched again so that the window has the final pages even if no page callback came.
    m_paginas = motor.pages();
    m_area->paginas = m_paginas;
    terminar();
    return true;
}

// Lets the event loop run, but unless forced not before 40 ms have passed since the last turn.
// With pages ready every 5 ms, about one in eight gives a turn, so repainting does not slow the
// preparation. The clock restarts after the events are handled, so their own time does not count.
void TQRStandardPreview::turnoEventos(bool ahora)
{
    if (!ahora && m_turno.isValid() && m_turno.elapsed() < kIntervaloTurnoMs)
        return;
    QCoreApplication::processEvents();
    m_turno.start();
}

// Runs at each page the engine reports. The first one repaints the sheet and forces a turn of the
// event loop, so page 1 appears without delay; later ones wait for the interval. With three pages
// reported the list shows two thumbnails, and terminar adds the last.
void TQRStandardPreview::paginaLista()
{
    const bool primera = NumeroPaginas() == 1;
    BotonCancelar->setEnabled(true);
    actualizarInformacion();
    // the page under way may still grow: its thumbnail shows once the next one begins
    m_modelo->setFilas(qMax(1, NumeroPaginas() - 1));
    if (primera)
        m_area->update();
    Miniaturas->viewport()->update();
    emit paginaDisponible(NumeroPaginas());
    turnoEventos(primera);
}

// Changes the label only after a gain of at least 5 points: 3 shows nothing, 7 shows "7%", and the
// next change comes at 12 or later. Values at or beyond 0 and 100 clear the label and reset the
// count for another pass.
void TQRStandardPreview::progreso(int porcentaje)
{
    if (porcentaje <= 0 || porcentaje >= 100) {
        PanelProgreso->clear();
        m_ultimoProgreso = 0;
    } else if (porcentaje >= m_ultimoProgreso + 5) {
        PanelProgreso->setText(QString::number(porcentaje) + QLatin1Char('%'));
        m_ultimoProgreso = porcentaje;
    }
}

// Common end of both ways of getting pages. The last page can no longer grow, so its thumbnail is
// added, and the current page is brought back into range if the report turned out shorter.
void TQRStandardPreview::terminar()
{
    m_terminado = true;
    habilitarNavegacion(true);
    m_modelo->setFilas(qMax(1, NumeroPaginas()));
    BotonCancelar->setEnabled(false);
    BotonEnviarEmail->setEnabled(true);
    PanelProgreso->clear();
    if (m_pagina > NumeroPaginas())
        m_pagina = qMax(1, NumeroPaginas());
    actualizarInformacion();
    recalcularZoom();
    Miniaturas->viewport()->update();
    emit preparacionTerminada();
    // The first tick comes about 1.1 seconds after this. The wait matters for a window given
    // finished pages: this runs in its constructor, while GenerarPDF is set by primeraActivacion,
    // which needs the window to be shown. With this window as context, the call is dropped if the
    // window is destroyed first.
    QTimer::singleShot(100, this, [this] { m_temporizador->start(); });
}

void TQRStandardPreview::temporizador()
{
    // Stopped before anything else, because a message shown by GuardarFichero would let the event
    // loop turn and the timer tick again in the middle of the save.
    m_temporizador->stop();
    if (!GenerarPDF)
        return;
    GuardarFichero();
    Cancelar();
    Cerrar();
}

// Copies the hand-off values into the window's members, once. Both showEvent and window activation
// call it, and whichever comes first does the work. Without a hand-off file the members keep the
// values they had.
void TQRStandardPreview::primeraActivacion()
{
    if (!m_flagEventoOnActivate)
        return;
    const envio::ConfiguracionEnvio &c = m_envio;
    if (!c.existe)
        return;
    m_flagEventoOnActivate = false;
    FFichero = c.NombreArchivo;
    NivelAccesoUsuario = c.NivelAccesoUsuario;
    PuedeImprimir = c.PuedeImprimir;
    PuedeGuardar = c.PuedeGuardar;
    GestionDocumental = c.GestionDocumental;
    GenerarPDF = c.GenerarPDF;
    // Left for the next turn of the event loop, so that the message does not open in the middle of
    // the show or activation event.
    if (!c.error.isEmpty())
        QTimer::singleShot(0, this, &TQRStandardPreview::avisarEntregaDanada);
}

void TQRStandardPreview::avisarEntregaDanada()
{
    // Shown once per window, and only when reading the hand-off file gave an error.
    if (m_avisoEnvio || m_envio.error.isEmpty())
        return;
    m_avisoEnvio = true;
    const VentanaMensajes encima(this);
    MostrarAviso(QStringLiteral("El fichero %1 no se puede usar: %2.\nEl informe se muestra, pero para guardarlo o "
                                "enviarlo se pedirá dónde guardarlo.")
                     .arg(envio::FicheroDirecciones(), m_envio.error));
}

// --- Navigation ----------------------------------------------------------------------------------

void TQRStandardPreview::SelectPage(int n)
{
    // Every change of page goes through here. The number is brought into range, so callers may
    // pass one too many or too few: with 5 pages, 9 shows page 5 and 0 shows page 1. With no pages
    // the current page is 1.
    const int total = NumeroPaginas();
    m_pagina = total == 0 ? 1 : qBound(1, n, total);
    m_area->pagina = m_pagina - 1;
    m_area->update();
    actualizarInformacion();
    // The thumbnail follows only if the number asked for is a real page that already has a row.
    // During preparation the newest page has none yet, so the list keeps its current row.
    if (n >= 1 && n <= total && n <= m_modelo->filas && !m_seleccionando) {
        m_seleccionando = true;
        Miniaturas->setCurrentIndex(m_modelo->index(n - 1));
        m_seleccionando = false;
    }
}

void TQRStandardPreview::PrimeraPagina() { SelectPage(1); }
void TQRStandardPreview::PaginaAnterior() { SelectPage(m_pagina - 1); }
void TQRStandardPreview::PaginaSiguiente() { SelectPage(m_pagina + 1); }
// While pages are still being prepared it goes to the one before the last, since the last may
// still be growing. With a single page that asks for page 0, which SelectPage turns into 1.
void TQRStandardPreview::UltimaPagina() { SelectPage(m_terminado ? NumeroPaginas() : NumeroPaginas() - 1); }

void TQRStandardPreview::IrAPagina()
{
    const VentanaMensajes encima(this);
    const int total = NumeroPaginas();
    const std::optional<QString> respuesta
        = PedirPagina(QStringLiteral("Seleccione una página de la 1 a la %1").arg(total),
                      QStringLiteral("Teclee el número de página"), QString::number(m_pagina));
    if (!respuesta)
        return;
    bool ok = false;
    const int n = respuesta->trimmed().toInt(&ok);
    // An answer that is not a number or is out of range goes to page 1: with 10 pages, "abc", "0"
    // and "99" all do. Cancelling has already returned and leaves the page as it was.
    SelectPage(ok && n >= 1 && n <= total ? n : 1);
}

void TQRStandardPreview::buscarDialogo()
{
    if (m_preparando)
        return;
    const VentanaMensajes encima(this);
    QString texto = TextoABuscar->text();
    bool mayusculas = false;
    if (!PedirBusqueda(texto, mayusculas))
        return;
    Buscar(texto, mayusculas ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

// Fills the results tab with one entry per page found and opens the side panel on it; the page on
// view does not change until an entry is clicked. Each entry keeps its page number as data, so
// resultadoPulsado need not read it back from the text.
void TQRStandardPreview::Buscar(const QString &texto, Qt::CaseSensitivity mayusculas)
{
    TextoABuscar->setText(texto);
    ListaResultados->clear();
    const QList<int> encontradas = m_paginas ? m_paginas->search(texto, mayusculas) : QList<int>();
    for (int n : encontradas) {
        auto *item = new QListWidgetItem(QStringLiteral("Página ") + QString::number(n), ListaResultados);
        item->setData(Qt::UserRole, n);
    }
    if (encontradas.isEmpty()) {
        auto *item = new QListWidgetItem(QStringLiteral("No se encontraron coincidencias"), ListaResultados);
        // Without flags the entry cannot be selected, so the notice does not behave like a result.
        item->setFlags(Qt::NoItemFlags);
    }
    PanelLateral->setVisible(true);
    PestanasLaterales->setCurrentIndex(1);
}

void TQRStandardPreview::resultadoPulsado(int fila)
{
    QListWidgetItem *item = ListaResultados->item(fila);
    // An entry without a page number reads as 0, and so leads to page 1.
    const int n = item ? item->data(Qt::UserRole).toInt() : 0;
    SelectPage(n >= 1 ? n : 1);
}

// --- Zoom ----------------------------------------------------------------------------------------

void TQRStandardPreview::SetModoZoom(ModoZoom modo)
{
    // The mode is kept, not just applied, because recalcularZoom runs again at each resize.
    // Checking the buttons from here does not emit triggered, so this method is not called back.
    m_modoZoom = modo;
    BotonAjustarPantalla->setChecked(modo == ModoZoom::Pantalla);
    BotonAjustarPapel->setChecked(modo == ModoZoom::Ancho);
    BotonTamanoReal->setChecked(modo == ModoZoom::Porcentaje);
    recalcularZoom();
}

void TQRStandardPreview::recalcularZoom()
{
    // Size of the page in pixels at scale 1; the modes differ only in what they divide by it. With
    // 1000 x 800 pixels free and A4 at 96 dots per inch (794 x 1123), fitting the whole page takes
    // the smaller of 1.26 and 0.71.
    const QSizeF pagina = m_area->paginaMm() * m_area->puntosPorMm();
    // the room of the page area without scroll bars, less the margin around the sheet
    const QSize visible = AreaDesplazamiento->maximumViewportSize() - QSize(24, 24);
    switch (m_modoZoom) {
    case ModoZoom::Pantalla:
        m_escala = qMin(visible.width() / pagina.width(), visible.height() / pagina.height());
        break;
    case ModoZoom::Ancho:
        // Room for the vertical scroll bar is set aside even if none shows, so that its appearance
        // does not cover the edge of the page or bring up a horizontal bar. With 1000 pixels free
        // and a bar of 16, A4 gets 984 / 794 = 1.24.
        m_escala = (visible.width() - AreaDesplazamiento->verticalScrollBar()->sizeHint().width()) / pagina.width();
        break;
    case ModoZoom::Porcentaje:
        m_escala = 1.0;
        break;
    }
    // A very small window makes the free room zero or negative, and the scale with it; the lower
    // limit keeps the sheet at a positive size.
    m_escala = qBound(0.05, m_escala, 8.0);
    m_area->escala = m_escala;
    m_area->ajustar();
    m_area->update();
}

// The current page at the current zoom, without the dark margin, drawn by the same code as the
// screen.
QImage TQRStandardPreview::ImagenPagina() const
{
    QImage img(m_area->hoja().size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    m_area->pintar(p, QRect(QPoint(0, 0), img.size()));
    return img;
}

// --- Keys and events -----------------------------------------------------------------------------

// Up and Down scroll by one step; past the top or the bottom of the page they turn it.
void TQRStandardPreview::subir()
{
    QScrollBar *b = AreaDesplazamiento->verticalScrollBar();
    if (b->value() > b->minimum()) {
        b->setValue(b->value() - kPasoVertical);
    } else if (m_pagina > 1) {
        SelectPage(m_pagina - 1);
        // Lands one step above the bottom of the previous page: with a scroll range up to 400, at
        // 357. The scroll bar brings the value back into its range when the page is shorter than a
        // step.
        b->setValue(b->maximum() - kPasoVertical);
    }
}

void TQRStandardPreview::bajar()
{
    // When the whole page fits, the bar's minimum and maximum are equal, so each press turns the
    // page.
    QScrollBar *b = AreaDesplazamiento->verticalScrollBar();
    if (b->value() < b->maximum()) {
        b->setValue(b->value() + kPasoVertical);
    } else if (m_pagina < NumeroPaginas()) {
        SelectPage(m_pagina + 1);
        b->setValue(b->minimum());
    }
}

// True means the key is used up, even if it had no effect, as Page Up on page 1. eventFilter calls
// this before the focused widget sees the key, so the arrows, Home and End move the report and not
// the thumbnail or result list.
bool TQRStandardPreview::teclaPulsada(QKeyEvent *e)
{
    const bool control = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Escape: Cerrar(); return true;
    case Qt::Key_PageUp: control ? PrimeraPagina() : PaginaAnterior(); return true;
    case Qt::Key_PageDown: control ? UltimaPagina() : PaginaSiguiente(); return true;
    case Qt::Key_End: UltimaPagina(); return true;
    case Qt::Key_Home: PrimeraPagina(); return true;
    case Qt::Key_Up: subir(); return true;
    case Qt::Key_Down: bajar(); return true;
    default: return false;
    }
}

void TQRStandardPreview::keyPressEvent(QKeyEvent *e)
{
    if (!teclaPulsada(e))
        QWidget::keyPressEvent(e);
}

// Reached in two ways: from the window's own widgets, where construir installs it, and from the
// whole application while Preparar runs. A key or wheel event handled in the second way is not
// handled again in the first, because returning true stops its delivery.
bool TQRStandardPreview::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    const bool nuestro = w && (w == this || isAncestorOf(w));
    // While pages are prepared the event loop turns inside the engine: only this window takes input.
    if (m_preparando && w && !nuestro && esEntrada(e->type()))
        return true;
    // Events for the window itself are left out, since its keys arrive through keyPressEvent.
    if (nuestro && w != this) {
        // the side panel opening or closing changes the room of the page: the zoom follows
        if (e->type() == QEvent::Resize && w == AreaDesplazamiento)
            QTimer::singleShot(0, this, &TQRStandardPreview::recalcularZoom);
        if (e->type() == QEvent::KeyPress && teclaPulsada(static_cast<QKeyEvent *>(e)))
            return true;
        if (e->type() == QEvent::Wheel) {
            // the wheel turns pages as the arrow keys do
            const bool adelante = static_cast<QWheelEvent *>(e)->angleDelta().y() > 0;
            // Limited to the page area, so that the wheel over the thumbnails or the results
            // scrolls those lists as usual. Each event moves one fixed step, whatever its angle.
            if (w == AreaDesplazamiento->viewport() || w == m_area) {
                adelante ? subir() : bajar();
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

bool TQRStandardPreview::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        primeraActivacion();
    return QWidget::event(e);
}

void TQRStandardPreview::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    primeraActivacion();
    // On the first show only, so that a side panel the user has opened stays open when the window
    // is hidden and shown again.
    if (!m_mostrada) {
        m_mostrada = true;
        // the side panel starts folded away; "Miniaturas" opens it
        PanelLateral->setVisible(false);
        recalcularZoom();
    }
}

void TQRStandardPreview::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // the page buttons start a third of the way along (less on a narrow window, so that all show)
    if (m_espaciador) {
        // Width of the buttons alone, without the spacer's present width. If they take 700 pixels,
        // a window of 1900 gives a spacer of 733, a third plus 100, while one of 1000 is held to
        // 290 so that the last button still fits.
        const int botones = m_barraInferior->sizeHint().width() - m_espaciador->width();
        m_espaciador->setFixedWidth(qMax(0, qMin(width() / 3 + 100, width() - botones - 10)));
    }
    recalcularZoom();
}

void TQRStandardPreview::closeEvent(QCloseEvent *e)
{
    // A close is refused during preparation because Preparar is still running on this window,
    // which deletes itself once closed. The host is asked only when that is not the case.
    if (m_preparando || !preguntar(1, "")) {
        e->ignore();
        return;
    }
    m_temporizador->stop();
    e->accept();
}

// --- Actions -------------------------------------------------------------------------------------

void TQRStandardPreview::Cancelar()
{
    // Once the report is finished this asks the host and does nothing more. During preparation it
    // tells the engine to stop, and Preparar acts on the result when prepare() returns.
    if (!preguntar(7, "Cancel"))
        return;
    if (m_preparando && m_motor)
        m_motor->cancel();
}

void TQRStandardPreview::Cerrar()
{
    // During preparation the close() that follows is ignored by closeEvent, so this call is what
    // lets Escape or the close button end it: the engine is told to stop, and Preparar closes the
    // window if prepare() then fails.
    Cancelar();
    close();
}

void TQRStandardPreview::Imprimir()
{
    if (!m_paginas || !preguntar(3, "Print"))
        return;
    const VentanaMensajes encima(this);
    // A copy, so the title used as the document name applies to this job and does not stay in the
    // stored options.
    report::PrintOptions o = OpcionesImpresion;
    if (o.documentName.isEmpty())
        o.documentName = m_paginas->title;
    QString error;
    if (!ImprimirPaginas(*m_paginas, o, &error))
        MostrarAviso(error);
}

void TQRStandardPreview::configurarImpresora()
{
    if (!preguntar(4, "PrintSetup"))
        return;
    QPrinter impresora(QPrinter::HighResolution);
    // Starts the dialog from the options stored earlier, so a second visit shows what was chosen
    // in the first. They change only if the dialog is accepted, and nothing is printed here;
    // Imprimir uses them later.
    report::PrintJob::apply(OpcionesImpresion, &impresora);
    QPrintDialog d(&impresora, this);
    d.setMinMax(1, qMax(1, NumeroPaginas()));
    if (d.exec() != QDialog::Accepted)
        return;
    report::PrintOptions &o = OpcionesImpresion;
    // Printer and file exclude each other: a native printer leaves the file name empty, and output
    // to PDF leaves the printer name empty.
    o.printerName = impresora.outputFormat() == QPrinter::NativeFormat ? impresora.printerName() : QString();
    o.outputFileName = impresora.outputFormat() == QPrinter::PdfFormat ? impresora.outputFileName() : QString();
    o.copies = impresora.copyCount();
    o.collate = impresora.collateCopies();
    o.color = impresora.colorMode() == QPrinter::Color;
    o.duplex = impresora.duplex() != QPrinter::DuplexNone;
    // Both limits stay 0 unless the user asked for a range of pages; pages 2 to 4 are stored as 2
    // and 4.
    o.fromPage = impresora.printRange() == QPrinter::PageRange ? impresora.fromPage() : 0;
    o.toPage = impresora.printRange() == QPrinter::PageRange ? impresora.toPage() : 0;
    // Paper sources without a case here fall back to the first available tray.
    switch (impresora.paperSource()) {
    case QPrinter::Upper: o.tray = report::Tray::Upper; break;
    case QPrinter::Lower: o.tray = report::Tray::Lower; break;
    case QPrinter::Middle: o.tray = report::Tray::Middle; break;
    case QPrinter::Manual: o.tray = report::Tray::Manual; break;
    case QPrinter::Auto: o.tray = report::Tray::Automatic; break;
    default: o.tray = report::Tray::FirstAvailable; break;
    }
}

// Writes the pages to a file, and returns true only if it was saved. With avisar the user has
// chosen the name and is told where the report went; without it the program supplied the name and
// success is silent. A failure is reported in both cases.
bool TQRStandardPreview::guardarEn(const QString &fichero, bool avisar)
{
    if (!m_paginas)
        return false;
    const VentanaMensajes encima(this);
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    report::PageExport::Result r;
    if (avisar) {
        r = report::PageExport::save(*m_paginas, fichero, &error);
    } else {
        // a file the program names by itself: a link planted under its name is not written through
        const files::RefuseLinks sinEnlaces;
        r = report::PageExport::save(*m_paginas, fichero, &error);
    }
    // Restored before any message, or the user would have to answer it under the wait cursor.
    QApplication::restoreOverrideCursor();
    switch (r) {
    case report::PageExport::Result::Saved:
        if (avisar) {
            PanelTexto->setText(QStringLiteral("Informe guardado: ") + fichero);
            MostrarAviso(QStringLiteral("Informe guardado en: \n") + fichero);
        }
        return true;
    case report::PageExport::Result::NoFilter:
        return false;  // a format the engine does not have: nothing is written
    case report::PageExport::Result::Failed:
        MostrarAviso(error);
        return false;
    }
    return false;
}

// Checked before saving and before e-mailing, since both write the report to a file. It refreshes
// the members from the hand-off values and tells the user when saving is not allowed; the answer
// depends on PuedeGuardar alone.
bool TQRStandardPreview::permisos(const envio::ConfiguracionEnvio &c)
{
    NivelAccesoUsuario = c.NivelAccesoUsuario;
    PuedeImprimir = c.PuedeImprimir;
    PuedeGuardar = c.PuedeGuardar;
    if (!PuedeGuardar)
        MostrarAviso(QStringLiteral("No tiene permisos para guardar/enviar el informe.\nConsulte con su Administrador de Tessara SQL"));
    return PuedeGuardar;
}

void TQRStandardPreview::Guardar()
{
    if (!preguntar(6, "Save"))
        return;
    const VentanaMensajes encima(this);
    // The file chosen here is not kept in FFichero, which holds the name given by the hand-off
    // data.
    FFichero.clear();
    const envio::ConfiguracionEnvio &c = m_envio;
    if (!permisos(c))
        return;
    const int preseleccion = filtroDeFormato(c.IndiceFiltroQRDefecto);
    QStringList filtros;
    for (const FiltroGuardar &f : kFiltros)
        filtros << QString::fromUtf8(f.texto);
    QString filtroElegido;
    DialogoFichero d;
    d.modo = DialogoFichero::Modo::Guardar;
    d.titulo = QStringLiteral("Guardar Informe");
    d.filtro = filtros.join(QStringLiteral(";;"));
    d.filtroInicial = filtros[preseleccion];
    d.filtroElegido = &filtroElegido;
    d.extension = QString::fromLatin1(kFiltros[preseleccion].extension);
    d.nombre = QLatin1Char('*') + extensionGuardar(c.IndiceFiltroQRDefecto);
    const std::optional<QString> elegido = PresentadorMensajes().fichero(d);
    if (!elegido || elegido->isEmpty())
        return;
    QString fichero = *elegido;
    // Typing "ventas" with the CSV filter picked gives "ventas.CSV". A name that already has a
    // suffix is used as it is, whatever the filter.
    if (QFileInfo(fichero).suffix().isEmpty()) {
        // a name typed without extension takes the one of the filter the user picked
        QString extension = d.extension;
        // When the dialog does not report a filter, nothing is found and the extension of the
        // preselected one stays.
        const qsizetype i = filtros.indexOf(filtroElegido);
        if (i >= 0)
            extension = QString::fromLatin1(kFiltros[i].extension);
        fichero += QLatin1Char('.') + extension;
    }
    guardarEn(fichero, true);
}

// The unattended save made by temporizador; without a name from the hand-off data it writes
// nothing.
void TQRStandardPreview::GuardarFichero()
{
    if (FFichero.isEmpty())
        return;
    guardarEn(FFichero, false);
}

void TQRStandardPreview::EnviarEmail()
{
    const VentanaMensajes encima(this);
    // the values read when the window opened: another report may have written the file since
    const envio::ConfiguracionEnvio &c = m_envio;
    // Set again from the hand-off data because Guardar clears it, and an e-mail sent after a
    // manual save would otherwise have no file name.
    FFichero = c.NombreArchivo;
    if (!permisos(c))
        return;
    bool guardado = false;
    if (!FFichero.isEmpty())
        guardado = guardarEn(FFichero, false);
    else
        Guardar();
    // The attachment is the file just saved, in the format the print dialog named it for. A save
    // that failed attaches nothing: what lies under that name is an older report, or not ours.
    const QString adjunto = guardado ? buscarSinMayusculas(FFichero) : QString();
    // Called even without an attachment, so the mail step still opens when the save failed or no
    // file name was given; the function has to accept an empty path.
    if (EnvioEmail)
        EnvioEmail(adjunto, c, this);
}

// --- Installation --------------------------------------------------------------------------------

TQRStandardPreview *MostrarVistaPrevia(std::shared_ptr<const report::PreparedPages> paginas, QWidget *padre)
{
    // The window belongs to itself and to its parent. The pointer returned is for immediate use,
    // since it is no longer valid after the user closes the preview.
    auto *w = new TQRStandardPreview(std::move(paginas), padre);
    w->MostrarMaximizada();
    return w;
}

// Returns when the engine has finished, not when the user closes the window. After true the window
// stays open on the shared pages and no longer refers to the engine, which the caller may then
// destroy.
bool PrevisualizarMotor(report::ReportEngine &motor, QString *error, QWidget *padre)
{
    auto *w = new TQRStandardPreview(padre);
    return w->Preparar(motor, error);
}

void ConectarVistaPreviaDisenador(report::designer::DesignerWindow &disenador)
{
    // The designer holds this handler itself, so the reference it captures lasts as long as the
    // handler. As the preview's parent, it also destroys any preview still open when it goes.
    disenador.setPreviewHandler([&disenador](std::shared_ptr<const report::PreparedPages> paginas) {
        MostrarVistaPrevia(std::move(paginas), &disenador);
    });
}

void InstalarVistaPrevia(TDatosInformes &informes)
{
    // Over a modal window (the designer) the preview belongs to it, or it could not be used.
    informes.MostrarVistaPrevia = [](std::shared_ptr<const report::PreparedPages> paginas) {
        // The modal window is looked up at each call and not at installation, so each preview
        // belongs to the one open at that moment, or has no parent if there is none.
        MostrarVistaPrevia(std::move(paginas), QApplication::activeModalWidget());
    };
    informes.PrevisualizarMotor = [](report::ReportEngine &motor, QString *error) {
        return PrevisualizarMotor(motor, error, QApplication::activeModalWidget());
    };
}

// Sets the one function that all preview windows share for sending. Until it is installed,
// EnviarEmail still saves the file but passes it to nobody.
void InstalarEnvioEmail(TQRStandardPreview::FuncionEnvioEmail envio)
{
    TQRStandardPreview::EnvioEmail = std::move(envio);
}
