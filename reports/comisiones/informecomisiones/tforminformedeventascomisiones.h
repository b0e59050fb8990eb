#pragma once

#include "reports/comisiones/informecomisiones/acumulacioncomisiones.h"
#include "reports/comisiones/informecomisiones/consultacomisiones.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"

#include <QPointer>

#include <array>
#include <functional>

class QComboBox;
class QDialog;
class QRadioButton;
class TqnRadioGroup;
struct ArgumentosSeleccion;

//! The agents' commission report on sales delivery notes. Its selection page narrows the notes by
//! one agent, customers, routes, zones, delivery dates, series, numbers, families, articles and
//! the invoicing and collection state; six layouts show the commissions added up per agent, per
//! agent and family, per agent, family and article, per agent and customer, or list the delivery
//! notes or their lines with each agent's commission. The first run of each showing prints.
class TFormInformeDeVentasComisiones : public TFormInforme
{
    Q_OBJECT
    Q_PROPERTY(bool ComisionesSN MEMBER ComisionesSN)

public:
    explicit TFormInformeDeVentasComisiones(QWidget *parent = nullptr);
    ~TFormInformeDeVentasComisiones() override;

    // Tipo_Entrada: 0 before the first run; then 1 for layouts 0 to 3, 2 for layout 4, 3 for layout 5.
    //! Written by the opener before the form shows.
    bool ComisionesSN = false;

    // --- Selection page --------------------------------------------------------------------------
    QRadioButton *AlbaranesTodo, *AlbaranesSinFacturar, *AlbaranesFacturados;
    QRadioButton *SituacionTodos, *SituacionCobrados, *SituacionPendientes;
    TqnDBEditLookup *AgentesDesde;
    QCheckBox *AgentesTodos;
    TqnDBEditLookup *ClientesDesde, *ClientesHasta;
    QCheckBox *ClientesTodos;
    TqnDBEditLookup *RutasDesde, *RutasHasta;
    QCheckBox *RutasTodos;
    QDateEdit *FechasDesde, *FechasHasta;
    QCheckBox *FechasTodas;
    TqnDBEditLookup *qnDBEditLookupZonaDesde, *qnDBEditLookupZonaHasta;
    QCheckBox *CheckBoxZonasTodos;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta, *AlbaranesDesde, *AlbaranesHasta;
    QCheckBox *SeriesTodas, *AlbaranesTodos;
    TqnDBEditLookup *FamiliasDesde, *FamiliasHasta, *ArticulosDesde, *ArticulosHasta;
    QCheckBox *FamiliasTodas, *ArticulosTodos;
    QPushButton *qnBotonSeleccionAmpliada;
    TqnRadioGroup *RadioGroupTipoListado;
    QComboBox *ComboBoxOtrosClientes;
    QPushButton *BotonConfirmar, *qnButtonHojaResumen, *qnBotonCerrar2;

    // --- Result pages --------------------------------------------------------------------------
    //! "Detalle" (one page per accumulation grid, the one of the layout shown) and "Detalle
    //! Albaranes " (the delivery notes or their lines).
    QWidget *TSDetalleArticulo, *TSDetalleAlbaran;
    TqnDBGrid *qnDBGridAgentes, *qnDBGridFamilias, *qnDBGridArticulos, *qnDBGridClientes;
    TqnDBGrid *qnDBGridMovimientos, *qnDBGridAlbaranesDetalle;
    QPushButton *qnBotonColumnaDetalle, *BotonColumnas, *SpeedButtonListado, *BotonExcel, *qnBotonCerrar;
    QPushButton *SpeedButtonEuros, *SpeedButtonPesetas;
    //! The result page of each layout.
    std::array<PaginaResultado *, 6> Paginas{};

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    void InicializarValores();
    //! "  OBTENER EL LISTADO".
    void BotonConfirmarClick();
    //! Runs the current layout (mode 1 accumulates, 2 the delivery notes, 3 their lines).
    bool EjecutarConsulta(int Modo);
    //! The labels and result page of the chosen layout; nothing runs.
    void RadioGroupTipoListadoClick();
    //! Rebuilds the line query and the summary sheet's id query from the current selection.
    void PrepararConsultaLineas();
    //! Rebuilds the delivery-note (or line) query of layout 4 (5) and its totals, and the ids.
    bool PrepararSeleccion();
    //! Forgets the family and article ranges and the extended selection.
    void LimpiarSeleccionAmpliada();
    //! "Volver": back to the selection page.
    void qnBotonVolverClick();
    //! "Hoja Resumen" of a result page: the id query of the last build.
    void SpeedButtonHojaResumenClick();
    //! " Obtener Hoja Resumen": the id query of the current selection.
    void qnButtonHojaResumenClick();
    //! The summary sheet dialog is shown through this (tests answer it); by default modally.
    static std::function<int(QDialog &dialogo)> EjecutarHojaResumen;

    //! The selection as the builders read it: the form's fields and the controls' state.
    SeleccionComisiones SeleccionActual() const;
    //! The selection record of a print of the current layout (its listing type, the flags of the
    //! customers' totalling of layout 3 kept from the last print of that layout).
    ArgumentosSeleccion ArgumentosListado();
    //! The listing type of a layout.
    static int TipoListadoDe(int tipoListado);
    //! The grand totals of the last accumulation.
    const TotalesComisiones &Totales() const { return m_totales; }
    //! The form's range fields (never read back from the edits).
    const SeleccionComisiones &Campos() const { return m_campos; }

private:
    void crearSeleccion();
    PaginaResultado *crearPagina(int tipo, const QString &titulo, const NombresResultado &n, const QStringList &columnas,
                                 const char *fichero);
    void acumular();
    void mostrarHojaResumen(bool reconstruir);
    void piesAcumulados(TqnDBGrid &g) const;

    SeleccionComisiones m_campos;
    TotalesComisiones m_totales;
    int TotalizarPorFamilias = 0;
    int TotalizarPorArticulo = 0;
};

extern QPointer<TFormInformeDeVentasComisiones> FormInformeDeVentasComisiones;
