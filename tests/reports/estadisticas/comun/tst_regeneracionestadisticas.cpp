#include "controls/busy/busypanel.h"
#include "core/components/tqnibstoredproc.h"
#include "reports/estadisticas/comun/regeneracionestadisticas.h"
#include "tests/core/modules/entornomodulos.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <memory>
#include <stdexcept>

// The regeneration shared by the statistics forms, on the sample database (company 1 of group
// 1, which holds three companies): which companies run and in what order, the question first,
// the busy panel's text, the errors, and the menu of years.
class tst_RegeneracionEstadisticas : public QObject
{
    Q_OBJECT

    EntornoModulos m;
    QStringList pasos;
    std::unique_ptr<BusyPanel> espera;

    PeticionRegeneracion peticion()
    {
        PeticionRegeneracion p;
        p.procedimiento = QStringLiteral("PRGENERARESTADISTICACLIENTES");
        p.anio = 2023;
        return p;
    }
    QStringList pasosDe(const QList<int> &empresas)
    {
        QStringList l;
        for (int e : empresas)
            l << QStringLiteral("ejecutar %1").arg(e) << QStringLiteral("commit %1").arg(e);
        return l;
    }
    QList<int> empresasDelGrupo()
    {
        return m.leer(QStringLiteral("SELECT IDEMPRESAS FROM EMPRESAS WHERE GRUPOEMPRESAS = 1"), {},
                      [](fb::Statement &st) { return st.value(0).toInt(); });
    }

private slots:
    void init()
    {
        m.preparar();
        m.abrirSesion(1);
        pasos.clear();
        espera = std::make_unique<BusyPanel>();
        PasoRegeneracion = [this](const QString &p) { pasos << p; };
    }
    void cleanup()
    {
        PasoRegeneracion = nullptr;
        espera.reset();
        m.liberar();
    }

    // Unless asked to consolidate, only the session's company runs; consolidating, each company
    // of the session's group, in the server's order, each committed before the next.
    void lasEmpresas_data()
    {
        QTest::addColumn<int>("consolidar"); // -1: the request does not say
        QTest::newRow("sin decirlo") << -1;
        QTest::newRow("la empresa") << 0;
        QTest::newRow("el grupo") << 1;
    }
    void lasEmpresas()
    {
        QFETCH(int, consolidar);
        PeticionRegeneracion p = peticion();
        if (consolidar >= 0)
            p.consolidar = consolidar == 1;
        QCOMPARE(RegenerarEstadisticas(p, espera.get()), ResultadoRegeneracion::Hecha);
        const QList<int> grupo = empresasDelGrupo();
        QCOMPARE(grupo.size(), 3);
        QCOMPARE(pasos, pasosDe(consolidar == 1 ? grupo : QList<int>{1}));
    }

    // The question is asked only when the request has one; "No" runs nothing.
    void laConfirmacion_data()
    {
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<bool>("respuesta");
        QTest::addColumn<bool>("ejecuta");
        QTest::newRow("sin pregunta") << QString() << false << true;
        QTest::newRow("sí") << QStringLiteral("¿Desea regenerar?") << true << true;
        QTest::newRow("no") << QStringLiteral("¿Desea regenerar?") << false << false;
    }
    void laConfirmacion()
    {
        QFETCH(QString, pregunta);
        QFETCH(bool, respuesta);
        QFETCH(bool, ejecuta);
        m.grabador->respuestaConfirmacion = respuesta;
        PeticionRegeneracion p = peticion();
        p.confirmacion = pregunta;
        QCOMPARE(RegenerarEstadisticas(p, espera.get()),
                 ejecuta ? ResultadoRegeneracion::Hecha : ResultadoRegeneracion::Declinada);
        QCOMPARE(pasos, ejecuta ? pasosDe({1}) : QStringList());
        QCOMPARE(m.grabador->mensajes.size(), pregunta.isEmpty() ? 0 : 1);
        if (!pregunta.isEmpty()) {
            QCOMPARE(m.grabador->mensajes.first().clase, QStringLiteral("confirmacion"));
            QCOMPARE(m.grabador->mensajes.first().texto, pregunta);
        }
    }

    // The busy panel shows the request's text while the procedure runs, and its own text again
    // afterwards unless the request keeps it for the query that follows.
    void elTextoDelPanel_data()
    {
        QTest::addColumn<int>("conservar"); // -1: the request does not say
        QTest::newRow("sin decirlo") << -1;
        QTest::newRow("restaura") << 0;
        QTest::newRow("conserva") << 1;
    }
    void elTextoDelPanel()
    {
        QFETCH(int, conservar);
        BusyPanel panel;
        QVERIFY(panel.LabelTabla);
        panel.LabelTabla->setText(QStringLiteral("Leyendo ..."));
        PeticionRegeneracion p = peticion();
        p.textoEspera = QStringLiteral("Regenerando Estadísticas ...");
        if (conservar >= 0)
            p.conservarTexto = conservar == 1;
        QStringList vistos;
        PasoRegeneracion = [&](const QString &) { vistos << panel.LabelTabla->text(); };
        QCOMPARE(RegenerarEstadisticas(p, &panel), ResultadoRegeneracion::Hecha);
        QCOMPARE(vistos, QStringList(2, p.textoEspera));
        QCOMPARE(panel.LabelTabla->text(), conservar == 1 ? p.textoEspera : QStringLiteral("Leyendo ..."));
        QVERIFY(!panel.isVisible());
    }

    // A database error is shown and stops the caller; any other error is shown as "Error al
    // Regenerar ..." and lets it go on.
    void losErrores()
    {
        PeticionRegeneracion p = peticion();
        p.procedimiento = QStringLiteral("PRNOEXISTEENLABASE");
        QCOMPARE(RegenerarEstadisticas(p, espera.get()), ResultadoRegeneracion::ErrorBaseDatos);
        QVERIFY(pasos.isEmpty());
        QCOMPARE(m.grabador->mensajes.size(), 1);
        p = peticion();
        p.parametros = [](TqnIBStoredProc &) { throw std::runtime_error("parámetro sin valor"); };
        QCOMPARE(RegenerarEstadisticas(p, espera.get()), ResultadoRegeneracion::Error);
        QVERIFY(pasos.isEmpty());
        QCOMPARE(m.grabador->mensajes.size(), 2);
        QVERIFY(m.grabador->mensajes.last().texto.startsWith(QStringLiteral("Error al Regenerar ...")));
    }

    // The years around today's, this year checked and the default, after the break; at a year's
    // first day too.
    void elMenuDeAnios()
    {
        QMenu menu;
        menu.addAction(QStringLiteral("viejo"));
        MenuAniosRegeneracion(menu, QDate(2031, 1, 1));
        QStringList textos;
        for (QAction *a : menu.actions())
            textos << (a->isSeparator() ? QStringLiteral("|") : a->text() + (a->isChecked() ? QStringLiteral("*") : QString()));
        QCOMPARE(textos, (QStringList{"2026", "2027", "2028", "2029", "2030", "|", "2031*", "2032", "2033", "2034",
                                      "2035"}));
        QVERIFY(menu.defaultAction());
        QCOMPARE(menu.defaultAction()->data().toInt(), 2031);
    }
};

QTEST_MAIN(tst_RegeneracionEstadisticas)
#include "tst_regeneracionestadisticas.moc"
