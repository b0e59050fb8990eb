#pragma once

#include "core/components/tqnibquery.h"
#include "core/components/tqnibstoredproc.h"
#include "core/modules/tqnibquerycalculada.h"
#include "platform/dataset/datasource.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariant>

//! A query whose edited rows are written back at once by an update statement: its parameters
//! name fields (":NOMBRE") or the values the row had before the edit (":OLD_NOMBRE").
class TqnIBQueryActualizable : public TqnIBQueryCalculada
{
    Q_OBJECT
public:
    explicit TqnIBQueryActualizable(QObject *parent = nullptr);

    QString SentenciaModificar;

protected:
    void doBeforeEdit() override;
    void internalPost() override;

private:
    QHash<QString, QVariant> m_anteriores;
};

//! How a server operation of the purchases module ended: done; a database error (its message
//! shown, the caller abandons what it was doing); another error (its notice shown, the caller
//! goes on).
enum class FinOperacion { Hecha, ErrorBaseDatos, OtroError };

//! The purchases data module of the supplier listings and the purchase pre-orders: the
//! suppliers of the group with their last purchase date, the user's pending pre-orders (the only
//! rows this program writes on the purchase side) and the procedures that compute pre-orders,
//! number purchase orders and make orders from the pre-orders.
class TDatosCompras : public QObject
{
    Q_OBJECT
public:
    explicit TDatosCompras(QObject *parent = nullptr);
    ~TDatosCompras() override;

    TqnIBQueryCalculada *qProveedores;
    TqnIBStoredProc *sObtenerNumeroPedidoCompra;
    TqnIBQueryActualizable *qListadoPrepedidosCompra;
    TqnIBStoredProc *sListadoPrepedidosCompra;
    TqnIBStoredProc *sInsertarPedidosCompradeListado;
    //! Statement built per supplier: its last purchase date.
    TqnIBQuery *qConsultaPro;

    data::DataSource *dsProveedoresQuery;
    data::DataSource *dsListadoPrepedidosCompra;

    //! Written by the payment due dates before each print: the state chosen (0 pending, 1 paid,
    //! 2 all) and the currency chosen (0 the company's, 1 the secondary one).
    int TituloListadoPagos = 0;
    int MonedaListado = 0;

    //! The next purchase-order number of a document series (Actualizar 0 only reads it); 0
    //! after the error's message when the request fails (how it ended goes to `fin`).
    int ObtenerNumeroPrePedidoCompra(int IdEmpresa, int IdSerie, int Actualizar, FinOperacion *fin = nullptr);
    //! Computes the session user's pre-orders of the session's company on the server; a failure
    //! shows its message; the answer says how it ended.
    FinOperacion EjecutarListadoPrepedidosCompra(const QString &CodArticuloDesde, const QString &CodArticuloHasta,
                                         const QString &CodFamiliaDesde, const QString &CodFamiliaHasta,
                                         const QString &CodGrupoDesde, const QString &CodGrupoHasta,
                                         const QString &CodAlmacenDesde, const QString &CodAlmacenHasta,
                                         const QDateTime &FechaListadoDesde, const QDateTime &FechaListadoHasta,
                                         const QDateTime &FechaAnioAnteriorDesde,
                                         const QDateTime &FechaAnioAnteriorHasta,
                                         const QDateTime &FechaPeriodoAnteriorDesde,
                                         const QDateTime &FechaPeriodoAnteriorHasta);
    //! Makes purchase orders from the pending pre-orders (OpcionProveedor 0 the usual supplier
    //! of each row, 1 the supplier IdProveedor, 2 the proposed one), numbered from Numero; the
    //! reference goes cut to its first 25 characters. A failure shows its message; the answer
    //! says how it ended.
    FinOperacion InsertarPedidosCompradeListadoPrepedidos(int Serie, int Numero, int OpcionProveedor, int IdProveedor,
                                                  const QDateTime &Fecha, const QString &Referencia);
    //! Layout of the pre-orders for a pair of currencies (purchase rate).
    void SetQnCamposPrepedidos(int MonedaEmpresa, int MonedaDivisa);

private:
    void fechaUltimaCompra(data::DataSet &ds);
};

extern TDatosCompras *DatosCompras;
