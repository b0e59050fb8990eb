/*
 * Checks the progress window as its users meet it: the stored appearance, the empty bar on opening
 * and the first step forward. The form owns a label and a bar, and the bar keeps its numbers in a
 * model that the tests read for expected colours. Images come from render(), so pixels are
 * compared without grabbing the screen.
 */
#include "controls/progress/tformprogreso.h"
#include "controls/progress/tqprogressbar.h"

#include <QLabel>
#include <QTest>

class tst_TFormProgreso : public QObject
{
    Q_OBJECT

private slots:
    void storedLook()
    {
        TFormProgreso form;
        QCOMPARE(form.windowTitle(), QStringLiteral("  Estado del Progreso"));
        QCOMPARE(form.size(), QSize(351, 123));
        QVERIFY(!form.isModal());
        QCOMPARE(form.LabelMensaje->text(), QStringLiteral("Mensaje"));
        QCOMPARE(form.ProgressBar->geometry(), QRect(8, 64, 321, 25));
        const ProgressBarModel &bar = form.ProgressBar->model();
        QCOMPARE(bar.barKind(), ProgressBarModel::BarKind::bkCylinder);
        QCOMPARE(bar.barColor(), wincolor::TColor(16247255));
        QCOMPARE(bar.shapeColor(), wincolor::TColor(7617536));
        QVERIFY(!bar.roundCorner());
        QCOMPARE(bar.maximum(), 5000);
        QVERIFY(bar.autoCaption());
        QVERIFY(bar.showPosAsPct());
    }

    void opensAtZeroPercentWithAnEmptyBar()
    {
        TFormProgreso form;
        form.LabelMensaje->setText(QStringLiteral("Importando listados"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        TQProgressBar *bar = form.ProgressBar;
        QCOMPARE(bar->position(), 0);
        QCOMPARE(bar->model().drawnLength(), 0);
        const QImage image = bar->render();
        QCOMPARE(bar->caption(), QStringLiteral("0%"));
        // No bar pixel anywhere inside the frame: only the white background and the caption.
        const QRgb white = QColor(Qt::white).rgb();
        // The bar has one colour along its whole length, so column 10 of the table serves for
        // every column of row 12.
        const QRgb barPixel = wincolor::toQRgb(bar->model().barTable()[10][12]);
        // Even the smallest visible bar would colour columns 3 to 5, so starting at 3 catches it.
        for (int x = 3; x < 100; ++x)
            QVERIFY(image.pixel(x, 12) != barPixel);
        QCOMPARE(image.pixel(10, 12), white);
        QCOMPARE(image.pixel(0, 12), wincolor::toQColor(7617536).rgb());
    }

    void advancingShowsTheProgress()
    {
        TFormProgreso form;
        form.show();
        TQProgressBar *bar = form.ProgressBar;
        // The position is still 0 from opening. With the stored maximum of 5000 one step would be
        // 0.02 %; with 4 it is a quarter.
        bar->setMaximum(4);
        bar->StepIt();
        QCOMPARE(bar->position(), 1);
        const QImage image = bar->render();
        QCOMPARE(bar->caption(), QStringLiteral("25%"));
        QCOMPARE(bar->model().drawnLength(), 79); // 317 / 4 rounded
        QCOMPARE(image.pixel(10, 12), wincolor::toQRgb(bar->model().barTable()[10][12]));
        // Column 80 is the first one past the drawn length of 79.
        QCOMPARE(image.pixel(80, 4), QColor(Qt::white).rgb());
    }
};

QTEST_MAIN(tst_TFormProgreso)
#include "tst_tformprogreso.moc"
