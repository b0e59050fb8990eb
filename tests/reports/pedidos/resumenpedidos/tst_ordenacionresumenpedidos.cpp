/*
 * Checks how an order summary report turns the chosen listing type, combo item, name switch and
 * direction into an ordering, a listing code and the record handed to the print. The ordering rows
 * are applied to real ControlesOrdenacion widgets under a throwaway parent, and the labels, the
 * ORDER BY text and the two caption lists are read back. The print rows go through
 * ListadoCabecerasPedidos or ListadoLineasPedidos and on into ArgumentosResumenPedidos. In the
 * data tables modo 0 selects the header functions and modo 1 the order-line ones. SQL and captions
 * are compared as exact text, so a change in spelling, letter case or spacing makes a row fail.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "core/modules/tdatosinformes.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/pedidos/resumenpedidos/consultaresumenpedidos.h"
#include "reports/pedidos/resumenpedidos/ordenacionlineaspedidos.h"
#include "reports/pedidos/resumenpedidos/ordenacionresumenpedidos.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QWidget>

// Lets a TotalizarPedidos travel inside a QVariant, which is how Qt Test stores table cells.
// Without it the "flags" column of impresion_data and its QFETCH would not compile. It has to
// stand at global scope, before its first use as a column type.
Q_DECLARE_METATYPE(TotalizarPedidos)

namespace {

// Tail shared by most header orderings. It starts with the comma because it follows a leading
// column: "ORDER BY Rutas.Codigo" + SN gives "ORDER BY Rutas.Codigo, SeriesDocumentos.Codigo,
// PedidosVenta.Numero".
const QString SN = QStringLiteral(", SeriesDocumentos.Codigo, PedidosVenta.Numero");
// Tail of the article orderings, left open after "Articulos." so that a row finishes it with
// Codigo or Nombre.
const QString FA = QStringLiteral(", FamiliasArticulos.Codigo, Articulos.");

} // namespace

// Qt Test runs the private slots in order of declaration and feeds each slot the rows of the slot
// with the same name plus _data. A renamed slot must therefore take its _data partner with it. The
// rows share no state: each run builds its own widgets and records.
class tst_OrdenacionResumenPedidos : public QObject
{
    Q_OBJECT

private slots:
    // Each ordering applied as the form applies it: both labels, the ORDER BY with the direction
    // after its last column, and the captions it names moved from the available ones.
    void ordenaciones_data()
    {
        // The column order is the order in which cab and art stream their values, and the names
        // and types must match the QFETCH lines of ordenaciones(). A new column therefore means a
        // change in all of these places.
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("combo");
        QTest::addColumn<bool>("nombre");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QString>("tipoListado");
        QTest::addColumn<QString>("ordenadoPor");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QStringList>("captions");
        const QStringList sn = {QStringLiteral("Cód. Serie"), QStringLiteral("Número")};
        // Builds a header row, with modo fixed at 0. The direction is added once, after the whole
        // column list, so with desc set "A, B" is expected as "A, B DESC" and B alone carries the
        // keyword. The labels come as UTF-8 char literals and are converted because they hold
        // accented letters.
        auto cab = [&](const char *n, int tipo, int combo, bool nombre, bool desc, const char *t, const char *o,
                       const QString &ob, QStringList caps) {
            QTest::newRow(n) << 0 << tipo << combo << nombre << desc << QString::fromUtf8(t) << QString::fromUtf8(o)
                             << ob + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) << caps;
        };
        // This row and the next expect the same columns although nombre differs: series and number
        // have no name variant, so the name switch must leave them alone. Only the direction
        // changes the expected text.
        cab("serie y número", 0, 0, false, false, "Por Serie y Número", "Serie y Número",
            QStringLiteral("ORDER BY SeriesDocumentos.Codigo, PedidosVenta.Numero"), sn);
        cab("serie y número, nombre desc", 0, 0, true, true, "Por Serie y Número", "Serie y Número",
            QStringLiteral("ORDER BY SeriesDocumentos.Codigo, PedidosVenta.Numero"), sn);
        // nombre is true here and the code column is still expected. Among the header rows the
        // name switch changes the outcome for customers alone.
        cab("agente", 1, 0, true, false, "Por Agentes", "Cód. Agente, Serie y Número",
            QStringLiteral("ORDER BY AgentesVenta.Codigo") + SN, QStringList{QStringLiteral("Cód. Agente")} + sn);
        cab("clientes código", 2, 0, false, true, "Por Clientes", "Cód. Cliente, Serie y Número",
            QStringLiteral("ORDER BY Clientes.Codigo") + SN, QStringList{QStringLiteral("Cód. Cliente")} + sn);
        // With nombre set, both the column and the caption change: Clientes.Nombre goes with
        // "Nombre Cliente", while the row above pairs Clientes.Codigo with "Cód. Cliente".
        cab("clientes nombre", 2, 0, true, false, "Por Clientes", "Nombre Cliente, Serie y Número",
            QStringLiteral("ORDER BY Clientes.Nombre") + SN, QStringList{QStringLiteral("Nombre Cliente")} + sn);
        cab("rutas", 3, 0, false, false, "Por Rutas", "Cód. Ruta, Serie y Número",
            QStringLiteral("ORDER BY Rutas.Codigo") + SN, QStringList{QStringLiteral("Cód. Ruta")} + sn);
        cab("fecha pedido", 4, 0, false, true, "Por Fecha de Pedido", "Fecha Pedido, Serie y Número",
            QStringLiteral("ORDER BY PedidosVenta.FechaPedido") + SN, QStringList{QStringLiteral("Fecha Pedido")} + sn);
        // The upper-case column name is part of the expectation, since QString comparison is case
        // sensitive. The by-article row for the same date expects PedidosVenta.FechaEntrega in
        // mixed case.
        cab("fecha entrega", 5, 0, true, false, "Por Fecha de Entrega", "Fecha Entrega, Serie y Número",
            QStringLiteral("ORDER BY PEDIDOSVENTA.FECHAENTREGA") + SN, QStringList{QStringLiteral("Fecha Entrega")} + sn);
        // Type 6 is the one header type whose rows vary the combo: items 0 to 4 pick payment form,
        // subject, warehouse, portfolio and reference. The other types are run with combo 0.
        cab("otros formas de pago", 6, 0, false, false, "Por Forma de Pago", "Cód. Forma Pago, Serie y Número",
            QStringLiteral("ORDER BY FormasPago.Codigo") + SN, QStringList{QStringLiteral("Cód. Forma Pago")} + sn);
        cab("otros asuntos", 6, 1, true, true, "Por Asuntos", "Cód. Asunto, Serie y Número",
            QStringLiteral("ORDER BY Asuntos.Codigo") + SN, QStringList{QStringLiteral("Cód. Asunto")} + sn);
        cab("otros almacenes", 6, 2, false, false, "Por Almacenes", "Cód. Almacén, Serie y Número",
            QStringLiteral("ORDER BY Almacenes.Codigo") + SN, QStringList{QStringLiteral("Cód. Almacén")} + sn);
        cab("otros carteras", 6, 3, false, true, "Por Carteras", "Cód. Cartera, Serie y Número",
            QStringLiteral("ORDER BY Carteras.Codigo") + SN, QStringList{QStringLiteral("Cód. Cartera")} + sn);
        // The reference orders alone, without the SN tail, so a single caption moves and 19 of the
        // 20 remain available.
        cab("otros referencia", 6, 4, true, false, "Por Referencia", "Referencia",
            QStringLiteral("ORDER BY PEDIDOSVENTA.REFERENCIAPEDIDO"), {QStringLiteral("Referencia")});

        // By article: the combo is the articles' for "  Por Familias", the customers' for
        // "  Por Clientes".
        auto art = [&](const char *n, int tipo, int combo, bool nombre, bool desc, const char *t, const char *o,
                       const QString &ob, const QStringList &caps) {
            // Same layout as cab with modo 1. Here the name switch acts on the article column and,
            // where a customer column is present, on that one too.
            QTest::newRow(n) << 1 << tipo << combo << nombre << desc << QString::fromUtf8(t) << QString::fromUtf8(o)
                             << ob + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) << caps;
        };
        // Short names for captions that recur in the rows below. The lists must keep the order of
        // the ORDER BY columns, because the test compares them as sequences.
        const QString ca = QStringLiteral("Cód. Artículo"), na = QStringLiteral("Nombre Artículo"),
                      cf = QStringLiteral("Cód. Familia"), cgf = QStringLiteral("Cód. Grupo Familia"),
                      cc = QStringLiteral("Cód. Cliente"), nc = QStringLiteral("Nombre Cliente");
        art("artículos código", 0, 0, false, false, "Por Artículos", "Cód. Artículo",
            QStringLiteral("ORDER BY Articulos.Codigo"), {ca});
        art("artículos nombre", 0, 0, true, true, "Por Artículos", "Nombre Artículo",
            QStringLiteral("ORDER BY Articulos.Nombre"), {na});
        // Combo items 0 and 1 give the same ordering by family and article; the two rows differ in
        // the name switch and the direction. Items 2 and 3 put further levels in front of the
        // family.
        art("familias totalizar", 1, 0, false, false, "Por Familias, Artículos", "Cód. Familia, Cód. Artículo",
            QStringLiteral("ORDER BY FamiliasArticulos.Codigo, Articulos.Codigo"), {cf, ca});
        art("familias por familias nombre", 1, 1, true, true, "Por Familias, Artículos", "Cód. Familia, Nombre Artículo",
            QStringLiteral("ORDER BY FamiliasArticulos.Codigo, Articulos.Nombre"), {cf, na});
        // The code variant expects GRUPOSFAMILIAS.CODIGO and the name variant below
        // GRUPOSFAMILIAS.Codigo. The activity rows differ in the same way, so the two spellings
        // cannot be merged into one constant here.
        art("grupo de familia", 1, 2, false, false, "Por Grupo de Familia, Familia",
            "Cód. Grupo Familia, Cód. Familia, Cód. Artículo",
            QStringLiteral("ORDER BY GRUPOSFAMILIAS.CODIGO, FamiliasArticulos.Codigo, Articulos.Codigo"), {cgf, cf, ca});
        art("grupo de familia nombre", 1, 2, true, false, "Por Grupo de Familia, Familia",
            "Cód. Grupo Familia, Cód. Familia, Nombre Artículo",
            QStringLiteral("ORDER BY GRUPOSFAMILIAS.Codigo, FamiliasArticulos.Codigo, Articulos.Nombre"), {cgf, cf, na});
        // The deepest ordering of the table, with four levels: activity, family group, family,
        // article. Four captions move, which leaves 24 of the 28 available.
        art("actividades", 1, 3, false, true, "Por Actividades, Cód. Grupo Familia, Cód. Familia",
            "Cód. Actividad, Cód. Grupo Familia, Cód. Familia, Cód. Artículo",
            QStringLiteral("ORDER BY ACTIVIDADESARTICULOS.CODIGO, GRUPOSFAMILIAS.CODIGO, FamiliasArticulos.Codigo, "
                           "Articulos.Codigo"),
            {QStringLiteral("Cód. Actividad"), cgf, cf, ca});
        art("actividades nombre", 1, 3, true, false, "Por Actividades, Cód. Grupo Familia, Cód. Familia",
            "Cód. Actividad, Cód. Grupo Familia, Cód. Familia, Nombre Artículo",
            QStringLiteral("ORDER BY ACTIVIDADESARTICULOS.Codigo, GRUPOSFAMILIAS.Codigo, FamiliasArticulos.Codigo, "
                           "Articulos.Nombre"),
            {QStringLiteral("Cód. Actividad"), cgf, cf, na});
        // Traced: "ORDER BY AgentesVenta.Codigo" + FA + "Codigo" gives "ORDER BY
        // AgentesVenta.Codigo, FamiliasArticulos.Codigo, Articulos.Codigo", to which art adds "
        // ASC". With the name switch only the last column becomes Articulos.Nombre; the agent
        // stays by code.
        art("agentes", 2, 0, false, false, "Por Agentes", "Cód. Agente, Cód. Familia y Cód. Artículo",
            QStringLiteral("ORDER BY AgentesVenta.Codigo") + FA + QStringLiteral("Codigo"),
            {QStringLiteral("Cód. Agente"), cf, ca});
        art("agentes nombre", 2, 0, true, true, "Por Agentes", "Cód. Agente, Cód. Familia y Nombre Artículo",
            QStringLiteral("ORDER BY AgentesVenta.Codigo") + FA + QStringLiteral("Nombre"),
            {QStringLiteral("Cód. Agente"), cf, na});
        // For type 3 the combo is the customers' one. Items 0 and 1 start directly with the
        // customer, and items 2 to 4 put subject, warehouse or payment form before it.
        art("clientes totalizar", 3, 0, false, false, "Por Clientes", "Cód. Cliente, Cód. Familia y Cód. Artículo",
            QStringLiteral("ORDER BY Clientes.Codigo") + FA + QStringLiteral("Codigo"), {cc, cf, ca});
        art("clientes nombre", 3, 1, true, false, "Por Clientes", "Nombre Cliente, Cód. Familia y Nombre Artículo",
            QStringLiteral("ORDER BY Clientes.Nombre") + FA + QStringLiteral("Nombre"), {nc, cf, na});
        art("asuntos y clientes", 3, 2, false, true, "Por Asuntos", "Cód. Asunto, Cód. Cliente, Cód. Familia y Cód. Artículo",
            QStringLiteral("ORDER BY Asuntos.Codigo, Clientes.Codigo") + FA + QStringLiteral("Codigo"),
            {QStringLiteral("Cód. Asunto"), cc, cf, ca});
        // The name switch acts on two columns at once here, customer and article, while warehouse
        // and family stay by code.
        art("almacenes y clientes nombre", 3, 3, true, false, "Por Almacenes",
            "Cód. Almacén, Nombre Cliente, Cód. Familia y Nombre Artículo",
            QStringLiteral("ORDER BY Almacenes.Codigo, Clientes.Nombre") + FA + QStringLiteral("Nombre"),
            {QStringLiteral("Cód. Almacén"), nc, cf, na});
        art("forma de pago y clientes", 3, 4, false, false, "Por Forma de Pago",
            "Cód. Forma Pago, Cód. Cliente, Cód. Familia y Cód. Artículo",
            QStringLiteral("ORDER BY FORMASPAGO.Codigo, Clientes.Codigo") + FA + QStringLiteral("Codigo"),
            {QStringLiteral("Cód. Forma Pago"), cc, cf, ca});
        // Types 4 to 6 place route, order date or delivery date before the customer, the family
        // and the article. The label names only the leading level, while the "ordered by" text
        // lists all four.
        art("rutas", 4, 0, false, false, "Por Rutas", "Cód. Ruta, Cód. Cliente, Cód. Familia y Cód. Artículo",
            QStringLiteral("ORDER BY Rutas.Codigo, Clientes.Codigo") + FA + QStringLiteral("Codigo"),
            {QStringLiteral("Cód. Ruta"), cc, cf, ca});
        art("rutas nombre", 4, 0, true, true, "Por Rutas", "Cód. Ruta, Nombre Cliente, Cód. Familia y Nombre Artículo",
            QStringLiteral("ORDER BY Rutas.Codigo, Clientes.Nombre") + FA + QStringLiteral("Nombre"),
            {QStringLiteral("Cód. Ruta"), nc, cf, na});
        art("fecha de pedido", 5, 0, false, false, "Por Fecha de Pedido",
            "Fecha Pedido, Cód. Cliente, Cód. Familia y Cód. Artículo",
            QStringLiteral("ORDER BY PedidosVenta.FechaPedido, Clientes.Codigo") + FA + QStringLiteral("Codigo"),
            {QStringLiteral("Fecha Pedido"), cc, cf, ca});
        art("fecha de entrega nombre", 6, 0, true, false, "Por Fecha de Entrega",
            "Fecha Entrega, Nombre Cliente, Cód. Familia y Nombre Artículo",
            QStringLiteral("ORDER BY PedidosVenta.FechaEntrega, Clientes.Nombre") + FA + QStringLiteral("Nombre"),
            {QStringLiteral("Fecha Entrega"), nc, cf, na});
    }
    void ordenaciones()
    {
        QFETCH(int, modo);
        QFETCH(int, tipo);
        QFETCH(int, combo);
        QFETCH(bool, nombre);
        QFETCH(bool, desc);
        QFETCH(QString, tipoListado);
        QFETCH(QString, ordenadoPor);
        QFETCH(QString, orderBy);
        QFETCH(QStringList, captions);
        // The parent, the labels and the string are declared before c because c is given their
        // addresses. Locals are destroyed in reverse order, so they outlive it.
        QWidget padre;
        QLabel tipoLabel, ordenLabel;
        QString linea;
        ControlesOrdenacion c = ControlesOrdenacion::Crear(&padre, &tipoLabel, &ordenLabel, &linea);
        // Both functions return references to lists of the same type, so the conditional yields a
        // reference too and no list is copied.
        const QStringList &campos = modo == 0 ? CamposOrdenacionCabecerasPedidos() : CamposOrdenacionLineasPedidos();
        c.CargarCampos(campos);
        // The direction has to be set before Aplicar, which writes the ORDER BY text. Index 0 is
        // ascending and index 1 descending.
        c.AscDes->setItemIndex(desc ? 1 : 0);
        // The article function takes two combo indexes, the families' and then the customers'. The
        // row's single value is passed for both, as type 1 depends on the first and type 3 on the
        // second.
        const std::optional<OpcionOrden> o = modo == 0 ? OrdenCabecerasPedidos(tipo, combo, nombre)
                                                       : OrdenLineasPedidos(tipo, combo, combo, nombre);
        // QVERIFY leaves the slot when the optional is empty, so the dereference in the next line
        // is reached only with a value.
        QVERIFY(o);
        c.Aplicar(&*o);
        QCOMPARE(tipoLabel.text(), tipoListado);
        QCOMPARE(ordenLabel.text(), ordenadoPor);
        QCOMPARE(linea, orderBy);
        // Compares order as well as content: the captions must appear in the sequence in which the
        // ORDER BY names their columns.
        QCOMPARE(ElementosLista(*c.OrdenadoPor), captions);
        const QStringList disponibles = ElementosLista(*c.CamposDisponibles);
        // Captions are moved, not copied. For "agente" 3 of the 20 header captions leave, so 17
        // must remain. The loop then makes sure that the ones gone are those expected and not
        // merely the right number.
        QCOMPARE(disponibles.size(), campos.size() - captions.size());
        for (const QString &cap : captions)
            QVERIFY(!disponibles.contains(cap));
    }

    // The captions of both modes, in alphabetical order: 20 of the headers, 28 by article.
    void campos()
    {
        QCOMPARE(CamposOrdenacionCabecerasPedidos().size(), 20);
        QCOMPARE(CamposOrdenacionLineasPedidos().size(), 28);
        // Pointers keep the loop from copying the lists before the comparison. The sort goes by
        // character code and not by locale, so "ó" comes after the unaccented letters; a new
        // caption has to be placed by that rule.
        for (const QStringList *campos : {&CamposOrdenacionCabecerasPedidos(), &CamposOrdenacionLineasPedidos()}) {
            QStringList l = *campos;
            l.sort();
            QCOMPARE(*campos, l);
        }
        // None of the orderings tested above names this caption, so it is looked for here on its
        // own.
        QVERIFY(CamposOrdenacionLineasPedidos().contains(QStringLiteral("Nombre Actividad")));
    }

    // A combo with no item chosen gives no ordering: the labels stay and ORDER BY is empty.
    void sinElementoElegido()
    {
        // -1 is the index Qt reports for a combo with no current item. Either a missing combo item
        // under type 6 or a missing type is enough to give an empty optional.
        QVERIFY(!OrdenCabecerasPedidos(6, -1, false));
        QVERIFY(!OrdenCabecerasPedidos(-1, 0, false));
        // Each call leaves out only the index its type depends on: the families' combo for type 1,
        // the customers' for type 3. The valid 0 in the other position must not be used instead.
        QVERIFY(!OrdenLineasPedidos(1, -1, 0, false));
        QVERIFY(!OrdenLineasPedidos(3, 0, -1, true));
        QWidget padre;
        // The labels and the string start with recognisable text. Otherwise "left alone" and
        // "cleared" would look the same in the checks below.
        QLabel tipoLabel(QStringLiteral("antes")), ordenLabel(QStringLiteral("antes"));
        QString linea = QStringLiteral("ORDER BY X");
        ControlesOrdenacion c = ControlesOrdenacion::Crear(&padre, &tipoLabel, &ordenLabel, &linea);
        // A null option means that there is no ordering. The old ORDER BY must go, so that a
        // previous choice cannot linger in the statement, while the label keeps its text.
        c.Aplicar(nullptr);
        QVERIFY(linea.isEmpty());
        QCOMPARE(tipoLabel.text(), QStringLiteral("antes"));
    }

    // The print's listing type and totalling flags by mode, listing type and combo item.
    void impresion_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("combo");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<TotalizarPedidos>("flags");
        // Rows that pass no flags get an empty TotalizarPedidos, so they also check that no extra
        // total is switched on.
        auto fila = [](const char *n, int modo, int tipo, int combo, int codigo, TotalizarPedidos f = {}) {
            QTest::newRow(n) << modo << tipo << combo << codigo << f;
        };
        fila("serie y número", 0, 0, 0, 520);
        fila("agente", 0, 1, 0, 9000);
        fila("clientes", 0, 2, 0, 9005);
        fila("rutas", 0, 3, 0, 9006);
        fila("fecha pedido", 0, 4, 0, 9007);
        fila("fecha entrega", 0, 5, 0, 9008);
        // The five combo items of type 6 share the code 9010. Only the flag tells them apart, so
        // an item without its flag would be printed like its neighbours.
        fila("formas de pago", 0, 6, 0, 9010, {.FormaPagoCliente = 1});
        fila("asuntos", 0, 6, 1, 9010, {.Asunto = 1});
        fila("almacenes", 0, 6, 2, 9010, {.Almacen = 1});
        fila("carteras", 0, 6, 3, 9010, {.Cartera = 1});
        fila("referencia", 0, 6, 4, 9010, {.Referencia = 1});
        // With no type chosen the listing falls back to the code of type 0, here 520 and 9011 by
        // article. The ordering functions differ: for a type of -1 the header one gives no result
        // at all.
        fila("cabeceras sin tipo", 0, -1, 0, 520);
        fila("artículos", 1, 0, 0, 9011);
        fila("familias totalizar", 1, 1, 0, 9014);
        fila("familias por familias", 1, 1, 1, 9014);
        fila("grupo de familia", 1, 1, 2, 9014, {.GrupoFamilia = 1});
        // The activity listing sets two flags, because its ordering has the family group as its
        // second level. The group listing above sets only its own.
        fila("actividades", 1, 1, 3, 9014, {.Actividad = 1, .GrupoFamilia = 1});
        fila("agentes", 1, 2, 0, 9015);
        fila("clientes totalizar", 1, 3, 0, 9019);
        fila("clientes por clientes", 1, 3, 1, 9019);
        fila("asuntos y clientes", 1, 3, 2, 9019, {.Asunto = 1});
        fila("almacenes y clientes", 1, 3, 3, 9019, {.Almacen = 1});
        fila("forma de pago y clientes", 1, 3, 4, 9019, {.FormaPagoCliente = 1});
        // Routes use the customers' code 9019 and are distinguished by RutaCliente. The two date
        // listings have codes of their own and need no flag.
        fila("rutas por artículo", 1, 4, 0, 9019, {.RutaCliente = 1});
        fila("fecha de pedido por artículo", 1, 5, 0, 9021);
        fila("fecha de entrega por artículo", 1, 6, 0, 9022);
        fila("artículos sin tipo", 1, -1, 0, 9011);
    }
    void impresion()
    {
        QFETCH(int, modo);
        QFETCH(int, tipo);
        QFETCH(int, combo);
        QFETCH(int, codigo);
        QFETCH(TotalizarPedidos, flags);
        // The combo value goes in twice for the article listing, for the same reason as in
        // ordenaciones(): type 1 is told apart by the first index and type 3 by the second.
        const ListadoPedidos l = modo == 0 ? ListadoCabecerasPedidos(tipo, combo) : ListadoLineasPedidos(tipo, combo, combo);
        QCOMPARE(l.Codigo, codigo);
        QVERIFY(l.Flags == flags);
        // The flags reach the selection record, with families and articles always on.
        const ArgumentosSeleccion a = ArgumentosResumenPedidos({}, l, QString(), QString());
        QCOMPARE(a.TipoListado, codigo);
        // Flags are compared one by one with their field in the record. Most flagged rows set a
        // single flag, so a value copied into the wrong field shows up as two mismatches.
        QCOMPARE(a.TotalizarPorGrupoFamilia, flags.GrupoFamilia);
        QCOMPARE(a.TotalizarPorActividad, flags.Actividad);
        QCOMPARE(a.TotalizarPorAsunto, flags.Asunto);
        QCOMPARE(a.TotalizarPorAlmacen, flags.Almacen);
        QCOMPARE(a.TotalizarPorCartera, flags.Cartera);
        QCOMPARE(a.TotalizarPorReferencia, flags.Referencia);
        QCOMPARE(a.TotalizarPorRutaCliente, flags.RutaCliente);
        QCOMPARE(a.TotalizarPorFormaPagoCliente, flags.FormaPagoCliente);
        QCOMPARE(a.TotalizarPorFamilia, 1);
        QCOMPARE(a.TotalizarPorArticulo, 1);
        // No row asks for totals by postal code, supplier or zone, so the record must leave these
        // at zero.
        QCOMPARE(a.TotalizarPorCodigoPostal + a.TotalizarPorProveedores + a.TotalizarPorZonaCliente, 0);
    }

    // The selection record: numbers (0 for a from-text that is not a number), the agent by its
    // from end only, the texts of both choices, the pickers' dates also while their box is ticked.
    void registroDeSeleccion()
    {
        SeleccionResumenPedidos s;
        // The text must be a number as a whole: "12a" gives 0 and not 12, while "30" gives 30.
        s.AlbaranDesde = QStringLiteral("12a");
        s.AlbaranHasta = QStringLiteral("30");
        s.AgenteDesde = QStringLiteral("01");
        s.AgenteHasta = QStringLiteral("02");
        s.NombreAgenteDesde = QStringLiteral("Uno");
        s.NombreAgenteHasta = QStringLiteral("Dos");
        s.ClienteDesde = QStringLiteral("0000001");
        s.ZonaDesde = QStringLiteral("01");
        s.NombreZonaDesde = QStringLiteral("Norte");
        // The two choices get different indexes, so swapping them would change both texts. In the
        // record, Pedidos carries the "Tipo Documento:" text and Situacion the "Estado:" one.
        s.Situacion = 6;
        s.Estado = 3;
        // The three pairs of dates use six different days, so a mix-up between delivery, order and
        // load dates, or between from and to, cannot pass unnoticed.
        s.FechasEntregaDesde = QDate(2024, 1, 2);
        s.FechasEntregaHasta = QDate(2024, 1, 3);
        s.FechasDesde = QDate(2024, 2, 4);
        s.FechasHasta = QDate(2024, 2, 5);
        s.FechasPreparacionCargaDesde = QDate(2024, 3, 6);
        s.FechasPreparacionCargaHasta = QDate(2024, 3, 7);
        ListadoPedidos l;
        l.Codigo = 520;
        const ArgumentosSeleccion a =
            ArgumentosResumenPedidos(s, l, QStringLiteral("Serie y Número"), QStringLiteral("DEMO"));
        QCOMPARE(a.NumeroDesde, 0);
        QCOMPARE(a.NumeroHasta, 30);
        QCOMPARE(a.CodigoAgenteDesde, QStringLiteral("01"));
        QCOMPARE(a.NombreAgenteDesde, QStringLiteral("Uno"));
        // The selection does hold "02" and "Dos" for the upper end, yet both fields must stay
        // empty in the record this function builds.
        QVERIFY(a.CodigoAgenteHasta.isEmpty());
        QVERIFY(a.NombreAgenteHasta.isEmpty());
        QCOMPARE(a.CodigoClienteDesde, QStringLiteral("0000001"));
        QCOMPARE(a.NombreZonaDesde, QStringLiteral("Norte"));
        QCOMPARE(a.Pedidos, QStringLiteral("Tipo Documento: Servidos o Par. Servidos"));
        QCOMPARE(a.Situacion, QStringLiteral("Estado: Retenido"));
        QCOMPARE(a.TipoOrdenacion, QStringLiteral("Ordenado Por: Serie y Número"));
        QCOMPARE(a.Usuario, QStringLiteral("DEMO"));
        // Dates become date-times at midnight, the upper ends included: 3 January is passed on as
        // 00:00 of that day and not as its last instant.
        QCOMPARE(a.FechaEntregaDesde, QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
        QCOMPARE(a.FechaEntregaHasta, QDateTime(QDate(2024, 1, 3), QTime(0, 0)));
        QCOMPARE(a.FechaDesde, QDateTime(QDate(2024, 2, 4), QTime(0, 0)));
        QCOMPARE(a.FechaHasta, QDateTime(QDate(2024, 2, 5), QTime(0, 0)));
        QCOMPARE(a.FechasPreparacionCargaDesde, QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
        QCOMPARE(a.FechasPreparacionCargaHasta, QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
        // Fields the order summary does not fill must be empty.
        QVERIFY(a.Albaranes.isEmpty() && a.TipoFacturacion.isEmpty() && a.Titulo.isEmpty());
        QCOMPARE(TextoPedidos(1), QStringLiteral("Tipo Documento: Pendientes"));
        QCOMPARE(TextoSituacionPedidos(1), QStringLiteral("Estado: Listo para Entrega"));
        // An index of -1 yields an empty text, without the "Tipo Documento: " or "Estado: "
        // prefix.
        QVERIFY(TextoPedidos(-1).isEmpty());
        QVERIFY(TextoSituacionPedidos(-1).isEmpty());
    }
};

// The macro supplies main() with the application object the widgets above need. The .moc include
// must follow the class, because Q_OBJECT is used in a .cpp and the generated code needs the full
// definition.
QTEST_MAIN(tst_OrdenacionResumenPedidos)
#include "tst_ordenacionresumenpedidos.moc"
