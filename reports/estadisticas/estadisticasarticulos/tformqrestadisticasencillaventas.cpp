/*
 * Prints a listing of articles grouped by family, with family and grand totals taken from two
 * in-memory tables. The constructor gives those tables their fields, CalcularTotales fills them
 * from the rows of qListado, and DisenarCampos sets how the numbers are shown. Diseno builds the
 * bands and registers hooks that copy the totals into empty labels while printing, so the tables
 * must be filled before a footer prints. The kSumas list ties the steps together, as it names the
 * total fields, the statement's columns and the labels.
 */
#include "reports/estadisticas/estadisticasarticulos/tformqrestadisticasencillaventas.h"

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/disenocampos.h"
#include "reports/comun/disenoencodigo.h"

namespace {

// The five sums of a totals table and the column of the statement each one adds up.
struct Suma
{
    // The field's name in both totals tables; prepararTotales creates it and acumular adds to it.
    const char *suma;
    // Also the key that columnaDe turns into a position, and part of the name of the detail's
    // item.
    const char *columna;
    const char *etiqueta;  // the label's stem in the footers
};
// The order here is not the printed order, since positions are looked up by name: DESCUENTOS
// stands fourth but prints last, at 171 mm, to the right of VENTABRUTA at 149 mm.
const Suma kSumas[] = {
    {"SUMAUNIDADES", "UNIDADES", "QRLabelSumaUnidades"},
    {"SUMAUNIDADES2", "UNIDADES2", "QRLabelSumaUnidades2"},
    {"SUMAIMPORTE", "IMPORTE", "QRLabelSumaImporte"},
    {"SUMAIMPORTEDTOS", "DESCUENTOS", "QRLabelSumaImporteDtos"},
    {"SUMAVENTABRUTA", "VENTABRUTA", "QRLabelSumaVentaBruta"},
};

// The columns: left edge and width in millimetres.
struct Columna
{
    // Shared by the family heads, the detail and both footers, which keeps each total under its
    // column.
    double x, ancho;
};
// Each column starts 1 mm after the one before it ends: 84 + 20 = 104, so the next begins at 105.
// The last ends at 171 + 19 = 190, where the footer's line ends too.
const Columna kUnidades{84, 20}, kUnidades2{105, 20}, kImporte{126, 22}, kVentaBruta{149, 21}, kDtos{171, 19};

// Finds a column's place by its statement name. The names are wrapped in QLatin1String so that
// their text is compared and not their pointers.
Columna columnaDe(const char *columna)
{
    const QLatin1String c(columna);
    if (c == QLatin1String("UNIDADES"))
        return kUnidades;
    if (c == QLatin1String("UNIDADES2"))
        return kUnidades2;
    if (c == QLatin1String("IMPORTE"))
        return kImporte;
    if (c == QLatin1String("VENTABRUTA"))
        return kVentaBruta;
    // DESCUENTOS arrives here without a test of its own. A name added to kSumas needs its own case
    // above, or it prints on top of the discounts.
    return kDtos;
}

// Adds the sum fields to a totals table. The family code goes only into the table that is later
// searched by it; the grand total has a single row and needs no key.
void prepararTotales(TqnRxMemoryData &t, bool conFamilia)
{
    if (conFamilia)
        t.addField(QStringLiteral("CODIGOFAMILIA"), data::FieldType::String, 4);
    for (const Suma &s : kSumas)
        t.addField(QLatin1String(s.suma), data::FieldType::Float);
}

// Reads a number with null taken as 0. An SQL SUM over nothing but nulls gives null, and such an
// article must leave the totals as they were.
double valor(data::DataSet &ds, const char *campo)
{
    data::Field *f = ds.fieldByName(QLatin1String(campo));
    return f->isNull() ? 0.0 : f->asFloat();
}

// Starts a totals row. The sums are set to 0 at once because acumular reads each one back before
// adding to it.
void nuevaFila(data::DataSet &t)
{
    t.append();
    for (const Suma &s : kSumas)
        t.fieldByName(QLatin1String(s.suma))->setAsFloat(0);
}

// Adds one row of qListado to the current row of the totals table. With UNIDADES of 10, null and 5
// in turn, SUMAUNIDADES goes 0, 10, 10, 15.
void acumular(data::DataSet &t, data::DataSet &fila)
{
    for (const Suma &s : kSumas) {
        data::Field *f = t.fieldByName(QLatin1String(s.suma));
        f->setAsFloat(f->asFloat() + valor(fila, s.columna));
    }
}

} // namespace

TFormQREstadisticaSencillaVentas::TFormQREstadisticaSencillaVentas(QObject *parent)
    : TFormQREstadistica(parent),
      qnMTTotalesFamilias(CrearTabla("qnMTTotalesFamilias")),
      qnMTTotalesGenerales(CrearTabla("qnMTTotalesGenerales"))
{
    setObjectName(QStringLiteral("FormQREstadisticaSencillaVentas"));
    prepararTotales(*qnMTTotalesFamilias, true);
    prepararTotales(*qnMTTotalesGenerales, false);
}

PartesConsultaEstadisticas TFormQREstadisticaSencillaVentas::Partes() const
{
    return PartesEstadisticaSencilla();
}

// Hands nuevaFila and acumular over as callbacks, one to open a totals row and one to add a
// statement row to it. Both tables are summed from the article rows, so the grand total does not
// depend on the family table.
void TFormQREstadisticaSencillaVentas::CalcularTotales()
{
    TotalesPorGrupo(*qnMTTotalesFamilias, {QStringLiteral("CODIGOFAMILIA")}, nuevaFila, acumular);
    TotalGeneral(*qnMTTotalesGenerales, nuevaFila, acumular);
}

// Gives each sum the same field class as the column it adds up, quantity or amount, so a total is
// shown in the manner of the figures above it.
void TFormQREstadisticaSencillaVentas::DisenarCampos(int monedaEmpresa, int moneda)
{
    const std::vector<GrupoCampos> detalle = {{ClaseCampo::Cantidad, {"UNIDADES", "UNIDADES2"}},
                                              {ClaseCampo::Importe, {"IMPORTE", "DESCUENTOS", "VENTABRUTA"}}};
    const std::vector<GrupoCampos> sumas = {
        {ClaseCampo::Cantidad, {"SUMAUNIDADES", "SUMAUNIDADES2"}},
        {ClaseCampo::Importe, {"SUMAIMPORTE", "SUMAIMPORTEDTOS", "SUMAVENTABRUTA"}}};
    AplicarDiseno(*qListado, monedaEmpresa, moneda, detalle, true);
    AplicarDiseno(*qnMTTotalesFamilias, monedaEmpresa, moneda, sumas, true);
    AplicarDiseno(*qnMTTotalesGenerales, monedaEmpresa, moneda, sumas, true);
}

// Writes the five sums from the current row of tabla, so the caller must place it on the right row
// first. The suffix has to be the one Diseno used for the band's labels: "QRLabelSumaImporte" with
// "Familia" gives "QRLabelSumaImporteFamilia".
void TFormQREstadisticaSencillaVentas::totales(report::BandPrintEvent &e, data::DataSet &tabla,
                                                const QString &sufijo) const
{
    const bool doble = DobleStock();
    for (const Suma &s : kSumas) {
        const QString etiqueta = QLatin1String(s.etiqueta) + sufijo;
        // The second stock's total prints nothing for a company with one stock unit.
        if (QLatin1String(s.columna) == QLatin1String("UNIDADES2") && !doble)
            e.setVisible(etiqueta, false);
        else
            e.setText(etiqueta, Texto(tabla, QLatin1String(s.suma)));
    }
}

// Bands, items and hooks find each other by name, so a name changed in one place must change in
// the others. The hooks are registered here but run while printing, when the current row of
// qListado is the one being printed.
report::Layout TFormQREstadisticaSencillaVentas::Diseno()
{
    using namespace report;
    const QString titulo = QStringLiteral("ESTADISTICA SENCILLA DE VENTAS");
    Layout l;
    l.name = QStringLiteral("FormQREstadisticaSencillaVentas");
    l.title = titulo;
    l.masterDataSet = QStringLiteral("qListado");
    l.printIfEmpty = true;
    l.font.pointSize = 8;
    l.page.leftMargin = 10;
    l.page.rightMargin = 10;
    auto negrita = [](ReportItem i) { return disenoencodigo::Negrita(std::move(i), 8); };
    const QString ds = QStringLiteral("qListado");

    l.bands.append(Cabecera(titulo));
    Motor().setBandHook(QStringLiteral("Cabecera"), [this](BandPrintEvent &e) { AntesCabecera(e); });

    Band grupo = BandaFamilia(13, 5, 8);
    grupo.add(negrita(ReportItem::label(QStringLiteral("QRLabelArticulo"), {0, 7, 40, 5}, QStringLiteral("Artículo"))));
    // The two unit heads are fields of qEmpresas, so they print the company's own unit names in
    // place of a fixed text.
    grupo.add(negrita(ReportItem::field(QStringLiteral("QRDBTextStock1"), {kUnidades.x, 7, kUnidades.ancho, 5},
                                        QStringLiteral("qEmpresas"), QStringLiteral("NOMBRESTOCK1"), Alignment::Right)));
    grupo.add(negrita(ReportItem::field(QStringLiteral("QRDBTextStock2"), {kUnidades2.x, 7, kUnidades2.ancho, 5},
                                        QStringLiteral("qEmpresas"), QStringLiteral("NOMBRESTOCK2"), Alignment::Right)));
    grupo.add(negrita(ReportItem::label(QStringLiteral("QRLabelImporte"), {kImporte.x, 7, kImporte.ancho, 5},
                                        QStringLiteral("Importe"), Alignment::Right)));
    grupo.add(negrita(ReportItem::label(QStringLiteral("QRLabelVentaBruta"), {kVentaBruta.x, 7, kVentaBruta.ancho, 5},
                                        QStringLiteral("Venta Bruta"), Alignment::Right)));
    grupo.add(negrita(ReportItem::label(QStringLiteral("QRLabelDtos"), {kDtos.x, 7, kDtos.ancho, 5},
                                        QStringLiteral("Dtos."), Alignment::Right)));
    grupo.frame.bottom = true;
    l.bands.append(grupo);
    // Without a second stock its head is hidden here and its figure by the detail's hook. The
    // other columns keep their places, which leaves a gap from 105 to 125 mm.
    Motor().setBandHook(QStringLiteral("QRGroupFamilia"), [](BandPrintEvent &e) {
        if (!DobleStock())
            e.setVisible(QStringLiteral("QRDBTextStock2"), false);
    });

    Band detalle = Band::make(BandKind::Detail, QStringLiteral("QRBandArticulo"), 5);
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextCodigoArticulo"), {0, 0, 24, 5}, ds,
                                  QStringLiteral("CODIGOARTICULO")));
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextNombreArticulo"), {25, 0, 58, 5}, ds,
                                  QStringLiteral("NOMBREARTICULO")));
    // The item's name is built from the column's, which is where the "QRDBTextUNIDADES2" used by
    // the hook below comes from.
    for (const Suma &s : kSumas) {
        const Columna c = columnaDe(s.columna);
        detalle.add(ReportItem::field(QStringLiteral("QRDBText") + QLatin1String(s.columna), {c.x, 0, c.ancho, 5}, ds,
                                      QLatin1String(s.columna), Alignment::Right));
    }
    l.bands.append(detalle);
    Motor().setBandHook(QStringLiteral("QRBandArticulo"), [](BandPrintEvent &e) {
        if (!DobleStock())
            e.setVisible(QStringLiteral("QRDBTextUNIDADES2"), false);
    });

    Band pie = Band::make(BandKind::GroupFooter, QStringLiteral("QRBandTotalFamilia"), 9);
    // The line runs from the first figure, at 84 mm, to 190 mm, a width of 106.
    pie.add(ReportItem::line(QStringLiteral("QRShapeFamilia"), {kUnidades.x, 0.5, 190 - kUnidades.x, 0.3}));
    pie.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotalesFamilia"), {25, 2, 50, 5},
                                      QStringLiteral("TOTALES FAMILIA"))));
    Band resumen = Band::make(BandKind::Summary, QStringLiteral("QRBandTotalGeneral"), 12);
    resumen.frame.top = true;
    resumen.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotalesGenerales"), {25, 3, 50, 5},
                                          QStringLiteral("TOTALES GENERALES"))));
    // One pass makes the labels of both footers with no text; totales fills them in when each band
    // prints.
    for (const Suma &s : kSumas) {
        const Columna c = columnaDe(s.columna);
        pie.add(negrita(ReportItem::label(QLatin1String(s.etiqueta) + QStringLiteral("Familia"), {c.x, 2, c.ancho, 5},
                                          QString(), Alignment::Right)));
        resumen.add(negrita(ReportItem::label(QLatin1String(s.etiqueta) + QStringLiteral("Totales"),
                                              {c.x, 3, c.ancho, 5}, QString(), Alignment::Right)));
    }
    l.bands.append(pie);
    l.bands.append(resumen);
    // The footer prints with the family's last row current: its totals row is found by its code.
    Motor().setBandHook(QStringLiteral("QRBandTotalFamilia"), [this](BandPrintEvent &e) {
        const QString codigo = qListado->fieldByName(QStringLiteral("CODIGOFAMILIA"))->asString();
        // The labels are written only if the family's row is found, as totales would otherwise
        // print whatever row the table was left on.
        if (qnMTTotalesFamilias->locate(QStringLiteral("CODIGOFAMILIA"), codigo))
            totales(e, *qnMTTotalesFamilias, QStringLiteral("Familia"));
    });
    Motor().setBandHook(QStringLiteral("QRBandTotalGeneral"), [this](BandPrintEvent &e) {
        // The table has one row; moving to it first means the result does not depend on where the
        // cursor was left.
        qnMTTotalesGenerales->first();
        totales(e, *qnMTTotalesGenerales, QStringLiteral("Totales"));
    });
    return l;
}
