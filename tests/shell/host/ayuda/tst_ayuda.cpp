/*
 * Checks which help page gets opened on the desktop, and what is shown or written when none can
 * be. The tests create small pages under a temporary program folder, ask for a page by name, and
 * compare the URLs caught by a replaced desktop opener with the paths they created. The two
 * temporary folders last for the whole run, so the setup before each test has to empty them of
 * help pages and settings. Messages are checked through a recorder built before the call.
 */
#include "tests/support/presentadorgrabador.h"

#include "shell/host/ayuda.h"
#include "shell/host/configuracionprograma.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_Ayuda : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aHelpPageOpensAsAFileOnTheDesktop();
    void aMissingPageFallsBackToThePeriodicInvoicingHelp();
    void anEmptyPageIsTheStartPage();
    void aPageNameThatLeavesTheHelpFolderIsNotOpened();
    void withNothingToShowTheErrorIsShown();
    void theBrowserChoiceIsCreatedAsZeroWhenMissing();

private:
    QString crear(const QString &relativa);
    QTemporaryDir m_programa;
    QTemporaryDir m_escribible;
    QList<QUrl> m_abiertas;
};

// Starts from no help folder, no settings file and no recorded URLs, so a page made by one test
// cannot serve as a fallback in another.
void tst_Ayuda::init()
{
    configuracion::setCarpeta(m_escribible.path());
    configuracion::setCarpetaPrograma(m_programa.path());
    QDir(m_programa.filePath(QStringLiteral("Ayuda"))).removeRecursively();
    QFile::remove(m_escribible.filePath(QStringLiteral("Mirandel.ini")));
    m_abiertas.clear();
    // Records the URL in place of launching a browser; returning true reports the page as opened.
    // It captures this object, so cleanup() takes it out again.
    InstalarAbridorEscritorio([this](const QUrl &u) {
        m_abiertas << u;
        return true;
    });
}

void tst_Ayuda::cleanup()
{
    InstalarAbridorEscritorio(nullptr);
    configuracion::setCarpeta(QString());
    configuracion::setCarpetaPrograma(QString());
}

// Makes the page and its parent folders, and returns the full path from which the tests build the
// URL they expect.
QString tst_Ayuda::crear(const QString &relativa)
{
    const QString ruta = m_programa.filePath(relativa);
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write("<html></html>");
    return ruta;
}

void tst_Ayuda::aHelpPageOpensAsAFileOnTheDesktop()
{
    const QString pagina = crear(QStringLiteral("Ayuda/DocToHelpManual-index.htm"));
    PresentadorGrabador mensajes;
    MostrarAyuda(QStringLiteral("DocToHelpManual-index.htm"));
    QCOMPARE(m_abiertas, QList<QUrl>{QUrl::fromLocalFile(pagina)});
    QVERIFY(mensajes.mensajes.isEmpty());
}

void tst_Ayuda::aMissingPageFallsBackToThePeriodicInvoicingHelp()
{
    const QString periodica = crear(QStringLiteral("Ayuda/Ayuda Facturacion Periodica/informe.htm"));
    MostrarAyuda(QStringLiteral("informe.htm"));
    QCOMPARE(m_abiertas, QList<QUrl>{QUrl::fromLocalFile(periodica)});

    // "otro.htm" is in neither folder, so default.htm of the periodic folder is opened. The list
    // still holds informe.htm from the first call, hence last().
    const QString defecto = crear(QStringLiteral("Ayuda/Ayuda Facturacion Periodica/default.htm"));
    MostrarAyuda(QStringLiteral("otro.htm"));
    QCOMPARE(m_abiertas.last(), QUrl::fromLocalFile(defecto));
}

void tst_Ayuda::anEmptyPageIsTheStartPage()
{
    const QString inicio = crear(QStringLiteral("Ayuda/hh_start.htm"));
    MostrarAyuda(QString());
    QCOMPARE(m_abiertas, QList<QUrl>{QUrl::fromLocalFile(inicio)});
}

// The page does exist, one level above "Ayuda", so it is its location that keeps it closed. It is
// asked for by a relative climb and by its absolute path, giving two messages in all.
void tst_Ayuda::aPageNameThatLeavesTheHelpFolderIsNotOpened()
{
    crear(QStringLiteral("secreto.htm"));
    PresentadorGrabador mensajes;
    MostrarAyuda(QStringLiteral("../secreto.htm"));
    MostrarAyuda(m_programa.filePath(QStringLiteral("secreto.htm")));
    QVERIFY(m_abiertas.isEmpty());
    QCOMPARE(mensajes.mensajes.size(), 2);
}

void tst_Ayuda::withNothingToShowTheErrorIsShown()
{
    PresentadorGrabador mensajes;
    MostrarAyuda(QStringLiteral("DocToHelpManual-index.htm"));
    QVERIFY(m_abiertas.isEmpty());
    QCOMPARE(mensajes.mensajes.size(), 1);
    QCOMPARE(mensajes.mensajes.first().clase, QStringLiteral("error"));
    QCOMPARE(mensajes.mensajes.first().texto, QStringLiteral("Error"));
    QCOMPARE(mensajes.mensajes.first().detalle, QStringLiteral("No es posible visualizar el fichero de Ayuda ..."));
}

void tst_Ayuda::theBrowserChoiceIsCreatedAsZeroWhenMissing()
{
    crear(QStringLiteral("Ayuda/hh_start.htm"));
    MostrarAyuda(QString());
    // Read without text mode, so the comparison covers the exact bytes, CRLF line ends included.
    QFile ini(configuracion::fichero());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), QByteArray("[Mirandel]\r\nNavegador=0\r\n"));
}

QTEST_MAIN(tst_Ayuda)
#include "tst_ayuda.moc"
