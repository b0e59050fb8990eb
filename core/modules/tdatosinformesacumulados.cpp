// Monthly purchase and sale accumulations per article, and the article sales statistics.

#include "core/data/tqnrxmemorydata.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosinformesdisenos.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/enlaceempresa.h"
#include "core/varios/varios.h"
#include "platform/log/registro.h"

#include <climits>
#include <utility>

using namespace informes;
using T = data::FieldType;

// Builds two sets of article statistics over in-memory tables and the queries that feed them. For
// the accumulations, a procedure returns rows per article and month, and these are pivoted into
// one record per article with a column for each measure and month, plus yearly totals. For the
// sales listing, a grouped query yields units, cost and amount, profit and margin are calculated
// per row, and the display layouts follow the chosen currency. The crear methods must run first,
// since the opening and layout methods dereference the datasets they create. Month numbers index
// this array directly, which is why position 0 is a placeholder, and the names also form column
// names.
const char *const NombresMeses[13] = {"",      "Enero",  "Febrero", "Marzo",      "Abril",   "Mayo",     "Junio",
                                      "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

namespace {

// The measures of the accumulations with their captions and the names of their yearly totals.
struct Medida
{
    // Serves both as the column read from the procedure and as the prefix of the twelve monthly
    // columns, so CANTIDADVENTAS also gives CANTIDADVENTAS_ENERO.
    const char *nombre;
    // Used only for the labels of the monthly columns, followed by the month, as in "Cant. Ventas
    // Enero".
    const char *titulo;
    // Stored instead of being built from the name because the two do not always correspond:
    // SALIDASPRODUCCION totals into TOTALCANTIDADSALIDAPRODUCCION. The same name has to be in
    // kTotales, which is what creates the column.
    const char *total;
};

// A new measure needs an entry here, its total in kTotales and a column of that name in the
// procedure's result. The monthly columns and both passes of the accumulation then follow from
// this list.
const Medida kMedidas[] = {
    {"CANTIDADCOMPRAS", "Cant. Compras", "TOTALCANTIDADCOMPRAS"},
    {"CANTIDADVENTAS", "Cant. Ventas", "TOTALCANTIDADVENTAS"},
    {"CANTIDADENTRADA", "Cant. Entrada", "TOTALCANTIDADENTRADA"},
    {"CANTIDADSALIDA", "Cant. Salida", "TOTALCANTIDADSALIDA"},
    {"CANTIDADDEVOLUCIONES", "Cant. Devol.", "TOTALCANTIDADDEVOLUCIONES"},
    {"ENTRADAPRODUCCION", "Cant. Entrada Prod.", "TOTALCANTIDADENTRADAPRODUCCION"},
    {"SALIDASPRODUCCION", "Cant. Salida Prod.", "TOTALCANTIDADSALIDAPRODUCCION"},
    {"IMPORTECOMPRAS", "Importe Compras", "TOTALIMPORTECOMPRAS"},
    {"IMPORTEVENTAS", "Importe Ventas", "TOTALIMPORTEVENTAS"},
    {"IMPORTEDEVOLUCIONES", "Importe Devol.", "TOTALIMPORTEDEVOLUCIONES"},
    {"IMPORTEENTRADA", "Importe Entrada", "TOTALIMPORTEENTRADA"},
    {"IMPORTESALIDA", "Importe Salida", "TOTALIMPORTESALIDA"},
    {"IMPORTEENTRADAPRODUCCION", "Importe Entrada Prod.", "TOTALIMPORTEENTRADAPRODUCCION"},
    {"IMPORTESALIDASPRODUCCION", "Importe Salida Prod.", "TOTALIMPORTESALIDASPRODUCCION"},
};

// The yearly totals in the order the table declares them.
const char *const kTotales[] = {
    "TOTALCANTIDADCOMPRAS", "TOTALCANTIDADVENTAS", "TOTALCANTIDADDEVOLUCIONES", "TOTALCANTIDADENTRADA",
    "TOTALCANTIDADSALIDA", "TOTALCANTIDADENTRADAPRODUCCION", "TOTALCANTIDADSALIDAPRODUCCION", "TOTALIMPORTECOMPRAS",
    "TOTALIMPORTEVENTAS", "TOTALIMPORTEDEVOLUCIONES", "TOTALIMPORTEENTRADA", "TOTALIMPORTESALIDA",
    "TOTALIMPORTEENTRADAPRODUCCION", "TOTALIMPORTESALIDASPRODUCCION"};

// What the table copies from an article's first row.
const char *const kDatosArticulo[] = {
    "IDARTICULO", "CODIGOARTICULO", "NOMBREARTICULO", "MES", "ANIO", "PMC", "PUC", "FECHAULTIMACOMPRA",
    "FECHAULTIMAVENTA", "CODIGOMARCA", "NOMBREMARCA", "CODIGOGAMA", "NOMBREGAMA", "CODIGOACTIVIDAD",
    "NOMBREACTIVIDAD", "CODIGOGRUPOFAMILIA", "NOMBREGRUPOFAMILIA", "CODIGOFAMILIA", "NOMBREFAMILIA",
    "SUMASTOCKINICIAL1", "SUMATOTALSTOCK1", "SUMATOTALPENDIENTERECIBIR1", "SUMATOTALPENDIENTESERVIR1",
    "SUMASTOCKINICIAL2", "SUMATOTALSTOCK2", "SUMATOTALPENDIENTERECIBIR2", "SUMATOTALPENDIENTESERVIR2"};

// The inputs of the accumulation procedure, in order.
const char *const kEntradas[] = {
    "PARCONSOLIDADA",         "PARARTDESCATALOGADOS",    "PARANIO",
    "PARFILTRARARTICULOS",    "PARCODARTICULOSDESDE",    "PARCODARTICULOSHASTA",
    "PARFILTRARFAMILIAS",     "PARCODFAMILIASDESDE",     "PARCODFAMILIASHASTA",
    "PARFILTRARACTIVIDAD",    "PARCODACTIVIDADDESDE",    "PARCODACTIVIDADHASTA",
    "PARFILTRARGRUPOFAMILIA", "PARCODGRUPOFAMILIADESDE", "PARCODGRUPOFAMILIAHASTA",
    "PARFILTRARMARCA",        "PARCODMARCADESDE",        "PARCODMARCADHASTA",
    "PARFILTRARGAMA",         "PARCODGAMADESDE",         "PARCODGAMAHASTA",
    "PAREMPRESA"};

// Puts the field list together from the same arrays that the filling code walks, so the columns
// and the names looked up later stay in step. The 14 measures alone give 14 * 12 = 168 monthly
// columns.
std::vector<Campo> camposAcumulados()
{
    // These nine are the first nine names of kDatosArticulo, written out because their types and
    // widths differ.
    std::vector<Campo> c = {{"IDARTICULO", T::Integer, 0, {}},
                            {"CODIGOARTICULO", T::String, 18, {}},
                            {"NOMBREARTICULO", T::String, 50, {}},
                            {"MES", T::SmallInt, 0, {}},
                            {"ANIO", T::SmallInt, 0, {}},
                            {"PMC", T::Float, 0, {}},
                            {"PUC", T::Float, 0, {}},
                            {"FECHAULTIMACOMPRA", T::Date, 0, {}},
                            {"FECHAULTIMAVENTA", T::Date, 0, {}}};
    // Each key gives a pair such as CODIGOMARCA, 4 wide, and NOMBREMARCA, 35 wide. Together they
    // cover positions 9 to 18 of kDatosArticulo, though in another order, which does no harm
    // because the copy goes by name.
    for (const char *clave : {"MARCA", "GAMA", "ACTIVIDAD", "GRUPOFAMILIA", "FAMILIA"}) {
        c.push_back({"CODIGO" + QLatin1String(clave), T::String, 4, {}});
        c.push_back({"NOMBRE" + QLatin1String(clave), T::String, 35, {}});
    }
    // Positions 19 to 26 of kDatosArticulo are the eight stock sums, from SUMASTOCKINICIAL1 to
    // SUMATOTALPENDIENTESERVIR2. Inserting or removing a name before them shifts these bounds.
    for (int i = 19; i < 27; ++i)
        c.push_back({QLatin1String(kDatosArticulo[i]), T::Float, 0, {}});
    // The column name carries the month in capitals, while the label keeps it as written in
    // NombresMeses.
    for (const Medida &m : kMedidas)
        for (int mes = 1; mes <= 12; ++mes)
            c.push_back({QLatin1String(m.nombre) + QLatin1Char('_') + QString::fromUtf8(NombresMeses[mes]).toUpper(),
                         T::Float, 0,
                         QString::fromUtf8(m.titulo) + QLatin1Char(' ') + QString::fromUtf8(NombresMeses[mes])});
    for (const char *t : kTotales)
        c.push_back({QLatin1String(t), T::Float, 0, {}});
    return c;
}

// Formats only the fields that exist at the time of the call, so a query whose fields are made on
// opening has to call it after that. Integers and texts keep their own format. Two decimals at
// most are shown, and trailing zeros are dropped.
void formatoNumeros(data::DataSet &ds)
{
    for (int i = 0; i < ds.fieldCount(); ++i) {
        data::Field *f = ds.field(i);
        if (data::isFloatType(f->dataType()))
            f->setDisplayFormat(QStringLiteral("#,##0.##"));
        else if (f->dataType() == T::Date || f->dataType() == T::DateTime)
            f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    }
}

// The article statistics listing's columns and their types.
std::vector<Campo> camposListado()
{
    // The order matters: crearListadoArticulos pairs its labels with these fields by position, so
    // a field added or moved here needs the same change in that array.
    return {{"NOMBREFAMILIA", T::String, 35, {}},      {"CODIGOFAMILIA", T::String, 4, {}},
            {"CODIGOARTICULO", T::String, 18, {}},     {"NOMBREARTICULO", T::String, 50, {}},
            {"UNIDADES", T::Float, 0, {}},             {"COSTO", T::Float, 0, {}},
            {"IMPORTE", T::Float, 0, {}},              {"ARTICULO", T::Integer, 0, {}},
            {"BENEFICIO", T::Float, 0, {}},            {"MARGENCOM", T::Float, 0, {}},
            {"CODIGOGRUPOFAMILIA", T::String, 4, {}},  {"NOMBREGRUPOFAMILIA", T::String, 35, {}},
            {"CODIGOGAMA", T::String, 4, {}},          {"NOMBREGAMA", T::String, 35, {}},
            {"CODIGOMARCA", T::String, 4, {}},         {"NOMBREMARCA", T::String, 35, {}}};
}

// One row per article. Zones come from the customer and routes from the delivery note, and rows
// lacking them pass only when SinZona or SinRuta is 1. Family and agent have no such way out: a
// BETWEEN on a null code is not true, so an article without a family or a note without a principal
// agent drops out in spite of the LEFT JOIN. The AGENTEPRINCIPAL = 1 condition belongs to the join
// because a line would otherwise be summed once for each agent of its note.
const char *const kListado =
    "SELECT A.CODIGO AS CODIGOARTICULO, A.NOMBRE AS NOMBREARTICULO, SUM(L.CANTIDADSTOCK1) AS UNIDADES,\n"
    "  SUM(L.PRECIOMEDIOCOSTE) AS COSTO, SUM(L.PRECIO * L.CANTIDADSTOCK1 - L.IMPORTEDESCUENTOS) AS IMPORTE,\n"
    "  SUM(L.CANTIDADSTOCK2) AS UNIDADES2, SUM(L.PRECIO * L.CANTIDADSTOCK2 - L.IMPORTEDESCUENTOS) AS IMPORTE2,\n"
    "  A.IDARTICULOS AS ARTICULO, A.DOBLESTOCK, F.CODIGO AS CODIGOFAMILIA, GF.CODIGO AS CODIGOGRUPOFAMILIA,\n"
    "  G.CODIGO AS CODIGOGAMA, M.CODIGO AS CODIGOMARCA, F.NOMBRE AS NOMBREFAMILIA, GF.NOMBRE AS NOMBREGRUPOFAMILIA,\n"
    "  G.NOMBRE AS NOMBREGAMA, M.NOMBRE AS NOMBREMARCA\n"
    "FROM LINEASALBARANVENTA L\n"
    "  INNER JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA\n"
    "  INNER JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO\n"
    "  INNER JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE\n"
    "  INNER JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO\n"
    "  LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA\n"
    "  LEFT JOIN GRUPOSFAMILIAS GF ON GF.IDGRUPOSFAMILIAS = F.GRUPOFAMILIA\n"
    "  LEFT JOIN GAMAS G ON G.IDGAMAS = A.GAMA\n"
    "  LEFT JOIN MARCAS M ON M.IDMARCAS = A.MARCA\n"
    "  LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA\n"
    "  LEFT JOIN RUTAS R ON R.IDRUTAS = AV.RUTA\n"
    "  LEFT JOIN AGENTESALBARANESVENTA AA ON AA.ALBARANVENTA = AV.IDALBARANESVENTA AND AA.AGENTEPRINCIPAL = 1\n"
    "  LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = AA.AGENTEVENTA\n"
    "WHERE AV.EMPRESA = :ParEmpresa\n"
    "  AND SD.CODIGO BETWEEN :SerieDesde AND :SerieHasta\n"
    "  AND AV.NUMERO BETWEEN :NumeroDesde AND :NumeroHasta\n"
    "  AND C.CODIGO BETWEEN :ClienteDesde AND :ClienteHasta\n"
    "  AND (Z.CODIGO BETWEEN :ZonaDesde AND :ZonaHasta OR (:SinZona = 1 AND C.ZONA IS NULL))\n"
    "  AND (R.CODIGO BETWEEN :RutaDesde AND :RutaHasta OR (:SinRuta = 1 AND AV.RUTA IS NULL))\n"
    "  AND F_STRIPTIME(AV.FECHAALBARAN) BETWEEN :FechaDesde AND :FechaHasta\n"
    "  AND A.CODIGO BETWEEN :ArticuloDesde AND :ArticuloHasta\n"
    "  AND F.CODIGO BETWEEN :FamiliaDesde AND :FamiliaHasta\n"
    "  AND AG.CODIGO BETWEEN :AgenteDesde AND :AgenteHasta\n"
    "GROUP BY A.DOBLESTOCK, A.IDARTICULOS, A.CODIGO, A.NOMBRE, F.CODIGO, F.NOMBRE, GF.CODIGO, GF.NOMBRE, G.CODIGO,\n"
    "  G.NOMBRE, M.CODIGO, M.NOMBRE\n"
    "ORDER BY F.CODIGO";

} // namespace

// Creates the query, the pivot table and a data source for each. Nothing is opened here;
// AbrirAcumuladosCompraVentaArticuloMes does that with the filters of the moment.
void TDatosInformes::crearAcumulados()
{
    // Gives ":PARCONSOLIDADA, :PARARTDESCATALOGADOS, ..." for the call of the procedure. The
    // procedure takes its arguments by position, so the order of kEntradas is what binds each
    // value to the right input.
    QStringList entradas;
    for (const char *e : kEntradas)
        entradas << QLatin1Char(':') + QLatin1String(e);
    qEstadisticasCompraVentaAcumuladosArticulos =
        consulta(this, "qEstadisticasCompraVentaAcumuladosArticulos",
                 QStringLiteral("SELECT P.*, P.CODIGOARTICULO || '    ' || P.NOMBREARTICULO AS CODIGONOMBREARTICULO\n"
                                "FROM PR_ESTADISTICAS_ACUM_ART(%1) P")
                     .arg(entradas.join(QStringLiteral(", "))));
    // The statement's fields are made as it opens: their formats are set once they exist.
    qEstadisticasCompraVentaAcumuladosArticulos->afterOpen = [](data::DataSet &ds) {
        formatoNumeros(ds);
        // This field comes from the concatenation in the statement and not from the procedure.
        if (data::Field *f = ds.findField(QStringLiteral("CODIGONOMBREARTICULO")))
            f->setDisplayLabel(QStringLiteral("Artículo"));
    };
    qnRxMDEstadisticasCompraVentaAcumuladosArticulos =
        tabla(this, "qnRxMDEstadisticasCompraVentaAcumuladosArticulos", camposAcumulados());
    qnRxMDEstadisticasCompraVentaAcumuladosArticulos->fieldByName(QStringLiteral("IDARTICULO"))->setVisible(false);
    // The pivot table can be formatted at once because its fields are created from the list passed
    // to tabla, without waiting for an opening.
    formatoNumeros(*qnRxMDEstadisticasCompraVentaAcumuladosArticulos);
    // This source shows the procedure's rows, one per month, while the next one shows the pivoted
    // record of each article.
    dsEstadisticasCompraVentaAcumuladosArticulos = CrearFuente(
        this, "dsEstadisticasCompraVentaAcumuladosArticulos", qEstadisticasCompraVentaAcumuladosArticulos, true);
    dsRxEstadisticasCompraVentaAcumuladosArticulos = CrearFuente(
        this, "dsRxEstadisticasCompraVentaAcumuladosArticulos", qnRxMDEstadisticasCompraVentaAcumuladosArticulos, true);
}

// Runs the procedure with the given filters and rebuilds the pivot table in two passes: the first
// spreads each row's measures over the columns of its month, the second adds up the twelve months.
// Rows of one article must arrive together, since only the previous article is remembered; if they
// came apart, the article would get a second record. With no rows, both loops are skipped and the
// table stays open.
void TDatosInformes::AbrirAcumuladosCompraVentaArticuloMes(
    int Descatalogados, int Anio, bool SoloEmpresa, bool FiltrarArticulos, bool FiltrarFamilias,
    bool FiltrarActividades, bool FiltrarGruposFam, bool FiltrarMarcas, bool FiltrarGamas, const QString &CodArtDesde, const QString &CodArtHasta,
    const QString &CodFamDesde, const QString &CodFamHasta, const QString &CodActivDesde, const QString &CodActivHasta,
    const QString &CodGrupoFamDesde, const QString &CodGrupoFamHasta, const QString &CodMarcaDesde,
    const QString &CodMarcaHasta, const QString &CodGamaDesde, const QString &CodGamaHasta)
{
    TqnIBQueryCalculada &q = *qEstadisticasCompraVentaAcumuladosArticulos;
    // Closed before the parameters change, so that the opening below runs the procedure again with
    // the new values.
    q.close();
    // Values are assigned by name, so their order here is free, but each name must match its entry
    // in kEntradas letter for letter, including PARCODMARCADHASTA.
    const std::pair<const char *, QVariant> valores[] = {
        {"PARCONSOLIDADA", SoloEmpresa ? 1 : 0},
        {"PARARTDESCATALOGADOS", Descatalogados},
        {"PARANIO", Anio},
        {"PARFILTRARARTICULOS", FiltrarArticulos ? 1 : 0},
        {"PARCODARTICULOSDESDE", CodArtDesde},
        {"PARCODARTICULOSHASTA", CodArtHasta},
        {"PARFILTRARFAMILIAS", FiltrarFamilias ? 1 : 0},
        {"PARCODFAMILIASDESDE", CodFamDesde},
        {"PARCODFAMILIASHASTA", CodFamHasta},
        {"PARFILTRARACTIVIDAD", FiltrarActividades ? 1 : 0},
        {"PARCODACTIVIDADDESDE", CodActivDesde},
        {"PARCODACTIVIDADHASTA", CodActivHasta},
        {"PARFILTRARGRUPOFAMILIA", FiltrarGruposFam ? 1 : 0},
        {"PARCODGRUPOFAMILIADESDE", CodGrupoFamDesde},
        {"PARCODGRUPOFAMILIAHASTA", CodGrupoFamHasta},
        {"PARFILTRARMARCA", FiltrarMarcas ? 1 : 0},
        {"PARCODMARCADESDE", CodMarcaDesde},
        {"PARCODMARCADHASTA", CodMarcaHasta},
        {"PARFILTRARGAMA", FiltrarGamas ? 1 : 0},
        {"PARCODGAMADESDE", CodGamaDesde},
        {"PARCODGAMAHASTA", CodGamaHasta},
        {"PAREMPRESA", IdEmpresaSesion}};
    for (const auto &[nombre, valor] : valores)
        q.setParam(QLatin1String(nombre), valor);
    q.open();

    TqnRxMemoryData &t = *qnRxMDEstadisticasCompraVentaAcumuladosArticulos;
    // Reopened so that the pivot starts afresh: the first pass appends records and adds to what
    // the columns hold, so leftovers of an earlier call would be mixed in.
    t.close();
    t.open();

    // A starting value that no article is expected to have, so the first valid row goes to the
    // append branch.
    int actual = INT_MAX;
    // Looked up after the opening, because the query's fields do not exist before it. The same two
    // objects then give the values of whichever row the cursor is on.
    data::Field *mes = q.fieldByName(QStringLiteral("MES"));
    data::Field *articulo = q.fieldByName(QStringLiteral("IDARTICULO"));
    for (q.first(); !q.eof(); q.next()) {
        const int m = mes->asInteger();
        // A month the table has no columns for is left out, and noted in the log.
        if (m < 1 || m > 12) {
            registro::escribir(QStringLiteral("Acumulados de compras y ventas por artículo: se omite una fila del "
                                              "artículo %1 con el mes %2")
                                   .arg(q.fieldByName(QStringLiteral("CODIGOARTICULO"))->asString())
                                   .arg(m));
            // The current article is left untouched, so a skipped row neither starts a record nor
            // breaks the run of its article. An article with nothing but such rows does not appear
            // in the table.
            continue;
        }
        // The record of the current article is the last one appended and the table's cursor is
        // still on it, so it can be edited without a search.
        if (articulo->asInteger() == actual) {
            t.edit();
        } else {
            // The article's data are copied from this row only. MES and ANIO therefore hold the
            // values of its first accepted row, and later rows change just the monthly columns.
            actual = articulo->asInteger();
            t.append();
            for (const char *campo : kDatosArticulo)
                t.fieldByName(QLatin1String(campo))->setValue(q.fieldByName(QLatin1String(campo))->value());
        }
        // Gives "_Enero" where the column was created as "_ENERO", so the lookup relies on field
        // names being matched without regard to case.
        const QString sufijo = QLatin1Char('_') + QString::fromUtf8(NombresMeses[m]);
        for (const Medida &medida : kMedidas) {
            data::Field *destino = t.fieldByName(QLatin1String(medida.nombre) + sufijo);
            // Adds instead of assigning, so several rows for the same article and month are
            // summed: 5 and then 3 units sold in January leave 8 in CANTIDADVENTAS_ENERO.
            destino->setAsFloat(destino->asFloat() + q.fieldByName(QLatin1String(medida.nombre))->asFloat());
        }
        t.post();
    }

    // The totals wait until all rows are in, because an article's months are spread over several
    // rows. Each total is worked out from the monthly columns, so it agrees with what the record
    // shows and excludes the skipped months.
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        for (const Medida &medida : kMedidas) {
            double suma = 0;
            // Months without a row were never written and are read through asFloat, so they count
            // as zero. Sales of 8 in January and 4 in March give TOTALCANTIDADVENTAS = 12.
            for (int m = 1; m <= 12; ++m)
                suma += t.fieldByName(QLatin1String(medida.nombre) + QLatin1Char('_') + QString::fromUtf8(NombresMeses[m]))
                            ->asFloat();
            t.fieldByName(QLatin1String(medida.total))->setAsFloat(suma);
        }
        t.post();
    }
    // The second pass ends past the last record; this returns the cursor to the start for whoever
    // reads the table next.
    t.first();
}

// A currency of 0 in MonedaEstadisticasArticulos means none was chosen, and the listing then uses
// the company's own.
int TDatosInformes::monedaListado() const
{
    return MonedaEstadisticasArticulos ? MonedaEstadisticasArticulos : MonedaEmpresaSesion;
}

// Creates the listing query with its two calculated fields, the two listing tables, the grand
// totals table and the data source, which is bound to the Excel table. The currencies are read
// inside the beforeOpen handlers, so a change of currency takes effect the next time a table is
// opened.
void TDatosInformes::crearListadoArticulos()
{
    // BENEFICIO and MARGENCOM are not in the statement; they are declared here as calculated
    // fields and filled by onCalcFields for each row.
    qnIBQListado = consulta(this, "qnIBQListado", QString::fromLatin1(kListado),
                            {{QStringLiteral("BENEFICIO"), T::Float}, {QStringLiteral("MARGENCOM"), T::Float}});
    qnIBQListado->beforeOpen = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };
    // Profit and margin on the importe of the unit the article is sold in; a margin only over
    // a positive importe.
    qnIBQListado->onCalcFields = [](data::DataSet &ds) {
        // DOBLESTOCK decides which amount counts: IMPORTE2, priced on CANTIDADSTOCK2, when it is
        // not zero, and IMPORTE, priced on CANTIDADSTOCK1, otherwise. COSTO is the same in both
        // cases.
        const bool doble = ds.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != 0;
        const double importe = ds.fieldByName(doble ? QStringLiteral("IMPORTE2") : QStringLiteral("IMPORTE"))->asFloat();
        const double beneficio = importe - ds.fieldByName(QStringLiteral("COSTO"))->asFloat();
        ds.fieldByName(QStringLiteral("BENEFICIO"))->setAsFloat(beneficio);
        // The margin is a percentage of the amount sold, not of the cost: an amount of 200 with a
        // cost of 150 gives a profit of 50 and a margin of 25. The test also avoids dividing by
        // zero; with an amount of zero or less the margin is 0, while the profit keeps its real
        // value.
        ds.fieldByName(QStringLiteral("MARGENCOM"))->setAsFloat(importe > 0 ? beneficio * 100 / importe : 0);
    };

    const QStringList numeros = {"UNIDADES", "COSTO", "IMPORTE", "BENEFICIO", "MARGENCOM"};
    qnRxMDListado = tabla(this, "qnRxMDListado", camposListado());
    textoPorFormateador(*qnRxMDListado, numeros);
    qnRxMDListado->beforeOpen = [this](data::DataSet &) {
        SetqnCamposListado(MonedaEmpresaSesion, monedaListado());
    };

    // The Excel table has the listing's columns with readable labels, plus a hidden one for
    // ordering.
    std::vector<Campo> excel = camposListado();
    const char *const etiquetas[] = {"Nombre Familia", "Código  Familia", "Código Artículo", "Nombre Artículo",
                                     "Unidades", "Costo", "Importe", "", "Beneficio", "Margen Venta",
                                     "Código Grupo Familia", "Nombre Grupo Familia", "Código Gama", "Nombre Gama",
                                     "Código Marca", "Nombre Marca"};
    // Labels are matched by index, and both lists have 16 entries. tipoOrdenacion is added after
    // the loop because it has no label in the array and would make the loop read past its end.
    for (size_t i = 0; i < excel.size(); ++i)
        excel[i].etiqueta = QString::fromUtf8(etiquetas[i]);
    excel.push_back({QStringLiteral("tipoOrdenacion"), T::Integer, 0, {}});
    qnRxMDListadoExcel = tabla(this, "qnRxMDListadoExcel", excel);
    qnRxMDListadoExcel->fieldByName(QStringLiteral("ARTICULO"))->setVisible(false);
    qnRxMDListadoExcel->fieldByName(QStringLiteral("tipoOrdenacion"))->setVisible(false);
    textoPorFormateador(*qnRxMDListadoExcel, numeros);
    qnRxMDListadoExcel->beforeOpen = qnRxMDListado->beforeOpen;

    qnMTTotalesGenerales = tabla(this, "qnMTTotalesGenerales",
                                 {{"SUMAUNIDADES", T::Float, 0, {}},
                                  {"SUMAIMPORTE", T::Float, 0, {}},
                                  {"SUMACOSTO", T::Float, 0, {}},
                                  {"SUMABENEFICIO", T::Float, 0, {}},
                                  {"SUMAMARGENCOM", T::Float, 0, {}}});
    textoPorFormateador(*qnMTTotalesGenerales);
    // The totals table is laid out with the same pair of currencies as the listing, so both show
    // amounts alike.
    qnMTTotalesGenerales->beforeOpen = [this](data::DataSet &) {
        SetqnCamposTotalesGenerales(MonedaEmpresaSesion, monedaListado());
    };
    dsRxMDListado = CrearFuente(this, "dsRxMDListado", qnRxMDListadoExcel, true);
}

namespace {

// The layout shared by the listing, its Excel form and the grand totals, which differ only in
// field names. Units take two decimals and nothing after them, amounts take the currency's
// decimals and its symbol, and the margin takes the currency's decimals too but ends in a percent
// sign.
std::vector<Grupo> disenoListado(const QString &unidades, const QStringList &importes, const QString &margen)
{
    return {{2, Decimales::Dos, Tras::Nada, {unidades}},
            {1, Decimales::Moneda, Tras::Simbolo, importes},
            {3, Decimales::Moneda, Tras::Porcentaje, {margen}}};
}

} // namespace

// Called from the table's beforeOpen handler, so the layout is renewed on each opening with the
// currencies in force.
void TDatosInformes::SetqnCamposListado(int MonedaEmpresa, int MonedaDivisa)
{
    disenarConMonedas(*qnRxMDListado, MonedaEmpresa, MonedaDivisa,
                      disenoListado(QStringLiteral("UNIDADES"), {"IMPORTE", "COSTO", "BENEFICIO"},
                                    QStringLiteral("MARGENCOM")));
}

// Applies the listing's layout to the Excel table and then wraps the text handler of the margin,
// so the wrapping has to come after the layout.
void TDatosInformes::SetqnCamposListadoExcel(int MonedaEmpresa, int MonedaDivisa)
{
    disenarConMonedas(*qnRxMDListadoExcel, MonedaEmpresa, MonedaDivisa,
                      disenoListado(QStringLiteral("UNIDADES"), {"IMPORTE", "COSTO", "BENEFICIO"},
                                    QStringLiteral("MARGENCOM")));
    // Only an article's row has a margin: the headers and totals of the classes and the grand
    // total leave it empty, and an empty margin is no "0,00%".
    if (data::Field *margen = qnRxMDListadoExcel->findField(QStringLiteral("MARGENCOM")); margen && margen->onGetText) {
        // The present handler is copied before it is replaced, and the lambda keeps that copy.
        // Calling margen->onGetText from inside would make it call itself without end.
        auto texto = margen->onGetText;
        margen->onGetText = [texto](data::Field &campo, QString &t, bool mostrar) {
            if (campo.isNull())
                t.clear();
            else
                texto(campo, t, mostrar);
        };
    }
}

// Same layout as the listing under the SUMA names; SUMAMARGENCOM is formatted as a percentage and
// is not calculated here.
void TDatosInformes::SetqnCamposTotalesGenerales(int MonedaEmpresa, int MonedaDivisa)
{
    disenarConMonedas(*qnMTTotalesGenerales, MonedaEmpresa, MonedaDivisa,
                      disenoListado(QStringLiteral("SUMAUNIDADES"), {"SUMAIMPORTE", "SUMACOSTO", "SUMABENEFICIO"},
                                    QStringLiteral("SUMAMARGENCOM")));
}
