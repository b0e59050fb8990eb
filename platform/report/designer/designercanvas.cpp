/*
 * Draws the report layout as a page of stacked bands and turns mouse, keyboard and drops into undo
 * commands. relayout() computes the top of each band from the print order and the zoom; hit tests,
 * painting and the rulers all build on those tops. A mouse drag runs from press through
 * updateDrag() to finishDrag(): until the release it only changes preview members, and the layout
 * itself is changed by the command pushed at the end. Item geometry is kept in millimetres from
 * the band's top left corner, while widget positions are in pixels.
 */
#include "platform/report/designer/designercanvas.h"

#include "platform/report/designer/bandcommands.h"
#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/itemcommands.h"
#include "platform/report/render/picturefile.h"

#include <QDragEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QUndoStack>

#include <cmath>

namespace report::designer {
namespace {

// The three pixel sizes stay the same at any zoom; only lengths in millimetres are multiplied by
// m_scale.
constexpr double kPad = 20;        // grey border around the page, pixels
constexpr double kCaption = 16;    // band name strip, pixels
constexpr double kHandle = 6;      // resize handle, pixels
// Shortest side, in millimetres, that a resize can leave.
constexpr double kMinMm = 0.5;

// Fixed resolution rather than the screen's, so positions are the same everywhere.
constexpr double kPixelsPerMm = 96.0 / 25.4;

// Which edges a resize handle moves: left, top, right, bottom.
struct Edges {
    bool l, t, r, b;
};
// Clockwise from the top left corner. handleRects() and the cursor shapes in mouseMoveEvent() use
// the same order, and even indexes are corners, so the three must change together.
constexpr Edges kHandles[8] = {{true, true, false, false},  {false, true, false, false}, {false, true, true, false},
                               {false, false, true, false}, {false, false, true, true},  {false, false, false, true},
                               {true, false, false, true},  {true, false, false, false}};

// Placeholder shown in the designer, where there is no real date or page number yet. A value
// outside the enum gives an empty text.
QString systemDataText(SystemDataKind k)
{
    switch (k) {
    case SystemDataKind::Date: return QStringLiteral("(Fecha)");
    case SystemDataKind::Time: return QStringLiteral("(Hora)");
    case SystemDataKind::DateTime: return QStringLiteral("(Fecha y hora)");
    case SystemDataKind::PageNumber: return QStringLiteral("(Página)");
    case SystemDataKind::PageCount: return QStringLiteral("(Páginas)");
    case SystemDataKind::PageNumberOfCount: return QStringLiteral("(Página n de m)");
    case SystemDataKind::Title: return QStringLiteral("(Título)");
    case SystemDataKind::DetailNumber: return QStringLiteral("(Nº de detalle)");
    }
    return QString();
}

} // namespace

DesignerCanvas::DesignerCanvas(DesignerDocument *doc, QWidget *parent)
    : QWidget(parent), m_doc(doc), m_scale(kPixelsPerMm)
{
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is down, and the cursor could not
    // change over handles and band edges.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(pal);
    connect(doc, &DesignerDocument::changed, this, &DesignerCanvas::relayout);
    connect(doc, &DesignerDocument::selectionChanged, this, qOverload<>(&QWidget::update));
    // The band tops must exist before the first paint or hit test, so they are computed here
    // without waiting for a change.
    relayout();
}

// The zoom is held between 0.25 and 4. Cached fonts have pixel sizes worked out at the old scale
// and are looked up by their spec alone, so they have to go; of the pictures only the scaled copy
// is dropped, and the decoded image is kept.
void DesignerCanvas::setZoom(double zoom)
{
    m_zoom = qBound(0.25, zoom, 4.0);
    m_scale = kPixelsPerMm * m_zoom;
    m_fonts.clear();
    for (Picture &pic : m_pictures)
        pic.scaled = QPixmap();
    relayout();
}

void DesignerCanvas::setGridMm(double mm)
{
    // The lower limit matters beyond looks: snap() divides by the grid, and paintPage() doubles
    // the step until it is wide enough, which would never end at zero.
    m_grid = qBound(0.1, mm, 50.0);
    update();
}

void DesignerCanvas::setSnapToGrid(bool on) { m_snap = on; }

void DesignerCanvas::setInsertKind(std::optional<NewItemKind> kind)
{
    m_insert = kind;
    setCursor(kind ? Qt::CrossCursor : Qt::ArrowCursor);
}

// Must run after anything that changes band heights, order, margins or scale. At zoom 1 with a 10
// mm top margin, the first band's body starts at 20 + 37.8 + 16 = 73.8 pixels; if it is 20 mm high
// it ends at 149.4, and the next body starts at 165.4.
void DesignerCanvas::relayout()
{
    // bands stack in the order they print, each under its caption strip
    const Layout &l = m_doc->layout();
    const QList<double> before = m_bandTop;
    // Sized by the band list, not by the print order, since it is indexed by band number. A band
    // missing from the print order keeps top 0.
    m_bandTop = QList<double>(l.bands.size(), 0.0);
    double y = kPad + l.page.topMargin * m_scale;
    for (int b : m_doc->printOrder()) {
        if (b < 0 || b >= l.bands.size())
            continue;
        y += kCaption;
        m_bandTop[b] = y;
        // While a band edge is being dragged its height comes from the preview, so the bands below
        // follow the mouse although the layout still holds the old height.
        y += (b == m_band && m_drag == Drag::BandHeight ? m_bandHeight : l.bands[b].height) * m_scale;
    }
    m_bottom = y;
    const QSize hint = sizeHint();
    // The widget sizes itself to the page, and the scroll area shows part of it. Resizing only on
    // a real difference spares needless layout work during drags.
    if (size() != hint) {
        updateGeometry();
        resize(hint);
    }
    if (before != m_bandTop)
        emit geometryChanged();
    update();
}

QSize DesignerCanvas::sizeHint() const
{
    const Layout &l = m_doc->layout();
    double bottom = m_bandTop.isEmpty() ? kPad + l.page.topMargin * m_scale : m_bottom;
    bottom += l.page.bottomMargin * m_scale + kPad;
    // sizes come from the layout: kept within what a widget can be before they become whole numbers
    const auto pixels = [](double v) { return v == v ? int(std::ceil(qBound(0.0, v, double(QWIDGETSIZE_MAX)))) : 0; };
    return QSize(pixels(2 * kPad + l.page.pageSize().width() * m_scale), pixels(qMax(bottom, 200.0)));
}

// The body only, without the caption strip above it. The index must be a valid band number,
// because the height is read from the list without a check. It uses the same preview height as
// relayout(), so both agree during a drag.
QRectF DesignerCanvas::bandRect(int band) const
{
    const Layout &l = m_doc->layout();
    const double left = kPad + l.page.leftMargin * m_scale;
    const double width = (l.page.pageSize().width() - l.page.leftMargin - l.page.rightMargin) * m_scale;
    const double y = m_bandTop.value(band);
    const double h = (band == m_band && m_drag == Drag::BandHeight ? m_bandHeight : l.bands[band].height) * m_scale;
    return QRectF(left, y, width, h);
}

double DesignerCanvas::printLeft() const { return kPad + m_doc->layout().page.leftMargin * m_scale; }

QRectF DesignerCanvas::bandCaptionRect(int band) const
{
    const QRectF r = bandRect(band);
    return QRectF(r.left(), r.top() - kCaption, r.width(), kCaption);
}

QPointF DesignerCanvas::mmToPixels(int band, const QPointF &mm) const
{
    return bandRect(band).topLeft() + mm * m_scale;
}

// An unknown name gives an empty rectangle, which contains no point and so matches no hit test.
QRectF DesignerCanvas::itemRect(const QString &itemName) const
{
    const ItemRef r = m_doc->locate(itemName);
    if (!r.isValid())
        return QRectF();
    const QRectF g = m_doc->layout().bands[r.band].items[r.item].geometry;
    return QRectF(mmToPixels(r.band, g.topLeft()), g.size() * m_scale);
}

int DesignerCanvas::bandAt(const QPointF &px) const
{
    for (int b = 0; b < m_doc->layout().bands.size(); ++b) {
        const QRectF body = bandRect(b);
        // The caption strip counts as part of its band, so a drop on the name works too. The lower
        // and right limits are exclusive: where one band's body ends and the next caption begins,
        // just one of them matches.
        if (px.y() >= body.top() - kCaption && px.y() < body.bottom() && px.x() >= body.left() && px.x() < body.right())
            return b;
    }
    return -1;
}

QString DesignerCanvas::itemAt(const QPointF &px) const
{
    const Layout &l = m_doc->layout();
    const QList<int> &order = m_doc->printOrder();
    // Walks bands and items in the reverse of the painting order, so of two overlapping controls
    // the one drawn on top is found. The 2 pixel margin makes thin lines easier to hit.
    for (auto ob = order.crbegin(); ob != order.crend(); ++ob) {
        const int b = *ob;
        const QList<ReportItem> &items = l.bands[b].items;
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            const QRectF r(mmToPixels(b, items[i].geometry.topLeft()), items[i].geometry.size() * m_scale);
            if (r.adjusted(-2, -2, 2, 2).contains(px))
                return items[i].name;
        }
    }
    return QString();
}

// With a 2 mm grid, 7.3 becomes 8, as 3.65 steps round to 4. With snapping off, positions are
// still rounded to a tenth of a millimetre: 7.34 gives 7.3.
double DesignerCanvas::snap(double mm) const
{
    if (!m_snap)
        return std::round(mm * 10) / 10;
    return std::round(mm / m_grid) * m_grid;
}

QPointF DesignerCanvas::snap(const QPointF &mm) const { return QPointF(snap(mm.x()), snap(mm.y())); }

QList<QRectF> DesignerCanvas::handleRects(const QRectF &r) const
{
    const double h = kHandle / 2;
    const QPointF pts[8] = {r.topLeft(), {r.center().x(), r.top()}, r.topRight(), {r.right(), r.center().y()},
                            r.bottomRight(), {r.center().x(), r.bottom()}, r.bottomLeft(), {r.left(), r.center().y()}};
    QList<QRectF> out;
    for (const QPointF &p : pts)
        out.append(QRectF(p.x() - h, p.y() - h, kHandle, kHandle));
    return out;
}

int DesignerCanvas::handleAt(const QPointF &px) const
{
    // Handles work only on a single selected control, since a resize changes just one geometry.
    if (m_doc->selectedItems().size() != 1)
        return -1;
    const QList<QRectF> hs = handleRects(itemRect(m_doc->selectedItems().first()));
    for (int i = 0; i < hs.size(); ++i) {
        if (hs[i].adjusted(-1, -1, 1, 1).contains(px))
            return i;
    }
    return -1;
}

int DesignerCanvas::bandEdgeAt(const QPointF &px) const
{
    for (int b = 0; b < m_doc->layout().bands.size(); ++b) {
        const QRectF r = bandRect(b);
        // The edge can be grabbed 3 pixels to either side, so the zone reaches into the next
        // band's caption. That is why mousePressEvent() tests for an edge before it asks bandAt().
        if (px.x() >= r.left() && px.x() <= r.right() && std::abs(px.y() - r.bottom()) <= 3)
            return b;
    }
    return -1;
}

// The order of the tests decides what a press means: a pending insertion first, then a handle,
// then a control, then a band edge, and at last the empty background. Handles come before controls
// because they lie over the edge of their own control and perhaps over a neighbour.
void DesignerCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    m_press = pos;
    m_deltaMm = QPointF();
    m_moveTarget = -1;

    if (m_insert) {
        const int band = bandAt(pos);
        // A press outside the bands leaves insertion mode on, so the user can try again.
        if (band < 0)
            return;
        const QPointF mm = snap((pos - bandRect(band).topLeft()) / m_scale);
        ReportItem it = itemfactory::make(*m_doc, *m_insert, QPointF(qMax(0.0, mm.x()), qMax(0.0, mm.y())));
        // push() runs the command's redo() at once, so the selection that follows is made after
        // the insertion. The stack owns the command from here on.
        m_doc->undoStack()->push(new AddItemsCommand(m_doc, band, {it}, QStringLiteral("Insertar %1").arg(it.name)));
        m_doc->selectItems({it.name});
        setInsertKind(std::nullopt);
        emit insertFinished();
        return;
    }

    if (int h = handleAt(pos); h >= 0) {
        m_drag = Drag::Resize;
        m_handle = h;
        m_anchor = m_doc->selectedItems().first();
        // The preview starts from the current geometry, so a press and release without a change
        // leaves nothing to push.
        m_resizeMm = m_doc->item(m_anchor)->geometry;
        return;
    }
    const QString hit = itemAt(pos);
    if (hit.isEmpty()) {
        if (int edge = bandEdgeAt(pos); edge >= 0) {
            m_drag = Drag::BandHeight;
            m_band = edge;
            m_bandHeight = m_doc->layout().bands[edge].height;
            m_doc->selectBand(m_doc->layout().bands[edge].name);
            return;
        }
        const int band = bandAt(pos);
        if (band >= 0)
            m_doc->selectBand(m_doc->layout().bands[band].name);
        else
            m_doc->clearSelection();
        // The rubber band also starts inside a band, after that band has been selected. A plain
        // click therefore selects the band, and finishDrag() ignores the tiny rectangle.
        m_drag = Drag::Rubber;
        m_rubber = QRectF(pos, pos);
        return;
    }
    QStringList sel = m_doc->selectedItems();
    const bool toggle = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (toggle) {
        // Taking a control out of the selection ends here without a drag; adding one goes on, and
        // the enlarged group can be moved with the same press.
        if (sel.contains(hit, Qt::CaseInsensitive)) {
            sel.removeIf([&](const QString &n) { return n.compare(hit, Qt::CaseInsensitive) == 0; });
            m_doc->selectItems(sel);
            return;
        }
        sel.append(hit);
        m_doc->selectItems(sel);
    } else if (!sel.contains(hit, Qt::CaseInsensitive)) {
        m_doc->selectItems({hit});
    }
    // A press on a control that is already selected keeps the whole selection, so the group moves
    // together. The pressed one becomes the anchor whose corner snaps to the grid.
    m_drag = Drag::Move;
    m_anchor = hit;
}

void DesignerCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (m_drag == Drag::None) {
        if (m_insert)
            return;
        const int h = handleAt(pos);
        static const Qt::CursorShape shapes[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                  Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                  Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        if (h >= 0)
            setCursor(shapes[h]);
        else if (itemAt(pos).isEmpty() && bandEdgeAt(pos) >= 0)
            setCursor(Qt::SplitVCursor);
        else
            setCursor(Qt::ArrowCursor);
        return;
    }
    updateDrag(pos);
}

// Recomputes the preview from the press point and the unchanged layout, not from the previous
// step, so rounding errors do not add up over a long drag.
void DesignerCanvas::updateDrag(const QPointF &pos)
{
    const Layout &l = m_doc->layout();
    switch (m_drag) {
    case Drag::None:
        return;
    case Drag::Move: {
        const ItemRef anchorRef = m_doc->locate(m_anchor);
        if (!anchorRef.isValid())
            return;
        const QRectF g = l.bands[anchorRef.band].items[anchorRef.item].geometry;
        bool oneBand = true;
        // Only a selection that lies wholly in one band may move to another; a mixed one stays in
        // its bands wherever the mouse goes.
        for (const QString &n : m_doc->selectedItems())
            oneBand = oneBand && m_doc->locate(n).band == anchorRef.band;
        const int under = bandAt(pos);
        int target = anchorRef.band;
        QPointF newTopLeft = g.topLeft() + (pos - m_press) / m_scale;
        if (oneBand && under >= 0 && under != anchorRef.band) {
            target = under;
            // The same corner measured from the target band's origin. The delta then also covers
            // the change of band: a control at 5 mm dropped 2 mm below the top of the new band
            // gets a vertical delta of -3.
            newTopLeft = (itemRect(m_anchor).topLeft() + (pos - m_press) - bandRect(under).topLeft()) / m_scale;
        }
        // The anchor's corner is snapped and the others take the same delta, so their distances
        // hold. On a 1 mm grid, an anchor at 10 mm dragged 30 pixels at zoom 1 reaches 17.94,
        // snaps to 18 and gives a delta of 8.
        QPointF delta = snap(newTopLeft) - g.topLeft();
        // Keep every moved control inside its band's left and top edges.
        for (const QString &n : m_doc->selectedItems()) {
            const QRectF r = m_doc->item(n)->geometry;
            // The control nearest the edge limits the whole group: with lefts of 3 and 9, a delta
            // of -5 becomes -3 for both. Right and bottom are not limited.
            delta.setX(qMax(delta.x(), -r.left()));
            delta.setY(qMax(delta.y(), -r.top()));
        }
        m_deltaMm = delta;
        // -1 means that the controls stay in their own band.
        m_moveTarget = target == anchorRef.band ? -1 : target;
        break;
    }
    case Drag::Resize: {
        const ItemRef r = m_doc->locate(m_anchor);
        const QRectF g = l.bands[r.band].items[r.item].geometry;
        const QPointF mm = snap((pos - bandRect(r.band).topLeft()) / m_scale);
        const Edges e = kHandles[m_handle];
        // Only the edges named by the handle move, and the opposite ones stay put. With the right
        // side at 20 mm, the left can go from 0 to 19.5, so the rectangle never turns inside out.
        QRectF n = g;
        if (e.l)
            n.setLeft(qBound(0.0, mm.x(), g.right() - kMinMm));
        if (e.r)
            n.setRight(qMax(mm.x(), g.left() + kMinMm));
        if (e.t)
            n.setTop(qBound(0.0, mm.y(), g.bottom() - kMinMm));
        if (e.b)
            n.setBottom(qMax(mm.y(), g.top() + kMinMm));
        m_resizeMm = n;
        break;
    }
    case Drag::BandHeight: {
        const QRectF body = bandRect(m_band);
        // A band cannot be dragged below 1 mm. Its top does not depend on its own height, so
        // measuring from there stays steady while relayout() moves the bands below.
        m_bandHeight = qMax(1.0, snap((pos.y() - body.top()) / m_scale));
        relayout();
        break;
    }
    case Drag::Rubber:
        // Normalized because a drag up or to the left would give negative sizes.
        m_rubber = QRectF(m_press, pos).normalized();
        break;
    }
    update();
}

void DesignerCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None)
        return;
    finishDrag(event->position());
}

// Applies the last mouse position and then turns the preview into at most one undo command.
void DesignerCanvas::finishDrag(const QPointF &pos)
{
    updateDrag(pos);
    const Drag drag = m_drag;
    // The drag state is cleared before a command is pushed: the change it reports leads to
    // relayout(), which would otherwise go on using the preview height.
    m_drag = Drag::None;
    const Layout &l = m_doc->layout();
    switch (drag) {
    case Drag::None:
        break;
    case Drag::Move: {
        // A move that snaps back to where it began leaves no empty step in the undo history.
        if (m_deltaMm.isNull() && m_moveTarget < 0)
            break;
        QList<MoveItemsCommand::Move> moves;
        for (const QString &n : m_doc->selectedItems()) {
            const QRectF g = m_doc->item(n)->geometry;
            moves.append({n, g, g.translated(m_deltaMm), m_moveTarget});
        }
        m_doc->undoStack()->push(new MoveItemsCommand(
            m_doc, moves, moves.size() == 1 ? QStringLiteral("Mover %1").arg(moves.first().name) : QStringLiteral("Mover controles")));
        break;
    }
    case Drag::Resize: {
        const QRectF g = m_doc->item(m_anchor)->geometry;
        if (m_resizeMm != g)
            m_doc->undoStack()->push(new MoveItemsCommand(m_doc, {{m_anchor, g, m_resizeMm, -1}},
                                                          QStringLiteral("Cambiar tamaño de %1").arg(m_anchor)));
        break;
    }
    case Drag::BandHeight: {
        const Band before = l.bands[m_band];
        // No merge id is passed, so each drag of an edge stays an undo step of its own. The fuzzy
        // comparison keeps rounding noise from counting as a change.
        if (!qFuzzyCompare(before.height, m_bandHeight)) {
            Band after = before;
            after.height = m_bandHeight;
            m_doc->undoStack()->push(new ChangeBandCommand(m_doc, m_band, before, after,
                                                           QStringLiteral("Cambiar alto de %1").arg(before.name)));
        }
        break;
    }
    case Drag::Rubber: {
        if (m_rubber.width() < 3 && m_rubber.height() < 3)
            break;
        QStringList hits;
        for (const Band &b : l.bands) {
            for (const ReportItem &it : b.items) {
                // Touching a control is enough to select it. If none is touched, the selection
                // made at the press remains.
                if (m_rubber.intersects(itemRect(it.name)))
                    hits.append(it.name);
            }
        }
        if (!hits.isEmpty())
            m_doc->selectItems(hits);
        break;
    }
    }
    m_deltaMm = QPointF();
    m_moveTarget = -1;
    m_rubber = QRectF();
    // Needed even when nothing was pushed, as band tops may still come from the preview height.
    relayout();
}

void DesignerCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QString hit = itemAt(event->position());
    if (!hit.isEmpty())
        emit editItemRequested(hit);
}

// Unlike a drag, each control stops at the edge on its own, so a group pushed against it closes
// up. The step is added without snapping: with a 1 mm step, 10.3 becomes 11.3.
void DesignerCanvas::nudge(const QPointF &stepMm)
{
    QList<MoveItemsCommand::Move> moves;
    for (const QString &n : m_doc->selectedItems()) {
        const QRectF g = m_doc->item(n)->geometry;
        QRectF to = g.translated(stepMm);
        to.moveTo(qMax(0.0, to.left()), qMax(0.0, to.top()));
        moves.append({n, g, to, -1});
    }
    if (!moves.isEmpty())
        m_doc->undoStack()->push(new MoveItemsCommand(m_doc, moves, QStringLiteral("Mover controles"), MoveItemsCommand::Nudge));
}

void DesignerCanvas::keyPressEvent(QKeyEvent *event)
{
    // Shift gives fine steps of 0.1 mm; otherwise a key press moves by one grid step, even with
    // snapping off.
    const double step = event->modifiers() & Qt::ShiftModifier ? 0.1 : m_grid;
    switch (event->key()) {
    case Qt::Key_Left: nudge({-step, 0}); break;
    case Qt::Key_Right: nudge({step, 0}); break;
    case Qt::Key_Up: nudge({0, -step}); break;
    case Qt::Key_Down: nudge({0, step}); break;
    case Qt::Key_Escape:
        if (m_insert) {
            setInsertKind(std::nullopt);
            emit insertFinished();
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void DesignerCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends the move and drop events only after the enter event has been accepted, so the
    // format is checked here and the position later.
    if (event->mimeData()->hasFormat(fieldMimeType()))
        event->acceptProposedAction();
}

void DesignerCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(fieldMimeType()) && bandAt(event->position()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignerCanvas::dropEvent(QDropEvent *event)
{
    const int band = bandAt(event->position());
    const QStringList parts = QString::fromUtf8(event->mimeData()->data(fieldMimeType())).split(QLatin1Char('\n'));
    // A payload without the field format arrives as one empty part and is dropped here, as is a
    // drop outside the bands.
    if (band < 0 || parts.size() != 2)
        return;
    dropField(parts[0], parts[1], band, (event->position() - bandRect(band).topLeft()) / m_scale);
    event->acceptProposedAction();
}

// The position is in millimetres from the band's top left corner. It is snapped, then kept from
// going negative.
void DesignerCanvas::dropField(const QString &dataSet, const QString &field, int band, const QPointF &at)
{
    if (band < 0 || band >= m_doc->layout().bands.size())
        return;
    const QPointF mm = snap(at);
    const QList<QPair<int, ReportItem>> made
        = itemfactory::droppedField(*m_doc, m_catalog, dataSet, field, band, QPointF(qMax(0.0, mm.x()), qMax(0.0, mm.y())));
    QUndoStack *stack = m_doc->undoStack();
    const QString text = QStringLiteral("Insertar campo %1").arg(field);
    // One dropped field may produce several controls, perhaps in different bands. The macro joins
    // their commands, so a single undo removes them all.
    if (made.size() > 1)
        stack->beginMacro(text);
    for (const auto &[b, it] : made)
        stack->push(new AddItemsCommand(m_doc, b, {it}, text));
    if (made.size() > 1)
        stack->endMacro();
    m_doc->selectItems({made.first().second.name});
}

// Fonts are built once per spec for the current zoom and found by a linear search. The reference
// points into the cache, so use it before the next call, which may append to it.
const QFont &DesignerCanvas::fontFor(const FontSpec &fs) const
{
    for (const auto &[spec, font] : m_fonts) {
        if (spec == fs)
            return font;
    }
    QFont f(fs.family);
    // Points become pixels by way of millimetres: 10 pt at zoom 1 is 10 × 25.4 / 72 × 3.78 = 13.3,
    // rounded to 13. The lower bound avoids a pixel size of 0, which Qt rejects.
    f.setPixelSize(int(std::lround(qBound(1.0, fs.pointSize * 25.4 / 72 * m_scale, 100000.0))));
    f.setBold(fs.bold);
    f.setItalic(fs.italic);
    f.setUnderline(fs.underline);
    f.setStrikeOut(fs.strikeOut);
    m_fonts.append({fs, f});
    return m_fonts.last().second;
}

// Returns a pixmap held in the cache, or null when there is no picture or no room for it;
// paintItem() then draws a crossed box.
const QPixmap *DesignerCanvas::pictureFor(const ReportItem &it, const QSize &box) const
{
    Picture &pic = m_pictures[it.name.toLower()];
    // the same bytes (shared by the layout's copies) or the same file: decoded once
    const bool sameData = pic.data.size() == it.pictureData.size()
                          && (pic.data.constData() == it.pictureData.constData() || pic.data == it.pictureData);
    if (!sameData || pic.fileName != it.fileName) {
        pic = Picture();
        pic.data = it.pictureData;
        pic.fileName = it.fileName;
        // Embedded data wins over the file name. A picture that fails to load stays null in the
        // cache and is not tried again until its data or file name changes.
        if (!it.pictureData.isEmpty())
            pic.image.loadFromData(it.pictureData);
        else if (!it.fileName.isEmpty())
            pic.image = loadPictureFile(it.fileName);
    }
    if (pic.image.isNull() || box.isEmpty())
        return nullptr;
    // as printed: kept in proportion inside the box; unstretched, its own size at 96 dpi when it fits
    QSize size = pic.image.size().scaled(box, Qt::KeepAspectRatio);
    const QSize own = (QSizeF(pic.image.size()) * m_zoom).toSize();
    // In a box of 100 × 50 pixels, a picture of 200 × 200 shrinks to 50 × 50. One of 30 × 30 grows
    // to 50 × 50 when stretched, and otherwise keeps 30 × 30 at zoom 1.
    if (!it.stretch && own.width() < box.width() && own.height() < box.height())
        size = own;
    if (pic.scaled.size() != size || pic.stretch != it.stretch) {
        pic.scaled = QPixmap::fromImage(pic.image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        pic.stretch = it.stretch;
    }
    return &pic.scaled;
}

// Draws one control into a given pixel rectangle. paintEvent() uses it both for the control in its
// place and for the drag preview, so the position must come from the argument and not from the
// item's geometry.
void DesignerCanvas::paintItem(QPainter &p, const ReportItem &it, const QRectF &r) const
{
    const FontSpec &fs = it.font ? *it.font : m_doc->layout().font;
    if (!it.transparent)
        p.fillRect(r, it.color);
    const int align = (it.alignment == Alignment::Right ? Qt::AlignRight : it.alignment == Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft)
                      | Qt::AlignTop | (it.wordWrap ? Qt::TextWordWrap : Qt::TextDontClip);  // a long text goes past its box as printed
    auto text = [&](const QString &s, const QColor &c) {
        p.setFont(fontFor(fs));
        p.setPen(c);
        p.drawText(r, align, s);
    };
    switch (it.kind) {
    // A tilde in a caption stands for a line break.
    case ItemKind::Label: text(QString(it.caption).replace(QLatin1Char('~'), QLatin1Char('\n')), fs.color); break;
    // A field with no binding shows its own name, so it can still be told apart on the canvas.
    case ItemKind::DataField: text(it.dataField.isEmpty() ? it.name : it.dataField, fs.color); break;
    case ItemKind::Expression: text(it.expression.isEmpty() ? it.name : it.expression, QColor(0x00, 0x00, 0x80)); break;
    case ItemKind::SystemData: text(it.prefix + systemDataText(it.systemData), fs.color); break;
    case ItemKind::Memo: text(it.lines.isEmpty() ? it.name : it.lines.join(QLatin1Char('\n')), fs.color); break;
    case ItemKind::Shape: {
        // Line widths follow the zoom but never fall below one pixel, so thin lines stay visible
        // when zoomed out.
        QPen pen(it.penColor, qMax(1.0, it.penWidth * m_scale));
        p.setPen(pen);
        p.setBrush(it.brushColor ? QBrush(*it.brushColor) : Qt::NoBrush);
        switch (it.shape) {
        case ShapeKind::Rectangle: p.drawRect(r); break;
        case ShapeKind::Ellipse: p.drawEllipse(r); break;
        case ShapeKind::HorizontalLine: p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y())); break;
        case ShapeKind::VerticalLine: p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom())); break;
        }
        p.setBrush(Qt::NoBrush);
        break;
    }
    case ItemKind::Image:
    case ItemKind::DataImage: {
        // Pictures that come from data are not known at design time, so they are drawn as a
        // crossed box with the dataset and field names.
        const QPixmap *pic = it.kind == ItemKind::Image ? pictureFor(it, r.size().toSize()) : nullptr;
        if (pic) {
            p.drawPixmap(r.topLeft(), *pic);
        } else {
            p.setPen(QPen(Qt::gray, 1));
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomLeft());
            text(it.kind == ItemKind::DataImage ? it.dataSet + QLatin1Char('.') + it.dataField : it.name, Qt::darkGray);
        }
        break;
    }
    }
    if (it.frame.any()) {
        p.setPen(QPen(it.frame.color, qMax(1.0, it.frame.width * m_scale)));
        if (it.frame.left) p.drawLine(r.topLeft(), r.bottomLeft());
        if (it.frame.top) p.drawLine(r.topLeft(), r.topRight());
        if (it.frame.right) p.drawLine(r.topRight(), r.bottomRight());
        if (it.frame.bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    } else if (it.kind != ItemKind::Shape) {
        // The dotted outline belongs to the designer: it shows the extent of a control without a
        // frame. Shapes draw their own outline and go without it.
        p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1, Qt::DotLine));
        p.drawRect(r);
    }
}

void DesignerCanvas::paintPage(QPainter &painter)
{
    const Layout &l = m_doc->layout();
    const QSize hint = sizeHint();
    const QStringList problems = bandProblems(l);
    // Page, captions and grid are kept in one pixmap, because drawing them on each mouse move
    // would be slow. The key is built from values they depend on; anything new drawn into the
    // pixmap needs its value added here, or the old picture will stay on screen.
    QString key = QStringLiteral("%1x%2 %3 %4 %5 %6|").arg(hint.width()).arg(hint.height()).arg(m_scale).arg(m_grid)
                      .arg(m_doc->selectedBand(), problems.join(QLatin1Char('|')));
    for (int b : m_doc->printOrder()) {
        const Band &band = l.bands[b];
        key += QStringLiteral("%1 %2 %3 %4 %5|").arg(band.name).arg(int(band.kind)).arg(bandRect(b).top()).arg(bandRect(b).height())
                   .arg(band.color ? band.color->name() : QString());
    }
    const qreal dpr = devicePixelRatioF();
    if (key != m_pageKey || m_page.isNull() || !qFuzzyCompare(m_page.devicePixelRatio(), dpr)) {
        m_pageKey = key;
        // Allocated in device pixels and tagged with the ratio, so drawing goes on in widget units
        // and stays sharp on high density screens.
        m_page = QPixmap((QSizeF(hint) * dpr).toSize());
        m_page.setDevicePixelRatio(dpr);
        m_page.fill(QColor(0x80, 0x80, 0x80));
        QPainter p(&m_page);
        const QRectF page(kPad, kPad, l.page.pageSize().width() * m_scale, hint.height() - 2 * kPad);
        p.fillRect(page, Qt::white);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.drawRect(page);
        const double ml = page.left() + l.page.leftMargin * m_scale;
        const double mr = page.right() - l.page.rightMargin * m_scale;
        p.setPen(QPen(QColor(0xA0, 0xC0, 0xE0), 1, Qt::DashLine));
        p.drawLine(QPointF(ml, page.top()), QPointF(ml, page.bottom()));
        p.drawLine(QPointF(mr, page.top()), QPointF(mr, page.bottom()));

        QFont captionFont = font();
        captionFont.setPixelSize(10);
        // the grid's points are the snap step; when they would crowd, every few steps
        double step = m_grid * m_scale;
        // At zoom 1 a 1 mm grid is 3.78 pixels and doubles to 7.56, one point every 2 steps; at
        // zoom 0.25 it takes 8 steps. Points left out still count for snapping.
        while (step < 4)
            step *= 2;
        for (int b : m_doc->printOrder()) {
            const Band &band = l.bands[b];
            const QRectF body = bandRect(b);
            const QRectF cap = bandCaptionRect(b);
            const bool bandSelected = m_doc->selectedBand().compare(band.name, Qt::CaseInsensitive) == 0;
            bool broken = false;
            // Problems are matched to bands by the start of their text, so this prefix has to
            // follow the wording of bandProblems(). The space after the name keeps "Det" from
            // matching "Det2".
            for (const QString &problem : problems)
                broken = broken || problem.startsWith(QStringLiteral("La banda %1 ").arg(band.name));
            // The selection colour hides the one for a broken band, but the red text and the note
            // in the caption remain.
            p.fillRect(cap, bandSelected ? QColor(0xA6, 0xCA, 0xF0) : broken ? QColor(0xF4, 0xD0, 0xD0) : QColor(0xE4, 0xE4, 0xE4));
            p.setFont(captionFont);
            p.setPen(broken ? QColor(0xA0, 0x00, 0x00) : QColor(Qt::black));
            QString caption = QStringLiteral("%1: %2").arg(bandKindText(band.kind), band.name);
            if (band.kind == BandKind::Child && !band.parentBand.isEmpty())
                caption += QStringLiteral(" (de %1)").arg(band.parentBand);
            if (broken)
                caption += QStringLiteral("  (no se imprimirá)");
            p.drawText(cap.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
            if (band.color)
                p.fillRect(body, *band.color);
            QPolygonF points;
            // Points start one step in from the band's corner, as item positions are measured from
            // there. They are gathered first and drawn in a single call.
            for (double y = step; y < body.height(); y += step) {
                for (double x = step; x < body.width(); x += step)
                    points.append(QPointF(body.left() + x, body.top() + y));
            }
            p.setPen(QPen(QColor(0xC8, 0xC8, 0xD8), 1));
            p.drawPoints(points);
            p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
            p.drawLine(body.bottomLeft(), body.bottomRight());
        }
    }
    painter.drawPixmap(0, 0, m_page);
}

// Paints in layers: the cached page, the controls band by band, then the selection with its
// handles, and the rubber band on top.
void DesignerCanvas::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintPage(p);
    const Layout &l = m_doc->layout();
    const QStringList selected = m_doc->selectedItems();
    // Widened because handles and frames reach a few pixels outside the rectangle of their
    // control.
    const QRectF dirty = QRectF(event->rect()).adjusted(-4, -4, 4, 4);
    for (int b : m_doc->printOrder()) {
        const Band &band = l.bands[b];
        const QRectF body = bandRect(b);
        if (!body.adjusted(-1, -1, 1, 1).intersects(dirty))
            continue;
        p.save();
        // controls print inside their band: what reaches below it is cut, here as on paper
        p.setClipRect(body.adjusted(-1, -1, 1, 1));
        for (const ReportItem &it : band.items) {
            // Controls on their way to another band are left out of the old one and show only as a
            // preview. In a move within the band, the original stays visible beneath it.
            const bool moving = m_drag == Drag::Move && m_moveTarget >= 0 && selected.contains(it.name, Qt::CaseInsensitive);
            const QRectF r(mmToPixels(b, it.geometry.topLeft()), it.geometry.size() * m_scale);
            if (!moving && r.intersects(dirty))
                paintItem(p, it, r);
        }
        p.restore();
        // where a control is cut by its band's bottom edge
        p.setPen(QPen(QColor(0xD0, 0x30, 0x30), 1, Qt::DashLine));
        for (const ReportItem &it : band.items) {
            // The 0.01 mm slack ignores rounding: a bottom at 20.005 in a 20 mm band is not
            // marked. A control that starts below the edge gets no mark either.
            if (it.geometry.bottom() > band.height + 0.01 && it.geometry.top() < band.height)
                p.drawLine(QPointF(body.left() + it.geometry.left() * m_scale, body.bottom()),
                           QPointF(body.left() + it.geometry.right() * m_scale, body.bottom()));
        }
    }

    // selection, with the drag's preview
    for (int i = 0; i < selected.size(); ++i) {
        const ItemRef ref = m_doc->locate(selected[i]);
        if (!ref.isValid())
            continue;
        const ReportItem &it = l.bands[ref.band].items[ref.item];
        QRectF g = it.geometry;
        int band = ref.band;
        if (m_drag == Drag::Move) {
            // The same delta and target band that finishDrag() will push, so the preview shows the
            // final place. It is drawn outside the band's clip and can cross band borders.
            g.translate(m_deltaMm);
            if (m_moveTarget >= 0)
                band = m_moveTarget;
        } else if (m_drag == Drag::Resize && it.name == m_anchor) {
            g = m_resizeMm;
        }
        const QRectF r(mmToPixels(band, g.topLeft()), g.size() * m_scale);
        if (m_drag == Drag::Move || m_drag == Drag::Resize) {
            p.save();
            p.setOpacity(0.6);
            paintItem(p, it, r);
            p.restore();
        }
        p.setPen(QPen(QColor(0x00, 0x55, 0xCC), 1));
        // Filled handles mark the first control of the selection; the others get white ones.
        p.setBrush(i == 0 ? QBrush(QColor(0x00, 0x55, 0xCC)) : QBrush(Qt::white));
        if (selected.size() == 1) {
            for (const QRectF &h : handleRects(r))
                p.drawRect(h);
        } else {
            // Several selected controls show only their corners, as a sign of selection;
            // handleAt() offers no resize for them.
            for (const QRectF &h : {handleRects(r)[0], handleRects(r)[2], handleRects(r)[4], handleRects(r)[6]})
                p.drawRect(h);
        }
        p.setBrush(Qt::NoBrush);
    }
    if (m_drag == Drag::Rubber && !m_rubber.isEmpty()) {
        p.setPen(QPen(QColor(0x00, 0x55, 0xCC), 1, Qt::DashLine));
        p.drawRect(m_rubber);
    }
}

} // namespace report::designer
