/*
 * Prints the profit listing for articles kept in two stock units, on a landscape page and with a
 * further group by stock kind inside each family. It builds on the single-unit report: the base
 * constructor and CalcularTotales supply the common fields and the family and grand totals, and
 * this class adds the second unit's fields and a table with one row per family and kind.
 * DisenarCampos and Diseno replace the base versions whole. The order of the statement must agree
 * with the nesting of the groups, and the tables must be filled before the footers print.
 */
#include "reports/estadisticas/estadisticasarticulos/tformqrestbeneficiosfamart2.h"

#include "core/components/tqnibquery.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/disenocampos.h"
#include "core/modules/tdatoscomunes.h"
#include "reports/estadisticas/comun/beneficiosestadisticas.h"

namespace {

// A column: the detail's field (empty: a label the detail's code fills), the totals' field, the
// head, left edge and width.
struct Columna
{
    const char *campo, *total, *cabecera;
    double x, ancho;
};
// The figures' columns end at the landscape line's right edge, 1.5 mm apart, each wider than its
// bold head.
const Columna kUnidades{"UNIDADES", "SUMAUNIDADES", "", 71.5, 18};
// The head is left empty, as for the first unit, because the company's unit name is written when
// the band prints.
const Columna kUnidades2{"UNIDADES2", "SUMAUNIDADES2", "", 91, 18};
// No field is named because the detail chooses between IMPORTE and IMPORTE2 row by row.
const Columna kImporte{"", "SUMAIMPORTE", "Importe", 110.5, 22};
// The order counts: kTotales takes its positions from here by index, from 0 for the cost to 3 for
// the profit over sales.
const Columna kCifras[] = {
    {"COSTO", "SUMACOSTO", "Costo", 134, 20},
    {"Beneficio", "SUMABENEFICIO", "Beneficio", 155.5, 20},
    {"BenCom", "PorcentajeBeneficioCompra", "%Ben. Compra", 177, 19},
    {"BenVen", "PorcentajeBeneficio", "%Ben.  Venta", 197.5, 18},
};
// The price columns: the group footer prints the prices of the group's own unit.
const Columna kPrecios[] = {
    {"PrecioMedioVenta", "PMV", "P.Medio Venta", 217, 19},
    {"PrecioMedioCosto", "PMC", "P.Medio Coste", 237.5, 19},
    {"Diferencia", "Diferencia", "Diferencia", 258, 19},
};
// The article's name, between its code and the first figure.
constexpr double kAnchoNombre = 51;
// The second unit's counterparts of kPrecios, in the same order, as the group footer pairs them by
// index: PMV with PMV2, PMC with PMC2.
const char *const kPrecios2[] = {"PMV2", "PMC2", "Diferencia2"};
// The right edge of the last column, 258 + 19; title, page header and family line are drawn up to
// it.
const double kDerecha = 277;

// Gives the unit's name in capitals, or an empty text when the common data, its open company query
// or the field is missing. The headings then simply lack the name.
QString nombreStock(const char *campo)
{
    // The pointer has to be tested first, since the second test already goes through it.
    if (!DatosComunes || !DatosComunes->qEmpresas->isActive())
        return {};
    const data::Field *f = DatosComunes->qEmpresas->findField(QLatin1String(campo));
    return f ? f->asString().toUpper() : QString();
}

// The heads of the detail's columns at height y; the unit heads are the company's unit names.
void cabeceras(report::Band &b, double y)
{
    using namespace report;
    // The band's name ends each item's name, which keeps the heads of the page header apart from
    // those of the stock group, for example "QRLabelUnidadesQRBand2" and
    // "QRLabelUnidadesQRGroup1".
    b.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelArticulo") + b.name, {0, y, 40, 4}, QStringLiteral("Artículo"))));
    // The two unit heads start empty and are filled by nombresUnidades, which rebuilds the same
    // names.
    b.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelUnidades") + b.name, {kUnidades.x, y, kUnidades.ancho, 4},
                                    QString(), Alignment::Right)));
    b.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelUnidades2") + b.name, {kUnidades2.x, y, kUnidades2.ancho, 4},
                                    QString(), Alignment::Right)));
    b.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelImporte") + b.name, {kImporte.x, y, kImporte.ancho, 4},
                                    QStringLiteral("Importe"), Alignment::Right)));
    for (const Columna &c : kCifras)
        b.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelCab") + QLatin1String(c.campo) + b.name,
                                        {c.x, y, c.ancho, 4}, QString::fromUtf8(c.cabecera), Alignment::Right)));
    for (const Columna &c : kPrecios)
        b.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelCab") + QLatin1String(c.campo) + b.name,
                                        {c.x, y, c.ancho, 4}, QString::fromUtf8(c.cabecera), Alignment::Right)));
}

// The text passed as banda must be exactly the name of the band that cabeceras received, or the
// labels are not the ones it made.
void nombresUnidades(report::BandPrintEvent &e, const QString &banda)
{
    e.setText(QStringLiteral("QRLabelUnidades") + banda, nombreStock("NOMBRESTOCK1"));
    e.setText(QStringLiteral("QRLabelUnidades2") + banda, nombreStock("NOMBRESTOCK2"));
}

// The seven totals every footer prints, in label order, and their fields.
struct Total
{
    // The etiqueta part, between "QRLabel" and the footer's suffix, names the label; campo is the
    // field it shows from the totals table.
    const char *etiqueta, *campo;
    double x, ancho;
};
// Positions are taken from the column constants, so a total follows its column when that is moved.
// The prices are not listed because the group footer alone prints them and adds them itself.
const Total kTotales[] = {
    {"SumaUnidades", "SUMAUNIDADES", kUnidades.x, kUnidades.ancho},
    {"SumaUnidades2", "SUMAUNIDADES2", kUnidades2.x, kUnidades2.ancho},
    {"SumaImporte", "SUMAIMPORTE", kImporte.x, kImporte.ancho},
    {"SumaCosto", "SUMACOSTO", kCifras[0].x, kCifras[0].ancho},
    {"SumaBeneficio", "SUMABENEFICIO", kCifras[1].x, kCifras[1].ancho},
    {"PorcentajeBeneficioCompra", "PorcentajeBeneficioCompra", kCifras[2].x, kCifras[2].ancho},
    {"PorcentajeBeneficio", "PorcentajeBeneficio", kCifras[3].x, kCifras[3].ancho},
};

// Adds the empty labels of a footer at height y. The suffix, "Grupo", "Familia" or "Totales",
// tells the three footers apart and must be repeated in textosTotales.
void etiquetasTotales(report::Band &b, double y, const QString &sufijo)
{
    for (const Total &t : kTotales)
        b.add(TFormQREstBeneficiosFamArt::Negrita(report::ReportItem::label(QStringLiteral("QRLabel") + QLatin1String(t.etiqueta) + sufijo,
                                                {t.x, y, t.ancho, 4}, QString(), report::Alignment::Right)));
}

// Fills the labels made by etiquetasTotales from the current row of tabla, which the caller must
// have placed. A total of 0 is left blank.
void textosTotales(report::BandPrintEvent &e, data::DataSet &tabla, const QString &sufijo)
{
    for (const Total &t : kTotales)
        e.setText(QStringLiteral("QRLabel") + QLatin1String(t.etiqueta) + sufijo,
                  TFormQREstBeneficiosFamArt2::TextoSinCeros(tabla, QLatin1String(t.campo)));
}

} // namespace

// Writes the whole statement out, as the second unit's sums and the stock mark are part of the
// select list. Both amounts take off the full discount: a price of 10 with 3 and 6 units and a
// discount of 4 gives Importe 26 and Importe2 56. They are alternatives, of which the detail
// prints one, and not parts to be added.
PartesConsultaEstadisticas PartesBeneficiosFamArt2()
{
    PartesConsultaEstadisticas p;
    // As the benefit statistic, with the second unit's quantity and amount and the article's mark.
    p.select = {QStringLiteral("SELECT SUM(LAV.CantidadStock1) AS Unidades,"),
                QStringLiteral("       SUM(LAV.CantidadStock2) AS Unidades2,"),
                QStringLiteral("    SUM(((LAV.Precio * LAV.CantidadStock1) - LAV.ImporteDescuentos)) AS Importe,"),
                QStringLiteral("    SUM(((LAV.Precio * LAV.CantidadStock2) - LAV.ImporteDescuentos)) AS Importe2,"),
                QStringLiteral("    SUM(LAV.PrecioMedioCoste) AS Costo,"),
                QStringLiteral("    LAV.Articulo AS Articulo,"),
                QStringLiteral("    A.Codigo AS CodigoArticulo,"),
                QStringLiteral("    A.Nombre AS NombreArticulo,"),
                QStringLiteral("    A.DobleStock as DobleStock,"),
                QStringLiteral("    F.Codigo AS CodigoFamilia,"),
                QStringLiteral("    F.Nombre AS NombreFamilia")};
    // Has to name every selected column that is not a sum, so a column added above must be added
    // here as well.
    p.groupBy = {QStringLiteral(" GROUP BY LAV.Articulo, A.Codigo, A.Nombre, F.Codigo, F.Nombre, A.DobleStock")};
    // Family first and stock mark second, the nesting of the report's groups. A group band opens
    // when its value changes, so another order would split a family or a kind into several groups;
    // the article's code only sorts the rows within them.
    p.orderBy = {QStringLiteral(" ORDER BY F.Codigo, A.DobleStock, A.Codigo")};
    return p;
}

// The base constructor has already declared the common fields in qListado and made the family and
// grand totals tables, so only what is new is added here.
TFormQREstBeneficiosFamArt2::TFormQREstBeneficiosFamArt2(QObject *parent)
    : TFormQREstBeneficiosFamArt(parent), qnMTTotalesGrupo(CrearTabla("qnMTTotalesGrupo"))
{
    // Replaces the name that the base constructor gave the object.
    setObjectName(QStringLiteral("FormQREstBeneficiosFamArt2"));
    qListado->addField(QStringLiteral("UNIDADES2"), data::FieldType::Float);
    qListado->addField(QStringLiteral("IMPORTE2"), data::FieldType::Float);
    qListado->addField(QStringLiteral("DOBLESTOCK"), data::FieldType::Integer);
    // The two key fields of a group's row. Both are needed, since a family with articles of both
    // kinds has two rows under the same code.
    qnMTTotalesGrupo->addField(QStringLiteral("CODIGOFAMILIA"), data::FieldType::String, 4);
    qnMTTotalesGrupo->addField(QStringLiteral("DOBLESTOCK"), data::FieldType::Integer);
    PrepararTablaTotalesBeneficio(*qnMTTotalesGrupo);
}

QString TFormQREstBeneficiosFamArt2::Titulo()
{
    return QStringLiteral("ESTADISTICA DE BENEFICIOS CON DOBLE STOCK");
}

PartesConsultaEstadisticas TFormQREstBeneficiosFamArt2::Partes() const
{
    return PartesBeneficiosFamArt2();
}

// Gives a field's formatted text, or an empty one if it is missing, null or 0. The value is tested
// and not its text, so 12.5 and even 0.001 go on to Texto. It is static so that the helpers
// outside the class can use it.
QString TFormQREstBeneficiosFamArt2::TextoSinCeros(data::DataSet &ds, const QString &campo)
{
    const data::Field *f = ds.findField(campo);
    if (!f || f->isNull() || f->asFloat() == 0)
        return {};
    return Texto(ds, campo);
}

// A family with both kinds of article gets two rows in qnMTTotalesGrupo and one in the family
// table. The base call then fills the other two tables from the same rows of qListado, so neither
// is built from the group sums.
void TFormQREstBeneficiosFamArt2::CalcularTotales()
{
    // One row per family and stock kind; the rows come ordered by family and mark.
    TotalesPorGrupo(*qnMTTotalesGrupo, {QStringLiteral("CODIGOFAMILIA"), QStringLiteral("DOBLESTOCK")},
                    NuevaFilaTotalesBeneficio, AcumularFilaBeneficio);
    TFormQREstBeneficiosFamArt::CalcularTotales();
}

// The base version is not called, so the fields common to both reports have to be listed here
// again.
void TFormQREstBeneficiosFamArt2::DisenarCampos(int monedaEmpresa, int moneda)
{
    AplicarDiseno(*qListado, monedaEmpresa, moneda,
                  {{ClaseCampo::Cantidad, {"UNIDADES", "UNIDADES2"}},
                   {ClaseCampo::Importe, {"IMPORTE", "IMPORTE2", "COSTO", "Beneficio", "PrecioMedioVenta",
                                          "PrecioMedioCosto", "Diferencia"}},
                   {ClaseCampo::PorcentajeSolo, {"BenCom", "BenVen"}}},
                  true);
    const std::vector<GrupoCampos> totales = {
        {ClaseCampo::Cantidad, {"SUMAUNIDADES", "SUMAUNIDADES2"}},
        {ClaseCampo::Importe,
         {"SUMAIMPORTE", "SUMACOSTO", "SUMABENEFICIO", "PMV", "PMC", "Diferencia", "PMV2", "PMC2", "Diferencia2"}},
        {ClaseCampo::PorcentajeDecimalesMoneda, {"PorcentajeBeneficio", "PorcentajeBeneficioCompra"}}};
    // The three totals tables share their figures and so their formats; the key fields are not
    // listed and get none.
    for (TqnRxMemoryData *t : {qnMTTotalesFamilias, qnMTTotalesGenerales, qnMTTotalesGrupo})
        AplicarDiseno(*t, monedaEmpresa, moneda, totales, true);
    // The detail's fields print nothing for a 0.
    for (int i = 0; i < qListado->fieldCount(); ++i) {
        data::Field *f = qListado->field(i);
        // Texts and whole numbers are passed over; an integer such as DOBLESTOCK holds a valid 0.
        if (f->dataType() != data::FieldType::Float)
            continue;
        // Set after AplicarDiseno has run over the same fields, and kept by each field on its own.
        f->onGetText = [](data::Field &campo, QString &texto, bool mostrar) {
            if (campo.isNull() || campo.asFloat() == 0) {
                texto.clear();
                return;
            }
            // Any other value gets its text from the common function, so the handler changes
            // nothing but nulls and zeros.
            ObtenerTextoCampo(campo, texto, mostrar);
        };
    }
}

// Nests two groups, family outside and stock kind inside, and so closes with the kind's footer
// before the family's. The base layout is not used, only its tables. Each hook is tied to its band
// by name and reads the rows current at the moment of printing.
report::Layout TFormQREstBeneficiosFamArt2::Diseno()
{
    using namespace report;
    const QString titulo = Titulo();
    Layout l = DisenoBase(QStringLiteral("FormQREstBeneficiosFamArt2"), titulo);
    // The columns reach 277 mm, which a portrait page could not hold.
    l.page.orientation = Orientation::Landscape;
    const QString ds = QStringLiteral("qListado");
    l.bands.append(BandaTitulo(titulo, kDerecha));

    Band pagina = BandaCabeceraPagina(QStringLiteral("QRBand2"), titulo, kDerecha);
    cabeceras(pagina, 14);
    l.bands.append(pagina);
    Motor().setBandHook(QStringLiteral("QRBand2"), [](BandPrintEvent &e) { nombresUnidades(e, QStringLiteral("QRBand2")); });

    // Unlike in the single-unit report, the family's band has no column heads; the stock group
    // under it carries them.
    l.bands.append(BandaFamilia(6, 4, 7));

    Band grupo = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroup1"), 5);
    // A change of the mark starts a new group, with its own heads and its own totals.
    grupo.groupExpression = QStringLiteral("qListado.DOBLESTOCK");
    // Must be the name of the footer band made further down, which is how the group finds its
    // totals line.
    grupo.footerBand = QStringLiteral("QRBand1");
    cabeceras(grupo, 0.5);
    grupo.frame.bottom = true;
    l.bands.append(grupo);
    Motor().setBandHook(QStringLiteral("QRGroup1"), [](BandPrintEvent &e) { nombresUnidades(e, QStringLiteral("QRGroup1")); });

    Band detalle = Band::make(BandKind::Detail, QStringLiteral("QRBandArticulo"), 4);
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextCodigoArticulo"), {0, 0, 18, 4}, ds,
                                  QStringLiteral("CODIGOARTICULO")));
    // The name takes 19 to 70 mm, which leaves 1.5 mm before the first figure at 71.5.
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextNombreArticulo"), {19, 0, kAnchoNombre, 4}, ds,
                                  QStringLiteral("NOMBREARTICULO")));
    // The two quantities and the amount are labels and not fields, because the hook below writes
    // them for each row.
    detalle.add(ReportItem::label(QStringLiteral("QRLabelUnidadesLinea"), {kUnidades.x, 0, kUnidades.ancho, 4}, QString(),
                                  Alignment::Right));
    detalle.add(ReportItem::label(QStringLiteral("QRLabelUnidades2Linea"), {kUnidades2.x, 0, kUnidades2.ancho, 4},
                                  QString(), Alignment::Right));
    detalle.add(ReportItem::label(QStringLiteral("QRLabelImporteLinea"), {kImporte.x, 0, kImporte.ancho, 4}, QString(),
                                  Alignment::Right));
    // Cost, profit and price columns all have a field of their own, so they are joined and printed
    // by one loop. The units and the amount are kept out, having just been added as labels.
    std::vector<Columna> columnas(std::begin(kCifras), std::end(kCifras));
    columnas.insert(columnas.end(), std::begin(kPrecios), std::end(kPrecios));
    for (const Columna &c : columnas)
        detalle.add(ReportItem::field(QStringLiteral("QRDBText") + QLatin1String(c.campo), {c.x, 0, c.ancho, 4}, ds,
                                          QLatin1String(c.campo), Alignment::Right));
    l.bands.append(detalle);
    // A second-unit article shows its amount in the second unit.
    Motor().setBandHook(QStringLiteral("QRBandArticulo"), [this](BandPrintEvent &e) {
        // A mark other than 0 means the second unit. With a price of 10, 3 and 6 units and a
        // discount of 4, such an article shows 56 and an unmarked one 26.
        const bool doble = qListado->fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != 0;
        e.setText(QStringLiteral("QRLabelUnidadesLinea"), TextoSinCeros(*qListado, QStringLiteral("UNIDADES")));
        e.setText(QStringLiteral("QRLabelUnidades2Linea"), TextoSinCeros(*qListado, QStringLiteral("UNIDADES2")));
        e.setText(QStringLiteral("QRLabelImporteLinea"),
                  TextoSinCeros(*qListado, doble ? QStringLiteral("IMPORTE2") : QStringLiteral("IMPORTE")));
    });

    // This name is the one QRGroup1 gives as its footer.
    Band totalGrupo = Band::make(BandKind::GroupFooter, QStringLiteral("QRBand1"), 7);
    totalGrupo.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelTotalesGrupo"), {19, 1.5, kAnchoNombre, 4}, QString())));
    etiquetasTotales(totalGrupo, 1.5, QStringLiteral("Grupo"));
    // The labels are named after the first unit's total, as in "QRLabelPMVGrupo", and the hook
    // writes there even when the price comes from the second unit.
    for (const Columna &c : kPrecios)
        totalGrupo.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabel") + QLatin1String(c.total) + QStringLiteral("Grupo"),
                                                 {c.x, 1.5, c.ancho, 4}, QString(), Alignment::Right)));
    totalGrupo.frame.top = true;
    l.bands.append(totalGrupo);
    // The footer prints with the group's last row current: its row is the family's and mark's.
    Motor().setBandHook(QStringLiteral("QRBand1"), [this](BandPrintEvent &e) {
        const QString codigo = qListado->fieldByName(QStringLiteral("CODIGOFAMILIA"))->asString();
        const int doble = qListado->fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger();
        // The title names the unit of the group that is closing; if the company has no name for
        // it, just the word TOTALES is left.
        e.setText(QStringLiteral("QRLabelTotalesGrupo"),
                  QStringLiteral("TOTALES ") + nombreStock(doble ? "NOMBRESTOCK2" : "NOMBRESTOCK1"));
        // The row is looked for by walking the table, comparing family and mark together. Only the
        // totals table moves, so qListado stays on the group's last row.
        TqnRxMemoryData &t = *qnMTTotalesGrupo;
        for (t.first(); !t.eof(); t.next()) {
            if (t.fieldByName(QStringLiteral("CODIGOFAMILIA"))->asString() != codigo
                || t.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != doble)
                continue;
            textosTotales(e, t, QStringLiteral("Grupo"));
            // Each price column shows the prices of the group's unit; the other kind's are 0.
            for (size_t i = 0; i < std::size(kPrecios); ++i) {
                // An empty text means the first unit's price is 0, and the second unit's is tried
                // in its place. In a second-unit group PMV gives no text, so PMV2 is printed in
                // the same column; if both are 0 the column stays blank.
                const QString primero = TextoSinCeros(t, QLatin1String(kPrecios[i].total));
                e.setText(QStringLiteral("QRLabel") + QLatin1String(kPrecios[i].total) + QStringLiteral("Grupo"),
                          primero.isEmpty() ? TextoSinCeros(t, QLatin1String(kPrecios2[i])) : primero);
            }
            // There is one row per family and mark, so nothing is left to find after a match.
            break;
        }
    });

    Band pie = Band::make(BandKind::GroupFooter, QStringLiteral("QRBandTotalFamilia"), 8);
    // The line starts at the first figure and ends at the right edge: 277 - 71.5 = 205.5 mm.
    pie.add(ReportItem::line(QStringLiteral("QRShapeFamilia"), {kUnidades.x, 0.5, kDerecha - kUnidades.x, 0.3}));
    pie.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelTotalesFamilia"), {19, 2, kAnchoNombre, 4},
                                      QStringLiteral("TOTALES FAMILIA"))));
    // The family footer has no price labels; its articles may be counted in either unit.
    etiquetasTotales(pie, 2, QStringLiteral("Familia"));
    l.bands.append(pie);
    Motor().setBandHook(QStringLiteral("QRBandTotalFamilia"), [this](BandPrintEvent &e) {
        const QString codigo = qListado->fieldByName(QStringLiteral("CODIGOFAMILIA"))->asString();
        // This table has one row per family, so the code alone is enough, while the group footer
        // needs the mark as well.
        if (qnMTTotalesFamilias->locate(QStringLiteral("CODIGOFAMILIA"), codigo))
            textosTotales(e, *qnMTTotalesFamilias, QStringLiteral("Familia"));
    });

    Band resumen = Band::make(BandKind::Summary, QStringLiteral("QRBandTotalGeneral"), 10);
    resumen.frame.top = true;
    resumen.add(TFormQREstBeneficiosFamArt::Negrita(ReportItem::label(QStringLiteral("QRLabelTotalesGenerales"), {19, 3, kAnchoNombre, 4},
                                          QStringLiteral("TOTALES GENERALES"))));
    etiquetasTotales(resumen, 3, QStringLiteral("Totales"));
    l.bands.append(resumen);
    // The summary belongs to no group, so it reads the table's single row without looking at
    // qListado. The cursor is moved there first because its position is not known.
    Motor().setBandHook(QStringLiteral("QRBandTotalGeneral"), [this](BandPrintEvent &e) {
        qnMTTotalesGenerales->first();
        textosTotales(e, *qnMTTotalesGenerales, QStringLiteral("Totales"));
    });
    return l;
}
