/*
 * Builds the two SQL statements behind the commission summary by invoice, the ordering they can
 * take, the summed totals and the record that heads a print. ConsultasResumenComisiones cuts both
 * stored texts after their WHERE line and puts the same conditions on each, so rows and totals
 * cover the same invoices. The ordering works on captions: the form keeps lists of them, and one
 * table turns them into columns. SumarTotalesResumenComisiones then adds up the opened totals rows
 * in memory, because an invoice shared by several agents comes back once per agent. No state is
 * kept between calls; everything arrives as arguments.
 */
#include "reports/comisiones/resumencomisiones/consultaresumencomisiones.h"

#include "core/modules/tdatosinformes.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <limits>

namespace {

// The collection state on the invoice's columns, with a tolerance of 0.5. A credit note takes the
// same rule on its negated amounts.
const char *const kCobradas =
    "AND (((FACTURASVENTA.TOTALFACTURA >= 0 AND (FACTURASVENTA.IMPORTECOBRADO >= FACTURASVENTA.TOTALFACTURA"
    " OR FACTURASVENTA.IMPORTECOBRADO >= FACTURASVENTA.TOTALFACTURA - 0.5))"
    " OR (FACTURASVENTA.TOTALFACTURA < 0 AND -FACTURASVENTA.IMPORTECOBRADO >= -FACTURASVENTA.TOTALFACTURA - 0.5))"
    " AND FACTURASVENTA.IMPORTECOBRADO <> 0)";
// The counterpart of kCobradas with the same 0.5 tolerance: an invoice of 100 is pending while
// less than 99.5 is collected, and a credit note of -100 while the collected amount is smaller
// than 99.5 in absolute value. An invoice of 0 with nothing collected counts as pending here,
// since 0 < 0.5, and the IMPORTECOBRADO <> 0 test keeps it out of kCobradas.
const char *const kPendientes =
    "AND ((FACTURASVENTA.TOTALFACTURA >= 0 AND ABS(FACTURASVENTA.IMPORTECOBRADO) < ABS(FACTURASVENTA.TOTALFACTURA - 0.5))"
    " OR (FACTURASVENTA.TOTALFACTURA < 0 AND ABS(FACTURASVENTA.IMPORTECOBRADO) < ABS(FACTURASVENTA.TOTALFACTURA + 0.5)))";

// Adds the selection's conditions to one statement. It runs once for the detail and once for the
// totals, so a new filter added here reaches both; added elsewhere, the printed sums would stop
// matching the rows. Both texts must therefore join the tables named here.
void condiciones(ConsultaLineas &c, const SeleccionResumenComisiones &s)
{
    auto rango = [&](bool todos, const char *columna, const char *parametro, const QString &desde,
                     const QString &hasta) {
        if (!todos)
            c.rangoCodigos(QLatin1String(columna), QLatin1String(parametro), desde, hasta);
    };
    rango(s.ClientesTodos, "CLIENTES.CODIGO", "ParCliente", s.ClienteDesde, s.ClienteHasta);
    rango(s.AgentesTodos, "AGENTESVENTA.CODIGO", "ParAgente", s.AgenteDesde, s.AgenteHasta);
    rango(s.FormaPagoTodos, "FORMASPAGO.CODIGO", "ParFormaPago", s.FormaPagoDesde, s.FormaPagoHasta);
    rango(s.GrupoCliTodos, "GRUPOSCLIENTES.CODIGO", "ParGrupoCliente", s.GrupoClienteDesde, s.GrupoClienteHasta);
    rango(s.TiposCliTodos, "TIPOSCLIENTES.CODIGO", "ParTipoCliente", s.TipoClienteDesde, s.TipoClienteHasta);
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("FACTURASVENTA.FECHAALTAFACTURA"),
                            QStringLiteral("ParFechaFactura"), s.FechaDesde, s.FechaHasta);
    c.rangoFechasSalvoTodas(s.FechasCobrosTodas, QStringLiteral("RESUMENVENTAAGENTES.FECHAULTIMOCOBRO"),
                            QStringLiteral("ParFechaCobro"), s.FechaCobroDesde, s.FechaCobroHasta);
    // Both fragments start with AND because they are appended behind the WHERE line the statement
    // keeps. Todas adds nothing.
    if (s.Cobro == CobroResumenComisiones::Cobradas)
        c.agregar(QLatin1String(kCobradas));
    else if (s.Cobro == CobroResumenComisiones::Pendientes)
        c.agregar(QLatin1String(kPendientes));
    // Invoice numbers are filtered only together with a series range. Each limit is optional: from
    // "100" with an empty upper box adds just NUMERO >= 100.
    if (!s.SeriesTodos) {
        c.rangoCodigos(QStringLiteral("SERIESFACTURAS.CODIGO"), QStringLiteral("ParSerie"), s.SerieFacturaDesde,
                       s.SerieFacturaHasta);
        if (!s.NumeroFacturaDesde.isEmpty())
            c.condicion(QStringLiteral("FACTURASVENTA.NUMERO"), QStringLiteral(">="), QStringLiteral("ParNumeroDesde"),
                        NumeroFacturaComisiones(s.NumeroFacturaDesde));
        if (!s.NumeroFacturaHasta.isEmpty())
            c.condicion(QStringLiteral("FACTURASVENTA.NUMERO"), QStringLiteral("<="), QStringLiteral("ParNumeroHasta"),
                        NumeroFacturaComisiones(s.NumeroFacturaHasta));
    }
}

} // namespace

int NumeroFacturaComisiones(const QString &texto)
{
    // Parsing at 64 bits lets a ten-digit entry through to the clamp; a direct int conversion
    // would fail and give 0. Blank or non-numeric text does give 0.
    const qlonglong n = texto.trimmed().toLongLong();
    return int(std::clamp<qlonglong>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

ConsultasResultado ConsultasResumenComisiones(const SeleccionResumenComisiones &s, const QStringList &textoDetalle,
                                              const QStringList &textoTotales, const QString &orderBy)
{
    ConsultasResultado r{ConsultaLineas(textoDetalle), ConsultaLineas(textoTotales)};
    // Cutting after the WHERE line drops conditions and order left in the text by an earlier run,
    // so the texts passed in may be the ones already applied. The caller must check valida before
    // using either statement.
    r.valida = r.filas.conservarHastaWhere() && r.totales.conservarHastaWhere();
    if (!r.valida)
        return r;
    condiciones(r.filas, s);
    condiciones(r.totales, s);
    // The order goes last, after the conditions, and only on the detail: the totals are summed in
    // memory, where row order does not matter.
    if (!orderBy.isEmpty())
        r.filas.agregar(orderBy);
    return r;
}

// Captions are the keys here. The entries returned by OrdenTipoListadoResumenComisiones and
// EntradaOrdenDeCampo must match them letter for letter, because OrderByResumenComisiones compares
// for equality and silently drops an entry it cannot find.
ColumnasOrdenacion ColumnasOrdenacionResumenComisiones()
{
    return {{QStringLiteral("Cod Agente"), QStringLiteral("AGENTESVENTA.CODIGO")},
            {QStringLiteral("Nombre Agente"), QStringLiteral("AGENTESVENTA.NOMBRE")},
            {QStringLiteral("Cod Serie Factura"), QStringLiteral("SERIESFACTURAS.CODIGO")},
            {QStringLiteral("Nombre Serie Factura"), QStringLiteral("SERIESFACTURAS.NOMBRE")},
            {QStringLiteral("Numero Factura"), QStringLiteral("FACTURASVENTA.NUMERO")},
            {QStringLiteral("Fecha Factura Venta"), QStringLiteral("FACTURASVENTA.FECHAALTAFACTURA")},
            {QStringLiteral("Cod Cliente"), QStringLiteral("CLIENTES.CODIGO")},
            {QStringLiteral("Nombre Cliente"), QStringLiteral("CLIENTES.NOMBRE")},
            {QStringLiteral("Cod Forma Pago"), QStringLiteral("FORMASPAGO.CODIGO")},
            {QStringLiteral("Nombre Forma Pago"), QStringLiteral("FORMASPAGO.NOMBRE")},
            {QStringLiteral("Cod Grupo Cliente"), QStringLiteral("GRUPOSCLIENTES.CODIGO")},
            {QStringLiteral("Nombre Grupo Cliente"), QStringLiteral("GRUPOSCLIENTES.NOMBRE")},
            {QStringLiteral("Cod Tipo Cliente"), QStringLiteral("TIPOSCLIENTES.CODIGO")},
            {QStringLiteral("Nombre Tipo Cliente"), QStringLiteral("TIPOSCLIENTES.NOMBRE")}};
}

// The order of the entries is the sort precedence. Any type other than 1 falls back to agent
// first.
QStringList OrdenTipoListadoResumenComisiones(int tipoListado)
{
    if (tipoListado == 1)
        return {QStringLiteral("Cod Serie Factura"), QStringLiteral("Numero Factura"), QStringLiteral("Cod Agente")};
    return {QStringLiteral("Cod Agente"), QStringLiteral("Cod Serie Factura"), QStringLiteral("Numero Factura")};
}

// The outer loop runs over the entries, so their order, not the table's, decides the precedence.
// "Cod Agente" and "Numero Factura" with descendente give "ORDER BY
// AGENTESVENTA.CODIGO,FACTURASVENTA.NUMERO DESC", where SQL applies DESC to the number and leaves
// the agent ascending.
QString OrderByResumenComisiones(const QStringList &entradas, bool descendente)
{
    QStringList columnas;
    const ColumnasOrdenacion tabla = ColumnasOrdenacionResumenComisiones();
    for (const QString &e : entradas)
        for (const auto &[caption, columna] : tabla)
            if (caption == e)
                columnas << columna;
    if (columnas.isEmpty())
        return {};
    return QStringLiteral("ORDER BY ") + columnas.join(QLatin1Char(','))
           + (descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

// Maps the field's name in the result set to a caption, not to a column, so the ORDER BY text
// still comes from the caption table alone. A field without an entry, such as TOTALFACTURA, yields
// an empty string, which the form answers with a notice.
QString EntradaOrdenDeCampo(const QString &campo)
{
    static const QHash<QString, QString> entradas = {
        {QStringLiteral("CODIGOAGENTE_FICHA"), QStringLiteral("Cod Agente")},
        {QStringLiteral("NOMBREAGENTE_FICHA"), QStringLiteral("Nombre Agente")},
        {QStringLiteral("CODIGOSERIEFACTURA_FICHA"), QStringLiteral("Cod Serie Factura")},
        {QStringLiteral("NUMERO"), QStringLiteral("Numero Factura")},
        {QStringLiteral("FECHAALTAFACTURA"), QStringLiteral("Fecha Factura Venta")},
        {QStringLiteral("CODIGOCLIENTE_FICHA"), QStringLiteral("Cod Cliente")},
        {QStringLiteral("NOMBRECLIENTE"), QStringLiteral("Nombre Cliente")},
        {QStringLiteral("CODIGOFORMAPAGO_FICHA"), QStringLiteral("Cod Forma Pago")},
        {QStringLiteral("NOMBREFORMAPAGO_FICHA"), QStringLiteral("Nombre Forma Pago")},
        {QStringLiteral("CODIGOGRUPOCLIENTE_FICHA"), QStringLiteral("Cod Grupo Cliente")},
        {QStringLiteral("NOMBREGRUPOCLIENTE_FICHA"), QStringLiteral("Nombre Grupo Cliente")},
        {QStringLiteral("CODIGOTIPOCLIENTE_FICHA"), QStringLiteral("Cod Tipo Cliente")},
        {QStringLiteral("NOMBRETIPOCLIENTE_FICHA"), QStringLiteral("Nombre Tipo Cliente")}};
    return entradas.value(campo);
}

// Each name is read from the totals rows and written to the totals record, so a field added here
// must exist in both.
QStringList CamposTotalResumenComisiones()
{
    return {QStringLiteral("TOTALBRUTO"),       QStringLiteral("TOTALBASE"),
            QStringLiteral("TOTALIVA"),         QStringLiteral("TOTALRECARGO"),
            QStringLiteral("DESCUENTOPRONTOPAGO"), QStringLiteral("IMPORTEDESCUENTOPRONTOPAG"),
            QStringLiteral("INCREMENTOFINANCIACION"), QStringLiteral("IMPORTEINCREMENTOFINANCIA"),
            QStringLiteral("TOTALPORTES"),      QStringLiteral("TOTALGASTOS"),
            QStringLiteral("TOTALFACTURA"),     QStringLiteral("IMPORTERETENCION"),
            QStringLiteral("IMPORTEDTOCOMERCIALPIE"), QStringLiteral("TOTALANTICIPO"),
            QStringLiteral("IMPORTECOBRADO"),   QStringLiteral("TOTALCOSTE"),
            QStringLiteral("PENDIENTECOBRO"),   QStringLiteral("TOTALBASEIMPONIBLE")};
}

// Invoice A/15 of 100 shared by two agents with bases of 60 and 40 comes as two rows: TOTALFACTURA
// adds 100 once, while TOTALBASEIMPONIBLE adds 60 + 40. The set of series and number pairs
// recognises a repeated invoice wherever it appears, so the rows need no particular order.
void SumarTotalesResumenComisiones(data::DataSet &totales, data::DataSet &registro)
{
    const QStringList campos = CamposTotalResumenComisiones();
    const QString base = QStringLiteral("TOTALBASEIMPONIBLE");
    QHash<QString, double> sumas;
    QSet<QPair<QString, int>> facturas;
    bool filas = false;
    for (totales.first(); !totales.eof(); totales.next()) {
        filas = true;
        const QPair<QString, int> factura{totales.fieldByName(QStringLiteral("CODIGOSERIEFACTURA_FICHA"))->asString(),
                                          totales.fieldByName(QStringLiteral("NUMERO"))->asInteger()};
        // The invoice's amounts once, however many agents share it; the base of every agent.
        const bool nueva = !facturas.contains(factura);
        // Inserted after the contains test; the other way round no invoice would count as new.
        facturas.insert(factura);
        for (const QString &c : campos)
            if (c == base || nueva)
                sumas[c] += totales.fieldByName(c)->asFloat();
    }
    registro.close();
    registro.open();
    // One record is posted even when there were no rows; its fields are then left unassigned
    // instead of set to 0.
    registro.append();
    if (filas)
        for (const QString &c : campos)
            registro.fieldByName(c)->setAsFloat(sumas.value(c));
    registro.post();
}

int CodigoListadoResumenComisiones(int tipoListado)
{
    return tipoListado == 1 ? 8952 : 8950;
}

QString SituacionResumenComisiones(CobroResumenComisiones c)
{
    // Todas leaves the switch for the final return, which also covers a value outside the enum.
    switch (c) {
    case CobroResumenComisiones::Pendientes:
        return QStringLiteral("Facturas Pendientes de Cobro");
    case CobroResumenComisiones::Cobradas:
        return QStringLiteral("Solo Facturas Cobradas");
    case CobroResumenComisiones::Todas:
        break;
    }
    return QStringLiteral("Todas las Facturas");
}

// Turns the selection and the listing index (0 or 1) into the record for the print; TipoListado
// receives the printed code, not the index.
ArgumentosSeleccion ArgumentosResumenComisiones(const SeleccionResumenComisiones &s, int tipoListado,
                                                const QString &usuario)
{
    ArgumentosSeleccion a;
    a.TipoOrdenacion = tipoListado == 1 ? QStringLiteral("Por Factura / Agente") : QStringLiteral("Por Agente / Factura");
    a.Situacion = SituacionResumenComisiones(s.Cobro);
    a.Usuario = usuario;
    a.FechaDesde = InicioDia(s.FechaDesde);
    a.FechaHasta = InicioDia(s.FechaHasta);
    // The targets are written only for an applied range and otherwise keep their initial state.
    // Codes and names go through the same flag, so a name is not printed without its code range.
    auto rango = [](bool todos, const QString &d, const QString &h, QString &ad, QString &ah) {
        if (!todos) {
            ad = d;
            ah = h;
        }
    };
    rango(s.ClientesTodos, s.ClienteDesde, s.ClienteHasta, a.CodigoClienteDesde, a.CodigoClienteHasta);
    rango(s.ClientesTodos, s.NombreClienteDesde, s.NombreClienteHasta, a.NombreClienteDesde, a.NombreClienteHasta);
    rango(s.SeriesTodos, s.SerieFacturaDesde, s.SerieFacturaHasta, a.CodigoSerieDesde, a.CodigoSerieHasta);
    rango(s.AgentesTodos, s.AgenteDesde, s.AgenteHasta, a.CodigoAgenteDesde, a.CodigoAgenteHasta);
    rango(s.AgentesTodos, s.NombreAgenteDesde, s.NombreAgenteHasta, a.NombreAgenteDesde, a.NombreAgenteHasta);
    rango(s.FormaPagoTodos, s.FormaPagoDesde, s.FormaPagoHasta, a.CodigoFormaPagoDesde, a.CodigoFormaPagoHasta);
    rango(s.FormaPagoTodos, s.NombreFormaPagoDesde, s.NombreFormaPagoHasta, a.NombreFormaPagoDesde,
          a.NombreFormaPagoHasta);
    rango(s.GrupoCliTodos, s.GrupoClienteDesde, s.GrupoClienteHasta, a.CodigoGrupoClienteDesde,
          a.CodigoGrupoClienteHasta);
    rango(s.GrupoCliTodos, s.NombreGrupoClienteDesde, s.NombreGrupoClienteHasta, a.NombreGrupoClienteDesde,
          a.NombreGrupoClienteHasta);
    rango(s.TiposCliTodos, s.TipoClienteDesde, s.TipoClienteHasta, a.CodigoTipoClienteDesde,
          a.CodigoTipoClienteHasta);
    rango(s.TiposCliTodos, s.NombreTipoClienteDesde, s.NombreTipoClienteHasta, a.NombreTipoClienteDesde,
          a.NombreTipoClienteHasta);
    a.TipoListado = CodigoListadoResumenComisiones(tipoListado);
    a.TotalizarPorFamilia = 1;
    return a;
}
