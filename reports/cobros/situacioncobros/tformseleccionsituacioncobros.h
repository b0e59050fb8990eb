#pragma once

#include "reports/cobros/situacioncobros/consultasituacioncobros.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class TFormInforme;
class TqnDBEditLookup;
class TqnRadioGroup;
struct FilaFechas;
struct FilaRango;

//! "Mas > >" of the collections situation: eight code ranges, the invoice-date and due-date
//! ranges and the list type, handed back through `Seleccion()` and the boxes. It reads nothing
//! but its lookups.
class TFormSeleccionSituacionCobros : public QDialog
{
    Q_OBJECT

public:
    //! The lookups are bound to the form's company and group as the form's own are.
    explicit TFormSeleccionSituacionCobros(TFormInforme &formulario);
    ~TFormSeleccionSituacionCobros() override;

    TqnDBEditLookup *ClientesDesde, *ClientesHasta, *AgentesDesde, *AgentesHasta, *SeriesDesde, *SeriesHasta,
        *GruposClientesDesde, *GruposClientesHasta, *TiposClientesDesde, *TiposClientesHasta, *RutasDesde,
        *RutasHasta, *ZonasDesde, *ZonasHasta, *FormasPagoDesde, *FormasPagoHasta;
    QCheckBox *ClientesTodos, *AgentesTodos, *SeriesTodas, *GrupoClientesTodos, *TipoClientesTodos, *RutasTodos,
        *ZonasTodos, *FormasPagoTodas;
    QDateEdit *DateTimePickerFechaFactDesde, *DateTimePickerFechaFactHasta, *DateTimePickerFechavtoDesde,
        *DateTimePickerFechavtoHasta;
    QCheckBox *CheckBoxFechaFactura, *CheckBoxFechaVto;
    TqnRadioGroup *RadioGroupTipoListado;
    QRadioButton *RadioButtonFechaVto;
    QPushButton *BitBtnAceptar, *BitBtnCancelar;

    //! The caller's seeding: the list type, the customers, agents and series boxes, texts, codes
    //! and names, the due-date box and pickers and the four date fields.
    void Cargar(const SeleccionSituacionCobros &s, int tipoListado, bool clientesTodos, bool agentesTodos,
                bool seriesTodas);
    //! The ranges, their names and the dates as the dialog holds them.
    const SeleccionSituacionCobros &Seleccion() const { return m_s; }
    int TipoListado() const;
    //! "&Aceptar": a selection the report's check refuses stays open with "Selección no válida";
    //! otherwise the names of every range whose box is ticked are emptied, then OK.
    void BitBtnAceptarClick();

private:
    SeleccionSituacionCobros m_s;
    //! The dialog's rows, checked as the form checks its own before the run they lead to.
    std::vector<std::unique_ptr<FilaRango>> m_rangos;
    std::vector<std::unique_ptr<FilaFechas>> m_fechas;
};
