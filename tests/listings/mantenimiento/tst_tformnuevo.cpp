/*
 * Runs the "Nuevo" button of the listings maintenance for real and checks the rows, table states,
 * messages and designer openings that each way out of the dialog leaves behind. The dialog, the
 * template chooser and the report designer are reached through replaceable handlers; init() and
 * conDialogo() install test ones, so no modal window waits for a user. A test opens the
 * maintenance, arranges the dialog's answers and only then clicks, because the handlers run inside
 * that click. The last test drives the dialogs directly, without the maintenance.
 */
#include "controls/editing/tqndbedit.h"
#include "listings/mantenimiento/tformmantenimientolistados.h"
#include "listings/mantenimiento/tformnuevo.h"
#include "platform/dataset/field.h"
#include "platform/firebird/statement.h"
#include "platform/report/designer/designerwindow.h"
#include "tests/core/modules/entornomodulos.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// "Prueba" occurs once, so replacing it changes the title alone and gives a layout that can be
// told apart byte for byte. The quotes are part of the layout and have to be doubled in SQL.
const char *const Layout = "object L: TMRReport\n"
                           "  Title = 'Prueba'\n"
                           "  object T: TMRBand\n"
                           "    BandType = rbTitle\n"
                           "    Height = 10\n"
                           "  end\n"
                           "end\n";

} // namespace

// "Nuevo" of the listings maintenance and its new-listing dialog, on a copy of the sample
// database, company 2 of group 1. The dialog is driven as a user would: a name typed in the
// edit, then one of its buttons.
class TstTFormNuevo : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    QTemporaryDir m_carpeta;
    // Designer openings in the current test; init() sets it back to 0.
    int m_disenos = 0;
    // Text of LabelTipo, kept here because the tests have no access to the dialog once the click
    // returns.
    QString m_tipoMostrado;

    PresentadorGrabador &grabador() { return *m_entorno.grabador; }

    // Only the layout is escaped: 'Prueba' goes into the statement as ''Prueba''. The name is
    // pasted as it is, so it must not contain a quote.
    void insertar(int id, const char *nombre, int tipo, const QByteArray &layout)
    {
        QByteArray texto(layout);
        texto.replace("'", "''");
        const QByteArray sql = "insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, "
                               "GRUPOEMPRESAS) values (" + QByteArray::number(id) + ", '" + nombre + "', '" + texto
                               + "', " + QByteArray::number(tipo) + ", 0, 1, 1)";
        m_entorno.ejecutar(sql.constData());
    }

    // The listings named so: TIPOLISTADO, GRUPOEMPRESAS and LISTADO of each.
    QList<QVariantList> listados(const QString &nombre)
    {
        // LISTADO is read as bytes, not as text, so the comparisons also notice a change of
        // encoding. The list has one entry per row, which lets the tests detect duplicates by its
        // size.
        return m_entorno.leer(
            QStringLiteral("select TIPOLISTADO, GRUPOEMPRESAS, LISTADO from LISTADOS where NOMBRE = :N"),
            {{QStringLiteral("N"), nombre}},
            [](fb::Statement &st) { return QVariantList{st.asInt(0), st.asInt(1), st.asBytes(2)}; });
    }

    int totalListados()
    {
        // -1 stands for a query that gave no row, which a count of 0 could not be told from.
        return m_entorno.leer(QStringLiteral("select count(*) from LISTADOS"), {},
                              [](fb::Statement &st) { return int(st.asInt(0)); })
            .value(0, -1);
    }

    // The maintenance shown on the Estadísticas area, Cliente/Mes, on type 8701.
    std::unique_ptr<TFormMantenimientoListados> mantenimiento()
    {
        auto f = std::make_unique<TFormMantenimientoListados>();
        f->show();
        // The area comes before the type, since the type list depends on the tab: on tab 4 it is
        // empty. Without type 8701 the result is null, so callers check it before use.
        f->TabAreas->setCurrentIndex(5);
        if (!f->qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 8701))
            return nullptr;
        return f;
    }

    // The dialog's run: shown, the name typed (not moved out of the edit), then the button.
    void conDialogo(const QString &nombre, const char *boton)
    {
        // The lambda runs later, inside the click on BotonNuevo, so it copies its arguments. For
        // boton only the pointer is copied: pass a literal or something that lives as long. It
        // must be the object name of a QPushButton in the dialog, as the result of findChild is
        // used unchecked.
        TFormNuevo::Ejecutar = [this, nombre, boton](TFormNuevo &d) {
            d.show();
            m_tipoMostrado = d.LabelTipo->text();
            QTest::keyClicks(d.qnDBEditNombre, nombre);
            d.findChild<QPushButton *>(QLatin1String(boton))->click();
            // show() does not block as exec() would; the result is the one the button's click has
            // just set.
            return d.result();
        };
    }

private slots:
    void initTestCase() { QVERIFY(m_carpeta.isValid()); }

    void init()
    {
        m_entorno.preparar();
        // Both rows go in before the modules are created and the tables opened. They differ only
        // in the title, so a copy shows which of the two it came from.
        insertar(9101, "Clientes propios", 8701, Layout);
        insertar(9102, "Clientes modelo", 8701, QByteArray(Layout).replace("Prueba", "Modelo"));
        m_entorno.crearModulos();
        DatosComunes->AbrirTablas();
        m_disenos = 0;
        m_tipoMostrado.clear();
        DatosInformes->AbrirDisenador = [this](report::designer::DesignerWindow &) {
            ++m_disenos;
            return true;
        };
        // Answers the template choice with 9102, the listing titled "Modelo".
        TDatosInformes::ElegirPlantillaListado = [](SeleccionPlantilla &s) {
            s.Id = 9102;
            return true;
        };
        TFormMantenimientoListados::NuevoListado = NuevoListadoMantenimiento;
    }

    void cleanup()
    {
        // These handlers are static and outlive the test, while the one from conDialogo() holds
        // this object, so they are reset even after a failure. The forms are locals of the test
        // and are already destroyed when liberar() runs.
        TFormNuevo::Ejecutar = [](TFormNuevo &d) { return d.exec(); };
        TDatosInformes::ElegirPlantillaListado = nullptr;
        TFormMantenimientoListados::NuevoListado = nullptr;
        m_entorno.liberar();
    }

    void copiarDesdeOtroCreaElListadoConElNombreTecleado()
    {
        auto f = mantenimiento();
        QVERIFY(f);
        conDialogo(QStringLiteral("Copia de clientes"), "BotonCopiar");
        f->BotonNuevo->click();
        // The type list's name heads the dialog; the typed name reached the record unconfirmed.
        QCOMPARE(m_tipoMostrado, QStringLiteral("Por Agentes"));
        const QList<QVariantList> r = listados(QStringLiteral("Copia de clientes"));
        QCOMPARE(r.size(), 1);
        // 8701 is the type selected in the maintenance, and "Modelo" proves that the layout came
        // from the chosen 9102 and not from 9101.
        QCOMPARE(r[0], (QVariantList{8701, 1, QByteArray(Layout).replace("Prueba", "Modelo")}));
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Browse);
        QCOMPARE(grabador().mensajes.size(), 0);
        QCOMPARE(m_disenos, 0);
    }

    void sinTiposEnLaListaElListadoNuevoEsDeTipoCero()
    {
        auto f = mantenimiento();
        QVERIFY(f);
        f->TabAreas->setCurrentIndex(4); // Pagos: no listing of the group there
        QCOMPARE(f->qTiposListados->recordCount(), 0);
        conDialogo(QStringLiteral("Libre nuevo"), "BotonCopiar");
        f->BotonNuevo->click();
        QCOMPARE(m_tipoMostrado, QString());
        const QList<QVariantList> r = listados(QStringLiteral("Libre nuevo"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].value(0), QVariant(0));
    }

    // The file's bytes are stored as they are: a Windows-1252 layout keeps its accents.
    void crearDesdeFicheroCargaElFicheroYAbreElDisenador_data()
    {
        QTest::addColumn<QByteArray>("titulo");
        QTest::newRow("sin acentos") << QByteArray("Externo");
        // In Windows-1252 these bytes are ñ, ñ, º and €. They are not valid UTF-8, so a pass
        // through UTF-8 text would alter them. A hex digit must not follow an \x escape directly,
        // or it would be taken as part of it.
        QTest::newRow("Windows-1252") << QByteArray("A\xf1o Se\xf1or N\xba \x80");
    }
    void crearDesdeFicheroCargaElFicheroYAbreElDisenador()
    {
        QFETCH(QByteArray, titulo);
        const QString fichero = m_carpeta.filePath(QStringLiteral("Externo.QR2"));
        QFile f(fichero);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(Layout).replace("Prueba", titulo));
        // Closing flushes the layout to disk before the import reads it. Both data rows use the
        // same path, and WriteOnly truncates the earlier content.
        f.close();
        grabador().respuestaFichero = fichero;
        auto m = mantenimiento();
        QVERIFY(m);
        conDialogo(QStringLiteral("Desde fichero"), "BotonCrear");
        m->BotonNuevo->click();
        QCOMPARE(grabador().dialogosFichero.size(), 1);
        QCOMPARE(grabador().dialogosFichero[0].titulo, QStringLiteral("Importar un Listado"));
        const QList<QVariantList> r = listados(QStringLiteral("Desde fichero"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0], (QVariantList{8701, 1, QByteArray(Layout).replace("Prueba", titulo)}));
        QCOMPARE(m_disenos, 1);
    }

    // No respuestaFichero is given, which plays the cancelled file dialog. The whole table is
    // counted, so a leftover row would show under any name.
    void ficheroCanceladoNoDejaListado()
    {
        const int antes = totalListados();
        auto m = mantenimiento();
        QVERIFY(m);
        conDialogo(QStringLiteral("Sin fichero"), "BotonCrear");
        m->BotonNuevo->click();
        // The maintenance's accept finds no layout and drops the record.
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].texto, QStringLiteral("No hay un listado definido"));
        QCOMPARE(totalListados(), antes);
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Browse);
        QCOMPARE(m_disenos, 0);
    }

    void cerrarNoDejaNingunListadoNuevo()
    {
        const int antes = totalListados();
        auto m = mantenimiento();
        QVERIFY(m);
        // Leaves the grid on a known listing, to check at the end that closing returns the table
        // to it.
        QVERIFY(m->qListados->locate(QStringLiteral("IDLISTADOS"), 9102));
        conDialogo(QStringLiteral("No quedara"), "BotonCerrar");
        m->BotonNuevo->click();
        QCOMPARE(totalListados(), antes);
        QCOMPARE(listados(QStringLiteral("No quedara")).size(), 0);
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Browse);
        // Back on the grid's listing.
        QCOMPARE(DatosComunes->tListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(), 9102);
        QCOMPARE(grabador().mensajes.size(), 0);
    }

    void sinNombreSeAvisaConElTextoDeSuClase_data()
    {
        QTest::addColumn<bool>("formulario");
        QTest::addColumn<QString>("texto");
        QTest::newRow("listado") << false << QStringLiteral("Teclee un nombre para el listado y pulse INTRO");
        QTest::newRow("formulario") << true << QStringLiteral("Teclee un nombre para el formulario y pulse INTRO");
    }
    void sinNombreSeAvisaConElTextoDeSuClase()
    {
        QFETCH(bool, formulario);
        QFETCH(QString, texto);
        std::unique_ptr<TFormNuevo> d;
        if (formulario)
            d = std::make_unique<TFormNuevoFormulario>();
        else
            d = std::make_unique<TFormNuevoListado>();
        QList<int> operaciones;
        // Replaces the dialog's action with a recorder that does no work, so the test sees which
        // operation the button asks for: 7 for BotonCopiar.
        d->Accion = [&operaciones](int operacion, int) { operaciones << operacion; };
        d->show();
        d->BotonCopiar->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].titulo, QStringLiteral("Este valor no puede ser nulo"));
        QCOMPARE(grabador().mensajes[0].texto, texto);
        // The copy goes on and the dialog closes with OK.
        QCOMPARE(operaciones, QList<int>{7});
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // The dialog is closed by now and isVisible() would be false for both classes;
        // isVisibleTo() tells whether the button would show along with its dialog.
        QCOMPARE(d->BotonAceptar->isVisibleTo(d.get()), formulario);
        data::DataSet *tabla = formulario ? static_cast<data::DataSet *>(DatosComunes->tFormularios)
                                          : static_cast<data::DataSet *>(DatosComunes->tListados);
        // The recorder posts nothing, so the new record is still pending and is cancelled here
        // before cleanup().
        QCOMPARE(tabla->state(), data::DataSetState::Insert);
        tabla->cancel();
    }
};

// Supplies main() with the application object the widgets need. The .moc include has to follow the
// class, because Q_OBJECT is used in a .cpp.
QTEST_MAIN(TstTFormNuevo)
#include "tst_tformnuevo.moc"
