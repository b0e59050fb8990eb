#include "listings/impresion/contratoimpresion.h"

#include "core/informes/origenesinforme.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "listings/impresion/tformimprimirlistado.h"

void PrepararListado(ContratoImpresionListado &informe)
{
    informe.EscribirSeleccion();
    DatosInformes->LimpiarDatasetsListado();
    OrigenesInforme &origenes = DatosInformes->DatasetsListado();
    if (DatosComunes)
        origenes.Ofrecer(QStringLiteral("tEmpresas"), *DatosComunes->tEmpresas);
    origenes.Ofrecer(QStringLiteral("RxDatosSeleccion"), *DatosInformes->RxDatosSeleccion);
    informe.OfrecerDatasets(origenes);
    DatosInformes->DataSetPrincipalListado = informe.DataSetPrincipal();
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
