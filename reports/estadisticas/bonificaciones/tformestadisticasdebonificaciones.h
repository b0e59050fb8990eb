#pragma once

#include "reports/comun/panelperiodo.h"
#include "reports/comun/tforminforme.h"
#include "reports/estadisticas/bonificaciones/seleccionbonificaciones.h"
#include "reports/estadisticas/comun/periodoestadisticas.h"

#include <QPointer>

#include <functional>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QSpinBox;
class TFormQREstadisticaBonificaciones;
class TqnIBStoredProc;
class TqnRadioGroup;
namespace data {
class IBTransaction;
}

//! "Cálculo bonificaciones Cliente": the bonuses customers earn on their sales of a period. The
//! selection (eight code ranges, the year and its period, always read as whole months, the
//! invoiced state and a subtitle) goes to the server's bonus calculation, which leaves its result
//! in a table shared by every user; the report on that table is then previewed, read on the
//! calculation's own transaction. No grid, no
//! Excel, no stored listings: the preview is the only output. Before each run a menu at the mouse
//! asks whether each customer starts a new page; leaving it without a choice keeps the last one.
class TFormEstadisticasDeBonificaciones : public TFormInforme
{
    Q_OBJECT
public:
    explicit TFormEstadisticasDeBonificaciones(QWidget *parent = nullptr);
    ~TFormEstadisticasDeBonificaciones() override;

    //! What the calculation and the report are run with; kept between runs.
    SeleccionBonificaciones Campos;

    // --- Selection page ------------------------------------------------------------------------
    QLineEdit *qnDBEditSubtitulo;
    QSpinBox *RxSpinEditAnio;
    QCheckBox *CheckBoxFechasTodos;
    TqnRadioGroup *suiRadioGroupFechas;
    QComboBox *suiComboBoxMes, *suiComboBoxTrimestre, *suiComboBoxSemestre;
    QDateEdit *qnDBDateTimePickerFechaInicial, *qnDBDateTimePickerFechaFinal;
    TqnRadioGroup *Facturados;
    QPushButton *BotonConfirmar, *SpeedButtonCerrar;
    QMenu *PopupMenuSaltoPaginaCliente;
    QAction *SaltopginaalCambiarCliente1, *Informetodoseguido1;

    //! The server's calculation.
    TqnIBStoredProc *sCalculoBonificacionesCliente;
    //! The report while it exists.
    TFormQREstadisticaBonificaciones *QRListado = nullptr;


    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    void CheckBoxFechasTodosClick();
    void suiRadioGroupFechasClick();
    //! The period as the controls hold it ("Especificar" as whole months).
    PeriodoEstadisticas Periodo() const;
    //! The period into the two date pickers.
    void CalcularFechasPeriodo();
    //! "  OBTENER EL LISTADO": the check, the page-break menu, the calculation and the preview.
    void BotonConfirmarClick();
    //! The selection into the server's calculation, run on the run's own transaction (the
    //! session's when there is none). False when it failed: that is shown, and nothing is printed.
    bool PasarParametrosBonificaciones();
    //! Creates the report and, with `Previsualizar`, previews and frees it.
    void LanzarListado(bool Previsualizar);

private:
    void crearSeleccion();
    void leerSeleccion();

    RangosSeleccion m_rangos;
    PanelPeriodo m_periodo;
    //! The transaction of the run under way (calculation and report), null between runs.
    data::IBTransaction *m_calculo = nullptr;
};

extern QPointer<TFormEstadisticasDeBonificaciones> FormEstadisticasDeBonificaciones;
