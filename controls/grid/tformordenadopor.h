#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

//! "  Ordenado Por": the sort criteria of an accumulated report. The first criterion the
//! caller puts in OrdenadoPor is fixed by the listing type: it cannot be removed or passed.
class TFormOrdenadoPor : public QDialog
{
    Q_OBJECT
public:
    explicit TFormOrdenadoPor(QWidget *parent = nullptr);

    QListWidget *CamposDisponibles = nullptr;
    QListWidget *OrdenadoPor = nullptr;
    QListWidget *CamposPorDefecto = nullptr;
    //! Hidden sorted list kept for the caller.
    QListWidget *ListaCamposDisponibles = nullptr;
    QRadioButton *Asc = nullptr;
    QRadioButton *Desc = nullptr;
    QPushButton *OrdenAgregarUno = nullptr;
    QPushButton *OrdenAgregarTodos = nullptr;
    QPushButton *OrdenQuitarUno = nullptr;
    QPushButton *OrdenQuitarTodos = nullptr;
    QToolButton *OrdenArriba = nullptr;
    QToolButton *OrdenAbajo = nullptr;
    QPushButton *BitBtnAceptar = nullptr;
    QPushButton *BitBtnCancelar = nullptr;

    //! 0 "Asc", 1 "Desc".
    int AscDes() const;
    void setAscDes(int indice);

    //! What showing does: the first criterion becomes the fixed one.
    void fijarCriterio();
    void agregarUno();
    void agregarTodos();
    void quitarUno();
    void quitarTodos();
    void subir();
    void bajar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int fijos() const;
};
