/*
 * Prints the withholding summary from a layout assembled in code and one query, qListado. The
 * constructor creates the query and builds the layout, with hooks that read the query's current
 * row while bands print. InicializarDatos then has to load a selection before Previsualizar shows
 * it. Texts that need formatting go into named labels through the row hook, while m_sumas gathers
 * the totals for the summary band. Item names therefore tie the layout to the hooks and must
 * change in both places.
 */
#include "reports/facturas/resumenretenciones/tformqrresumenirpf.h"

#include "core/components/tqnibquery.h"
#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqncampo.h"
#include "core/informes/origenesinforme.h"
#include "core/modules/disenocampos.h"
#include "core/modules/tdatoscomunes.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "platform/dataset/field.h"
#include "platform/report/render/renderer.h"
#include "platform/text/numberformat.h"
#include "reports/comun/fechaypagina.h"

namespace {

// Endings of the three type fields, in the order of the labels QRLabelTipo1 to QRLabelTipo3; the
// first field has none.
const char *const kSufijos[] = {"", "_2", "_3"};

} // namespace

QString TFormQRResumenIRPF::TextoNumero(int numero)
{
    // Pads with zeros to six digits and never cuts: 45 gives " / 000045" and 1234567 gives " /
    // 1234567".
    return QStringLiteral(" / ") + QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

TFormQRResumenIRPF::TFormQRResumenIRPF(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FormQRResumenIRPF"));
    qListado = new TqnIBQuery(this);
    qListado->setObjectName(QStringLiteral("qListado"));
    if (DatosSesion) {
        qListado->setDatabase(DatosSesion->BaseDatosTessara);
        qListado->setTransaction(DatosSesion->IBTransaccion);
    }
    // The amounts and percentages in the company currency.
    qListado->beforeOpen = [](data::DataSet &ds) {
        std::vector<GrupoCampos> grupos = {{ClaseCampo::ImportePrecio, {"TOTALBASE", "TOTALFACTURA"}},
                                           {ClaseCampo::Porcentaje,
                                            {"PORCENTAJERETENCION", "PORCENTAJERETENCION_2", "PORCENTAJERETENCION_3"}},
                                           {ClaseCampo::Importe,
                                            {"IMPORTERETENCION", "IMPORTERETENCION_2", "IMPORTERETENCION_3"}}};
        AplicarDiseno(ds, MonedaEmpresaSesion, MonedaEmpresaSesion, grupos, true);
    };
    // Has to come after the query exists, because the layout code offers *qListado to the engine
    // as its data source.
    construirDiseno();
}

// Defined here, where OrigenesInforme is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TFormQRResumenIRPF::~TFormQRResumenIRPF() = default;

void TFormQRResumenIRPF::InicializarDatos(const SeleccionRetenciones &s)
{
    // The query is closed before its statement is replaced. Once the new rows are open, pages
    // prepared from an earlier selection are dropped so they cannot be shown again.
    qListado->close();
    ConsultaResumenRetenciones(s).aplicar(*qListado);
    qListado->open();
    m_motor.discardPages();
}

void TFormQRResumenIRPF::construirDiseno()
{
    using namespace report;
    const QString ds = QStringLiteral("qListado");
    Layout l = disenoencodigo::Diseno(QStringLiteral("QRResumenIRPF"), QStringLiteral("RESUMEN DE RETENCIONES"), ds, 7);
    const auto negrita = [](ReportItem i, double puntos = 7) { return disenoencodigo::Negrita(std::move(i), puntos); };

    Band cabecera = Band::make(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 42);
    cabecera.add(disenoencodigo::Logo(QStringLiteral("tEmpresas")));
    cabecera.add(negrita(ReportItem::field(QStringLiteral("QRDBTextEmpresa"), {32, 0, 110, 6},
                                           QStringLiteral("tEmpresas"), QStringLiteral("NOMBRE")),
                         10));
    cabecera.add(negrita(ReportItem::label(QStringLiteral("QRLabelTitulo"), {40, 8, 115, 7},
                                           QStringLiteral("RESUMEN DE RETENCIONES"), Alignment::Center),
                         12));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelSubtitulo"), {40, 16, 115, 6},
                                   QStringLiteral("Sobre Facturas de Venta"), Alignment::Center));
    disenoencodigo::FechaYPagina(cabecera, 157, 24);

    // The columns: left edge and width in millimetres (195 mm between the margins).
    const QList<disenoencodigo::Columna> columnas = {
        {0, 7, "Nº. Factura", "CODIGOSERIE", false},
        {7, 14, "", nullptr, false, "QRLabelNumero"},
        {22, 15, "Fecha", nullptr, false, "QRLabelFecha"},
        {38, 11, "Cliente", "CODIGOCLIENTE", false},
        {50, 30, "", "NOMBRECLIENTE", false},
        {81, 17, "Total Base", "TOTALBASE", true},
        {99, 18, "Total Factura", "TOTALFACTURA", true},
        {118, 9, "%", "PORCENTAJERETENCION", true},
        {127, 16, "Importe", "IMPORTERETENCION", true},
        {144, 9, "%", "PORCENTAJERETENCION_2", true},
        {153, 16, "Importe", "IMPORTERETENCION_2", true},
        {170, 9, "%", "PORCENTAJERETENCION_3", true},
        {179, 16, "Importe", "IMPORTERETENCION_3", true},
    };
    Band detalle = Band::make(BandKind::Detail, QStringLiteral("DetailBand1"), 8);
    // Columns with a null field become the labels QRLabelNumero and QRLabelFecha, which the row
    // hook below fills. The last column ends at 179 + 16 = 195 mm.
    disenoencodigo::Columnas(columnas, cabecera, 36, detalle, ds, QStringLiteral("QRDBText"), 7);
    // The three withholding groups: a grey title and the type caption (kept empty: each row
    // prints its own types under its amounts).
    const struct
    {
        const char *titulo, *tipo, *tipoFila;
        double x;
    } grupos[] = {{"Retención IRPF", "QRLabel_IRPF", "QRLabelTipo1", 118},
                  {"Retención IVA", "QRLabel_IVA", "QRLabelTipo2", 144},
                  {"Retención ICA", "QRLabel_ICA", "QRLabelTipo3", 170}};
    for (const auto &g : grupos) {
        // Adding 8 skips "QRLabel_", so "QRLabel_IRPF" yields "QRLabelGrupo_IRPF"; a caption name
        // needs that same prefix length. The width of 25 covers the group's percentage and amount
        // columns, 9 + 16. The title goes through fromUtf8 for its accented letter, while the
        // names are plain ASCII.
        ReportItem titulo = negrita(ReportItem::label(QStringLiteral("QRLabelGrupo_") + QLatin1String(g.tipo + 8),
                                                      {g.x, 26, 25, 5}, QString::fromUtf8(g.titulo), Alignment::Center));
        titulo.transparent = false;
        titulo.color = QColor(0xC0, 0xC0, 0xC0);
        cabecera.add(titulo);
        cabecera.add(ReportItem::label(QLatin1String(g.tipo), {g.x, 31, 25, 4}, QString(), Alignment::Center));
        // Sits in the lower half of the 8 mm row, from 4 to 8, beneath the amounts. The row hook
        // finds it by this name.
        ReportItem fila = ReportItem::label(QLatin1String(g.tipoFila), {g.x, 4, 25, 4}, QString(), Alignment::Right);
        FontSpec f;
        f.pointSize = 6;
        f.italic = true;
        fila.font = f;
        detalle.add(fila);
    }
    cabecera.frame.bottom = true;

    Band resumen = Band::make(BandKind::Summary, QStringLiteral("SummaryBand1"), 10);
    resumen.frame.top = true;
    resumen.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotales"), {50, 2, 30, 5}, QStringLiteral("TOTALES:"))));
    const struct
    {
        // Position and width repeat those of the matching column above, so that each sum stands
        // under its amounts; moving a column means changing both tables.
        const char *etiqueta, *campo;
        double x, ancho;
    } totales[] = {{"QRLabelTotalBase", "TOTALBASE", 81, 17},
                   {"QRLabelTotalFactura", "TOTALFACTURA", 99, 18},
                   {"QRLabelTotalRetencion1", "IMPORTERETENCION", 127, 16},
                   {"QRLabelTotalRetencion2", "IMPORTERETENCION_2", 153, 16},
                   {"QRLabelTotalRetencion3", "IMPORTERETENCION_3", 179, 16}};
    for (const auto &t : totales) {
        resumen.add(negrita(ReportItem::label(QLatin1String(t.etiqueta), {t.x, 2, t.ancho, 5}, QString(), Alignment::Right)));
        const QString campo = QLatin1String(t.campo);
        // The function is stored and called later, while rows print, so it takes its own copy of
        // the field name. The order of these calls is also the index order of Total().
        m_sumas.Sumar(QLatin1String(t.etiqueta), [this, campo] { return disenoencodigo::ValorMostradoCampo(*qListado, campo); });
    }
    l.bands.append(cabecera);
    l.bands.append(detalle);
    l.bands.append(resumen);
    l.page.topMargin = 5;
    l.page.bottomMargin = 10;
    // With 5 mm on the right, this leaves 210 - 10 - 5 = 195 mm of an A4 page, just what the
    // columns take up.
    l.page.leftMargin = 10;
    l.page.rightMargin = 5;
    m_motor.layout() = l;

    // Each total shows as its column: the label knows its column by the order above.
    auto campos = std::make_shared<QStringList>();
    for (const auto &t : totales)
        *campos << QLatin1String(t.campo);
    // Shared, because the two functions that use the counter outlive this method and must see the
    // same value.
    auto indice = std::make_shared<int>(0);
    m_sumas.Enganchar(
        m_motor, QStringLiteral("PageHeaderBand1"), QStringLiteral("DetailBand1"), QStringLiteral("SummaryBand1"),
        [this, campos, indice](double v) {
            // Relies on being called once per total, in the order they were registered: the first
            // call takes TOTALBASE, the second TOTALFACTURA. The remainder keeps the index inside
            // the list, so a sixth call would start again at TOTALBASE.
            const QString campo = campos->value(*indice % campos->size());
            ++*indice;
            return disenoencodigo::TextoComoColumna(*qListado, campo, v);
        },
        [indice](BandPrintEvent &) { *indice = 0; },
        [this](BandPrintEvent &e) {
            e.setText(QStringLiteral("QRLabelNumero"), TextoNumero(qListado->fieldByName(QStringLiteral("NUMERO"))->asInteger()));
            e.setText(QStringLiteral("QRLabelFecha"),
                      qListado->fieldByName(QStringLiteral("FECHAALTAFACTURA"))->asDateTime().toString(QStringLiteral("dd/MM/yyyy")));
            for (int i = 0; i < 3; ++i) {
                // For i = 1 this reads TIPORETENCIONIRPF_2 and fills QRLabelTipo2. A field that is
                // absent or null becomes an empty QVariant, which prints no caption, and setting
                // the text on every row keeps the previous invoice's caption from staying.
                data::Field *tipo = qListado->findField(QStringLiteral("TIPORETENCIONIRPF") + QLatin1String(kSufijos[i]));
                e.setText(QStringLiteral("QRLabelTipo%1").arg(i + 1),
                          TextoTipoRetencion(tipo && !tipo->isNull() ? QVariant(tipo->asString()) : QVariant()));
            }
        });

    m_origenes = std::make_unique<OrigenesInforme>();
    // Without the shared data module the company source is simply not offered; the invoice query
    // always is.
    if (DatosComunes)
        m_origenes->Ofrecer(QStringLiteral("tEmpresas"), *DatosComunes->tEmpresas);
    m_origenes->Ofrecer(ds, *qListado);
    m_motor.clearAvailableDatasets();
    m_origenes->OfrecerA(m_motor);
    // The master is looked up among the offered sources, so qListado must have been offered before
    // this.
    m_motor.setMasterDataSet(m_origenes->Buscar(ds));
    m_motor.discardPages();
}

bool TFormQRResumenIRPF::Previsualizar(QWidget *padre)
{
    // The same report object can be previewed more than once, so the sums are reset before the
    // engine runs.
    m_sumas.Reiniciar();
    return PrevisualizarMotor(m_motor, nullptr, padre);
}
