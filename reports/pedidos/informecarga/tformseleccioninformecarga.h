#pragma once

#include <QDialog>

class QPushButton;
class TFormInformeCarga;
class TqnDBGrid;

//! The load report's pre-selection: the documents of the selection, one row each, all ticked;
//! the user unticks those not to be loaded. It edits the report's list through its data source.
class TFormSeleccionInformeCarga : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSeleccionInformeCarga(TFormInformeCarga &informe, QWidget *parent = nullptr);

    TqnDBGrid *qnDBGridSeleccion;
    QPushButton *qnBotonSeleccionarTodos, *qnBotonEliminarSeleccion, *BitBtnFacturar;

    //! Every row ticked (1) or unticked (0).
    void MarcarTodos(int valor);

private:
    TFormInformeCarga &m_informe;
};
