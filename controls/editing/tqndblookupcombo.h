#pragma once

#include "controls/editing/tqndbcombobox.h"

namespace data { class DataSet; }

//! Drop-down list of the rows of a lookup dataset: shows one field, writes the key field of
//! the chosen row into the bound field; Enter moves on as Tab does.
class TqnDBLookupCombo : public TqnDBComboBox
{
    Q_OBJECT
public:
    explicit TqnDBLookupCombo(QWidget *parent = nullptr);

    //! Fills the list from the dataset's rows (read once, the cursor left where it was).
    void setLookup(data::DataSet *lista, const QString &campoMostrado, const QString &campoClave);

protected:
    QString valorItem(int indice) const override;
    int indiceDeValor(const QString &valor) const override;
};
