// Times the designer on a layout of 300 controls: an arrow-key nudge of one control (the undo
// command, the views' updates and the canvas painted again) and a repaint of the whole canvas.
#include "tests/platform/report/support/memorydataset.h"

#include "platform/report/designer/designercanvas.h"
#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/designerwindow.h"
#include "platform/report/model/datasetregistry.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>

using namespace report;
using namespace report::designer;

namespace {

// Builds a synthetic layout, loads it into a real designer window through its written form, and
// times two loops on the window's canvas. The nudge loop goes through command, events and
// painting, while the repaint loop only paints, so the gap between the two figures is roughly what
// the editing itself costs. The layout must be loaded, counted and painted once, and a control
// selected, before either loop starts.
QByteArray picture()
{
    QImage img(200, 120, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the margin around the blue rectangle has to be
    // filled too.
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(20, 20, 160, 80, QColor(0x30, 0x60, 0xA0));
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// 300 controls over five bands: texts, fields, expressions, shapes and pictures, several fonts.
Layout bigLayout()
{
    Layout l = DesignerDocument::newListing();
    l.masterDataSet = QStringLiteral("qClientes");
    // Inserting at 2 first and at 1 afterwards pushes the summary on to index 3, and the band that
    // was at 1 to index 2, which is why index 2 gets the height below.
    l.bands.insert(2, Band::make(BandKind::Summary, QStringLiteral("MRBand4"), 40));
    l.bands.insert(1, Band::make(BandKind::ColumnHeader, QStringLiteral("MRBand5"), 12));
    l.bands[0].height = 60;
    l.bands[2].height = 60;
    const QByteArray png = picture();
    int n = 0;
    for (Band &b : l.bands) {
        for (int i = 0; i < 60; ++i, ++n) {
            // Six columns by ten rows. Item 31 is in column 1, row 5: x is 35 and, in a band 60
            // high, y is 1 + 5 * 54 / 10 = 28. In the band 12 high the rows lie closer than the
            // 4.5 height, so controls overlap there.
            const QRectF g(5 + (i % 6) * 30, 1 + (i / 6) * (b.height - 6) / 10, 28, 4.5);
            ReportItem it;
            // n runs on across the bands and 60 divides by 5, so each band gets twelve of each
            // kind. The number also makes the name unique: 61 % 5 is 1, which gives the field
            // Campo61 that main selects.
            switch (n % 5) {
            case 0: it = ReportItem::label(QStringLiteral("Etiqueta%1").arg(n), g, QStringLiteral("Texto %1").arg(n)); break;
            case 1: it = ReportItem::field(QStringLiteral("Campo%1").arg(n), g, QStringLiteral("qClientes"), QStringLiteral("NOMBRE")); break;
            case 2: it = ReportItem::expr(QStringLiteral("Expr%1").arg(n), g, QStringLiteral("SALDO * 2"), QStringLiteral("#,##0.00")); break;
            case 3: it = ReportItem::line(QStringLiteral("Linea%1").arg(n), g); break;
            default:
                it.kind = ItemKind::Image;
                it.name = QStringLiteral("Imagen%1").arg(n);
                it.geometry = g;
                it.pictureData = png;
                it.stretch = true;
                break;
            }
            if (n % 7 == 0) {
                FontSpec f;
                f.bold = true;
                f.pointSize = 8 + n % 4;
                it.font = f;
            }
            b.items.append(it);
        }
    }
    return l;
}

template<typename F>
double averageMs(int rounds, F &&step)
{
    // One timer spans all the rounds and the result is their mean, so slow rounds count; rounds
    // must be above zero.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        step(i);
    return double(t.nsecsElapsed()) / 1e6 / rounds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Declared before the registry and the window, so it is destroyed after both, as the registry
    // is given its address.
    report::test::MemoryDataSet clientes(QStringLiteral("qClientes"));
    clientes.addField(QStringLiteral("NOMBRE"));
    clientes.addField(QStringLiteral("SALDO"));
    clientes.addRow({QStringLiteral("Ana Núñez"), 120.5});
    DataSetRegistry registry;
    registry.add(QStringLiteral("qClientes"), &clientes);

    DesignerWindow w(DesignerSettings::listings(), &registry, nullptr);
    QString error;
    if (!w.loadBlob(bigLayout().write(), &error)) {
        std::fprintf(stderr, "layout: %s\n", qPrintable(error));
        return 1;
    }
    w.show();
    QCoreApplication::processEvents();
    DesignerCanvas *canvas = w.canvas();
    int controls = 0;
    for (const Band &b : w.document()->layout().bands)
        controls += int(b.items.size());
    // The figures are comparable only for this load, so a layout that lost controls on loading
    // stops the run.
    if (controls != 300) {
        std::fprintf(stderr, "expected 300 controls, got %d\n", controls);
        return 1;
    }
    w.document()->selectItems({QStringLiteral("Campo61")});
    // A first paint outside the timing keeps one-time work out of the averages.
    canvas->repaint();
    QCoreApplication::processEvents();

    // a nudge: the command, every view told, and the canvas painted again before the next key
    const double nudge = averageMs(200, [&](int i) {
        // Even rounds move right and odd ones left, so the control stays near its place through
        // all 200 rounds.
        canvas->nudge(QPointF(i % 2 ? -1.0 : 1.0, 0));
        QCoreApplication::processEvents();
        canvas->repaint();
    });
    const double repaint = averageMs(200, [&](int) { canvas->repaint(); });

    std::printf("designer nudge ms: %.2f\n", nudge);
    std::printf("designer repaint ms: %.2f\n", repaint);
    return 0;
}
