#include "reports/pedidos/cuadrantedepositos/consultacuadrantedepositos.h"
#include "reports/pedidos/cuadrantedepositos/tformqrproductospordepositario.h"
#include "reports/pedidos/cuadrantedepositos/tformtablacuadranteproductovarlin.h"
#include "reports/pedidos/situaciondepositos/tformsituacionstockproductosendeposito.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "core/routines/numeros.h"
#include "core/varios/varios.h"
#include "platform/report/render/preparedpages.h"
#include "reports/comun/paginaresultado.h"
#include "core/session/tdatossesion.h"
#include "platform/sqldata/executehook.h"
#include "platform/sqldata/ibsql.h"
#include "platform/sqldata/ibtransaction.h"
#include "platform/text/formatsettings.h"
#include "tests/reports/comun/disposicionyexcel.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/libroexportado.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Company 2 of group 1: its deposit-note customers in code order, then the one whose deposits
// come only from a store-out of a deposit warehouse.
const QStringList kClientes = {"0000001", "0000002", "0000003", "0000004", "0000005",
                               "0000006", "CM00001", "CM00002", "CM00003", "CM00004", "CM00005"};

// What the test reads from the seed, apart from the report: per source line, the row it goes to
// (article or family code), the customer, the double-stock flag, the quantities and the cost.
const char *const kNotas =
    "SELECT CL.CODIGO, AR.CODIGO, FA.CODIGO, AR.DOBLESTOCK, LD.CANTIDADSTOCK1, LD.CANTIDADSTOCK2,"
    " LD.CANTIDAD_DISPONIBLE + LD.CANTIDAD_PREASIGNADA, LD.PRECIOMEDIOCOSTE, LD.ALMACENDEPOSITO, LD.ARTICULO"
    " FROM LINEASALBARANDEPOSITO LD JOIN ALBARANESDEPOSITO AL ON AL.IDALBARANESDEPOSITO = LD.ALBARANDEPOSITO"
    " JOIN CLIENTES CL ON CL.IDCLIENTES = AL.CLIENTE JOIN ARTICULOS AR ON AR.IDARTICULOS = LD.ARTICULO"
    " LEFT JOIN FAMILIASARTICULOS FA ON FA.IDFAMILIASARTICULOS = AR.FAMILIA"
    " WHERE AL.EMPRESA = 2 AND AL.FECHAALBARAN >= (SELECT G.FECHASTOCKINICIAL FROM GRUPOSEMPRESAS G"
    " WHERE G.IDGRUPOSEMPRESAS = 1) ORDER BY AR.CODIGO, CL.CODIGO, LD.ALMACENDEPOSITO";
const char *const kPartes =
    "SELECT CL.CODIGO, AR.CODIGO, FA.CODIGO, AR.DOBLESTOCK, LPA.CANTIDADSTOCK1, LPA.CANTIDADSTOCK2,"
    " AR.PRECIOMEDIOCOSTE FROM LINEASPARTEALMACEN LPA JOIN PARTEALMACEN PA ON PA.IDPARTEALMACEN = LPA.PARTEALMACEN"
    " JOIN ALMACENES A ON A.IDALMACENES = PA.ALMACEN JOIN CLIENTES CL ON CL.IDCLIENTES = PA.CLIENTE"
    " JOIN ARTICULOS AR ON AR.IDARTICULOS = LPA.ARTICULO"
    " LEFT JOIN FAMILIASARTICULOS FA ON FA.IDFAMILIASARTICULOS = AR.FAMILIA"
    " WHERE PA.EMPRESA = 2 AND A.ALMACENDEPOSITOSN = 1 AND PA.TIPOMOVIMIENTO IN ('S', 'ST')"
    " AND PA.FECHA >= (SELECT G.FECHASTOCKINICIAL FROM GRUPOSEMPRESAS G WHERE G.IDGRUPOSEMPRESAS = 1)";

struct Linea
{
    QString cliente, articulo, familia;
    bool doble;
    double s1, s2, cantidad, coste;
    int almacen = 0, idArticulo = 0;
};

struct Celda
{
    double cantidad = 0, coste = 0;
};

// The matrix the seed gives, worked out by the test: per row code, per customer.
struct Esperado
{
    QMap<QString, QMap<QString, Celda>> celdas;
    QMap<QString, Celda> filas; // the row totals
    QMap<QString, double> stockInicial; // article rows of the notes
};

// Rounded to cents as the program rounds every amount it stores.
double r2(double v)
{
    return RedondearValor(2, v);
}

bool igual(double a, double b)
{
    return std::abs(r2(a) - r2(b)) < 0.0051;
}

// The grid's fields in column order.
QStringList camposRejilla(TqnDBGrid &g)
{
    QStringList l;
    for (int c = 0; g.model() && c < g.model()->columnCount(); ++c)
        if (const data::Field *f = g.campoColumna(c))
            l << f->fieldName();
    return l;
}

// On the test's copy: initial stocks of AR0003 and the double-stock AR0004 in both deposit
// warehouses, and an article that left a deposit warehouse without any deposit note (AR0008).
const char *const kStocksYSalida[] = {
    "INSERT INTO ARTICULOSALMACEN (ARTICULO, ALMACEN, ARTICULOCARACTERISTICA, STOCKINICIAL1, STOCKINICIAL2)"
    " SELECT A.IDARTICULOS, W.IDALMACENES, A.IDARTICULOS, IIF(W.CODIGO = '02', 7, 9), IIF(W.CODIGO = '02', 1, 1.5)"
    " FROM ARTICULOS A, ALMACENES W WHERE A.CODIGO = 'AR0003' AND A.GRUPOEMPRESAS = 1 AND W.GRUPOEMPRESAS = 1"
    " AND W.CODIGO IN ('02', '03')",
    "INSERT INTO ARTICULOSALMACEN (ARTICULO, ALMACEN, ARTICULOCARACTERISTICA, STOCKINICIAL1, STOCKINICIAL2)"
    " SELECT A.IDARTICULOS, W.IDALMACENES, A.IDARTICULOS, IIF(W.CODIGO = '02', 13, 11), IIF(W.CODIGO = '02', 6, 4.5)"
    " FROM ARTICULOS A, ALMACENES W WHERE A.CODIGO = 'AR0004' AND A.GRUPOEMPRESAS = 1 AND W.GRUPOEMPRESAS = 1"
    " AND W.CODIGO IN ('02', '03')",
    "INSERT INTO PARTEALMACEN (IDPARTEALMACEN, EMPRESA, NUMERO, FECHA, ALMACEN, CLIENTE, TIPOMOVIMIENTO)"
    " SELECT 9100, 2, 9100, '2024-01-03 09:00', W.IDALMACENES, C.IDCLIENTES, 'S' FROM ALMACENES W, CLIENTES C"
    " WHERE W.CODIGO = '03' AND W.GRUPOEMPRESAS = 1 AND C.CODIGO = '0000002' AND C.GRUPOEMPRESAS = 1",
    "INSERT INTO LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2)"
    " SELECT 9100, 9100, A.IDARTICULOS, 3, 1 FROM ARTICULOS A WHERE A.CODIGO = 'AR0008' AND A.GRUPOEMPRESAS = 1",
};

} // namespace

class tst_CuadranteDepositos : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormTablaCuadranteProductoVarlin> e;
    QStringList sentencias;
    QList<QPair<QString, SeleccionDepositos>> situaciones;
    // The plain message a failing query shows, kept instead of a box that would stop the run.
    QStringList simples;
    ManejadorMensajeSimple anteriorSimple;

    TFormTablaCuadranteProductoVarlin &abrir(std::initializer_list<const char *> antes = {})
    {
        return abrirCon(QList<const char *>(antes));
    }
    TFormTablaCuadranteProductoVarlin &abrirCon(const QList<const char *> &antes)
    {
        e.prepararCon(antes, 2);
        sentencias.clear();
        situaciones.clear();
        data::setExecuteHook([this](QObject &o) { sentencias << o.objectName(); });
        TFormTablaCuadranteProductoVarlin::AbrirSituacion = [this](const QString &c, const SeleccionDepositos &s, QWidget *) {
            situaciones.append({c, s});
        };
        return e.abrir();
    }

    QList<Linea> lineas(const char *sql, bool notas)
    {
        return e.modulos.leer(QString::fromLatin1(sql), {}, [notas](fb::Statement &st) {
            Linea l{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toInt() != 0,
                    st.value(4).toDouble(), st.value(5).toDouble(), notas ? st.value(6).toDouble() : 0,
                    notas ? st.value(7).toDouble() : st.value(6).toDouble()};
            if (notas) {
                l.almacen = st.value(8).toInt();
                l.idArticulo = st.value(9).toInt();
            }
            return l;
        });
    }

    // The matrix worked out from the seed, for the customers in `visibles`.
    Esperado esperado(bool familias, const QStringList &visibles)
    {
        Esperado r;
        const auto fila = [familias](const Linea &l) {
            return familias ? (l.familia.isEmpty() ? QStringLiteral("SINFAM") : l.familia) : l.articulo;
        };
        // The notes, summed per row, customer and (article view) warehouse; the unit cost of each
        // sum is its cost over its quantity in the unit of the row (the lowest flag of a family).
        struct Suma
        {
            bool doble = true;
            double s1 = 0, s2 = 0, cantidad = 0, coste = 0;
        };
        QMap<QString, Suma> sumas;
        QMap<QString, bool> dobleFamilia;
        for (const Linea &l : lineas(kNotas, true)) {
            if (!visibles.contains(l.cliente))
                continue;
            const QString clave = fila(l) + '|' + l.cliente + '|' + (familias ? QString() : QString::number(l.almacen));
            Suma &s = sumas[clave];
            s.doble = s.doble && l.doble;
            s.s1 += l.s1;
            s.s2 += l.s2;
            s.cantidad += l.cantidad;
            s.coste += l.coste;
            if (!familias && !r.stockInicial.contains(l.articulo))
                r.stockInicial[l.articulo] =
                    e.modulos
                        .leer(QStringLiteral("SELECT IIF(A.DOBLESTOCK <> 0, AA.STOCKINICIAL2, AA.STOCKINICIAL1) FROM"
                                             " ARTICULOSALMACEN AA JOIN ARTICULOS A ON A.IDARTICULOS = AA.ARTICULOCARACTERISTICA"
                                             " WHERE AA.ARTICULOCARACTERISTICA = :A AND AA.ALMACEN = :W"),
                              {{"A", l.idArticulo}, {"W", l.almacen}}, [](fb::Statement &st) { return st.value(0).toDouble(); })
                        .value(0);
        }
        for (auto it = sumas.cbegin(); it != sumas.cend(); ++it) {
            const QStringList k = it.key().split('|');
            const Suma &s = it.value();
            const double base = s.doble ? s.s2 : s.s1;
            const double precio = base != 0 ? s.coste / base : s.coste;
            Celda &c = r.celdas[k[0]][k[1]];
            c.cantidad += s.cantidad;
            c.coste += s.cantidad * precio;
            r.filas[k[0]].cantidad += s.cantidad;
            r.filas[k[0]].coste += s.cantidad * precio;
        }
        // The store-outs, at the article's average cost (the lowest of a family).
        struct Salida
        {
            bool doble = true;
            double precio = 1e300, s1 = 0, s2 = 0;
            QList<QPair<double, double>> porArticulo; // (cost, quantity) per line, article view
        };
        QMap<QString, Salida> salidas;
        for (const Linea &l : lineas(kPartes, false)) {
            if (!visibles.contains(l.cliente))
                continue;
            Salida &s = salidas[fila(l) + '|' + l.cliente];
            s.doble = s.doble && l.doble;
            s.precio = std::min(s.precio, l.coste);
            s.s1 += l.s1;
            s.s2 += l.s2;
        }
        for (auto it = salidas.cbegin(); it != salidas.cend(); ++it) {
            const QStringList k = it.key().split('|');
            const double q = it->doble ? it->s2 : it->s1;
            // The store-out is taken from the cell as it stands, rounded to cents.
            Celda &c = r.celdas[k[0]][k[1]];
            c.cantidad = r2(c.cantidad) - q;
            c.coste = r2(c.coste) - q * it->precio;
            // So is the row total.
            Celda &f = r.filas[k[0]];
            f.cantidad = r2(f.cantidad) - q;
            f.coste = r2(f.coste) - q * it->precio;
        }
        return r;
    }

    // Every figure of the matrix against the seed's.
    void comprobarMatriz(bool familias, const QStringList &visibles)
    {
        const Esperado x = esperado(familias, visibles);
        TqnRxMemoryData &t = *DatosInformes->RxDepositos;
        QStringList codigos;
        double totalCostes = 0, totalUnidades = 0;
        QMap<QString, double> porCliente;
        for (t.first(); !t.eof(); t.next()) {
            const QString codigo = t.fieldByName("Codigo")->asString();
            codigos << codigo;
            if (codigo == "TOTAL")
                continue;
            QVERIFY2(x.celdas.contains(codigo), qPrintable(codigo));
            for (const QString &c : visibles) {
                const Celda celda = x.celdas[codigo].value(c);
                const double cantidad = t.fieldByName("CANTIDAD_" + c)->asFloat();
                const double coste = t.fieldByName("COSTO_" + c)->asFloat();
                QVERIFY2(igual(cantidad, celda.cantidad), qPrintable(codigo + " " + c + " " + QString::number(cantidad)));
                QVERIFY2(igual(coste, celda.coste), qPrintable(codigo + " " + c + " " + QString::number(coste)));
                porCliente[c] += coste;
            }
            QVERIFY2(igual(t.fieldByName("Total_Unidades")->asFloat(), x.filas[codigo].cantidad), qPrintable(codigo));
            QVERIFY2(igual(t.fieldByName("Total_Costo")->asFloat(), x.filas[codigo].coste), qPrintable(codigo + " " + QString::number(t.fieldByName("Total_Costo")->asFloat(), 'f', 4) + " " + QString::number(x.filas[codigo].coste, 'f', 4)));
            totalCostes += t.fieldByName("Total_Costo")->asFloat();
            totalUnidades += t.fieldByName("Total_Unidades")->asFloat();
            if (familias)
                QCOMPARE(t.fieldByName("StockInicial")->asFloat(), 0.0);
            else
                QCOMPARE(t.fieldByName("StockInicial")->asFloat(), x.stockInicial.value(codigo));
        }
        // Every row the seed gives (in the order the passes made them), then the total row.
        QCOMPARE(codigos.takeLast(), QStringLiteral("TOTAL"));
        std::sort(codigos.begin(), codigos.end());
        QCOMPARE(codigos, x.celdas.keys());
        QVERIFY(t.locate("Codigo", QStringLiteral("TOTAL")));
        QVERIFY(igual(t.fieldByName("Total_Costo")->asFloat(), totalCostes));
        QVERIFY(igual(t.fieldByName("Total_Unidades")->asFloat(), totalUnidades));
        double g = 0;
        for (const QString &c : visibles) {
            QVERIFY(igual(t.fieldByName("COSTO_" + c)->asFloat(), porCliente[c]));
            QCOMPARE(t.fieldByName(c)->asString(), TextoCosteDeposito(porCliente[c]));
            g += porCliente[c];
        }
        QCOMPARE(t.fieldByName("Total")->asString(), TextoCosteDeposito(g));
        t.first();
    }

    static void ticar(const QString &codigo, int valor)
    {
        data::DataSet &c = *DatosInformes->RxClientesConDepositos;
        QVERIFY(c.locate("Codigo", codigo));
        c.edit();
        c.fieldByName("Visualizar")->setAsInteger(valor);
        c.post();
    }

    static QStringList lista()
    {
        QStringList l;
        data::DataSet &c = *DatosInformes->RxClientesConDepositos;
        for (c.first(); !c.eof(); c.next())
            l << c.fieldByName("Codigo")->asString() + (c.fieldByName("Visualizar")->asInteger() ? "" : "-");
        return l;
    }

    int regeneraciones()
    {
        return e.valor(QStringLiteral("SELECT COUNT(*) FROM REGENERACIONESDEPOSITOS")).toInt();
    }

    // The printed quadrant's text, through a PDF read back with pdftotext.
    QString textoPdf(TFormQRProductosPorDepositario &informe)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cuadrante.pdf"));
        QString error;
        if (informe.Motor().exportTo(pdf, &error) != report::PageExport::Result::Saved)
            return QStringLiteral("error: ") + error;
        QProcess pt;
        pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        pt.waitForFinished(30000);
        return QString::fromUtf8(pt.readAllStandardOutput());
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        // The Spanish separators, as on the users' machines.
        text::setFormatSettings(text::FormatSettings::fromLocale(QLocale(QLocale::Spanish, QLocale::Spain)));
        anteriorSimple = setManejadorMensajeSimple([this](const QString &t) { simples << t; });
    }
    void cleanupTestCase() { setManejadorMensajeSimple(anteriorSimple); }
    void cleanup()
    {
        data::setExecuteHook({});
        TFormTablaCuadranteProductoVarlin::AbrirSituacion = nullptr;
        TFormTablaCuadranteProductoVarlin::MostrarInforme = nullptr;
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = nullptr;
        e.liberar();
        // No statement of a test failed on its way.
        const QStringList s = std::exchange(simples, {});
        QVERIFY2(s.isEmpty(), qPrintable(s.join('\n')));
    }

    // The cell texts: a zero part prints no digits; the cost with two decimals.
    void textoCelda_data()
    {
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("coste");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<QString>("texto");
        QTest::newRow("units") << 5.0 << 2.5 << "Und." << QString::fromUtf8("5 Und.  \r\n(2,50 €)  ");
        QTest::newRow("kilos, thousands, rounded") << 1234.567 << 1000.0 << "Kg." << QString::fromUtf8("1.234,57 Kg.  \r\n(1.000,00 €)  ");
        QTest::newRow("used up") << 0.0 << 0.0 << "Und." << QString::fromUtf8(" Und.  \r\n( €)  ");
        QTest::newRow("rounds to zero") << 0.004 << -0.001 << "Kg." << QString::fromUtf8(" Kg.  \r\n( €)  ");
        QTest::newRow("only taken out") << -2.0 << -15.2 << "Und." << QString::fromUtf8("-2 Und.  \r\n(-15,20 €)  ");
        QTest::newRow("quantity without cost") << 3.5 << 0.0 << "Und." << QString::fromUtf8("3,5 Und.  \r\n( €)  ");
    }
    void textoCelda()
    {
        QFETCH(double, cantidad);
        QFETCH(double, coste);
        QFETCH(QString, unidad);
        QFETCH(QString, texto);
        QCOMPARE(TextoCeldaDeposito(cantidad, coste, unidad), texto);
    }
    void textoCoste()
    {
        QCOMPARE(TextoCosteDeposito(1234.5), QString::fromUtf8("1.234,50 €  "));
        QCOMPARE(TextoCosteDeposito(0), QString::fromUtf8(" €  "));
    }

    // The customer list: the deposit notes' customers by code, then those found only through a
    // store-out of a deposit warehouse; every one ticked. A customer whose slips are a store-out
    // of an ordinary warehouse (01) and an "ST" one of a deposit warehouse (03) is not listed.
    void listaDeClientes()
    {
        abrir({"INSERT INTO PARTEALMACEN (IDPARTEALMACEN, EMPRESA, NUMERO, FECHA, ALMACEN, CLIENTE, TIPOMOVIMIENTO)"
               " SELECT 9100 + W.IDALMACENES, 2, 9100 + W.IDALMACENES, '2024-01-03 09:00', W.IDALMACENES, C.IDCLIENTES,"
               " IIF(W.CODIGO = '01', 'S', 'ST') FROM ALMACENES W, CLIENTES C"
               " WHERE W.CODIGO IN ('01', '03') AND W.GRUPOEMPRESAS = 1 AND C.CODIGO = 'CT0009' AND C.GRUPOEMPRESAS = 1",
               "INSERT INTO LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2)"
               " SELECT PA.IDPARTEALMACEN, PA.IDPARTEALMACEN, A.IDARTICULOS, 2, 0 FROM PARTEALMACEN PA, ARTICULOS A"
               " WHERE PA.IDPARTEALMACEN > 9100 AND A.CODIGO = 'AR0001' AND A.GRUPOEMPRESAS = 1"});
        QCOMPARE(lista(), kClientes);
        // Their four fields exist from the showing.
        for (const QString &c : kClientes)
            for (const QString &p : {QString(), QStringLiteral("COSTO_"), QStringLiteral("CANTIDAD_"), QStringLiteral("ID_")})
                QVERIFY2(DatosInformes->RxDepositos->findField(p + c), qPrintable(p + c));
    }

    // The customers come in the order of their codes, not of their ids: the sixth customer's code
    // made the first.
    void listaDeClientesPorCodigo()
    {
        abrir({"UPDATE CLIENTES SET CODIGO = '0000000' WHERE CODIGO = '0000006' AND GRUPOEMPRESAS = 1"});
        QStringList esperados = kClientes;
        esperados.removeOne(QStringLiteral("0000006"));
        esperados.prepend(QStringLiteral("0000000"));
        QCOMPARE(lista(), esperados);
    }

    // Every cell, row total, initial stock and the total row, by articles and by families.
    void matriz_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("articles") << 0;
        QTest::newRow("families") << 1;
    }
    void matriz()
    {
        QFETCH(int, tipo);
        auto &f = abrirCon(QList<const char *>(std::begin(kStocksYSalida), std::end(kStocksYSalida)));
        f.RadioGroupTipoListado->setItemIndex(tipo);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('\n')));
        comprobarMatriz(tipo == 1, kClientes);
        TqnRxMemoryData &t = *DatosInformes->RxDepositos;
        if (tipo == 0) {
            // The initial stock of the warehouse of the article's first row ("02", 0000001's):
            // stock 1, and stock 2 for a double-stock article.
            QVERIFY(t.locate("Codigo", QStringLiteral("AR0003")));
            QCOMPARE(t.fieldByName("StockInicial")->asFloat(), 7.0);
            QVERIFY(t.locate("Codigo", QStringLiteral("AR0004")));
            QCOMPARE(t.fieldByName("StockInicial")->asFloat(), 6.0);
            // An article only taken out: a row of its own, negative, without initial stock.
            QVERIFY(t.locate("Codigo", QStringLiteral("AR0008")));
            QCOMPARE(t.fieldByName("CANTIDAD_0000002")->asFloat(), -1.0);
            QCOMPARE(t.fieldByName("StockInicial")->asFloat(), 0.0);
            QCOMPARE(t.fieldByName("Total_Unidades")->asFloat(), -1.0);
            // One customer's article in two deposit warehouses: the cell adds both (9 + 1 and 6
            // available plus pre-assigned) less the "ST" store-out of 1.
            QVERIFY(t.locate("Codigo", QStringLiteral("AR0003")));
            QCOMPARE(t.fieldByName("CANTIDAD_0000005")->asFloat(), 15.0);
            QCOMPARE(t.fieldByName("0000005")->asString().section(' ', 0, 1), QStringLiteral("15 Und."));
            // Goods only taken out: a negative cell, no initial stock of its own customer.
            QVERIFY(t.locate("Codigo", QStringLiteral("AR0007")));
            QCOMPARE(t.fieldByName("CANTIDAD_CM00005")->asFloat(), -2.0);
            QCOMPARE(t.fieldByName("CM00005")->asString(), QString::fromUtf8("-2 Und.  \r\n(-15,20 €)  "));
            QCOMPARE(t.fieldByName("CM00004")->asString(), QString::fromUtf8("4 Und.  \r\n(30,00 €)  "));
            // A double-stock article counts in its second unit, "Kg.".
            QVERIFY(t.locate("Codigo", QStringLiteral("AR0004")));
            QVERIFY(t.fieldByName("0000006")->asString().startsWith(QStringLiteral("3 Kg.  ")));
            QCOMPARE(t.fieldByName("DobleStock")->asInteger(), 1);
        } else {
            // Articles without family gather in one row; a family takes its lowest flag.
            QVERIFY(t.locate("Codigo", QStringLiteral("SINFAM")));
            QCOMPARE(t.fieldByName("Nombre")->asString(), QStringLiteral("Sin Familia"));
            QCOMPARE(t.fieldByName("Id")->asInteger(), 0);
            // Customer 0000003 holds AR0003 (one stock) and the double-stock AR0004 of one family,
            // and took nothing out: its cell counts in the family's lowest flag, units.
            const QString familia = e.valor(QStringLiteral("SELECT F.CODIGO FROM ARTICULOS A JOIN FAMILIASARTICULOS F"
                                                           " ON F.IDFAMILIASARTICULOS = A.FAMILIA WHERE A.CODIGO = 'AR0004'"
                                                           " AND A.GRUPOEMPRESAS = 1")).toString();
            QVERIFY(t.locate("Codigo", familia));
            QVERIFY2(t.fieldByName("0000003")->asString().contains(QStringLiteral(" Und.  \r\n(")),
                     qPrintable(t.fieldByName("0000003")->asString()));
        }
        // The view "Ver Todo" is down and the total row reads "EUROS".
        QVERIFY(f.SpeedButtonVerTodo->isChecked());
        QVERIFY(t.locate("Codigo", QStringLiteral("TOTAL")));
        QCOMPARE(t.fieldByName("UnidadDeMedida")->asString(), QStringLiteral("EUROS"));
    }

    void rangoArticulos()
    {
        auto &f = abrir();
        TFormInforme::MarcarTodos(f.chkArticulosTodos, false);
        f.ArticulosDesde->setText("AR0003");
        f.ArticulosHasta->setText("AR0004");
        f.BotonConfirmar->click();
        QStringList codigos;
        TqnRxMemoryData &t = *DatosInformes->RxDepositos;
        for (t.first(); !t.eof(); t.next())
            codigos << t.fieldByName("Codigo")->asString();
        QCOMPARE(codigos, (QStringList{"AR0003", "AR0004", "TOTAL"}));
        // Each cell as the whole run gives it.
        const Esperado x = esperado(false, kClientes);
        QVERIFY(t.locate("Codigo", QStringLiteral("AR0003")));
        for (const QString &c : kClientes)
            QVERIFY(igual(t.fieldByName("COSTO_" + c)->asFloat(), x.celdas["AR0003"].value(c).coste));
    }

    void rangoFamiliasYFechas()
    {
        auto &f = abrir();
        const QString familia = e.valor(QStringLiteral("SELECT F.CODIGO FROM ARTICULOS A JOIN FAMILIASARTICULOS F ON"
                                                       " F.IDFAMILIASARTICULOS = A.FAMILIA WHERE A.CODIGO = 'AR0007'"
                                                       " AND A.GRUPOEMPRESAS = 1"))
                                    .toString();
        TFormInforme::MarcarTodos(f.chkFamiliasTodas, false);
        f.FamiliasDesde->setText(familia);
        f.FamiliasHasta->setText(familia);
        f.RadioGroupTipoListado->setItemIndex(1);
        f.BotonConfirmar->click();
        TqnRxMemoryData &t = *DatosInformes->RxDepositos;
        t.first();
        QCOMPARE(t.fieldByName("Codigo")->asString(), familia);
        QCOMPARE(t.recordCount(), 2);
        // The delivery dates: the quadrant's notes of the last twelve days only (the sample's
        // newest), and the store-outs of the same days.
        TFormInforme::MarcarTodos(f.chkFamiliasTodas, true);
        TFormInforme::MarcarTodos(f.chkFechasTodas, false);
        const QDate dia = e.valor(QStringLiteral("SELECT MAX(FECHAALBARAN) FROM ALBARANESDEPOSITO WHERE EMPRESA = 2"))
                              .toDateTime()
                              .date();
        f.dtpFechasDesde->setDate(dia);
        f.dtpFechasHasta->setDate(dia.addDays(10));
        f.RadioGroupTipoListado->setItemIndex(0);
        f.BotonConfirmar->click();
        QStringList codigos;
        for (t.first(); !t.eof(); t.next())
            codigos << t.fieldByName("Codigo")->asString();
        // The notes of that day and the later store-outs: "ST" of AR0003, "S" of AR0007.
        QCOMPARE(codigos, (QStringList{"AR0001", "AR0003", "AR0004", "AR0005", "AR0006", "AR0007", "TOTAL"}));
        QVERIFY(t.locate("Codigo", QStringLiteral("AR0007")));
        QCOMPARE(t.fieldByName("CANTIDAD_CM00004")->asFloat(), 4.0);
        QCOMPARE(t.fieldByName("CANTIDAD_CM00005")->asFloat(), -2.0);
    }

    // Unticking customers removes their columns and their share of every total; the ticks stay
    // from run to run until the customer range changes.
    void ticks()
    {
        auto &f = abrir();
        ticar("0000005", 0);
        ticar("CM00005", 0);
        f.BotonConfirmar->click();
        QStringList visibles = kClientes;
        visibles.removeAll("0000005");
        visibles.removeAll("CM00005");
        comprobarMatriz(false, visibles);
        const QStringList campos = camposRejilla(*f.qnDBGridDetalle);
        QVERIFY(!campos.contains("0000005"));
        QVERIFY(campos.contains("0000006"));
        f.BotonConfirmar->click();
        QCOMPARE(lista().filter("-"), (QStringList{"0000005-", "CM00005-"}));
        // The customer range changes: the list is loaded again, every customer ticked.
        TFormInforme::MarcarTodos(f.chkClientesTodos, false);
        f.ClientesDesde->setText("0000004");
        f.ClientesHasta->setText("CM00002");
        f.BotonConfirmar->click();
        QCOMPARE(lista(), (QStringList{"0000004", "0000005", "0000006", "CM00001", "CM00002"}));
        comprobarMatriz(false, lista());
    }

    // With no ticked customer the matrix is empty, without a total row; views and runs work.
    void sinClientesVisibles()
    {
        auto &f = abrir();
        f.BotonEliminarSeleccion->click();
        QCOMPARE(lista().filter("-").size(), kClientes.size());
        f.BotonConfirmar->click();
        QVERIFY(e.avisos().isEmpty());
        QCOMPARE(DatosInformes->RxDepositos->recordCount(), 0);
        for (QPushButton *b : {f.SpeedButtonVerImportes, f.SpeedButtonVerUnidades, f.SpeedButtonVerTodo}) {
            b->click();
            QCOMPARE(DatosInformes->RxDepositos->recordCount(), 0);
        }
        QVERIFY(e.avisos().isEmpty());
        QCOMPARE(camposRejilla(*f.qnDBGridDetalle),
                 (QStringList{"Codigo", "Nombre", "UnidadDeMedida", "StockInicial", "Total"}));
        f.BotonSeleccionarTodos->click();
        QCOMPARE(lista(), kClientes);
    }

    // The views' columns and the total row's label.
    void vistas()
    {
        auto &f = abrir();
        ticar("0000002", 0);
        f.BotonConfirmar->click();
        QStringList visibles = kClientes;
        visibles.removeAll("0000002");
        const struct
        {
            QPushButton *boton;
            QString prefijo, total, etiqueta;
        } casos[] = {{f.SpeedButtonVerImportes, "COSTO_", "Total_Costo", "EUROS"},
                     {f.SpeedButtonVerUnidades, "CANTIDAD_", "Total_Unidades", "UNIDADES"},
                     {f.SpeedButtonVerTodo, "", "Total", "EUROS"}};
        for (const auto &c : casos) {
            c.boton->click();
            QStringList esperadas = {"Codigo", "Nombre", "UnidadDeMedida", "StockInicial"};
            for (const QString &v : visibles)
                esperadas << c.prefijo + v;
            esperadas << c.total;
            QCOMPARE(camposRejilla(*f.qnDBGridDetalle), esperadas);
            DatosInformes->RxDepositos->last();
            QCOMPARE(DatosInformes->RxDepositos->fieldByName("UnidadDeMedida")->asString(), c.etiqueta);
            QCOMPARE(f.VistaActual(), c.boton == f.SpeedButtonVerImportes ? 2 : c.boton == f.SpeedButtonVerUnidades ? 3 : 1);
        }
        // The customers' costs and quantities show as the row totals of their kind and the initial
        // stock: in the company's formats.
        TqnRxMemoryData &t = *DatosInformes->RxDepositos;
        QVERIFY(t.locate("Codigo", QStringLiteral("AR0003")));
        const int fila = t.recNo() - 1;
        f.SpeedButtonVerImportes->click();
        using E = EntornoInforme<TFormTablaCuadranteProductoVarlin>;
        QCOMPARE(E::textoRejilla(*f.qnDBGridDetalle, fila, "COSTO_0000005"), E::importeEn(29.15, MonedaEmpresaSesion));
        QVERIFY(t.locate("Codigo", QStringLiteral("AR0003")));
        QCOMPARE(E::textoRejilla(*f.qnDBGridDetalle, fila, "Total_Costo"), E::importeEn(t.fieldByName("Total_Costo")->asFloat(), MonedaEmpresaSesion));
        f.SpeedButtonVerUnidades->click();
        QCOMPARE(E::textoRejilla(*f.qnDBGridDetalle, fila, "CANTIDAD_0000005"), E::cantidadMostrada(15));
        QCOMPARE(E::textoRejilla(*f.qnDBGridDetalle, fila, "StockInicial"), E::cantidadMostrada(0));
        // The title of each list, as the grid shows it.
        QCOMPARE(TFormTablaCuadranteProductoVarlin::ColumnasVista(2, {"C1"}),
                 (QStringList{QString::fromUtf8("Codigo\t22\tCódido"), QString::fromUtf8("Nombre\t50\tDescripción"),
                              "UnidadDeMedida\t10\tMedida", "StockInicial\t10\tStock Inicial", "COSTO_C1\t16\tC1",
                              "Total_Costo\t18\tTotal Importes"}));
        QCOMPARE(TFormTablaCuadranteProductoVarlin::ColumnasVista(3, {"C1"}).last(),
                 QStringLiteral("Total_Unidades\t18\tTotal Unidades"));
    }

    // A title click opens the situation for the column's customer code, in any view; a fixed
    // column for a code that matches nobody.
    void tituloAbreSituacion()
    {
        auto &f = abrir();
        f.BotonConfirmar->click();
        f.SpeedButtonVerImportes->click();
        EntornoInforme<TFormTablaCuadranteProductoVarlin>::pulsarTitulo(*f.qnDBGridDetalle, "COSTO_0000001");
        f.SpeedButtonVerUnidades->click();
        EntornoInforme<TFormTablaCuadranteProductoVarlin>::pulsarTitulo(*f.qnDBGridDetalle, "CANTIDAD_0000002");
        f.SpeedButtonVerTodo->click();
        EntornoInforme<TFormTablaCuadranteProductoVarlin>::pulsarTitulo(*f.qnDBGridDetalle, "0000003");
        f.TituloPulsado("cantidad_cm00002");
        QCOMPARE(situaciones.size(), 4);
        QCOMPARE(situaciones[0].first, QStringLiteral("0000001"));
        QCOMPARE(situaciones[1].first, QStringLiteral("0000002"));
        QCOMPARE(situaciones[2].first, QStringLiteral("0000003"));
        QCOMPARE(situaciones[3].first, QStringLiteral("CM00002"));
        QCOMPARE(situaciones[0].second.ClientesTodos, true);

        // The real window, from a fixed column: only its header and total rows.
        TFormTablaCuadranteProductoVarlin::AbrirSituacion = nullptr;
        int filas = -1;
        TFormSituacionStockProductosEnDeposito::EjecutarVentana = [&filas](TFormSituacionStockProductosEnDeposito &) {
            filas = DatosInformes->RxDepositosCliente->recordCount();
            return 0;
        };
        EntornoInforme<TFormTablaCuadranteProductoVarlin>::pulsarTitulo(*f.qnDBGridDetalle, "Codigo");
        QCOMPARE(filas, 2);
        QVERIFY(!DatosInformes->qDepositosCliente->isActive());
        // Every fixed column of every view, whatever the length of its field's name: no message.
        const QList<QPair<QPushButton *, QStringList>> fijas = {
            {f.SpeedButtonVerTodo, {"Nombre", "UnidadDeMedida", "StockInicial", "Total"}},
            {f.SpeedButtonVerImportes, {"UnidadDeMedida", "StockInicial", "Total_Costo"}},
            {f.SpeedButtonVerUnidades, {"StockInicial", "Total_Unidades"}}};
        for (const auto &[vista, campos] : fijas) {
            vista->click();
            for (const QString &campo : campos) {
                filas = -1;
                EntornoInforme<TFormTablaCuadranteProductoVarlin>::pulsarTitulo(*f.qnDBGridDetalle, campo);
                QVERIFY2(e.modulos.grabador->mensajes.isEmpty(), qPrintable(campo + ": " + e.modulos.grabador->mensajes.value(0).texto));
                QVERIFY2(filas == 2, qPrintable(campo));
                QVERIFY(!DatosInformes->qDepositosCliente->isActive());
            }
        }
        f.SpeedButtonVerTodo->click();
        // And from a customer's column, its rows.
        EntornoInforme<TFormTablaCuadranteProductoVarlin>::pulsarTitulo(*f.qnDBGridDetalle, "0000001");
        QVERIFY(filas > 2);
    }

    // "Excel" in the views of costs and of quantities: each customer's numbers carry the format
    // of the column of totals of their kind, as the grid shows them (none is "General").
    void excelConFormatos()
    {
        auto &f = abrir();
        f.BotonConfirmar->click();
        const QTemporaryDir dir;
        for (QPushButton *vista : {f.SpeedButtonVerImportes, f.SpeedButtonVerUnidades}) {
            vista->click();
            const bool costes = vista == f.SpeedButtonVerImportes;
            const libroexcel::Hoja h =
                LibroExportado(DatosInformes->dsRxDepositos, dir.path(), costes ? "costes.xlsx" : "unidades.xlsx");
            QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
            QVERIFY(h.filas.size() > 2);
            const QList<libroexcel::Celda> &titulos = h.filas.first();
            int total = -1;
            QList<int> clientes;
            for (int c = 0; c < titulos.size(); ++c) {
                if (titulos[c].valor == (costes ? u"Total Importes"_qs : u"Total Unidades"_qs))
                    total = c;
                if (kClientes.contains(titulos[c].valor))
                    clientes << c;
            }
            QVERIFY(total >= 0);
            QVERIFY(!clientes.isEmpty());
            QString formato;
            for (int r = 1; r < h.filas.size(); ++r)
                if (h.filas[r].value(total).tipo == u"n"_qs)
                    formato = h.filas[r][total].formato;
            QVERIFY2(formato.contains(u"0.00"_qs) || formato.contains(u"#,##0"_qs), qPrintable(formato));
            int numeros = 0;
            for (int r = 1; r < h.filas.size(); ++r)
                for (int c : clientes)
                    if (h.filas[r].value(c).tipo == u"n"_qs) {
                        ++numeros;
                        QCOMPARE(h.filas[r][c].formato, formato);
                    }
            QVERIFY(numeros > 0);
        }
    }

    // The matrix's column layout saved from the grid is the one it shows at the next opening,
    // kept in the report's own file.
    void disposicionGuardada()
    {
        auto &f = abrir();
        QStringList menos;
        GuardarSinSegundaColumna(*f.qnDBGridDetalle, f.Detalle->RutaFichero(), menos);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QFileInfo(f.Detalle->RutaFichero()).fileName(), QStringLiteral("Depositos1.ini"));
        e.form.reset();
        QCOMPARE(CamposColumnas(e.abrir().qnDBGridDetalle->Selected), CamposColumnas(menos));
    }

    // The regeneration runs at "OBTENER EL LISTADO" only for one single confirmed article.
    void regeneracion()
    {
        auto &f = abrir();
        const int id = e.valor(QStringLiteral("SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0003' AND GRUPOEMPRESAS = 1")).toInt();
        // Ticking the box shows the notice at once and runs nothing.
        f.CheckBoxregenerar->click();
        QCOMPARE(e.avisos().size(), 1);
        QVERIFY(e.avisos().first().contains(QString::fromUtf8("solamente se realizará cuando se tenga seleccionado un solo artículo")));
        QCOMPARE(regeneraciones(), 0);
        // "Todos": nothing.
        f.BotonConfirmar->click();
        QCOMPARE(regeneraciones(), 0);
        // One article confirmed at both ends.
        TFormInforme::MarcarTodos(f.chkArticulosTodos, false);
        // Entering a lookup binds it to the company group; then the code is confirmed.
        for (TqnDBEditLookup *l : {f.ArticulosDesde, f.ArticulosHasta})
            l->ValorGrupoEmpresas = 1;
        f.ArticulosDesde->setText("AR0003");
        f.ArticulosDesde->ConfirmarCambios();
        QCOMPARE(f.ID_ArticuloDesde, id);
        QCOMPARE(f.ID_ArticuloHasta, id);
        f.BotonConfirmar->click();
        QCOMPARE(regeneraciones(), 1);
        QCOMPARE(e.valor(QStringLiteral("SELECT ARTICULO FROM REGENERACIONESDEPOSITOS")).toInt(), id);
        QCOMPARE(e.valor(QStringLiteral("SELECT FECHASTOCKINICIAL FROM REGENERACIONESDEPOSITOS")).toDateTime().date(),
                 QDate(2023, 1, 1));
        QVERIFY(sentencias.contains("IBSQLRegenerarDepositos"));
        // Two different articles: nothing.
        f.ArticulosHasta->setText("AR0004");
        f.ArticulosHasta->ConfirmarCambios();
        QVERIFY(f.ID_ArticuloHasta != id);
        f.BotonConfirmar->click();
        QCOMPARE(regeneraciones(), 1);
        // The box unticked: nothing.
        f.ArticulosHasta->setText("AR0003");
        f.ArticulosHasta->ConfirmarCambios();
        f.CheckBoxregenerar->click();
        f.BotonConfirmar->click();
        QCOMPARE(regeneraciones(), 1);
        // "Todos" again sets both ids to 0.
        TFormInforme::MarcarTodos(f.chkArticulosTodos, true);
        QCOMPARE(f.ID_ArticuloDesde, 0);
        QCOMPARE(f.ID_ArticuloHasta, 0);
    }

    // The regeneration runs for the article both edits show, on a transaction of its own: what
    // else the session's transaction holds stays uncommitted.
    void regeneracionDelRangoVistoYEnSuTransaccion()
    {
        auto &f = abrir();
        const int a = e.valor(QStringLiteral("SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0003' AND GRUPOEMPRESAS = 1")).toInt();
        f.CheckBoxregenerar->click();
        TFormInforme::MarcarTodos(f.chkArticulosTodos, false);
        for (TqnDBEditLookup *l : {f.ArticulosDesde, f.ArticulosHasta})
            l->ValorGrupoEmpresas = 1;
        // "Hasta" B confirmed, then "Desde" A, then B typed again in "Hasta": A..B is shown.
        f.ArticulosHasta->setText("AR0004");
        f.ArticulosHasta->ConfirmarCambios();
        f.ArticulosDesde->setText("AR0003");
        f.ArticulosDesde->ConfirmarCambios();
        f.ArticulosHasta->setText("AR0004");
        QCOMPARE(f.ArticulosDesde->text(), QStringLiteral("AR0003"));
        QCOMPARE(f.ArticulosHasta->text(), QStringLiteral("AR0004"));
        f.BotonConfirmar->click();
        QCOMPARE(regeneraciones(), 0);
        // A alone, at both ends.
        f.ArticulosHasta->setText("AR0003");
        f.ArticulosHasta->ConfirmarCambios();
        // A change the session's transaction holds: the regeneration does not commit it (the
        // run's queries then do, as every query of the session does when it opens).
        const QString nombre = e.valor(QStringLiteral("SELECT NOMBRE FROM EMPRESAS WHERE IDEMPRESAS = 3")).toString();
        data::IBSQL pendiente;
        pendiente.setDatabase(DatosSesion->BaseDatosTessara);
        pendiente.setTransaction(DatosSesion->IBTransaccion);
        pendiente.sql = {QStringLiteral("UPDATE EMPRESAS SET NOMBRE = 'sin confirmar' WHERE IDEMPRESAS = 3")};
        if (!DatosSesion->IBTransaccion->inTransaction())
            DatosSesion->IBTransaccion->startTransaction();
        pendiente.execQuery();
        f.RegenerarDepositosArticulo();
        QCOMPARE(regeneraciones(), 1);
        QCOMPARE(e.valor(QStringLiteral("SELECT ARTICULO FROM REGENERACIONESDEPOSITOS")).toInt(), a);
        QCOMPARE(e.valor(QStringLiteral("SELECT NOMBRE FROM EMPRESAS WHERE IDEMPRESAS = 3")).toString(), nombre);
        DatosSesion->IBTransaccion->rollbackRetaining();
        f.BotonConfirmar->click();
        QCOMPARE(regeneraciones(), 2);
    }

    // A customer whose first deposit is recorded after the form was shown gets its fields at the
    // next load instead of failing it.
    void clienteNuevo()
    {
        auto &f = abrir();
        e.modulos.ejecutar({"INSERT INTO ALBARANESDEPOSITO (IDALBARANESDEPOSITO, EMPRESA, CLIENTE, SERIEDOCUMENTO, NUMERO,"
                            " FECHAALBARAN) SELECT 9001, 2, C.IDCLIENTES, S.IDSERIESDOCUMENTOS, 901, '2024-01-05'"
                            " FROM CLIENTES C, SERIESDOCUMENTOS S WHERE C.CODIGO = 'CT0001' AND C.GRUPOEMPRESAS = 1"
                            " AND S.EMPRESA = 2 AND S.CODIGO = 'A'",
                            "INSERT INTO LINEASALBARANDEPOSITO (IDLINEASALBARANDEPOSITO, ALBARANDEPOSITO, ARTICULO,"
                            " DESCRIPCION, CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDAD_PREASIGNADA, CANTIDAD_USADA,"
                            " CANTIDAD_DISPONIBLE, PRECIOMEDIOCOSTE, ALMACENDEPOSITO) SELECT 9001, 9001, A.IDARTICULOS,"
                            " 'Nuevo', 4, 1, 0, 0, 4, 8, 2 FROM ARTICULOS A WHERE A.CODIGO = 'AR0001' AND A.GRUPOEMPRESAS = 1"});
        TFormInforme::MarcarTodos(f.chkClientesTodos, false);
        TFormInforme::MarcarTodos(f.chkClientesTodos, true);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('\n')));
        QVERIFY(lista().contains("CT0001"));
        QVERIFY(DatosInformes->RxDepositos->locate("Codigo", QStringLiteral("AR0001")));
        QCOMPARE(DatosInformes->RxDepositos->fieldByName("CANTIDAD_CT0001")->asFloat(), 4.0);
        QCOMPARE(DatosInformes->RxDepositos->fieldByName("COSTO_CT0001")->asFloat(), 8.0);
        QVERIFY(camposRejilla(*f.qnDBGridDetalle).contains("CT0001"));
    }

    // Bad input is refused before any statement on every button that runs one.
    void seleccionNoValida_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::newRow("reversed articles") << "Art";
        QTest::newRow("customer code too long") << "Cli";
        QTest::newRow("reversed dates") << "Fecha";
    }
    void seleccionNoValida()
    {
        QFETCH(QString, campo);
        auto &f = abrir();
        f.BotonConfirmar->click();
        if (campo == "Art") {
            TFormInforme::MarcarTodos(f.chkArticulosTodos, false);
            f.ArticulosDesde->setText("AR0005");
            f.ArticulosHasta->setText("AR0001");
        } else if (campo == "Cli") {
            TFormInforme::MarcarTodos(f.chkClientesTodos, false);
            f.ClientesDesde->setText("00000001");
        } else {
            TFormInforme::MarcarTodos(f.chkFechasTodas, false);
            f.dtpFechasDesde->setDate(QDate(2024, 2, 1));
            f.dtpFechasHasta->setDate(QDate(2024, 1, 1));
        }
        sentencias.clear();
        int informes = 0;
        TFormTablaCuadranteProductoVarlin::MostrarInforme = [&informes](TFormQRProductosPorDepositario &, QWidget *) { ++informes; };
        f.BotonConfirmar->click();
        f.SpeedButtonVerImportes->click();
        EntornoInforme<TFormTablaCuadranteProductoVarlin>::pulsarTitulo(*f.qnDBGridDetalle, "0000004");
        f.SpeedButtonListado->click();
        QVERIFY(sentencias.isEmpty());
        QVERIFY(situaciones.isEmpty());
        QCOMPARE(informes, 0);
        QCOMPARE(e.modulos.grabador->mensajes.size(), 4);
        for (const auto &m : e.modulos.grabador->mensajes)
            QCOMPARE(m.titulo, QString::fromUtf8("Selección no válida"));
    }

    // Fewer ticked customers than columns: the columns left over print nothing, not their design
    // titles; the total row prints in bold, the others in the normal style, and again so when
    // the pages are made a second time.
    void impresoPocosClientes()
    {
        auto &f = abrir();
        f.BotonEliminarSeleccion->click();
        for (const char *c : {"0000001", "0000004", "CM00005"})
            ticar(QString::fromLatin1(c), 1);
        f.BotonConfirmar->click();
        bool preparado = false;
        QString texto;
        QList<report::TextStyle> total, fila, nombre;
        QSet<QString> titulos;
        TFormTablaCuadranteProductoVarlin::MostrarInforme = [&](TFormQRProductosPorDepositario &i, QWidget *) {
            QCOMPARE(i.Columnas(), (QStringList{"0000001", "0000004", "CM00005"}));
            for (int vez = 0; vez < 2; ++vez) {
                preparado = i.Preparar();
                const report::PreparedPages &p = *i.Motor().pages();
                const QList<report::TextRun> runs = p.textRuns(0);
                for (const report::TextRun &r : runs) {
                    titulos << r.text;
                    if (r.text == QLatin1String("TOTAL"))
                        total << p.textStyles[size_t(r.style)];
                    else if (r.text == QLatin1String("AR0001")) {
                        fila << p.textStyles[size_t(r.style)];
                        // The name beside it: the run of the row in the name's column (24 to 74 mm).
                        for (const report::TextRun &n : runs)
                            if (n.rect.top() < r.rect.bottom() && n.rect.bottom() > r.rect.top()
                                && n.rect.left() >= 2400 && n.rect.left() < 7400)
                                nombre << p.textStyles[size_t(n.style)];
                    }
                }
            }
            texto = textoPdf(i);
        };
        // the customers' list stays on the row the user left it on
        data::DataSet &lista = *DatosInformes->RxClientesConDepositos;
        lista.first();
        lista.next();
        const QString actual = lista.fieldByName(QStringLiteral("Codigo"))->asString();
        f.SpeedButtonListado->click();
        QCOMPARE(lista.fieldByName(QStringLiteral("Codigo"))->asString(), actual);
        QVERIFY(preparado);
        QVERIFY(!texto.contains("Titulo"));
        QVERIFY(!texto.contains("0000002"));
        // The fixed columns keep their titles.
        for (const char *t : {"Código", "Descripción", "Medida", "Total"})
            QVERIFY2(titulos.contains(QString::fromUtf8(t)), t);
        QCOMPARE(total.size(), 2);
        QCOMPARE(fila.size(), 2);
        for (const report::TextStyle &s : total) {
            QVERIFY(s.bold);
            QCOMPARE(s.pointSize, 8.0f);
        }
        for (const report::TextStyle &s : fila) {
            QVERIFY(!s.bold);
            QCOMPARE(s.pointSize, 6.0f);
        }
        // The article's name, plain at 7 points.
        QCOMPARE(nombre.size(), 2);
        for (const report::TextStyle &s : nombre) {
            QVERIFY(!s.bold);
            QCOMPARE(s.pointSize, 7.0f);
        }
    }

    // The printed quadrant: the first eight ticked customers as columns, row totals of all of them,
    // the listing type's title and the view's label; printing again gives the same pages.
    void impreso_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("vista");
        QTest::newRow("articles, all") << 0 << 1;
        QTest::newRow("articles, amounts") << 0 << 2;
        QTest::newRow("families, units") << 1 << 3;
    }
    void impreso()
    {
        QFETCH(int, tipo);
        QFETCH(int, vista);
        auto &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(tipo);
        ticar("0000002", 0);
        f.BotonConfirmar->click();
        (vista == 2 ? f.SpeedButtonVerImportes : vista == 3 ? f.SpeedButtonVerUnidades : f.SpeedButtonVerTodo)->click();
        QString texto, otraVez;
        QStringList columnas;
        QString vistaImpresa;
        TFormTablaCuadranteProductoVarlin::MostrarInforme = [&](TFormQRProductosPorDepositario &i, QWidget *) {
            columnas = i.Columnas();
            vistaImpresa = i.EtiquetaVista();
            QVERIFY(i.Preparar());
            texto = textoPdf(i);
            QVERIFY(i.Preparar());
            otraVez = textoPdf(i);
        };
        f.SpeedButtonListado->click();
        QCOMPARE(columnas, (QStringList{"0000001", "0000003", "0000004", "0000005", "0000006", "CM00001", "CM00002", "CM00003"}));
        QCOMPARE(vistaImpresa, vista == 2 ? QStringLiteral("Ver Importes") : vista == 3 ? QStringLiteral("Ver Unidades") : QStringLiteral("Ver Todo"));
        QVERIFY2(texto.contains(TFormQRProductosPorDepositario::TituloListado(tipo == 1)), qPrintable(texto));
        QVERIFY(texto.contains(vistaImpresa));
        for (const QString &c : columnas)
            QVERIFY2(texto.contains(c), qPrintable(c));
        QVERIFY(!texto.contains("CM00004"));
        QVERIFY(!texto.contains("Titulo"));
        // The total row's total includes the customers not printed (CM00004 and CM00005).
        TqnRxMemoryData &t = *DatosInformes->RxDepositos;
        QVERIFY(t.locate("Codigo", QStringLiteral("TOTAL")));
        const QString total = vista == 1 ? t.fieldByName("Total")->asString().trimmed() : t.fieldByName(vista == 2 ? "Total_Costo" : "Total_Unidades")->displayText().trimmed();
        QVERIFY2(texto.contains(total), qPrintable(total + "\n" + texto));
        double sinImprimir = t.fieldByName("COSTO_CM00004")->asFloat() + t.fieldByName("COSTO_CM00005")->asFloat();
        QVERIFY(sinImprimir != 0);
        // The same pages (the time of day aside).
        const QRegularExpression hora(QStringLiteral("Hora:\\s*\\S+"));
        QCOMPARE(otraVez.remove(hora), texto.remove(hora));
    }
};

QTEST_MAIN(tst_CuadranteDepositos)
#include "tst_cuadrantedepositos.moc"
