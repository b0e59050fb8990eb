#pragma once

#include "reports/comun/menutitulo.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/ventas/ventasagrupadas/listadoagrupadas.h"
#include "reports/ventas/ventasagrupadas/ordenacionagrupadas.h"
#include "reports/ventas/ventasagrupadas/seleccionagrupadas.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QDialog;
class QMenu;
class QAction;
class QRadioButton;

//! "Ventas Acumuladas de Artículos": the lines of the company's sales delivery notes added up per
//! article and per the grouping of the listing type (family, customer, agent, route, zone,
//! customer group or type, subject, warehouse, product line, brand or payment method), with the
//! charged and free units, the sold and returned units and, for the customer listing types, the
//! price of the customer's tariff. Every "  OBTENER EL LISTADO" fills the result table and opens
//! the print dialog.
class TFormInformeDeVentasAgrupadas : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormInformeDeVentasAgrupadas(QWidget *parent = nullptr);
    ~TFormInformeDeVentasAgrupadas() override;

    // --- Selection page --------------------------------------------------------------------------
    QRadioButton *AlbaranesTodo, *AlbaranesSinFacturar, *AlbaranesFacturados;
    QRadioButton *SituacionTodos, *SituacionCobrados, *SituacionPendientes;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta, *AlbaranesDesde, *AlbaranesHasta, *AgentesDesde;
    QCheckBox *SeriesTodas, *AlbaranesTodos, *AgentesTodos;
    TqnDBEditLookup *ClientesDesde, *ClientesHasta, *RutasDesde, *RutasHasta;
    QCheckBox *ClientesTodos, *RutasTodos;
    QDateEdit *FechasDesde, *FechasHasta;
    QCheckBox *FechasTodas;
    TqnDBEditLookup *qnDBEditLookupZonaDesde, *qnDBEditLookupZonaHasta;
    QCheckBox *CheckBoxZonasTodos;
    TqnDBEditLookup *FamiliasDesde, *FamiliasHasta, *ArticulosDesde, *ArticulosHasta;
    QCheckBox *FamiliasTodas, *ArticulosTodos;
    QPushButton *qnBotonSeleccionAmpliada;
    QLabel *LabelCalculoSobre;
    TqnRadioGroup *qnRadioGroupCalculoSobre;
    TqnRadioGroup *RadioGroupTipoListado;
    QComboBox *ComboBoxOtrosArticulos, *ComboBoxOtrosClientes, *ComboBoxOtros, *OrdenarPor;
    QPushButton *BotonConfirmar, *qnBotonCerrar;

    //! The ordering vocabulary the manual-ordering dialog edits, and its direction (0 Asc, 1 Desc).
    //! The ordering: the manual-ordering lists, the direction and the ORDER BY line.
    EstadoOrden Orden;

    // --- Result page -----------------------------------------------------------------------------
    QWidget *TSDetalle;
    TqnDBGrid *qnDBGridMovimientos;
    QPushButton *BotonColumnas, *SpeedButtonListado, *SpeedButtonEuros, *SpeedButtonPesetas, *BotonExcel,
        *SpeedButtonOrdenacion, *qnBoton1;
    QMenu *PopupMenuExtracto;
    QAction *OrdenarAscendente, *OrdenarDescendente;

    // --- Steps ---------------------------------------------------------------------------------
    void FormShow() override;
    void InicializarSeleccion();
    //! Applies the listing type's ordering, header texts and sub-choice combo.
    void OrdenarSegunTipoListado();
    //! "  OBTENER EL LISTADO": run, then print.
    void BotonConfirmarClick() { ConfirmarListado(); }
    //! Runs the grouped statement and fills the result table; false after an error.
    bool EjecutarConsulta() { return EjecutarInforme(); }
    //! Builds, opens and copies (errors are left to the caller).
    void ConstruirConsultaAgrupada();
    void CargarResultadoAgrupado();
    void SpeedButtonOrdenacionClick();
    void qnBotonSeleccionAmpliadaClick();
    //! The title of a column was clicked: the sort menu for its field.
    void TitleButtonClick(const QString &campo) { Titulo.Abrir(*qnDBGridMovimientos, campo); }
    //! Sorts the result table in memory on the field of the last title clicked.
    void OrdenarCampo(bool descendente);

    //! The selection as the builder reads it.
    SeleccionAgrupadas SeleccionActual() const;
    OpcionesListadoAgrupadas OpcionesListado() const;
    const SeleccionAgrupadas &Campos() const { return m_campos; }
    MenuTitulo Titulo;
    //! The result page.
    PaginaResultado *Resultado;


    static QString FicheroLayout();

protected:
    bool event(QEvent *event) override;

private:
    void crearSeleccion();
    void crearResultados();
    void facturacionElegida();
    void aplicarOrden(const OrdenacionAgrupadas &o);
    void cerrarDatasets();

    SeleccionAgrupadas m_campos;
    TqnIBQuery *Query;
};

extern QPointer<TFormInformeDeVentasAgrupadas> FormInformeDeVentasAgrupadas;
