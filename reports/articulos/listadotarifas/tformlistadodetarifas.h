#pragma once

#include "reports/articulos/listadotarifas/avisoaplicar.h"
#include "reports/articulos/listadotarifas/cargatarifas.h"
#include "reports/articulos/comun/consultatarifas.h"
#include "reports/articulos/comun/paginadoarticulos.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"

#include <QPointer>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTimer;
class TqnRadioGroup;

//! The price-list listing, "Listado Comparativo de Tarifas": up to six tariffs of the company group
//! side by side, one row per article and quantity interval, each tariff's prices, margins,
//! commissions and offer in its own slot of columns. The rows are merged in memory from one query
//! per ticked tariff (the first six in code order). Every "  OBTENER EL LISTADO" ends in the print
//! dialog, whose listing type follows "Tipo Listado" (8900 by article, 8901 by family, family
//! group or activity, 8902 by product line, supplier, manufacturer or brand). A change of the
//! criteria makes the result page's "Selección" blink "Aplicar" until the listing is rebuilt.
class TFormListadoDeTarifas : public TFormInforme, public RangosCatalogo
{
    Q_OBJECT

public:
    explicit TFormListadoDeTarifas(QWidget *parent = nullptr);
    ~TFormListadoDeTarifas() override;

    // --- Selection page --------------------------------------------------------------------------
    // The eight catalogue ranges (activities first): `RangosCatalogo`.
    QCheckBox *CheckBoxScan;
    QLineEdit *qnDBEditScanNombreArticulo;
    TqnRadioGroup *RGDescatalogados;
    QCheckBox *CheckBoxIntervalos;
    QGroupBox *GroupBoxlistarTarifa;
    QRadioButton *RadioButtonArticulosTodos, *RadioButtonSoloLitarTarifa;
    QPushButton *qnButton2;
    TqnRadioGroup *qnRadioGroupVisualizar, *qnRadioGroupAgruparPor, *OrdenarPor;
    TqnDBGrid *qnDBGridTarifas;
    QPushButton *qnBotonSeleccionarTodos, *qnBotonEliminarSeleccion;
    QPlainTextEdit *MemoExplicacion;
    QPushButton *BotonConfirmar, *SpeedButtonCerrar;

    // --- Result page ---------------------------------------------------------------------------
    QWidget *TabSheetDetalle;
    TqnDBGrid *qnDBGridMovimientos;
    QPushButton *BotonColumnas, *SpeedButtonListado, *BotonExcel, *SpeedButton1, *SpeedButtonEuros,
        *SpeedButtonPesetas, *SpeedButtonSeleccion;
    TqnRadioGroup *AgruparPor;
    QLabel *LabelAgrupadoPor;
    QLineEdit *EditAgrupadoPor;
    QDateEdit *FechaInicialGrupo;
    QPushButton *SpeedButtonBuscarGrupo, *SpeedButtonAnterior, *SpeedButtonSiguiente;
    TqnDBEditLookup *qnDBEditLookupGrupo;
    QMenu *PopupMenuRejilla;
    QAction *ExportarAExcell;
    PaginaResultado *Detalle;

    //! The paging groups (and, at show, the tariff list).
    TqnIBQuery *Query;
    //! The per-tariff article query.
    TqnIBQuery *qConsultaTarifa;
    //! The blinking of "Aplicar" and its timer.
    QTimer *TimerSeleccion;
    std::unique_ptr<AvisoAplicar> Aplicar;

    //! The order description printed on the listing: set by a click on "Tipo Listado" only.
    QString DescripcionOrdenacion;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    //! "  OBTENER EL LISTADO": the build, then the print dialog.
    void BotonConfirmarClick();
    //! "Selección" / "Aplicar" and the paging steps: the build, no print.
    void ObtenerListadoTarifas();
    //! The selection as the page shows it (ranges, options, order and paging group).
    SeleccionTarifas SeleccionActual() const;
    void qnRadioGroupAgruparPorClick();
    void ActivarAplicar();
    void PrepararPaginado();
    //! Ticks (or unticks) every tariff of the list.
    void MarcarTarifas(bool marcar);
    //! The grid's layout file.
    static QString FicheroRejillaTarifas();

private:
    void crearSeleccion();
    void crearDetalle();
    void cargarTarifas();
    void construir();
    ArgumentosSeleccion argumentos() const;

    SeleccionTarifas m_seleccion;
    PaginadoArticulos m_paginado;
    std::unique_ptr<MezclaTarifas> m_mezcla;
};

extern QPointer<TFormListadoDeTarifas> FormListadoDeTarifas;
