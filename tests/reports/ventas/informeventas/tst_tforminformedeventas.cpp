/*
 * Drives the sales report form against a sample database and compares what it shows, prints and
 * exports with results read by separate SQL. abrir() shows the form in one of two modes, 0 for the
 * header summary and 1 for the detail per article, and the tests then press its buttons and
 * inspect the shared queries of IBDatosVentas. The environment object e prepares the data before
 * each test and records messages, print requests and opened documents. Modal dialogs are replaced
 * through static hooks. These hooks, like the fetch and message handlers, are global state, so a
 * test that sets one has to restore it.
 */
#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "core/data/obtenertextocampo.h"
#include "core/servicios/exportarexcel.h"
#include "core/upgrade/actualizacionbasedatos.h"
#include "core/upgrade/registrocatalogo.h"
#include "listings/excel/tformexportacionexcell.h"
#include "platform/report/render/preparedpages.h"
#include "platform/report/render/reportengine.h"
#include "platform/dataset/datasource.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/sqldata/ibquery.h"
#include "platform/text/numberformat.h"
#include "core/data/tqnrxmemorydata.h"
#include "reports/comun/hojaresumen/thojaresumeninformecomisiones.h"
#include "reports/comun/hojaresumen/tformqrresumenventasagrupado.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/ventas/informeventas/consultadetalleventas.h"
#include "reports/ventas/informeventas/ordenacionventas.h"
#include "reports/ventas/informeventas/tforminformedeventas.h"
#include "shell/principal/registroformularios.h"
#include "tests/reports/comun/entornoinforme.h"
#include "listings/excel/jvdbgridexport.h"
#include "tests/reports/comun/libroexportado.h"
#include "tests/support/impresiongrabada.h"
#include "tests/support/libroexcel.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/pulsaciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The raw amounts of one note and its invoice, from which the tests work out for themselves which
// notes count as collected or pending.
struct NotaPrueba
{
    int id;
    double importe;
    double satisfecho;
    bool facturada;
    // This and the next amount come from the joined invoice and mean something only when facturada
    // is true. The conditions below therefore test facturada first; without it, a note with no
    // invoice could pass as one whose invoice is collected.
    double totalFactura;
    double cobradoFactura;
};

} // namespace

// The sales delivery-note report on the sample database (company 1: nine notes, five of them
// invoiced): the form, its run, the print hand-over, the outputs and the selection state.
class tst_TFormInformeDeVentas : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormInformeDeVentas> e;
    // These references are short names for members of e. They are bound when the test object is
    // built, so e has to be declared before them: members are initialised in the order of their
    // declaration.
    EntornoModulos &m_entorno = e.modulos;
    std::unique_ptr<QTemporaryDir> &m_carpeta = e.carpeta;
    QList<ImpresionGrabada> &m_impresiones = e.impresiones;
    QList<QPair<int, int>> &m_documentos = e.documentos;
    QStringList &m_ayudas = e.ayudas;
    QList<QWidget *> &m_cerrados = e.cerrados;
    std::unique_ptr<TFormInformeDeVentas> &m_form = e.form;

    // Opens the form in the given mode. The mode is set in a callback that e.abrir runs on the
    // form, because captions, listing types and pages depend on it. The reference returned is good
    // only while e holds the form; after m_form.reset() it must not be used.
    TFormInformeDeVentas &abrir(int modo)
    {
        return e.abrir([modo](TFormInformeDeVentas &f) { f.Tipo_Entrada = modo; });
    }

    // The notes of company 1 as stored, read apart from the report's queries.
    QList<NotaPrueba> notas()
    {
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        // The outer join keeps notes without an invoice; an inner join would lose them and the
        // expected sets would be too small.
        q.setSql(QStringList{"SELECT AV.IDALBARANESVENTA, AV.IMPORTEALBARAN, AV.IMPORTESATISFECHO, AV.FACTURAVENTA,",
                             "  FV.TOTALFACTURA, FV.IMPORTECOBRADO",
                             "FROM ALBARANESVENTA AV LEFT JOIN FACTURASVENTA FV ON FV.IDFACTURASVENTA = AV.FACTURAVENTA",
                             "WHERE AV.EMPRESA = 1"});
        q.open();
        QList<NotaPrueba> l;
        for (q.first(); !q.eof(); q.next())
            l.append({q.fieldByName("IDALBARANESVENTA")->asInteger(), q.fieldByName("IMPORTEALBARAN")->asFloat(),
                      q.fieldByName("IMPORTESATISFECHO")->asFloat(), !q.fieldByName("FACTURAVENTA")->isNull(),
                      q.fieldByName("TOTALFACTURA")->asFloat(), q.fieldByName("IMPORTECOBRADO")->asFloat()});
        return l;
    }

    // One integer or float read apart from the report's queries.
    QVariant valor(const QString &sql)
    {
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QStringList{sql});
        q.open();
        // An empty result becomes an invalid QVariant, which reads as 0 through toInt() and as an
        // empty text through toString(). Callers that need a real value check it before they rely
        // on it.
        return q.isEmpty() ? QVariant() : q.field(0)->value();
    }

    // Reads the first column into a set, so order and repetitions are lost. It suits questions of
    // the form "which notes", not "how many rows".
    QSet<int> conjunto(const QString &sql)
    {
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QStringList{sql});
        q.open();
        QSet<int> s;
        for (q.first(); !q.eof(); q.next())
            s.insert(q.field(0)->asInteger());
        return s;
    }

    QStringList avisos() const { return e.avisos(); }

    // Walks the dataset and collects one id field. Repeated ids collapse, so a test that also
    // cares about doubled rows has to compare recordCount() as well. The walk leaves the dataset
    // at its end; a test that reads fields afterwards must position it again.
    static QSet<int> ids(data::DataSet &ds, const char *campo)
    {
        QSet<int> s;
        for (ds.first(); !ds.eof(); ds.next())
            s.insert(ds.fieldByName(campo)->asInteger());
        return s;
    }

private slots:
    void initTestCase() { e.iniciar(); }

    // Runs before each test, and before each data row of it, so that changes made by one do not
    // reach the next.
    void init()
    {
        // Note 2 fully paid, note 4 overpaid: both collected although not invoiced.
        e.preparar({"UPDATE ALBARANESVENTA SET IMPORTESATISFECHO = IMPORTEALBARAN WHERE IDALBARANESVENTA = 2",
                    "UPDATE ALBARANESVENTA SET IMPORTESATISFECHO = IMPORTEALBARAN + 5 WHERE IDALBARANESVENTA = 4"});
    }

    // Qt Test calls this after a failed test too, so the form and the environment are released in
    // either case.
    void cleanup() { e.liberar(); }

    // The settings address a component by name, with an empty name for the form itself, and are
    // applied in sequence. TSDetalleAlbaran is first made visible and then hidden, and the later
    // entry must win. The form is built directly here and never shown.
    void elAbridorEncuentraSusPropiedadesYPaginas()
    {
        TFormInformeDeVentas f;
        AplicarAjustes(&f, {{"", "ComisionesSN", false}, {"", "Tipo_Entrada", 1},
                            {"TSDetalleAlbaran", "TabVisible", true}, {"TSDetalleArticulo", "TabVisible", true},
                            {"TabSheetSeleccion", "TabVisible", true}, {"TSDetalleAlbaran", "TabVisible", false}});
        QCOMPARE(f.Tipo_Entrada, 1);
        QVERIFY(!f.ComisionesSN);
        QTabWidget *t = f.PageControlOpciones;
        QVERIFY(!t->isTabVisible(t->indexOf(f.TSDetalleAlbaran)));
        QVERIFY(t->isTabVisible(t->indexOf(f.TSDetalleArticulo)));
        QCOMPARE(t->tabText(t->indexOf(f.TabSheetSeleccion)), QString("Selección"));
    }

    void losValoresAlMostrar_data()
    {
        // The columns hold what depends on the mode: the title, the first listing type and the
        // number of types, whether the article panel belongs to the form, and the prefix of the
        // Excel settings file.
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("primerTipo");
        QTest::addColumn<int>("tipos");
        QTest::addColumn<bool>("articulos");
        QTest::addColumn<QString>("prefijo");
        QTest::newRow("header summary") << 0 << "Informe Albaranes de Venta: Resumen Cabeceras" << "  Por Serie y Número"
                                        << 7 << false << "Excel_InformeAlbaranes_";
        QTest::newRow("detail per article") << 1 << "Informe Albaranes de Venta: Detalle Por Artículo"
                                            << "  Por Artículos" << 6 << true << "Excel_InformeAlbaranesPorArticulo_";
    }
    void losValoresAlMostrar()
    {
        QFETCH(int, modo);
        QFETCH(QString, titulo);
        QFETCH(QString, primerTipo);
        QFETCH(int, tipos);
        QFETCH(bool, articulos);
        QFETCH(QString, prefijo);
        TFormInformeDeVentas &f = abrir(modo);
        QCOMPARE(f.fcLabelTitulo->text(), titulo);
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        QCOMPARE(f.FechasDesde->date(), QDate::currentDate().addDays(-30));
        QCOMPARE(f.FechasHasta->date(), QDate::currentDate());
        QVERIFY(!f.FechasTodas->isChecked());
        QVERIFY(f.FechasDesde->isEnabled());
        QCOMPARE(f.RadioGroupTipoListado->Items().size(), tipos);
        QCOMPARE(f.RadioGroupTipoListado->Items().first(), primerTipo);
        QCOMPARE(f.RadioGroupTipoListado->ItemIndex(), 0);
        // The radio items start with two blanks for indentation, and the label shows the same text
        // without them: "  Por Artículos" becomes "Por Artículos".
        QCOMPARE(f.LabelTipoListado->text(), primerTipo.trimmed());
        QCOMPARE(f.PanelArticulos->isVisibleTo(&f), articulos);
        QCOMPARE(f.PrefijoFicheroINI_Excel, prefijo);
        QCOMPARE(f.ComboBoxOtros->currentIndex(), 0);
        QVERIFY(!f.NoImprimir());
        // Every range starts at "all": disabled, empty, its box red.
        for (QCheckBox *c : {f.ClientesTodos, f.SeriesTodas, f.AgentesTodos, f.CheckBoxZonasTodos}) {
            // The colour of the box is part of the state: red while a range is set to "all", black
            // once it is limited.
            QVERIFY(c->isChecked());
            QCOMPARE(c->palette().color(QPalette::WindowText), QColor(Qt::red));
        }
        QVERIFY(!f.ClientesDesde->isEnabled());
        // The company and group are bound into the lookups.
        QCOMPARE(f.SeriesDesde->ValorGrupoEmpresas, 1);
    }

    void lasCincoManijasDeUnRango()
    {
        TFormInformeDeVentas &f = abrir(0);
        f.ClientesTodos->click();
        QVERIFY(f.ClientesDesde->isEnabled());
        QCOMPARE(f.ClientesTodos->palette().color(QPalette::WindowText), QColor(Qt::black));
        f.ClientesDesde->setText("0000002");
        // A pick in "Desde" selects exactly that code.
        QCOMPARE(f.ClientesHasta->text(), QString("0000002"));
        QCOMPARE(f.Campos().ClienteDesde, QString("0000002"));
        QCOMPARE(f.Campos().ClienteHasta, QString("0000002"));
        // Typing in the to edit moves that end only. The order matters: a later change of the from
        // edit would overwrite the to code again.
        f.ClientesHasta->setText("0000004");
        QCOMPARE(f.Campos().ClienteDesde, QString("0000002"));
        QCOMPARE(f.Campos().ClienteHasta, QString("0000004"));
        // A confirmed code brings its name into the fields.
        f.ClientesDesde->CargarDataSetResultadoSinVentana("0000001", true, false, false);
        // Typing a code sets the code fields; the name needs the lookup to find the record. The
        // call loads the record for the code directly, without opening the search window.
        QVERIFY(!f.Campos().NombreClienteDesde.isEmpty());
        // The to end was 0000004 before. Confirming a code in the from edit brings both ends
        // together again, names included.
        QCOMPARE(f.Campos().NombreClienteHasta, f.Campos().NombreClienteDesde);
        // "Todos" empties, disables and reddens; unticked again, enabled and empty.
        f.ClientesTodos->click();
        // The click ticks the box again. The edits and the stored fields are checked separately,
        // since a leftover code in either would limit or mislead a later run.
        QVERIFY(!f.ClientesDesde->isEnabled() && !f.ClientesHasta->isEnabled());
        QVERIFY(f.ClientesDesde->text().isEmpty() && f.ClientesHasta->text().isEmpty());
        QVERIFY(f.Campos().ClienteDesde.isEmpty() && f.Campos().ClienteHasta.isEmpty());
        QCOMPARE(f.ClientesTodos->palette().color(QPalette::WindowText), QColor(Qt::red));
        f.ClientesTodos->click();
        // The old codes do not come back: unticking starts an empty range.
        QVERIFY(f.ClientesDesde->isEnabled() && f.ClientesDesde->text().isEmpty());
        // The agent range has only its from end.
        f.AgentesTodos->click();
        f.AgentesDesde->setText("02");
        QCOMPARE(f.Campos().AgenteDesde, QString("02"));
        // The zone's from edit stores the to code itself as well.
        f.CheckBoxZonasTodos->click();
        f.qnDBEditLookupZonaDesde->setText("03");
        QCOMPARE(f.Campos().ZonaHasta, QString("03"));
    }

    // The family range is tied to the extended selection. Ticking "all families" again clears the
    // family and article codes in the fields, together with the invoice limits, which return to
    // "all".
    void todasLasFamiliasVaciaLaSeleccionAmpliada()
    {
        TFormInformeDeVentas &f = abrir(1);
        f.FamiliasTodas->click();
        f.ArticulosTodos->click();
        f.FamiliasDesde->setText("ALI");
        f.ArticulosDesde->setText("AR0001");
        QCOMPARE(f.Campos().FamiliaDesde, QString("ALI"));
        QCOMPARE(f.Campos().ArticuloHasta, QString("AR0001"));
        f.FamiliasTodas->click();
        QVERIFY(f.Campos().FamiliaDesde.isEmpty() && f.Campos().FamiliaHasta.isEmpty());
        // The article codes go with the extended selection; the article edits keep their text.
        QVERIFY(f.Campos().ArticuloDesde.isEmpty() && f.Campos().ArticuloHasta.isEmpty());
        QCOMPARE(f.ArticulosDesde->text(), QString("AR0001"));
        QCOMPARE(f.ArticulosHasta->text(), QString("AR0001"));
        QVERIFY(f.Campos().FechasFacturasTodasSN && f.Campos().SeriesFacturasTodasSN);
    }

    // Opening the extended selection and cancelling it is not without effect: the article code
    // typed before is gone from the fields afterwards, and no run is started.
    void cancelarMasDejaLaSeleccionAmpliadaVacia()
    {
        TFormInformeDeVentas &f = abrir(0);
        pasosinforme::EjecutarSeleccionAmpliada = [](QDialog &) { return int(QDialog::Rejected); };
        f.ArticulosTodos->click();
        f.ArticulosDesde->setText("AR0002");
        f.qnBotonSeleccionAmpliada->click();
        // Removed before the first check, because a failing check returns at once and would leave
        // the hook in place for the following tests.
        pasosinforme::EjecutarSeleccionAmpliada = nullptr;
        QVERIFY(f.Campos().ArticuloDesde.isEmpty());
        QVERIFY(f.Campos().FechasFacturasTodasSN);
        // Nothing ran.
        QVERIFY(!IBDatosVentas->qInformeAlbaranesVenta->isActive());
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    void unaEjecucionMuestraLasNotasYSusTotales_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::newRow("Todos") << "T";
        QTest::newRow("Cobrados") << "C";
        QTest::newRow("Pendientes") << "P";
    }
    // Works out from the stored amounts which notes should be listed and which should enter the
    // totals, then runs the form and compares rows, totals, footer and grid. Rows and totals are
    // kept as two sets because their conditions differ for "Cobrados".
    void unaEjecucionMuestraLasNotasYSusTotales()
    {
        QFETCH(QString, estado);
        const QList<NotaPrueba> todas = notas();
        QCOMPARE(todas.size(), 9);
        // Expected rows and the totals' notes, by the report's conditions under invoicing "Todos".
        QSet<int> filas, enTotales;
        double importeTotales = 0;
        for (const NotaPrueba &n : todas) {
            // Absolute values make the rule work for negative notes as well: -50 settled by -50
            // leaves 0. An overpaid note counts as settled, since 100 paid with 105 gives -5,
            // while 100 paid with 99.50 leaves 0.50 and does not.
            const bool saldada = std::abs(n.importe) - std::abs(n.satisfecho) < 0.01;
            const bool facturaCobrada = n.facturada && n.totalFactura == n.cobradoFactura;
            bool fila = true, total = true;
            if (estado == "C") {
                // A note without an invoice is judged by its own payment, an invoiced one only by
                // its invoice. The totals on the next line accept any settled note. Take a note of
                // 100 paid in full whose invoice of 300 has 200 collected: it enters the totals
                // but not the rows.
                fila = (saldada && !n.facturada) || facturaCobrada;
                total = saldada || (n.facturada && n.totalFactura == n.cobradoFactura);
            } else if (estado == "P") {
                // For pending notes the invoice plays no part, so rows and totals share one
                // condition.
                fila = total = std::abs(n.importe) - std::abs(n.satisfecho) > 0.01;
            }
            if (fila)
                filas.insert(n.id);
            if (total) {
                enTotales.insert(n.id);
                importeTotales += n.importe;
            }
        }
        if (estado == "C") {
            // The pinned difference: the totals count an invoiced note that is settled on its own
            // but whose invoice is not fully collected, the rows do not.
            QVERIFY(filas.contains(2) && filas.contains(4));
        }

        TFormInformeDeVentas &f = abrir(0);
        // Lifts the date limit. The form opens on the last 30 days, which would leave out the
        // sample notes, dated around the turn of 2023 to 2024 in the date tests below.
        f.FechasTodas->click();
        if (estado == "C")
            f.SituacionCobrados->click();
        else if (estado == "P")
            f.SituacionPendientes->click();
        f.BotonConfirmar->click();

        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
        QCOMPARE(f.PaginaActiva(), f.TSDetalleAlbaran);
        QVERIFY(f.PanelEspera->isHidden());
        TqnIBQuery &q = *IBDatosVentas->qInformeAlbaranesVenta;
        TqnIBQuery &t = *IBDatosVentas->qTotalesInformeAlbaranesVenta;
        // A run opens two queries, the rows and the totals. Both have to be open for the grid and
        // its footer to have data.
        QVERIFY(q.isActive() && t.isActive());
        QCOMPARE(ids(q, "IDALBARANESVENTA"), filas);
        // The amounts are summed here in floating point and in the database, so they are compared
        // to within half a cent.
        QVERIFY(std::abs(t.fieldByName("IMPORTEALBARAN")->asFloat() - importeTotales) < 0.005);
        // The footer takes its text from the totals query, not from adding up the visible rows.
        // This is why under "Cobrados" it may stand for more notes than the grid lists.
        QCOMPARE(f.qnDBGridMovimientos->footerValue("IMPORTEALBARAN"), t.fieldByName("IMPORTEALBARAN")->displayText());
        QVERIFY(!f.qnDBGridMovimientos->footerValue("IMPORTEALBARAN").isEmpty());
        QCOMPARE(f.qnDBGridMovimientos->model()->rowCount(), filas.size());
        // The id query of the summary sheet holds the same selection (rebuilt with the run).
        IBDatosVentas->IBQIDHojaResumen->open();
        // The summary sheet reads its notes through this query, so a run has to leave it with the
        // same selection. It is opened only for the check and closed again below.
        const QSet<int> idsHoja = ids(*IBDatosVentas->IBQIDHojaResumen, "IDHOJARESUMEN");
        if (estado != "C")
            QCOMPARE(idsHoja, filas);
        IBDatosVentas->IBQIDHojaResumen->close();
    }

    // A selection that cannot be run as typed is refused before the run, with a message that
    // names the range: no statement runs, no print dialog opens, the page stays on the selection.
    void unaSeleccionNoValidaSeRechaza_data()
    {
        // "caso" chooses what the test types wrongly; "campo" is a piece of the expected message,
        // which must name the range, the end and, in three of the rows, the wrong value itself.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("campo");
        QTest::newRow("letras en un número de albarán") << "numero" << "Número (Desde): '12a'";
        QTest::newRow("un código de 400 caracteres") << "largo" << "Clientes (Desde)";
        QTest::newRow("desde después de hasta") << "invertido" << "Clientes: 'Desde' (0000009)";
        QTest::newRow("fechas al revés") << "fechas" << "Fecha Albarán: la fecha 'Desde' (01/02/2024)";
    }
    // Types one wrong selection, expects a single message and no run, then corrects it on the same
    // form and expects the run to go through. The second half shows that a refusal leaves the form
    // usable.
    void unaSeleccionNoValidaSeRechaza()
    {
        QFETCH(QString, caso);
        QFETCH(QString, campo);
        TFormInformeDeVentas &f = abrir(0);
        if (caso == "numero") {
            f.AlbaranesTodos->click();
            f.AlbaranesDesde->setText("12a");
        } else if (caso == "largo") {
            f.ClientesTodos->click();
            f.ClientesDesde->setText(QString(400, QLatin1Char('A')));
        } else if (caso == "invertido") {
            f.ClientesTodos->click();
            // The from edit has to be filled first, since it copies its code into the to edit. In
            // the opposite order both ends would read 0000009 and the range would be valid.
            f.ClientesDesde->setText("0000009");
            f.ClientesHasta->setText("0000001");
        } else {
            f.FechasDesde->setDate(QDate(2024, 2, 1));
            f.FechasHasta->setDate(QDate(2024, 1, 1));
        }
        f.BotonConfirmar->click();
        QCOMPARE(m_entorno.grabador->mensajes.size(), 1);
        QCOMPARE(m_entorno.grabador->mensajes.first().titulo, QString("Selección no válida"));
        QVERIFY2(m_entorno.grabador->mensajes.first().texto.contains(campo),
                 qPrintable(m_entorno.grabador->mensajes.first().texto));
        QVERIFY(!IBDatosVentas->qInformeAlbaranesVenta->isActive());
        QVERIFY(m_impresiones.isEmpty());
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);

        // Put right, the same selection runs.
        m_entorno.grabador->mensajes.clear();
        // Only the wrong end is corrected. For the inverted range the to code rises to 0000009,
        // equal to the from code: a range of one code is valid.
        if (caso == "numero")
            f.AlbaranesDesde->setText("1");
        else if (caso == "largo")
            f.ClientesDesde->setText("0000001");
        else if (caso == "invertido")
            f.ClientesHasta->setText("0000009");
        else
            f.FechasHasta->setDate(QDate(2024, 12, 31));
        f.BotonConfirmar->click();
        // value(0) returns an empty message when the list is empty; first() would not be allowed
        // there, and the failure text may be evaluated even when the check holds.
        QVERIFY2(m_entorno.grabador->mensajes.isEmpty(),
                 qPrintable(m_entorno.grabador->mensajes.value(0).texto));
        QCOMPARE(f.PaginaActiva(), f.TSDetalleAlbaran);
    }

    // Both ends are set to the same day. A limit read as "up to 3 January at 00:00" would find
    // neither note, so the upper limit has to reach to the end of the day.
    void unRangoDeFechasCubreElUltimoDia()
    {
        TFormInformeDeVentas &f = abrir(0);
        // 3 January 2024: note 5 at 08:00 and note 4 at 23:59.
        f.FechasDesde->setDate(QDate(2024, 1, 3));
        f.FechasHasta->setDate(QDate(2024, 1, 3));
        f.BotonConfirmar->click();
        QCOMPARE(ids(*IBDatosVentas->qInformeAlbaranesVenta, "IDALBARANESVENTA"), QSet<int>({4, 5}));
    }

    // Breaks the totals query before the run and follows the failure: one plain message for the
    // statement, one error message from the form, the wait panel hidden, the selection page still
    // in front and the print dialog opened all the same.
    void unaConsultaRotaMuestraElErrorYOcultaElPanel()
    {
        TFormInformeDeVentas &f = abrir(0);
        // The suite's query reports the statement that does not prepare on its own, then fails.
        QStringList simples;
        // The previous handler is kept so that it can be put back. The replacement only collects
        // texts, which lets the test count how often the failing statement was reported.
        const auto anterior = setManejadorMensajeSimple([&](const QString &t) { simples << t; });
        bool visibleDuranteLaLectura = false;
        data::IBCustomDataSet::setFetchHook([&] { visibleDuranteLaLectura |= f.PanelEspera->isVisible(); });
        // Names a column that does not exist, so the statement fails while it is being prepared.
        // The run keeps this select, as the error shown at the end still contains NOEXISTE.
        IBDatosVentas->qTotalesInformeAlbaranesVenta->setSql(
            QStringList{"SELECT SUM(ALBARANESVENTA.NOEXISTE) AS X FROM ALBARANESVENTA",
                        "WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa) "});
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        // Both handlers capture local variables by reference. They are removed before the first
        // check, because a failing check leaves the function and would leave them pointing at
        // variables that are gone.
        data::IBCustomDataSet::setFetchHook({});
        setManejadorMensajeSimple(anterior);
        // The failure is told once: the print step that follows does not run the statement again.
        QCOMPARE(simples.size(), 1);
        QVERIFY(!visibleDuranteLaLectura); // the broken query fetched nothing
        QVERIFY(f.PanelEspera->isHidden());
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        QCOMPARE(m_entorno.grabador->mensajes.size(), 1);
        const auto &m = m_entorno.grabador->mensajes.first();
        QCOMPARE(m.titulo, QString("Error en la consulta"));
        QVERIFY2(m.texto.contains("Se produjo un error al realizar la consulta, asegurese de que las opciones son las "
                                  "correctas. Error: "),
                 qPrintable(m.texto));
        // The database's own error text has to reach the user, here recognisable by the name of
        // the missing column; the fixed sentence alone would not tell what went wrong.
        QVERIFY(m.texto.contains("NOEXISTE"));
        // The print dialog still opens once the error was shown.
        QCOMPARE(m_impresiones.size(), 1);
    }

    // The panel is visible only during the run, so its state is sampled from the fetch hook while
    // rows are being read. The values are combined with |=, so one sighting is enough, and the
    // panel has to be hidden again at the end.
    void elPanelSeVeMientrasLee()
    {
        TFormInformeDeVentas &f = abrir(0);
        bool visible = false;
        data::IBCustomDataSet::setFetchHook([&] { visible |= f.PanelEspera->isVisible(); });
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        data::IBCustomDataSet::setFetchHook({});
        QVERIFY(visible);
        QVERIFY(f.PanelEspera->isHidden());
    }

    // The print dialog opens by itself only on the first run of a showing. "Listado" opens it on
    // request, and hiding and showing the form begins a new showing in which the first run opens
    // it again. The counts therefore go 1, 1, 2, 3, 3.
    void elDialogoDeImpresionSoloTrasLaPrimeraEjecucion()
    {
        TFormInformeDeVentas &f = abrir(0);
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 1);
        const ImpresionGrabada &p = m_impresiones.first();
        QCOMPARE(p.TipoListado, 8620);
        // Compared as a list, so the order in which the datasets are handed over counts too, not
        // just their names.
        QCOMPARE(p.NombresDatasets, QStringList({"tEmpresas", "RxDatosSeleccion", "qTotalesInformeAlbaranesVenta",
                                                 "qInformeAlbaranesVenta"}));
        // The cast brings the pointer to the base type of p.Principal. The dataset handed to the
        // print dialog and the one stored in DatosInformes have to be the same object as the query
        // behind the grid.
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(IBDatosVentas->qInformeAlbaranesVenta));
        QCOMPARE(DatosInformes->DataSetPrincipalListado, p.Principal);
        QCOMPARE(DatosInformes->RxDatosSeleccion->fieldByName("TIPOLISTADO")->asInteger(), 8620);
        QCOMPARE(DatosInformes->RxDatosSeleccion->fieldByName("TOTALIZARPORFAMILIA")->asInteger(), 1);
        QCOMPARE(DatosInformes->RxDatosSeleccion->fieldByName("TOTALIZARPORARTICULO")->asInteger(), 1);
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 1);
        // "Listado" always opens it; a new showing opens it again on its first run.
        f.SpeedButtonListado->click();
        QCOMPARE(m_impresiones.size(), 2);
        // Hiding and showing resets the selection, date limit included. This is why the click on
        // FechasTodas is repeated below: it ticks the box again, where without the reset it would
        // have unticked it.
        f.hide();
        f.show();
        QCOMPARE(f.RadioGroupTipoListado->ItemIndex(), 0);
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 3);
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 3);
    }

    // Pressing "Listado" before any run has to run the report first, as there is nothing to print
    // yet. Type 6 with the sixth "Otros" item is the ordering by invoice date, which has its own
    // listing code.
    void listadoSinResultadosEjecutaPrimero()
    {
        TFormInformeDeVentas &f = abrir(0);
        f.RadioGroupTipoListado->setItemIndex(6);
        f.ComboBoxOtros->setCurrentIndex(5);
        f.SpeedButtonListado->click();
        QVERIFY(IBDatosVentas->qInformeAlbaranesVenta->isActive());
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(m_impresiones.first().TipoListado, 8631);
        QCOMPARE(DatosInformes->RxDatosSeleccion->fieldByName("TOTALIZARPORFECHAFACTURA")->asInteger(), 1);
    }

    void losListadosDeStockImprimenEnUnaBaseNueva_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("header summary") << 0;
        QTest::newRow("detail per article") << 1;
    }
    // Runs the report once and feeds the recorded datasets to every stock layout of the mode. Each
    // layout has to load, find its datasets by name, prepare and give at least one page with
    // "TOTALES" on it.
    void losListadosDeStockImprimenEnUnaBaseNueva()
    {
        QFETCH(int, modo);
        const QMap<int, QString> ficheros = e.ficherosListadosStock();
        QVERIFY(!ficheros.isEmpty());
        // The codes are written out, not taken from the files found, so a layout that is missing
        // from the stock set fails the test instead of being passed over.
        const QList<int> codigos = modo == 1 ? QList<int>{8600, 8601, 8602, 8603, 8604, 8605, 8606, 8607, 8608, 8609}
                                             : QList<int>{8620, 8621, 8622, 8623, 8624, 8625, 8626, 8627, 8628, 8629,
                                                          8630, 8631};
        TFormInformeDeVentas &form = abrir(modo);
        form.FechasTodas->click();
        form.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 1);
        const ImpresionGrabada &p = m_impresiones.first();
        QVERIFY(p.Datasets && p.Principal);
        for (int codigo : codigos) {
            QVERIFY2(ficheros.contains(codigo), qPrintable(QString::number(codigo)));
            // A new engine for each layout, so that nothing of the previous one, neither datasets
            // nor pages, is carried over.
            report::ReportEngine motor;
            QString error;
            QVERIFY2(motor.loadFromFile(ficheros[codigo], &error), qPrintable(error));
            p.Datasets->OfrecerA(motor);
            // The master dataset is looked up by name among those just offered and has to be set
            // before prepare(), since it is the one whose rows drive the listing.
            motor.setMasterDataSet(p.Datasets->Buscar(p.Principal->objectName()));
            QVERIFY2(motor.prepare(&error), qPrintable(QString::number(codigo) + ": " + error));
            QVERIFY(motor.pages() && motor.pages()->pageCount() >= 1);
            QVERIFY(!motor.pages()->search("TOTALES", Qt::CaseSensitive).isEmpty());
        }
    }

    // The export dialog is replaced by a function that notes which data source and prefix it
    // receives. The source must be the grid's own, so that the workbook follows the rows on the
    // screen.
    void excelRecibeLosDatosDeLaRejilla()
    {
        TFormInformeDeVentas &f = abrir(0);
        data::DataSource *recibida = nullptr;
        QString prefijo;
        const auto anterior = InstalarDialogoExportarExcel([&](data::DataSource *fuente, const QString &p) {
            recibida = fuente;
            prefijo = p;
        });
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        f.BotonExcel->click();
        // Restores the previous dialog before the checks, since the replacement writes into local
        // variables.
        InstalarDialogoExportarExcel(anterior);
        QCOMPARE(recibida, f.qnDBGridMovimientos->DataSource());
        QCOMPARE(prefijo, QString("Excel_InformeAlbaranes_"));
        // What the export reads through the source is what the grid shows, row by row.
        data::DataSet *ds = recibida->dataSet();
        QAbstractItemModel *m = f.qnDBGridMovimientos->model();
        QCOMPARE(m->rowCount(), 9);
        int fila = 0;
        // Walks dataset and grid model in step. Column 1 is the note number in the default layout.
        // The check after the loop makes sure that the dataset really had nine rows, so an empty
        // walk cannot pass.
        for (ds->first(); !ds->eof(); ds->next(), ++fila)
            QCOMPARE(m->data(m->index(fila, 1)).toString(), ds->fieldByName("NUMERO")->displayText());
        QCOMPARE(fila, 9);
    }

    // The workbook of "Excel", read back by an independent reader, holds the grid's rows:
    // every visible column under its title, numbers as numbers, texts as texts.
    void elLibroDeExcelEsLaRejilla()
    {
        TFormInformeDeVentas &f = abrir(0);
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        data::DataSource *fuente = f.qnDBGridMovimientos->DataSource();
        data::DataSet *ds = fuente->dataSet();
        QStringList mensajes;
        // Exports the grid's source into the temporary folder and reads the file back. The
        // messages raised on the way are collected, because the export asks a question at its end.
        const libroexcel::Hoja hoja = LibroExportado(fuente, m_carpeta->path(), QStringLiteral("albaranes.xlsx"),
                                                     QStringLiteral("Excel_InformeAlbaranes_"), &mensajes);
        QCOMPARE(mensajes, QStringList{QStringLiteral("confirmacion")});  // saved: open it?
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        // the sheet is named as the report shows itself, not by the form's design caption
        QCOMPARE(hoja.nombre, TJvDBGridExcelExport::NombreHojaValido(f.fcLabelTitulo->text()));
        QVERIFY(hoja.nombre.startsWith(QStringLiteral("Informe Albaranes de Venta")));
        // One row of titles followed by the nine notes, which is why the data rows are counted
        // from 1 below.
        QCOMPARE(hoja.filas.size(), 1 + 9);
        const QList<libroexcel::Celda> &titulos = hoja.filas.first();
        int comparadas = 0;
        for (int c = 0; c < titulos.size(); ++c) {
            // a column is titled as the grid titles its field (else the field's label)
            data::Field *campo = nullptr;
            QAbstractItemModel *m = f.qnDBGridMovimientos->model();
            // Finds the field behind a title. The grid's headers are tried first and the labels of
            // the visible fields only if none matched; both loops stop at the first match because
            // of the test on campo.
            for (int i = 0; i < m->columnCount() && !campo; ++i)
                if (m->headerData(i, Qt::Horizontal).toString().trimmed() == titulos[c].valor)
                    campo = f.qnDBGridMovimientos->campoColumna(i);
            for (int i = 0; i < ds->fieldCount() && !campo; ++i)
                if (ds->field(i)->isVisible() && ds->field(i)->displayLabel() == titulos[c].valor)
                    campo = ds->field(i);
            QVERIFY2(campo, qPrintable(titulos[c].valor));
            int fila = 1;
            for (ds->first(); !ds->eof(); ds->next(), ++fila) {
                // value(c) gives an empty cell when the row that was read is shorter than the
                // titles, so columns left blank at the end of a row do not cause an access out of
                // range.
                const libroexcel::Celda &celda = hoja.filas[fila].value(c);
                // An empty field must leave an empty cell, not a 0 or an empty text. Texts are
                // compared as they are, and numbers after rounding to the field's display format.
                // A cell that is neither text nor number is counted but its value is not compared.
                if (campo->isNull())
                    QCOMPARE(celda.tipo, QString());
                else if (campo->dataType() == data::FieldType::String)
                    QCOMPARE(celda.valor, campo->asString());
                else if (celda.tipo == QLatin1String("n"))  // the value as the grid shows it
                    QCOMPARE(celda.valor.toDouble(), RedondeadoSegunFormato(campo->asFloat(), campo->displayFormat()));
                ++comparadas;
            }
        }
        // Guards against a loop that compared next to nothing: nine rows with at least ten columns
        // each.
        QVERIFY(comparadas >= 9 * 10);
    }

    // A double click reports the document type 3 and the id of the note. On a grid without rows
    // the id is 0, so the program is still asked to open, but without a particular note.
    void dobleClickAbreElAlbaranEnElPrograma()
    {
        TFormInformeDeVentas &f = abrir(0);
        QTest::mouseDClick(f.qnDBGridMovimientos->viewport(), Qt::LeftButton);
        QCOMPARE(m_documentos, (QList<QPair<int, int>>{{3, 0}})); // empty grid
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        IBDatosVentas->qInformeAlbaranesVenta->first();
        const int id = IBDatosVentas->qInformeAlbaranesVenta->fieldByName("IDALBARANESVENTA")->asInteger();
        QVERIFY(id > 0);
        // The point lies near the top left corner of the viewport, on the first row, and that is
        // why the id was read after first().
        QTest::mouseDClick(f.qnDBGridMovimientos->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(m_documentos.last(), qMakePair(3, id));
    }

    void ayudaYCerrar()
    {
        TFormInformeDeVentas &f = abrir(0);
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(m_ayudas, QStringList{"461informesdeventas.htm"});
        QCOMPARE(f.qnBotonAyuda->objectName(), QString("qnBotonAyuda"));
        f.qnBotonCerrar2->click();
        QCOMPARE(m_cerrados, QList<QWidget *>{&f});
    }

    // Moving a column writes the layout file without any further action. The file must not exist
    // beforehand, or its presence afterwards would prove nothing.
    void moverUnaColumnaGuardaLaDisposicion()
    {
        TFormInformeDeVentas &f = abrir(0);
        const QString fichero = QDir(m_carpeta->path()).filePath("InformeAlbaranes.ini");
        QVERIFY(!QFile::exists(fichero));
        f.qnDBGridMovimientos->horizontalHeader()->moveSection(0, 2);
        // Waits with a timeout, because the file may be written only after the event loop has run.
        QTRY_VERIFY(QFile::exists(fichero));
        // Each entry of Selected is a text separated by tabs that begins with the field name.
        // NUMERO stood second, so it moves to the front when the first column goes to position 2.
        QVERIFY(f.qnDBGridMovimientos->Selected.first().startsWith("NUMERO\t"));
        // A new showing loads it.
        m_form.reset();
        // The first form was destroyed above, so the order of the columns can only come from the
        // file. From here on f refers to an object that is gone.
        TFormInformeDeVentas &g = abrir(0);
        QVERIFY(g.qnDBGridMovimientos->Selected.first().startsWith("NUMERO\t"));
    }

    void elDialogoDeColumnasCanceladoConservaLasColumnas()
    {
        TFormInformeDeVentas &f = abrir(0);
        // Reduces the entries to their field names, so the comparison covers which columns are
        // shown and in which order, not their widths or titles.
        auto campos = [&f] {
            QStringList l;
            for (const QString &e : f.qnDBGridMovimientos->Selected)
                l << e.section('\t', 0, 0);
            return l;
        };
        const QStringList antes = campos();
        QCOMPARE(antes.size(), 59);
        // Rejected stands for a cancelled dialog. The columns must stay as they were, and yet the
        // layout file is written.
        TFormInforme::EjecutarDialogo = [](QWidget &) { return int(QDialog::Rejected); };
        f.BotonColumnas->click();
        TFormInforme::EjecutarDialogo = nullptr;
        QCOMPARE(campos(), antes);
        QVERIFY(QFile::exists(QDir(m_carpeta->path()).filePath("InformeAlbaranes.ini")));
    }

    // Hosted in the main window, the form is shown while Qt walks the window's children. Reading
    // the currencies gives the event loop turns, and an object deleted in such a turn must not be
    // one Qt is walking: the buttons read them once that showing is over.
    void alojadoLeeLasMonedasTrasMostrarse()
    {
        QWidget ventana;
        auto *f = new TFormInformeDeVentas(&ventana);
        f->Tipo_Entrada = 1;
        // QPointer turns null when its object is deleted, which lets the test see when the pending
        // deletion took place. The object is a child of a page inside the form, so it belongs to
        // the tree that Qt walks while showing the window.
        QPointer<QObject> pendiente = new QObject(f->TSDetalleArticulo);
        pendiente->deleteLater();
        // Makes each fetch give the event loop a turn. Were the currencies read while the window
        // is being shown, the pending object would be deleted at that moment and the check after
        // show() would find a null pointer.
        data::IBCustomDataSet::setFetchHook([] { QCoreApplication::processEvents(); });
        ventana.show();
        QVERIFY(pendiente);  // nothing ran while the window was being shown
        // Waits until the button has its text, that is, until the delayed reading of the
        // currencies is over. Only then must the pending object be gone.
        QTRY_COMPARE(f->SpeedButtonEuros->text(), QString("Euro"));
        data::IBCustomDataSet::setFetchHook({});
        QVERIFY(!pendiente);
    }

    // --- Detail per article -----------------------------------------------------------------

    void elDetalleAbreConExactamenteSusCampos()
    {
        // The note's and the line's discount amounts share a result name; so do their commissions.
        m_entorno.ejecutar({"UPDATE ALBARANESVENTA SET IMPORTEDESCUENTOS = 77, IMPORTECOMISIONES = 55 WHERE IDALBARANESVENTA = 1",
                            "UPDATE LINEASALBARANVENTA SET IMPORTEDESCUENTOS = 3, IMPORTECOMISIONES = 2 WHERE IDLINEASALBARANVENTA = 1"});
        TFormInformeDeVentas &f = abrir(1);
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        QVERIFY2(avisos().isEmpty(), qPrintable(avisos().join('|')));
        QCOMPARE(f.PaginaActiva(), f.TSDetalleArticulo);
        TqnIBQuery &v = *IBDatosVentas->VentasGenerales;
        QVERIFY(v.isActive());
        // The columns of the text the run built, named as a statement of its own names them.
        data::IBQuery columnas;
        // A second query receives the same text and creates its fields from the statement alone,
        // without opening it. That gives the column names as the database reports them, apart from
        // any field defined beforehand in the form's dataset.
        columnas.setDatabase(DatosSesion->BaseDatosTessara);
        columnas.setSql(v.sql());
        columnas.createFieldsFromStatement();
        QStringList nombres;
        for (int i = 0; i < columnas.fieldCount(); ++i)
            nombres << columnas.field(i)->fieldName();
        // This comparison respects the order of the columns and has to come before the sort below.
        // The comparison with the dataset ignores the order, for which both lists are sorted.
        QCOMPARE(nombres, CamposVentasGenerales());
        QStringList delDataset = EntornoModulos::nombresCampos(v);
        delDataset.sort();
        nombres.sort();
        QCOMPARE(delDataset, nombres);
        // The principal agent: one row per line of the company's notes (with article, customer,
        // series and payment term).
        const int lineas = valor("SELECT COUNT(*) FROM LINEASALBARANVENTA L"
                                 " JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA"
                                 " JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO"
                                 " JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE"
                                 " JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO"
                                 " JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = A.FORMAPAGO WHERE A.EMPRESA = 1")
                                .toInt();
        // Fixes the number of sample lines, so a change in the data shows up here and not as a
        // puzzling difference in the report.
        QCOMPARE(lineas, 21);
        // The record count catches lines that a join with the agents would double; the set of ids
        // in the next check catches lines that are missing or replaced by others.
        QCOMPARE(v.recordCount(), lineas);
        QCOMPARE(ids(v, "IDLINEASALBARANVENTA").size(), lineas);
        // The second of a repeated name reaches the field named with "1": the line's values.
        QVERIFY(v.locate("IDLINEASALBARANVENTA", 1));
        // 77 is the note's discount and 3 the line's. The first column with a name keeps it and
        // the second is reached with a "1" appended; the commissions, 55 and 2, follow the same
        // pattern.
        QCOMPARE(v.fieldByName("IMPORTEDESCUENTOS")->asFloat(), 77.0);
        QCOMPARE(v.fieldByName("IMPORTEDESCUENTOS1")->asFloat(), 3.0);
        QCOMPARE(v.fieldByName("IMPORTECOMISIONES")->asFloat(), 55.0);
        QCOMPARE(v.fieldByName("IMPORTECOMISIONES1")->asFloat(), 2.0);
        QVERIFY(!v.fieldByName("NOMBRECLIENTE1")->asString().isEmpty());
        QVERIFY(IBDatosVentas->TotalesVentasGenerales->isActive());
    }

    // Chooses an agent that appears on the company's lines, works out his lines by separate SQL
    // and compares them with the report limited to him. A line counts only if the agent is
    // recorded on both the line and its note.
    void unAgenteElegidoDaSoloSusLineas()
    {
        const QString agente = valor("SELECT FIRST 1 AG.CODIGO FROM AGENTESLINEASALBARANVENTA AL"
                                     " JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = AL.AGENTEVENTA"
                                     " JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = AL.ALBARANVENTA"
                                     " WHERE A.EMPRESA = 1 ORDER BY AG.CODIGO DESC")
                                   .toString();
        QVERIFY(!agente.isEmpty());
        // The lines that carry a record for that agent on a note the agent is on.
        const QSet<int> esperadas =
            conjunto("SELECT DISTINCT AL.LINEAALBARANVENTA FROM AGENTESLINEASALBARANVENTA AL"
                     " JOIN AGENTESALBARANESVENTA AA ON AA.ALBARANVENTA = AL.ALBARANVENTA AND AA.AGENTEVENTA = AL.AGENTEVENTA"
                     " JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = AL.AGENTEVENTA"
                     " JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = AL.ALBARANVENTA"
                     " WHERE A.EMPRESA = 1 AND AG.CODIGO = '" + agente + "'");
        QVERIFY(!esperadas.isEmpty());
        // There have to be fewer than the 21 lines of the company, or a filter without effect
        // would pass the test.
        QVERIFY(esperadas.size() < 21);
        TFormInformeDeVentas &f = abrir(1);
        f.FechasTodas->click();
        f.AgentesTodos->click();
        f.AgentesDesde->setText(agente);
        f.BotonConfirmar->click();
        TqnIBQuery &v = *IBDatosVentas->VentasGenerales;
        // The count is compared as well as the set, so a line that appears twice, once for each of
        // two agents for example, is noticed.
        QCOMPARE(v.recordCount(), esperadas.size());
        QCOMPARE(ids(v, "IDLINEASALBARANVENTA"), esperadas);
        for (v.first(); !v.eof(); v.next())
            QCOMPARE(v.fieldByName("CODIGOAGENTEVENTA")->asString(), agente);
    }

    void losTotalesSumanLaCabeceraPorCadaLinea()
    {
        // Note 1 (series A, number 1): three lines.
        m_entorno.ejecutar({"UPDATE ALBARANESVENTA SET PORTES = 12.5 WHERE IDALBARANESVENTA = 1",
                            "UPDATE LINEASALBARANVENTA SET DESCUENTO3 = 1.5, CANTIDADSTOCK1 = 0 WHERE ALBARANVENTA = 1"});
        TFormInformeDeVentas &f = abrir(1);
        f.FechasTodas->click();
        f.SeriesTodas->click();
        f.SeriesDesde->setText("A");
        f.AlbaranesTodos->click();
        f.AlbaranesDesde->setText("1");
        f.BotonConfirmar->click();
        QCOMPARE(IBDatosVentas->VentasGenerales->recordCount(), 3);
        TqnIBQuery &t = *IBDatosVentas->TotalesVentasGenerales;
        // Header amounts are added once per line, as the totals query joins notes and lines: 12.5
        // of freight on a note with three lines gives 37.5. The discount is a line amount, 3 × 1.5
        // = 4.5.
        QCOMPARE(t.fieldByName("PORTES")->asFloat(), 37.5);
        QCOMPARE(t.fieldByName("DESCUENTO3")->asFloat(), 4.5);
        QCOMPARE(t.fieldByName("CANTIDADSTOCK1")->asFloat(), 0.0);
        // The footer shows the sum with the currency's decimals.
        QCOMPARE(f.qnDBGridArticulos->footerValue("PORTES"), QString("37.50"));
        // The average sale price of an article sold with quantity 0 is 0.
        f.MostrarPagina(f.TSDetalleArticulo);
        // The button works as a switch: the first click shows the inspector and opens its query,
        // the second closes the query. With a quantity of 0 an average price would mean a division
        // by zero, so the query being open is itself part of the check.
        f.wwEBtnPMV->click();
        QVERIFY(f.wwDataInspector1->isVisibleTo(&f));
        QVERIFY(f.qPrecioMedioVenta->isActive());
        f.wwEBtnPMV->click();
        QVERIFY(!f.qPrecioMedioVenta->isActive());
    }

    // --- Paging --------------------------------------------------------------------------------

    void laPaginaPorAlbaranesTomaTodasLasSeries()
    {
        TFormInformeDeVentas &f = abrir(1);
        f.FechasTodas->click();
        f.AgruparArticulosPor->setCurrentIndex(4);
        QCOMPARE(f.AgruparArticulosPor->currentText(), QString("  Albaranes"));
        // The handler is called directly after the index was set in code, which takes the place of
        // a choice made by the user.
        f.AgrupadoPorClick();
        // Changing the grouping runs without the print dialog, also before the first run.
        QVERIFY(m_impresiones.isEmpty());
        QCOMPARE(f.Campos().GroupBy, QString("Albaranes"));
        // The group is the note number alone, without its series. Number 1 exists in three series,
        // so notes 1, 3 and 5 form one page.
        QCOMPARE(ids(*IBDatosVentas->VentasGenerales, "IDALBARANESVENTA"), QSet<int>({1, 3, 5}));
        // The list holds one row per note: the next two steps stay on number 1.
        for (int i = 0; i < 2; ++i) {
            f.SpeedButtonSiguienteArticulo->click();
            QCOMPARE(ids(*IBDatosVentas->VentasGenerales, "IDALBARANESVENTA"), QSet<int>({1, 3, 5}));
        }
        f.SpeedButtonSiguienteArticulo->click();
        // The list of groups has one entry per note: number 1 three times, then number 2. The run
        // stood on the first entry, two steps pass over its repetitions and the third reaches
        // number 2, which is notes 2 and 8.
        QCOMPARE(ids(*IBDatosVentas->VentasGenerales, "IDALBARANESVENTA"), QSet<int>({2, 8}));
    }

    // Pages through the series and pins what happens at both ends. The three groups {1, 2, 4, 6,
    // 7, 9}, {3, 8} and {5} make up the nine notes, so each note appears in exactly one of them.
    void losAvisosAlComienzoYAlFinal()
    {
        TFormInformeDeVentas &f = abrir(0);
        f.FechasTodas->click();
        f.AgrupadoPor->setCurrentIndex(1);
        f.AgrupadoPorClick();
        QVERIFY(f.SpeedButtonAnterior->isEnabled() && f.SpeedButtonSiguiente->isEnabled());
        TqnIBQuery &q = *IBDatosVentas->qInformeAlbaranesVenta;
        const QSet<int> serieA{1, 2, 4, 6, 7, 9};
        QCOMPARE(ids(q, "IDALBARANESVENTA"), serieA);
        f.SpeedButtonAnterior->click();
        QCOMPARE(avisos(), QStringList{"Ya está al comienzo del Grupo"});
        QCOMPARE(ids(q, "IDALBARANESVENTA"), serieA);  // the current group runs again
        // The warning at the start is removed, so the later checks count only the messages of the
        // forward steps.
        m_entorno.grabador->mensajes.clear();
        f.SpeedButtonSiguiente->click();
        QCOMPARE(ids(q, "IDALBARANESVENTA"), QSet<int>({3, 8}));
        f.SpeedButtonSiguiente->click();
        QCOMPARE(ids(q, "IDALBARANESVENTA"), QSet<int>({5}));
        // The first step past the last group stays on it; the next one warns.
        f.SpeedButtonSiguiente->click();
        QVERIFY(avisos().isEmpty());
        // The two ends are not alike: going back warns at the first attempt, going forward only at
        // the second. In both cases the current group stays on screen.
        f.SpeedButtonSiguiente->click();
        QCOMPARE(avisos(), QStringList{"Ya está al final del Grupo"});
        QCOMPARE(ids(q, "IDALBARANESVENTA"), QSet<int>({5}));
        // "Ninguno": no group condition; previous, next and search disabled.
        f.AgrupadoPor->setCurrentIndex(0);
        f.AgrupadoPorClick();
        // Without grouping all nine notes are listed again, so the condition of the last group
        // must not remain in the query.
        QCOMPARE(q.recordCount(), 9);
        QVERIFY(!f.SpeedButtonAnterior->isEnabled() && !f.SpeedButtonSiguiente->isEnabled());
        QVERIFY(!f.SpeedButtonBuscarGrupo->isEnabled());
    }

    // The group search: the series found becomes the current group, and the steps go on from it.
    void laBusquedaLlevaAlGrupoEncontrado()
    {
        TFormInformeDeVentas &f = abrir(0);
        f.FechasTodas->click();
        f.AgrupadoPor->setCurrentIndex(1);
        f.AgrupadoPorClick();
        TqnIBQuery &q = *IBDatosVentas->qInformeAlbaranesVenta;
        QCOMPARE(ids(q, "IDALBARANESVENTA"), QSet<int>({1, 2, 4, 6, 7, 9}));
        const QString serie = valor("SELECT S.CODIGO FROM ALBARANESVENTA A JOIN SERIESDOCUMENTOS S"
                                    " ON S.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO WHERE A.IDALBARANESVENTA = 5")
                                  .toString();
        // Searches with the series of note 5, read from the database, so the test does not depend
        // on the code of that series. The lookup runs without its window and leads to the group at
        // once.
        f.qnDBEditLookupGrupo->CargarDataSetResultadoSinVentana(serie, true, false, false);
        QCOMPARE(ids(q, "IDALBARANESVENTA"), QSet<int>({5}));
        // Going back from the group found gives {3, 8}, its neighbour in the list. Had the search
        // changed only the rows and not the position, this step would still start from the first
        // group.
        f.SpeedButtonAnterior->click();
        QCOMPARE(ids(q, "IDALBARANESVENTA"), QSet<int>({3, 8}));
        QVERIFY(m_impresiones.isEmpty());
    }

    void laPaginaPorDiasAvanzaUnDia()
    {
        TFormInformeDeVentas &f = abrir(0);
        f.FechasDesde->setDate(QDate(2024, 1, 3));
        f.FechasHasta->setDate(QDate(2024, 1, 3));
        f.AgrupadoPor->setCurrentIndex(2);
        f.AgrupadoPorClick();
        // The day edit belongs to the grouping by days; the other groupings are paged by the
        // buttons and the search.
        QVERIFY(f.FechaInicialGrupo->isVisibleTo(&f));
        // The day shown is the day paged: the selection's first day, not the day of opening.
        QCOMPARE(f.FechaInicialGrupo->date(), QDate(2024, 1, 3));
        TqnIBQuery &q = *IBDatosVentas->qInformeAlbaranesVenta;
        QCOMPARE(ids(q, "IDALBARANESVENTA"), QSet<int>({4, 5}));
        f.SpeedButtonSiguiente->click();
        // Each step adds or subtracts one day, whether or not there are notes on it. The dates of
        // the selection still apply, so 4 January gives a page without rows.
        QCOMPARE(f.FechaInicialGrupo->date(), QDate(2024, 1, 4));
        QCOMPARE(q.recordCount(), 0);  // outside the selected dates
        f.SpeedButtonAnterior->click();
        f.SpeedButtonAnterior->click();
        // Two steps back from 4 January pass over the 3rd and end on the 2nd, again outside the
        // selection.
        QCOMPARE(f.FechaInicialGrupo->date(), QDate(2024, 1, 2));
        QCOMPARE(q.recordCount(), 0);
        // A day picked becomes the selection's from and to dates as well.
        f.FechaInicialGrupoCloseUp(QDate(2023, 12, 29));
        // Picking a day moves the selection along with it. Otherwise the dates would stay on 3
        // January and note 2, of 29 December, could not be found.
        QCOMPARE(f.FechasDesde->date(), QDate(2023, 12, 29));
        QCOMPARE(f.FechasHasta->date(), QDate(2023, 12, 29));
        QCOMPARE(ids(q, "IDALBARANESVENTA"), QSet<int>({2}));
        QVERIFY(m_impresiones.isEmpty());
    }

    // --- Currency --------------------------------------------------------------------------------

    void lasMonedasSoloCambianLaPresentacion()
    {
        m_entorno.ejecutar("UPDATE ALBARANESVENTA SET IMPORTEALBARAN = 1530.6 WHERE IDALBARANESVENTA = 1");
        TFormInformeDeVentas &f = abrir(0);
        // Once the showing is over the buttons carry the company and the secondary currency.
        QTRY_COMPARE(f.SpeedButtonEuros->text(), QString("Euro"));
        // The pages have their own currency buttons with the same texts and the same effect, so a
        // button of the other page is checked and later clicked.
        QCOMPARE(f.SpeedButtonPesetasArticulos->text(), QString("Dólar estadounidense"));
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        TqnIBQuery &q = *IBDatosVentas->qInformeAlbaranesVenta;
        QVERIFY(q.locate("IDALBARANESVENTA", 1));
        QCOMPARE(q.fieldByName("IMPORTEALBARAN")->displayText(), QString("1,530.60"));
        // A change after the run: a new run would show it.
        m_entorno.ejecutar("UPDATE ALBARANESVENTA SET IMPORTEALBARAN = 999 WHERE IDALBARANESVENTA = 1");
        f.SpeedButtonPesetasArticulos->click();
        QVERIFY(!f.EuroActivo());
        QCOMPARE(f.MonedaActual, MonedaSecundariaSesion);
        // The click was made on the button of the article page, yet the buttons of the notes page
        // follow: the one for the active currency is disabled and the other can be pressed.
        QVERIFY(!f.SpeedButtonPesetas->isEnabled() && f.SpeedButtonEuros->isEnabled());
        QVERIFY(q.locate("IDALBARANESVENTA", 1));
        // The value is still the 1530.6 that was read before, not the 999 now stored. Only the
        // displayed text is converted: 1,653.05 $ corresponds to 1530.6 × 1.08 = 1653.048, rounded
        // to cents.
        QCOMPARE(q.fieldByName("IMPORTEALBARAN")->asFloat(), 1530.6);
        QCOMPARE(q.fieldByName("IMPORTEALBARAN")->displayText(), QString("1,653.05 $"));
        QVERIFY(f.qnDBGridMovimientos->footerValue("IMPORTEALBARAN").endsWith(" $"));
        // The next run shows the company currency again; the buttons keep their state.
        f.BotonConfirmar->click();
        // The run reads the rows again and the position is lost, so the note has to be located
        // once more.
        QVERIFY(q.locate("IDALBARANESVENTA", 1));
        QCOMPARE(q.fieldByName("IMPORTEALBARAN")->displayText(), QString("999.00"));
        // After a new run, button state and display may differ: the amounts are shown in the
        // company currency while the buttons still mark the secondary one. Pressing the company
        // currency brings both together.
        QVERIFY(!f.EuroActivo());
        QVERIFY(f.SpeedButtonEuros->isEnabled());
        f.SpeedButtonEurosArticulos->click();
        QVERIFY(f.EuroActivo());
        QCOMPARE(f.MonedaActual, MonedaEmpresaSesion);
    }

    // --- Orderings -------------------------------------------------------------------------------

    void lasOrdenacionesDelFormulario()
    {
        TFormInformeDeVentas &f = abrir(0);
        QCOMPARE(f.LabelOrdenaporPor->text(), QString("Cód. Serie, Número"));
        QCOMPARE(f.OrdenadoPor->count(), 2);
        ElegirOpcion(f.RadioGroupTipoListado, 2);
        f.OrdenarPor->setCurrentIndex(1);
        f.OrdenarPorClick();
        QCOMPARE(f.LabelTipoListado->text(), QString("Por Clientes, Serie y Número"));
        QCOMPARE(f.LabelOrdenaporPor->text(), QString("Nombre Cliente, Serie, Número"));
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        TqnIBQuery &q = *IBDatosVentas->qInformeAlbaranesVenta;
        // The ORDER BY is the last line of the query's text. A line added after it would break
        // this check and the same one after the dialog.
        QCOMPARE(q.sql().last(), QString("ORDER BY Clientes.Nombre, SeriesDocumentos.Codigo, AlbaranesVenta.Numero ASC"));
        QCOMPARE(q.recordCount(), 9);
        // "Otros" comes back on its first item once it was hidden.
        ElegirOpcion(f.RadioGroupTipoListado, 6);
        QVERIFY(!f.ComboBoxOtros->isHidden());
        f.ComboBoxOtros->setCurrentIndex(2);
        f.OrdenarSegunOtros();
        QCOMPARE(f.LabelTipoListado->text(), QString("Por Almacenes, Serie y Número"));
        // Choosing a type without a combo hides "Otros". Coming back to type 6 afterwards has to
        // reset the combo to its first item, although item 2 was chosen before.
        ElegirOpcion(f.RadioGroupTipoListado, 0);
        QVERIFY(f.ComboBoxOtros->isHidden());
        ElegirOpcion(f.RadioGroupTipoListado, 1);
        ElegirOpcion(f.RadioGroupTipoListado, 6);
        QCOMPARE(f.ComboBoxOtros->currentIndex(), 0);
        QCOMPARE(f.LabelTipoListado->text(), QString("Por Formas Pago, Serie y Número"));
        // The manual ordering starts from the listing type's captions and runs at once.
        ElegirOpcion(f.RadioGroupTipoListado, 2);
        // Only the change in the number of print requests matters here, so the count so far is
        // noted instead of expecting a fixed number.
        const int impresiones = m_impresiones.size();
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            const auto fecha = o.CamposDisponibles->findItems("Fecha", Qt::MatchExactly);
            // The item is made current because agregarUno() adds the current one; the direction is
            // set to "Desc" before accepting.
            o.CamposDisponibles->setCurrentItem(fecha.first());
            o.agregarUno();
            o.setAscDes(1);
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        // The name variant was chosen before: the manual ordering starts with the note's customer name.
        QCOMPARE(q.sql().last(), QString("ORDER BY ALBARANESVENTA.NOMBRECLIENTE,SERIESDOCUMENTOS.CODIGO,"
                                         "ALBARANESVENTA.NUMERO,ALBARANESVENTA.FECHAALBARAN DESC "));
        QVERIFY(q.isActive());
        QCOMPARE(f.LabelOrdenaporPor->text(), QString("Nombre Cliente, Serie, Número, Fecha"));
        // A manual ordering returns the code/name choice to its first item, as that choice no
        // longer describes the ordering in use.
        QCOMPARE(f.OrdenarPor->currentIndex(), 0);
        QCOMPARE(m_impresiones.size(), impresiones);
        // "Desc" stays for the automatic orderings chosen later.
        ElegirOpcion(f.RadioGroupTipoListado, 0);
        // The captions come from listing type 0, but the direction comes from the dialog: it
        // belongs to the radio group, which an automatic ordering reads and does not reset.
        QCOMPARE(f.Campos().OrderBy, QString("ORDER BY SeriesDocumentos.Codigo, AlbaranesVenta.Numero DESC"));
    }

    // The manual ordering offers the captions of the form's own mode: the notes' fields in the
    // header summary, the lines' fields in the detail.
    void elDialogoDeOrdenOfreceLosCamposDelModo_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("header summary") << 0;
        QTest::newRow("detail per article") << 1;
    }
    void elDialogoDeOrdenOfreceLosCamposDelModo()
    {
        QFETCH(int, modo);
        TFormInformeDeVentas &f = abrir(modo);
        QStringList ofrecidos;
        ControlesOrdenacion::EjecutarDialogo = [&ofrecidos](QDialog &d) {
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            // Available and chosen captions together make up everything that the mode offers. How
            // they are divided depends on the ordering in force, so both lists are joined and
            // sorted before the comparison.
            ofrecidos = ElementosLista(*o.CamposDisponibles) + ElementosLista(*o.OrdenadoPor);
            // Cancelling leaves the form's ordering untouched; the test only wants to look at the
            // lists.
            return int(QDialog::Rejected);
        };
        f.SpeedButtonOrdenacion->click();
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        QStringList esperados = CamposOrdenacionVentas(modo == 0);
        esperados.sort();
        ofrecidos.sort();
        QCOMPARE(ofrecidos, esperados);
    }

    // The manual ordering by "Anticipo Fact." orders the notes by their invoice's advance (the
    // invoices' surcharges made to run the other way).
    void ordenarPorElAnticipoDeLaFactura()
    {
        // Advance and surcharge run in opposite directions: invoice 1 gets 1 and -1, invoice 2
        // gets 2 and -2. An ordering by the surcharge in place of the advance would come out
        // reversed and fail.
        m_entorno.ejecutar("UPDATE FACTURASVENTA SET TOTALANTICIPO = IDFACTURASVENTA, TOTALRECARGO = -IDFACTURASVENTA");
        // With only one invoice any order of the notes would look sorted, so at least two
        // different ones are required.
        QVERIFY(valor("SELECT COUNT(DISTINCT FACTURAVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1").toInt() > 1);
        TFormInformeDeVentas &f = abrir(0);
        f.FechasTodas->click();
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            ReemplazarLista(*o.OrdenadoPor, {QStringLiteral("Anticipo Fact.")});
            o.setAscDes(0);
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        f.BotonConfirmar->click();
        TqnIBQuery &q = *IBDatosVentas->qInformeAlbaranesVenta;
        QVERIFY(q.recordCount() > 2);
        // The advances are read note by note in the order of the report's rows and then have to
        // rise. A note without an invoice counts as -1, so such notes are expected ahead of the
        // invoiced ones.
        QList<double> anticipos;
        for (q.first(); !q.eof(); q.next())
            anticipos << valor(QStringLiteral("SELECT COALESCE(F.TOTALANTICIPO, -1) FROM ALBARANESVENTA A LEFT JOIN"
                                              " FACTURASVENTA F ON F.IDFACTURASVENTA = A.FACTURAVENTA"
                                              " WHERE A.IDALBARANESVENTA = %1")
                                   .arg(q.fieldByName("IDALBARANESVENTA")->asInteger()))
                             .toDouble();
        QVERIFY2(std::is_sorted(anticipos.cbegin(), anticipos.cend()), qPrintable(QString::number(anticipos.size())));
        // Equal first and last values would mean that all are equal, and then the sorted check
        // would say nothing.
        QVERIFY(anticipos.first() != anticipos.last());
    }

    // "Ordenación Por..." with "Otros" shown orders by the option chosen in "Otros".
    void elOrdenConOtrosSigueSuOpcion()
    {
        TFormInformeDeVentas &f = abrir(0);
        ElegirOpcion(f.RadioGroupTipoListado, 6);
        QCOMPARE(f.LabelTipoListado->text(), QString("Por Formas Pago, Serie y Número"));
        f.ComboBoxOtros->setCurrentIndex(2);
        f.OrdenarPor->setCurrentIndex(1);
        f.OrdenarPorClick();
        QCOMPARE(f.LabelTipoListado->text(), QString("Por Almacenes, Serie y Número"));
    }

    // The lines' customer totals: the option chosen orders the listing.
    void elOrdenPorClientesSigueSuOpcion()
    {
        TFormInformeDeVentas &f = abrir(1);
        ElegirOpcion(f.RadioGroupTipoListado, 3);
        QVERIFY(!f.ComboBoxOtrosClientes->isHidden());
        f.ComboBoxOtrosClientes->setCurrentIndex(2);
        f.OrdenarPorClick();
        QCOMPARE(f.LabelTipoListado->text(), QString("Por Rutas, Clientes, Familias"));
    }

    // --- Summary sheet ---------------------------------------------------------------------------

    void laHojaResumenPorRutasYPorFamilias_data()
    {
        // The number is the item chosen in the sheet's radio group: 0 groups by family and 6 by
        // route. These two are the extremes for the sums: a line has at most one family, while it
        // counts once for each route of its customer.
        QTest::addColumn<int>("agrupacion");
        QTest::addColumn<QString>("subtitulo");
        QTest::newRow("families") << 0 << "Por Familias";
        QTest::newRow("routes") << 6 << "Por Rutas";
    }
    // Computes the sheet's gross sums line by line, opens the sheet from the form, and compares
    // the groups, the grand total and the text of the exported PDF. The path is: button,
    // EjecutarHojaResumen, the "list" button of the sheet, MostrarInforme.
    void laHojaResumenPorRutasYPorFamilias()
    {
        QFETCH(int, agrupacion);
        QFETCH(QString, subtitulo);
        // Whole notes: in the detail mode, the notes with a line of family ALI bring all their lines.
        const QSet<int> notas = conjunto("SELECT DISTINCT L.ALBARANVENTA FROM LINEASALBARANVENTA L"
                                         " JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA"
                                         " JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO"
                                         " JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = AR.FAMILIA"
                                         " WHERE A.EMPRESA = 1 AND F.CODIGO = 'ALI'");
        // Notes 5, 6 and 9 have no line of family ALI and stay out. For the others all lines
        // count, those of other families included.
        QCOMPARE(notas, QSet<int>({1, 2, 3, 4, 7, 8}));
        // The expected sums by the sheet's rules, line by line: the family of the article, or
        // every route of the note's customer.
        QMap<QString, double> bruto;
        // Added up together with the groups, so a line that counts in two routes also counts twice
        // in the total.
        double totalBruto = 0;
        {
            data::IBQuery l;
            l.setDatabase(DatosSesion->BaseDatosTessara);
            // The outer join keeps articles without a family. Their code reads as an empty text,
            // which becomes a group of its own in the map.
            l.setSql(QStringList{"SELECT L.ALBARANVENTA, L.IMPORTEBRUTO, F.CODIGO, A.CLIENTE FROM LINEASALBARANVENTA L"
                                 " JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA"
                                 " JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO"
                                 " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = AR.FAMILIA"});
            l.open();
            for (l.first(); !l.eof(); l.next()) {
                if (!notas.contains(l.field(0)->asInteger()))
                    continue;
                const double b = l.field(1)->asFloat();
                if (agrupacion == 0) {
                    bruto[l.field(2)->asString()] += b;
                    totalBruto += b;
                    continue;
                }
                // Asks for the routes of this line's customer. A line of 100 for a customer on
                // routes 01 and 02 adds 100 to each and 200 to the total; a customer without a
                // route adds nothing.
                data::IBQuery r;
                r.setDatabase(DatosSesion->BaseDatosTessara);
                r.setSql(QStringList{"SELECT R.CODIGO FROM CLIENTESRUTAS CR JOIN RUTAS R ON R.IDRUTAS = CR.RUTA"
                                     " WHERE CR.CLIENTE = :C"});
                r.setParam("C", l.field(3)->asInteger());
                r.open();
                for (r.first(); !r.eof(); r.next()) {
                    bruto[r.field(0)->asString()] += b;
                    totalBruto += b;
                }
            }
        }
        if (agrupacion == 6) {
            // Customer 0000001 (notes 1 and 2) is on routes 01 and 02: its lines count in both.
            QVERIFY(bruto.contains("01") && bruto.contains("02"));
        } else {
            QVERIFY(bruto.contains(""));  // the returnable box has no family
        }

        TFormInformeDeVentas &f = abrir(1);
        f.FechasTodas->click();
        // Unticks "all families" so that the from edit accepts ALI. The detail run then lists
        // lines of that family only, whereas the sheet goes back to the whole notes.
        f.FamiliasTodas->click();
        f.FamiliasDesde->setText("ALI");
        f.BotonConfirmar->click();
        QMap<QString, double> impreso;
        double total = 0;
        QString textoPdf;
        int agrupaciones = 0;
        // Two different starting values: if the report hook is never called, the later comparison
        // of the two counts fails instead of passing unnoticed.
        int lineasAntes = -1, lineasDespues = -2;
        // Receives the report instead of a preview. It fills local variables of the test by
        // reference. A failing check inside it leaves only this function, not the test, so the
        // results are checked again from outside.
        TFormHojaResumenInformeComisiones::MostrarInforme = [&](TFormQRResumenVentasAgrupado &informe) {
            QString error;
            QVERIFY2(informe.Preparar(&error), qPrintable(error));
            TqnRxMemoryData &d = *informe.Detalle();
            lineasAntes = d.recordCount();
            const char *codigo = agrupacion == 0 ? "CODIGOFAMILIA" : "CODIGORUTA";
            for (d.first(); !d.eof(); d.next())
                impreso[d.fieldByName(codigo)->asString()] = d.fieldByName("IMPORTEBRUTO")->asFloat();
            total = informe.TotalesGenerales()->fieldByName("IMPORTEBRUTO")->asFloat();
            // The total cost is an amount: it prints with the decimals of the amounts beside it.
            for (TqnRxMemoryData *t : {informe.Detalle(), informe.TotalesGenerales()}) {
                t->first();
                const QString coste = t->fieldByName("PRECIOMEDIOCOSTE")->displayText();
                const QString base = t->fieldByName("BASEIMPONIBLE")->displayText();
                const QChar coma = text::formatSettings().decimalSeparator;
                // Counts the decimals of a displayed amount. Everything but digits, commas and
                // points is removed first: "1,530.60 $" becomes "1,530.60" and, with a point as
                // the decimal separator, gives 2. Without a separator the result is 0, which the
                // check below refuses.
                auto decimales = [coma](const QString &x) {
                    const QString cifras = QString(x).remove(QRegularExpression(QStringLiteral("[^0-9,.]")));
                    return cifras.contains(coma) ? int(cifras.size() - cifras.lastIndexOf(coma) - 1) : 0;
                };
                QVERIFY2(decimales(coste) == decimales(base) && decimales(base) > 0, qPrintable(coste + u' ' + base));
            }
            // Printing again (as from the preview) does not group again.
            QVERIFY(informe.Preparar(&error));
            // Taken after a second Preparar(). If that call grouped the data again, the number of
            // rows could change and Agrupaciones() would not stay at 1.
            lineasDespues = informe.Detalle()->recordCount();
            agrupaciones = informe.Agrupaciones();
            const QString pdf = QDir(m_carpeta->path()).filePath("hoja.pdf");
            QCOMPARE(int(informe.Motor().exportTo(pdf, &error)), int(report::PageExport::Result::Saved));
            QProcess p;
            // The PDF is read by the external program pdftotext, which has to be installed; the
            // final "-" sends the text to standard output. If it cannot start, the wait that
            // follows returns false and the check fails.
            p.start("pdftotext", {"-layout", pdf, "-"});
            QVERIFY(p.waitForFinished(30000));
            textoPdf = QString::fromUtf8(p.readAllStandardOutput());
        };
        // Plays the user in the sheet's dialog: choose the grouping, then press the list button,
        // which leads to the report hook above. The grouping has to be set before the click,
        // because the report is built during it.
        TFormInformeDeVentas::EjecutarHojaResumen = [agrupacion](QDialog &d) {
            auto &h = static_cast<TFormHojaResumenInformeComisiones &>(d);
            h.RGHojaResumen->setItemIndex(agrupacion);
            h.qnButtonListarResumen->click();
            return int(QDialog::Rejected);
        };
        f.SpeedButtonHojaResumenArticulos->click();
        // Both hooks refer to local variables or to this test's grouping, so they are removed
        // before the remaining checks can leave the function.
        TFormInformeDeVentas::EjecutarHojaResumen = nullptr;
        TFormHojaResumenInformeComisiones::MostrarInforme = nullptr;
        QVERIFY(!IBDatosVentas->IBQIDHojaResumen->isActive());
        QCOMPARE(agrupaciones, 1);
        QCOMPARE(lineasDespues, lineasAntes);
        // The keys of a QMap come sorted, so the lists can be compared directly. A group too many
        // or too few fails here, before the sums are looked at.
        QCOMPARE(impreso.keys(), bruto.keys());
        for (auto it = bruto.cbegin(); it != bruto.cend(); ++it)
            QVERIFY2(std::abs(impreso[it.key()] - it.value()) < 0.005, qPrintable(it.key()));
        QVERIFY(std::abs(total - totalBruto) < 0.005);
        QVERIFY2(textoPdf.contains("RESUMEN DE ALBARANES"), qPrintable(textoPdf));
        QVERIFY(textoPdf.contains(subtitulo));
        QVERIFY(textoPdf.contains("TOTALES:"));
        QVERIFY(textoPdf.contains("Unds./Kilos"));
        if (agrupacion == 0)
            QVERIFY(textoPdf.contains("Sin Familia"));
    }

    // "Obtener Hoja Resumen" of the selection page opens the summary sheet without a run first.
    void laHojaResumenDesdeLaSeleccion()
    {
        TFormInformeDeVentas &f = abrir(0);
        int abiertas = 0;
        TFormInformeDeVentas::EjecutarHojaResumen = [&abiertas](QDialog &) {
            ++abiertas;
            return int(QDialog::Rejected);
        };
        f.qnButtonHojaResumen->click();
        TFormInformeDeVentas::EjecutarHojaResumen = nullptr;
        QCOMPARE(abiertas, 1);
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    // --- One showing, several runs ----------------------------------------------------------------

    // "Por Serie y Número" and then "Por Clientes" by name in one showing: the second run lists
    // every note in the customers' order read apart, and "Listado" prints its own listing type.
    void dosTiposDeListadoEnUnaMostrada()
    {
        // The expected order is read by SQL that uses the same three keys as the listing by
        // customer name: name, series, number.
        QList<int> porNombre;
        for (const QVariant &v : m_entorno.leer(
                 "SELECT AV.IDALBARANESVENTA FROM ALBARANESVENTA AV JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
                 " JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO WHERE AV.EMPRESA = 1"
                 " ORDER BY C.NOMBRE, S.CODIGO, AV.NUMERO",
                 {}, [](fb::Statement &st) { return st.value(0); }))
            porNombre << v.toInt();
        QCOMPARE(porNombre.size(), 9);
        TFormInformeDeVentas &f = abrir(0);
        f.FechasTodas->click();
        f.BotonConfirmar->click();
        TqnIBQuery &q = *IBDatosVentas->qInformeAlbaranesVenta;
        // The field names of the first run are kept and compared after the second, so changing the
        // listing type must neither add nor lose fields in the shared query.
        const QStringList campos = EntornoModulos::nombresCampos(q);
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(m_impresiones.first().TipoListado, 8620);
        ElegirOpcion(f.RadioGroupTipoListado, 2);
        f.OrdenarPor->setCurrentIndex(1);
        f.OrdenarPorClick();
        f.BotonConfirmar->click();
        QVERIFY(avisos().isEmpty());
        QCOMPARE(EntornoModulos::nombresCampos(q), campos);
        QList<int> filas;
        for (q.first(); !q.eof(); q.next())
            filas << q.fieldByName("IDALBARANESVENTA")->asInteger();
        // Compared as lists, because the order of the rows is the point here.
        QCOMPARE(filas, porNombre);
        QCOMPARE(f.qnDBGridMovimientos->model()->rowCount(), 9);
        // The second run of the showing opens no dialog; "Listado" prints the customers' listing.
        QCOMPARE(m_impresiones.size(), 1);
        f.SpeedButtonListado->click();
        // The code belongs to the customers' listing. It has to follow the type now chosen,
        // although the dialog last opened with 8620.
        QCOMPARE(m_impresiones.last().TipoListado, 8625);
        QCOMPARE(m_impresiones.last().Principal, static_cast<data::DataSet *>(&q));
    }

    // "Cobrados" chosen, then a window closes over the form (the print dialog, a search window, a
    // message): the run still takes the collected notes and the printed record says so. A new
    // showing from the main window starts again from "Todos".
    void laSituacionSigueAlBotonTrasUnaVentana()
    {
        // The same rule as for the rows of "Cobrados" in the earlier test: a settled note without
        // an invoice, or an invoiced one whose invoice is fully collected.
        QSet<int> cobradas;
        for (const NotaPrueba &n : notas()) {
            const bool saldada = std::abs(n.importe) - std::abs(n.satisfecho) < 0.01;
            if ((saldada && !n.facturada) || (n.facturada && n.totalFactura == n.cobradoFactura))
                cobradas.insert(n.id);
        }
        QVERIFY(!cobradas.isEmpty() && cobradas.size() < 9);
        TFormInformeDeVentas &f = abrir(0);
        f.FechasTodas->click();
        f.SituacionCobrados->click();
        QWidget otra;
        otra.show();
        // Moves the activation to another window and back. The event is also sent to the form
        // directly, so its reaction runs even if the platform does not deliver the change of
        // window by itself.
        QApplication::setActiveWindow(&otra);
        QApplication::setActiveWindow(&f);
        QEvent activacion(QEvent::WindowActivate);
        QApplication::sendEvent(&f, &activacion);
        QCoreApplication::processEvents();
        QVERIFY(f.SituacionCobrados->isChecked());
        f.BotonConfirmar->click();
        QCOMPARE(ids(*IBDatosVentas->qInformeAlbaranesVenta, "IDALBARANESVENTA"), cobradas);
        QCOMPARE(m_impresiones.size(), 1);
        // The printed record carries the selection as text. It has to agree with the rows, so the
        // choice is checked in both places.
        QCOMPARE(m_impresiones.first().Seleccion.value("Situacion").toString(), QString("Situación: Cobrados"));
        // The print dialog closed: the next run is still "Cobrados".
        QApplication::sendEvent(&f, &activacion);
        f.BotonConfirmar->click();
        QCOMPARE(ids(*IBDatosVentas->qInformeAlbaranesVenta, "IDALBARANESVENTA"), cobradas);
        f.hide();
        f.show();
        QVERIFY(f.SituacionTodos->isChecked());
        // Sets the box to a given state, where a click would only invert whatever state it has.
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        f.BotonConfirmar->click();
        QCOMPARE(IBDatosVentas->qInformeAlbaranesVenta->recordCount(), 9);
    }
};

QTEST_MAIN(tst_TFormInformeDeVentas)
#include "tst_tforminformedeventas.moc"
