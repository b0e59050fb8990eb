// Tariff listing, truck loads, agents' commissions, deposits and customer parts.

#include "core/data/tqnrxmemorydata.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosinformesdisenos.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/varios/varios.h"

#include <utility>

using namespace informes;
using T = data::FieldType;

namespace {

// The fields of a tariff slot with their titles; slot 1 has the quantity interval after its name.
const std::pair<const char *, const char *> kCamposTarifa[] = {
    {"CODIGOTARIFA", "Cód. Tarifa"},
    {"NOMBRETARIFA", "Tarifa"},
    {"IMPORTEAVISUALIZAR", "Importe a Visualizar"},
    {"IMPORTEVENTA", "Importe Venta"},
    {"IMPORTEVENTACONIVA", "Importe Venta con IVA"},
    {"PORCENTAJEBENEFICIO", "% Beneficio"},
    {"IMPORTEBENEFICIO", "Importe Beneficio"},
    {"PORCENTAJECOMISION", "% Comisión"},
    {"IMPORTECOMISION", "Importe Comisión"},
    {"FECHAINICIOOFERTA", "Fecha Inicio Oferta"},
    {"FECHAFINOFERTA", "Fecha Fin Oferta"},
    {"IMPORTEOFERTA", "Importe Oferta"},
    {"IMPORTEOFERTACONIVA", "Importe Oferta con IVA"},
    {"TARIFAFIJA", "Tarifa Fija"},
};

// The seven amounts of a slot, kept as bare names because SetqnCamposTarifasArticulos adds the
// slot number itself. Each has to match a name in kCamposTarifa, or the layout would ask for a
// column the table lacks. Together with the two percentages they cover all nine decimal columns of
// a slot.
const char *const kImportesTarifa[] = {"IMPORTEAVISUALIZAR", "IMPORTEVENTA",  "IMPORTEVENTACONIVA",
                                       "IMPORTEBENEFICIO",   "IMPORTECOMISION", "IMPORTEOFERTA",
                                       "IMPORTEOFERTACONIVA"};

// Turns a literal with accents into Qt text. The literals are read as UTF-8, where "ó" takes two
// bytes; QLatin1String would make two wrong characters of it, so titles with accents go through
// here while plain ASCII names needn't.
QString u(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Derives the column type from the name alone, so a new entry in kCamposTarifa needs no type of
// its own. Whatever matches no test becomes a decimal number: a new text or whole-number field
// needs a test here first.
T tipoCampoTarifa(const QString &nombre)
{
    if (nombre.startsWith(QLatin1String("CODIGO")) || nombre.startsWith(QLatin1String("NOMBRE")))
        return T::String;
    // Covers FECHAINICIOOFERTA and FECHAFINOFERTA.
    if (nombre.startsWith(QLatin1String("FECHA")))
        return T::Date;
    // Compared whole, not by prefix: this is the one slot field that is neither text, date nor
    // decimal.
    if (nombre == QLatin1String("TARIFAFIJA"))
        return T::SmallInt;
    return T::Float;
}

// Builds the wide row of the tariff listing: one article with six tariff slots side by side, then
// its tax and classification data, then the ids. Slot columns carry the slot number as a suffix,
// and the layout code and the hiding of ids both rebuild or test these names, so the naming
// pattern has to stay the same in all three places.
std::vector<Campo> camposListadoTarifas()
{
    std::vector<Campo> c = {{"CODIGOARTICULO", T::String, 18, u("Cód. Artículo")},
                            {"NOMBREARTICULO", T::String, 50, u("Artículo")}};
    for (int slot = 1; slot <= 6; ++slot) {
        for (const auto &[nombre, titulo] : kCamposTarifa) {
            // The unnumbered name decides type and size; only the column name and the title get
            // the slot added.
            const QString n = QLatin1String(nombre);
            const T tipo = tipoCampoTarifa(n);
            // Slot 3 of IMPORTEVENTA becomes IMPORTEVENTA_3 with the title "Importe Venta 3". Text
            // columns get 4 characters for a code and 35 for a name; other types need no size and
            // pass 0. The second arg call also scans the title just put in, so "% Beneficio" works
            // because a blank follows its percent sign, whereas a title containing "%1" would be
            // taken for a place marker.
            c.push_back({QStringLiteral("%1_%2").arg(n).arg(slot), tipo,
                         tipo == T::String ? (n.startsWith(QLatin1String("CODIGO")) ? 4 : 35) : 0,
                         QStringLiteral("%1 %2").arg(u(titulo)).arg(slot)});
            // DESDE and HASTA carry no slot suffix: they exist once per row and sit between
            // NOMBRETARIFA_1 and IMPORTEAVISUALIZAR_1.
            if (slot == 1 && n == QLatin1String("NOMBRETARIFA")) {
                c.push_back({"DESDE", T::Integer, 0, "Desde"});
                c.push_back({"HASTA", T::Integer, 0, "Hasta"});
            }
        }
    }
    c.push_back({"CODIGOIVA", T::String, 4, u("Cód. IVA")});
    c.push_back({"PORCENTAJEIVA", T::Float, 0, "% IVA"});
    c.push_back({"PORCENTAJERECARGO", T::Float, 0, "% Recargo"});
    const std::pair<const char *, const char *> pares[] = {
        {"PROVEEDOR", "Proveedor"}, {"FAMILIA", "Familia"}, {"GRUPOFAMILIA", "Grupo Familia"}, {"GAMA", "Gama"},
        {"MARCA", "Marca"},         {"FABRICANTE", "Fabricante"}, {"ACTIVIDAD", "Actividad"}};
    // Each key yields two columns, for example CODIGOMARCA titled "Cód. Marca" and NOMBREMARCA
    // titled "Marca".
    for (const auto &[clave, titulo] : pares) {
        c.push_back({"CODIGO" + QLatin1String(clave), T::String, 4, u("Cód. ") + u(titulo)});
        c.push_back({"NOMBRE" + QLatin1String(clave), T::String, 35, u(titulo)});
    }
    // Nineteen whole-number columns without titles: six ids of the article's related records, two
    // per slot and the article's own. crearTarifasCargaComisiones hides them by the prefixes ID
    // and TARIFAARTICULO_, so a new one with another prefix would show up in the listing.
    QStringList ocultos = {"ID_PROVEEDORHABITUAL", "ID_IVA", "ID_FAMILIA", "ID_GAMA", "ID_FABRICANTE", "ID_MARCA"};
    for (int slot = 1; slot <= 6; ++slot)
        ocultos << QStringLiteral("IDTARIFASARTICULOS_%1").arg(slot);
    for (int slot = 1; slot <= 6; ++slot)
        ocultos << QStringLiteral("TARIFAARTICULO_%1").arg(slot);
    ocultos << QStringLiteral("IDARTICULOS");
    for (const QString &n : ocultos)
        c.push_back({n, T::Integer, 0, {}});
    c.push_back({"CODIGOAGRUPACION", T::String, 4, {}});
    c.push_back({"NOMBREAGRUPACION", T::String, 35, {}});
    c.push_back({"LISTADOPOR", T::String, 30, {}});
    return c;
}

// Columns of the load report, in mixed case unlike the tariff and commission tables.
// crearTarifasCargaComisiones and SetqnCamposRxInformeCarga look many of them up by these exact
// strings, so a rename has to be made in all of those places. An empty title means that none is
// given here.
std::vector<Campo> camposInformeCarga()
{
    return {{"CodigoArticulo", T::String, 18, u("Cód. Artículo")},
            {"NombreArticulo", T::String, 50, u("Artículo")},
            {"Cajas", T::Float, 0, {}},
            {"Cantidad_1", T::Float, 0, "Cantidad 1"},
            {"Cantidad_2", T::Float, 0, "Cantidad 2"},
            {"PMC_Total", T::Float, 0, "Precio Coste"},
            {"TotalImporteLinea", T::Float, 0, "Total  PVP"},
            {"PMC_Unidad", T::Float, 0, "P.M.C. Unidad"},
            {"PMV_Unidad", T::Float, 0, "P.M.V. Unidad"},
            {"Margen_Beneficio", T::Float, 0, "Margen Beneficio"},
            {"Porc_Beneficio", T::Float, 0, "% Beneficio"},
            {"Devoluciones1", T::Float, 0, "Devoluciones"},
            {"PesoTotal_1", T::Float, 0, "Peso"},
            {"Estanteria", T::String, 25, {}},
            {"Devoluciones2", T::Float, 0, "Devoluciones 2"},
            {"PesoTotal_2", T::Float, 0, "Peso 2"},
            {"FormaEnvio", T::String, 25, {}},
            {"CodigoCliente", T::String, 20, u("Cód. Cliente")},
            {"NombreCliente", T::String, 20, "Cliente"},
            {"CodigoPostalCliente", T::String, 10, "Cod. Postal"},
            {"CodigoAgente", T::String, 4, u("Cód. Agente")},
            {"NombreAgente", T::String, 35, "Agente"},
            {"CodigoRuta", T::String, 4, u("Cód. Ruta")},
            {"NombreRuta", T::String, 35, "Ruta"},
            {"CodigoAsunto", T::String, 4, u("Cód. Asunto")},
            {"NombreAsunto", T::String, 35, "Asunto"},
            {"CodigoAlmacen", T::String, 4, u("Cód. Almacen")},
            {"NombreAlmacen", T::String, 35, u("Almacén")},
            {"CodigoFamilia", T::String, 4, {}},
            {"NombreFamilia", T::String, 35, {}},
            {"Pendiente_1", T::Float, 0, {}},
            {"Pendiente_2", T::Float, 0, {}},
            {"NumeroReparto", T::Integer, 0, u("Nº Reparto")},
            {"Lote", T::String, 1024, {}},
            {"Albaran", T::String, 20, {}},
            {"IdCliente", T::Integer, 0, {}},
            {"IdArticulo", T::Integer, 0, {}},
            {"FechaCaducidadLote", T::Date, 0, {}},
            {"StockActual_1", T::Float, 0, {}},
            {"StockActual_2", T::Float, 0, {}},
            {"StockFalta_1", T::Float, 0, {}},
            {"StockFalta_2", T::Float, 0, {}},
            {"OrdenClienteRuta", T::Integer, 0, {}},
            {"IdLineaReparto", T::Integer, 0, {}},
            {"Seleccionar", T::SmallInt, 0, {}},
            {"LitrosTotal_1", T::Float, 0, {}},
            {"LitrosTotal_2", T::Float, 0, {}},
            {"FechaReparto", T::DateTime, 0, {}}};
}

// Agent, family, article and customer each take an id, a code and a name; the figures follow, all
// as decimal numbers.
std::vector<Campo> camposComisiones()
{
    std::vector<Campo> c = {{"IDAGENTE", T::Integer, 0, {}},       {"CODIGOAGENTE", T::String, 4, {}},
                            {"NOMBREAGENTE", T::String, 35, {}},   {"IDFAMILIA", T::Integer, 0, {}},
                            {"CODIGOFAMILIA", T::String, 20, {}},  {"NOMBREFAMILIA", T::String, 35, {}},
                            {"IDARTICULO", T::Integer, 0, {}},     {"CODIGOARTICULO", T::String, 20, {}},
                            {"NOMBREARTICULO", T::String, 50, {}}, {"IDCLIENTE", T::Integer, 0, {}},
                            {"CODIGOCLIENTE", T::String, 20, {}},  {"NOMBRECLIENTE", T::String, 50, {}}};
    // Only DESCUENTO and PORCENTAJEDESCUENTO get a title, which tells the discount as an amount
    // from the discount as a percentage. Every figure in this list also appears in
    // SetqnCampoRxDatosComisiones, so a new one belongs in both.
    for (const char *n : {"CANTIDAD", "PRECIO", "DESCUENTO", "IMPORTE", "BASECOMISION", "PORCENTAJECOMISION",
                          "IMPORTECOMISION", "PORCENTAJEDESCUENTO", "OTROSDESCUENTOS1_PP", "OTROSDESCUENTOS2_COMERCIAL",
                          "OTROSDESCUENTOS3_TOTAL"})
        c.push_back({QLatin1String(n), T::Float, 0,
                     QLatin1String(n) == QLatin1String("DESCUENTO")             ? QStringLiteral("Importe Dto.")
                     : QLatin1String(n) == QLatin1String("PORCENTAJEDESCUENTO") ? QStringLiteral("% Dto.")
                                                                                 : QString()});
    return c;
}

// The quantity of a deposit or part row: the second stock unit for a double-stock article.
double cantidadDeposito(data::DataSet &ds)
{
    // Any value other than 0 counts as double stock. The row must offer DOBLESTOCK and both stock
    // quantities, which is why all three queries that calculate with this function select them.
    const bool doble = ds.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != 0;
    return ds.fieldByName(doble ? QStringLiteral("CANTIDADSTOCK2") : QStringLiteral("CANTIDADSTOCK1"))->asFloat();
}

// The average purchase and sale prices of a deposit row: its sums over the quantity, 0 when
// the quantity is 0.
void preciosDeposito(data::DataSet &ds, double q)
{
    // The stored cost is treated as the total of the row, not as a unit price, since it is divided
    // by the quantity below.
    const double coste = ds.fieldByName(QStringLiteral("PRECIOMEDIOCOSTE"))->asFloat();
    const double importe = ds.fieldByName(QStringLiteral("IMPORTELINEA"))->asFloat();
    // With a cost of 50, an amount of 80 and a quantity of 4, the averages are 12.5 and 20. The
    // test on 0 keeps an infinite or undefined result out of the fields. Both targets are
    // calculated fields, so the call belongs in onCalcFields.
    ds.fieldByName(QStringLiteral("PrecioMedioCompra"))->setAsFloat(q == 0 ? 0 : coste / q);
    ds.fieldByName(QStringLiteral("PrecioMedioVenta"))->setAsFloat(q == 0 ? 0 : importe / q);
}

// Shared start of the two deposit queries, put in at their %1 mark. It ends in a line break so
// that the join that follows starts cleanly, and both queries rely on the aliases L, AD, C and A.
// The inner joins drop a line whose delivery note, customer or article is not found.
const char *const kDesdeDepositos =
    "FROM LINEASALBARANDEPOSITO L\n"
    "  INNER JOIN ALBARANESDEPOSITO AD ON AD.IDALBARANESDEPOSITO = L.ALBARANDEPOSITO\n"
    "  INNER JOIN CLIENTES C ON C.IDCLIENTES = AD.CLIENTE\n"
    "  INNER JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO\n";

} // namespace

// Creates the memory tables for tariffs, tariff listing, load report and commissions, sets up
// their columns, and creates the data sources last because those take the finished tables. The
// load report and commission tables are laid out again at every opening through beforeOpen.
void TDatosInformes::crearTarifasCargaComisiones()
{
    RxTarifas = tabla(this, "RxTarifas",
                      {{"CodigoTarifa", T::String, 4, u("Código")},
                       {"NombreTarifa", T::String, 35, "Tarifa"},
                       {"Seleccionar", T::SmallInt, 0, {}},
                       {"IdTarifa", T::Integer, 0, {}}});
    RxTarifas->fieldByName(QStringLiteral("IdTarifa"))->setVisible(false);

    RxListadoTarifas = tabla(this, "RxListadoTarifas", camposListadoTarifas());
    // Going through the fields by position spares a second list of more than a hundred names: the
    // name decides whether a column is hidden and the type whether its text comes from the
    // formatter.
    for (int i = 0; i < RxListadoTarifas->fieldCount(); ++i) {
        data::Field *f = RxListadoTarifas->field(i);
        const QString n = f->fieldName();
        // The test is case sensitive and relies on no visible column of this table starting with
        // ID.
        if (n.startsWith(QLatin1String("ID")) || n.startsWith(QLatin1String("TARIFAARTICULO_")))
            f->setVisible(false);
        if (f->dataType() == T::Float)
            textoPorFormateador(*RxListadoTarifas, {n});
    }

    RxInformeCarga = tabla(this, "RxInformeCarga", camposInformeCarga());
    RxInformeCarga->fieldByName(QStringLiteral("NumeroReparto"))->setDisplayFormat(QStringLiteral("#,###"));
    RxInformeCarga->fieldByName(QStringLiteral("IdArticulo"))->setVisible(false);
    // The load report sorts on a column's origin when its title is clicked; the columns without
    // one (boxes, pending, unit values, margin, customer, family) do not sort.
    for (const char *campo : {"CodigoArticulo", "NombreArticulo", "Cantidad_1", "Cantidad_2", "PMC_Total",
                              "TotalImporteLinea", "Devoluciones1", "Devoluciones2", "PesoTotal_1", "PesoTotal_2",
                              "Estanteria", "FormaEnvio", "CodigoPostalCliente", "CodigoAgente", "NombreAgente",
                              "CodigoRuta", "NombreRuta", "CodigoAsunto", "NombreAsunto", "CodigoAlmacen",
                              "NombreAlmacen"})
        RxInformeCarga->fieldByName(QLatin1String(campo))->setOrigin(QLatin1String(campo));
    // These are the same fifteen columns that SetqnCamposRxInformeCarga lays out; a column added
    // to one list belongs in the other as well. The remaining decimal columns, such as the stock
    // and litre ones, are in neither.
    textoPorFormateador(*RxInformeCarga,
                        {"Cajas", "Cantidad_1", "Cantidad_2", "PMC_Total", "TotalImporteLinea", "PMC_Unidad",
                         "PMV_Unidad", "Margen_Beneficio", "Porc_Beneficio", "Devoluciones1", "PesoTotal_1",
                         "Devoluciones2", "PesoTotal_2", "Pendiente_1", "Pendiente_2"});
    // The session currency is read when the table opens, not when the handler is set, so a
    // currency chosen after creation still counts. It is passed both as company and as display
    // currency.
    RxInformeCarga->beforeOpen = [this](data::DataSet &) {
        SetqnCamposRxInformeCarga(MonedaEmpresaSesion, MonedaEmpresaSesion);
    };

    RxDatosComisiones = tabla(this, "RxDatosComisiones", camposComisiones());
    textoPorFormateador(*RxDatosComisiones);
    // Works as in the load report: the currency is looked up at each opening and serves for both
    // arguments.
    RxDatosComisiones->beforeOpen = [this](data::DataSet &) {
        SetqnCampoRxDatosComisiones(MonedaEmpresaSesion, MonedaEmpresaSesion);
    };

    dsRxTarifas = CrearFuente(this, "dsRxTarifas", RxTarifas, true);
    dsRxListadoTarifas = CrearFuente(this, "dsRxListadoTarifas", RxListadoTarifas, false);
    dsRxInformeCarga = CrearFuente(this, "dsRxInformeCarga", RxInformeCarga, false);
    dsDatosComisiones = CrearFuente(this, "dsDatosComisiones", RxDatosComisiones, true);
}

// Lays out the tariff listing for a pair of currencies. crearTarifasCargaComisiones sets no
// beforeOpen on this table, so creating or opening it does not by itself bring this layout; it
// takes a call with the two currencies.
void TDatosInformes::SetqnCamposTarifasArticulos(int MonedaEmpresa, int MonedaDivisa)
{
    QStringList pares, impares, porcentajes = {"PORCENTAJEIVA", "PORCENTAJERECARGO"};
    for (int slot = 1; slot <= 6; ++slot) {
        // Amounts of slots 2, 4 and 6 get the decimals of the currency, those of slots 1, 3 and 5
        // the decimals of prices. So IMPORTEVENTA_2 goes to pares and IMPORTEVENTA_3 to impares,
        // 21 columns on each side. The parentheses are needed, as << would otherwise bind only to
        // the last branch.
        for (const char *importe : kImportesTarifa)
            (slot % 2 == 0 ? pares : impares) << QStringLiteral("%1_%2").arg(QLatin1String(importe)).arg(slot);
        // Joins the two tax percentages already in the list, for fourteen percentage columns in
        // all.
        porcentajes << QStringLiteral("PORCENTAJECOMISION_%1").arg(slot)
                    << QStringLiteral("PORCENTAJEBENEFICIO_%1").arg(slot);
    }
    disenarConMonedas(*RxListadoTarifas, MonedaEmpresa, MonedaDivisa,
                      {{1, Decimales::Moneda, Tras::Simbolo, pares},
                       {1, Decimales::Precio, Tras::Simbolo, impares},
                       {3, Decimales::Porcentaje, Tras::Porcentaje, porcentajes, true}});
}

// Sorts the load report's columns into amounts with the currency symbol, quantities with nothing
// after them, and the profit percentage. Boxes, weights, returns and pending units all share the
// decimals of quantities. The table's beforeOpen calls this at each opening.
void TDatosInformes::SetqnCamposRxInformeCarga(int MonedaEmpresa, int MonedaDivisa)
{
    disenarConMonedas(*RxInformeCarga, MonedaEmpresa, MonedaDivisa,
                      {{1, Decimales::Moneda, Tras::Simbolo,
                        {"PMC_Total", "TotalImporteLinea", "PMC_Unidad", "PMV_Unidad", "Margen_Beneficio"}},
                       {2, Decimales::Cantidad, Tras::Nada,
                        {"Cajas", "Cantidad_1", "Cantidad_2", "Devoluciones1", "Devoluciones2", "PesoTotal_1",
                         "PesoTotal_2", "Pendiente_1", "Pendiente_2"}},
                       {3, Decimales::Porcentaje, Tras::Porcentaje, {"Porc_Beneficio"}, true}});
}

// Covers all eleven figures of the commission table. The three OTROSDESCUENTOS columns are laid
// out as amounts, while the two columns starting with PORCENTAJE get the percentage layout. Runs
// from the table's beforeOpen.
void TDatosInformes::SetqnCampoRxDatosComisiones(int MonedaEmpresa, int MonedaDivisa)
{
    disenarConMonedas(*RxDatosComisiones, MonedaEmpresa, MonedaDivisa,
                      {{1, Decimales::Moneda, Tras::Simbolo,
                        {"PRECIO", "DESCUENTO", "OTROSDESCUENTOS1_PP", "OTROSDESCUENTOS2_COMERCIAL",
                         "OTROSDESCUENTOS3_TOTAL", "IMPORTE", "BASECOMISION", "IMPORTECOMISION"}},
                       {2, Decimales::Cantidad, Tras::Nada, {"CANTIDAD"}},
                       {3, Decimales::Porcentaje, Tras::Porcentaje, {"PORCENTAJEDESCUENTO", "PORCENTAJECOMISION"},
                        true}});
}

// Creates the deposit tables held in memory and the three queries on deposits and warehouse parts.
// Each query follows the same path: beforeOpen sets the layout, the SQL delivers sums or lines,
// and onCalcFields adds the values that the SQL does not return. The data sources come last, once
// what they show exists.
void TDatosInformes::crearDepositos()
{
    RxDepositos = tabla(this, "RxDepositos",
                        {{"Codigo", T::String, 18, {}},
                         {"Nombre", T::String, 50, {}},
                         {"UnidadDeMedida", T::String, 35, {}},
                         {"Total", T::String, 35, {}},
                         {"Id", T::Integer, 0, {}},
                         {"DobleStock", T::SmallInt, 0, {}},
                         {"IdFamilia", T::Integer, 0, {}},
                         {"CodigoFamilia", T::String, 4, {}},
                         {"NombreFamilia", T::String, 35, {}},
                         {"Total_Costo", T::Float, 0, {}},
                         {"Total_Unidades", T::Float, 0, {}},
                         {"StockInicial", T::Float, 0, {}}});
    RxDepositos->fieldByName(QStringLiteral("UnidadDeMedida"))->setAlignment(Qt::AlignHCenter);
    // Total is a text column, so it is aligned to the right by hand to line up like a number.
    RxDepositos->fieldByName(QStringLiteral("Total"))->setAlignment(Qt::AlignRight);
    RxDepositos->fieldByName(QStringLiteral("Total_Costo"))->setDisplayFormat(QStringLiteral("#,##0.00  "));
    RxDepositos->fieldByName(QStringLiteral("Total_Unidades"))->setDisplayFormat(QStringLiteral("#,###.##  "));
    RxDepositos->fieldByName(QStringLiteral("StockInicial"))->setDisplayFormat(QStringLiteral("#,##0.00  "));
    // Gives a new row a start value in its totals, so that adding to them begins from 0. Total
    // gets the text "0" because it is a string column.
    RxDepositos->onNewRecord = [](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("Total"))->setAsString(QStringLiteral("0"));
        ds.fieldByName(QStringLiteral("Total_Costo"))->setAsFloat(0);
        ds.fieldByName(QStringLiteral("Total_Unidades"))->setAsFloat(0);
    };
    // The table keeps only rows with a code: one without is given up silently.
    RxDepositos->beforePost = [](data::DataSet &ds) {
        if (ds.fieldByName(QStringLiteral("Codigo"))->asString().isEmpty())
            ds.cancel();
    };

    RxClientesConDepositos = tabla(this, "RxClientesConDepositos",
                                   {{"Codigo", T::String, 7, {}},
                                    {"Nombre", T::String, 50, {}},
                                    {"Visualizar", T::SmallInt, 0, {}},
                                    {"IdCliente", T::Integer, 0, {}}});
    RxClientesConDepositos->fieldByName(QStringLiteral("IdCliente"))->setVisible(false);

    // The eight quantities and prices are text columns; only the two fields ending in _Real hold
    // numbers. Code that needs to calculate or compare should read those two and not the text.
    std::vector<Campo> porCliente = {{"Codigo", T::String, 18, {}},
                                     {"Nombre", T::String, 50, {}},
                                     {"UnidadDeMedida", T::String, 35, {}}};
    for (const char *n : {"Cantidad", "Cantidad_PreAsignada", "Cantidad_Usada", "Cantidad_Disponible",
                          "Total_Vendido", "Total_Costo", "PrecioMedioCoste", "PrecioMedioVenta"})
        porCliente.push_back({QLatin1String(n), T::String, 35, {}});
    porCliente.push_back({"Cantidad_Real", T::Float, 0, {}});
    porCliente.push_back({"Cantidad_Disponible_Real", T::Float, 0, {}});
    RxDepositosCliente = tabla(this, "RxDepositosCliente", porCliente);
    // Positions 3 to 10 are the eight text columns of the loop above, after Codigo, Nombre and
    // UnidadDeMedida at 0 to 2. The bounds are fixed numbers, so a column inserted before
    // Cantidad_Real means changing them too.
    for (int i = 3; i < 11; ++i)
        RxDepositosCliente->field(i)->setAlignment(Qt::AlignRight);

    // Calculated fields: the SQL does not return them, and preciosDeposito fills them row by row.
    // Both deposit queries use this list, the detail query with Cantidad added to a copy of it.
    const QList<data::FieldDef> precios = {{QStringLiteral("PrecioMedioCompra"), T::Float},
                                           {QStringLiteral("PrecioMedioVenta"), T::Float}};
    // Sums one customer's deposit lines per article. The line's description is part of the
    // grouping, so an article delivered under two descriptions gives two rows with separate sums.
    // PARIDEMPRESA and PARCODIGO need their values before the query opens. The text may hold no
    // other percent sign followed by a digit, since arg would take it for a place marker.
    qDepositosCliente = consulta(
        this, "qDepositosCliente",
        QStringLiteral("SELECT C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECLIENTE, A.CODIGO, L.DESCRIPCION AS NOMBRE,\n"
                       "  A.DOBLESTOCK, A.UNIDADMEDIDAVENTAS, SUM(L.CANTIDADSTOCK1) AS CANTIDADSTOCK1,\n"
                       "  SUM(L.CANTIDADSTOCK2) AS CANTIDADSTOCK2, SUM(L.CANTIDAD_PREASIGNADA) AS CANTIDAD_PREASIGNADA,\n"
                       "  SUM(L.CANTIDAD_USADA) AS CANTIDAD_USADA, SUM(L.CANTIDAD_DISPONIBLE) AS CANTIDAD_DISPONIBLE,\n"
                       "  SUM(L.IMPORTELINEA) AS IMPORTELINEA, SUM(L.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTE\n"
                       "%1  INNER JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA\n"
                       "WHERE AD.EMPRESA = :PARIDEMPRESA\n"
                       "  AND C.CODIGO = :PARCODIGO\n"
                       "  AND AD.FECHAALBARAN BETWEEN '01/01/2013' AND '12/01/2013'\n"
                       "GROUP BY C.CODIGO, C.NOMBRE, A.IDARTICULOS, L.DESCRIPCION, A.CODIGO, A.DOBLESTOCK,\n"
                       "  A.UNIDADMEDIDAVENTAS\n"
                       "ORDER BY A.CODIGO")
            .arg(QLatin1String(kDesdeDepositos)),
        precios);
    // The averages come from the grouped sums: lines of 2 units costing 20 and 3 units costing 40
    // give 60 / 5 = 12, not the mean of 10 and 13.33.
    qDepositosCliente->onCalcFields = [](data::DataSet &ds) { preciosDeposito(ds, cantidadDeposito(ds)); };
    // Laid out before opening, as its two twins are.
    qDepositosCliente->beforeOpen = [this](data::DataSet &ds) {
        textoCeroEnBlanco(ds);
        SetqnCamposqDepositosCliente();
    };

    // Shows the delivery notes behind one customer's article, found by customer code and article
    // code. Nothing is grouped here, so each row is one line of a note and its averages concern
    // that line alone. Lines with nothing available are left out, but a negative available
    // quantity passes the test.
    qDetalleAlbaranesDeposito = consulta(
        this, "qDetalleAlbaranesDeposito",
        QStringLiteral("SELECT SD.CODIGO AS CODIGOSERIE, AD.NUMERO, AD.FECHAALBARAN, AD.REFERENCIAALBARAN, A.DOBLESTOCK,\n"
                       "  L.CANTIDADSTOCK1, L.CANTIDADSTOCK2, L.PRECIOMEDIOCOSTE, L.CANTIDAD_PREASIGNADA, L.CANTIDAD_USADA,\n"
                       "  L.CANTIDAD_DISPONIBLE, L.IMPORTELINEA\n"
                       "%1  INNER JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AD.SERIEDOCUMENTO\n"
                       "WHERE AD.EMPRESA = :PARIDEMPRESA\n"
                       "  AND C.CODIGO = :PARCODIGOCLIENTE\n"
                       "  AND A.CODIGO = :PARCODIGOARTICULO\n"
                       "  AND L.CANTIDAD_DISPONIBLE <> 0\n"
                       "ORDER BY SD.CODIGO, AD.NUMERO")
            .arg(QLatin1String(kDesdeDepositos)),
        QList<data::FieldDef>(precios) << data::FieldDef{QStringLiteral("Cantidad"), T::Float});
    // The quantity is worked out once and used both for the Cantidad column and as divisor, so the
    // quantity shown always fits the prices beside it.
    qDetalleAlbaranesDeposito->onCalcFields = [](data::DataSet &ds) {
        const double q = cantidadDeposito(ds);
        ds.fieldByName(QStringLiteral("Cantidad"))->setAsFloat(q);
        preciosDeposito(ds, q);
    };
    qDetalleAlbaranesDeposito->beforeOpen = [this](data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("FECHAALBARAN"))->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        textoCeroEnBlanco(ds);
        SetqnCamposqDetalleAlbaranesDeposito();
    };

    // Sums the lines of warehouse parts with movement type 'S' in warehouses marked as deposit,
    // per customer and article. The warehouse is joined only for that filter. Customer and family
    // use left joins, so a part without a customer or an article without a family still appears,
    // with those columns empty. PRECIOMEDIOCOSTE comes from the article and is not summed, hence
    // its place in the GROUP BY.
    qPartesCliente = consulta(
        this, "qPartesCliente",
        QStringLiteral(
            "SELECT C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECLIENTE, A.IDARTICULOS AS ARTICULO, A.NOMBRE, A.CODIGO,\n"
            "  A.DOBLESTOCK, A.UNIDADMEDIDAVENTAS, A.FAMILIA, F.CODIGO AS CODIGOFAMILIA, F.NOMBRE AS NOMBREFAMILIA,\n"
            "  SUM(LP.CANTIDADSTOCK1) AS CANTIDADSTOCK1, SUM(LP.CANTIDADSTOCK2) AS CANTIDADSTOCK2, A.PRECIOMEDIOCOSTE\n"
            "FROM LINEASPARTEALMACEN LP\n"
            "  INNER JOIN PARTEALMACEN PA ON PA.IDPARTEALMACEN = LP.PARTEALMACEN\n"
            "  INNER JOIN ALMACENES AL ON AL.IDALMACENES = PA.ALMACEN\n"
            "  INNER JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO\n"
            "  LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA\n"
            "  LEFT JOIN CLIENTES C ON C.IDCLIENTES = PA.CLIENTE\n"
            "WHERE PA.EMPRESA = :PARIDEMPRESA\n"
            "  AND PA.TIPOMOVIMIENTO = 'S'\n"
            "  AND AL.ALMACENDEPOSITOSN = 1\n"
            "GROUP BY C.CODIGO, C.NOMBRE, A.IDARTICULOS, A.NOMBRE, A.CODIGO, A.DOBLESTOCK, A.PRECIOMEDIOCOSTE, A.FAMILIA,\n"
            "  A.UNIDADMEDIDAVENTAS, F.CODIGO, F.NOMBRE\n"
            "ORDER BY A.CODIGO"),
        {{QStringLiteral("PrecioMedioCompra"), T::Float}});
    // The average cost last, after the calculated price.
    qPartesCliente->OrdenCampos = {"CODIGOCLIENTE", "NOMBRECLIENTE", "ARTICULO", "NOMBRE", "CODIGO", "DOBLESTOCK",
                                   "UNIDADMEDIDAVENTAS", "FAMILIA", "CODIGOFAMILIA", "NOMBREFAMILIA",
                                   "CANTIDADSTOCK1", "CANTIDADSTOCK2", "PrecioMedioCompra", "PRECIOMEDIOCOSTE"};
    // Does not go through preciosDeposito, because that function also reads IMPORTELINEA and
    // writes PrecioMedioVenta, and this query has neither. The quantity follows the same
    // double-stock rule, and 0 again gives 0 and no division.
    qPartesCliente->onCalcFields = [](data::DataSet &ds) {
        const double q = cantidadDeposito(ds);
        ds.fieldByName(QStringLiteral("PrecioMedioCompra"))
            ->setAsFloat(q == 0 ? 0 : ds.fieldByName(QStringLiteral("PRECIOMEDIOCOSTE"))->asFloat() / q);
    };
    qPartesCliente->beforeOpen = [this](data::DataSet &ds) {
        textoCeroEnBlanco(ds);
        SetqnCamposqPartesCliente();
    };

    // dsDepositosCliente shows the memory table RxDepositosCliente, not the query
    // qDepositosCliente, so opening the query alone puts nothing on screen through it. The detail
    // source, by contrast, reads its query directly.
    dsRxDepositos = CrearFuente(this, "dsRxDepositos", RxDepositos, false);
    dsRxClientesConDepositos = CrearFuente(this, "dsRxClientesConDepositos", RxClientesConDepositos, true);
    dsDepositosCliente = CrearFuente(this, "dsDepositosCliente", RxDepositosCliente, false);
    dsDetalleAlbaranesDeposito = CrearFuente(this, "dsDetalleAlbaranesDeposito", qDetalleAlbaranesDeposito, false);
}

// Called from the query's beforeOpen. No currency is involved, so these columns carry no symbol.
// Decimales::Porcentaje here only picks the number of decimals for the cost; no percent sign is
// added.
void TDatosInformes::SetqnCamposqPartesCliente()
{
    disenarSinMonedas(*qPartesCliente, {{2, Decimales::Cantidad, Tras::Nada, {"CANTIDADSTOCK1", "CANTIDADSTOCK2"}},
                                        {1, Decimales::Porcentaje, Tras::Nada, {"PRECIOMEDIOCOSTE"}},
                                        {1, Decimales::Precio, Tras::Nada, {"PrecioMedioCompra"}}});
}

// Every figure gets two blanks after it, unlike in the other two deposit layouts. Cantidad, the
// calculated quantity, is laid out like the stock columns it is taken from.
void TDatosInformes::SetqnCamposqDetalleAlbaranesDeposito()
{
    disenarSinMonedas(*qDetalleAlbaranesDeposito,
                      {{2, Decimales::Cantidad, Tras::DosBlancos,
                        {"Cantidad", "CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDAD_PREASIGNADA", "CANTIDAD_USADA",
                         "CANTIDAD_DISPONIBLE"}},
                       {1, Decimales::Porcentaje, Tras::DosBlancos, {"IMPORTELINEA", "PRECIOMEDIOCOSTE"}},
                       {1, Decimales::Precio, Tras::DosBlancos, {"PrecioMedioCompra", "PrecioMedioVenta"}}});
}

// Row totals take the decimals of percentages and the two averages those of prices, so a unit
// price can show a different precision from the sum it was divided from. Called at each opening,
// before any row is read.
void TDatosInformes::SetqnCamposqDepositosCliente()
{
    disenarSinMonedas(*qDepositosCliente,
                      {{2, Decimales::Cantidad, Tras::Nada,
                        {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDAD_PREASIGNADA", "CANTIDAD_USADA",
                         "CANTIDAD_DISPONIBLE"}},
                       {1, Decimales::Porcentaje, Tras::Nada, {"IMPORTELINEA", "PRECIOMEDIOCOSTE"}},
                       {1, Decimales::Precio, Tras::Nada, {"PrecioMedioCompra", "PrecioMedioVenta"}}});
}
