/*
 * Checks the listing of the day's collections at two levels. The first tests fill a
 * SeleccionCobrosDia, run its statement on the shared query qCobrosDIA and compare the rows with a
 * separate query over the same tables, or load the selection record and read its fields. The later
 * ones open the form, work its controls and look at the rows, the warnings and the recorded
 * prints. Several tests change the movements first, before the form is opened or the statement
 * run, so that the expected rows are known.
 */
#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/modules/tqnibquerycalculada.h"
#include "reports/cobros/cobrosdia/tformlistadocobrosdeldia.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/pulsaciones.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QtTest>

#include <functional>

namespace {

using Ajuste = std::function<void(SeleccionCobrosDia &)>;

// The movements of company 3 of the test database (the month before 8 January 2024) that the
// statement must give, worked out by a query of the test's own over the same tables.
const char *const kPropia =
    "SELECT MC.NUMEROMOVIMIENTO FROM MOVIMIENTOSCOBRO MC"
    " LEFT JOIN DOCUMENTOSCOBRO D ON D.IDDOCUMENTOSCOBRO = MC.DOCUMENTOORIGENCOBRO"
    " LEFT JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = MC.FACTURALIQUIDACION"
    " LEFT JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA"
    " LEFT JOIN FORMASPAGO P ON P.IDFORMASPAGO = F.FORMAPAGO"
    " LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = MC.CLIENTEORIGEN"
    " LEFT JOIN BANCOS BA ON BA.IDBANCOS = MC.BANCO"
    " LEFT JOIN CARTERAS CT ON CT.IDCARTERAS = D.CARTERA"
    " LEFT JOIN AGENTESVENTA AV ON AV.IDAGENTESVENTA = D.AGENTECOBRO"
    " WHERE MC.EMPRESA = 3 AND MC.FECHAMOVIMIENTO >= '2023-12-01' AND MC.FECHAMOVIMIENTO < '2024-02-01' AND (%1)"
    " ORDER BY MC.NUMEROMOVIMIENTO";

// The selection the statement tests start from. Its hours are uneven on purpose: it starts at
// 15:00 and ends at 00:00, while the expected rows go from the midnight of 1 December to the end
// of 31 January. The statement must therefore use whole days and drop the hours.
SeleccionCobrosDia base()
{
    SeleccionCobrosDia s;
    s.Empresa = 3;
    s.FechaInicio = QDateTime(QDate(2023, 12, 1), QTime(15, 0));
    s.FechaFin = QDateTime(QDate(2024, 1, 31), QTime(0, 0));
    return s;
}

} // namespace

// Lets a test row carry a function as data, so each row can describe its own change to the
// selection.
Q_DECLARE_METATYPE(Ajuste)

class tst_TFormListadoCobrosDelDia : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoCOBROSDELDIA> e;

    // The rows the form's run left, as agent code / movement number, in their order.
    static QStringList agenteYMovimiento()
    {
        // Reads the query as the run left it, still open, and leaves it at its end.
        TqnIBQueryCalculada &q = *DatosInformes->qCobrosDIA;
        QStringList filas;
        for (q.first(); !q.eof(); q.next())
            filas << q.fieldByName("CODIGOAGENTE")->asString() + "/" + q.fieldByName("NUMEROMOVIMIENTO")->asString();
        return filas;
    }

    // The movement numbers the statement of a selection gives, in its order.
    QList<int> numeros(const SeleccionCobrosDia &s)
    {
        // The form's runs use this same query object. It is closed and unprepared before it gets
        // the statement of this selection, and closed again at the end so the next call starts
        // clean.
        TqnIBQueryCalculada &q = *DatosInformes->qCobrosDIA;
        q.close();
        q.unprepare();
        ConsultaCobrosDia(s).aplicar(q);
        q.open();
        QList<int> l;
        for (q.first(); !q.eof(); q.next())
            l << q.fieldByName("NUMEROMOVIMIENTO")->asInteger();
        q.close();
        return l;
    }
    // The expected movement numbers for a condition. The condition goes inside parentheses in
    // kPropia: without them, one such as "S.CODIGO = 'R' OR D.SERIE = 'R'" would let in movements
    // of other companies and dates. "1 = 1" gives the two whole months.
    QList<int> propios(const QString &condicion, const QString &orden = {})
    {
        QString sql = QString::fromLatin1(kPropia).arg(condicion);
        // An order given by the caller takes the place of the one by movement number.
        if (!orden.isEmpty())
            sql.replace(QStringLiteral("ORDER BY MC.NUMEROMOVIMIENTO"), QStringLiteral("ORDER BY ") + orden);
        return e.modulos.leer(sql, {}, [](fb::Statement &st) { return st.value(0).toInt(); });
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar({}, 3); }
    void cleanup() { e.liberar(); }

    // Each row pairs a change to base() with the SQL condition that must select the same
    // movements. The codes exist in the test data, since conditions() refuses an empty result.
    void conditions_data()
    {
        QTest::addColumn<Ajuste>("ajuste");
        QTest::addColumn<QString>("condicion");
        QTest::newRow("customers 0000002") << Ajuste([](SeleccionCobrosDia &s) {
            s.ClientesTodos = false;
            s.ClienteDesde = s.ClienteHasta = "0000002";
        }) << "CL.CODIGO = '0000002'";
        QTest::newRow("customers from 0000002, empty to: no upper bound") << Ajuste([](SeleccionCobrosDia &s) {
            s.ClientesTodos = false;
            s.ClienteDesde = "0000002";
        }) << "CL.CODIGO >= '0000002'";
        QTest::newRow("customers up to 0000001, empty from") << Ajuste([](SeleccionCobrosDia &s) {
            s.ClientesTodos = false;
            s.ClienteHasta = "0000001";
        }) << "CL.CODIGO <= '0000001'";
        QTest::newRow("bank 02") << Ajuste([](SeleccionCobrosDia &s) {
            s.BancosTodos = false;
            s.BancoDesde = s.BancoHasta = "02";
        }) << "BA.CODIGO = '02'";
        QTest::newRow("portfolios 02 to 03") << Ajuste([](SeleccionCobrosDia &s) {
            s.CarterasTodas = false;
            s.CarteraDesde = "02";
            s.CarteraHasta = "03";
        }) << "CT.CODIGO BETWEEN '02' AND '03'";
        QTest::newRow("agent 01") << Ajuste([](SeleccionCobrosDia &s) {
            s.AgentesTodos = false;
            s.AgenteDesde = s.AgenteHasta = "01";
        }) << "AV.CODIGO = '01'";
        QTest::newRow("payment methods from R") << Ajuste([](SeleccionCobrosDia &s) {
            s.FormasPagoTodas = false;
            s.FormaPagoDesde = "R";
        }) << "P.CODIGO >= 'R'";
        // A movement counts when either its invoice or its collection document has the series, so
        // the condition joins both with OR.
        QTest::newRow("series R: the collection document's") << Ajuste([](SeleccionCobrosDia &s) {
            s.SeriesTodas = false;
            s.SerieFacturaDesde = s.SerieFacturaHasta = "R";
        }) << "S.CODIGO = 'R' OR D.SERIE = 'R'";
        QTest::newRow("series A: the invoice's or the document's") << Ajuste([](SeleccionCobrosDia &s) {
            s.SeriesTodas = false;
            s.SerieFacturaDesde = s.SerieFacturaHasta = "A";
        }) << "S.CODIGO = 'A' OR D.SERIE = 'A'";
        // The series need both ends before they filter, unlike customers and payment methods,
        // where a single end makes an open range.
        QTest::newRow("series with one end: no condition") << Ajuste([](SeleccionCobrosDia &s) {
            s.SeriesTodas = false;
            s.SerieFacturaDesde = "R";
        }) << "1 = 1";
        QTest::newRow("a ticked box leaves its range out") << Ajuste([](SeleccionCobrosDia &s) {
            s.BancoDesde = s.BancoHasta = "02";
        }) << "1 = 1";
        // By the clock this period is reversed, from 12:00 to 08:00 of the same day. It still has
        // to give the whole of 29 December, because just the dates count.
        QTest::newRow("one day: from its start to its end")
            << Ajuste([](SeleccionCobrosDia &s) {
                   s.FechaInicio = QDateTime(QDate(2023, 12, 29), QTime(12, 0));
                   s.FechaFin = QDateTime(QDate(2023, 12, 29), QTime(8, 0));
               })
            << "MC.FECHAMOVIMIENTO >= '2023-12-29' AND MC.FECHAMOVIMIENTO < '2023-12-30'";
        QTest::newRow("Cobros") << Ajuste([](SeleccionCobrosDia &s) { s.Tipo = TipoMovimiento::Cobros; })
                                << "MC.ESTADO IN ('C', 'CV', 'CF')";
        QTest::newRow("Devoluciones") << Ajuste([](SeleccionCobrosDia &s) { s.Tipo = TipoMovimiento::Devoluciones; })
                                      << "MC.ESTADO = 'D'";
        QTest::newRow("Anticipos") << Ajuste([](SeleccionCobrosDia &s) { s.Tipo = TipoMovimiento::Anticipos; })
                                   << "MC.ESTADO IN ('AL', 'CAL', 'AA', 'CAA', 'AP', 'CAP')";
        // The statement adds no filter for this kind, so the whole period comes back; the form
        // keeps its button disabled.
        QTest::newRow("Pagos: no condition") << Ajuste([](SeleccionCobrosDia &s) { s.Tipo = TipoMovimiento::Pagos; })
                                             << "1 = 1";
    }

    void conditions()
    {
        QFETCH(Ajuste, ajuste);
        QFETCH(QString, condicion);
        SeleccionCobrosDia s = base();
        ajuste(s);
        QList<int> obtenidos = numeros(s);
        // The statement gives its own order and the expected list goes by movement number. Here
        // just the set of movements matters; kindsAndOrders checks the order.
        std::sort(obtenidos.begin(), obtenidos.end());
        const QList<int> esperados = propios(condicion);
        QCOMPARE(obtenidos, esperados);
        // Two empty lists would also be equal, so a condition that matches nothing would prove
        // nothing.
        QVERIFY(!esperados.isEmpty());
        // Each condition that is applied narrows the month's movements.
        if (condicion != QLatin1String("1 = 1"))
            QVERIFY(esperados.size() < propios(QStringLiteral("1 = 1")).size());
    }

    // The bank's name comes from the bank, also for movements that keep no name of their own.
    void bankNameIsTheBanksOwn()
    {
        // With the copies of the name cleared, a name in the result can come from nowhere but the
        // bank's own row.
        e.modulos.ejecutar("UPDATE MOVIMIENTOSCOBRO SET NOMBREBANCO = NULL WHERE EMPRESA = 3 AND BANCO IS NOT NULL");
        TqnIBQueryCalculada &q = *DatosInformes->qCobrosDIA;
        q.close();
        q.unprepare();
        ConsultaCobrosDia(base()).aplicar(q);
        q.open();
        int conBanco = 0;
        for (q.first(); !q.eof(); q.next()) {
            const QList<QString> propio = e.modulos.leer(
                QStringLiteral("SELECT B.NOMBRE FROM MOVIMIENTOSCOBRO MC JOIN BANCOS B ON B.IDBANCOS = MC.BANCO "
                               "WHERE MC.IDMOVIMIENTOSCOBRO = %1")
                    .arg(q.fieldByName("IDMOVIMIENTOSCOBRO")->asInteger()),
                {}, [](fb::Statement &st) { return st.value(0).toString(); });
            // A movement without a bank finds no row in the join, so value(0) is an empty string
            // and the query must give an empty name for it.
            QCOMPARE(q.fieldByName("NOMBREBANCO")->asString(), propio.value(0));
            conBanco += propio.isEmpty() ? 0 : 1;
        }
        q.close();
        // At least one row must have had a bank, or the loop would have compared empty names
        // alone.
        QVERIFY(conBanco > 0);
    }

    // For each kind of listing, by code and by name: the SQL order, the text that describes it and
    // the heading of the variable column.
    void kindsAndOrders_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("porNombre");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        // The date and then the movement number end each order, after the columns of the kind.
        const QString fn = QStringLiteral("MC.FECHAMOVIMIENTO, MC.NUMEROMOVIMIENTO");
        QTest::newRow("agents by code") << 0 << false << "AV.CODIGO, " + fn
                                        << "Por: Cód. Agente, Fecha Movimiento, Nº. Movimiento" << "Agente";
        QTest::newRow("agents by name") << 0 << true << "AV.NOMBRE, " + fn
                                        << "Por: Nombre Agente, Fecha Movimiento, Nº. Movimiento" << "Agente";
        QTest::newRow("customers by code")
            << 1 << false << "CL.CODIGO, BA.CODIGO, " + fn
            << "Por: Cód. Cliente, Cód. Banco, Fecha Movimiento, Nº. Movimiento" << "Cliente";
        QTest::newRow("customers by name")
            << 1 << true << "CL.NOMBRE, BA.CODIGO, " + fn
            << "Por: Nombre Cliente, Cód. Banco, Fecha Movimiento, Nº. Movimiento" << "Cliente";
        // These two kinds have no order by name: the flag takes both values and the expected
        // order, text and heading stay the same.
        for (bool nombre : {false, true}) {
            QTest::addRow("portfolio and payment method, %s", nombre ? "name" : "code")
                << 2 << nombre << "CT.CODIGO, P.CODIGO, " + fn
                << "Por: Cód. Cartera, Cód. Forma Pago, Fecha Movimiento, Nº. Movimiento" << "";
            QTest::addRow("bank, portfolio and payment method, %s", nombre ? "name" : "code")
                << 3 << nombre << "BA.CODIGO, CT.CODIGO, P.CODIGO, " + fn
                << "Por: Cód. Banco, Cód. Cartera, Cód. Forma Pago, Fecha Movimiento, Nº. Movimiento" << "";
        }
    }

    void kindsAndOrders()
    {
        QFETCH(int, tipo);
        QFETCH(bool, porNombre);
        QFETCH(QString, orden);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        SeleccionCobrosDia s = base();
        s.TipoListado = tipo;
        s.PorNombre = porNombre;
        // Compared without sorting, since the order is what is tested.
        QCOMPARE(numeros(s), propios(QStringLiteral("1 = 1"), orden));
        // The order must differ from the plain one by movement number, otherwise a statement that
        // ignored the kind would pass as well.
        QVERIFY(numeros(s) != propios(QStringLiteral("1 = 1")));
        QCOMPARE(TextoOrdenCobros(s), texto);
        QCOMPARE(TipoListadoDe(s).TituloTextoVariable, titulo);
    }

    // The flags that each kind sets in the selection record; the test expects 0 in the other flags
    // of its list.
    void selectionRecordFlags_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("marcados");
        QTest::newRow("agents") << 0 << QStringList{"TotalizarPorAgenteCliente"};
        QTest::newRow("customers") << 1 << QStringList{"TotalizarPorTipoCliente"};
        QTest::newRow("portfolio") << 2 << QStringList{"TotalizarPorCartera", "TotalizarPorFormaPagoCliente"};
        QTest::newRow("bank") << 3
                              << QStringList{"TotalizarPorAsunto", "TotalizarPorCartera", "TotalizarPorFormaPagoCliente"};
    }

    void selectionRecordFlags()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, marcados);
        SeleccionCobrosDia s = base();
        s.TipoListado = tipo;
        // The ends are filled unevenly, some with a from, some with a to, and the agents with two
        // different names. A field copied from the wrong end then gives a different value.
        s.ClienteDesde = "0000001";
        s.NombreClienteDesde = "Bar Muñoz";
        s.AgenteDesde = "01";
        s.AgenteHasta = "02";
        s.NombreAgenteDesde = "Agente Norte";
        s.NombreAgenteHasta = "Agente Sur";
        s.FormaPagoDesde = "CON";
        s.SerieFacturaHasta = "R";
        DatosInformes->CargarRxDatosSeleccion(ArgumentosCobrosDia(s, "DEMO"));
        data::DataSet &r = *DatosInformes->RxDatosSeleccion;
        // The number stays 251 for the four kinds; what tells them apart in the record is the set
        // of flags and the order text.
        QCOMPARE(r.fieldByName("TipoListado")->asInteger(), 251);
        QCOMPARE(r.fieldByName("Usuario")->asString(), QString("DEMO"));
        // The record keeps the dates as they were selected, hours included: the start is still
        // 15:00 here, though the statement reads from midnight.
        QCOMPARE(r.fieldByName("FechaDesde")->asDateTime(), s.FechaInicio);
        QCOMPARE(r.fieldByName("FechaHasta")->asDateTime(), s.FechaFin);
        QCOMPARE(r.fieldByName("CodigoClienteDesde")->asString(), QString("0000001"));
        QCOMPARE(r.fieldByName("NombreClienteDesde")->asString(), QString("Bar Muñoz"));
        QCOMPARE(r.fieldByName("CodigoAgenteDesde")->asString(), QString("01"));
        QCOMPARE(r.fieldByName("CodigoAgenteHasta")->asString(), QString("02"));
        // Each end of the agents' range heads with its own name.
        QCOMPARE(r.fieldByName("NombreAgenteDesde")->asString(), QString("Agente Norte"));
        QCOMPARE(r.fieldByName("NombreAgenteHasta")->asString(), QString("Agente Sur"));
        QCOMPARE(r.fieldByName("CodigoFormaPagoDesde")->asString(), QString("CON"));
        QCOMPARE(r.fieldByName("CodigoSerieHasta")->asString(), QString("R"));
        QCOMPARE(r.fieldByName("TipoOrdenacion")->asString(), TextoOrdenCobros(s));
        // Walks the whole list, not just the expected flags, so a flag set by mistake is found.
        // TotalizarPorGrupoCliente is in no row's list and has to be 0 for each kind.
        const QStringList todos = {"TotalizarPorAgenteCliente", "TotalizarPorTipoCliente", "TotalizarPorCartera",
                                   "TotalizarPorFormaPagoCliente", "TotalizarPorAsunto", "TotalizarPorGrupoCliente"};
        for (const QString &f : todos)
            QCOMPARE(r.fieldByName(f)->asInteger(), marcados.contains(f) ? 1 : 0);
        // These two are set whatever the kind.
        QCOMPARE(r.fieldByName("TotalizarPorArticulo")->asInteger(), 1);
        QCOMPARE(r.fieldByName("TotalizarPorFamilia")->asInteger(), 1);
    }

    void onShowingARunListsTodaysMovementsByAgentAndPrints()
    {
        // Three movements go to noon today. Two others stand just outside the run: 903 at
        // yesterday + 0.99 of a day, which is 23:45:36, and 101 at 02:24 today but of company 2.
        e.modulos.ejecutar({"UPDATE MOVIMIENTOSCOBRO SET FECHAMOVIMIENTO = CAST('TODAY' AS DATE) + 0.5"
                            " WHERE EMPRESA = 3 AND NUMEROMOVIMIENTO IN (901, 902, 911)",
                            "UPDATE MOVIMIENTOSCOBRO SET FECHAMOVIMIENTO = CAST('YESTERDAY' AS DATE) + 0.99"
                            " WHERE EMPRESA = 3 AND NUMEROMOVIMIENTO = 903",
                            "UPDATE MOVIMIENTOSCOBRO SET FECHAMOVIMIENTO = CAST('TODAY' AS DATE) + 0.1"
                            " WHERE EMPRESA = 2 AND NUMEROMOVIMIENTO = 101"});
        auto &f = e.abrir();
        f.BotonConfirmar->click();
        // The form opens on the kind by agents, by code: agent 01 with 901 and 911, then agent 02
        // with 902. Neither 903 nor the movement of company 2 may appear.
        QCOMPARE(agenteYMovimiento(), (QStringList{"01/901", "01/911", "02/902"}));
        QCOMPARE(f.PageControlOpciones->currentWidget(), f.TabSheetDetalle);
        QVERIFY(!f.PanelEspera->isVisible());
        QCOMPARE(e.impresiones.size(), 1);
        // Refers to an element of the list of prints, which the second run makes longer, so it is
        // read before that run and not after it.
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, 251);
        QCOMPARE(p.NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion", "qCobrosDIA"}));
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(DatosInformes->qCobrosDIA));
        QCOMPARE(p.Seleccion.value("TituloTextoVariable").toString(), QString("Agente"));
        QCOMPARE(p.Seleccion.value("TotalizarPorAgenteCliente").toInt(), 1);
        // No date control was touched: the period starts at today's midnight by itself.
        QCOMPARE(p.Seleccion.value("FechaDesde").toDateTime(), QDate::currentDate().startOfDay());
        // The kind by customers, by name: the next run orders and heads by it.
        f.RadioGroupTipoListado->setItemIndex(1);
        f.OrdenarPor->setCurrentIndex(1);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 2);
        QCOMPARE(e.impresiones.last().Seleccion.value("TituloTextoVariable").toString(), QString("Cliente"));
        QCOMPARE(e.impresiones.last().Seleccion.value("TotalizarPorTipoCliente").toInt(), 1);
        // the result page heads with the kind and the order of that run
        QCOMPARE(f.LabelTipoListado->text(), QString("Por Clientes"));
        QCOMPARE(f.LabelOrdenaporPor->text(), QString("Nombre Cliente, Cód. Banco, Fecha Movimiento, Nº. Movimiento"));
    }

    void paymentsItemIsDisabled()
    {
        auto &f = e.abrir();
        // The buttons are taken by position, in the order in which they were added to the group;
        // the third is the one for payments.
        const auto botones = f.RGTiposDocumentos->findChildren<QAbstractButton *>();
        QCOMPARE(botones.size(), 5);
        QVERIFY(botones.at(0)->isEnabled());
        QVERIFY(!botones.at(2)->isEnabled());
        // The leading spaces are part of the caption, so the comparison includes them.
        QCOMPARE(botones.at(2)->text(), QString("   Pagos"));
    }

    void aFailedRunShowsTheErrorHidesThePanelAndDoesNotPrint()
    {
        // Renaming a column that the statement reads makes the real query fail, so the error takes
        // the form's own path with nothing simulated.
        e.modulos.ejecutar("ALTER TABLE MOVIMIENTOSCOBRO ALTER COLUMN OBSERVACIONESMOVIMIENTO TO OBSERVACIONESM");
        auto &f = e.abrir();
        f.BotonConfirmar->click();
        QVERIFY(!e.avisos().isEmpty());
        QVERIFY(e.avisos().last().contains("Se produjo un error al realizar la consulta"));
        // The waiting panel has to go on the failing path too, or it would stay over the form
        // after the message.
        QVERIFY(!f.PanelEspera->isVisible());
        QVERIFY(e.impresiones.isEmpty());
    }

    // The designed columns of the movements' date and state, sized when the form was made, fit
    // the values of a run: a date with its time and the longest state name show whole.
    void dateAndStateColumnsFitTheirValues()
    {
        // Movements stamped with a time of day, as they are entered.
        e.modulos.ejecutar({"UPDATE MOVIMIENTOSCOBRO SET FECHAMOVIMIENTO = CAST(FECHAMOVIMIENTO AS DATE) + 0.4461"
                            " WHERE EMPRESA = 3"});
        auto &f = e.abrir();
        f.suiRadioGroupFechas->setItemIndex(3);
        // The handler is called by hand after the index is set, so that the form reacts as it
        // would to a click. The two dates come after it, once the free range is chosen.
        f.suiRadioGroupFechas->OnClick();
        f.DateTimePickerFechaDesde->setDate(QDate(2023, 12, 1));
        f.DateTimePickerFechaHasta->setDate(QDate(2024, 1, 31));
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'|')));
        TqnDBGrid &g = *f.qnDBGridCobros;
        TqnIBQueryCalculada &q = *DatosInformes->qCobrosDIA;
        // Checked before the loops, which would pass without measuring anything if the run gave no
        // rows.
        QVERIFY(q.recordCount() > 3);
        // Gathers the state texts that were measured, so that the last check can tell whether the
        // longest name was among them.
        QSet<QString> estados;
        for (const char *campo : {"FECHA", "ESTADO"}) {
            // The column is looked up by its field name, so the test doesn't depend on the order
            // of the columns. Some columns may have no field, hence the null check; -1 means that
            // none matched.
            int columna = -1;
            for (int c = 0; c < g.model()->columnCount(); ++c)
                if (g.campoColumna(c) && g.campoColumna(c)->fieldName() == QLatin1String(campo))
                    columna = c;
            QVERIFY2(columna >= 0, campo);
            for (int fila = 0; fila < q.recordCount(); ++fila) {
                const QString texto = e.textoRejilla(g, fila, QLatin1String(campo));
                if (QLatin1String(campo) == QLatin1String("ESTADO"))
                    estados.insert(texto);
                // What the cell's painter needs to show the text whole: its margins, and the bold
                // type of the current row.
                const QModelIndex celda = g.model()->index(fila, columna);
                QStyleOptionViewItem opcion;
                opcion.initFrom(&g);
                opcion.rect = g.visualRect(celda);
                // The width comes from the delegate that paints this very cell, so it includes
                // whatever that delegate adds to the text.
                const int necesario = g.itemDelegateForIndex(celda)->sizeHint(opcion, celda).width();
                QVERIFY2(necesario <= g.columnWidth(columna),
                         qPrintable(QStringLiteral("%1 '%2': %3 px, needs %4").arg(QLatin1String(campo), texto)
                                        .arg(g.columnWidth(columna)).arg(necesario)));
            }
        }
        // The longest names are among the rows: an advance on a delivery note.
        QVERIFY2(estados.contains(QStringLiteral("Anticipo Albarán")), qPrintable(QStringList(estados.values()).join(u'|')));
    }

    // Shown, the form heads with its whole title and offers the current month: "Mes" chosen
    // without touching the list lists this month, from its first day to its last.
    void onShowingTheTitleAndTheCurrentMonth()
    {
        auto &f = e.abrir();
        QCOMPARE(f.fcLabelTitulo->text(), QStringLiteral("Listado de COBROS DEL DIA - SEMANA - MES"));
        const QDate hoy = QDate::currentDate();
        // The list counts months from 0: in May the index is 4.
        QCOMPARE(f.suiComboBoxMes->currentIndex(), hoy.month() - 1);
        f.suiRadioGroupFechas->setItemIndex(2);
        // Called straight after choosing "Mes", without touching the month list, so the period has
        // to come from the month offered on showing.
        f.CambiarPeriodo(ControlPeriodo::Mes);
        QCOMPARE(f.FechaInicio.date(), QDate(hoy.year(), hoy.month(), 1));
        QCOMPARE(f.FechaFin.date(), QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    }

    void monthChosenThenDayPickerChanged()
    {
        auto &f = e.abrir();
        // Index 1 is February. The year is the current one, because the day picker still stands on
        // today.
        f.suiComboBoxMes->setCurrentIndex(1);
        f.suiRadioGroupFechas->setItemIndex(2);
        f.CambiarPeriodo(ControlPeriodo::Mes);
        QCOMPARE(f.FechaInicio.date(), QDate(QDate::currentDate().year(), 2, 1));
        // Setting the date is enough to change the period; no call to CambiarPeriodo is needed
        // here.
        f.DateTimePickerDia->setDate(QDate(2023, 12, 29));
        QCOMPARE(f.FechaInicio.date(), QDate(2023, 12, 29));
        QCOMPARE(f.FechaFin.date(), QDate(2023, 12, 29));
        // The choice still says "Mes" while the period is that of the day. The period follows the
        // control touched last, so it can't be worked out again from the chosen button.
        QCOMPARE(f.suiRadioGroupFechas->ItemIndex(), 2);
        f.BotonConfirmar->click();
        TqnIBQueryCalculada &q = *DatosInformes->qCobrosDIA;
        QStringList filas;
        for (q.first(); !q.eof(); q.next())
            filas << q.fieldByName("NUMEROMOVIMIENTO")->asString();
        // For this change CalcularPeriodo gives the same instant as start and end. The statement
        // widens it to the whole day, and so movement 904 is found.
        QCOMPARE(filas, QStringList{"904"});
    }

    // The check compares the period the statement reads, whichever control set it last: the
    // pickers edited while "Día" stays chosen, reversed, are refused; a day chosen after them is
    // a period in order again.
    void thePeriodCheckedIsTheOneTheStatementReads()
    {
        auto &f = e.abrir();
        QCOMPARE(f.suiRadioGroupFechas->ItemIndex(), 0);
        f.DateTimePickerFechaHasta->setDate(QDate(2026, 12, 1));
        // Each picker moves its own end of the period. With the end already on 1 December, this
        // start on the 20th leaves them reversed, and the form accepts that until the run is asked
        // for.
        f.DateTimePickerFechaDesde->setDate(QDate(2026, 12, 20));
        QCOMPARE(f.suiRadioGroupFechas->ItemIndex(), 0);
        QCOMPARE(f.FechaInicio.date(), QDate(2026, 12, 20));
        // The message gives both dates as day/month/year, taken from the period itself and not
        // from the chosen button.
        QCOMPARE(f.ErrorSeleccion(),
                 QString("Periodo: la fecha 'Desde' (20/12/2026) es posterior a la fecha 'Hasta' (01/12/2026)."));
        f.BotonConfirmar->click();
        // The check comes before the query is opened: a refused run leaves no rows and prints
        // nothing.
        QVERIFY(DatosInformes->qCobrosDIA->isActive() == false);
        QVERIFY(e.impresiones.isEmpty());
        QVERIFY(e.avisos().join(u'\n').contains("Periodo"));
        // The day picker replaces both ends at once, which puts the period in order again.
        f.DateTimePickerDia->setDate(QDate(2026, 12, 5));
        QVERIFY(f.ErrorSeleccion().isEmpty());
    }

    // A date typed over the whole text of a picker (Ctrl+A, then the date, with or without its
    // separators) is the period the first press of the button runs and prints.
    void aDateTypedOverThePickerRunsAtTheFirstPress_data()
    {
        // The same date, 2 December 2023, typed in the two ways the picker has to understand.
        QTest::addColumn<QString>("tecleado");
        QTest::newRow("with separators") << QStringLiteral("02/12/2023");
        QTest::newRow("digits only") << QStringLiteral("02122023");
    }

    void aDateTypedOverThePickerRunsAtTheFirstPress()
    {
        QFETCH(QString, tecleado);
        auto &f = e.abrir();
        f.suiRadioGroupFechas->setItemIndex(3);
        f.suiRadioGroupFechas->OnClick();
        // The starting date is far from the typed one, so a run that missed the typing would begin
        // in January 2023 and fail the checks on the date and on the count.
        f.DateTimePickerFechaDesde->setDate(QDate(2023, 1, 1));
        f.DateTimePickerFechaHasta->setDate(QDate(2024, 1, 31));
        // The window is made active and the picker given the focus before the keys are sent, as
        // when a user types there.
        f.activateWindow();
        f.DateTimePickerFechaDesde->setFocus();
        QTest::keyClick(f.DateTimePickerFechaDesde, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.DateTimePickerFechaDesde, tecleado);
        // The picker holds the new date while it still has the focus, before anything else is
        // pressed.
        QCOMPARE(f.DateTimePickerFechaDesde->date(), QDate(2023, 12, 2));
        // Sends a mouse press and release, where click() would run the button without any mouse
        // event. This is what a user does straight after typing.
        QTest::mouseClick(f.BotonConfirmar, Qt::LeftButton);
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'|')));
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.first().Seleccion.value("FechaDesde").toDateTime().date(), QDate(2023, 12, 2));
        // The rows are the movements of the typed period, counted apart.
        const int esperadas = e.valor("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO WHERE EMPRESA = 3"
                                      " AND FECHAMOVIMIENTO >= '2023-12-02' AND FECHAMOVIMIENTO < '2024-02-01'")
                                  .toInt();
        // A count of 0 would match a run that listed nothing.
        QVERIFY(esperadas > 0);
        QCOMPARE(DatosInformes->qCobrosDIA->recordCount(), esperadas);
    }

    // The ranges' columns are headed "Desde" and "Hasta", above the from and the to edits of
    // every range, first to last.
    void theRangesColumnsAreHeaded()
    {
        auto &f = e.abrir();
        // The edits must sit in a grid for positions to mean anything; with another layout the
        // cast gives null and the next check stops the test.
        auto *g = qobject_cast<QGridLayout *>(f.ClientesDesde->parentWidget()->layout());
        QVERIFY(g);
        // The position of a widget in the grid, with the row as first and the column as second.
        const auto posicion = [g](QWidget *w) { return PosicionEnRejilla(g, w); };
        QMap<QString, std::pair<int, int>> cabeceras;
        for (QLabel *l : f.ClientesDesde->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (l->text() == QLatin1String("Desde") || l->text() == QLatin1String("Hasta"))
                cabeceras.insert(l->text(), posicion(l));
        // The map keeps its keys sorted, so the order is fixed. The comparison also makes sure
        // that both labels were found before their positions are used.
        QCOMPARE(cabeceras.keys(), (QStringList{"Desde", "Hasta"}));
        // The customers and the series stand for the first and the last range. The heading must be
        // in a higher row than the from edit and in the same column as the edit it names.
        for (const auto &[desde, hasta] : {std::pair<QWidget *, QWidget *>{f.ClientesDesde, f.ClientesHasta},
                                           {f.SeriesDesde, f.SeriesHasta}}) {
            QVERIFY(cabeceras["Desde"].first < posicion(desde).first);
            QCOMPARE(cabeceras["Desde"].second, posicion(desde).second);
            QCOMPARE(cabeceras["Hasta"].second, posicion(hasta).second);
        }
    }

    // Shown, and shown again after another free range was set, the "Especificar" pickers start on
    // today: chosen without touching them, the run lists today's movements only (three of them
    // moved to today; December 2023 and January 2024 have others).
    void theFreeRangeStartsOnToday()
    {
        e.modulos.ejecutar("UPDATE MOVIMIENTOSCOBRO SET FECHAMOVIMIENTO = CAST('TODAY' AS DATE) + 0.5"
                           " WHERE EMPRESA = 3 AND NUMEROMOVIMIENTO IN (901, 902, 911)");
        auto &f = e.abrir();
        const QDate hoy = QDate::currentDate();
        QCOMPARE(f.DateTimePickerFechaDesde->date(), hoy);
        QCOMPARE(f.DateTimePickerFechaHasta->date(), hoy);
        f.suiRadioGroupFechas->setItemIndex(3);
        f.suiRadioGroupFechas->OnClick();
        f.DateTimePickerFechaDesde->setDate(QDate(2023, 12, 1));
        f.DateTimePickerFechaHasta->setDate(QDate(2024, 1, 31));
        // Hidden and shown, not made anew: the reset has to happen on showing, since the same form
        // object keeps its pickers.
        f.hide();
        f.show();
        QCOMPARE(f.DateTimePickerFechaDesde->date(), hoy);
        QCOMPARE(f.DateTimePickerFechaHasta->date(), hoy);
        // The choice is made again after showing, and the pickers are left alone, so the run uses
        // the dates that showing put there.
        f.suiRadioGroupFechas->setItemIndex(3);
        f.suiRadioGroupFechas->OnClick();
        f.BotonConfirmar->click();
        // The same three rows as with the day chosen; the movements of the earlier free range must
        // not come back.
        QCOMPARE(agenteYMovimiento(), (QStringList{"01/901", "01/911", "02/902"}));
    }

    // Shown again, the form starts from every range and from the day: each "all" box is ticked
    // again (an agent range left set when it was hidden shows as not applied), the period is
    // "today" again, and the run lists every agent.
    void showingAgainTicksEveryAllBox()
    {
        e.modulos.ejecutar("UPDATE MOVIMIENTOSCOBRO SET FECHAMOVIMIENTO = CAST('TODAY' AS DATE) + 0.5"
                           " WHERE EMPRESA = 3 AND NUMEROMOVIMIENTO IN (901, 902, 911)");
        auto &f = e.abrir();
        // The box is unticked before the codes are set, so the range from 01 to 01 really applies
        // when the form is hidden.
        TFormInforme::MarcarTodos(f.AgentesTodos, false);
        f.AgentesDesde->setText("01");
        f.AgentesHasta->setText("01");
        // a month chosen before hiding: shown again the form is back on today
        f.suiRadioGroupFechas->setItemIndex(2);
        // Puts the period on a month, so that both the choice and the dates have something to go
        // back from.
        f.suiRadioGroupFechas->OnClick();
        f.hide();
        f.show();
        // Index 0 is the day, the choice the form starts with.
        QCOMPARE(f.suiRadioGroupFechas->ItemIndex(), 0);
        // Goes through the six boxes, though just the agents' one was unticked, and names the one
        // that fails.
        for (QCheckBox *c : {f.CBClientesTodos, f.CBBancosTodos, f.CBCarterasTodas, f.AgentesTodos, f.FormasPagoTodas,
                             f.SeriesTodas})
            QVERIFY2(c->isChecked(), qPrintable(c->objectName()));
        f.BotonConfirmar->click();
        // The row of agent 02 is the proof: with the range from 01 to 01 still applied it would be
        // missing. The rows being today's shows that the month was dropped as well.
        QCOMPARE(agenteYMovimiento(), (QStringList{"01/901", "01/911", "02/902"}));
    }
};

// The form and its widgets need a full QApplication, which this main creates.
QTEST_MAIN(tst_TFormListadoCobrosDelDia)
#include "tst_tformlistadocobrosdeldia.moc"
