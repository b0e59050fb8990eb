#pragma once

#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/ventas/ventascamiones/consultacamiones.h"

#include <QPointer>
#include <QString>

class QComboBox;
class QListWidget;
class TqnRadioGroup;
struct ArgumentosSeleccion;

//! The truck sales report ("Informe de Ventas por Vehículos/ Conductores"): the company's sales
//! delivery-note lines with their note's transport (vehicle, driver, agency), the origin and the
//! destination, narrowed by one vehicle, one driver, customers, agencies, families, articles,
//! series and numbers and the delivery dates; three listing types with fixed orders, the manual
//! ordering, paging by group and the print of listing type 8610 with the transport fields. The
//! first run of each showing prints.
class TFormInformeDeVentasCamiones : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormInformeDeVentasCamiones(QWidget *parent = nullptr);
    ~TFormInformeDeVentasCamiones() override;

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *CamionesDesde, *ConductoresDesde;
    QCheckBox *CamionesTodos, *ConductoresTodos;
    //! The brand of the vehicle and the name of the driver confirmed in their lookups.
    QLabel *LabelNombreCamion, *LabelNombreConductor;
    TqnDBEditLookup *ClientesDesde, *ClientesHasta;
    QCheckBox *ClientesTodos;
    TqnDBEditLookup *qnDBEditLookupAgenciaDesde, *qnDBEditLookupAgenciaHasta;
    QCheckBox *CheckBoxAgenciasTodos;
    QWidget *PanelArticulos;
    TqnDBEditLookup *ArticulosDesde, *ArticulosHasta, *FamiliasDesde, *FamiliasHasta;
    QCheckBox *ArticulosTodos, *FamiliasTodas;
    QDateEdit *FechasDesde, *FechasHasta;
    QCheckBox *FechasTodas;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta, *AlbaranesDesde, *AlbaranesHasta;
    QCheckBox *SeriesTodas, *AlbaranesTodos;
    TqnRadioGroup *RadioGroupTipoListado;
    //! "Ordenación Por..." and its choice "  Código" / "  Nombre".
    QLabel *LabelOrdenacionPor;
    QComboBox *OrdenarPor;
    QPushButton *BotonConfirmar, *qnBotonCerrar2;

    // --- Result page " Detalle Datos " ---------------------------------------------------------
    QWidget *TSDetalleAlbaran;
    //! The page of the lines per article, which this report does not have (hidden at show).
    QWidget *TSDetalleArticulo;
    TqnDBGrid *qnDBGridMovimientos;
    QPushButton *BotonColumnas, *SpeedButtonOrdenacion, *SpeedButtonListado, *BotonExcel, *qnBotonCerrar;
    QPushButton *SpeedButtonEuros, *SpeedButtonPesetas;
    QComboBox *AgrupadoPor;
    QDateEdit *FechaInicialGrupo;
    QPushButton *SpeedButtonBuscarGrupo, *SpeedButtonAnterior, *SpeedButtonSiguiente;
    TqnDBEditLookup *qnDBEditLookupGrupo;
    PaginaResultado *Movimientos;
    //! The order lists the manual-ordering dialog edits.
    TqnRadioGroup *AscDes;
    QListWidget *CamposDisponibles, *OrdenadoPor, *ListaCamposDisponibles;
    //! The list of paging groups; its current row is the current group.
    TqnIBQuery *Query;
    QString PrefijoFicheroINI_Excel;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    void InicializarValores();
    //! "  OBTENER EL LISTADO".
    void BotonConfirmarClick();
    void EjecutarConsulta();
    //! The statement of the rows from the selection.
    void PrepararSeleccion();
    //! The fixed order of the listing type and "  Código" / "  Nombre" (also their clicks).
    void RadioGroupTipoListadoClick();
    void PrepararOrdenacion();
    //! "Ordenación Manual de la Consulta": on OK the chosen order applies and the report runs.
    void SpeedButtonOrdenacionClick();

    // --- Paging -----------------------------------------------------------------------------------
    void PrepararPaginacion();
    void GrupoAnterior();
    void GrupoSiguiente();
    void AgrupadoPorClick();
    void FechaInicialGrupoCloseUp(QDate dia);
    void SpeedButtonBuscarGrupoClick();
    void qnDBEditLookupGrupoConfirmarCambios(TqnDBEditLookup *lookup);

    //! The selection as the statement reads it.
    SeleccionCamiones SeleccionActual() const;
    //! The selection record of the print before the transport fields are written into it.
    ArgumentosSeleccion ArgumentosListado() const;
    //! The transport fields of the print, written into the selection record after it is loaded.
    void EscribirTransporte() const;
    const SeleccionCamiones &Campos() const { return m_campos; }

    //! The vehicle and driver last confirmed in their lookups, as the print states them (emptied
    //! when their "Todos" is ticked).
    QString CodigoCamionMatricula, NombreCamionMatricula, MarcaCamionDesde;
    QString CodigoConductor, NombreConductor;

private:
    void crearSeleccion();
    int tipoListado() const;

    SeleccionCamiones m_campos;
    ControlesOrdenacion m_orden;
    //! The order the rows were last built with.
    QString m_ordenFilas;
};

extern QPointer<TFormInformeDeVentasCamiones> FormInformeDeVentasCamiones;
