#pragma once

#include "reports/comun/menutitulo.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/pedidos/ptesservirrecibir/consultaptesservir.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QAction;
class QListWidget;
class QMenu;
class TqnRadioGroup;

//! "Art. Pendientes Servir / Recibir": for one warehouse, the group's articles with their stock,
//! the quantities pending to serve and to receive, the minimum stock and the order forecast in
//! both units, filtered by seven ranges and the discontinued state and ordered by one of seven
//! listing types. A run needs a warehouse; every run from "  OBTENER EL LISTADO" opens the print
//! dialog (listings 2550, 2552 and 2554).
class TFormArticulosPtesServirRecibir : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormArticulosPtesServirRecibir(QWidget *parent = nullptr);
    ~TFormArticulosPtesServirRecibir() override;

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *AlmacenesDesde;
    TqnDBEditLookup *ArticulosDesde, *ArticulosHasta, *FamiliasDesde, *FamiliasHasta, *GruposFamiliasDesde,
        *GruposFamiliasHasta, *ProveedoresDesde, *ProveedoresHasta, *FabricantesDesde, *FabricantesHasta,
        *MarcasDesde, *MarcasHasta, *GamasDesde, *GamasHasta;
    QCheckBox *ArticulosTodos, *FamiliasTodas, *GruposFamiliasTodos, *ProveedoresTodos, *FabricantesTodos,
        *MarcasTodas, *GamasTodas;
    TqnRadioGroup *RGDescatalogados, *RadioGroupTipoListado, *TipoOrdenSimpleDeArticulos, *AscDes;
    QListWidget *ListaCamposDisponibles, *CamposDisponibles, *OrdenadoPor;
    QPushButton *BotonConfirmar, *SpeedButtonCerrar;
    QString OrderBy;

    // --- Result page -----------------------------------------------------------------------------
    PaginaResultado *Resultado;
    QWidget *TSDetalle;
    TqnDBGrid *qnDBGridMovimientos;
    QPushButton *BotonColumnas, *SpeedButtonOrdenacion, *SpeedButtonListado, *BotonExcel, *SpeedButtonCerrar2;
    QMenu *PopupMenuTitulo;
    QAction *OrdenarelCampoAscendente, *OrdenarelCampoDescendente;
    MenuTitulo Titulo;

    // --- Steps ---------------------------------------------------------------------------------
    void FormShow() override;
    //! Each activation: the warehouse field takes the session's default warehouse, or the first
    //! warehouse of the company group.
    void FormActivate();
    //! The listing type's ordering with the article's code or name (no direction).
    void PrepararTipoListado();
    void BotonConfirmarClick();
    bool EjecutarConsulta() { return EjecutarInforme(); }
    void SpeedButtonOrdenacionClick();
    void TitleButtonClick(const QString &campo) { Titulo.Abrir(*qnDBGridMovimientos, campo); }
    //! The title menu's items: the rows ordered by the origin column of the last title clicked.
    void OrdenarCampo(bool descendente);
    //! The indicator button: the rows ordered by the chosen columns' origins, ascending.
    void IndicadorClick();
    //! Orders the result query by `origen` (origin columns of its own fields) and reopens it.
    void OrdenarPorOrigen(const QString &origen, bool ascendente);

    SeleccionPtesServir SeleccionActual() const;
    //! The warehouse the rows shown were run for (code and name), as the print names it.
    QString AlmacenEjecutado, NombreAlmacenEjecutado;

    //! The indicator's column chooser (none: the shared chooser).
    static std::function<void(const QStringList &columnas, QStringList &elegidas)> ElegirColumnas;

protected:
    bool event(QEvent *e) override;

private:
    void crearSeleccion();
    void crearResultados();
    void cerrarConsulta();

    SeleccionPtesServir m_campos;
    QStringList m_textoBase;
    QStringList m_columnasIniciales;
};

extern QPointer<TFormArticulosPtesServirRecibir> FormArticulosPtesServirRecibir;
