/*
 * Supplies the pieces shared by reports whose layout is assembled in code: values and texts as a
 * row shows them, ready-made items and columns, and totals added up while the engine prints.
 * Diseno gives the empty layout, Columnas and Logo fill its bands, and SumasEnBandas hooks into
 * the engine afterwards. Its hooks share one list of sums, which the header restarts, the detail
 * increases and the summary writes out.
 */
#include "reports/comun/disenoencodigo.h"

#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqncampo.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/report/render/reportengine.h"
#include "platform/text/numberformat.h"
#include "platform/report/render/renderer.h"

namespace disenoencodigo {

using namespace report;

double ValorMostradoCampo(data::DataSet &ds, const QString &campo)
{
    data::Field *f = ds.findField(campo);
    return f ? ValorMostrado(*f) : 0.0;
}

// The dataset may carry no descriptors, hence the dynamic_cast. The field's own mask and fixed
// texts apply when its descriptor has GetText, Tipo 1 and a mask; failing any of these, an unknown
// field included, the value goes through "#,##0.00".
QString TextoComoColumna(data::DataSet &ds, const QString &campo, double valor)
{
    const data::Field *f = ds.findField(campo);
    const auto *descriptores = dynamic_cast<const DescriptoresCampos *>(&ds);
    const TqnCampo *c = f && descriptores ? descriptores->GetqnCampo(f) : nullptr;
    if (c && c->GetText && c->Tipo == 1 && !c->MascaraVisualizacion.isEmpty())
        return c->TextoFijoAnterior + text::formatFloat(c->MascaraVisualizacion, valor) + c->TextoFijoPosterior;
    return text::formatFloat(u"#,##0.00", valor);
}

// The item's font is replaced whole, so any other font setting it carried is lost.
ReportItem Negrita(ReportItem item, double puntos)
{
    FontSpec f;
    f.pointSize = puntos;
    f.bold = true;
    item.font = f;
    return item;
}

Layout Diseno(const QString &nombre, const QString &titulo, const QString &principal, double puntos)
{
    Layout l;
    l.name = nombre;
    l.title = titulo;
    l.masterDataSet = principal;
    l.printIfEmpty = true;
    l.font.pointSize = puntos;
    return l;
}

void Columnas(const QList<Columna> &columnas, Band &titulos, double y, Band &detalle, const QString &dataset,
              const QString &prefijoCampo, double puntos, bool marco)
{
    int n = 0;
    for (const Columna &c : columnas) {
        const Alignment al = c.derecha ? Alignment::Right : Alignment::Left;
        // The number counts columns, not fields: a column without field still uses one up, so the
        // next keeps its position number.
        const QString sufijo = QString::number(++n);
        ReportItem titulo = Negrita(
            ReportItem::label(QStringLiteral("QRLabelColumna") + sufijo, {c.x, y, c.ancho, 5}, QString::fromUtf8(c.titulo), al),
            puntos);
        if (marco)
            titulo.frame = FrameSpec{true, true, true, true};
        titulos.add(titulo);
        if (c.campo)
            detalle.add(ReportItem::field(prefijoCampo + sufijo, {c.x, 0, c.ancho, 5}, dataset, QLatin1String(c.campo), al));
        else
            detalle.add(ReportItem::label(QLatin1String(c.etiqueta), {c.x, 0, c.ancho, 5}, QString(), al));
    }
}

ReportItem Logo(const QString &empresas)
{
    ReportItem logo;
    logo.kind = ItemKind::DataImage;
    logo.name = QStringLiteral("QRDBImageLogo");
    logo.geometry = QRectF(0, 0, 30, 18);
    logo.dataSet = empresas;
    logo.dataField = QStringLiteral("LOGOTIPO");
    logo.stretch = true;
    return logo;
}

SumasEnBandas::SumasEnBandas()
    : m_sumas(std::make_shared<QList<Suma>>())
{
}

void SumasEnBandas::Sumar(const QString &etiqueta, std::function<double()> valor, std::function<QString(double)> texto)
{
    m_sumas->append({etiqueta, std::move(valor), std::move(texto), 0});
}

void SumasEnBandas::Enganchar(ReportEngine &motor, const QString &cabecera, const QString &detalle,
                              const QString &resumen, std::function<QString(double)> texto,
                              std::function<void(BandPrintEvent &)> alCabecera,
                              std::function<void(BandPrintEvent &)> alDetalle)
{
    // The hooks hold the list itself, not this object, so they keep working after it is gone, and
    // totals added after Enganchar are still printed.
    auto sumas = m_sumas;
    motor.setBandHook(cabecera, [sumas, alCabecera](BandPrintEvent &e) {
        // Rows of 10 and 20 leave 30; a second pass starts again from 0 on page 1 and ends at 30,
        // not 60.
        if (e.pageNumber() <= 1)
            for (Suma &s : *sumas)
                s.total = 0;
        if (alCabecera)
            alCabecera(e);
    });
    motor.setBandHook(detalle, [sumas, alDetalle](BandPrintEvent &e) {
        // Adding comes before alDetalle, so that hook sees totals that include the current row.
        for (Suma &s : *sumas)
            s.total += s.valor();
        if (alDetalle)
            alDetalle(e);
    });
    motor.setBandHook(resumen, [sumas, texto](BandPrintEvent &e) {
        for (const Suma &s : *sumas)
            e.setText(s.etiqueta, s.texto ? s.texto(s.total) : texto(s.total));
    });
}

void SumasEnBandas::Reiniciar()
{
    for (Suma &s : *m_sumas)
        s.total = 0;
}

// An index outside the list gives 0; during printing the result is the partial sum so far.
double SumasEnBandas::Total(int i) const
{
    return i >= 0 && i < m_sumas->size() ? m_sumas->at(i).total : 0.0;
}

} // namespace disenoencodigo
