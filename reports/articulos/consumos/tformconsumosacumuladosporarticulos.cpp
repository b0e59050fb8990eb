/*
 * Fills an in-memory table with one partner's purchases of an article per record and prints it
 * through a report layout built in code. InicializarDatos drives the work: it sets the captions,
 * runs the bought statement and then the returns statement, sorts the table and builds the layout.
 * The returns are merged into the records the first pass left, so the passes cannot change places.
 * RxConsumos is the state they share and also the report's master dataset. Preview and page
 * preparation build the layout themselves if it has not been built yet.
 */
#include "reports/articulos/consumos/tformconsumosacumuladosporarticulos.h"

#include "core/components/tqnibquery.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/informes/origenesinforme.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/formatocampos.h"
#include "core/modules/tdatoscomunes.h"
#include "core/servicios/monedas.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "reports/comun/disenoencodigo.h"
#include "reports/comun/fechaypagina.h"
#include "platform/dataset/field.h"

namespace {

// A date as month/day/year without leading zeros.
QString fechaSql(const QDateTime &d)
{
    // 5 March 2024 gives "3/5/2024"; an unset date gives "0/0/0". The text goes into the period
    // caption.
    return QStringLiteral("%1/%2/%3").arg(d.date().month()).arg(d.date().day()).arg(d.date().year());
}

// The units of a row: the second quantity for a double-stock article.
double unidades(data::DataSet &q)
{
    // A row with quantities 10 and 4 counts as 10 units, or as 4 when DOBLESTOCK is not 0.
    const bool doble = q.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != 0;
    return q.fieldByName(doble ? QStringLiteral("CANTIDADSTOCK2") : QStringLiteral("CANTIDADSTOCK1"))->asFloat();
}

} // namespace

// Defines the table's fields and ties the query to the session's database. The field names are
// used again as plain text by the filling code, the sort and the layout, so a renamed field has to
// be renamed in all of them.
TFormConsumosAcumuladosPorArticulos::TFormConsumosAcumuladosPorArticulos(QObject *parent)
    : QObject(parent)
{
    // The table and the query are children of this object and are destroyed with it, so neither is
    // deleted by hand.
    RxConsumos = new TqnRxMemoryData(this);
    RxConsumos->setObjectName(QStringLiteral("RxConsumos"));
    auto campo = [this](const char *nombre, data::FieldType tipo, int tamano = 0) {
        RxConsumos->addField(QLatin1String(nombre), tipo, tamano);
    };
    campo("CodigoArticulo", data::FieldType::String, 18);
    campo("NombreArticulo", data::FieldType::String, 1024);
    campo("Codigo", data::FieldType::String, 7);
    campo("Nombre", data::FieldType::String, 50);
    campo("FechaDesde", data::FieldType::Date);
    campo("FechaHasta", data::FieldType::Date);
    for (const char *n : {"Cajas", "UnidadesCompraVenta", "UnidadesDevueltas", "PrecioMinimo", "PrecioMaximo", "Precio",
                          "ImporteLinea", "ImporteDtos", "BaseImponible"})
        campo(n, data::FieldType::Float);
    campo("CodigoFamilia", data::FieldType::String, 4);
    campo("NombreFamilia", data::FieldType::String, 35);
    qListado = new TqnIBQuery(this);
    qListado->setObjectName(QStringLiteral("qListado"));
    // Without a session the query stays unconnected, but the sheet can still be filled by handing
    // other datasets to CargarConsumos and AcumularDevoluciones.
    if (DatosSesion) {
        qListado->setDatabase(DatosSesion->BaseDatosTessara);
        qListado->setTransaction(DatosSesion->IBTransaccion);
    }
}

// Defined here because the header only declares OrigenesInforme, and the unique_ptr needs the
// complete type to delete it.
TFormConsumosAcumuladosPorArticulos::~TFormConsumosAcumuladosPorArticulos() = default;

// Empty, with the display settings of the company currency: quantities and amounts through the
// shared formatter, boxes and units blank when 0.
void TFormConsumosAcumuladosPorArticulos::abrirTabla()
{
    // Reopened and emptied on each call, so a second reading does not add to the first.
    RxConsumos->close();
    RxConsumos->open();
    RxConsumos->emptyTable();
    // Starting values for the lookup below, which asks for the company currency against itself.
    double cambio = 1;
    int decMoneda = 2, decCambio = 0, decPorcentaje = 2, decCantidad = 2, decPrecio = 2;
    QString simbolo;
    ObtenerDatosMonedas(MonedaEmpresaSesion, MonedaEmpresaSesion, cambio, decMoneda, decCambio, simbolo, decPorcentaje,
                        decCantidad, decPrecio, false);
    // Keeps a rate of 0 from reaching the formatter.
    if (cambio == 0)
        cambio = 1;
    FormatoCampo(*RxConsumos, QStringLiteral("Cajas"), 1, cambio, decPrecio);
    FormatoCampo(*RxConsumos, QStringLiteral("UnidadesCompraVenta"), 1, cambio, decPrecio, simbolo);
    FormatoCampo(*RxConsumos, QStringLiteral("UnidadesDevueltas"), 3, cambio, decPorcentaje);
    // Prices keep the price decimals, never fewer than they have.
    for (const char *n : {"PrecioMinimo", "PrecioMaximo"})
        FormatoCampo(*RxConsumos, QLatin1String(n), 1, cambio, decPrecio);
    for (const char *n : {"Precio", "ImporteLinea", "ImporteDtos", "BaseImponible"})
        FormatoCampo(*RxConsumos, QLatin1String(n), 1, cambio, decMoneda, simbolo);
    // Only the shown text is blanked: the stored 0 stays and still counts in the totals. The
    // handler captures nothing, so it does not depend on this object. Null is tested before the
    // number is read.
    for (const char *n : {"Cajas", "UnidadesCompraVenta", "UnidadesDevueltas"})
        RxConsumos->fieldByName(QLatin1String(n))->onGetText = [](data::Field &f, QString &texto, bool mostrar) {
            if (f.isNull() || f.asFloat() == 0)
                texto.clear();
            else
                ObtenerTextoCampo(f, texto, mostrar);
        };
    // Set apart from the numeric formatting above, and only if the field is found.
    if (data::Field *f = RxConsumos->fieldByName(QStringLiteral("FechaDesde")))
        f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    if (data::Field *f = RxConsumos->fieldByName(QStringLiteral("FechaHasta")))
        f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
}

// The record being appended, from a row of either pass, with its units bought and returned.
void TFormConsumosAcumuladosPorArticulos::llenar(data::DataSet &q, double compradas, double devueltas)
{
    // Copies a column under its other name as it comes, without converting it through text or a
    // number.
    auto poner = [this, &q](const char *destino, const char *origen) {
        RxConsumos->fieldByName(QLatin1String(destino))->setValue(q.fieldByName(QLatin1String(origen))->value());
    };
    poner("CodigoArticulo", "CODIGOARTICULO");
    poner("NombreArticulo", "NOMBREARTICULO");
    poner("Codigo", "CODIGO");
    poner("Nombre", "NOMBRE");
    poner("FechaDesde", "FECHAINICIO");
    poner("FechaHasta", "FECHAFIN");
    poner("Cajas", "CANTIDADCAJAS");
    // The units come from the caller because the same quantity column means bought in one pass and
    // returned in the other.
    RxConsumos->fieldByName(QStringLiteral("UnidadesCompraVenta"))->setAsFloat(compradas);
    RxConsumos->fieldByName(QStringLiteral("UnidadesDevueltas"))->setAsFloat(devueltas);
    poner("PrecioMinimo", "PRECIOMINIMO");
    poner("PrecioMaximo", "PRECIOMAXIMO");
    poner("Precio", "PRECIO");
    poner("ImporteLinea", "IMPORTELINEA");
    poner("ImporteDtos", "IMPORTEDESCUENTOS");
    poner("BaseImponible", "BASEIMPONIBLE");
    poner("CodigoFamilia", "CODIGOFAMILIA");
    poner("NombreFamilia", "NOMBREFAMILIA");
}

// Calls abrirTabla first, so whatever the table held is lost, including returns already added.
void TFormConsumosAcumuladosPorArticulos::CargarConsumos(data::DataSet &q)
{
    abrirTabla();
    for (q.first(); !q.eof(); q.next()) {
        RxConsumos->append();
        llenar(q, unidades(q), 0);
        RxConsumos->post();
    }
}

// Merges by partner code and article code alone; name and family are not compared. A match changes
// only the amount and the returned units, while boxes, prices and dates stay those of the bought
// lines.
void TFormConsumosAcumuladosPorArticulos::AcumularDevoluciones(data::DataSet &q)
{
    // Lets the returns be loaded on their own; a table that is already open keeps its records.
    if (!RxConsumos->isActive())
        abrirTabla();
    for (q.first(); !q.eof(); q.next()) {
        const QString codigo = q.fieldByName(QStringLiteral("CODIGO"))->asString();
        const QString articulo = q.fieldByName(QStringLiteral("CODIGOARTICULO"))->asString();
        bool hallado = false;
        // Searches from the start for each return row, so the work grows with the product of both
        // passes: 300 return rows against 2,000 records can take 600,000 steps.
        for (RxConsumos->first(); !RxConsumos->eof(); RxConsumos->next())
            if (RxConsumos->fieldByName(QStringLiteral("Codigo"))->asString() == codigo
                && RxConsumos->fieldByName(QStringLiteral("CodigoArticulo"))->asString() == articulo) {
                hallado = true;
                // Leaves the cursor on the matching record, which is the one edit() changes below.
                // With several records for the same partner and article, the first in table order
                // takes the whole return.
                break;
            }
        if (hallado) {
            RxConsumos->edit();
            data::Field *importe = RxConsumos->fieldByName(QStringLiteral("ImporteLinea"));
            // The row's amount is added with its own sign: 100.00 bought and a return row of
            // -20.00 leave 80.00.
            importe->setAsFloat(importe->asFloat() + q.fieldByName(QStringLiteral("IMPORTELINEA"))->asFloat());
            // Returned units add up: two return rows landing on one record keep all their units.
            data::Field *devueltas = RxConsumos->fieldByName(QStringLiteral("UnidadesDevueltas"));
            // The sign is kept here too: return rows of -2 and -1 units leave -3.
            devueltas->setAsFloat(devueltas->asFloat() + unidades(q));
        } else {
            // An article returned in the period but not bought in it gets a record with 0 bought
            // units. Once posted, it can be found by a later return row of the same partner and
            // article.
            RxConsumos->append();
            llenar(q, 0, unidades(q));
        }
        // Closes either the edit or the append, whichever was begun above.
        RxConsumos->post();
    }
}

// Runs one statement through the shared query and hands the open result to the matching loader. An
// exception leaves through here without being caught.
void TFormConsumosAcumuladosPorArticulos::pasada(const ConsultaLineas &c, bool devoluciones)
{
    // The query is closed before its statement is replaced, in case an earlier pass failed and
    // left it open.
    qListado->close();
    c.aplicar(*qListado);
    qListado->open();
    if (devoluciones)
        AcumularDevoluciones(*qListado);
    else
        CargarConsumos(*qListado);
    qListado->close();
}

void TFormConsumosAcumuladosPorArticulos::InicializarDatos(const ParametrosConsumos &p)
{
    IntervaloFechas = p.FechasTodasSN ? QStringLiteral("Todos los Consumos")
                                      : QStringLiteral("Del    ") + fechaSql(p.FechasDesde) + QStringLiteral("      al      ")
                                            + fechaSql(p.FechasHasta);
    EtiquetaCodigo = p.SonVentasSN ? QStringLiteral("Cliente:") : QStringLiteral("Proveedor:");
    Subtitulo = p.SonVentasSN ? QStringLiteral("CONSUMO DE CLIENTES POR FECHAS")
                              : QStringLiteral("CONSUMO DE PROVEEDORES POR FECHAS");
    EtiquetaTotal = p.SonVentasSN ? QStringLiteral("Total Cliente:") : QStringLiteral("Total Proveedor:");
    // Emptied before any statement runs, so if the first query fails no records of an earlier
    // reading remain.
    abrirTabla();
    if (p.SonVentasSN) {
        // The bought pass has to come first: it empties the table, and the returns look for its
        // records.
        pasada(ConsultaConsumosClientes(p, false), false);
        pasada(ConsultaConsumosClientes(p, true), true);
    } else {
        pasada(ConsultaConsumosProveedores(p, false), false);
        pasada(ConsultaConsumosProveedores(p, true), true);
    }
    // The printed order, whatever the statements' order.
    RxConsumos->sortOnFields(QStringLiteral("Codigo;CodigoFamilia;CodigoArticulo"), true);
    RxConsumos->first();
    // Comes last because the labels copy the captions set above; changing a caption afterwards
    // does not alter the layout.
    construirDiseno();
}

// Puts together the bands, hands the layout to the engine and then offers it the datasets.
// Positions and widths are in millimetres.
void TFormConsumosAcumuladosPorArticulos::construirDiseno()
{
    using namespace report;
    const QString rx = QStringLiteral("RxConsumos");
    using disenoencodigo::Columna;
    using disenoencodigo::Columnas;
    using disenoencodigo::Negrita;
    Layout l = disenoencodigo::Diseno(QStringLiteral("QRConsumosAcumuladosPorArticulos"),
                                      QStringLiteral("LISTADO CONSUMOS POR ARTÍCULOS ACUMULADOS"), rx, 7);
    // The contents reach 194 mm: the last column is 167 + 27 and the period label 120 + 74. A page
    // 210 mm wide less both margins leaves just that, so wider margins call for narrower columns.
    l.page.leftMargin = 8;
    l.page.rightMargin = 8;
    const auto negrita = [](ReportItem i, double puntos = 7) { return Negrita(std::move(i), puntos); };

    Band cabecera = Band::make(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 28);
    ReportItem logo = disenoencodigo::Logo(QStringLiteral("tEmpresas"));
    logo.geometry.moveTop(6);
    cabecera.add(logo);
    // The dataset is referred to by name, and the same "tEmpresas" must be offered to the engine
    // at the end.
    cabecera.add(negrita(ReportItem::field(QStringLiteral("QRDBTextEmpresa"), {0, 0, 100, 6}, QStringLiteral("tEmpresas"),
                                           QStringLiteral("NOMBRE")), 9));
    disenoencodigo::FechaYPagina(cabecera, 152, 28);
    cabecera.add(negrita(ReportItem::label(QStringLiteral("QRLabelTitulo"), {35, 12, 124, 7},
                                           QStringLiteral("LISTADO CONSUMOS POR ARTÍCULOS ACUMULADOS"), Alignment::Center),
                         11));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelSubtitulo"), {35, 20, 124, 6}, Subtitulo, Alignment::Center));
    cabecera.frame.bottom = true;
    l.bands << cabecera;

    Band socio = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroupSocio"), 10);
    socio.groupExpression = rx + QStringLiteral(".Codigo");
    // The header finds its footer by this name, so it must equal the name given to the footer band
    // below; the family group works the same way.
    socio.footerBand = QStringLiteral("QRBandPieSocio");
    socio.add(ReportItem::label(QStringLiteral("QRLabelCodigo"), {0, 2, 20, 5}, EtiquetaCodigo));
    ReportItem codigo = negrita(ReportItem::field(QStringLiteral("QRDBTextCodigo"), {20, 2, 18, 5}, rx, QStringLiteral("Codigo")), 8);
    codigo.frame = FrameSpec{true, true, true, true};
    socio.add(codigo);
    ReportItem nombre = negrita(ReportItem::field(QStringLiteral("QRDBTextNombre"), {38, 2, 80, 5}, rx, QStringLiteral("Nombre")), 8);
    nombre.frame = FrameSpec{true, true, true, true};
    socio.add(nombre);
    socio.add(ReportItem::label(QStringLiteral("QRLabelIntervaloFechas"), {120, 2, 74, 5}, IntervaloFechas, Alignment::Right));
    l.bands << socio;

    // The columns: left edge and width in millimetres, heading, field, right-aligned.
    const QList<Columna> columnas = {
        {0, 20, "Código", "CodigoArticulo", false},       {21, 50, "Artículo", "NombreArticulo", false},
        {72, 14, "Cajas", "Cajas", true},                 {87, 18, "Comprado", "UnidadesCompraVenta", true},
        {106, 18, "Devuelto", "UnidadesDevueltas", true}, {125, 20, "Precio Mínimo", "PrecioMinimo", true},
        {146, 20, "Precio Máximo", "PrecioMaximo", true}, {167, 27, "Total Importe", "ImporteLinea", true},
    };
    // The inner group. It also receives the column headings, which are therefore repeated for each
    // family.
    Band familia = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroupFamilia"), 13);
    familia.groupExpression = rx + QStringLiteral(".CodigoFamilia");
    familia.footerBand = QStringLiteral("QRBandPieFamilia");
    familia.add(negrita(ReportItem::field(QStringLiteral("QRDBTextCodigoFamilia"), {0, 1, 12, 5}, rx, QStringLiteral("CodigoFamilia"))));
    familia.add(negrita(ReportItem::field(QStringLiteral("QRDBTextNombreFamilia"), {13, 1, 80, 5}, rx, QStringLiteral("NombreFamilia"))));
    Band detalle = Band::make(BandKind::Detail, QStringLiteral("DetailBand1"), 5);
    // The headings and the detail fields are laid out from the one column list, and the totals
    // below take their positions from it too.
    Columnas(columnas, familia, 7, detalle, rx, QStringLiteral("QRDBTextDetalle"), 7, true);
    l.bands << familia << detalle;

    // Footers innermost first: the three sums restart for each family and each partner.
    const QString mascara = QStringLiteral("#,##0.00");
    // Adds the totals to a footer band, each under its own column. `prefijo` keeps the item names
    // apart between bands, as in QRExprFamiliaImporteLinea and QRExprSocioImporteLinea.
    auto sumas = [&](Band &b, const QString &prefijo, bool reiniciar) {
        for (const Columna &c : columnas) {
            const QString campo = QLatin1String(c.campo);
            // Boxes and prices are passed over: only bought units, returned units and amount are
            // totalled.
            if (campo != QLatin1String("UnidadesCompraVenta") && campo != QLatin1String("UnidadesDevueltas")
                && campo != QLatin1String("ImporteLinea"))
                continue;
            ReportItem it = negrita(ReportItem::expr(prefijo + campo, {c.x, 1, c.ancho, 5},
                                                     QStringLiteral("SUM(%1.%2)").arg(rx, campo), mascara, Alignment::Right));
            // With true the sum starts again after printing: families of 30 and 20 print 30 and
            // 20. With false it would run on and print 30 and 50.
            it.resetAfterPrint = reiniciar;
            b.add(it);
        }
    };
    Band pieFamilia = Band::make(BandKind::GroupFooter, QStringLiteral("QRBandPieFamilia"), 7);
    pieFamilia.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotalFamilia"), {0, 1, 21, 5}, QStringLiteral("Total Familia: "))));
    pieFamilia.add(negrita(ReportItem::field(QStringLiteral("QRDBTextTotalCodigoFamilia"), {21, 1, 10, 5}, rx, QStringLiteral("CodigoFamilia"))));
    pieFamilia.add(negrita(ReportItem::field(QStringLiteral("QRDBTextTotalNombreFamilia"), {32, 1, 40, 5}, rx, QStringLiteral("NombreFamilia"))));
    sumas(pieFamilia, QStringLiteral("QRExprFamilia"), true);
    pieFamilia.frame.top = true;
    Band pieSocio = Band::make(BandKind::GroupFooter, QStringLiteral("QRBandPieSocio"), 8);
    pieSocio.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotal"), {0, 1, 21, 5}, EtiquetaTotal)));
    pieSocio.add(negrita(ReportItem::field(QStringLiteral("QRDBTextTotalCodigo"), {21, 1, 14, 5}, rx, QStringLiteral("Codigo"))));
    pieSocio.add(negrita(ReportItem::field(QStringLiteral("QRDBTextTotalNombre"), {36, 1, 36, 5}, rx, QStringLiteral("Nombre"))));
    sumas(pieSocio, QStringLiteral("QRExprSocio"), true);
    pieSocio.frame.top = true;
    l.bands << pieFamilia << pieSocio;

    Band resumen = Band::make(BandKind::Summary, QStringLiteral("SummaryBand1"), 9);
    resumen.frame = FrameSpec{true, true, true, true};
    resumen.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotalGeneral"), {2, 2, 40, 5}, QStringLiteral("Total General...:"))));
    // Not restarted, as the grand total has to run over all the records.
    sumas(resumen, QStringLiteral("QRExprTotal"), false);
    l.bands << resumen;
    m_motor.layout() = l;

    // Besides holding the datasets, a non-null pointer tells Preparar and Previsualizar that the
    // layout has been built.
    m_origenes = std::make_unique<OrigenesInforme>();
    // Without the common data the company dataset is not offered, but the consumption records
    // still are.
    if (DatosComunes)
        m_origenes->Ofrecer(QStringLiteral("tEmpresas"), *DatosComunes->tEmpresas);
    m_origenes->Ofrecer(rx, *RxConsumos);
    // Cleared before offering, so that a second build does not add to the datasets of the first.
    m_motor.clearAvailableDatasets();
    m_origenes->OfrecerA(m_motor);
    // The detail band is printed once for each record of this dataset.
    m_motor.setMasterDataSet(m_origenes->Buscar(rx));
    // Pages prepared from an earlier reading no longer match the data and are dropped.
    m_motor.discardPages();
}

bool TFormConsumosAcumuladosPorArticulos::Preparar(QString *error)
{
    // Covers a sheet whose records were loaded directly, without InicializarDatos; its captions
    // are then whatever the caller has set, or empty.
    if (!m_origenes)
        construirDiseno();
    return m_motor.prepare(error);
}

bool TFormConsumosAcumuladosPorArticulos::Previsualizar(QWidget *padre)
{
    if (!m_origenes)
        construirDiseno();
    return PrevisualizarMotor(m_motor, nullptr, padre);
}

// Reads and shows a sheet in one call. The try covers both the reading and the showing, so an
// exception from `mostrar` is reported in the same way as one from the database.
void TFormConsumosAcumuladosPorArticulos::Mostrar(const ParametrosConsumos &p, QWidget *padre,
                                                  const std::function<void(TFormConsumosAcumuladosPorArticulos &)> &mostrar)
{
    try {
        // Lives only until the end of the block, so `mostrar` must finish with the reference
        // before it returns.
        TFormConsumosAcumuladosPorArticulos hoja;
        hoja.InicializarDatos(p);
        if (mostrar)
            mostrar(hoja);
        else
            hoja.Previsualizar(padre);
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}
