/*
 * Prints a sales summary with one row per group (family, brand, agent, article and others) over a
 * set of invoices or delivery notes. Inicializar comes first: it reads the lines of each document
 * in an open id query, adds them up by group id in m_acumulados and builds the layout. Preparar
 * and Previsualizar then turn those sums into the rows of qnMTDetalle and the single row of
 * qnMTTotalesGenerales, once per Inicializar, before the engine makes pages. kAgrupaciones and
 * CamposSumados tie the stages together by position and by column name.
 */
#include "reports/comun/hojaresumen/tformqrresumenventasagrupado.h"

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/informes/origenesinforme.h"
#include "core/modules/disenocampos.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tibdatosventas.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "reports/comun/disenoencodigo.h"

#include <algorithm>

namespace {

// A grouping: radio item, id column, code and name columns, subtitle and the name of the
// group of lines without one.
struct Agrupacion
{
    const char *item;
    // Names both a column of the line query and an Integer field of qnMTDetalle, so sqlLineas has
    // to return it.
    const char *id;
    const char *codigo;
    const char *nombre;
    const char *subtitulo;
    // Empty for articles, because Agrupar does not use it in that grouping.
    const char *sinGrupo;
};

// The position here is the value of TipoAgrupacion. It must match the cases of sqlLineas, the
// limit 7 in the clamps and the test for 7 in Agrupar; a new or moved entry means changing them
// all.
const Agrupacion kAgrupaciones[] = {
    {" Familias", "IDFAMILIASARTICULOS", "CODIGOFAMILIA", "NOMBREFAMILIA", "Por Familias", "Sin Familia"},
    {" Actividades", "IDACTIVIDADESARTICULOS", "CODIGOACTIVIDAD", "NOMBREACTIVIDAD", "Por Actividades de Artículos",
     "Sin Actividad"},
    {" Marcas", "IDMARCAS", "CODIGOMARCA", "NOMBREMARCA", "Por Marcas", "Sin Marca"},
    {" Gamas", "IDGAMAS", "CODIGOGAMA", "NOMBREGAMA", "Por Gamas", "Sin Gama"},
    {" Agentes", "IDAGENTESVENTA", "CODIGOAGENTE", "NOMBREAGENTE", "Por Agentes de Venta", "Sin Agente"},
    {" Zonas", "IDZONAS", "CODIGOZONA", "NOMBREZONA", "Por Zonas", "Sin Zona"},
    {" Rutas", "IDRUTAS", "CODIGORUTA", "NOMBRERUTA", "Por Rutas", "Sin Ruta"},
    {" Artículos", "IDARTICULOS", "CODIGOARTICULO", "NOMBREARTICULO", "Por Artículos", ""},
};

// An index out of range falls on the nearest end: -1 gives families, 12 gives articles.
const Agrupacion &agrupacion(int i)
{
    return kAgrupaciones[std::clamp(i, 0, 7)];
}

// For the texts with accents, such as "Artículos", which Latin-1 decoding of these UTF-8 literals
// would garble.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// The order matters as well as the names. Agrupar takes positions 0 and 1 as the two stock
// quantities, 3 as the cost and 13 as the line amount, and its array of totals has room for
// exactly these 16 fields.
const QStringList &TFormQRResumenVentasAgrupado::CamposSumados()
{
    static const QStringList l = {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "PRECIO", "PRECIOMEDIOCOSTE", "PRECIODIVISA",
                                  "PORCENTAJEIVA", "PORCENTAJERECARGO", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOS",
                                  "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTELINEA",
                                  "BASECOMISION", "IMPORTECOMISIONES"};
    return l;
}

// The texts come in table order, so the index of the chosen item can be passed to Inicializar as
// `Agrupar`.
QStringList TFormQRResumenVentasAgrupado::ItemsAgrupacion()
{
    QStringList l;
    for (const Agrupacion &a : kAgrupaciones)
        l << u(a.item);
    return l;
}

// The fields are defined once, here, for every grouping, so choosing another one later needs no
// change in the tables. Both tables have this object as parent and are destroyed with it.
TFormQRResumenVentasAgrupado::TFormQRResumenVentasAgrupado(QObject *parent)
    : QObject(parent),
      qnMTDetalle(new TqnRxMemoryData(this)),
      qnMTTotalesGenerales(new TqnRxMemoryData(this)),
      m_origenes(std::make_unique<OrigenesInforme>())
{
    setObjectName(QStringLiteral("FormQRResumenVentasAgrupado"));
    qnMTDetalle->setObjectName(QStringLiteral("qnMTDetalle"));
    qnMTTotalesGenerales->setObjectName(QStringLiteral("qnMTTotalesGenerales"));
    prepararTabla(*qnMTDetalle, true);
    prepararTabla(*qnMTTotalesGenerales, false);
}

TFormQRResumenVentasAgrupado::~TFormQRResumenVentasAgrupado() = default;

// Both tables get the summed fields plus profit and its percentage. The detail table also gets the
// quantity, the ids of the last line added and the id, code and name of all eight groupings, of
// which a given run fills one set.
void TFormQRResumenVentasAgrupado::prepararTabla(TqnRxMemoryData &t, bool detalle)
{
    for (const QString &c : CamposSumados())
        t.addField(c, data::FieldType::Float);
    t.addField(QStringLiteral("BENEFICIO"), data::FieldType::Float);
    t.addField(QStringLiteral("BENCOM"), data::FieldType::Float);
    if (!detalle)
        return;
    t.addField(QStringLiteral("CANTIDAD"), data::FieldType::Float);
    for (const char *c : {"IDLINEA", "DOCUMENTO", "ARTICULO", "IVA", "IDARTICULOS"})
        t.addField(QLatin1String(c), data::FieldType::Integer);
    for (const Agrupacion &a : kAgrupaciones) {
        // IDARTICULOS was already added with the fixed integer fields above; adding it again would
        // duplicate the name.
        if (QLatin1String(a.id) != QLatin1String("IDARTICULOS"))
            t.addField(QLatin1String(a.id), data::FieldType::Integer);
        // Articles have longer codes and names than the other groups: 18 and 50 characters against
        // 4 and 35.
        const bool articulo = QLatin1String(a.codigo) == QLatin1String("CODIGOARTICULO");
        t.addField(QLatin1String(a.codigo), data::FieldType::String, articulo ? 18 : 4);
        t.addField(QLatin1String(a.nombre), data::FieldType::String, articulo ? 50 : 35);
    }
}

// Builds the query for the lines of one document from three parts that vary: the line table (LFV
// or LAV), the group's columns and the joins that reach the group. It depends on EsFactura and
// TipoAgrupacion, so both must be set before the call.
QStringList TFormQRResumenVentasAgrupado::sqlLineas() const
{
    const QString t = EsFactura ? QStringLiteral("LFV") : QStringLiteral("LAV");
    QStringList l;
    // The line id has to stay first: acumularDocumento reads it by position, as its name differs
    // between invoices and delivery notes.
    l << (EsFactura ? QStringLiteral("SELECT LFV.IDLINEASFACTURAVENTA,") : QStringLiteral("SELECT LAV.IDLINEASALBARANVENTA,"));
    for (const char *c : {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "PRECIO", "PRECIODIVISA", "PORCENTAJEIVA",
                          "PORCENTAJERECARGO", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOS", "IMPORTEIVA",
                          "IMPORTERECARGO", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTELINEA", "BASECOMISION"})
        l << t + QLatin1Char('.') + QLatin1String(c) + QLatin1Char(',');
    if (EsFactura)
        l << QStringLiteral("LFV.IMPORTECOMISIONES,") << QStringLiteral("LFV.PRECIOMEDIOCOSTE,")
          << QStringLiteral("LFV.FACTURAVENTA,");
    else
        l << QStringLiteral("LAV.PRECIOMEDIOCOSTE,") << QStringLiteral("LAV.IMPORTECOMISIONES,")
          << QStringLiteral("LAV.ALBARANVENTA,");
    // A.IdArticulos is selected for every grouping, and it also serves as the group id when
    // grouping by article.
    l << t + QStringLiteral(".ARTICULO,") << t + QStringLiteral(".IVA,") << QStringLiteral("A.IdArticulos,")
      << QStringLiteral("A.DobleStock,");
    // Outer joins keep the lines whose article has no family. Their group id comes back null and
    // they end up in "Sin Familia" instead of vanishing from the totals.
    const QStringList familia{QStringLiteral("LEFT OUTER JOIN FamiliasArticulos FA"),
                              QStringLiteral("ON (A.Familia = FA.IdFamiliasArticulos)")};
    const QStringList documento =
        EsFactura ? QStringList{QStringLiteral("INNER JOIN FacturasVenta FV"),
                                QStringLiteral("ON (LFV.FacturaVenta = FV.IdFacturasVenta)")}
                  : QStringList{QStringLiteral("INNER JOIN AlbaranesVenta AV"),
                                QStringLiteral("ON (LAV.AlbaranVenta = AV.IdAlbaranesVenta)")};
    const QStringList cliente = EsFactura ? QStringList{QStringLiteral("INNER JOIN Clientes C"),
                                                        QStringLiteral("ON (FV.Cliente = C.IdClientes)")}
                                          : QStringList{QStringLiteral("INNER JOIN Clientes C"),
                                                        QStringLiteral("ON (AV.Cliente = C.IdClientes)")};
    // Each entry of `columnas` ends in a comma except the last, since FROM follows it directly.
    QStringList columnas, uniones;
    switch (TipoAgrupacion) {
    case 0:
        columnas = {"FA.IdFamiliasArticulos,", "FA.Codigo as CodigoFamilia,", "FA.Nombre as NombreFamilia"};
        uniones = familia;
        break;
    // An article has no activity of its own here; it is reached through the family, so the family
    // join must come first.
    case 1:
        columnas = {"AA.IdActividadesArticulos,", "AA.Codigo as CodigoActividad,", "AA.Nombre as NombreActividad"};
        uniones = familia + QStringList{"LEFT OUTER JOIN ActividadesArticulos AA",
                                        "ON (FA.Actividad = AA.IdActividadesArticulos)"};
        break;
    case 2:
        columnas = {"Marcas.IdMarcas,", "Marcas.Codigo as CodigoMarca,", "Marcas.Nombre as NombreMarca"};
        uniones = {"LEFT OUTER JOIN Marcas", "ON (A.Marca = Marcas.IdMarcas)"};
        break;
    case 3:
        columnas = {"Gamas.IdGamas,", "Gamas.Codigo as CodigoGama,", "Gamas.Nombre as NombreGama"};
        uniones = {"LEFT OUTER JOIN Gamas", "ON (A.Gama = Gamas.IdGamas)"};
        break;
    // For delivery notes the condition AgentePrincipal = 1 sits in the join and not in the WHERE,
    // so a note without main agent keeps its lines, with a null agent.
    case 4:
        columnas = {"AgentesVenta.IdAgentesVenta,", "AgentesVenta.Codigo as CodigoAgente,",
                    "AgentesVenta.Nombre as NombreAgente"};
        // The document's main agent; for invoices the agent who collects it.
        uniones = documento
                  + (EsFactura ? QStringList{"LEFT OUTER JOIN AgentesVenta",
                                             "ON (FV.AGENTEENCARGADOCOBRO = AgentesVenta.IdAgentesVenta)"}
                               : QStringList{"LEFT OUTER JOIN AgentesAlbaranesVenta AAV",
                                             "ON ((AV.IdAlbaranesVenta = AAV.AlbaranVenta) AND (AAV.AgentePrincipal = 1))",
                                             "LEFT OUTER JOIN AgentesVenta",
                                             "ON (AAV.AGENTEVENTA = AgentesVenta.IdAgentesVenta)"});
        break;
    case 5:
        columnas = {"Zonas.IdZonas,", "Zonas.Codigo as CodigoZona,", "Zonas.Nombre as NombreZona"};
        uniones = documento + cliente + QStringList{"LEFT OUTER JOIN Zonas", "ON (C.Zona = Zonas.IdZonas)"};
        break;
    case 6:
        // A customer on several routes brings each of its lines once per route.
        columnas = {"Rutas.IdRutas,", "Rutas.Codigo as CodigoRuta,", "Rutas.Nombre as NombreRuta"};
        uniones = documento + cliente
                  + QStringList{"LEFT OUTER JOIN ClientesRutas CC", "ON (C.IdClientes = CC.Cliente)",
                                "LEFT OUTER JOIN Rutas", "ON (CC.Ruta = Rutas.IdRutas)"};
        break;
    // Grouping by article needs no id column of its own, as A.IdArticulos is already among the
    // common ones. The document and customer joins add no columns, but being inner joins they
    // leave out lines that lack either.
    default:
        columnas = {"A.Codigo as CodigoArticulo,", "A.Nombre as NombreArticulo"};
        uniones = documento + cliente;
        break;
    }
    l << columnas;
    // The article join comes before `uniones`, whose conditions refer to A. As an inner join, it
    // leaves out lines without an article.
    if (EsFactura)
        l << QStringLiteral("FROM LineasFacturaVenta LFV") << QStringLiteral("INNER JOIN Articulos A")
          << QStringLiteral("ON (LFV.Articulo = A.IdArticulos)");
    else
        l << QStringLiteral("FROM LineasAlbaranVenta LAV") << QStringLiteral("INNER JOIN Articulos A")
          << QStringLiteral("ON (LAV.Articulo = A.IdArticulos)");
    l << uniones;
    l << (EsFactura ? QStringLiteral("WHERE LFV.FacturaVenta = :ParIdDocumento")
                    : QStringLiteral("WHERE LAV.AlbaranVenta = :ParIdDocumento"));
    return l;
}

// Adds the lines of one document to m_acumulados, which keeps growing from one document to the
// next: 100 for family 5 in one invoice and 50 in another give a single entry of 150. The query is
// closed first because it still has the previous document's parameter, and closed again at the
// end.
void TFormQRResumenVentasAgrupado::acumularDocumento(TqnIBQuery &q, int idDocumento)
{
    const Agrupacion &a = agrupacion(TipoAgrupacion);
    q.close();
    q.setParam(QStringLiteral("ParIdDocumento"), idDocumento);
    q.open();
    const QStringList &sumados = CamposSumados();
    for (q.first(); !q.eof(); q.next()) {
        // A line without group counts under id 0.
        data::Field *idCampo = q.fieldByName(QLatin1String(a.id));
        const int id = idCampo->isNull() ? 0 : idCampo->asInteger();
        auto fila = std::find_if(m_acumulados.begin(), m_acumulados.end(),
                                 [id](const Acumulado &x) { return x.idGrupo == id; });
        if (fila == m_acumulados.end()) {
            m_acumulados.push_back(Acumulado{});
            // push_back may move the elements, so the iterator is taken again.
            fila = m_acumulados.end() - 1;
            fila->idGrupo = id;
        }
        // The sums follow the positions of CamposSumados, and Agrupar reads them back in the same
        // order.
        for (int i = 0; i < sumados.size(); ++i)
            fila->sumas[i] += q.fieldByName(sumados[i])->asFloat();
        // From here on the values are overwritten, not added: the entry keeps those of the last
        // line read for the group.
        fila->idLinea = q.field(0)->asInteger();
        fila->documento = q.fieldByName(EsFactura ? QStringLiteral("FACTURAVENTA") : QStringLiteral("ALBARANVENTA"))
                              ->asInteger();
        fila->articulo = q.fieldByName(QStringLiteral("ARTICULO"))->asInteger();
        fila->iva = q.fieldByName(QStringLiteral("IVA"))->asInteger();
        fila->idArticulos = q.fieldByName(QStringLiteral("IDARTICULOS"))->asInteger();
        fila->dobleStock = q.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger();
        data::Field *codigo = q.fieldByName(QLatin1String(a.codigo));
        // A null code stays a null QVariant, which is how Agrupar tells a line without group from
        // a group whose code is an empty text.
        fila->codigo = codigo->isNull() ? QVariant() : QVariant(codigo->asString());
        fila->nombre = q.fieldByName(QLatin1String(a.nombre))->asString();
    }
    q.close();
}

// Reads the data and builds the layout, but leaves the grouping to agruparUnaVez. It can be called
// again for another listing or grouping: the flag is raised, the sums are emptied and the layout
// is replaced. Inside it the parameter `Agrupar` hides the method of that name.
void TFormQRResumenVentasAgrupado::Inicializar(int Listado, int Agrupar)
{
    PrimeraVez = true;
    // Set before the query is built, because sqlLineas chooses its columns and joins by it.
    TipoAgrupacion = std::clamp(Agrupar, 0, 7);
    const Agrupacion &a = agrupacion(TipoAgrupacion);
    m_subtitulo = u(a.subtitulo);
    // Listing 8600 is the one over delivery notes; any other number is treated as invoices.
    EsFactura = Listado != 8600;
    m_titulo = EsFactura ? QStringLiteral("RESUMEN DE FACTURAS") : QStringLiteral("RESUMEN DE ALBARANES");
    // Without this, the sums of an earlier call would be added to the new ones.
    m_acumulados.clear();

    // The ids: the collections module's open invoice query for these invoice listings, else the
    // sales module's id query in its order.
    const bool deCobros = Listado == 8640 || Listado == 8641 || Listado == 8644 || Listado == 8645 || Listado == 8647;
    data::DataSet *ids = nullptr;
    QString campoId = QStringLiteral("IDHOJARESUMEN");
    if (deCobros && DatosCobros) {
        ids = DatosCobros->qFacturasVenta;
        campoId = QStringLiteral("IDFACTURASVENTA");
    } else if (IBDatosVentas) {
        ids = IBDatosVentas->IBQIDHojaResumen;
    }
    // With no open id query or no session nothing is read, and the report is still built with no
    // groups; Diseno marks the layout to print when empty.
    if (ids && ids->isActive() && DatosSesion) {
        TqnIBQuery lineas;
        lineas.setDatabase(DatosSesion->BaseDatosTessara);
        lineas.setTransaction(DatosSesion->IBTransaccion);
        // The statement is the same for all the documents; just the parameter changes at each turn
        // of the loop.
        lineas.setSql(sqlLineas());
        // This walks the module's own query, not a copy, and leaves it at its end.
        for (ids->first(); !ids->eof(); ids->next())
            acumularDocumento(lineas, ids->fieldByName(campoId)->asInteger());
    }
    // Comes last because the layout copies the title, the subtitle and the group's column names
    // set above.
    construirDiseno();
}

// Turns the sums by id into rows by code, filling both tables from its arguments alone. Groups
// with different ids but the same code become one row: ids 5 and 9, both with code "01" and
// amounts 100 and 50, give a row of 150 that keeps the id and name of the one added later. The
// list arrives by value, so sorting it leaves the caller's in its order.
void TFormQRResumenVentasAgrupado::Agrupar(std::vector<Acumulado> acumulados, int agrupacionElegida,
                                            TqnRxMemoryData &detalle, TqnRxMemoryData &totales)
{
    const Agrupacion &a = agrupacion(agrupacionElegida);
    const bool articulos = agrupacionElegida == 7;
    const QStringList &sumados = CamposSumados();
    // Rows with the same code must be adjacent for the loop below to join them. The sort is
    // stable, so those with equal codes keep the order in which they were first read, and that
    // decides whose id and name remain. A null code compares as empty text and goes first.
    std::stable_sort(acumulados.begin(), acumulados.end(), [](const Acumulado &x, const Acumulado &y) {
        return x.codigo.toString().compare(y.codigo.toString(), Qt::CaseInsensitive) < 0;
    });
    detalle.close();
    detalle.open();
    detalle.emptyTable();
    QString anterior;
    bool pendiente = false;
    for (const Acumulado &r : acumulados) {
        const QString codigo = r.codigo.toString();
        // `pendiente` is needed besides the comparison: `anterior` starts empty, so a first group
        // with an empty code would otherwise be taken for a repeat with no row to edit.
        if (!pendiente || codigo != anterior) {
            if (pendiente)
                detalle.post();
            detalle.append();
            pendiente = true;
            anterior = codigo;
        } else {
            detalle.edit();
        }
        auto campo = [&detalle](const QString &n) { return detalle.fieldByName(n); };
        campo(QStringLiteral("IDLINEA"))->setAsInteger(r.idLinea);
        // The two stocks are added before the rest because CANTIDAD, just below, copies one of
        // these running sums.
        for (int i : {0, 1})
            campo(sumados[i])->setAsFloat(campo(sumados[i])->asFloat() + r.sumas[i]);
        // The quantity of the group follows the last row grouped: its second stock when that
        // article keeps two, else its first.
        campo(QStringLiteral("CANTIDAD"))
            ->setAsFloat(campo(r.dobleStock != 0 ? sumados[1] : sumados[0])->asFloat());
        for (int i = 2; i < sumados.size(); ++i)
            campo(sumados[i])->setAsFloat(campo(sumados[i])->asFloat() + r.sumas[i]);
        campo(QStringLiteral("DOCUMENTO"))->setAsInteger(r.documento);
        campo(QStringLiteral("ARTICULO"))->setAsInteger(r.articulo);
        campo(QStringLiteral("IVA"))->setAsInteger(r.iva);
        campo(QStringLiteral("IDARTICULOS"))->setAsInteger(r.idArticulos);
        // Fills the id field of the chosen grouping; those of the other groupings are left unset.
        campo(QLatin1String(a.id))->setAsInteger(r.idGrupo);
        // A line without group gets an empty code and a name such as "Sin Familia". Articles are
        // excepted and keep what the query returned.
        if (r.codigo.isNull() && !articulos) {
            campo(QLatin1String(a.codigo))->setAsString(QString());
            campo(QLatin1String(a.nombre))->setAsString(u(a.sinGrupo));
        } else {
            campo(QLatin1String(a.codigo))->setAsString(codigo);
            campo(QLatin1String(a.nombre))->setAsString(r.nombre);
        }
        // Worked out again each time a group joins the row, from the sums so far. An amount of 200
        // with a cost of 150 gives a profit of 50 and 25 %; an amount of zero or less gives 0 %,
        // which also avoids dividing by zero.
        const double linea = campo(QStringLiteral("IMPORTELINEA"))->asFloat();
        const double beneficio = linea - campo(QStringLiteral("PRECIOMEDIOCOSTE"))->asFloat();
        campo(QStringLiteral("BENEFICIO"))->setAsFloat(beneficio);
        campo(QStringLiteral("BENCOM"))->setAsFloat(linea > 0 ? beneficio * 100 / linea : 0);
    }
    // The loop posts a row when the next code begins, so the last one is still open here. With no
    // groups there is nothing to post.
    if (pendiente)
        detalle.post();
    detalle.sortOnFields(QLatin1String(a.codigo), true);

    // The grand totals of the detail rows.
    double sumas[16] = {};
    for (detalle.first(); !detalle.eof(); detalle.next())
        for (int i = 0; i < sumados.size(); ++i)
            sumas[i] += detalle.fieldByName(sumados[i])->asFloat();
    // The sum left the table at its end; printing starts from the first row.
    detalle.first();
    totales.close();
    totales.open();
    totales.emptyTable();
    // The totals table always gets its one row, with zeros when there are no groups.
    totales.append();
    for (int i = 0; i < sumados.size(); ++i)
        totales.fieldByName(sumados[i])->setAsFloat(sumas[i]);
    // Position 13 is IMPORTELINEA and 3 is PRECIOMEDIOCOSTE. The percentage is computed from the
    // totals, not added up: rows of 100 at 50 % and 300 at 10 % make 80 on 400, which is 20 %.
    const double linea = sumas[13];
    const double beneficio = linea - sumas[3];
    totales.fieldByName(QStringLiteral("BENEFICIO"))->setAsFloat(beneficio);
    totales.fieldByName(QStringLiteral("BENCOM"))->setAsFloat(linea > 0 ? beneficio * 100 / linea : 0);
    totales.post();
}

// Lays out the bands and offers the datasets to the engine. The code and name columns take their
// fields from the current grouping, so the layout has to be built again whenever the grouping
// changes.
void TFormQRResumenVentasAgrupado::construirDiseno()
{
    using namespace report;
    const Agrupacion &a = agrupacion(TipoAgrupacion);
    Layout l = disenoencodigo::Diseno(QStringLiteral("QRResumenVentasAgrupado"), m_titulo, QStringLiteral("qnMTDetalle"), 7);
    const auto negrita = [](ReportItem i, double puntos = 7) { return disenoencodigo::Negrita(std::move(i), puntos); };

    Band cabecera = Band::make(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 30);
    cabecera.add(disenoencodigo::Logo(QStringLiteral("tEmpresas")));
    cabecera.add(negrita(ReportItem::field(QStringLiteral("QRDBTextEmpresa"), {32, 0, 100, 6}, QStringLiteral("tEmpresas"),
                                           QStringLiteral("NOMBRE")),
                         10));
    cabecera.add(negrita(ReportItem::label(QStringLiteral("QRLabelTitulo"), {40, 10, 110, 7}, m_titulo, Alignment::Center), 12));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelSubtitulo"), {40, 18, 110, 6}, m_subtitulo, Alignment::Center));
    // These four items are the ones FechaYPagina adds for `x` 152, `ancho` 24 and no suffix.
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelFecha"), {152, 0, 14, 5}, QStringLiteral("Fecha")));
    cabecera.add(ReportItem::system(QStringLiteral("QRSysDataFecha"), {166, 0, 24, 5}, SystemDataKind::Date, QString(),
                                    Alignment::Right));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelPagina"), {152, 6, 14, 5}, QStringLiteral("Página")));
    cabecera.add(ReportItem::system(QStringLiteral("QRSysDataPagina"), {166, 6, 24, 5}, SystemDataKind::PageNumber,
                                    QString(), Alignment::Right));
    l.bands.append(cabecera);

    // The columns: left edge and width in millimetres, heading, field and alignment.
    const QList<disenoencodigo::Columna> columnas = {
        {0, 12, "Código", a.codigo, false},
        {13, 45, "Nombre", a.nombre, false},
        {59, 15, "Unds./Kilos", "CANTIDAD", true},
        {75, 18, "Total Bruto", "IMPORTEBRUTO", true},
        {94, 16, "Comisiones", "IMPORTECOMISIONES", true},
        {111, 16, "Dtos. Lineas", "IMPORTEDESCUENTOS", true},
        {128, 18, "Total Base", "BASEIMPONIBLE", true},
        {147, 15, "Total Coste", "PRECIOMEDIOCOSTE", true},
        {163, 19, "Total Beneficio", "BENEFICIO", true},
        {183, 11, "% Benef.", "BENCOM", true},
    };
    // The column headings print once, before the first line.
    Band titulos = Band::make(BandKind::Title, QStringLiteral("TitleBandColumnas"), 7);
    titulos.frame.bottom = true;
    Band detalle = Band::make(BandKind::Detail, QStringLiteral("DetailBand1"), 5);
    Band resumen = Band::make(BandKind::Summary, QStringLiteral("SummaryBand1"), 12);
    resumen.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotales"), {13, 2, 40, 5}, QStringLiteral("TOTALES:"))));
    // The headings go 1 mm down in their band; the fields are named QRDBTextDetalle1 to
    // QRDBTextDetalle10 in column order.
    disenoencodigo::Columnas(columnas, titulos, 1, detalle, QStringLiteral("qnMTDetalle"), QStringLiteral("QRDBTextDetalle"), 7);
    int n = 0;
    for (const disenoencodigo::Columna &c : columnas) {
        const QString sufijo = QString::number(++n);
        // No quantity total, and no total of codes and names.
        if (n > 3) {
            // Takes its position and field name from the column above it, so heading, rows and
            // total stay aligned. The value comes from the one row of qnMTTotalesGenerales and is
            // not summed by the engine.
            ReportItem total = negrita(ReportItem::field(QStringLiteral("QRDBTextTotal") + sufijo, {c.x, 2, c.ancho, 5},
                                                         QStringLiteral("qnMTTotalesGenerales"), QLatin1String(c.campo),
                                                         Alignment::Right));
            total.frame = FrameSpec{true, true, true, true};
            resumen.add(total);
        }
    }
    l.bands.append(titulos);
    l.bands.append(detalle);
    l.bands.append(resumen);
    // The last column ends at 183 + 11 = 194 mm, exactly what margins of 8 leave on a sheet 210 mm
    // wide. Wider columns or margins would push it out.
    l.page.leftMargin = 8;
    l.page.rightMargin = 8;
    m_motor.layout() = l;

    m_origenes = std::make_unique<OrigenesInforme>();
    // Without the common data module the company's table is not offered, though the logo and the
    // company name in the header still refer to it.
    if (DatosComunes)
        m_origenes->Ofrecer(QStringLiteral("tEmpresas"), *DatosComunes->tEmpresas);
    m_origenes->Ofrecer(QStringLiteral("qnMTDetalle"), *qnMTDetalle);
    m_origenes->Ofrecer(QStringLiteral("qnMTTotalesGenerales"), *qnMTTotalesGenerales);
    // Drops the datasets offered by an earlier Inicializar before the new ones go in.
    m_motor.clearAvailableDatasets();
    m_origenes->OfrecerA(m_motor);
    m_motor.setMasterDataSet(m_origenes->Buscar(QStringLiteral("qnMTDetalle")));
    // Pages made for an earlier listing or grouping no longer match this layout.
    m_motor.discardPages();
}

// Fills both tables the first time the report is prepared or shown after Inicializar. Later calls
// return at once, so previewing after a preparation uses the same rows.
void TFormQRResumenVentasAgrupado::agruparUnaVez()
{
    if (!PrimeraVez)
        return;
    Agrupar(m_acumulados, TipoAgrupacion, *qnMTDetalle, *qnMTTotalesGenerales);
    // The numbers show in the company currency with the shared display settings.
    const std::vector<GrupoCampos> grupos = {
        {ClaseCampo::Cantidad, {"CANTIDAD", "CANTIDADSTOCK1", "CANTIDADSTOCK2"}},
        {ClaseCampo::ImportePrecio, {"PRECIO", "PRECIODIVISA"}},
        {ClaseCampo::Porcentaje, {"PORCENTAJEIVA", "PORCENTAJERECARGO", "PORCENTAJEDESCUENTOS", "BENCOM"}},
        // The lines' costs added up are the group's total cost: an amount like the others.
        {ClaseCampo::Importe,
         {"IMPORTEDESCUENTOS", "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTELINEA",
          "BASECOMISION", "IMPORTECOMISIONES", "PRECIOMEDIOCOSTE", "BENEFICIO"}}};
    // Both tables get the same settings, so that a total prints with the same format as its
    // column.
    for (TqnRxMemoryData *t : {qnMTDetalle, qnMTTotalesGenerales})
        AplicarDiseno(*t, MonedaEmpresaSesion, MonedaEmpresaSesion, grupos, true);
    // The report prints from the first row, whatever the steps above did to the position.
    qnMTDetalle->first();
    // Lowered at the end; Inicializar raises it again when there are new sums to group.
    PrimeraVez = false;
    ++m_agrupaciones;
    m_motor.discardPages();
}

// Makes the pages without showing them. The tables must be filled before the engine reads them, so
// the grouping goes first, here and in Previsualizar.
bool TFormQRResumenVentasAgrupado::Preparar(QString *error)
{
    agruparUnaVez();
    return m_motor.prepare(error);
}

bool TFormQRResumenVentasAgrupado::Previsualizar(QWidget *padre)
{
    agruparUnaVez();
    return PrevisualizarMotor(m_motor, nullptr, padre);
}
