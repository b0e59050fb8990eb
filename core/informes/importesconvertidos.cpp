/*
 * Picks out the amounts whose display descriptor really converts them, for callers that must treat
 * those apart.
 */
#include "core/informes/importesconvertidos.h"

#include "core/data/descriptorescampos.h"
#include "core/data/tqncampo.h"
#include "platform/dataset/dataset.h"

const TqnCampo *ImporteConvertido(const data::DataSet &dataSet, const data::Field *campo)
{
    const auto *descriptores = dynamic_cast<const DescriptoresCampos *>(&dataSet);
    const TqnCampo *c = descriptores ? descriptores->GetqnCampo(campo) : nullptr;
    // Rates 0 and 1 both leave the amount as stored, so they count as not converted; a rate of 2
    // returns the descriptor.
    return c && c->GetText && c->Tipo == 1 && c->CambioMoneda != 0 && c->CambioMoneda != 1 ? c : nullptr;
}

bool ImportesConvertidos(const data::DataSet &dataSet)
{
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        if (ImporteConvertido(dataSet, dataSet.field(i)))
            return true;
    }
    return false;
}
