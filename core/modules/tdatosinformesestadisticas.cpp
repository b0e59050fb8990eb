// Customer and supplier statistics by month and year, and the customer, family and article
// statistics with the comparison against the previous year.

#include "core/data/tqnrxmemorydata.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosinformesdisenos.h"
#include "core/modules/tqnibquerycalculada.h"

#include <utility>

using namespace informes;
using T = data::FieldType;

namespace {

// Used to build the column list of the monthly customer query, where they are plain columns with
// one row per month. The memory tables spread them over month columns, and not all of them get
// one: BENEFICIOPORTES is read but has no column in either customer table.
const QStringList kMedidasCliente = {
    "VENTABRUTA", "VENTANETA", "COSTEVENTA", "DEVOLUCIONES", "DESCUENTOLINEAS", "BENEFICIOVENTA",
    "PORCENTAJEBENEFICIOVENTA", "PORTES", "GASTOS", "BENEFICIOPORTES", "DESCUENTOPP", "INCREMENTOFINANCIACION",
    "DESCUENTOCOMERCIAL", "COMISIONES", "IMPORTEIVA", "IMPORTERECARGO", "RANKING", "RANKING_ANUAL"};

// The supplier counterpart, again one plain column per measure in the query. BENEFICIOPORTES has
// no column in the supplier tables, and COSTECOMPRA appears in the monthly table but not in the
// yearly one.
const QStringList kMedidasProveedor = {
    "COMPRABRUTA", "COMPRANETA", "COSTECOMPRA", "DEVOLUCIONES", "DESCUENTOLINEAS", "PORTES", "GASTOS", "COMISIONES",
    "BENEFICIOPORTES", "DESCUENTOPP", "INCREMENTOFINANCIACION", "DESCUENTOCOMERCIAL", "IMPORTEIVA", "IMPORTERECARGO",
    "RANKING"};

// The measures of the supplier's monthly table with their titles, in order.
const std::pair<const char *, const char *> kTitulosProveedorMes[] = {
    {"COMPRABRUTA", "Compra Bruta"}, {"COMPRANETA", "Compra Neta"}, {"COSTECOMPRA", "Coste Compra"},
    {"DEVOLUCIONES", "Devoluciones"}, {"DESCUENTOLINEAS", "Descuento Líneas"}, {"PORTES", "Porte"},
    {"GASTOS", "Gastos"}, {"COMISIONES", "Comisiones"}, {"DESCUENTOPP", "Dto P.Pago"},
    {"INCREMENTOFINANCIACION", "Incremento Finan."}, {"DESCUENTOCOMERCIAL", "Dto Comercial"},
    {"IMPORTEIVA", "Importe Iva"}, {"IMPORTERECARGO", "Importe Recargo"}, {"RANKING", "Ranking"}};

// The measures of the customer/family statistics with the titles of their columns.
const std::pair<const char *, const char *> kMedidasFamilia[] = {
    {"CANTIDAD_CAJAS", "Cajas"}, {"CANTIDAD_STOCK1", "Stock1"}, {"CANTIDAD_STOCK2", "Stock2"},
    {"COSTEVENTA", "Coste"}, {"IMPORTEVENTA", "Venta"}};
// Measures that the article statistics add to the five of kMedidasFamilia. prepararFamilia gives
// them no title, so their columns keep the label they have; they do take part in the statement,
// the read-only year columns and the formatting.
const char *const kMedidasArticuloSinEtiqueta[] = {
    "DEV_CANTIDAD_CAJAS", "DEV_CANTIDAD_STOCK1", "DEV_CANTIDAD_STOCK2", "DEV_COSTEVENTA", "DEV_IMPORTEVENTA",
    "PROM_CANTIDAD_CAJAS", "PROM_CANTIDAD_STOCK1", "PROM_CANTIDAD_STOCK2", "PROM_COSTEVENTA", "PROM_IMPORTEVENTA",
    "IMPORTEDTOVENTA"};

// Reads a literal or a month name as UTF-8, which the accented titles need.
QString u(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Names and labels are paired by position. A name inserted in the middle needs its label at the
// same place, or the labels after it shift to the wrong columns. The label list may be shorter
// than the names; the remaining fields then go without one and keep their name as title.
std::vector<Campo> flotantes(const QStringList &nombres, const QStringList &etiquetas = {})
{
    std::vector<Campo> campos;
    for (int i = 0; i < nombres.size(); ++i)
        campos.push_back({nombres[i], T::Float, 0, i < etiquetas.size() ? etiquetas[i] : QString()});
    return campos;
}

void anadir(std::vector<Campo> &a, const std::vector<Campo> &b)
{
    a.insert(a.end(), b.begin(), b.end());
}

// Runs measure by measure: the twelve months of the first, then those of the second. Two measures
// give 24 names.
QStringList mesesDe(const QStringList &medidas, Mes estilo)
{
    QStringList nombres;
    for (const QString &m : medidas)
        nombres << meses(m, estilo);
    return nombres;
}

// Picks just the year columns, for places where they are treated apart from the months; the suffix
// has to stay the same as in mesesYAnio.
QStringList columnasAnio(const QStringList &medidas)
{
    QStringList nombres;
    for (const QString &m : medidas)
        nombres << m + QStringLiteral("_ANIO_ECFM");
    return nombres;
}

// Thirteen names per measure, with the year column right after its own December.
QStringList mesesYAnioDe(const QStringList &medidas)
{
    QStringList nombres;
    for (const QString &m : medidas)
        nombres << mesesYAnio(m);
    return nombres;
}

// Fields of the customers' monthly table (and its working copy), in order.
std::vector<Campo> camposClientesMes()
{
    std::vector<Campo> c = {{"NOMBRECLIENTE", T::String, 50, "Cliente"}, {"TOTALVENTANETA", T::Float, 0, "Total Venta Neta"}};
    // The three main measures are interleaved, so that net sales, tax and share of one month stand
    // next to each other. The names are put together by hand and must equal those of meses with
    // Mes::Capital, such as VENTANETA_Enero, because the layout looks them up that way.
    for (int m = 1; m <= 12; ++m) {
        const QString mes = u(NombresMeses[m]);
        c.push_back({"VENTANETA_" + mes, T::Float, 0, "Venta Neta ~" + mes});
        c.push_back({"IMPORTEIVA_" + mes, T::Float, 0, "IVA " + mes});
        c.push_back({"RANKING_" + mes, T::Float, 0, "%Venta " + mes});
    }
    // These measures follow one after another, twelve months each, and carry no label of their
    // own.
    anadir(c, flotantes(mesesDe({"PORTES", "GASTOS", "COMISIONES", "DESCUENTOPP", "INCREMENTOFINANCIACION",
                                 "DESCUENTOCOMERCIAL", "IMPORTERECARGO"},
                                Mes::Capital)));
    anadir(c, {{"CODIGOCLIENTE", T::String, 20, u("Cód. Cliente")},
               {"ANIO", T::Integer, 0, {}},
               {"CODIGOGRUPO", T::String, 20, u("Cód. Grupo Cliente")},
               {"NOMBREGRUPO", T::String, 20, "Grupo Cliente"},
               {"CODIGOTIPO", T::String, 20, u("Cód. Tipo Cliente")},
               {"NOMBRETIPO", T::String, 20, "Tipo Cliente"},
               {"CODIGOZONA", T::String, 20, u("Cód. Zona")},
               {"NOMBREZONA", T::String, 20, "Zona"},
               {"CODIGOAGENTE", T::String, 20, u("Cód. Agente")},
               {"NOMBREAGENTE", T::String, 20, "Agente"}});
    // The margin percentage is called PORCENBENEVENTA here and PORCENTAJEBENEFICIOVENTA in the
    // query and in the yearly table, so the two cannot be matched by name alone.
    anadir(c, flotantes(mesesDe({"VENTABRUTA", "COSTEVENTA", "DEVOLUCIONES", "DESCUENTOLINEAS", "BENEFICIOVENTA",
                                 "PORCENBENEVENTA"},
                                Mes::Capital)));
    anadir(c, flotantes({"TOTALIVAMASRECARGO", "TOTALVENTAS"}));
    return c;
}

// One column per measure instead of twelve, under the same names as in the monthly query, except
// that the share is RANKING_ANUAL. Used for the yearly table and its auxiliary one, which
// therefore have identical fields.
std::vector<Campo> camposClientesAnio()
{
    std::vector<Campo> c = {{"NOMBRECLIENTE", T::String, 50, "Nombre Cliente"}};
    anadir(c, flotantes({"RANKING_ANUAL", "VENTABRUTA", "DESCUENTOCOMERCIAL", "DESCUENTOLINEAS", "DESCUENTOPP",
                         "DEVOLUCIONES", "INCREMENTOFINANCIACION", "VENTANETA", "COSTEVENTA", "COMISIONES",
                         "BENEFICIOVENTA", "IMPORTEIVA", "IMPORTERECARGO", "PORCENTAJEBENEFICIOVENTA"},
                        {"%Venta", "Venta Bruta", "Dto. Comercial", u("Dtos. Líneas"), "Dto. Pronto Pago",
                         "Devoluciones", u("Inc. Financiación"), "Venta Neta", "Coste Venta", "Comisiones",
                         "Benef. Venta", "IVA", "Rec. IVA", "% Benef. Venta"}));
    anadir(c, {{"CODIGOAGENTE", T::String, 20, u("Cód. Agente")},
               {"CODIGOCLIENTE", T::String, 20, u("Cód. Cliente")},
               {"CODIGOGRUPO", T::String, 20, u("Cód. Grupo Cliente")},
               {"CODIGOTIPO", T::String, 20, u("Cód. Tipo Cliente")},
               {"CODIGOZONA", T::String, 20, u("Cód. Zona")},
               {"GASTOS", T::Float, 0, "Gastos"},
               {"NOMBREAGENTE", T::String, 20, "Agente"},
               {"NOMBREGRUPO", T::String, 20, "Grupo Cliente"},
               {"NOMBRETIPO", T::String, 20, "Tipo Cliente"},
               {"NOMBREZONA", T::String, 20, "Zona"},
               {"PORTES", T::Float, 0, "Portes"},
               {"ANIO", T::Integer, 0, u("Año")}});
    return c;
}

std::vector<Campo> camposProveedoresMes()
{
    std::vector<Campo> c = {{"CODIGOPROVEEDOR", T::String, 7, u("Código ")},
                            {"NOMBREPROVEEDOR", T::String, 50, "Proveedor"},
                            {"ANIO", T::Integer, 0, u("Año")}};
    // Yearly totals beside the monthly columns. They have to be filled apart, since these are
    // ordinary stored fields and nothing here calculates them.
    anadir(c, flotantes({"TotalCompraBruta", "TOTALCOMPRANETA", "TotalImporteIva", "TotalDescuentosPP",
                         "TotalDevoluciones", "TotalImporteRecargo", "TotalPortes", "TotalGastos",
                         "TotalDescuentoLineas", "TotalComisiones", "TotalDescuentoComercial", "TotalRanking"},
                        {"Compra Bruta", "Total Compra (Sin Impuestos)", "Importe Iva", "Descuentos P.P.",
                         "Devoluciones", "ImporteRecargo", "Portes", "Gastos", u("Descuento Líneas"), "Comisiones",
                         "Descuento Comercial", "Ranking"}));
    anadir(c, {{"REGENERADO_FECHA_AF", T::String, 2, {}},
               {"REGENERADO_AF", T::String, 2, {}},
               {"REGENERADO_ULTIMA_FECHA", T::Date, 0, {}}});
    // Fourteen measures by twelve months make 168 columns. The name takes the month in capitals
    // and the label as written: COMPRANETA_ENERO is titled Compra Neta Enero. The names must match
    // those of meses with Mes::Mayusculas, which the layout uses.
    for (const auto &[medida, titulo] : kTitulosProveedorMes)
        for (int m = 1; m <= 12; ++m)
            c.push_back({QLatin1String(medida) + QLatin1Char('_') + u(NombresMeses[m]).toUpper(), T::Float, 0,
                         u(titulo) + QLatin1Char(' ') + u(NombresMeses[m])});
    return c;
}

// The supplier code is 20 long here and 7 in the monthly table, so a longer code would fit in this
// table and not in the other.
std::vector<Campo> camposProveedoresAnio()
{
    std::vector<Campo> c = {{"CODIGOPROVEEDOR", T::String, 20, u("Código")},
                            {"NOMBREPROVEEDOR", T::String, 50, "Proveedor"},
                            {"ANIO", T::Integer, 0, u("Año")}};
    anadir(c, flotantes({"COMPRABRUTA", "COMPRANETA", "DEVOLUCIONES", "DESCUENTOLINEAS", "PORTES", "GASTOS",
                         "COMISIONES", "DESCUENTOPP", "INCREMENTOFINANCIACION", "DESCUENTOCOMERCIAL", "IMPORTEIVA",
                         "IMPORTERECARGO", "RANKING"},
                        {"Compra Bruta", "Compra Neta", "Devoluciones", u("Dto. Líneas"), "Portes", "Gastos",
                         "Comisiones", "Dto. P. Pago", "Incremento F.", "Dto. Comercial", "Importe IVA",
                         "Importe Recargo", "Ranking"}));
    anadir(c, {{"CODIGOAGENTE", T::String, 20, u("Código Agente")}, {"NOMBREAGENTE", T::String, 20, "Agente"}});
    return c;
}

// The order of these fields matters: crearEstadisticas attaches the formatter by position to
// fields 3 to 34. Position 0 to 2 are the year and the article, 3 to 34 the compared figures and
// 35 the volume. A field inserted before the volume shifts that range, so either add new ones
// after it or adjust the loop as well.
std::vector<Campo> camposComparativa()
{
    std::vector<Campo> c = {{"ANIO_ECFM", T::SmallInt, 0, u("Año")},
                            {"CODIGOARTICULO_ECFM", T::String, 18, u("Cód. Artículo")},
                            {"NOMBREARTICULO_ECFM", T::String, 50, u("Artículo")}};
    anadir(c, flotantes({"CANTIDADSTOCK", "CANTIDADSTOCK_N1", "UnidadesDiferencia", "LitrosStock", "LitrosStock_N1",
                         "LitrosDiferencia", "PorcentajeDiferencia"},
                        {u("Unidades~Año"), u("Unidades~Año - 1"), "Unidades~Diferencia", u("Litros~Año"),
                         u("Litros~Año - 1"), "Litros~Diferencia", "% Dif"}));
    // The customer counts are integers in the middle of floating-point figures. That is why the
    // formatter is attached by position for this table: asking for the floating-point fields would
    // miss them.
    anadir(c, {{"TotalClientes", T::Integer, 0, u("Total Clientes~Año")},
               {"TotalClientes_N1", T::Integer, 0, u("Total Clientes~Año - 1")}});
    anadir(c, flotantes({"ACUM_CANTIDADSTOCK", "ACUM_CANTIDADSTOCK_N1", "Acum_UnidadesDiferencia", "ACUM_LITROSSTOCK",
                         "ACUM_LITROSSTOCK_N1", "Acum_LitrosDiferencia", "Acum_PorcentajeDiferencia"},
                        {u("Acum.~Unds. Año"), u("Acum.~Unds. Año - 1"), "Acumulado~Unds. Diferencia",
                         u("Acumulado~Litros Año"), u("Acumulado~Litros Año - 1"), "Acumulado~Litros Diferencia",
                         "Acumulado~%"}));
    anadir(c, {{"Acum_TotalClientes", T::Integer, 0, u("Acum.~Clientes Año")},
               {"Acum_TotalClientes_N1", T::Integer, 0, u("Acum.~Clientes Año - 1")}});
    anadir(c, flotantes({"CANTIDADCAJAS", "CANTIDADCAJAS_N1", "COSTEVENTA", "COSTEVENTA_N1", "IMPORTEVENTA",
                         "IMPORTEVENTA_N1", "IMPORTEDTOVENTA", "IMPORTEDTOVENTA_N1", "ACUM_CANTIDADCAJAS",
                         "ACUM_CANTIDADCAJAS_N1", "ACUM_COSTEVENTA", "ACUM_COSTEVENTA_N1", "ACUM_IMPORTEVENTA",
                         "ACUM_IMPORTEVENTA_N1", "VOLUMEN_ECFM"},
                        {"Unidades~Caja", "Cantidad~Cajas", "Coste Venta", u("Coste Venta~Año - 1"), "Importe Venta",
                         u("Importe Venta~Año - 1"), "Importe Dto.~Venta", u("Imp. Dto. Venta~Año - 1"),
                         "Acumulado~Unds. Caja", "Acumulado~Unds. Caja - 1", "Acumulado~Coste Venta",
                         u("Acumulado~Coste Venta Año - 1"), "Acumulado~Importe Venta",
                         u("Acumulado~Imp. Venta Año - 1"), "Volumen~Articulo"}));
    c.push_back({"Mes", T::String, 15, {}});
    // Each grouping gives a code field and a name field. A null title leaves both without a label,
    // so those of TIPOCLIENTE are shown under their field names.
    const std::pair<const char *, const char *> agrupaciones[] = {
        {"FAMILIA", "Familia"}, {"AGENTE", "Agente"}, {"RUTA", "Ruta"}, {"ZONA", "Zona"}, {"ALMACEN", "Almacen"},
        {"TIPOCLIENTE", nullptr}};
    for (const auto &[clave, titulo] : agrupaciones) {
        // FAMILIA, for example, gives CODIGOFAMILIA_ECFM titled Cód. Familia and
        // NOMBREFAMILIA_ECFM titled Familia.
        c.push_back({"CODIGO" + QLatin1String(clave) + "_ECFM", T::String, 4,
                     titulo ? u("Cód. ") + u(titulo) : QString()});
        c.push_back({"NOMBRE" + QLatin1String(clave) + "_ECFM", T::String, 35,
                     titulo ? (QLatin1String(clave) == QLatin1String("ALMACEN") ? u("Almacen") : u(titulo)) : QString()});
    }
    c.push_back({"DOBLESTOCK", T::SmallInt, 0, {}});
    // Keys of the groupings and the number of the month, without labels. They come last, outside
    // the range that gets the formatter.
    for (const char *n : {"MesNumero", "IDALMACEN_ECFM", "IDTIPOCLIENTE_ECFM", "IDZONA_ECFM", "IDRUTA_ECFM",
                          "IDAGENTE_ECFM", "IDARTICULO_ECFM", "IDFAMILIA_ECFM"})
        c.push_back({QLatin1String(n), T::Integer, 0, {}});
    return c;
}

// The leading columns of the two customer/family statistics queries.
const char *const kCabeceraFamilia =
    "SELECT E.ANIO_ECFM, E.CODIGOCLIENTE_ECFM, E.NOMBRECLIENTE_ECFM, C.LOCALIDAD, E.PROVINCIA_ECFM, E.COMUNIDAD_ECFM,\n"
    "  C.DIRECCION, C.TELEFONO1, C.CODIGOPOSTAL, E.CODIGOFAMILIA_ECFM, E.NOMBREFAMILIA_ECFM, E.CODIGOAGENTE_ECFM,\n"
    "  E.NOMBREAGENTE_ECFM, E.CODIGORUTA_ECFM, E.NOMBRERUTA_ECFM, E.CODIGOZONA_ECFM, E.NOMBREZONA_ECFM,\n"
    "  E.DOCUMENTOINTERNO_ECFM, E.IDAGENTE_ECFM, E.IDCLIENTE_ECFM, E.IDEMPRESA_ECFM, E.IDFAMILIA_ECFM, E.IDRUTA_ECFM,\n"
    "  E.IDZONA_ECFM, E.ANIOBLOQUEADO_ECFM, E.FECHA_ESTADISTICA_ECFM";

// Keyed by the column names of kCabeceraFamilia. The identifiers and the internal document column
// have no entry and keep their own names.
const std::pair<const char *, const char *> kEtiquetasCabecera[] = {
    {"ANIO_ECFM", "Año"}, {"CODIGOCLIENTE_ECFM", "Cód. Cliente"}, {"NOMBRECLIENTE_ECFM", "Cliente"},
    {"LOCALIDAD", "Localidad"}, {"PROVINCIA_ECFM", "Provincia"}, {"COMUNIDAD_ECFM", "Comunidad Autónoma"},
    {"DIRECCION", "Dirección"}, {"TELEFONO1", "Teléfono"}, {"CODIGOPOSTAL", "C. Postal"},
    {"CODIGOFAMILIA_ECFM", "Cód. Familia"}, {"NOMBREFAMILIA_ECFM", "Familia"}, {"CODIGOAGENTE_ECFM", "Cód. Agente"},
    {"NOMBREAGENTE_ECFM", "Agente"}, {"CODIGORUTA_ECFM", "Cód. Ruta"}, {"NOMBRERUTA_ECFM", "Ruta"},
    {"CODIGOZONA_ECFM", "Cód. Zona"}, {"NOMBREZONA_ECFM", "Zona"}, {"ANIOBLOQUEADO_ECFM", "Año Bloqueado"},
    {"FECHA_ESTADISTICA_ECFM", "Fecha Estadística"}};

// Every statement using this must give its statistics table the alias E. The list must not be
// empty, because the statements place a comma before or after it. VENTABRUTA and VENTANETA give
// "E.VENTABRUTA, E.VENTANETA".
QString columnas(const QStringList &nombres)
{
    QStringList c;
    for (const QString &n : nombres)
        c << QStringLiteral("E.") + n;
    return c.join(QStringLiteral(", "));
}

// Drops the titles and keeps the names, so the statement and the labels are both drawn from
// kMedidasFamilia and cannot drift apart.
QStringList medidasFamilia()
{
    QStringList m;
    for (const auto &[medida, titulo] : kMedidasFamilia)
        m << QLatin1String(medida);
    return m;
}

// Labels, formats and read-only year columns of a customer/family statistics query, once its
// fields exist; every float shows through the shared formatter.
void prepararFamilia(data::DataSet &ds, const QStringList &medidas)
{
    // Shared by both family queries. Fields are searched for and tested, so a column missing from
    // one statement is passed over.
    for (const auto &[campo, etiqueta] : kEtiquetasCabecera)
        if (data::Field *f = ds.findField(QLatin1String(campo)))
            f->setDisplayLabel(u(etiqueta));
    if (data::Field *f = ds.findField(QStringLiteral("FECHA_ESTADISTICA_ECFM")))
        f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    // Titles just the five family measures, whatever medidas holds: 65 columns, from Cajas Enero
    // to Total Venta Año.
    for (const auto &[medida, titulo] : kMedidasFamilia) {
        const QStringList cols = mesesYAnio(QLatin1String(medida));
        // The column list counts from 0 and NombresMeses from 1, hence the m + 1: index 0 is the
        // ENE column and takes the name of month 1.
        for (int m = 0; m < 12; ++m)
            if (data::Field *f = ds.findField(cols[m]))
                f->setDisplayLabel(u(titulo) + QLatin1Char(' ') + u(NombresMeses[m + 1]));
        // Index 12 is the year column, which mesesYAnio puts after the twelve months.
        if (data::Field *f = ds.findField(cols[12]))
            f->setDisplayLabel(QStringLiteral("Total %1 Año").arg(u(titulo)));
    }
    // Here medidas does count: the article query passes its sixteen measures and gets sixteen
    // read-only year columns. The month columns are not touched.
    for (const QString &anio : columnasAnio(medidas))
        if (data::Field *f = ds.findField(anio))
            f->setReadOnly(true);
    // Without a list the call reaches every floating-point field present, so measures without a
    // title are covered too.
    textoPorFormateador(ds);
}

} // namespace

// Creates the customer and supplier statistics, then the family and article ones, and last the
// comparison. The monthly and yearly memory tables are created empty; nothing here loads them.
// Their layouts hang on beforeOpen and so are set again at every open.
void TDatosInformes::crearEstadisticas()
{
    // One row per customer, year and month, with the measures as plain columns; whoever fills the
    // monthly table has to turn twelve rows into one. There is no WHERE, so opened as it stands
    // the query reads the whole table. INNER JOIN drops statistics without a customer, while a
    // customer without group, type, zone or agent is kept.
    QEstadisticasClientesMes = consulta(
        this, "QEstadisticasClientesMes",
        QStringLiteral("SELECT C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECLIENTE, G.CODIGO AS CODIGOGRUPO,\n"
                       "  T.CODIGO AS CODIGOTIPO, Z.CODIGO AS CODIGOZONA, A.CODIGO AS CODIGOAGENTE, G.NOMBRE AS NOMBREGRUPO,\n"
                       "  T.NOMBRE AS NOMBRETIPO, Z.NOMBRE AS NOMBREZONA, A.NOMBRE AS NOMBREAGENTE, E.IDCLIENTE, E.ANIO,\n"
                       "  E.MES, %1\n"
                       "FROM ESTADISTICASCLIENTEMES E\n"
                       "  INNER JOIN CLIENTES C ON C.IDCLIENTES = E.IDCLIENTE\n"
                       "  LEFT JOIN GRUPOSCLIENTES G ON G.IDGRUPOSCLIENTES = C.GRUPOCLIENTES\n"
                       "  LEFT JOIN TIPOSCLIENTES T ON T.IDTIPOSCLIENTES = C.TIPOCLIENTE\n"
                       "  LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA\n"
                       "  LEFT JOIN AGENTESVENTA A ON A.IDAGENTESVENTA = C.AGENTEVENTA")
            .arg(columnas(kMedidasCliente)));

    RxEstadisticasClientesMes = tabla(this, "RxEstadisticasClientesMes", camposClientesMes());
    // Covers the floating-point fields; the year is an integer and keeps its default text.
    textoPorFormateador(*RxEstadisticasClientesMes);
    RxEstadisticasClientesMes->beforeOpen = [this](data::DataSet &) { SetqnCamposEstadisticasMes(); };
    // Built from the same list as the main table, so rows can pass between the two field by field.
    // It gets neither formatter nor layout.
    RxEstadisticasClientesMesAux = tabla(this, "RxEstadisticasClientesMesAux", camposClientesMes());

    RxEstadisticasClientesAnio = tabla(this, "RxEstadisticasClientesAnio", camposClientesAnio());
    textoPorFormateador(*RxEstadisticasClientesAnio);
    RxEstadisticasClientesAnio->beforeOpen = [this](data::DataSet &) { SetqnCamposEstadisticasAnio(); };
    RxEstadisticasClientesAnioAux = tabla(this, "RxEstadisticasClientesAnioAux", camposClientesAnio());
    textoPorFormateador(*RxEstadisticasClientesAnioAux);
    RxEstadisticasClientesAnioAux->beforeOpen = RxEstadisticasClientesAnio->beforeOpen;

    // The last regeneration date comes after the measures, so the comma that follows them is
    // needed. As with the customers, there is a row per month and no filter in the text.
    QEstadisticasProveedoresMes = consulta(
        this, "QEstadisticasProveedoresMes",
        QStringLiteral("SELECT P.CODIGO AS CODIGOPROVEEDOR, P.NOMBRE AS NOMBREPROVEEDOR, E.IDPROVEEDOR, E.ANIO, E.MES,\n"
                       "  %1, E.REGENERADO_ULTIMA_FECHA\n"
                       "FROM ESTADISTICASPROVEEDORMES E\n"
                       "  INNER JOIN PROVEEDORES P ON P.IDPROVEEDORES = E.IDPROVEEDOR\n"
                       "  LEFT JOIN EMPRESAS EM ON EM.IDEMPRESAS = E.EMPRESA")
            .arg(columnas(kMedidasProveedor)));
    RxEstadisticasProveedoresMes = tabla(this, "RxEstadisticasProveedoresMes", camposProveedoresMes());
    // The result is used without a test, which holds because ANIO is in camposProveedoresMes;
    // renaming the field there would break this line.
    RxEstadisticasProveedoresMes->findField(QStringLiteral("ANIO"))->setAlignment(Qt::AlignLeft);
    textoPorFormateador(*RxEstadisticasProveedoresMes);
    RxEstadisticasProveedoresMes->beforeOpen = [this](data::DataSet &) { SetqnCamposEstadisticasProveedorMes(); };
    RxEstadisticasProveedoresAnio = tabla(this, "RxEstadisticasProveedoresAnio", camposProveedoresAnio());
    // Both names come from camposProveedoresAnio, so the fields exist by the time they are looked
    // up.
    for (const char *c : {"CODIGOAGENTE", "NOMBREAGENTE"})
        RxEstadisticasProveedoresAnio->findField(QLatin1String(c))->setAlignment(Qt::AlignRight);
    textoPorFormateador(*RxEstadisticasProveedoresAnio);
    RxEstadisticasProveedoresAnio->beforeOpen = [this](data::DataSet &) { SetqnCamposEstadisticasProveedorAnio(); };

    dsEstadisticasClientesMes = CrearFuente(this, "dsEstadisticasClientesMes", RxEstadisticasClientesMes, true);
    dsEstadisticasClientesAnio = CrearFuente(this, "dsEstadisticasClientesAnio", RxEstadisticasClientesAnio, true);
    dsEstadisticasProveedoresMes = CrearFuente(this, "dsEstadisticasProveedoresMes", RxEstadisticasProveedoresMes, true);
    dsEstadisticasProveedoresAnio =
        CrearFuente(this, "dsEstadisticasProveedoresAnio", RxEstadisticasProveedoresAnio, true);

    // Customer/family and customer/family/article statistics.
    const QStringList familia = medidasFamilia();
    // Unlike the monthly query above, this table already has one column per month, so a row is a
    // whole year of a customer and family. The 65 measure columns are generated, which keeps them
    // equal to the names that the labels and the layout look for.
    QEstadisticasClientesFamilia = consulta(
        this, "QEstadisticasClientesFamilia",
        QStringLiteral("%1,\n  %2\n"
                       "FROM ESTADISTICACLIENTEFAMILIAMES E\n"
                       "  INNER JOIN CLIENTES C ON C.IDCLIENTES = E.IDCLIENTE_ECFM\n"
                       "ORDER BY E.CODIGOAGENTE_ECFM, E.CODIGOCLIENTE_ECFM, E.ANIO_ECFM, E.CODIGOFAMILIA_ECFM,\n"
                       "  E.DOCUMENTOINTERNO_ECFM")
            .arg(QLatin1String(kCabeceraFamilia), columnas(mesesYAnioDe(familia))));
    // The list is captured by value because the handler runs long after this method has returned
    // and its local variables are gone.
    QEstadisticasClientesFamilia->beforeOpen = [this, familia](data::DataSet &ds) {
        prepararFamilia(ds, familia);
        SetqnCamposEstadisticasClientesFamilias();
    };

    // Starts from the five family measures and adds eleven, so sixteen measures give 208 month and
    // year columns. The same list feeds the statement, the handler and the comparison below.
    QStringList articulo = familia;
    for (const char *m : kMedidasArticuloSinEtiqueta)
        articulo << QLatin1String(m);
    QEstadisticasClientesFamiliaArticulo = consulta(
        this, "QEstadisticasClientesFamiliaArticulo",
        QStringLiteral("%1,\n  E.IDARTICULO_ECFM, E.CODIGOARTICULO_ECFM, E.NOMBREARTICULO_ECFM,\n  %2,\n"
                       "  E.CLASE_ENVASE_ECFM, E.FORMATO_PRODUCTO_ECFM, E.CANTIDAD_LITROS_ANYO_ECFM,\n"
                       "  E.DEV_CANTIDAD_LITROS_ANYO_ECFM, E.PROM_CANTIDAD_LITROS_ANYO_ECFM, E.VOLUMEN_ECFM\n"
                       "FROM ESTADISTICA_CLI_FAM_ARTICULOS E\n"
                       "  INNER JOIN CLIENTES C ON C.IDCLIENTES = E.IDCLIENTE_ECFM\n"
                       "ORDER BY E.CODIGOAGENTE_ECFM, E.CODIGOCLIENTE_ECFM, E.ANIO_ECFM, E.CODIGOFAMILIA_ECFM,\n"
                       "  E.CODIGOARTICULO_ECFM, E.DOCUMENTOINTERNO_ECFM")
            .arg(QLatin1String(kCabeceraFamilia), columnas(mesesYAnioDe(articulo))));
    // Passes the longer list so that the year columns of the added measures become read-only as
    // well; the layout is the one of the article query.
    QEstadisticasClientesFamiliaArticulo->beforeOpen = [this, articulo](data::DataSet &ds) {
        prepararFamilia(ds, articulo);
        SetqnCamposEstadisticasClientesFamiliasArticulos();
    };

    // The comparison: one year of the article statistics, January under plain names and
    // January plus February as the accumulated figures.
    QStringList enero, acumulado;
    // The alias drops the underscore after CANTIDAD: CANTIDAD_CAJAS is read from
    // E.CANTIDAD_CAJAS_ENE_ECFM and named CANTIDADCAJAS, DEV_CANTIDAD_STOCK1 becomes
    // DEV_CANTIDADSTOCK1 and COSTEVENTA stays as it is. The replacement works on a copy, since m
    // is constant.
    for (const QString &m : articulo)
        enero << QStringLiteral("E.%1_ENE_ECFM AS %2").arg(m, QString(m).replace(QStringLiteral("CANTIDAD_"), QStringLiteral("CANTIDAD")));
    // COALESCE keeps one empty month from emptying the sum: January null and February 40 give 40
    // and not null. The first marker occurs twice in the pattern, and both places take the
    // measure.
    for (const auto &[medida, alias] :
         {std::pair{"CANTIDAD_CAJAS", "ACUMULADOCAJAS"}, std::pair{"CANTIDAD_STOCK1", "ACUMULADOSTOCK1"},
          std::pair{"CANTIDAD_STOCK2", "ACUMULADOSTOCK2"}, std::pair{"IMPORTEVENTA", "ACUMULADOIMPORTEVENTA"},
          std::pair{"COSTEVENTA", "ACUMULADOCOSTEVENTA"}})
        acumulado << QStringLiteral("COALESCE(E.%1_ENE_ECFM, 0) + COALESCE(E.%1_FEB_ECFM, 0) AS %2")
                         .arg(QLatin1String(medida), QLatin1String(alias));
    // Three generated lists fill the statement: the year columns, the January columns under their
    // aliases and the accumulated sums. The INNER JOIN on ARTICULOS supplies DOBLESTOCK and leaves
    // out statistics of articles that are not in that table. The year is a parameter and has to be
    // set before opening.
    const QString comparativa =
        QStringLiteral("SELECT E.IDEMPRESA_ECFM, E.IDCLIENTE_ECFM, E.IDARTICULO_ECFM, E.IDFAMILIA_ECFM, E.IDAGENTE_ECFM,\n"
                       "  E.IDRUTA_ECFM, E.IDZONA_ECFM, E.ANIO_ECFM, E.CODIGOCLIENTE_ECFM, E.NOMBRECLIENTE_ECFM,\n"
                       "  E.CODIGOARTICULO_ECFM, E.NOMBREARTICULO_ECFM, E.CODIGOFAMILIA_ECFM, E.NOMBREFAMILIA_ECFM,\n"
                       "  E.CODIGOAGENTE_ECFM, E.NOMBREAGENTE_ECFM, E.CODIGORUTA_ECFM, E.NOMBRERUTA_ECFM,\n"
                       "  E.CODIGOZONA_ECFM, E.NOMBREZONA_ECFM, E.VOLUMEN_ECFM, E.CANTIDAD_LITROS_ANYO_ECFM,\n"
                       "  E.DEV_CANTIDAD_LITROS_ANYO_ECFM, E.PROM_CANTIDAD_LITROS_ANYO_ECFM, A.DOBLESTOCK,\n"
                       "  %1,\n  %2,\n  %3\n"
                       "FROM ESTADISTICA_CLI_FAM_ARTICULOS E\n"
                       "  INNER JOIN ARTICULOS A ON A.IDARTICULOS = E.IDARTICULO_ECFM\n"
                       "WHERE E.ANIO_ECFM = :PARANIO")
            .arg(columnas(columnasAnio(articulo)), enero.join(QStringLiteral(", ")),
                 acumulado.join(QStringLiteral(", ")));
    qComparativaVentasPorMes = CrearComponente<TqnIBQuery>(this, "qComparativaVentasPorMes");
    qComparativaVentasPorMes->setSql(comparativa);
    // The same text in a second query, so that each has its own parameter and its own position and
    // both can be open at once with different years.
    qAcumComparativaVentasPorMes = CrearComponente<TqnIBQuery>(this, "qAcumComparativaVentasPorMes");
    qAcumComparativaVentasPorMes->setSql(comparativa);

    RxComparativaVentasPorMes = tabla(this, "RxComparativaVentasPorMes", camposComparativa());
    // Fields 3 to 34 are the 32 figures that SetqnCamposComparativaVentaPorMes lays out, including
    // the four integer customer counts. The volume at position 35 and the texts and keys after it
    // stay out.
    for (int i = 3; i < 35; ++i)
        textoPorFormateador(*RxComparativaVentasPorMes, {RxComparativaVentasPorMes->field(i)->fieldName()});
    RxComparativaVentasPorMes->beforeOpen = [this](data::DataSet &) { SetqnCamposComparativaVentaPorMes(); };

    dsEstadisticasClientesFamilias = CrearFuente(this, "dsEstadisticasClientesFamilias", QEstadisticasClientesFamilia, true);
    dsEstadisticasClientesFamiliasArticulo =
        CrearFuente(this, "dsEstadisticasClientesFamiliasArticulo", QEstadisticasClientesFamiliaArticulo, false);
    dsComparativaVentasPorMes = CrearFuente(this, "dsComparativaVentasPorMes", RxComparativaVentasPorMes, false);
}

// Places each of the sixteen monthly measures in exactly one group: fourteen as amounts, together
// with the three totals, and the two percentages apart. All amounts take the company's quantity
// decimals, because a layout without currencies has none for money.
void TDatosInformes::SetqnCamposEstadisticasMes()
{
    QStringList cantidades = {"TOTALVENTANETA", "TOTALVENTAS", "TOTALIVAMASRECARGO"};
    cantidades << mesesDe({"VENTANETA", "IMPORTEIVA", "VENTABRUTA", "BENEFICIOVENTA", "PORTES", "GASTOS", "COMISIONES",
                           "DESCUENTOPP", "INCREMENTOFINANCIACION", "DESCUENTOCOMERCIAL", "IMPORTERECARGO",
                           "COSTEVENTA", "DEVOLUCIONES", "DESCUENTOLINEAS"},
                          Mes::Capital);
    // Both percentages take the percentage decimals, but just the ranking is followed by the sign:
    // with 2 decimals RANKING_Enero ends in % and PORCENBENEVENTA_Enero does not.
    disenarSinMonedas(*RxEstadisticasClientesMes,
                      {{1, Decimales::Cantidad, Tras::Nada, cantidades},
                       {3, Decimales::Porcentaje, Tras::Porcentaje, meses(QStringLiteral("RANKING"), Mes::Capital)},
                       {3, Decimales::Porcentaje, Tras::Nada, meses(QStringLiteral("PORCENBENEVENTA"), Mes::Capital)}});
}

// The yearly margin differs from the monthly one: it takes the quantity decimals and is followed
// by the percent sign. The ranking uses the percentage decimals in both tables.
void TDatosInformes::SetqnCamposEstadisticasAnio()
{
    disenarSinMonedas(*RxEstadisticasClientesAnio,
                      {{1, Decimales::Cantidad, Tras::Nada,
                        {"VENTANETA", "IMPORTEIVA", "VENTABRUTA", "IMPORTERECARGO", "COSTEVENTA", "DESCUENTOCOMERCIAL",
                         "DESCUENTOLINEAS", "PORTES", "GASTOS", "DESCUENTOPP", "DEVOLUCIONES", "INCREMENTOFINANCIACION",
                         "COMISIONES", "BENEFICIOVENTA"}},
                       {3, Decimales::Porcentaje, Tras::Porcentaje, {"RANKING_ANUAL"}},
                       {3, Decimales::Cantidad, Tras::Porcentaje, {"PORCENTAJEBENEFICIOVENTA"}}});
}

// The names of the totals are in mixed case except TOTALCOMPRANETA; they are written here as
// camposProveedoresMes declares them. The months use Mes::Mayusculas, the form in which the
// supplier table names its columns, and not the Mes::Capital of the customers.
void TDatosInformes::SetqnCamposEstadisticasProveedorMes()
{
    QStringList cantidades = {"TOTALCOMPRANETA", "TotalCompraBruta", "TotalDevoluciones", "TotalImporteIva",
                              "TotalImporteRecargo", "TotalRanking", "TotalDescuentoLineas", "TotalPortes",
                              "TotalGastos", "TotalComisiones", "TotalDescuentosPP", "TotalDescuentoComercial"};
    cantidades << mesesDe({"COMPRANETA", "COMPRABRUTA", "COSTECOMPRA", "IMPORTEIVA", "IMPORTERECARGO",
                           "DESCUENTOLINEAS", "PORTES", "GASTOS", "COMISIONES", "DESCUENTOPP", "INCREMENTOFINANCIACION",
                           "DESCUENTOCOMERCIAL"},
                          Mes::Mayusculas);
    disenarSinMonedas(*RxEstadisticasProveedoresMes,
                      {{1, Decimales::Cantidad, Tras::Nada, cantidades},
                       {1, Decimales::Porcentaje, Tras::Nada, meses(QStringLiteral("DEVOLUCIONES"), Mes::Mayusculas)},
                       {3, Decimales::Porcentaje, Tras::Porcentaje, meses(QStringLiteral("RANKING"), Mes::Mayusculas)}});
}

// A single group for the thirteen figures, so the yearly ranking shows like an amount, without a
// percent sign, unlike the monthly one.
void TDatosInformes::SetqnCamposEstadisticasProveedorAnio()
{
    disenarSinMonedas(*RxEstadisticasProveedoresAnio,
                      {{1, Decimales::Cantidad, Tras::Nada,
                        {"COMPRABRUTA", "COMPRANETA", "DEVOLUCIONES", "DESCUENTOLINEAS", "PORTES", "GASTOS",
                         "COMISIONES", "DESCUENTOPP", "INCREMENTOFINANCIACION", "DESCUENTOCOMERCIAL", "IMPORTEIVA",
                         "IMPORTERECARGO", "RANKING"}}});
}

// The four groups hold 18, 4, 1 and 9 fields, together the same 32 that got the formatter when the
// table was created. A figure added to the table needs both, its place in the loop there and a
// group here.
void TDatosInformes::SetqnCamposComparativaVentaPorMes()
{
    disenarSinMonedas(
        *RxComparativaVentasPorMes,
        {{2, Decimales::Cantidad, Tras::Nada,
          {"CANTIDADCAJAS", "CANTIDADSTOCK", "CANTIDADCAJAS_N1", "CANTIDADSTOCK_N1", "UnidadesDiferencia",
           "LitrosDiferencia", "LitrosStock", "LitrosStock_N1", "ACUM_CANTIDADCAJAS", "ACUM_CANTIDADCAJAS_N1",
           "ACUM_CANTIDADSTOCK", "ACUM_CANTIDADSTOCK_N1", "Acum_UnidadesDiferencia", "Acum_LitrosDiferencia",
           "ACUM_LITROSSTOCK", "ACUM_LITROSSTOCK_N1", "Acum_PorcentajeDiferencia", "PorcentajeDiferencia"}},
         // The customer counts are whole numbers.
         {2, Decimales::Ninguno, Tras::Nada,
          {"TotalClientes", "TotalClientes_N1", "Acum_TotalClientes", "Acum_TotalClientes_N1"}},
         {1, Decimales::Cantidad, Tras::Nada, {"IMPORTEVENTA"}},
         {1, Decimales::Porcentaje, Tras::Nada,
          {"COSTEVENTA", "IMPORTEDTOVENTA", "IMPORTEVENTA_N1", "COSTEVENTA_N1", "IMPORTEDTOVENTA_N1",
           "ACUM_IMPORTEVENTA", "ACUM_IMPORTEVENTA_N1", "ACUM_COSTEVENTA", "ACUM_COSTEVENTA_N1"}}});
}

// The groups cover the 65 measure columns once each: 39 quantities, 14 with the thirteen of
// COSTEVENTA and the year of IMPORTEVENTA, and the twelve months of IMPORTEVENTA. That measure is
// therefore split: IMPORTEVENTA_ANIO_ECFM takes the quantity decimals and IMPORTEVENTA_ENE_ECFM
// the percentage decimals.
void TDatosInformes::SetqnCamposEstadisticasClientesFamilias()
{
    QStringList cantidades = mesesYAnio(QStringLiteral("CANTIDAD_CAJAS"));
    cantidades << mesesYAnio(QStringLiteral("CANTIDAD_STOCK1")) << mesesYAnio(QStringLiteral("CANTIDAD_STOCK2"));
    disenarSinMonedas(*QEstadisticasClientesFamilia,
                      {{2, Decimales::Cantidad, Tras::Nada, cantidades},
                       {1, Decimales::Cantidad, Tras::Nada,
                        QStringList{"IMPORTEVENTA_ANIO_ECFM"} << mesesYAnio(QStringLiteral("COSTEVENTA"))},
                       {1, Decimales::Porcentaje, Tras::Nada, meses(QStringLiteral("IMPORTEVENTA"), Mes::Codigo)}});
}

// Extends the family layout to the article measures, with the DEV_ and PROM_ variants grouped like
// their base measure.
void TDatosInformes::SetqnCamposEstadisticasClientesFamiliasArticulos()
{
    QStringList cantidades = mesesYAnioDe({"CANTIDAD_CAJAS", "CANTIDAD_STOCK1", "CANTIDAD_STOCK2", "DEV_CANTIDAD_CAJAS",
                                           "DEV_CANTIDAD_STOCK1", "DEV_CANTIDAD_STOCK2", "PROM_CANTIDAD_CAJAS",
                                           "PROM_CANTIDAD_STOCK1", "PROM_CANTIDAD_STOCK2"});
    // These four are single columns of the statement, without months, so they are added by name
    // after the generated ones.
    cantidades << "CANTIDAD_LITROS_ANYO_ECFM" << "DEV_CANTIDAD_LITROS_ANYO_ECFM" << "PROM_CANTIDAD_LITROS_ANYO_ECFM"
               << "VOLUMEN_ECFM";
    // These measures are split as in the family layout, the year with quantity decimals and the
    // months with percentage decimals. The three cost measures go whole, months and year, into the
    // second group.
    const QStringList importes = {"IMPORTEVENTA", "IMPORTEDTOVENTA", "DEV_IMPORTEVENTA", "PROM_IMPORTEVENTA"};
    disenarSinMonedas(
        *QEstadisticasClientesFamiliaArticulo,
        {{2, Decimales::Cantidad, Tras::Nada, cantidades},
         {1, Decimales::Cantidad, Tras::Nada,
          columnasAnio(importes) << mesesYAnioDe({"COSTEVENTA", "DEV_COSTEVENTA", "PROM_COSTEVENTA"})},
         {1, Decimales::Porcentaje, Tras::Nada, mesesDe(importes, Mes::Codigo)}});
}
