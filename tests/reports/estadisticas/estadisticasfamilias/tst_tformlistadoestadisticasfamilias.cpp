/*
 * Drives the family statistics form through its own controls in its three modes and checks the
 * grid's dataset, the notices and the recorded print dialog. Expected figures come from the sale
 * lines, read by separate SQL in ventas() and comparativa(). The fixture e is shared by all tests:
 * init() prepares the database, the session and the hooks for each test or data row, and cleanup()
 * undoes them. Tests open the form with abrir(mode), or with comparar(from, to) for the month
 * comparison, then press BotonConfirmar and read DatasetModo().
 */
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
#include "platform/sqldata/executehook.h"
#include "reports/comun/paginaresultado.h"
#include "reports/estadisticas/estadisticasfamilias/tformlistadoestadisticasfamilias.h"
#include "reports/estadisticas/comun/regeneracionestadisticas.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"
#include "tests/support/presentadorgrabador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <map>
#include <stdexcept>

namespace {

// The form's texts have accents, so expected literals are decoded as UTF-8; QLatin1String would
// turn each accented letter into two characters.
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

// The comparison's figures of company 1's lines, read apart: per article and month of a period
// (year, units in the article's stock unit, boxes, sales, cost, discounts, customers, volume);
// with YEAR for MONTH, per article and year.
const char *const kComparativa =
    "SELECT AR.IDARTICULOS, EXTRACT(%1 FROM A.FECHAALBARAN), EXTRACT(YEAR FROM A.FECHAALBARAN), "
    "SUM(IIF(COALESCE(AR.DOBLESTOCK, 0) <> 0, L.CANTIDADSTOCK2, L.CANTIDADSTOCK1)), SUM(L.CANTIDADCAJAS), "
    "SUM(L.IMPORTELINEA), SUM(L.PRECIOMEDIOCOSTE), SUM(L.IMPORTEDESCUENTOS), COUNT(DISTINCT A.CLIENTE), "
    "MAX(AR.VOLUMEN), SUM(L.CANTIDADSTOCK1) FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = "
    "A.IDALBARANESVENTA JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO WHERE A.EMPRESA = 1 AND "
    "A.FECHAALBARAN BETWEEN :DESDE AND :HASTA GROUP BY 1, 2, 3";

// One row of kComparativa, or several added up. The defaults of zero matter: a key absent from a
// period yields an empty Cifras, which stands for no sales there.
struct Cifras
{
    int anio = 0;
    double unidades = 0, cajas = 0, importe = 0, coste = 0, dto = 0, clientes = 0, volumen = 0, stock1 = 0;
    // Adds everything that accumulates. The volume belongs to the article, so it is replaced and
    // not added, and the year is left for the caller to set.
    void sumar(const Cifras &o)
    {
        unidades += o.unidades;
        cajas += o.cajas;
        importe += o.importe;
        coste += o.coste;
        dto += o.dto;
        clientes += o.clientes;
        stock1 += o.stock1;
        volumen = o.volumen;
    }
};

} // namespace

// The family statistics form: its three modes, the years, the default orderings, each mode's
// regeneration and query against sums of the lines, consolidation company by company, the
// failures of the regeneration and of the query, and what reaches the print dialog.
class tst_TFormListadoEstadisticasFamilias : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoEstadisticasFamilias> e;
    // Texts of the simple message boxes raised during the current test; cleanup() fails the test
    // if there are any.
    QStringList m_simples;
    ManejadorMensajeSimple m_mensajeSimpleAnterior;

    // Sets the final year to 2024 after opening. The first year follows it as 2023, so the yearly
    // modes cover 2023 to 2024 whatever the current date.
    TFormListadoEstadisticasFamilias &abrir(int modo)
    {
        auto &f = e.abrir([modo](auto &f) { f.Tipo_Entrada = modo; });
        f.RxSpinEditAnioFin->setValue(2024);
        return f;
    }

    // The rows of the grid's dataset: customer, family, article, year -> year's sales and boxes.
    static std::map<QString, std::pair<double, double>> filas(data::DataSet &ds, bool articulo)
    {
        // Keys have the shape customer/family/article/year and must match those of ventas(); in
        // mode 0 the article part is empty, as in 0000002/A//2024.
        std::map<QString, std::pair<double, double>> r;
        for (ds.first(); !ds.eof(); ds.next()) {
            const QString clave = ds.fieldByName(QStringLiteral("CODIGOCLIENTE_ECFM"))->asString() + QLatin1Char('/')
                                  + ds.fieldByName(QStringLiteral("CODIGOFAMILIA_ECFM"))->asString() + QLatin1Char('/')
                                  + (articulo ? ds.fieldByName(QStringLiteral("CODIGOARTICULO_ECFM"))->asString()
                                              : QString())
                                  + QLatin1Char('/') + ds.fieldByName(QStringLiteral("ANIO_ECFM"))->asString();
            // A repeated key would silently overwrite the first row and hide a grouping error. The
            // QTest check macros return without a value, which this function cannot do, hence the
            // abort.
            if (r.count(clave))
                qFatal("two rows of %s", qPrintable(clave));
            r[clave] = {ds.fieldByName(QStringLiteral("IMPORTEVENTA_ANIO_ECFM"))->asFloat(),
                        ds.fieldByName(QStringLiteral("CANTIDAD_CAJAS_ANIO_ECFM"))->asFloat()};
        }
        return r;
    }
    std::map<QString, std::pair<double, double>> ventas(bool articulo)
    {
        // The placeholder becomes the article code or an empty constant. Grouping by the constant
        // adds up all articles of a family, which gives the rows expected in mode 0 from the same
        // statement.
        std::map<QString, std::pair<double, double>> r;
        const auto l = e.modulos.leer(QString::fromLatin1(kVentas).arg(articulo ? "AR.CODIGO" : "''"), {},
                                      [](fb::Statement &st) {
                                          return std::pair{QStringLiteral("%1/%2/%3/%4")
                                                               .arg(st.value(0).toString(), st.value(1).toString(),
                                                                    st.value(2).toString(), st.value(3).toString()),
                                                           std::pair{st.value(4).toDouble(), st.value(5).toDouble()}};
                                      });
        // No duplicate check is needed here, because the statement groups by exactly the four
        // columns that form the key.
        for (const auto &[clave, cifras] : l)
            r[clave] = cifras;
        return r;
    }
    static void comparar(const std::map<QString, std::pair<double, double>> &a,
                         const std::map<QString, std::pair<double, double>> &b)
    {
        // Equal sizes, together with every key of a being found in b, mean that both hold the same
        // keys, so one loop is enough.
        QCOMPARE(a.size(), b.size());
        for (const auto &[clave, cifras] : a) {
            // Must come before the two lines below, since at() throws on a missing key. A failure
            // here returns only from this helper; the test is marked as failed, but the caller
            // goes on.
            QVERIFY2(b.count(clave), qPrintable(clave));
            QVERIFY2(qAbs(b.at(clave).first - cifras.first) < 1e-6, qPrintable(clave));
            QVERIFY2(qAbs(b.at(clave).second - cifras.second) < 1e-6, qPrintable(clave));
        }
    }

    // By article and month ("id/month") the period's figures; by article alone (`porArticulo`) the
    // figures of every month added up, the rows of two calendar years included.
    QMap<QString, Cifras> comparativa(const QDateTime &desde, const QDateTime &hasta, bool porArticulo)
    {
        // Reads a period from the sale lines, grouped by article, by month or year, and by
        // calendar year, and then folds those rows into the map.
        QMap<QString, Cifras> r;
        const auto filas = e.modulos.leer(QString::fromLatin1(kComparativa).arg(porArticulo ? "YEAR" : "MONTH"),
                                          {{"DESDE", desde}, {"HASTA", hasta}},
                                          [](fb::Statement &st) {
                                              Cifras c;
                                              c.anio = st.value(2).toInt();
                                              c.unidades = st.value(3).toDouble();
                                              c.cajas = st.value(4).toDouble();
                                              c.importe = st.value(5).toDouble();
                                              c.coste = st.value(6).toDouble();
                                              c.dto = st.value(7).toDouble();
                                              c.clientes = st.value(8).toDouble();
                                              c.volumen = st.value(9).toDouble();
                                              c.stock1 = st.value(10).toDouble();
                                              // The second part of the key is a month or a year,
                                              // depending on the text put into the statement.
                                              return std::pair{QStringLiteral("%1/%2").arg(st.value(0).toInt()).arg(st.value(1).toInt()), c};
                                          });
        for (const auto &[clave, c] : filas) {
            // By article alone, the part after the slash is cut off, so 3/2023 and 3/2024 both
            // land in key 3 and are added. Distinct customers are counted per calendar year and
            // then added: a customer buying in both years counts twice.
            Cifras &x = r[porArticulo ? clave.section(QLatin1Char('/'), 0, 0) : clave];
            x.sumar(c);
            // With several rows for one key the year of the last one read stays.
            x.anio = c.anio;
        }
        return r;
    }

    // Mode 2 on a period of whole months of year N (the pickers under "Especificar").
    TFormListadoEstadisticasFamilias &comparar(QDate desde, QDate hasta)
    {
        // Overload of the map comparison above, told apart by its arguments. It returns the open
        // form with the period set but nothing run yet.
        auto &f = abrir(2);
        // Index 3 is "Especificar". It is chosen before the days are written, because the form
        // opens on a month and the pickers then hold that month's days.
        f.suiRadioGroupFechas->setItemIndex(3);
        f.suiRadioGroupFechasClick();
        f.DateTimePickerFechaDesde->setDate(desde);
        f.DateTimePickerFechaHasta->setDate(hasta);
        return f;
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
        // init() runs once for each data row too. The upgrade is chosen by the row name "families"
        // or by test name, so renaming any of these changes what the session runs. Tests without
        // rows have a null tag, which becomes an empty array and does not match.
        const QByteArray prueba = QTest::currentTestFunction();
        e.modulos.abrirSesion(1, QByteArray(QTest::currentDataTag()) == "families" || prueba == "erroresDeRegeneracion"
                                     || prueba == "consultaFallida" || prueba == "sinRegenerarLoMismoQueRegenerado");
        AsignarDerechosSesion();
        // The hook is global and outlives a test, so it is emptied before the next one starts.
        PasoRegeneracion = nullptr;
        // A statement that cannot be prepared is told in a box of its own: recorded here, so that
        // the test fails at once instead of waiting on the box.
        m_simples.clear();
        // The previous handler is kept so that cleanup() can put it back; the lambda installed
        // here writes into this object.
        m_mensajeSimpleAnterior = setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
    }
    void cleanup()
    {
        // Tests install lambdas that refer to their own local variables, which no longer exist at
        // this point, so the hook is dropped before anything else.
        PasoRegeneracion = nullptr;
        setManejadorMensajeSimple(m_mensajeSimpleAnterior);
        e.liberar();
        // Comes last because a failing check returns at once, and the handler and the form must be
        // released either way.
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(QStringLiteral(" | "))));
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
        // Mode 0 is the one that starts with the regenerate box unticked, so tests that need
        // regeneration in this mode tick it themselves.
        QTest::newRow("0") << 0 << u("Estadística:  Ventas Clientes / Familias por Meses")
                           << "qnDBGridEstadisticasMensualesFamilia" << "QEstadisticasClientesFamilia" << 8730
                           << "Excel_EstadisticasMensualesFamilia"
                           << QStringList{"RadioGroupAgrupacion", "CheckBoxRegenerarEstadisticas",
                                          "CheckBoxConsolidarEmpresas", "qnDBEditLookupFormaPagoDesde"}
                           << QStringList{"LabelOrdenadorPor", "qnRadioGroupClientesBloqueados",
                                          "qnDBEditLookupArticuloDesde", "qnDBEditLookupTipoCliDesde", "AlmacenesDesde",
                                          "RadioButtonYearDesde", "RadioButtonYearHasta"}
                           << false;
        // Titles are compared character for character, so the spaces and spelling here have to
        // stay equal to the form's.
        QTest::newRow("1") << 1 << u("Estadística:  Ventas Clientes / Familias / Atículos por Meses")
                           << "qnDBGridEstadisticasMensualesArticulo" << "QEstadisticasClientesFamiliaArticulo" << 8733
                           << "Excel_EstadisticasMensualesArticulo"
                           << QStringList{"LabelOrdenadorPor", "CheckBoxRegenerarEstadisticas",
                                          "CheckBoxConsolidarEmpresas", "qnDBEditLookupArticuloDesde"}
                           << QStringList{"RadioGroupAgrupacion", "qnRadioGroupClientesBloqueados",
                                          "qnDBEditLookupTipoCliDesde", "AlmacenesDesde", "RadioButtonYearDesde",
                                          "RadioButtonYearHasta"}
                           << true;
        // In mode 2 the regenerate box is hidden and still ticked, so both the visibility and the
        // state are checked.
        QTest::newRow("2") << 2 << u("Estadística:  Comparativa Ventas Familias / Atículos por Meses")
                           << "qnDBGridComparativaVentasPorMes" << "RxComparativaVentasPorMes" << 8734
                           << "Excel_ComparativaVentasPorMes"
                           << QStringList{"LabelOrdenadorPor", "qnRadioGroupClientesBloqueados",
                                          "qnDBEditLookupArticuloDesde", "qnDBEditLookupTipoCliDesde", "AlmacenesDesde",
                                          "RadioButtonYearDesde", "RadioButtonYearHasta"}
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
        // isVisibleTo() asks whether the control would show if the form were shown, so the answer
        // does not depend on the window really being on screen.
        for (const QString &n : visibles)
            QVERIFY2(e.control(qPrintable(n))->isVisibleTo(&f), qPrintable(n));
        for (const QString &n : ocultos)
            QVERIFY2(!e.control(qPrintable(n))->isVisibleTo(&f), qPrintable(n));
        QCOMPARE(f.CheckBoxRegenerarEstadisticas->isChecked(), regenerar);
        if (modo == 1)
            QCOMPARE(f.LabelOrdenadorPor->text(), u("Cliente, Clase Envase, Familia y Artículo"));

        // "Año Hasta" moves "Año Desde", not the other way.
        f.RxSpinEditAnioFin->setValue(2015);
        // 2015 - 1 = 2014. Setting the first year to 2010 afterwards leaves 2015 in place, so a
        // span of more than two years remains possible.
        QCOMPARE(f.RxSpinEditAnioInicio->value(), 2014);
        f.RxSpinEditAnioInicio->setValue(2010);
        QCOMPARE(f.RxSpinEditAnioFin->value(), 2015);
    }

    // The ordering lists, the printed ordering and the grouping flag of each grouping of mode 0.
    void ordenPorAgrupacion()
    {
        auto &f = abrir(0);
        // Each case points at the flag that its grouping must set, so the loop can check that flag
        // by address.
        const QList<std::tuple<int, QStringList, QString, int *>> casos = {
            {0, {"Cod Agente Cliente", "Cod Cliente"}, "Por Agente y Cliente", &f.TotalizarPorAgenteCliente},
            {1, {"Cod Zona", "Cod Cliente"}, "Por Zona y Cliente", &f.TotalizarPorZonaCliente},
            {2, {"Cod Ruta", "Cod Cliente"}, "Por Ruta y Cliente", &f.TotalizarPorRutaCliente}};
        for (const auto &[indice, items, etiqueta, bandera] : casos) {
            f.RadioGroupAgrupacion->setItemIndex(indice);
            // The method is called directly after setting the index; the checks below cover its
            // result and not the click that leads to it.
            f.OrdenPorAgrupacion();
            QCOMPARE(f.ListasOrden->Orden(), items);
            QCOMPARE(f.LabelOrdenaporPorTexto, etiqueta);
            // The three flags must add up to 1: the same form goes through all groupings, so a
            // flag left over from the previous one would give 2.
            QCOMPARE(f.TotalizarPorAgenteCliente + f.TotalizarPorZonaCliente + f.TotalizarPorRutaCliente, 1);
            QCOMPARE(*bandera, 1);
            // The count of available fields stays the same after each change, so the choices of
            // one grouping do not pile up on those of the next.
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
        // Index 2 groups by route in mode 0. Mode 1 gets the same index, and the label and flag
        // expected below show that it has no effect there.
        f.RadioGroupAgrupacion->setItemIndex(2);
        // Needed for mode 0, whose box starts unticked; in mode 1 it is ticked already.
        f.CheckBoxRegenerarEstadisticas->setChecked(true);
        f.BotonConfirmar->click();
        // Any notice ends the test here with its text, before the dataset is read.
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(QStringLiteral(" | "))));
        data::DataSet &ds = *f.DatasetModo();
        QVERIFY(ds.isActive());
        comparar(ventas(modo == 1), filas(ds, modo == 1));
        // A successful run unticks the box, so a second press would only query; tests that
        // regenerate twice must tick it again.
        QVERIFY(!f.CheckBoxRegenerarEstadisticas->isChecked());
        QCOMPARE(f.PaginaActiva(), f.TabSheetDetalle);

        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, modo == 0 ? 8730 : 8733);
        QVERIFY(p.NombresDatasets.contains(ds.objectName()));
        // The print dialog must get the grid's own dataset as its principal one, compared by
        // address and not just by name.
        QCOMPARE(p.Principal, &ds);
        QCOMPARE(p.Seleccion.value("FechaDesde").toDateTime(), QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        // Only the day is compared at this end, while the start above must also be exactly
        // midnight.
        QCOMPARE(p.Seleccion.value("FechaHasta").toDateTime().date(), QDate(2024, 12, 31));
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(),
                 modo == 0 ? u("Ordenado Por: Por Ruta y Cliente") : u("Ordenado Por: Por Cliente, Familia y Artículo"));
        // The route flag follows the grouping chosen in mode 0 and is 0 in mode 1, whereas the
        // family and article flags below are 1 in both.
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
            // Sorting the joined text orders by route and then customer: the slash sorts below
            // digits and letters, so a route code that begins a longer one keeps its place.
            std::sort(ordenadas.begin(), ordenadas.end(), std::greater<QString>());
            QCOMPARE(vistas, ordenadas);
        }
    }

    // A new database's family view, without "Regenerar", shows what regenerating gives: one row
    // per customer, family, year and document flag, every figure the same.
    void sinRegenerarLoMismoQueRegenerado()
    {
        // Turns each row into one text with all its fields and sorts the rows, so that two runs
        // can be compared whatever their order. A list, unlike a set, keeps repeated rows.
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
        // The first run must read what the database already holds, so the test depends on mode 0
        // starting with this box unticked.
        QVERIFY(!f.CheckBoxRegenerarEstadisticas->isChecked());
        f.BotonConfirmar->click();
        data::DataSet &ds = *f.DatasetModo();
        QVERIFY(ds.isActive());
        const QStringList antes = filasCompletas(ds);
        // Two empty results would be equal and prove nothing.
        QVERIFY(!antes.isEmpty());
        f.CheckBoxRegenerarEstadisticas->setChecked(true);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(QStringLiteral(" | "))));
        const QStringList despues = filasCompletas(ds);
        // Compared before the contents, so a different number of rows is reported as such.
        QCOMPARE(antes.size(), despues.size());
        QCOMPARE(antes, despues);
    }

    // Consolidated, the procedure runs for each company of the group with its own company, each
    // run committed, and the rows keep their company.
    void consolidado()
    {
        auto &f = abrir(1);
        QStringList pasos;
        // Records each step that the regeneration announces. The lambda refers to a local list,
        // which is why cleanup() has to drop the hook.
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        f.CheckBoxConsolidarEmpresas->setChecked(true);
        // The regenerate box needs no tick here, since mode 1 opens with it ticked.
        f.BotonConfirmar->click();
        // The order matters as much as the steps: company 1 is committed before company 2 starts,
        // so a failure in a later company leaves the earlier ones stored.
        QCOMPARE(pasos, (QStringList{"ejecutar 1", "commit 1", "ejecutar 2", "commit 2", "ejecutar 3", "commit 3"}));
        QSet<int> empresas;
        data::DataSet &ds = *f.DatasetModo();
        // Collects the companies present in the rows, which shows that consolidating does not fold
        // them into one.
        for (ds.first(); !ds.eof(); ds.next())
            empresas.insert(ds.fieldByName(QStringLiteral("IDEMPRESA_ECFM"))->asInteger());
        QCOMPARE(empresas, (QSet<int>{1, 2, 3}));
        // The consolidation box is also cleared by a successful run; consultaFallida checks that a
        // failed query leaves it ticked.
        QVERIFY(!f.CheckBoxConsolidarEmpresas->isChecked());
    }

    // The customer range reaches the procedure with its flag at 0: only that customer's rows are
    // rewritten; ticked, every customer's are.
    void rangoClientes()
    {
        // Stamps every row with an old day. Whatever the regeneration writes gets another date, so
        // the rows that keep 1999-01-01 are those it did not touch.
        e.modulos.ejecutar("UPDATE ESTADISTICA_CLI_FAM_ARTICULOS SET FECHA_ESTADISTICA_ECFM = '1999-01-01'");
        auto &f = abrir(1);
        // Unticking the customers' "all" box puts their range to use. Only its lower end is typed
        // below, and the checks then expect customer 0000002 alone.
        TFormInforme::MarcarTodos(e.control<QCheckBox>("CheckBoxClientesTodos"), false);
        e.control<TqnDBEditLookup>("qnDBEditLookupClienteDesde")->setText(QStringLiteral("0000002"));
        f.BotonConfirmar->click();
        // Counts the rows of company 1 whose stamp has changed, limited by the condition that each
        // call adds.
        auto rehechas = [this](const char *donde) {
            return e.valor(QStringLiteral("SELECT COUNT(*) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 "
                                          "AND FECHA_ESTADISTICA_ECFM <> '1999-01-01' AND ")
                           + QLatin1String(donde))
                .toInt();
        };
        QVERIFY(rehechas("CODIGOCLIENTE_ECFM = '0000002'") > 0);
        // Zero here shows that the range reached the procedure; the row checks that follow could
        // pass on the query's own filter alone.
        QCOMPARE(rehechas("CODIGOCLIENTE_ECFM <> '0000002'"), 0);
        // Only that customer's rows are shown.
        QVERIFY(f.DatasetModo()->recordCount() > 0);
        for (f.DatasetModo()->first(); !f.DatasetModo()->eof(); f.DatasetModo()->next())
            QCOMPARE(f.DatasetModo()->fieldByName(QStringLiteral("CODIGOCLIENTE_ECFM"))->asString(),
                     QStringLiteral("0000002"));
        TFormInforme::MarcarTodos(e.control<QCheckBox>("CheckBoxClientesTodos"), true);
        // The first run cleared the box, and without ticking it again the second press would
        // regenerate nothing.
        f.CheckBoxRegenerarEstadisticas->setChecked(true);
        f.BotonConfirmar->click();
        // With all customers chosen, the rows left alone before must now have been rewritten.
        QCOMPARE(rehechas("CODIGOCLIENTE_ECFM <> '0000002'") > 0, true);
    }

    // A database error of the regeneration stops the query and the print dialog; any other
    // error is reported and both follow.
    void erroresDeRegeneracion()
    {
        auto &f = abrir(0);
        f.CheckBoxRegenerarEstadisticas->setChecked(true);
        // The hook throws at the first step it is told of, which stands in for a database error
        // without needing a broken database.
        PasoRegeneracion = [](const QString &) { throw fb::Error(QStringLiteral("fallo del servidor")); };
        f.BotonConfirmar->click();
        // Nothing may follow the database error: no print dialog, no open dataset, just one
        // notice, and the box still ticked for another try.
        QCOMPARE(e.impresiones.size(), 0);
        QVERIFY(!f.DatasetModo()->isActive());
        QCOMPARE(e.avisos().size(), 1);
        QVERIFY(f.CheckBoxRegenerarEstadisticas->isChecked());

        // An error of another type takes the other path. The box is still ticked from the failed
        // attempt, so this press regenerates again.
        PasoRegeneracion = [](const QString &) { throw std::runtime_error("otro fallo"); };
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().last().startsWith(QStringLiteral("Error al Regenerar ...\r\n")), qPrintable(e.avisos().join(QStringLiteral(" | "))));
        // The total is one because the first attempt recorded no print dialog; this one comes from
        // the second attempt.
        QCOMPARE(e.impresiones.size(), 1);
        QVERIFY(f.DatasetModo()->isActive());
    }

    // A failed query: "Error en la consulta", an empty grid, the boxes as they were and the
    // print dialog offering the selection record and the companies only.
    void consultaFallida()
    {
        // Dropping the column makes the query fail when it runs. The regenerate box stays unticked
        // in mode 0, so the query is the step that meets the changed table.
        e.modulos.ejecutar("ALTER TABLE ESTADISTICA_CLI_FAM_ARTICULOS DROP COMUNIDAD_ECFM");
        auto &f = abrir(0);
        f.CheckBoxConsolidarEmpresas->setChecked(true);
        QStringList simples;
        // This test expects a simple message, so it is caught in a local list. Left to the handler
        // of init(), it would reach m_simples and fail the test in cleanup().
        const auto antes = setManejadorMensajeSimple([&simples](const QString &t) { simples << t; });
        f.BotonConfirmar->click();
        // Restored right after the press, because the handler refers to a local list.
        setManejadorMensajeSimple(antes);
        QCOMPARE(e.modulos.grabador->mensajes.last().titulo, QStringLiteral("Error en la consulta"));
        QVERIFY(!f.DatasetModo()->isActive());
        // The grid is checked through its model as well as the dataset, as it must not go on
        // showing earlier rows.
        QCOMPARE(f.Detalle->Rejilla->model()->rowCount(), 0);
        QVERIFY(f.CheckBoxConsolidarEmpresas->isChecked());
        QCOMPARE(e.impresiones.size(), 1);
        // The dataset of the mode is absent, so a report of the failed query cannot be offered.
        QCOMPARE(e.impresiones.first().NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion"}));
    }

    // The period controls of mode 2: January of the current year at first; year N-1's own period
    // set by its radio button without touching the pickers, "Especificar" for it in fields and
    // pickers; February of a leap year; year N moved alone once year N-1 has its own period.
    void periodoComparativa()
    {
        // Opened without abrir(), which would set 2024: this test needs the year the form chooses
        // by itself, and everything below is relative to it.
        auto &f = e.abrir([](auto &f) { f.Tipo_Entrada = 2; });
        const int y = f.RxSpinEditAnioFin->value();
        // Builds the text expected in both period labels, including the two spaces before "Hasta
        // el".
        auto texto = [](QDate a, QDate b) {
            return a.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  Hasta el ") + b.toString(QStringLiteral("dd/MM/yyyy"));
        };
        QCOMPARE(f.RxSpinEditAnioInicio->value(), y - 1);
        // Just one of the two years can be edited at a time, the one whose radio button is chosen;
        // at first that is year N.
        QVERIFY(!f.RxSpinEditAnioInicio->isEnabled());
        QVERIFY(f.RadioButtonYearHasta->isChecked());
        QCOMPARE(f.RadioButtonYearHasta->text(), u("  Año"));
        QCOMPARE(f.RadioButtonYearDesde->text(), u("  Año N - 1"));
        // Index 0 is a month, 1 a quarter and 3 "Especificar", as the steps below use them.
        QCOMPARE(f.suiRadioGroupFechas->ItemIndex(), 0);
        // Only the month list shows.
        QVERIFY(f.suiComboBoxMes->isVisibleTo(&f));
        for (QWidget *w : std::initializer_list<QWidget *>{f.suiComboBoxTrimestre, f.suiComboBoxSemestre,
                                                           f.DateTimePickerFechaDesde, f.DateTimePickerFechaHasta})
            QVERIFY2(!w->isVisibleTo(&f), qPrintable(w->objectName()));
        QCOMPARE(f.suiRadioGroupFechas->title(), u("  Periodo  Año ") + QString::number(y));
        QCOMPARE(f.DateTimePickerFechaDesde->date(), QDate(y, 1, 1));
        QCOMPARE(f.DateTimePickerFechaHasta->date(), QDate(y, 1, 31));
        QCOMPARE(f.LabelSeleccionAnio->text(), texto(QDate(y, 1, 1), QDate(y, 1, 31)));
        // Null dates mean that year N-1 has no period of its own, and its period is then derived
        // from that of year N.
        QVERIFY(f.FechaDesde_N1.isNull() && f.FechaHasta_N1.isNull());
        QVERIFY(e.control("LabelSeleccionAnioN1")->isVisibleTo(&f));
        QVERIFY(!f.LabelAnioDesde->isVisibleTo(&f));

        // Year N-1, a quarter: its fields, the pickers as they were.
        f.RadioButtonYearDesde->click();
        // Choosing year N-1 swaps which year can be edited, and the title of the period group
        // names that year from then on.
        QVERIFY(f.RxSpinEditAnioInicio->isEnabled() && !f.RxSpinEditAnioFin->isEnabled());
        QCOMPARE(f.suiRadioGroupFechas->title(), u("  Periodo  Año ") + QString::number(y - 1));
        f.suiRadioGroupFechas->setItemIndex(1);
        f.suiRadioGroupFechasClick();
        f.suiComboBoxTrimestre->setCurrentIndex(1);
        // Setting the index by code does not emit activated(), which Qt sends only for a choice by
        // the user, so it is sent by hand. Index 1 is the second quarter, April to June.
        Q_EMIT f.suiComboBoxTrimestre->activated(1);
        QCOMPARE(f.FechaDesde_N1.date(), QDate(y - 1, 4, 1));
        QCOMPARE(f.FechaHasta_N1.date(), QDate(y - 1, 6, 30));
        QCOMPARE(f.LabelSeleccionAnioN1->text(), texto(QDate(y - 1, 4, 1), QDate(y - 1, 6, 30)));
        // The pickers still hold January of year N, so a preset for year N-1 is stored in its
        // fields alone.
        QCOMPARE(f.DateTimePickerFechaDesde->date(), QDate(y, 1, 1));
        QCOMPARE(f.DateTimePickerFechaHasta->date(), QDate(y, 1, 31));

        // "Especificar" for year N-1: the whole year in the fields and the pickers, and the notice.
        e.modulos.grabador->mensajes.clear();
        f.suiRadioGroupFechas->setItemIndex(3);
        f.suiRadioGroupFechasClick();
        // The list was cleared just before, so this single notice comes from choosing
        // "Especificar" for year N-1.
        QCOMPARE(e.modulos.grabador->mensajes.size(), 1);
        QCOMPARE(e.modulos.grabador->mensajes.first().titulo, u("Atención"));
        QCOMPARE(f.FechaDesde_N1.date(), QDate(y - 1, 1, 1));
        QCOMPARE(f.FechaHasta_N1.date(), QDate(y - 1, 12, 31));
        // Unlike the quarter above, this choice does write the pickers, because the user edits the
        // days of year N-1 there.
        QCOMPARE(f.DateTimePickerFechaDesde->date(), QDate(y - 1, 1, 1));
        QCOMPARE(f.DateTimePickerFechaHasta->date(), QDate(y - 1, 12, 31));
        // Back to year N, the pickers keep those days until changed.
        f.RadioButtonYearHasta->click();
        QCOMPARE(f.DateTimePickerFechaDesde->date(), QDate(y - 1, 1, 1));
        QVERIFY(f.RxSpinEditAnioFin->isEnabled() && !f.RxSpinEditAnioInicio->isEnabled());

        // February of a leap year ends on the 29th; year N moved, year N-1's period stays.
        f.suiRadioGroupFechas->setItemIndex(0);
        f.suiRadioGroupFechasClick();
        // Year N moves to 2028 before the month is chosen, so the February chosen next takes its
        // days from that year.
        f.RxSpinEditAnioFin->setValue(2028);
        f.suiComboBoxMes->setCurrentIndex(1);
        Q_EMIT f.suiComboBoxMes->activated(1);
        QCOMPARE(f.DateTimePickerFechaDesde->date(), QDate(2028, 2, 1));
        QCOMPARE(f.DateTimePickerFechaHasta->date(), QDate(2028, 2, 29));
        QCOMPARE(f.LabelSeleccionAnio->text(), texto(QDate(2028, 2, 1), QDate(2028, 2, 29)));
        // The year shown for N-1 follows to 2027, but its stored period stays in the earlier year
        // until it is chosen again.
        QCOMPARE(f.RxSpinEditAnioInicio->value(), 2027);
        QCOMPARE(f.FechaDesde_N1.date(), QDate(y - 1, 1, 1));
        QCOMPARE(f.FechaHasta_N1.date(), QDate(y - 1, 12, 31));
        // The form's fields hold days; the periods that a run uses go from midnight of the first
        // day to 23:59:59 of the last.
        const PeriodosComparativa p = f.PeriodosActuales();
        QCOMPARE(p.inicioN, QDateTime(QDate(2028, 2, 1), QTime(0, 0)));
        QCOMPARE(p.inicioN1, QDateTime(QDate(y - 1, 1, 1), QTime(0, 0)));
        QCOMPARE(p.finN1, QDateTime(QDate(y - 1, 12, 31), QTime(23, 59, 59)));

        // Year N-1's own days edited in the pickers while it is chosen go to its fields.
        f.RadioButtonYearDesde->click();
        f.suiRadioGroupFechas->setItemIndex(3);
        f.suiRadioGroupFechasClick();
        // Choosing "Especificar" again takes the year shown now, so the stored period becomes the
        // whole of 2027 and the older one is gone.
        QCOMPARE(f.FechaDesde_N1.date(), QDate(2027, 1, 1));
        f.DateTimePickerFechaHasta->setDate(QDate(2027, 3, 10));
        // From here on an edit in the pickers goes to the fields of year N-1, with no button
        // pressed in between.
        QCOMPARE(f.FechaHasta_N1.date(), QDate(2027, 3, 10));
        QCOMPARE(f.LabelSeleccionAnioN1->text(), texto(QDate(2027, 1, 1), QDate(2027, 3, 10)));

        // Shown again, no period of year N-1.
        f.FormShow();
        // Showing the form again must forget the period of year N-1, or an old one would affect
        // the next comparison unnoticed.
        QVERIFY(f.FechaDesde_N1.isNull());
    }

    // The periods a run reads: "Especificar" widened to whole months; February 2013 against
    // February 2012 up to the 28th, February 2012 up to the 29th against 28 February 2011.
    void periodosDeLaComparativa()
    {
        auto &f = comparar(QDate(2024, 1, 15), QDate(2024, 3, 10));
        PeriodosComparativa p = f.PeriodosActuales();
        // 15 January to 10 March becomes 1 January to 31 March, and year N-1, without a period of
        // its own, starts on the same day of 2023.
        QCOMPARE(p.inicioN, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        QCOMPARE(p.finN, QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
        QCOMPARE(p.inicioN1, QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        f.suiRadioGroupFechas->setItemIndex(0);
        f.suiRadioGroupFechasClick();
        f.suiComboBoxMes->setCurrentIndex(1);
        // For 2013 the periods end on 28 February 2013 and, although 2012 is a leap year, on 28
        // February 2012. For 2012 they end on the 29th and on 28 February 2011.
        for (int anio : {2013, 2012}) {
            f.RxSpinEditAnioFin->setValue(anio);
            p = f.PeriodosActuales();
            QCOMPARE(p.finN.date(), QDate(anio, 2, anio == 2012 ? 29 : 28));
            QCOMPARE(p.finN1, QDateTime(QDate(anio - 1, 2, 28), QTime(23, 59, 59)));
        }
    }

    // The comparison of November 2023 - January 2024 with the year before, once some notes of
    // company 1 moved a year back: every row's figures against sums of the lines read apart.
    void comparativaVentas()
    {
        // Runs before the form opens, so that the previous period has sales of its own; the flags
        // checked after the loop need articles sold in just one of the two periods.
        e.modulos.ejecutar("UPDATE ALBARANESVENTA SET FECHAALBARAN = DATEADD(-1 YEAR TO FECHAALBARAN) "
                           "WHERE IDALBARANESVENTA IN (3, 7, 8)");
        // Days in the middle of a month are given on purpose: the expected periods below start on
        // 1 November and end on 31 January.
        auto &f = comparar(QDate(2023, 11, 15), QDate(2024, 1, 10));
        f.BotonConfirmar->click();
        // Only notices that contain "Error" fail here; others are allowed.
        QVERIFY2(e.avisos().filter(QStringLiteral("Error")).isEmpty(), qPrintable(e.avisos().join(QStringLiteral(" | "))));
        data::DataSet &rx = *f.DatasetModo();
        QVERIFY(rx.isActive());
        const QDateTime inicio(QDate(2023, 11, 1), QTime(0, 0)), fin(QDate(2024, 1, 31), QTime(23, 59, 59));
        const QDateTime inicio1(QDate(2022, 11, 1), QTime(0, 0)), fin1(QDate(2023, 1, 31), QTime(23, 59, 59));
        // Keys are article/month without the year, so January 2024 and January 2023 of article 3
        // share the key 3/1 and are compared on one row.
        const QMap<QString, Cifras> n = comparativa(inicio, fin, false), n1 = comparativa(inicio1, fin1, false);
        // The accumulated figures start on 1 January of the year in which the period begins and
        // run to its end: all of 2023 plus January 2024 here, added by article.
        const QMap<QString, Cifras> acum = comparativa(QDateTime(QDate(2023, 1, 1), QTime(0, 0)), fin, true);
        const QMap<QString, Cifras> acum1 = comparativa(QDateTime(QDate(2022, 1, 1), QTime(0, 0)), fin1, true);
        QSet<QString> claves;
        for (const QString &k : n.keys() + n1.keys())
            claves.insert(k);
        // One row is expected for each article and month found in either period, so sales in only
        // one of them still give a row.
        QCOMPARE(rx.recordCount(), int(claves.size()));
        auto igual = [](double a, double b) { return qAbs(a - b) < 1e-6; };
        auto v = [&rx](const char *c) { return rx.fieldByName(QLatin1String(c))->asFloat(); };
        QStringList orden;
        // Each flag notes that a special case was met at least once; all four are required after
        // the loop, so the sample cannot quietly stop covering them.
        bool soloAnterior = false, soloActual = false, dobles = false, variosClientes = false;
        for (rx.first(); !rx.eof(); rx.next()) {
            const QString k = QStringLiteral("%1/%2").arg(rx.fieldByName(QStringLiteral("IDARTICULO_ECFM"))->asInteger())
                                  .arg(rx.fieldByName(QStringLiteral("MesNumero"))->asInteger());
            QVERIFY2(claves.contains(k), qPrintable(k));
            // A key missing from a period gives a Cifras full of zeros, so the same comparisons
            // hold for rows with sales in just one period.
            const Cifras a = n.value(k), b = n1.value(k);
            const QString art = k.section(QLatin1Char('/'), 0, 0);
            const Cifras ac = acum.value(art), ac1 = acum1.value(art);
            // The volume is an article's own figure, taken from whichever period has the article,
            // because the empty Cifras would give zero litres.
            const double volumen = n.contains(k) ? a.volumen : b.volumen;
            // A row shows the year of the current period if it has sales there, and otherwise that
            // of the previous one.
            QCOMPARE(rx.fieldByName(QStringLiteral("ANIO_ECFM"))->asInteger(), n.contains(k) ? a.anio : b.anio);
            QVERIFY2(igual(v("CANTIDADSTOCK"), a.unidades) && igual(v("CANTIDADSTOCK_N1"), b.unidades), qPrintable(k));
            QVERIFY(igual(v("UnidadesDiferencia"), a.unidades - b.unidades));
            QVERIFY(igual(v("LitrosStock"), a.unidades * volumen) && igual(v("LitrosStock_N1"), b.unidades * volumen));
            QVERIFY(igual(v("LitrosDiferencia"), (a.unidades - b.unidades) * volumen));
            // 30 units against 20 give (30 - 20) * 100 / 20 = 50. With nothing before, the
            // division is avoided and the result is fixed at 100.
            QVERIFY(igual(v("PorcentajeDiferencia"), b.unidades != 0 ? (a.unidades - b.unidades) * 100 / b.unidades : 100));
            QVERIFY(igual(v("CANTIDADCAJAS"), a.cajas) && igual(v("CANTIDADCAJAS_N1"), b.cajas));
            QVERIFY(igual(v("IMPORTEVENTA"), a.importe) && igual(v("IMPORTEVENTA_N1"), b.importe));
            QVERIFY(igual(v("COSTEVENTA"), a.coste) && igual(v("COSTEVENTA_N1"), b.coste));
            QVERIFY(igual(v("IMPORTEDTOVENTA"), a.dto) && igual(v("IMPORTEDTOVENTA_N1"), b.dto));
            QVERIFY(igual(v("TotalClientes"), a.clientes) && igual(v("TotalClientes_N1"), b.clientes));
            // The accumulation runs from 1 January to the end of the whole period on every row.
            QVERIFY2(igual(v("ACUM_CANTIDADSTOCK"), ac.unidades) && igual(v("ACUM_CANTIDADSTOCK_N1"), ac1.unidades), qPrintable(k));
            QVERIFY(igual(v("Acum_UnidadesDiferencia"), ac.unidades - ac1.unidades));
            QVERIFY(igual(v("ACUM_LITROSSTOCK"), ac.unidades * volumen) && igual(v("ACUM_LITROSSTOCK_N1"), ac1.unidades * volumen));
            // The same rule on the accumulated units: an article with no accumulated units in the
            // previous period shows 100.
            QVERIFY(igual(v("Acum_PorcentajeDiferencia"),
                          ac1.unidades != 0 ? (ac.unidades - ac1.unidades) * 100 / ac1.unidades : 100));
            QVERIFY(igual(v("ACUM_CANTIDADCAJAS"), ac.cajas) && igual(v("ACUM_CANTIDADCAJAS_N1"), ac1.cajas));
            QVERIFY(igual(v("ACUM_IMPORTEVENTA"), ac.importe) && igual(v("ACUM_IMPORTEVENTA_N1"), ac1.importe));
            QVERIFY(igual(v("ACUM_COSTEVENTA"), ac.coste) && igual(v("ACUM_COSTEVENTA_N1"), ac1.coste));
            QVERIFY(igual(v("Acum_TotalClientes"), ac.clientes) && igual(v("Acum_TotalClientes_N1"), ac1.clientes));
            if (!n.contains(k)) {
                soloAnterior = true;
                QVERIFY(v("UnidadesDiferencia") < 0);
                // With no units now and 20 before, (0 - 20) * 100 / 20 = -100.
                QCOMPARE(v("PorcentajeDiferencia"), -100.0);
            }
            if (!n1.contains(k)) {
                soloActual = true;
                QCOMPARE(v("PorcentajeDiferencia"), 100.0);
            }
            // For these articles the units come from the second stock quantity, so they must
            // differ from the sum of the first; equal figures would mean the wrong column was
            // read.
            if (rx.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() && n.contains(k)) {
                dobles = true;
                QVERIFY(!igual(v("CANTIDADSTOCK"), a.stock1));
            }
            variosClientes = variosClientes || v("TotalClientes") > 1;
            // The customer counts are whole numbers and show as such.
            for (const char *c : {"TotalClientes", "TotalClientes_N1", "Acum_TotalClientes", "Acum_TotalClientes_N1"})
                QCOMPARE(rx.fieldByName(QLatin1String(c))->displayText(), QString::number(qRound(v(c))));
            // The month's name has to agree with the number on the same row, since the key above
            // was checked with the number only.
            QCOMPARE(rx.fieldByName(QStringLiteral("Mes"))->asString(),
                     NombreMesComparativa(rx.fieldByName(QStringLiteral("MesNumero"))->asInteger()));
            if (rx.fieldByName(QStringLiteral("CODIGOARTICULO_ECFM"))->asString() == QStringLiteral("AR0005"))
                QCOMPARE(rx.fieldByName(QStringLiteral("CODIGOFAMILIA_ECFM"))->asString(), QStringLiteral("SF"));
            // Family and article joined, in row order, to be compared with a sorted copy after the
            // loop.
            orden << rx.fieldByName(QStringLiteral("CODIGOFAMILIA_ECFM"))->asString() + QLatin1Char('/')
                         + rx.fieldByName(QStringLiteral("CODIGOARTICULO_ECFM"))->asString();
        }
        QVERIFY(soloAnterior && soloActual && dobles && variosClientes);
        QStringList ordenadas = orden;
        std::sort(ordenadas.begin(), ordenadas.end());
        QCOMPARE(orden, ordenadas);
        QCOMPARE(f.LabelOrdenadorPor->text(), u("Cód. Familia y Cód. Artículo"));

        // AR0003 in January 2024: three lines of two customers.
        QCOMPARE(n.value(QStringLiteral("3/1")).clientes, 2.0);

        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, 8734);
        QCOMPARE(p.Principal, &rx);
        QVERIFY(p.NombresDatasets.contains(QStringLiteral("RxComparativaVentasPorMes")));
        // The printed ordering is the text of the label on the form with its prefix, so both have
        // to change together.
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(), u("Ordenado Por: Cód. Familia y Cód. Artículo"));
    }

    // Year N-1's own period of other months: December 2023 against November 2023, each article's
    // December paired with its November on one row.
    void comparativaConPeriodoPropio()
    {
        auto &f = abrir(2);
        f.RxSpinEditAnioFin->setValue(2023);
        // Year N-1 has to be chosen before its year and month are set: its year can be edited only
        // then, and the month goes to the chosen year.
        f.RadioButtonYearDesde->click();
        // Both years become 2023. Setting the final year had moved this one to 2022, so the order
        // of the two assignments matters.
        f.RxSpinEditAnioInicio->setValue(2023);
        f.suiComboBoxMes->setCurrentIndex(10);
        // Index 10 is November. The handler is called directly, since setting the index by code
        // does not count as a choice by the user.
        f.suiComboBoxMesClick(0);
        f.RadioButtonYearHasta->click();
        f.suiComboBoxMes->setCurrentIndex(11);
        f.suiComboBoxMesClick(0);
        // Choosing December for year N must leave the November stored for year N-1 as it was.
        QCOMPARE(f.FechaDesde_N1.date(), QDate(2023, 11, 1));
        f.BotonConfirmar->click();
        const QMap<QString, Cifras> n = comparativa(QDateTime(QDate(2023, 12, 1), QTime(0, 0)),
                                                    QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)), false);
        const QMap<QString, Cifras> n1 = comparativa(QDateTime(QDate(2023, 11, 1), QTime(0, 0)),
                                                     QDateTime(QDate(2023, 11, 30), QTime(23, 59, 59)), false);
        // The months of the two periods differ, so keys like 3/12 and 3/11 would never meet; the
        // rows are counted by article alone.
        QSet<QString> articulos;
        for (const QString &k : n.keys() + n1.keys())
            articulos.insert(k.section(QLatin1Char('/'), 0, 0));
        data::DataSet &rx = *f.DatasetModo();
        QCOMPARE(rx.recordCount(), int(articulos.size()));
        int ambos = 0;
        for (rx.first(); !rx.eof(); rx.next()) {
            const QString art = rx.fieldByName(QStringLiteral("IDARTICULO_ECFM"))->asString();
            // An article sold in just one of the two months gets zero for the other.
            const double a = n.value(art + QStringLiteral("/12")).unidades, b = n1.value(art + QStringLiteral("/11")).unidades;
            QVERIFY2(qAbs(rx.fieldByName(QStringLiteral("CANTIDADSTOCK"))->asFloat() - a) < 1e-6, qPrintable(art));
            QVERIFY2(qAbs(rx.fieldByName(QStringLiteral("CANTIDADSTOCK_N1"))->asFloat() - b) < 1e-6, qPrintable(art));
            // Counts the articles sold in both months; the check after the loop needs one at
            // least, as pairing is the point of the test.
            ambos += a != 0 && b != 0;
        }
        QVERIFY(ambos > 0);
    }

    // Zone and route used: rows split and sorted by zone and route codes, the ordering text says
    // so; the zone range leaves out the zones outside it.
    void comparativaPorZonaYRuta()
    {
        auto &f = comparar(QDate(2023, 10, 1), QDate(2024, 1, 31));
        for (const char *todos : {"CheckBoxZonasTodos", "CheckBoxRutasTodas"})
            TFormInforme::MarcarTodos(e.control<QCheckBox>(todos), false);
        // From 02 to ZZ leaves out the zones whose codes sort below 02.
        e.control<TqnDBEditLookup>("qnDBEditLookupZonaDesde")->setText(QStringLiteral("02"));
        e.control<TqnDBEditLookup>("qnDBEditLookupZonaHasta")->setText(QStringLiteral("ZZ"));
        // The empty lower end lets in every route up to ZZ. The total below has no route
        // condition, so this range is expected to drop no sales.
        e.control<TqnDBEditLookup>("qnDBEditLookupRutaDesde")->setText(QString());
        e.control<TqnDBEditLookup>("qnDBEditLookupRutaHasta")->setText(QStringLiteral("ZZ"));
        f.BotonConfirmar->click();
        data::DataSet &rx = *f.DatasetModo();
        QStringList orden;
        QSet<QString> zonas;
        for (rx.first(); !rx.eof(); rx.next()) {
            zonas.insert(rx.fieldByName(QStringLiteral("CODIGOZONA_ECFM"))->asString());
            // The four codes are joined in the order in which the rows must be sorted, zone first.
            orden << QStringList{rx.fieldByName(QStringLiteral("CODIGOZONA_ECFM"))->asString(),
                                 rx.fieldByName(QStringLiteral("CODIGORUTA_ECFM"))->asString(),
                                 rx.fieldByName(QStringLiteral("CODIGOFAMILIA_ECFM"))->asString(),
                                 rx.fieldByName(QStringLiteral("CODIGOARTICULO_ECFM"))->asString()}
                         .join(QLatin1Char('/'));
        }
        // The exact set matters both ways: a zone below 02 must not appear, and those inside the
        // range must not be lost.
        QCOMPARE(zonas, (QSet<QString>{"02", "03", "04"}));
        QStringList ordenadas = orden;
        std::sort(ordenadas.begin(), ordenadas.end());
        QCOMPARE(orden, ordenadas);
        QCOMPARE(f.LabelOrdenadorPor->text(), u("Cód. Zona, Cód. Ruta, Cód. Familia y Cód. Artículo"));
        // The sales of those zones' customers in the period, and no other.
        const double ventas = e.valor(QStringLiteral(
                                          "SELECT SUM(L.IMPORTELINEA) FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L ON "
                                          "L.ALBARANVENTA = A.IDALBARANESVENTA JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE "
                                          "JOIN ZONAS Z ON Z.IDZONAS = C.ZONA WHERE A.EMPRESA = 1 AND Z.CODIGO >= '02' AND "
                                          "A.FECHAALBARAN BETWEEN '2023-10-01' AND '2024-01-31 23:59:59'"))
                                  .toDouble();
        // Adding the rows up shows that the split by zone and route neither repeats nor loses a
        // sale.
        double suma = 0;
        for (rx.first(); !rx.eof(); rx.next())
            suma += rx.fieldByName(QStringLiteral("IMPORTEVENTA"))->asFloat();
        QVERIFY(qAbs(suma - ventas) < 1e-6);
    }

    // Days out of order within one month are no reversed period: the run reads whole months.
    void mismoMesAdmitido()
    {
        // The last day comes before the first, but both widen to December 2023, which is a valid
        // period.
        auto &f = comparar(QDate(2023, 12, 20), QDate(2023, 12, 5));
        // comparar() opens with 2024 as year N, so it is brought to the year of the days chosen.
        f.RxSpinEditAnioFin->setValue(2023);
        // Asked before the press, so that a refusal shows the form's own message as the cause of
        // the failure.
        QVERIFY2(f.ErrorSeleccion().isEmpty(), qPrintable(f.ErrorSeleccion()));
        f.BotonConfirmar->click();
        QVERIFY(f.DatasetModo()->isActive());
        QVERIFY(f.DatasetModo()->recordCount() > 0);
    }

    // Bad input is refused before any statement of the comparison runs, naming the field, by
    // "  OBTENER EL LISTADO" and "Listado" alike: a reversed range, a code longer than its column,
    // year N's period reversed, year N-1's period reversed.
    void seleccionNoValidaComparativa_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("campo");
        // The number picks the branch of the switch in the test, and the text is the field that
        // the message has to name.
        QTest::newRow("zone reversed") << 0 << "Zonas";
        QTest::newRow("customer type too long") << 1 << "Tipo Clientes";
        QTest::newRow("year N reversed") << 2 << u("Selección Año");
        QTest::newRow("year N-1 reversed") << 3 << u("Selección Año N -1");
    }
    void seleccionNoValidaComparativa()
    {
        QFETCH(int, caso);
        QFETCH(QString, campo);
        auto &f = abrir(2);
        switch (caso) {
        case 0:
            TFormInforme::MarcarTodos(e.control<QCheckBox>("CheckBoxZonasTodos"), false);
            e.control<TqnDBEditLookup>("qnDBEditLookupZonaDesde")->setText(QStringLiteral("ZZ"));
            e.control<TqnDBEditLookup>("qnDBEditLookupZonaHasta")->setText(QStringLiteral("AA"));
            break;
        case 1:
            TFormInforme::MarcarTodos(e.control<QCheckBox>("CheckBoxTiposCliTodos"), false);
            e.control<TqnDBEditLookup>("qnDBEditLookupTipoCliDesde")->setText(QStringLiteral("99999"));
            // The code has five characters. If the edit cuts it to four, a code that is too long
            // cannot be entered and the case is skipped, not failed.
            if (e.control<TqnDBEditLookup>("qnDBEditLookupTipoCliDesde")->text().size() <= 4)
                QSKIP("the edit takes no more than its column");
            break;
        case 2:
            // "Especificar" first, then the days: May to March stays reversed even when both ends
            // are widened to whole months.
            f.suiRadioGroupFechas->setItemIndex(3);
            f.suiRadioGroupFechasClick();
            f.DateTimePickerFechaDesde->setDate(QDate(2024, 5, 15));
            f.DateTimePickerFechaHasta->setDate(QDate(2024, 3, 10));
            break;
        default:
            // The reversed days are entered while year N-1 is chosen, so they are stored as its
            // own period.
            f.RadioButtonYearDesde->click();
            f.suiRadioGroupFechas->setItemIndex(3);
            f.suiRadioGroupFechasClick();
            f.DateTimePickerFechaDesde->setDate(QDate(2023, 5, 15));
            f.DateTimePickerFechaHasta->setDate(QDate(2023, 3, 10));
            // Year N back on a month: only year N-1's period is wrong.
            f.RadioButtonYearHasta->click();
            // Picking a month for year N replaces the reversed days left in the pickers, which
            // would otherwise make year N wrong too and hide which period was refused.
            f.suiRadioGroupFechas->setItemIndex(0);
            f.suiRadioGroupFechasClick();
            break;
        }
        QStringList sentencias;
        // Keeps only statements whose object is named after the comparison, so other queries of
        // the form do not count.
        data::setExecuteHook([&sentencias](QObject &origen) {
            if (origen.objectName().contains(QStringLiteral("Comparativa")))
                sentencias << origen.objectName();
        });
        // A failing check leaves the test at once, so the hook is removed by a destructor. It is
        // declared after the list the hook writes to and is therefore destroyed first.
        struct Quitar
        {
            ~Quitar() { data::setExecuteHook({}); }
        } quitar;
        for (QPushButton *b : {f.BotonConfirmar, f.SpeedButtonListadoConsulta}) {
            // Cleared on each pass, so the second way in has to give its own message and cannot
            // pass on the first one's.
            e.modulos.grabador->mensajes.clear();
            e.impresiones.clear();
            // The first pass presses the button; the second calls the print method itself.
            if (b == f.BotonConfirmar)
                b->click();
            else
                f.ImprimirEstadistica();
            QVERIFY(!e.modulos.grabador->mensajes.isEmpty());
            QCOMPARE(e.modulos.grabador->mensajes.last().titulo, u("Selección no válida"));
            const QString texto = e.modulos.grabador->mensajes.last().texto;
            // The field's name must be followed by a colon or by an opening parenthesis, as in
            // "Zonas:" or "Zonas (", so a mere mention elsewhere in the text is not enough.
            QVERIFY2(texto.contains(campo + QLatin1Char(':')) || texto.contains(campo + QStringLiteral(" (")),
                     qPrintable(texto));
            QVERIFY(e.impresiones.isEmpty());
        }
        // Checked once after both ways in: a refused selection must not have started any statement
        // of the comparison.
        QVERIFY2(sentencias.isEmpty(), qPrintable(sentencias.join(u',')));
        QVERIFY(!f.DatasetModo()->isActive());
    }

    // "Excel" opens the export once, with the mode's prefix.
    void excelArticulos()
    {
        auto &f = abrir(1);
        QStringList prefijos;
        // Takes the place of the export dialog and notes the prefix it is given; the earlier one
        // is put back after the press because the lambda refers to a local list.
        const auto antes = InstalarDialogoExportarExcel([&](data::DataSource *, const QString &p) { prefijos << p; });
        f.SpeedButtonExcel->click();
        InstalarDialogoExportarExcel(antes);
        // Comparing the whole list covers both points at once: the dialog opened a single time and
        // with the prefix of mode 1.
        QCOMPARE(prefijos, QStringList{QStringLiteral("Excel_EstadisticasMensualesArticulo")});
    }
};

// The form is made of widgets, so a full application object is needed here, unlike in the tests of
// the statements.
QTEST_MAIN(tst_TFormListadoEstadisticasFamilias)
#include "tst_tformlistadoestadisticasfamilias.moc"
