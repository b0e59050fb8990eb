/*
 * Checks a hint window from its geometry up to its use as a tooltip. The rectangle calculation is
 * tested as a static function against a fixed desktop, so no screen is involved; the painting is
 * tested by grabbing the window and sampling pixels; the last test passes events to the filter by
 * hand.
 */
#include "shell/principal/tmihintwindow.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

class tst_TMiHintWindow : public QObject
{
    Q_OBJECT

private slots:
    void theBalloonStaysOnTheDesktop_data();
    void theBalloonStaysOnTheDesktop();
    void theBalloonIsDrawnInTheHintColoursWithTheArrowColumn();
    void aTooltipBecomesTheProgramsHint();
};

void tst_TMiHintWindow::theBalloonStaysOnTheDesktop_data()
{
    QTest::addColumn<QRect>("texto");
    QTest::addColumn<QRect>("esperado");
    const QRect escritorio(0, 0, 1024, 768);
    Q_UNUSED(escritorio);
    QTest::newRow("in the middle: 28 wider and 14 taller") << QRect(100, 100, 80, 20) << QRect(100, 100, 108, 34);
    // Text at 1000 with width 108 would end at 1108, so the left edge becomes 916; likewise 760 +
    // 34 passes 768 and the top becomes 734.
    QTest::newRow("near the bottom-right corner: moved up and left")
        << QRect(1000, 760, 80, 20) << QRect(1024 - 108, 768 - 34, 108, 34);
    QTest::newRow("left of the desktop: moved to its left edge") << QRect(-50, 10, 80, 20) << QRect(0, 10, 108, 34);
    // Fitting the right edge alone would put the left one at 1024 - 1128 = -104; the left limit
    // must therefore have the last word.
    QTest::newRow("wider than the desktop: its left edge wins") << QRect(0, 0, 1100, 20) << QRect(0, 0, 1128, 34);
}

void tst_TMiHintWindow::theBalloonStaysOnTheDesktop()
{
    QFETCH(QRect, texto);
    QFETCH(QRect, esperado);
    QCOMPARE(TMiHintWindow::RectanguloHint(texto, QRect(0, 0, 1024, 768)), esperado);
}

void tst_TMiHintWindow::theBalloonIsDrawnInTheHintColoursWithTheArrowColumn()
{
    QCOMPARE(TMiHintWindow::ColorHint(), QColor(0xA8, 0xE2, 0xFF));
    TMiHintWindow hint;
    hint.ActivateHint(QRect(10, 10, 200, 40), QStringLiteral("Clientes & Proveedores"));
    QCOMPARE(hint.size(), QSize(228, 54));
    QCOMPARE(hint.texto(), QStringLiteral("Clientes & Proveedores"));
    const QImage imagen = hint.grab().toImage();
    QCOMPARE(QColor(imagen.pixel(200, 20)), TMiHintWindow::ColorHint());
    QCOMPARE(QColor(imagen.pixel(10, 5)), QColor(0xC0, 0xC0, 0xC0));
    // The arrow sits in the grey column, centred on the window's height.
    const int centro = 54 / 2 - 6 - 2;
    bool flecha = false;
    // Starts at row 27 - 6 - 2 = 19 and scans twelve rows of one column; a single pixel that isn't
    // grey is enough.
    for (int y = centro; y < centro + 12; ++y)
        flecha |= QColor(imagen.pixel(9, y)) != QColor(0xC0, 0xC0, 0xC0);
    QVERIFY(flecha);
}

void tst_TMiHintWindow::aTooltipBecomesTheProgramsHint()
{
    TGestorMiHint gestor;
    QWidget boton;
    boton.setToolTip(QStringLiteral("Obtener el listado"));
    QHelpEvent ayuda(QEvent::ToolTip, QPoint(5, 5), QPoint(300, 300));
    // A true result tells Qt the event is consumed, so its own tooltip doesn't appear as well.
    QVERIFY(gestor.eventFilter(&boton, &ayuda));
    QVERIFY(gestor.ventana());
    QVERIFY(gestor.ventana()->isVisible());
    QCOMPARE(gestor.ventana()->texto(), QStringLiteral("Obtener el listado"));
    QCOMPARE(gestor.ventana()->pos().x(), 300);

    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    gestor.eventFilter(&boton, &clic);
    // The press hides the window but leaves it allocated, so the pointer can still be read here.
    QVERIFY(!gestor.ventana()->isVisible());
    delete gestor.ventana();
}

QTEST_MAIN(tst_TMiHintWindow)
#include "tst_tmihintwindow.moc"
