/*
 * Prints the sales of each article over twelve months and a total, as amounts or as units, with
 * sums per family and for the whole report. Consulta reads single delivery-note lines,
 * CalcularTotales folds them through the memory tables, each step reading what an earlier one
 * wrote, and DisenarCampos sets how the figure fields are shown. Diseno lays out the bands over
 * qnMTListado and registers the hooks that fill the footers from the totals tables while printing.
 * Positions, field names and label names are tied together by one index, 0 to 12, through columna
 * and sufijo.
 */
#include "reports/estadisticas/estadisticasarticulos/tformqrestadisticasarticulomes.h"

#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/disenocampos.h"
#include "core/varios/varios.h"
#include "reports/comun/disenoencodigo.h"
#include "reports/estadisticas/estadisticasarticulos/ventasmeses.h"

#include <utility>

namespace {

// The landscape line and its columns, in millimetres: the article's code and name, then thirteen
// figures (the twelve months and the total) of equal width.
const double kDerecha = 277;
const double kCodigo = 22, kNombre = 36;
// The figures start at 22 + 36 + 2 = 60 mm, which leaves (277 - 60) / 13, about 16.7 mm, for each
// of the thirteen. Widening the code or the name narrows every figure column alike.
const double kPrimeraCifra = kCodigo + kNombre + 2;
const double kAnchoCifra = (kDerecha - kPrimeraCifra) / 13;

// Column i counts from 0, with 12 for the total. The 0.6 mm taken off the width keeps
// right-aligned figures of neighbouring columns apart: column 12 starts near 260.3 mm and ends
// near 276.4 mm, inside the 277 mm line.
QRectF columna(int i, double y, double alto)
{
    return {kPrimeraCifra + i * kAnchoCifra, y, kAnchoCifra - 0.6, alto};
}

// The suffix of column i: the months, then the total.
QString sufijo(int i)
{
    // Mes counts from 1 while i counts from 0, so i = 0 asks for Mes(1), i = 11 for Mes(12), and i
    // = 12 takes the suffix of the total.
    return i < 12 ? ventasmeses::Mes(i + 1) : ventasmeses::kTotal;
}

// Indexed by the same i as sufijo and columna, so the order has to stay January to December and
// then the total; swapping two entries would put a head over another month's figures.
const char *const kCabeceras[13] = {"Enero", "Febrero", "Marzo",   "Abril",     "Mayo",      "Junio", "Julio",
                                    "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre", "Total"};

report::ReportItem negrita(report::ReportItem i)
{
    return disenoencodigo::Negrita(std::move(i), 7);
}

} // namespace

TFormQREstadisticasArticuloMes::TFormQREstadisticasArticuloMes(QObject *parent)
    : TFormQREstadistica(parent),
      RxMDAuxiliar(CrearTabla("RxMDAuxiliar")),
      qnMTListado(CrearTabla("qnMTListado")),
      RxMDAuxiliar2(CrearTabla("RxMDAuxiliar2")),
      qnMTTotalesFamilias(CrearTabla("qnMTTotalesFamilias")),
      qnMTTotalesMeses(CrearTabla("qnMTTotalesMeses"))
{
    setObjectName(QStringLiteral("FormQREstadisticasArticuloMes"));
    qListado->setObjectName(QStringLiteral("qListado1"));
    // The tables get their fields here, before CalcularTotales fills them. qnMTListado and
    // RxMDAuxiliar2 are declared alike because AcumularMeses receives both; the two totals tables
    // differ in the flag, true for the one whose rows the family footer looks up by CODIGOFAMILIA.
    ventasmeses::DeclararLineas(*RxMDAuxiliar);
    ventasmeses::DeclararArticulos(*qnMTListado);
    ventasmeses::DeclararArticulos(*RxMDAuxiliar2);
    ventasmeses::DeclararTotales(*qnMTTotalesFamilias, true);
    ventasmeses::DeclararTotales(*qnMTTotalesMeses, false);
}

PartesConsultaEstadisticas TFormQREstadisticasArticuloMes::Partes() const
{
    // The select has no SUM and no GROUP BY, because the folding by month is done in memory: that
    // is why it carries the date, both stock quantities and the double-stock mark of each line.
    PartesConsultaEstadisticas p;
    p.select = {QStringLiteral("SELECT LAV.ImporteLinea,"), QStringLiteral("    LAV.CantidadStock1,"),
                QStringLiteral("    LAV.CantidadStock2,"),  QStringLiteral("    AV.FechaAlbaran,"),
                QStringLiteral("    A.DobleStock,"),        QStringLiteral("    A.Codigo as CodigoArticulo,"),
                QStringLiteral("    A.Nombre as NombreArticulo,"), QStringLiteral("    F.Codigo as CodigoFamilia,"),
                QStringLiteral("    F.Nombre as NombreFamilia")};
    // Every line of the selection, its article found or not.
    p.articuloOpcional = true;
    p.orderBy = {QStringLiteral("ORDER BY F.Codigo, A.Codigo;")};
    return p;
}

ConsultaLineas TFormQREstadisticasArticuloMes::Consulta() const
{
    static const SeleccionEstadisticas vacia;
    PartesConsultaEstadisticas p = Partes();
    // The ORDER BY is taken out of the parts so that a further condition can still follow the
    // WHERE conditions; an AND placed after the ordering would be invalid SQL. This holds only
    // while Partes sets no GROUP BY, which would also have to come after the condition. The clause
    // carries the closing semicolon, so nothing may be added after it.
    const QStringList orden = std::exchange(p.orderBy, {});
    ConsultaLineas c = ConsultaEstadisticas(Seleccion ? *Seleccion : vacia, ConsolidarEmpresas, IdEmpresaSesion,
                                            IdGrupoEmpresasSesion, p);
    // The prompt's "Sólo los facturados" narrows whatever the form chose.
    if (SoloAlbaranesFacturados)
        c.agregar(QStringLiteral("  AND (AV.FACTURAVENTA IS NOT NULL)"));
    c.agregar(orden);
    return c;
}

QString TFormQREstadisticasArticuloMes::Titulo() const
{
    // Without a selection the year is 0, and QDate also answers 0 for an invalid date, so the
    // title then ends its year part with 0. A period from November to February shows just the year
    // of that November.
    const int anio = Seleccion ? Seleccion->FechaInicial.date().year() : 0;
    return QStringLiteral("ESTADISTICAS VENTAS ARTICULOS POR MESES") + QStringLiteral(" Año: ") + QString::number(anio)
           + (ImporteVisible ? QStringLiteral(" (Importes)") : QStringLiteral(" (Unidades)"));
}

void TFormQREstadisticasArticuloMes::CalcularTotales()
{
    // The order of these calls is fixed: lines are loaded, folded into article rows, then into
    // family rows, and those into the month sums. MostrarSoloStock1 enters only at loading, so
    // every later sum follows the unit chosen there. The final first() places the layout's master
    // on its first row for printing.
    ventasmeses::CargarLineas(*qListado, *RxMDAuxiliar, MostrarSoloStock1);
    ventasmeses::AcumularMeses(*RxMDAuxiliar, *qnMTListado, *RxMDAuxiliar2);
    ventasmeses::AcumularFamilias(*RxMDAuxiliar2, *qnMTTotalesFamilias);
    ventasmeses::AcumularTotalesMeses(*qnMTTotalesFamilias, *qnMTTotalesMeses);
    qnMTListado->first();
}

void TFormQREstadisticasArticuloMes::DisenarCampos(int monedaEmpresa, int moneda)
{
    // Turns field names into the C strings that AplicarDiseno takes. The pointers refer to the
    // byte arrays stored in guardados, so that vector must outlive their use. Each call needs a
    // vector of its own: a reused one would still hold the earlier names and return them as well.
    auto nombres = [](const QStringList &campos, std::vector<QByteArray> &guardados) {
        std::vector<const char *> punteros;
        for (const QString &c : campos)
            guardados.push_back(c.toLatin1());
        for (const QByteArray &b : guardados)
            punteros.push_back(b.constData());
        return punteros;
    };
    // Declared at function level because sumas, used until the last call below, holds pointers
    // into the last two; as locals of the lambda they would leave those pointers dangling.
    std::vector<QByteArray> importes, unidades, sumasImporte, sumasUnidades;
    AplicarDiseno(*qnMTListado, monedaEmpresa, moneda,
                  {{ClaseCampo::Importe, nombres(ventasmeses::CamposImporte(), importes)},
                   {ClaseCampo::Cantidad, nombres(ventasmeses::CamposUnidades(), unidades)}},
                  true);
    // Both totals tables use the same SUMAIMPORTE and SUMAUNIDADES field names, so one list serves
    // for the two.
    const std::vector<GrupoCampos> sumas = {
        {ClaseCampo::Importe, nombres(ventasmeses::CamposImporte(QStringLiteral("SUMAIMPORTE")), sumasImporte)},
        {ClaseCampo::Cantidad, nombres(ventasmeses::CamposUnidades(QStringLiteral("SUMAUNIDADES")), sumasUnidades)}};
    AplicarDiseno(*qnMTTotalesFamilias, monedaEmpresa, moneda, sumas, true);
    AplicarDiseno(*qnMTTotalesMeses, monedaEmpresa, moneda, sumas, true);
}

// The label names built here must match those Diseno gives its items, for instance QRLabelImporte,
// the column's suffix and then Familia or Meses. Amounts and units are both written whatever
// ImporteVisible says; the items disabled in Diseno decide which of them print.
void TFormQREstadisticasArticuloMes::totales(report::BandPrintEvent &e, data::DataSet &t, const QString &sufijoBanda) const
{
    for (int i = 0; i < 13; ++i) {
        e.setText(QStringLiteral("QRLabelImporte") + sufijo(i) + sufijoBanda,
                  Texto(t, QStringLiteral("SUMAIMPORTE") + sufijo(i)));
        e.setText(QStringLiteral("QRLabelUnidades") + sufijo(i) + sufijoBanda,
                  Texto(t, QStringLiteral("SUMAUNIDADES") + sufijo(i)));
    }
}

report::Layout TFormQREstadisticasArticuloMes::Diseno()
{
    using namespace report;
    const QString titulo = Titulo();
    const QString ds = QStringLiteral("qnMTListado");
    Layout l = disenoencodigo::Diseno(objectName(), titulo, ds, 7);
    l.page.orientation = Orientation::Landscape;

    Band cabecera = Cabecera(titulo, kDerecha);
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelDobleStock"), {0, 26, 120, 5},
                                   QStringLiteral("Los artículos marcados con * trabajan con el 2º Stock")));
    l.bands.append(cabecera);
    Motor().setBandHook(QStringLiteral("Cabecera"), [this](BandPrintEvent &e) { AntesCabecera(e); });

    // The family, and the column heads under it; kept with the family's first article.
    Band familia = Band::make(BandKind::GroupHeader, QStringLiteral("QRGroupFamilia"), 12);
    // A new family starts when this code changes from one row to the next, so qnMTListado must
    // keep the articles of a family together. A family split in two would get two footers, each
    // with its full totals, since these are looked up by code and not added up while printing.
    familia.groupExpression = ds + QStringLiteral(".CODIGOFAMILIA");
    familia.footerBand = QStringLiteral("QRBandTotalesFamilia");
    familia.add(negrita(ReportItem::field(QStringLiteral("QRDBTextCodigoFamilia"), {0, 1, 14, 5}, ds,
                                          QStringLiteral("CODIGOFAMILIA"))));
    familia.add(negrita(ReportItem::field(QStringLiteral("QRDBTextNombreFamilia"), {15, 1, 80, 5}, ds,
                                          QStringLiteral("NOMBREFAMILIA"))));
    familia.add(negrita(ReportItem::label(QStringLiteral("QRLabelArticulo"), {0, 7, kCodigo + kNombre, 5},
                                          QStringLiteral("Artículo"))));
    for (int i = 0; i < 13; ++i)
        familia.add(negrita(ReportItem::label(QStringLiteral("QRLabelCabecera") + sufijo(i), columna(i, 7, 5),
                                              QString::fromUtf8(kCabeceras[i]), Alignment::Right)));
    familia.frame.bottom = true;
    l.bands.append(familia);

    // The amounts or the units, in the same places.
    Band detalle = Band::make(BandKind::Detail, QStringLiteral("QRBandArticulo"), 4.5);
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextCodigoArticulo"), {0, 0, kCodigo, 4.5}, ds,
                                  QStringLiteral("CODIGOARTICULO")));
    detalle.add(ReportItem::field(QStringLiteral("QRDBTextNombreArticulo"), {kCodigo + 1, 0, kNombre, 4.5}, ds,
                                  QStringLiteral("NOMBREARTICULO")));
    // The name links three places: this band, footerBand in the family header, and the hook that
    // writes the totals. Rename all of them together.
    Band pie = Band::make(BandKind::GroupFooter, QStringLiteral("QRBandTotalesFamilia"), 8);
    ReportItem regla = ReportItem::line(QStringLiteral("QRShapeFamilia"), {kPrimeraCifra, 0.5, kDerecha - kPrimeraCifra, 0.3});
    regla.penWidth = 0.1;
    pie.add(regla);
    pie.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotalesFamilia"), {kCodigo + 1, 2, kNombre, 5},
                                      QStringLiteral("Totales Familia"))));
    Band resumen = Band::make(BandKind::Summary, QStringLiteral("QRBandSumas"), 10);
    resumen.frame.top = true;
    resumen.add(negrita(ReportItem::label(QStringLiteral("QRLabelTotalesMeses"), {kCodigo + 1, 3, kNombre, 5},
                                          QStringLiteral("Totales Meses"))));
    for (int i = 0; i < 13; ++i) {
        for (const QString &raiz : {QStringLiteral("IMPORTE"), QStringLiteral("UNIDADES")}) {
            // True for just one of the two roots: with ImporteVisible false, IMPORTE gives true ==
            // false, so it is disabled, and UNIDADES gives false == false, so it is enabled. Both
            // items share the same rectangle, and enabling both would print one figure over the
            // other.
            const bool visible = (raiz == QLatin1String("IMPORTE")) == ImporteVisible;
            ReportItem texto = ReportItem::field(QStringLiteral("QRDBText") + raiz + sufijo(i), columna(i, 0, 4.5), ds,
                                                 raiz + sufijo(i), Alignment::Right);
            texto.enabled = visible;
            detalle.add(texto);
            // The caption stays empty here because the band hook supplies the text. Lowering all
            // but the first letter turns IMPORTE into Importe, the spelling totales uses.
            ReportItem familiaSuma = negrita(ReportItem::label(QStringLiteral("QRLabel") + raiz.left(1)
                                                                   + raiz.mid(1).toLower() + sufijo(i)
                                                                   + QStringLiteral("Familia"),
                                                               columna(i, 2, 5), QString(), Alignment::Right));
            familiaSuma.enabled = visible;
            pie.add(familiaSuma);
            ReportItem mesSuma = negrita(ReportItem::label(QStringLiteral("QRLabel") + raiz.left(1) + raiz.mid(1).toLower()
                                                               + sufijo(i) + QStringLiteral("Meses"),
                                                           columna(i, 3, 5), QString(), Alignment::Right));
            mesSuma.enabled = visible;
            resumen.add(mesSuma);
        }
    }
    // The three bands are appended only now, after the loop has added their figures; append stores
    // a copy, so items added to the local bands later would not reach the layout.
    l.bands.append(detalle);
    l.bands.append(pie);
    l.bands.append(resumen);
    // The footer prints with the family's last article current: its totals are found by its code.
    Motor().setBandHook(QStringLiteral("QRBandTotalesFamilia"), [this](BandPrintEvent &e) {
        const QString codigo = qnMTListado->fieldByName(QStringLiteral("CODIGOFAMILIA"))->asString();
        if (qnMTTotalesFamilias->locate(QStringLiteral("CODIGOFAMILIA"), codigo))
            totales(e, *qnMTTotalesFamilias, QStringLiteral("Familia"));
    });
    Motor().setBandHook(QStringLiteral("QRBandSumas"), [this](BandPrintEvent &e) {
        // A selection without sales leaves no row of sums to read, so the labels keep their empty
        // captions.
        if (qnMTTotalesMeses->isEmpty())
            return;
        qnMTTotalesMeses->first();
        totales(e, *qnMTTotalesMeses, QStringLiteral("Meses"));
    });
    return l;
}
