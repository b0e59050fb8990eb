/*
 * Prints an article's months of purchases as one report: a heading, a line per month, the totals
 * and a chart. The constructor builds the layout, registers the two sums and sets the band hooks;
 * after that the report engine drives the work, calling the hooks as the bands print. The chart
 * and the lines read the same table, so the chart's pass over it has to leave the cursor where it
 * found it. The titles and the supplier's line are members read while printing, so they can be
 * filled after construction.
 */
#include "reports/estadisticas/acumuladosporlitros/tformqracumuladosporlitrodearticulo.h"

#include "controls/common/wincolor.h"
#include "core/data/obtenertextocampo.h"
#include "core/modules/tdatoscomunes.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tqnibdatasettabla.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/report/render/renderer.h"
#include "reports/estadisticas/acumuladosporlitros/graficoacumulados.h"

#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QXYSeries>

namespace {

// The layout, the detail columns and the dataset offered to the engine share this name; they must
// keep matching for the lines to find their fields.
const char *const kTabla = "RxAcumulados";
// Millimetres of the portrait page inside its margins.
constexpr double kAncho = 190;
// The chart in the band after the totals.
const QRectF kRectGrafico(10, 4, 170, 105);
// The printed series' colours: units, amounts.
constexpr wincolor::TColor kColorUnidades = 10485760, kColorImporte = 4227327;
// The side of a point's picture, in pixels of the chart's picture.
constexpr int kLadoPunto = 17;

} // namespace

// The base class receives the picture's name and rectangle first, because construirDiseno() then
// asks it for the band that holds that picture.
TFormQRAcumuladosPorLitroDeArticulo::TFormQRAcumuladosPorLitroDeArticulo(data::DataSet &tabla, QObject *parent)
    : InformeConGrafico(QStringLiteral("QRDBChart1"), kRectGrafico, tabla, parent)
{
    setObjectName(QStringLiteral("FormQRAcumuladosPorLitroDeArticulo"));
    construirDiseno();
}

TFormQRAcumuladosPorLitroDeArticulo::~TFormQRAcumuladosPorLitroDeArticulo() = default;

void TFormQRAcumuladosPorLitroDeArticulo::construirDiseno()
{
    using namespace report;
    using disenoencodigo::Negrita;
    const QString tabla = QLatin1String(kTabla);
    Layout l = disenoencodigo::Diseno(QStringLiteral("QRAcumuladosPorLitroDeArticulo"),
                                      QStringLiteral("Acumulados por Mes / Año"), tabla, 9);
    // Margins of 10 on both sides of a 210 mm wide A4 page leave the 190 of kAncho.
    l.page.leftMargin = l.page.topMargin = l.page.rightMargin = l.page.bottomMargin = 10;

    Band cabecera = Band::make(BandKind::Title, QStringLiteral("TitleBand1"), 50);
    cabecera.add(disenoencodigo::Logo(QStringLiteral("tEmpresas")));
    cabecera.add(Negrita(ReportItem::field(QStringLiteral("QRDBTextEmpresa"), {32, 0, 95, 6}, QStringLiteral("tEmpresas"),
                                           QStringLiteral("NOMBRE")),
                         10));
    // Adds a caption and its value at height y: the caption runs from 130 to 158 and the value
    // from 158 to 190, the right edge of kAncho. The geometry set here replaces the empty one that
    // the callers pass.
    const auto fila = [&](double y, const QString &nombre, const char *titulo, ReportItem valor) {
        cabecera.add(ReportItem::label(QStringLiteral("QRLabel") + nombre, {130, y, 28, 5}, QString::fromUtf8(titulo)));
        valor.geometry = {158, y, 32, 5};
        valor.alignment = Alignment::Right;
        cabecera.add(valor);
    };
    fila(0, QStringLiteral("Fecha"), "Fecha Impresión:",
         ReportItem::system(QStringLiteral("QRSysDataFecha"), {}, SystemDataKind::Date));
    fila(5, QStringLiteral("Hora"), "Hora:", ReportItem::system(QStringLiteral("QRSysDataHora"), {}, SystemDataKind::Time));
    fila(10, QStringLiteral("Usuario"), "Usuario:",
         ReportItem::field(QStringLiteral("QRDBTextUsuario"), {}, QStringLiteral("qUsuarios"), QStringLiteral("USUARIO")));
    cabecera.add(Negrita(ReportItem::label(QStringLiteral("QRLabelTitulo"), {0, 21, kAncho, 7}, QString(), Alignment::Center),
                         13));
    cabecera.add(Negrita(ReportItem::label(QStringLiteral("QRLabelTitulo2"), {0, 29, kAncho, 6}, QString(), Alignment::Center),
                         11));
    cabecera.add(ReportItem::label(QStringLiteral("QRLabelCliente"), {0, 36, kAncho, 5}, QString(), Alignment::Center));
    Band detalle = Band::make(BandKind::Detail, QStringLiteral("DetailBand1"), 5.5);
    // The left edges 75 and 125 and the width 45 are repeated by the two totals of the summary
    // band, so that each total stands under its column. Change them together.
    disenoencodigo::Columnas({{25, 45, "Mes", "MesTexto", false},
                              {75, 45, "Unidades", "Unidades", true},
                              {125, 45, "Importe", "Importe", true}},
                             cabecera, 44, detalle, tabla, QStringLiteral("QRDBText"), 9);
    cabecera.frame.bottom = true;

    Band resumen = Band::make(BandKind::Summary, QStringLiteral("SummaryBand1"), 9);
    resumen.frame.top = true;
    resumen.add(Negrita(ReportItem::label(QStringLiteral("QRLabelTotales"), {25, 2, 45, 5}, QStringLiteral("TOTALES..:")), 9));
    resumen.add(Negrita(ReportItem::label(QStringLiteral("QRLabelTotalUnidades"), {75, 2, 45, 5}, QString(), Alignment::Right), 9));
    resumen.add(Negrita(ReportItem::label(QStringLiteral("QRLabelTotalImporte"), {125, 2, 45, 5}, QString(), Alignment::Right), 9));
    // The rectangle starts at 4 and is 105 high, so its bottom is 109 and the band measures 113:
    // the same gap of 4 above and below the chart.
    Band grafico = GraficoBanda().BandaHija(QStringLiteral("ChildBand1"), resumen.name, kRectGrafico.bottom() + 4);

    // The bands are copied into the layout here, so anything added to them has to be added before;
    // from here on only their names are used.
    l.bands = {cabecera, detalle, resumen, grafico};
    Motor().layout() = l;

    // Each line's values as it prints them; each total as its column shows its values.
    for (const auto &[etiqueta, campo] : {std::pair{"QRLabelTotalUnidades", "Unidades"}, std::pair{"QRLabelTotalImporte", "Importe"}}) {
        // The callbacks below run while the report prints, when this loop has ended, so they
        // capture their own copy of the name.
        const QString nombre = QLatin1String(campo);
        // Adding the values as shown keeps the total equal to the sum of the printed lines: in a
        // column with two decimals, three lines of 0.333 add up to 0.99 and not to 1.00.
        m_sumas.Sumar(
            QLatin1String(etiqueta), [this, nombre] { return disenoencodigo::ValorMostradoCampo(Tabla(), nombre); },
            [this, nombre](double total) {
                const data::Field *f = Tabla().findField(nombre);
                return f ? TextoComoCampo(*f, total) : QString::number(total);
            });
    }
    // The texts are read inside the hook, not copied now, because they are still empty during
    // construction.
    m_sumas.Enganchar(Motor(), cabecera.name, detalle.name, resumen.name, {}, [this](BandPrintEvent &e) {
        e.setText(QStringLiteral("QRLabelTitulo"), QRLabelTitulo);
        e.setText(QStringLiteral("QRLabelTitulo2"), QRLabelTitulo2);
        e.setText(QStringLiteral("QRLabelCliente"), QRLabelCliente);
    });
    Motor().setBandHook(grafico.name, [this](BandPrintEvent &e) { GraficoBanda().Entregar(e); });

    // Without DatosComunes the company and user datasets are offered as null.
    OfrecerDatos(tabla, {{QStringLiteral("tEmpresas"), DatosComunes ? DatosComunes->tEmpresas : nullptr},
                         {QStringLiteral("qUsuarios"), DatosComunes ? DatosComunes->qUsuarios : nullptr}});
}

double TFormQRAcumuladosPorLitroDeArticulo::Unidades() const
{
    // Sums are numbered in the order construirDiseno() registers them: 0 is the units and 1 the
    // amounts. Reordering that loop would swap the two results.
    return m_sumas.Total(0);
}

double TFormQRAcumuladosPorLitroDeArticulo::Importe() const
{
    return m_sumas.Total(1);
}

// Makes one point per table row, with the month number as x and the units or the amount as y. An
// inactive table gives two empty series, and the chart is still made.
std::unique_ptr<QChart> TFormQRAcumuladosPorLitroDeArticulo::CrearGrafico() const
{
    using namespace graficoacumulados;
    Serie unidades{QStringLiteral("Unidades"), wincolor::toQColor(kColorUnidades), {}, true, true,
                   Marcador(FormaPunto::Circulo, wincolor::toQColor(kColorUnidades), kLadoPunto)};
    Serie importes{QStringLiteral("Importes"), wincolor::toQColor(kColorImporte), {}, true, true,
                   Marcador(FormaPunto::Aspa, wincolor::toQColor(kColorImporte), kLadoPunto)};
    if (Tabla().isActive()) {
        // The position is saved before the walk and restored before the controls are enabled
        // again, so whatever shows this table never follows the cursor through the months.
        const data::Bookmark marca = Tabla().bookmark();
        Tabla().disableControls();
        const data::Field *mes = Tabla().findField(QStringLiteral("MesUnidad"));
        const data::Field *u = Tabla().findField(QStringLiteral("Unidades"));
        const data::Field *i = Tabla().findField(QStringLiteral("Importe"));
        // The fields are tested in the loop's condition: if one is missing, no row is read and
        // both series stay empty together.
        for (Tabla().first(); mes && u && i && !Tabla().eof(); Tabla().next()) {
            unidades.puntos.append(QPointF(mes->asInteger(), u->asFloat()));
            importes.puntos.append(QPointF(mes->asInteger(), i->asFloat()));
        }
        Tabla().gotoBookmark(marca);
        Tabla().enableControls();
    }
    auto grafico = std::make_unique<QChart>();
    grafico->setAnimationOptions(QChart::NoAnimation);
    grafico->setBackgroundVisible(false);
    QFont letra = grafico->font();
    letra.setPixelSize(18);  // about 3 mm at the resolution the picture is drawn at
    grafico->legend()->setFont(letra);
    // The printed chart always draws lines, never in steps.
    Dibujar(*grafico, TipoGrafico::Linea, {unidades, importes}, false);
    // A new QChart has no axes or series, so their fonts can only be set once Dibujar() has added
    // them.
    for (QAbstractAxis *eje : grafico->axes()) {
        eje->setLabelsFont(letra);
        eje->setTitleFont(letra);
    }
    for (QAbstractSeries *s : grafico->series())
        if (auto *linea = qobject_cast<QXYSeries *>(s))
            linea->setPointLabelsFont(letra);
    return grafico;
}

std::unique_ptr<QGraphicsScene> TFormQRAcumuladosPorLitroDeArticulo::EscenaImpresa(const QSize &pixeles) const
{
    // release() gives up the chart, so nothing in this class frees it afterwards; it belongs to
    // the scene being built.
    return disenoencodigo::EscenaDeGrafico(CrearGrafico().release(), pixeles);
}
