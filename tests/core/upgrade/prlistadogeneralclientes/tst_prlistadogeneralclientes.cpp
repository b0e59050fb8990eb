/*
 * Installs the stored procedure PRLISTADOGENERALCLIENTES by running the database upgrade, then
 * checks which customers it returns and what their columns hold. initTestCase does the setup once:
 * it upgrades the test database, empties the customers and delivery notes of the sample data, and
 * inserts six customers in group 1 and one in group 2. The tests only read after that, so they
 * share this data and can run in any order. They all reach the procedure through llamar, directly
 * or by way of codigos and fila, which reduce the rows to code digits or to one customer's
 * columns.
 */
#include "tests/core/upgrade/apoyoactualizacion.h"

#include "core/upgrade/actualizacionbasedatos.h"
#include "core/upgrade/importacionlistados.h"
#include "platform/log/registro.h"
#include "tests/support/presentadorgrabador.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace apoyo;

namespace {

// The order is part of the call: llamar writes the placeholders in this sequence and the procedure
// takes its arguments by position. Moving a name would pass its value to another parameter.
const QStringList Parametros{
    "PARGRUPOEMPRESAS", "PAREMPRESA", "PARFECHADESDE", "PARFECHAHASTA", "PARCODIGOCLIENTEDESDE",
    "PARCODIGOCLIENTEHASTA", "PARCODIGOGRUPOCLIENTEDESDE", "PARCODIGOGRUPOCLIENTEHASTA",
    "PARCODIGOTIPOCLIENTEDESDE", "PARCODIGOTIPOCLIENTEHASTA", "PARCODIGOAGENTEDESDE", "PARCODIGOAGENTEHASTA",
    "PARCODIGORUTADESDE", "PARCODIGORUTAHASTA", "PARCODIGOZONADESDE", "PARCODIGOZONAHASTA",
    "PARCODIGOFORMAPAGODESDE", "PARCODIGOFORMAPAGOHASTA", "PARFECHAALTADESDE", "PARFECHAALTAHASTA",
    "PARCODIGOPOSTAL", "PARTIPOFACTURACION", "PARSITUACIONCLIENTE", "PARTIPPOLISTADO", "PARAPLICARA"};

QDateTime dia(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

//! The customer listing procedure installed by the upgrade, called as the customer listings do:
//! all 25 parameters bound.
class TestPrListadoGeneralClientes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void lasCondicionesSeleccionanLosClientes_data();
    void lasCondicionesSeleccionanLosClientes();
    void unClienteSinReferenciasLlevaLosNombresPorDefecto();
    void unClienteCompletoLlevaSusCodigosYSuUltimaVenta();
    void devuelveLasColumnasEnSuOrden();

private:
    QList<QVariantList> llamar(const QVariantMap &cambios, QStringList *columnas = nullptr);
    QVariantList codigos(const QVariantMap &cambios);
    QVariantMap fila(const QString &codigo);
    int cliente(const QString &codigo, const QVariantMap &valores, int grupo = 1);
    void albaran(int cliente, int empresa, const QVariant &fecha);
    QVariantList primero(const QString &tabla, const QString &filtro);

    std::unique_ptr<BaseDatosPrueba> m_bd;
    std::unique_ptr<QTemporaryDir> m_programa;
    // CARACTERISTICA1 is the exception: it holds a name, because that is what the procedure
    // returns for it.
    QMap<QString, QString> m_codigo; // master -> code of the complete customer's reference
};

// Returns id, code and name of the row with the lowest code, or an empty list if none matches.
// Table names can't be bound as parameters, so they are put into the text: RUTAS gives "SELECT
// FIRST 1 IDRUTAS, CODIGO, NOMBRE FROM RUTAS". Ordering by code makes the choice repeatable.
QVariantList TestPrListadoGeneralClientes::primero(const QString &tabla, const QString &filtro)
{
    return filas(*m_bd->bd, QStringLiteral("SELECT FIRST 1 ID%1, CODIGO, NOMBRE FROM %1 WHERE %2 ORDER BY CODIGO")
                                .arg(tabla, filtro))
        .value(0);
}

// Inserts a customer with just the columns given plus the id, group, code and name set here, and
// returns the id for use in albaran. A column that isn't given is left out of the statement.
int TestPrListadoGeneralClientes::cliente(const QString &codigo, const QVariantMap &valores, int grupo)
{
    static int siguiente = 100;
    // The first id is 101. The counter is static, so ids stay unique over all calls.
    const int id = ++siguiente;
    QVariantMap v = valores;
    v[QStringLiteral("IDCLIENTES")] = id;
    v[QStringLiteral("GRUPOEMPRESAS")] = grupo;
    v[QStringLiteral("CODIGO")] = codigo;
    v[QStringLiteral("NOMBRE")] = QStringLiteral("Cliente ") + codigo;
    // The flags become 0 only when the caller doesn't mention them. A key with a null value counts
    // as present, which is how customer 3 gets a null FACTURAAGRUPADA.
    for (const char *c : {"FACTURAAGRUPADA", "FACTURAACUMULADA", "FACTURAPORALBARAN", "BLOQUEADO_SN"}) {
        if (!v.contains(QString::fromLatin1(c)))
            v[QString::fromLatin1(c)] = 0;
    }
    QStringList cols;
    QStringList params;
    // The column name doubles as the parameter name, as in CODIGO and :CODIGO. Both lists are
    // filled in the same pass, so column and value can't get out of step.
    for (auto it = v.begin(); it != v.end(); ++it) {
        cols << it.key();
        params << QLatin1Char(':') + it.key();
    }
    ejecutar(*m_bd->bd, QStringLiteral("INSERT INTO CLIENTES (%1) VALUES (%2)").arg(cols.join(','), params.join(',')), v);
    return id;
}

// The date is a QVariant so that a note can be stored without one.
void TestPrListadoGeneralClientes::albaran(int cliente, int empresa, const QVariant &fecha)
{
    static int siguiente = 0;
    ejecutar(*m_bd->bd, QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN) "
                                       "VALUES (:ID, :EMPRESA, :CLIENTE, :FECHA)"),
             {{QStringLiteral("ID"), ++siguiente},
              {QStringLiteral("EMPRESA"), empresa},
              {QStringLiteral("CLIENTE"), cliente},
              {QStringLiteral("FECHA"), fecha}});
}

void TestPrListadoGeneralClientes::initTestCase()
{
    m_bd = std::make_unique<BaseDatosPrueba>();
    m_programa = std::make_unique<QTemporaryDir>();
    registro::setCarpeta(m_programa->path());
    // Has to exist before the upgrade runs, so that whatever the upgrade reports is recorded and
    // can be checked below.
    PresentadorGrabador mensajes;
    ProgresoGrabador progreso;
    // The upgrade needs an importer of listings. The program folder is empty, so there is no
    // package for it to find.
    ImportacionListados importacion(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), 1, progreso);
    ActualizacionBaseDatos(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), importacion).ActualizarBaseDatos();
    // A message here means that the upgrade complained, and the procedure might not be the one
    // under test.
    QVERIFY(mensajes.mensajes.isEmpty());

    // The listing is checked on customers and delivery notes of this test only: the sample's go.
    for (const char *tabla : {"LINEASALBARANVENTA", "ALBARANESVENTA", "CLIENTES"})
        ejecutar(*m_bd->bd, QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabla)));

    // The references of the complete customer: the first of each master of group 1.
    QVariantMap refs;
    // Pairs a master table with the column of CLIENTES that refers to it. The names don't follow
    // one from the other, so they are listed.
    const QList<QPair<QString, QString>> maestros{{"GRUPOSCLIENTES", "GRUPOCLIENTES"}, {"TIPOSCLIENTES", "TIPOCLIENTE"},
                                                  {"RUTAS", "RUTA"}, {"ZONAS", "ZONA"}, {"FORMASPAGO", "FORMAPAGO"},
                                                  {"AGENCIASTRANSPORTE", "AGENCIATRANSPORTE"}};
    for (const auto &[tabla, columna] : maestros) {
        const QVariantList r = primero(tabla, QStringLiteral("GRUPOEMPRESAS = 1"));
        // Stops with the name of the table if the sample data has no row for it; r[0] below needs
        // one.
        QVERIFY2(!r.isEmpty(), qPrintable(tabla));
        refs[columna] = r[0];
        m_codigo[tabla] = r[1].toString();
    }
    // Sales agents are looked up by company, while the other masters belong to a group of
    // companies.
    const QVariantList agente = primero(QStringLiteral("AGENTESVENTA"), QStringLiteral("EMPRESA = 1"));
    refs[QStringLiteral("AGENTEVENTA")] = agente[0];
    m_codigo[QStringLiteral("AGENTESVENTA")] = agente[1].toString();
    const QVariantList caracteristica = primero(QStringLiteral("CARACTERISTICASEMPRESA"), QStringLiteral("GRUPOEMPRESAS = 1"));
    refs[QStringLiteral("CARACTERISTICACLIENTE1")] = caracteristica[0];
    // Element 2 is the name and not the code, to match the column NOMBRECARACTERISTICA1.
    m_codigo[QStringLiteral("CARACTERISTICA1")] = caracteristica[2].toString();
    ejecutar(*m_bd->bd, QStringLiteral("INSERT INTO RADIALES (IDRADIALES, GRUPOEMPRESAS, CODIGO, NOMBRE) "
                                       "VALUES (1, 1, 'R1', 'Radial Peñíscola')"));
    refs[QStringLiteral("RADIAL")] = 1;
    refs[QStringLiteral("USUARIOALTA")] = 1;

    QVariantMap completo = refs;
    completo[QStringLiteral("FACTURAAGRUPADA")] = 1;
    completo[QStringLiteral("CODIGOPOSTAL")] = QStringLiteral("28001");
    // The time of day is there to be dropped: the procedure must return this date at 00:00.
    completo[QStringLiteral("FECHAALTACLIENTE")] = dia(2020, 5, 10, 15, 30);
    const int c1 = cliente(QStringLiteral("0000001"), completo);
    albaran(c1, 1, dia(2023, 3, 15));
    // The later of two notes, and so the expected last sale.
    albaran(c1, 1, dia(2023, 6, 30, 10));

    // Customer 2 has no references and no delivery notes. It supplies the default names and
    // appears in every listing of customers without sales.
    cliente(QStringLiteral("0000002"), {{"FACTURAACUMULADA", 1}, {"BLOQUEADO_SN", 1}, {"CODIGOPOSTAL", "28950"}});

    const int c3 = cliente(QStringLiteral("0000003"), {{"FACTURAAGRUPADA", QVariant()}, {"CODIGOPOSTAL", "08001"},
                                                      {"FECHAALTACLIENTE", dia(2023, 1, 1)}});
    albaran(c3, 1, QVariant()); // no date

    // Registered late on the last day of 2021, to test a range that ends earlier on that same day.
    // Its only note belongs to company 2, which separates the listings by company from those over
    // all companies.
    const int c4 = cliente(QStringLiteral("0000004"), {{"FACTURAPORALBARAN", 1}, {"FECHAALTACLIENTE", dia(2021, 12, 31, 23)}});
    albaran(c4, 2, dia(2023, 5, 5));

    const int c5 = cliente(QStringLiteral("0000005"), {});
    albaran(c5, 1, dia(2023, 12, 31));
    const int c6 = cliente(QStringLiteral("0000006"), {});
    // Customers 5 and 6 differ only in the hour of a note on the same day, 00:00 against 18:00.
    // That shows how the end of a period is treated.
    albaran(c6, 1, dia(2023, 12, 31, 18));

    // Same code as customer 1 but in group 2. Since the calls are made for group 1, a missing
    // group condition would show up as a second 1 in the results.
    cliente(QStringLiteral("0000001"), {}, 2);
}

void TestPrListadoGeneralClientes::cleanupTestCase()
{
    m_bd.reset();
    registro::setCarpeta({});
}

// Calls the procedure with a set of neutral values, replaced where cambios says so, and returns
// the rows as lists in column order. If columnas is given, the column names are appended to it,
// even when no row comes back.
QList<QVariantList> TestPrListadoGeneralClientes::llamar(const QVariantMap &cambios, QStringList *columnas)
{
    QVariantMap valores;
    // Parameters start as null, so that each of the 25 has a value to bind even if the test
    // doesn't mention it.
    for (const QString &p : Parametros)
        valores[p] = QVariant();
    valores[QStringLiteral("PARGRUPOEMPRESAS")] = 1;
    valores[QStringLiteral("PAREMPRESA")] = 1;
    // 7 applies no condition on invoicing, and likewise on the customer's situation below. The 0
    // in PARTIPPOLISTADO leaves out the condition on sales.
    valores[QStringLiteral("PARTIPOFACTURACION")] = 7;
    valores[QStringLiteral("PARSITUACIONCLIENTE")] = 7;
    valores[QStringLiteral("PARTIPPOLISTADO")] = 0;
    valores[QStringLiteral("PARAPLICARA")] = 0;
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        valores[it.key()] = it.value();

    QStringList marcas;
    // Built from Parametros and not from the map, which is sorted by name and would give the wrong
    // positions.
    for (const QString &p : Parametros)
        marcas << QLatin1Char(':') + p;
    fb::Transaction tr(*m_bd->bd);
    tr.start();
    fb::Statement st(*m_bd->bd);
    st.prepare(tr, QStringLiteral("SELECT * FROM PRLISTADOGENERALCLIENTES(%1)").arg(marcas.join(QStringLiteral(", "))));
    bindAll(st, valores);
    st.execute(tr);
    if (columnas) {
        for (int i = 0; i < st.columnCount(); ++i)
            *columnas << st.column(i).alias;
    }
    QList<QVariantList> r;
    while (st.fetch()) {
        QVariantList f;
        for (int i = 0; i < st.columnCount(); ++i)
            f << st.value(i);
        r << f;
    }
    // The statement is released before the transaction it ran in ends.
    st.unprepare();
    tr.commit();
    return r;
}

// Reduces the result to the last digit of each code, sorted: "0000002" and "0000004" become 2 and
// 4. Sorting makes the checks independent of the order of the rows. Repeated customers are kept,
// so a join that doubles a row is noticed. One digit is enough for the six customers used here.
QVariantList TestPrListadoGeneralClientes::codigos(const QVariantMap &cambios)
{
    QStringList cs;
    for (const QVariantList &f : llamar(cambios))
        cs << f[1].toString();
    cs.sort();
    QVariantList r;
    for (const QString &c : cs)
        r << c.right(1).toInt();
    return r;
}

// Asks for one customer by using its code as both ends of the range, and maps column names to
// values. Unless exactly one row comes back the map is empty.
QVariantMap TestPrListadoGeneralClientes::fila(const QString &codigo)
{
    QStringList columnas;
    const QList<QVariantList> filas = llamar({{QStringLiteral("PARCODIGOCLIENTEDESDE"), codigo},
                                              {QStringLiteral("PARCODIGOCLIENTEHASTA"), codigo}},
                                             &columnas);
    QVariantMap r;
    if (filas.size() != 1)
        return r;
    for (int i = 0; i < columnas.size(); ++i)
        r[columnas[i]] = filas[0][i];
    return r;
}

void TestPrListadoGeneralClientes::lasCondicionesSeleccionanLosClientes_data()
{
    QTest::addColumn<QVariantMap>("cambios");
    QTest::addColumn<QVariantList>("esperados");

    const QVariantList todos{1, 2, 3, 4, 5, 6};
    QTest::newRow("no condition returns every customer of the group") << QVariantMap() << todos;
    QTest::newRow("grouped invoicing only") << QVariantMap{{"PARTIPOFACTURACION", 1}} << QVariantList{1};
    QTest::newRow("accumulated invoicing only") << QVariantMap{{"PARTIPOFACTURACION", 2}} << QVariantList{2};
    QTest::newRow("invoice per delivery note only") << QVariantMap{{"PARTIPOFACTURACION", 3}} << QVariantList{4};
    // Customers 1, 2, 4, 5 and 6 have a 0 or 1 in each invoicing flag. Only customer 3 has a null,
    // and in SQL a comparison with null isn't true, so it drops out.
    QTest::newRow("invoicing 0 leaves out a null flag")
        << QVariantMap{{"PARTIPOFACTURACION", 0}} << QVariantList{1, 2, 4, 5, 6};
    QTest::newRow("invoicing 7 applies no condition") << QVariantMap{{"PARTIPOFACTURACION", 7}} << todos;
    QTest::newRow("blocked customers only") << QVariantMap{{"PARSITUACIONCLIENTE", 1}} << QVariantList{2};
    QTest::newRow("unblocked customers only") << QVariantMap{{"PARSITUACIONCLIENTE", 2}} << QVariantList{1, 3, 4, 5, 6};
    QTest::newRow("a customer code range, both ends included")
        << QVariantMap{{"PARCODIGOCLIENTEDESDE", "0000002"}, {"PARCODIGOCLIENTEHASTA", "0000004"}}
        << QVariantList{2, 3, 4};
    // A code range counts when at least one end is filled in, and it then needs both. This row and
    // the next four leave an end empty or null, on either side, and expect no rows.
    QTest::newRow("a lower bound with an empty upper bound returns no rows")
        << QVariantMap{{"PARCODIGOCLIENTEDESDE", "0000002"}, {"PARCODIGOCLIENTEHASTA", ""}} << QVariantList{};
    QTest::newRow("a lower bound with a null upper bound returns no rows")
        << QVariantMap{{"PARCODIGOCLIENTEDESDE", "0000002"}} << QVariantList{};
    QTest::newRow("an empty lower bound with an upper bound returns no rows")
        << QVariantMap{{"PARCODIGOCLIENTEDESDE", ""}, {"PARCODIGOCLIENTEHASTA", "0000004"}} << QVariantList{};
    QTest::newRow("a null lower bound with an upper bound returns no rows")
        << QVariantMap{{"PARCODIGOCLIENTEHASTA", "0000004"}} << QVariantList{};
    QTest::newRow("a zone range with an empty end returns no rows")
        << QVariantMap{{"PARCODIGOZONADESDE", ""}, {"PARCODIGOZONAHASTA", "ZZZZ"}} << QVariantList{};
    // The bounds are wide enough for any of the codes in use, so what is tested is the missing
    // reference: only customer 1 has a group.
    QTest::newRow("a group range leaves out the customers without a group")
        << QVariantMap{{"PARCODIGOGRUPOCLIENTEDESDE", "0"}, {"PARCODIGOGRUPOCLIENTEHASTA", "ZZZZ"}} << QVariantList{1};
    QTest::newRow("a type range leaves out the customers without a type")
        << QVariantMap{{"PARCODIGOTIPOCLIENTEDESDE", "0"}, {"PARCODIGOTIPOCLIENTEHASTA", "ZZZZ"}} << QVariantList{1};
    // Clearing both fields switches the condition off, in contrast to clearing just one of them.
    QTest::newRow("two empty bounds are no range")
        << QVariantMap{{"PARCODIGOCLIENTEDESDE", ""}, {"PARCODIGOCLIENTEHASTA", ""}} << todos;
    // 28001 and 28950 begin with 28; 08001 doesn't, and the customers without a postal code are
    // left out.
    QTest::newRow("a postal code prefix") << QVariantMap{{"PARCODIGOPOSTAL", "28"}} << QVariantList{1, 2};
    QTest::newRow("a whole postal code matches itself") << QVariantMap{{"PARCODIGOPOSTAL", "28001"}} << QVariantList{1};
    // The range ends at 09:00 on 31 December 2021, and customer 4 was registered at 23:00 that
    // day. It still belongs, because the comparison works on days and not on hours.
    QTest::newRow("a registration range keeps the customers registered on its days")
        << QVariantMap{{"PARFECHAALTADESDE", dia(2020, 1, 1)}, {"PARFECHAALTAHASTA", dia(2021, 12, 31, 9)}}
        << QVariantList{1, 4};
    // Unlike the code ranges, a date range may lack its end. Customer 3, registered on 1 January
    // 2023, lies between the lower bound and the default end.
    QTest::newRow("a registration range open at the top takes the default end")
        << QVariantMap{{"PARFECHAALTADESDE", dia(2022, 1, 1)}} << QVariantList{3};
    // Customer 1 sold in March and June, 4 in May through company 2, 5 on the last day at 00:00,
    // and 3 has an undated note. Customer 2 never sold, and the note of customer 6 at 18:00 falls
    // after the end of the period.
    QTest::newRow("without sales in a year, every company counting")
        << QVariantMap{{"PARTIPPOLISTADO", 1}, {"PARFECHADESDE", dia(2023, 1, 1, 12)}, {"PARFECHAHASTA", dia(2023, 12, 31, 12)}}
        << QVariantList{2, 6};
    // Even with 23:59:59 as the end, the note of 18:00 is outside, so the end is taken as 00:00 of
    // its day. Customers 1 and 4 join the result because their sales were before December.
    QTest::newRow("a period ending on its last day at 23:59:59: a note of that day at 00:00 is a sale, one later is not")
        << QVariantMap{{"PARTIPPOLISTADO", 1}, {"PARFECHADESDE", dia(2023, 12, 1)},
                       {"PARFECHAHASTA", QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59))}}
        << QVariantList{1, 2, 4, 6};
    // With PARAPLICARA at 1 only the notes of company 1 count, so customer 4, who bought from
    // company 2, now appears as having no sales.
    QTest::newRow("without sales in the session company only")
        << QVariantMap{{"PARTIPPOLISTADO", 1}, {"PARAPLICARA", 1}, {"PARFECHADESDE", dia(2023, 1, 1)},
                       {"PARFECHAHASTA", dia(2023, 12, 31)}}
        << QVariantList{2, 4, 6};
    // No dated note reaches 2030, so customer 3 is the only one left out, on account of its note
    // without a date.
    QTest::newRow("an undated delivery note is a sale in any period")
        << QVariantMap{{"PARTIPPOLISTADO", 1}, {"PARFECHADESDE", dia(2030, 1, 1)}, {"PARFECHAHASTA", dia(2030, 12, 31)}}
        << QVariantList{1, 2, 4, 5, 6};
    // The default period is wide enough to take in the dated notes, including the one of 31
    // December at 18:00, so only customer 2 remains.
    QTest::newRow("without sales and no period takes the default period") << QVariantMap{{"PARTIPPOLISTADO", 1}}
                                                                            << QVariantList{2};
}

void TestPrListadoGeneralClientes::lasCondicionesSeleccionanLosClientes()
{
    QFETCH(QVariantMap, cambios);
    QFETCH(QVariantList, esperados);
    QCOMPARE(codigos(cambios), esperados);
}

void TestPrListadoGeneralClientes::unClienteSinReferenciasLlevaLosNombresPorDefecto()
{
    const QVariantMap f = fila(QStringLiteral("0000002"));
    // Without a reference, the names of these five masters come back as a fixed text, while their
    // codes stay null.
    QCOMPARE(f.value("NOMBREAGENTE").toString(), QStringLiteral("Sin Agente"));
    QCOMPARE(f.value("NOMBREZONA").toString(), QStringLiteral("Sin Zona"));
    QCOMPARE(f.value("NOMBRETIPOCLIENTE").toString(), QStringLiteral("Sin Tipo de Cliente"));
    QCOMPARE(f.value("NOMBRERUTA").toString(), QStringLiteral("Sin Ruta"));
    QCOMPARE(f.value("NOMBREGRUPOSCLIENTES").toString(), QStringLiteral("Sin Grupo de Clientes"));
    // The name of the transport agency is in this list because, unlike the five above, it has no
    // default text.
    for (const char *c : {"CODIGOAGENTE", "CODIGOZONA", "CODIGOTIPOCLIENTE", "CODIGORUTA", "CODIGOGRUPOSCLIENTES",
                          "IDRUTAS", "FECHAULTIMAVENTA", "FECHAALTACLIENTE", "NOMBREAGENCIATRANSPORTE"})
        QVERIFY2(!f.value(QString::fromLatin1(c)).isValid(), c);
}

void TestPrListadoGeneralClientes::unClienteCompletoLlevaSusCodigosYSuUltimaVenta()
{
    const QVariantMap f = fila(QStringLiteral("0000001"));
    QCOMPARE(f.value("CODIGOGRUPOSCLIENTES").toString(), m_codigo["GRUPOSCLIENTES"]);
    QCOMPARE(f.value("CODIGOTIPOCLIENTE").toString(), m_codigo["TIPOSCLIENTES"]);
    QCOMPARE(f.value("CODIGORUTA").toString(), m_codigo["RUTAS"]);
    QCOMPARE(f.value("CODIGOZONA").toString(), m_codigo["ZONAS"]);
    QCOMPARE(f.value("CODIGOFORMAPAGO").toString(), m_codigo["FORMASPAGO"]);
    QCOMPARE(f.value("CODIGOAGENTE").toString(), m_codigo["AGENTESVENTA"]);
    QCOMPARE(f.value("CODIGOAGENCIATRANSPORTE").toString(), m_codigo["AGENCIASTRANSPORTE"]);
    QCOMPARE(f.value("NOMBRECARACTERISTICA1").toString(), m_codigo["CARACTERISTICA1"]);
    // Only the first characteristic was set on this customer, so the second must stay null and not
    // repeat the first.
    QVERIFY(!f.value("NOMBRECARACTERISTICA2").isValid());
    QCOMPARE(f.value("NOMBRERADIAL").toString(), QStringLiteral("Radial Peñíscola"));
    QCOMPARE(f.value("NOMBREUSUARIOALTA").toString(), QStringLiteral("SYSDBA"));
    QCOMPARE(f.value("FECHAALTACLIENTE").toDateTime(), dia(2020, 5, 10));
    // The last sale keeps its hour, 10:00, whereas the registration date above loses its 15:30.
    QCOMPARE(f.value("FECHAULTIMAVENTA").toDateTime(), dia(2023, 6, 30, 10));

    // The agent range works on the agent's code.
    const QString agente = m_codigo["AGENTESVENTA"];
    // A range whose two ends are the same code must still find it, and only customer 1 has an
    // agent. The group and the payment method are tried in the same way below.
    QCOMPARE(codigos({{"PARCODIGOAGENTEDESDE", agente}, {"PARCODIGOAGENTEHASTA", agente}}), QVariantList{1});
    const QString grupo = m_codigo["GRUPOSCLIENTES"];
    QCOMPARE(codigos({{"PARCODIGOGRUPOCLIENTEDESDE", grupo}, {"PARCODIGOGRUPOCLIENTEHASTA", grupo}}), QVariantList{1});
    const QString fp = m_codigo["FORMASPAGO"];
    QCOMPARE(codigos({{"PARCODIGOFORMAPAGODESDE", fp}, {"PARCODIGOFORMAPAGOHASTA", fp}}), QVariantList{1});
}

void TestPrListadoGeneralClientes::devuelveLasColumnasEnSuOrden()
{
    QStringList columnas;
    llamar({}, &columnas);
    // Count and positions are fixed because a listing that reads columns by position would break
    // if one were added or moved. The indexes start at 0, so FECHAALTACLIENTE at 45 is the 46th
    // column.
    QCOMPARE(columnas.size(), 110);
    QCOMPARE(columnas.first(), QStringLiteral("IDCLIENTES"));
    QCOMPARE(columnas.indexOf("FECHAALTACLIENTE"), 45);
    QCOMPARE(columnas.indexOf("CODIGOFORMAPAGO"), 68);
    QCOMPARE(columnas.indexOf("FECHAULTIMAVENTA"), 95);
    QCOMPARE(columnas.last(), QStringLiteral("NOMBRERADIAL"));
}

QTEST_MAIN(TestPrListadoGeneralClientes)
#include "tst_prlistadogeneralclientes.moc"
