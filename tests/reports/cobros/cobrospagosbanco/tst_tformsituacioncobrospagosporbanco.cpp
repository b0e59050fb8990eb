/*
 * Drives the bank collections and payments report form against a test database and checks what it
 * loads, shows and prints. Tests open the form through the shared fixture, set filters on it or on
 * a copy of its selection, then compare the datasets held in DatosInformes with counts and sums
 * taken straight from SQL. Before each test the fixture is prepared, the captured prints are
 * emptied and a print hook is installed, so a confirmed form leaves its printed rows in memory
 * instead of in a table that is closed afterwards.
 */
#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/modules/tqnibquerycalculada.h"
#include "reports/cobros/cobrospagosbanco/tformsituacioncobrospagosporbanco.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <cmath>

namespace {

// A row of the print table as the print saw it.
struct FilaImpresa
{
    QString banco;
    QDate fecha;
    QString cartera;
    // cobro and pago come from separate fields of the print table; the balance adds the first and
    // subtracts the second.
    double cobro, pago, acumulado;
    bool esCobro;
};

// Reads the dataset from its first row and leaves the cursor at the end, so a caller that depends
// on the current row must locate it again. A closed dataset gives an empty list, which lets
// callers count zero rows without checking whether it was opened.
QStringList columna(data::DataSet &ds, const char *campo)
{
    QStringList l;
    if (!ds.isActive())
        return l;
    for (ds.first(); !ds.eof(); ds.next())
        l << ds.fieldByName(QLatin1String(campo))->asString();
    return l;
}

} // namespace

// One fixture serves the whole class, and its database state is set up again before each test, so
// tests that update rows do so before they open the form.
class tst_TFormSituacionCobrosPagosPorBanco : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormSituacionCobrosPagosPorBanco> e;
    // One entry per print, added together with the one in e.impresiones, so the same index refers
    // to the same print in both.
    QList<QList<FilaImpresa>> impresas;

    // Records each print as the fixture does, and the print table's rows while it is open.
    void grabarFilas()
    {
        // The rows must be copied inside the call: the form's print table is already closed when
        // the click on BotonConfirmar returns. The loop moves the table's cursor to its end.
        Servicios().ImprimirListado = [this](ContratoImpresionListado &c) {
            e.impresiones.append(GrabarImpresion(c));
            QList<FilaImpresa> filas;
            data::DataSet &rx = *DatosInformes->RxCobrosPagosPorBanco;
            for (rx.first(); !rx.eof(); rx.next())
                filas.append({rx.fieldByName("CODIGOBANCO")->asString(), rx.fieldByName("FECHA")->asDateTime().date(),
                              rx.fieldByName("CODIGOCARTERA")->asString(),
                              rx.fieldByName("IMPORTEMOVIMIENTO")->asFloat(),
                              rx.fieldByName("IMPORTEDOCUMENTOCOMPRA")->asFloat(),
                              rx.fieldByName("Acumulado")->asFloat(), rx.fieldByName("EsCobro")->asBoolean()});
            impresas.append(filas);
        };
    }

    // The form opens with its date filter on, so all dates must be marked before a result can be
    // compared with an SQL count that has no date condition. tipo is the index in the radio group:
    // 0 everything, 1 collections, 2 payments, 3 returns, 4 advances.
    TFormSituacionCobrosPagosPorBanco &abrirSinFechas(int tipo)
    {
        auto &f = e.abrir();
        TFormInforme::MarcarTodos(f.CBFechasTodas, true);
        f.RGTiposDocumentos->setItemIndex(tipo);
        return f;
    }

    // A null or non-numeric value becomes 0 here, so tests check that an expected count is above
    // zero before relying on it.
    int contar(const char *sql) { return e.valor(QString::fromLatin1(sql)).toInt(); }
    // Company 3's collection movement 907.
    QVariant cobro907()
    {
        return e.valor("SELECT IDMOVIMIENTOSCOBRO FROM MOVIMIENTOSCOBRO WHERE EMPRESA = 3 AND NUMEROMOVIMIENTO = 907");
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init()
    {
        // Company 3 is the one the SQL expectations name throughout. Emptying impresas afterwards
        // means impresas.first() is the current test's own print.
        e.preparar({}, 3);
        impresas.clear();
        grabarFilas();
    }
    // Qt Test runs this after a failed test too, which matters because a failing QVERIFY or
    // QCOMPARE returns from the test at once.
    void cleanup() { e.liberar(); }

    void movementTypeChoosesSourcesAndStates_data()
    {
        QTest::addColumn<int>("tipo");
        // The SQL condition that the collections must meet. "1 = 1" accepts all states, while an
        // empty text means that the collections query must not be opened at all.
        QTest::addColumn<QString>("estados");
        QTest::addColumn<bool>("pagos");
        QTest::addColumn<bool>("anticipos");
        QTest::newRow("Todos") << 0 << "1 = 1" << true << true;
        QTest::newRow("Cobros") << 1 << "ESTADO IN ('C', 'CV', 'CF')" << false << false;
        QTest::newRow("Pagos") << 2 << "" << true << false;
        QTest::newRow("Devoluciones") << 3 << "ESTADO = 'D'" << false << false;
        QTest::newRow("Anticipos") << 4 << "ESTADO IN ('AL', 'CAL', 'AA', 'CAA', 'AP', 'CAP')" << false << true;
    }

    void movementTypeChoosesSourcesAndStates()
    {
        QFETCH(int, tipo);
        QFETCH(QString, estados);
        QFETCH(bool, pagos);
        QFETCH(bool, anticipos);
        auto &f = abrirSinFechas(tipo);
        f.BotonConfirmar->click();
        TqnIBQueryCalculada &q = *DatosInformes->qCobrosPorBanco;
        // Payments is the one type that reads no collections, so here the query has to stay closed
        // rather than open with no rows.
        if (estados.isEmpty()) {
            QVERIFY(!q.isActive());
        } else {
            QVERIFY(q.isActive());
            const int esperados =
                e.valor("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO WHERE EMPRESA = 3 AND (" + estados + ")").toInt();
            // Without this, a condition that matched nothing in the test data would let an empty
            // result pass.
            QVERIFY(esperados > 0);
            QCOMPARE(q.recordCount(), esperados);
        }
        // The paid documents with a bank of the company's invoices, and the free advances of
        // every company of group 1.
        const int documentos = contar("SELECT COUNT(DISTINCT D.IDDOCUMENTOSPAGO) FROM DOCUMENTOSPAGO D"
                                      " JOIN PREVISIONESPAGO P ON P.DOCUMENTOPAGO = D.IDDOCUMENTOSPAGO"
                                      " JOIN FACTURASCOMPRA F ON F.IDFACTURASCOMPRA = P.FACTURA"
                                      " WHERE D.ESTADO = 'C' AND D.BANCO IS NOT NULL AND F.EMPRESA = 3");
        const int libres = contar("SELECT COUNT(*) FROM ANTICIPOSCOMPRA A JOIN EMPRESAS E ON E.IDEMPRESAS = A.EMPRESA"
                                  " WHERE A.DOCUMENTOPAGO IS NULL AND E.GRUPOEMPRESAS = 1");
        // The join through PREVISIONESPAGO can give several rows for one document, for example two
        // when it settles two instalments, so the count is of distinct documents.
        QVERIFY(documentos > 0);
        QCOMPARE(libres, 4);
        // Payments and advances share this dataset and are told apart by state: "C" for a paid
        // document, "A" for a free advance. For the types that read neither, both counts are 0
        // whether the dataset is closed or empty.
        const QStringList estadosPagos = columna(*DatosInformes->RxPagosPorBanco, "ESTADO");
        QCOMPARE(int(estadosPagos.count("C")), pagos ? documentos : 0);
        QCOMPARE(int(estadosPagos.count("A")), anticipos ? libres : 0);
        // Each type leads to exactly one print, including those that leave one of the sources out.
        QCOMPARE(e.impresiones.size(), 1);
    }

    void runningBalancePerBankAndThePrintContract()
    {
        auto &f = abrirSinFechas(0);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, 250);
        for (const char *n : {"tEmpresas", "tBancos", "RxCobrosPagosPorBanco"})
            QVERIFY2(p.NombresDatasets.contains(QLatin1String(n)), n);
        // The cast brings both sides to the same pointer type for the comparison.
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(DatosInformes->RxCobrosPagosPorBanco));
        // From here on only the rows captured by the hook are available; the two source datasets
        // stay open and can still be counted.
        QVERIFY(!DatosInformes->RxCobrosPagosPorBanco->isActive());

        const QList<FilaImpresa> &filas = impresas.first();
        const int cobros = DatosInformes->qCobrosPorBanco->recordCount();
        // The print table is the union of both sources, with no row lost or merged.
        QCOMPARE(int(filas.size()), cobros + DatosInformes->RxPagosPorBanco->recordCount());
        // A marker that stands for no bank yet, so the first row starts a group of its own.
        QString banco = QStringLiteral("#");
        double saldo = 0;
        for (int i = 0; i < filas.size(); ++i) {
            const FilaImpresa &r = filas[i];
            if (i > 0) {
                const FilaImpresa &a = filas[i - 1];
                // Compares bank, then date, then portfolio. Only the last key admits equality, so
                // rows that tie on all three are accepted in either order. The dates were captured
                // without their time, so two movements of one day count as equal.
                const bool enOrden = a.banco < r.banco || (a.banco == r.banco && a.fecha < r.fecha)
                                     || (a.banco == r.banco && a.fecha == r.fecha && a.cartera <= r.cartera);
                QVERIFY2(enOrden, qPrintable(QStringLiteral("row %1").arg(i)));
            }
            // The balance restarts with each bank. This relies on the order checked above, which
            // keeps all rows of a bank together.
            if (r.banco != banco) {
                banco = r.banco;
                saldo = 0;
            }
            // A collection of 100 followed by a payment of 30 must show 100 and then 70, and the
            // next bank starts again from 0. The tolerance is half a cent, to absorb
            // floating-point rounding.
            saldo += r.cobro - r.pago;
            QVERIFY2(std::fabs(r.acumulado - saldo) < 0.005, qPrintable(QStringLiteral("row %1").arg(i)));
        }
        // Both banks, payments and collections in the balance.
        QVERIFY(std::any_of(filas.begin(), filas.end(), [](const FilaImpresa &r) { return r.banco == "02"; }));
        QVERIFY(std::any_of(filas.begin(), filas.end(), [](const FilaImpresa &r) { return !r.esCobro; }));
    }

    // Company 4's advances are raised to 999 before the load, so if one slipped in, both the row
    // count and the sum would give it away.
    void advancesOfTheGroupsOtherCompaniesButNotOfTheOtherGroup()
    {
        // Company 4 (group 2) gets an advance on a bank code its group shares with group 1's.
        e.modulos.ejecutar("UPDATE ANTICIPOSCOMPRA SET IMPORTEANTICIPO = 999 WHERE EMPRESA = 4");
        auto &f = abrirSinFechas(4);
        f.BotonConfirmar->click();
        data::DataSet &t = *DatosInformes->RxPagosPorBanco;
        double suma = 0;
        int filas = 0;
        for (t.first(); !t.eof(); t.next()) {
            suma += t.fieldByName("IMPORTEDOCUMENTOCOMPRA")->asFloat();
            ++filas;
        }
        const double esperada = e.valor("SELECT SUM(A.IMPORTEANTICIPO) FROM ANTICIPOSCOMPRA A JOIN EMPRESAS E"
                                         " ON E.IDEMPRESAS = A.EMPRESA WHERE A.DOCUMENTOPAGO IS NULL"
                                         " AND E.GRUPOEMPRESAS = 1").toDouble();
        QCOMPARE(filas, 4);
        // QCOMPARE compares doubles approximately, so the order in which the amounts are added
        // does not matter.
        QCOMPARE(suma, esperada);
        // Companies 1 and 2 are among them.
        QCOMPARE(e.valor("SELECT COUNT(*) FROM ANTICIPOSCOMPRA WHERE DOCUMENTOPAGO IS NULL AND EMPRESA IN (1, 2)").toInt(), 2);
    }

    // Applies the selection to the queries directly, without the button. Each step closes and
    // unprepares the query, applies the changed selection and opens it again; a query left open
    // would still hold the previous step's rows.
    void rangesNarrowEachSource()
    {
        auto &f = abrirSinFechas(0);
        QCOMPARE(f.fcLabelTitulo->text(), QStringLiteral("Movimientos de Cobros/Pagos por Banco"));
        // A copy, so changes to it do not reach the form. Each later call to f.Seleccion() starts
        // again from the form's own values and drops the ranges of the step before.
        SeleccionCobrosPagosBanco s = f.Seleccion();
        QVERIFY(s.FechasTodas);
        // Bank 02 alone: its collections, its advance, no transfer of bank 01.
        s.BancosTodos = false;
        // Equal ends make a range of a single code.
        s.BancoDesde = s.BancoHasta = "02";
        TqnIBQueryCalculada &q = *DatosInformes->qCobrosPorBanco;
        q.close();
        q.unprepare();
        ConsultaCobrosPorBanco(s).aplicar(q);
        q.open();
        QCOMPARE(q.recordCount(),
                 contar("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO M JOIN BANCOS B ON B.IDBANCOS = M.BANCO"
                        " WHERE M.EMPRESA = 3 AND B.CODIGO = '02'"));
        QVERIFY(q.recordCount() > 0);
        TqnIBQueryCalculada &a = *DatosInformes->qAnticiposCompra;
        a.close();
        a.unprepare();
        ConsultaAnticiposCompra(s).aplicar(a);
        a.open();
        QCOMPARE(a.recordCount(), 1);
        // The amount identifies the row: this is the advance that the date step at the end must
        // find again.
        QCOMPARE(a.fieldByName("IMPORTEDOCUMENTOCOMPRA")->asFloat(), 33.0);
        TqnIBQueryCalculada &pg = *DatosInformes->qPagosPorBanco;
        pg.close();
        pg.unprepare();
        ConsultaPagosPorBanco(s).aplicar(pg);
        pg.open();
        // The same selection has to narrow all three sources, and bank 02 has no paid documents.
        QCOMPARE(pg.recordCount(), 0);
        // Customer 0000002 and the series: one end only does not filter, both do.
        s = f.Seleccion();
        s.ClientesTodos = false;
        s.ClienteDesde = s.ClienteHasta = "0000002";
        s.SeriesTodas = false;
        // Only the lower end is given, so the expected count below looks at the customer alone.
        s.SerieFacturaDesde = "R";
        q.close();
        q.unprepare();
        ConsultaCobrosPorBanco(s).aplicar(q);
        q.open();
        const int delCliente = contar("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO M JOIN CLIENTES C ON C.IDCLIENTES ="
                                      " M.CLIENTEORIGEN WHERE M.EMPRESA = 3 AND C.CODIGO = '0000002'");
        QVERIFY(delCliente > 0);
        QCOMPARE(q.recordCount(), delCliente);
        // The lower end "R" is still set from the step above. Adding the upper end makes the
        // series filter take effect, and only movement 911 meets both it and the new customer.
        s.ClienteDesde = s.ClienteHasta = "0000001";
        s.SerieFacturaHasta = "R";
        q.close();
        q.unprepare();
        ConsultaCobrosPorBanco(s).aplicar(q);
        q.open();
        QCOMPARE(columna(q, "NUMEROMOVIMIENTO"), QStringList{"911"});
        // The portfolio range on collections: those of the documents held in portfolio 02 alone.
        s = f.Seleccion();
        s.CarterasTodas = false;
        // A movement has no portfolio of its own in the expected count: it is reached through the
        // collection document the movement came from.
        s.CarteraDesde = s.CarteraHasta = "02";
        q.close();
        q.unprepare();
        ConsultaCobrosPorBanco(s).aplicar(q);
        q.open();
        const int deLaCartera = contar("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO M JOIN DOCUMENTOSCOBRO D ON"
                                       " D.IDDOCUMENTOSCOBRO = M.DOCUMENTOORIGENCOBRO JOIN CARTERAS CA ON"
                                       " CA.IDCARTERAS = D.CARTERA WHERE M.EMPRESA = 3 AND CA.CODIGO = '02'");
        QVERIFY(deLaCartera > 0);
        QCOMPARE(q.recordCount(), deLaCartera);
        // The supplier range on payments: supplier 03 has no paid document with a bank.
        s = f.Seleccion();
        s.ProveedoresTodos = false;
        s.ProveedorDesde = s.ProveedorHasta = "03";
        pg.close();
        pg.unprepare();
        ConsultaPagosPorBanco(s).aplicar(pg);
        pg.open();
        QCOMPARE(pg.recordCount(), 0);
        // The opposite case, so that the zero above cannot come from a filter that rejects
        // everything.
        s.ProveedorDesde = s.ProveedorHasta = "01";
        pg.close();
        pg.unprepare();
        ConsultaPagosPorBanco(s).aplicar(pg);
        pg.open();
        QCOMPARE(pg.recordCount(), 1);
        // The supplier range on advances: every free advance is of supplier 02, none of 01.
        a.close();
        // The selection still names supplier 01 from the payments step.
        a.unprepare();
        ConsultaAnticiposCompra(s).aplicar(a);
        a.open();
        QCOMPARE(a.recordCount(), 0);
        s.ProveedorDesde = s.ProveedorHasta = "02";
        a.close();
        a.unprepare();
        ConsultaAnticiposCompra(s).aplicar(a);
        a.open();
        QVERIFY(a.recordCount() > 0);
        // The dates: a range that holds only the free advance of bank 02 (four days before 8 January).
        s = f.Seleccion();
        s.FechasTodas = false;
        // The start is 18:00 and the end 01:00 of the same day, so as exact moments the range
        // would be empty. The advance is found only if the times are dropped and the whole of 4
        // January is covered.
        s.FechaInicio = QDateTime(QDate(2024, 1, 4), QTime(18, 0));
        s.FechaFin = QDateTime(QDate(2024, 1, 4), QTime(1, 0));
        a.close();
        a.unprepare();
        ConsultaAnticiposCompra(s).aplicar(a);
        a.open();
        QCOMPARE(columna(a, "IMPORTEDOCUMENTOCOMPRA"), QStringList{"33"});
    }

    void theDatePickersBoundEverySource()
    {
        // From a week to three days before the last movement: the movements, free advances and
        // paid documents of those days, none of the days before or after (the picker's days
        // differ from the ones the form opens with).
        const QDate ultimo = e.valor("SELECT CAST(FECHAMOVIMIENTO AS DATE) FROM MOVIMIENTOSCOBRO"
                                     " WHERE EMPRESA = 3 AND NUMEROMOVIMIENTO = 911").toDate();
        QVERIFY(ultimo.isValid());
        // If the last movement were on 8 January, the range would run from the 1st to the 5th,
        // both included.
        const QDate desde = ultimo.addDays(-7), hasta = ultimo.addDays(-3);
        // From the first day's start to the last day's end.
        const auto entre = [&](const char *columna) {
            // The upper limit is the day after and is excluded, so any hour of the last day
            // counts: for 1 to 5 January the condition is >= '2024-01-01' and < '2024-01-06'.
            return QStringLiteral(" AND %1 >= '%2' AND %1 < '%3'")
                .arg(QLatin1String(columna), desde.toString(Qt::ISODate), hasta.addDays(1).toString(Qt::ISODate));
        };
        auto &f = e.abrir();
        // This test needs the date filter on, so it opens the form directly and confirms that the
        // filter starts active.
        QVERIFY(!f.CBFechasTodas->isChecked());
        f.RGTiposDocumentos->setItemIndex(0);
        f.qnDBDateTimePickerFechasDesde->setDate(desde);
        f.qnDBDateTimePickerFechasHasta->setDate(hasta);
        f.BotonConfirmar->click();

        // The text behind qPrintable lives until the end of the full expression, which is long
        // enough for contar to copy it and run the query.
        const int cobros = contar(qPrintable("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO WHERE EMPRESA = 3"
                                             + entre("FECHAMOVIMIENTO")));
        QVERIFY(cobros > 0);
        // Movements after the range must exist, otherwise a form that ignored the upper date would
        // give the same count.
        QVERIFY(contar(qPrintable("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO WHERE EMPRESA = 3"
                                  " AND FECHAMOVIMIENTO >= '" + hasta.addDays(1).toString(Qt::ISODate) + "'")) > 0);
        QCOMPARE(DatosInformes->qCobrosPorBanco->recordCount(), cobros);
        const int pagos = contar(qPrintable("SELECT COUNT(DISTINCT D.IDDOCUMENTOSPAGO) FROM DOCUMENTOSPAGO D"
                                            " JOIN PREVISIONESPAGO P ON P.DOCUMENTOPAGO = D.IDDOCUMENTOSPAGO"
                                            " JOIN FACTURASCOMPRA F ON F.IDFACTURASCOMPRA = P.FACTURA"
                                            " WHERE D.ESTADO = 'C' AND D.BANCO IS NOT NULL AND F.EMPRESA = 3"
                                            + entre("D.FECHA")));
        const int libres = contar(qPrintable("SELECT COUNT(*) FROM ANTICIPOSCOMPRA A JOIN EMPRESAS E"
                                             " ON E.IDEMPRESAS = A.EMPRESA WHERE A.DOCUMENTOPAGO IS NULL"
                                             " AND E.GRUPOEMPRESAS = 1" + entre("A.FECHA")));
        QVERIFY(libres > 0);
        // Both kinds are bounded by their own date column and end up in one dataset, so their
        // counts are added.
        QCOMPARE(DatosInformes->RxPagosPorBanco->recordCount(), pagos + libres);
    }

    void theCurrentRowOfEitherGridInDarkBlueAndBold()
    {
        auto &f = e.abrir();
        for (TqnDBGrid *g : {f.qnDBGridCobros, f.qnDBGridPagos}) {
            // Checks one colour in the active group and one in the inactive group, since the
            // current row must also stand out when the grid does not have the focus.
            QCOMPARE(g->palette().color(QPalette::Active, QPalette::Highlight), QColor(0x3A, 0x6D, 0xA5));
            QCOMPARE(g->palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::white));
            QFont activa, otra;
            QColor fondo, texto;
            // The handler is called by hand without a field. With true as the last argument it
            // must turn the font it receives bold, and with false leave it as it was.
            g->OnCalcCellColors(nullptr, fondo, texto, activa, true);
            g->OnCalcCellColors(nullptr, fondo, texto, otra, false);
            QVERIFY(activa.bold());
            QVERIFY(!otra.bold());
        }
    }

    void aFailedLoadShowsTheErrorAndOpensNoPrint()
    {
        // Renaming a column of the advances table makes the load fail while the form is
        // confirming; type 0 is used because it includes the advances.
        e.modulos.ejecutar("ALTER TABLE ANTICIPOSCOMPRA ALTER COLUMN NOMBREBANCO TO NOMBREDELBANCO");
        auto &f = abrirSinFechas(0);
        f.BotonConfirmar->click();
        QVERIFY(!e.avisos().isEmpty());
        QVERIFY(e.avisos().last().contains("Se produjo un error al realizar la consulta"));
        // The waiting panel must go away on the failure path as well, not only after a completed
        // load.
        QVERIFY(!f.PanelEspera->isVisible());
        QVERIFY(e.impresiones.isEmpty());
    }

    void aTitleClickKeepsTheCurrentRow()
    {
        auto &f = abrirSinFechas(0);
        f.BotonConfirmar->click();
        TqnIBQueryCalculada &q = *DatosInformes->qCobrosPorBanco;
        const QVariant id = cobro907();
        QVERIFY(q.locate("IDMOVIMIENTOSCOBRO", id));
        const QStringList antes = columna(q, "NUMEROMOVIMIENTO");
        // columna left the cursor at the end, so the row is located again before the click.
        QVERIFY(q.locate("IDMOVIMIENTOSCOBRO", id));
        f.qnDBGridCobros->OnTitleButtonClick("IMPORTEMOVIMIENTO");
        QCOMPARE(q.fieldByName("IDMOVIMIENTOSCOBRO")->asInteger(), id.toInt());
        // Taken before the next columna call moves the cursor.
        const int actual = q.recNo();
        QStringList importes = columna(q, "IMPORTEMOVIMIENTO");
        // Shows that the click really reordered the rows; a click without effect would also have
        // kept the current row.
        QVERIFY(columna(q, "NUMEROMOVIMIENTO") != antes);
        // The amounts are compared as numbers because as text "100" would come before "33".
        QVERIFY(std::is_sorted(importes.begin(), importes.end(),
                               [](const QString &a, const QString &b) { return a.toDouble() < b.toDouble(); }));
        QVERIFY(actual > 0);

        data::DataSet &t = *DatosInformes->RxPagosPorBanco;
        const QVariant documento = e.valor("SELECT MIN(IDDOCUMENTOSPAGO) FROM DOCUMENTOSPAGO WHERE EMPRESA = 3"
                                           " AND ESTADO = 'C' AND BANCO IS NOT NULL");
        // The payments grid sorts a different dataset, so the same rule is checked there with its
        // own key.
        QVERIFY(t.locate("IDDOCUMENTOSPAGO", documento));
        f.qnDBGridPagos->OnTitleButtonClick("IMPORTEDOCUMENTOCOMPRA");
        QCOMPARE(t.fieldByName("IDDOCUMENTOSPAGO")->asInteger(), documento.toInt());
        const QStringList pagos = columna(t, "IMPORTEDOCUMENTOCOMPRA");
        QVERIFY(std::is_sorted(pagos.begin(), pagos.end(),
                               [](const QString &a, const QString &b) { return a.toDouble() < b.toDouble(); }));
    }

    // A series confirmed in "Desde" names both ends; one confirmed in "Hasta" then names that end.
    void aSeriesConfirmedNamesItsEnds()
    {
        auto &f = abrirSinFechas(0);
        // The click takes the mark off "all series", so that the range fields count.
        f.SeriesTodas->click();
        f.SeriesDesde->setFocus();
        f.SeriesDesde->setText(QStringLiteral("A"));
        f.SeriesDesde->ConfirmarCambios();
        // Only the lower end has been confirmed so far, yet the upper end already carries the same
        // name.
        QCOMPARE(f.Seleccion().NombreSerieFacturaDesde, QStringLiteral("Facturas"));
        QCOMPARE(f.Seleccion().NombreSerieFacturaHasta, QStringLiteral("Facturas"));
        f.SeriesHasta->setFocus();
        f.SeriesHasta->setText(QStringLiteral("R"));
        f.SeriesHasta->ConfirmarCambios();
        // Confirming the upper end must not write back to the lower one.
        QCOMPARE(f.Seleccion().NombreSerieFacturaDesde, QStringLiteral("Facturas"));
        QCOMPARE(f.Seleccion().NombreSerieFacturaHasta, QStringLiteral("Facturas rectificativas"));
    }

    // Closing the form lets go of the rows it read.
    void closingTheFormClosesItsRows()
    {
        auto &f = abrirSinFechas(0);
        f.BotonConfirmar->click();
        // Both sources stay open after the print, so finding them closed further down is the
        // effect of the close button.
        QVERIFY(DatosInformes->qCobrosPorBanco->isActive() && DatosInformes->RxPagosPorBanco->isActive());
        f.SpeedButton1->click();
        QVERIFY(!DatosInformes->qCobrosPorBanco->isActive());
        QVERIFY(!DatosInformes->RxPagosPorBanco->isActive());
    }

    // Each detail grid shows its own source, in its own columns: the collections grid the
    // collections, the payments grid the payments and advances.
    void eachGridShowsItsOwnRows()
    {
        auto &f = abrirSinFechas(0);
        f.BotonConfirmar->click();
        const int cobros = DatosInformes->qCobrosPorBanco->recordCount();
        const int pagos = DatosInformes->RxPagosPorBanco->recordCount();
        // The counts must differ, or a grid attached to the other's source would still show the
        // expected number of rows.
        QVERIFY(cobros > 0 && pagos > 0 && cobros != pagos);
        QCOMPARE(f.qnDBGridCobros->model()->rowCount(), cobros);
        QCOMPARE(f.qnDBGridPagos->model()->rowCount(), pagos);
        // each with its own declared columns, not every field of its source
        for (TqnDBGrid *g : {f.qnDBGridCobros, f.qnDBGridPagos}) {
            QVERIFY(!g->Selected.isEmpty());
            // Selected holds one entry per declared column.
            QCOMPARE(g->model()->columnCount(), g->Selected.size());
        }
    }

    // The collections come by bank, date and number, also when the last one entered is the oldest;
    // with the advances, the payments and advances come together by bank, date and portfolio.
    void eachSourceComesInItsOrder()
    {
        // The movement with the highest id gets the oldest date, so rows returned in order of
        // entry would no longer be in date order.
        e.modulos.ejecutar("UPDATE MOVIMIENTOSCOBRO SET FECHAMOVIMIENTO = '2001-01-01' WHERE IDMOVIMIENTOSCOBRO = (SELECT"
                           " MAX(IDMOVIMIENTOSCOBRO) FROM MOVIMIENTOSCOBRO WHERE EMPRESA = 3)");
        auto &f = abrirSinFechas(0);
        f.BotonConfirmar->click();
        // the rows' keys: bank, date and the third field, in the order shown
        const auto claves = [](data::DataSet &ds, const char *fecha, const char *tercero) {
            // Tuples compare field by field, which gives the required order directly. The third
            // field is padded to ten characters so that numbers sort by value: as plain text
            // "1000" comes before "907", but with leading spaces "907" comes first.
            QList<std::tuple<QString, QDateTime, QString>> l;
            for (ds.first(); !ds.eof(); ds.next())
                l.append({ds.fieldByName("CODIGOBANCO")->asString(), ds.fieldByName(QLatin1String(fecha))->asDateTime(),
                          ds.fieldByName(QLatin1String(tercero))->asString().rightJustified(10)});
            return l;
        };
        const auto cobros = claves(*DatosInformes->qCobrosPorBanco, "FECHA", "NUMEROMOVIMIENTO");
        const auto pagos = claves(*DatosInformes->RxPagosPorBanco, "FECHA", "CODIGOCARTERA");
        // A list of one row or none counts as sorted, so a minimum size is required.
        QVERIFY(cobros.size() > 4 && pagos.size() > 4);
        QVERIFY(std::is_sorted(cobros.begin(), cobros.end()));
        QVERIFY(std::is_sorted(pagos.begin(), pagos.end()));
    }

    // A collection shows the bank name stored on its movement, not the bank's name of today.
    void aCollectionShowsTheBankNameStoredOnIt()
    {
        // The stored name is made different from the bank's own, so a query that took the name
        // from BANCOS would fail the comparison.
        e.modulos.ejecutar("UPDATE MOVIMIENTOSCOBRO SET NOMBREBANCO = 'Nombre del cobro' WHERE EMPRESA = 3"
                           " AND NUMEROMOVIMIENTO = 907");
        abrirSinFechas(0).BotonConfirmar->click();
        TqnIBQueryCalculada &q = *DatosInformes->qCobrosPorBanco;
        QVERIFY(q.locate("IDMOVIMIENTOSCOBRO", cobro907()));
        QCOMPARE(q.fieldByName("NOMBREBANCO")->asString(), QStringLiteral("Nombre del cobro"));
    }

    void aCustomerChosenWithoutTheFocusSetsNoRange()
    {
        auto &f = e.abrir();
        TFormInforme::MarcarTodos(f.CBClientesTodos, false);
        // Puts the focus on another control, so the lookups below receive their customer without
        // having it.
        f.SeriesTodas->setFocus();
        f.ClientesDesde->CargarDataSetResultadoSinVentana("0000002", true, true, false);
        // Choosing a customer in the lower field this way leaves that end empty, whereas the same
        // call on the upper field does fill its end.
        QVERIFY(f.Seleccion().ClienteDesde.isEmpty());
        f.ClientesHasta->CargarDataSetResultadoSinVentana("0000002", true, true, false);
        QCOMPARE(f.Seleccion().ClienteHasta, QString("0000002"));
    }
};

// Supplies a main function that creates the application object the widgets need. The include after
// it is required because a class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(tst_TFormSituacionCobrosPagosPorBanco)
#include "tst_tformsituacioncobrospagosporbanco.moc"
