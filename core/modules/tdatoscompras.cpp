/*
 * Reads and writes the purchase pre-orders and lists suppliers with their last purchase date. The
 * TDatosCompras constructor builds the queries and procedures and hangs events on them: opening a
 * query applies parameters or layout, and posting an edited pre-order runs an update and commits
 * it. TqnIBQueryActualizable fills that update from the new values and from those noted when the
 * edit began. Procedure calls go through sinPropagar, which turns an exception into a dialog and a
 * FinOperacion, so callers must look at the answer rather than expect a throw.
 */
#include "core/modules/tdatoscompras.h"

#include "core/data/obtenertextocampo.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/consultascomprasarticulos.h"
#include "core/modules/disenocampos.h"
#include "core/servicios/enlaceempresa.h"
#include "core/varios/varios.h"
#include "platform/firebird/error.h"
#include "platform/sqldata/ibsql.h"
#include "platform/sqldata/ibtransaction.h"

#include <QRegularExpression>

// Set as the constructor's last step. With two modules alive it points to the one built last.
TDatosCompras *DatosCompras = nullptr;

namespace {

using C = ClaseCampo;

// The pre-order row an edit writes back: the two quantities and the reference.
const char *const kModificarPrepedido =
    "UPDATE PRE_PEDIDOSCOMPRA SET STOCK_A_PEDIR1 = :STOCK_A_PEDIR1, STOCK_A_PEDIR2 = :STOCK_A_PEDIR2, "
    "REFERENCIA_PREPEDIDO = :REFERENCIA_PREPEDIDO WHERE IDPRE_PEDIDOSCOMPRA = :OLD_IDPRE_PEDIDOSCOMPRA";

// Runs a server operation of the module: a database error shows its dialog, any other error the
// operation's notice; neither is passed on.
template <class F> FinOperacion sinPropagar(const char *aviso, F &&operacion)
{
    // The database error is caught first because it has its own answer; the catch-all takes the
    // rest and falls through to OtroError. What operacion did before throwing stays done, so a
    // lambda that fills a caller's variable should do it last.
    try {
        operacion();
        return FinOperacion::Hecha;
    } catch (const fb::Error &) {
        MostrarErrorYContinuar(std::current_exception());
        return FinOperacion::ErrorBaseDatos;
    } catch (...) {
        MostrarAviso(QString::fromUtf8(aviso));
    }
    return FinOperacion::OtroError;
}

} // namespace

TqnIBQueryActualizable::TqnIBQueryActualizable(QObject *parent) : TqnIBQueryCalculada(parent)
{
    setReadOnly(false);
}

// Notes the row as it stands before the edit, for the OLD_ parameters of internalPost. The base
// call goes first, so an exception from it leaves the earlier snapshot untouched. Names are stored
// in upper case because the lookup uses upper case too.
void TqnIBQueryActualizable::doBeforeEdit()
{
    TqnIBQueryCalculada::doBeforeEdit();
    m_anteriores.clear();
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i)->fieldKind() == data::FieldKind::Data)
            m_anteriores.insert(field(i)->fieldName().toUpper(), field(i)->value());
}

// Sends SentenciaModificar for the edited row and only then lets the base class post it; if the
// update throws, the base post is not reached. The statement shares the query's transaction, so
// its change is kept or undone with it.
void TqnIBQueryActualizable::internalPost()
{
    data::IBSQL sentencia;
    sentencia.setDatabase(database());
    sentencia.setTransaction(transaction());
    sentencia.sql = QStringList{SentenciaModificar};
    // Finds each name after a colon, four in the pre-order statement. The pattern knows nothing of
    // SQL, so a colon followed by letters inside a quoted text would be taken for a parameter too.
    static const QRegularExpression parametro(QStringLiteral(":([A-Za-z0-9_]+)"));
    for (auto it = parametro.globalMatch(SentenciaModificar); it.hasNext();) {
        const QString nombre = it.next().captured(1);
        const QString mayusculas = nombre.toUpper();
        // For OLD_IDPRE_PEDIDOSCOMPRA, mid(4) drops the prefix and IDPRE_PEDIDOSCOMPRA is looked
        // up in the snapshot; STOCK_A_PEDIR1 has no prefix and takes the field's new value. An
        // OLD_ name that the snapshot lacks is read as a field name.
        if (mayusculas.startsWith(QLatin1String("OLD_")) && m_anteriores.contains(mayusculas.mid(4)))
            sentencia.setParam(nombre, m_anteriores.value(mayusculas.mid(4)));
        else
            sentencia.setParam(nombre, fieldByName(nombre)->value());
    }
    sentencia.execQuery();
    TqnIBQueryCalculada::internalPost();
}

TDatosCompras::TDatosCompras(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DatosCompras"));

    qProveedores = CrearConsultaComprasArticulos(this, "qProveedores");
    qProveedores->beforeOpen = [](data::DataSet &ds) {
        AsignarParametrosEmpresa(ds);
        if (data::Field *f = ds.findField(QStringLiteral("FechaUltimaCompra")))
            f->setDisplayLabel(QStringLiteral("Fecha Última Compra"));
    };
    // The handler runs a query of its own for each row it calculates, so a long supplier list
    // costs many extra reads.
    qProveedores->onCalcFields = [this](data::DataSet &ds) { fechaUltimaCompra(ds); };
    dsProveedoresQuery = CrearFuente(this, "dsProveedoresQuery", qProveedores, false);

    sObtenerNumeroPedidoCompra = CrearComponente<TqnIBStoredProc>(this, "sObtenerNumeroPedidoCompra");
    sObtenerNumeroPedidoCompra->storedProcName = QStringLiteral("PROBTENERNUMEROPEDIDOCOMPRA");

    qListadoPrepedidosCompra = CrearComponente<TqnIBQueryActualizable>(this, "qListadoPrepedidosCompra");
    DefinirConsultaComprasArticulos(*qListadoPrepedidosCompra, "qListadoPrepedidosCompra");
    qListadoPrepedidosCompra->SentenciaModificar = QString::fromLatin1(kModificarPrepedido);
    // The layout is applied at each opening rather than once here, so it follows the session's
    // currency of that moment. The same currency goes in twice, as base and as display currency.
    qListadoPrepedidosCompra->beforeOpen = [this](data::DataSet &ds) {
        SetQnCamposPrepedidos(MonedaEmpresaSesion, MonedaEmpresaSesion);
        // The numeric columns show their text through the shared formatter.
        for (int i = 0; i < ds.fieldCount(); ++i)
            if (data::isFloatType(ds.field(i)->dataType()))
                ds.field(i)->onGetText = ObtenerTextoCampo;
    };
    // A posted edit is written at once; then the transaction keeps it.
    qListadoPrepedidosCompra->afterPost = [](data::DataSet &ds) {
        // The cast holds because the handler is set on a TqnIBQuery descendant. Retaining the
        // transaction context keeps the listing's cursor open, which a plain commit would close.
        auto &q = static_cast<TqnIBQuery &>(ds);
        if (q.transaction() && q.transaction()->inTransaction())
            q.transaction()->commitRetaining();
    };
    dsListadoPrepedidosCompra = CrearFuente(this, "dsListadoPrepedidosCompra", qListadoPrepedidosCompra, false);

    sListadoPrepedidosCompra = CrearComponente<TqnIBStoredProc>(this, "sListadoPrepedidosCompra");
    sListadoPrepedidosCompra->storedProcName = QStringLiteral("PR_LISTADO_PREPEDIDOS_COMPRA");
    sInsertarPedidosCompradeListado = CrearComponente<TqnIBStoredProc>(this, "sInsertarPedidosCompradeListado");
    sInsertarPedidosCompradeListado->storedProcName = QStringLiteral("PR_GENPCOM_DE_PREPEDIDOS_COMPRA");
    qConsultaPro = CrearComponente<TqnIBQuery>(this, "qConsultaPro");

    AsignarBaseDatosModulo(*this);
    DatosCompras = this;
}

TDatosCompras::~TDatosCompras()
{
    // Done before QObject destroys the children, while the datasets still exist. The pointer is
    // cleared only if it is still this module's, so destroying an older module does not unhook a
    // newer one.
    CerrarDatasets(*this);
    if (DatosCompras == this)
        DatosCompras = nullptr;
}

// The supplier's last purchase delivery note of any company. A supplier without notes shows an
// empty cell rather than the zero date.
void TDatosCompras::fechaUltimaCompra(data::DataSet &ds)
{
    qConsultaPro->close();
    qConsultaPro->setSql(QStringLiteral("SELECT MAX(FECHAALBARAN) AS FECHAULTIMACOMPRA FROM ALBARANESCOMPRA ")
                         + QStringLiteral("WHERE (PROVEEDOR = :IDPROVEEDORES)"));
    qConsultaPro->setParam(QStringLiteral("IDPROVEEDORES"), ds.fieldByName(QStringLiteral("IDPROVEEDORES"))->value());
    qConsultaPro->open();
    data::Field *destino = ds.fieldByName(QStringLiteral("FechaUltimaCompra"));
    const data::Field *fecha = qConsultaPro->fieldByName(QStringLiteral("FECHAULTIMACOMPRA"));
    // MAX without GROUP BY gives one row even when no note matches, with a null in it, so the
    // field can be read without testing for an empty result.
    if (fecha->isNull())
        destino->clear();
    else
        destino->setAsDateTime(fecha->asDateTime());
    qConsultaPro->close();
}

int TDatosCompras::ObtenerNumeroPrePedidoCompra(int IdEmpresa, int IdSerie, int Actualizar, FinOperacion *fin)
{
    // Stays 0 unless the procedure has run and its output parameter has been read; a caller that
    // must tell a failure from a returned 0 passes fin.
    int numero = 0;
    TqnIBStoredProc &sp = *sObtenerNumeroPedidoCompra;
    const FinOperacion f = sinPropagar("Error al buscar número de Pedido ...", [&] {
        sp.unprepare();
        sp.Preparar();
        sp.setParam(QStringLiteral("ParEmpresa"), IdEmpresa);
        sp.setParam(QStringLiteral("ParSerieDocumento"), IdSerie);
        sp.setParam(QStringLiteral("ParActualizar"), Actualizar);
        sp.Ejecutar();
        numero = sp.param(QStringLiteral("ParNumeroPedido")).toInt();
    });
    if (fin)
        *fin = f;
    return numero;
}

FinOperacion TDatosCompras::EjecutarListadoPrepedidosCompra(
    const QString &CodArticuloDesde, const QString &CodArticuloHasta, const QString &CodFamiliaDesde,
    const QString &CodFamiliaHasta, const QString &CodGrupoDesde, const QString &CodGrupoHasta,
    const QString &CodAlmacenDesde, const QString &CodAlmacenHasta, const QDateTime &FechaListadoDesde,
    const QDateTime &FechaListadoHasta, const QDateTime &FechaAnioAnteriorDesde,
    const QDateTime &FechaAnioAnteriorHasta, const QDateTime &FechaPeriodoAnteriorDesde,
    const QDateTime &FechaPeriodoAnteriorHasta)
{
    // The date arguments and the parameters go by different names: FechaListado fills
    // PERIODO_PEDIDO, FechaAnioAnterior fills PERIODO and FechaPeriodoAnterior fills
    // PERIODOANTERIOR. Company and user come from the session, not from the caller.
    TqnIBStoredProc &sp = *sListadoPrepedidosCompra;
    return sinPropagar("Error al Ejecutar el Listado de Pre-Pedidos de Compra", [&] {
        sp.unprepare();
        sp.Preparar();
        sp.setParam(QStringLiteral("CODIGOARTICULODESDE"), CodArticuloDesde);
        sp.setParam(QStringLiteral("CODIGOARTICULOHASTA"), CodArticuloHasta);
        sp.setParam(QStringLiteral("CODIGOFAMILIADESDE"), CodFamiliaDesde);
        sp.setParam(QStringLiteral("CODIGOFAMILIAHASTA"), CodFamiliaHasta);
        sp.setParam(QStringLiteral("CODIGOGRUPOFAMILIADESDE"), CodGrupoDesde);
        sp.setParam(QStringLiteral("CODIGOGRUPOFAMILIAHASTA"), CodGrupoHasta);
        sp.setParam(QStringLiteral("CODIGOALMACENDESDE"), CodAlmacenDesde);
        sp.setParam(QStringLiteral("CODIGOALMACENHASTA"), CodAlmacenHasta);
        sp.setParam(QStringLiteral("PERIODO_PEDIDO_DESDE"), FechaListadoDesde);
        sp.setParam(QStringLiteral("PERIODO_PEDIDO_HASTA"), FechaListadoHasta);
        sp.setParam(QStringLiteral("PERIODO_DESDE"), FechaAnioAnteriorDesde);
        sp.setParam(QStringLiteral("PERIODO_HASTA"), FechaAnioAnteriorHasta);
        sp.setParam(QStringLiteral("PERIODOANTERIOR_DESDE"), FechaPeriodoAnteriorDesde);
        sp.setParam(QStringLiteral("PERIODOANTERIOR_HASTA"), FechaPeriodoAnteriorHasta);
        sp.setParam(QStringLiteral("EMPRESA"), IdEmpresaSesion);
        sp.setParam(QStringLiteral("USUARIOALTA"), IdUsuarioSesion);
        sp.Ejecutar();
    });
}

FinOperacion TDatosCompras::InsertarPedidosCompradeListadoPrepedidos(int Serie, int Numero, int OpcionProveedor,
                                                             int IdProveedor, const QDateTime &Fecha,
                                                             const QString &Referencia)
{
    // IdProveedor is passed whatever OpcionProveedor says; choosing between them is left to the
    // procedure.
    TqnIBStoredProc &sp = *sInsertarPedidosCompradeListado;
    return sinPropagar("Error al Insertar Pedidos desde el Listado de Pre-Pedidos de Compra", [&] {
        sp.unprepare();
        sp.Preparar();
        sp.setParam(QStringLiteral("PARIDSERIEPEDIDO"), Serie);
        sp.setParam(QStringLiteral("PARNUMEROPEDIDO"), Numero);
        sp.setParam(QStringLiteral("PAROPCIONPROVEEDOR"), OpcionProveedor);
        sp.setParam(QStringLiteral("PARIDPROVEEDOR"), IdProveedor);
        sp.setParam(QStringLiteral("PARFECHAPEDIDO"), Fecha);
        sp.setParam(QStringLiteral("PAREMPRESA"), IdEmpresaSesion);
        sp.setParam(QStringLiteral("PARIDUSUARIOALTA"), IdUsuarioSesion);
        sp.setParam(QStringLiteral("PARREFERENCIA"), Referencia.left(25));
        sp.Ejecutar();
    });
}

// Stock, sales and minimum columns are laid out as quantities, the two valuations as amounts. A
// layout set from outside with another pair of currencies lasts until the next opening, when
// beforeOpen applies the session's currency again.
void TDatosCompras::SetQnCamposPrepedidos(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*qListadoPrepedidosCompra, MonedaEmpresa, MonedaDivisa,
                  {{C::CantidadMoneda,
                    {"MINIMO_A_PEDIR", "STOCK_A_PEDIR1", "STOCK_A_PEDIR2", "STOCK_ACTUAL1", "STOCK_ACTUAL2",
                     "STOCK_DISPONIBLE1", "STOCK_DISPONIBLE2", "STOCK_MAXIMO1", "STOCK_MAXIMO2", "STOCK_MINIMO1",
                     "STOCK_MINIMO2", "STOCK_PENDIENTE_RECIBIR1", "STOCK_PENDIENTE_RECIBIR2",
                     "STOCK_PENDIENTE_SERVIR1", "STOCK_PENDIENTE_SERVIR2", "VENTAS_PERIODO_ANTERIOR1",
                     "VENTAS_PERIODO_ANTERIOR2", "VENTAS_PERIODO1", "VENTAS_PERIODO2"}},
                   {C::Importe, {"VALORACION_PROV_HABITUAL", "VALORACION_PROV_PROPUESTO"}}},
                  false, true);
}
