/*
 * Builds the queries and memory tables of the collections reports and gives them their column
 * layouts, display texts and calculated columns. The selectable procedures are described by lists
 * of outputs and inputs from which the SELECT text is generated. Layouts are applied in beforeOpen
 * with the currency held at that moment, so MonedaFormulario and, for the icons,
 * BotonSituacionFacturasPulsado must be set before a query opens. Opening the situation query also
 * adds up its rows and refills the one-row totals table. Several memory tables share their
 * columns, and their rows are not filled here.
 */
#include "core/modules/tdatoscobros.h"

#include "core/data/obtenertextocampo.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/disenocampos.h"
#include "core/modules/formatocampos.h"
#include "core/routines/numeros.h"
#include "core/servicios/enlaceempresa.h"
#include "core/varios/varios.h"

#include <exception>
#include <vector>

// Set at the end of the constructor, so code that finds it non-null sees the datasets already
// created.
TDatosCobros *DatosCobros = nullptr;
std::function<void(const QString &, QString &, QString &)> TDatosCobros::ImporteEnLetras;

namespace {

using C = ClaseCampo;

// NOMBRE, the invoice summary's "Cliente" column, is the invoice's customer: the name the invoice
// carries, else the customer's own (an invoice may have no shipping address).
const char *const kFacturasVenta = R"(SELECT SF.CODIGO AS CODIGOSERIE, FV.NUMERO, F_STRIPTIME(FV.FECHAALTAFACTURA) AS FECHAALTAFACTURA,
  FV.TOTALBRUTO, FV.DESCUENTOPRONTOPAGO, FV.IMPORTEDESCUENTOPRONTOPAG, FV.INCREMENTOFINANCIACION,
  FV.IMPORTEINCREMENTOFINANCIA, FV.TOTALPORTES, FV.TOTALGASTOS, FV.TOTALFACTURA, FV.NOMBRECLIENTE, FV.TOTALBASE,
  FV.TOTALIVA, FV.TOTALRECARGO, FV.FECHAALTA, FV.FECHAMODIFICACION, UA.USUARIO AS USUARIOALTA,
  UM.USUARIO AS USUARIOMODIFICACION, FP.CODIGO AS CODIGOFORMAPAGO, FP.NOMBRE AS NOMBREFORMAPAGO,
  DE.DIRECCION AS DIRECCIONENVIO, DC.NOMBRE AS NOMBRECOBRO, CA.CODIGO AS CODIGOCARTERA, CA.NOMBRE AS NOMBRECARTERA,
  M.CODIGO AS CODIGODIVISA, M.NOMBRE AS NOMBREDIVISA, RI.CODIGO AS CODIGOREGIVA, RI.NOMBRE AS NOMBREREGIVA,
  ASU.CODIGO AS CODIGOASUNTO, ASU.NOMBRE AS NOMBREASUNTO, FV.IDFACTURASVENTA, FV.CONTABILIZADO,
  FV.RAZONSOCIALCLIENTE, FV.DOMICILIOCLIENTE, FV.LOCALIDADCLIENTE, FV.PROVINCIACLIENTE, FV.CODIGOPOSTALCLIENTE,
  FV.NIFCLIENTE, FV.CAMBIODIVISA, FV.APLICARIVASN, FV.APLICARRECARGOSN, FV.APLICARDTOSOBREIVA,
  FV.APLICARFINCSOBREIVA, FV.REFERENCIAALBARAN, C.CODIGO AS CODIGOCLIENTE,
  COALESCE(NULLIF(FV.NOMBRECLIENTE, ''), C.NOMBRE) AS NOMBRE,
  DE.LOCALIDAD AS LOCALIDADENVIO, DE.CODIGOPOSTAL AS CODIGOPOSTALENVIO, DE.PROVINCIA AS PROVINCIAENVIO,
  DE.PAIS AS PAISENVIO, DC.DIRECCION AS DIRECCIONCOBRO, DC.LOCALIDAD AS LOCALIDADCOBRO,
  DC.CODIGOPOSTAL AS CODIGOPOSTALCOBRO, DC.PROVINCIA AS PROVINCIACOBRO, DC.PAIS AS PAISCOBRO,
  DC.CODIGOBANCO AS CODIGOBANCOCOBRO, DC.CODIGOSUCURSAL AS CODIGOSUCURSALCOBRO, DC.DC AS DCCOBRO,
  DC.NUMEROCUENTA AS NUMEROCUENTACOBRO, FV.EMPRESA, FV.AGENTEENCARGADOCOBRO, AG.CODIGO AS CODIGOAGENTE,
  AG.NOMBRE AS NOMBREAGENTE, FV.IMPORTECOBRADO, FV.TOTALCOSTE, GC.CODIGO AS CODIGOGRUPOCLIENTES,
  GC.NOMBRE AS NOMBREGRUPOCLIENTES, FV.NIF_CLAVE_IDENT_PAIS_RESI, FV.NIF_CODIGOPAIS, FV.NIF_NUM_IDENT_PAIS_RESI,
  FV.NIF_EXTRANJERO, TC.CODIGO AS CODIGOTIPOCLIENTES, TC.NOMBRE AS NOMBRETIPOCLIENTES, C.RAZONSOCIAL,
  C.CUENTACONTABLE, SG.CODIGO AS CODIGOSUBGRUPOCLIENTES, SG.NOMBRE AS NOMBRESUBGRUPOCLIENTES
FROM FACTURASVENTA FV
  LEFT JOIN USUARIOS UA ON UA.IDUSUARIOS = FV.USUARIOALTA
  LEFT JOIN USUARIOS UM ON UM.IDUSUARIOS = FV.USUARIOMODIFICACION
  INNER JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = FV.SERIEFACTURA
  INNER JOIN CLIENTES C ON C.IDCLIENTES = FV.CLIENTE
  INNER JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = FV.FORMAPAGO
  LEFT JOIN DIRECCIONESENVIO DE ON DE.IDDIRECCIONESENVIO = FV.DIRECCIONENVIO
  LEFT JOIN DOMICILIOSCOBRO DC ON DC.IDDOMICILIOSCOBRO = FV.BANCOCOBRO
  INNER JOIN CARTERAS CA ON CA.IDCARTERAS = FV.CARTERA
  INNER JOIN MONEDAS M ON M.IDMONEDAS = FV.MONEDAEMPRESA
  INNER JOIN REGIMENESIVA RI ON RI.IDREGIMENESIVA = FV.REGIMENIVA
  LEFT JOIN ASUNTOS ASU ON ASU.IDASUNTOS = FV.ASUNTO
  LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = FV.AGENTEENCARGADOCOBRO
  LEFT JOIN GRUPOSCLIENTES GC ON GC.IDGRUPOSCLIENTES = C.GRUPOCLIENTES
  LEFT JOIN SUBGRUPOSCLIENTES SG ON SG.IDSUBGRUPOSCLIENTES = C.SUBGRUPOCLIENTES
  LEFT JOIN TIPOSCLIENTES TC ON TC.IDTIPOSCLIENTES = C.TIPOCLIENTE
WHERE FV.EMPRESA = :ParEmpresa
ORDER BY SF.CODIGO, FV.NUMERO)";

// Returned movements (state D) of a company for which no collection document names the movement as
// its return. A collection document may match several instalment lines in the left join; DISTINCT
// merges the rows that come out identical, though different due dates still give separate rows.
const char *const kDevolucionesSinGestionar = R"(SELECT DISTINCT MC.FECHAMOVIMIENTO, MC.NUMEROMOVIMIENTO, MC.IMPORTEDEVOLUCION, MC.GASTOSDEVDIRECTOS,
  MC.GASTOSDEVINDIRECTOS, C.NOMBRE, MC.ESTADO, MC.EMPRESA, MC.MOVIMIENTOORIGENDEVOLUCIO, MC.DOCUMENTOORIGENCOBRO,
  MC.CLIENTEORIGEN, MC.OBSERVACIONESDEVOLUCION, G.FECHAVENCIMIENTO AS FECHAVTOORIGENCOBRO, MC.IMPORTEMOVIMIENTO
FROM MOVIMIENTOSCOBRO MC
  INNER JOIN CLIENTES C ON C.IDCLIENTES = MC.CLIENTEORIGEN
  LEFT JOIN LINEASGIROSFACTURAVENTA G ON G.DOCUMENTOCOBRO = MC.DOCUMENTOORIGENCOBRO
WHERE MC.EMPRESA = :Empresa
  AND MC.ESTADO = 'D'
  AND NOT EXISTS (SELECT 1 FROM DOCUMENTOSCOBRO D WHERE D.MOVIMIENTODEVOLUCION = MC.IDMOVIMIENTOSCOBRO))";

// The inputs of the two situation searches, in their order.
const char *const kEntradasSituacion[] = {
    "ParClienteInicial",      "ParClienteFinal",      "ParAgenteInicial",      "ParAgenteFinal",
    "ParRutaInicial",         "ParRutaFinal",         "ParZonaInicial",        "ParZonaFinal",
    "ParGrupoClienteInicial", "ParGrupoClienteFinal", "ParTipoClienteInicial", "ParTipoClienteFinal",
    "ParFormaPagoInicial",    "ParFormaPagoFinal",    "ParFechaFacturaInicial", "ParFechaFacturaFinal",
    "ParFechaVtoInicial",     "ParFechaVtoFinal",     "ParSerieInicial",       "ParSerieFinal",
    "ParEmpresa"};

// The inputs are passed by position, so this order must match the procedure's. Here the zone pair
// comes before the route pair, the reverse of kEntradasSituacion.
const char *const kEntradasDias[] = {"ParClienteInicial", "ParClienteFinal", "ParAgenteInicial", "ParAgenteFinal",
                                     "ParZonaInicial",    "ParZonaFinal",    "ParRutaInicial",   "ParRutaFinal",
                                     "ParEmpresa"};

// A name of a situation column: the procedure's output is "Par" and the name unless given.
struct Salida
{
    // The column name the dataset exposes, which layouts and handlers look up.
    const char *nombre;
    // The procedure's own output name; null means "Par" followed by nombre.
    const char *salida = nullptr;
};

// Outputs of the invoice situation search. The three totals carry no "Par" prefix in the
// procedure, and DocumentoCobro reads ParIdDocumentoCobro, so these need their output spelled out.
// Renaming a column here also breaks the handlers that find it by name, such as imagenVencimiento.
const std::vector<Salida> kSalidasSituacion = {
    {"CodigoCliente"}, {"NombreCliente"}, {"NumeroFactura"}, {"NumeroVto"}, {"NumeroDocumento"}, {"FacturaVto"},
    {"Importe"}, {"Cobrado"}, {"Pendiente"}, {"FechaVto"}, {"Devolucion"}, {"Agrupado"}, {"CodigoAgente"},
    {"NombreAgente"}, {"CodigoRuta"}, {"NombreRuta"}, {"CodigoZona"}, {"NombreZona"}, {"CodigoGrupoCliente"},
    {"NombreGrupoCliente"}, {"CodigoTipoCliente"}, {"NombreTipoCliente"}, {"CodigoFormaPago"},
    {"NombreFormaPago"}, {"CodigoSerie"}, {"NombreSerie"}, {"CodigoBancoRemesa"}, {"NombreBancoRemesa"},
    {"CodigoCartera"}, {"NombreCartera"}, {"FechaFactura"}, {"ReferenciaAlbaran"}, {"TotalFactura"},
    {"IdFactura"}, {"MovimientoDevolucion"}, {"Estado"}, {"Remesa"}, {"DocumentoCobro", "ParIdDocumentoCobro"},
    {"SUMATOTAL", "SUMATOTAL"}, {"SUMACOBRADO", "SUMACOBRADO"}, {"DIFERENCIA", "DIFERENCIA"},
    {"FechaRecepcion", "parfechaRecepcion"}};

// Outputs of the returns search. Serie and CodigoSerie both read ParCodigoSerie, so the same value
// is available under two column names.
const std::vector<Salida> kSalidasDevoluciones = {
    {"CodigoCliente"}, {"NombreCliente"}, {"NumeroDocumento"}, {"FacturaVto"}, {"Importe"}, {"Cobrado"},
    {"FechaVto"}, {"FechaRemesa"}, {"Estado"}, {"Observaciones"}, {"Serie", "ParCodigoSerie"},
    {"CodigoSerie", "ParCodigoSerie"}, {"CodigoAgente"}, {"NombreAgente"}, {"CodigoRuta"}, {"NombreRuta"},
    {"CodigoZona"}, {"NombreZona"}, {"CodigoGrupoCliente"}, {"NombreGrupoCliente"}, {"CodigoTipoCliente"},
    {"NombreTipoCliente"}, {"CodigoFormaPago"}, {"NombreFormaPago"}, {"NombreSerie"}, {"CodigoBancoRemesa"},
    {"NombreBancoRemesa"}, {"CodigoCartera"}, {"NombreCartera"}, {"IdDocumentoCobro", "ParIdDocumentosCobro"},
    {"SUMATOTAL", "SUMATOTAL"}, {"SUMACOBRADO", "SUMACOBRADO"}, {"DIFERENCIA", "DIFERENCIA"}};

// Outputs of the search by days; here the series code comes from ParSerie and the due date number
// from ParNumeroVencimiento.
const std::vector<Salida> kSalidasDias = {
    {"CodigoCliente"}, {"NombreCliente"}, {"CodigoSerie", "ParSerie"}, {"Documento"},
    {"NumeroVto", "ParNumeroVencimiento"}, {"FechaFactura"}, {"FechaVto"}, {"Estado"}, {"ImporteVto"},
    {"ImporteCobrado"}, {"Pendiente"}, {"NombreFormaPago"}};

// SELECT of a selectable procedure: every output under its column name, the inputs in order.
template <size_t N>
QString seleccion(const char *procedimiento, const std::vector<Salida> &salidas, const char *const (&entradas)[N])
{
    // Importe, with no output given, becomes "ParImporte AS Importe"; Serie with ParCodigoSerie
    // becomes "ParCodigoSerie AS Serie".
    QStringList columnas;
    for (const Salida &s : salidas)
        columnas << QStringLiteral("%1 AS %2")
                        .arg(s.salida ? QLatin1String(s.salida) : QStringLiteral("Par") + QLatin1String(s.nombre),
                             QLatin1String(s.nombre));
    // Each input becomes a named parameter, so the call reads (:ParClienteInicial,
    // :ParClienteFinal, ...) and callers assign values by these names.
    QStringList parametros;
    for (const char *p : entradas)
        parametros << QLatin1Char(':') + QLatin1String(p);
    // The three texts go in through a single arg call, which does not scan inserted text again for
    // place markers.
    return QStringLiteral("SELECT %1\nFROM %2(%3)")
        .arg(columnas.join(QStringLiteral(", ")), QLatin1String(procedimiento), parametros.join(QStringLiteral(", ")));
}

// Creates a query owned by the module, with its calculated columns declared beside those of the
// SELECT. Handlers are left to the caller, since they differ from query to query.
TqnIBQueryCalculada *consulta(QObject *modulo, const char *nombre, const QString &sql,
                              const QList<data::FieldDef> &calculados = {})
{
    auto *q = CrearComponente<TqnIBQueryCalculada>(modulo, nombre);
    q->setSql(sql);
    // Both properties receive the same statement; a change to one text here has to reach the
    // other.
    q->SentenciaCampos = sql;
    q->CamposCalculados = calculados;
    return q;
}

// Shows the listed columns through the shared formatter.
void textoPorDescriptor(data::DataSet &ds, const std::vector<const char *> &campos)
{
    // The plural helper only repeats the shared TextoPorDescriptor, which differs from it in the
    // initial capital.
    for (const char *c : campos)
        TextoPorDescriptor(ds, QLatin1String(c));
}

// Creates a memory table with its columns in the order given. That order matters to crearTablas,
// which addresses some columns by index.
TqnRxMemoryData *tabla(QObject *modulo, const char *nombre, const std::vector<std::pair<const char *, data::FieldType>> &campos)
{
    auto *t = CrearComponente<TqnRxMemoryData>(modulo, nombre);
    for (const auto &[campo, tipo] : campos) {
        // Text lengths are chosen by exact, case-sensitive column name; other names keep 0, which
        // suits the numeric and date columns. A new text column needs its own branch here, or it
        // is added with size 0.
        int tamano = 0;
        const QString n = QLatin1String(campo);
        if (n == QLatin1String("Serie"))
            tamano = 4;
        else if (n == QLatin1String("Codigo"))
            tamano = 7;
        else if (n == QLatin1String("Cliente") || n == QLatin1String("Nombre"))
            tamano = 50;
        else if (n == QLatin1String("Estado"))
            tamano = 1;
        t->addField(n, tipo, tamano);
    }
    return t;
}

} // namespace

// The datasets are created before the database is assigned, so that the assignment finds them all.
// The query handlers refer to the memory tables but run only on opening, which is why
// crearDatasets may come before crearTablas.
TDatosCobros::TDatosCobros(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DatosCobros"));
    crearDatasets();
    crearTablas();
    AsignarBaseDatosModulo(*this);
    DatosCobros = this;
}

// Closes the datasets while the module's members still exist, then clears the global pointer only
// if it still names this instance, so that destroying an older module does not drop a newer one.
TDatosCobros::~TDatosCobros()
{
    CerrarDatasets(*this);
    if (DatosCobros == this)
        DatosCobros = nullptr;
}

void TDatosCobros::crearDatasets()
{
    // The two calculated texts hold the invoice total in Spanish and in French, up to 1024
    // characters each.
    qFacturasVenta = consulta(this, "qFacturasVenta", QString::fromUtf8(kFacturasVenta),
                              {{QStringLiteral("TextoImporte"), data::FieldType::String, 1024},
                               {QStringLiteral("TextoImporteFrances"), data::FieldType::String, 1024}});
    // The company parameter is filled from the session here, unlike in the other queries of this
    // module, whose handlers assign no parameters. Passing the company currency twice makes the
    // invoice amounts show in that currency, whatever MonedaFormulario holds.
    qFacturasVenta->beforeOpen = [this](data::DataSet &ds) {
        AsignarParametrosEmpresa(ds);
        SetqnCamposFacturaVenta(ds, MonedaEmpresaSesion, MonedaEmpresaSesion);
        // The listed columns are left out of the shared formatter; the remaining ones show through
        // it.
        TextoPorDescriptorSalvo(ds, {"NIF_CLAVE_IDENT_PAIS_RESI", "NIF_CODIGOPAIS", "NIF_NUM_IDENT_PAIS_RESI",
                                     "NIF_EXTRANJERO", "CODIGOTIPOCLIENTES", "NOMBRETIPOCLIENTES", "RAZONSOCIAL",
                                     "CUENTACONTABLE", "CODIGOSUBGRUPOCLIENTES", "NOMBRESUBGRUPOCLIENTES"});
    };
    qFacturasVenta->onCalcFields = [this](data::DataSet &ds) { importeEnLetras(ds); };

    // Besides the procedure's outputs, each row gets an icon number and the text of the documents
    // link; size 6 is exactly the length of "Ver...".
    qSituacionFacturasGrid =
        consulta(this, "qSituacionFacturasGrid", seleccion("PrBuscarSituacionFacturas", kSalidasSituacion, kEntradasSituacion),
                 {{QStringLiteral("Imagen"), data::FieldType::Integer, 0},
                  {QStringLiteral("VerDocumentos"), data::FieldType::String, 6}});
    // The lambda captures the module, not the currency, so each opening uses the value
    // MonedaFormulario has then. Changing it while the query is open does not change the layout
    // until the next opening.
    qSituacionFacturasGrid->beforeOpen = [this](data::DataSet &ds) {
        SetqnCamposSituacionFacturas(MonedaEmpresaSesion, MonedaFormulario);
        textoPorDescriptor(ds, {"IMPORTE", "COBRADO", "PENDIENTE", "AGRUPADO", "SUMATOTAL", "SUMACOBRADO",
                                "DIFERENCIA"});
        // The dates show their day only: a collection document's real due date may carry a time
        // of day, which the date's column has no room for.
        for (const char *campo : {"FECHAVTO", "FECHAFACTURA", "FECHARECEPCION"})
            if (data::Field *f = ds.findField(QLatin1String(campo)))
                f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    };
    // The sums need the rows, so they are made after opening, on every opening.
    qSituacionFacturasGrid->afterOpen = [this](data::DataSet &ds) { totalesSituacion(ds); };
    qSituacionFacturasGrid->onCalcFields = [this](data::DataSet &ds) { imagenVencimiento(ds); };

    // The returns search takes the same inputs as the situation search, so one set of filter
    // values serves both.
    qDevoluciones = consulta(this, "qDevoluciones",
                             seleccion("PrBuscarSituacionDEVOLUCIONES", kSalidasDevoluciones, kEntradasSituacion),
                             {{QStringLiteral("EstadoCalculado"), data::FieldType::String, 15}});
    qDevoluciones->beforeOpen = [this](data::DataSet &ds) {
        // The calculated text takes the heading "Estado", while the raw one-letter column keeps
        // that field name for lookups.
        if (data::Field *f = ds.findField(QStringLiteral("EstadoCalculado")))
            f->setDisplayLabel(QStringLiteral("Estado"));
        SetqnCamposDevoluciones(MonedaEmpresaSesion, MonedaFormulario);
        textoPorDescriptor(ds, {"FECHAVTO", "IMPORTE", "COBRADO", "FECHAREMESA", "OBSERVACIONES", "SUMATOTAL",
                                "SUMACOBRADO", "DIFERENCIA"});
    };
    // States B and R read as "Pendiente"; any other value, an empty one included, reads as
    // "Cobrado".
    qDevoluciones->onCalcFields = [](data::DataSet &ds) {
        const QString estado = ds.fieldByName(QStringLiteral("Estado"))->asString();
        ds.fieldByName(QStringLiteral("EstadoCalculado"))
            ->setAsString(estado == QLatin1String("B") || estado == QLatin1String("R") ? QStringLiteral("Pendiente")
                                                                                       : QStringLiteral("Cobrado"));
    };

    qDevolucionesSinGestionar =
        consulta(this, "qDevolucionesSinGestionar", QString::fromUtf8(kDevolucionesSinGestionar));
    // Here too the currency pair is read at opening time, and the layout comes before the display
    // texts.
    qDevolucionesSinGestionar->beforeOpen = [this](data::DataSet &ds) {
        SetqnCamposDevolucionesSinGestionar(MonedaEmpresaSesion, MonedaFormulario);
        textoPorDescriptor(ds, {"IMPORTEDEVOLUCION", "IMPORTEMOVIMIENTO", "GASTOSDEVDIRECTOS", "GASTOSDEVINDIRECTOS",
                                "FECHAMOVIMIENTO", "FECHAVTOORIGENCOBRO"});
    };
    // This search takes nine inputs: client, agent, zone and route ranges and the company. It has
    // no date, series or payment-method limits, so narrowing by those has to happen on the rows it
    // returns.
    qDocumentosCobroAxDias =
        consulta(this, "qDocumentosCobroAxDias", seleccion("PrbuscarDocumentoCobroAXDias", kSalidasDias, kEntradasDias),
                 {{QStringLiteral("Dias"), data::FieldType::Integer, 0},
                  {QStringLiteral("FechaValor"), data::FieldType::DateTime, 0}});

    // The sources are created last because each one is tied to a query that must already exist.
    dsFacturasVentaQuery = CrearFuente(this, "dsFacturasVentaQuery", qFacturasVenta, false);
    dsSituacionFacturasGrid = CrearFuente(this, "dsSituacionFacturasGrid", qSituacionFacturasGrid, false);
    dsDevoluciones = CrearFuente(this, "dsDevoluciones", qDevoluciones, false);
    dsDevolucionesSinGestionar = CrearFuente(this, "dsDevolucionesSinGestionar", qDevolucionesSinGestionar, false);
}

void TDatosCobros::crearTablas()
{
    using T = data::FieldType;
    // Both totals tables share these columns, whose names equal the members that totalesSituacion
    // writes.
    const std::vector<std::pair<const char *, T>> sumas = {
        {"SUMATOTAL", T::Float}, {"SUMACOBRADO", T::Float}, {"DIFERENCIA", T::Float}};
    qSumasGridPorFacturas = tabla(this, "qSumasGridPorFacturas", sumas);
    // Runs whenever totalesSituacion reopens the table, so the totals follow the same currency
    // pair as the rows they sum.
    qSumasGridPorFacturas->beforeOpen = [this](data::DataSet &ds) {
        SetqnCamposqSumasGridPorFacturas(MonedaEmpresaSesion, MonedaFormulario);
        TextoPorDescriptorSalvo(ds, {});
    };
    qTotalDevoluciones = tabla(this, "qTotalDevoluciones", sumas);
    qTotalDevoluciones->beforeOpen = [this](data::DataSet &ds) {
        SetqnCamposQTotalDevoluciones(MonedaEmpresaSesion, MonedaFormulario);
        TextoPorDescriptorSalvo(ds, {});
    };

    // The two client tables hold the same ten columns in a different order. Code and name must
    // stay first in both, because the formatting loop further down skips exactly the first two
    // columns.
    RxMTPCliente = tabla(this, "RxMTPCliente",
                         {{"Codigo", T::String}, {"Nombre", T::String}, {"YaVencidos", T::Float}, {"A30", T::Float},
                          {"A60", T::Float}, {"A90", T::Float}, {"A120", T::Float}, {"Total", T::Float},
                          {"FechaValor", T::DateTime}, {"AMas120", T::Float}});
    RxMTAcliente = tabla(this, "RxMTAcliente",
                         {{"Codigo", T::String}, {"Nombre", T::String}, {"A30", T::Float}, {"A60", T::Float},
                          {"A90", T::Float}, {"A120", T::Float}, {"AMas120", T::Float}, {"Total", T::Float},
                          {"FechaValor", T::DateTime}, {"YaVencidos", T::Float}});
    // Dias is the tenth column here, at index 9, followed by Estado and FechaValor.
    const std::vector<std::pair<const char *, T>> diasAntes = {
        {"Serie", T::String},  {"Documento", T::Integer}, {"NumeroVto", T::Integer}, {"FechaVto", T::DateTime},
        {"Codigo", T::String}, {"Cliente", T::String},    {"Importe", T::Float},     {"Cobrado", T::Float},
        {"Pendiente", T::Float}, {"Dias", T::Integer},    {"Estado", T::String},     {"FechaValor", T::DateTime}};
    // The second layout is the first with Dias moved to the end. The erase works by position:
    // inserting a column before Dias in diasAntes without changing the 9 would remove another
    // column and leave Dias twice.
    std::vector<std::pair<const char *, T>> diasAlFinal = diasAntes;
    diasAlFinal.erase(diasAlFinal.begin() + 9);
    diasAlFinal.push_back({"Dias", T::Integer});
    // Tables 1 to 4 keep Dias before Estado; RxMT5, RxMTR and RxMTListado have it last. Code that
    // reaches columns by index must allow for the two layouts.
    RxMT1 = tabla(this, "RxMT1", diasAntes);
    RxMT2 = tabla(this, "RxMT2", diasAntes);
    RxMT3 = tabla(this, "RxMT3", diasAntes);
    RxMT4 = tabla(this, "RxMT4", diasAntes);
    RxMT5 = tabla(this, "RxMT5", diasAlFinal);
    RxMTR = tabla(this, "RxMTR", diasAlFinal);
    RxMTListado = tabla(this, "RxMTListado", diasAlFinal);

    // The planning and ageing reports set the descriptors; these columns show through them.
    for (TqnRxMemoryData *t : {RxMT1, RxMT2, RxMT3, RxMT4, RxMT5, RxMTR, RxMTListado}) {
        // RxMT2 and RxMTR have the Dias column too, but it is not put through the shared formatter
        // there; their other listed columns are.
        const bool conDias = t != RxMT2 && t != RxMTR;
        for (const char *c : {"FechaVto", "Importe", "Cobrado", "Pendiente", "Estado", "FechaValor", "Dias"})
            if (conDias || QLatin1String(c) != QLatin1String("Dias"))
                TextoPorDescriptor(*t, QLatin1String(c));
    }
    // Starts at index 2 to leave Codigo and Nombre as plain text; the day bands, the total and the
    // value date get the shared text handler directly.
    for (TqnRxMemoryData *t : {RxMTPCliente, RxMTAcliente})
        for (int i = 2; i < t->fieldCount(); ++i)
            t->field(i)->onGetText = ObtenerTextoCampo;

    dsSumasGridPorFacturas = CrearFuente(this, "dsSumasGridPorFacturas", qSumasGridPorFacturas, false);
    dsTotalDevoluciones = CrearFuente(this, "dsTotalDevoluciones", qTotalDevoluciones, false);
    dsMTPCliente = CrearFuente(this, "dsMTPCliente", RxMTPCliente, false);
    dsMTACliente = CrearFuente(this, "dsMTACliente", RxMTAcliente, false);
    dsMT1 = CrearFuente(this, "dsMT1", RxMT1, false);
    dsMT2 = CrearFuente(this, "dsMT2", RxMT2, false);
    dsMT3 = CrearFuente(this, "dsMT3", RxMT3, false);
    dsMT4 = CrearFuente(this, "dsMT4", RxMT4, false);
    dsMT5 = CrearFuente(this, "dsMT5", RxMT5, false);
    dsMTR = CrearFuente(this, "dsMTR", RxMTR, false);
    dsMTListado = CrearFuente(this, "dsMTListado", RxMTListado, false);
}

// Stores both values for the reports to read back through FechaReferencia and DiasIntervalo;
// neither is checked here, so an invalid date or empty text is kept as it is.
void TDatosCobros::PasarParametrosFechayDias(const QDateTime &FechaValor, const QString &EntreDias)
{
    Fecha = FechaValor;
    Dias = EntreDias;
}

// Dias is not reset, so an interval text from an earlier call remains readable beside the new
// date.
void TDatosCobros::PasarParametrosFechayDias(const QDateTime &FechaValor)
{
    Fecha = FechaValor;
}

// Takes the dataset as an argument, while the other layout methods work on a fixed member, so it
// can lay out any dataset with the invoice columns. Names are written in mixed case because
// matching ignores case. The two percentages are in their own class, apart from the amounts, as
// they are not sums of money.
void TDatosCobros::SetqnCamposFacturaVenta(data::DataSet &DataSet, int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(DataSet, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe,
                    {"TOTALCOSTE", "TotalBruto", "IMPORTEDESCUENTOPRONTOPAG", "IMPORTEINCREMENTOFINANCIA",
                     "TotalPortes", "TotalGastos", "TotalFactura", "TotalBase", "TotalIva", "TotalRecargo"}},
                   {C::Porcentaje, {"DescuentoProntoPago", "IncrementoFinanciacion"}}});
}

// Lays out the member query directly, so it can only be called once crearDatasets has created it.
// TOTALFACTURA is laid out here but is not in the handler's list of columns shown through the
// formatter.
void TDatosCobros::SetqnCamposSituacionFacturas(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*qSituacionFacturasGrid, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe,
                    {"COBRADO", "IMPORTE", "PENDIENTE", "TOTALFACTURA", "SUMATOTAL", "SUMACOBRADO", "DIFERENCIA"}}});
}

// The columns mirror those the situation query totals, so that the sums and their rows read alike.
void TDatosCobros::SetqnCamposqSumasGridPorFacturas(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*qSumasGridPorFacturas, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe, {"SUMATOTAL", "SUMACOBRADO", "Diferencia"}}});
}

// Covers dates and remarks besides the amounts; these use the classes without separator.
void TDatosCobros::SetqnCamposDevoluciones(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*qDevoluciones, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe, {"Importe", "Cobrado", "SUMATOTAL", "SUMACOBRADO", "DIFERENCIA"}},
                   {C::FechaSinSeparador, {"FECHAREMESA", "FechaVto"}},
                   {C::TextoSinSeparador, {"OBSERVACIONES"}}});
}

// Same three amounts as the situation totals, applied to the returns totals table when it opens.
void TDatosCobros::SetqnCamposQTotalDevoluciones(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*qTotalDevoluciones, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe, {"SUMATOTAL", "SUMACOBRADO", "Diferencia"}}});
}

// The two charges are amounts like the return itself, so a new charge column belongs in the first
// list to follow the currency.
void TDatosCobros::SetqnCamposDevolucionesSinGestionar(int MonedaEmpresa, int MonedaDivisa)
{
    AplicarDiseno(*qDevolucionesSinGestionar, MonedaEmpresa, MonedaDivisa,
                  {{C::Importe, {"IMPORTEDEVOLUCION", "IMPORTEMOVIMIENTO", "GASTOSDEVDIRECTOS", "GASTOSDEVINDIRECTOS"}},
                   {C::FechaSinSeparador, {"FECHAMOVIMIENTO", "FECHAVTOORIGENCOBRO"}}});
}

// The total's words: its text as shown (converted and rounded to the display decimals), with
// only its digits and decimal separator, so that a negative total is worded as its absolute
// value. An error is shown and the row keeps what was stored so far.
void TDatosCobros::importeEnLetras(data::DataSet &ds)
{
    try {
        data::Field *total = ds.fieldByName(QStringLiteral("TOTALFACTURA"));
        QString texto;
        // The shown text is used instead of the stored number, so the words agree with the figure
        // the reader sees, including its currency and rounding.
        ObtenerTextoCampo(*total, texto, true);
        QString limpio;
        // With a comma as decimal separator, "-1.234,56" becomes "1234,56", the form the wording
        // function expects.
        QuitarSeparadorMiles(texto, limpio);
        // With no wording function installed both texts are left unset, and this is not treated as
        // an error.
        if (!ImporteEnLetras)
            return;
        QString espanol, frances;
        ImporteEnLetras(limpio, espanol, frances);
        // Written only after the call has returned, so if it throws neither text of the row is
        // stored.
        ds.fieldByName(QStringLiteral("TextoImporte"))->setAsString(espanol.toUpper());
        ds.fieldByName(QStringLiteral("TextoImporteFrances"))->setAsString(frances.toUpper());
    } catch (const std::exception &e) {
        // The exception ends here, so one failing row does not stop the others from being
        // calculated; each failing calculation shows its own message.
        MostrarMensaje(QStringLiteral("ATENCION"), QString::fromUtf8(e.what()), 3);
    }
}

// Adds up the rows just opened and puts the result in the members and in the totals table. Two
// rows of 100 with 40 collected and 50 with 50 collected give 150, 90 and a difference of 60. With
// no rows the table still gets one row, of zeros.
void TDatosCobros::totalesSituacion(data::DataSet &ds)
{
    // Reset because the handler runs at each opening and the members would otherwise carry the
    // previous totals.
    SUMATOTAL = 0;
    SUMACOBRADO = 0;
    DIFERENCIA = 0;
    // Keeps linked controls from following the cursor through every row; the matching
    // enableControls comes after the cursor is back at the start.
    ds.disableControls();
    for (ds.first(); !ds.eof(); ds.next()) {
        SUMATOTAL += ds.fieldByName(QStringLiteral("Importe"))->asFloat();
        SUMACOBRADO += ds.fieldByName(QStringLiteral("Cobrado"))->asFloat();
    }
    // The scan leaves the cursor at the end, so it returns to the first row for the user.
    ds.first();
    ds.enableControls();
    // Taken from the finished sums, not added row by row, so it agrees with the two totals shown.
    DIFERENCIA = SUMATOTAL - SUMACOBRADO;
    // Reopening makes beforeOpen apply the current currencies again.
    qSumasGridPorFacturas->close();
    qSumasGridPorFacturas->open();
    // Removes any earlier row, so the table holds a single row of totals after the post.
    qSumasGridPorFacturas->emptyTable();
    qSumasGridPorFacturas->append();
    qSumasGridPorFacturas->fieldByName(QStringLiteral("SUMATOTAL"))->setAsFloat(SUMATOTAL);
    qSumasGridPorFacturas->fieldByName(QStringLiteral("SUMACOBRADO"))->setAsFloat(SUMACOBRADO);
    qSumasGridPorFacturas->fieldByName(QStringLiteral("DIFERENCIA"))->setAsFloat(DIFERENCIA);
    qSumasGridPorFacturas->post();
}

// The icon of a due date by the view chosen in the receivables report; a later step overrides
// an earlier one, and a row no step applies to has no icon.
void TDatosCobros::imagenVencimiento(data::DataSet &ds)
{
    // A returned row in state F under view 1 is first given icon 1 and ends with 2. The same row
    // under view 4 keeps 1, since no later step tests that view.
    const int vista = BotonSituacionFacturasPulsado;
    data::Field *imagen = ds.fieldByName(QStringLiteral("Imagen"));
    auto entero = [&](const char *campo) { return ds.fieldByName(QLatin1String(campo))->asInteger(); };
    const QString estado = ds.fieldByName(QStringLiteral("Estado"))->asString();
    if (entero("Devolucion") == 1)
        imagen->setAsInteger(1);
    if (vista == 1) {
        // Icon 3 marks an invoice due date with neither a collection document nor a grouping; a
        // null in either column reads as zero in the usual asInteger conversion.
        if (entero("DocumentoCobro") == 0 && entero("Agrupado") == 0)
            imagen->setAsInteger(3);
        // State B gives icon 0 only without a return movement; with one, the icon chosen so far
        // stays.
        if (estado == QLatin1String("B") && ds.fieldByName(QStringLiteral("MovimientoDevolucion"))->isNull())
            imagen->setAsInteger(0);
        if (estado == QLatin1String("F"))
            imagen->setAsInteger(2);
        if (estado == QLatin1String("R"))
            imagen->setAsInteger(0);
    }
    // Views 2, 3 and 5 give every row the same icon, replacing even the returned mark set at the
    // top, so these tests must stay after it.
    if (vista == 3)
        imagen->setAsInteger(0);
    else if (vista == 5)
        imagen->setAsInteger(2);
    else if (vista == 2)
        imagen->setAsInteger(3);
    // The link text needs both a collection document and an invoice; if either id is zero, the
    // text is empty.
    ds.fieldByName(QStringLiteral("VerDocumentos"))
        ->setAsString(entero("DocumentoCobro") > 0 && entero("IdFactura") > 0 ? QStringLiteral("Ver...") : QString());
}
