/*
 * Drives the monthly purchase statistics form, its reload decision, its cache file and its six
 * queries on a copy of the database, and compares the results with sums read straight from the
 * purchase lines. A database case calls sesion() for the company, then abrir() for a form pointed
 * at a temporary cache file, and then loads through CargarAcumuladosCompras() or a button; the
 * year's accumulated rows mean nothing before that load. Results are read from the form's grids
 * and from the queries of IBDatosCompras. An execute hook counts runs of the rebuild procedure in
 * m_procedimientos, which tells a rebuilt year from a skipped one. cleanup() releases the form and
 * deletes the cache file, so a case starts without the cache of the one before.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tibdatoscompras.h"
#include "core/routines/numeros.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataset.h"
#include "platform/sqldata/executehook.h"
#include "platform/sqldata/ibsql.h"
#include "platform/text/numberformat.h"
#include "reports/comun/paginaresultado.h"
#include "reports/estadisticas/acumuladosporlitros/tformacumuladosporlitrosdearticulos.h"
#include "reports/estadisticas/compraspormeses/consultacompraspormeses.h"
#include "reports/estadisticas/compraspormeses/tformestadisticacompraspormeses.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// QTest keeps the cells of a data table by meta type, so the struct has to be declared as one
// before decisionDeRecarga can use it as a column and fetch it back.
Q_DECLARE_METATYPE(EstadoCompraCargada)

namespace {

// Prefixes of the month columns, in calendar order. filasDelAnio relies on the position: index m
// stands for month m + 1, so index 10 gives NOVIEMBRE_IMPORTE and is compared with the lines whose
// date has month 11.
const char *const kMeses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO",
                              "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// The purchase lines of a year and scope as the test reads them: "article|supplier|month" ->
// amount, quantity 1, quantity 2.
struct Suma
{
    // The zero defaults carry meaning: a month without purchases is missing from the map, and
    // QMap::value then returns a Suma of zeros, which is what the accumulated row must hold. They
    // also let operator[] start a yearly sum from nothing.
    double importe = 0, cantidad1 = 0, cantidad2 = 0;
};

// Builds the condition that picks the delivery notes of a scope. It names the alias ALB, so a
// statement that takes it must join ALBARANESCOMPRA under that alias. Kind 1 keeps the notes with
// an invoice, 2 those without one, and other values add no condition.
QString ambito(int empresa, bool consolidar, int tipo)
{
    // Consolidating starts from a company, not from a group: the inner select finds the group of
    // `empresa` and the outer one lists the companies in it, so any company of a group gives the
    // same lines.
    QString w = consolidar ? QStringLiteral("ALB.EMPRESA IN (SELECT IDEMPRESAS FROM EMPRESAS WHERE GRUPOEMPRESAS = "
                                            "(SELECT GRUPOEMPRESAS FROM EMPRESAS WHERE IDEMPRESAS = %1))")
                                 .arg(empresa)
                           : QStringLiteral("ALB.EMPRESA = %1").arg(empresa);
    if (tipo == 1)
        w += QStringLiteral(" AND ALB.FACTURACOMPRA IS NOT NULL");
    else if (tipo == 2)
        w += QStringLiteral(" AND ALB.FACTURACOMPRA IS NULL");
    return w;
}

} // namespace

// The purchases by month: the load of a year (the cache file, the last movement, the reload
// decision, the server's rebuild against sums made from the purchase lines, the shown supplier),
// the six queries' ranges and bought condition on rows where they change the result, and the form:
// its footers, details, keys and prints.
class tst_TFormEstadisticaComprasPorMeses : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormEstadisticaComprasPorMeses> e;
    // Holds the cache file the forms use here, so that a run neither reads nor overwrites one that
    // belongs to a real installation. QTemporaryDir deletes the directory when the test object
    // goes.
    QTemporaryDir carpetaCache;
    // Runs of the rebuild procedure since the last reset. The hook set in initTestCase raises it;
    // cases that load more than once set it to 0 before the load they want to judge.
    int m_procedimientos = 0;

    // A session of `empresa` on a new copy, after the real schema upgrade (the accumulation table
    // exists only after it).
    void sesion(int empresa)
    {
        e.liberar();
        // Prints recorded by an earlier case would spoil the counts: tiposDeListado expects
        // exactly one after its first click and seleccionNoValida expects none.
        e.impresiones.clear();
        e.grabarServicios();
        e.modulos.preparar();
        e.modulos.abrirSesion(empresa, true);
        AsignarDerechosSesion();
        // Reset last, so that whatever runs while the session is opened does not count as a
        // rebuild of the case.
        m_procedimientos = 0;
    }

    QString cache() const { return carpetaCache.filePath(QStringLiteral("UltEstadisticaCompraMes.ini")); }

    TFormEstadisticaComprasPorMeses &abrir(int anio = 2023)
    {
        TFormEstadisticaComprasPorMeses &f = e.abrir();
        // The path must be in place before the first load, because the load both reads this file
        // to decide on the rebuild and writes it afterwards. Opening the form and setting the year
        // is all that happens here; the caller chooses the other options and loads.
        f.FicheroCache = cache();
        f.RxSpinEditAnio->setValue(anio);
        return f;
    }

    // The year's purchases as they stand: last movement and the three sums.
    EstadoCompraCargada ahora(int empresa, int anio, bool consolidar = false, int tipo = 0)
    {
        // An aggregate without GROUP BY returns one row even when no line matches, and COALESCE
        // turns its NULLs into 0. A year without purchases therefore gives zeros instead of a
        // missing state.
        const auto filas = e.modulos.leer(
            QStringLiteral("SELECT COALESCE(MAX(L.MOVIMIENTOALMACEN), 0), COALESCE(SUM(L.CANTIDADSTOCK1), 0), "
                           "COALESCE(SUM(L.CANTIDADSTOCK2), 0), COALESCE(SUM(L.IMPORTELINEA), 0) FROM LINEASALBARANCOMPRA L "
                           "JOIN ALBARANESCOMPRA ALB ON L.ALBARANCOMPRA = ALB.IDALBARANESCOMPRA "
                           "WHERE EXTRACT(YEAR FROM ALB.FECHAALBARAN) = %1 AND %2")
                .arg(anio)
                .arg(ambito(empresa, consolidar, tipo)),
            {}, [&](fb::Statement &st) {
                // This selection serves only to build the scope key; the lines themselves are
                // filtered by ambito(). The key is made with group 1, and the callers that write
                // it into a cache ask for company 1 without consolidating.
                SeleccionComprasPorMeses s;
                s.Consolidar = consolidar;
                s.TipoAlbaranes = tipo;
                return EstadoCompraCargada{empresa,
                                           anio,
                                           st.value(0).toInt(),
                                           st.value(1).toDouble(),
                                           st.value(2).toDouble(),
                                           st.value(3).toDouble(),
                                           AmbitoCompras(s, empresa, 1)};
            });
        return filas.value(0);
    }

    // The year in the section name is separate from the year stored inside it, so a case can write
    // a section for 2023 whose ANIO says 2022 and check that the load compares the stored value
    // too.
    void escribirCache(const EstadoCompraCargada &c, int anioSeccion)
    {
        QFile f(cache());
        // Truncate drops the sections of other years, so a case that needs two years in the file
        // writes this one first and adds the other with GuardarCacheCompras. A failing QVERIFY
        // returns from this helper only; the case is marked as failed but its remaining steps
        // still run.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Quantity 1 is written with a decimal comma and the other two reals with a point, so a
        // single file covers both notations: 12.5 becomes 12,500000 while 3.25 stays 3.250000.
        f.write(QStringLiteral("[ESTADISTICACOMPRASMES_%1]\r\nIDEMPRESA=%2\r\nANIO=%3\r\nIDULTIMOMOVIMIENTO=%4\r\n"
                               "UltimaCantidad_1_CompraCargada=%5\r\nUltimaCantidad_2_CompraCargada=%6\r\n"
                               "UltimoImporteDeCompraCargada=%7\r\nAMBITO=%8\r\n")
                    .arg(anioSeccion)
                    .arg(c.IdEmpresa)
                    .arg(c.Anio)
                    .arg(c.IdUltimoMovimiento)
                    .arg(QString::number(c.Cantidad1, 'f', 6).replace(QLatin1Char('.'), QLatin1Char(',')))
                    .arg(QString::number(c.Cantidad2, 'f', 6))
                    .arg(QString::number(c.Importe, 'f', 6))
                    .arg(c.Ambito)
                    .toLatin1());
    }

    int filasAnio(int anio)
    {
        return e.valor(QStringLiteral("SELECT COUNT(*) FROM ACUMULADOSCOMPRASMES WHERE ANIO = %1").arg(anio)).toInt();
    }

    // Rows, and the sum of TOTAL_IMPORTE, of one of the six queries built for `s`, on the session.
    QPair<int, double> leerConsulta(AcumuladoCompras q, const SeleccionComprasPorMeses &s)
    {
        // Uses the session's own database and transaction, as the form does, so a session must be
        // open. The query is built from the selection alone, without the form, which lets a case
        // try one range at a time.
        TqnIBQuery c;
        c.setDatabase(DatosSesion->BaseDatosTessara);
        c.setTransaction(DatosSesion->IBTransaccion);
        ConsultaAcumulado(q, s, AmbitoCompras(s, IdEmpresaSesion, IdGrupoEmpresasSesion)).aplicar(c);
        // Both parameters are set for the six queries alike so that one helper can run them. Where
        // a query is bound to a supplier or an article, its result is about supplier 01 or article
        // AR0001.
        c.setParam(QStringLiteral("PARCODIGOPROVEEDOR"), QStringLiteral("01"));
        c.setParam(QStringLiteral("PARCODIGOARTICULO"), QStringLiteral("AR0001"));
        c.open();
        int n = 0;
        double total = 0;
        // The row count is raised in the loop header together with next(), so it matches the rows
        // that were added up; an empty result returns 0 and 0.
        for (c.first(); !c.eof(); c.next(), ++n)
            total += c.fieldByName(QStringLiteral("TOTAL_IMPORTE"))->asFloat();
        c.close();
        return {n, total};
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        // The SQL is a list of lines, so it is joined before searching for the procedure's name.
        // Objects that are not an IBSQL fail the cast and are not counted. The lambda holds
        // `this`, which is why cleanupTestCase takes the hook away while the object still exists.
        data::setExecuteHook([this](QObject &o) {
            if (auto *s = qobject_cast<data::IBSQL *>(&o);
                s && s->sql.join(QLatin1Char(' ')).contains(QLatin1String("PRCARGARACUMULADOSCOMPRASMES")))
                ++m_procedimientos;
        });
    }
    void cleanupTestCase() { data::setExecuteHook({}); }
    void cleanup()
    {
        e.liberar();
        // The file name is the same for every case, so a file left behind could make the next load
        // skip a rebuild that the case expects.
        QFile::remove(cache());
    }

    // --- The reload decision -------------------------------------------------------------------

    void decisionDeRecarga_data()
    {
        QTest::addColumn<EstadoCompraCargada>("cargada");
        QTest::addColumn<bool>("omitir");
        // Must stay equal to `actual` in the test function below: the rows after it change one
        // value each, and a second difference would hide which one decided.
        const EstadoCompraCargada a{1, 2023, 40, 10.004, 2, 100.5, "E1/0"};
        QTest::newRow("all equal") << a << true;
        // With two decimals 10.0041 and 10.004 both become 10.00, 2.001 becomes 2.00 and 100.501
        // becomes 100.50, so small differences in the stored reals do not force a rebuild.
        QTest::newRow("equal after rounding to the quantity decimals")
            << EstadoCompraCargada{1, 2023, 40, 10.0041, 2.001, 100.501, "E1/0"} << true;
        QTest::newRow("no cache: everything 0") << EstadoCompraCargada{} << false;
        QTest::newRow("another company") << EstadoCompraCargada{2, 2023, 40, 10.004, 2, 100.5, "E1/0"} << false;
        QTest::newRow("another year") << EstadoCompraCargada{1, 2022, 40, 10.004, 2, 100.5, "E1/0"} << false;
        QTest::newRow("another last movement") << EstadoCompraCargada{1, 2023, 39, 10.004, 2, 100.5, "E1/0"} << false;
        // Just beyond the rounding: 10.01 against 10.00. The rows for quantity 2 (2.01 against
        // 2.00) and for the amount (100.51 against 100.50) sit at the same distance.
        QTest::newRow("another quantity 1") << EstadoCompraCargada{1, 2023, 40, 10.01, 2, 100.5, "E1/0"} << false;
        QTest::newRow("another quantity 2") << EstadoCompraCargada{1, 2023, 40, 10.004, 2.01, 100.5, "E1/0"} << false;
        QTest::newRow("another amount") << EstadoCompraCargada{1, 2023, 40, 10.004, 2, 100.51, "E1/0"} << false;
        QTest::newRow("another scope") << EstadoCompraCargada{1, 2023, 40, 10.004, 2, 100.5, "G1/0"} << false;
        // A file without the scope key reads as an empty scope, which matches no real one, so the
        // year is rebuilt even though the other six values agree.
        QTest::newRow("a cache without scope") << EstadoCompraCargada{1, 2023, 40, 10.004, 2, 100.5, ""} << false;
    }
    void decisionDeRecarga()
    {
        QFETCH(EstadoCompraCargada, cargada);
        QFETCH(bool, omitir);
        const EstadoCompraCargada actual{1, 2023, 40, 10.004, 2, 100.5, "E1/0"};
        // The last argument is the number of decimals to which quantities and amount are rounded
        // before they are compared.
        QCOMPARE(OmitirRecarga(cargada, actual, 2), omitir);
    }

    // The cache file: a missing file or section reads 0; reals with "," or "." read alike.
    void lecturaDeLaCache()
    {
        // No file exists at this point, so the reader has to return a zero state without failing.
        // A year of 0 can never equal the year asked for, which is how a missing cache leads to a
        // rebuild.
        QCOMPARE(LeerCacheCompras(cache(), 2023).Anio, 0);
        escribirCache({3, 2023, 77, 12.5, 3.25, 99.75}, 2023);
        const EstadoCompraCargada c = LeerCacheCompras(cache(), 2023);
        QCOMPARE(c.IdEmpresa, 3);
        QCOMPARE(c.Anio, 2023);
        QCOMPARE(c.IdUltimoMovimiento, 77);
        QCOMPARE(c.Cantidad1, 12.5);
        QCOMPARE(c.Cantidad2, 3.25);
        QCOMPARE(c.Importe, 99.75);
        // The file is there but has only the section of 2023. The year is part of the section
        // name, so asking for 2024 must not fall back on the values of another year.
        const EstadoCompraCargada otra = LeerCacheCompras(cache(), 2024);
        QCOMPARE(otra.Anio, 0);
        QCOMPARE(otra.IdUltimoMovimiento, 0);
    }

    // Saving a year's load rewrites that year's section alone: another year's section keeps what
    // it held, so loading that year again still skips the rebuild.
    void guardarConservaLosOtrosAnios()
    {
        // Written first because this helper replaces the whole file; the save that follows has to
        // add the section of 2023 beside it. Company, scope and figures differ between the two
        // years so that a mix-up would show.
        escribirCache({3, 2022, 77, 12.5, 3.25, 99.75, QStringLiteral("E3/2")}, 2022);
        QVERIFY(GuardarCacheCompras(cache(), {1, 2023, 40, 10.004, 2, 100.5, QStringLiteral("E1/1")}));
        const EstadoCompraCargada antes = LeerCacheCompras(cache(), 2022);
        QCOMPARE(antes.IdEmpresa, 3);
        QCOMPARE(antes.Anio, 2022);
        QCOMPARE(antes.IdUltimoMovimiento, 77);
        QCOMPARE(antes.Importe, 99.75);
        QCOMPARE(antes.Ambito, QStringLiteral("E3/2"));
        const EstadoCompraCargada nuevo = LeerCacheCompras(cache(), 2023);
        QCOMPARE(nuevo.IdUltimoMovimiento, 40);
        // The quantity comes back as 10.004 and not as 10.00: the file keeps the value unrounded,
        // and rounding belongs to the comparison in OmitirRecarga.
        QCOMPARE(nuevo.Cantidad1, 10.004);
        QCOMPARE(nuevo.Ambito, QStringLiteral("E1/1"));
    }

    // Without the cache file every load rebuilds; a cache that matches the year skips the rebuild
    // (the year's rows stay as they are); any key that differs rebuilds.
    void recargaSegunLaCache_data()
    {
        // Which part of the cached state is altered: -1 writes no file, 0 writes the true state,
        // and 1 to 6 change a single value each, as listed in the switch of the test.
        QTest::addColumn<int>("cambio");
        QTest::addColumn<bool>("recarga");
        QTest::newRow("no file") << -1 << true;
        QTest::newRow("matching") << 0 << false;
        QTest::newRow("another company") << 1 << true;
        QTest::newRow("another year") << 2 << true;
        QTest::newRow("another last movement") << 3 << true;
        QTest::newRow("another quantity") << 4 << true;
        QTest::newRow("another amount") << 5 << true;
        QTest::newRow("another scope") << 6 << true;
    }
    void recargaSegunLaCache()
    {
        QFETCH(int, cambio);
        QFETCH(bool, recarga);
        sesion(1);
        EstadoCompraCargada c = ahora(1, 2023);
        // A year without purchases would give 0 here, and the matching case would then prove
        // little, since an empty state would look almost the same.
        QVERIFY(c.IdUltimoMovimiento > 0);
        switch (cambio) {
        case 1: c.IdEmpresa = 2; break;
        case 2: c.Anio = 2022; break;
        case 3: c.IdUltimoMovimiento += 1; break;
        case 4: c.Cantidad1 += 1; break;
        case 5: c.Importe += 0.5; break;
        case 6: c.Ambito = QStringLiteral("G1/0"); break;
        default: break;
        }
        // The altered state always goes into the section of 2023, the year the form loads. For
        // case 2 the reader therefore finds a section, but one whose ANIO is 2022.
        if (cambio >= 0)
            escribirCache(c, 2023);
        // A row of the year the rebuild would remove.
        e.modulos.ejecutar("INSERT INTO ACUMULADOSCOMPRASMES (ANIO, ID_ARTICULOS, CODIGO, NOMBRE, DOBLESTOCK, "
                           "ID_PROVEEDORREAL, CODIGOPROVEEDORREAL, NOMBREPROVEEDORREAL) VALUES (2023, 1, 'AR0001', 'x', 0, "
                           "999, 'ZZ', 'Marca')");
        TFormEstadisticaComprasPorMeses &f = abrir();
        f.CargarAcumuladosCompras();
        QCOMPARE(f.Recargado, recarga);
        QCOMPARE(m_procedimientos, recarga ? 1 : 0);
        // The form keeps the year it found in the cache apart from the year it loads: 0 without a
        // file, 2022 in case 2 and 2023 in the others.
        QCOMPARE(f.AnyoDeCompraCargado, cambio < 0 ? 0 : c.Anio);
        // The row of supplier 999 matches no purchase line, so it survives only when the rebuild
        // is skipped. This checks the effect on the table, beside the flag and the procedure
        // count.
        QCOMPARE(e.valor("SELECT COUNT(*) FROM ACUMULADOSCOMPRASMES WHERE ID_PROVEEDORREAL = 999").toInt(),
                 recarga ? 0 : 1);
        // A load ends with the three main queries open and the three detail ones closed, whether
        // or not it rebuilt; the details open later, for the row the user is on.
        QVERIFY(IBDatosCompras->qAcumuladosPorProveedor->isActive());
        QVERIFY(IBDatosCompras->qAcumuladosCompraMes->isActive());
        QVERIFY(IBDatosCompras->qAcumuladosTotalesDeCompra->isActive());
        QVERIFY(!IBDatosCompras->qAcumuladosCompraMes2->isActive());
        QVERIFY(!IBDatosCompras->qAcumuladosPorProveedor2->isActive());
        QVERIFY(!IBDatosCompras->qAcumuladosTotalesDeCompra2->isActive());
    }

    // The last movement and sums the load compares: the session's company, or consolidating,
    // every company of its group and no other group's; the kind of delivery notes chosen.
    void ultimoMovimiento_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<int>("tipo");
        QTest::newRow("company, all") << false << 0;
        QTest::newRow("company, invoiced") << false << 1;
        QTest::newRow("group, all") << true << 0;
        QTest::newRow("group, not invoiced") << true << 2;
    }
    void ultimoMovimiento()
    {
        QFETCH(bool, consolidar);
        QFETCH(int, tipo);
        sesion(1);
        TFormEstadisticaComprasPorMeses &f = abrir();
        // Scope and kind are read when the load runs, so they have to be set before it.
        f.chkConsolidarEmpresas->setChecked(consolidar);
        f.rgFacturados->setItemIndex(tipo);
        f.CargarAcumuladosCompras();
        // The expected figures come from the test's own SQL and not from the form's, so the two
        // agree only if the form limits the lines to the same companies and the same kind of
        // delivery note.
        const EstadoCompraCargada c = ahora(1, 2023, consolidar, tipo);
        QCOMPARE(f.IdUltimoMovimientoCompra, c.IdUltimoMovimiento);
        QCOMPARE(f.UltimaCantidad_1_Compra, c.Cantidad1);
        QCOMPARE(f.UltimaCantidad_2_Compra, c.Cantidad2);
        QCOMPARE(f.UltimoImporteDeCompra, c.Importe);
        QCOMPARE(f.AnyoDeCompra, 2023);
        // the companies of the other group bought too: they are left out
        QVERIFY(ahora(4, 2023, true, tipo).Importe != 0 || tipo == 2);
    }

    // After a rebuild the year's rows equal the sums of the purchase lines by article, supplier and
    // month, for each kind of delivery note, for the company and for its group; each article of
    // the group not bought has its row of supplier 0.
    void filasDelAnio_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<int>("tipo");
        QTest::newRow("company 1, all") << 1 << false << 0;
        QTest::newRow("company 1, invoiced") << 1 << false << 1;
        QTest::newRow("company 1, not invoiced") << 1 << false << 2;
        QTest::newRow("company 3, invoiced") << 3 << false << 1;
        QTest::newRow("company 3, not invoiced") << 3 << false << 2;
        QTest::newRow("group 1, all") << 1 << true << 0;
        QTest::newRow("group 1, not invoiced") << 1 << true << 2;
    }
    void filasDelAnio()
    {
        QFETCH(int, empresa);
        QFETCH(bool, consolidar);
        QFETCH(int, tipo);
        sesion(empresa);
        TFormEstadisticaComprasPorMeses &f = abrir();
        f.chkConsolidarEmpresas->setChecked(consolidar);
        f.rgFacturados->setItemIndex(tipo);
        f.CargarAcumuladosCompras();
        QVERIFY(f.Recargado);

        // `esperado` has one entry for each article, supplier and month, and `anual` one for each
        // article and supplier, which is the key of an accumulated row. Lines without an article
        // are left out of both, as such a row needs one.
        QMap<QString, Suma> esperado;
        QMap<QString, Suma> anual;
        for (const auto &[clave, s] : e.modulos.leer(
                 QStringLiteral("SELECT L.ARTICULO, ALB.PROVEEDOR, EXTRACT(MONTH FROM ALB.FECHAALBARAN), SUM(L.IMPORTELINEA), "
                                "SUM(L.CANTIDADSTOCK1), SUM(L.CANTIDADSTOCK2) FROM LINEASALBARANCOMPRA L JOIN "
                                "ALBARANESCOMPRA ALB ON L.ALBARANCOMPRA = ALB.IDALBARANESCOMPRA WHERE "
                                "EXTRACT(YEAR FROM ALB.FECHAALBARAN) = 2023 AND L.ARTICULO IS NOT NULL AND %1 GROUP BY 1, 2, 3")
                     .arg(ambito(empresa, consolidar, tipo)),
                 {}, [](fb::Statement &st) {
                     return qMakePair(QStringLiteral("%1|%2|%3").arg(st.value(0).toInt()).arg(st.value(1).toInt()).arg(st.value(2).toInt()),
                                      Suma{st.value(3).toDouble(), st.value(4).toDouble(), st.value(5).toDouble()});
                 })) {
            esperado.insert(clave, s);
            // Cuts the month off the key: 12|3|11 becomes 12|3, so the months of a pair add up in
            // one entry.
            Suma &a = anual[clave.section(QLatin1Char('|'), 0, 1)];
            a.importe += s.importe;
            a.cantidad1 += s.cantidad1;
            a.cantidad2 += s.cantidad2;
        }

        QString columnas;
        // Four columns are added for each month, in a fixed order that the index arithmetic below
        // depends on. Changing the order here means changing the offsets there.
        for (const char *m : kMeses)
            columnas += QStringLiteral(", %1_IMPORTE, %1_CANTIDAD1, %1_CANTIDAD2, %1_CANTIDADCOMPRADA").arg(QLatin1String(m));
        const auto filas = e.modulos.leer(
            QStringLiteral("SELECT ID_ARTICULOS, ID_PROVEEDORREAL, TOTAL_IMPORTE, TOTAL_CANTIDAD1, TOTAL_CANTIDAD2%1 "
                           "FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023 AND ID_PROVEEDORREAL > 0")
                .arg(columnas),
            {}, [](fb::Statement &st) {
                QList<double> v;
                // Columns 0 and 1 form the key. The rest, 2 to 52, are the 3 yearly totals and 12
                // times 4 monthly values, 51 in all, so v[0] to v[2] are totals and the months
                // begin at v[3].
                for (int i = 2; i < 5 + 48; ++i)
                    v << st.value(i).toDouble();
                return qMakePair(QStringLiteral("%1|%2").arg(st.value(0).toInt()).arg(st.value(1).toInt()), v);
            });
        // Comparing the sizes catches a pair of article and supplier that has purchases but no
        // row; the loop below catches a row that has no purchases behind it.
        QCOMPARE(filas.size(), anual.size());
        for (const auto &[clave, v] : filas) {
            QVERIFY2(anual.contains(clave), qPrintable(clave));
            QCOMPARE(v[0], anual[clave].importe);
            QCOMPARE(v[1], anual[clave].cantidad1);
            QCOMPARE(v[2], anual[clave].cantidad2);
            for (int m = 0; m < 12; ++m) {
                // The key is rebuilt with the month from 1 to 12. When nothing was bought that
                // month the map gives zeros, so the row must hold 0 there and not a leftover
                // value.
                const Suma s = esperado.value(clave + QStringLiteral("|%1").arg(m + 1));
                // Offsets for month index m: January (0) uses v[3] to v[6] and November (10) uses
                // v[43] to v[46]. The fourth value, the bought quantity, must equal quantity 1.
                QCOMPARE(v[3 + 4 * m], s.importe);
                QCOMPARE(v[4 + 4 * m], s.cantidad1);
                QCOMPARE(v[5 + 4 * m], s.cantidad2);
                QCOMPARE(v[6 + 4 * m], s.cantidad1);
            }
        }
        // one row of supplier 0 for each article of the group not bought
        const int grupo = e.valor(QStringLiteral("SELECT GRUPOEMPRESAS FROM EMPRESAS WHERE IDEMPRESAS = %1").arg(empresa)).toInt();
        // The articles are counted over the whole group even when a single company is loaded,
        // because the rows of supplier 0 cover the group's articles.
        const int articulos =
            e.valor(QStringLiteral("SELECT COUNT(*) FROM ARTICULOS WHERE GRUPOEMPRESAS = %1").arg(grupo)).toInt();
        // A set, because an article bought from two suppliers has two keys in `anual` but must be
        // subtracted once from the group's articles.
        QSet<QString> comprados;
        for (const QString &k : anual.keys())
            comprados.insert(k.section(QLatin1Char('|'), 0, 0));
        QCOMPARE(e.valor("SELECT COUNT(*) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023 AND ID_PROVEEDORREAL = 0").toInt(),
                 articulos - int(comprados.size()));
        // The count alone could be right with the wrong articles, so this also makes sure that no
        // article has both a row of supplier 0 and a row of a real supplier.
        QCOMPARE(e.valor("SELECT COUNT(*) FROM ACUMULADOSCOMPRASMES A WHERE ANIO = 2023 AND ID_PROVEEDORREAL = 0 AND "
                         "EXISTS (SELECT 1 FROM ACUMULADOSCOMPRASMES B WHERE B.ANIO = 2023 AND B.ID_ARTICULOS = "
                         "A.ID_ARTICULOS AND B.ID_PROVEEDORREAL > 0)")
                     .toInt(),
                 0);
    }

    // A load writes what it loaded into the cache: the next load of the same year and scope,
    // with nothing changed, skips the rebuild; another scope of the same year rebuilds.
    void laCargaEscribeLaCache()
    {
        sesion(1);
        // The first load must find no cache; otherwise it could skip the rebuild and the checks
        // after it would say nothing about writing the file.
        QVERIFY(!QFile::exists(cache()));
        TFormEstadisticaComprasPorMeses &f = abrir();
        f.CargarAcumuladosCompras();
        QVERIFY(f.Recargado);
        const EstadoCompraCargada c = LeerCacheCompras(cache(), 2023);
        const EstadoCompraCargada esperado = ahora(1, 2023);
        QCOMPARE(c.IdEmpresa, 1);
        QCOMPARE(c.Anio, 2023);
        QCOMPARE(c.IdUltimoMovimiento, esperado.IdUltimoMovimiento);
        QCOMPARE(c.Importe, esperado.Importe);
        // The scope key joins the company and the kind of delivery note: E1/0 is company 1 with
        // all kinds. It is part of the comparison because two scopes of one year have different
        // rows.
        QCOMPARE(c.Ambito, QStringLiteral("E1/0"));
        f.CargarAcumuladosCompras();
        QVERIFY(!f.Recargado);
        f.rgFacturados->setItemIndex(1);
        f.CargarAcumuladosCompras();
        QVERIFY(f.Recargado);
        // There is one section for each year, so the invoiced load has replaced the scope E1/0 by
        // E1/1. Going back to all kinds would differ from the cache again and rebuild.
        QCOMPARE(LeerCacheCompras(cache(), 2023).Ambito, QStringLiteral("E1/1"));
    }

    // A cache file other users can write is not trusted: a planted file that matches the year
    // does not make the load skip the rebuild.
    void unaCacheQueOtrosPuedenEscribirNoSeCree()
    {
        sesion(1);
        QTemporaryDir abierta;
        // In the flags of QFileDevice this value gives read, write and execute to owner, user,
        // group and others, which is the condition the reader must notice.
        QVERIFY(QFile::setPermissions(abierta.path(), QFileDevice::Permissions(0x7777)));
        const QString plantada = abierta.filePath(QStringLiteral("UltEstadisticaCompraMes.ini"));
        {
            // The inner block ends the life of the QFile, which flushes and closes it. Without
            // that the text could still be in the buffer when the file is read below, and the case
            // would pass for the wrong reason.
            QFile f(plantada);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const EstadoCompraCargada c = ahora(1, 2023);
            f.write(QStringLiteral("[ESTADISTICACOMPRASMES_2023]\r\nIDEMPRESA=1\r\nANIO=2023\r\nIDULTIMOMOVIMIENTO=%1\r\n"
                                   "UltimaCantidad_1_CompraCargada=%2\r\nUltimaCantidad_2_CompraCargada=%3\r\n"
                                   "UltimoImporteDeCompraCargada=%4\r\nAMBITO=E1/0\r\n")
                        .arg(c.IdUltimoMovimiento)
                        .arg(c.Cantidad1, 0, 'f', 6)
                        .arg(c.Cantidad2, 0, 'f', 6)
                        .arg(c.Importe, 0, 'f', 6)
                        .toLatin1());
        }
        // The values written are those of the year as it stands, so the 0 comes from the
        // permissions and not from a difference in the data.
        QCOMPARE(LeerCacheCompras(plantada, 2023).Anio, 0);
        TFormEstadisticaComprasPorMeses &f = abrir();
        // Replaces the path that abrir() set; it must be done before the load, which reads it.
        f.FicheroCache = plantada;
        f.CargarAcumuladosCompras();
        QVERIFY(f.Recargado);
        QCOMPARE(m_procedimientos, 1);
        QVERIFY(QFile::setPermissions(abierta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner));
    }

    // Two users on one database: the other one loads the same year for company 2 through a
    // connection of its own while this one shows company 1. This user's rows stay: the supplier
    // detail opened afterwards still reads company 1's purchases, and loading again (the cache
    // says nothing changed) shows them without a rebuild.
    void otroUsuarioNoBorraEsteAmbito()
    {
        sesion(1);
        TFormEstadisticaComprasPorMeses &f = abrir();
        f.CargarAcumuladosCompras();
        QVERIFY(f.Recargado);
        // If both companies had bought for the same amount, rows taken from the wrong one would go
        // unnoticed in the comparisons below.
        QVERIFY(ahora(1, 2023).Importe != ahora(2, 2023).Importe);
        // Returns -1 for a closed or empty query, so a detail that lost its rows is not mistaken
        // for one whose amount is 0. The amount is rounded to two decimals before it is compared.
        auto total = [](data::DataSet &t) {
            return t.isActive() && !t.isEmpty() ? RedondearValor(2, t.fieldByName(QStringLiteral("TOTAL_IMPORTE"))->asFloat())
                                                : -1.0;
        };
        data::DataSet &detalle = *IBDatosCompras->qAcumuladosTotalesDeCompra2;
        f.AbrirDetalleProveedor();
        const double proveedor = total(detalle);
        const double todo = total(*IBDatosCompras->qAcumuladosTotalesDeCompra);
        QVERIFY(proveedor > 0);
        // The detail is closed so that opening it again below runs the query anew; rows kept from
        // the first opening would hide what the other user changed.
        f.CerrarDetalleProveedor();

        // A separate attachment with its own transaction stands for the second user. Using the
        // session's connection would only repeat a load by the same user.
        fb::Attachment otro;
        otro.open(testdb::settingsFor(e.modulos.file, testdb::Road::Embedded));
        fb::Transaction tr(otro, "otro");
        tr.start();
        otro.executeImmediate(tr, QStringLiteral("EXECUTE PROCEDURE PRCARGARACUMULADOSCOMPRASMES (2023, 2, 1, 0, 0)"));
        // Committed before this user reads again, because uncommitted changes of another
        // transaction are not visible here.
        tr.commit();

        f.AbrirDetalleProveedor();
        QCOMPARE(total(detalle), proveedor);
        f.CerrarDetalleProveedor();
        // Set to 0 so that only the load that follows is judged: the first load of this case
        // already ran the procedure once.
        m_procedimientos = 0;
        f.CargarAcumuladosCompras();
        QVERIFY(!f.Recargado);
        QCOMPARE(m_procedimientos, 0);
        QCOMPARE(total(*IBDatosCompras->qAcumuladosTotalesDeCompra), todo);
    }

    // The shown supplier follows the supplier kind on every load, even when the rebuild is
    // skipped: switching the kind regroups the same year without rebuilding it.
    void proveedorVisualizadoSinRecarga()
    {
        sesion(1);
        TFormEstadisticaComprasPorMeses &f = abrir();
        f.CargarAcumuladosCompras();
        QVERIFY(f.Recargado);
        escribirCache(ahora(1, 2023), 2023);
        // The usual supplier of one bought article changes on the table only.
        e.modulos.ejecutar("UPDATE ACUMULADOSCOMPRASMES SET CODIGOPROVEEDORHABITUAL = '03', NOMBREPROVEEDORHABITUAL = "
                           "'Habitual', ID_PROVEEDORHABITUAL = 3 WHERE ANIO = 2023 AND ID_PROVEEDORREAL > 0");
        // The kind of supplier is not part of the cached scope, so changing it must not cause a
        // rebuild; index 1 groups by the usual supplier and index 0 by the real one.
        f.RadioGroupTipoListado->setItemIndex(1);
        m_procedimientos = 0;
        f.CargarAcumuladosCompras();
        QVERIFY(!f.Recargado);
        QCOMPARE(m_procedimientos, 0);
        QCOMPARE(e.valor("SELECT COUNT(*) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023 AND ID_PROVEEDORREAL > 0 AND "
                         "CODIGOPROVEEDORVISUALIZAR <> '03'")
                     .toInt(),
                 0);
        data::DataSet &p = *IBDatosCompras->qAcumuladosPorProveedor;
        // All the bought rows now show supplier 03, so however many suppliers were grouped before,
        // a single row remains.
        QCOMPARE(p.recordCount(), 1);
        QCOMPARE(p.fieldByName("CODIGOPROVEEDORVISUALIZAR")->asString(), QStringLiteral("03"));
        // back to the real supplier
        f.RadioGroupTipoListado->setItemIndex(0);
        f.CargarAcumuladosCompras();
        QVERIFY(!f.Recargado);
        // IS DISTINCT FROM also counts a row where just one of the two codes is NULL, which a
        // plain inequality would drop from the count.
        QCOMPARE(e.valor("SELECT COUNT(*) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023 AND ID_PROVEEDORREAL > 0 AND "
                         "CODIGOPROVEEDORVISUALIZAR IS DISTINCT FROM CODIGOPROVEEDORREAL")
                     .toInt(),
                 0);
    }

    // By usual supplier, the purchases of an article that has none stay under the supplier they
    // were bought from: no row is grouped under an empty supplier.
    void sinProveedorHabitualBajoElReal()
    {
        sesion(1);
        TFormEstadisticaComprasPorMeses &f = abrir();
        f.chkConsolidarEmpresas->setChecked(true);
        f.RadioGroupTipoListado->setItemIndex(1);
        f.CargarAcumuladosCompras();
        QVERIFY(f.Recargado);
        // A usual supplier can be missing as NULL or as 0; COALESCE makes both count as missing
        // here and in the two statements below.
        const int sinHabitual = e.valor("SELECT COUNT(*) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023 AND "
                                        "ID_PROVEEDORREAL > 0 AND COALESCE(ID_PROVEEDORHABITUAL, 0) = 0")
                                    .toInt();
        QVERIFY2(sinHabitual > 0, "the sample buys an article without a usual supplier in 2023");
        QCOMPARE(e.valor("SELECT COUNT(*) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023 AND ID_PROVEEDORREAL > 0 AND "
                         "COALESCE(ID_PROVEEDORHABITUAL, 0) = 0 AND (CODIGOPROVEEDORVISUALIZAR IS DISTINCT FROM "
                         "CODIGOPROVEEDORREAL OR NOMBREPROVEEDORVISUALIZAR IS DISTINCT FROM NOMBREPROVEEDORREAL)")
                     .toInt(),
                 0);
        // The other half of the rule: rows that do have a usual supplier must be shown under it,
        // so falling back on the real supplier for every row would fail here.
        QCOMPARE(e.valor("SELECT COUNT(*) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023 AND ID_PROVEEDORREAL > 0 AND "
                         "COALESCE(ID_PROVEEDORHABITUAL, 0) > 0 AND CODIGOPROVEEDORVISUALIZAR IS DISTINCT FROM "
                         "CODIGOPROVEEDORHABITUAL")
                     .toInt(),
                 0);
        data::DataSet &p = *IBDatosCompras->qAcumuladosPorProveedor;
        double total = 0;
        for (p.first(); !p.eof(); p.next()) {
            QVERIFY(!p.fieldByName("CODIGOPROVEEDORVISUALIZAR")->asString().trimmed().isEmpty());
            QVERIFY(!p.fieldByName("NOMBREPROVEEDORVISUALIZAR")->asString().trimmed().isEmpty());
            total += p.fieldByName("TOTAL_IMPORTE")->asFloat();
        }
        // Adding the groups must give the total of the year. A purchase that was dropped while
        // grouping would leave no blank name to find, but it would make this sum too small.
        QCOMPARE(total, e.valor("SELECT SUM(TOTAL_IMPORTE) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023").toDouble());
    }

    // A year without purchases: both main grids show no rows and empty footers, in amounts and in
    // units, also right after a year whose footers had sums.
    void anioSinComprasPiesVacios()
    {
        sesion(1);
        TFormEstadisticaComprasPorMeses &f = abrir(2023);
        f.BotonConfirmar->click();
        QVERIFY(IBDatosCompras->qAcumuladosPorProveedor->recordCount() > 0);
        // Shows that the footer had a text before the year changes, so an empty one afterwards
        // means that it was cleared and not that it was never filled.
        QVERIFY(!f.qnDBGridEstadisticaMensualPorProveedor->footerValue(QStringLiteral("TOTAL_IMPORTE")).isEmpty());
        f.MostrarPagina(f.TabSheetSeleccion);
        f.RxSpinEditAnio->setValue(2013);
        f.BotonConfirmar->click();
        QCOMPARE(IBDatosCompras->qAcumuladosPorProveedor->recordCount(), 0);
        QCOMPARE(IBDatosCompras->qAcumuladosCompraMes->recordCount(), 0);
        // The footer of a column outside the current view is empty anyway, so each suffix is
        // checked after clicking the button of its own view. Otherwise the units would pass
        // without being tested.
        for (const char *sufijo : {"_IMPORTE", "_CANTIDADCOMPRADA"}) {
            (QByteArray(sufijo) == "_IMPORTE" ? f.BotonImportes : f.BotonUnidades)->click();
            for (TqnDBGrid *g : {f.qnDBGridEstadisticaMensualPorProveedor, f.qnDBGridEstadisticasMensuales})
                for (const char *m : {"ENERO", "JUNIO", "TOTAL"}) {
                    const QString campo = QLatin1String(m) + QLatin1String(sufijo);
                    QVERIFY2(g->footerValue(campo).isEmpty(), qPrintable(campo + QLatin1Char('=') + g->footerValue(campo)));
                }
        }
    }

    // --- The six queries ----------------------------------------------------------------------

    // For each range and query: a range that leaves every row out empties the query where the
    // range applies and changes nothing where it does not; the from end alone and the to end alone
    // are each an open range.
    void rangosDeLasConsultas()
    {
        using A = AcumuladoCompras;
        const struct
        {
            const char *nombre;
            A q;
        } consultas[] = {{"PorProveedor", A::PorProveedor},       {"PorProveedor2", A::PorProveedor2},
                         {"TotalesDeCompra", A::TotalesDeCompra}, {"TotalesDeCompra2", A::TotalesDeCompra2},
                         {"CompraMes", A::CompraMes},             {"CompraMes2", A::CompraMes2}};
        const struct
        {
            const char *nombre;
            Entidad e;
        } rangos[] = {{"family", Entidad::Familias},           {"article", Entidad::Articulos},
                      {"brand", Entidad::Marcas},              {"range", Entidad::Gamas},
                      {"manufacturer", Entidad::Fabricantes},  {"supplier", Entidad::Proveedores},
                      {"usual supplier", Entidad::ProveedoresHabituales}};
        sesion(1);
        // One load fills the table for the whole loop; the combinations below only read it, each
        // with a selection of its own.
        abrir().CargarAcumuladosCompras();
        // every article has a brand, range and manufacturer of its group
        e.modulos.ejecutar({"UPDATE ARTICULOS SET MARCA = (SELECT MIN(IDMARCAS) FROM MARCAS M WHERE M.GRUPOEMPRESAS = "
                            "ARTICULOS.GRUPOEMPRESAS), GAMA = (SELECT MIN(IDGAMAS) FROM GAMAS G WHERE G.GRUPOEMPRESAS = "
                            "ARTICULOS.GRUPOEMPRESAS), FABRICANTE = (SELECT MIN(IDFABRICANTES) FROM FABRICANTES F WHERE "
                            "F.GRUPOEMPRESAS = ARTICULOS.GRUPOEMPRESAS)"});
        // Six queries by seven ranges, 42 combinations. `caso` names the pair in a failure
        // message, since the loop does not use a data table.
        for (const auto &c : consultas)
            for (const auto &r : rangos) {
                const bool proveedor = r.e == Entidad::Proveedores || r.e == Entidad::ProveedoresHabituales;
                // Where a range counts: PorProveedor2 obeys the two supplier ranges only,
                // CompraMes2 and TotalesDeCompra2 obey all but those two, and the other three
                // queries obey all seven.
                const bool aplica = c.q == A::PorProveedor2 ? proveedor
                                                            : !(proveedor && (c.q == A::CompraMes2 || c.q == A::TotalesDeCompra2));
                const QByteArray caso = QByteArray(c.nombre) + ", " + r.nombre;
                // The definition holds pointers to the members of the selection for the two ends,
                // so `s.*d.desde` writes the field that belongs to this range and one loop can
                // serve all seven.
                const DefinicionEntidad &d = DefinicionDe(r.e);
                SeleccionComprasPorMeses s;
                s.Anio = 2023;
                const auto todo = leerConsulta(c.q, s);
                // The unfiltered result must have rows; with none, an ignored range and an applied
                // one would look the same.
                QVERIFY2(todo.first > 0, caso.constData());
                // From "ZZZZ" on: no code reaches it.
                s.*d.desde = QStringLiteral("ZZZZ");
                const auto desde = leerConsulta(c.q, s);
                // Up to "0": no code stays under it.
                s.*d.desde = QString();
                s.*d.hasta = QStringLiteral("0");
                const auto hasta = leerConsulta(c.q, s);
                // Both ends around every code.
                s.*d.desde = QStringLiteral("0");
                s.*d.hasta = QStringLiteral("ZZZZ");
                // Only the article and the supplier range, where they apply, are held to giving
                // the same result as no range at all. The other five may leave out rows that have
                // no code.
                const auto ambos = leerConsulta(c.q, s);
                // Both the row count and the amount are compared, because a totals query could
                // keep its number of rows while its sum changes. A range that does not apply must
                // leave the two exactly as they were.
                QVERIFY2(desde.first == (aplica ? 0 : todo.first) && desde.second == (aplica ? 0 : todo.second),
                         caso.constData());
                QVERIFY2(hasta.first == (aplica ? 0 : todo.first) && hasta.second == (aplica ? 0 : todo.second),
                         caso.constData());
                // Rows without the entity stay out of a range around every code: articles without a
                // family, and the purchases against sales articles, bought without a usual supplier.
                QVERIFY2(ambos == todo || !aplica || r.e == Entidad::Marcas || r.e == Entidad::Gamas
                             || r.e == Entidad::Fabricantes || r.e == Entidad::Familias
                             || r.e == Entidad::ProveedoresHabituales,
                         caso.constData());
            }
    }

    // The family and supplier ranges read the article card's family and the supplier masters in the
    // per-supplier and totals queries, the codes stored on the rows in the article query.
    void columnaDeCadaRango()
    {
        sesion(1);
        abrir().CargarAcumuladosCompras();
        // Only the accumulated rows get these codes; the masters keep theirs. A query that reads
        // the rows finds QQQ or QQ between QQ and QQQ, and one that reads the masters finds
        // nothing, which shows where each range looks.
        e.modulos.ejecutar("UPDATE ACUMULADOSCOMPRASMES SET CODIGOFAMILIA = 'QQQ', CODIGOPROVEEDORREAL = 'QQ', "
                           "CODIGOPROVEEDORHABITUAL = 'QQ' WHERE ANIO = 2023");
        for (Entidad en : {Entidad::Familias, Entidad::Proveedores, Entidad::ProveedoresHabituales}) {
            const DefinicionEntidad &d = DefinicionDe(en);
            SeleccionComprasPorMeses s;
            s.Anio = 2023;
            s.*d.desde = QStringLiteral("QQ");
            s.*d.hasta = QStringLiteral("QQQ");
            QCOMPARE(leerConsulta(AcumuladoCompras::PorProveedor, s).first, 0);
            QCOMPARE(leerConsulta(AcumuladoCompras::TotalesDeCompra, s).first, 0);
            QVERIFY(leerConsulta(AcumuladoCompras::CompraMes, s).first > 0);
        }
    }

    // The not-bought switch keeps only the rows of supplier 0 in every query.
    void compradosYNoComprados()
    {
        sesion(1);
        abrir().CargarAcumuladosCompras();
        SeleccionComprasPorMeses s;
        s.Anio = 2023;
        // DISTINCT because an article bought from two suppliers has two rows in the table but one
        // in this query. The articles not bought need no DISTINCT, as each has a single row.
        const int comprados = e.valor("SELECT COUNT(DISTINCT ID_ARTICULOS) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023 AND "
                                      "ID_PROVEEDORREAL > 0").toInt();
        const int sinCompra = e.valor("SELECT COUNT(*) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023 AND "
                                      "ID_PROVEEDORREAL = 0").toInt();
        // Both kinds must be present in the sample; with one of them at 0, a switch that did
        // nothing could pass.
        QVERIFY(comprados > 0 && sinCompra > 0);
        QCOMPARE(leerConsulta(AcumuladoCompras::CompraMes, s).first, comprados);
        s.IncluirArticulosSinCompra = true;
        QCOMPARE(leerConsulta(AcumuladoCompras::CompraMes, s).first, sinCompra);
        // Rows of supplier 0 carry no purchases, so their total must be 0; any other amount would
        // mean that bought rows slipped in.
        QCOMPARE(leerConsulta(AcumuladoCompras::TotalesDeCompra, s).second, 0.0);
    }

    // The search window of each range shows only columns its statement reads: the supplier
    // ranges list the supplier's NIF, company name, phone and address.
    void columnasDeLasBusquedas()
    {
        sesion(1);
        TFormEstadisticaComprasPorMeses &f = abrir();
        for (TqnDBEditLookup *b :
             {f.qnDBEditLookupFamiliasDesde, f.qnDBEditLookupFamiliasHasta, f.qnDBEditLookupArticulosDesde,
              f.qnDBEditLookupArticulosHasta, f.MarcasDesde, f.MarcasHasta, f.GamasDesde, f.GamasHasta,
              f.FabricantesDesde, f.FabricantesHasta, f.ProveedorDesde, f.ProveedorHasta, f.Prov_HabitualDesde,
              f.Prov_HabitualHasta}) {
            // Runs the statement the lookup itself holds and closes it again, so the check follows
            // the real SQL of each of the seven pairs of ends and not a copy of it.
            TqnIBQuery q;
            q.setDatabase(DatosSesion->BaseDatosTessara);
            q.setTransaction(DatosSesion->IBTransaccion);
            q.setSql(b->SQL());
            q.open();
            // An empty list of formats would let the loop below finish without checking anything.
            QVERIFY2(!b->FormatoCampos.isEmpty(), qPrintable(b->objectName()));
            // Each format begins with the column name and goes on after an @, so the part before
            // the first @ is what the statement has to return.
            for (const QString &c : b->FormatoCampos)
                QVERIFY2(q.findField(c.section(QLatin1Char('@'), 0, 0)), qPrintable(b->objectName() + QStringLiteral(": ") + c));
            q.close();
        }
    }

    // --- The form ------------------------------------------------------------------------------

    // "  OBTENER EL LISTADO": the supplier view, one row per shown supplier, the footers the
    // totals query's texts, for amounts and for units.
    void obtenerListadoYPies()
    {
        sesion(3);
        TFormEstadisticaComprasPorMeses &f = abrir();
        f.BotonConfirmar->click();
        QCOMPARE(f.PaginaActiva(), f.tsDetalle);
        data::DataSet &t = *IBDatosCompras->qAcumuladosTotalesDeCompra;
        data::DataSet &p = *IBDatosCompras->qAcumuladosPorProveedor;
        // The grid has one row for each supplier shown, however many articles were bought from it,
        // so the distinct codes are counted and not the rows.
        QCOMPARE(p.recordCount(), e.valor("SELECT COUNT(DISTINCT CODIGOPROVEEDORVISUALIZAR) FROM ACUMULADOSCOMPRASMES "
                                          "WHERE ANIO = 2023 AND ID_PROVEEDORREAL > 0").toInt());
        const double total = e.valor("SELECT SUM(TOTAL_IMPORTE) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023").toDouble();
        QCOMPARE(t.fieldByName("TOTAL_IMPORTE")->asFloat(), total);
        for (TqnDBGrid *g : {f.qnDBGridEstadisticaMensualPorProveedor, f.qnDBGridEstadisticasMensuales}) {
            // The text is compared and not the number: the footer must show the total with the
            // format of the field in the totals query.
            QCOMPARE(g->footerValue("TOTAL_IMPORTE"), t.fieldByName("TOTAL_IMPORTE")->displayText());
            QVERIFY(!g->footerValue("TOTAL_IMPORTE").isEmpty());
            QCOMPARE(g->footerValue("NOVIEMBRE_IMPORTE"), t.fieldByName("NOVIEMBRE_IMPORTE")->displayText());
            // The year is a column of the grid but not something to add up, so its footer must
            // stay empty.
            QCOMPARE(g->footerValue("ANIO"), QString());
        }
        f.BotonUnidades->click();
        QCOMPARE(f.TipoDeVisualizacion, 2);
        QCOMPARE(f.qnDBGridEstadisticaMensualPorProveedor->footerValue("TOTAL_CANTIDADCOMPRADA"),
                 t.fieldByName("TOTAL_CANTIDADCOMPRADA")->displayText());
        // After the change to units the amount columns are no longer in the view, so their footer
        // must not keep the text it had before.
        QCOMPARE(f.qnDBGridEstadisticaMensualPorProveedor->footerValue("TOTAL_IMPORTE"), QString());
        QVERIFY(!t.fieldByName("TOTAL_CANTIDADCOMPRADA")->displayText().isEmpty());
        // The other data have no month column: their footer is empty.
        f.BotonOtrosDatos->click();
        QCOMPARE(f.qnDBGridEstadisticasMensuales->footerValue("ANIO"), QString());
        // Each article's average purchase price lies halfway between its best and worst price
        // over its suppliers' rows; the case holds an article whose two differ.
        data::DataSet &a = *IBDatosCompras->qAcumuladosCompraMes;
        QVERIFY(a.recordCount() > 0);
        int distintos = 0;
        for (a.first(); !a.eof(); a.next()) {
            const QString codigo = a.fieldByName("CODIGO")->asString();
            // An article can have several rows, one for each supplier, so the best price is the
            // lowest over all of them and the worst the highest. With 4 as the best and 6 as the
            // worst, the average shown must be 5.
            const double mejor = e.valor(QStringLiteral("SELECT MIN(PRECIOCOMPRA_MEJOR) FROM ACUMULADOSCOMPRASMES"
                                                        " WHERE ANIO = 2023 AND CODIGO = '%1'").arg(codigo)).toDouble();
            const double peor = e.valor(QStringLiteral("SELECT MAX(PRECIOCOMPRA_PEOR) FROM ACUMULADOSCOMPRASMES"
                                                       " WHERE ANIO = 2023 AND CODIGO = '%1'").arg(codigo)).toDouble();
            QCOMPARE(a.fieldByName("PRECIOCOMPRA_MEJOR")->asFloat(), mejor);
            QCOMPARE(a.fieldByName("PRECIOCOMPRA_PEOR")->asFloat(), peor);
            QVERIFY2(std::abs(a.fieldByName("PRECIOCOMPRA_MEDIO")->asFloat() - (mejor + peor) / 2) < 1e-9,
                     qPrintable(codigo));
            distintos += mejor != peor;
        }
        // If best and worst were equal for every article, either of them would pass as the average
        // and the check in the loop would prove nothing.
        QVERIFY(distintos > 0);
    }

    // F2 opens the current supplier's articles with the supplier's totals in the footer; Esc in
    // the detail closes it.
    void detalleDeProveedor()
    {
        sesion(3);
        TFormEstadisticaComprasPorMeses &f = abrir();
        f.BotonConfirmar->click();
        data::DataSet &p = *IBDatosCompras->qAcumuladosPorProveedor;
        p.first();
        const QString codigo = p.fieldByName("CODIGOPROVEEDORVISUALIZAR")->asString();
        f.qnDBGridEstadisticaMensualPorProveedor->setFocus();
        QTest::keyClick(f.qnDBGridEstadisticaMensualPorProveedor, Qt::Key_F2);
        data::DataSet &d = *IBDatosCompras->qAcumuladosCompraMes2;
        data::DataSet &t = *IBDatosCompras->qAcumuladosTotalesDeCompra2;
        QVERIFY(d.isActive());
        QVERIFY(f.qnDBGridEstadisticaMensualPorProveedor->expandido());
        QCOMPARE(d.recordCount(), e.valor(QStringLiteral("SELECT COUNT(*) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023 AND "
                                                         "ID_PROVEEDORREAL > 0 AND CODIGOPROVEEDORVISUALIZAR = '%1'")
                                              .arg(codigo))
                                      .toInt());
        // The totals of the detail must agree with the row it was opened from, although they come
        // from two different queries.
        QCOMPARE(t.fieldByName("TOTAL_IMPORTE")->asFloat(), p.fieldByName("TOTAL_IMPORTE")->asFloat());
        QCOMPARE(f.qnDBGridDesglose->footerValue("TOTAL_IMPORTE"), t.fieldByName("TOTAL_IMPORTE")->displayText());
        // The key goes to the detail grid, where the focus would be. Closing must also close both
        // queries, as the next F2 opens them for another supplier.
        QTest::keyClick(f.qnDBGridDesglose, Qt::Key_Escape);
        QVERIFY(!f.qnDBGridEstadisticaMensualPorProveedor->expandido());
        QVERIFY(!d.isActive());
        QVERIFY(!t.isActive());
    }

    // F2 in the article view opens the article's suppliers; the footer adds its rows with the
    // price decimals' mask, and follows a change between amounts and units; nothing opens while
    // the articles not bought are shown.
    void detalleDeArticulo()
    {
        sesion(3);
        TFormEstadisticaComprasPorMeses &f = abrir();
        f.BotonConfirmar->click();
        f.MostrarPagina(f.tsPorArticulo);
        data::DataSet &a = *IBDatosCompras->qAcumuladosCompraMes;
        QVERIFY(a.recordCount() > 0);
        a.first();
        const QString codigo = a.fieldByName("CODIGO")->asString();
        QTest::keyClick(f.qnDBGridEstadisticasMensuales, Qt::Key_F2);
        data::DataSet &d = *IBDatosCompras->qAcumuladosPorProveedor2;
        QVERIFY(d.isActive());
        // Repeats the digit 0 once for each price decimal of the company, so two decimals give the
        // mask #,##0.00. The same mask is expected for units further down.
        const QString mascara = QStringLiteral("#,##0.") + QString(DecimalesPrecioEmpresa, QLatin1Char('0'));
        // Adds up the article's rows directly in the table, since the expected footer of this grid
        // is the sum of the rows it lists.
        const auto suma = [&](const char *campo) {
            return e.valor(QStringLiteral("SELECT SUM(%1) FROM ACUMULADOSCOMPRASMES WHERE ANIO = 2023 AND "
                                          "ID_PROVEEDORREAL > 0 AND CODIGO = '%2'")
                               .arg(QLatin1String(campo), codigo))
                .toDouble();
        };
        QCOMPARE(f.qnDBGridDesglose2->footerValue("TOTAL_IMPORTE"), text::formatFloat(mascara, suma("TOTAL_IMPORTE")));
        QCOMPARE(f.qnDBGridDesglose2->footerValue("NOVIEMBRE_IMPORTE"),
                 text::formatFloat(mascara, suma("NOVIEMBRE_IMPORTE")));
        f.BotonUnidades2->click();
        // Changing to units must not close the detail: only its columns and footers change.
        QVERIFY(f.qnDBGridEstadisticasMensuales->expandido());
        QVERIFY(d.isActive());
        QCOMPARE(f.qnDBGridDesglose2->footerValue("TOTAL_IMPORTE"), QString());
        QCOMPARE(f.qnDBGridDesglose2->footerValue("TOTAL_CANTIDADCOMPRADA"),
                 text::formatFloat(mascara, suma("TOTAL_CANTIDADCOMPRADA")));
        QTest::keyClick(f.qnDBGridDesglose2, Qt::Key_Escape);
        QVERIFY(!d.isActive());

        f.BotonArtoculosNOComprados->click();
        QVERIFY(f.IncluirArticulosSinCompra);
        // The button names what the next click will show, so it offers the bought articles while
        // the others are listed.
        QCOMPARE(f.BotonArtoculosNOComprados->text(), QStringLiteral("Mostrar Artículos COMPRADOS en el Año"));
        QVERIFY(a.recordCount() > 0);
        QTest::keyClick(f.qnDBGridEstadisticasMensuales, Qt::Key_F2);
        QVERIFY(!d.isActive());
        QVERIFY(!f.qnDBGridEstadisticasMensuales->expandido());
    }

    // F6 in the article grid and "[F6]  Ver Ficha" open the monthly purchases of the current
    // article row (its months as the row holds them, its code, name and year); nothing opens
    // before a load; the articles not bought open with empty months.
    void verFicha()
    {
        sesion(3);
        TFormEstadisticaComprasPorMeses &f = abrir();
        struct Ficha
        {
            QString titulo, anio;
            QList<double> unidades, importes;
        };
        QList<Ficha> fichas;
        // Takes the place of showing the window, so the case does not wait for a user. The
        // contents are copied at once, while the window is being handled, because the checks run
        // after it has finished.
        TFormAcumuladosPorLitrosDeArticulos::EjecutarVentana = [&](TFormAcumuladosPorLitrosDeArticulos &v) {
            Ficha ficha{v.fcLabelTitulo->text(), v.Anio, {}, {}};
            for (v.RxAcumulados->first(); !v.RxAcumulados->eof(); v.RxAcumulados->next()) {
                ficha.unidades << v.RxAcumulados->fieldByName("Unidades")->asFloat();
                ficha.importes << v.RxAcumulados->fieldByName("Importe")->asFloat();
            }
            fichas << ficha;
            return 0;
        };
        f.btnVerFicha->click();
        QTest::keyClick(f.qnDBGridEstadisticasMensuales, Qt::Key_F6);
        // Neither the button nor the key may open anything before a load, when there is no current
        // article to show.
        QCOMPARE(fichas.size(), 0);

        f.BotonConfirmar->click();
        f.MostrarPagina(f.tsPorArticulo);
        data::DataSet &a = *IBDatosCompras->qAcumuladosCompraMes;
        // An article bought in some months and not in others, away from the first row.
        int elegida = 0;
        // The loop moves on once more before it sees that a row was chosen, so the cursor ends up
        // past it. That is why the row number is kept and setRecNo goes back to it.
        for (a.first(); !a.eof() && !elegida; a.next()) {
            int conCompras = 0;
            for (const char *m : kMeses)
                conCompras += a.fieldByName(QLatin1String(m) + QStringLiteral("_CANTIDADCOMPRADA"))->asFloat() != 0;
            // Away from the first row, a window that ignored the cursor would show the wrong
            // article; with 1 to 11 bought months the list has both filled and empty ones.
            if (a.recNo() > 1 && conCompras > 0 && conCompras < 12)
                elegida = a.recNo();
        }
        QVERIFY2(elegida > 1, "no article bought in some months only");
        a.setRecNo(elegida);
        const QString codigo = a.fieldByName("CODIGO")->asString();
        QList<double> unidades, importes;
        for (const char *m : kMeses) {
            // The window is expected to hold rounded values: units to the quantity decimals of the
            // company and amounts to its price decimals.
            unidades << RedondearValor(DecimalesCantidadEmpresa,
                                       a.fieldByName(QLatin1String(m) + QStringLiteral("_CANTIDADCOMPRADA"))->asFloat());
            importes << RedondearValor(DecimalesPrecioEmpresa, a.fieldByName(QLatin1String(m) + QStringLiteral("_IMPORTE"))->asFloat());
        }
        f.qnDBGridEstadisticasMensuales->setFocus();
        QTest::keyClick(f.qnDBGridEstadisticasMensuales, Qt::Key_F6);
        f.btnVerFicha->click();
        // One from F6 and one from the button; both must carry the same contents.
        QCOMPARE(fichas.size(), 2);
        for (const Ficha &ficha : fichas) {
            QCOMPARE(ficha.titulo, QStringLiteral("Artículo:   ") + codigo + QStringLiteral(" - ") + a.fieldByName("NOMBRE")->asString());
            QCOMPARE(ficha.anio, QStringLiteral("2023"));
            QCOMPARE(ficha.unidades, unidades);
            QCOMPARE(ficha.importes, importes);
        }
        // Opening the window must leave the grid on the article it was opened from.
        QCOMPARE(a.fieldByName("CODIGO")->asString(), codigo);

        f.BotonArtoculosNOComprados->click();
        if (a.isActive() && !a.isEmpty()) {
            a.first();
            f.btnVerFicha->click();
            QCOMPARE(fichas.size(), 3);
            QCOMPARE(fichas.last().unidades, QList<double>(12, 0.0));
        }
        // The function kept in this static member refers to local variables of the case, so it
        // must not stay there after the case ends.
        TFormAcumuladosPorLitrosDeArticulos::EjecutarVentana = nullptr;
    }

    // The listing type of each view and button; "Listado" before any load loads first; the
    // selection record.
    void tiposDeListado()
    {
        sesion(3);
        TFormEstadisticaComprasPorMeses &f = abrir();
        f.qnDBEditSubtitulo->setText(QStringLiteral("Compras del año"));
        f.rgFacturados->setItemIndex(1);
        f.chkProv_HabitualTodos->click();
        f.Prov_HabitualDesde->setText(QStringLiteral("01"));
        f.Prov_HabitualHasta->setText(QStringLiteral("02"));
        // Nothing has been loaded yet, so this click has to load the year before it prints.
        f.btnListadoConsulta->click();
        QVERIFY(IBDatosCompras->qAcumuladosPorProveedor->isActive());
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &i = e.impresiones[0];
        QCOMPARE(i.TipoListado, 916);
        QCOMPARE(i.Principal, static_cast<data::DataSet *>(IBDatosCompras->qAcumuladosPorProveedor));
        QVERIFY(i.NombresDatasets.contains(QStringLiteral("qAcumuladosTotalesDeCompra")));
        QCOMPARE(i.Seleccion.value("Titulo").toString(), QStringLiteral("Compras del año"));
        QCOMPARE(i.Seleccion.value("Usuario").toString(), UsuarioSesion);
        // The record has no field for the year as such: 2023 is handed over as the range from 1
        // January to 31 December.
        QCOMPARE(i.Seleccion.value("FechaDesde").toDateTime().date(), QDate(2023, 1, 1));
        QCOMPARE(i.Seleccion.value("FechaHasta").toDateTime().date(), QDate(2023, 12, 31));
        QCOMPARE(i.Seleccion.value("TipoFacturacion").toString(), QStringLiteral("Facturados"));
        QCOMPARE(i.Seleccion.value("CodigoProveedorHabitualDesde").toString(), QStringLiteral("01"));
        QCOMPARE(i.Seleccion.value("CodigoProveedorHabitualHasta").toString(), QStringLiteral("02"));
        QCOMPARE(i.Seleccion.value("TipoListado").toInt(), 916);

        const struct
        {
            QPushButton *vista;
            QPushButton *listado;
            int tipo;
        } casos[] = {{f.BotonUnidades, f.btnListadoConsulta, 917}, {f.BotonImportes, f.btnListadoConsulta, 916},
                     {f.BotonImportes2, f.btnImprimirListado, 918}, {f.BotonUnidades2, f.btnImprimirListado, 919},
                     {f.BotonOtrosDatos, f.btnImprimirListado, 912}};
        // Going back from units to amounts shows that the type follows the current view and not
        // the last print. The table ends with an article view, and the check of the main query
        // after the loop depends on that.
        for (const auto &c : casos) {
            c.vista->click();
            c.listado->click();
            QCOMPARE(e.impresiones.last().TipoListado, c.tipo);
        }
        QCOMPARE(e.impresiones.last().Principal, static_cast<data::DataSet *>(IBDatosCompras->qAcumuladosCompraMes));
        f.BotonImportes2->click();
        f.BotonArtoculosNOComprados->click();
        f.btnImprimirListado->click();
        // The amounts view printed 918 before, but with the articles not bought on show the same
        // view must give 912.
        QCOMPARE(e.impresiones.last().TipoListado, 912);
    }

    // A reversed range is refused before any statement runs, by every button that runs one.
    void seleccionNoValida()
    {
        sesion(3);
        TFormEstadisticaComprasPorMeses &f = abrir();
        // A valid load comes first, so that the later buttons have data to act on and only the
        // reversed range can hold them back.
        f.BotonConfirmar->click();
        f.chkArticulosTodos->click();
        f.qnDBEditLookupArticulosDesde->setText(QStringLiteral("AR0005"));
        f.qnDBEditLookupArticulosHasta->setText(QStringLiteral("AR0001"));
        int sentencias = 0;
        // Replaces the rebuild counter with one that counts every statement reported to the hook.
        // It is set after the load above, whose statements would otherwise be included.
        data::setExecuteHook([&](QObject &) { ++sentencias; });
        int fichas = 0;
        TFormAcumuladosPorLitrosDeArticulos::EjecutarVentana = [&](TFormAcumuladosPorLitrosDeArticulos &) {
            ++fichas;
            return 0;
        };
        for (QPushButton *b : {f.BotonConfirmar, f.btnListadoConsulta, f.btnImprimirListado, f.BotonArtoculosNOComprados,
                               f.btnVerDetalle, f.btnVerDetalle2, f.btnVerFicha})
            b->click();
        TFormAcumuladosPorLitrosDeArticulos::EjecutarVentana = nullptr;
        QCOMPARE(fichas, 0);
        // initTestCase sets the rebuild counter once for the whole run, so it has to be put back
        // here. The counting function also refers to a local variable that ends with this case.
        data::setExecuteHook([this](QObject &o) {
            if (auto *s = qobject_cast<data::IBSQL *>(&o);
                s && s->sql.join(QLatin1Char(' ')).contains(QLatin1String("PRCARGARACUMULADOSCOMPRASMES")))
                ++m_procedimientos;
        });
        QCOMPARE(sentencias, 0);
        QCOMPARE(e.impresiones.size(), 0);
        QVERIFY(!e.avisos().isEmpty());
        // The message must name the range that was refused, so the user knows which pair of ends
        // to correct.
        QVERIFY(e.avisos().last().contains(QStringLiteral("Artículos")));
    }
};

// Creates the application object and runs the private slots as cases. The generated file is
// included after it because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(tst_TFormEstadisticaComprasPorMeses)
#include "tst_tformestadisticacompraspormeses.moc"
