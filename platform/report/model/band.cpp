/*
 * Describes the properties of a band in one table and offers small helpers to create bands, name
 * their class and find their controls. The table holds the properties of all kinds, and a mask of
 * BandKind bits says which kinds each one belongs to. It is built on first use and then shared by
 * every band.
 */
#include "platform/report/model/band.h"

#include "platform/report/model/propertytables.h"

namespace report {
namespace {

using namespace properties;
using T = PropertyType;

// One bit for each kind, by its place in the enum: Detail is 3, so its bit is 8. The enum must not
// outgrow the bits of an unsigned.
constexpr unsigned bit(BandKind k) { return 1u << unsigned(k); }

// Group header, sub-detail and child are left out, as className() already tells them apart.
constexpr PropertyChoice kBandTypes[] = {
    {"rbTitle", "Título", int(BandKind::Title)},
    {"rbPageHeader", "Cabecera de página", int(BandKind::PageHeader)},
    {"rbColumnHeader", "Cabecera de columnas", int(BandKind::ColumnHeader)},
    {"rbDetail", "Detalle", int(BandKind::Detail)},
    {"rbGroupFooter", "Pie de grupo", int(BandKind::GroupFooter)},
    {"rbSubDetailHeader", "Cabecera de subdetalle", int(BandKind::SubDetailHeader)},
    {"rbSubDetailFooter", "Pie de subdetalle", int(BandKind::SubDetailFooter)},
    {"rbSummary", "Resumen", int(BandKind::Summary)},
    {"rbPageFooter", "Pie de página", int(BandKind::PageFooter)}};

// The defaults given here match the initial values in Band, and the two should be changed
// together.
std::vector<PropertyDescriptor<Band>> bandTable()
{
    std::vector<PropertyDescriptor<Band>> t;
    // Kinds with a class of their own (group header, sub-detail, child) write no band type.
    const unsigned typed = ~(bit(BandKind::GroupHeader) | bit(BandKind::SubDetail) | bit(BandKind::Child));
    t.push_back(field<Band, &Band::kind>("BandType", T::Choice, "Tipo", int(BandKind::Detail), typed, AlwaysWritten | ReadOnly, kBandTypes));
    // The mask ~0u means every kind; it is spelled out because the flags come after it.
    t.push_back(field<Band, &Band::height>("Height", T::Number, "Alto", 10.0, ~0u, AlwaysWritten | Positive));
    t.push_back(field<Band, &Band::enabled>("Enabled", T::Bool, "Activa", true));
    t.push_back(field<Band, &Band::printWhen>("PrintWhen", T::Expression, "Imprimir si", QString()));
    t.push_back(field<Band, &Band::forceNewPage>("ForceNewPage", T::Bool, "Nueva página", false));
    const unsigned sub = bit(BandKind::SubDetail);
    t.push_back(field<Band, &Band::printIfEmpty>("PrintIfEmpty", T::Bool, "Imprimir sin filas", false, sub));
    t.push_back(field<Band, &Band::color>("Color", T::OptionalColor, "Color de fondo", QColor()));
    addFrame(t, ~0u);
    const unsigned group = bit(BandKind::GroupHeader);
    t.push_back(field<Band, &Band::groupExpression>("Expression", T::Expression, "Expresión del grupo", QString(), group, Required));
    // Two kinds share this property: bits 16 and 64 give the mask 80.
    t.push_back(field<Band, &Band::footerBand>("FooterBand", T::BandName, "Banda de pie", QString(), group | sub));
    t.push_back(field<Band, &Band::headerBand>("HeaderBand", T::BandName, "Banda de cabecera", QString(), sub));
    t.push_back(field<Band, &Band::reprintOnNewPage>("ReprintOnNewPage", T::Bool, "Repetir en cada página", false, group));
    t.push_back(field<Band, &Band::dataSet>("DataSet", T::DataSetName, "Conjunto de datos", QString(), sub));
    t.push_back(field<Band, &Band::masterBand>("Master", T::BandName, "Banda maestra", QString(), sub));
    t.push_back(field<Band, &Band::parentBand>("ParentBand", T::BandName, "Banda madre", QString(), bit(BandKind::Child)));
    return t;
}

} // namespace

std::span<const PropertyDescriptor<Band>> Band::properties()
{
    // The static table is never changed after it is built, so the spans handed out stay valid
    // while the program runs.
    static const std::vector<PropertyDescriptor<Band>> table = bandTable();
    return table;
}

std::span<const PropertyChoice> Band::typeChoices() { return kBandTypes; }

// Everything not passed in keeps the defaults of Band; the height is taken unchecked.
Band Band::make(BandKind kind, const QString &name, double heightMm)
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = heightMm;
    return b;
}

QString Band::className(BandKind kind)
{
    switch (kind) {
    case BandKind::GroupHeader: return QStringLiteral("TMRGroup");
    case BandKind::SubDetail: return QStringLiteral("TMRSubDetail");
    case BandKind::Child: return QStringLiteral("TMRChildBand");
    // The nine remaining kinds share one class, and their BandType property tells them apart.
    default: return QStringLiteral("TMRBand");
    }
}

// The first match wins. The pointer leads into items, so adding or removing controls can leave it
// dangling.
const ReportItem *Band::item(const QString &itemName) const
{
    for (const ReportItem &i : items) {
        if (i.name.compare(itemName, Qt::CaseInsensitive) == 0)
            return &i;
    }
    return nullptr;
}

ReportItem *Band::item(const QString &itemName)
{
    return const_cast<ReportItem *>(std::as_const(*this).item(itemName));
}

} // namespace report
