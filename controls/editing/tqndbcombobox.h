#pragma once

#include "controls/editing/etiquetasfoco.h"

#include <QComboBox>

#include <functional>

class EnlaceCampo;
namespace data { class DataSource; }

//! Drop-down list of fixed texts for a dataset field; Enter moves on as Tab does.
class TqnDBComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TqnDBComboBox(QWidget *parent = nullptr);

    bool EnterToTab = true;
    EtiquetasFoco etiquetas;

    void setDataSource(data::DataSource *fuente);
    void setDataField(const QString &campo);
    EnlaceCampo &enlace() const { return *m_enlace; }

    std::function<void(int &key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    //! The text written to the field for an item; the lookup combo writes its key instead.
    virtual QString valorItem(int indice) const;
    virtual int indiceDeValor(const QString &valor) const;
    void mostrar();

    EnlaceCampo *m_enlace;
    bool m_mostrando = false;
};
