#include "core/modules/formatocampos.h"

#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "platform/dataset/dataset.h"

data::Field *DescriptorCampo(data::DataSet &dataSet, const QString &campo, int tipo, double cambio, int decimales,
                             const QString &textoPosterior, bool separadorMiles, int acceso)
{
    auto *descriptores = dynamic_cast<DescriptoresCampos *>(&dataSet);
    data::Field *f = dataSet.findField(campo);
    if (!descriptores || !f)
        return nullptr;
    descriptores->SetqnCampo(f, tipo, acceso, QStringLiteral("*"), cambio, decimales, separadorMiles, QString(),
                             textoPosterior, true);
    return f;
}

void FormatoCampo(data::DataSet &dataSet, const QString &campo, int tipo, double cambio, int decimales,
                  const QString &textoPosterior)
{
    if (data::Field *f = DescriptorCampo(dataSet, campo, tipo, cambio, decimales, textoPosterior))
        f->onGetText = ObtenerTextoCampo;
}

void TextoPorDescriptorSalvo(data::DataSet &dataSet, const QStringList &excepto)
{
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        data::Field *f = dataSet.field(i);
        if (f->fieldKind() == data::FieldKind::Data && !excepto.contains(f->fieldName(), Qt::CaseInsensitive))
            f->onGetText = ObtenerTextoCampo;
    }
}

void TextoPorDescriptor(data::DataSet &dataSet, const QString &campo)
{
    if (data::Field *f = dataSet.findField(campo))
        f->onGetText = ObtenerTextoCampo;
}

void PresentacionDeInforme(data::DataSet &dataSet)
{
    const auto *descriptores = dynamic_cast<const DescriptoresCampos *>(&dataSet);
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        data::Field *f = dataSet.field(i);
        if (f->onGetText)
            continue;
        if (descriptores && descriptores->GetqnCampo(f))
            f->onGetText = ObtenerTextoCampo;
        else if (f->dataType() == data::FieldType::DateTime && f->displayFormat().isEmpty())
            f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    }
}
