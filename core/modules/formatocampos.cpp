/*
 * Writes display descriptors into fields and connects fields to the shared formatter, as two
 * separate steps. DescriptorCampo does only the first, the TextoPorDescriptor functions only the
 * second, and FormatoCampo both. Those that connect the formatter replace any handler the field
 * had, except PresentacionDeInforme, which only fills in missing ones.
 */
#include "core/modules/formatocampos.h"

#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <algorithm>

data::Field *DescriptorCampo(data::DataSet &dataSet, const QString &campo, int tipo, double cambio, int decimales,
                             const QString &textoPosterior, bool separadorMiles, int acceso)
{
    auto *descriptores = dynamic_cast<DescriptoresCampos *>(&dataSet);
    data::Field *f = dataSet.findField(campo);
    // One null covers both cases, so callers need a single test before they touch the field.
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
        // Calculated fields, and any other kind that is not Data, keep the handler they have.
        if (f->fieldKind() == data::FieldKind::Data && !excepto.contains(f->fieldName(), Qt::CaseInsensitive))
            f->onGetText = ObtenerTextoCampo;
    }
}

void TextoPorDescriptor(data::DataSet &dataSet, const QString &campo)
{
    if (data::Field *f = dataSet.findField(campo))
        f->onGetText = ObtenerTextoCampo;
}

bool NombresDeCodigos(data::Field &campo, QString (*nombre)(const QString &), std::initializer_list<const char *> codigos)
{
    // The function pointer is captured by value, since the handler outlives this call.
    campo.onGetText = [nombre](data::Field &c, QString &t, bool) { t = nombre(c.asString().trimmed()); };
    // Starting at 1 keeps the column visible when the list of codes is empty or the names are.
    // Names of 5 and 9 characters give a width of 9.
    qsizetype ancho = 1;
    for (const char *codigo : codigos)
        ancho = std::max(ancho, nombre(QLatin1String(codigo)).size());
    if (campo.displayWidth() == int(ancho))
        return false;
    campo.setDisplayWidth(int(ancho));
    return true;
}

void PresentacionDeInforme(data::DataSet &dataSet)
{
    const auto *descriptores = dynamic_cast<const DescriptoresCampos *>(&dataSet);
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        data::Field *f = dataSet.field(i);
        if (f->onGetText)
            continue;
        // The descriptor goes first: a timestamp that has one is shown through the formatter and
        // gets no date mask.
        if (descriptores && descriptores->GetqnCampo(f))
            f->onGetText = ObtenerTextoCampo;
        else if (f->dataType() == data::FieldType::DateTime && f->displayFormat().isEmpty())
            f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    }
}
