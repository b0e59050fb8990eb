/*
 * Runs the listing print dialog from the call of ImprimirConListado() to the preview, print job or
 * hand-off file that results. A small form with a three-row memory table implements the print
 * contract, and a timer it starts plays the user once the dialog's event loop runs. Hooks replaced
 * in init() record previews and print jobs, and tests read the dialog's own fields when it closes.
 * The printer list and the maintenance hook are static and set once for the whole run, so a test
 * that changes such a hook restores it. The scratch folder also lasts for the whole run, which is
 * why init() removes the hand-off file and the attachments.
 */
#include "core/data/tqnrxmemorydata.h"
#include "core/informes/origenesinforme.h"
#include "core/modules/tdatosinformes.h"
#include "core/varios/varios.h"
#include "listings/impresion/contratoimpresion.h"
#include "listings/impresion/ficheroenvio.h"
#include "listings/impresion/tformimprimirlistado.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "platform/ini/inifile.h"
#include "platform/report/render/printjob.h"
#include "platform/report/render/qrpfile.h"
#include "platform/report/render/reportengine.h"
#include "tests/core/modules/entornomodulos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// One line per customer of the report's master dataset, under the title of the selection record.
QByteArray plantilla(const char *titulo)
{
    // The title band prints the Titulo field of the selection record, and the detail band repeats
    // for each row of qPrueba. With three customers the page holds four texts: the title and then
    // the three names. titulo goes between single quotes without escaping, so it must not contain
    // one.
    return QByteArray("object L: TMRReport\n"
                      "  Title = '") + titulo + "'\n"
           "  DataSet = 'qPrueba'\n"
           "  object T: TMRBand\n"
           "    BandType = rbTitle\n"
           "    Height = 10\n"
           "    object S: TMRDBText\n"
           "      Left = 0\n      Top = 0\n      Width = 80\n      Height = 5\n"
           "      DataSet = 'RxDatosSeleccion'\n      DataField = 'Titulo'\n"
           "    end\n"
           "  end\n"
           "  object D: TMRBand\n"
           "    BandType = rbDetail\n"
           "    Height = 6\n"
           "    object N: TMRDBText\n"
           "      Left = 0\n      Top = 0\n      Width = 80\n      Height = 5\n"
           "      DataSet = 'qPrueba'\n      DataField = 'NOMBRE'\n"
           "    end\n"
           "  end\n"
           "end\n";
}

// A small report form that prints through the print contract: its master is a memory table of
// three customers.
class InformePrueba : public ContratoImpresionListado
{
public:
    InformePrueba()
    {
        qPrueba.setObjectName(QStringLiteral("qPrueba"));
        // The field must exist before the table is opened, and its name is the one that the detail
        // band's DataField asks for.
        qPrueba.addField(QStringLiteral("NOMBRE"), data::FieldType::String, 40);
        qPrueba.open();
        for (const char *n : {"Ana Núñez", "Luis Ortega", "Marta Gil"}) {
            qPrueba.append();
            qPrueba.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QString::fromUtf8(n));
            qPrueba.post();
        }
    }

    TqnRxMemoryData qPrueba;
    // Feeds both the selection record and TipoListado(), so changing it before the run changes the
    // type of listing that the dialog looks for.
    int Tipo = 600;
    // Plays the user while the dialog is open. imprimir() overwrites it with a script of its own.
    std::function<void(TFormImprimirListado &)> enDialogo;
    // Runs when the dialog has closed. Tests copy the fields they need here, since they don't hold
    // the dialog themselves.
    std::function<void(TFormImprimirListado &)> alCerrar;

    // Fills the record that the layout's title band prints, so "Informe de prueba" on the page
    // shows that the report's own selection was used.
    void EscribirSeleccion() override
    {
        ArgumentosSeleccion a;
        a.Titulo = QStringLiteral("Informe de prueba");
        a.TipoListado = Tipo;
        DatosInformes->CargarRxDatosSeleccion(a);
    }
    // The name offered must match the DataSet written in the layout; under another name the detail
    // band wouldn't find its rows.
    void OfrecerDatasets(OrigenesInforme &origenes) override { origenes.Ofrecer(QStringLiteral("qPrueba"), qPrueba); }
    data::DataSet *DataSetPrincipal() override { return &qPrueba; }
    int TipoListado() override { return Tipo; }
    void PrepararDialogo(TFormImprimirListado &d) override
    {
        // the user acts once the dialog shows
        QTimer::singleShot(0, &d, [this, &d] {
            if (enDialogo)
                enDialogo(d);
        });
    }
    void DialogoCerrado(TFormImprimirListado &d) override
    {
        if (alCerrar)
            alCerrar(d);
    }
};

} // namespace

// The listing print dialog on the test database, run by a small report form that follows the
// print contract; previews and prints are recorded, the hand-off file goes to a scratch folder.
class tst_TFormImprimirListado : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    // One folder for the whole run, handed to the hand-off code in initTestCase(). Files of one
    // test are still there in the next unless init() removes them.
    QTemporaryDir m_carpeta;
    // After the dataset names come the texts of the first page. With the usual three datasets,
    // index 0 is the title, 1 to 3 are the datasets and 4 is the first text printed.
    QList<QStringList> m_vistas;  // per preview: the title and the datasets offered
    // The options as the dialog passed them, saved before the hook diverts the output to a file.
    QList<report::PrintOptions> m_impresiones;
    // Pairs of listing type and listing id that the dialog asked the maintenance to open.
    QList<QPair<int, int>> m_mantenimientos;

    PresentadorGrabador &grabador() { return *m_entorno.grabador; }

    // Adds a listing with SQL text built by hand. Only the layout has its quotes doubled, so the
    // name, printer and remarks given here must not contain any.
    void insertar(int id, const char *nombre, int tipo, int grupo = 1, const char *impresora = "", const char *obs = "")
    {
        QByteArray layout = plantilla(nombre);
        // The layout is full of quoted properties, which would end the SQL literal. Doubled, Title
        // = 'Zona' travels as Title = ''Zona'' and is stored with single quotes again.
        layout.replace("'", "''");
        const QByteArray sql = "insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, "
                               "GRUPOEMPRESAS, IMPRESORA_DEFECTO, OBSERVACIONES) values (" + QByteArray::number(id) + ", '"
                               + nombre + "', '" + layout + "', " + QByteArray::number(tipo) + ", 0, 1, "
                               + QByteArray::number(grupo) + ", '" + impresora + "', '" + obs + "')";
        m_entorno.ejecutar(sql.constData());
    }

    QStringList nombresCombo(const TFormImprimirListado &d)
    {
        // Keeps the combo's own order, so comparing the list checks the sorting as well as the
        // contents.
        QStringList n;
        for (int i = 0; i < d.qnDBLookupComboListado->count(); ++i)
            n << d.qnDBLookupComboListado->itemText(i);
        return n;
    }

    IniFile envioEscrito()
    {
        // Reads the file from disk at each call. An IniFile obtained earlier doesn't see what a
        // later run writes, so a test that prints twice has to call this again.
        IniFile ini(envio::FicheroDirecciones());
        ini.load();
        return ini;
    }
    QString configuracion(const IniFile &ini, const char *clave)
    {
        // The default "(falta)" tells a key that isn't in the file from one written with an empty
        // value, which reads as an empty string.
        return ini.readString(QStringLiteral("Configuracion"), QLatin1String(clave), QStringLiteral("(falta)"));
    }

    // Runs the contract of `informe`, choosing a listing and an output in the dialog.
    int imprimir(InformePrueba &informe, const QString &listado, int salida, std::function<void(TFormImprimirListado &)> antes = {})
    {
        // Replaces any enDialogo the test had set. The steps follow a user's order: listing,
        // output, the test's extra settings, accept. An output of 0 means the screen, 1 the
        // printer and any other value e-mail. The result of the whole run goes back to the caller.
        informe.enDialogo = [listado, salida, antes](TFormImprimirListado &d) {
            const int i = d.qnDBLookupComboListado->findText(listado);
            // A name that the combo doesn't have leaves the dialog's own selection in place.
            if (i >= 0) {
                d.qnDBLookupComboListado->setCurrentIndex(i);
                // Qt emits activated() only when a person picks an item, not from
                // setCurrentIndex(), so the signal is sent by hand to run whatever the dialog ties
                // to a user's choice.
                emit d.qnDBLookupComboListado->activated(i);
            }
            (salida == 0 ? d.RadioPantalla : salida == 1 ? d.RadioImpresora : d.RadioEMail)->setChecked(true);
            // Runs after the listing and output are chosen, so the test's settings come last and
            // aren't overwritten by the handlers of those choices.
            if (antes)
                antes(d);
            d.BotonAceptar->click();
        };
        return ImprimirConListado(informe);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_carpeta.isValid());
        envio::SetCarpeta(m_carpeta.path());
        // The order gives the indexes that the printer tests expect: "PDF" is 0, "Oficina" 1 and
        // "Almacen" 2. The default printer below is therefore index 1.
        TFormImprimirListado::ListaImpresoras = [] {
            return QStringList{QStringLiteral("PDF"), QStringLiteral("Oficina"), QStringLiteral("Almacen")};
        };
        TFormImprimirListado::ImpresoraPredeterminada = [] { return QStringLiteral("Oficina"); };
        TFormImprimirListado::EdicionListadosPermitida = [] { return true; };
        TFormImprimirListado::AbrirMantenimientoListados = [this](int tipo, int id) { m_mantenimientos.append({tipo, id}); };
    }

    void init()
    {
        m_entorno.preparar();
        // The rows are picked for their differences. 9101 names its printer in lower case, 9102
        // names one that isn't in the list, 9103 belongs to group 2 and must not be offered, and
        // 9104 goes in before 9105 although it sorts after it.
        insertar(9101, "Albaranes por cliente", 600, 1, "almacen", "Agrupado por cliente");
        insertar(9102, "Albaranes breve", 600, 1, "NoExiste");
        insertar(9103, "Albaranes del grupo dos", 600, 2);
        insertar(9104, "Cargas por fecha", 611);
        insertar(9105, "Cargas A", 611);
        insertar(9106, "Pedidos", 700);
        insertar(9107, "Zona", 605);
        m_entorno.crearModulos();
        DatosComunes->AbrirTablas();
        // A screen output keeps the recipient keys it finds in the file and only empties them, so
        // a file left by an earlier test would show up in the next one. The attachments folder
        // goes too, which lets a test prove that the run creates it.
        QFile::remove(envio::FicheroDirecciones());
        QDir(envio::CarpetaAdjuntos()).removeRecursively();
        m_vistas.clear();
        m_impresiones.clear();
        m_mantenimientos.clear();
        // Stands in for the preview window but prepares the report for real, so a layout or
        // dataset that fails still makes the run fail. What it records lets the tests check the
        // title, the datasets in the order offered, and the text on the first page.
        DatosInformes->PrevisualizarMotor = [this](report::ReportEngine &motor, QString *error) {
            if (!motor.prepare(error))
                return false;
            QStringList v{motor.pages()->title};
            v << motor.availableDatasetNames();
            for (const report::TextRun &r : motor.pages()->textRuns(0))
                v << r.text;
            m_vistas << v;
            return true;
        };
        DatosInformes->Imprimir = [this](report::ReportEngine &motor, const report::PrintOptions &o, QString *error) {
            m_impresiones << o;
            // The recorded options stay as received. The copy sends the output to a file in the
            // scratch folder, so no printer is needed, and keeps the other settings, copies among
            // them.
            report::PrintOptions pdf = o;
            pdf.outputFileName = m_carpeta.filePath(QStringLiteral("impreso.pdf"));
            return motor.print(pdf, error);
        };
        // These are globals of the session, and the dialog can rewrite the format, so each test
        // starts from known values: format 2, which gives .pdf, and output 0, the screen.
        FormatoAdjuntoEMail = 2;
        SalidaListadoDefecto = 0;
    }

    void cleanup() { m_entorno.liberar(); }

    void listsTheTypeRangeByTypeThenName_data()
    {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::addColumn<QStringList>("listados");
        // An upper end of 0 means there is no range: only the type in desde is listed. "Albaranes
        // del grupo dos" is also of type 600 but stays out because of its group.
        QTest::newRow("one type") << 600 << 0
                                  << QStringList{QStringLiteral("Albaranes breve"), QStringLiteral("Albaranes por cliente")};
        // The type sorts before the name: "Zona", type 605, comes ahead of "Cargas A", type 611.
        // Within 611 the names decide.
        QTest::newRow("a range") << 600 << 700
                                 << QStringList{QStringLiteral("Albaranes breve"), QStringLiteral("Albaranes por cliente"),
                                                QStringLiteral("Zona"), QStringLiteral("Cargas A"),
                                                QStringLiteral("Cargas por fecha"), QStringLiteral("Pedidos")};
        QTest::newRow("the range end included") << 605 << 611
                                                << QStringList{QStringLiteral("Zona"), QStringLiteral("Cargas A"),
                                                               QStringLiteral("Cargas por fecha")};
    }
    void listsTheTypeRangeByTypeThenName()
    {
        QFETCH(int, desde);
        QFETCH(int, hasta);
        QFETCH(QStringList, listados);
        // Used without the print contract: the test sets the type limits and calls Preparar()
        // itself, which has to come after them because it loads the listings. The checks that
        // follow cover the values a user meets first: one copy, the hint as title, the first tray
        // and screen output.
        TFormImprimirListado d;
        d.TipoListado = desde;
        d.TipoListado2 = hasta;
        QVERIFY(d.Preparar());
        QCOMPARE(nombresCombo(d), listados);
        QCOMPARE(d.qnDBLookupComboListado->currentIndex(), 0);
        QCOMPARE(d.windowTitle(), QStringLiteral("Imprimir Listado"));
        QCOMPARE(d.SpinCopias->value(), 1);
        QCOMPARE(d.qnDBEditTitulo->text(), QStringLiteral("Escribir el Texto deseado..."));
        QCOMPARE(d.qnDBComboBoxBandejas->currentText(), QStringLiteral("Primera disponible"));
        QVERIFY(d.RadioPantalla->isChecked());
    }

    // No listing has type 4242, so the run must end as Rejected with a message and without playing
    // the user.
    void noListingSaysSoAndCloses()
    {
        InformePrueba informe;
        informe.Tipo = 4242;
        bool mostrado = false;
        informe.enDialogo = [&](TFormImprimirListado &) { mostrado = true; };
        QCOMPARE(ImprimirConListado(informe), int(QDialog::Rejected));
        // Gives a pending zero timer its chance to fire. Without this, mostrado could be false
        // merely because no event loop had run.
        QCoreApplication::processEvents();
        QVERIFY(!mostrado);
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].texto, QStringLiteral("No existen listados definidos ..."));
    }

    // Checks everything a screen output leaves behind: the output value, the recorded preview, the
    // keys of the hand-off file and the attachments folder.
    void screenWritesTheHandOffFileAndPreviews()
    {
        InformePrueba informe;
        int salida = -1;
        informe.alCerrar = [&](TFormImprimirListado &d) { salida = d.ValorPrevListar; };
        QCOMPARE(imprimir(informe, QStringLiteral("Albaranes por cliente"), 0), int(QDialog::Accepted));
        QCOMPARE(salida, 0);
        QCOMPARE(grabador().mensajes.size(), 0);
        QCOMPARE(m_vistas.size(), 1);
        // the title the report wrote stays (the hint is not printed); the datasets in the contract's order
        QCOMPARE(m_vistas[0], (QStringList{QStringLiteral("Albaranes por cliente"), QStringLiteral("tEmpresas"),
                                           QStringLiteral("RxDatosSeleccion"), QStringLiteral("qPrueba"),
                                           QStringLiteral("Informe de prueba"), QStringLiteral("Ana Núñez"),
                                           QStringLiteral("Luis Ortega"), QStringLiteral("Marta Gil")}));
        const IniFile ini = envioEscrito();
        // The attachment is named after the listing, with the extension of the session's format: 2
        // gives .pdf. The screen output writes this name as well, because the preview saves and
        // sends under it.
        const QString adjunto = QDir(m_carpeta.path()).filePath(QStringLiteral("Adjuntos_Email/Albaranes por cliente.pdf"));
        QCOMPARE(configuracion(ini, "NombreArchivo"), adjunto);
        QCOMPARE(configuracion(ini, "AsuntoEMail"), QStringLiteral("Envío Listado (Albaranes por cliente)"));
        QCOMPARE(configuracion(ini, "IndiceFiltroQRDefecto"), QStringLiteral("2"));
        QCOMPARE(configuracion(ini, "NivelAccesoUsuario"), QString::number(NivelAccesoSesion));
        QCOMPARE(configuracion(ini, "PuedeImprimir"), QStringLiteral("1"));
        QCOMPARE(configuracion(ini, "PuedeGuardar"), QStringLiteral("1"));
        QCOMPARE(configuracion(ini, "GestionDocumental"), QStringLiteral("0"));
        QCOMPARE(configuracion(ini, "GenerarPDF"), QStringLiteral("0"));
        // No recipients were given, and init() removed the previous file, so the section has no
        // keys at all.
        QCOMPARE(ini.keys(QStringLiteral("Direcciones")), QStringList());
        QVERIFY(QFileInfo(envio::CarpetaAdjuntos()).isDir());
    }

    void screenOpensThePreviewWindow()
    {
        // Replaces the recording hook of init() with the real preview window, so m_vistas gets
        // nothing in this test.
        InstalarVistaPrevia(*DatosInformes);
        InformePrueba informe;
        QCOMPARE(imprimir(informe, QStringLiteral("Albaranes breve"), 0), int(QDialog::Accepted));
        TQRStandardPreview *vista = nullptr;
        // The preview outlives the run and isn't returned by it, so it is looked up among the
        // application's top-level windows.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *v = qobject_cast<TQRStandardPreview *>(w))
                vista = v;
        }
        QVERIFY(vista);
        QVERIFY(vista->isVisible());
        QVERIFY(vista->Terminado());
        QCOMPARE(vista->NumeroPaginas(), 1);
        QCOMPARE(vista->windowTitle(), QStringLiteral("Vista previa : Albaranes breve"));
        // the file it saves and sends is the one the dialog named
        QCOMPARE(vista->FFichero, QDir(m_carpeta.path()).filePath(QStringLiteral("Adjuntos_Email/Albaranes breve.pdf")));
        // The window belongs to nobody here. If it stayed alive, a later test that searches the
        // top-level windows could find this one instead of its own.
        delete vista;
    }

    void emailWritesTheRecipientsAndScreenEmptiesThem()
    {
        InformePrueba informe;
        imprimir(informe, QStringLiteral("Albaranes breve"), 2, [](TFormImprimirListado &d) {
            d.AsuntoEmail = QStringLiteral("Sus albaranes");
            // The empty address in the middle is left out, but the others keep their positions, so
            // the keys are numbered 0 and 2. The name list is shorter than the address list:
            // recipient 2 gets a name key with an empty value, and "Nadie" goes with the address
            // left out.
            d.DireccionEmail = QStringList{QStringLiteral("ana@ejemplo.es"), QString(), QStringLiteral("luis@ejemplo.es")};
            d.NombreDireccionEmail = QStringList{QStringLiteral("Ana Núñez"), QStringLiteral("Nadie")};
            d.OrigenDireccionEmail = QStringList{QStringLiteral("Cliente")};
        });
        QCOMPARE(m_vistas.size(), 1);
        IniFile ini = envioEscrito();
        QCOMPARE(configuracion(ini, "AsuntoEMail"), QStringLiteral("Sus albaranes"));
        QCOMPARE(ini.keys(QStringLiteral("Direcciones")), (QStringList{QStringLiteral("DireccionEMail0"), QStringLiteral("DireccionEMail2")}));
        QCOMPARE(ini.readString(QStringLiteral("Direcciones"), QStringLiteral("DireccionEMail0")), QStringLiteral("ana@ejemplo.es"));
        QCOMPARE(ini.readString(QStringLiteral("Direcciones"), QStringLiteral("DireccionEMail2")), QStringLiteral("luis@ejemplo.es"));
        QCOMPARE(ini.readString(QStringLiteral("Nombres"), QStringLiteral("Nombre0")), QStringLiteral("Ana Núñez"));
        QCOMPARE(ini.readString(QStringLiteral("Nombres"), QStringLiteral("Nombre2"), QStringLiteral("(falta)")), QString());
        QCOMPARE(ini.readString(QStringLiteral("Origenes"), QStringLiteral("Origen0")), QStringLiteral("Cliente"));

        // a screen output afterwards keeps the keys with empty values
        imprimir(informe, QStringLiteral("Albaranes breve"), 0);
        // Read again from disk, since the object loaded before doesn't know about the second run.
        ini = envioEscrito();
        QCOMPARE(ini.keys(QStringLiteral("Direcciones")), (QStringList{QStringLiteral("DireccionEMail0"), QStringLiteral("DireccionEMail2")}));
        // The three sections are emptied together: each still has its two keys, and none of them
        // keeps a value from the e-mail run.
        for (const char *seccion : {"Direcciones", "Nombres", "Origenes"}) {
            const QList<IniEntry> claves = ini.entries(QLatin1String(seccion));
            QCOMPARE(claves.size(), 2);
            for (const IniEntry &e : claves)
                QVERIFY2(e.value.isEmpty(), qPrintable(e.key));
        }
        // The subject set in the first dialog doesn't carry over; without one, it is made from the
        // listing's name.
        QCOMPARE(configuracion(ini, "AsuntoEMail"), QStringLiteral("Envío Listado (Albaranes breve)"));
    }

    void printerPrintsTheCopiesAsked()
    {
        InformePrueba informe;
        // Both start at the opposite of the expected value, so the checks fail if the closing
        // callback doesn't run.
        bool resumen = false, previsualizar = true;
        informe.alCerrar = [&](TFormImprimirListado &d) {
            resumen = d.Resumen;
            previsualizar = d.Previsualizar;
        };
        imprimir(informe, QStringLiteral("Albaranes breve"), 1, [](TFormImprimirListado &d) {
            d.SpinCopias->setValue(3);
            const int i = d.qnDBComboBoxBandejas->findText(QStringLiteral("Bandeja 2"));
            d.qnDBComboBoxBandejas->setCurrentIndex(i);
            // The tray combo needs the signal sent by hand too. "Bandeja 2" must arrive in the
            // print options as the lower tray.
            emit d.qnDBComboBoxBandejas->activated(i);
            d.CheckResumen->setChecked(true);
        });
        QCOMPARE(grabador().mensajes.size(), 0);
        QCOMPARE(m_vistas.size(), 0);
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(m_impresiones[0].copies, 3);
        QVERIFY(m_impresiones[0].tray == report::Tray::Lower);
        QCOMPARE(DatosInformes->ImprimirXCopias, 3);
        QVERIFY(resumen);
        QVERIFY(!previsualizar);
        // three copies of the one page in the PDF printer's file
        QProcess info;
        // Needs the pdfinfo program on the machine; if it can't be started, waitForFinished()
        // returns false and the test fails there. The pattern ends in a line break, so a count
        // such as 30 doesn't pass for 3.
        info.start(QStringLiteral("pdfinfo"), {m_carpeta.filePath(QStringLiteral("impreso.pdf"))});
        QVERIFY(info.waitForFinished());
        QVERIFY2(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))),
                 "three pages");
    }

    void optionsPrintWhereAndHowTheUserChose()
    {
        // "Opciones" with a PDF file (or another printer) and its other settings: the listing
        // prints there, with those settings, not on the default printer.
        const QString pdf = m_carpeta.filePath(QStringLiteral("opciones.pdf"));
        // The hook is static, and the replacement holds references to locals of this test, so the
        // saved one is put back as soon as the run is over.
        const auto anterior = TFormImprimirListado::ConfigurarImpresora;
        report::PrintOptions mostradas;
        TFormImprimirListado::ConfigurarImpresora = [&](report::PrintOptions &o, QWidget *) {
            // Copied before anything is changed, to check later which printer the setup was opened
            // on.
            mostradas = o;
            // An empty printer name together with a file name asks for a PDF. The remaining values
            // are chosen to be told apart from a plain job, so that each option can be followed
            // into the recorded one.
            o.printerName.clear();
            o.outputFileName = pdf;
            o.copies = 2;
            o.collate = false;
            o.duplex = true;
            o.color = false;
            o.fromPage = 1;
            o.toPage = 1;
            o.tray = report::Tray::Manual;
            return true;
        };
        InformePrueba informe;
        QString etiqueta;
        informe.alCerrar = [&](TFormImprimirListado &d) { etiqueta = d.LabelImpresora->text(); };
        // The click comes after the listing has been chosen, so the setup already starts from that
        // listing's printer. It returns at once, and the dialog is then accepted with the new
        // settings.
        imprimir(informe, QStringLiteral("Albaranes por cliente"), 1, [](TFormImprimirListado &d) { d.BotonOpciones->click(); });
        TFormImprimirListado::ConfigurarImpresora = anterior;
        QCOMPARE(mostradas.printerName, QStringLiteral("Almacen"));  // the setup opens on the listing's printer
        QCOMPARE(etiqueta, QStringLiteral("Fichero PDF: ") + pdf);
        QCOMPARE(grabador().mensajes.size(), 0);
        QCOMPARE(m_impresiones.size(), 1);
        const report::PrintOptions &o = m_impresiones[0];
        QCOMPARE(o.outputFileName, pdf);
        QCOMPARE(o.printerName, QString());
        QCOMPARE(o.copies, 2);
        QVERIFY(!o.collate);
        QVERIFY(o.duplex);
        QVERIFY(!o.color);
        QCOMPARE(o.fromPage, 1);
        QCOMPARE(o.toPage, 1);
        QVERIFY(o.tray == report::Tray::Manual);

        // another printer chosen there is the one printed on
        TFormImprimirListado::ConfigurarImpresora = [](report::PrintOptions &o, QWidget *) {
            o.printerName = QStringLiteral("Oficina");
            return true;
        };
        m_impresiones.clear();
        InformePrueba otro;
        imprimir(otro, QStringLiteral("Albaranes por cliente"), 1, [](TFormImprimirListado &d) { d.BotonOpciones->click(); });
        TFormImprimirListado::ConfigurarImpresora = anterior;
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(m_impresiones[0].printerName, QStringLiteral("Oficina"));
        QCOMPARE(DatosInformes->ImpresoraSeleccionada, 1);
    }

    void withoutPrintersTheDialogSaysSo()
    {
        // Both hooks are static, so they are kept here and restored right after the run, ahead of
        // the checks: a failed check leaves the function at once and would skip the restoring.
        const auto lista = TFormImprimirListado::ListaImpresoras;
        const auto defecto = TFormImprimirListado::ImpresoraPredeterminada;
        TFormImprimirListado::ListaImpresoras = [] { return QStringList(); };
        TFormImprimirListado::ImpresoraPredeterminada = [] { return QString(); };
        InformePrueba informe;
        QString etiqueta;
        // Kept only to compare addresses with the parent of the message. It must not be
        // dereferenced once the run has ended.
        TFormImprimirListado *dialogo = nullptr;
        informe.alCerrar = [&](TFormImprimirListado &d) {
            etiqueta = d.LabelImpresora->text();
            dialogo = &d;
        };
        imprimir(informe, QStringLiteral("Albaranes por cliente"), 1);
        TFormImprimirListado::ListaImpresoras = lista;
        TFormImprimirListado::ImpresoraPredeterminada = defecto;
        QCOMPARE(etiqueta, TFormImprimirListado::kSinImpresoras);
        // Accepting with no printers starts no print job; the user gets a single message instead.
        QCOMPARE(m_impresiones.size(), 0);
        QCOMPARE(grabador().mensajes.size(), 1);
        QVERIFY2(grabador().mensajes[0].texto.startsWith(QStringLiteral("No hay ninguna impresora instalada")),
                 qPrintable(grabador().mensajes[0].texto));
        // the message opens over the dialog that asked
        QCOMPARE(grabador().mensajes[0].padre, static_cast<QWidget *>(dialogo));
    }

    void aPrinterNotInstalledGivesTheDefaultOfTheStart_data()
    {
        QTest::addColumn<QString>("listado");
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<int>("indice");
        // The listing says "almacen" and the printer list has "Almacen", which still matches, at
        // index 2. The label shows the spelling of the installed printer, not that of the listing.
        QTest::newRow("installed, found without regard to case") << QStringLiteral("Albaranes por cliente")
                                                                 << QStringLiteral("Almacen") << 2;
        // The listing asks for "NoExiste", so the default printer is used: "Oficina", index 1.
        QTest::newRow("not installed") << QStringLiteral("Albaranes breve") << QStringLiteral("Oficina") << 1;
        QTest::newRow("none named") << QStringLiteral("Zona") << QStringLiteral("Oficina") << 1;
    }
    void aPrinterNotInstalledGivesTheDefaultOfTheStart()
    {
        QFETCH(QString, listado);
        QFETCH(QString, impresora);
        QFETCH(int, indice);
        InformePrueba informe;
        informe.Tipo = 600;
        QString mostrada;
        // Starts at a value that none of the rows expects, so a callback that doesn't run can't
        // pass for a valid index.
        int elegida = -2;
        informe.alCerrar = [&](TFormImprimirListado &d) {
            mostrada = d.LabelImpresora->text();
            elegida = d.ImpresoraDefecto();
        };
        imprimir(informe, listado, 1, [](TFormImprimirListado &d) { d.TipoListado2 = 700; });
        QCOMPARE(mostrada, impresora);
        QCOMPARE(elegida, indice);
        // The choice must agree in three places: the dialog's label and index, the index left in
        // the shared module, and the printer name in the recorded job.
        QCOMPARE(DatosInformes->ImpresoraSeleccionada, indice);
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(m_impresiones[0].printerName, impresora);  // printed where the dialog said
    }

    void attachmentExtensionByFormat_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("sesion");
        QTest::newRow("0") << 0 << QStringLiteral(".QRP") << 0;
        QTest::newRow("1") << 1 << QStringLiteral(".htm") << 1;
        QTest::newRow("4 names today's Excel workbook") << 4 << QStringLiteral(".xlsx") << 4;
        QTest::newRow("6 names a PNG picture") << 6 << QStringLiteral(".png") << 6;
        QTest::newRow("10 names a PNG picture") << 10 << QStringLiteral(".png") << 10;
        // Formats outside the known range fall back to PDF, and the session's own value is
        // corrected to 2. The same happens for -1 in the next row.
        QTest::newRow("12 gives pdf and becomes 2") << 12 << QStringLiteral(".pdf") << 2;
        QTest::newRow("-1 gives pdf and becomes 2") << -1 << QStringLiteral(".pdf") << 2;
    }
    void attachmentExtensionByFormat()
    {
        QFETCH(int, formato);
        QFETCH(QString, extension);
        QFETCH(int, sesion);
        // Set after init() and before the run, because the dialog takes the extension from this
        // global.
        FormatoAdjuntoEMail = formato;
        InformePrueba informe;
        QString nombre;
        informe.alCerrar = [&](TFormImprimirListado &d) { nombre = d.NombreArchivo; };
        imprimir(informe, QStringLiteral("Albaranes breve"), 2);
        QCOMPARE(nombre, QDir(envio::CarpetaAdjuntos()).filePath(QStringLiteral("Albaranes breve") + extension));
        // The global itself is rewritten, not just the file name, and the hand-off file gets the
        // corrected number. For 12 both say 2.
        QCOMPARE(FormatoAdjuntoEMail, sesion);
        QCOMPARE(configuracion(envioEscrito(), "IndiceFiltroQRDefecto"), QString::number(sesion));
    }

    // "E-Mail" opens the preview; its "Enviar email" saves the file the dialog named, in the
    // format of the session's preference, and hands that file to the compose window.
    void emailAttachesTheReportInEveryFormat_data()
    {
        // Each row has the session's format, the file name expected and the bytes that such a file
        // starts with. Format 0 has no signature here because it is checked by loading the file
        // back, and the text format only has to contain the bytes somewhere.
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QByteArray>("cabecera");
        QTest::newRow("0 our own pages") << 0 << QStringLiteral("Albaranes breve.QRP") << QByteArray();
        QTest::newRow("1 html") << 1 << QStringLiteral("Albaranes breve.htm") << QByteArray("<");
        QTest::newRow("2 pdf") << 2 << QStringLiteral("Albaranes breve.pdf") << QByteArray("%PDF");
        QTest::newRow("3 rtf") << 3 << QStringLiteral("Albaranes breve.rtf") << QByteArray("{\\rtf");
        // A workbook is a ZIP archive, so it starts with the ZIP signature.
        QTest::newRow("4 excel") << 4 << QStringLiteral("Albaranes breve.xlsx") << QByteArray("PK\x03\x04");
        QTest::newRow("5 text") << 5 << QStringLiteral("Albaranes breve.txt") << QByteArray("Informe de prueba");
        // The row is called a gif picture, but the file written is PNG in name and in content. The
        // two metafile formats below end as PNG as well.
        QTest::newRow("6 gif picture") << 6 << QStringLiteral("Albaranes breve.png") << QByteArray("\x89PNG");
        QTest::newRow("7 jpg picture") << 7 << QStringLiteral("Albaranes breve.jpg") << QByteArray("\xFF\xD8\xFF");
        QTest::newRow("8 bmp picture") << 8 << QStringLiteral("Albaranes breve.bmp") << QByteArray("BM");
        QTest::newRow("9 emf metafile") << 9 << QStringLiteral("Albaranes breve.png") << QByteArray("\x89PNG");
        QTest::newRow("10 wmf metafile") << 10 << QStringLiteral("Albaranes breve.png") << QByteArray("\x89PNG");
    }
    void emailAttachesTheReportInEveryFormat()
    {
        QFETCH(int, formato);
        QFETCH(QString, fichero);
        QFETCH(QByteArray, cabecera);
        InstalarVistaPrevia(*DatosInformes);
        QStringList adjuntos;
        const auto envioAnterior = TQRStandardPreview::EnvioEmail;
        // Takes the place of the compose window and notes the path it is handed. Returning true
        // reports the message as sent.
        TQRStandardPreview::EnvioEmail = [&](const QString &adjunto, const envio::ConfiguracionEnvio &, QWidget *) {
            adjuntos << adjunto;
            return true;
        };
        // A failed check returns from the function at once, and the guard restores the static hook
        // then too. Otherwise the hook would keep a reference to the dead adjuntos list.
        const auto restaurar = qScopeGuard([&] { TQRStandardPreview::EnvioEmail = envioAnterior; });
        FormatoAdjuntoEMail = formato;
        InformePrueba informe;
        imprimir(informe, QStringLiteral("Albaranes breve"), 2, [](TFormImprimirListado &d) {
            d.DireccionEmail = QStringList{QStringLiteral("ana@ejemplo.es")};
        });
        TQRStandardPreview *vista = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *v = qobject_cast<TQRStandardPreview *>(w))
                vista = v;
        }
        QVERIFY(vista);
        // Declared after the other guard, so it runs first: the window is destroyed while the
        // replaced hook is still in place. It also closes the window when a check fails, so the
        // next row doesn't find it.
        const auto cerrar = qScopeGuard([&] { delete vista; });
        QVERIFY(vista->Terminado());
        QVERIFY(vista->BotonEnviarEmail->isEnabled());
        // Saves the report in the session's format under the name the dialog chose, and then calls
        // the hook with that path.
        vista->BotonEnviarEmail->trigger();
        QCOMPARE(grabador().mensajes.size(), 0);
        const QString esperado = QDir(envio::CarpetaAdjuntos()).filePath(fichero);
        QCOMPARE(adjuntos, QStringList{esperado});
        QFile f(esperado);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        // A minimum size, so that a file holding only a signature doesn't pass.
        QVERIFY2(contenido.size() > 20, qPrintable(fichero));
        QVERIFY2(cabecera.isEmpty() ? true : (formato == 5 ? contenido.contains(cabecera) : contenido.startsWith(cabecera)),
                 qPrintable(fichero));
        // The program's own page format is verified by reading it back; the report must come out
        // as the single page it had.
        if (formato == 0) {
            report::PreparedPages leidas;
            QString error;
            QVERIFY2(report::QrpFile::load(&leidas, esperado, &error), qPrintable(error));
            QCOMPARE(leidas.pageCount(), 1);
        }
    }

    void aListingNameStaysInsideTheAttachmentsFolder()
    {
        // Renames the "Albaranes breve" listing to a text with path separators and a colon. It
        // happens before the dialog is created, so its combo shows the new name and imprimir() can
        // find it.
        m_entorno.ejecutar("update LISTADOS set NOMBRE = '../../etc/Ventas: 2024' where IDLISTADOS = 9102");
        InformePrueba informe;
        QString nombre;
        informe.alCerrar = [&](TFormImprimirListado &d) { nombre = d.NombreArchivo; };
        imprimir(informe, QStringLiteral("../../etc/Ventas: 2024"), 0);
        // The folder part must be exactly the attachments folder, so the "../" pieces of the name
        // have not moved the file. The colon turns into an underscore: "Ventas: 2024" ends as
        // "Ventas_ 2024.pdf".
        QCOMPARE(QFileInfo(nombre).absolutePath(), QFileInfo(envio::CarpetaAdjuntos()).absoluteFilePath());
        QVERIFY2(!QFileInfo(nombre).fileName().contains(QLatin1Char('/')), qPrintable(nombre));
        QVERIFY(QFileInfo(nombre).fileName().endsWith(QStringLiteral("Ventas_ 2024.pdf")));
        QCOMPARE(configuracion(envioEscrito(), "NombreArchivo"), nombre);
    }

    // A title typed in the dialog is printed in place of the report's own, while the untouched
    // hint is ignored, as the screen test shows.
    void aTypedTitleReplacesTheReportsTitle()
    {
        InformePrueba informe;
        imprimir(informe, QStringLiteral("Albaranes breve"), 0,
                 [](TFormImprimirListado &d) { d.qnDBEditTitulo->setText(QStringLiteral("Mi título")); });
        QCOMPARE(m_vistas.size(), 1);
        // Index 4 is the first text on the page, after the title and the three dataset names. The
        // next check makes sure that the selection record itself was changed, not just the printed
        // page.
        QCOMPARE(m_vistas[0].value(4), QStringLiteral("Mi título"));
        QCOMPARE(DatosInformes->RxDatosSeleccion->fieldByName(QStringLiteral("Titulo"))->asString(), QStringLiteral("Mi título"));
    }

    void summarySheetOnlyForItsTypes_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("visible");
        QTest::newRow("600") << 600 << true;
        QTest::newRow("605") << 605 << false;
    }
    void summarySheetOnlyForItsTypes()
    {
        QFETCH(int, tipo);
        QFETCH(bool, visible);
        TFormImprimirListado d;
        d.TipoListado = tipo;
        // isVisible() is true only for a child of a shown window, so the dialog has to be on
        // screen before the summary controls are checked.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.CheckResumen->isVisible(), visible);
        QCOMPARE(d.BotonHojaResumen->isVisible(), visible);
        QVERIFY(!d.CheckResumen->isChecked());
        QVERIFY(!d.BotonHojaResumen->isEnabled());
        QVERIFY(!d.LabelAgrupacion->isVisible());
        // For type 605 the controls are hidden, so there is nothing more to operate.
        if (!visible)
            return;
        d.CheckResumen->setChecked(true);
        QVERIFY(d.BotonHojaResumen->isEnabled());
        // The separator takes up a place in actions(), so the action at position 6 is option 5,
        // counting from 0.
        d.MenuResumen->actions().at(6)->trigger();  // after the separator
        QCOMPARE(d.Agrupacion, 5);
        QCOMPARE(d.LabelAgrupacion->text(), QStringLiteral("Totales por Zonas"));
    }

    void gridsDetachedWhileLoadListingsRun()
    {
        QStringList sucesos;
        // Registers a grid for types 610 to 617 with one callback to detach it and one to attach
        // it again. The returned id is needed to take it out later.
        const int id = TFormImprimirListado::RegistrarRejilla(
            {610, 617, [&] { sucesos << QStringLiteral("desconectada"); }, [&] { sucesos << QStringLiteral("reconectada"); }});
        InformePrueba informe;
        informe.Tipo = 611;
        DatosInformes->PrevisualizarMotor = [&](report::ReportEngine &motor, QString *error) {
            sucesos << QStringLiteral("vista");
            return motor.prepare(error);
        };
        imprimir(informe, QStringLiteral("Cargas A"), 0);
        // Type 600 is outside the grid's range, so this second run adds a preview to the list and
        // no detach or attach.
        informe.Tipo = 600;
        imprimir(informe, QStringLiteral("Albaranes breve"), 0);
        // The registry outlives the test, while the callbacks refer to the local list. The grid
        // has to be taken out before the function ends, or a later run in that range would write
        // to a list that no longer exists.
        TFormImprimirListado::QuitarRejilla(id);
        QCOMPARE(sucesos, (QStringList{QStringLiteral("desconectada"), QStringLiteral("vista"),
                                       QStringLiteral("reconectada"), QStringLiteral("vista")}));
    }

    void editListingClosesAndOpensTheMaintenance()
    {
        InformePrueba informe;
        informe.enDialogo = [](TFormImprimirListado &d) {
            // Position 1 is "Albaranes por cliente", id 9101, because "Albaranes breve" sorts
            // first. That is the id the maintenance must receive, together with type 600.
            d.qnDBLookupComboListado->setCurrentIndex(1);
            QVERIFY(d.BotonEditarListado->isEnabled());
            d.BotonEditarListado->click();
        };
        // Editing ends the dialog as Rejected, so the caller neither previews nor prints; the
        // maintenance call is the only effect.
        QCOMPARE(ImprimirConListado(informe), int(QDialog::Rejected));
        QCOMPARE(m_mantenimientos, (QList<QPair<int, int>>{{600, 9101}}));
        QCOMPARE(m_vistas.size(), 0);
    }
};

// Creates the QApplication that the dialogs and the preview window need. As the test class has
// Q_OBJECT and lives in this source file, the generated .moc must be included after it.
QTEST_MAIN(tst_TFormImprimirListado)
#include "tst_tformimprimirlistado.moc"
