#pragma once

#include "reports/cobros/situacioncobros/consultasituacioncobros.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class TFormInforme;
class TqnDBEditLookup;
class TqnRadioGroup;

//! "Mas > >" of the collections situation: eight code ranges, the invoice-date and due-date
//! ranges and the list type, handed back through `Seleccion()` and the boxes. It reads nothing
//! but its lookups.
class TFormSeleccionSituacionCobros : public QDialog
{
    Q_OBJECT

public:
    //! The lookups are bound to the form's company and group as the form's own are.
    explicit TFormSeleccionSituacionCobros(TFormInforme &formulario);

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
    //! "&Aceptar": the names of every range whose box is ticked are emptied, then OK.
    void BitBtnAceptarClick();

private:
    SeleccionSituacionCobros m_s;
};
