/*
 * Builds a printed report in code, with one line per row of the sums handed in and a closing line
 * of totals. The constructor does all the setup once: it lays out the bands, registers what to add
 * up, hooks the bands and offers the datasets to the engine by name. Texts that depend on the run
 * are left blank or partial in the layout and written by the hooks while the bands print. The rows
 * are read through a reference the object keeps, so that dataset must outlive it.
 */
#include "reports/facturas/resumenfacturas/tformqrlistadototalresumenfacturaventa.h"

#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqncampo.h"
#include "core/informes/origenesinforme.h"
#include "core/modules/tdatoscomunes.h"
#include "core/varios/varios.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "reports/comun/disenoencodigo.h"
#include "platform/report/render/renderer.h"
#include "platform/text/numberformat.h"

#include <QDateTime>

namespace {

// An amount of the line as it shows: in the currency the amounts show (the display descriptor of
// the sums per VAT type follows the currency pair) and rounded as shown, so totals add up with
// the lines they total.
double valor(data::DataSet &ds, const char *campo)
{
    return disenoencodigo::ValorMostradoCampo(ds, QLatin1String(campo));
}

// A total's text as the base of a line shows its amount.
QString importe(data::DataSet &ds, double v)
{
    // VAT, surcharge and line totals pass through here too, so they all take the format of the
    // base column.
    return disenoencodigo::TextoComoColumna(ds, QStringLiteral("BASEIMPONIBLE"), v);
}

} // namespace

TFormQRListadoTotalResumenFacturaVenta::TFormQRListadoTotalResumenFacturaVenta(data::DataSet &totales, QObject *parent)
    : QObject(parent), m_totales(totales)
{
    setObjectName(QStringLiteral("FormQRListadoTotalResumenFacturaVenta"));
    construirDiseno();
}

// Defaulted here and not in the header, where OrigenesInforme is only forward-declared: unique_ptr
// needs the complete type to delete it.
TFormQRListadoTotalResumenFacturaVenta::~TFormQRListadoTotalResumenFacturaVenta() = default;

void TFormQRListadoTotalResumenFacturaVenta::construirDiseno()
{
    using namespace report;
    // The dataset name given here recurs in the detail columns, in the offer to the engine and in
    // the master lookup; all of them must stay equal.
    Layout l = disenoencodigo::Diseno(QStringLiteral("QRListadoTotalResumenFacturaVenta"),
                                      QStringLiteral("Resumen de I.V.A. Totales por Tipos"),
                                      QStringLiteral("qResumenTotalesPorTipoFacturasVenta"), 8);
    const auto negrita = [](ReportItem i, double puntos = 8) { return disenoencodigo::Negrita(std::move(i), puntos); };

    Band cabecera = Band::make(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 34);
    cabecera.add(negrita(ReportItem::field(QStringLiteral("QRDBTextEmpresa"), {0, 0, 110, 6}, QStringLiteral("tEmpresas"),
                                           QStringLiteral("NOMBRE")),
                         10));
    cabecera.add(negrita(ReportItem::label(QStringLiteral("QRLabelTitulo"), {30, 8, 130, 7},
                                           QStringLiteral("Resumen de I.V.A. Totales por Tipos"), Alignment::Center),
                         12));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelFechaImpresion"), {110, 0, 84, 5},
                                   QStringLiteral("Fecha de Impresión:   "), Alignment::Right));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelUsuario"), {110, 5, 84, 5}, QStringLiteral("Usuario:"),
                                   Alignment::Right));
    // Left empty here, as its text is only known when the header prints.
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelFechaSeleccion"), {30, 16, 130, 5}, QString(),
                                   Alignment::Center));
    // Total has no field in the dataset, hence the nullptr and a name of its own, by which the
    // detail hook finds the label and fills it on each line.
    const QList<disenoencodigo::Columna> columnas = {
        {0, 12, "Cód.", "CODIGO", false},
        {13, 45, "Tipo I.V.A.", "NOMBRE", false},
        {59, 26, "Base Imponible", "BASEIMPONIBLE", true},
        {86, 14, "% I.V.A.", "PORCENTAJEIVA", true},
        {101, 24, "Importe I.V.A.", "IMPORTEIVA", true},
        {126, 12, "% Rec.", "PORCENTAJERECARGO", true},
        {139, 22, "Imp. Rec.", "IMPORTERECARGO", true},
        {162, 30, "Total", nullptr, true, "QRLabelTotal"},
    };
    Band detalle = Band::make(BandKind::Detail, QStringLiteral("DetailBand1"), 5);
    disenoencodigo::Columnas(columnas, cabecera, 27, detalle, QStringLiteral("qResumenTotalesPorTipoFacturasVenta"),
                             QStringLiteral("QRDBText"), 8);
    cabecera.frame.bottom = true;
    Band resumen = Band::make(BandKind::Summary, QStringLiteral("SummaryBand1"), 10);
    resumen.frame.top = true;
    resumen.add(negrita(ReportItem::label(QStringLiteral("QRLabelSuma"), {0, 2, 58, 5},
                                          QStringLiteral("SUMA TOTALES POR TIPO...:"))));
    // Positions and widths repeat those of the matching columns above, so each sum stands under
    // its column; move both together. The two percentages get no sum.
    const struct
    {
        const char *nombre;
        double x, ancho;
    } sumas[] = {{"QRLabelSumaBase", 59, 26}, {"QRLabelSumaIVA", 101, 24}, {"QRLabelSumaRecargo", 139, 22},
                 {"QRLabelSumaTotal", 162, 30}};
    for (const auto &s : sumas)
        resumen.add(negrita(ReportItem::label(QLatin1String(s.nombre), {s.x, 2, s.ancho, 5}, QString(), Alignment::Right)));
    // The list stores copies, so a band must be complete by now, headings included; later changes
    // to the local variables would not reach the report.
    l.bands.append(cabecera);
    l.bands.append(detalle);
    l.bands.append(resumen);
    // A4's 210 less 8 on each side leaves 194: the header's right-hand labels end exactly there
    // (110 + 84) and the last column just inside (162 + 30 = 192).
    l.page.leftMargin = 8;
    l.page.rightMargin = 8;
    m_motor.layout() = l;

    // These read whichever row is current when they are called, not now, so they only make sense
    // while the engine stands on a line.
    const auto base = [this] { return valor(m_totales, "BASEIMPONIBLE"); };
    const auto iva = [this] { return valor(m_totales, "IMPORTEIVA"); };
    const auto recargo = [this] { return valor(m_totales, "IMPORTERECARGO"); };
    // Adds amounts already rounded as shown. With two decimals, 1.004 + 0.004 + 0.004 gives 1.00,
    // as the printed parts add up, and not 1.01. It holds copies of the three readers, so it stays
    // usable after this method returns.
    const auto total = [=] { return TotalLinea(base(), iva(), recargo()); };
    m_sumas.Sumar(QStringLiteral("QRLabelSumaBase"), base);
    m_sumas.Sumar(QStringLiteral("QRLabelSumaIVA"), iva);
    m_sumas.Sumar(QStringLiteral("QRLabelSumaRecargo"), recargo);
    m_sumas.Sumar(QStringLiteral("QRLabelSumaTotal"), total);
    const auto texto = [this](double v) { return importe(m_totales, v); };
    // The first hook reads the clock, the user and QRLabelFechaSeleccion when it runs, so the
    // caller can set the selection text after construction, provided it does so before previewing.
    m_sumas.Enganchar(
        m_motor, QStringLiteral("PageHeaderBand1"), QStringLiteral("DetailBand1"), QStringLiteral("SummaryBand1"), texto,
        [this](BandPrintEvent &e) {
            e.setText(QStringLiteral("QRLabelFechaImpresion"),
                      QStringLiteral("Fecha de Impresión:   ")
                          + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
            e.setText(QStringLiteral("QRLabelUsuario"), QStringLiteral("Usuario: ") + UsuarioSesion);
            e.setText(QStringLiteral("QRLabelFechaSeleccion"), QRLabelFechaSeleccion);
        },
        [total, texto](BandPrintEvent &e) { e.setText(QStringLiteral("QRLabelTotal"), texto(total())); });

    m_origenes = std::make_unique<OrigenesInforme>();
    // Without the shared data module the company table is not offered, but the rest of the report
    // is still built.
    if (DatosComunes)
        m_origenes->Ofrecer(QStringLiteral("tEmpresas"), *DatosComunes->tEmpresas);
    m_origenes->Ofrecer(QStringLiteral("qResumenTotalesPorTipoFacturasVenta"), m_totales);
    // Cleared first so that the engine is left with just the datasets offered here; the master is
    // looked up by name and so must have been offered before.
    m_motor.clearAvailableDatasets();
    m_origenes->OfrecerA(m_motor);
    m_motor.setMasterDataSet(m_origenes->Buscar(QStringLiteral("qResumenTotalesPorTipoFacturasVenta")));
    m_motor.discardPages();
}

bool TFormQRListadoTotalResumenFacturaVenta::Previsualizar(QWidget *padre)
{
    // The sums live in the object and not in a run, so they restart here; a second preview must
    // not begin from the first one's totals.
    m_sumas.Reiniciar();
    return PrevisualizarMotor(m_motor, nullptr, padre);
}
