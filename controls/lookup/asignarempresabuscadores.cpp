/*
 * Hands the session's company or company group to the lookup edits of a form, including those
 * nested at any depth.
 */
#include "controls/lookup/asignarempresabuscadores.h"

#include "controls/lookup/tqndbeditlookup.h"
#include "core/varios/varios.h"

void AsignarEmpresaBuscadores(QWidget &Formulario)
{
    const auto campos = Formulario.findChildren<TCustomQnDBEditLookup *>();
    for (TCustomQnDBEditLookup *campo : campos) {
        if (campo->Tag == 77) {
            // Without an "Empresa" parameter nothing is set: the two branches below are skipped
            // too.
            if (busqueda::Parametro *p = campo->ParamByName(QStringLiteral("Empresa")))
                p->valor = IdEmpresaSesion;
        } else if (campo->OpcionesBusqueda().testFlag(TOpcion::Filtrar_por_Grupo_de_Empresas)) {
            campo->ValorGrupoEmpresas = IdGrupoEmpresasSesion;
        } else {
            campo->ValorGrupoEmpresas = IdEmpresaSesion;
        }
    }
}
