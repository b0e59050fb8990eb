#pragma once

#include "reports/comun/tforminforme.h"

#include <QPointer>
#include <QString>

#include <functional>

class PaginaResultado;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TqnDBGrid;
class TqnRadioGroup;

//! The monthly purchase and sale accumulations per article: for one year, what the server's
//! accumulation procedure gives for each article and month (units or amounts purchased, sold and
//! returned, optionally the warehouse and production entries and exits, with prices, last dates
//! and stock), shown per article and month ("Detalle") and per article with the months side by
//! side and the yearly totals ("Detalle Apaisado"). Each page switches between amounts and units
//! and exports its grid to Excel; nothing is printed.
class TFormEstadisticasDeAcumuladosArticulos : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormEstadisticasDeAcumuladosArticulos(QWidget *parent = nullptr);
    ~TFormEstadisticasDeAcumuladosArticulos() override;

    // --- Selection page ------------------------------------------------------------------------
    QSpinBox *RxSpinEditAnio = nullptr;
    TqnDBEditLookup *ActividadesDesde = nullptr, *ActividadesHasta = nullptr;
    TqnDBEditLookup *qnDBEditLookupArticulosDesde = nullptr, *qnDBEditLookupArticulosHasta = nullptr;
    TqnDBEditLookup *qnDBEditLookupFamiliasDesde = nullptr, *qnDBEditLookupFamiliasHasta = nullptr;
    TqnDBEditLookup *qnDBEditLookupGrupoFamDesde = nullptr, *qnDBEditLookupGrupoFamHasta = nullptr;
    TqnDBEditLookup *GamasDesde = nullptr, *GamasHasta = nullptr, *MarcasDesde = nullptr, *MarcasHasta = nullptr;
    QCheckBox *CheckBoxActividadesTodas = nullptr, *CheckBoxArticulosTodos = nullptr, *CheckBoxFamiliasTodos = nullptr,
              *CheckBoxGrupoFamTodos = nullptr, *GamasTodas = nullptr, *MarcasTodas = nullptr;
    TqnRadioGroup *RadioGroupImporteUnidades = nullptr;
    QRadioButton *rbArticulosSinDescatalogar = nullptr, *rbArticulosDescatalogados = nullptr,
                 *rbArticulosTodos = nullptr;
    QCheckBox *chkProduccion = nullptr, *chkMovimientos = nullptr;
    QCheckBox *CheckBoxConsolidarEmpresas = nullptr;
    QPushButton *SpeedButtonConsolidar = nullptr, *BotonConfirmar = nullptr, *SpeedButtonCerrar = nullptr;

    // --- "Detalle": one row per article and month ----------------------------------------------
    PaginaResultado *Detalle = nullptr;
    QWidget *TabSheetDetalle = nullptr;
    TqnDBGrid *qnDBGridEstadistica1 = nullptr;
    QPushButton *btnVerImportes1 = nullptr, *btnVerCantidades1 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr;

    // --- "Detalle Apaisado": one row per article ---------------------------------------------
    PaginaResultado *Apaisado = nullptr;
    QWidget *TabSheet1 = nullptr;
    TqnDBGrid *qnDBGridEstadistica2 = nullptr;
    QPushButton *btnVerImportes2 = nullptr, *btnVerCantidades2 = nullptr, *SpeedButton5 = nullptr,
                *SpeedButton6 = nullptr;

    //! The selection's codes, written by the ranges' controls (empty while a range's box is ticked).
    RangosSeleccion Seleccion;
    //! The session's access level (tests set another).
    std::function<int()> NivelAcceso;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    //! The article state the server reads: " Todos" 2, " Sólo Activos" 0, " Sólo Descatalogados" 1.
    int EstadoArticulos() const;
    //! "  OBTENER EL LISTADO": the check, the load, then the "Detalle" page.
    void BotonConfirmarClick();
    //! The selection handed to the loader; then the "Detalle" page is shown.
    void ObtenerAcumulados();
    //! The columns of grid 1 ("Detalle") or 2 ("Detalle Apaisado") in units or amounts, the page's
    //! view buttons set to match.
    void ConfigurarColumnas(bool unidades, int rejilla);

private:
    void crearSeleccion();
    PaginaResultado *crearPagina(int rejilla);
    void paginaMostrada(int indice);
};

extern QPointer<TFormEstadisticasDeAcumuladosArticulos> FormEstadisticasDeAcumuladosArticulos;
