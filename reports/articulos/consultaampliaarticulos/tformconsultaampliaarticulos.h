#pragma once

#include "reports/articulos/consultaampliaarticulos/consultaampliaarticulos.h"
#include "reports/articulos/comun/paginadoarticulos.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"

#include <QPointer>

#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QRadioButton;
class TqnRadioGroup;

//! "Consulta Avanzada de Artículos" (listing 3): the articles of the company group with their master
//! data, their stock in one warehouse and their price in one tariff, over the article module's
//! query, whose conditions it rewrites after the WHERE line. Filtered by eight code ranges, the
//! stock filters, the discontinued and "listar en tarifa" choices; ordered for one of six listing
//! types or by a manual ordering; paged by group; re-sorted by a column title. "  OBTENER EL
//! LISTADO" offers two kinds of query, each built and followed by the print dialog (350 by article,
//! 351 by family, 354 by supplier, manufacturer, brand or product line); "  IMPRIMIR SOLO
//! NEGATIVOS" does the same for the articles whose stock is below -0.01.
class TFormConsultaAmpliaArticulos : public TFormInforme, public RangosCatalogo
{
    Q_OBJECT

public:
    explicit TFormConsultaAmpliaArticulos(QWidget *parent = nullptr);
    ~TFormConsultaAmpliaArticulos() override;

    // --- Selection page ---------------------------------------------------------------------------
    // The eight catalogue ranges (families first): `RangosCatalogo`.
    TqnDBEditLookup *Tarifa, *Almacen;
    QCheckBox *StockMayordeCero, *StockNegativo;
    TqnRadioGroup *RadioGroupTipoListado, *OrdenarPor, *RGDescatalogados;
    QComboBox *ComboBoxOtrosArticulos;
    QGroupBox *GroupBoxlistarTarifa;
    QRadioButton *RadioButtonArticulosTodos, *RadioButtonSoloLitarTarifa;
    QPushButton *qnButton1, *qnButton2, *qnButton3, *BotonConfirmar, *SpeedButtonCerrar;
    //! The two kinds of query "  OBTENER EL LISTADO" offers.
    QMenu *pmObtenerListado;
    QAction *MenuItem1, *ObtenerConsultaconFuncionesAmpliadaLento1;

    // --- Result page ------------------------------------------------------------------------------
    PaginaResultado *Detalle;
    QWidget *TabSheetDetalle;
    TqnDBGrid *qnDBGridMovimientos;
    QPushButton *BotonColumnas, *SpeedButtonListado, *BotonExcel, *SpeedButtonOrdenacion, *SpeedButton1,
        *SpeedButtonEuros, *SpeedButtonPesetas;
    TqnRadioGroup *AgruparPor;
    QLabel *LabelAgrupadoPor;
    QLineEdit *EditAgrupadoPor;
    QDateEdit *FechaInicialGrupo;
    QPushButton *SpeedButtonBuscarGrupo, *SpeedButtonAnterior, *SpeedButtonSiguiente;
    TqnDBEditLookup *qnDBEditLookupGrupo;
    QMenu *PopupMenuRejilla;
    QAction *ExportaraExcell1;
    //! The paging groups.
    TqnIBQuery *Query;

    // --- Ordering ---------------------------------------------------------------------------------
    QListWidget *ListaCamposDisponibles, *CamposDisponibles, *OrdenadoPor;
    TqnRadioGroup *AscDes;
    QString OrderBy;

    // --- Form fields ------------------------------------------------------------------------------
    //! The next menu build lists only the articles with negative stock.
    int ImprimirSoloNegativos = 0;
    //! The kind of query chosen last: 0 "Consulta Estándar", 1 "Consulta con Funciones Ampliada (+ Lento)".
    int FuncionAmpliada = 0;
    //! The warehouse and tariff codes as the two lookups hold them.
    QString AlmacenDesde, TarifaDesde;

    // --- Steps ------------------------------------------------------------------------------------
    void FormShow() override;
    //! The selection of a build as the page shows it (ranges, options, order and paging group).
    SeleccionConsultaAmplia SeleccionActual() const;
    //! "  OBTENER EL LISTADO": the check, then the menu of the two kinds where the mouse is.
    void BotonConfirmarClick();
    //! A kind of the menu (`tag`): the groups from the first, the build and the print dialog.
    void MenuItem1Click(int tag);
    //! "  IMPRIMIR SOLO NEGATIVOS": the next menu build lists only negative stock.
    void qnButton1Click();
    //! The build alone (paging, manual ordering): the check, then the run.
    void ObtenerConsulta();
    //! "Listado": the print dialog over the rows as they stand.
    void ImprimirConsulta();
    void PrepararOrdenacion();
    void PrepararOrdenacionFamilias();
    void PrepararPaginado();
    //! "Ordenación Manual de la Consulta": on OK the ordering applied and the query built again.
    void SpeedButtonOrdenacionClick();
    //! A click on a column title: asked, then the open query sorted ascending by the column's origin.
    void OrdenarPorTitulo(const QString &campo);


private:
    void crearSeleccion();
    void crearDetalle();
    void construir();
    TipoListadoAmplia tipoListado() const;
    SubopcionFamilias subopcion() const;
    ArgumentosSeleccion argumentos() const;

    SeleccionConsultaAmplia m_seleccion;
    ControlesOrdenacion m_orden;
    PaginadoArticulos m_paginado;
};

extern QPointer<TFormConsultaAmpliaArticulos> FormConsultaAmpliaArticulos;
