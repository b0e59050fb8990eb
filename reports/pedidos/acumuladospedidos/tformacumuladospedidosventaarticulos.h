#pragma once

#include "reports/comun/menutitulo.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/pedidos/acumuladospedidos/consultaacumulados.h"

#include <QPointer>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class TqnDBEditLookup;
class TqnDBGrid;
class TqnRadioGroup;

//! "Pedidos de Venta Acumulados por Artículos": the lines of the company's sales orders added up
//! per article (and line name and shelf), ordered, served, cancelled, pending and ready to
//! deliver in both units, with weights, boxes, cost and amount, for the orders chosen by state,
//! order and delivery dates, subject, article, family, range and brand. Every run from
//! "  OBTENER EL LISTADO" opens the print dialog for listing 9106.
class TFormAcumuladosPedidosVentaArticulos : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormAcumuladosPedidosVentaArticulos(QWidget *parent = nullptr);
    ~TFormAcumuladosPedidosVentaArticulos() override;

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *AsuntosDesde;
    QCheckBox *AsuntosTodos;
    QDateEdit *FechasDesde, *FechasHasta;
    QCheckBox *FechasPedidosTodas;
    TqnDBEditLookup *ArticulosDesde, *ArticulosHasta, *FamiliasDesde, *FamiliasHasta, *GamasDesde, *GamasHasta,
        *MarcasDesde, *MarcasHasta;
    QCheckBox *ArticulosTodos, *FamiliasTodas, *GamasTodas, *MarcasTodas;
    QDateEdit *FechasEntregaDesde, *FechasEntregaHasta;
    QCheckBox *FechasEntregaTodas;
    QRadioButton *PedidosTodos, *PedidosPendientes, *PedidosServidos, *PedidosRetenidos, *PedidosParcServidos,
        *PedidosCancelados;
    TqnRadioGroup *RadioGroupTipoListado;
    QComboBox *OrdenarPor;
    QPushButton *BotonConfirmar, *qnBotonCerrar;
    //! The hidden ordering lists, the direction and the ORDER BY line.
    ControlesOrdenacion Orden;
    QString OrderBy;

    // --- Result page -----------------------------------------------------------------------------
    PaginaResultado *Resultado;
    QWidget *TSDetalle;
    TqnDBGrid *qnDBGridMovimientos;
    QPushButton *BotonColumnas, *SpeedButtonListado, *SpeedButtonEuros, *SpeedButtonPesetas, *BotonExcel,
        *SpeedButtonOrdenacion, *qnBotonCerrar2;
    QMenu *PopupMenuTitulo;
    QAction *OrdenarAscendente, *OrdenarDescendente;
    MenuTitulo Titulo;

    // --- Steps ---------------------------------------------------------------------------------
    void FormShow() override;
    void InicializarSeleccion();
    //! The ordering of the listing type, the code/name choice and the direction.
    void PrepararTipoListado();
    void BotonConfirmarClick() { ConfirmarListado(); }
    bool EjecutarConsulta() { return EjecutarInforme(); }
    //! The manual ordering dialog: on OK its direction is kept and the report runs again.
    void SpeedButtonOrdenacionClick();
    //! A column title was clicked: the sort menu for its field.
    void TitleButtonClick(const QString &campo) { Titulo.Abrir(*qnDBGridMovimientos, campo); }
    //! The rows ordered by the field of the last title clicked (a new ORDER BY on its column).
    void OrdenarCampo(bool descendente);

    SeleccionAcumuladosPedidos SeleccionActual() const;
    EstadoPedidos EstadoElegido() const;


private:
    void crearSeleccion();
    void crearResultados();

    SeleccionAcumuladosPedidos m_campos;
    int m_rejillaImpresion = 0;
};

//! The place (from 1) of a column in the select list of the statement's lines (0: not there).
int PosicionColumna(const QStringList &lineas, const QString &campo);

extern QPointer<TFormAcumuladosPedidosVentaArticulos> FormAcumuladosPedidosVentaArticulos;
