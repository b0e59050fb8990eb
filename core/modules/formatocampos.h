#pragma once

#include <QString>

class DescriptoresCampos;
namespace data {
class DataSet;
}

//! The column layouts of the data modules: sets the display descriptor of one field, when the
//! dataset has it, with the settings every layout shares (access level kept, "*" for a hidden
//! value, no text before, thousands grouping), and shows the field's text through it.
void FormatoCampo(data::DataSet &dataSet, const QString &campo, int tipo, double cambio, int decimales,
                  const QString &textoPosterior = QString());

//! Shows a field's text through the shared formatter without changing its descriptor.
void TextoPorDescriptor(data::DataSet &dataSet, const QString &campo);
