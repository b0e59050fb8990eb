/*
 * Checks that a report layout passes between its text form and the model without loss: byte for
 * byte when untouched, and with just the affected lines changed after an edit. Some tests use
 * short handwritten texts or sampleLayout, and others try files that must be refused. The property
 * tests are driven by propertyCases: layoutWith wraps a row in a minimal layout text, valueIn
 * fetches the value through the model's property tables, and builtWith makes the same element in
 * code for the opposite direction. A further test holds those rows against the tables, so a
 * property added to the model without a row fails. The tests share no state, as each builds its
 * own layouts.
 */
#include "platform/report/model/layout.h"
#include "platform/report/model/properties.h"

#include <QtTest>

using namespace report;

// Has no members, so the tests can run alone or in any order. Slots with a _data partner run once
// per row of it.
class tst_Layout : public QObject
{
    Q_OBJECT

private slots:
    void codeBuiltLayoutSurvivesItsTextForm();
    void readsBandsItemsAndPage();
    void editingKeepsWhatThisVersionDoesNotKnow();
    void writesWindows1252();
    void refusesForeignLayouts_data();
    void refusesForeignLayouts();
    void namesTheDatasetsItReads();
    void everyPropertyReadsWritesAndReadsBack_data();
    void everyPropertyReadsWritesAndReadsBack();
    void everyDescribedPropertyIsInTheTable();
    void unknownMembersAndValuesSurviveAnEdit();
};

namespace {

// Builds four bands in a fixed order: page header, group header, detail and group footer.
// codeBuiltLayoutSurvivesItsTextForm finds them by index 0 to 3, so a new band belongs at the end
// or those indexes must change too.
Layout sampleLayout()
{
    Layout l;
    l.name = QStringLiteral("Prueba");
    l.title = QStringLiteral("Listado de prueba");
    l.masterDataSet = QStringLiteral("qListado");
    l.page.orientation = Orientation::Landscape;
    l.page.leftMargin = 12.5;
    l.font.family = QStringLiteral("DejaVu Sans");
    l.font.pointSize = 8;

    Band header;
    header.kind = BandKind::PageHeader;
    header.name = QStringLiteral("Cabecera");
    header.height = 20;
    ReportItem label;
    label.kind = ItemKind::Label;
    label.name = QStringLiteral("Titulo");
    label.geometry = QRectF(0, 0, 100, 6);
    // The tilde is part of the stored caption and has to come back as it is, not as a line break.
    label.caption = QStringLiteral("Línea uno~Línea dos");
    // The font of an item may be empty, so it is given a value before its bold flag is reached
    // through the arrow.
    label.font = l.font;
    label.font->bold = true;
    header.items.append(label);
    l.bands.append(header);

    Band group;
    group.kind = BandKind::GroupHeader;
    group.name = QStringLiteral("Grupo");
    group.groupExpression = QStringLiteral("qListado.FAMILIA");
    // A group refers to its footer by band name, so this must match the name of the GroupFooter
    // band added further down.
    group.footerBand = QStringLiteral("PieGrupo");
    l.bands.append(group);

    Band detail;
    detail.kind = BandKind::Detail;
    detail.name = QStringLiteral("Detalle");
    detail.height = 5;
    ReportItem field;
    field.kind = ItemKind::DataField;
    field.name = QStringLiteral("Importe");
    // The width of 30.25 makes the round trip carry decimals as well as whole numbers.
    field.geometry = QRectF(100, 0, 30.25, 5);
    field.alignment = Alignment::Right;
    field.dataSet = QStringLiteral("qListado");
    field.dataField = QStringLiteral("IMPORTE");
    detail.items.append(field);
    ReportItem line;
    line.kind = ItemKind::Shape;
    line.name = QStringLiteral("Raya");
    line.shape = ShapeKind::HorizontalLine;
    line.geometry = QRectF(0, 4, 180, 1);
    line.penColor = QColor(255, 0, 0);
    detail.items.append(line);
    l.bands.append(detail);

    Band footer;
    footer.kind = BandKind::GroupFooter;
    footer.name = QStringLiteral("PieGrupo");
    ReportItem sum;
    sum.kind = ItemKind::Expression;
    sum.name = QStringLiteral("Suma");
    sum.geometry = QRectF(100, 0, 30, 5);
    sum.expression = QStringLiteral("SUM(qListado.IMPORTE)");
    sum.mask = QStringLiteral("#,##0.00");
    sum.resetAfterPrint = true;
    footer.items.append(sum);
    l.bands.append(footer);

    LayoutQuery q;
    q.name = QStringLiteral("qFamilias");
    // The line breaks belong to the value; the test expects the statement back with its three
    // lines.
    q.sql = QStringLiteral("SELECT CODIGO, NOMBRE\nFROM FAMILIASARTICULOS\nWHERE EMPRESA = :EMPRESA");
    // The parameter's name comes first and then its source, the dataset field that supplies its
    // value.
    q.parameters.append({QStringLiteral("EMPRESA"), QStringLiteral("tEmpresas.IDEMPRESAS")});
    l.queries.append(q);
    return l;
}

} // namespace

// Goes from code to text, back to a layout and to text again. Equal texts alone would not be
// enough: a property that write left out would be missing from both, so the values are compared
// one by one as well.
void tst_Layout::codeBuiltLayoutSurvivesItsTextForm()
{
    const Layout built = sampleLayout();
    const QByteArray text = built.write();
    Layout read;
    ReadError error;
    QVERIFY2(read.read(text, &error), qPrintable(error.message));
    QCOMPARE(read.write(), text);

    QCOMPARE(read.title, built.title);
    QCOMPARE(read.page.orientation, Orientation::Landscape);
    QCOMPARE(read.page.leftMargin, 12.5);
    // The count is checked before the bands are indexed below.
    QCOMPARE(read.bands.size(), 4);
    QCOMPARE(read.bands[0].items[0].caption, QStringLiteral("Línea uno~Línea dos"));
    QVERIFY(read.bands[0].items[0].font->bold);
    QCOMPARE(read.bands[1].groupExpression, QStringLiteral("qListado.FAMILIA"));
    QCOMPARE(read.bands[2].items[0].geometry, QRectF(100, 0, 30.25, 5));
    QCOMPARE(read.bands[2].items[0].alignment, Alignment::Right);
    QCOMPARE(read.bands[2].items[1].penColor, QColor(255, 0, 0));
    QCOMPARE(read.bands[3].kind, BandKind::GroupFooter);
    QVERIFY(read.bands[3].items[0].resetAfterPrint);
    QCOMPARE(read.queries.size(), 1);
    QCOMPARE(read.queries[0].sql, built.queries[0].sql);
    QCOMPARE(read.queries[0].parameters[0].source, QStringLiteral("tEmpresas.IDEMPRESAS"));
}

void tst_Layout::readsBandsItemsAndPage()
{
    // The text is laid out just as write produces it, indentation included, because the last check
    // compares it byte for byte with the output.
    const QByteArray text = "object L: TMRReport\n"
                            "  Page.Paper = A3\n"
                            "  Page.Columns = 2\n"
                            "  object D: TMRBand\n"
                            "    BandType = rbDetail\n"
                            "    Height = 7.5\n"
                            "    object C: TMRChildBand\n"
                            "    end\n"
                            "    object T: TMRDBText\n"
                            "      Left = 1\n"
                            "      Top = 2\n"
                            "      Width = 3\n"
                            "      Height = 4\n"
                            "      DataField = 'Nombre'\n"
                            "      Color = clSilver\n"
                            "      Transparent = False\n"
                            "      Font.Color = 255\n"
                            "    end\n"
                            "  end\n"
                            "end\n";
    Layout l;
    ReadError error;
    QVERIFY2(l.read(text, &error), qPrintable(error.message));
    // The paper is given by name alone, and the reader has to fill in the A3 measures, 297 by 420
    // mm.
    QCOMPARE(l.page.paperWidth, 297.0);
    QCOMPARE(l.page.paperLength, 420.0);
    QCOMPARE(l.page.columns, 2);
    QCOMPARE(l.bands.size(), 1);
    QCOMPARE(l.bands[0].height, 7.5);
    QCOMPARE(l.bands[0].items.size(), 1);  // a band nested in a band is not an item
    const ReportItem &t = l.bands[0].items[0];
    QCOMPARE(t.geometry, QRectF(1, 2, 3, 4));
    QCOMPARE(t.color, QColor(192, 192, 192));
    QVERIFY(!t.transparent);
    // 255 is 0x0000FF, and the low byte is the red one.
    QCOMPARE(t.font->color, QColor(255, 0, 0));  // colours are Windows BGR values
    // The nested child band is not among the items, yet it must be written back in its place. The
    // colour must also stay the number 255 and not turn into a colour name.
    QCOMPARE(l.write(), text);
}

// The text mixes known properties with an unknown object and unknown properties on the report and
// on a band. After one edit the Height line alone may differ; the rest keeps its wording and its
// position.
void tst_Layout::editingKeepsWhatThisVersionDoesNotKnow()
{
    const QByteArray text = "object L: TMRReport\n"
                            "  Designer.Grid = 2.5\n"
                            "  object Foreign: TSomethingElse\n"
                            "    X = 1\n"
                            "  end\n"
                            "  object D: TMRBand\n"
                            "    BandType = rbDetail\n"
                            "    Height = 5\n"
                            "    Designer.Locked = True\n"
                            "  end\n"
                            "end\n";
    Layout l;
    QVERIFY(l.read(text));
    l.bands[0].height = 6;
    QCOMPARE(l.write(), QByteArray("object L: TMRReport\n"
                                   "  Designer.Grid = 2.5\n"
                                   "  object Foreign: TSomethingElse\n"
                                   "    X = 1\n"
                                   "  end\n"
                                   "  object D: TMRBand\n"
                                   "    BandType = rbDetail\n"
                                   "    Height = 6\n"
                                   "    Designer.Locked = True\n"
                                   "  end\n"
                                   "end\n"));
}

void tst_Layout::writesWindows1252()
{
    Layout l;
    l.title = QStringLiteral("Año €");
    const QByteArray bytes = l.write();
    // In Windows-1252 ñ is the byte F1 and the euro sign is 80. The escape \xf1 ends before the o
    // because o is not a hexadecimal digit.
    QVERIFY(bytes.contains("Title = 'A\xf1o \x80'"));
    Layout back;
    QVERIFY(back.read(bytes));
    // The bytes read back must give the same characters, which shows that reading uses the same
    // encoding as writing.
    QCOMPARE(back.title, QStringLiteral("Año €"));
}

void tst_Layout::refusesForeignLayouts_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("object text of another designer") << "foreign-form.qr2";
    QTest::newRow("an XML design") << "foreign-xml.qr2";
}

// A refusal must leave two things untouched: the layout already in memory and the file on disk.
// Both are recorded before the attempt and compared after it.
void tst_Layout::refusesForeignLayouts()
{
    QFETCH(QString, file);
    const QString path = QStringLiteral(MIRANDEL_TEST_DATA_DIR "/") + file;
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    // Starting from a filled layout makes a partial overwrite visible; an empty one could hide
    // that its content had been cleared.
    Layout l = sampleLayout();
    const QByteArray layoutBefore = l.write();
    ReadError error;
    QVERIFY(!l.load(path, &error));
    QCOMPARE(error.message, QStringLiteral("El formato del listado no es reconocido por este programa."));
    // The flag lets a caller recognise a foreign file without comparing message texts.
    QVERIFY(error.foreignFormat);
    QCOMPARE(l.write(), layoutBefore);
    // Opened again after the attempt, so the comparison is with what the file holds now and not
    // with the bytes read earlier.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void tst_Layout::namesTheDatasetsItReads()
{
    // qListado is named by the master, the group, a field and the sum, yet is listed once. Neither
    // the query qFamilias nor tEmpresas, which appears just as a parameter source, belongs in the
    // list.
    QCOMPARE(sampleLayout().dataSetNames(), QStringList{QStringLiteral("qListado")});
}

// The macro needs no more than the class declaration, so the helpers and slots for the property
// tests can follow it. Its application object has no GUI part, which is enough here because
// nothing is painted.
QTEST_GUILESS_MAIN(tst_Layout)
#include "tst_layout.moc"

namespace {

// "TMRReport", a band class ("TMRBand:rbSummary" names the band type) or a control class.
enum class Element { Report, Band, Item };

// A prefix test is used for TMRBand because the rows may add a band type after a colon. A class
// that matches none of the names is taken for a control, so a new band class has to be added here.
Element elementOf(const QString &cls)
{
    if (cls == QLatin1String("TMRReport"))
        return Element::Report;
    if (cls.startsWith(QLatin1String("TMRBand")) || cls == QLatin1String("TMRGroup") || cls == QLatin1String("TMRSubDetail")
        || cls == QLatin1String("TMRChildBand"))
        return Element::Band;
    return Element::Item;
}

// Builds the smallest layout text that holds the given line in an element of the given class. The
// result must equal what write produces, so lines that are written in any case are added too,
// except the one being tested, which would otherwise appear twice.
QByteArray layoutWith(const QString &cls, const QString &line)
{
    QString t = QStringLiteral("object R: TMRReport\n");
    switch (elementOf(cls)) {
    case Element::Report:
        t += QStringLiteral("  %1\n").arg(line);
        break;
    case Element::Band: {
        const QStringList parts = cls.split(QLatin1Char(':'));
        t += QStringLiteral("  object B: %1\n").arg(parts.first());
        // The plain "TMRBand" row tests BandType itself and brings its own line. For
        // "TMRBand:rbDetail" with "Height = 12.5" the band gets BandType = rbDetail here, no
        // default height, and then the tested line.
        if (parts.size() > 1 && !line.startsWith(QLatin1String("BandType")))
            t += QStringLiteral("    BandType = %1\n").arg(parts[1]);
        if (!line.startsWith(QLatin1String("Height ")))
            t += QStringLiteral("    Height = 10\n");  // always written
        t += QStringLiteral("    %1\n  end\n").arg(line);
        break;
    }
    case Element::Item: {
        t += QStringLiteral("  object B: TMRBand\n    BandType = rbDetail\n    Height = 10\n    object I: %1\n").arg(cls);
        // what every control writes: its geometry, and a system data control its kind
        QStringList always{QStringLiteral("Left = 0"), QStringLiteral("Top = 0"), QStringLiteral("Width = 20"), QStringLiteral("Height = 5")};
        if (cls == QLatin1String("TMRSysData"))
            always.append(QStringLiteral("Data = sdDate"));
        // The first words are compared: for "Left = 15" the default "Left = 0" is skipped while
        // Top, Width and Height are added. The tested line goes last, so the later comparison also
        // requires write to keep the order it read.
        for (const QString &a : std::as_const(always)) {
            if (a.section(QLatin1Char(' '), 0, 0) != line.section(QLatin1Char(' '), 0, 0))
                t += QStringLiteral("      %1\n").arg(a);
        }
        t += QStringLiteral("      %1\n    end\n  end\n").arg(line);
        break;
    }
    }
    // Row texts must stay within Latin-1, where letters such as á have the same byte as in the
    // Windows-1252 the layouts use. The euro sign would not survive this conversion.
    return (t + QStringLiteral("end\n")).toLatin1();
}

// The value of a property of the element the layout holds, through the element's own table.
QVariant valueIn(const Layout &l, const QString &cls, const QString &property)
{
    // Gives an invalid QVariant when the element is not there or its table lacks the property, so
    // the caller's comparison fails instead of reaching through a null pointer. The kind takes
    // part in the lookup for bands and items; the report has none and passes 0.
    switch (elementOf(cls)) {
    case Element::Report:
        if (const auto *d = properties::find<Layout>(property, 0))
            return d->get(l, l.context());
        break;
    case Element::Band:
        // A single band is required, and a single item further down, because layoutWith and
        // builtWith create no more. Any other number means the text was not read as intended.
        if (l.bands.size() == 1) {
            if (const auto *d = properties::find<Band>(property, int(l.bands[0].kind)))
                return d->get(l.bands[0], l.context());
        }
        break;
    case Element::Item:
        if (l.bands.size() == 1 && l.bands[0].items.size() == 1) {
            const ReportItem &it = l.bands[0].items[0];
            if (const auto *d = properties::find<ReportItem>(property, int(it.kind)))
                return d->get(it, l.context());
        }
        break;
    }
    return QVariant();
}

// A layout built in code whose element has only this property set.
Layout builtWith(const QString &cls, const QString &property, const QVariant &value)
{
    // The pointer that find returns is used here without a test, so the property must exist for
    // the element. In the round-trip test valueIn is compared first, and a missing property ends
    // the test before this is called.
    Layout l;
    l.name = QStringLiteral("R");
    switch (elementOf(cls)) {
    case Element::Report:
        properties::find<Layout>(property, 0)->set(l, value, l.context());
        break;
    case Element::Band: {
        // Takes the band type after the colon: "TMRBand:rbSummary" gives Summary. Classes without
        // a colon fall back to Detail, and the group, subdetail and child classes then replace
        // that with their own kind. The kind has to be settled before the band is made, since the
        // property is looked up by it.
        BandKind kind = BandKind(properties::choiceFromText(Band::typeChoices(), cls.section(QLatin1Char(':'), 1)).value_or(int(BandKind::Detail)));
        if (cls == QLatin1String("TMRGroup"))
            kind = BandKind::GroupHeader;
        else if (cls == QLatin1String("TMRSubDetail"))
            kind = BandKind::SubDetail;
        else if (cls == QLatin1String("TMRChildBand"))
            kind = BandKind::Child;
        Band b = Band::make(kind, QStringLiteral("B"), 10);
        properties::find<Band>(property, int(kind))->set(b, value, l.context());
        l.bands.append(b);
        break;
    }
    case Element::Item: {
        Band b = Band::make(BandKind::Detail, QStringLiteral("B"), 10);
        ReportItem it;
        // Dereferenced directly, so the class in the row must be one that ReportItem knows.
        it.kind = *ReportItem::kindOfClass(cls);
        it.name = QStringLiteral("I");
        // The same geometry as the default lines in layoutWith; a row that tests Left, Top, Width
        // or Height overwrites its part below.
        it.geometry = QRectF(0, 0, 20, 5);
        properties::find<ReportItem>(property, int(it.kind))->set(it, value, l.context());
        b.items.append(it);
        l.bands.append(b);
        break;
    }
    }
    return l;
}

} // namespace

namespace {

// The element is a class name, with an optional band type after a colon. The strings are bare
// pointers, so rows should be made from string literals, which last as long as the program.
struct PropertyCase {
    const char *element;
    const char *line;
    QVariant expected;
};

// One line per property of every element: the element's class, the property as written, its value.
QList<PropertyCase> propertyCases()
{
    // A new property needs a row here and a higher count in the _data function. The value has to
    // be one that write puts out for a newly made element, since the test looks for its line; a
    // default that is left out would fail, apart from the colourless band.
    QList<PropertyCase> cases;
    // Enumerations are given as int, which is how the property tables are expected to return them.
    auto row = [&cases](const char *element, const char *line, const QVariant &expected) { cases.append({element, line, expected}); };
    // the report
    row("TMRReport", "Title = 'Ventas por cliente'", QStringLiteral("Ventas por cliente"));
    row("TMRReport", "DataSet = 'qVentas'", QStringLiteral("qVentas"));
    row("TMRReport", "Page.Paper = A5", QStringLiteral("A5"));
    row("TMRReport", "Page.Width = 150", 150.0);
    row("TMRReport", "Page.Length = 200.5", 200.5);
    row("TMRReport", "Page.Orientation = poLandscape", int(Orientation::Landscape));
    row("TMRReport", "Page.LeftMargin = 12.5", 12.5);
    row("TMRReport", "Page.TopMargin = 7", 7.0);
    row("TMRReport", "Page.RightMargin = 8", 8.0);
    row("TMRReport", "Page.BottomMargin = 0", 0.0);
    row("TMRReport", "Page.Columns = 3", 3.0);
    row("TMRReport", "Page.ColumnSpace = 4.5", 4.5);
    row("TMRReport", "PrinterSettings.Copies = 2", 2.0);
    row("TMRReport", "PrinterSettings.OutputBin = Upper", QStringLiteral("Upper"));
    row("TMRReport", "PrinterSettings.Duplex = True", true);
    row("TMRReport", "Font.Name = 'Liberation Serif'", QStringLiteral("Liberation Serif"));
    row("TMRReport", "Font.Size = 9", 9.0);
    // Font styles combine as bits, 1 + 4 = 5 here. The control row with italic and strike-out
    // gives 2 + 8 = 10, so the two rows together exercise the four bits.
    row("TMRReport", "Font.Style = [fsBold, fsUnderline]", 1 | 4);
    row("TMRReport", "Font.Color = clRed", QColor(255, 0, 0));
    row("TMRReport", "PrintIfEmpty = False", false);
    row("TMRReport", "PageHeaderOnFirstPage = False", false);
    row("TMRReport", "PageFooterOnLastPage = False", false);
    // bands
    row("TMRBand", "BandType = rbSummary", int(BandKind::Summary));
    row("TMRBand:rbDetail", "Height = 12.5", 12.5);
    row("TMRBand:rbDetail", "Enabled = False", false);
    row("TMRBand:rbPageFooter", "PrintWhen = 'PAGE > 1'", QStringLiteral("PAGE > 1"));
    row("TMRBand:rbSummary", "ForceNewPage = True", true);
    row("TMRBand:rbTitle", "Color = clYellow", QColor(255, 255, 0));
    // clNone reads as an invalid QColor, which is a value in its own right and differs from a
    // missing property.
    row("TMRBand:rbTitle", "Color = clNone", QColor());
    row("TMRBand:rbColumnHeader", "Frame.DrawLeft = True", true);
    row("TMRBand:rbColumnHeader", "Frame.DrawTop = True", true);
    row("TMRBand:rbColumnHeader", "Frame.DrawRight = True", true);
    row("TMRBand:rbColumnHeader", "Frame.DrawBottom = True", true);
    row("TMRBand:rbColumnHeader", "Frame.Color = clBlue", QColor(0, 0, 255));
    row("TMRBand:rbColumnHeader", "Frame.Width = 0.5", 0.5);
    row("TMRGroup", "Expression = 'qVentas.CLIENTE'", QStringLiteral("qVentas.CLIENTE"));
    row("TMRGroup", "FooterBand = 'PieCliente'", QStringLiteral("PieCliente"));
    row("TMRGroup", "ReprintOnNewPage = True", true);
    row("TMRSubDetail", "PrintIfEmpty = True", true);
    row("TMRSubDetail", "HeaderBand = 'CabLineas'", QStringLiteral("CabLineas"));
    row("TMRSubDetail", "FooterBand = 'PieLineas'", QStringLiteral("PieLineas"));
    row("TMRSubDetail", "DataSet = 'qLineas'", QStringLiteral("qLineas"));
    row("TMRSubDetail", "Master = 'Lineas'", QStringLiteral("Lineas"));
    row("TMRChildBand", "ParentBand = 'Detalle'", QStringLiteral("Detalle"));
    // controls
    row("TMRLabel", "Left = 15", 15.0);
    row("TMRLabel", "Top = 2.5", 2.5);
    row("TMRLabel", "Width = 40", 40.0);
    row("TMRLabel", "Height = 6", 6.0);
    row("TMRLabel", "Enabled = False", false);
    row("TMRLabel", "PrintWhen = 'PAGE = PAGECOUNT'", QStringLiteral("PAGE = PAGECOUNT"));
    row("TMRLabel", "Alignment = taCenter", int(Alignment::Center));
    row("TMRDBText", "Alignment = taRightJustify", int(Alignment::Right));
    row("TMRLabel", "WordWrap = True", true);
    row("TMRMemo", "WordWrap = False", false);
    row("TMRExpr", "AutoStretch = True", true);
    row("TMRImage", "Transparent = False", false);
    row("TMRLabel", "Color = clSilver", QColor(192, 192, 192));
    row("TMRSysData", "Font.Name = 'DejaVu Serif'", QStringLiteral("DejaVu Serif"));
    row("TMRDBText", "Font.Size = 12", 12.0);
    row("TMRLabel", "Font.Style = [fsItalic, fsStrikeOut]", 2 | 8);
    // 32768 is 0x008000, so the middle byte gives green 128.
    row("TMRMemo", "Font.Color = 32768", QColor(0, 128, 0));  // a number keeps its spelling
    row("TMRLabel", "Frame.DrawLeft = True", true);
    row("TMRExpr", "Frame.DrawTop = True", true);
    row("TMRDBText", "Frame.DrawRight = True", true);
    row("TMRShape", "Frame.DrawBottom = True", true);
    // 16711680 is 0xFF0000; the high byte is blue, so reading it as RGB would wrongly give red.
    row("TMRLabel", "Frame.Color = 16711680", QColor(0, 0, 255));  // Windows colours are BGR
    row("TMRDBImage", "Frame.Width = 0.3", 0.3);
    row("TMRLabel", "Caption = 'Total:'", QStringLiteral("Total:"));
    // A value may span several lines. The eight spaces are part of the expected output, two more
    // than the property's own six, and would have to change if the control were nested at another
    // depth.
    row("TMRMemo", "Lines.Strings = (\n        'Primera'\n        'Segunda')", QStringList{QStringLiteral("Primera"), QStringLiteral("Segunda")});
    row("TMRDBText", "DataSet = 'qVentas'", QStringLiteral("qVentas"));
    row("TMRDBImage", "DataField = 'LOGO'", QStringLiteral("LOGO"));
    row("TMRExpr", "Expression = 'SUM(IMPORTE)'", QStringLiteral("SUM(IMPORTE)"));
    row("TMRExpr", "Mask = '#,##0.00'", QStringLiteral("#,##0.00"));
    row("TMRExpr", "ResetAfterPrint = True", true);
    row("TMRSysData", "Data = sdPageNumberOfCount", int(SystemDataKind::PageNumberOfCount));
    // The space before the closing quote is part of the value, so trimming it while reading or
    // writing would fail this row.
    row("TMRSysData", "Text = 'Página '", QStringLiteral("Página "));
    row("TMRShape", "Shape = stEllipse", int(ShapeKind::Ellipse));
    row("TMRShape", "Pen.Color = clMaroon", QColor(128, 0, 0));
    row("TMRShape", "Pen.Width = 0.6", 0.6);
    row("TMRShape", "Brush.Color = clAqua", QColor(0, 255, 255));
    row("TMRImage", "FileName = 'logo.png'", QStringLiteral("logo.png"));
    // Each pair of hexadecimal digits is one byte. The length is passed explicitly, so the array
    // does not depend on a terminating zero and a zero byte could be added to the data.
    row("TMRImage", "Picture.Data = {\n        0A0BFF}", QByteArray("\x0A\x0B\xFF", 3));
    row("TMRImage", "Stretch = True", true);
    row("TMRDBImage", "Stretch = True", true);
    return cases;
}

} // namespace

void tst_Layout::everyPropertyReadsWritesAndReadsBack_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVariant>("expected");
    const QList<PropertyCase> cases = propertyCases();
    // The fixed count catches a row that was dropped by accident; adding a row means raising it.
    QCOMPARE(cases.size(), 84);
    // The class and the line form the row's name, so a failure names the property. The line is
    // decoded as UTF-8 because it may hold accents, as in 'Página '.
    for (const PropertyCase &c : cases)
        QTest::addRow("%s %s", c.element, c.line) << QString::fromLatin1(c.element) << QString::fromUtf8(c.line) << c.expected;
}

// Tests one property in both directions. The text is read, checked and written unchanged; then the
// same value is set in code, written and read again. The second half matters because an untouched
// layout may reproduce its text without proving that write can form the line itself.
void tst_Layout::everyPropertyReadsWritesAndReadsBack()
{
    QFETCH(QString, element);
    QFETCH(QString, line);
    QFETCH(QVariant, expected);
    // The name is what stands before the first space, so "Page.Paper = A5" gives "Page.Paper". It
    // works for values over several lines too.
    const QString property = line.section(QLatin1Char(' '), 0, 0);

    // read: the element's table gives the value the text holds
    const QByteArray text = layoutWith(element, line);
    Layout l;
    QVERIFY(l.read(text));
    QCOMPARE(valueIn(l, element, property), expected);
    // write: an untouched layout comes back as it was written
    QCOMPARE(l.write(), text);
    // a value set in code is written and read back the same
    const QByteArray built = builtWith(element, property, expected).write();
    // no colour is a band's default: it needs no line
    QVERIFY2(built.contains(property.toLatin1() + " = ") || expected == QVariant(QColor()), built.constData());
    // A fresh layout is used, so the value found in it can come from nowhere but the text just
    // written.
    Layout again;
    QVERIFY(again.read(built));
    QCOMPARE(valueIn(again, element, property), expected);
}

// Walks the tables of the model and looks for a row for each property, the opposite direction to
// the test above. A row counts for its whole element group: Frame.DrawLeft on a label covers that
// name for the other controls as well.
void tst_Layout::everyDescribedPropertyIsInTheTable()
{
    const QList<PropertyCase> cases = propertyCases();
    auto covered = [&cases](Element element, const QString &name) {
        for (const PropertyCase &c : cases) {
            // Including " = " in the search makes the whole name match, so a row for a longer name
            // that begins the same does not count. The element is compared too, because names such
            // as PrintIfEmpty exist for both the report and a band.
            if (elementOf(QLatin1String(c.element)) == element && QString::fromUtf8(c.line).startsWith(name + QLatin1String(" = ")))
                return true;
        }
        return false;
    };
    for (const auto &d : Layout::properties())
        QVERIFY2(covered(Element::Report, d.name), qPrintable(d.name));
    for (const auto &d : Band::properties())
        QVERIFY2(covered(Element::Band, d.name), qPrintable(d.name));
    for (const auto &d : ReportItem::properties())
        QVERIFY2(covered(Element::Item, d.name), qPrintable(d.name));
}

// Covers values that are unknown although their property is known: a system colour, an alignment
// and one member of a style set. They must survive edits to other things and give way when the
// user sets that same property.
void tst_Layout::unknownMembersAndValuesSurviveAnEdit()
{
    const QByteArray text = "object R: TMRReport\n"
                            "  object B: TMRBand\n"
                            "    BandType = rbDetail\n"
                            "    Height = 10\n"
                            "    Color = clBtnFace\n"
                            "    object I: TMRLabel\n"
                            "      Left = 0\n"
                            "      Top = 0\n"
                            "      Width = 20\n"
                            "      Height = 5\n"
                            "      Alignment = taJustify\n"
                            "      Font.Style = [fsBold, fsOutline]\n"
                            "    end\n"
                            "  end\n"
                            "end\n";
    Layout l;
    QVERIFY(l.read(text));
    QCOMPARE(l.bands[0].color, std::nullopt);  // a system colour this version does not paint
    // The reference points into l, so changes made through it are seen by write. Adding or
    // removing bands or items while it is in use could leave it dangling.
    ReportItem &label = l.bands[0].items[0];
    // An unknown alignment reads as Left, but the text is kept aside: writing must still give
    // taJustify until the alignment is really changed.
    QCOMPARE(label.alignment, Alignment::Left);
    QVERIFY(label.font && label.font->bold && !label.font->italic);
    // a style change keeps the member a later version added; the alignment stays as written
    label.font->italic = true;
    QByteArray edited = l.write();
    // The set is rebuilt with the new fsItalic beside fsBold, and the unknown fsOutline follows
    // them.
    QVERIFY2(edited.contains("      Font.Style = [fsBold, fsItalic, fsOutline]\n"), edited.constData());
    QVERIFY2(edited.contains("      Alignment = taJustify\n"), edited.constData());
    QVERIFY2(edited.contains("    Color = clBtnFace\n"), edited.constData());
    // a value the user chose replaces the one this version did not know, in its place
    label.alignment = Alignment::Right;
    l.bands[0].color = QColor(255, 255, 255);
    edited = l.write();
    // The neighbouring lines are part of the search to prove the position: the new alignment
    // stands between Height and Font.Style, where taJustify was, and is not appended at the end.
    QVERIFY2(edited.contains("      Height = 5\n      Alignment = taRightJustify\n      Font.Style"), edited.constData());
    // White set as plain red, green and blue values is written by its colour name, and it replaces
    // the system colour that was read as no value.
    QVERIFY2(edited.contains("    Color = clWhite\n"), edited.constData());
}
