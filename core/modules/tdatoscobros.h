#pragma once

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tqnibquerycalculada.h"
#include "platform/dataset/datasource.h"

#include <QDateTime>
#include <QObject>

#include <functional>

//! The datasets of the collections reports: the sales invoices with their amount in words, the
//! collection situation of invoice due dates and of returned bills with their totals, the
//! returned movements not dealt with yet, the open collection documents and the memory tables
//! in which the planning and ageing reports classify due dates.
class TDatosCobros : public QObject
{
    Q_OBJECT
public:
    explicit TDatosCobros(QObject *parent = nullptr);
    ~TDatosCobros() override;

    //! The words of an amount: given the amount's text (digits and the decimal separator), the
    //! Spanish and the French wording. The program installs the amounts-in-words component
    //! here; with none installed the words stay empty.
    static std::function<void(const QString &importe, QString &espanol, QString &frances)> ImporteEnLetras;

    //! The currency the receivables report shows amounts in (0 before it runs).
    int MonedaFormulario = 0;
    //! The view of the receivables report: 1 by invoices, 2 pending due dates, 3 portfolio in
    //! progress, 4 returns, 5 portfolio at risk (0 before it runs).
    int BotonSituacionFacturasPulsado = 0;
    //! Totals of the last opening of qSituacionFacturasGrid.
    double SUMATOTAL = 0;
    double SUMACOBRADO = 0;
    double DIFERENCIA = 0;

    TqnIBQueryCalculada *qFacturasVenta;
    TqnIBQueryCalculada *qSituacionFacturasGrid;
    TqnRxMemoryData *qSumasGridPorFacturas;
    TqnIBQueryCalculada *qDevoluciones;
    TqnRxMemoryData *qTotalDevoluciones;
    TqnIBQueryCalculada *qDevolucionesSinGestionar;
    TqnIBQueryCalculada *qDocumentosCobroAxDias;
    TqnRxMemoryData *RxMTPCliente;
    TqnRxMemoryData *RxMTAcliente;
    TqnRxMemoryData *RxMT1;
    TqnRxMemoryData *RxMT2;
    TqnRxMemoryData *RxMT3;
    TqnRxMemoryData *RxMT4;
    TqnRxMemoryData *RxMT5;
    TqnRxMemoryData *RxMTR;
    TqnRxMemoryData *RxMTListado;

    data::DataSource *dsFacturasVentaQuery;
    data::DataSource *dsSituacionFacturasGrid;
    data::DataSource *dsSumasGridPorFacturas;
    data::DataSource *dsDevoluciones;
    data::DataSource *dsTotalDevoluciones;
    data::DataSource *dsDevolucionesSinGestionar;
    data::DataSource *dsMTPCliente;
    data::DataSource *dsMTACliente;
    data::DataSource *dsMT1;
    data::DataSource *dsMT2;
    data::DataSource *dsMT3;
    data::DataSource *dsMT4;
    data::DataSource *dsMT5;
    data::DataSource *dsMTR;
    data::DataSource *dsMTListado;

    //! Keeps the reference date and the day-interval text of the planning and ageing reports.
    void PasarParametrosFechayDias(const QDateTime &FechaValor, const QString &EntreDias);
    //! Keeps the reference date; the interval text stays as it was.
    void PasarParametrosFechayDias(const QDateTime &FechaValor);
    QDateTime FechaReferencia() const { return Fecha; }
    QString DiasIntervalo() const { return Dias; }

    // Column layouts for a pair of currencies (column names without regard to case).
    void SetqnCamposFacturaVenta(data::DataSet &DataSet, int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposSituacionFacturas(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposqSumasGridPorFacturas(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposDevoluciones(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposQTotalDevoluciones(int MonedaEmpresa, int MonedaDivisa);
    //! The unmanaged returns: amounts and charges in the pair's currency, the dates as dates.
    void SetqnCamposDevolucionesSinGestionar(int MonedaEmpresa, int MonedaDivisa);

private:
    void crearDatasets();
    void crearTablas();
    void importeEnLetras(data::DataSet &ds);
    void totalesSituacion(data::DataSet &ds);
    void imagenVencimiento(data::DataSet &ds);

    QDateTime Fecha;
    QString Dias;
};

extern TDatosCobros *DatosCobros;
