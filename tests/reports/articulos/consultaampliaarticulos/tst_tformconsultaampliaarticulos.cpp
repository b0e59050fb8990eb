#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tibdatosarticulos.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "platform/sqldata/executehook.h"
#include "reports/articulos/consultaampliaarticulos/tformconsultaampliaarticulos.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// The extended article query on the test database: every menu build followed by the print dialog
// with the listing type's code and flags, the negatives button, paging and the manual ordering
// without a print, the user's warehouse and tariff kept, the title-click sort, the currency and bad
// input refused before any statement.
class tst_TFormConsultaAmpliaArticulos : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormConsultaAmpliaArticulos> e;
    //! The menu item the next "  OBTENER EL LISTADO" chooses (-1: the menu is dismissed).
    int m_item = 0;

    static TqnIBQueryCalculada &q() { return *IBDatosArticulos->qConsultaAmpliaArticulos; }
    static QStringList filas(const char *campo = "CODIGO")
    {
        QStringList l;
        for (q().first(); !q().eof(); q().next())
            l << q().fieldByName(QLatin1String(campo))->asString();
        q().first();
        return l;
    }
    static QStringList distintas(const char *campo = "CODIGO")
    {
        QStringList l = filas(campo);
        l.removeDuplicates();
        l.sort();
        return l;
    }
    static void elegir(TqnRadioGroup *g, int indice)
    {
        g->setItemIndex(indice);
        if (g->OnClick)
            g->OnClick();
    }
    TFormConsultaAmpliaArticulos &abrir()
    {
        TFormConsultaAmpliaArticulos &f = e.abrir();
        // Warehouse 01, every tariff, every article whatever its flag.
        f.Almacen->setText(QStringLiteral("01"));
        f.Tarifa->setText(QString());
        f.RadioButtonArticulosTodos->setChecked(true);
        return f;
    }
    void obtener(TFormConsultaAmpliaArticulos &f, int item = 0)
    {
        m_item = item;
        f.BotonConfirmar->click();
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        pasosinforme::EjecutarMenu = [this](QMenu &m) {
            if (m_item >= 0)
                m.actions().at(m_item)->trigger();
        };
    }
    void init()
    {
        // AR0003 below zero in warehouse 01, AR0005 just below zero, AR0006 (double stock) below
        // zero in its second unit.
        e.preparar({"UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = -3 WHERE ARTICULOCARACTERISTICA ="
                    " (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0003' AND GRUPOEMPRESAS = 1)",
                    "UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = -0.005 WHERE ARTICULOCARACTERISTICA ="
                    " (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0005' AND GRUPOEMPRESAS = 1)",
                    "UPDATE ARTICULOSALMACEN SET STOCKACTUAL2 = -3 WHERE ARTICULOCARACTERISTICA ="
                    " (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0006' AND GRUPOEMPRESAS = 1)"});
        CodigoAlmacenDefecto = QStringLiteral("01");
        CodigoTarifaDefecto = QStringLiteral("01");
        m_item = 0;
    }
    void cleanup()
    {
        data::setExecuteHook({});
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        e.liberar();
    }

    void abreConLosValoresPorDefecto()
    {
        TFormConsultaAmpliaArticulos &f = e.abrir();
        QCOMPARE(f.Almacen->text(), QStringLiteral("01"));
        QCOMPARE(f.Tarifa->text(), QStringLiteral("01"));
        QCOMPARE(f.RadioGroupTipoListado->ItemIndex(), 1);
        QVERIFY(!f.ComboBoxOtrosArticulos->isHidden());
        QCOMPARE(f.LabelTipoListado->text(), QStringLiteral("Por Familias"));
        QCOMPARE(f.LabelOrdenaporPor->text(), QStringLiteral("Familia, Cód. Artículo"));
        QCOMPARE(f.EditAgrupadoPor->text(), QStringLiteral("Sin Paginar"));
        QVERIFY(!f.SpeedButtonAnterior->isEnabled());
        // Another listing type hides the family choice.
        elegir(f.RadioGroupTipoListado, 2);
        QVERIFY(f.ComboBoxOtrosArticulos->isHidden());
        QCOMPARE(f.OrderBy, QStringLiteral("ORDER BY PROVEEDORES.CODIGO, Articulos.Codigo ASC"));
    }

    // The warehouse and the tariff each open with their own default, not the other's.
    void cadaValorPorDefectoEnSuCampo()
    {
        CodigoAlmacenDefecto = QStringLiteral("02");
        CodigoTarifaDefecto = QStringLiteral("01");
        TFormConsultaAmpliaArticulos &f = e.abrir();
        QCOMPARE(f.Almacen->text(), QStringLiteral("02"));
        QCOMPARE(f.Tarifa->text(), QStringLiteral("01"));
    }

    // Both kinds of the menu build and print with the listing type's code and flags.
    void cadaConstruccionDelMenuImprime()
    {
        TFormConsultaAmpliaArticulos &f = abrir();
        obtener(f, 0);
        QCOMPARE(f.PageControlOpciones->currentWidget(), f.TabSheetDetalle);
        QCOMPARE(distintas(), (QStringList{"AR0001", "AR0002", "AR0003", "AR0005", "AR0006", "AR0007", "AR0008"}));
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &i = e.impresiones.first();
        QCOMPARE(i.Seleccion.value("TipoListado").toInt(), 351);
        QCOMPARE(i.Seleccion.value("TipoOrdenacion").toString(), QStringLiteral("Ordenado Por: Familia, Cód. Artículo"));
        QCOMPARE(i.Seleccion.value("CodigoAlmacenDesde").toString(), QStringLiteral("01"));
        QCOMPARE(i.Seleccion.value("TotalizarPorArticulo").toInt(), 1);
        QCOMPARE(i.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
        QCOMPARE(i.Seleccion.value("TotalizarPorGrupoFamilia").toInt(), 0);

        // Activities, family groups and families; then suppliers by name with the extended kind.
        f.ComboBoxOtrosArticulos->setCurrentIndex(3);
        f.PrepararOrdenacionFamilias();
        obtener(f, 1);
        QCOMPARE(e.impresiones.size(), 2);
        QCOMPARE(e.impresiones.last().Seleccion.value("TipoListado").toInt(), 351);
        QCOMPARE(e.impresiones.last().Seleccion.value("TotalizarPorActividad").toInt(), 1);
        QCOMPARE(e.impresiones.last().Seleccion.value("TotalizarPorGrupoFamilia").toInt(), 1);
        QCOMPARE(f.FuncionAmpliada, 1);
        elegir(f.RadioGroupTipoListado, 2);
        elegir(f.OrdenarPor, 1);
        obtener(f, 0);
        QCOMPARE(e.impresiones.size(), 3);
        QCOMPARE(e.impresiones.last().Seleccion.value("TipoListado").toInt(), 354);
        QCOMPARE(e.impresiones.last().Seleccion.value("TotalizarPorProveedores").toInt(), 1);
        QCOMPARE(e.impresiones.last().Seleccion.value("TotalizarPorActividad").toInt(), 0);
        // Rows by supplier code (none first), then article name.
        QStringList claves;
        for (q().first(); !q().eof(); q().next())
            claves << q().fieldByName("CODIGOPROVEEDOR")->asString() + QChar(1) + q().fieldByName("NOMBRE")->asString();
        QStringList ordenadas = claves;
        ordenadas.sort();
        QCOMPARE(claves, ordenadas);
        // The grid follows its rows again once the record is made, in alternate colours.
        QVERIFY(!q().controlsDisabled());
        QCOMPARE(f.qnDBGridMovimientos->palette().color(QPalette::AlternateBase), QColor(253, 239, 223));
        // "Listado" prints again; the standard kind goes back to the first row after it.
        q().last();
        f.SpeedButtonListado->click();
        QCOMPARE(e.impresiones.size(), 4);
        QVERIFY(q().bof() || q().recNo() == 1);
    }

    void soloNegativos()
    {
        TFormConsultaAmpliaArticulos &f = abrir();
        f.qnButton1->click();
        // Below -0.01 in the article's own unit: AR0005's -0.005 is not.
        QCOMPARE(distintas(), (QStringList{"AR0003", "AR0006"}));
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(f.ImprimirSoloNegativos, 0);
        // The next menu build lists normally.
        obtener(f);
        QCOMPARE(distintas().size(), 7);
        // Dismissing the menu leaves the filter armed for the next build.
        m_item = -1;
        f.qnButton1->click();
        QCOMPARE(e.impresiones.size(), 2);
        obtener(f);
        QCOMPARE(distintas(), (QStringList{"AR0003", "AR0006"}));
        QCOMPARE(e.impresiones.size(), 3);
    }

    // The sample's negative stocks of warehouse "03": the second unit of a double-stock article
    // counts, -0.005 is not below -0.01.
    void negativosDelAlmacen03()
    {
        TFormConsultaAmpliaArticulos &f = abrir();
        f.Almacen->setText(QStringLiteral("03"));
        obtener(f);
        QCOMPARE(distintas(), (QStringList{"AR0001", "AR0005", "AR0006"}));
        f.qnButton1->click();
        QCOMPARE(distintas(), (QStringList{"AR0001", "AR0006"}));
    }

    void filtrosDeStock()
    {
        TFormConsultaAmpliaArticulos &f = abrir();
        f.StockNegativo->setChecked(true);
        obtener(f);
        QCOMPARE(distintas(), (QStringList{"AR0001", "AR0002", "AR0007", "AR0008"}));
        f.StockMayordeCero->setChecked(true);
        obtener(f);
        QCOMPARE(distintas(), (QStringList{"AR0001", "AR0002", "AR0007"}));
        f.StockNegativo->setChecked(false);
        obtener(f);
        QCOMPARE(distintas(), (QStringList{"AR0001", "AR0002", "AR0003", "AR0006", "AR0007"}));
    }

    // Paging, its arrows and the manual ordering build without printing.
    void paginadoYOrdenManualNoImprimen()
    {
        TFormConsultaAmpliaArticulos &f = abrir();
        elegir(f.AgruparPor, 1); // Familias
        QCOMPARE(e.impresiones.size(), 0);
        QCOMPARE(f.LabelAgrupadoPor->text(), QStringLiteral("Familia"));
        QVERIFY(f.SpeedButtonSiguiente->isEnabled());
        const QString primera = f.EditAgrupadoPor->text();
        QVERIFY(primera.contains(QStringLiteral(" / ")));
        const QStringList familia = distintas("CODIGOFAMILIA");
        QCOMPARE(familia.size(), 1);
        QVERIFY(primera.startsWith(familia.first()));
        f.SpeedButtonSiguiente->click();
        QCOMPARE(e.impresiones.size(), 0);
        QVERIFY(f.EditAgrupadoPor->text() != primera);
        QCOMPARE(distintas("CODIGOFAMILIA").size(), 1);
        QVERIFY(distintas("CODIGOFAMILIA") != familia);
        // Back to the first group; the next step back finds the beginning, the one after warns.
        f.SpeedButtonAnterior->click();
        QCOMPARE(f.EditAgrupadoPor->text(), primera);
        f.SpeedButtonAnterior->click();
        f.SpeedButtonAnterior->click();
        QVERIFY(e.avisos().contains(QStringLiteral("Ya está al comienzo del Grupo")));
        QCOMPARE(e.impresiones.size(), 0);
        // A menu build starts again from the first group, and prints.
        f.SpeedButtonSiguiente->click();
        obtener(f);
        QCOMPARE(f.EditAgrupadoPor->text(), primera);
        QCOMPARE(e.impresiones.size(), 1);

        // The manual ordering: the minimum order quantity, then an empty ordering (no ORDER BY).
        elegir(f.AgruparPor, 0);
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            o.quitarTodos();
            const auto c = o.CamposDisponibles->findItems(QStringLiteral("Ctd. Mínimo Pedido"), Qt::MatchExactly);
            o.CamposDisponibles->setCurrentItem(c.first());
            o.agregarUno();
            o.setAscDes(1);
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        QCOMPARE(f.OrderBy, QStringLiteral("ORDER BY ARTICULOS.CANTIDADMINIMOPEDIDO DESC "));
        QCOMPARE(f.LabelOrdenaporPor->text(), QStringLiteral("Ctd. Mínimo Pedido"));
        QList<double> cantidades;
        for (q().first(); !q().eof(); q().next())
            cantidades << q().fieldByName("CANTIDADMINIMOPEDIDO")->asFloat();
        QVERIFY(std::is_sorted(cantidades.rbegin(), cantidades.rend()));
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            static_cast<TFormOrdenadoPor &>(d).quitarTodos();
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        QVERIFY(f.OrderBy.isEmpty());
        QVERIFY(!q().sql().join(u' ').contains(QStringLiteral("ORDER BY")));
        QCOMPARE(distintas().size(), 7);
        QCOMPARE(e.impresiones.size(), 1);
    }

    // The warehouse and tariff the user chose stay after the print dialog and any activation.
    void almacenYTarifaDelUsuario()
    {
        TFormConsultaAmpliaArticulos &f = abrir();
        f.Almacen->setText(QStringLiteral("02"));
        f.Tarifa->setText(QStringLiteral("02"));
        obtener(f);
        QCOMPARE(e.impresiones.size(), 1);
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        QCOMPARE(f.Almacen->text(), QStringLiteral("02"));
        QCOMPARE(f.Tarifa->text(), QStringLiteral("02"));
        f.SpeedButtonListado->click();
        QCOMPARE(e.impresiones.last().Seleccion.value("CodigoAlmacenDesde").toString(), QStringLiteral("02"));
        obtener(f);
        QCOMPARE(distintas("CODIGOALMACEN"), QStringList({"02"}));
        QCOMPARE(distintas("CODIGOTARIFA"), QStringList({"02"}));
        QCOMPARE(distintas(), QStringList({"AR0007"}));
    }

    void ordenPorTitulo()
    {
        TFormConsultaAmpliaArticulos &f = abrir();
        obtener(f);
        e.pulsarTitulo(*f.qnDBGridMovimientos, QStringLiteral("NOMBRE"));
        QStringList nombres = filas("NOMBRE");
        QStringList ordenados = nombres;
        ordenados.sort();
        QCOMPARE(nombres, ordenados);
        // The order line stays: the next build returns to the listing type's order.
        QCOMPARE(f.OrderBy, QStringLiteral("ORDER BY FamiliasArticulos.CODIGO, Articulos.Codigo ASC"));
        // A computed field has no origin.
        e.pulsarTitulo(*f.qnDBGridMovimientos, QStringLiteral("SumaStockActual1"));
        QVERIFY(e.avisos().last().contains(QStringLiteral("No se puede ordenar por este Campo.")));
        QCOMPARE(e.impresiones.size(), 1);
    }

    // "Pesetas" converts the amounts; a rebuild shows the company's again while "Pesetas" stays.
    void moneda()
    {
        TFormConsultaAmpliaArticulos &f = abrir();
        f.Tarifa->setText(QStringLiteral("01"));
        f.ArticulosTodos->click();
        f.ArticulosDesde->setText(QStringLiteral("AR0002"));
        f.ArticulosHasta->setText(QStringLiteral("AR0002"));
        obtener(f);
        QCOMPARE(filas(), QStringList({"AR0002"}));
        const double venta = q().fieldByName("VALORSTOCKACTUAL")->asFloat();
        QVERIFY(venta != 0);
        QCOMPARE(e.textoRejilla(*f.qnDBGridMovimientos, 0, QStringLiteral("VALORSTOCKACTUAL")),
                 e.importeEn(venta, MonedaEmpresaSesion));
        f.SpeedButtonPesetas->click();
        QCOMPARE(e.textoRejilla(*f.qnDBGridMovimientos, 0, QStringLiteral("VALORSTOCKACTUAL")),
                 e.importeEn(venta, MonedaSecundariaSesion));
        obtener(f);
        QCOMPARE(e.textoRejilla(*f.qnDBGridMovimientos, 0, QStringLiteral("VALORSTOCKACTUAL")),
                 e.importeEn(venta, MonedaEmpresaSesion));
        QVERIFY(!f.SpeedButtonPesetas->isEnabled());
    }

    // Bad input is refused before any statement, on every button that runs one.
    void seleccionNoValida()
    {
        TFormConsultaAmpliaArticulos &f = abrir();
        f.FamiliasTodas->click();
        f.FamiliasDesde->setText(QStringLiteral("ZZZ"));
        f.FamiliasHasta->setText(QStringLiteral("AAA"));
        int sentencias = 0;
        data::setExecuteHook([&](QObject &) { ++sentencias; });
        const int avisos = e.avisos().size();
        m_item = 0;
        f.BotonConfirmar->click();
        m_item = 1;
        f.BotonConfirmar->click();
        f.qnButton1->click();
        f.MenuItem1->trigger();
        f.ObtenerConsultaconFuncionesAmpliadaLento1->trigger();
        f.SpeedButtonListado->click();
        QCOMPARE(sentencias, 0);
        QCOMPARE(e.impresiones.size(), 0);
        QCOMPARE(f.ImprimirSoloNegativos, 0);
        QVERIFY(e.avisos().size() > avisos);
        QVERIFY(e.avisos().last().contains(QStringLiteral("Familias")) || e.avisos().last().contains(QStringLiteral("Familia")));
    }

    // The grid keeps its columns in the customer listings' layout file: a column moved after a
    // run writes that file.
    void laRejillaGuardaEnElFicheroDeLosListados()
    {
        TFormConsultaAmpliaArticulos &f = abrir();
        obtener(f);
        const QString ruta = QDir(e.carpeta->path()).filePath(QStringLiteral("ListadoClientes.ini"));
        QVERIFY(!QFile::exists(ruta));
        f.qnDBGridMovimientos->horizontalHeader()->moveSection(0, 2);
        QTRY_VERIFY(QFile::exists(ruta));
    }
};

QTEST_MAIN(tst_TFormConsultaAmpliaArticulos)
#include "tst_tformconsultaampliaarticulos.moc"
