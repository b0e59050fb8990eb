/*
 * Lets the user choose one listing from LISTADOS, with its output, printer, tray, copies and
 * title, and hands its LISTADO field to DatosInformes to print or preview. Preparar loads the rows
 * and sets the widgets, once, before the dialog is used. Picking a listing sets its printer again
 * and drops the setup made in "Opciones". Accepting disconnects the registered grids of that
 * listing type, writes the title and runs the output; screen and e-mail first write the hand-off
 * file that the preview reads. done reconnects the grids. Combo positions double as indexes into
 * m_filas, so both must keep the same order.
 */
#include "listings/impresion/tformimprimirlistado.h"

#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/mensajes/presentadormensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "listings/impresion/ficheroenvio.h"
#include "platform/firebird/error.h"
#include "platform/report/render/printjob.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <stdexcept>

// Also a marker: ponerTitulo compares the edit with this text and takes a match as "no title".
const QString TFormImprimirListado::kTextoSugerido = QStringLiteral("Escribir el Texto deseado...");
const QString TFormImprimirListado::kSinImpresoras = QStringLiteral("Ninguna impresora instalada");

// Asked anew at each use, so an index kept from an earlier call is checked against the size of the
// current list before it is used.
std::function<QStringList()> TFormImprimirListado::ListaImpresoras = [] { return QPrinterInfo::availablePrinterNames(); };
std::function<QString()> TFormImprimirListado::ImpresoraPredeterminada = [] { return QPrinterInfo::defaultPrinterName(); };
// Takes the current options as the starting point of the system dialog and returns false on
// cancel, in which case nothing is copied back into them.
std::function<bool(report::PrintOptions &, QWidget *)> TFormImprimirListado::ConfigurarImpresora =
    [](report::PrintOptions &o, QWidget *padre) {
        QPrinter printer(QPrinter::HighResolution);
        report::PrintJob::apply(o, &printer);
        QPrintDialog d(&printer, padre);
        if (d.exec() != QDialog::Accepted)
            return false;
        // Printer and PDF file exclude each other: one of the two names is emptied here, and
        // textoImpresora and OpcionesImpresion tell the destination by which one is filled.
        const bool fichero = printer.outputFormat() == QPrinter::PdfFormat;
        o.printerName = fichero ? QString() : printer.printerName();
        o.outputFileName = fichero ? printer.outputFileName() : QString();
        o.copies = printer.copyCount();
        o.collate = printer.collateCopies();
        o.color = printer.colorMode() == QPrinter::Color;
        o.duplex = printer.duplex() != QPrinter::DuplexNone;
        // 0 in both ends means no page range: pages 3 to 5 give 3 and 5, while printing everything
        // gives 0 and 0.
        o.fromPage = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
        o.toPage = printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0;
        switch (printer.paperSource()) {
        case QPrinter::Upper: o.tray = report::Tray::Upper; break;
        case QPrinter::Lower: o.tray = report::Tray::Lower; break;
        case QPrinter::Middle: o.tray = report::Tray::Middle; break;
        case QPrinter::Manual: o.tray = report::Tray::Manual; break;
        case QPrinter::Auto: o.tray = report::Tray::Automatic; break;
        default: break; // the tray shown stays
        }
        return true;
    };
// Empty unless the program sets it; Preparar then leaves "Editar Listado" disabled.
std::function<bool()> TFormImprimirListado::EdicionListadosPermitida;
std::function<void(int, int)> TFormImprimirListado::AbrirMantenimientoListados;

namespace {

struct RegistroRejilla
{
    int id;
    TFormImprimirListado::RejillaDesconectada rejilla;
};

// The list is created on first use, so a grid can register even while other static objects are
// still being built.
QList<RegistroRejilla> &rejillas()
{
    static QList<RegistroRejilla> r;
    return r;
}

// Tray combo: text and value; the value v asks for the engine's tray of ordinal v - 1.
struct Bandeja
{
    const char *texto;
    int valor;
};
// The value travels as the combo's item data and v - 1 is the index into m_bandejas: "Alimentación
// Manual", value 5, reads entry 4, which Preparar fills with Tray::Manual.
const Bandeja kBandejas[] = {
    {"Primera disponible", 1}, {"Bandeja 1", 2}, {"Bandeja 2", 3}, {"Bandeja 3", 4},
    {"Alimentación Manual", 5}, {"Selección Automática", 8},
};

// The listing types whose report prints a summary sheet.
bool conHojaResumen(int tipo)
{
    switch (tipo) {
    case 600:
    case 8640:
    case 8641:
    case 8644:
    case 8645:
    case 8647:
        return true;
    default:
        return false;
    }
}

// Gives the position of the printer in the list, ignoring case and the blanks around the name
// looked for. A blank name or one not in the list gives -1, which callers take as "no printer of
// ours".
int indiceImpresora(const QStringList &impresoras, const QString &nombre)
{
    if (nombre.trimmed().isEmpty())
        return -1;
    for (int i = 0; i < impresoras.size(); ++i) {
        if (impresoras[i].compare(nombre.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

// Numbers start at 1 and are not given again after QuitarRejilla, so an id remembered in
// m_desconectadas cannot come to mean a later grid.
int TFormImprimirListado::RegistrarRejilla(RejillaDesconectada rejilla)
{
    static int siguiente = 0;
    rejillas().append({++siguiente, std::move(rejilla)});
    return siguiente;
}

void TFormImprimirListado::QuitarRejilla(int id)
{
    // An id that is not registered removes nothing.
    rejillas().removeIf([id](const RegistroRejilla &r) { return r.id == id; });
}

// Builds the widgets and connections only; the listings, trays and starting values come from
// Preparar. The system's default printer is looked up here once, and stays -1 only when the
// printer list is empty.
TFormImprimirListado::TFormImprimirListado(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Imprimir Listado"));
    const QStringList impresoras = ListaImpresoras();
    m_impresoraDefectoSistema = indiceImpresora(impresoras, ImpresoraPredeterminada());
    // with printers but no default one, the first is the one used (and named)
    if (m_impresoraDefectoSistema < 0 && !impresoras.isEmpty())
        m_impresoraDefectoSistema = 0;

    auto *raiz = new QVBoxLayout(this);
    auto *rejilla = new QGridLayout;
    int fila = 0;
    rejilla->addWidget(new QLabel(QStringLiteral("Listado"), this), fila, 0);
    qnDBLookupComboListado = new QComboBox(this);
    qnDBLookupComboListado->setMinimumContentsLength(50);
    rejilla->addWidget(qnDBLookupComboListado, fila++, 1, 1, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Observaciones: "), this), fila, 0, Qt::AlignTop);
    MemoObservaciones = new QPlainTextEdit(this);
    MemoObservaciones->setReadOnly(true);
    MemoObservaciones->setFixedHeight(60);
    rejilla->addWidget(MemoObservaciones, fila++, 1, 1, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Impresora: "), this), fila, 0);
    LabelImpresora = new QLabel(QStringLiteral("Predeterminada de windows"), this);
    rejilla->addWidget(LabelImpresora, fila, 1, 1, 2);
    BotonOpciones = new QPushButton(QStringLiteral("Opciones"), this);
    rejilla->addWidget(BotonOpciones, fila++, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Nº Copias"), this), fila, 0);
    SpinCopias = new QSpinBox(this);
    // The range also limits values set from code: a NumeroCopias of 5000 would show and print 999.
    SpinCopias->setRange(1, 999);
    rejilla->addWidget(SpinCopias, fila, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Bandeja"), this), fila, 2, Qt::AlignRight);
    qnDBComboBoxBandejas = new QComboBox(this);
    rejilla->addWidget(qnDBComboBoxBandejas, fila++, 3);
    raiz->addLayout(rejilla);

    auto *medio = new QHBoxLayout;
    auto *grupoSalida = new QGroupBox(QStringLiteral("  Tipo de Salida  "), this);
    auto *ls = new QVBoxLayout(grupoSalida);
    m_salidas = new QButtonGroup(this);
    RadioPantalla = new QRadioButton(QStringLiteral("Pantalla"), grupoSalida);
    RadioImpresora = new QRadioButton(QStringLiteral("Impresora"), grupoSalida);
    RadioEMail = new QRadioButton(QStringLiteral("E-Mail"), grupoSalida);
    // The button ids are the output constants themselves, so checkedId() can go straight to
    // ejecutarSalida.
    m_salidas->addButton(RadioPantalla, Pantalla);
    m_salidas->addButton(RadioImpresora, Impresora);
    m_salidas->addButton(RadioEMail, EMail);
    ls->addWidget(RadioPantalla);
    ls->addWidget(RadioImpresora);
    ls->addWidget(RadioEMail);
    medio->addWidget(grupoSalida);
    auto *resumen = new QVBoxLayout;
    auto *hoja = new QHBoxLayout;
    CheckResumen = new QCheckBox(this);
    BotonHojaResumen = new QPushButton(QStringLiteral("Hoja Resumen"), this);
    LabelAgrupacion = new QLabel(this);
    hoja->addWidget(CheckResumen);
    hoja->addWidget(BotonHojaResumen, 1);
    resumen->addLayout(hoja);
    resumen->addWidget(LabelAgrupacion);
    resumen->addStretch();
    medio->addLayout(resumen);
    raiz->addLayout(medio);

    auto *titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral("Título"), this));
    qnDBEditTitulo = new QLineEdit(this);
    // The limit also cuts texts set from code. The suggested text, 28 characters, must stay within
    // it, or ponerTitulo would no longer recognise it and would store it as a title.
    qnDBEditTitulo->setMaxLength(50);
    titulo->addWidget(qnDBEditTitulo, 1);
    raiz->addLayout(titulo);

    auto *botones = new QHBoxLayout;
    BotonEditarListado = new QPushButton(QStringLiteral(" Editar Listado"), this);
    botones->addWidget(BotonEditarListado);
    botones->addStretch();
    BotonAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BotonAceptar->setDefault(true);
    botones->addWidget(BotonAceptar);
    botones->addWidget(BotonCancelar);
    raiz->addLayout(botones);

    MenuResumen = new QMenu(this);
    // The null entry becomes a separator and uses up no number: "Totales por Gamas" is 3 and
    // "Totales por Agentes" 4. Moving or inserting an entry changes the Agrupacion values of those
    // after it.
    const char *const grupos[] = {"Totales por Familias", "Totales por Actividades", "Totales por Marcas",
                                  "Totales por Gamas", nullptr, "Totales por Agentes", "Totales por Zonas",
                                  "Totales por Rutas"};
    int valor = 0;
    for (const char *g : grupos) {
        if (!g) {
            MenuResumen->addSeparator();
            continue;
        }
        QAction *a = MenuResumen->addAction(QString::fromUtf8(g));
        a->setData(valor++);
        connect(a, &QAction::triggered, this, [this, a] {
            Agrupacion = a->data().toInt();
            LabelAgrupacion->setText(a->text());
            LabelAgrupacion->setVisible(true);
        });
    }

    // This signal also comes from changes made by code, whereas activated comes only from the
    // user. The remarks therefore follow each change of index, but the printer is chosen again
    // only on a user's pick, even of the same listing; Preparar calls elegirImpresora itself.
    connect(qnDBLookupComboListado, &QComboBox::currentIndexChanged, this, &TFormImprimirListado::listadoCambiado);
    connect(qnDBLookupComboListado, &QComboBox::activated, this, [this] { elegirImpresora(); });
    connect(qnDBComboBoxBandejas, &QComboBox::activated, this, &TFormImprimirListado::bandejaCambiada);
    connect(BotonOpciones, &QPushButton::clicked, this, &TFormImprimirListado::opciones);
    connect(CheckResumen, &QCheckBox::toggled, BotonHojaResumen, &QPushButton::setEnabled);
    connect(BotonHojaResumen, &QPushButton::clicked, this, [this] { MenuResumen->popup(QCursor::pos()); });
    connect(BotonAceptar, &QPushButton::clicked, this, &TFormImprimirListado::aceptar);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotonEditarListado, &QPushButton::clicked, this, &TFormImprimirListado::editarListado);
}

// The query stays open from Preparar until here because ejecutarSalida reads the LISTADO field
// from its current row.
TFormImprimirListado::~TFormImprimirListado()
{
    if (m_listados)
        m_listados->close();
}

// Loads the listings and sets every widget to its starting state. On false the user has been told
// the reason, except after an Abort, which stays silent.
bool TFormImprimirListado::Preparar()
{
    const VentanaMensajes encima(this);
    // Set before anything can fail, so a failed run counts as done too and neither exec nor
    // showEvent repeats it. A caller that runs Preparar itself has to heed its result.
    m_preparado = true;
    qnDBEditTitulo->setText(kTextoSugerido);

    // The tray table: entry k the engine's tray of ordinal k - 1.
    const report::Tray ordinales[14] = {report::Tray::FirstAvailable, report::Tray::Upper, report::Tray::Lower,
                                        report::Tray::Middle, report::Tray::Manual, report::Tray::FirstAvailable,
                                        report::Tray::FirstAvailable, report::Tray::Automatic};
    // The array holds 14 trays but names 8; the rest are zero-initialised. The combo offers only
    // values 1 to 5 and 8, that is, entries 0 to 4 and 7.
    for (int k = 0; k < 14; ++k)
        m_bandejas[k] = int(ordinales[k]);
    qnDBComboBoxBandejas->clear();
    QList<Bandeja> ordenadas(std::begin(kBandejas), std::end(kBandejas));
    std::sort(ordenadas.begin(), ordenadas.end(), [](const Bandeja &a, const Bandeja &b) {
        return QString::localeAwareCompare(QString::fromUtf8(a.texto), QString::fromUtf8(b.texto)) < 0;
    });
    for (const Bandeja &b : ordenadas)
        qnDBComboBoxBandejas->addItem(QString::fromUtf8(b.texto), b.valor);
    // Sorting by text leaves the values out of order, so the first tray is found by its value and
    // not by position. Setting the index from code does not run bandejaCambiada, which is why
    // m_bandeja is set by hand next.
    qnDBComboBoxBandejas->setCurrentIndex(qnDBComboBoxBandejas->findData(1));
    m_bandeja = m_bandejas[0];

    // An output outside the known range falls back to the screen; without this, button() would
    // return null for an id it does not have.
    const int salida = SalidaListadoDefecto >= Pantalla && SalidaListadoDefecto <= EMail ? SalidaListadoDefecto : Pantalla;
    m_salidas->button(salida)->setChecked(true);

    try {
        if (DatosSesion)
            DatosSesion->Commit(false);  // listings saved meanwhile are seen
        m_listados = std::make_unique<TqnIBQuery>();
        m_listados->setDatabase(DatosSesion->BaseDatosTessara);
        m_listados->setTransaction(DatosSesion->IBTransaccion);
        m_listados->setSql(QStringLiteral(
            "select IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, IMPRESORA_DEFECTO, OBSERVACIONES from LISTADOS "
            "where TIPOLISTADO between :TipoDesde and :TipoHasta and GRUPOEMPRESAS = :GrupoEmpresas "
            "order by TIPOLISTADO, NOMBRE"));
        m_listados->setParam(QStringLiteral("TipoDesde"), TipoListado);
        // A second type of 0 means a single type: 600 and 0 select between 600 and 600, while 600
        // and 610 select the whole range.
        m_listados->setParam(QStringLiteral("TipoHasta"), TipoListado2 == 0 ? TipoListado : TipoListado2);
        m_listados->setParam(QStringLiteral("GrupoEmpresas"), IdGrupoEmpresasSesion);
        m_listados->open();
        // The rows are copied in query order and the combo is filled from this copy, so a combo
        // index is also an index here. Sorting or filtering one without the other would pair names
        // with the wrong ids.
        m_filas.clear();
        for (m_listados->first(); !m_listados->eof(); m_listados->next()) {
            auto texto = [this](const char *campo) {
                const data::Field *f = m_listados->fieldByName(QLatin1String(campo));
                return f->isNull() ? QString() : f->asString().trimmed();
            };
            m_filas.append({m_listados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(), texto("NOMBRE"),
                            m_listados->fieldByName(QStringLiteral("TIPOLISTADO"))->asInteger(),
                            texto("IMPRESORA_DEFECTO"), texto("OBSERVACIONES")});
        }
        m_listados->first();
    } catch (const data::Abort &) {
        return false;
    } catch (const fb::Error &) {
        // Showing the error may itself raise Abort; it is swallowed so that the caller gets false
        // and not an exception.
        try {
            MostrarErrorBaseDatos(std::current_exception());
        } catch (const data::Abort &) {
        }
        return false;
    } catch (...) {
        MostrarAviso(QStringLiteral("Error en la apertura de las plantillas de listados ...\r\n")
                     + TextoExcepcion(std::current_exception()));
        return false;
    }
    if (m_filas.isEmpty()) {
        MostrarAviso(QStringLiteral("No existen listados definidos ..."));
        return false;
    }

    // Decided by the type the dialog was opened with, not by that of the listing selected, so it
    // does not change while the user picks among several types.
    const bool resumen = conHojaResumen(TipoListado);
    CheckResumen->setVisible(resumen);
    CheckResumen->setChecked(false);
    BotonHojaResumen->setVisible(resumen);
    // Clearing a box that is already clear emits no toggled signal, so the button is disabled
    // explicitly.
    BotonHojaResumen->setEnabled(false);
    LabelAgrupacion->setVisible(false);

    BotonEditarListado->setEnabled(EdicionListadosPermitida && EdicionListadosPermitida());

    if (NumeroCopias < 1)
        NumeroCopias = 1;
    SpinCopias->setValue(NumeroCopias);

    {
        // The first item added to an empty combo becomes current and would emit
        // currentIndexChanged while the list is still being filled.
        const QSignalBlocker bloqueo(qnDBLookupComboListado);
        qnDBLookupComboListado->clear();
        for (const Fila &f : m_filas)
            qnDBLookupComboListado->addItem(f.nombre, f.id);
    }
    // ArchivoTipo preselects a listing by name, ignoring case; with no match, or when it is empty,
    // the first row stays selected.
    int actual = 0;
    if (!ArchivoTipo.isEmpty()) {
        for (int i = 0; i < m_filas.size(); ++i) {
            if (m_filas[i].nombre.compare(ArchivoTipo.trimmed(), Qt::CaseInsensitive) == 0) {
                actual = i;
                break;
            }
        }
    }
    qnDBLookupComboListado->setCurrentIndex(actual);
    // Called directly because setCurrentIndex emits nothing when the index is already the current
    // one, as happens with row 0 after the silent fill.
    listadoCambiado(actual);
    elegirImpresora();
    return true;
}

int TFormImprimirListado::exec()
{
    if (!m_preparado && !Preparar())
        return QDialog::Rejected;
    return QDialog::exec();
}

void TFormImprimirListado::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Covers a dialog opened with show() and not exec(). The rejection is queued so that the
    // window closes after this show event has finished, not in the middle of it.
    if (!m_preparado && !Preparar())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

QString TFormImprimirListado::nombreListado() const
{
    const int i = qnDBLookupComboListado->currentIndex();
    return i >= 0 && i < m_filas.size() ? m_filas[i].nombre : QString();
}

int TFormImprimirListado::idListado() const
{
    const int i = qnDBLookupComboListado->currentIndex();
    return i >= 0 && i < m_filas.size() ? m_filas[i].id : 0;
}

// Without a valid row this falls back to the type the dialog was opened with, whereas idListado
// gives 0 and nombreListado an empty text.
int TFormImprimirListado::tipoListadoActual() const
{
    const int i = qnDBLookupComboListado->currentIndex();
    return i >= 0 && i < m_filas.size() ? m_filas[i].tipo : TipoListado;
}

void TFormImprimirListado::listadoCambiado(int indice)
{
    MemoObservaciones->setPlainText(indice >= 0 && indice < m_filas.size() ? m_filas[indice].observaciones : QString());
}

void TFormImprimirListado::elegirImpresora()
{
    // The listing's printer when it is installed; the system's default of the dialog's start otherwise.
    // The system's default printer itself is never changed.
    const QStringList impresoras = ListaImpresoras();
    const int i = qnDBLookupComboListado->currentIndex();
    int indice = indiceImpresora(impresoras, i >= 0 && i < m_filas.size() ? m_filas[i].impresora : QString());
    if (indice < 0)
        indice = m_impresoraDefectoSistema;
    // -1 remains possible here, when the list of printers was empty at the start and the listing's
    // own printer is not found.
    m_impresoraDefecto = indice;
    m_conOpciones = false;  // another listing: its own printer, the setup of "Opciones" is gone
    LabelImpresora->setText(textoImpresora());
    // Changing the listing keeps the tray the user had; it is only handed on again.
    copiarBandeja();
}

// Looks in order at the PDF file and the printer from "Opciones", then at the dialog's own index.
// The final text is for a list that has printers while the index fits none of them.
QString TFormImprimirListado::textoImpresora() const
{
    if (m_conOpciones && !m_opciones.outputFileName.isEmpty())
        return QStringLiteral("Fichero PDF: ") + m_opciones.outputFileName;
    if (m_conOpciones && !m_opciones.printerName.isEmpty())
        return m_opciones.printerName;
    const QStringList impresoras = ListaImpresoras();
    if (m_impresoraDefecto >= 0 && m_impresoraDefecto < impresoras.size())
        return impresoras[m_impresoraDefecto];
    return impresoras.isEmpty() ? kSinImpresoras : QStringLiteral("Predeterminada de windows");
}

report::PrintOptions TFormImprimirListado::OpcionesImpresion() const
{
    report::PrintOptions o = m_conOpciones ? m_opciones : report::PrintOptions();
    // the printer chosen in "Opciones" (by its name, even one our list does not show), else the dialog's
    if (o.outputFileName.isEmpty() && (!m_conOpciones || o.printerName.isEmpty())) {
        const QStringList impresoras = ListaImpresoras();
        o.printerName = m_impresoraDefecto >= 0 && m_impresoraDefecto < impresoras.size() ? impresoras[m_impresoraDefecto]
                                                                                          : QString();
    }
    // Copies and tray come from the dialog even after "Opciones", since the user may change them
    // later: 3 copies set there and then 5 in the spin box print 5.
    o.copies = SpinCopias->value();
    o.tray = report::Tray(m_bandeja);
    return o;
}

void TFormImprimirListado::copiarBandeja()
{
    if (DatosInformes)
        DatosInformes->BandejaImpresion = m_bandeja;
}

void TFormImprimirListado::bandejaCambiada(int indice)
{
    // An index without data reads as 0, which falls outside the range and leaves the tray as it
    // was.
    const int v = qnDBComboBoxBandejas->itemData(indice).toInt();
    if (v >= 1 && v <= 14)
        m_bandeja = m_bandejas[v - 1];
    copiarBandeja();
}

void TFormImprimirListado::opciones()
{
    const VentanaMensajes encima(this);
    // Starts from the options in force, so opening the setup a second time shows what was chosen
    // the first time.
    report::PrintOptions o = OpcionesImpresion();
    if (!ConfigurarImpresora || !ConfigurarImpresora(o, this))
        return;
    const QStringList impresoras = ListaImpresoras();
    m_opciones = o;
    m_conOpciones = true;
    // -1 for a PDF file or a printer missing from our list; the destination is then known only
    // through m_opciones.
    m_impresoraDefecto = o.outputFileName.isEmpty() ? indiceImpresora(impresoras, o.printerName) : -1;
    LabelImpresora->setText(textoImpresora());
    SpinCopias->setValue(qMax(1, o.copies));
    m_bandeja = int(o.tray);
    // Moves the combo to the entry whose tray matches. This does not run bandejaCambiada, so the
    // tray is copied to DatosInformes separately below.
    for (int k = 0; k < qnDBComboBoxBandejas->count(); ++k) {
        const int v = qnDBComboBoxBandejas->itemData(k).toInt();
        if (v >= 1 && v <= 14 && m_bandejas[v - 1] == m_bandeja) {
            qnDBComboBoxBandejas->setCurrentIndex(k);
            break;
        }
    }
    copiarBandeja();
    if (DatosInformes)
        DatosInformes->ImpresoraSeleccionada = m_impresoraDefecto;
}

// Stores the title in the selection data that goes with the report. With no title, or only the
// suggested text, it returns without touching that data.
void TFormImprimirListado::ponerTitulo()
{
    if (qnDBEditTitulo->text() == kTextoSugerido)
        qnDBEditTitulo->clear();
    const QString titulo = qnDBEditTitulo->text();
    if (titulo.isEmpty() || !DatosInformes)
        return;
    data::DataSet &ds = *DatosInformes->RxDatosSeleccion;
    // An existing row is edited so that its other fields survive; a row is appended only when
    // there is none, and the data set must be open before that.
    if (ds.isActive() && !ds.isEmpty()) {
        ds.edit();
    } else {
        if (!ds.isActive())
            ds.open();
        ds.append();
    }
    ds.fieldByName(QStringLiteral("Titulo"))->setAsString(titulo);
    ds.post();
}

// The combo does not move the query, so the row has to be located by id before its LISTADO field
// is read. False when no such row is found.
bool TFormImprimirListado::situarListado()
{
    return m_listados && m_listados->locate(QStringLiteral("IDLISTADOS"), idListado());
}

// Writes the file that the preview reads when it opens, so it must run before
// PrevisualizarListado. A failed write throws, which keeps the preview from opening with the
// values of an earlier report.
void TFormImprimirListado::prepararFicheroEnvio(bool email)
{
    int formato = FormatoAdjuntoEMail;
    const QString extension = envio::ExtensionAdjunto(formato);
    // ExtensionAdjunto corrects an unknown format: 15 gives ".pdf" and comes back as 2. Keeping
    // the corrected number makes the extension and IndiceFiltroQRDefecto agree.
    FormatoAdjuntoEMail = formato;
    QDir().mkpath(envio::CarpetaAdjuntos());
    // The listing's name becomes a file name inside "Adjuntos_Email" only once cleaned.
    NombreArchivo = envio::FicheroAdjunto(nombreListado(), extension);
    envio::DatosEnvio d;
    d.NombreArchivo = NombreArchivo;
    d.AsuntoEMail = email ? AsuntoEmail : QStringLiteral("Envío Listado (") + nombreListado() + QLatin1Char(')');
    d.IndiceFiltroQRDefecto = formato;
    d.NivelAccesoUsuario = NivelAccesoSesion;
    d.PuedeImprimir = !SalidaRestringidaSN;
    d.PuedeGuardar = !SalidaRestringidaSN;
    // For the screen the lists stay empty, so the recipients of the last e-mail are cleared from
    // the file and none replace them.
    if (email) {
        d.Direcciones = DireccionEmail;
        d.Nombres = NombreDireccionEmail;
        d.Origenes = OrigenDireccionEmail;
    }
    QString error;
    if (!envio::EscribirFicheroEnvio(d, &error))
        throw std::runtime_error(error.toStdString());
}

// Sends the chosen listing to its output. When the row cannot be located it does nothing, and
// aceptar still closes the dialog.
void TFormImprimirListado::ejecutarSalida(int salida)
{
    if (!situarListado())
        return;
    data::Field &listado = *m_listados->fieldByName(QStringLiteral("LISTADO"));
    switch (salida) {
    case Impresora: {
        const report::PrintOptions opciones = OpcionesImpresion();
        // Both names empty means there is nowhere to print: neither a printer nor a PDF file was
        // found or chosen.
        if (opciones.printerName.isEmpty() && opciones.outputFileName.isEmpty()) {
            MostrarAviso(QStringLiteral("No hay ninguna impresora instalada en este equipo: el listado no se puede "
                                        "imprimir.\r\nInstale una impresora, o elija en \"Opciones\" imprimir en un "
                                        "fichero PDF."));
            break;
        }
        DatosInformes->ImpresoraSeleccionada = m_impresoraDefecto;
        DatosInformes->ImprimirXCopias = SpinCopias->value();
        DatosInformes->ImprimirListado(listado, opciones);
        // Reached only once the listing has been handed over without an exception, so a failed one
        // requests no summary. Previsualizar is false for the printer and true for the screen;
        // e-mail requests no summary.
        if (CheckResumen->isChecked()) {
            Previsualizar = false;
            Resumen = true;
        }
        break;
    }
    case EMail:
        prepararFicheroEnvio(true);
        DatosInformes->PrevisualizarListado(listado);
        break;
    default:
        prepararFicheroEnvio(false);
        DatosInformes->PrevisualizarListado(listado);
        if (CheckResumen->isChecked()) {
            Previsualizar = true;
            Resumen = true;
        }
        break;
    }
}

void TFormImprimirListado::aceptar()
{
    const int tipo = tipoListadoActual();
    for (const RegistroRejilla &r : rejillas()) {
        // A grid is disconnected when the listing's type lies within its range, both ends
        // included, and its id is noted so that it is not disconnected twice and done knows which
        // ones to reconnect.
        if (tipo >= r.rejilla.tipoDesde && tipo <= r.rejilla.tipoHasta && !m_desconectadas.contains(r.id)) {
            if (r.rejilla.desconectar)
                r.rejilla.desconectar();
            m_desconectadas.append(r.id);
        }
    }
    const VentanaMensajes encima(this);
    // Keeps a second press from starting the output again while this one is running.
    BotonAceptar->setEnabled(false);
    const int salida = m_salidas->checkedId();
    // The preview outlives the dialog and takes input while it prepares: the dialog goes first.
    if (salida != Impresora)
        hide();
    try {
        ponerTitulo();
        ejecutarSalida(salida);
    } catch (const data::Abort &) {
    } catch (const fb::Error &) {
        try {
            MostrarErrorBaseDatos(std::current_exception());
        } catch (const data::Abort &) {
        }
    } catch (...) {
        try {
            TratarExcepcion(std::current_exception());
        } catch (const data::Abort &) {
        }
    }
    BotonAceptar->setEnabled(true);
    // Reached after an error or an Abort as well, so Accepted tells that the user confirmed, not
    // that the listing came out.
    done(QDialog::Accepted);
}

// Type and id are copied to locals first and the dialog is closed, with its grids reconnected,
// before the maintenance window opens.
void TFormImprimirListado::editarListado()
{
    const int tipo = tipoListadoActual();
    const int id = idListado();
    done(QDialog::Rejected);
    if (AbrirMantenimientoListados)
        AbrirMantenimientoListados(tipo, id);
}

// Accepting, cancelling and editing all end here. The flag makes the clean-up run once, so a
// repeated call does not reconnect the grids again.
void TFormImprimirListado::done(int r)
{
    if (!m_cerrado) {
        m_cerrado = true;
        // Walks the registered grids and not the remembered ids: a grid removed while the report
        // was running is no longer in the list, and its callback is not called.
        for (const RegistroRejilla &reg : rejillas()) {
            if (m_desconectadas.contains(reg.id) && reg.rejilla.reconectar)
                reg.rejilla.reconectar();
        }
        m_desconectadas.clear();
        // checkedId() is -1 when no output is marked, as when Preparar has not run; 0 is stored in
        // its place.
        ValorPrevListar = m_salidas->checkedId() < 0 ? 0 : m_salidas->checkedId();
    }
    QDialog::done(r);
}
