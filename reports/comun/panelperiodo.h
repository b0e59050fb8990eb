#pragma once

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QSpinBox;
struct FilaFechas;
class QWidget;
class TFormInforme;
class TqnRadioGroup;

//! The period of a statistics selection: "Año" with its spin edit and "Todo el año", the radio
//! group "  Periodo  " ("Mes", "Trimestre", "Semestral", "Especificar"; nothing chosen and
//! disabled at first), the hidden lists of months, quarters and halves (first item chosen) and
//! the two hidden date pickers, all with the hint on whole months.
struct PanelPeriodo
{
    QGroupBox *Panel = nullptr;
    QSpinBox *Anio = nullptr;
    QCheckBox *TodoElAnio = nullptr;
    TqnRadioGroup *Periodo = nullptr;
    QComboBox *Mes = nullptr, *Trimestre = nullptr, *Semestre = nullptr;
    QDateEdit *Desde = nullptr, *Hasta = nullptr;
    //! The pickers' row of the form's check.
    FilaFechas *Fechas = nullptr;

    //! Writes the controls into a form's members of its own names.
    void Publicar(QSpinBox *&anio, QCheckBox *&todoElAnio, TqnRadioGroup *&periodo, QComboBox *&mes,
                  QComboBox *&trimestre, QComboBox *&semestre, QDateEdit *&desde, QDateEdit *&hasta) const
    {
        anio = Anio;
        todoElAnio = TodoElAnio;
        periodo = Periodo;
        mes = Mes;
        trimestre = Trimestre;
        semestre = Semestre;
        desde = Desde;
        hasta = Hasta;
    }
    //! Shows the list of the chosen period (both pickers for "Especificar") and hides the others.
    void MostrarEleccion() const;
    //! A click on "Todo el año": ticked, no period chosen and the group disabled; unticked, the
    //! group enabled with "Mes" chosen. The lists follow.
    void MarcarTodoElAnio() const;
};

//! The panel, its controls named RxSpinEditAnio, CheckBoxFechasTodos, suiRadioGroupFechas,
//! suiComboBoxMes, suiComboBoxTrimestre, suiComboBoxSemestre and the pickers as given. The pickers
//! are a date range "Periodo" of the form's check, applied while the panel shows and "Especificar"
//! is chosen, compared by whole months as the statements read them (a report whose statement
//! reads the days for some listings says so in the row's `porMeses`).
PanelPeriodo CrearPanelPeriodo(TFormInforme &f, QWidget *padre, const char *desde, const char *hasta);
