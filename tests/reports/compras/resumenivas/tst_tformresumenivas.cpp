#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "core/modules/tibdatoscompras.h"
#include "core/servicios/exportarexcel.h"
#include "core/session/tdatossesion.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/text/numberformat.h"
#include "platform/text/formatsettings.h"
#include "platform/report/render/reportengine.h"
#include "platform/report/render/pageexport.h"
#include "platform/sqldata/ibquery.h"
#include "reports/compras/resumenivas/tformresumenivas.h"
#include "reports/comun/pasosinforme.h"
#include "reports/facturas/resumenfacturas/tformlistadoresumenfacturas.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/libroexportado.h"
#include "tests/support/pulsaciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QApplication>
#include <QTest>

#include <cmath>
#include <stdexcept>

// The purchase VAT summary on the sample database (company 1: purchase invoices A 1, A 2 and A 700
// to A 702): the runs of both modes with their footers, the print contract and its datasets, the
// totals-only print, sorting and the grids' layout files.
class tst_TFormResumenIVAS : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormResumenIVAS> e;
    // The plain messages the data components show (a failing statement's), recorded: a message
    // box would wait for a click no test gives.
    QStringList simples;
    ManejadorMensajeSimple m_anterior;

    TFormResumenIVAS &abrir(int modo)
    {
        // The opener writes the mode as a property.
        TFormResumenIVAS &f = e.abrir([modo](TFormResumenIVAS &f) { QVERIFY(f.setProperty("Tipo_Entrada", modo)); });
        // Every date.
        f.FechasTodas->click();
        return f;
    }

    static double numero(const QString &sql)
    {
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QStringList{sql});
        q.open();
        return q.field(0)->asFloat();
    }

    static QList<int> ids(data::DataSet &ds)
    {
        QList<int> l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.fieldByName("IDFACTURASCOMPRA")->asInteger();
        return l;
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init()
    {
        simples.clear();
        m_anterior = setManejadorMensajeSimple([this](const QString &t) { simples << t; });
        e.preparar();
    }
    void cleanup()
    {
        setManejadorMensajeSimple(m_anterior);
        pasosinforme::EjecutarMenu = nullptr;
        TFormResumenIVAS::ElegirColumnas = nullptr;
        e.liberar();
    }

    // Per invoice: every invoice of the company, the footer's totals as the test adds them up, and
    // the print dialog with type 921 and the selection record.
    void porFactura()
    {
        TFormResumenIVAS &f = abrir(0);
        QCOMPARE(f.fcLabelTitulo->text(), QStringLiteral("Listado Resumen Facturas"));
        QVERIFY(!f.PanelTiposIVA->isVisibleTo(&f));
        QCOMPARE(f.RadioGroupTipoListado->Items().size(), 5);
        // The ranges show, and one result page: the mode's.
        QVERIFY(f.ProveedoresDesde->isVisibleTo(&f));
        QVERIFY(f.PageControlOpciones->isTabVisible(f.PageControlOpciones->indexOf(f.Movimientos->Pagina)));
        QVERIFY(!f.PageControlOpciones->isTabVisible(f.PageControlOpciones->indexOf(f.Bases->Pagina)));
        f.BotonConfirmar->click();
        TqnIBQueryCalculada &q = *IBDatosCompras->qFacturasCompra;
        QCOMPARE(q.recordCount(), int(numero("SELECT COUNT(*) FROM FACTURASCOMPRA WHERE EMPRESA = 1")));
        // The grid shows them.
        QCOMPARE(f.qnDBGridMovimientos->model()->rowCount(), q.recordCount());
        QCOMPARE(IBDatosCompras->qTotalesFacturasCompra->fieldByName("SUMATOTALFACTURA")->asFloat(),
                 numero("SELECT SUM(TOTALFACTURA) FROM FACTURASCOMPRA WHERE EMPRESA = 1"));
        QCOMPARE(IBDatosCompras->qTotalesFacturasCompra->fieldByName("SUMAPENDIENTEPAGO")->asFloat(),
                 numero("SELECT SUM(TOTALFACTURA - IMPORTEPAGADO) FROM FACTURASCOMPRA WHERE EMPRESA = 1"));
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, 921);
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(&q));
        QVERIFY(p.NombresDatasets.contains(QStringLiteral("qTotalesFacturasCompra")));
        QCOMPARE(p.Seleccion.value("TipoListado").toInt(), 921);
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(), QStringLiteral("Ordenado Por: Serie y Número Interno"));
        QCOMPARE(p.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
        QCOMPARE(p.Seleccion.value("TotalizarPorFechaFactura").toInt(), 0);
        // The date item sets its flag.
        f.MostrarPagina(f.TabSheetSeleccion);
        ElegirOpcion(f.RadioGroupTipoListado, 3);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.last().TipoListado, 921);
        QCOMPARE(e.impresiones.last().Seleccion.value("TotalizarPorFechaFactura").toInt(), 1);
        QCOMPARE(f.LabelOrdenaporPor->text(), QStringLiteral("Fecha Factura, Serie y Número Interno"));
    }

    // Per base, with ranges set: the print dataset holds exactly the grid's rows, in their order,
    // the supplier range and series bound included.
    void porBaseConRangos()
    {
        TFormResumenIVAS &f = abrir(1);
        QVERIFY(f.PanelTiposIVA->isVisibleTo(&f));
        f.ProveedoresTodos->click();
        f.ProveedoresDesde->setText(QStringLiteral("02"));
        f.ProveedoresHasta->setText(QStringLiteral("03"));
        ElegirOpcion(f.RadioGroupTipoListado, 1);
        f.BotonConfirmar->click();
        const QList<int> filas = ids(*f.qArticulosStock);
        // A 2 (one intra-community base), A 700 (none) and A 701 (four rows).
        QCOMPARE(filas.size(), 6);
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, 911);
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(IBDatosCompras->qBasesFacturasCompra));
        QCOMPARE(ids(*IBDatosCompras->qBasesFacturasCompra), filas);
        QCOMPARE(p.Seleccion.value("CodigoProveedorDesde").toString(), QStringLiteral("02"));
        QCOMPARE(p.Seleccion.value("CodigoProveedorHasta").toString(), QStringLiteral("03"));
        QCOMPARE(IBDatosCompras->qTotalesBasesFacturasCompra->fieldByName("SUMATOTALFACTURA")->asFloat(),
                 f.TotalesArticulosStock->fieldByName("SUMATOTALFACTURA")->asFloat());
        // The footer shows the invoice totals, not the sum of the listed rows.
        QCOMPARE(f.TotalesArticulosStock->fieldByName("SUMATOTALFACTURA")->asFloat(),
                 numero("SELECT SUM(F.TOTALFACTURA) FROM FACTURASCOMPRA F JOIN PROVEEDORES P ON P.IDPROVEEDORES ="
                        " F.PROVEEDOR WHERE F.EMPRESA = 1 AND P.CODIGO BETWEEN '02' AND '03'"));
    }

    // A run's rows total each national base with its VAT and surcharge, and an intra-community
    // base alone.
    void totalesDeCadaBase()
    {
        TFormResumenIVAS &f = abrir(1);
        f.BotonConfirmar->click();
        double totales = 0;
        for (f.qArticulosStock->first(); !f.qArticulosStock->eof(); f.qArticulosStock->next())
            totales += f.qArticulosStock->fieldByName("TOTALES")->asFloat();
        QVERIFY(numero("SELECT SUM(B.IMPORTERECARGO) FROM BASESFACTURACOMPRA B JOIN FACTURASCOMPRA F ON"
                       " F.IDFACTURASCOMPRA = B.FACTURA WHERE F.EMPRESA = 1") > 0);
        const double propios = numero("SELECT SUM(COALESCE(B.BASEIMPONIBLE + B.IMPORTEIVA + B.IMPORTERECARGO,"
                                      " I.BASEIMPONIBLE, 0)) FROM FACTURASCOMPRA F"
                                      " LEFT JOIN BASESFACTURACOMPRA B ON B.FACTURA = F.IDFACTURASCOMPRA"
                                      " LEFT JOIN BASESFACTURACOMPRAINTRACOM I ON I.FACTURA = F.IDFACTURASCOMPRA"
                                      " WHERE F.EMPRESA = 1");
        QVERIFY2(std::abs(totales - propios) < 0.005, qPrintable(QStringLiteral("%1 / %2").arg(totales).arg(propios)));
    }

    // With the per-base mode the VAT types' box governs their range; the per-invoice mode has no
    // such range.
    void casillaDeTiposDeIva()
    {
        TFormResumenIVAS &f = abrir(1);
        QVERIFY(f.SeleccionActual().TipoIvasTodos);
        f.TipoIvasTodos->click();
        QVERIFY(!f.TipoIvasTodos->isChecked());
        QVERIFY(!f.SeleccionActual().TipoIvasTodos);
        e.liberar();
        e.preparar();
        TFormResumenIVAS &g = abrir(0);
        if (g.TipoIvasTodos->isChecked())
            g.TipoIvasTodos->click();
        QVERIFY(g.SeleccionActual().TipoIvasTodos);
    }

    // An error when the rows are read on activation is shown, with its text.
    void errorAlActivar()
    {
        TFormResumenIVAS &f = abrir(1);
        f.qArticulosStock->close();
        f.qArticulosStock->setSql(QStringLiteral("SELECT NOEXISTE FROM FACTURASCOMPRA WHERE EMPRESA = :ParEmpresa"));
        e.modulos.grabador->mensajes.clear();
        f.FormActivate();
        QCOMPARE(e.modulos.grabador->mensajes.size(), 1);
        QCOMPARE(e.modulos.grabador->mensajes.first().titulo.trimmed(), QStringLiteral("Error en la consulta"));
        QVERIFY(e.modulos.grabador->mensajes.first().texto.contains(QStringLiteral("NOEXISTE")));
    }

    // "Sólo Totales (Resumen)": before a run the whole company's totals by percentages, after a run
    // the run's selection; 920 in the record.
    void soloTotales()
    {
        TFormResumenIVAS &f = abrir(1);
        f.SpeedButtonSoloTotales->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.last().TipoListado, 920);
        QCOMPARE(e.impresiones.last().Seleccion.value("TipoListado").toInt(), 920);
        TqnIBQueryCalculada &t = *IBDatosCompras->TotalesTiposIVA1;
        QCOMPARE(e.impresiones.last().Principal, static_cast<data::DataSet *>(&t));
        double base = 0;
        int filas = 0;
        for (t.first(); !t.eof(); t.next(), ++filas)
            base += t.fieldByName("SUMABASE")->asFloat();
        QCOMPARE(filas, 3);
        QVERIFY(std::abs(base - numero("SELECT SUM(B.BASEIMPONIBLE) FROM BASESFACTURACOMPRA B JOIN FACTURASCOMPRA F"
                                       " ON F.IDFACTURASCOMPRA = B.FACTURA WHERE F.EMPRESA = 1")) < 0.005);
        QVERIFY(!f.BasesIVA);
        // After a run for supplier 01: its national bases only.
        f.ProveedoresTodos->click();
        f.ProveedoresDesde->setText(QStringLiteral("01"));
        f.ProveedoresHasta->setText(QStringLiteral("01"));
        f.BotonConfirmar->click();
        f.SpeedButtonSoloTotales->click();
        QCOMPARE(e.impresiones.last().TipoListado, 920);
        base = 0;
        for (t.first(); !t.eof(); t.next())
            base += t.fieldByName("SUMABASE")->asFloat();
        QVERIFY(std::abs(base - numero("SELECT SUM(B.BASEIMPONIBLE) FROM BASESFACTURACOMPRA B JOIN FACTURASCOMPRA F"
                                       " ON F.IDFACTURASCOMPRA = B.FACTURA JOIN PROVEEDORES P ON P.IDPROVEEDORES ="
                                       " F.PROVEEDOR WHERE F.EMPRESA = 1 AND P.CODIGO = '01'"))
                < 0.005);
    }

    // A failed run says so and opens no print dialog.
    void trasUnFalloNoSeImprime()
    {
        // A database whose invoices lack a column the statements read.
        e.liberar();
        e.preparar({"ALTER TABLE FACTURASCOMPRA DROP NUMEROFACTURAPROVEEDOR"});
        // The per-base rows reopened on activation fail too; their query reports it on its own.
        QStringList simples;
        const ManejadorMensajeSimple anterior =
            setManejadorMensajeSimple([&simples](const QString &t) { simples << t; });
        TFormResumenIVAS &f = abrir(0);
        setManejadorMensajeSimple(anterior);
        // The dialog counted as it is asked for, before any step of the contract runs.
        int dialogos = 0;
        Servicios().ImprimirListado = [&dialogos](ContratoImpresionListado &) { ++dialogos; };
        f.BotonConfirmar->click();
        e.grabarServicios();
        QCOMPARE(dialogos, 0);
        QVERIFY(!e.avisos().isEmpty());
        QVERIFY(!f.PanelEspera->isVisible());
    }

    // Before any run the per-base rows are the whole company's, opened on activation, and
    // "Listado" prints those very rows; a run's statement stays in the query on the next activation.
    void activacion()
    {
        TFormResumenIVAS &f = abrir(1);
        QVERIFY(f.qArticulosStock->isActive());
        QCOMPARE(f.qArticulosStock->recordCount(),
                 int(numero("SELECT COUNT(*) FROM FACTURASCOMPRA F LEFT JOIN BASESFACTURACOMPRA B ON B.FACTURA ="
                            " F.IDFACTURASCOMPRA LEFT JOIN BASESFACTURACOMPRAINTRACOM I ON I.FACTURA ="
                            " F.IDFACTURASCOMPRA WHERE F.EMPRESA = 1")));
        const QList<int> antes = ids(*f.qArticulosStock);
        // Each row's total is its base with its VAT, no surcharge (A 702), an intra-community
        // base's VAT included (A 2).
        for (f.qArticulosStock->first(); !f.qArticulosStock->eof(); f.qArticulosStock->next())
            QVERIFY(std::abs(f.qArticulosStock->fieldByName("TOTALES")->asFloat()
                             - f.qArticulosStock->fieldByName("BASEIMPONIBLE")->asFloat()
                             - f.qArticulosStock->fieldByName("IMPORTEIVA")->asFloat())
                    < 0.005);
        f.Bases->BotonListado->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.last().TipoListado, 910);
        QCOMPARE(ids(*IBDatosCompras->qBasesFacturasCompra), antes);
        // A run for supplier 01; the next activation keeps its rows.
        f.ProveedoresTodos->click();
        f.ProveedoresDesde->setText(QStringLiteral("01"));
        f.ProveedoresHasta->setText(QStringLiteral("01"));
        f.BotonConfirmar->click();
        const QList<int> corrida = ids(*f.qArticulosStock);
        QVERIFY(corrida.size() < antes.size());
        f.qArticulosStock->close();
        QEvent activar(QEvent::WindowActivate);
        QApplication::sendEvent(&f, &activar);
        QVERIFY(f.qArticulosStock->isActive());
        QCOMPARE(ids(*f.qArticulosStock), corrida);
    }

    // The print datasets show amounts as the grids do, with their decimals.
    void formatosImpresion()
    {
        for (int modo : {1, 0}) {
            TFormResumenIVAS &f = abrir(modo);
            f.BotonConfirmar->click();
            data::DataSet *filas = modo == 1 ? static_cast<data::DataSet *>(IBDatosCompras->qBasesFacturasCompra)
                                             : IBDatosCompras->qFacturasCompra;
            data::DataSet *totales = modo == 1 ? static_cast<data::DataSet *>(IBDatosCompras->qTotalesBasesFacturasCompra)
                                               : IBDatosCompras->qTotalesFacturasCompra;
            const QRegularExpression dosDecimales(QStringLiteral("^-?[0-9.,]*[.,][0-9]{2,3}\\b"));
            filas->first();
            const QString total = filas->fieldByName("TOTALFACTURA")->displayText();
            QVERIFY2(dosDecimales.match(total).hasMatch(), qPrintable(total));
            if (modo == 1) {
                // Row by row as the grid shows them.
                f.qArticulosStock->first();
                for (const char *c : {"BASEIMPONIBLE", "PORCENTAJEIVA", "TOTALES", "PENDIENTEPAGO"})
                    QCOMPARE(filas->fieldByName(c)->displayText(), f.qArticulosStock->fieldByName(c)->displayText());
            }
            const QString suma = totales->fieldByName("SUMATOTALFACTURA")->displayText();
            QVERIFY2(dosDecimales.match(suma).hasMatch(), qPrintable(suma));
            f.SpeedButtonSoloTotales->click();
            IBDatosCompras->TotalesTiposIVA1->first();
            const QString base = IBDatosCompras->TotalesTiposIVA1->fieldByName("SUMABASE")->displayText();
            QVERIFY2(dosDecimales.match(base).hasMatch(), qPrintable(base));
            e.liberar();
            e.preparar();
        }
    }

    // The stock listing of "Por Forma Pago" in both modes, with the Spanish separators: its title
    // names no other grouping, and every amount of a column, row or total, shows one way (the
    // totals' two decimals).
    void impresoPorFormaPago()
    {
        const text::FormatSettings antes = text::formatSettings();
        text::setFormatSettings(text::FormatSettings::fromLocale(QLocale(QLocale::Spanish, QLocale::Spain)));
        for (int modo : {0, 1}) {
            TFormResumenIVAS &f = abrir(modo);
            ElegirOpcion(f.RadioGroupTipoListado, 2);
            f.BotonConfirmar->click();
            QCOMPARE(e.impresiones.size(), 1);
            const ImpresionGrabada &p = e.impresiones.first();
            QCOMPARE(p.TipoListado, modo == 1 ? 910 : 921);
            const QString fichero = e.ficherosListadosStock().value(p.TipoListado);
            QVERIFY(!fichero.isEmpty());
            report::ReportEngine motor;
            QString error;
            QVERIFY2(motor.loadFromFile(fichero, &error), qPrintable(error));
            p.Datasets->OfrecerA(motor);
            motor.setMasterDataSet(p.Datasets->Buscar(p.Principal->objectName()));
            const QString pdf = QDir(e.carpeta->path()).filePath(QStringLiteral("formapago%1.pdf").arg(modo));
            QCOMPARE(motor.exportTo(pdf, &error), report::PageExport::Result::Saved);
            QProcess pt;
            pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            pt.waitForFinished(30000);
            const QString texto = QString::fromUtf8(pt.readAllStandardOutput());
            QVERIFY2(texto.contains(QStringLiteral("Total Forma de Pago")), qPrintable(texto));
            // The title: the lines before "Ordenado Por" say nothing of series and numbers.
            const QString cabecera = texto.left(texto.indexOf(QStringLiteral("Ordenado Por")));
            QVERIFY2(!cabecera.contains(QStringLiteral("Serie y Número")), qPrintable(cabecera));
            QVERIFY2(cabecera.contains(QStringLiteral("Resumen IVA Compras")), qPrintable(cabecera));
            // No amount with three decimals beside the totals' two.
            const QRegularExpression tres(QStringLiteral("\\d,\\d{3}(?![\\d])"));
            QVERIFY2(!tres.match(texto).hasMatch(), qPrintable(tres.match(texto).captured(0) + u'\n' + texto));
            QVERIFY(texto.contains(QRegularExpression(QStringLiteral("\\d,\\d{2}(?![\\d])"))));
            e.liberar();
            e.preparar();
        }
        text::setFormatSettings(antes);
    }

    // A digit typed in a number edit counts with the text it makes.
    void numeroTecleado()
    {
        TFormResumenIVAS &f = abrir(0);
        f.SeriesTodas->click();
        f.NumerosDesde->setFocus();
        f.NumerosDesde->clear();
        QTest::keyClicks(f.NumerosDesde, QStringLiteral("70"));
        QTest::keyClick(f.NumerosDesde, Qt::Key_1);
        QCOMPARE(f.SeleccionActual().NumeroDesde, QStringLiteral("701"));
    }

    // A series confirmed in "Desde" fills both series and both numbers with the invoice found;
    // "Todas " empties them, and a run after unticking it again lists every invoice, whatever
    // number had been confirmed.
    void serieConfirmada()
    {
        TFormResumenIVAS &f = abrir(0);
        f.SeriesTodas->click();
        f.SeriesDesde->setFocus();
        f.SeriesDesde->setText(QStringLiteral("A"));
        f.SeriesDesde->ConfirmarCambios();
        const QString confirmado = f.NumerosDesde->text();
        QVERIFY(!confirmado.isEmpty());
        QCOMPARE(f.SeriesHasta->text(), QStringLiteral("A"));
        QCOMPARE(f.NumerosHasta->text(), confirmado);
        // Leaving the number edit keeps the number shown.
        f.NumerosDesde->setFocus();
        emit f.NumerosDesde->editingFinished();
        const SeleccionResumenIVAS s = f.SeleccionActual();
        QCOMPARE(s.NumeroDesde, confirmado);
        QCOMPARE(s.NumeroHasta, confirmado);
        f.BotonConfirmar->click();
        QCOMPARE(IBDatosCompras->qFacturasCompra->recordCount(), 1);
        QCOMPARE(IBDatosCompras->qFacturasCompra->fieldByName("NUMERO")->asString(), confirmado);

        f.MostrarPagina(f.TabSheetSeleccion);
        f.SeriesTodas->click();
        f.SeriesTodas->click();
        QVERIFY(!f.SeriesTodas->isChecked());
        for (QLineEdit *c : {static_cast<QLineEdit *>(f.SeriesDesde), static_cast<QLineEdit *>(f.SeriesHasta),
                             f.NumerosDesde, f.NumerosHasta})
            QVERIFY2(c->text().isEmpty(), qPrintable(c->objectName()));
        f.BotonConfirmar->click();
        QCOMPARE(IBDatosCompras->qFacturasCompra->recordCount(),
                 int(numero("SELECT COUNT(*) FROM FACTURASCOMPRA WHERE EMPRESA = 1")));
    }

    // "Todas " of the series forgets the numbers typed under it: the print heads with no number
    // range, and a run after unticking it lists every invoice, A 1 and A 2 below the 701 typed too.
    void todasOlvidaLosNumeros()
    {
        TFormResumenIVAS &f = abrir(0);
        f.SeriesTodas->click();
        f.NumerosDesde->setFocus();
        QTest::keyClicks(f.NumerosDesde, QStringLiteral("701"));
        f.NumerosHasta->setFocus();
        QTest::keyClicks(f.NumerosHasta, QStringLiteral("702"));
        QCOMPARE(f.SeleccionActual().NumeroDesde, QStringLiteral("701"));
        f.SeriesTodas->click();
        QVERIFY(f.SeriesTodas->isChecked());
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.first().Seleccion.value("NumeroDesde").toInt(), 0);
        QCOMPARE(e.impresiones.first().Seleccion.value("NumeroHasta").toInt(), 0);
        f.MostrarPagina(f.TabSheetSeleccion);
        f.SeriesTodas->click();
        QVERIFY(!f.SeriesTodas->isChecked());
        f.BotonConfirmar->click();
        QCOMPARE(IBDatosCompras->qFacturasCompra->recordCount(),
                 int(numero("SELECT COUNT(*) FROM FACTURASCOMPRA WHERE EMPRESA = 1")));
    }

    // The series confirmed in the lookups bound the run and head the print. The fixture moves A 2
    // to series R as its invoice 1: "A" confirmed in "Desde" is A 1 to A 1, which leaves R 1, of
    // the same number, out; "R" confirmed in "Hasta" after it takes the range up to R 1.
    void seriesConfirmadas_data()
    {
        QTest::addColumn<QString>("hasta"); // empty: "Desde" confirmed alone
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("A") << QString() << QStringList{"A 1"};
        QTest::newRow("A a R") << QStringLiteral("R") << QStringList{"A 1", "R 1"};
    }
    void seriesConfirmadas()
    {
        QFETCH(QString, hasta);
        QFETCH(QStringList, filas);
        e.modulos.ejecutar("UPDATE FACTURASCOMPRA SET SERIEFACTURA = 2, NUMERO = 1 WHERE IDFACTURASCOMPRA = 2");
        TFormResumenIVAS &f = abrir(0);
        f.SeriesTodas->click();
        f.SeriesDesde->setFocus();
        f.SeriesDesde->setText(QStringLiteral("A"));
        f.SeriesDesde->ConfirmarCambios();
        QCOMPARE(f.NumerosDesde->text(), QStringLiteral("1"));
        if (!hasta.isEmpty()) {
            f.SeriesHasta->setFocus();
            f.SeriesHasta->setText(hasta);
            f.SeriesHasta->ConfirmarCambios();
        }
        f.BotonConfirmar->click();
        TqnIBQueryCalculada &q = *IBDatosCompras->qFacturasCompra;
        QStringList leidas;
        for (q.first(); !q.eof(); q.next())
            leidas << q.fieldByName("CODIGOSERIESFACTURAS")->asString() + u' ' + q.fieldByName("NUMERO")->asString();
        QCOMPARE(leidas, filas);
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.Seleccion.value("CodigoSerieDesde").toString(), QStringLiteral("A"));
        QCOMPARE(p.Seleccion.value("CodigoSerieHasta").toString(), hasta.isEmpty() ? QStringLiteral("A") : hasta);
    }

    // Per invoice, each row's pending amount is its total less what was paid: A 1 (176, 88 paid)
    // 88, A 2 (nothing paid) its whole 200, A 701 (273,50, 300 paid) -26,50, the paid ones 0.
    void pendientePorFactura()
    {
        TFormResumenIVAS &f = abrir(0);
        f.BotonConfirmar->click();
        TqnIBQueryCalculada &q = *IBDatosCompras->qFacturasCompra;
        QMap<int, double> pendientes;
        for (q.first(); !q.eof(); q.next())
            pendientes.insert(q.fieldByName("NUMERO")->asInteger(), q.fieldByName("PENDIENTEPAGO")->asFloat());
        const QMap<int, double> esperados = {{1, 88}, {2, 200}, {700, 0}, {701, -26.5}, {702, 0}};
        QCOMPARE(pendientes.keys(), esperados.keys());
        for (auto it = esperados.cbegin(); it != esperados.cend(); ++it)
            QVERIFY2(std::abs(pendientes.value(it.key()) - it.value()) < 0.005,
                     qPrintable(QStringLiteral("A %1: %2").arg(it.key()).arg(pendientes.value(it.key()))));
    }

    // "Sólo Totales (Resumen)" after a run lists the totals by the VAT type's code, then by its
    // rates: with the general type (the first made) coded "Z", the reduced type's 10 % comes before
    // the general 21 %, without and with surcharge.
    void soloTotalesPorCodigoDeTipo()
    {
        e.modulos.ejecutar("UPDATE TABLAIVA SET CODIGO = 'Z' WHERE IDTABLAIVA = 1");
        TFormResumenIVAS &f = abrir(1);
        f.BotonConfirmar->click();
        f.SpeedButtonSoloTotales->click();
        TqnIBQueryCalculada &t = *IBDatosCompras->TotalesTiposIVA1;
        QStringList tipos;
        for (t.first(); !t.eof(); t.next())
            tipos << QStringLiteral("%1/%2")
                         .arg(t.fieldByName("PORCENTAJEIVA")->asFloat())
                         .arg(t.fieldByName("PORCENTAJERECARGO")->asFloat());
        QCOMPARE(tipos, (QStringList{"10/0", "21/0", "21/5.2"}));
    }

    // A sort menu that cannot be shown says so and leaves the rows as they were.
    void menuDeOrdenQueFalla()
    {
        TFormResumenIVAS &f = abrir(1);
        f.BotonConfirmar->click();
        const QList<int> antes = ids(*f.qArticulosStock);
        pasosinforme::EjecutarMenu = [](QMenu &) { throw std::runtime_error("menu"); };
        e.modulos.grabador->mensajes.clear();
        f.MostrarMenuOrdenacion(*f.qnDBGridConDetalleBases, QStringLiteral("BASEIMPONIBLE"));
        QCOMPARE(e.avisos().size(), 1);
        QCOMPARE(e.avisos().first().trimmed(), QStringLiteral("No se puede ordenar por este campo"));
        QCOMPARE(ids(*f.qArticulosStock), antes);
    }

    // Sorting by a title: ascending and descending on the field's origin; a field without one says
    // so and keeps the order; the indicator button sorts on the chosen columns.
    void ordenacion()
    {
        TFormResumenIVAS &f = abrir(1);
        f.BotonConfirmar->click();
        auto columna = [&f](const char *campo) {
            QList<double> l;
            for (f.qArticulosStock->first(); !f.qArticulosStock->eof(); f.qArticulosStock->next())
                l << f.qArticulosStock->fieldByName(campo)->asFloat();
            return l;
        };
        int item = 0;
        pasosinforme::EjecutarMenu = [&item](QMenu &m) { m.actions().at(item)->trigger(); };
        // the first time through the column's own title, as the user clicks it
        e.pulsarTitulo(*f.qnDBGridConDetalleBases, QStringLiteral("BASEIMPONIBLE"));
        QCOMPARE(f.PopupMenuConsulta->actions().at(0)->text(),
                 QStringLiteral("Ordenar Ascendente por el Campo:   BASEIMPONIBLE"));
        QList<double> bases = columna("BASEIMPONIBLE");
        QList<double> ordenadas = bases;
        std::sort(ordenadas.begin(), ordenadas.end());
        // By the value shown: the intra-community base and the invoice without bases included.
        QCOMPARE(bases, ordenadas);
        item = 2;
        f.MostrarMenuOrdenacion(*f.qnDBGridConDetalleBases, QStringLiteral("BASEIMPONIBLE"));
        bases = columna("BASEIMPONIBLE");
        std::reverse(ordenadas.begin(), ordenadas.end());
        QCOMPARE(bases, ordenadas);
        const QList<int> antes = ids(*f.qArticulosStock);
        for (const char *sinOrigen : {"PENDIENTEPAGO", "TOTALES", "PORTESMASGASTOS"}) {
            e.modulos.grabador->mensajes.clear();
            f.MostrarMenuOrdenacion(*f.qnDBGridConDetalleBases, QLatin1String(sinOrigen));
            QCOMPARE(e.avisos().size(), 1);
            QCOMPARE(e.avisos().first().trimmed(), QStringLiteral("No se puede ordenar por este Campo."));
            QCOMPARE(ids(*f.qArticulosStock), antes);
        }
        TFormResumenIVAS::ElegirColumnas = [](const QStringList &, QStringList &r) {
            r = QStringList{QStringLiteral("CODIGOPROVEEDOR"), QStringLiteral("TOTALES"), QStringLiteral("NUMERO")};
        };
        f.OrdenarPorColumnas(*f.qnDBGridConDetalleBases);
        QStringList claves;
        for (f.qArticulosStock->first(); !f.qArticulosStock->eof(); f.qArticulosStock->next())
            claves << f.qArticulosStock->fieldByName("CODIGOPROVEEDOR")->asString()
                          + QStringLiteral("/%1").arg(f.qArticulosStock->fieldByName("NUMERO")->asInteger(), 4, 10,
                                                      QLatin1Char('0'));
        QStringList esperadas = claves;
        std::sort(esperadas.begin(), esperadas.end());
        QCOMPARE(claves, esperadas);
    }

    // After the per-base grid was sorted by a column, "Listado" prints the rows in the order shown,
    // not in the statement's.
    void imprimeEnElOrdenMostrado()
    {
        TFormResumenIVAS &f = abrir(1);
        f.BotonConfirmar->click();
        const QList<int> deLaSentencia = ids(*f.qArticulosStock);
        pasosinforme::EjecutarMenu = [](QMenu &m) { m.actions().at(2)->trigger(); };
        f.MostrarMenuOrdenacion(*f.qnDBGridConDetalleBases, QStringLiteral("BASEIMPONIBLE"));
        const QList<int> mostradas = ids(*f.qArticulosStock);
        QVERIFY(mostradas != deLaSentencia);
        f.Bases->BotonListado->click();
        QCOMPARE(e.impresiones.last().Principal, static_cast<data::DataSet *>(IBDatosCompras->qBasesFacturasCompra));
        QCOMPARE(ids(*IBDatosCompras->qBasesFacturasCompra), mostradas);
        // The corner button's sort as well.
        TFormResumenIVAS::ElegirColumnas = [](const QStringList &, QStringList &r) {
            r = QStringList{QStringLiteral("IMPORTEIVA"), QStringLiteral("NUMERO")};
        };
        f.OrdenarPorColumnas(*f.qnDBGridConDetalleBases);
        const QList<int> porIVA = ids(*f.qArticulosStock);
        f.Bases->BotonListado->click();
        QCOMPARE(ids(*IBDatosCompras->qBasesFacturasCompra), porIVA);
        // A new run prints in the listing type's order again.
        f.BotonConfirmar->click();
        QCOMPARE(ids(*IBDatosCompras->qBasesFacturasCompra), deLaSentencia);
    }

    // The footers show each total as its column shows its amounts (its decimals, no symbol in the
    // company currency); per base they are the invoice totals.
    void piesConMoneda_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QStringList>("columnas");
        QTest::addColumn<QStringList>("sumas");
        QTest::newRow("per invoice") << 0
                                     << QStringList{"TOTALBASE", "TOTALIVA", "TOTALFACTURA", "IMPORTEPAGADO", "PENDIENTEPAGO"}
                                     << QStringList{"TOTALBASE", "TOTALIVA", "TOTALFACTURA", "IMPORTEPAGADO",
                                                    "TOTALFACTURA - IMPORTEPAGADO"};
        QTest::newRow("per VAT base") << 1 << QStringList{"BASEIMPONIBLE", "IMPORTEIVA", "TOTALES"}
                                      << QStringList{"TOTALBASE", "TOTALIVA", "TOTALFACTURA"};
    }
    void piesConMoneda()
    {
        QFETCH(int, modo);
        QFETCH(QStringList, columnas);
        QFETCH(QStringList, sumas);
        TFormResumenIVAS &f = abrir(modo);
        f.BotonConfirmar->click();
        TqnDBGrid &g = modo == 1 ? *f.qnDBGridConDetalleBases : *f.qnDBGridMovimientos;
        for (int i = 0; i < columnas.size(); ++i) {
            const double total = numero(QStringLiteral("SELECT SUM(%1) FROM FACTURASCOMPRA WHERE EMPRESA = 1").arg(sumas[i]));
            QVERIFY(total != 0);
            // the decimals and the text after them of the column's first row
            const QString celda = e.textoRejilla(g, 0, columnas[i]);
            qsizetype ultima = celda.size() - 1;
            while (ultima >= 0 && !celda.at(ultima).isDigit())
                --ultima;
            QVERIFY2(ultima >= 0, qPrintable(celda));
            const qsizetype coma = celda.left(ultima + 1).lastIndexOf(text::formatSettings().decimalSeparator);
            const int decimales = coma < 0 ? 0 : int(ultima - coma);
            QVERIFY(decimales > 0);
            const QString esperado = text::formatFloat(QStringLiteral("#,##0.") + QString(decimales, u'0'), total)
                                     + celda.mid(ultima + 1);
            QCOMPARE(g.footerValue(columnas[i]), esperado);
        }
    }

    // "Excel" hands the shown grid's rows to the export; the workbook read back holds them in the
    // grid's order under their titles, each amount rounded as the grid shows it.
    void excel_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QStringList>("titulos");
        QTest::newRow("per invoice") << 0 << QStringList{"NUMERO", "TOTALBASE", "TOTALIVA", "TOTALFACTURA", "IMPORTEPAGADO"}
                                     << QStringList{"Número", "Total Base", "Total I.V.A.", "Total Factura", "Importe Pagado"};
        QTest::newRow("per VAT base") << 1 << QStringList{"NUMERO", "BASEIMPONIBLE", "PORCENTAJEIVA", "IMPORTEIVA", "TOTALES"}
                                      << QStringList{"Número", "Base Imponible", "% I.V.A.", "Importe I.V.A.", "Totales"};
    }
    void excel()
    {
        QFETCH(int, modo);
        QFETCH(QStringList, campos);
        QFETCH(QStringList, titulos);
        // Amounts with more decimals than are shown.
        e.liberar();
        e.preparar({"UPDATE FACTURASCOMPRA SET TOTALBASE = TOTALBASE + 0.004567, TOTALIVA = TOTALIVA + 0.0071",
                    "UPDATE BASESFACTURACOMPRA SET BASEIMPONIBLE = BASEIMPONIBLE + 0.004567, IMPORTEIVA = IMPORTEIVA + 0.0071"});
        TFormResumenIVAS &f = abrir(modo);
        f.BotonConfirmar->click();
        PaginaResultado *r = modo == 1 ? f.Bases : f.Movimientos;
        data::DataSource *recibida = nullptr;
        QString prefijo = QStringLiteral("?");
        const auto anterior = InstalarDialogoExportarExcel([&](data::DataSource *fuente, const QString &p) {
            recibida = fuente;
            prefijo = p;
        });
        r->BotonExcel->click();
        InstalarDialogoExportarExcel(anterior);
        QCOMPARE(recibida, r->Rejilla->DataSource());
        QCOMPARE(prefijo, QString());
        data::DataSet &ds = *recibida->dataSet();
        QCOMPARE(&ds, r->Filas);

        QTemporaryDir carpeta;
        const libroexcel::Hoja hoja = LibroExportado(recibida, carpeta.path(), QStringLiteral("resumeniva.xlsx"));
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        int filas = 0;
        for (ds.first(); !ds.eof(); ds.next())
            ++filas;
        QVERIFY(filas >= 4);
        QCOMPARE(hoja.filas.size(), 1 + filas);
        QStringList cabecera;
        for (const libroexcel::Celda &c : hoja.filas.first())
            cabecera << c.valor;
        int redondeados = 0;
        for (int i = 0; i < campos.size(); ++i) {
            const int c = int(cabecera.indexOf(titulos[i]));
            QVERIFY2(c >= 0, qPrintable(titulos[i] + QStringLiteral(" in ") + cabecera.join(QLatin1Char('|'))));
            int fila = 1;
            for (ds.first(); !ds.eof(); ds.next(), ++fila) {
                const data::Field *campo = ds.fieldByName(campos[i]);
                const libroexcel::Celda &celda = hoja.filas[fila].value(c);
                if (campo->isNull()) {
                    QCOMPARE(celda.tipo, QString());
                    continue;
                }
                QCOMPARE(celda.tipo, QStringLiteral("n"));
                // As shown: rounded to the decimals the grid's text shows (the digits after its
                // last separator; none for the whole numbers).
                const QString texto = campo->displayText().trimmed();
                const auto decimal = QRegularExpression(QStringLiteral("[.,]([0-9]+)[^0-9]*$")).match(texto);
                QVERIFY2(i == 0 || decimal.hasMatch(), qPrintable(texto));
                const int decimales = decimal.hasMatch() ? int(decimal.captured(1).size()) : 0;
                const double escala = std::pow(10.0, decimales);
                QCOMPARE(celda.valor.toDouble(), std::round(campo->asFloat() * escala) / escala);
                if (std::abs(celda.valor.toDouble() - campo->asFloat()) > 1e-9)
                    ++redondeados;
            }
        }
        QVERIFY(redondeados >= filas);
    }

    // The grids' layouts live in their files under sections of their own; the sales invoice
    // summary's per-invoice grid shares "ResumenFacturas.ini" without touching this one's.
    void disposiciones()
    {
        TFormResumenIVAS &b = abrir(1);
        b.BotonConfirmar->click();
        TFormInforme::ActivarFicheroRejilla(*b.qnDBGridMovimientos, b.Movimientos->RutaFichero());
        b.qnDBGridMovimientos->SaveToIniFile();
        TFormInforme::ActivarFicheroRejilla(*b.qnDBGridConDetalleBases, b.Bases->RutaFichero());
        b.qnDBGridConDetalleBases->SaveToIniFile();
        const QString facturas = b.Movimientos->RutaFichero();
        QVERIFY(QFile::exists(facturas));
        QVERIFY(QFile::exists(b.Bases->RutaFichero()));
        QFile fichero(facturas);
        QVERIFY(fichero.open(QIODevice::ReadOnly));
        const QByteArray antes = fichero.readAll();
        fichero.close();
        QVERIFY(antes.contains("[FormResumenIVASqnDBGridMovimientos]"));
        // The sales invoice summary saves its own section into the same file.
        TFormListadoResumenFacturas ventas;
        ventas.qnDBGridMovimientos->setParent(&ventas);
        TFormInforme::ActivarFicheroRejilla(*ventas.qnDBGridMovimientos, facturas);
        ventas.qnDBGridMovimientos->SaveToIniFile();
        QVERIFY(fichero.open(QIODevice::ReadOnly));
        const QByteArray despues = fichero.readAll();
        QVERIFY(despues.contains("[FormResumenIVASqnDBGridMovimientos]"));
        QVERIFY(despues.contains("[FormListadoResumenFacturasqnDBGridMovimientos]"));
        const int inicio = antes.indexOf("[FormResumenIVASqnDBGridMovimientos]");
        const int fin = antes.indexOf("\n[", inicio + 1);
        QVERIFY(despues.contains(antes.mid(inicio, fin < 0 ? -1 : fin - inicio)));
    }
};

QTEST_MAIN(tst_TFormResumenIVAS)
#include "tst_tformresumenivas.moc"
