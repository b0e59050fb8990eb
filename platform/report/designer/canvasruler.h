#pragma once

#include <QWidget>

class QScrollArea;

namespace report::designer {

class DesignerCanvas;
class DesignerDocument;

//! A ruler in millimetres beside the canvas: across the top from the left margin, down the side
//! from the top of each band. It follows the canvas's scrolling and zoom.
class CanvasRuler : public QWidget
{
    Q_OBJECT

public:
    CanvasRuler(Qt::Orientation orientation, DesignerCanvas *canvas, DesignerDocument *doc, QScrollArea *scroll,
                QWidget *parent = nullptr);

    QSize sizeHint() const override;
    static constexpr int kThickness = 20;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintScale(class QPainter &p, double originPx, double fromPx, double toPx);

    Qt::Orientation m_orientation;
    DesignerCanvas *m_canvas;
    DesignerDocument *m_doc;
    QScrollArea *m_scroll;
};

} // namespace report::designer
