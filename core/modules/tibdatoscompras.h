#pragma once

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tqnibquerycalculada.h"
#include "platform/dataset/datasource.h"
#include "platform/sqldata/ibsql.h"

#include <QObject>

//! The purchase datasets of the reports: article stock with its forecast, purchase invoices with
//! their VAT bases and totals, payment due dates (memory table), purchase orders and delivery
//! notes by article, and the monthly purchase accumulations per article and supplier.
class TIBDatosCompras : public QObject
{
    Q_OBJECT
public:
    explicit TIBDatosCompras(QObject *parent = nullptr);
    ~TIBDatosCompras() override;

    TqnIBQueryCalculada *qArticulosStock;
    TqnIBQueryCalculada *IBQMovimientosProveedor;
    TqnIBQueryCalculada *IBQFacturasCompra;
    TqnIBQueryCalculada *IBQSeriesFactura;
    TqnIBQueryCalculada *qBasesFacturasCompra;
    TqnIBQueryCalculada *qTotalesBasesFacturasCompra;
    TqnIBQueryCalculada *TotalesTiposIVA1;
    TqnIBQueryCalculada *qFacturasCompra;
    TqnIBQueryCalculada *qTotalesFacturasCompra;
    TqnRxMemoryData *RxVtosFacturasCompra;
    TqnIBQueryCalculada *qArticulosStock1;
    TqnIBQueryCalculada *TotalesArticulosStock1;
    TqnIBQueryCalculada *qAlbaranesCompra;
    TqnIBQueryCalculada *qAcumuladosCompraMes;
    TqnIBQueryCalculada *qAcumuladosCompraMes2;
    TqnIBQueryCalculada *qAcumuladosPorProveedor;
    TqnIBQueryCalculada *qAcumuladosPorProveedor2;
    TqnIBQueryCalculada *qAcumuladosTotalesDeCompra;
    TqnIBQueryCalculada *qAcumuladosTotalesDeCompra2;
    TqnIBQueryCalculada *qUltimoMovimiento;
    //! No statement: the purchase statistics give it one.
    TqnIBQuery *qAcumuladosCompra;
    //! Insert of one accumulation row; the purchase statistics replace it by the procedure call.
    data::IBSQL *qInsertar;

    data::DataSource *dsArticulosStock;
    data::DataSource *dsMovimientosProveedor;
    data::DataSource *dsFacturasCompra;
    data::DataSource *dsSeriesFactura;
    data::DataSource *dsBasesFacturasCompra;
    data::DataSource *dsTotalesBasesFacturasCompra;
    data::DataSource *dsTotalesTiposIVA1;
    data::DataSource *dsFacturasCompraQuery;
    data::DataSource *dsTotalesFacturasCompraQuery;
    data::DataSource *dsVtosFacturasCompra;
    data::DataSource *dsArticulosStock1;
    data::DataSource *dsTotalesArticulosStock1;
    data::DataSource *dsAlbaranesCompra;
    data::DataSource *dsAcumuladosCompraMes;
    data::DataSource *dsAcumuladosCompraMes2;
    data::DataSource *dsAcumuladosPorProveedor;
    data::DataSource *dsAcumuladosPorProveedor2;
    data::DataSource *dsAcumuladosTotalesDeCompra;
    data::DataSource *dsAcumuladosTotalesDeCompra2;
    data::DataSource *dsUltimoMovimiento;
    data::DataSource *dsAcumuladosCompra;

    // Column layouts for a pair of currencies.
    void SetqnCamposqArticulosStock(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposFactura(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposFacturasCompra(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposAcumuladosCompra(data::DataSet &DataSet, int MonedaEmpresa, int MonedaDivisa);

    //! Text of the month, total and price columns of the accumulations: empty for 0, else the
    //! shared formatter's.
    static void TextoCeroEnBlanco(data::Field &Campo, QString &Texto, bool DisplayText);
    //! Forecast of stock: stock + pending to receive − pending to serve; a shortfall becomes its
    //! size plus the minimum; never below the minimum.
    static double Prevision(double Stock, double PendienteRecibir, double PendienteServir, double Minimo);

private:
    void crearAcumulados();
};

extern TIBDatosCompras *IBDatosCompras;
