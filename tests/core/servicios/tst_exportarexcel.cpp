/*
 * Checks that the Excel export reaches its dialog only when the user has the right and output is
 * not restricted, and otherwise shows one error message. Each row sets the two global flags,
 * replaces the dialog with a function that notes the prefix it receives, and compares the outcome.
 */
#include "core/servicios/exportarexcel.h"
#include "core/varios/varios.h"
#include "tests/support/presentadorgrabador.h"

#include <QTest>

class tst_ExportarExcel : public QObject
{
    Q_OBJECT

private slots:
    void init() { ReiniciarVariablesSesion(); }

    void theExportOpensOnlyWithTheRightAndUnrestrictedOutput_data()
    {
        QTest::addColumn<bool>("derecho");
        QTest::addColumn<bool>("restringida");
        QTest::addColumn<bool>("abre");
        QTest::newRow("with the right and free output it opens") << true << false << true;
        QTest::newRow("without the right it refuses") << false << false << false;
        QTest::newRow("restricted output refuses even with the right") << true << true << false;
    }

    void theExportOpensOnlyWithTheRightAndUnrestrictedOutput()
    {
        QFETCH(bool, derecho);
        QFETCH(bool, restringida);
        QFETCH(bool, abre);
        ExportarExcelSN = derecho;
        SalidaRestringidaSN = restringida;
        PresentadorGrabador grabador;
        QString prefijo;
        const DialogoExportarExcel anterior =
            InstalarDialogoExportarExcel([&](data::DataSource *, const QString &p) { prefijo = p; });
        // The null source is enough here, since the replacement dialog ignores it.
        ExportarExcel(nullptr, "Excel_InformeAlbaranes_");
        // The earlier dialog goes back before the checks, because a failing QCOMPARE leaves the
        // function at once and the installed lambda refers to the local prefijo.
        InstalarDialogoExportarExcel(anterior);
        // An empty prefix means the dialog was not called.
        QCOMPARE(prefijo, abre ? QString("Excel_InformeAlbaranes_") : QString());
        QCOMPARE(grabador.mensajes.size(), abre ? 0 : 1);
        if (!abre) {
            QCOMPARE(grabador.mensajes[0].titulo, QString("Aviso"));
            QCOMPARE(grabador.mensajes[0].texto, QString("\r\nNo tiene permisos para guardar el informe en Excel.\r\n"
                                                         "Consulte con su Administrador de Tessara SQL"));
            QCOMPARE(grabador.mensajes[0].icono, IconoAviso::Error);
        }
    }
};

QTEST_MAIN(tst_ExportarExcel)
#include "tst_exportarexcel.moc"
