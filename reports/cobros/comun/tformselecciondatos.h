#pragma once

#include "reports/cobros/comun/consultavencimientosdias.h"
#include "reports/cobros/comun/repartovencimientos.h"
#include "reports/comun/tforminforme.h"

#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class PeticionListado;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TqnRxMemoryData;

//! What the spread gives, written into the collections module's memory tables: the summary
//! table and the six detail tables are emptied and filled in the spread's order, with their
//! controls off while filling. The tables are opened when closed.
void VolcarReparto(const repartovencimientos::Reparto &reparto, TqnRxMemoryData &resumen,
                   const std::array<TqnRxMemoryData *, 6> &pestanas);

//! The base of the due-date bucket reports (collection planning and debt ageing): a summary
//! page with one row per customer, a page of six detail tabs with one row per due date whose day
//! limits are edited in boxes over the tab headers, four code ranges, the reference date, the
//! currency pair and printing of the summary or the visible tab. Never shown by itself.
class TFormSeleccionDatos : public TFormInforme
{
    Q_OBJECT

public:
    using Sentido = repartovencimientos::Sentido;

    //! The report of that direction: its name, captions, help page, summary columns and listings
    //! come from the direction.
    TFormSeleccionDatos(QWidget *parent, Sentido sentido);
    ~TFormSeleccionDatos() override;

    // --- Result pages -----------------------------------------------------------------------------
    QWidget *TabSheetClientes, *TabSheetDocumentosPendientes;
    TqnDBGrid *qnDBGridDatosCobroPorCliente;
    QTabWidget *PageControlVisualizarDatosPorFechaDoc;
    //! The grids of detail tabs 0 to 5.
    std::array<TqnDBGrid *, 6> RejillasDetalle{};
    QLineEdit *EditDias30Doc, *EditDias60Doc, *EditDias90Doc, *EditDias120Doc, *EditDiasMas120Doc;

    // --- Bottom panel ------------------------------------------------------------------------------
    TqnDBEditLookup *qnDBEditLookupClienteDesde, *qnDBEditLookupClienteHasta, *qnDBEditLookupAgentesDesde,
        *qnDBEditLookupAgentesHasta, *qnDBEditLookupZonaDesde, *qnDBEditLookupZonaHasta, *qnDBEditLookupRutaDesde,
        *qnDBEditLookupRutaHasta;
    QCheckBox *ClientesTodos, *AgentesTodos, *ZonasTodos, *RutasTodos;
    QDateEdit *DateTimePickerFechaActual;
    QCheckBox *CheckBoxConsolidarEmpresas;
    QPushButton *ObtenerListado, *SpeedButtonListado, *SpeedButtonCerrar, *SpeedButtonEuros, *SpeedButtonPesetas;

    // --- State -------------------------------------------------------------------------------------
    //! What "Listado" prints: 0 the planning summary, 1 the ageing summary, 2 the visible tab.
    int TipoListado = 0;
    //! The tab printed: 0-5 planning tabs, 6-11 ageing tabs.
    int TipoListadoPorFecha = 0;
    QStringList OrdenColumnasDefecto;
    QString StringColumnasDefecto;
    //! The rows of the last run, read once from the procedure; re-bucketed without a new query.
    std::vector<repartovencimientos::FilaVencimiento> FilasLeidas;
    //! True once a run read the procedure (the query stays open after it).
    bool ConsultaAbierta = false;
    //! The totals of the six tabs after the last bucketing.
    std::array<repartovencimientos::TotalesPestana, 6> Totales{};
    //! The range codes as the lookups hold them.
    const RangosSeleccion &Rangos() const { return m_rangos; }

    // --- Steps -------------------------------------------------------------------------------------
    void FormShow() override;
    //! The statement of the next run (ranges, company or -1 for the consolidated group).
    ConsultaLineas PrepararConsulta() const;
    //! One run: busy panel, the procedure read, the bucketing, the summary page shown. A failure
    //! is shown and answers false; the tables keep their rows then.
    bool CargarVencimientos();
    //! The bucketing on the rows already read; nothing before the first run. False (after the
    //! message) when a day-limit box holds no whole number.
    bool Repartir();
    //! "Obtener Listado": the run, then "Listado" when it succeeded.
    void BotonConfirmarClick();
    //! "Listado": the summary or the visible tab of the report's own listings, then the print
    //! dialog.
    void SpeedButtonListadoClick();
    //! The reference date chosen (the calendar closed, or Enter in the picker).
    virtual void FechaReferenciaElegida() = 0;
    //! The print contract of `TipoListado` / `TipoListadoPorFecha`.
    PeticionListado EjecutarListado();
    //! The currency pair.
    void VerMonedaEmpresa();
    void VerMonedaSecundaria();
    //! The amounts shown in `moneda`, the pair's buttons following, the visible footer redrawn.
    void MostrarEnMoneda(int moneda);
    //! Display descriptors of every table for the pair (stored, shown).
    void AplicarFormatoMoneda(int MonedaEmpresa, int MonedaDivisa);
    //! The form activated: amounts back to the company currency, and the buttons with them.
    void FormActivate();
    //! The detail tab changed (also after a bucketing and a currency switch): footer and bold box.
    void CambioPestanaDetalle();
    //! The footer of a tab from its totals, in the shown currency.
    void PieDetalle(int pestana);
    //! A title click: the grid's memory table sorted on the field.
    void OrdenarPorTitulo(TqnDBGrid &rejilla, const QString &campo);
    //! The day limits as the boxes hold them; false when one is not a whole number.
    bool LeerLimites(repartovencimientos::LimitesDias &limites) const;
    //! The summary table of the form and the six detail tables.
    TqnRxMemoryData *TablaResumen() const;
    std::array<TqnRxMemoryData *, 6> TablasDetalle() const;
    //! How many times the procedure was opened (each run reads it once).
    int LecturasProcedimiento = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    //! Builds the pages and the bottom panel; the descendant's constructor calls it.
    void Construir();
    const Sentido m_sentido;

private:
    void crearDetalle();
    void crearPanelInferior();
    void leerProcedimiento();
    RangosSeleccion m_rangos;
};
