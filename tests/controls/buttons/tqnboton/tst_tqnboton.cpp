/*
 * Checks TqnBoton, TqnGroupBox and TqnRadioGroup through their state and through the pixels they
 * paint. Most painting tests set a plain colour, build a glyph strip with tira(), take the
 * widget's picture with imagen() and read single pixels whose place follows from the button's 100
 * by 23 size. Hovering is simulated by events sent straight to the button, so it does not need the
 * real mouse. The screen depth is a static setting shared by the buttons, so it is put back after
 * each test, and tests of the modern style set it before they ask for that style.
 */
#include "controls/buttons/tqnboton.h"
#include "controls/buttons/tqngroupbox.h"
#include "controls/buttons/tqnradiogroup.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

//! A glyph strip of square images, each of one colour with a fuchsia lower-left corner.
QImage tira(int lado, const QList<QColor> &colores)
{
    // RGB32 has no transparency of its own, so the see-through part can come only from the colour
    // of the lower-left pixel. With lado 16 and two colours the strip is 32 by 16, which the
    // button takes as two images.
    QImage img(lado * int(colores.size()), lado, QImage::Format_RGB32);
    for (int i = 0; i < colores.size(); ++i)
        for (int y = 0; y < lado; ++y)
            for (int x = 0; x < lado; ++x)
                img.setPixelColor(i * lado + x, y, colores[i]);
    // A second pass, because the first one fills whole squares and would paint over the corners.
    // Each image gets its own corner, at x = 0 and x = 16 in a strip of two.
    for (int i = 0; i < colores.size(); ++i)
        img.setPixelColor(i * lado, lado - 1, QColor(255, 0, 255));
    return img;
}

// grab() paints the widget into a picture even when it has not been shown, so many tests need no
// window on the screen.
QImage imagen(QWidget &w) { return w.grab().toImage(); }

// sendEvent delivers the event before it returns, so the button's hover state can be checked on
// the next line without running the event loop.
void entrar(QWidget &w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(&w, &e);
}

void salir(QWidget &w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(&w, &e);
}

} // namespace

class TestTqnBoton : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after a failure, so a
    // depth of 8 set by one test cannot change the style another one gets.
    void cleanup() { TqnBoton::setProfundidadPantalla(0); }

    void creationDefaults()
    {
        TqnBoton b;
        QCOMPARE(b.size(), QSize(100, 23));
        QCOMPARE(b.focusPolicy(), Qt::NoFocus);
        QCOMPARE(b.Alignment(), TqnBoton::taLeftJustify);
        QCOMPARE(b.ColorWhenDown(), TqnBoton::clNone);
        QVERIFY(!b.cursorOnButton());
    }

    void groupedButtonsAreExclusive()
    {
        // The parents are declared before the buttons so that the buttons are destroyed first and
        // leave their parent's list. In the other order the parent would delete objects that live
        // on the stack.
        QWidget panel, otroPanel;
        // Each button stands for one case: a and b share both parent and index, otroGrupo has the
        // same parent but another index, and fuera the same index but another parent. Only a may
        // come up when b is clicked.
        TqnBoton a(&panel), b(&panel), otroGrupo(&panel), fuera(&otroPanel);
        for (TqnBoton *x : {&a, &b, &fuera})
            x->setGroupIndex(1);
        otroGrupo.setGroupIndex(2);
        a.setDown(true);
        otroGrupo.setDown(true);
        fuera.setDown(true);
        QTest::mouseClick(&b, Qt::LeftButton);
        QVERIFY(b.Down());
        QVERIFY(!a.Down()); // raised by its group mate
        QVERIFY(otroGrupo.Down());
        QVERIFY(fuera.Down());
        // A group keeps one button down, so a second click does not raise b. Once AllowAllUp is
        // set the same click does raise it and leaves the group with none down.
        QTest::mouseClick(&b, Qt::LeftButton); // pressing the down one again
        QVERIFY(b.Down());
        b.setAllowAllUp(true);
        QTest::mouseClick(&b, Qt::LeftButton);
        QVERIFY(!b.Down());
    }

    void ungroupedButtonLooksPressedOnlyWhileHeld()
    {
        TqnBoton b;
        // The signal and the OnClick callback are two separate ways to hear of a click; each must
        // fire exactly once for a press and its release.
        QSignalSpy clics(&b, &TqnBoton::clicked);
        int propios = 0;
        b.OnClick = [&] { ++propios; };
        QTest::mousePress(&b, Qt::LeftButton);
        QVERIFY(b.Down());
        QTest::mouseRelease(&b, Qt::LeftButton);
        QVERIFY(!b.Down());
        QCOMPARE(clics.count(), 1);
        QCOMPARE(propios, 1);
    }

    void flatButtonFrameFollowsTheMouse()
    {
        QWidget panel;
        panel.resize(200, 60);
        TqnBoton b(&panel);
        b.setColor(0xC0C0C0);
        b.setFlat(true);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The window may have opened under the real pointer, so the button is told that the mouse
        // has left before the picture without a frame is taken.
        salir(b);
        QCOMPARE(imagen(b).pixelColor(0, 10), QColor(0xC0, 0xC0, 0xC0)); // no frame
        entrar(b);
        QVERIFY(b.cursorOnButton());
        // White on the left edge and black on the right give the raised look. Column 99 is the
        // last of a button 100 wide, and row 10 is clear of the corners.
        QCOMPARE(imagen(b).pixelColor(0, 10), QColor(Qt::white));
        QCOMPARE(imagen(b).pixelColor(99, 10), QColor(Qt::black));
        // The mouse leaves again before the button is set down, so the frame found next is due to
        // the down state and not to hovering.
        salir(b);
        b.setGroupIndex(1);
        b.setDown(true);
        // Down keeps a frame, shadow and light swapped.
        QCOMPARE(imagen(b).pixelColor(0, 10), QColor(Qt::black));
        QCOMPARE(imagen(b).pixelColor(99, 10), QColor(Qt::white));
    }

    void disabledNormalButtonShowsGrayTextAndTheSecondImage()
    {
        TqnBoton b;
        b.setColor(0xC0C0C0);
        b.setCaption(QStringLiteral("Cerrar"));
        b.setGlyph(tira(16, {Qt::red, Qt::blue}));
        QCOMPARE(b.NumGlyphs(), 2);
        const QImage activo = imagen(b);
        // The glyph starts at x = 4 and y = (23 - 16) / 2 = 3, so adding 8 to both reads near its
        // middle, far from the see-through corner.
        QCOMPARE(activo.pixelColor(4 + 8, 3 + 8), QColor(Qt::red));
        QCOMPARE(activo.pixelColor(0, 10), QColor(Qt::white));
        b.setEnabled(false);
        const QImage inactivo = imagen(b);
        QCOMPARE(inactivo.pixelColor(4 + 8, 3 + 8), QColor(Qt::blue));
        QCOMPARE(inactivo.pixelColor(0, 10), QColor(0xC0, 0xC0, 0xC0)); // no frame
        // The text is gray: some pixel right of the glyph is exactly $808080.
        bool gris = false;
        // The search starts past the glyph, which ends at x = 20, and stays off the frame rows.
        // Smoothed letter edges mix with the 0xC0 background, so one pixel fully covered by a
        // stroke is enough.
        for (int x = 22; x < 80 && !gris; ++x)
            for (int y = 2; y < 21 && !gris; ++y)
                gris = inactivo.pixelColor(x, y) == QColor(0x80, 0x80, 0x80);
        QVERIFY(gris);
    }

    void glyphStripGivesItsNumberOfImages_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<int>("numero");
        QTest::newRow("32 by 16: two images") << QSize(32, 16) << 2;
        QTest::newRow("16 by 16: one") << QSize(16, 16) << 1;
        // A default QSize is not valid, so the test leaves the image null and checks that setGlyph
        // accepts it and counts no images.
        QTest::newRow("no picture: none") << QSize() << 0;
    }
    void glyphStripGivesItsNumberOfImages()
    {
        QFETCH(QSize, tamano);
        QFETCH(int, numero);
        TqnBoton b;
        QImage img;
        if (tamano.isValid()) {
            img = QImage(tamano, QImage::Format_RGB32);
            img.fill(Qt::green);
        }
        b.setGlyph(img);
        QCOMPARE(b.NumGlyphs(), numero);
    }

    void glyphOfATwoImageStripIsSixteenPixelsWide()
    {
        TqnBoton b;
        b.setColor(0xC0C0C0);
        b.setGlyph(tira(16, {Qt::red, Qt::blue}));
        const QImage i = imagen(b);
        // The glyph covers columns 4 to 19: the last one is still red, and column 20 must show the
        // background. Blue there would mean that the whole strip had been painted.
        QCOMPARE(i.pixelColor(4 + 15, 10), QColor(Qt::red));
        QCOMPARE(i.pixelColor(4 + 16, 10), QColor(0xC0, 0xC0, 0xC0)); // no blue beside it
        QCOMPARE(i.pixelColor(4, 3 + 15), QColor(0xC0, 0xC0, 0xC0)); // lower-left colour is see-through
    }

    void modernStyleFallsBackOnA256ColourScreen()
    {
        TqnBoton b;
        // The depth counts at the moment setStyle is called: at 8 the request ends as bsNormal,
        // and the style has to be asked for again once the depth is 24.
        TqnBoton::setProfundidadPantalla(8);
        b.setStyle(TqnBoton::bsModern);
        QCOMPARE(b.Style(), TqnBoton::bsNormal);
        TqnBoton::setProfundidadPantalla(24);
        b.setStyle(TqnBoton::bsModern);
        QCOMPARE(b.Style(), TqnBoton::bsModern);
        // Taking the modern style also changes the alignment: a new button has taLeftJustify, and
        // nothing here sets it to the centre.
        QCOMPARE(b.Alignment(), TqnBoton::taCenter);
    }

    void modernGradientsSplitAndMoveWhenPressed()
    {
        // The second argument is the shift of a pressed button: it moves the border between the
        // two gradients from row 5 to row 6.
        QCOMPARE(TqnBoton::corteModern(23, 0), 5);
        QCOMPARE(TqnBoton::corteModern(23, 1), 6);
        TqnBoton b;
        TqnBoton::setProfundidadPantalla(24);
        b.setStyle(TqnBoton::bsModern);
        b.setColor(0x000000);
        b.setLightColor(0xFFFFFF);
        // 32 strips over 3 rows (2 to 5): each row ends with the colour of its last strip,
        // white minus i/31 of the way to black: row 2 strip 10, row 3 strip 20.
        const QImage arriba = imagen(b);
        // The values are cut, not rounded: strip 10 gives 255 * 21 / 31 = 172.7, so 172, and strip
        // 20 gives 255 * 11 / 31 = 90.5, so 90.
        QCOMPARE(arriba.pixelColor(50, 2), QColor(172, 172, 172));
        QCOMPARE(arriba.pixelColor(50, 3), QColor(90, 90, 90));
        QCOMPARE(arriba.pixelColor(50, 20).red(), 238); // second band: strip 29 of the way back to white
        QCOMPARE(arriba.pixelColor(50, 21), QColor(Qt::black)); // inner frame in the background colour
        b.setGroupIndex(1);
        b.setDown(true);
        // Pressed, the first band spans 4 rows (2 to 6): row 2 ends with strip 7, row 3 with 15.
        const QImage abajo = imagen(b);
        // The same 32 strips now cover one row more, so each row ends with an earlier and lighter
        // strip: 255 * 24 / 31 = 197.4 for strip 7 and 255 * 16 / 31 = 131.6 for strip 15.
        QCOMPARE(abajo.pixelColor(50, 2), QColor(197, 197, 197));
        QCOMPARE(abajo.pixelColor(50, 3), QColor(131, 131, 131));
    }

    // Centred, glyph and text are placed as one block without a gap: 16 + 40 = 56 wide, so it
    // starts at (100 - 56) / 2 = 22 and the text at 38. Aligned to a side, the block keeps 4
    // pixels from the edge. D is added to all four coordinates, which moves the contents when
    // pressed.
    void textAndGlyphPositions_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("D");
        QTest::addColumn<QList<int>>("esperado"); // tx, ty, gx, gy
        // W 100, H 23, text 40 by 13, glyph 16 by 16.
        QTest::newRow("glyph left, centred") << 0 << 2 << 0 << QList<int>{38, 5, 22, 3};
        QTest::newRow("glyph left, centred, pressed") << 0 << 2 << 1 << QList<int>{39, 6, 23, 4};
        QTest::newRow("glyph left, left") << 0 << 0 << 0 << QList<int>{20, 5, 4, 3};
        QTest::newRow("glyph right, right") << 1 << 1 << 0 << QList<int>{40, 5, 80, 3};
        // One above the other, glyph and text need 16 + 13 = 29 rows but the button has 23, so the
        // block starts at (23 - 29) / 2 = -3. The negative start is kept, not raised to 0, and the
        // text follows at -3 + 16 = 13.
        QTest::newRow("glyph top, centred") << 2 << 2 << 0 << QList<int>{30, 13, 42, -3};
        // Stacked and aligned right, each part is set against the right margin by its own width:
        // the text at 100 - 4 - 40 = 56 and the glyph at 100 - 4 - 16 = 80.
        QTest::newRow("glyph bottom, right") << 3 << 1 << 0 << QList<int>{56, -3, 80, 10};
    }
    void textAndGlyphPositions()
    {
        QFETCH(int, layout);
        QFETCH(int, alignment);
        QFETCH(int, D);
        QFETCH(QList<int>, esperado);
        const auto p = TqnBoton::calcularPosiciones(TqnBoton::TqnBotonLayout(layout), TqnBoton::TAlignment(alignment),
                                                    100, 23, D, 40, 13, 16, 16);
        QCOMPARE((QList<int>{p.tx, p.ty, p.gx, p.gy}), esperado);
    }

    void setParametrosAndClear()
    {
        QWidget form;
        QLineEdit destino(&form);
        TqnBoton b(&form);
        b.SetParametros(QStringLiteral("Mas > >"), true, QStringLiteral("ab"), &destino);
        QCOMPARE(b.Caption(), QStringLiteral("Mas > >"));
        QVERIFY(b.isEnabled());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        b.Click(); // the keystrokes reach the target first
        QCOMPARE(destino.text(), QStringLiteral("ab"));
        // Taking the control away resets the whole button: caption, keys and enabled state go with
        // it, so a caller that wants to keep any of them has to set it again.
        b.setControl(nullptr);
        QVERIFY(b.Caption().isEmpty());
        QVERIFY(!b.isEnabled());
        QVERIFY(b.Teclas.isEmpty());
        QVERIFY(!b.Control());
    }

    void actionGivesCaptionAndRunsOnClick()
    {
        // Declared before the button, so the action outlives it and the button is not left with an
        // action already destroyed.
        QAction accion(QStringLiteral("Columnas"));
        int disparos = 0;
        connect(&accion, &QAction::triggered, this, [&] { ++disparos; });
        TqnBoton b;
        b.setAction(&accion);
        QCOMPARE(b.Caption(), QStringLiteral("Columnas"));
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(disparos, 1);
        // The button follows later changes of the action too, not only its state when setAction
        // was called.
        accion.setEnabled(false);
        QVERIFY(!b.isEnabled());
    }

    void autoSizeKeepsTheRightEdgeOfARightAlignedButton()
    {
        QWidget panel;
        TqnBoton b(&panel);
        b.setGeometry(200, 10, 100, 23);
        b.setAlignment(TqnBoton::taRightJustify);
        b.setCaption(QStringLiteral("Sí"));
        b.setAutoSize(true);
        // The right edge starts at 200 + 100 = 300 and must stay there, so the button moves right
        // by as much as it shrinks: a width of 40 would put it at x = 260.
        QCOMPARE(b.x() + b.width(), 300);
        QVERIFY(b.width() < 100);
    }

    void groupBoxBorder_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("interrumpido");
        QTest::newRow("an empty caption draws an unbroken border") << QString() << false;
        QTest::newRow("a caption breaks the border") << QStringLiteral("Orden") << true;
    }
    void groupBoxBorder()
    {
        QFETCH(QString, titulo);
        QFETCH(bool, interrumpido);
        TqnGroupBox g(titulo);
        g.resize(200, 80);
        g.setBorderColor(0xAED0D9); // 11456729
        QCOMPARE(g.Tag, 99);
        const QImage i = imagen(g);
        // The top border runs through the middle of the caption's height, so its row depends on
        // the font and is worked out from the height of a digit instead of being written as a
        // number.
        const int TH = QFontMetrics(g.font()).boundingRect(QStringLiteral("0")).height();
        // This colour has three different bytes, so their order matters and it has to go through
        // toQColor; the greys used in the other tests read the same either way.
        const QColor borde = wincolor::toQColor(0xAED0D9);
        QCOMPARE(i.pixelColor(100, 79), borde);
        // Column 12 lies where the caption begins. The two truth values are compared, so one line
        // covers both rows: border colour there without a caption, another colour with one. Column
        // 150, past the short caption, must show the border in both.
        QCOMPARE(i.pixelColor(12, TH / 2 - 1) != borde, interrumpido);
        QCOMPARE(i.pixelColor(150, TH / 2 - 1), borde);
    }

    void screenshotOfButtonsAndBoxes()
    {
        QWidget form;
        form.resize(480, 150);
        TqnBoton normal(&form), plano(&form), moderno(&form), abajo(&form), inactivo(&form);
        TqnBoton::setProfundidadPantalla(24);
        // The list holds pointers because widgets cannot be copied. Shared settings go in the loop
        // and each button's own look is set after it.
        const QList<std::pair<TqnBoton *, QString>> botones = {
            {&normal, QStringLiteral("  Columnas")}, {&plano, QStringLiteral("Cerrar")},
            {&moderno, QStringLiteral("Mas > >")}, {&abajo, QStringLiteral("Euros")}, {&inactivo, QStringLiteral("Pesetas")}};
        int x = 10;
        for (const auto &[b, texto] : botones) {
            b->setGeometry(x, 10, 90, 23);
            b->setCaption(texto);
            b->setAlignment(TqnBoton::taCenter);
            b->setGlyph(tira(16, {Qt::darkGreen, Qt::gray}));
            // Each button is 90 wide and 4 apart from the next; the fifth ends at 10 + 4 * 94 + 90
            // = 476, just inside the form's 480.
            x += 94;
        }
        plano.setFlat(true);
        moderno.setStyle(TqnBoton::bsModern);
        moderno.setColor(0x8AE0FD);
        abajo.setGroupIndex(1);
        abajo.setColorWhenDown(8112637);
        abajo.setDown(true);
        inactivo.setEnabled(false);
        TqnGroupBox caja(QStringLiteral("Selección"), &form);
        caja.setGeometry(10, 45, 190, 95);
        caja.setBorderColor(11456729);
        TqnRadioGroup grupo(&form);
        grupo.setTitle(QStringLiteral(" Orden "));
        grupo.setItems({QStringLiteral("Asc"), QStringLiteral("Desc")});
        grupo.setItemIndex(1);
        grupo.setBorderColor(6842472);
        grupo.setGeometry(210, 45, 190, 95);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The picture is for a person to look at: nothing compares it, and the test fails only if
        // it cannot be saved. The macro has to be a string literal, since it is joined to the file
        // name at compile time.
        QVERIFY(form.grab().save(QStringLiteral(MIRANDEL_BINARY_DIR "/tst_tqnboton.png")));
    }

    void radioGroupItems()
    {
        TqnRadioGroup r;
        r.setTitle(QStringLiteral(" Orden "));
        r.setItems({QStringLiteral("Asc"), QStringLiteral("Desc")});
        // Filling the list selects nothing: the index stays at -1 until one is set.
        QCOMPARE(r.ItemIndex(), -1);
        r.setItemIndex(1);
        QCOMPARE(r.ItemIndex(), 1);
        r.setBorderColor(0x686868);
        r.resize(200, 80);
        const QImage i = imagen(r);
        QCOMPARE(i.pixelColor(100, i.height() - 1), wincolor::toQColor(0x686868));
    }
};

QTEST_MAIN(TestTqnBoton)
#include "tst_tqnboton.moc"
