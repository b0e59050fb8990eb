/*
 * Builds the article datasets at construction and hangs their behaviour on open and calculation
 * events, so that opening a query yields titled, formatted rows. The extended query takes the
 * company parameters on opening, then runs a second aggregate query for each calculated row to get
 * the article's warehouse sums, and moves negative values into columns of their own. The two
 * valuation queries share one open handler, and the layout method tells them apart by their
 * address. Their totals are kept in one-row memory tables, which the load methods refill by
 * walking a query the caller has opened.
 */
#include "core/modules/tibdatosarticulos.h"

#include "core/data/obtenertextocampo.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/consultascomprasarticulos.h"
#include "core/modules/disenocampos.h"
#include "core/servicios/enlaceempresa.h"
#include "core/varios/varios.h"

#include <cmath>
#include <initializer_list>
#include <utility>

TIBDatosArticulos *IBDatosArticulos = nullptr;

namespace {

using C = ClaseCampo;

// The warehouse sums copied rounded to whole units: sum field and column of QAlmacenesAgrupados.
const char *const kSumasEnteras[][2] = {
    {"SumaStockMaximo1", "STOCKMAXIMO1"},           {"SumaStockMaximo2", "STOCKMAXIMO2"},
    {"SumaStockMinimo1", "STOCKMINIMO1"},           {"SumaStockMinimo2", "STOCKMINIMO2"},
    {"SumaPendienteRecibir1", "PENDIENTERECIBIR1"}, {"SumaPendienteRecibir2", "PENDIENTERECIBIR2"},
    {"SumaPendienteServir1", "PENDIENTESERVIR1"},   {"SumaPendienteServir2", "PENDIENTESERVIR2"},
    {"SumaDeposito1", "DEPOSITO1"},                 {"SumaDeposito2", "DEPOSITO2"},
    {"SumaStockProduccion1", "STOCKPRODUCCION1"},   {"SumaStockProduccion2", "STOCKPRODUCCION2"},
    {"SumaReparacion", "REPARACION"},               {"SumaEnvioRMA", "ENVIORMA"}};

// A value below 0 moves to its negative twin, in this order.
const char *const kNegativos[][2] = {{"SumaValorStockInicial", "SumaValorStockInicialNeg"},
                                     {"SumaValorStockActual", "SumaValorStockActualNeg"},
                                     {"ValoracionPVP", "ValoracionPVPNeg"},
                                     {"ValoracionPVP2", "ValoracionPVP2Neg"},
                                     {"ValoracionPMC", "ValoracionPMCNeg"},
                                     {"ValoracionPMC2", "ValoracionPMC2Neg"},
                                     {"ValoracionPUC", "ValoracionPUCNeg"},
                                     {"ValoracionPUC2", "ValoracionPUC2Neg"}};

// Captions of the calculated and computed columns of the extended query.
const char *const kTitulos[][2] = {
    {"SumaStockActual1", "Stock Almacén Agrupado"},
    {"SumaStockActual2", "Suma Stock Actual 2"},
    {"SumaStockInicial1", "Suma Stock Inicial 1"},
    {"SumaStockInicial2", "Suma Stock Inicial 2"},
    {"SumaStockMaximo1", "Suma Stock Maximo 1"},
    {"SumaStockMaximo2", "Suma Stock Maximo 2"},
    {"SumaStockMinimo1", "Suma Stock Minimo 1"},
    {"SumaStockMinimo2", "Suma Stock Minimo 2"},
    {"SumaPendienteRecibir1", "Suma Pendiente Recibir 1"},
    {"SumaPendienteRecibir2", "Suma Pendiente Recibir 2"},
    {"SumaPendienteServir1", "Suma Pendiente Servir 1"},
    {"SumaPendienteServir2", "Suma Pendiente Servir 2"},
    {"SumaDeposito1", "Suma Deposito 1"},
    {"SumaDeposito2", "Suma Deposito 2"},
    {"SumaStockProduccion1", "Suma Stock Produccion 1"},
    {"SumaStockProduccion2", "Suma Stock Produccion 2"},
    {"SumaReparacion", "Suma Reparacion"},
    {"SumaEnvioRMA", "Suma Envio RMA"},
    {"SumaValorStockInicial", "Suma Valor Stock Inicial"},
    {"SumaValorStockActual", "Suma Valor Stock Actual"},
    {"ValoracionPMC", "Valoracion P.M.C."},
    {"ValoracionPVP", "Valoracion P.V.P."},
    {"ValoracionPUC", "Valoracion P.U.C."},
    {"ValoracionPMC2", "Valoracion P.M.C. Stock2"},
    {"ValoracionPVP2", "Valoracion P.V.P. Stock2"},
    {"ValoracionPUC2", "Valoracion P.U.C. Stock2"},
    {"SumaValorStockInicialNeg", "Suma Valor Stock Inicial Neg"},
    {"SumaValorStockActualNeg", "Suma Valor Stock Actual Neg"},
    {"ValoracionPVPNeg", "Valoracion PVP Neg"},
    {"ValoracionPVP2Neg", "Valoracion PVP 2 Neg"},
    {"ValoracionPMCNeg", "Valoracion PMC Neg"},
    {"ValoracionPMC2Neg", "Valoracion PMC 2 Neg"},
    {"ValoracionPUCNeg", "Valoracion PUC Neg"},
    {"ValoracionPUC2Neg", "Valoracion PUC 2 Neg"},
    {"VALORACIONPUCSTOCK1", "Valoración PUC Stock 1"},
    {"VALORACIONPUCSTOCK2", "Valoración PUC Stock 2"},
    {"VALORACIONPMCSTOCK1", "Valoración P.M.C. Stock 1"},
    {"VALORACIONPMCSTOCK2", "Valoración P.M.C. Stock 2"}};

// Titles of the valuation at a date; a "~" breaks a title into lines in grids and exports.
const char *const kTitulosValoracion[][2] = {
    {"CODIGOFAMILIA", "Código~Familia"},
    {"NOMBREFAMILIA", "Nombre Familia"},
    {"CODIGOARTICULO", "Código~Artículo"},
    {"NOMBREARTICULO", "Nombre Artículo"},
    {"STOCKNUEVO1", "Stock 1~a Fecha"},
    {"STOCKNUEVO2", "Stock 2~a Fecha"},
    {"STOCKINICIAL1", "Stock 1~Inicial"},
    {"STOCKINICIAL2", "Stock 2~Inicial"},
    {"STOCKVIEJO1", "Stock 1~Hoy"},
    {"STOCKVIEJO2", "Stock 2~Hoy"},
    {"PRECIOCOSTEARTICULO", "P.M.C.~a Fecha"},
    {"PRECIOCOSTEARTICULOVIEJO", "P.M.C.~Hoy"},
    {"PRECIOULTIMACOMPRAARTICULO", "P.U.C.~a Fecha"},
    {"PUCHOY", "P.U.C.~Hoy"},
    {"PVP", "P.V.P."},
    {"VALORACIONPVP1", "Valor P.V.P.~Stock 1"},
    {"VALORACIONPVP2", "Valor P.V.P.~Stock 2"},
    {"VALORACIONPMC1", "Valor P.M.C.~Stock 1"},
    {"VALORACIONPMC2", "Valor P.M.C.~Stock 2"},
    {"VALORACIONPUC1", "Valor P.U.C.~Stock 1"},
    {"VALORACIONPUC2", "Valor P.U.C.~Stock 2"},
    {"VALORACIONSTOCKINICIAL", "Valor~Stock Inicial"},
    {"VALORACIONSTOCKACTUALHOY", "Valor~Stock Hoy"},
    {"FECHAULTIMACOMPRAARTICULO", "Fecha Última~Compra"},
    {"FECHAULTIMAVENTAARTICULO", "Fecha Última~Venta"},
    {"FECHAULTIMACOMPRAHOY", "Última Compra~Hoy"},
    {"FECHAULTIMAVENTAHOY", "Última Venta~Hoy"},
    {"REPARACIONHOY", "Reparación~Hoy"},
    {"REPARACIONAFECHA", "Reparación~a Fecha"},
    {"ENVIORMAHOY", "Envío RMA~Hoy"},
    {"ENVIORMAAFECHA", "Envío RMA~a Fecha"},
    {"CODIGOALMACEN", "Código~Almacén"},
    {"NOMBREALMACEN", "Nombre Almacén"},
    {"GENERALPMC", "P.M.C.~Artículo"},
    {"GENERALPUC", "P.U.C.~Artículo"},
    {"GENERALSTOCKACTUALAFECHA1", "Stock 1~a Fecha"},
    {"GENERALSTOCKACTUALAFECHA2", "Stock 2~a Fecha"},
    {"GENERALVALORCONPVP1", "Valor P.V.P.~Stock 1"},
    {"GENERALVALORCONPVP2", "Valor P.V.P.~Stock 2"},
    {"GENERALVALORCONPMC1", "Valor P.M.C.~Stock 1"},
    {"GENERALVALORCONPMC2", "Valor P.M.C.~Stock 2"},
    {"GENERALVALORCONPUC1", "Valor P.U.C.~Stock 1"},
    {"GENERALVALORCONPUC2", "Valor P.U.C.~Stock 2"},
    {"MargenBenefVenta", "% Benef. Venta"},
    {"A_FECHA", "A Fecha"}};

// The field pointer is used unchecked, so the column has to exist in the dataset; a misspelt name
// is not caught by the compiler.
double valor(const data::DataSet &ds, const char *campo)
{
    return ds.fieldByName(QLatin1String(campo))->asFloat();
}

void poner(data::DataSet &ds, const char *campo, double v)
{
    ds.fieldByName(QLatin1String(campo))->setAsFloat(v);
}

// Creates a memory table of totals whose column order is the order of the addField calls. The two
// variants differ in it: without stock the tariff and the date sit between the P.M.C. and the
// P.U.C. totals, with stock they come first.
TqnRxMemoryData *totales(QObject *modulo, const char *nombre, bool conStock)
{
    using T = data::FieldType;
    auto *t = CrearComponente<TqnRxMemoryData>(modulo, nombre);
    const auto flotante = [t](const char *n) { t->addField(QLatin1String(n), T::Float, 0); };
    const auto cabecera = [t] {
        t->addField(QStringLiteral("CodigoTarifa"), T::String, 4);
        t->addField(QStringLiteral("NombreTarifa"), T::String, 35);
        t->addField(QStringLiteral("AFecha"), T::DateTime, 0);
    };
    if (!conStock) {
        for (const char *n : {"TotalValorPVP1", "TotalValorPVP2", "TotalValorPMC2", "TotalValorPMC1"})
            flotante(n);
        cabecera();
        flotante("TotalValorPUC1");
        flotante("TotalValorPUC2");
    } else {
        cabecera();
        for (const char *n : {"TotalValorPMC2", "TotalValorPMC1", "TotalValorPUC1", "TotalValorPUC2", "TotalValorPVP1",
                              "TotalValorPVP2", "TotalStock1", "TotalStock2"})
            flotante(n);
    }
    return t;
}

// Loads the one row of a totals table: if open its current row, else a new one; the totals reset
// to 0, then every row of the dataset from the first added (total, column), then the tariff and
// the date.
void cargarTotales(TqnRxMemoryData &t, data::DataSet &ds,
                   std::initializer_list<std::pair<const char *, const char *>> totales, const QString &codigoTarifa,
                   const QString &nombreTarifa, const QDateTime &fecha)
{
    // A table that is already open keeps its row, and a second load overwrites that row rather
    // than adding another, which is what holds the table to one row.
    if (t.isActive()) {
        t.edit();
    } else {
        t.open();
        t.append();
    }
    // The loop further down reads each total back before adding to it, so starting at 0 keeps the
    // sums of an earlier load out of the new ones.
    for (const auto &par : totales)
        poner(t, par.first, 0);
    t.post();
    // With rows of 100 and 50 in VALORACIONPVP1, TotalValorPVP1 goes 0, 100, 150. A dataset
    // without rows skips the loop and leaves the totals at 0. The walk moves the cursor of ds and
    // leaves it at the end, so a caller that needs its position has to restore it.
    for (ds.first(); !ds.eof(); ds.next()) {
        t.edit();
        for (const auto &par : totales)
            poner(t, par.first, valor(t, par.first) + valor(ds, par.second));
        t.post();
    }
    // Written outside the loop, so the tariff and the date are there even when there was nothing
    // to add up.
    t.edit();
    t.fieldByName(QStringLiteral("CodigoTarifa"))->setAsString(codigoTarifa);
    t.fieldByName(QStringLiteral("NombreTarifa"))->setAsString(nombreTarifa);
    t.fieldByName(QStringLiteral("AFecha"))->setAsDateTime(fecha);
    t.post();
}

} // namespace

// Datasets come first, then the data sources that are handed their pointers, then the database
// assignment, which receives the whole module. The event handlers capture this, so they must not
// outlive it.
TIBDatosArticulos::TIBDatosArticulos(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("IBDatosArticulos"));

    qConsultaAmpliaArticulos = CrearConsultaComprasArticulos(this, "qConsultaAmpliaArticulos");
    // Parameters, captions and layout are renewed on each opening, so a change made to them while
    // the query is closed is overwritten here.
    qConsultaAmpliaArticulos->beforeOpen = [this](data::DataSet &ds) {
        AsignarParametrosEmpresa(ds);
        // Titles are looked up with findField and skipped when the query has no such column, so
        // the list may name columns that a statement does not select.
        for (const auto &t : kTitulos)
            if (data::Field *f = ds.findField(QLatin1String(t[0])))
                f->setDisplayLabel(QString::fromUtf8(t[1]));
        SetqnCamposConsultaAmpliaArticulos(MonedaEmpresaSesion, MonedaEmpresaSesion);
    };
    qConsultaAmpliaArticulos->onCalcFields = [this](data::DataSet &ds) { sumasAlmacenes(ds); };
    QAlmacenesAgrupados = CrearConsultaComprasArticulos(this, "QAlmacenesAgrupados");

    IBQValoracionAFecha = CrearConsultaComprasArticulos(this, "IBQValoracionAFecha");
    IBQValoracionAFecha_Articulo = CrearConsultaComprasArticulos(this, "IBQValoracionAFecha_Articulo");
    // One handler serves both queries. It receives the opening dataset as ds, and
    // SetqnCamposIBQValoracionAFecha compares its address to pick the columns.
    for (TqnIBQueryCalculada *q : {IBQValoracionAFecha, IBQValoracionAFecha_Articulo})
        q->beforeOpen = [this](data::DataSet &ds) {
            SetqnCamposIBQValoracionAFecha(ds, MonedaEmpresaSesion, MonedaEmpresaSesion);
            for (int i = 0; i < ds.fieldCount(); ++i)
                ds.field(i)->onGetText = ObtenerTextoCampo;
            for (const auto &t : kTitulosValoracion)
                if (data::Field *f = ds.findField(QLatin1String(t[0])))
                    f->setDisplayLabel(QString::fromUtf8(t[1]));
        };
    // The margin is taken over the sale price, not over the cost: a PVP of 50 with a
    // PRECIOCOSTEARTICULO of 40 gives (50 - 40) * 100 / 50 = 20. A price of 0 cannot be divided
    // by, so the margin is left null there, which keeps it distinct from a real margin of 0.
    IBQValoracionAFecha->onCalcFields = [](data::DataSet &ds) {
        const double pvp = valor(ds, "PVP");
        data::Field *margen = ds.fieldByName(QStringLiteral("MargenBenefVenta"));
        if (pvp != 0)
            margen->setAsFloat((pvp - valor(ds, "PRECIOCOSTEARTICULO")) * 100 / pvp);
        else
            margen->clear();
    };

    RxTotales = totales(this, "RxTotales", false);
    RxTotales_Articulo = totales(this, "RxTotales_Articulo", true);
    for (TqnRxMemoryData *t : {RxTotales, RxTotales_Articulo})
        t->beforeOpen = [this](data::DataSet &ds) {
            SetqnCamposRxTotales(ds, MonedaEmpresaSesion, MonedaEmpresaSesion);
        };

    // The member name says 2006, but the procedure it runs is PRVALORACIONAFECHA2009. The _Prov
    // component below is a separate procedure, so parameters set on one do not reach the other.
    sValoracionAFecha2006 = CrearComponente<TqnIBStoredProc>(this, "sValoracionAFecha2006");
    sValoracionAFecha2006->storedProcName = QStringLiteral("PRVALORACIONAFECHA2009");
    sValoracionAFecha2009_Prov = CrearComponente<TqnIBStoredProc>(this, "sValoracionAFecha2009_Prov");
    sValoracionAFecha2009_Prov->storedProcName = QStringLiteral("PRVALORACIONAFECHA2009_PROV");

    dsConsultaAmpliaArticulos = CrearFuente(this, "dsConsultaAmpliaArticulos", qConsultaAmpliaArticulos, false);
    dsAlmacenesAgrupados = CrearFuente(this, "dsAlmacenesAgrupados", QAlmacenesAgrupados, false);
    dsValoracionAFecha = CrearFuente(this, "dsValoracionAFecha", IBQValoracionAFecha, false);
    dsRxTotales = CrearFuente(this, "dsRxTotales", RxTotales, false);
    dsValoracionAFechaArticulos =
        CrearFuente(this, "dsValoracionAFechaArticulos", IBQValoracionAFecha_Articulo, false);
    dsRxTotales_Articulo = CrearFuente(this, "dsRxTotales_Articulo", RxTotales_Articulo, false);

    AsignarBaseDatosModulo(*this);
    // Set last, so that other code cannot reach the module through the pointer before its members
    // exist.
    IBDatosArticulos = this;
}

TIBDatosArticulos::~TIBDatosArticulos()
{
    CerrarDatasets(*this);
    // If a second module was built in the meantime, the pointer belongs to that one and has to
    // stay.
    if (IBDatosArticulos == this)
        IBDatosArticulos = nullptr;
}

// An open query is not run again, so a caller that has changed a parameter must close it first to
// see new rows.
void TIBDatosArticulos::AbrirDsConsultaAmpliaArticulos()
{
    if (!qConsultaAmpliaArticulos->isActive())
        qConsultaAmpliaArticulos->open();
}

// The article's sums over its warehouses (one aggregate query per row) and this row's
// valuations, by the double-stock rule.
void TIBDatosArticulos::sumasAlmacenes(data::DataSet &ds)
{
    // The sums depend on the article alone, while the main query has a row per warehouse, tariff
    // and price interval. Rows of the same article therefore repeat the same sums, and adding up
    // one of these columns over the rows counts the article more than once.
    data::DataSet &a = *QAlmacenesAgrupados;
    // Closed before the parameter changes, so that open runs the statement for the new article
    // instead of keeping the previous result.
    a.close();
    QAlmacenesAgrupados->setParam(QStringLiteral("IDARTICULO"), ds.fieldByName(QStringLiteral("IDARTICULOS"))->value());
    a.open();
    // DOBLESTOCK decides which of the two stocks counts for the article. With 0, the initial and
    // current sums go to the columns ending in 1 and those ending in 2 become 0; with another
    // value it is the other way round.
    const bool doble = ds.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != 0;
    // This column is written as an integer, so the sum is rounded first: 12.6 becomes 13, where a
    // plain cast would give 12. The next three sums keep their decimals.
    ds.fieldByName(QStringLiteral("SumaStockActual1"))
        ->setAsInteger(doble ? 0 : int(std::lround(valor(a, "STOCKACTUAL1"))));
    poner(ds, "SumaStockInicial1", doble ? 0 : valor(a, "STOCKINICIAL1"));
    poner(ds, "SumaStockActual2", doble ? valor(a, "STOCKACTUAL2") : 0);
    poner(ds, "SumaStockInicial2", doble ? valor(a, "STOCKINICIAL2") : 0);
    // Halves move away from zero, so 2.5 becomes 3 and -2.5 becomes -3. These columns are filled
    // for both stocks whatever DOBLESTOCK holds.
    for (const auto &s : kSumasEnteras)
        poner(ds, s[0], std::round(valor(a, s[1])));
    poner(ds, "SumaValorStockInicial", valor(a, "VALORSTOCKINICIAL"));
    poner(ds, "SumaValorStockActual", valor(a, "VALORSTOCKACTUAL"));

    // The quantity is that of this row, not the sum over the warehouses. With STOCKACTUAL1 at 4
    // and PRECIOMEDIOCOSTE at 2.5, an article without double stock gets ValoracionPMC 10 and
    // ValoracionPMC2 0.
    const double stock = valor(ds, doble ? "STOCKACTUAL2" : "STOCKACTUAL1");
    const char *const pmc = doble ? "ValoracionPMC2" : "ValoracionPMC";
    const char *const puc = doble ? "ValoracionPUC2" : "ValoracionPUC";
    const char *const pvp = doble ? "ValoracionPVP2" : "ValoracionPVP";
    // The six valuations are cleared first, because just the three of the stock in use are written
    // afterwards and the others have to show 0.
    for (const char *c : {"ValoracionPMC", "ValoracionPUC", "ValoracionPVP", "ValoracionPMC2", "ValoracionPUC2",
                          "ValoracionPVP2"})
        poner(ds, c, 0);
    poner(ds, pmc, stock * valor(ds, "PRECIOMEDIOCOSTE"));
    poner(ds, puc, stock * valor(ds, "PRECIOULTIMACOMPRA"));
    poner(ds, pvp, stock * valor(ds, "IMPORTEVENTA"));

    for (const auto &n : kNegativos)
        poner(ds, n[1], 0);
    // Has to run after the sums and valuations are written, since it reads them back. A stock of
    // -3 at a cost of 4 gives ValoracionPMC -12, which ends as ValoracionPMC 0 and
    // ValoracionPMCNeg -12. Positive and negative amounts can then be totalled apart, and the two
    // columns of a pair still add up to the original value.
    for (const auto &n : kNegativos) {
        const double v = valor(ds, n[0]);
        if (v < 0) {
            poner(ds, n[1], v);
            poner(ds, n[0], 0);
        }
    }
    a.close();
}

// Works on the module's own query, not on a dataset passed in. The open handler calls it with the
// session currency for both arguments, so another pair set before opening is replaced; to show
// other currencies, call it once the query is open.
void TIBDatosArticulos::SetqnCamposConsultaAmpliaArticulos(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(
        *qConsultaAmpliaArticulos, MonedaEmpresa, MonedaDivisa,
        {{C::ImportePrecio,
          {"PRECIOMEDIOCOSTE", "PRECIOULTIMACOMPRA", "PRECIOMEDIOCOSTEESTANDARD", "PRECIOMEDIOCOSTEINICIAL",
           "PRECIOPUNTOVERDE", "PVP_OFERTA_WEB", "PRECIOULTIMOCALCULO", "IMPORTEVENTA", "IMPORTEVENTACONIVA",
           "IMPORTEOFERTACONIVA", "ValoracionPMC", "ValoracionPVP", "ValoracionPUC", "ValoracionPVP2",
           "ValoracionPMC2", "ValoracionPUC2"}},
         {C::Importe,
          {"GASTOMEDIO", "GASTOMEDIOINICIAL", "DEPOSITO1", "DEPOSITO2", "VALORSTOCKINICIAL", "VALORSTOCKACTUAL",
           "IMPORTEBENEFICIO", "IMPORTECOMISION", "IMPORTEOFERTA", "SumaDeposito1", "SumaDeposito2",
           "SumaValorStockInicial", "SumaValorStockActual", "VALORACIONPUCSTOCK1", "VALORACIONPUCSTOCK2"}},
         {C::Cantidad,
          {"SumaStockActual1", "SumaStockActual2", "SumaStockInicial1", "SumaStockInicial2", "SumaStockMaximo1",
           "SumaStockMaximo2", "SumaStockMinimo1", "SumaStockMinimo2", "SumaPendienteRecibir1",
           "SumaPendienteRecibir2", "SumaPendienteServir1", "SumaPendienteServir2", "SumaStockProduccion1",
           "SumaStockProduccion2", "SumaReparacion", "SumaEnvioRMA", "STOCKINICIAL1", "STOCKINICIAL2",
           "STOCKMAXIMO1", "STOCKMAXIMO2", "STOCKMINIMO1", "STOCKMINIMO2", "STOCKACTUAL1", "STOCKACTUAL2",
           "PENDIENTERECIBIR1", "PENDIENTERECIBIR2", "PENDIENTESERVIR1", "PENDIENTESERVIR2", "STOCKPRODUCCION1",
           "STOCKPRODUCCION2", "REPARACION", "ENVIORMA", "PESOUNIDAD", "UNIDADESCAJA", "UNIDADESPAQUETE",
           "UNIDADMEDIDAVENTAS", "CANTIDADMINIMOPEDIDO", "MESESGARANTIACOMPRA", "MESESGARANTIAVENTA",
           "CANTIDADPRODUCIDA", "LARGO", "ANCHO", "ALTO", "UNIDADES", "SumaValorStockInicialNeg",
           "SumaValorStockActualNeg", "ValoracionPVPNeg", "ValoracionPVP2Neg", "ValoracionPMCNeg", "ValoracionPUCNeg",
           "ValoracionPUC2Neg", "ValoracionPMC2Neg"}},
         {C::Porcentaje, {"PORCENTAJEBENEFICIO", "PORCENTAJECOMISION", "PORCENTAJEDESCUENTO"}}});
}

// The first two groups are laid out for whichever dataset is passed. The detailed query,
// recognised by its address, adds its own stock, price, margin and date columns; another dataset
// with the same columns gets just the common groups.
void TIBDatosArticulos::SetqnCamposIBQValoracionAFecha(data::DataSet &DataSet, int MonedaEmpresa, int MonedaDivisa)
{
    std::vector<GrupoCampos> grupos = {
        {C::ImportePrecio,
         {"PVP", "GENERALPMC", "GENERALPUC", "GENERALVALORCONPVP1", "GENERALVALORCONPMC1", "GENERALVALORCONPUC1",
          "GENERALVALORCONPVP2", "GENERALVALORCONPMC2", "GENERALVALORCONPUC2"}},
        {C::Cantidad, {"GENERALSTOCKACTUALAFECHA1", "GENERALSTOCKACTUALAFECHA2"}}};
    if (&DataSet == IBQValoracionAFecha) {
        grupos.push_back({C::ImportePrecio,
                          {"VALORACIONSTOCKINICIAL", "VALORACIONSTOCKACTUALHOY", "VALORACIONPVP1", "VALORACIONPVP2",
                           "VALORACIONPMC1", "VALORACIONPMC2", "VALORACIONPUC1", "VALORACIONPUC2", "PUCHOY",
                           "PRECIOCOSTEARTICULO", "PRECIOCOSTEARTICULOVIEJO", "PRECIOULTIMACOMPRAARTICULO",
                           "GENERALVALORINICIAL"}});
        grupos.push_back({C::Cantidad,
                          {"STOCKINICIAL1", "STOCKINICIAL2", "STOCKVIEJO1", "STOCKVIEJO2", "STOCKNUEVO1", "STOCKNUEVO2",
                           "REPARACIONHOY", "ENVIORMAHOY", "REPARACIONAFECHA", "ENVIORMAAFECHA",
                           "GENERALSTOCKINICIAL1", "GENERALSTOCKINICIAL2", "GENERALSTOCKACTUALHOY1",
                           "GENERALSTOCKACTUALHOY2", "GENERALREPARACIONHOY", "GENERALENVIORMAHOY",
                           "GENERALREPARACIONAFECHA", "GENERALENVIORMAAFECHA"}});
        grupos.push_back({C::Porcentaje, {"MargenBenefVenta"}});
        grupos.push_back({C::Fecha, {"FECHAULTIMACOMPRAARTICULO", "FECHAULTIMAVENTAARTICULO"}});
    }
    AplicarDiseno(DataSet, MonedaEmpresa, MonedaDivisa, grupos);
}

// The stock totals are added to the list for RxTotales_Articulo alone, because RxTotales is
// created without those columns.
void TIBDatosArticulos::SetqnCamposRxTotales(data::DataSet &DataSet, int MonedaEmpresa, int MonedaDivisa)
{
    std::vector<const char *> campos = {"TotalValorPVP1", "TotalValorPVP2", "TotalValorPMC1",
                                        "TotalValorPMC2", "TotalValorPUC1", "TotalValorPUC2"};
    if (&DataSet == RxTotales_Articulo) {
        campos.push_back("TotalStock1");
        campos.push_back("TotalStock2");
    }
    AplicarDiseno(DataSet, MonedaEmpresa, MonedaDivisa, {{C::ImportePrecio, campos}});
}

// The caller chooses the rows, so DS need not be IBQValoracionAFecha, but it has to be open and
// offer the VALORACION columns named below. The result replaces what RxTotales held before.
void TIBDatosArticulos::CargarRxTotalesValoracionAFecha(data::DataSet &DS, const QString &CodigoTarifa,
                                                        const QString &NombreTarifa, const QDateTime &FechaValor)
{
    cargarTotales(*RxTotales, DS,
                  {{"TotalValorPVP1", "VALORACIONPVP1"},
                   {"TotalValorPVP2", "VALORACIONPVP2"},
                   {"TotalValorPMC1", "VALORACIONPMC1"},
                   {"TotalValorPMC2", "VALORACIONPMC2"},
                   {"TotalValorPUC1", "VALORACIONPUC1"},
                   {"TotalValorPUC2", "VALORACIONPUC2"}},
                  CodigoTarifa, NombreTarifa, FechaValor);
}

// Takes no dataset: the rows come from IBQValoracionAFecha_Articulo, which has to be open before
// the call, as nothing here opens it. Besides the values it sums the two stocks at the date, for
// which RxTotales_Articulo has columns.
void TIBDatosArticulos::CargarRxTotalesValoracionAFecha_Articulo(const QString &CodigoTarifa,
                                                                 const QString &NombreTarifa,
                                                                 const QDateTime &FechaValor)
{
    cargarTotales(*RxTotales_Articulo, *IBQValoracionAFecha_Articulo,
                  {{"TotalValorPVP1", "GENERALVALORCONPVP1"},
                   {"TotalValorPVP2", "GENERALVALORCONPVP2"},
                   {"TotalValorPMC1", "GENERALVALORCONPMC1"},
                   {"TotalValorPMC2", "GENERALVALORCONPMC2"},
                   {"TotalValorPUC1", "GENERALVALORCONPUC1"},
                   {"TotalValorPUC2", "GENERALVALORCONPUC2"},
                   {"TotalStock1", "GENERALSTOCKACTUALAFECHA1"},
                   {"TotalStock2", "GENERALSTOCKACTUALAFECHA2"}},
                  CodigoTarifa, NombreTarifa, FechaValor);
}
