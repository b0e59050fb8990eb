// The customer/family/article statistics procedures of the sample schema, run on the sample data:
// the sample's rows are what the family level's regeneration writes, each article row's figures
// are the sums of its lines (worked out here from the lines, apart from the procedure), and a run
// rewrites only its scope.

#include "platform/firebird/attachment.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace {

const char *const kMeses[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};

using Filas = QList<QVariantList>;

// The rows of the companies but the first, every column.
const char *const kOtrasEmpresas = "SELECT * FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM <> 1 ORDER BY "
                                   "IDEMPRESA_ECFM, IDCLIENTE_ECFM, ANIO_ECFM, IDARTICULO_ECFM, CODIGOFAMILIA_ECFM, "
                                   "DOCUMENTOINTERNO_ECFM";

// Every row of the table in key order, every column.
const char *const kTodo = "SELECT * FROM ESTADISTICA_CLI_FAM_ARTICULOS ORDER BY IDEMPRESA_ECFM, IDCLIENTE_ECFM, "
                          "ANIO_ECFM, IDARTICULO_ECFM, DOCUMENTOINTERNO_ECFM";

// The article rows of the first company, every column.
const char *const kArticulosPrimeraEmpresa = "SELECT * FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND "
                                             "IDARTICULO_ECFM <> 0 ORDER BY IDCLIENTE_ECFM, ANIO_ECFM, "
                                             "IDARTICULO_ECFM, DOCUMENTOINTERNO_ECFM";

// The article of the first company's last line.
const char *const kArticuloUltimaLinea =
    "(SELECT L.ARTICULO FROM LINEASALBARANVENTA L WHERE L.IDLINEASALBARANVENTA = (SELECT MAX(L.IDLINEASALBARANVENTA) "
    "FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.EMPRESA = 1))";

struct Llamada
{
    int empresa = 1;
    QString clientes[2], familias[2], articulos[2];
    int todosClientes = 1, todasFamilias = 1, todosArticulos = 1;
    int anios[2] = {2000, 2100};
};

} // namespace

class TestFamilyStatistics : public QObject
{
    Q_OBJECT

    QString m_fichero;
    std::unique_ptr<fb::Attachment> m_db;

    Filas select(const QString &sql, const QVariantMap &params = {}) { return testdb::rows(*m_db, sql, params); }
    void ejecutar(const QString &sql)
    {
        fb::Transaction tr(*m_db);
        tr.start();
        m_db->executeImmediate(tr, sql);
        tr.commit();
    }
    // The article level (PRCARGARESTADISTICACLIFAMARTMES), or the family level the family
    // regeneration writes into the same table (PRESTCLIFAMARTNIVELFAMILIA, no article range).
    void llamar(const Llamada &l, bool familias = false)
    {
        fb::Transaction tr(*m_db);
        tr.start();
        llamarEn(*m_db, tr, l, familias);
        tr.commit();
    }
    static void llamarEn(fb::Attachment &db, fb::Transaction &tr, const Llamada &l, bool familias = false)
    {
        {
            fb::Statement st(db);
            st.prepare(tr, familias ? QStringLiteral("EXECUTE PROCEDURE PRESTCLIFAMARTNIVELFAMILIA(:E, :CD, :CH, :CT, :FD, "
                                                     ":FH, :FT, :YD, :YH)")
                                    : QStringLiteral("EXECUTE PROCEDURE PRCARGARESTADISTICACLIFAMARTMES(:E, :CD, :CH, :CT, "
                                                     ":FD, :FH, :AD, :AH, :FT, :AT, :YD, :YH)"));
            const QVariantMap v = {{"E", l.empresa},        {"CD", l.clientes[0]},  {"CH", l.clientes[1]},
                                   {"CT", l.todosClientes}, {"FD", l.familias[0]},  {"FH", l.familias[1]},
                                   {"AD", l.articulos[0]},  {"AH", l.articulos[1]}, {"FT", l.todasFamilias},
                                   {"AT", l.todosArticulos}, {"YD", l.anios[0]},    {"YH", l.anios[1]}};
            for (auto it = v.begin(); it != v.end(); ++it)
                if (!familias || (it.key() != QLatin1String("AD") && it.key() != QLatin1String("AH")
                                  && it.key() != QLatin1String("AT")))
                    st.setParameter(it.key(), it.value());
            st.execute(tr);
        }
    }

    // The article of the first company's last line moves to another family.
    void aOtraFamilia()
    {
        ejecutar(QStringLiteral("UPDATE ARTICULOS AR SET FAMILIA = (SELECT MIN(F.IDFAMILIASARTICULOS) FROM "
                                "FAMILIASARTICULOS F WHERE F.CODIGO <> COALESCE((SELECT F2.CODIGO FROM FAMILIASARTICULOS F2 "
                                "WHERE F2.IDFAMILIASARTICULOS = AR.FAMILIA), '')) WHERE IDARTICULOS = %1")
                     .arg(QLatin1String(kArticuloUltimaLinea)));
    }

    // Row by row, so that a failure shows the first row that differs.
    static void mismasFilas(const Filas &a, const Filas &b)
    {
        QCOMPARE(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i)
            QCOMPARE(a[i], b[i]);
    }

    // A return, a promotion and a note in an internal series among the first company's notes.
    void devolucionPromocionEInterno()
    {
        ejecutar(QStringLiteral("UPDATE LINEASALBARANVENTA SET CANTIDADSTOCK1 = -CANTIDADSTOCK1, CANTIDADSTOCK2 = "
                                "-CANTIDADSTOCK2, CANTIDADCAJAS = -CANTIDADCAJAS, IMPORTELINEA = -IMPORTELINEA WHERE "
                                "IDLINEASALBARANVENTA = (SELECT MIN(L.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L "
                                "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.EMPRESA = 1)"));
        ejecutar(QStringLiteral("UPDATE LINEASALBARANVENTA SET PRECIO = 0, IMPORTELINEA = 0 WHERE "
                                "IDLINEASALBARANVENTA = (SELECT MAX(L.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L "
                                "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.EMPRESA = 1)"));
        ejecutar(QStringLiteral("UPDATE SERIESDOCUMENTOS SET DOCUMENTOINTERNO = 1 WHERE IDSERIESDOCUMENTOS = "
                                "(SELECT MAX(SERIEDOCUMENTO) FROM ALBARANESVENTA WHERE EMPRESA = 1)"));
    }

    struct Recuento
    {
        int devoluciones = 0, promociones = 0, internos = 0;
    };
    // The first company's rows against the sums of its lines, worked out here: one row per
    // customer, article, year and document flag that has lines, no other; each row's family,
    // agent, route and zone codes those of its article and customer now, its date that of its
    // last note; sales, returns (negative quantity, as positive figures) and promotions (price 0)
    // apart, each month in its column, litres from the article's volume and its stock unit.
    void comprobarSumas(Recuento &r)
    {
        // The lines, summed here.
        using Clave = std::tuple<int, int, int, int>;
        std::map<Clave, std::map<QString, double>> esperado;
        const Filas lineas = select(QStringLiteral(
            "SELECT A.CLIENTE, L.ARTICULO, EXTRACT(YEAR FROM A.FECHAALBARAN), EXTRACT(MONTH FROM A.FECHAALBARAN), "
            "COALESCE(S.DOCUMENTOINTERNO, 0), L.CANTIDADSTOCK1, L.CANTIDADSTOCK2, L.CANTIDADCAJAS, L.PRECIO, "
            "L.IMPORTELINEA, L.IMPORTEDESCUENTOS, L.PRECIOMEDIOCOSTE, AR.VOLUMEN, AR.DOBLESTOCK, "
            "COALESCE(F.CODIGO, ''), COALESCE(AG.CODIGO, ''), COALESCE(R.CODIGO, ''), COALESCE(Z.CODIGO, ''), "
            "A.FECHAALBARAN "
            "FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA "
            "JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE "
            "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = AR.FAMILIA "
            "LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = C.AGENTEVENTA LEFT JOIN RUTAS R ON R.IDRUTAS = C.RUTA "
            "LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA "
            "LEFT JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO WHERE A.EMPRESA = 1"));
        // Family, agent, route and zone codes and the last note's date, per row.
        std::map<Clave, QVariantList> claves;
        int devoluciones = 0, promociones = 0, internos = 0;
        for (const QVariantList &l : lineas) {
            const double s1 = l[5].toDouble(), s2 = l[6].toDouble(), cajas = l[7].toDouble();
            const double importe = l[9].toDouble(), coste = l[11].toDouble() * s1;
            const QString mes = QLatin1String(kMeses[l[3].toInt() - 1]);
            QString prefijo;
            double signo = 1;
            if (s1 < 0) {
                prefijo = QStringLiteral("DEV_");
                signo = -1;
                ++devoluciones;
            } else if (l[8].toDouble() == 0) {
                prefijo = QStringLiteral("PROM_");
                ++promociones;
            }
            internos += l[4].toInt();
            const Clave clave{l[0].toInt(), l[1].toInt(), l[2].toInt(), l[4].toInt()};
            auto &fila = esperado[clave];
            QVariantList &codigos = claves[clave];
            if (codigos.isEmpty() || codigos[4].toDateTime() < l[18].toDateTime())
                codigos = l.mid(14, 5);
            fila[prefijo + QStringLiteral("CANTIDAD_CAJAS_") + mes] += signo * cajas;
            fila[prefijo + QStringLiteral("CANTIDAD_STOCK1_") + mes] += signo * s1;
            fila[prefijo + QStringLiteral("CANTIDAD_STOCK2_") + mes] += signo * s2;
            fila[prefijo + QStringLiteral("COSTEVENTA_") + mes] += signo * coste;
            fila[prefijo + QStringLiteral("IMPORTEVENTA_") + mes] += signo * importe;
            if (prefijo.isEmpty())
                fila[QStringLiteral("IMPORTEDTOVENTA_") + mes] += l[10].toDouble();
            fila[prefijo + QStringLiteral("CANTIDAD_LITROS_ANYO")] +=
                signo * (l[13].toInt() != 0 ? s2 : s1) * l[12].toDouble();
        }

        QStringList columnas;
        for (const char *m : {"CANTIDAD_CAJAS", "CANTIDAD_STOCK1", "CANTIDAD_STOCK2", "COSTEVENTA", "IMPORTEVENTA"})
            for (const char *p : {"", "DEV_", "PROM_"})
                for (const char *mes : kMeses)
                    columnas << QStringLiteral("%1%2_%3").arg(QLatin1String(p), QLatin1String(m), QLatin1String(mes));
        for (const char *mes : kMeses)
            columnas << QStringLiteral("IMPORTEDTOVENTA_") + QLatin1String(mes);
        for (const char *p : {"", "DEV_", "PROM_"})
            columnas << QLatin1String(p) + QStringLiteral("CANTIDAD_LITROS_ANYO");
        QStringList sql;
        for (const QString &c : columnas)
            sql << c + QStringLiteral("_ECFM");
        const Filas filas = select(QStringLiteral("SELECT IDCLIENTE_ECFM, IDARTICULO_ECFM, ANIO_ECFM, "
                                                  "DOCUMENTOINTERNO_ECFM, CODIGOFAMILIA_ECFM, CODIGOAGENTE_ECFM, "
                                                  "CODIGORUTA_ECFM, CODIGOZONA_ECFM, FECHA_ESTADISTICA_ECFM, %1 "
                                                  "FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND "
                                                  "IDARTICULO_ECFM <> 0")
                                       .arg(sql.join(QStringLiteral(", "))));
        QCOMPARE(filas.size(), int(esperado.size()));
        for (const QVariantList &f : filas) {
            const Clave clave{f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt()};
            const auto it = esperado.find(clave);
            QVERIFY(it != esperado.end());
            QCOMPARE(f.mid(4, 5), claves[clave]);
            for (int c = 0; c < columnas.size(); ++c) {
                const double e = it->second.count(columnas[c]) ? it->second.at(columnas[c]) : 0.0;
                if (std::abs(f[9 + c].toDouble() - e) > 1e-6)
                    QFAIL(qPrintable(QStringLiteral("%1: %2 in place of %3").arg(columnas[c]).arg(f[9 + c].toDouble()).arg(e)));
            }
        }
        r = {devoluciones, promociones, internos};
    }

private slots:
    void init()
    {
        m_db = std::make_unique<fb::Attachment>();
        m_fichero = testdb::copyOfTemplate();
        m_db->open(testdb::settingsFor(m_fichero, testdb::Road::Embedded));
    }
    void cleanup() { m_db.reset(); }

    // The sample holds the family level, as the family view's regeneration writes it (one row
    // per customer, family, year and document flag, no article): regenerating every company from
    // its untouched notes changes no row.
    void sampleRowsAreWhatARegenerationWrites()
    {
        const Filas antes = select(QLatin1String(kTodo));
        QVERIFY(antes.size() > 20);
        QCOMPARE(select(QStringLiteral("SELECT COUNT(*) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDARTICULO_ECFM <> 0 "
                                       "OR CODIGOARTICULO_ECFM <> ''"))[0][0].toInt(), 0);
        QCOMPARE(select(QStringLiteral("SELECT COUNT(*) FROM (SELECT IDEMPRESA_ECFM, IDCLIENTE_ECFM, IDFAMILIA_ECFM, "
                                       "ANIO_ECFM, DOCUMENTOINTERNO_ECFM FROM ESTADISTICA_CLI_FAM_ARTICULOS GROUP BY 1, 2, "
                                       "3, 4, 5 HAVING COUNT(*) > 1)"))[0][0].toInt(), 0);
        for (const QVariantList &e : select(QStringLiteral("SELECT EMPRESA, EXTRACT(YEAR FROM MIN(FECHAALBARAN)), "
                                                           "EXTRACT(YEAR FROM MAX(FECHAALBARAN)) FROM ALBARANESVENTA "
                                                           "GROUP BY EMPRESA"))) {
            Llamada l;
            l.empresa = e[0].toInt();
            l.anios[0] = e[1].toInt();
            l.anios[1] = e[2].toInt();
            llamar(l, true);
        }
        const Filas despues = select(QLatin1String(kTodo));
        mismasFilas(despues, antes);
    }

    // The family view (family rows, article 0) and the article view (article rows) regenerate the
    // same table, each its own level: a run of either, over notes that did not change, leaves the
    // other's rows, and its own, as they were (no row written).
    void eachLevelLeavesTheOthersRows()
    {
        const QString version = QStringLiteral(
            "SELECT IDEMPRESA_ECFM, IDCLIENTE_ECFM, ANIO_ECFM, IDARTICULO_ECFM, IDFAMILIA_ECFM, DOCUMENTOINTERNO_ECFM, "
            "RDB$RECORD_VERSION FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDARTICULO_ECFM %1 0 ORDER BY 1, 2, 3, 4, 5, 6");
        const Filas familias = select(version.arg(QLatin1String("=")));
        QVERIFY(familias.size() > 20);
        llamar({});
        const Filas articulos = select(version.arg(QLatin1String("<>")));
        QVERIFY(articulos.size() > 5);
        mismasFilas(select(version.arg(QLatin1String("="))), familias);
        llamar({}, true);
        mismasFilas(select(version.arg(QLatin1String("<>"))), articulos);
        mismasFilas(select(version.arg(QLatin1String("="))), familias);
    }

    // A family run follows what changed since the one before, as a run from no rows would write
    // them: a line's amount, a note moved to the year before, a note gone to another company, an
    // article moved to another family and a customer to another route (both in the row's key).
    // A run over one customer leaves the other customers' rows as they were; the article rows and
    // the other companies' rows are never touched.
    void aFamilyRunFollowsTheChangedNotes()
    {
        llamar({});
        const QString familias = QStringLiteral("SELECT * FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND "
                                                "IDARTICULO_ECFM = 0 ORDER BY IDCLIENTE_ECFM, ANIO_ECFM, "
                                                "CODIGOFAMILIA_ECFM, DOCUMENTOINTERNO_ECFM");
        const QString articulos = QStringLiteral("SELECT RDB$RECORD_VERSION FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE "
                                                 "IDARTICULO_ECFM <> 0 ORDER BY IDEMPRESA_ECFM, IDCLIENTE_ECFM, ANIO_ECFM, "
                                                 "IDARTICULO_ECFM, DOCUMENTOINTERNO_ECFM");
        const Filas articulosAntes = select(articulos);
        const Filas otrasAntes = select(QLatin1String(kOtrasEmpresas));
        const Filas antes = select(familias);
        ejecutar(QStringLiteral("UPDATE LINEASALBARANVENTA SET IMPORTELINEA = IMPORTELINEA + 7.5 WHERE "
                                "IDLINEASALBARANVENTA = (SELECT MAX(L.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L "
                                "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.EMPRESA = 1)"));
        ejecutar(QStringLiteral("UPDATE ALBARANESVENTA SET FECHAALBARAN = DATEADD(-13 MONTH TO FECHAALBARAN) WHERE "
                                "IDALBARANESVENTA = (SELECT MIN(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1)"));
        ejecutar(QStringLiteral("UPDATE ALBARANESVENTA SET EMPRESA = 2 WHERE IDALBARANESVENTA = (SELECT MIN("
                                "IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1 AND IDALBARANESVENTA > (SELECT "
                                "MIN(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1))"));
        aOtraFamilia();
        ejecutar(QStringLiteral("UPDATE CLIENTES C SET RUTA = (SELECT MIN(R.IDRUTAS) FROM RUTAS R WHERE R.CODIGO <> "
                                "COALESCE((SELECT R2.CODIGO FROM RUTAS R2 WHERE R2.IDRUTAS = C.RUTA), '')) WHERE "
                                "IDCLIENTES = (SELECT CLIENTE FROM ALBARANESVENTA WHERE IDALBARANESVENTA = (SELECT "
                                "MAX(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1))"));
        // One customer first: only its rows may change.
        const Filas primero = select(QStringLiteral("SELECT MIN(CODIGOCLIENTE_ECFM) FROM ESTADISTICA_CLI_FAM_ARTICULOS "
                                                    "WHERE IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM = 0"));
        Llamada uno;
        uno.empresa = 1;
        uno.todosClientes = 0;
        uno.clientes[0] = uno.clientes[1] = primero[0][0].toString();
        const QString otrosClientes = QStringLiteral("SELECT IDCLIENTE_ECFM, ANIO_ECFM, IDFAMILIA_ECFM, DOCUMENTOINTERNO_ECFM, "
                                                     "RDB$RECORD_VERSION FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE "
                                                     "IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM = 0 AND CODIGOCLIENTE_ECFM <> "
                                                     "'%1' ORDER BY 1, 2, 3, 4").arg(uno.clientes[0]);
        const Filas otrosAntes = select(otrosClientes);
        llamar(uno, true);
        mismasFilas(select(otrosClientes), otrosAntes);
        Llamada todo;
        todo.empresa = 1;
        llamar(todo, true);
        const Filas despues = select(familias);
        QVERIFY(despues != antes);
        ejecutar(QStringLiteral("DELETE FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM = 0"));
        llamar(todo, true);
        mismasFilas(despues, select(familias));
        mismasFilas(select(articulos), articulosAntes);
        QCOMPARE(select(QLatin1String(kOtrasEmpresas)).size(), otrasAntes.size());
    }

    // A customer's locked year keeps its family rows as they were, and gets no other, when its
    // notes change; another customer's change is written. Both levels run in one transaction
    // first, as a user regenerating both views at once would.
    void aFamilyRunLeavesALockedYear()
    {
        Llamada todo;
        fb::Transaction tr(*m_db);
        tr.start();
        llamarEn(*m_db, tr, todo);
        llamarEn(*m_db, tr, todo, true);
        tr.commit();
        // The customer and year of the first company's last sale, locked at both levels; and the
        // first sale of another customer.
        const QString linea = QStringLiteral(
            "SELECT A.CLIENTE, EXTRACT(YEAR FROM A.FECHAALBARAN), L.IDLINEASALBARANVENTA FROM LINEASALBARANVENTA L "
            "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA WHERE L.IDLINEASALBARANVENTA = (SELECT "
            "%1(L2.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L2 JOIN ALBARANESVENTA A2 ON A2.IDALBARANESVENTA = "
            "L2.ALBARANVENTA WHERE A2.EMPRESA = 1 AND L2.PRECIO <> 0 AND L2.CANTIDADSTOCK1 >= 0 AND A2.CLIENTE <> %2)");
        const QVariantList bloqueada = select(linea.arg(QStringLiteral("MAX")).arg(0))[0];
        const QVariantList libre = select(linea.arg(QStringLiteral("MIN")).arg(bloqueada[0].toInt()))[0];
        ejecutar(QStringLiteral("UPDATE ESTADISTICA_CLI_FAM_ARTICULOS SET ANIOBLOQUEADO_ECFM = 1 WHERE IDEMPRESA_ECFM = 1 "
                                "AND IDCLIENTE_ECFM = %1 AND ANIO_ECFM = %2")
                     .arg(bloqueada[0].toInt())
                     .arg(bloqueada[1].toInt()));
        const QString familiasDe = QStringLiteral("SELECT * FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND "
                                                  "IDARTICULO_ECFM = 0 AND IDCLIENTE_ECFM = %1 AND ANIO_ECFM = %2 ORDER BY "
                                                  "IDFAMILIA_ECFM, DOCUMENTOINTERNO_ECFM");
        const QString ventasDe = QStringLiteral("SELECT SUM(IMPORTEVENTA_ENE_ECFM + IMPORTEVENTA_FEB_ECFM + IMPORTEVENTA_MAR_ECFM + "
                                                "IMPORTEVENTA_ABR_ECFM + IMPORTEVENTA_MAY_ECFM + IMPORTEVENTA_JUN_ECFM + "
                                                "IMPORTEVENTA_JUL_ECFM + IMPORTEVENTA_AGO_ECFM + IMPORTEVENTA_SEP_ECFM + "
                                                "IMPORTEVENTA_OCT_ECFM + IMPORTEVENTA_NOV_ECFM + IMPORTEVENTA_DIC_ECFM) FROM "
                                                "ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM = 0 "
                                                "AND IDCLIENTE_ECFM = %1 AND ANIO_ECFM = %2");
        const Filas bloqueadaAntes = select(familiasDe.arg(bloqueada[0].toInt()).arg(bloqueada[1].toInt()));
        QVERIFY(!bloqueadaAntes.isEmpty());
        const double libreAntes = select(ventasDe.arg(libre[0].toInt()).arg(libre[1].toInt()))[0][0].toDouble();
        for (const QVariantList *l : {&bloqueada, &libre})
            ejecutar(QStringLiteral("UPDATE LINEASALBARANVENTA SET IMPORTELINEA = IMPORTELINEA + 7.5 WHERE "
                                    "IDLINEASALBARANVENTA = %1").arg((*l)[2].toLongLong()));
        llamar(todo, true);
        mismasFilas(select(familiasDe.arg(bloqueada[0].toInt()).arg(bloqueada[1].toInt())), bloqueadaAntes);
        QCOMPARE(select(ventasDe.arg(libre[0].toInt()).arg(libre[1].toInt()))[0][0].toDouble(), libreAntes + 7.5);
    }

    // Each row holds the sums of its customer's, article's, year's and document flag's lines:
    // sales, returns (negative quantity, as positive figures) and promotions (price 0) apart, each
    // month in its column, litres from the article's volume and its stock unit.
    void articleRowsSumTheLines()
    {
        devolucionPromocionEInterno();
        llamar({});
        Recuento r;
        comprobarSumas(r);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(r.devoluciones > 0 && r.promociones > 0 && r.internos > 0);
    }

    // A later run follows what changed since the one before: a return line gone from a row that
    // keeps its sales (its return columns back to 0); then a line's amount, a note moved to the
    // next month and one moved to the year before, a note gone to another company, an article
    // moved to another family and a customer to another route (both in the row's key), a return
    // turned back into a sale. Rows whose customer, article, year and flag keep lines hold their
    // new sums and codes, the others go; the rows of the other companies stay as they were.
    void aLaterRunFollowsTheChangedNotes()
    {
        const char *const linea1 = "(SELECT MIN(L.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A "
                                   "ON A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.EMPRESA = 1)";
        const QString devolucion = QStringLiteral("UPDATE LINEASALBARANVENTA SET CANTIDADSTOCK1 = -CANTIDADSTOCK1, "
                                                  "CANTIDADSTOCK2 = -CANTIDADSTOCK2, CANTIDADCAJAS = -CANTIDADCAJAS, "
                                                  "IMPORTELINEA = -IMPORTELINEA WHERE IDLINEASALBARANVENTA = %1")
                                       .arg(QLatin1String(linea1));
        // The company's last line returned once more, on a line of its own in the same note.
        ejecutar(QStringLiteral("INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, "
                                "CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDADCAJAS, PRECIO, IMPORTELINEA, IMPORTEDESCUENTOS, "
                                "PRECIOMEDIOCOSTE) SELECT (SELECT MAX(IDLINEASALBARANVENTA) + 1 FROM LINEASALBARANVENTA), "
                                "L.ALBARANVENTA, L.ARTICULO, -1, -1, -1, L.PRECIO, -L.PRECIO, 0, L.PRECIOMEDIOCOSTE FROM "
                                "LINEASALBARANVENTA L WHERE L.IDLINEASALBARANVENTA = (SELECT MAX(L.IDLINEASALBARANVENTA) "
                                "FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
                                "WHERE A.EMPRESA = 1)"));
        ejecutar(devolucion);
        llamar({});
        Recuento r;
        comprobarSumas(r);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(r.devoluciones, 2);
        const QString otras = QLatin1String(kOtrasEmpresas);
        const Filas otrasAntes = select(otras);

        // The return line of its own goes: its row keeps its sales and date, its returns go to 0.
        ejecutar(QStringLiteral("DELETE FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = (SELECT "
                                "MAX(IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA)"));
        llamar({});
        comprobarSumas(r);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(r.devoluciones, 1);

        // The first return is a sale again.
        ejecutar(devolucion);
        // A line's amount.
        ejecutar(QStringLiteral("UPDATE LINEASALBARANVENTA SET IMPORTELINEA = IMPORTELINEA + 7.5 WHERE "
                                "IDLINEASALBARANVENTA = (SELECT MAX(L.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L "
                                "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.EMPRESA = 1)"));
        // The company's first note to the year before (another month too), its last to the next month.
        ejecutar(QStringLiteral("UPDATE ALBARANESVENTA SET FECHAALBARAN = DATEADD(-13 MONTH TO FECHAALBARAN) WHERE "
                                "IDALBARANESVENTA = (SELECT MIN(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1)"));
        ejecutar(QStringLiteral("UPDATE ALBARANESVENTA SET FECHAALBARAN = DATEADD(1 MONTH TO FECHAALBARAN) WHERE "
                                "IDALBARANESVENTA = (SELECT MAX(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1 "
                                "AND EXTRACT(MONTH FROM FECHAALBARAN) < 12)"));
        // The company's second note leaves it.
        ejecutar(QStringLiteral("UPDATE ALBARANESVENTA SET EMPRESA = 2 WHERE IDALBARANESVENTA = (SELECT MIN("
                                "IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1 AND IDALBARANESVENTA > (SELECT "
                                "MIN(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1))"));
        // The article of the company's last line to another family, the customer of its first note to
        // another route.
        aOtraFamilia();
        ejecutar(QStringLiteral("UPDATE CLIENTES C SET RUTA = (SELECT MIN(R.IDRUTAS) FROM RUTAS R WHERE R.CODIGO <> "
                                "COALESCE((SELECT R2.CODIGO FROM RUTAS R2 WHERE R2.IDRUTAS = C.RUTA), '')) WHERE "
                                "IDCLIENTES = (SELECT CLIENTE FROM ALBARANESVENTA WHERE IDALBARANESVENTA = (SELECT "
                                "MAX(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1))"));
        const Filas antes = select(QLatin1String(kTodo));
        llamar({});
        comprobarSumas(r);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(r.devoluciones, 0);
        // The changes reached rows: some went, some came, some changed.
        const Filas despues = select(QLatin1String(kTodo));
        QVERIFY(despues != antes);
        QCOMPARE(select(otras), otrasAntes);
    }

    // An article moved to another family, then a run over that family alone: it writes the
    // article's rows under the new family and leaves those under the old one, outside its range.
    // The next run over every family finds two rows for one customer, article, year and flag and
    // leaves one, with the sums of the lines.
    void aFullRunAfterARunOverOneFamilyLeavesOneRowPerKey()
    {
        llamar({});
        aOtraFamilia();
        const QString familia = select(QStringLiteral("SELECT F.CODIGO FROM ARTICULOS AR JOIN FAMILIASARTICULOS F ON "
                                                      "F.IDFAMILIASARTICULOS = AR.FAMILIA WHERE AR.IDARTICULOS = %1")
                                           .arg(QLatin1String(kArticuloUltimaLinea)))[0][0].toString();
        Llamada unaFamilia;
        unaFamilia.todasFamilias = 0;
        unaFamilia.familias[0] = unaFamilia.familias[1] = familia;
        llamar(unaFamilia);
        const QString repetidas = QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT IDCLIENTE_ECFM, IDARTICULO_ECFM, ANIO_ECFM, DOCUMENTOINTERNO_ECFM FROM "
            "ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM <> 0 GROUP BY 1, 2, 3, 4 "
            "HAVING COUNT(*) > 1)");
        QVERIFY(select(repetidas)[0][0].toInt() > 0);
        llamar({});
        QCOMPARE(select(repetidas)[0][0].toInt(), 0);
        Recuento r;
        comprobarSumas(r);
    }

    // A later run writes every change that reaches a row, one kind at a time: a name or a code of
    // the row's customer, agent, route, zone, family or article, the article's volume, one figure of
    // every line, returns and promotions that are no more. The first company's notes are spread over
    // the twelve months first, so that each month's column changes alone in some row. What the run
    // leaves is what a run from an empty statistic writes.
    void aLaterRunWritesEachChange_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("cambio");
        const QString cliente = QStringLiteral("(SELECT MIN(CLIENTE) FROM ALBARANESVENTA WHERE EMPRESA = 1)");
        const QString deCliente = QStringLiteral("(SELECT C.%1 FROM CLIENTES C WHERE C.IDCLIENTES = %2)");
        const QString articulo = QLatin1String(kArticuloUltimaLinea);
        const QString lineas = QStringLiteral("UPDATE LINEASALBARANVENTA L SET %1 = COALESCE(%1, 0) + 1 WHERE EXISTS (SELECT 1 "
                                              "FROM ALBARANESVENTA A WHERE A.IDALBARANESVENTA = L.ALBARANVENTA AND A.EMPRESA = 1)");
        QTest::newRow("customer's name")
            << QString() << QStringLiteral("UPDATE CLIENTES SET NOMBRE = 'Otro cliente' WHERE IDCLIENTES = %1").arg(cliente);
        QTest::newRow("customer's code")
            << QString() << QStringLiteral("UPDATE CLIENTES SET CODIGO = 'ZZZZZZZ' WHERE IDCLIENTES = %1").arg(cliente);
        QTest::newRow("customer's province")
            << QString() << QStringLiteral("UPDATE CLIENTES SET PROVINCIA = 'Otra' WHERE IDCLIENTES = %1").arg(cliente);
        QTest::newRow("agent's name") << QString()
                                      << QStringLiteral("UPDATE AGENTESVENTA SET NOMBRE = 'Otro agente' WHERE IDAGENTESVENTA = %1")
                                             .arg(deCliente.arg(QStringLiteral("AGENTEVENTA"), cliente));
        QTest::newRow("route's name") << QString()
                                      << QStringLiteral("UPDATE RUTAS SET NOMBRE = 'Otra ruta' WHERE IDRUTAS = %1")
                                             .arg(deCliente.arg(QStringLiteral("RUTA"), cliente));
        QTest::newRow("zone's name") << QString()
                                     << QStringLiteral("UPDATE ZONAS SET NOMBRE = 'Otra zona' WHERE IDZONAS = %1")
                                            .arg(deCliente.arg(QStringLiteral("ZONA"), cliente));
        QTest::newRow("family's name") << QString()
                                       << QStringLiteral("UPDATE FAMILIASARTICULOS SET NOMBRE = 'Otra familia' WHERE "
                                                         "IDFAMILIASARTICULOS = (SELECT FAMILIA FROM ARTICULOS WHERE IDARTICULOS = %1)")
                                              .arg(articulo);
        QTest::newRow("article's name")
            << QString() << QStringLiteral("UPDATE ARTICULOS SET NOMBRE = 'Otro articulo' WHERE IDARTICULOS = %1").arg(articulo);
        QTest::newRow("article's volume")
            << QString()
            << QStringLiteral("UPDATE ARTICULOS SET VOLUMEN = COALESCE(VOLUMEN, 0) + 1 WHERE IDARTICULOS = %1").arg(articulo);
        QTest::newRow("lines' amounts") << QString() << lineas.arg(QStringLiteral("IMPORTELINEA"));
        QTest::newRow("lines' discounts") << QString() << lineas.arg(QStringLiteral("IMPORTEDESCUENTOS"));
        QTest::newRow("lines' cost prices") << QString() << lineas.arg(QStringLiteral("PRECIOMEDIOCOSTE"));
        QTest::newRow("lines' boxes") << QString() << lineas.arg(QStringLiteral("CANTIDADCAJAS"));
        QTest::newRow("lines' second quantities") << QString() << lineas.arg(QStringLiteral("CANTIDADSTOCK2"));
        QTest::newRow("lines' first quantities") << QString() << lineas.arg(QStringLiteral("CANTIDADSTOCK1"));
        const QString unaDeCada3 = QStringLiteral("UPDATE LINEASALBARANVENTA L SET %1 WHERE MOD(L.IDLINEASALBARANVENTA, 3) = 0 "
                                                  "AND EXISTS (SELECT 1 FROM ALBARANESVENTA A WHERE A.IDALBARANESVENTA = "
                                                  "L.ALBARANVENTA AND A.EMPRESA = 1)");
        const QString devolver = QStringLiteral("CANTIDADSTOCK1 = -CANTIDADSTOCK1, CANTIDADSTOCK2 = -CANTIDADSTOCK2, "
                                                "CANTIDADCAJAS = -CANTIDADCAJAS, IMPORTELINEA = -IMPORTELINEA");
        QTest::newRow("series' internal flag")
            << QString()
            << QStringLiteral("UPDATE SERIESDOCUMENTOS SET DOCUMENTOINTERNO = 1 - COALESCE(DOCUMENTOINTERNO, 0) WHERE "
                              "IDSERIESDOCUMENTOS = (SELECT MAX(SERIEDOCUMENTO) FROM ALBARANESVENTA WHERE EMPRESA = 1)");
        const QString primeraNota = QStringLiteral("(SELECT MIN(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1)");
        QTest::newRow("a note's month")
            << QString()
            << QStringLiteral("UPDATE ALBARANESVENTA SET FECHAALBARAN = DATEADD(1 MONTH TO FECHAALBARAN) WHERE "
                              "IDALBARANESVENTA = %1").arg(primeraNota);
        QTest::newRow("a note's customer")
            << QString()
            << QStringLiteral("UPDATE ALBARANESVENTA A SET CLIENTE = (SELECT MIN(C.IDCLIENTES) FROM CLIENTES C WHERE "
                              "C.IDCLIENTES <> A.CLIENTE) WHERE IDALBARANESVENTA = %1").arg(primeraNota);
        QTest::newRow("a note's lines gone")
            << QString() << QStringLiteral("DELETE FROM LINEASALBARANVENTA WHERE ALBARANVENTA = %1").arg(primeraNota);
        QTest::newRow("a line's article")
            << QString()
            << QStringLiteral("UPDATE LINEASALBARANVENTA L SET ARTICULO = (SELECT MIN(AR.IDARTICULOS) FROM ARTICULOS AR "
                              "WHERE AR.IDARTICULOS <> L.ARTICULO) WHERE IDLINEASALBARANVENTA = (SELECT "
                              "MAX(L2.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L2 JOIN ALBARANESVENTA A ON "
                              "A.IDALBARANESVENTA = L2.ALBARANVENTA WHERE A.EMPRESA = 1)");
        // A customer's years locked at the family level only: its article rows of those years go.
        const QString bloquear = QStringLiteral("UPDATE ESTADISTICA_CLI_FAM_ARTICULOS SET ANIOBLOQUEADO_ECFM = %1 WHERE "
                                                "IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM = 0 AND IDCLIENTE_ECFM = %2")
                                     .arg(QStringLiteral("%1"), cliente);
        QTest::newRow("a year locked") << QString() << bloquear.arg(1);
        QTest::newRow("a year unlocked") << bloquear.arg(1) << bloquear.arg(0);
        QTest::newRow("returns that are no more") << unaDeCada3.arg(devolver) << unaDeCada3.arg(devolver);
        QTest::newRow("promotions that are no more") << unaDeCada3.arg(QStringLiteral("PRECIO = 0"))
                                                     << unaDeCada3.arg(QStringLiteral("PRECIO = 1"));
    }
    void aLaterRunWritesEachChange()
    {
        QFETCH(QString, antes);
        QFETCH(QString, cambio);
        ejecutar(QStringLiteral("UPDATE ALBARANESVENTA SET FECHAALBARAN = DATEADD(MOD(IDALBARANESVENTA, 12) MONTH TO "
                                "CAST(EXTRACT(YEAR FROM FECHAALBARAN) || '-01-15' AS DATE)) WHERE EMPRESA = 1"));
        if (!antes.isEmpty())
            ejecutar(antes);
        const QString filas = QLatin1String(kArticulosPrimeraEmpresa);
        llamar({});
        const Filas primera = select(filas);
        ejecutar(cambio);
        llamar({});
        const Filas despues = select(filas);
        QVERIFY(despues != primera);
        ejecutar(QStringLiteral("DELETE FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM <> 0"));
        llamar({});
        const Filas deNuevo = select(filas);
        mismasFilas(despues, deNuevo);
    }

    // The rows are put back as the lines make them when something else changed them: a run after a
    // figure of a row changed, or a row went, writes the row again.
    void aRunPutsBackARowChangedElsewhere_data()
    {
        QTest::addColumn<QString>("cambio");
        const QString fila = QStringLiteral("WHERE RDB$DB_KEY = (SELECT FIRST 1 E.RDB$DB_KEY FROM ESTADISTICA_CLI_FAM_ARTICULOS E "
                                            "WHERE E.IDEMPRESA_ECFM = 1 AND E.IDARTICULO_ECFM <> 0 ORDER BY E.IDCLIENTE_ECFM "
                                            "DESC, E.IDARTICULO_ECFM)");
        QTest::newRow("a figure") << QStringLiteral("UPDATE ESTADISTICA_CLI_FAM_ARTICULOS SET IMPORTEVENTA_ENE_ECFM = "
                                                    "IMPORTEVENTA_ENE_ECFM + 1 %1").arg(fila);
        QTest::newRow("a row gone") << QStringLiteral("DELETE FROM ESTADISTICA_CLI_FAM_ARTICULOS %1").arg(fila);
    }
    void aRunPutsBackARowChangedElsewhere()
    {
        QFETCH(QString, cambio);
        const QString filas = QLatin1String(kArticulosPrimeraEmpresa);
        llamar({});
        llamar({});
        const Filas primera = select(filas);
        ejecutar(cambio);
        QVERIFY(select(filas) != primera);
        llamar({});
        mismasFilas(select(filas), primera);
    }

    // A run over other codes or years between two runs works out, and remembers, the customers whose
    // notes changed over its own scope only: the run after it, over the changed line's codes (or
    // over every code, with the same codes given), still writes that change.
    void aNarrowerRunBetweenKeepsAChangeOutsideIt_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("another family") << "familia";
        QTest::newRow("another article") << "articulo";
        QTest::newRow("another year") << "anio";
        QTest::newRow("another customer") << "cliente";
        QTest::newRow("the same family codes, every family") << "todas";
        QTest::newRow("the same first family code") << "familia-desde";
        QTest::newRow("the same last family code") << "familia-hasta";
        QTest::newRow("the same first article code") << "articulo-desde";
        QTest::newRow("the same last article code") << "articulo-hasta";
    }
    void aNarrowerRunBetweenKeepsAChangeOutsideIt()
    {
        QFETCH(QString, caso);
        const QString filas = QLatin1String(kArticulosPrimeraEmpresa);
        llamar({});
        const Filas primera = select(filas);
        // The company's last line changes; the narrower run leaves its article, family, year or
        // customer out.
        const Filas ultima = select(QStringLiteral(
            "SELECT AR.CODIGO, F.CODIGO, EXTRACT(YEAR FROM A.FECHAALBARAN), C.CODIGO FROM LINEASALBARANVENTA L "
            "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA JOIN ARTICULOS AR ON AR.IDARTICULOS = "
            "L.ARTICULO JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = AR.FAMILIA JOIN CLIENTES C ON "
            "C.IDCLIENTES = A.CLIENTE WHERE L.IDLINEASALBARANVENTA = (SELECT MAX(L.IDLINEASALBARANVENTA) FROM "
            "LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.EMPRESA = 1)"));
        QCOMPARE(ultima.size(), 1);
        ejecutar(QStringLiteral("UPDATE LINEASALBARANVENTA SET IMPORTELINEA = IMPORTELINEA + 7.5 WHERE "
                                "IDLINEASALBARANVENTA = (SELECT MAX(L.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L "
                                "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.EMPRESA = 1)"));
        // Another code with rows: the smallest other one of the company's rows.
        auto otro = [&](const char *columna, const QString &este) {
            return select(QStringLiteral("SELECT MIN(%1) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND "
                                         "IDARTICULO_ECFM <> 0 AND %1 <> '%2'").arg(QLatin1String(columna), este))[0][0].toString();
        };
        // The code just before or after this one among the company's rows.
        auto vecino = [&](const char *columna, const QString &este, bool antes) {
            return select(QStringLiteral("SELECT %1(%2) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND "
                                         "IDARTICULO_ECFM <> 0 AND %2 %3 '%4'")
                              .arg(QLatin1String(antes ? "MAX" : "MIN"), QLatin1String(columna),
                                   QLatin1String(antes ? "<" : ">"), este))[0][0].toString();
        };
        Llamada estrecha, despues;
        if (caso.contains(u'-')) {
            // Two runs whose ranges differ in one end: the first leaves the changed line's code out.
            const bool familia = caso.startsWith(QLatin1String("familia"));
            const char *columna = familia ? "CODIGOFAMILIA_ECFM" : "CODIGOARTICULO_ECFM";
            const QString este = ultima[0][familia ? 1 : 0].toString();
            const QString ultimoCodigo = QStringLiteral("ZZZZZZZZZZZZZZZZZZ").left(familia ? 4 : 18);
            QString(&e)[2] = familia ? estrecha.familias : estrecha.articulos;
            QString(&d)[2] = familia ? despues.familias : despues.articulos;
            (familia ? estrecha.todasFamilias : estrecha.todosArticulos) = 0;
            (familia ? despues.todasFamilias : despues.todosArticulos) = 0;
            if (caso.endsWith(QLatin1String("desde"))) {
                e[0] = vecino(columna, este, false);
                d[0] = este;
                e[1] = d[1] = ultimoCodigo;
            } else {
                e[1] = vecino(columna, este, true);
                d[1] = este;
                e[0] = d[0] = QString();
            }
            QVERIFY2(!e[0].isEmpty() || !e[1].isEmpty(), "no code beside the line's");
        } else if (caso == QLatin1String("familia") || caso == QLatin1String("todas")) {
            estrecha.todasFamilias = despues.todasFamilias = 0;
            estrecha.familias[0] = estrecha.familias[1] = otro("CODIGOFAMILIA_ECFM", ultima[0][1].toString());
            despues.familias[0] = despues.familias[1] = ultima[0][1].toString();
            if (caso == QLatin1String("todas")) {
                despues = estrecha;
                despues.todasFamilias = 1;
            }
        } else if (caso == QLatin1String("articulo")) {
            estrecha.todosArticulos = despues.todosArticulos = 0;
            estrecha.articulos[0] = estrecha.articulos[1] = otro("CODIGOARTICULO_ECFM", ultima[0][0].toString());
            despues.articulos[0] = despues.articulos[1] = ultima[0][0].toString();
        } else if (caso == QLatin1String("anio")) {
            const int anio = ultima[0][2].toInt();
            const int otroAnio = select(QStringLiteral("SELECT MIN(ANIO_ECFM) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE "
                                                       "IDEMPRESA_ECFM = 1 AND ANIO_ECFM <> %1").arg(anio))[0][0].toInt();
            QVERIFY(otroAnio > 0);
            estrecha.anios[0] = estrecha.anios[1] = otroAnio;
            despues.anios[0] = despues.anios[1] = anio;
        } else {
            estrecha.todosClientes = despues.todosClientes = 0;
            estrecha.clientes[0] = estrecha.clientes[1] = otro("CODIGOCLIENTE_ECFM", ultima[0][3].toString());
            despues.clientes[0] = despues.clientes[1] = ultima[0][3].toString();
        }
        llamar(estrecha);
        QCOMPARE(select(filas), primera);
        llamar(despues);
        const Filas escritas = select(filas);
        QVERIFY(escritas != primera);
        ejecutar(QStringLiteral("DELETE FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM <> 0"));
        llamar({});
        mismasFilas(escritas, select(filas));
    }

    // Changes made in the run's own transaction, to what a run of that transaction had read or
    // written already, then a run in it: that run writes them (a record of the transaction itself
    // tells nothing of what changed in it).
    void aChangeInTheRunsOwnTransactionIsWritten_data()
    {
        QTest::addColumn<QString>("primero");
        QTest::addColumn<QString>("segundo");
        const QString linea = QStringLiteral(
            "UPDATE LINEASALBARANVENTA SET IMPORTELINEA = IMPORTELINEA + 7.5 WHERE IDLINEASALBARANVENTA = (SELECT "
            "MAX(L.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = "
            "L.ALBARANVENTA WHERE A.EMPRESA = 1)");
        const QString articulo = QStringLiteral("UPDATE ARTICULOS SET NOMBRE = '%1' WHERE IDARTICULOS = %2")
                                     .arg(QStringLiteral("%1"), QLatin1String(kArticuloUltimaLinea));
        QTest::newRow("a line's amount, twice") << linea << linea;
        // the first leaves the rows as they were: only the article's record tells of the transaction
        QTest::newRow("an article written, then renamed")
            << QStringLiteral("UPDATE ARTICULOS SET NOMBRE = NOMBRE WHERE IDARTICULOS = %1").arg(QLatin1String(kArticuloUltimaLinea))
            << articulo.arg(QStringLiteral("Otro articulo"));
        QTest::newRow("a row the run wrote")
            << linea
            << QStringLiteral("UPDATE ESTADISTICA_CLI_FAM_ARTICULOS SET IMPORTEVENTA_ENE_ECFM = IMPORTEVENTA_ENE_ECFM + 1 "
                              "WHERE IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM <> 0");
    }
    void aChangeInTheRunsOwnTransactionIsWritten()
    {
        QFETCH(QString, primero);
        QFETCH(QString, segundo);
        const QString filas = QLatin1String(kArticulosPrimeraEmpresa);
        // Worked out once before, so that each customer has a fingerprint from another transaction.
        llamar({});
        {
            fb::Transaction tr(*m_db);
            tr.start();
            m_db->executeImmediate(tr, primero);
            llamarEn(*m_db, tr, {});
            m_db->executeImmediate(tr, segundo);
            llamarEn(*m_db, tr, {});
            tr.commit();
        }
        const Filas despues = select(filas);
        ejecutar(QStringLiteral("DELETE FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM <> 0"));
        llamar({});
        mismasFilas(despues, select(filas));
    }

    // A run over notes, masters and rows that did not change passes over every customer: it reads
    // a fraction of the pages a run that has to work them out reads (the same run once the
    // remembered fingerprints are gone). Pages read do not depend on the machine's load.
    void aRunOverUnchangedNotesPassesOverEveryCustomer()
    {
        const QString leidas = QStringLiteral(
            "SELECT I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
            "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        llamar({});
        llamar({});
        qint64 antes = select(leidas)[0][0].toLongLong();
        llamar({});
        const qint64 pasando = select(leidas)[0][0].toLongLong() - antes;
        ejecutar(QStringLiteral("DELETE FROM ESTADISTICA_CLI_FAM_ART_HUELLAS"));
        antes = select(leidas)[0][0].toLongLong();
        llamar({});
        const qint64 trabajando = select(leidas)[0][0].toLongLong() - antes;
        qInfo("pages read: %lld passing over, %lld working out", pasando, trabajando);
        QVERIFY(pasando + pasando / 4 < trabajando);
        // and the next one passes over them again
        antes = select(leidas)[0][0].toLongLong();
        llamar({});
        QVERIFY(select(leidas)[0][0].toLongLong() - antes < pasando + pasando / 10);
        // What is no article row's, and is not a lock, tells nothing: the family rows (the family
        // view's own) written again. One line that changed makes one customer's work.
        const qint64 mitad = pasando + (trabajando - pasando) / 2;
        ejecutar(QStringLiteral("UPDATE ESTADISTICA_CLI_FAM_ARTICULOS SET IMPORTEVENTA_ENE_ECFM = IMPORTEVENTA_ENE_ECFM + 1 "
                                "WHERE IDARTICULO_ECFM = 0"));
        antes = select(leidas)[0][0].toLongLong();
        llamar({});
        const qint64 trasFamilias = select(leidas)[0][0].toLongLong() - antes;
        ejecutar(QStringLiteral("UPDATE LINEASALBARANVENTA SET IMPORTELINEA = IMPORTELINEA + 7.5 WHERE IDLINEASALBARANVENTA = "
                                "(SELECT MAX(L.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON "
                                "A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.EMPRESA = 1)"));
        antes = select(leidas)[0][0].toLongLong();
        llamar({});
        const qint64 trasUnaLinea = select(leidas)[0][0].toLongLong() - antes;
        qInfo("pages read: %lld after the family rows changed, %lld after one line did", trasFamilias, trasUnaLinea);
        QVERIFY(trasFamilias < mitad);
        QVERIFY(trasUnaLinea < mitad);
    }

    // A run over notes that did not change, returns and promotions among them, writes no row: each
    // keeps the record version the run before left.
    void aRunOverUnchangedNotesWritesNoRow()
    {
        devolucionPromocionEInterno();
        const QString versiones = QStringLiteral(
            "SELECT IDCLIENTE_ECFM, ANIO_ECFM, IDARTICULO_ECFM, DOCUMENTOINTERNO_ECFM, RDB$RECORD_VERSION FROM "
            "ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 ORDER BY 1, 2, 3, 4");
        llamar({});
        const Filas antes = select(versiones);
        QVERIFY2(antes.size() > 5, qPrintable(QString::number(antes.size())));
        llamar({});
        const Filas despues = select(versiones);
        mismasFilas(despues, antes);
    }

    // Two users regenerate the first company at once, each one over its first customer, the other over the rest: neither
    // waits for the other (these transactions do not wait on locks, so a wait would fail the run),
    // neither leaves its working copy of the articles behind, and the rows are the sums of the lines.
    void twoConnectionsRegenerateAtOnce()
    {
        const Filas codigos = select(QStringLiteral(
            "SELECT MIN(C.CODIGO), MAX(C.CODIGO) FROM CLIENTES C WHERE EXISTS (SELECT 1 FROM ALBARANESVENTA A "
            "WHERE A.CLIENTE = C.IDCLIENTES AND A.EMPRESA = 1)"));
        const QString primero = codigos[0][0].toString(), ultimo = codigos[0][1].toString();
        const QString corte = select(QStringLiteral("SELECT MIN(CODIGO) FROM CLIENTES WHERE CODIGO > '%1'").arg(primero))[0][0].toString();
        QVERIFY(primero < corte && corte < ultimo);
        Llamada unos, otros;
        unos.todosClientes = otros.todosClientes = 0;
        unos.clientes[0] = QString();
        unos.clientes[1] = primero;
        otros.clientes[0] = corte;
        otros.clientes[1] = ultimo;
        fb::Attachment segunda;
        segunda.open(testdb::settingsFor(m_fichero, testdb::Road::Embedded));
        fb::Transaction tr1(*m_db), tr2(segunda);
        tr1.start();
        tr2.start();
        llamarEn(*m_db, tr1, unos);
        llamarEn(segunda, tr2, otros);
        tr2.commit();
        tr1.commit();
        QCOMPARE(select(QStringLiteral("SELECT COUNT(*) FROM TRABAJO_ARTICULOS_ECFM"))[0][0].toInt(), 0);
        Recuento r;
        comprobarSumas(r);
    }

    // Two users regenerate every customer at once over notes that did not change, with no
    // fingerprints to go by: each works every customer out and writes no row, and neither waits for
    // nor fails on the other's fingerprints (these transactions do not wait on locks). One of them
    // keeps its fingerprints, and the next run passes over those customers.
    void twoFullRunsAtOnceBothEnd()
    {
        llamar({});
        ejecutar(QStringLiteral("DELETE FROM ESTADISTICA_CLI_FAM_ART_HUELLAS"));
        const Filas antes = select(QLatin1String(kTodo));
        fb::Attachment segunda;
        segunda.open(testdb::settingsFor(m_fichero, testdb::Road::Embedded));
        fb::Transaction tr1(*m_db), tr2(segunda);
        tr1.start();
        tr2.start();
        llamarEn(*m_db, tr1, {});
        llamarEn(segunda, tr2, {});
        tr2.commit();
        tr1.commit();
        mismasFilas(select(QLatin1String(kTodo)), antes);
        QVERIFY(select(QStringLiteral("SELECT COUNT(*) FROM ESTADISTICA_CLI_FAM_ART_HUELLAS WHERE FILAS IS NOT NULL"))[0][0].toInt() > 0);
    }

    // Runs of one connection, while another connection keeps a transaction open (the program
    // always has one), do the same work each time: a run leaves nothing behind in the database
    // that the next one has to step over. Counted in pages the connection reads, which do not
    // depend on the machine's load.
    void repeatedRunsReadNoMoreEachTime()
    {
        fb::Attachment otra;
        otra.open(testdb::settingsFor(m_fichero, testdb::Road::Embedded));
        fb::Transaction abierta(otra);
        abierta.start();
        QCOMPARE(testdb::rows(otra, QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE"))[0][0].toInt(), 1);
        const QString leidas = QStringLiteral(
            "SELECT I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
            "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        QList<qint64> porVuelta;
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            const qint64 antes = select(leidas)[0][0].toLongLong();
            llamar(Llamada{});
            porVuelta << select(leidas)[0][0].toLongLong() - antes;
        }
        abierta.commit();
        // the first run may differ (first reads of the procedure and its tables)
        for (int vuelta = 2; vuelta < porVuelta.size(); ++vuelta)
            QVERIFY2(porVuelta[vuelta] <= porVuelta[1] + porVuelta[1] / 200,
                     qPrintable(QStringLiteral("pages read per run: %1").arg(
                         [&] { QStringList l; for (qint64 n : porVuelta) l << QString::number(n); return l.join(u", "); }())));
    }

    // A run rewrites the rows of its company, years and code ranges (a flag of 1 ignores its
    // codes) and leaves the rest, and the years a customer has locked, as they were.
    void runsRewriteTheirScope_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("all, codes ignored") << "todo";
        QTest::newRow("one customer") << "cliente";
        QTest::newRow("one family") << "familia";
        QTest::newRow("one article") << "articulo";
        QTest::newRow("one year") << "anio";
        QTest::newRow("a locked year") << "bloqueado";
    }
    void runsRewriteTheirScope()
    {
        QFETCH(QString, caso);
        // The first company at article level.
        llamar({});
        const Filas antes = select(QStringLiteral("SELECT COUNT(*) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 "
                                                  "AND IDARTICULO_ECFM <> 0"));
        ejecutar(QStringLiteral("UPDATE ESTADISTICA_CLI_FAM_ARTICULOS SET FECHA_ESTADISTICA_ECFM = '1999-01-01'"));
        // A code with rows on both sides of it, so that a range missing either end rewrites too much.
        auto codigoIntermedio = [&](const char *columna) {
            const QString c = QString::fromLatin1(columna);
            const Filas f = select(QStringLiteral("SELECT MIN(%1) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 "
                                                  "AND IDARTICULO_ECFM <> 0 AND %1 > (SELECT MIN(%1) FROM "
                                                  "ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM <> 0) "
                                                  "AND %1 < (SELECT MAX(%1) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE "
                                                  "IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM <> 0)")
                                       .arg(c));
            return f.isEmpty() ? QString() : f[0][0].toString();
        };
        const QString cliente = codigoIntermedio("CODIGOCLIENTE_ECFM"), familia = codigoIntermedio("CODIGOFAMILIA_ECFM"),
                      articulo = codigoIntermedio("CODIGOARTICULO_ECFM");
        QVERIFY(!cliente.isEmpty() && !familia.isEmpty() && !articulo.isEmpty());
        const int anio = select(QStringLiteral("SELECT MAX(ANIO_ECFM) FROM ESTADISTICA_CLI_FAM_ARTICULOS "
                                               "WHERE IDEMPRESA_ECFM = 1"))[0][0].toInt();
        Llamada l;
        l.clientes[0] = l.clientes[1] = l.familias[0] = l.familias[1] = l.articulos[0] = l.articulos[1] =
            QStringLiteral("ZZZ");
        // Which rows a run rewrites: customer, family, article code and year.
        std::function<bool(const QString &, const QString &, const QString &, int)> dentro =
            [](const QString &, const QString &, const QString &, int) { return true; };
        if (caso == QLatin1String("cliente")) {
            l.todosClientes = 0;
            l.clientes[0] = l.clientes[1] = cliente;
            dentro = [cliente](const QString &c, const QString &, const QString &, int) { return c == cliente; };
        } else if (caso == QLatin1String("familia")) {
            l.todasFamilias = 0;
            l.familias[0] = l.familias[1] = familia;
            dentro = [familia](const QString &, const QString &f, const QString &, int) { return f == familia; };
        } else if (caso == QLatin1String("articulo")) {
            l.todosArticulos = 0;
            l.articulos[0] = l.articulos[1] = articulo;
            dentro = [articulo](const QString &, const QString &, const QString &a, int) { return a == articulo; };
        } else if (caso == QLatin1String("anio")) {
            l.anios[0] = l.anios[1] = anio;
            dentro = [anio](const QString &, const QString &, const QString &, int y) { return y == anio; };
        } else if (caso == QLatin1String("bloqueado")) {
            const Filas primera = select(QStringLiteral("SELECT FIRST 1 CODIGOCLIENTE_ECFM, ANIO_ECFM FROM "
                                                        "ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1"));
            const QString cliente = primera[0][0].toString();
            const int anio = primera[0][1].toInt();
            ejecutar(QStringLiteral("UPDATE ESTADISTICA_CLI_FAM_ARTICULOS SET ANIOBLOQUEADO_ECFM = 1 WHERE "
                                    "CODIGOCLIENTE_ECFM = '%1' AND ANIO_ECFM = %2").arg(cliente).arg(anio));
            dentro = [cliente, anio](const QString &c, const QString &, const QString &, int y) {
                return !(c == cliente && y == anio);
            };
        }
        llamar(l);
        const Filas filas = select(QStringLiteral(
            "SELECT CODIGOCLIENTE_ECFM, CODIGOFAMILIA_ECFM, CODIGOARTICULO_ECFM, ANIO_ECFM, "
            "CASE WHEN FECHA_ESTADISTICA_ECFM = '1999-01-01' THEN 0 ELSE 1 END FROM ESTADISTICA_CLI_FAM_ARTICULOS "
            "WHERE IDEMPRESA_ECFM = 1 AND IDARTICULO_ECFM <> 0"));
        QCOMPARE(filas.size(), antes[0][0].toInt());
        int reescritas = 0;
        for (const QVariantList &f : filas) {
            const bool esperada = dentro(f[0].toString(), f[1].toString(), f[2].toString(), f[3].toInt());
            QCOMPARE(f[4].toInt() == 1, esperada);
            reescritas += f[4].toInt();
        }
        QVERIFY(reescritas > 0 && (caso == QLatin1String("todo") || reescritas < filas.size()));
        // The family rows (the family view's level) are not touched, nor another company's rows.
        QCOMPARE(select(QStringLiteral("SELECT COUNT(*) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDARTICULO_ECFM = 0 "
                                       "AND FECHA_ESTADISTICA_ECFM <> '1999-01-01'"))[0][0].toInt(), 0);
        QVERIFY(select(QStringLiteral("SELECT COUNT(*) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1 "
                                      "AND IDARTICULO_ECFM = 0"))[0][0].toInt() > 0);
        QCOMPARE(select(QStringLiteral("SELECT COUNT(*) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM <> 1 "
                                       "AND FECHA_ESTADISTICA_ECFM <> '1999-01-01'"))[0][0].toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFamilyStatistics)
#include "tst_familystatistics.moc"
