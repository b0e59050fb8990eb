#pragma once

#include "controls/editing/etiquetasfoco.h"
#include "controls/editing/tecleofecha.h"

#include <QDateTimeEdit>

#include <functional>

class EnlaceCampo;
namespace data { class DataSource; }

//! Date picker of a dataset field with a drop-down calendar. Enter and Down move on, Up
//! back; F3 opens the calendar. A click selects the day, month or year under it, so digits typed
//! next replace that part; digits typed over the whole text (Ctrl+A) start again at the day.
//! "15/01/2026" and "15012026" type the same date.
class TqnDBDateTimePicker : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit TqnDBDateTimePicker(QWidget *parent = nullptr);

    bool EnterToTab = true;
    EtiquetasFoco etiquetas{false};
    //! Two-digit years typed are read in the hundred years from this one.
    int EpocaDosDigitos = 2000;

    void setDataSource(data::DataSource *fuente);
    void setDataField(const QString &campo);
    EnlaceCampo &enlace() const { return *m_enlace; }
    void abrirCalendario();
    //! Reads a typed date; a two-digit year falls in the hundred years from EpocaDosDigitos.
    QDateTime dateTimeFromText(const QString &text) const override;

    std::function<void(int &key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void mostrar();

    EnlaceCampo *m_enlace;
    bool m_mostrando = false;
    TecleoFecha m_tecleo; //!< typing by parts, as every date edit of the program
};
