/*
 * Exercises the functions that tie queries, datasets and modules to the session's company and
 * company group, using a copy of the template database. Before each test init resets the session
 * globals and sets the ids; the test itself then calls abrirSesion, so it can still change those
 * ids beforehand. The functions under test find the open session through the global DatosSesion
 * and the ids through the other session variables. cleanup then closes everything, so each test
 * has its own file and its own connection.
 */
#include "core/components/tqnibdataset.h"
#include "core/components/tqnibquery.h"
#include "core/servicios/enlaceempresa.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/transaction.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <memory>

class tst_EnlaceEmpresa : public QObject
{
    Q_OBJECT

    QString m_file;
    // Owns the session, while DatosSesion is only a raw pointer to it. The two must be set and
    // dropped together.
    std::unique_ptr<TDatosSesion> m_sesion;

    void abrirSesion()
    {
        m_sesion = std::make_unique<TDatosSesion>();
        // An empty upgrade step takes the place of the default one. It has to be set before the
        // database is opened, because the opening itself calls it.
        m_sesion->Actualizar = [](TDatosSesion &) {};
        m_sesion->AbrirBaseDatosTessara(m_file, "DEMO", "x");
        // AsignarEmpresaRegistro, CargarAlmacenDefecto and the others receive no session argument,
        // so this global must be set before they are called.
        DatosSesion = m_sesion.get();
    }

private slots:
    void init()
    {
        // The session variables are globals that outlive a test, so they are reset first and given
        // their values afterwards.
        ReiniciarVariablesSesion();
        m_file = testdb::copyOfTemplate();
        // Company and group have different ids, so a parameter or field filled with the wrong one
        // of the two shows up as 2 instead of 4, or the reverse.
        IdEmpresaSesion = 4;
        IdGrupoEmpresasSesion = 2;
        IdUsuarioSesion = 2;
    }

    void cleanup()
    {
        m_sesion.reset();
        DatosSesion = nullptr;
    }

    // The rows pair each accepted parameter name with the id it must receive, 4 for the company
    // and 2 for the group. The spelling "empresa" shows that upper and lower case make no
    // difference.
    void queryParametersTakeTheSessionsCompanyAndGroup_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<int>("valor");
        QTest::newRow("PAREMPRESA takes the company")
            << "select NOMBRE from EMPRESAS where IDEMPRESAS = :PAREMPRESA" << "PAREMPRESA" << 4;
        QTest::newRow("Empresa in any case takes the company")
            << "select NOMBRE from EMPRESAS where IDEMPRESAS = :empresa" << "empresa" << 4;
        QTest::newRow("GrupoEmpresas takes the group")
            << "select NOMBRE from GRUPOSEMPRESAS where IDGRUPOSEMPRESAS = :GrupoEmpresas" << "GrupoEmpresas" << 2;
        QTest::newRow("ParGrupoEmpresas takes the group")
            << "select NOMBRE from GRUPOSEMPRESAS where IDGRUPOSEMPRESAS = :ParGrupoEmpresas" << "ParGrupoEmpresas"
            << 2;
    }

    void queryParametersTakeTheSessionsCompanyAndGroup()
    {
        QFETCH(QString, sql);
        QFETCH(QString, parametro);
        abrirSesion();
        TqnIBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(sql);
        // The parameters are filled from the hook that runs just before opening, so the value has
        // to be in place by the time the statement is executed.
        q.beforeOpen = [](data::DataSet &ds) { AsignarParametrosEmpresa(ds); };
        q.open();
        QTEST(q.param(parametro).toInt(), "valor");
        // One record proves that the value reached the statement: an unset parameter is null, and
        // a comparison with null selects no row.
        QCOMPARE(q.recordCount(), 1);
    }

    void aQueryWithoutSuchParametersIsUntouched()
    {
        abrirSesion();
        TqnIBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql("select NOMBRE from MONEDAS where IDMONEDAS = :ParMoneda");
        q.setParam("ParMoneda", 2);
        // Called directly, without opening the query, so only its effect on the parameters is
        // seen.
        AsignarParametrosEmpresa(q);
        QCOMPARE(q.param("ParMoneda").toInt(), 2);
        // An invalid value means the call added no company or group parameter to a statement that
        // does not mention one.
        QVERIFY(!q.param("Empresa").isValid());
        QVERIFY(!q.param("GrupoEmpresas").isValid());
    }

    void aBrokenStatementOfAnEditableDatasetIsIgnored()
    {
        abrirSesion();
        TqnIBDataSet ds;
        ds.setDatabase(DatosSesion->BaseDatosTessara);
        // The same broken text is given to both kinds of dataset, because they answer differently:
        // the editable one swallows the failure and the plain query lets the exception through.
        ds.setSelectSQL("select from nowhere :Empresa");
        AsignarParametrosEmpresa(ds); // the statement does not prepare: nothing is raised
        TqnIBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql("select from nowhere :Empresa");
        QVERIFY_THROWS_EXCEPTION(std::exception, AsignarParametrosEmpresa(q));
    }

    void newRecordHelpersAndAuditFillTheEditableDataset()
    {
        abrirSesion();
        TqnIBDataSet ds;
        ds.setDatabase(DatosSesion->BaseDatosTessara);
        // The join brings in the company's group, so one record offers both fields that the two
        // helpers write.
        ds.setSelectSQL("select IDFORMULARIOS, EMPRESA, GRUPOEMPRESAS from FORMULARIOS "
                        "join EMPRESAS on EMPRESAS.IDEMPRESAS = FORMULARIOS.EMPRESA");
        ds.open();
        ActivarAuditoria(ds);
        QVERIFY(ds.ControlAuditoria);
        // The audit user comes from IdUsuarioSesion, set to 2 in init.
        QCOMPARE(ds.IdUsuarioActivo, 2);
        // The helpers write to the current record, so a new one must be under way before they are
        // called.
        ds.append();
        AsignarEmpresaRegistro(ds);
        AsignarGrupoEmpresasRegistro(ds);
        QCOMPARE(ds.fieldByName("EMPRESA")->asInteger(), 4);
        QCOMPARE(ds.fieldByName("GRUPOEMPRESAS")->asInteger(), 2);
        // Drops the new record, so nothing is written to the table.
        ds.cancel();
    }

    void moduleDatasetsAreBoundToTheSession()
    {
        abrirSesion();
        QObject modulo;
        // As children of modulo, both datasets can be reached from it and are deleted with it at
        // the end of the test, before cleanup closes the session.
        auto *q = new TqnIBQuery(&modulo);
        auto *d = new TqnIBDataSet(&modulo);
        AsignarBaseDatosModulo(modulo);
        QCOMPARE(q->database(), DatosSesion->BaseDatosTessara);
        QCOMPARE(q->transaction(), DatosSesion->IBTransaccion);
        QCOMPARE(d->database(), DatosSesion->BaseDatosTessara);
    }

    // Both loaders leave their results in globals. For group 2 the lowest warehouse code is "01"
    // and the lowest tariff code "00".
    void defaultWarehouseAndTariffAreTheGroupsFirstByCode()
    {
        abrirSesion();
        CargarAlmacenDefecto();
        CargarTarifaDefecto();
        QCOMPARE(CodigoAlmacenDefecto, QString("01"));
        QCOMPARE(CodigoTarifaDefecto, QString("00"));
        QVERIFY(IdAlmacenDefecto > 0);
        QVERIFY(!NombreAlmacenDefecto.isEmpty());
        // Reads the chosen warehouse back by its id, to confirm that it belongs to group 2 and not
        // merely that some warehouse has code "01".
        TqnIBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql("select GRUPOEMPRESAS from ALMACENES where IDALMACENES = :Id");
        q.setParam("Id", IdAlmacenDefecto);
        q.open();
        QCOMPARE(q.fieldByName("GRUPOEMPRESAS")->asInteger(), 2);
    }

    void aGroupWithoutWarehousesOrTariffsGivesZeroAndEmpty()
    {
        IdGrupoEmpresasSesion = 99;
        abrirSesion();
        // Starting from values that are neither zero nor empty shows that the loaders clear old
        // results when they find no row, instead of leaving them.
        IdAlmacenDefecto = IdTarifaDefecto = 5;
        CodigoAlmacenDefecto = NombreTarifaDefecto = "x";
        CargarAlmacenDefecto();
        CargarTarifaDefecto();
        QCOMPARE(IdAlmacenDefecto, 0);
        QCOMPARE(IdTarifaDefecto, 0);
        QVERIFY(CodigoAlmacenDefecto.isEmpty());
        QVERIFY(NombreTarifaDefecto.isEmpty());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(tst_EnlaceEmpresa)
#include "tst_enlaceempresa.moc"
