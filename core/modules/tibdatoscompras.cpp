/*
 * Builds the purchase datasets at construction and attaches what they need on opening: company
 * parameters, currency layout and display texts, in combinations that differ from group to group.
 * Purchase invoices, their tax bases and their totals come from queries, the due dates from a
 * memory table whose columns are declared here. The stock query calculates a forecast for each of
 * its two stocks. The monthly accumulated figures use column names generated from the months, and
 * the layout, the display texts and an insert statement draw on the same generator, so their names
 * agree.
 */
#include "core/modules/tibdatoscompras.h"

#include "core/data/obtenertextocampo.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/consultascomprasarticulos.h"
#include "core/modules/disenocampos.h"
#include "core/servicios/enlaceempresa.h"
#include "core/varios/varios.h"

#include <QByteArray>

#include <cmath>
#include <vector>

TIBDatosCompras *IBDatosCompras = nullptr;

namespace {

using C = ClaseCampo;

// Column names of a layout built from the months: kept alive while the layout is applied.
struct Nombres
{
    std::vector<QByteArray> textos;
    // The pointers refer to the bytes held in textos, so they are good only while this object
    // lives and its list is unchanged. Keep the object in a variable: calling this on a temporary
    // leaves dangling pointers once the statement ends.
    std::vector<const char *> punteros() const
    {
        std::vector<const char *> p;
        for (const QByteArray &t : textos)
            p.push_back(t.constData());
        return p;
    }
};

// ColumnasMeses supplies the names for the suffix, and they are stored as Latin-1 bytes because a
// layout group takes plain char pointers.
Nombres porMes(const char *sufijo)
{
    Nombres n;
    for (const QString &c : ColumnasMeses({sufijo}))
        n.textos.push_back(c.toLatin1());
    return n;
}

// Replaces the display handler of the named fields. Names the dataset lacks are skipped, so one
// list of month columns can serve queries that select just some of them.
void textoPorFormato(data::DataSet &ds, const QStringList &campos, const data::Field::GetTextEvent &evento)
{
    for (const QString &c : campos)
        if (data::Field *f = ds.findField(c))
            f->onGetText = evento;
}

} // namespace

TIBDatosCompras::TIBDatosCompras(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("IBDatosCompras"));

    qArticulosStock = CrearConsultaComprasArticulos(this, "qArticulosStock");
    qArticulosStock->beforeOpen = [this](data::DataSet &) {
        SetqnCamposqArticulosStock(MonedaEmpresaSesion, MonedaEmpresaSesion);
    };
    // Runs the same calculation for both stocks by adding the suffix to the base name: for "2" it
    // reads STOCKACTUAL2, PENDIENTERECIBIR2, PENDIENTESERVIR2 and STOCKMINIMO2 and writes
    // Prevision2. The query has to supply those columns.
    qArticulosStock->onCalcFields = [](data::DataSet &ds) {
        for (const char *n : {"1", "2"}) {
            const auto valor = [&](const char *campo) {
                return ds.fieldByName(QLatin1String(campo) + QLatin1String(n))->asFloat();
            };
            ds.fieldByName(QStringLiteral("Prevision") + QLatin1String(n))
                ->setAsFloat(Prevision(valor("STOCKACTUAL"), valor("PENDIENTERECIBIR"), valor("PENDIENTESERVIR"),
                                       valor("STOCKMINIMO")));
        }
    };

    // The company and group parameters of the invoice and order datasets.
    const auto parametros = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };
    // Adds to the company parameters a display handler for the floating-point columns; columns of
    // other types are left as they are. The loop runs before opening, so it reaches the fields
    // that exist by then.
    const auto importes = [](data::DataSet &ds) {
        AsignarParametrosEmpresa(ds);
        for (int i = 0; i < ds.fieldCount(); ++i)
            if (data::isFloatType(ds.field(i)->dataType()))
                ds.field(i)->onGetText = ObtenerTextoCampo;
    };
    IBQMovimientosProveedor = CrearConsultaComprasArticulos(this, "IBQMovimientosProveedor");
    IBQFacturasCompra = CrearConsultaComprasArticulos(this, "IBQFacturasCompra");
    IBQSeriesFactura = CrearConsultaComprasArticulos(this, "IBQSeriesFactura");
    qBasesFacturasCompra = CrearConsultaComprasArticulos(this, "qBasesFacturasCompra");
    qTotalesBasesFacturasCompra = CrearConsultaComprasArticulos(this, "qTotalesBasesFacturasCompra");
    TotalesTiposIVA1 = CrearConsultaComprasArticulos(this, "TotalesTiposIVA1");
    for (TqnIBQueryCalculada *q : {IBQMovimientosProveedor, IBQFacturasCompra, IBQSeriesFactura})
        q->beforeOpen = parametros;
    for (TqnIBQueryCalculada *q : {qBasesFacturasCompra, qTotalesBasesFacturasCompra, TotalesTiposIVA1})
        q->beforeOpen = importes;

    qFacturasCompra = CrearConsultaComprasArticulos(this, "qFacturasCompra");
    // Sets layout and amount texts but assigns no company parameters, unlike the two handlers
    // above, so parameters the statement needs have to be set before opening.
    qFacturasCompra->beforeOpen = [this](data::DataSet &ds) {
        SetqnCamposFacturasCompra(MonedaEmpresaSesion, MonedaEmpresaSesion);
        for (int i = 0; i < ds.fieldCount(); ++i)
            if (data::isFloatType(ds.field(i)->dataType()))
                ds.field(i)->onGetText = ObtenerTextoCampo;
    };
    qTotalesFacturasCompra = CrearConsultaComprasArticulos(this, "qTotalesFacturasCompra");
    qTotalesFacturasCompra->beforeOpen = [](data::DataSet &ds) {
        for (int i = 0; i < ds.fieldCount(); ++i)
            ds.field(i)->onGetText = ObtenerTextoCampo;
    };

    using T = data::FieldType;
    RxVtosFacturasCompra = CrearComponente<TqnRxMemoryData>(this, "RxVtosFacturasCompra");
    const struct
    {
        const char *nombre;
        T tipo;
        int tamano;
    } vencimientos[] = {
        {"CodigoProveedor", T::String, 7},  {"NombreProveedor", T::String, 35}, {"FechaPago", T::DateTime, 0},
        {"FechaAltaFactura", T::DateTime, 0}, {"CodigoSerieFactura", T::String, 4}, {"Numero", T::Integer, 0},
        {"NumeroDocumento", T::String, 18}, {"CodigoBanco", T::String, 4},       {"NombreBanco", T::String, 35},
        {"ImporteEmitido", T::Float, 0},    {"ImportePagado", T::Float, 0},      {"ImportePendiente", T::Float, 0},
        {"Gastos", T::Float, 0},            {"TotalFactura", T::Float, 0},       {"Pagado", T::SmallInt, 0},
        {"CodigoFormaPago", T::String, 4},  {"FechaAlta", T::DateTime, 0},      {"FechaModificacion", T::DateTime, 0},
        {"NombreFormaPago", T::String, 35}, {"Nota", T::String, 50},            {"Observaciones", T::String, 1024},
        {"UsuarioAlta", T::Integer, 0},     {"UsuarioModificacion", T::Integer, 0}, {"BancoRemesa", T::Integer, 0},
        {"Estado", T::String, 1},           {"EstadoDocumento", T::String, 1},  {"Factura", T::Integer, 0},
        {"IdProveedor", T::Integer, 0},     {"IdPrevisionesPago", T::Integer, 0}, {"IdDocumentosPago", T::Integer, 0},
    };
    for (const auto &v : vencimientos) {
        data::Field *f = RxVtosFacturasCompra->addField(QLatin1String(v.nombre), v.tipo, v.tamano);
        if (QLatin1String(v.nombre) == QLatin1String("FechaAlta"))
            f->setDisplayLabel(QStringLiteral("Fecha Emisión"));
    }
    // Hides the last seven columns by position: with 30 columns these are indexes 23 to 29, from
    // BancoRemesa to IdDocumentosPago. Code can still read them. A column appended to the list
    // would be hidden itself and push BancoRemesa into view, so a new visible column belongs
    // before BancoRemesa.
    for (int i = RxVtosFacturasCompra->fieldCount() - 7; i < RxVtosFacturasCompra->fieldCount(); ++i)
        RxVtosFacturasCompra->field(i)->setVisible(false);
    // The nine fields given a display handler are the same ones that SetqnCamposFactura lays out;
    // a date or amount added to one list belongs in the other too.
    RxVtosFacturasCompra->beforeOpen = [this](data::DataSet &ds) {
        SetqnCamposFactura(MonedaEmpresaSesion, MonedaEmpresaSesion);
        textoPorFormato(ds, {QStringLiteral("FechaPago"), QStringLiteral("FechaAltaFactura"), QStringLiteral("FechaAlta"),
                             QStringLiteral("FechaModificacion"), QStringLiteral("ImporteEmitido"),
                             QStringLiteral("ImportePagado"), QStringLiteral("ImportePendiente"),
                             QStringLiteral("Gastos"), QStringLiteral("TotalFactura")},
                        ObtenerTextoCampo);
    };

    qArticulosStock1 = CrearConsultaComprasArticulos(this, "qArticulosStock1");
    TotalesArticulosStock1 = CrearConsultaComprasArticulos(this, "TotalesArticulosStock1");
    qArticulosStock1->beforeOpen = parametros;
    TotalesArticulosStock1->beforeOpen = parametros;
    qAlbaranesCompra = CrearConsultaComprasArticulos(this, "qAlbaranesCompra");

    // Has to come before the data sources, because CrearFuente below is handed the pointers that
    // this call assigns.
    crearAcumulados();

    dsArticulosStock = CrearFuente(this, "dsArticulosStock", qArticulosStock, false);
    dsMovimientosProveedor = CrearFuente(this, "dsMovimientosProveedor", IBQMovimientosProveedor, false);
    dsFacturasCompra = CrearFuente(this, "dsFacturasCompra", IBQFacturasCompra, false);
    dsSeriesFactura = CrearFuente(this, "dsSeriesFactura", IBQSeriesFactura, false);
    dsBasesFacturasCompra = CrearFuente(this, "dsBasesFacturasCompra", qBasesFacturasCompra, false);
    dsTotalesBasesFacturasCompra = CrearFuente(this, "dsTotalesBasesFacturasCompra", qTotalesBasesFacturasCompra, false);
    dsTotalesTiposIVA1 = CrearFuente(this, "dsTotalesTiposIVA1", TotalesTiposIVA1, false);
    dsFacturasCompraQuery = CrearFuente(this, "dsFacturasCompraQuery", qFacturasCompra, false);
    dsTotalesFacturasCompraQuery = CrearFuente(this, "dsTotalesFacturasCompraQuery", qTotalesFacturasCompra, false);
    dsVtosFacturasCompra = CrearFuente(this, "dsVtosFacturasCompra", RxVtosFacturasCompra, false);
    dsArticulosStock1 = CrearFuente(this, "dsArticulosStock1", qArticulosStock1, false);
    dsTotalesArticulosStock1 = CrearFuente(this, "dsTotalesArticulosStock1", TotalesArticulosStock1, false);
    dsAlbaranesCompra = CrearFuente(this, "dsAlbaranesCompra", qAlbaranesCompra, false);
    dsAcumuladosCompraMes = CrearFuente(this, "dsAcumuladosCompraMes", qAcumuladosCompraMes, false);
    dsAcumuladosCompraMes2 = CrearFuente(this, "dsAcumuladosCompraMes2", qAcumuladosCompraMes2, false);
    dsAcumuladosPorProveedor = CrearFuente(this, "dsAcumuladosPorProveedor", qAcumuladosPorProveedor, false);
    dsAcumuladosPorProveedor2 = CrearFuente(this, "dsAcumuladosPorProveedor2", qAcumuladosPorProveedor2, false);
    dsAcumuladosTotalesDeCompra = CrearFuente(this, "dsAcumuladosTotalesDeCompra", qAcumuladosTotalesDeCompra, false);
    dsAcumuladosTotalesDeCompra2 =
        CrearFuente(this, "dsAcumuladosTotalesDeCompra2", qAcumuladosTotalesDeCompra2, false);
    dsUltimoMovimiento = CrearFuente(this, "dsUltimoMovimiento", qUltimoMovimiento, false);
    dsAcumuladosCompra = CrearFuente(this, "dsAcumuladosCompra", qAcumuladosCompra, false);

    AsignarBaseDatosModulo(*this);
    IBDatosCompras = this;
}

TIBDatosCompras::~TIBDatosCompras()
{
    CerrarDatasets(*this);
    // A module built later may have taken the pointer over, and then it is left to that one.
    if (IBDatosCompras == this)
        IBDatosCompras = nullptr;
}

void TIBDatosCompras::crearAcumulados()
{
    qAcumuladosCompraMes = CrearConsultaComprasArticulos(this, "qAcumuladosCompraMes");
    qAcumuladosCompraMes2 = CrearConsultaComprasArticulos(this, "qAcumuladosCompraMes2");
    qAcumuladosPorProveedor = CrearConsultaComprasArticulos(this, "qAcumuladosPorProveedor");
    qAcumuladosPorProveedor2 = CrearConsultaComprasArticulos(this, "qAcumuladosPorProveedor2");
    qAcumuladosTotalesDeCompra = CrearConsultaComprasArticulos(this, "qAcumuladosTotalesDeCompra");
    qAcumuladosTotalesDeCompra2 = CrearConsultaComprasArticulos(this, "qAcumuladosTotalesDeCompra2");
    // One handler body serves the six queries. q is captured by value, so each copy still knows
    // its own query after the loop has ended and can branch on it.
    for (TqnIBQueryCalculada *q : {qAcumuladosCompraMes, qAcumuladosCompraMes2, qAcumuladosPorProveedor,
                                   qAcumuladosPorProveedor2, qAcumuladosTotalesDeCompra, qAcumuladosTotalesDeCompra2})
        q->beforeOpen = [this, q](data::DataSet &ds) {
            SetqnCamposAcumuladosCompra(ds, MonedaEmpresaSesion, MonedaEmpresaSesion);
            // The two totals queries give their columns the general text, so a month of 0 is not
            // blanked there, and they return before the rules for the other queries.
            if (q == qAcumuladosTotalesDeCompra || q == qAcumuladosTotalesDeCompra2) {
                for (int i = 0; i < ds.fieldCount(); ++i)
                    ds.field(i)->onGetText = ObtenerTextoCampo;
                return;
            }
            textoPorFormato(ds, ColumnasMeses({"_IMPORTE", "_CANTIDADCOMPRADA"}), TextoCeroEnBlanco);
            // The purchase dates and prices are handled for this pair alone; the supplier queries
            // stop after the month columns. SetqnCamposAcumuladosCompra makes the same distinction
            // for the layout.
            if (q == qAcumuladosCompraMes || q == qAcumuladosCompraMes2) {
                textoPorFormato(ds, {QStringLiteral("FECHAULTIMACOMPRA"), QStringLiteral("FECHAULTIMAVENTA")},
                                ObtenerTextoCampo);
                textoPorFormato(ds,
                                {QStringLiteral("PRECIOCOMPRA_MEJOR"), QStringLiteral("PRECIOCOMPRA_PEOR"),
                                 QStringLiteral("PRECIOCOMPRA_MEDIO")},
                                TextoCeroEnBlanco);
            }
        };
    qUltimoMovimiento = CrearConsultaComprasArticulos(this, "qUltimoMovimiento");
    qAcumuladosCompra = CrearComponente<TqnIBQuery>(this, "qAcumuladosCompra");
    qInsertar = CrearComponente<data::IBSQL>(this, "qInsertar");
    QStringList columnas = {QStringLiteral("ANIO"), QStringLiteral("ID_ARTICULOS"), QStringLiteral("ID_PROVEEDORREAL"),
                            QStringLiteral("ID_PROVEEDORHABITUAL"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
                            QStringLiteral("DOBLESTOCK"), QStringLiteral("ID_FAMILIA"), QStringLiteral("CODIGOFAMILIA"),
                            QStringLiteral("NOMBREFAMILIA"), QStringLiteral("CODIGOPROVEEDORREAL"),
                            QStringLiteral("NOMBREPROVEEDORREAL"), QStringLiteral("CODIGOPROVEEDORHABITUAL"),
                            QStringLiteral("NOMBREPROVEEDORHABITUAL"), QStringLiteral("CODIGOPROVEEDORVISUALIZAR"),
                            QStringLiteral("NOMBREPROVEEDORVISUALIZAR"), QStringLiteral("FECHAULTIMACOMPRA"),
                            QStringLiteral("FECHAULTIMAVENTA"), QStringLiteral("PRECIOCOMPRA_MEJOR"),
                            QStringLiteral("PRECIOCOMPRA_PEOR"), QStringLiteral("PRECIOCOMPRA_MEDIO"),
                            QStringLiteral("PRECIO_MINIMO_IDPROVEEDOR"), QStringLiteral("PRECIO_MAXIMO_IDPROVEEDOR")};
    columnas << ColumnasMeses({"_IMPORTE", "_CANTIDAD1", "_CANTIDAD2", "_CANTIDADCOMPRADA", "_PORCENT_DTO_LINEAS",
                             "_IMPORTE_DTO_LINEAS"});
    // The same list is joined twice, once as columns and once as parameters, so names and order
    // agree. The pattern supplies the first colon and the separator the rest: ANIO and
    // ID_ARTICULOS become (ANIO, ID_ARTICULOS) VALUES (:ANIO, :ID_ARTICULOS). Values are therefore
    // bound under the column names.
    qInsertar->sql = QStringList{QStringLiteral("INSERT INTO ACUMULADOSCOMPRASMES (%1) VALUES (:%2)")
                                     .arg(columnas.join(QStringLiteral(", ")), columnas.join(QStringLiteral(", :")))};
}

// Projects the stock after pending receipts and deliveries, with Minimo as the lowest result. With
// 10 in stock, 5 to receive and 3 to serve the balance is 12: a minimum of 8 gives 12, a minimum
// of 20 gives 20.
double TIBDatosCompras::Prevision(double Stock, double PendienteRecibir, double PendienteServir, double Minimo)
{
    double p = Stock + PendienteRecibir - PendienteServir;
    // A shortage is turned into the quantity that covers it and restores the minimum: 10 + 5 - 20
    // = -5 with a minimum of 8 gives 5 + 8 = 13. A balance of exactly 0 does not enter here and
    // gives the minimum if that is above 0.
    if (p < 0)
        p = std::fabs(p) + Minimo;
    // This matters for balances that were not negative; after a shortage the value is already
    // above the minimum.
    if (Minimo > p)
        p = Minimo;
    return p;
}

// A null is passed on to ObtenerTextoCampo, so it is not treated as a stored 0. The test looks at
// the stored value and not at its text: 0.001 is not blanked, even if its format shows no
// decimals.
void TIBDatosCompras::TextoCeroEnBlanco(data::Field &Campo, QString &Texto, bool DisplayText)
{
    if (!Campo.isNull() && Campo.asFloat() == 0) {
        Texto.clear();
        return;
    }
    ObtenerTextoCampo(Campo, Texto, DisplayText);
}

void TIBDatosCompras::SetqnCamposqArticulosStock(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*qArticulosStock, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe,
                    {"STOCKACTUAL1", "STOCKACTUAL2", "Prevision1", "Prevision2", "PENDIENTERECIBIR1",
                     "PENDIENTERECIBIR2", "PENDIENTESERVIR1", "PENDIENTESERVIR2", "STOCKMINIMO1", "STOCKMINIMO2"}}},
                  false, true);
}

// Acts on the due-date table RxVtosFacturasCompra. Its open handler calls this with the session
// currency, so a different pair of currencies has to be set after opening.
void TIBDatosCompras::SetqnCamposFactura(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*RxVtosFacturasCompra, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe, {"ImportePendiente", "ImporteEmitido", "ImportePagado", "TotalFactura", "Gastos"}},
                   {C::Fecha, {"FechaPago", "FechaAltaFactura", "FechaAlta", "FechaModificacion"}}});
}

void TIBDatosCompras::SetqnCamposFacturasCompra(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*qFacturasCompra, MonedaEmpresa, MonedaDivisa,
                  {{C::PorcentajeMoneda,
                    {"INCREMENTOFINANCIACION", "DESCUENTOPRONTOPAGO", "DESCUENTOPRONTOPAGO1", "PORCENTAJERETENCION",
                     "PORCENTAJERECGASTOS", "PORCENTAJEIVAGASTOS"}},
                   {C::ImportePrecio,
                    {"IMPORTEINCREMENTOFINANCIA", "IMPORTEDESCUENTOPRONTOPAG", "TOTALPORTES", "TOTALGASTOS",
                     "TOTALFACTURA", "TOTALBASE", "TOTALIVA", "TOTALRECARGO", "IMPORTERETENCION", "TOTALBRUTO",
                     "PORTESMASGASTOS", "IMPORTEPAGADO", "PENDIENTEPAGO"}}});
}

// Chooses the groups by the address of the dataset. The two queries by month add purchase dates
// and prices to the month columns, the two totals queries stop at monthly amounts and bought
// quantities, and another dataset gets the month groups in full without dates or prices.
void TIBDatosCompras::SetqnCamposAcumuladosCompra(data::DataSet &DataSet, int MonedaEmpresa, int MonedaDivisa)
{
    std::vector<GrupoCampos> grupos;
    if (&DataSet == qAcumuladosCompraMes || &DataSet == qAcumuladosCompraMes2) {
        grupos.push_back({C::Fecha, {"FECHAULTIMACOMPRA", "FECHAULTIMAVENTA"}});
        grupos.push_back({C::ImportePrecio, {"PRECIOCOMPRA_MEJOR", "PRECIOCOMPRA_PEOR", "PRECIOCOMPRA_MEDIO"}});
    }
    // These have to stay in named variables until AplicarDiseno returns, because grupos holds
    // pointers into their text and not copies of it.
    const Nombres importe = porMes("_IMPORTE"), comprada = porMes("_CANTIDADCOMPRADA"), c1 = porMes("_CANTIDAD1"),
                  c2 = porMes("_CANTIDAD2"), porcentaje = porMes("_PORCENT_DTO_LINEAS"),
                  dto = porMes("_IMPORTE_DTO_LINEAS");
    grupos.push_back({C::ImportePrecio, importe.punteros()});
    grupos.push_back({C::Cantidad, comprada.punteros()});
    if (&DataSet != qAcumuladosTotalesDeCompra && &DataSet != qAcumuladosTotalesDeCompra2) {
        grupos.push_back({C::Cantidad, c1.punteros()});
        grupos.push_back({C::Cantidad, c2.punteros()});
        grupos.push_back({C::PorcentajeMoneda, porcentaje.punteros()});
        grupos.push_back({C::ImportePrecio, dto.punteros()});
    }
    AplicarDiseno(DataSet, MonedaEmpresa, MonedaDivisa, grupos);
}
