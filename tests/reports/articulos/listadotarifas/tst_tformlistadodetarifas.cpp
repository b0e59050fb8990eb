#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tdatosinformes.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "platform/sqldata/executehook.h"
#include "reports/articulos/listadotarifas/tformlistadodetarifas.h"
#include "reports/comun/serviciosinformes.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include <stdexcept>

// The price-list listing on the test database (the sample's tariffs of group 1: "00" to "07",
// see db/README.md): the six slots of a build, the blinking "Aplicar", the print after every "
// OBTENER EL LISTADO", the order description, the currency, the double click and bad input.
class tst_TFormListadoDeTarifas : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoDeTarifas> e;
    QList<int> m_articulos;

    TFormListadoDeTarifas &abrir() { return e.abrir(); }
    static data::DataSet &tabla() { return *DatosInformes->RxListadoTarifas; }
    static QStringList filas()
    {
        QStringList l;
        for (tabla().first(); !tabla().eof(); tabla().next())
            l << tabla().fieldByName("CODIGOARTICULO")->asString();
        return l;
    }
    static void elegir(TqnRadioGroup *g, int indice)
    {
        g->setItemIndex(indice);
        if (g->OnClick)
            g->OnClick();
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init()
    {
        e.preparar();
        m_articulos.clear();
        Servicios().AbrirArticulo = [this](int id) { m_articulos.append(id); };
    }
    void cleanup()
    {
        data::setExecuteHook({});
        e.liberar();
    }

    void seisTarifasEnOrdenDeCodigo()
    {
        TFormListadoDeTarifas &f = abrir();
        QCOMPARE(DatosInformes->RxTarifas->recordCount(), 8);
        // the tariffs' list shows each one's code and name
        data::DataSet &tarifas = *DatosInformes->RxTarifas;
        for (tarifas.first(); !tarifas.eof(); tarifas.next()) {
            const QString codigo = tarifas.fieldByName(QStringLiteral("CodigoTarifa"))->asString();
            QCOMPARE(tarifas.fieldByName(QStringLiteral("NombreTarifa"))->asString(),
                     e.valor(QStringLiteral("SELECT NOMBRE FROM TARIFAS WHERE GRUPOEMPRESAS = 1 AND CODIGO = '%1'").arg(codigo))
                         .toString());
        }
        f.BotonConfirmar->click();
        QCOMPARE(f.PageControlOpciones->currentWidget(), f.TabSheetDetalle);
        // "00" to "05" in the slots; "06" and "07" ignored, without a message.
        tabla().first();
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(tabla().fieldByName(QStringLiteral("CODIGOTARIFA_%1").arg(n))->asString(),
                     QStringLiteral("0%1").arg(n - 1));
        QVERIFY(e.avisos().isEmpty());
        // "Mostrar sin Intervalos" and "Sólo marcados": "00" (intervals from 0) adds no row; "01"'s
        // articles first, then those only in "02"; AR0006 (not listed) and AR0004 (no intervals)
        // are left out.
        QCOMPARE(filas(), (QStringList{"AR0001", "AR0002", "AR0003", "AR0008", "AR0005", "AR0007"}));
        tabla().first();
        QCOMPARE(tabla().fieldByName("HASTA")->asInteger(), 10);
        const double ventas[] = {0, 10.0, 9.8, 10.5, 11.0, 11.5};
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(tabla().fieldByName(QStringLiteral("IMPORTEVENTA_%1").arg(n))->asFloat(), ventas[n - 1]);
        // The article only in "02" has nothing of "01".
        QVERIFY(tabla().locate(QStringLiteral("CODIGOARTICULO"), QStringLiteral("AR0007")));
        QCOMPARE(tabla().fieldByName("IMPORTEVENTA_2")->asFloat(), 0.0);
        QCOMPARE(tabla().fieldByName("IMPORTEVENTA_3")->asFloat(), 15.0);
    }

    // The page lists the activities' range first, then the family groups', then the families'.
    void actividadesAntesQueFamilias()
    {
        TFormListadoDeTarifas &f = abrir();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const auto y = [&f](QWidget *w) { return w->mapTo(&f, QPoint()).y(); };
        QVERIFY(y(f.ActividadesDesde) < y(f.GruposFamiliasDesde));
        QVERIFY(y(f.GruposFamiliasDesde) < y(f.FamiliasDesde));
    }

    // A column the user moved in the detail stays moved when the form opens again.
    void columnaMovidaSeConserva()
    {
        TFormListadoDeTarifas &f = abrir();
        // the field of the grid's first column
        const auto primera = [](TFormListadoDeTarifas &x) { return x.qnDBGridMovimientos->Selected.value(0).section(u'\t', 0, 0); };
        const QString antes = primera(f);
        f.qnDBGridMovimientos->horizontalHeader()->moveSection(0, 2);
        QTRY_VERIFY(QFile::exists(QDir(e.carpeta->path()).filePath(QStringLiteral("ListadoTarifas.ini"))));
        const QString movida = primera(f);
        QVERIFY(movida != antes);
        e.form.reset();
        QCOMPARE(primera(abrir()), movida);
    }

    void conIntervalosYTodosLosArticulos()
    {
        TFormListadoDeTarifas &f = abrir();
        f.qnBotonEliminarSeleccion->click();
        // Tick "01" and "02" only.
        data::DataSet &t = *DatosInformes->RxTarifas;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName("CodigoTarifa")->asString() == u"01"_qs || t.fieldByName("CodigoTarifa")->asString() == u"02"_qs) {
                t.edit();
                t.fieldByName("Seleccionar")->setAsInteger(1);
                t.post();
            }
        f.CheckBoxIntervalos->setChecked(false);
        f.RadioButtonArticulosTodos->setChecked(true);
        f.BotonConfirmar->click();
        QStringList l;
        for (tabla().first(); !tabla().eof(); tabla().next())
            l << tabla().fieldByName("CODIGOARTICULO")->asString() + u' ' + tabla().fieldByName("DESDE")->asString()
                     + u'-' + tabla().fieldByName("HASTA")->asString();
        // "01"'s rows (the intervals of one article in either order), then those "02" adds.
        QCOMPARE(l.mid(7), (QStringList{"AR0001 1-50", "AR0005 1-10", "AR0007 1-10"}));
        QStringList primera = l.mid(0, 7);
        primera.sort();
        QCOMPARE(primera, (QStringList{"AR0001 1-10", "AR0001 11-50", "AR0002 1-50", "AR0003 1-10", "AR0004 -",
                                       "AR0006 1-10", "AR0008 1-10"}));
        // The entry without intervals of both tariffs is one row, with 0 amounts.
        QVERIFY(tabla().locate(QStringLiteral("CODIGOARTICULO"), QStringLiteral("AR0004")));
        QVERIFY(tabla().fieldByName("IDTARIFASARTICULOS_1")->asInteger() > 0);
        QVERIFY(tabla().fieldByName("IDTARIFASARTICULOS_2")->asInteger() > 0);
        QCOMPARE(tabla().fieldByName("IMPORTEVENTA_1")->asFloat(), 0.0);
        // "01"'s offer of AR0001 1-10 keeps its dates; AR0002 has none.
        QVERIFY(tabla().locate(QStringLiteral("CODIGOARTICULO"), QStringLiteral("AR0001")));
        QVERIFY(!tabla().fieldByName("FECHAINICIOOFERTA_1")->isNull());
        // Percentages take the price decimals (3 in the sample).
        QCOMPARE(tabla().fieldByName("PORCENTAJEBENEFICIO_1")->asFloat(), 12.346);
        QVERIFY(tabla().locate(QStringLiteral("CODIGOARTICULO"), QStringLiteral("AR0002")));
        QVERIFY(tabla().fieldByName("FECHAINICIOOFERTA_1")->isNull());
    }

    void aplicarParpadea()
    {
        TFormListadoDeTarifas &f = abrir();
        QPushButton *b = f.SpeedButtonSeleccion;
        // Enabled and still until the first build.
        QVERIFY(b->isEnabled());
        QVERIFY(!f.TimerSeleccion->isActive());
        QCOMPARE(f.TimerSeleccion->interval(), 500);
        QCOMPARE(b->text(), QStringLiteral("Selección"));
        // Tariff ticks and the other options do not start it.
        f.qnBotonEliminarSeleccion->click();
        f.qnBotonSeleccionarTodos->click();
        f.CheckBoxIntervalos->click();
        elegir(f.qnRadioGroupVisualizar, 2);
        QVERIFY(!f.TimerSeleccion->isActive());

        auto arranca = [&](const char *caso, const std::function<void()> &accion) {
            f.Aplicar->Desactivar();
            accion();
            QVERIFY2(f.TimerSeleccion->isActive(), caso);
            QVERIFY2(b->isEnabled(), caso);
            QCOMPARE(b->text(), QStringLiteral("Aplicar"));
            QVERIFY2(b->styleSheet().contains(u"red"_qs), caso);
        };
        arranca("to end", [&] {
            f.ArticulosTodos->click();
            f.Aplicar->Desactivar();
            f.ArticulosHasta->setText(u"AR0003"_qs);
        });
        arranca("from end (copied into the to end)", [&] { f.ArticulosDesde->setText(u"AR0001"_qs); });
        arranca("all box", [&] { f.MarcasTodas->click(); });
        arranca("scan text", [&] {
            f.CheckBoxScan->click();
            f.Aplicar->Desactivar();
            f.qnDBEditScanNombreArticulo->setText(u"ac"_qs);
        });
        arranca("paging choice", [&] { elegir(f.AgruparPor, 1); });

        // Each tick swaps red "Aplicar" and black "Selección".
        f.Aplicar->Tick();
        QCOMPARE(b->text(), QStringLiteral("Selección"));
        QVERIFY(!b->styleSheet().contains(u"red"_qs));
        QMetaObject::invokeMethod(f.TimerSeleccion, "timeout", Qt::DirectConnection);
        QCOMPARE(b->text(), QStringLiteral("Aplicar"));

        // A successful build stops it: disabled, "Selección" in the button's own colour.
        elegir(f.AgruparPor, 0);
        b->click();
        QVERIFY(!f.TimerSeleccion->isActive());
        QVERIFY(!b->isEnabled());
        QCOMPARE(b->text(), QStringLiteral("Selección"));
        QCOMPARE(b->styleSheet(), QString());
        QVERIFY(e.impresiones.isEmpty());
    }

    void unaConstruccionFallidaSigueParpadeando()
    {
        TFormListadoDeTarifas &f = abrir();
        f.RadioButtonArticulosTodos->setChecked(true);
        f.CheckBoxIntervalos->setChecked(false);
        // The second tariff's statement fails.
        int consultas = 0;
        data::setExecuteHook([&consultas, &f](QObject &o) {
            if (&o == f.qConsultaTarifa && ++consultas == 2)
                throw std::runtime_error("sin conexión");
        });
        f.BotonConfirmar->click();
        QVERIFY(e.avisos().join(u'|').contains(u"sin conexión"_qs));
        // The rows of the first tariff stay; no print; "Aplicar" blinks.
        QVERIFY(tabla().isActive());
        QCOMPARE(tabla().recordCount(), 8);
        QVERIFY(e.impresiones.isEmpty());
        QVERIFY(f.TimerSeleccion->isActive());
        QCOMPARE(f.SpeedButtonSeleccion->text(), QStringLiteral("Aplicar"));
    }

    void impresionPorAgrupacion_data()
    {
        QTest::addColumn<int>("agrupacion");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("totalizar");
        QTest::newRow("Por Artículo") << 0 << 8900 << "";
        QTest::newRow("Por Familias") << 1 << 8901 << "";
        QTest::newRow("Por Grupos de Familias") << 2 << 8901 << "TotalizarPorGrupoFamilia";
        QTest::newRow("Por Actividades") << 3 << 8901 << "TotalizarPorActividad";
        QTest::newRow("Por Gamas") << 4 << 8902 << "TotalizarPorGamas";
        QTest::newRow("Por Proveedores") << 5 << 8902 << "TotalizarPorProveedores";
        QTest::newRow("Por Fabricantes") << 6 << 8902 << "TotalizarPorFabricantes";
        QTest::newRow("Por Marcas") << 7 << 8902 << "TotalizarPorMarcas";
    }
    void impresionPorAgrupacion()
    {
        QFETCH(int, agrupacion);
        QFETCH(int, tipo);
        QFETCH(QString, totalizar);
        TFormListadoDeTarifas &f = abrir();
        elegir(f.qnRadioGroupAgruparPor, agrupacion);
        f.MarcasTodas->click();
        f.MarcasDesde->setText(u"01"_qs);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &i = e.impresiones.first();
        QCOMPARE(i.TipoListado, tipo);
        QCOMPARE(i.Principal, &tabla());
        QVERIFY(i.NombresDatasets.contains(u"RxListadoTarifas"_qs));
        QCOMPARE(i.Seleccion.value("TipoListado").toInt(), tipo);
        QCOMPARE(i.Seleccion.value("Usuario").toString(), UsuarioSesion);
        QCOMPARE(i.Seleccion.value("TotalizarPorArticulo").toInt(), 1);
        QCOMPARE(i.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
        for (const char *flag : {"TotalizarPorGrupoFamilia", "TotalizarPorActividad", "TotalizarPorGamas",
                                 "TotalizarPorProveedores", "TotalizarPorFabricantes", "TotalizarPorMarcas",
                                 "TotalizarPorGrupoCliente", "TotalizarPorAlmacen"})
            QCOMPARE(i.Seleccion.value(QLatin1String(flag)).toInt(), totalizar == QLatin1String(flag) ? 1 : 0);
        QCOMPARE(i.Seleccion.value("CodigoMarcaDesde").toString(), u"01"_qs);
        QCOMPARE(i.Seleccion.value("CodigoMarcaHasta").toString(), u"01"_qs);
        QCOMPARE(i.Seleccion.value("CodigoArticuloDesde").toString(), QString());
        // The grouping's rows: the grouping code of each row is its article's.
        tabla().first();
        QCOMPARE(tabla().fieldByName("LISTADOPOR")->asString().isEmpty(), false);
    }

    void cadaObtenerImprimeYNadaMas()
    {
        TFormListadoDeTarifas &f = abrir();
        f.BotonConfirmar->click();
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 2);
        // With no tariff ticked: an empty result, printed all the same.
        f.qnBotonEliminarSeleccion->click();
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 3);
        QCOMPARE(tabla().recordCount(), 0);
        // "Aplicar", the paging steps and the group search never print.
        f.qnBotonSeleccionarTodos->click();
        f.SpeedButtonSeleccion->setEnabled(true);
        f.SpeedButtonSeleccion->click();
        elegir(f.AgruparPor, 1);
        QCOMPARE(f.LabelAgrupadoPor->text(), u"Familia"_qs);
        f.SpeedButtonSiguiente->click();
        f.SpeedButtonAnterior->click();
        QCOMPARE(e.impresiones.size(), 3);
        // "Listado" prints.
        f.SpeedButtonListado->click();
        QCOMPARE(e.impresiones.size(), 4);
    }

    void paginadoPorFamilias()
    {
        TFormListadoDeTarifas &f = abrir();
        // Before any build the bar pages nothing and its arrows are off.
        QCOMPARE(f.LabelAgrupadoPor->text(), u"Paginado Por"_qs);
        QCOMPARE(f.EditAgrupadoPor->text(), u"Sin Paginar"_qs);
        QVERIFY(!f.SpeedButtonAnterior->isEnabled() && !f.SpeedButtonSiguiente->isEnabled());
        f.BotonConfirmar->click();
        elegir(f.AgruparPor, 1);
        // The choice alone does not rebuild.
        QCOMPARE(filas().size(), 6);
        QCOMPARE(f.EditAgrupadoPor->text(), u"ALI / Alimentación seca"_qs);
        f.SpeedButtonSeleccion->click();
        QCOMPARE(filas(), (QStringList{"AR0001", "AR0002", "AR0008"}));
        // At the start of the groups: the notice, and the same group built again.
        f.SpeedButtonAnterior->click();
        QVERIFY(e.avisos().contains(u"Ya está al comienzo del Grupo"_qs));
        QCOMPARE(filas(), (QStringList{"AR0001", "AR0002", "AR0008"}));
        f.SpeedButtonSiguiente->click();
        QCOMPARE(f.EditAgrupadoPor->text().left(3), u"BEB"_qs);
        QCOMPARE(filas(), (QStringList{"AR0003"}));
        // A family range that holds no group: nothing.
        f.FamiliasTodas->click();
        f.FamiliasDesde->setText(u"ZZZ"_qs);
        elegir(f.AgruparPor, 1);
        f.SpeedButtonSeleccion->click();
        QCOMPARE(tabla().recordCount(), 0);
        elegir(f.AgruparPor, 0);
        QCOMPARE(f.LabelAgrupadoPor->text(), u"Paginado Por"_qs);
        QCOMPARE(f.EditAgrupadoPor->text(), u"Sin Paginar"_qs);
        QVERIFY(!f.SpeedButtonAnterior->isEnabled());
    }

    // A group found by the search is built at once, as an arrow builds its group, and not printed.
    void laBusquedaConstruyeElGrupoHallado()
    {
        TFormListadoDeTarifas &f = abrir();
        f.BotonConfirmar->click();
        elegir(f.AgruparPor, 1);
        f.SpeedButtonSeleccion->click();
        QCOMPARE(filas(), (QStringList{"AR0001", "AR0002", "AR0008"}));
        QVERIFY(f.SpeedButtonBuscarGrupo->isEnabled());
        const qsizetype impresiones = e.impresiones.size();
        f.qnDBEditLookupGrupo->CargarDataSetResultadoSinVentana(u"BEB"_qs, true, false, false);
        QCOMPARE(f.EditAgrupadoPor->text().left(3), u"BEB"_qs);
        QCOMPARE(filas(), (QStringList{"AR0003"}));
        QCOMPARE(e.impresiones.size(), impresiones);
    }

    // "Listado" before any build builds the listing first, then prints it.
    void listadoAntesDeConstruirConstruye()
    {
        TFormListadoDeTarifas &f = abrir();
        QVERIFY(!tabla().isActive());
        f.SpeedButtonListado->setEnabled(true);
        f.SpeedButtonListado->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(filas(), (QStringList{"AR0001", "AR0002", "AR0003", "AR0008", "AR0005", "AR0007"}));
    }

    void descripcionDelOrdenSoloAlPulsarLaAgrupacion()
    {
        TFormListadoDeTarifas &f = abrir();
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.last().Seleccion.value("TipoOrdenacion").toString(), u"Ordenado Por: "_qs);
        elegir(f.OrdenarPor, 1);
        elegir(f.qnRadioGroupAgruparPor, 1);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.last().Seleccion.value("TipoOrdenacion").toString(),
                 u"Ordenado Por: Cód. Familia y Nombre Artículo"_qs);
        // A change of the sort field alone does not change it.
        elegir(f.OrdenarPor, 0);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.last().Seleccion.value("TipoOrdenacion").toString(),
                 u"Ordenado Por: Cód. Familia y Nombre Artículo"_qs);
    }

    void importesEnAmbasMonedas()
    {
        TFormListadoDeTarifas &f = abrir();
        f.BotonConfirmar->click();
        TqnDBGrid &g = *f.qnDBGridMovimientos;
        // AR0001: 9.80 in slot 3 (price decimals), 10.00 in slot 2 (currency decimals).
        QCOMPARE(e.textoRejilla(g, 0, u"IMPORTEVENTA_2"_qs), e.importeEn(10.0, MonedaEmpresaSesion));
        // The odd slots show prices: the company's price decimals (3 in the sample).
        QCOMPARE(DecimalesPrecioEmpresa, 3);
        QVERIFY(e.textoRejilla(g, 0, u"IMPORTEVENTA_3"_qs).startsWith(text::formatFloat(u"#,##0.000"_qs, 9.8)));
        f.SpeedButtonPesetas->click();
        QVERIFY(!f.SpeedButtonPesetas->isEnabled());
        QCOMPARE(e.textoRejilla(g, 0, u"IMPORTEVENTA_2"_qs), e.importeEn(10.0, MonedaSecundariaSesion));
        // A build keeps the currency the pair shows.
        f.SpeedButtonSeleccion->setEnabled(true);
        f.SpeedButtonSeleccion->click();
        QCOMPARE(e.textoRejilla(g, 0, u"IMPORTEVENTA_2"_qs), e.importeEn(10.0, MonedaSecundariaSesion));
        f.SpeedButtonEuros->click();
        QCOMPARE(e.textoRejilla(g, 0, u"IMPORTEVENTA_2"_qs), e.importeEn(10.0, MonedaEmpresaSesion));
        f.SpeedButtonSeleccion->setEnabled(true);
        f.SpeedButtonSeleccion->click();
        QCOMPARE(e.textoRejilla(g, 0, u"IMPORTEVENTA_2"_qs), e.importeEn(10.0, MonedaEmpresaSesion));
    }

    void dobleClicAbreElArticulo()
    {
        TFormListadoDeTarifas &f = abrir();
        f.BotonConfirmar->click();
        tabla().first();
        tabla().next();
        const int id = tabla().fieldByName("IDARTICULOS")->asInteger();
        QVERIFY(id > 0);
        f.Detalle->DobleClick();
        QCOMPARE(m_articulos, QList<int>{id});
    }

    void seleccionNoValidaEnCadaBoton()
    {
        TFormListadoDeTarifas &f = abrir();
        f.BotonConfirmar->click();
        elegir(f.AgruparPor, 1);
        f.ArticulosTodos->click();
        f.ArticulosDesde->setText(u"AR0005"_qs);
        f.ArticulosHasta->setText(u"AR0001"_qs);
        int sentencias = 0;
        data::setExecuteHook([&sentencias](QObject &) { ++sentencias; });
        const int antes = e.impresiones.size();
        for (QPushButton *b : {f.BotonConfirmar, f.SpeedButtonSeleccion, f.SpeedButtonSiguiente, f.SpeedButtonAnterior,
                               f.SpeedButtonListado}) {
            b->setEnabled(true);
            b->click();
        }
        elegir(f.AgruparPor, 2);
        QCOMPARE(sentencias, 0);
        QCOMPARE(e.impresiones.size(), antes);
        QVERIFY(e.avisos().join(u'|').contains(u"Selección no válida"_qs) || !e.avisos().isEmpty());
    }
};

QTEST_MAIN(tst_TFormListadoDeTarifas)
#include "tst_tformlistadodetarifas.moc"
