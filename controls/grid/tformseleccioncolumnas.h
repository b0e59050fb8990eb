#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

//! "Seleccionar Columnas": two lists, the available titles and the chosen ones, each with a
//! parallel list of values that the buttons move along with the titles.
class TFormSeleccionColumnas : public QDialog
{
    Q_OBJECT
public:
    //! Result of "Valores Por Defecto": neither OK nor cancel.
    static constexpr int ResultadoPorDefecto = 2;

    explicit TFormSeleccionColumnas(QWidget *parent = nullptr);

    QStringList ValoresActuales;
    QStringList ValoresVisualizo;
    bool ValoresVisualizar = false;

    QListWidget *ListBoxTotal = nullptr;
    QListWidget *ListBoxSeleccionados = nullptr;
    QLabel *LabelColDisponibles = nullptr;
    QLabel *LabelColVisualizar = nullptr;
    QPushButton *ButtonPasaraVisualizar = nullptr;
    QPushButton *ButtonPasaraVisualizarTodas = nullptr;
    QPushButton *ButtonPasaraDefecto = nullptr;
    QPushButton *ButtonPasaraDefectoTodas = nullptr;
    QToolButton *SpeedButtonArriba = nullptr;
    QToolButton *SpeedButtonAbajo = nullptr;
    QPushButton *BitBtnAceptar = nullptr;
    QPushButton *BitBtnCancelar = nullptr;
    QPushButton *BitBtnValoresPorDefecto = nullptr;

    void pasarUno(bool aVisualizar);
    void pasarTodos(bool aVisualizar);
    void mover(int paso);

protected:
    void showEvent(QShowEvent *event) override;
};
