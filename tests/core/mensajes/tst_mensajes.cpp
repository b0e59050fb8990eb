/*
 * Checks the message functions, the exceptions routed through them and the dialogs that show them.
 * Most tests put a local PresentadorGrabador in place before the call and then compare what it
 * recorded, so no window blocks the run. The title bar and file name tests let real modal dialogs
 * open instead, and a timer started beforehand drives them from inside the dialog's own event
 * loop. No state passes between tests: recorders, dialogs and timers are locals of the test that
 * uses them.
 */
#include "core/mensajes/dialogos.h"
#include "core/mensajes/mensajes.h"
#include "core/mensajes/presentadormensajes.h"
#include "tests/support/presentadorgrabador.h"

#include "platform/firebird/error.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <new>

// Lets IconoAviso travel in a QVariant, which is how addColumn and QFETCH carry a row's values.
Q_DECLARE_METATYPE(IconoAviso)

namespace {

// Wraps an error as an already caught exception. The static type E is what gets stored, so pass
// the concrete class: through a base type the derived part would be sliced away.
template <typename E>
std::exception_ptr como(E error)
{
    return std::make_exception_ptr(std::move(error));
}

} // namespace

// Qt Test runs the private slots as tests; a slot named X_data fills the table, and X then runs
// once per row.
class tst_Mensajes : public QObject
{
    Q_OBJECT

private slots:
    void mensajeKindsChooseTheirPicture_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<IconoAviso>("icono");
        QTest::newRow("1 question mark") << 1 << IconoAviso::Pregunta;
        QTest::newRow("2 exclamation mark") << 2 << IconoAviso::Exclamacion;
        QTest::newRow("3 error cross") << 3 << IconoAviso::Error;
        // Kinds 2 and 4 share a picture, while 0 and 7 both give the pushpin.
        QTest::newRow("4 exclamation mark") << 4 << IconoAviso::Exclamacion;
        QTest::newRow("7 the pushpin, like a notice") << 7 << IconoAviso::Chincheta;
        QTest::newRow("0 the pushpin") << 0 << IconoAviso::Chincheta;
    }
    void mensajeKindsChooseTheirPicture()
    {
        QFETCH(int, tipo);
        QFETCH(IconoAviso, icono);
        PresentadorGrabador grabador;
        // The caption is "Error" in every row, so the picture has to follow from tipo and not from
        // the title.
        MostrarMensaje("Error", "texto", tipo);
        // QCOMPARE leaves the test on failure, so the size check also guards the [0] accesses
        // below.
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].icono, icono);
        QCOMPARE(grabador.mensajes[0].texto, QString("\r\ntexto")); // an empty line first
        QCOMPARE(grabador.mensajes[0].titulo, QString("Error"));
    }

    void tratarExcepcion_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<QStringList>("expected"); // clase|titulo|texto|detalle per message

        QTest::newRow("a silent abort shows nothing") << como(EAbortoSilencioso()) << QStringList{};
        QTest::newRow("a dataset's silent abort shows nothing") << como(data::Abort()) << QStringList{};
        // A notice has no detail, hence the closing bar with nothing after it.
        QTest::newRow("a database error is a notice with the server's text")
            << como(fb::Error("Column unknown NOPE", {fb::gds::DsqlError}))
            << QStringList{"aviso|Aviso|Aviso\r\nColumn unknown NOPE|"};
        QTest::newRow("a record held by another user: the lock text alone")
            << como(fb::Error("deadlock\nupdate conflicts with concurrent update",
                              {fb::gds::Deadlock, fb::gds::UpdateConflict}))
            << QStringList{"error|Aviso|Aviso|Coincidencia en el uso del registro.\rOtro usuario lo tiene en uso.\r"
                           "Inténtelo de nuevo.    -No es un error-\r---------------------------------------\r"
                           "Error InterBase: (deadlock\nupdate conflicts with concurrent update)"};
        // LockConflict alone must give the same lock text as the Deadlock and UpdateConflict pair;
        // only the server text in parentheses differs.
        QTest::newRow("the no-wait lock conflict code as older servers give it")
            << como(fb::Error("lock conflict on no wait transaction", {fb::gds::LockConflict}))
            << QStringList{"error|Aviso|Aviso|Coincidencia en el uso del registro.\rOtro usuario lo tiene en uso.\r"
                           "Inténtelo de nuevo.    -No es un error-\r---------------------------------------\r"
                           "Error InterBase: (lock conflict on no wait transaction)"};
        // The last part is the exception's what(), whose wording belongs to the standard library
        // in use.
        QTest::newRow("out of memory: one error dialog")
            << como(std::bad_alloc()) << QStringList{"error|Aviso|Error de sistema|No hay memoria suficiente\r\rstd::bad_alloc"};
        QTest::newRow("out of resources: one error dialog")
            << como(ERecursosAgotados("too many open files"))
            << QStringList{"error|Aviso|Error de sistema|No hay recursos suficientes\r\rtoo many open files"};
        // The accent matters: QString reads the expected literal as UTF-8, so the what() text has
        // to be decoded the same way to match.
        QTest::newRow("any other error is a notice")
            << como(std::runtime_error("algo falló")) << QStringList{"aviso|Aviso|Aviso\r\nalgo falló|"};
    }
    void tratarExcepcion()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(QStringList, expected);
        PresentadorGrabador grabador;
        // The silent abort is expected in every row, including those that show nothing, so callers
        // are always unwound.
        QVERIFY_THROWS_EXCEPTION(EAbortoSilencioso, MostrarErrorBaseDatos(error));
        QStringList shown;
        for (const auto &m : grabador.mensajes)
            shown << QStringList{m.clase, m.titulo, m.texto, m.detalle}.join('|');
        // Comparing the whole list catches a missing or an extra dialog as well as a changed text.
        QCOMPARE(shown, expected);
        // Every error dialog is followed by the system beep.
        QCOMPARE(grabador.pitidos, int(std::count_if(expected.begin(), expected.end(),
                                                     [](const QString &s) { return s.startsWith("error|"); })));
    }

    void aFailingMessageStillAborts()
    {
        PresentadorGrabador grabador;
        grabador.fallarAlMostrar = true;
        // A failure while showing the message must not escape in place of the silent abort.
        QVERIFY_THROWS_EXCEPTION(EAbortoSilencioso, TratarExcepcion(como(std::runtime_error("x"))));
    }

    void confirmarProceso_data()
    {
        // Three states: true accepts, false cancels, and an empty optional stands for a dialog
        // that could not be shown, which must not count as consent.
        QTest::addColumn<std::optional<bool>>("respuesta");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Aceptar") << std::optional<bool>(true) << true;
        QTest::newRow("Cancelar") << std::optional<bool>(false) << false;
        QTest::newRow("a dialog that cannot be shown answers no") << std::optional<bool>() << false;
    }
    void confirmarProceso()
    {
        QFETCH(std::optional<bool>, respuesta);
        QFETCH(bool, expected);
        PresentadorGrabador grabador;
        grabador.respuestaConfirmacion = respuesta;
        QCOMPARE(ConfirmarProceso("Confirmar", "¿ Seguro ?"), expected);
    }

    void pedirDatoCancelledGivesEmptyText()
    {
        PresentadorGrabador grabador;
        QString texto = "previo";
        // No answer has been set on the recorder yet, which counts as cancelling: the result is
        // false and the earlier "previo" is cleared, not kept.
        QVERIFY(!PedirDato("Guardar", "Nombre", texto));
        QCOMPARE(texto, QString());
        grabador.respuestaPeticion = QString("Columnas ventas");
        QVERIFY(PedirDato("Guardar", "Nombre", texto));
        QCOMPARE(texto, QString("Columnas ventas"));
    }

    void errorDialogTogglesItsDetails()
    {
        TFormDialogoAvisoError dialogo;
        dialogo.setMensajes("corto", "largo");
        QVERIFY(dialogo.detallesVisibles());
        QCOMPARE(dialogo.height(), 300);
        QCOMPARE(dialogo.BotonDetalles->text(), QString("<< D&etalles"));
        // click() runs the connected slots before returning, so the height goes from 300 to 140
        // and back without an event loop. The ampersand in the caption is the keyboard mnemonic.
        dialogo.BotonDetalles->click();
        QCOMPARE(dialogo.height(), 140);
        QCOMPARE(dialogo.BotonDetalles->text(), QString(">> D&etalles"));
        dialogo.BotonDetalles->click();
        QCOMPARE(dialogo.height(), 300);
    }

    void noticeOffersOnlyAceptar()
    {
        TFormDialogoAviso dialogo;
        // Children of a window that is not shown report isVisible() as false, so without this the
        // check on BotonCancelar would prove nothing.
        dialogo.show();
        QVERIFY(dialogo.BotonAceptar->isVisible());
        QVERIFY(!dialogo.BotonCancelar->isVisible());
        QTest::keyClick(&dialogo, Qt::Key_Escape);
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    }

    void titleBarsShowCaptionsWithoutLineBreaks_data()
    {
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("barra");
        QTest::newRow("notice, leading break") << "aviso" << "\r\nNo se puede ejecutar" << "No se puede ejecutar";
        // A break inside the caption, here the pair CR LF, becomes a single space, whereas breaks
        // at either end disappear.
        QTest::newRow("error, break inside") << "error" << "Aviso\r\nde sistema" << "Aviso de sistema";
        QTest::newRow("confirmation, lone CR and LF") << "confirmacion" << "\rConfirmar\n" << "Confirmar";
        // The two leading spaces survive, so a caption without breaks is not trimmed.
        QTest::newRow("request, no break") << "peticion" << "  Guardar columnas" << "  Guardar columnas";
    }

    void titleBarsShowCaptionsWithoutLineBreaks()
    {
        QFETCH(QString, dialogo);
        QFETCH(QString, titulo);
        QFETCH(QString, barra);
        // The Qt dialogs themselves: no recording presenter is installed.
        QString visto;
        // Queued before the call because the dialog blocks; it fires in the dialog's loop. The
        // title is read first, then reject() ends that loop and lets the test go on.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            visto = modal->windowTitle();
            qobject_cast<QDialog *>(modal)->reject();
        });
        QString texto;
        if (dialogo == "aviso")
            MostrarMensaje(titulo, "texto", 3);
        else if (dialogo == "error")
            MostrarErrorTitulo(titulo, "corto", "largo");
        else if (dialogo == "confirmacion")
            ConfirmarProceso(titulo, "mensaje");
        else
            PedirDato(titulo, "mensaje", texto);
        QCOMPARE(visto, barra);
    }

    void aPatternTypedAsFileNameFiltersInsteadOfSaving()
    {
        // The save dialog opens proposing "*.PDF"; pressing Save on it must not save a file called
        // "*.PDF": the pattern filters the list and the dialog waits for a name.
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        QStringList vistos;
        bool abiertoTrasPatron = false;
        QTimer vigia;
        vigia.setInterval(20);
        int paso = 0;
        // Each tick does at most one step, chosen by paso; ticks that find no file dialog open
        // just wait for the next.
        connect(&vigia, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            // This is the object name inside Qt's own widget dialog; a native system dialog would
            // have no such child.
            auto *nombre = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(nombre);
            if (paso == 0) {
                vistos << nombre->text();
                // accept() is protected in QFileDialog, so it is invoked by name. The direct
                // connection makes it finish before isVisible() is read.
                QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
                abiertoTrasPatron = d->isVisible();
                vistos << d->selectedNameFilter();
                nombre->setText(QStringLiteral("informe"));
                ++paso;
            } else if (paso == 1) {
                QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
                ++paso;
            }
        });
        // Must be running before fichero(), which does not return until step 1 accepts "informe".
        vigia.start();
        DialogoFichero d;
        d.modo = DialogoFichero::Modo::Guardar;
        d.titulo = QStringLiteral("Guardar Informe");
        d.filtro = QStringLiteral("Fichero PDF (*.PDF);;Fichero CSV (*.CSV)");
        d.extension = QStringLiteral("PDF");
        d.carpeta = carpeta.path();
        d.nombre = QStringLiteral("*.PDF");
        const std::optional<QString> elegido = PresentadorMensajes().fichero(d);
        vigia.stop();
        // value() yields an empty string when the entry is missing, so a tick that never ran fails
        // the comparison instead of reading out of range.
        QCOMPARE(vistos.value(0), QStringLiteral("*.PDF"));
        QVERIFY(abiertoTrasPatron);
        // The filter is now the bare typed pattern, not the "Fichero PDF (*.PDF)" entry offered in
        // filtro.
        QCOMPARE(vistos.value(1), QStringLiteral("*.PDF"));
        QVERIFY(elegido.has_value());
        // "informe" was typed without a suffix; the extension "PDF" completes it to informe.PDF
        // inside the temporary folder.
        QCOMPARE(*elegido, QDir(carpeta.path()).filePath(QStringLiteral("informe.PDF")));
    }
};

// Supplies main() with the QApplication the dialogs need. The moc include has to come after the
// class, since its Q_OBJECT is declared in a source file.
QTEST_MAIN(tst_Mensajes)
#include "tst_mensajes.moc"
