// "Aplicar en Ficha de Clientes" of the article statistics: the customers of the statistic of
// customers who bought, offered to the bulk change of customers.

#include "core/varios/varios.h"
#include "reports/estadisticas/comun/accesoconsolidacion.h"
#include "reports/estadisticas/estadisticasarticulos/tformestadisticasdearticulos.h"
#include "reports/estadisticas/estadisticasarticulos/tformprevcambiosclientesdesdeestadisticas.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficioszoncliart.h"

#include "core/data/tqnrxmemorydata.h"

void TFormEstadisticasDeArticulos::SBCambiosUltimaHoraClick()
{
    if (!ComprobarNivelConsolidar(NivelAcceso ? NivelAcceso() : NivelAccesoSesion))
        return;
    // The statistic of the period on screen (the pickers take the period first), its data
    // prepared without a preview; the selection is checked before any statement.
    const bool hecho = EjecutarConPanel([this] {
        CalcularFechasPeriodo();
        LanzarListado(false);
    });
    auto *informe = dynamic_cast<TFormQREstBeneficiosZonCliArt *>(QRListado);
    struct Liberar
    {
        TFormEstadisticasDeArticulos *f;
        void operator()()
        {
            delete f->QRListado;
            f->QRListado = nullptr;
        }
    } liberar{this};
    // A failed preparation has shown its error and left the detail closed: nothing to offer.
    if (!hecho || !informe || !informe->RxMDListado->isActive()) {
        liberar();
        return;
    }
    TFormPrevCambiosClientesDesdeEstadisticas previa(this);
    previa.Inicializar(*informe->RxMDListado);
    liberar();
    previa.Ejecutar();
}
