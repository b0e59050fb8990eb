#include "platform/report/designer/propertymodel.h"

#include "platform/report/designer/bandcommands.h"
#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/fieldcatalog.h"
#include "platform/report/designer/itemcommands.h"
#include "platform/report/designer/reportcommands.h"

#include <QRegularExpression>
#include <QUndoStack>

namespace report::designer {
namespace {

template<typename E>
struct Names {
    QList<std::pair<QString, E>> table;
    QStringList names() const
    {
        QStringList out;
        for (const auto &p : table)
            out.append(p.first);
        return out;
    }
    QString of(E e) const
    {
        for (const auto &p : table) {
            if (p.second == e)
                return p.first;
        }
        return QString();
    }
    std::optional<E> from(const QString &s) const
    {
        for (const auto &p : table) {
            if (p.first.compare(s, Qt::CaseInsensitive) == 0)
                return p.second;
        }
        return std::nullopt;
    }
};

const Names<Alignment> kAlign{{{QStringLiteral("taLeftJustify"), Alignment::Left},
                               {QStringLiteral("taRightJustify"), Alignment::Right},
                               {QStringLiteral("taCenter"), Alignment::Center}}};
const Names<SystemDataKind> kSysData{{{QStringLiteral("sdDate"), SystemDataKind::Date},
                                      {QStringLiteral("sdTime"), SystemDataKind::Time},
                                      {QStringLiteral("sdDateTime"), SystemDataKind::DateTime},
                                      {QStringLiteral("sdPageNumber"), SystemDataKind::PageNumber},
                                      {QStringLiteral("sdPageCount"), SystemDataKind::PageCount},
                                      {QStringLiteral("sdPageNumberOfCount"), SystemDataKind::PageNumberOfCount},
                                      {QStringLiteral("sdReportTitle"), SystemDataKind::Title},
                                      {QStringLiteral("sdDetailNo"), SystemDataKind::DetailNumber}}};
const Names<ShapeKind> kShapes{{{QStringLiteral("stRectangle"), ShapeKind::Rectangle},
                                {QStringLiteral("stHorLine"), ShapeKind::HorizontalLine},
                                {QStringLiteral("stVertLine"), ShapeKind::VerticalLine},
                                {QStringLiteral("stEllipse"), ShapeKind::Ellipse}}};

bool isIdentifier(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

} // namespace

PropertyModel::PropertyModel(DesignerDocument *doc, const FieldCatalog *catalog, QObject *parent)
    : QAbstractTableModel(parent), m_doc(doc), m_catalog(catalog)
{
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
    const QStringList sel = m_doc->selectedItems();
    if (sel.size() == 1) {
        buildItemRows(sel.first());
    } else if (sel.size() > 1) {
        m_subject = QStringLiteral("%1 controles seleccionados").arg(sel.size());
    } else if (const int b = m_doc->bandIndex(m_doc->selectedBand()); b >= 0) {
        buildBandRows(b);
    } else if (!m_doc->selectedQuery().isEmpty()) {
        m_subject = QStringLiteral("Consulta %1").arg(m_doc->selectedQuery());
    } else {
        buildReportRows();
    }
    // The same rows with new values: update in place, so the view keeps its current cell and editor.
    bool sameRows = m_subject == oldSubject && m_rows.size() == old.size();
    for (size_t i = 0; sameRows && i < m_rows.size(); ++i)
        sameRows = m_rows[i].name == old[i].name && m_rows[i].type == old[i].type;
    if (sameRows) {
        if (!m_rows.empty())
            emit dataChanged(index(0, 1), index(int(m_rows.size()) - 1, 1));
        return;
    }
    std::vector<Row> fresh;
    fresh.swap(m_rows);
    m_rows.swap(old);
    beginResetModel();
    m_rows.swap(fresh);
    endResetModel();
}

void PropertyModel::buildItemRows(const QString &itemName)
{
    const ReportItem *cur = m_doc->item(itemName);
    if (!cur)
        return;
    const ReportItem item = *cur;
    m_subject = QStringLiteral("%1 (%2)").arg(item.name, ReportItem::className(item.kind));
    const FontSpec reportFont = m_doc->layout().font;
    const QString master = m_doc->layout().masterDataSet;

    auto add = [&](const QString &name, Type type, const QVariant &value, std::function<bool(ReportItem &, const QVariant &, QString *)> apply,
                   const QStringList &choices = {}) {
        Row r{name, type, value, choices, nullptr};
        r.set = [this, name, itemName = item.name, apply](const QVariant &v, QString *error) {
            const ReportItem *now = m_doc->item(itemName);
            if (!now)
                return false;
            ReportItem after = *now;
            if (!apply(after, v, error))
                return false;
            m_doc->undoStack()->push(new ChangeItemsCommand(m_doc, {*now}, {after},
                                                            QStringLiteral("Cambiar %1 de %2").arg(name, itemName)));
            if (after.name != itemName)
                m_doc->selectItems({after.name});
            return true;
        };
        m_rows.push_back(r);
    };
    auto font = [reportFont](ReportItem &it) -> FontSpec & {
        if (!it.font)
            it.font = reportFont;
        return *it.font;
    };
    auto geometry = [&](const QString &name, double value, void (*setter)(QRectF &, double), bool size) {
        add(name, Type::Number, value, [setter, size, name](ReportItem &it, const QVariant &v, QString *error) {
            const double d = v.toDouble();
            if (size ? d <= 0 : d < 0) {
                *error = QStringLiteral("Valor no válido para %1.").arg(name);
                return false;
            }
            setter(it.geometry, d);
            return true;
        });
    };

    add(QStringLiteral("Name"), Type::Text, item.name, [this, current = item.name](ReportItem &it, const QVariant &v, QString *error) {
        if (!validName(v.toString(), current, error))
            return false;
        it.name = v.toString();
        return true;
    });
    m_rows.push_back({QStringLiteral("Class"), Type::ReadOnly, ReportItem::className(item.kind), {}, nullptr});
    geometry(QStringLiteral("Left"), item.geometry.left(), [](QRectF &r, double d) { r.moveLeft(d); }, false);
    geometry(QStringLiteral("Top"), item.geometry.top(), [](QRectF &r, double d) { r.moveTop(d); }, false);
    geometry(QStringLiteral("Width"), item.geometry.width(), [](QRectF &r, double d) { r.setWidth(d); }, true);
    geometry(QStringLiteral("Height"), item.geometry.height(), [](QRectF &r, double d) { r.setHeight(d); }, true);

    switch (item.kind) {
    case ItemKind::Label:
        add(QStringLiteral("Caption"), Type::Text, item.caption, [](ReportItem &it, const QVariant &v, QString *) {
            it.caption = v.toString();
            return true;
        });
        break;
    case ItemKind::Memo:
        add(QStringLiteral("Lines"), Type::Text, item.lines.join(QLatin1Char('\n')), [](ReportItem &it, const QVariant &v, QString *) {
            it.lines = v.toString().split(QLatin1Char('\n'));
            return true;
        });
        break;
    case ItemKind::DataField:
    case ItemKind::DataImage:
        add(QStringLiteral("DataSet"), Type::Choice, item.dataSet, [](ReportItem &it, const QVariant &v, QString *) {
            it.dataSet = v.toString();
            return true;
        }, m_catalog->dataSetNames(m_doc->layout()));
        add(QStringLiteral("DataField"), Type::Choice, item.dataField, [](ReportItem &it, const QVariant &v, QString *) {
            it.dataField = v.toString();
            return true;
        }, m_catalog->fields(item.dataSet));
        break;
    case ItemKind::Expression:
        add(QStringLiteral("Expression"), Type::Expression, item.expression, [this, master](ReportItem &it, const QVariant &v, QString *error) {
            if (!m_catalog->checkExpression(v.toString(), master, error))
                return false;
            it.expression = v.toString();
            return true;
        });
        add(QStringLiteral("Mask"), Type::Text, item.mask, [](ReportItem &it, const QVariant &v, QString *) {
            it.mask = v.toString();
            return true;
        });
        add(QStringLiteral("ResetAfterPrint"), Type::Bool, item.resetAfterPrint, [](ReportItem &it, const QVariant &v, QString *) {
            it.resetAfterPrint = v.toBool();
            return true;
        });
        break;
    case ItemKind::SystemData:
        add(QStringLiteral("Data"), Type::Choice, kSysData.of(item.systemData), [](ReportItem &it, const QVariant &v, QString *) {
            it.systemData = kSysData.from(v.toString()).value_or(it.systemData);
            return true;
        }, kSysData.names());
        add(QStringLiteral("Text"), Type::Text, item.prefix, [](ReportItem &it, const QVariant &v, QString *) {
            it.prefix = v.toString();
            return true;
        });
        break;
    case ItemKind::Shape:
        add(QStringLiteral("Shape"), Type::Choice, kShapes.of(item.shape), [](ReportItem &it, const QVariant &v, QString *) {
            it.shape = kShapes.from(v.toString()).value_or(it.shape);
            return true;
        }, kShapes.names());
        add(QStringLiteral("Pen.Width"), Type::Number, item.penWidth, [](ReportItem &it, const QVariant &v, QString *) {
            it.penWidth = qMax(0.0, v.toDouble());
            return true;
        });
        break;
    case ItemKind::Image:
        add(QStringLiteral("Stretch"), Type::Bool, item.stretch, [](ReportItem &it, const QVariant &v, QString *) {
            it.stretch = v.toBool();
            return true;
        });
        break;
    }
    if (item.kind != ItemKind::Shape && item.kind != ItemKind::Image && item.kind != ItemKind::DataImage) {
        add(QStringLiteral("Alignment"), Type::Choice, kAlign.of(item.alignment), [](ReportItem &it, const QVariant &v, QString *) {
            it.alignment = kAlign.from(v.toString()).value_or(it.alignment);
            return true;
        }, kAlign.names());
        add(QStringLiteral("WordWrap"), Type::Bool, item.wordWrap, [](ReportItem &it, const QVariant &v, QString *) {
            it.wordWrap = v.toBool();
            return true;
        });
        add(QStringLiteral("AutoStretch"), Type::Bool, item.autoStretch, [](ReportItem &it, const QVariant &v, QString *) {
            it.autoStretch = v.toBool();
            return true;
        });
        const FontSpec f = item.font.value_or(reportFont);
        add(QStringLiteral("Font.Name"), Type::Text, f.family, [font](ReportItem &it, const QVariant &v, QString *) {
            font(it).family = v.toString();
            return true;
        });
        add(QStringLiteral("Font.Size"), Type::Number, f.pointSize, [font](ReportItem &it, const QVariant &v, QString *error) {
            if (v.toDouble() <= 0) {
                *error = QStringLiteral("Valor no válido para Font.Size.");
                return false;
            }
            font(it).pointSize = v.toDouble();
            return true;
        });
        add(QStringLiteral("Font.Bold"), Type::Bool, f.bold, [font](ReportItem &it, const QVariant &v, QString *) {
            font(it).bold = v.toBool();
            return true;
        });
        add(QStringLiteral("Font.Italic"), Type::Bool, f.italic, [font](ReportItem &it, const QVariant &v, QString *) {
            font(it).italic = v.toBool();
            return true;
        });
        add(QStringLiteral("Font.Underline"), Type::Bool, f.underline, [font](ReportItem &it, const QVariant &v, QString *) {
            font(it).underline = v.toBool();
            return true;
        });
        add(QStringLiteral("Transparent"), Type::Bool, item.transparent, [](ReportItem &it, const QVariant &v, QString *) {
            it.transparent = v.toBool();
            return true;
        });
    }
    const std::pair<const char *, bool FrameSpec::*> frames[] = {{"Frame.DrawLeft", &FrameSpec::left}, {"Frame.DrawTop", &FrameSpec::top},
                                                                 {"Frame.DrawRight", &FrameSpec::right}, {"Frame.DrawBottom", &FrameSpec::bottom}};
    for (const auto &[name, member] : frames) {
        add(QLatin1String(name), Type::Bool, item.frame.*member, [member](ReportItem &it, const QVariant &v, QString *) {
            it.frame.*member = v.toBool();
            return true;
        });
    }
    add(QStringLiteral("Enabled"), Type::Bool, item.enabled, [](ReportItem &it, const QVariant &v, QString *) {
        it.enabled = v.toBool();
        return true;
    });
    add(QStringLiteral("PrintWhen"), Type::Expression, item.printWhen, [this, master](ReportItem &it, const QVariant &v, QString *error) {
        if (!v.toString().trimmed().isEmpty() && !m_catalog->checkExpression(v.toString(), master, error))
            return false;
        it.printWhen = v.toString().trimmed();
        return true;
    });
}

void PropertyModel::buildBandRows(int index)
{
    const Band band = m_doc->layout().bands[index];
    m_subject = QStringLiteral("%1 (%2)").arg(band.name, bandKindText(band.kind));
    const QString master = m_doc->layout().masterDataSet;
    auto add = [&](const QString &name, Type type, const QVariant &value, std::function<bool(Band &, const QVariant &, QString *)> apply,
                   const QStringList &choices = {}) {
        Row r{name, type, value, choices, nullptr};
        r.set = [this, name, index, apply](const QVariant &v, QString *error) {
            const Band before = m_doc->layout().bands[index];
            Band after = before;
            if (!apply(after, v, error))
                return false;
            const QString text = QStringLiteral("Cambiar %1 de %2").arg(name, before.name);
            QUndoStack *stack = m_doc->undoStack();
            stack->beginMacro(text);
            stack->push(new ChangeBandCommand(m_doc, index, before, after, text));
            if (after.name != before.name) {
                // bands that name this one as their header, footer, parent or master follow the new name
                auto follow = [&](QString &ref) {
                    const bool hit = ref.compare(before.name, Qt::CaseInsensitive) == 0;
                    if (hit)
                        ref = after.name;
                    return hit;
                };
                for (int b = 0; b < m_doc->layout().bands.size(); ++b) {
                    const Band other = m_doc->layout().bands[b];
                    Band changed = other;
                    bool hit = follow(changed.footerBand);
                    hit = follow(changed.headerBand) || hit;
                    hit = follow(changed.parentBand) || hit;
                    hit = follow(changed.masterBand) || hit;
                    if (hit)
                        stack->push(new ChangeBandCommand(m_doc, b, other, changed, text));
                }
            }
            stack->endMacro();
            m_doc->selectBand(after.name);
            return true;
        };
        m_rows.push_back(r);
    };
    add(QStringLiteral("Name"), Type::Text, band.name, [this, current = band.name](Band &b, const QVariant &v, QString *error) {
        if (!validName(v.toString(), current, error))
            return false;
        b.name = v.toString();
        return true;
    });
    m_rows.push_back({QStringLiteral("BandType"), Type::ReadOnly, bandKindText(band.kind), {}, nullptr});
    add(QStringLiteral("Height"), Type::Number, band.height, [](Band &b, const QVariant &v, QString *error) {
        if (v.toDouble() <= 0) {
            *error = QStringLiteral("Valor no válido para Height.");
            return false;
        }
        b.height = v.toDouble();
        return true;
    });
    add(QStringLiteral("Enabled"), Type::Bool, band.enabled, [](Band &b, const QVariant &v, QString *) {
        b.enabled = v.toBool();
        return true;
    });
    add(QStringLiteral("ForceNewPage"), Type::Bool, band.forceNewPage, [](Band &b, const QVariant &v, QString *) {
        b.forceNewPage = v.toBool();
        return true;
    });
    add(QStringLiteral("PrintWhen"), Type::Expression, band.printWhen, [this, master](Band &b, const QVariant &v, QString *error) {
        if (!v.toString().trimmed().isEmpty() && !m_catalog->checkExpression(v.toString(), master, error))
            return false;
        b.printWhen = v.toString().trimmed();
        return true;
    });
    QStringList bandNames{QString()};
    for (const Band &b : m_doc->layout().bands)
        bandNames.append(b.name);
    if (band.kind == BandKind::GroupHeader) {
        add(QStringLiteral("Expression"), Type::Expression, band.groupExpression, [this, master](Band &b, const QVariant &v, QString *error) {
            if (!m_catalog->checkExpression(v.toString(), master, error))
                return false;
            b.groupExpression = v.toString();
            return true;
        });
        add(QStringLiteral("ReprintOnNewPage"), Type::Bool, band.reprintOnNewPage, [](Band &b, const QVariant &v, QString *) {
            b.reprintOnNewPage = v.toBool();
            return true;
        });
    }
    if (band.kind == BandKind::GroupHeader || band.kind == BandKind::SubDetail) {
        add(QStringLiteral("FooterBand"), Type::Choice, band.footerBand, [](Band &b, const QVariant &v, QString *) {
            b.footerBand = v.toString();
            return true;
        }, bandNames);
    }
    if (band.kind == BandKind::SubDetail) {
        add(QStringLiteral("HeaderBand"), Type::Choice, band.headerBand, [](Band &b, const QVariant &v, QString *) {
            b.headerBand = v.toString();
            return true;
        }, bandNames);
        add(QStringLiteral("DataSet"), Type::Choice, band.dataSet, [](Band &b, const QVariant &v, QString *) {
            b.dataSet = v.toString();
            return true;
        }, m_catalog->dataSetNames(m_doc->layout()));
        add(QStringLiteral("PrintIfEmpty"), Type::Bool, band.printIfEmpty, [](Band &b, const QVariant &v, QString *) {
            b.printIfEmpty = v.toBool();
            return true;
        });
        add(QStringLiteral("Master"), Type::Choice, band.masterBand, [](Band &b, const QVariant &v, QString *) {
            b.masterBand = v.toString();
            return true;
        }, bandNames);
    }
    if (band.kind == BandKind::Child) {
        add(QStringLiteral("ParentBand"), Type::Choice, band.parentBand, [](Band &b, const QVariant &v, QString *) {
            b.parentBand = v.toString();
            return true;
        }, bandNames);
    }
}

void PropertyModel::buildReportRows()
{
    const ReportSettings s = ReportSettings::of(m_doc->layout());
    m_subject = QStringLiteral("%1 (%2)").arg(s.name, Layout::rootClassName());
    auto add = [&](const QString &name, Type type, const QVariant &value, std::function<bool(ReportSettings &, const QVariant &, QString *)> apply,
                   const QStringList &choices = {}) {
        Row r{name, type, value, choices, nullptr};
        r.set = [this, name, apply](const QVariant &v, QString *error) {
            const ReportSettings before = ReportSettings::of(m_doc->layout());
            ReportSettings after = before;
            if (!apply(after, v, error))
                return false;
            m_doc->undoStack()->push(new ChangeReportCommand(m_doc, before, after, QStringLiteral("Cambiar %1 del informe").arg(name)));
            return true;
        };
        m_rows.push_back(r);
    };
    add(QStringLiteral("Name"), Type::Text, s.name, [this, current = s.name](ReportSettings &r, const QVariant &v, QString *error) {
        if (!validName(v.toString(), current, error))
            return false;
        r.name = v.toString();
        return true;
    });
    add(QStringLiteral("Title"), Type::Text, s.title, [](ReportSettings &r, const QVariant &v, QString *) {
        r.title = v.toString();
        return true;
    });
    add(QStringLiteral("DataSet"), Type::Choice, s.masterDataSet, [](ReportSettings &r, const QVariant &v, QString *) {
        r.masterDataSet = v.toString();
        return true;
    }, QStringList{QString()} + m_catalog->offeredNames());  // the engine takes its master from the offered datasets
    add(QStringLiteral("Font.Name"), Type::Text, s.font.family, [](ReportSettings &r, const QVariant &v, QString *) {
        r.font.family = v.toString();
        return true;
    });
    add(QStringLiteral("Font.Size"), Type::Number, s.font.pointSize, [](ReportSettings &r, const QVariant &v, QString *error) {
        if (v.toDouble() <= 0) {
            *error = QStringLiteral("Valor no válido para Font.Size.");
            return false;
        }
        r.font.pointSize = v.toDouble();
        return true;
    });
    add(QStringLiteral("PrintIfEmpty"), Type::Bool, s.printIfEmpty, [](ReportSettings &r, const QVariant &v, QString *) {
        r.printIfEmpty = v.toBool();
        return true;
    });
    add(QStringLiteral("PageHeaderOnFirstPage"), Type::Bool, s.pageHeaderOnFirstPage, [](ReportSettings &r, const QVariant &v, QString *) {
        r.pageHeaderOnFirstPage = v.toBool();
        return true;
    });
    add(QStringLiteral("PageFooterOnLastPage"), Type::Bool, s.pageFooterOnLastPage, [](ReportSettings &r, const QVariant &v, QString *) {
        r.pageFooterOnLastPage = v.toBool();
        return true;
    });
}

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
    QString scratch;
    QString *err = error ? error : &scratch;
    const int r = row(propertyName);
    if (r < 0 || !m_rows[size_t(r)].set) {
        *err = QStringLiteral("La propiedad %1 no se puede cambiar.").arg(propertyName);
        return false;
    }
    const Row &row = m_rows[size_t(r)];
    if (row.value == value)
        return true;
    const auto set = row.set;  // the model rebuilds its rows when the command is pushed
    if (!set(value, err)) {
        emit refused(*err);
        return false;
    }
    return true;
}

int PropertyModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int PropertyModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

QVariant PropertyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return QVariant();
    const Row &r = m_rows[size_t(index.row())];
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(r.name) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (r.type == Type::Bool)
            return role == Qt::EditRole ? r.value : QVariant();
        if (r.type == Type::Number)
            return role == Qt::EditRole ? r.value : QVariant(QString::number(r.value.toDouble(), 'f', 2));
        return r.value;
    case Qt::CheckStateRole:
        return r.type == Type::Bool ? QVariant(r.value.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    case ChoicesRole:
        return r.choices;
    case TypeRole:
        return int(r.type);
    default:
        return QVariant();
    }
}

bool PropertyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 1 || index.row() >= int(m_rows.size()))
        return false;
    const QString name = m_rows[size_t(index.row())].name;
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
        if (r.type == Type::Bool)
            f |= Qt::ItemIsUserCheckable;
        else if (r.set)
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
