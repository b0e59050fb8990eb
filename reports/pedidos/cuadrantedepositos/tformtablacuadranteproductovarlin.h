#pragma once

#include "reports/comun/tforminforme.h"
#include "reports/pedidos/comun/consultadepositos.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class PaginaResultado;
class QCheckBox;
class QDateEdit;
class QPushButton;
class TqnDBEditLookup;
class TqnDBGrid;
class TqnRadioGroup;
class TFormQRProductosPorDepositario;
namespace data {
class DataSet;
}

//! "Informe Productos Entregados en Depósitos": for articles or families, what every customer
//! holding goods on deposit still has of them, counted from the company group's initial-stock day:
//! one row per article (family) of the matrix `RxDepositos`, one column per ticked customer of the
//! customer list `RxClientesConDepositos` (its cell the quantity with its unit and its cost), the
//! row total and a total row "TOTAL". The selection page holds the delivery-date, article, family
//! and customer ranges, the customer list with its ticks, the listing type ("  Por Artículos",
//! "  Por Familias") and "Regenerar Disponibles", which first recalculates the deposit quantities
//! of one article on the server. The page "Detalle" shows the matrix in three views ("Ver Todo",
//! "Ver Importes", "Ver Unidades"); a click on a column title opens the stock situation of that
//! column's customer; "Listado" prints the quadrant with up to eight customers, "Excel" exports it.
class TFormTablaCuadranteProductoVarlin : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormTablaCuadranteProductoVarlin(QWidget *parent = nullptr);
    ~TFormTablaCuadranteProductoVarlin() override;

    //! Reloads the customer list when its range changed since the last load (every customer
    //! ticked again); otherwise leaves it and its ticks alone.
    void CargarClientesConDepositos();
    //! The four fields of every listed customer that the matrix lacks (the cell text under the
    //! code, "COSTO_", "CANTIDAD_" and "ID_" followed by it), added with the matrix closed.
    void CrearCamposClientes();
    //! Rebuilds the matrix from the selection and the ticked customers.
    void CargarCuadrante();
    //! The initial stock of an article in a warehouse: stock 2 for a double-stock article, else
    //! stock 1; 0 without a row.
    double ObtenerStockInicial(int IdArticulo, int IdAlmacen);
    //! The regeneration of the one article confirmed in the article range, if only one is.
    void RegenerarDepositosArticulo();
    //! Shows the matrix in view 1 "Ver Todo", 2 "Ver Importes" or 3 "Ver Unidades".
    void AplicarVista(int vista);
    //! The column title click: the stock situation of the column's customer.
    void TituloPulsado(const QString &campo);
    //! The view whose button is down (1 to 3).
    int VistaActual() const;
    //! The selection as the page holds it.
    SeleccionDepositos SeleccionActual() const;
    //! The grid's column list for a view.
    static QStringList ColumnasVista(int vista, const QStringList &codigosVisibles);

    void BotonConfirmarClick();
    void SpeedButtonConsolidarClick();
    void SpeedButtonListadoClick();

    // Selection page.
    QDateEdit *dtpFechasDesde = nullptr, *dtpFechasHasta = nullptr;
    QCheckBox *chkFechasTodas = nullptr;
    TqnDBEditLookup *ArticulosDesde = nullptr, *ArticulosHasta = nullptr;
    QCheckBox *chkArticulosTodos = nullptr;
    TqnDBEditLookup *FamiliasDesde = nullptr, *FamiliasHasta = nullptr;
    QCheckBox *chkFamiliasTodas = nullptr;
    TqnDBEditLookup *ClientesDesde = nullptr, *ClientesHasta = nullptr;
    QCheckBox *chkClientesTodos = nullptr;
    TqnDBGrid *qnDBGridTarifas = nullptr;
    QPushButton *BotonSeleccionarTodos = nullptr, *BotonEliminarSeleccion = nullptr;
    TqnRadioGroup *RadioGroupTipoListado = nullptr;
    QCheckBox *CheckBoxregenerar = nullptr;
    QPushButton *SpeedButtonConsolidar = nullptr;
    QPushButton *BotonConfirmar = nullptr, *qnBotonCerrar = nullptr;

    // Page "Detalle".
    PaginaResultado *Detalle = nullptr;
    TqnDBGrid *qnDBGridDetalle = nullptr;
    QPushButton *BotonColumnas = nullptr, *SpeedButtonListado = nullptr, *BotonExcel = nullptr, *BotonCerrar = nullptr;
    QPushButton *SpeedButtonVerTodo = nullptr, *SpeedButtonVerImportes = nullptr, *SpeedButtonVerUnidades = nullptr;

    int ID_ArticuloDesde = 0, ID_ArticuloHasta = 0;
    bool CargarClientesSN = true;
    QStringList ListaInicialColumnas_1;
    QString PrefijoFicheroINI_Excel;

    //! Shows the printed quadrant (tests prepare its pages instead); by default in the preview.
    static std::function<void(TFormQRProductosPorDepositario &informe, QWidget *padre)> MostrarInforme;
    //! Opens the stock situation of a customer (tests record it instead).
    static std::function<void(const QString &codigo, const SeleccionDepositos &s, QWidget *padre)> AbrirSituacion;

    //! Each showing: the title, the customer list loaded and its fields made, the grid's first
    //! column list kept and its saved layout loaded.
    void FormShow() override;

private:
    void crearSeleccion();
    void crearDetalle();
    //! The codes of the listed customers, ticked ones only when `visibles`.
    QStringList CodigosClientes(bool visibles) const;

    SeleccionDepositos m_seleccion;
    //! The codes the article ids were confirmed for: an id stands only while its edit shows its code.
    QString m_codigoArticuloDesde, m_codigoArticuloHasta;
};

extern QPointer<TFormTablaCuadranteProductoVarlin> FormTablaCuadranteProductoVarlin;
