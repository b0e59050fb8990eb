#include "reports/pedidos/generaralbaranes/tformgeneraralbaranesdesdepedidos.h"

#include "controls/editing/tqndbdatetimepicker.h"
#include "controls/editing/tqndbedit.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/progress/tformprogreso.h"
#include "controls/progress/tqprogressbar.h"
#include "core/components/tqnibstoredproc.h"
#include "core/data/mensajesimple.h"
#include "platform/dataset/dataerror.h"
#include "tests/core/modules/entornomodulos.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What one call of the generation received and what the progress window showed after it.
struct Llamada
{
    QVariant pedido, usuario, serie, interno, numero, fecha, referencia;
    int albaran = 0;
    int posicion = 0;
    QString etiqueta;
};

// Counts the progress windows shown.
class ContadorVentanas : public QObject
{
public:
    int mostradas = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<TFormProgreso *>(o))
            ++mostradas;
        return false;
    }
};

} // namespace

class tst_TFormGenerarAlbaranesDesdePedidos : public QObject
{
    Q_OBJECT

    EntornoModulos e;
    std::unique_ptr<TFormGenerarAlbaranesDesdePedidos> d;
    QList<Llamada> llamadas;
    std::unique_ptr<QTemporaryDir> carpeta;
    QString actualizada; // the sample database once upgraded, which every test copies

    // Orders 500, 501 ... of company 1 (ids 90500 ...), a copy of order 2's header in series "A"
    // with a main agent, one line each of 5 ordered with `pendientes[k]` still to serve; then the
    // session of company 1 (upgraded: the list reads a column the upgrade adds), the list of these
    // orders open in number order, and the dialog.
    void preparar(const QList<int> &pendientes)
    {
        for (int k = 0; k < pendientes.size(); ++k) {
            const int id = 90500 + k;
            const QStringList sql = {
                QStringLiteral("INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, CLIENTE, FECHAPEDIDO, SERIEDOCUMENTO,"
                               " NUMERO, ESTADO, NOMBRECLIENTE, ALMACEN, FORMAPAGO)"
                               " SELECT %1, EMPRESA, CLIENTE, FECHAPEDIDO, SERIEDOCUMENTO, %2, 'P', NOMBRECLIENTE,"
                               " ALMACEN, FORMAPAGO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2")
                    .arg(id)
                    .arg(500 + k),
                QStringLiteral("INSERT INTO AGENTESPEDIDOSVENTA (PEDIDOVENTA, AGENTEVENTA, AGENTEPRINCIPAL)"
                               " SELECT %1, MIN(IDAGENTESVENTA), 1 FROM AGENTESVENTA WHERE EMPRESA = 1")
                    .arg(id),
                QStringLiteral("INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO,"
                               " NOMBREARTICULO, CANTIDADPEDIDASTOCK1, CANTIDADSERVIDASTOCK1, CANTIDADCANCELADASTOCK1,"
                               " PRECIO, PORCENTAJEIVA)"
                               " SELECT %1, %1, 1, ARTICULO, NOMBREARTICULO, 5, %2, 0, 2, 21 FROM LINEASPEDIDOVENTA"
                               " WHERE IDLINEASPEDIDOVENTA = (SELECT MIN(IDLINEASPEDIDOVENTA) FROM LINEASPEDIDOVENTA"
                               " WHERE PEDIDOVENTA = 2)")
                    .arg(id)
                    .arg(5 - pendientes[k]),
            };
            for (const QString &s : sql)
                e.ejecutar(s.toUtf8().constData());
        }
        e.abrirSesion(1);
        TqnIBQuery &lista = *IBDatosVentas->IBQInformePedidosVenta;
        QStringList sql = lista.sql();
        sql << QStringLiteral("  AND PEDIDOSVENTA.NUMERO BETWEEN 500 AND 599") << QStringLiteral("ORDER BY PEDIDOSVENTA.NUMERO");
        lista.setSql(sql);
        lista.open();
        d = std::make_unique<TFormGenerarAlbaranesDesdePedidos>();
        d->show();
        d->AlTerminarPedido = [this] {
            const TqnIBStoredProc &sp = *d->sPasoPedidoAAlbaranVenta;
            Llamada l{sp.param("PARPEDIDOVENTA"), sp.param("PARUSUARIO"), sp.param("PARSERIEDOCUMENTO"),
                      sp.param("PARDOCUMENTOINTERNO"), sp.param("PARNUMEROALBARAN"), sp.param("PARFECHAALBARAN"),
                      sp.param("PARREFERENCIAALBARAN"), sp.param("PARALBARANVENTA").toInt(),
                      d->FormProgreso ? d->FormProgreso->ProgressBar->position() : -1,
                      d->FormProgreso ? d->FormProgreso->LabelMensaje->text() : QString()};
            llamadas << l;
        };
    }

    // The notes with this reference, as "series/number", read through a connection of the test.
    QStringList notas(const QString &referencia)
    {
        return e.leer(QStringLiteral("SELECT SD.CODIGO, A.NUMERO FROM ALBARANESVENTA A"
                                     " JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO"
                                     " WHERE A.REFERENCIAALBARAN = :REF ORDER BY A.NUMERO"),
                      {{QStringLiteral("REF"), referencia}}, [](fb::Statement &st) {
                          return st.value(0).toString().trimmed() + QLatin1Char('/') + st.value(1).toString();
                      });
    }

    int totalNotas()
    {
        return e.leer(QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA"), {},
                      [](fb::Statement &st) { return st.value(0).toInt(); })
            .value(0);
    }

    QStringList campos() const
    {
        return {d->qnDBEditLookupSerie->text(), d->qnDBEditNumero->text(), d->qnDBEditRefAlbaran->text()};
    }

    QList<PresentadorGrabador::Mensaje> &mensajes() { return e.grabador->mensajes; }

private slots:
    // The list reads a column the schema upgrade adds: it runs once, on a copy every test copies.
    void initTestCase()
    {
        carpeta = std::make_unique<QTemporaryDir>();
        actualizada = carpeta->filePath(QStringLiteral("actualizada.fdb"));
        e.preparar();
        e.abrirSesion(1, true);
        e.liberar();
        QVERIFY(QFile::copy(e.file, actualizada));
    }

    void init()
    {
        llamadas.clear();
        e.preparar();
        QFile::remove(e.file);
        QVERIFY(QFile::copy(actualizada, e.file));
        QFile::setPermissions(e.file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void cleanup()
    {
        d.reset();
        e.liberar();
    }

    // First number 1000, four orders of which the second has nothing left: the calls get 1000 to
    // 1003, the notes 1000, 1002 and 1003; the bar steps three times with the note's series,
    // number and the chosen date and time. A second run after it passes no number.
    void numbersFollowTheListedPositions()
    {
        preparar({5, 0, 3, 2});
        d->qnDBEditNumero->setText(QStringLiteral("1000"));
        d->qnDBDateTimePickerFecha->setDateTime(QDateTime(QDate(2024, 1, 15), QTime(10, 30)));
        d->qnDBEditRefAlbaran->setText(QStringLiteral("Ruta 7"));
        d->SpeedButtonIniciarProcesoClick();

        QCOMPARE(llamadas.size(), 4);
        const QList<int> posiciones = {1, 1, 2, 3};
        for (int k = 0; k < 4; ++k) {
            const Llamada &l = llamadas[k];
            QCOMPARE(l.pedido.toInt(), 90500 + k);
            QCOMPARE(l.usuario.toInt(), 2);
            QCOMPARE(l.numero.toInt(), 1000 + k);
            QVERIFY(l.serie.isNull());
            QCOMPARE(l.interno.toInt(), 0);
            QCOMPARE(l.fecha.toDateTime(), QDateTime(QDate(2024, 1, 15), QTime(10, 30)));
            QCOMPARE(l.referencia.toString(), QStringLiteral("Ruta 7"));
            QCOMPARE(l.posicion, posiciones[k]);
        }
        QCOMPARE(llamadas[1].albaran, 0);
        QCOMPARE(llamadas[0].etiqueta, QStringLiteral("Generando Albarán: \r\n( A / 1000 / 15/01/2024 10:30:00)"));
        QCOMPARE(llamadas[1].etiqueta, llamadas[0].etiqueta);
        QCOMPARE(llamadas[3].etiqueta, QStringLiteral("Generando Albarán: \r\n( A / 1003 / 15/01/2024 10:30:00)"));
        QCOMPARE(notas(QStringLiteral("Ruta 7")), (QStringList{"A/1000", "A/1002", "A/1003"}));
        // A note dated at midnight is described without the time.
        e.ejecutar(QStringLiteral("UPDATE ALBARANESVENTA SET FECHAALBARAN = '2024-01-15' WHERE IDALBARANESVENTA = %1")
                       .arg(llamadas[0].albaran)
                       .toUtf8()
                       .constData());
        QCOMPARE(d->DescripcionAlbaran(llamadas[0].albaran), QStringLiteral(" A / 1000 / 15/01/2024"));
        QCOMPARE(mensajes().size(), 1);
        QCOMPARE(mensajes()[0].clase, QStringLiteral("confirmacion"));
        QCOMPARE(mensajes()[0].titulo, QStringLiteral("Confirmar traspaso"));

        // Afterwards the fields are empty, the window gone, the list where the walk left it.
        QCOMPARE(campos(), (QStringList{"", "", ""}));
        QVERIFY(!d->FormProgreso);
        QVERIFY(IBDatosVentas->IBQInformePedidosVenta->isActive());
        QVERIFY(IBDatosVentas->IBQInformePedidosVenta->eof());

        llamadas.clear();
        d->SpeedButtonIniciarProcesoClick();
        QCOMPARE(llamadas.size(), 4);
        for (const Llamada &l : std::as_const(llamadas)) {
            QVERIFY(l.numero.isNull());
            QCOMPARE(l.albaran, 0); // everything was served by the first run
            QCOMPARE(l.etiqueta, QString()); // no note made: the window shows no text
        }
    }

    // A confirmed series shows its next number, read without reserving it, and now; the notes
    // then carry that series and its internal flag. Only the company's series that number sales
    // notes are found.
    void confirmedSeries()
    {
        preparar({2, 2});
        const int antes = totalNotas();
        const auto siguiente = [this] {
            return e.leer(QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) + 1 FROM ALBARANESVENTA"
                                         " WHERE EMPRESA = 1 AND SERIEDOCUMENTO = 3"),
                          {}, [](fb::Statement &st) { return st.value(0).toInt(); })
                .value(0);
        };
        const int esperado = siguiente();

        const QDateTime t0 = QDateTime::currentDateTime().addSecs(-1);
        d->qnDBEditLookupSerie->setText(QStringLiteral("R"));
        d->qnDBEditLookupSerie->CargarDataSetResultadoSinVentana(QStringLiteral("R"), true, false, false);
        const QDateTime t1 = QDateTime::currentDateTime().addSecs(1);
        QCOMPARE(d->idSerieAlbaran(), 3); // company 1's "R", not company 2's
        QCOMPARE(d->documentoInterno(), 1);
        QCOMPARE(d->LabelNombreSerie->text(), QStringLiteral("Reparto en ruta"));
        QCOMPARE(d->qnDBEditNumero->text(), QString::number(esperado));
        QVERIFY(!d->fechaVacia());
        QVERIFY(d->qnDBDateTimePickerFecha->dateTime() >= t0 && d->qnDBDateTimePickerFecha->dateTime() <= t1);
        QCOMPARE(DatosVentas->sObtenerNumeroAlbaranVenta->param("ParActualizar").toInt(), 0);
        QCOMPARE(DatosVentas->sObtenerNumeroAlbaranVenta->param("ParEmpresa").toInt(), 1);
        QCOMPARE(totalNotas(), antes);
        QCOMPARE(siguiente(), esperado); // nothing reserved

        // "B" numbers no sales notes: not found, the confirmed series stays.
        d->qnDBEditLookupSerie->CargarDataSetResultadoSinVentana(QStringLiteral("B"), true, false, false);
        QCOMPARE(d->idSerieAlbaran(), 3);

        d->qnDBEditRefAlbaran->setText(QStringLiteral("En ruta"));
        d->SpeedButtonIniciarProcesoClick();
        QCOMPARE(llamadas.size(), 2);
        for (const Llamada &l : std::as_const(llamadas)) {
            QCOMPARE(l.serie.toInt(), 3);
            QCOMPARE(l.interno.toInt(), 1);
        }
        QCOMPARE(notas(QStringLiteral("En ruta")),
                 (QStringList{QStringLiteral("R/%1").arg(esperado), QStringLiteral("R/%1").arg(esperado + 1)}));
        QCOMPARE(d->LabelNombreSerie->text(), QStringLiteral("Reparto en ruta"));
        QCOMPARE(d->idSerieAlbaran(), 3);
    }

    // The dialog, under its title, explains what the run makes, in a text the user cannot edit,
    // shown whole: no line cut at the bottom, no scroll bar.
    void theExplanation()
    {
        preparar({});
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QCOMPARE(d->windowTitle(), QStringLiteral("  Generar Albaranes Desde Pedidos"));
        QVERIFY(d->Memo1->isReadOnly());
        QVERIFY(d->Memo1->toPlainText().contains(QStringLiteral("se generarán tantos Albaranes como Pedidos de Venta")));
        const QStringList lineas = d->Memo1->toPlainText().split(QLatin1Char('\n'));
        QVERIFY(!d->Memo1->verticalScrollBar()->isVisible());
        const QFontMetrics medidas(d->Memo1->font());
        QVERIFY(lineas.size() * medidas.lineSpacing() <= d->Memo1->viewport()->height());
    }

    // Before a series is confirmed the date shows blank, not the lowest date it holds; the
    // note's number, date and reference light their captions while the user is in them.
    void theNotesDataBoxes()
    {
        preparar({});
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QVERIFY(d->fechaVacia());
        QCOMPARE(d->qnDBDateTimePickerFecha->text().trimmed(), QString());
        const std::pair<QWidget *, const char *> campos[] = {{d->qnDBEditNumero, "Nº Albarán"},
                                                             {d->qnDBDateTimePickerFecha, "Fecha y Hora"},
                                                             {d->qnDBEditRefAlbaran, "Ref. Albarán"}};
        for (const auto &[campo, texto] : campos) {
            const QLabel *titulo = nullptr;
            for (const QLabel *l : d->findChildren<QLabel *>())
                if (l->text() == QString::fromUtf8(texto))
                    titulo = l;
            QVERIFY2(titulo, texto);
            campo->setFocus();
            QCoreApplication::processEvents();
            QVERIFY2(titulo->font().bold(), texto);
            d->Memo1->setFocus();
            QCoreApplication::processEvents();
            QVERIFY2(!titulo->font().bold(), texto);
        }
    }

    // A series of another company is not found, even when it is the only one with that code:
    // nothing is confirmed and no number is read.
    void anotherCompanysSeries()
    {
        e.ejecutar("INSERT INTO SERIESDOCUMENTOS (IDSERIESDOCUMENTOS, EMPRESA, CODIGO, NOMBRE, ALBARANVENTASN,"
                   " DOCUMENTOINTERNO) VALUES (9900, 2, 'Z', 'Solo de la empresa 2', 1, 0)");
        preparar({2});
        d->qnDBEditLookupSerie->setText(QStringLiteral("Z"));
        d->qnDBEditLookupSerie->CargarDataSetResultadoSinVentana(QStringLiteral("Z"), true, false, false);
        QCOMPARE(d->idSerieAlbaran(), 0);
        QVERIFY(d->LabelNombreSerie->text().isEmpty());
        QVERIFY(d->qnDBEditNumero->text().isEmpty());
    }

    // The server refuses the series' next number: the error shows, no number is filled in.
    void theNextNumberFails()
    {
        preparar({2});
        TqnIBStoredProc &sp = *DatosVentas->sObtenerNumeroAlbaranVenta;
        const QString nombre = sp.storedProcName;
        sp.storedProcName = QStringLiteral("PRNUMERONOEXISTE");
        sp.unprepare();
        const qsizetype antes = mensajes().size();
        d->qnDBEditLookupSerie->setText(QStringLiteral("R"));
        d->qnDBEditLookupSerie->CargarDataSetResultadoSinVentana(QStringLiteral("R"), true, false, false);
        sp.storedProcName = nombre;
        sp.unprepare();
        QCOMPARE(mensajes().size(), antes + 1);
        const PresentadorGrabador::Mensaje &m = mensajes().last();
        QVERIFY2((m.texto + m.detalle).contains(QStringLiteral("PRNUMERONOEXISTE")), qPrintable(m.texto + m.detalle));
        QCOMPARE(d->qnDBEditNumero->text(), QString());
    }

    // Not a whole number: the conversion error before any question, nothing called. A refused
    // confirmation says so and makes nothing.
    void nothingIsMadeWithoutANumberOrAYes()
    {
        preparar({1, 1});
        const int antes = totalNotas();
        d->qnDBEditNumero->setText(QStringLiteral("12a"));
        QVERIFY_THROWS_EXCEPTION(data::DataError, d->SpeedButtonIniciarProcesoClick());
        QVERIFY(mensajes().isEmpty());
        QVERIFY(llamadas.isEmpty());

        d->qnDBEditNumero->setText(QStringLiteral("12"));
        d->qnDBEditRefAlbaran->setText(QStringLiteral("No"));
        e.grabador->respuestaConfirmacion = false;
        d->SpeedButtonIniciarProcesoClick();
        QCOMPARE(mensajes().size(), 2);
        QCOMPARE(mensajes()[1].clase, QStringLiteral("aviso"));
        QCOMPARE(mensajes()[1].texto, QStringLiteral("Traspaso cancelado ..."));
        QVERIFY(llamadas.isEmpty());
        QVERIFY(!d->FormProgreso);
        QCOMPARE(totalNotas(), antes);
        QCOMPARE(campos(), (QStringList{"", "12", "No"}));
    }

    // No order listed: the progress window opens and closes, nothing is called, the fields empty.
    void anEmptyList()
    {
        preparar({});
        ContadorVentanas contador;
        qApp->installEventFilter(&contador);
        d->qnDBEditNumero->setText(QStringLiteral("7"));
        d->qnDBEditRefAlbaran->setText(QStringLiteral("Nada"));
        d->SpeedButtonIniciarProcesoClick();
        qApp->removeEventFilter(&contador);
        QCOMPARE(contador.mostradas, 1);
        QVERIFY(!d->FormProgreso);
        QVERIFY(llamadas.isEmpty());
        QCOMPARE(campos(), (QStringList{"", "", ""}));
    }

    // A second connection holds the third order: the first two notes stay committed, the lock
    // notice carries the server's text, the fields keep theirs.
    void aHeldOrderStopsTheRun()
    {
        preparar({1, 1, 1, 1});
        fb::Attachment otra;
        otra.open(testdb::settingsFor(e.file, testdb::Road::Embedded));
        fb::Transaction tr(otra, QStringLiteral("bloqueo"));
        tr.start();
        otra.executeImmediate(tr, QStringLiteral("UPDATE PEDIDOSVENTA SET NOTASPEDIDO = 'en uso' WHERE IDPEDIDOSVENTA = 90502"));

        d->qnDBEditLookupSerie->setText(QStringLiteral("A"));
        d->qnDBEditLookupSerie->CargarDataSetResultadoSinVentana(QStringLiteral("A"), true, false, false);
        d->qnDBEditNumero->setText(QStringLiteral("2000"));
        d->qnDBEditRefAlbaran->setText(QStringLiteral("Bloqueo"));
        d->SpeedButtonIniciarProcesoClick();

        QCOMPARE(llamadas.size(), 2);
        QCOMPARE(notas(QStringLiteral("Bloqueo")), (QStringList{"A/2000", "A/2001"}));
        const PresentadorGrabador::Mensaje &m = mensajes().last();
        QCOMPARE(m.clase, QStringLiteral("error"));
        QCOMPARE(m.texto, QStringLiteral("Aviso"));
        const QString prefijo = QStringLiteral("Coincidencia en el uso del registro.\rOtro usuario lo tiene en uso.\r"
                                               "Inténtelo de nuevo.    -No es un error-\r"
                                               "---------------------------------------\rError FireBird: (");
        QVERIFY2(m.detalle.startsWith(prefijo) && m.detalle.endsWith(QLatin1Char(')')), qPrintable(m.detalle));
        const QString servidor = m.detalle.mid(prefijo.size(), m.detalle.size() - prefijo.size() - 1);
        QVERIFY2(servidor.contains(QStringLiteral("conflict")) || servidor.contains(QStringLiteral("deadlock")),
                 qPrintable(servidor));
        QCOMPARE(campos(), (QStringList{"A", "2000", "Bloqueo"}));
        QVERIFY(d->SpeedButtonIniciarProceso->isEnabled());
        tr.rollback();
    }

    // Any other server error: "Atencion" with the server's message and code; the notes before it
    // stay. With no date chosen the notes take the current moment.
    void anotherServerError()
    {
        e.ejecutar("ALTER TABLE ALBARANESVENTA ADD CONSTRAINT CHK_PRUEBA_NUMERO CHECK (NUMERO <> 3001)");
        preparar({1, 1, 1});
        d->qnDBEditNumero->setText(QStringLiteral("3000"));
        d->qnDBEditRefAlbaran->setText(QStringLiteral("Fallo"));
        const QDateTime t0 = QDateTime::currentDateTime().addSecs(-1);
        d->SpeedButtonIniciarProcesoClick();
        const QDateTime t1 = QDateTime::currentDateTime().addSecs(1);

        QCOMPARE(llamadas.size(), 1);
        QVERIFY(llamadas[0].fecha.toDateTime() >= t0 && llamadas[0].fecha.toDateTime() <= t1);
        QCOMPARE(notas(QStringLiteral("Fallo")), (QStringList{"A/3000"}));
        const PresentadorGrabador::Mensaje &m = mensajes().last();
        QCOMPARE(m.texto, QStringLiteral("Atencion"));
        QVERIFY2(m.detalle.contains(QStringLiteral("CHK_PRUEBA_NUMERO")) && m.detalle.endsWith(QStringLiteral("\r\n335544558")),
                 qPrintable(m.detalle));
        QCOMPARE(campos(), (QStringList{"", "3000", "Fallo"}));
    }

    // While a run goes on neither button works, nor does closing the window.
    void noSecondRunWhileOneRuns()
    {
        preparar({1, 1, 1});
        int confirmaciones = 0;
        d->AlTerminarPedido = [this, &confirmaciones, anterior = d->AlTerminarPedido] {
            anterior();
            QVERIFY(d->enProceso());
            QVERIFY(!d->SpeedButtonIniciarProceso->isEnabled());
            QVERIFY(!d->SpeedButtonCerrar->isEnabled());
            const int n = llamadas.size();
            d->SpeedButtonIniciarProcesoClick();
            d->SpeedButtonCerrar->click();
            d->reject();
            QCOMPARE(llamadas.size(), n);
            confirmaciones = 0;
            for (const auto &m : std::as_const(mensajes()))
                confirmaciones += m.clase == QStringLiteral("confirmacion") ? 1 : 0;
        };
        d->SpeedButtonIniciarProcesoClick();
        QCOMPARE(llamadas.size(), 3);
        QCOMPARE(confirmaciones, 1);
        QVERIFY(d->isVisible());
        QVERIFY(d->SpeedButtonIniciarProceso->isEnabled());
        QVERIFY(d->SpeedButtonCerrar->isEnabled());
    }

    // The opener: with no selection run it says so and shows nothing; otherwise the dialog, owned
    // by the report, is shown modally and freed.
    void theOpener()
    {
        preparar({1});
        QWidget informe;
        QStringList simples;
        const auto previo = setManejadorMensajeSimple([&simples](const QString &t) { simples << t; });
        QPointer<TFormGenerarAlbaranesDesdePedidos> mostrado;
        TFormGenerarAlbaranesDesdePedidos::EjecutarDialogo = [&](TFormGenerarAlbaranesDesdePedidos &dlg) {
            mostrado = &dlg;
            [&] { QCOMPARE(dlg.parentWidget(), &informe); }();
            [&] { QCOMPARE(FormGenerarAlbaranesDesdePedidos.data(), &dlg); }();
            return int(QDialog::Rejected);
        };
        IBDatosVentas->IBQInformePedidosVenta->close();
        AbrirGenerarAlbaranesDesdePedidos(&informe);
        QCOMPARE(simples, QStringList{QStringLiteral("Debe realizar primero la Selección de los Pedidos Deseados.")});
        QVERIFY(!mostrado);

        IBDatosVentas->IBQInformePedidosVenta->open();
        AbrirGenerarAlbaranesDesdePedidos(&informe);
        TFormGenerarAlbaranesDesdePedidos::EjecutarDialogo = nullptr;
        setManejadorMensajeSimple(previo);
        QCOMPARE(simples.size(), 1);
        QVERIFY(mostrado.isNull()); // shown, then freed
        QVERIFY(!FormGenerarAlbaranesDesdePedidos);
        QVERIFY(informe.findChildren<TFormGenerarAlbaranesDesdePedidos *>().isEmpty());
    }
};

QTEST_MAIN(tst_TFormGenerarAlbaranesDesdePedidos)
#include "tst_tformgeneraralbaranesdesdepedidos.moc"
