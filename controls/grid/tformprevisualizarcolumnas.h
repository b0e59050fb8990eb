#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

//! "Columnas a visualizar": a check list of the report's columns. The caller fills
//! ListaInicial (the design columns), calls Inicializar with the grid's current columns,
//! shows it and on OK reads ListaResultado.
class TFormPrevisualizarColumnas : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPrevisualizarColumnas(QWidget *parent = nullptr);

    QStringList ListaInicial;
    QStringList ListaResultado;
    bool CargarComisionesPorDefectoSN = false;

    void Inicializar(const QStringList &columnas);
    void CheckOpciones(bool marcar);

    QListWidget *suiCheckListBoxColumnas = nullptr;
    QPushButton *qnBotonSeleccionarTodos = nullptr;
    QPushButton *qnBotonEliminarSeleccion = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtnAceptar = nullptr;
    QPushButton *BitBtnCancelar = nullptr;

private:
    void aceptar();
    void valoresPorDefecto();

    QStringList ListaAux;
};
