#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/exportarexcel.h"
#include "platform/firebird/error.h"
#include "reports/comun/paginaresultado.h"
#include "reports/estadisticas/estadisticasfamilias/tformlistadoestadisticasfamilias.h"
#include "reports/estadisticas/regeneracion/regeneracionestadisticas.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"
#include "tests/support/presentadorgrabador.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <map>
#include <stdexcept>

namespace {

QString u(const char *t)
{
    return QString::fromUtf8(t);
}

// Sums of the first company's sale lines (neither returns nor promotions) by customer code,
// family (and article) and year, read apart from the statistics.
const char *const kVentas =
    "SELECT C.CODIGO, COALESCE(F.CODIGO, ''), %1, EXTRACT(YEAR FROM A.FECHAALBARAN), SUM(L.IMPORTELINEA), "
    "SUM(L.CANTIDADCAJAS) FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA "
    "JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE "
    "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = AR.FAMILIA "
    "WHERE A.EMPRESA = 1 AND L.CANTIDADSTOCK1 >= 0 AND L.PRECIO <> 0 GROUP BY 1, 2, 3, 4";

} // namespace

// The family statistics form: its three modes, the years, the default orderings, each mode's
// regeneration and query against sums of the lines, consolidation company by company, the
// failures of the regeneration and of the query, and what reaches the print dialog.
class tst_TFormListadoEstadisticasFamilias : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoEstadisticasFamilias> e;

    TFormListadoEstadisticasFamilias &abrir(int modo)
    {
        auto &f = e.abrir([modo](auto &f) { f.Tipo_Entrada = modo; });
        f.RxSpinEditAnioFin->setValue(2024);
        return f;
    }

    // The rows of the grid's dataset: customer, family, article, year -> year's sales and boxes.
    static std::map<QString, std::pair<double, double>> filas(data::DataSet &ds, bool articulo)
    {
        std::map<QString, std::pair<double, double>> r;
        for (ds.first(); !ds.eof(); ds.next()) {
            const QString clave = ds.fieldByName(QStringLiteral("CODIGOCLIENTE_ECFM"))->asString() + QLatin1Char('/')
                                  + ds.fieldByName(QStringLiteral("CODIGOFAMILIA_ECFM"))->asString() + QLatin1Char('/')
                                  + (articulo ? ds.fieldByName(QStringLiteral("CODIGOARTICULO_ECFM"))->asString()
                                              : QString())
                                  + QLatin1Char('/') + ds.fieldByName(QStringLiteral("ANIO_ECFM"))->asString();
            if (r.count(clave))
                qFatal("two rows of %s", qPrintable(clave));
            r[clave] = {ds.fieldByName(QStringLiteral("IMPORTEVENTA_ANIO_ECFM"))->asFloat(),
                        ds.fieldByName(QStringLiteral("CANTIDAD_CAJAS_ANIO_ECFM"))->asFloat()};
        }
        return r;
    }
    std::map<QString, std::pair<double, double>> ventas(bool articulo)
    {
        std::map<QString, std::pair<double, double>> r;
        const auto l = e.modulos.leer(QString::fromLatin1(kVentas).arg(articulo ? "AR.CODIGO" : "''"), {},
                                      [](fb::Statement &st) {
                                          return std::pair{QStringLiteral("%1/%2/%3/%4")
                                                               .arg(st.value(0).toString(), st.value(1).toString(),
                                                                    st.value(2).toString(), st.value(3).toString()),
                                                           std::pair{st.value(4).toDouble(), st.value(5).toDouble()}};
                                      });
        for (const auto &[clave, cifras] : l)
            r[clave] = cifras;
        return r;
    }
    static void comparar(const std::map<QString, std::pair<double, double>> &a,
                         const std::map<QString, std::pair<double, double>> &b)
    {
        QCOMPARE(a.size(), b.size());
        for (const auto &[clave, cifras] : a) {
            QVERIFY2(b.count(clave), qPrintable(clave));
            QVERIFY2(qAbs(b.at(clave).first - cifras.first) < 1e-6, qPrintable(clave));
            QVERIFY2(qAbs(b.at(clave).second - cifras.second) < 1e-6, qPrintable(clave));
        }
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init()
    {
        // The family procedure also writes a table of the schema upgrade, and the mode-0 query
        // takes its fields from it: a session of mode 0 runs the upgrade first.
        e.impresiones.clear();
        e.grabarServicios();
        e.modulos.preparar();
        const QByteArray prueba = QTest::currentTestFunction();
        e.modulos.abrirSesion(1, QByteArray(QTest::currentDataTag()) == "families" || prueba == "erroresDeRegeneracion"
                                     || prueba == "consultaFallida" || prueba == "sinRegenerarLoMismoQueRegenerado");
        AsignarDerechosSesion();
        PasoRegeneracion = nullptr;
    }
    void cleanup()
    {
        PasoRegeneracion = nullptr;
        e.liberar();
    }

    // Title, grid, dataset, listing type, Excel prefix, the controls shown and the regenerate
    // box of each mode.
    void modos_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("rejilla");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("excel");
        QTest::addColumn<QStringList>("visibles");
        QTest::addColumn<QStringList>("ocultos");
        QTest::addColumn<bool>("regenerar");
        QTest::newRow("0") << 0 << u("Estadística:  Ventas Clientes / Familias por Meses")
                           << "qnDBGridEstadisticasMensualesFamilia" << "QEstadisticasClientesFamilia" << 8730
                           << "Excel_EstadisticasMensualesFamilia"
                           << QStringList{"RadioGroupAgrupacion", "CheckBoxRegenerarEstadisticas",
                                          "CheckBoxConsolidarEmpresas", "qnDBEditLookupFormaPagoDesde"}
                           << QStringList{"LabelOrdenadorPor", "qnRadioGroupClientesBloqueados",
                                          "qnDBEditLookupArticuloDesde", "qnDBEditLookupTipoCliDesde", "AlmacenesDesde"}
                           << false;
        QTest::newRow("1") << 1 << u("Estadística:  Ventas Clientes / Familias / Atículos por Meses")
                           << "qnDBGridEstadisticasMensualesArticulo" << "QEstadisticasClientesFamiliaArticulo" << 8733
                           << "Excel_EstadisticasMensualesArticulo"
                           << QStringList{"LabelOrdenadorPor", "CheckBoxRegenerarEstadisticas",
                                          "CheckBoxConsolidarEmpresas", "qnDBEditLookupArticuloDesde"}
                           << QStringList{"RadioGroupAgrupacion", "qnRadioGroupClientesBloqueados",
                                          "qnDBEditLookupTipoCliDesde", "AlmacenesDesde"}
                           << true;
        QTest::newRow("2") << 2 << u("Estadística:  Comparativa Ventas Familias / Atículos por Meses")
                           << "qnDBGridComparativaVentasPorMes" << "RxComparativaVentasPorMes" << 8734
                           << "Excel_ComparativaVentasPorMes"
                           << QStringList{"LabelOrdenadorPor", "qnRadioGroupClientesBloqueados",
                                          "qnDBEditLookupArticuloDesde", "qnDBEditLookupTipoCliDesde", "AlmacenesDesde"}
                           << QStringList{"RadioGroupAgrupacion", "CheckBoxRegenerarEstadisticas",
                                          "CheckBoxConsolidarEmpresas"}
                           << true;
    }
    void modos()
    {
        QFETCH(int, modo);
        QFETCH(QString, titulo);
        QFETCH(QString, rejilla);
        QFETCH(QString, dataset);
        QFETCH(int, tipo);
        QFETCH(QString, excel);
        QFETCH(QStringList, visibles);
        QFETCH(QStringList, ocultos);
        QFETCH(bool, regenerar);
        auto &f = abrir(modo);
        QCOMPARE(f.fcLabelTitulo->text(), titulo);
        QCOMPARE(f.Detalle->Rejilla->objectName(), rejilla);
        QCOMPARE(f.DatasetModo()->objectName(), dataset);
        QCOMPARE(f.TipoListadoActual(), tipo);
        QCOMPARE(f.Detalle->PrefijoExcel, excel);
        for (const QString &n : visibles)
            QVERIFY2(e.control(qPrintable(n))->isVisibleTo(&f), qPrintable(n));
        for (const QString &n : ocultos)
            QVERIFY2(!e.control(qPrintable(n))->isVisibleTo(&f), qPrintable(n));
        QCOMPARE(f.CheckBoxRegenerarEstadisticas->isChecked(), regenerar);
        if (modo == 1)
            QCOMPARE(f.LabelOrdenadorPor->text(), u("Cliente, Clase Envase, Familia y Artículo"));

        // "Año Hasta" moves "Año Desde", not the other way.
        f.RxSpinEditAnioFin->setValue(2015);
        QCOMPARE(f.RxSpinEditAnioInicio->value(), 2014);
        f.RxSpinEditAnioInicio->setValue(2010);
        QCOMPARE(f.RxSpinEditAnioFin->value(), 2015);
    }

    // The ordering lists, the printed ordering and the grouping flag of each grouping of mode 0.
    void ordenPorAgrupacion()
    {
        auto &f = abrir(0);
        const QList<std::tuple<int, QStringList, QString, int *>> casos = {
            {0, {"Cod Agente Cliente", "Cod Cliente"}, "Por Agente y Cliente", &f.TotalizarPorAgenteCliente},
            {1, {"Cod Zona", "Cod Cliente"}, "Por Zona y Cliente", &f.TotalizarPorZonaCliente},
            {2, {"Cod Ruta", "Cod Cliente"}, "Por Ruta y Cliente", &f.TotalizarPorRutaCliente}};
        for (const auto &[indice, items, etiqueta, bandera] : casos) {
            f.RadioGroupAgrupacion->setItemIndex(indice);
            f.OrdenPorAgrupacion();
            QCOMPARE(f.ListasOrden->Orden(), items);
            QCOMPARE(f.LabelOrdenaporPorTexto, etiqueta);
            QCOMPARE(f.TotalizarPorAgenteCliente + f.TotalizarPorZonaCliente + f.TotalizarPorRutaCliente, 1);
            QCOMPARE(*bandera, 1);
            QCOMPARE(f.ListasOrden->CamposDisponibles->count(), 9);
        }
    }

    // Each mode's regeneration and query: one row per customer, family (article) and year with
    // the sums of the lines; then the print dialog with the selection record.
    void regeneracionYConsulta_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("families") << 0;
        QTest::newRow("articles") << 1;
    }
    void regeneracionYConsulta()
    {
        QFETCH(int, modo);
        // Stale rows that the regeneration replaces.
        e.modulos.ejecutar("UPDATE ESTADISTICA_CLI_FAM_ARTICULOS SET IMPORTEVENTA_ENE_ECFM = 12345");
        auto &f = abrir(modo);
        f.RadioGroupAgrupacion->setItemIndex(2);
        f.CheckBoxRegenerarEstadisticas->setChecked(true);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(QStringLiteral(" | "))));
        data::DataSet &ds = *f.DatasetModo();
        QVERIFY(ds.isActive());
        comparar(ventas(modo == 1), filas(ds, modo == 1));
        QVERIFY(!f.CheckBoxRegenerarEstadisticas->isChecked());
        QCOMPARE(f.PaginaActiva(), f.TabSheetDetalle);

        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, modo == 0 ? 8730 : 8733);
        QVERIFY(p.NombresDatasets.contains(ds.objectName()));
        QCOMPARE(p.Principal, &ds);
        QCOMPARE(p.Seleccion.value("FechaDesde").toDateTime(), QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        QCOMPARE(p.Seleccion.value("FechaHasta").toDateTime().date(), QDate(2024, 12, 31));
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(),
                 modo == 0 ? u("Ordenado Por: Por Ruta y Cliente") : u("Ordenado Por: Por Cliente, Familia y Artículo"));
        QCOMPARE(p.Seleccion.value("TotalizarPorRutaCliente").toInt(), modo == 0 ? 1 : 0);
        QCOMPARE(p.Seleccion.value("TotalizarPorAgenteCliente").toInt(), 0);
        QCOMPARE(p.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
        QCOMPARE(p.Seleccion.value("TotalizarPorArticulo").toInt(), 1);
        QCOMPARE(p.Seleccion.value("TipoListado").toInt(), modo == 0 ? 8730 : 8733);
        if (modo == 0) {
            // "Por Ruta y Cliente" with "Desc": route and customer descending.
            QStringList vistas;
            for (ds.first(); !ds.eof(); ds.next())
                vistas << ds.fieldByName(QStringLiteral("CODIGORUTA_ECFM"))->asString() + QLatin1Char('/')
                              + ds.fieldByName(QStringLiteral("CODIGOCLIENTE_ECFM"))->asString();
            QStringList ordenadas = vistas;
            std::sort(ordenadas.begin(), ordenadas.end(), std::greater<QString>());
            QCOMPARE(vistas, ordenadas);
        }
    }

    // A new database's family view, without "Regenerar", shows what regenerating gives: one row
    // per customer, family, year and document flag, every figure the same.
    void sinRegenerarLoMismoQueRegenerado()
    {
        auto filasCompletas = [](data::DataSet &ds) {
            QStringList l;
            for (ds.first(); !ds.eof(); ds.next()) {
                QStringList fila;
                for (int i = 0; i < ds.fieldCount(); ++i)
                    fila << ds.field(i)->asString();
                l << fila.join(QLatin1Char('|'));
            }
            l.sort();
            return l;
        };
        auto &f = abrir(0);
        QVERIFY(!f.CheckBoxRegenerarEstadisticas->isChecked());
        f.BotonConfirmar->click();
        data::DataSet &ds = *f.DatasetModo();
        QVERIFY(ds.isActive());
        const QStringList antes = filasCompletas(ds);
        QVERIFY(!antes.isEmpty());
        f.CheckBoxRegenerarEstadisticas->setChecked(true);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(QStringLiteral(" | "))));
        const QStringList despues = filasCompletas(ds);
        QCOMPARE(antes.size(), despues.size());
        QCOMPARE(antes, despues);
    }

    // Consolidated, the procedure runs for each company of the group with its own company, each
    // run committed, and the rows keep their company.
    void consolidado()
    {
        auto &f = abrir(1);
        QStringList pasos;
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        f.CheckBoxConsolidarEmpresas->setChecked(true);
        f.BotonConfirmar->click();
        QCOMPARE(pasos, (QStringList{"ejecutar 1", "commit 1", "ejecutar 2", "commit 2", "ejecutar 3", "commit 3"}));
        QSet<int> empresas;
        data::DataSet &ds = *f.DatasetModo();
        for (ds.first(); !ds.eof(); ds.next())
            empresas.insert(ds.fieldByName(QStringLiteral("IDEMPRESA_ECFM"))->asInteger());
        QCOMPARE(empresas, (QSet<int>{1, 2, 3}));
        QVERIFY(!f.CheckBoxConsolidarEmpresas->isChecked());
    }

    // The customer range reaches the procedure with its flag at 0: only that customer's rows are
    // rewritten; ticked, every customer's are.
    void rangoClientes()
    {
        e.modulos.ejecutar("UPDATE ESTADISTICA_CLI_FAM_ARTICULOS SET FECHA_ESTADISTICA_ECFM = '1999-01-01'");
        auto &f = abrir(1);
        TFormInforme::MarcarTodos(e.control<QCheckBox>("CheckBoxClientesTodos"), false);
        e.control<TqnDBEditLookup>("qnDBEditLookupClienteDesde")->setText(QStringLiteral("0000002"));
        f.BotonConfirmar->click();
        auto rehechas = [this](const char *donde) {
            return e.valor(QStringLiteral("SELECT COUNT(*) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 "
                                          "AND FECHA_ESTADISTICA_ECFM <> '1999-01-01' AND ")
                           + QLatin1String(donde))
                .toInt();
        };
        QVERIFY(rehechas("CODIGOCLIENTE_ECFM = '0000002'") > 0);
        QCOMPARE(rehechas("CODIGOCLIENTE_ECFM <> '0000002'"), 0);
        // Only that customer's rows are shown.
        QVERIFY(f.DatasetModo()->recordCount() > 0);
        for (f.DatasetModo()->first(); !f.DatasetModo()->eof(); f.DatasetModo()->next())
            QCOMPARE(f.DatasetModo()->fieldByName(QStringLiteral("CODIGOCLIENTE_ECFM"))->asString(),
                     QStringLiteral("0000002"));
        TFormInforme::MarcarTodos(e.control<QCheckBox>("CheckBoxClientesTodos"), true);
        f.CheckBoxRegenerarEstadisticas->setChecked(true);
        f.BotonConfirmar->click();
        QCOMPARE(rehechas("CODIGOCLIENTE_ECFM <> '0000002'") > 0, true);
    }

    // A database error of the regeneration stops the query and the print dialog; any other
    // error is reported and both follow.
    void erroresDeRegeneracion()
    {
        auto &f = abrir(0);
        f.CheckBoxRegenerarEstadisticas->setChecked(true);
        PasoRegeneracion = [](const QString &) { throw fb::Error(QStringLiteral("fallo del servidor")); };
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 0);
        QVERIFY(!f.DatasetModo()->isActive());
        QCOMPARE(e.avisos().size(), 1);
        QVERIFY(f.CheckBoxRegenerarEstadisticas->isChecked());

        PasoRegeneracion = [](const QString &) { throw std::runtime_error("otro fallo"); };
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().last().startsWith(QStringLiteral("Error al Regenerar ...\r\n")), qPrintable(e.avisos().join(QStringLiteral(" | "))));
        QCOMPARE(e.impresiones.size(), 1);
        QVERIFY(f.DatasetModo()->isActive());
    }

    // A failed query: "Error en la consulta", an empty grid, the boxes as they were and the
    // print dialog offering the selection record and the companies only.
    void consultaFallida()
    {
        e.modulos.ejecutar("ALTER TABLE ESTADISTICA_CLI_FAM_ARTICULOS DROP COMUNIDAD_ECFM");
        auto &f = abrir(0);
        f.CheckBoxConsolidarEmpresas->setChecked(true);
        QStringList simples;
        const auto antes = setManejadorMensajeSimple([&simples](const QString &t) { simples << t; });
        f.BotonConfirmar->click();
        setManejadorMensajeSimple(antes);
        QCOMPARE(e.modulos.grabador->mensajes.last().titulo, QStringLiteral("Error en la consulta"));
        QVERIFY(!f.DatasetModo()->isActive());
        QCOMPARE(f.Detalle->Rejilla->model()->rowCount(), 0);
        QVERIFY(f.CheckBoxConsolidarEmpresas->isChecked());
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.first().NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion"}));
    }

    void excelArticulos()
    {
        auto &f = abrir(1);
        QString prefijo;
        const auto antes = InstalarDialogoExportarExcel([&](data::DataSource *, const QString &p) { prefijo = p; });
        f.SpeedButtonExcel->click();
        InstalarDialogoExportarExcel(antes);
        QCOMPARE(prefijo, QStringLiteral("Excel_EstadisticasMensualesArticulo"));
    }
};

QTEST_MAIN(tst_TFormListadoEstadisticasFamilias)
#include "tst_tformlistadoestadisticasfamilias.moc"
