/*
 * Shows the progress of a long statistic as a list of seven captions, six of them with a tick box.
 * The constructor lays them out with only the first caption enabled, and ActualizarInformacion()
 * then moves the highlight down one step per call, so the steps have to be reported in ascending
 * order. The arrays of captions and boxes are indexed by the step number minus one, in the same
 * order in both methods. Closing the window hides it without destroying it, so later steps can
 * still be reported to it.
 */
#include "reports/estadisticas/estadisticasarticulos/tforminformacionlistado.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

QPointer<TFormInformacionListado> FormInformacionListado;
// Static, so one handler serves whichever progress window is alive; while it is empty no one is
// told.
std::function<void(TFormInformacionListado &, int)> TFormInformacionListado::AlActualizar;

namespace {

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

QCheckBox *casilla(QWidget *padre, const char *nombre)
{
    auto *c = new QCheckBox(padre);
    c->setObjectName(QLatin1String(nombre));
    // It shows what is done; the user does not tick it.
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// Works on a copy of the label's font, so its family and size are kept and just the weight
// changes.
void negrita(QLabel *l, bool si)
{
    QFont f = l->font();
    f.setBold(si);
    l->setFont(f);
}

} // namespace

TFormInformacionListado::TFormInformacionListado(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormInformacionListado"));
    setWindowTitle(QStringLiteral("Procesando datos de la estadística"));
    // Hiding it never ends the program, whatever other window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    LabelVentas = etiqueta(this, "LabelVentas", QStringLiteral("Obteniendo información de Ventas"));
    LabelCompras = etiqueta(this, "LabelCompras", QStringLiteral("Obteniendo información de Compras"));
    LabelStocks = etiqueta(this, "LabelStocks", QStringLiteral("Obteniendo información de Stocks"));
    LabelLineas = etiqueta(this, "LabelLineas", QStringLiteral("Generando Lineas del informe"));
    LabelAcumuladosFamilia = etiqueta(this, "LabelAcumuladosFamilia", QStringLiteral("Generando Acumulados de Familias"));
    LabelAcumuladosGenerales =
        etiqueta(this, "LabelAcumuladosGenerales", QStringLiteral("Generando Acumulados Totales"));
    LabelGenerandoInforme = etiqueta(this, "LabelGenerandoInforme", QStringLiteral("Generando listado ..."));
    LabelInformacion = etiqueta(this, "LabelInformacion",
                                QStringLiteral("Para cancelar el listado, cierre esta ventana y\npulse en el botón de "
                                               "la esquina superior derecha de la ventana grande."));
    CBVentas = casilla(this, "CBVentas");
    CBCompras = casilla(this, "CBCompras");
    CBStocks = casilla(this, "CBStocks");
    CBLineas = casilla(this, "CBLineas");
    CBAcumuladosFamilia = casilla(this, "CBAcumuladosFamilia");
    CBAcumuladosGenerales = casilla(this, "CBAcumuladosGenerales");

    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    QLabel *const etiquetas[] = {LabelVentas, LabelCompras, LabelStocks, LabelLineas,
                                 LabelAcumuladosFamilia, LabelAcumuladosGenerales, LabelGenerandoInforme};
    QCheckBox *const casillas[] = {CBVentas, CBCompras, CBStocks, CBLineas, CBAcumuladosFamilia, CBAcumuladosGenerales};
    for (int i = 0; i < 7; ++i) {
        // There are seven captions but six boxes: the last step, the listing itself, has nothing
        // after it that could tick it.
        if (i < 6)
            g->addWidget(casillas[i], i, 0);
        g->addWidget(etiquetas[i], i, 1);
        etiquetas[i]->setEnabled(i == 0);
    }
    // The boxes' column as narrow as a box: each step's text right beside its box, however wide
    // the note under them makes the window.
    g->setColumnStretch(0, 0);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addSpacing(8);
    v->addWidget(LabelInformacion);
    adjustSize();
    // The size is fixed before the window is placed, because the centring below needs the final
    // rect().
    setFixedSize(sizeHint());
    if (const QScreen *pantalla = QApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        // Example: a free area of 1920 x 1040 at the origin has its centre at (959, 519) and a
        // window of 400 x 300 at (199, 149), so the window moves to (760, 370).
        move(r.center() - rect().center());
    }
}

TFormInformacionListado::~TFormInformacionListado()
{
    // The global is cleared only when it points to this window; a newer one registered there
    // meanwhile is left alone.
    if (FormInformacionListado == this)
        FormInformacionListado = nullptr;
}

void TFormInformacionListado::ActualizarInformacion(int NumeroPaso)
{
    QLabel *const etiquetas[] = {LabelVentas, LabelCompras, LabelStocks, LabelLineas,
                                 LabelAcumuladosFamilia, LabelAcumuladosGenerales, LabelGenerandoInforme};
    QCheckBox *const casillas[] = {CBVentas, CBCompras, CBStocks, CBLineas, CBAcumuladosFamilia, CBAcumuladosGenerales};
    if (NumeroPaso < 1 || NumeroPaso > 7)
        return;
    // Step 4 gives index 3: "Obteniendo información de Stocks" (index 2) is greyed and ticked, and
    // "Generando Lineas del informe" is highlighted. Only the step directly before is ended, so
    // going from 2 to 4 would leave step 2 bold and unticked.
    const int actual = NumeroPaso - 1;
    if (actual > 0) {
        // The step before is done.
        negrita(etiquetas[actual - 1], false);
        etiquetas[actual - 1]->setEnabled(false);
        casillas[actual - 1]->setChecked(true);
    }
    etiquetas[actual]->setEnabled(true);
    negrita(etiquetas[actual], true);
    repaint();
    // Pending events are handled here, clicks and closes included, so other code may run before
    // this call returns. None of it may delete this window, which is still used just below.
    QApplication::processEvents();
    if (AlActualizar)
        AlActualizar(*this, NumeroPaso);
}

void TFormInformacionListado::closeEvent(QCloseEvent *event)
{
    // Only hidden: the build goes on and frees the window when the listing is done.
    event->ignore();
    // Ignoring the event alone would leave the window on screen, so it is hidden by hand.
    hide();
}
