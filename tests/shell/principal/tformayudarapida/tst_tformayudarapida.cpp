/*
 * Checks the quick-help window and the opening of links on the desktop. The tests install their
 * own opener, which notes addresses instead of starting a browser, and compare what reached it
 * with what the window or AbrirEnEscritorio was asked to open.
 */
#include "shell/host/ayuda.h"
#include "shell/principal/tformayudarapida.h"

#include <QLabel>
#include <QTextBrowser>
#include <QtTest>

class tst_TFormAyudaRapida : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { InstalarAbridorEscritorio(nullptr); }
    void escapeFromAnyControlClosesTheWindow();
    void aLinkOpensOnTheDesktopAndTheWindowStays();
    void onlyWebAndFileAddressesAreOpened();
};

void tst_TFormAyudaRapida::escapeFromAnyControlClosesTheWindow()
{
    TFormAyudaRapida ayuda;
    QCOMPARE(ayuda.windowTitle(), QStringLiteral("Pantalla de Ayuda"));
    QCOMPARE(ayuda.size(), QSize(512, 531));
    ayuda.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ayuda));
    // The key goes to the text control, not to the window, to prove that Escape works from a
    // child.
    QTest::keyClick(ayuda.TextoAyuda, Qt::Key_Escape);
    QVERIFY(!ayuda.isVisible());
}

void tst_TFormAyudaRapida::aLinkOpensOnTheDesktopAndTheWindowStays()
{
    QList<QUrl> abiertas;
    InstalarAbridorEscritorio([&](const QUrl &u) {
        abiertas << u;
        return true;
    });
    TFormAyudaRapida ayuda;
    ayuda.AgregarLinea(QStringLiteral("Consulte www.tessara.es/ayuda para más información"), Qt::blue, true, true);
    QVERIFY(ayuda.TextoAyuda->toHtml().contains(QStringLiteral("href=\"http://www.tessara.es/ayuda\"")));
    ayuda.show();
    // Emits the signal directly, so no click position has to be computed.
    emit ayuda.TextoAyuda->anchorClicked(QUrl(QStringLiteral("http://www.tessara.es/ayuda")));
    QCOMPARE(abiertas, QList<QUrl>{QUrl(QStringLiteral("http://www.tessara.es/ayuda"))});
    QVERIFY(ayuda.isVisible());
}

void tst_TFormAyudaRapida::onlyWebAndFileAddressesAreOpened()
{
    int abiertas = 0;
    InstalarAbridorEscritorio([&](const QUrl &) {
        ++abiertas;
        return true;
    });
    QVERIFY(AbrirEnEscritorio(QUrl(QStringLiteral("https://example.org/"))));
    QVERIFY(AbrirEnEscritorio(QUrl::fromLocalFile(QStringLiteral("/tmp/a.htm"))));
    QVERIFY(!AbrirEnEscritorio(QUrl(QStringLiteral("javascript:alert(1)"))));
    QVERIFY(!AbrirEnEscritorio(QUrl(QStringLiteral("smb://server/share"))));
    QVERIFY(!AbrirEnEscritorio(QUrl(QStringLiteral("mailto:a@b.c"))));
    // Two accepted addresses, two calls: the three refused schemes never reached the opener.
    QCOMPARE(abiertas, 2);
}

QTEST_MAIN(tst_TFormAyudaRapida)
#include "tst_tformayudarapida.moc"
