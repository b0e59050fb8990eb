#pragma once

#include "reports/cobros/cobrospagosbanco/consultacobrospagosbanco.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/tforminforme.h"

#include <QPointer>

class QDateEdit;
class QTabWidget;
class TqnRadioGroup;

//! The collections and payments by bank: what went through the company's banks in a date range,
//! the collection movements of its customers on the page "Cobros", the paid payment documents
//! and the purchase advances without document on the page "Pagos". The movement type chooses the
//! sources and the collection states. Every successful run goes on to the print dialog (listing
//! type 250), which prints all of them with a running balance per bank.
class TFormSituacionCobrosPagosPorBanco : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormSituacionCobrosPagosPorBanco(QWidget *parent = nullptr);
    ~TFormSituacionCobrosPagosPorBanco() override;

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *ClientesDesde, *ClientesHasta;
    QCheckBox *CBClientesTodos;
    TqnDBEditLookup *ProveedoresDesde, *ProveedoresHasta;
    QCheckBox *CBProveedoresTodos;
    TqnDBEditLookup *qnDBEditLookupBancoDesde, *qnDBEditLookupBancoHasta;
    QCheckBox *CBBancosTodos;
    TqnDBEditLookup *qnDBEditLookupCarteraDesde, *qnDBEditLookupCarteraHasta;
    QCheckBox *CBCarterasTodas;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta;
    QCheckBox *SeriesTodas;
    QDateEdit *qnDBDateTimePickerFechasDesde, *qnDBDateTimePickerFechasHasta;
    QCheckBox *CBFechasTodas;
    TqnRadioGroup *RGTiposDocumentos;
    QPushButton *BotonConfirmar, *SpeedButtonCerrar2;

    // --- Result page ---------------------------------------------------------------------------
    QWidget *TabSheetDetalle;
    QTabWidget *PageControlDetalle;
    QWidget *TabSheetCobros, *TabSheetPagos;
    TqnDBGrid *qnDBGridCobros, *qnDBGridPagos;
    QPushButton *SpeedButtonListadoConsulta, *SpeedButtonExcel, *SpeedButton1, *SpeedButtonCerrar;

    void FormShow() override;
    //! "  OBTENER EL LISTADO": the load, then the print dialog (not after a failed load).
    void BotonConfirmarClick();
    //! Reads the sources of the movement type: the collections into their query, the payment
    //! documents and advances into the payments table.
    void CargarCobrosPagosPorBanco();
    //! "Listado": the print table with its running balance per bank, handed to the print dialog
    //! (type 250), closed afterwards.
    void ImprimirCobrosPagos();
    //! A title click on a grid: that grid's rows sorted by the field, the current row kept.
    void OrdenarCobros(const QString &campo);
    void OrdenarPagos(const QString &campo);

    //! The selection as the form holds it.
    SeleccionCobrosPagosBanco Seleccion() const;

private:
    void crearSeleccion();
    void crearDetalle();
    void enlazarCodigo(TqnDBEditLookup *desde, TqnDBEditLookup *hasta, QString *inicio, QString *fin,
                       bool soloConFoco);

    SeleccionCobrosPagosBanco m_seleccion;
    //! The selection of the last load (the collections' re-sort reads it).
    SeleccionCobrosPagosBanco m_cargada;
};

extern QPointer<TFormSituacionCobrosPagosPorBanco> FormSituacionCobrosPagosPorBanco;
