/*
 * Lets the user turn the sales orders of the open summary query into delivery notes, one stored
 * procedure call per order. Confirming a series stores its id and its internal-document flag, then
 * proposes a number and a date. Starting a run checks the typed number, asks for confirmation,
 * locks the dialog and walks the query from its first row, sending those stored values with each
 * order. The query belongs to the sales data module, and the calls use the session's shared
 * transaction, so both must outlive the dialog. While a run lasts, m_enProceso blocks a second
 * start and every way of closing, because the loop lets pending events through.
 */
#include "reports/pedidos/generaralbaranes/tformgeneraralbaranesdesdepedidos.h"

#include "controls/editing/tqndbdatetimepicker.h"
#include "controls/editing/tqndbedit.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/progress/tformprogreso.h"
#include "controls/progress/tqprogressbar.h"
#include "core/components/tqnibquery.h"
#include "core/components/tqnibstoredproc.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tibdatosventas.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataerror.h"
#include "platform/dataset/field.h"
#include "platform/firebird/error.h"
#include "platform/sqldata/ibtransaction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

// Set by the opener before the dialog runs. As a QPointer it turns null by itself once the dialog
// is destroyed, so a reader has to test it before use.
QPointer<TFormGenerarAlbaranesDesdePedidos> FormGenerarAlbaranesDesdePedidos;
std::function<int(TFormGenerarAlbaranesDesdePedidos &dialogo)> TFormGenerarAlbaranesDesdePedidos::EjecutarDialogo;

namespace {

// The empty first entry leaves a blank line above the text. The memo's fixed height is worked out
// for six lines, so these five fit with one to spare; a longer text needs that height changed too.
const QStringList kMemo = {
    QString(),
    QStringLiteral("  Iniciando éste proceso se generarán tantos Albaranes como Pedidos de Venta se"),
    QStringLiteral("  encuentren previamente seleccionados, pudiendo seleccionar con anterioridad la"),
    QStringLiteral("  Serie y número del primer Albarán, así como la Fecha de los Albaranes y la "),
    QStringLiteral("  Referencia que deseemos."),
};

// The server reports a row another transaction holds with this code.
constexpr long kConflictoBloqueo = 335544345;

// Reads one column of the row the lookup has found. With no result set, a closed one or a column
// it lacks, the answer is an invalid QVariant, which the callers' toInt() and toString() turn into
// 0 and an empty text.
QVariant valorResultado(TqnDBEditLookup *e, const char *campo)
{
    data::DataSet *ds = e->DataSetResultado();
    const data::Field *f = ds && ds->isActive() ? ds->findField(QLatin1String(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

QLabel *etiqueta(const QString &texto, QWidget *padre)
{
    return new QLabel(texto, padre);
}

// The server's error shown as the generation shows it: a held row as a notice that it is no
// error, anything else with its code.
void mostrarErrorServidor(const fb::Error &e)
{
    // Either test is enough: the specific server code, or whatever the error class itself counts
    // as a lock conflict.
    if (e.hasCode(kConflictoBloqueo) || e.isLockConflict()) {
        MostrarError(QStringLiteral("Aviso"),
                     QStringLiteral("Coincidencia en el uso del registro.\rOtro usuario lo tiene en uso.\r"
                                    "Inténtelo de nuevo.    -No es un error-\r"
                                    "---------------------------------------\rError FireBird: (")
                         + e.message() + QLatin1Char(')'));
        return;
    }
    MostrarError(QStringLiteral("Atencion"), e.message() + QStringLiteral("\r\n") + QString::number(e.code()));
}

} // namespace

// Builds the widgets, prepares the stored procedure and connects the handlers. The order matters
// in two places: the date field needs its minimum before it can be blanked, and the last call
// needs the series lookup to exist.
TFormGenerarAlbaranesDesdePedidos::TFormGenerarAlbaranesDesdePedidos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormGenerarAlbaranesDesdePedidos"));
    setWindowTitle(QStringLiteral("  Generar Albaranes Desde Pedidos"));
    auto *l = new QVBoxLayout(this);

    auto *banda = new QLabel(QStringLiteral("Generar Albaranes Desde Pedidos"), this);
    banda->setObjectName(QStringLiteral("LabelTitulo"));
    banda->setAlignment(Qt::AlignCenter);
    banda->setAutoFillBackground(true);
    banda->setStyleSheet(QStringLiteral("background-color: rgb(128,128,128); color: white; font-weight: bold;"
                                        " padding: 6px;"));
    QFont titulo = banda->font();
    titulo.setPointSize(titulo.pointSize() + 4);
    banda->setFont(titulo);
    l->addWidget(banda);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(kMemo.join(QLatin1Char('\n')));
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 6 + 12);
    l->addWidget(Memo1);

    auto *grupo = new QGroupBox(QStringLiteral("  Datos Albarán...  "), this);
    auto *g = new QGridLayout(grupo);
    qnDBEditLookupSerie = new TqnDBEditLookup(grupo);
    qnDBEditLookupSerie->setObjectName(QStringLiteral("qnDBEditLookupSerie"));
    // The dialog can also be built without a session; the lookup and the procedure then simply
    // have no database.
    qnDBEditLookupSerie->DataBase = DatosSesion ? DatosSesion->BaseDatosTessara : nullptr;
    // Offers just the series flagged for sales delivery notes. IdSeriesDocumentos and
    // DocumentoInterno are not among the columns set up for display, but the confirm handler reads
    // them by name, so they must stay in the SELECT.
    qnDBEditLookupSerie->setSQL({QStringLiteral("SELECT Codigo, Nombre, IdSeriesDocumentos, DocumentoInterno"),
                                 QStringLiteral("FROM SeriesDocumentos"), QStringLiteral("WHERE (ALBARANVENTASN = 1)")});
    qnDBEditLookupSerie->FormatoCampos = {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")};
    qnDBEditLookupSerie->setOpcionesBusqueda(TOpcion::Filtrar_por_Empresa);
    qnDBEditLookupSerie->Ventana_Scan_Grande = false;
    LabelNombreSerie = new QLabel(grupo);
    LabelNombreSerie->setObjectName(QStringLiteral("LabelNombreSerie"));
    LabelNombreSerie->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    qnDBEditNumero = new TqnDBEdit(grupo);
    qnDBEditNumero->setObjectName(QStringLiteral("qnDBEditNumero"));
    qnDBDateTimePickerFecha = new TqnDBDateTimePicker(grupo);
    qnDBDateTimePickerFecha->setObjectName(QStringLiteral("qnDBDateTimePickerFecha"));
    qnDBDateTimePickerFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The field holds no date until a series is confirmed: its lowest value shows as blank.
    qnDBDateTimePickerFecha->setMinimumDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    qnDBDateTimePickerFecha->setSpecialValueText(QStringLiteral(" "));
    // Has to follow setMinimumDateTime, since blanking copies that minimum into the field.
    vaciarFecha();
    qnDBEditRefAlbaran = new TqnDBEdit(grupo);
    qnDBEditRefAlbaran->setObjectName(QStringLiteral("qnDBEditRefAlbaran"));

    QLabel *lSerie = etiqueta(QStringLiteral("Serie"), grupo);
    QLabel *lNumero = etiqueta(QStringLiteral("Nº Albarán"), grupo);
    QLabel *lFecha = etiqueta(QStringLiteral("Fecha y Hora"), grupo);
    QLabel *lRef = etiqueta(QStringLiteral("Ref. Albarán"), grupo);
    qnDBEditNumero->etiquetas.setEtiqueta1(lNumero);
    qnDBEditNumero->etiquetas.Etiqueta = true;
    qnDBDateTimePickerFecha->etiquetas.setEtiqueta1(lFecha);
    qnDBDateTimePickerFecha->etiquetas.Etiqueta = true;
    qnDBEditRefAlbaran->etiquetas.setEtiqueta1(lRef);
    qnDBEditRefAlbaran->etiquetas.Etiqueta = true;
    g->addWidget(lSerie, 0, 0);
    g->addWidget(qnDBEditLookupSerie, 0, 1);
    g->addWidget(LabelNombreSerie, 0, 2, 1, 2);
    g->addWidget(lNumero, 1, 0);
    g->addWidget(qnDBEditNumero, 1, 1);
    g->addWidget(lFecha, 1, 2);
    g->addWidget(qnDBDateTimePickerFecha, 1, 3);
    g->addWidget(lRef, 2, 0);
    g->addWidget(qnDBEditRefAlbaran, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    l->addWidget(grupo);

    auto *botones = new QHBoxLayout;
    SpeedButtonIniciarProceso = new QPushButton(QStringLiteral("Iniciar Proceso"), this);
    SpeedButtonIniciarProceso->setObjectName(QStringLiteral("SpeedButtonIniciarProceso"));
    // Qt makes the push buttons of a dialog auto-default, so Enter in a field could press one of
    // them. Turning this off on both buttons keeps Enter from starting a run or closing the
    // window.
    SpeedButtonIniciarProceso->setAutoDefault(false);
    SpeedButtonCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    SpeedButtonCerrar->setObjectName(QStringLiteral("SpeedButtonCerrar"));
    SpeedButtonCerrar->setToolTip(QStringLiteral("Cerrar ventana"));
    SpeedButtonCerrar->setAutoDefault(false);
    botones->addWidget(SpeedButtonIniciarProceso);
    botones->addStretch(1);
    botones->addWidget(SpeedButtonCerrar);
    l->addLayout(botones);
    resize(620, 340);

    // One procedure object serves all the orders of a run; generar prepares it anew and fills its
    // parameters for each call.
    sPasoPedidoAAlbaranVenta = new TqnIBStoredProc(this);
    sPasoPedidoAAlbaranVenta->setObjectName(QStringLiteral("sPasoPedidoAAlbaranVenta"));
    sPasoPedidoAAlbaranVenta->storedProcName = QStringLiteral("PRPLANTILLAPEDIDOAALBARANVENTA");
    if (DatosSesion) {
        sPasoPedidoAAlbaranVenta->setDatabase(DatosSesion->BaseDatosTessara);
        // This is the same session transaction that generar commits before each call.
        sPasoPedidoAAlbaranVenta->setTransaction(DatosSesion->IBTransaccion);
    }

    qnDBEditLookupSerie->OnEnter = [this](QObject *) { qnDBEditLookupSerieEnter(); };
    qnDBEditLookupSerie->OnConfirmarCambios = [this](QObject *) { qnDBEditLookupSerieConfirmarCambios(); };
    connect(SpeedButtonIniciarProceso, &QPushButton::clicked, this, [this] { SpeedButtonIniciarProcesoClick(); });
    connect(SpeedButtonCerrar, &QPushButton::clicked, this, [this] { SpeedButtonCerrarClick(); });

    DocumentoInterno = 0;
    // The search lists the session company's series even before the field is entered.
    qnDBEditLookupSerieEnter();
}

TFormGenerarAlbaranesDesdePedidos::~TFormGenerarAlbaranesDesdePedidos()
{
    // Clears the global only if it still points here, so destroying one dialog does not wipe the
    // pointer to another.
    if (FormGenerarAlbaranesDesdePedidos == this)
        FormGenerarAlbaranesDesdePedidos = nullptr;
}

bool TFormGenerarAlbaranesDesdePedidos::fechaVacia() const
{
    // The minimum, 30/12/1899 00:00, stands for "no date", so that exact moment cannot be used as
    // a real one.
    return qnDBDateTimePickerFecha->dateTime() == qnDBDateTimePickerFecha->minimumDateTime();
}

void TFormGenerarAlbaranesDesdePedidos::vaciarFecha()
{
    qnDBDateTimePickerFecha->setDateTime(qnDBDateTimePickerFecha->minimumDateTime());
}

// Sets the company again each time the field is entered, so the search follows the session's
// current company and not the one in force when the dialog was built.
void TFormGenerarAlbaranesDesdePedidos::qnDBEditLookupSerieEnter()
{
    qnDBEditLookupSerie->ValorGrupoEmpresas = IdEmpresaSesion;
}

// Takes over the confirmed series and proposes the number and date of the first note. The series
// values are stored before the server is asked, so they hold even when the number cannot be read.
void TFormGenerarAlbaranesDesdePedidos::qnDBEditLookupSerieConfirmarCambios()
{
    // When the lookup has no row, both ids become 0. generar then sends a null series, while
    // DocumentoInterno is sent as 0.
    DocumentoInterno = valorResultado(qnDBEditLookupSerie, "DOCUMENTOINTERNO").toInt();
    IdSerieAlbaran = valorResultado(qnDBEditLookupSerie, "IDSERIESDOCUMENTOS").toInt();
    LabelNombreSerie->setText(valorResultado(qnDBEditLookupSerie, "NOMBRE").toString());
    if (!DatosVentas)
        return;
    // The next number of the series, read without reserving it.
    TqnIBStoredProc &sp = *DatosVentas->sObtenerNumeroAlbaranVenta;
    try {
        // A retaining commit closes the work done so far but keeps the transaction context, so
        // queries open in it stay usable. A plain commit would close them.
        if (DatosSesion && DatosSesion->IBTransaccion->inTransaction())
            DatosSesion->IBTransaccion->commitRetaining();
        sp.unprepare();
        sp.Preparar();
        sp.setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
        sp.setParam(QStringLiteral("ParSerieDocumento"), IdSerieAlbaran);
        sp.setParam(QStringLiteral("ParActualizar"), 0);
        sp.Ejecutar();
        // Number and date change only after the call has succeeded; a failure leaves both fields
        // as they were. The number is a proposal that the user may overwrite or clear.
        qnDBEditNumero->setText(QString::number(sp.param(QStringLiteral("ParNumeroAlbaran")).toInt()));
        qnDBDateTimePickerFecha->setDateTime(QDateTime::currentDateTime());
    } catch (const fb::Error &) {
        // No exception leaves this handler: server errors are shown with their own details, an
        // Abort ends silently, and the rest get a general notice.
        MostrarErrorYContinuar(std::current_exception());
    } catch (const data::Abort &) {
    } catch (...) {
        MostrarAviso(QStringLiteral("Error al buscar número de albarán ..."));
    }
}

// Runs in a fixed order: number check, confirmation, lock, generation. Nothing is locked or
// written before the user has agreed, so the early exits have nothing to undo.
void TFormGenerarAlbaranesDesdePedidos::SpeedButtonIniciarProcesoClick()
{
    // The disabled button already stops clicks, but the handler is public and can be called
    // directly during a run.
    if (m_enProceso)
        return;
    // The first number as typed: empty is none, anything but a whole number stops here.
    const QString texto = qnDBEditNumero->text();
    // Zero means "no number chosen". generar tests for greater than 0, so a typed 0 or a negative
    // number has the same effect as an empty field.
    int primero = 0;
    if (!texto.isEmpty()) {
        bool ok = false;
        primero = texto.toInt(&ok);
        if (!ok)
            throw data::DataError(QStringLiteral("'%1' no es un valor entero válido").arg(texto));
    }
    if (!ConfirmarProceso(QStringLiteral("Confirmar traspaso"),
                          QStringLiteral("\r\n\r\n¿ Confirma el traspaso\n\rde Pedidos a Albaranes ?"))) {
        MostrarAviso(QStringLiteral("Traspaso cancelado ..."));
        return;
    }
    m_enProceso = true;
    SpeedButtonIniciarProceso->setEnabled(false);
    SpeedButtonCerrar->setEnabled(false);
    // Unlocks the dialog from a destructor, so the buttons come back whether generar finishes,
    // returns early on a server error or throws. The dialog must still be alive at that moment.
    struct Fin
    {
        TFormGenerarAlbaranesDesdePedidos *f;
        ~Fin()
        {
            f->m_enProceso = false;
            f->SpeedButtonIniciarProceso->setEnabled(true);
            f->SpeedButtonCerrar->setEnabled(true);
        }
    } fin{this};
    generar(primero);
}

// Walks the orders and calls the procedure for each one. A server error is shown and ends the run
// there, so the orders after it are not attempted; other exceptions pass to the caller.
void TFormGenerarAlbaranesDesdePedidos::generar(int primerNumero)
{
    TqnIBQuery &pedidos = *IBDatosVentas->IBQInformePedidosVenta;
    // Frees a progress window still held from an earlier run. The QPointer is null if there is
    // none, and deleting null does nothing.
    delete FormProgreso;
    FormProgreso = new TFormProgreso(this);
    // The query is shared and may stand on any row, so the walk starts by going back to the first
    // one.
    pedidos.first();
    FormProgreso->LabelMensaje->clear();
    FormProgreso->show();
    FormProgreso->ProgressBar->setPosition(0);
    FormProgreso->ProgressBar->setMaximum(pedidos.recordCount());

    TqnIBStoredProc &sp = *sPasoPedidoAAlbaranVenta;
    int k = 0;
    while (!pedidos.eof()) {
        try {
            // Committed with retaining so that the context survives from one order to the next
            // while the order query is still being read.
            if (DatosSesion && DatosSesion->IBTransaccion->inTransaction())
                DatosSesion->IBTransaccion->commitRetaining();
            sp.unprepare();
            sp.Preparar();
            sp.setParam(QStringLiteral("PARPEDIDOVENTA"), pedidos.fieldByName(QStringLiteral("IdPedidosVenta"))->value());
            sp.setParam(QStringLiteral("PARUSUARIO"), IdUsuarioSesion);
            // Without a confirmed series the id is 0 and the procedure receives null instead of a
            // series that does not exist.
            sp.setParam(QStringLiteral("PARSERIEDOCUMENTO"), IdSerieAlbaran > 0 ? QVariant(IdSerieAlbaran) : QVariant());
            sp.setParam(QStringLiteral("PARDOCUMENTOINTERNO"), DocumentoInterno);
            // k counts the orders handled, not the notes made. With 100 typed, three orders get
            // 100, 101 and 102; if the second makes no note, the third still gets 102. With no
            // number typed, each call receives null.
            sp.setParam(QStringLiteral("PARNUMEROALBARAN"), primerNumero > 0 ? QVariant(primerNumero + k) : QVariant());
            // A chosen date is the same for the whole run. A blank one is replaced by the current
            // time at each call, so the notes of one run may differ by seconds.
            sp.setParam(QStringLiteral("PARFECHAALBARAN"),
                        fechaVacia() ? QDateTime::currentDateTime() : qnDBDateTimePickerFecha->dateTime());
            sp.setParam(QStringLiteral("PARREFERENCIAALBARAN"), qnDBEditRefAlbaran->text());
            sp.Ejecutar();
        } catch (const fb::Error &e) {
            // The notes made so far stay: each was committed as its call returned.
            mostrarErrorServidor(e);
            return;
        }
        // The procedure returns the id of the note. When it is 0 there is nothing to describe, and
        // the bar does not advance for that order.
        const int albaran = sp.param(QStringLiteral("PARALBARANVENTA")).toInt();
        if (albaran != 0 && FormProgreso) {
            FormProgreso->PanelFondo->repaint();
            FormProgreso->PanelProgreso->repaint();
            // Runs pending events so the windows keep painting during the loop. User input is
            // handled here too, which is why starting and closing test m_enProceso.
            QCoreApplication::processEvents();
            FormProgreso->LabelMensaje->setText(QStringLiteral("Generando Albarán: \r\n(") + DescripcionAlbaran(albaran)
                                                + QLatin1Char(')'));
            FormProgreso->LabelMensaje->repaint();
            FormProgreso->ProgressBar->StepIt();
        }
        ++k;
        // Called before moving on, so the query still stands on the order just handled.
        if (AlTerminarPedido)
            AlTerminarPedido();
        pedidos.next();
    }
    // Reached only when the walk got to the end; after a server error the typed values stay in
    // their fields.
    qnDBEditLookupSerie->setText(QString());
    qnDBEditNumero->clear();
    qnDBEditRefAlbaran->clear();
    if (FormProgreso) {
        FormProgreso->close();
        delete FormProgreso;
    }
}

// Uses a query of its own, so the order query being walked is not touched. The LEFT JOIN still
// finds a note whose series has no matching row.
QString TFormGenerarAlbaranesDesdePedidos::DescripcionAlbaran(int idAlbaran) const
{
    try {
        TqnIBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QStringLiteral("SELECT SD.CODIGO, A.NUMERO, A.FECHAALBARAN FROM ALBARANESVENTA A"
                                " LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO"
                                " WHERE A.IDALBARANESVENTA = :IdAlbaran"));
        q.setParam(QStringLiteral("IdAlbaran"), idAlbaran);
        q.open();
        const QString texto = QLatin1Char(' ') + q.fieldByName(QStringLiteral("CODIGO"))->asString()
                              + QStringLiteral(" / ") + q.fieldByName(QStringLiteral("NUMERO"))->asString()
                              + QStringLiteral(" / ") + q.fieldByName(QStringLiteral("FECHAALBARAN"))->asString();
        q.close();
        return texto;
    } catch (...) {
        // The text is only for the progress window, so a failed read must not stop the run; the
        // message then shows empty brackets.
        return {};
    }
}

void TFormGenerarAlbaranesDesdePedidos::SpeedButtonCerrarClick()
{
    if (m_enProceso)
        return;
    // Goes through reject, the same path as the Escape key.
    reject();
}

void TFormGenerarAlbaranesDesdePedidos::reject()
{
    // Not while a run goes on: the opener would free the dialog under the loop.
    if (m_enProceso)
        return;
    QDialog::reject();
}

// The window frame's close button arrives as this event. Ignoring it during a run keeps the window
// open; otherwise QDialog handles it as usual.
void TFormGenerarAlbaranesDesdePedidos::closeEvent(QCloseEvent *event)
{
    if (m_enProceso) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// When the hook is set it supplies the result and no modal loop starts here.
int TFormGenerarAlbaranesDesdePedidos::Ejecutar()
{
    return EjecutarDialogo ? EjecutarDialogo(*this) : exec();
}

void AbrirGenerarAlbaranesDesdePedidos(QWidget *propietario)
{
    // The query has to be open, but it may be empty: the dialog then opens and a run finds no
    // orders to handle.
    if (!IBDatosVentas || !IBDatosVentas->IBQInformePedidosVenta->isActive()) {
        MostrarMensajeSimple(QStringLiteral("Debe realizar primero la Selección de los Pedidos Deseados."));
        return;
    }
    // The unique_ptr frees the dialog on return, and also if running it throws, without waiting
    // for the Qt parent to be destroyed.
    std::unique_ptr<TFormGenerarAlbaranesDesdePedidos> dialogo(new TFormGenerarAlbaranesDesdePedidos(propietario));
    FormGenerarAlbaranesDesdePedidos = dialogo.get();
    dialogo->Ejecutar();
}
