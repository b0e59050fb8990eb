#include "reports/estadisticas/comun/opcionesestadisticas.h"

#include "tests/support/presentadorgrabador.h"

#include <QCheckBox>
#include <QTest>

// The options shared by the statistics forms: the consolidation box ticked only for users of
// levels 1 to 3, and the warning about the rows with a month outside 1 to 12 that a run left out.
class tst_OpcionesEstadisticas : public QObject
{
    Q_OBJECT

private slots:
    // A ticked box stays ticked up to level 3 (2 counted from 0) with no message; above it the box
    // is unticked and the user told his level. An unticked box asks nothing.
    void consolidacionSegunNivel_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<bool>("permitida");
        QTest::newRow("level 1") << 0 << true;
        QTest::newRow("level 3") << 2 << true;
        QTest::newRow("level 4") << 3 << false;
        QTest::newRow("level 6") << 5 << false;
    }
    void consolidacionSegunNivel()
    {
        QFETCH(int, nivel);
        QFETCH(bool, permitida);
        PresentadorGrabador grabador;
        QCheckBox casilla;
        casilla.setChecked(true);
        QCOMPARE(ConsolidacionPermitida(casilla, [nivel] { return nivel; }), permitida);
        QCOMPARE(casilla.isChecked(), permitida);
        if (permitida) {
            QVERIFY(grabador.mensajes.isEmpty());
        } else {
            QCOMPARE(grabador.mensajes.size(), 1);
            QVERIFY2(grabador.mensajes[0].texto.startsWith(
                         QStringLiteral("Su nivel de acceso es: %1\r\n").arg(nivel + 1)),
                     qPrintable(grabador.mensajes[0].texto));
        }

        casilla.setChecked(false);
        bool preguntado = false;
        QVERIFY(ConsolidacionPermitida(casilla, [&preguntado] {
            preguntado = true;
            return 5;
        }));
        QVERIFY(!preguntado);
        QCOMPARE(grabador.mensajes.size(), permitida ? 0 : 1);
    }

    // The count is the run's own: a run that leaves nothing out says nothing, even after a run
    // that left rows out (the counter still holding that run's number); a run that leaves rows out
    // says how many, and the run's answer is returned either way.
    void omitidasDeCadaEjecucion()
    {
        PresentadorGrabador grabador;
        int omitidas = 2; // left by the run before
        QVERIFY(EjecutarContandoOmitidas(omitidas, "Prueba", [] { return true; }));
        QCOMPARE(omitidas, 0);
        QVERIFY(grabador.mensajes.isEmpty());

        QVERIFY(!EjecutarContandoOmitidas(omitidas, "Prueba", [&omitidas] {
            omitidas = 3;
            return false;
        }));
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].texto,
                 QString::fromUtf8("\r\nSe han omitido 3 filas de estadísticas con un mes no válido."));
    }
};

QTEST_MAIN(tst_OpcionesEstadisticas)
#include "tst_opcionesestadisticas.moc"
