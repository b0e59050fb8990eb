/*
 * Checks the statement that lists the groups a report is paged by, as text lines and bound values,
 * without opening a database. The data rows pair a table, a scope and the two ends of a range with
 * the lines and values expected. One test function hands the inputs to PaginacionGrupos::Consulta
 * and compares both results in order, so a moved line or a swapped parameter fails too.
 */
#include "reports/comun/paginaciongrupos.h"

#include <QTest>

// The group list of the paging: its statement per grouping, scope and range bounds.
class tst_PaginacionGrupos : public QObject
{
    Q_OBJECT

private slots:
    void laListaDeGrupos_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("ambito");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QVariantList>("valores");
        // The scope given is 1 but the value bound is 2: a table filtered by Empresa takes the
        // company argument, not the scope text.
        QTest::newRow("series of the company")
            << "SERIESDOCUMENTOS" << "1" << "" << ""
            << QStringList{"SELECT Codigo,", "Nombre,", "IDSERIESDOCUMENTOS as ID", "FROM SERIESDOCUMENTOS",
                           "WHERE Empresa = :ParAmbito", "ORDER BY Codigo ASC"}
            << QVariantList{2};
        // The same code at both ends picks one agent. Codes are bound as text, so "02" keeps its
        // zero.
        QTest::newRow("agents, one chosen")
            << "AGENTESVENTA" << "1" << "02" << "02"
            << QStringList{"SELECT Codigo,", "Nombre,", "IDAGENTESVENTA as ID", "FROM AGENTESVENTA",
                           "WHERE Empresa = :ParAmbito", "AND Codigo >= :ParDesde", "AND Codigo <= :ParHasta",
                           "ORDER BY Codigo ASC"}
            << QVariantList{2, "02", "02"};
        // Document tables are ranged and sorted by Numero, and the end is bound as a number: the
        // text "3" becomes 3. An empty end adds neither a condition nor a parameter.
        QTest::newRow("delivery notes by number")
            << "ALBARANESVENTA" << "1" << "3" << ""
            << QStringList{"SELECT ALBARANESVENTA.SERIEDOCUMENTO,", "ALBARANESVENTA.Numero,",
                           "IDALBARANESVENTA as ID", "FROM ALBARANESVENTA", "WHERE Empresa = :ParAmbito",
                           "AND Numero >= :ParDesde", "ORDER BY Numero ASC"}
            << QVariantList{2, 3};
        // The blank in " 2" must not reach the statement: the value bound is the number 2.
        QTest::newRow("quotations by number, a range")
            << "PRESUPUESTOSVENTA" << "1" << " 2" << "9"
            << QStringList{"SELECT PRESUPUESTOSVENTA.SERIEDOCUMENTO,", "PRESUPUESTOSVENTA.Numero,",
                           "IDPRESUPUESTOSVENTA as ID", "FROM PRESUPUESTOSVENTA", "WHERE Empresa = :ParAmbito",
                           "AND Numero >= :ParDesde", "AND Numero <= :ParHasta", "ORDER BY Numero ASC"}
            << QVariantList{2, 2, 9};
        // Here the filter is GrupoEmpresas, so the value bound is the scope itself, 1.
        QTest::newRow("routes of the group, a range")
            << "RUTAS" << "1" << "01" << "05"
            << QStringList{"SELECT Codigo,", "Nombre,", "IDRUTAS as ID", "FROM RUTAS", "WHERE GrupoEmpresas = :ParAmbito",
                           "AND Codigo >= :ParDesde", "AND Codigo <= :ParHasta", "ORDER BY Codigo ASC"}
            << QVariantList{1, "01", "05"};
        QTest::newRow("customers, only the to end")
            << "CLIENTES" << "1" << "" << "0000004"
            << QStringList{"SELECT Codigo,", "Nombre,", "IDCLIENTES as ID", "FROM CLIENTES",
                           "WHERE GrupoEmpresas = :ParAmbito", "AND Codigo <= :ParHasta", "ORDER BY Codigo ASC"}
            << QVariantList{1, "0000004"};
        // With an empty scope there is no WHERE and nothing is bound.
        QTest::newRow("no scope, no range")
            << "FORMASPAGO" << "" << "" << ""
            << QStringList{"SELECT Codigo,", "Nombre,", "IDFORMASPAGO as ID", "FROM FORMASPAGO", "ORDER BY Codigo ASC"}
            << QVariantList{};
    }
    void laListaDeGrupos()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, ambito);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, lineas);
        QFETCH(QVariantList, valores);
        // The company is 2, the group 1.
        const ConsultaLineas c = PaginacionGrupos::Consulta(tabla, ambito, "2", desde, hasta);
        QCOMPARE(c.lineas(), lineas);
        // Only the values are collected, in binding order; the parameter names are checked through
        // the lines.
        QVariantList enlazados;
        for (const auto &p : c.parametros())
            enlazados << p.second;
        QCOMPARE(enlazados, valores);
    }
};

QTEST_MAIN(tst_PaginacionGrupos)
#include "tst_paginaciongrupos.moc"
