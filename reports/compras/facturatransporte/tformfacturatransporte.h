#pragma once

#include "reports/comun/menutitulo.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/compras/facturatransporte/consultafacturatransporte.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class TqnRadioGroup;

//! "Listado Factura Transporte": the purchase delivery-note lines of the company, one row per
//! line with its note's figures repeated, narrowed by series, number, the line's warehouse,
//! supplier, date, family, article, the article's type and the invoicing state, so that the lines
//! of one article type can be listed and printed. Every "  OBTENER EL LISTADO" opens the print
//! dialog (listing 8886), after a failed run too. A column title sorts the rows by its field until
//! the next run; the manual ordering orders every later run by its captions until it is changed.
class TFormModBEBIDAS_FacturaTransporte : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormModBEBIDAS_FacturaTransporte(QWidget *parent = nullptr);
    ~TFormModBEBIDAS_FacturaTransporte() override;

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *SeriesDesde, *SeriesHasta, *PedidosDesde, *PedidosHasta, *AlmacenesDesde, *AlmacenesHasta,
        *ProveedoresDesde, *ProveedoresHasta, *FamiliasDesde, *FamiliasHasta, *ArticulosDesde, *ArticulosHasta;
    QCheckBox *SeriesTodas, *PedidosTodos, *AlmacenesTodos, *ProveedoresTodos, *FamiliasTodas, *ArticulosTodos;
    QDateEdit *FechasDesde, *FechasHasta;
    QCheckBox *FechasTodas;
    QComboBox *ComboBoxTipoArticulo;
    TqnRadioGroup *RadioGroupTipoDocumentoConsulta;
    QPushButton *BotonConfirmar, *SpeedButtonCerrar;
    //! The manual ordering's lists and direction (hidden).
    QListWidget *ListaCamposDisponibles, *CamposDisponibles, *OrdenadoPor;
    TqnRadioGroup *AscDes;

    // --- Result page -----------------------------------------------------------------------------
    PaginaResultado *Resultado;
    QWidget *TSDetalle;
    TqnDBGrid *qnDBGridMovimientos;
    QPushButton *BotonColumnas, *SpeedButtonOrdenacion, *SpeedButtonListado, *SpeedButtonExcel, *SpeedButtonCerrar2;
    QMenu *PopupMenuConsulta;
    QAction *OrdenarelCampoAscendente, *OrdenarelCampoDescendente;
    MenuTitulo Titulo;

    // --- Steps ---------------------------------------------------------------------------------
    void FormShow() override;
    //! "  OBTENER EL LISTADO": the run, then the print dialog.
    void BotonConfirmarClick();
    bool EjecutarConsulta() { return EjecutarInforme(); }
    //! "Ordenación Manual de la Consulta": the captions chosen order every later run (none: the
    //! fixed order again); accepted or not, the report runs again.
    void SpeedButtonOrdenacionClick();
    //! A title click: the field remembered and the sort menu shown.
    void MostrarMenuOrden(const QString &campo) { Titulo.Abrir(*qnDBGridMovimientos, campo); }
    //! The sort items: the rows ordered by the remembered field's origin column.
    void OrdenarCampo(bool descendente);
    //! The indicator button: the rows ordered by the origins of the chosen columns, ascending.
    void OrdenarPorColumnas();

    SeleccionFacturaTransporte SeleccionActual() const;

    //! The indicator's column chooser (none: the shared chooser).
    static std::function<void(const QStringList &columnas, QStringList &elegidas)> ElegirColumnas;

private:
    void crearSeleccion();
    void crearResultados();
    //! The header's texts of the fixed order.
    void mostrarOrdenFijo();
    PeticionListado peticionListado();

    SeleccionFacturaTransporte m_campos;
    ControlesOrdenacion m_orden;
    QStringList m_columnasIniciales;
};

extern QPointer<TFormModBEBIDAS_FacturaTransporte> FormModBEBIDAS_FacturaTransporte;
