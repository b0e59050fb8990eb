#pragma once

#include "reports/comun/codigopostalreferencia.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/compras/resumenivas/consultaresumenivas.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QComboBox;
class QMenu;

//! The purchase VAT summary: the company's purchase invoices, one row per invoice (mode 0) or per
//! VAT base, national or intra-community (mode 1), narrowed by supplier, payment method, VAT type,
//! invoice date, series and number, postcode, reference, payment situation and kind of invoice.
//! Every run writes its statements whole and goes on to the print dialog; "Sólo Totales (Resumen)"
//! prints the totals per VAT rate.
class TFormResumenIVAS : public TFormInforme, public FilasCodigoPostalReferencia
{
    Q_OBJECT

public:
    explicit TFormResumenIVAS(QWidget *parent = nullptr);
    ~TFormResumenIVAS() override;

    // Tipo_Entrada: 0 per invoice, 1 per VAT base; written again before each showing.

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *ProveedoresDesde, *ProveedoresHasta;
    QCheckBox *ProveedoresTodos;
    TqnDBEditLookup *FormaPagosDesde, *FormaPagosHasta;
    QCheckBox *FormaPagoTodas;
    QWidget *PanelTiposIVA;
    TqnDBEditLookup *TipoIvasDesde, *TipoIvasHasta;
    QCheckBox *TipoIvasTodos;
    QDateEdit *FechasDesde, *FechasHasta;
    QCheckBox *FechasTodas;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta;
    QLineEdit *NumerosDesde, *NumerosHasta;
    QCheckBox *SeriesTodas;
    TqnRadioGroup *qnRadioGroupSituacion, *RadioGroupTipoDocumentoConsulta, *RadioGroupTipoListado;
    QComboBox *OrdenarPor;
    QPushButton *BotonConfirmar, *SpeedButtonCerrar2;

    // --- Result page ----------------------------------------------------------------------------
    PaginaResultado *Movimientos, *Bases;
    TqnDBGrid *qnDBGridMovimientos, *qnDBGridConDetalleBases;
    QPushButton *SpeedButtonSoloTotales;
    QMenu *PopupMenuConsulta;

    //! The per-base detail and totals and the totals per VAT rate.
    TqnIBQuery *qArticulosStock, *TotalesArticulosStock, *TotalesTiposIVA;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    //! Each activation: the per-base rows reopened with the statement the query holds.
    void FormActivate();
    void BotonConfirmarClick();
    void EstablecerOrdenacion();
    //! "Sólo Totales (Resumen)": the totals per VAT rate printed as listing type 920.
    void SpeedButtonSoloTotalesClick();
    //! A title click: the field remembered and the sort menu shown.
    void MostrarMenuOrdenacion(TqnDBGrid &rejilla, const QString &campo);
    //! A sort item: the remembered field's origin, ascending or descending.
    void OrdenarPorCampo(bool ascendente);
    //! The indicator button: the origins of the chosen columns, in order, ascending.
    void OrdenarPorColumnas(TqnDBGrid &rejilla);

    //! The selection as the controls hold it.
    SeleccionResumenIVAS SeleccionActual() const;
    //! The listing type of the last detail print.
    int TipoListado = 0;
    //! True only while the totals-only print runs.
    bool BasesIVA = false;

    //! How the column order is chosen (tests answer it): by default the dialog.
    static std::function<void(const QStringList &columnas, QStringList &resultado)> ElegirColumnas;

protected:
    bool event(QEvent *e) override;

private:
    void crearSeleccion();
    PaginaResultado *crearPagina(bool bases);
    void construir();
    void asignarOrigenes();
    PeticionListado peticionListado();
    data::DataSet *consultaDe(TqnDBGrid &rejilla) const;

    SeleccionResumenIVAS m_seleccion;
    RangosSeleccion m_rangos;
    ConsultasResumenIVAS m_consultas;
    bool m_ejecutado = false;
    TqnDBGrid *m_rejillaOrden = nullptr;
    QString m_campoOrden;
};

extern QPointer<TFormResumenIVAS> FormResumenIVAS;
