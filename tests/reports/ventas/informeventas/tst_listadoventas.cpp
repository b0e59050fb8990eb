/*
 * Checks how the chosen options turn into a listing code, a set of totalling flags and the record
 * describing the selection. ElegirListadoVentas is tested alone over a table of modes, types and
 * sub-choices, filling an ArgumentosSeleccion in place. ArgumentosListadoVentas is tested as a
 * whole: it joins the ranges of a SeleccionVentas with the options and returns the finished
 * record, including the code and flags. Both run on plain values, with no report or database
 * involved.
 */
#include "reports/ventas/informeventas/listadoventas.h"

#include <QTest>

// Lets QTest carry Facturacion values in its data table, which is stored as QVariant.
Q_DECLARE_METATYPE(Facturacion)

namespace {

// The flags set to 1, by name.
QStringList flags(const ArgumentosSeleccion &a)
{
    QStringList l;
// Turns a member name into both the test of the member and the text reported for it, so the two
// can't drift apart.
#define MIRANDEL_FLAG(n)                                                                                               \
    if (a.n)                                                                                                           \
        l << QStringLiteral(#n);
    // The names come out in the order of these lines, and the expected lists must follow it:
    // activity before family group, for example. TotalizarPorFamilia and TotalizarPorArticulo are
    // not in the list, so flags() doesn't show them.
    MIRANDEL_FLAG(TotalizarPorActividad)
    MIRANDEL_FLAG(TotalizarPorGrupoFamilia)
    MIRANDEL_FLAG(TotalizarPorGrupoCliente)
    MIRANDEL_FLAG(TotalizarPorTipoCliente)
    MIRANDEL_FLAG(TotalizarPorRutaCliente)
    MIRANDEL_FLAG(TotalizarPorZonaCliente)
    MIRANDEL_FLAG(TotalizarPorFormaPagoCliente)
    MIRANDEL_FLAG(TotalizarPorAlmacen)
    MIRANDEL_FLAG(TotalizarPorAsunto)
    MIRANDEL_FLAG(TotalizarPorFechaAlbaran)
    MIRANDEL_FLAG(TotalizarPorFechaFactura)
#undef MIRANDEL_FLAG
    return l;
}

} // namespace

// The listing code and totalling flags of every mode, listing type and sub-choice, and the
// selection record a print of the sales delivery-note report writes.
class tst_ListadoVentas : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the mode, the listing type, the three sub-choice indexes, and the code and
    // flags expected. Rows often set sub-choices that don't belong to their type, to show that
    // these are ignored.
    void codigoYTotales_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("otros");
        QTest::addColumn<int>("otrosArticulos");
        QTest::addColumn<int>("otrosClientes");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("marcados");
        // Shortens a table row to one call; the arguments follow the order of the columns above.
        auto fila = [](const char *n, int modo, int tipo, int otros, int art, int cli, int codigo, QStringList m) {
            QTest::newRow(n) << modo << tipo << otros << art << cli << codigo << m;
        };
        // Mode 1: detail per article.
        fila("1 articles", 1, 0, 0, 0, 0, 8600, {});
        // A type index beyond the known items falls back to the first listing, 8600, and the
        // sub-choices have no effect. The next row shows the same for -1, the index a combo box
        // has with nothing selected.
        fila("1 outside the items", 1, 9, 3, 3, 5, 8600, {});
        fila("1 negative index", 1, -1, 0, 0, 0, 8600, {});
        fila("1 families", 1, 1, 0, 0, 0, 8601, {});
        fila("1 families, sub 1", 1, 1, 0, 1, 0, 8601, {});
        fila("1 families, group", 1, 1, 0, 2, 0, 8601, {"TotalizarPorGrupoFamilia"});
        // Activities sit above family groups, so this choice marks both flags, while the family
        // group choice marks only its own.
        fila("1 families, activities", 1, 1, 0, 3, 0, 8601, {"TotalizarPorActividad", "TotalizarPorGrupoFamilia"});
        // The agent listing ignores the article and customer sub-choices: 3 and 5 would mark flags
        // under families and customers, but here none is set.
        fila("1 agents, families", 1, 2, 0, 3, 5, 8604, {});
        fila("1 customers", 1, 3, 0, 0, 0, 8606, {});
        fila("1 customers, sub 1", 1, 3, 0, 0, 1, 8606, {});
        fila("1 customers, routes", 1, 3, 0, 0, 2, 8606, {"TotalizarPorRutaCliente"});
        fila("1 customers, zones", 1, 3, 0, 0, 3, 8606, {"TotalizarPorZonaCliente"});
        fila("1 customers, groups", 1, 3, 0, 0, 4, 8606, {"TotalizarPorGrupoCliente"});
        fila("1 customers, types", 1, 3, 0, 0, 5, 8606, {"TotalizarPorTipoCliente"});
        // Grouping by note date is expressed by the code 8605 alone; TotalizarPorFechaAlbaran
        // stays 0.
        fila("1 note date", 1, 4, 3, 0, 0, 8605, {});
        fila("1 others, subjects", 1, 5, 0, 0, 0, 8609, {"TotalizarPorAsunto"});
        fila("1 others, warehouses", 1, 5, 1, 0, 0, 8609, {"TotalizarPorAlmacen"});
        fila("1 others, payment terms", 1, 5, 2, 0, 0, 8609, {"TotalizarPorFormaPagoCliente"});
        fila("1 others, invoice date", 1, 5, 3, 0, 0, 8609, {"TotalizarPorFechaFactura"});
        // Mode 0 (and any other mode value): header summary.
        fila("0 series and number", 0, 0, 0, 2, 2, 8620, {});
        fila("0 outside the items", 0, 7, 0, 0, 0, 8620, {});
        fila("0 agent", 0, 1, 0, 0, 0, 8621, {});
        fila("0 customers", 0, 2, 0, 0, 4, 8625, {});
        fila("0 routes", 0, 3, 0, 0, 0, 8628, {});
        fila("0 zones", 0, 4, 0, 0, 0, 8629, {});
        fila("0 note date", 0, 5, 0, 0, 0, 8630, {});
        // The "others" sub-choice is numbered differently in each mode: index 0 is payment terms
        // here but subjects in mode 1. The same index therefore can't be read without the mode.
        fila("0 others, payment terms", 0, 6, 0, 0, 0, 8631, {"TotalizarPorFormaPagoCliente"});
        fila("0 others, subjects", 0, 6, 1, 0, 0, 8631, {"TotalizarPorAsunto"});
        fila("0 others, warehouses", 0, 6, 2, 0, 0, 8631, {"TotalizarPorAlmacen"});
        fila("0 others, customer groups", 0, 6, 3, 0, 0, 8631, {"TotalizarPorGrupoCliente"});
        fila("0 others, customer types", 0, 6, 4, 0, 0, 8631, {"TotalizarPorTipoCliente"});
        fila("0 others, invoice date", 0, 6, 5, 0, 0, 8631, {"TotalizarPorFechaFactura"});
        // A mode of 2 gives the same code as mode 0 with the same type, so only the value 1
        // selects the article detail.
        fila("2 takes mode 0", 2, 1, 0, 0, 0, 8621, {});
        fila("2 takes mode 0, others", 2, 6, 5, 0, 0, 8631, {"TotalizarPorFechaFactura"});
    }
    void codigoYTotales()
    {
        QFETCH(int, modo);
        QFETCH(int, tipo);
        QFETCH(int, otros);
        QFETCH(int, otrosArticulos);
        QFETCH(int, otrosClientes);
        QFETCH(int, codigo);
        QFETCH(QStringList, marcados);
        OpcionesListadoVentas o;
        o.TipoEntrada = modo;
        o.TipoListado = tipo;
        o.ComboBoxOtros = otros;
        o.ComboBoxOtrosArticulos = otrosArticulos;
        o.ComboBoxOtrosClientes = otrosClientes;
        // Flags left over from an earlier print are zeroed first.
        ArgumentosSeleccion a;
        a.TotalizarPorFechaAlbaran = 1;
        a.TotalizarPorZonaCliente = 1;
        // Works on the record prepared above, so the outcome shows both what is set and what is
        // cleared. No row expects TotalizarPorFechaAlbaran, so leaving that one behind would fail
        // every row.
        ElegirListadoVentas(o, a);
        QCOMPARE(a.TipoListado, codigo);
        QCOMPARE(flags(a), marcados);
    }

    // Fills a selection unevenly, some ranges with both ends and some with one, and follows each
    // value into the record. A swapped Desde and Hasta, or a code written into a name field, shows
    // up as a mismatch.
    void elRegistroDeSeleccion()
    {
        SeleccionVentas s;
        s.ClienteDesde = "0000001";
        s.ClienteHasta = "0000004";
        s.NombreClienteDesde = "Bar Peñón";
        s.NombreClienteHasta = "Café Ñu";
        s.SerieDesde = "A";
        s.SerieHasta = "B";
        s.AlmacenDesde = "01";
        s.NombreAlmacenDesde = "Central";
        s.AgenteDesde = "02";
        s.NombreAgenteDesde = "Agente 2";
        s.RutaDesde = "01";
        s.NombreRutaHasta = "Ruta Norte";
        s.FamiliaHasta = "LIM";
        s.MarcaDesde = "03";
        s.ProveedorHasta = "0009";
        s.AlbaranDesde = "4";
        s.AlbaranHasta = "x12";
        OpcionesListadoVentas o;
        // Mode 0, type 6 and sub-choice 5 lead to code 8631 with the invoice date flag, the same
        // combination as in the table of codigoYTotales.
        o.TipoEntrada = 0;
        o.TipoListado = 6;
        o.ComboBoxOtros = 5;
        o.Albaranes = Facturacion::Facturados;
        o.Situacion = 2;
        // The period of the record comes from the options, not from the selection's own date
        // fields, which are left unset here.
        o.FechasDesde = QDateTime(QDate(2023, 12, 1), QTime(0, 0));
        o.FechasHasta = QDateTime(QDate(2024, 1, 7), QTime(0, 0));
        o.OrdenadoPor = "Serie, Número";

        const ArgumentosSeleccion a = ArgumentosListadoVentas(s, o);
        QCOMPARE(a.TipoListado, 8631);
        QCOMPARE(a.TotalizarPorFechaFactura, 1);
        // The family and article flags are set in the record besides the one that the sub-choice
        // picked.
        QCOMPARE(a.TotalizarPorFamilia, 1);
        QCOMPARE(a.TotalizarPorArticulo, 1);
        // One sum covers eleven flags. As flags are 0 or 1, it is 0 only when none of them is set.
        QCOMPARE(a.TotalizarPorCodigoPostal + a.TotalizarPorCartera + a.TotalizarPorReferencia
                     + a.TotalizarPorProveedores + a.TotalizarPorFabricantes + a.TotalizarPorGamas
                     + a.TotalizarPorMarcas + a.TotalizarPorFechaPedido + a.TotalizarPorFechaRecepcion
                     + a.TotalizarPorAgenteCliente + a.TotalizarPorFechaAlbaran,
                 0);
        QCOMPARE(a.FechaDesde, QDateTime(QDate(2023, 12, 1), QTime(0, 0)));
        // The end date is kept at midnight as given; it isn't stretched to the end of the day as
        // in the query's date conditions.
        QCOMPARE(a.FechaHasta, QDateTime(QDate(2024, 1, 7), QTime(0, 0)));
        {
            // Under "Todas" the dates filter nothing, and the record says no period.
            SeleccionVentas todas = s;
            // Only the box differs from the record above. The options still carry both dates, so
            // null dates in the result prove that the box overrides them.
            todas.FechasTodas = true;
            const ArgumentosSeleccion t = ArgumentosListadoVentas(todas, o);
            QVERIFY(t.FechaDesde.isNull() && t.FechaHasta.isNull());
        }
        QCOMPARE(a.Albaranes, QString("Albaranes: Facturados"));
        QCOMPARE(a.Situacion, QString("Situación: Pendientes"));
        QCOMPARE(a.TipoOrdenacion, QString("Ordenado Por: Serie, Número"));
        // These texts don't get a value from this report and have to stay empty.
        QVERIFY(a.Pedidos.isEmpty() && a.TipoFacturacion.isEmpty() && a.Titulo.isEmpty());
        QCOMPARE(a.CodigoClienteDesde, QString("0000001"));
        QCOMPARE(a.CodigoClienteHasta, QString("0000004"));
        QCOMPARE(a.NombreClienteDesde, QString("Bar Peñón"));
        QCOMPARE(a.NombreClienteHasta, QString("Café Ñu"));
        QCOMPARE(a.CodigoSerieDesde, QString("A"));
        QCOMPARE(a.CodigoSerieHasta, QString("B"));
        QCOMPARE(a.CodigoAlmacenDesde, QString("01"));
        QCOMPARE(a.NombreAlmacenDesde, QString("Central"));
        QCOMPARE(a.CodigoAgenteDesde, QString("02"));
        QCOMPARE(a.NombreAgenteDesde, QString("Agente 2"));
        // The agent is chosen as a single code, so the record's upper end has nothing to hold.
        QVERIFY(a.CodigoAgenteHasta.isEmpty() && a.NombreAgenteHasta.isEmpty());
        QCOMPARE(a.CodigoRutaDesde, QString("01"));
        QCOMPARE(a.NombreRutaHasta, QString("Ruta Norte"));
        QCOMPARE(a.CodigoFamiliaHasta, QString("LIM"));
        QCOMPARE(a.CodigoMarcaDesde, QString("03"));
        QCOMPARE(a.CodigoProveedorHasta, QString("0009"));
        // Note numbers are text in the selection and integers in the record: "4" becomes 4, and a
        // text that can't be converted, such as "x12", becomes 0.
        QCOMPARE(a.NumeroDesde, 4);
        QCOMPARE(a.NumeroHasta, 0); // not a number
    }

    // Covers the button texts that elRegistroDeSeleccion leaves out. Together they go through all
    // three invoicing values and the situations 0, 1 and 2.
    void losTextosDeLosBotones_data()
    {
        QTest::addColumn<Facturacion>("facturacion");
        QTest::addColumn<int>("situacion");
        QTest::addColumn<QString>("albaranes");
        QTest::addColumn<QString>("textoSituacion");
        QTest::newRow("all") << Facturacion::Todos << 0 << "Albaranes: Todos" << "Situación: Todos";
        QTest::newRow("not invoiced, collected") << Facturacion::SinFacturar << 1 << "Albaranes: Sin Facturar"
                                                 << "Situación: Cobrados";
    }
    void losTextosDeLosBotones()
    {
        QFETCH(Facturacion, facturacion);
        QFETCH(int, situacion);
        QFETCH(QString, albaranes);
        QFETCH(QString, textoSituacion);
        OpcionesListadoVentas o;
        o.Albaranes = facturacion;
        o.Situacion = situacion;
        // Uses an untouched selection, so the checks below also pin the defaults: options without
        // a mode or type give the series and number listing, 8620, and an empty note number
        // becomes 0.
        const ArgumentosSeleccion a = ArgumentosListadoVentas(SeleccionVentas(), o);
        QCOMPARE(a.Albaranes, albaranes);
        QCOMPARE(a.Situacion, textoSituacion);
        QCOMPARE(a.TipoListado, 8620);
        QCOMPARE(a.NumeroDesde, 0);
    }
};

QTEST_GUILESS_MAIN(tst_ListadoVentas)
#include "tst_listadoventas.moc"
