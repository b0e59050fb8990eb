#include "controls/lookup/tqndbeditlookup.h"
#include "core/modules/tdatosinformes.h"
#include "reports/comun/rangosinforme.h"
#include "reports/comun/tforminforme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QSpinBox>
#include <QTest>

// The entity-range table: the check of a range as typed, the copy into the selection record and
// the selection rows the frame builds from it.
class tst_RangosInforme : public QObject
{
    Q_OBJECT

private slots:
    void elErrorDeUnRango_data()
    {
        QTest::addColumn<int>("entidad");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("serieDesde");
        QTest::addColumn<QString>("serieHasta");
        QTest::addColumn<QString>("error");
        const int albaranes = int(Entidad::Albaranes), clientes = int(Entidad::Clientes);
        const int facturas = int(Entidad::FacturasCompra);
        QTest::newRow("numbers in order") << albaranes << "9" << "10" << "" << "" << "";
        QTest::newRow("numbers compared as numbers") << albaranes << "10" << "9" << "" << "" << "N: 'Desde' (10) es posterior a 'Hasta' (9).";
        QTest::newRow("letters in a number") << albaranes << "1" << "2b" << "" << "" << "N (Hasta): '2b' no es un número válido.";
        QTest::newRow("one end only") << clientes << "" << "0000003" << "" << "" << "";
        QTest::newRow("a code as long as its column") << clientes << "1234567" << "" << "" << "" << "";
        QTest::newRow("a code longer than its column")
            << clientes << "12345678" << "" << "" << "" << "N (Desde): el código tiene 8 caracteres y admite 7 como máximo.";
        // As the statement compares them: "9" comes after "10".
        QTest::newRow("codes compared as text") << clientes << "9" << "10" << "" << "" << "N: 'Desde' (9) es posterior a 'Hasta' (10).";
        QTest::newRow("blanks around an end") << clientes << " 0000001 " << "0000001" << "" << "" << "";
        QTest::newRow("a plate of 15") << int(Entidad::Vehiculos) << "1234-ABC-XXXXXX" << "" << "" << "" << "";
        // Numbers under a series range are (series, number) pairs.
        QTest::newRow("from A/2 to R/1") << facturas << "2" << "1" << "A" << "R" << "";
        QTest::newRow("from R/1 to A/2") << facturas << "1" << "2" << "R" << "A" << "N: 'Desde' (R/1) es posterior a 'Hasta' (A/2).";
        QTest::newRow("from A/2 to A/1") << facturas << "2" << "1" << "A" << "A" << "N: 'Desde' (2) es posterior a 'Hasta' (1).";
        QTest::newRow("pairs still need numbers") << facturas << "2x" << "1" << "A" << "R" << "N (Desde): '2x' no es un número válido.";
        QTest::newRow("beyond a 32-bit number") << facturas << "9999999999" << "10" << "" << "" << "N: 'Desde' (9999999999) es posterior a 'Hasta' (10).";
    }
    void elErrorDeUnRango()
    {
        QFETCH(int, entidad);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, serieDesde);
        QFETCH(QString, serieHasta);
        QFETCH(QString, error);
        QCOMPARE(ErrorRango(DefinicionDe(Entidad(entidad)), QStringLiteral("N"), desde, hasta, serieDesde, serieHasta), error);
    }

    void laCopiaAlRegistroDeSeleccion()
    {
        RangosSeleccion s;
        s.ClienteDesde = "0000001";
        s.NombreClienteDesde = "Uno";
        s.ClienteHasta = "0000009";
        s.MarcaHasta = "M9";
        s.AgenteDesde = "02";
        s.AgenteHasta = "09";
        s.SerieDesde = "A";
        s.AlbaranDesde = " 7";
        s.AlbaranHasta = "7x";
        ArgumentosSeleccion a;
        CopiarRangosSeleccion(s, a);
        QCOMPARE(a.CodigoClienteDesde, QString("0000001"));
        QCOMPARE(a.NombreClienteDesde, QString("Uno"));
        QCOMPARE(a.CodigoClienteHasta, QString("0000009"));
        QCOMPARE(a.CodigoMarcaHasta, QString("M9"));
        // The one agent prints by its from end.
        QCOMPARE(a.CodigoAgenteDesde, QString("02"));
        QVERIFY(a.CodigoAgenteHasta.isEmpty());
        QCOMPARE(a.CodigoSerieDesde, QString("A"));
        QCOMPARE(a.NumeroDesde, 7);
        QCOMPARE(a.NumeroHasta, 0);
    }

    // A row built from the table: its controls by the table's names, the five handlers writing the
    // selection, the "all" state read from the frame, and the check before a run.
    void unaFilaDelFormulario()
    {
        TFormInforme f;
        RangosSeleccion s;
        auto *g = new QGridLayout(f.TabSheetSeleccion);
        int fila = 0;
        FilaRango &r = f.CrearRango(Entidad::Clientes, s, g, fila);
        FilaFechas &d = f.CrearRangoFechas("Fechas", g, fila, {.titulo = "Fecha"});
        QCOMPARE(fila, 2);
        QCOMPARE(r.Desde->objectName(), QString("ClientesDesde"));
        QCOMPARE(r.Todos->objectName(), QString("ClientesTodos"));
        QCOMPARE(d.Todas->objectName(), QString("FechasTodas"));
        QVERIFY(f.Todos(Entidad::Clientes));
        QVERIFY(f.Todos(Entidad::Zonas));
        QVERIFY(f.TodasLasFechas("Fechas"));
        QVERIFY(!r.Desde->isEnabled());
        QVERIFY(!d.Desde->isEnabled());

        r.Todos->click();
        QVERIFY(!f.Todos(Entidad::Clientes));
        r.Desde->setText("0000005");
        QCOMPARE(r.Hasta->text(), QString("0000005"));
        QCOMPARE(s.ClienteDesde, QString("0000005"));
        QCOMPARE(s.ClienteHasta, QString("0000005"));
        r.Hasta->setText("0000002");
        QCOMPARE(s.ClienteHasta, QString("0000002"));
        QCOMPARE(f.ErrorSeleccion(), QString("Clientes: 'Desde' (0000005) es posterior a 'Hasta' (0000002)."));
        // Not applied, a range is not checked either.
        r.Todos->click();
        QVERIFY(s.ClienteDesde.isEmpty());
        QVERIFY(f.ErrorSeleccion().isEmpty());

        d.Todas->click();
        QVERIFY(d.Desde->isEnabled());
        d.Desde->setDate(QDate(2024, 3, 2));
        d.Hasta->setDate(QDate(2024, 3, 1));
        QCOMPARE(f.ErrorSeleccion(), QString("Fecha: la fecha 'Desde' (02/03/2024) es posterior a la fecha 'Hasta' "
                                             "(01/03/2024)."));
        d.Hasta->setDate(QDate(2024, 3, 2));
        QVERIFY(f.ErrorSeleccion().isEmpty());
    }

    // Invoice numbers that go with a series row: the check takes A/2 to R/1; a reversed series is
    // refused by its own row, and within one series the numbers are compared.
    void numerosConSuSerie()
    {
        TFormInforme f;
        RangosSeleccion s;
        auto *g = new QGridLayout(f.TabSheetSeleccion);
        int fila = 0;
        FilaRango &series = f.CrearRango(Entidad::SeriesFacturas, s, g, fila, {.enlazar = false});
        FilaRango &numeros = f.CrearRangoTexto(Entidad::FacturasCompra, "Nº Factura", g, fila, "NumeroDesde",
                                               "NumeroHasta", series.Todos);
        numeros.Serie = &series;
        series.Todos->click();
        series.Desde->setText("A");
        series.Hasta->setText("R");
        numeros.TextoDesde->setText("2");
        numeros.TextoHasta->setText("1");
        QCOMPARE(f.ErrorSeleccion(), QString());
        series.Desde->setText("R");
        series.Hasta->setText("A");
        QCOMPARE(f.ErrorSeleccion(), QString("SeriesFacturas: 'Desde' (R) es posterior a 'Hasta' (A)."));
        series.Hasta->setText("R");
        QCOMPARE(f.ErrorSeleccion(), QString("Nº Factura: 'Desde' (2) es posterior a 'Hasta' (1)."));
    }

    // Two pickers wired by hand and a period read by months: known to the check while they apply.
    void fechasRegistradas()
    {
        TFormInforme f;
        auto *desde = new QDateEdit(f.TabSheetSeleccion), *hasta = new QDateEdit(f.TabSheetSeleccion);
        bool especificar = false;
        FilaFechas &p = f.RegistrarRangoFechas("Periodo", "Periodo", desde, hasta, nullptr,
                                               [&especificar] { return especificar; }, [&especificar] { especificar = true; });
        p.meses = true;
        desde->setDate(QDate(2024, 3, 15));
        hasta->setDate(QDate(2024, 3, 10));
        QVERIFY(f.ErrorSeleccion().isEmpty());
        p.Activar();
        // Whole months: 15 to 10 March is March.
        QVERIFY(f.ErrorSeleccion().isEmpty());
        desde->setDate(QDate(2024, 4, 1));
        QCOMPARE(f.ErrorSeleccion(), QString("Periodo: la fecha 'Desde' (01/04/2024) es posterior a la fecha 'Hasta' "
                                             "(10/03/2024)."));
        // A statement that reads whole months for some listings only compares the days otherwise.
        desde->setDate(QDate(2024, 3, 15));
        bool porMeses = true;
        p.porMeses = [&porMeses] { return porMeses; };
        QVERIFY(f.ErrorSeleccion().isEmpty());
        porMeses = false;
        QCOMPARE(f.ErrorSeleccion(), QString("Periodo: la fecha 'Desde' (15/03/2024) es posterior a la fecha 'Hasta' "
                                             "(10/03/2024)."));
        // The days the statement reads, when another control set them last, are those compared.
        p.porMeses = {};
        p.meses = false;
        QPair<QDate, QDate> leidos{QDate(2024, 1, 2), QDate(2024, 1, 1)};
        p.dias = [&leidos] { return std::pair{leidos.first, leidos.second}; };
        QCOMPARE(f.ErrorSeleccion(), QString("Periodo: la fecha 'Desde' (02/01/2024) es posterior a la fecha 'Hasta' "
                                             "(01/01/2024)."));
        leidos.second = QDate(2024, 1, 2);
        QVERIFY(f.ErrorSeleccion().isEmpty());
    }

    // A range whose ends count only under a condition of their own: an end the statement does not
    // bound is not compared.
    void extremosNoAcotados()
    {
        TFormInforme f;
        auto *g = new QGridLayout(f.TabSheetSeleccion);
        int fila = 0;
        auto *todos = new QCheckBox(f.TabSheetSeleccion);
        FilaRango &numeros =
            f.CrearRangoTexto(Entidad::FacturasVenta, "Número", g, fila, "FacturasDesde", "FacturasHasta", todos);
        bool acotaDesde = true, acotaHasta = false;
        numeros.acota = [&](bool hasta) { return hasta ? acotaHasta : acotaDesde; };
        numeros.TextoDesde->setText("701");
        numeros.TextoHasta->setText("1");
        QVERIFY(f.ErrorSeleccion().isEmpty());
        acotaHasta = true;
        QCOMPARE(f.ErrorSeleccion(), QString("Número: 'Desde' (701) es posterior a 'Hasta' (1)."));
        acotaDesde = false;
        numeros.TextoHasta->setText("x");
        QCOMPARE(f.ErrorSeleccion(), QString("Número (Hasta): 'x' no es un número válido."));
    }

    // Two spin edits of years: the from year after the to year is refused while they are shown.
    void anios()
    {
        TFormInforme f;
        auto *desde = new QSpinBox(f.TabSheetSeleccion), *hasta = new QSpinBox(f.TabSheetSeleccion);
        for (QSpinBox *a : {desde, hasta})
            a->setRange(1900, 2999);
        bool aplicados = true;
        f.RegistrarRangoAnios("Años", desde, hasta, [&aplicados] { return aplicados; });
        desde->setValue(2027);
        hasta->setValue(2025);
        QCOMPARE(f.ErrorSeleccion(), QString("Años: el año 'Desde' (2027) es posterior al año 'Hasta' (2025)."));
        hasta->setValue(2027);
        QVERIFY(f.ErrorSeleccion().isEmpty());
        hasta->setValue(2025);
        aplicados = false;
        QVERIFY(f.ErrorSeleccion().isEmpty());
        // Unsaid, the years apply while both edits are shown.
        TFormInforme g;
        auto *d2 = new QSpinBox(g.TabSheetSeleccion), *h2 = new QSpinBox(g.TabSheetSeleccion);
        for (QSpinBox *a : {d2, h2})
            a->setRange(1900, 2999);
        g.RegistrarRangoAnios("Años", d2, h2);
        d2->setValue(2027);
        h2->setValue(2025);
        QVERIFY(!g.ErrorSeleccion().isEmpty());
        h2->hide();
        QVERIFY(g.ErrorSeleccion().isEmpty());
    }
};

QTEST_MAIN(tst_RangosInforme)
#include "tst_rangosinforme.moc"
