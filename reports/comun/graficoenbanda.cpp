/*
 * Prints a chart as a picture: a scene is painted into an image, and the band's hook passes that
 * image to the item of the same name. InformeConGrafico repaints it before each preparation or
 * preview, so the picture follows the data at that moment.
 */
#include "reports/comun/graficoenbanda.h"

#include "core/informes/origenesinforme.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "platform/report/render/renderer.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QPainter>

namespace disenoencodigo {

namespace {
// Pixels per millimetre at 150 per inch, about 5.91: an item of 180 x 90 mm is drawn at 1063 x 531
// pixels.
constexpr double kPuntosPorMm = 150 / 25.4;
}

GraficoEnBanda::GraficoEnBanda(const QString &nombre, const QRectF &mm) : m_nombre(nombre), m_mm(mm) {}

report::ReportItem GraficoEnBanda::Item() const
{
    report::ReportItem imagen;
    imagen.kind = report::ItemKind::Image;
    imagen.name = m_nombre;
    imagen.geometry = m_mm;
    imagen.stretch = true;
    return imagen;
}

report::Band GraficoEnBanda::BandaHija(const QString &nombreBanda, const QString &padre, double alto) const
{
    report::Band banda = report::Band::make(report::BandKind::Child, nombreBanda, alto);
    banda.parentBand = padre;
    banda.add(Item());
    return banda;
}

QSize GraficoEnBanda::Pixeles() const
{
    return QSize(qRound(m_mm.width() * kPuntosPorMm), qRound(m_mm.height() * kPuntosPorMm));
}

void GraficoEnBanda::Dibujar(QGraphicsScene &escena)
{
    m_imagen = DibujarEscena(escena, Pixeles());
}

void GraficoEnBanda::Entregar(report::BandPrintEvent &e) const
{
    e.setPicture(m_nombre, m_imagen);
}

InformeConGrafico::InformeConGrafico(const QString &nombre, const QRectF &mm, data::DataSet &tabla, QObject *parent)
    : QObject(parent), m_grafico(nombre, mm), m_tabla(tabla)
{
}

void InformeConGrafico::OfrecerDatos(const QString &nombreTabla, const QList<QPair<QString, data::DataSet *>> &otros)
{
    m_origenes = std::make_unique<OrigenesInforme>();
    for (const auto &[nombre, datos] : otros)
        if (datos)
            m_origenes->Ofrecer(nombre, *datos);
    m_origenes->Ofrecer(nombreTabla, m_tabla);
    // The engine's earlier list is emptied first, so a second call replaces the datasets instead
    // of adding to them.
    m_motor.clearAvailableDatasets();
    m_origenes->OfrecerA(m_motor);
    m_motor.setMasterDataSet(m_origenes->Buscar(nombreTabla));
}

// Defined here because the header merely declares OrigenesInforme, and the unique_ptr needs the
// complete type to delete it.
InformeConGrafico::~InformeConGrafico() = default;

void InformeConGrafico::dibujar()
{
    // The temporary scene lives until the end of this statement, long enough to be painted; the
    // image is what stays.
    m_grafico.Dibujar(*EscenaImpresa(m_grafico.Pixeles()));
    // Pages made earlier hold the previous picture.
    m_motor.discardPages();
}

bool InformeConGrafico::Preparar(QString *error)
{
    dibujar();
    return m_motor.prepare(error);
}

bool InformeConGrafico::Previsualizar(QWidget *padre)
{
    dibujar();
    return PrevisualizarMotor(m_motor, nullptr, padre);
}

std::unique_ptr<QGraphicsScene> EscenaDeGrafico(QGraphicsWidget *grafico, const QSize &pixeles)
{
    auto escena = std::make_unique<QGraphicsScene>(QRectF(QPointF(0, 0), QSizeF(pixeles)));
    // The scene takes ownership of the chart, so the caller must not delete it.
    escena->addItem(grafico);
    grafico->setGeometry(escena->sceneRect());
    return escena;
}

QImage DibujarEscena(QGraphicsScene &escena, const QSize &pixeles)
{
    QImage imagen(pixeles, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the scene need not cover all of it: render keeps
    // the scene's proportions, leaving margins when they differ from the picture's.
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    escena.render(&p, QRectF(imagen.rect()), escena.sceneRect());
    return imagen;
}

} // namespace disenoencodigo
