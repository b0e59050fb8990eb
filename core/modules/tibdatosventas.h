#pragma once

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tqnibquerycalculada.h"
#include "platform/dataset/datasource.h"

#include <QObject>

//! The shared datasets of the sales reports: delivery notes by document and by article, sales
//! orders and their lines, quotations and their lines, grouped sales, the detailed delivery-note
//! lines of the commission and truck reports, order quantities per article and the annual
//! listing of operations per customer (model 347). Each query holds a base statement with its
//! fixed columns; report forms set statements and parameters and open them. Before a query
//! opens, the module binds the company and lays out its columns for the company currency.
class TIBDatosVentas : public QObject
{
    Q_OBJECT
public:
    explicit TIBDatosVentas(QObject *parent = nullptr);
    ~TIBDatosVentas() override;

    //! True when the model-347 listing groups by tax id (NIF), false by customer (IDCLIENTES).
    bool Listado347PorNIF = false;

    TqnIBQueryCalculada *qModelo347;
    TqnIBQueryCalculada *qModelo347_Trimestre1;
    TqnIBQueryCalculada *qModelo347_Trimestre2;
    TqnIBQueryCalculada *qModelo347_Trimestre3;
    TqnIBQueryCalculada *qModelo347_Trimestre4;
    TqnIBQueryCalculada *IBQIDHojaResumen;
    TqnIBQueryCalculada *VentasGenerales;
    TqnIBQueryCalculada *TotalesVentasGenerales;
    TqnIBQueryCalculada *qInformeAlbaranesVenta;
    TqnIBQueryCalculada *qTotalesInformeAlbaranesVenta;
    TqnIBQueryCalculada *IBQInformePedidosVenta;
    TqnIBQueryCalculada *IBQTotalesPedidosVenta;
    TqnIBQueryCalculada *IBQLineasPedidoArticulos;
    TqnIBQueryCalculada *IBQTotalesLineasPedidoArticulos;
    TqnIBQueryCalculada *IBQLineasPedido;
    TqnIBQueryCalculada *qInformePresupuestosVenta;
    TqnIBQueryCalculada *qTotalesInformePresupuestosVenta;
    TqnIBQueryCalculada *qLineasPresupuestoArticulos;
    TqnIBQueryCalculada *qTotalesLineasPresupuestoArticulos;
    //! No statement and no columns: the grouped sales report gives it both.
    TqnIBQuery *qInformeVentasAgrupadas;
    TqnRxMemoryData *RxInformeVentasAgrupadas;
    TqnIBQueryCalculada *qInformeVentasDetalladas;
    TqnIBQueryCalculada *qTotalesInformeDetallado;
    TqnIBQueryCalculada *qInformeVentasDetalladasCamiones;
    TqnIBQueryCalculada *qAcumuladosPedidosVentaArticulos;

    data::DataSource *dsModelo347;
    data::DataSource *dsModelo347_Trimestre1;
    data::DataSource *dsModelo347_Trimestre2;
    data::DataSource *dsModelo347_Trimestre3;
    data::DataSource *dsModelo347_Trimestre4;
    data::DataSource *dsVentasGenerales;
    data::DataSource *dsTotalesVentasGenerales;
    data::DataSource *dsInformeAlbaranesVenta;
    data::DataSource *dsTotalesInformeAlbaranesVenta;
    data::DataSource *dsInformePedidosVenta;
    data::DataSource *dsTotalesPedidosVenta;
    data::DataSource *dsLineasPedidoArticulos;
    data::DataSource *dsTotalesLineasPedidoArticulos;
    data::DataSource *dsLineasPedido;
    data::DataSource *dsInformePresupuestosVenta;
    data::DataSource *dsTotalesInformePresupuestosVenta;
    data::DataSource *dsLineasPresupuestoArticulos;
    data::DataSource *dsTotalesLineasPresupuestoArticulos;
    data::DataSource *dsRxInformeVentasAgrupadas;
    data::DataSource *dsInformeVentasDetalladas;
    data::DataSource *dsTotalesInformeDetallado;
    data::DataSource *dsInformeVentasDetalladasCamiones;
    data::DataSource *dsAcumuladosPedidosVentaArticulos;

    // Column layouts for a pair of currencies: the stored amounts are in MonedaEmpresa and show
    // in MonedaDivisa. A dataset never opened is left as it is.
    void SetqnCamposInformesVentas(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposTotalesVentasGenerales(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposInformeAlbaranesVenta(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposTotalesInformeAlbaranesVenta(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposInformeAlbaranesVentaDatallado(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposInformePedidosVenta(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposTotalesPedidosVenta(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposLineasPedidoArticulos(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposTotalesLineasPedidoVenta(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposLineasPedido(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposInformePresupuestosVenta(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposTotalesInformePresupuestosVenta(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposLineasPresupuestoArticulos(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposTotalesLineasPresupuestoArticulos(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposRxInformeVentasAgrupadas(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposqAcumuladosPedidosVentaArticulos(int MonedaEmpresa, int MonedaDivisa);

    //! The quarter sums of the model-347 listing, set each time qModelo347 moves to a row. Each
    //! quarter gets the row's dates, the company and, when its statement has `:ParBuscar`, the
    //! row's key (tax id or customer id), and is opened again for the row. A quarter statement
    //! without `:ParBuscar` lists every key of the period, grouped as the listing groups: it runs
    //! once for each opening of qModelo347 and each row then shows only its own key's record
    //! (a filter; none for a null key, which the statement's `=` never matches).
    void qModelo347AfterScroll(data::DataSet &DataSet);

private:
    //! The key of the row qModelo347 stands on, which the quarters listing every key show.
    QVariant m_clave347;
    //! False once qModelo347 opens again: the quarters listing every key must run again.
    bool m_trimestres347Vigentes = false;
    void crearDatasets();
    void crearFuentes();
    void SetqnCamposModelo347(data::DataSet &DataSet);
};

extern TIBDatosVentas *IBDatosVentas;

//! How a quotation's state shows: "Pendiente Confirmar (P)", "Confirmado (C)", "Cancelado (X)",
//! anything else "No Asignado".
QString TextoEstadoPresupuesto(const QString &estado);
