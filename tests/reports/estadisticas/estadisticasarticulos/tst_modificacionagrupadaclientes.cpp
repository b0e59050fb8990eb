/*
 * Exercises the bulk change of customers at three levels: the function that turns the state of the
 * dialog's boxes into column assignments, the phase that writes assignments and routes to the
 * database, and the dialogs themselves, driven through their controls. The dialogs run through
 * static EjecutarDialogo hooks that initTestCase replaces, so a test stores its script in
 * m_cambios or m_previa first and then clicks the button that opens the dialog. Notices and
 * executed statements are gathered in members that init resets before each test, while fuller
 * messages are read from the recorder of the environment. Apart from three tests that work on
 * values alone, each test gets its database prepared by init and released by cleanup.
 */
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/session/tdatossesion.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/executehook.h"
#include "controls/buttons/tqnradiogroup.h"
#include "reports/estadisticas/comun/accesoconsolidacion.h"
#include "reports/estadisticas/estadisticasarticulos/modificacionclientes.h"
#include "reports/estadisticas/estadisticasarticulos/tformestadisticasdearticulos.h"
#include "reports/estadisticas/estadisticasarticulos/tformmodificacionagrupadaclientes.h"
#include "reports/estadisticas/estadisticasarticulos/tformprevcambiosclientesdesdeestadisticas.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/testdatabase.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

// Both types travel as test data columns, and QTest::addColumn and QFETCH need the column type
// known to the meta-type system.
Q_DECLARE_METATYPE(EstadoModificacion)
Q_DECLARE_METATYPE(QList<AsignacionCliente>)

namespace {

using Asignaciones = QList<AsignacionCliente>;
// Stands for SQL NULL in the expected assignments. It is distinct both from a 0 and from having no
// assignment for the column, and asignaciones() checks for it with isNull() before it compares any
// value.
const QVariant nulo;

// A statistic's detail rows: code, id and name of each row's customer.
struct FilaDetalle
{
    // Literals are taken as UTF-8 and converted on the way into the dataset, so accented names
    // survive.
    const char *codigo;
    int id;
    const char *nombre;
};

// Builds the rows in the order given and keeps repeated customers, which previaClientesDistintos()
// needs to see them merged by the preview. The caller owns the dataset.
std::unique_ptr<TqnRxMemoryData> detalle(std::initializer_list<FilaDetalle> filas)
{
    auto t = std::make_unique<TqnRxMemoryData>();
    // The columns have to be defined before open(). The code holds 7 characters, the width of
    // "0000001".
    t->addField(QStringLiteral("CODIGOCLIENTE"), data::FieldType::String, 7);
    t->addField(QStringLiteral("IDCLIENTE"), data::FieldType::Integer);
    t->addField(QStringLiteral("NOMBRECLIENTE"), data::FieldType::String, 50);
    t->open();
    for (const FilaDetalle &f : filas) {
        t->append();
        t->fieldByName(QStringLiteral("CODIGOCLIENTE"))->setValue(QString::fromUtf8(f.codigo));
        t->fieldByName(QStringLiteral("IDCLIENTE"))->setValue(f.id);
        t->fieldByName(QStringLiteral("NOMBRECLIENTE"))->setValue(QString::fromUtf8(f.nombre));
        t->post();
    }
    return t;
}

} // namespace

// The customers of a statistic offered to the bulk change of customers, and that change: the
// columns each box sets, the route actions, the phases on a transaction of their own, the
// refusals (access level, bad input) and "Aplicar en Ficha de Clientes" of the statistics form.
class tst_ModificacionAgrupadaClientes : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormEstadisticasDeArticulos> e;
    // Texts of the simple notices, in order of arrival. Tests compare the whole list, so a second
    // "Proceso de Modificación Terminado" fails just as an absent one does.
    QStringList m_simples;
    // Counts calls of the execute hook. Tests set it to zero right before the click they measure,
    // so that statements run while preparing the dialog do not count.
    int m_sentencias = 0;
    //! What the bulk change dialog does when shown (set per test).
    std::function<void(TFormModificacionAgrupadaClientes &)> m_cambios;
    //! What the preview does when shown (by default: nothing).
    std::function<void(TFormPrevCambiosClientesDesdeEstadisticas &)> m_previa;

    // A null result turns into 0 through toInt(), which is why accionesRuta() checks that the ids
    // are above 0 before it relies on them.
    int idRuta(const char *codigo)
    {
        return e.valor(QStringLiteral("select IDRUTAS from RUTAS where GRUPOEMPRESAS = 1 and CODIGO = '%1'")
                           .arg(QLatin1String(codigo)))
            .toInt();
    }
    // The routes come back in order of their id, not of their code, so a comparison with a literal
    // list has to give the ids in ascending order.
    QList<int> rutas(int cliente)
    {
        return e.modulos.leer(QStringLiteral("select RUTA from CLIENTESRUTAS where CLIENTE = :C order by RUTA"),
                              {{QStringLiteral("C"), cliente}}, [](fb::Statement &st) { return int(st.asInt(0)); });
    }
    // The column name is pasted into the statement because SQL cannot bind an identifier as a
    // parameter. Pass column names written in the test itself. The value stays a QVariant so that
    // callers can tell NULL from 0.
    QVariant columna(const char *col, int cliente)
    {
        return e.valor(QStringLiteral("select %1 from CLIENTES where IDCLIENTES = %2").arg(QLatin1String(col)).arg(cliente));
    }
    QStringList mensajes() const
    {
        // Title, text and detail are joined into one string, so a test can look for a phrase
        // without knowing which of the three parts carries it.
        QStringList l;
        for (const auto &m : e.modulos.grabador->mensajes)
            l << m.titulo + QLatin1Char('|') + m.texto + QLatin1Char('|') + m.detalle;
        return l;
    }
    // The preview over customers 1 to 4 of group 1 (and the dialog of the bulk change run by
    // m_cambios on it).
    std::unique_ptr<TFormPrevCambiosClientesDesdeEstadisticas> previaDeCuatro()
    {
        auto p = std::make_unique<TFormPrevCambiosClientesDesdeEstadisticas>();
        auto d = detalle({{"0000001", 1, "Uno"}, {"0000002", 2, "Dos"}, {"0000003", 3, "Tres"}, {"0000004", 4, "Cuatro"}});
        p->Inicializar(*d);
        return p;
    }
    // Marks the rows of the preview's grid whose codes are given.
    static void marcar(TFormPrevCambiosClientesDesdeEstadisticas &p, const QStringList &codigos)
    {
        // Rows are found by code, not by position, so a test keeps working whatever order the list
        // has.
        TqnDBGrid *g = p.qnDBGridDatosClientes;
        // Clearing first makes the given codes the whole selection instead of an addition to an
        // earlier one.
        g->selectionModel()->clearSelection();
        data::DataSet *ds = g->dataSet();
        for (int fila = 0; fila < ds->recordCount(); ++fila) {
            bool marcada = false;
            {
                // The inner block ends the scope object before the selection is touched. Just the
                // boolean carries the answer out of it.
                data::ActiveRecordScope r(*ds, fila);
                marcada = codigos.contains(ds->fieldByName(QStringLiteral("CODIGO"))->asString());
            }
            if (marcada)
                g->selectionModel()->select(g->model()->index(fila, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Catches a code that is not in the list, or one given twice, since either leaves fewer
        // rows selected than codes. A failed QCOMPARE returns from this helper alone: the test is
        // marked as failed, but its caller goes on.
        QCOMPARE(g->selectionModel()->selectedRows().size(), codigos.size());
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        // The handlers and hooks set here stay in place for the whole class. They reach the
        // current test through members, so each test has to change m_cambios or m_previa, not the
        // hooks.
        setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
        data::setExecuteHook([this](const QObject &) { ++m_sentencias; });
        // Takes the place of running the dialog: the script clicks the buttons and the result they
        // leave is handed back as if the user had closed it. With no script set, the dialog is
        // returned with the result it already had.
        TFormModificacionAgrupadaClientes::EjecutarDialogo = [this](TFormModificacionAgrupadaClientes &d) {
            if (m_cambios)
                m_cambios(d);
            return int(d.result());
        };
        TFormPrevCambiosClientesDesdeEstadisticas::EjecutarDialogo = [this](TFormPrevCambiosClientesDesdeEstadisticas &p) {
            if (m_previa)
                m_previa(p);
            // The preview is reported as closed with 0 whatever the script did, as the changes are
            // started from a button inside it and not by its result.
            return 0;
        };
    }
    //! The tests of the assignments alone need no database.
    static bool sinBaseDatos()
    {
        // Matches by function name, so a test that is renamed has to be renamed here too. init()
        // and cleanup() both ask this function, which keeps preparing and releasing the database
        // in step. The name is the same for all data rows of a test.
        const QByteArray f = QTest::currentTestFunction();
        return f == "asignaciones" || f == "entradaIncorrecta" || f == "numerosTecleados";
    }
    void init()
    {
        // Runs before each data row as well, so a row never sees the changes written by the one
        // before it.
        if (!sinBaseDatos())
            e.preparar({}, 2);
        m_simples.clear();
        // The scripts capture locals of the finished test by reference. Dropping them here keeps a
        // later dialog from calling into variables that no longer exist.
        m_cambios = {};
        m_previa = {};
        // Reset after the database is prepared, so that the preparation is not counted.
        m_sentencias = 0;
    }
    void cleanup()
    {
        // QTest calls cleanup() after a failed test too, so the database is released on that path
        // as well.
        if (!sinBaseDatos())
            e.liberar();
    }

    // ---- The columns each box sets ----------------------------------------------------------

    void asignaciones_data()
    {
        QTest::addColumn<EstadoModificacion>("estado");
        QTest::addColumn<Asignaciones>("esperadas");
        using B = EstadoModificacion::Busqueda;
        using T = EstadoModificacion::Texto;
        // Reused by the rows below. newRow() << s stores a copy, so changing s afterwards does not
        // alter the rows already added, but each new group has to reset it or it inherits the
        // earlier boxes.
        EstadoModificacion s;
        QTest::newRow("ninguna") << s << Asignaciones{};
        // The search boxes: ticked with a value, ticked without one.
        struct Caso
        {
            const char *nombre;
            // A pointer to member lets one table line choose which box of the state is filled, so
            // the loop below serves all the search boxes.
            B EstadoModificacion::*campo;
            const char *columna;
            bool nulo; // ticked without a value: NULL (else nothing)
        };
        // The first three columns are left alone when their box is ticked without a value, while
        // the other eight are set to NULL. The last field of each line records that difference.
        const Caso casos[] = {
            {"regimen", &EstadoModificacion::RegimenIVA, "REGIMENIVA", false},
            {"tarifa", &EstadoModificacion::Tarifa, "TARIFA", false},
            {"moneda", &EstadoModificacion::Moneda, "MONEDA", false},
            {"grupo", &EstadoModificacion::Grupo, "GRUPOCLIENTES", true},
            {"tipo", &EstadoModificacion::TipoCliente, "TIPOCLIENTE", true},
            {"zona", &EstadoModificacion::Zona, "ZONA", true},
            {"agente", &EstadoModificacion::AgenteVenta, "AGENTEVENTA", true},
            {"agencia", &EstadoModificacion::AgenciaTransporte, "AGENCIATRANSPORTE", true},
            {"banco", &EstadoModificacion::BancoRemesa, "BANCOREMESA", true},
            {"albaran", &EstadoModificacion::ModeloAlbaran, "MODELOALBARAN", true},
            {"factura", &EstadoModificacion::ModeloFactura, "MODELOFACTURA", true},
        };
        for (const Caso &c : casos) {
            // Each of the 11 cases gives three rows, 33 in all. For "zona" they are: ticked with 7
            // gives ZONA = 7, ticked with 0 gives ZONA = NULL, and unticked with 7 gives nothing.
            EstadoModificacion con;
            con.*c.campo = B{true, 7};
            QTest::newRow(QByteArray(c.nombre).append(" con valor").constData())
                << con << Asignaciones{{QLatin1String(c.columna), 7}};
            EstadoModificacion sin;
            sin.*c.campo = B{true, 0};
            QTest::newRow(QByteArray(c.nombre).append(" sin valor").constData())
                << sin << (c.nulo ? Asignaciones{{QLatin1String(c.columna), nulo}} : Asignaciones{});
            // The id stays at 7 with the box unticked, which shows that the box decides and a
            // leftover id is not enough to write the column.
            EstadoModificacion desmarcada;
            desmarcada.*c.campo = B{false, 7};
            QTest::newRow(QByteArray(c.nombre).append(" sin marcar").constData()) << desmarcada << Asignaciones{};
        }
        // The payment terms and their portfolios.
        s = {};
        // The payment terms bring CARTERA along even though the box of the payment document is not
        // ticked. With the portfolio at 0, in the next row, CARTERA is cleared to NULL so that the
        // old portfolio does not stay beside the new terms.
        s.FormaPago = {true, 3};
        s.IDCartera = 5;
        QTest::newRow("forma de pago") << s << Asignaciones{{"FORMAPAGO", 3}, {"CARTERA", 5}};
        s.IDCartera = 0;
        QTest::newRow("forma de pago sin cartera") << s << Asignaciones{{"FORMAPAGO", 3}, {"CARTERA", nulo}};
        s = {};
        // Ticked without terms, nothing is written. The portfolio 5 is set here to show that it
        // does not go in by itself.
        s.FormaPago = {true, 0};
        s.IDCartera = 5;
        QTest::newRow("forma de pago sin valor") << s << Asignaciones{};
        s = {};
        // The value comes from IDCartera and not from the id in DocumentoPago: with IDCartera at 0
        // the next row expects nothing, although DocumentoPago still holds 5.
        s.DocumentoPago = {true, 5};
        s.IDCartera = 5;
        QTest::newRow("documento de pago solo") << s << Asignaciones{{"CARTERA", 5}};
        s.IDCartera = 0;
        QTest::newRow("documento de pago sin valor") << s << Asignaciones{};
        s = {};
        // There is one CARTERA column for both kinds of terms. With no ordinary terms ticked, the
        // vacation terms put their own portfolio, 6, into it.
        s.FormaPagoVacaciones = {true, 4};
        s.IDCarteraVacaciones = 6;
        QTest::newRow("vacaciones") << s << Asignaciones{{"FORMAPAGOVACACIONES", 4}, {"CARTERA", 6}};
        // IDCarteraVacaciones is still 6 here. Clearing the vacation terms sets them to NULL and
        // leaves CARTERA out, so the customer keeps its present portfolio.
        s.FormaPagoVacaciones = {true, 0};
        QTest::newRow("vacaciones sin valor") << s << Asignaciones{{"FORMAPAGOVACACIONES", nulo}};
        s = {};
        // With both boxes ticked, CARTERA appears once, with the ordinary 5, and the vacation
        // portfolio 6 is dropped. A column named twice would make the update statement invalid.
        s.FormaPago = {true, 3};
        s.IDCartera = 5;
        s.FormaPagoVacaciones = {true, 4};
        s.IDCarteraVacaciones = 6;
        QTest::newRow("las dos formas de pago: una sola cartera, la ordinaria")
            << s << Asignaciones{{"FORMAPAGO", 3}, {"CARTERA", 5}, {"FORMAPAGOVACACIONES", 4}};
        // The typed edits.
        struct Texto
        {
            const char *nombre;
            T EstadoModificacion::*campo;
            const char *columna;
            const char *escrito;
            // valor is what a filled edit gives and vacio what a ticked but blank one gives: 0 for
            // the commission, the footer discount and the minimum to invoice, NULL for the others
            // except the one marked nada.
            QVariant valor;
            QVariant vacio;
            bool nada = false; // empty: nothing written
        };
        // Both decimal marks are covered: "2,5" has to give 2.5 and "1500.75" has to give 1500.75.
        // The account with a quote inside must come through unchanged, as it is bound and not
        // pasted into the statement.
        const Texto textos[] = {
            {"forma envio", &EstadoModificacion::FormaEnvio, "FORMAENVIO", "Agencia “Ñ”", QStringLiteral("Agencia “Ñ”"), nulo},
            {"comision", &EstadoModificacion::Comision, "COMISION", "2,5", 2.5, 0},
            {"cuenta", &EstadoModificacion::CuentaContable, "CUENTACONTABLE", "4300'01", QStringLiteral("4300'01"), nulo},
            {"riesgo", &EstadoModificacion::RiesgoConcedido, "RIESGOCONCEDIDO", "1500.75", 1500.75, nulo},
            {"caucion", &EstadoModificacion::CreditoCaucion, "CODIGOCREDITOCAUCION", "CC-1", QStringLiteral("CC-1"), nulo},
            {"pie", &EstadoModificacion::DtoTotalPie, "DTOTOTALPIEFACTURA", "3", 3.0, 0},
            {"minimo", &EstadoModificacion::MinimoFacturar, "MINIMOAFACTURAR", "60,00", 60.0, 0},
            {"mes", &EstadoModificacion::MesVacaciones, "MESVACACIONES", "8", 8, nulo},
            {"dia vacaciones", &EstadoModificacion::DiaPagoVacaciones, "DIAPAGOVACACIONES", "15", 15, nulo},
            {"copias", &EstadoModificacion::CopiasFactura, "COPIASFACTURA", "2", 2, QVariant(), true},
        };
        for (const Texto &t : textos) {
            EstadoModificacion con;
            con.*t.campo = T{true, QString::fromUtf8(t.escrito)};
            QTest::newRow(QByteArray(t.nombre).append(" con valor").constData())
                << con << Asignaciones{{QLatin1String(t.columna), t.valor}};
            EstadoModificacion vacio;
            // A ticked blank edit is a request to clear the column, not an input error. The copies
            // of the invoice are the exception and yield no assignment.
            vacio.*t.campo = T{true, QString()};
            QTest::newRow(QByteArray(t.nombre).append(" vacio").constData())
                << vacio << (t.nada ? Asignaciones{} : Asignaciones{{QLatin1String(t.columna), t.vacio}});
        }
        s = {};
        s.FechaReduccion.Marcada = true;
        // The date reaches the column as a date and time at midnight. Without a date, the ticked
        // box clears the column to NULL.
        s.FechaReduccion.Fecha = QDate(2024, 3, 1);
        QTest::newRow("fecha") << s << Asignaciones{{"FECHAREDUCCIONCREDITOCAUC", QDateTime(QDate(2024, 3, 1), QTime(0, 0))}};
        s.FechaReduccion.Fecha = {};
        QTest::newRow("fecha vacia") << s << Asignaciones{{"FECHAREDUCCIONCREDITOCAUC", nulo}};
        s = {};
        s.Descuentos.Marcada = true;
        // One box covers both discounts, so the edit left blank is written too, as 0. The payment
        // days below share a box in the same way, but their blanks become NULL.
        s.Descuentos.Textos[0] = QStringLiteral("5");
        QTest::newRow("descuentos") << s << Asignaciones{{"DESCUENTO1", 5.0}, {"DESCUENTO2", 0}};
        s = {};
        s.DiasPago.Marcada = true;
        // Index 1 is the second edit and goes to DIAFIJOPAGO2. The first and third are blank and
        // are cleared.
        s.DiasPago.Textos[1] = QStringLiteral("20");
        QTest::newRow("dias de pago") << s
                                      << Asignaciones{{"DIAFIJOPAGO1", nulo}, {"DIAFIJOPAGO2", 20}, {"DIAFIJOPAGO3", nulo}};
        s = {};
        // The array counts from 0 and the columns from 1, so index 2 goes to
        // CARACTERISTICACLIENTE3 and index 9 to CARACTERISTICACLIENTE10. Index 4 has an id but no
        // tick and stays out.
        s.Caracteristicas[2] = {true, 9};
        s.Caracteristicas[9] = {true, 0};
        s.Caracteristicas[4] = {false, 8};
        QTest::newRow("caracteristicas") << s
                                         << Asignaciones{{"CARACTERISTICACLIENTE3", 9}, {"CARACTERISTICACLIENTE10", nulo}};
        s = {};
        // The index picks one of three flag columns, and all three are written together so that
        // the old kind of invoicing is switched off: index 1 gives 0, 1, 0 and index 2 gives 0, 0,
        // 1.
        s.TiposFacturacion = {true, 1};
        QTest::newRow("facturacion acumulada")
            << s << Asignaciones{{"FACTURAAGRUPADA", 0}, {"FACTURAACUMULADA", 1}, {"FACTURAPORALBARAN", 0}};
        s.TiposFacturacion = {true, 2};
        QTest::newRow("factura por albaran")
            << s << Asignaciones{{"FACTURAAGRUPADA", 0}, {"FACTURAACUMULADA", 0}, {"FACTURAPORALBARAN", 1}};
        s = {};
        // Each pair holds whether the change is ticked and then the yes or no to write.
        // ClienteProspecto is ticked with false and writes 0, whereas AccesoWeb holds true without
        // its tick and writes nothing.
        s.PortesPagados = {true, true};
        s.ClienteProspecto = {true, false};
        s.AccesoWeb = {false, true};
        s.AlbaranValorado = {true, true};
        s.FacturacionDirecciones = {true, false};
        QTest::newRow("dobles") << s
                                << Asignaciones{{"TRANSPORTEINCLUIDO", 1}, {"CLIENTEFUTURO", 0}, {"ALBARANVALORADO", 1},
                                                {"FACTURACION_DIRECCION_ENVIO", 0}};
        // The order of the table, several boxes at once.
        s = {};
        // The boxes are filled out of order on purpose. The result has to follow the fixed order
        // of the columns, here REGIMENIVA, ZONA, COMISION and CARACTERISTICACLIENTE1.
        s.Zona = {true, 2};
        s.RegimenIVA = {true, 1};
        s.Comision = {true, QStringLiteral("1")};
        s.Caracteristicas[0] = {true, 4};
        QTest::newRow("orden") << s
                               << Asignaciones{{"REGIMENIVA", 1}, {"ZONA", 2}, {"COMISION", 1.0},
                                               {"CARACTERISTICACLIENTE1", 4}};
        // A search edit that shows its chosen record, or nothing, applies that record.
        s = {};
        // The third value is the text the edit shows and the fourth the code of its chosen record.
        // Equal texts apply the id, and so does an empty edit over a chosen "04", a state that
        // "Cancelar" followed by a new tick produces.
        s.AgenteVenta = {true, 7, QStringLiteral("01"), QStringLiteral("01")};
        s.Zona = {true, 2, QString(), QStringLiteral("04")};
        QTest::newRow("busqueda con su registro") << s << Asignaciones{{"ZONA", 2}, {"AGENTEVENTA", 7}};
        s = {};
        // The text "99" belongs to no chosen record, but an unticked box is not checked, so it is
        // no error.
        s.Zona = {false, 0, QStringLiteral("99"), QString()};
        QTest::newRow("busqueda sin marcar") << s << Asignaciones{};
    }

    void asignaciones()
    {
        QFETCH(EstadoModificacion, estado);
        QFETCH(Asignaciones, esperadas);
        QString error;
        const Asignaciones obtenidas = AsignacionesModificacion(estado, &error);
        // Checked before the sizes, so that a refusal shows its message instead of a bare
        // difference in counts.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(obtenidas.size(), esperadas.size());
        for (int i = 0; i < esperadas.size(); ++i) {
            QCOMPARE(obtenidas[i].Columna, esperadas[i].Columna);
            // The null state is compared apart because the text of a NULL is empty, the same as
            // that of an empty string.
            QCOMPARE(obtenidas[i].Valor.isNull(), esperadas[i].Valor.isNull());
            if (!esperadas[i].Valor.isNull())
                QCOMPARE(obtenidas[i].Valor.toString(), esperadas[i].Valor.toString());
            // Ties the result to the list of columns that may be changed: an assignment outside it
            // fails here even if the row expected it.
            QVERIFY(ColumnasModificables().contains(obtenidas[i].Columna));
        }
    }

    void entradaIncorrecta_data()
    {
        QTest::addColumn<EstadoModificacion>("estado");
        // The caption of the offending field, as the error has to quote it. Accents and the "%"
        // sign are part of it.
        QTest::addColumn<QString>("campo");
        using T = EstadoModificacion::Texto;
        EstadoModificacion s;
        s.Comision = T{true, QStringLiteral("abc")};
        QTest::newRow("no es un número") << s << "Comisión";
        s = {};
        // With both marks present the text is refused, not read as 1000.5 or 1, so a mistyped
        // amount cannot become a different one.
        s.RiesgoConcedido = T{true, QStringLiteral("1.000,50")};
        QTest::newRow("con separador de miles") << s << "Riesgo Concedido";
        s = {};
        s.DiasPago.Marcada = true;
        // A number, but not a whole one. The days are whole numbers, so "3,5" has to be refused
        // and not rounded.
        s.DiasPago.Textos[2] = QStringLiteral("3,5");
        QTest::newRow("día con decimales") << s << "Días f. de pago";
        s = {};
        // Parses well as a whole number, so this row covers the check of the range and not that of
        // the format.
        s.MesVacaciones = T{true, QStringLiteral("99999")};
        QTest::newRow("fuera de su columna") << s << "Mes Vacaciones";
        s = {};
        // Eleven digits. The length is checked before the database gets to see the text.
        s.CuentaContable = T{true, QStringLiteral("43000000001")};
        QTest::newRow("texto más largo que su columna") << s << "Cuenta Contable";
        s = {};
        s.Descuentos.Marcada = true;
        // The error names the caption shared by the two discounts, whichever of them is wrong.
        s.Descuentos.Textos[1] = QStringLiteral("5%");
        QTest::newRow("segundo descuento") << s << "% Dtos en línea";
        // A search edit showing a text that is not its chosen record: one that matches nothing
        // (no record ever chosen, or typed over the chosen one), or another record's code typed
        // over the chosen one.
        using B = EstadoModificacion::Busqueda;
        struct Busqueda
        {
            const char *campo;
            B EstadoModificacion::*miembro;
        };
        // Fifteen fields with two rows each. "Rutas" is among them although no column assignment
        // above comes from it: its search text is checked along with the rest.
        const Busqueda busquedas[] = {
            {"Régimen IVA", &EstadoModificacion::RegimenIVA},
            {"Forma de Pago", &EstadoModificacion::FormaPago},
            {"Documento de Pago", &EstadoModificacion::DocumentoPago},
            {"Tarifa", &EstadoModificacion::Tarifa},
            {"Grupo / Cadena", &EstadoModificacion::Grupo},
            {"Tipo de Cliente", &EstadoModificacion::TipoCliente},
            {"Zona", &EstadoModificacion::Zona},
            {"Moneda", &EstadoModificacion::Moneda},
            {"Agente de Venta", &EstadoModificacion::AgenteVenta},
            {"Agencia Transporte", &EstadoModificacion::AgenciaTransporte},
            {"Banco Remesa", &EstadoModificacion::BancoRemesa},
            {"Rutas", &EstadoModificacion::Rutas},
            {"Modelo Albarán", &EstadoModificacion::ModeloAlbaran},
            {"Modelo Factura", &EstadoModificacion::ModeloFactura},
            {"Forma de Pago (Vacaciones)", &EstadoModificacion::FormaPagoVacaciones},
        };
        for (const Busqueda &b : busquedas) {
            const QString campo = QString::fromUtf8(b.campo);
            s = {};
            // Id 0 and an empty code mean no record was chosen, so the "99" on show stands for
            // nothing.
            s.*b.miembro = B{true, 0, QStringLiteral("99"), QString()};
            QTest::newRow(QByteArray(b.campo).append(": ningún registro").constData()) << s << campo;
            // Here id 5 is valid but belongs to code "01" while the edit shows "99". Applying 5
            // would write a record the user no longer sees, so the mismatch is refused.
            s.*b.miembro = B{true, 5, QStringLiteral("99"), QStringLiteral("01")};
            QTest::newRow(QByteArray(b.campo).append(": escrito sobre el elegido").constData()) << s << campo;
        }
        s = {};
        // The error uses the caption that the company gives to the characteristic. Without one it
        // falls back to a number counted from 1, so index 3 becomes "Característica 4".
        s.Caracteristicas[3] = B{true, 0, QStringLiteral("Rojo"), QString()};
        s.NombresCaracteristicas[3] = QStringLiteral("Color");
        QTest::newRow("característica por su nombre") << s << "Color";
        s.NombresCaracteristicas[3].clear();
        QTest::newRow("característica sin nombre") << s << "Característica 4";
    }

    void entradaIncorrecta()
    {
        QFETCH(EstadoModificacion, estado);
        QFETCH(QString, campo);
        QString error;
        // One bad field empties the whole list, so a caller cannot apply the good part of a bad
        // input by mistake.
        QVERIFY(AsignacionesModificacion(estado, &error).isEmpty());
        // The quotes belong to the search. Without them "Forma de Pago" would also be found inside
        // "Forma de Pago (Vacaciones)" and a wrong field could pass.
        QVERIFY2(error.contains(QLatin1Char('"') + campo + QLatin1Char('"')), qPrintable(error));
    }

    void numerosTecleados()
    {
        bool ok = false;
        // Comma and point are both decimal marks, and spaces around the number are ignored.
        QCOMPARE(NumeroTecleado(QStringLiteral("12,5"), &ok), 12.5);
        QVERIFY(ok);
        QCOMPARE(NumeroTecleado(QStringLiteral(" 12.5 "), &ok), 12.5);
        QVERIFY(ok);
        QCOMPARE(NumeroTecleado(QStringLiteral("-3"), &ok), -3.0);
        QVERIFY(ok);
        // Covers the empty text, two decimal marks, an exponent, trailing letters, a lone mark and
        // a space used for thousands. The empty text is no number here, although asignaciones()
        // accepts a ticked blank edit as a request to clear the column.
        for (const char *malo : {"", "1,2,3", "1e3", "12a", ",", "1 000"}) {
            NumeroTecleado(QLatin1String(malo), &ok);
            QVERIFY2(!ok, malo);
        }
    }

    // ---- The route actions on customers with route A, B, both and none ---------------------------

    void accionesRuta_data()
    {
        // Enum values go through the table as plain int and are cast back in accionesRuta().
        QTest::addColumn<int>("accion");
        QTest::addColumn<int>("principal");
        // Per customer 1 (A and B, main A), 2 (B, main B), 3 (neither: 03), 5 (A, main A): the
        // routes and the main route after the run ("A", "B", "03" or "" for none).
        QTest::addColumn<QStringList>("esperado");
        // Route A is added where it is lacking and not duplicated where it is present: customers 1
        // and 5 keep a single A. The main routes do not move.
        QTest::newRow("insertar") << int(AccionRuta::Insertar) << 0
                                  << QStringList{"A B|A", "A B|B", "03 A|03", "A|A"};
        // Customers 1 and 5 lose A, and as A was also their main route, that is cleared too.
        // Customer 1 is left with B but B is not promoted, hence "B|".
        QTest::newRow("borrar") << int(AccionRuta::Borrar) << 0 << QStringList{"B|", "B|B", "03|03", "|"};
        // Replaces A with B. Customer 5 changes from A to B, customer 1 has both and keeps them,
        // and customer 3, who had neither, gains B. The main route stays as it was, so customer 5
        // ends as "B|A".
        QTest::newRow("modificar") << int(AccionRuta::Modificar) << 0
                                   << QStringList{"A B|A", "B|B", "03 B|03", "B|A"};
        // The same change with the main route included: all four customers end with B as main,
        // also customer 3, who had 03.
        QTest::newRow("modificar principal") << int(AccionRuta::Modificar) << 1
                                             << QStringList{"A B|B", "B|B", "03 B|B", "B|B"};
        // The flag for the main route is set, yet without an action nothing may change.
        QTest::newRow("ninguna") << int(AccionRuta::Ninguna) << 1 << QStringList{"A B|A", "B|B", "03|03", "A|A"};
    }

    void accionesRuta()
    {
        QFETCH(int, accion);
        QFETCH(int, principal);
        QFETCH(QStringList, esperado);
        // "A" and "B" in the expected texts are the routes 01 and 02.
        const int a = idRuta("01"), b = idRuta("02"), r03 = idRuta("03");
        QVERIFY(a > 0 && b > 0 && r03 > 0);
        // The fixture: 1 on A and B, 2 on B, 3 on 03, 5 on A.
        QCOMPARE(rutas(1), (QList<int>{a, b}));
        QCOMPARE(rutas(2), QList<int>{b});
        QCOMPARE(rutas(3), QList<int>{r03});
        QCOMPARE(rutas(5), QList<int>{a});
        // Turns an id into the label used in the expected texts. NULL gives an empty label, and an
        // unforeseen route shows its number, so a failure tells which one turned up.
        auto nombre = [&](const QVariant &v) {
            if (v.isNull())
                return QString();
            const int id = v.toInt();
            return id == a ? QStringLiteral("A") : id == b ? QStringLiteral("B") : id == r03 ? QStringLiteral("03") : QString::number(id);
        };
        FaseModificacion f(*DatosSesion->BaseDatosTessara);
        // A is the route to insert, delete or replace, and B the one that replaces it. Inserting
        // and deleting ignore B, as the expected rows show.
        f.Rutas = {AccionRuta(accion), a, b, principal};
        QVERIFY(f.Ejecutar({{1, "0000001"}, {2, "0000002"}, {3, "0000003"}, {5, "0000005"}}));
        QVERIFY(f.RutasFallidas.isEmpty());
        // A phase of routes alone stamps nobody.
        QVERIFY(columna("USUARIOMODIFICACION", 2).isNull());
        const int clientes[] = {1, 2, 3, 5};
        for (int i = 0; i < 4; ++i) {
            QStringList r;
            for (int id : rutas(clientes[i]))
                r << nombre(id);
            // The routes arrive in order of id. Sorting by label, with "03" treated as "0" so that
            // it goes before "A", makes the text independent of the ids in the fixture.
            std::sort(r.begin(), r.end(), [](const QString &x, const QString &y) {
                return (x == QLatin1String("03") ? QStringLiteral("0") : x) < (y == QLatin1String("03") ? QStringLiteral("0") : y);
            });
            QCOMPARE(r.join(QLatin1Char(' ')) + QLatin1Char('|') + nombre(columna("RUTA", clientes[i])), esperado[i]);
        }
    }

    // A value with a quote goes as it is, bound, and the audit columns take the user and moment.
    void valoresLigados()
    {
        FaseModificacion f(*DatosSesion->BaseDatosTessara);
        // Both texts would break or extend a statement built by pasting values. Reading them back
        // character for character proves that they were bound as parameters.
        f.Asignaciones = {{QStringLiteral("CUENTACONTABLE"), QStringLiteral("43'0\"1")},
                          {QStringLiteral("FORMAENVIO"), QStringLiteral("'; DELETE FROM CLIENTES")}};
        // Asks for the user and moment to be written with the fields. User 4 differs from the 2
        // that the dialog tests expect, so the value is seen to come from the phase.
        f.Auditoria = true;
        f.Usuario = 4;
        // One second of slack, so that a stored moment with less precision than the clock here
        // does not look earlier than the start.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(f.Ejecutar({{2, "0000002"}}));
        QCOMPARE(columna("CUENTACONTABLE", 2).toString(), QStringLiteral("43'0\"1"));
        QCOMPARE(columna("FORMAENVIO", 2).toString(), QStringLiteral("'; DELETE FROM CLIENTES"));
        QCOMPARE(columna("USUARIOMODIFICACION", 2).toInt(), 4);
        QVERIFY(columna("FECHAMODIFICACION", 2).toDateTime() >= antes);
        // Customer 1 was not in the phase. The count after it confirms that the second text did
        // not run as a statement.
        QVERIFY(columna("CUENTACONTABLE", 1).toString() != QStringLiteral("43'0\"1"));
        QCOMPARE(e.valor(QStringLiteral("select count(*) from CLIENTES")).toInt() > 6, true);
        // A column outside the table is never written.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 FaseModificacion::SentenciaActualizacion({{QStringLiteral("NOMBRE"), 1}}, false));
    }

    // ---- The preview --------------------------------------------------------------------------------

    void previaClientesDistintos()
    {
        TFormPrevCambiosClientesDesdeEstadisticas p;
        // Seven rows that belong to four customers. The first row of each customer supplies its
        // name, the list comes out by code, and "abc" and "ABC" remain two customers because their
        // codes differ in case.
        auto d = detalle({{"0000002", 2, "Dos segunda fila"},
                          {"0000001", 1, "Uno primera fila"},
                          {"0000002", 2, "Dos tercera fila"},
                          {"abc", 10, "minúsculas"},
                          {"ABC", 11, "MAYÚSCULAS"},
                          {"abc", 10, "minúsculas otra vez"},
                          {"0000001", 1, "Uno última fila"}});
        p.Inicializar(*d);
        // Nobody is marked until the user marks.
        QCoreApplication::processEvents();
        QVERIFY(p.qnDBGridDatosClientes->selectionModel()->selectedRows().isEmpty());
        QStringList lista;
        // The list is a member of the form, so this reference stays good through the later calls
        // to Inicializar().
        data::DataSet &l = *p.qnRxMDDatosClientes;
        for (l.first(); !l.eof(); l.next())
            lista << l.fieldByName(QStringLiteral("CODIGO"))->asString() + QLatin1Char('|')
                         + l.fieldByName(QStringLiteral("NOMBRE"))->asString() + QLatin1Char('|')
                         + l.fieldByName(QStringLiteral("IDCLIENTES"))->asString();
        QCOMPARE(lista, (QStringList{"0000001|Uno primera fila|1", "0000002|Dos segunda fila|2", "abc|minúsculas|10",
                                     "ABC|MAYÚSCULAS|11"}));
        // Filled again, the list holds only the new rows.
        auto otra = detalle({{"0000005", 5, "Cinco"}});
        p.Inicializar(*otra);
        QCOMPARE(p.qnRxMDDatosClientes->recordCount(), 1);
        // A click on a title sorts the list by that column, ignoring case.
        auto d2 = detalle({{"0000003", 3, "Zeta"}, {"0000001", 1, "alamo"}, {"0000002", 2, "beta"}});
        p.Inicializar(*d2);
        // The title is clicked on a visible form.
        p.show();
        EntornoInforme<TFormEstadisticasDeArticulos>::pulsarTitulo(*p.qnDBGridDatosClientes, QStringLiteral("NOMBRE"));
        QStringList nombres;
        for (l.first(); !l.eof(); l.next())
            nombres << l.fieldByName(QStringLiteral("NOMBRE"))->asString();
        // By character code "Zeta" would go first, since capitals sort before small letters. Its
        // last place shows that case is ignored.
        QCOMPARE(nombres, (QStringList{"alamo", "beta", "Zeta"}));
    }

    void previaVaciaNoCambiaANadie()
    {
        TFormPrevCambiosClientesDesdeEstadisticas p;
        auto d = detalle({});
        p.Inicializar(*d);
        QCOMPARE(p.qnRxMDDatosClientes->recordCount(), 0);
        const QVariant zona = columna("ZONA", 1);
        // Runs both kinds of change, 0 for the whole list and 1 for the marked rows, since each
        // could reach the database by its own path.
        for (int tipo : {0, 1}) {
            m_cambios = [tipo](TFormModificacionAgrupadaClientes &c) {
                c.TipoModificacion->setItemIndex(tipo);
                c.CheckBoxZona->setChecked(true);
                c.qnDBEditLookupZona->CargarDataSetResultadoSinVentana(QStringLiteral("03"), true, false, false);
                // Makes sure there is a real zone to apply. Otherwise the test would pass simply
                // because the dialog had nothing to write.
                QVERIFY(c.IDZona > 0);
                c.qnBoton3->click();
            };
            p.SBCambiosUltimaHora->click();
        }
        // 'TODAY' is Firebird's literal for the current date, so this counts the customers stamped
        // since midnight, over the whole table and not just the list.
        QCOMPARE(e.valor(QStringLiteral("select count(*) from CLIENTES where FECHAMODIFICACION >= 'TODAY'")).toInt(), 0);
        QCOMPARE(columna("ZONA", 1), zona);
        // An empty list still ends normally, with one notice for each of the two runs.
        QCOMPARE(m_simples, (QStringList{"Proceso de Modificación Terminado", "Proceso de Modificación Terminado"}));
    }

    // ---- The bulk change over the list -------------------------------------------------------------

    void marcadosFirmanYCambian()
    {
        auto p = previaDeCuatro();
        // Customer 3 is in the list but not marked, so its stamp has to be the same afterwards.
        const QVariant fechaAntes3 = columna("FECHAMODIFICACION", 3);
        const int zona = e.valor(QStringLiteral("select IDZONAS from ZONAS where GRUPOEMPRESAS = 1 and CODIGO = '04'")).toInt();
        const int a = idRuta("04");
        // Runs while the click below is being handled. A check that fails in here leaves just this
        // script, and the test goes on with the dialog as it was.
        m_cambios = [](TFormModificacionAgrupadaClientes &c) {
            c.TipoModificacion->setItemIndex(1);
            c.CheckBoxZona->setChecked(true);
            c.qnDBEditLookupZona->CargarDataSetResultadoSinVentana(QStringLiteral("04"), true, false, false);
            c.CheckBoxRutas->setChecked(true);
            // Ticking the routes opens a panel of its own. isVisibleTo() asks whether it would be
            // seen inside the dialog, which works even though the hook does not show the dialog.
            QVERIFY(c.PanelRutas->isVisibleTo(&c));
            QVERIFY(c.QRutasA->locate(QStringLiteral("CODIGO"), QStringLiteral("04")));
            // The order matters: first the route is located, then the action is chosen, and
            // accepting the panel copies the route's code into the edit of the dialog.
            c.RBInsertar->click();
            QVERIFY(c.LabelRutas->isVisibleTo(&c));
            QCOMPARE(c.LabelRutas->text(), QStringLiteral("Insertar Rutas"));
            c.BotonAceptarRutas->click();
            QVERIFY(!c.PanelRutas->isVisibleTo(&c));
            QCOMPARE(c.qnDBEditLookupRuta->text(), QStringLiteral("04"));
            c.qnBoton3->click();
            QCOMPARE(c.result(), int(QDialog::Accepted));
        };
        // The marks have to be in place before the button is clicked, because kind 1 works on the
        // selection of the grid.
        marcar(*p, {"0000001", "0000002"});
        p->SBCambiosUltimaHora->click();
        // The fields, the stamp and the route all have to reach both marked customers.
        for (int id : {1, 2}) {
            QCOMPARE(columna("ZONA", id).toInt(), zona);
            QCOMPARE(columna("USUARIOMODIFICACION", id).toInt(), 2);
            QVERIFY(columna("FECHAMODIFICACION", id).toDateTime().date() == QDate::currentDate());
            QVERIFY(rutas(id).contains(a));
        }
        QVERIFY(columna("ZONA", 3).toInt() != zona);
        QCOMPARE(columna("FECHAMODIFICACION", 3), fechaAntes3);
        QVERIFY(!rutas(3).contains(a));
        QCOMPARE(m_simples, QStringList{"Proceso de Modificación Terminado"});
        // The selection is emptied after a successful change, so a second click does not repeat it
        // on the same customers.
        QVERIFY(p->qnDBGridDatosClientes->selectionModel()->selectedRows().isEmpty());
    }

    // The boxes of several edits, typed in the dialog: each edit, enabled with its box, goes to
    // its own column of the marked customer ("12,5" with the comma as typed).
    void variasEdicionesCadaUnaASuColumna()
    {
        auto p = previaDeCuatro();
        m_cambios = [](TFormModificacionAgrupadaClientes &c) {
            c.TipoModificacion->setItemIndex(1);
            c.CheckBoxDescuentos->setChecked(true);
            c.CheckBoxDiasPago->setChecked(true);
            // The values differ within each box, so two edits exchanged by mistake would show up
            // in the wrong columns.
            const std::pair<QLineEdit *, const char *> tecleos[] = {
                {c.EditDescuento1, "5"}, {c.EditDescuento2, "12,5"},
                {c.EditDiaPago1, "5"},   {c.EditDiaPago2, "15"},   {c.EditDiaPago3, "25"}};
            for (const auto &[edicion, texto] : tecleos) {
                // Also fails on a null pointer, that is, an edit the dialog did not create. Its
                // box has to enable each edit before text goes in.
                QVERIFY2(edicion && edicion->isEnabled(), texto);
                edicion->setText(QLatin1String(texto));
            }
            c.qnBoton3->click();
            QCOMPARE(c.result(), int(QDialog::Accepted));
        };
        marcar(*p, {"0000002"});
        p->SBCambiosUltimaHora->click();
        QCOMPARE(columna("DESCUENTO1", 2).toDouble(), 5.0);
        QCOMPARE(columna("DESCUENTO2", 2).toDouble(), 12.5);
        QCOMPARE(columna("DIAFIJOPAGO1", 2).toInt(), 5);
        QCOMPARE(columna("DIAFIJOPAGO2", 2).toInt(), 15);
        QCOMPARE(columna("DIAFIJOPAGO3", 2).toInt(), 25);
        QCOMPARE(m_simples, QStringList{"Proceso de Modificación Terminado"});
    }

    void marcadosSinCasillaSoloFirman()
    {
        auto p = previaDeCuatro();
        const QVariant zona = columna("ZONA", 4);
        m_cambios = [](TFormModificacionAgrupadaClientes &c) {
            c.TipoModificacion->setItemIndex(1);
            c.qnBoton3->click();
        };
        marcar(*p, {"0000004"});
        p->SBCambiosUltimaHora->click();
        QCOMPARE(columna("USUARIOMODIFICACION", 4).toInt(), 2);
        QVERIFY(columna("FECHAMODIFICACION", 4).toDateTime().date() == QDate::currentDate());
        QCOMPARE(columna("ZONA", 4), zona);
        // Customer 1 was not marked and must not carry today's date.
        QVERIFY(columna("FECHAMODIFICACION", 1).toDateTime().date() != QDate::currentDate());
    }

    void todosSinFirmaYConRuta()
    {
        auto p = previaDeCuatro();
        const QVariant fecha1 = columna("FECHAMODIFICACION", 1);
        const int b = idRuta("03");
        m_cambios = [](TFormModificacionAgrupadaClientes &c) {
            c.TipoModificacion->setItemIndex(0);
            c.CheckBoxComision->setChecked(true);
            c.EditComision->setText(QStringLiteral("4,25"));
            c.CheckBoxRutas->setChecked(true);
            QVERIFY(c.QRutasA->locate(QStringLiteral("CODIGO"), QStringLiteral("03")));
            c.RBInsertar->click();
            c.BotonAceptarRutas->click();
            c.qnBoton3->click();
        };
        // One customer is marked although the kind is 0. All four have to change, which proves
        // that the selection is ignored in that kind.
        marcar(*p, {"0000001"});
        p->SBCambiosUltimaHora->click();
        for (int id : {1, 2, 3, 4}) {
            QCOMPARE(columna("COMISION", id).toDouble(), 4.25);
            QVERIFY(rutas(id).contains(b));
        }
        // Customer 5 is not in the preview, so "all" means the list and not the table.
        QCOMPARE(columna("COMISION", 5).toDouble() == 4.25, false);
        // The change over the whole list does not stamp the customers, unlike the one over the
        // marked rows.
        QCOMPARE(columna("FECHAMODIFICACION", 1), fecha1);
        // Fields and routes are one step, with one message.
        QCOMPARE(m_simples, QStringList{"Proceso de Modificación Terminado"});
    }

    void todosSinCasillaNoActualiza()
    {
        auto p = previaDeCuatro();
        m_cambios = [](TFormModificacionAgrupadaClientes &c) { c.qnBoton3->click(); };
        // Zeroed after the preview is filled, so the count covers the click from opening the
        // dialog to its end.
        m_sentencias = 0;
        p->SBCambiosUltimaHora->click();
        QCOMPARE(m_sentencias, 0);
        // The process reports its end even when there was nothing to write.
        QCOMPARE(m_simples, QStringList{"Proceso de Modificación Terminado"});
    }

    // A value chosen before its box was unticked applies when the box is ticked again; "Cancelar"
    // unticks every box and keeps the ids.
    void valorElegidoAntesDeDesmarcar()
    {
        auto p = previaDeCuatro();
        const int zona = e.valor(QStringLiteral("select IDZONAS from ZONAS where GRUPOEMPRESAS = 1 and CODIGO = '02'")).toInt();
        m_cambios = [](TFormModificacionAgrupadaClientes &c) {
            c.CheckBoxZona->setChecked(true);
            // Chooses the zone, which also fills the label with its name.
            c.qnDBEditLookupZona->CargarDataSetResultadoSinVentana(QStringLiteral("02"), true, false, false);
            QCOMPARE(c.findChild<QLabel *>(QStringLiteral("LabelNombreZona"))->text().isEmpty(), false);
            // Cancelling empties the text and disables the edit but leaves the id alone. The new
            // tick then brings back an empty edit over a chosen record, which counts as that
            // record, so zone 02 is applied to all four.
            c.qnBotonCancelar->click();
            QVERIFY(!c.CheckBoxZona->isChecked());
            QVERIFY(c.qnDBEditLookupZona->text().isEmpty());
            QVERIFY(!c.qnDBEditLookupZona->isEnabled());
            c.CheckBoxZona->setChecked(true);
            QVERIFY(c.qnDBEditLookupZona->isEnabled());
            c.qnBoton3->click();
        };
        p->SBCambiosUltimaHora->click();
        for (int id : {1, 2, 3, 4})
            QCOMPARE(columna("ZONA", id).toInt(), zona);
    }

    // "Forma de Pago" brings its portfolio into "Documento de Pago".
    void formaDePagoConSuCartera()
    {
        e.modulos.ejecutar("update FORMASPAGO set COMPRASSN = 1 where GRUPOEMPRESAS = 1");
        auto p = previaDeCuatro();
        const QVariant esperada =
            e.valor(QStringLiteral("select CARTERA from FORMASPAGO where GRUPOEMPRESAS = 1 and CODIGO = 'R60'"));
        // If the terms had no portfolio in the fixture, the last comparison would prove nothing.
        QVERIFY(!esperada.isNull());
        m_cambios = [](TFormModificacionAgrupadaClientes &c) {
            c.CheckBoxFormaPago->setChecked(true);
            c.qnDBEditLookupFormaPago->CargarDataSetResultadoSinVentana(QStringLiteral("R60"), true, false, false);
            // The test did not tick this box. Choosing the payment terms did, and filled its edit
            // as well.
            QVERIFY(c.CheckBoxCartera->isChecked());
            QVERIFY(!c.qnDBEditLookupCartera->text().isEmpty());
            c.qnBoton3->click();
        };
        p->SBCambiosUltimaHora->click();
        const QVariant fp = e.valor(QStringLiteral("select IDFORMASPAGO from FORMASPAGO where GRUPOEMPRESAS = 1 and CODIGO = 'R60'"));
        QCOMPARE(columna("FORMAPAGO", 1), fp);
        QCOMPARE(columna("CARTERA", 1), esperada);
    }

    // The vacation terms bring their own portfolio, which goes in only without the ordinary one.
    void formaDePagoDeVacaciones()
    {
        e.modulos.ejecutar("update FORMASPAGO set COMPRASSN = 1 where GRUPOEMPRESAS = 1");
        auto p = previaDeCuatro();
        const QVariant fp = e.valor(QStringLiteral("select IDFORMASPAGO from FORMASPAGO where GRUPOEMPRESAS = 1 and CODIGO = 'R30'"));
        const QVariant cartera = e.valor(QStringLiteral("select CARTERA from FORMASPAGO where GRUPOEMPRESAS = 1 and CODIGO = 'R30'"));
        // The fixture has to supply a portfolio, or there would be nothing for the vacation terms
        // to bring.
        QVERIFY(!cartera.isNull());
        // Kept to show that choosing vacation terms does not touch the ordinary ones.
        const QVariant formaPago1 = columna("FORMAPAGO", 1);
        m_cambios = [](TFormModificacionAgrupadaClientes &c) {
            c.CheckBoxFormaPagoVacaciones->setChecked(true);
            c.qnDBEditLookupFormaPagoVacaciones->CargarDataSetResultadoSinVentana(QStringLiteral("R30"), true, false, false);
            c.CheckBoxMesVacaciones->setChecked(true);
            c.EditMesVacaciones->setText(QStringLiteral("8"));
            // Routes ticked and unticked again: the route edit is emptied, nothing of it runs.
            c.CheckBoxRutas->setChecked(true);
            QVERIFY(c.QRutasA->locate(QStringLiteral("CODIGO"), QStringLiteral("04")));
            c.RBInsertar->click();
            c.BotonAceptarRutas->click();
            QCOMPARE(c.qnDBEditLookupRuta->text(), QStringLiteral("04"));
            c.CheckBoxRutas->setChecked(false);
            QVERIFY(c.qnDBEditLookupRuta->text().isEmpty());
            QVERIFY(!c.LabelRutas->isVisibleTo(&c));
            c.qnBoton3->click();
        };
        p->SBCambiosUltimaHora->click();
        QCOMPARE(columna("FORMAPAGOVACACIONES", 1), fp);
        // The ordinary terms are not ticked, so the single CARTERA column receives the portfolio
        // of the vacation terms.
        QCOMPARE(columna("CARTERA", 1), cartera);
        QCOMPARE(columna("MESVACACIONES", 1).toInt(), 8);
        QCOMPARE(columna("FORMAPAGO", 1), formaPago1);
        QVERIFY(!rutas(1).contains(idRuta("04")));
        QCOMPARE(m_simples, QStringList{"Proceso de Modificación Terminado"});
    }

    // The ten characteristic captions are the company's; an undefined one says so.
    void caracteristicasDeLaEmpresa()
    {
        TFormModificacionAgrupadaClientes c;
        // Called by hand because this dialog is built directly and does not go through the hook.
        // The captions are checked right after it.
        c.FormShow();
        const QString uno =
            e.valor(QStringLiteral("select CARACTERISTICACLIENTE1 from EMPRESAS where IDEMPRESAS = 2")).toString();
        QVERIFY(!uno.isEmpty());
        QCOMPARE(c.LabelCaracteristica[0]->text(), uno);
        // Index 9 is the tenth characteristic, which the company of the fixture leaves undefined.
        QCOMPARE(c.LabelCaracteristica[9]->text(), QStringLiteral("Caract. No definida"));
        // Its values: only those of the company group, of characteristic 1.
        c.CBCaracteristica[0]->setChecked(true);
        TqnDBEditLookup *l = c.qnDBEditLookupCaracteristicaClientes[0];
        // Takes a name from the database under the same conditions the edit should use, so the
        // test does not depend on a particular name.
        const QString valor = e.valor(QStringLiteral("select first 1 NOMBRE from CARACTERISTICASEMPRESA where "
                                                     "GRUPOEMPRESAS = 1 and CARACTERISTICA1 = 1 order by NOMBRE"))
                                  .toString();
        l->CargarDataSetResultadoSinVentana(valor, true, false, false);
        // Estado() is read without running any change, so this checks just the step from the
        // chosen record to the id in the state.
        QCOMPARE(c.Estado().Caracteristicas[0].Id,
                 e.valor(QStringLiteral("select IDCARACTERISTICASEMPRESA from CARACTERISTICASEMPRESA where "
                                        "GRUPOEMPRESAS = 1 and NOMBRE = '%1'").arg(valor)).toInt());
    }

    // ---- Failures -------------------------------------------------------------------------------------

    void bloqueoDeshaceLaFase()
    {
        auto p = previaDeCuatro();
        // Another user holds customer 3, the third of the list.
        fb::Attachment otro;
        otro.open(testdb::settingsFor(e.modulos.file, testdb::Road::Embedded));
        fb::Transaction tr(otro, "otro");
        tr.start();
        // Setting the name to itself changes no data, but in Firebird it leaves an uncommitted
        // version of the row, and an update from another transaction conflicts with it.
        otro.executeImmediate(tr, QStringLiteral("update CLIENTES set NOMBRE = NOMBRE where IDCLIENTES = 3"));
        // Customers 1 and 2 go before the locked one, so their zones may already be written when
        // customer 3 fails. Finding the old values proves that the phase was undone as a whole.
        const QVariant zona1 = columna("ZONA", 1), zona2 = columna("ZONA", 2);
        bool abierto = false;
        m_cambios = [&abierto](TFormModificacionAgrupadaClientes &c) {
            c.CheckBoxZona->setChecked(true);
            c.qnDBEditLookupZona->CargarDataSetResultadoSinVentana(QStringLiteral("04"), true, false, false);
            c.qnBoton3->click();
            // Read inside the script, while the dialog exists. Anything but Accepted means that it
            // stays open for another try.
            abierto = c.result() != QDialog::Accepted;
        };
        p->SBCambiosUltimaHora->click();
        // The lock is released before the checks read the table.
        tr.rollback();
        QVERIFY(abierto);
        QCOMPARE(columna("ZONA", 1), zona1);
        QCOMPARE(columna("ZONA", 2), zona2);
        // A failed change must not announce that it has finished.
        QVERIFY(m_simples.isEmpty());
        const QString todo = mensajes().join(QLatin1Char('\n'));
        QVERIFY2(todo.contains(QStringLiteral("Coincidencia en el uso del registro")), qPrintable(todo));
        QVERIFY2(todo.contains(QStringLiteral("No se ha guardado ningún cambio")), qPrintable(todo));
    }

    // "Todos": a route step that fails takes the fields' changes back with it.
    void todosRutaBloqueadaDeshaceLosCampos()
    {
        auto p = previaDeCuatro();
        const int b = idRuta("02");
        // The customer has to hold the route, or deleting it would not meet the lock and the test
        // would pass for the wrong reason.
        QVERIFY(rutas(2).contains(b));
        // Another user holds customer 2's row of route 02, which only the route step touches.
        fb::Attachment otro;
        otro.open(testdb::settingsFor(e.modulos.file, testdb::Road::Embedded));
        fb::Transaction tr(otro, "otro");
        tr.start();
        otro.executeImmediate(tr, QStringLiteral("update CLIENTESRUTAS set RUTA = RUTA where CLIENTE = 2 and RUTA = %1").arg(b));
        // The commissions are kept as QVariant, so a NULL before has to be a NULL after and not a
        // 0.
        QList<QVariant> antes;
        for (int id : {1, 2, 3, 4})
            antes << columna("COMISION", id);
        bool abierto = false;
        m_cambios = [&abierto](TFormModificacionAgrupadaClientes &c) {
            c.TipoModificacion->setItemIndex(0);
            c.CheckBoxComision->setChecked(true);
            c.EditComision->setText(QStringLiteral("4,25"));
            c.CheckBoxRutas->setChecked(true);
            QVERIFY(c.QRutasA->locate(QStringLiteral("CODIGO"), QStringLiteral("02")));
            // Deleting is the action that reaches the locked row. The commission goes to CLIENTES,
            // which the other user does not hold, so the fields succeed and the routes fail.
            c.RBBorrar->click();
            QVERIFY(c.LabelRutas->isVisibleTo(&c));
            QCOMPARE(c.LabelRutas->text(), QStringLiteral("Borrar Rutas"));
            c.BotonAceptarRutas->click();
            c.qnBoton3->click();
            abierto = c.result() != QDialog::Accepted;
        };
        p->SBCambiosUltimaHora->click();
        tr.rollback();
        QVERIFY(abierto);
        QList<QVariant> despues;
        for (int id : {1, 2, 3, 4})
            despues << columna("COMISION", id);
        // All four commissions are back at their old values, including those of customers whose
        // routes were not locked.
        QCOMPARE(despues, antes);
        QVERIFY(rutas(2).contains(b));
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(QLatin1Char(';'))));
        const QString todo = mensajes().join(QLatin1Char('\n'));
        QVERIFY2(todo.contains(QStringLiteral("Coincidencia en el uso del registro")), qPrintable(todo));
        QVERIFY2(todo.contains(QStringLiteral("No se ha guardado ningún cambio")), qPrintable(todo));
    }

    void rutaRechazadaSeNombra()
    {
        // The server refuses customer 3 any new route.
        e.modulos.ejecutar({"CREATE EXCEPTION E_RUTA_RECHAZADA 'ruta rechazada'",
                            "CREATE TRIGGER CLIENTESRUTAS_RECHAZO FOR CLIENTESRUTAS BEFORE INSERT AS BEGIN "
                            "IF (NEW.CLIENTE = 3) THEN EXCEPTION E_RUTA_RECHAZADA; END",
                            "GRANT USAGE ON EXCEPTION E_RUTA_RECHAZADA TO PUBLIC"});
        auto p = previaDeCuatro();
        const int a = idRuta("01");
        m_cambios = [](TFormModificacionAgrupadaClientes &c) {
            c.TipoModificacion->setItemIndex(1);
            c.CheckBoxRutas->setChecked(true);
            QVERIFY(c.QRutasA->locate(QStringLiteral("CODIGO"), QStringLiteral("01")));
            c.RBInsertar->click();
            c.BotonAceptarRutas->click();
            c.qnBoton3->click();
        };
        // Customer 3 stands between the other two. Customer 4 getting its route shows that the run
        // goes on after the refusal.
        marcar(*p, {"0000002", "0000003", "0000004"});
        const QList<int> antes3 = rutas(3);
        p->SBCambiosUltimaHora->click();
        const QString todo = mensajes().join(QLatin1Char('\n'));
        QVERIFY2(rutas(2).contains(a), qPrintable(todo + m_simples.join(QLatin1Char(';'))));
        QVERIFY(rutas(4).contains(a));
        QCOMPARE(rutas(3), antes3);
        // The message names the customer refused and not one that succeeded, so the user knows
        // which card to look at.
        QVERIFY2(todo.contains(QStringLiteral("0000003")) && !todo.contains(QStringLiteral("0000002")), qPrintable(todo));
        // Unlike the locked row in the tests above, a refused route does not undo the others, and
        // the process still reports its end.
        QCOMPARE(m_simples, QStringList{"Proceso de Modificación Terminado"});
    }

    void numeroIncorrectoNoEjecutaNada()
    {
        auto p = previaDeCuatro();
        bool abierto = false;
        m_cambios = [this, &abierto](TFormModificacionAgrupadaClientes &c) {
            // A valid zone goes along with the wrong day. The zone must not be written either,
            // since the input is checked as a whole first.
            c.CheckBoxZona->setChecked(true);
            c.qnDBEditLookupZona->CargarDataSetResultadoSinVentana(QStringLiteral("04"), true, false, false);
            c.CheckBoxDiasPago->setChecked(true);
            c.EditDiaPago2->setText(QStringLiteral("diez"));
            // Zeroed here and not earlier, because loading the zone comes before and must not
            // count.
            m_sentencias = 0;
            c.qnBoton3->click();
            QCOMPARE(m_sentencias, 0);
            abierto = c.result() != QDialog::Accepted;
        };
        p->SBCambiosUltimaHora->click();
        QVERIFY(abierto);
        QCOMPARE(e.modulos.grabador->mensajes.size(), 1);
        QCOMPARE(e.modulos.grabador->mensajes[0].titulo, QStringLiteral("Selección no válida"));
        // The caption is shared by the three day edits, so the message points to the group.
        QVERIFY(e.modulos.grabador->mensajes[0].texto.contains(QStringLiteral("\"Días f. de pago\"")));
    }

    // A code typed into a search edit that matches no record, or typed over the chosen record, is
    // refused before the first statement, naming the field; nothing is written to any customer.
    // A code of another record typed over the chosen one becomes the chosen record when the edit
    // is left.
    void busquedaSinSuRegistro_data()
    {
        // Index of the kind of change: 0 for the whole list, 1 for the marked rows.
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("elegidoAntes");
        QTest::newRow("todos, nada elegido") << 0 << false;
        QTest::newRow("todos, escrito sobre el elegido") << 0 << true;
        QTest::newRow("marcados, nada elegido") << 1 << false;
        QTest::newRow("marcados, escrito sobre el elegido") << 1 << true;
    }
    void busquedaSinSuRegistro()
    {
        QFETCH(int, modo);
        QFETCH(bool, elegidoAntes);
        auto p = previaDeCuatro();
        // Puts agent, zone and user of all customers into one text, so a single comparison covers
        // the table. NULL becomes -1 because in SQL joining a NULL makes the whole piece NULL, and
        // list() would then drop that customer without a trace.
        const QString leer = QStringLiteral("select list(coalesce(AGENTEVENTA, -1) || '/' || coalesce(ZONA, -1) || '/' "
                                            "|| coalesce(USUARIOMODIFICACION, -1)) from (select * from CLIENTES order by IDCLIENTES)");
        const QString antes = e.valor(leer).toString();
        bool abierto = false;
        m_cambios = [&](TFormModificacionAgrupadaClientes &c) {
            c.TipoModificacion->setItemIndex(modo);
            c.CheckBoxZona->setChecked(true);
            // The zone is valid, so a change applied in part would show up in the snapshot.
            c.qnDBEditLookupZona->CargarDataSetResultadoSinVentana(QStringLiteral("04"), true, false, false);
            c.CheckBoxAgenteVenta->setChecked(true);
            if (elegidoAntes) {
                c.qnDBEditLookupAgenteVenta->CargarDataSetResultadoSinVentana(QStringLiteral("01"), true, false, false);
                // Without a chosen record this case would be the same as the one with nothing
                // chosen.
                QVERIFY(c.IDAgenteVenta > 0);
            }
            // Typed and left, as the user does: no record has the code.
            c.qnDBEditLookupAgenteVenta->setText(QStringLiteral("99"));
            c.qnDBEditLookupAgenteVenta->ConfirmarCambios();
            m_sentencias = 0;
            c.qnBoton3->click();
            QCOMPARE(m_sentencias, 0);
            abierto = c.result() != QDialog::Accepted;
        };
        // Marked in both modes, though it matters just for mode 1.
        marcar(*p, {"0000001", "0000003"});
        p->SBCambiosUltimaHora->click();
        QVERIFY(abierto);
        QCOMPARE(e.valor(leer).toString(), antes);
        QVERIFY(m_simples.isEmpty());
        QCOMPARE(e.modulos.grabador->mensajes.size(), 1);
        QCOMPARE(e.modulos.grabador->mensajes[0].titulo, QStringLiteral("Selección no válida"));
        const QString texto = e.modulos.grabador->mensajes[0].texto;
        // The message has to carry both the field and the text typed, so the user can find what to
        // correct.
        QVERIFY2(texto.contains(QStringLiteral("\"Agente de Venta\"")) && texto.contains(QStringLiteral("99")),
                 qPrintable(texto));
    }

    // Every search edit of the dialog, ticked with a text no record was chosen for, is refused by
    // its own caption.
    void cadaBusquedaDelDialogo()
    {
        TFormModificacionAgrupadaClientes c;
        c.FormShow();
        // Pairs each box with its edit, so this also checks that the two are wired to the same
        // field of the state. Index 4 stands for the ten characteristics.
        const std::pair<QCheckBox *, TqnDBEditLookup *> filas[] = {
            {c.CheckBoxRegimenIVA, c.qnDBEditLookupRegimenIVA},
            {c.CheckBoxFormaPago, c.qnDBEditLookupFormaPago},
            {c.CheckBoxCartera, c.qnDBEditLookupCartera},
            {c.CheckBoxTarifa, c.qnDBEditLookupTarifa},
            {c.CheckBoxGrupoClientes, c.qnDBEditLookupGrupoClientes},
            {c.CheckBoxTipoCliente, c.qnDBEditLookupTipoCliente},
            {c.CheckBoxZona, c.qnDBEditLookupZona},
            {c.CheckBoxMoneda, c.qnDBEditLookupMoneda},
            {c.CheckBoxAgenteVenta, c.qnDBEditLookupAgenteVenta},
            {c.CheckBoxAgenciaTransporte, c.qnDBEditLookupAgenciaTransporte},
            {c.CheckBoxBancoRemesa, c.qnDBEditLookupBancoRemesa},
            {c.CheckBoxModeloAlbaran, c.qnDBEditLookupModeloAlbaran},
            {c.CheckBoxModeloFactura, c.qnDBEditLookupModeloFactura},
            {c.CheckBoxFormaPagoVacaciones, c.qnDBEditLookupFormaPagoVacaciones},
            {c.CBCaracteristica[4], c.qnDBEditLookupCaracteristicaClientes[4]},
        };
        for (const auto &[casilla, edicion] : filas) {
            // Unticks the box of the previous line. If it stayed ticked, its own refused text
            // could be the one reported, and an edit that is not checked would go unnoticed.
            c.qnBotonCancelar->click();
            casilla->setChecked(true);
            edicion->setText(QStringLiteral("ZZ99"));
            QString error;
            QVERIFY2(AsignacionesModificacion(c.Estado(), &error).isEmpty(), qPrintable(edicion->objectName()));
            QVERIFY2(error.contains(QStringLiteral("\"ZZ99\"")), qPrintable(edicion->objectName() + u' ' + error));
        }
        c.qnBotonCancelar->click();
        QString error;
        // With all the boxes unticked, nothing left over in the dialog may count as an error.
        AsignacionesModificacion(c.Estado(), &error);
        QVERIFY(error.isEmpty());
    }

    void busquedaCambiadaPorOtroRegistro()
    {
        auto p = previaDeCuatro();
        const int zona = e.valor(QStringLiteral("select IDZONAS from ZONAS where GRUPOEMPRESAS = 1 and CODIGO = '02'")).toInt();
        m_cambios = [](TFormModificacionAgrupadaClientes &c) {
            c.CheckBoxZona->setChecked(true);
            // Zone 04 is chosen first and then "02" is typed over it. ConfirmarCambios() has to
            // look up the new code and replace the id. Without that, the state would show "02"
            // over the record of "04" and be refused, as entradaIncorrecta() expects.
            c.qnDBEditLookupZona->CargarDataSetResultadoSinVentana(QStringLiteral("04"), true, false, false);
            c.qnDBEditLookupZona->setText(QStringLiteral("02"));
            c.qnDBEditLookupZona->ConfirmarCambios();
            c.qnBoton3->click();
            QCOMPARE(c.result(), int(QDialog::Accepted));
        };
        p->SBCambiosUltimaHora->click();
        for (int id : {1, 2, 3, 4})
            QCOMPARE(columna("ZONA", id).toInt(), zona);
    }

    // ---- "Aplicar en Ficha de Clientes" of the statistics form ------------------------------------------

    void aplicarEnFichaConElPeriodoEnPantalla()
    {
        TFormEstadisticasDeArticulos &f = e.abrir([](TFormEstadisticasDeArticulos &f) {
            // The kind of listing is set to 8 in two places, the property of the form and its
            // radio group, so that both agree.
            f.setProperty("Listado", 8);
            f.RadioGroupTipoListado->setProperty("ItemIndex", 8);
        });
        // The whole of 2024: the pickers show today until the period is computed.
        f.RxSpinEditAnio->setValue(2024);
        f.CheckBoxFechasTodos->setChecked(true);
        QStringList ofrecidos;
        // Reads the codes in the order of the list, while the preview is open.
        m_previa = [&ofrecidos](TFormPrevCambiosClientesDesdeEstadisticas &p) {
            data::DataSet &l = *p.qnRxMDDatosClientes;
            for (l.first(); !l.eof(); l.next())
                ofrecidos << l.fieldByName(QStringLiteral("CODIGO"))->asString();
        };
        f.SBCambiosUltimaHora->click();
        // The final moment is the last second of 31 December, so notes dated during that day are
        // inside the period.
        QCOMPARE(f.Campos.FechaInicial, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        QCOMPARE(f.Campos.FechaFinal, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        // Works out the expected customers with a query of its own, straight from the lines of the
        // delivery notes, so the test does not repeat the form's calculation.
        const QStringList esperados = e.modulos.leer(
            QStringLiteral("SELECT DISTINCT C.CODIGO FROM LINEASALBARANVENTA L "
                           "JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                           "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                           "JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE "
                           "WHERE AV.EMPRESA = 2 AND AV.FECHAALBARAN BETWEEN '2024-01-01' AND '2024-12-31 23:59:59' "
                           "ORDER BY 1"),
            {}, [](fb::Statement &st) { return st.value(0).toString(); });
        // Two empty lists would compare as equal and prove nothing.
        QVERIFY(!esperados.isEmpty());
        // Compares the order as well, and a customer offered twice would fail too.
        QCOMPARE(ofrecidos, esperados);
        // Offering the customers must not build the printed report.
        QVERIFY(!f.QRListado);
    }

    void aplicarEnFichaRechazos()
    {
        TFormEstadisticasDeArticulos &f = e.abrir([](TFormEstadisticasDeArticulos &f) {
            f.setProperty("Listado", 8);
            f.RadioGroupTipoListado->setProperty("ItemIndex", 8);
        });
        int previas = 0;
        // Counts how often the preview opens. It has to stay at 0 through both refusals.
        m_previa = [&previas](TFormPrevCambiosClientesDesdeEstadisticas &) { ++previas; };
        // Level 3 (shown as 4) is refused before anything runs.
        f.NivelAcceso = [] { return 3; };
        m_sentencias = 0;
        f.SBCambiosUltimaHora->click();
        QCOMPARE(m_sentencias, 0);
        QCOMPARE(previas, 0);
        QCOMPARE(e.avisos(), QStringList{TextoNivelInsuficiente(3)});
        // Level 2 passes, but a reversed range is refused before any statement.
        e.modulos.grabador->mensajes.clear();
        f.NivelAcceso = [] { return 2; };
        // The box for all zones is switched by a click, so that the limits typed below take part
        // in the filter.
        auto *todos = e.control<QCheckBox>("CheckBoxZonasTodos");
        todos->click();
        // The range runs from "04" to "01", so its start lies after its end.
        e.control<QLineEdit>("qnDBEditLookupZonaDesde")->setText(QStringLiteral("04"));
        e.control<QLineEdit>("qnDBEditLookupZonaHasta")->setText(QStringLiteral("01"));
        m_sentencias = 0;
        f.SBCambiosUltimaHora->click();
        QCOMPARE(m_sentencias, 0);
        QCOMPARE(previas, 0);
        QCOMPARE(e.modulos.grabador->mensajes.size(), 1);
        QCOMPARE(e.modulos.grabador->mensajes[0].titulo, QStringLiteral("Selección no válida"));
    }
};

// Creates the application object and runs the private slots as tests. The moc file is included
// after the class because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(tst_ModificacionAgrupadaClientes)
#include "tst_modificacionagrupadaclientes.moc"
