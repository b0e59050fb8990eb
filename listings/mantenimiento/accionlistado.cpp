/*
 * Maps a listing type number to the datasets its report layout may read, and runs one layout
 * operation with those datasets ready. A static table holds, for each group of types, the names to
 * offer, the main dataset, the data module they live in and the steps that open them. An operation
 * opens the company and selection datasets first, then carries out the row's steps, registers the
 * names with the report module and at last calls that module on the layout field. The datasets
 * belong to the global data modules and stay open afterwards unless a step closes them, so what an
 * earlier run or another window left open affects the next run. A separate query returns just the
 * names and the main dataset of a type, without opening anything.
 */
#include "listings/mantenimiento/accionlistado.h"

#include "core/informes/origenesinforme.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/formatocampos.h"
#include "core/modules/tdatos.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatoscompras.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tibdatosarticulos.h"
#include "core/modules/tibdatoscompras.h"
#include "core/modules/tibdatosventas.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/sqldata/ibcustomdataset.h"

#include <QObject>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <stdexcept>

namespace {

// Each value stands for one global data module object, resolved by ObjetoModulo when it is needed.
// A new value needs a case there, otherwise DatasetDe throws for its names.
enum class Modulo { Datos, Comunes, Ventas, IBVentas, Compras, IBCompras, IBArticulos, Cobros, Informes };

// Preparar handles Abrir and Reabrir in the same branch, so under both an open dataset keeps its
// rows. Renovar is the choice for a dataset that must be read again on each run, such as
// RxMTPCliente for type 1200.
enum class Verbo {
    Abrir,    // open when closed
    Reabrir,  // when closed, close and open (read again)
    Renovar,  // close and open in any case
};

// Which parameter a step fills before opening, and from where. ParEmpresa and Empresa carry the
// same value, the company of the current tEmpresas record, under two parameter names, because the
// queries name it differently. EmpresaSesion also fills the parameter called ParEmpresa, but with
// the session's company, and ParAnio passes AnioActual.
enum class Parametro { Ninguno, ParEmpresa, Empresa, ParAnio, EmpresaSesion };

// One dataset to open before the layout runs. The name is looked up in the module of the row that
// holds the step, so a step cannot reach a dataset of another module; that takes an Especial.
struct Paso
{
    const char *dataset;
    Verbo verbo;
    Parametro parametro = Parametro::Ninguno;
};

// Types whose datasets need more than a list of steps: a condition, a load between opening and
// closing, or an opening method of the module itself. PrepararEspecial has one case for each
// value.
enum class Especial { Ninguna, CobrosPagosBanco, ConsultaAmpliaArticulos, RepartosLiquidacion,
                      LiquidacionComisiones, ComisionesComplejas };

// One row of the table. The initializer_list members do not own their elements; they stay valid
// because the rows are built at namespace scope, where the backing arrays last as long as Tipos. A
// row built inside a function and returned from it would point to dead arrays.
struct TipoDatasets
{
    std::initializer_list<int> codigos;
    // Names under which the datasets are offered to the layout, in this order. Changing one breaks
    // the stored layouts that refer to it. They may come from several modules, see ModuloDeNombre.
    std::initializer_list<const char *> nombres;
    // Looked up directly in modulo, without ModuloDeNombre, so the main dataset must belong to the
    // row's own module.
    const char *principal;
    Modulo modulo;
    // Run in the order written. With no steps and no Especial, as for types 660 or 8701, Ofrecer
    // opens nothing for the row, and the datasets are offered in the state the caller left them.
    std::initializer_list<Paso> pasos;
    Especial especial = Especial::Ninguna;
};

using V = Verbo;
using P = Parametro;
using M = Modulo;

// The datasets a layout of each type may read. The names are part of the stored layouts.
const TipoDatasets Tipos[] = {
    {{102, 105, 115, 120, 130, 135, 9200, 9205, 9210, 9215}, {"tEmpresas", "RxDatosSeleccion", "qClientes"},
     "qClientes", M::Ventas, {{"qClientes", V::Abrir}}},
    {{250}, {"tEmpresas", "RxDatosSeleccion", "tBancos", "RxCobrosPagosPorBanco"}, "RxCobrosPagosPorBanco",
     M::Informes, {}, Especial::CobrosPagosBanco},
    {{251}, {"tEmpresas", "RxDatosSeleccion", "qCobrosDIA"}, "qCobrosDIA", M::Informes, {{"qCobrosDIA", V::Abrir}}},
    {{301, 302}, {"tEmpresas", "RxDatosSeleccion", "qProveedores"}, "qProveedores", M::Compras,
     {{"qProveedores", V::Abrir}}},
    {{350, 351, 354}, {"tEmpresas", "RxDatosSeleccion", "QAlmacenesAgrupados", "qConsultaAmpliaArticulos"},
     "qConsultaAmpliaArticulos", M::IBArticulos, {}, Especial::ConsultaAmpliaArticulos},
    {{520, 9000, 9005, 9006, 9007, 9008, 9010},
     {"tEmpresas", "RxDatosSeleccion", "IBQTotalesPedidosVenta", "IBQInformePedidosVenta"}, "IBQInformePedidosVenta",
     M::IBVentas, {{"IBQInformePedidosVenta", V::Reabrir}, {"IBQTotalesPedidosVenta", V::Reabrir}}},
    {{610, 611, 612, 613, 614, 615, 616, 617, 619, 620, 621}, {"tEmpresas", "RxDatosSeleccion", "RxInformeCarga"},
     "RxInformeCarga", M::Informes, {{"RxInformeCarga", V::Abrir}}},
    {{618}, {"tEmpresas", "qnRxAlbaranesReparto"}, "qnRxAlbaranesReparto", M::Datos,
     {{"qnRxAlbaranesReparto", V::Abrir}}},
    {{660},
     {"tEmpresas", "RxDatosSeleccion", "qModelo347", "qModelo347_Trimestre1", "qModelo347_Trimestre2",
      "qModelo347_Trimestre3", "qModelo347_Trimestre4"},
     "qModelo347", M::IBVentas, {}},
    {{710, 711, 712}, {"tEmpresas", "RxDatosSeleccion", "qListadoPrepedidosCompra"}, "qListadoPrepedidosCompra",
     M::Compras, {{"qListadoPrepedidosCompra", V::Abrir}}},
    {{750, 755, 756, 757}, {"tEmpresas", "RxDatosSeleccion", "qArticulosStock1", "TotalesArticulosStock1"},
     "qArticulosStock1", M::IBCompras, {{"qArticulosStock1", V::Reabrir}, {"TotalesArticulosStock1", V::Reabrir}}},
    {{910, 911, 915}, {"tEmpresas", "RxDatosSeleccion", "qBasesFacturasCompra", "qTotalesBasesFacturasCompra"},
     "qBasesFacturasCompra", M::IBCompras,
     {{"qBasesFacturasCompra", V::Reabrir, P::ParEmpresa}, {"qTotalesBasesFacturasCompra", V::Reabrir, P::ParEmpresa}}},
    {{912, 918, 919}, {"tEmpresas", "RxDatosSeleccion", "qAcumuladosCompraMes", "qAcumuladosTotalesDeCompra"},
     "qAcumuladosCompraMes", M::IBCompras,
     {{"qAcumuladosCompraMes", V::Reabrir, P::ParAnio}, {"qAcumuladosTotalesDeCompra", V::Reabrir, P::ParAnio}}},
    {{916, 917}, {"tEmpresas", "RxDatosSeleccion", "qAcumuladosPorProveedor", "qAcumuladosTotalesDeCompra"},
     "qAcumuladosPorProveedor", M::IBCompras,
     {{"qAcumuladosPorProveedor", V::Reabrir, P::ParAnio}, {"qAcumuladosTotalesDeCompra", V::Reabrir, P::ParAnio}}},
    {{920}, {"tEmpresas", "RxDatosSeleccion", "TotalesTiposIVA1"}, "TotalesTiposIVA1", M::IBCompras,
     {{"TotalesTiposIVA1", V::Abrir, P::ParEmpresa}}},
    {{921, 922, 923, 924, 925}, {"tEmpresas", "RxDatosSeleccion", "qFacturasCompra", "qTotalesFacturasCompra"},
     "qFacturasCompra", M::IBCompras,
     {{"qFacturasCompra", V::Reabrir, P::ParEmpresa}, {"qTotalesFacturasCompra", V::Reabrir, P::ParEmpresa}}},
    {{950, 960, 970}, {"tEmpresas", "RxDatosSeleccion", "RxVtosFacturasCompra"}, "RxVtosFacturasCompra",
     M::IBCompras, {{"RxVtosFacturasCompra", V::Abrir}}},
    {{1200}, {"tEmpresas", "RxDatosSeleccion", "RxMTPCliente"}, "RxMTPCliente", M::Cobros,
     {{"RxMTPCliente", V::Renovar}}},
    {{1265, 1365}, {"tEmpresas", "RxDatosSeleccion", "RxMTListado"}, "RxMTListado", M::Cobros,
     {{"RxMTListado", V::Renovar}}},
    {{1270, 1271, 1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279},
     {"tEmpresas", "RxDatosSeleccion", "qSituacionFacturasGrid"}, "qSituacionFacturasGrid", M::Cobros,
     {{"qSituacionFacturasGrid", V::Abrir}}},
    {{1280, 1281, 1282}, {"tEmpresas", "RxDatosSeleccion", "qDevoluciones", "qTotalDevoluciones"}, "qDevoluciones",
     M::Cobros, {{"qDevoluciones", V::Abrir}, {"qTotalDevoluciones", V::Abrir}}},
    {{1283, 1284, 1285, 1286}, {"tEmpresas", "RxDatosSeleccion", "qDevolucionesSinGestionar"},
     "qDevolucionesSinGestionar", M::Cobros, {{"qDevolucionesSinGestionar", V::Abrir}}},
    // The name offered is "RxMTACliente"; the memory table behind it is RxMTAcliente.
    {{1300}, {"tEmpresas", "RxDatosSeleccion", "RxMTACliente"}, "RxMTAcliente", M::Cobros,
     {{"RxMTAcliente", V::Renovar}}},
    {{1700}, {"tEmpresas", "RxDatosSeleccion", "RxEstadisticasClientesMes"}, "RxEstadisticasClientesMes",
     M::Informes, {{"RxEstadisticasClientesMes", V::Abrir}}},
    {{1710}, {"tEmpresas", "RxDatosSeleccion", "RxEstadisticasClientesAnio"}, "RxEstadisticasClientesAnio",
     M::Informes, {{"RxEstadisticasClientesAnio", V::Abrir}}},
    {{1800}, {"qEmpresas", "RxDatosSeleccion", "RxEstadisticasProveedoresMes"}, "RxEstadisticasProveedoresMes",
     M::Informes, {{"RxEstadisticasProveedoresMes", V::Abrir}}},
    {{1810}, {"qEmpresas", "RxDatosSeleccion", "RxEstadisticasProveedoresAnio"}, "RxEstadisticasProveedoresAnio",
     M::Informes, {{"RxEstadisticasProveedoresAnio", V::Abrir}}},
    {{2550, 2552, 2554}, {"tEmpresas", "RxDatosSeleccion", "qArticulosStock"}, "qArticulosStock", M::IBCompras,
     {{"qArticulosStock", V::Abrir}}},
    {{8500, 8505, 8510, 8515}, {"qEmpresas", "RxDatosSeleccion", "qListadoUltimoPrecio"}, "qListadoUltimoPrecio",
     M::Comunes, {}},
    {{8600, 8601, 8604, 8605, 8606, 8608, 8609, 8880, 8885},
     {"tEmpresas", "RxDatosSeleccion", "TotalesVentasGenerales", "VentasGenerales"}, "VentasGenerales", M::IBVentas,
     {{"VentasGenerales", V::Reabrir}, {"TotalesVentasGenerales", V::Reabrir}}},
    {{8610},
     {"tEmpresas", "RxDatosSeleccion", "qTotalesInformeAlbaranesVenta", "qInformeVentasDetalladasCamiones"},
     "qInformeVentasDetalladasCamiones", M::IBVentas,
     {{"qInformeVentasDetalladasCamiones", V::Reabrir, P::ParEmpresa},
      {"qTotalesInformeAlbaranesVenta", V::Reabrir, P::ParEmpresa}}},
    {{8620, 8621, 8625, 8628, 8629, 8630, 8631},
     {"tEmpresas", "RxDatosSeleccion", "qTotalesInformeAlbaranesVenta", "qInformeAlbaranesVenta"},
     "qInformeAlbaranesVenta", M::IBVentas,
     {{"qInformeAlbaranesVenta", V::Reabrir, P::ParEmpresa},
      {"qTotalesInformeAlbaranesVenta", V::Reabrir, P::ParEmpresa}}},
    {{8640, 8641, 8644, 8645, 8647}, {"tEmpresas", "RxDatosSeleccion", "qFacturasVenta"}, "qFacturasVenta",
     M::Cobros, {{"qFacturasVenta", V::Abrir}}},
    {{8650, 8651, 8652, 8653, 8654, 8655, 8656, 8657, 8658, 8659},
     {"tEmpresas", "RxDatosSeleccion", "qResumenFacturasVenta"}, "qResumenFacturasVenta", M::Ventas,
     {{"qResumenFacturasVenta", V::Abrir}}},
    {{8701, 8702, 8703, 8704}, {"qEmpresas", "RxDatosSeleccion", "RxEstadisticasClientesMes"},
     "RxEstadisticasClientesMes", M::Informes, {}},
    {{8711, 8712, 8713, 8714}, {"qEmpresas", "RxDatosSeleccion", "RxEstadisticasClientesAnio"},
     "RxEstadisticasClientesAnio", M::Informes, {}},
    {{8730, 8731, 8732}, {"qEmpresas", "RxDatosSeleccion", "QEstadisticasClientesFamilia"},
     "QEstadisticasClientesFamilia", M::Informes, {}},
    {{8733}, {"tEmpresas", "RxDatosSeleccion", "QEstadisticasClientesFamiliaArticulo"},
     "QEstadisticasClientesFamiliaArticulo", M::Informes, {}},
    {{8734}, {"tEmpresas", "RxDatosSeleccion", "RxComparativaVentasPorMes"}, "RxComparativaVentasPorMes",
     M::Informes, {}},
    {{8800, 8805, 8810, 8815}, {"qEmpresas", "RxDatosSeleccion", "qAlcoholResumenGrado"}, "qAlcoholResumenGrado",
     M::Comunes, {}},
    {{8820, 8825, 8830, 8835}, {"qEmpresas", "RxDatosSeleccion", "qAlcoholResumenPrecintas"},
     "qAlcoholResumenPrecintas", M::Comunes, {}},
    {{8840}, {"qUsuarios", "tEmpresas", "RxDatosSeleccion", "qClientesBonificacionesListado"},
     "qClientesBonificacionesListado", M::Datos, {{"qClientesBonificacionesListado", V::Renovar}}},
    {{8850}, {"qUsuarios", "tEmpresas", "tRepartosCabeceras", "tRepartosLineas"}, "tRepartosLineas", M::Datos, {},
     Especial::RepartosLiquidacion},
    {{8860}, {"qUsuarios", "tEmpresas", "qLiquidacionComisionesComplejasListado"},
     "qLiquidacionComisionesComplejasListado", M::Datos, {}, Especial::LiquidacionComisiones},
    {{8870}, {"qUsuarios", "tEmpresas", "qAgentesComisionesComplejasListado"}, "qAgentesComisionesComplejasListado",
     M::Datos, {}, Especial::ComisionesComplejas},
    {{8886}, {"tEmpresas", "RxDatosSeleccion", "qAlbaranesCompra"}, "qAlbaranesCompra", M::IBCompras,
     {{"qAlbaranesCompra", V::Reabrir}}},
    {{8900, 8901, 8902}, {"qEmpresas", "RxDatosSeleccion", "RxListadoTarifas"}, "RxListadoTarifas", M::Informes,
     {{"RxListadoTarifas", V::Abrir}}},
    {{8950, 8952}, {"tEmpresas", "RxDatosSeleccion", "qResumenComisiones"}, "qResumenComisiones", M::Comunes,
     {{"qResumenComisiones", V::Abrir}}},
    {{8960, 8961, 8962, 8963}, {"tEmpresas", "RxDatosSeleccion", "qListadoUltimoPrecioCompra"},
     "qListadoUltimoPrecioCompra", M::Comunes, {{"qListadoUltimoPrecioCompra", V::Abrir}}},
    {{9011, 9014, 9015, 9019, 9021, 9022},
     {"tEmpresas", "RxDatosSeleccion", "IBQTotalesPedidosVenta", "IBQLineasPedidoArticulos"},
     "IBQLineasPedidoArticulos", M::IBVentas,
     {{"IBQLineasPedidoArticulos", V::Reabrir}, {"IBQTotalesPedidosVenta", V::Reabrir}}},
    {{9030, 9033, 9034, 9038, 9043},
     {"tEmpresas", "RxDatosSeleccion", "qTotalesLineasPresupuestoArticulos", "qLineasPresupuestoArticulos"},
     "qLineasPresupuestoArticulos", M::IBVentas,
     {{"qLineasPresupuestoArticulos", V::Reabrir}, {"qTotalesLineasPresupuestoArticulos", V::Reabrir}}},
    {{9050, 9051, 9052, 9053, 9054, 9055, 9060},
     {"tEmpresas", "RxDatosSeleccion", "qTotalesInformePresupuestosVenta", "qInformePresupuestosVenta"},
     "qInformePresupuestosVenta", M::IBVentas,
     {{"qInformePresupuestosVenta", V::Reabrir}, {"qTotalesInformePresupuestosVenta", V::Reabrir}}},
    {{9100, 9101, 9102, 9103, 9104, 9105}, {"tEmpresas", "RxDatosSeleccion", "RxInformeVentasAgrupadas"},
     "RxInformeVentasAgrupadas", M::IBVentas, {{"RxInformeVentasAgrupadas", V::Reabrir}}},
    {{9106}, {"tEmpresas", "RxDatosSeleccion", "qAcumuladosPedidosVentaArticulos"},
     "qAcumuladosPedidosVentaArticulos", M::IBVentas,
     {{"qAcumuladosPedidosVentaArticulos", V::Reabrir, P::EmpresaSesion}}},
    {{9900, 9901, 9902, 9903}, {"tEmpresas", "RxDatosSeleccion", "RxDatosComisiones"}, "RxDatosComisiones",
     M::Informes, {{"RxDatosComisiones", V::Reabrir}}},
    {{9910}, {"tEmpresas", "RxDatosSeleccion", "qInformeAlbaranesVenta"}, "qInformeAlbaranesVenta", M::IBVentas,
     {{"qInformeAlbaranesVenta", V::Reabrir}}},
    {{9920}, {"tEmpresas", "RxDatosSeleccion", "qInformeVentasDetalladas"}, "qInformeVentasDetalladas", M::IBVentas,
     {{"qInformeVentasDetalladas", V::Reabrir}}},
};

// The first row that lists the code wins, so a code should appear in one row only. Neighbouring
// codes may be far apart in meaning: 9010 gives the row of IBQInformePedidosVenta, 9011 the one of
// IBQLineasPedidoArticulos. Returns null for an unlisted code, 0 included, which the callers treat
// before searching.
const TipoDatasets *BuscarTipo(int TipoListado)
{
    for (const TipoDatasets &t : Tipos) {
        if (std::find(t.codigos.begin(), t.codigos.end(), TipoListado) != t.codigos.end())
            return &t;
    }
    return nullptr;
}

// The global pointers are read at the time of the call, not stored, so the table can exist before
// the modules do. A null pointer passes through to DatasetDe, which reports it as a missing
// dataset.
QObject *ObjetoModulo(Modulo m)
{
    // Without a default case, compilers that check enum switches can warn when a new Modulo value
    // is not handled here.
    switch (m) {
    case Modulo::Datos: return Datos;
    case Modulo::Comunes: return DatosComunes;
    case Modulo::Ventas: return DatosVentas;
    case Modulo::IBVentas: return IBDatosVentas;
    case Modulo::Compras: return DatosCompras;
    case Modulo::IBCompras: return IBDatosCompras;
    case Modulo::IBArticulos: return IBDatosArticulos;
    case Modulo::Cobros: return DatosCobros;
    case Modulo::Informes: return DatosInformes;
    }
    return nullptr;
}

// The module of a name the row offers: the company, user and bank datasets are the common
// module's, the selection record the report module's, the warehouse groups the articles'.
Modulo ModuloDeNombre(const QString &nombre, Modulo delTipo)
{
    static const QStringList comunes = {QStringLiteral("tEmpresas"), QStringLiteral("qEmpresas"),
                                        QStringLiteral("qUsuarios"), QStringLiteral("tBancos")};
    // This comparison is case-sensitive, unlike the search in DatasetDe. A row must therefore
    // spell the shared names exactly as here, or they are sought in the row's own module.
    if (comunes.contains(nombre))
        return Modulo::Comunes;
    if (nombre == QLatin1String("RxDatosSeleccion"))
        return Modulo::Informes;
    if (nombre == QLatin1String("QAlmacenesAgrupados"))
        return Modulo::IBArticulos;
    return delTipo;
}

// Finds a dataset by object name among the module's children, nested ones included. The reference
// belongs to the module and must not be deleted. A missing module and an unknown name both end in
// the exception, which nothing in this code catches, so it leaves EjecutarAccionListado before the
// layout operation starts.
data::DataSet &DatasetDe(Modulo m, const QString &nombre)
{
    QObject *modulo = ObjetoModulo(m);
    if (modulo) {
        const auto hijos = modulo->findChildren<data::DataSet *>();
        for (data::DataSet *ds : hijos) {
            // Case is ignored because offered names may differ from the object's name in capitals:
            // type 1300 offers "RxMTACliente" and still reaches RxMTAcliente.
            if (ds->objectName().compare(nombre, Qt::CaseInsensitive) == 0)
                return *ds;
        }
    }
    throw std::runtime_error(QStringLiteral("No existe el conjunto de datos %1").arg(nombre).toStdString());
}

// Takes the company from the record tEmpresas stands on, which need not be IdEmpresaSesion. The
// dataset must be open; EjecutarAccionListado sees to that before any step runs.
int IdEmpresaListado()
{
    return DatosComunes->tEmpresas->fieldByName(QStringLiteral("IDEMPRESAS"))->asInteger();
}

void AsignarParametro(data::DataSet &ds, Parametro p)
{
    // Only IBCustomDataSet takes parameters here. For another kind of dataset the cast gives null
    // and the step's parameter is silently ignored.
    auto *ib = qobject_cast<data::IBCustomDataSet *>(&ds);
    if (!ib || p == Parametro::Ninguno)
        return;
    switch (p) {
    case Parametro::ParEmpresa: ib->setParam(QStringLiteral("ParEmpresa"), IdEmpresaListado()); break;
    case Parametro::Empresa: ib->setParam(QStringLiteral("Empresa"), IdEmpresaListado()); break;
    case Parametro::ParAnio: ib->setParam(QStringLiteral("PARANIO"), AnioActual); break;
    case Parametro::EmpresaSesion: ib->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion); break;
    case Parametro::Ninguno: break;
    }
}

// Brings one dataset to the state its step asks for. The parameter is set after closing and before
// opening, so that the query runs with the new value.
void Preparar(const Paso &paso, Modulo m)
{
    data::DataSet &ds = DatasetDe(m, QString::fromLatin1(paso.dataset));
    switch (paso.verbo) {
    case Verbo::Abrir:
    case Verbo::Reabrir:
        // An open dataset is left alone, parameter included, so the layout prints the rows it was
        // opened with. For type 910, qBasesFacturasCompra gets the current company only if it was
        // closed.
        if (!ds.isActive()) {
            ds.close();
            AsignarParametro(ds, paso.parametro);
            ds.open();
        }
        break;
    case Verbo::Renovar:
        ds.close();
        AsignarParametro(ds, paso.parametro);
        ds.open();
        break;
    }
}

// Runs after the row's ordinary steps and before its names are offered.
void PrepararEspecial(Especial e)
{
    switch (e) {
    case Especial::Ninguna: break;
    case Especial::CobrosPagosBanco: {
        if (!DatosComunes->tBancos->isActive())
            Datos->AbrirDsBancos();
        // The company goes to this query as "Empresa", while the payments query below expects the
        // same value as "ParEmpresa".
        if (!DatosInformes->qCobrosPorBanco->isActive())
            Preparar({"qCobrosPorBanco", Verbo::Abrir, Parametro::Empresa}, Modulo::Informes);
        if (!DatosInformes->RxPagosPorBanco->isActive())
            Preparar({"qPagosPorBanco", Verbo::Abrir, Parametro::ParEmpresa}, Modulo::Informes);
        // The load has to come after the openings above and before the closings below.
        DatosInformes->CargarRxCobrosPagosBanco(0);
        // Closed again so that the next run finds it inactive and reopens it with the company
        // current at that time; left open, the test above would skip it.
        if (DatosInformes->qCobrosPorBanco->isActive())
            DatosInformes->qCobrosPorBanco->close();
        if (DatosInformes->RxPagosPorBanco->isActive())
            DatosInformes->RxPagosPorBanco->close();
        break;
    }
    case Especial::ConsultaAmpliaArticulos:
        // The module's own method does the opening, so a result the user already has open is kept
        // and printed as it is.
        if (!DatasetDe(Modulo::IBArticulos, QStringLiteral("qConsultaAmpliaArticulos")).isActive())
            IBDatosArticulos->AbrirDsConsultaAmpliaArticulos();
        break;
    // This case and the two after it call the module's method on each run, with no test here for
    // datasets already open.
    case Especial::RepartosLiquidacion: Datos->AbrirRepartosLiquidacion(); break;
    case Especial::LiquidacionComisiones: Datos->AbrirLiquidacionComisiones(); break;
    case Especial::ComisionesComplejas: Datos->AbrirComisionesComplejasFicha(); break;
    }
}

// Makes a row's datasets available to the report module: opens them, replaces the offered list and
// sets the main dataset. An exception during the opening leaves the previous list in place,
// because the list is cleared only afterwards.
void Ofrecer(const TipoDatasets &tipo)
{
    for (const Paso &paso : tipo.pasos)
        Preparar(paso, tipo.modulo);
    PrepararEspecial(tipo.especial);
    DatosInformes->LimpiarDatasetsListado();
    OrigenesInforme &origenes = DatosInformes->DatasetsListado();
    // The module is worked out for each name: for type 250, tBancos comes from Comunes and
    // RxCobrosPagosPorBanco from Informes. Report presentation is applied where that module equals
    // the row's, so shared datasets are normally left as they are. In a Comunes row such as 8500,
    // however, qEmpresas passes the test too.
    for (const char *n : tipo.nombres) {
        const QString nombre = QString::fromLatin1(n);
        data::DataSet &ds = DatasetDe(ModuloDeNombre(nombre, tipo.modulo), nombre);
        // printed as its report prints it (amounts through their descriptors, dates alone)
        if (ModuloDeNombre(nombre, tipo.modulo) == tipo.modulo)
            PresentacionDeInforme(ds);
        // Registered under the spelling of the table, not the object's name, since that is what
        // the layouts use.
        origenes.Ofrecer(nombre, ds);
    }
    // A plain pointer to a dataset the module owns. It stays set after the operation, until the
    // next run with a known type or type 0 replaces it.
    DatosInformes->DataSetPrincipalListado = &DatasetDe(tipo.modulo, QString::fromLatin1(tipo.principal));
}

} // namespace

// Tells two empty cases apart: type 0 gives a value with no names and no main dataset, while an
// unlisted type gives no value at all. Nothing is opened and no module is touched, so it can be
// called before the modules exist.
std::optional<DatasetsTipoListado> DatasetsDeTipoListado(int TipoListado)
{
    if (TipoListado == 0)
        return DatasetsTipoListado{};
    const TipoDatasets *tipo = BuscarTipo(TipoListado);
    if (!tipo)
        return std::nullopt;
    DatasetsTipoListado r;
    for (const char *n : tipo->nombres)
        r.Nombres.append(QString::fromLatin1(n));
    // May differ in capitals from its entry in Nombres, as for type 1300, so a comparison between
    // the two should ignore case.
    r.Principal = QString::fromLatin1(tipo->principal);
    return r;
}

// Runs one operation on the LISTADO field of tListados, with the type's datasets opened and
// offered first. DatosComunes and DatosInformes must already exist, as both are used at once.
void EjecutarAccionListado(int Operacion, int TipoListado, data::DataSet &tListados)
{
    // No row of the table opens tEmpresas or RxDatosSeleccion, though most offer them, so both are
    // opened here. tEmpresas must also come before the steps, which read the company from it.
    if (!DatosComunes->tEmpresas->isActive())
        DatosComunes->tEmpresas->open();
    if (!DatosInformes->RxDatosSeleccion->isActive())
        DatosInformes->RxDatosSeleccion->open();

    // Type 0 is a layout without datasets: the list and the main dataset are cleared so that
    // nothing from an earlier listing remains on offer.
    if (TipoListado == 0) {
        DatosInformes->LimpiarDatasetsListado();
        DatosInformes->DataSetPrincipalListado = nullptr;
    } else if (const TipoDatasets *tipo = BuscarTipo(TipoListado)) {
        Ofrecer(*tipo);
    } else {
        MostrarAviso(QStringLiteral("Debe seleccionar un tipo de Listado ..."));
    }

    // Fetched before the operation is chosen, so tListados needs this field even for operation 7,
    // which works from the type alone.
    data::Field &blob = *tListados.fieldByName(QStringLiteral("LISTADO"));
    switch (Operacion) {
    case 1: DatosInformes->CrearListado(blob, TipoListado); break;
    case 2: DatosInformes->EditarListado(blob, false, false); break;
    case 3: DatosInformes->PrevisualizarListado(blob); break;
    case 4: DatosInformes->ImprimirListado(blob); break;
    case 5: DatosInformes->CargarListado(blob, TipoListado); break;
    case 6: DatosInformes->SalvarListado(blob, TipoListado); break;
    case 7: DatosInformes->CopiarListado(TipoListado); break;
    // An unknown operation does nothing to the layout, but the datasets opened and offered above
    // stay that way.
    default: break;
    }
}
