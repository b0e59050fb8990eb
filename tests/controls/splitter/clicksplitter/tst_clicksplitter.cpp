/*
 * Checks a splitter bar that collapses its neighbour on a click and brings it back on the next,
 * and that can also be dragged. The first tests use the logic object, which turns sizes and mouse
 * points into handle places, limits and new sizes without touching a widget. A click there has two
 * halves: click() proposes a size and apply() records it and turns the arrows. The last tests put
 * the real widget in a layout, where the proposed size has to reach the neighbour.
 */
#include "controls/common/controlerror.h"
#include "controls/splitter/clicksplitterlogic.h"
#include "controls/splitter/tupclicksplitter.h"

#include <QHBoxLayout>
#include <QTest>

using Logic = ClickSplitterLogic;

class tst_ClickSplitter : public QObject
{
    Q_OBJECT

private slots:
    void handleBounds_data()
    {
        // The handle is 80 pixels long. Centred it starts at (366 - 80) / 2 = 143, and an odd
        // remainder is cut: (101 - 80) / 2 = 10. At either end it keeps 2 pixels free, so at the
        // far one it starts at 366 - 2 - 80 = 284.
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("centred on a bar 366 high") << int(THandleAlign::haCenter) << 366 << 143 << 223;
        QTest::newRow("centred on an odd length") << int(THandleAlign::haCenter) << 101 << 10 << 90;
        QTest::newRow("at the start") << int(THandleAlign::haLeft) << 366 << 2 << 82;
        QTest::newRow("at the end") << int(THandleAlign::haRight) << 366 << 284 << 364;
    }
    void handleBounds()
    {
        QFETCH(int, align);
        QFETCH(int, length);
        QFETCH(int, from);
        QFETCH(int, to);
        Logic logic;
        logic.setHandleAlign(THandleAlign(align));
        QCOMPARE(logic.handleBounds(length), (Logic::Span{from, to}));
    }

    // Both arrows lie inside the centred handle: the first starts 4 pixels after its beginning,
    // 143 + 4 = 147, the second 9 before its end, 223 - 9 = 214. For a horizontal bar 400 wide the
    // handle is 160 to 240 and the axes change places, giving 164 and 231.
    void arrowPlaces_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<QSize>("bar");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("second");
        QTest::newRow("left-aligned bar 366 high") << int(TSplitterAlign::alLeft) << QSize(8, 366)
                                                   << QPoint(2, 147) << QPoint(2, 214);
        QTest::newRow("bottom-aligned bar 400 wide") << int(TSplitterAlign::alBottom) << QSize(400, 10)
                                                     << QPoint(164, 2) << QPoint(231, 2);
    }
    void arrowPlaces()
    {
        QFETCH(int, align);
        QFETCH(QSize, bar);
        QFETCH(QPoint, first);
        QFETCH(QPoint, second);
        Logic logic;
        logic.setAlign(TSplitterAlign(align));
        QCOMPARE(logic.firstArrow(bar.width(), bar.height()), first);
        QCOMPARE(logic.secondArrow(bar.width(), bar.height()), second);
    }

    // The start of the handle belongs to it and the end does not, along the bar and across it: 143
    // is in and 223 is out, 7 is in and 8 is out.
    void onTheHandle_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("on");
        QTest::newRow("top edge of the handle") << QPoint(0, 143) << true;
        QTest::newRow("last row of the handle") << QPoint(7, 222) << true;
        QTest::newRow("bottom edge is outside") << QPoint(3, 223) << false;
        QTest::newRow("right edge is outside") << QPoint(8, 180) << false;
        QTest::newRow("above the handle") << QPoint(3, 100) << false;
    }
    void onTheHandle()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, on);
        Logic logic;
        QCOMPARE(logic.onHandle(point, 8, 366), on);
    }

    void clicksCollapseAndRestore()
    {
        Logic logic; // left-aligned
        QCOMPARE(logic.arrows(), TClickOrientation::coLeft);
        // A click at an open size remembers that size and asks for 0; a click at 0 asks for the
        // remembered size. The caller must pass the neighbour's current size and then report the
        // new one through apply(), which returns whether it changed.
        QCOMPARE(logic.click(193), 0);
        QVERIFY(logic.apply(0));
        QCOMPARE(logic.arrows(), TClickOrientation::coRight);
        QCOMPARE(logic.click(0), 193);
        QVERIFY(logic.apply(193));
        QCOMPARE(logic.arrows(), TClickOrientation::coLeft);
        // Open at 193: a click remembers 193 again and collapses.
        QCOMPARE(logic.click(193), 0);
        QCOMPARE(logic.rememberedSize(), 193);
        QVERIFY(!Logic().apply(-1)); // the same size as before: nothing to apply
    }

    // The band offset is the drag after limiting, so the band stops where the bar will land: -183
    // would leave 10, the size is held at 30, and the band moves 30 - 193 = -163. For a
    // right-aligned bar the size shrinks as the offset grows, so -40 gives 233 and the band keeps
    // the sign of the mouse.
    void dragLimits_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<int>("bandOffset");
        // Neighbour 193 wide, MinSize 30, largest size 500.
        QTest::newRow("left: a plain drag") << int(TSplitterAlign::alLeft) << 40 << 233 << 40;
        QTest::newRow("left: towards 10 stops at MinSize 30") << int(TSplitterAlign::alLeft) << -183 << 30 << -163;
        QTest::newRow("left: beyond the parent stops at the largest size") << int(TSplitterAlign::alLeft) << 900 << 500 << 307;
        QTest::newRow("right: dragging left grows the neighbour") << int(TSplitterAlign::alRight) << -40 << 233 << -40;
        QTest::newRow("right: held at MinSize") << int(TSplitterAlign::alRight) << 300 << 30 << 163;
    }
    void dragLimits()
    {
        QFETCH(int, align);
        QFETCH(int, offset);
        QFETCH(int, newSize);
        QFETCH(int, bandOffset);
        Logic logic;
        logic.setAlign(TSplitterAlign(align));
        QCOMPARE(logic.drag(offset, 193, 500), (Logic::Drag{newSize, bandOffset}));
    }

    void largestSize()
    {
        Logic logic;
        // Parent 800 wide; neighbour 193 and bar 8 are the controls aligned along the axis.
        QCOMPARE(logic.maxSize(800, 193 + 8, 193), 800 - 30 - 201 + 193);
    }

    void refusedValues()
    {
        Logic logic;
        try {
            logic.setAlign(TSplitterAlign::alClient);
            QFAIL("no exception");
        } catch (const ControlError &e) {
            QCOMPARE(e.message(), QStringLiteral("Value not allowed for TUPClickSplitter component."));
        }
        // The refused value must not have been stored: the check comes before the change.
        QCOMPARE(logic.Align(), TSplitterAlign::alLeft);
        QVERIFY_THROWS_EXCEPTION(ControlError, logic.setAlign(TSplitterAlign::alNone));
        try {
            logic.checkWidth(5);
            QFAIL("no exception");
        } catch (const ControlError &e) {
            QCOMPARE(e.message(), QStringLiteral("Min. width for a handled TUPClickSplitter component is 7"));
        }
        // Nothing is caught here or in the last call, so an exception would fail the test.
        logic.checkHeight(5); // a left-aligned bar does not care about its height
        // Turning the bar moves the minimum of 7 from the width to the height.
        logic.setAlign(TSplitterAlign::alBottom);
        QVERIFY_THROWS_EXCEPTION(ControlError, logic.checkHeight(6));
        // The minimum applies only to a bar with a handle; without one, 3 is accepted.
        logic.setHandled(false);
        logic.checkHeight(3);
    }

    // The arrows point towards the side the bar is aligned to, where the neighbour collapses, and
    // changing the alignment resets them without a click.
    void arrowsFollowTheAlignment()
    {
        Logic logic;
        logic.setAlign(TSplitterAlign::alTop);
        QCOMPARE(logic.arrows(), TClickOrientation::coUp);
        logic.setAlign(TSplitterAlign::alBottom);
        QCOMPARE(logic.arrows(), TClickOrientation::coDown);
        logic.setAlign(TSplitterAlign::alRight);
        QCOMPARE(logic.arrows(), TClickOrientation::coRight);
    }

    // The setter accepts the value and ignores it, so a stored property can be loaded without
    // changing the version.
    void versionCannotBeWritten()
    {
        TUPClickSplitter splitter;
        splitter.setVersion(QStringLiteral("Version 9"));
        QCOMPARE(splitter.Version(), QStringLiteral("Version 0.7"));
    }

    void clickingTheBarCollapsesAndRestoresItsNeighbour()
    {
        QWidget form;
        auto *layout = new QHBoxLayout(&form);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *thumbnails = new QWidget(&form);
        // A fixed width sets minimum and maximum alike, so a plain resize() could not collapse
        // this widget; the splitter has to move those limits too.
        thumbnails->setFixedWidth(193);
        auto *splitter = new TUPClickSplitter(&form);
        splitter->setSplitterWidth(8);
        auto *page = new QWidget(&form);
        layout->addWidget(thumbnails);
        layout->addWidget(splitter);
        layout->addWidget(page, 1);
        form.resize(800, 366);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        int clicks = 0;
        splitter->OnClick = [&clicks](TUPClickSplitter *) { ++clicks; };

        // Row 50 is above the handle, which covers 143 to 222 on a bar 366 high, so the whole bar
        // must react to clicks. The layout moves the widgets later, from the event loop, hence the
        // waiting comparisons.
        QTest::mouseClick(splitter, Qt::LeftButton, {}, QPoint(4, 50));
        QTRY_COMPARE(thumbnails->width(), 0);
        QTRY_COMPARE(splitter->x(), 0);
        QCOMPARE(splitter->logic().arrows(), TClickOrientation::coRight);

        QTest::mouseClick(splitter, Qt::LeftButton, {}, QPoint(4, 50));
        QTRY_COMPARE(thumbnails->width(), 193);
        QCOMPARE(splitter->logic().arrows(), TClickOrientation::coLeft);
        QCOMPARE(clicks, 2);
    }

    void aRefusedResizeLeavesTheNeighbour()
    {
        QWidget form;
        auto *layout = new QHBoxLayout(&form);
        auto *left = new QWidget(&form);
        left->setFixedWidth(120);
        auto *splitter = new TUPClickSplitter(&form);
        layout->addWidget(left);
        layout->addWidget(splitter);
        layout->addWidget(new QWidget(&form), 1);
        form.resize(600, 300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The handler runs before the neighbour is changed, and clearing accept cancels the whole
        // resize, also when the click comes from code.
        splitter->OnCanResize = [](TUPClickSplitter *, int &, bool &accept) { accept = false; };
        splitter->Click();
        QCOMPARE(left->width(), 120);
    }
};

QTEST_MAIN(tst_ClickSplitter)
#include "tst_clicksplitter.moc"
