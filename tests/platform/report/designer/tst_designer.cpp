#include "tests/platform/report/support/memorydataset.h"
#include "tests/support/testdatabase.h"

#include "platform/firebird/attachment.h"
#include "platform/report/designer/datasetpanel.h"
#include "platform/report/designer/designercanvas.h"
#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/designerwindow.h"
#include "platform/report/designer/expressiondialog.h"
#include "platform/report/designer/fieldcatalog.h"
#include "platform/report/designer/layouttree.h"
#include "platform/report/designer/propertyinspector.h"
#include "platform/report/designer/propertymodel.h"
#include "platform/report/designer/querydialog.h"
#include "platform/report/sql/firebirdqueryfactory.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace report;
using namespace report::designer;
using report::test::MemoryDataSet;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Offered datasets as a listing type would offer them: the company, and customers whose fields
// come in table order (not sorted).
struct Offered {
    MemoryDataSet empresas{QStringLiteral("tEmpresas")};
    MemoryDataSet clientes{QStringLiteral("qClientes")};
    DataSetRegistry registry;

    Offered()
    {
        empresas.addField(QStringLiteral("IDEMPRESAS"));
        empresas.addField(QStringLiteral("NOMBRE"));
        empresas.addRow({1, QStringLiteral("Distribuciones Peñalba")});
        clientes.addField(QStringLiteral("NOMBRE"));
        clientes.addField(QStringLiteral("CODIGO"));
        clientes.addField(QStringLiteral("SALDO"), &MemoryDataSet::amount);
        clientes.addField(QStringLiteral("LOCALIDAD"));
        clientes.addRow({QStringLiteral("Ana Núñez"), 1, 120.5, QStringLiteral("León")});
        clientes.addRow({QStringLiteral("Luis Ortega"), 2, -3.0, QStringLiteral("Ávila")});
        registry.add(QStringLiteral("tEmpresas"), &empresas);
        registry.add(QStringLiteral("qClientes"), &clientes);
    }
};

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
    PropertyModel *m = w.inspector()->model();
    const int row = m->row(name);
    if (row < 0)
        return false;
    const auto type = PropertyModel::Type(m->data(m->index(row, 1), PropertyModel::TypeRole).toInt());
    if (type == PropertyModel::Type::Bool)
        return m->setData(m->index(row, 1), value.toBool() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return m->setData(m->index(row, 1), value, Qt::EditRole);
}

void dropField(DesignerWindow &w, const QString &dataSet, const QString &field, int band, const QPointF &mm)
{
    DesignerCanvas *c = w.canvas();
    std::unique_ptr<QMimeData> mime(DataSetPanel::fieldMimeData(dataSet, field));
    const QPointF at = c->mmToPixels(band, mm) + QPointF(0.5, 0.5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &drop);
}

void drag(QWidget *w, const QPointF &from, const QPointF &to, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::mousePress(w, Qt::LeftButton, mods, from.toPoint());
    QTest::mouseMove(w, ((from + to) / 2).toPoint());
    QTest::mouseMove(w, to.toPoint());
    QTest::mouseRelease(w, Qt::LeftButton, mods, to.toPoint());
}

QPointF centre(DesignerWindow &w, const QString &item) { return w.canvas()->itemRect(item).center(); }
double px(DesignerWindow &w, double mm) { return mm * w.canvas()->pixelsPerMm(); }

} // namespace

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

private:
    QTemporaryDir m_dir;
};

void tst_Designer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        QFAIL("the DejaVu Sans font pins the geometry of these tests: install fonts-dejavu-core (scripts/install-deps.sh)");
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

// The road: add bands, drop a field from the dataset list, move it, undo and redo,
// change properties, save; the text is the reviewed golden file and reads back the same.
void tst_Designer::designsAListingThroughTheActions()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerDocument *doc = w.document();

    // report properties with nothing selected
    QVERIFY(edit(w, QStringLiteral("Title"), QStringLiteral("Clientes")));
    QVERIFY(edit(w, QStringLiteral("DataSet"), QStringLiteral("qClientes")));

    trigger(w, "bandaDetalle");
    trigger(w, "bandaCabeceraPagina");  // goes above the detail band: bands stay in printing order
    QCOMPARE(doc->layout().bands.size(), 2);
    QCOMPARE(doc->layout().bands[0].kind, BandKind::PageHeader);
    QCOMPARE(doc->layout().bands[0].name, QStringLiteral("MRBand2"));
    QCOMPARE(doc->layout().bands[1].name, QStringLiteral("MRBand1"));

    dropField(w, QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), 1, QPointF(10, 1));
    const ReportItem *field = doc->item(QStringLiteral("MRDBText1"));
    QVERIFY(field);
    QCOMPARE(field->dataSet, QStringLiteral("qClientes"));
    QCOMPARE(field->dataField, QStringLiteral("NOMBRE"));
    QCOMPARE(field->geometry, QRectF(10, 1, 30, 5));

    const QPointF from = centre(w, QStringLiteral("MRDBText1"));
    drag(w.canvas(), from, from + QPointF(px(w, 20), 0));
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(30, 1, 30, 5));
    trigger(w, "deshacer");
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(10, 1, 30, 5));
    trigger(w, "rehacer");
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(30, 1, 30, 5));

    doc->selectItems({QStringLiteral("MRDBText1")});
    QVERIFY(edit(w, QStringLiteral("Alignment"), QStringLiteral("taRightJustify")));

    // the detail band shrinks by its bottom edge
    const QRectF detail = w.canvas()->bandRect(1);
    drag(w.canvas(), QPointF(detail.left() + 5, detail.bottom()), QPointF(detail.left() + 5, detail.bottom() - px(w, 2)));
    QCOMPARE(doc->layout().bands[1].height, 8.0);

    // a label placed with the insert tool in the page header
    trigger(w, "insertarEtiqueta");
    QTest::mouseClick(w.canvas(), Qt::LeftButton, {}, (w.canvas()->mmToPixels(0, QPointF(30, 2)) + QPointF(0.5, 0.5)).toPoint());
    QVERIFY(!w.action(QStringLiteral("insertarEtiqueta"))->isChecked());
    QCOMPARE(doc->selectedItems(), QStringList{QStringLiteral("MRLabel1")});
    QVERIFY(edit(w, QStringLiteral("Caption"), QStringLiteral("Nombre")));
    QVERIFY(edit(w, QStringLiteral("Font.Bold"), true));
    QCOMPARE(w.inspector()->model()->subject(), QStringLiteral("MRLabel1 (TMRLabel)"));

    // "Guardar en fichero": the name chosen without an extension gets ".QR2"
    const QString base = m_dir.filePath(QStringLiteral("clientes"));
    w.setFileChooser([&](bool save) { return save ? base : QString(); });
    trigger(w, "guardarComo");
    const QByteArray saved = readFile(base + QStringLiteral(".QR2"));
    QCOMPARE(saved, readFile(QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2")));

    // "Guardar" puts the same text into the caller's blob and marks the edit clean
    QSignalSpy blobSpy(&w, &DesignerWindow::blobSavedTo);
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
    QCOMPARE(again.document()->layout().write(), saved);
    const ReportItem *label = again.document()->item(QStringLiteral("MRLabel1"));
    QVERIFY(label);
    QCOMPARE(label->caption, QStringLiteral("Nombre"));
    QVERIFY(label->font && label->font->bold);
    QCOMPARE(again.document()->layout().bands[1].items[0].alignment, Alignment::Right);
}

void tst_Designer::undoWalksBackToTheEmptyListingAndRedoReplaysIt()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerDocument *doc = w.document();
    const QByteArray empty = doc->layout().write();

    trigger(w, "bandaDetalle");
    trigger(w, "bandaResumen");
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("SALDO"), 0, QPointF(100, 0));
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("CODIGO"), 0, QPointF(0, 0));
    doc->selectItems({QStringLiteral("MRDBText1")});
    QVERIFY(edit(w, QStringLiteral("Name"), QStringLiteral("Saldo")));
    doc->selectItems({QStringLiteral("Saldo"), QStringLiteral("MRDBText2")});
    trigger(w, "alinearIzquierda");
    QCOMPARE(doc->item(QStringLiteral("MRDBText2"))->geometry.left(), 100.0);
    trigger(w, "borrar");
    doc->selectBand(QStringLiteral("MRBand1"));
    trigger(w, "borrarBanda");
    const QByteArray full = doc->layout().write();
    const int steps = doc->undoStack()->count();
    QCOMPARE(steps, 8);

    while (doc->undoStack()->canUndo())
        trigger(w, "deshacer");
    QCOMPARE(doc->layout().write(), empty);
    while (doc->undoStack()->canRedo())
        trigger(w, "rehacer");
    QCOMPARE(doc->layout().write(), full);
    QVERIFY(doc->layout().bands.size() == 1 && doc->layout().bands[0].items.isEmpty());
}

void tst_Designer::dragIntoAnotherBandMovesTheControlThereAndBack()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerDocument *doc = w.document();
    trigger(w, "bandaCabeceraPagina");
    trigger(w, "bandaDetalle");
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), 1, QPointF(5, 2));
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("CODIGO"), 1, QPointF(40, 2));

    // the first field goes up into the page header, 3 mm from its top
    const QPointF from = w.canvas()->mmToPixels(1, QPointF(6, 3));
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
    QVERIFY(w.loadBlob(QByteArray()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    DesignerDocument *doc = w.document();
    trigger(w, "bandaDetalle");
    dropField(w, QStringLiteral("qClientes"), QStringLiteral("NOMBRE"), 0, QPointF(10, 2));
    const int before = doc->undoStack()->count();

    // bottom-right handle: 10 mm wider, 1 mm taller
    const QPointF corner = w.canvas()->itemRect(QStringLiteral("MRDBText1")).bottomRight();
    drag(w.canvas(), corner, corner + QPointF(px(w, 10), px(w, 1)));
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(10, 2, 40, 6));

    // three arrow presses make one undo step
    w.canvas()->setFocus();
    QTest::keyClick(w.canvas(), Qt::Key_Right);
    QTest::keyClick(w.canvas(), Qt::Key_Right);
    QTest::keyClick(w.canvas(), Qt::Key_Down);
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(12, 3, 40, 6));
    QCOMPARE(doc->undoStack()->count(), before + 2);
    trigger(w, "deshacer");
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry, QRectF(10, 2, 40, 6));

    // a control cannot leave its band by the left edge
    QTest::keyClick(w.canvas(), Qt::Key_Left, Qt::NoModifier);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(w.canvas(), Qt::Key_Left);
    QCOMPARE(doc->item(QStringLiteral("MRDBText1"))->geometry.left(), 0.0);
}

void tst_Designer::alignmentToolsFollowTheFirstSelected_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QRectF>("expected");
    // the first selected is at (10, 2) 30 x 5; the second at (50, 4) 20 x 2
    QTest::newRow("left edges line up") << "alinearIzquierda" << QRectF(10, 4, 20, 2);
    QTest::newRow("right edges line up") << "alinearDerecha" << QRectF(20, 4, 20, 2);
    QTest::newRow("tops line up") << "alinearArriba" << QRectF(50, 2, 20, 2);
    QTest::newRow("bottoms line up") << "alinearAbajo" << QRectF(50, 5, 20, 2);
    QTest::newRow("vertical centres line up") << "centrarVertical" << QRectF(50, 3.5, 20, 2);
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
    QVERIFY(w.loadBlob("object R: TMRReport\n"
                       "  object D: TMRBand\n    BandType = rbDetail\n    Height = 12\n"
                       "    object A: TMRLabel\n      Left = 10\n      Top = 2\n      Width = 30\n      Height = 5\n    end\n"
                       "    object B: TMRLabel\n      Left = 50\n      Top = 4\n      Width = 20\n      Height = 2\n    end\n"
                       "  end\nend\n"));
    w.document()->selectItems({QStringLiteral("A"), QStringLiteral("B")});
    trigger(w, action.toLatin1().constData());
    QCOMPARE(w.document()->item(QStringLiteral("B"))->geometry, expected);
    QCOMPARE(w.document()->item(QStringLiteral("A"))->geometry, QRectF(10, 2, 30, 5));
    trigger(w, "deshacer");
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
    const ReportItem copy = doc->layout().bands[0].items[1];
    QCOMPARE(copy.name, QStringLiteral("MRDBText1"));
    QCOMPARE(copy.dataField, QStringLiteral("NOMBRE"));
    QVERIFY(copy.font && copy.font->italic);
    QCOMPARE(copy.geometry, QRectF(12, 4, 30, 5));
    QCOMPARE(doc->selectedItems(), QStringList{QStringLiteral("MRDBText1")});

    // into another band it keeps its place
    doc->selectBand(QStringLiteral("S"));
    trigger(w, "pegar");
    QCOMPARE(doc->layout().bands[1].items.size(), 1);
    QCOMPARE(doc->layout().bands[1].items[0].name, QStringLiteral("MRDBText2"));
    QCOMPARE(doc->layout().bands[1].items[0].geometry, QRectF(10, 2, 30, 5));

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
    drag(c, c->mmToPixels(0, QPointF(5, 1)), c->mmToPixels(0, QPointF(35, 8)));
    QCOMPARE(w.document()->selectedItems(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Ctrl-click adds one more; a second Ctrl-click takes it away again
    QTest::mouseClick(c, Qt::LeftButton, Qt::ControlModifier, centre(w, QStringLiteral("C")).toPoint());
    QCOMPARE(w.document()->selectedItems().size(), 3);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(c, Qt::LeftButton, Qt::ControlModifier, centre(w, QStringLiteral("A")).toPoint());
    QCOMPARE(w.document()->selectedItems(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    QVERIFY(w.action(QStringLiteral("alinearIzquierda"))->isEnabled());
}

void tst_Designer::renamingABandKeepsTheBandsThatNameIt()
{
    DesignerWindow w(DesignerSettings::listings(), nullptr, nullptr);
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
    QVERIFY(edit(w, QStringLiteral("Master"), QString()));  // and the inspector sets it
    QCOMPARE(doc->layout().bands[4].masterBand, QString());
    trigger(w, "deshacer");
    doc->selectBand(QStringLiteral("PieGrupo"));
    QVERIFY(edit(w, QStringLiteral("Name"), QStringLiteral("PieLocalidad")));
    QCOMPARE(doc->layout().bands[0].footerBand, QStringLiteral("PieLocalidad"));
    QCOMPARE(doc->undoStack()->count(), 1);  // the undone edits above are gone
    trigger(w, "deshacer");
    QCOMPARE(doc->layout().bands[0].footerBand, QStringLiteral("PieGrupo"));
    QCOMPARE(doc->layout().bands[2].name, QStringLiteral("PieGrupo"));
}

void tst_Designer::inspectorRefusesWhatWouldBreakTheLayout_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("a name another control has") << "Name" << QVariant(QStringLiteral("Codigo"))
                                                << "Ya existe un componente llamado \"Codigo\".";
    QTest::newRow("a band's name") << "Name" << QVariant(QStringLiteral("d")) << "Ya existe un componente llamado \"d\".";
    QTest::newRow("a name with a blank") << "Name" << QVariant(QStringLiteral("Mi campo"))
                                         << "\"Mi campo\" no es un nombre válido: use letras, dígitos y \"_\", sin empezar por un dígito.";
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
    w.setNotifier([&](const QString &t) { notices.append(t); });
    QVERIFY(w.loadBlob("object R: TMRReport\n  DataSet = 'qClientes'\n"
                       "  object D: TMRBand\n    BandType = rbDetail\n    Height = 12\n"
                       "    object Nombre: TMRDBText\n      Left = 10\n      Top = 2\n      Width = 30\n      Height = 5\n    end\n"
                       "    object Codigo: TMRDBText\n      Left = 50\n      Top = 2\n      Width = 30\n      Height = 5\n    end\n"
                       "  end\nend\n"));
    const QByteArray before = w.document()->layout().write();
    w.document()->selectItems({QStringLiteral("Nombre")});
    QVERIFY(!edit(w, property, value));
    QCOMPARE(notices.size(), 1);
    if (message.isEmpty())
        QVERIFY2(notices.first().contains(QStringLiteral("DEUDA")), qPrintable(notices.first()));
    else
        QCOMPARE(notices.first(), message);
    QCOMPARE(w.document()->layout().write(), before);
    QCOMPARE(w.document()->undoStack()->count(), 0);
}

void tst_Designer::expressionEditorChecksTheFieldsItNames_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("valid");
    QTest::newRow("a field of an offered dataset") << "qClientes.SALDO * 2" << true;
    QTest::newRow("a bare name is a field of the master") << "SUM(SALDO)" << true;
    QTest::newRow("field names ignore case") << "UPPER(qclientes.localidad)" << true;
    QTest::newRow("a field the dataset lacks") << "qClientes.DEUDA + 1" << false;
    QTest::newRow("a dataset nobody offers") << "qProveedores.NOMBRE" << false;
    QTest::newRow("an unbalanced bracket") << "(qClientes.SALDO + 1" << false;
    QTest::newRow("a misspelt function") << "UPPPER(qClientes.NOMBRE)" << false;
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
    dialog.open();
    QCOMPARE(dialog.check(), valid);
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
    QTRY_VERIFY(w.expressionDialog());
    w.expressionDialog()->setExpression(QStringLiteral("SUM(qClientes.SALDO) / 2"));
    w.expressionDialog()->accept();
    QCOMPARE(w.document()->item(QStringLiteral("MRExpr1"))->expression, QStringLiteral("SUM(qClientes.SALDO) / 2"));
    trigger(w, "deshacer");
    QCOMPARE(w.document()->item(QStringLiteral("MRExpr1"))->expression, QStringLiteral("SUM(qClientes.SALDO)"));
}

void tst_Designer::fieldListIsSortedAndTreeFollowsTheSelection()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    QTreeWidget *panel = w.dataSetPanel();
    QCOMPARE(panel->topLevelItemCount(), 2);
    QCOMPARE(panel->topLevelItem(0)->text(0), QStringLiteral("tEmpresas"));  // datasets in the order offered
    QTreeWidgetItem *clientes = panel->topLevelItem(1);
    QStringList fields;
    for (int i = 0; i < clientes->childCount(); ++i)
        fields.append(clientes->child(i)->text(0));
    QCOMPARE(fields, (QStringList{QStringLiteral("CODIGO"), QStringLiteral("LOCALIDAD"), QStringLiteral("NOMBRE"), QStringLiteral("SALDO")}));

    // what a drag from the list carries is what the canvas takes
    const QModelIndex codigo = panel->model()->index(0, 0, panel->model()->index(1, 0));
    std::unique_ptr<QMimeData> dragged(panel->model()->mimeData({codigo}));
    QVERIFY(dragged);
    QCOMPARE(dragged->text(), QStringLiteral("qClientes.CODIGO"));
    std::unique_ptr<QMimeData> expected(DataSetPanel::fieldMimeData(QStringLiteral("qClientes"), QStringLiteral("CODIGO")));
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
    QVERIFY(w.loadBlob(QByteArray()));
    trigger(w, "bandaDetalle");
    trigger(w, "bandaDetalle");
    QCOMPARE(w.document()->layout().bands.size(), 1);
    QCOMPARE(notices, QStringList{QStringLiteral("El informe ya tiene una banda de tipo \"Detalle\".")});
    // group headers may repeat, and stack above the detail band
    trigger(w, "bandaCabeceraGrupo");
    trigger(w, "bandaCabeceraGrupo");
    QCOMPARE(w.document()->layout().bands.size(), 3);
    QCOMPARE(w.document()->layout().bands[2].kind, BandKind::Detail);
}

void tst_Designer::foreignTextIsRefusedAndTheLayoutKept()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(readFile(QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2"))));
    int loads = 0;
    w.setAfterLoad([&](DesignerWindow &) { ++loads; });
    QString error;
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
        DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
        w.setAfterLoad([&](DesignerWindow &d) { QVERIFY(d.saveFile(file)); });
        QVERIFY(w.loadBlob(stored));
        QCOMPARE(readFile(file), stored);
    }
    {
        DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
        int loads = 0;
        w.setAfterLoad([&](DesignerWindow &d) {
            ++loads;
            QString error;
            QVERIFY2(d.loadFile(file, &error, false), qPrintable(error));
        });
        QVERIFY(w.loadBlob("object Viejo: TMRReport\nend\n"));
        QCOMPARE(loads, 1);
        QCOMPARE(w.document()->layout().name, QStringLiteral("Informe"));
        QCOMPARE(w.document()->layout().bands.size(), 2);
        QVERIFY(!w.document()->undoStack()->canUndo());
    }
}

void tst_Designer::previewShowsTheOfferedData()
{
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, nullptr);
    QVERIFY(w.loadBlob(readFile(QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2"))));
    std::shared_ptr<const PreparedPages> shown;
    w.setPreviewHandler([&](std::shared_ptr<const PreparedPages> p) { shown = std::move(p); });
    trigger(w, "vistaPrevia");
    QVERIFY(shown);
    QCOMPARE(shown->pageCount(), 1);
    QStringList texts;
    for (const TextRun &r : shown->textRuns(0))
        texts.append(r.text);
    QCOMPARE(texts, (QStringList{QStringLiteral("Nombre"), QStringLiteral("Ana Núñez"), QStringLiteral("Luis Ortega")}));

    // a layout that cannot run says why instead of showing pages
    QStringList notices;
    w.setNotifier([&](const QString &t) { notices.append(t); });
    shown.reset();
    offered.registry.clear();
    trigger(w, "vistaPrevia");
    QVERIFY(!shown);
    QCOMPARE(notices.size(), 1);
}

void tst_Designer::settingsGiveTheCaptions()
{
    DesignerWindow listings(DesignerSettings::listings(), nullptr, nullptr);
    DesignerWindow forms(DesignerSettings::forms(), nullptr, nullptr);
    QCOMPARE(listings.windowTitle(), QStringLiteral("Edición Listado"));
    QCOMPARE(forms.windowTitle(), QStringLiteral("Edición Formulario"));
    QCOMPARE(DesignerSettings::listings().defaultSuffix, QStringLiteral("QR2"));
    // without a database there is no "Consultas"
    QVERIFY(!listings.action(QStringLiteral("nuevaConsulta"))->isEnabled());
}

void tst_Designer::pageSetupIsOneUndoStep()
{
    DesignerWindow w(DesignerSettings::listings(), nullptr, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    trigger(w, "prepararPagina");
    auto *dialog = w.findChild<QDialog *>();
    QVERIFY(dialog);
    dialog->findChild<QComboBox *>(QStringLiteral("papel"))->setCurrentText(QStringLiteral("A3"));
    dialog->findChild<QComboBox *>(QStringLiteral("orientacion"))->setCurrentIndex(1);
    dialog->accept();
    const PageSetup &page = w.document()->layout().page;
    QCOMPARE(page.paper, QStringLiteral("A3"));
    QCOMPARE(page.pageSize(), QSizeF(420, 297));
    // the canvas follows: a landscape A3 band is 400 mm wide between the default margins
    trigger(w, "bandaDetalle");
    QCOMPARE(w.canvas()->bandRect(0).width(), px(w, 400));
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
    w.setAfterLoad([&](DesignerWindow &) { ++loads; });
    w.setFileChooser([](bool save) { return save ? QString() : QStringLiteral(MIRANDEL_TEST_DATA_DIR "/designed.qr2"); });
    trigger(w, "abrir");
    QCOMPARE(loads, 1);
    QCOMPARE(w.document()->layout().title, QStringLiteral("Clientes"));
    // the blob is not touched until "Guardar"
    QVERIFY(!w.blobSaved());
    QVERIFY(w.blob().isEmpty());
}

void tst_Designer::aNewLabelOpensItsCaptionForTyping()
{
    DesignerWindow w(DesignerSettings::listings(), nullptr, nullptr);
    QVERIFY(w.loadBlob(QByteArray()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    trigger(w, "bandaTitulo");
    trigger(w, "insertarEtiqueta");
    QTest::mouseClick(w.canvas(), Qt::LeftButton, {}, (w.canvas()->mmToPixels(0, QPointF(5, 2)) + QPointF(0.5, 0.5)).toPoint());
    QTableView *view = w.inspector()->view();
    QCOMPARE(view->currentIndex().row(), w.inspector()->model()->row(QStringLiteral("Caption")));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Fecha:"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(w.document()->item(QStringLiteral("MRLabel1"))->caption, QStringLiteral("Fecha:"));  // the view commits queued

    // a window closed with an editor still open goes away cleanly (the editor commits as it dies)
    PropertyModel *model = w.inspector()->model();
    QCOMPARE(view->currentIndex(), model->index(model->row(QStringLiteral("Caption")), 1));  // kept across the change
    view->edit(view->currentIndex());
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    qobject_cast<QLineEdit *>(QApplication::focusWidget())->setText(QStringLiteral("Hora:"));
}

void tst_Designer::consultasRefusesASyntaxErrorWithTheServerMessage()
{
    const QString file = testdb::copyOfTemplate();
    fb::Attachment db;
    db.open(testdb::settingsFor(file, testdb::Road::Embedded));
    FirebirdQueryFactory factory(db);
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, &factory);
    QVERIFY(w.loadBlob(QByteArray()));
    trigger(w, "nuevaConsulta");
    QueryDialog *dialog = w.queryDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    dialog->setSql(QStringLiteral("SELEC NOMBRE FROM EMPRESAS"));
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(dialog->isVisible());
    QVERIFY2(dialog->message().contains(QStringLiteral("Token unknown")), qPrintable(dialog->message()));
    QVERIFY2(dialog->message().contains(QStringLiteral("SELEC")), qPrintable(dialog->message()));
    QVERIFY(w.document()->layout().queries.isEmpty());

    // a statement that would write is refused before it runs
    dialog->setSql(QStringLiteral("DELETE FROM MONEDAS"));
    QVERIFY(!dialog->test());
    QCOMPARE(dialog->message(), FirebirdQueryFactory::onlySelectMessage());
    dialog->reject();
    QTRY_VERIFY(!w.queryDialog());
    QVERIFY(w.document()->layout().queries.isEmpty());
    QVERIFY(!w.document()->undoStack()->canUndo());
    db.close();
}

void tst_Designer::consultasAddsAParameterisedQueryWhoseFieldsCanBeDropped()
{
    const QString file = testdb::copyOfTemplate();
    fb::Attachment db;
    db.open(testdb::settingsFor(file, testdb::Road::Embedded));
    FirebirdQueryFactory factory(db);
    Offered offered;
    DesignerWindow w(DesignerSettings::listings(), &offered.registry, &factory);
    QVERIFY(w.loadBlob(QByteArray()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    trigger(w, "nuevaConsulta");
    QueryDialog *dialog = w.queryDialog();
    QVERIFY(dialog);
    dialog->setName(QStringLiteral("qMonedas"));
    dialog->setSql(QStringLiteral("SELECT CODIGO, NOMBRE FROM MONEDAS WHERE IDMONEDAS > :Desde ORDER BY CODIGO"));
    dialog->setParameters({{QStringLiteral("Desde"), QStringLiteral("tEmpresas.IDEMPRESAS")}});
    QVERIFY2(dialog->test(), qPrintable(dialog->message()));
    QCOMPARE(dialog->fieldNames(), (QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}));
    dialog->accept();
    QTRY_VERIFY(!w.queryDialog());
    QCOMPARE(w.document()->layout().queries.size(), 1);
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
    QCOMPARE(w.document()->item(QStringLiteral("MRDBText1"))->dataSet, QStringLiteral("qDivisas"));
    trigger(w, "deshacer");
    QCOMPARE(w.document()->item(QStringLiteral("MRDBText1"))->dataSet, QStringLiteral("qMonedas"));
    QCOMPARE(w.document()->layout().queries.first().name, QStringLiteral("qMonedas"));

    // saved and loaded again, the query keeps its text and its fields are learnt from the database
    const QByteArray text = w.document()->layout().write();
    DesignerWindow again(DesignerSettings::listings(), &offered.registry, &factory);
    QVERIFY(again.loadBlob(text));
    QCOMPARE(again.document()->layout().queries.first().sql, q.sql);
    QVERIFY(again.dataSetPanel()->fieldItem(QStringLiteral("qMonedas"), QStringLiteral("CODIGO")));

    // the preview runs it: the title shows its first row
    QString error;
    std::shared_ptr<const PreparedPages> pages = again.preparePages(&error);
    QVERIFY2(pages, qPrintable(error));
    std::unique_ptr<DataSet> direct = factory.open(q, {{QStringLiteral("Desde"), 1}}, &error);
    QVERIFY2(direct && direct->first(), qPrintable(error));
    QCOMPARE(pages->textRuns(0).size(), 1);
    QCOMPARE(pages->textRuns(0).first().text, QStringLiteral("Dólar estadounidense"));
    db.close();
}

QTEST_MAIN(tst_Designer)
#include "tst_designer.moc"
