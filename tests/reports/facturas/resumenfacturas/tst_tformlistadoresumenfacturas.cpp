/*
 * Drives the sales invoice summary form against a sample database and checks what it lists, prints
 * and says, taking many of the expected figures from SQL of its own. A test opens the form through
 * abrir, sets its controls, clicks its buttons and then reads the module datasets: qFacturasVenta
 * in mode 0, qResumenFacturasVenta in mode 1. The environment object e records prints, messages
 * and opened documents, while static function hooks on the form and its helpers stand in for modal
 * dialogs, menus and previews. Those hooks outlive a test, so they have to be cleared after use;
 * init and cleanup prepare and release the environment around each test function and data row.
 */
#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/grid/tqndbgrid.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tibdatosventas.h"
#include "core/session/tdatossesion.h"
#include "platform/dataset/field.h"
#include "platform/report/render/reportengine.h"
#include "platform/report/render/pageexport.h"
#include "platform/text/cp1252.h"
#include "platform/text/numberformat.h"
#include "core/servicios/monedas.h"
#include "platform/sqldata/ibquery.h"
#include "reports/comun/hojaresumen/thojaresumeninformecomisiones.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/facturas/resumenfacturas/tformlistadoresumenfacturas.h"
#include "reports/facturas/resumenfacturas/tformqrlistadototalresumenfacturaventa.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/pulsaciones.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>


// The sales invoice summary on the sample database (company 1: invoices 1 to 5 and 700 of series
// "A" and the private invoices 700, total 0 with a base of VAT E, and 701, with a base of VAT G and
// one of VAT R, so that the totals per VAT type differ with and without the private series): the run, the print contract and its codes, the
// summary sheet, the printed totals per VAT type, the breakdowns, the currency and paging.
class tst_TFormListadoResumenFacturas : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoResumenFacturas> e;

    // The mode goes in through the callback handed to e.abrir, not through the returned form. Mode
    // 0 lists one row per invoice and mode 1 one row per VAT base, so the mode also decides which
    // dataset, grid and listing codes a test has to look at.
    TFormListadoResumenFacturas &abrir(int modo)
    {
        TFormListadoResumenFacturas &f = e.abrir([modo](TFormListadoResumenFacturas &f) { f.Tipo_Entrada = modo; });
        // Every date.
        f.FechasTodas->click();
        return f;
    }

    // Runs the statement on a query of its own, so the form's datasets keep their cursor. Only the
    // first field of the first row is returned; with no rows the result is a null QVariant, which
    // toInt() turns into 0 and toString() into an empty text.
    QVariant valor(const QString &sql)
    {
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QStringList{sql});
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0)->value();
    }

    // The text of a report as pdftotext reads it from its PDF.
    QString textoDe(report::ReportEngine &motor, const QString &nombre)
    {
        const QString pdf = QDir(e.carpeta->path()).filePath(nombre + QStringLiteral(".pdf"));
        // A failed export comes back as text instead of stopping the test: the caller's searches
        // then miss what they look for, and the checks that print the text show the reason.
        QString error;
        if (motor.exportTo(pdf, &error) != report::PageExport::Result::Saved)
            return QStringLiteral("(no PDF: %1)").arg(error);
        QProcess p;
        // "-layout" keeps the amounts of one printed row on one text line, and the final "-" sends
        // the text to standard output, where it is read back as UTF-8.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Collects into a set, so the several base rows of one invoice count once and the order does
    // not matter. The walk leaves the dataset at its end; a caller that needs a current row has to
    // position it again.
    static QSet<int> ids(data::DataSet &ds, const char *campo)
    {
        QSet<int> s;
        for (ds.first(); !ds.eof(); ds.next())
            s.insert(ds.fieldByName(campo)->asInteger());
        return s;
    }

private slots:
    void initTestCase() { e.iniciar(); }
    // Qt Test calls this before each test function and also before each data row, so changes that
    // one row makes to the form do not reach the next one.
    void init() { e.preparar(); }
    void cleanup()
    {
        // A failed QVERIFY or QCOMPARE returns from the test at once, skipping its last lines, but
        // cleanup still runs. The hooks are cleared here because they are static and many of them
        // capture locals of the finished test by reference.
        TFormListadoResumenFacturas::EjecutarHojaResumen = nullptr;
        pasosinforme::EjecutarMenu = nullptr;
        TFormListadoResumenFacturas::MostrarTotales = nullptr;
        TFormListadoResumenFacturas::ElegirOrdenColumnas = nullptr;
        e.liberar();
    }

    // "  OBTENER EL LISTADO" lists every invoice of the company and hands the print dialog the
    // per-invoice rows with the selection record.
    void ejecucionEImpresion()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        QCOMPARE(f.fcLabelTitulo->text(), QStringLiteral("Listado Resumen Facturas"));
        QVERIFY(!f.PanelTiposIVA->isVisibleTo(&f));
        f.BotonConfirmar->click();
        // The expected count comes from the table itself, so this keeps holding when the sample
        // gains or loses invoices of company 1.
        QCOMPARE(DatosCobros->qFacturasVenta->recordCount(),
                 valor("SELECT COUNT(*) FROM FACTURASVENTA WHERE EMPRESA = 1").toInt());
        QVERIFY(DatosVentas->qResumenTotalesPorTipoFacturasVenta->isActive());
        QCOMPARE(f.PaginaActiva(), f.Movimientos->Pagina);
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, 8640);
        // The cast is needed because QCOMPARE takes two values of the same type: the recorded main
        // dataset is a pointer to the base class.
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(DatosCobros->qFacturasVenta));
        QVERIFY(p.NombresDatasets.contains(QStringLiteral("qFacturasVenta")));
        QCOMPARE(p.Seleccion.value("Situacion").toString(), QStringLiteral("Situación: Todas"));
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(), QStringLiteral("Ordenado Por: Serie y Número Factura"));
        // This flag is 1 although no totalling was chosen; the other flags are checked one by one
        // in codigosDeImpresion.
        QCOMPARE(p.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
        QCOMPARE(p.Seleccion.value("TipoListado").toInt(), 8640);
        // Every run from the button prints again.
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 2);
    }

    // A reference or postcode given longer than its column is cut to what the search can take
    // (the column's length less its wildcards), and the run goes through without a database error.
    void textosMasLargosQueSusColumnas()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        // The boxes start ticked, meaning "all", so one click each unticks them; the check below
        // makes sure of it, since with a box still ticked the text would not be what is being
        // tested.
        f.CheckBoxReferencia->click();
        f.CheckBoxCPTodos->click();
        QVERIFY(!f.CheckBoxReferencia->isChecked() && !f.CheckBoxCPTodos->isChecked());
        f.qnDBEditReferencia->setText(QString(300, QLatin1Char('X')));
        f.qnDBEditCodigoPostal->setText(QString(300, QLatin1Char('1')));
        // The cut shows as soon as the text is set, before any run: 300 characters become 33 for
        // the reference and 9 for the postcode.
        QCOMPARE(f.qnDBEditReferencia->text().size(), 33);
        QCOMPARE(f.qnDBEditCodigoPostal->text().size(), 9);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(QLatin1Char('\n'))));
        // An open query with no rows tells a search that ran and matched nothing from one that
        // failed, which is the difference this test is after.
        QVERIFY(DatosCobros->qFacturasVenta->isActive());
        QCOMPARE(DatosCobros->qFacturasVenta->recordCount(), 0);
    }

    // The listing type of each mode and item, and the flag of "Totalizar por".
    void codigosDeImpresion_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("totalizar");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("bandera");
        // The index is the item of the listing type group and the value its print code. The codes
        // skip numbers, so they cannot be worked out from the item: item 2 of mode 0 gives 8644,
        // not 8642. Mode 1 lies ten above mode 0 for the shared items (8644 and 8654) and has a
        // sixth item, 8659.
        const int porFactura[] = {8640, 8641, 8644, 8645, 8647};
        const int porBase[] = {8650, 8651, 8654, 8655, 8657, 8659};
        for (int i = 0; i < 5; ++i)
            QTest::addRow("modo 0, item %d", i) << 0 << i << 0 << porFactura[i] << QString();
        for (int i = 0; i < 6; ++i)
            QTest::addRow("modo 1, item %d", i) << 1 << i << 0 << porBase[i] << QString();
        // In these rows "totalizar" is the index to pick in ComboBoxOtrosClientes and "bandera"
        // the one flag that must then be 1. The rows above use 0, which leaves the combo alone,
        // and name no flag.
        QTest::newRow("formas de pago") << 0 << 1 << 2 << 8641 << "TotalizarPorFormaPagoCliente";
        QTest::newRow("grupos") << 0 << 1 << 3 << 8641 << "TotalizarPorGrupoCliente";
        QTest::newRow("tipos") << 1 << 1 << 4 << 8651 << "TotalizarPorTipoCliente";
        QTest::newRow("código postal") << 0 << 1 << 5 << 8641 << "TotalizarPorCodigoPostal";
    }

    void codigosDeImpresion()
    {
        QFETCH(int, modo);
        QFETCH(int, item);
        QFETCH(int, totalizar);
        QFETCH(int, codigo);
        QFETCH(QString, bandera);
        TFormListadoResumenFacturas &f = abrir(modo);
        ElegirOpcion(f.RadioGroupTipoListado, item);
        // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user,
        // so the ordering by customers is called by hand for the index to take effect.
        if (totalizar) {
            f.ComboBoxOtrosClientes->setCurrentIndex(totalizar);
            f.OrdenarPorClientes();
        }
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, codigo);
        QCOMPARE(p.Principal, modo == 1 ? static_cast<data::DataSet *>(DatosVentas->qResumenFacturasVenta)
                                        : static_cast<data::DataSet *>(DatosCobros->qFacturasVenta));
        // Walks all twelve flags rather than just the expected one, so a flag left on by mistake
        // fails too. With no name in "bandera" nothing matches and each of them must be 0.
        for (const char *n : {"TotalizarPorActividad", "TotalizarPorGrupoFamilia", "TotalizarPorGrupoCliente",
                              "TotalizarPorTipoCliente", "TotalizarPorRutaCliente", "TotalizarPorZonaCliente",
                              "TotalizarPorFormaPagoCliente", "TotalizarPorAlmacen", "TotalizarPorAsunto",
                              "TotalizarPorFechaAlbaran", "TotalizarPorFechaFactura", "TotalizarPorCodigoPostal"})
            QCOMPARE(p.Seleccion.value(QLatin1String(n)).toInt(), bandera == QLatin1String(n) ? 1 : 0);
        QCOMPARE(p.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
    }

    // The agents' range prints with both ends; a lower end alone leaves the upper one empty.
    void agentesEnElRegistroDeSeleccion()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        // Unticks "all agents" so that the codes typed below count as a range.
        f.AgentesTodos->click();
        f.AgentesDesde->setText(QStringLiteral("01"));
        f.AgentesHasta->setText(QStringLiteral("02"));
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.last().Seleccion.value("CodigoAgenteDesde").toString(), QStringLiteral("01"));
        QCOMPARE(e.impresiones.last().Seleccion.value("CodigoAgenteHasta").toString(), QStringLiteral("02"));
        // The agent that counts is the one in charge of collecting the invoice,
        // AGENTEENCARGADOCOBRO; the expected number joins on that column and takes both ends of
        // the range as included.
        QCOMPARE(DatosCobros->qFacturasVenta->recordCount(),
                 valor("SELECT COUNT(*) FROM FACTURASVENTA F JOIN AGENTESVENTA A ON A.IDAGENTESVENTA ="
                       " F.AGENTEENCARGADOCOBRO WHERE F.EMPRESA = 1 AND A.CODIGO BETWEEN '01' AND '02'")
                     .toInt());
        // The second run uses the same form with only the upper end emptied, and last() reads the
        // newest print, so an old "02" left over in the selection record would show here.
        f.AgentesHasta->setText(QString());
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.last().Seleccion.value("CodigoAgenteDesde").toString(), QStringLiteral("01"));
        QCOMPARE(e.impresiones.last().Seleccion.value("CodigoAgenteHasta").toString(), QString());
    }

    // A failed run says so and opens neither the print dialog nor the summary sheet.
    void trasUnFalloNoSeImprime()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        // The query belongs to the DatosCobros module and not to the form, so its statement is
        // kept here and put back at the end of the test.
        const QStringList original = DatosCobros->qFacturasVenta->sql();
        // A statement on a system table, without the fields of the listing, makes the run fail;
        // the message checked below confirms that it did.
        DatosCobros->qFacturasVenta->setSql(QStringList{QStringLiteral("SELECT * FROM RDB$DATABASE")});
        int hojas = 0;
        TFormListadoResumenFacturas::EjecutarHojaResumen = [&](QDialog &) {
            ++hojas;
            return 0;
        };
        f.BotonConfirmar->click();
        QVERIFY(e.impresiones.isEmpty());
        QVERIFY(!e.avisos().isEmpty());
        QVERIFY(!f.PanelEspera->isVisible());
        // Besides the run itself there are two more ways to paper, the summary sheet and the
        // "Listado" button of the results page. Both are tried after the failure, and neither may
        // open anything.
        f.qnButtonHojaResumen->click();
        QCOMPARE(hojas, 0);
        f.Movimientos->BotonListado->click();
        QVERIFY(e.impresiones.isEmpty());
        DatosCobros->qFacturasVenta->setSql(original);
    }

    // The summary sheet's code by mode and listing type; in mode 1 it reads S4, which lists the
    // same invoices as S2 under a customer-type range.
    void hojaResumen_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("codigo");
        // These are not the print codes of codigosDeImpresion. In mode 0, items 2 and 3 fall back
        // to 8640 and item 4 gives 8644, while in mode 1 the codes run on from 8650 to 8655 with
        // the item.
        const int porFactura[] = {8640, 8641, 8640, 8640, 8644};
        const int porBase[] = {8650, 8651, 8652, 8653, 8654, 8655};
        for (int i = 0; i < 5; ++i)
            QTest::addRow("modo 0, item %d", i) << 0 << i << porFactura[i];
        for (int i = 0; i < 6; ++i)
            QTest::addRow("modo 1, item %d", i) << 1 << i << porBase[i];
    }

    void hojaResumen()
    {
        QFETCH(int, modo);
        QFETCH(int, item);
        QFETCH(int, codigo);
        TFormListadoResumenFacturas &f = abrir(modo);
        ElegirOpcion(f.RadioGroupTipoListado, item);
        int tipo = 0;
        bool factura = false;
        QSet<int> facturasHoja;
        // Takes the place of running the dialog and copies what it needs into locals of the test.
        // The macros of Qt Test cannot be used inside, since they contain a plain return and this
        // function has to give back an int; the checks therefore come after the click.
        TFormListadoResumenFacturas::EjecutarHojaResumen = [&](QDialog &d) {
            auto &h = static_cast<TFormHojaResumenInformeComisiones &>(d);
            tipo = h.TipoFactura;
            factura = h.EsFacturaSN;
            // The datasets are read while the sheet is being shown, which is when it would use
            // them. Codes from 8650 up are those of mode 1 and read the sheet's own id query;
            // below that the sheet works on the invoice listing.
            facturasHoja = codigo >= 8650 ? ids(*IBDatosVentas->IBQIDHojaResumen, "IDHOJARESUMEN")
                                          : ids(*DatosCobros->qFacturasVenta, "IDFACTURASVENTA");
            return 0;
        };
        f.qnButtonHojaResumen->click();
        QCOMPARE(tipo, codigo);
        QVERIFY(factura);
        QVERIFY(e.impresiones.isEmpty());
        // Both sides are sets of invoice ids, so an invoice with several base rows in the grid
        // still matches its single id in the sheet.
        if (modo == 1)
            QCOMPARE(facturasHoja, ids(*DatosVentas->qResumenFacturasVenta, "IDFACTURASVENTA"));
        else
            QCOMPARE(facturasHoja.size(), valor("SELECT COUNT(*) FROM FACTURASVENTA WHERE EMPRESA = 1").toInt());
    }

    // "Totales por Tipos IVA": the printed sums per VAT type and in total, as the test adds them
    // up, for every series, without and only with the private series.
    void totalesPorTiposIVA_data()
    {
        // "tag" is used twice: as the position of the action in the popup menu and as the value
        // Proforma() must return afterwards. "condicion" is the same choice written as SQL for the
        // expected sums.
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("condicion");
        QTest::newRow("Todas") << 0 << "1 = 1";
        QTest::newRow("Sin Proformas") << 1 << "S.PRIVADOSN = 0";
        QTest::newRow("Sólo Proformas") << 2 << "S.PRIVADOSN = 1";
    }

    void totalesPorTiposIVA()
    {
        QFETCH(int, tag);
        QFETCH(QString, condicion);
        TFormListadoResumenFacturas &f = abrir(0);
        // The situation chosen does not narrow the rebuilt sums.
        ElegirOpcion(f.qnRadioGroupSituacion, 2);
        f.BotonConfirmar->click();
        // Replaces showing the menu: the action is triggered by its position, so the order of the
        // menu's actions is part of what this test fixes.
        pasosinforme::EjecutarMenu = [tag](QMenu &m) {
            m.actions().at(tag)->trigger();
        };
        QString texto;
        QList<bool> aLaDerecha;
        // Receives the finished report instead of a preview. A failed check in here returns from
        // this function only, not from the test; texto then stays empty and the search after the
        // click fails as well.
        TFormListadoResumenFacturas::MostrarTotales = [&](TFormQRListadoTotalResumenFacturaVenta &informe) {
            // Notes, in layout order, whether each data field of the detail band is right-aligned.
            // The list compared further down also fixes their number: seven fields, two to the
            // left and five to the right.
            for (const report::Band &b : informe.Motor().layout().bands)
                for (const report::ReportItem &i : b.items)
                    if (b.name == QLatin1String("DetailBand1") && i.name.startsWith(QLatin1String("QRDBText")))
                        aLaDerecha << (i.alignment == report::Alignment::Right);
            const QString pdf = QDir(e.carpeta->path()).filePath("totales.pdf");
            QString error;
            QCOMPARE(int(informe.Motor().exportTo(pdf, &error)), int(report::PageExport::Result::Saved));
            QProcess p;
            p.start("pdftotext", {"-layout", pdf, "-"});
            QVERIFY(p.waitForFinished(30000));
            texto = QString::fromUtf8(p.readAllStandardOutput());
        };
        f.SpeedButtonSoloTotales->click();
        QCOMPARE(f.Proforma(), tag);
        QVERIFY2(texto.contains("Resumen de I.V.A. Totales por Tipos"), qPrintable(texto));
        QVERIFY(texto.contains("SUMA TOTALES POR TIPO...:"));
        // Code and name to the left, the amounts and percentages to the right.
        QCOMPARE(aLaDerecha, (QList<bool>{false, false, true, true, true, true, true}));
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        // Groups by both percentages as well as by the code, so one VAT type used at two rates
        // gives two lines, each with its own total to find in the print.
        q.setSql(QStringList{QStringLiteral(
            "SELECT T.CODIGO, SUM(B.BASEIMPONIBLE), SUM(B.IMPORTEIVA), SUM(B.IMPORTERECARGO) FROM BASESFACTURAVENTA B"
            " JOIN TABLAIVA T ON T.IDTABLAIVA = B.IVA JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = B.FACTURA"
            " JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA WHERE F.EMPRESA = 1 AND %1"
            " GROUP BY T.CODIGO, B.PORCENTAJEIVA, B.PORCENTAJERECARGO").arg(condicion)});
        q.open();
        double base = 0, iva = 0, recargo = 0;
        int tipos = 0;
        // Brings an amount to the text form looked for in the report, so amounts are compared as
        // the reader sees them, already rounded to two decimals.
        auto importe = [](double v) { return text::formatFloat(u"#,##0.00", v); };
        for (q.first(); !q.eof(); q.next(), ++tipos) {
            const double b = q.field(1)->asFloat(), i = q.field(2)->asFloat(), r = q.field(3)->asFloat();
            base += b;
            iva += i;
            recargo += r;
            QVERIFY2(texto.contains(importe(b + i + r)), qPrintable(importe(b + i + r) + "\n" + texto));
        }
        // Without this, a query that found nothing would skip the loop and its checks without any
        // failure.
        QVERIFY(tipos > 0);
        QVERIFY2(texto.contains(importe(base)), qPrintable(importe(base) + "\n" + texto));
        QVERIFY(texto.contains(importe(base + iva + recargo)));
        // The sums row adds up each amount column: base, VAT, surcharge and total.
        QString sumas;
        for (const QString &linea : texto.split(QLatin1Char('\n')))
            if (linea.contains("SUMA TOTALES POR TIPO...:"))
                sumas = linea;
        const QStringList esperadas = {importe(base), importe(iva), importe(recargo), importe(base + iva + recargo)};
        // Splitting at blanks turns the label into four words, "SUMA", "TOTALES", "POR" and
        // "TIPO...:", so mid(4) leaves just the amounts. Comparing whole lists also fails on a
        // missing, extra or swapped column.
        QCOMPARE(sumas.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(4), esperadas);
        // For the private series alone the figures are fixed by the sample: its two invoices carry
        // the types E, G and R, hence three lines. The literal 341 does not come from the query
        // above, so a mistake made alike in the query and in the report would still show.
        if (tag == 2) {
            QCOMPARE(DatosVentas->qResumenTotalesPorTipoFacturasVenta->recordCount(), tipos);
            QCOMPARE(tipos, 3);
            QVERIFY(texto.contains(importe(341)));
        }
    }

    // The breakdowns of the current invoice: its VAT bases and its accounting bases (an account
    // with no net amount has a margin percentage of 0).
    void desgloses()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        f.BotonConfirmar->click();
        DatosCobros->qFacturasVenta->first();
        const int id = DatosCobros->qFacturasVenta->fieldByName("IDFACTURASVENTA")->asInteger();
        // The expected counts below name invoice 1 literally, so the run has to leave that invoice
        // first.
        QCOMPARE(id, 1);
        f.wwExpandButtonBases->click();
        QVERIFY(f.PanelBases->isVisible());
        QCOMPARE(f.qBasesFacturaVenta->recordCount(),
                 valor("SELECT COUNT(*) FROM BASESFACTURAVENTA WHERE FACTURA = 1").toInt());
        // The button works as a switch: the first click opens the breakdown and its query, the
        // second closes the query again.
        f.wwExpandButtonBases->click();
        QVERIFY(!f.qBasesFacturaVenta->isActive());
        f.wwExpandButtonBasesTraspaso->click();
        QCOMPARE(f.qBasesTraspasoVentas->recordCount(),
                 valor("SELECT COUNT(*) FROM BASESIMPONIBLESTRASPASO WHERE FACTURAVENTA = 1").toInt());
        // Remembers whether an account without net amount came up. The check after the loop needs
        // one, or the rule that avoids dividing by zero would go untested.
        bool cero = false;
        for (f.qBasesTraspasoVentas->first(); !f.qBasesTraspasoVentas->eof(); f.qBasesTraspasoVentas->next()) {
            const double neto = f.qBasesTraspasoVentas->fieldByName("IMPORTENETO")->asFloat();
            const double coste = f.qBasesTraspasoVentas->fieldByName("IMPORTECOSTE")->asFloat();
            const double margen = f.qBasesTraspasoVentas->fieldByName("PORCMARGEN")->asFloat();
            if (neto == 0) {
                cero = true;
                QCOMPARE(margen, 0.0);
            } else {
                // The margin is a percentage of the net amount, not of the cost: a net of 200 with
                // a cost of 150 gives (200 - 150) * 100 / 200 = 25. The tolerance allows for
                // floating-point rounding.
                QVERIFY(std::abs(margen - (neto - coste) * 100 / neto) < 1e-6);
            }
        }
        QVERIFY(cero);
        QVERIFY(!f.wwDataInspectorCliente->isVisible());
        f.wwExpandButtonCliente->click();
        QVERIFY(f.wwDataInspectorCliente->isVisible());
        // The inspector's value label is found by its object name, which is the name of the field
        // it shows.
        auto *nombre = f.wwDataInspectorCliente->findChild<QLabel *>(QStringLiteral("NIFCLIENTE"));
        QVERIFY(nombre);
        QCOMPARE(nombre->text(), valor("SELECT NIFCLIENTE FROM FACTURASVENTA WHERE IDFACTURASVENTA = 1").toString());
        f.wwExpandButtonCliente->click();
        QVERIFY(!f.wwDataInspectorCliente->isVisible());
    }

    // The secondary currency changes the texts only, and stays after a new run.
    void moneda()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        f.BotonConfirmar->click();
        const int filas = DatosCobros->qFacturasVenta->recordCount();
        DatosCobros->qFacturasVenta->first();
        const double total = DatosCobros->qFacturasVenta->fieldByName("TOTALFACTURA")->asFloat();
        // Keeps the cell as shown in the company's currency, to compare it with the text after
        // switching there and back.
        const QString enEmpresa = e.textoRejilla(*f.qnDBGridMovimientos, 0, "TOTALFACTURA");
        f.Movimientos->MonedaSecundaria->click();
        QCOMPARE(DatosCobros->qFacturasVenta->recordCount(), filas);
        const QString enSecundaria = e.textoRejilla(*f.qnDBGridMovimientos, 0, "TOTALFACTURA");
        QVERIFY(enSecundaria != enEmpresa);
        // The expected text is worked out from the numeric value read before the switch; together
        // with the row count this shows that only the presentation changes.
        QCOMPARE(enSecundaria, e.importeEn(total, MonedaSecundariaSesion));
        f.BotonConfirmar->click();
        DatosCobros->qFacturasVenta->first();
        QCOMPARE(e.textoRejilla(*f.qnDBGridMovimientos, 0, "TOTALFACTURA"), e.importeEn(total, MonedaSecundariaSesion));
        // The button of the currency on show is disabled, which is how the page tells that the new
        // run did not fall back to the company's currency.
        QVERIFY(!f.Movimientos->MonedaSecundaria->isEnabled());
        f.Movimientos->MonedaEmpresa->click();
        QCOMPARE(e.textoRejilla(*f.qnDBGridMovimientos, 0, "TOTALFACTURA"), enEmpresa);
    }

    // A run made while the secondary currency shows keeps it, also after a sort or a paging
    // step opens the rows again, and in the print that follows.
    void ejecucionEnMonedaSecundariaYOrden()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        f.BotonConfirmar->click();
        f.Movimientos->MonedaSecundaria->click();
        f.BotonConfirmar->click();
        data::DataSet &q = *DatosCobros->qFacturasVenta;
        // Checks the currency in two places, in the display text of every row and in the first
        // cell of the grid, because a reopened query could lose it in either. It goes back to the
        // first row before comparing, so that dataset and grid speak of the same invoice.
        auto enSecundaria = [&] {
            QVERIFY(q.recordCount() > 1);
            for (q.first(); !q.eof(); q.next())
                QCOMPARE(q.fieldByName("TOTALFACTURA")->displayText(),
                         e.importeEn(q.fieldByName("TOTALFACTURA")->asFloat(), MonedaSecundariaSesion));
            q.first();
            QCOMPARE(e.textoRejilla(*f.qnDBGridMovimientos, 0, "TOTALFACTURA"),
                     e.importeEn(q.fieldByName("TOTALFACTURA")->asFloat(), MonedaSecundariaSesion));
        };
        enSecundaria();
        // The title's handler is called directly instead of clicking the header. It is done twice
        // because each sort opens the rows again, and the currency has to survive each time.
        f.qnDBGridMovimientos->OnTitleButtonClick(QStringLiteral("TOTALFACTURA"));
        enSecundaria();
        f.qnDBGridMovimientos->OnTitleButtonClick(QStringLiteral("TOTALFACTURA"));
        enSecundaria();
        QVERIFY(!f.Movimientos->MonedaSecundaria->isEnabled());
    }

    void dobleClickAbreLaFactura()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        f.BotonConfirmar->click();
        DatosCobros->qFacturasVenta->first();
        const int id = DatosCobros->qFacturasVenta->fieldByName("IDFACTURASVENTA")->asInteger();
        // The point lies near the top left corner of the grid's viewport, over the first row,
        // which is why the dataset was put on its first invoice to read the id expected.
        QTest::mouseDClick(f.qnDBGridMovimientos->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(e.documentos.last(), qMakePair(4, id));
    }

    // Paging by series: the company's series in code order, the group text, and the end messages.
    void paginacionPorSeries()
    {
        TFormListadoResumenFacturas &f = abrir(1);
        f.BotonConfirmar->click();
        ElegirOpcion(f.AgruparPor, 1);
        QCOMPARE(f.LabelAgrupadoPor->text(), QStringLiteral("Serie"));
        QVERIFY2(f.EditAgrupadoPor->text().startsWith(QStringLiteral("A / ")), qPrintable(f.EditAgrupadoPor->text()));
        // Looks up the invoices of a series straight from the tables, without the form's paging,
        // so the two ways of finding them can be compared.
        auto deLaSerie = [](const char *serie) {
            data::IBQuery q;
            q.setDatabase(DatosSesion->BaseDatosTessara);
            q.setSql(QStringList{QStringLiteral("SELECT F.IDFACTURASVENTA FROM FACTURASVENTA F JOIN SERIESFACTURAS S"
                                                " ON S.IDSERIESFACTURAS = F.SERIEFACTURA WHERE F.EMPRESA = 1 AND S.CODIGO = '%1'")
                                     .arg(QLatin1String(serie))});
            q.open();
            return ids(q, "IDFACTURASVENTA");
        };
        // The literal sizes come from the sample: invoices 1 to 5 and 700 in series A, 700 and 701
        // in series P. They keep the comparisons below from passing on two empty sets.
        QCOMPARE(deLaSerie("A").size(), 6);
        QCOMPARE(deLaSerie("P").size(), 2);
        QCOMPARE(ids(*DatosVentas->qResumenFacturasVenta, "IDFACTURASVENTA"), deLaSerie("A"));
        // Stepping back from the first group gives a message and leaves the group where it was.
        f.SpeedButtonAnterior->click();
        QCOMPARE(e.avisos(), QStringList{"Ya está al comienzo del Grupo"});
        QVERIFY(f.EditAgrupadoPor->text().startsWith(QStringLiteral("A / ")));
        e.modulos.grabador->mensajes.clear();
        f.SpeedButtonSiguiente->click();
        QVERIFY(f.EditAgrupadoPor->text().startsWith(QStringLiteral("P / ")));
        QCOMPARE(ids(*DatosVentas->qResumenFacturasVenta, "IDFACTURASVENTA"), deLaSerie("P"));
        f.SpeedButtonSiguiente->click();
        // Series R belongs to the company but has no invoices. It still counts as a group, so the
        // step lands on it and shows an empty listing instead of skipping it.
        QVERIFY(f.EditAgrupadoPor->text().startsWith(QStringLiteral("R / ")));
        QVERIFY(DatosVentas->qResumenFacturasVenta->isEmpty());
        // Two steps are made past the last group, yet only one end message is expected from all
        // the steps since the messages were cleared, and the text stays on R.
        f.SpeedButtonSiguiente->click();
        f.SpeedButtonSiguiente->click();
        QCOMPARE(e.avisos(), QStringList{"Ya está al final del Grupo"});
        QVERIFY(f.EditAgrupadoPor->text().startsWith(QStringLiteral("R / ")));
        // Paging prints nothing besides the first run.
        QCOMPARE(e.impresiones.size(), 1);
        // A series range that holds no series: an empty listing and " / ".
        f.MostrarPagina(f.TabSheetSeleccion);
        MarcarTodosSeries(f);
        f.SeriesDesde->setText(QStringLiteral("X"));
        f.SeriesHasta->setText(QStringLiteral("Y"));
        f.BotonConfirmar->click();
        QCOMPARE(f.EditAgrupadoPor->text(), QStringLiteral(" / "));
        QVERIFY(DatosVentas->qResumenFacturasVenta->isEmpty());
        // Going back to no grouping also disables the step button, as there are no groups left to
        // move through.
        ElegirOpcion(f.AgruparPor, 0);
        QCOMPARE(f.EditAgrupadoPor->text(), QStringLiteral("Sin Agrupar"));
        QVERIFY(!f.SpeedButtonSiguiente->isEnabled());
    }

    // A grouping chosen or a step over a refused selection lists no groups and runs nothing: the
    // bar and the rows stay those of the last run.
    void paginacionSobreUnaSeleccionRechazada()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        f.BotonConfirmar->click();
        const int filas = DatosCobros->qFacturasVenta->recordCount();
        QVERIFY(filas > 0);
        f.MostrarPagina(f.TabSheetSeleccion);
        f.ClientesTodos->click();
        // From Z to A is a reversed range, the simplest selection that ErrorSeleccion refuses. The
        // first run was made before it, so there are rows that must stay untouched.
        f.ClientesDesde->setText(QStringLiteral("Z"));
        f.ClientesHasta->setText(QStringLiteral("A"));
        QVERIFY(!f.ErrorSeleccion().isEmpty());
        e.modulos.grabador->mensajes.clear();
        ElegirOpcion(f.AgruparPor, 1);
        // Query holds the list of groups; if it is not open, the refusal came before the groups
        // were looked up.
        QVERIFY(!f.Query->isActive());
        QCOMPARE(f.EditAgrupadoPor->text(), QStringLiteral("Sin Agrupar"));
        QCOMPARE(DatosCobros->qFacturasVenta->recordCount(), filas);
        QCOMPARE(e.modulos.grabador->mensajes.size(), 1);
        QCOMPARE(e.modulos.grabador->mensajes.first().titulo, QStringLiteral("Selección no válida"));
        // Put right, the grouping lists its groups; a step over a refused selection moves nothing.
        f.ClientesTodos->click();
        // With "all customers" ticked again the reversed codes no longer count, so the same kind
        // of choice now opens the list of groups. The group's text is kept to show that the
        // refused step below does not move from it.
        ElegirOpcion(f.AgruparPor, 2);
        QVERIFY(f.Query->isActive());
        const QString grupo = f.EditAgrupadoPor->text();
        f.ClientesTodos->click();
        f.ClientesDesde->setText(QStringLiteral("Z"));
        f.ClientesHasta->setText(QStringLiteral("A"));
        f.SpeedButtonSiguiente->click();
        QCOMPARE(f.EditAgrupadoPor->text(), grupo);
    }

    // The invoice numbers count only with the series of their end: a from series with no to series
    // bounds the from number alone, so a to number below it is no error; with both series they are
    // compared.
    void numerosSoloConSuSerie()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        MarcarTodosSeries(f);
        f.SeriesDesde->setText(QStringLiteral("P"));
        f.SeriesHasta->setText(QString());
        f.FacturasDesde->setText(QStringLiteral("701"));
        // From 701 to 1 would be a reversed range. The upper number does not count while
        // SeriesHasta is empty, so no error is expected until series P is set as the upper end
        // further down.
        f.FacturasHasta->setText(QStringLiteral("1"));
        QCOMPARE(f.ErrorSeleccion(), QString());
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'\n')));
        QCOMPARE(e.impresiones.size(), 1);
        f.SeriesHasta->setText(QStringLiteral("P"));
        QCOMPARE(f.ErrorSeleccion(), QStringLiteral("Número: 'Desde' (701) es posterior a 'Hasta' (1)."));
    }

    // The VAT type range restricts the per-base rows (mode 1 only).
    void tiposIVAEnModoBases()
    {
        TFormListadoResumenFacturas &f = abrir(1);
        QVERIFY(f.PanelTiposIVA->isVisibleTo(&f));
        // The six items are the reason why the data tables for mode 1 run from 0 to 5 and those
        // for mode 0 stop at 4.
        QCOMPARE(f.RadioGroupTipoListado->Items().size(), 6);
        f.TiposIVATodos->click();
        f.TiposIVADesde->setText(QStringLiteral("R"));
        f.TiposIVAHasta->setText(QStringLiteral("R"));
        f.BotonConfirmar->click();
        // The range is given by code, "R", while the bases store the id of the type; the sample's
        // type R is the one with id 2.
        QCOMPARE(DatosVentas->qResumenFacturasVenta->recordCount(),
                 valor("SELECT COUNT(*) FROM BASESFACTURAVENTA B JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = B.FACTURA"
                       " WHERE F.EMPRESA = 1 AND B.IVA = 2").toInt());
    }

    // The manual ordering: a field added in the dialog does not change the listing type's
    // ordering; the direction chosen does.
    void ordenacionManualSoloCambiaLaDireccion()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        f.BotonConfirmar->click();
        // Acts as the user of the ordering dialog: adds the customer code if it is on offer,
        // chooses direction 1, which the ORDER BY below shows to be descending, and accepts.
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            o.fijarCriterio();
            const auto cliente = o.CamposDisponibles->findItems(QStringLiteral("Cód. Cliente"), Qt::MatchExactly);
            if (!cliente.isEmpty()) {
                o.CamposDisponibles->setCurrentItem(cliente.first());
                o.agregarUno();
            }
            o.setAscDes(1);
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacionClick();
        // cleanup does not reset this hook, so the test has to do it itself right after the call.
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        // In SQL the DESC belongs to the last key only: series stay ascending and numbers descend
        // inside each. The first row is therefore number 700 of series A; had the series been
        // reversed too, 701 of series P would come before it.
        QCOMPARE(f.Campos().OrderBy, QStringLiteral("ORDER BY SF.CODIGO, FV.NUMERO DESC"));
        QCOMPARE(f.LabelOrdenaporPor->text(), QStringLiteral("Serie y Número Factura"));
        DatosCobros->qFacturasVenta->first();
        QCOMPARE(DatosCobros->qFacturasVenta->fieldByName("NUMERO")->asInteger(), 700);
        QCOMPARE(e.impresiones.size(), 1);
    }

    // "Mas > >": the ranges chosen narrow the run at once; a cancelled dialog leaves them empty.
    void seleccionAmpliada()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        // Fills the dialog's fields directly and accepts. The payment method and the customer
        // subgroup have to narrow the listing together, and in the sample invoice 2 alone meets
        // both.
        pasosinforme::EjecutarSeleccionAmpliada = [](QDialog &d) {
            auto &a = static_cast<TFormSeleccionDeDatosAmpliada &>(d);
            a.FormaPagoDesde = QStringLiteral("R30");
            a.FormaPagoHasta = QStringLiteral("R60");
            a.SubGrupoClienteDesde = QStringLiteral("02");
            a.SubGrupoClienteHasta = QStringLiteral("02");
            return int(QDialog::Accepted);
        };
        f.qnBotonSeleccionAmpliada->click();
        QCOMPARE(f.Campos().SubGrupoClienteDesde, QStringLiteral("02"));
        // The rows have already changed without a click on BotonConfirmar, and the next check
        // shows that this kind of run does not print.
        QCOMPARE(ids(*DatosCobros->qFacturasVenta, "IDFACTURASVENTA"), (QSet<int>{2}));
        QVERIFY(e.impresiones.isEmpty());
        // Cancelling also drops the ranges accepted the first time, so the run after it lists
        // every invoice of the company again.
        pasosinforme::EjecutarSeleccionAmpliada = [](QDialog &) { return int(QDialog::Rejected); };
        f.qnBotonSeleccionAmpliada->click();
        pasosinforme::EjecutarSeleccionAmpliada = nullptr;
        QVERIFY(f.Campos().FormaPagoDesde.isEmpty());
        QVERIFY(f.Campos().SubGrupoClienteDesde.isEmpty());
        f.BotonConfirmar->click();
        QCOMPARE(DatosCobros->qFacturasVenta->recordCount(),
                 valor("SELECT COUNT(*) FROM FACTURASVENTA WHERE EMPRESA = 1").toInt());
    }

    // "Totales por Tipos IVA" after the secondary currency: every amount of the printed sums
    // (lines, their "Total" and the sums row) shows in that currency, so the totals add up.
    void totalesPorTiposIVAEnMonedaSecundaria()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        f.BotonConfirmar->click();
        f.Movimientos->MonedaSecundaria->click();
        pasosinforme::EjecutarMenu = [](QMenu &m) {
            m.actions().at(0)->trigger();
        };
        QString texto;
        TFormListadoResumenFacturas::MostrarTotales = [&](TFormQRListadoTotalResumenFacturaVenta &informe) {
            texto = textoDe(informe.Motor(), QStringLiteral("totales-secundaria"));
        };
        f.SpeedButtonSoloTotales->click();
        double cambio = 1;
        int decimales = 2, decCambio = 0, decPorcentaje = 0, decCantidad = 0, decPrecio = 0;
        QString simbolo;
        // Fills the rate, the decimals and the symbol through its reference arguments. Only these
        // three are used below; the other variables are there because the call needs them.
        ObtenerDatosMonedas(MonedaEmpresaSesion, MonedaSecundariaSesion, cambio, decimales, decCambio, simbolo,
                            decPorcentaje, decCantidad, decPrecio, false);
        // With a rate of 1 both currencies would show the same figures and the test would prove
        // nothing, and the rate is used as a divisor below.
        QVERIFY(cambio != 1 && cambio != 0);
        // Each amount is converted and rounded before it is added, as the printed lines must add
        // up to the printed sum. At a rate of 3 with two decimals, 10 and 10 show as 3.33 each and
        // add up to 6.66; converting their sum would give 6.67.
        auto mostrado = [&](double v) { return text::roundDecimal(v / cambio, decimales); };
        auto enTexto = [&](double v) {
            // Builds the pattern from the currency's decimals, so two decimals give "#,##0.00" and
            // none leave no digits after the point, and puts the symbol right after the number.
            return text::formatFloat(QStringLiteral("#,##0.") + QString(decimales, u'0'), v) + simbolo;
        };
        // There is no condition on the series here, because the menu's first action, the one for
        // every series, was triggered.
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QStringList{QStringLiteral(
            "SELECT SUM(B.BASEIMPONIBLE), SUM(B.IMPORTEIVA), SUM(B.IMPORTERECARGO) FROM BASESFACTURAVENTA B"
            " JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = B.FACTURA WHERE F.EMPRESA = 1"
            " GROUP BY B.IVA, B.PORCENTAJEIVA, B.PORCENTAJERECARGO")});
        q.open();
        double base = 0, total = 0;
        for (q.first(); !q.eof(); q.next()) {
            const double b = mostrado(q.field(0)->asFloat()), i = mostrado(q.field(1)->asFloat()),
                         r = mostrado(q.field(2)->asFloat());
            base += b;
            total += b + i + r;
            QVERIFY2(texto.contains(enTexto(b)), qPrintable(enTexto(b) + "\n" + texto));
            QVERIFY2(texto.contains(enTexto(b + i + r)), qPrintable(enTexto(b + i + r) + "\n" + texto));
        }
        QVERIFY2(texto.contains(enTexto(base)), qPrintable(enTexto(base) + "\n" + texto));
        QVERIFY2(texto.contains(enTexto(total)), qPrintable(enTexto(total) + "\n" + texto));
    }

    // The "Cliente" column shows the invoice's customer, also for an invoice without a shipping
    // address and for one whose shipping address has a name of its own.
    void clienteDeLaFactura()
    {
        // init has already prepared the environment without these changes, so it is released and
        // prepared again with the statements that alter invoices 1 and 2.
        e.liberar();
        e.preparar({"UPDATE FACTURASVENTA SET DIRECCIONENVIO = NULL WHERE IDFACTURASVENTA = 1",
                    "UPDATE DIRECCIONESENVIO SET NOMBRE = 'Almacén del puerto' WHERE IDDIRECCIONESENVIO ="
                    " (SELECT DIRECCIONENVIO FROM FACTURASVENTA WHERE IDFACTURASVENTA = 2)"});
        TFormListadoResumenFacturas &f = abrir(0);
        f.BotonConfirmar->click();
        data::DataSet &q = *DatosCobros->qFacturasVenta;
        int fila = 0;
        QSet<int> vistas;
        for (q.first(); !q.eof(); q.next(), ++fila) {
            const int id = q.fieldByName("IDFACTURASVENTA")->asInteger();
            // The name written on the invoice wins, and the customer's own name is used when it is
            // null or empty. The shipping address plays no part, which is what the two altered
            // invoices put to the test.
            const QString esperado = valor(QStringLiteral(
                "SELECT COALESCE(NULLIF(F.NOMBRECLIENTE, ''), C.NOMBRE) FROM FACTURASVENTA F"
                " JOIN CLIENTES C ON C.IDCLIENTES = F.CLIENTE WHERE F.IDFACTURASVENTA = %1").arg(id)).toString();
            QVERIFY(!esperado.isEmpty());
            QCOMPARE(e.textoRejilla(*f.qnDBGridMovimientos, fila, "NOMBRE"), esperado);
            vistas.insert(id);
        }
        // Makes sure that both altered invoices were listed; if the listing dropped the one
        // without a shipping address, the loop alone would not notice.
        QVERIFY(vistas.contains(1) && vistas.contains(2));
    }

    // "Por Clientes" totalled by another key lists its rows by that key, then by series and
    // number, and the stock listing totals by that key the selection record switches on; without
    // one, by customer.
    void totalizarPorEnLaImpresion_data()
    {
        // "totalizar" is the index in the combo, "clave" the field that the rows must then be
        // ordered by and "subtotal" the heading the stock listing prints for it. The first row
        // leaves both texts empty and stands for the plain ordering by customer.
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("totalizar");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("subtotal");
        QTest::newRow("facturas, sin totalizar") << 0 << 0 << QString() << QString();
        QTest::newRow("facturas, formas de pago") << 0 << 2 << "CODIGOFORMAPAGO" << "Total Forma de Pago";
        QTest::newRow("facturas, grupos de clientes") << 0 << 3 << "CODIGOGRUPOCLIENTES" << "Total Grupo de Clientes";
        QTest::newRow("bases, formas de pago") << 1 << 2 << "CODIGOFORMAPAGO" << "Total Forma de Pago";
    }
    void totalizarPorEnLaImpresion()
    {
        QFETCH(int, modo);
        QFETCH(int, totalizar);
        QFETCH(QString, clave);
        QFETCH(QString, subtotal);
        // Invoice 1 paid another way, so one customer has invoices under two payment methods.
        e.liberar();
        // Takes the highest payment method id of the group that is not the invoice's present one,
        // so the change is real whatever the sample holds.
        e.preparar({"UPDATE FACTURASVENTA SET FORMAPAGO = (SELECT MAX(FP.IDFORMASPAGO) FROM FORMASPAGO FP"
                    " WHERE FP.GRUPOEMPRESAS = 1 AND FP.IDFORMASPAGO <> (SELECT FORMAPAGO FROM FACTURASVENTA"
                    " WHERE IDFACTURASVENTA = 1)) WHERE IDFACTURASVENTA = 1"});
        TFormListadoResumenFacturas &f = abrir(modo);
        ElegirOpcion(f.RadioGroupTipoListado, 1);
        QVERIFY(f.ComboBoxOtrosClientes->isVisible());
        f.ComboBoxOtrosClientes->setCurrentIndex(totalizar);
        // Emits the signal that a choice by the user would send, since setCurrentIndex alone does
        // not.
        emit f.ComboBoxOtrosClientes->activated(totalizar);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        data::DataSet &filas = *p.Principal;
        // The rows: by the key, then by series and number (without a key, by customer first).
        QStringList orden;
        QSet<QString> claves, pares, clientes;
        for (filas.first(); !filas.eof(); filas.next()) {
            const QString k = clave.isEmpty() ? QString() : filas.fieldByName(clave)->asString();
            const QString c = filas.fieldByName("CODIGOCLIENTE")->asString();
            // Makes a text that sorts like series and number. The series is filled to four
            // characters and the number to nine digits, so invoice 2 of series A becomes "A
            // 000000002" and comes before "A   000000010"; unpadded, "10" would sort before "2".
            const QString numero = filas.fieldByName("CODIGOSERIE")->asString().leftJustified(4)
                                   + QStringLiteral("%1").arg(filas.fieldByName("NUMERO")->asInteger(), 9, 10, QLatin1Char('0'));
            orden << (clave.isEmpty() ? c : k) + u'|' + numero;
            claves.insert(k);
            // Counts the customers inside each key. Without a key the first part is empty for
            // every row, so the set ends up with one entry per customer.
            pares.insert(k + u'|' + c);
            clientes.insert(c);
        }
        // The rows are in order exactly when sorting a copy changes nothing, and on a failure the
        // comparison shows the position that differs.
        QStringList ordenado = orden;
        std::stable_sort(ordenado.begin(), ordenado.end());
        QCOMPARE(orden, ordenado);
        QVERIFY(clientes.size() > 1);
        // With a single key value any order would pass as sorted by it, so the sample must hold at
        // least two.
        if (!clave.isEmpty())
            QVERIFY2(claves.size() > 1, qPrintable(clave));
        // The stock listing: one subtotal per key and one per customer in each.
        const QString fichero = e.ficherosListadosStock().value(p.TipoListado);
        QVERIFY2(!fichero.isEmpty(), qPrintable(QString::number(p.TipoListado)));
        report::ReportEngine motor;
        QString error;
        QVERIFY2(motor.loadFromFile(fichero, &error), qPrintable(error));
        // The report gets the very datasets recorded with the print, so it runs over the rows just
        // checked and in that order. The main one is then looked up by its object name to drive
        // the report.
        p.Datasets->OfrecerA(motor);
        motor.setMasterDataSet(p.Datasets->Buscar(p.Principal->objectName()));
        const QString texto = textoDe(motor, QStringLiteral("totalizar"));
        // Customer subtotals are expected only without a key, one for each customer; once another
        // key totals the listing, none may be printed.
        QCOMPARE(int(texto.count(QStringLiteral("Total Cliente"))), clave.isEmpty() ? int(pares.size()) : 0);
        // Goes through the headings of the possible keys: the chosen one must appear once per
        // distinct key value and the others not at all, so a report that switches on two groups
        // fails.
        for (const QString &otro : {QStringLiteral("Total Forma de Pago"), QStringLiteral("Total Grupo de Clientes"),
                                    QStringLiteral("Total Tipo de Cliente"), QStringLiteral("Total Código Postal")})
            QCOMPARE(int(texto.count(otro)), otro == subtotal ? int(claves.size()) : 0);
    }

    // The open breakdowns follow the row the grid is on, after a move, and after a new group.
    void desglosesSiguenLaFila()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        f.BotonConfirmar->click();
        data::DataSet &q = *DatosCobros->qFacturasVenta;
        q.first();
        f.wwExpandButtonBases->click();
        f.wwExpandButtonBasesTraspaso->click();
        f.wwExpandButtonCliente->click();
        // Works out the expected values from the row the grid is on at the time of the call, so
        // the same check serves after each move.
        auto comprobar = [&] {
            const int id = q.fieldByName("IDFACTURASVENTA")->asInteger();
            QCOMPARE(f.qBasesFacturaVenta->recordCount(),
                     valor(QStringLiteral("SELECT COUNT(*) FROM BASESFACTURAVENTA WHERE FACTURA = %1").arg(id)).toInt());
            // The row count alone would not do: most invoices of the sample have a single base, so
            // a breakdown stuck on the previous invoice could show the right number. The
            // parameters tell which invoice was really asked for.
            QCOMPARE(f.qBasesFacturaVenta->param("ParIdFacturaVenta").toInt(), id);
            QCOMPARE(f.qBasesTraspasoVentas->param("ParIdFacturaVenta").toInt(), id);
            auto *nif = f.wwDataInspectorCliente->findChild<QLabel *>(QStringLiteral("NIFCLIENTE"));
            QVERIFY(nif);
            QCOMPARE(nif->text(), valor(QStringLiteral("SELECT NIFCLIENTE FROM FACTURASVENTA WHERE IDFACTURASVENTA = %1")
                                            .arg(id)).toString());
        };
        comprobar();
        // Invoice 3 has two VAT bases, the others one.
        QVERIFY(q.locate("IDFACTURASVENTA", 3));
        comprobar();
        // Invoice 3 is the one whose count differs, so the breakdown must have been read again and
        // not just left open.
        QCOMPARE(f.qBasesFacturaVenta->recordCount(), 2);
        q.last();
        comprobar();
        // Another group of the paging: the first invoice of that group.
        ElegirOpcion(f.AgruparPor, 2);
        f.SpeedButtonSiguiente->click();
        QVERIFY(q.isActive() && !q.isEmpty());
        comprobar();
    }

    // A column title sorts the grid's rows by its field (a field without an origin column says it
    // cannot); the corner button by the columns picked, in the order picked. Both grids.
    void ordenPorTituloYEsquina_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("por factura") << 0;
        QTest::newRow("por bases") << 1;
    }
    void ordenPorTituloYEsquina()
    {
        QFETCH(int, modo);
        TFormListadoResumenFacturas &f = abrir(modo);
        f.BotonConfirmar->click();
        TqnDBGrid &g = modo == 1 ? *f.qnDBGridConDetalleBases : *f.qnDBGridMovimientos;
        data::DataSet &q = modo == 1 ? static_cast<data::DataSet &>(*DatosVentas->qResumenFacturasVenta)
                                     : static_cast<data::DataSet &>(*DatosCobros->qFacturasVenta);
        // Reads a column in the present row order and leaves the dataset at its end.
        auto columna = [&q](const char *campo) {
            QList<double> l;
            for (q.first(); !q.eof(); q.next())
                l << q.fieldByName(campo)->asFloat();
            return l;
        };
        QList<double> totales = columna("TOTALFACTURA");
        // The amounts must start unsorted, or finding them sorted after the click would prove
        // nothing.
        QVERIFY(!std::is_sorted(totales.begin(), totales.end()));
        QVERIFY(g.TitleButtons && g.OnTitleButtonClick);
        g.OnTitleButtonClick(QStringLiteral("TOTALFACTURA"));
        totales = columna("TOTALFACTURA");
        QVERIFY(std::is_sorted(totales.begin(), totales.end()));
        // The question names the column by its title; nothing else is said.
        const QString titulo = modo == 1 ? QStringLiteral("Total FACTURA") : QStringLiteral("Total Factura");
        QCOMPARE(e.avisos(), QStringList{QStringLiteral("\n\r¿ Desea Ordenar por el campo: ") + titulo
                                         + QStringLiteral(" Ascendentemente ?")});
        // The invoice date goes through a function: it has no origin column.
        e.modulos.grabador->mensajes.clear();
        g.OnTitleButtonClick(QStringLiteral("FECHAALTAFACTURA"));
        // The question comes first and the refusal after it, hence two messages; the order left by
        // the sort before must stay.
        QCOMPARE(e.avisos().size(), 2);
        QCOMPARE(e.avisos().last().trimmed(), QStringLiteral("No se puede ordenar por este Campo."));
        QCOMPARE(columna("TOTALFACTURA"), totales);
        // Plays the column chooser. Each choice is one text whose parts are divided by tabs, with
        // the field name first and the column's title last, and the place in the list gives the
        // rank in the ordering.
        TFormListadoResumenFacturas::ElegirOrdenColumnas = [](const QStringList &columnas, QStringList &elegidas) {
            QVERIFY(!columnas.isEmpty());
            elegidas = {QStringLiteral("CODIGOCLIENTE\t7\tCliente"), QStringLiteral("NUMERO\t10\tNúmero")};
        };
        // Qt gives a table's corner button no name, so it is found as the button that is a direct
        // child of the grid; buttons deeper inside are left out of the search.
        QAbstractButton *esquina = g.findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(esquina);
        esquina->click();
        TFormListadoResumenFacturas::ElegirOrdenColumnas = nullptr;
        QStringList claves;
        // Joins customer and number into one text, with the number padded to six digits so that it
        // compares as a number. If the number had been taken as the first key, this list would not
        // come out sorted.
        for (q.first(); !q.eof(); q.next())
            claves << q.fieldByName("CODIGOCLIENTE")->asString()
                          + QStringLiteral("/%1").arg(q.fieldByName("NUMERO")->asInteger(), 6, 10, QLatin1Char('0'));
        QStringList esperadas = claves;
        std::sort(esperadas.begin(), esperadas.end());
        QCOMPARE(claves, esperadas);
    }

    // The per-invoice "Cliente" (the invoice's name, else the customer's: worked out by the
    // statement) sorts from its title and from the corner chooser.
    void clienteSeOrdena()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        f.BotonConfirmar->click();
        TqnDBGrid &g = *f.qnDBGridMovimientos;
        data::DataSet &q = *DatosCobros->qFacturasVenta;
        auto nombres = [&q] {
            QStringList l;
            for (q.first(); !q.eof(); q.next())
                l << q.fieldByName("NOMBRE")->asString();
            return l;
        };
        auto ordenados = [](QStringList l) {
            // As the server sorts its Windows-1252 texts: by their bytes.
            std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) { return cp1252::encode(a) < cp1252::encode(b); });
            return l;
        };
        // The run's own order must differ from the order by name, or the title sort would pass
        // without doing anything.
        QVERIFY(nombres() != ordenados(nombres()));
        const int filas = q.recordCount();
        g.OnTitleButtonClick(QStringLiteral("NOMBRE"));
        QCOMPARE(e.avisos(), QStringList{QStringLiteral("\n\r¿ Desea Ordenar por el campo: Cliente Ascendentemente ?")});
        QCOMPARE(q.recordCount(), filas);
        QCOMPARE(nombres(), ordenados(nombres()));
        // The corner: back by number, then by the name picked.
        f.BotonConfirmar->click();
        // The new run has dropped the sort made from the title, so the order found at the end can
        // only come from the corner button.
        QVERIFY(nombres() != ordenados(nombres()));
        e.modulos.grabador->mensajes.clear();
        TFormListadoResumenFacturas::ElegirOrdenColumnas = [](const QStringList &, QStringList &elegidas) {
            elegidas = {QStringLiteral("NOMBRE\t35\tCliente")};
        };
        QAbstractButton *esquina = g.findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(esquina);
        esquina->click();
        TFormListadoResumenFacturas::ElegirOrdenColumnas = nullptr;
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'|')));
        QCOMPARE(nombres(), ordenados(nombres()));
    }

    // A title sort while the secondary currency shows keeps it in the grid and in the print after
    // it; that print has one section per series, the sorted order inside each, and the grid shows
    // its sorted order again afterwards.
    void ordenPorTituloEnMonedaSecundariaYListado()
    {
        TFormListadoResumenFacturas &f = abrir(0);
        f.BotonConfirmar->click();
        data::DataSet &q = *DatosCobros->qFacturasVenta;
        // "Listado" before any sort prints as the run left the rows.
        f.Movimientos->BotonListado->click();
        // One print comes from the run and one from "Listado", so the print after the sort has to
        // be the third.
        QCOMPARE(e.impresiones.size(), 2);
        f.Movimientos->MonedaSecundaria->click();
        f.qnDBGridMovimientos->OnTitleButtonClick(QStringLiteral("TOTALFACTURA"));
        QList<double> totales;
        for (q.first(); !q.eof(); q.next()) {
            const double total = q.fieldByName("TOTALFACTURA")->asFloat();
            totales << total;
            QCOMPARE(q.fieldByName("TOTALFACTURA")->displayText(), e.importeEn(total, MonedaSecundariaSesion));
        }
        QVERIFY(std::is_sorted(totales.begin(), totales.end()));
        q.first();
        QCOMPARE(e.textoRejilla(*f.qnDBGridMovimientos, 0, "TOTALFACTURA"), e.importeEn(totales.first(), MonedaSecundariaSesion));
        // What the print dialog reads while it is open.
        QStringList series, textos;
        QList<QPair<QString, double>> filas;
        // Replaces the print service in order to read the rows during the call, because the grid's
        // own order is back once it returns. It still records the print, so the count goes on, and
        // it captures this test's locals by reference, so it must not stay in place beyond the
        // test.
        Servicios().ImprimirListado = [&](ContratoImpresionListado &c) {
            e.impresiones.append(GrabarImpresion(c));
            data::DataSet &m = *e.impresiones.last().Principal;
            for (m.first(); !m.eof(); m.next()) {
                const QString serie = m.fieldByName("CODIGOSERIE")->asString();
                // Notes a series only when it changes from the row before. Rows of A, P and A
                // again give three entries, and removing duplicates then changes the list, so the
                // later comparison fails unless each series comes in one block.
                if (series.isEmpty() || series.last() != serie)
                    series << serie;
                filas << qMakePair(serie, m.fieldByName("TOTALFACTURA")->asFloat());
                QCOMPARE(m.fieldByName("TOTALFACTURA")->displayText(),
                         e.importeEn(m.fieldByName("TOTALFACTURA")->asFloat(), MonedaSecundariaSesion));
            }
        };
        f.Movimientos->BotonListado->click();
        e.grabarServicios();
        QCOMPARE(e.impresiones.size(), 3);
        QVERIFY2(series.size() > 1, "the sample needs invoices of two series");
        QStringList distintas = series;
        distintas.removeDuplicates();
        QCOMPARE(series, distintas);
        // Amounts are compared only between neighbours of the same series, as they may drop when a
        // new series begins; equal amounts are accepted.
        for (qsizetype i = 1; i < filas.size(); ++i)
            if (filas[i].first == filas[i - 1].first)
                QVERIFY(filas[i - 1].second <= filas[i].second);
        QCOMPARE(filas.size(), totales.size());
        QList<double> despues;
        for (q.first(); !q.eof(); q.next())
            despues << q.fieldByName("TOTALFACTURA")->asFloat();
        // The print regroups the rows by series, so reading them once more shows whether the sort
        // over all series came back, with the same amounts in the same places.
        QCOMPARE(despues, totales);
    }

private:
    // Despite its name it leaves the box for all series unticked, so that SeriesDesde and
    // SeriesHasta count. A click switches the box over, hence the test first: calling it on an
    // unticked box changes nothing.
    static void MarcarTodosSeries(TFormListadoResumenFacturas &f)
    {
        if (f.SeriesTodas->isChecked())
            f.SeriesTodas->click();
    }
};

// Supplies main() with a QApplication, which the form's widgets need, and runs the private slots
// as tests. The include after it brings in the meta-object code for this class, needed because
// Q_OBJECT stands in a source file and not in a header.
QTEST_MAIN(tst_TFormListadoResumenFacturas)
#include "tst_tformlistadoresumenfacturas.moc"
