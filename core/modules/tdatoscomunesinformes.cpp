// The report queries of the common data module: last sale and purchase prices, the agents'
// commission summary with its totals, and the alcohol excise summaries.

#include "core/modules/tdatoscomunes.h"

#include "core/modules/componentesmodulo.h"
#include "core/modules/formatocampos.h"
#include "core/servicios/monedas.h"
#include "core/varios/varios.h"

namespace {

// Parameters of the last-price procedures, in their call order: a filter flag and a from/to
// pair per subject, the dates, the discontinued-articles choice and the company.
const char *const kParametrosUltimoPrecio[] = {
    "PARFILTRARCLIENTES",       "PARCODCLIENTEDESDE",       "PARCODCLIENTEHASTA",
    "PARFILTRARARTICULOS",      "PARCODARTICULOSDESDE",     "PARCODARTICULOSHASTA",
    "PARFILTRARFAMILIAS",       "PARCODFAMILIASDESDE",      "PARCODFAMILIASHASTA",
    "PARFILTRARGRUPOFAMILIA",   "PARCODGRUPOFAMILIADESDE",  "PARCODGRUPOFAMILIAHASTA",
    "PARFILTRARZONA",           "PARCODZONADESDE",          "PARCODZONAHASTA",
    "PARFILTRARAGENTECLIENTE",  "PARCODAGENTECLIENTEDESDE", "PARCODAGENTECLIENTEHASTA",
    "PARFILTRARSERIEALBARAN",   "PARCODSERIEALBARANDESDE",  "PARCODSERIEALBARANHASTA",
    "PARFILTRARFECHAALBARAN",   "PARFECHAALBARANDESDE",     "PARFECHAALBARANHASTA",
    "PARARTDESCATALOGADOS",     "PAREMPRESA"};

// The purchase list drops the zone triple and asks for the supplier and the supplier's agent where
// the sale list asks for the customer and the customer's agent, so it has 7 triples plus 2 names,
// 23 in all, against 8 triples plus 2, 26, on the sale side. The position in this list is the
// position of the argument in the call: a name moved here sends its value to another argument,
// although the name itself still matches.
const char *const kParametrosUltimoPrecioCompra[] = {
    "PARFILTRARPROVEEDORES",     "PARCODPROVEEDORDESDE",       "PARCODPROVEEDORHASTA",
    "PARFILTRARARTICULOS",       "PARCODARTICULOSDESDE",       "PARCODARTICULOSHASTA",
    "PARFILTRARFAMILIAS",        "PARCODFAMILIASDESDE",        "PARCODFAMILIASHASTA",
    "PARFILTRARGRUPOFAMILIA",    "PARCODGRUPOFAMILIADESDE",    "PARCODGRUPOFAMILIAHASTA",
    "PARFILTRARAGENTEPROVEEDOR", "PARCODAGENTEPROVEEDORDESDE", "PARCODAGENTEPROVEEDORHASTA",
    "PARFILTRARSERIEALBARAN",    "PARCODSERIEALBARANDESDE",    "PARCODSERIEALBARANHASTA",
    "PARFILTRARFECHAALBARAN",    "PARFECHAALBARANDESDE",       "PARFECHAALBARANHASTA",
    "PARARTDESCATALOGADOS",      "PAREMPRESA"};

// Writes the FROM clause that reads a stored procedure as if it were a table, turning each name of
// the list into a named parameter. For a procedure P and the names A and B the result is "FROM
// P(:A, :B)". The array size is deduced, so a name added to a list reaches the call without a
// count to keep in step.
template <size_t N> QString llamada(const char *procedimiento, const char *const (&parametros)[N])
{
    QStringList nombres;
    for (const char *p : parametros)
        nombres << QLatin1Char(':') + QLatin1String(p);
    // Both texts go in through one arg call, which fills %1 and %2 in a single pass, so the
    // inserted text is not searched for place markers again.
    return QStringLiteral("FROM %1(%2)").arg(QLatin1String(procedimiento), nombres.join(QStringLiteral(", ")));
}

// Titles of the last sale price columns, as grids, exports and the designer show them.
const char *const kTitulosUltimoPrecio[][2] = {
    {"CODIGOCLIENTE", "Cod Cliente"},
    {"NOMBRECLIENTE", "Nombre Cliente"},
    {"CODIGOARTICULO", "Cod Articulo"},
    {"NOMBREARTICULO", "NombreArticulo"},
    {"FECHAALBARAN", "FechaVenta"},
    {"PRECIO", "Precio"},
    {"CANTIDADSTOCK1", "Cantidad 1"},
    {"CANTIDADSTOCK2", "Cantidad 2"},
    {"IMPORTELINEA", "Importe Linea"},
    {"PORCENTAJEDESCUENTOS", "Porcentaje Descuento"},
    {"CODIGOFAMILIA", "Cod Famili"},
    {"NOMBREFAMILIA", "Nombre Familia"},
    {"CODIGOGRUPOFAMILIA", "Cod Grupo Familia"},
    {"NOMBREGRUPOFAMILIA", "Nombre Grupo Familia"},
    {"CODIGOAGENTECLIENTE", "Cod Agente Cliente"},
    {"NOMBREAGENTECLIENTE", "Nombre Agente Cliente"},
    {"CODIGOSERIEALBARAN", "Cod Serie Alb"},
    {"NUMEROALBARAN", "Numero Albaran"},
    {"CODIGOZONA", "Cod Zona"},
    {"NOMBREZONA", "Nombre Zona"},
    {"ESTADOALBARAN", "Estado Albaran"},
    {"DESCATALOGADO", "ArticuloDescatalogado"},
    {"NOMBRESERIEALBARAN", "Nombre Serie Alb"},
    {"DESCRIPCIONLINEAALBARAN", "Nombre Articulo Linea"},
    {"CANTIDADCAJAS", "Cajas Cantidad"},
};

// The joins of the commission summary and its totals, up to and including the line with the
// company filter: the report form keeps this text and appends its conditions.
const char *const kFromResumenComisiones[] = {
    "FROM RESUMENVENTAAGENTES",
    "  INNER JOIN FACTURASVENTA ON RESUMENVENTAAGENTES.FACTURAVENTA = FACTURASVENTA.IDFACTURASVENTA",
    "  INNER JOIN SERIESFACTURAS ON FACTURASVENTA.SERIEFACTURA = SERIESFACTURAS.IDSERIESFACTURAS",
    "  INNER JOIN AGENTESVENTA ON RESUMENVENTAAGENTES.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA",
    "  INNER JOIN CLIENTES ON FACTURASVENTA.CLIENTE = CLIENTES.IDCLIENTES",
    "  INNER JOIN FORMASPAGO ON FACTURASVENTA.FORMAPAGO = FORMASPAGO.IDFORMASPAGO",
    "  LEFT OUTER JOIN TIPOSCLIENTES ON CLIENTES.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES",
    "  LEFT OUTER JOIN GRUPOSCLIENTES ON CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES",
    "WHERE FACTURASVENTA.EMPRESA = :ParEmpresa"};

// Turns a group of literals into one string per line. The parameter is a template because it
// receives both plain arrays, such as kFromResumenComisiones, and initializer lists; a bare braced
// list cannot be deduced here, which is why the caller spells out std::initializer_list.
template <class Textos> QStringList lineas(const Textos &textos)
{
    QStringList l;
    for (const char *t : textos)
        l << QString::fromUtf8(t);
    return l;
}


// The 18 invoice totals the commission report adds up.
const char *const kTotalesComisiones[] = {
    "TOTALBRUTO",      "TOTALBASE",           "TOTALIVA",
    "TOTALRECARGO",    "DESCUENTOPRONTOPAGO", "IMPORTEDESCUENTOPRONTOPAG",
    "INCREMENTOFINANCIACION", "IMPORTEINCREMENTOFINANCIA", "TOTALPORTES",
    "TOTALGASTOS",     "TOTALFACTURA",        "IMPORTERETENCION",
    "IMPORTEDTOCOMERCIALPIE", "TOTALANTICIPO", "IMPORTECOBRADO",
    "TOTALCOSTE",      "PENDIENTECOBRO",      "TOTALBASEIMPONIBLE"};

// Builds the statement both alcohol summaries share; the summary table, its own columns and the
// sort order are what changes. The table gets the alias A_R, so the caller must qualify its
// columns with it, and the order may also use FV and SF. The text adds the comma after the
// columns, so they must come without a trailing one. The inner joins drop a summary row whose
// invoice, series or customer is not found.
QStringList alcohol(const char *tabla, const char *columnas, const char *orden)
{
    return QStringList{
        QStringLiteral("SELECT %1,").arg(QLatin1String(columnas)),
        QStringLiteral("  FV.FECHAALTAFACTURA AS FECHAFACTURA, FV.NUMERO AS NUMEROFACTURA, SF.CODIGO AS CODIGOSERIEFACTURA,"),
        QStringLiteral("  C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECLIENTE"),
        QStringLiteral("FROM %1 A_R").arg(QLatin1String(tabla)),
        QStringLiteral("  INNER JOIN FACTURASVENTA FV ON A_R.IDFACTURAVENTA = FV.IDFACTURASVENTA"),
        QStringLiteral("  INNER JOIN SERIESFACTURAS SF ON FV.SERIEFACTURA = SF.IDSERIESFACTURAS"),
        QStringLiteral("  INNER JOIN CLIENTES C ON FV.CLIENTE = C.IDCLIENTES"),
        QStringLiteral("WHERE (FV.EMPRESA = :PAREMPRESA)"),
        QStringLiteral("ORDER BY %1").arg(QLatin1String(orden))};
}

} // namespace

// Creates the report queries, the memory record of totals and their data sources, without opening
// any of them. A query's parameters and formats are settled in its beforeOpen hook or by the
// report form, so they follow the session as it stands at each opening. The sources come last
// because each one takes a dataset that must already exist.
void TDatosComunes::crearConsultasInformes()
{
    // The object name is part of the logic: SetqnCamposUltimoPrecio recognises its two queries by
    // name, and with another name here the columns would silently go without their layout.
    qListadoUltimoPrecio = CrearComponente<TqnIBQuery>(this, "qListadoUltimoPrecio");
    // The columns are whatever the procedure returns, so no column name is fixed in this text. The
    // rows come by customer and, within each customer, by article.
    qListadoUltimoPrecio->setSql(QStringList{QStringLiteral("select * "),
                                             llamada("PRLISTADOULTIMOPRECIO", kParametrosUltimoPrecio),
                                             QStringLiteral("ORDER BY CODIGOCLIENTE, CODIGOARTICULO")});
    // Set as a hook, not done once here, because the company currency and its decimals belong to
    // the session and may differ from one opening to the next.
    qListadoUltimoPrecio->beforeOpen = [this](data::DataSet &ds) {
        SetqnCamposUltimoPrecio(ds);
        // A title whose column is not in the result is passed over, since findField gives null
        // then; the table may therefore name more columns than the procedure returns.
        for (const auto &titulo : kTitulosUltimoPrecio)
            if (data::Field *f = ds.findField(QLatin1String(titulo[0])))
                f->setDisplayLabel(QLatin1String(titulo[1]));
        if (data::Field *f = ds.findField(QStringLiteral("FECHAALBARAN")))
            f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    };

    // Same construction as the sale query with its own procedure and parameter list. It sets no
    // titles and no ORDER BY, so the rows come in the order the procedure yields them.
    qListadoUltimoPrecioCompra = CrearComponente<TqnIBQuery>(this, "qListadoUltimoPrecioCompra");
    qListadoUltimoPrecioCompra->setSql(
        QStringList{QStringLiteral("select *"), llamada("PRLISTADOULTIMOPRECIOCOMPRA", kParametrosUltimoPrecioCompra)});
    // The layout routine is shared with the sale query and accepts this one through its object
    // name.
    qListadoUltimoPrecioCompra->beforeOpen = [this](data::DataSet &ds) {
        SetqnCamposUltimoPrecio(ds);
        // A purchase note is dated with its time of day, which the date's column has no room for.
        if (data::Field *f = ds.findField(QStringLiteral("FECHAALBARAN")))
            f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    };

    // This name is also tested, by SetqnCamposResumenComisiones, to tell the summary from its
    // totals query.
    qResumenComisiones = CrearComponente<TqnIBQuery>(this, "qResumenComisiones");
    // The statement is made of three pieces: the columns, the shared joins ending in the company
    // filter, and the order. The suffix _FICHA marks values read from the master tables, which
    // keeps them apart from the copies held by the invoice or the summary: NOMBRECLIENTE is the
    // invoice's text, NOMBRECLIENTE_FICHA the customer's. PENDIENTECOBRO is calculated: a total of
    // 121.00 with 100.00 collected leaves 21.00. The customer type and group columns are null for
    // a customer without them, because those joins are outer.
    qResumenComisiones->setSql(
        lineas(std::initializer_list<const char *>{"SELECT RESUMENVENTAAGENTES.FECHARESUMEN, RESUMENVENTAAGENTES.TOTALBASEIMPONIBLE,",
                "  RESUMENVENTAAGENTES.PORCENTAJEMEDIOCOMISION, RESUMENVENTAAGENTES.TOTALIMPORTECOMISION,",
                "  RESUMENVENTAAGENTES.ALTAMANUAL, RESUMENVENTAAGENTES.FACTURAAGENTE,",
                "  RESUMENVENTAAGENTES.TOTALCOSTEESTANDARD, RESUMENVENTAAGENTES.GASTOSFIJOS,",
                "  RESUMENVENTAAGENTES.GASTOSFINANCIEROS, RESUMENVENTAAGENTES.COMISIONFIJA,",
                "  RESUMENVENTAAGENTES.FECHAULTIMOCOBRO,",
                "  FACTURASVENTA.IDFACTURASVENTA, FACTURASVENTA.NUMERO, FACTURASVENTA.FECHAALTAFACTURA,",
                "  FACTURASVENTA.TOTALBRUTO, FACTURASVENTA.DESCUENTOPRONTOPAGO, FACTURASVENTA.IMPORTEDESCUENTOPRONTOPAG,",
                "  FACTURASVENTA.INCREMENTOFINANCIACION, FACTURASVENTA.IMPORTEINCREMENTOFINANCIA,",
                "  FACTURASVENTA.TOTALPORTES, FACTURASVENTA.TOTALGASTOS, FACTURASVENTA.TOTALFACTURA,",
                "  FACTURASVENTA.CONTABILIZADO, FACTURASVENTA.PORCENTAJEIVAGASTOS, FACTURASVENTA.PORCENTAJERECGASTOS,",
                "  FACTURASVENTA.PORCENTAJERETENCION, FACTURASVENTA.IMPORTERETENCION, FACTURASVENTA.TIPORETENCIONIRPF,",
                "  FACTURASVENTA.NOMBRECLIENTE, FACTURASVENTA.RAZONSOCIALCLIENTE, FACTURASVENTA.DOMICILIOCLIENTE,",
                "  FACTURASVENTA.LOCALIDADCLIENTE, FACTURASVENTA.PROVINCIACLIENTE, FACTURASVENTA.CODIGOPOSTALCLIENTE,",
                "  FACTURASVENTA.NIFCLIENTE, FACTURASVENTA.CAMBIODIVISA, FACTURASVENTA.TOTALBASE, FACTURASVENTA.TOTALIVA,",
                "  FACTURASVENTA.TOTALRECARGO, FACTURASVENTA.NOTASFACTURA, FACTURASVENTA.NOTASINTERNAS,",
                "  FACTURASVENTA.REFERENCIAALBARAN, FACTURASVENTA.IMPORTEDTOCOMERCIALPIE, FACTURASVENTA.TOTALANTICIPO,",
                "  FACTURASVENTA.IMPORTECOBRADO, FACTURASVENTA.AGENTEENCARGADOCOBRO, FACTURASVENTA.FECHAALTA,",
                "  FACTURASVENTA.FECHAMODIFICACION, FACTURASVENTA.USUARIOALTA, FACTURASVENTA.USUARIOMODIFICACION,",
                "  FACTURASVENTA.SERIEFACTURA, FACTURASVENTA.CLIENTE, FACTURASVENTA.FORMAPAGO,",
                "  FACTURASVENTA.DIRECCIONENVIO, FACTURASVENTA.EMPRESA, FACTURASVENTA.CARTERA, FACTURASVENTA.DIVISA,",
                "  FACTURASVENTA.MONEDAEMPRESA, FACTURASVENTA.REGIMENIVA, FACTURASVENTA.TOTALCOSTE,",
                "  F_REDONDEAR(FACTURASVENTA.TOTALFACTURA - FACTURASVENTA.IMPORTECOBRADO, 2) AS PENDIENTECOBRO,",
                "  AGENTESVENTA.IDAGENTESVENTA, AGENTESVENTA.CODIGO AS CODIGOAGENTE_FICHA,",
                "  AGENTESVENTA.NOMBRE AS NOMBREAGENTE_FICHA, AGENTESVENTA.PORCENTAJECOMISION AS PORCENTAJECOMISION_FICHA,",
                "  AGENTESVENTA.IMPORTECOMISION AS IMPORTECOMISION_FICHA, AGENTESVENTA.COMISIONFIJA AS COMISIONFIJA_FICHA,",
                "  CLIENTES.IDCLIENTES, CLIENTES.CODIGO AS CODIGOCLIENTE_FICHA, CLIENTES.NOMBRE AS NOMBRECLIENTE_FICHA,",
                "  TIPOSCLIENTES.IDTIPOSCLIENTES, TIPOSCLIENTES.CODIGO AS CODIGOTIPOCLIENTE_FICHA,",
                "  TIPOSCLIENTES.NOMBRE AS NOMBRETIPOCLIENTE_FICHA,",
                "  GRUPOSCLIENTES.IDGRUPOSCLIENTES, GRUPOSCLIENTES.CODIGO AS CODIGOGRUPOCLIENTE_FICHA,",
                "  GRUPOSCLIENTES.NOMBRE AS NOMBREGRUPOCLIENTE_FICHA,",
                "  FORMASPAGO.IDFORMASPAGO, FORMASPAGO.CODIGO AS CODIGOFORMAPAGO_FICHA,",
                "  FORMASPAGO.NOMBRE AS NOMBREFORMAPAGO_FICHA,",
                "  SERIESFACTURAS.IDSERIESFACTURAS, SERIESFACTURAS.CODIGO AS CODIGOSERIEFACTURA_FICHA,",
                "  SERIESFACTURAS.NOMBRE AS NOMBRESERIEFACTURA_FICHA"})
        + lineas(kFromResumenComisiones)
        + QStringList{QStringLiteral("ORDER BY AGENTESVENTA.CODIGO, SERIESFACTURAS.CODIGO, FACTURASVENTA.NUMERO")});

    // One row per invoice (and agent, when two agents share an invoice): the series, number and
    // agent are selected too, so that two invoices with the same totals are not taken for one.
    QStringList totales{QStringLiteral("SELECT DISTINCT SERIESFACTURAS.CODIGO AS CODIGOSERIEFACTURA_FICHA, "
                                       "FACTURASVENTA.NUMERO, AGENTESVENTA.CODIGO AS CODIGOAGENTE_FICHA,")};
    // The column list is derived from kTotalesComisiones, the same array that defines the fields
    // of the memory record below, so the query and the record agree in names and order.
    QStringList columnasTotales;
    for (const char *c : kTotalesComisiones) {
        const QString nombre = QLatin1String(c);
        // Two of the names are not plain invoice columns: PENDIENTECOBRO is an expression and
        // TOTALBASEIMPONIBLE comes from the agents' summary. The rest take the invoice table as
        // prefix, so TOTALBRUTO becomes FACTURASVENTA.TOTALBRUTO. A new total that is not stored
        // in the invoice needs its own branch here.
        if (nombre == QLatin1String("PENDIENTECOBRO"))
            columnasTotales << QStringLiteral(
                "F_REDONDEAR(FACTURASVENTA.TOTALFACTURA - FACTURASVENTA.IMPORTECOBRADO, 2) AS PENDIENTECOBRO");
        else if (nombre == QLatin1String("TOTALBASEIMPONIBLE"))
            columnasTotales << QStringLiteral("RESUMENVENTAAGENTES.TOTALBASEIMPONIBLE");
        else
            columnasTotales << QStringLiteral("FACTURASVENTA.") + nombre;
    }
    // The first line of the statement already ends in a comma and the join puts commas between the
    // columns but none after the last, so the FROM can follow directly.
    totales << QStringLiteral("  ") + columnasTotales.join(QStringLiteral(",\n  "));
    qTotalResumenComisiones = CrearComponente<TqnIBQuery>(this, "qTotalResumenComisiones");
    // The whole SELECT goes in as one entry with line breaks inside, followed by the 9 entries of
    // the joins and then the order. The company filter is thus an entry of its own, the tenth of
    // 11, with just the order after it. The numbers in the ORDER BY are column positions: series,
    // invoice number and agent, the three columns that open the SELECT.
    qTotalResumenComisiones->setSql(
        QStringList{totales.join(QLatin1Char('\n'))} + lineas(kFromResumenComisiones)
        + QStringList{QStringLiteral("ORDER BY 1, 2, 3")});

    auto antesDeAbrirComisiones = [this](data::DataSet &ds) {
        // The company of the summary, also when only the totals open.
        qResumenComisiones->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
        // The hook serves both queries, but the formats reach the summary alone: for the totals
        // query this call returns at its name test.
        SetqnCamposResumenComisiones(ds);
    };
    qResumenComisiones->beforeOpen = antesDeAbrirComisiones;
    qTotalResumenComisiones->beforeOpen = antesDeAbrirComisiones;

    // A dataset in memory with one Float field for each total, named like the columns of the
    // totals query, so a sum can be stored under the name it was read from. It starts without any
    // record.
    RxTotalResumenComisiones = CrearComponente<TqnRxMemoryData>(this, "RxTotalResumenComisiones");
    for (const char *c : kTotalesComisiones)
        RxTotalResumenComisiones->addField(data::FieldDef{QLatin1String(c), data::FieldType::Float});

    qAlcoholResumenGrado = CrearComponente<TqnIBQuery>(this, "qAlcoholResumenGrado");
    // Alcohol by strength: the order is invoice date, series and then strength.
    qAlcoholResumenGrado->setSql(alcohol("ALCOHOL_RESUMENGRADO", "A_R.IDFACTURAVENTA, A_R.GRADO, A_R.LITROS, A_R.TIPO",
                                         "FV.FECHAALTAFACTURA, SF.CODIGO, A_R.GRADO"));
    qAlcoholResumenPrecintas = CrearComponente<TqnIBQuery>(this, "qAlcoholResumenPrecintas");
    // Excise stamps by container capacity, which takes the place of the strength both in the
    // columns and as the last sort key.
    qAlcoholResumenPrecintas->setSql(alcohol("ALCOHOL_RESUMENPRECINTAS",
                                             "A_R.IDFACTURAVENTA, A_R.CAPACIDAD, A_R.CANTIDAD, A_R.LITROS",
                                             "FV.FECHAALTAFACTURA, SF.CODIGO, A_R.CAPACIDAD"));

    dsqListadoUltimoPrecio = CrearFuente(this, "dsqListadoUltimoPrecio", qListadoUltimoPrecio, false);
    dsqListadoUltimoPrecioCompra = CrearFuente(this, "dsqListadoUltimoPrecioCompra", qListadoUltimoPrecioCompra, false);
    dsResumenComisiones = CrearFuente(this, "dsResumenComisiones", qResumenComisiones, false);
    // This source shows the memory record with the sums and not qTotalResumenComisiones, whose
    // rows are the invoices still to be added up.
    dsTotalResumenComisiones = CrearFuente(this, "dsTotalResumenComisiones", RxTotalResumenComisiones, false);
    dsAlcoholResumenGrado = CrearFuente(this, "dsAlcoholResumenGrado", qAlcoholResumenGrado, true);
    dsAlcoholResumenPrecintas = CrearFuente(this, "dsAlcoholResumenPrecintas", qAlcoholResumenPrecintas, true);
}

// Runs from the beforeOpen hooks of the two last-price queries. It asks for the currency data once
// and then hands each column its number of decimals according to what it holds: price, amount,
// quantity or percentage.
void TDatosComunes::SetqnCamposUltimoPrecio(data::DataSet &DataSet)
{
    // Type and name must both match, and the name is compared exactly, capitals included.
    // Returning here leaves the dataset as it came.
    if (!qobject_cast<TqnIBQuery *>(&DataSet)
        || (DataSet.objectName() != QLatin1String("qListadoUltimoPrecio")
            && DataSet.objectName() != QLatin1String("qListadoUltimoPrecioCompra")))
        return;
    // These variables have no value until ObtenerDatosMonedas fills them, so nothing may read them
    // before that call.
    double cambio;
    int decMoneda, decCambio, decPorcentaje, decCantidad, decPrecio;
    QString simbolo;
    // The company currency is given for both sides of the pair, because these queries show their
    // figures in that currency and no second one takes part.
    ObtenerDatosMonedas(MonedaEmpresaSesion, MonedaEmpresaSesion, cambio, decMoneda, decCambio, simbolo,
                        decPorcentaje, decCantidad, decPrecio, false);
    // In this file the third argument goes with the sort of figure: 1 with money, 2 with
    // quantities and 3 with percentages. A unit price takes decPrecio, which may differ from the
    // decimals of an amount.
    FormatoCampo(DataSet, QStringLiteral("PRECIO"), 1, cambio, decPrecio);
    // A line's amount is an amount: the currency's decimals, as every other amount shows.
    FormatoCampo(DataSet, QStringLiteral("IMPORTELINEA"), 1, cambio, decMoneda);
    // Stock in both units and the number of boxes share the quantity decimals.
    for (const char *campo : {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS"})
        FormatoCampo(DataSet, QLatin1String(campo), 2, cambio, decCantidad);
    FormatoCampo(DataSet, QStringLiteral("PORCENTAJEDESCUENTOS"), 3, cambio, decPorcentaje);
}

// Works through three groups of columns: money, percentages and those shown through their
// descriptor. The names are those of the query's result, so a column with an alias appears under
// the alias, as in COMISIONFIJA_FICHA, next to the summary's own COMISIONFIJA.
void TDatosComunes::SetqnCamposResumenComisiones(data::DataSet &DataSet)
{
    // The totals query reaches this test too, through the hook it shares with the summary, and
    // leaves here because its name differs.
    if (!qobject_cast<TqnIBQuery *>(&DataSet) || DataSet.objectName() != QLatin1String("qResumenComisiones"))
        return;
    // The fixed rate of 1.0 leaves the figures as stored. The decimals come from the session's
    // company directly, without the currency lookup that SetqnCamposUltimoPrecio makes. A money
    // column added to the SELECT has to be added here as well to get this format.
    for (const char *campo :
         {"TOTALBASEIMPONIBLE", "TOTALCOSTE", "PENDIENTECOBRO", "IMPORTECOMISION_FICHA", "COMISIONFIJA_FICHA",
          "IMPORTECOBRADO", "TOTALANTICIPO", "IMPORTEDTOCOMERCIALPIE", "TOTALRECARGO", "TOTALIVA", "TOTALBASE",
          "IMPORTERETENCION", "TOTALFACTURA", "TOTALGASTOS", "TOTALPORTES", "IMPORTEINCREMENTOFINANCIA",
          "INCREMENTOFINANCIACION", "IMPORTEDESCUENTOPRONTOPAG", "DESCUENTOPRONTOPAGO", "TOTALBRUTO", "COMISIONFIJA",
          "GASTOSFINANCIEROS", "GASTOSFIJOS", "TOTALCOSTEESTANDARD", "TOTALIMPORTECOMISION"})
        FormatoCampo(DataSet, QLatin1String(campo), 1, 1.0, DecimalesPrecioEmpresa);
    // Percentages have their own number of decimals, independent of the one used for money.
    for (const char *campo : {"PORCENTAJECOMISION_FICHA", "PORCENTAJEMEDIOCOMISION", "PORCENTAJEIVAGASTOS",
                              "PORCENTAJERECGASTOS", "PORCENTAJERETENCION"})
        FormatoCampo(DataSet, QLatin1String(campo), 3, 1.0, DecimalesPorcentajeEmpresa);
    // Dates, invoice data and the customer's name and address show through the formatter too.
    for (const char *campo :
         {"FECHARESUMEN", "FECHAULTIMOCOBRO", "FECHAALTAFACTURA", "FECHAALTA", "FECHAMODIFICACION", "NUMERO",
          "CONTABILIZADO", "TIPORETENCIONIRPF", "FACTURAAGENTE", "REFERENCIAALBARAN", "CAMBIODIVISA", "NOTASFACTURA",
          "NOTASINTERNAS", "NOMBRECLIENTE", "RAZONSOCIALCLIENTE", "DOMICILIOCLIENTE", "LOCALIDADCLIENTE",
          "PROVINCIACLIENTE", "CODIGOPOSTALCLIENTE", "NIFCLIENTE"})
        TextoPorDescriptor(DataSet, QLatin1String(campo));
}
