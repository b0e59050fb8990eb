#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

class DescriptoresCampos;
namespace data {
class DataSet;
}

namespace data {
class Field;
}

//! The column layouts of the data modules: sets the display descriptor of one field, when the
//! dataset has it, with the settings every layout shares (access level kept, "*" for a hidden
//! value, no text before, formatting on), and shows the field's text through it.
void FormatoCampo(data::DataSet &dataSet, const QString &campo, int tipo, double cambio, int decimales,
                  const QString &textoPosterior = QString());

//! As FormatoCampo, but the field keeps showing its plain text (the descriptor is there for the
//! shared formatter, printed listings and exports). Returns the field, or null when the dataset
//! has no such field or no descriptors yet. `acceso` -1 keeps the field's access level.
data::Field *DescriptorCampo(data::DataSet &dataSet, const QString &campo, int tipo, double cambio, int decimales,
                             const QString &textoPosterior = QString(), bool separadorMiles = true,
                             int acceso = -1);

//! Shows a field's text through the shared formatter without changing its descriptor.
void TextoPorDescriptor(data::DataSet &dataSet, const QString &campo);
//! Shows the text of every data field through the shared formatter but the listed ones
//! (matched without regard to case).
void TextoPorDescriptorSalvo(data::DataSet &dataSet, const QStringList &excepto);

//! A field of one-letter codes shown by their names: `nombre` gives the name of a code (the
//! field's value, trimmed), and the field's display width becomes that of the longest name among
//! `codigos`, so that a grid opens the column wide enough for them. True when the width changed.
bool NombresDeCodigos(data::Field &campo, QString (*nombre)(const QString &), std::initializer_list<const char *> codigos);

//! What a report form gives the datasets it prints, for a dataset printed outside its report (the
//! listings maintenance's "Ver"): every field with a display descriptor shows its text through
//! it, and a date read as a timestamp without a display format prints its date alone, as the
//! reports' statements give their dates.
void PresentacionDeInforme(data::DataSet &dataSet);
