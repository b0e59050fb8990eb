#pragma once

#include "reports/comun/menutitulo.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/compras/resumenpedidoscompra/consultaresumenpedidoscompra.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QAction;
class QListWidget;
class QMenu;
class TqnRadioGroup;
namespace data {
class DataSource;
}

//! "Resumen Pedidos / Artículos": the lines of the company group's purchase orders, one row per
//! line, with the quantities ordered, received and still to receive in both stock units and the
//! ordered, received and pending amounts at the line's price, totals in the footers. The group
//! scope and the warehouse shown, filtered and ordered by are the line's own warehouse. Eight
//! listing types order the rows and choose the listing printed (750, 755, 756, 757); every run
//! that worked opens the print dialog, which prints the grid's statements with their values.
class TFormResumenPedidosArticulos : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormResumenPedidosArticulos(QWidget *parent = nullptr);
    ~TFormResumenPedidosArticulos() override;

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *SeriesDesde, *SeriesHasta, *PedidosDesde, *PedidosHasta, *AlmacenesDesde, *AlmacenesHasta,
        *ProveedoresDesde, *ProveedoresHasta, *FamiliasDesde, *FamiliasHasta, *ArticulosDesde, *ArticulosHasta;
    QCheckBox *SeriesTodas, *PedidosTodos, *AlmacenesTodos, *ProveedoresTodos, *FamiliasTodas, *ArticulosTodos;
    QDateEdit *FechasDesde, *FechasHasta;
    QCheckBox *FechasTodas;
    TqnRadioGroup *RadioGroupTipoDocumentoConsulta, *RadioGroupTipoListado, *AscDes;
    QListWidget *ListaCamposDisponibles, *CamposDisponibles, *OrdenadoPor;
    QPushButton *BotonConfirmar, *SpeedButtonCerrar;
    //! The ORDER BY line of the detail statement, with its direction.
    QString OrderBy;

    // --- Result page -----------------------------------------------------------------------------
    PaginaResultado *Resultado;
    QWidget *TSDetalle;
    TqnDBGrid *qnDBGridMovimientos;
    QPushButton *BotonColumnas, *SpeedButtonOrdenacion, *SpeedButtonListado, *SpeedButtonExcel, *SpeedButtonCerrar2;
    QMenu *PopupMenuTitulo;
    QAction *OrdenarelCampoAscendente, *OrdenarelCampoDescendente;
    MenuTitulo Titulo;

    //! The order lines the grid shows and their one row of totals.
    TqnIBQuery *qArticulosStock, *TotalesArticulosStock;
    data::DataSource *dsArticulosStock;

    // --- Steps ---------------------------------------------------------------------------------
    void FormShow() override;
    //! Each activation: the lines reopened with the statement they hold, for the session's group.
    void FormActivate();
    void BotonConfirmarClick();
    bool EjecutarConsulta() { return EjecutarInforme(); }
    //! The listing type's ordering, its direction from `AscDes`, into the labels and `OrderBy`.
    void EstablecerOrdenacion();
    //! "Ordenación Manual de la Consulta": only the direction is kept; accepted or not, the report
    //! runs again.
    void SpeedButtonOrdenacionClick();
    //! A title click: the field remembered and the sort menu shown.
    void MostrarMenuOrdenacion(const QString &campo) { Titulo.Abrir(*qnDBGridMovimientos, campo); }
    //! The sort items: the rows ordered by the remembered field's origin column.
    void OrdenarCampo(bool descendente);
    //! The indicator button: the rows ordered by the origins of the chosen columns, ascending.
    void OrdenarPorColumnas();

    SeleccionResumenPedidosCompra SeleccionActual() const;

    //! The indicator's column chooser (none: the shared chooser).
    static std::function<void(const QStringList &columnas, QStringList &elegidas)> ElegirColumnas;

protected:
    bool event(QEvent *e) override;

private:
    void crearSeleccion();
    void crearResultados();
    void cerrarConsultas();
    PeticionListado peticionListado();

    SeleccionResumenPedidosCompra m_campos;
    QStringList m_columnasIniciales;
    //! Whether the print datasets hold the grid's current statements.
    bool m_impresionAlDia = false;
};

extern QPointer<TFormResumenPedidosArticulos> FormResumenPedidosArticulos;
