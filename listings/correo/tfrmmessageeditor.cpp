/*
 * Composes one message in a modal window and sends it while the window stays responsive. The first
 * show fills the recipient, subject, address list and signature; Enviar then copies the fields and
 * settings into plain structs and hands them to a detached thread. The window and that thread
 * share one EstadoEnvio, which carries the progress and the cancel request and, at the end, the
 * result. While m_envio points to it a send is under way: a second send is refused and closing the
 * window turns into a cancel. Enviar waits in a nested event loop that ends when the thread
 * finishes or the user cancels.
 */
#include "listings/correo/tfrmmessageeditor.h"

#include "core/mensajes/mensajes.h"
#include "core/mensajes/presentadormensajes.h"
#include "listings/correo/enviocorreo.h"
#include "listings/correo/tfmsetup.h"
#include "listings/impresion/ficheroenvio.h"
#include "platform/ini/inifile.h"
#include "platform/log/registro.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

// Both waits are shared by all editors and copied into the options when a send starts, so a change
// takes effect from the next send.
int TfrmMessageEditor::SegundosConexion = 30;
int TfrmMessageEditor::SegundosInactividad = 60;

//! A send under way, shared with its thread: the thread may outlive the window (a cancelled send
//! ends by itself within the waits).
struct TfrmMessageEditor::EstadoEnvio
{
    // Written by the progress callback on the send's thread and polled by the window's timer.
    std::atomic<int> progreso{0};
    // The one flag the window writes; the thread reads it through the options.
    std::atomic<bool> cancelar{false};
    std::atomic<bool> aceptado{false};
    std::atomic<bool> entregado{false};
    // Stored last, with release order. A reader that sees it true with acquire order may then read
    // the result and the error text, which are not atomic.
    std::atomic<bool> terminado{false};
    correo::ResultadoEnvio resultado = correo::ResultadoEnvio::Fallo; // written before `terminado`
    // Follows the same rule as the result: not to be read until the send has finished.
    QString error;
};

namespace {

//! The address list: a row dragged out carries its address, in a format only the address
//! fields take.
class TListaDirecciones : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    QStringList mimeTypes() const override { return {QString::fromLatin1(FormatoDireccionArrastrada)}; }
    // A drag carries one address, column 1 of the first item. With no items the null result keeps
    // the drag from starting.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        if (items.isEmpty())
            return nullptr;
        auto *datos = new QMimeData;
        // Encoded as UTF-8 because the drop code in eventFilter decodes it as UTF-8.
        datos->setData(QString::fromLatin1(FormatoDireccionArrastrada), items.constFirst()->text(1).toUtf8());
        return datos;
    }
};

//! "Opciones Avanzadas": the sender and the extra header lines.
class TOpcionesAvanzadas : public QDialog
{
public:
    // Changes nothing outside itself: the caller reads the two fields after exec() returns
    // Accepted. The header lines are edited as text, one per line.
    TOpcionesAvanzadas(const QString &remitente, const QStringList &cabeceras, QWidget *padre)
        : QDialog(padre)
    {
        setWindowTitle(QStringLiteral("Opciones Avanzadas"));
        remitenteCampo = new QLineEdit(remitente, this);
        cabecerasCampo = new QPlainTextEdit(this);
        cabecerasCampo->setPlainText(cabeceras.join(QLatin1Char('\n')));
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("&Remitente:"), remitenteCampo);
        auto *etiqueta = new QLabel(QStringLiteral("Cabeceras &Adicionales"), this);
        etiqueta->setBuddy(cabecerasCampo);
        auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *caja = new QVBoxLayout(this);
        caja->addLayout(form);
        caja->addWidget(etiqueta);
        caja->addWidget(cabecerasCampo, 1);
        caja->addWidget(botones);
    }
    QLineEdit *remitenteCampo;
    QPlainTextEdit *cabecerasCampo;
};

// The buddy link makes the letter after "&" in the label move the focus to the field. The label
// goes back through the pointer because the caller places both in its grid.
QLineEdit *campo(const QString &texto, QLabel **etiqueta, QWidget *padre)
{
    auto *edit = new QLineEdit(padre);
    *etiqueta = new QLabel(texto, padre);
    (*etiqueta)->setBuddy(edit);
    edit->setAcceptDrops(true);
    return edit;
}

} // namespace

// Builds the widgets and reads the mail settings, but leaves the message contents for the first
// show, because the attachment and the delivery data are set on the finished object.
TfrmMessageEditor::TfrmMessageEditor(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Editor de Mensajes Electrónicos"));
    setModal(true);

    BarraHerramientas = new QToolBar(this);
    BarraHerramientas->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AccionOpcionesAvanzadas = BarraHerramientas->addAction(QStringLiteral("Opciones avanzadas"));
    AccionCerrar = BarraHerramientas->addAction(QStringLiteral("Cerrar"));
    BarraHerramientas->addSeparator();
    AccionPegar = BarraHerramientas->addAction(QStringLiteral("Pegar"));
    AccionCortar = BarraHerramientas->addAction(QStringLiteral("Cortar"));
    AccionCopiar = BarraHerramientas->addAction(QStringLiteral("Copiar"));
    AccionDeshacer = BarraHerramientas->addAction(QStringLiteral("Deshacer"));
    BarraHerramientas->addSeparator();
    AccionConfiguracion = BarraHerramientas->addAction(QStringLiteral("Configuración"));
    AccionPegar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    AccionCortar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    AccionCopiar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    AccionDeshacer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // These actions belong to the toolbar, so with this context their shortcuts do not fire while
    // a text field has the focus. The field handles Ctrl+V and the others by itself, without two
    // handlers competing for the key.
    for (QAction *accion : {AccionPegar, AccionCortar, AccionCopiar, AccionDeshacer})
        accion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(AccionOpcionesAvanzadas, &QAction::triggered, this, &TfrmMessageEditor::OpcionesAvanzadas);
    // reject is virtual, so this runs the override below, which cancels a running send instead of
    // closing.
    connect(AccionCerrar, &QAction::triggered, this, &QDialog::reject);
    connect(AccionPegar, &QAction::triggered, this, [this] { editar("paste"); });
    connect(AccionCortar, &QAction::triggered, this, [this] { editar("cut"); });
    connect(AccionCopiar, &QAction::triggered, this, [this] { editar("copy"); });
    connect(AccionDeshacer, &QAction::triggered, this, [this] { editar("undo"); });
    connect(AccionConfiguracion, &QAction::triggered, this, &TfrmMessageEditor::Configuracion);

    QLabel *etiquetaPara = nullptr;
    QLabel *etiquetaCC = nullptr;
    QLabel *etiquetaBCC = nullptr;
    QLabel *etiquetaAsunto = nullptr;
    Para = campo(QStringLiteral("Para:"), &etiquetaPara, this);
    CC = campo(QStringLiteral("&CC:"), &etiquetaCC, this);
    BCC = campo(QStringLiteral("BCC:"), &etiquetaBCC, this);
    Asunto = campo(QStringLiteral("&Asunto:"), &etiquetaAsunto, this);
    // An address has no place in the subject, so the drops that campo() enables are turned off
    // again.
    Asunto->setAcceptDrops(false);
    // Stays as the subject when leerEntrega() finds no delivery data.
    Asunto->setText(QStringLiteral("Envío informe"));
    // Lets eventFilter answer the drag events of the recipient fields before the line edits apply
    // their own text drop.
    for (QLineEdit *destino : {Para, CC, BCC})
        destino->installEventFilter(this);
    auto *cabecera = new QGridLayout;
    cabecera->addWidget(etiquetaPara, 0, 0);
    cabecera->addWidget(Para, 0, 1);
    cabecera->addWidget(etiquetaCC, 1, 0);
    cabecera->addWidget(CC, 1, 1);
    cabecera->addWidget(etiquetaBCC, 2, 0);
    cabecera->addWidget(BCC, 2, 1);
    cabecera->addWidget(etiquetaAsunto, 3, 0);
    cabecera->addWidget(Asunto, 3, 1);

    auto *panelMensaje = new QWidget(this);
    auto *cajaMensaje = new QVBoxLayout(panelMensaje);
    cajaMensaje->setContentsMargins(0, 0, 0, 0);
    Mensaje = new QPlainTextEdit(panelMensaje);
    cajaMensaje->addWidget(new QLabel(QStringLiteral("  Mensaje"), panelMensaje));
    cajaMensaje->addWidget(Mensaje, 1);

    auto *grupoAdjuntos = new QGroupBox(QStringLiteral(" Archivos adjuntos "), this);
    ListaAdjuntos = new QTreeWidget(grupoAdjuntos);
    ListaAdjuntos->setHeaderLabels({QStringLiteral("Fichero"), QStringLiteral("Tipo de Contenido")});
    ListaAdjuntos->setRootIsDecorated(false);
    BotonAdjuntar = new QPushButton(QStringLiteral("Adjuntar archivos"), grupoAdjuntos);
    BotonAdjuntar->setToolTip(QStringLiteral("Añadir fichero adjunto"));
    BotonEliminarAdjunto = new QPushButton(QStringLiteral("Eliminar de adjuntos"), grupoAdjuntos);
    BotonEliminarAdjunto->setToolTip(QStringLiteral("Eliminar fichero de la lista de adjuntos"));
    connect(BotonAdjuntar, &QPushButton::clicked, this, &TfrmMessageEditor::AdjuntarArchivos);
    connect(BotonEliminarAdjunto, &QPushButton::clicked, this, &TfrmMessageEditor::EliminarDeAdjuntos);
    auto *cajaAdjuntos = new QVBoxLayout(grupoAdjuntos);
    cajaAdjuntos->addWidget(ListaAdjuntos, 1);
    auto *botonesAdjuntos = new QHBoxLayout;
    botonesAdjuntos->addWidget(BotonAdjuntar);
    botonesAdjuntos->addWidget(BotonEliminarAdjunto);
    cajaAdjuntos->addLayout(botonesAdjuntos);

    auto *panelDirecciones = new QWidget(this);
    auto *cajaDirecciones = new QVBoxLayout(panelDirecciones);
    cajaDirecciones->setContentsMargins(0, 0, 0, 0);
    ListaDirecciones = new TListaDirecciones(panelDirecciones);
    ListaDirecciones->setHeaderLabels({QString(), QStringLiteral("E-Mail"), QStringLiteral("Nombre"),
                                       QStringLiteral("Procedencia")});
    ListaDirecciones->setRootIsDecorated(false);
    // Lowered first, so that 5 pixels is an allowed width for the empty first column.
    ListaDirecciones->header()->setMinimumSectionSize(5);
    ListaDirecciones->setColumnWidth(0, 5);
    ListaDirecciones->setColumnWidth(1, 150);
    ListaDirecciones->setColumnWidth(2, 90);
    ListaDirecciones->setToolTip(QStringLiteral("Seleccione un e-mail y arrastre sobre el campo CC"));
    ListaDirecciones->setDragEnabled(true);
    ListaDirecciones->setDragDropMode(QAbstractItemView::DragOnly);
    // A double click replaces whatever "Para" holds; it does not add to it.
    connect(ListaDirecciones, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { Para->setText(item->text(1)); });
    cajaDirecciones->addWidget(new QLabel(QStringLiteral("   Lista de correos disponibles"), panelDirecciones));
    cajaDirecciones->addWidget(ListaDirecciones, 1);

    auto *derecha = new QSplitter(Qt::Vertical, this);
    derecha->addWidget(grupoAdjuntos);
    derecha->addWidget(panelDirecciones);
    auto *centro = new QSplitter(Qt::Horizontal, this);
    centro->addWidget(panelMensaje);
    centro->addWidget(derecha);
    centro->setStretchFactor(0, 3);
    centro->setStretchFactor(1, 2);

    BotonEnviar = new QPushButton(QStringLiteral("Enviar"), this);
    connect(BotonEnviar, &QPushButton::clicked, this, &TfrmMessageEditor::Enviar);
    BotonCancelarEnvio = new QPushButton(QStringLiteral("Cancelar"), this);
    BotonCancelarEnvio->setToolTip(QStringLiteral("Detener el envío del correo"));
    // Shown by Enviar for as long as it waits for a send.
    BotonCancelarEnvio->setVisible(false);
    connect(BotonCancelarEnvio, &QPushButton::clicked, this, &TfrmMessageEditor::CancelarEnvio);
    Progreso = new QProgressBar(this);
    Progreso->setRange(0, 100);
    Progreso->setValue(0);
    Progreso->setTextVisible(false);
    Progreso->setStyleSheet(QStringLiteral(
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 aqua, stop:1 navy); }"));

    auto *caja = new QVBoxLayout(this);
    caja->setMenuBar(BarraHerramientas);
    caja->addLayout(cabecera);
    caja->addWidget(centro, 1);
    auto *pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(BotonCancelarEnvio);
    pie->addWidget(BotonEnviar);
    caja->addLayout(pie);
    caja->addWidget(Progreso);
    resize(820, 560);

    // This copy is what Enviar sends with, and Configuracion() replaces it after a save. The
    // signature is taken here once, so later settings do not alter the text already in the memo.
    m_configuracion = correo::LeerConfiguracionCorreo();
    m_firma = m_configuracion.firmaMensaje();
    m_remitente = m_configuracion.PersonalEmail;
}

// Fills the window on the first show alone; a later show would otherwise overwrite what the user
// has typed.
void TfrmMessageEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    // The check matters: with no file set, AdjuntarArchivos would open the file picker as the
    // window appears.
    if (!FFileAttach.isEmpty())
        AdjuntarArchivos();
    leerEntrega();
    CC->setText(m_configuracion.DireccionReenvio);
    // The leading line break leaves an empty line above the signature to write in: the lines "A"
    // and "B" give "", "A", "B".
    Mensaje->setPlainText(QLatin1Char('\n') + m_firma.join(QLatin1Char('\n')));
}

// Takes the delivery data from the object handed over or, without one, from the file. When the
// chosen source is not usable, the fields keep what the constructor put in them.
void TfrmMessageEditor::leerEntrega()
{
    if (m_entrega) {
        // what the preview read when it opened, not what the file holds now
        const envio::ConfiguracionEnvio &e = *m_entrega;
        // Data that was handed over but does not exist or has an error ends here; the file is not
        // tried in its place.
        if (!e.existe || !e.error.isEmpty())
            return;
        // value() gives an empty string when the list is too short, so an empty address list
        // clears "Para" instead of failing.
        Para->setText(e.Direcciones.value(0));
        Asunto->setText(e.AsuntoEMail);
        NivelAccesoUsuario = e.NivelAccesoUsuario;
        PuedeImprimir = e.PuedeImprimir;
        PuedeGuardar = e.PuedeGuardar;
        ListaDirecciones->clear();
        for (qsizetype i = 0; i < e.Direcciones.size(); ++i) {
            auto *fila = new QTreeWidgetItem(ListaDirecciones);
            fila->setText(1, e.Direcciones.at(i));
            // The three lists are matched by position. A shorter list of names or origins leaves
            // the cell empty.
            fila->setText(2, e.Nombres.value(i));
            fila->setText(3, e.Origenes.value(i));
        }
        return;
    }
    IniFile entrega(envio::FicheroDirecciones());
    if (!entrega.load())
        return;
    const QString direcciones = QStringLiteral("Direcciones");
    Para->setText(entrega.readString(direcciones, QStringLiteral("DireccionEMail0")));
    Asunto->setText(entrega.readString(QStringLiteral("Configuracion"), QStringLiteral("AsuntoEMail")));
    NivelAccesoUsuario = entrega.readInteger(QStringLiteral("Configuracion"), QStringLiteral("NivelAccesoUsuario"), 0);
    PuedeImprimir = entrega.readBool(QStringLiteral("Configuracion"), QStringLiteral("PuedeImprimir"), true);
    PuedeGuardar = entrega.readBool(QStringLiteral("Configuracion"), QStringLiteral("PuedeGuardar"), true);
    ListaDirecciones->clear();
    // The number of keys in the section is taken as the number of rows, and the rows are then read
    // by index, so the keys must be numbered from 0 without gaps. With keys 0, 1 and 3 the count
    // is 3, and the loop asks for 0, 1 and 2.
    const qsizetype filas = entrega.keys(direcciones).size();
    for (qsizetype i = 0; i < filas; ++i) {
        auto *fila = new QTreeWidgetItem(ListaDirecciones);
        fila->setText(1, entrega.readString(direcciones, QStringLiteral("DireccionEMail%1").arg(i)));
        fila->setText(2, entrega.readString(QStringLiteral("Nombres"), QStringLiteral("Nombre%1").arg(i)));
        fila->setText(3, entrega.readString(QStringLiteral("Origenes"), QStringLiteral("Origen%1").arg(i)));
    }
}

// Serves both the first show and the button. A file waiting in FFileAttach is attached without
// asking; otherwise the user picks one, and cancelling the picker changes nothing. The path is not
// compared with those present, so attaching a file twice lists it twice.
void TfrmMessageEditor::AdjuntarArchivos()
{
    QString fichero = FFileAttach;
    if (fichero.isEmpty()) {
        DialogoFichero dialogo;
        dialogo.titulo = QStringLiteral("Adjuntar archivos");
        dialogo.filtro = QStringLiteral("Todos los ficheros (*)");
        dialogo.carpeta = envio::CarpetaAdjuntos();
        const std::optional<QString> elegido = PresentadorMensajes().fichero(dialogo);
        if (!elegido || elegido->isEmpty())
            return;
        fichero = *elegido;
    }
    m_adjuntos << fichero;
    rellenarAdjuntos();
    // Cleared once used, so that the next click on the button opens the picker instead of
    // attaching the same file again.
    FFileAttach.clear();
}

// The row shows just the file name, so the path is found by comparing names. With no current row
// nothing happens.
void TfrmMessageEditor::EliminarDeAdjuntos()
{
    const QTreeWidgetItem *fila = ListaAdjuntos->currentItem();
    if (!fila)
        return;
    const QString nombre = fila->text(0);
    for (qsizetype i = 0; i < m_adjuntos.size(); ++i) {
        if (QFileInfo(m_adjuntos.at(i)).fileName() == nombre) {
            m_adjuntos.removeAt(i);
            // Stopping here removes one entry per click and avoids using the index after the
            // removal has shifted the rest.
            break;
        }
    }
    rellenarAdjuntos();
}

// Rebuilds the rows from m_adjuntos, the list that Enviar sends, so each change to it must be
// followed by this call. The current row is lost in the process.
void TfrmMessageEditor::rellenarAdjuntos()
{
    ListaAdjuntos->clear();
    QMimeDatabase tipos;
    for (const QString &fichero : std::as_const(m_adjuntos)) {
        auto *fila = new QTreeWidgetItem(ListaAdjuntos);
        fila->setText(0, QFileInfo(fichero).fileName());
        // Display only: the message gets the paths, not this type.
        fila->setText(1, tipos.mimeTypeForFile(fichero).name());
    }
}

// "Para" takes the new address in place of the old one, while CC and BCC collect them separated by
// commas: "uno" followed by "dos" becomes "uno,dos". An empty field gets the address without a
// leading comma.
void TfrmMessageEditor::SoltarDireccion(QLineEdit *destino, const QString &direccion)
{
    if (destino == Para || destino->text().isEmpty())
        destino->setText(direccion);
    else
        destino->setText(destino->text() + QLatin1Char(',') + direccion);
}

bool TfrmMessageEditor::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Para || objeto == CC || objeto == BCC) {
        const QString formato = QString::fromLatin1(FormatoDireccionArrastrada);
        switch (evento->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events. Both
            // need an answer, since each move is judged again after the enter.
            auto *arrastre = static_cast<QDragMoveEvent *>(evento);
            if (arrastre->mimeData()->hasFormat(formato) && arrastre->source() == ListaDirecciones->viewport())
                arrastre->acceptProposedAction();
            else
                arrastre->ignore();
            // Handled even when refused, so the line edit cannot accept the drag as ordinary text.
            return true;
        }
        case QEvent::Drop: {
            auto *suelta = static_cast<QDropEvent *>(evento);
            if (suelta->mimeData()->hasFormat(formato) && suelta->source() == ListaDirecciones->viewport()) {
                SoltarDireccion(static_cast<QLineEdit *>(objeto),
                                QString::fromUtf8(suelta->mimeData()->data(formato)));
                suelta->acceptProposedAction();
            } else {
                suelta->ignore();
            }
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Returns true once the server has accepted the message and the window is closing; a failed,
// cancelled or refused send returns false and leaves the window open for another try. The message
// is a snapshot, so typing during the send does not alter it.
bool TfrmMessageEditor::Enviar()
{
    correo::TMensajeCorreo mensaje;
    mensaje.Remitente = m_configuracion.PersonalEmail;
    mensaje.NombreRemitente = m_configuracion.NamePersonalEmail;
    mensaje.Para = Para->text();
    mensaje.CC = CC->text();
    mensaje.BCC = BCC->text();
    mensaje.Asunto = Asunto->text();
    // An empty memo gives one empty line, not an empty list.
    mensaje.Cuerpo = Mensaje->toPlainText().split(QLatin1Char('\n'));
    mensaje.Adjuntos = m_adjuntos;
    mensaje.AcuseRecibo = m_configuracion.AcuseRecibo;
    if (m_configuracion.hayReenvio())
        mensaje.ResponderA = m_configuracion.DireccionReenvio;
    mensaje.CabecerasAdicionales = CabecerasAdicionales;

    correo::TServidorCorreo servidor;
    servidor.Servidor = m_configuracion.ServidorSmtp;
    servidor.Puerto = m_configuracion.puertoSmtp();
    // Every type except entry 0 of the settings list, "None", logs in.
    servidor.ConLogin = m_configuracion.TipoAutenticacion != 0;
    servidor.Usuario = m_configuracion.UsuarioSmtp;
    servidor.Clave = m_configuracion.ClaveSmtp;
    servidor.UsoTLS = m_configuracion.UsoTLS;

    // The nested event loop below keeps delivering events, so this method can be called again
    // before it has returned. The second call stops here.
    if (m_envio)
        return false;
    // The send runs on a thread of its own: the window keeps painting and "Cancelar" answers.
    auto estado = std::make_shared<EstadoEnvio>();
    m_envio = estado;
    correo::OpcionesEnvio opciones;
    opciones.segundosConexion = SegundosConexion;
    opciones.segundosInactividad = SegundosInactividad;
    // The lambda holds copies of the data and a share of the state, and nothing of the window,
    // because the thread is detached and can run on after a cancel. The option pointers refer to
    // that shared state, so they stay valid until the thread ends.
    std::thread([estado, servidor, mensaje, opciones]() mutable {
        opciones.cancelar = &estado->cancelar;
        opciones.aceptado = &estado->aceptado;
        opciones.entregado = &estado->entregado;
        QString error;
        const correo::ResultadoEnvio r = correo::EnviarMensaje(
            servidor, mensaje, [estado](int valor) { estado->progreso = valor; }, &error, opciones);
        estado->error = error;
        estado->resultado = r;
        // Must remain the last write: it publishes the error and the result stored just above.
        estado->terminado.store(true, std::memory_order_release);
    }).detach();

    BotonEnviar->setEnabled(false);
    BotonCancelarEnvio->setVisible(true);
    BotonCancelarEnvio->setEnabled(true);
    Progreso->setValue(0);
    QEventLoop espera;
    QTimer vigia;
    // The progress bar, the end of the send and a cancel are noticed up to 50 milliseconds late.
    vigia.setInterval(50);
    connect(&vigia, &QTimer::timeout, &espera, [this, estado, &espera] {
        Progreso->setValue(estado->progreso);
        // A cancel ends the wait at once, without waiting for the thread to notice the flag.
        if (estado->terminado.load(std::memory_order_acquire) || estado->cancelar)
            espera.quit();
    });
    vigia.start();
    espera.exec();
    vigia.stop();
    // Cleared before any message or closing: while it is set, reject() would just ask for a cancel
    // and a new attempt would be refused. The thread keeps its own share of the state.
    m_envio.reset();
    BotonCancelarEnvio->setVisible(false);
    BotonEnviar->setEnabled(true);

    // This pair stands when the user cancelled and none of the checks below finds that the message
    // went further.
    correo::ResultadoEnvio resultado = correo::ResultadoEnvio::Cancelado;
    QString error = QStringLiteral("Se canceló el envío del correo.");
    // The checks run from the most certain outcome to the least. A send that finished in the same
    // interval as the cancel is reported with its real result, so one that was accepted still
    // counts as sent.
    if (estado->terminado.load(std::memory_order_acquire)) {
        resultado = estado->resultado;
        error = estado->error;
    } else if (estado->aceptado) {
        resultado = correo::ResultadoEnvio::Enviado; // cancelled during the goodbye: it went
    } else if (estado->entregado) {
        error = correo::CanceladoTrasEntregar(); // the server has it all and may send it
    }
    const VentanaMensajes encima(this);
    if (resultado != correo::ResultadoEnvio::Enviado) {
        Progreso->setValue(0);
        registro::escribir(QStringLiteral("Correo no enviado: ") + error);
        // A cancel is the user's own choice, so its text goes without the "ATENCION" heading that
        // a failure gets.
        MostrarAviso(resultado == correo::ResultadoEnvio::Cancelado ? error : QStringLiteral("ATENCION:\r\n") + error);
        return false;
    }
    Progreso->setValue(100);
    // Read by EnviarCorreoConAdjunto after the window closes, so it is set before accept().
    Enviado = true;
    accept();
    return true;
}

// Raises the flag and returns at once. Enviar's timer sees it and ends the wait; the thread stops
// at its own next check.
void TfrmMessageEditor::CancelarEnvio()
{
    if (m_envio)
        m_envio->cancelar = true;
}

// The Escape key, the window's close button and "Cerrar" all arrive here. After a cancel the
// window stays open, and closing it takes a second request.
void TfrmMessageEditor::reject()
{
    // closing the window while it sends stops the send first
    if (m_envio) {
        CancelarEnvio();
        return;
    }
    QDialog::reject();
}

void TfrmMessageEditor::OpcionesAvanzadas()
{
    TOpcionesAvanzadas dialogo(m_remitente, CabecerasAdicionales, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    m_remitente = dialogo.remitenteCampo->text();
    // Reached on acceptance alone, so cancelling keeps the earlier lines. The list is replaced as
    // a whole, which lets the user delete a header by erasing its line.
    CabecerasAdicionales.clear();
    for (const QString &linea : dialogo.cabecerasCampo->toPlainText().split(QLatin1Char('\n'))) {
        // Lines with nothing but blanks are dropped and the rest are kept as typed: "A", "  ", "B"
        // gives two headers.
        if (!linea.trimmed().isEmpty())
            CabecerasAdicionales << linea;
    }
}

// A save here changes the server, the sender and the receipt option for this message. The text
// already in CC and in the memo is not filled in again.
void TfrmMessageEditor::Configuracion()
{
    TfmSetup ajustes(this);
    // The dialog has just loaded its own values from the file; this puts the receipt option in use
    // here over the one it read.
    ajustes.AcuseRecibo->setChecked(m_configuracion.AcuseRecibo);
    if (ajustes.exec() != QDialog::Accepted)
        return;
    // what was just accepted is what this message goes with
    m_configuracion = correo::LeerConfiguracionCorreo();
}

// Calls the slot by name, so the same code serves line edits and text memos, which have no common
// base class declaring these slots. A focused widget without such a slot is left as it is.
void TfrmMessageEditor::editar(const char *metodo)
{
    QWidget *foco = QApplication::focusWidget();
    // Limits the action to widgets inside this window; with the focus elsewhere, or nowhere,
    // nothing happens.
    if (foco && isAncestorOf(foco))
        QMetaObject::invokeMethod(foco, metodo);
}

// Opens the editor and blocks until it closes; the result is true when the message was sent. The
// attachment and the delivery data must be set before exec(), because the first show reads them.
bool EnviarCorreoConAdjunto(const QString &adjunto, const envio::ConfiguracionEnvio &entrega, QWidget *padre)
{
    TfrmMessageEditor editor(padre);
    editor.EstablecerEntrega(entrega);
    // A path that is missing or names a folder is left out, and the editor opens without an
    // attachment.
    if (!adjunto.isEmpty() && QFileInfo(adjunto).isFile())
        editor.FFileAttach = adjunto;
    editor.exec();
    return editor.Enviado;
}
