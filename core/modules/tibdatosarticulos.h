#pragma once

#include "core/components/tqnibquery.h"
#include "core/components/tqnibstoredproc.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tqnibquerycalculada.h"
#include "platform/dataset/datasource.h"

#include <QDateTime>
#include <QObject>

//! The article datasets of the reports and the listing designer: the extended article query (one
//! row per article, warehouse, tariff and price interval, with the article's warehouse sums and
//! this row's valuations) and the stock valuation at a date with its totals.
class TIBDatosArticulos : public QObject
{
    Q_OBJECT
public:
    explicit TIBDatosArticulos(QObject *parent = nullptr);
    ~TIBDatosArticulos() override;

    TqnIBQueryCalculada *qConsultaAmpliaArticulos;
    TqnIBQueryCalculada *QAlmacenesAgrupados;
    TqnIBQueryCalculada *IBQValoracionAFecha;
    TqnRxMemoryData *RxTotales;
    TqnIBStoredProc *sValoracionAFecha2006;
    TqnIBQueryCalculada *IBQValoracionAFecha_Articulo;
    TqnRxMemoryData *RxTotales_Articulo;
    TqnIBStoredProc *sValoracionAFecha2009_Prov;

    data::DataSource *dsConsultaAmpliaArticulos;
    data::DataSource *dsAlmacenesAgrupados;
    data::DataSource *dsValoracionAFecha;
    data::DataSource *dsRxTotales;
    data::DataSource *dsValoracionAFechaArticulos;
    data::DataSource *dsRxTotales_Articulo;

    //! Opens the extended article query when it is closed; an open query is left as it is.
    void AbrirDsConsultaAmpliaArticulos();
    void SetqnCamposConsultaAmpliaArticulos(int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposIBQValoracionAFecha(data::DataSet &DataSet, int MonedaEmpresa, int MonedaDivisa);
    void SetqnCamposRxTotales(data::DataSet &DataSet, int MonedaEmpresa, int MonedaDivisa);
    //! One row of totals of the valuation rows of DS, with the tariff and the date.
    void CargarRxTotalesValoracionAFecha(data::DataSet &DS, const QString &CodigoTarifa, const QString &NombreTarifa,
                                         const QDateTime &FechaValor);
    void CargarRxTotalesValoracionAFecha_Articulo(const QString &CodigoTarifa, const QString &NombreTarifa,
                                                  const QDateTime &FechaValor);

private:
    void sumasAlmacenes(data::DataSet &ds);
};

extern TIBDatosArticulos *IBDatosArticulos;
