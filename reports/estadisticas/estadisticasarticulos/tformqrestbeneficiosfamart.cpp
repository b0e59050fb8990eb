/*
 * Prints units, amounts, costs and profit per article, with a totals line for each family and one
 * for the whole listing. The constructor declares the statement's fields together with the
 * calculated ones and prepares two totals tables, which CalcularTotales fills through the shared
 * profit callbacks. DisenarCampos sets the number formats, and Diseno builds the bands from
 * kColumnas and registers the hooks that write the totals. Those hooks rely on the tables being
 * filled before printing reaches a footer.
 */
#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficiosfamart.h"

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/disenocampos.h"
#include "reports/comun/disenoencodigo.h"
#include "reports/comun/fechaypagina.h"
#include "reports/estadisticas/comun/beneficiosestadisticas.h"

namespace {

// A column: the statement's or calculated field, the totals' field, its head, left edge and width.
struct Columna
{
    // The detail and the totals may name the same figure differently: BenCom in a row is
    // PorcentajeBeneficioCompra in the totals tables, and BenVen is PorcentajeBeneficio.
    const char *campo, *total, *cabecera;
    double x, ancho;
};
// The order must match kEtiquetas below, because the footers pair both lists by index. The columns
// are 1 mm apart, from 53 mm to 179 + 11 = 190 mm, so widening one means moving those after it.
const Columna kColumnas[] = {
    {"UNIDADES", "SUMAUNIDADES", "Unidades", 53, 14},
    {"IMPORTE", "SUMAIMPORTE", "Importe", 68, 18},
    {"COSTO", "SUMACOSTO", "Costo", 87, 16},
    {"Beneficio", "SUMABENEFICIO", "Beneficio", 104, 18},
    {"BenCom", "PorcentajeBeneficioCompra", "%BenCom", 123, 14},
    {"BenVen", "PorcentajeBeneficio", "%BenVenta", 138, 14},
    {"PrecioMedioVenta", "PMV", "P.M.V.", 153, 12},
    {"PrecioMedioCosto", "PMC", "P.M.C.", 166, 12},
    {"Diferencia", "Diferencia", "Difencia", 179, 11},
};

// The totals labels of a footer: "QRLabel" + the column's stem + "Familia" or "Totales".
const char *const kEtiquetas[] = {"Unidades", "Importe", "Costo", "Beneficio", "BenCom",
                                  "BenVen", "PMV", "PMC", "Diferencia"};

// The column heads at height y.
void cabeceras(report::Band &b, double y)
{
    using namespace report;
    // The band's name is part of each head's name because the page header and the family group
    // both carry these heads. It must therefore be set before this is called.
    b.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelArticulo") + b.name, {0, y, 40, 4}, QStringLiteral("Artículo"))));
    for (const Columna &c : kColumnas)
        b.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelCab") + QLatin1String(c.campo) + b.name, {c.x, y, c.ancho, 4},
                                        QString::fromUtf8(c.cabecera), Alignment::Right)));
}

} // namespace

// Gives only the start of the select list: its last line ends in a comma and PartesPorArticulo has
// to go on from there. The amount takes the discount off once per line: a price of 10, 3 units and
// a discount of 4 give 10 * 3 - 4 = 26. As a free function it can be used without creating the
// report.
PartesConsultaEstadisticas PartesBeneficiosFamArt()
{
    // The cost sums the lines' stored cost amounts as they are, not times the quantity.
    return PartesPorArticulo(
        {QStringLiteral("SELECT SUM(LAV.CantidadStock1) AS Unidades,"),
         QStringLiteral("    SUM(((LAV.Precio * LAV.CantidadStock1) - LAV.ImporteDescuentos)) AS Importe,"),
         QStringLiteral("    SUM(LAV.PrecioMedioCoste) AS Costo,")});
}

TFormQREstBeneficiosFamArt::TFormQREstBeneficiosFamArt(QObject *parent)
    : TFormQREstadistica(parent),
      qnMTTotalesFamilias(CrearTabla("qnMTTotalesFamilias")),
      qnMTTotalesGenerales(CrearTabla("qnMTTotalesGenerales"))
{
    setObjectName(QStringLiteral("FormQREstBeneficiosFamArt"));
    // The statement's fields are declared, so that the calculated ones stand beside them.
    qListado->addField(QStringLiteral("UNIDADES"), data::FieldType::Float);
    // These names must match the aliases of the statement, such as Importe and Costo, apart from
    // upper and lower case.
    qListado->addField(QStringLiteral("IMPORTE"), data::FieldType::Float);
    qListado->addField(QStringLiteral("COSTO"), data::FieldType::Float);
    qListado->addField(QStringLiteral("ARTICULO"), data::FieldType::Integer);
    qListado->addField(QStringLiteral("CODIGOARTICULO"), data::FieldType::String, 18);
    qListado->addField(QStringLiteral("NOMBREARTICULO"), data::FieldType::String, 50);
    qListado->addField(QStringLiteral("CODIGOFAMILIA"), data::FieldType::String, 4);
    qListado->addField(QStringLiteral("NOMBREFAMILIA"), data::FieldType::String, 35);
    // The double-stock report inherits this whole set of fields and adds its own in its
    // constructor.
    CamposCalculadosFilaBeneficio(*qListado);
    // The family table gets its key besides the common totals fields. The grand total table is
    // never searched, so it goes without one.
    qnMTTotalesFamilias->addField(QStringLiteral("CODIGOFAMILIA"), data::FieldType::String, 4);
    PrepararTablaTotalesBeneficio(*qnMTTotalesFamilias);
    PrepararTablaTotalesBeneficio(*qnMTTotalesGenerales);
}

// Being static it is not virtual: the derived report declares its own and uses that in its own
// Diseno.
QString TFormQREstBeneficiosFamArt::Titulo()
{
    return QStringLiteral("ESTADISTICA DE BENEFICIOS");
}

PartesConsultaEstadisticas TFormQREstBeneficiosFamArt::Partes() const
{
    return PartesBeneficiosFamArt();
}

// Percentages cannot be added up or averaged from the rows, so the callbacks work on sums. Two
// articles sold for 100 each, with costs of 50 and 100, earn 100% and 0% over cost; together they
// earn 50 on a cost of 150, which is 33.33% and not 50%. The derived report calls this too, after
// filling a table of its own.
void TFormQREstBeneficiosFamArt::CalcularTotales()
{
    TotalesPorGrupo(*qnMTTotalesFamilias, {QStringLiteral("CODIGOFAMILIA")}, NuevaFilaTotalesBeneficio,
                    AcumularFilaBeneficio);
    TotalGeneral(*qnMTTotalesGenerales, NuevaFilaTotalesBeneficio, AcumularFilaBeneficio);
}

// Percentages have one field class in the detail and another in the totals, so the two may be
// shown differently.
void TFormQREstBeneficiosFamArt::DisenarCampos(int monedaEmpresa, int moneda)
{
    AplicarDiseno(*qListado, monedaEmpresa, moneda,
                  {{ClaseCampo::Cantidad, {"UNIDADES"}},
                   {ClaseCampo::Importe, {"IMPORTE", "COSTO", "Beneficio", "PrecioMedioVenta", "PrecioMedioCosto",
                                          "Diferencia"}},
                   {ClaseCampo::PorcentajeSolo, {"BenCom", "BenVen"}}},
                  true);
    // One list serves both tables, since PrepararTablaTotalesBeneficio gave them the same figures.
    const std::vector<GrupoCampos> totales = {
        {ClaseCampo::Cantidad, {"SUMAUNIDADES"}},
        {ClaseCampo::Importe, {"SUMAIMPORTE", "SUMACOSTO", "SUMABENEFICIO", "PMV", "PMC", "Diferencia"}},
        {ClaseCampo::PorcentajeDecimalesMoneda, {"PorcentajeBeneficio", "PorcentajeBeneficioCompra"}}};
    AplicarDiseno(*qnMTTotalesFamilias, monedaEmpresa, moneda, totales, true);
    AplicarDiseno(*qnMTTotalesGenerales, monedaEmpresa, moneda, totales, true);
}

// Uses the layout helpers shared with the double-stock report, but the bands and hooks here are
// this report's own. The hooks read the tables when a band prints and not when the layout is
// built.
report::Layout TFormQREstBeneficiosFamArt::Diseno()
{
    using namespace report;
    const QString titulo = Titulo();
    Layout l = DisenoBase(QStringLiteral("FormQREstBeneficiosFamArt"), titulo);
    const QString ds = QStringLiteral("qListado");
    l.bands.append(BandaTitulo(titulo));
    Band pagina = BandaCabeceraPagina(QStringLiteral("QRBand1"), titulo, 190);
    // The heads are placed in the page header and again in each family's band, so they also stand
    // above the rows when a family goes on over a page.
    cabeceras(pagina, 14);
    l.bands.append(pagina);

    Band grupo = BandaFamilia(11, 4, 7);
    cabeceras(grupo, 6);
    grupo.frame.bottom = true;
    l.bands.append(grupo);

    Band detalle = Band::make(BandKind::Detail, QStringLiteral("QRBandArticulo"), 4);
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextCodigoArticulo"), {0, 0, 16, 4}, ds,
                                  QStringLiteral("CODIGOARTICULO")));
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextNombreArticulo"), {17, 0, 35, 4}, ds,
                                  QStringLiteral("NOMBREARTICULO")));
    // Calculated fields live in qListado beside those of the statement, so one loop can print both
    // kinds.
    for (const Columna &c : kColumnas)
        detalle.add(ReportItem::field(QStringLiteral("QRDBText") + QLatin1String(c.campo), {c.x, 0, c.ancho, 4}, ds,
                                      QLatin1String(c.campo), Alignment::Right));
    l.bands.append(detalle);

    Band pie = Band::make(BandKind::GroupFooter, QStringLiteral("QRBandTotalFamilia"), 8);
    // The line covers just the figures: from 53 mm, for 137 mm, to 190 mm.
    pie.add(ReportItem::line(QStringLiteral("QRShapeFamilia"), {53, 0.5, 137, 0.3}));
    pie.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelTotalesFamilia"), {17, 2, 35, 4},
                                      QStringLiteral("TOTALES FAMILIA"))));
    Band resumen = Band::make(BandKind::Summary, QStringLiteral("QRBandTotalGeneral"), 10);
    resumen.frame.top = true;
    resumen.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelTotalesGenerales"), {17, 3, 35, 4},
                                          QStringLiteral("TOTALES GENERALES"))));
    // The index walks kColumnas and kEtiquetas together. For i = 4 the family label is
    // "QRLabelBenComFamilia", placed at 123 mm and later filled from PorcentajeBeneficioCompra.
    for (size_t i = 0; i < std::size(kColumnas); ++i) {
        const Columna &c = kColumnas[i];
        pie.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabel%1Familia").arg(QLatin1String(kEtiquetas[i])),
                                          {c.x, 2, c.ancho, 4}, QString(), Alignment::Right)));
        resumen.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabel%1Totales").arg(QLatin1String(kEtiquetas[i])),
                                              {c.x, 3, c.ancho, 4}, QString(), Alignment::Right)));
    }
    l.bands.append(pie);
    l.bands.append(resumen);
    // Captures nothing and uses only the file's constant lists, so the hooks can keep a copy that
    // still works after Diseno has returned. It reads the current row of tabla, which each hook
    // chooses beforehand.
    auto totales = [](BandPrintEvent &e, data::DataSet &tabla, const char *sufijo) {
        for (size_t i = 0; i < std::size(kColumnas); ++i)
            e.setText(QStringLiteral("QRLabel%1%2").arg(QLatin1String(kEtiquetas[i]), QLatin1String(sufijo)),
                      Texto(tabla, QLatin1String(kColumnas[i].total)));
    };
    // The footer prints with the family's last row current: its totals row is found by its code.
    Motor().setBandHook(QStringLiteral("QRBandTotalFamilia"), [this, totales](BandPrintEvent &e) {
        const QString codigo = qListado->fieldByName(QStringLiteral("CODIGOFAMILIA"))->asString();
        // The totals are written only when the family's row is found; otherwise the row of another
        // family could be printed here.
        if (qnMTTotalesFamilias->locate(QStringLiteral("CODIGOFAMILIA"), codigo))
            totales(e, *qnMTTotalesFamilias, "Familia");
    });
    Motor().setBandHook(QStringLiteral("QRBandTotalGeneral"), [this, totales](BandPrintEvent &e) {
        // Puts the cursor on the table's single row, wherever earlier use left it.
        qnMTTotalesGenerales->first();
        totales(e, *qnMTTotalesGenerales, "Totales");
    });
    return l;
}
