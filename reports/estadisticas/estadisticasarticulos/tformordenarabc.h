#pragma once

#include "reports/estadisticas/estadisticasarticulos/rankingabc.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class TqnRadioGroup;

//! "Ordenación ABC": the measure the ABC ranking sorts by, its direction, the classification, the
//! class totals alone (only with a class) and the export of the ranking to Excel instead of the
//! printed report. The caller reads the choices once the dialog is closed, however it closes.
class TFormOrdenarABC : public QDialog
{
    Q_OBJECT
public:
    explicit TFormOrdenarABC(QWidget *parent = nullptr);

    TqnRadioGroup *RadioGroupCamposabc, *RadioGroupOrden, *RadioGroupAgrupadoPor;
    QCheckBox *CheckBoxSoloTotales, *CheckBoxExportarExcell;
    QPushButton *BitBtnAceptar;

    //! "Mostrar sólo Totales" is offered only with a class; its tick is kept.
    void RadioGroupAgrupadoPorClick();
    //! The choices as they stand.
    EleccionABC Eleccion() const;

    //! Shows the dialog (tests answer it); by default modally.
    static std::function<int(TFormOrdenarABC &dialogo)> EjecutarDialogo;
    int Ejecutar();
};
