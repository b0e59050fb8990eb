#include "listings/impresion/contratoimpresion.h"

#include "core/informes/importesconvertidos.h"
#include "core/informes/origenesinforme.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/varios/varios.h"
#include "listings/impresion/tformimprimirlistado.h"
#include "platform/dataset/field.h"

namespace {

const QString kEmpresas = QStringLiteral("tEmpresas");
const QString kSeleccion = QStringLiteral("RxDatosSeleccion");

// The currency a listing's amounts print in when it is not the company's: the session's secondary
// currency when an amount of a dataset the report offered shows converted (as the report's grid
// then shows it), else empty.
QString monedaDelListado(const OrigenesInforme &origenes)
{
    for (const QString &nombre : origenes.Nombres()) {
        if (nombre.compare(kEmpresas, Qt::CaseInsensitive) == 0 || nombre.compare(kSeleccion, Qt::CaseInsensitive) == 0)
            continue;
        if (const OrigenDatosInforme *o = origenes.Buscar(nombre); o && ImportesConvertidos(o->dataSet()))
            return DescripcionMonedaSecundaria;
    }
    return QString();
}

} // namespace

void PrepararListado(ContratoImpresionListado &informe)
{
    informe.EscribirSeleccion();
    DatosInformes->LimpiarDatasetsListado();
    OrigenesInforme &origenes = DatosInformes->DatasetsListado();
    if (DatosComunes)
        origenes.Ofrecer(kEmpresas, *DatosComunes->tEmpresas);
    origenes.Ofrecer(kSeleccion, *DatosInformes->RxDatosSeleccion);
    informe.OfrecerDatasets(origenes);
    DatosInformes->DataSetPrincipalListado = informe.DataSetPrincipal();
    // The record names the currency of the amounts when it is not the company's (the grid shows
    // it by their symbol): the record's Moneda, which the stock listings print.
    data::DataSet &seleccion = *DatosInformes->RxDatosSeleccion;
    if (seleccion.isActive() && !seleccion.isEmpty()) {
        const QString moneda = monedaDelListado(origenes);
        data::Field *campo = seleccion.fieldByName(QStringLiteral("Moneda"));
        if (campo->asString() != moneda) {
            seleccion.edit();
            campo->setAsString(moneda);
            seleccion.post();
        }
    }
}

int ImprimirConListado(ContratoImpresionListado &informe, QWidget *padre)
{
    PrepararListado(informe);
    TFormImprimirListado dialogo(padre);
    dialogo.TipoListado = informe.TipoListado();
    informe.PrepararDialogo(dialogo);
    const int resultado = dialogo.exec();
    informe.DialogoCerrado(dialogo);
    return resultado;
}
