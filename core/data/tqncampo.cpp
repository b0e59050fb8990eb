/*
 * Looks up a descriptor's access level; without a list it stays unchanged.
 */
#include "core/data/tqncampo.h"

#include "core/data/tlistaaccesocampos.h"

void TqnCampo::SetNivelAcceso(const TListaAccesoCampos *lista, const QString &nombre)
{
    if (lista)
        AccesoVisualizacion = lista->NivelAcceso(nombre);
}
