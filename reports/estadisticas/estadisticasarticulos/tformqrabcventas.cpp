/*
 * Prints the ABC ranking of article sales, with optional subtotals per class and a grand total.
 * Aplicar takes the chosen order, CalcularTotales copies the query's rows into the listing table,
 * sorts them and fills the two totals tables, and Diseno describes the bands and registers the
 * hooks that write the totals while printing. The column table kCifras drives the sums, the layout
 * and the hooks alike, so item names built from its field names have to agree between Diseno and
 * the hooks. TipoAgrupacion, SoloTolalesSN, Campo and the class fields are shared state that
 * CalcularTotales settles.
 */
#include "reports/estadisticas/estadisticasarticulos/tformqrabcventas.h"

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformesdisenos.h"
#include "platform/dataset/field.h"
#include "platform/text/numberformat.h"
#include "reports/comun/disenoencodigo.h"

namespace {

// The columns of the lines: left edge and width in millimetres.
struct Columna
{
    const char *campo;     // the table's field
    const char *suma;      // the totals' field
    const char *cabecera;  // the column head
    double x, ancho;
};
// An empty totals field marks a column that is not summed.
const Columna kCodigo{"CODIGOARTICULO", "", "Código", 0, 28};
const Columna kDescripcion{"NOMBREARTICULO", "", "Descripción", 29, 57};
// The four summed columns. A new entry gets its sum field, its head, its line item and its footer
// labels from the loops over this array, but it also needs a field in the listing table and a
// number format in DisenarCampos. Columns are 1 mm apart: units run from 87 to 104 and the amount
// starts at 105.
const Columna kCifras[] = {
    {"UNIDADES", "SUMAUNIDADES", "Unidades", 87, 17},  {"IMPORTE", "SUMAIMPORTE", "Importe", 105, 22},
    {"COSTO", "SUMACOSTO", "Costo", 128, 20},          {"BENEFICIO", "SUMABENEFICIO", "Beneficio", 149, 20},
};
const Columna kMargen{"MARGENCOM", "", "Margen Ven.", 171, 19};

// The layout's items refer to the listing by this name, which has to stay equal to the one given
// to CrearTabla in the constructor.
const QString kTabla = QStringLiteral("qnRxMDListado");

// Reads a null as 0, so rows without a figure do not disturb the sums or the margin.
double valor(data::DataSet &ds, const char *campo)
{
    const data::Field *f = ds.fieldByName(QLatin1String(campo));
    return f->isNull() ? 0.0 : f->asFloat();
}

// Starts a totals row with its sums at 0, so that acumular has a number to add to. It does not
// post the row; it is passed as a callback to TotalesPorGrupo and TotalGeneral.
void nuevaFila(data::DataSet &t)
{
    t.append();
    for (const Columna &c : kCifras)
        t.fieldByName(QLatin1String(c.suma))->setAsFloat(0);
}

// Adds one listing row to the current totals row, pairing each campo with its suma: with
// SUMAIMPORTE at 100 and IMPORTE at 25 the sum becomes 125.
void acumular(data::DataSet &t, data::DataSet &fila)
{
    for (const Columna &c : kCifras) {
        data::Field *f = t.fieldByName(QLatin1String(c.suma));
        f->setAsFloat(f->asFloat() + valor(fila, c.campo));
    }
}

// Groups the fields by number format: units with two decimals and nothing after them, amounts with
// the currency's decimals and symbol, and the margin followed by a percent sign. The field names
// are parameters because the listing and the totals tables name them differently.
std::vector<informes::Grupo> diseno(const QString &unidades, const QStringList &importes, const QString &margen)
{
    using informes::Decimales;
    using informes::Tras;
    return {{2, Decimales::Dos, Tras::Nada, {unidades}},
            {1, Decimales::Moneda, Tras::Simbolo, importes},
            {3, Decimales::Moneda, Tras::Porcentaje, {margen}}};
}

} // namespace

TFormQRABCVentas::TFormQRABCVentas(QObject *parent)
    : TFormQREstadistica(parent),
      qnRxMDListado(CrearTabla("qnRxMDListado")),
      qnMTTotalesClases(CrearTabla("qnMTTotalesClases")),
      qnMTTotalesGenerales(CrearTabla("qnMTTotalesGenerales"))
{
    setObjectName(QStringLiteral("FormQRABCVentas"));
    qListado->setObjectName(QStringLiteral("qnIBQListado"));
    DeclararCamposABC(*qListado);
    DeclararCamposListadoABC(*qnRxMDListado);
    informes::textoPorFormateador(*qnRxMDListado, {"UNIDADES", "COSTO", "IMPORTE", "BENEFICIO", "MARGENCOM"});
    // The class is chosen after construction, so the class totals table carries all four code
    // fields; CalcularTotales then groups by just the one in CampoCodigo.
    for (const char *c : {"CODIGOFAMILIA", "CODIGOGRUPOFAMILIA", "CODIGOGAMA", "CODIGOMARCA"})
        qnMTTotalesClases->addField(QLatin1String(c), data::FieldType::String, 4);
    for (TqnRxMemoryData *t : {qnMTTotalesClases, qnMTTotalesGenerales}) {
        for (const Columna &c : kCifras)
            t->addField(QLatin1String(c.suma), data::FieldType::Float);
        informes::textoPorFormateador(*t);
    }
    // Puts the order of a default choice in place, so the members are set even if no other order
    // is applied.
    Aplicar(OrdenDeEleccion({}));
}

QString TFormQRABCVentas::Titulo()
{
    return QStringLiteral("ESTADISTICA ABC VENTAS DE ARTÍCULOS");
}

// Has to run before CalcularTotales, which reads these values and may change SoloTolalesSN and
// Campo. Apply the order again before another calculation.
void TFormQRABCVentas::Aplicar(const OrdenABC &orden)
{
    Asc = orden.Asc;
    SoloTolalesSN = orden.SoloTolalesSN;
    TipoAgrupacion = orden.TipoAgrupacion;
    Campo = orden.Campo;
}

PartesConsultaEstadisticas TFormQRABCVentas::Partes() const
{
    return PartesABC();
}

// Gives the measure without the class in front of it. A field named in Seleccion wins; otherwise
// the text after the first semicolon counts, so "CODIGOFAMILIA;IMPORTE" gives "IMPORTE", and a
// Campo without a semicolon is returned whole.
QString TFormQRABCVentas::campoABC() const
{
    if (Seleccion && !Seleccion->CampoABC.isEmpty())
        return Seleccion->CampoABC;
    const qsizetype punto = Campo.indexOf(QLatin1Char(';'));
    return punto < 0 ? Campo : Campo.mid(punto + 1);
}

QString TFormQRABCVentas::Subtitulo() const
{
    // Uses the sort fields as they were before CalcularTotales may have cut them down to the
    // measure; until the first calculation there is no saved copy and Campo serves.
    return SubtituloABC(m_campoInicial.isEmpty() ? Campo : m_campoInicial, TipoAgrupacion);
}

void TFormQRABCVentas::CalcularTotales()
{
    // The class fields and the totals flag are settled first, because loading, sorting and
    // grouping below depend on them.
    const ClaseABC clase = ClaseDeAgrupacion(TipoAgrupacion);
    CampoCodigo = clase.CampoCodigo;
    CampoNombre = clase.CampoNombre;
    // Without a class there are no class totals.
    if (TipoAgrupacion == 0)
        SoloTolalesSN = false;
    // Saved for Subtitulo before the totals-only branch overwrites Campo.
    m_campoInicial = Campo;
    CargarFilasABC(*qListado, *qnRxMDListado, SoloTolalesSN, CampoCodigo);
    // The last argument asks for descending order, hence the negated Asc.
    OrdenarABC(*qnRxMDListado, Campo, !Asc);
    // An empty expression means no class, and then no class totals are built. The grand total
    // below is built in either case.
    if (!clase.Expresion.isEmpty())
        TotalesPorGrupo(*qnRxMDListado, *qnMTTotalesClases, {CampoCodigo}, nuevaFila, acumular);
    TotalGeneral(*qnRxMDListado, *qnMTTotalesGenerales, nuevaFila, acumular);
    // Class totals only: the classes ranked by their sums of the measure.
    if (SoloTolalesSN) {
        Campo = campoABC();
        // Sorting again after the totals are made does no harm to them, as pieGrupo finds a class
        // by its code and not by its position.
        OrdenarABC(*qnRxMDListado, Campo, !Asc);
    }
    qnRxMDListado->first();
}

// Gives the totals tables the same formats as the lines, so that the texts pieGrupo and the
// summary hook take from them match the columns above.
void TFormQRABCVentas::DisenarCampos(int monedaEmpresa, int moneda)
{
    informes::disenarConMonedas(*qnRxMDListado, monedaEmpresa, moneda,
                                diseno(QStringLiteral("UNIDADES"), {"IMPORTE", "COSTO", "BENEFICIO"},
                                       QStringLiteral("MARGENCOM")));
    for (TqnRxMemoryData *t : {qnMTTotalesClases, qnMTTotalesGenerales})
        informes::disenarConMonedas(*t, monedaEmpresa, moneda,
                                    diseno(QStringLiteral("SUMAUNIDADES"), {"SUMAIMPORTE", "SUMACOSTO", "SUMABENEFICIO"},
                                           QStringLiteral("SUMAMARGENCOM")));
}

void TFormQRABCVentas::pieGrupo(report::BandPrintEvent &e)
{
    // The footer prints with the class's last row current: its sums are found by its code.
    const QString codigo = qnRxMDListado->fieldByName(CampoCodigo)->asString();
    // If the class has no totals row, the footer keeps the texts it has and nothing is written.
    if (!qnMTTotalesClases->locate(CampoCodigo, codigo))
        return;
    double importe = 0, beneficio = 0;
    for (const Columna &c : kCifras) {
        // The label name is put together as in Diseno: IMPORTE goes to QRLabelPieIMPORTE.
        e.setText(QStringLiteral("QRLabelPie") + QLatin1String(c.campo), Texto(*qnMTTotalesClases, QLatin1String(c.suma)));
        if (QLatin1String(c.campo) == QLatin1String("IMPORTE"))
            importe = valor(*qnMTTotalesClases, c.suma);
        if (QLatin1String(c.campo) == QLatin1String("BENEFICIO"))
            beneficio = valor(*qnMTTotalesClases, c.suma);
    }
    // With the article lines printed, the footer caption is the fixed text from Diseno and the
    // margin label is disabled, so the rest serves the totals-only report.
    if (!SoloTolalesSN)
        return;
    e.setText(QStringLiteral("QRLabelTotalPieGrupo"),
              codigo + QStringLiteral(" - ") + qnRxMDListado->fieldByName(CampoNombre)->asString());
    // The margin comes from the class sums, not from the margins of the lines: a profit of 50 on
    // an amount of 200 gives 50 * 100 / 200 = 25 percent. An amount of 0 gets a fixed text, which
    // avoids the division.
    e.setText(QStringLiteral("QRLabelMargen"), importe != 0
                                                   ? text::formatFloat(u"#,##0.00", beneficio * 100 / importe) + u'%'
                                                   : QStringLiteral("0.00%"));
}

// Builds the layout from the current grouping and also registers the band hooks on the engine.
// Each hook is tied to its band by name, so renaming a band means renaming its hook.
report::Layout TFormQRABCVentas::Diseno()
{
    using namespace report;
    const QString titulo = Titulo();
    const ClaseABC clase = ClaseDeAgrupacion(TipoAgrupacion);
    const bool conClase = !clase.Expresion.isEmpty();
    // Checks the class again, because CalcularTotales may not have cleared SoloTolalesSN yet when
    // the layout is built.
    const bool soloTotales = SoloTolalesSN && conClase;
    auto negrita = [](ReportItem i) { return disenoencodigo::Negrita(std::move(i), 8); };

    Layout l;
    l.name = objectName();
    l.title = titulo;
    l.masterDataSet = kTabla;
    l.printIfEmpty = true;
    l.font.pointSize = 8;
    l.page.leftMargin = 10;
    l.page.rightMargin = 10;

    Band cabecera = Cabecera(titulo);
    // Makes room for the column heads: they start at 33 mm and are 5 mm high, so they end at 38.
    cabecera.height = 39;
    const double y = 33;
    // Class totals only: the code column is headed by the class, and there is no description.
    cabecera.add(negrita(ReportItem::label(QStringLiteral("QRLabelCodigo"), {kCodigo.x, y, kCodigo.ancho, 5},
                                           soloTotales ? clase.Cabecera : QString::fromUtf8(kCodigo.cabecera))));
    if (!soloTotales)
        cabecera.add(negrita(ReportItem::label(QStringLiteral("QRLabelDescripcion"),
                                               {kDescripcion.x, y, kDescripcion.ancho, 5},
                                               QString::fromUtf8(kDescripcion.cabecera))));
    for (const Columna &c : kCifras)
        cabecera.add(negrita(ReportItem::label(QStringLiteral("QRLabelCabecera") + QLatin1String(c.campo),
                                               {c.x, y, c.ancho, 5}, QString::fromUtf8(c.cabecera), Alignment::Right)));
    cabecera.add(negrita(ReportItem::label(QStringLiteral("QRLabelCabeceraMargen"), {kMargen.x, y, kMargen.ancho, 5},
                                           QString::fromUtf8(kMargen.cabecera), Alignment::Right)));
    cabecera.frame.bottom = true;
    l.bands.append(cabecera);
    // Runs while printing, so the subtitle reflects the order in force then. AntesCabecera goes
    // first to fill in the common part of the header.
    Motor().setBandHook(QStringLiteral("Cabecera"), [this](BandPrintEvent &e) {
        AntesCabecera(e);
        e.setText(QStringLiteral("QRLabelSubtitulo"), Subtitulo());
    });

    if (conClase) {
        Band grupo = Band::make(BandKind::GroupHeader, QStringLiteral("BandaGrupo"), 7);
        grupo.groupExpression = clase.Expresion;
        grupo.footerBand = QStringLiteral("BandaPieGrupo");
        // In a totals-only report the band is disabled instead of left out, since it carries the
        // group expression and the link to the footer that prints the sums.
        grupo.enabled = !soloTotales;
        grupo.add(negrita(ReportItem::label(QStringLiteral("QRLabelCabeceraGrupo"), {0, 1, 28, 5}, clase.Cabecera)));
        // CampoCodigo and CampoNombre are empty until CalcularTotales runs; the class's own field
        // names stand in for them until then.
        grupo.add(negrita(ReportItem::field(QStringLiteral("QRDBTextCodigo"), {29, 1, 14, 5}, kTabla, CampoCodigo.isEmpty() ? clase.CampoCodigo : CampoCodigo)));
        grupo.add(negrita(ReportItem::field(QStringLiteral("QRDBTextNombre"), {44, 1, 90, 5}, kTabla, CampoNombre.isEmpty() ? clase.CampoNombre : CampoNombre)));
        l.bands.append(grupo);
    }

    Band detalle = Band::make(BandKind::Detail, QStringLiteral("QRBandArticulo"), 5);
    detalle.enabled = !soloTotales;
    for (const Columna &c : {kCodigo, kDescripcion})
        detalle.add(ReportItem::field(QStringLiteral("QRDBText") + QLatin1String(c.campo), {c.x, 0, c.ancho, 5}, kTabla,
                                      QLatin1String(c.campo)));
    for (const Columna &c : kCifras)
        detalle.add(ReportItem::field(QStringLiteral("QRDBText") + QLatin1String(c.campo), {c.x, 0, c.ancho, 5}, kTabla,
                                      QLatin1String(c.campo), Alignment::Right));
    // Placed apart from the loop because the margin is a ratio and is not among the summed
    // columns.
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextMARGENCOM"), {kMargen.x, 0, kMargen.ancho, 5}, kTabla,
                                  QLatin1String(kMargen.campo), Alignment::Right));
    l.bands.append(detalle);

    if (conClase) {
        Band pie = Band::make(BandKind::GroupFooter, QStringLiteral("BandaPieGrupo"), soloTotales ? 6 : 8);
        const double yPie = soloTotales ? 0.5 : 2;
        if (!soloTotales) {
            // The rule spans the summed columns: it starts at 87 mm and is 171 - 87 = 84 mm long,
            // ending where the margin column begins.
            ReportItem regla = ReportItem::line(QStringLiteral("QRShapePieGrupo"),
                                                {kCifras[0].x, 0.5, kMargen.x - kCifras[0].x, 0.3});
            pie.add(regla);
        }
        // Totals only: the label is created empty for pieGrupo to write the class code and name,
        // and it runs from 6 to 86 mm, just short of the units at 87. Otherwise it holds the fixed
        // caption, right-aligned under the description.
        ReportItem etiqueta = ReportItem::label(QStringLiteral("QRLabelTotalPieGrupo"),
                                                {soloTotales ? 6.0 : kDescripcion.x, yPie, soloTotales ? 80.0 : kDescripcion.ancho, 5},
                                                soloTotales ? QString() : clase.Pie,
                                                soloTotales ? Alignment::Left : Alignment::Right);
        pie.add(negrita(etiqueta));
        for (const Columna &c : kCifras)
            pie.add(negrita(ReportItem::label(QStringLiteral("QRLabelPie") + QLatin1String(c.campo),
                                              {c.x, yPie, c.ancho, 5}, QString(), Alignment::Right)));
        ReportItem margen = ReportItem::label(QStringLiteral("QRLabelMargen"), {kMargen.x, yPie, kMargen.ancho, 5},
                                              QString(), Alignment::Right);
        // The label exists in both forms of the report but prints only with class totals alone,
        // the one case in which pieGrupo computes its text.
        margen.enabled = soloTotales;
        pie.add(negrita(margen));
        l.bands.append(pie);
        Motor().setBandHook(QStringLiteral("BandaPieGrupo"), [this](BandPrintEvent &e) { pieGrupo(e); });
    }

    Band resumen = Band::make(BandKind::Summary, QStringLiteral("QRBandTotalGeneral"), 10);
    resumen.add(ReportItem::line(QStringLiteral("QRShapeTotalGeneral"), {kCifras[0].x, 0.5, kMargen.x - kCifras[0].x, 0.3}));
    resumen.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotalesGenerales"), {kDescripcion.x, 2, kDescripcion.ancho, 5},
                                          QStringLiteral("TOTALES GENERALES"), Alignment::Right)));
    // Created without text; the hook below fills them by the same names when the band prints. The
    // grand total has no margin.
    for (const Columna &c : kCifras)
        resumen.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotal") + QLatin1String(c.campo),
                                              {c.x, 2, c.ancho, 5}, QString(), Alignment::Right)));
    l.bands.append(resumen);
    Motor().setBandHook(QStringLiteral("QRBandTotalGeneral"), [this](BandPrintEvent &e) {
        // Makes the grand total row current before its sums are read.
        qnMTTotalesGenerales->first();
        for (const Columna &c : kCifras)
            e.setText(QStringLiteral("QRLabelTotal") + QLatin1String(c.campo),
                      Texto(*qnMTTotalesGenerales, QLatin1String(c.suma)));
    });
    return l;
}
