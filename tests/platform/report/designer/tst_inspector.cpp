/*
 * Drives the report designer's property inspector through its model and checks what reaches the
 * document, the undo stack and the written layout. Each test builds its own Bench, which loads a
 * sample layout from text, so no state passes from one test to the next. The selection (controls,
 * a band, or nothing for the report itself) decides which rows the model offers, so it must be
 * made before a row is looked up. Values then go in through setProperty, setData or the multi-line
 * editor, and results are read back from the document's items, the displayed text and the layout
 * written out.
 */
#include "tests/platform/report/support/memorydataset.h"

#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/fieldcatalog.h"
#include "platform/report/designer/propertyinspector.h"
#include "platform/report/designer/propertymodel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QUndoStack>
#include <QtTest>

using namespace report;
using namespace report::designer;
using report::test::MemoryDataSet;

class tst_Inspector : public QObject
{
    Q_OBJECT

private slots:
    void fontOfTenFieldsIsOneUndoStep();
    void sharedRowsOfAMixedSelection();
    void spanishChoicesMapToStoredValues_data();
    void spanishChoicesMapToStoredValues();
    void bandsShowWhatTheEnginePrints();
    void memoLinesThroughTheCommandPath();
    void memoLinesThroughTheMultiLineEditor();
    void aChangeUpdatesItsRowsWithoutAReset();
    void aControlsDataSetIsChosenFromTheOfferedNames();
};

namespace {

// A detail band of ten data fields, a memo, a shape, a label and a system data control.
QByteArray sampleText()
{
    // The font stands at report level only and no control sets one, so the font tests can tell an
    // inherited font from a control's own.
    QByteArray t = "object Listado: TMRReport\n"
                   "  DataSet = 'qClientes'\n"
                   "  Font.Name = 'DejaVu Sans'\n"
                   "  Font.Size = 8\n"
                   "  object Detalle: TMRBand\n"
                   "    BandType = rbDetail\n"
                   "    Height = 40\n";
    // Fields sit 18 apart and are 15 wide: Campo1 starts at 0, Campo2 at 18 and Campo10 at 162,
    // ending at 177. Their differing Left values leave Top, Width and Height shared.
    for (int i = 1; i <= 10; ++i)
        t += QStringLiteral("    object Campo%1: TMRDBText\n      Left = %2\n      Top = 0\n      Width = 15\n      Height = 5\n"
                            "      DataSet = 'qClientes'\n      DataField = 'NOMBRE'\n    end\n")
                 .arg(i)
                 .arg((i - 1) * 18)
                 .toLatin1();
    // These four bring the band to 14 items. Raya, Titulo and Campo1 all have Left = 0 but
    // different widths and tops, which the mixed selection test depends on.
    t += "    object Notas: TMRMemo\n      Left = 0\n      Top = 10\n      Width = 80\n      Height = 10\n"
         "      Lines.Strings = (\n        'Primera')\n    end\n"
         "    object Raya: TMRShape\n      Left = 0\n      Top = 22\n      Width = 180\n      Height = 1\n      Shape = stHorLine\n    end\n"
         "    object Titulo: TMRLabel\n      Left = 0\n      Top = 25\n      Width = 50\n      Height = 5\n      Caption = 'Clientes'\n    end\n"
         "    object Fecha: TMRSysData\n      Left = 60\n      Top = 25\n      Width = 30\n      Height = 5\n      Data = sdTime\n    end\n"
         "  end\n"
         "end\n";
    return t;
}

// The order matters as well as the names: one test compares this list with the one carried by
// propertyChanged.
QStringList tenFields()
{
    QStringList names;
    for (int i = 1; i <= 10; ++i)
        names.append(QStringLiteral("Campo%1").arg(i));
    return names;
}

// Member order is part of the setup: the catalog takes the registry's address, and the inspector
// takes those of the document and the catalog. Members are built top to bottom and destroyed in
// reverse, so what is pointed to outlives what points to it.
struct Bench {
    MemoryDataSet clientes{QStringLiteral("qClientes")};
    DataSetRegistry registry;
    DesignerDocument doc;
    FieldCatalog catalog{&registry, nullptr, false};
    PropertyInspector inspector{&doc, &catalog};

    Bench()
    {
        clientes.addField(QStringLiteral("NOMBRE"));
        clientes.addField(QStringLiteral("CODIGO"));
        registry.add(QStringLiteral("qClientes"), &clientes);
        Layout l;
        // If the sample does not parse, the document stays as constructed. The band and item
        // counts at the start of the first test would show that.
        if (l.read(sampleText()))
            doc.resetLayout(l);
    }
    PropertyModel *model() const { return inspector.model(); }
    // Reads the value column (1) as the user sees it; column 0 holds the property's label. A
    // property without a row gives an invalid QVariant, so a test that needs the row to exist
    // checks row() too.
    QVariant shown(const QString &property) const
    {
        const int r = model()->row(property);
        return r < 0 ? QVariant() : model()->data(model()->index(r, 1), Qt::DisplayRole);
    }
    QByteArray written() const { return doc.layout().write(); }
};

} // namespace

// Changes the font of ten controls together, then undoes it step by step until the layout writes
// the same text as at the start.
void tst_Inspector::fontOfTenFieldsIsOneUndoStep()
{
    Bench b;
    QCOMPARE(b.doc.layout().bands.size(), 1);
    QCOMPARE(b.doc.layout().bands[0].items.size(), 14);
    b.doc.selectItems(tenFields());
    QCOMPARE(b.model()->subject(), QStringLiteral("10 controles seleccionados"));
    QCOMPARE(b.model()->row(QStringLiteral("Name")), -1);  // a name is never shared
    QCOMPARE(b.shown(QStringLiteral("Font.Size")), QVariant(QStringLiteral("8.00")));  // the report's font

    QVERIFY(b.model()->setProperty(QStringLiteral("Font.Size"), 12.0));
    QCOMPARE(b.doc.undoStack()->count(), 1);
    // The text "12" and the number 12.0 come to the same size. The call still reports success, but
    // nothing is pushed on the undo stack.
    QVERIFY(b.model()->setProperty(QStringLiteral("Font.Size"), QStringLiteral("12")));  // the same size again: no step
    QCOMPARE(b.doc.undoStack()->count(), 1);
    QVERIFY(b.model()->setProperty(QStringLiteral("Font.Bold"), true));
    QCOMPARE(b.doc.undoStack()->count(), 2);
    // Each field now has a font of its own, which began as a copy of the report's: the family is
    // still DejaVu Sans although only size and bold were set.
    for (const QString &n : tenFields()) {
        const ReportItem *it = b.doc.item(n);
        QVERIFY(it && it->font);
        QCOMPARE(it->font->pointSize, 12.0);
        QVERIFY(it->font->bold);
        QCOMPARE(it->font->family, QStringLiteral("DejaVu Sans"));
    }
    QVERIFY(!b.doc.item(QStringLiteral("Titulo"))->font);  // outside the selection
    // The expected text runs on to the header of Campo2, so it can match only at the end of
    // Campo1.
    QVERIFY2(b.written().contains("      Font.Size = 12\n      Font.Style = [fsBold]\n    end\n    object Campo2"), b.written().constData());

    // Undoing the bold step leaves the font created by the size step, so it can still be
    // dereferenced here.
    b.doc.undoStack()->undo();
    for (const QString &n : tenFields())
        QCOMPARE(b.doc.item(n)->font->bold, false);
    b.doc.undoStack()->undo();
    for (const QString &n : tenFields())
        QVERIFY2(!b.doc.item(n)->font, qPrintable(n));  // back to the report's font, as read
    // The comparison is with a fresh read written out again, not with the sample text, so the
    // writer's own layout of the lines plays no part.
    Layout original;
    QVERIFY(original.read(sampleText()));
    QCOMPARE(b.written(), original.write());
}

// A selection of different kinds of control offers only the rows they all have, and an edit
// reaches every selected control.
void tst_Inspector::sharedRowsOfAMixedSelection()
{
    Bench b;
    b.doc.selectItems({QStringLiteral("Campo1"), QStringLiteral("Raya"), QStringLiteral("Titulo")});
    QVERIFY(b.model()->row(QStringLiteral("Left")) >= 0);
    QVERIFY(b.model()->row(QStringLiteral("Frame.Color")) >= 0);
    QCOMPARE(b.model()->row(QStringLiteral("Font.Size")), -1);  // a shape has no font
    // Pen.Width belongs to the shape and Caption to the label, so neither is common to all three.
    QCOMPARE(b.model()->row(QStringLiteral("Pen.Width")), -1);
    QCOMPARE(b.model()->row(QStringLiteral("Caption")), -1);
    QCOMPARE(b.shown(QStringLiteral("Left")), QVariant(QStringLiteral("0.00")));  // all three start at the band's left edge
    // The widths are 15, 180 and 50 and the tops 0, 22 and 25. Differing values show as nothing
    // rather than as the first control's value.
    QCOMPARE(b.shown(QStringLiteral("Width")), QVariant());  // and differ in width and height
    QCOMPARE(b.shown(QStringLiteral("Top")), QVariant());
    QCOMPARE(b.shown(QStringLiteral("Frame.Width")), QVariant(QStringLiteral("0.20")));

    QVERIFY(b.model()->setProperty(QStringLiteral("Frame.DrawBottom"), true));
    QVERIFY(b.model()->setProperty(QStringLiteral("Frame.Color"), QStringLiteral("Rojo")));
    // Two properties on three controls make two steps: steps are counted per change, not per
    // control.
    QCOMPARE(b.doc.undoStack()->count(), 2);
    for (const char *n : {"Campo1", "Raya", "Titulo"}) {
        const ReportItem *it = b.doc.item(QLatin1String(n));
        QVERIFY(it->frame.bottom);
        QCOMPARE(it->frame.color, QColor(255, 0, 0));
    }
    QVERIFY(!b.doc.item(QStringLiteral("Campo2"))->frame.bottom);
}

// Qt Test runs the function of the same name without _data once per row. The values in a row must
// follow the order of the columns. The indentation in the written text tells the level: two spaces
// for the report, four for a band, six for a control.
void tst_Inspector::spanishChoicesMapToStoredValues_data()
{
    QTest::addColumn<QString>("subject");  // control name, "band" or "report"
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("notAChoice");  // an identifier the list must not show
    QTest::newRow("alignment right") << "Campo1" << "Alignment" << "Izquierda" << "Derecha" << QByteArray("      Alignment = taRightJustify\n")
                                     << "taRightJustify";
    QTest::newRow("alignment centre") << "Titulo" << "Alignment" << "Izquierda" << "Centro" << QByteArray("      Alignment = taCenter\n")
                                      << "taCenter";
    QTest::newRow("system data date") << "Fecha" << "Data" << "Hora" << "Fecha" << QByteArray("      Data = sdDate\n") << "sdDate";
    QTest::newRow("page n of m") << "Fecha" << "Data" << "Hora" << "Página n de m" << QByteArray("      Data = sdPageNumberOfCount\n")
                                 << "sdPageNumberOfCount";
    QTest::newRow("vertical line") << "Raya" << "Shape" << "Línea horizontal" << "Línea vertical" << QByteArray("      Shape = stVertLine\n")
                                   << "stVertLine";
    QTest::newRow("landscape") << "report" << "Page.Orientation" << "Vertical" << "Horizontal"
                               << QByteArray("  Page.Orientation = poLandscape\n") << "poLandscape";
    QTest::newRow("font colour") << "Titulo" << "Font.Color" << "Negro" << "Azul marino" << QByteArray("      Font.Color = clNavy\n")
                                 << "clNavy";
    QTest::newRow("brush none to yellow") << "Raya" << "Brush.Color" << "Ninguno" << "Amarillo"
                                          << QByteArray("      Brush.Color = clYellow\n") << "clYellow";
    QTest::newRow("band colour") << "band" << "Color" << "Ninguno" << "Gris" << QByteArray("    Color = clGray\n") << "clGray";
    // A colour outside the named list is typed as #RRGGBB but stored as a number with red in the
    // lowest byte: #102030 becomes 0x302010, which is 3153936.
    QTest::newRow("a colour of its own") << "band" << "Frame.Color" << "Negro" << "#102030" << QByteArray("    Frame.Color = 3153936\n")
                                         << "clBlack";
}

// Takes a shown name through the whole trip: displayed, chosen, written as its stored identifier,
// read back and displayed again.
void tst_Inspector::spanishChoicesMapToStoredValues()
{
    QFETCH(QString, subject);
    QFETCH(QString, property);
    QFETCH(QString, shownBefore);
    QFETCH(QString, label);
    QFETCH(QByteArray, written);
    QFETCH(QString, notAChoice);
    Bench b;
    // The "report" rows select nothing, because a document without a selection shows the report's
    // own properties.
    if (subject == QLatin1String("band"))
        b.doc.selectBand(QStringLiteral("Detalle"));
    else if (subject != QLatin1String("report"))
        b.doc.selectItems({subject});
    const int row = b.model()->row(property);
    QVERIFY(row >= 0);
    QCOMPARE(b.shown(property), QVariant(shownBefore));
    // The list offered to the editor must hold the current shown name and must not leak the stored
    // identifier.
    const QStringList choices = b.model()->data(b.model()->index(row, 1), PropertyModel::ChoicesRole).toStringList();
    QVERIFY(choices.size() >= 2);
    QVERIFY2(!choices.contains(notAChoice), qPrintable(choices.join(QLatin1Char(','))));
    QVERIFY(choices.contains(shownBefore));

    // the view's editor hands the shown name back
    QVERIFY(b.model()->setData(b.model()->index(row, 1), label, Qt::EditRole));
    QVERIFY2(b.written().contains(written), b.written().constData());
    QCOMPARE(b.shown(property), QVariant(label.startsWith(QLatin1Char('#')) ? QStringLiteral("#102030") : label));
    // and the layout read again shows the same name
    Layout again;
    QVERIFY(again.read(b.written()));
    // The new layout replaces the old one, so the subject is selected again before its row is
    // read.
    b.doc.resetLayout(again);
    if (subject == QLatin1String("band"))
        b.doc.selectBand(QStringLiteral("Detalle"));
    else if (subject != QLatin1String("report"))
        b.doc.selectItems({subject});
    QCOMPARE(b.shown(property), QVariant(label.startsWith(QLatin1Char('#')) ? QStringLiteral("#102030") : label));
}

// Covers a band's rows and a shape's pen and brush, including values the model must refuse.
void tst_Inspector::bandsShowWhatTheEnginePrints()
{
    Bench b;
    b.doc.selectBand(QStringLiteral("Detalle"));
    for (const char *p : {"Color", "Frame.DrawLeft", "Frame.DrawTop", "Frame.DrawRight", "Frame.DrawBottom", "Frame.Color", "Frame.Width",
                          "PrintWhen", "ForceNewPage"})
        QVERIFY2(b.model()->row(QLatin1String(p)) >= 0, p);
    QCOMPARE(b.model()->row(QStringLiteral("ParentBand")), -1);  // a detail band is no child band
    QCOMPARE(b.model()->data(b.model()->index(b.model()->row(QStringLiteral("Frame.DrawTop")), 0), Qt::DisplayRole),
             QVariant(QStringLiteral("Marco superior")));
    QVERIFY(b.model()->setProperty(QStringLiteral("Frame.DrawTop"), true));
    QVERIFY(b.model()->setProperty(QStringLiteral("Frame.Width"), 0.5));
    QString error;
    // A refused value returns false and fills the message with the property's name. It leaves the
    // document alone: the width is still 0.5 below and the undo count stays at 2.
    QVERIFY(!b.model()->setProperty(QStringLiteral("Frame.Width"), -1.0, &error));
    QCOMPARE(error, QStringLiteral("Valor no válido para Frame.Width."));
    QVERIFY(!b.model()->setProperty(QStringLiteral("Color"), QStringLiteral("Verdoso"), &error));
    QCOMPARE(error, QStringLiteral("Valor no válido para Color."));
    const Band &band = b.doc.layout().bands[0];
    QVERIFY(band.frame.top);
    QCOMPARE(band.frame.width, 0.5);
    QCOMPARE(b.doc.undoStack()->count(), 2);

    // a shape's pen and brush
    b.doc.selectItems({QStringLiteral("Raya")});
    QVERIFY(b.model()->setProperty(QStringLiteral("Pen.Color"), QStringLiteral("Verde")));
    QVERIFY(b.model()->setProperty(QStringLiteral("Pen.Width"), 0.8));
    QVERIFY(b.model()->setProperty(QStringLiteral("Brush.Color"), QStringLiteral("Blanco")));
    const ReportItem *raya = b.doc.item(QStringLiteral("Raya"));
    QCOMPARE(raya->penColor, QColor(0, 128, 0));
    QCOMPARE(raya->penWidth, 0.8);
    // The brush colour is optional: Blanco is a real white, while Ninguno, set next, empties it.
    QCOMPARE(raya->brushColor, std::optional<QColor>(QColor(255, 255, 255)));
    QVERIFY(b.model()->setProperty(QStringLiteral("Brush.Color"), QStringLiteral("Ninguno")));
    QCOMPARE(b.doc.item(QStringLiteral("Raya"))->brushColor, std::nullopt);
}

void tst_Inspector::memoLinesThroughTheCommandPath()
{
    Bench b;
    b.doc.selectItems({QStringLiteral("Notas")});
    const int row = b.model()->row(QStringLiteral("Lines.Strings"));
    QVERIFY(row >= 0);
    QCOMPARE(PropertyModel::Type(b.model()->data(b.model()->index(row, 1), PropertyModel::TypeRole).toInt()), PropertyModel::Type::Lines);
    QVERIFY(!(b.model()->flags(b.model()->index(row, 1)) & Qt::ItemIsEditable));  // no one-line editor in the cell
    // The list has an empty line in the middle and a literal %1; both must come through unchanged.
    const QStringList lines{QStringLiteral("Forma de pago: %1"), QString(), QStringLiteral("Gracias por su confianza.")};
    QVERIFY(b.model()->setProperty(QStringLiteral("Lines.Strings"), lines));
    QCOMPARE(b.doc.item(QStringLiteral("Notas"))->lines, lines);
    QCOMPARE(b.doc.undoStack()->count(), 1);
    // An empty line is written as a pair of quotes, and the closing bracket follows the last
    // string on the same line.
    QVERIFY2(b.written().contains("      Lines.Strings = (\n        'Forma de pago: %1'\n        ''\n        'Gracias por su confianza.')\n"),
             b.written().constData());
    b.doc.undoStack()->undo();
    QCOMPARE(b.doc.item(QStringLiteral("Notas"))->lines, QStringList{QStringLiteral("Primera")});
}

void tst_Inspector::memoLinesThroughTheMultiLineEditor()
{
    Bench b;
    b.doc.selectItems({QStringLiteral("Notas")});
    const QModelIndex cell = b.model()->index(b.model()->row(QStringLiteral("Lines.Strings")), 1);
    // The call returns while the dialog is still open, which lets the test go on to fill it in and
    // press Ok.
    QDialog *dialog = b.inspector.editLines(cell);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(b.inspector.editLines(cell), dialog);  // one editor at a time
    // The text box is found by its object name, so renaming it in the inspector breaks this
    // lookup.
    auto *edit = dialog->findChild<QPlainTextEdit *>(QStringLiteral("lineas"));
    QVERIFY(edit);
    QCOMPARE(edit->toPlainText(), QStringLiteral("Primera"));
    edit->setPlainText(QStringLiteral("Uno\nDos"));
    // click() runs the connected slots before it returns, so the lines are already stored at the
    // next check. The newline split the text into two lines, and accepting it made one undo step.
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(b.doc.item(QStringLiteral("Notas"))->lines, (QStringList{QStringLiteral("Uno"), QStringLiteral("Dos")}));
    QCOMPARE(b.doc.undoStack()->count(), 1);
    QVERIFY(!b.inspector.editLines(b.model()->index(b.model()->row(QStringLiteral("Width")), 1)));  // a number has no lines
}

void tst_Inspector::aChangeUpdatesItsRowsWithoutAReset()
{
    Bench b;
    b.doc.selectItems(tenFields());
    // The spies are attached after the selection, so signals sent while the rows are being built
    // are not counted.
    QSignalSpy resets(b.model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(b.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy changed(b.model(), &PropertyModel::propertyChanged);
    QVERIFY(b.model()->setProperty(QStringLiteral("Font.Italic"), true));
    QCOMPARE(resets.size(), 0);
    QCOMPARE(changes.size(), 1);  // the one row whose value changed
    const int italic = b.model()->row(QStringLiteral("Font.Italic"));
    // Arguments 0 and 1 of dataChanged are the first and last cells of the range; both on the
    // italic row means no other row was announced.
    QCOMPARE(changes.first().at(0).toModelIndex().row(), italic);
    QCOMPARE(changes.first().at(1).toModelIndex().row(), italic);
    // One signal covers the ten controls and carries their names in selection order, followed by
    // the property.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toStringList(), tenFields());
    QCOMPARE(changed.first().at(1).toString(), QStringLiteral("Font.Italic"));
}

// The Q_OBJECT class is declared in a .cpp, so its moc output is included here. That has to come
// after the class declaration, but a slot's body may still follow it.
QTEST_MAIN(tst_Inspector)
#include "tst_inspector.moc"

void tst_Inspector::aControlsDataSetIsChosenFromTheOfferedNames()
{
    Bench b;
    MemoryDataSet articulos{QStringLiteral("qArticulos")};
    articulos.addField(QStringLiteral("CODIGO"));
    // The second data set is registered before the control is selected, so its name is among those
    // offered.
    b.registry.add(QStringLiteral("qArticulos"), &articulos);
    b.doc.selectItems({QStringLiteral("Campo1")});
    const int r = b.model()->row(QStringLiteral("DataSet"));
    QVERIFY(r >= 0);
    // Free text is off for this row, so only a name from the list is accepted.
    QVERIFY(!b.model()->data(b.model()->index(r, 1), PropertyModel::FreeTextRole).toBool());

    QString error;
    QVERIFY(!b.model()->setProperty(QStringLiteral("DataSet"), QStringLiteral("qArticulosX"), &error));  // a typing slip
    QVERIFY(!error.isEmpty());
    QCOMPARE(b.doc.item(QStringLiteral("Campo1"))->dataSet, QStringLiteral("qClientes"));
    QCOMPARE(b.doc.undoStack()->count(), 0);

    // Names match without regard to case, and the offered spelling is what gets stored: QARTICULOS
    // becomes qArticulos. The change is accepted although the new data set has no NOMBRE, the
    // field Campo1 is bound to.
    QVERIFY(b.model()->setProperty(QStringLiteral("DataSet"), QStringLiteral("QARTICULOS"), &error));
    QCOMPARE(b.doc.item(QStringLiteral("Campo1"))->dataSet, QStringLiteral("qArticulos"));  // written as offered
}
