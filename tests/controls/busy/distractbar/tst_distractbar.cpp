/*
 * Checks the distract bar in layers: the free geometry and colour functions with plain numbers,
 * then DistractBarState stepped by hand, then the TDistractBar widget and the BusyPanel that holds
 * one. The state tests call tick() themselves and compare what is lit afterwards, so their results
 * do not depend on time. Only the tests on pace and on the event loop wait for real ticks, each
 * with a limit, so that a bar which stands still fails the test instead of hanging it. Rows of
 * bars are compared as strings of 0 and 1, built by lights() for the real state and by oneLit() or
 * by hand for the expected one.
 */
#include "controls/busy/busypanel.h"
#include "controls/busy/distractbargeometry.h"
#include "controls/busy/distractbarstate.h"
#include "controls/busy/tdistractbar.h"
#include "controls/common/controlerror.h"
#include "controls/common/eventpump.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QTest>

using namespace distractbar;

namespace {

//! The lit bars, bar 0 first: "1100" has bars 0 and 1 lit.
QString lights(const DistractBarState &state)
{
    // Bar 0 is the leftmost character but the lowest bit of EnableMask, so the string reads the
    // other way round from the mask in binary: the mask 0b0011 on four bars gives "1100".
    QString out;
    for (int i = 0; i < state.BarCount(); ++i)
        out += state.isBarLit(i) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// Records the row after each tick, not before the first one: on the state, setAnimated(true)
// lights nothing by itself, so entry 0 is the result of the first tick. The bar count and the
// process are set before the animation starts.
QStringList run(TDBAnimProcessType process, int bars, int ticks)
{
    DistractBarState state;
    state.setBarCount(bars);
    state.setProcess(process);
    state.setAnimated(true);
    QStringList seen;
    for (int i = 0; i < ticks; ++i) {
        state.tick();
        seen << lights(state);
    }
    return seen;
}

// Builds the expected rows for the processes that light a single bar: {0, 1} with a count of 2
// gives "10", "01". Each number in the list must be below count, since it indexes the string
// directly.
QStringList oneLit(const QList<int> &bars, int count)
{
    QStringList out;
    for (int b : bars) {
        QString row(count, QLatin1Char('0'));
        row[b] = QLatin1Char('1');
        out << row;
    }
    return out;
}

} // namespace

class tst_DistractBar : public QObject
{
    Q_OBJECT

private slots:
    void barsOfTheReportForms()
    {
        // The 14 gaps of 5 take 70 of the 214 pixels; the 144 left, divided by 15, give bars of 9
        // with the fraction dropped. Bars and gaps then fill 205, and half of the remaining 9,
        // rounded down, is the margin of 4.
        QCOMPARE(barLength(214, 15, 5), 9);
        QCOMPARE(margin(214, 15, 5), 4);
        for (int i = 0; i < 15; ++i)
            QCOMPARE(barStart(i, 214, 15, 5), 4 + 14 * i); // 4, 18, 32, … 200
        // Right and bottom are exclusive: the last bar starts at 4 + 14 * 14 = 200 and ends at 200
        // + 9 = 209, which leaves 5 pixels on the right against 4 on the left.
        QCOMPARE(barRect(14, 214, 25, 15, 5, TDBOrientation::boHorizontal), (WinRect{200, 0, 209, 25}));
    }

    void barRectangles_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("bar3d");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("bottom");
        // 150 x 20, 10 bars 3 apart: bars of 12, margin 1.
        QTest::newRow("first bar, horizontal") << 0 << 0 << false << 1 << 0 << 13 << 20;
        // Nine steps of 15 (a bar of 12 and a gap of 3) after the margin of 1 give 136. The bar
        // ends at 148, so the odd pixel of the 3 left over falls on the right.
        QTest::newRow("last bar, horizontal") << 9 << 0 << false << 136 << 0 << 148 << 20;
        QTest::newRow("3-D look moves right and bottom in") << 0 << 0 << true << 1 << 0 << 11 << 18;
        // 20 x 150 vertical: the same along the height, bar 0 on top.
        QTest::newRow("first bar, vertical") << 0 << 1 << false << 0 << 1 << 20 << 13;
    }
    void barRectangles()
    {
        QFETCH(int, bar);
        QFETCH(int, orientation);
        QFETCH(bool, bar3d);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, right);
        QFETCH(int, bottom);
        const bool vertical = orientation == 1;
        // Width and height change places for the vertical rows, so both orientations share out the
        // same 150 pixels and can be checked against the same positions.
        const WinRect r = barRect(bar, vertical ? 20 : 150, vertical ? 150 : 20, 10, 3,
                                  TDBOrientation(orientation), bar3d, 2);
        QCOMPARE(r, (WinRect{left, top, right, bottom}));
    }

    // The step towards the end colour is cut to a whole number before it is applied, and the
    // expected values depend on that. Each byte of 14408667 is 219; a fifteenth of it is 14.6, cut
    // to 14, which leaves 205 or 0xCD. Rounding the final result instead would give 204.
    void colourBlend_data()
    {
        QTest::addColumn<uint>("a");
        QTest::addColumn<uint>("b");
        QTest::addColumn<int>("bar");
        QTest::addColumn<uint>("expected");
        QTest::newRow("first of 15 unlit bars darkens by a fifteenth")
            << uint(14408667) << uint(wincolor::clBlack) << 0 << uint(0xCDCDCD);
        QTest::newRow("the last bar gets the end colour exactly")
            << uint(14408667) << uint(wincolor::clBlack) << 14 << uint(wincolor::clBlack);
        // Bar 4 stands at 5/15, a third of the way: the first byte grows by 50, the second stays
        // at 100, and the third falls by 66 (66.7 cut) from 200 to 134. One blend can therefore
        // raise one byte and lower another.
        QTest::newRow("towards a lighter colour each byte grows")
            << uint(wincolor::rgb(0, 100, 200)) << uint(wincolor::rgb(150, 100, 0)) << 4 << uint(wincolor::rgb(50, 100, 134));
        QTest::newRow("the high byte of a system colour is dropped")
            << uint(wincolor::clBtnFace) << uint(wincolor::clBlack) << 14 << uint(wincolor::clBlack);
    }
    void colourBlend()
    {
        QFETCH(uint, a);
        QFETCH(uint, b);
        QFETCH(int, bar);
        QFETCH(uint, expected);
        // The fraction counts from one: bar 0 is already 1/15 of the way and bar 14 is at 15/15.
        // The start colour itself is therefore on no bar, while the end colour is on the last.
        QCOMPARE(blend(a, b, fraction(bar, 15)), wincolor::TColor(expected));
    }

    void captionLettersWrapAroundTheRow()
    {
        // A caption of 3 letters with offset 8 on 10 bars stands on bars 8, 9 and 0.
        QList<int> letters;
        // The result is the letter's position counted from 1, with 0 for a bar without a letter.
        // Bar 0 gets 3 because the caption goes on from bar 9 to the start of the row.
        for (int i = 0; i < 10; ++i)
            letters << captionCharacter(i, 8, 10, 3);
        QCOMPARE(letters, (QList<int>{3, 0, 0, 0, 0, 0, 0, 0, 1, 2}));
    }

    void animationSequences_data()
    {
        QTest::addColumn<int>("process");
        QTest::addColumn<int>("bars");
        QTest::addColumn<QStringList>("ticks");

        // Ten ticks fill the row and ten more empty it from the same end. The twentieth tick is
        // blank, and the twenty-first entry proves that the cycle begins again with bar 0.
        QStringList fill;
        QString row(10, QLatin1Char('0'));
        for (int i = 0; i < 10; ++i) {
            row[i] = QLatin1Char('1');
            fill << row;
        }
        for (int i = 0; i < 10; ++i) {
            row[i] = QLatin1Char('0');
            fill << row;
        }
        fill << QStringLiteral("1000000000");
        QTest::newRow("fill left lights 0 … 9 one by one, then switches them off in the same order")
            << int(TDBAnimProcessType::apFillLeft) << 10 << fill;
        QTest::newRow("to right lights 9 … 0, then 9 again, never a blank tick")
            << int(TDBAnimProcessType::apToRight) << 10 << oneLit({9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9}, 10);
        QTest::newRow("to left lights 0 … 3, then 0 again")
            << int(TDBAnimProcessType::apToLeft) << 4 << oneLit({0, 1, 2, 3, 0}, 4);
        QTest::newRow("bounce turns at both ends without repeating them")
            << int(TDBAnimProcessType::apBounce) << 4 << oneLit({0, 1, 2, 3, 2, 1, 0, 1, 2}, 4);
        // Two lights cross the row in opposite directions: the pairs are 0 and 3, 1 and 2, 2 and
        // 1, 3 and 0. The middle and the ends therefore show twice in a row, and the last entry is
        // the start of the next cycle.
        QTest::newRow("double lights both ends moving inwards and crossing")
            << int(TDBAnimProcessType::apDouble) << 4
            << QStringList{"1001", "0110", "0110", "1001", "1001"};
        QTest::newRow("fill right fills from the end, then empties from the end")
            << int(TDBAnimProcessType::apFillRight) << 3
            << QStringList{"001", "011", "111", "110", "100", "000", "001"};
        // A whole cycle takes four times the number of bars, here 12 ticks, with a blank one after
        // each emptying. The thirteenth entry checks the return to the first step.
        QTest::newRow("fill bounce: fills up, empties down, fills down, empties up")
            << int(TDBAnimProcessType::apFillBounce) << 3
            << QStringList{"100", "110", "111", "110", "100", "000",
                           "001", "011", "111", "011", "001", "000", "100"};
        QTest::newRow("none lights nothing")
            << int(TDBAnimProcessType::apNone) << 3 << QStringList{"000", "000"};
    }
    void animationSequences()
    {
        QFETCH(int, process);
        QFETCH(int, bars);
        QFETCH(QStringList, ticks);
        // The length of the expected list sets how many ticks are run, so a longer list in the
        // data is enough to check further into a cycle.
        QCOMPARE(run(TDBAnimProcessType(process), bars, int(ticks.size())), ticks);
    }

    void randomMasksStayInsideTheRow()
    {
        DistractBarState state;
        state.setBarCount(4);
        state.setProcess(TDBAnimProcessType::apRandom);
        state.setAnimated(true);
        QSet<std::uint32_t> masks;
        for (int i = 0; i < 200; ++i) {
            state.tick();
            // Four bars use the bits 0 to 3, so 15 is the highest mask; a higher one would have
            // lit a bar outside the row.
            QVERIFY(state.EnableMask() <= 15);
            masks.insert(state.EnableMask());
        }
        // The order is random, so only variety is checked: more than 4 different masks in 200
        // ticks, out of the 16 that four bars allow.
        QVERIFY(masks.size() > 4);
    }

    void skipsSlowTheSteps()
    {
        DistractBarState state;
        state.setBarCount(4);
        state.setProcess(TDBAnimProcessType::apToLeft);
        state.setAnimProcessSkip(1);
        state.setAnimated(true);
        QStringList seen;
        for (int i = 0; i < 4; ++i) {
            state.tick();
            seen << lights(state);
        }
        // A skip of 1 lets one tick pass before each step, the first included: tick 1 shows
        // nothing, tick 2 lights bar 0, tick 3 leaves it and tick 4 moves to bar 1.
        QCOMPARE(seen, (QStringList{"0000", "1000", "1000", "0100"}));
    }

    void captionSteps_data()
    {
        QTest::addColumn<int>("anim");
        QTest::addColumn<QList<int>>("offsets");
        QTest::newRow("to left wraps to 0") << int(TDBTextAnimType::taToLeft) << QList<int>{1, 2, 3, 4, 0, 1};
        QTest::newRow("to right wraps to the last bar") << int(TDBTextAnimType::taToRight) << QList<int>{4, 3, 2, 1, 0, 4};
        // With 5 bars and 2 letters the highest offset is 3, where the letters stand on bars 3 and
        // 4. Offset 4 would split the caption over the two ends, which the wrapping animations do
        // allow.
        QTest::newRow("bounce turns before the caption leaves the row")
            << int(TDBTextAnimType::taBounce) << QList<int>{1, 2, 3, 2, 1, 0, 1, 2};
    }
    void captionSteps()
    {
        QFETCH(int, anim);
        QFETCH(QList<int>, offsets);
        DistractBarState state;
        state.setBarCount(5);
        state.setCaption(QStringLiteral("ab"));
        state.setTextAnim(TDBTextAnimType(anim));
        state.setAnimated(true);
        QList<int> seen;
        for (int i = 0; i < offsets.size(); ++i) {
            state.tick();
            // The offset starts at 0 and is read after the tick, so the first value seen is
            // already one step away: 1 to the left, or 4 to the right, where it wraps at once.
            seen << state.TextSkip();
        }
        QCOMPARE(seen, offsets);
    }

    void enableAllAndDisableAll()
    {
        DistractBarState state;
        state.EnableAll();
        // A new state has 10 bars, so all of them lit is 2^10 - 1 = 1023; no bit above bar 9 is
        // set.
        QCOMPARE(state.EnableMask(), 1023u);
        QCOMPARE(lights(state), QStringLiteral("1111111111"));
        state.DisableAll();
        QCOMPARE(state.EnableMask(), 0u);
        state.switchBar(10, true); // outside the row
        state.switchBar(-1, true);
        QCOMPARE(state.EnableMask(), 0u);
    }

    void invalidValuesAreRefused()
    {
        TDistractBar bar;
        // The message is checked here, which the macro used further down does not do: that one
        // looks only at the exception's type.
        try {
            bar.setBarCount(0);
            QFAIL("no exception");
        } catch (const ControlError &e) {
            QCOMPARE(e.message(), QStringLiteral("Invalid count"));
        }
        // A refused value leaves the old one in place, here the default of 10 bars.
        QCOMPARE(bar.BarCount(), 10);
        QVERIFY_THROWS_EXCEPTION(ControlError, bar.setBarSpacing(-1));
        QCOMPARE(bar.BarSpacing(), 3);
        QVERIFY_THROWS_EXCEPTION(ControlError, bar.setBarBorderWidth(0));
        QVERIFY_THROWS_EXCEPTION(ControlError, bar.setTextSkip(-1));
        QVERIFY_THROWS_EXCEPTION(ControlError, bar.setAnimProcessSkip(-1));
        QVERIFY_THROWS_EXCEPTION(ControlError, bar.setAnimTextSkip(-1));
        // Zero is the lowest spacing accepted: bars may touch, while a count or a border width of
        // zero is refused.
        bar.setBarSpacing(0);
        QCOMPARE(bar.BarSpacing(), 0);
    }

    // Unlike the bare state, the widget ticks once inside setAnimated(true). That tick and the two
    // made by hand light three bars. Setting it to true again must not tick once more, or a fourth
    // bar would be lit.
    void stoppingLeavesEveryBarUnlitAndStartingTwiceRunsOneTimer()
    {
        TDistractBar bar;
        bar.setProcess(TDBAnimProcessType::apFillLeft);
        bar.setAnimated(true);
        QVERIFY(bar.isTicking());
        bar.tick();
        bar.tick();
        QCOMPARE(lights(bar.state()), QStringLiteral("1110000000")); // the first tick came at once
        bar.setAnimated(true); // no restart
        QCOMPARE(lights(bar.state()), QStringLiteral("1110000000"));
        bar.setAnimated(false);
        QVERIFY(!bar.isTicking());
        QCOMPARE(bar.EnableMask(), 0u);
        bar.tick(); // a late tick does nothing
        QCOMPARE(bar.EnableMask(), 0u);
    }

    void intervalChangesThePaceWhileAnimated()
    {
        TDistractBar bar;
        bar.setProcess(TDBAnimProcessType::apToLeft);
        bar.setInterval(200);
        bar.setAnimated(true);
        int ticks = 0;
        // Set after the start, so the tick made inside setAnimated(true) is not counted and the
        // five awaited below all come from the timer.
        bar.OnAnimate = [&ticks](TDistractBar *) { ++ticks; };
        bar.setInterval(10);
        // At 10 ms five ticks take about 50 ms; at the earlier 200 ms they would need about a
        // second, the whole limit. The new interval must therefore reach the timer that is already
        // running.
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 5, 1000);
        bar.setAnimated(false);
    }

    void paintedColoursOfTheReportFormsBar()
    {
        BusyPanel panel;
        TDistractBar *bar = panel.BarraDeProgreso;
        // Set directly, without animation, so the picture does not depend on time: bits 0 and 1
        // light the first two bars and the rest keep their blended colour.
        bar->setEnableMask(0b11);
        const QImage image = bar->render();
        QCOMPARE(image.size(), QSize(214, 25));
        QCOMPARE(image.pixel(8, 12), wincolor::toQColor(14408667).rgb()); // bar 0, lit, light grey
        QCOMPARE(image.pixel(4, 12), QColor(Qt::black).rgb());             // its frame
        QCOMPARE(image.pixel(2, 12), QColor(Qt::white).rgb());             // the margin
        QCOMPARE(image.pixel(13, 12), QColor(Qt::white).rgb());            // the gap
        QCOMPARE(image.pixel(8 + 14 * 14, 12), QColor(Qt::black).rgb());   // bar 14, unlit: black
        // Bar 7 covers x from 102 to 110, so 8 + 14 * 7 = 106 is well inside its frame. The next
        // check ties the same colour to the blend at 8/15, which links the painting to the
        // geometry functions.
        QCOMPARE(image.pixel(8 + 14 * 7, 12), wincolor::toQColor(bar->barFillColor(7)).rgb());
        QCOMPARE(bar->barFillColor(7), blend(14408667, wincolor::clBlack, 8.0f / 15));
    }

    void movesWhileALongLoopGivesTheEventLoopATurn()
    {
        QWidget form;
        form.resize(600, 400);
        BusyPanel panel(&form);
        form.show();
        int ticks = 0;
        panel.BarraDeProgreso->OnAnimate = [&ticks](TDistractBar *) { ++ticks; };
        {
            // The panel is shown, centred and animated for as long as this object lives. The inner
            // block ends it before the last three checks, which look at the panel once it is
            // hidden and the bar stopped.
            BusyPanel::Scope busy(&panel);
            QVERIFY(panel.isVisible());
            QCOMPARE(panel.geometry().center(), form.rect().center());
            // The query's fetch loop, until the bar has stepped four times through its turns (a
            // bar that never steps ends the loop at the safety limit, and fails).
            EventPump pump;
            QDeadlineTimer safety(10000);
            while (ticks < 4 && !safety.hasExpired())
                pump.poll();
            QVERIFY2(ticks >= 4, qPrintable(QString::number(ticks)));
            QVERIFY(panel.BarraDeProgreso->EnableMask() != 0);
        }
        QVERIFY(!panel.isVisible());
        QVERIFY(!panel.BarraDeProgreso->Animated());
        QCOMPARE(panel.BarraDeProgreso->EnableMask(), 0u);
    }
};

QTEST_MAIN(tst_DistractBar)
#include "tst_distractbar.moc"
