/*
 * Fills the combo with one item per lookup row, the shown field as its text and the key field as
 * its item data. The two overrides translate between item index and key through that data.
 */
#include "controls/editing/tqndblookupcombo.h"

#include "platform/dataset/dataset.h"

TqnDBLookupCombo::TqnDBLookupCombo(QWidget *parent) : TqnDBComboBox(parent) {}

void TqnDBLookupCombo::setLookup(data::DataSet *lista, const QString &campoMostrado, const QString &campoClave)
{
    m_mostrando = true;
    clear();
    if (lista && lista->isActive()) {
        data::Field *mostrado = lista->fieldByName(campoMostrado);
        data::Field *clave = lista->fieldByName(campoClave);
        for (int fila = 0; fila < lista->displayRowCount(); ++fila) {
            data::ActiveRecordScope scope(*lista, fila);
            addItem(mostrado->displayText(), clave->text());
        }
    }
    m_mostrando = false;
    mostrar();
}

QString TqnDBLookupCombo::valorItem(int indice) const { return itemData(indice).toString(); }

// Gives -1 when no item holds the key.
int TqnDBLookupCombo::indiceDeValor(const QString &valor) const { return findData(valor); }
