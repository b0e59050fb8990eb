/*
 * Drives the report preview window as a user would: prepares a small customer report, opens the
 * window on its pages, presses keys and triggers actions, then checks the labels, the files on
 * disk and the dialogs recorded. Many tests go through ventana(), while those about the preparing
 * itself run their own engine through Preparar(). The tests share a temporary folder, one customer
 * dataset and the window's static hooks, so what a test leaves there can reach the next one.
 * Settings for the hand-off file have to be written before the window opens, because it keeps the
 * values read then.
 */
#include "core/mensajes/dialogos.h"
#include "core/mensajes/presentadormensajes.h"
#include "listings/impresion/ficheroenvio.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "platform/ini/inifile.h"
#include "platform/report/designer/designersettings.h"
#include "platform/report/designer/designerwindow.h"
#include "platform/report/model/datasetregistry.h"
#include "platform/report/render/qrpfile.h"
#include "platform/report/render/reportengine.h"
#include "tests/platform/report/support/memorydataset.h"
#include "tests/support/presentadorgrabador.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>

using report::test::MemoryDataSet;

namespace {

// One customer per page: the detail band fills the page.
QByteArray plantillaClientes(int altoDetalle)
{
    // With the 250 the tests pass as height no second band fits on a page, so N rows give N pages,
    // and the page counts checked below rely on that. The DataSet name must be the one the rows
    // are offered under, and the Title comes back as the name of the print job and in the window
    // title.
    return QByteArray("object L: TMRReport\n"
                      "  Title = 'Clientes'\n"
                      "  DataSet = 'qClientes'\n"
                      "  Font.Name = 'DejaVu Sans'\n"
                      "  object D: TMRBand\n"
                      "    BandType = rbDetail\n"
                      "    Height = ") + QByteArray::number(altoDetalle) + "\n"
           "    object N: TMRDBText\n"
           "      Left = 10\n      Top = 10\n      Width = 80\n      Height = 8\n"
           "      Font.Size = 20\n"
           "      DataSet = 'qClientes'\n      DataField = 'NOMBRE'\n"
           "    end\n"
           "  end\n"
           "end\n";
}

} // namespace

// The preview window: pages shown while they are prepared, navigation, search, save by
// extension, and the file it saves and sends as the hand-off file names it.
class tst_TQRStandardPreview : public QObject
{
    Q_OBJECT

    QTemporaryDir m_carpeta;
    // Stands in for the real dialogs: it records messages and file dialogs and answers the latter
    // from respuestaFichero and respuestaFiltro. Without it the real dialogs open and wait for
    // somebody, which one test below wants on purpose.
    std::unique_ptr<PresentadorGrabador> m_grabador;
    // Shared by the tests and handed to the engines by pointer. The field is added once for the
    // run, the rows are replaced by each test that uses them.
    MemoryDataSet m_clientes{QStringLiteral("qClientes")};
    report::ReportEngine m_motor;
    // One entry per call to the mail hook. An empty string in the list means a mail without
    // attachment; an empty list means the hook was not called.
    QStringList m_adjuntos;
    // The settings that came with each entry of m_adjuntos, in the same order.
    QList<envio::ConfiguracionEnvio> m_entregas;

    // A window on the pages of `clientes` customers, one per page, already prepared.
    TQRStandardPreview *ventana(int clientes)
    {
        // Rows of the previous test are still there; left in place they would add pages.
        m_clientes.clearRows();
        for (int i = 1; i <= clientes; ++i)
            m_clientes.addRow({QStringLiteral("Cliente %1").arg(i)});
        // The engine ends with this function, while the window lives on with the pages it was
        // given.
        report::ReportEngine motor;
        motor.offerDataSet(m_clientes.name(), &m_clientes);
        // Failure is told by a null pointer, since QVERIFY returns without a value and cannot be
        // used in a function that returns one.
        if (!motor.loadFromBlob(plantillaClientes(250)))
            return nullptr;
        QString error;
        if (!motor.prepare(&error))
            return nullptr;
        // No parent owns the window: it goes when it closes itself or when cleanup() deletes it.
        // The fixed size keeps the scrolling tests independent of the screen.
        auto *w = new TQRStandardPreview(motor.pages());
        w->resize(1000, 800);
        w->show();
        return w;
    }

    // Writes the keys under [Configuracion] of the hand-off file. Call it before ventana(): a
    // window already open does not take them up.
    void escribirEnvio(const QList<std::pair<const char *, QString>> &claves)
    {
        IniFile ini(envio::FicheroDirecciones());
        for (const auto &[clave, valor] : claves)
            ini.writeString(QStringLiteral("Configuracion"), QLatin1String(clave), valor);
        // A failure here returns from this helper alone; the calling test is marked as failed but
        // goes on.
        QVERIFY(ini.save());
    }

    // The folder and what is in it are removed when the test object is destroyed, but files stay
    // from one test to the next.
    QString ruta(const QString &nombre) const { return m_carpeta.filePath(nombre); }
    //! A file of the attachments folder, where the print dialog names the file to save and send.
    QString adjunto(const QString &nombre) const { return QDir(envio::CarpetaAdjuntos()).filePath(nombre); }

private slots:
    // Runs once, before the first test, and sets what the whole run shares.
    void initTestCase()
    {
        QVERIFY(m_carpeta.isValid());
        // Added here and not in ventana(), which runs many times and would add the column again on
        // each call.
        m_clientes.addField(QStringLiteral("NOMBRE"));
        // Has to come before the attachments folder is created, so that the hand-off file and the
        // attachments are looked for under the temporary folder and not in the user's own.
        envio::SetCarpeta(m_carpeta.path());
        QVERIFY(QDir().mkpath(envio::CarpetaAdjuntos()));
        // The hook is static, so it serves all the windows of the run. It sends nothing: it notes
        // what it was given and reports success. Its parameter hides the adjunto() method inside
        // the lambda.
        TQRStandardPreview::EnvioEmail = [this](const QString &adjunto, const envio::ConfiguracionEnvio &entrega, QWidget *) {
            m_entregas << entrega;
            m_adjuntos << adjunto;
            return true;
        };
    }

    // Qt runs this before each test and before each row of a data-driven one, so a row does not
    // see the messages or attachments of the row before it.
    void init()
    {
        m_grabador = std::make_unique<PresentadorGrabador>();
        m_adjuntos.clear();
        m_entregas.clear();
        // Without the file a window opens with its default settings; a test that needs others
        // writes them itself.
        QFile::remove(envio::FicheroDirecciones());
    }

    void cleanup()
    {
        // The windows are collected first and deleted afterwards. If deleting one takes another
        // with it, its QPointer turns null, and deleting null does nothing.
        QList<QPointer<TQRStandardPreview>> vistas;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *v = qobject_cast<TQRStandardPreview *>(w))
                vistas << v;
        }
        qDeleteAll(vistas);
        // Released after the windows, so that a message raised while they are destroyed still
        // meets the recorder and not a real dialog that would block the run.
        m_grabador.reset();
    }

    // Both ways a preview opens (prepared pages, an engine whose pages it prepares) cover the
    // screen's work area: maximised, and at that size too where nothing maximises the window
    // (no window manager) or once the user restores it.
    void opensAtTheScreensSize()
    {
        m_clientes.clearRows();
        for (int i = 1; i <= 3; ++i)
            m_clientes.addRow({QStringLiteral("Cliente %1").arg(i)});
        // Each way gets an engine of its own, since the live one must start without prepared
        // pages.
        for (bool motorEnVivo : {false, true}) {
            report::ReportEngine motor;
            motor.offerDataSet(m_clientes.name(), &m_clientes);
            QVERIFY(motor.loadFromBlob(plantillaClientes(250)));
            QPointer<TQRStandardPreview> w;
            // A window made empty has its pages filled in by Preparar(), which runs the engine;
            // the other branch prepares first and hands over finished pages.
            if (motorEnVivo) {
                w = new TQRStandardPreview;
                QVERIFY(w->Preparar(motor));
            } else {
                QVERIFY(motor.prepare());
                w = MostrarVistaPrevia(motor.pages());
            }
            QVERIFY(w);
            // Lets the pending show and resize events be handled before the geometry is read.
            QCoreApplication::processEvents();
            const QRect pantalla = w->screen()->availableGeometry();
            QVERIFY(w->isMaximized());
            // normalGeometry() is the size the window goes back to when it is restored, so this
            // covers the case where the user leaves the maximised state.
            QCOMPARE(w->normalGeometry().size(), pantalla.size());
            // The real size may fall up to a tenth short: on a screen with 1920 available, 1728 or
            // more passes.
            QVERIFY2(w->size().width() >= pantalla.width() * 9 / 10,
                     qPrintable(QStringLiteral("%1 x %2").arg(w->width()).arg(w->height())));
            // Deleted inside the round, before the engine it may have used goes out of scope.
            delete w;
        }
    }

    // Each row starts on page desde of a ten-page report, presses the key, with Ctrl if control is
    // 1, and expects pagina. Pages count from 1. At either end the key leaves the page as it is:
    // Page Down on 10 gives 10, with no turning round to 1.
    void navigationKeys_data()
    {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("pagina");
        QTest::newRow("Page Down with Ctrl on page 1 goes to the last") << 1 << int(Qt::Key_PageDown) << 1 << 10;
        QTest::newRow("Page Down goes to the next") << 1 << int(Qt::Key_PageDown) << 0 << 2;
        QTest::newRow("Page Down on the last stays") << 10 << int(Qt::Key_PageDown) << 0 << 10;
        QTest::newRow("Page Up goes to the previous") << 5 << int(Qt::Key_PageUp) << 0 << 4;
        QTest::newRow("Page Up with Ctrl goes to the first") << 7 << int(Qt::Key_PageUp) << 1 << 1;
        QTest::newRow("Page Up on page 1 stays") << 1 << int(Qt::Key_PageUp) << 0 << 1;
        QTest::newRow("End goes to the last") << 3 << int(Qt::Key_End) << 0 << 10;
        QTest::newRow("Home goes to the first") << 8 << int(Qt::Key_Home) << 0 << 1;
    }
    void navigationKeys()
    {
        QFETCH(int, desde);
        QFETCH(int, tecla);
        QFETCH(int, control);
        QFETCH(int, pagina);
        TQRStandardPreview *w = ventana(10);
        QVERIFY(w);
        QCOMPARE(w->NumeroPaginas(), 10);
        w->SelectPage(desde);
        // the page area has the focus: the window sees the key first
        QTest::keyClick(w->AreaDesplazamiento->viewport(), Qt::Key(tecla), control ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(w->PaginaActual(), pagina);
        // The page number appears in two labels and in the thumbnails, and all three have to
        // follow the keys.
        QCOMPARE(w->PanelPagina->text(), QStringLiteral("Página %1 de 10").arg(pagina));
        QCOMPARE(w->PanelNumeroPagina->text(), w->PanelPagina->text());
        // Thumbnail rows count from 0, so page 10 is row 9.
        QCOMPARE(w->Miniaturas->currentIndex().row(), pagina - 1);
    }

    void arrowKeysScrollThenTurnThePage()
    {
        TQRStandardPreview *w = ventana(3);
        w->SetModoZoom(TQRStandardPreview::ModoZoom::Porcentaje);  // the page is taller than the window
        QScrollBar *barra = w->AreaDesplazamiento->verticalScrollBar();
        // The range of the scroll bar follows the new zoom once the layout events have run.
        QCoreApplication::processEvents();
        // The page must overflow by more than one step; otherwise the first Down would be cut
        // short at the maximum and could not show the full 43.
        QVERIFY(barra->maximum() > 43);
        QCOMPARE(barra->value(), 0);
        QWidget *area = w->AreaDesplazamiento->viewport();
        QTest::keyClick(area, Qt::Key_Down);
        QCOMPARE(barra->value(), 43);
        QCOMPARE(w->PaginaActual(), 1);
        // down to the bottom, then one more turns to the top of the next page
        for (int i = 0; i < 1000 && barra->value() < barra->maximum(); ++i)
            QTest::keyClick(area, Qt::Key_Down);
        QCOMPARE(barra->value(), barra->maximum());
        // Reaching the bottom does not turn the page by itself. With a maximum of 100 the bar
        // would go 43, 86, 100, still on page 1, and the next Down turns.
        QCOMPARE(w->PaginaActual(), 1);
        QTest::keyClick(area, Qt::Key_Down);
        QCOMPARE(w->PaginaActual(), 2);
        QCOMPARE(barra->value(), 0);
        // up from the top goes back to the foot of the previous page
        QTest::keyClick(area, Qt::Key_Up);
        QCOMPARE(w->PaginaActual(), 1);
        // The key that turns back also scrolls one step up from the foot: with a maximum of 100
        // the bar ends at 57.
        QCOMPARE(barra->value(), barra->maximum() - 43);
        // on page 1 up ends at the top
        for (int i = 0; i < 1000 && barra->value() > 0; ++i)
            QTest::keyClick(area, Qt::Key_Up);
        QCOMPARE(barra->value(), 0);
        // There is no page before the first, so the key changes neither page nor position.
        QTest::keyClick(area, Qt::Key_Up);
        QCOMPARE(w->PaginaActual(), 1);
        QCOMPARE(barra->value(), 0);
    }

    void escapeCloses()
    {
        // The window destroys itself on closing, so it is watched through a QPointer, which then
        // turns null.
        QPointer<TQRStandardPreview> w = ventana(2);
        QTest::keyClick(w->AreaDesplazamiento->viewport(), Qt::Key_Escape);
        // The destruction can wait for the event loop, so the check is repeated while events run.
        QTRY_VERIFY(!w);
    }

    // What the user types, and the page shown afterwards. Input out of range or not numeric goes
    // to page 1; it does not leave the current page in place.
    void goToPageBounds_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<int>("pagina");
        QTest::newRow("a page of the report") << QStringLiteral("5") << 5;
        QTest::newRow("the last") << QStringLiteral("10") << 10;
        QTest::newRow("0 shows page 1") << QStringLiteral("0") << 1;
        QTest::newRow("beyond the count shows page 1") << QStringLiteral("11") << 1;
        QTest::newRow("not a number shows page 1") << QStringLiteral("siete") << 1;
    }
    void goToPageBounds()
    {
        QFETCH(QString, tecleado);
        QFETCH(int, pagina);
        TQRStandardPreview *w = ventana(10);
        // Starting on page 3 tells the two outcomes apart: falling back to page 1 is not the same
        // as staying, and the number proposed in the question can be checked too.
        w->SelectPage(3);
        QStringList preguntas;
        // Takes the place of the input dialog. The hook is static and refers to locals of this
        // test, so another test that triggers the action has to set its own.
        TQRStandardPreview::PedirPagina = [&](const QString &t, const QString &m, const QString &propuesto) {
            preguntas << t << m << propuesto;
            return std::optional<QString>(tecleado);
        };
        w->BotonIrAPagina->trigger();
        // Title, prompt and proposed value, in the order they were passed. The single group of
        // three also shows that the user is asked once.
        QCOMPARE(preguntas, (QStringList{QStringLiteral("Seleccione una página de la 1 a la 10"),
                                         QStringLiteral("Teclee el número de página"), QStringLiteral("3")}));
        QCOMPARE(w->PaginaActual(), pagina);
    }

    void searchListsThePagesFound()
    {
        TQRStandardPreview *w = ventana(12);
        w->Buscar(QStringLiteral("cliente 1"), Qt::CaseInsensitive);
        // "Cliente 1", "Cliente 10", "Cliente 11", "Cliente 12"
        QCOMPARE(w->ListaResultados->count(), 4);
        QStringList entradas;
        for (int i = 0; i < w->ListaResultados->count(); ++i)
            entradas << w->ListaResultados->item(i)->text();
        QCOMPARE(entradas, (QStringList{QStringLiteral("Página 1"), QStringLiteral("Página 10"),
                                        QStringLiteral("Página 11"), QStringLiteral("Página 12")}));
        QVERIFY(w->PanelLateral->isVisible());
        // visualItemRect() gives coordinates of the viewport, so the click goes there and not to
        // the list itself. Item 2 is the third entry, page 11.
        QTest::mouseClick(w->ListaResultados->viewport(), Qt::LeftButton, {},
                          w->ListaResultados->visualItemRect(w->ListaResultados->item(2)).center());
        QCOMPARE(w->PaginaActual(), 11);

        // The names are written with a capital C, so the same text finds nothing once case counts.
        w->Buscar(QStringLiteral("cliente 1"), Qt::CaseSensitive);
        QCOMPARE(w->ListaResultados->count(), 1);
        // An empty result still has one entry, the notice. It is disabled so that it cannot be
        // chosen as if it were a page.
        QCOMPARE(w->ListaResultados->item(0)->text(), QStringLiteral("No se encontraron coincidencias"));
        QVERIFY(!(w->ListaResultados->item(0)->flags() & Qt::ItemIsEnabled));
    }

    void saveChoosesTheFormatByExtension_data()
    {
        // The name given in the file dialog; guardado is the name expected on disk, empty if
        // nothing is to be written, and cabecera is a piece of content that tells the format.
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QString>("filtro"); // the one the user picks; empty: the one shown first
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QByteArray>("cabecera");
        QTest::newRow("pdf") << QStringLiteral("informe.pdf") << QString() << QStringLiteral("informe.pdf") << QByteArray("%PDF");
        // Without an extension the filter decides and adds its own in capitals: informe becomes
        // informe.PDF. The HTML filter shows *.HTM but adds .HTML.
        QTest::newRow("typed without extension, PDF filter")
            << QStringLiteral("informe") << QString() << QStringLiteral("informe.PDF") << QByteArray("%PDF");
        QTest::newRow("typed without extension, CSV filter picked")
            << QStringLiteral("informe") << QStringLiteral("Delimitado por comas (*.CSV)") << QStringLiteral("informe.CSV")
            << QByteArray("Cliente 1");
        QTest::newRow("typed without extension, HTML filter picked")
            << QStringLiteral("informe") << QStringLiteral("Documento HTML (*.HTM)") << QStringLiteral("informe.HTML")
            << QByteArray("<");
        QTest::newRow("an extension typed wins over the filter")
            << QStringLiteral("informe.pdf") << QStringLiteral("Delimitado por comas (*.CSV)") << QStringLiteral("informe.pdf")
            << QByteArray("%PDF");
        QTest::newRow("csv") << QStringLiteral("informe.csv") << QString() << QStringLiteral("informe.csv") << QByteArray("Cliente 1");
        QTest::newRow("html") << QStringLiteral("informe.htm") << QString() << QStringLiteral("informe.htm") << QByteArray("<");
        // A .doc is not turned into another format: no file is written and no message says that
        // one was.
        QTest::newRow("an extension without format saves nothing")
            << QStringLiteral("informe.doc") << QString() << QString() << QByteArray();
    }
    void saveChoosesTheFormatByExtension()
    {
        QFETCH(QString, elegido);
        QFETCH(QString, filtro);
        QFETCH(QString, guardado);
        QFETCH(QByteArray, cabecera);
        TQRStandardPreview *w = ventana(3);
        m_grabador->respuestaFichero = ruta(elegido);
        // With no filter chosen the recorder's own answer is left alone, which stands for keeping
        // the filter shown first.
        if (!filtro.isEmpty())
            m_grabador->respuestaFiltro = filtro;
        w->BotonGuardar->trigger();
        QCOMPARE(m_grabador->dialogosFichero.size(), 1);
        const DialogoFichero &d = m_grabador->dialogosFichero[0];
        QCOMPARE(d.titulo, QStringLiteral("Guardar Informe"));
        QCOMPARE(d.nombre, QStringLiteral("*.PDF"));  // no hand-off file: the PDF format
        QCOMPARE(d.filtroInicial, QStringLiteral("Documento PDF (*.PDF)"));
        // The filters travel as one string separated by ";;", as QFileDialog takes them. The one
        // the row picks must be among those offered, or the row would test a choice no user can
        // make.
        QVERIFY(d.filtro.split(QStringLiteral(";;")).contains(filtro.isEmpty() ? d.filtroInicial : filtro));
        QDir carpeta(m_carpeta.path());
        // Listing by prefix also catches a file written under an unexpected name, such as
        // informe.pdf.PDF, which a check for the expected name alone would miss.
        const QStringList escritos = carpeta.entryList({QStringLiteral("informe*")}, QDir::Files);
        if (guardado.isEmpty()) {
            QCOMPARE(escritos, QStringList());
            QCOMPARE(m_grabador->mensajes.size(), 0);
            return;
        }
        QCOMPARE(escritos, QStringList{guardado});
        QFile f(ruta(guardado));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll().contains(cabecera), qPrintable(guardado));
        QCOMPARE(m_grabador->mensajes.size(), 1);
        QCOMPARE(m_grabador->mensajes[0].texto, QStringLiteral("Informe guardado en: \n") + ruta(guardado));
        QCOMPARE(w->PanelTexto->text(), QStringLiteral("Informe guardado: ") + ruta(guardado));
        // The folder outlives the row: a file left here would show up in the listing of the next
        // one.
        QFile::remove(ruta(guardado));
    }

    void qrpSavesOurOwnPages()
    {
        // Index 0 makes our own page format the one proposed, in place of PDF.
        escribirEnvio({{"IndiceFiltroQRDefecto", QStringLiteral("0")}});
        TQRStandardPreview *w = ventana(4);
        m_grabador->respuestaFichero = ruta(QStringLiteral("paginas.qrp"));
        w->Guardar();
        QCOMPARE(m_grabador->dialogosFichero[0].nombre, QStringLiteral("*.QRP"));
        QCOMPARE(m_grabador->dialogosFichero[0].filtroInicial, QStringLiteral("Fichero QuickReport(*.QRP)"));
        report::PreparedPages leidas;
        QString error;
        QVERIFY2(report::QrpFile::load(&leidas, ruta(QStringLiteral("paginas.qrp")), &error), qPrintable(error));
        QCOMPARE(leidas.pageCount(), 4);
        // textRuns() counts pages from 0, so 3 is the fourth page. value(0) gives an empty run if
        // there is none, and the comparison then fails without reading out of bounds.
        QCOMPARE(leidas.textRuns(3).value(0).text, QStringLiteral("Cliente 4"));
        // opened again in the preview, every page shows as it did
        QPointer<TQRStandardPreview> otra = MostrarVistaPrevia(std::make_shared<report::PreparedPages>(std::move(leidas)));
        QVERIFY(otra);
        QCOMPARE(otra->NumeroPaginas(), 4);
        for (int pagina = 1; pagina <= 4; ++pagina) {
            // Both windows show the same page before their images are compared, pixel by pixel.
            // One was sized by ventana() and the other opened by itself, so the image must not
            // depend on the size of the window.
            w->SelectPage(pagina);
            otra->SelectPage(pagina);
            const QImage antes = w->ImagenPagina(), despues = otra->ImagenPagina();
            QCOMPARE(despues.size(), antes.size());
            QVERIFY2(despues == antes, qPrintable(QString::number(pagina)));
        }
        delete otra;
    }

    // "Guardar" offers every format it writes, the texts of the pages as XML among them.
    void saveOffersEveryFormat_data()
    {
        // The filter picked, the name it leads to and the bytes that mark the format. An XLSX
        // workbook is a ZIP archive, hence the PK.
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QByteArray>("cabecera");
        QTest::newRow("our own pages") << QStringLiteral("Fichero QuickReport(*.QRP)") << QStringLiteral("informe.QRP")
                                       << QByteArray("MIRANDEL-QRP");
        QTest::newRow("html") << QStringLiteral("Documento HTML (*.HTM)") << QStringLiteral("informe.HTML") << QByteArray("<");
        QTest::newRow("pdf") << QStringLiteral("Documento PDF (*.PDF)") << QStringLiteral("informe.PDF") << QByteArray("%PDF");
        QTest::newRow("rtf") << QStringLiteral("Fichero RTF (*.RTF)") << QStringLiteral("informe.RTF") << QByteArray("{\\rtf");
        QTest::newRow("excel") << QStringLiteral("Hoja de Excel (*.XLSX)") << QStringLiteral("informe.XLSX") << QByteArray("PK");
        QTest::newRow("text") << QStringLiteral("Fichero de texto (*.TXT)") << QStringLiteral("informe.TXT")
                              << QByteArray("Cliente 1");
        QTest::newRow("xml") << QStringLiteral("Documento QRX (XML) (*.QRX)") << QStringLiteral("informe.QRX")
                             << QByteArray("<?xml");
        QTest::newRow("csv") << QStringLiteral("Delimitado por comas (*.CSV)") << QStringLiteral("informe.CSV")
                             << QByteArray("Cliente 1");
    }
    void saveOffersEveryFormat()
    {
        QFETCH(QString, filtro);
        QFETCH(QString, guardado);
        QFETCH(QByteArray, cabecera);
        TQRStandardPreview *w = ventana(2);
        // The name has no extension, so the filter alone has to choose the format: informe with
        // the RTF filter gives informe.RTF.
        m_grabador->respuestaFichero = ruta(QStringLiteral("informe"));
        m_grabador->respuestaFiltro = filtro;
        w->Guardar();
        QVERIFY(m_grabador->dialogosFichero[0].filtro.split(QStringLiteral(";;")).contains(filtro));
        QFile f(ruta(guardado));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(guardado));
        const QByteArray contenido = f.readAll();
        // Text and CSV have no signature, so it is enough that the customer appears somewhere. The
        // other formats must begin with theirs.
        const bool texto = guardado.endsWith(QLatin1String("TXT")) || guardado.endsWith(QLatin1String("CSV"));
        QVERIFY2(texto ? contenido.contains(cabecera) : contenido.startsWith(cabecera), qPrintable(guardado));
        // Closed because the XML check opens the same QFile again, and open() fails on one that is
        // already open.
        f.close();
        if (guardado.endsWith(QLatin1String("QRX"))) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray xml = f.readAll();
            // The signature would also pass for a file with the first page alone, so the second
            // page and its customer are looked for by name.
            QVERIFY(xml.contains("<Page number=\"2\">"));
            QVERIFY(xml.contains(">Cliente 2</Text>"));
        }
        QFile::remove(ruta(guardado));
    }

    void withoutSaveRightNothingIsSavedOrSent()
    {
        // Both saving and sending have a valid name at hand, from the dialog's answer and from the
        // hand-off file, so a missing file can be put down to the right that is denied.
        escribirEnvio({{"PuedeGuardar", QStringLiteral("0")}, {"NombreArchivo", adjunto(QStringLiteral("x.pdf"))}});
        TQRStandardPreview *w = ventana(2);
        m_grabador->respuestaFichero = ruta(QStringLiteral("y.pdf"));
        w->Guardar();
        w->EnviarEmail();
        const QString aviso = QStringLiteral("No tiene permisos para guardar/enviar el informe.\nConsulte con su Administrador de Tessara SQL");
        // One message for each of the two attempts. The file dialog does not even open, and the
        // mail hook is not reached.
        QCOMPARE(m_grabador->mensajes.size(), 2);
        QCOMPARE(m_grabador->mensajes[0].texto, aviso);
        QCOMPARE(m_grabador->mensajes[1].texto, aviso);
        QCOMPARE(m_grabador->dialogosFichero.size(), 0);
        QCOMPARE(m_adjuntos, QStringList());
        QVERIFY(!QFile::exists(adjunto(QStringLiteral("x.pdf"))));
        QVERIFY(!QFile::exists(ruta(QStringLiteral("y.pdf"))));
    }

    void generarPdfSavesAndCloses()
    {
        escribirEnvio({{"GenerarPDF", QStringLiteral("1")}, {"NombreArchivo", adjunto(QStringLiteral("auto.pdf"))}});
        QPointer<TQRStandardPreview> w = ventana(2);
        // Read straight after opening, before the event loop runs again and the window has had the
        // chance to save and close.
        QVERIFY(w->GenerarPDF);
        // The window closes after saving, so once the pointer is null the file can be read.
        QTRY_VERIFY_WITH_TIMEOUT(!w, 5000);
        QFile f(adjunto(QStringLiteral("auto.pdf")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(4) == "%PDF");
    }

    void sendNamesTheAttachment_data()
    {
        // The number goes into IndiceFiltroQRDefecto: 0 is our own pages, 1 HTML, 2 PDF, 3 RTF, 4
        // Excel and 7 the picture, as the row names tell. An empty adjunto expects a mail with no
        // file attached.
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("adjunto");
        QTest::newRow("pdf, found whatever the case") << 2 << QStringLiteral("Ventas.pdf") << QStringLiteral("Ventas.pdf");
        QTest::newRow("our own pages") << 0 << QStringLiteral("Ventas.QRP") << QStringLiteral("Ventas.QRP");
        QTest::newRow("rtf") << 3 << QStringLiteral("Ventas.rtf") << QStringLiteral("Ventas.rtf");
        QTest::newRow("html as the print dialog names it") << 1 << QStringLiteral("Ventas.htm") << QStringLiteral("Ventas.htm");
        QTest::newRow("excel workbook") << 4 << QStringLiteral("Ventas.xlsx") << QStringLiteral("Ventas.xlsx");
        QTest::newRow("a picture") << 7 << QStringLiteral("Ventas.jpg") << QStringLiteral("Ventas.jpg");
        QTest::newRow("a picture, an older report under another extension is not sent")
            << 7 << QStringLiteral("Viejo.jpg") << QStringLiteral("Viejo.jpg");
        QTest::newRow("a name of no format: nothing saved, nothing attached") << 2 << QStringLiteral("Ventas.doc") << QString();
    }
    void sendNamesTheAttachment()
    {
        QFETCH(int, formato);
        QFETCH(QString, fichero);
        // This local hides the method of the same name, which is why the calls below are written
        // this->adjunto().
        QFETCH(QString, adjunto);
        // An older report of that name, as the attachment is looked for (a format without export
        // looks for a PDF): nothing new was written, so it is not what the user sends.
        const QString viejo = this->adjunto(QStringLiteral("Viejo.pdf"));
        // For the row Viejo.jpg an older Viejo.pdf is put beside it. The mail must carry the new
        // Viejo.jpg and not the PDF that was already there.
        if (fichero.startsWith(QLatin1String("Viejo"))) {
            QFile f(viejo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("otro informe");
        }
        // A failed check returns early from the test; the guard removes the old report in that
        // case too. Where none was made, remove() just returns false.
        const auto quitarViejo = qScopeGuard([&] { QFile::remove(viejo); });
        // GenerarPDF is 0 so that the window stays open for the button and does not save and close
        // by itself.
        escribirEnvio({{"IndiceFiltroQRDefecto", QString::number(formato)},
                       {"NombreArchivo", this->adjunto(fichero)},
                       {"GenerarPDF", QStringLiteral("0")}});
        TQRStandardPreview *w = ventana(2);
        QVERIFY(w->BotonEnviarEmail->isEnabled());
        w->BotonEnviarEmail->trigger();
        QCOMPARE(m_grabador->dialogosFichero.size(), 0);  // the hand-off file names the file: no dialog
        // The list has one entry in either case: when nothing could be saved the mail is still
        // opened, with an empty attachment name.
        QCOMPARE(m_adjuntos, QStringList{adjunto.isEmpty() ? QString() : this->adjunto(adjunto)});
        // size() is 0 for a file that does not exist, so this checks both that it was written and
        // that it has content.
        if (!adjunto.isEmpty())
            QVERIFY(QFileInfo(this->adjunto(adjunto)).size() > 0);
        QFile::remove(this->adjunto(fichero));
    }

    void sendWithoutHandOffFileAsksWhereToSaveAndAttachesNothing()
    {
        TQRStandardPreview *w = ventana(2);
        m_grabador->respuestaFichero = ruta(QStringLiteral("suelto.pdf"));
        w->EnviarEmail();
        QCOMPARE(m_grabador->dialogosFichero.size(), 1);
        QCOMPARE(m_grabador->dialogosFichero[0].titulo, QStringLiteral("Guardar Informe"));
        QVERIFY(QFile::exists(ruta(QStringLiteral("suelto.pdf"))));
        // The file is saved where the user chose, but the mail gets an empty name: a path picked
        // in the dialog is not taken as the attachment.
        QCOMPARE(m_adjuntos, QStringList{QString()});
    }

    void firstPageShowsWhileTheRestIsPreparedAndCancelStops()
    {
        // each row takes a moment, as rows fetched from a server do: the run outlasts a turn of the event loop
        struct Lento : MemoryDataSet
        {
            using MemoryDataSet::MemoryDataSet;
            // One millisecond a row makes the 10000 rows last ten seconds or more, ample time for
            // the cancel to arrive in the middle.
            bool next() override
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return MemoryDataSet::next();
            }
        } clientes(QStringLiteral("qClientes"));
        // The dataset is declared before the engine, which holds a pointer to it, so it is
        // destroyed after the engine.
        clientes.addField(QStringLiteral("NOMBRE"));
        const int total = 10000;
        for (int i = 1; i <= total; ++i)
            clientes.addRow({QStringLiteral("Cliente %1").arg(i)});
        report::ReportEngine motor;
        motor.offerDataSet(clientes.name(), &clientes);
        QVERIFY(motor.loadFromBlob(plantillaClientes(250)));

        auto *w = new TQRStandardPreview;
        w->resize(1000, 800);
        bool primeraVista = false;
        int paginasAlCancelar = 0;
        QImage primera;
        // The slot runs inside Preparar(), which emits the signal as pages become available. A
        // QVERIFY that fails in here leaves the lambda alone; the test is marked as failed, but
        // the run goes on.
        connect(w, &TQRStandardPreview::paginaDisponible, w, [&](int paginas) {
            // Two pages available mean that the first is complete. The flag makes this happen once
            // and is checked after the run, since a slot that never ran would verify nothing.
            if (paginas == 2 && !primeraVista) {
                primeraVista = true;
                QVERIFY(w->isVisible());
                QVERIFY(w->Preparando());
                QVERIFY(motor.isPreparing());
                QVERIFY(w->BotonCancelar->isEnabled());
                QVERIFY(!w->BotonImprimir->isEnabled());
                primera = w->ImagenPagina();
                // the user presses "Cancelar": the click is handled while the run goes on
                QMetaObject::invokeMethod(w, [&] {
                    // The count is taken when the click is handled, not when it was queued,
                    // because more pages may have been made in between.
                    paginasAlCancelar = w->NumeroPaginas();
                    w->BotonCancelar->trigger();
                }, Qt::QueuedConnection);
            }
        });
        QString error;
        // Cancelling is not a failure: Preparar() returns true and the pages made so far remain.
        QVERIFY2(w->Preparar(motor, &error), qPrintable(error));
        QVERIFY(primeraVista);
        QVERIFY(paginasAlCancelar >= 2);
        QVERIFY2(w->NumeroPaginas() < total, qPrintable(QString::number(w->NumeroPaginas())));
        // The page being made when the click arrives may still be finished: cancelled at 40, the
        // report ends with 40 or 41.
        QVERIFY(w->NumeroPaginas() <= paginasAlCancelar + 1);
        QVERIFY(w->Terminado());
        QVERIFY(!w->Preparando());
        // The buttons change over at the end: a cancelled report can be printed and sent, and
        // there is nothing left to cancel.
        QVERIFY(w->BotonImprimir->isEnabled());
        QVERIFY(!w->BotonCancelar->isEnabled());
        QVERIFY(w->BotonEnviarEmail->isEnabled());
        QCOMPARE(w->PaginaActual(), 1);
        // page 1 was on screen while later pages were still being made
        int oscuros = 0;
        // Looks at one pixel in four and counts the dark ones. A blank page would give 0, while
        // the customer's name in 20 point gives more than the 20 asked for.
        for (int y = 0; y < primera.height(); y += 2) {
            for (int x = 0; x < primera.width(); x += 2)
                oscuros += qGray(primera.pixel(x, y)) < 128;
        }
        QVERIFY(oscuros > 20);
        QVERIFY(w->close());
    }

    void closingWhilePreparingIsIgnored()
    {
        m_clientes.clearRows();
        for (int i = 1; i <= 50; ++i)
            m_clientes.addRow({QStringLiteral("Cliente %1").arg(i)});
        report::ReportEngine motor;
        motor.offerDataSet(m_clientes.name(), &m_clientes);
        QVERIFY(motor.loadFromBlob(plantillaClientes(250)));
        QPointer<TQRStandardPreview> w = new TQRStandardPreview;
        bool intentado = false;
        connect(w, &TQRStandardPreview::paginaDisponible, w, [&](int paginas) {
            if (paginas == 3) {
                intentado = true;
                // close() returns false when the window refuses. The run is still on the stack
                // here, and destroying the window would pull it from under Preparar().
                QVERIFY(!w->close());
            }
        });
        QVERIFY(w->Preparar(motor));
        // Shows that the attempt took place; without it a signal that never reached 3 would let
        // the test pass.
        QVERIFY(intentado);
        // The refused close did not cut the run short either: all 50 pages are there.
        QCOMPARE(w->NumeroPaginas(), 50);
        QVERIFY(w->close());
    }

    void aFailingRunClosesTheWindowWithTheReason()
    {
        // a dataset whose fetch fails at its fourth row, as a lost connection does
        struct Fallido : MemoryDataSet
        {
            using MemoryDataSet::MemoryDataSet;
            // Counts the calls to next(); the fourth throws in place of moving on.
            int movimientos = 0;
            bool next() override
            {
                if (++movimientos == 4)
                    throw std::runtime_error("conexión perdida con el servidor");
                return MemoryDataSet::next();
            }
        } clientes(QStringLiteral("qClientes"));
        clientes.addField(QStringLiteral("NOMBRE"));
        for (int i = 1; i <= 10; ++i)
            clientes.addRow({QStringLiteral("Cliente %1").arg(i)});
        report::ReportEngine motor;
        motor.offerDataSet(clientes.name(), &clientes);
        QVERIFY(motor.loadFromBlob(plantillaClientes(250)));
        QPointer<TQRStandardPreview> w = new TQRStandardPreview;
        QString error;
        // The exception does not leave Preparar(): it becomes a false result, with its text in
        // error, accents included.
        QVERIFY(!w->Preparar(motor, &error));
        QCOMPARE(error, QStringLiteral("conexión perdida con el servidor"));
        // Nobody here closes the window; it goes by itself once events run.
        QTRY_VERIFY(!w);
    }

    void previewEventsCanRefuseActions()
    {
        QPointer<TQRStandardPreview> w = ventana(2);
        QList<int> codigos;
        // Called before the action, which is dropped if the third argument comes back true. Here
        // the save asks with code 6 and the close with code 1, and both are refused.
        w->EventoVistaPrevia = [&](int codigo, const QString &, bool &rechazar) {
            codigos << codigo;
            rechazar = codigo == 6 || codigo == 1;
        };
        m_grabador->respuestaFichero = ruta(QStringLiteral("rechazado.pdf"));
        w->BotonGuardar->trigger();
        // The question comes before the file dialog, so a refused save does not open it.
        QCOMPARE(m_grabador->dialogosFichero.size(), 0);
        QVERIFY(!w->close());
        QCOMPARE(codigos, (QList<int>{6, 1}));
        // With the event removed nobody objects any more, and the same window closes.
        w->EventoVistaPrevia = nullptr;
        QVERIFY(w->close());
    }

    void printSendsThePreparedPagesWithTheSetUpOptions()
    {
        TQRStandardPreview *w = ventana(3);
        QList<report::PrintOptions> impresiones;
        int paginas = 0;
        // Static like the other hooks, and refers to locals of this test. It takes the pages in
        // place of a printer and reports success.
        TQRStandardPreview::ImprimirPaginas = [&](const report::PreparedPages &p, const report::PrintOptions &o, QString *) {
            impresiones << o;
            paginas = p.pageCount();
            return true;
        };
        // Set on the window before printing, as a setup dialog would leave them; they must reach
        // the hook unchanged.
        w->OpcionesImpresion.copies = 2;
        w->OpcionesImpresion.printerName = QStringLiteral("Oficina");
        w->BotonImprimir->trigger();
        QCOMPARE(impresiones.size(), 1);
        QCOMPARE(impresiones[0].copies, 2);
        QCOMPARE(impresiones[0].printerName, QStringLiteral("Oficina"));
        // Nobody set this one: it is the Title of the report.
        QCOMPARE(impresiones[0].documentName, QStringLiteral("Clientes"));
        QCOMPARE(paginas, 3);
    }

    void theMessagesOfThePreviewOpenOverIt()
    {
        // The real dialogs: the preview stays on top, so a message that belongs to any other
        // window (here another window is the active one, as while the system has not yet given
        // the preview back its focus after the file dialog) would open behind it.
        m_grabador.reset();
        TQRStandardPreview *w = ventana(2);
        QWidget otra;
        otra.resize(200, 100);
        otra.show();
        QApplication::setActiveWindow(&otra);
        const QString fichero = ruta(QStringLiteral("encima.pdf"));
        QWidget *padreDialogoFichero = nullptr;
        QWidget *padreAviso = nullptr;
        QString textoAviso;
        // Guardar() does not return while its dialogs are open, but their event loops keep timers
        // running, so this one finds each dialog and answers it. Without it the test would hang.
        QTimer vigia;
        vigia.setInterval(20);
        connect(&vigia, &QTimer::timeout, [&] {
            for (QWidget *v : QApplication::topLevelWidgets()) {
                if (!v->isVisible())
                    continue;
                // The file dialog is answered once: after its parent is noted, later ticks leave
                // it alone while it closes.
                if (auto *d = qobject_cast<QFileDialog *>(v); d && !padreDialogoFichero) {
                    // typed as the user would: once its name box has the focus, the dialog
                    // no longer takes a name from selectFile()
                    padreDialogoFichero = d->parentWidget();
                    // The object name belongs to Qt's own file dialog, not to its public
                    // interface, and a native dialog of the system has no such child.
                    auto *nombre = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    QVERIFY(nombre);
                    nombre->setText(fichero);
                    // Queued, so that the dialog is accepted after this handler returns and not
                    // while it walks the list of windows.
                    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
                } else if (auto *a = qobject_cast<TFormDialogoAviso *>(v)) {
                    // Parent and text are noted before accept(), since the dialog may be gone once
                    // it has closed.
                    padreAviso = a->parentWidget();
                    textoAviso = a->MensajeAviso->toPlainText();
                    a->accept();
                }
            }
        });
        vigia.start();
        QApplication::setActiveWindow(&otra);
        w->Guardar();
        vigia.stop();
        QVERIFY(QFile::exists(fichero));
        QCOMPARE(padreDialogoFichero, static_cast<QWidget *>(w));
        QVERIFY2(textoAviso.startsWith(QStringLiteral("Informe guardado en:")), qPrintable(textoAviso));
        QCOMPARE(padreAviso, static_cast<QWidget *>(w));
        // Puts the recorder back, so that cleanup() does not destroy the window with the real
        // dialogs in place.
        m_grabador = std::make_unique<PresentadorGrabador>();
    }

    void theHandOffValuesAreThoseReadWhenTheWindowOpened()
    {
        // Report A's preview opens; then report B's print dialog writes the shared hand-off
        // file. A's "Enviar email" still sends A's file, to A's customer, with A's subject.
        IniFile a(envio::FicheroDirecciones());
        a.writeString(QStringLiteral("Direcciones"), QStringLiteral("DireccionEMail0"), QStringLiteral("cliente-a@ejemplo.es"));
        a.writeString(QStringLiteral("Configuracion"), QStringLiteral("NombreArchivo"), adjunto(QStringLiteral("informe-de-A.pdf")));
        a.writeString(QStringLiteral("Configuracion"), QStringLiteral("AsuntoEMail"), QStringLiteral("Informe A"));
        // Report A must not save itself and close, as its window is still needed after B has
        // written the file.
        a.writeInteger(QStringLiteral("Configuracion"), QStringLiteral("GenerarPDF"), 0);
        QVERIFY(a.save());
        // The window takes the values of A here, before the file changes.
        TQRStandardPreview *w = ventana(2);
        IniFile b(envio::FicheroDirecciones());
        // Loads what A left, so that B replaces three values and keeps the rest, as happens with a
        // shared file.
        QVERIFY(b.load());
        b.writeString(QStringLiteral("Direcciones"), QStringLiteral("DireccionEMail0"), QStringLiteral("cliente-b@ejemplo.es"));
        b.writeString(QStringLiteral("Configuracion"), QStringLiteral("NombreArchivo"), adjunto(QStringLiteral("informe-de-B.pdf")));
        b.writeString(QStringLiteral("Configuracion"), QStringLiteral("AsuntoEMail"), QStringLiteral("Informe B"));
        QVERIFY(b.save());

        w->EnviarEmail();
        // The attachment, the subject and the address must all be those of A; a mix of the two
        // would send one customer's report to another.
        QCOMPARE(m_adjuntos, QStringList{adjunto(QStringLiteral("informe-de-A.pdf"))});
        QVERIFY(!QFile::exists(adjunto(QStringLiteral("informe-de-B.pdf"))));
        QCOMPARE(m_entregas.size(), 1);
        QCOMPARE(m_entregas[0].AsuntoEMail, QStringLiteral("Informe A"));
        QCOMPARE(m_entregas[0].Direcciones, QStringList{QStringLiteral("cliente-a@ejemplo.es")});
        QFile::remove(adjunto(QStringLiteral("informe-de-A.pdf")));
    }

    void aDamagedHandOffFileIsToldAndTheWindowStays_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        // A piece of text the message must contain, besides the path of the hand-off file, so that
        // the user can tell what is wrong in it.
        QTest::addColumn<QString>("motivo");
        QTest::newRow("not an INI file") << QByteArray("\x00\x01\x02 basura \xff\xfe") << QStringLiteral("[Configuracion]");
        QTest::newRow("a number that is not one")
            << QByteArray("[Configuracion]\r\nGenerarPDF=s\xed\r\n") << QStringLiteral("GenerarPDF");
        // The path leads out of the attachments folder through "..". GenerarPDF=1 is there as
        // well, so a window that accepted the name would save there on its own, without asking.
        QTest::newRow("an attachment outside its folder")
            << QByteArray("[Configuracion]\r\nNombreArchivo=/tmp/../etc/informe.pdf\r\nGenerarPDF=1\r\n")
            << QStringLiteral("Adjuntos_Email");
    }
    void aDamagedHandOffFileIsToldAndTheWindowStays()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, motivo);
        QFile f(envio::FicheroDirecciones());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        QPointer<TQRStandardPreview> w = ventana(2);
        // The message may come after the window has opened, so it is waited for. More than one
        // would also fail.
        QTRY_COMPARE(m_grabador->mensajes.size(), 1);
        const QString aviso = m_grabador->mensajes[0].texto;
        QVERIFY2(aviso.contains(envio::FicheroDirecciones()) && aviso.contains(motivo), qPrintable(aviso));
        QTest::qWait(1500);  // a report that saves itself would have closed its window by now
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // A file that cannot be used leaves the window without automatic saving and without a file
        // name, as if there had been none.
        QVERIFY(!w->GenerarPDF);
        QCOMPARE(w->FFichero, QString());
    }

    void theAttachmentIsNotWrittenThroughALink()
    {
        // Someone planted a link under the attachment's name: the file it points to keeps its
        // content, and the user is told.
        QTemporaryDir otro;
        const QString privado = QDir(otro.path()).filePath(QStringLiteral("privado.txt"));
        QFile p(privado);
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.write("mis datos");
        p.close();
        const QString enlace = adjunto(QStringLiteral("Ventas.pdf"));
        // The link has the attachment's name and points to the private file, so opening it for
        // writing would overwrite that file.
        QVERIFY(QFile::link(privado, enlace));
        escribirEnvio({{"NombreArchivo", enlace}, {"GenerarPDF", QStringLiteral("0")}});
        TQRStandardPreview *w = ventana(2);
        w->EnviarEmail();
        QVERIFY(p.open(QIODevice::ReadOnly));
        QCOMPARE(p.readAll(), QByteArray("mis datos"));
        // The link is still a link: it was not replaced by a new file either.
        QVERIFY(QFileInfo(enlace).isSymLink());
        QCOMPARE(m_grabador->mensajes.size(), 1);
        QVERIFY2(m_grabador->mensajes[0].texto.contains(QStringLiteral("enlace")), qPrintable(m_grabador->mensajes[0].texto));
        QCOMPARE(m_adjuntos, QStringList{QString()});  // the link's target is not sent either
        // Removes the link and not what it points to. Other tests save under this same name and
        // would meet it.
        QFile::remove(enlace);
    }

    void theDesignerShowsItsPreviewHere()
    {
        // Holds a pointer to the dataset and is itself used by the designer, so it is declared
        // before it and outlives it.
        report::DataSetRegistry ofrecidos;
        m_clientes.clearRows();
        m_clientes.addRow({QStringLiteral("Cliente 1")});
        ofrecidos.add(m_clientes.name(), &m_clientes);
        report::designer::DesignerWindow d(report::designer::DesignerSettings::listings(), &ofrecidos, nullptr);
        QVERIFY(d.loadBlob(plantillaClientes(250)));
        // Has to come before the trigger: this connects the designer's preview action to the
        // window tested here.
        ConectarVistaPreviaDisenador(d);
        d.action(QStringLiteral("vistaPrevia"))->trigger();
        // Found among the designer's children, so this preview belongs to the designer and goes
        // with it at the end of the test.
        TQRStandardPreview *w = d.findChild<TQRStandardPreview *>();
        QVERIFY(w);
        QCOMPARE(w->NumeroPaginas(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Vista previa : Clientes"));
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The .moc include after
// it is needed because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_TQRStandardPreview)
#include "tst_tqrstandardpreview.moc"
