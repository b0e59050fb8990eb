/*
 * Drives the purchase pre-orders form through its widgets with Qt Test and checks the outcome by
 * SQL. A test first prepares the database, in some cases with a script that swaps a stored
 * procedure for one logging its arguments or failing, then opens the form, clicks, and reads back
 * tables, recorded messages and recorded print jobs. Modal dialogs are answered by static function
 * hooks, which have to be installed before the click that opens them. The form, the tests and the
 * helpers share one listing dataset, so walking it in a check also moves the form's current row.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/informes/origenesinforme.h"
#include "core/modules/tdatoscompras.h"
#include "core/data/mensajesimple.h"
#include "core/modules/tdatosinformes.h"
#include "core/session/tdatossesion.h"
#include "platform/dataset/field.h"
#include "platform/firebird/statement.h"
#include "reports/compras/prepedidoscompra/tformduplicarpedidoscompra.h"
#include "reports/compras/prepedidoscompra/tformlistadoprepedidoscompra.h"
#include "reports/compras/resumenpedidoscompra/consultaresumenpedidoscompra.h"
#include "reports/comun/ordenacioninforme.h"
#include "controls/grid/tformordenadopor.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// The computation replaced by one that records what it receives.
const char *const kRegistroCalculo[] = {
    "CREATE TABLE ENTRADAS_PREPEDIDOS (C1 VARCHAR(18), C2 VARCHAR(18), C3 VARCHAR(4), C4 VARCHAR(4),"
    " C5 VARCHAR(4), C6 VARCHAR(4), C7 VARCHAR(4), C8 VARCHAR(4), C9 TIMESTAMP, C10 TIMESTAMP, C11 TIMESTAMP,"
    " C12 TIMESTAMP, C13 TIMESTAMP, C14 TIMESTAMP, C15 INTEGER, C16 INTEGER)",
    "ALTER PROCEDURE PR_LISTADO_PREPEDIDOS_COMPRA (CODIGOARTICULODESDE VARCHAR(18), CODIGOARTICULOHASTA VARCHAR(18),"
    " CODIGOFAMILIADESDE VARCHAR(4), CODIGOFAMILIAHASTA VARCHAR(4), CODIGOGRUPOFAMILIADESDE VARCHAR(4),"
    " CODIGOGRUPOFAMILIAHASTA VARCHAR(4), CODIGOALMACENDESDE VARCHAR(4), CODIGOALMACENHASTA VARCHAR(4),"
    " PERIODO_PEDIDO_DESDE TIMESTAMP, PERIODO_PEDIDO_HASTA TIMESTAMP, PERIODO_DESDE TIMESTAMP, PERIODO_HASTA TIMESTAMP,"
    " PERIODOANTERIOR_DESDE TIMESTAMP, PERIODOANTERIOR_HASTA TIMESTAMP, EMPRESA INTEGER, USUARIOALTA INTEGER) AS"
    " BEGIN INSERT INTO ENTRADAS_PREPEDIDOS VALUES (:CODIGOARTICULODESDE, :CODIGOARTICULOHASTA, :CODIGOFAMILIADESDE,"
    " :CODIGOFAMILIAHASTA, :CODIGOGRUPOFAMILIADESDE, :CODIGOGRUPOFAMILIAHASTA, :CODIGOALMACENDESDE,"
    " :CODIGOALMACENHASTA, :PERIODO_PEDIDO_DESDE, :PERIODO_PEDIDO_HASTA, :PERIODO_DESDE, :PERIODO_HASTA,"
    " :PERIODOANTERIOR_DESDE, :PERIODOANTERIOR_HASTA, :EMPRESA, :USUARIOALTA); END",
    "GRANT ALL ON ENTRADAS_PREPEDIDOS TO PUBLIC",
};

// The generation replaced by one that records what it receives and creates no order.
const char *const kRegistroGeneracion[] = {
    "CREATE TABLE ENTRADAS_GENERACION (C1 INTEGER, C2 INTEGER, C3 INTEGER, C4 INTEGER, C5 TIMESTAMP, C6 INTEGER,"
    " C7 INTEGER, C8 VARCHAR(25))",
    "ALTER PROCEDURE PR_GENPCOM_DE_PREPEDIDOS_COMPRA (PARIDSERIEPEDIDO INTEGER, PARNUMEROPEDIDO INTEGER,"
    " PAROPCIONPROVEEDOR SMALLINT, PARIDPROVEEDOR INTEGER, PARFECHAPEDIDO TIMESTAMP, PAREMPRESA INTEGER,"
    " PARIDUSUARIOALTA INTEGER, PARREFERENCIA VARCHAR(25)) AS"
    " BEGIN INSERT INTO ENTRADAS_GENERACION VALUES (:PARIDSERIEPEDIDO, :PARNUMEROPEDIDO, :PAROPCIONPROVEEDOR,"
    " :PARIDPROVEEDOR, :PARFECHAPEDIDO, :PAREMPRESA, :PARIDUSUARIOALTA, :PARREFERENCIA); END",
    "GRANT ALL ON ENTRADAS_GENERACION TO PUBLIC",
};

// The computation fails on the server.
const char *const kCalculoFallido[] = {
    "CREATE EXCEPTION E_PREPEDIDOS 'Calculo imposible'",
    "ALTER PROCEDURE PR_LISTADO_PREPEDIDOS_COMPRA (CODIGOARTICULODESDE VARCHAR(18), CODIGOARTICULOHASTA VARCHAR(18),"
    " CODIGOFAMILIADESDE VARCHAR(4), CODIGOFAMILIAHASTA VARCHAR(4), CODIGOGRUPOFAMILIADESDE VARCHAR(4),"
    " CODIGOGRUPOFAMILIAHASTA VARCHAR(4), CODIGOALMACENDESDE VARCHAR(4), CODIGOALMACENHASTA VARCHAR(4),"
    " PERIODO_PEDIDO_DESDE TIMESTAMP, PERIODO_PEDIDO_HASTA TIMESTAMP, PERIODO_DESDE TIMESTAMP, PERIODO_HASTA TIMESTAMP,"
    " PERIODOANTERIOR_DESDE TIMESTAMP, PERIODOANTERIOR_HASTA TIMESTAMP, EMPRESA INTEGER, USUARIOALTA INTEGER) AS"
    " BEGIN EXCEPTION E_PREPEDIDOS; END",
    "GRANT USAGE ON EXCEPTION E_PREPEDIDOS TO PUBLIC",
};

// The server refuses the reference "Falla" on article AR0002.
const char *const kReferenciaRechazada[] = {
    "CREATE EXCEPTION E_REFERENCIA 'Referencia rechazada'",
    "GRANT USAGE ON EXCEPTION E_REFERENCIA TO PUBLIC",
    "CREATE TRIGGER T_REFERENCIA FOR PRE_PEDIDOSCOMPRA BEFORE UPDATE AS BEGIN"
    " IF (NEW.REFERENCIA_PREPEDIDO = 'Falla' AND NEW.CODIGO_ARTICULO = 'AR0002') THEN EXCEPTION E_REFERENCIA; END",
};

} // namespace

// The purchase pre-orders form on the sample database, company 1 as DEMO (user 2).
class tst_TFormListadoPrePedidosCompra : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoPrePedidosCompra> e;
    // Entries have the form "title|text|proposal". The list is emptied by responder and not by
    // init, so a test that counts questions calls responder first.
    QStringList m_preguntas;
    QStringList m_simples;

    // Runs a query and turns its rows into a list by calling fila on the statement, so the element
    // type is whatever fila returns. Callers build their values into the SQL text.
    template <class Fila>
    auto leer(const QString &sql, Fila fila)
    {
        return e.modulos.leer(sql, {}, fila);
    }
    // First column of the first row. A query without rows gives an invalid QVariant, and toInt
    // turns that, like a null, into 0; a check that could pass with 0 on both sides therefore
    // needs its own test for a positive count.
    QVariant valor(const QString &sql)
    {
        const auto l = leer(sql, [](fb::Statement &st) { return st.value(0); });
        return l.isEmpty() ? QVariant() : l.first();
    }

    // The dataset belongs to the purchases module and not to the form. The print job is expected
    // to carry this very object as its main dataset.
    TqnIBQuery &listado() { return *DatosCompras->qListadoPrepedidosCompra; }

    // Looks a grid column up by field name, so the tests do not depend on the column order.
    // Columns without a field are skipped, and -1 means not found, which a caller has to rule out
    // before building a model index.
    static int columna(TqnDBGrid &g, const QString &campo)
    {
        for (int c = 0; c < g.model()->columnCount(); ++c)
            if (g.campoColumna(c) && g.campoColumna(c)->fieldName() == campo)
                return c;
        return -1;
    }

    // The reference question answered from a list (none: cancelled), each question recorded.
    void responder(QList<std::optional<QString>> respuestas)
    {
        m_preguntas.clear();
        // The lambda is mutable because it uses up its own copy of the answers. With {nullopt,
        // "x"} the first question is cancelled, the second gets "x" and a third would be cancelled
        // again. Saving a pre-order repeats its question after a cancel, so a list for that button
        // has to contain a text or the loop would not end.
        TFormListadoPrePedidosCompra::PedirReferencia = [this, respuestas](const QString &titulo, const QString &texto,
                                                                          const QString &propuesto) mutable {
            m_preguntas << titulo + "|" + texto + "|" + propuesto;
            return respuestas.isEmpty() ? std::optional<QString>() : respuestas.takeFirst();
        };
    }

    // "Generar Pedidos" answered with series "B" and each row's usual supplier; the highest order
    // id before it.
    int generarEnSerieB(TFormListadoPrePedidosCompra &f)
    {
        // Read before the click, so that afterwards "id greater than this" picks out the orders
        // made by this generation. On an empty table MAX is null and becomes 0, which still works
        // as the lower limit.
        const int ultimo = valor("SELECT MAX(IDPEDIDOSCOMPRA) FROM PEDIDOSCOMPRA").toInt();
        TFormDuplicarPedidosCompra::EjecutarDialogo = [](TFormDuplicarPedidosCompra &d) {
            d.qnDBEditLookupSerieDoc->setText("B");
            d.qnDBEditLookupSerieDoc->ConfirmarCambios();
            d.RadioButtonProvHabitual->click();
            // The dialog is really shown so that its visibility tells whether the accept button
            // closed it. If it is still visible after the click, the dialog refused its input, and
            // the hook reports Rejected instead of a stale result.
            d.show();
            d.BotonAceptar->click();
            return d.isVisible() ? int(QDialog::Rejected) : d.result();
        };
        // The click runs the whole generation before it returns, the hook included, so callers can
        // query the new orders straight away.
        f.SpeedButtonPedidos->click();
        return ultimo;
    }

private slots:
    void initTestCase()
    {
        // Runs once, before the first test; the per-test database state comes from preparar, which
        // the tests call before abrir.
        e.iniciar();
        // A plain message would wait for a click: it is recorded instead.
        setManejadorMensajeSimple([this](const QString &texto) { m_simples << texto; });
    }
    void init() { m_simples.clear(); }
    // Qt Test calls this after each data row too, and also when a check has failed and left the
    // test early. The dialog hook is dropped here because several tests install lambdas that refer
    // to their own local variables, which no longer exist by now.
    void cleanup()
    {
        TFormDuplicarPedidosCompra::EjecutarDialogo = {};
        e.liberar();
    }

    // The computation receives the 16 values: the codes typed (empty ones as empty strings), the
    // period to order, the same period a year back (not limited to today) and the "Elegir
    // Periodo" dates whichever comparison is chosen; the read-only end is capped at now.
    void losDieciseisValores_data()
    {
        // Both rows expect the same 16 values. The flag decides whether the form is switched back
        // to the previous-year comparison before computing, which must not change what is passed.
        QTest::addColumn<bool>("elegir");
        QTest::newRow("Según Ventas del año anterior") << false;
        QTest::newRow("Elegir Periodo") << true;
    }
    void losDieciseisValores()
    {
        QFETCH(bool, elegir);
        e.preparar(kRegistroCalculo);
        auto &f = e.abrir();
        // Articles and warehouses get a range of their own, while families and family groups are
        // left as the form opens them. That is why the third to sixth codes are expected empty
        // further down.
        f.CheckBoxArticulosTodos->click();
        f.qnDBEditLookupArticulosDesde->setText("AR0001");
        f.qnDBEditLookupArticulosHasta->setText("AR0003");
        f.CheckBoxAlmacenesTodos->click();
        f.qnDBEditLookupAlmacenDesde->setText("01");
        // Left blank on purpose: the upper warehouse must reach the procedure as an empty string
        // and not as null.
        f.qnDBEditLookupAlmacenHasta->setText("");
        f.RadioButtonElegirPeriodo->setChecked(true);
        f.DateTimePickerElegirDesde->setDate(QDate(2023, 3, 1));
        f.DateTimePickerElegirHasta->setDate(QDate(2023, 4, 15));
        const QDateTime desde = f.DateTimePickerDesde->dateTime();
        // Fifteen months make the end, moved back one year, still fall three months after the
        // start. A start of 10 May 2024 gives an end of 10 August 2025, and one year back 10
        // August 2024. The uncapped value checked later depends on this margin.
        const QDate hasta = desde.date().addMonths(15);
        f.DateTimePickerHasta->setDate(hasta);
        // changing the period to order leaves the chosen comparison dates alone
        f.ComboBoxReaprovisiones->setCurrentIndex(2);
        // Set again after the combo box, because the expected values are computed from this date
        // and must hold whatever the combo box did to the end of the period.
        f.DateTimePickerHasta->setDate(hasta);
        QCOMPARE(f.DateTimePickerElegirDesde->date(), QDate(2023, 3, 1));
        QCOMPARE(f.DateTimePickerElegirHasta->date(), QDate(2023, 4, 15));
        if (!elegir) {
            f.RadioButtonAnioAnterior->setChecked(true);
            // one year back the end would still lie ahead: the read-only end shows now
            QVERIFY(f.DateTimePickerAnioAnteriorHasta->dateTime() <= QDateTime::currentDateTime());
            // The control took the time when the option was chosen, a moment before this check, so
            // an exact comparison would fail. A minute of tolerance is enough: a value taken at
            // 10:00:00 and checked at 10:00:02 lies between 9:59:02 and 10:00:02.
            QVERIFY(f.DateTimePickerAnioAnteriorHasta->dateTime() > QDateTime::currentDateTime().addSecs(-60));
        }
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(" / ")));

        // The brackets make an empty string visible as "[]" and tell it from a null, shown as
        // "<null>". The IIF is needed because joining text to a null in SQL gives null again.
        const auto filas = leer("SELECT IIF(C1 IS NULL, '<null>', '[' || C1 || ']'), IIF(C2 IS NULL, '<null>', '[' || C2 || ']'),"
                                " IIF(C3 IS NULL, '<null>', '[' || C3 || ']'), IIF(C4 IS NULL, '<null>', '[' || C4 || ']'),"
                                " IIF(C5 IS NULL, '<null>', '[' || C5 || ']'), IIF(C6 IS NULL, '<null>', '[' || C6 || ']'),"
                                " IIF(C7 IS NULL, '<null>', '[' || C7 || ']'), IIF(C8 IS NULL, '<null>', '[' || C8 || ']'),"
                                " C9, C10, C11, C12, C13, C14, C15, C16 FROM ENTRADAS_PREPEDIDOS",
                                [](fb::Statement &st) {
                                    QVariantList l;
                                    for (int i = 0; i < 16; ++i)
                                        l << st.value(i);
                                    return l;
                                });
        // One click must call the procedure exactly once; a second call would leave a second row
        // in the log table.
        QCOMPARE(filas.size(), 1);
        const QVariantList &v = filas.first();
        QStringList codigos;
        for (int i = 0; i < 8; ++i)
            codigos << v.at(i).toString();
        QCOMPARE(codigos, (QStringList{"[AR0001]", "[AR0003]", "[]", "[]", "[]", "[]", "[01]", "[]"}));
        // The start of the period to order keeps its time of day, while the five other dates are
        // expected at midnight. Dividing the milliseconds by 1000 compares whole seconds, so a
        // fraction lost on the way through the database does not matter: 1500 and 1999 both give
        // 1.
        QCOMPARE(v.at(8).toDateTime().toMSecsSinceEpoch() / 1000, desde.toMSecsSinceEpoch() / 1000);
        QCOMPARE(v.at(9).toDateTime(), hasta.startOfDay());
        QCOMPARE(v.at(10).toDateTime(), DesplazarFecha(0, -1, desde).startOfDay());
        QCOMPARE(v.at(11).toDateTime(), DesplazarFecha(0, -1, hasta.startOfDay()).startOfDay());
        // The procedure gets the real end one year back, still in the future, although the
        // read-only control showed the current time. The cap belongs to the display and must not
        // leak into the values passed.
        QVERIFY(v.at(11).toDateTime() > QDateTime::currentDateTime());
        QCOMPARE(v.at(12).toDateTime(), QDate(2023, 3, 1).startOfDay());
        QCOMPARE(v.at(13).toDateTime(), QDate(2023, 4, 15).startOfDay());
        QCOMPARE(v.at(14).toInt(), 1);
        QCOMPARE(v.at(15).toInt(), 2);
        // The print dialog opens although the replaced procedure adds no pre-order rows.
        QCOMPARE(e.impresiones.size(), 1);
    }

    // Every "  OBTENER EL LISTADO" computes and opens the print dialog with listing type 710, the
    // three datasets and the totalling flags of the listing type; the grid lists the user's new
    // rows of the company in the type's order.
    void cadaCalculoImprime_data()
    {
        // The flags grupo and familia are the expected totals per listing type: type 0 totals by
        // both, type 1 by family alone and type 2 by neither. The article total is expected to be
        // 1 for the three types, so it has no column here.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<int>("familia");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("ordenado");
        QTest::newRow("Por Grupo, Familia y Artículo") << 0 << 1 << 1 << "Por Grupo, Familia y Artículo"
                                                       << "Cód. Grupo Familia, Cód. Familia y Artículo";
        QTest::newRow("Por Familia y Artículo") << 1 << 0 << 1 << "Por Familia y Artículo" << "Cód. Familia y Artículo";
        QTest::newRow("Por Artículo") << 2 << 0 << 0 << "Por Artículo" << "Cód. Artículo";
    }
    void cadaCalculoImprime()
    {
        QFETCH(int, tipo);
        QFETCH(int, grupo);
        QFETCH(int, familia);
        QFETCH(QString, etiqueta);
        QFETCH(QString, ordenado);
        e.preparar();
        auto &f = e.abrir();
        // The listing type has to be chosen before confirming, since the totals, the labels and
        // the row order checked below follow from it.
        f.RadioGroupTipoListado->setItemIndex(tipo);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(" / ")));
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &i = e.impresiones.first();
        QCOMPARE(i.TipoListado, 710);
        QCOMPARE(i.NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion", "qListadoPrepedidosCompra"}));
        // The cast brings the listing to its base class, because QCOMPARE needs both sides to have
        // the same type. It compares addresses: the print job must use the live dataset, not
        // another one with equal rows.
        QCOMPARE(i.Principal, static_cast<data::DataSet *>(&listado()));
        QCOMPARE(i.Seleccion.value("TipoListado").toInt(), 710);
        QCOMPARE(i.Seleccion.value("TotalizarPorGrupoFamilia").toInt(), grupo);
        QCOMPARE(i.Seleccion.value("TotalizarPorFamilia").toInt(), familia);
        QCOMPARE(i.Seleccion.value("TotalizarPorArticulo").toInt(), 1);
        QCOMPARE(i.Seleccion.value("Usuario").toString(), QString("DEMO"));
        QCOMPARE(i.Seleccion.value("TipoOrdenacion").toString(), "Ordenado Por: " + ordenado);
        QCOMPARE(f.LabelTipoListado->text(), etiqueta);
        QCOMPARE(f.LabelOrdenaporPor->text(), ordenado);
        // the manual order offers the type's columns as chosen, not also as still available
        QVERIFY(!f.Orden.OrdenadoPor.isEmpty());
        for (const QString &c : f.Orden.OrdenadoPor)
            QVERIFY2(!f.Orden.Disponibles.contains(c), qPrintable(c));
        // Together with the loop above, this shows that no caption is lost between the two lists.
        // With 12 captions and 3 of them chosen, 9 must remain available.
        QCOMPARE(f.Orden.OrdenadoPor.size() + f.Orden.Disponibles.size(), CaptionsOrdenPrePedidos().size());
        QCOMPARE(f.PaginaActiva(), f.TabSheetDetalle);
        // one row per article and warehouse of the group; the other user's and company's rows
        // are not listed
        const int esperadas = valor("SELECT COUNT(*) FROM ARTICULOSALMACEN AA JOIN ARTICULOS A"
                                    " ON A.IDARTICULOS = AA.ARTICULO WHERE A.GRUPOEMPRESAS = 1")
                                  .toInt();
        // Without this, an empty sample database would let an empty listing pass, with 0 equal to
        // 0.
        QVERIFY(esperadas > 0);
        QCOMPARE(listado().recordCount(), esperadas);
        // Checks the leading sort column of the type, not the columns that break ties.
        const QString columnaOrden = tipo == 0 ? "CODIGO_GRUPOFAMILIA" : tipo == 1 ? "CODIGO_FAMILIA" : "CODIGO_ARTICULO";
        QString anterior;
        for (listado().first(); !listado().eof(); listado().next()) {
            const QString v = listado().fieldByName(columnaOrden)->asString();
            // A null QString compares as less than or equal to any text, so the first row passes.
            // Equal neighbours are allowed, because one article or family spans several rows.
            QVERIFY(anterior <= v);
            anterior = v;
        }
        // the "Consultar" options compute again and print again too
        f.RadioGroupListados->setItemIndex(1);
        f.BotonConfirmar->click();
        // The recorded print jobs add up within a test, so the second computation makes two.
        QCOMPARE(e.impresiones.size(), 2);
    }

    // A failed computation shows the database error and "Error en la consulta", and opens no
    // print dialog.
    void unCalculoFallidoNoImprime()
    {
        e.preparar(kCalculoFallido);
        auto &f = e.abrir();
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 0);
        const QStringList avisos = e.avisos();
        // The exception text of the server may turn up in more than one message, so one hit is
        // enough. The form's own sentence below must appear exactly once.
        QVERIFY2(avisos.filter("Calculo imposible").size() >= 1, qPrintable(avisos.join(" / ")));
        QVERIFY2(avisos.filter("asegurese de que las opciones son las correctas.Error: ").size() == 1,
                 qPrintable(avisos.join(" / ")));
    }

    // An edited quantity is stored and committed at once (seen from another attachment); an
    // edited article name is written nowhere; the delete key removes nothing.
    void lasEdicionesDeLaRejilla()
    {
        e.preparar();
        auto &f = e.abrir();
        f.BotonConfirmar->click();
        TqnDBGrid &g = *f.qnDBGridConsulta;
        // Two rows are needed because the test later moves from the edited row to the next one.
        QVERIFY(g.model()->rowCount() > 1);
        // Puts the dataset on the record behind grid row 0, so that the id and the name read next
        // belong to the row being edited.
        listado().first();
        const int id = listado().fieldByName("IDPRE_PEDIDOSCOMPRA")->asInteger();
        const QString nombre = listado().fieldByName("NOMBRE_ARTICULO")->asString();
        const int cPedir = columna(g, "STOCK_A_PEDIR1");
        const int cNombre = columna(g, "NOMBRE_ARTICULO");
        QVERIFY(cPedir >= 0 && cNombre >= 0);
        QVERIFY(g.model()->flags(g.model()->index(0, cPedir)) & Qt::ItemIsEditable);
        g.setFocus();
        g.setCurrentIndex(g.model()->index(0, cPedir));
        // Writes through the model with the edit role, the way a cell editor hands over typed
        // text, so the form's own handling of edits takes part.
        QVERIFY(g.model()->setData(g.model()->index(0, cPedir), "37", Qt::EditRole));
        QVERIFY(g.model()->setData(g.model()->index(0, cNombre), "Otro nombre", Qt::EditRole));
        // Leaves the edited row before the table is read, so no edit is still open when the checks
        // run.
        g.setCurrentIndex(g.model()->index(1, cPedir));
        const QString fila = " FROM PRE_PEDIDOSCOMPRA WHERE IDPRE_PEDIDOSCOMPRA = " + QString::number(id);
        QCOMPARE(valor("SELECT STOCK_A_PEDIR1" + fila).toDouble(), 37.0);
        QCOMPARE(valor("SELECT NOMBRE_ARTICULO" + fila).toString(), nombre);
        const int filas = valor("SELECT COUNT(*) FROM PRE_PEDIDOSCOMPRA").toInt();
        // The count in the table is compared before and after the key, and the dataset is then
        // compared with the grid, so a row that vanished from the view alone would also be
        // noticed.
        QTest::keyClick(&g, Qt::Key_Delete);
        QCOMPARE(valor("SELECT COUNT(*) FROM PRE_PEDIDOSCOMPRA").toInt(), filas);
        QCOMPARE(listado().recordCount(), g.model()->rowCount());
    }

    // "Guardar Pre-Pedido" asks until a text results (a cancel gives back the proposed empty
    // text, so it asks again) and writes it, cut to 25 characters, into every listed row, each
    // committed; the reference is then taken up under "Consultar Pendientes" without computing.
    void guardarYConsultarPendientes()
    {
        e.preparar();
        auto &f = e.abrir();
        f.BotonConfirmar->click();
        const int listadas = listado().recordCount();
        // The text has 35 characters, and its first 25 are "Reposición de enero – tie". The
        // accented letter and the dash take more than one byte in UTF-8, which makes those 25
        // characters 28 bytes, so the test also tells a cut by characters from a cut by bytes.
        const QString larga = "Reposición de enero – tienda centro";
        responder({std::nullopt, larga});
        f.SpeedButtonGuardarPrePedidos->click();
        QCOMPARE(m_preguntas.size(), 2);
        QCOMPARE(m_preguntas.first(),
                 QString("Guardar listado de Pre-Pedidos|Introduzca una referencia para localizar el listado "
                         "posteriormente:|"));
        // The form keeps the full text; the cut to 25 characters applies to what is written in the
        // table.
        QCOMPARE(f.Referencia_PrePedido, larga);
        QCOMPARE(valor("SELECT COUNT(*) FROM PRE_PEDIDOSCOMPRA WHERE IDUSUARIOALTA = 2 AND IDEMPRESA = 1"
                       " AND REFERENCIA_PREPEDIDO = '" + larga.left(25) + "'")
                     .toInt(),
                 listadas);
        // taken up by reference: the rows saved, nothing computed
        const int antes = valor("SELECT MAX(IDPRE_PEDIDOSCOMPRA) FROM PRE_PEDIDOSCOMPRA").toInt();
        f.RadioGroupListados->setItemIndex(1);
        f.RadioGroupListadosClick();
        // isHidden is asked instead of isVisible because a child counts as not visible while its
        // window is not shown, even when nobody has hidden it.
        QVERIFY(!f.qnDBEditLookupReferenciaPtes->isHidden());
        QVERIFY(f.qnDBEditLookupReferenciaHechos->isHidden());
        // Emptied so that the value compared below can come from nowhere but the lookup. After
        // this the reference is the stored text of 25 characters, not the long one typed earlier.
        f.Referencia_PrePedido.clear();
        f.qnDBEditLookupReferenciaPtes->setText(larga.left(25));
        f.qnDBEditLookupReferenciaPtes->ConfirmarCambios();
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(" / ")));
        QCOMPARE(f.Referencia_PrePedido, larga.left(25));
        QCOMPARE(listado().recordCount(), listadas);
        QCOMPARE(valor("SELECT MAX(IDPRE_PEDIDOSCOMPRA) FROM PRE_PEDIDOSCOMPRA").toInt(), antes);
        // Still the single job of the first computation: taking up a saved list does not print.
        QCOMPARE(e.impresiones.size(), 1);
        // another company's list of the same reference is not offered
        QVERIFY(valor("SELECT COUNT(*) FROM PRE_PEDIDOSCOMPRA WHERE IDEMPRESA = 2 AND IDUSUARIOALTA = 2").toInt() > 0);
    }

    // A reference write the server refuses ends the loop at that row: the rows before it keep the
    // reference (each was committed), the rest are untouched, the error is shown and the grid's
    // display updates are resumed.
    void unaReferenciaRechazadaDetieneLaEscritura()
    {
        e.preparar(kReferenciaRechazada);
        auto &f = e.abrir();
        f.CheckBoxArticulosTodos->click();
        f.qnDBEditLookupArticulosDesde->setText("AR0001");
        f.qnDBEditLookupArticulosHasta->setText("AR0003");
        f.CheckBoxAlmacenesTodos->click();
        f.qnDBEditLookupAlmacenDesde->setText("01");
        f.qnDBEditLookupAlmacenHasta->setText("01");
        // Listing by article fixes the order of the three rows, which puts the refused AR0002 in
        // the middle. One row before it and one after it are needed to see both that earlier
        // writes stay and that later ones are not tried.
        f.RadioGroupTipoListado->setItemIndex(2);
        f.BotonConfirmar->click();
        QCOMPARE(listado().recordCount(), 3);
        responder({QString("Falla")});
        f.SpeedButtonGuardarPrePedidos->click();
        // A row without a reference is read as "-", since joining a null in the text would not
        // show it clearly.
        const auto referencias = leer("SELECT CODIGO_ARTICULO, COALESCE(REFERENCIA_PREPEDIDO, '-') FROM PRE_PEDIDOSCOMPRA"
                                      " WHERE IDUSUARIOALTA = 2 AND IDEMPRESA = 1 ORDER BY CODIGO_ARTICULO",
                                      [](fb::Statement &st) { return st.value(0).toString() + "=" + st.value(1).toString(); });
        QCOMPARE(referencias, (QList<QString>{"AR0001=Falla", "AR0002=-", "AR0003=-"}));
        QVERIFY(!listado().controlsDisabled());
        // The refused row must not be left in edit state, or the next move in the grid would try
        // to post it again.
        QVERIFY(listado().state() == data::DataSetState::Browse);
        QVERIFY2(e.avisos().filter("Referencia rechazada").size() == 1, qPrintable(e.avisos().join(" / ")));
    }

    // The generation passes the dialog's choices as the procedure's 8 values and reports that no
    // order was created.
    void laGeneracionPasaLosOchoValores_data()
    {
        // The expected supplier option is 0 for the usual supplier, 1 for a chosen one and 2 for
        // the proposed one. The column acciones holds the clicks to make, separated by spaces and
        // carried out from left to right.
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("acciones");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<bool>("conProveedor");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("pasada");
        QTest::newRow("sin serie confirmada") << "" << "habitual" << 0 << false << "Lista" << "Lista";
        // With no option clicked the procedure gets option 1 and supplier 0, the same option as
        // for a chosen supplier but without an id.
        QTest::newRow("sin opción de proveedor") << "B" << "" << 1 << false << "Lista" << "Lista";
        QTest::newRow("proveedor elegido") << "B" << "elegir" << 1 << true << "Lista" << "Lista";
        // Going back to the usual supplier must also drop the supplier picked before, so 0 is
        // expected for its id.
        QTest::newRow("elegido y luego habitual") << "B" << "elegir habitual" << 0 << false << "Lista" << "Lista";
        QTest::newRow("propuesto") << "A" << "propuesto" << 2 << false << "Lista" << "Lista";
        // Of 30 characters the first 25 are passed, the length of the procedure's reference
        // parameter.
        QTest::newRow("referencia de 30") << "A" << "habitual" << 0 << false << "123456789012345678901234567890"
                                          << "1234567890123456789012345";
        // An empty reference is passed as one space, and the listed rows are checked for that same
        // space at the end of the test.
        QTest::newRow("sin referencia") << "A" << "habitual" << 0 << false << "" << " ";
    }
    void laGeneracionPasaLosOchoValores()
    {
        QFETCH(QString, serie);
        QFETCH(QString, acciones);
        QFETCH(int, opcion);
        QFETCH(bool, conProveedor);
        QFETCH(QString, referencia);
        QFETCH(QString, pasada);
        e.preparar(kRegistroGeneracion);
        auto &f = e.abrir();
        f.BotonConfirmar->click();
        f.Referencia_PrePedido = referencia;
        // With no answers prepared, a question would be recorded and cancelled; the count of 0
        // below shows that none was asked. That holds for the empty reference as well.
        responder({});
        const QDateTime fecha(QDate(2025, 3, 4), QTime(9, 30));
        int idSerie = 0, numero = 0;
        // Collects the checks made inside the hook. QVERIFY leaves its function with a plain
        // return, which does not compile in a lambda returning int, so the flag is verified after
        // the click.
        bool ok = true;
        TFormDuplicarPedidosCompra::EjecutarDialogo = [&](TFormDuplicarPedidosCompra &d) -> int {
            ok = ok && !d.RadioButtonProvHabitual->isChecked() && !d.RadioButtonProvPropuesto->isChecked()
                 && !d.RadioButtonElegirProveedor->isChecked();
            if (!serie.isEmpty()) {
                d.qnDBEditLookupSerieDoc->setText(serie);
                d.qnDBEditLookupSerieDoc->ConfirmarCambios();
                idSerie = d.IdSeriePedidos;
                numero = d.NumeroInicialSerie;
            }
            // SkipEmptyParts matters for the row without actions: splitting an empty text would
            // otherwise give one empty word, which would fall into the last branch and pick a
            // supplier.
            for (const QString &a : acciones.split(' ', Qt::SkipEmptyParts)) {
                if (a == "habitual")
                    d.RadioButtonProvHabitual->click();
                else if (a == "propuesto")
                    d.RadioButtonProvPropuesto->click();
                else {
                    d.RadioButtonElegirProveedor->click();
                    ok = ok && !d.qnDBEditLookupProveedor->isHidden();
                    d.qnDBEditLookupProveedor->setText("01");
                    d.qnDBEditLookupProveedor->ConfirmarCambios();
                    ok = ok && d.IdProveedorSeleccionado > 0 && !d.LabelNombreProveedor->text().isEmpty();
                }
            }
            d.qnDBDateTimePickerFecha->setDateTime(fecha);
            // the dialog says what it does and shows the orders' day alone
            ok = ok && d.windowTitle() == QStringLiteral("Generar pedidos de Compra")
                 && d.qnDBDateTimePickerFecha->text() == QStringLiteral("04/03/25");
            // Accepted is returned without clicking the accept button, so the rows lacking a
            // series or a supplier choice reach the procedure whatever that button would demand.
            return int(QDialog::Accepted);
        };
        f.SpeedButtonPedidos->click();
        QVERIFY(ok);
        QCOMPARE(m_preguntas.size(), 0);
        const auto filas = leer("SELECT C1, C2, C3, C4, C5, C6, C7, C8 FROM ENTRADAS_GENERACION", [](fb::Statement &st) {
            QVariantList l;
            for (int i = 0; i < 8; ++i)
                l << st.value(i);
            return l;
        });
        QCOMPARE(filas.size(), 1);
        const QVariantList &v = filas.first();
        const int idEsperada = serie.isEmpty() ? 0
                                               : valor("SELECT IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS WHERE EMPRESA = 1"
                                                       " AND CODIGO = '" + serie + "'")
                                                     .toInt();
        // The expected number is the highest one of the series plus 1, for example 8 after 7, and
        // 1 for a series without orders, where COALESCE replaces the null. Reading it after the
        // generation is correct here because the replaced procedure creates no order.
        const int numeroEsperado = serie.isEmpty() ? 0
                                                   : valor("SELECT COALESCE(MAX(NUMERO), 0) + 1 FROM PEDIDOSCOMPRA"
                                                           " WHERE EMPRESA = 1 AND SERIEDOCUMENTO = "
                                                           + QString::number(idEsperada))
                                                         .toInt();
        QCOMPARE(idSerie, idEsperada);
        QCOMPARE(numero, numeroEsperado);
        QCOMPARE(v.at(0).toInt(), idEsperada);
        QCOMPARE(v.at(1).toInt(), numeroEsperado);
        QCOMPARE(v.at(2).toInt(), opcion);
        const int proveedor01 = valor("SELECT IDPROVEEDORES FROM PROVEEDORES WHERE GRUPOEMPRESAS = 1 AND CODIGO = '01'").toInt();
        QCOMPARE(v.at(3).toInt(), conProveedor ? proveedor01 : 0);
        // The dialog displays the day alone, yet the time 9:30 must survive in the value passed.
        QCOMPARE(v.at(4).toDateTime(), fecha);
        QCOMPARE(v.at(5).toInt(), 1);
        QCOMPARE(v.at(6).toInt(), 2);
        QCOMPARE(v.at(7).toString(), pasada);
        QCOMPARE(e.avisos().last(), QString("No se crearon pedidos de compra"));
        // A finished generation clears the reference, so the next one starts without it, even when
        // no order came out.
        QVERIFY(f.Referencia_PrePedido.isEmpty());
        if (referencia.isEmpty())
            QCOMPARE(valor("SELECT COUNT(*) FROM PRE_PEDIDOSCOMPRA WHERE IDUSUARIOALTA = 2 AND IDEMPRESA = 1"
                           " AND REFERENCIA_PREPEDIDO = ' '")
                         .toInt(),
                     listado().recordCount());
    }

    // The ordering button opens the manual ordering: accepted, the list comes back in the order
    // chosen; cancelled, the list is computed again in the order it had.
    void elBotonDeOrdenAbreElDialogo()
    {
        e.preparar();
        auto &f = e.abrir();
        f.BotonConfirmar->click();
        QVERIFY(listado().recordCount() > 2);
        // Reads the listing in its current order as "article/warehouse" texts. It leaves the
        // dataset at its end.
        const auto articulos = [this] {
            QStringList l;
            for (listado().first(); !listado().eof(); listado().next())
                l << listado().fieldByName("CODIGO_ARTICULO")->asString() + "/"
                         + listado().fieldByName("CODIGO_ALMACEN")->asString();
            return l;
        };
        int abiertos = 0;
        ControlesOrdenacion::EjecutarDialogo = [&](QDialog &d) {
            ++abiertos;
            // The hook receives a plain QDialog; the cast relies on the ordering button opening
            // this one kind of dialog.
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            ReemplazarLista(*o.OrdenadoPor, {QStringLiteral("Cod Artículo"), QStringLiteral("Cod Almacen")});
            o.setAscDes(1);
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        QCOMPARE(abiertos, 1);
        QStringList esperado = articulos();
        QStringList descendente = esperado;
        // Sorting the joined texts matches sorting by article and then warehouse, both descending:
        // AR0002/01 comes before AR0001/02, which comes before AR0001/01. The slash sorts below
        // digits and letters, so a code that is the beginning of a longer one still counts as the
        // smaller.
        std::sort(descendente.begin(), descendente.end(), std::greater<QString>());
        QCOMPARE(esperado, descendente);
        // Cancelled: the same order again.
        ControlesOrdenacion::EjecutarDialogo = [&](QDialog &d) {
            ++abiertos;
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            // The dialog is changed before it is rejected, so the test would notice if the form
            // took over its contents despite the cancel.
            ReemplazarLista(*o.OrdenadoPor, {QStringLiteral("Cod Almacen")});
            o.setAscDes(0);
            return int(QDialog::Rejected);
        };
        f.SpeedButtonOrdenacion->click();
        // Cleared in the test itself, because the lambda refers to the local counter and cleanup
        // resets a different hook.
        ControlesOrdenacion::EjecutarDialogo = {};
        QCOMPARE(abiertos, 2);
        QCOMPARE(articulos(), esperado);
    }

    // A cancelled dialog leaves " " as the rows' reference; the next generation asks nothing and
    // uses it; the message lists exactly the orders the procedure made, as "SERIE/NUMERO" lines.
    void cancelarYGenerar()
    {
        // The real generation procedure runs in this test. A trigger logs the id of each inserted
        // order, so an empty log after the cancel proves that none was created, not even for a
        // moment within a committed step.
        e.preparar({"CREATE TABLE ENTRADAS_GENERACION (C1 INTEGER)", "GRANT ALL ON ENTRADAS_GENERACION TO PUBLIC",
                    "CREATE TRIGGER T_GENERACION FOR PEDIDOSCOMPRA AFTER INSERT AS BEGIN"
                    " INSERT INTO ENTRADAS_GENERACION VALUES (NEW.IDPEDIDOSCOMPRA); END"});
        auto &f = e.abrir();
        f.BotonConfirmar->click();
        // Called once before both generations, so the question count checked after the second
        // covers the two of them.
        responder({});
        bool cerrado = false;
        TFormDuplicarPedidosCompra::EjecutarDialogo = [&cerrado](TFormDuplicarPedidosCompra &d) {
            d.RadioButtonProvHabitual->click();
            d.show();
            d.BotonCancelar->click();
            // Evaluated inside the hook, while the dialog still exists; the flag carries the
            // answer out to the check after the click.
            cerrado = !d.isVisible();
            return d.result();
        };
        f.SpeedButtonPedidos->click();
        QVERIFY(cerrado);
        QCOMPARE(valor("SELECT COUNT(*) FROM ENTRADAS_GENERACION").toInt(), 0);
        QCOMPARE(f.Referencia_PrePedido, QString(" "));
        const int pendientes = valor("SELECT COUNT(*) FROM PRE_PEDIDOSCOMPRA WHERE IDUSUARIOALTA = 2 AND IDEMPRESA = 1"
                                     " AND REFERENCIA_PREPEDIDO = ' ' AND IDPEDIDOCOMPRA IS NULL")
                                   .toInt();
        QCOMPARE(pendientes, listado().recordCount());
        const int ultimo = generarEnSerieB(f);
        QCOMPARE(m_preguntas.size(), 0);
        // Each order becomes a text such as "B/12| ", number before the bar and reference after
        // it. The sort by id matters, because the lines of the message are compared in sequence.
        const auto creados = leer("SELECT SD.CODIGO || '/' || PC.NUMERO, PC.REFERENCIAPEDIDO FROM PEDIDOSCOMPRA PC"
                                  " JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = PC.SERIEDOCUMENTO"
                                  " WHERE PC.IDPEDIDOSCOMPRA > " + QString::number(ultimo) + " ORDER BY PC.IDPEDIDOSCOMPRA",
                                  [](fb::Statement &st) { return st.value(0).toString() + "|" + st.value(1).toString(); });
        QVERIFY(creados.size() >= 1);
        QStringList lineas{"Pedidos de Compra Generados:"};
        for (const QString &c : creados) {
            lineas << c.section('|', 0, 0);
            // Takes everything after the first bar, so the single space of the reference is
            // compared unchanged.
            QCOMPARE(c.section('|', 1), QString(" "));
        }
        QCOMPARE(e.avisos().last(), lineas.join('\n'));
        QVERIFY(f.Referencia_PrePedido.isEmpty());
        // the rows of another user or company were not turned into orders
        QCOMPARE(valor("SELECT COUNT(*) FROM PRE_PEDIDOSCOMPRA WHERE IDPEDIDOCOMPRA > " + QString::number(ultimo)
                       + " AND (IDUSUARIOALTA <> 2 OR IDEMPRESA <> 1)")
                     .toInt(),
                 0);
    }

    // Each generated line is received into the warehouse its pre-order row names, so the
    // purchase-order summary of the group, which reaches the lines through their warehouse,
    // lists every one of them.
    void lasLineasGeneradasLlevanSuAlmacen()
    {
        e.preparar();
        auto &f = e.abrir();
        f.BotonConfirmar->click();
        // Set directly instead of through the save button, so the generation has its reference and
        // asks nothing.
        f.Referencia_PrePedido = QStringLiteral("Almacenes");
        responder({});
        const int ultimo = generarEnSerieB(f);
        // Shared tail of the queries below, beginning with a space and FROM so that any select
        // list can go in front. It reaches the lines of the new orders through the id limit taken
        // before the generation.
        const QString desde = " FROM LINEASPEDIDOCOMPRA L WHERE L.PEDIDOCOMPRA > " + QString::number(ultimo);
        const int lineas = valor("SELECT COUNT(*)" + desde).toInt();
        QVERIFY(lineas > 0);
        QCOMPARE(lineas, valor("SELECT COUNT(*) FROM PRE_PEDIDOSCOMPRA WHERE IDPEDIDOCOMPRA > " + QString::number(ultimo))
                             .toInt());
        // Rows of several warehouses, each line in its own row's.
        QVERIFY(valor("SELECT COUNT(DISTINCT L.ALMACEN)" + desde).toInt() > 1);
        // Counts the lines for which no pre-order row has the same order, article and warehouse
        // together. Equal totals alone would not reveal two lines with their warehouses swapped.
        QCOMPARE(valor("SELECT COUNT(*)" + desde
                       + " AND NOT EXISTS (SELECT 1 FROM PRE_PEDIDOSCOMPRA PP WHERE PP.IDPEDIDOCOMPRA = L.PEDIDOCOMPRA"
                         " AND PP.IDARTICULO = L.ARTICULO AND PP.IDALMACEN = L.ALMACEN)")
                     .toInt(),
                 0);
        // Left as constructed, so the test itself adds no filter that could hide a line from the
        // summary.
        SeleccionResumenPedidosCompra s;
        TqnIBQuery resumen(nullptr);
        resumen.setDatabase(DatosSesion->BaseDatosTessara);
        ConsultaLineasResumenPedidos(s, 1).aplicar(resumen);
        resumen.open();
        // The summary may also contain older orders, so just the rows above the id limit are
        // counted. A line dropped by the join to its warehouse would make this count smaller than
        // the number of lines.
        int listadas = 0;
        for (resumen.first(); !resumen.eof(); resumen.next())
            if (resumen.fieldByName("IDPEDIDOSCOMPRA")->asInteger() > ultimo)
                ++listadas;
        QCOMPARE(listadas, lineas);
    }
};

// Supplies a main function with an application object, which the widgets need. The moc include
// after it is required because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(tst_TFormListadoPrePedidosCompra)
#include "tst_tformlistadoprepedidoscompra.moc"
