/*
 * Copies decimals, currency ids and exchange rates from the company row into session globals, and
 * dresses two buttons with currency flags and names. Both loaders read the same company dataset,
 * which is opened on demand and left open for later readers. The button routine queries no company
 * data itself: it uses the currency ids already stored in the globals, so CargarDecimalesEmpresa
 * has to run before it.
 */
#include "core/modules/datosempresa.h"

#include "core/components/tqnibquery.h"
#include "core/modules/tdatoscomunes.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"

#include <QAbstractButton>
#include <QPixmap>

namespace {

TqnIBQuery &registroEmpresa()
{
    TqnIBQuery &q = *DatosComunes->qEmpresas;
    if (!q.isActive())
        q.open();
    return q;
}

int entero(TqnIBQuery &q, const char *campo)
{
    return q.fieldByName(QLatin1String(campo))->asInteger();
}

} // namespace

void CargarDecimalesEmpresa()
{
    TqnIBQuery &q = registroEmpresa();
    DecimalesCantidadEmpresa = entero(q, "DECIMALESCANTIDAD");
    DecimalesPrecioEmpresa = entero(q, "DECIMALESPRECIO");
    DecimalesPorcentajeEmpresa = entero(q, "DECIMALESPORCENTAJE");
    MonedaBaseEmpresa = entero(q, "MONEDABASE");
    MonedaSecundariaSesion = entero(q, "MONEDASECUNDARIA");
}

void CargarMonedasEmpresa()
{
    TqnIBQuery &empresa = registroEmpresa();
    MonedaEmpresaSesion = entero(empresa, "MONEDABASE");
    MonedaSecundariaSesion = entero(empresa, "MONEDASECUNDARIA");
    // Zeroed before the query so that a pair without a rate row does not keep the rates of an
    // earlier load.
    CambioVentasSecundaria = 0;
    CambioComprasSecundaria = 0;

    TqnIBQuery q;
    q.setObjectName(QStringLiteral("Q_CambiosEuro"));
    q.setDatabase(DatosSesion->BaseDatosTessara);
    q.setTransaction(DatosSesion->IBTransaccion);
    // The rate has a direction: only a row from the company currency to the secondary one matches,
    // not the reverse pair. The left joins keep that row even when a currency is absent from
    // MONEDAS.
    q.setSql(QStringLiteral(
        "select C.CAMBIOVENTAS, C.CAMBIOCOMPRAS, C.MONEDAFIN, ME.NOMBRE as NOMBREMONEDAEMPRESA, "
        "MS.NOMBRE as NOMBREMONEDASECUNDARIAEMPRESA from CAMBIODIVISAS C "
        "left join MONEDAS ME on ME.IDMONEDAS = C.MONEDAINICIO "
        "left join MONEDAS MS on MS.IDMONEDAS = C.MONEDAFIN "
        "where C.MONEDAINICIO = :MonedaEmpresa and C.MONEDAFIN = :MonedaSecundaria"));
    q.setParam(QStringLiteral("MonedaEmpresa"), MonedaEmpresaSesion);
    q.setParam(QStringLiteral("MonedaSecundaria"), MonedaSecundariaSesion);
    q.open();
    // Emptiness is tested first, so no field is read without a row.
    if (!q.isEmpty() && !q.fieldByName(QStringLiteral("MONEDAFIN"))->isNull()) {
        CambioVentasSecundaria = q.fieldByName(QStringLiteral("CAMBIOVENTAS"))->asFloat();
        CambioComprasSecundaria = q.fieldByName(QStringLiteral("CAMBIOCOMPRAS"))->asFloat();
        DescripcionMonedaEmpresa = q.fieldByName(QStringLiteral("NOMBREMONEDAEMPRESA"))->asString();
        DescripcionMonedaSecundaria = q.fieldByName(QStringLiteral("NOMBREMONEDASECUNDARIAEMPRESA"))->asString();
    }
    q.close();
}

namespace {

void mostrarMoneda(TqnIBQuery &monedas, int moneda, QAbstractButton *boton)
{
    // The locate also moves the cursor: the flag and name below come from the row it finds. An
    // unknown currency leaves the button as it was.
    if (!boton || !monedas.locate(QStringLiteral("IdMonedas"), moneda))
        return;
    QPixmap bandera;
    // The icon changes only when the stored bytes decode as an image; the caption is set either
    // way.
    if (bandera.loadFromData(monedas.fieldByName(QStringLiteral("BANDERA"))->asBytes()))
        boton->setIcon(bandera);
    boton->setText(monedas.fieldByName(QStringLiteral("NOMBRE"))->asString());
}

} // namespace

void CargarBotonesMonedas(QAbstractButton *Boton1, QAbstractButton *Boton2)
{
    TqnIBQuery &monedas = *DatosComunes->qMonedas;
    // Closing first makes the open read the current rows. The dataset ends closed, so any other
    // user of it has to open it again.
    monedas.close();
    monedas.open();
    mostrarMoneda(monedas, MonedaBaseEmpresa, Boton1);
    mostrarMoneda(monedas, MonedaSecundariaSesion, Boton2);
    monedas.close();
}
