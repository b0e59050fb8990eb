#include "core/components/tqnibquery.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatoscomunes.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "platform/firebird/statement.h"
#include "platform/text/numberformat.h"
#include "reports/articulos/consumos/consultaconsumos.h"
#include "reports/articulos/consumos/tformconsumosacumuladosporarticulos.h"
#include "reports/articulos/consumos/tformseleccionampliada.h"
#include "tests/core/modules/entornomodulos.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <stdexcept>

#include "controls/lookup/tqndbeditlookup.h"

namespace {

// Lines added to company 1's notes: a return of AR0001 to 0000001 (6 units, 1 box, -10.00), a
// line of AR0006 with no first quantity, AR0002 sold to 0000001 under a second name, and a
// return of AR0005 (no family) to 0000002.
const char *const kLineas[] = {
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, DESCRIPCION,"
    " NOMBREARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDADCAJAS, PRECIO, IMPORTELINEA, IMPORTEDESCUENTOS,"
    " BASEIMPONIBLE, ALMACEN, IVA, ESTADO) SELECT GEN_ID(GENIDLINEASALBARANVENTA, 1), 2, 50, ARTICULO, DESCRIPCION,"
    " NOMBREARTICULO, -6, -1, 1, PRECIO, -10, 0, -10, ALMACEN, IVA, ESTADO FROM LINEASALBARANVENTA"
    " WHERE ALBARANVENTA = 2 AND ARTICULO = (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0001' AND GRUPOEMPRESAS = 1)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, DESCRIPCION,"
    " NOMBREARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDADCAJAS, PRECIO, IMPORTELINEA, IMPORTEDESCUENTOS,"
    " BASEIMPONIBLE, ALMACEN, IVA, ESTADO) SELECT GEN_ID(GENIDLINEASALBARANVENTA, 1), 1, 51,"
    " (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0006' AND GRUPOEMPRESAS = 1), 'Cero', 'Cero', 0, 0, 0,"
    " 1, 0, 0, 0, ALMACEN, IVA, ESTADO FROM LINEASALBARANVENTA WHERE ALBARANVENTA = 1 AND NUMEROLINEA = 1",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, DESCRIPCION,"
    " NOMBREARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDADCAJAS, PRECIO, IMPORTELINEA, IMPORTEDESCUENTOS,"
    " BASEIMPONIBLE, ALMACEN, IVA, ESTADO) SELECT GEN_ID(GENIDLINEASALBARANVENTA, 1), 1, 52, ARTICULO,"
    " 'Atún segunda', 'Atún segunda', 12, 2, 2, 3.5, 42, 0, 42, ALMACEN, IVA, ESTADO FROM LINEASALBARANVENTA"
    " WHERE ALBARANVENTA = 1 AND ARTICULO = (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0002' AND GRUPOEMPRESAS = 1)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, DESCRIPCION,"
    " NOMBREARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDADCAJAS, PRECIO, IMPORTELINEA, IMPORTEDESCUENTOS,"
    " BASEIMPONIBLE, ALMACEN, IVA, ESTADO) SELECT GEN_ID(GENIDLINEASALBARANVENTA, 1), 3, 53, ARTICULO, DESCRIPCION,"
    " NOMBREARTICULO, -6, -1, 1, PRECIO, -7, 0, -7, ALMACEN, IVA, ESTADO FROM LINEASALBARANVENTA"
    " WHERE ALBARANVENTA = 3 AND ARTICULO = (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0005' AND GRUPOEMPRESAS = 1)",
};

// The rows a pass reads, written out: partner, article, line name, double stock, family, first
// and second quantity, boxes, lowest and highest price, amount.
struct Fila
{
    const char *codigo, *articulo, *nombre;
    int doble;
    const char *familia;
    double q1, q2, cajas, pmin, pmax, importe;
};

void cargar(TqnRxMemoryData &t, std::initializer_list<Fila> filas)
{
    for (const char *c : {"CODIGOARTICULO", "NOMBREARTICULO", "CODIGO", "NOMBRE", "CODIGOFAMILIA", "NOMBREFAMILIA"})
        t.addField(QLatin1String(c), data::FieldType::String, 60);
    t.addField(QStringLiteral("DOBLESTOCK"), data::FieldType::Integer);
    for (const char *c : {"FECHAINICIO", "FECHAFIN"})
        t.addField(QLatin1String(c), data::FieldType::DateTime);
    for (const char *c : {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS", "PRECIOMINIMO", "PRECIOMAXIMO", "PRECIO",
                          "IMPORTEDESCUENTOS", "BASEIMPONIBLE", "IMPORTELINEA"})
        t.addField(QLatin1String(c), data::FieldType::Float);
    t.open();
    for (const Fila &f : filas) {
        t.append();
        t.fieldByName("CODIGO")->setAsString(f.codigo);
        t.fieldByName("NOMBRE")->setAsString(QStringLiteral("Socio ") + f.codigo);
        t.fieldByName("CODIGOARTICULO")->setAsString(f.articulo);
        t.fieldByName("NOMBREARTICULO")->setAsString(f.nombre);
        t.fieldByName("DOBLESTOCK")->setAsInteger(f.doble);
        t.fieldByName("CODIGOFAMILIA")->setAsString(f.familia);
        t.fieldByName("NOMBREFAMILIA")->setAsString(QStringLiteral("Familia ") + f.familia);
        t.fieldByName("FECHAINICIO")->setAsDateTime(QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
        t.fieldByName("FECHAFIN")->setAsDateTime(QDateTime(QDate(2024, 1, 9), QTime(9, 0)));
        t.fieldByName("CANTIDADSTOCK1")->setAsFloat(f.q1);
        t.fieldByName("CANTIDADSTOCK2")->setAsFloat(f.q2);
        t.fieldByName("CANTIDADCAJAS")->setAsFloat(f.cajas);
        t.fieldByName("PRECIOMINIMO")->setAsFloat(f.pmin);
        t.fieldByName("PRECIOMAXIMO")->setAsFloat(f.pmax);
        t.fieldByName("IMPORTELINEA")->setAsFloat(f.importe);
        t.post();
    }
}

// A record of the sheet's table as text: partner|article|name|boxes|bought|returned|min|max|amount.
QString registro(TqnRxMemoryData &t)
{
    auto n = [&t](const char *c) { return QString::number(t.fieldByName(QLatin1String(c))->asFloat()); };
    auto s = [&t](const char *c) { return t.fieldByName(QLatin1String(c))->asString(); };
    return QStringList{s("Codigo"), s("CodigoArticulo"), s("NombreArticulo"), n("Cajas"), n("UnidadesCompraVenta"),
                       n("UnidadesDevueltas"), n("PrecioMinimo"), n("PrecioMaximo"), n("ImporteLinea")}
        .join('|');
}

QStringList registros(TqnRxMemoryData &t)
{
    QStringList l;
    for (t.first(); !t.eof(); t.next())
        l << registro(t);
    return l;
}

} // namespace

class tst_ConsumosAcumulados : public QObject
{
    Q_OBJECT

    EntornoModulos m;
    // The messages a query that fails to open shows, recorded instead of a window that would
    // wait for a user who is not there.
    QStringList m_simples;
    ManejadorMensajeSimple m_anterior;

    QVariant valor(const QString &sql)
    {
        const auto l = m.leer(sql, {}, [](fb::Statement &st) { return st.value(0); });
        return l.isEmpty() ? QVariant() : l.first();
    }
    // The (partner, article, name) groups of a pass, read through the sheet's statement.
    QStringList grupos(const ConsultaLineas &c)
    {
        TqnIBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setTransaction(DatosSesion->IBTransaccion);
        c.aplicar(q);
        q.open();
        QStringList l;
        for (q.first(); !q.eof(); q.next())
            l << q.fieldByName("CODIGO")->asString() + "|" + q.fieldByName("CODIGOARTICULO")->asString() + "|"
                     + q.fieldByName("NOMBREARTICULO")->asString();
        q.close();
        return l;
    }
    // The same groups counted apart from the sheet.
    int contarGrupos(const QString &desde, const QString &donde)
    {
        return valor("SELECT COUNT(*) FROM (SELECT DISTINCT S.CODIGO AS C1, AR.CODIGO AS C2, " + desde + " WHERE " + donde + ")").toInt();
    }

private slots:
    void init()
    {
        m.preparar();
        m.ejecutar({kLineas[0], kLineas[1], kLineas[2], kLineas[3]});
        // Family ALI belongs to the group's last activity, its articles (all of them) to the first.
        m.ejecutar({"UPDATE FAMILIASARTICULOS SET ACTIVIDAD = (SELECT MAX(IDACTIVIDADESARTICULOS) FROM "
                    "ACTIVIDADESARTICULOS WHERE GRUPOEMPRESAS = 1) WHERE CODIGO = 'ALI' AND GRUPOEMPRESAS = 1",
                    "UPDATE ARTICULOS SET ACTIVIDAD = (SELECT MIN(IDACTIVIDADESARTICULOS) FROM ACTIVIDADESARTICULOS "
                    "WHERE GRUPOEMPRESAS = 1) WHERE GRUPOEMPRESAS = 1"});
        m.abrirSesion(1);
        m_simples.clear();
        m_anterior = setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
    }
    void cleanup()
    {
        setManejadorMensajeSimple(std::move(m_anterior));
        m.liberar();
        // No statement of the sheet failed on the way.
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(u'\n')));
    }

    // The two passes on rows written out: one record for a bought and returned article (amount
    // bought plus returned, returned units negative, boxes and prices of the bought rows); a
    // returns-only record with nothing bought; double-stock units from the second quantity;
    // two return rows landing on one record add their units up.
    void lasDosPasadas()
    {
        TFormConsumosAcumuladosPorArticulos hoja;
        TqnRxMemoryData compras, devoluciones;
        cargar(compras, {{"C1", "A1", "Aceite", 0, "ALI", 10, 2, 3, 1.5, 2.5, 100},
                         {"C1", "A2", "Vino", 1, "BEB", 5, 60, 5, 4, 4, 240},
                         {"C1", "A3", "Agua", 0, "BEB", 6, 1, 1, 1, 1, 6},
                         {"C1", "A3", "Agua grande", 0, "BEB", 12, 2, 2, 1.2, 1.2, 14.4}});
        cargar(devoluciones, {{"C1", "A1", "Aceite", 0, "ALI", -2, -1, 0, 1.5, 1.5, -20},
                              {"C1", "A2", "Vino", 1, "BEB", -1, -12, 0, 4, 4, -48},
                              {"C1", "A3", "Agua", 0, "BEB", -1, 0, 0, 1, 1, -1},
                              {"C1", "A3", "Agua grande", 0, "BEB", -3, 0, 0, 1.2, 1.2, -3.6},
                              {"C2", "A9", "Sal", 0, "ALI", -3, -1, 1, 0.5, 0.5, -1.5}});
        hoja.CargarConsumos(compras);
        hoja.AcumularDevoluciones(devoluciones);
        QCOMPARE(registros(*hoja.RxConsumos), (QStringList{
                                                  "C1|A1|Aceite|3|10|-2|1.5|2.5|80",
                                                  "C1|A2|Vino|5|60|-12|4|4|192",
                                                  "C1|A3|Agua|1|6|-4|1|1|1.4",
                                                  "C1|A3|Agua grande|2|12|0|1.2|1.2|14.4",
                                                  "C2|A9|Sal|1|0|-3|0.5|0.5|-1.5",
                                              }));
        // "Comprado" of a returns-only record and "Devuelto" of an untouched one print blank.
        hoja.RxConsumos->last();
        QCOMPARE(hoja.RxConsumos->fieldByName("UnidadesCompraVenta")->displayText(), QString());
        // the record of returns alone carries its family, code and name
        QCOMPARE(hoja.RxConsumos->fieldByName("CodigoFamilia")->asString(), QStringLiteral("ALI"));
        QCOMPARE(hoja.RxConsumos->fieldByName("NombreFamilia")->asString(), QStringLiteral("Familia ALI"));
        hoja.RxConsumos->first();
        QCOMPARE(hoja.RxConsumos->fieldByName("NombreFamilia")->asString(), QStringLiteral("Familia ALI"));
        // the units returned show the company's percentage decimals (2 in the sample)
        QCOMPARE(DecimalesPorcentajeEmpresa, 2);
        QCOMPARE(hoja.RxConsumos->fieldByName("UnidadesDevueltas")->displayText(), text::formatFloat(QStringLiteral("#,##0.00"), -2));
        // The lowest and highest prices show the company's price decimals (3 in the sample).
        QCOMPARE(DecimalesPrecioEmpresa, 3);
        QCOMPARE(hoja.RxConsumos->fieldByName("PrecioMinimo")->displayText(), text::formatFloat(QStringLiteral("#,##0.000"), 1.5));
        QCOMPARE(hoja.RxConsumos->fieldByName("PrecioMaximo")->displayText(), text::formatFloat(QStringLiteral("#,##0.000"), 2.5));
        // a new bought pass empties the table
        hoja.CargarConsumos(compras);
        QCOMPARE(hoja.RxConsumos->recordCount(), 4);
    }

    // Every criterion on the sample plus the added lines: the groups each statement reads equal
    // those counted apart; a line with no first quantity is in neither pass; customers' returns
    // of an article without family are left out.
    void losCriteriosDeClientes_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("donde");
        QTest::newRow("todo") << "" << "";
        QTest::newRow("familia ALI") << "familia" << " AND F.CODIGO BETWEEN 'ALI' AND 'ALI'";
        QTest::newRow("artículo hasta AR0003") << "articulo" << " AND AR.CODIGO <= 'AR0003'";
        QTest::newRow("clientes 0000002-0000004") << "clientes" << " AND S.CODIGO BETWEEN '0000002' AND '0000004'";
        QTest::newRow("fechas diciembre") << "fechas"
                                          << " AND AL.FECHAALBARAN >= '2023-12-01' AND AL.FECHAALBARAN < '2024-01-01'";
        QTest::newRow("rango sin códigos") << "vacio" << "";
        QTest::newRow("fabricante") << "fabricante" << " AND FB.CODIGO >= '01'";
        // the activity is the family's, not the article's
        QTest::newRow("actividad de la familia") << "actividad" << " AND AC.IDACTIVIDADESARTICULOS = (SELECT "
                                                                 "MAX(IDACTIVIDADESARTICULOS) FROM ACTIVIDADESARTICULOS "
                                                                 "WHERE GRUPOEMPRESAS = 1)";
    }
    void losCriteriosDeClientes()
    {
        QFETCH(QString, criterio);
        QFETCH(QString, donde);
        ParametrosConsumos p;
        if (criterio == "familia") {
            p.FamiliasTodas = false;
            p.FamiliaDesde = p.FamiliaHasta = "ALI";
        } else if (criterio == "articulo") {
            p.ArticulosTodos = false;
            p.ArticuloHasta = "AR0003";
        } else if (criterio == "clientes") {
            p.ProveedoresTodosSN = false;
            p.ProveedorDesde = "0000002";
            p.ProveedorHasta = "0000004";
        } else if (criterio == "fechas") {
            p.FechasTodasSN = false;
            p.FechasDesde = QDateTime(QDate(2023, 12, 1), QTime(12, 0));
            p.FechasHasta = QDateTime(QDate(2023, 12, 31), QTime(0, 0));
        } else if (criterio == "vacio") {
            p.MarcasTodas = false;  // neither code given: nothing applies
        } else if (criterio == "fabricante") {
            p.FabricantesTodos = false;
            p.FabricanteDesde = "01";
        } else if (criterio == "actividad") {
            p.ActividadesTodas = false;
            p.ActividadDesde = p.ActividadHasta =
                valor("SELECT CODIGO FROM ACTIVIDADESARTICULOS WHERE IDACTIVIDADESARTICULOS = (SELECT "
                      "MAX(IDACTIVIDADESARTICULOS) FROM ACTIVIDADESARTICULOS WHERE GRUPOEMPRESAS = 1)")
                    .toString();
        }
        const QString desde =
            "LA.NOMBREARTICULO AS C3 FROM LINEASALBARANVENTA LA JOIN ALBARANESVENTA AL ON LA.ALBARANVENTA = AL.IDALBARANESVENTA"
            " JOIN ARTICULOS AR ON AR.IDARTICULOS = LA.ARTICULO JOIN CLIENTES S ON S.IDCLIENTES = AL.CLIENTE"
            " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = AR.FAMILIA"
            " LEFT JOIN FABRICANTES FB ON FB.IDFABRICANTES = AR.FABRICANTE"
            " LEFT JOIN ACTIVIDADESARTICULOS AC ON AC.IDACTIVIDADESARTICULOS = F.ACTIVIDAD";
        const QStringList compras = grupos(ConsultaConsumosClientes(p, false));
        const QStringList devueltas = grupos(ConsultaConsumosClientes(p, true));
        QCOMPARE(compras.size(), contarGrupos(desde, "AL.EMPRESA = 1 AND LA.CANTIDADSTOCK1 > 0" + donde));
        QCOMPARE(devueltas.size(),
                 contarGrupos(desde, "AL.EMPRESA = 1 AND LA.CANTIDADSTOCK1 < 0 AND F.CODIGO IS NOT NULL" + donde));
        QVERIFY(!compras.isEmpty());
        if (criterio.isEmpty()) {
            QVERIFY(compras.contains("0000001|AR0002|Atún segunda"));
            QVERIFY(!compras.join(' ').contains("Cero"));
            QVERIFY(!devueltas.join(' ').contains("Cero"));
            QCOMPARE(devueltas, QStringList{"0000001|AR0001|" + compras.filter("0000001|AR0001|").first().section('|', 2)});
        }
    }

    // Each criterion, for customers and suppliers: off with no codes it narrows nothing but adds
    // its pair of columns; a from-code past every code ("ZZZZ") leaves no row, so its condition is
    // on the right table.
    void cadaCriterio_data()
    {
        QTest::addColumn<bool>("ventas");
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("columna");
        for (bool ventas : {true, false}) {
            const QString k = ventas ? "clientes " : "proveedores ";
            QTest::newRow(qPrintable(k + "marca")) << ventas << "marca" << "CODIGOMARCA";
            QTest::newRow(qPrintable(k + "gama")) << ventas << "gama" << "CODIGOGAMA";
            QTest::newRow(qPrintable(k + "grupo familia")) << ventas << "grupofamilia" << "CODIGOGRUPOFAMILIA";
            QTest::newRow(qPrintable(k + "actividad")) << ventas << "actividad" << "";
            QTest::newRow(qPrintable(k + "proveedor habitual")) << ventas << "habitual" << "";
        }
        QTest::newRow("clientes agente") << true << "agente" << "CODIGOAGENTE";
        QTest::newRow("clientes grupo") << true << "grupocliente" << "CODIGOGRUPOCLIENTE";
        QTest::newRow("clientes tipo") << true << "tipocliente" << "CODIGOTIPOCLIENTE";
    }
    void cadaCriterio()
    {
        QFETCH(bool, ventas);
        QFETCH(QString, criterio);
        QFETCH(QString, columna);
        auto aplicar = [&criterio](ParametrosConsumos &p, const QString &desde) {
            if (criterio == "marca") { p.MarcasTodas = false; p.MarcaDesde = desde; }
            else if (criterio == "gama") { p.GamasTodas = false; p.GamaDesde = desde; }
            else if (criterio == "grupofamilia") { p.GrupoFamiliasTodas = false; p.GrupoFamiliaDesde = desde; }
            else if (criterio == "actividad") { p.ActividadesTodas = false; p.ActividadDesde = desde; }
            else if (criterio == "habitual") { p.ProveedoresTodos = false; p.ProveedorHabDesde = desde; }
            else if (criterio == "agente") { p.AgentesTodos = false; p.AgenteDesde = desde; }
            else if (criterio == "grupocliente") { p.GrupoClientesTodos = false; p.GrupoClienteDesde = desde; }
            else if (criterio == "tipocliente") { p.TipoClientesTodos = false; p.TipoClienteDesde = desde; }
        };
        auto consulta = [ventas](const ParametrosConsumos &p) {
            return ventas ? ConsultaConsumosClientes(p, false) : ConsultaConsumosProveedores(p, false);
        };
        ParametrosConsumos todo;
        todo.SonVentasSN = ventas;
        ParametrosConsumos sinCodigos = todo;
        aplicar(sinCodigos, QString());
        const QStringList base = grupos(consulta(todo));
        QVERIFY(!base.isEmpty());
        // grouping by an agent may split a group; the others keep them
        if (criterio == "agente")
            QVERIFY(grupos(consulta(sinCodigos)).size() >= base.size());
        else
            QCOMPARE(grupos(consulta(sinCodigos)), base);
        if (!columna.isEmpty()) {
            TqnIBQuery q;
            q.setDatabase(DatosSesion->BaseDatosTessara);
            q.setTransaction(DatosSesion->IBTransaccion);
            consulta(sinCodigos).aplicar(q);
            q.open();
            QVERIFY(q.findField(columna));
            QVERIFY(!consulta(todo).lineas().join(' ').contains(columna));
        }
        ParametrosConsumos pasado = todo;
        aplicar(pasado, "ZZZZ");
        QCOMPARE(grupos(consulta(pasado)), QStringList());
    }

    // The customers' own criteria off (the suppliers' listing sends them so) leave the suppliers'
    // statement as it was: same groups, none of their columns.
    void losCriteriosDeClientesNoTocanProveedores_data()
    {
        QTest::addColumn<QString>("criterio");
        for (const char *c : {"agente", "grupocliente", "tipocliente", "zona", "ruta", "todos"})
            QTest::newRow(c) << QString(c);
    }
    void losCriteriosDeClientesNoTocanProveedores()
    {
        QFETCH(QString, criterio);
        ParametrosConsumos todo;
        todo.SonVentasSN = false;
        ParametrosConsumos p = todo;
        const bool todos = criterio == "todos";
        if (todos || criterio == "agente") p.AgentesTodos = false;
        if (todos || criterio == "grupocliente") p.GrupoClientesTodos = false;
        if (todos || criterio == "tipocliente") p.TipoClientesTodos = false;
        if (todos || criterio == "zona") p.ZonasTodas = false;
        if (todos || criterio == "ruta") p.RutasTodas = false;
        const QStringList base = grupos(ConsultaConsumosProveedores(todo, false));
        QVERIFY(!base.isEmpty());
        QCOMPARE(grupos(ConsultaConsumosProveedores(p, false)), base);
        QCOMPARE(grupos(ConsultaConsumosProveedores(p, true)), grupos(ConsultaConsumosProveedores(todo, true)));
    }

    // The agent criterion adds the main agent's columns and a row per agent; the zone and route
    // flags add their columns; the orders.
    void lasColumnasOpcionalesYElOrden()
    {
        ParametrosConsumos p;
        p.AgentesTodos = false;
        p.ZonasTodas = false;
        p.RutasTodas = false;
        TqnIBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setTransaction(DatosSesion->IBTransaccion);
        ConsultaConsumosClientes(p, false).aplicar(q);
        q.open();
        for (const char *c : {"CODIGOAGENTE", "NOMBREAGENTE", "CODIGOZONA", "NOMBREZONA", "CODIGORUTA", "NOMBRERUTA"})
            QVERIFY2(q.findField(c), c);
        QVERIFY(!q.findField("CODIGOMARCA"));
        q.close();

        p = ParametrosConsumos();
        p.OrdenarPor = 1;
        TqnIBQuery porNombre;
        porNombre.setDatabase(DatosSesion->BaseDatosTessara);
        porNombre.setTransaction(DatosSesion->IBTransaccion);
        ConsultaConsumosClientes(p, false).aplicar(porNombre);
        porNombre.open();
        QStringList nombres;
        for (porNombre.first(); !porNombre.eof(); porNombre.next())
            nombres << porNombre.fieldByName("NOMBRE")->asString();
        QStringList ordenados = nombres;
        std::stable_sort(ordenados.begin(), ordenados.end());
        QCOMPARE(nombres, ordenados);
        p.OrdenarPor = 7;
        QVERIFY(!ConsultaConsumosClientes(p, false).lineas().join(' ').contains("ORDER BY"));
    }

    // Suppliers: the company's purchases, or with "Consolidar Empresas" those of every company
    // of the session's group and never another group's.
    void losProveedoresYLaConsolidacion()
    {
        ParametrosConsumos p;
        p.SonVentasSN = false;
        const QString desde =
            "LA.DESCRIPCION AS C3 FROM LINEASALBARANCOMPRA LA JOIN ALBARANESCOMPRA AL ON LA.ALBARANCOMPRA = AL.IDALBARANESCOMPRA"
            " JOIN ARTICULOS AR ON AR.IDARTICULOS = LA.ARTICULO JOIN PROVEEDORES S ON S.IDPROVEEDORES = AL.PROVEEDOR"
            " JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = AR.FAMILIA JOIN EMPRESAS E ON E.IDEMPRESAS = AL.EMPRESA";
        QCOMPARE(grupos(ConsultaConsumosProveedores(p, false)).size(),
                 contarGrupos(desde, "AL.EMPRESA = 1 AND LA.CANTIDADSTOCK1 > 0"));
        // amounts: the company's, then its group's, never the other group's
        auto suma = [this](const QString &donde) {
            return valor("SELECT SUM(LA.IMPORTELINEA) FROM LINEASALBARANCOMPRA LA JOIN ALBARANESCOMPRA AL"
                         " ON LA.ALBARANCOMPRA = AL.IDALBARANESCOMPRA JOIN ARTICULOS AR ON AR.IDARTICULOS = LA.ARTICULO"
                         " JOIN EMPRESAS E ON E.IDEMPRESAS = AL.EMPRESA"
                         " WHERE AR.FAMILIA IS NOT NULL AND LA.CANTIDADSTOCK1 > 0 AND " + donde)
                .toDouble();
        };
        auto leida = [](const ConsultaLineas &c) {
            TqnIBQuery q;
            q.setDatabase(DatosSesion->BaseDatosTessara);
            q.setTransaction(DatosSesion->IBTransaccion);
            c.aplicar(q);
            q.open();
            double t = 0;
            for (q.first(); !q.eof(); q.next())
                t += q.fieldByName("IMPORTELINEA")->asFloat();
            return t;
        };
        QCOMPARE(leida(ConsultaConsumosProveedores(p, false)), suma("AL.EMPRESA = 1"));
        p.ConsolidarEmpresas = true;
        const double grupo = suma("E.GRUPOEMPRESAS = 1");
        QVERIFY(grupo > suma("AL.EMPRESA = 1"));
        QVERIFY(suma("1 = 1") > grupo);
        QCOMPARE(leida(ConsultaConsumosProveedores(p, false)), grupo);
    }

    // The sheet over the customers: its captions and the grand total equal to the sums counted
    // apart, read back from its PDF; an empty result prints the header and a zero summary.
    void laHojaImpresa()
    {
        QTemporaryDir dir;
        for (bool vacia : {false, true}) {
            TFormConsumosAcumuladosPorArticulos hoja;
            ParametrosConsumos p;
            if (vacia) {
                p.ProveedoresTodosSN = false;
                p.ProveedorDesde = p.ProveedorHasta = "ZZZZZZZ";
                p.FechasTodasSN = false;
                p.FechasDesde = QDateTime(QDate(2024, 1, 5), QTime(0, 0));
                p.FechasHasta = QDateTime(QDate(2024, 2, 9), QTime(0, 0));
            }
            hoja.InicializarDatos(p);
            QString error;
            const QString pdf = QDir(dir.path()).filePath(vacia ? "vacia.pdf" : "hoja.pdf");
            QCOMPARE(int(hoja.Motor().exportTo(pdf, &error)), int(report::PageExport::Result::Saved));
            QProcess pt;
            pt.start("pdftotext", {"-layout", pdf, "-"});
            QVERIFY(pt.waitForFinished(30000));
            const QString texto = QString::fromUtf8(pt.readAllStandardOutput());
            for (const char *t : {"LISTADO CONSUMOS POR ARTÍCULOS ACUMULADOS", "CONSUMO DE CLIENTES POR FECHAS", "Total General...:"})
                QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
            if (vacia) {
                QCOMPARE(hoja.IntervaloFechas, QString("Del    1/5/2024      al      2/9/2024"));
                QVERIFY(!texto.contains("Cliente:"));
                QVERIFY(texto.section("Total General...:", 1).contains(text::formatFloat(QStringLiteral("#,##0.00"), 0)));
                continue;
            }
            QVERIFY(texto.contains("Todos los Consumos"));
            QVERIFY(texto.contains("Cliente:"));
            QVERIFY(texto.contains("Total Cliente:"));
            QVERIFY(texto.contains("Total Familia:"));
            // The grand total of the amounts: bought lines, and returns of articles with family.
            const double total =
                valor("SELECT SUM(LA.IMPORTELINEA) FROM LINEASALBARANVENTA LA JOIN ALBARANESVENTA AL"
                      " ON LA.ALBARANVENTA = AL.IDALBARANESVENTA JOIN ARTICULOS AR ON AR.IDARTICULOS = LA.ARTICULO"
                      " WHERE AL.EMPRESA = 1 AND (LA.CANTIDADSTOCK1 > 0 OR (LA.CANTIDADSTOCK1 < 0 AND AR.FAMILIA IS NOT NULL))")
                    .toDouble();
            const QString esperado = text::formatFloat(QStringLiteral("#,##0.00"), total);
            QVERIFY2(texto.section("Total General...:", 1).contains(esperado),
                     qPrintable(esperado + " / " + texto.section("Total General...:", 1).left(200)));
            // The printed order: partner, family, article.
            QStringList orden;
            for (hoja.RxConsumos->first(); !hoja.RxConsumos->eof(); hoja.RxConsumos->next())
                orden << hoja.RxConsumos->fieldByName("Codigo")->asString() + hoja.RxConsumos->fieldByName("CodigoFamilia")->asString().leftJustified(4)
                             + hoja.RxConsumos->fieldByName("CodigoArticulo")->asString();
            QStringList ordenado = orden;
            std::sort(ordenado.begin(), ordenado.end());
            QCOMPARE(orden, ordenado);
        }
    }

    // The sample's own cases in company 3: a returned article keeps its bought record with the
    // units back, a line without first quantity is in neither pass, a second line name is a
    // record of its own, and the agent criterion splits the customer's article by main agent.
    void losCasosDeLaMuestra()
    {
        m.liberar();
        m.preparar();
        m.abrirSesion(3);
        const QString cliente = valor("SELECT C.CODIGO FROM ALBARANESVENTA A JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE"
                                      " WHERE A.IDALBARANESVENTA = (SELECT MIN(IDALBARANESVENTA) FROM ALBARANESVENTA"
                                      " WHERE EMPRESA = 3)").toString();
        QVERIFY(!cliente.isEmpty());
        TFormConsumosAcumuladosPorArticulos hoja;
        ParametrosConsumos p;
        p.ProveedoresTodosSN = false;
        p.ProveedorDesde = p.ProveedorHasta = cliente;
        hoja.InicializarDatos(p);
        QStringList filas = registros(*hoja.RxConsumos);
        QVERIFY2(filas.filter("|Lote promocional|").size() == 1, qPrintable(filas.join('\n')));
        QVERIFY(filas.filter("Muestra sin cargo").isEmpty());
        auto devueltos = [](const QStringList &l) {
            return std::count_if(l.begin(), l.end(), [](const QString &r) { return r.section('|', 5, 5).toDouble() < 0; });
        };
        QVERIFY2(devueltos(filas) == 1, qPrintable(filas.join('\n')));
        // the returned record is a bought one: something was bought too
        for (const QString &r : filas)
            if (r.section('|', 5, 5).toDouble() < 0)
                QVERIFY(r.section('|', 4, 4).toDouble() > 0);
        const QStringList compras = grupos(ConsultaConsumosClientes(p, false));
        p.AgentesTodos = false;
        QVERIFY(grupos(ConsultaConsumosClientes(p, false)).size() > compras.size());
        // purchases: the returned line, and none of the line without quantity
        ParametrosConsumos c;
        c.SonVentasSN = false;
        TFormConsumosAcumuladosPorArticulos proveedores;
        proveedores.InicializarDatos(c);
        QCOMPARE(devueltos(registros(*proveedores.RxConsumos)), 1);
    }

    // The sheet goes by partner code whatever the case of its letters: "a000003" before "B000002".
    void elOrdenDeLosSociosNoDistingueMayusculas()
    {
        m.ejecutar({"UPDATE CLIENTES SET CODIGO = 'a000003' WHERE GRUPOEMPRESAS = 1 AND CODIGO = '0000003'",
                    "UPDATE CLIENTES SET CODIGO = 'B000002' WHERE GRUPOEMPRESAS = 1 AND CODIGO = '0000002'"});
        TFormConsumosAcumuladosPorArticulos hoja;
        hoja.InicializarDatos(ParametrosConsumos());
        QStringList socios;
        for (const QString &r : registros(*hoja.RxConsumos))
            if (socios.isEmpty() || socios.last() != r.section('|', 0, 0))
                socios << r.section('|', 0, 0);
        QVERIFY2(socios.contains("a000003") && socios.contains("B000002"), qPrintable(socios.join(' ')));
        QStringList ordenados = socios;
        std::sort(ordenados.begin(), ordenados.end(),
                  [](const QString &x, const QString &y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
        QCOMPARE(socios, ordenados);
    }

    // The codes typed in each of the dialog's sixteen boxes and its boxes unticked reach the
    // sheet's parameters, each on its own range end.
    void elDialogoLlenaLosParametros()
    {
        TFormSeleccionAmpliada d;
        QString ParametrosConsumos::*const extremos[16] = {
            &ParametrosConsumos::ProveedorHabDesde, &ParametrosConsumos::ProveedorHabHasta,
            &ParametrosConsumos::FabricanteDesde, &ParametrosConsumos::FabricanteHasta,
            &ParametrosConsumos::GamaDesde, &ParametrosConsumos::GamaHasta,
            &ParametrosConsumos::MarcaDesde, &ParametrosConsumos::MarcaHasta,
            &ParametrosConsumos::GrupoFamiliaDesde, &ParametrosConsumos::GrupoFamiliaHasta,
            &ParametrosConsumos::ActividadDesde, &ParametrosConsumos::ActividadHasta,
            &ParametrosConsumos::FamiliaDesde, &ParametrosConsumos::FamiliaHasta,
            &ParametrosConsumos::ArticuloDesde, &ParametrosConsumos::ArticuloHasta};
        for (QCheckBox *c : {d.ProveedoresTodos, d.FabricantesTodos, d.CBGamasTodas, d.CBMarcasTodas,
                             d.CheckBoxGruposFamiliasTodos, d.CheckBoxActividadesTodas, d.FamiliasTodas, d.ArticulosTodos})
            c->click();
        for (int tag = 0; tag < 16; ++tag)
            d.Buscadores[tag]->setText(QStringLiteral("C%1").arg(tag));
        ParametrosConsumos p;
        d.CopiarEn(p);
        for (int tag = 0; tag < 16; ++tag)
            QCOMPARE(p.*extremos[tag], QStringLiteral("C%1").arg(tag));
        for (bool todos : {p.ProveedoresTodos, p.FabricantesTodos, p.GamasTodas, p.MarcasTodas, p.GrupoFamiliasTodas,
                           p.ActividadesTodas, p.FamiliasTodas, p.ArticulosTodos})
            QVERIFY(!todos);
    }

    // An error while the sheet is made or shown is shown with its text and the caller goes on.
    void unErrorSeMuestraYSigue()
    {
        TFormConsumosAcumuladosPorArticulos::Mostrar(ParametrosConsumos(), nullptr, [](TFormConsumosAcumuladosPorArticulos &) {
            throw std::runtime_error("Vista previa no disponible");
        });
        QVERIFY(!m.grabador->mensajes.isEmpty());
        QVERIFY(m.grabador->mensajes.last().texto.contains("Vista previa no disponible"));
        m.grabador->mensajes.clear();
    }

    // The dialog's rows: each range's from-box, then its to-box to the right of it (and of the
    // from-name where the range shows names), on one line.
    void lasFilasDelDialogo()
    {
        TFormSeleccionAmpliada d;
        d.resize(900, 600);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        for (int r = 0; r < 8; ++r) {
            QWidget *desde = d.Buscadores[2 * r], *hasta = d.Buscadores[2 * r + 1];
            const QByteArray n = desde->objectName().toUtf8();
            QVERIFY2(desde->isVisible() && hasta->isVisible(), n.constData());
            QVERIFY2(hasta->geometry().left() > desde->geometry().right(), n.constData());
            QVERIFY2(hasta->geometry().top() == desde->geometry().top(), n.constData());
            if (QWidget *nombre = 2 * r < 12 ? d.Nombres[2 * r] : nullptr) {
                QVERIFY2(nombre->geometry().left() > desde->geometry().right(), n.constData());
                QVERIFY2(hasta->geometry().left() > nombre->geometry().right(), n.constData());
            }
        }
    }

    // The dialog: every box ticked and its edits disabled at start; the codes typed reach their
    // fields; its own dates stay hidden.
    void elDialogo()
    {
        TFormSeleccionAmpliada d;
        d.setWindowTitle(d.windowTitle());
        QCOMPARE(d.windowTitle(), QString("Selección Ampliada"));
        // every search lists the masters of the session's company group
        for (int tag = 0; tag < 16; ++tag)
            QVERIFY(d.Buscadores[tag]->OpcionesBusqueda().testFlag(TOpcion::Filtrar_por_Grupo_de_Empresas));
        for (QCheckBox *c : {d.ProveedoresTodos, d.FabricantesTodos, d.CBGamasTodas, d.CBMarcasTodas,
                             d.CheckBoxGruposFamiliasTodos, d.CheckBoxActividadesTodas, d.FamiliasTodas, d.ArticulosTodos})
            QVERIFY(c->isChecked());
        QVERIFY(!d.Buscadores[0]->isEnabled());
        QVERIFY(!d.Nombres[1]->isEnabled());
        d.CBMarcasTodas->click();
        QVERIFY(d.Buscadores[6]->isEnabled());
        d.Buscadores[6]->setText("M1");
        d.Buscadores[7]->setText("M9");
        d.Buscadores[14]->setText("AR0002");
        QCOMPARE(d.MarcaInicial, QString("M1"));
        QCOMPARE(d.MarcaFinal, QString("M9"));
        QCOMPARE(d.ArticuloInicial, QString("AR0002"));
        QVERIFY(!d.CheckBoxConsolidar->isChecked());
        d.show();
        QVERIFY(!d.FechasInicial->isVisible());
        QCOMPARE(d.FechasInicial->date(), QDate::currentDate());
    }
};

QTEST_MAIN(tst_ConsumosAcumulados)
#include "tst_consumosacumulados.moc"
