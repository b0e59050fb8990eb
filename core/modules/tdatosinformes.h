#pragma once

#include "core/data/tqnrxmemorydata.h"
#include "core/informes/origenesinforme.h"
#include "platform/dataset/datasource.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace data {
class DataSet;
class Field;
}
class TqnIBQuery;
class TqnIBQueryCalculada;
namespace report {
class DataSet;
class FirebirdQueryFactory;
class PreparedPages;
class ReportEngine;
struct PrintOptions;
namespace designer {
class DesignerWindow;
}
}

// The criteria a report writes into the selection record, in the order the callers pass them:
// six dates, seven texts, the from/to codes and names of the ranges, three integers and the
// twenty-three totalling flags. Each member fills the field of its name.
#define MIRANDEL_SELECCION_FECHAS(X)                                                                                   \
    X(FechaEntregaDesde) X(FechaEntregaHasta) X(FechasPreparacionCargaDesde) X(FechasPreparacionCargaHasta)            \
    X(FechaDesde) X(FechaHasta)
#define MIRANDEL_SELECCION_RANGO(X, R) X(Codigo##R##Desde) X(Codigo##R##Hasta) X(Nombre##R##Desde) X(Nombre##R##Hasta)
#define MIRANDEL_SELECCION_TEXTOS(X)                                                                                   \
    X(Albaranes) X(Pedidos) X(Situacion) X(TipoFacturacion) X(TipoOrdenacion) X(Titulo) X(Usuario)                     \
    MIRANDEL_SELECCION_RANGO(X, Cliente) X(CodigoSerieDesde) X(CodigoSerieHasta)                                       \
    MIRANDEL_SELECCION_RANGO(X, Almacen) MIRANDEL_SELECCION_RANGO(X, Agente) MIRANDEL_SELECCION_RANGO(X, Ruta)         \
    MIRANDEL_SELECCION_RANGO(X, FormaPago) MIRANDEL_SELECCION_RANGO(X, Zona) MIRANDEL_SELECCION_RANGO(X, GrupoCliente) \
    MIRANDEL_SELECCION_RANGO(X, TipoCliente) MIRANDEL_SELECCION_RANGO(X, Banco) MIRANDEL_SELECCION_RANGO(X, Tarifa)    \
    MIRANDEL_SELECCION_RANGO(X, Articulo) MIRANDEL_SELECCION_RANGO(X, Familia)                                         \
    MIRANDEL_SELECCION_RANGO(X, GrupoFamilia) MIRANDEL_SELECCION_RANGO(X, Actividad)                                   \
    MIRANDEL_SELECCION_RANGO(X, Fabricante) MIRANDEL_SELECCION_RANGO(X, Gama) MIRANDEL_SELECCION_RANGO(X, Marca)       \
    MIRANDEL_SELECCION_RANGO(X, Proveedor)
#define MIRANDEL_SELECCION_ENTEROS(X)                                                                                  \
    X(TipoListado) X(NumeroDesde) X(NumeroHasta) X(TotalizarPorActividad) X(TotalizarPorGrupoFamilia)                 \
    X(TotalizarPorGrupoCliente) X(TotalizarPorTipoCliente) X(TotalizarPorRutaCliente) X(TotalizarPorZonaCliente)       \
    X(TotalizarPorFormaPagoCliente) X(TotalizarPorAlmacen) X(TotalizarPorAsunto) X(TotalizarPorFechaAlbaran)           \
    X(TotalizarPorFechaFactura) X(TotalizarPorFamilia) X(TotalizarPorCodigoPostal) X(TotalizarPorCartera)              \
    X(TotalizarPorReferencia) X(TotalizarPorProveedores) X(TotalizarPorFabricantes) X(TotalizarPorGamas)               \
    X(TotalizarPorMarcas) X(TotalizarPorFechaPedido) X(TotalizarPorFechaRecepcion) X(TotalizarPorAgenteCliente)        \
    X(TotalizarPorArticulo)

//! The arguments of CargarRxDatosSeleccion. A report names the ones it uses
//! ({.FechaDesde = d, .Titulo = t, .TipoListado = 600}); the others stay empty, null or 0.
struct ArgumentosSeleccion
{
#define MIRANDEL_MIEMBRO_FECHA(n) QDateTime n;
#define MIRANDEL_MIEMBRO_TEXTO(n) QString n;
#define MIRANDEL_MIEMBRO_ENTERO(n) int n = 0;
    MIRANDEL_SELECCION_FECHAS(MIRANDEL_MIEMBRO_FECHA)
    MIRANDEL_SELECCION_TEXTOS(MIRANDEL_MIEMBRO_TEXTO)
    MIRANDEL_SELECCION_ENTEROS(MIRANDEL_MIEMBRO_ENTERO)
#undef MIRANDEL_MIEMBRO_FECHA
#undef MIRANDEL_MIEMBRO_TEXTO
#undef MIRANDEL_MIEMBRO_ENTERO
};

//! What the copy pickers are given and give back: the company group (listings) or company
//! (layouts), the type, and the id of the current row, replaced by the id of the row chosen.
struct SeleccionPlantilla
{
    int Propietario = 0;
    int Tipo = 0;
    int Id = 0;
};

//! The twelve month names, "Enero" to "Diciembre" (index 1 to 12; index 0 is empty). The monthly
//! statistics build their column names from them.
extern const char *const NombresMeses[13];

//! The report-engine data module: the stored listings and document layouts (create, import,
//! export, copy, edit, preview and print through the report engine and its designer), the
//! selection record every listing can print, and the hand-over state of the next print.
class TDatosInformes : public QObject
{
    Q_OBJECT
public:
    explicit TDatosInformes(QObject *parent = nullptr);
    ~TDatosInformes() override;

    // The next print: set by the print dialog, 0 until then.
    int ImprimirXCopias = 0;
    int ImpresoraSeleccionada = 0;
    //! Paper tray of the next print (the print dialog's choice): a value of report::Tray.
    int BandejaImpresion = 0;
    //! Master dataset of the next listing run (the offered dataset of the same name drives it).
    data::DataSet *DataSetPrincipalListado = nullptr;
    bool fSalvarListado = false;
    bool fCargarListado = false;
    QString FicheroListado;
    data::DataSet *DataSetPrincipalFormulario = nullptr;
    bool fSalvarFormulario = false;
    bool fCargarFormulario = false;
    bool fCrearFotocopia = false;
    QString FicheroFormulario;
    QString FicheroAyuda;

    //! The listing and layout engines.
    report::ReportEngine *GeneradorListados() const { return m_listados.get(); }
    report::ReportEngine *GeneradorFormularios() const { return m_formularios.get(); }
    //! The program's datasets the next listing run offers to its layout (AvailableDatasetNames),
    //! by the names the layouts use; the caller empties and fills it before the run.
    OrigenesInforme &DatasetsListado() { return *m_origenesListados; }
    void LimpiarDatasetsListado();
    //! The same for the next layout run.
    OrigenesInforme &DatasetsFormulario() { return *m_origenesFormularios; }
    void LimpiarDatasetsFormulario();

    TqnRxMemoryData *RxDatosSeleccion;
    data::DataSource *dsRxDatosSeleccion;

    // Report datasets the fixed reports of other areas fill and show (see tdatosinformes*.cpp).
    // Customer and supplier statistics by month and year.
    TqnIBQueryCalculada *QEstadisticasClientesMes;
    TqnRxMemoryData *RxEstadisticasClientesMes;
    TqnRxMemoryData *RxEstadisticasClientesAnio;
    TqnRxMemoryData *RxEstadisticasClientesMesAux;
    TqnRxMemoryData *RxEstadisticasClientesAnioAux;
    TqnIBQueryCalculada *QEstadisticasProveedoresMes;
    TqnRxMemoryData *RxEstadisticasProveedoresMes;
    TqnRxMemoryData *RxEstadisticasProveedoresAnio;
    data::DataSource *dsEstadisticasClientesMes;
    data::DataSource *dsEstadisticasClientesAnio;
    data::DataSource *dsEstadisticasProveedoresMes;
    data::DataSource *dsEstadisticasProveedoresAnio;
    // Customer, family and article statistics and the comparison against the previous year.
    TqnIBQueryCalculada *QEstadisticasClientesFamilia;
    TqnIBQueryCalculada *QEstadisticasClientesFamiliaArticulo;
    TqnIBQuery *qComparativaVentasPorMes;
    TqnIBQuery *qAcumComparativaVentasPorMes;
    TqnRxMemoryData *RxComparativaVentasPorMes;
    data::DataSource *dsEstadisticasClientesFamilias;
    data::DataSource *dsEstadisticasClientesFamiliasArticulo;
    data::DataSource *dsComparativaVentasPorMes;
    // Collections and payments by bank, collections of the day.
    TqnIBQueryCalculada *qCobrosPorBanco;
    TqnIBQueryCalculada *qCobrosDIA;
    TqnIBQueryCalculada *qPagosPorBanco;
    TqnIBQueryCalculada *qAnticiposCompra;
    TqnRxMemoryData *RxPagosPorBanco;
    TqnRxMemoryData *RxCobrosPagosPorBanco;
    data::DataSource *dsCobros;
    data::DataSource *dsCobrosDIA;
    data::DataSource *dsPagos;
    data::DataSource *dsCobrosPagosPorBanco;
    // Tariff listing, truck loads and agents' commissions.
    TqnRxMemoryData *RxTarifas;
    TqnRxMemoryData *RxListadoTarifas;
    TqnRxMemoryData *RxInformeCarga;
    TqnRxMemoryData *RxDatosComisiones;
    data::DataSource *dsRxTarifas;
    data::DataSource *dsRxListadoTarifas;
    data::DataSource *dsRxInformeCarga;
    data::DataSource *dsDatosComisiones;
    // Deposits and customer parts.
    TqnRxMemoryData *RxDepositos;
    TqnRxMemoryData *RxClientesConDepositos;
    TqnIBQueryCalculada *qDepositosCliente;
    TqnRxMemoryData *RxDepositosCliente;
    TqnIBQueryCalculada *qDetalleAlbaranesDeposito;
    TqnIBQueryCalculada *qPartesCliente;
    data::DataSource *dsRxDepositos;
    data::DataSource *dsRxClientesConDepositos;
    data::DataSource *dsDepositosCliente;
    data::DataSource *dsDetalleAlbaranesDeposito;
    // Monthly purchase and sale accumulations per article.
    TqnIBQueryCalculada *qEstadisticasCompraVentaAcumuladosArticulos;
    TqnRxMemoryData *qnRxMDEstadisticasCompraVentaAcumuladosArticulos;
    data::DataSource *dsEstadisticasCompraVentaAcumuladosArticulos;
    data::DataSource *dsRxEstadisticasCompraVentaAcumuladosArticulos;
    // Article sales statistics.
    TqnIBQueryCalculada *qnIBQListado;
    TqnRxMemoryData *qnMTTotalesGenerales;
    TqnRxMemoryData *qnRxMDListado;
    TqnRxMemoryData *qnRxMDListadoExcel;
    data::DataSource *dsRxMDListado;
    //! The display currency the article sales statistics chose (0: the company's).
    int MonedaEstadisticasArticulos = 0;

    // Column layouts with a pair of currencies.
    void SetqnCamposTarifasArticulos(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposRxInformeCarga(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposCobros(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposRxCobrosPagos(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposPagos(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposListado(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposTotalesGenerales(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposListadoExcel(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCampoRxDatosComisiones(int MonedaEmpresa, int MonedaDivisa);
    // Column layouts with the company's own decimals and no conversion.
    void SetqnCamposEstadisticasMes();
    void SetqnCamposEstadisticasAnio();
    void SetqnCamposEstadisticasProveedorMes();
    void SetqnCamposEstadisticasProveedorAnio();
    void SetqnCamposComparativaVentaPorMes();
    void SetqnCamposEstadisticasClientesFamilias();
    void SetqnCamposEstadisticasClientesFamiliasArticulos();
    void SetqnCamposqPartesCliente();
    void SetqnCamposqDepositosCliente();
    void SetqnCamposqDetalleAlbaranesDeposito();

    //! Rebuilds RxCobrosPagosPorBanco from qCobrosPorBanco (as its caller opened it) and
    //! RxPagosPorBanco: 0 and 4 both, 1 and 3 the collections, 2 the payments, anything else
    //! nothing; sorted by bank, date and portfolio with a running balance per bank.
    void CargarRxCobrosPagosBanco(int CargarDatos);

    //! Loads one year of monthly purchase and sale accumulations per article into
    //! qnRxMDEstadisticasCompraVentaAcumuladosArticulos: one row per run of rows of an article,
    //! each month in its columns, with the yearly totals; positioned on the first row. The flags
    //! reach the server as given: `SoloEmpresa` (PARCONSOLIDADA) true reads the session's company
    //! alone, false every company of its group; each `Filtrar…` true applies its range's codes,
    //! false lets every code through.
    void AbrirAcumuladosCompraVentaArticuloMes(int Descatalogados, int Anio, bool SoloEmpresa, bool FiltrarArticulos,
                                               bool FiltrarFamilias, bool FiltrarActividades, bool FiltrarGruposFam,
                                               bool FiltrarMarcas, bool FiltrarGamas, const QString &CodArtDesde,
                                               const QString &CodArtHasta, const QString &CodFamDesde,
                                               const QString &CodFamHasta, const QString &CodActivDesde,
                                               const QString &CodActivHasta, const QString &CodGrupoFamDesde,
                                               const QString &CodGrupoFamHasta, const QString &CodMarcaDesde,
                                               const QString &CodMarcaHasta, const QString &CodGamaDesde,
                                               const QString &CodGamaHasta);

    //! Writes the selection record: one row with every argument in its field (texts cut to
    //! the field's size); Usuario is always the session's user.
    void CargarRxDatosSeleccion(const ArgumentosSeleccion &a);

    // Listings: BlobField is LISTADO of the current row of tListados.
    void CrearListado(data::Field &BlobField, int Tipo);
    void CargarListado(data::Field &BlobField, int Tipo);
    void SalvarListado(data::Field &BlobField, int Tipo);
    void EditarListado(data::Field &BlobField, bool Cargar, bool Salvar);
    void PrevisualizarListado(data::Field &BlobField);
    void ImprimirListado(data::Field &BlobField);
    //! Prints on the printer (or into the PDF file) and with the settings given, as the print
    //! dialog's "Opciones" left them.
    void ImprimirListado(data::Field &BlobField, const report::PrintOptions &Opciones);
    void CopiarListado(int Tipo);
    //! FicheroListado for an import (fCargarListado) or export: the type's default file name
    //! proposed in the file dialog, then the path chosen; empty after a cancel.
    void ObtenerListadoOrigen(int TipoListado);

    // Document layouts: BlobField is FORMULARIO of the current row of tFormularios.
    void CrearFormulario(data::Field &BlobField, int Tipo);
    void CargarFormulario(data::Field &BlobField, int Tipo);
    void SalvarFormulario(data::Field &BlobField, int Tipo);
    void EditarFormulario(data::Field &BlobField, bool Cargar, bool Salvar);
    void PrevisualizarFormulario(data::Field &BlobField);
    void ImprimirFormulario(data::Field &BlobField);
    void CopiarFormulario(int Tipo);
    void ObtenerFormularioOrigen(int TipoFormulario);

    //! The name of the printer at an index of the system's list; empty (the default printer)
    //! when there is no such printer.
    static QString NombreImpresora(int Indice);

    // Seams for the program's windows (tests replace them).
    //! Shows the designer until it closes; false when it reports a failure.
    std::function<bool(report::designer::DesignerWindow &)> AbrirDisenador;
    //! Shows prepared pages (the preview window).
    std::function<void(std::shared_ptr<const report::PreparedPages>)> MostrarVistaPrevia;
    //! Shows a loaded engine's pages while it prepares them (the preview window), in place of
    //! preparing first and showing through MostrarVistaPrevia; false with the reason when the run fails.
    std::function<bool(report::ReportEngine &, QString *)> PrevisualizarMotor;
    //! Prints the prepared pages of an engine; false when the printer reports a failure.
    std::function<bool(report::ReportEngine &, const report::PrintOptions &, QString *)> Imprimir;
    //! The copy pickers: true when closed with OK. The listings layer installs them; with
    //! none installed a copy does nothing.
    static std::function<bool(SeleccionPlantilla &)> ElegirPlantillaListado;
    static std::function<bool(SeleccionPlantilla &)> ElegirPlantillaFormulario;
    //! The application's help file, replaced by the designer's while the designer is open.
    static QString AyudaAplicacion;

private:
    void crearEstadisticas();
    void crearCobrosPagos();
    void crearTarifasCargaComisiones();
    void crearDepositos();
    void crearAcumulados();
    void crearListadoArticulos();
    int monedaListado() const;

    struct Familia;
    Familia &listados();
    Familia &formularios();

    void crear(Familia &f, data::Field &blob, int tipo);
    void cargar(Familia &f, data::Field &blob, int tipo);
    void salvar(Familia &f, data::Field &blob, int tipo);
    void editar(Familia &f, data::Field &blob, bool cargar, bool salvar);
    void previsualizar(Familia &f, data::Field &blob);
    void imprimir(Familia &f, data::Field &blob);
    void imprimir(Familia &f, data::Field &blob, const report::PrintOptions &opciones);
    void copiar(Familia &f, int tipo);
    void obtenerOrigen(Familia &f, int tipo);
    void despuesDeCargar(Familia &f, report::designer::DesignerWindow *disenador);
    report::DataSet *principal(Familia &f);
    void prepararMotor(Familia &f, const QByteArray &layout, bool preparar = true);
    report::FirebirdQueryFactory *consultas();

    std::unique_ptr<report::ReportEngine> m_listados;
    std::unique_ptr<report::ReportEngine> m_formularios;
    std::unique_ptr<report::FirebirdQueryFactory> m_consultas;
    std::unique_ptr<OrigenesInforme> m_origenesListados;
    std::unique_ptr<OrigenesInforme> m_origenesFormularios;
    const void *m_attachment = nullptr;
    //! The text of the layout being loaded, as stored (what an export writes).
    QByteArray m_textoCargado;
    std::unique_ptr<Familia> m_familiaListados;
    std::unique_ptr<Familia> m_familiaFormularios;
};

extern TDatosInformes *DatosInformes;
