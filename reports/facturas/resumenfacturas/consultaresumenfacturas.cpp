/*
 * Turns the selection of the invoice summary into its SQL statements and into the orderings, group
 * fields, report numbers and criteria of its print. The base texts arrive from the caller, are
 * kept up to their WHERE, receive the conditions with their values, and end with an ORDER BY or
 * GROUP BY. The functions keep no state between calls. Many of them take the same two positions,
 * the listing type and the totalling choice, so the lists shown to the user and the switches that
 * read those positions have to change together.
 */
#include "reports/facturas/resumenfacturas/consultaresumenfacturas.h"

#include "core/modules/tdatosinformes.h"
#include "reports/comun/condicionesfacturas.h"
#include "reports/comun/paginaciongrupos.h"

namespace {

// Tells condiciones which statement it is filling, because the joins and the purpose of the four
// differ.
enum Sentencia { Facturas, Bases, Totales, Ids };

// The series range and, with each series bound, the number bound of its end: a number bound counts
// only with the series bound of its end.
void seriesYNumeros(ConsultaLineas &c, const SeleccionResumenFacturas &s)
{
    // With all series chosen the number range is dropped too, since a number means little without
    // its series.
    if (s.SeriesTodas)
        return;
    if (!s.SerieFacturaDesde.isEmpty())
        c.condicion(QStringLiteral("SF.CODIGO"), QStringLiteral(">="), QStringLiteral("ParSerieDesde"),
                    s.SerieFacturaDesde);
    if (!s.SerieFacturaHasta.isEmpty())
        c.condicion(QStringLiteral("SF.CODIGO"), QStringLiteral("<="), QStringLiteral("ParSerieHasta"),
                    s.SerieFacturaHasta);
    // The number bounds are conditions of their own, not tied to the first or last series. From
    // series A number 10 to series C number 50, an invoice of series B needs a number from 10 to
    // 50 as well. With only the starting series given, no upper number is asked for.
    if (!s.SerieFacturaDesde.isEmpty())
        c.condicion(QStringLiteral("FV.NUMERO"), QStringLiteral(">="), QStringLiteral("ParNumeroDesde"),
                    NumeroAcotado(s.FacturasDesde));
    if (!s.SerieFacturaHasta.isEmpty())
        c.condicion(QStringLiteral("FV.NUMERO"), QStringLiteral("<="), QStringLiteral("ParNumeroHasta"),
                    NumeroAcotado(s.FacturasHasta));
}

// The conditions every statement takes, in their order; the VAT type only where the VAT bases are
// joined, the proforma choice only in the sums per VAT type, the EDI mark and the current group only
// in the two listed statements.
void condiciones(ConsultaLineas &c, const SeleccionResumenFacturas &s, Sentencia k)
{
    // Proforma 1 keeps the series with PRIVADOSN 0 and Proforma 2 those with 1; any other value
    // adds no condition. ConsultaTotalesProforma repeats this mapping, so change both.
    if (k == Totales && s.Proforma == 1)
        c.condicion(QStringLiteral("SF.PRIVADOSN"), QStringLiteral("="), QStringLiteral("ParPrivado"), 0);
    else if (k == Totales && s.Proforma == 2)
        c.condicion(QStringLiteral("SF.PRIVADOSN"), QStringLiteral("="), QStringLiteral("ParPrivado"), 1);
    CondicionSituacionImporte(c, int(s.Situacion), QStringLiteral("FV.IMPORTECOBRADO"), QStringLiteral("FV.TOTALFACTURA"));
    seriesYNumeros(c, s);
    // A VAT type range therefore narrows the bases, the totals and the ids, but not the statement
    // of invoices.
    if (k != Facturas)
        c.rangoCodigos(QStringLiteral("T.CODIGO"), QStringLiteral("ParTipoIVA"), s.TipoIVADesde, s.TipoIVAHasta);
    // From here on the conditions go to all four statements, so each base text must join its
    // tables under these aliases: C, GC, SG, TC, AG, ASU and FP, besides FV and SF. A text without
    // one of them fails when the range is used.
    c.rangoCodigos(QStringLiteral("C.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
    // Where the table comes through a LEFT JOIN, as in the text of the ids, a bound on it also
    // drops the rows with no match: a customer without a group disappears once a group range is
    // given.
    c.rangoCodigos(QStringLiteral("GC.CODIGO"), QStringLiteral("ParGrupoCliente"), s.GrupoClienteDesde,
                   s.GrupoClienteHasta);
    c.rangoCodigos(QStringLiteral("SG.CODIGO"), QStringLiteral("ParSubGrupoCliente"), s.SubGrupoClienteDesde,
                   s.SubGrupoClienteHasta);
    c.rangoCodigos(QStringLiteral("TC.CODIGO"), QStringLiteral("ParTipoCliente"), s.TipoClienteDesde,
                   s.TipoClienteHasta);
    c.rangoCodigos(QStringLiteral("AG.CODIGO"), QStringLiteral("ParAgente"), s.AgenteDesde, s.AgenteHasta);
    c.rangoCodigos(QStringLiteral("ASU.CODIGO"), QStringLiteral("ParAsunto"), s.AsuntoDesde, s.AsuntoHasta);
    c.rangoCodigos(QStringLiteral("FP.CODIGO"), QStringLiteral("ParFormaPago"), s.FormaPagoDesde, s.FormaPagoHasta);
    CondicionesCodigoPostalReferencia(c, s, QStringLiteral("C.CODIGOPOSTAL"), QStringLiteral("FV.REFERENCIAALBARAN"));
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("FV.FECHAALTAFACTURA"), QStringLiteral("ParFechaFactura"),
                            s.FechasDesde, s.FechasHasta);
    if (k == Facturas || k == Bases) {
        // The EDI export wins over grouping: with it set, the current group is ignored and the
        // invoices marked as passed to EDI are selected.
        if (s.ExportarDatosEDI_SN) {
            c.condicion(QStringLiteral("FV.TRASPASADAEDI"), QStringLiteral("="), QStringLiteral("ParTraspasadaEDI"), 1);
        } else if (!s.GroupBy.isEmpty()) {
            // Any group name other than "Series" and "Formas de Pago" is taken as grouping by
            // customer. The names are compared letter by letter, so they must match those in
            // ConsultaGruposResumenFacturas.
            const QString columna = s.GroupBy == QLatin1String("Series")           ? QStringLiteral("SF.CODIGO")
                                    : s.GroupBy == QLatin1String("Formas de Pago") ? QStringLiteral("FP.CODIGO")
                                                                                   : QStringLiteral("C.CODIGO");
            // Limits the listed rows to one group, the page being shown. The totals and the ids do
            // not take this condition, so they cover all the groups of the selection.
            c.condicion(columna, QStringLiteral("="), QStringLiteral("ParGrupo"), s.CodigoGrupo);
        }
    }
}

// Replaces `c` with the given text and keeps it up to its WHERE, ready for more conditions. `c` is
// overwritten even when the result is false, so the caller must not use it then.
bool conservar(ConsultaLineas &c, const QStringList &texto)
{
    c = ConsultaLineas(texto);
    return c.conservarHastaWhere();
}

} // namespace

// Has to be appended after the last condition, because SQL takes no more WHERE conditions once
// GROUP BY starts. Columns that the totals text selects without an aggregate must be listed here,
// and the text must use the aliases B and T.
QString GroupByTotalesIVA()
{
    return QStringLiteral("GROUP BY B.IVA, T.CODIGO, T.NOMBRE, B.PORCENTAJEIVA, B.PORCENTAJERECARGO");
}

// This text must go on offering every alias that condiciones names, and its last line must stay
// the WHERE, since the conditions are added behind it. Nothing here gives ParEmpresa a value, so
// it has to be set before the statement runs.
QStringList TextoIdsResumenFacturas()
{
    // The join with the VAT bases gives one row per base, so an invoice with two bases would come
    // twice; DISTINCT returns its id once. The INNER JOIN also leaves out invoices that have no
    // base at all.
    return {QStringLiteral("SELECT DISTINCT (FV.IDFACTURASVENTA) AS IDHOJARESUMEN"),
            QStringLiteral("FROM FACTURASVENTA FV"),
            QStringLiteral("  INNER JOIN BASESFACTURAVENTA B ON B.FACTURA = FV.IDFACTURASVENTA"),
            QStringLiteral("  LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = FV.AGENTEENCARGADOCOBRO"),
            QStringLiteral("  INNER JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = FV.FORMAPAGO"),
            QStringLiteral("  LEFT JOIN USUARIOS UA ON UA.IDUSUARIOS = FV.USUARIOALTA"),
            QStringLiteral("  LEFT JOIN USUARIOS UM ON UM.IDUSUARIOS = FV.USUARIOMODIFICACION"),
            QStringLiteral("  LEFT JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = FV.SERIEFACTURA"),
            QStringLiteral("  LEFT JOIN CLIENTES C ON C.IDCLIENTES = FV.CLIENTE"),
            QStringLiteral("  LEFT JOIN ASUNTOS ASU ON ASU.IDASUNTOS = FV.ASUNTO"),
            QStringLiteral("  LEFT JOIN TABLAIVA T ON T.IDTABLAIVA = B.IVA"),
            QStringLiteral("  LEFT JOIN GRUPOSCLIENTES GC ON GC.IDGRUPOSCLIENTES = C.GRUPOCLIENTES"),
            QStringLiteral("  LEFT JOIN SUBGRUPOSCLIENTES SG ON SG.IDSUBGRUPOSCLIENTES = C.SUBGRUPOCLIENTES"),
            QStringLiteral("  LEFT JOIN TIPOSCLIENTES TC ON TC.IDTIPOSCLIENTES = C.TIPOCLIENTE"),
            QStringLiteral("WHERE FV.EMPRESA = :ParEmpresa")};
}

// Cuts the three given texts, adds the conditions to the four statements and closes them with
// their ordering or grouping. The caller must look at `valida` before using any of them.
ConsultasResumenFacturas ConstruirConsultasResumenFacturas(const SeleccionResumenFacturas &s,
                                                           const QStringList &textoFacturas,
                                                           const QStringList &textoBases,
                                                           const QStringList &textoTotales)
{
    ConsultasResumenFacturas r;
    // The && stops at the first text that fails, so the statements after it are never filled.
    r.valida = conservar(r.facturas, textoFacturas) && conservar(r.bases, textoBases)
               && conservar(r.totales, textoTotales);
    if (!r.valida)
        return r;
    // The text of the ids is written in this code and already ends in its WHERE, so it needs no
    // cutting.
    r.ids = ConsultaLineas(TextoIdsResumenFacturas());
    condiciones(r.facturas, s, Facturas);
    condiciones(r.bases, s, Bases);
    condiciones(r.totales, s, Totales);
    condiciones(r.ids, s, Ids);
    // The ordering follows the conditions, as SQL requires, and goes to the two listed statements.
    // The ids need no order and the totals are grouped instead.
    if (!s.OrderBy.isEmpty()) {
        r.facturas.agregar(s.OrderBy);
        r.bases.agregar(s.OrderBy);
    }
    r.totales.agregar(GroupByTotalesIVA());
    return r;
}

// Builds the totals per VAT type from a shorter set of conditions than condiciones: proforma,
// series and numbers, VAT type, customer, payment method, customer group, agent and dates. A
// condition added to condiciones does not reach this statement by itself.
ConsultaLineas ConsultaTotalesProforma(const SeleccionResumenFacturas &s, const QStringList &textoTotales)
{
    ConsultaLineas c;
    // A text that cannot be cut gives back an empty statement instead of a flag, so the caller has
    // to test for that.
    if (!conservar(c, textoTotales))
        return {};
    // Proforma 1 binds 0 and Proforma 2 binds 1; with other values both kinds of series are summed
    // together.
    if (s.Proforma == 1 || s.Proforma == 2)
        c.condicion(QStringLiteral("SF.PRIVADOSN"), QStringLiteral("="), QStringLiteral("ParPrivado"),
                    s.Proforma == 1 ? 0 : 1);
    seriesYNumeros(c, s);
    c.rangoCodigos(QStringLiteral("T.CODIGO"), QStringLiteral("ParTipoIVA"), s.TipoIVADesde, s.TipoIVAHasta);
    c.rangoCodigos(QStringLiteral("C.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
    c.rangoCodigos(QStringLiteral("FP.CODIGO"), QStringLiteral("ParFormaPago"), s.FormaPagoDesde, s.FormaPagoHasta);
    c.rangoCodigos(QStringLiteral("GC.CODIGO"), QStringLiteral("ParGrupoCliente"), s.GrupoClienteDesde,
                   s.GrupoClienteHasta);
    c.rangoCodigos(QStringLiteral("AG.CODIGO"), QStringLiteral("ParAgente"), s.AgenteDesde, s.AgenteHasta);
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("FV.FECHAALTAFACTURA"), QStringLiteral("ParFechaFactura"),
                            s.FechasDesde, s.FechasHasta);
    c.agregar(GroupByTotalesIVA());
    return c;
}

// --- Paging -------------------------------------------------------------------------------------

ConsultaLineas ConsultaGruposResumenFacturas(const QString &groupBy, const SeleccionResumenFacturas &s, int idEmpresa,
                                             int idGrupoEmpresas)
{
    // The table comes only from these three constants.
    static const QString kSeries = QStringLiteral("SERIESFACTURAS");
    static const QString kClientes = QStringLiteral("CLIENTES");
    static const QString kFormasPago = QStringLiteral("FORMASPAGO");
    // Consulta takes the company group before the company, both as text, so swapping them would
    // still compile. Both come from integers and hold nothing but a number.
    const QString empresa = QString::number(idEmpresa), grupo = QString::number(idGrupoEmpresas);
    if (groupBy == QLatin1String("Series"))
        return PaginacionGrupos::Consulta(kSeries, grupo, empresa, s.SerieFacturaDesde, s.SerieFacturaHasta);
    if (groupBy == QLatin1String("Clientes"))
        return PaginacionGrupos::Consulta(kClientes, grupo, empresa, s.ClienteDesde, s.ClienteHasta);
    if (groupBy == QLatin1String("Formas de Pago"))
        return PaginacionGrupos::Consulta(kFormasPago, grupo, empresa, s.FormaPagoDesde, s.FormaPagoHasta);
    // An unknown or empty group name gives an empty statement, unlike condiciones, which falls
    // back to the customer.
    return {};
}

// Gives the singular caption for one group; a name that is not among the three gets the general
// text.
QString EtiquetaAgrupadoPor(const QString &groupBy)
{
    if (groupBy == QLatin1String("Series"))
        return QStringLiteral("Serie");
    if (groupBy == QLatin1String("Clientes"))
        return QStringLiteral("Cliente");
    if (groupBy == QLatin1String("Formas de Pago"))
        return QStringLiteral("Forma de Pago");
    return QStringLiteral("Agrupado Por");
}

// --- Orderings ----------------------------------------------------------------------------------

QStringList CamposOrdenacionResumenFacturas(int modo)
{
    // Each caption must be spelled as in ColumnasOrdenacionResumenFacturas, which holds its
    // column.
    QStringList l = {QStringLiteral("Cód. Cliente"), QStringLiteral("Cód. Grupo Cliente"),
                     QStringLiteral("Cód. Tipo Cliente"), QStringLiteral("Cód. Agente"),
                     QStringLiteral("Cód. Asunto"), QStringLiteral("Fecha de Alta"), QStringLiteral("Formas de Pago")};
    // Mode 1 puts the VAT type at position 7 and moves series and number from 7 to 8 and the
    // postal code from 8 to 9. Find these entries by caption, not by position.
    if (modo == 1)
        l << QStringLiteral("Cód. Tipo IVA");
    l << QStringLiteral("Serie y Número Factura") << QStringLiteral("Cód. Postal");
    return l;
}

QStringList TiposListadoResumenFacturas(int modo)
{
    // The position is the `tipoListado` that the functions below switch on: 0 series and number, 1
    // customers, 2 agents, 3 subjects, 4 invoice date.
    QStringList l = {QStringLiteral("  Por Serie y Número"), QStringLiteral("  Por Clientes"),
                     QStringLiteral("  Por Agentes"), QStringLiteral("  Por Asuntos"),
                     QStringLiteral("  Por Fecha Factura")};
    // Goes last so that the first five positions mean the same in both modes; position 5 is
    // offered in mode 1 alone.
    if (modo == 1)
        l << QStringLiteral("  Por Tipos de I.V.A.");
    return l;
}

QStringList TotalizarResumenFacturas()
{
    // Positions 2 to 5 are the `totalizar` values the switches name. The prompt at 0 and "Por
    // Clientes" at 1 share their default branch, which means the customer alone.
    return {QStringLiteral("Totalizar por ..."),     QStringLiteral("Por Clientes"),
            QStringLiteral("Por Formas Pago"),       QStringLiteral("Por Grupo de Clientes"),
            QStringLiteral("Por Tipo de Clientes"), QStringLiteral("Por Cód. Postal")};
}

// Names the dataset fields that form a group. The totalling choice counts only for listing type 1:
// type 1 with totalling 3 gives CODIGOGRUPOCLIENTES, then CODIGOCLIENTE, while type 2 gives
// CODIGOAGENTE whatever the choice. A type outside 0 to 5 gives an empty list.
QStringList CamposGrupoResumenFacturas(int tipoListado, int totalizar)
{
    const QString cliente = QStringLiteral("CODIGOCLIENTE");
    switch (tipoListado) {
    case 0: return {QStringLiteral("CODIGOSERIE")};
    case 1:
        switch (totalizar) {
        case 2: return {QStringLiteral("CODIGOFORMAPAGO"), cliente};
        case 3: return {QStringLiteral("CODIGOGRUPOCLIENTES"), cliente};
        case 4: return {QStringLiteral("CODIGOTIPOCLIENTES"), cliente};
        case 5: return {QStringLiteral("CODIGOPOSTALCLIENTE"), cliente};
        default: return {cliente};
        }
    case 2: return {QStringLiteral("CODIGOAGENTE")};
    case 3: return {QStringLiteral("CODIGOASUNTO")};
    case 4: return {QStringLiteral("FECHAALTAFACTURA")};
    case 5: return {QStringLiteral("CODIGOIVA")};
    default: return {};
    }
}

// Gives the captions, the texts and the ORDER BY of a listing type, or no value for a type outside
// 0 to 5. `porNombre` has an effect only for type 1 when no other key is chosen for the totals.
// Keep the keys in step with CamposGrupoResumenFacturas: rows that are not ordered by the group's
// key would split one group into several.
std::optional<OpcionOrden> OrdenResumenFacturas(int tipoListado, int totalizar, bool porNombre)
{
    const QString serie = QStringLiteral("Serie y Número Factura");
    // "Por Clientes" totalled by another key lists its rows by that key, then by series and
    // number, as the label says; the listing totals by that key alone.
    const QString cola = QStringLiteral(", SF.CODIGO, FV.NUMERO");
    // The last three arguments are all plain text, so a wrong order compiles: first the listing's
    // name, then the ordering as printed, then the SQL.
    auto opcion = [&](const QStringList &captions, const QString &tipo, const QString &ordenado, const QString &orden) {
        OpcionOrden o;
        o.Captions = captions;
        o.TipoListado = tipo;
        o.OrdenadoPor = ordenado;
        o.OrderBy = orden;
        return o;
    };
    switch (tipoListado) {
    case 0:
        // Series and number are the whole key here, so `cola` is not added and the caption appears
        // once.
        return opcion({serie}, QStringLiteral("Por Serie y Número"), serie, QStringLiteral("ORDER BY SF.CODIGO, FV.NUMERO"));
    case 1:
        // With totalling 2 the result is "ORDER BY FP.CODIGO, SF.CODIGO, FV.NUMERO": invoices paid
        // the same way come together and run by series and number inside.
        switch (totalizar) {
        case 2:
            return opcion({QStringLiteral("Formas de Pago"), serie}, QStringLiteral("Por Formas Pago"),
                          QStringLiteral("Formas de Pago, Serie y Número"), QStringLiteral("ORDER BY FP.CODIGO") + cola);
        case 3:
            return opcion({QStringLiteral("Cód. Grupo Cliente"), serie}, QStringLiteral("Por Grupos de Clientes"),
                          QStringLiteral("Cód. Grupo Cliente, Serie y Número"),
                          QStringLiteral("ORDER BY GC.CODIGO") + cola);
        case 4:
            return opcion({QStringLiteral("Cód. Tipo Cliente"), serie}, QStringLiteral("Por Tipos de Clientes"),
                          QStringLiteral("Cód. Tipo Cliente, Serie y Número"),
                          QStringLiteral("ORDER BY TC.CODIGO") + cola);
        case 5:
            return opcion({QStringLiteral("Cód. Postal"), serie}, QStringLiteral("Por Código Postal"),
                          QStringLiteral("Cód. Postal, Serie y Número"),
                          QStringLiteral("ORDER BY C.CODIGOPOSTAL") + cola);
        default:
            // By name the sort key is C.NOMBRE, so customers with the same name mix their invoices
            // by series and number; by code each customer stays apart.
            if (porNombre)
                return opcion({QStringLiteral("Nombre Cliente"), serie}, QStringLiteral("Por Clientes"),
                              QStringLiteral("Nombre Cliente, Serie y Número"),
                              QStringLiteral("ORDER BY C.NOMBRE") + cola);
            return opcion({QStringLiteral("Cód. Cliente"), serie}, QStringLiteral("Por Clientes"),
                          QStringLiteral("Cód. Cliente, Serie y Número"), QStringLiteral("ORDER BY C.CODIGO") + cola);
        }
    case 2:
        return opcion({QStringLiteral("Cód. Agente"), serie}, QStringLiteral("Por Agente, Serie y Número"),
                      QStringLiteral("Cód. Agente, Serie y Número Factura"), QStringLiteral("ORDER BY AG.CODIGO") + cola);
    case 3:
        return opcion({QStringLiteral("Cód. Asunto"), serie}, QStringLiteral("Por Asunto, Serie y Número"),
                      QStringLiteral("Cód. Asunto, Serie y Número Factura"), QStringLiteral("ORDER BY ASU.CODIGO") + cola);
    case 4:
        return opcion({QStringLiteral("Fecha de Alta"), serie}, QStringLiteral("Por Fecha de Alta, Serie y Número"),
                      QStringLiteral("Fecha de Alta, Serie y Número Factura"),
                      QStringLiteral("ORDER BY FV.FECHAALTAFACTURA") + cola);
    case 5:
        return opcion({QStringLiteral("Cód. Tipo IVA"), serie}, QStringLiteral("Por Tipo de I.V.A., Serie y Número"),
                      QStringLiteral("Cód. Tipo IVA, Serie y Número Factura"), QStringLiteral("ORDER BY T.CODIGO") + cola);
    default:
        // Lets the caller tell an unknown type from a real ordering, which an empty ORDER BY would
        // hide.
        return std::nullopt;
    }
}

// Pairs each ordering caption with its SQL columns, using the aliases of the statements above. It
// has one caption more than the mode 1 field list, "Nombre Cliente", which OrdenResumenFacturas
// can return.
ColumnasOrdenacion ColumnasOrdenacionResumenFacturas()
{
    return {{QStringLiteral("Cód. Cliente"), QStringLiteral("C.CODIGO")},
            {QStringLiteral("Nombre Cliente"), QStringLiteral("C.NOMBRE")},
            {QStringLiteral("Cód. Grupo Cliente"), QStringLiteral("GC.CODIGO")},
            {QStringLiteral("Cód. Tipo Cliente"), QStringLiteral("TC.CODIGO")},
            {QStringLiteral("Cód. Agente"), QStringLiteral("AG.CODIGO")},
            {QStringLiteral("Cód. Asunto"), QStringLiteral("ASU.CODIGO")},
            {QStringLiteral("Fecha de Alta"), QStringLiteral("FV.FECHAALTAFACTURA")},
            {QStringLiteral("Formas de Pago"), QStringLiteral("FP.CODIGO")},
            {QStringLiteral("Cód. Tipo IVA"), QStringLiteral("T.CODIGO")},
            {QStringLiteral("Serie y Número Factura"), QStringLiteral("SF.CODIGO, FV.NUMERO")},
            {QStringLiteral("Cód. Postal"), QStringLiteral("C.CODIGOPOSTAL")}};
}

// --- Printing -----------------------------------------------------------------------------------

int CodigoListadoResumenFacturas(int modo, int tipoListado)
{
    // The position in each table is the listing type, so the entries must follow
    // TiposListadoResumenFacturas.
    static const int porFactura[] = {8640, 8641, 8644, 8645, 8647};
    static const int porBase[] = {8650, 8651, 8654, 8655, 8657, 8659};
    // The limits 6 and 5 are the table lengths and must grow with them. Mode 1 with type 3 gives
    // 8655; type 5 outside mode 1 is past the end and gives 8640, the first entry.
    if (modo == 1)
        return tipoListado >= 0 && tipoListado < 6 ? porBase[tipoListado] : 8650;
    return tipoListado >= 0 && tipoListado < 5 ? porFactura[tipoListado] : 8640;
}

int CodigoHojaResumenFacturas(int modo, int tipoListado)
{
    // These numbers are not those of CodigoListadoResumenFacturas, even where they look alike: in
    // mode 1, 8654 is type 4 here but type 2 there. Outside mode 1, types 2 and 3 share the number
    // of type 0.
    static const int porFactura[] = {8640, 8641, 8640, 8640, 8644};
    static const int porBase[] = {8650, 8651, 8652, 8653, 8654, 8655};
    if (modo == 1)
        return tipoListado >= 0 && tipoListado < 6 ? porBase[tipoListado] : 8650;
    return tipoListado >= 0 && tipoListado < 5 ? porFactura[tipoListado] : 8640;
}

QString TextoSituacion(SituacionFacturas s)
{
    // The switch has no default, so a compiler can warn when a new state is added to the enum.
    // Todas, like any value not named, ends at the last return.
    switch (s) {
    case SituacionFacturas::Pendientes:
        return QStringLiteral("Situación: Pendientes de Cobro");
    case SituacionFacturas::Cobradas:
        return QStringLiteral("Situación: Cobradas");
    case SituacionFacturas::Parciales:
        return QStringLiteral("Situación: Parcialmente Cobradas");
    case SituacionFacturas::Todas:
        break;
    }
    return QStringLiteral("Situación: Todas");
}

// Copies the ranges of the selection into the criteria that are printed. The period, the user and
// the ordering text come from the options `o`, not from the selection, so the caller has to pass
// the dates it wants to show.
ArgumentosSeleccion ArgumentosListadoResumenFacturas(const SeleccionResumenFacturas &s,
                                                     const OpcionesListadoResumenFacturas &o)
{
    ArgumentosSeleccion a;
    a.Situacion = TextoSituacion(s.Situacion);
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + o.OrdenadoPor;
    a.Usuario = o.Usuario;
    a.FechaDesde = o.FechaDesde;
    a.FechaHasta = o.FechaHasta;
    a.CodigoClienteDesde = s.ClienteDesde;
    a.CodigoClienteHasta = s.ClienteHasta;
    a.NombreClienteDesde = s.NombreClienteDesde;
    a.NombreClienteHasta = s.NombreClienteHasta;
    a.CodigoSerieDesde = s.SerieFacturaDesde;
    a.CodigoSerieHasta = s.SerieFacturaHasta;
    // Both ends of the agents' range print, so the heading shows the range applied.
    a.CodigoAgenteDesde = s.AgenteDesde;
    a.NombreAgenteDesde = s.NombreAgenteDesde;
    a.CodigoAgenteHasta = s.AgenteHasta;
    // The name is left blank when the end code is empty, so the heading cannot show a name for a
    // bound that was not applied.
    a.NombreAgenteHasta = s.AgenteHasta.isEmpty() ? QString() : s.NombreAgenteHasta;
    a.CodigoFormaPagoDesde = s.FormaPagoDesde;
    a.CodigoFormaPagoHasta = s.FormaPagoHasta;
    a.NombreFormaPagoDesde = s.NombreFormaPagoDesde;
    a.NombreFormaPagoHasta = s.NombreFormaPagoHasta;
    a.CodigoGrupoClienteDesde = s.GrupoClienteDesde;
    a.CodigoGrupoClienteHasta = s.GrupoClienteHasta;
    a.NombreGrupoClienteDesde = s.NombreGrupoClienteDesde;
    a.NombreGrupoClienteHasta = s.NombreGrupoClienteHasta;
    a.CodigoTipoClienteDesde = s.TipoClienteDesde;
    a.CodigoTipoClienteHasta = s.TipoClienteHasta;
    a.NombreTipoClienteDesde = s.NombreTipoClienteDesde;
    a.NombreTipoClienteHasta = s.NombreTipoClienteHasta;
    // Takes the number of the listing, not the one from CodigoHojaResumenFacturas.
    a.TipoListado = CodigoListadoResumenFacturas(o.Modo, o.TipoListado);
    a.NumeroDesde = NumeroAcotado(s.FacturasDesde);
    a.NumeroHasta = NumeroAcotado(s.FacturasHasta);
    // The totalling choice matters only for the listing by customers. One flag at most is set:
    // choice 4 sets the customer type, while 0 and 1 set none because the listing then totals by
    // customer.
    if (o.TipoListado == 1) {
        switch (o.Totalizar) {
        case 2: a.TotalizarPorFormaPagoCliente = 1; break;
        case 3: a.TotalizarPorGrupoCliente = 1; break;
        case 4: a.TotalizarPorTipoCliente = 1; break;
        case 5: a.TotalizarPorCodigoPostal = 1; break;
        default: break;
        }
    }
    // Set for every listing type and totalling choice, outside the condition above.
    a.TotalizarPorFamilia = 1;
    return a;
}
