#include "core/modules/formatocampos.h"

#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "platform/dataset/dataset.h"

void FormatoCampo(data::DataSet &dataSet, const QString &campo, int tipo, double cambio, int decimales,
                  const QString &textoPosterior)
{
    auto *descriptores = dynamic_cast<DescriptoresCampos *>(&dataSet);
    data::Field *f = dataSet.findField(campo);
    if (!descriptores || !f)
        return;
    descriptores->SetqnCampo(f, tipo, -1, QStringLiteral("*"), cambio, decimales, true, QString(), textoPosterior,
                             true);
    f->onGetText = ObtenerTextoCampo;
}

void TextoPorDescriptor(data::DataSet &dataSet, const QString &campo)
{
    if (data::Field *f = dataSet.findField(campo))
        f->onGetText = ObtenerTextoCampo;
}
