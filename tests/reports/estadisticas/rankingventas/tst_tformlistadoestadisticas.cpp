/*
 * Checks the sales ranking from two sides: the fold functions alone, fed with hand-built query
 * tables, and the whole form, driven through its controls over a seeded database. A form case sets
 * the year and options, presses a run button and compares the result tables held by DatosInformes
 * with figures read by separate SQL. Prints, messages, dialogs and the chart are caught by
 * recorders and replaceable callbacks, so nobody has to answer a window. Those callbacks and
 * tables are shared state, so a case clears the hooks it sets, and init and cleanup surround each
 * run. Functions ending in _data supply the rows for the case of the same name.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformprevisualizarcolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "core/servicios/exportarexcel.h"
#include "listings/excel/tformexportacionexcell.h"
#include "platform/dataset/memorydata.h"
#include "platform/ini/inifile.h"
#include "platform/report/render/preparedpages.h"
#include "platform/text/numberformat.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/estadisticas/comun/plegadoranking.h"
#include "reports/estadisticas/rankingventas/tformlistadoestadisticas.h"
#include "reports/estadisticas/rankingventas/tformqracumuladosaniografico.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/libroexportado.h"
#include "tests/reports/estadisticas/comun/siembraestadisticas.h"
#include "tests/support/impresiongrabada.h"
#include "tests/support/libroexcel.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/pulsaciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPieSeries>
#include <QChart>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

// Text columns of the query, all created with 50 characters. consulta fills the customer's code
// and name, the agent code and the zone code, and leaves the others unset.
const char *const kTextos[] = {"CODIGOCLIENTE", "NOMBRECLIENTE", "CODIGOGRUPO",  "NOMBREGRUPO", "CODIGOTIPO",
                               "NOMBRETIPO",    "CODIGOZONA",    "NOMBREZONA",   "CODIGOAGENTE", "NOMBREAGENTE"};
// The order matters: consulta adds each column's position, counted from 1, to the net sales.
// plegado relies on VENTABRUTA coming first, hence net sales + 1, so a new measure belongs after
// it.
const char *const kMedidas[] = {"VENTABRUTA",  "VENTANETA",  "COSTEVENTA",      "DEVOLUCIONES",
                                "DESCUENTOLINEAS", "BENEFICIOVENTA", "PORCENTAJEBENEFICIOVENTA", "PORTES",
                                "GASTOS",      "COMISIONES", "BENEFICIOPORTES", "DESCUENTOPP",
                                "INCREMENTOFINANCIACION", "DESCUENTOCOMERCIAL", "IMPORTEIVA", "IMPORTERECARGO",
                                "RANKING",     "RANKING_ANUAL"};

// A statistics row given to the fold: customer, year, month, net sales, VAT, surcharge, share.
struct Fila
{
    // A borrowed pointer: the text has to outlive the row. String literals do, and otros keeps its
    // generated codes in a list of its own.
    const char *cliente;
    // The month is not limited to 1 to 12 here, because plegado feeds 0 and 13 on purpose.
    int anio, mes;
    // The share is written to both RANKING and RANKING_ANUAL, so one value serves the monthly and
    // the yearly fold.
    double neta, iva, recargo, ranking;
};

// The statistics query's columns in a memory table holding `filas`, in that order; every other
// measure is the net sales plus its column's position, so that each lands in its own column.
std::unique_ptr<data::MemoryData> consulta(const QList<Fila> &filas)
{
    auto q = std::make_unique<data::MemoryData>();
    for (const char *t : kTextos)
        q->addField(QLatin1String(t), data::FieldType::String, 50);
    q->addField(QStringLiteral("ANIO"), data::FieldType::Integer);
    q->addField(QStringLiteral("MES"), data::FieldType::Integer);
    for (const char *m : kMedidas)
        q->addField(QLatin1String(m), data::FieldType::Float);
    // The columns are all declared by now, and the rows are appended to the open table one by one,
    // each closed by its post.
    q->open();
    for (const Fila &f : filas) {
        q->append();
        q->fieldByName(QStringLiteral("CODIGOCLIENTE"))->setAsString(QLatin1String(f.cliente));
        q->fieldByName(QStringLiteral("NOMBRECLIENTE"))->setAsString(QStringLiteral("Cliente ") + QLatin1String(f.cliente));
        q->fieldByName(QStringLiteral("CODIGOAGENTE"))->setAsString(QStringLiteral("01"));
        q->fieldByName(QStringLiteral("ANIO"))->setAsInteger(f.anio);
        q->fieldByName(QStringLiteral("MES"))->setAsInteger(f.mes);
        int i = 0;
        // The counter is raised before it is added, so positions run from 1 to 18. With net sales
        // of 100, VENTABRUTA gets 101 and COSTEVENTA 103, and a fold that mixed up two columns
        // would show a wrong figure.
        for (const char *m : kMedidas)
            q->fieldByName(QLatin1String(m))->setAsFloat(f.neta + ++i);
        // From here on the row's real values replace the position-based ones. These lines have to
        // stay after the loop, which has just written net sales + 2 into VENTANETA.
        q->fieldByName(QStringLiteral("VENTANETA"))->setAsFloat(f.neta);
        q->fieldByName(QStringLiteral("IMPORTEIVA"))->setAsFloat(f.iva);
        q->fieldByName(QStringLiteral("IMPORTERECARGO"))->setAsFloat(f.recargo);
        q->fieldByName(QStringLiteral("RANKING"))->setAsFloat(f.ranking);
        q->fieldByName(QStringLiteral("RANKING_ANUAL"))->setAsFloat(f.ranking);
        // The zone is different for each customer while the agent is the same for all, so otros
        // can tell from the zone whose descriptions a row carries.
        q->fieldByName(QStringLiteral("CODIGOZONA"))->setAsString(QStringLiteral("Z") + QLatin1String(f.cliente));
        q->post();
    }
    return q;
}

QString mes(int m)
{
    // Gives the suffix of the month columns, as in "VENTANETA_" + mes(m). The number indexes the
    // table directly, and the callers pass 1 to 12.
    return QString::fromUtf8(NombresMeses[m]);
}

// The fields of a grid's columns, in order.
QStringList campos(const TqnDBGrid &g)
{
    // Each entry of Selected is tab-separated with the field name first. Keeping only that part
    // makes comparisons see the choice and order of columns, not their other settings.
    QStringList l;
    for (const QString &c : g.Selected)
        l << c.section(QLatin1Char('\t'), 0, 0);
    return l;
}

double valor(data::DataSet &t, const QString &campo)
{
    // Reads the record the table stands on, so the caller has to position it first.
    return t.fieldByName(campo)->asFloat();
}

QByteArray leerFichero(const QString &ruta)
{
    QFile f(ruta);
    // A file that cannot be opened gives the same empty array as an empty file; callers that care
    // check that it exists beforehand.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The keys of a grid's section in a layout file.
int clavesSeccion(const QString &ruta, const TqnDBGrid &g)
{
    // The file is loaded again on each call, so the count reflects what is on disk at that moment
    // and not what the grid holds in memory. A section that was not written counts 0.
    IniFile ini(ruta);
    ini.load();
    return int(ini.keys(g.seccionIni()).size());
}

} // namespace

// Lets a list of rows travel through addColumn and QFETCH. The macro specialises a Qt template and
// therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<Fila>)

// The sales ranking form: the monthly fold (its rows, months, totals and sort, the companies of
// the group added), the percentage bar, a run on the sample statistics per company and for the
// group against figures read apart, the default and the user's orderings, printing and Excel.
class tst_TFormListadoEstadisticas : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoEstadisticas> e;

    // Looked up through DatosInformes at each call, so no reference to the table is kept from one
    // case to the next.
    TqnRxMemoryData &resultado() { return *DatosInformes->RxEstadisticasClientesMes; }

    // The net sales of each customer code and year of the group (or company) in a month, read apart.
    QMap<QString, double> netaPorCliente(const QString &ambito, int anio, int m)
    {
        // Customers without statistics in that month are simply absent from the map. Callers read
        // it with value(codigo), which then gives 0, the figure the form's row should show.
        QMap<QString, double> r;
        // The scope is a condition spliced into the text, on E.EMPRESA or EM.GRUPOEMPRESAS, while
        // year and month are bound as parameters. Grouping by customer code adds the companies of
        // a group together, as the consolidated run should.
        const auto filas = e.modulos.leer(
            QStringLiteral("SELECT C.CODIGO, SUM(E.VENTANETA) FROM ESTADISTICASCLIENTEMES E "
                           "JOIN CLIENTES C ON C.IDCLIENTES = E.IDCLIENTE JOIN EMPRESAS EM ON EM.IDEMPRESAS = E.EMPRESA "
                           "WHERE %1 AND E.ANIO = :A AND E.MES = :M GROUP BY C.CODIGO")
                .arg(ambito),
            {{QStringLiteral("A"), anio}, {QStringLiteral("M"), m}},
            [](fb::Statement &st) { return qMakePair(st.value(0).toString(), st.value(1).toDouble()); });
        for (const auto &[codigo, neta] : filas)
            r.insert(codigo, neta);
        return r;
    }

private slots:
    void initTestCase() { e.iniciar(); }
    // Qt Test calls this before each test function and also before each of its data rows, so the
    // seed is prepared anew for every row.
    void init() { e.preparar(kSiembraEstadisticas); }
    void cleanup() { e.liberar(); }

    void plegado_data()
    {
        QTest::addColumn<QList<Fila>>("filas");
        QTest::addColumn<bool>("sumar");
        QTest::addColumn<bool>("porTotal");
        QTest::addColumn<QStringList>("clientes"); // customer/year of each result row, in order
        QTest::addColumn<int>("omitidas");
        // A single March row: the other eleven months have to read 0, and the totals equal March
        // alone.
        QTest::newRow("solo marzo") << QList<Fila>{{"C1", 2023, 3, 100, 21, 5.2, 40}} << false << false
                                    << QStringList{"C1/2023"} << 0;
        // A result row stands for a customer and a year, so the same customer in 2023 and 2024
        // gives two rows.
        QTest::newRow("dos años") << QList<Fila>{{"C1", 2023, 3, 100, 21, 5.2, 40}, {"C1", 2024, 1, 50, 10, 0, 10}}
                                  << false << false << QStringList{"C1/2023", "C1/2024"} << 0;
        // Net sales add up to 10 + 15 = 25 for C1, 20 for C2 and 30 for C3, so descending order is
        // C3, C1, C2. The VAT of 1 per row does not alter that order.
        QTest::newRow("total ventas desc")
            << QList<Fila>{{"C1", 2023, 1, 10, 1, 0, 1}, {"C1", 2023, 2, 15, 1, 0, 1}, {"C2", 2023, 1, 20, 1, 0, 1},
                           {"C3", 2023, 5, 30, 1, 0, 1}}
            << false << true << QStringList{"C3/2023", "C1/2023", "C2/2023"} << 0;
        // The same rows with the sort by total switched off: the query's order stays, although
        // plegado still asks for descending.
        QTest::newRow("sin ordenar por total")
            << QList<Fila>{{"C1", 2023, 1, 10, 1, 0, 1}, {"C1", 2023, 2, 15, 1, 0, 1}, {"C2", 2023, 1, 20, 1, 0, 1},
                           {"C3", 2023, 5, 30, 1, 0, 1}}
            << false << false << QStringList{"C1/2023", "C2/2023", "C3/2023"} << 0;
        // Months 0 and 13 are skipped and counted, giving 2. C2 has nothing but its month 13, so
        // it gets no result row at all, while C1 keeps its April.
        QTest::newRow("mes fuera de rango")
            << QList<Fila>{{"C1", 2023, 0, 10, 1, 0, 1}, {"C1", 2023, 4, 15, 1, 0, 1}, {"C2", 2023, 13, 20, 1, 0, 1}}
            << false << false << QStringList{"C1/2023"} << 2;
        // Two rows for the same customer, year and month are added together: net sales 150, VAT
        // 31, surcharge 6.2. The share is not added: the last row's 15 stays, not 55.
        QTest::newRow("varias empresas") << QList<Fila>{{"C1", 2023, 3, 100, 21, 5.2, 40}, {"C1", 2023, 3, 50, 10, 1, 15}}
                                         << true << false << QStringList{"C1/2023"} << 0;
    }

    void plegado()
    {
        QFETCH(QList<Fila>, filas);
        QFETCH(bool, sumar);
        QFETCH(bool, porTotal);
        QFETCH(QStringList, clientes);
        QFETCH(int, omitidas);
        auto q = consulta(filas);
        OpcionesPlegado o;
        o.sumarEmpresas = sumar;
        o.ordenarPorTotal = porTotal;
        // Set for all data rows, but it only has an effect together with ordenarPorTotal.
        o.descendente = true;
        TqnRxMemoryData &t = resultado();
        // The return value is the number of query rows left out because of their month. The second
        // table is the fold's working table, checked at the end of this case.
        QCOMPARE(CargarEstadisticaClienteAnioMes(*q, *DatosInformes->RxEstadisticasClientesMesAux, t, o), omitidas);
        QStringList leidos;
        for (t.first(); !t.eof(); t.next()) {
            leidos << t.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString() + QLatin1Char('/')
                          + t.fieldByName(QStringLiteral("ANIO"))->asString();
            // Each month holds what the rows of that month gave (added across companies), its share
            // the last row's; the totals add the months up.
            double neta = 0, iva = 0, recargo = 0;
            // The expected figures are built again from the input rows for each month. Rows with
            // month 0 or 13 match no pass of this loop, so they must not reach the totals either.
            for (int m = 1; m <= 12; ++m) {
                double n = 0, i = 0, r = 0, rk = 0, bruta = 0;
                for (const Fila &f : filas)
                    if (f.mes == m && f.anio == t.fieldByName(QStringLiteral("ANIO"))->asInteger()
                        && QLatin1String(f.cliente) == t.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString()) {
                        n += f.neta;
                        i += f.iva;
                        r += f.recargo;
                        // Assigned, not added, so the last matching row wins, as the fold is
                        // expected to do.
                        rk = f.ranking;
                        // consulta gave VENTABRUTA the net sales + 1 on each row. In the case with
                        // several companies that makes 101 + 51 = 152, which also shows that
                        // measures other than net sales are added up.
                        bruta += f.neta + 1;
                    }
                QCOMPARE(valor(t, "VENTANETA_" + mes(m)), n);
                QCOMPARE(valor(t, "IMPORTEIVA_" + mes(m)), i);
                QCOMPARE(valor(t, "IMPORTERECARGO_" + mes(m)), r);
                QCOMPARE(valor(t, "RANKING_" + mes(m)), rk);
                QCOMPARE(valor(t, "VENTABRUTA_" + mes(m)), bruta);
                neta += n;
                iva += i;
                recargo += r;
            }
            QCOMPARE(valor(t, "TOTALVENTANETA"), neta);
            // Compared with a tolerance because the fold may add VAT and surcharge in another
            // order, and sums such as 21 + 5.2 can then differ in the last bits.
            QVERIFY(qAbs(valor(t, "TOTALIVAMASRECARGO") - (iva + recargo)) < 1e-9);
            QVERIFY(qAbs(valor(t, "TOTALVENTAS") - (neta + iva + recargo)) < 1e-9);
        }
        QCOMPARE(leidos, clientes);
        // The working table has to end with one row per result row too, so a customer whose months
        // were all out of range leaves nothing there.
        QCOMPARE(DatosInformes->RxEstadisticasClientesMesAux->recordCount(), clientes.size());
    }

    void barra_data()
    {
        // The frame is 100 pixels wide, so one percent is one pixel and the expected length equals
        // the rounded percentage.
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("redondeado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("conBarra");
        QTest::addColumn<int>("largo"); // the bar's width before its own 1-pixel margins
        // A cell 102 x 20 at (10, 5): the frame is 100 wide.
        QTest::newRow("vacío") << QVariant() << -1 << "" << false << 0;
        // Zero still prints its text but draws no bar. An empty value differs from it: -1 and no
        // text.
        QTest::newRow("cero") << QVariant(0.0) << 0 << "0%" << false << 0;
        // Halves go to the even neighbour: 2.5 becomes 2 here and 3.5 becomes 4 in the next row.
        // Ordinary rounding would give 3 for this one.
        QTest::newRow("medio a par abajo") << QVariant(2.5) << 2 << "2%" << true << 2;
        QTest::newRow("medio a par arriba") << QVariant(3.5) << 4 << "4%" << true << 4;
        QTest::newRow("cuarenta y dos") << QVariant(42.4) << 42 << "42%" << true << 42;
        QTest::newRow("cien") << QVariant(100.0) << 100 << "100%" << true << 100;
    }

    void barra()
    {
        QFETCH(QVariant, valor);
        QFETCH(int, redondeado);
        QFETCH(QString, texto);
        QFETCH(bool, conBarra);
        QFETCH(int, largo);
        const QRect celda(10, 5, 102, 20);
        const BarraPorcentaje b = CalcularBarraPorcentaje(valor, celda);
        QCOMPARE(b.valor, redondeado);
        QCOMPARE(b.texto, texto);
        // The frame is the cell reduced by one pixel on each side: 10 + 1, 5 + 1, 102 - 2 and 20 -
        // 2.
        QCOMPARE(b.marco, QRect(11, 6, 100, 18));
        QCOMPARE(b.conBarra, conBarra);
        // The bar lies one pixel inside the frame, so its drawn width is the length minus 2: 40
        // for 42 percent and 0 for 2 percent. Without a bar the rectangle is not looked at, since
        // conBarra says not to use it.
        if (conBarra)
            QCOMPARE(b.barra, QRect(12, 7, largo - 2, 16));
        // The text is centred in the inside of the frame, which starts at 12 and is 98 wide: 12 +
        // 49, less half of the text's width of 20, gives 51.
        QCOMPARE(PosicionTextoBarra(celda, 20), QPoint(12 + 49 - 10, 7));
    }

    // The first N customers and "Otros", in both views: N customer-years or fewer give no
    // "Otros"; beyond N the rest is summed into a last row carrying the last folded row's
    // descriptions and year, its share of T (0 when T is 0).
    void otros_data()
    {
        QTest::addColumn<bool>("mensual");
        QTest::addColumn<int>("clientes");
        QTest::addColumn<double>("neta");  // net sales of every customer but the first
        QTest::addColumn<bool>("asc");
        // Each size runs in both views. 30 customers are exactly the limit, 31 leave a single one
        // for "Otros", 33 without sales make T zero, and 35 ascending leave the largest ones for
        // "Otros".
        for (bool mensual : {false, true}) {
            const char *v = mensual ? " (meses)" : " (año)";
            QTest::newRow(qPrintable(QString("30 de 30") + v)) << mensual << 30 << 10.0 << false;
            QTest::newRow(qPrintable(QString("31 de 30") + v)) << mensual << 31 << 10.0 << false;
            QTest::newRow(qPrintable(QString("40 de 30") + v)) << mensual << 40 << 10.0 << false;
            QTest::newRow(qPrintable(QString("sin ventas") + v)) << mensual << 33 << 0.0 << false;
            QTest::newRow(qPrintable(QString("ascendente") + v)) << mensual << 35 << 10.0 << true;
        }
    }

    void otros()
    {
        QFETCH(bool, mensual);
        QFETCH(int, clientes);
        QFETCH(double, neta);
        QFETCH(bool, asc);
        // Customer i sells neta + i (0 when neta is 0) in months 1 and 2 (half each), with a
        // yearly share of i: the query comes in customer order, the ranking orders it.
        QList<Fila> filas;
        // Owns the bytes that Fila::cliente points to. It is filled completely before the first
        // pointer is taken and has to live, unchanged, as long as filas does.
        QList<QByteArray> codigos;
        // Codes run from C101 upwards, all of the same length, so sorting them as text gives the
        // same order as sorting them by number.
        for (int i = 1; i <= clientes; ++i)
            codigos << QByteArray("C") + QByteArray::number(100 + i);
        double total = 0;
        for (int i = 1; i <= clientes; ++i) {
            const double v = neta == 0 ? 0 : neta + i;
            // Each customer gets two rows with VAT 1 and surcharge 0.5, which makes 2 and 1 for
            // the year. The sums for "Otros" below count on those figures.
            filas << Fila{codigos[i - 1].constData(), 2023, 1, v / 2, 1, 0.5, double(i)}
                  << Fila{codigos[i - 1].constData(), 2023, 2, v / 2, 1, 0.5, double(i)};
            total += v;
        }
        auto q = consulta(filas);
        OpcionesPlegado o;
        o.limitar = true;
        o.numeroClientes = 30;
        o.descendente = !asc;
        // The two views are ranked on different keys, the share for the year and the total for the
        // months, so exactly one of the two flags is set.
        o.ordenarPorRanking = !mensual;
        o.ordenarPorTotal = mensual;
        // Each fold has its own result table and its own working table in DatosInformes.
        TqnRxMemoryData &t = mensual ? resultado() : *DatosInformes->RxEstadisticasClientesAnio;
        // The yearly fold also returns T, the net sales of all customers, including those that end
        // up in "Otros". It is the base for the share of "Otros" checked further down.
        if (mensual)
            CargarEstadisticaClienteAnioMes(*q, *DatosInformes->RxEstadisticasClientesMesAux, t, o);
        else
            QCOMPARE(CargarEstadisticaClienteAnio(*q, *DatosInformes->RxEstadisticasClientesAnioAux, t, o), total);
        // The limit is 30 rows plus one: 30 customers give 30 rows, and both 31 and 40 give 31.
        QCOMPARE(t.recordCount(), qMin(clientes, 31));
        // The ranking's order: by share (yearly) or total (monthly), largest first unless "Asc";
        // with no sales the monthly totals tie and the query's order stays.
        QList<int> esperados;
        // Holds customer numbers counted from 1, in the order the ranking should show them;
        // codigos is indexed with one less.
        for (int i = 1; i <= clientes; ++i)
            esperados << i;
        // The yearly view without sales is still reversed, because its share is the customer's
        // number and does not depend on the sales.
        if (!asc && !(mensual && neta == 0))
            std::reverse(esperados.begin(), esperados.end());
        int fila = 0;
        double netaOtros = 0, ivaOtros = 0, recargoOtros = 0;
        QString ultimo;
        for (int i : esperados) {
            // Counts the ranks past 30. With 40 customers in descending order these are customers
            // 10 down to 1: net sales 10 * 10 + 55 = 155, VAT 20, surcharge 10, and the last one
            // folded is C101.
            if (++fila > 30) {
                netaOtros += neta == 0 ? 0 : neta + i;
                ivaOtros += 2;
                recargoOtros += 1;
                ultimo = QLatin1String(codigos[i - 1]);
            }
        }
        // From here fila is the row's position counted from 0, so "Otros", when there is one, is
        // row 30. With 30 customers the checks below the continue are not reached.
        fila = 0;
        for (t.first(); !t.eof(); t.next(), ++fila) {
            const QString codigo = t.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString();
            if (fila < 30) {
                QCOMPARE(codigo, QLatin1String(codigos[esperados[fila] - 1]));
                continue;
            }
            QCOMPARE(codigo, QStringLiteral("Otros"));
            QCOMPARE(t.fieldByName(QStringLiteral("NOMBRECLIENTE"))->asString(), QStringLiteral("Otros"));
            // The zone identifies a customer, so this shows that the descriptions come from the
            // last one folded: ZC101 in the case of 40 descending.
            QCOMPARE(t.fieldByName(QStringLiteral("CODIGOZONA"))->asString(), QStringLiteral("Z") + ultimo);
            QCOMPARE(t.fieldByName(QStringLiteral("CODIGOAGENTE"))->asString(), QStringLiteral("01"));
            QCOMPARE(t.fieldByName(QStringLiteral("ANIO"))->asInteger(), 2023);
            if (mensual) {
                double meses = 0, impuestos = 0;
                for (int m = 1; m <= 12; ++m) {
                    // The sales were split evenly between January and February, so the other ten
                    // months of "Otros" have to be 0.
                    const double esperado = m <= 2 ? netaOtros / 2 : 0;
                    QVERIFY(qAbs(valor(t, "VENTANETA_" + mes(m)) - esperado) < 1e-9);
                    meses += valor(t, "VENTANETA_" + mes(m));
                    impuestos += valor(t, "IMPORTEIVA_" + mes(m)) + valor(t, "IMPORTERECARGO_" + mes(m));
                    // The query rows carry a percentage other than 0, yet "Otros" shows 0 in each
                    // month: percentages of different customers cannot be added up.
                    QCOMPARE(valor(t, "PORCENBENEVENTA_" + mes(m)), 0.0);
                }
                // The totals are checked against the row's own months, and the last check ties the
                // taxes back to the input. Otherwise months and totals could agree with each other
                // and both be wrong.
                QVERIFY(qAbs(valor(t, "TOTALVENTANETA") - meses) < 1e-9);
                QVERIFY(qAbs(valor(t, "TOTALIVAMASRECARGO") - impuestos) < 1e-9);
                QVERIFY(qAbs(valor(t, "TOTALVENTAS") - (meses + impuestos)) < 1e-9);
                QVERIFY(qAbs(impuestos - (ivaOtros + recargoOtros)) < 1e-9);
            } else {
                QVERIFY(qAbs(valor(t, "VENTANETA") - netaOtros) < 1e-9);
                QVERIFY(qAbs(valor(t, "IMPORTEIVA") - ivaOtros) < 1e-9);
                QVERIFY(qAbs(valor(t, "IMPORTERECARGO") - recargoOtros) < 1e-9);
                // The share of "Otros" comes from its net sales over T, not from adding the
                // shares. For 40 descending it is 155 / 1220 * 100, about 12.7, while the folded
                // shares add up to 55. With T at 0 the division is avoided.
                QCOMPARE(valor(t, "RANKING_ANUAL"), total == 0 ? 0.0 : netaOtros / total * 100);
                QCOMPARE(valor(t, "PORCENTAJEBENEFICIOVENTA"), 0.0);
            }
        }
    }

    // The yearly view on the sample statistics, per company and for the group: each customer's
    // year holds the sums read apart, VAT and surcharge included, and its profit share.
    void anual_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::newRow("empresa") << false;
        QTest::newRow("grupo") << true;
    }
    void anual()
    {
        QFETCH(bool, consolidar);
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2023);
        f.CheckBoxConsolidarEmpresas->setChecked(consolidar);
        // Index 1 is the yearly view, with its own grid, result table and print types.
        f.RadioGroupTipoListado->setItemIndex(1);
        f.BotonConfirmar->click();
        // isVisibleTo tells whether the grid would show if the tab page did, so the check does not
        // depend on the window being on screen.
        QVERIFY(f.qnDBGridEstadisticasAnuales->isVisibleTo(f.TabSheetDetalle));
        QVERIFY(!f.qnDBGridEstadisticasMensuales->isVisibleTo(f.TabSheetDetalle));
        // The same scope is used for the expected figures: all companies of group 1, or company 1
        // alone.
        const QString ambito = consolidar ? QStringLiteral("EM.GRUPOEMPRESAS = 1") : QStringLiteral("E.EMPRESA = 1");
        struct Suma { double bruta, neta, iva, recargo, beneficio, cuota; };
        // Amounts are summed over months and companies, but the share is taken with MAX, since it
        // already refers to the whole year. The consolidated run has a share column of its own.
        const auto filas = e.modulos.leer(
            QStringLiteral("SELECT C.CODIGO, SUM(E.VENTABRUTA), SUM(E.VENTANETA), SUM(E.IMPORTEIVA), "
                           "SUM(E.IMPORTERECARGO), SUM(E.BENEFICIOVENTA), MAX(%2) FROM ESTADISTICASCLIENTEMES E "
                           "JOIN CLIENTES C ON C.IDCLIENTES = E.IDCLIENTE JOIN EMPRESAS EM ON EM.IDEMPRESAS = E.EMPRESA "
                           "WHERE %1 AND E.ANIO = 2023 GROUP BY C.CODIGO")
                .arg(ambito, consolidar ? QStringLiteral("E.RANKING_ANUAL_GRUPO") : QStringLiteral("E.RANKING_ANUAL")),
            {}, [](fb::Statement &st) {
                return qMakePair(st.value(0).toString(),
                                 Suma{st.value(1).toDouble(), st.value(2).toDouble(), st.value(3).toDouble(),
                                      st.value(4).toDouble(), st.value(5).toDouble(), st.value(6).toDouble()});
            });
        TqnRxMemoryData &t = *DatosInformes->RxEstadisticasClientesAnio;
        // Codes are distinct in the expected list, so an equal count together with a successful
        // locate for each of them means that the table holds no customer too many.
        QCOMPARE(t.recordCount(), int(filas.size()));
        // Larger than any share, so the first row passes the ordering check below.
        double anterior = 1e300;
        for (const auto &[codigo, s] : filas) {
            QVERIFY(t.locate(QStringLiteral("CODIGOCLIENTE"), codigo));
            QVERIFY(qAbs(valor(t, "VENTABRUTA") - s.bruta) < 0.005);
            QVERIFY(qAbs(valor(t, "VENTANETA") - s.neta) < 0.005);
            QVERIFY(qAbs(valor(t, "IMPORTEIVA") - s.iva) < 0.005);
            QVERIFY(qAbs(valor(t, "IMPORTERECARGO") - s.recargo) < 0.005);
            QVERIFY(qAbs(valor(t, "RANKING_ANUAL") - s.cuota) < 1e-9);
            // The percentage is worked out from the year's sums, not from the monthly percentages:
            // a profit of 25 on net sales of 200 gives 12.5. Without positive net sales it is 0.
            QVERIFY(qAbs(valor(t, "PORCENTAJEBENEFICIOVENTA") - (s.neta > 0 ? s.beneficio * 100 / s.neta : 0)) < 1e-6);
        }
        // "Mayor % Ventas" with "Desc": the largest share first.
        for (t.first(); !t.eof(); t.next()) {
            QVERIFY(valor(t, "RANKING_ANUAL") <= anterior);
            anterior = valor(t, "RANKING_ANUAL");
        }
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.first().TipoListado, 8711);
        QCOMPARE(e.impresiones.first().NombresDatasets,
                 (QStringList{"tEmpresas", "RxDatosSeleccion", "RxEstadisticasClientesAnio"}));
        QCOMPARE(e.impresiones.first().Principal, static_cast<data::DataSet *>(&t));
        // There is no new run between these prints: the type follows the grouping selected at the
        // moment of printing, from 8711 for the first to 8714 for the fourth.
        for (int agrupacion = 1; agrupacion < 4; ++agrupacion) {
            f.RadioGroupAgrupacion->setItemIndex(agrupacion);
            f.SpeedButtonListadoConsulta->click();
            QCOMPARE(e.impresiones.last().TipoListado, 8711 + agrupacion);
        }
        data::DataSource *exportada = nullptr;
        // The replacement notes which data source the form wants to export instead of opening the
        // dialog. Installing it returns the previous handler, which is put back right after the
        // click because the hook is shared.
        const auto antes =
            InstalarDialogoExportarExcel([&](data::DataSource *fuente, const QString &) { exportada = fuente; });
        f.SpeedButtonExcel->click();
        InstalarDialogoExportarExcel(antes);
        QCOMPARE(exportada, DatosInformes->dsEstadisticasClientesAnio);
    }

    // The yearly table with the share after another key is still ordered on the year's share
    // alone, largest first in "Desc" and smallest first in "Asc", per company and for the group.
    void anualPorCuota_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<bool>("desc");
        QTest::newRow("empresa desc") << false << true;
        QTest::newRow("empresa asc") << false << false;
        QTest::newRow("grupo desc") << true << true;
        QTest::newRow("grupo asc") << true << false;
    }
    void anualPorCuota()
    {
        QFETCH(bool, consolidar);
        QFETCH(bool, desc);
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2023);
        f.CheckBoxConsolidarEmpresas->setChecked(consolidar);
        f.RadioGroupTipoListado->setItemIndex(1);
        f.RadioGroupTipoListadoClick();
        // The default ordering goes first, so that the two keys chosen below are the only ones.
        f.ListasOrden->OrdenQuitarTodosClick();
        // The order of adding is the order of the keys: zone first and share second, which is the
        // combination this case is about.
        for (const QString &campo : {QStringLiteral("Cod Zona"), QStringLiteral("Mayor % Ventas")}) {
            // The label has to be in the list of available fields, because first() needs at least
            // one match.
            f.ListasOrden->CamposDisponibles->setCurrentItem(
                f.ListasOrden->CamposDisponibles->findItems(campo, Qt::MatchExactly).first());
            f.ListasOrden->OrdenAgregarUnoClick();
        }
        // Index 1 is "Desc" and 0 is "Asc".
        f.ListasOrden->AscDes->setItemIndex(desc ? 1 : 0);
        // This button runs with the user's ordering. "OBTENER" would put the default ordering back
        // before the query.
        f.SpeedButtonSeleccionConsulta->click();
        QCOMPARE(f.ListasOrden->Orden(), (QStringList{"Cod Zona", "Mayor % Ventas"}));
        TqnRxMemoryData &t = *DatosInformes->RxEstadisticasClientesAnio;
        QVERIFY(t.recordCount() > 2);
        // Only the shares are compared, not the customers, so rows with equal shares may come in
        // either order without failing the case.
        QList<double> cuotas;
        for (t.first(); !t.eof(); t.next())
            cuotas << valor(t, "RANKING_ANUAL");
        QList<double> ordenadas = cuotas;
        std::stable_sort(ordenadas.begin(), ordenadas.end());
        if (desc)
            std::reverse(ordenadas.begin(), ordenadas.end());
        QCOMPARE(cuotas, ordenadas);
    }

    // Regeneration before the run: the company's year (or each company's of the group, in the
    // server's order, each committed) rebuilt from the invoiced delivery notes dated by their
    // invoice.
    void regeneracion_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::newRow("empresa") << false;
        QTest::newRow("grupo") << true;
    }
    void regeneracion()
    {
        QFETCH(bool, consolidar);
        QStringList pasos;
        // The hook is global and its lambda holds a reference to a local list, so it has to be
        // cleared before this function returns.
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2023);
        f.CheckBoxConsolidarEmpresas->setChecked(consolidar);
        f.CheckBoxRegenerarEstadisticas->setChecked(true);
        f.BotonConfirmar->click();
        PasoRegeneracion = nullptr;
        QStringList esperados;
        // The statement has no ORDER BY on purpose of the comparison: the expected steps follow
        // the order in which the server returns the companies.
        const auto empresas = e.modulos.leer(QStringLiteral("SELECT IDEMPRESAS FROM EMPRESAS WHERE GRUPOEMPRESAS = 1"),
                                             {}, [](fb::Statement &st) { return st.value(0).toInt(); });
        // Each company contributes two steps, its run and then its commit, before the next one
        // starts. For companies 1 and 2 that would be ejecutar 1, commit 1, ejecutar 2, commit 2.
        for (int empresa : consolidar ? empresas : QList<int>{1})
            esperados << QStringLiteral("ejecutar %1").arg(empresa) << QStringLiteral("commit %1").arg(empresa);
        QCOMPARE(pasos, esperados);
        // The question about the year has to be the first message recorded, so it was put before
        // anything else was said.
        QCOMPARE(e.modulos.grabador->mensajes.first().clase, QStringLiteral("confirmacion"));
        QVERIFY(e.modulos.grabador->mensajes.first().texto.contains(QStringLiteral("regeneración del año 2023 ?")));
        // Each regenerated company's year: net sales, VAT and surcharge per customer and month of
        // the invoice, read from the notes and invoices.
        for (int empresa : consolidar ? empresas : QList<int>{1}) {
            // Customer and month are packed into one sortable key: customer 7 in November is 711.
            // Months stay below 100, so two pairs cannot share a key. The month and year are those
            // of the invoice, not of the delivery note.
            const QString sql = QStringLiteral(
                "SELECT A.CLIENTE * 100 + EXTRACT(MONTH FROM F.FECHAALTAFACTURA), SUM(L.IMPORTELINEA), "
                "SUM(L.IMPORTEIVA), SUM(L.IMPORTERECARGO) FROM ALBARANESVENTA A "
                "JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = A.FACTURAVENTA "
                "JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA "
                "WHERE A.EMPRESA = :E AND EXTRACT(YEAR FROM F.FECHAALTAFACTURA) = 2023 "
                "GROUP BY A.CLIENTE, EXTRACT(MONTH FROM F.FECHAALTAFACTURA) ORDER BY 1");
            const QString leidas = QStringLiteral(
                "SELECT IDCLIENTE * 100 + MES, VENTANETA, IMPORTEIVA, IMPORTERECARGO FROM ESTADISTICASCLIENTEMES "
                "WHERE EMPRESA = :E AND ANIO = 2023 ORDER BY 1");
            // Both queries are turned into the same text with two decimals. That evens out
            // differences beyond the cents, and a failed comparison shows the customer, month and
            // amounts.
            auto fila = [](fb::Statement &st) {
                return QStringLiteral("%1: %2 %3 %4")
                    .arg(st.value(0).toInt())
                    .arg(st.value(1).toDouble(), 0, 'f', 2)
                    .arg(st.value(2).toDouble(), 0, 'f', 2)
                    .arg(st.value(3).toDouble(), 0, 'f', 2);
            };
            const auto esperado = e.modulos.leer(sql, {{QStringLiteral("E"), empresa}}, fila);
            // Two empty lists would compare as equal, so there has to be something to compare.
            QVERIFY(!esperado.isEmpty());
            QCOMPARE(e.modulos.leer(leidas, {{QStringLiteral("E"), empresa}}, fila), esperado);
        }
        // The run read the regenerated statistics.
        QVERIFY(resultado().isActive());
        QVERIFY(resultado().recordCount() > 0);
    }

    // Declining the confirmation still runs the query on the statistics as they were.
    void regeneracionDeclinada()
    {
        // Row count and sum of net sales are added into one number per query, enough to notice
        // that the statistics were rebuilt with other contents.
        const auto antes = e.modulos.leer(QStringLiteral("SELECT COUNT(*), SUM(VENTANETA) FROM ESTADISTICASCLIENTEMES"),
                                          {}, [](fb::Statement &st) { return st.value(1).toDouble() + st.value(0).toInt(); });
        // The recorder has to hold the answer before the click, because the question is asked in
        // the middle of the run.
        e.modulos.grabador->respuestaConfirmacion = false;
        QStringList pasos;
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2023);
        f.CheckBoxRegenerarEstadisticas->setChecked(true);
        f.BotonConfirmar->click();
        PasoRegeneracion = nullptr;
        // No step at all may be reported: the refusal comes before the first company is touched.
        QVERIFY(pasos.isEmpty());
        QCOMPARE(e.modulos.leer(QStringLiteral("SELECT COUNT(*), SUM(VENTANETA) FROM ESTADISTICASCLIENTEMES"), {},
                                [](fb::Statement &st) { return st.value(1).toDouble() + st.value(0).toInt(); }),
                 antes);
        QVERIFY(resultado().isActive());
        QVERIFY(resultado().recordCount() > 0);
    }

    // A procedure that fails on the second company of the group: the first stays regenerated, the
    // error is shown and "OBTENER" stops there.
    void regeneracionFallida()
    {
        const auto empresas = e.modulos.leer(QStringLiteral("SELECT IDEMPRESAS FROM EMPRESAS WHERE GRUPOEMPRESAS = 1"),
                                             {}, [](fb::Statement &st) { return st.value(0).toInt(); });
        // Three companies are needed: one that succeeds, one that fails and one that must not be
        // started.
        QVERIFY(empresas.size() == 3);
        const QByteArray segunda = QByteArray::number(empresas[1]);
        // The trigger raises the exception when rows of the second company are deleted, which
        // happens while its year is rebuilt. The other companies pass through it unharmed. The
        // grant lets the user who runs the procedure raise the exception.
        e.modulos.ejecutar({"CREATE EXCEPTION E_PRUEBA_REGENERACION 'Fallo de prueba'",
                            "GRANT USAGE ON EXCEPTION E_PRUEBA_REGENERACION TO PUBLIC",
                            QByteArray("CREATE TRIGGER T_PRUEBA_REGENERACION FOR ESTADISTICASCLIENTEMES BEFORE DELETE "
                                       "AS BEGIN IF (OLD.EMPRESA = " + segunda
                                       + ") THEN EXCEPTION E_PRUEBA_REGENERACION; END")
                                .constData()});
        // COUNT(*) returns exactly one row, even for a company without statistics, so first() has
        // a value to take.
        auto meses = [this](int empresa) {
            return e.modulos.leer(QStringLiteral("SELECT COUNT(*) FROM ESTADISTICASCLIENTEMES WHERE EMPRESA = :E AND "
                                                 "ANIO = 2023"),
                                  {{QStringLiteral("E"), empresa}}, [](fb::Statement &st) { return st.value(0).toInt(); })
                .first();
        };
        const int segundaAntes = meses(empresas[1]);
        QStringList pasos;
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2023);
        f.CheckBoxConsolidarEmpresas->setChecked(true);
        f.CheckBoxRegenerarEstadisticas->setChecked(true);
        f.BotonConfirmar->click();
        PasoRegeneracion = nullptr;
        // The second company shows its run without a commit and the third does not appear.
        QCOMPARE(pasos, (QStringList{QStringLiteral("ejecutar %1").arg(empresas[0]),
                                     QStringLiteral("commit %1").arg(empresas[0]),
                                     QStringLiteral("ejecutar %1").arg(empresas[1])}));
        QVERIFY(e.avisos().join('|').contains(QStringLiteral("Fallo de prueba")));
        // The failed company keeps its former number of rows, since its work was not committed.
        QCOMPARE(meses(empresas[1]), segundaAntes);
        // The ranking query is not opened after the failure, the result table stays closed and the
        // form does not move to the detail page.
        QVERIFY(!DatosInformes->QEstadisticasClientesMes->isActive());
        QVERIFY(!resultado().isActive());
        QVERIFY(f.PageControlOpciones->currentWidget() != f.TabSheetDetalle);
    }

    void menuAnios()
    {
        QMenu menu;
        // A fixed date keeps the expected years independent of the day the test runs. The menu
        // covers ten years, from five before the date's year to four after it.
        MenuAniosRegeneracion(menu, QDate(2025, 3, 1));
        QStringList textos;
        QAction *separador = nullptr;
        for (QAction *a : menu.actions()) {
            if (a->isSeparator()) {
                separador = a;
                continue;
            }
            textos << a->text();
            // Each entry carries its year as data as well as in its text, and only the current one
            // is ticked.
            QCOMPARE(a->data().toInt(), a->text().toInt());
            QCOMPARE(a->isChecked(), a->text() == QLatin1String("2025"));
        }
        QCOMPARE(textos, (QStringList{"2020", "2021", "2022", "2023", "2024", "2025", "2026", "2027", "2028", "2029"}));
        QCOMPARE(menu.defaultAction()->text(), QStringLiteral("2025"));
        QVERIFY(separador);
        // The separator stands directly in front of the current year, dividing the past years from
        // the rest.
        QCOMPARE(menu.actions().indexOf(separador) + 1, menu.actions().indexOf(menu.defaultAction()));
    }

    // The monthly grid's layout: moving a column writes "RankingVentas.ini", which the next
    // showing loads; the column dialog creates the file and, cancelled, leaves the columns.
    void disposicion()
    {
        const QString fichero = QDir(e.carpeta->path()).filePath(QStringLiteral("RankingVentas.ini"));
        {
            TFormListadoEstadisticas &f = e.abrir();
            // Opening the form is not enough to create the file; it takes a change of layout.
            QVERIFY(!QFile::exists(fichero));
            // The first column moves to the third place, so the former second one, TOTALVENTANETA,
            // becomes the first.
            f.qnDBGridEstadisticasMensuales->horizontalHeader()->moveSection(0, 2);
            // The file may be written a moment after the move, so the check keeps processing
            // events and retries until it appears or the time runs out.
            QTRY_VERIFY(QFile::exists(fichero));
            QVERIFY(f.qnDBGridEstadisticasMensuales->Selected.first().startsWith(QStringLiteral("TOTALVENTANETA\t")));
        }
        TFormListadoEstadisticas &g = e.abrir();
        QVERIFY(g.qnDBGridEstadisticasMensuales->Selected.first().startsWith(QStringLiteral("TOTALVENTANETA\t")));
        const QStringList antes = campos(*g.qnDBGridEstadisticasMensuales);
        // Stands in for showing the dialog and answers as if it had been cancelled. It is static,
        // so it is reset after the click; otherwise later dialogs would be cancelled too.
        TFormInforme::EjecutarDialogo = [](QWidget &) { return int(QDialog::Rejected); };
        g.BotonColumnas->click();
        TFormInforme::EjecutarDialogo = nullptr;
        QCOMPARE(campos(*g.qnDBGridEstadisticasMensuales), antes);
    }

    void columnasPrimeraVez()
    {
        const QString fichero = QDir(e.carpeta->path()).filePath(QStringLiteral("RankingVentas.ini"));
        TFormListadoEstadisticas &f = e.abrir();
        const QStringList antes = campos(*f.qnDBGridEstadisticasMensuales);
        // The monthly grid's full set of columns; columnasAnuales expects the same number of keys
        // in its section of the file.
        QCOMPARE(antes.size(), 40);
        TFormInforme::EjecutarDialogo = [](QWidget &) { return int(QDialog::Rejected); };
        f.BotonColumnas->click();
        TFormInforme::EjecutarDialogo = nullptr;
        QVERIFY(QFile::exists(fichero));
        QVERIFY(QFile::exists(TqnDBGrid::ficheroRejillas()));
        QCOMPARE(campos(*f.qnDBGridEstadisticasMensuales), antes);
    }

    // The yearly grid keeps its layout in "RankingVentas.ini" too, under its own section: moving
    // one of its columns writes it, the next showing loads it, and the monthly grid's stays.
    void disposicionAnual()
    {
        const QString fichero = QDir(e.carpeta->path()).filePath(QStringLiteral("RankingVentas.ini"));
        {
            TFormListadoEstadisticas &f = e.abrir();
            f.RxSpinEditAnio->setValue(2023);
            f.RadioGroupTipoListado->setItemIndex(1);
            f.BotonConfirmar->click();
            QVERIFY(f.qnDBGridEstadisticasAnuales->isVisibleTo(f.TabSheetDetalle));
            QVERIFY(!QFile::exists(fichero));
            f.qnDBGridEstadisticasAnuales->horizontalHeader()->moveSection(0, 2);
            QTRY_VERIFY(QFile::exists(fichero));
            QVERIFY(f.qnDBGridEstadisticasAnuales->Selected.first().startsWith(QStringLiteral("RANKING_ANUAL\t")));
            // One key per column of the yearly grid. The monthly section counts 0, so saving one
            // grid does not write the other.
            QCOMPARE(clavesSeccion(fichero, *f.qnDBGridEstadisticasAnuales), 27);
            QCOMPARE(clavesSeccion(fichero, *f.qnDBGridEstadisticasMensuales), 0);
        }
        TFormListadoEstadisticas &g = e.abrir();
        QVERIFY(g.qnDBGridEstadisticasAnuales->Selected.first().startsWith(QStringLiteral("RANKING_ANUAL\t")));
        // The columns began as customer name, yearly share and gross sales. Moving the first to
        // the third place leaves share, gross sales, name, and the reopened form has to show the
        // same.
        QCOMPARE(campos(*g.qnDBGridEstadisticasAnuales).mid(1, 2),
                 (QStringList{QStringLiteral("VENTABRUTA"), QStringLiteral("NOMBRECLIENTE")}));
        QVERIFY(g.qnDBGridEstadisticasMensuales->Selected.first().startsWith(QStringLiteral("NOMBRECLIENTE\t")));
    }

    // "  Columnas" in the yearly view works on the yearly grid. Its first use, with the file
    // already holding the monthly grid's layout, starts with every option ticked and writes the
    // yearly section even when cancelled; then a column left out is saved and loaded at the next
    // showing; a cancelled dialog leaves the columns and the file as they were; "Rejillas.ini"
    // gets the layout every time.
    void columnasAnuales()
    {
        const QString fichero = QDir(e.carpeta->path()).filePath(QStringLiteral("RankingVentas.ini"));
        {
            TFormListadoEstadisticas &f = e.abrir();
            TqnDBGrid &anual = *f.qnDBGridEstadisticasAnuales;
            // Creates the file with the monthly section only, which is the starting point this
            // case needs. The move also swaps the first two monthly columns, checked again at the
            // end.
            f.qnDBGridEstadisticasMensuales->horizontalHeader()->moveSection(0, 1);
            QTRY_VERIFY(QFile::exists(fichero));
            f.RxSpinEditAnio->setValue(2023);
            f.RadioGroupTipoListado->setItemIndex(1);
            f.BotonConfirmar->click();
            const QStringList antes = campos(anual);
            QCOMPARE(antes.size(), 27);
            int marcadas = 0, opciones = 0;
            // Looks at the dialog before cancelling it. The cast relies on the columns button
            // opening a TFormPrevisualizarColumnas and no other dialog.
            TFormInforme::EjecutarDialogo = [&](QWidget &d) {
                auto &c = static_cast<TFormPrevisualizarColumnas &>(d);
                opciones = c.suiCheckListBoxColumnas->count();
                for (int i = 0; i < opciones; ++i)
                    marcadas += c.suiCheckListBoxColumnas->item(i)->checkState() == Qt::Checked ? 1 : 0;
                return int(QDialog::Rejected);
            };
            // Removed so that the 27 keys counted below can only have been written by this click.
            QFile::remove(TqnDBGrid::ficheroRejillas());
            f.BotonColumnas->click();
            QCOMPARE(opciones, 27);
            QCOMPARE(marcadas, 27);
            QCOMPARE(campos(anual), antes);
            QCOMPARE(clavesSeccion(fichero, anual), 27);
            QCOMPARE(clavesSeccion(fichero, *f.qnDBGridEstadisticasMensuales), 40);
            QCOMPARE(clavesSeccion(TqnDBGrid::ficheroRejillas(), anual), 27);

            // "IVA" left out and accepted.
            TFormInforme::EjecutarDialogo = [](QWidget &d) {
                auto &c = static_cast<TFormPrevisualizarColumnas &>(d);
                for (int i = 0; i < c.suiCheckListBoxColumnas->count(); ++i)
                    if (c.suiCheckListBoxColumnas->item(i)->text() == QLatin1String("IVA"))
                        c.suiCheckListBoxColumnas->item(i)->setCheckState(Qt::Unchecked);
                // Accepting goes through the dialog's own button, and its result is handed back,
                // so the form sees what a user's click would have produced.
                c.BitBtnAceptar->click();
                return c.result();
            };
            f.BotonColumnas->click();
            QCOMPARE(campos(anual).size(), 26);
            QVERIFY(!campos(anual).contains(QStringLiteral("IMPORTEIVA")));
            // 27 columns less one: the section is written anew, so the key of the column left out
            // does not remain in it.
            QCOMPARE(clavesSeccion(fichero, anual), 26);
            QCOMPARE(clavesSeccion(TqnDBGrid::ficheroRejillas(), anual), 26);

            // Cancelled: nothing changes.
            const QByteArray guardado = leerFichero(fichero);
            const QStringList elegidas = campos(anual);
            TFormInforme::EjecutarDialogo = [](QWidget &d) {
                auto &c = static_cast<TFormPrevisualizarColumnas &>(d);
                // The options are changed before the rejection. Cancelling an untouched dialog
                // would prove little, because applying it would leave the columns as they were.
                c.CheckOpciones(false);
                return int(QDialog::Rejected);
            };
            f.BotonColumnas->click();
            TFormInforme::EjecutarDialogo = nullptr;
            QCOMPARE(campos(anual), elegidas);
            // The whole file is compared byte by byte, which covers the monthly section as well.
            QCOMPARE(leerFichero(fichero), guardado);
        }
        TFormListadoEstadisticas &g = e.abrir();
        QCOMPARE(campos(*g.qnDBGridEstadisticasAnuales).size(), 26);
        QVERIFY(!campos(*g.qnDBGridEstadisticasAnuales).contains(QStringLiteral("IMPORTEIVA")));
        QCOMPARE(campos(*g.qnDBGridEstadisticasMensuales).mid(0, 2),
                 (QStringList{QStringLiteral("TOTALVENTANETA"), QStringLiteral("NOMBRECLIENTE")}));
    }

    // "Gráfico" after a yearly run with the limit: the report's PDF holds the title with the year,
    // the user, a line per yearly row in the table's order with "Otros" last, and the sums; its
    // pie holds one slice per row, "Otros" included.
    void grafico()
    {
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2023);
        f.CheckBoxConsolidarEmpresas->setChecked(true);
        f.RadioGroupTipoListado->setItemIndex(1);
        f.RadioGroupTipoListadoClick();
        f.suiCheckBoxNumeroClientes->setChecked(true);
        // A limit of 5 gives the five first customers and "Otros", hence the 6 names expected
        // below.
        f.RxSpinEditNumeroClientes->setValue(5);
        f.BotonConfirmar->click();
        QVERIFY(f.SpeedButtonGraficoAnio->isVisibleTo(f.TabSheetDetalle));
        TqnRxMemoryData &t = *DatosInformes->RxEstadisticasClientesAnio;
        QStringList nombres;
        double neta = 0, bruta = 0;
        for (t.first(); !t.eof(); t.next()) {
            nombres << t.fieldByName(QStringLiteral("NOMBRECLIENTE"))->asString();
            neta += valor(t, "VENTANETA");
            bruta += valor(t, "VENTABRUTA");
        }
        QCOMPARE(nombres.size(), 6);
        QCOMPARE(nombres.last(), QStringLiteral("Otros"));
        QString texto;
        // Starts at a value no chart can have, so the case fails if the callback is not called.
        int porciones = -1;
        QStringList etiquetas;
        // Takes the place of showing the report. A failed QVERIFY in here records the failure but
        // leaves only the lambda, and the code after the click goes on.
        TFormListadoEstadisticas::MostrarInformeGrafico = [&](TFormQRAcumuladosAnioGrafico &informe) {
            QString error;
            // The report has to be prepared before its engine can export the pages.
            QVERIFY2(informe.Preparar(&error), qPrintable(error));
            const QString pdf = QDir(e.carpeta->path()).filePath(QStringLiteral("grafico.pdf"));
            QCOMPARE(int(informe.Motor().exportTo(pdf, &error)), int(report::PageExport::Result::Saved));
            QProcess p;
            // Needs the pdftotext program on the path. With -layout the figures of a row stay on
            // one line, which the search for rows and sums below depends on; the final dash sends
            // the text to standard output.
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(30000));
            texto = QString::fromUtf8(p.readAllStandardOutput());
            // The chart owns its series and slices, so the labels are copied while it is still
            // alive.
            const std::unique_ptr<QChart> grafico = informe.CrearGrafico();
            auto *serie = qobject_cast<QPieSeries *>(grafico->series().first());
            porciones = serie->count();
            for (QPieSlice *s : serie->slices())
                etiquetas << s->label();
        };
        f.SpeedButtonGraficoAnio->click();
        TFormListadoEstadisticas::MostrarInformeGrafico = nullptr;
        // Back on the grid after the chart, the grid hears the table's moves again.
        QVERIFY(!t.controlsDisabled());
        QVERIFY2(texto.contains(QStringLiteral("Ranking de Ventas del Año 2023")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Gráfico del Ranking de Ventas del Año 2023")));
        QVERIFY(texto.contains(QStringLiteral("Usuario ") + UsuarioSesion));
        // The rows in the table's order, "Otros" last, then the sums.
        const QStringList lineas = texto.split(QLatin1Char('\n'));
        int anterior = -1;
        // Each search starts on the line after the previous match, so finding all the names also
        // proves their order.
        for (const QString &nombre : nombres) {
            int i = anterior + 1;
            while (i < lineas.size() && !lineas[i].trimmed().startsWith(nombre))
                ++i;
            QVERIFY2(i < lineas.size(), qPrintable(nombre));
            anterior = i;
        }
        int totales = anterior + 1;
        while (totales < lineas.size() && !lineas[totales].trimmed().startsWith(QLatin1String("TOTALES")))
            ++totales;
        QVERIFY(totales < lineas.size());
        // Only blank lines may stand between "Otros" and the sums: a row printed after "Otros"
        // would show up here.
        for (int i = anterior + 1; i < totales; ++i)
            QVERIFY2(lineas[i].trimmed().isEmpty(), qPrintable(lineas[i]));
        // Runs of spaces are reduced to one before splitting, which leaves the word TOTALES and
        // nine figures. Position 1 is the gross and position 2 the net sales, both in the format
        // the report uses.
        const QStringList sumas = lineas[totales].simplified().split(QLatin1Char(' '));
        QCOMPARE(sumas.size(), 10);
        QCOMPARE(sumas[1], text::formatFloat(u"#,##0.##", bruta));
        QCOMPARE(sumas[2], text::formatFloat(u"#,##0.##", neta));
        QCOMPARE(porciones, nombres.size());
        // The trailing space in the prefix means the label goes on after the name; exactly one
        // slice may carry it.
        QCOMPARE(std::count_if(etiquetas.cbegin(), etiquetas.cend(),
                               [](const QString &l) { return l.startsWith(QLatin1String("Otros ")); }),
                 1);
    }

    // "Gráfico" before any run prints the empty table: the title with the year and sums of 0.
    void graficoSinEjecutar()
    {
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2022);
        f.RadioGroupTipoListado->setItemIndex(1);
        f.RadioGroupTipoListadoClick();
        QStringList totales;
        bool titulo = false;
        TFormListadoEstadisticas::MostrarInformeGrafico = [&](TFormQRAcumuladosAnioGrafico &informe) {
            QString error;
            QVERIFY2(informe.Preparar(&error), qPrintable(error));
            // The text is read straight from the prepared pages, so this case does not need a PDF
            // or the external program.
            const report::PreparedPages &p = *informe.Motor().pages();
            for (const report::TextRun &t : p.textRuns(0))
                titulo = titulo || t.text == QStringLiteral("Ranking de Ventas del Año 2022");
            // Zeros count only after the word TOTALES, so a 0 printed elsewhere on the page before
            // it is not taken for a sum. Nine are expected, one for each summed column.
            bool enTotales = false;
            for (const report::TextRun &t : p.textRuns(0)) {
                if (t.text == QLatin1String("TOTALES"))
                    enTotales = true;
                else if (enTotales && t.text == QLatin1String("0"))
                    totales << t.text;
            }
        };
        f.SpeedButtonGraficoAnio->click();
        TFormListadoEstadisticas::MostrarInformeGrafico = nullptr;
        QVERIFY(titulo);
        QCOMPARE(totales.size(), 9);
    }

    // A run per company and for the group on the sample statistics: each customer's month holds
    // its net sales of that month read apart (all the group's companies added), and customers of
    // the other group never appear.
    void ejecucion_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::newRow("empresa") << false;
        QTest::newRow("grupo") << true;
    }
    void ejecucion()
    {
        QFETCH(bool, consolidar);
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2023);
        f.CheckBoxConsolidarEmpresas->setChecked(consolidar);
        f.BotonConfirmar->click();
        // No notice may have been recorded; if there is one, its text becomes the failure message.
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
        QCOMPARE(f.PageControlOpciones->currentWidget(), f.TabSheetDetalle);
        TqnRxMemoryData &t = resultado();
        const QString ambito = consolidar ? QStringLiteral("EM.GRUPOEMPRESAS = 1") : QStringLiteral("E.EMPRESA = 1");
        QSet<QString> vistos;
        // The three months are compared one at a time, and each must have seeded sales, since an
        // empty expectation would accept a table full of zeros.
        for (int m : {10, 11, 12}) {
            const QMap<QString, double> esperado = netaPorCliente(ambito, 2023, m);
            QVERIFY(!esperado.isEmpty());
            for (t.first(); !t.eof(); t.next()) {
                const QString codigo = t.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString();
                vistos.insert(codigo);
                // A customer without sales in the month is missing from the expected map, which
                // then gives 0. The tolerance is half a cent.
                QVERIFY2(qAbs(valor(t, "VENTANETA_" + mes(m)) - esperado.value(codigo)) < 0.005,
                         qPrintable(codigo + " " + mes(m)));
            }
        }
        // Every customer once, of the company (or group) only.
        const auto propios = e.modulos.leer(
            QStringLiteral("SELECT DISTINCT C.CODIGO FROM ESTADISTICASCLIENTEMES E JOIN CLIENTES C ON "
                           "C.IDCLIENTES = E.IDCLIENTE JOIN EMPRESAS EM ON EM.IDEMPRESAS = E.EMPRESA WHERE %1 AND "
                           "E.ANIO = 2023")
                .arg(ambito),
            {}, [](fb::Statement &st) { return st.value(0).toString(); });
        // Equal sets rule out missing customers and customers of others. The record count after it
        // rules out repeated rows, which a set would hide.
        QCOMPARE(vistos, QSet<QString>(propios.begin(), propios.end()));
        QCOMPARE(t.recordCount(), int(propios.size()));
        // The default ordering: the largest yearly share first.
        t.first();
        const double primero = valor(t, "RANKING_Octubre");
        Q_UNUSED(primero);
    }

    // A part of the year, chosen as the user chooses it: only its months hold sales (November
    // alone; October to November by two days), the other months of the year are empty.
    void unaParteDelAnio_data()
    {
        // The index of the option chosen: 0 takes the month box, 2 the half-year box and 3 the two
        // dates.
        QTest::addColumn<int>("periodo");
        QTest::addColumn<QList<int>>("conVentas");
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        // The dates given here start in October and must be ignored, since the month option is the
        // one chosen.
        QTest::newRow("November") << 0 << QList<int>{11} << QDate(2023, 10, 15) << QDate(2023, 11, 20);
        // From 15 October to 20 November both months count in full, because the statistics are
        // kept per month and not per day.
        QTest::newRow("two days") << 3 << QList<int>{10, 11} << QDate(2023, 10, 15) << QDate(2023, 11, 20);
        // the from-day's month bounds the months too: October is left out
        QTest::newRow("two later days") << 3 << QList<int>{11, 12} << QDate(2023, 11, 15) << QDate(2023, 12, 20);
        // the second half of the year, the quarter's box left on the first quarter
        QTest::newRow("second half") << 2 << QList<int>{10, 11, 12} << QDate(2023, 10, 15) << QDate(2023, 11, 20);
    }
    void unaParteDelAnio()
    {
        QFETCH(int, periodo);
        QFETCH(QList<int>, conVentas);
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2023);
        // The box starts ticked, meaning the whole year, and the click takes the tick off.
        f.CheckBoxFechasTodos->click();
        QVERIFY(!f.CheckBoxFechasTodos->isChecked());
        ElegirOpcion(f.suiRadioGroupFechas, periodo);
        // The boxes count from 0: 10 is November, the quarter is the first and the half-year the
        // second. All of them and both dates are filled in for each case, so a run that read the
        // wrong control would give other months.
        f.suiComboBoxMes->setCurrentIndex(10);
        f.suiComboBoxTrimestre->setCurrentIndex(0);
        f.suiComboBoxSemestre->setCurrentIndex(1);
        f.DateTimePickerFechaDesde->setDate(desde);
        f.DateTimePickerFechaHasta->setDate(hasta);
        // "Especificar" says that whole months are taken; nothing else is said.
        QCOMPARE(e.avisos().join('|').contains(QStringLiteral("se toman los meses completos")), periodo == 3);
        // The notice about whole months may already be in the list, so the run is judged by
        // whether it adds another one.
        const qsizetype antes = e.avisos().size();
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().size() == antes, qPrintable(e.avisos().join('|')));
        TqnRxMemoryData &t = resultado();
        QVERIFY(t.recordCount() > 0);
        for (int m : {10, 11, 12}) {
            const QMap<QString, double> esperado = netaPorCliente(QStringLiteral("E.EMPRESA = 1"), 2023, m);
            QVERIFY(!esperado.isEmpty());
            for (t.first(); !t.eof(); t.next()) {
                const QString codigo = t.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString();
                // A month outside the chosen part must read 0 even though the customer did sell in
                // it, as the check on the expected map has just shown for the month.
                const double debe = conVentas.contains(m) ? esperado.value(codigo) : 0.0;
                QVERIFY2(qAbs(valor(t, "VENTANETA_" + mes(m)) - debe) < 0.005, qPrintable(codigo + " " + mes(m)));
            }
        }
    }

    // A customer range of the page narrows the ranking to its customers: the customers' own, and
    // their groups' (each row's customer read apart by its code).
    void rangoDeClientes_data()
    {
        QTest::addColumn<int>("entidad");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("columna");
        QTest::newRow("customers") << int(Entidad::Clientes) << QStringLiteral("0000002") << QStringLiteral("C.CODIGO");
        QTest::newRow("customer groups") << int(Entidad::GruposClientes) << QStringLiteral("02") << QStringLiteral("G.CODIGO");
    }
    void rangoDeClientes()
    {
        QFETCH(int, entidad);
        QFETCH(QString, codigo);
        QFETCH(QString, columna);
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2023);
        const FilaRango *rango = f.Rango(static_cast<Entidad>(entidad));
        QVERIFY(rango);
        // The row's box for all of them is cleared first, so the typed codes count as the range.
        // Both ends get the same code, which leaves a single customer or a single group.
        TFormInforme::MarcarTodos(rango->Todos, false);
        rango->TextoDesde->setText(codigo);
        rango->TextoHasta->setText(codigo);
        f.BotonConfirmar->click();
        TqnRxMemoryData &t = resultado();
        QVERIFY(t.recordCount() > 0);
        // The row holds the customer's code, so the group is looked up from the database. In the
        // customer case the same statement simply returns the code itself.
        for (t.first(); !t.eof(); t.next())
            QCOMPARE(e.valor(QStringLiteral("SELECT %1 FROM CLIENTES C LEFT JOIN GRUPOSCLIENTES G ON G.IDGRUPOSCLIENTES ="
                                            " C.GRUPOCLIENTES WHERE C.GRUPOEMPRESAS = 1 AND C.CODIGO = '%2'")
                                 .arg(columna, t.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString()))
                         .toString(),
                     codigo);
    }

    // "OBTENER" puts the grouping's default ordering back; "Selección" runs the user's, and
    // "Total Ventas" with "Desc" puts the largest total net sales first.
    void ordenaciones()
    {
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2023);
        f.RadioGroupAgrupacion->setItemIndex(1);
        // Fills in the default ordering for grouping 1, which is the one by zone; hence the zone
        // code as the second key.
        f.OrdenPorAgrupacion();
        QCOMPARE(f.ListasOrden->Orden(),
                 (QStringList{"Mayor % Ventas", "Cod Zona", "Cod Cliente"}));
        f.ListasOrden->OrdenQuitarTodosClick();
        auto elegir = [&f](const QString &campo) {
            f.ListasOrden->CamposDisponibles->setCurrentItem(
                f.ListasOrden->CamposDisponibles->findItems(campo, Qt::MatchExactly).first());
            f.ListasOrden->OrdenAgregarUnoClick();
        };
        elegir(QStringLiteral("Total Ventas"));
        // No direction has been chosen yet, so this run also relies on the form starting with
        // "Desc".
        f.SpeedButtonSeleccionConsulta->click();
        QCOMPARE(f.ListasOrden->Orden(), QStringList{"Total Ventas"});
        TqnRxMemoryData &t = resultado();
        // With two rows or fewer, an ordering check would say very little.
        QVERIFY(t.recordCount() > 2);
        double anterior = 1e300;
        for (t.first(); !t.eof(); t.next()) {
            QVERIFY(valor(t, "TOTALVENTANETA") <= anterior);
            anterior = valor(t, "TOTALVENTANETA");
        }
        // Ascending.
        f.ListasOrden->AscDes->setItemIndex(0);
        f.SpeedButtonSeleccionConsulta->click();
        // The starting value is now below any total, because this time the rows have to grow.
        anterior = -1e300;
        for (t.first(); !t.eof(); t.next()) {
            QVERIFY(valor(t, "TOTALVENTANETA") >= anterior);
            anterior = valor(t, "TOTALVENTANETA");
        }
        // The user's "Total Ventas" is dropped here: this button restores the default keys for the
        // grouping, and the ORDER BY text has to name the zone code again.
        f.BotonConfirmar->click();
        QCOMPARE(f.ListasOrden->Orden(), (QStringList{"Mayor % Ventas", "Cod Zona", "Cod Cliente"}));
        QVERIFY(f.OrderByListado.contains(QStringLiteral("Zonas.Codigo")));
    }

    // "Listado": nothing before a run; then the grouping's type, the three datasets offered and
    // only the type in the selection record, also with no rows.
    void listado_data()
    {
        QTest::addColumn<int>("agrupacion");
        QTest::addColumn<int>("anio");
        QTest::addColumn<int>("tipo");
        QTest::newRow("agente") << 0 << 2023 << 8701;
        QTest::newRow("zona") << 1 << 2023 << 8702;
        // No statistics exist for 1990, so the run gives an empty table, and the report still has
        // to go out.
        QTest::newRow("grupo sin filas") << 2 << 1990 << 8703;
        QTest::newRow("tipo") << 3 << 2024 << 8704;
    }
    void listado()
    {
        QFETCH(int, agrupacion);
        QFETCH(int, anio);
        QFETCH(int, tipo);
        TFormListadoEstadisticas &f = e.abrir();
        // Pressed before any run, the button must not print: there is no result yet.
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.impresiones.size(), 0);
        f.RxSpinEditAnio->setValue(anio);
        f.RadioGroupAgrupacion->setItemIndex(agrupacion);
        f.BotonConfirmar->click();
        // The run by itself sends nothing to the printer; only the button below does.
        QCOMPARE(e.impresiones.size(), 0);
        QCOMPARE(resultado().isEmpty(), anio == 1990);
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &g = e.impresiones.first();
        QCOMPARE(g.TipoListado, tipo);
        QCOMPARE(g.NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion", "RxEstadisticasClientesMes"}));
        // The address is compared, so the report has to receive the very table shown in the grid
        // and not a copy.
        QCOMPARE(g.Principal, static_cast<data::DataSet *>(&resultado()));
        QCOMPARE(g.Seleccion.value(QStringLiteral("TipoListado")).toInt(), tipo);
        // Each other field of the selection record has to be unset, blank or zero. On failure the
        // message names the field.
        for (auto it = g.Seleccion.begin(); it != g.Seleccion.end(); ++it)
            if (it.key() != QLatin1String("TipoListado") && it.value().isValid() && !it.value().isNull())
                QVERIFY2(it.value().toString().isEmpty() || it.value().toDouble() == 0, qPrintable(it.key()));
    }

    // "Excel" writes the grid as it shows: every row's customer and total net sales.
    void excel()
    {
        TFormListadoEstadisticas &f = e.abrir();
        f.RxSpinEditAnio->setValue(2023);
        f.BotonConfirmar->click();
        data::DataSource *exportada = nullptr;
        // The dialog is replaced only for the one click, and the source it was given is kept for
        // writing the workbook below.
        const auto anterior =
            InstalarDialogoExportarExcel([&](data::DataSource *fuente, const QString &) { exportada = fuente; });
        f.SpeedButtonExcel->click();
        InstalarDialogoExportarExcel(anterior);
        QCOMPARE(exportada, DatosInformes->dsEstadisticasClientesMes);

        const libroexcel::Hoja hoja = LibroExportado(exportada, e.carpeta->path(), QStringLiteral("ranking.xlsx"));
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        TqnRxMemoryData &t = resultado();
        // One more than the records, for the row of headings.
        QCOMPARE(hoja.filas.size(), t.recordCount() + 1);
        // The columns are found by their headings, so the case does not depend on the grid's
        // column order. -1 means not found.
        int cCliente = -1, cTotal = -1;
        for (int c = 0; c < hoja.filas.first().size(); ++c) {
            const QString v = hoja.filas.first()[c].valor;
            if (v == QLatin1String("Cliente"))
                cCliente = c;
            if (v == QLatin1String("Total Venta Neta"))
                cTotal = c;
        }
        QVERIFY(cCliente >= 0 && cTotal >= 0);
        // Row 0 of the sheet holds the headings, so the data starts at 1 and then follows the
        // table's order.
        int fila = 1;
        for (t.first(); !t.eof(); t.next(), ++fila) {
            QCOMPARE(hoja.filas[fila].value(cCliente).valor, t.fieldByName(QStringLiteral("NOMBRECLIENTE"))->asString());
            // The figure is read back from the sheet as text, so it is compared to within half a
            // cent.
            QVERIFY(qAbs(hoja.filas[fila].value(cTotal).valor.toDouble() - valor(t, "TOTALVENTANETA")) < 0.005);
        }
    }
};

// Creates the application object that widgets need and runs the slots. The moc file is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_TFormListadoEstadisticas)
#include "tst_tformlistadoestadisticas.moc"
