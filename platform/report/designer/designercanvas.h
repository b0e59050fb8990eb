#pragma once

#include "platform/report/designer/itemfactory.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace report::designer {

class DesignerDocument;
class FieldCatalog;

//! The page in millimetres with its bands stacked: controls are placed, moved and resized with the
//! mouse on a snap grid, data fields are dropped from the dataset list. Every change is an undo command.
class DesignerCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit DesignerCanvas(DesignerDocument *doc, QWidget *parent = nullptr);

    //! Where dropped fields learn their width, caption and whether they hold pictures (may be null).
    void setCatalog(const FieldCatalog *catalog) { m_catalog = catalog; }

    static QString fieldMimeType() { return QStringLiteral("application/x-mirandel-field"); }

    double pixelsPerMm() const { return m_scale; }
    void setZoom(double zoom);
    //! The grid shown on the bands, which is also the step controls snap to and arrow keys move by.
    double gridMm() const { return m_grid; }
    void setGridMm(double mm);
    bool snapToGrid() const { return m_snap; }
    void setSnapToGrid(bool on);

    //! The next click in a band places a new control of this kind; empty ends insert mode.
    void setInsertKind(std::optional<NewItemKind> kind);

    // Geometry in widget pixels, for the views and for tests.
    QRectF bandRect(int band) const;        //!< the band's printing area
    double printLeft() const;               //!< the left margin's place, pixels
    QRectF bandCaptionRect(int band) const;  //!< the strip with the band's name above it
    QRectF itemRect(const QString &itemName) const;
    QPointF mmToPixels(int band, const QPointF &mm) const;
    int bandAt(const QPointF &px) const;
    QString itemAt(const QPointF &px) const;

    QSize sizeHint() const override;

    //! Arrow keys: one grid step (Shift: one tenth of a millimetre).
    void nudge(const QPointF &stepMm);

    //! Drops a field of a dataset on a band at a place in millimetres, as a drag from the field list does.
    void dropField(const QString &dataSet, const QString &field, int band, const QPointF &mm);

signals:
    void insertFinished();
    //! The layout's geometry on screen changed (zoom, band heights, bands): the rulers follow.
    void geometryChanged();
    void editItemRequested(const QString &itemName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Rubber };

    double snap(double mm) const;
    QPointF snap(const QPointF &mm) const;
    QList<QRectF> handleRects(const QRectF &r) const;
    int handleAt(const QPointF &px) const;
    int bandEdgeAt(const QPointF &px) const;
    void updateDrag(const QPointF &pos);
    void finishDrag(const QPointF &pos);
    void paintItem(QPainter &p, const ReportItem &item, const QRectF &r) const;
    void paintPage(QPainter &p);
    const QFont &fontFor(const FontSpec &spec) const;
    const QPixmap *pictureFor(const ReportItem &item, const QSize &box) const;
    void relayout();

    DesignerDocument *m_doc;
    const FieldCatalog *m_catalog = nullptr;
    QList<double> m_bandTop;  // top of each band's printing area, pixels, by band index
    double m_bottom = 0;      // below the last band
    QPixmap m_page;           // the page, margins, band strips and grid: drawn again only when they change
    QString m_pageKey;
    // painting builds no font and decodes no picture twice
    mutable QList<QPair<FontSpec, QFont>> m_fonts;
    struct Picture {
        QByteArray data;
        QString fileName;
        QImage image;
        QPixmap scaled;
        bool stretch = false;
    };
    mutable QHash<QString, Picture> m_pictures;
    double m_zoom = 1.0;
    double m_scale;
    double m_grid = 1.0;
    bool m_snap = true;
    std::optional<NewItemKind> m_insert;

    Drag m_drag = Drag::None;
    QPointF m_press;
    QString m_anchor;       // item under the pointer when the drag began
    int m_handle = -1;
    int m_band = -1;
    QPointF m_deltaMm;      // move preview
    int m_moveTarget = -1;  // band the moved items land in
    QRectF m_resizeMm;      // resize preview
    double m_bandHeight = 0;
    QRectF m_rubber;
};

} // namespace report::designer
