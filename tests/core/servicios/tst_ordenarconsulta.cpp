/*
 * Checks the reordering of an open query by one of its columns, which replaces the ORDER BY on the
 * last line of its SQL and opens it again. init opens a session and a query on the companies of
 * group 1, and codigos reads the records back in their current order. The remaining tests cover
 * what must leave the query as it was: a name that is not one of its fields, a last line without
 * an order, and a dataset of another kind.
 */
#include "core/components/tqnibquery.h"
#include "core/servicios/ordenarconsulta.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/memorydata.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <memory>

class tst_OrdenarConsulta : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDatosSesion> m_sesion;
    // Works on the session's database, so it has to be destroyed before m_sesion, as cleanup does.
    std::unique_ptr<TqnIBQuery> m_q;

    // Walks the open query from its first record and gives "code/group" for each, so both order
    // and filter can be compared at once. It leaves the query at its end.
    QStringList codigos()
    {
        QStringList out;
        for (m_q->first(); !m_q->eof(); m_q->next())
            out << m_q->fieldByName("CODIGO")->asString() + "/" + m_q->fieldByName("GRUPOEMPRESAS")->asString();
        return out;
    }

private slots:
    void init()
    {
        ReiniciarVariablesSesion();
        m_sesion = std::make_unique<TDatosSesion>();
        m_sesion->Actualizar = [](TDatosSesion &) {};
        m_sesion->AbrirBaseDatosTessara(testdb::copyOfTemplate(), "DEMO", "x");
        DatosSesion = m_sesion.get();
        m_q = std::make_unique<TqnIBQuery>();
        m_q->setDatabase(m_sesion->BaseDatosTessara);
        // The SQL is passed as separate lines because the order must stand alone on the last one:
        // that whole line is what gets replaced.
        m_q->setSql(QStringList{"select IDEMPRESAS, CODIGO, GRUPOEMPRESAS, NOMBRE", "from EMPRESAS",
                                "where GRUPOEMPRESAS = :ParGrupo", "order by CODIGO"});
        m_q->setParam("ParGrupo", 1);
        m_q->open();
    }

    void cleanup()
    {
        m_q.reset();
        m_sesion.reset();
        DatosSesion = nullptr;
    }

    void theLastOrderLineIsReplacedAndTheQueryReopens()
    {
        // The name is matched without regard to case and written as the field spells it, so
        // "codigo" becomes CODIGO. The false asks for descending order.
        OrdenarConsultaPorColumna(false, "codigo", *m_q);
        QCOMPARE(m_q->sql().last(), QString("ORDER BY CODIGO DESC"));
        QVERIFY(m_q->isActive());
        QCOMPARE(codigos(), (QStringList{"03/1", "02/1", "01/1"}));
        OrdenarConsultaPorColumna(true, "CODIGO", *m_q);
        QCOMPARE(codigos(), (QStringList{"01/1", "02/1", "03/1"}));
        // Reordering must leave the controls enabled, or linked views would stop following the
        // query.
        QVERIFY(!m_q->controlsDisabled());
    }

    void theNamedParameterIsSetAsAnInteger()
    {
        // The text "2" has to arrive as the integer 2. The reopened query then lists group 2
        // instead of group 1.
        OrdenarConsultaPorColumna(true, "CODIGO", *m_q, "ParGrupo", QString("2"));
        QCOMPARE(m_q->param("ParGrupo"), QVariant(2));
        QCOMPARE(codigos(), (QStringList{"01/2", "02/2"}));
    }

    void anOrderOnlyInTheFirstLineIsLeftAlone()
    {
        m_q->close();
        // The last line is a comment without an order. Replacing it would leave two ORDER BY
        // clauses, so the text must stay the same.
        m_q->setSql(QStringList{"select CODIGO, GRUPOEMPRESAS from EMPRESAS where GRUPOEMPRESAS = 1 order by CODIGO",
                                "/* sin orden propio */"});
        const QStringList antes = m_q->sql();
        m_q->open();
        PresentadorGrabador grabador;
        OrdenarConsultaPorColumna(false, "CODIGO", *m_q);
        QVERIFY(grabador.mensajes.isEmpty());
        QCOMPARE(m_q->sql(), antes);
        QCOMPARE(codigos(), (QStringList{"01/1", "02/1", "03/1"}));
    }

    void onlyAFieldOfTheQueryIsAccepted_data()
    {
        // The name becomes part of the SQL text, so only a field of the open query may pass. That
        // also excludes RAZONSOCIAL, which this query does not select.
        QTest::addColumn<QString>("campo");
        QTest::newRow("an empty name") << "";
        QTest::newRow("a column of the table the query does not select") << "RAZONSOCIAL";
        QTest::newRow("text that would change the statement") << "CODIGO; delete from EMPRESAS";
        QTest::newRow("an expression") << "(select 1 from RDB$DATABASE)";
    }

    void onlyAFieldOfTheQueryIsAccepted()
    {
        QFETCH(QString, campo);
        PresentadorGrabador grabador;
        const QStringList antes = m_q->sql();
        // A new parameter value goes along with the bad name. The value is still 1 afterwards, so
        // the name is checked before anything is changed.
        OrdenarConsultaPorColumna(false, campo, *m_q, "ParGrupo", 2);
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].titulo, QString("Error"));
        QCOMPARE(grabador.mensajes[0].texto, QString("Imposible Ordenar por Este Campo"));
        QCOMPARE(m_q->sql(), antes);
        QVERIFY(m_q->isActive());
        QCOMPARE(m_q->param("ParGrupo"), QVariant(1));
    }

    void anotherKindOfDatasetIsLeftAlone()
    {
        PresentadorGrabador grabador;
        // A dataset in memory has no SQL to rewrite, so the call returns without a message and
        // leaves it open.
        data::MemoryData memoria;
        memoria.addField("CODIGO", data::FieldType::String, 4);
        memoria.open();
        OrdenarConsultaPorColumna(true, "CODIGO", memoria);
        QVERIFY(memoria.isActive());
        QVERIFY(grabador.mensajes.isEmpty());
    }
};

QTEST_MAIN(tst_OrdenarConsulta)
#include "tst_ordenarconsulta.moc"
