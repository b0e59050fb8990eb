#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/lookup/tqnscan.h"
#include "core/session/tdatossesion.h"
#include "platform/dataset/field.h"
#include "platform/report/render/pageexport.h"
#include "platform/report/render/reportengine.h"
#include "platform/sqldata/executehook.h"
#include "platform/text/numberformat.h"
#include "reports/facturas/resumenretenciones/tformlistadoresumenretenciones.h"
#include "reports/facturas/resumenretenciones/tformqrresumenirpf.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <tuple>

// The withholding summary of sales invoices (listing 48) on the sample database: company 3's
// invoices A 2400-2406 and R 5 carry one, two, three or no withholdings (A 2405 an amount without
// percentage, A 2406 none; R 5 stamped 23:59 the day before the reference day, 8 January 2024), and
// its invoice A 3 a withholding of 15 %. What the dialog lists is compared with SQL of the test's own.
class tst_ResumenRetenciones : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoResumenRetenciones> e;
    //! The invoices ("A/2400") each listing showed, and the text of its PDF.
    QList<QStringList> listados;
    QStringList textos;
    // The rows' fields and labels, each with whether it prints against the right edge.
    QMap<QString, bool> aLaDerecha;
    QList<std::array<double, 5>> totales;
    int sentencias = 0;

    TFormListadoResumenRetenciones &abrir()
    {
        TFormListadoResumenRetenciones &f = e.abrir();
        // Every date unless a case says otherwise.
        f.FechasTodas->click();
        return f;
    }

    QString textoDe(report::ReportEngine &motor)
    {
        const QString pdf = QDir(e.carpeta->path()).filePath(QStringLiteral("retenciones%1.pdf").arg(textos.size()));
        QString error;
        if (motor.exportTo(pdf, &error) != report::PageExport::Result::Saved)
            return QStringLiteral("(no PDF: %1)").arg(error);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    //! The invoices of company 3 with a withholding percentage that `condicion` keeps, in series and
    //! number order.
    QStringList esperadas(const QString &condicion)
    {
        return e.modulos.leer(
            QStringLiteral("SELECT S.CODIGO, F.NUMERO FROM FACTURASVENTA F JOIN SERIESFACTURAS S"
                           " ON S.IDSERIESFACTURAS = F.SERIEFACTURA JOIN CLIENTES C ON C.IDCLIENTES = F.CLIENTE"
                           " WHERE F.EMPRESA = 3 AND (COALESCE(F.PORCENTAJERETENCION, 0) <> 0"
                           " OR COALESCE(F.PORCENTAJERETENCION_2, 0) <> 0 OR COALESCE(F.PORCENTAJERETENCION_3, 0) <> 0)"
                           " AND %1 ORDER BY S.CODIGO, F.NUMERO")
                .arg(condicion),
            {}, [](fb::Statement &st) { return st.value(0).toString().trimmed() + u'/' + st.value(1).toString(); });
    }

    double suma(const QString &columna, const QString &condicion)
    {
        return e.valor(QStringLiteral("SELECT SUM(COALESCE(F.%1, 0)) FROM FACTURASVENTA F JOIN SERIESFACTURAS S"
                                      " ON S.IDSERIESFACTURAS = F.SERIEFACTURA JOIN CLIENTES C ON C.IDCLIENTES = F.CLIENTE"
                                      " WHERE F.EMPRESA = 3 AND (COALESCE(F.PORCENTAJERETENCION, 0) <> 0"
                                      " OR COALESCE(F.PORCENTAJERETENCION_2, 0) <> 0"
                                      " OR COALESCE(F.PORCENTAJERETENCION_3, 0) <> 0) AND %2")
                           .arg(columna, condicion))
            .toDouble();
    }

    static void elegirSeries(TFormListadoResumenRetenciones &f, const QString &desde, const QString &hasta,
                             const QString &numDesde, const QString &numHasta)
    {
        f.SeriesTodas->click();
        f.SeriesDesde->setText(desde);
        f.SeriesHasta->setText(hasta);
        f.FacturasDesde->setText(numDesde);
        f.FacturasHasta->setText(numHasta);
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        data::setExecuteHook([this](QObject &o) {
            for (QObject *p = &o; p; p = p->parent())
                if (qobject_cast<TqnDBEditLookup *>(p))
                    return;
            ++sentencias;
        });
    }
    void cleanupTestCase() { data::setExecuteHook({}); }
    void init()
    {
        e.preparar({}, 3);
        listados.clear();
        textos.clear();
        aLaDerecha.clear();
        totales.clear();
        sentencias = 0;
        TFormListadoResumenRetenciones::MostrarInforme = [this](TFormQRResumenIRPF &informe) {
            QStringList l;
            for (informe.qListado->first(); !informe.qListado->eof(); informe.qListado->next())
                l << informe.qListado->fieldByName(QStringLiteral("CODIGOSERIE"))->asString().trimmed() + u'/'
                         + informe.qListado->fieldByName(QStringLiteral("NUMERO"))->asString();
            listados << l;
            informe.qListado->first();
            textos << textoDe(informe.Motor());
            for (const report::Band &b : informe.Motor().layout().bands)
                if (b.name == QLatin1String("DetailBand1"))
                    for (const report::ReportItem &i : b.items)
                        aLaDerecha.insert(i.dataField.isEmpty() ? i.name : i.dataField,
                                          i.alignment == report::Alignment::Right);
            totales.append({informe.Total(0), informe.Total(1), informe.Total(2), informe.Total(3), informe.Total(4)});
        };
    }
    void cleanup()
    {
        TFormListadoResumenRetenciones::MostrarInforme = nullptr;
        TCustomQnDBEditLookup::EjecutarScan = [](TqnScan &scan) { return scan.exec(); };
        e.liberar();
    }

    // Each range on rows where it changes the list: the invoices listed are those the test's own
    // SQL keeps, in series and number order; an invoice whose three percentages are 0 never is.
    void seleccion_data()
    {
        using Preparar = std::function<void(TFormListadoResumenRetenciones &)>;
        QTest::addColumn<Preparar>("preparar");
        QTest::addColumn<QString>("condicion");
        QTest::newRow("todo") << Preparar([](auto &) {}) << QStringLiteral("1 = 1");
        QTest::newRow("serie A, números 2401 a 2403")
            << Preparar([](auto &f) { elegirSeries(f, u"A"_qs, u"A"_qs, u"2401"_qs, u"2403"_qs); })
            << QStringLiteral("S.CODIGO = 'A' AND F.NUMERO BETWEEN 2401 AND 2403");
        QTest::newRow("serie R")
            << Preparar([](auto &f) { elegirSeries(f, u"R"_qs, u"R"_qs, u"0"_qs, u"999999999"_qs); })
            << QStringLiteral("S.CODIGO = 'R'");
        // Series cleared but none chosen: no series or number condition, whatever the numbers say.
        QTest::newRow("series sin elegir")
            << Preparar([](auto &f) { elegirSeries(f, QString(), QString(), u"2401"_qs, u"2402"_qs); })
            << QStringLiteral("1 = 1");
        QTest::newRow("sólo desde la serie A 2402")
            << Preparar([](auto &f) { elegirSeries(f, u"A"_qs, QString(), u"2402"_qs, u"999999999"_qs); })
            << QStringLiteral("S.CODIGO >= 'A' AND F.NUMERO >= 2402");
        // Ten nines are beyond a 32-bit number: bound as its limit, the same rows.
        QTest::newRow("hasta diez nueves")
            << Preparar([](auto &f) { elegirSeries(f, u"A"_qs, u"R"_qs, u"2403"_qs, u"9999999999"_qs); })
            << QStringLiteral("S.CODIGO BETWEEN 'A' AND 'R' AND F.NUMERO >= 2403");
        QTest::newRow("cliente 0000002") << Preparar([](auto &f) {
            f.ClientesTodos->click();
            f.ClientesDesde->setText(u"0000002"_qs);
        }) << QStringLiteral("C.CODIGO = '0000002'");
        QTest::newRow("clientes desde 0000002") << Preparar([](auto &f) {
            f.ClientesTodos->click();
            f.ClientesDesde->setText(u"0000002"_qs);
            f.ClientesHasta->clear();
        }) << QStringLiteral("C.CODIGO >= '0000002'");
        QTest::newRow("clientes sin elegir") << Preparar([](auto &f) { f.ClientesTodos->click(); })
                                             << QStringLiteral("1 = 1");
        // The last day counts whole: R 5, stamped 23:59 on 7 January, is in.
        QTest::newRow("fechas 31/12/2023 a 07/01/2024") << Preparar([](auto &f) {
            f.FechasTodas->click();
            f.FechasDesde->setDate(QDate(2023, 12, 31));
            f.FechasHasta->setDate(QDate(2024, 1, 7));
        }) << QStringLiteral("F.FECHAALTAFACTURA >= CAST('2023-12-31' AS TIMESTAMP)"
                             " AND F.FECHAALTAFACTURA < CAST('2024-01-08' AS TIMESTAMP)");
    }
    void seleccion()
    {
        QFETCH(std::function<void(TFormListadoResumenRetenciones &)>, preparar);
        QFETCH(QString, condicion);
        TFormListadoResumenRetenciones &f = abrir();
        preparar(f);
        f.qnButtonListarResumen->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'\n')));
        QCOMPARE(listados.size(), 1);
        const QStringList esperado = esperadas(condicion);
        QVERIFY(!esperado.isEmpty());
        QCOMPARE(listados.first(), esperado);
        QVERIFY(!listados.first().contains(u"A/2405"_qs));
        QVERIFY(!listados.first().contains(u"A/2406"_qs));
        // The totals are the sums of the rows listed.
        const char *columnas[] = {"TOTALBASE", "TOTALFACTURA", "IMPORTERETENCION", "IMPORTERETENCION_2",
                                  "IMPORTERETENCION_3"};
        for (int i = 0; i < 5; ++i)
            QVERIFY2(qAbs(totales.first()[i] - suma(QLatin1String(columnas[i]), condicion)) < 0.005, columnas[i]);
    }

    // The printed summary as pdftotext reads it: each invoice's row with its number after the
    // series as " / 000005", its own withholding types under the groups it carries, and the totals
    // the test adds up, each in its column's format.
    void impreso()
    {
        TFormListadoResumenRetenciones &f = abrir();
        f.qnButtonListarResumen->click();
        QCOMPARE(textos.size(), 1);
        const QString t = textos.first();
        for (const char *titulo : {"RESUMEN DE RETENCIONES", "Sobre Facturas de Venta", "Nº. Factura", "Total Base",
                                   "Total Factura", "Retención IRPF", "Retención IVA", "Retención ICA", "TOTALES:"})
            QVERIFY2(t.contains(QString::fromUtf8(titulo)), titulo);
        QVERIFY2(t.contains(QRegularExpression(QStringLiteral("R\\s+/ 000005\\s+07/01/2024\\s+0000002"))), qPrintable(t));
        for (const QString &fila : esperadas(u"1 = 1"_qs)) {
            const QStringList p = fila.split(u'/');
            QVERIFY2(t.contains(QRegularExpression(p[0] + QStringLiteral("\\s+") + QRegularExpression::escape(TFormQRResumenIRPF::TextoNumero(p[1].toInt()).trimmed()))),
                     qPrintable(fila));
        }
        // Each row prints the types it carries: A 2402 before VAT under the first group and after
        // VAT under the second; A 2404 only "Después de IVA" (its third); and the header none.
        const QStringList lineas = t.split(u'\n');
        auto lineaTrasFactura = [&](const QString &numero) {
            for (int i = 0; i + 1 < lineas.size(); ++i)
                if (lineas[i].contains(numero))
                    return lineas[i + 1];
            return QString();
        };
        QCOMPARE(lineaTrasFactura(u"/ 002402"_qs).simplified(), u"Antes de IVA Después de IVA"_qs);
        QCOMPARE(lineaTrasFactura(u"/ 002403"_qs).simplified(), u"Antes de IVA Después de IVA Antes de IVA"_qs);
        QCOMPARE(lineaTrasFactura(u"/ 002404"_qs).simplified(), u"Después de IVA"_qs);
        QVERIFY(t.indexOf(u"Antes de IVA"_qs) > t.indexOf(u"/ 0"_qs));
        // Amounts and percentages print against the right edge of their columns, the rest against the left.
        for (const char *c : {"TOTALBASE", "TOTALFACTURA", "PORCENTAJERETENCION", "IMPORTERETENCION",
                              "PORCENTAJERETENCION_2", "IMPORTERETENCION_2", "PORCENTAJERETENCION_3", "IMPORTERETENCION_3"})
            QVERIFY2(aLaDerecha.value(QLatin1String(c), false), c);
        for (const char *c : {"CODIGOSERIE", "QRLabelNumero", "QRLabelFecha", "CODIGOCLIENTE", "NOMBRECLIENTE"})
            QVERIFY2(!aLaDerecha.value(QLatin1String(c), true), c);
        // The totals as their columns show them.
        const QString mascara = e.importeEn(suma(u"IMPORTERETENCION"_qs, u"1 = 1"_qs), MonedaEmpresaSesion);
        QVERIFY2(t.contains(QRegularExpression(QStringLiteral("TOTALES:.*") + QRegularExpression::escape(mascara))),
                 qPrintable(mascara + u'\n' + t));
    }

    // The listing comes in series and number order, not in the order the invoices were entered:
    // A 2404 renumbered 2399 comes before A 2400.
    void ordenSerieYNumero()
    {
        e.modulos.ejecutar("UPDATE FACTURASVENTA SET NUMERO = 2399 WHERE EMPRESA = 3 AND NUMERO = 2404 AND SERIEFACTURA ="
                           " (SELECT IDSERIESFACTURAS FROM SERIESFACTURAS WHERE EMPRESA = 3 AND CODIGO = 'A')");
        TFormListadoResumenRetenciones &f = abrir();
        f.qnButtonListarResumen->click();
        QCOMPARE(listados.size(), 1);
        const QStringList &l = listados.first();
        QVERIFY(l.indexOf(u"A/2399"_qs) >= 0);
        QVERIFY(l.indexOf(u"A/2399"_qs) < l.indexOf(u"A/2400"_qs));
        QCOMPARE(l, esperadas(u"1 = 1"_qs));
    }

    // The customers' and series' searches show their columns under their titles, and open on the
    // row of the code typed.
    void busquedas_data()
    {
        QTest::addColumn<QString>("buscador");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QStringList>("titulos");
        QTest::newRow("clientes") << u"ClientesDesde"_qs << u"0000002"_qs << QStringList{u"Código"_qs, u"Cliente"_qs};
        QTest::newRow("series") << u"SeriesDesde"_qs << u"R"_qs << QStringList{u"Código"_qs, u"Nombre"_qs};
    }
    void busquedas()
    {
        QFETCH(QString, buscador);
        QFETCH(QString, tecleado);
        QFETCH(QStringList, titulos);
        TFormListadoResumenRetenciones &f = abrir();
        f.ClientesTodos->click();
        f.SeriesTodas->click();
        auto *b = f.findChild<TqnDBEditLookup *>(buscador);
        QVERIFY(b);
        b->OnEnter(b);
        b->setText(tecleado);
        QStringList leidos;
        QString enLaFila;
        TCustomQnDBEditLookup::EjecutarScan = [&](TqnScan &scan) {
            scan.show();
            for (int c = 0; c < scan.qnDBGridScan->model()->columnCount(); ++c)
                leidos << scan.qnDBGridScan->model()->headerData(c, Qt::Horizontal).toString();
            if (scan.qnQueryScan->isActive() && !scan.qnQueryScan->isEmpty())
                enLaFila = scan.qnQueryScan->fieldByName(u"CODIGO"_qs)->asString().trimmed();
            return int(QDialog::Rejected);
        };
        b->AbrirScan(0);
        QCOMPARE(leidos, titulos);
        QCOMPARE(enLaFila, tecleado);
    }

    // No invoice matches: the headers and "TOTALES:" with zero sums.
    void sinFacturas()
    {
        TFormListadoResumenRetenciones &f = abrir();
        elegirSeries(f, u"R"_qs, u"R"_qs, u"6"_qs, u"9"_qs);
        f.qnButtonListarResumen->click();
        QCOMPARE(listados, QList<QStringList>{QStringList()});
        const QString t = textos.first();
        QVERIFY(t.contains(u"RESUMEN DE RETENCIONES"_qs));
        QVERIFY(t.contains(u"Retención ICA"_qs));
        const QString cero = e.importeEn(0, MonedaEmpresaSesion);
        QVERIFY2(t.contains(QRegularExpression(QStringLiteral("TOTALES:(\\s+") + QRegularExpression::escape(cero)
                                               + QStringLiteral("){3}"))),
                 qPrintable(t));
    }

    // A selection the check refuses lists nothing and runs no statement: "Selección no válida"
    // naming the row.
    void seleccionRechazada_data()
    {
        using Preparar = std::function<void(TFormListadoResumenRetenciones &)>;
        QTest::addColumn<Preparar>("preparar");
        QTest::addColumn<QString>("campo");
        QTest::newRow("clientes invertidos") << Preparar([](auto &f) {
            f.ClientesTodos->click();
            f.ClientesDesde->setText(u"0000003"_qs);
            f.ClientesHasta->setText(u"0000001"_qs);
        }) << u"Clientes"_qs;
        QTest::newRow("cliente demasiado largo") << Preparar([](auto &f) {
            f.ClientesTodos->click();
            f.ClientesDesde->setText(u"00000001"_qs);
        }) << u"Clientes"_qs;
        QTest::newRow("series invertidas")
            << Preparar([](auto &f) { elegirSeries(f, u"R"_qs, u"A"_qs, u"0"_qs, u"999999999"_qs); }) << u"Series"_qs;
        QTest::newRow("serie demasiado larga")
            << Preparar([](auto &f) { elegirSeries(f, u"ABCDE"_qs, u"ABCDE"_qs, u"0"_qs, u"9"_qs); }) << u"Series"_qs;
        QTest::newRow("números invertidos")
            << Preparar([](auto &f) { elegirSeries(f, u"A"_qs, u"A"_qs, u"20"_qs, u"10"_qs); }) << u"Facturas"_qs;
        QTest::newRow("número no numérico")
            << Preparar([](auto &f) { elegirSeries(f, u"A"_qs, u"A"_qs, u"1x"_qs, u"10"_qs); }) << u"Facturas"_qs;
        QTest::newRow("fechas invertidas") << Preparar([](auto &f) {
            f.FechasTodas->click();
            f.FechasDesde->setDate(QDate(2024, 1, 7));
            f.FechasHasta->setDate(QDate(2023, 12, 31));
        }) << u"Fechas"_qs;
    }
    void seleccionRechazada()
    {
        QFETCH(std::function<void(TFormListadoResumenRetenciones &)>, preparar);
        QFETCH(QString, campo);
        TFormListadoResumenRetenciones &f = abrir();
        preparar(f);
        sentencias = 0;
        f.qnButtonListarResumen->click();
        QCOMPARE(listados.size(), 0);
        QCOMPARE(sentencias, 0);
        QCOMPARE(e.modulos.grabador->mensajes.size(), 1);
        QCOMPARE(e.modulos.grabador->mensajes.first().titulo, u"Selección no válida"_qs);
        QVERIFY2(e.modulos.grabador->mensajes.first().texto.contains(campo), qPrintable(e.modulos.grabador->mensajes.first().texto));
    }

    // The dialog as it shows: the last thirty days apply, every customer and series; unticking the
    // series fills the numbers with "0" and nine nines, and a number edit left empty takes its end.
    void alMostrar()
    {
        TFormListadoResumenRetenciones &f = e.abrir();
        QCOMPARE(f.windowTitle(), u"  Listado Resumen de Retenciones"_qs);
        QVERIFY(!f.FechasTodas->isChecked());
        QCOMPARE(f.FechasHasta->date(), QDate::currentDate());
        QCOMPARE(f.FechasDesde->date(), QDate::currentDate().addDays(-30));
        QVERIFY(f.ClientesTodos->isChecked() && !f.ClientesDesde->isEnabled());
        // each range on a line of its own: from, to and its box, left to right, one line under another
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        int arriba = -1;
        for (const auto &[desde, hasta, casilla] : {std::tuple<QWidget *, QWidget *, QWidget *>{f.ClientesDesde, f.ClientesHasta, f.ClientesTodos},
                                                    {f.FechasDesde, f.FechasHasta, f.FechasTodas},
                                                    {f.SeriesDesde, f.SeriesHasta, f.SeriesTodas}}) {
            QVERIFY(desde->isVisible() && hasta->isVisible() && casilla->isVisible());
            QVERIFY(hasta->geometry().left() > desde->geometry().right());
            QVERIFY(casilla->geometry().left() > hasta->geometry().right());
            QCOMPARE(hasta->geometry().center().y(), desde->geometry().center().y());
            QVERIFY(desde->geometry().top() > arriba);
            arriba = desde->geometry().bottom();
        }
        QVERIFY(f.SeriesTodas->isChecked() && !f.FacturasDesde->isEnabled());
        QVERIFY(!f.SeriesDesde->isEnabled() && !f.SeriesHasta->isEnabled());
        f.SeriesTodas->click();
        QCOMPARE(f.FacturasDesde->text(), u"0"_qs);
        QCOMPARE(f.FacturasHasta->text(), u"999999999"_qs);
        f.FacturasHasta->clear();
        f.FacturasHasta->setFocus();
        f.FacturasDesde->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(f.FacturasHasta->text(), u"9999999999"_qs);
        // Digits only.
        f.FacturasDesde->clear();
        QTest::keyClicks(f.FacturasDesde, u"1a2"_qs);
        QCOMPARE(f.FacturasDesde->text(), u"12"_qs);
        // The from lookup copies its text into the to lookup.
        f.SeriesDesde->setText(u"B"_qs);
        QCOMPARE(f.SeriesHasta->text(), u"B"_qs);
    }

    // The dates are typed as in the program's date pickers: a click on a part and its digits, or
    // the whole date over the selected text, with or without separators; the listing takes them.
    void fechasTecleadas()
    {
        TFormListadoResumenRetenciones &f = e.abrir();
        QVERIFY(!f.FechasTodas->isChecked());
        auto teclear = [](QDateTimeEdit *fecha, int donde, const QString &tecleo) {
            fecha->setFocus();
            auto *linea = fecha->findChild<QLineEdit *>();
            if (donde < 0) {
                QTest::keyClick(fecha, Qt::Key_A, Qt::ControlModifier);
            } else {
                int x = 0;
                while (x < linea->width() && linea->cursorPositionAt(QPoint(x, linea->height() / 2)) < donde)
                    ++x;
                QTest::mouseClick(linea, Qt::LeftButton, {}, QPoint(x, linea->height() / 2));
            }
            QTest::keyClicks(fecha, tecleo);
        };
        f.FechasDesde->setDate(QDate(2026, 12, 16));
        teclear(f.FechasDesde, 1, u"31"_qs);
        QCOMPARE(f.FechasDesde->date(), QDate(2026, 12, 31));
        teclear(f.FechasDesde, 8, u"2023"_qs);
        QCOMPARE(f.FechasDesde->date(), QDate(2023, 12, 31));
        teclear(f.FechasHasta, -1, u"07012024"_qs);
        QCOMPARE(f.FechasHasta->date(), QDate(2024, 1, 7));
        teclear(f.FechasHasta, -1, u"7/1/2024"_qs);
        QCOMPARE(f.FechasHasta->date(), QDate(2024, 1, 7));
        f.qnButtonListarResumen->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'\n')));
        QCOMPARE(listados.size(), 1);
        QCOMPARE(listados.first(), esperadas(QStringLiteral("F.FECHAALTAFACTURA >= CAST('2023-12-31' AS TIMESTAMP)"
                                                             " AND F.FECHAALTAFACTURA < CAST('2024-01-08' AS TIMESTAMP)")));
    }

    // The series lookups search the session's company only (company 3 here): its own series "A",
    // not the first company's of the same code; so from the dialog's showing on, before the edit
    // was ever entered (a search opened from its button), and after entering it.
    void seriesDeLaEmpresa()
    {
        TFormListadoResumenRetenciones &f = abrir();
        f.SeriesTodas->click();
        const int propia =
            e.valor(u"SELECT IDSERIESFACTURAS FROM SERIESFACTURAS WHERE EMPRESA = 3 AND CODIGO = 'A'"_qs).toInt();
        for (TqnDBEditLookup *serie : {f.SeriesHasta, f.SeriesDesde}) {
            serie->CargarDataSetResultadoSinVentana(u"A"_qs, false, true, false);
            QVERIFY2(serie->DataSetResultado()->isActive(), qPrintable(serie->objectName()));
            QCOMPARE(serie->DataSetResultado()->fieldByName(u"IDSERIESFACTURAS"_qs)->asInteger(), propia);
        }
        f.SeriesDesde->setFocus();
        QCoreApplication::processEvents();
        f.SeriesDesde->CargarDataSetResultadoSinVentana(u"A"_qs, false, true, false);
        QVERIFY(f.SeriesDesde->DataSetResultado()->isActive());
        QCOMPARE(f.SeriesDesde->DataSetResultado()->fieldByName(u"IDSERIESFACTURAS"_qs)->asInteger(), propia);
    }
};

QTEST_MAIN(tst_ResumenRetenciones)
#include "tst_resumenretenciones.moc"
