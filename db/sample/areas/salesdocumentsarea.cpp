/*
 * Completes the sales side of the sample data on top of existing customers, delivery notes and
 * invoices. SQL statements held in constant arrays do the bulk work, and C++ loops supply the
 * values that vary by document. Each step leans on earlier ones: addresses are created before the
 * headers that point at them, and the notes are filled and totalled before orders and quotations
 * are copied from them. The collection step works from the invoices, splitting each total into due
 * dates, documents and returned bills. All of it goes through the one SampleContext, which
 * provides the transaction, the ids and the code lookups.
 */
#include "db/sample/areas/salesdocumentsarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include "platform/firebird/attachment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// For statements with no values to bind. The colon names in the block of kCabeceras are variables
// of the block itself, not parameters, so it can go this way too.
void run(SampleContext &context, const char *sql)
{
    context.attachment().executeImmediate(context.transaction(), QString::fromUtf8(sql));
}

// Returns the whole result as a vector, so a loop over it can update the very table it was read
// from, as the loops over notes and invoices do.
std::vector<QVariantList> rowsOf(SampleContext &context, const char *sql,
                                 const std::vector<std::pair<QString, QVariant>> &values = {})
{
    return context.select(QString::fromUtf8(sql), values);
}

// The counterpart of run() for statements with named parameters. It goes through the same select
// call as a query and drops the result.
void execute(SampleContext &context, const char *sql, const std::vector<std::pair<QString, QVariant>> &values)
{
    rowsOf(context, sql, values);
}

// Customers: a subgroup (none for every third), shipping addresses (none for the sixth of
// each six) and one collection domicile each.
const char *const kClientes[] = {
    "UPDATE CLIENTES C SET SUBGRUPOCLIENTES = (SELECT S.IDSUBGRUPOSCLIENTES FROM SUBGRUPOSCLIENTES S"
    " WHERE S.GRUPOEMPRESAS = C.GRUPOEMPRESAS AND S.CODIGO = IIF(MOD(C.IDCLIENTES, 2) = 0, '02', '01'))"
    " WHERE MOD(C.IDCLIENTES, 3) <> 0",
    "INSERT INTO DIRECCIONESENVIO (IDDIRECCIONESENVIO, CLIENTE, NOMBRE, DIRECCION, LOCALIDAD, CODIGOPOSTAL,"
    " PROVINCIA, PAIS, TELEFONO1)"
    " SELECT GEN_ID(GENIDDIRECCIONESENVIO, 1), C.IDCLIENTES, SUBSTRING('Almacén ' || C.NOMBRE FROM 1 FOR 35),"
    " 'Polígono Industrial “La Peña”, nave ' || C.IDCLIENTES, C.LOCALIDAD, C.CODIGOPOSTAL, C.PROVINCIA, 'España',"
    " '600' || LPAD(C.IDCLIENTES, 6, '0')"
    " FROM CLIENTES C WHERE MOD(C.IDCLIENTES, 6) <> 0",
    "INSERT INTO DOMICILIOSCOBRO (IDDOMICILIOSCOBRO, CLIENTE, NOMBRE, DIRECCION, LOCALIDAD, CODIGOPOSTAL,"
    " PROVINCIA, PAIS, CODIGOBANCO, CODIGOSUCURSAL, DC, NUMEROCUENTA)"
    " SELECT GEN_ID(GENIDDOMICILIOSCOBRO, 1), C.IDCLIENTES, SUBSTRING(C.RAZONSOCIAL FROM 1 FOR 35), C.DIRECCION,"
    " C.LOCALIDAD, C.CODIGOPOSTAL, C.PROVINCIA, 'España', '2100', '0418', '45',"
    " LPAD(C.IDCLIENTES * 7919, 10, '0')"
    " FROM CLIENTES C",
};

// The notes' header: the customer's data and masters, the group's first warehouse, a subject
// on every third note, the invoice of an invoiced note (the customer's first of the company) and
// the shipping address (the customer's first). One note at a time: the warehouse, subject,
// invoice and address are looked up in tables with no index on the column they are found by,
// so they are read once for all the notes (see notesAndInvoicesHeaders()).
const char *const kCabecera =
    "UPDATE ALBARANESVENTA AV SET"
    " NOMBRECLIENTE = (SELECT C.NOMBRE FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE),"
    " RAZONSOCIALCLIENTE = (SELECT C.RAZONSOCIAL FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE),"
    " DOMICILIOCLIENTE = (SELECT C.DIRECCION FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE),"
    " LOCALIDADCLIENTE = (SELECT C.LOCALIDAD FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE),"
    " PROVINCIACLIENTE = (SELECT C.PROVINCIA FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE),"
    " CODIGOPOSTALCLIENTE = (SELECT C.CODIGOPOSTAL FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE),"
    " NIFCLIENTE = (SELECT C.NIF FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE),"
    " NIF_CODIGOPAIS = 'ES', NIF_EXTRANJERO = 0,"
    " FORMAPAGO = (SELECT C.FORMAPAGO FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE),"
    " REGIMENIVA = (SELECT C.REGIMENIVA FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE),"
    " RUTA = (SELECT C.RUTA FROM CLIENTES C WHERE C.IDCLIENTES = AV.CLIENTE),"
    " DIRECCIONENVIO = CAST(:DIRECCIONENVIO AS INTEGER),"
    " DIVISA = (SELECT E.MONEDABASE FROM EMPRESAS E WHERE E.IDEMPRESAS = AV.EMPRESA),"
    " MONEDAEMPRESA = (SELECT E.MONEDABASE FROM EMPRESAS E WHERE E.IDEMPRESAS = AV.EMPRESA),"
    " ALMACEN = CAST(:ALMACEN AS INTEGER),"
    " ASUNTO = IIF(MOD(AV.IDALBARANESVENTA, 3) = 0, CAST(:ASUNTO AS INTEGER), NULL),"
    " FACTURAVENTA = IIF(AV.ESTADO = 'F', CAST(:FACTURAVENTA AS INTEGER), NULL),"
    " REFERENCIAALBARAN = 'Ref. ' || AV.NUMERO, CAMBIODIVISA = 1, FORMAENVIO = 'Reparto propio',"
    " FECHAALTA = AV.FECHAALBARAN, FECHAMODIFICACION = AV.FECHAALBARAN,"
    " NOTASALBARAN = IIF(MOD(AV.IDALBARANESVENTA, 2) = 0, 'Entregar por la mañana – ¡frágil!', NULL)"
    " WHERE AV.IDALBARANESVENTA = :NOTA";

// Then the portfolio and the sums of the lines (commissions included), all five in one read of
// each note's lines, and the totals.
const char *const kCabeceras[] = {
    "EXECUTE BLOCK AS"
    " DECLARE NOTA INTEGER; DECLARE BRUTO DOUBLE PRECISION; DECLARE DESCUENTOS DOUBLE PRECISION;"
    " DECLARE BASE DOUBLE PRECISION; DECLARE IVA DOUBLE PRECISION; DECLARE COMISIONES DOUBLE PRECISION;"
    " BEGIN"
    "  FOR SELECT IDALBARANESVENTA FROM ALBARANESVENTA INTO :NOTA DO"
    "  BEGIN"
    "   SELECT COALESCE(SUM(L.IMPORTEBRUTO), 0), COALESCE(SUM(L.IMPORTEDESCUENTOS), 0),"
    "    COALESCE(SUM(L.IMPORTELINEA), 0), COALESCE(SUM(L.IMPORTEIVA), 0), COALESCE(SUM(L.IMPORTECOMISIONES), 0)"
    "    FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = :NOTA"
    "    INTO :BRUTO, :DESCUENTOS, :BASE, :IVA, :COMISIONES;"
    "   UPDATE ALBARANESVENTA AV SET"
    "    CARTERA = (SELECT FP.CARTERA FROM FORMASPAGO FP WHERE FP.IDFORMASPAGO = AV.FORMAPAGO),"
    "    IMPORTEBRUTO = :BRUTO, IMPORTEDESCUENTOLINEAS = :DESCUENTOS, BASEIMPONIBLE = :BASE, IMPORTEIVA = :IVA,"
    "    IMPORTECOMISIONES = :COMISIONES,"
    "    IMPORTERECARGO = 0, PORCENTAJEIVAPORTESGASTOS = 21, PORCENTAJERECARGOPORTESGA = 0,"
    "    PORTES = IIF(MOD(AV.IDALBARANESVENTA, 4) = 0, 12.5, 0), GASTOS = 0"
    "    WHERE AV.IDALBARANESVENTA = :NOTA;"
    "  END"
    " END",
    "UPDATE ALBARANESVENTA AV SET"
    " IMPORTEDESCUENTOS = AV.IMPORTEDESCUENTOLINEAS,"
    " IMPORTEALBARAN = AV.BASEIMPONIBLE + AV.IMPORTEIVA + AV.PORTES,"
    " IMPORTESATISFECHO = IIF(AV.ESTADO = 'F', AV.BASEIMPONIBLE + AV.IMPORTEIVA + AV.PORTES, 0)",
};

// Transport of every odd note: the group's first driver, its vehicle and first agency.
const char *const kTransporte[] = {
    "INSERT INTO VEHICULOS (IDVEHICULOS, GRUPOEMPRESAS, MATRICULA, MARCA, MODELO)"
    " SELECT GEN_ID(GENIDVEHICULOS, 1), G.IDGRUPOSEMPRESAS, '1234-' || G.CODIGO, 'Pegaso', 'Tecno 1231 – Ñ'"
    " FROM GRUPOSEMPRESAS G",
    "INSERT INTO ALBARANESVENTA_AUX (ALBARANVENTA, CONDUCTOR, VEHICULO_TRACTORA, AGENCIATRANSPORTE)"
    " SELECT AV.IDALBARANESVENTA,"
    " (SELECT CO.IDCONDUCTORES FROM CONDUCTORES CO WHERE CO.GRUPOEMPRESAS = E.GRUPOEMPRESAS AND CO.CODIGO = '01'),"
    " (SELECT MIN(V.IDVEHICULOS) FROM VEHICULOS V WHERE V.GRUPOEMPRESAS = E.GRUPOEMPRESAS),"
    " (SELECT T.IDAGENCIASTRANSPORTE FROM AGENCIASTRANSPORTE T WHERE T.GRUPOEMPRESAS = E.GRUPOEMPRESAS"
    "   AND T.CODIGO = '01')"
    " FROM ALBARANESVENTA AV JOIN EMPRESAS E ON E.IDEMPRESAS = AV.EMPRESA WHERE MOD(AV.IDALBARANESVENTA, 2) = 1",
};

// The invoices' portfolio, regime flags, shipping address, collection domicile and subject, one
// invoice at a time like the notes' headers; every fourth invoice was already sent by EDI.
const char *const kFactura =
    "UPDATE FACTURASVENTA F SET"
    " CARTERA = (SELECT FP.CARTERA FROM FORMASPAGO FP WHERE FP.IDFORMASPAGO = F.FORMAPAGO),"
    " APLICARIVASN = (SELECT R.APLICARIVASN FROM REGIMENESIVA R WHERE R.IDREGIMENESIVA = F.REGIMENIVA),"
    " APLICARRECARGOSN = (SELECT R.APLICARRECARGOSN FROM REGIMENESIVA R WHERE R.IDREGIMENESIVA = F.REGIMENIVA),"
    " APLICARDTOSOBREIVA = 0, APLICARFINCSOBREIVA = 0, NIF_CODIGOPAIS = 'ES', NIF_EXTRANJERO = 0,"
    " DIRECCIONENVIO = CAST(:DIRECCIONENVIO AS INTEGER), BANCOCOBRO = CAST(:BANCOCOBRO AS INTEGER),"
    " ASUNTO = IIF(MOD(F.IDFACTURASVENTA, 2) = 0, CAST(:ASUNTO AS INTEGER), NULL),"
    " TRASPASADAEDI = IIF(MOD(F.IDFACTURASVENTA, 4) = 0, 1, 0)"
    " WHERE F.IDFACTURASVENTA = :FACTURA";

// Key and value of every row of a two-column statement.
std::map<qint64, QVariant> lookup(SampleContext &context, const char *sql)
{
    // emplace keeps the first value when a key comes twice, so a statement should give one row per
    // key. Those grouped by customer do; the joins on a code do as long as the code is unique
    // within its group.
    std::map<qint64, QVariant> values;
    for (const QVariantList &row : rowsOf(context, sql))
        values.emplace(row.at(0).toLongLong(), row.at(1));
    return values;
}

// A missing key is an expected case, not an error: the caller gets an invalid QVariant. kClientes
// creates no shipping address for customer 6, for instance, because MOD(6, 6) is 0.
QVariant valueOf(const std::map<qint64, QVariant> &values, qint64 key)
{
    // find is used rather than operator[], which would not compile on a const map and would
    // otherwise add an empty entry for each missing key.
    const auto it = values.find(key);
    return it == values.end() ? QVariant() : it->second;
}

// Packs two ids into one map key, the first in the upper 32 bits and the second in the lower ones:
// (1, 5) becomes 4294967301. The order matters, so writer and reader both pass company, then
// customer. The second id has to be non-negative and fit in 32 bits, or it would run into the
// first.
qint64 pairKey(const QVariant &a, const QVariant &b)
{
    return (a.toLongLong() << 32) | b.toLongLong();
}

// The values the headers of the notes and invoices take from tables with no index on the
// column they are found by: the customer's first shipping address and collection domicile,
// the company group's warehouse "01" and subjects "01" and "02", and the customer's first
// invoice in a company.
void notesAndInvoicesHeaders(SampleContext &context)
{
    // MIN picks the lowest id as the customer's first address. kClientes has to have run by now,
    // since it inserts rows in both of these tables.
    const auto addresses = lookup(context, "SELECT CLIENTE, MIN(IDDIRECCIONESENVIO) FROM DIRECCIONESENVIO GROUP BY CLIENTE");
    const auto domiciles = lookup(context, "SELECT CLIENTE, MIN(IDDOMICILIOSCOBRO) FROM DOMICILIOSCOBRO GROUP BY CLIENTE");
    // Warehouses belong to the group, but notes name a company. The join repeats the group's
    // warehouse for each of its companies, so the map can be asked by company id directly.
    const auto warehouses = lookup(context, "SELECT E.IDEMPRESAS, AL.IDALMACENES FROM EMPRESAS E JOIN ALMACENES AL"
                                            " ON AL.GRUPOEMPRESAS = E.GRUPOEMPRESAS AND AL.CODIGO = '01'");
    // The notes take the subject with code "01" and the invoices the one with code "02"; both maps
    // are keyed by company, like the warehouses.
    const auto subjects1 = lookup(context, "SELECT E.IDEMPRESAS, S.IDASUNTOS FROM EMPRESAS E JOIN ASUNTOS S"
                                           " ON S.GRUPOEMPRESAS = E.GRUPOEMPRESAS AND S.CODIGO = '01'");
    const auto subjects2 = lookup(context, "SELECT E.IDEMPRESAS, S.IDASUNTOS FROM EMPRESAS E JOIN ASUNTOS S"
                                           " ON S.GRUPOEMPRESAS = E.GRUPOEMPRESAS AND S.CODIGO = '02'");
    // Keyed by company and customer together, because a customer of the group may have invoices in
    // more than one company and a note must point to one of its own.
    std::map<qint64, QVariant> firstInvoice;
    for (const QVariantList &row : rowsOf(context, "SELECT EMPRESA, CLIENTE, MIN(IDFACTURASVENTA) FROM FACTURASVENTA"
                                                   " GROUP BY EMPRESA, CLIENTE"))
        firstInvoice.emplace(pairKey(row.at(0), row.at(1)), row.at(2));

    // One update per note. The list is read in full first, so changing ALBARANESVENTA inside the
    // loop does not disturb it.
    for (const QVariantList &note : rowsOf(context, "SELECT IDALBARANESVENTA, EMPRESA, CLIENTE FROM ALBARANESVENTA")) {
        const QVariant &empresa = note.at(1);
        const QVariant &cliente = note.at(2);
        // The subject and the invoice are passed for every note and the statement decides whether
        // to use them: note 9 gets the subject because MOD(9, 3) is 0, note 10 gets NULL. The
        // invoice is kept only when ESTADO is 'F'.
        execute(context, kCabecera,
                {{QStringLiteral("NOTA"), note.at(0)},
                 {QStringLiteral("DIRECCIONENVIO"), valueOf(addresses, cliente.toLongLong())},
                 {QStringLiteral("ALMACEN"), valueOf(warehouses, empresa.toLongLong())},
                 {QStringLiteral("ASUNTO"), valueOf(subjects1, empresa.toLongLong())},
                 {QStringLiteral("FACTURAVENTA"), valueOf(firstInvoice, pairKey(empresa, cliente))}});
    }
    // Unlike the notes, the invoices already carry their payment method and VAT regime; kFactura
    // reads the portfolio and the regime flags through them. Only the values found through the
    // maps are passed in.
    for (const QVariantList &invoice : rowsOf(context, "SELECT IDFACTURASVENTA, EMPRESA, CLIENTE FROM FACTURASVENTA")) {
        const qint64 cliente = invoice.at(2).toLongLong();
        // Here too the statement filters by id: even invoices get the subject, and those divisible
        // by 4 are marked in TRASPASADAEDI.
        execute(context, kFactura,
                {{QStringLiteral("FACTURA"), invoice.at(0)},
                 {QStringLiteral("DIRECCIONENVIO"), valueOf(addresses, cliente)},
                 {QStringLiteral("BANCOCOBRO"), valueOf(domiciles, cliente)},
                 {QStringLiteral("ASUNTO"), valueOf(subjects2, invoice.at(1).toLongLong())}});
    }
}

// Taking the array by reference lets the compiler deduce its length, so a statement can be added
// to an array without touching a count.
template <size_t N> void runAll(SampleContext &context, const char *const (&sentences)[N])
{
    // The order inside an array counts. In kCabeceras the second statement adds up what the first
    // one stored: a base of 100, VAT of 21 and carriage of 12.5 give a note of 133.5. In
    // kTransporte the vehicles have to exist before the second statement picks one for each group.
    for (const char *sql : sentences)
        run(context, sql);
}

// An order or a quotation copied from a delivery note: its header, lines and agents.
const char *const kPedido[] = {
    "INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, CLIENTE, FECHAPEDIDO, SERIEDOCUMENTO, NUMERO, ESTADO,"
    " ESTADO2, REFERENCIAPEDIDO, FECHAENTREGA, FORMAPAGO, ALMACEN, DIVISA, MONEDAEMPRESA, REGIMENIVA, ASUNTO, RUTA,"
    " DIRECCIONENVIO, CARTERA, CAMBIODIVISA, NOMBRECLIENTE, RAZONSOCIALCLIENTE, DOMICILIOCLIENTE,"
    " LOCALIDADCLIENTE, PROVINCIACLIENTE, CODIGOPOSTALCLIENTE, NIFCLIENTE, FORMAENVIO, ENVIOA, PESOTOTALPEDIDO,"
    " IMPORTEBRUTO, IMPORTEDESCUENTOLINEAS, IMPORTEDESCUENTOS, BASEIMPONIBLE, IMPORTEIVA, IMPORTERECARGO,"
    " IMPORTEPEDIDO, IMPORTECOMISIONES, PORTES, GASTOS, PORCENTAJEIVAPORTESGASTOS, APLICARIVASN, APLICARRECARGOSN,"
    " NOTASPEDIDO, FECHAALTA, USUARIOALTA)"
    " SELECT CAST(:ID AS INTEGER), EMPRESA, CLIENTE, FECHAALBARAN - 3, SERIEDOCUMENTO, CAST(:NUMERO AS INTEGER),"
    " CAST(:ESTADO AS CHAR(1)), CAST(:ESTADO AS CHAR(1)),"
    " 'Pedido ' || NUMERO, FECHAALBARAN, FORMAPAGO, ALMACEN, DIVISA, MONEDAEMPRESA, REGIMENIVA, ASUNTO, RUTA,"
    " DIRECCIONENVIO, CARTERA, 1, NOMBRECLIENTE, RAZONSOCIALCLIENTE, DOMICILIOCLIENTE, LOCALIDADCLIENTE,"
    " PROVINCIACLIENTE, CODIGOPOSTALCLIENTE, NIFCLIENTE, FORMAENVIO, 'Muelle de carga', 0, IMPORTEBRUTO,"
    " IMPORTEDESCUENTOLINEAS, IMPORTEDESCUENTOS, BASEIMPONIBLE, IMPORTEIVA, IMPORTERECARGO, IMPORTEALBARAN,"
    " IMPORTECOMISIONES, PORTES, GASTOS, 21, 1, 0, 'Pedido telefónico', FECHAALBARAN - 3, CAST(:USUARIO AS INTEGER)"
    " FROM ALBARANESVENTA WHERE IDALBARANESVENTA = :NOTA",
    // An order served: everything served; a pending one: half of its first line.
    "INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, NOMBREARTICULO,"
    " CANTIDADPEDIDASTOCK1, CANTIDADPEDIDASTOCK2, CANTIDADSERVIDASTOCK1, CANTIDADSERVIDASTOCK2,"
    " CANTIDADCANCELADASTOCK1, CANTIDADCANCELADASTOCK2, CANTIDADALBARANARSTOCK1, CANTIDADALBARANARSTOCK2,"
    " PRECIO, PRECIODIVISA, PRECIOMEDIOCOSTE, PORCENTAJEDESCUENTOS, DESCUENTO1, DESCUENTO2, DESCUENTO3,"
    " IMPORTEDESCUENTOS, IMPORTEBRUTO, BASEIMPONIBLE, IMPORTEIVA, IMPORTERECARGO, IMPORTELINEA, BASECOMISION,"
    " IMPORTECOMISIONES, PORCENTAJEIVA, PORCENTAJERECARGO, PORCENTAJEMINMARGEN, FECHAENTREGA, CANTIDADCAJAS,"
    " UNIDADESCAJA, NUMEROBULTOS, UNIDADESSUELTAS, CANTIDADFORMATO, UNIDADESFORMATOSTOCK1, UNIDADESFORMATOSTOCK2,"
    " UNIDADES, ESTADO, IVA, ALMACEN)"
    " SELECT GEN_ID(GENIDLINEASPEDIDOVENTA, 1), CAST(:ID AS INTEGER), L.NUMEROLINEA, L.ARTICULO, L.NOMBREARTICULO,"
    " L.CANTIDADSTOCK1, L.CANTIDADSTOCK2,"
    " IIF(:ESTADO = 'S', L.CANTIDADSTOCK1, IIF(L.NUMEROLINEA = 1, L.CANTIDADSTOCK1 / 2, 0)),"
    " IIF(:ESTADO = 'S', L.CANTIDADSTOCK2, IIF(L.NUMEROLINEA = 1, L.CANTIDADSTOCK2 / 2, 0)),"
    " 0, 0, 0, 0, L.PRECIO, L.PRECIODIVISA, L.PRECIOMEDIOCOSTE, L.PORCENTAJEDESCUENTOS, L.DESCUENTO1, 0, 0,"
    " L.IMPORTEDESCUENTOS, L.IMPORTEBRUTO, L.BASEIMPONIBLE, L.IMPORTEIVA, 0, L.IMPORTELINEA, L.BASECOMISION,"
    " L.IMPORTECOMISIONES, L.PORCENTAJEIVA, 0, L.PORCENTAJEMINMARGEN, AV.FECHAALBARAN, L.CANTIDADCAJAS, 6,"
    " L.CANTIDADCAJAS, 0, 0, 0, 0, L.UNIDADES, CAST(:ESTADO AS CHAR(1)), L.IVA, L.ALMACEN"
    " FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA"
    " WHERE L.ALBARANVENTA = :NOTA",
    "INSERT INTO AGENTESPEDIDOSVENTA (PEDIDOVENTA, AGENTEVENTA, AGENTEPRINCIPAL)"
    " SELECT CAST(:ID AS INTEGER), AGENTEVENTA, AGENTEPRINCIPAL FROM AGENTESALBARANESVENTA WHERE ALBARANVENTA = :NOTA",
    "INSERT INTO AGENTESLINEASPEDIDOVENTA (LINEAPEDIDOVENTA, PEDIDOVENTA, AGENTEVENTA, PORCENTAJECOMISION,"
    " IMPORTEUNIDAD, IMPORTECOMISION)"
    " SELECT LP.IDLINEASPEDIDOVENTA, CAST(:ID AS INTEGER), A.AGENTEVENTA, A.PORCENTAJECOMISION, A.IMPORTEUNIDAD, A.IMPORTECOMISION"
    " FROM LINEASPEDIDOVENTA LP JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = :NOTA AND L.NUMEROLINEA = LP.NUMEROLINEA"
    " JOIN AGENTESLINEASALBARANVENTA A ON A.LINEAALBARANVENTA = L.IDLINEASALBARANVENTA"
    " WHERE LP.PEDIDOVENTA = :ID"
    // from the note's few lines: with the statistics of a new file the optimizer would read
    // every line's agents to find them
    " PLAN JOIN (L INDEX (IX_LINEASALBARANVENTA_ALBARAN), LP INDEX (IX_LINEASPEDIDOVENTA_PEDIDO),"
    " A INDEX (PK_AGENTESLINEASALBARANVENTA))",
};

// The quotation's version of kPedido, with the same parameter names so both can be run by the same
// kind of loop. The header is dated 10 days before the note and promises delivery on the note's
// date. The casts give Firebird the type of a parameter in a select list, which it cannot work out
// there. The last statement finds the new lines again by line number, so it has to follow the one
// that inserts them. Its PLAN names indexes: if one is renamed or dropped, the statement fails to
// prepare.
const char *const kPresupuesto[] = {
    "INSERT INTO PRESUPUESTOSVENTA (IDPRESUPUESTOSVENTA, EMPRESA, CLIENTE, SERIEDOCUMENTO, NUMERO,"
    " REFERENCIAPRESUPUESTO, FECHAPRESUPUESTO, FECHAENTREGA, ESTADO, FORMAPAGO, ALMACEN, DIVISA, MONEDAEMPRESA,"
    " REGIMENIVA, RUTA, ASUNTO, CAMBIODIVISA, NOMBRECLIENTE, IMPORTEBRUTO, IMPORTEDESCUENTOLINEAS,"
    " IMPORTEDESCUENTOS, PORTES, GASTOS, BASEIMPONIBLE, IMPORTEIVA, IMPORTERECARGO, IMPORTEPRESUPUESTO,"
    " IMPORTECOMISIONES, PORCENTAJEIVAPORTESGASTOS, NOTASPRESUPUESTO, FECHAALTA, USUARIOALTA)"
    " SELECT CAST(:ID AS INTEGER), EMPRESA, CLIENTE, SERIEDOCUMENTO, CAST(:NUMERO AS INTEGER), 'Presupuesto ' || NUMERO, FECHAALBARAN - 10,"
    " FECHAALBARAN, CAST(:ESTADO AS CHAR(1)), FORMAPAGO, ALMACEN, DIVISA, MONEDAEMPRESA, REGIMENIVA, RUTA, ASUNTO, 1, NOMBRECLIENTE,"
    " IMPORTEBRUTO, IMPORTEDESCUENTOLINEAS, IMPORTEDESCUENTOS, PORTES, GASTOS, BASEIMPONIBLE, IMPORTEIVA,"
    " IMPORTERECARGO, IMPORTEALBARAN, IMPORTECOMISIONES, 21, 'Válido 30 días', FECHAALBARAN - 10, CAST(:USUARIO AS INTEGER)"
    " FROM ALBARANESVENTA WHERE IDALBARANESVENTA = :NOTA",
    "INSERT INTO LINEASPRESUPUESTOVENTA (IDLINEASPRESUPUESTOVENTA, PRESUPUESTOVENTA, NUMEROLINEA, ARTICULO,"
    " NOMBREARTICULO, CANTIDADSTOCK1, CANTIDADSTOCK2, CANTIDADCAJAS, UNIDADES, PRECIO, PRECIODIVISA,"
    " PRECIOMEDIOCOSTE, DESCUENTO1, DESCUENTO2, DESCUENTO3, PORCENTAJEDESCUENTOS, IMPORTEDESCUENTOS, IVA,"
    " PORCENTAJEIVA, PORCENTAJERECARGO, IMPORTEBRUTO, BASEIMPONIBLE, IMPORTEIVA, IMPORTERECARGO, IMPORTELINEA,"
    " BASECOMISION, IMPORTECOMISIONES, PORCENTAJEMINMARGEN, ESTADO, ALMACEN, FECHAENTREGA, CANTIDADPEDIDASTOCK1,"
    " CANTIDADPEDIDASTOCK2)"
    " SELECT GEN_ID(GENIDLINEASPRESUPUESTOVENTA, 1), CAST(:ID AS INTEGER), L.NUMEROLINEA, L.ARTICULO, L.NOMBREARTICULO,"
    " L.CANTIDADSTOCK1, L.CANTIDADSTOCK2, L.CANTIDADCAJAS, L.UNIDADES, L.PRECIO, L.PRECIODIVISA,"
    " L.PRECIOMEDIOCOSTE, L.DESCUENTO1, 0, 0, L.PORCENTAJEDESCUENTOS, L.IMPORTEDESCUENTOS, L.IVA,"
    " L.PORCENTAJEIVA, 0, L.IMPORTEBRUTO, L.BASEIMPONIBLE, L.IMPORTEIVA, 0, L.IMPORTELINEA, L.BASECOMISION,"
    " L.IMPORTECOMISIONES, L.PORCENTAJEMINMARGEN, CAST(:ESTADO AS CHAR(1)), L.ALMACEN, AV.FECHAALBARAN,"
    " L.CANTIDADSTOCK1, L.CANTIDADSTOCK2"
    " FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA"
    " WHERE L.ALBARANVENTA = :NOTA",
    "INSERT INTO AGENTESPRESUPUESTOSVENTA (PRESUPUESTOVENTA, AGENTEVENTA, AGENTEPRINCIPAL)"
    " SELECT CAST(:ID AS INTEGER), AGENTEVENTA, AGENTEPRINCIPAL FROM AGENTESALBARANESVENTA WHERE ALBARANVENTA = :NOTA",
    "INSERT INTO AGENTESLINEASPRESUPUESTOVENTA (LINEAPRESUPUESTOVENTA, PRESUPUESTOVENTA, AGENTEVENTA,"
    " PORCENTAJECOMISION, IMPORTEUNIDAD, IMPORTECOMISION)"
    " SELECT LP.IDLINEASPRESUPUESTOVENTA, CAST(:ID AS INTEGER), A.AGENTEVENTA, A.PORCENTAJECOMISION, A.IMPORTEUNIDAD,"
    " A.IMPORTECOMISION"
    " FROM LINEASPRESUPUESTOVENTA LP"
    " JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = :NOTA AND L.NUMEROLINEA = LP.NUMEROLINEA"
    " JOIN AGENTESLINEASALBARANVENTA A ON A.LINEAALBARANVENTA = L.IDLINEASALBARANVENTA"
    " WHERE LP.PRESUPUESTOVENTA = :ID"
    " PLAN JOIN (L INDEX (IX_LINEASALBARANVENTA_ALBARAN), LP NATURAL, A INDEX (PK_AGENTESLINEASALBARANVENTA))",
};

// Orders copy the first four notes of each company (pending, served, served, pending);
// quotations the fifth to seventh (accepted, pending, and one whose creating user is gone).
void ordersAndQuotations(SampleContext &context, int admin)
{
    // Document numbers start again at 1 in each company, while ids come from the context and run
    // on across companies.
    for (const auto &company : context.rows(QStringLiteral("EMPRESAS"))) {
        // Sorted by id so the same notes are chosen each time. A company with fewer than seven
        // notes simply gets fewer documents: with five, four orders and one quotation.
        const auto notes = rowsOf(context,
                                  "SELECT FIRST 7 IDALBARANESVENTA, ESTADO FROM ALBARANESVENTA"
                                  " WHERE EMPRESA = :EMPRESA ORDER BY IDALBARANESVENTA",
                                  {{QStringLiteral("EMPRESA"), company.id}});
        for (size_t i = 0; i < notes.size(); ++i) {
            const QVariant nota = notes[i].at(0);
            // Positions 0 to 3 become orders and 4 to 6 quotations. The source notes must already
            // have their headers and totals, since the copies take amounts, payment method and
            // warehouse from them.
            if (i < 4) {
                const int id = context.nextId(QStringLiteral("PEDIDOSVENTA"));
                // The order's state follows the note: an invoiced one ('F') gives a served order,
                // anything else a pending one. The state also sets the served quantities: for a
                // first line of 10 units, 'S' writes 10 and 'P' writes 5, with 0 on the other
                // lines.
                const QString estado = notes[i].at(1).toString() == QLatin1String("F") ? QStringLiteral("S")
                                                                                        : QStringLiteral("P");
                // The header goes first, then lines and agents, which all carry its id. Every
                // statement is given the same five values, though the agents' statements mention
                // only ID and NOTA.
                for (const char *sql : kPedido)
                    execute(context, sql,
                            {{QStringLiteral("ID"), id},
                             {QStringLiteral("NUMERO"), int(i) + 1},
                             {QStringLiteral("ESTADO"), estado},
                             {QStringLiteral("USUARIO"), admin},
                             {QStringLiteral("NOTA"), nota}});
                // These rows are written by plain SQL and not by a RowInserter, so the context is
                // told about them here. The call is made once per document and names the header
                // table only.
                context.countInsert(QStringLiteral("PEDIDOSVENTA"));
            } else {
                // Positions 4, 5 and 6 get the numbers 1, 2 and 3. Position 4 is the accepted one
                // and position 6 the one with the unknown user.
                const int id = context.nextId(QStringLiteral("PRESUPUESTOSVENTA"));
                // user 999 does not exist: that quotation is left out of the quotations report
                for (const char *sql : kPresupuesto)
                    execute(context, sql,
                            {{QStringLiteral("ID"), id},
                             {QStringLiteral("NUMERO"), int(i) - 3},
                             {QStringLiteral("ESTADO"), i == 4 ? QStringLiteral("A") : QStringLiteral("P")},
                             {QStringLiteral("USUARIO"), i == 6 ? 999 : admin},
                             {QStringLiteral("NOTA"), nota}});
                context.countInsert(QStringLiteral("PRESUPUESTOSVENTA"));
            }
        }
    }
}

// Amounts are split and compared as whole cents, so halves add up to the total exactly and a fully
// paid part compares equal. Rounding is needed because the product can fall just short: 19.99 *
// 100.0 is slightly under 1999, and plain truncation would lose a cent.
std::int64_t cents(double amount)
{
    return std::llround(amount * 100.0);
}

// Two due dates per invoice (30 and 60 days), each carried by a collection document. What was
// paid settles the first due date first. The unpaid ones: of invoice 2 remitted to the first
// bank, of invoice 5 in risk with the second bank; the second due date of invoice 4 was
// returned by the bank: a returned movement and the new document made for it. A second
// returned movement of that invoice has no document yet.
void collections(SampleContext &context)
{
    // Each due date holds the id of its collection document, so the document is created first in
    // the loop below.
    RowInserter dueInsert(context, QStringLiteral("LINEASGIROSFACTURAVENTA"),
                          {QStringLiteral("IDLINEASGIROSFACTURAVENTA"), QStringLiteral("FACTURAVENTA"),
                           QStringLiteral("NUMEROVENCIMIENTO"), QStringLiteral("FECHAVENCIMIENTO"),
                           QStringLiteral("IMPORTE"), QStringLiteral("DOCUMENTOCOBRO")});
    // This list covers two different inserts: the documents of the two due dates, which fill the
    // remittance columns, and the one made after a return, which fills MOVIMIENTODEVOLUCION and
    // OBSERVACIONES instead.
    RowInserter documentInsert(
        context, QStringLiteral("DOCUMENTOSCOBRO"),
        {QStringLiteral("IDDOCUMENTOSCOBRO"), QStringLiteral("EMPRESA"), QStringLiteral("CLIENTE"),
         QStringLiteral("FACTURAVENTA"), QStringLiteral("SERIE"), QStringLiteral("NUMERODOCUMENTO"),
         QStringLiteral("NUMEROVENCIMIENTO"), QStringLiteral("FECHAEMISION"), QStringLiteral("FECHAVENCIMIENTO"),
         QStringLiteral("FECHARECEPCION"), QStringLiteral("IMPORTE"), QStringLiteral("IMPORTECOBRADO"),
         QStringLiteral("ESTADO"), QStringLiteral("FORMAPAGO"), QStringLiteral("BANCOREMESA"),
         QStringLiteral("REMESA"), QStringLiteral("FECHAREMESA"), QStringLiteral("AGRUPADO"),
         QStringLiteral("MOVIMIENTODEVOLUCION"), QStringLiteral("OBSERVACIONES")});
    // Only the returned due date uses this table; DOCUMENTOORIGENCOBRO links each movement to the
    // document that came back.
    RowInserter movementInsert(
        context, QStringLiteral("MOVIMIENTOSCOBRO"),
        {QStringLiteral("IDMOVIMIENTOSCOBRO"), QStringLiteral("EMPRESA"), QStringLiteral("NUMEROMOVIMIENTO"),
         QStringLiteral("FECHAMOVIMIENTO"), QStringLiteral("ESTADO"), QStringLiteral("BANCO"),
         QStringLiteral("IMPORTEMOVIMIENTO"), QStringLiteral("IMPORTEDEVOLUCION"), QStringLiteral("GASTOSDEVDIRECTOS"),
         QStringLiteral("GASTOSDEVINDIRECTOS"), QStringLiteral("DOCUMENTOORIGENCOBRO"), QStringLiteral("CLIENTEORIGEN"),
         QStringLiteral("OBSERVACIONESDEVOLUCION")});

    // The columns are read by position further down, so a change in this list has to be matched in
    // the inv.at() calls. An invoice whose company or series does not exist drops out through the
    // joins.
    const auto invoices = rowsOf(context,
                                 "SELECT F.IDFACTURASVENTA, F.EMPRESA, F.CLIENTE, F.NUMERO, F.FECHAALTAFACTURA,"
                                 " F.TOTALFACTURA, F.IMPORTECOBRADO, F.FORMAPAGO, E.GRUPOEMPRESAS, S.CODIGO"
                                 " FROM FACTURASVENTA F JOIN EMPRESAS E ON E.IDEMPRESAS = F.EMPRESA"
                                 " JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA"
                                 " ORDER BY F.IDFACTURASVENTA");
    std::map<int, int> movementNumber; // per company
    for (const QVariantList &inv : invoices) {
        // factura is the id that links the rows, while numero is the visible number. The special
        // cases below go by numero, so they can occur once in each company or series that has such
        // a number.
        const int factura = inv.at(0).toInt();
        const int empresa = inv.at(1).toInt();
        const int numero = inv.at(3).toInt();
        const QDateTime fecha = inv.at(4).toDateTime();
        const std::int64_t total = cents(inv.at(5).toDouble());
        // Not const, because each due date takes its share from it and leaves the rest for the
        // next.
        std::int64_t paid = cents(inv.at(6).toDouble());
        const int group = inv.at(8).toInt();
        const QString serie = inv.at(9).toString();
        // Banks belong to the group, so companies of the same group share these two.
        const int bank1 = context.idOf(QStringLiteral("BANCOS"), group, QStringLiteral("01"));
        const int bank2 = context.idOf(QStringLiteral("BANCOS"), group, QStringLiteral("02"));
        // Integer division leaves an odd cent for the second part: 100.01 becomes 50.00 and 50.01.
        // Subtracting, rather than halving twice, keeps the sum equal to the total.
        const std::int64_t first = total / 2;
        const std::int64_t amounts[] = {first, total - first};
        for (int vto = 1; vto <= 2; ++vto) {
            const std::int64_t amount = amounts[vto - 1];
            // With a total of 100.00 and 70.00 paid, the first due date collects its full 50.00
            // and the second only 20.00 of its 50.00.
            const std::int64_t collected = std::min(paid, amount);
            paid -= collected;
            // Only a full payment counts as collected; a partial one stays pending, with the part
            // received in IMPORTECOBRADO. An invoice with a total of zero comes out as collected,
            // since both amounts are 0.
            QString estado = collected == amount ? QStringLiteral("C") : QStringLiteral("P");
            // banco and remesa stay invalid unless a case below sets them, and that is how the
            // insert tells whether the document went to a bank.
            QVariant banco;
            QVariant remesa;
            // Chosen by invoice number and due date alone, without looking at what has been paid.
            const bool returned = numero == 4 && vto == 2;
            // These two cases apply only to what is still pending, so a due date already collected
            // keeps its 'C' even on invoices 2 and 5.
            if (estado == QLatin1String("P") && numero == 2) {
                estado = QStringLiteral("R");
                banco = bank1;
                remesa = 1;
            } else if (estado == QLatin1String("P") && numero == 5) {
                // Held by the second bank but without a remittance number; only the documents of
                // invoice 2 get one.
                estado = QStringLiteral("F");
                banco = bank2;
            } else if (returned) {
                // Replaces whichever state was worked out above, as the condition does not depend
                // on it.
                estado = QStringLiteral("B");
                banco = bank1;
            }
            // Counted from the invoice's own date, not from the previous due date: 30 days for the
            // first and 60 for the second.
            const QDateTime vencimiento = fecha.addDays(30 * vto);
            // Kept in a variable because the due date and, for a returned bill, the movements
            // refer to it.
            const int documento = context.nextId(QStringLiteral("DOCUMENTOSCOBRO"));
            // Amounts go back from cents to units only at this point. The remittance date, 5 days
            // after the invoice, is filled whenever a bank was set, so also for the documents in
            // states 'F' and 'B' that have no remittance number.
            documentInsert.insert({{QStringLiteral("IDDOCUMENTOSCOBRO"), documento},
                                   {QStringLiteral("EMPRESA"), empresa},
                                   {QStringLiteral("CLIENTE"), inv.at(2)},
                                   {QStringLiteral("FACTURAVENTA"), factura},
                                   {QStringLiteral("SERIE"), serie},
                                   {QStringLiteral("NUMERODOCUMENTO"), numero},
                                   {QStringLiteral("NUMEROVENCIMIENTO"), vto},
                                   {QStringLiteral("FECHAEMISION"), fecha},
                                   {QStringLiteral("FECHAVENCIMIENTO"), vencimiento},
                                   {QStringLiteral("FECHARECEPCION"), fecha.addDays(2)},
                                   {QStringLiteral("IMPORTE"), double(amount) / 100.0},
                                   {QStringLiteral("IMPORTECOBRADO"), double(collected) / 100.0},
                                   {QStringLiteral("ESTADO"), estado},
                                   {QStringLiteral("FORMAPAGO"), inv.at(7)},
                                   {QStringLiteral("BANCOREMESA"), banco},
                                   {QStringLiteral("REMESA"), remesa},
                                   {QStringLiteral("FECHAREMESA"), banco.isValid() ? QVariant(fecha.addDays(5)) : QVariant()},
                                   {QStringLiteral("AGRUPADO"), 0}});
            // The same date and amount as the document just inserted, so the two tables agree for
            // each due date.
            dueInsert.insert({{QStringLiteral("IDLINEASGIROSFACTURAVENTA"),
                               context.nextId(QStringLiteral("LINEASGIROSFACTURAVENTA"))},
                              {QStringLiteral("FACTURAVENTA"), factura},
                              {QStringLiteral("NUMEROVENCIMIENTO"), vto},
                              {QStringLiteral("FECHAVENCIMIENTO"), vencimiento},
                              {QStringLiteral("IMPORTE"), double(amount) / 100.0},
                              {QStringLiteral("DOCUMENTOCOBRO"), documento}});
            // Everything below is for the second due date of invoice 4 only.
            if (!returned)
                continue;
            // The bank returns the bill with its charges; a new document is made for it. A second
            // return of the same bill is not dealt with yet.
            for (int k = 0; k < 2; ++k) {
                // Both passes return the same document for the same amount; they differ in date,
                // number and remark. The first is dated 3 days after the due date and the second
                // 13 days after it.
                const int movimiento = context.nextId(QStringLiteral("MOVIMIENTOSCOBRO"));
                // operator[] starts a new company at 0 and the increment comes first, so its
                // movements are numbered 1, 2 and so on, across all of its invoices.
                movementInsert.insert({{QStringLiteral("IDMOVIMIENTOSCOBRO"), movimiento},
                                       {QStringLiteral("EMPRESA"), empresa},
                                       {QStringLiteral("NUMEROMOVIMIENTO"), ++movementNumber[empresa]},
                                       {QStringLiteral("FECHAMOVIMIENTO"), vencimiento.addDays(3 + 10 * k)},
                                       {QStringLiteral("ESTADO"), QStringLiteral("D")},
                                       {QStringLiteral("BANCO"), bank1},
                                       {QStringLiteral("IMPORTEMOVIMIENTO"), double(amount) / 100.0},
                                       {QStringLiteral("IMPORTEDEVOLUCION"), double(amount) / 100.0},
                                       {QStringLiteral("GASTOSDEVDIRECTOS"), 3.5},
                                       {QStringLiteral("GASTOSDEVINDIRECTOS"), 1.2},
                                       {QStringLiteral("DOCUMENTOORIGENCOBRO"), documento},
                                       {QStringLiteral("CLIENTEORIGEN"), inv.at(2)},
                                       {QStringLiteral("OBSERVACIONESDEVOLUCION"),
                                        k == 0 ? QStringLiteral("Devuelto: cuenta sin saldo – reclamar")
                                               : QStringLiteral("Segunda devolución")}});
                if (k > 0)
                    continue;
                // The new document claims the returned amount plus both charges, 3.5 + 1.2 = 4.7,
                // so 50.00 becomes 54.70; a change to the charges above has to be repeated in this
                // figure. It is issued on the day of the return and falls due 30 days later. It
                // takes number 3, after the invoice's two due dates, but no third row is added to
                // LINEASGIROSFACTURAVENTA.
                documentInsert.insert({{QStringLiteral("IDDOCUMENTOSCOBRO"), context.nextId(QStringLiteral("DOCUMENTOSCOBRO"))},
                                       {QStringLiteral("EMPRESA"), empresa},
                                       {QStringLiteral("CLIENTE"), inv.at(2)},
                                       {QStringLiteral("FACTURAVENTA"), factura},
                                       {QStringLiteral("SERIE"), serie},
                                       {QStringLiteral("NUMERODOCUMENTO"), numero},
                                       {QStringLiteral("NUMEROVENCIMIENTO"), 3},
                                       {QStringLiteral("FECHAEMISION"), vencimiento.addDays(3)},
                                       {QStringLiteral("FECHAVENCIMIENTO"), vencimiento.addDays(33)},
                                       {QStringLiteral("IMPORTE"), double(amount) / 100.0 + 4.7},
                                       {QStringLiteral("IMPORTECOBRADO"), 0.0},
                                       {QStringLiteral("ESTADO"), QStringLiteral("P")},
                                       {QStringLiteral("FORMAPAGO"), inv.at(7)},
                                       {QStringLiteral("AGRUPADO"), 0},
                                       {QStringLiteral("MOVIMIENTODEVOLUCION"), movimiento},
                                       {QStringLiteral("OBSERVACIONES"), QStringLiteral("Recibo de la devolución")}});
            }
        }
    }
}

} // namespace

// The order of the calls is part of the design: most steps read columns or rows that an earlier
// one has written, without checking that they are there.
void SalesDocumentsArea::fill(SampleContext &context) const
{
    // Recorded as the creating user of the orders and quotations, apart from the one quotation
    // given an unknown user.
    const int admin = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("SYSDBA"));
    runAll(context, kClientes);
    // Needs the addresses and domiciles from kClientes, and gives each note its payment method.
    notesAndInvoicesHeaders(context);
    // The portfolio is found through the payment method set just before, so running this first
    // would look it up from whatever the note held until then.
    runAll(context, kCabeceras);
    runAll(context, kTransporte);
    // Copies the finished notes, so it has to stay after the headers and the totals; otherwise the
    // orders and quotations would carry the notes' earlier amounts.
    ordersAndQuotations(context, admin);
    // Reads only invoice columns that the steps above leave alone, so it does not depend on its
    // place in this list.
    collections(context);
}
