/*
 * Drives the copy picker against four rows put into LISTADOS before each test. One test types
 * listing names into the lookup and checks which id the picker ends up holding; the other clicks
 * the accept button once for each answer to the confirmation. Simple messages go to a list on the
 * test object and confirmations to the environment's recorder, where the tests read them back.
 */
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "listings/copia/tformcopiarplantilla.h"
#include "tests/core/modules/entornomodulos.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// The listings' copy picker on the test database: it offers the other listings of the same
// type and company group, and its "Aceptar" asks first.
class tst_TFormCopiarPlantilla : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    QStringList m_simples;

private slots:
    void init()
    {
        // The rows go in before the modules are created and the tables opened. 9001 serves as the
        // current listing and 9002 as the one other choice; 9003 falls out by its type, 700, and
        // 9004 by its company group, 2.
        m_entorno.preparar();
        m_entorno.ejecutar({
            "insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, GRUPOEMPRESAS) "
            "values (9001, 'Albaranes actual', 'x', 600, 0, 1, 1)",
            "insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, GRUPOEMPRESAS) "
            "values (9002, 'Albaranes otro', 'y', 600, 0, 1, 1)",
            "insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, GRUPOEMPRESAS) "
            "values (9003, 'Pedidos', 'z', 700, 0, 1, 1)",
            "insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, GRUPOEMPRESAS) "
            "values (9004, 'Albaranes del grupo dos', 'w', 600, 0, 1, 2)",
        });
        m_entorno.crearModulos();
        DatosComunes->AbrirTablas();
        m_simples.clear();
        setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
    }

    void cleanup()
    {
        // The handler captures this object, so it is taken down before the environment is
        // released.
        setManejadorMensajeSimple(nullptr);
        m_entorno.liberar();
    }

    void offersTheOtherListingsOfTheTypeAndGroup_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("listado");
        // The second column is the id expected after confirming: 9002 for the name that may be
        // chosen, and the starting 9001 for the others.
        QTest::newRow("another of the type") << QStringLiteral("Albaranes otro") << 9002;
        QTest::newRow("the current one") << QStringLiteral("Albaranes actual") << 9001;
        QTest::newRow("another type") << QStringLiteral("Pedidos") << 9001;
        QTest::newRow("another group") << QStringLiteral("Albaranes del grupo dos") << 9001;
    }
    void offersTheOtherListingsOfTheTypeAndGroup()
    {
        QFETCH(QString, nombre);
        QFETCH(int, listado);
        TFormCopiarPlantillaListado selector;
        selector.GrupoEmpresas = 1;
        selector.TipoListado = 600;
        selector.Listado = 9001;
        selector.show();
        QCOMPARE(selector.windowTitle(), QStringLiteral("Copiar Plantilla"));
        QCOMPARE(selector.LabelNuevaPlantilla->text(), QStringLiteral("Nueva Plantilla"));
        selector.EditLookup->setText(nombre);
        selector.EditLookup->ConfirmarCambios();
        QCOMPARE(selector.Listado, listado);
        // No row brings a simple message, not even a name that is not on offer.
        QCOMPARE(m_simples, QStringList());
    }

    void acceptAsksFirst()
    {
        for (const bool si : {true, false}) {
            TFormCopiarPlantillaListado selector;
            selector.show();
            // The recorder gives this answer to the confirmation, so it is set before the click.
            m_entorno.grabador->respuestaConfirmacion = si;
            selector.BotonAceptar->click();
            QCOMPARE(selector.result(), si ? int(QDialog::Accepted) : int(QDialog::Rejected));
            QCOMPARE(m_entorno.grabador->mensajes.last().texto, QStringLiteral("¿ Confirma los cambios ?"));
            QCOMPARE(m_entorno.grabador->mensajes.last().titulo, QStringLiteral("Aviso"));
        }
    }
};

QTEST_MAIN(tst_TFormCopiarPlantilla)
#include "tst_tformcopiarplantilla.moc"
