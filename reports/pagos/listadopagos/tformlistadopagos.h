#pragma once

#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/pagos/listadopagos/consultapagos.h"

#include <QPointer>
#include <QStringList>

class QPlainTextEdit;

//! The supplier payment due dates: the open forecasts of the company's purchase invoices and the
//! payment documents issued for them, merged into one list. The selection page narrows them by
//! supplier, bank, invoice series and number, due date and issue date, state and currency; "
//! OBTENER EL LISTADO" fills the list in one of seven orders and goes on to the print dialog, whose
//! listing type follows the order.
class TFormListadoPagos : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormListadoPagos(QWidget *parent = nullptr);
    ~TFormListadoPagos() override;

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *ProveedoresDesde, *ProveedoresHasta;
    QCheckBox *ProveedoresTodos;
    TqnDBEditLookup *qnDBEditLookupBancoDesde, *qnDBEditLookupBancoHasta;
    QCheckBox *CheckBoxBancosTodos;
    QDateEdit *qnDBDateTimePickerFechaInicial, *qnDBDateTimePickerFechaFinal;
    QCheckBox *CheckBoxFechasTodas;
    QDateEdit *qnDBDateTimePickerFechaEmisionInicial, *qnDBDateTimePickerFechaEmisionFinal;
    QCheckBox *CheckBoxFechasEmisionTodas;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta;
    QLineEdit *qnDBEditNumeroAlbaranInicio, *qnDBEditNumeroAlbaranFin;
    QCheckBox *SeriesTodas;
    TqnRadioGroup *RadioGroupImprimir, *RadioGroupMoneda, *RadioGroupOrdenar;
    QPlainTextEdit *MemoExplicacion;
    QPushButton *BotonConfirmar, *SpeedButtonCerrar2;

    // --- Result page ---------------------------------------------------------------------------
    QWidget *TabSheetDetalle;
    TqnDBGrid *qnDBGridEstadisticasMensuales;
    QPushButton *BotonColumnas, *SpeedButtonListadoConsulta, *SpeedButtonExcel, *SpeedButtonCerrar;

    //! The form's two queries: open forecasts and issued documents.
    TqnIBQuery *qVtosFacturasCompra, *qDocumentosEmitidos;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    //! "  OBTENER EL LISTADO": the run, then the print dialog.
    void BotonConfirmarClick() { ConfirmarListado(); }
    //! Builds and opens the two queries (the forecasts not when only paid documents are asked for).
    void PrepararQuerys();
    //! Merges the queries into the memory table, sorts it and sets its display currency.
    void CargarVencimientosPagos();
    void RadioGroupOrdenarClick();

    //! The selection as the form keeps it.
    const SeleccionPagos &Seleccion() const { return m_seleccion; }
    //! The chosen order.
    const OrdenPagos &OrdenActual() const;
    //! The currency the amounts are shown in.
    int Moneda = 0;
    //! The result page.
    PaginaResultado *Detalle;
    //! The grid's layout file.
    static QString FicheroRejillaPagos();

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void crearSeleccion();
    void crearDetalle();
    void serieConfirmada(bool desde);
    void construirVencimientos();
    void limpiarSeries();
    SeleccionPagos seleccionActual() const;
    PeticionListado peticionListado();

    SeleccionPagos m_seleccion;
};

extern QPointer<TFormListadoPagos> FormListadoPagos;
