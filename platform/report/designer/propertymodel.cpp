/*
 * Turns the document's current selection into a table of named properties and turns edits back
 * into undo commands. rebuild chooses the subject (controls, a band, a query or the report) and
 * the matching builder fills the rows from the descriptors of that type. Each changeable row
 * carries a setter that checks the input and passes a change to the subject's commit function,
 * which works on copies and pushes one command with the states before and after. Document signals
 * then lead back to rebuild, so rows and setters are short-lived and must not be referred to after
 * a push.
 */
#include "platform/report/designer/propertymodel.h"

#include "platform/report/designer/bandcommands.h"
#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/fieldcatalog.h"
#include "platform/report/designer/itemcommands.h"
#include "platform/report/designer/reportcommands.h"

#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QUndoStack>

namespace report::designer {
namespace {

using Type = PropertyModel::Type;
using Row = PropertyModel::Row;

// Plain ASCII only: "Total_1" passes, while "1Total", "Año" and an empty text do not.
bool isIdentifier(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

QString invalidValue(const QString &name) { return QStringLiteral("Valor no válido para %1.").arg(name); }

// What the rows of one subject need besides its descriptors: the lists its names are chosen from and
// the expression check.
struct Offer {
    // Not owned. The setters copy this struct with its pointer, so the catalogue must outlive the
    // rows.
    const FieldCatalog *catalog = nullptr;
    QString master;
    QStringList dataSets;
    QStringList fields;
    QStringList bands;
};

// The ReadOnly flag outranks the declared type. Dataset, field and band names share the choice
// type because all of them are picked from a list. Flags have no case here, as descriptorRows
// splits them into check rows before asking.
template<typename T>
Type rowType(const PropertyDescriptor<T> &d)
{
    if (d.flags & ReadOnly)
        return Type::ReadOnly;
    switch (d.type) {
    case PropertyType::Expression: return Type::Expression;
    case PropertyType::Number: return Type::Number;
    case PropertyType::Bool: return Type::Bool;
    case PropertyType::Choice:
    case PropertyType::DataSetName:
    case PropertyType::FieldName:
    case PropertyType::BandName: return Type::Choice;
    case PropertyType::Color:
    case PropertyType::OptionalColor: return Type::Color;
    case PropertyType::Lines: return Type::Lines;
    default: return Type::Text;
    }
}

// The value as the inspector shows it: Spanish names for choices and colours.
template<typename T>
QVariant shown(const PropertyDescriptor<T> &d, const QVariant &v)
{
    // An invalid value means that the selected elements differ. Converting it would give 0 and
    // show the label of some choice instead of an empty cell.
    if (!v.isValid())
        return v;
    switch (d.type) {
    case PropertyType::Choice: return d.labelOf(v.toInt());
    case PropertyType::Color:
    case PropertyType::OptionalColor: return properties::colorLabel(v.value<QColor>());
    default: return v;
    }
}

// Checks and converts an edited value to the descriptor's value; nullopt and the reason when refused.
template<typename T>
std::optional<QVariant> accepted(const PropertyDescriptor<T> &d, const QVariant &in, const Offer &offer, QString *error)
{
    // A break means refusal with the general message set at the end. A failed expression returns
    // directly instead, so the error string handed to checkExpression is not overwritten.
    switch (d.type) {
    case PropertyType::Number: {
        bool ok = false;
        const double v = in.toDouble(&ok);
        // Zero is the value that separates the two flags: Positive refuses it, NotNegative lets it
        // through. Text that is not a number is refused whatever the flags.
        if (!ok || ((d.flags & Positive) && v <= 0) || ((d.flags & NotNegative) && v < 0))
            break;
        return QVariant(v);
    }
    case PropertyType::Bool:
        return QVariant(in.toBool());
    case PropertyType::Choice:
        // An int is taken as the stored value and needs a label to count as known. Anything else
        // is read as text, which is how the combo box delivers it.
        if (in.typeId() == QMetaType::Int) {
            if (!d.labelOf(in.toInt()).isEmpty())
                return in;
        } else if (const std::optional<int> c = properties::choiceFromText(d.choices, in.toString())) {
            return QVariant(*c);
        }
        break;
    case PropertyType::Flags:
        return QVariant(in.toInt());
    case PropertyType::Color:
    case PropertyType::OptionalColor: {
        std::optional<QColor> c;
        if (in.typeId() == QMetaType::QColor)
            c = in.value<QColor>();
        else
            c = properties::colorFromText(in.toString());
        // An empty optional means that the text could not be read as a colour. An invalid QColor
        // means "no colour", which only the optional type accepts.
        if (!c || (!c->isValid() && d.type == PropertyType::Color))
            break;
        return QVariant(*c);
    }
    case PropertyType::Lines:
        return in.typeId() == QMetaType::QStringList ? in : QVariant(in.toString().split(QLatin1Char('\n')));
    case PropertyType::Binary:
        break;
    case PropertyType::DataSetName: {
        // chosen from the datasets offered to the layout, written as offered; empty clears it
        const QString s = in.toString().trimmed();
        if (s.isEmpty() && !(d.flags & Required))
            return QVariant(s);
        // Case is ignored in the comparison but the offered spelling is returned: typing "ventas"
        // where "Ventas" is offered stores "Ventas".
        for (const QString &offered : offer.dataSets)
            if (offered.compare(s, Qt::CaseInsensitive) == 0)
                return QVariant(offered);
        break;
    }
    // Takes free text, including field and band names, which are not checked against the offered
    // lists. Only expressions are trimmed; other texts keep their outer spaces. An empty
    // expression skips the check and is refused only when the property is required.
    default: {
        const QString s = d.type == PropertyType::Expression ? in.toString().trimmed() : in.toString();
        if (s.isEmpty() && (d.flags & Required))
            break;
        if (d.type == PropertyType::Expression && !s.isEmpty() && !offer.catalog->checkExpression(s, offer.master, error))
            return std::nullopt;
        return QVariant(s);
    }
    }
    *error = invalidValue(d.name);
    return std::nullopt;
}

template<typename T>
QStringList choicesOf(const PropertyDescriptor<T> &d, const Offer &offer)
{
    QStringList out;
    switch (d.type) {
    case PropertyType::Choice:
        for (const PropertyChoice &c : d.choices)
            out.append(QString::fromUtf8(c.label));
        break;
    case PropertyType::Color:
    case PropertyType::OptionalColor:
        // The entry for "no colour" comes first, and only where accepted would let it through.
        if (d.type == PropertyType::OptionalColor)
            out.append(properties::colorLabel(QColor()));
        for (const PropertyChoice &c : properties::namedColors())
            out.append(QString::fromUtf8(c.label));
        break;
    case PropertyType::DataSetName: return offer.dataSets;
    case PropertyType::FieldName: return offer.fields;
    case PropertyType::BandName: return offer.bands;
    default: break;
    }
    return out;
}

// Applies one change to every element of the subject as one undo command: (stored name, Spanish name,
// change); the change tells whether it changed the element, and nothing is pushed when none changed.
template<typename T>
using Change = std::function<bool(T &, const PropertyContext &)>;
// True means that the request was met, including when no element needed a change. False comes only
// from the band version, when its index is past the end of the bands.
template<typename T>
using Commit = std::function<bool(const QString &, const QString &, const Change<T> &)>;

// The rows of the descriptors every element has, in table order. A value the elements do not share
// shows empty; a font style is one check row per style ("Font.Bold").
template<typename T>
void descriptorRows(std::vector<Row> &rows, const QList<const T *> &elements, const QList<int> &kinds, const PropertyContext &ctx,
                    const Offer &offer, const Commit<T> &commit, const QStringList &skip = {})
{
    for (const PropertyDescriptor<T> &d : T::properties()) {
        if ((d.flags & Hidden) || skip.contains(d.name))
            continue;
        bool shared = true;
        // One selected kind without this property is enough to drop the row for the whole
        // selection.
        for (int k : kinds)
            shared = shared && d.appliesTo(k);
        if (!shared)
            continue;
        // The list of elements must not be empty. Three controls with the values 10, 10 and 12
        // leave this invalid, which the table shows as an empty cell.
        QVariant common = d.get(*elements.first(), ctx);
        for (const T *e : elements) {
            if (d.get(*e, ctx) != common) {
                common = QVariant();
                break;
            }
        }
        // The setters keep this pointer long after the loop, so the descriptor list must stay in
        // place for as long as the rows exist.
        const PropertyDescriptor<T> *dp = &d;
        if (d.type == PropertyType::Flags) {
            // Keeps everything up to the last dot. Without a dot lastIndexOf returns -1, so
            // left(0) gives an empty prefix.
            const QString prefix = d.name.left(d.name.lastIndexOf(QLatin1Char('.')) + 1);
            for (const PropertyChoice &c : d.choices) {
                const int bit = c.value;
                bool same = true;
                const bool on = d.get(*elements.first(), ctx).toInt() & bit;
                // Each style is compared on its own. With bits 1 and 3 on two elements, the row
                // for bit 1 is on, while the row for bit 2 has no common value and shows as partly
                // checked.
                for (const T *e : elements)
                    same = same && bool(d.get(*e, ctx).toInt() & bit) == on;
                Row r;
                r.name = prefix + QLatin1String(c.stored).mid(2);  // "fsBold" -> "Font.Bold"
                r.label = QString::fromUtf8(c.label);
                r.type = Type::Bool;
                r.value = same ? QVariant(on) : QVariant();
                r.set = [commit, dp, bit, name = r.name, label = r.label](const QVariant &v, QString *) {
                    const bool set = v.toBool();
                    return commit(name, label, [dp, bit, set](T &e, const PropertyContext &c) {
                        const int bits = dp->get(e, c).toInt();
                        // Touches this one bit and leaves the element's other styles alone: from
                        // 5, setting bit 2 gives 7 and clearing bit 4 gives 1. Elements with
                        // different styles therefore keep their differences.
                        const int now = set ? (bits | bit) : (bits & ~bit);
                        if (now == bits)
                            return false;
                        dp->set(e, now, c);
                        return true;
                    });
                };
                rows.push_back(r);
            }
            continue;
        }
        Row r;
        r.name = d.name;
        r.label = d.label;
        r.type = rowType(d);
        r.value = shown(d, common);
        r.choices = choicesOf(d, offer);
        // Field and band names may be typed, as accepted does not compare them with the list. A
        // dataset outside the list would be refused, so its box stays fixed.
        r.freeText = d.type == PropertyType::FieldName || d.type == PropertyType::BandName;
        // A row without a setter is what setProperty and flags recognise as unchangeable.
        if (r.type != Type::ReadOnly) {
            r.set = [commit, dp, offer](const QVariant &in, QString *error) {
                const std::optional<QVariant> v = accepted(*dp, in, offer, error);
                if (!v)
                    return false;
                return commit(dp->name, dp->label, [dp, value = *v](T &e, const PropertyContext &c) {
                    // Elements that already hold the value report no change and so stay out of the
                    // undo command.
                    if (dp->get(e, c) == value)
                        return false;
                    dp->set(e, value, c);
                    return true;
                });
            };
        }
        rows.push_back(r);
    }
}

} // namespace

PropertyModel::PropertyModel(DesignerDocument *doc, const FieldCatalog *catalog, QObject *parent)
    : QAbstractTableModel(parent), m_doc(doc), m_catalog(catalog)
{
    // Both signals lead to a full rebuild, so no other code has to keep the rows in step with the
    // document. The call below fills the table before a view is attached.
    connect(doc, &DesignerDocument::changed, this, &PropertyModel::rebuild);
    connect(doc, &DesignerDocument::selectionChanged, this, &PropertyModel::rebuild);
    rebuild();
}

bool PropertyModel::validName(const QString &name, const QString &current, QString *error) const
{
    if (!isIdentifier(name)) {
        *error = QStringLiteral("\"%1\" no es un nombre válido: use letras, dígitos y \"_\", sin empezar por un dígito.").arg(name);
        return false;
    }
    // Comparing with the present name first lets a component change only the case of its own name,
    // such as "titulo1" to "Titulo1", without being reported as a duplicate of itself.
    if (name.compare(current, Qt::CaseInsensitive) != 0 && m_doc->nameInUse(name)) {
        *error = QStringLiteral("Ya existe un componente llamado \"%1\".").arg(name);
        return false;
    }
    return true;
}

void PropertyModel::rebuild()
{
    const QString oldSubject = m_subject;
    std::vector<Row> old;
    old.swap(m_rows);
    m_subject.clear();
    const QStringList sel = m_doc->selectedItems();
    // Selected controls come before a selected band, and a band before a query. A query gets a
    // heading but no rows; with nothing selected the report itself is the subject.
    if (!sel.isEmpty()) {
        buildItemRows(sel);
    } else if (const int b = m_doc->bandIndex(m_doc->selectedBand()); b >= 0) {
        buildBandRows(b);
    } else if (!m_doc->selectedQuery().isEmpty()) {
        m_subject = QStringLiteral("Consulta %1").arg(m_doc->selectedQuery());
    } else {
        buildReportRows();
    }
    // The same rows with new values: update in place, so the view keeps its current cell and editor.
    bool sameRows = m_subject == oldSubject && m_rows.size() == old.size();
    // The type must match as well as the name, since a different type needs a different editor.
    // Two selections of three controls each can count as the same rows, because their heading
    // gives just the number.
    for (size_t i = 0; sameRows && i < m_rows.size(); ++i)
        sameRows = m_rows[i].name == old[i].name && m_rows[i].type == old[i].type;
    if (sameRows) {
        // m_rows already holds the new rows with setters for the new selection; the view only has
        // to hear which value cells differ.
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].value != old[i].value || m_rows[i].choices != old[i].choices)
                emit dataChanged(index(int(i), 1), index(int(i), 1));
        }
        return;
    }
    // The new rows are set aside and the old ones put back, because views may still read the model
    // when beginResetModel announces the reset. The swap to the new rows must happen between the
    // two calls.
    std::vector<Row> fresh;
    fresh.swap(m_rows);
    m_rows.swap(old);
    beginResetModel();
    m_rows.swap(fresh);
    endResetModel();
}

void PropertyModel::buildItemRows(const QStringList &itemNames)
{
    QList<const ReportItem *> items;
    QList<int> kinds;
    for (const QString &n : itemNames) {
        // Selected names that the document no longer finds are dropped. If none is left, the
        // heading and the table stay empty.
        if (const ReportItem *it = m_doc->item(n)) {
            items.append(it);
            kinds.append(int(it->kind));
        }
    }
    if (items.isEmpty())
        return;
    const bool single = items.size() == 1;
    const ReportItem &first = *items.first();
    m_subject = single ? QStringLiteral("%1 (%2)").arg(first.name, ReportItem::className(first.kind))
                       : QStringLiteral("%1 controles seleccionados").arg(items.size());

    Offer offer;
    offer.catalog = m_catalog;
    offer.master = m_doc->layout().masterDataSet;
    offer.dataSets = m_catalog->dataSetNames(m_doc->layout());
    bool oneDataSet = true;
    // Fields are offered only when all the controls use the same dataset, whatever its case.
    // Otherwise the list is empty, though a field name can still be typed.
    for (const ReportItem *it : items)
        oneDataSet = oneDataSet && it->dataSet.compare(first.dataSet, Qt::CaseInsensitive) == 0;
    if (oneDataSet)
        offer.fields = m_catalog->fields(first.dataSet);

    QStringList names;
    for (const ReportItem *it : items)
        names.append(it->name);
    // Holds names, not pointers, and looks up each control when the edit happens, because earlier
    // commands may have replaced the items. With three controls selected, one of them already at
    // the new value, the command carries two and its text says "2 controles".
    const Commit<ReportItem> commit = [this, names](const QString &property, const QString &label, const Change<ReportItem> &change) {
        const PropertyContext ctx = m_doc->layout().context();
        QList<ReportItem> before, after;
        for (const QString &n : names) {
            if (const ReportItem *now = m_doc->item(n)) {
                ReportItem changed = *now;
                if (change(changed, ctx)) {
                    before.append(*now);
                    after.append(changed);
                }
            }
        }
        if (before.isEmpty())
            return true;  // every control already had the value
        const QString text = before.size() == 1 ? QStringLiteral("Cambiar %1 de %2").arg(label, before.first().name)
                                                : QStringLiteral("Cambiar %1 de %2 controles").arg(label).arg(before.size());
        // Pushing runs the command at once, so the document is already changed when
        // propertyChanged goes out.
        m_doc->undoStack()->push(new ChangeItemsCommand(m_doc, before, after, text));
        emit propertyChanged(names, property);
        return true;
    };

    // Names are unique, so the name row exists only for a single control; the class is shown
    // beside it.
    if (single) {
        Row name{QStringLiteral("Name"), QStringLiteral("Nombre"), Type::Text, first.name, {}, false, nullptr};
        name.set = [this, current = first.name](const QVariant &v, QString *error) {
            const ReportItem *now = m_doc->item(current);
            if (!now || !validName(v.toString(), current, error))
                return false;
            // The item is copied before the push, and the pointer is not used afterwards, as the
            // command changes the document.
            ReportItem after = *now;
            after.name = v.toString();
            m_doc->undoStack()->push(new ChangeItemsCommand(m_doc, {*now}, {after}, QStringLiteral("Cambiar Nombre de %1").arg(current)));
            // The selection is made by name, so the control has to be selected again under its new
            // one.
            m_doc->selectItems({after.name});
            emit propertyChanged({after.name}, QStringLiteral("Name"));
            return true;
        };
        m_rows.push_back(name);
        m_rows.push_back({QStringLiteral("Class"), QStringLiteral("Clase"), Type::ReadOnly, ReportItem::className(first.kind), {}, false, nullptr});
    }
    descriptorRows<ReportItem>(m_rows, items, kinds, m_doc->layout().context(), offer, commit);
}

void PropertyModel::buildBandRows(int index)
{
    const Band &band = m_doc->layout().bands[index];
    m_subject = QStringLiteral("Banda %1").arg(band.name);

    Offer offer;
    offer.catalog = m_catalog;
    offer.master = m_doc->layout().masterDataSet;
    offer.dataSets = m_catalog->dataSetNames(m_doc->layout());
    // The empty first entry lets a reference to another band be cleared from the list.
    offer.bands = QStringList{QString()};
    for (const Band &b : m_doc->layout().bands)
        offer.bands.append(b.name);

    const Commit<Band> commit = [this, index](const QString &property, const QString &label, const Change<Band> &change) {
        // The setter knows its band by position, so the position is checked again when the edit
        // arrives.
        if (index >= m_doc->layout().bands.size())
            return false;
        const Band before = m_doc->layout().bands[index];
        Band after = before;
        if (!change(after, m_doc->layout().context()))
            return true;
        m_doc->undoStack()->push(new ChangeBandCommand(m_doc, index, before, after, QStringLiteral("Cambiar %1 de %2").arg(label, before.name)));
        emit propertyChanged({before.name}, property);
        return true;
    };

    Row name{QStringLiteral("Name"), QStringLiteral("Nombre"), Type::Text, band.name, {}, false, nullptr};
    name.set = [this, index](const QVariant &v, QString *error) {
        const Band before = m_doc->layout().bands[index];
        if (!validName(v.toString(), before.name, error))
            return false;
        Band after = before;
        after.name = v.toString();
        const QString text = QStringLiteral("Cambiar Nombre de %1").arg(before.name);
        QUndoStack *stack = m_doc->undoStack();
        // The macro joins the rename and all the references that follow it, so a single undo
        // brings back both.
        stack->beginMacro(text);
        stack->push(new ChangeBandCommand(m_doc, index, before, after, text));
        // bands that name this one as their header, footer, parent or master follow the new name
        auto follow = [&](QString &ref) {
            const bool hit = ref.compare(before.name, Qt::CaseInsensitive) == 0;
            if (hit)
                ref = after.name;
            return hit;
        };
        // Each band is read from the document after the rename has been pushed. The renamed band
        // therefore appears here with its new name, and a reference to itself is updated without
        // putting the old name back.
        for (int b = 0; b < m_doc->layout().bands.size(); ++b) {
            const Band other = m_doc->layout().bands[b];
            Band changed = other;
            bool hit = follow(changed.footerBand);
            // follow is called before the "||" on purpose. Were hit tested first, a band using the
            // old name as both footer and header would have only its footer updated.
            hit = follow(changed.headerBand) || hit;
            hit = follow(changed.parentBand) || hit;
            hit = follow(changed.masterBand) || hit;
            if (hit)
                stack->push(new ChangeBandCommand(m_doc, b, other, changed, text));
        }
        stack->endMacro();
        m_doc->selectBand(after.name);
        emit propertyChanged({after.name}, QStringLiteral("Name"));
        return true;
    };
    m_rows.push_back(name);
    // Made by hand to show the kind as readable text; the skip list in the next call keeps the
    // descriptor of the same name from adding a second row.
    m_rows.push_back({QStringLiteral("BandType"), QStringLiteral("Tipo"), Type::ReadOnly, bandKindText(band.kind), {}, false, nullptr});
    descriptorRows<Band>(m_rows, {&band}, {int(band.kind)}, m_doc->layout().context(), offer, commit, {QStringLiteral("BandType")});
}

void PropertyModel::buildReportRows()
{
    const Layout &layout = m_doc->layout();
    m_subject = QStringLiteral("%1 (%2)").arg(layout.name, Layout::rootClassName());

    Offer offer;
    offer.catalog = m_catalog;
    offer.master = layout.masterDataSet;
    // The empty first entry allows the report to have no master dataset.
    offer.dataSets = QStringList{QString()} + m_catalog->offeredNames();  // the engine takes its master from the offered datasets

    // The descriptors work on a Layout while the command stores ReportSettings. The settings are
    // therefore applied to a scratch Layout, changed there and read back, which leaves the
    // document untouched until the push.
    const Commit<Layout> commit = [this](const QString &property, const QString &label, const Change<Layout> &change) {
        const ReportSettings before = ReportSettings::of(m_doc->layout());
        Layout settings;
        before.applyTo(settings);
        if (!change(settings, settings.context()))
            return true;
        m_doc->undoStack()->push(new ChangeReportCommand(m_doc, before, ReportSettings::of(settings),
                                                         QStringLiteral("Cambiar %1 del informe").arg(label)));
        emit propertyChanged({m_doc->layout().name}, property);
        return true;
    };

    Row name{QStringLiteral("Name"), QStringLiteral("Nombre"), Type::Text, layout.name, {}, false, nullptr};
    name.set = [this](const QVariant &v, QString *error) {
        const ReportSettings before = ReportSettings::of(m_doc->layout());
        if (!validName(v.toString(), before.name, error))
            return false;
        ReportSettings after = before;
        after.name = v.toString();
        m_doc->undoStack()->push(new ChangeReportCommand(m_doc, before, after, QStringLiteral("Cambiar Nombre del informe")));
        emit propertyChanged({after.name}, QStringLiteral("Name"));
        return true;
    };
    m_rows.push_back(name);
    descriptorRows<Layout>(m_rows, {&layout}, {0}, layout.context(), offer, commit);
}

QIcon PropertyModel::swatch(const QColor &color)
{
    QPixmap pm(12, 12);
    pm.fill(color);
    QPainter p(&pm);
    p.setPen(Qt::gray);  // a white colour still shows its square
    // A one-pixel outline covers one pixel more than the given width and height, so 11 fills the
    // 12-pixel square to its edge.
    p.drawRect(0, 0, 11, 11);
    return QIcon(pm);
}

// Searches the rows of the present subject, ignoring case, so a property that only another kind of
// element has gives -1.
int PropertyModel::row(const QString &propertyName) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].name.compare(propertyName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool PropertyModel::setProperty(const QString &propertyName, const QVariant &value, QString *error)
{
    // Gives the setters a string to write to even when the caller passes none; they use the
    // pointer without testing it.
    QString scratch;
    QString *err = error ? error : &scratch;
    const int r = row(propertyName);
    if (r < 0 || !m_rows[size_t(r)].set) {
        *err = QStringLiteral("La propiedad %1 no se puede cambiar.").arg(propertyName);
        return false;
    }
    const Row &row = m_rows[size_t(r)];
    // The comparison is with the value as shown, so closing an editor without a change adds no
    // undo step. A mixed row has no valid value and goes on to its setter.
    if (row.value.isValid() && row.value == value)
        return true;
    // Calling the stored function directly would destroy it, with its captures, while it is still
    // running. The row reference is equally unusable after the call.
    const auto set = row.set;  // the model rebuilds its rows when the command is pushed
    if (!set(value, err)) {
        emit refused(*err);
        return false;
    }
    return true;
}

// A valid parent would ask for the children of a cell; a table has none.
int PropertyModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int PropertyModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

QVariant PropertyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return QVariant();
    const Row &r = m_rows[size_t(index.row())];
    // Answered for both columns, ahead of the split below; the type, choices and free-text roles
    // exist only in the value column.
    if (role == NameRole)
        return r.name;
    if (index.column() == 0) {
        if (role == Qt::DisplayRole)
            return r.label;
        if (role == Qt::ToolTipRole)
            return r.name;
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The check box alone shows the state, so no "true" or "false" text appears beside it.
        if (r.type == Type::Bool)
            return role == Qt::EditRole ? r.value : QVariant();
        // Shown with two decimals, 12.5 as "12.50", while the editor receives the unrounded
        // number.
        if (r.type == Type::Number && r.value.isValid())
            return role == Qt::EditRole ? r.value : QVariant(QString::number(r.value.toDouble(), 'f', 2));
        if (r.type == Type::Lines && role == Qt::DisplayRole) {
            if (!r.value.isValid())
                return QVariant();
            const QStringList lines = r.value.toStringList();
            // One line "Total" shows as "Total …", three lines as "(3 líneas) …"; an empty list
            // takes the second form with 0.
            return lines.size() == 1 ? lines.first() + QStringLiteral(" …") : QStringLiteral("(%1 líneas) …").arg(lines.size());
        }
        return r.value;
    case Qt::DecorationRole:
        if (r.type == Type::Color && r.value.isValid()) {
            // The row holds the colour's label, not the colour, so it is read back here. "No
            // colour" gives no valid colour and gets no swatch.
            const std::optional<QColor> c = properties::colorFromText(r.value.toString());
            return c && c->isValid() ? QVariant(swatch(*c)) : QVariant();
        }
        return QVariant();
    case Qt::CheckStateRole:
        if (r.type != Type::Bool)
            return QVariant();
        // No common value among the elements shows as a partly checked box.
        return r.value.isValid() ? QVariant(r.value.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant(Qt::PartiallyChecked);
    case ChoicesRole:
        return r.choices;
    case TypeRole:
        return int(r.type);
    case FreeTextRole:
        return r.freeText;
    default:
        return QVariant();
    }
}

bool PropertyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 1 || index.row() >= int(m_rows.size()))
        return false;
    // Copied, because the row is replaced while setProperty runs. No dataChanged is sent from
    // here; rebuild does that once the command has changed the document.
    const QString name = m_rows[size_t(index.row())].name;
    // Clicking a partly checked box delivers Checked, so a mixed selection first gets the style on
    // every element and loses it with the next click.
    if (role == Qt::CheckStateRole)
        return setProperty(name, value.toInt() == Qt::Checked);
    if (role == Qt::EditRole)
        return setProperty(name, value);
    return false;
}

Qt::ItemFlags PropertyModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 1 && index.row() < int(m_rows.size())) {
        const Row &r = m_rows[size_t(index.row())];
        // Check rows are toggled in the cell and need no editor, so they are not marked editable.
        // Rows without a setter can still be selected.
        if (r.type == Type::Bool)
            f |= Qt::ItemIsUserCheckable;
        else if (r.set && r.type != Type::Lines)  // a memo's lines open their own editor
            f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant PropertyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Propiedad") : QStringLiteral("Valor");
    return QVariant();
}

} // namespace report::designer
