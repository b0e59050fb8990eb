#include "core/modules/tqnibquerycalculada.h"

#include "core/modules/camposservidor.h"

TqnIBQueryCalculada::TqnIBQueryCalculada(QObject *parent) : TqnIBQuery(parent) {}

void TqnIBQueryCalculada::doBeforeOpen()
{
    if (fieldCount() == 0) {
        DeclararCamposServidor(*this, SentenciaCampos.isEmpty() ? sqlText() : SentenciaCampos, CamposCalculados,
                               QString(), OrdenCampos);
        for (const QString &nombre : CamposOcultos)
            if (data::Field *f = findField(nombre))
                f->setVisible(false);
        // Fields removed after an earlier open (a report that reshapes the query) are new
        // fields: each gets a descriptor of its own before the handler that lays them out.
        if (!PrimeraVez)
            RehacerDescriptores({});
    }
    TqnIBQuery::doBeforeOpen();
}
