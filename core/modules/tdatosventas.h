#pragma once

#include "core/components/tqnibquery.h"
#include "core/components/tqnibstoredproc.h"
#include "core/modules/tqnibquerycalculada.h"
#include "platform/dataset/datasource.h"

#include <QObject>

//! The small sales data module: the general customer listing, the company's delivery notes, the
//! sales invoice summary with its tax bases and its totals by VAT type, the delivery-note
//! numbering procedure and a spare query.
class TDatosVentas : public QObject
{
    Q_OBJECT
public:
    explicit TDatosVentas(QObject *parent = nullptr);
    ~TDatosVentas() override;

    //! The customer listing procedure with its 25 parameters in the procedure's order
    //! (PARAPLICARA 0, the general mode); the customer listings write them before opening.
    TqnIBQueryCalculada *qClientes;
    TqnIBQueryCalculada *qAlbaranesVenta;
    TqnIBQueryCalculada *qResumenFacturasVenta;
    TqnIBQueryCalculada *qResumenTotalesPorTipoFacturasVenta;
    TqnIBStoredProc *sObtenerNumeroAlbaranVenta;
    //! No statement and no columns.
    TqnIBQuery *Consulta;

    data::DataSource *dsClientesQuery;
    data::DataSource *dsAlbaranesVentaQuery;
    data::DataSource *dsResumenFacturasVentaQuery;
    data::DataSource *dsResumenTotalesPorTipoFacturasVenta;

    //! Amount layout of the invoice summary or of its totals by VAT type for a pair of
    //! currencies; any other dataset is left alone.
    void SetqnCamposFacturaVentaResumen(data::DataSet &DataSet, int MonedaEmpresa, int MonedaDivisa);
};

extern TDatosVentas *DatosVentas;
