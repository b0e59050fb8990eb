#pragma once

#include "controls/editing/etiquetasfoco.h"

#include <QLineEdit>

#include <functional>

class EnlaceCampo;
namespace data { class DataSource; }

//! Single-line edit of a dataset field. Enter and Down move on as Tab does, Up back as
//! Shift+Tab; its caption labels light up while it has the focus; in a floating-point field
//! "." and "," give the decimal separator, once.
class TqnDBEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TqnDBEdit(QWidget *parent = nullptr);

    bool EnterToTab = true;
    EtiquetasFoco etiquetas;
    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignment(Qt::Alignment a) { QLineEdit::setAlignment(a); }

    void setDataSource(data::DataSource *fuente);
    void setDataField(const QString &campo);
    EnlaceCampo &enlace() const { return *m_enlace; }

    //! The form's key handler: sees the keys the edit handles too; a key set to 0 is consumed.
    std::function<void(int &key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void mostrar();
    bool campoFlotante() const;

    EnlaceCampo *m_enlace;
};
