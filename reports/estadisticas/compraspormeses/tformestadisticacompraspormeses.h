#pragma once

#include "reports/comun/tforminforme.h"
#include "reports/estadisticas/compraspormeses/consultacompraspormeses.h"

#include <QPointer>
#include <QString>

#include <functional>

class PaginaResultado;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class TqnDBGrid;
class TqnRadioGroup;

//! The purchases by month: one year of purchase delivery notes, read from the monthly purchase
//! accumulations per article and supplier (rebuilt by the server when the year's notes changed),
//! in two views: by supplier ("Vista por Proveedor"), each supplier opening into its articles,
//! and by article ("Vista por Artículo"), each article opening into its suppliers; month columns
//! of amounts or of units with the selection's totals in the footers, the articles not bought in
//! the year, printing through the stored listings and Excel.
class TFormEstadisticaComprasPorMeses : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormEstadisticaComprasPorMeses(QWidget *parent = nullptr);
    ~TFormEstadisticaComprasPorMeses() override;

    // --- Selection page ------------------------------------------------------------------------
    TqnDBEditLookup *qnDBEditLookupFamiliasDesde = nullptr, *qnDBEditLookupFamiliasHasta = nullptr;
    TqnDBEditLookup *qnDBEditLookupArticulosDesde = nullptr, *qnDBEditLookupArticulosHasta = nullptr;
    TqnDBEditLookup *MarcasDesde = nullptr, *MarcasHasta = nullptr, *GamasDesde = nullptr, *GamasHasta = nullptr;
    TqnDBEditLookup *FabricantesDesde = nullptr, *FabricantesHasta = nullptr;
    TqnDBEditLookup *ProveedorDesde = nullptr, *ProveedorHasta = nullptr;
    TqnDBEditLookup *Prov_HabitualDesde = nullptr, *Prov_HabitualHasta = nullptr;
    QCheckBox *chkFamiliasTodos = nullptr, *chkArticulosTodos = nullptr, *chkMarcasTodas = nullptr,
              *chkGamasTodas = nullptr, *chkFabricantesTodos = nullptr, *chkProveedoresTodos = nullptr,
              *chkProv_HabitualTodos = nullptr;
    QSpinBox *RxSpinEditAnio = nullptr;
    TqnRadioGroup *RadioGroupTipoListado = nullptr, *rgFacturados = nullptr;
    QLineEdit *qnDBEditSubtitulo = nullptr;
    QCheckBox *chkConsolidarEmpresas = nullptr;
    QPushButton *btn5 = nullptr, *btnConsolidar = nullptr, *BotonConfirmar = nullptr, *qnBotonCerrar = nullptr;

    // --- Supplier view ------------------------------------------------------------------------
    QWidget *tsDetalle = nullptr;
    TqnDBGrid *qnDBGridEstadisticaMensualPorProveedor = nullptr, *qnDBGridDesglose = nullptr;
    QPushButton *BotonImportes = nullptr, *BotonUnidades = nullptr, *btnListadoConsulta = nullptr,
                *btnExcel = nullptr, *btnCerrar = nullptr, *btnVerDetalle = nullptr, *btnCerrarDetalle = nullptr;
    QWidget *pnlDesglose = nullptr;

    // --- Article view -------------------------------------------------------------------------
    QWidget *tsPorArticulo = nullptr;
    TqnDBGrid *qnDBGridEstadisticasMensuales = nullptr, *qnDBGridDesglose2 = nullptr;
    QWidget *pnlBotonesVista = nullptr, *pnlDesglose2 = nullptr;
    QPushButton *BotonImportes2 = nullptr, *BotonUnidades2 = nullptr, *BotonOtrosDatos = nullptr,
                *BotonArtoculosNOComprados = nullptr, *btnImprimirListado = nullptr, *btnExcel2 = nullptr,
                *btnCerrar2 = nullptr, *btnVerDetalle2 = nullptr, *btnVerFicha = nullptr, *btnCerrarDetalle2 = nullptr;

    // --- State ----------------------------------------------------------------------------------
    //! The selection's codes and names, written by the ranges' controls.
    SeleccionComprasPorMeses m_seleccion;
    //! Only the articles not bought in the year (the switch in the article view).
    bool IncluirArticulosSinCompra = false;
    //! 1 amounts, 2 units.
    int TipoDeVisualizacion = 1;
    //! "Otros Datos" shown in the article grid.
    bool OtrosDatos = false;
    //! The load as read from the cache file, and as the database stands now.
    int IdEmpresaDeCompraCargada = 0, AnyoDeCompraCargado = 0, IdUltimoMovimientoCompraCargado = 0;
    double UltimaCantidad_1_CompraCargada = 0, UltimaCantidad_2_CompraCargada = 0, UltimoImporteDeCompraCargada = 0;
    int AnyoDeCompra = 0, IdUltimoMovimientoCompra = 0;
    double UltimaCantidad_1_Compra = 0, UltimaCantidad_2_Compra = 0, UltimoImporteDeCompra = 0;
    //! Whether the last load made the server rebuild the year.
    bool Recargado = false;
    //! The month totals (1..12) and the year's total of the open article-supplier detail.
    double TotalesMeses[13] = {};
    double TotalImporte = 0;
    //! The cache file (in the folder the program writes its files to unless set).
    QString FicheroCache;
    //! The session's access level (tests set another).
    std::function<int()> NivelAcceso;
    //! What F6 and "[F6]  Ver Ficha" open for the current article row: the article's monthly
    //! purchases window (tests put another here).
    static std::function<void(TFormEstadisticaComprasPorMeses &form)> AbrirGraficoArticulo;

    PaginaResultado *ResultadoProveedores = nullptr, *ResultadoArticulos = nullptr;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    //! The selection as the controls hold it.
    SeleccionComprasPorMeses SeleccionActual() const;
    //! Rebuilds the year when its purchase notes changed, sets the shown supplier and opens the
    //! supplier, totals and article queries (the detail queries are left closed with their
    //! statements). Raises on a database error.
    void CargarAcumuladosCompras();
    //! "  OBTENER EL LISTADO": the load, then the supplier view on amounts.
    void BotonConfirmarClick();
    //! The switch between the articles bought and those not bought in the year, and a load.
    void BotonArtoculosNOCompradosClick();
    //! The columns of the four grids for amounts (1) or units (2), and their footers.
    void EstablecerVisualizacion(int Tipo);
    //! The article grid's other data.
    void MostrarOtrosDatos();
    //! The supplier view ("P") or the article view ("A") printed.
    void ImprimirEstadistica(const QString &Vista);
    //! The listing type of a view's print.
    int TipoListadoVista(const QString &Vista) const;
    //! The totals of the open article-supplier detail, into its footer.
    void CalcularTotalesMeses();
    //! The details: the current supplier's articles, the current article's suppliers.
    void AbrirDetalleProveedor();
    void CerrarDetalleProveedor();
    void AbrirDetalleArticulo();
    void CerrarDetalleArticulo();
    //! F2 and Esc of the grids.
    void VerDetalleProveedor();
    void VerDetalleArticulo();
    //! F6 and "[F6]  Ver Ficha": the monthly purchases of the current article row; nothing without
    //! a current row.
    void VerFicha();

private:
    //! The scope of the rows the last load shows (the details read the same).
    QString m_ambito;
    void crearSeleccion();
    void crearVistaProveedor();
    void crearVistaArticulo();
    void cargarConPanel();
    QString m_vista = QStringLiteral("P");
};

extern QPointer<TFormEstadisticaComprasPorMeses> FormEstadisticaComprasPorMeses;
