#pragma once

#include "reports/cobros/cobrosdia/consultacobrosdia.h"
#include "reports/cobros/cobrosdia/periodocobros.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class TqnRadioGroup;

//! The collections of the day, week or month: the collection movements registered in one period
//! (a day, a week of the current month, a month or a free range), narrowed by customer, bank,
//! portfolio, agent, payment method and invoice series and by movement type, listed in one of
//! four kinds by code or name. Every run goes on to the print dialog (listing type 251).
class TFormListadoCOBROSDELDIA : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormListadoCOBROSDELDIA(QWidget *parent = nullptr);
    ~TFormListadoCOBROSDELDIA() override;

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *ClientesDesde, *ClientesHasta;
    QCheckBox *CBClientesTodos;
    TqnDBEditLookup *qnDBEditLookupBancoDesde, *qnDBEditLookupBancoHasta;
    QCheckBox *CBBancosTodos;
    TqnDBEditLookup *qnDBEditLookupCarteraDesde, *qnDBEditLookupCarteraHasta;
    QCheckBox *CBCarterasTodas;
    TqnDBEditLookup *AgentesDesde, *AgentesHasta;
    QCheckBox *AgentesTodos;
    TqnDBEditLookup *FormasPagoDesde, *FormasPagoHasta;
    QCheckBox *FormasPagoTodas;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta;
    QCheckBox *SeriesTodas;
    TqnRadioGroup *suiRadioGroupFechas;
    QDateEdit *DateTimePickerDia;
    QComboBox *suiComboBoxSemana, *suiComboBoxMes;
    QDateEdit *DateTimePickerFechaDesde, *DateTimePickerFechaHasta;
    TqnRadioGroup *RGTiposDocumentos, *RadioGroupTipoListado;
    QComboBox *OrdenarPor;
    QPushButton *BotonConfirmar, *SpeedButtonCerrar2;

    // --- Result page ---------------------------------------------------------------------------
    QWidget *TabSheetDetalle;
    TqnDBGrid *qnDBGridCobros;
    QPushButton *BotonColumnas, *SpeedButtonListadoConsulta, *SpeedButtonExcel, *SpeedButton1;
    PaginaResultado *Detalle;

    //! The period and the session's company and group, read on showing.
    QDateTime FechaInicio, FechaFin;
    int Empresa = 0, GrupoEmpresas = 0;

    void FormShow() override;
    //! "  OBTENER EL LISTADO": the statement written whole and opened, then the print dialog.
    void BotonConfirmarClick();
    //! Writes the whole statement of the collections into the query of the report-engine module.
    void PrepararConsultaCobros();
    //! The period rule of the control touched last; a period the calendar does not have shows a
    //! notice and keeps the period as it was.
    void CambiarPeriodo(ControlPeriodo control);
    //! The selection as the form holds it.
    SeleccionCobrosDia Seleccion() const;

private:
    void crearSeleccion();
    void crearDetalle();
    PeticionListado peticionListado();

    SeleccionCobrosDia m_seleccion;
    bool m_iniciando = false;
};

extern QPointer<TFormListadoCOBROSDELDIA> FormListadoCOBROSDELDIA;
