/*
 * Drives the report module against a database of its own, with the ends that face the user
 * replaced: messages and file dialogs go to a recorder, and the designer, preview and print hooks
 * keep what they are given. A typical test inserts a listing by SQL, opens the modules, moves to
 * the row and passes its LISTADO field to the module, then reads the hooks or fetches the row
 * again over a second connection. The tests of file names and of the selection record need no
 * listings. One object serves the whole run, so init resets its counters and the static hooks.
 */
#include "core/data/obtenertextocampo.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tiposlistado.h"
#include "core/servicios/informetemporal.h"
#include "platform/firebird/statement.h"
#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/designerwindow.h"
#include "platform/report/render/printjob.h"
#include "platform/report/render/reportengine.h"
#include "platform/text/cp1252.h"
#include "platform/text/formatsettings.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/support/separadores.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A layout of one title band whose label names where it came from.
QByteArray plantilla(const char *rotulo)
{
    // The label is both the report title and the only caption, so a layout can be recognised in
    // the designer by its title and in a preview or PDF by its text. It is inserted without
    // escaping and must hold no quote.
    return QByteArray("object L: TMRReport\n"
                      "  Title = '") + rotulo + "'\n"
           "  object T: TMRBand\n"
           "    BandType = rbTitle\n"
           "    Height = 10\n"
           "    object E: TMRLabel\n"
           "      Left = 0\n"
           "      Top = 0\n"
           "      Width = 80\n"
           "      Height = 5\n"
           "      Caption = '" + rotulo + "'\n"
           "    end\n"
           "  end\n"
           "end\n";
}

// Returns the standard output of a program. If the program cannot be started the result is an
// empty string, so the checks on its contents fail instead of crashing.
QString ejecutarPrograma(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The report-engine module: default files of the listing types, the selection record, and the
// stored listings and layouts through the engine and designer, with the dialogs recorded.
class tst_TDatosInformes : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    // Kept for the whole run; each print writes over the same impreso.pdf in it.
    QTemporaryDir m_carpeta;
    // Times the designer hook was called; a test expecting a refusal checks that it is still 0.
    int m_disenos = 0;
    QString m_tituloDisenado;
    // When true, the designer hook triggers the save action before it returns, as a user would do
    // before closing the window.
    bool m_guardarEnDisenador = false;
    // Sharing ownership keeps the pages readable after the preview call has returned.
    QList<std::shared_ptr<const report::PreparedPages>> m_vistas;
    QList<report::PrintOptions> m_impresiones;

    // Valid only between crearModulos and the release in cleanup, as are the accessors below that
    // go through the modules.
    TDatosInformes &informes() { return *m_entorno.informes; }
    PresentadorGrabador &grabador() { return *m_entorno.grabador; }
    TqnIBDataSetTabla &listados() { return *DatosComunes->tListados; }
    // The field shows the row the cursor is on, so situar comes before any use of it.
    data::Field &blob() { return *listados().fieldByName(QStringLiteral("LISTADO")); }

    // Listings of type 600 of group 1: 9001 with a layout, 9002 with another, 9003 empty; and a
    // listing of 9030 alone in its type.
    void abrirListados()
    {
        // The rows are inserted before the modules open their tables, so the opened datasets
        // include them. Tests that need a further listing insert it before calling abrirListados
        // for the same reason.
        insertarListado(9001, "Albaranes guardado", plantilla("Guardado"), 600);
        insertarListado(9002, "Albaranes otro", plantilla("Otro"), 600);
        insertarListado(9003, "Albaranes vacío", QByteArray(), 600);
        insertarListado(9004, "Presupuestos solo", plantilla("Solo"), 9030);
        m_entorno.crearModulos();
        DatosComunes->AbrirTablas();
        DatosComunes->AbrirdsListados();
        // The description may be evaluated even when the check passes; the condition inside it
        // keeps an empty list from being indexed.
        QVERIFY2(grabador().mensajes.isEmpty(), grabador().mensajes.isEmpty() ? "" : qPrintable(grabador().mensajes[0].texto));
        // Stands in for the designer window: it notes the title of the layout loaded, saves if
        // asked to, and returns at once, so nothing waits for a user.
        informes().AbrirDisenador = [this](report::designer::DesignerWindow &w) {
            ++m_disenos;
            m_tituloDisenado = w.document()->layout().title;
            if (m_guardarEnDisenador)
                w.action(QStringLiteral("guardar"))->trigger();
            return true;
        };
        informes().MostrarVistaPrevia = [this](std::shared_ptr<const report::PreparedPages> p) { m_vistas << p; };
        // Records the options exactly as the module passed them, then prints from a copy that has
        // an output file name. The engine still does the real work, and the PDF can be searched
        // for text.
        informes().Imprimir = [this](report::ReportEngine &motor, const report::PrintOptions &o, QString *error) {
            m_impresiones << o;
            report::PrintOptions pdf = o;
            pdf.outputFileName = m_carpeta.filePath(QStringLiteral("impreso.pdf"));
            return motor.print(pdf, error);
        };
    }

    // Builds the insert as plain SQL text. An empty layout is stored as empty text, and the name
    // is inserted as it stands, so it must not contain a quote.
    void insertarListado(int id, const char *nombre, QByteArray layout, int tipo)
    {
        // Quotes are doubled for the SQL literal: Title = 'Otro' is sent as Title = ''Otro'' and
        // stored with single quotes again. The layout is taken by value so that the caller's copy
        // keeps its text.
        layout.replace("'", "''");
        const QByteArray sql = "insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, "
                               "GRUPOEMPRESAS) values (" + QByteArray::number(id) + ", '" + nombre + "', '" + layout
                               + "', " + QByteArray::number(tipo) + ", 0, 1, 1)";
        m_entorno.ejecutar(sql.constData());
    }

    // Moves the listing table to a row; the module's operations on the layout field work on that
    // row. An unknown id fails the test.
    void situar(int id)
    {
        QVERIFY(listados().locate(QStringLiteral("IDLISTADOS"), id));
    }

    // Reads the layout over a connection and transaction of its own, so it sees only what has been
    // committed. A change still pending in the module's dataset does not show here, which is how a
    // test tells a stored layout from an edited one.
    QByteArray almacenado(int id)
    {
        fb::Attachment a;
        a.open(testdb::settingsFor(m_entorno.file, testdb::Road::Embedded));
        fb::Transaction tr(a, "lectura");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, QStringLiteral("select LISTADO from LISTADOS where IDLISTADOS = %1").arg(id));
        st.execute(tr);
        // The marker tells an absent row from a row whose layout is empty.
        const QByteArray b = st.fetch() ? st.asBytes(0) : QByteArray("(ninguno)");
        st.closeCursor();
        tr.commit();
        return b;
    }

    QStringList textos() const
    {
        QStringList t;
        for (const PresentadorGrabador::Mensaje &m : m_entorno.grabador->mensajes)
            t << m.texto;
        return t;
    }

    // The first text on the first page. A page without text gives an empty string, so a comparison
    // fails instead of reading past the list.
    static QString primerTexto(const report::PreparedPages &p)
    {
        const QList<report::TextRun> runs = p.textRuns(0);
        return runs.isEmpty() ? QString() : runs.first().text;
    }

private slots:
    // Amounts such as \"1.234,50 €\" are expected further down, so the separators are set once for
    // the run, whatever the machine's locale.
    void initTestCase()
    {
        testdb::usarSeparadoresEspanoles();
    }

    // Runs before each test and each data row. The picker and the help file name are static
    // members, which outlive the modules, so they are reset here along with the counters.
    void init()
    {
        m_entorno.preparar();
        m_disenos = 0;
        m_tituloDisenado.clear();
        m_guardarEnDisenador = false;
        m_vistas.clear();
        m_impresiones.clear();
        TDatosInformes::ElegirPlantillaListado = nullptr;
        TDatosInformes::AyudaAplicacion.clear();
    }

    // The modules are released before the database file is deleted, as they hold it open. The
    // picker is cleared because a test may have set a lambda that refers to its own local
    // variables.
    void cleanup()
    {
        m_entorno.liberar();
        QFile::remove(m_entorno.file);
        TDatosInformes::ElegirPlantillaListado = nullptr;
    }

    // --- Default files of the listing types -----------------------------------------------------

    void everyTypeOfTheTableHasItsFile()
    {
        // Must stay in ascending order: the scan below collects the types from low to high and the
        // two lists are compared element by element.
        const QList<int> tipos{0, 102,105,115,120,130,135,200,201,210,220,250,251,301,302,325,330,400,450,460,480,490,500,530,535,540,
545,600,605,610,611,612,613,614,615,616,617,618,619,620,621,635,640,645,660,680,700,710,711,712,750,
755,756,757,800,850,860,900,910,911,912,915,916,917,918,919,920,921,922,923,924,925,950,960,970,1000
,1002,1005,1006,1007,1008,1010,1013,1015,1050,1100,1101,1102,1104,1105,1106,1200,1220,1265,1270,1271
,1272,1273,1274,1275,1276,1277,1278,1279,1280,1281,1282,1283,1284,1285,1286,1300,1365,1375,1400,1500
,1600,1700,1710,1800,1810,2550,2552,2554,5000,5010,6000,6010,6020,6030,6040,6050,6060,6070,6080,6090
,6100,6110,6120,6130,6200,7000,7005,7010,7015,7020,7025,7028,7029,7030,8500,8505,8510,8515,8600,8601
,8604,8605,8606,8608,8609,8621,8625,8628,8629,8630,8631,8640,8641,8644,8645,8647,8650,8651,8652,8653
,8654,8655,8656,8657,8658,8659,8701,8702,8703,8704,8711,8712,8713,8714,8730,8731,8732,8733,8734,8840
,8850,8860,8870,8880,8885,8886,8900,8901,8902,8950,8952,8960,8961,8962,8963,9000,9005,9006,9007,9010
,9011,9014,9015,9019,9021,9022,9030,9033,9034,9038,9043,9050,9051,9052,9053,9054,9055,9056,9057,9058
,9059,9060,9100,9101,9102,9103,9104,9105,9106,9200,9205,9210,9215,9900,9901,9902,9903,9910,9920};
        // Guards the list above itself: a number lost or added while editing it shows up here
        // first.
        QCOMPARE(tipos.size(), 255);
        QList<int> conFichero;
        // The range goes beyond both ends of the table, so a type wrongly accepted at -1 or above
        // 9920 is found too.
        for (int t = -1; t <= 10000; ++t) {
            // Tests whether there is an entry, not whether the name has text: type 0 has an entry
            // with an empty name and is counted.
            if (FicheroListadoTipo(t))
                conFichero << t;
        }
        QCOMPARE(conFichero, tipos);
        for (int t : tipos) {
            const QString f = *FicheroListadoTipo(t);
            if (t == 0)
                QCOMPARE(f, QString());
            else if (t == 250)
                QVERIFY2(f.endsWith(QLatin1String(".QR2")), qPrintable(f));
            else
                QVERIFY2(f.endsWith(QLatin1String(".qr2")), qPrintable(f));
        }
    }

    // Covers single names, names shared by several types, and a group in which only the ending
    // differs: 610 ends in _SI and 617 in _CL.
    void defaultFileNames_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("fichero");
        QTest::newRow("102") << 102 << QStringLiteral("ListadoSimpleDeClientes.qr2");
        QTest::newRow("250 upper-case extension") << 250 << QStringLiteral("ListadoCobrosPagosPorBancos.QR2");
        QTest::newRow("610 prefix group") << 610 << QStringLiteral("cListadoInformeCarga_SI.qr2");
        QTest::newRow("617 prefix group") << 617 << QStringLiteral("cListadoInformeCarga_CL.qr2");
        QTest::newRow("1200 shared") << 1200 << QStringLiteral("cListadoSituacionCobros_SC.qr2");
        QTest::newRow("1265 shared") << 1265 << QStringLiteral("cListadoSituacionCobros_SC.qr2");
        QTest::newRow("1279 shared") << 1279 << QStringLiteral("cListadoSituacionCobros_SC.qr2");
        QTest::newRow("1286") << 1286 << QStringLiteral("cListadoSituacionCobrosDevolucionesSinGestion_FEDEV.qr2");
        QTest::newRow("7025 shared") << 7025 << QStringLiteral("DistribucionListaNotasLineas.qr2");
        QTest::newRow("7030 shared") << 7030 << QStringLiteral("DistribucionListaNotasLineas.qr2");
        QTest::newRow("8630 shared") << 8630 << QStringLiteral("cListadoInformesAlbaranes_FA.qr2");
        QTest::newRow("9060 shared") << 9060 << QStringLiteral("cListadoInformesAlbaranes_FA.qr2");
        QTest::newRow("9106") << 9106 << QStringLiteral("cListadoVentasAgrupadas_PED.qr2");
        QTest::newRow("9920 last") << 9920 << QStringLiteral("cListadoComisionesAGALAR.qr2");
    }
    void defaultFileNames()
    {
        QFETCH(int, tipo);
        QFETCH(QString, fichero);
        // Comparing the optional itself makes a type without an entry fail the test, where reading
        // its value would be undefined.
        QCOMPARE(FicheroListadoTipo(tipo), std::optional<QString>(fichero));
    }

    // FicheroListado works both ways: it supplies the proposed name and then receives the path
    // chosen. The recorded answer stays in place, so each of the three calls gets the same path
    // back.
    void importProposesTheTypesFileAndTakesThePathChosen()
    {
        m_entorno.crearModulos();
        // True selects the import dialog, which opens a file; false selects the export dialog,
        // which saves one.
        informes().fCargarListado = true;
        grabador().respuestaFichero = QStringLiteral("/tmp/elegido/Ventas.QR2");
        informes().ObtenerListadoOrigen(250);
        QCOMPARE(grabador().dialogosFichero.size(), 1);
        const DialogoFichero d = grabador().dialogosFichero[0];
        QCOMPARE(d.modo, DialogoFichero::Modo::Abrir);
        QCOMPARE(d.titulo, QStringLiteral("Importar un Listado"));
        QCOMPARE(d.nombre, QStringLiteral("ListadoCobrosPagosPorBancos.QR2"));
        QCOMPARE(d.carpeta, QString());
        QCOMPARE(d.filtro, QStringLiteral("Ficheros QuickReport (*.QR2)"));
        QCOMPARE(informes().FicheroListado, QStringLiteral("/tmp/elegido/Ventas.QR2"));

        // A type outside the table proposes what the last call left, the full path included.
        informes().ObtenerListadoOrigen(8610);
        QCOMPARE(grabador().dialogosFichero[1].nombre, QStringLiteral("/tmp/elegido/Ventas.QR2"));
        // Type 0 proposes no name.
        informes().ObtenerListadoOrigen(0);
        QCOMPARE(grabador().dialogosFichero[2].nombre, QString());
    }

    // The earlier path is neither proposed nor kept: type 600 proposes its own file, and after a
    // cancelled dialog the name is empty. Callers can therefore take an empty name as a
    // cancellation.
    void cancellingEitherDialogEmptiesTheName()
    {
        m_entorno.crearModulos();
        for (bool importar : {true, false}) {
            informes().fCargarListado = importar;
            informes().FicheroListado = QStringLiteral("/tmp/anterior.QR2");
            // An answer without a value is how the recorder plays a cancelled dialog.
            grabador().respuestaFichero.reset();
            informes().ObtenerListadoOrigen(600);
            QCOMPARE(grabador().dialogosFichero.last().nombre, QStringLiteral("ListadoAlbaranesVenta.qr2"));
            QCOMPARE(grabador().dialogosFichero.last().titulo,
                     importar ? QStringLiteral("Importar un Listado") : QStringLiteral("Exportar un Listado"));
            QCOMPARE(grabador().dialogosFichero.last().modo,
                     importar ? DialogoFichero::Modo::Abrir : DialogoFichero::Modo::Guardar);
            QCOMPARE(informes().FicheroListado, QString());
        }
    }

    // --- Selection record -------------------------------------------------------------------------

    void selectionRecordFields_data()
    {
        // The sizes are the lengths at which text is cut when it is written; the next test relies
        // on several of them.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("tamano");
        QTest::newRow("Titulo") << QStringLiteral("Titulo") << 50;
        QTest::newRow("Usuario") << QStringLiteral("Usuario") << 35;
        QTest::newRow("CodigoGrupoClienteDesde") << QStringLiteral("CodigoGrupoClienteDesde") << 4;
        QTest::newRow("CodigoGrupoClienteHasta") << QStringLiteral("CodigoGrupoClienteHasta") << 4;
        QTest::newRow("CodigoArticuloDesde") << QStringLiteral("CodigoArticuloDesde") << 18;
        QTest::newRow("CodigoArticuloHasta") << QStringLiteral("CodigoArticuloHasta") << 18;
        QTest::newRow("CodigoClienteDesde") << QStringLiteral("CodigoClienteDesde") << 7;
        QTest::newRow("CodigoSerieHasta") << QStringLiteral("CodigoSerieHasta") << 7;
        QTest::newRow("CodigoProveedorHabitualHasta") << QStringLiteral("CodigoProveedorHabitualHasta") << 7;
        QTest::newRow("CodigoCamionMatricula") << QStringLiteral("CodigoCamionMatricula") << 15;
        QTest::newRow("CodigoConductor") << QStringLiteral("CodigoConductor") << 4;
        QTest::newRow("CodigoAgenciaTransporteDesde") << QStringLiteral("CodigoAgenciaTransporteDesde") << 4;
        QTest::newRow("NombreZonaDesde") << QStringLiteral("NombreZonaDesde") << 35;
        QTest::newRow("TipoOrdenacion") << QStringLiteral("TipoOrdenacion") << 200;
    }
    void selectionRecordFields()
    {
        QFETCH(QString, campo);
        QFETCH(int, tamano);
        m_entorno.crearModulos();
        TqnRxMemoryData &rx = *informes().RxDatosSeleccion;
        // The 131 fields of the record, then the currency the print contract writes.
        QCOMPARE(rx.fieldCount(), 132);
        // The positions are checked as well as the names: 0 and 130 are the ends of the record's
        // own fields, and the currency follows at 131.
        QCOMPARE(rx.field(0)->fieldName(), QStringLiteral("Titulo"));
        QCOMPARE(rx.field(130)->fieldName(), QStringLiteral("FechasPreparacionCargaHasta"));
        QCOMPARE(rx.field(131)->fieldName(), QStringLiteral("Moneda"));
        QCOMPARE(rx.fieldByName(campo)->size(), tamano);
        QCOMPARE(rx.fieldByName(QStringLiteral("FechaDesde"))->displayFormat(), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(rx.fieldByName(QStringLiteral("TotalizarPorCamion"))->dataType(), data::FieldType::SmallInt);
    }

    // Writes the record twice and expects only the second row, with text cut to the size of its
    // field and the user taken from the session.
    void selectionRecordKeepsOneRowCutToItsFields()
    {
        m_entorno.crearModulos();
        UsuarioSesion = QStringLiteral("DEMO");
        // Exactly the size of the zone field, so it must survive whole, while the same text with
        // XX added, 37 characters, is cut back to these 35.
        const QString zona = QString(35, QLatin1Char('Z'));
        ArgumentosSeleccion primero;
        primero.Titulo = QStringLiteral("Primero");
        primero.CodigoClienteDesde = QStringLiteral("0000001");
        informes().CargarRxDatosSeleccion(primero);

        ArgumentosSeleccion a;
        a.FechaDesde = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        a.FechaHasta = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
        a.Titulo = QStringLiteral("T").repeated(60);
        // Must not reach the record: the session's user, DEMO, is written in its place.
        a.Usuario = QStringLiteral("OTRO");
        a.NombreZonaDesde = zona;
        a.NombreZonaHasta = zona + QStringLiteral("XX");
        a.CodigoGrupoClienteDesde = QStringLiteral("GRUPO1");
        a.CodigoArticuloHasta = QStringLiteral("A").repeated(20);
        a.CodigoProveedorDesde = QStringLiteral("P12345678");
        a.TipoListado = 600;
        a.NumeroHasta = 99;
        a.TotalizarPorArticulo = 1;
        informes().CargarRxDatosSeleccion(a);

        TqnRxMemoryData &rx = *informes().RxDatosSeleccion;
        QCOMPARE(rx.recordCount(), 1);
        rx.first();
        auto texto = [&](const char *c) { return rx.fieldByName(QLatin1String(c))->asString(); };
        QCOMPARE(texto("Usuario"), QStringLiteral("DEMO"));
        // 60 characters are cut to 50. Below, in the same way, \"GRUPO1\" is cut to 4 characters,
        // twenty letters to 18 and \"P12345678\" to 7.
        QCOMPARE(texto("Titulo"), QStringLiteral("T").repeated(50));
        QCOMPARE(texto("NombreZonaDesde"), zona);
        QCOMPARE(texto("NombreZonaHasta"), zona);
        QCOMPARE(texto("CodigoGrupoClienteDesde"), QStringLiteral("GRUP"));
        QCOMPARE(texto("CodigoArticuloHasta"), QStringLiteral("A").repeated(18));
        QCOMPARE(texto("CodigoProveedorDesde"), QStringLiteral("P123456"));
        QCOMPARE(texto("CodigoClienteDesde"), QString()); // the first write is gone
        QCOMPARE(rx.fieldByName(QStringLiteral("FechaHasta"))->asDateTime(), a.FechaHasta);
        // A date that the arguments leave unset is stored as null, while the unset
        // TotalizarPorMarcas is stored as 0.
        QVERIFY(rx.fieldByName(QStringLiteral("FechaEntregaDesde"))->isNull());
        QCOMPARE(rx.fieldByName(QStringLiteral("TipoListado"))->asInteger(), 600);
        QCOMPARE(rx.fieldByName(QStringLiteral("NumeroHasta"))->asInteger(), 99);
        QCOMPARE(rx.fieldByName(QStringLiteral("TotalizarPorArticulo"))->asInteger(), 1);
        QCOMPARE(rx.fieldByName(QStringLiteral("TotalizarPorMarcas"))->asInteger(), 0);

        // A report that adds a field afterwards posts again: the user is still the session's.
        rx.edit();
        rx.fieldByName(QStringLiteral("Usuario"))->setAsString(QStringLiteral("OTRO"));
        // One character longer than the field, so it ends up as \"C000\": the cut applies to later
        // edits too, not only to CargarRxDatosSeleccion.
        rx.fieldByName(QStringLiteral("CodigoConductor"))->setAsString(QStringLiteral("C0001"));
        rx.post();
        QCOMPARE(texto("Usuario"), QStringLiteral("DEMO"));
        QCOMPARE(texto("CodigoConductor"), QStringLiteral("C000"));
    }

    // --- Stored listings ------------------------------------------------------------------------------

    void emptyLayoutOpensNothing_data()
    {
        // The numbers select the branch of the switch in the test; print is taken by its default
        // branch, so a new operation needs a case of its own.
        QTest::addColumn<int>("operacion");
        QTest::newRow("edit") << 0;
        QTest::newRow("export") << 1;
        QTest::newRow("preview") << 2;
        QTest::newRow("print") << 3;
    }
    // The four operations must stop at the same message, before any file dialog, designer, preview
    // or print is reached.
    void emptyLayoutOpensNothing()
    {
        QFETCH(int, operacion);
        abrirListados();
        situar(9003);
        switch (operacion) {
        case 0: informes().EditarListado(blob(), false, false); break;
        case 1: informes().SalvarListado(blob(), 600); break;
        case 2: informes().PrevisualizarListado(blob()); break;
        default: informes().ImprimirListado(blob()); break;
        }
        QCOMPARE(textos(), QStringList{QStringLiteral("No existe plantilla asociada ...")});
        QCOMPARE(grabador().dialogosFichero.size(), 0);
        QCOMPARE(m_disenos, 0);
        QCOMPARE(m_vistas.size(), 0);
        QCOMPARE(m_impresiones.size(), 0);
    }

    // Answering no must end the call before a file is asked for or the designer opens.
    void createAsksBeforeOverwriting()
    {
        abrirListados();
        situar(9001);
        grabador().respuestaConfirmacion = false;
        informes().CrearListado(blob(), 600);
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].clase, QStringLiteral("confirmacion"));
        QCOMPARE(grabador().mensajes[0].titulo, QStringLiteral("Aviso"));
        QCOMPARE(grabador().mensajes[0].texto,
                 QStringLiteral("El listado ya tiene una plantilla asociada,\n\r¿ desea sobreescribirla ?"));
        QCOMPARE(grabador().dialogosFichero.size(), 0);
        QCOMPARE(m_disenos, 0);
        // Drops any edit still pending, so that the field read below shows the row as stored.
        listados().cancel();
        QCOMPARE(almacenado(9001), plantilla("Guardado"));
        // The field gives Unicode text while the sample is bytes, so the text is encoded to
        // Windows-1252 before comparing.
        QCOMPARE(cp1252::encode(blob().asString()), plantilla("Guardado"));
    }

    // With no layout to lose there is no confirmation. The file chosen is loaded into the
    // designer, saved from there into the field, and stored when the caller posts the row.
    void createOnAnEmptyRowImportsTheFileChosen()
    {
        abrirListados();
        situar(9003);
        const QString fichero = m_carpeta.filePath(QStringLiteral("nuevo.QR2"));
        {
            // The inner block closes the file, and so flushes it, before the module reads it.
            QFile f(fichero);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(plantilla("Importado"));
        }
        grabador().respuestaFichero = fichero;
        // The designer hook will save, which stands for a user who accepts the imported layout.
        m_guardarEnDisenador = true;
        informes().CrearListado(blob(), 600);
        QCOMPARE(grabador().mensajes.size(), 0);
        QCOMPARE(grabador().dialogosFichero.size(), 1);
        QCOMPARE(grabador().dialogosFichero[0].nombre, QStringLiteral("ListadoAlbaranesVenta.qr2"));
        QCOMPARE(m_disenos, 1);
        QCOMPARE(m_tituloDisenado, QStringLiteral("Importado"));
        // Posting is left to the caller here, unlike CopiarListado, which has stored its result
        // when it returns.
        listados().post();
        QCOMPARE(almacenado(9003), plantilla("Importado"));
    }

    // A cancelled file dialog must leave no trace: the field keeps its layout, and the next
    // operation works on that layout and not on a file.
    void cancelledImportLeavesTheStoredLayout()
    {
        abrirListados();
        situar(9001);
        grabador().respuestaFichero.reset();
        informes().CargarListado(blob(), 600);
        QCOMPARE(grabador().dialogosFichero.size(), 1);
        QCOMPARE(m_disenos, 0);
        QCOMPARE(informes().FicheroListado, QString());
        QCOMPARE(cp1252::encode(blob().asString()), plantilla("Guardado"));

        // Previewing straight after the cancelled import shows that the module has left import
        // mode: the text comes from the stored layout.
        informes().PrevisualizarListado(blob());
        QCOMPARE(grabador().mensajes.size(), 0);
        QCOMPARE(m_vistas.size(), 1);
        QCOMPARE(primerTexto(*m_vistas[0]), QStringLiteral("Guardado"));
        QVERIFY(!informes().fCargarListado);
    }

    void exportWritesTheStoredTextByteForByte()
    {
        // Accented text, CRLF and a comment the designer would not write back itself.
        const QByteArray propio = "object L: TMRReport\r\n  Title = 'Se\xF1or \x80'\r\n  Extra = 'sin uso'\r\nend\r\n";
        insertarListado(9010, "Propio", QByteArray(), 600);
        abrirListados();
        situar(9010);
        // The layout goes in through the field as text, and the check after the post proves that
        // the bytes survive the trip to the database unchanged.
        listados().edit();
        blob().setAsString(cp1252::decode(propio));
        listados().post();
        QCOMPARE(almacenado(9010), propio);

        const QString fichero = m_carpeta.filePath(QStringLiteral("exportado.QR2"));
        grabador().respuestaFichero = fichero;
        informes().SalvarListado(blob(), 600);
        QVERIFY2(grabador().mensajes.isEmpty(), qPrintable(textos().join(QLatin1Char('|'))));
        QCOMPARE(grabador().dialogosFichero.size(), 1);
        QCOMPARE(grabador().dialogosFichero[0].titulo, QStringLiteral("Exportar un Listado"));
        // Export opens the designer as well, but the hook does not save here, so the file must
        // hold the stored text and not one the designer has rewritten.
        QCOMPARE(m_disenos, 1);
        QFile f(fichero);
        // Opened without the text flag, so the CRLF line ends are compared as they are.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), propio);
    }

    // The picker receives the group, type and id of the current row, changes the id to that of the
    // source and returns true to accept. After the confirmation the source's layout replaces that
    // of the current row.
    void copyTakesTheLayoutOfTheRowPicked()
    {
        abrirListados();
        situar(9001);
        SeleccionPlantilla recibida;
        TDatosInformes::ElegirPlantillaListado = [&](SeleccionPlantilla &s) {
            // Copied before the id is changed, so the checks see what the module offered and not
            // the answer.
            recibida = s;
            s.Id = 9002;
            return true;
        };
        informes().CopiarListado(600);
        QCOMPARE(recibida.Propietario, 1);
        QCOMPARE(recibida.Tipo, 600);
        QCOMPARE(recibida.Id, 9001);
        QCOMPARE(textos(), QStringList{QStringLiteral("¿ Sobreescribir la plantilla actual ?")});
        // Read over the second connection, so the copy is already committed; the next line checks
        // that the dataset has left edit mode as well.
        QCOMPARE(almacenado(9001), plantilla("Otro"));
        QCOMPARE(listados().state(), data::DataSetState::Browse);
    }

    // Listing 9004 is alone in its type, and the picker accepts without changing the id, so source
    // and target are the same row. The layout must survive, which would fail if the target were
    // emptied before the source was read.
    void copyWithNoOtherListingCopiesTheLayoutOntoItself()
    {
        abrirListados();
        situar(9004);
        TDatosInformes::ElegirPlantillaListado = [](SeleccionPlantilla &) { return true; };
        informes().CopiarListado(9030);
        QCOMPARE(almacenado(9004), plantilla("Solo"));
        QCOMPARE(cp1252::encode(blob().asString()), plantilla("Solo"));
    }

    // A listing removed after it was picked: the copy says so as a failed copy (not as a
    // database error) and the current layout stays.
    void copyOfAListingRemovedSincePickedSaysSoAndKeepsTheLayout()
    {
        abrirListados();
        situar(9001);
        TDatosInformes::ElegirPlantillaListado = [](SeleccionPlantilla &s) {
            // An id that no listing has, as if the row had been deleted between picking and
            // copying.
            s.Id = 987654;
            return true;
        };
        // The exception ends the operation after the user has been told. The flag proves that it
        // was thrown, since a normal return would otherwise go unnoticed.
        bool abandonada = false;
        try {
            informes().CopiarListado(600);
        } catch (const EAbortoSilencioso &) {
            abandonada = true;
        }
        QVERIFY(abandonada);
        // The order matters: the question is answered first, and only then does the search for the
        // source fail, with the reason on a second line.
        QCOMPARE(textos(), (QStringList{QStringLiteral("¿ Sobreescribir la plantilla actual ?"),
                                        QStringLiteral("Error en la copia del listado ...\r\nEl listado elegido ya no existe.")}));
        QCOMPARE(almacenado(9001), plantilla("Guardado"));
    }

    // Tries both ways out: a row picked but the overwrite refused, then a picker that returns
    // false although it has set an id.
    void copyAnsweredNoOrCancelledChangesNothing()
    {
        abrirListados();
        situar(9001);
        TDatosInformes::ElegirPlantillaListado = [](SeleccionPlantilla &s) {
            s.Id = 9002;
            return true;
        };
        grabador().respuestaConfirmacion = false;
        informes().CopiarListado(600);
        TDatosInformes::ElegirPlantillaListado = [](SeleccionPlantilla &s) {
            s.Id = 9002;
            return false;
        };
        informes().CopiarListado(600);
        // The only message is the question of the first call. The second call adds none, so the
        // picker runs before the question and a cancelled picker ends the copy there.
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(almacenado(9001), plantilla("Guardado"));
    }

    // Both settings start at 0 and are passed on as they are; zero copies must still give a
    // one-page document in this setup.
    void printBeforeAnyPrintDialogUsesCopiesAndPrinterZero()
    {
        abrirListados();
        situar(9001);
        QCOMPARE(informes().ImprimirXCopias, 0);
        QCOMPARE(informes().ImpresoraSeleccionada, 0);
        informes().ImprimirListado(blob());
        QVERIFY2(grabador().mensajes.isEmpty(), qPrintable(textos().join(QLatin1Char('|'))));
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(m_impresiones[0].copies, 0);
        // The expected name is taken from the module because the printers differ from one machine
        // to another.
        QCOMPARE(m_impresiones[0].printerName, TDatosInformes::NombreImpresora(0));
        const QString pdf = m_carpeta.filePath(QStringLiteral("impreso.pdf"));
        // pdfinfo and pdftotext must be installed, since without them the output is empty and the
        // check fails. The line end in the pattern keeps a count such as 10 from matching as 1.
        QVERIFY(ejecutarPrograma(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        QVERIFY(ejecutarPrograma(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("Guardado")));
    }

    // The print dialog's copies and tray reach the printer; a band the program does not know is
    // said before the listing prints without it.
    void printTakesTheDialogsCopiesAndTrayAndSaysWhatItLeavesOut()
    {
        // The pattern \"\\nend\\n\" matches only the last, unindented end, because the inner ones
        // have spaces before them. The new band therefore becomes the last child of the report.
        insertarListado(9005, "Con banda rara", plantilla("Con banda rara").replace(
                                                    "\nend\n", "\n  object R: TMRBand\n    BandType = rbRara\n"
                                                                 "    Height = 5\n  end\nend\n"), 600);
        abrirListados();
        situar(9005);
        // Set directly, in place of a print dialog that would have filled them in.
        informes().ImprimirXCopias = 2;
        informes().BandejaImpresion = int(report::Tray::Manual);
        informes().ImprimirListado(blob());
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(m_impresiones[0].copies, 2);
        QCOMPARE(m_impresiones[0].tray, report::Tray::Manual);
        // A single warning that names the band and its type, and the print goes on: the PDF still
        // holds the title band.
        QCOMPARE(textos().size(), 1);
        QVERIFY2(textos()[0].contains(QStringLiteral("La banda R es de un tipo que este programa no conoce (rbRara)")),
                 qPrintable(textos()[0]));
        QVERIFY(ejecutarPrograma(QStringLiteral("pdftotext"), {m_carpeta.filePath(QStringLiteral("impreso.pdf")),
                                                               QStringLiteral("-")})
                    .contains(QStringLiteral("Con banda rara")));
    }

    // The root object is a TForm and not the TMRReport used by the other samples, so the layout is
    // rejected before the designer opens. The user sees one message and the call ends with the
    // silent exception.
    void foreignLayoutIsRefusedAndTheHelpFileComesBack()
    {
        insertarListado(9011, "Ajeno", "object F: TForm\nend", 600);
        abrirListados();
        situar(9011);
        // A recognisable value, to check that the failed edit leaves the application's help file
        // as it was.
        TDatosInformes::AyudaAplicacion = QStringLiteral("/ayuda/Mirandel.hlp");
        try {
            informes().EditarListado(blob(), false, false);
            // Reached only if the edit returns normally.
            QFAIL("the failed edit should end silently");
        } catch (const EAbortoSilencioso &) {
        }
        QCOMPARE(TDatosInformes::AyudaAplicacion, QStringLiteral("/ayuda/Mirandel.hlp"));
        QCOMPARE(m_disenos, 0);
        QCOMPARE(grabador().mensajes.size(), 1);
        // Only the start is compared, because the cause of the failure follows on the next line.
        QVERIFY2(grabador().mensajes[0].texto.startsWith(QStringLiteral("Error en la edición del listado ...\r\n")),
                 qPrintable(grabador().mensajes[0].texto));
        // The rejected text must stay in the row unchanged.
        QCOMPARE(almacenado(9011), QByteArray("object F: TForm\nend"));
    }

    void aStoredListingPrintsAQueryThroughItsDescriptors()
    {
        // No master named in the layout: the report's master dataset drives the detail band.
        const QByteArray layout = "object L: TMRReport\n"
                                  "  Title = 'Importes'\n"
                                  "  Font.Name = 'DejaVu Sans'\n"
                                  "  object T: TMRBand\n"
                                  "    BandType = rbTitle\n"
                                  "    Height = 10\n"
                                  "    object S: TMRDBText\n"
                                  "      Left = 0\n      Top = 0\n      Width = 80\n      Height = 5\n"
                                  "      DataSet = 'RxDatosSeleccion'\n      DataField = 'Titulo'\n"
                                  "    end\n"
                                  "    object E: TMRDBText\n"
                                  "      Left = 90\n      Top = 0\n      Width = 80\n      Height = 5\n"
                                  "      DataSet = 'tEmpresas'\n      DataField = 'NOMBRE'\n"
                                  "    end\n"
                                  "  end\n"
                                  "  object D: TMRBand\n"
                                  "    BandType = rbDetail\n"
                                  "    Height = 5\n"
                                  "    object N: TMRDBText\n"
                                  "      Left = 0\n      Top = 0\n      Width = 50\n      Height = 5\n"
                                  "      DataSet = 'qImportes'\n      DataField = 'NOMBRE'\n"
                                  "    end\n"
                                  "    object I: TMRDBText\n"
                                  "      Left = 60\n      Top = 0\n      Width = 40\n      Height = 5\n"
                                  "      Alignment = taRightJustify\n"
                                  "      DataSet = 'qImportes'\n      DataField = 'IMPORTE'\n"
                                  "    end\n"
                                  "  end\n"
                                  "end\n";
        insertarListado(9020, "Importes", layout, 600);
        abrirListados();
        situar(9020);

        TqnIBQuery importes;
        importes.setObjectName(QStringLiteral("qImportes"));
        importes.setDatabase(DatosSesion->BaseDatosTessara);
        // RDB$DATABASE is a Firebird system table with a single row, so each select gives one
        // record and the query gives two.
        importes.setSql(QStringLiteral(
            "select 'Aceite' as NOMBRE, cast(1234.5 as double precision) as IMPORTE from RDB$DATABASE "
            "union all select 'Vinagre', cast(1000000 as double precision) from RDB$DATABASE"));
        importes.open();
        data::Field *importe = importes.fieldByName(QStringLiteral("IMPORTE"));
        // The descriptor set here is turned into display text by the handler installed on the next
        // line, so 1234.5 is printed as \"1.234,50 €\" and 1000000 as \"1.000.000,00 €\".
        importes.SetqnCampo(importe, 1, -1, QStringLiteral("*"), 1.0, 2, true, QString(), QStringLiteral(" €"), true);
        importe->onGetText = ObtenerTextoCampo;

        ArgumentosSeleccion a;
        a.Titulo = QStringLiteral("Ventas de prueba");
        informes().CargarRxDatosSeleccion(a);
        // Empties the list of datasets before the three used by this layout are offered under
        // their names.
        informes().LimpiarDatasetsListado();
        informes().DatasetsListado().Ofrecer(QStringLiteral("tEmpresas"), *DatosComunes->tEmpresas);
        informes().DatasetsListado().Ofrecer(QStringLiteral("RxDatosSeleccion"), *informes().RxDatosSeleccion);
        informes().DatasetsListado().Ofrecer(QStringLiteral("qImportes"), importes);
        // The module is given the address of a local query, which therefore has to stay open until
        // both the preview and the print are done.
        informes().DataSetPrincipalListado = &importes;
        const QString empresa = DatosComunes->tEmpresas->fieldByName(QStringLiteral("NOMBRE"))->asString();
        // With an empty company name the comparison of printed texts would no longer prove that
        // the table was read.
        QVERIFY(!empresa.isEmpty());

        informes().PrevisualizarListado(blob());
        QVERIFY2(grabador().mensajes.isEmpty(), qPrintable(textos().join(QLatin1Char('|'))));
        QCOMPARE(m_vistas.size(), 1);
        QStringList vistos;
        for (const report::TextRun &r : m_vistas[0]->textRuns(0))
            vistos << r.text;
        // The texts come in printing order: the title band from left to right, then name and
        // amount for each row.
        QCOMPARE(vistos, (QStringList{QStringLiteral("Ventas de prueba"), empresa, QStringLiteral("Aceite"),
                                      QStringLiteral("1.234,50 €"), QStringLiteral("Vinagre"),
                                      QStringLiteral("1.000.000,00 €")}));

        // Goes through the same open query a second time, after the preview has read it to the
        // end; both rows must be printed again.
        informes().ImprimirListado(blob());
        QVERIFY2(grabador().mensajes.isEmpty(), qPrintable(textos().join(QLatin1Char('|'))));
        const QString pdf = ejecutarPrograma(QStringLiteral("pdftotext"),
                                             {m_carpeta.filePath(QStringLiteral("impreso.pdf")), QStringLiteral("-")});
        QVERIFY2(pdf.contains(QStringLiteral("1.234,50 €")), qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("1.000.000,00 €")), qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("Ventas de prueba")), qPrintable(pdf));
        importes.close();
    }

    // --- Document layouts -------------------------------------------------------------------------

    void layoutFileDialogsHaveNoDefaultNames()
    {
        // There is no table of file names for document layouts: the import proposes whatever
        // FicheroFormulario held, whatever the type. The export, called with type 0, proposes an
        // empty name although the field still holds the path chosen just before.
        m_entorno.crearModulos();
        informes().fCargarFormulario = true;
        informes().FicheroFormulario = QStringLiteral("/tmp/anterior.QR2");
        grabador().respuestaFichero = QStringLiteral("/tmp/elegido.QR2");
        informes().ObtenerFormularioOrigen(3);
        QCOMPARE(grabador().dialogosFichero[0].nombre, QStringLiteral("/tmp/anterior.QR2"));
        QCOMPARE(grabador().dialogosFichero[0].titulo, QStringLiteral("Importar un Informe"));
        QCOMPARE(informes().FicheroFormulario, QStringLiteral("/tmp/elegido.QR2"));
        informes().fCargarFormulario = false;
        informes().ObtenerFormularioOrigen(0);
        QCOMPARE(grabador().dialogosFichero[1].nombre, QString());
        QCOMPARE(grabador().dialogosFichero[1].titulo, QStringLiteral("Exportar un Informe"));
    }

    // Previews a valid document layout, then edits one whose root object is foreign. Unlike
    // EditarListado, EditarFormulario throws nothing on such a layout, so the code after the call
    // is reached.
    void layoutPreviewLeavesTheTemporaryCopyAndAFailedEditGoesOn()
    {
        QByteArray ajeno = "object F: TForm\nend";
        QByteArray propio = plantilla("Factura");
        // Only this layout has quotes to double for the SQL text; the foreign one has none.
        propio.replace("'", "''");
        // The pointers refer to temporary byte arrays that live until the end of this statement,
        // which is as long as the call needs them.
        m_entorno.ejecutar({("insert into FORMULARIOS (IDFORMULARIOS, NOMBRE, FORMULARIO, TIPOFORMULARIO, EMPRESA) "
                             "values (9001, 'Factura', '" + propio + "', 1, 2)").constData(),
                            ("insert into FORMULARIOS (IDFORMULARIOS, NOMBRE, FORMULARIO, TIPOFORMULARIO, EMPRESA) "
                             "values (9002, 'Ajeno', '" + ajeno + "', 1, 2)").constData()});
        abrirListados();
        TqnIBDataSetTabla &formularios = *DatosComunes->tFormularios;
        DatosComunes->AbrirdsFormularios();
        data::Field &formulario = *formularios.fieldByName(QStringLiteral("FORMULARIO"));
        // Removes a copy left by an earlier run, so that finding the file afterwards proves this
        // preview wrote it.
        QFile::remove(RutaInformeTemporal());

        QVERIFY(formularios.locate(QStringLiteral("IDFORMULARIOS"), 9001));
        informes().PrevisualizarFormulario(formulario);
        QVERIFY2(grabador().mensajes.isEmpty(), qPrintable(textos().join(QLatin1Char('|'))));
        QVERIFY(informes().fCrearFotocopia);
        QCOMPARE(m_vistas.size(), 1);
        QCOMPARE(primerTexto(*m_vistas[0]), QStringLiteral("Factura"));
        QVERIFY(QFile::exists(RutaInformeTemporal()));
        // Removed again so that the copy does not outlast the test.
        QFile::remove(RutaInformeTemporal());

        // The layout edit shows the error's own message and returns normally.
        QVERIFY(formularios.locate(QStringLiteral("IDFORMULARIOS"), 9002));
        informes().EditarFormulario(formulario, false, false);
        QCOMPARE(grabador().mensajes.size(), 1);
        // Compared whole: the text carries no line in front saying which operation failed, as the
        // one for listings does.
        QCOMPARE(grabador().mensajes[0].texto, QStringLiteral("El formato del listado no es reconocido por este programa."));
        QCOMPARE(m_disenos, 0);
    }
};

QTEST_MAIN(tst_TDatosInformes)
#include "tst_tdatosinformes.moc"
