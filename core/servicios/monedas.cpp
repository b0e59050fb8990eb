/*
 * Reads the exchange rate, decimals and symbol of a currency pair and uses them either to fill a
 * caller's variables or to format one amount. Both public functions replace missing currencies by
 * session ones and then call leerPar, which runs one query on the session's transaction.
 * ObtenerDatosMonedas shows errors itself and keeps its first successful result in
 * RegistroMonedas; ImporteEnMoneda lets the errors of leerPar reach its caller.
 */
#include "core/servicios/monedas.h"

#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/text/numberformat.h"

#include <stdexcept>

namespace {

// hayCambio tells a stored rate of 1 from no rate at all, which cambio alone could not.
struct ParMonedas
{
    bool hayCambio = false;
    double cambio = 1.0;
    int decimalesOrigen = 0;
    int decimalesDestino = 0;
    QString simbolo; // the destination's, without blank
};

// The rate and the destination's symbol come from the pair's rate row: without one the amount
// is not converted, so it gets no symbol either. The display decimals come from the currencies'
// own records all the same: a pair without a row (the same currency, most often) still shows
// its cents.
ParMonedas leerPar(int origen, int destino, bool compras)
{
    if (!DatosSesion || !DatosSesion->BaseDatosTessara->connected())
        throw std::runtime_error("No hay conexión con la base de datos.");
    ParMonedas par;
    TqnIBQuery q;
    q.setDatabase(DatosSesion->BaseDatosTessara);
    q.setTransaction(DatosSesion->IBTransaccion);
    // The query starts from the destination currency and uses left joins, so a missing rate or
    // origin record still gives a row, with nulls in those columns.
    q.setSql(QStringLiteral(
        "select C.MONEDAFIN as PAR, C.CAMBIOVENTAS, C.CAMBIOCOMPRAS, MO.DECIMALESVISUALIZAR as DECIMALESORIGEN, "
        "MD.DECIMALESVISUALIZAR as DECIMALESDESTINO, MD.SIMBOLO "
        "from MONEDAS MD "
        "left join CAMBIODIVISAS C on C.MONEDAINICIO = :MonedaOrigen and C.MONEDAFIN = MD.IDMONEDAS "
        "left join MONEDAS MO on MO.IDMONEDAS = :MonedaOrigenDecimales "
        "where MD.IDMONEDAS = :MonedaDestino"));
    q.setParam(QStringLiteral("MonedaOrigen"), origen);
    q.setParam(QStringLiteral("MonedaOrigenDecimales"), origen);
    q.setParam(QStringLiteral("MonedaDestino"), destino);
    q.open();
    if (!q.isEmpty()) {
        data::Field *cambio = q.fieldByName(compras ? QStringLiteral("CAMBIOCOMPRAS") : QStringLiteral("CAMBIOVENTAS"));
        if (!cambio->isNull()) {
            par.hayCambio = true;
            par.cambio = cambio->asFloat();
        }
        par.decimalesOrigen = q.fieldByName(QStringLiteral("DECIMALESORIGEN"))->asInteger();
        par.decimalesDestino = q.fieldByName(QStringLiteral("DECIMALESDESTINO"))->asInteger();
        // PAR is null when the join found no rate row for the pair.
        if (!q.fieldByName(QStringLiteral("PAR"))->isNull())
            par.simbolo = q.fieldByName(QStringLiteral("SIMBOLO"))->asString();
    }
    q.close();
    return par;
}

// Ends the reading with a retaining commit, which keeps the transaction active. It is the
// session's shared transaction, so other work pending on it is committed too.
void confirmarLectura()
{
    data::IBTransaction *tr = DatosSesion->IBTransaccion;
    if (tr->inTransaction())
        tr->commitRetaining();
}

} // namespace

void ObtenerDatosMonedas(int MonedaOrigen, int MonedaDestino, double &Cambio, int &DecimalesMoneda,
                         int &DecimalesCambio, QString &Simbolo, int &DecimalesPorcentaje, int &DecimalesCantidad,
                         int &DecimalesPrecio, bool ComprasSN)
{
    // Replaced before the query, so that the same-currency test and RegistroMonedas below work
    // with real ids.
    if (MonedaOrigen == 0)
        MonedaOrigen = MonedaEmpresaSesion;
    if (MonedaDestino == 0)
        MonedaDestino = MonedaSecundariaSesion;
    // Set before anything can fail: both error exits then leave defined values in the caller's
    // variables.
    Cambio = 1.0;
    DecimalesMoneda = DecimalesCambio = DecimalesPorcentaje = DecimalesCantidad = DecimalesPrecio = 0;
    Simbolo.clear();

    if (!DatosSesion || !DatosSesion->BaseDatosTessara->connected()) {
        MostrarError(QStringLiteral("Error en DatosMonedas "), QStringLiteral("No hay conexión con la base de datos."));
        return;
    }
    try {
        const ParMonedas par = leerPar(MonedaOrigen, MonedaDestino, ComprasSN);
        if (par.hayCambio)
            Cambio = par.cambio;
        DecimalesCambio = par.decimalesOrigen;
        DecimalesMoneda = par.decimalesDestino;
        // The leading blank lets the caller append the symbol straight after the figure.
        if (MonedaOrigen != MonedaDestino && !par.simbolo.isEmpty())
            Simbolo = QLatin1Char(' ') + par.simbolo;
        // If this commit fails, the rate, currency decimals and symbol are already set, while the
        // three company decimals below stay 0.
        confirmarLectura();
        DecimalesCantidad = DecimalesCantidadEmpresa;
        DecimalesPrecio = DecimalesPrecioEmpresa;
        DecimalesPorcentaje = DecimalesPorcentajeEmpresa;
    } catch (const std::exception &e) {
        MostrarError(QStringLiteral("ATENCION"), QString::fromUtf8(e.what()));
        return;
    }

    // -1 marks the record as not filled yet. A failed reading has returned above, so a later call
    // can still fill it; once filled, other pairs do not change it.
    if (RegistroMonedas.MonedaEmpresa == -1) {
        RegistroMonedas.MonedaEmpresa = MonedaOrigen;
        RegistroMonedas.MonedaDivisa = MonedaDestino;
        RegistroMonedas.DecimalesMoneda = DecimalesMoneda;
        RegistroMonedas.DecimalesCambio = DecimalesCambio;
        RegistroMonedas.DecimalesPorcentaje = DecimalesPorcentaje;
        RegistroMonedas.DecimalesCantidad = DecimalesCantidad;
        RegistroMonedas.DecimalesPrecio = DecimalesPrecio;
        RegistroMonedas.CambioMoneda = Cambio;
        RegistroMonedas.SimboloMoneda = Simbolo.trimmed();
        RegistroMonedas.ComprasSN = ComprasSN;
    }
}

void ImporteEnMoneda(int Decimales, const QVariant &MonedaOrigen, const QVariant &MonedaDestino, double Importe,
                     double Cambio, bool ComprasSN, QString &Texto)
{
    // A null or invalid variant means the company currency, for the destination as well. A 0 is
    // not replaced here, unlike in ObtenerDatosMonedas.
    const int origen = MonedaOrigen.isNull() || !MonedaOrigen.isValid() ? MonedaEmpresaSesion : MonedaOrigen.toInt();
    const int destino =
        MonedaDestino.isNull() || !MonedaDestino.isValid() ? MonedaEmpresaSesion : MonedaDestino.toInt();
    // Leaves before the database is touched, so a zero needs no connection and gets no symbol.
    if (Importe == 0) {
        Texto = text::formatFloat(u"#,##0", 0.0);
        return;
    }
    const ParMonedas par = leerPar(origen, destino, ComprasSN);
    if (Decimales == -1)
        Decimales = par.decimalesDestino;
    QString mascara = QStringLiteral("#,##0");
    if (Decimales > 1)
        mascara += QLatin1Char('.') + QString(Decimales, QLatin1Char('0'));

    // The caller's Cambio counts only when both currencies are the same and not the company's.
    // Otherwise the stored rate applies, with 0 standing for none, and 0 becomes 1 on the next
    // lines.
    double cambio = origen == destino ? Cambio : (par.hayCambio ? par.cambio : 0.0);
    if (destino == MonedaEmpresaSesion || cambio == 0)
        cambio = 1.0;
    // From company to secondary currency the session's rates replace whatever was chosen above.
    if (origen == MonedaEmpresaSesion && destino == MonedaSecundariaSesion)
        cambio = ComprasSN ? CambioComprasSecundaria : CambioVentasSecundaria;
    // A session without a rate for its second currency (or a rate of 0) shows the amount
    // unconverted: dividing by 0 would print no figure at all.
    if (cambio == 0)
        cambio = 1.0;

    // The rate is a divisor: 100 at a rate of 1.25 gives 80.
    Texto = text::formatFloat(mascara, Importe / cambio);
    if (!par.simbolo.isEmpty())
        Texto += QLatin1Char(' ') + par.simbolo;
}
