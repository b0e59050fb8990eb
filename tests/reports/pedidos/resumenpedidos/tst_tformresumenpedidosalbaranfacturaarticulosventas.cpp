/*
 * Drives the order, delivery note and invoice report form through its own buttons against a test
 * database, and compares the result with counts and sums the test reads by itself. EntornoInforme
 * prepares the data, opens and owns the form, and records each print in e.impresiones in place of
 * showing it. A typical test opens the form with abrir, sets filters, presses BotonConfirmar, and
 * then checks the datasets of the shared IBDatosVentas module and the last recorded print. Since
 * that module is shared, the datasets reflect the latest run or print, so checks must follow
 * directly on the action they concern.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tibdatosventas.h"
#include "reports/comun/pasosinforme.h"
#include "reports/pedidos/resumenpedidos/tformresumenpedidosalbaranfacturaarticulosventas.h"
#include "tests/reports/comun/disposicionyexcel.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QFileInfo>
#include <QTest>

namespace {

// The order lines of company 3 with their orders and customers, for the test's own readings.
const char *const kLineas = " FROM LINEASPEDIDOVENTA L JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = L.PEDIDOVENTA"
                            " LEFT JOIN CLIENTES C ON C.IDCLIENTES = P.CLIENTE"
                            " LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO WHERE P.EMPRESA = 3 AND ";

} // namespace

// The fixture e is a member and lives through the whole run, while the database state and the form
// are renewed around each test row by init() and cleanup(). References obtained from abrir are
// valid only within that row.
class tst_TFormResumenPedidosAlbaranFacturaArticulosVentas : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormResumenPedidosAlbaranFacturaArticulosVentas> e;

    // Tipo_Entrada is set in the callback handed to e.abrir and not on the returned form, so that
    // it belongs to the opening. The form remains owned by e. By default all dates are taken,
    // which makes "1 = 1" the matching condition for an unfiltered run; abrir(false) keeps the
    // initial 30 days.
    TFormResumenPedidosAlbaranFacturaArticulosVentas &abrir(bool todasLasFechas = true)
    {
        TFormResumenPedidosAlbaranFacturaArticulosVentas &f = e.abrir([](auto &f) { f.Tipo_Entrada = 1; });
        // click() and not setChecked(), because only a click emits the signal of a user's action.
        // The check beforehand prevents a ticked box from being unticked.
        if (todasLasFechas && !f.FechasTodas->isChecked())
            f.FechasTodas->click();
        return f;
    }

    // kLineas ends in "AND ", so the condition may not be empty; "1 = 1" stands for no
    // restriction. Its left joins keep lines without a customer or an article in the count.
    int contar(const QString &donde) { return e.valor(QStringLiteral("SELECT COUNT(*)") + kLineas + donde).toInt(); }
    // SUM over no rows is NULL, and COALESCE turns it into 0. The expression is filled in before
    // kLineas and the condition are appended, so a percent sign in the condition would not be
    // taken for a placeholder.
    double sumar(const char *expresion, const QString &donde)
    {
        return e.valor(QStringLiteral("SELECT COALESCE(SUM(%1), 0)").arg(QLatin1String(expresion)) + kLineas + donde)
            .toDouble();
    }

    // The rows and the footers' totals of the last run against the test's own sums.
    void comprobarContra(const QString &donde)
    {
        // The lines and their totals come from two datasets, so both are checked: a filter that
        // reached only one of them would leave the footers out of step with the rows.
        TqnIBQuery &q = *IBDatosVentas->IBQLineasPedidoArticulos;
        TqnIBQuery &t = *IBDatosVentas->IBQTotalesLineasPedidoArticulos;
        QCOMPARE(q.recordCount(), contar(donde));
        QCOMPARE(t.fieldByName(QStringLiteral("PEDIDO1"))->asFloat(), sumar("L.CANTIDADPEDIDASTOCK1", donde));
        QCOMPARE(t.fieldByName(QStringLiteral("SERVIDO2"))->asFloat(), sumar("L.CANTIDADSERVIDASTOCK2", donde));
        // Pending is ordered less served less cancelled: 10 ordered, 4 served and 1 cancelled
        // leave 5. The three totals sampled cover both stock units and the derived figure.
        QCOMPARE(t.fieldByName(QStringLiteral("PENDIENTESERVIR1"))->asFloat(),
                 sumar("L.CANTIDADPEDIDASTOCK1 - L.CANTIDADSERVIDASTOCK1 - L.CANTIDADCANCELADASTOCK1", donde));
    }

    // Types a from-to range as a user would. The "all" box is unticked first, since the edits are
    // disabled while it is ticked. If it is already unticked it is left alone, so a second call
    // simply replaces both ends.
    static void rango(QCheckBox *todos, TqnDBEditLookup *desde, TqnDBEditLookup *hasta, const QString &d,
                      const QString &h)
    {
        if (todos->isChecked())
            todos->click();
        desde->setText(d);
        hasta->setText(h);
    }

private slots:
    void initTestCase() { e.iniciar(); }
    // Runs before each data row, so changes made to the data by one test do not carry over to the
    // next. A test that needs other data calls preparar again with its own SQL statements.
    void init() { e.preparar({}, 3); }
    void cleanup() { e.liberar(); }

    // A fresh form: its titles, the last 30 days, five situations, "Todos", "  Por Clientes" by
    // customer, family and article; no zones, reference, load dates, headers or generation.
    void estadoInicial()
    {
        // Opened without touching the dates, as the initial 30-day range is one of the things
        // checked.
        TFormResumenPedidosAlbaranFacturaArticulosVentas &f = abrir(false);
        const QString titulo = QStringLiteral("Control Pedidos - Albaranes - Facturas de Venta: Resumen Cabeceras");
        QCOMPARE(f.fcLabelTitulo->text(), titulo);
        QCOMPARE(f.windowTitle(), titulo);
        QVERIFY(!f.FechasTodas->isChecked());
        QCOMPARE(f.FechasDesde->date(), QDate::currentDate().addDays(-30));
        QCOMPARE(f.FechasHasta->date(), QDate::currentDate());
        QVERIFY(f.FechasEntregaTodas->isChecked());
        QCOMPARE(f.RadioGroupTipoDocumentoConsulta->Items(),
                 (QStringList{"Todos", "Pendientes", "Servidos", "Cancelados", "En Montaje"}));
        QCOMPARE(f.RadioGroupTipoDocumentoConsulta->ItemIndex(), 0);
        QCOMPARE(f.RadioGroupTipoDocumentoConsulta2->ItemIndex(), 0);
        // Index 3 is the customers' listing, and the labels and the visible combo below must agree
        // with it: the form has to apply its initial ordering on opening and not wait for a click.
        QCOMPARE(f.RadioGroupTipoListado->ItemIndex(), 3);
        QCOMPARE(f.LabelTipoListado->text(), QStringLiteral("Por Clientes"));
        QCOMPARE(f.LabelOrdenaporPor->text(), QStringLiteral("Cód. Cliente, Cód. Familia y Cód. Artículo"));
        // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
        // for a control on a tab that is not the current one, which would make the check
        // meaningless.
        QVERIFY(!f.ComboBoxOtrosClientes->isHidden());
        QVERIFY(f.ComboBoxOtros->isHidden());
        QVERIFY(!f.PanelArticulos->isHidden());
        // The element type is spelled out because the pointers are of different widget classes and
        // could not be deduced as one list. QVERIFY2 prints the object name, so a failure says
        // which control was left showing.
        for (QWidget *w : std::initializer_list<QWidget *>{f.qnDBEditLookupZonaDesde, f.qnDBEditLookupZonaHasta,
                                                           f.CheckBoxZonasTodos, f.FechaPreparacionCargaDesde,
                                                           f.FechasPreparacionCargaTodas, f.Referencia,
                                                           f.ReferenciaTodas, f.SpeedButtonDestino})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        // The header page still exists; only its tab is hidden, so the test looks it up by its
        // index.
        QVERIFY(!f.PageControlOpciones->isTabVisible(f.PageControlOpciones->indexOf(f.Cabeceras->Pagina)));
        QCOMPARE(f.Articulos->Fichero, QStringLiteral("InformePedidosPorArticulo.ini"));
    }

    // "  OBTENER EL LISTADO" on the fresh form: the lines of the orders of the last 30 days, then
    // the print dialog with 9019 and the lines as master.
    void ultimos30Dias()
    {
        // Places one order 3 days back and another 45 days back, relative to the day of the run.
        // One falls inside the 30-day window and the other outside it, whatever the calendar date.
        e.preparar({"UPDATE PEDIDOSVENTA SET FECHAPEDIDO = CAST('TODAY' AS DATE) - 3 WHERE EMPRESA = 3 AND NUMERO = 2000",
                    "UPDATE PEDIDOSVENTA SET FECHAPEDIDO = CAST('TODAY' AS DATE) - 45 WHERE EMPRESA = 3 AND NUMERO = 2001"},
                   3);
        TFormResumenPedidosAlbaranFacturaArticulosVentas &f = abrir(false);
        f.BotonConfirmar->click();
        // The upper limit is "before tomorrow", so an order dated today counts even if its value
        // has a time part.
        const QString donde = QStringLiteral("P.FECHAPEDIDO >= CAST('TODAY' AS DATE) - 30 AND P.FECHAPEDIDO < CAST('TODAY' AS DATE) + 1");
        comprobarContra(donde);
        // These two checks guard the test itself: the window must hold some lines but not all of
        // them, otherwise a run without any date filter would pass as well.
        QVERIFY(contar(donde) > 0);
        QVERIFY(contar(donde) < contar(QStringLiteral("1 = 1")));
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.last();
        QCOMPARE(p.TipoListado, 9019);
        QCOMPARE(p.NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion", "IBQLineasPedidoArticulos",
                                                  "IBQTotalesPedidosVenta", "IBQInformePedidosVenta"}));
        // The cast brings the pointer to the base type held in the recorded print, so that both
        // sides of the comparison have the same type.
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(IBDatosVentas->IBQLineasPedidoArticulos));
        QCOMPARE(p.Seleccion.value("Pedidos").toString(), QStringLiteral("Tipo Documento: Todos"));
        QCOMPARE(p.Seleccion.value("Situacion").toString(), QStringLiteral("Estado: Todos"));
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(),
                 QStringLiteral("Ordenado Por: Cód. Cliente, Cód. Familia y Cód. Artículo"));
        QCOMPARE(p.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
        QCOMPARE(p.Seleccion.value("TotalizarPorArticulo").toInt(), 1);
        // Date ranges that are not in use reach the print as invalid date-times, not as some
        // default day.
        QVERIFY(!p.Seleccion.value("FechaEntregaDesde").toDateTime().isValid());
        QVERIFY(!p.Seleccion.value("FechasPreparacionCargaHasta").toDateTime().isValid());
        // Ordered by customer code.
        TqnIBQuery &q = *IBDatosVentas->IBQLineasPedidoArticulos;
        // Starts as an empty string, which is not greater than any code, so the first row passes.
        // The comparison allows equal codes because a customer may have several lines.
        QString anterior;
        for (q.first(); !q.eof(); q.next()) {
            const QString c = q.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString();
            QVERIFY(anterior <= c);
            anterior = c;
        }
    }

    // The five situations: the lines and footers of each, and the printed text.
    void situaciones_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("donde");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Todos") << 0 << "1 = 1" << "Tipo Documento: Todos";
        // Pending looks at the line and not only at the order state: 10 ordered, 10 served and 0
        // cancelled is left out. The test is "not zero", so 12 served of 10, which gives -2, still
        // counts. Lines of cancelled orders are excluded even with a remainder.
        QTest::newRow("Pendientes")
            << 1 << "(L.CANTIDADPEDIDASTOCK1 - L.CANTIDADSERVIDASTOCK1 - L.CANTIDADCANCELADASTOCK1) <> 0 AND P.ESTADO <> 'X'"
            << "Tipo Documento: Pendientes";
        QTest::newRow("Servidos") << 2 << "P.ESTADO = 'S'" << "Tipo Documento: Servidos";
        QTest::newRow("Cancelados") << 3 << "P.ESTADO = 'X'" << "Tipo Documento: Cancelados";
        QTest::newRow("En Montaje") << 4 << "P.ESTADO = 'M'" << "Tipo Documento: En Montaje";
    }
    void situaciones()
    {
        QFETCH(int, item);
        QFETCH(QString, donde);
        QFETCH(QString, texto);
        TFormResumenPedidosAlbaranFacturaArticulosVentas &f = abrir();
        f.RadioGroupTipoDocumentoConsulta->setItemIndex(item);
        f.BotonConfirmar->click();
        comprobarContra(donde);
        QVERIFY(contar(donde) > 0);
        if (item > 0)
            QVERIFY(contar(donde) < contar(QStringLiteral("1 = 1")));
        QCOMPARE(e.impresiones.last().Seleccion.value("Pedidos").toString(), texto);
    }

    // "Estado Documentos..." reaches the printed text only.
    void estadoSoloImpreso()
    {
        TFormResumenPedidosAlbaranFacturaArticulosVentas &f = abrir();
        f.RadioGroupTipoDocumentoConsulta2->setItemIndex(2);
        f.BotonConfirmar->click();
        // All the lines are still expected: a choice in this second group must not narrow the
        // query.
        comprobarContra(QStringLiteral("1 = 1"));
        QCOMPARE(e.impresiones.last().Seleccion.value("Situacion").toString(), QStringLiteral("Estado: Retenido por PVP"));
    }

    // The customers' and the articles' ranges narrow the lines and their totals; the agent
    // prints by both ends.
    void rangos()
    {
        TFormResumenPedidosAlbaranFacturaArticulosVentas &f = abrir();
        // The code is taken from customers who do have order lines, so the range cannot come out
        // empty. The same code at both ends selects a single customer.
        const QString cliente =
            e.valor(QStringLiteral("SELECT MIN(C.CODIGO)") + kLineas + QStringLiteral("1 = 1")).toString();
        rango(f.ClientesTodos, f.ClientesDesde, f.ClientesHasta, cliente, cliente);
        f.BotonConfirmar->click();
        const QString porCliente = QStringLiteral("C.CODIGO = '%1'").arg(cliente);
        comprobarContra(porCliente);
        QVERIFY(contar(porCliente) < contar(QStringLiteral("1 = 1")));
        // The article is looked up among that customer's lines. An article chosen independently
        // might leave the two ranges with nothing in common.
        const QString articulo =
            e.valor(QStringLiteral("SELECT MIN(A.CODIGO)") + kLineas + porCliente).toString();
        rango(f.ArticulosTodos, f.ArticulosDesde, f.ArticulosHasta, articulo, articulo);
        f.BotonConfirmar->click();
        const QString ambos = porCliente + QStringLiteral(" AND A.CODIGO = '%1'").arg(articulo);
        comprobarContra(ambos);
        QVERIFY(contar(ambos) > 0);
        QVERIFY(contar(ambos) < contar(porCliente));
        // Undoes the article range: the first call empties the edits and leaves the box unticked,
        // and the click then ticks it again.
        rango(f.ArticulosTodos, f.ArticulosDesde, f.ArticulosHasta, QString(), QString());
        f.ArticulosTodos->click();
        rango(f.AgentesTodos, f.AgentesDesde, f.AgentesHasta, QStringLiteral("01"), QStringLiteral("02"));
        // The test goes straight to the print button here, so the typed upper code is confirmed
        // explicitly first. The record must carry the name belonging to "02" as well as the code.
        f.AgentesHasta->ConfirmarCambios();
        f.SpeedButtonListadoArticulos->click();
        QCOMPARE(e.impresiones.last().Seleccion.value("CodigoAgenteDesde").toString(), QStringLiteral("01"));
        QCOMPARE(e.impresiones.last().Seleccion.value("CodigoAgenteHasta").toString(), QStringLiteral("02"));
        const QString agente02 =
            e.valor(QStringLiteral("SELECT NOMBRE FROM AGENTESVENTA WHERE EMPRESA = 3 AND CODIGO = '02'")).toString();
        // Guards the next comparison, which would otherwise succeed with two empty names if the
        // agent were missing from the data.
        QVERIFY(!agente02.isEmpty());
        QCOMPARE(e.impresiones.last().Seleccion.value("NombreAgenteHasta").toString(), agente02);
    }

    // "Mas >>" forgets the family and article ranges, accepted or not, and the page says so: both
    // boxes ticked, their edits empty, and the run it makes lists every line again; unticking and
    // typing a code there again brings its range back.
    void masOlvidaFamiliasYArticulos_data()
    {
        QTest::addColumn<bool>("aceptar");
        QTest::newRow("aceptada") << true;
        QTest::newRow("cancelada") << false;
    }
    void masOlvidaFamiliasYArticulos()
    {
        QFETCH(bool, aceptar);
        TFormResumenPedidosAlbaranFacturaArticulosVentas &f = abrir();
        const QString articulo = e.valor(QStringLiteral("SELECT MIN(A.CODIGO)") + kLineas + QStringLiteral("1 = 1")).toString();
        // The family is derived from the chosen article, so setting both ranges selects the same
        // lines as the article alone. That is why porArticulo is enough as the expected condition.
        const QString familia =
            e.valor(QStringLiteral("SELECT F.CODIGO FROM ARTICULOS A JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS ="
                                   " A.FAMILIA WHERE A.CODIGO = '%1' AND A.GRUPOEMPRESAS = 1")
                       .arg(articulo))
                .toString();
        QVERIFY(!familia.isEmpty());
        const QString porArticulo = QStringLiteral("A.CODIGO = '%1'").arg(articulo);
        QVERIFY(contar(porArticulo) < contar(QStringLiteral("1 = 1")));
        rango(f.FamiliasTodas, f.FamiliasDesde, f.FamiliasHasta, familia, familia);
        rango(f.ArticulosTodos, f.ArticulosDesde, f.ArticulosHasta, articulo, articulo);
        f.BotonConfirmar->click();
        comprobarContra(porArticulo);
        e.impresiones.clear();
        // the dialog offers the article ranges but no customer groups
        bool grupos = true, articulos = false;
        // This hook runs in place of the modal dialog, which would otherwise wait for a user. Both
        // flags start with the opposite of the expected value, so the checks fail if the hook is
        // not called.
        pasosinforme::EjecutarSeleccionAmpliada = [&](QDialog &d) {
            // The cast to a reference throws if another kind of dialog arrives, so the panels are
            // read only from the expected one.
            auto &a = dynamic_cast<TFormSeleccionDeDatosAmpliada &>(d);
            grupos = !a.PanelGrupoClientes->isHidden();
            articulos = !a.PanelArticulos->isHidden();
            return int(aceptar ? QDialog::Accepted : QDialog::Rejected);
        };
        f.BotonMas->click();
        // The lambda holds references to locals of this test, so it must be removed before they go
        // out of scope.
        pasosinforme::EjecutarSeleccionAmpliada = nullptr;
        QVERIFY(!grupos);
        QVERIFY(articulos);
        for (QCheckBox *todos : {f.FamiliasTodas, f.ArticulosTodos})
            QVERIFY(todos->isChecked());
        for (TqnDBEditLookup *l : {f.FamiliasDesde, f.FamiliasHasta, f.ArticulosDesde, f.ArticulosHasta}) {
            QCOMPARE(l->text(), QString());
            QVERIFY(!l->isEnabled());
        }
        // The form's stored selection is checked besides the edits. An old code surviving there
        // would go on filtering although the page shows none.
        for (const QString *c : {&f.Campos().FamiliaDesde, &f.Campos().FamiliaHasta, &f.Campos().ArticuloDesde,
                                 &f.Campos().ArticuloHasta})
            QVERIFY(c->isEmpty());
        // Only an accepted dialog makes a run of its own. After a cancel the datasets still hold
        // the earlier result, so the full list is expected only after the next BotonConfirmar.
        if (aceptar)
            comprobarContra(QStringLiteral("1 = 1"));
        f.BotonConfirmar->click();
        comprobarContra(QStringLiteral("1 = 1"));
        rango(f.ArticulosTodos, f.ArticulosDesde, f.ArticulosHasta, articulo, articulo);
        f.BotonConfirmar->click();
        comprobarContra(porArticulo);
        QVERIFY(e.impresiones.size() >= 1);
    }

    // The listing type and flags of each "Tipo Listado" choice.
    void tiposListado_data()
    {
        // tipo is the listing type and combo the item of the second selector, used by types 1 and
        // 3 only. marca names the flag expected in the print, and an empty text means none of the
        // six.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("combo");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("marca");
        QTest::newRow("articulos") << 0 << 0 << 9011 << "";
        QTest::newRow("familias") << 1 << 0 << 9014 << "";
        QTest::newRow("grupos familia") << 1 << 2 << 9014 << "TotalizarPorGrupoFamilia";
        QTest::newRow("actividades") << 1 << 3 << 9014 << "TotalizarPorActividad";
        QTest::newRow("agentes") << 2 << 0 << 9015 << "";
        QTest::newRow("clientes") << 3 << 0 << 9019 << "";
        QTest::newRow("asuntos") << 3 << 2 << 9019 << "TotalizarPorAsunto";
        QTest::newRow("almacenes") << 3 << 3 << 9019 << "TotalizarPorAlmacen";
        QTest::newRow("formas de pago") << 3 << 4 << 9019 << "TotalizarPorFormaPagoCliente";
        QTest::newRow("rutas") << 4 << 0 << 9019 << "TotalizarPorRutaCliente";
        QTest::newRow("fecha pedido") << 5 << 0 << 9021 << "";
        QTest::newRow("fecha entrega") << 6 << 0 << 9022 << "";
    }
    void tiposListado()
    {
        QFETCH(int, tipo);
        QFETCH(int, combo);
        QFETCH(int, codigo);
        QFETCH(QString, marca);
        TFormResumenPedidosAlbaranFacturaArticulosVentas &f = abrir();
        // The selection is made from code, so the test calls the form's ordering methods itself.
        // The type goes first, then the combo that belongs to it, since the combo refines the
        // chosen type.
        f.RadioGroupTipoListado->setItemIndex(tipo);
        f.EstablecerOrdenacion();
        if (tipo == 1) {
            f.ComboBoxOtrosArticulos->setCurrentIndex(combo);
            f.EstablecerOrdenacionFamilias();
        } else if (tipo == 3) {
            f.ComboBoxOtrosClientes->setCurrentIndex(combo);
            f.EstablecerOrdenacionClientes();
        }
        f.BotonConfirmar->click();
        const ImpresionGrabada &p = e.impresiones.last();
        QCOMPARE(p.TipoListado, codigo);
        // All six flags are looked at for each row, so a flag left on by mistake is found as well
        // as a missing one.
        const char *const marcas[] = {"TotalizarPorGrupoFamilia", "TotalizarPorActividad", "TotalizarPorAsunto",
                                      "TotalizarPorAlmacen", "TotalizarPorFormaPagoCliente", "TotalizarPorRutaCliente"};
        for (const char *m : marcas) {
            // For "TotalizarPorActividad" two flags are expected at 1, its own and
            // TotalizarPorGrupoFamilia, because activities are broken down by family group. For
            // any other mark only the flag of that name is.
            const bool esperado = marca == QLatin1String(m)
                                  || (marca == QLatin1String("TotalizarPorActividad")
                                      && QLatin1String(m) == QLatin1String("TotalizarPorGrupoFamilia"));
            QCOMPARE(p.Seleccion.value(QLatin1String(m)).toInt(), esperado ? 1 : 0);
        }
    }

    // "Listado" before any run prints the lines of the data module's own statement: every line
    // of the company, whatever the selection (the last 30 days, here, hold none of them).
    void listadoAntesDeEjecutar()
    {
        TFormResumenPedidosAlbaranFacturaArticulosVentas &f = abrir(false);
        f.SpeedButtonListadoArticulos->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.last().TipoListado, 9019);
        TqnIBQuery &q = *IBDatosVentas->IBQLineasPedidoArticulos;
        // Nothing was run before, so the print itself must have opened the query, and the totals
        // query checked below along with it.
        QVERIFY(q.isActive());
        QCOMPARE(q.recordCount(), contar(QStringLiteral("1 = 1")));
        // Confirms that the data has lines older than 30 days. Without them, printing the whole
        // company and printing the selection would give the same count.
        QVERIFY(q.recordCount() > contar(QStringLiteral("P.FECHAPEDIDO >= CAST('TODAY' AS DATE) - 30")));
        QVERIFY(IBDatosVentas->IBQTotalesLineasPedidoArticulos->isActive());
    }

    // The layout saved by either report is the one the other's order-lines grid shows.
    void disposicionCompartida()
    {
        TFormResumenPedidosAlbaranFacturaArticulosVentas &f = abrir();
        QStringList menos;
        GuardarSinSegundaColumna(*f.qnDBGridArticulos, f.Articulos->RutaFichero(), menos);
        // A failed check inside a helper returns only from the helper. Without this test the
        // function would continue with an incomplete menos and report misleading differences.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFileInfo(f.Articulos->RutaFichero()).fileName() == QStringLiteral("InformePedidosPorArticulo.ini"));
        // The first form is destroyed before the other report opens, so the layout can reach the
        // second one only through the saved file.
        e.form.reset();
        {
            // This report is created directly and not through e, so it is shown by hand and
            // pending events are processed before its grid is read.
            TFormResumenPedidosArticulosVentas r;
            r.Tipo_Entrada = 1;
            r.show();
            QCoreApplication::processEvents();
            QCOMPARE(CamposColumnas(r.qnDBGridArticulos->Selected), CamposColumnas(menos));
            // And back: the summary's layout is the one this report loads.
            QStringList otra = r.qnDBGridArticulos->Selected;
            // One more column is dropped so that this layout differs from the one saved first.
            // Reading the old file again could then not be mistaken for success.
            otra.removeLast();
            r.qnDBGridArticulos->Selected = otra;
            r.qnDBGridArticulos->ApplySelected();
            QCoreApplication::processEvents();
            // The grid is pointed at the layout file before saving; the path comes from the page's
            // own RutaFichero(), so the test depends on both reports resolving it alike.
            TFormInforme::ActivarFicheroRejilla(*r.qnDBGridArticulos, r.Articulos->RutaFichero());
            QVERIFY(r.qnDBGridArticulos->SaveToIniFile());
            // Opened only after the save, because the layout is read when the form starts. The
            // comparison is on the columns' fields, as returned by CamposColumnas.
            TFormResumenPedidosAlbaranFacturaArticulosVentas &n = abrir();
            QCOMPARE(CamposColumnas(n.qnDBGridArticulos->Selected), CamposColumnas(otra));
        }
    }
};

// Supplies main() and the application object for the forms. The .moc include stays after the class
// for Q_OBJECT to work in a .cpp.
QTEST_MAIN(tst_TFormResumenPedidosAlbaranFacturaArticulosVentas)
#include "tst_tformresumenpedidosalbaranfacturaarticulosventas.moc"
