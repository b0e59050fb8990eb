/*
 * Builds the SQL for the collections situation screen and the small texts and codes that go with
 * it. The invoice views and the managed returns select from two stored procedures that share one
 * parameter list, written by `lineasProcedimiento` and bound by `AsignarParametrosSituacion`,
 * while the unmanaged returns read the movement tables directly. Each statement is put together in
 * a fixed sequence: select text, parameters, a first WHERE condition, the optional filters and
 * finally the ORDER BY. The functions keep no state apart from constant lists, so a result depends
 * on the arguments alone.
 */
#include "reports/cobros/situacioncobros/consultasituacioncobros.h"

#include <QSet>

namespace {

const QString kProc = QStringLiteral("PrBuscarSituacionFacturas.");

// Qualifies an output column with the invoice procedure's name; `kProc` already ends in the dot.
// The returns procedure has its own prefix inside `ConsultaDevoluciones`.
QString col(const char *salida)
{
    return kProc + QLatin1String(salida);
}

OpcionOrden tipo(const char *combo, const char *etiqueta, const char *ordenadoPor, const char *orderBy, int codigo)
{
    OpcionOrden o;
    o.Captions = {QString::fromUtf8(combo)};
    o.TipoListado = QString::fromUtf8(etiqueta);
    o.OrdenadoPor = QString::fromUtf8(ordenadoPor);
    o.OrderBy = QString::fromUtf8(orderBy);
    o.CodigoListado = codigo;
    return o;
}

} // namespace

// The position in this list is the value `TipoListado` carries, so moving or inserting an entry
// changes what an index means. The ORDER BY text is added to the statement as it stands and must
// name columns of `PrBuscarSituacionFacturas`.
const QList<OpcionOrden> &TiposListadoSituacion()
{
    static const QList<OpcionOrden> tipos = {
        tipo("  Simple de Clientes", "Simple de Clientes", "Cod Cliente",
             "ORDER BY PrBuscarSituacionFacturas.ParCodigoCliente, PrBuscarSituacionFacturas.ParFechaFactura", 1270),
        tipo("  Por Agente y Clientes", "Por Agente y Clientes", "Cod Agente Cliente, Cod Cliente",
             "ORDER BY PrBuscarSituacionFacturas.ParCodigoAgente, PrBuscarSituacionFacturas.ParCodigoCliente", 1273),
        tipo("  Por Fecha Factura y Clientes", "Por Fecha Factura y Clientes", "Fecha de Factura, Cod Cliente",
             "ORDER BY PrBuscarSituacionFacturas.ParFechaFactura, PrBuscarSituacionFacturas.ParCodigoCliente", 1277),
        tipo("  Por Fecha Vto. y Clientes", "Por Fecha Vto. y Clientes", "Fecha Vto. y Cod Cliente",
             "ORDER BY PrBuscarSituacionFacturas.ParFechaVto, PrBuscarSituacionFacturas.ParCodigoCliente", 1278),
        tipo("  Por Serie y Clientes", "Por Serie y Clientes", "Serie, Cod Cliente",
             "ORDER BY PrBuscarSituacionFacturas.ParCodigoSerie, PrBuscarSituacionFacturas.ParCodigoCliente, "
             "PrBuscarSituacionFacturas.ParNumeroFactura",
             1279),
        tipo("  Por Grupo de Clientes y Clientes", "Por Grupo de Clientes y Clientes", "Cod Grupo Cliente, Cod Cliente",
             "ORDER BY PrBuscarSituacionFacturas.ParCodigoGrupoCliente, PrBuscarSituacionFacturas.ParCodigoCliente",
             1270),
    };
    return tipos;
}

// An index outside the list, such as -1 for no selection, gives the first entry, so callers always
// get a usable order and code. The reference stays valid because the list is static.
const OpcionOrden &TipoListadoSituacion(int item)
{
    const auto &t = TiposListadoSituacion();
    return item >= 0 && item < t.size() ? t.at(item) : t.first();
}

// The SELECT and FROM part without any WHERE, which the caller adds. Every line but the last
// selected column ends in a comma, so a new column belongs before `FechaRecepcion`.
QStringList TextoSituacionCobros()
{
    QStringList l{QStringLiteral("SELECT")};
    const char *const salidas[] = {
        "ParCodigoCliente", "ParNombreCliente", "ParNumeroFactura", "ParNumeroVto", "ParNumeroDocumento",
        "ParFacturaVto", "ParImporte", "ParCobrado", "ParPendiente", "ParFechaVto", "ParDevolucion", "ParAgrupado",
        "ParCodigoAgente", "ParNombreAgente", "ParCodigoRuta", "ParNombreRuta", "ParCodigoZona", "ParNombreZona",
        "ParCodigoGrupoCliente", "ParNombreGrupoCliente", "ParCodigoTipoCliente", "ParNombreTipoCliente",
        "ParCodigoFormaPago", "ParNombreFormaPago", "ParCodigoSerie", "ParNombreSerie", "ParCodigoBancoRemesa",
        "ParNombreBancoRemesa", "ParCodigoCartera", "ParNombreCartera", "ParFechaFactura", "ParReferenciaAlbaran",
        "ParTotalFactura", "ParIdFactura", "ParMovimientoDevolucion", "ParEstado", "ParRemesa"};
    // The alias is the output name without its first three letters: `s + 3` turns `ParImporte`
    // into `Importe`, giving "  ParImporte As Importe,". A name put in this array must therefore
    // start with `Par`; columns whose alias follows another pattern are written out below.
    for (const char *s : salidas)
        l << QStringLiteral("  %1 As %2,").arg(QLatin1String(s), QLatin1String(s + 3));
    l << QStringLiteral("  ParIdDocumentoCobro As DocumentoCobro,") << QStringLiteral("  SUMATOTAL,")
      << QStringLiteral("  SUMACOBRADO,") << QStringLiteral("  DIFERENCIA,")
      << QStringLiteral("  parfechaRecepcion as FechaRecepcion");
    l << lineasProcedimiento(QStringLiteral("PrBuscarSituacionFacturas"));
    return l;
}

// Writes the FROM clause with the call's 21 parameters. Procedure arguments go by position, so the
// sequence must stay that of the procedure's declaration, and both procedures called through here
// have to accept the same list. Each name must also get its value in `AsignarParametrosSituacion`.
QStringList lineasProcedimiento(const QString &procedimiento)
{
    QStringList l{QStringLiteral("FROM %1(").arg(procedimiento)};
    const char *const parametros[] = {
        "ParClienteInicial", "ParClienteFinal", "ParAgenteInicial", "ParAgenteFinal", "ParRutaInicial", "ParRutaFinal",
        "ParZonaInicial", "ParZonaFinal", "ParGrupoClienteInicial", "ParGrupoClienteFinal", "ParTipoClienteInicial",
        "ParTipoClienteFinal", "ParFormaPagoInicial", "ParFormaPagoFinal", "ParFechaFacturaInicial",
        "ParFechaFacturaFinal", "ParFechaVtoInicial", "ParFechaVtoFinal", "ParSerieInicial", "ParSerieFinal"};
    // Parameters starting with `ParFecha` are wrapped in `f_StripTime`, the rest go in bare:
    // `ParFechaVtoInicial` becomes "  f_StripTime(:ParFechaVtoInicial)," and `ParSerieInicial`
    // becomes "  :ParSerieInicial,". The prefix alone decides, so a new date parameter needs it.
    for (const char *p : parametros) {
        const QString nombre = QLatin1String(p);
        l << (nombre.startsWith(QLatin1String("ParFecha")) ? QStringLiteral("  f_StripTime(:%1),").arg(nombre)
                                                            : QStringLiteral("  :%1,").arg(nombre));
    }
    l << QStringLiteral("  :ParEmpresa)");
    return l;
}

// Gives a value to each placeholder that `lineasProcedimiento` writes: fourteen range codes, four
// dates, two series and the company. The two lists must change together, or a placeholder is left
// without a value.
void AsignarParametrosSituacion(ConsultaLineas &c, const SeleccionSituacionCobros &s)
{
    // An empty code is bound as the empty text: the procedure takes it as the lowest or highest.
    auto codigo = [](const QString &v) { return v.isNull() ? QStringLiteral("") : v; };
    // Holds pointers to the texts of `s`, not copies; they are used only within this call, while
    // `s` is alive.
    const std::pair<const char *, const QString *> codigos[] = {
        {"ParClienteInicial", &s.ClienteDesde},         {"ParClienteFinal", &s.ClienteHasta},
        {"ParAgenteInicial", &s.AgenteDesde},           {"ParAgenteFinal", &s.AgenteHasta},
        {"ParRutaInicial", &s.RutaDesde},               {"ParRutaFinal", &s.RutaHasta},
        {"ParZonaInicial", &s.ZonaDesde},               {"ParZonaFinal", &s.ZonaHasta},
        {"ParGrupoClienteInicial", &s.GrupoClienteDesde}, {"ParGrupoClienteFinal", &s.GrupoClienteHasta},
        {"ParTipoClienteInicial", &s.TipoClienteDesde}, {"ParTipoClienteFinal", &s.TipoClienteHasta},
        {"ParFormaPagoInicial", &s.FormaPagoDesde},     {"ParFormaPagoFinal", &s.FormaPagoHasta}};
    for (const auto &[p, v] : codigos)
        c.asignar(QLatin1String(p), codigo(*v));
    // The procedure has no "all dates" switch among its parameters, so that choice is sent as a
    // range from 1900-01-01 to 9999-12-31. The dates held in the selection are then ignored,
    // whatever they contain.
    const QDate neutroDesde(1900, 1, 1), neutroHasta(9999, 12, 31);
    c.asignar(QStringLiteral("ParFechaFacturaInicial"),
              InicioDia(s.FechasFacturasTodasSN ? neutroDesde : s.FechaFacDesde));
    c.asignar(QStringLiteral("ParFechaFacturaFinal"), FinDia(s.FechasFacturasTodasSN ? neutroHasta : s.FechaFacHasta));
    c.asignar(QStringLiteral("ParFechaVtoInicial"), InicioDia(s.FechasVtosTodasSN ? neutroDesde : s.FechaVtoDesde));
    c.asignar(QStringLiteral("ParFechaVtoFinal"), FinDia(s.FechasVtosTodasSN ? neutroHasta : s.FechaVtoHasta));
    c.asignar(QStringLiteral("ParSerieInicial"), codigo(s.SerieDesde));
    c.asignar(QStringLiteral("ParSerieFinal"), codigo(s.SerieHasta));
    c.empresaProcedimiento(QStringLiteral("ParEmpresa"), s.ConsolidarEmpresas, s.Empresa, s.GrupoEmpresas);
}

// The statement for the invoice views. The procedure narrows by its parameters first; the
// conditions added here then work on the rows it returns.
ConsultaLineas ConsultaSituacionCobros(const SeleccionSituacionCobros &s)
{
    ConsultaLineas c(TextoSituacionCobros());
    AsignarParametrosSituacion(c, s);
    // Opens the WHERE with a condition that is always present, so each optional text after it can
    // start with AND whichever filters are chosen.
    c.agregar(QStringLiteral("WHERE (PrBuscarSituacionFacturas.ParIdFactura IS NOT NULL)"));
    // Pending means an outstanding amount other than zero, so negative amounts count as well;
    // collected means exactly zero. Any other value of `Visualizar` adds no condition and shows
    // both.
    if (s.Visualizar == VisualizarSituacion::Pendientes)
        c.agregar(QStringLiteral("AND (ParPendiente != 0)"));
    else if (s.Visualizar == VisualizarSituacion::Cobradas)
        c.agregar(QStringLiteral("AND (ParPendiente  = 0)"));
    if (!s.BancoRemesa.isEmpty())
        c.condicion(col("ParCodigoBancoRemesa"), QStringLiteral("="), QStringLiteral("ParBancoRemesa"), s.BancoRemesa);
    if (!s.Cartera.isEmpty())
        c.condicion(col("ParCodigoCartera"), QStringLiteral("="), QStringLiteral("ParCartera"), s.Cartera);
    // Agent and route are limited a second time here, on the procedure's output columns, although
    // their ranges were already passed as parameters. The other code ranges are applied only
    // through the parameters.
    c.rangoCodigos(col("ParCodigoAgente"), QStringLiteral("ParAgente"), s.AgenteDesde, s.AgenteHasta);
    c.rangoCodigos(col("ParCodigoRuta"), QStringLiteral("ParRuta"), s.RutaDesde, s.RutaHasta);
    c.rangoFechasSalvoTodas(s.FechasVtosTodasSN, col("ParFechaVto"), QStringLiteral("ParFechaVto"), s.FechaVtoDesde,
                            s.FechaVtoHasta);

    // Each view adds its own conditions on top of the common ones; a new enum value needs a case
    // here and in `TextoSituacion`.
    switch (s.TipoVisualizacion) {
    case VistaSituacion::VtosPendientes:
        // Null and 0 both count as having no collection document, so both have to be tested.
        c.agregar(QStringLiteral("AND ((PrBuscarSituacionFacturas.pariddocumentocobro is null) OR "
                                 "(PrBuscarSituacionFacturas.pariddocumentocobro = 0))"));
        // In SQL a comparison with null is not true, so these two lines drop rows with a null
        // `ParEstadoGiro` along with those in state X or P.
        c.agregar(QStringLiteral("AND (PrBuscarSituacionFacturas.ParEstadoGiro <> 'X')"));
        c.agregar(QStringLiteral("AND (PrBuscarSituacionFacturas.ParEstadoGiro <> 'P')"));
        break;
    case VistaSituacion::CarteraEnCurso:
        // Option 1 keeps state B with neither remittance nor return movement, option 2 keeps state
        // R with a remittance. Any other value takes both states together, and in that branch the
        // remittance column is not tested. The outer parentheses keep the OR from escaping the
        // preceding AND conditions.
        if (s.OpcionCarteraCurso == 1) {
            c.agregar(QStringLiteral("AND (PrBuscarSituacionFacturas.ParESTADO = 'B')"));
            c.agregar(QStringLiteral("AND (PrBuscarSituacionFacturas.ParREMESA IS NULL)"));
            c.agregar(QStringLiteral("AND (PrBuscarSituacionFacturas.ParMOVIMIENTODEVOLUCION IS NULL)"));
        } else if (s.OpcionCarteraCurso == 2) {
            c.agregar(QStringLiteral("AND (PrBuscarSituacionFacturas.ParESTADO = 'R')"));
            c.agregar(QStringLiteral("AND (PrBuscarSituacionFacturas.ParREMESA IS NOT NULL)"));
        } else {
            c.agregar(QStringLiteral("AND (((PrBuscarSituacionFacturas.ParESTADO = 'B') AND "
                                     "(PrBuscarSituacionFacturas.ParMOVIMIENTODEVOLUCION IS NULL)) OR "
                                     "(PrBuscarSituacionFacturas.ParESTADO = 'R'))"));
        }
        // Applies to all three options: a document already named as the origin of a collection
        // movement is left out. A row with a null document id matches no movement and stays.
        c.agregar(QStringLiteral("AND NOT EXISTS(SELECT DocumentoorigenCobro FROM MOVIMIENTOSCOBRO WHERE "
                                 "(DocumentoorigenCobro = PrBuscarSituacionFacturas.ParIDDOCUMENTOCOBRO))"));
        break;
    case VistaSituacion::CarteraEnRiesgo:
        c.agregar(QStringLiteral("AND (PrBuscarSituacionFacturas.ParESTADO = 'F')"));
        // Only option 2 looks at the date. The comparison is strict, so a due date equal to the
        // `InicioDia` value of `FechaActual` is excluded and later ones are kept.
        if (s.OpcionCarteraRiesgo == 2)
            c.condicion(col("ParFechaVto"), QStringLiteral(">"), QStringLiteral("ParFechaActual"),
                        InicioDia(s.FechaActual));
        break;
    // Neither view narrows the rows further here. The returns pages get their own statement from
    // `ConsultaDevoluciones`.
    case VistaSituacion::PorFacturas:
    case VistaSituacion::Devoluciones:
        break;
    }
    // Must be the last text added, since no condition may follow an ORDER BY. An unknown listing
    // type sorts like the first one.
    c.agregar(TipoListadoSituacion(s.TipoListado).OrderBy);
    return c;
}

// The switch has no default, which lets the compiler warn about an enum value without a caption; a
// value outside the enum gives a null text.
QString TextoSituacion(VistaSituacion vista)
{
    switch (vista) {
    case VistaSituacion::PorFacturas: return QStringLiteral("Vista por Facturas");
    case VistaSituacion::VtosPendientes: return QStringLiteral("Vtos Pendientes");
    case VistaSituacion::CarteraEnCurso: return QStringLiteral("Cartera En Curso");
    case VistaSituacion::Devoluciones: return QStringLiteral("Devoluciones");
    case VistaSituacion::CarteraEnRiesgo: return QStringLiteral("Cartera En Riesgo");
    }
    return {};
}

int CodigoListadoSituacion(int tipoListado)
{
    return TipoListadoSituacion(tipoListado).CodigoListado;
}

// Returns the ORDER BY text and the listing code for a returns page. The direction replaces `%1`,
// which stands only after the first column, so the remaining columns stay ascending. Page 0 with
// order 2, descending, gives "ORDER BY Movimientoscobro.IMPORTEDEVOLUCION DESC, Clientes.CODIGO,
// ..." and code 1284.
OrdenDevoluciones OrdenListadoDevoluciones(int pagina, int orden, bool descendente)
{
    const QString d = descendente ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // Anything outside 0 to 3 becomes 0 before it is used as an index; the four arrays below hold
    // exactly four entries each.
    if (orden < 0 || orden > 3)
        orden = 0;
    // The unmanaged returns (page 0) read the movements; the managed ones the returns procedure.
    // The texts carry no closing ";": the statement ends with them.
    if (pagina == 0) {
        static const char *const texto[] = {
            "ORDER BY Clientes.CODIGO %1, Movimientoscobro.FECHAMOVIMIENTO, Movimientoscobro.NUMEROMOVIMIENTO",
            "ORDER BY  LGFV.FechaVencimiento %1, Clientes.CODIGO, Movimientoscobro.NUMEROMOVIMIENTO",
            "ORDER BY Movimientoscobro.IMPORTEDEVOLUCION %1, Clientes.CODIGO, Movimientoscobro.FECHAMOVIMIENTO, "
            "Movimientoscobro.NUMEROMOVIMIENTO",
            "ORDER BY Movimientoscobro.FECHAMOVIMIENTO %1, Clientes.CODIGO, Movimientoscobro.NUMEROMOVIMIENTO"};
        // Runs parallel to `texto`: entry n is the code of order n, so the two arrays must be
        // reordered together. The codes themselves do not rise with the index.
        static const int codigo[] = {1283, 1285, 1284, 1286};
        return {QString::fromLatin1(texto[orden]).arg(d), codigo[orden]};
    }
    // The columns carry the returns procedure's name, so these texts work only with the statement
    // of the managed pages, just as the ones above work only with page 0.
    static const char *const texto[] = {
        "ORDER BY PrBuscarSituacionDEVOLUCIONES.ParCodigoCliente %1, PrBuscarSituacionDEVOLUCIONES.ParFechaVto",
        "ORDER BY PrBuscarSituacionDEVOLUCIONES.ParFechaVto %1, PrBuscarSituacionDEVOLUCIONES.ParCodigoCliente",
        "ORDER BY PrBuscarSituacionDEVOLUCIONES.ParImporte %1,PrBuscarSituacionDEVOLUCIONES.ParCodigoCliente,"
        "PrBuscarSituacionDEVOLUCIONES.ParFechaVto",
        ""};
    static const int codigo[] = {1280, 1282, 1281, 1280};
    // Order 3 has no text on these pages, and the test also avoids calling `arg` on a text without
    // `%1`, which Qt warns about. `ConsultaDevoluciones` answers an empty order by sorting on
    // `ParNumeroDocumento`.
    return {orden == 3 ? QString() : QString::fromLatin1(texto[orden]).arg(d), codigo[orden]};
}

// Gives the dataset names for printing: first the list, then a single name that is also one of the
// list in each of the three cases. The page number matters only for the returns view.
DatasetsImpresionSituacion DatasetsImpresion(VistaSituacion vista, int paginaDevoluciones)
{
    if (vista != VistaSituacion::Devoluciones)
        return {{QStringLiteral("tEmpresas"), QStringLiteral("qSituacionFacturasGrid")},
                QStringLiteral("qSituacionFacturasGrid")};
    if (paginaDevoluciones == 0)
        // Stored listings name page 0's query by the designer's short name or by its own.
        return {{QStringLiteral("tEmpresas"), QStringLiteral("qDevolucionesSinGestion"),
                 QStringLiteral("qDevolucionesSinGestionar")},
                QStringLiteral("qDevolucionesSinGestionar")};
    return {{QStringLiteral("tEmpresas"), QStringLiteral("qDevoluciones"), QStringLiteral("qTotalDevoluciones")},
            QStringLiteral("qDevoluciones")};
}

// Makes one tab per distinct invoice id, in the order the ids first appear, and stops at ten. Rows
// repeating an id are skipped and use up no place, so the result can be shorter than the input; no
// rows give no tabs.
QList<QPair<int, QString>> PestanasDocumentos(const QList<DocumentoFactura> &filas)
{
    QList<QPair<int, QString>> pestanas;
    QSet<int> vistos;
    for (const DocumentoFactura &f : filas) {
        if (pestanas.size() == 10)
            break;
        if (vistos.contains(f.Id))
            continue;
        vistos.insert(f.Id);
        const QString numero = QString::number(f.Numero);
        // The size is read before appending, so 5 means the sixth tab, the only one with series
        // and full number. With series A and number 1234 it reads "A/1234", the others "...34"; a
        // one-digit number such as 7 gives "...7".
        const QString caption = pestanas.size() == 5 ? f.Serie + QLatin1Char('/') + numero
                                                     : QStringLiteral("...") + numero.right(2);
        pestanas.append({f.Id, caption});
    }
    return pestanas;
}

// The result is never empty: a return gets the first text and anything else gets the last one. The
// remittance text is independent of both, so a remitted document that is no return shows the
// second and third texts together.
QString AvisoDocumento(bool devolucion, bool remesa)
{
    QString texto;
    if (devolucion)
        texto += QStringLiteral(" -Documento de Devolución- ");
    if (remesa)
        texto += QStringLiteral(" -Documento en Remesa- ");
    if (!devolucion)
        texto += QStringLiteral(" -Documento Cobro Varios- ");
    return texto;
}

// Here each alias is written out beside its column, because not all of them follow from the name:
// `ParIdDocumentosCobro` becomes `IdDocumentoCobro`, and `ParCodigoSerie` is selected twice, as
// `Serie` and as `CodigoSerie`. `DIFERENCIA` closes the list without a comma, so new pairs go into
// the array.
QStringList TextoDevoluciones()
{
    QStringList l{QStringLiteral("SELECT ")};
    const std::pair<const char *, const char *> salidas[] = {
        {"ParCodigoCliente", "CodigoCliente"},   {"ParNombreCliente", "NombreCliente"},
        {"ParNumeroDocumento", "NumeroDocumento"}, {"ParFacturaVto", "FacturaVto"},
        {"ParImporte", "Importe"},               {"ParCobrado", "Cobrado"},
        {"ParFechaVto", "FechaVto"},             {"ParFechaRemesa", "FechaRemesa"},
        {"ParEstado", "Estado"},                 {"ParObservaciones", "Observaciones"},
        {"ParCodigoSerie", "Serie"},             {"ParCodigoSerie", "CodigoSerie"},
        {"ParNombreSerie", "NombreSerie"},       {"ParCodigoAgente", "CodigoAgente"},
        {"ParNombreAgente", "NombreAgente"},     {"ParCodigoRuta", "CodigoRuta"},
        {"ParNombreRuta", "NombreRuta"},         {"ParCodigoZona", "CodigoZona"},
        {"ParNombreZona", "NombreZona"},         {"ParCodigoGrupoCliente", "CodigoGrupoCliente"},
        {"ParNombreGrupoCliente", "NombreGrupoCliente"}, {"ParCodigoTipoCliente", "CodigoTipoCliente"},
        {"ParNombreTipoCliente", "NombreTipoCliente"}, {"ParCodigoFormaPago", "CodigoFormaPago"},
        {"ParNombreFormaPago", "NombreFormaPago"}, {"ParCodigoBancoRemesa", "CodigoBancoRemesa"},
        {"ParNombreBancoRemesa", "NombreBancoRemesa"}, {"ParCodigoCartera", "CodigoCartera"},
        {"ParNombreCartera", "NombreCartera"},   {"ParIdDocumentosCobro", "IdDocumentoCobro"},
        {"SUMATOTAL", "SUMATOTAL"},              {"SUMACOBRADO", "SUMACOBRADO"}};
    for (const auto &[salida, alias] : salidas)
        l << QStringLiteral("  %1 As %2,").arg(QLatin1String(salida), QLatin1String(alias));
    l << QStringLiteral("  DIFERENCIA");
    l << lineasProcedimiento(QStringLiteral("PrBuscarSituacionDEVOLUCIONES"));
    return l;
}

// Builds the statement of one returns page: 0 reads the movements, any other number the returns
// procedure. `orden` is expected to be a complete ORDER BY for the same page, as
// `OrdenListadoDevoluciones` produces; when empty, a default for that page is used.
ConsultaLineas ConsultaDevoluciones(const SeleccionSituacionCobros &s, int pagina, const QString &orden)
{
    if (pagina == 0) {
        // One movement can join several due-date lines, and DISTINCT merges those that come out
        // equal. Lines with different `FechaVencimiento` remain separate rows, because that column
        // is selected. The left joins keep movements without a document or due-date line. The sort
        // columns of page 0 are all in this select list; many databases demand that with DISTINCT,
        // so a new order should respect it.
        ConsultaLineas c(QStringList{
            QStringLiteral("SELECT DISTINCT Movimientoscobro.FECHAMOVIMIENTO, Movimientoscobro.NUMEROMOVIMIENTO,"),
            QStringLiteral("  Movimientoscobro.IMPORTEDEVOLUCION, Movimientoscobro.IMPORTEMOVIMIENTO,"),
            QStringLiteral("  Movimientoscobro.GASTOSDEVDIRECTOS, Movimientoscobro.GASTOSDEVINDIRECTOS,"),
            QStringLiteral("  Movimientoscobro.ESTADO, Movimientoscobro.EMPRESA, Movimientoscobro.MOVIMIENTOORIGENDEVOLUCIO,"),
            QStringLiteral("  Movimientoscobro.DOCUMENTOORIGENCOBRO, Movimientoscobro.CLIENTEORIGEN,"),
            QStringLiteral("  Movimientoscobro.OBSERVACIONESDEVOLUCION, Clientes.NOMBRE, Clientes.CODIGO,"),
            QStringLiteral("  LGFV.FechaVencimiento as FechaVtoOrigenCobro"),
            QStringLiteral("FROM MOVIMIENTOSCOBRO Movimientoscobro"),
            QStringLiteral("  INNER JOIN CLIENTES Clientes ON (Movimientoscobro.CLIENTEORIGEN = Clientes.IDCLIENTES)"),
            QStringLiteral("  LEFT OUTER JOIN DOCUMENTOSCOBRO DC ON (Movimientoscobro.DOCUMENTOORIGENCOBRO = "
                           "DC.IDDOCUMENTOSCOBRO)"),
            QStringLiteral("  LEFT OUTER JOIN LINEASGIROSFACTURAVENTA LGFV ON (Movimientoscobro.DOCUMENTOORIGENCOBRO = "
                           "LGFV.DOCUMENTOCOBRO)"),
            QStringLiteral("WHERE (Movimientoscobro.ESTADO = 'D')")});
        // Consolidated: the unmanaged returns of every company of the session's group.
        c.empresas(QStringLiteral("Movimientoscobro.EMPRESA"), s.ConsolidarEmpresas, s.Empresa, s.GrupoEmpresas,
                   QStringLiteral("Empresa"), QStringLiteral("GrupoEmpresas"));
        // This is what makes a return unmanaged: no collection document refers to the movement in
        // its `MOVIMIENTODEVOLUCION`. As soon as one does, the row leaves this page.
        c.agregar(QStringLiteral("AND NOT EXISTS (SELECT 1 FROM DOCUMENTOSCOBRO D WHERE D.MOVIMIENTODEVOLUCION = "
                                 "Movimientoscobro.IDMOVIMIENTOSCOBRO)"));
        // Of the selection, this page uses only the company, the customer range and the due and
        // return dates. Agent, route, bank and the other filters have no effect on it.
        c.rangoCodigos(QStringLiteral("Clientes.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
        c.rangoFechasSalvoTodas(s.FechasVtosTodasSN, QStringLiteral("LGFV.FechaVencimiento"),
                                QStringLiteral("ParFechaVto"), s.FechaVtoDesde, s.FechaVtoHasta);
        // The return date is filtered on this page only; the procedure's parameters have no place
        // for it.
        c.rangoFechasSalvoTodas(s.FechasDevTodasSN, QStringLiteral("Movimientoscobro.FECHAMOVIMIENTO"),
                                QStringLiteral("ParFechaDev"), s.FechaDevDesde, s.FechaDevHasta);
        // The default matches order 0 ascending of `OrdenListadoDevoluciones`.
        c.agregar(orden.isEmpty() ? QStringLiteral("ORDER BY Clientes.CODIGO, Movimientoscobro.FECHAMOVIMIENTO, "
                                                   "Movimientoscobro.NUMEROMOVIMIENTO")
                                  : orden);
        return c;
    }
    ConsultaLineas c(TextoDevoluciones());
    // The procedure takes the same parameters as the invoice one, so the same binding serves both.
    AsignarParametrosSituacion(c, s);
    const QString proc = QStringLiteral("PrBuscarSituacionDEVOLUCIONES.");
    c.agregar(QStringLiteral("WHERE (PrBuscarSituacionDEVOLUCIONES.ParIdDocumentosCobro IS NOT NULL)"));
    // Page 1 shows returns still to be collected in part or in full, the other managed pages those
    // collected exactly. With an amount of 100, a collected 40 appears on page 1 and a collected
    // 100 on the other.
    c.agregar(pagina == 1 ? QStringLiteral("AND (ParImporte > ParCobrado)") : QStringLiteral("AND (ParImporte = ParCobrado)"));
    if (!s.BancoRemesa.isEmpty())
        c.condicion(proc + QStringLiteral("ParCodigoBancoRemesa"), QStringLiteral("="), QStringLiteral("ParBancoRemesa"),
                    s.BancoRemesa);
    if (!s.Cartera.isEmpty())
        c.condicion(proc + QStringLiteral("ParCodigoCartera"), QStringLiteral("="), QStringLiteral("ParCartera"), s.Cartera);
    // The bars of the returns pages filter them too.
    if (!s.BancoRemesaDevoluciones.isEmpty())
        c.condicion(proc + QStringLiteral("ParCodigoBancoRemesa"), QStringLiteral("="),
                    QStringLiteral("ParBancoRemesaDevoluciones"), s.BancoRemesaDevoluciones);
    // The returns bar has a parameter name of its own, so it can be bound beside the general
    // portfolio filter. Both conditions apply at once: two different codes leave no rows.
    if (!s.CarteraDevoluciones.isEmpty())
        c.condicion(proc + QStringLiteral("ParCodigoCartera"), QStringLiteral("="), QStringLiteral("ParCarteraDevoluciones"),
                    s.CarteraDevoluciones);
    c.rangoCodigos(proc + QStringLiteral("ParCodigoAgente"), QStringLiteral("ParAgente"), s.AgenteDesde, s.AgenteHasta);
    c.rangoCodigos(proc + QStringLiteral("ParCodigoRuta"), QStringLiteral("ParRuta"), s.RutaDesde, s.RutaHasta);
    // The due-date condition always applies here, whatever its box says.
    c.rangoFechas(proc + QStringLiteral("ParFechaVto"), QStringLiteral("ParFechaVto"), s.FechaVtoDesde, s.FechaVtoHasta);
    // Comes after all the filters, as nothing may follow the ORDER BY. This default is also what
    // an order without text, such as order 3 of the managed pages, ends up with.
    c.agregar(orden.isEmpty() ? QStringLiteral("ORDER BY PrBuscarSituacionDEVOLUCIONES.ParNumeroDocumento") : orden);
    return c;
}
