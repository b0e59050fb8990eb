/*
 * Drives the listings maintenance form through its buttons, fields and datasets, and checks the
 * results in the widgets, in the recorded messages and in the LISTADOS rows. Rows are read back
 * over a connection apart from the form's, so a value found there has been committed. Before each
 * test, init prepares the environment, inserts a fixed set of listings, creates the data modules
 * and replaces the designer; cleanup releases the environment. Dialogs, printers and folders are
 * supplied through static functions of the form and of the export panel; these outlive any single
 * form, so they are put back by the test, by init or by cleanup. Answers to questions are set on
 * the recorder before the step that asks them.
 */
#include "core/informes/origenesinforme.h"
#include "listings/mantenimiento/accionlistado.h"
#include "listings/mantenimiento/catalogotiposlistado.h"
#include "listings/mantenimiento/pestanaslistados.h"
#include "listings/mantenimiento/panelexportacionglobal.h"
#include "listings/mantenimiento/tformcambiartipolistado.h"
#include "listings/mantenimiento/tformmantenimientolistados.h"
#include "platform/dataset/field.h"
#include "platform/report/render/reportengine.h"
#include "platform/report/designer/designerwindow.h"
#include "platform/firebird/statement.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "shell/startup/mostrarventana.h"
#include "controls/common/eventpump.h"
#include "controls/grid/tqndbgrid.h"
#include "tests/core/modules/entornomodulos.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The smallest report the tests need: one title band. Its title, Prueba, is what the preview test
// reads back, and the tests with a second program replace it by "De B" to tell the two versions
// apart.
const char *const Layout = "object L: TMRReport\n"
                           "  Title = 'Prueba'\n"
                           "  object T: TMRBand\n"
                           "    BandType = rbTitle\n"
                           "    Height = 10\n"
                           "  end\n"
                           "end\n";

// Compared whole with the recorded message, so the leading line break counts. The same short text
// is expected from the protected buttons and from a direct start on a template.
const QString CortoPlantilla = QStringLiteral("\r\nListado Tipo Plantilla");
// The detail expected from Editar, Importar and Actualizar. Borrar refuses with a wording of its
// own, written in its data row.
const QString NoModificable = QStringLiteral("\r\nEste Listado es de Tipo Plantilla y no puede ser modificado.\r\n\r\n"
                                             "Crear una copia del listado y trabajar sobre la copia creada.");

} // namespace

// The listings maintenance on a copy of the sample database, company 2 of group 1. The designer
// is recorded instead of shown.
class TstTFormMantenimientoListados : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    // Stands in for the program folder through CarpetaPrograma. It belongs to the test object and
    // not to one test, so a file written by one test is still there for the next; Qt removes the
    // folder when the object is destroyed.
    QTemporaryDir m_carpeta;
    // Designer openings since init, which puts it back to zero, so each test compares with an
    // absolute count.
    int m_disenos = 0;

    // Messages pile up in its mensajes list, so a test that counts or indexes them clears the list
    // just before the step it checks. Its respuestaConfirmacion is the answer given to questions.
    PresentadorGrabador &grabador() { return *m_entorno.grabador; }

    // Joins the statement from text. Just the layout has its quotes doubled; the name goes in as
    // it is and must hold no apostrophe. PRIVADO at 1 makes the listing a template, and group 1 is
    // the one the form works on.
    void insertar(int id, const char *nombre, int tipo, int privado = 0, int grupo = 1, const char *layout = Layout)
    {
        QByteArray texto(layout);
        // In SQL a quote inside a literal is written twice. The layout's 'Prueba' becomes
        // ''Prueba'' in the statement and is stored with single quotes again; without this the
        // literal would end at the title.
        texto.replace("'", "''");
        const QByteArray sql = "insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, "
                               "GRUPOEMPRESAS) values (" + QByteArray::number(id) + ", '" + nombre + "', '" + texto
                               + "', " + QByteArray::number(tipo) + ", " + QByteArray::number(privado) + ", 1, "
                               + QByteArray::number(grupo) + ")";
        m_entorno.ejecutar(sql.constData());
    }

    // A form shown on the Clientes sub-tab, positioned on the listing of that id.
    std::unique_ptr<TFormMantenimientoListados> mostrar(int tipo, int id)
    {
        auto f = std::make_unique<TFormMantenimientoListados>();
        // Showing comes before locating because the type and listing datasets are loaded by the
        // showing.
        f->show();
        // Type first, listing second: qListados holds the listings of the current type, so a
        // listing can't be found until its type is the current one. A failure of either step
        // returns null, which the callers check before using the form.
        if (!f->qTiposListados->locate(QStringLiteral("TIPOLISTADO"), tipo))
            return nullptr;
        if (!f->qListados->locate(QStringLiteral("IDLISTADOS"), id))
            return nullptr;
        return f;
    }

    // Types a new name for the listing selected, as the user does (the edit stays pending).
    static bool renombrar(TFormMantenimientoListados &f, const QString &nombre)
    {
        // Keyboard focus is given within the active window, and the name field unlocks on gaining
        // it. Without this line the typed keys could fall on a field that is still read only.
        QApplication::setActiveWindow(&f);
        f.EditNombre->setFocus();
        // Focus may arrive through the event loop, so this waits for it instead of testing at
        // once. It returns false if the wait runs out.
        if (!QTest::qWaitFor([&f] { return f.EditNombre->hasFocus(); }))
            return false;
        // The keys then replace the old name instead of being added to it.
        f.EditNombre->selectAll();
        QTest::keyClicks(f.EditNombre, nombre);
        return true;
    }

    // Reads the first row of a select on the copy through an attachment of its own.
    template <class Lectura>
    auto consultar(const QString &sql, Lectura lectura, decltype(lectura(std::declval<fb::Statement &>())) sinFila)
    {
        // A connection and a transaction apart from the form's see committed data alone, so a
        // change the form still holds pending does not show up here. The type of sinFila is taken
        // from what lectura returns, which makes both results of the choice below the same type.
        fb::Attachment a;
        a.open(testdb::settingsFor(m_entorno.file, testdb::Road::Embedded));
        fb::Transaction tr(a, "lectura");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, sql);
        st.execute(tr);
        // The value is read while the cursor stands on the row, and kept in a variable so that the
        // cursor and the transaction can be closed before returning.
        const auto valor = st.fetch() ? lectura(st) : sinFila;
        st.closeCursor();
        tr.commit();
        return valor;
    }
    // Also used to read a single integer column, such as TIPOLISTADO. No row gives -1, which can't
    // be mistaken for a count of 0.
    int contar(const QString &sql)
    {
        return consultar(sql, [](fb::Statement &st) { return int(st.asInt(0)); }, -1);
    }
    // A select without rows gives "(ninguno)", so a missing listing is not confused with one whose
    // column is empty.
    QByteArray leer(const QString &sql)
    {
        return consultar(sql, [](fb::Statement &st) { return st.asBytes(0); }, QByteArray("(ninguno)"));
    }

private slots:
    // Qt Test runs this once, before the first test, and goes no further if it fails, so the tests
    // can count on the folder.
    void initTestCase() { QVERIFY(m_carpeta.isValid()); }

    void init()
    {
        // Qt Test calls init before each test and again for each row of its data table, so one
        // row's deletions and renamings don't reach the next.
        m_entorno.preparar();
        // The fixed set: 9101 is a plain listing and 9102 a template of the same type; 9103 has
        // that type too but belongs to group 2; 9104 and 9106 have types of their own, 147 and
        // 8701. Tests add others under 87, 9105, 9107, 9110 to 9112 and from 20000 on, so a new
        // fixed row must avoid those numbers.
        insertar(9101, "Clientes propios", 130);
        insertar(9102, "Clientes plantilla", 130, 1);
        insertar(9103, "Clientes del grupo dos", 130, 0, 2);
        insertar(9104, "Sin tipo conocido", 147);
        insertar(9106, "Clientes por mes", 8701);
        // DatosComunes and DatosInformes are used from here on, after the modules have been
        // created; AbrirTablas and the designer function below depend on this order.
        m_entorno.crearModulos();
        DatosComunes->AbrirTablas();
        m_disenos = 0;
        // The tests with a second program put their own function here, to act while a listing is
        // being designed. The next init restores the counting one.
        DatosInformes->AbrirDisenador = [this](report::designer::DesignerWindow &) {
            ++m_disenos;
            return true;
        };
        // Tests that set the unlocking key or the type chooser leave them set; clearing both here
        // keeps them from reaching the following test.
        TFormMantenimientoListados::TeclaDesbloqueo = nullptr;
        TFormMantenimientoListados::CarpetaPrograma = [this] { return m_carpeta.path(); };
        TFormMantenimientoListados::ElegirTipoListado = nullptr;
    }

    void cleanup()
    {
        // The function set by init refers to this test object, so it is dropped before the
        // environment is released.
        TFormMantenimientoListados::CarpetaPrograma = nullptr;
        m_entorno.liberar();
    }

    void listaSoloElGrupoDeEmpresas()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        QStringList nombres;
        // The walk starts again from the first row because mostrar left the dataset on 9101, and
        // rows before it would be missed.
        for (f->qListados->first(); !f->qListados->eof(); f->qListados->next())
            nombres << f->qListados->fieldByName(QStringLiteral("NOMBRE"))->asString();
        QVERIFY(nombres.contains(u"Clientes propios"_qs));
        QVERIFY(nombres.contains(u"Clientes plantilla"_qs));
        QVERIFY(!nombres.contains(u"Clientes del grupo dos"_qs));
        // The type list holds the company group's types of the sub-tab only.
        QVERIFY(f->qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 147));
        // Type 147 is in the list thanks to listing 9104, and its name comes from a field of the
        // type list itself.
        QCOMPARE(f->qTiposListados->fieldByName(QStringLiteral("NombreTipoListado"))->asString(), u"Libre"_qs);
        QVERIFY(f->qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 130));
        // The label follows the type list's current row, so it is read after going back from 147
        // to 130. It is made of the sub-tab's name, a slash and the type's short name.
        QCOMPARE(f->LabelTipo->text(), u"Clientes/Por Forma de Pago, C.P. y Cliente"_qs);
        // The sub-tab's own range closes the statement. BETWEEN includes both ends, so 130 and 147
        // are in and 8701 is out, which is why 9106 has to be looked for on another tab.
        QVERIFY(f->UpdateListados.endsWith(u"AND (TipoListado BETWEEN 102 AND 149)"_qs));
    }

    void plantillaProtegida_data()
    {
        // Qt Test fills the table from this function before running the test of the same name
        // without the suffix. The first column is the object name of the button to press.
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("largo");
        // Messages due before the refusal. The test expects this number plus one: 1 for Editar, 2
        // for Actualizar.
        QTest::addColumn<int>("mensajesAntes");
        QTest::newRow("Editar") << u"BotonEditar"_qs << NoModificable << 0;
        QTest::newRow("Importar") << u"BotonImportar"_qs << NoModificable << 0;
        // "Actualizar" asks first, then refuses.
        QTest::newRow("Actualizar") << u"BotonActualizar"_qs << NoModificable << 1;
        QTest::newRow("Borrar") << u"BotonBorrar"_qs
                                << u"\r\nEste Listado es de Tipo Plantilla y no puede ser eliminado."_qs << 0;
    }
    void plantillaProtegida()
    {
        QFETCH(QString, boton);
        QFETCH(QString, largo);
        QFETCH(int, mensajesAntes);
        auto f = mostrar(130, 9102);
        QVERIFY(f);
        grabador().mensajes.clear();
        // The button is looked up by object name, so renaming a button in the form means changing
        // the table too; an unknown name would give a null pointer.
        f->findChild<QPushButton *>(boton)->click();
        QCOMPARE(grabador().mensajes.size(), mensajesAntes + 1);
        // The refusal is the last message: for Actualizar the question is at 0 and the refusal at
        // 1, for the others the refusal is the single message.
        const auto &m = grabador().mensajes.last();
        QCOMPARE(m.clase, u"error"_qs);
        QCOMPARE(m.titulo, u"Aviso"_qs);
        QCOMPARE(m.texto, CortoPlantilla);
        QCOMPARE(m.detalle, largo);
        QCOMPARE(m_disenos, 0);
        // Looks for the row with its template mark still on, so neither a deletion nor an update
        // that cleared PRIVADO would go unnoticed.
        QCOMPARE(contar(u"select count(*) from LISTADOS where IDLISTADOS = 9102 and PRIVADO = 1"_qs), 1);
    }

    // Hosted in the main window, the form is shown while Qt walks the window's children, and
    // its grids load then, their fetch giving the event loop turns as the program's do. The
    // program shows its window so that no such turn frees an object (a deletion queued before,
    // in a widget Qt walks).
    void alojadoCargaAlMostrarseLaVentana()
    {
        QWidget ventana;
        // Owned by the window, which deletes it on leaving the test; it must not be deleted here.
        auto *f = new TFormMantenimientoListados(&ventana);
        // A child of the tab widget with its deletion queued, standing for the objects that Qt may
        // be about to free while it walks the children. The guarded pointer turns null by itself
        // once the object is gone.
        QPointer<QObject> pendiente = new QObject(f->TabAreas);
        bool antesDeLeer = false;
        // Notes, at the moment of the deletion, whether the type list was still closed. It stays
        // false if the object goes after the loading has begun, and also if it never goes.
        connect(pendiente, &QObject::destroyed, [f, &antesDeLeer] { antesDeLeer = !f->qTiposListados->isActive(); });
        pendiente->deleteLater();
        EventPump bomba(0);
        // Each call of the fetch hook lets the event loop run, so a deletion still queued at that
        // moment would take place in the middle of the loading.
        data::IBCustomDataSet::setFetchHook([&bomba] { bomba.poll(); });
        MostrarVentanaPrincipal(ventana);
        // The hook refers to a local object, so it is removed before the checks: a failed QVERIFY
        // returns at once and would skip any clearing placed after it.
        data::IBCustomDataSet::setFetchHook({});
        QVERIFY(!pendiente);
        QVERIFY(antesDeLeer); // freed before the grids loaded, not half way through
        QVERIFY(f->qTiposListados->isActive()); // loaded with the showing, not after it
        QVERIFY(f->qListados->isActive());
    }

    // Hosted, a requested listing's designer opens once the window's showing is over, not in
    // the middle of it.
    void alojadoAbreElListadoPedidoTrasMostrarse()
    {
        QWidget ventana;
        auto *f = new TFormMantenimientoListados(&ventana);
        // The request travels in two fields of Datos and must be set before the window is shown,
        // as it is read during the showing.
        Datos->TipoListadoAbrir = 8701;
        Datos->ListadoAbrir = 9106;
        MostrarVentanaPrincipal(ventana);
        QVERIFY(f->qListados->isActive());
        // The grid is already on the listing asked for while the designer count is still 0:
        // finding the listing belongs to the showing, opening it does not.
        QCOMPARE(f->qListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(), 9106);
        QCOMPARE(m_disenos, 0);
        // Runs the event loop until the pending opening happens, or fails when the wait runs out.
        QTRY_COMPARE(m_disenos, 1);
        // The table the form edits must be on the same listing as the grid, as the designer works
        // on that table.
        QCOMPARE(DatosComunes->tListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(), 9106);
    }

    // The area sub-tabs scroll inside their page and the window fits a 1280 x 1024 screen.
    void caberEnLaPantalla()
    {
        TFormMantenimientoListados f;
        // Of 1280 x 1024 this leaves 80 pixels across and 124 down for the window frame and the
        // desktop's own bars.
        QVERIFY(f.minimumSizeHint().height() <= 900);
        QVERIFY(f.minimumSizeHint().width() <= 1200);
        const QList<QTabBar *> barras = f.findChildren<QTabBar *>();
        int verticales = 0;
        for (QTabBar *b : barras) {
            // The sub-tabs of the areas are the bars with their tabs on the left side; bars of any
            // other shape are passed over.
            if (b->shape() != QTabBar::RoundedWest)
                continue;
            ++verticales;
            // With scroll buttons a bar may be shorter than its tabs together. Without them its
            // minimum height would grow with each tab and push the window's minimum up.
            QVERIFY(b->usesScrollButtons());
            QVERIFY(b->minimumSizeHint().height() < 200);
        }
        // Ventas has two bars, so six areas give seven. A new area or a second level of tabs
        // changes this number.
        QCOMPARE(verticales, 7); // Maestros, Ventas (Informes, Mas >>), Compras, Cobros, Pagos, Estadísticas
    }

    // Each area page and each module page has its own type grid, all on the one type list.
    void unaRejillaDeTiposPorPagina()
    {
        TFormMantenimientoListados f;
        f.resize(1280, 900);
        f.show();
        // Seven grids for the area pages and six for the modules. The index worked out further
        // down relies on this order.
        QCOMPARE(f.RejillasTipos.size(), 13);
        for (TqnDBGrid *g : f.RejillasTipos)
            QCOMPARE(g->DataSource(), f.dsTiposListados);
        // A widget counts as visible when its ancestors are shown too, so grids on the pages
        // behind don't count.
        auto visibles = [&f] {
            int n = 0;
            for (TqnDBGrid *g : f.RejillasTipos)
                n += g->isVisible() ? 1 : 0;
            return n;
        };
        QCOMPARE(visibles(), 1);
        f.ComboBoxProgramas->setCurrentIndex(5); // Facturación
        // Changing the index from code does not emit activated, which Qt keeps for a choice made
        // by the user, so the signal is sent by hand for the form to react.
        emit f.ComboBoxProgramas->activated(5);
        QCOMPARE(visibles(), 1);
        // Entry 0 of the combo stands for the areas, so the modules count from 1: entry 5 is the
        // fifth module, at 7 + 5 - 1 = 11 in a list that runs from 0 to 12.
        QVERIFY(f.RejillasTipos[7 + 5 - 1]->isVisible()); // the modules' grids follow the seven area pages
        QVERIFY(f.UpdateListados.endsWith(u"AND (TipoListado BETWEEN 6000 AND 6999)"_qs));
    }

    // Each row of the type grid names its own type, after moving between pages.
    void rejillaDeTiposNombraCadaFila()
    {
        // Three types of the Pagos tab, so the grid has several rows, and a name repeated from the
        // current record would show up as a difference.
        insertar(9110, "Pagos por proveedor", 950);
        insertar(9111, "Pagos por banco", 960);
        insertar(9112, "Pagos por vencimiento", 970);
        TFormMantenimientoListados f;
        f.resize(1280, 900);
        f.show();
        QCoreApplication::processEvents();
        // Going through another tab first makes the Pagos grid load after a change of page. The
        // event loop runs after each step so that work left queued by one page is done before the
        // next.
        f.TabAreas->setCurrentIndex(3); // Cobros
        QCoreApplication::processEvents();
        f.TabAreas->setCurrentIndex(4); // Pagos
        QCoreApplication::processEvents();
        TqnDBGrid *visible = nullptr;
        for (TqnDBGrid *g : f.RejillasTipos)
            if (g->isVisible())
                visible = g;
        QVERIFY(visible);
        QAbstractItemModel *m = visible->model();
        QStringList tipos, nombres;
        // The names are taken from the grid's model before the dataset is walked, with the current
        // record standing still. A grid that took its text from the current record would give one
        // name three times.
        for (int r = 0; r < m->rowCount(); ++r)
            nombres << m->data(m->index(r, 0)).toString();
        for (f.qTiposListados->first(); !f.qTiposListados->eof(); f.qTiposListados->next())
            tipos << f.qTiposListados->fieldByName(QStringLiteral("TIPOLISTADO"))->asString();
        // The list is in ascending order of type, and the names must fall in the same order as the
        // codes.
        QCOMPARE(tipos, QStringList({"950", "960", "970"}));
        QCOMPARE(nombres, QStringList({"Pagos de Facturas por Proveedor", "Pagos de Facturas por Bancos",
                                       "Pagos de Facturas por Fecha Vto."}));
    }

    // Templates in red, the others in the usual dark grey; the Plantilla column a check box;
    // the active row, while the grid has the focus, light blue with blue bold text.
    void coloresDeLaRejilla_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("foco");
        QTest::addColumn<QColor>("texto");
        QTest::addColumn<QColor>("fondo");
        QTest::addColumn<bool>("negrita");
        QTest::addColumn<int>("casilla");
        // An invalid colour stands for a row with no background of its own. This listing is the
        // current row, yet without the focus it keeps the usual colours.
        QTest::newRow("listado") << 9101 << false << QColor(42, 42, 42) << QColor() << false << int(Qt::Unchecked);
        QTest::newRow("plantilla") << 9102 << false << QColor(255, 0, 0) << QColor() << false << int(Qt::Checked);
        // The same listing as in the first row of the table; the focus alone changes the text, the
        // background and the weight.
        QTest::newRow("activa con foco") << 9101 << true << QColor(0, 0, 255) << QColor(166, 202, 240) << true
                                         << int(Qt::Unchecked);
    }
    void coloresDeLaRejilla()
    {
        QFETCH(int, id);
        QFETCH(bool, foco);
        QFETCH(QColor, texto);
        QFETCH(QColor, fondo);
        QFETCH(bool, negrita);
        QFETCH(int, casilla);
        auto f = mostrar(130, id);
        QVERIFY(f);
        TqnDBGrid *g = f->qnDBGridListadosTipoActual;
        // Just the last data row gives the grid the focus. The window is made active first,
        // otherwise the grid would not receive it.
        if (foco) {
            QApplication::setActiveWindow(f.get());
            g->setFocus();
            QTRY_VERIFY(g->hasFocus());
        }
        QAbstractItemModel *m = g->model();
        int fila = -1, columnaNombre = -1, columnaPlantilla = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            // The columns are found by their field, so the test doesn't depend on the order in
            // which the grid shows them.
            const QString campo = g->campoColumna(c)->fieldName();
            if (campo == u"NOMBRE"_qs)
                columnaNombre = c;
            if (campo == u"PRIVADO"_qs)
                columnaPlantilla = c;
        }
        QVERIFY(columnaNombre >= 0 && columnaPlantilla >= 0);
        // The count comes from the database because the sample data may hold listings of this type
        // besides 9101 and 9102.
        QCOMPARE(m->rowCount(), contar(u"select count(*) from LISTADOS where TIPOLISTADO = 130 and GRUPOEMPRESAS = 1"_qs));
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, columnaNombre).data().toString()
                == (id == 9101 ? u"Clientes propios"_qs : u"Clientes plantilla"_qs))
                fila = r;
        }
        // The row was found by the listing's name, so both names have to stay the ones init gives
        // them.
        QVERIFY(fila >= 0);
        const QModelIndex celda = m->index(fila, columnaNombre);
        QCOMPARE(celda.data(Qt::ForegroundRole).value<QColor>(), texto);
        QCOMPARE(celda.data(Qt::BackgroundRole).value<QColor>(), fondo);
        QCOMPARE(celda.data(Qt::FontRole).value<QFont>().bold(), negrita);
        QCOMPARE(m->index(fila, columnaPlantilla).data(Qt::CheckStateRole).toInt(), casilla);
        // The box shows the template mark but can't be toggled from the grid.
        QVERIFY(!(m->flags(m->index(fila, columnaPlantilla)) & Qt::ItemIsUserCheckable)); // read only
    }

    void ayudaDeUtilidades()
    {
        QStringList paginas;
        // Keeps the page asked for instead of opening it. The function refers to a local list, so
        // it is cleared below, before the comparison that could leave the test.
        TFormMantenimientoListados::MostrarAyuda = [&paginas](const QString &p) { paginas << p; };
        TFormMantenimientoListados f;
        f.BotonAyuda->click();
        TFormMantenimientoListados::MostrarAyuda = nullptr;
        QCOMPARE(paginas, QStringList{u"utilidades.htm"_qs});
    }

    // The printer combo holds "none" and the machine's printers; a choice edits the listing and
    // "Aceptar" saves it.
    void impresoraDelListado()
    {
        // Set before the form is created, so that the combo is filled with these two names and not
        // with the printers of the machine running the test.
        TFormMantenimientoListados::ListaImpresoras = [] { return QStringList{u"Láser Almacén"_qs, u"Matricial"_qs}; };
        auto f = mostrar(130, 9102); // a template: the printer choice does not look at that
        QVERIFY(f);
        // The blank entry plus the two printers; the blank one at 0 puts Láser Almacén at 1, the
        // index chosen below.
        QCOMPARE(f->ComboImpresora->count(), 3);
        QCOMPARE(f->ComboImpresora->itemText(0), QString());
        QCOMPARE(f->ComboImpresora->currentText(), QString());
        // Emitted by hand, as the user's choice would be. What puts the listing in edit is the
        // signal, not a change of the combo's index.
        emit f->ComboImpresora->activated(1);
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Edit);
        f->BotonAceptar->click();
        // The column is compared byte by byte: the accented letters are stored in one byte each,
        // E1 for á and E9 for é, and not as UTF-8.
        QCOMPARE(leer(u"select IMPRESORA_DEFECTO from LISTADOS where IDLISTADOS = 9102"_qs),
                 QByteArray("L\xe1ser Almac\xe9n"));
        // Moving to another listing and back shows that the combo follows the current one, and
        // that the choice made for 9102 did not stay on the screen for 9101.
        QVERIFY(f->qListados->locate(QStringLiteral("IDLISTADOS"), 9101));
        QCOMPARE(f->ComboImpresora->currentText(), QString());
        QVERIFY(f->qListados->locate(QStringLiteral("IDLISTADOS"), 9102));
        QCOMPARE(f->ComboImpresora->currentText(), u"Láser Almacén"_qs);
        TFormMantenimientoListados::ListaImpresoras = nullptr;
    }

    // A key in the observations memo opens "Editar Observaciones"; a template's stay as they are
    // until it is unlocked.
    void editarObservaciones_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QByteArray>("guardadas");
        QTest::newRow("listado") << 9101 << true << QByteArray("Notas nuevas");
        QTest::newRow("plantilla") << 9102 << false << QByteArray();
    }
    void editarObservaciones()
    {
        QFETCH(int, id);
        QFETCH(bool, editable);
        QFETCH(QByteArray, guardadas);
        QList<bool> llamadas;
        // Writes a new text and accepts even when told that the listing can't be edited. The
        // template's notes staying as they were then shows that the form itself discards the text.
        TFormMantenimientoListados::EditarObservaciones = [&llamadas](QWidget *, QString &texto, bool puede) {
            llamadas << puede;
            texto = QStringLiteral("Notas nuevas");
            return true;
        };
        auto f = mostrar(130, id);
        QVERIFY(f);
        // The dialog is opened for both listings; the difference is the flag it receives, true for
        // 9101 and false for 9102.
        QTest::keyClick(f->MemoObservaciones, Qt::Key_A);
        QCOMPARE(llamadas, QList<bool>{editable});
        f->BotonAceptar->click();
        QCOMPARE(leer(u"select OBSERVACIONES from LISTADOS where IDLISTADOS = %1"_qs.arg(id)), guardadas);
        TFormMantenimientoListados::EditarObservaciones = nullptr;
    }

    // Entering the name of a listing that is not a template lets it be typed, and "Aceptar"
    // saves it; a template's name stays read only.
    void renombrarEnElNombre_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QByteArray>("guardado");
        QTest::newRow("listado") << 9101 << true << QByteArray("Clientes renombrados");
        QTest::newRow("plantilla") << 9102 << false << QByteArray("Clientes plantilla");
    }
    void renombrarEnElNombre()
    {
        QFETCH(int, id);
        QFETCH(bool, editable);
        QFETCH(QByteArray, guardado);
        auto f = mostrar(130, id);
        QVERIFY(f);
        // The name starts locked for both listings. It is the focus that opens it, and just for
        // the one that is not a template.
        QVERIFY(f->EditNombre->isReadOnly());
        QApplication::setActiveWindow(f.get());
        f->EditNombre->setFocus();
        QTRY_VERIFY(f->EditNombre->hasFocus());
        QCOMPARE(f->ModificarSN, editable);
        QCOMPARE(f->EditNombre->isReadOnly(), !editable);
        f->EditNombre->selectAll();
        // On the template the keys fall on a read only field and must not start an edit, so the
        // table stays in Browse.
        QTest::keyClicks(f->EditNombre, QStringLiteral("Clientes renombrados"));
        QCOMPARE(DatosComunes->tListados->state(), editable ? data::DataSetState::Edit : data::DataSetState::Browse);
        // Pressed in both cases: for the listing it saves the typed name, for the template it must
        // leave the stored one alone.
        f->BotonAceptar->click();
        QCOMPARE(leer(u"select NOMBRE from LISTADOS where IDLISTADOS = %1"_qs.arg(id)), guardado);
        // Another row locks the name again.
        QVERIFY(f->qListados->locate(QStringLiteral("IDLISTADOS"), id == 9101 ? 9102 : 9101));
        QVERIFY(f->EditNombre->isReadOnly());
        QVERIFY(!f->ModificarSN);
    }

    // "Nuevo" hands the type list's current type to the new-listing dialog; its listing is saved
    // by the Aceptar step, and a cancelled dialog leaves nothing.
    void nuevoListado_data()
    {
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("nuevos");
        // The first number is what the dialog returns, the second how many rows must remain: 1 is
        // accepted and keeps one, 2 is cancelled and keeps none.
        QTest::newRow("aceptado") << 1 << 1;
        QTest::newRow("cancelado") << 2 << 0;
    }
    void nuevoListado()
    {
        QFETCH(int, resultado);
        QFETCH(int, nuevos);
        QList<int> tipos;
        // Plays the dialog: it starts an insertion in the shared table, fills in name, type and
        // layout, and leaves it pending for the form to save or drop according to the result. It
        // does so for a cancelled dialog too, to show that the form undoes the insertion.
        TFormMantenimientoListados::NuevoListado = [&tipos, resultado](TFormMantenimientoListados &, int tipo) {
            tipos << tipo;
            data::DataSet *t = DatosComunes->tListados;
            t->append();
            t->fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Creado a mano"));
            t->fieldByName(QStringLiteral("TIPOLISTADO"))->setAsInteger(tipo);
            t->fieldByName(QStringLiteral("LISTADO"))->setAsBytes(QByteArray(Layout));
            return resultado;
        };
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        // The button is enabled because the function was installed before the form was created.
        // The next test shows it disabled without one.
        QVERIFY(f->BotonNuevo->isEnabled());
        f->BotonNuevo->click();
        TFormMantenimientoListados::NuevoListado = nullptr;
        QCOMPARE(tipos, QList<int>{130});
        // With either result the table must not be left in the middle of an insertion.
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Browse);
        QCOMPARE(contar(u"select count(*) from LISTADOS where NOMBRE = 'Creado a mano' and TIPOLISTADO = 130 "
                        "and GRUPOEMPRESAS = 1"_qs),
                 nuevos);
    }

    void nuevoSinDialogoInstalado()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        QVERIFY(!f->BotonNuevo->isEnabled());
    }

    void editarAbreElDisenadorConLosDatasetsDelTipo()
    {
        TFormMantenimientoListados f;
        f.show();
        // The Clientes sub-tab, where the form opens, stops at type 149, so 8701 can't be located
        // until the tab is changed.
        f.TabAreas->setCurrentIndex(5); // Estadísticas, Cliente/Mes
        QVERIFY(f.qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 8701));
        QVERIFY(f.qListados->locate(QStringLiteral("IDLISTADOS"), 9106));
        f.BotonEditar->click();
        QCOMPARE(m_disenos, 1);
        // The first two datasets are also among those expected of other calls here; the third
        // belongs to the type, and is the one that must be the main dataset.
        QCOMPARE(DatosInformes->DatasetsListado().Nombres(),
                 (QStringList{u"qEmpresas"_qs, u"RxDatosSeleccion"_qs, u"RxEstadisticasClientesMes"_qs}));
        // The cast gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(DatosInformes->DataSetPrincipalListado,
                 static_cast<data::DataSet *>(DatosInformes->RxEstadisticasClientesMes));

        // A type outside the table keeps what the previous call offered; type 0 offers nothing.
        grabador().mensajes.clear();
        // Called directly with a type that has no entry of its own: there is a message, but the
        // names and the main dataset left by the previous call stay.
        f.AccionListado(0, 147);
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].texto, u"Debe seleccionar un tipo de Listado ..."_qs);
        QCOMPARE(DatosInformes->DatasetsListado().Nombres(),
                 (QStringList{u"qEmpresas"_qs, u"RxDatosSeleccion"_qs, u"RxEstadisticasClientesMes"_qs}));
        QVERIFY(DatosInformes->DataSetPrincipalListado);
        // Type 0 is the way to empty both the names and the main dataset.
        f.AccionListado(0, 0);
        QVERIFY(DatosInformes->DatasetsListado().Nombres().isEmpty());
        QVERIFY(!DatosInformes->DataSetPrincipalListado);
    }

    void unDatasetQueNoAbreSeMuestraYNoAbreElDisenador()
    {
        // Type 130 needs a stored procedure that the sample database lacks. This is why the tests
        // that open the designer use types 147 and 8701.
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        grabador().mensajes.clear();
        f->BotonEditar->click();
        QCOMPARE(m_disenos, 0);
        QCOMPARE(grabador().mensajes.size(), 1);
        // The text comes from the Firebird error, so just a part of it is looked for. It must
        // arrive as a single message, with no designer opened over missing data.
        QVERIFY(grabador().mensajes[0].texto.contains(u"Procedure unknown"_qs));
    }

    void aceptarSinListadoCancelaElAlta()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        const int antes = contar(u"select count(*) from LISTADOS"_qs);
        data::DataSet *t = DatosComunes->tListados;
        // A new row with name and type but no layout. The layout is what Aceptar looks for before
        // saving.
        t->append();
        t->fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Nuevo sin diseño"));
        t->fieldByName(QStringLiteral("TIPOLISTADO"))->setAsInteger(130);
        grabador().mensajes.clear();
        f->BotonAceptar->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].titulo, u"Aviso"_qs);
        QCOMPARE(grabador().mensajes[0].texto, u"No hay un listado definido"_qs);
        QCOMPARE(grabador().mensajes[0].detalle,
                 u"Debe crear un listado desde la plantilla estándar o bien,\r\ndesde otra plantilla y guardarlo."_qs);
        // The insertion is cancelled, not left open for the user to complete, and the number of
        // rows is the same as before.
        QCOMPARE(t->state(), data::DataSetState::Browse);
        QCOMPARE(contar(u"select count(*) from LISTADOS"_qs), antes);
    }

    void cambiarAlMismoTipoNoCambiaNada()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        // Plays the chooser and answers 130, the type the listing already has.
        TFormMantenimientoListados::ElegirTipoListado = [](const QStringList &, const QString &, const QString &) {
            return std::optional<int>(130);
        };
        grabador().mensajes.clear();
        f->CambiarTipoListado();
        QCOMPARE(grabador().mensajes.size(), 1);
        // The same type twice counts as a move that failed, so both numbers in the message are
        // 130.
        QCOMPARE(grabador().mensajes[0].texto, u"El tipo ( 130 ) no ha podido ser movido al Tipo ( 130 )"_qs);
        QCOMPARE(contar(u"select TIPOLISTADO from LISTADOS where IDLISTADOS = 9101"_qs), 130);
    }

    void cambiarDeTipoMueveElListado()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        // Type 102 is the lower end of the sub-tab's range, so the listing changes type without
        // leaving the tab.
        TFormMantenimientoListados::ElegirTipoListado = [](const QStringList &, const QString &, const QString &) {
            return std::optional<int>(102);
        };
        f->CambiarTipoListado();
        QCOMPARE(contar(u"select TIPOLISTADO from LISTADOS where IDLISTADOS = 9101"_qs), 102);
        // The row is in the table under its new type, but the listings on show no longer include
        // it.
        QVERIFY(!f->qListados->locate(QStringLiteral("IDLISTADOS"), 9101));
    }

    void dialogoCambiarTipoConNombresAntiguos()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        // The dialog receives the statement of the form's own type list, so it offers the types of
        // the tab it was called from.
        TFormCambiarTipoListado d(f->qTiposListados->sql());
        QCOMPARE(d.windowTitle(), u"  Cambiar Tipo Listado"_qs);
        QCOMPARE(d.qTiposListados->fieldByName(QStringLiteral("NombreTipoListado"))->displayLabel(), u"Nombre Tipo Listado"_qs);
        QCOMPARE(d.qnDBGridTipos->model()->headerData(0, Qt::Horizontal).toString(), u"Nombre Tipo Listado"_qs);
        QVERIFY(d.qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 130));
        // This dialog names type 130 without the "C.P." that the form's label has for the same
        // type. The two texts are kept apart on purpose of this check and must not be made equal.
        QCOMPARE(d.qTiposListados->fieldByName(QStringLiteral("NombreTipoListado"))->asString(),
                 u"Por Forma de Pago y Cliente"_qs);
        // Without a further choice, the type taken is that of the current row.
        QCOMPARE(d.TipoElegido(), 130);
        // Only the company group's types of the caller's list.
        QVERIFY(!d.qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 8701));
    }

    // A pending edit of one listing (a printer chosen, a name typed) and another listing selected
    // in the grid: every operation acts on the one selected, once the edit is saved or given up.
    void unaEdicionPendienteNoDesviaLasOperaciones_data()
    {
        QTest::addColumn<bool>("guardar");
        QTest::newRow("se guarda") << true;
        QTest::newRow("se abandona") << false;
    }
    void unaEdicionPendienteNoDesviaLasOperaciones()
    {
        QFETCH(bool, guardar);
        // A second listing of the same type, so the grid can move from one to the other without
        // changing the type list.
        insertar(9107, "Clientes segundo", 130);
        TFormMantenimientoListados::ListaImpresoras = [] { return QStringList{u"Matricial"_qs}; };
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        emit f->ComboImpresora->activated(1);
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Edit);
        grabador().mensajes.clear();
        // The answer has to be ready before the move, because the question is asked inside locate.
        grabador().respuestaConfirmacion = guardar;
        QVERIFY(f->qListados->locate(QStringLiteral("IDLISTADOS"), 9107));
        // The edit is settled as the grid moves, with the question of the closing.
        QVERIFY(!grabador().mensajes.isEmpty());
        QCOMPARE(grabador().mensajes[0].titulo, u"Confirmar cambios"_qs);
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Browse);
        // The editing table must have followed the grid to 9107. Had it stayed on 9101, the
        // deletion below would take the wrong listing.
        QCOMPARE(DatosComunes->tListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(), 9107);
        // Saved, the column holds the printer chosen; given up, it stays empty.
        QCOMPARE(leer(u"select IMPRESORA_DEFECTO from LISTADOS where IDLISTADOS = 9101"_qs),
                 guardar ? QByteArray("Matricial") : QByteArray());

        // "Borrar" deletes the listing selected, not the one edited before.
        grabador().respuestaConfirmacion = true;
        // The answer is now yes whatever the data row said, as this question is the one about the
        // deletion.
        f->BotonBorrar->click();
        QCOMPARE(contar(u"select count(*) from LISTADOS where IDLISTADOS = 9107"_qs), 0);
        // Checked as well as the deletion: one row fewer would not tell which of the two went.
        QCOMPARE(contar(u"select count(*) from LISTADOS where IDLISTADOS = 9101"_qs), 1);
        TFormMantenimientoListados::ListaImpresoras = nullptr;
    }

    // A name typed and not yet saved: "Exportación Global" asks whether to save it first, and then
    // goes on to its panel, which lists the listing as it was answered.
    void exportacionGlobalTrasUnaEdicionPendiente_data()
    {
        QTest::addColumn<bool>("guardar");
        QTest::newRow("se guarda") << true;
        QTest::newRow("se abandona") << false;
    }
    void exportacionGlobalTrasUnaEdicionPendiente()
    {
        QFETCH(bool, guardar);
        QTemporaryDir carpeta;
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        // Types without saving, so the export button finds the edit pending.
        QVERIFY(renombrar(*f, QStringLiteral("Clientes renombrados")));
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Edit);
        grabador().mensajes.clear();
        grabador().respuestaConfirmacion = guardar;
        // Gives the folder at once, so no chooser stops the test.
        PanelExportacionGlobal::ElegirDirectorio = [&carpeta](QWidget *) { return carpeta.path(); };
        f->BotonExportacionGlobal->click();
        PanelExportacionGlobal::ElegirDirectorio = nullptr;
        QVERIFY(!grabador().mensajes.isEmpty());
        QCOMPARE(grabador().mensajes[0].titulo, u"Confirmar cambios"_qs);
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Browse);
        // The name expected from here on in the table, the panel and the grid: the new one if
        // saved, the old one if given up.
        const QString nombre = guardar ? u"Clientes renombrados"_qs : u"Clientes propios"_qs;
        QCOMPARE(leer(u"select NOMBRE from LISTADOS where IDLISTADOS = 9101"_qs), nombre.toUtf8());
        // the operation pressed follows the answer
        PanelExportacionGlobal *p = f->PanelExportacion;
        // Asks whether the panel would show inside the form, which does not depend on the form's
        // own window being on screen.
        QVERIFY(p->isVisibleTo(f.get()));
        QVERIFY(p->RxExportacionGlobal->locate(QStringLiteral("IdListado"), 9101));
        QCOMPARE(p->RxExportacionGlobal->fieldByName(QStringLiteral("NOMBRE"))->asString(), nombre);
        // and the grid shows the listing by the name saved
        QTRY_VERIFY(f->qListados->isActive());
        QCoreApplication::processEvents();
        QVERIFY(f->qListados->locate(QStringLiteral("IDLISTADOS"), 9101));
        QCOMPARE(f->qListados->fieldByName(QStringLiteral("NOMBRE"))->asString(), nombre);
        p->BotonSalir->click();
    }

    // A name typed, then another listing selected: the question saves it, and the grid shows it
    // by its new name without waiting for a reload of the tab.
    void laRejillaMuestraElNombreGuardado()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        QVERIFY(renombrar(*f, QStringLiteral("Clientes renombrados")));
        grabador().respuestaConfirmacion = true;
        // The move asks the question, saves the name and changes the row, all within this call.
        QVERIFY(f->qListados->locate(QStringLiteral("IDLISTADOS"), 9102));
        QCOMPARE(leer(u"select NOMBRE from LISTADOS where IDLISTADOS = 9101"_qs), QByteArray("Clientes renombrados"));
        // The saved name reaches the grid through work that may still be queued, so the event loop
        // runs once before looking.
        QCoreApplication::processEvents();
        // still on the listing selected, the other one under its new name
        QCOMPARE(f->qListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(), 9102);
        // Finds the renamed row in the dataset already loaded; the tab has not been changed.
        QVERIFY(f->qListados->locate(QStringLiteral("IDLISTADOS"), 9101));
        QCOMPARE(f->qListados->fieldByName(QStringLiteral("NOMBRE"))->asString(), u"Clientes renombrados"_qs);
    }

    // The same, with the edit left pending by a name typed, and "Ver" and "Editar" on another
    // listing: they open the one selected.
    void lasOperacionesAbrenElListadoSeleccionado()
    {
        // Type 147 is used because its designer opens on the sample database; with type 130 the
        // missing procedure would stop it.
        insertar(9107, "Sin tipo conocido, segundo", 147);
        auto f = mostrar(147, 9104);
        QVERIFY(f);
        QApplication::setActiveWindow(f.get());
        f->EditNombre->setFocus();
        QTRY_VERIFY(f->EditNombre->hasFocus());
        // The text is not selected first, so one key is enough to change the name and leave the
        // edit pending.
        QTest::keyClicks(f->EditNombre, "X");
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Edit);
        // Gives the edit up, so 9104 must keep its name while 9107 is the one opened.
        grabador().respuestaConfirmacion = false;
        QVERIFY(f->qListados->locate(QStringLiteral("IDLISTADOS"), 9107));
        f->BotonEditar->click();
        QCOMPARE(m_disenos, 1);
        QCOMPARE(DatosComunes->tListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(), 9107);
        QCOMPARE(contar(u"select count(*) from LISTADOS where NOMBRE = 'Sin tipo conocido' and IDLISTADOS = 9104"_qs), 1);
        // The preview must not move the editing table away from the listing selected either.
        f->BotonVer->click();
        QCOMPARE(DatosComunes->tListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(), 9107);
    }

    // Every type the catalogue knows is asked for on start: the place chosen lists it (its type
    // list, run on the database, holds the type), so the listing asked for is found.
    void cadaTipoDelCatalogoSeAbreDondeSeLista()
    {
        const QList<int> codigos = CodigosTiposListado();
        // A floor for the size of the catalogue: with a short or empty list the loops below would
        // pass having checked little.
        QVERIFY(codigos.size() > 270);
        // Ids follow the order of the catalogue, so the listing of the code at index 10 is 20010.
        // The window part further down works the id out again in the same way.
        int id = 20000;
        for (const int codigo : codigos) {
            const QByteArray sql = "insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, GENERADOR, "
                                   "GRUPOEMPRESAS) values (" + QByteArray::number(id++) + ", 'Tipo "
                                   + QByteArray::number(codigo) + "', 'x', " + QByteArray::number(codigo) + ", 0, 1, 1)";
            m_entorno.ejecutar(sql.constData());
        }
        QStringList fuera;
        for (const int codigo : codigos) {
            // A place is either a module, when modulo is not 0, or an area, a page and a tag that
            // together name a sub-tab. Each kind keeps its condition in a different table.
            const UbicacionTipoListado u = UbicacionTipoAbrir(codigo);
            QStringList condicion;
            bool ordenada = false;
            if (u.modulo != 0) {
                condicion = ModulosListados()[u.modulo].condicion;
            } else {
                const SubpestanaListados *s = BuscarSubpestana(u.area, u.pagina, u.tag);
                QVERIFY(s);
                condicion = s->condicion;
                ordenada = s->ordenada;
            }
            Q_UNUSED(ordenada);
            // The form's own text is used, with its parameter replaced by group 1, since contar
            // runs plain statements. The last condition narrows the list to this code and is
            // simply added at the end, so the text must finish inside its where clause.
            const QString filtrada = TextoTiposListados(condicion, false).join(QLatin1Char(' '))
                                         .replace(u":ParGrupoEmpresas"_qs, u"1"_qs)
                                     + QStringLiteral(" AND TipoListado = %1").arg(codigo);
            // The type has to appear once: 0 would mean that the place chosen leaves it out. The
            // codes are gathered instead of stopping at the first, so a failure prints them
            // together.
            if (contar(QStringLiteral("select count(*) from (") + filtrada + QLatin1Char(')')) != 1)
                fuera << QString::number(codigo);
        }
        QCOMPARE(fuera.join(u", "_qs), QString());

        // And through the window, for types the old places missed.
        for (const int codigo : {9101, 9106, 250, 302, 8880, 8886, 2711, 200}) {
            TFormMantenimientoListados f;
            Datos->TipoListadoAbrir = codigo;
            // Each code is turned back into the id it was given above: 20000 plus its index in the
            // catalogue.
            Datos->ListadoAbrir = 20000 + int(codigos.indexOf(codigo));
            grabador().mensajes.clear();
            // An exception from the showing is let through because the checks that follow are
            // about finding the listing, not about opening its designer.
            try {
                f.show();
            } catch (...) {
                // The type's datasets need what the sample database lacks: the designer does not
                // open, but the listing was found.
            }
            for (const auto &m : std::as_const(grabador().mensajes))
                QVERIFY2(m.texto != u"\r\nListado no encontrado"_qs, qPrintable(QString::number(codigo)));
            // The table must stand on the listing asked for, even when the designer did not open.
            QCOMPARE(DatosComunes->tListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(),
                     Datos->ListadoAbrir);
        }
    }

    // Listing 87 is open in this program's designer; another program saves it meanwhile; this
    // program's save is refused with "Coincidencia en el uso del registro" and keeps its work, to
    // be saved again (written over, knowingly) or given up. Opened again, it shows what is stored.
    void otroProgramaGuardaMientrasSeDisena()
    {
        insertar(87, "Listado 87", 147);
        auto f = mostrar(147, 87);
        QVERIFY(f);
        // What the other program stores. It differs from the layout inserted in its title alone.
        const QByteArray deB = QByteArray(Layout).replace("Prueba", "De B");
        // Runs inside the click on Editar, so the other program's update falls between this
        // program's reading of the listing and its save, which is what makes the save collide.
        DatosInformes->AbrirDisenador = [&](report::designer::DesignerWindow &w) {
            ++m_disenos;
            // While the designer is open, the other program saves its own version.
            const QByteArray sql = "update LISTADOS set LISTADO = '" + QByteArray(deB).replace("'", "''")
                                   + "' where IDLISTADOS = 87";
            m_entorno.ejecutar(sql.constData());
            // Triggers the designer's own save action, the way its menu would.
            w.action(QStringLiteral("guardar"))->trigger();
            return true;
        };
        grabador().mensajes.clear();
        f->BotonEditar->click();
        QCOMPARE(m_disenos, 1);
        // The stored text is still the other program's: the refused save wrote nothing over it.
        QCOMPARE(leer(u"select LISTADO from LISTADOS where IDLISTADOS = 87"_qs), deB);
        // Staying in edit is what keeps this program's work, so that it can be saved again or
        // cancelled.
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Edit);
        bool avisado = false;
        // The notice is looked for among the messages recorded, since its place in the list is not
        // part of what is checked.
        for (const auto &m : std::as_const(grabador().mensajes))
            avisado = avisado || m.detalle.startsWith(u"Coincidencia en el uso del registro."_qs);
        QVERIFY(avisado);

        // "&Cancelar" gives this program's work up; the listing opened again shows B's.
        grabador().respuestaConfirmacion = true;
        f->BotonCancelar->click();
        QByteArray abierto;
        // From now on the designer keeps the layout it is given, so the test sees which version a
        // new opening reads.
        DatosInformes->AbrirDisenador = [&](report::designer::DesignerWindow &) {
            abierto = DatosComunes->tListados->fieldByName(QStringLiteral("LISTADO"))->asBytes();
            return true;
        };
        f->BotonEditar->click();
        QCOMPARE(abierto, deB);
    }

    // Another program deletes listing 87 while this one designs it: the save says the listing
    // was deleted (one message, no "Grabe de nuevo") and offers to give up the edit; refused,
    // the edit stays; accepted, it ends.
    void otroProgramaBorraMientrasSeDisena()
    {
        insertar(87, "Listado 87", 147);
        auto f = mostrar(147, 87);
        QVERIFY(f);
        DatosInformes->AbrirDisenador = [&](report::designer::DesignerWindow &w) {
            ++m_disenos;
            // The row goes while the designer is open, so the save that follows finds nothing to
            // update.
            m_entorno.ejecutar("delete from LISTADOS where IDLISTADOS = 87");
            w.action(QStringLiteral("guardar"))->trigger();
            return true;
        };
        grabador().mensajes.clear();
        // The question about giving up the edit is answered no, so the edit must still be there
        // when the click returns.
        grabador().respuestaConfirmacion = false;
        f->BotonEditar->click();
        QCOMPARE(m_disenos, 1);
        QCOMPARE(grabador().mensajes.last().clase, u"confirmacion"_qs);
        const QString texto = grabador().mensajes.last().texto;
        QVERIFY2(texto.contains(u"ha borrado este listado"_qs) && texto.contains(u"abandonar la edición"_qs),
                 qPrintable(texto));
        // The notice for a record changed by someone else would invite the user to save again,
        // which can't work on a row that is gone.
        for (const auto &m : std::as_const(grabador().mensajes))
            QVERIFY2(!m.detalle.contains(u"Coincidencia"_qs) && !m.texto.contains(u"Grabe de nuevo"_qs), qPrintable(m.texto));
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Edit);

        grabador().mensajes.clear();
        grabador().respuestaConfirmacion = true;
        // Saving again meets the same missing row. This time the answer is yes, and the edit ends
        // with one message.
        f->BotonAceptar->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].titulo, u"Listado borrado"_qs);
        QCOMPARE(DatosComunes->tListados->state(), data::DataSetState::Browse);
        // The second save must not bring the listing back by inserting it.
        QCOMPARE(contar(u"select count(*) from LISTADOS where IDLISTADOS = 87"_qs), 0);
    }

    // "Ver" shows what is stored: another program's save since this one read the listing is seen.
    void verMuestraLoGuardadoPorOtroPrograma()
    {
        insertar(87, "Listado 87", 147);
        auto f = mostrar(147, 87);
        QVERIFY(f);
        QString visto;
        // Takes the place of the preview and keeps the title from the layout the engine was given,
        // which shows the version that was read.
        DatosInformes->PrevisualizarMotor = [&](report::ReportEngine &motor, QString *) {
            visto = motor.layout().title;
            return true;
        };
        f->BotonVer->click();
        QCOMPARE(visto, u"Prueba"_qs);
        // Both the layout and the name are changed from outside, to check that the whole record is
        // read again and not just the report.
        const QByteArray deB = QByteArray(Layout).replace("Prueba", "De B");
        const QByteArray sql = "update LISTADOS set LISTADO = '" + QByteArray(deB).replace("'", "''")
                               + "', NOMBRE = 'Renombrado' where IDLISTADOS = 87";
        m_entorno.ejecutar(sql.constData());
        // The form has not moved or reloaded since the first preview, so the new title can come
        // only from a reading made by this click.
        f->BotonVer->click();
        QCOMPARE(visto, u"De B"_qs);
        QCOMPARE(DatosComunes->tListados->fieldByName(QStringLiteral("NOMBRE"))->asString(), u"Renombrado"_qs);
        // Refers to a local variable of this test, so it is removed at the end.
        DatosInformes->PrevisualizarMotor = nullptr;
    }

    void borrarPideConfirmacion()
    {
        auto f = mostrar(130, 9101);
        QVERIFY(f);
        // Refused first: the row must remain in the database and in the grid.
        grabador().respuestaConfirmacion = false;
        f->BotonBorrar->click();
        QCOMPARE(contar(u"select count(*) from LISTADOS where IDLISTADOS = 9101"_qs), 1);
        QVERIFY(f->qListados->locate(QStringLiteral("IDLISTADOS"), 9101));
        grabador().respuestaConfirmacion = true;
        f->BotonBorrar->click();
        // The list is not cleared between the two clicks, so the question of the second one is the
        // last message.
        QCOMPARE(grabador().mensajes.last().titulo, u"Eliminar listado"_qs);
        QCOMPARE(grabador().mensajes.last().texto, u"¿Desea eliminar el listado?"_qs);
        QCOMPARE(contar(u"select count(*) from LISTADOS where IDLISTADOS = 9101"_qs), 0);
    }

    void actualizarAdaptaElListadoPorUnFichero()
    {
        // The slash in the name and the old query class in the layout are the two things under
        // test: the first can't go into a file name, the second has to be converted.
        insertar(9105, "Ventas 1/2", 130, 0, 1,
                 "object L: TMRReport\n"
                 "  object Q: TQuery\n"
                 "    DatabaseName = 'BaseDatosTessara'\n"
                 "    SQL = 'select 1 from RDB$DATABASE'\n"
                 "  end\n"
                 "end\n");
        auto f = mostrar(130, 9105);
        QVERIFY(f);
        f->BotonActualizar->click();
        QCOMPARE(grabador().mensajes[0].texto, u"\r\nActualizar Listados a nueva versión 2011"_qs);
        QVERIFY(grabador().mensajes[0].detalle.contains(u"Listado: Ventas 1/2\r\n"_qs));
        // The slash has become a hyphen; left in, it would be taken for a folder called "Ventas
        // 1".
        QVERIFY(QFile::exists(m_carpeta.filePath(u"Formularios_Listados/Ventas 1-2.QR2"_qs)));
        // The query changes class and its single DatabaseName line gives two, database and
        // transaction. The SQL line and the rest are stored untouched, so the file made on the way
        // has been read back into the listing.
        QCOMPARE(leer(u"select LISTADO from LISTADOS where IDLISTADOS = 9105"_qs), QByteArray("object L: TMRReport\n"
                                                   "  object Q: TIBQuery\n"
                                                   "    Database = DatosSesion.BaseDatosTessara\n"
                                                   "    Transaction = DatosSesion.IBTransaccion\n"
                                                   "    SQL = 'select 1 from RDB$DATABASE'\n"
                                                   "  end\n"
                                                   "end\n"));
    }

    void adaptarFicheroListado()
    {
        const QString fichero = m_carpeta.filePath(u"adaptar.QR2"_qs);
        QFile f(fichero);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first line has the exact class name and a lower case one; the last has a longer name
        // that begins with it.
        f.write("a: TQuery; b: tquery\r\n  DatabaseName = 'BaseDatosTessara'\r\nx: TQueryX\r\n");
        f.close();
        QVERIFY(AdaptarFicheroListado(fichero));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Every ": TQuery" of a line that has the exact one, whatever its case.
        QCOMPARE(f.readAll(), QByteArray("a: TIBQuery; b: TIBQuery\r\n"
                                         "  Database = DatosSesion.BaseDatosTessara\r\n"
                                         "    Transaction = DatosSesion.IBTransaccion\r\n"
                                         "x: TIBQueryX\r\n"));
    }

    void teclaDeDesbloqueo_data()
    {
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<bool>("desbloquea");
        QTest::newRow("sin ajuste") << QString() << false;
        QTest::newRow("otra tecla") << u"J"_qs << false;
        QTest::newRow("la tecla") << u"K"_qs << true;
    }
    void teclaDeDesbloqueo()
    {
        QFETCH(QString, tecla);
        QFETCH(bool, desbloquea);
        // The function holds its own copy of the key. It is not cleared at the end; the next init
        // does it.
        TFormMantenimientoListados::TeclaDesbloqueo = [tecla] { return tecla; };
        auto f = mostrar(130, 9102);
        QVERIFY(f);
        QVERIFY(!f->ModificarSN);
        // The key pressed is the same in the three rows; what changes is the one the program
        // expects. The form must unlock for K and not for J.
        QTest::keyClick(f->EditNombre, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(f->ModificarSN, desbloquea);
        // The button for marking the generator appears with the unlocking and stays hidden without
        // it.
        QCOMPARE(f->BotonMarcarGenerador->isVisibleTo(f.get()), desbloquea);
        // Unlocked, a template may be deleted: the question comes instead of the refusal.
        grabador().mensajes.clear();
        grabador().respuestaConfirmacion = false;
        f->BotonBorrar->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        // The class of the message tells the two apart: a question means that deletion is allowed,
        // an error that it was refused. The answer is no, so nothing is deleted in either case.
        QCOMPARE(grabador().mensajes[0].clase, desbloquea ? u"confirmacion"_qs : u"error"_qs);
    }

    // --- The global export ---------------------------------------------------------------

    // The form with the export started on a folder (empty: the chooser cancelled).
    std::unique_ptr<TFormMantenimientoListados> abrirExportacion(const QString &carpeta)
    {
        // This and the two helpers after it stand among the slots but are not run as tests, since
        // Qt Test calls those that return nothing and take no parameters. The chooser is cleared
        // before returning, and the form comes back null if 9101 was not found.
        PanelExportacionGlobal::ElegirDirectorio = [carpeta](QWidget *) { return carpeta; };
        auto f = mostrar(130, 9101);
        if (f)
            f->BotonExportacionGlobal->click();
        PanelExportacionGlobal::ElegirDirectorio = nullptr;
        return f;
    }
    static bool marcar(PanelExportacionGlobal &p, int id)
    {
        // Ticks the row as the check box would, through edit and post. It returns false if the
        // panel does not offer the listing, and leaves the table on the ticked row.
        data::DataSet *rx = p.RxExportacionGlobal;
        if (!rx->locate(QStringLiteral("IdListado"), id))
            return false;
        rx->edit();
        rx->fieldByName(QStringLiteral("Seleccion"))->setAsInteger(1);
        rx->post();
        return true;
    }
    static QStringList ficheros(const QString &carpeta)
    {
        // Sorted by name so that it can be compared with a fixed list; folders are left out.
        return QDir(carpeta).entryList(QDir::Files, QDir::Name);
    }

    void exportacionSinCarpetaNoEmpieza()
    {
        auto f = abrirExportacion(QString());
        QVERIFY(f);
        PanelExportacionGlobal *p = f->PanelExportacion;
        // A cancelled chooser leaves no trace: the panel hidden, no folder kept and its table
        // closed.
        QVERIFY(p->isHidden());
        QVERIFY(p->Directorio.isEmpty());
        QVERIFY(!p->RxExportacionGlobal->isActive());
        grabador().mensajes.clear();
        // The button answers although the panel is hidden, and with no folder it must refuse
        // instead of writing somewhere else.
        p->BotonAceptar->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].texto, u"Debe de seleccionar un directorio para Exportar los Listados"_qs);
    }

    void exportacionOfreceLosListadosDelGrupo()
    {
        QTemporaryDir carpeta;
        auto f = abrirExportacion(carpeta.path());
        QVERIFY(f);
        PanelExportacionGlobal *p = f->PanelExportacion;
        QVERIFY(p->isVisibleTo(f.get()));
        QCOMPARE(p->geometry(), QRect(24, 72, 750, 430));
        QCOMPARE(p->Directorio, carpeta.path());
        data::DataSet *rx = p->RxExportacionGlobal;
        // Listings of any type in the group are offered, not just those of the tab the form was
        // on.
        QCOMPARE(rx->recordCount(), contar(u"select count(*) from LISTADOS where GRUPOEMPRESAS = 1"_qs));
        QVERIFY(!rx->locate(QStringLiteral("IdListado"), 9103)); // another group's
        QVERIFY(p->Marcados().isEmpty());
        QVERIFY(rx->locate(QStringLiteral("IdListado"), 9106));
        // Reads a field of whatever row is current, so it is used both for the listing located
        // here and inside the walks below.
        const auto texto = [rx](const char *campo) { return rx->fieldByName(QLatin1String(campo))->asString(); };
        QCOMPARE(texto("NOMBRE"), u"Clientes por mes"_qs);
        QCOMPARE(texto("NombreTipoListado"), u"EstadisticasClientesMesPorAgente"_qs);
        QCOMPARE(texto("NombreMenu"), u"3 - Estadisticas - Estadistica Ventas"_qs);
        QCOMPARE(texto("NombreDataSetPrincipal"), u"RxEstadisticasClientesMes"_qs);
        QCOMPARE(texto("TIPOLISTADO"), u"8701"_qs);
        // By type name, descending, without regard to case.
        QStringList tipos;
        for (rx->first(); !rx->eof(); rx->next())
            tipos << texto("NombreTipoListado").toLower();
        // Makes sure the walk went through the whole table before its order is judged.
        QCOMPARE(tipos.size(), rx->recordCount());
        for (qsizetype i = 1; i < tipos.size(); ++i)
            QVERIFY2(QString::localeAwareCompare(tipos[i - 1], tipos[i]) >= 0, qPrintable(tipos[i]));
        // Three columns shown: the check box, the type and the listing.
        QAbstractItemModel *m = p->GridExportacion->model();
        QCOMPARE(m->columnCount(), 3);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), u"Seleccion"_qs);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), u"Tipo Listado"_qs);
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), u"Listado"_qs);
        // Only the first column can be ticked; the name of the type can't be edited.
        QVERIFY(m->flags(m->index(0, 0)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable));
        // A click on a title sorts by that column, ascending without regard to case, from the top.
        QVERIFY(rx->locate(QStringLiteral("IdListado"), 9106));
        // The signal is sent as a click on the third title would. The table was first moved to
        // 9106, so finding it on record 1 afterwards shows that sorting returns to the top.
        emit p->GridExportacion->horizontalHeader()->sectionClicked(2);
        QCOMPARE(rx->recNo(), 1);
        QStringList nombres;
        for (rx->first(); !rx->eof(); rx->next())
            nombres << texto("NOMBRE").toLower();
        QCOMPARE(nombres.size(), rx->recordCount());
        for (qsizetype i = 1; i < nombres.size(); ++i)
            QVERIFY2(QString::localeAwareCompare(nombres[i - 1], nombres[i]) <= 0, qPrintable(nombres[i]));
        // "Salir" hides the panel and empties the table.
        p->BotonSalir->click();
        QVERIFY(p->isHidden());
        // Closing the table also drops the ticks, and nothing has been written to the folder by
        // opening and leaving the panel.
        QVERIFY(!rx->isActive());
        QVERIFY(ficheros(carpeta.path()).isEmpty());
    }

    void botonesDeSeleccion()
    {
        QTemporaryDir carpeta;
        auto f = abrirExportacion(carpeta.path());
        QVERIFY(f);
        PanelExportacionGlobal *p = f->PanelExportacion;
        const int todos = contar(u"select count(*) from LISTADOS where GRUPOEMPRESAS = 1"_qs);
        // Of the fixed set, 9101, 9102, 9104 and 9106 belong to group 1, which gives the minimum
        // of 4.
        QVERIFY(todos >= 4);
        p->BotonSeleccionarTodos->click();
        QCOMPARE(p->Marcados().size(), todos);
        QCOMPARE(p->RxExportacionGlobal->recNo(), 1);
        // Ticked rows in blue; the current row white on navy.
        QAbstractItemModel *m = p->GridExportacion->model();
        // Selecting them all leaves the first row as the current one, so row 1 shows the colour of
        // a ticked row and row 0 that of the current row, which wins over the tick.
        QCOMPARE(m->index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(m->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 255, 255));
        QCOMPARE(m->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 128));

        // Replaces the previous selection instead of adding to it: 9101, ticked a moment ago, is
        // no longer among the marked.
        p->BotonSeleccionarPlantillas->click();
        const QList<int> plantillas = p->Marcados();
        QCOMPARE(plantillas.size(), contar(u"select count(*) from LISTADOS where GRUPOEMPRESAS = 1 and PRIVADO = 1"_qs));
        QVERIFY(plantillas.contains(9102));
        QVERIFY(!plantillas.contains(9101));

        p->BotonDesmarcar->click();
        QVERIFY(p->Marcados().isEmpty());
        // The same cell that was blue is black once its tick is gone.
        QCOMPARE(m->index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    }

    void aceptarSinMarcarNoEscribeNada()
    {
        QTemporaryDir carpeta;
        auto f = abrirExportacion(carpeta.path());
        QVERIFY(f);
        PanelExportacionGlobal *p = f->PanelExportacion;
        grabador().mensajes.clear();
        p->BotonAceptar->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        // None ticked and none written are equal counts, so this is reported as a success, and the
        // panel closes without creating even the index file.
        QCOMPARE(grabador().mensajes[0].texto, u"El Proceso de Exportación se ha realizado correctamente"_qs);
        QVERIFY(ficheros(carpeta.path()).isEmpty());
        QVERIFY(p->isHidden());
        QVERIFY(!p->RxExportacionGlobal->isActive());
    }

    // The message compares the records written with the listings ticked: one deleted meanwhile
    // is not written, and that is not reported as a success.
    void aceptarComparaEscritosConMarcados_data()
    {
        QTest::addColumn<QList<int>>("marcados");
        // The listing to delete between the ticking and Aceptar; 0 means none.
        QTest::addColumn<int>("borrado");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("detalle");
        QTest::addColumn<QStringList>("escritos");
        // Two listings give three files, one for each and the index Listados.QRX.
        QTest::newRow("todos") << QList<int>{9101, 9102} << 0 << u"Aviso"_qs
                               << u"El Proceso de Exportación se ha realizado correctamente"_qs << QString()
                               << QStringList{u"Clientes plantilla.QR2"_qs, u"Clientes propios.QR2"_qs, u"Listados.QRX"_qs};
        // Two are ticked and 9106 is then deleted, so one is written and the message says 1 of 2.
        QTest::newRow("uno borrado entretanto")
            << QList<int>{9101, 9106} << 9106 << u"Aviso"_qs << u"\r\nExportación incompleta"_qs
            << u"\r\nSe han exportado 1 de los 2 listados marcados.\r\nLos demás ya no están en el grupo de empresas."_qs
            << QStringList{u"Clientes propios.QR2"_qs, u"Listados.QRX"_qs};
    }
    void aceptarComparaEscritosConMarcados()
    {
        QFETCH(QList<int>, marcados);
        QFETCH(int, borrado);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(QString, detalle);
        QFETCH(QStringList, escritos);
        QTemporaryDir carpeta;
        auto f = abrirExportacion(carpeta.path());
        QVERIFY(f);
        PanelExportacionGlobal *p = f->PanelExportacion;
        for (int id : marcados)
            QVERIFY(marcar(*p, id));
        // Deleted behind the panel's back: its table still shows the row ticked, and just the
        // export finds out that it is gone.
        if (borrado != 0)
            m_entorno.ejecutar(QByteArray("delete from LISTADOS where IDLISTADOS = " + QByteArray::number(borrado)).constData());
        grabador().mensajes.clear();
        p->BotonAceptar->click();
        QCOMPARE(grabador().mensajes.size(), 1);
        QCOMPARE(grabador().mensajes[0].titulo, titulo);
        QCOMPARE(grabador().mensajes[0].texto, texto);
        QCOMPARE(grabador().mensajes[0].detalle, detalle);
        QCOMPARE(ficheros(carpeta.path()), escritos);
        // The index takes 468 bytes for each listing. It is itself one of the files, hence the
        // minus one: three files give 2 x 468 = 936, two files give 468.
        QCOMPARE(QFileInfo(carpeta.filePath(u"Listados.QRX"_qs)).size(), 468 * (escritos.size() - 1));
        QCOMPARE(p->NombreFichero, carpeta.filePath(u"Listados.QRX"_qs));
        QVERIFY(p->isHidden());
    }

    // Opened on a listing, "Listado Tipo:" names the type of that listing, not the tab's first; a
    // type chosen afterwards in the type list is named in turn.
    void laEtiquetaNombraElTipoDeLosListados()
    {
        // A template on purpose: the direct start stops at its notice, and the test can look at
        // the label without a designer.
        insertar(9110, "Sin tipo conocido, plantilla", 147, 1);
        TFormMantenimientoListados f;
        Datos->TipoListadoAbrir = 147;
        Datos->ListadoAbrir = 9110; // a template: its notice, no designer
        f.show();
        QCOMPARE(f.qTiposListados->fieldByName(QStringLiteral("TIPOLISTADO"))->asInteger(), 147);
        QCOMPARE(f.qListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(), 9110);
        QCOMPARE(f.LabelTipo->text(), u"Clientes/"_qs + NombreCortoTipoListado(147));
        // the tab lists another type first, of another name: the one the label used to show
        f.qTiposListados->first();
        const int primero = f.qTiposListados->fieldByName(QStringLiteral("TIPOLISTADO"))->asInteger();
        // If both types had the same name, the comparison after it would pass even with a label
        // that never changed.
        QVERIFY(NombreCortoTipoListado(primero) != NombreCortoTipoListado(147));
        QCOMPARE(f.LabelTipo->text(), u"Clientes/"_qs + NombreCortoTipoListado(primero));
        QVERIFY(f.qTiposListados->locate(QStringLiteral("TIPOLISTADO"), 147));
        QCOMPARE(f.LabelTipo->text(), u"Clientes/"_qs + NombreCortoTipoListado(147));
    }

    void inicioDirecto_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("disenos");
        QTest::addColumn<QString>("aviso");
        // Columns: type and listing asked for, designer openings expected, and first message
        // expected, blank when there is none to check.
        QTest::newRow("el listado pedido") << 8701 << 9106 << 1 << QString();
        QTest::newRow("una plantilla") << 130 << 9102 << 0 << CortoPlantilla;
        // Listing 9103 exists, but in group 2. It gets the same answer as the id 1 of the next
        // row, which is not found either.
        QTest::newRow("de otro grupo") << 130 << 9103 << 0 << u"\r\nListado no encontrado"_qs;
        QTest::newRow("inexistente") << 130 << 1 << 0 << u"\r\nListado no encontrado"_qs;
    }
    void inicioDirecto()
    {
        QFETCH(int, tipo);
        QFETCH(int, id);
        QFETCH(int, disenos);
        QFETCH(QString, aviso);
        TFormMantenimientoListados f;
        // Set after the form is created and before it is shown, as the showing is what reads the
        // request.
        Datos->TipoListadoAbrir = tipo;
        Datos->ListadoAbrir = id;
        grabador().mensajes.clear();
        f.show();
        // Without a hosting window the designer opens within show itself, so there is no waiting
        // here as there is in the hosted test.
        QCOMPARE(m_disenos, disenos);
        // The request is used up in each of the cases, even when the listing is not found, so a
        // later showing does not repeat it.
        QCOMPARE(Datos->TipoListadoAbrir, 0);
        if (aviso.isEmpty()) {
            QCOMPARE(DatosComunes->tListados->fieldByName(QStringLiteral("IDLISTADOS"))->asInteger(), id);
        } else {
            QVERIFY(!grabador().mensajes.isEmpty());
            // The reason has to come first; messages after it are not looked at.
            QCOMPARE(grabador().mensajes[0].texto, aviso);
        }
    }
};

// Supplies the main function, with a QApplication because widgets are in use. The class is
// declared in this source and has Q_OBJECT, so the moc output is included after it.
QTEST_MAIN(TstTFormMantenimientoListados)
#include "tst_tformmantenimientolistados.moc"
