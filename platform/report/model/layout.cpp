/*
 * Turns the object tree parsed from a report's text into a layout of page setup, queries, bands
 * and items, and back again. Reading goes from bytes through readText to fromNode, where property
 * tables fill the fields and each element keeps the node it came from as its source. Writing
 * starts in toNode from those sources and puts the current fields over them. Objects the model
 * does not know stay whole among the source children, with placeholders marking where the known
 * ones stood, and mergeChildren uses those marks to put them back. A refused read leaves the
 * layout as it was.
 */
#include "platform/report/model/layout.h"

#include "platform/files/filestore.h"
#include "platform/report/model/expression.h"
#include "platform/report/model/objecttextwriter.h"
#include "platform/report/model/propertytables.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <QHash>

namespace report {
namespace properties {

// The report's font has no outer font to fall back on, so base is a plain FontSpec and the context
// goes unused. C++ wants an explicit specialization declared before the first use that would
// instantiate the general template, so keep this ahead of reportTable.
template<>
struct FontOf<Layout> {
    static FontSpec base(const Ctx &) { return FontSpec(); }
    static FontSpec view(const Layout &l, const Ctx &) { return l.font; }
    static FontSpec &edit(Layout &l, const Ctx &) { return l.font; }
    static constexpr bool (*present)(const Layout &) = nullptr;
};

} // namespace properties

namespace {

using namespace properties;
using T = PropertyType;

constexpr PropertyChoice kOrientations[] = {
    {"poPortrait", "Vertical", int(Orientation::Portrait)}, {"poLandscape", "Horizontal", int(Orientation::Landscape)}};

// A known paper gives the page its sizes; a custom one keeps them written.
QVariant paperSize(const Layout &l, bool width)
{
    // Starts with PageSetup's default sizes, which setPaper replaces when it knows the name: A5
    // gives 148 by 210. An unknown name other than Custom gets the defaults, and Custom gets a
    // null QVariant, so it has no default size at all.
    PageSetup known;
    if (!known.setPaper(l.page.paper))
        return l.page.paper.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0 ? QVariant() : QVariant(width ? known.paperWidth : known.paperLength);
    return width ? known.paperWidth : known.paperLength;
}

// A size of the page setup, in millimetres.
template<double PageSetup::*M>
PropertyDescriptor<Layout> pageSize(const char *name, const char *label, const QVariant &def, unsigned flags)
{
    // The member pointer is a template argument, so the lambdas reach the field without capturing
    // anything.
    return custom<Layout>(name, T::Number, label, [](const Layout &l, const Ctx &) { return QVariant(l.page.*M); },
                          [](Layout &l, const QVariant &v, const Ctx &) { l.page.*M = v.toDouble(); }, def, ~0u, flags);
}

std::vector<PropertyDescriptor<Layout>> reportTable()
{
    std::vector<PropertyDescriptor<Layout>> t;
    t.push_back(field<Layout, &Layout::title>("Title", T::Text, "Título", QString()));
    t.push_back(field<Layout, &Layout::masterDataSet>("DataSet", T::DataSetName, "Conjunto de datos principal", QString()));
    // Stands ahead of Page.Width and Page.Length because setting a known paper overwrites both
    // sizes. Applied after them, it would wipe out sizes written in the layout.
    t.push_back(custom<Layout>("Page.Paper", T::Identifier, "Papel", [](const Layout &l, const Ctx &) { return QVariant(l.page.paper); },
                               [](Layout &l, const QVariant &v, const Ctx &) {
                                   if (!l.page.setPaper(v.toString()))
                                       l.page.paper = v.toString();  // a paper this version does not know keeps its name and sizes
                               },
                               QStringLiteral("A4"), ~0u, ReadOnly));
    // The default depends on the paper, 210 for A4 but 215.9 for Letter, so the fixed default
    // stays null and defaultOf works it out for each layout.
    PropertyDescriptor<Layout> width = pageSize<&PageSetup::paperWidth>("Page.Width", "Ancho del papel", QVariant(), Positive | ReadOnly);
    width.defaultOf = [](const Layout &l, const Ctx &) { return paperSize(l, true); };
    t.push_back(width);
    PropertyDescriptor<Layout> length = pageSize<&PageSetup::paperLength>("Page.Length", "Largo del papel", QVariant(), Positive | ReadOnly);
    length.defaultOf = [](const Layout &l, const Ctx &) { return paperSize(l, false); };
    t.push_back(length);
    t.push_back(custom<Layout>("Page.Orientation", T::Choice, "Orientación",
                               [](const Layout &l, const Ctx &) { return QVariant(int(l.page.orientation)); },
                               [](Layout &l, const QVariant &v, const Ctx &) { l.page.orientation = Orientation(v.toInt()); },
                               int(Orientation::Portrait), ~0u, 0, kOrientations));
    t.push_back(pageSize<&PageSetup::leftMargin>("Page.LeftMargin", "Margen izquierdo", 10.0, NotNegative));
    t.push_back(pageSize<&PageSetup::topMargin>("Page.TopMargin", "Margen superior", 10.0, NotNegative));
    t.push_back(pageSize<&PageSetup::rightMargin>("Page.RightMargin", "Margen derecho", 10.0, NotNegative));
    t.push_back(pageSize<&PageSetup::bottomMargin>("Page.BottomMargin", "Margen inferior", 10.0, NotNegative));
    // any text may stand there: range-checked before it becomes an int
    t.push_back(custom<Layout>("Page.Columns", T::Number, "Columnas", [](const Layout &l, const Ctx &) { return QVariant(double(l.page.columns)); },
                               [](Layout &l, const QVariant &v, const Ctx &) { l.page.columns = int(qBound(-1e6, v.toDouble(), 1e6)); },
                               1.0, ~0u, Positive));
    t.push_back(pageSize<&PageSetup::columnSpace>("Page.ColumnSpace", "Separación de columnas", 0.0, NotNegative));
    // The printer setup saved with the layout; the page setup dialog edits it.
    t.push_back(custom<Layout>("PrinterSettings.Copies", T::Number, "Copias", [](const Layout &l, const Ctx &) { return QVariant(double(l.page.copies)); },
                               [](Layout &l, const QVariant &v, const Ctx &) { l.page.copies = int(qBound(1.0, v.toDouble(), 999.0)); },
                               1.0, ~0u, ReadOnly));
    t.push_back(custom<Layout>("PrinterSettings.OutputBin", T::Identifier, "Bandeja de salida",
                               [](const Layout &l, const Ctx &) { return QVariant(l.page.outputBin); },
                               [](Layout &l, const QVariant &v, const Ctx &) { l.page.outputBin = v.toString(); },
                               QStringLiteral("Auto"), ~0u, ReadOnly));
    t.push_back(custom<Layout>("PrinterSettings.Duplex", T::Bool, "Doble cara", [](const Layout &l, const Ctx &) { return QVariant(l.page.duplex); },
                               [](Layout &l, const QVariant &v, const Ctx &) { l.page.duplex = v.toBool(); }, false, ~0u, ReadOnly));
    addFont(t, ~0u);
    t.push_back(field<Layout, &Layout::printIfEmpty>("PrintIfEmpty", T::Bool, "Imprimir sin filas", true));
    t.push_back(field<Layout, &Layout::pageHeaderOnFirstPage>("PageHeaderOnFirstPage", T::Bool, "Cabecera en la primera página", true));
    t.push_back(field<Layout, &Layout::pageFooterOnLastPage>("PageFooterOnLastPage", T::Bool, "Pie en la última página", true));
    return t;
}

// Our own objects come out in model order; objects we do not know stay after their former neighbour.
QList<ObjectNode> mergeChildren(const QList<ObjectNode> &original, const QList<ObjectNode> &fresh, bool (*isOurs)(const ObjectNode &))
{
    // With original X, A, Y, B, Z, where A and B are ours, and fresh B, A, the result is X, B, Z,
    // A, Y.
    QList<ObjectNode> out;
    QList<ObjectNode> pending;  // foreign objects before the first of ours
    QString previous;
    QHash<QString, QList<ObjectNode>> after;
    for (const ObjectNode &o : original) {
        if (isOurs(o)) {
            // Lower case on both sides makes the match ignore case, as the other name lookups do.
            previous = o.name.toLower();
        } else if (previous.isEmpty()) {
            pending.append(o);
        } else {
            after[previous].append(o);
        }
    }
    out += pending;
    for (const ObjectNode &f : fresh) {
        out.append(f);
        // take also removes the entry, so a second fresh object of the same name does not write
        // the foreign ones twice, and what remains afterwards belongs to neighbours that are gone.
        out += after.take(f.name.toLower());
    }
    // Foreign objects whose neighbour was deleted or renamed go to the end instead of being lost.
    // Between several such groups the order is that of the hash, which is not fixed.
    for (const auto &rest : std::as_const(after))
        out += rest;
    return out;
}

// Has to agree with the test in fromNode that fills a band's items. If they differed, an item's
// placeholder would be written out as a foreign object.
bool isItem(const ObjectNode &o) { return ReportItem::kindOfClass(o.className).has_value(); }

// The kind of a band object: nullopt for objects that are not bands, and for a band whose type a later
// version added, which is not ours: it is kept as it was, never read as a detail band.
std::optional<BandKind> bandKindOf(const ObjectNode &o)
{
    const QString &c = o.className;
    if (c.compare(QLatin1String("TMRGroup"), Qt::CaseInsensitive) == 0)
        return BandKind::GroupHeader;
    if (c.compare(QLatin1String("TMRSubDetail"), Qt::CaseInsensitive) == 0)
        return BandKind::SubDetail;
    if (c.compare(QLatin1String("TMRChildBand"), Qt::CaseInsensitive) == 0)
        return BandKind::Child;
    if (c.compare(QLatin1String("TMRBand"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // The remaining class, TMRBand, covers several kinds and needs its BandType to tell them
    // apart; without that property it is a detail band.
    const Property *type = o.find(QStringLiteral("BandType"));
    if (!type)
        return BandKind::Detail;
    if (const std::optional<QVariant> v = decode(PropertyType::Choice, Band::typeChoices(), type->value))
        return BandKind(v->toInt());
    return std::nullopt;
}

bool isQuery(const ObjectNode &o) { return o.className.compare(QLatin1String("TMRQuery"), Qt::CaseInsensitive) == 0; }
// A placeholder carries no BandType, so a TMRBand one counts as a detail band here. That is enough
// to mark it as ours, while a band of unknown type is kept whole, still fails to decode and stays
// foreign.
bool isReportChild(const ObjectNode &o) { return isQuery(o) || bandKindOf(o).has_value(); }

// What an object keeps of one of its children that the model reads: its name and class, so the objects
// that are not ours keep their place next to it.
ObjectNode placeholder(const ObjectNode &o)
{
    // Properties and children are left out: the element's own source holds them, and mergeChildren
    // drops the placeholder once it has used its name.
    ObjectNode p;
    p.keyword = o.keyword;
    p.name = o.name;
    p.className = o.className;
    return p;
}

// A band or a control from its object: its kind, name and the properties its table gives.
template<typename E, typename K>
E readElement(const ObjectNode &n, K kind, const PropertyContext &ctx)
{
    // The kind is set before the table is read, and is also passed to it, since the properties are
    // read for that kind.
    E e;
    e.kind = kind;
    e.name = n.name;
    properties::read(e, int(kind), n, ctx);
    // The whole node is kept, children included. For a band fromNode then rebuilds the children,
    // while an item's stay here untouched.
    e.source = n;
    return e;
}

// A band's or a control's object: the object as read with the element's properties written into it.
template<typename E>
ObjectNode writeElement(const E &e, const PropertyContext &ctx)
{
    // Starting from the source keeps unknown properties, their order and the raw text of unchanged
    // values. An element created in memory starts from an empty node.
    ObjectNode n = e.source;
    n.name = e.name;
    // Taken from the kind and not from the source, so an element whose kind has changed is written
    // under the matching class.
    n.className = E::className(e.kind);
    properties::write(e, int(e.kind), n, ctx);
    return n;
}

} // namespace

bool PageSetup::setPaper(const QString &name)
{
    // Width by length in millimetres, for the upright sheet; the orientation is not touched.
    static const struct { const char *n; double w, l; } kPapers[] = {
        {"A4", 210, 297}, {"A3", 297, 420}, {"A5", 148, 210}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}};
    for (const auto &p : kPapers) {
        if (name.compare(QLatin1String(p.n), Qt::CaseInsensitive) == 0) {
            // Stores the table's spelling, so "a4" becomes "A4".
            paper = QLatin1String(p.n);
            paperWidth = p.w;
            paperLength = p.l;
            return true;
        }
    }
    // An unknown name changes nothing, and the caller decides whether to keep it, as the
    // Page.Paper setter does.
    return false;
}

std::span<const PropertyDescriptor<Layout>> Layout::properties()
{
    // Built once on the first call and kept until the program ends, so the returned span stays
    // valid.
    static const std::vector<PropertyDescriptor<Layout>> table = reportTable();
    return table;
}

bool Layout::fromNode(const ObjectNode &root, ReadError *error)
{
    // Lets the code below fill in an error even when the caller passed none.
    ReadError scratch;
    ReadError *err = error ? error : &scratch;
    if (root.className.compare(rootClassName(), Qt::CaseInsensitive) != 0) {
        err->message = ObjectTextReader::foreignFormatMessage();
        // A node does not remember where it stood in the text, so the error points to the start.
        err->line = 1;
        err->column = 1;
        err->foreignFormat = true;
        return false;
    }
    // Everything is read into a fresh layout that replaces this one at the end. Warnings and
    // elements of an earlier read therefore cannot linger.
    Layout l;
    // The node tree says nothing about line breaks, so the current setting is carried over;
    // otherwise the final move would reset it to the default.
    l.lineEnding = lineEnding;
    l.name = root.name;
    properties::read(l, 0, root, PropertyContext());
    l.m_source = root;
    // The list is filled again below, with placeholders for what is ours and full nodes for the
    // rest, in the order read.
    l.m_source.children.clear();
    // The context points at l.font, so the report's own properties have to be read first for bands
    // and items to see the font from the text. It must not be used once l has been moved from.
    const PropertyContext ctx = l.context();

    for (const ObjectNode &c : root.children) {
        if (isQuery(c)) {
            LayoutQuery q;
            q.source = c;
            q.name = c.name;
            // One list entry per line. toNode splits at the same character, so an unedited query
            // of several lines compares equal and keeps its raw text.
            q.sql = c.value(QStringLiteral("SQL.Strings")).toStringList().join(QLatin1Char('\n'));
            for (const CollectionItem &item : c.value(QStringLiteral("Params")).collection) {
                QueryParameter p;
                for (const Property &prop : item.properties) {
                    if (prop.name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
                        p.name = prop.value.toString();
                    else if (prop.name.compare(QLatin1String("Source"), Qt::CaseInsensitive) == 0)
                        p.source = prop.value.toString();
                }
                q.parameters.append(p);
            }
            l.queries.append(q);
            l.m_source.children.append(placeholder(c));
            continue;
        }
        const std::optional<BandKind> kind = bandKindOf(c);
        if (!kind) {
            l.m_source.children.append(c);  // not ours: written back untouched
            if (c.className.compare(QLatin1String("TMRBand"), Qt::CaseInsensitive) == 0) {
                // Objects of other unknown classes are kept without a message. Here the user is
                // told, because a band will be missing from the printout.
                const Property *type = c.find(QStringLiteral("BandType"));
                l.m_warnings.append(QStringLiteral("La banda %1 es de un tipo que este programa no conoce (%2): "
                                                   "no se imprime, y se guarda tal como está.")
                                        .arg(c.name, type ? type->value.text : QString()));
            }
            continue;
        }
        Band b = readElement<Band>(c, *kind, ctx);
        // The items go into b.items; leaving their full nodes here as well would hold their old
        // state twice.
        b.source.children.clear();
        for (const ObjectNode &ic : c.children) {
            const std::optional<ItemKind> itemKind = ReportItem::kindOfClass(ic.className);
            if (!itemKind) {
                b.source.children.append(ic);
                continue;
            }
            b.items.append(readElement<ReportItem>(ic, *itemKind, ctx));
            b.source.children.append(placeholder(ic));
        }
        l.bands.append(b);
        l.m_source.children.append(placeholder(c));
    }
    *this = std::move(l);
    // Reached only after the whole tree has been taken in; the refusal above returns before this
    // object is changed.
    return true;
}

ObjectNode Layout::toNode() const
{
    // A copy, so writing does not alter the layout and can be repeated.
    ObjectNode root = m_source;
    root.name = name;
    root.className = rootClassName();
    properties::write(*this, 0, root, PropertyContext());
    const PropertyContext ctx = context();

    // Queries are collected first and so come out ahead of the bands, even if the text had them
    // mixed.
    QList<ObjectNode> fresh;
    for (const LayoutQuery &q : queries) {
        ObjectNode n = q.source;
        n.name = q.name;
        n.className = QStringLiteral("TMRQuery");
        n.set(QStringLiteral("SQL.Strings"), PropertyValue::stringList(q.sql.split(QLatin1Char('\n'))));
        PropertyValue params;
        // A new value is an identifier by default, so the kind has to be set for the collection to
        // count.
        params.kind = PropertyValue::Kind::Collection;
        for (const QueryParameter &p : q.parameters) {
            CollectionItem item;
            item.properties.append(Property{QStringLiteral("Name"), PropertyValue::string(p.name), QString()});
            item.properties.append(Property{QStringLiteral("Source"), PropertyValue::string(p.source), QString()});
            params.collection.append(item);
        }
        // A query that lost its last parameter gets an empty collection over the old one, while a
        // query that never had Params does not gain the property.
        if (!q.parameters.isEmpty() || n.has(QStringLiteral("Params")))
            n.set(QStringLiteral("Params"), params);
        fresh.append(n);
    }
    for (const Band &b : bands) {
        ObjectNode n = writeElement(b, ctx);
        QList<ObjectNode> items;
        for (const ReportItem &it : b.items)
            items.append(writeElement(it, ctx));
        // Uses the band's own source children, so foreign controls return to the band they came
        // from.
        n.children = mergeChildren(b.source.children, items, &isItem);
        fresh.append(n);
    }
    root.children = mergeChildren(m_source.children, fresh, &isReportChild);
    return root;
}

bool Layout::readText(const QString &text, ReadError *error)
{
    ObjectNode root;
    // Received apart from lineEnding, because the reader sets it even when the text then fails to
    // parse.
    QString eol;
    if (!ObjectTextReader::read(text, &root, error, &eol))
        return false;
    const QString keep = lineEnding;
    // Has to be set before fromNode, which copies it into the layout it builds. If the root is
    // refused, the old value is put back.
    lineEnding = eol;
    if (!fromNode(root, error)) {
        lineEnding = keep;
        return false;
    }
    return true;
}

bool Layout::read(const QByteArray &bytes, ReadError *error)
{
    return readText(cp1252::decode(bytes), error);
}

bool Layout::load(const QString &fileName, ReadError *error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = ReadError();
            error->message = QStringLiteral("No se puede abrir el fichero %1: %2").arg(fileName, f.errorString());
        }
        return false;
    }
    return read(f.readAll(), error);
}

QString Layout::writeText() const
{
    return ObjectTextWriter::write(toNode(), lineEnding);
}

QByteArray Layout::write() const
{
    return ObjectTextWriter::writeBytes(toNode(), lineEnding);
}

bool Layout::save(const QString &fileName, QString *error) const
{
    return files::saveFile(fileName, write(), error);
}

bool Layout::checkExpressions(QString *error) const
{
    // Writes the message for the first failure, and the loops below stop there. When all parses
    // well, error is left untouched.
    const auto check = [error](const QString &text, const QString &element) {
        QString reason;
        if (Expression().parse(text, &reason))
            return true;
        if (error)
            *error = QStringLiteral("%1: %2").arg(element, reason);
        return false;
    };
    for (const Band &b : bands) {
        // An empty condition means there is none and is skipped. Group expressions and expression
        // controls go to the parser even when empty.
        if (!b.printWhen.isEmpty() && !check(b.printWhen, QStringLiteral("Condición de impresión de la banda %1").arg(b.name)))
            return false;
        if (b.kind == BandKind::GroupHeader && !check(b.groupExpression, QStringLiteral("Expresión del grupo %1").arg(b.name)))
            return false;
        for (const ReportItem &i : b.items) {
            if (!i.printWhen.isEmpty() && !check(i.printWhen, QStringLiteral("Condición de impresión de %1").arg(i.name)))
                return false;
            if (i.kind == ItemKind::Expression && !check(i.expression, QStringLiteral("Expresión de %1").arg(i.name)))
                return false;
        }
    }
    return true;
}

Band *Layout::band(const QString &bandName)
{
    // The first match wins if names repeat. The pointer leads into bands and does not survive
    // adding or removing bands.
    for (Band &b : bands) {
        if (b.name.compare(bandName, Qt::CaseInsensitive) == 0)
            return &b;
    }
    return nullptr;
}

const Band *Layout::band(const QString &bandName) const
{
    // Borrows the lookup above so both overloads match names alike; the result is const again for
    // the caller.
    return const_cast<Layout *>(this)->band(bandName);
}

QStringList Layout::dataSetNames() const
{
    QStringList out;
    // Names differing in case count as one and the first spelling stays: "Clientes" followed by
    // "CLIENTES" gives just "Clientes".
    auto add = [&out](const QString &n) {
        if (!n.isEmpty() && !out.contains(n, Qt::CaseInsensitive))
            out.append(n);
    };
    // The main dataset leads, then each band's dataset comes before those of its items.
    add(masterDataSet);
    for (const Band &b : bands) {
        add(b.dataSet);
        for (const ReportItem &i : b.items)
            add(i.dataSet);
    }
    return out;
}

} // namespace report
