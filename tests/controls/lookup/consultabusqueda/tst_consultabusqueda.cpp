/*
 * Checks the code that takes a lookup's SELECT apart and builds new statements from it: one that
 * finds a typed code, and a search list together with its row count. The SELECT travels as a list
 * of lines, and the line breaks matter, since the code column is expected from the first line and
 * the name column from the second. Expected statements are compared as one flat line of SQL, while
 * the typed text is checked separately as bound parameters. No database is opened, so these tests
 * pin the wording of the SQL and not whether a server accepts it.
 */
#include "controls/lookup/consultabusqueda.h"

#include <QTest>

using namespace busqueda;

// Lets an option set be a column of the data tables, whose values are stored by metatype. The
// macro has to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(TOpciones)

namespace {
// Decodes the literal as UTF-8 and keeps empty lines, so the list has one entry more than the text
// has line breaks.
QStringList lineas(const char *texto)
{
    return QString::fromUtf8(texto).split(QLatin1Char('\n'));
}
//! One line of text with the blank lines left out, for comparing statements.
QString plano(const QStringList &l)
{
    // The list is joined and split again because one entry may itself hold several lines. For
    // example {"FROM T", "", "  WHERE A\nORDER BY B"} gives "FROM T WHERE A ORDER BY B". Only the
    // ends of a line are trimmed, so spacing inside a line still counts: "( X" and "(X" are
    // different results.
    QStringList r;
    for (const QString &s : l.join(QLatin1Char('\n')).split(QLatin1Char('\n')))
        if (!s.trimmed().isEmpty())
            r << s.trimmed();
    return r.join(QLatin1Char(' '));
}
} // namespace

// Qt Test runs a slot named like a test plus _data first, then the test once for each row it
// added. QFETCH and QTEST find the columns by name, so a renamed column has to be changed in both
// slots.
class tst_ConsultaBusqueda : public QObject
{
    Q_OBJECT

private slots:
    void columnasYTabla_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("referencia");
        QTest::newRow("a plain table names its columns and is its own reference")
            << "SELECT CODIGO,\nNOMBRE,\nIDFAMILIASARTICULOS\nFROM FAMILIASARTICULOS" << "CODIGO" << "NOMBRE"
            << "FAMILIASARTICULOS" << "FAMILIASARTICULOS";
        // The reference is what later qualifies the filter columns, so it has to be the alias C
        // here: once a table has an alias, its full name no longer works as a qualifier in the
        // statement.
        QTest::newRow("an alias becomes the reference")
            << "SELECT C.Codigo,\nC.Nombre,\nC.IdClientes\nFROM Clientes C" << "C.Codigo" << "C.Nombre" << "Clientes" << "C";
        // A.X also stands on the first line, yet the name is A.NOMBRE: the name column comes from
        // the second line, not from the second column. The keywords are in lower case, and the
        // comma before "from" does no harm.
        QTest::newRow("an AS in the code and name columns is cut away")
            << "select A.CODIGO AS COD, A.X,\nA.NOMBRE AS NOM,\nfrom ARTICULOS A where A.X=1" << "A.CODIGO" << "A.NOMBRE"
            << "ARTICULOS" << "A";
        QTest::newRow("FIRST n and DISTINCT are not part of the code column")
            << "SELECT FIRST 50 DISTINCT CODIGO,\nNOMBRE\nFROM ALMACENES" << "CODIGO" << "NOMBRE" << "ALMACENES" << "ALMACENES";
        // NOMBRE2 comes back as NOMBRE, so a name column with a digit in it is shortened, and any
        // condition built from it would use the shortened name. The leading spaces are dropped as
        // well.
        QTest::newRow("a digit ends the name column")
            << "SELECT CODIGO,\n  NOMBRE2 AS N,\nFROM T WHERE 1=1" << "CODIGO" << "NOMBRE" << "T" << "T";
        QTest::newRow("a WHERE right after the table is not an alias")
            << "SELECT CODIGO,\nNOMBRE\nFROM ALMACENES WHERE CODIGO <> ''" << "CODIGO" << "NOMBRE" << "ALMACENES" << "ALMACENES";
        // The brackets belong to the column, which is how the statement builders can later
        // recognise an aggregate; only the AS part is removed.
        QTest::newRow("an aggregate code column is kept whole up to its comma")
            << "SELECT MAX(CODIGO) AS C,\nNOMBRE\nFROM T" << "MAX(CODIGO)" << "NOMBRE" << "T" << "T";
    }
    void columnasYTabla()
    {
        QFETCH(QString, sql);
        const QStringList l = sql.split(QLatin1Char('\n'));
        QString tabla, referencia;
        // Both results come back through the last two arguments. Without an alias the two strings
        // are equal.
        TablaYReferencia(l, tabla, referencia);
        QTEST(ColumnaCodigo(l), "codigo");
        QTEST(ColumnaNombre(l), "nombre");
        QTEST(tabla, "tabla");
        QTEST(referencia, "referencia");
    }

    void opcionesExclusivas_data()
    {
        QTest::addColumn<TOpciones>("pedidas");
        QTest::addColumn<TOpciones>("tomadas");
        // A single flag is wrapped in TOpciones because a row value must have exactly the type of
        // its column. Flags joined with | already have that type.
        QTest::newRow("the group filter alone is kept") << TOpciones(TOpcion::Filtrar_por_Grupo_de_Empresas)
                                                          << TOpciones(TOpcion::Filtrar_por_Grupo_de_Empresas);
        // Neither filter wins over the other: asking for both gives the same result as asking for
        // none, so the rows would not be filtered by company or by group.
        QTest::newRow("both filters cancel each other")
            << (TOpcion::Filtrar_por_Grupo_de_Empresas | TOpcion::Filtrar_por_Empresa) << TOpciones();
        // Each exclusive pair is judged by itself. The two table kinds drop out together, while
        // Filtrar_por_Empresa stays because its own counterpart was not asked for.
        QTest::newRow("both kinds of table cancel each other, the rest stays")
            << (TOpcion::Es_Tabla_Articulos | TOpcion::Es_Tabla_Clientes | TOpcion::Es_Compras | TOpcion::Filtrar_por_Empresa)
            << (TOpcion::Es_Compras | TOpcion::Filtrar_por_Empresa);
        QTest::newRow("customers with the group filter")
            << (TOpcion::Es_Tabla_Clientes | TOpcion::Filtrar_por_Grupo_de_Empresas)
            << (TOpcion::Es_Tabla_Clientes | TOpcion::Filtrar_por_Grupo_de_Empresas);
    }
    void opcionesExclusivas()
    {
        QFETCH(TOpciones, pedidas);
        QTEST(NormalizarOpciones(pedidas), "tomadas");
    }

    // The statement the lookup edit runs for a typed code.
    void busquedaCodigo_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<TOpciones>("opciones");
        QTest::addColumn<QString>("esperada");
        // The condition for an unqualified CODIGO column, shared by the rows below. The code is
        // matched as typed, in upper case and in lower case; only the upper-case test also
        // converts the column, so a stored "Fa01" is still found by typing "fa01".
        const QString texto = "(CODIGO LIKE CAST(:ParTextoBusqueda AS VARCHAR(1024)) OR UPPER(CODIGO) LIKE CAST(:ParTextoBusquedaMayusculas AS VARCHAR(1024)) OR CODIGO LIKE CAST(:ParTextoBusquedaMinusculas AS VARCHAR(1024)))";
        QTest::newRow("without ORDER the rows are ordered by the code")
            << "SELECT CODIGO,\nNOMBRE,\nIDALMACENES\nFROM ALMACENES" << TOpciones()
            << "SELECT CODIGO, NOMBRE, IDALMACENES FROM ALMACENES WHERE " + texto + " ORDER BY CODIGO";
        QTest::newRow("the group filter lands on the alias")
            << "SELECT C.Codigo,\nC.Nombre\nFROM Clientes C" << TOpciones(TOpcion::Filtrar_por_Grupo_de_Empresas)
            << "SELECT C.Codigo, C.Nombre FROM Clientes C WHERE (C.Codigo LIKE CAST(:ParTextoBusqueda AS VARCHAR(1024)) OR UPPER(C.Codigo) LIKE "
               "CAST(:ParTextoBusquedaMayusculas AS VARCHAR(1024)) OR C.Codigo LIKE CAST(:ParTextoBusquedaMinusculas AS VARCHAR(1024))) AND C.GrupoEmpresas = "
               ":ParValorGrupoEmpresas ORDER BY C.Codigo";
        // The parameter is called ParValorGrupoEmpresas for the company filter too; only the
        // column in front of it changes from GrupoEmpresas to Empresa. Without an alias the table
        // name qualifies that column.
        QTest::newRow("the company filter lands on the table without an alias")
            << "SELECT CODIGO,\nNOMBRE\nFROM SERIESFACTURAS" << TOpciones(TOpcion::Filtrar_por_Empresa)
            << "SELECT CODIGO, NOMBRE FROM SERIESFACTURAS WHERE " + texto
                   + " AND SERIESFACTURAS.Empresa = :ParValorGrupoEmpresas ORDER BY CODIGO";
        // The semicolon travels with the ORDER line, so it still ends the statement after the
        // condition has been put in before it.
        QTest::newRow("an ORDER line stays last and the condition goes before it")
            << "SELECT CODIGO,\nNOMBRE\nFROM ALMACENES\nORDER BY NOMBRE;" << TOpciones()
            << "SELECT CODIGO, NOMBRE FROM ALMACENES WHERE " + texto + " ORDER BY NOMBRE;";
        // The brackets keep the meaning of the OR. AND binds tighter, so without them every row
        // with COMPRASSN <> 0 would match, whatever code was typed.
        QTest::newRow("an existing WHERE is kept in brackets and joined with AND")
            << "SELECT CODIGO,\nNOMBRE\nFROM FORMASPAGO\nWHERE COMPRASSN <> 0 OR CODIGO = '00'" << TOpciones()
            << "SELECT CODIGO, NOMBRE FROM FORMASPAGO WHERE ( COMPRASSN <> 0 OR CODIGO = '00' ) AND " + texto + " ORDER BY CODIGO";
        // A condition appended at the end would land after GROUP BY, where a WHERE is not allowed.
        // The expected order is WHERE, GROUP BY, ORDER BY.
        QTest::newRow("GROUP and ORDER lines are set aside and come back after the condition")
            << "SELECT CODIGO,\nCOUNT(*)\nFROM T\nGROUP BY CODIGO\nORDER BY 2" << TOpciones()
            << "SELECT CODIGO, COUNT(*) FROM T WHERE " + texto + " GROUP BY CODIGO ORDER BY 2";
        // An aggregate cannot stand in a WHERE, so the text condition is left out, and here the
        // group filter goes with it. The search list behaves differently: for an aggregate it
        // keeps the company filter.
        QTest::newRow("a MAX( code column gets no condition, not even the company's")
            << "SELECT MAX(CODIGO),\nNOMBRE\nFROM T" << TOpciones(TOpcion::Filtrar_por_Grupo_de_Empresas)
            << "SELECT MAX(CODIGO), NOMBRE FROM T ORDER BY MAX(CODIGO)";
        // With nothing to join, the existing WHERE gets no brackets. The added ORDER BY repeats
        // the expression min(C.CODIGO), not its AS name, and the lower-case min is recognised like
        // MAX.
        QTest::newRow("a min( code column with the company filter and its own WHERE: left as it stands")
            << "SELECT min(C.CODIGO) AS CODIGO,\nC.NOMBRE\nFROM CLIENTES C\nWHERE C.ACTIVO = 1\nGROUP BY C.NOMBRE"
            << TOpciones(TOpcion::Filtrar_por_Empresa)
            << "SELECT min(C.CODIGO) AS CODIGO, C.NOMBRE FROM CLIENTES C WHERE C.ACTIVO = 1 GROUP BY C.NOMBRE ORDER BY min(C.CODIGO)";
        QTest::newRow("a lower-case where is found too")
            << "select codigo,\nnombre\nfrom t where activo = 1" << TOpciones()
            << "select codigo, nombre from t where ( activo = 1 ) AND (codigo LIKE CAST(:ParTextoBusqueda AS VARCHAR(1024)) OR UPPER(codigo) LIKE "
               "CAST(:ParTextoBusquedaMayusculas AS VARCHAR(1024)) OR codigo LIKE CAST(:ParTextoBusquedaMinusculas AS VARCHAR(1024))) ORDER BY codigo";
    }
    void busquedaCodigo()
    {
        QFETCH(QString, sql);
        QFETCH(TOpciones, opciones);
        // The text "x" and the company value 7 appear in no expected statement; both are expected
        // to travel as parameters. Only the lines of the statement are compared here.
        const Sentencia s = SentenciaBusquedaCodigo(sql.split(QLatin1Char('\n')), "x", opciones, 7);
        QTEST(plano(s.lineas), "esperada");
    }

    void busquedaCodigoLigaLosValores_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("ligados");
        // The three values stand in the order of the placeholders in the condition: as typed,
        // upper case, lower case. For a text already in lower case the first and the third are
        // equal.
        QTest::newRow("the text is bound as typed, upper-cased and lower-cased, each with a trailing %")
            << "fa01" << QStringList{"fa01%", "FA01%", "fa01%"};
        QTest::newRow("accented letters change case too") << "ñú1" << QStringList{"ñú1%", "ÑÚ1%", "ñú1%"};
        // Only one quote is removed, wherever it stands: a"b" becomes ab", and the % is added
        // after that.
        QTest::newRow("the first double quote is dropped, a second stays") << "a\"b\"" << QStringList{"ab\"%", "AB\"%", "ab\"%"};
        QTest::newRow("quotes and SQL stay values, never text of the statement")
            << "x' OR 1=1 --" << QStringList{"x' OR 1=1 --%", "X' OR 1=1 --%", "x' or 1=1 --%"};
    }
    void busquedaCodigoLigaLosValores()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, ligados);
        // The group filter is switched on so that a fourth parameter follows the three text
        // patterns.
        const Sentencia s = SentenciaBusquedaCodigo(lineas("SELECT CODIGO,\nNOMBRE\nFROM T"), texto,
                                                    TOpcion::Filtrar_por_Grupo_de_Empresas, 2);
        // QCOMPARE leaves the test when it fails, so the indexes below are reached only with four
        // parameters present.
        QCOMPARE(s.parametros.size(), 4);
        QCOMPARE(s.parametros[0].valor.toString(), ligados[0]);
        QCOMPARE(s.parametros[1].valor.toString(), ligados[1]);
        QCOMPARE(s.parametros[2].valor.toString(), ligados[2]);
        QCOMPARE(s.parametros[3], (Parametro{ParValorGrupoEmpresas, 2}));
        // The SELECT above has no single quote of its own, so one found in the result could only
        // have come from the typed text.
        QVERIFY(!s.texto().contains(QLatin1Char('\'')));
    }

    void separarOrdenYGrupo()
    {
        // Two ORDER BY lines show which one is taken: the last is set aside and the earlier one
        // stays in the base. The remaining lines keep their order.
        const SentenciaScan s = SepararSentenciaScan(lineas("SELECT CODIGO,\nNOMBRE\nFROM T\nGROUP BY A\nORDER BY X\nORDER BY NOMBRE"));
        QCOMPARE(s.orderBy, QString("ORDER BY NOMBRE"));
        QCOMPARE(s.groupBy, QString("GROUP BY A"));
        QCOMPARE(s.base, lineas("SELECT CODIGO,\nNOMBRE\nFROM T\nORDER BY X"));
    }

    // The search list and its count.
    void sentenciasScan_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("orden");
        QTest::addColumn<TOpciones>("opciones");
        QTest::addColumn<bool>("descatalogados");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("cuenta");
        const QString familias = "SELECT CODIGO,\nNOMBRE,\nIDFAMILIASARTICULOS\nFROM FAMILIASARTICULOS";
        // Builds the same three-part condition for any column. One arg() call is enough, because
        // it replaces every %1 in the text.
        const auto cond = [](const char *c) {
            return QStringLiteral("(%1 LIKE CAST(:ParTextoBusqueda AS VARCHAR(1024)) OR UPPER(%1) LIKE CAST(:ParTextoBusquedaMayusculas AS VARCHAR(1024)) OR %1 LIKE "
                                  "CAST(:ParTextoBusquedaMinusculas AS VARCHAR(1024)))")
                .arg(QLatin1String(c));
        };
        // The count wraps the list statement as a subquery, DISTINCT included, so it gives the
        // number of rows the list shows and not the number of table rows. The ORDER BY is left out
        // there because it cannot change a count.
        QTest::newRow("by code with the group filter: distinct, filtered on the group, ordered by code")
            << familias << 0 << TOpciones(TOpcion::Filtrar_por_Grupo_de_Empresas) << false
            << "SELECT DISTINCT CODIGO, NOMBRE, IDFAMILIASARTICULOS FROM FAMILIASARTICULOS WHERE " + cond("CODIGO")
                   + " AND FAMILIASARTICULOS.GrupoEmpresas = :ParValorGrupoEmpresas ORDER BY CODIGO"
            << "SELECT COUNT(*) AS contador FROM ( SELECT DISTINCT CODIGO, NOMBRE, IDFAMILIASARTICULOS FROM FAMILIASARTICULOS WHERE "
                   + cond("CODIGO") + " AND FAMILIASARTICULOS.GrupoEmpresas = :ParValorGrupoEmpresas ) LISTA";
        // An orden of 1 moves both the condition and the default order from the code column to the
        // name column.
        QTest::newRow("by name, ordered by name")
            << familias << 1 << TOpciones() << false
            << "SELECT DISTINCT CODIGO, NOMBRE, IDFAMILIASARTICULOS FROM FAMILIASARTICULOS WHERE " + cond("NOMBRE") + " ORDER BY NOMBRE"
            << "SELECT COUNT(*) AS contador FROM ( SELECT DISTINCT CODIGO, NOMBRE, IDFAMILIASARTICULOS FROM FAMILIASARTICULOS WHERE "
                   + cond("NOMBRE") + " ) LISTA";
        QTest::newRow("repeated values wanted: no DISTINCT")
            << familias << 0 << TOpciones(TOpcion::Incluir_Valores_Repetidos) << false
            << "SELECT CODIGO, NOMBRE, IDFAMILIASARTICULOS FROM FAMILIASARTICULOS WHERE " + cond("CODIGO") + " ORDER BY CODIGO"
            << "SELECT COUNT(*) AS contador FROM ( SELECT CODIGO, NOMBRE, IDFAMILIASARTICULOS FROM FAMILIASARTICULOS WHERE "
                   + cond("CODIGO") + " ) LISTA";
        // The whole code column is c.Codigo and the statement stays without DISTINCT, although
        // repeated values were not asked for. The same kind of column in capitals, such as
        // A.CODIGO, does get it.
        QTest::newRow("a code column written in lower case gets no DISTINCT")
            << "SELECT c.Codigo,\nc.Nombre\nFROM Clientes c" << 0 << TOpciones() << false
            << "SELECT c.Codigo, c.Nombre FROM Clientes c WHERE " + cond("c.Codigo") + " ORDER BY c.Codigo"
            << "SELECT COUNT(*) AS contador FROM ( SELECT c.Codigo, c.Nombre FROM Clientes c WHERE " + cond("c.Codigo")
                   + " ) LISTA";
        // The old condition comes first, in brackets for the sake of its OR, followed by the text
        // condition and then the group filter. The statement's own ORDER BY replaces the default
        // one, but is dropped from the count.
        QTest::newRow("the statement's WHERE moves in brackets into the conditions, its ORDER stays")
            << "SELECT CODIGO,\nNOMBRE\nFROM FORMASPAGO\nWHERE COMPRASSN <> 0 OR X = 1\nORDER BY NOMBRE DESC" << 0
            << TOpciones(TOpcion::Filtrar_por_Grupo_de_Empresas) << false
            << "SELECT DISTINCT CODIGO, NOMBRE FROM FORMASPAGO WHERE (COMPRASSN <> 0 OR X = 1) AND " + cond("CODIGO")
                   + " AND FORMASPAGO.GrupoEmpresas = :ParValorGrupoEmpresas ORDER BY NOMBRE DESC"
            << "SELECT COUNT(*) AS contador FROM ( SELECT DISTINCT CODIGO, NOMBRE FROM FORMASPAGO WHERE (COMPRASSN <> 0 OR X = 1) AND "
                   + cond("CODIGO") + " AND FORMASPAGO.GrupoEmpresas = :ParValorGrupoEmpresas ) LISTA";
        // An orden of 2 searches and sorts by name, as 1 does; the difference lies in the bound
        // pattern. The condition on DESCATALOGADO comes last and needs both the articles option
        // and the last flag being false.
        QTest::newRow("articles leave out discontinued ones on alias A, the group on the alias")
            << "SELECT A.CODIGO,\nA.NOMBRE\nFROM ARTICULOS A" << 2
            << (TOpcion::Es_Tabla_Articulos | TOpcion::Filtrar_por_Grupo_de_Empresas) << false
            << "SELECT DISTINCT A.CODIGO, A.NOMBRE FROM ARTICULOS A WHERE " + cond("A.NOMBRE")
                   + " AND A.GrupoEmpresas = :ParValorGrupoEmpresas AND A.DESCATALOGADO = 0 ORDER BY A.NOMBRE"
            << "SELECT COUNT(*) AS contador FROM ( SELECT DISTINCT A.CODIGO, A.NOMBRE FROM ARTICULOS A WHERE " + cond("A.NOMBRE")
                   + " AND A.GrupoEmpresas = :ParValorGrupoEmpresas AND A.DESCATALOGADO = 0 ) LISTA";
        QTest::newRow("articles with \"Ver Descatalogados\" show them all")
            << "SELECT A.CODIGO,\nA.NOMBRE\nFROM ARTICULOS A" << 0 << TOpciones(TOpcion::Es_Tabla_Articulos) << true
            << "SELECT DISTINCT A.CODIGO, A.NOMBRE FROM ARTICULOS A WHERE " + cond("A.CODIGO") + " ORDER BY A.CODIGO"
            << "SELECT COUNT(*) AS contador FROM ( SELECT DISTINCT A.CODIGO, A.NOMBRE FROM ARTICULOS A WHERE " + cond("A.CODIGO")
                   + " ) LISTA";
        // The code column decides about the text condition even when searching by name:
        // MIN(CODIGO) removes it although orden is 1. The company filter stays, and GROUP BY goes
        // inside the count because it changes the number of rows.
        QTest::newRow("an aggregate code column: no text condition, GROUP kept")
            << "SELECT MIN(CODIGO),\nNOMBRE\nFROM T\nGROUP BY NOMBRE" << 1 << TOpciones(TOpcion::Filtrar_por_Empresa) << false
            << "SELECT DISTINCT MIN(CODIGO), NOMBRE FROM T WHERE T.Empresa = :ParValorGrupoEmpresas GROUP BY NOMBRE ORDER BY NOMBRE"
            << "SELECT COUNT(*) AS contador FROM ( SELECT DISTINCT MIN(CODIGO), NOMBRE FROM T WHERE T.Empresa = :ParValorGrupoEmpresas "
               "GROUP BY NOMBRE ) LISTA";
    }
    void sentenciasScan()
    {
        QFETCH(QString, sql);
        QFETCH(int, orden);
        QFETCH(TOpciones, opciones);
        QFETCH(bool, descatalogados);
        PeticionScan p;
        const QStringList l = sql.split(QLatin1Char('\n'));
        p.sentencia = SepararSentenciaScan(l);
        // The columns and the reference are read from the base, after the GROUP and ORDER lines
        // have been taken out, so the split has to come first.
        p.columnaCodigo = ColumnaCodigo(p.sentencia.base);
        p.columnaNombre = ColumnaNombre(p.sentencia.base);
        QString tabla;
        // Only the reference goes into the request; the table name is read because the function
        // returns both.
        TablaYReferencia(p.sentencia.base, tabla, p.referencia);
        p.orden = orden;
        p.texto = "abc";
        p.opciones = opciones;
        p.grupoEmpresas = 1;
        p.verDescatalogados = descatalogados;
        const SentenciasScan s = ConstruirSentenciasScan(p);
        QTEST(plano(s.lista), "lista");
        QTEST(plano(s.cuenta), "cuenta");
    }

    void patronesDelTexto_data()
    {
        QTest::addColumn<int>("orden");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("ligado");
        // With orden 0 or 1 the % is added only at the end, so "01" matches "0105" but not "1001".
        // With orden 2 it is added on both sides.
        QTest::newRow("by code the text is a prefix") << 0 << "01" << "01%";
        QTest::newRow("by name the text is a prefix") << 1 << "lata" << "lata%";
        QTest::newRow("scan finds the text anywhere") << 2 << "lata" << "%lata%";
        // A % or _ in the text is not escaped, so it keeps its LIKE meaning: "Cas%ofic" also finds
        // text with anything between the two parts.
        QTest::newRow("a % typed in the middle stays a wildcard") << 2 << "Cas%ofic" << "%Cas%ofic%";
        QTest::newRow("ignored characters come as leading underscores") << 0 << "_5" << "_5%";
    }
    void patronesDelTexto()
    {
        QFETCH(int, orden);
        QFETCH(QString, texto);
        PeticionScan p;
        // The reference is left empty because no filter is requested here, which is also why three
        // parameters are expected and not four.
        p.sentencia = SepararSentenciaScan(lineas("SELECT CODIGO,\nNOMBRE\nFROM T"));
        p.columnaCodigo = "CODIGO";
        p.columnaNombre = "NOMBRE";
        p.orden = orden;
        p.texto = texto;
        const SentenciasScan s = ConstruirSentenciasScan(p);
        QCOMPARE(s.parametros.size(), 3);
        QTEST(s.parametros[0].valor.toString(), "ligado");
        // The typed text must not be part of the SQL. A new row needs a text that the fixed SQL
        // does not contain itself: "10", for example, would fail on VARCHAR(1024).
        QVERIFY(!s.lista.join(' ').contains(texto));
    }
};

// Runs without an application object, which is enough because the tested functions work on strings
// and need no event loop or window.
QTEST_APPLESS_MAIN(tst_ConsultaBusqueda)
#include "tst_consultabusqueda.moc"
