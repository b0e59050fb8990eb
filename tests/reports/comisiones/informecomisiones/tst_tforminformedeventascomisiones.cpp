#include "controls/buttons/tqnradiogroup.h"
#include "controls/common/wincolor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/servicios/exportarexcel.h"
#include "core/session/tdatossesion.h"
#include "platform/dataset/datasource.h"
#include "platform/sqldata/ibquery.h"
#include "platform/text/numberformat.h"
#include "reports/comisiones/informecomisiones/tforminformedeventascomisiones.h"
#include "reports/comun/paginaresultado.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace {

// The commission of company 1's principal agents over every line, by the test's own SQL.
const char *const kComisionPrincipales =
    "SELECT SUM(ALAV.IMPORTECOMISION) FROM AGENTESLINEASALBARANVENTA ALAV"
    " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = ALAV.ALBARANVENTA"
    " JOIN AGENTESALBARANESVENTA AAV ON AAV.ALBARANVENTA = AV.IDALBARANESVENTA"
    "  AND AAV.AGENTEVENTA = ALAV.AGENTEVENTA AND AAV.AGENTEPRINCIPAL = 1"
    " WHERE AV.EMPRESA = 1";

} // namespace

// The commission report's form: its layouts, the run and its print, the collection state, the
// families' "Todas", the grids' files, double click and Excel, on a copy of the sample database.
class tst_TFormInformeDeVentasComisiones : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormInformeDeVentasComisiones> e;

    TFormInformeDeVentasComisiones &abrir()
    {
        TFormInformeDeVentasComisiones &f = e.abrir();
        f.FechasTodas->click();
        return f;
    }
    static void elegir(TFormInformeDeVentasComisiones &f, int tipo)
    {
        f.RadioGroupTipoListado->setItemIndex(tipo);
        f.RadioGroupTipoListadoClick();
    }
    static double numero(const char *sql)
    {
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QString::fromUtf8(sql));
        q.open();
        return q.field(0)->asFloat();
    }
    static QSet<int> enteros(const QString &sql)
    {
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(sql);
        q.open();
        QSet<int> r;
        for (q.first(); !q.eof(); q.next())
            r.insert(q.field(0)->asInteger());
        return r;
    }
    int filas(data::DataSet *ds)
    {
        int n = 0;
        for (ds->first(); !ds->eof(); ds->next())
            ++n;
        return n;
    }
    // The notes the summary sheet reads when `boton` is pressed.
    static QSet<int> notasHojaResumen(QAbstractButton *boton)
    {
        QSet<int> ids;
        TFormInformeDeVentasComisiones::EjecutarHojaResumen = [&ids](QDialog &) {
            TqnIBQuery &q = *IBDatosVentas->IBQIDHojaResumen;
            q.open();
            for (q.first(); !q.eof(); q.next())
                ids.insert(q.fieldByName("IDHOJARESUMEN")->asInteger());
            q.close();
            return int(QDialog::Rejected);
        };
        boton->click();
        TFormInformeDeVentasComisiones::EjecutarHojaResumen = nullptr;
        return ids;
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar(); }
    void cleanup() { e.liberar(); }

    // The first run prints with the layout's listing type and the selection record; the second
    // does not. The footer shows the grand totals, which equal the test's own sum.
    void laPrimeraEjecucionImprime()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        QCOMPARE(f.LabelTipoListado->text(), QString("Por Agentes"));
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &i = e.impresiones[0];
        QCOMPARE(i.TipoListado, 9900);
        QCOMPARE(i.Principal, DatosInformes->RxDatosComisiones);
        QVERIFY(i.NombresDatasets.contains("RxDatosComisiones"));
        QCOMPARE(i.Seleccion.value("Albaranes").toString(), QString("Albaranes: Todos"));
        QCOMPARE(i.Seleccion.value("Situacion").toString(), u"Situación: Todos"_qs);
        QCOMPARE(i.Seleccion.value("TipoOrdenacion").toString(), u"Ordenado Por: Cód. Agente"_qs);
        // the dates are ticked "Todas": the print states no period
        QVERIFY(f.FechasTodas->isChecked());
        QVERIFY(!i.Seleccion.value("FechaDesde").toDateTime().isValid());
        QVERIFY(!i.Seleccion.value("FechaHasta").toDateTime().isValid());
        QCOMPARE(f.Tipo_Entrada, 1);
        QCOMPARE(filas(DatosInformes->RxDatosComisiones), 2);
        const double propia = numero(kComisionPrincipales);
        QVERIFY(std::abs(f.Totales().Total_ImporteComision - propia) < 1e-6);
        QCOMPARE(f.qnDBGridAgentes->footerValue("IMPORTECOMISION"), text::formatFloat(u"#,##0.00", propia));
        elegir(f, 4);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(f.Tipo_Entrada, 2);
        QCOMPARE(filas(IBDatosVentas->qInformeAlbaranesVenta), 9);
        // "Listado" now prints layout 4.
        f.SpeedButtonListado->click();
        QCOMPARE(e.impresiones.last().TipoListado, 9910);
        QCOMPARE(e.impresiones.last().Principal, IBDatosVentas->qInformeAlbaranesVenta);
    }

    // No line: an empty table and every footer 0.
    void sinLineasTodoACero()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        f.ClientesTodos->click();
        f.ClientesDesde->setText("9999999");
        f.BotonConfirmar->click();
        QCOMPARE(filas(DatosInformes->RxDatosComisiones), 0);
        for (const char *c : {"IMPORTE", "BASECOMISION", "IMPORTECOMISION", "DESCUENTO", "OTROSDESCUENTOS1_PP"})
            QCOMPARE(f.qnDBGridAgentes->footerValue(c), text::formatFloat(u"#,##0.00", 0));
    }

    // A failed run shows its error and opens no print dialog.
    void unaEjecucionFallidaNoImprime()
    {
        e.liberar();
        e.preparar({"ALTER TABLE AGENTESLINEASALBARANVENTA ALTER COLUMN IMPORTEUNIDAD TO IMPORTEUNIDAD_X"});
        TFormInformeDeVentasComisiones &f = abrir();
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 0);
        QCOMPARE(e.avisos().size(), 1);
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    // A delivery-note text without a WHERE line cannot take the selection: said, and no print.
    void textoSinWhere()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        elegir(f, 4);
        IBDatosVentas->qInformeAlbaranesVenta->setSql(QStringList{"SELECT 1 AS UNO FROM RDB$DATABASE"});
        f.BotonConfirmar->click();
        QVERIFY(e.avisos().contains(u"Imposible Inicializar la Selección"_qs));
        QCOMPARE(e.impresiones.size(), 0);
    }

    // The collection state follows the marked button at every run, also after the form is
    // activated again, and the printed situation agrees with the rows.
    void elEstadoDeCobroEsElDelBoton()
    {
        e.liberar();
        // Company 3, whose only note not invoiced and collected in full is the generated 1001 (id 49).
        e.preparar({}, 3);
        TFormInformeDeVentasComisiones &f = abrir();
        elegir(f, 4);
        f.AlbaranesSinFacturar->click();
        f.SituacionCobrados->click();
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        f.BotonConfirmar->click();
        QCOMPARE(filas(IBDatosVentas->qInformeAlbaranesVenta), 1);
        QCOMPARE(IBDatosVentas->qInformeAlbaranesVenta->fieldByName("IDALBARANESVENTA")->asInteger(), 49);
        QCOMPARE(e.impresiones.last().Seleccion.value("Situacion").toString(), u"Situación: Cobrados"_qs);
        QCOMPARE(e.impresiones.last().Seleccion.value("Albaranes").toString(), QString("Albaranes: Sin Facturar"));
    }

    // Layout 3 with customers and families writes TotalizarPorFamilia 1, which a later print of
    // another layout keeps.
    void totalizarPorFamiliaSeConserva()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        elegir(f, 3);
        QVERIFY(!f.ComboBoxOtrosClientes->isHidden());
        f.ComboBoxOtrosClientes->setCurrentIndex(1);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.last().TipoListado, 9903);
        QCOMPARE(e.impresiones.last().Seleccion.value("TotalizarPorFamilia").toInt(), 1);
        QCOMPARE(e.impresiones.last().Seleccion.value("TotalizarPorArticulo").toInt(), 0);
        elegir(f, 1);
        QVERIFY(f.ComboBoxOtrosClientes->isHidden());
        f.BotonConfirmar->click();
        f.findChild<QPushButton *>("SpeedButtonListadoFamilias")->click();
        QCOMPARE(e.impresiones.last().TipoListado, 9901);
        QCOMPARE(e.impresiones.last().Seleccion.value("TotalizarPorFamilia").toInt(), 1);
    }

    // "Todas" of the families forgets the article range, on screen too.
    void todasLasFamiliasOlvidaLosArticulos()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        f.ArticulosTodos->click();
        f.ArticulosDesde->setText("AR0005");
        f.ArticulosHasta->setText("AR0009");
        QCOMPARE(f.Campos().ArticuloDesde, QString("AR0005"));
        QCOMPARE(f.ArticulosHasta->text(), QString("AR0009"));
        f.FamiliasTodas->click();
        QCOMPARE(f.Campos().ArticuloDesde, QString());
        QCOMPARE(f.Campos().ArticuloHasta, QString());
        QCOMPARE(f.ArticulosDesde->text(), QString());
        QCOMPARE(f.ArticulosHasta->text(), QString());
    }

    // Layouts 4 and 5 open the delivery note of the row; the accumulation grids do nothing.
    void dobleClick()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        f.BotonConfirmar->click();
        QTest::mouseDClick(f.qnDBGridAgentes->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(e.documentos.size(), 0);
        for (int tipo : {4, 5}) {
            elegir(f, tipo);
            f.BotonConfirmar->click();
            TqnDBGrid *g = tipo == 4 ? f.qnDBGridMovimientos : f.qnDBGridAlbaranesDetalle;
            data::DataSet *ds = g->DataSource()->dataSet();
            ds->first();
            const int id = ds->fieldByName("IDALBARANESVENTA")->asInteger();
            QVERIFY(id > 0);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
            QCOMPARE(e.documentos.last(), qMakePair(3, id));
        }
        QCOMPARE(e.documentos.size(), 2);
    }

    // Moving a column creates that grid's file and no other.
    void moverUnaColumnaCreaSuFichero()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        elegir(f, 1);
        const QDir carpeta(e.carpeta->path());
        QVERIFY(!QFile::exists(carpeta.filePath("ComisionesAgentesFamilia.ini")));
        f.qnDBGridFamilias->horizontalHeader()->moveSection(0, 2);
        QTRY_VERIFY(QFile::exists(carpeta.filePath("ComisionesAgentesFamilia.ini")));
        QVERIFY(!QFile::exists(carpeta.filePath("ComisionesAgentes.ini")));
        QVERIFY(!QFile::exists(carpeta.filePath("ComisionesAlbaranes.ini")));
    }

    // "Excel" exports the data of the current layout.
    void excelExportaLaCapaActual()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        QList<data::DataSource *> recibidas;
        const auto anterior =
            InstalarDialogoExportarExcel([&](data::DataSource *fuente, const QString &) { recibidas << fuente; });
        f.BotonConfirmar->click();
        f.findChild<QPushButton *>("BotonExcelArticulos")->click();
        elegir(f, 4);
        f.BotonConfirmar->click();
        f.BotonExcel->click();
        InstalarDialogoExportarExcel(anterior);
        QCOMPARE(recibidas, (QList<data::DataSource *>{DatosInformes->dsDatosComisiones, IBDatosVentas->dsInformeAlbaranesVenta}));
    }

    // The delivery notes show the invoice's "Contabilizado" as a tick box, ticked for a booked
    // invoice (the sample books the invoices collected in full); the notes' rows are plain and
    // the lines' rows alternate their colour; both grids wear the suite's title colour.
    void casillaYColoresDeLosAlbaranes()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        elegir(f, 4);
        f.BotonConfirmar->click();
        TqnDBGrid &albaranes = *f.qnDBGridMovimientos;
        int columna = -1;
        for (int c = 0; c < albaranes.model()->columnCount() && columna < 0; ++c)
            if (albaranes.campoColumna(c) && albaranes.campoColumna(c)->fieldName() == u"CONTABILIZADO"_qs)
                columna = c;
        QVERIFY(columna >= 0);
        data::DataSet &filasAlbaranes = *IBDatosVentas->qInformeAlbaranesVenta;
        int contabilizados = 0;
        for (filasAlbaranes.first(); !filasAlbaranes.eof(); filasAlbaranes.next())
            contabilizados += filasAlbaranes.fieldByName("CONTABILIZADO")->asInteger() == 1;
        QAbstractItemModel &m = *albaranes.model();
        QVERIFY(m.rowCount() > 2);
        int marcadas = 0;
        for (int fila = 0; fila < m.rowCount(); ++fila) {
            const QModelIndex casilla = m.index(fila, columna);
            QCOMPARE(casilla.data(Qt::DisplayRole).toString(), QString());
            QVERIFY(casilla.data(Qt::CheckStateRole).isValid());
            marcadas += casilla.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        QVERIFY(contabilizados > 0 && contabilizados < m.rowCount());
        QCOMPARE(marcadas, contabilizados);
        QVERIFY(!m.index(1, 0).data(Qt::BackgroundRole).isValid());

        elegir(f, 5);
        f.BotonConfirmar->click();
        QAbstractItemModel &lineas = *f.qnDBGridAlbaranesDetalle->model();
        QVERIFY(lineas.rowCount() > 2);
        QVERIFY(!lineas.index(0, 0).data(Qt::BackgroundRole).isValid());
        QCOMPARE(lineas.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), wincolor::toQColor(0xDFEFFD));
        for (TqnDBGrid *g : {f.qnDBGridMovimientos, f.qnDBGridAlbaranesDetalle})
            QCOMPARE(g->horizontalHeader()->palette().color(QPalette::Button), wincolor::toQColor(0x8AE0FD));
    }

    // The footers of the delivery-note layouts show their totals.
    void piesDeLosAlbaranes()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        elegir(f, 4);
        f.BotonConfirmar->click();
        const double albaranes = numero("SELECT SUM(IMPORTEALBARAN) FROM ALBARANESVENTA WHERE EMPRESA = 1");
        QCOMPARE(f.qnDBGridMovimientos->footerValue("IMPORTEALBARAN"),
                 IBDatosVentas->qTotalesInformeAlbaranesVenta->fieldByName("IMPORTEALBARAN")->displayText());
        QVERIFY(std::abs(IBDatosVentas->qTotalesInformeAlbaranesVenta->fieldByName("IMPORTEALBARAN")->asFloat() - albaranes) < 1e-6);
        elegir(f, 5);
        f.BotonConfirmar->click();
        const double lineas = numero("SELECT SUM(L.IMPORTELINEA) FROM LINEASALBARANVENTA L"
                                     " JOIN AGENTESLINEASALBARANVENTA ALAV ON ALAV.LINEAALBARANVENTA = L.IDLINEASALBARANVENTA"
                                     " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.EMPRESA = 1");
        QCOMPARE(f.qnDBGridAlbaranesDetalle->footerValue("IMPORTELINEA"), text::formatFloat(u"#,##0.00", lineas));
        // and over one customer's notes, the sums of that customer's lines alone
        f.ClientesTodos->click();
        f.ClientesDesde->setText(QStringLiteral("0000001"));
        f.ClientesHasta->setText(QStringLiteral("0000001"));
        f.BotonConfirmar->click();
        const double delCliente = numero("SELECT SUM(L.IMPORTELINEA) FROM LINEASALBARANVENTA L"
                                         " JOIN AGENTESLINEASALBARANVENTA ALAV ON ALAV.LINEAALBARANVENTA = L.IDLINEASALBARANVENTA"
                                         " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA"
                                         " JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE WHERE AV.EMPRESA = 1 AND C.CODIGO = '0000001'");
        QVERIFY(delCliente > 0 && delCliente < lineas);
        QCOMPARE(f.qnDBGridAlbaranesDetalle->footerValue("IMPORTELINEA"), text::formatFloat(u"#,##0.00", delCliente));
    }

    // Showing the form again starts on the selection page, whatever page the last run left open.
    void cadaMostradaEmpiezaEnLaSeleccion()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        f.BotonConfirmar->click();
        QVERIFY(f.PaginaActiva() != f.TabSheetSeleccion);
        f.hide();
        f.show();
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    // "Obtener Hoja Resumen" lists the notes of the selection as the page shows it, before any
    // run and again after the selection changed: one customer's notes, then another's.
    void laHojaResumenTomaLaSeleccionDeLaPagina()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        QList<QSet<int>> leidas;
        f.ClientesTodos->click();
        QList<QSet<int>> esperadas;
        for (const char *cliente : {"0000002", "0000003"}) {
            f.ClientesDesde->setText(cliente);
            f.ClientesHasta->setText(cliente);
            leidas << notasHojaResumen(f.qnButtonHojaResumen);
            esperadas << enteros(QStringLiteral("SELECT AV.IDALBARANESVENTA FROM ALBARANESVENTA AV"
                                                " JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
                                                " WHERE AV.EMPRESA = 1 AND C.CODIGO = '%1'")
                                     .arg(QLatin1String(cliente)));
        }
        QVERIFY(!esperadas[0].isEmpty() && !esperadas[1].isEmpty() && esperadas[0] != esperadas[1]);
        QCOMPARE(leidas, esperadas);
    }

    // Layouts 0 to 3 list only lines whose note has its series and its payment method (both are
    // joined as masters); the summary sheet joins them loosely and keeps such a note.
    void sinSerieOFormaDePagoLaNotaNoSaleEnLasLineas_data()
    {
        QTest::addColumn<QByteArray>("sentencia");
        QTest::newRow("forma de pago") << QByteArray("UPDATE ALBARANESVENTA SET FORMAPAGO = NULL WHERE IDALBARANESVENTA = 9");
        QTest::newRow("serie") << QByteArray("UPDATE ALBARANESVENTA SET SERIEDOCUMENTO = NULL WHERE IDALBARANESVENTA = 9");
    }
    void sinSerieOFormaDePagoLaNotaNoSaleEnLasLineas()
    {
        QFETCH(QByteArray, sentencia);
        e.preparar({sentencia.constData()});
        TFormInformeDeVentasComisiones &f = abrir();
        f.BotonConfirmar->click();
        QSet<int> notas;
        data::DataSet *lineas = IBDatosVentas->VentasGenerales;
        for (lineas->first(); !lineas->eof(); lineas->next())
            notas.insert(lineas->fieldByName("IDALBARANESVENTA")->asInteger());
        QVERIFY(notas.contains(1));
        QVERIFY(!notas.contains(9));
        QVERIFY(notasHojaResumen(f.qnButtonHojaResumen).contains(9));
    }

    // An agent chosen who is not the principal one of note 1: "Obtener Hoja Resumen" takes the
    // notes where the agent has commission lines, as the lines do; after a run of the notes'
    // layout, "Hoja Resumen" takes only the notes whose principal agent is the chosen one.
    void laHojaResumenDeUnAgenteSecundario()
    {
        e.preparar({"INSERT INTO AGENTESALBARANESVENTA (ALBARANVENTA, AGENTEVENTA, AGENTEPRINCIPAL) VALUES (1, 4, 0)",
                    "INSERT INTO AGENTESLINEASALBARANVENTA (LINEAALBARANVENTA, ALBARANVENTA, AGENTEVENTA,"
                    " PORCENTAJECOMISION, IMPORTEUNIDAD, IMPORTECOMISION)"
                    " SELECT FIRST 1 IDLINEASALBARANVENTA, 1, 4, 5, 0, 1.5 FROM LINEASALBARANVENTA"
                    " WHERE ALBARANVENTA = 1 ORDER BY IDLINEASALBARANVENTA"});
        TFormInformeDeVentasComisiones &f = abrir();
        f.AgentesTodos->click();
        QVERIFY(!f.AgentesTodos->isChecked());
        f.AgentesDesde->setText(QStringLiteral("04"));
        QCOMPARE(notasHojaResumen(f.qnButtonHojaResumen), (QSet<int>{1, 6, 7}));
        elegir(f, 4);
        f.BotonConfirmar->click();
        QCOMPARE(notasHojaResumen(f.ResultadoActivo->BotonHojaResumen), (QSet<int>{6, 7}));
    }

    // Choosing a layout changes the labels and the visible result page; nothing runs.
    void elegirTipoNoEjecuta()
    {
        TFormInformeDeVentasComisiones &f = abrir();
        QTabWidget *t = f.PageControlOpciones;
        elegir(f, 5);
        QCOMPARE(f.LabelTipoListado->text(), u"Por Agentes, Albarán y Detallado por Artículo"_qs);
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Cód. Agente, Serie y Número Albarán y Cód. Articulo"_qs);
        QVERIFY(!t->isTabVisible(t->indexOf(f.TSDetalleArticulo)));
        QVERIFY(!IBDatosVentas->qInformeVentasDetalladas->isActive());
        elegir(f, 0);
        QVERIFY(t->isTabVisible(t->indexOf(f.TSDetalleArticulo)));
        QVERIFY(!t->isTabVisible(t->indexOf(f.TSDetalleAlbaran)));
    }
};

QTEST_MAIN(tst_TFormInformeDeVentasComisiones)
#include "tst_tforminformedeventascomisiones.moc"
