/*
 * Builds and lays out a report that sets purchases, sales and stock side by side per article,
 * grouped by family. AntesDeConsultar fixes the stock valuation and opens the progress window;
 * CalcularTotales then opens the purchase and stock statements, merges them with the sales into
 * qnMTListado, copies the result to RxMDListado and totals that copy per family and overall.
 * Diseno describes the bands over qnMTListado and registers the hooks that pick the visible items
 * and fill the totals labels. kColumnas drives heads, detail and totals alike, so label names
 * built from its positions must agree across the helpers.
 */
#include "reports/estadisticas/estadisticasarticulos/tformqrestcompraventafamilias.h"

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/disenocampos.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataerror.h"
#include "platform/dataset/field.h"
#include "platform/firebird/error.h"
#include "platform/text/numberformat.h"
#include "reports/comun/disenoencodigo.h"
#include "reports/estadisticas/estadisticasarticulos/tforminformacionlistado.h"

namespace {

// A column of figures: the detail's field (a second one printed in its place for a double-stock
// article), the totals' field (two added together for the units), its two-line head, left edge
// and width.
struct Columna
{
    // campo2 and total2 are null for a column with a single figure, and code tests them before
    // use. cabecera2 is never null: an empty string marks a one-line head.
    const char *campo, *campo2, *total, *total2, *cabecera1, *cabecera2;
    double x, ancho;
};
// The order here numbers the head and totals labels from 1, so inserting a column renumbers those
// after it in all the bands at once. Each left edge lies beyond the previous column's right edge:
// the first ends at 46 + 17 = 63 and the second starts at 64.
const Columna kColumnas[] = {
    {"VALORSTOCK", nullptr, "SUMAVALORSTOCK", nullptr, "Valor Stock", "", 46, 17},
    {"CANTIDADCOMPRADA1", "CANTIDADCOMPRADA2", "SUMACANTIDADCOMPRADA1", "SUMACANTIDADCOMPRADA2", "Unidades", " Compra", 64,
     13},
    {"IMPORTECOMPRA", nullptr, "SUMAIMPORTECOMPRA", nullptr, "Importe", " Compras", 78, 17},
    {"CANTIDADVENDIDA1", "CANTIDADVENDIDA2", "SUMACANTIDADVENDIDA1", "SUMACANTIDADVENDIDA2", "Unidades", "Venta", 96, 13},
    {"IMPORTEVENTA", nullptr, "SUMAIMPORTEVENTA", nullptr, "Importe", "Ventas", 110, 17},
    {"COSTOVENTA", nullptr, "SUMACOSTOVENTA", nullptr, "Costo", "Venta", 128, 17},
    {"IMPORTEBENEFICIO", nullptr, "SUMAIMPORTEBENEFICIO", nullptr, "Importe", "Beneficio", 146, 17},
    {"PORCENTAJEBENEFICIO", nullptr, "PORCENTAJEBENEFICIO", nullptr, "% Ben Venta", "", 164, 12.5},
    {"PORCENTAJEBENEFICIOCOMPRA", nullptr, "PORCENTAJEBENEFICIOCOMPRA", nullptr, "% Ben Compra", "", 177, 13},
};
// The printed width, which the last column fills exactly: 177 + 13 = 190. A wider or additional
// column has to take its room from the others.
const double kAncho = 190;
// The name under which the layout's fields look up their table; it has to stay equal to the one
// given to CrearTabla for qnMTListado.
const QString kListado = QStringLiteral("qnMTListado");

report::ReportItem negrita(report::ReportItem i)
{
    return TFormQREstadistica::Negrita(std::move(i));
}

// The column heads at height y, "Artículo" first; `sufijo` keeps the names of each band apart.
void cabeceras(report::Band &b, double y, const QString &sufijo)
{
    using namespace report;
    // Set 3.5 below y so that it lines up with the second line of the two-line heads.
    b.add(negrita(ReportItem::label(QStringLiteral("QRLabelArticulo") + sufijo, {0, y + 3.5, 40, 3.5},
                                    QStringLiteral("Artículo"))));
    int i = 0;
    for (const Columna &c : kColumnas) {
        // The number is raised before use, so the first column with suffix "Familia" yields
        // "QRLabelCab1Familiaa", and a second line would end in "b". Without the suffix the group
        // header and the summary would hold items of the same name.
        const QString nombre = QStringLiteral("QRLabelCab%1").arg(++i) + sufijo;
        const QString c1 = QString::fromUtf8(c.cabecera1), c2 = QString::fromUtf8(c.cabecera2);
        // A one-line head stands on the second line, over its figures.
        if (c2.isEmpty()) {
            ReportItem l = negrita(ReportItem::label(nombre + QStringLiteral("a"), {c.x, y, c.ancho, 7}, c1, Alignment::Right));
            l.wordWrap = true;
            b.add(l);
            continue;
        }
        b.add(negrita(ReportItem::label(nombre + QStringLiteral("a"), {c.x, y, c.ancho, 3.5}, c1, Alignment::Right)));
        b.add(negrita(ReportItem::label(nombre + QStringLiteral("b"), {c.x, y + 3.5, c.ancho, 3.5}, c2, Alignment::Right)));
    }
}

double numero(data::DataSet &ds, const char *campo)
{
    // A field the table lacks and a null one both count as 0, so callers can add or test the
    // result without checking first.
    const data::Field *f = ds.findField(QLatin1String(campo));
    return !f || f->isNull() ? 0.0 : f->asFloat();
}

// A totals line's labels: "QRLabelTotal<n><sufijo>" under each column.
void etiquetasTotales(report::Band &b, double y, const QString &sufijo)
{
    // The labels are created empty; textosTotales rebuilds the same names from the same numbering
    // and suffix to fill them at print time. Changing the pattern in one of the two leaves the
    // totals without their texts.
    int i = 0;
    for (const Columna &c : kColumnas)
        b.add(negrita(report::ReportItem::label(QStringLiteral("QRLabelTotal%1").arg(++i) + sufijo, {c.x, y, c.ancho, 4},
                                                QString(), report::Alignment::Right)));
}

// The texts of a totals line: amounts and percentages as their fields show them, the units of
// both stock units added together.
void textosTotales(report::BandPrintEvent &e, data::DataSet &t, const QString &sufijo)
{
    int i = 0;
    for (const Columna &c : kColumnas) {
        const QString etiqueta = QStringLiteral("QRLabelTotal%1").arg(++i) + sufijo;
        // The sum of two fields has no field of its own to format it, so the pattern is given
        // here: 10 first-unit and 2.5 second-unit pieces show as 12.5 with two decimals. Single
        // fields go through Texto instead.
        if (c.total2)
            e.setText(etiqueta, text::formatFloat(u"#,##0.00", numero(t, c.total) + numero(t, c.total2)));
        else
            e.setText(etiqueta, TFormQREstadistica::Texto(t, QLatin1String(c.total)));
    }
}

} // namespace

// qListadoVentas is a second name for the base's qListado, not a new query, so whatever closes or
// reopens one does so to the other. The other two queries are children of this object, and Qt
// frees them with it.
TFormQREstCompraVentaFamilias::TFormQREstCompraVentaFamilias(QObject *parent)
    : TFormQREstadistica(parent),
      qListadoVentas(qListado),
      qListadoCompras(new TqnIBQuery(this)),
      qListadoStock(new TqnIBQuery(this)),
      qnMTListado(CrearTabla("qnMTListado")),
      RxMDListado(CrearTabla("RxMDListado")),
      TotalesFamilias(CrearTabla("TotalesFamilias")),
      TotalesGenerales(CrearTabla("TotalesGenerales"))
{
    setObjectName(QStringLiteral("FormQREstCompraVentaFamilias"));
    qListadoVentas->setObjectName(QStringLiteral("qListadoVentas"));
    qListadoCompras->setObjectName(QStringLiteral("qListadoCompras"));
    qListadoStock->setObjectName(QStringLiteral("qListadoStock"));
    // Without a session the two extra queries stay unconnected, but the object can still be
    // constructed.
    if (DatosSesion) {
        for (TqnIBQuery *q : {qListadoCompras, qListadoStock}) {
            q->setDatabase(DatosSesion->BaseDatosTessara);
            q->setTransaction(DatosSesion->IBTransaccion);
        }
    }
    // The address is passed rather than the value because m_valoracion still holds Ninguna here;
    // AntesDeConsultar sets it at each generation. Both tables get the same declaration since one
    // is filled as a copy of the other.
    DeclararCamposCompraVenta(*qnMTListado, &m_valoracion);
    DeclararCamposCompraVenta(*RxMDListado, &m_valoracion);
    // Only the family table carries a key: the family footer locates its row by this code, whereas
    // the general totals need none.
    TotalesFamilias->addField(QStringLiteral("CODIGOFAMILIA"), data::FieldType::String, 4);
    DeclararTotalesCompraVenta(*TotalesFamilias);
    DeclararTotalesCompraVenta(*TotalesGenerales);
}

TFormQREstCompraVentaFamilias::~TFormQREstCompraVentaFamilias()
{
    delete FormInformacionListado;
}

QString TFormQREstCompraVentaFamilias::Titulo()
{
    return QStringLiteral("LISTADO COMPRAS/VENTAS POR FAMILIAS");
}

PartesConsultaEstadisticas TFormQREstCompraVentaFamilias::Partes() const
{
    return PartesCompraVentaFamilias();
}

void TFormQREstCompraVentaFamilias::MostrarInformacion()
{
    // Owned by no window: it stays on top of the preview and is freed after printing.
    delete FormInformacionListado;
    FormInformacionListado = new TFormInformacionListado(nullptr);
    FormInformacionListado->show();
}

void TFormQREstCompraVentaFamilias::Paso(int numero)
{
    // The steps run from 1, before the query, to 7, after the general totals. Without a window the
    // call does nothing, so the build does not depend on it.
    if (FormInformacionListado)
        FormInformacionListado->ActualizarInformacion(numero);
}

void TFormQREstCompraVentaFamilias::AntesDeConsultar()
{
    // Read from the flags at each generation, before any row is made, so that a change of
    // valuation in the form reaches the next listing.
    m_valoracion = ValoracionDe(PMC_SN, PUC_SN);
    MostrarInformacion();
    Paso(1);
}

template <class F> void TFormQREstCompraVentaFamilias::PasoFusion(F &&paso)
{
    // Order matters among the handlers: cancellation and database errors must be rethrown before
    // the catch-all could swallow them. For anything else only the unfinished row is cancelled;
    // rows the step had already posted remain and enter the totals.
    try {
        paso();
    } catch (const data::Abort &) {
        throw;
    } catch (const fb::Error &) {
        throw;
    } catch (...) {
        // The row being made is dropped; the next step goes on.
        if (qnMTListado->state() == data::DataSetState::Edit || qnMTListado->state() == data::DataSetState::Insert)
            qnMTListado->cancel();
        // Only Insert is checked for the copy, while the merged table is also checked for Edit,
        // the state of a row that is being completed.
        if (RxMDListado->state() == data::DataSetState::Insert)
            RxMDListado->cancel();
        MostrarAviso(QStringLiteral("Error al abrir consulta ..."));
    }
}

void TFormQREstCompraVentaFamilias::CalcularTotales()
{
    // An empty selection stands in when none is set, so the statements can be built without
    // testing the pointer again.
    static const SeleccionEstadisticas vacia;
    const SeleccionEstadisticas &s = Seleccion ? *Seleccion : vacia;
    // The query objects are reused from one generation to the next: each is closed and unprepared
    // before its new text and parameters are applied, then prepared and opened again.
    auto abrir = [](TqnIBQuery &q, const ConsultaLineas &c) {
        q.close();
        q.unprepare();
        c.aplicar(q);
        q.prepare();
        q.open();
    };
    Paso(2);
    // The purchases are the session company's, also when consolidating.
    abrir(*qListadoCompras, ConsultaComprasFamilias(s, IdEmpresaSesion));
    Paso(3);
    // The stock is asked for the group of companies, unlike the purchases above, which are asked
    // for a single one.
    abrir(*qListadoStock, ConsultaStockFamilias(s, IdGrupoEmpresasSesion));
    Paso(4);

    // The sales statement is not opened here because it is the base's own. Each merge is wrapped
    // separately, so an ordinary failure in one still lets the following ones add their figures.
    PasoFusion([this] { AnadirVentas(*qListadoVentas, *qnMTListado); });
    PasoFusion([this] { AnadirCompras(*qListadoCompras, *qnMTListado); });
    PasoFusion([this] { AnadirStock(*qListadoStock, *qnMTListado); });
    Paso(5);
    // The copy has to wait for all three merges; taken earlier, the totals would miss the
    // purchases or the stock that the detail lines show.
    PasoFusion([this] { CopiarFilasCompraVenta(*qnMTListado, *RxMDListado); });
    // The group header breaks on a change of CODIGOFAMILIA, so a family's rows must be contiguous;
    // otherwise its heading and totals would print more than once.
    qnMTListado->sortOnFields(QStringLiteral("CODIGOFAMILIA;CODIGOARTICULO"), true);
    AcumularFamilias();
    Paso(6);
    AcumularGenerales();
    Paso(7);
    // The merged table now holds what was needed from these two statements, so they need not stay
    // open while printing.
    qListadoCompras->close();
    qListadoStock->close();
    if (FormInformacionListado)
        FormInformacionListado->hide();
    // Sorting and merging move the cursor; printing has to start at the first row.
    qnMTListado->first();
}

void TFormQREstCompraVentaFamilias::AcumularFamilias()
{
    // Emptied first so that a second generation does not add its families to those of the previous
    // one. The sort then brings each family's rows together for the grouping.
    TotalesFamilias->emptyTable();
    RxMDListado->sortOnFields(QStringLiteral("CODIGOFAMILIA"), true);
    TotalesPorGrupo(*RxMDListado, *TotalesFamilias, {QStringLiteral("CODIGOFAMILIA")}, NuevaFilaTotalesCompraVenta,
                    AcumularFilaCompraVenta);
}

void TFormQREstCompraVentaFamilias::AcumularGenerales()
{
    // Puts the copy back into the same order as the printed table after the sort by family alone.
    // The grand totals are taken from the article rows, not from the family totals.
    RxMDListado->sortOnFields(QStringLiteral("CODIGOFAMILIA;CODIGOARTICULO"), true);
    TotalesGenerales->emptyTable();
    TotalGeneral(*RxMDListado, *TotalesGenerales, NuevaFilaTotalesCompraVenta, AcumularFilaCompraVenta);
}

void TFormQREstCompraVentaFamilias::DespuesDeCerrar()
{
    // No exception leaves this method: a cancellation is ignored in silence, a database error is
    // shown with its own message and anything else with a general one.
    try {
        qListadoCompras->close();
        qListadoStock->close();
        delete FormInformacionListado;
    } catch (const data::Abort &) {
    } catch (const fb::Error &) {
        MostrarErrorYContinuar(std::current_exception());
    } catch (...) {
        MostrarAviso(QStringLiteral("Error al cerrar consultas ..."));
    }
}

void TFormQREstCompraVentaFamilias::DisenarCampos(int monedaEmpresa, int moneda)
{
    // Both row tables get the same formats because they share their fields. PMC, PUC and COSTO are
    // formatted too, although no column prints them.
    const std::vector<GrupoCampos> filas = {
        {ClaseCampo::Importe, {"VALORSTOCK", "IMPORTECOMPRA", "IMPORTEVENTA", "COSTOVENTA", "IMPORTEBENEFICIO", "PMC",
                               "PUC", "COSTO"}},
        {ClaseCampo::PorcentajeSolo, {"PORCENTAJEBENEFICIO", "PORCENTAJEBENEFICIOCOMPRA"}},
        {ClaseCampo::Cantidad, {"CANTIDADCOMPRADA1", "CANTIDADCOMPRADA2", "CANTIDADVENDIDA1", "CANTIDADVENDIDA2",
                                "STOCKACTUAL"}}};
    AplicarDiseno(*qnMTListado, monedaEmpresa, moneda, filas, true);
    AplicarDiseno(*RxMDListado, monedaEmpresa, moneda, filas, true);
    // The sums carry the prefix SUMA but the two percentages keep the row's names, as in
    // kColumnas. textosTotales shows amounts and percentages through these fields, so their
    // formats are decided here.
    const std::vector<GrupoCampos> totales = {
        {ClaseCampo::Importe, {"SUMAVALORSTOCK", "SUMAIMPORTECOMPRA", "SUMAIMPORTEVENTA", "SUMACOSTOVENTA",
                               "SUMAIMPORTEBENEFICIO"}},
        {ClaseCampo::PorcentajeSolo, {"PORCENTAJEBENEFICIO", "PORCENTAJEBENEFICIOCOMPRA"}},
        {ClaseCampo::Cantidad, {"SUMACANTIDADCOMPRADA1", "SUMACANTIDADCOMPRADA2", "SUMACANTIDADVENDIDA1",
                                "SUMACANTIDADVENDIDA2"}}};
    AplicarDiseno(*TotalesFamilias, monedaEmpresa, moneda, totales, true);
    AplicarDiseno(*TotalesGenerales, monedaEmpresa, moneda, totales, true);
}

report::Layout TFormQREstCompraVentaFamilias::Diseno()
{
    using namespace report;
    // Every hook below is tied to its band by name alone: the string given to setBandHook must
    // equal the one the band was made with.
    const QString titulo = Titulo();
    Layout l = DisenoBase(QStringLiteral("FormQREstCompraVentaFamilias"), titulo);
    l.masterDataSet = kListado;
    l.bands.append(BandaTitulo(titulo, kAncho));

    // From page 2: date, page, title, the company or the consolidated label and the subtitle.
    Band pagina = BandaCabeceraPagina(QStringLiteral("QRBandCabeceraPagina"), titulo, kAncho);
    // Leaves room for the subtitle, which runs from 10 to 14.
    pagina.height = 16;
    // This item and the consolidated label below share one rectangle; the band's hook leaves just
    // one of them visible.
    pagina.add(negrita(ReportItem::field(QStringLiteral("QRDBTextEmpresaPagina"), {0, 3, 40, 4},
                                         QStringLiteral("qEmpresas"), QStringLiteral("NOMBRE"))));
    pagina.add(negrita(ReportItem::label(QStringLiteral("QRLabelConsolidadoPagina"), {0, 3, 40, 4},
                                         QStringLiteral("Listado Consolidado de todas las Empresas"))));
    pagina.add(ReportItem::label(QStringLiteral("QRLabelSubtitulo1"), {40, 10, kAncho - 80, 4}, QString(),
                                 Alignment::Center));
    l.bands.append(pagina);
    // The hook reads the consolidation flag and the subtitle when the band prints, not when the
    // layout is built. With no selection the subtitle is blank.
    Motor().setBandHook(QStringLiteral("QRBandCabeceraPagina"), [this](BandPrintEvent &e) {
        e.setVisible(QStringLiteral("QRLabelConsolidadoPagina"), ConsolidarEmpresas);
        e.setVisible(QStringLiteral("QRDBTextEmpresaPagina"), !ConsolidarEmpresas);
        e.setText(QStringLiteral("QRLabelSubtitulo1"), Seleccion ? Seleccion->Subtitulo : QString());
    });

    Band grupo = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroupFamilia"), 14);
    grupo.groupExpression = kListado + QStringLiteral(".CODIGOFAMILIA");
    // Names the band that closes each family; it has to match the GroupFooter added further down.
    grupo.footerBand = QStringLiteral("QRBandTotalFamilia");
    grupo.add(disenoencodigo::Negrita(ReportItem::field(QStringLiteral("QRDBTextCodigoFamilia"), {0, 1, 14, 4}, kListado,
                                                        QStringLiteral("CODIGOFAMILIA")),
                                      8));
    grupo.add(disenoencodigo::Negrita(ReportItem::field(QStringLiteral("QRDBTextNombreFamilia"), {15, 1, 80, 4}, kListado,
                                                        QStringLiteral("NOMBREFAMILIA")),
                                      8));
    // Starting at 6, the two lines of heads end at 6 + 3.5 + 3.5 = 13, inside the band's height of
    // 14.
    cabeceras(grupo, 6, QStringLiteral("Familia"));
    grupo.frame.bottom = true;
    l.bands.append(grupo);

    Band detalle = Band::make(BandKind::Detail, QStringLiteral("QRBandArticulo"), 4);
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextCodigoArticulo"), {0, 0, 15, 4}, kListado,
                                  QStringLiteral("CODIGOARTICULO")));
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextNombreArticulo"), {16, 0, 29.5, 4}, kListado,
                                  QStringLiteral("NOMBREARTICULO")));
    // A units column places two fields in the same rectangle, and the hook below has to hide one
    // of them or they would print over each other.
    for (const Columna &c : kColumnas) {
        detalle.add(ReportItem::field(QStringLiteral("QRDBText") + QLatin1String(c.campo), {c.x, 0, c.ancho, 4}, kListado,
                                      QLatin1String(c.campo), Alignment::Right));
        if (c.campo2)
            detalle.add(ReportItem::field(QStringLiteral("QRDBText") + QLatin1String(c.campo2), {c.x, 0, c.ancho, 4},
                                          kListado, QLatin1String(c.campo2), Alignment::Right));
    }
    l.bands.append(detalle);
    // A double-stock article shows its second-unit quantities in the place of the first-unit ones.
    Motor().setBandHook(QStringLiteral("QRBandArticulo"), [this](BandPrintEvent &e) {
        // Looks at the row being printed; an article whose DOBLESTOCK is null counts as
        // single-stock and shows CANTIDADCOMPRADA1 and CANTIDADVENDIDA1.
        const bool doble = numero(*qnMTListado, "DOBLESTOCK") != 0;
        for (const Columna &c : kColumnas) {
            if (!c.campo2)
                continue;
            e.setVisible(QStringLiteral("QRDBText") + QLatin1String(c.campo), !doble);
            e.setVisible(QStringLiteral("QRDBText") + QLatin1String(c.campo2), doble);
        }
    });

    Band pie = Band::make(BandKind::GroupFooter, QStringLiteral("QRBandTotalFamilia"), 8);
    // The rule starts under the first figure column and reaches the right margin: 46 + (190 - 46)
    // = 190.
    pie.add(ReportItem::line(QStringLiteral("QRShapeFamilia"), {kColumnas[0].x, 0.5, kAncho - kColumnas[0].x, 0.3}));
    pie.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotalesFamilia"), {16, 2, 29.5, 4},
                                      QStringLiteral("TOTALES FAMILIA"))));
    etiquetasTotales(pie, 2, QStringLiteral("Familia"));
    l.bands.append(pie);
    // The footer prints with the family's last row current: its totals row is found by its code.
    Motor().setBandHook(QStringLiteral("QRBandTotalFamilia"), [this](BandPrintEvent &e) {
        // Read from the printed table, not from the copy, whose cursor does not follow the
        // printing.
        const QString codigo = qnMTListado->fieldByName(QStringLiteral("CODIGOFAMILIA"))->asString();
        if (TotalesFamilias->locate(QStringLiteral("CODIGOFAMILIA"), codigo))
            textosTotales(e, *TotalesFamilias, QStringLiteral("Familia"));
    });

    Band resumen = Band::make(BandKind::Summary, QStringLiteral("QRBandTotalGeneral"), 17);
    resumen.frame.top = true;
    cabeceras(resumen, 2, QStringLiteral("Totales"));
    resumen.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotalesGenerales"), {16, 11, 29.5, 4},
                                          QStringLiteral("TOTALES GENERALES"))));
    etiquetasTotales(resumen, 11, QStringLiteral("Totales"));
    l.bands.append(resumen);
    Motor().setBandHook(QStringLiteral("QRBandTotalGeneral"), [this](BandPrintEvent &e) {
        // The table holds the totals of the whole listing, so its first row is the one to show,
        // with no key to look up.
        TotalesGenerales->first();
        textosTotales(e, *TotalesGenerales, QStringLiteral("Totales"));
    });
    return l;
}
