/*
 * Checks the arithmetic and the pixels of a progress bar, from colour conversion to the finished
 * image. Position and maximum give a percentage and a drawn length, size and colours give a table
 * with one colour per pixel, and paintBar() brings both together in an image that the tests read
 * back. Blocks, orientation, shading and caption are then varied on top of that path. The model
 * works without a window; only the last test needs a widget. No model outlives its test function,
 * so the tests can run in any order.
 */
#include "controls/progress/hlscolor.h"
#include "controls/progress/progressbarmodel.h"
#include "controls/progress/tqprogressbar.h"

#include <QImage>
#include <QLocale>
#include <QTest>

using Model = ProgressBarModel;
using wincolor::TColor;

namespace {

// Blue sits in the high byte and red in the low one, the reverse of a QRgb: $F7E9D7 is red 215,
// green 233, blue 247. Comparing such a value with an image pixel therefore needs
// wincolor::toQRgb() first.
constexpr TColor kPaleBlue = 16247255; // $F7E9D7
constexpr TColor kDarkBlue = 7617536;  // $743C00

//! The bar of the progress window, as its form stores it.
void configureAsProgressWindow(Model &model)
{
    // Colours set under the lock do not reach the bar table until unlockInits(), as
    // lockedTablesWaitForUnlock() checks. A test that reads barTable() after this helper relies on
    // the unlock below.
    model.lockInits();
    model.resize(321, 25);
    model.setBarKind(Model::BarKind::bkCylinder);
    model.setBarLook(Model::BarLook::blMetal);
    model.setRoundCorner(false);
    model.setBarColor(kPaleBlue);
    model.setShapeColor(kDarkBlue);
    model.setMaximum(5000);
    model.unlockInits();
    model.resize(321, 25);
    model.setShowPosAsPct(true);
    model.setAutoCaption(true);
}

// The index in blocks() is the pixel position along the bar, so the result lists the positions
// that may be coloured, whatever the current drawn length is.
QList<int> blockPixels(const Model &model)
{
    QList<int> inside;
    for (int i = 0; i < int(model.blocks().size()); ++i) {
        if (model.blocks()[size_t(i)].inBlock)
            inside << i;
    }
    return inside;
}

QImage paintedBar(const Model &model)
{
    // The size is read from the model, so orientation and size must be set before this call. A new
    // QImage has undefined contents; the white fill gives the tests a known background, and they
    // recognise the bar by its pixels differing from white.
    QImage image(model.width(), model.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    model.paintBar(image);
    return image;
}

} // namespace

class tst_ProgressBar : public QObject
{
    Q_OBJECT

private slots:
    // Hue, lightness and saturation all run on a scale of 240, with a third of the colour circle
    // every 80 steps: red 0, green 80, blue 160. "back" is the colour after converting there and
    // back, which need not equal the one that went in.
    void hlsOfKnownColours_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("s");
        QTest::addColumn<uint>("back");
        QTest::newRow("pure red") << uint(wincolor::rgb(255, 0, 0)) << 0 << 120 << 240 << uint(wincolor::rgb(255, 0, 0));
        QTest::newRow("pure green") << uint(wincolor::rgb(0, 255, 0)) << 80 << 120 << 240 << uint(wincolor::rgb(0, 255, 0));
        QTest::newRow("pure blue") << uint(wincolor::rgb(0, 0, 255)) << 160 << 120 << 240 << uint(wincolor::rgb(0, 0, 255));
        // A colour without saturation has no hue of its own and must report 160, so white, black
        // and grey share that value.
        QTest::newRow("white has no hue") << uint(wincolor::clWhite) << 160 << 240 << 0 << uint(wincolor::clWhite);
        QTest::newRow("black") << uint(wincolor::clBlack) << 160 << 0 << 0 << uint(wincolor::clBlack);
        // Byte 128 becomes 128 * 240 / 255 = 120.47, kept as 120; the way back gives 120 * 255 /
        // 240 = 127.5, kept as 127.
        QTest::newRow("grey loses a step on the 240 scale") << uint(wincolor::clGray) << 160 << 120 << 0
                                                             << uint(wincolor::rgb(127, 127, 127));
        QTest::newRow("the window's pale blue") << uint(kPaleBlue) << 138 << 217 << 160 << uint(kPaleBlue);
    }
    void hlsOfKnownColours()
    {
        QFETCH(uint, color);
        QFETCH(int, h);
        QFETCH(int, l);
        QFETCH(int, s);
        QFETCH(uint, back);
        const hlscolor::Hls hls = hlscolor::fromColor(color);
        QCOMPARE(hls.h, h);
        QCOMPARE(hls.l, l);
        QCOMPARE(hls.s, s);
        QCOMPARE(hlscolor::toColor(hls), TColor(back));
    }

    // The expected values hang together: the border takes the margin on both sides, so 321 - 2 * 2
    // = 317 pixels are usable, and the smallest visible position is one more than the border, 2 *
    // 2 + 1 = 5. The thickness is the height less 2 * margin - 1, here 25 - 3 = 22.
    void geometry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("usable");
        QTest::addColumn<int>("minVisible");
        QTest::addColumn<int>("thickness");
        QTest::newRow("progress window 321x25") << 321 << 25 << 2 << 317 << 5 << 22;
        QTest::newRow("new control 64x16") << 64 << 16 << 2 << 60 << 5 << 13;
        QTest::newRow("10 high keeps margin 2") << 100 << 10 << 2 << 96 << 5 << 7;
        // The margin changes between heights 10 and 9, and the other values follow it: 100 - 2 =
        // 98 usable, 2 + 1 = 3 visible, 9 - 1 = 8 thick.
        QTest::newRow("9 high gets margin 1") << 100 << 9 << 1 << 98 << 3 << 8;
    }
    void geometry()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, margin);
        QFETCH(int, usable);
        QFETCH(int, minVisible);
        QFETCH(int, thickness);
        Model model;
        model.resize(width, height);
        QCOMPARE(model.internalBorder(), margin);
        QCOMPARE(model.borderSize(), 2 * margin);
        QCOMPARE(model.usableLength(), usable);
        QCOMPARE(model.minVisiblePosition(), minVisible);
        QCOMPARE(model.thickness(), thickness);
    }

    void drawnLength_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<double>("percentage");
        // 1000 / 5000 * 317 = 63.4, rounded to 63.
        QTest::newRow("1000 of 5000 is 20 % and 63 pixels") << 5000 << 1000 << 63 << 20.0;
        // The raw length is 3.17. Painting starts at column 3, so a length of 3 would show a
        // single column, while 5 shows columns 3 to 5. Position 0 is exempt from this minimum and
        // stays empty.
        QTest::newRow("1 of 100 draws the smallest visible length 5, not 3") << 100 << 1 << 5 << 1.0;
        QTest::newRow("above the maximum draws the full bar") << 100 << 150 << 317 << 100.0;
        QTest::newRow("exactly the maximum") << 100 << 100 << 317 << 100.0;
        QTest::newRow("0 is empty") << 100 << 0 << 0 << 0.0;
        QTest::newRow("below 0 is empty") << 100 << -5 << 0 << 0.0;
        // 317 / 3 = 105.67, so truncating would give 105 instead of 106.
        QTest::newRow("a third rounds to the nearest pixel") << 3 << 1 << 106 << 100.0 / 3;
        // 30000000 * 100 does not fit in a 32-bit int, whose limit is reached near position 21.47
        // million. The percentage has to be computed in a wider type, or this row would not give
        // 60.
        QTest::newRow("positions past 21 million keep their percentage")
            << 50000000 << 30000000 << 190 << 60.0;
    }
    void drawnLength()
    {
        QFETCH(int, maximum);
        QFETCH(int, position);
        QFETCH(int, drawn);
        QFETCH(double, percentage);
        Model model;
        configureAsProgressWindow(model);
        model.setMaximum(maximum);
        model.setPosition(position);
        QCOMPARE(model.drawnLength(), drawn);
        QCOMPARE(model.percentage(), percentage);
        // Only the drawing is limited to the range of the bar. The position itself comes back as
        // it was set, even 150 of 100 or -5.
        QCOMPARE(model.position(), position);
    }

    // A negative maximum is stored as 0, which leaves nothing to divide by. Length and percentage
    // then keep their last valid values, 63 pixels and 20 %, while the position still moves on to
    // 4000.
    void maximumZeroChangesNothingOnScreen()
    {
        Model model;
        configureAsProgressWindow(model);
        model.setPosition(1000);
        model.setMaximum(-7);
        QCOMPARE(model.maximum(), 0);
        model.setPosition(4000);
        QCOMPARE(model.drawnLength(), 63);
        QCOMPARE(model.percentage(), 20.0);
        QCOMPARE(model.position(), 4000);
    }

    void anEmptyBarReadsZeroPercent()
    {
        // The progress window opens with a stored position of 20 %: resetting to 0 must not
        // leave "20%" on an empty bar.
        Model model;
        configureAsProgressWindow(model);
        model.setPosition(1000);
        model.setPosition(0);
        QCOMPARE(model.autoCaptionText(QLocale::c()), QStringLiteral("0%"));
    }

    void barRowsOfTheProgressWindow()
    {
        Model model;
        configureAsProgressWindow(model);
        model.setPosition(1000);
        const QImage image = paintedBar(model);
        const QRgb white = QColor(Qt::white).rgb();
        for (int y = 0; y < 25; ++y) {
            // The drawn length of 63 is also the last painted column, not a count from column 3.
            // Across the bar, rows 0 to 2 and 22 to 24 stay clear, and columns 2 and 64 must be
            // white in every row.
            const bool barRow = y >= 3 && y <= 21;
            QCOMPARE(image.pixel(3, y) != white, barRow);
            QCOMPARE(image.pixel(63, y) != white, barRow);
            QCOMPARE(image.pixel(64, y), white);
            QCOMPARE(image.pixel(2, y), white);
        }
        // The table is indexed by pixel along the bar first and across it second, with the same
        // origin as the image, so no offset is applied on either axis.
        QCOMPARE(image.pixel(30, 12), wincolor::toQRgb(model.barTable()[30][12]));
    }

    // Shading replaces only the lightness; hue and saturation stay those of the bar colour. Each
    // setter called here must also refresh the table at once, as no lock is held.
    void cylinderShading()
    {
        Model model;
        configureAsProgressWindow(model);
        const hlscolor::Hls base = hlscolor::fromColor(kPaleBlue);
        // Metal: trunc(P(0)) + L - 212 = 164 + 217 - 212 at the first pixel across.
        QCOMPARE(model.barTable()[0][0], hlscolor::toColor({base.h, 169, base.s}));
        model.setBarLook(Model::BarLook::blGlass);
        QCOMPARE(model.barTable()[0][0], hlscolor::toColor({base.h, 165, base.s}));
        model.setBarKind(Model::BarKind::bkFlat);
        // The flat kind ignores the look, still glass here, and fills all 22 pixels of the
        // thickness with the plain bar colour.
        QCOMPARE(model.barTable()[0], Model::TCLRArray(22, kPaleBlue));
    }

    void gradient_data()
    {
        QTest::addColumn<int>("pixel");
        QTest::addColumn<uint>("color");
        QTest::newRow("first pixel is the start colour") << 0 << uint(wincolor::rgb(255, 0, 0));
        // The usable length is 104 - 4 = 100, so pixel 50 is half way. The change of 127.5 is cut
        // to 127 before it is applied: red 255 - 127 = 128, blue 0 + 127 = 127. At pixel 25 the
        // change is 63.75, giving 192 and 63.
        QTest::newRow("half way truncates each byte") << 50 << uint(wincolor::rgb(128, 0, 127));
        QTest::newRow("a quarter") << 25 << uint(wincolor::rgb(192, 0, 63));
        // Index 100 is valid for a usable length of 100: the table runs from 0 to the length
        // inclusive.
        QTest::newRow("last pixel is the final colour") << 100 << uint(wincolor::rgb(0, 0, 255));
    }
    void gradient()
    {
        QFETCH(int, pixel);
        QFETCH(uint, color);
        Model model;
        model.resize(104, 20);
        model.setStartColor(wincolor::rgb(255, 0, 0));
        model.setFinalColor(wincolor::rgb(0, 0, 255));
        QCOMPARE(model.baseColor(pixel), TColor(color));
        QCOMPARE(model.barTable()[size_t(pixel)][5], TColor(color));
    }

    // A single bar colour overwrites both ends of the gradient, so setting it after the start and
    // final colours discards them. Code that wants a gradient must set the two ends last.
    void barColorRemovesTheGradient()
    {
        Model model;
        model.resize(104, 20);
        model.setStartColor(wincolor::rgb(255, 0, 0));
        model.setFinalColor(wincolor::rgb(0, 0, 255));
        model.setBarColor(kPaleBlue);
        QCOMPARE(model.startColor(), kPaleBlue);
        QCOMPARE(model.finalColor(), kPaleBlue);
        for (int i = 0; i <= 100; ++i)
            QCOMPARE(model.baseColor(i), kPaleBlue);
    }

    void autoCaption_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("caption");
        // At most two decimals are shown and trailing zeros are dropped: 20%, 50.5%, 33.33%. The
        // decimal separator comes from the locale passed in.
        QTest::newRow("20 percent") << QLocale::c() << 5000 << 1000 << "20%";
        QTest::newRow("a third shows two decimals") << QLocale::c() << 3 << 1 << "33.33%";
        QTest::newRow("with the Spanish separator") << QLocale(QLocale::Spanish, QLocale::Spain) << 3 << 1 << "33,33%";
        QTest::newRow("one decimal") << QLocale::c() << 200 << 101 << "50.5%";
        QTest::newRow("full") << QLocale::c() << 7 << 7 << "100%";
    }
    void autoCaption()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, maximum);
        QFETCH(int, position);
        QFETCH(QString, caption);
        Model model;
        configureAsProgressWindow(model);
        model.setMaximum(maximum);
        model.setPosition(position);
        QCOMPARE(model.autoCaptionText(locale), caption);
        // With the percentage off, the automatic caption is the bare position, without the percent
        // sign.
        model.setShowPosAsPct(false);
        QCOMPARE(model.autoCaptionText(locale), QString::number(position));
    }

    void captionColourTurnsPlainPastHalfWay_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<uint>("font");
        QTest::addColumn<uint>("expected");
        // The test is strictly "more than 50 %": 5000 of 10000 still inverts the font colour with
        // white, black becoming white, and 5001 already uses the font colour unchanged.
        QTest::newRow("50 % is still the XOR colour") << 5000 << uint(wincolor::clBlack) << uint(wincolor::clWhite);
        QTest::newRow("just past 50 % is the font colour") << 5001 << uint(wincolor::clBlack) << uint(wincolor::clBlack);
        // The XOR touches the three colour bytes and leaves the high byte alone: 0x80000008
        // becomes 0x80FFFFF7. The system colour flag survives with an index that names no system
        // colour, and windowTextXorWhiteIsDrawnBlack() covers how that is drawn.
        QTest::newRow("window text XOR white is no system colour")
            << 100 << uint(wincolor::clWindowText) << uint(0x80FFFFF7u);
    }
    void captionColourTurnsPlainPastHalfWay()
    {
        QFETCH(int, position);
        QFETCH(uint, font);
        QFETCH(uint, expected);
        Model model;
        configureAsProgressWindow(model);
        model.setMaximum(10000);
        model.setPosition(position);
        QCOMPARE(model.captionColor(font), TColor(expected));
    }

    void windowTextXorWhiteIsDrawnBlack()
    {
        QCOMPARE(wincolor::toQColor(0x80FFFFF7u), QColor(Qt::black));
        QCOMPARE(wincolor::toQColor(0xF0CAA6), QColor(166, 202, 240));
    }

    // For a text of 20 x 11 the top is (25 - 11) / 2 = 7 and the centre (321 - 20) / 2 = 150.5,
    // cut to 150. Right alignment leaves one pixel free: 321 - 20 - 1 = 300.
    void captionPlace_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("left") << int(Model::Alignment::Left) << QPoint(0, 7);
        QTest::newRow("centre") << int(Model::Alignment::Center) << QPoint(150, 7);
        QTest::newRow("right") << int(Model::Alignment::Right) << QPoint(300, 7);
    }
    void captionPlace()
    {
        QFETCH(int, align);
        QFETCH(QPoint, place);
        Model model;
        model.resize(321, 25);
        // A fixed text size keeps the expected places independent of the fonts installed on the
        // machine.
        model.setTextMeasure([](const QString &) { return QSize(20, 11); });
        model.setCaption(QStringLiteral("20%"));
        model.setCaptionAlign(Model::Alignment(align));
        QCOMPARE(model.captionPos(), place);
        QVERIFY(model.hasCaption());
    }

    void blockLayout_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QList<int>>("inside");
        QTest::newRow("horizontal: blocks from pixel 3, the last cut at the end")
            << int(Model::Orientation::boHorizontal)
            << QList<int>{3, 4, 5, 8, 9, 10, 13, 14, 15, 18, 19, 20};
        // The first block ends at 20 - 3 = 17 and each next one lies 3 + 2 = 5 lower: 15 to 17, 10
        // to 12, 5 to 7. Another would cover 0 to 2, inside the border, and is left out.
        QTest::newRow("vertical: blocks from usable length - 3 downwards, never below the border")
            << int(Model::Orientation::boVertical)
            << QList<int>{5, 6, 7, 10, 11, 12, 15, 16, 17};
    }
    void blockLayout()
    {
        QFETCH(int, orientation);
        QFETCH(QList<int>, inside);
        Model model;
        model.resize(24, 20);
        model.setOrientation(Model::Orientation(orientation));
        // Turning the bar makes it 20 x 24, so the long side and its usable length stay the same
        // and both rows of the table can be compared.
        QCOMPARE(model.usableLength(), 20);
        model.setBlockSize(3);
        model.setSpaceSize(2);
        QVERIFY(model.byBlock());
        QCOMPARE(blockPixels(model), inside);
    }

    // Block mode is on only while both sizes are above 0. Signs are dropped before storing, and a
    // block longer than the usable length leaves the previous size, here 0, in place.
    void blockSizes_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("space");
        QTest::addColumn<int>("storedBlock");
        QTest::addColumn<int>("storedSpace");
        QTest::addColumn<bool>("byBlock");
        QTest::newRow("block 0 with space 5 leaves block mode off") << 0 << 5 << 0 << 5 << false;
        QTest::newRow("both above 0 turn it on") << 4 << 2 << 4 << 2 << true;
        QTest::newRow("negative sizes count as positive") << -4 << -2 << 4 << 2 << true;
        QTest::newRow("a block longer than the bar is ignored") << 61 << 2 << 0 << 2 << false;
        QTest::newRow("a block as long as the bar is taken") << 60 << 2 << 60 << 2 << true;
    }
    void blockSizes()
    {
        QFETCH(int, block);
        QFETCH(int, space);
        QFETCH(int, storedBlock);
        QFETCH(int, storedSpace);
        QFETCH(bool, byBlock);
        Model model; // 64 x 16: usable length 60
        model.setBlockSize(block);
        model.setSpaceSize(space);
        QCOMPARE(model.blockSize(), storedBlock);
        QCOMPARE(model.spaceSize(), storedSpace);
        QCOMPARE(model.byBlock(), byBlock);
    }

    void fullBlocksWaitUntilComplete()
    {
        Model model;
        model.resize(24, 20);
        model.setBlockSize(3);
        model.setSpaceSize(2);
        model.setMaximum(20);
        // With 20 usable pixels for a maximum of 20, one position is one pixel, so the length ends
        // inside the second block.
        model.setPosition(9); // drawn length 9: the block 8 … 10 is not complete
        QCOMPARE(model.drawnLength(), 9);
        const QRgb white = QColor(Qt::white).rgb();
        QImage image = paintedBar(model);
        QVERIFY(image.pixel(5, 8) != white);
        QVERIFY(image.pixel(6, 8) == white); // the gap
        QVERIFY(image.pixel(8, 8) != white);
        // Now a block appears only once the length covers all of it: 3 to 5 stays, and 8 to 10
        // disappears until position 10.
        model.setShowFullBlock(true);
        image = paintedBar(model);
        QVERIFY(image.pixel(5, 8) != white);
        QVERIFY(image.pixel(8, 8) == white);
        // The inactive colour fills block pixels that are not lit, both in the incomplete block at
        // 8 and in the untouched one at 13. Gaps such as 12 keep the background.
        model.setShowInactivePos(true);
        image = paintedBar(model);
        QCOMPARE(image.pixel(8, 8), wincolor::toQRgb(model.inactiveColumn()[8]));
        QCOMPARE(image.pixel(13, 8), wincolor::toQRgb(model.inactiveColumn()[8]));
        QCOMPARE(image.pixel(12, 8), white);
    }

    // The size is already upright and must not be turned by setOrientation(), or row 99 would not
    // exist. The length counts from the bottom edge, 104 - 50 = 54 being the top row, and the four
    // border rows from 100 down stay clear.
    void verticalBarGrowsUpwards()
    {
        Model model;
        model.resize(20, 104);
        model.setOrientation(Model::Orientation::boVertical);
        model.setMaximum(100);
        model.setPosition(50); // 50 pixels of a usable length of 100
        const QImage image = paintedBar(model);
        const QRgb white = QColor(Qt::white).rgb();
        QVERIFY(image.pixel(10, 99) != white);
        QVERIFY(image.pixel(10, 54) != white);
        QCOMPARE(image.pixel(10, 53), white);
        QCOMPARE(image.pixel(10, 100), white);
    }

    void orientationSwapsTheSides()
    {
        Model model;
        model.resize(100, 20);
        model.setOrientation(Model::Orientation::boVertical);
        QCOMPARE(QSize(model.width(), model.height()), QSize(20, 100));
        QCOMPARE(model.usableLength(), 96);
        model.setOrientation(Model::Orientation::boHorizontal);
        QCOMPARE(QSize(model.width(), model.height()), QSize(100, 20));
    }

    void lockedTablesWaitForUnlock()
    {
        Model model;
        model.resize(104, 20);
        model.lockInits();
        model.setBarColor(kPaleBlue);
        QCOMPARE(model.barTable()[0][5], TColor(65280)); // still the old green
        model.unlockInits();
        QCOMPARE(model.barTable()[0][5], kPaleBlue);
    }

    void widgetFollowsOrientationAndHidesOnTerminate()
    {
        TQProgressBar bar;
        bar.resize(100, 20);
        bar.setOrientation(ProgressBarModel::Orientation::boVertical);
        QCOMPARE(bar.size(), QSize(20, 100));
        bar.setMaximum(10);
        bar.setHideOnTerminate(true);
        bar.show();
        bar.setPosition(9);
        QVERIFY(bar.isVisible());
        // The step takes the position from 9 to 10, the maximum, and that alone hides the widget;
        // at 9 it was still visible.
        bar.StepIt();
        QVERIFY(!bar.isVisible());
    }
};

QTEST_MAIN(tst_ProgressBar)
#include "tst_progressbar.moc"
