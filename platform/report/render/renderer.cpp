#include "platform/report/render/renderer.h"

#include "platform/report/model/expression.h"
#include "platform/report/render/picturefile.h"
#include "platform/text/dateformat.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <vector>

namespace report {

namespace {

constexpr double kUnitsPerPoint = 25.4 / 72.0 * kUnitsPerMm;
// Columns of a page as a layout asks for them: more than this leaves no room for any text.
constexpr int kMaxColumns = 100;
// A font size read from a layout is kept below a letter as tall as an A3 page.
constexpr double kMaxPointSize = 1200;

QRgb argb(const QColor &c) { return c.rgba(); }

// A layout query seen through a stable pointer, so it can run again whenever its parameters change.
class QueryHolder : public DataSet
{
public:
    explicit QueryHolder(const LayoutQuery &q) : query(q) {}
    QString name() const override { return query.name; }
    QStringList fieldNames() const override { return inner ? inner->fieldNames() : QStringList(); }
    int fieldIndex(const QString &f) const override { return inner ? inner->fieldIndex(f) : -1; }
    bool first() override { return inner && inner->first(); }
    bool next() override { return inner && inner->next(); }
    bool prior() override { return inner && inner->prior(); }
    bool eof() const override { return !inner || inner->eof(); }
    bool isEmpty() const override { return !inner || inner->isEmpty(); }
    int recordCount() const override { return inner ? inner->recordCount() : 0; }
    QVariant value(int f) const override { return inner ? inner->value(f) : QVariant(); }
    QString displayText(int f) const override { return inner ? inner->displayText(f) : QString(); }

    struct Source {
        DataSet *dataSet = nullptr;
        int index = -1;
    };

    LayoutQuery query;
    std::unique_ptr<DataSet> inner;
    std::vector<Source> sources;   // where each parameter takes its value
    QList<QPair<QString, QVariant>> lastParameters;
    quint64 checkedAt = ~quint64(0);  // the cursor moves its parameters were last compared after
};

struct FieldSlot {
    DataSet *dataSet = nullptr;
    int index = -1;
    QueryHolder *query = nullptr;  // set when the field is a layout query's
};

struct CItem {
    const ReportItem *src = nullptr;
    ItemKind kind = ItemKind::Label;
    QRect rect;
    std::uint8_t align = 0;
    bool wrap = false;
    bool stretch = false;
    int textStyle = 0;
    double lineHeight = 0;
    std::unique_ptr<Expression> printWhen;
    std::unique_ptr<Expression> expr;
    int slot = -1;
    QString staticText;  // labels and memos, lines joined by '\n'
    bool pageCountPending = false;
    // whether its text shows a number (exports make it a number cell): -1 until a field shows a value,
    // whose type then holds for every row
    std::int8_t number = -1;
    int shapeStyle = -1;
    int frameStyle = -1;
    int backStyle = -1;
    int imageIndex = -1;
    QByteArray lastBlob;  // a picture item's last picture, held so its buffer cannot be reused while compared
};

struct CBand {
    const Band *src = nullptr;
    BandKind kind = BandKind::Detail;
    int height = 0;
    bool subLevel = false;
    std::unique_ptr<Expression> printWhen;
    std::vector<CItem> items;
    std::vector<CBand *> children;
    std::vector<CBand *> subDetails;  // detail or sub-detail: sub-details that print under each of its rows
    bool splittable = false;          // has stretching text that may go on over the next page
    int frameStyle = -1;
    int backStyle = -1;
    // group header
    std::unique_ptr<Expression> groupKey;
    CBand *footer = nullptr;
    QVariant currentKey;
    bool groupOpen = false;
    // sub-detail
    DataSet *dataSet = nullptr;
    CBand *header = nullptr;
    // code hook and its overrides for one print
    std::function<void(BandPrintEvent &)> hook;
    std::vector<std::optional<QString>> textOverride;
    std::vector<char> hidden;
    // texts of the print under way
    std::vector<QString> texts;
    std::vector<QStringList> lines;
    std::vector<char> shown, multi;
    bool printing = false;
};

} // namespace

class RendererPrivate : public ExpressionContext
{
public:
    explicit RendererPrivate(const Layout &l) : layout(l) {}

    // ExpressionContext
    QVariant fieldValue(int slot) const override
    {
        const FieldSlot &s = fieldSlots[size_t(slot)];
        if (s.query && s.query->checkedAt != moves)
            const_cast<RendererPrivate *>(this)->refreshQuery(s.query);
        return s.dataSet->value(s.index);
    }
    QString fieldText(int slot) const override
    {
        const FieldSlot &s = fieldSlots[size_t(slot)];
        if (s.query && s.query->checkedAt != moves)
            const_cast<RendererPrivate *>(this)->refreshQuery(s.query);
        return s.dataSet->displayText(s.index);
    }
    int pageNumber() const override { return pageNo; }
    QVariant pageCount() const override { return pageCountKnown ? QVariant(knownPageCount) : QVariant(pageCountMarker()); }
    QString pageCountText() const { return pageCountKnown ? QString::number(knownPageCount) : pageCountMarker(); }
    QDateTime now() const override { return nowValue; }
    QString reportTitle() const override { return title; }
    const text::FormatSettings &format() const override { return fs; }

    bool compile(QString *error);
    bool runAll(QString *error);
    bool prepare(QString *error);
    void keepHeadersWithRow(size_t firstLevel);

    const Layout &layout;
    const DataSetRegistry *registry = nullptr;
    DataSet *master = nullptr;
    QueryDataSetFactory *factory = nullptr;
    text::FormatSettings fs = text::formatSettings();
    QDateTime nowValue;
    QString title;
    bool titleSet = false;
    std::map<QString, std::function<void(BandPrintEvent &)>> hooks;  // lower-case band names
    std::function<void(int)> pageReady;
    std::function<void(int)> progress;
    std::atomic<bool> cancelled{false};

    PreparedPages *out = nullptr;

    // two passes when an expression reads the page count: the first only counts pages
    bool needsPageCount = false;
    bool counting = false;
    bool pageCountKnown = false;
    int knownPageCount = 0;
    int pageNo = 0;

    // layout queries run again when the parameters they read change: each cursor move of the run
    // counts, and a query compares its parameters again the first time it is read after a move
    quint64 moves = 0;
    QString queryError;  // a query that failed to run again stops the run with this message
    std::atomic<bool> failed{false};
    void moved() { ++moves; }

    // compiled layout
    std::vector<std::unique_ptr<QueryHolder>> queries;
    std::vector<FieldSlot> fieldSlots;
    std::vector<std::unique_ptr<CBand>> bands;
    std::vector<CBand *> pageHeaders, titles, columnHeaders, details, groups, subDetails, summaries, pageFooters;
    std::vector<Expression *> masterAggregates, subAggregates, pending;
    bool totalsShapePages = false;  // a total decides what prints or how tall: the counting pass keeps them too
    // The totals a row adds to (none while counting pages when no total shapes them).
    const std::vector<Expression *> &totalsOf(const std::vector<Expression *> &all) const
    {
        static const std::vector<Expression *> none;
        return counting && !totalsShapePages ? none : all;
    }
    std::vector<std::pair<Expression *, CBand *>> resetAfterPrint;
    QHash<QString, int> fieldSlotCache;
    std::vector<QFontMetricsF> metrics;  // per text style

    // the page under way
    std::vector<Primitive> prims;
    QString pageText;

    // page state
    int pageW = 0, pageH = 0, left = 0, top = 0, printableW = 0, bottomLimit = 0, footerTop = 0;
    int colW = 0, colSpace = 0, columns = 1, column = 0, colTop = 0;
    int y = 0;
    bool pageOpen = false;
    bool pagePending = false;  // a run of the open page waits for the page count
    bool pageHasBody = false;
    int detailNumber = 0;

    DataSet *findDataSet(const QString &name) const
    {
        if (name.isEmpty())
            return master;
        for (const auto &q : queries) {
            if (q->query.name.compare(name, Qt::CaseInsensitive) == 0)
                return q.get();
        }
        if (registry) {
            if (DataSet *ds = registry->find(name))
                return ds;
        }
        if (master && (master->name().compare(name, Qt::CaseInsensitive) == 0
                       || layout.masterDataSet.compare(name, Qt::CaseInsensitive) == 0))
            return master;
        return nullptr;
    }

    int slotFor(const QString &dataSetName, const QString &field, QString *error)
    {
        DataSet *ds = findDataSet(dataSetName);
        if (!ds) {
            *error = dataSetName.isEmpty()
                         ? QStringLiteral("El listado no tiene conjunto de datos principal para el campo \"%1\".").arg(field)
                         : QStringLiteral("El conjunto de datos \"%1\" del listado no está disponible.").arg(dataSetName);
            return -1;
        }
        const int index = ds->fieldIndex(field);
        if (index < 0) {
            *error = QStringLiteral("El campo \"%1\" no existe en el conjunto de datos \"%2\".")
                         .arg(field, dataSetName.isEmpty() ? ds->name() : dataSetName);
            return -1;
        }
        const QString key = QString::number(quintptr(ds)) + QLatin1Char('.') + QString::number(index);
        auto it = fieldSlotCache.constFind(key);
        if (it != fieldSlotCache.constEnd())
            return *it;
        fieldSlots.push_back(FieldSlot{ds, index, dynamic_cast<QueryHolder *>(ds)});
        fieldSlotCache.insert(key, int(fieldSlots.size() - 1));
        return int(fieldSlots.size() - 1);
    }

    std::unique_ptr<Expression> compileExpression(const QString &text, QString *error)
    {
        auto e = std::make_unique<Expression>();
        if (!e->parse(text, error))
            return nullptr;
        if (e->usesPageCount())
            needsPageCount = true;
        QString bindError;
        if (!e->bind([&](const Expression::FieldRef &r) { return slotFor(r.dataSet, r.field, &bindError); }, error)) {
            if (!bindError.isEmpty())
                *error = bindError;
            return nullptr;
        }
        return e;
    }

    int textStyleFor(const FontSpec &f)
    {
        TextStyle s;
        s.family = f.family;
        s.pointSize = float(qBound(0.0, f.pointSize == f.pointSize ? f.pointSize : 0.0, kMaxPointSize));
        s.bold = f.bold;
        s.italic = f.italic;
        s.underline = f.underline;
        s.strikeOut = f.strikeOut;
        s.color = argb(f.color);
        const int index = out->addTextStyle(s);
        while (metrics.size() <= size_t(index)) {
            const TextStyle &ts = out->textStyles[metrics.size()];
            QFont font(ts.family);
            font.setPixelSize(qMax(1, int(std::lround(ts.pointSize * kUnitsPerPoint))));
            font.setBold(ts.bold);
            font.setItalic(ts.italic);
            metrics.emplace_back(font);
        }
        return index;
    }

    int shapeStyleFor(const QColor &pen, double widthMm, std::optional<QColor> brush)
    {
        ShapeStyle s;
        s.pen = argb(pen);
        s.penWidthMm = float(widthMm);
        s.brush = brush ? argb(*brush) : 0;
        return out->addShapeStyle(s);
    }

    int addImage(const QImage &img)
    {
        out->images.push_back(img);
        return int(out->images.size() - 1);
    }

    // ---- page handling ----
    void printBandsAt(const std::vector<CBand *> &list)
    {
        for (CBand *b : list)
            printBand(b, false);
    }

    void beginPage()
    {
        ++pageNo;
        if (!counting)
            out->beginPage();
        pageOpen = true;
        pagePending = false;
        pageHasBody = false;
        column = 0;
        y = top;
        const bool first = pageNo == 1;
        if (!first || layout.pageHeaderOnFirstPage)
            printBandsAt(pageHeaders);
        if (first)
            printBandsAt(titles);
        colTop = y;  // each column starts with the column headers
        printBandsAt(columnHeaders);
        if (!first) {
            for (CBand *g : groups) {
                if (g->groupOpen && g->src->reprintOnNewPage && !g->printing)
                    printBand(g, false);
            }
        }
        pageHasBody = false;
    }

    // Goes on in the next column of the page, or on a new page.
    void nextColumnOrPage(bool columnBand)
    {
        if (columnBand && column + 1 < columns) {
            ++column;
            y = colTop;
            printBandsAt(columnHeaders);
            pageHasBody = false;
            return;
        }
        endPage(false);
        beginPage();
    }

    void endPage(bool last)
    {
        if (!pageOpen)
            return;
        if (!last || layout.pageFooterOnLastPage) {
            y = footerTop;
            for (CBand *b : pageFooters)
                printBand(b, false, true);
        }
        pageOpen = false;
        if (counting)
            return;
        // the page goes to the document's store; the buffers keep their room for the next page
        out->finishPage(prims.data(), prims.size(), pageText, pagePending);
        prims.clear();
        pageText.resize(0);
        if (pageReady)
            pageReady(out->pageCount() - 1);
    }

    bool isColumnBand(const CBand *b) const
    {
        switch (b->kind) {
        case BandKind::ColumnHeader:
            return columns > 1;
        case BandKind::Detail: case BandKind::GroupHeader: case BandKind::GroupFooter: case BandKind::SubDetail:
        case BandKind::SubDetailHeader: case BandKind::SubDetailFooter:
            return true;
        case BandKind::Child:
            return b->subLevel || columns > 1;
        default:
            return false;
        }
    }

    bool visible(const Expression *e)
    {
        if (!e)
            return true;
        const QVariant v = e->evaluate(*this);
        if (v.typeId() == QMetaType::Bool)
            return v.toBool();
        return v.toDouble() != 0 || (v.typeId() == QMetaType::QString && v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    }

    QString itemText(CItem &it, size_t index, CBand *band)
    {
        if (band->textOverride.size() > index && band->textOverride[index])
            return *band->textOverride[index];
        switch (it.kind) {
        case ItemKind::Label:
        case ItemKind::Memo:
            return it.staticText;
        case ItemKind::DataField: {
            // the query behind the field is brought up to date first
            QString text = fieldText(it.slot);
            if (it.number < 0) {
                const FieldSlot &s = fieldSlots[size_t(it.slot)];
                const QVariant v = s.dataSet->value(s.index);
                if (!v.isNull())
                    it.number = Expression::isNumber(v) ? 1 : 0;
            }
            return text;
        }
        case ItemKind::Expression: {
            const QVariant v = it.expr->evaluate(*this);
            it.number = Expression::isNumber(v) ? 1 : 0;
            return Expression::toText(v, it.src->mask, fs);
        }
        case ItemKind::SystemData: {
            const QString &prefix = it.src->prefix;
            switch (it.src->systemData) {
            case SystemDataKind::Date: return prefix + text::dateToStr(nowValue.date(), fs);
            case SystemDataKind::Time: return prefix + text::timeToStr(nowValue.time(), fs);
            case SystemDataKind::DateTime: return prefix + text::dateTimeToStr(nowValue, fs);
            case SystemDataKind::PageNumber: return prefix + QString::number(pageNumber());
            case SystemDataKind::PageCount: return prefix + pageCountText();
            case SystemDataKind::PageNumberOfCount:
                return prefix + QString::number(pageNumber()) + QStringLiteral(" de ") + pageCountText();
            case SystemDataKind::Title: return prefix + title;
            case SystemDataKind::DetailNumber: return prefix + QString::number(detailNumber);
            }
            return QString();
        }
        default:
            return QString();
        }
    }

    QStringList wrapLines(const QString &text, const CItem &it) const
    {
        QStringList lines = text.split(QLatin1Char('\n'));
        if (!it.wrap)
            return lines;
        const QFontMetricsF &fm = metrics[size_t(it.textStyle)];
        QStringList outLines;
        for (const QString &line : lines) {
            if (fm.horizontalAdvance(line) <= it.rect.width()) {
                outLines.append(line);
                continue;
            }
            QString cur;
            for (const QString &word : line.split(QLatin1Char(' '))) {
                const QString candidate = cur.isEmpty() ? word : cur + QLatin1Char(' ') + word;
                if (!cur.isEmpty() && fm.horizontalAdvance(candidate) > it.rect.width()) {
                    outLines.append(cur);
                    cur = word;
                } else {
                    cur = candidate;
                }
            }
            outLines.append(cur);
        }
        return outLines;
    }

    void addLine(int style, int x1, int y1, int x2, int y2)
    {
        Primitive p;
        p.kind = Primitive::Line;
        p.style = std::uint16_t(style);
        p.x = x1;
        p.y = y1;
        p.w = x2 - x1;
        p.h = y2 - y1;
        prims.push_back(p);
    }

    void addFrame(const FrameSpec &f, int style, const QRect &r)
    {
        if (f.top) addLine(style, r.left(), r.top(), r.left() + r.width(), r.top());
        if (f.bottom) addLine(style, r.left(), r.top() + r.height(), r.left() + r.width(), r.top() + r.height());
        if (f.left) addLine(style, r.left(), r.top(), r.left(), r.top() + r.height());
        if (f.right) addLine(style, r.left() + r.width(), r.top(), r.left() + r.width(), r.top() + r.height());
    }

    void addRect(Primitive::Kind kind, int style, const QRect &r)
    {
        Primitive p;
        p.kind = kind;
        p.style = std::uint16_t(style);
        p.x = r.x();
        p.y = r.y();
        p.w = r.width();
        p.h = r.height();
        prims.push_back(p);
    }

    void addText(const CItem &it, const QString &text, int x, int yy, int h, bool pending)
    {
        Primitive p;
        p.kind = Primitive::Text;
        p.flags = std::uint8_t(it.align | (it.number > 0 ? Primitive::Number : 0));
        p.style = std::uint16_t(it.textStyle);
        p.x = x;
        p.y = yy;
        p.w = it.rect.width();
        p.h = h;
        p.text = std::uint32_t(pageText.size());
        p.length = std::uint32_t(text.size());
        if (pending && text.contains(pageCountMarker())) {
            p.flags |= Primitive::PageCountPending;
            pagePending = true;
        }
        pageText += text;
        pageText += QLatin1Char('\n');
        prims.push_back(p);
    }

    int blobImage(CItem &it, const QVariant &v)
    {
        const QByteArray bytes = v.toByteArray();
        if (bytes.isEmpty())
            return -1;
        // the same picture on every page (the company logo) is decoded and stored once
        if (bytes.constData() == it.lastBlob.constData() || bytes == it.lastBlob)
            return it.imageIndex;
        QImage img;
        if (!img.loadFromData(bytes))
            return -1;
        it.lastBlob = bytes;
        it.imageIndex = addImage(img);
        return it.imageIndex;
    }

    // Prints one band (and its children) at the current position; false when it was not printed.
    // A band never prints past the page footer: one taller than the room left goes on over the next
    // pages where its text stretches, and is cut at the footer where nothing of it can move on.
    bool printBand(CBand *b, bool checkFit, bool isFooter = false, std::vector<Expression *> *accumulate = nullptr)
    {
        if (!b->src->enabled || !visible(b->printWhen.get()))
            return false;
        std::fill(b->textOverride.begin(), b->textOverride.end(), std::nullopt);
        std::fill(b->hidden.begin(), b->hidden.end(), 0);
        if (b->hook) {
            BandPrintEvent ev;
            ev.m_renderer = this;
            ev.m_band = b;
            b->hook(ev);
            if (ev.m_skip)
                return false;
        }

        b->printing = true;
        int height = gatherTexts(b);
        const bool column = isColumnBand(b);
        const bool newPage = checkFit && !isFooter && pageHasBody && b->src->forceNewPage;
        bool movedOn = false;  // went to a new column or page for this band already
        // a band that can go on over the next page starts where it is
        if (newPage || (checkFit && !isFooter && y + height > bottomLimit && pageHasBody && !b->splittable)) {
            nextColumnOrPage(column && !newPage);
            height = gatherTexts(b);  // page numbers and counters of the new page
            movedOn = true;
        }
        if (accumulate && !accumulate->empty()) {
            // the row counts in the totals of the page it prints on ("suma y sigue")
            for (Expression *e : *accumulate)
                e->accumulate(*this);
            accumulate->clear();
            height = qMax(height, gatherTexts(b));
        }
        const int limit = isFooter ? pageH - toUnits(layout.page.bottomMargin) : bottomLimit;
        for (int from = 0;;) {
            const int room = qMax(limit - y, 0);
            if (height - from <= room) {
                emitBand(b, column, from, height, height);
                y += height - from;
                break;
            }
            // the part that fits: cut above the first line or control that would cross the limit
            int cut = sliceCut(b, from, from + room);
            bool split = b->splittable && !isFooter && cut > from;
            // a band no page can hold whole goes on over the next pages rather than leave this one
            // empty and be cut at the footer of the next
            const bool fitsAPage = height - from <= freshRoom();
            if (!split && checkFit && !isFooter && !movedOn && (pageHasBody || fitsAPage)) {
                nextColumnOrPage(column);  // whole on the next page, if it fits there
                if (from == 0)
                    height = qMax(height, gatherTexts(b));
                movedOn = true;
                continue;
            }
            if (!split && checkFit && !isFooter && room > 0) {
                split = true;
                if (cut <= from)
                    cut = from + room;  // a control taller than the room is cut between pages
            }
            if (!split) {
                emitBand(b, column, from, from + room, height);  // what cannot go on is cut at the limit
                y = limit;
                break;
            }
            emitBand(b, column, from, cut, height);
            y += cut - from;
            from = cut;
            pageHasBody = true;
            nextColumnOrPage(column);
            movedOn = true;
        }
        if (!isFooter)
            pageHasBody = true;
        for (auto &[expr, band] : resetAfterPrint) {
            if (band == b)
                expr->resetAggregates();
        }
        b->printing = false;
        for (CBand *c : b->children)
            printBand(c, checkFit, isFooter);
        return true;
    }

    // The room a band has on a new page or column: what the page and column headers (and the group
    // headers printed again) leave above the page footer.
    int freshRoom() const
    {
        int used = 0;
        const auto add = [&used](const std::vector<CBand *> &list) {
            for (const CBand *b : list) {
                if (b->src->enabled)
                    used += b->height;
            }
        };
        add(pageHeaders);
        add(columnHeaders);
        for (const CBand *g : groups) {
            if (g->groupOpen && g->src->reprintOnNewPage && g->src->enabled)
                used += g->height;
        }
        return bottomLimit - top - used;
    }

    // The top of a band slice that ends at `to` or above: lines of text and other controls that would
    // cross `to` start the next slice.
    int sliceCut(const CBand *b, int from, int to) const
    {
        int cut = to;
        for (size_t i = 0; i < b->items.size(); ++i) {
            if (!b->shown[i])
                continue;
            const CItem &it = b->items[i];
            if (b->multi[i]) {
                const qsizetype count = b->lines[i].size();
                for (qsizetype l = 0; l < count; ++l) {
                    const int top = it.rect.y() + int(std::lround(l * it.lineHeight));
                    const int bottom = top + int(std::ceil(it.lineHeight));
                    if (top >= from && top < cut && bottom > to)
                        cut = top;
                }
            } else if (it.rect.y() >= from && it.rect.y() < cut && it.rect.y() + it.rect.height() > to
                       && it.rect.height() <= to - from) {
                cut = it.rect.y();
            }
        }
        return cut;
    }

    // Draws the part [from, to) of a band (band coordinates) at the current position. Controls keep
    // inside their band: what reaches below the band's height is cut there, as the designer shows it.
    void emitBand(CBand *b, bool column, int from, int to, int height)
    {
        if (counting)
            return;
        const size_t n = b->items.size();
        const auto &texts = b->texts;
        const auto &shown = b->shown;
        const auto &multi = b->multi;
        const int x0 = column ? left + this->column * (colW + colSpace) : left;
        const int width = column ? colW : printableW;
        const int dy = y - from;  // page position of the band's top
        const QRect bandRect(x0, y, width, to - from);
        if (b->backStyle >= 0)
            addRect(Primitive::Rect, b->backStyle, bandRect);
        const size_t firstPrimitive = prims.size();
        for (size_t i = 0; i < n; ++i) {
            if (!shown[i])
                continue;
            CItem &it = b->items[i];
            const int itemBottom = qMin(it.rect.y() + it.rect.height(), height);
            if (it.rect.y() >= height)
                continue;  // below its band
            if (!multi[i] && (it.rect.y() < from || it.rect.y() >= to))
                continue;  // printed with the slice its top is in
            QRect r(x0 + it.rect.x(), dy + it.rect.y(), it.rect.width(), qMin(itemBottom, to) - it.rect.y());
            if (multi[i]) {
                r.setTop(dy + qMax(it.rect.y(), from));
                r.setBottom(dy + qMin(itemBottom, to) - 1);
                if (it.stretch)
                    r.setBottom(dy + qMin(height, to) - 1);
            }
            if (r.height() <= 0)
                continue;
            if (it.backStyle >= 0)
                addRect(Primitive::Rect, it.backStyle, r);
            switch (it.kind) {
            case ItemKind::Shape:
                if (it.src->shape == ShapeKind::HorizontalLine)
                    addLine(it.shapeStyle, r.left(), r.top() + r.height() / 2, r.left() + r.width(), r.top() + r.height() / 2);
                else if (it.src->shape == ShapeKind::VerticalLine)
                    addLine(it.shapeStyle, r.left() + r.width() / 2, r.top(), r.left() + r.width() / 2, r.top() + r.height());
                else
                    addRect(it.src->shape == ShapeKind::Ellipse ? Primitive::Ellipse : Primitive::Rect, it.shapeStyle, r);
                break;
            case ItemKind::Image:
            case ItemKind::DataImage: {
                const int image = it.kind == ItemKind::Image ? it.imageIndex : blobImage(it, fieldValue(it.slot));
                if (image >= 0) {
                    Primitive p;
                    p.kind = Primitive::Image;
                    p.flags = it.src->stretch ? 1 : 0;
                    p.x = r.x();
                    p.y = r.y();
                    p.w = r.width();
                    p.h = r.height();
                    p.text = std::uint32_t(image);
                    prims.push_back(p);
                }
                break;
            }
            default:
                if (multi[i]) {
                    const QStringList &lines = b->lines[i];
                    // a fixed-height control shows the lines that fit in it (and in its band)
                    const int bottomLimit = it.stretch ? height : qMin(it.rect.y() + it.rect.height() + int(it.lineHeight * 0.5), height);
                    for (qsizetype l = 0; l < lines.size(); ++l) {
                        const int top = it.rect.y() + int(std::lround(l * it.lineHeight));
                        const int lineH = int(std::ceil(it.lineHeight));
                        if ((!it.stretch && top + lineH > qMax(bottomLimit, it.rect.y() + lineH)) || top >= to)
                            break;
                        if (top < from || (top + lineH > to && to < height))
                            continue;  // printed with another slice of the band
                        addText(it, lines[l], r.x(), dy + top, lineH, it.pageCountPending);
                    }
                } else {
                    addText(it, texts[i], r.x(), r.y(), r.height(), it.pageCountPending);
                }
                break;
            }
            if (it.frameStyle >= 0) {
                QRect fr = r;
                if (it.stretch)
                    fr.setBottom(dy + qMin(height, to) - 1);
                addFrame(it.src->frame, it.frameStyle, fr);
            }
        }
        if (b->frameStyle >= 0)
            addFrame(b->src->frame, b->frameStyle, bandRect);
        // what every page repeats is marked, so the spreadsheet exports can give the rows once
        const std::uint8_t repeated = b->kind == BandKind::PageHeader || b->kind == BandKind::ColumnHeader
                                          ? Primitive::PageHeader
                                          : b->kind == BandKind::PageFooter ? Primitive::PageFooter : 0;
        for (size_t i = firstPrimitive; repeated && i < prims.size(); ++i)
            prims[i].flags |= repeated;
    }

    // Evaluates the texts of a band's items; stretching items decide the band's height.
    int gatherTexts(CBand *b)
    {
        const size_t n = b->items.size();
        b->texts.resize(n);
        b->lines.resize(n);
        b->shown.assign(n, 0);
        b->multi.assign(n, 0);
        b->splittable = false;
        int height = b->height;
        for (size_t i = 0; i < n; ++i) {
            CItem &it = b->items[i];
            if (!it.src->enabled || b->hidden[i] || !visible(it.printWhen.get()))
                continue;
            b->shown[i] = 1;
            if (it.kind == ItemKind::Shape || it.kind == ItemKind::Image || it.kind == ItemKind::DataImage)
                continue;
            // counting pages needs only the texts that decide heights and where a band is cut
            if (counting && !it.stretch && !it.wrap && it.kind != ItemKind::Label && it.kind != ItemKind::Memo)
                continue;
            QString t = itemText(it, i, b);
            if (it.stretch || it.wrap || t.contains(QLatin1Char('\n'))) {
                b->lines[i] = wrapLines(t, it);
                if (it.stretch) {
                    height = qMax(height, it.rect.y() + int(std::ceil(b->lines[i].size() * it.lineHeight)));
                    b->splittable = b->splittable || b->lines[i].size() > 1;
                }
                t.clear();
                b->multi[i] = 1;
            }
            b->texts[i] = std::move(t);
        }
        return height;
    }

    // Prints the sub-details of a row: each walks its dataset, and under each of its own rows the
    // sub-details whose master band it is.
    bool runSubDetails(const std::vector<CBand *> &list, int level = 0)
    {
        for (CBand *sd : list) {
            DataSet *ds = sd->dataSet;
            if (auto *q = dynamic_cast<QueryHolder *>(ds); q && q->checkedAt != moves)
                refreshQuery(q);
            if (!queryError.isEmpty())
                return false;
            const bool any = ds && ds->first();
            moved();
            if (!any && !sd->src->printIfEmpty)
                continue;
            if (sd->header)
                printBand(sd->header, true);
            if (any) {
                for (;;) {
                    if (cancelled.load(std::memory_order_relaxed))
                        return true;
                    pending = totalsOf(subAggregates);
                    printBand(sd, true, false, &pending);
                    for (Expression *e : pending)
                        e->accumulate(*this);
                    if (!sd->subDetails.empty() && level < 16 && !runSubDetails(sd->subDetails, level + 1))
                        return false;
                    const bool more = ds->next();
                    moved();
                    if (!more)
                        break;
                }
            }
            if (sd->footer)
                printBand(sd->footer, true);
        }
        return queryError.isEmpty();
    }

    // The values a query's parameters take now.
    QList<QPair<QString, QVariant>> parameterValues(QueryHolder *q, int level)
    {
        QList<QPair<QString, QVariant>> params;
        for (size_t i = 0; i < q->sources.size(); ++i) {
            const QueryHolder::Source &src = q->sources[i];
            if (auto *from = dynamic_cast<QueryHolder *>(src.dataSet); from && from != q && from->checkedAt != moves && level < 8)
                refreshQuery(from, level + 1);  // a query fed by another query's row
            params.append({q->query.parameters[qsizetype(i)].name, src.dataSet->value(src.index)});
        }
        return params;
    }

    // Runs a query again when the values of its parameters changed since it last ran; it reuses its
    // prepared statement and the run's transaction (the factory keeps both until the run ends).
    bool refreshQuery(QueryHolder *q, int level = 0)
    {
        q->checkedAt = moves;
        const QList<QPair<QString, QVariant>> params = parameterValues(q, level);
        if (q->inner && params == q->lastParameters)
            return true;
        QString openError;
        q->lastParameters = params;
        q->inner = factory->open(q->query, params, &openError);
        if (!q->inner) {
            if (queryError.isEmpty())
                queryError = QStringLiteral("Error en la consulta \"%1\" del listado: %2").arg(q->query.name, openError);
            failed = true;
            cancelled = true;  // stops the run; the message is its result
            return false;
        }
        return true;
    }

    bool resolveQuery(QueryHolder *q, QString *error)
    {
        if (!factory) {
            *error = QStringLiteral("No hay conexión para la consulta \"%1\" del listado.").arg(q->query.name);
            return false;
        }
        for (const QueryParameter &p : q->query.parameters) {
            const qsizetype dot = p.source.indexOf(QLatin1Char('.'));
            DataSet *src = findDataSet(dot >= 0 ? p.source.left(dot) : QString());
            const int index = src ? src->fieldIndex(dot >= 0 ? p.source.mid(dot + 1) : p.source) : -1;
            if (index < 0 || src == q) {
                *error = QStringLiteral("El parámetro \"%1\" de la consulta \"%2\" toma su valor de \"%3\", que no existe.")
                             .arg(p.name, q->query.name, p.source);
                return false;
            }
            q->sources.push_back(QueryHolder::Source{src, index});
        }
        return true;
    }
};

QString BandPrintEvent::bandName() const { return static_cast<CBand *>(m_band)->src->name; }
int BandPrintEvent::pageNumber() const { return m_renderer->pageNumber(); }

void BandPrintEvent::setText(const QString &itemName, const QString &text)
{
    auto *b = static_cast<CBand *>(m_band);
    for (size_t i = 0; i < b->items.size(); ++i) {
        if (b->items[i].src->name.compare(itemName, Qt::CaseInsensitive) == 0)
            b->textOverride[i] = text;
    }
}

void BandPrintEvent::setVisible(const QString &itemName, bool visible)
{
    auto *b = static_cast<CBand *>(m_band);
    for (size_t i = 0; i < b->items.size(); ++i) {
        if (b->items[i].src->name.compare(itemName, Qt::CaseInsensitive) == 0)
            b->hidden[i] = visible ? 0 : 1;
    }
}

void BandPrintEvent::setPicture(const QString &itemName, const QImage &picture)
{
    auto *b = static_cast<CBand *>(m_band);
    for (CItem &it : b->items) {
        if (it.kind == ItemKind::Image && it.src->name.compare(itemName, Qt::CaseInsensitive) == 0)
            it.imageIndex = picture.isNull() ? -1 : m_renderer->addImage(picture);
    }
}

bool RendererPrivate::compile(QString *error)
{
    if (!master && !layout.masterDataSet.isEmpty() && registry)
        master = registry->find(layout.masterDataSet);
    if (!titleSet)
        title = layout.title;

    // layout queries: opened on the first master row before anything reads them (their fields must
    // be known); each runs again whenever the values its parameters take change
    for (const LayoutQuery &q : layout.queries) {
        auto h = std::make_unique<QueryHolder>(q);
        queries.push_back(std::move(h));
    }
    if (master && !queries.empty())
        master->first();
    for (auto &q : queries) {
        if (!resolveQuery(q.get(), error))
            return false;
    }
    for (auto &q : queries) {
        if (!q->inner && !refreshQuery(q.get())) {
            *error = queryError;
            return false;
        }
    }

    const PageSetup &ps = layout.page;
    const QSizeF size = ps.pageSize();
    pageW = toUnits(size.width());
    pageH = toUnits(size.height());
    out->pageSize = QSize(pageW, pageH);
    left = toUnits(ps.leftMargin);
    top = toUnits(ps.topMargin);
    printableW = pageW - left - toUnits(ps.rightMargin);
    columns = qBound(1, ps.columns, kMaxColumns);
    colSpace = toUnits(ps.columnSpace);
    colW = int(qBound(qint64(0), (qint64(printableW) - qint64(columns - 1) * colSpace) / columns, qint64(kMaxUnits)));

    std::map<QString, CBand *> byName;
    for (const Band &b : layout.bands) {
        auto cb = std::make_unique<CBand>();
        cb->src = &b;
        cb->kind = b.kind;
        cb->height = toUnits(b.height);
        if (!b.printWhen.isEmpty() && !(cb->printWhen = compileExpression(b.printWhen, error)))
            return false;
        if (b.frame.any())
            cb->frameStyle = shapeStyleFor(b.frame.color, b.frame.width, std::nullopt);
        if (b.color)
            cb->backStyle = shapeStyleFor(*b.color, 0, *b.color);
        for (const ReportItem &ri : b.items) {
            CItem it;
            it.src = &ri;
            it.kind = ri.kind;
            it.rect = QRect(toUnits(ri.geometry.x()), toUnits(ri.geometry.y()), toUnits(ri.geometry.width()), toUnits(ri.geometry.height()));
            it.align = ri.alignment == Alignment::Right ? Primitive::AlignRight
                       : ri.alignment == Alignment::Center ? Primitive::AlignCenter : Primitive::AlignLeft;
            it.wrap = ri.wordWrap;
            it.stretch = ri.autoStretch;
            it.textStyle = textStyleFor(ri.font.value_or(layout.font));
            it.lineHeight = metrics[size_t(it.textStyle)].lineSpacing();
            if (!ri.printWhen.isEmpty() && !(it.printWhen = compileExpression(ri.printWhen, error)))
                return false;
            if (ri.frame.any())
                it.frameStyle = shapeStyleFor(ri.frame.color, ri.frame.width, std::nullopt);
            if (!ri.transparent)
                it.backStyle = shapeStyleFor(ri.color, 0, ri.color);
            switch (ri.kind) {
            case ItemKind::Label:
                it.staticText = ri.caption;
                it.staticText.replace(QLatin1Char('~'), QLatin1Char('\n'));
                break;
            case ItemKind::Memo:
                it.staticText = ri.lines.join(QLatin1Char('\n'));
                break;
            case ItemKind::DataField:
            case ItemKind::DataImage:
                if ((it.slot = slotFor(ri.dataSet, ri.dataField, error)) < 0)
                    return false;
                break;
            case ItemKind::Expression:
                if (!(it.expr = compileExpression(ri.expression, error)))
                    return false;
                it.pageCountPending = it.expr->usesPageCount();
                break;
            case ItemKind::SystemData:
                it.pageCountPending = ri.systemData == SystemDataKind::PageCount || ri.systemData == SystemDataKind::PageNumberOfCount;
                break;
            case ItemKind::Shape:
                it.shapeStyle = shapeStyleFor(ri.penColor, ri.penWidth, ri.brushColor);
                break;
            case ItemKind::Image: {
                QImage img;
                if (!ri.pictureData.isEmpty())
                    img.loadFromData(ri.pictureData);
                else if (!ri.fileName.isEmpty())
                    img = loadPictureFile(ri.fileName);
                if (!img.isNull())
                    it.imageIndex = addImage(img);
                break;
            }
            }
            cb->items.push_back(std::move(it));
        }
        cb->textOverride.resize(cb->items.size());
        cb->hidden.resize(cb->items.size());
        auto hook = hooks.find(b.name.toLower());
        if (hook != hooks.end())
            cb->hook = hook->second;
        byName[b.name.toLower()] = cb.get();
        bands.push_back(std::move(cb));
    }

    for (auto &cb : bands) {
        const Band &b = *cb->src;
        auto ref = [&](const QString &n) -> CBand * {
            if (n.isEmpty())
                return nullptr;
            auto it = byName.find(n.toLower());
            if (it == byName.end())
                return nullptr;
            return it->second;
        };
        switch (b.kind) {
        case BandKind::GroupHeader:
            if (!(cb->groupKey = compileExpression(b.groupExpression, error)))
                return false;
            cb->footer = ref(b.footerBand);
            groups.push_back(cb.get());
            break;
        case BandKind::SubDetail:
            cb->dataSet = findDataSet(b.dataSet);
            if (!cb->dataSet) {
                *error = QStringLiteral("El conjunto de datos \"%1\" del listado no está disponible.").arg(b.dataSet);
                return false;
            }
            cb->header = ref(b.headerBand);
            cb->footer = ref(b.footerBand);
            cb->subLevel = true;
            if (cb->header) cb->header->subLevel = true;
            if (cb->footer) cb->footer->subLevel = true;
            // under its master sub-detail's rows; with no such master, under each master row
            if (CBand *m = ref(b.masterBand); m && m != cb.get() && m->kind == BandKind::SubDetail)
                m->subDetails.push_back(cb.get());
            else
                subDetails.push_back(cb.get());
            break;
        case BandKind::Child:
            if (CBand *parent = ref(b.parentBand)) {
                parent->children.push_back(cb.get());
            }
            break;
        default:
            break;
        }
    }
    for (auto &cb : bands) {
        switch (cb->kind) {
        case BandKind::Title: titles.push_back(cb.get()); break;
        case BandKind::PageHeader: pageHeaders.push_back(cb.get()); break;
        case BandKind::ColumnHeader: columnHeaders.push_back(cb.get()); break;
        case BandKind::Detail: details.push_back(cb.get()); break;
        case BandKind::Summary: summaries.push_back(cb.get()); break;
        case BandKind::PageFooter: pageFooters.push_back(cb.get()); break;
        case BandKind::GroupFooter:
        case BandKind::SubDetailHeader:
        case BandKind::SubDetailFooter:
            break;  // printed by the group or sub-detail that names them
        default:
            break;
        }
    }
    // children inherit the level of their parents
    std::function<void(CBand *)> markSub = [&](CBand *b) {
        for (CBand *c : b->children) {
            c->subLevel = true;
            markSub(c);
        }
    };
    for (auto &cb : bands) {
        if (cb->subLevel)
            markSub(cb.get());
    }
    for (auto &cb : bands) {
        if (cb->hook || (cb->printWhen && cb->printWhen->hasAggregates()) || (cb->groupKey && cb->groupKey->hasAggregates()))
            totalsShapePages = true;
        for (CItem &it : cb->items) {
            if ((it.printWhen && it.printWhen->hasAggregates()) || (it.stretch && it.expr && it.expr->hasAggregates()))
                totalsShapePages = true;
            if (!it.expr || !it.expr->hasAggregates())
                continue;
            (cb->subLevel ? subAggregates : masterAggregates).push_back(it.expr.get());
            if (it.src->resetAfterPrint)
                resetAfterPrint.emplace_back(it.expr.get(), cb.get());
        }
    }

    int footerHeight = 0;
    for (CBand *b : pageFooters) {
        if (b->src->enabled)
            footerHeight += b->height;
    }
    footerTop = pageH - toUnits(ps.bottomMargin) - footerHeight;
    bottomLimit = footerTop;
    return true;
}

bool RendererPrivate::runAll(QString *error)
{
    for (auto &b : bands) {
        for (CItem &it : b->items) {
            if (it.expr)
                it.expr->resetAggregates();
        }
    }
    for (CBand *g : groups) {
        g->groupOpen = false;
        g->currentKey = QVariant();
    }
    pageNo = 0;
    detailNumber = 0;
    column = 0;
    pageOpen = false;
    pageHasBody = false;
    prims.clear();
    pageText.resize(0);
    const bool any = master && master->first();
    moved();
    if (!any && !layout.printIfEmpty)
        return true;
    beginPage();
    if (any) {
        const int total = master->recordCount();
        int done = 0, lastPercent = -1;
        std::vector<QVariant> keys(groups.size());
        for (size_t g = 0; g < groups.size(); ++g)
            keys[g] = groups[g]->groupKey->evaluate(*this);
        size_t changed = 0;  // first group level that starts with this row
        for (;;) {
            if (cancelled.load(std::memory_order_relaxed))
                break;
            if (changed < groups.size() && pageHasBody)
                keepHeadersWithRow(changed);
            for (size_t g = changed; g < groups.size(); ++g) {
                CBand *gh = groups[g];
                gh->currentKey = keys[g];
                gh->groupOpen = true;
                printBand(gh, true);
            }
            ++detailNumber;
            pending = totalsOf(masterAggregates);
            for (CBand *d : details)
                printBand(d, true, false, &pending);
            for (Expression *e : pending)  // no detail band printed the row: it still counts
                e->accumulate(*this);
            if (!runSubDetails(subDetails))
                break;
            ++done;
            if (progress && total > 0 && !counting) {
                const int percent = int(qint64(done) * 100 / total);
                if (percent != lastPercent) {
                    lastPercent = percent;
                    progress(percent);
                }
            }
            const bool more = master->next();
            moved();
            if (!more) {
                for (size_t g = groups.size(); g-- > 0;) {
                    if (groups[g]->footer)
                        printBand(groups[g]->footer, true);
                    groups[g]->groupOpen = false;
                }
                break;
            }
            changed = groups.size();
            for (size_t g = 0; g < groups.size(); ++g) {
                keys[g] = groups[g]->groupKey->evaluate(*this);
                if (changed == groups.size() && keys[g] != groups[g]->currentKey)
                    changed = g;
            }
            if (changed < groups.size()) {
                // footers print with the group's last row current
                master->prior();
                moved();
                for (size_t g = groups.size(); g-- > changed;) {
                    if (groups[g]->footer)
                        printBand(groups[g]->footer, true);
                    groups[g]->groupOpen = false;
                }
                master->next();
                moved();
            }
        }
    }
    if (!queryError.isEmpty()) {
        *error = queryError;
        return false;
    }
    if (!cancelled.load()) {
        for (CBand *b : summaries)
            printBand(b, true);  // a summary that does not fit goes to a page of its own
    }
    endPage(true);
    if (progress && !counting)
        progress(100);
    return true;
}

// Group headers keep with the first row of their group: when the headers and the row's detail
// bands do not fit in the room left, they all start in the next column or page.
void RendererPrivate::keepHeadersWithRow(size_t firstLevel)
{
    int need = 0;
    for (size_t g = firstLevel; g < groups.size(); ++g) {
        CBand *gh = groups[g];
        if (gh->src->forceNewPage)
            return;  // it starts a page of its own anyway
        if (gh->src->enabled && visible(gh->printWhen.get()))
            need += gatherTexts(gh);
    }
    if (need == 0)
        return;
    for (CBand *d : details) {
        if (d->src->enabled && visible(d->printWhen.get()))
            need += gatherTexts(d);
    }
    if (y + need > bottomLimit)
        nextColumnOrPage(isColumnBand(groups[firstLevel]));
}

Renderer::Renderer(const Layout &layout) : d(std::make_unique<RendererPrivate>(layout))
{
    d->nowValue = QDateTime::currentDateTime();
}

Renderer::~Renderer() = default;

void Renderer::setDataSets(const DataSetRegistry *registry) { d->registry = registry; }
void Renderer::setMasterDataSet(DataSet *master) { d->master = master; }
void Renderer::setQueryFactory(QueryDataSetFactory *factory) { d->factory = factory; }
void Renderer::setFormatSettings(const text::FormatSettings &fs) { d->fs = fs; }
void Renderer::setNow(const QDateTime &now) { d->nowValue = now; }
void Renderer::setTitle(const QString &title)
{
    d->title = title;
    d->titleSet = true;
}
void Renderer::setBandHook(const QString &bandName, std::function<void(BandPrintEvent &)> hook)
{
    d->hooks[bandName.toLower()] = std::move(hook);
}
void Renderer::onPageReady(std::function<void(int)> callback) { d->pageReady = std::move(callback); }
void Renderer::onProgress(std::function<void(int)> callback) { d->progress = std::move(callback); }
void Renderer::cancel() { d->cancelled = true; }
bool Renderer::wasCancelled() const { return d->cancelled.load() && !d->failed.load(); }

bool Renderer::run(PreparedPages *pages, QString *error)
{
    QString scratch;
    QString *err = error ? error : &scratch;
    *pages = PreparedPages();
    d->out = pages;
    // Every dataset offered hears that a run reads it, and that the run is over, also when it
    // ends by an exception.
    std::vector<DataSet *> read;
    if (d->registry) {
        for (const QString &name : d->registry->availableDatasetNames())
            if (DataSet *ds = d->registry->find(name); ds && std::find(read.begin(), read.end(), ds) == read.end())
                read.push_back(ds);
    }
    if (d->master && std::find(read.begin(), read.end(), d->master) == read.end())
        read.push_back(d->master);
    struct RunScope {
        std::vector<DataSet *> &dataSets;
        size_t begun = 0;
        ~RunScope()
        {
            while (begun > 0)
                dataSets[--begun]->endRun();
        }
    } scope{read};
    for (DataSet *ds : read) {
        ds->beginRun();
        ++scope.begun;
    }
    const bool ok = d->compile(err) && d->prepare(err);
    if (d->factory)
        d->factory->endRun();  // the run's transaction and prepared statements end with it
    if (!ok)
        return false;
    pages->patchPageCount();
    return true;
}

bool RendererPrivate::prepare(QString *error)
{
    out->title = title;
    if (needsPageCount) {
        // an expression reads the page count: a first pass lays the pages out without drawing them
        counting = true;
        const bool ok = runAll(error);
        counting = false;
        if (!ok)
            return false;
        if (cancelled.load())
            return true;
        knownPageCount = pageNo;
        pageCountKnown = true;
    }
    if (!runAll(error))
        return false;
    if (!queryError.isEmpty()) {  // a query that failed while the last bands printed
        *error = queryError;
        return false;
    }
    return true;
}

} // namespace report
