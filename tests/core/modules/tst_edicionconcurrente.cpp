#include "core/mensajes/mensajes.h"
#include "core/modules/tqnibdatasettabla.h"
#include "platform/dataset/field.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"
#include "tests/core/modules/entornomodulos.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <iostream>
#include <string>

namespace {

// The other program, a process of its own (this test started again with "--guardar <file>"):
// opens the file through the embedded engine, saves its version of listing 87 and ends.
int guardarEnOtroProceso(const QString &fichero)
{
    try {
        fb::Attachment a;
        a.open(testdb::settingsFor(fichero, testdb::Road::Embedded));
        fb::Transaction tr(a, "otro");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, QStringLiteral("update LISTADOS set LISTADO = 'del otro proceso' where IDLISTADOS = 87"));
        st.execute(tr);
        tr.commit();
        std::cout << "guardado" << std::endl;
        return 0;
    } catch (const std::exception &e) {
        std::cerr << e.what() << std::endl;
        return 2;
    }
}

} // namespace

// Two programs on one database file, through the embedded engine: program A is this session's
// data modules (tListados, tFormularios), program B a connection of its own with its own editable
// dataset over the same table, as another process of the program would have. Neither loses the
// other's work without a word.
class TstEdicionConcurrente : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    std::unique_ptr<data::IBDatabase> m_bdB;
    std::unique_ptr<data::IBTransaction> m_trB;

    PresentadorGrabador &grabador() { return *m_entorno.grabador; }

    // Program B's editable dataset over a table, positioned on the row with that key.
    std::unique_ptr<TqnIBDataSetTabla> otroPrograma(const QString &tabla, const QString &clave, int id)
    {
        auto ds = std::make_unique<TqnIBDataSetTabla>();
        ds->setObjectName(QStringLiteral("tOtroPrograma"));
        ds->setDatabase(m_bdB.get());
        ds->setTransaction(m_trB.get());
        ds->Tabla = tabla;
        ds->Claves = QStringList{clave};
        ds->ControlTransacciones = true;
        ds->CommitOnPost = true;
        ds->setSelectSQL(QStringLiteral("select * from %1 where %2 = %3").arg(tabla, clave).arg(id));
        ds->open();
        return ds;
    }

    // The stored text of a column, read through a connection of its own.
    QByteArray guardado(const QString &sql)
    {
        fb::Attachment a;
        a.open(testdb::settingsFor(m_entorno.file, testdb::Road::Embedded));
        fb::Transaction tr(a, "lectura");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, sql);
        st.execute(tr);
        const QByteArray r = st.fetch() ? st.asBytes(0) : QByteArray("(ninguna)");
        st.closeCursor();
        tr.commit();
        return r;
    }

    // A post that must be refused with the program's lock-conflict message.
    void postRechazado(data::DataSet &ds)
    {
        bool conflicto = false;
        try {
            ds.post();
        } catch (const fb::Error &e) {
            conflicto = e.isLockConflict();
            try {
                MostrarErrorBaseDatos(std::current_exception());
            } catch (const EAbortoSilencioso &) {
            }
        }
        QVERIFY(conflicto);
        QVERIFY(!grabador().mensajes.isEmpty());
        QVERIFY2(grabador().mensajes[0].detalle.startsWith(QStringLiteral("Coincidencia en el uso del registro.")),
                 qPrintable(grabador().mensajes[0].detalle));
        QCOMPARE(ds.state(), data::DataSetState::Edit);
    }

private slots:
    void init()
    {
        m_entorno.preparar();
        m_entorno.ejecutar({"insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, "
                            "GRUPOEMPRESAS) values (87, 'Listado 87', 'original', 0, 0, 1, 1)",
                            "insert into FORMULARIOS (IDFORMULARIOS, NOMBRE, FORMULARIO, TIPOFORMULARIO, EMPRESA, "
                            "GENERADOR) values (87, 'Formulario 87', 'original', 0, 2, 1)"});
        m_entorno.crearModulos();
        DatosComunes->AbrirTablas();
        for (data::DataSet *ds : {static_cast<data::DataSet *>(DatosComunes->tListados),
                                  static_cast<data::DataSet *>(DatosComunes->tFormularios)}) {
            if (!ds->isActive())
                ds->open();
        }
        m_bdB = std::make_unique<data::IBDatabase>();
        m_bdB->databaseName = m_entorno.file;
        m_bdB->params = {QStringLiteral("USER_NAME=SYSDBA"), QStringLiteral("PASSWORD=x"),
                         QStringLiteral("lc_ctype=ISO8859_1")};
        m_bdB->open();
        m_trB = std::make_unique<data::IBTransaction>();
        m_trB->params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
        m_trB->setDefaultDatabase(m_bdB.get());
        m_trB->startTransaction();
    }

    void cleanup()
    {
        m_trB.reset();
        m_bdB.reset();
        m_entorno.liberar();
    }

    // A and B open listing 87 (A's copy read before B saves), B saves, A saves: A is told and
    // keeps its changes; B's stays stored until A saves again knowingly. Same for a layout.
    void elSegundoEnGrabarEsAvisadoYConservaSusCambios_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("columna");
        QTest::newRow("listado") << u"LISTADOS"_qs << u"IDLISTADOS"_qs << u"LISTADO"_qs;
        QTest::newRow("formulario") << u"FORMULARIOS"_qs << u"IDFORMULARIOS"_qs << u"FORMULARIO"_qs;
    }
    void elSegundoEnGrabarEsAvisadoYConservaSusCambios()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, clave);
        QFETCH(QString, columna);
        data::DataSet &a = tabla == u"LISTADOS"_qs ? static_cast<data::DataSet &>(*DatosComunes->tListados)
                                                    : static_cast<data::DataSet &>(*DatosComunes->tFormularios);
        if (!a.isActive())
            a.open();
        QVERIFY(a.locate(clave, 87));
        const QString leer = QStringLiteral("select %1 from %2 where %3 = 87").arg(columna, tabla, clave);

        a.edit();
        auto b = otroPrograma(tabla, clave, 87);
        b->edit();
        b->fieldByName(columna)->setAsString(u"de B"_qs);
        b->post();
        QCOMPARE(guardado(leer), QByteArray("de B"));

        a.fieldByName(columna)->setAsString(u"de A"_qs);
        postRechazado(a);
        QCOMPARE(guardado(leer), QByteArray("de B"));
        QCOMPARE(a.fieldByName(columna)->asString(), u"de A"_qs);

        // Saved again, knowingly: A's work is stored.
        a.post();
        QCOMPARE(guardado(leer), QByteArray("de A"));

        // And B, which still holds the row it read, is told in turn.
        b->edit();
        QCOMPARE(b->fieldByName(columna)->asString(), u"de A"_qs); // the edit shows what is stored
        b->fieldByName(columna)->setAsString(u"otra vez B"_qs);
        m_entorno.ejecutar(qPrintable(QStringLiteral("update %1 set %2 = 'de un tercero' where %3 = 87")
                                          .arg(tabla, columna, clave)));
        grabador().mensajes.clear();
        postRechazado(*b);
        QCOMPARE(guardado(leer), QByteArray("de un tercero"));
        b->cancel();
    }

    // B renames listing 87 while A changes its layout: A is told, and A's second save writes
    // A's layout and keeps B's name, which A never touched (nor does it put back A's old name).
    void laSegundaGrabacionEscribeSoloLoQueCambioElUsuario()
    {
        data::DataSet &a = *DatosComunes->tListados;
        QVERIFY(a.locate(u"IDLISTADOS"_qs, 87));
        a.edit();
        auto b = otroPrograma(u"LISTADOS"_qs, u"IDLISTADOS"_qs, 87);
        b->edit();
        b->fieldByName(u"NOMBRE"_qs)->setAsString(u"Renombrado por B"_qs);
        b->post();

        a.fieldByName(u"LISTADO"_qs)->setAsString(u"diseño de A"_qs);
        postRechazado(a);
        QCOMPARE(guardado(u"select NOMBRE from LISTADOS where IDLISTADOS = 87"_qs), QByteArray("Renombrado por B"));
        QCOMPARE(a.fieldByName(u"NOMBRE"_qs)->asString(), u"Renombrado por B"_qs);
        QCOMPARE(a.fieldByName(u"LISTADO"_qs)->asString(), u"diseño de A"_qs);
        a.post();
        QCOMPARE(guardado(u"select NOMBRE from LISTADOS where IDLISTADOS = 87"_qs), QByteArray("Renombrado por B"));
        QCOMPARE(guardado(u"select LISTADO from LISTADOS where IDLISTADOS = 87"_qs), QByteArray("dise\xf1o de A"));
        b->cancel();
    }

    // A program that opened the listings long ago and edits one reads the stored row first: it
    // never edits (nor saves back) a stale copy.
    void unaEdicionEmpiezaPorLoGuardado()
    {
        data::DataSet &a = *DatosComunes->tListados;
        QVERIFY(a.locate(QStringLiteral("IDLISTADOS"), 87));
        QCOMPARE(a.fieldByName(QStringLiteral("LISTADO"))->asString(), u"original"_qs);
        m_entorno.ejecutar("update LISTADOS set LISTADO = 'guardado por B', NOMBRE = 'Renombrado' where IDLISTADOS = 87");
        a.edit();
        QCOMPARE(a.fieldByName(QStringLiteral("LISTADO"))->asString(), u"guardado por B"_qs);
        QCOMPARE(a.fieldByName(QStringLiteral("NOMBRE"))->asString(), u"Renombrado"_qs);
        a.fieldByName(QStringLiteral("IMPRESORA_DEFECTO"))->setAsString(u"Matricial"_qs);
        a.post();
        QCOMPARE(guardado(u"select LISTADO from LISTADOS where IDLISTADOS = 87"_qs), QByteArray("guardado por B"));
        QCOMPARE(guardado(u"select IMPRESORA_DEFECTO from LISTADOS where IDLISTADOS = 87"_qs), QByteArray("Matricial"));
    }

    // B holds a change it has not saved yet: A's save is refused at once with the message and
    // keeps A's changes; once B is done, A saves.
    void unCambioPendienteDeOtroBloqueaLaGrabacion()
    {
        data::DataSet &a = *DatosComunes->tListados;
        QVERIFY(a.locate(QStringLiteral("IDLISTADOS"), 87));
        a.edit();
        a.fieldByName(QStringLiteral("NOMBRE"))->setAsString(u"Nombre de A"_qs);
        fb::Statement st(m_bdB->attachment());
        st.prepare(m_trB->transaction(), QStringLiteral("update LISTADOS set OBSERVACIONES = 'B' where IDLISTADOS = 87"));
        st.execute(m_trB->transaction());
        postRechazado(a);
        m_trB->commit();
        // B's change is committed after A's edit began: A is told once more, then saves.
        grabador().mensajes.clear();
        postRechazado(a);
        a.post();
        QCOMPARE(guardado(u"select NOMBRE from LISTADOS where IDLISTADOS = 87"_qs), QByteArray("Nombre de A"));
        // Saved knowingly after the message, A writes what A changed: B's remarks stay.
        QCOMPARE(guardado(u"select OBSERVACIONES from LISTADOS where IDLISTADOS = 87"_qs), QByteArray("B"));
    }

    // The same between two processes on one file through the embedded engine (the shared mode the
    // README describes): the other process saves while this one edits.
    void otroProcesoGuardaMientrasSeEdita()
    {
        data::DataSet &a = *DatosComunes->tListados;
        QVERIFY(a.locate(QStringLiteral("IDLISTADOS"), 87));
        a.edit();
        a.fieldByName(QStringLiteral("LISTADO"))->setAsString(u"de este proceso"_qs);
        QProcess otro;
        otro.setProgram(QCoreApplication::applicationFilePath());
        otro.setArguments({QStringLiteral("--guardar"), m_entorno.file});
        otro.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        otro.start();
        QVERIFY(otro.waitForFinished(60000));
        QCOMPARE(otro.exitCode(), 0);
        QCOMPARE(otro.readAllStandardOutput().trimmed(), QByteArray("guardado"));
        postRechazado(a);
        QCOMPARE(guardado(u"select LISTADO from LISTADOS where IDLISTADOS = 87"_qs), QByteArray("del otro proceso"));
        QCOMPARE(a.fieldByName(QStringLiteral("LISTADO"))->asString(), u"de este proceso"_qs);
        a.cancel();
        a.edit();
        QCOMPARE(a.fieldByName(QStringLiteral("LISTADO"))->asString(), u"del otro proceso"_qs);
        a.cancel();
    }

    // A row deleted by another program cannot be edited: the edit says so and gives up.
    void unaFilaBorradaPorOtroNoSeEdita()
    {
        data::DataSet &a = *DatosComunes->tListados;
        QVERIFY(a.locate(QStringLiteral("IDLISTADOS"), 87));
        m_entorno.ejecutar("delete from LISTADOS where IDLISTADOS = 87");
        bool conflicto = false;
        try {
            a.edit();
        } catch (const fb::Error &e) {
            conflicto = e.isLockConflict();
        }
        QVERIFY(conflicto);
        QCOMPARE(a.state(), data::DataSetState::Browse);
        QCOMPARE(guardado(u"select NOMBRE from LISTADOS where IDLISTADOS = 87"_qs), QByteArray("(ninguna)"));
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && std::string(argv[1]) == "--guardar") {
        QCoreApplication app(argc, argv);
        return guardarEnOtroProceso(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    TstEdicionConcurrente prueba;
    return QTest::qExec(&prueba, argc, argv);
}
#include "tst_edicionconcurrente.moc"
