/*
 * Drives the report designer through its own actions, inspector, canvas and dialogs, and checks
 * the resulting layout, undo stack, saved text and prepared pages. The helpers stand in for the
 * user: trigger runs a named action, edit writes to the inspector's model, and dropField and drag
 * send synthetic drop and mouse events to the canvas. Data comes from in-memory datasets held by
 * Offered, or from a copied Firebird database where queries have to run. Windows hold pointers to
 * that data, so a test declares the data first and it outlives the window. Messages, questions,
 * file names and previews go through callbacks that the tests install, which lets them run without
 * a person answering.
 */
#include "tests/platform/report/support/memorydataset.h"
#include "tests/platform/report/support/pagetexts.h"
#include "tests/support/testdatabase.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/report/designer/datasetpanel.h"
#include "platform/report/designer/designercanvas.h"
#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/designerwindow.h"
#include "platform/report/designer/expressiondialog.h"
#include "platform/report/designer/fieldcatalog.h"
#include "platform/report/designer/itemcommands.h"
#include "platform/report/designer/layouttree.h"
#include "platform/report/designer/propertyinspector.h"
#include "platform/report/designer/propertymodel.h"
#include "platform/report/designer/pagesetupdialog.h"
#include "platform/report/designer/querycommands.h"
#include "platform/report/designer/querydialog.h"
#include "platform/report/sql/firebirdqueryfactory.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeWidget>
#include <QTableView>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <QProgressDialog>

using namespace report;
using namespace report::designer;
using report::test::MemoryDataSet;

namespace {

// A file that cannot be opened reads as empty bytes, so a missing golden file shows up as a failed
// comparison with the written layout.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Offered datasets as a listing type would offer them: the company, and customers whose fields
// come in table order (not sorted).
struct Offered {
    // Both datasets are declared before the registry that holds their addresses. Members are
    // destroyed in reverse order, so the registry goes first and does not outlive what it points
    // to.
    MemoryDataSet empresas{QStringLiteral("tEmpresas")};
    MemoryDataSet clientes{QStringLiteral("qClientes")};
    DataSetRegistry registry;

    Offered()
    {
        empresas.addField(QStringLiteral("IDEMPRESAS"));
        empresas.addField(QStringLiteral("NOMBRE"));
        // The company's id is 1. The query test binds tEmpresas.IDEMPRESAS to a parameter and
        // relies on that value.
        empresas.addRow({1, QStringLiteral("Distribuciones Peñalba")});
        clientes.addField(QStringLiteral("NOMBRE"));
        clientes.addField(QStringLiteral("CODIGO"));
        clientes.addField(QStringLiteral("SALDO"), &MemoryDataSet::amount);
        clientes.addField(QStringLiteral("LOCALIDAD"));
        clientes.addRow({QStringLiteral("Ana Núñez"), 1, 120.5, QStringLiteral("León")});
        clientes.addRow({QStringLiteral("Luis Ortega"), 2, -3.0, QStringLiteral("Ávila")});
        // The field list shows datasets in the order they are added here, so tEmpresas is its
        // top-level entry 0 and qClientes entry 1.
        registry.add(QStringLiteral("tEmpresas"), &empresas);
        registry.add(QStringLiteral("qClientes"), &clientes);
    }
};

// A report without bands, for tests that build every band themselves.
QByteArray bare() { return DesignerDocument::emptyLayout().write(); }

// Makes a picture of one colour. Equal arguments have to give equal bytes, because the picture
// test compares what the layout stored with a second call of this function.
QByteArray png(int width, int height, QColor colour)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// The sizes of the pictures a prepared page draws, in drawing order.
QList<QSize> pagePictures(const PreparedPages &pages, int page)
{
    QList<QSize> out;
    for (const Primitive &p : pages.pages.at(size_t(page)).primitives()) {
        // An image primitive carries in text an index into the pages' shared picture list. An
        // index past the end of that list is left out of the result.
        if (p.kind == Primitive::Image && p.text < pages.images.size())
            out.append(pages.images[p.text].size());
    }
    return out;
}

// A private copy of the test database, open for the test's queries and closed at its end.
struct SessionCopy {
    // The factories and datasets of a test refer to this attachment. The session is therefore
    // declared first in the test, so that they are destroyed before the destructor closes it.
    fb::Attachment db;
    SessionCopy() { db.open(testdb::settingsFor(testdb::copyOfTemplate(), testdb::Road::Embedded)); }
    ~SessionCopy() { db.close(); }
};

// Keeps the pages the preview button hands over.
void keepPreview(DesignerWindow &w, std::shared_ptr<const PreparedPages> &shown)
{
    // The handler keeps a reference to the caller's variable, so no preview may run once that
    // variable has gone. Tests that run a second preview reset the pointer first, so that old
    // pages cannot pass for new ones.
    w.setPreviewHandler([&shown](std::shared_ptr<const PreparedPages> p) { shown = std::move(p); });
}

// Runs an action by its name, after checking that it exists and is enabled; a disabled action
// would ignore the trigger without a word. A failed check returns from this helper alone: the test
// is marked as failed, but its body runs on.
void trigger(DesignerWindow &w, const char *name)
{
    QAction *a = w.action(QLatin1String(name));
    QVERIFY2(a, name);
    QVERIFY2(a->isEnabled(), name);
    a->trigger();
}

// Sets a property the way the inspector's editor does: through the model's edit role.
bool edit(DesignerWindow &w, const QString &name, const QVariant &value)
{
    // The model describes whatever is selected at the moment, or the report itself when nothing
    // is. Callers therefore select the control or band before they edit.
    PropertyModel *m = w.inspector()->model();
    const int row = m->row(name);
    // An unknown property gives false, just as a refused value does. A test that expects a refusal
    // also has to look at the notices to tell the two apart.
    if (row < 0)
        return false;
    // Column 1 holds the value. Its type decides the role, because a yes/no property is changed by
    // its check state and ignores this helper's edit role path.
    const auto type = PropertyModel::Type(m->data(m->index(row, 1), PropertyModel::TypeRole).toInt());
    if (type == PropertyModel::Type::Bool)
        return m->setData(m->index(row, 1), value.toBool() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return m->setData(m->index(row, 1), value, Qt::EditRole);
}

// Drops a field as a drag from the field list would, with mm measured from the band's top-left
// corner. The events are sent straight to the canvas, without a real drag loop.
void dropField(DesignerWindow &w, const QString &dataSet, const QString &field, int band, const QPointF &mm)
{
    DesignerCanvas *c = w.canvas();
    // The drag events merely borrow the mime data. sendEvent delivers at once, so it is enough
    // that this object lives until the function returns.
    std::unique_ptr<QMimeData> mime(DataSetPanel::fieldMimeData(dataSet, field));
    const QPointF at = c->mmToPixels(band, mm) + QPointF(0.5, 0.5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &enter);
    // In a real drag Qt sends no drop to a widget that refused the enter event. Sending the drop
    // by hand skips that rule, so it is checked here.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &drop);
}

// Presses, moves through the halfway point, and releases at the end point. Positions are widget
// pixels, rounded to whole ones; the modifiers go with the press and the release but not with the
// moves.
void drag(QWidget *w, const QPointF &from, const QPointF &to, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::mousePress(w, Qt::LeftButton, mods, from.toPoint());
    QTest::mouseMove(w, ((from + to) / 2).toPoint());
    QTest::mouseMove(w, to.toPoint());
    QTest::mouseRelease(w, Qt::LeftButton, mods, to.toPoint());
}

// Gives the middle of a control in canvas pixels, a point to press that lies away from its edges
// and resize handles.
QPointF centre(DesignerWindow &w, const QString &item) { return w.canvas()->itemRect(item).center(); }
// Turns a distance in mm into pixels at the canvas's present scale, so the tests hold no pixel
// sizes of their own.
double px(DesignerWindow &w, double mm) { return mm * w.canvas()->pixelsPerMm(); }

} // namespace

// Qt Test runs initTestCase first and then the other private slots in the order declared. A slot
// ending in _data supplies the rows for the slot of the same name without the suffix, which then
// runs once for each row. Every test builds its own objects, so a new test can be added anywhere
// in the list.
class tst_Designer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void designsAListingThroughTheActions();
    void undoWalksBackToTheEmptyListingAndRedoReplaysIt();
    void dragIntoAnotherBandMovesTheControlThereAndBack();
    void resizeHandleAndArrowKeysChangeTheGeometry();
    void alignmentToolsFollowTheFirstSelected_data();
    void alignmentToolsFollowTheFirstSelected();
    void pastedControlsGetFreeNamesAndDoNotHideTheOriginals();
    void rubberBandSelectsWhatItTouches();
    void renamingABandKeepsTheBandsThatNameIt();
    void inspectorRefusesWhatWouldBreakTheLayout_data();
    void inspectorRefusesWhatWouldBreakTheLayout();
    void expressionEditorChecksTheFieldsItNames_data();
    void expressionEditorChecksTheFieldsItNames();
    void calculatedFieldIsPlacedWithItsCheckedExpression();
    void fieldListIsSortedAndTreeFollowsTheSelection();
    void aSecondDetailBandIsRefused();
    void foreignTextIsRefusedAndTheLayoutKept();
    void afterLoadHookExportsAndImports();
    void previewShowsTheOfferedData();
    void settingsGiveTheCaptions();
    void pageSetupIsOneUndoStep();
    void openingAFileRunsTheAfterLoadHook();
    void aNewLabelOpensItsCaptionForTyping();
    void consultasRefusesASyntaxErrorWithTheServerMessage();
    void consultasAddsAParameterisedQueryWhoseFieldsCanBeDropped();
    void aNewListingOpensWithPageHeaderDetailAndPageFooter();
    void aGroupAddedWithItsExpressionPrintsHeaderAndFooter();
    void bandsThatCannotPrintAreNamedBeforeThePreview();
    void bandsMenuOffersEveryKindAndTheCanvasShowsThemInPrintOrder();
    void deletingABandWithControlsAsksFirst();
    void aPictureFromAFileAndTheCompanyLogoPrint();
    void renamingAQueryKeepsEveryReferenceWorking();
    void renamingADataSetInExpressions_data();
    void renamingADataSetInExpressions();
    void openingAFileAsksBeforeDiscardingChanges_data();
    void openingAFileAsksBeforeDiscardingChanges();
    void aDroppedFieldGetsItsCaptionAndWidth();
    void theGridIsTheSnapStepAndCanBeChanged();
    void alignmentToTheBandAndStacking();
    void pageSetupKeepsThePrinterSetupWithTheLayout();
    void thePreviewRunsWithProgressAndCanBeCancelled();
    void anOverflowInThePreviewIsToldAndLeavesNoWindow();
    void aNudgeLeavesTheTreeAndFieldListAlone();

private:
    // The one thing the tests share. They write under different file names in it (clientes,
    // exportado.QR2, sello.png), and the folder is removed with this object.
    QTemporaryDir m_dir;
};

void tst_Designer::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the tests that follow, so none of them runs
    // without the folder or with the wrong font.
    QVERIFY(m_dir.isValid());
    // Qt would quietly put another family in place of a missing one, and measured sizes would then
    // differ from those expected below. Stopping here gives the real reason.
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        QFAIL("the DejaVu Sans font pins the geometry of these tests: install fonts-dejavu-core (scripts/install-deps.sh)");
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

// The road: add bands, drop a field from the dataset list, move it, undo and redo,
// change properties, save; the text is the reviewed golden file and reads back the same.
void tst_Designer::designsAListingThroughTheActions()
{
    // Declared before the window, and so destroyed after it: the window is given the address of
    // this registry.
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(bare()));
    w.show();
    // The mouse events below need a canvas that has been laid out and shown, since positions are
    // worked out from its geometry.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerDocument *doc = w.document();

    // report properties with nothing selected
    QVERIFY(edit(w, QStringLiteral("Title"), QStringLiteral("Clientes")));
    QVERIFY(edit(w, QStringLiteral("DataSet"), QStringLiteral("qClientes")));

    // Names count in the order of creation, not of position. The detail band is made first and
    // stays MRBand1 even after the page header, MRBand2, is put above it.
    trigger(w, "bandaDetalle");
    trigger(w, "bandaCabeceraPagina");  // goes above the detail band: bands stay in printing order
    QCOMPARE(doc->layout().bands.size(), 2);
    QCOMPARE(doc->layout().bands[0].kind, BandKind::PageHeader);
    QCOMPARE(doc->layout().bands[0].name, QStringLiteral("MRBand2"));
    QCOMPARE(doc->layout().bands[1].name, QStringLiteral("MRBand1"));

    // The page header has taken index 0, so the detail band is now band 1. A field without a known
    // width gets 30 x 5 mm at the point of the drop.
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), 1, QPointF(10, 1));
    // The pointer is used just until the next edit. The later checks look the control up again
    // instead of keeping a pointer across changes to the layout.
    const ReportItem *field = doc->item(QStringLiteral("MRDBText1"));
    QVERIFY(field);
    QCOMPARE(field->dataSet, QStringLiteral("qClientes"));
    QCOMPARE(field->dataField, QStringLiteral("NOMBRE"));
    QCOMPARE(field->geometry, QRectF(10, 1, 30, 5));

    const QPointF from = centre(w, QStringLiteral("MRDBText1"));
    // A move by 20 mm along x takes the left edge from 10 to 30 and leaves the top at 1. One drag
    // is one undo step, as the undo and redo that follow show.
    drag(w.canvas(), from, from + QPointF(px(w, 20), 0));
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(30, 1, 30, 5));
    trigger(w, "deshacer");
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(10, 1, 30, 5));
    trigger(w, "rehacer");
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(30, 1, 30, 5));

    // The inspector edits the selection, so the field is selected by name before its alignment is
    // set.
    doc->selectItems({QStringLiteral("MRDBText1")});
    QVERIFY(edit(w, QStringLiteral("Alignment"), QStringLiteral("taRightJustify")));

    // the detail band shrinks by its bottom edge
    const QRectF detail = w.canvas()->bandRect(1);
    // The press lands on the bottom edge itself, 5 pixels in from the left. Moving it up by 2 mm
    // takes the band from 10 mm to 8.
    drag(w.canvas(), QPointF(detail.left() + 5, detail.bottom()), QPointF(detail.left() + 5, detail.bottom() - px(w, 2)));
    QCOMPARE(doc->layout().bands[1].height, 8.0);

    // a label placed with the insert tool in the page header
    trigger(w, "insertarEtiqueta");
    // A click has whole pixels. Adding half a pixel before rounding keeps the point from falling
    // short of the wanted position: 37.2 becomes 37.7 and then 38, where plain rounding would give
    // 37.
    QTest::mouseClick(w.canvas(), Qt::LeftButton, {}, (w.canvas()->mmToPixels(0, QPointF(30, 2)) + QPointF(0.5, 0.5)).toPoint());
    // The insert tool places one control and then switches itself off. The new label is left
    // selected, which is why the edits below reach it.
    QVERIFY(!w.action(QStringLiteral("insertarEtiqueta"))->isChecked());
    QCOMPARE(doc->selectedItems(), QStringList{QStringLiteral("MRLabel1")});
    QVERIFY(edit(w, QStringLiteral("Caption"), QStringLiteral("Nombre")));
    QVERIFY(edit(w, QStringLiteral("Font.Bold"), true));
    QCOMPARE(w.inspector()->model()->subject(), QStringLiteral("MRLabel1 (TMRLabel)"));

    // "Guardar en fichero": the name chosen without an extension gets ".QR2"
    const QString base = m_dir.filePath(QStringLiteral("clientes"));
    // The chooser is told whether a name for saving is wanted. For opening it gives an empty name
    // here, so the test supplies a file just for the save.
    w.setFileChooser([&](bool save) { return save ? base : QString(); });
    trigger(w, "guardarComo");
    const QByteArray saved = readFile(base + QStringLiteral(".QR2"));
    // The comparison is byte for byte, so a change in how a layout is written, down to the order
    // of properties, needs a new golden file. Other tests load the same file as their starting
    // layout.
    QCOMPARE(saved, readFile(QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2")));

    // "Guardar" puts the same text into the caller's blob and marks the edit clean
    QSignalSpy blobSpy(&w, &DesignerWindow::blobSavedTo);
    // Saving to a file has not marked the edit as clean. The blob is what counts as saved, and
    // just the action below writes it.
    QVERIFY(!doc->undoStack()->isClean());
    trigger(w, "guardar");
    QCOMPARE(blobSpy.size(), 1);
    QVERIFY(w.blobSaved());
    QCOMPARE(w.blob(), saved);
    QVERIFY(doc->undoStack()->isClean());

    // the file reads back to the same layout
    DesignerWindow again(DesignerSettings::listings(), &offered.registry, nullptr);
    QString error;
    QVERIFY2(again.loadFile(base + QStringLiteral(".QR2"), &error), qPrintable(error));
    // Reading and writing again gives the same bytes, which shows that nothing in the file was
    // lost or reordered on the way.
    QCOMPARE(again.document()->layout().write(), saved);
    const ReportItem *label = again.document()->item(QStringLiteral("MRLabel1"));
    QVERIFY(label);
    QCOMPARE(label->caption, QStringLiteral("Nombre"));
    QVERIFY(label->font && label->font->bold);
    // Band 1 is the detail band and its first control is the dropped field, so this is the right
    // alignment set through the inspector.
    QCOMPARE(again.document()->layout().bands[1].items[0].alignment, Alignment::Right);
}

void tst_Designer::undoWalksBackToTheEmptyListingAndRedoReplaysIt()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(bare()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerDocument *doc = w.document();
    // The text of the layout serves as its fingerprint: undoing has to come back to exactly these
    // bytes, and redoing to the ones taken after the last edit.
    const QByteArray empty = doc->layout().write();

    trigger(w, "bandaDetalle");
    trigger(w, "bandaResumen");
    // The field dropped first becomes MRDBText1 although it lies further right. It is the one
    // renamed to Saldo below.
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("SALDO"), 0, QPointF(100, 0));
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("CODIGO"), 0, QPointF(0, 0));
    doc->selectItems({QStringLiteral("MRDBText1")});
    QVERIFY(edit(w, QStringLiteral("Name"), QStringLiteral("Saldo")));
    // The order of the list matters: the first name is the reference. MRDBText2 therefore moves
    // from 0 to the 100 mm of Saldo, and not the other way round.
    doc->selectItems({QStringLiteral("Saldo"), QStringLiteral("MRDBText2")});
    trigger(w, "alinearIzquierda");
    QCOMPARE(doc->item(QStringLiteral("MRDBText2"))->geometry.left(), 100.0);
    trigger(w, "borrar");
    doc->selectBand(QStringLiteral("MRBand1"));
    // Both controls were deleted just before, so the band is empty and goes without the question
    // that a band with controls would raise.
    trigger(w, "borrarBanda");
    const QByteArray full = doc->layout().write();
    const int steps = doc->undoStack()->count();
    // Two bands, two drops, the rename, the alignment, the deleted controls and the deleted band
    // make eight steps. Selecting something is not a step.
    QCOMPARE(steps, 8);

    // Every step is undone through the action, so the action has to stay enabled for as long as
    // the stack has something to undo.
    while (doc->undoStack()->canUndo())
        trigger(w, "deshacer");
    QCOMPARE(doc->layout().write(), empty);
    while (doc->undoStack()->canRedo())
        trigger(w, "rehacer");
    QCOMPARE(doc->layout().write(), full);
    // The band left over is the summary; the detail band took the last step with it.
    QVERIFY(doc->layout().bands.size() == 1 && doc->layout().bands[0].items.isEmpty());
}

void tst_Designer::dragIntoAnotherBandMovesTheControlThereAndBack()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(bare()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerDocument *doc = w.document();
    trigger(w, "bandaCabeceraPagina");
    trigger(w, "bandaDetalle");
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), 1, QPointF(5, 2));
    // A second field stays behind in the detail band, so that undo can be seen to put the first
    // one back in front of it and not at the end.
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("CODIGO"), 1, QPointF(40, 2));

    // the first field goes up into the page header, 3 mm from its top
    const QPointF from = w.canvas()->mmToPixels(1, QPointF(6, 3));
    // The press is 1 mm right of and 1 mm below the field's corner at (5, 2). Released at (6, 4)
    // in the header, the field keeps that offset and its corner lands at (5, 3).
    drag(w.canvas(), from, w.canvas()->mmToPixels(0, QPointF(6, 4)));
    QCOMPARE(doc->layout().bands[0].items.size(), 1);
    QCOMPARE(doc->layout().bands[0].items[0].name, QStringLiteral("MRDBText1"));
    QCOMPARE(doc->layout().bands[0].items[0].geometry, QRectF(5, 3, 30, 5));
    QCOMPARE(doc->layout().bands[1].items.size(), 1);

    trigger(w, "deshacer");
    QCOMPARE(doc->layout().bands[0].items.size(), 0);
    QCOMPARE(doc->layout().bands[1].items[0].name, QStringLiteral("MRDBText1"));  // back in its place, first
    QCOMPARE(doc->layout().bands[1].items[0].geometry, QRectF(5, 2, 30, 5));
}

void tst_Designer::resizeHandleAndArrowKeysChangeTheGeometry()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(bare()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerDocument *doc = w.document();
    trigger(w, "bandaDetalle");
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), 0, QPointF(10, 2));
    // Counts from here, so that the band and the dropped field do not enter into the sum checked
    // after the resize and the arrow keys.
    const int before = doc->undoStack()->count();

    // bottom-right handle: 10 mm wider, 1 mm taller
    const QPointF corner = w.canvas()->itemRect(QStringLiteral("MRDBText1")).bottomRight();
    // Dragging the corner by 10 and 1 mm makes 30 x 5 into 40 x 6. The top-left corner stays where
    // it was.
    drag(w.canvas(), corner, corner + QPointF(px(w, 10), px(w, 1)));
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(10, 2, 40, 6));

    // three arrow presses make one undo step
    w.canvas()->setFocus();
    QTest::keyClick(w.canvas(), Qt::Key_Right);
    QTest::keyClick(w.canvas(), Qt::Key_Right);
    QTest::keyClick(w.canvas(), Qt::Key_Down);
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(12, 3, 40, 6));
    // One step for the resize and one for the three key presses together. Without the joining of
    // the key presses this would be four more steps and not two.
    QCOMPARE(doc->undoStack()->count(), before + 2);
    trigger(w, "deshacer");
    // A single undo takes back the whole run of arrow keys but leaves the resize in place.
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(10, 2, 40, 6));

    // a control cannot leave its band by the left edge
    QTest::keyClick(w.canvas(), Qt::Key_Left, Qt::NoModifier);
    // With the press above this makes 13 steps of 1 mm from a left edge at 10 mm, three more than
    // it takes to reach the band's edge. The surplus presses must leave the control at 0.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(w.canvas(), Qt::Key_Left);
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry.left(), 0.0);
}

void tst_Designer::alignmentToolsFollowTheFirstSelected_data()
{
    // Each row names an action and the rectangle the second control should have after it. The
    // first control is the reference and has to stay as it is.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QRectF>("expected");
    // the first selected is at (10, 2) 30 x 5; the second at (50, 4) 20 x 2
    QTest::newRow("left edges line up") << "alinearIzquierda" << QRectF(10, 4, 20, 2);
    // The reference ends at 10 + 30 = 40, so a control 20 wide starts at 20.
    QTest::newRow("right edges line up") << "alinearDerecha" << QRectF(20, 4, 20, 2);
    QTest::newRow("tops line up") << "alinearArriba" << QRectF(50, 2, 20, 2);
    // The reference ends at 2 + 5 = 7, so a control 2 high has its top at 5.
    QTest::newRow("bottoms line up") << "alinearAbajo" << QRectF(50, 5, 20, 2);
    // The reference's middle lies at 2 + 2.5 = 4.5, and half of the 2 mm height above that is 3.5.
    // The result is not a whole mm, so alignment must not be rounded to the grid.
    QTest::newRow("vertical centres line up") << "centrarVertical" << QRectF(50, 3.5, 20, 2);
    // The reference's middle lies at 10 + 15 = 25, and 25 less half of 20 gives 15.
    QTest::newRow("horizontal centres line up") << "centrarHorizontal" << QRectF(15, 4, 20, 2);
    QTest::newRow("same width keeps the position") << "mismoAncho" << QRectF(50, 4, 30, 2);
    QTest::newRow("same height keeps the position") << "mismoAlto" << QRectF(50, 4, 20, 5);
    QTest::newRow("same size") << "mismoTamano" << QRectF(50, 4, 30, 5);
}

void tst_Designer::alignmentToolsFollowTheFirstSelected()
{
    QFETCH(QString, action);
    QFETCH(QRectF, expected);
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    // The layout is given as text, so that both rectangles are known exactly and no drop or grid
    // step takes part in them.
    QVERIFY(w.loadBlob("object R: TMRReport\n"
                       "  object D: TMRBand\n    BandType = rbDetail\n    Height = 12\n"
                       "    object A: TMRLabel\n      Left = 10\n      Top = 2\n      Width = 30\n      Height = 5\n    end\n"
                       "    object B: TMRLabel\n      Left = 50\n      Top = 4\n      Width = 20\n      Height = 2\n    end\n"
                       "  end\nend\n"));
    w.document()->selectItems({QStringLiteral("A"), QStringLiteral("B")});
    // The temporary byte array lives until the call has ended, so the pointer passed to trigger
    // stays valid while it is used.
    trigger(w, action.toLatin1().constData());
    QCOMPARE(w.document()->item(QStringLiteral("B"))->geometry, expected);
    QCOMPARE(w.document()->item(QStringLiteral("A"))->geometry, QRectF(10, 2, 30, 5));
    trigger(w, "deshacer");
    // Undo has to restore the rectangle exactly, including for the rows that change the size as
    // well as for those that move the control.
    QCOMPARE(w.document()->item(QStringLiteral("B"))->geometry, QRectF(50, 4, 20, 2));
}

void tst_Designer::pastedControlsGetFreeNamesAndDoNotHideTheOriginals()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob("object R: TMRReport\n"
                       "  object D: TMRBand\n    BandType = rbDetail\n    Height = 12\n"
                       "    object Nombre: TMRDBText\n      Left = 10\n      Top = 2\n      Width = 30\n      Height = 5\n"
                       "      DataSet = 'qClientes'\n      DataField = 'NOMBRE'\n      Font.Style = [fsItalic]\n    end\n"
                       "  end\n"
                       "  object S: TMRBand\n    BandType = rbSummary\n    Height = 12\n  end\nend\n"));
    DesignerDocument *doc = w.document();
    doc->selectItems({QStringLiteral("Nombre")});
    trigger(w, "copiar");
    trigger(w, "pegar");
    QCOMPARE(doc->layout().bands[0].items.size(), 2);
    // A copy by value, so it can still be read after the edits below change the band's list of
    // controls.
    const ReportItem copy = doc->layout().bands[0].items[1];
    // The new name is made from the kind of control, with the first free number, and not from the
    // name of the original.
    QCOMPARE(copy.name, QStringLiteral("MRDBText1"));
    QCOMPARE(copy.dataField, QStringLiteral("NOMBRE"));
    QVERIFY(copy.font && copy.font->italic);
    // In the band of the original the copy is shifted by 2 mm both ways, from (10, 2) to (12, 4),
    // so that it does not cover it.
    QCOMPARE(copy.geometry, QRectF(12, 4, 30, 5));
    QCOMPARE(doc->selectedItems(), QStringList{QStringLiteral("MRDBText1")});

    // into another band it keeps its place
    doc->selectBand(QStringLiteral("S"));
    // The clipboard still holds the original control, so the copy lands at (10, 2) and not at the
    // shifted place of the first copy. MRDBText1 is taken by now, and the name goes on to
    // MRDBText2.
    trigger(w, "pegar");
    QCOMPARE(doc->layout().bands[1].items.size(), 1);
    QCOMPARE(doc->layout().bands[1].items[0].name, QStringLiteral("MRDBText2"));
    QCOMPARE(doc->layout().bands[1].items[0].geometry, QRectF(10, 2, 30, 5));

    // Pasting leaves the new control selected, so cutting takes away just that one.
    trigger(w, "cortar");
    QCOMPARE(doc->layout().bands[1].items.size(), 0);
}

void tst_Designer::rubberBandSelectsWhatItTouches()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob("object R: TMRReport\n"
                       "  object D: TMRBand\n    BandType = rbDetail\n    Height = 20\n"
                       "    object A: TMRLabel\n      Left = 10\n      Top = 2\n      Width = 10\n      Height = 5\n    end\n"
                       "    object B: TMRLabel\n      Left = 30\n      Top = 2\n      Width = 10\n      Height = 5\n    end\n"
                       "    object C: TMRLabel\n      Left = 60\n      Top = 12\n      Width = 10\n      Height = 5\n    end\n"
                       "  end\nend\n"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerCanvas *c = w.canvas();
    // The drag starts on empty band, which opens a selection frame instead of moving a control.
    // The frame ends at 35 mm, halfway through B (30 to 40), so being touched is enough; C starts
    // at 60 and stays out.
    drag(c, c->mmToPixels(0, QPointF(5, 1)), c->mmToPixels(0, QPointF(35, 8)));
    QCOMPARE(w.document()->selectedItems(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Ctrl-click adds one more; a second Ctrl-click takes it away again
    QTest::mouseClick(c, Qt::LeftButton, Qt::ControlModifier, centre(w, QStringLiteral("C")).toPoint());
    QCOMPARE(w.document()->selectedItems().size(), 3);
    // Waits until the double-click time has passed, so that the next click is not taken for the
    // second half of a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(c, Qt::LeftButton, Qt::ControlModifier, centre(w, QStringLiteral("A")).toPoint());
    // The others keep the order in which they were selected. That order matters, since its first
    // entry is the reference for the alignment tools.
    QCOMPARE(w.document()->selectedItems(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    QVERIFY(w.action(QStringLiteral("alinearIzquierda"))->isEnabled());
}

void tst_Designer::renamingABandKeepsTheBandsThatNameIt()
{
    DesignerWindow w(DesignerSettings::listings(), nullptr, nullptr);
    // By index: Grupo is 0, D is 1, PieGrupo is 2, Lineas is 3 and Series is 4. Grupo names its
    // footer and Series names its master, and those are the two references followed below.
    QVERIFY(w.loadBlob("object R: TMRReport\n"
                       "  object Grupo: TMRGroup\n    Height = 6\n    Expression = 'LOCALIDAD'\n    FooterBand = 'PieGrupo'\n  end\n"
                       "  object D: TMRBand\n    BandType = rbDetail\n    Height = 5\n  end\n"
                       "  object PieGrupo: TMRBand\n    BandType = rbGroupFooter\n    Height = 6\n  end\n"
                       "  object Lineas: TMRSubDetail\n    Height = 5\n    DataSet = 'qLineas'\n  end\n"
                       "  object Series: TMRSubDetail\n    Height = 5\n    DataSet = 'qSeries'\n    Master = 'Lineas'\n  end\nend\n"));
    DesignerDocument *doc = w.document();
    doc->selectBand(QStringLiteral("Lineas"));
    QVERIFY(edit(w, QStringLiteral("Name"), QStringLiteral("LineasPedido")));
    QCOMPARE(doc->layout().bands[4].masterBand, QStringLiteral("LineasPedido"));  // the nested sub-detail follows
    trigger(w, "deshacer");
    QCOMPARE(doc->layout().bands[4].masterBand, QStringLiteral("Lineas"));
    doc->selectBand(QStringLiteral("Series"));
    // An empty text is a valid value for Master and clears the reference.
    QVERIFY(edit(w, QStringLiteral("Master"), QString()));  // and the inspector sets it
    QCOMPARE(doc->layout().bands[4].masterBand, QString());
    trigger(w, "deshacer");
    doc->selectBand(QStringLiteral("PieGrupo"));
    QVERIFY(edit(w, QStringLiteral("Name"), QStringLiteral("PieLocalidad")));
    QCOMPARE(doc->layout().bands[0].footerBand, QStringLiteral("PieLocalidad"));
    // A stack of undo steps drops its undone steps when a new one is pushed, so the rename of the
    // footer is the one step left.
    QCOMPARE(doc->undoStack()->count(), 1);  // the undone edits above are gone
    // The rename and the corrected reference are one step: a single undo gives back both the
    // band's name and the group's link to it.
    trigger(w, "deshacer");
    QCOMPARE(doc->layout().bands[0].footerBand, QStringLiteral("PieGrupo"));
    QCOMPARE(doc->layout().bands[2].name, QStringLiteral("PieGrupo"));
}

void tst_Designer::inspectorRefusesWhatWouldBreakTheLayout_data()
{
    // A row with an empty message expects a notice whose full wording is not fixed; the test then
    // just looks for the name of the missing field in it.
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("a name another control has") << "Name" << QVariant(QStringLiteral("Codigo"))
                                                << "Ya existe un componente llamado \"Codigo\".";
    // The band is called D. Names are compared without regard to case, and bands and controls
    // share one set of names, so a control cannot be called d.
    QTest::newRow("a band's name") << "Name" << QVariant(QStringLiteral("d")) << "Ya existe un componente llamado \"d\".";
    QTest::newRow("a name with a blank") << "Name" << QVariant(QStringLiteral("Mi campo"))
                                         << "\"Mi campo\" no es un nombre válido: use letras, dígitos y \"_\", sin empezar por un dígito.";
    // A control has to have some width, so zero is refused and not taken as a way to hide it.
    QTest::newRow("a width of zero") << "Width" << QVariant(0.0) << "Valor no válido para Width.";
    QTest::newRow("a print condition on a field nobody offers") << "PrintWhen" << QVariant(QStringLiteral("qClientes.DEUDA > 0"))
                                                                << "";
}

void tst_Designer::inspectorRefusesWhatWouldBreakTheLayout()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QStringList notices;
    // Collects the messages for the user, so that the number and the wording of the refusals can
    // be checked.
    w.setNotifier([&](const QString &t) { notices.append(t); });
    QVERIFY(w.loadBlob("object R: TMRReport\n  DataSet = 'qClientes'\n"
                       "  object D: TMRBand\n    BandType = rbDetail\n    Height = 12\n"
                       "    object Nombre: TMRDBText\n      Left = 10\n      Top = 2\n      Width = 30\n      Height = 5\n    end\n"
                       "    object Codigo: TMRDBText\n      Left = 50\n      Top = 2\n      Width = 30\n      Height = 5\n    end\n"
                       "  end\nend\n"));
    const QByteArray before = w.document()->layout().write();
    w.document()->selectItems({QStringLiteral("Nombre")});
    // A refused value makes setData return false. Since edit also returns false for an unknown
    // property, the notice counted next shows that the value was really looked at.
    QVERIFY(!edit(w, property, value));
    QCOMPARE(notices.size(), 1);
    if (message.isEmpty())
        QVERIFY2(notices.first().contains(QStringLiteral("DEUDA")), qPrintable(notices.first()));
    else
        QCOMPARE(notices.first(), message);
    // A refusal must leave no trace: the written layout is the same, and no empty step stands on
    // the undo stack.
    QCOMPARE(w.document()->layout().write(), before);
    QCOMPARE(w.document()->undoStack()->count(), 0);
}

void tst_Designer::expressionEditorChecksTheFieldsItNames_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("valid");
    QTest::newRow("a field of an offered dataset") << "qClientes.SALDO * 2" << true;
    // SALDO without a dataset is looked up in the master dataset, which the test gives to the
    // dialog as qClientes.
    QTest::newRow("a bare name is a field of the master") << "SUM(SALDO)" << true;
    QTest::newRow("field names ignore case") << "UPPER(qclientes.localidad)" << true;
    QTest::newRow("a field the dataset lacks") << "qClientes.DEUDA + 1" << false;
    QTest::newRow("a dataset nobody offers") << "qProveedores.NOMBRE" << false;
    QTest::newRow("an unbalanced bracket") << "(qClientes.SALDO + 1" << false;
    QTest::newRow("a misspelt function") << "UPPPER(qClientes.NOMBRE)" << false;
    // The number of arguments is checked along with the names, so a call that could only fail
    // while printing is already refused in the editor.
    QTest::newRow("a function given too many arguments") << "TRIM(qClientes.NOMBRE, 2)" << false;
}

void tst_Designer::expressionEditorChecksTheFieldsItNames()
{
    QFETCH(QString, expression);
    QFETCH(bool, valid);
    Offered offered;
    FieldCatalog catalog(&offered.registry, nullptr, true);
    ExpressionDialog dialog(&catalog, catalog.offeredNames(), QStringLiteral("qClientes"));
    dialog.setExpression(expression);
    // open returns at once, where exec would wait for the user, so the test can go on and work the
    // dialog.
    dialog.open();
    QCOMPARE(dialog.check(), valid);
    // accept makes the check again by itself. With a wrong expression it does not close the
    // dialog, and the result stays other than Accepted.
    dialog.accept();
    QCOMPARE(dialog.result() == QDialog::Accepted, valid);
    QCOMPARE(dialog.isVisible(), !valid);  // a wrong expression keeps the editor open
    if (valid)
        QCOMPARE(dialog.message(), QStringLiteral("Expresión correcta."));
    else
        QVERIFY(!dialog.message().isEmpty() && dialog.message() != QStringLiteral("Expresión correcta."));
}

void tst_Designer::calculatedFieldIsPlacedWithItsCheckedExpression()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob("object R: TMRReport\n  DataSet = 'qClientes'\n"
                       "  object D: TMRBand\n    BandType = rbSummary\n    Height = 12\n  end\nend\n"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The dialog comes first and the placing second: the action returns with the dialog open,
    // accepting it arms the insert tool, and the click on the canvas then puts the control down.
    trigger(w, "campoCalculado");
    ExpressionDialog *dialog = w.expressionDialog();
    QVERIFY(dialog);
    dialog->setExpression(QStringLiteral("SUM(qClientes.SALDO)"));
    dialog->accept();
    QTest::mouseClick(w.canvas(), Qt::LeftButton, {}, (w.canvas()->mmToPixels(0, QPointF(150, 3)) + QPointF(0.5, 0.5)).toPoint());
    const ReportItem *it = w.document()->item(QStringLiteral("MRExpr1"));
    QVERIFY(it);
    QCOMPARE(it->expression, QStringLiteral("SUM(qClientes.SALDO)"));
    QCOMPARE(it->geometry.topLeft(), QPointF(150, 3));

    // editing it again goes through the same checks and is one undo step
    trigger(w, "editarExpresion");
    // Runs the event loop while it waits, so the test does not depend on the editor being there
    // the moment the action returns.
    QTRY_VERIFY(w.expressionDialog());
    w.expressionDialog()->setExpression(QStringLiteral("SUM(qClientes.SALDO) / 2"));
    w.expressionDialog()->accept();
    QCOMPARE(w.document()->item(QStringLiteral("MRExpr1"))->expression, QStringLiteral("SUM(qClientes.SALDO) / 2"));
    // A single undo brings back the earlier expression, and the control itself stays where it was
    // placed.
    trigger(w, "deshacer");
    QCOMPARE(w.document()->item(QStringLiteral("MRExpr1"))->expression, QStringLiteral("SUM(qClientes.SALDO)"));
}

void tst_Designer::fieldListIsSortedAndTreeFollowsTheSelection()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(bare()));
    QTreeWidget *panel = w.dataSetPanel();
    QCOMPARE(panel->topLevelItemCount(), 2);
    QCOMPARE(panel->topLevelItem(0)->text(0), QStringLiteral("tEmpresas"));  // datasets in the order offered
    QTreeWidgetItem *clientes = panel->topLevelItem(1);
    QStringList fields;
    for (int i = 0; i < clientes->childCount(); ++i)
        fields.append(clientes->child(i)->text(0));
    // The dataset has its fields in the order NOMBRE, CODIGO, SALDO, LOCALIDAD, so this order can
    // come from sorting alone.
    QCOMPARE(fields, (QStringList{QStringLiteral("CODIGO"), QStringLiteral("LOCALIDAD"), QStringLiteral("NOMBRE"), QStringLiteral("SALDO")}));

    // what a drag from the list carries is what the canvas takes
    const QModelIndex codigo = panel->model()->index(0, 0, panel->model()->index(1, 0));
    // mimeData returns a new object that the caller owns, hence the smart pointer.
    std::unique_ptr<QMimeData> dragged(panel->model()->mimeData({codigo}));
    QVERIFY(dragged);
    QCOMPARE(dragged->text(), QStringLiteral("qClientes.CODIGO"));
    std::unique_ptr<QMimeData> expected(DataSetPanel::fieldMimeData(QStringLiteral("qClientes"), QStringLiteral("CODIGO")));
    // Compares just the format that the canvas reads, so both ways of making the data have to
    // encode dataset and field alike.
    QCOMPARE(dragged->data(DesignerCanvas::fieldMimeType()), expected->data(DesignerCanvas::fieldMimeType()));
    // a dataset itself does not drag
    QVERIFY(!panel->model()->mimeData({panel->model()->index(1, 0)}));

    trigger(w, "bandaDetalle");
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("CODIGO"), 0, QPointF(0, 0));
    QList<QTreeWidgetItem *> chosen = w.layoutTree()->selectedItems();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first()->text(0), QStringLiteral("MRDBText1: TMRDBText"));
    // choosing the band in the tree selects it in the designer
    w.layoutTree()->clearSelection();
    // The parent of the control's entry is its band. Selecting it in the tree must reach the
    // document, and must also drop the earlier selection of the control there.
    chosen.first()->parent()->setSelected(true);
    QCOMPARE(w.document()->selectedBand(), QStringLiteral("MRBand1"));
    QVERIFY(w.document()->selectedItems().isEmpty());
}

void tst_Designer::aSecondDetailBandIsRefused()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QStringList notices;
    w.setNotifier([&](const QString &t) { notices.append(t); });
    QVERIFY(w.loadBlob(bare()));
    trigger(w, "bandaDetalle");
    trigger(w, "bandaDetalle");
    // The refusal is a notice, not a silent no-op, and it leaves the single detail band in place.
    QCOMPARE(w.document()->layout().bands.size(), 1);
    QCOMPARE(notices, QStringList{QStringLiteral("El informe ya tiene una banda de tipo \"Detalle\".")});
    // groups may repeat: their headers stack above the detail band, their footers below it
    QStringList expressions{QStringLiteral("qClientes.NOMBRE"), QStringLiteral("qClientes.CODIGO")};
    // Hands out one expression for each group added. The list holds two, which is just enough for
    // the two triggers below.
    w.setGroupExpressionChooser([&] { return expressions.takeFirst(); });
    trigger(w, "bandaCabeceraGrupo");
    trigger(w, "bandaCabeceraGrupo");
    // Each group brings a header and a footer, so two groups and the detail band make five.
    QCOMPARE(w.document()->layout().bands.size(), 5);
    QCOMPARE(w.document()->layout().bands[2].kind, BandKind::Detail);
    QList<BandKind> order;
    // printOrder gives indexes into the layout's bands, so the kind has to be looked up through
    // them.
    for (int b : w.document()->printOrder())
        order.append(w.document()->layout().bands[b].kind);
    QCOMPARE(order, (QList<BandKind>{BandKind::GroupHeader, BandKind::GroupHeader, BandKind::Detail, BandKind::GroupFooter,
                                     BandKind::GroupFooter}));
    // the inner group (the second) closes first
    const QList<int> &o = w.document()->printOrder();
    // In printing order o[0] and o[1] are the headers, o[2] the detail band, and o[3] and o[4] the
    // footers. The second header is the inner one, so its footer must be the first after the
    // detail band.
    QCOMPARE(w.document()->layout().bands[o[1]].footerBand, w.document()->layout().bands[o[3]].name);
}

void tst_Designer::foreignTextIsRefusedAndTheLayoutKept()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(readFile(QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2"))));
    int loads = 0;
    // Installed after the first load, so the counter sees just the attempt below. A refused load
    // must not run the hook.
    w.setAfterLoad([&](DesignerWindow &) { ++loads; });
    QString error;
    // The text is a well-formed object, but its root is not a report. That has to be told as an
    // unknown format, and the layout already open must stay as it was.
    QVERIFY(!w.loadBlob("object Form1: TForm1\n  Caption = 'x'\nend\n", &error));
    QCOMPARE(error, QStringLiteral("El formato del listado no es reconocido por este programa."));
    QCOMPARE(w.document()->layout().write(), readFile(QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2")));
    QCOMPARE(loads, 0);
}

// The caller's after-load hook sees every load: with the export flag it writes the stored
// layout to the file; with the import flag it replaces it by the file's layout.
void tst_Designer::afterLoadHookExportsAndImports()
{
    Offered offered;
    const QByteArray stored = readFile(QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2"));
    const QString file = m_dir.filePath(QStringLiteral("exportado.QR2"));
    {
        // The first window exports the stored layout, and the second one, below, imports that
        // file. The order of the two blocks matters.
        DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
        w.setAfterLoad([&](DesignerWindow &d) { QVERIFY(d.saveFile(file)); });
        QVERIFY(w.loadBlob(stored));
        // The file already exists when loadBlob returns, so the hook has run inside the load.
        QCOMPARE(readFile(file), stored);
    }
    {
        DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
        int loads = 0;
        // The hook loads a file itself. The false argument keeps that inner load from calling the
        // hook again, which would go round without end; the count of 1 checks it.
        w.setAfterLoad([&](DesignerWindow &d) {
            ++loads;
            QString error;
            QVERIFY2(d.loadFile(file, &error, false), qPrintable(error));
        });
        QVERIFY(w.loadBlob("object Viejo: TMRReport\nend\n"));
        QCOMPARE(loads, 1);
        // The report called Viejo has been replaced by the one from the file, and its two bands
        // are there.
        QCOMPARE(w.document()->layout().name, QStringLiteral("Informe"));
        QCOMPARE(w.document()->layout().bands.size(), 2);
        // Replacing the layout during a load is part of the load, so there must be nothing for the
        // user to undo.
        QVERIFY(!w.document()->undoStack()->canUndo());
    }
}

void tst_Designer::previewShowsTheOfferedData()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(readFile(QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2"))));
    std::shared_ptr<const PreparedPages> shown;
    keepPreview(w, shown);
    trigger(w, "vistaPrevia");
    // The handler has been called by the time the action returns, so the pages can be read without
    // waiting.
    QVERIFY(shown);
    QCOMPARE(shown->pageCount(), 1);
    QStringList texts;
    for (const TextRun &r : shown->textRuns(0))
        texts.append(r.text);
    // The label in the page header prints once, and then comes one line for each customer in the
    // order of the rows.
    QCOMPARE(texts, (QStringList{QStringLiteral("Nombre"), QStringLiteral("Ana Núñez"), QStringLiteral("Luis Ortega")}));

    // a layout that cannot run says why instead of showing pages
    QStringList notices;
    w.setNotifier([&](const QString &t) { notices.append(t); });
    shown.reset();
    // The layout still names qClientes, but nothing offers it any more. The preview has to end
    // with one notice and hand over no pages.
    offered.registry.clear();
    trigger(w, "vistaPrevia");
    QVERIFY(!shown);
    QCOMPARE(notices.size(), 1);
}

void tst_Designer::settingsGiveTheCaptions()
{
    DesignerWindow listings(DesignerSettings::listings(), nullptr, nullptr);
    DesignerWindow forms(DesignerSettings::forms(), nullptr, nullptr);
    // The two settings differ in what the user sees, and the window takes its title from them.
    QCOMPARE(listings.windowTitle(), QStringLiteral("Edición Listado"));
    QCOMPARE(forms.windowTitle(), QStringLiteral("Edición Formulario"));
    QCOMPARE(DesignerSettings::listings().defaultSuffix, QStringLiteral("QR2"));
    // without a database there is no "Consultas"
    QVERIFY(!listings.action(QStringLiteral("nuevaConsulta"))->isEnabled());
}

void tst_Designer::pageSetupIsOneUndoStep()
{
    DesignerWindow w(DesignerSettings::listings(), nullptr, nullptr);
    QVERIFY(w.loadBlob(bare()));
    trigger(w, "prepararPagina");
    // The dialog is a child of the window and is open once the action returns, so it can be found
    // and filled in here.
    auto *dialog = w.findChild<QDialog *>();
    QVERIFY(dialog);
    // The boxes are found by object name, so renaming one in the dialog breaks this test and not
    // the compiler.
    dialog->findChild<QComboBox *>(QStringLiteral("papel"))->setCurrentText(QStringLiteral("A3"));
    dialog->findChild<QComboBox *>(QStringLiteral("orientacion"))->setCurrentIndex(1);
    dialog->accept();
    const PageSetup &page = w.document()->layout().page;
    QCOMPARE(page.paper, QStringLiteral("A3"));
    // Upright A3 is 297 x 420 mm; landscape swaps the two sides.
    QCOMPARE(page.pageSize(), QSizeF(420, 297));
    // the canvas follows: a landscape A3 band is 400 mm wide between the default margins
    trigger(w, "bandaDetalle");
    // The margins take 20 of the 420 mm. The band's width on the canvas is worked out from the
    // page, so it changes without a reload.
    QCOMPARE(w.canvas()->bandRect(0).width(), px(w, 400));
    // The first undo takes away the band, the second the page setup. Paper and orientation come
    // back together, since accepting the dialog made one step of them.
    trigger(w, "deshacer");
    trigger(w, "deshacer");
    QCOMPARE(w.document()->layout().page.paper, QStringLiteral("A4"));
    QCOMPARE(w.document()->layout().page.orientation, Orientation::Portrait);
}

void tst_Designer::openingAFileRunsTheAfterLoadHook()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    int loads = 0;
    // Set after the first load, so that just the opened file is counted.
    w.setAfterLoad([&](DesignerWindow &) { ++loads; });
    // Opening asks the chooser with save as false, so the golden file is given in that case and no
    // name for saving.
    w.setFileChooser([](bool save) { return save ? QString() : QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2"); });
    trigger(w, "abrir");
    // A file opened by the user runs the hook, whereas the loadFile call made inside a hook can
    // switch it off.
    QCOMPARE(loads, 1);
    QCOMPARE(w.document()->layout().title, QStringLiteral("Clientes"));
    // the blob is not touched until "Guardar"
    QVERIFY(!w.blobSaved());
    QVERIFY(w.blob().isEmpty());
}

void tst_Designer::aNewLabelOpensItsCaptionForTyping()
{
    DesignerWindow w(DesignerSettings::listings(), nullptr, nullptr);
    QVERIFY(w.loadBlob(bare()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    trigger(w, "bandaTitulo");
    trigger(w, "insertarEtiqueta");
    // Placing the label selects it, moves the inspector to its caption and opens the editor there.
    // The test has clicked on the canvas, yet the keyboard focus ends in the inspector.
    QTest::mouseClick(w.canvas(), Qt::LeftButton, {}, (w.canvas()->mmToPixels(0, QPointF(5, 2)) + QPointF(0.5, 0.5)).toPoint());
    QTableView *view = w.inspector()->view();
    QCOMPARE(view->currentIndex().row(), w.inspector()->model()->row(QStringLiteral("Caption")));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // Selects the caption the label starts with, so that the typed text replaces it and is not
    // added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Fecha:"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(w.document()->item(QStringLiteral("MRLabel1"))->caption, QStringLiteral("Fecha:"));  // the view commits queued

    // a window closed with an editor still open goes away cleanly (the editor commits as it dies)
    PropertyModel *model = w.inspector()->model();
    QCOMPARE(view->currentIndex(), model->index(model->row(QStringLiteral("Caption")), 1));  // kept across the change
    view->edit(view->currentIndex());
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    // This text is left uncommitted on purpose: the window is destroyed at the end of the function
    // while the editor is still open.
    qobject_cast<QLineEdit *>(QApplication::focusWidget())->setText(QStringLiteral("Hora:"));
}

void tst_Designer::consultasRefusesASyntaxErrorWithTheServerMessage()
{
    SessionCopy session;
    fb::Attachment &db = session.db;
    FirebirdQueryFactory factory(db);
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, &factory);
    QVERIFY(w.loadBlob(bare()));
    trigger(w, "nuevaConsulta");
    QueryDialog *dialog = w.queryDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    dialog->setSql(QStringLiteral("SELEC NOMBRE FROM EMPRESAS"));
    // Goes through the real button, so its connection to the dialog is tested as well as the check
    // behind it.
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    // A statement that the server refuses keeps the dialog open with the message in it, so the
    // user can correct the text.
    QVERIFY(dialog->isVisible());
    QVERIFY2(dialog->message().contains(QStringLiteral("Token unknown")), qPrintable(dialog->message()));
    QVERIFY2(dialog->message().contains(QStringLiteral("SELEC")), qPrintable(dialog->message()));
    QVERIFY(w.document()->layout().queries.isEmpty());

    // a statement that would write is refused before it runs
    dialog->setSql(QStringLiteral("DELETE FROM MONEDAS"));
    // The refusal has its own wording, which sets it apart from an error of the server: the
    // statement is turned down for its kind.
    QVERIFY(!dialog->test());
    QCOMPARE(dialog->message(), FirebirdQueryFactory::onlySelectMessage());
    dialog->reject();
    // The window lets go of a closed dialog once the event loop has run, hence the wait. The same
    // holds for the other waits on this pointer.
    QTRY_VERIFY(!w.queryDialog());
    QVERIFY(w.document()->layout().queries.isEmpty());
    // Giving up the dialog after failed attempts must leave no step behind.
    QVERIFY(!w.document()->undoStack()->canUndo());
}

void tst_Designer::consultasAddsAParameterisedQueryWhoseFieldsCanBeDropped()
{
    SessionCopy session;
    fb::Attachment &db = session.db;
    FirebirdQueryFactory factory(db);
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, &factory);
    QVERIFY(w.loadBlob(bare()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    trigger(w, "nuevaConsulta");
    QueryDialog *dialog = w.queryDialog();
    QVERIFY(dialog);
    dialog->setName(QStringLiteral("qMonedas"));
    dialog->setSql(QStringLiteral("SELECT CODIGO, NOMBRE FROM MONEDAS WHERE IDMONEDAS > :Desde ORDER BY CODIGO"));
    // The parameter takes its value from a field of an offered dataset. IDEMPRESAS is 1 there, so
    // the query reads the currencies whose id is greater than 1.
    dialog->setParameters({{QStringLiteral("Desde"), QStringLiteral("tEmpresas.IDEMPRESAS")}});
    // test runs the statement, and from that the dialog learns the field names checked on the next
    // line.
    QVERIFY2(dialog->test(), qPrintable(dialog->message()));
    QCOMPARE(dialog->fieldNames(), (QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}));
    dialog->accept();
    QTRY_VERIFY(!w.queryDialog());
    QCOMPARE(w.document()->layout().queries.size(), 1);
    // A copy, because the query in the layout is renamed and restored below, while its text and
    // parameters are still needed at the end.
    const LayoutQuery q = w.document()->layout().queries.first();
    QCOMPARE(q.name, QStringLiteral("qMonedas"));
    QCOMPARE(q.parameters.size(), 1);
    QCOMPARE(q.parameters.first().source, QStringLiteral("tEmpresas.IDEMPRESAS"));

    // its fields join the dataset list and drop like any other
    QVERIFY(w.dataSetPanel()->fieldItem(QStringLiteral("qMonedas"), QStringLiteral("NOMBRE")));
    trigger(w, "bandaTitulo");
    dropField(w, QStringLiteral("qMonedas"), QStringLiteral("NOMBRE"), 0, QPointF(0, 0));
    QCOMPARE(w.document()->item(QStringLiteral("MRDBText1"))->dataSet, QStringLiteral("qMonedas"));

    // renamed in "Consultas", the controls that read it follow
    w.document()->selectQuery(QStringLiteral("qMonedas"));
    trigger(w, "modificarConsulta");
    QVERIFY(w.queryDialog());
    w.queryDialog()->setName(QStringLiteral("qDivisas"));
    w.queryDialog()->accept();
    QTRY_VERIFY(!w.queryDialog());
    QCOMPARE(w.document()->layout().queries.first().name, QStringLiteral("qDivisas"));
    // The control names its dataset by text, so renaming the query has to rewrite that reference
    // as well. One undo then reverts both.
    QCOMPARE(w.document()->item(QStringLiteral("MRDBText1"))->dataSet, QStringLiteral("qDivisas"));
    trigger(w, "deshacer");
    QCOMPARE(w.document()->item(QStringLiteral("MRDBText1"))->dataSet, QStringLiteral("qMonedas"));
    QCOMPARE(w.document()->layout().queries.first().name, QStringLiteral("qMonedas"));

    // saved and loaded again, the query keeps its text and its fields are learnt from the database
    const QByteArray text = w.document()->layout().write();
    // A second window with the same database starts from the saved text alone, so nothing known to
    // the first window can help it.
    DesignerWindow again(DesignerSettings::listings(), &offered.registry, &factory);
    QVERIFY(again.loadBlob(text));
    QCOMPARE(again.document()->layout().queries.first().sql, q.sql);
    QVERIFY(again.dataSetPanel()->fieldItem(QStringLiteral("qMonedas"), QStringLiteral("CODIGO")));

    // the preview runs it: the title shows its first row
    QString error;
    std::shared_ptr<const PreparedPages> pages = again.preparePages(&error);
    QVERIFY2(pages, qPrintable(error));
    // Opens the same query directly with the value 1 that the parameter should have had, to show
    // that the database does return a row for it.
    std::unique_ptr<DataSet> direct = factory.open(q, {{QStringLiteral("Desde"), 1}}, &error);
    QVERIFY2(direct && direct->first(), qPrintable(error));
    // A title band prints once, so its single field gives one text: the first row in the order of
    // CODIGO.
    QCOMPARE(pages->textRuns(0).size(), 1);
    QCOMPARE(pages->textRuns(0).first().text, QStringLiteral("Dólar estadounidense"));
}


namespace {

// Groups and listings with a group: customers by town.
struct Towns : Offered {
    Towns()
    {
        // The base constructor has already added its rows. They are replaced so that customers of
        // one town stand next to each other, since a group ends when its expression changes from
        // one row to the next.
        clientes.clearRows();
        clientes.addRow({QStringLiteral("Ana Núñez"), 1, 120.5, QStringLiteral("León")});
        clientes.addRow({QStringLiteral("Eva Gil"), 3, 10.0, QStringLiteral("León")});
        clientes.addRow({QStringLiteral("Luis Ortega"), 2, -3.0, QStringLiteral("Ávila")});
    }
};

// Gives a label 30 x 5 mm at the top of its band, for tests in which just the caption matters.
ReportItem labelIn(const QString &name, const QString &caption, double x = 0)
{
    return ReportItem::label(name, QRectF(x, 0, 30, 5), caption);
}

} // namespace

void tst_Designer::aNewListingOpensWithPageHeaderDetailAndPageFooter()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    // An empty blob means a new listing, which starts with three bands. The bands of bare() are
    // none, and the tests that use it count on that.
    QVERIFY(w.loadBlob(QByteArray()));
    const Layout &l = w.document()->layout();
    QCOMPARE(l.bands.size(), 3);
    QCOMPARE(l.bands[0].kind, BandKind::PageHeader);
    QCOMPARE(l.bands[1].kind, BandKind::Detail);
    QCOMPARE(l.bands[2].kind, BandKind::PageFooter);
    // The bands of a new listing are not a change made by the user, so closing it at once should
    // find nothing to save.
    QVERIFY(w.document()->undoStack()->isClean());
    QVERIFY(w.bandProblems().isEmpty());
}

void tst_Designer::aGroupAddedWithItsExpressionPrintsHeaderAndFooter()
{
    Towns offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    DesignerDocument *doc = w.document();
    QVERIFY(edit(w, QStringLiteral("DataSet"), QStringLiteral("qClientes")));
    QStringList notices;
    w.setNotifier([&](const QString &t) { notices.append(t); });

    // the expression must name fields that exist: nothing is added otherwise
    const int steps = doc->undoStack()->count();
    // An empty expression and one with an unknown field are both refused, each with a notice of
    // its own, and the three bands stay as they are.
    QVERIFY(!w.addGroup(QString()));
    QVERIFY(!w.addGroup(QStringLiteral("PROVINCIA")));
    QCOMPARE(notices.size(), 2);
    QVERIFY2(notices[1].contains(QStringLiteral("PROVINCIA")), qPrintable(notices[1]));
    QCOMPARE(doc->layout().bands.size(), 3);

    // the Bands menu asks for the expression, then adds header and footer as one step
    w.setGroupExpressionChooser([] { return QStringLiteral("LOCALIDAD"); });
    trigger(w, "bandaCabeceraGrupo");
    // Header and footer are added by one command, so no undo can leave a header that names a
    // footer which is gone.
    QCOMPARE(doc->undoStack()->count(), steps + 1);
    const Layout &l = doc->layout();
    QCOMPARE(l.bands.size(), 5);
    const Band *header = nullptr;
    const Band *footer = nullptr;
    // Looks the two bands up by kind, because their places in the list depend on where the group
    // was inserted.
    for (const Band &b : l.bands) {
        if (b.kind == BandKind::GroupHeader)
            header = &b;
        if (b.kind == BandKind::GroupFooter)
            footer = &b;
    }
    QVERIFY(header && footer);
    QCOMPARE(header->groupExpression, QStringLiteral("LOCALIDAD"));
    QCOMPARE(header->footerBand, footer->name);
    // The header is left selected, so the inspector shows the group's expression right after it
    // has been added.
    QCOMPARE(doc->selectedBand(), header->name);
    QVERIFY(w.bandProblems().isEmpty());
    // printing order: page header, group header, detail, group footer, page footer
    QList<BandKind> order;
    for (int b : doc->printOrder())
        order.append(l.bands[b].kind);
    QCOMPARE(order, (QList<BandKind>{BandKind::PageHeader, BandKind::GroupHeader, BandKind::Detail, BandKind::GroupFooter,
                                     BandKind::PageFooter}));

    // The names are copied before the commands below change the layout; from here on the bands are
    // found by name and not through the pointers taken above.
    const QString headerName = header->name, footerName = footer->name;
    QUndoStack *stack = doc->undoStack();
    // The undo stack takes ownership of each command and carries it out as it is pushed.
    stack->push(new AddItemsCommand(doc, doc->bandIndex(headerName), {ReportItem::field(QStringLiteral("Pueblo"), QRectF(0, 0, 30, 5), QStringLiteral("qClientes"), QStringLiteral("LOCALIDAD"))}, QStringLiteral("t")));
    stack->push(new AddItemsCommand(doc, doc->bandIndex(footerName), {labelIn(QStringLiteral("Fin"), QStringLiteral("Fin de la localidad"))}, QStringLiteral("t")));
    // MRBand2 is the detail band of a new listing: page header, detail and page footer are named
    // in that order.
    stack->push(new AddItemsCommand(doc, doc->bandIndex(QStringLiteral("MRBand2")), {ReportItem::field(QStringLiteral("Nombre"), QRectF(10, 0, 40, 5), QStringLiteral("qClientes"), QStringLiteral("NOMBRE"))}, QStringLiteral("t")));

    std::shared_ptr<const PreparedPages> shown;
    keepPreview(w, shown);
    // The two refusals above are still in the list. They are cleared so that the check after the
    // preview sees just what the preview says.
    notices.clear();
    trigger(w, "vistaPrevia");
    QVERIFY(notices.isEmpty());
    QVERIFY(shown);
    QCOMPARE(shown->pageCount(), 1);
    // León opens the first group, with Ana and Eva in it and then its footer. The town changes
    // with Luis, so Ávila opens a second group, and the end of the data closes it.
    QCOMPARE(report::test::pageTexts(*shown, 0),
             (QStringList{QStringLiteral("León"), QStringLiteral("Ana Núñez"), QStringLiteral("Eva Gil"), QStringLiteral("Fin de la localidad"),
                          QStringLiteral("Ávila"), QStringLiteral("Luis Ortega"), QStringLiteral("Fin de la localidad")}));

    // one undo takes both bands away
    while (stack->index() > steps + 1)
        stack->undo();
    // The loop has removed the three added controls, so this undo is the one that takes back the
    // group itself.
    stack->undo();
    QCOMPARE(doc->layout().bands.size(), 3);
}

void tst_Designer::bandsThatCannotPrintAreNamedBeforeThePreview()
{
    Towns offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    QVERIFY(edit(w, QStringLiteral("DataSet"), QStringLiteral("qClientes")));
    QStringList notices;
    w.setNotifier([&](const QString &t) { notices.append(t); });
    std::shared_ptr<const PreparedPages> shown;
    keepPreview(w, shown);

    // a group footer with no header to print it
    w.document()->clearSelection();
    // With nothing selected there is no header for the new footer to belong to. The band is added
    // all the same and is reported as a problem.
    QVERIFY(w.addBand(BandKind::GroupFooter));
    const QString footer = w.document()->selectedBand();
    QVERIFY(w.document()->bandIndex(footer) >= 0);
    QCOMPARE(w.bandProblems().size(), 1);
    const QString problem = w.bandProblems().first();
    // The message has to name the band, its kind and what it lacks, so that the user can find it
    // among the others.
    QVERIFY2(problem.contains(footer) && problem.contains(QStringLiteral("Pie de grupo")) && problem.contains(QStringLiteral("cabecera")),
             qPrintable(problem));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("avisosBandas"))->text(), problem);
    trigger(w, "vistaPrevia");
    // The preview repeats the text that the window already shows, and does so once.
    QCOMPARE(notices, QStringList{problem});
    QVERIFY(shown);  // the rest still prints

    // a group header left without its expression names itself too, and the run does not go on
    Layout l = DesignerDocument::newListing();
    l.masterDataSet = QStringLiteral("qClientes");
    Band group = Band::make(BandKind::GroupHeader, QStringLiteral("Grupo"), 6);
    // Position 1 lies between the page header and the detail band, where a group header belongs.
    l.bands.insert(1, group);
    QVERIFY(w.loadBlob(l.write()));
    notices.clear();
    // Clears the pages of the first preview, so that the check below cannot be met by them.
    shown.reset();
    trigger(w, "vistaPrevia");
    QVERIFY(!shown);
    QVERIFY(!notices.isEmpty());
    QVERIFY2(notices.first().contains(QStringLiteral("La banda Grupo (Cabecera de grupo)")) && notices.first().contains(QStringLiteral("expresión")),
             qPrintable(notices.first()));

    // adding a footer while that header is selected ties the two
    w.document()->selectBand(QStringLiteral("Grupo"));
    QVERIFY(w.addBand(BandKind::GroupFooter));
    // The band is looked up afresh after the footer was added, instead of through a pointer from
    // before the change.
    const Band *header = w.document()->layout().band(QStringLiteral("Grupo"));
    QCOMPARE(header->footerBand, w.document()->selectedBand());
    QCOMPARE(w.bandProblems().size(), 1);  // the expression is still missing
}

void tst_Designer::bandsMenuOffersEveryKindAndTheCanvasShowsThemInPrintOrder()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerDocument *doc = w.document();
    // Pairs the name of each menu action with the kind of band it adds. A new kind of band needs a
    // row here and a new count below.
    const struct {
        const char *action;
        BandKind kind;
    } kinds[] = {{"bandaTitulo", BandKind::Title},           {"bandaCabeceraPagina", BandKind::PageHeader},
                 {"bandaCabeceraColumnas", BandKind::ColumnHeader}, {"bandaCabeceraGrupo", BandKind::GroupHeader},
                 {"bandaDetalle", BandKind::Detail},         {"bandaHija", BandKind::Child},
                 {"bandaCabeceraSubdetalle", BandKind::SubDetailHeader}, {"bandaSubdetalle", BandKind::SubDetail},
                 {"bandaPieSubdetalle", BandKind::SubDetailFooter}, {"bandaPieGrupo", BandKind::GroupFooter},
                 {"bandaResumen", BandKind::Summary},        {"bandaPiePagina", BandKind::PageFooter}};
    QCOMPARE(std::size(kinds), size_t(12));
    for (const auto &k : kinds) {
        QAction *a = w.action(QLatin1String(k.action));
        QVERIFY2(a, k.action);
        // The menu text may go on after the name of the kind, so just its beginning is compared.
        QVERIFY2(a->text().startsWith(bandKindText(k.kind)), k.action);
    }

    // a sub-detail gets its header and footer around it
    trigger(w, "bandaSubdetalle");
    const QString sub = doc->selectedBand();
    // The sub-detail band was left selected by the action above, and a footer added now is tied to
    // it.
    trigger(w, "bandaPieSubdetalle");
    const QString subFooter = doc->selectedBand();
    // Adding the footer has moved the selection to the footer. The sub-detail has to be selected
    // again, or the header would not find its band.
    doc->selectBand(sub);
    trigger(w, "bandaCabeceraSubdetalle");
    const QString subHeader = doc->selectedBand();
    QCOMPARE(doc->layout().band(sub)->headerBand, subHeader);
    QCOMPARE(doc->layout().band(sub)->footerBand, subFooter);

    // a child band under the page header, above everything else
    doc->selectBand(QStringLiteral("MRBand1"));
    trigger(w, "bandaHija");
    const QString child = doc->selectedBand();
    QCOMPARE(doc->layout().band(child)->parentBand, QStringLiteral("MRBand1"));
    trigger(w, "bandaTitulo");

    QStringList order;
    for (int b : doc->printOrder())
        order.append(bandKindText(doc->layout().bands[b].kind));
    // The bands were added in another order (sub-detail, its footer, its header, child, title), so
    // this sequence comes from their kinds and links and not from the clicks.
    QCOMPARE(order, (QStringList{QStringLiteral("Título"), QStringLiteral("Cabecera de página"), QStringLiteral("Banda hija"),
                                 QStringLiteral("Detalle"), QStringLiteral("Cabecera de subdetalle"), QStringLiteral("Subdetalle"),
                                 QStringLiteral("Pie de subdetalle"), QStringLiteral("Pie de página")}));
    // the canvas stacks them the same way down the page
    double last = -1;
    // Each band has to begin below the end of the one before it, so bands neither overlap nor
    // touch. Starting at -1 lets the first one begin at 0.
    for (int b : doc->printOrder()) {
        const QRectF r = w.canvas()->bandRect(b);
        QVERIFY2(r.top() > last, qPrintable(doc->layout().bands[b].name));
        last = r.bottom();
    }
}

void tst_Designer::deletingABandWithControlsAsksFirst()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    DesignerDocument *doc = w.document();
    QStringList questions;
    int answer = QMessageBox::No;
    // The answer is captured by reference, so the test can change it between one deletion and the
    // next.
    w.setQuestioner([&](const QString &t) {
        questions.append(t);
        return answer;
    });
    // Calls the canvas directly, without mime data or events, so the window does not have to be
    // shown. Band 1 of a new listing is the detail band.
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), 1, QPointF(5, 0));
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("CODIGO"), 1, QPointF(50, 0));
    const int steps = doc->undoStack()->count();

    doc->selectBand(QStringLiteral("MRBand2"));
    trigger(w, "borrarBanda");
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions[0].contains(QStringLiteral("MRBand2")) && questions[0].contains(QStringLiteral("2 controles")), qPrintable(questions[0]));
    QCOMPARE(doc->layout().bands.size(), 3);
    // Answering no must not leave a step that does nothing on the undo stack.
    QCOMPARE(doc->undoStack()->count(), steps);

    answer = QMessageBox::Yes;
    trigger(w, "borrarBanda");
    QCOMPARE(questions.size(), 2);
    QCOMPARE(doc->layout().bands.size(), 2);
    trigger(w, "deshacer");
    QCOMPARE(doc->layout().bands.size(), 3);
    // The controls were deleted with their band, so the same single undo has to bring them back.
    QCOMPARE(doc->layout().bands[1].items.size(), 2);

    // an empty band goes without a question
    doc->selectBand(QStringLiteral("MRBand3"));
    trigger(w, "borrarBanda");
    // The count has not moved since the second question: an empty band raised none.
    QCOMPARE(questions.size(), 2);
    QCOMPARE(doc->layout().bands.size(), 2);
}

void tst_Designer::aPictureFromAFileAndTheCompanyLogoPrint()
{
    SessionCopy session;
    fb::Attachment &db = session.db;
    // the company's logo: a 64 x 32 picture in its blob
    {
        // The block ends the statement and the transaction before the picture is read. The change
        // is committed first, so the query opened below sees the new logo.
        fb::Transaction t(db);
        t.start();
        fb::Statement st(db);
        st.prepare(t, QStringLiteral("UPDATE EMPRESAS SET LOGOTIPO = ? WHERE IDEMPRESAS = 1"));
        st.setParameter(0, png(64, 32, Qt::red));
        st.execute(t);
        // If no company had the id 1, the update would succeed without storing a picture, and the
        // fault would show much later as a missing logo.
        QCOMPARE(st.rowsAffected(), 1);
        t.commit();
    }
    FirebirdQueryFactory factory(db);
    LayoutQuery company;
    company.name = QStringLiteral("tEmpresas");
    company.sql = QStringLiteral("SELECT IDEMPRESAS, NOMBRE, LOGOTIPO FROM EMPRESAS WHERE IDEMPRESAS = 1");
    QString error;
    std::unique_ptr<DataSet> empresas = factory.open(company, {}, &error);
    QVERIFY2(empresas, qPrintable(error));
    Offered offered;
    // The in-memory company has no logo field. It is replaced under the same name by the dataset
    // read from the database, and the customers are put back as they were.
    offered.registry.clear();
    offered.registry.add(QStringLiteral("tEmpresas"), empresas.get());
    offered.registry.add(QStringLiteral("qClientes"), &offered.clientes);

    DesignerSettings settings = DesignerSettings::listings();
    // The settings say which field holds the logo, and the action that inserts it takes dataset
    // and field from here.
    settings.logoDataSet = QStringLiteral("tEmpresas");
    settings.logoField = QStringLiteral("LOGOTIPO");
    DesignerWindow w(settings, &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerDocument *doc = w.document();
    QVERIFY(edit(w, QStringLiteral("DataSet"), QStringLiteral("qClientes")));

    // a picture control loads a 40 x 20 file; the layout keeps the picture itself
    const QString picture = m_dir.filePath(QStringLiteral("sello.png"));
    {
        // The block closes the file, and so writes it out in full, before the designer reads it.
        QFile f(picture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(png(40, 20, Qt::blue));
    }
    doc->selectBand(QStringLiteral("MRBand3"));
    w.canvas()->setInsertKind(NewItemKind{ItemKind::Image});
    // Band 2 is the page footer, MRBand3.
    QTest::mouseClick(w.canvas(), Qt::LeftButton, {}, (w.canvas()->mmToPixels(2, QPointF(100, 1)) + QPointF(0.5, 0.5)).toPoint());
    QCOMPARE(doc->selectedItems().size(), 1);
    const QString image = doc->selectedItems().first();
    w.setPictureChooser([&] { return picture; });
    trigger(w, "cargarImagen");
    QCOMPARE(doc->item(image)->pictureData, png(40, 20, Qt::blue));
    // The picture's bytes are kept and the path is not, so the listing prints on a machine that
    // does not have the file. Deleting the file next puts that to the test.
    QVERIFY(doc->item(image)->fileName.isEmpty());
    QVERIFY(QFile::remove(picture));
    // a file that is no picture is refused with a notice
    QStringList notices;
    w.setNotifier([&](const QString &t) { notices.append(t); });
    // The golden file exists and can be read, so the refusal is due to its content. The picture
    // already loaded stays, as the preview shows further down.
    QVERIFY(!w.loadPicture(image, QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2")));
    QCOMPARE(notices.size(), 1);

    // the logo goes into the page header from the company's blob field
    doc->selectBand(QStringLiteral("MRBand1"));
    trigger(w, "insertarLogotipo");
    // value(0) gives an empty name when nothing is selected. The lookup then finds no control, and
    // the next line fails instead of reading past the list.
    const ReportItem *logo = doc->item(doc->selectedItems().value(0));
    QVERIFY(logo);
    QCOMPARE(logo->kind, ItemKind::DataImage);
    QCOMPARE(logo->dataSet, QStringLiteral("tEmpresas"));
    QCOMPARE(logo->dataField, QStringLiteral("LOGOTIPO"));
    QCOMPARE(doc->locate(logo->name).band, 0);

    // a blob field dropped on a band makes a picture, not a text
    w.canvas()->dropField(QStringLiteral("tEmpresas"), QStringLiteral("LOGOTIPO"), 2, QPointF(40, 0));
    const ReportItem *dropped = doc->item(doc->selectedItems().value(0));
    QVERIFY(dropped);
    QCOMPARE(dropped->kind, ItemKind::DataImage);
    // The contrast to the blob: a text field of the same dataset still makes a text control. It is
    // deleted again, since it has no part in the rest of the test.
    w.canvas()->dropField(QStringLiteral("tEmpresas"), QStringLiteral("NOMBRE"), 2, QPointF(70, 0));
    QCOMPARE(doc->item(doc->selectedItems().value(0))->kind, ItemKind::DataField);
    doc->selectItems({doc->selectedItems().value(0)});
    trigger(w, "borrar");

    std::shared_ptr<const PreparedPages> shown;
    keepPreview(w, shown);
    trigger(w, "vistaPrevia");
    QVERIFY2(shown, qPrintable(notices.join(QLatin1Char('\n'))));
    // One page, although there are two customers: the detail band holds no control, and the
    // pictures stand in the page header and footer, which print once.
    QCOMPARE(shown->pageCount(), 1);
    // the logo at the top; at the foot the loaded picture, then the dropped logo
    QCOMPARE(pagePictures(*shown, 0), (QList<QSize>{QSize(64, 32), QSize(40, 20), QSize(64, 32)}));

    // the embedded picture survives a save and a reload
    Layout again;
    // Reads into a bare Layout without a window, so what comes back can have come from the text
    // alone.
    QVERIFY(again.read(doc->layout().write()));
    QCOMPARE(again.bands[2].items.value(0).pictureData, png(40, 20, Qt::blue));
    // Closes the dataset while its database is still open. The registry still holds its address,
    // so nothing may read tEmpresas from here on.
    empresas.reset();
}

void tst_Designer::renamingAQueryKeepsEveryReferenceWorking()
{
    SessionCopy session;
    fb::Attachment &db = session.db;
    FirebirdQueryFactory factory(db);
    Offered offered;

    Layout l = DesignerDocument::newListing();
    LayoutQuery q;
    q.name = QStringLiteral("qMon");
    // The condition leaves two currencies, which keeps the number of printed texts small enough to
    // count.
    q.sql = QStringLiteral("SELECT CODIGO, NOMBRE, IDMONEDAS FROM MONEDAS WHERE IDMONEDAS <= 2 ORDER BY IDMONEDAS");
    l.queries.append(q);
    // each customer with the currencies under it, grouped by a currency expression
    l.masterDataSet = QStringLiteral("qClientes");
    Band group = Band::make(BandKind::GroupHeader, QStringLiteral("Grupo"), 6);
    group.groupExpression = QStringLiteral("qMon.IDMONEDAS");
    group.footerBand = QStringLiteral("PieGrupo");
    group.printWhen = QStringLiteral("qMon.IDMONEDAS > 0");
    // After the inserts the bands are: 0 page header, 1 Grupo, 2 detail, 3 Monedas, 4 PieGrupo, 5
    // page footer. PieGrupo is first put at 3 and moves to 4 when the sub-detail is inserted
    // before it.
    l.bands.insert(1, group);
    l.bands.insert(3, Band::make(BandKind::GroupFooter, QStringLiteral("PieGrupo"), 5));
    l.bands[2].items.append(ReportItem::field(QStringLiteral("Cliente"), QRectF(0, 0, 40, 5), QStringLiteral("qClientes"), QStringLiteral("NOMBRE")));
    Band sub = Band::make(BandKind::SubDetail, QStringLiteral("Monedas"), 5);
    sub.dataSet = QStringLiteral("qMon");
    sub.items.append(ReportItem::field(QStringLiteral("Codigo"), QRectF(0, 0, 20, 5), QStringLiteral("qMon"), QStringLiteral("CODIGO")));
    // The same letters appear twice: inside quotes, where they are plain text and must stay, and
    // in capitals as the dataset's name, where they must be renamed.
    ReportItem e = ReportItem::expr(QStringLiteral("Texto"), QRectF(30, 0, 80, 5), QStringLiteral("'qMon.' + QMON.NOMBRE"));
    e.printWhen = QStringLiteral("qMon.IDMONEDAS >= 1");
    sub.items.append(e);
    l.bands.insert(3, sub);

    DesignerWindow w(DesignerSettings::listings(), &offered.registry, &factory);
    QVERIFY(w.loadBlob(l.write()));
    DesignerDocument *doc = w.document();
    std::shared_ptr<const PreparedPages> shown;
    keepPreview(w, shown);
    QStringList notices;
    w.setNotifier([&](const QString &t) { notices.append(t); });
    trigger(w, "vistaPrevia");
    QVERIFY2(shown, qPrintable(notices.join(QLatin1Char('\n'))));
    const QStringList before = report::test::pageTexts(*shown, 0);
    // Each customer gives its name and, for each of two currencies, a code and an expression: 2 x
    // (1 + 2 x 2) = 10.
    QCOMPARE(before.size(), 10);  // two customers, each with two currencies of two texts

    // a name already taken is refused
    QVERIFY(!w.renameQuery(QStringLiteral("qMon"), QStringLiteral("qClientes")));
    QCOMPARE(notices.size(), 1);
    const int steps = doc->undoStack()->count();
    QVERIFY(w.renameQuery(QStringLiteral("qMon"), QStringLiteral("qMonedas")));
    // The name and the references to it change in one step, so undo cannot leave a control that
    // reads a query which no longer exists.
    QCOMPARE(doc->undoStack()->count(), steps + 1);
    const Layout &r = doc->layout();
    QCOMPARE(r.queries[0].name, QStringLiteral("qMonedas"));
    QCOMPARE(r.band(QStringLiteral("Monedas"))->dataSet, QStringLiteral("qMonedas"));
    QCOMPARE(r.band(QStringLiteral("Grupo"))->groupExpression, QStringLiteral("qMonedas.IDMONEDAS"));
    QCOMPARE(r.band(QStringLiteral("Grupo"))->printWhen, QStringLiteral("qMonedas.IDMONEDAS > 0"));
    QCOMPARE(doc->item(QStringLiteral("Codigo"))->dataSet, QStringLiteral("qMonedas"));
    // The quoted text is untouched, and QMON has become the new name in the spelling that was
    // given for it.
    QCOMPARE(doc->item(QStringLiteral("Texto"))->expression, QStringLiteral("'qMon.' + qMonedas.NOMBRE"));
    QCOMPARE(doc->item(QStringLiteral("Texto"))->printWhen, QStringLiteral("qMonedas.IDMONEDAS >= 1"));
    // The old name followed by a dot may be left at most once, and that is the quoted text. The
    // new name does not count, since in qMonedas no dot follows those first letters.
    QVERIFY(!r.writeText().contains(QStringLiteral("qMon."), Qt::CaseSensitive) || r.writeText().count(QStringLiteral("qMon.")) == 1);

    // the listing prints as before, and the field list knows the new name
    shown.reset();
    trigger(w, "vistaPrevia");
    QVERIFY2(shown, qPrintable(notices.join(QLatin1Char('\n'))));
    QCOMPARE(report::test::pageTexts(*shown, 0), before);
    QVERIFY(w.dataSetPanel()->fieldItem(QStringLiteral("qMonedas"), QStringLiteral("NOMBRE")));

    trigger(w, "deshacer");
    QCOMPARE(doc->layout().band(QStringLiteral("Monedas"))->dataSet, QStringLiteral("qMon"));
    // Undo gives back the expression as it was written, capitals included, and not one renamed a
    // second time.
    QCOMPARE(doc->item(QStringLiteral("Texto"))->expression, QStringLiteral("'qMon.' + QMON.NOMBRE"));

    // a query that is the report's master dataset stays its master
    l.masterDataSet = QStringLiteral("qMon");
    // A fresh load, so that the rename below starts from a layout in which the query is also the
    // report's master dataset.
    QVERIFY(w.loadBlob(l.write()));
    QVERIFY(w.renameQuery(QStringLiteral("qMon"), QStringLiteral("qDivisas")));
    QCOMPARE(doc->layout().masterDataSet, QStringLiteral("qDivisas"));
}

void tst_Designer::renamingADataSetInExpressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("field") << "qA.X + 1" << "qB.X + 1";
    // The name is found in either case, and the new one is written just as it was given.
    QTest::newRow("any case") << "QA.X" << "qB.X";
    QTest::newRow("quoted text stays") << "'qA.X' + qA.Y" << "'qA.X' + qB.Y";
    // Two quotes in a row stand for one inside the text and do not end it. Whoever ended the text
    // there would rename the qA.X that is still within it.
    QTest::newRow("quote inside quotes") << "'it''s qA.X' + qA.X" << "'it''s qA.X' + qB.X";
    // qA is also the beginning of qAB, so the whole name has to match and not merely its first
    // letters.
    QTest::newRow("longer name stays") << "qAB.X + qA.X" << "qAB.X + qB.X";
    // Without a dot after it, qA is the name of a field and not of a dataset.
    QTest::newRow("bare field stays") << "X + qA" << "X + qA";
    QTest::newRow("inside a function") << "SUM(qA.IMPORTE)" << "SUM(qB.IMPORTE)";
    // The dot in a number does not make its digits the name of a dataset.
    QTest::newRow("number") << "1.5 * qA.X" << "1.5 * qB.X";
}

void tst_Designer::renamingADataSetInExpressions()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(renameDataSetIn(text, QStringLiteral("qA"), QStringLiteral("qB")), expected);
}

void tst_Designer::openingAFileAsksBeforeDiscardingChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("saved");
    // Cancel gives up opening, No opens and loses the changes, and Yes stores them in the blob
    // before it opens.
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("discard") << int(QMessageBox::No) << true << false;
    QTest::newRow("save first") << int(QMessageBox::Yes) << true << true;
}

void tst_Designer::openingAFileAsksBeforeDiscardingChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, saved);
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    QStringList questions;
    w.setQuestioner([&](const QString &t) {
        questions.append(t);
        return answer;
    });
    int chosen = 0;
    // Counts how often a file is asked for, which shows whether the question about changes came
    // first.
    w.setFileChooser([&](bool) {
        ++chosen;
        return QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2");
    });
    // unchanged: no question
    trigger(w, "abrir");
    QVERIFY(questions.isEmpty());
    QCOMPARE(chosen, 1);

    // Makes the layout differ from what was loaded, so that the next attempt to open has something
    // to ask about.
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), 1, QPointF(5, 0));
    const QByteArray changed = w.document()->layout().write();
    trigger(w, "abrir");
    QCOMPARE(questions, QStringList{QStringLiteral("El listado tiene cambios sin guardar.\n¿Desea guardarlos?")});
    // After Cancel the chooser is not reached a second time; the question is settled before a file
    // is asked for.
    QCOMPARE(chosen, opened ? 2 : 1);
    QCOMPARE(w.document()->layout().write() == changed, !opened);
    QCOMPARE(w.blobSaved(), saved);
    // The blob has to hold the layout as it was before the file replaced it, so the saving must
    // come before the loading.
    if (saved)
        QCOMPARE(w.blob(), changed);
}

void tst_Designer::aDroppedFieldGetsItsCaptionAndWidth()
{
    Offered offered;
    // Gives the field a display width of 20 characters and a title of its own. The other fields
    // have neither, which supplies the cases to compare with.
    offered.clientes.setFieldLook(QStringLiteral("NOMBRE"), {false, 20, QStringLiteral("Nombre del cliente")});
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    DesignerDocument *doc = w.document();

    // without a column header: the field alone, 20 characters of 10 points wide (39 mm)
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), 1, QPointF(10, 1));
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(10, 1, 39, 5));
    // a field whose width is not known keeps the usual 30 mm
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("CODIGO"), 1, QPointF(60, 1));
    QCOMPARE(doc->item(QStringLiteral("MRDBText2"))->geometry, QRectF(60, 1, 30, 5));

    trigger(w, "bandaCabeceraColumnas");
    // Both indexes are read after the column header has been added, since a new band moves those
    // below it.
    const int header = doc->bandIndex(doc->selectedBand());
    const int detail = doc->locate(QStringLiteral("MRDBText1")).band;
    const int steps = doc->undoStack()->count();
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), detail, QPointF(100, 0));
    // The field and its caption make one step together, so that undo cannot take one without the
    // other.
    QCOMPARE(doc->undoStack()->count(), steps + 1);
    QCOMPARE(doc->layout().bands[header].items.size(), 1);
    const ReportItem &caption = doc->layout().bands[header].items[0];
    QCOMPARE(caption.kind, ItemKind::Label);
    QCOMPARE(caption.caption, QStringLiteral("Nombre del cliente"));
    // The caption has the field's left edge and width. Its top at 5 and height of 5 end at 10, the
    // bottom of the header.
    QCOMPARE(caption.geometry, QRectF(100, 5, 39, 5));  // on the header's bottom edge, over its column
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("CODIGO"), detail, QPointF(150, 0));
    QCOMPARE(doc->layout().bands[header].items.size(), 2);
    // This field has no title of its own, so its name is used as the caption.
    QCOMPARE(doc->layout().bands[header].items[1].caption, QStringLiteral("CODIGO"));
    // dropped in a page header, no caption
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("CODIGO"), doc->bandIndex(QStringLiteral("MRBand1")), QPointF(0, 0));
    QCOMPARE(doc->layout().bands[header].items.size(), 2);
}

void tst_Designer::theGridIsTheSnapStepAndCanBeChanged()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerDocument *doc = w.document();
    QCOMPARE(w.canvas()->gridMm(), 1.0);
    w.canvas()->setGridMm(2.5);
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("CODIGO"), 1, QPointF(11.4, 1.4));
    // Positions go to the nearest grid point: 11.4 / 2.5 is 4.56, which rounds to 5 steps or 12.5
    // mm, and 1.4 / 2.5 is 0.56, which rounds to 1 step or 2.5 mm.
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry.topLeft(), QPointF(12.5, 2.5));
    w.canvas()->setFocus();
    // An arrow key moves by one step of the grid, from 12.5 to 15, and not by a fixed 1 mm.
    QTest::keyClick(w.canvas(), Qt::Key_Right);
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry.topLeft(), QPointF(15, 2.5));

    // the grid's points are drawn at every step: 2.5 mm apart from the band's corner
    const QImage shot = w.canvas()->grab().toImage();
    // Band 0 has no controls, so nothing but the grid is drawn over its white ground.
    const QRectF body = w.canvas()->bandRect(0);
    const QPoint onGrid = (body.topLeft() + QPointF(2.5, 2.5) * w.canvas()->pixelsPerMm()).toPoint();
    // 3.75 mm lies halfway between the grid points at 2.5 and 5, so this pixel has to be white. It
    // would not be if the grid were drawn more closely than it snaps.
    const QPoint offGrid = (body.topLeft() + QPointF(3.75, 3.75) * w.canvas()->pixelsPerMm()).toPoint();
    // Converting mm to pixels may round a grid point to the pixel next to it, so the neighbours
    // along the diagonal count as well.
    QVERIFY(shot.pixelColor(onGrid) != QColor(Qt::white) || shot.pixelColor(onGrid + QPoint(1, 1)) != QColor(Qt::white)
            || shot.pixelColor(onGrid - QPoint(1, 1)) != QColor(Qt::white));
    QCOMPARE(shot.pixelColor(offGrid), QColor(Qt::white));
}

void tst_Designer::alignmentToTheBandAndStacking()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    DesignerDocument *doc = w.document();
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), 0, QPointF(20, 3));
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("CODIGO"), 0, QPointF(40, 4));
    // With a single control selected there is no first one to follow, so these actions place it
    // against the edges of its band.
    doc->selectItems({QStringLiteral("MRDBText1")});
    trigger(w, "bandaDerecha");
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(160, 3, 30, 5));  // 190 mm between the margins
    trigger(w, "bandaAbajo");
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(160, 10, 30, 5));  // page header 15 mm high
    trigger(w, "bandaCentroHorizontal");
    // Centred across the band: (190 - 30) / 2 = 80. The height stays where the action before it
    // left it.
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(80, 10, 30, 5));

    // the first is sent to the front: it prints over the second
    trigger(w, "traerAlFrente");
    // Controls are drawn in the order of the list, so the front is its end and the back its
    // beginning.
    QCOMPARE(doc->layout().bands[0].items[1].name, QStringLiteral("MRDBText1"));
    trigger(w, "enviarAlFondo");
    QCOMPARE(doc->layout().bands[0].items[0].name, QStringLiteral("MRDBText1"));
    trigger(w, "deshacer");
    // One undo reverts the move to the back, and the control is at the front again.
    QCOMPARE(doc->layout().bands[0].items[1].name, QStringLiteral("MRDBText1"));
}

void tst_Designer::pageSetupKeepsThePrinterSetupWithTheLayout()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    // the defaults: one copy, output bin "Auto", no duplex, and nothing written for them
    const PageSetup &page = w.document()->layout().page;
    // Settings at their default are not written, so a listing that does not use them keeps the
    // same text as before.
    QCOMPARE(page.copies, 1);
    QCOMPARE(page.outputBin, QStringLiteral("Auto"));
    QVERIFY(!page.duplex);
    QVERIFY(!w.document()->layout().writeText().contains(QStringLiteral("PrinterSettings")));

    trigger(w, "prepararPagina");
    auto *dialog = w.findChild<PageSetupDialog *>();
    QVERIFY(dialog);
    auto *bin = dialog->findChild<QComboBox *>(QStringLiteral("bandeja"));
    QCOMPARE(bin->currentText(), QStringLiteral("Auto"));
    dialog->findChild<QSpinBox *>(QStringLiteral("copias"))->setValue(3);
    // The user picks the tray by its Spanish name, while the layout stores the word Lower. The
    // check on the stored value guards that translation.
    bin->setCurrentIndex(bin->findText(QStringLiteral("Inferior")));
    dialog->findChild<QComboBox *>(QStringLiteral("dobleCara"))->setCurrentIndex(1);
    dialog->accept();
    QCOMPARE(w.document()->layout().page.copies, 3);
    QCOMPARE(w.document()->layout().page.outputBin, QStringLiteral("Lower"));
    QVERIFY(w.document()->layout().page.duplex);
    const QString text = w.document()->layout().writeText();
    QVERIFY2(text.contains(QStringLiteral("PrinterSettings.Copies = 3")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("PrinterSettings.OutputBin = Lower")));
    QVERIFY(text.contains(QStringLiteral("PrinterSettings.Duplex = True")));
    Layout again;
    QVERIFY(again.readText(text));
    // The three settings come back from the text by themselves, without the dialog or the window.
    QCOMPARE(again.page.copies, 3);
    QCOMPARE(again.page.outputBin, QStringLiteral("Lower"));
    QVERIFY(again.page.duplex);
}

void tst_Designer::thePreviewRunsWithProgressAndCanBeCancelled()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(readFile(QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2"))));
    int shown = 0;
    w.setPreviewHandler([&](std::shared_ptr<const PreparedPages>) { ++shown; });
    QStringList notices;
    w.setNotifier([&](const QString &t) { notices.append(t); });
    QList<int> seen;
    bool goOn = true;
    // The return value says whether to go on. The test changes goOn between two previews, which
    // stands for pressing the cancel button.
    w.setProgress([&](int percent) {
        seen.append(percent);
        return goOn;
    });
    trigger(w, "vistaPrevia");
    QCOMPARE(shown, 1);
    QVERIFY(!seen.isEmpty());
    // A run that is not cancelled reports its end, so a progress bar comes to its full length.
    QCOMPARE(seen.last(), 100);

    // "Cancelar": no preview, and no error either
    goOn = false;
    seen.clear();
    trigger(w, "vistaPrevia");
    // Still 1 from the first preview. Cancelling hands over no half-finished pages, though the
    // progress was reported at least once.
    QCOMPARE(shown, 1);
    QVERIFY(!seen.isEmpty());
    QVERIFY(notices.isEmpty());
}

// An expression that overflows while the preview runs ends the run with the reason; its progress
// window goes with it, and the next preview runs as usual.
void tst_Designer::anOverflowInThePreviewIsToldAndLeavesNoWindow()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    // The first number is the largest that a signed 64-bit integer holds, so adding 1 cannot be
    // represented. The expression is well formed, and the error arises just when it is worked out.
    QVERIFY(w.loadBlob(QByteArray("object L: TMRReport\n"
                                  "  object T: TMRBand\n    BandType = rbTitle\n    Height = 10\n"
                                  "    object E: TMRExpr\n      Left = 0\n      Top = 0\n      Width = 40\n      Height = 5\n"
                                  "      Expression = '9223372036854775807 + 1'\n    end\n  end\nend\n")));
    int shown = 0;
    w.setPreviewHandler([&](std::shared_ptr<const PreparedPages>) { ++shown; });
    QStringList notices;
    w.setNotifier([&](const QString &t) { notices.append(t); });
    bool escaped = false;
    try {
        // Triggered directly inside the try block, to see whether an exception leaves the action.
        // It must be caught within: Qt does not support exceptions passing through its event
        // handling.
        w.action(QStringLiteral("vistaPrevia"))->trigger();
    } catch (...) {
        escaped = true;
    }
    QVERIFY(!escaped);
    QCOMPARE(shown, 0);
    QCOMPARE(notices.size(), 1);
    QVERIFY2(!notices[0].isEmpty(), "the reason is told");
    // An object given to deleteLater goes when the event loop next runs. Handling those deletions
    // here lets the next line tell a window already on its way out from one left behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.findChildren<QProgressDialog *>().isEmpty());
}

void tst_Designer::aNudgeLeavesTheTreeAndFieldListAlone()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), 1, QPointF(5, 0));
    // The addresses of the entries are kept to tell a rebuild from an update: a rebuilt tree or
    // list would have new entries in place of these.
    QTreeWidgetItem *treeRoot = w.layoutTree()->topLevelItem(0);
    QTreeWidgetItem *field = w.dataSetPanel()->fieldItem(QStringLiteral("qClientes"), QStringLiteral("NOMBRE"));
    QVERIFY(treeRoot && field);
    w.canvas()->nudge(QPointF(1, 0));
    w.canvas()->nudge(QPointF(0, 1));
    // The nudges have really moved the control, from (5, 0) to (6, 1), so the entries compared
    // next have stayed through an actual change.
    QCOMPARE(w.document()->item(QStringLiteral("MRDBText1"))->geometry.topLeft(), QPointF(6, 1));
    QCOMPARE(w.layoutTree()->topLevelItem(0), treeRoot);
    QCOMPARE(w.dataSetPanel()->fieldItem(QStringLiteral("qClientes"), QStringLiteral("NOMBRE")), field);
    // a new control does rebuild the tree, and the field list stays
    w.canvas()->dropField(QStringLiteral("qClientes"), QStringLiteral("CODIGO"), 1, QPointF(50, 0));
    QCOMPARE(w.dataSetPanel()->fieldItem(QStringLiteral("qClientes"), QStringLiteral("NOMBRE")), field);
    // The root is asked for again, because the rebuild has replaced the entry kept above. Its
    // child 1 is the detail band, which now holds two controls.
    QCOMPARE(w.layoutTree()->topLevelItem(0)->child(1)->childCount(), 2);
}

// Supplies the main function, with the QApplication that widgets need. The class is declared in a
// source file and not in a header, so its moc output has to be included below.
QTEST_MAIN(tst_Designer)
#include "tst_designer.moc"
