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
    }
    TqnIBQuery::doBeforeOpen();
}
