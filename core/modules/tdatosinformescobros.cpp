// Collections and payments by bank, and the collections of the day.

#include "core/data/obtenertextocampo.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/componentesmodulo.h"
#include "core/modules/formatocampos.h"
#include "core/modules/movimientoscobro.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosinformesdisenos.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/enlaceempresa.h"
#include "core/varios/varios.h"

#include <utility>

using namespace informes;
using T = data::FieldType;

namespace {

// A field of the collection and payment datasets: type and size of the memory tables, label,
// hidden in the grids, shown as a day.
struct CampoBanco
{
    // Has to equal the column alias used in the statement. etiquetar looks the field up by this
    // name and passes over one it does not find without any message, so a misspelt name shows up
    // only as a missing label.
    const char *nombre;
    // declarar uses the type and size to build memory tables; etiquetar ignores both, so changing
    // them here has no effect on how a query's own columns are typed.
    T tipo;
    // Length of a text field; entries of any other type carry 0.
    int tamano;
    // UTF-8 text. An empty label means that etiquetar leaves the label the field already has.
    const char *etiqueta;
    // Takes effect just where etiquetar is called with ocultar set; the merged table is labelled
    // without it, so these fields are not hidden there.
    bool oculto = false;
    // Sets a display format of day, month and year; the stored value and the field type stay as
    // they are.
    bool fecha = false;
};

// One list serves two purposes: it labels the columns of both collection queries and it declares
// the collection half of the merged table. copiarFila expects the merged table to have a field for
// each data column of qCobrosPorBanco, so a column added to kSelectCobros needs an entry here too.
// ESTADO is 3 long because the longest collection codes, such as CAL, have three letters.
const CampoBanco kCamposCobro[] = {
    {"FECHA", T::DateTime, 0, "Fecha Mov.", false, true},
    {"NUMEROMOVIMIENTO", T::Integer, 0, "Nº Mov."},
    {"IMPORTEMOVIMIENTO", T::Float, 0, "Importe Mov."},
    {"IMPORTEDEVOLUCION", T::Float, 0, "Devolución"},
    {"GASTOSDEVDIRECTOS", T::Float, 0, "Gastos dev. Directos"},
    {"GASTOSDEVINDIRECTOS", T::Float, 0, "Gastos dev. Ind."},
    {"ESTADO", T::String, 3, "Estado"},
    {"FECHAMOVIMIENTODEVOLUCION", T::DateTime, 0, "Fecha Mov. Dev.", false, true},
    {"IMPORTEMOVIMIENTODEVOLUCION", T::Float, 0, "Importe Mov. Dev."},
    {"CODIGOCLIENTE", T::String, 7, "Cód. Cliente"},
    {"NOMBRECLIENTE", T::String, 50, "Cliente"},
    {"CODIGOAGENTE", T::String, 4, "Cód. Agente"},
    {"NOMBREAGENTE", T::String, 35, "Agente"},
    {"CODIGOCARTERA", T::String, 4, "Cód. Cartera"},
    {"NOMBRECARTERA", T::String, 35, "Cartera"},
    {"IDMOVIMIENTOSCOBRO", T::Integer, 0, "", true},
    {"OBSERVACIONESMOVIMIENTO", T::String, 1024, "", true},
    {"OBSERVACIONESDOCUMENTO", T::String, 1024, "", true},
    {"OBSERVACIONESDEVOLUCION", T::String, 1024, "", true},
    {"FECHAALTA", T::DateTime, 0, "", true, true},
    {"FECHAMODIFICACION", T::DateTime, 0, "", true, true},
    {"FECHAALTAFACTURA", T::DateTime, 0, "", true, true},
    {"FECHAVTOREALDOCUMENTO", T::DateTime, 0, "", true, true},
    {"FECHAPEDIDO", T::DateTime, 0, "", true, true},
    {"FECHAALBARAN", T::DateTime, 0, "", true, true},
    {"USUARIO", T::String, 25, "", true},
    {"USUARIO1", T::String, 25, "", true},
    {"CODIGOFACTURA", T::String, 4, "", true},
    {"CODIGODOCUMENTO", T::String, 4, "", true},
    {"CODIGOPEDIDO", T::String, 4, "", true},
    {"CODIGOALBARAN", T::String, 4, "", true},
    {"NUMEROFACTURA", T::Integer, 0, "", true},
    // A payment document's number is text ("TR-1"); the print table holds both kinds.
    {"NUMERODOCUMENTO", T::String, 18, "", true},
    {"NUMEROPEDIDO", T::Integer, 0, "", true},
    {"NUMEROALBARAN", T::Integer, 0, "", true},
    {"NUMEROMOVIMIENTODEVOLUCION", T::Integer, 0, "", true},
    {"REFERENCIAFACTURA", T::String, 25, "", true},
    {"REFERENCIAPEDIDO", T::String, 25, "", true},
    {"REFERENCIAALBARAN", T::String, 25, "", true},
    {"IMPORTEDOCUMENTO", T::Float, 0, "", true},
    {"ID_BANCO", T::Integer, 0, ""},
    {"CODIGOBANCO", T::String, 4, "Cód. Banco"},
    {"NOMBREBANCO", T::String, 35, "Banco"},
    {"CODIGOBANCOREMESA", T::String, 4, ""},
    {"NOMBREBANCOREMESA", T::String, 35, ""},
};

// The extra columns that TextoMovimientosCobro adds when it is asked for the form of payment. The
// list is also applied to the bank query, which lacks these columns; there etiquetar finds none of
// them and does nothing.
const CampoBanco kCamposCobroDia[] = {
    {"IDFORMASPAGO", T::Integer, 0, "Id_FormasPago"}, {"CODIGOFORMAPAGO", T::String, 4, "Cód. Forma Pago"},
    {"NOMBREFORMAPAGO", T::String, 35, "Forma Pago"},  {"RAZONSOCIAL", T::String, 35, "Razón social"},
    {"LOCALIDAD", T::String, 35, "Localidad"},        {"PROVINCIA", T::String, 25, "Provincia"},
    {"DIRECCION", T::String, 1024, "Direccion"},      {"IDCLIENTES", T::Integer, 0, "", true},
};

// Fields of the payment table and, through declarar, the payment half of the merged table. Seven
// names also appear in kCamposCobro (bank code and name, document number, state, date, cartera
// code and name), so both kinds of row share those columns once merged.
const CampoBanco kCamposPago[] = {
    {"CODIGOBANCO", T::String, 4, "Cód. Banco"},
    {"NOMBREBANCO", T::String, 35, "Banco"},
    {"CODIGO", T::String, 4, "Cód. Serie Doc."},
    {"NUMERODOCUMENTO", T::String, 18, "Nº Doc. Pago"},
    {"IMPORTEDOCUMENTOCOMPRA", T::Float, 0, "Importe Doc."},
    {"ESTADO", T::String, 1, "Estado"},
    {"CODIGOPROVEEDOR", T::String, 7, "Cód. Proveedor"},
    {"NOMBREPROVEEDOR", T::String, 35, "Proveedor"},
    {"FECHA", T::DateTime, 0, "Fecha Doc."},
    {"CODIGOCARTERA", T::String, 4, "Cód. Cartera"},
    {"NOMBRECARTERA", T::String, 35, "Cartera"},
    {"OBSERVACIONES", T::String, 1024, "Observaciones"},
    {"IDDOCUMENTOSPAGO", T::Integer, 0, "", true},
    {"IDPROVEEDOR", T::Integer, 0, "", true},
};

// The columns of the collection movements, in the order of kCamposCobro; %1 is the bank's name.
const char *const kSelectCobros =
    "SELECT MC.FECHAMOVIMIENTO AS FECHA, MC.NUMEROMOVIMIENTO, MC.IMPORTEMOVIMIENTO, MC.IMPORTEDEVOLUCION,\n"
    "  MC.GASTOSDEVDIRECTOS, MC.GASTOSDEVINDIRECTOS, MC.ESTADO, MD.FECHAMOVIMIENTO AS FECHAMOVIMIENTODEVOLUCION,\n"
    "  MD.IMPORTEMOVIMIENTO AS IMPORTEMOVIMIENTODEVOLUCION, C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECLIENTE,\n"
    "  AG.CODIGO AS CODIGOAGENTE, AG.NOMBRE AS NOMBREAGENTE, CA.CODIGO AS CODIGOCARTERA, CA.NOMBRE AS NOMBRECARTERA,\n"
    "  MC.IDMOVIMIENTOSCOBRO, MC.OBSERVACIONESMOVIMIENTO, DC.OBSERVACIONES AS OBSERVACIONESDOCUMENTO,\n"
    "  MC.OBSERVACIONESDEVOLUCION, MC.FECHAALTA, MC.FECHAMODIFICACION, FV.FECHAALTAFACTURA,\n"
    "  DC.FECHAVENCIMIENTO AS FECHAVTOREALDOCUMENTO, PV.FECHAPEDIDO, AV.FECHAALBARAN, UA.USUARIO,\n"
    "  UM.USUARIO AS USUARIO1, SF.CODIGO AS CODIGOFACTURA, DC.SERIE AS CODIGODOCUMENTO, SP.CODIGO AS CODIGOPEDIDO,\n"
    "  SA.CODIGO AS CODIGOALBARAN, FV.NUMERO AS NUMEROFACTURA, DC.NUMERODOCUMENTO, PV.NUMERO AS NUMEROPEDIDO,\n"
    "  AV.NUMERO AS NUMEROALBARAN, MD.NUMEROMOVIMIENTO AS NUMEROMOVIMIENTODEVOLUCION,\n"
    "  FV.REFERENCIAALBARAN AS REFERENCIAFACTURA, PV.REFERENCIAPEDIDO, AV.REFERENCIAALBARAN,\n"
    "  DC.IMPORTE AS IMPORTEDOCUMENTO, MC.BANCO AS ID_BANCO, B.CODIGO AS CODIGOBANCO, %1,\n"
    "  BR.CODIGO AS CODIGOBANCOREMESA, BR.NOMBRE AS NOMBREBANCOREMESA";

// The joins are LEFT joins so that a movement stays in the result when it has no invoice,
// document, order, delivery note or bank. Two tables are joined twice under different aliases and
// must not be mixed up: B is the bank of the movement and BR the BANCOREMESA of its document,
// while SP and SA are the series of the order and of the delivery note. MD is the movement that MC
// points to as the origin of its return. Agent and cartera come through the document, so a
// movement without one has neither. The closing line break lets callers append further joins or a
// WHERE.
const char *const kDesdeCobros =
    "FROM MOVIMIENTOSCOBRO MC\n"
    "  LEFT JOIN USUARIOS UA ON UA.IDUSUARIOS = MC.USUARIOALTA\n"
    "  LEFT JOIN USUARIOS UM ON UM.IDUSUARIOS = MC.USUARIOMODIFICACION\n"
    "  LEFT JOIN FACTURASVENTA FV ON FV.IDFACTURASVENTA = MC.FACTURALIQUIDACION\n"
    "  LEFT JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = FV.SERIEFACTURA\n"
    "  LEFT JOIN DOCUMENTOSCOBRO DC ON DC.IDDOCUMENTOSCOBRO = MC.DOCUMENTOORIGENCOBRO\n"
    "  LEFT JOIN BANCOS BR ON BR.IDBANCOS = DC.BANCOREMESA\n"
    "  LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = DC.AGENTECOBRO\n"
    "  LEFT JOIN CARTERAS CA ON CA.IDCARTERAS = DC.CARTERA\n"
    "  LEFT JOIN CLIENTES C ON C.IDCLIENTES = MC.CLIENTEORIGEN\n"
    "  LEFT JOIN PEDIDOSVENTA PV ON PV.IDPEDIDOSVENTA = MC.PEDIDOORIGEN\n"
    "  LEFT JOIN SERIESDOCUMENTOS SP ON SP.IDSERIESDOCUMENTOS = PV.SERIEDOCUMENTO\n"
    "  LEFT JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = MC.ALBARANORIGEN\n"
    "  LEFT JOIN SERIESDOCUMENTOS SA ON SA.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO\n"
    "  LEFT JOIN MOVIMIENTOSCOBRO MD ON MD.IDMOVIMIENTOSCOBRO = MC.MOVIMIENTOORIGENDEVOLUCIO\n"
    "  LEFT JOIN BANCOS B ON B.IDBANCOS = MC.BANCO\n";

// DISTINCT is needed because the path runs from the invoice through its payment forecasts to the
// document: two forecasts of one invoice settled by the same document give two identical rows,
// which collapse into one. Without it the amount would be listed, and subtracted from the balance,
// twice. The INNER JOIN on BANCOS drops documents with no bank, and the filter on ESTADO keeps
// just code C.
const char *const kPagos =
    "SELECT DISTINCT B.CODIGO AS CODIGOBANCO, B.NOMBRE AS NOMBREBANCO, SF.CODIGO, DP.NUMERODOCUMENTO,\n"
    "  DP.IMPORTEEMITIDO AS IMPORTEDOCUMENTOCOMPRA, DP.ESTADO, P.CODIGO AS CODIGOPROVEEDOR,\n"
    "  P.NOMBRE AS NOMBREPROVEEDOR, DP.FECHAEMISION AS FECHA, CA.CODIGO AS CODIGOCARTERA, CA.NOMBRE AS NOMBRECARTERA,\n"
    "  DP.OBSERVACIONES, DP.IDDOCUMENTOSPAGO, FC.PROVEEDOR AS IDPROVEEDOR\n"
    "FROM FACTURASCOMPRA FC\n"
    "  INNER JOIN PREVISIONESPAGO PP ON PP.FACTURA = FC.IDFACTURASCOMPRA\n"
    "  INNER JOIN DOCUMENTOSPAGO DP ON DP.IDDOCUMENTOSPAGO = PP.DOCUMENTOPAGO\n"
    "  INNER JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = FC.SERIEFACTURA\n"
    "  LEFT JOIN PROVEEDORES P ON P.IDPROVEEDORES = FC.PROVEEDOR\n"
    "  LEFT JOIN CARTERAS CA ON CA.IDCARTERAS = FC.CARTERA\n"
    "  INNER JOIN BANCOS B ON B.IDBANCOS = DP.BANCO\n"
    "WHERE FC.EMPRESA = :ParEmpresa\n"
    "  AND DP.ESTADO = 'C'";

// The advances of the session's company only.
const char *const kAnticipos =
    "SELECT B.CODIGO AS CODIGOBANCO, B.NOMBRE AS NOMBREBANCO, AC.IMPORTEANTICIPO AS IMPORTEDOCUMENTOCOMPRA, AC.FECHA,\n"
    "  AC.OBSERVACIONES, AC.PROVEEDOR AS IDPROVEEDOR, P.CODIGO AS CODIGOPROVEEDOR, P.NOMBRE AS NOMBREPROVEEDOR\n"
    "FROM ANTICIPOSCOMPRA AC\n"
    "  LEFT JOIN PROVEEDORES P ON P.IDPROVEEDORES = AC.PROVEEDOR\n"
    "  INNER JOIN BANCOS B ON B.IDBANCOS = AC.IDBANCO\n"
    "WHERE AC.EMPRESA = :ParEmpresa\n"
    "  AND AC.DOCUMENTOPAGO IS NULL";

// Fields shown through the shared formatter in the collection datasets.
const QStringList kTextoCobros = {"NUMEROMOVIMIENTO", "IMPORTEMOVIMIENTO", "IMPORTEDEVOLUCION", "GASTOSDEVDIRECTOS",
                                  "GASTOSDEVINDIRECTOS", "IMPORTEMOVIMIENTODEVOLUCION", "NUMEROFACTURA",
                                  "IMPORTEDOCUMENTO", "NUMEROALBARAN", "NUMEROMOVIMIENTODEVOLUCION"};

// These four numbers and the six amounts of kImportesCobro are together the ten names of
// kTextoCobros. The layout and the text handler are set by separate calls, so a field added to one
// of these lists belongs in kTextoCobros as well.
const QStringList kNumerosCobro = {"NUMEROMOVIMIENTO", "NUMEROFACTURA", "NUMEROMOVIMIENTODEVOLUCION", "NUMEROALBARAN"};
// Amounts laid out with the decimals and the symbol of the currency.
const QStringList kImportesCobro = {"IMPORTEMOVIMIENTO",           "IMPORTEDEVOLUCION", "GASTOSDEVDIRECTOS",
                                    "GASTOSDEVINDIRECTOS",         "IMPORTEMOVIMIENTODEVOLUCION",
                                    "IMPORTEDOCUMENTO"};

// Taking the array by reference lets the compiler deduce its length, so the lists need no end
// mark; passing a plain pointer would not compile. The function can be run again on the same
// dataset at every open, as it sets the same values each time.
template <size_t N> void etiquetar(data::DataSet &ds, const CampoBanco (&campos)[N], bool ocultar)
{
    for (const CampoBanco &c : campos) {
        data::Field *f = ds.findField(QLatin1String(c.nombre));
        // A list may name fields that this dataset lacks, as happens when kCamposCobroDia is
        // applied to the bank query.
        if (!f)
            continue;
        // Tests the first character, so an empty literal counts as no label.
        if (*c.etiqueta)
            f->setDisplayLabel(QString::fromUtf8(c.etiqueta));
        if (c.fecha)
            f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        // With ocultar false the visibility is left as it was; the field is not made visible.
        if (ocultar && c.oculto)
            f->setVisible(false);
    }
}

// Appends the fields of a list to destino, leaving out names already there. The first declaration
// wins, so the order of the calls matters: with kCamposCobro first, ESTADO keeps size 3 and the
// size 1 of kCamposPago is dropped. The other way round the column would be declared too short for
// a code such as CAL.
template <size_t N> void declarar(std::vector<Campo> &destino, const CampoBanco (&campos)[N])
{
    for (const CampoBanco &c : campos) {
        bool repetido = false;
        // The comparison ignores case and covers fields added earlier in this same call, so a name
        // repeated inside one list is also declared once.
        for (const Campo &d : destino)
            repetido = repetido || d.nombre.compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0;
        if (!repetido)
            destino.push_back({QLatin1String(c.nombre), c.tipo, c.tamano, QString::fromUtf8(c.etiqueta)});
    }
}

// Four codes share one text: CF, CAL, CAA and CAP all read as an invoice collection. The
// comparison is exact, so an unknown, empty or lower-case code gives an empty text. A new code has
// to be added to the list passed to NombresDeCodigos in crearCobrosPagos too, since the column
// width is worked out from that list.
QString textoEstadoCobro(const QString &estado)
{
    if (estado == QLatin1String("CF") || estado == QLatin1String("CAL") || estado == QLatin1String("CAA") ||
        estado == QLatin1String("CAP"))
        return QStringLiteral("Cobro Factura");
    if (estado == QLatin1String("AA"))
        return QStringLiteral("Anticipo Albarán");
    if (estado == QLatin1String("AP"))
        return QStringLiteral("Anticipo Pedido");
    if (estado == QLatin1String("AL"))
        return QStringLiteral("Anticipo Libre");
    if (estado == QLatin1String("D"))
        return QStringLiteral("Devolución");
    return QString();
}

// Payment states are single letters with texts of their own; an unknown or empty code gives an
// empty text. The payments query selects just state C, so rows with another state have to come
// from somewhere else.
QString textoEstadoPago(const QString &estado)
{
    if (estado == QLatin1String("C"))
        return QStringLiteral("Confirmado/Liquidado");
    if (estado == QLatin1String("E"))
        return QStringLiteral("Enviado");
    if (estado == QLatin1String("L"))
        return QStringLiteral("Listado");
    if (estado == QLatin1String("F"))
        return QStringLiteral("Firmado");
    if (estado == QLatin1String("A"))
        return QStringLiteral("Anticipo");
    return QString();
}

// Adapts textoEstadoPago to the signature of a field's text handler. The flag is ignored, so the
// name of the state is given in both cases.
void estadoPago(data::Field &f, QString &texto, bool)
{
    texto = textoEstadoPago(f.asString());
}

// Every data field of the current source row into the field of the same name of a new row
// of the merged table (nulls stay null).
void copiarFila(data::DataSet &origen, data::DataSet &destino, bool esCobro)
{
    // The fields of the other kind are not written: a payment row gets no IMPORTEMOVIMIENTO and a
    // collection row no IMPORTEDOCUMENTOCOMPRA. The running balance depends on that.
    destino.append();
    for (int i = 0; i < origen.fieldCount(); ++i) {
        data::Field *o = origen.field(i);
        // Calculated fields are skipped because the merged table need not have a field of that
        // name, and because its own calculated fields are filled by its handler.
        if (o->fieldKind() != data::FieldKind::Data)
            continue;
        // Matching goes by name and not by position, so the source and the merged table may order
        // their fields differently. Each data field of the source must exist in the destination,
        // as the result is used without a test.
        data::Field *d = destino.fieldByName(o->fieldName());
        if (o->isNull())
            d->clear();
        else
            d->setValue(o->value());
    }
    // Neither source has this field, so it is written apart, before the row is posted. The state
    // texts and the calculated code depend on it to tell a collection from a payment.
    destino.fieldByName(QStringLiteral("EsCobro"))->setAsBoolean(esCobro);
    destino.post();
}

} // namespace

QString TextoMovimientosCobro(bool conFormaPago)
{
    // The bank report keeps the bank's name stored on the movement; the day's collections name the
    // bank from the bank itself.
    const QString select = QString::fromLatin1(kSelectCobros)
                               .arg(conFormaPago ? QStringLiteral("B.NOMBRE AS NOMBREBANCO") : QStringLiteral("MC.NOMBREBANCO"));
    // Both forms of the text end in a line break, so the caller can append its WHERE directly.
    if (!conFormaPago)
        return QStringLiteral("%1\n%2").arg(select, QLatin1String(kDesdeCobros));
    // The form of payment is reached through the invoice, so its join has to follow the one that
    // defines FV; appending it after kDesdeCobros ensures that. A movement without an invoice
    // keeps its row with an empty form of payment.
    return QStringLiteral("%1,\n  FP.IDFORMASPAGO, FP.CODIGO AS CODIGOFORMAPAGO, FP.NOMBRE AS NOMBREFORMAPAGO,\n"
                          "  C.RAZONSOCIAL, C.LOCALIDAD, C.PROVINCIA, C.DIRECCION, C.IDCLIENTES\n"
                          "%2  LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = FV.FORMAPAGO\n")
        .arg(select, QLatin1String(kDesdeCobros));
}

// Creates the datasets first and their data sources last, because a source is given its dataset on
// creation. Labels, parameters and layouts of the queries are set in beforeOpen, so they are
// applied again at each open with the session currency in force at that moment.
void TDatosInformes::crearCobrosPagos()
{
    // The order by bank, date and number is that of the query itself; the merged table sorts its
    // rows again on its own fields. Movements without a bank are included, with an empty bank
    // code.
    qCobrosPorBanco = consulta(this, "qCobrosPorBanco",
                               TextoMovimientosCobro(false) + QStringLiteral("WHERE MC.EMPRESA = :Empresa\n"
                                              "ORDER BY B.CODIGO, MC.FECHAMOVIMIENTO, MC.NUMEROMOVIMIENTO"));
    auto antesDeAbrirCobros = [this](data::DataSet &ds) {
        // Shared by both collection queries, so the address of the dataset decides: the internal
        // columns of kCamposCobro are hidden for the bank query and left alone for the collections
        // of the day.
        etiquetar(ds, kCamposCobro, &ds == qCobrosPorBanco);
        etiquetar(ds, kCamposCobroDia, true);
        textoPorFormateador(ds, kTextoCobros);
        // The state shows by its name, and its column is as wide as the longest of them.
        if (data::Field *f = ds.findField(QStringLiteral("ESTADO")))
            NombresDeCodigos(*f, textoEstadoCobro, {"CF", "CAL", "CAA", "CAP", "AA", "AP", "AL", "D"});
        // Has to run before the query executes, since both statements filter on the company
        // parameter. It is called Empresa here and ParEmpresa in the payments and advances.
        AsignarParametrosEmpresa(ds);
        SetqnCamposCobros(MonedaEmpresaSesion, MonedaEmpresaSesion);
    };
    qCobrosPorBanco->beforeOpen = antesDeAbrirCobros;
    // Same filter and order as the bank query, but with the form of payment and the customer's
    // address columns. The restriction to a day is not in this text.
    qCobrosDIA = consulta(this, "qCobrosDIA",
                          TextoMovimientosCobro(true) + QStringLiteral("WHERE MC.EMPRESA = :Empresa\n"
                                         "ORDER BY B.CODIGO, MC.FECHAMOVIMIENTO, MC.NUMEROMOVIMIENTO"));
    qCobrosDIA->beforeOpen = antesDeAbrirCobros;

    qPagosPorBanco = consulta(this, "qPagosPorBanco", QString::fromLatin1(kPagos));
    // The same steps as for the collections, except that the state keeps its raw code in this
    // query; the names of the states are attached to the memory table RxPagosPorBanco.
    qPagosPorBanco->beforeOpen = [this](data::DataSet &ds) {
        etiquetar(ds, kCamposPago, true);
        textoPorFormateador(ds, {QStringLiteral("IMPORTEDOCUMENTOCOMPRA")});
        AsignarParametrosEmpresa(ds);
        SetqnCamposPagos(MonedaEmpresaSesion, MonedaEmpresaSesion);
    };
    qAnticiposCompra = consulta(this, "qAnticiposCompra", QString::fromLatin1(kAnticipos));
    // The advances get just the company parameter. The statement leaves out those already linked
    // to a payment document, so an advance is not listed beside the document that took it up.
    qAnticiposCompra->beforeOpen = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };

    // The memory table has the columns of the payments query. The advances query supplies a subset
    // of them: it has no series, document number, state or cartera.
    std::vector<Campo> pagos;
    declarar(pagos, kCamposPago);
    RxPagosPorBanco = tabla(this, "RxPagosPorBanco", pagos);
    etiquetar(*RxPagosPorBanco, kCamposPago, true);
    textoPorFormateador(*RxPagosPorBanco, {QStringLiteral("IMPORTEDOCUMENTOCOMPRA")});
    // The handler belongs to the field, so it can be attached only after tabla has created it.
    RxPagosPorBanco->fieldByName(QStringLiteral("ESTADO"))->onGetText = estadoPago;

    // The merged table holds both kinds of row side by side: the mark of the kind, then the
    // collection fields, then the payment fields not yet declared, and last the balance. The
    // collections have to be declared before the payments so that the shared fields take the
    // collection sizes and labels.
    std::vector<Campo> merged = {{QStringLiteral("EsCobro"), T::Boolean, 0, {}}};
    declarar(merged, kCamposCobro);
    declarar(merged, kCamposPago);
    // Comes from neither source; CargarRxCobrosPagosBanco fills it after sorting.
    merged.push_back({QStringLiteral("Acumulado"), T::Float, 0, {}});
    // Both lists declare FECHA with a time. Here it becomes a plain day, so that rows of one bank
    // and one day can be ordered by the next sort field, CODIGOCARTERA, and not by the hour.
    for (Campo &c : merged)
        if (c.nombre == QLatin1String("FECHA"))
            c.tipo = T::Date;
    RxCobrosPagosPorBanco = tabla(this, "RxCobrosPagosPorBanco", merged);
    // Calculated fields are added after the stored ones and filled by onCalcFields below;
    // copiarFila does not write to them.
    RxCobrosPagosPorBanco->addCalculatedField(QStringLiteral("CodigoVisualizar"), T::String, 20);
    RxCobrosPagosPorBanco->addCalculatedField(QStringLiteral("FechaVisualizar"), T::Date);
    // The labels are already there from declarar; what this call adds is the day format of the
    // date fields. Passing false leaves the internal columns unhidden.
    etiquetar(*RxCobrosPagosPorBanco, kCamposCobro, false);
    // Copies the constant list before adding the payment amount, which leaves kTextoCobros
    // unchanged for the collection queries.
    textoPorFormateador(*RxCobrosPagosPorBanco, QStringList(kTextoCobros) << QStringLiteral("IMPORTEDOCUMENTOCOMPRA"));
    // Each row shows the state texts of its own kind.
    RxCobrosPagosPorBanco->fieldByName(QStringLiteral("ESTADO"))->onGetText = [](data::Field &f, QString &texto, bool) {
        // The kind is read from the row the field currently stands on, so one handler serves a
        // table with mixed rows.
        const bool esCobro = f.dataSet()->fieldByName(QStringLiteral("EsCobro"))->asBoolean();
        texto = esCobro ? textoEstadoCobro(f.asString()) : textoEstadoPago(f.asString());
    };
    // What a listing shows as the row's code and day: the customer's for a collection, the
    // supplier's for a payment, and the movement's or document's date.
    RxCobrosPagosPorBanco->onCalcFields = [](data::DataSet &ds) {
        const bool esCobro = ds.fieldByName(QStringLiteral("EsCobro"))->asBoolean();
        // For example, a collection from customer 0000012 shows 0000012 and a payment to supplier
        // 0000345 shows 0000345, both in the same column.
        ds.fieldByName(QStringLiteral("CodigoVisualizar"))
            ->setAsString(ds.fieldByName(esCobro ? QStringLiteral("CODIGOCLIENTE") : QStringLiteral("CODIGOPROVEEDOR"))
                              ->asString());
        // Without a date nothing is assigned, so an empty date is not turned into a day.
        data::Field *fecha = ds.fieldByName(QStringLiteral("FECHA"));
        if (!fecha->isNull())
            ds.fieldByName(QStringLiteral("FechaVisualizar"))->setAsDateTime(fecha->asDateTime());
    };
    // The layout is refreshed at each open, so a change of the session currency shows after the
    // table is closed and opened again.
    RxCobrosPagosPorBanco->beforeOpen = [this](data::DataSet &) {
        SetqnCamposRxCobrosPagos(MonedaEmpresaSesion, MonedaEmpresaSesion);
    };

    dsCobros = CrearFuente(this, "dsCobros", qCobrosPorBanco, true);
    dsCobrosDIA = CrearFuente(this, "dsCobrosDIA", qCobrosDIA, false);
    dsPagos = CrearFuente(this, "dsPagos", RxPagosPorBanco, true);
    dsCobrosPagosPorBanco = CrearFuente(this, "dsCobrosPagosPorBanco", RxCobrosPagosPorBanco, true);
}

// Numbers go without decimals or symbol, amounts with those of the currency pair. If
// ObtenerDatosMonedas gives 2 decimals and €, IMPORTEMOVIMIENTO shows 2 decimals followed by € and
// NUMEROFACTURA shows neither.
void TDatosInformes::SetqnCamposCobros(int MonedaEmpresa, int MonedaDivisa)
{
    disenarConMonedas(*qCobrosPorBanco, MonedaEmpresa, MonedaDivisa,
                      {{0, Decimales::Ninguno, Tras::Nada, kNumerosCobro},
                       {1, Decimales::Moneda, Tras::Simbolo, kImportesCobro}});
}

// Repeats the collection groups and adds the payment amount to the amounts, so that both kinds of
// row read alike in the merged listing.
void TDatosInformes::SetqnCamposRxCobrosPagos(int MonedaEmpresa, int MonedaDivisa)
{
    disenarConMonedas(*RxCobrosPagosPorBanco, MonedaEmpresa, MonedaDivisa,
                      {{0, Decimales::Ninguno, Tras::Nada, kNumerosCobro},
                       {1, Decimales::Moneda, Tras::Simbolo,
                        QStringList(kImportesCobro) << QStringLiteral("IMPORTEDOCUMENTOCOMPRA")}});
}

// The payments have one amount to lay out; their document number is text and needs no layout.
void TDatosInformes::SetqnCamposPagos(int MonedaEmpresa, int MonedaDivisa)
{
    disenarConMonedas(*qPagosPorBanco, MonedaEmpresa, MonedaDivisa,
                      {{1, Decimales::Moneda, Tras::Simbolo, {QStringLiteral("IMPORTEDOCUMENTOCOMPRA")}}});
}

// Rebuilds the merged table from the rows that the two sources hold at this moment, then sorts it
// and writes a running balance per bank. It does not open or refresh qCobrosPorBanco, so the
// caller must have opened it with the wanted filter, and must have filled RxPagosPorBanco
// beforehand. Both sources are left standing at their end.
void TDatosInformes::CargarRxCobrosPagosBanco(int CargarDatos)
{
    // CargarDatos picks the sources: 0 and 4 load both, 1 and 3 just the collections, 2 just the
    // payments. Any other value loads neither and leaves the table empty.
    const bool cobros = CargarDatos == 0 || CargarDatos == 1 || CargarDatos == 3 || CargarDatos == 4;
    const bool pagos = CargarDatos == 0 || CargarDatos == 2 || CargarDatos == 4;
    data::MemoryData &rx = *RxCobrosPagosPorBanco;
    if (!rx.isActive())
        rx.open();
    // Emptied on each call, otherwise a second load would add its rows to those of the first.
    rx.emptyTable();

    if (cobros)
        for (qCobrosPorBanco->first(); !qCobrosPorBanco->eof(); qCobrosPorBanco->next())
            copiarFila(*qCobrosPorBanco, rx, true);
    if (pagos) {
        // Opening it here avoids walking a closed table; if nothing was loaded into it, no payment
        // rows are added.
        if (!RxPagosPorBanco->isActive())
            RxPagosPorBanco->open();
        for (RxPagosPorBanco->first(); !RxPagosPorBanco->eof(); RxPagosPorBanco->next())
            copiarFila(*RxPagosPorBanco, rx, false);
    }

    // The balance below relies on this order: the rows of one bank must be contiguous, and within
    // a bank they must run by date. It therefore has to happen after both loads and before the
    // loop.
    rx.sortOnFields(QStringLiteral("CODIGOBANCO;FECHA;CODIGOCARTERA"), true);
    // The balance restarts where the bank code changes, compared exactly.
    double acumulado = 0;
    // Differs from an empty code, so a first row without a bank also goes through the reset and
    // starts its group like any other.
    QString banco = QStringLiteral("#@");
    // The fields are looked up once and then follow the current row, which saves four searches by
    // name per row.
    data::Field *codigo = rx.fieldByName(QStringLiteral("CODIGOBANCO"));
    data::Field *movimiento = rx.fieldByName(QStringLiteral("IMPORTEMOVIMIENTO"));
    data::Field *documento = rx.fieldByName(QStringLiteral("IMPORTEDOCUMENTOCOMPRA"));
    data::Field *saldo = rx.fieldByName(QStringLiteral("Acumulado"));
    for (rx.first(); !rx.eof(); rx.next()) {
        if (codigo->asString() != banco) {
            acumulado = 0;
            banco = codigo->asString();
        }
        // Collections add and payments subtract. Each row fills one of the two amounts, so the sum
        // relies on the unfilled one reading as zero. A bank with a collection of 100, a payment
        // of 30 and a collection of 50 gets 100, 70 and 120; if the next bank starts with a
        // collection of 20, its first balance is 20.
        acumulado = acumulado + movimiento->asFloat() - documento->asFloat();
        // Acumulado is not one of the sort fields, so writing it while walking the table does not
        // disturb the order the loop depends on.
        rx.edit();
        saldo->setAsFloat(acumulado);
        rx.post();
    }
}
