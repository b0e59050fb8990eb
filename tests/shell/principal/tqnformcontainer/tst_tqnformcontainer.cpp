/*
 * Exercises a container that hosts forms as child widgets: the order in which it keeps them, how
 * they leave it, how they are sized, and the settings applied to a form by AplicarAjustes. Most
 * tests pass plain widgets to ShowFormEx, whose second argument says whether the form on show is
 * destroyed. The last test puts real grids in the hosted forms and reads back the ini file they
 * write, both on request and on destruction.
 */
#include "shell/principal/registroformularios.h"
#include "shell/principal/tqnformcontainer.h"

#include "controls/grid/tqndbgrid.h"
#include "platform/ini/inifile.h"

#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class tst_TqnFormContainer : public QObject
{
    Q_OBJECT

private slots:
    void formsOrderListsHostedFormsMostRecentlyShownLast();
    void destroyingTheCurrentFormLeavesTheLastShownOne();
    void askingAboutAFormItDoesNotHoldIsAnError();
    void aFormDestroyedElsewhereLeavesTheContainer();
    void hostedFormsFillTheContainerAndFollowItsSize();
    void theDefaultApplierSetsFieldsTabsAndControls();
    void theDefaultApplierRefusesWhatTheFormLacks();
    void hostedGridsKeepTheirFormsSectionsUpToTheEnd();
};

namespace {

// A form with one target for each kind of setting: a declared property, a tab page found by its
// object name, and a named child control.
class FormCampos : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Tipo_Entrada MEMBER Tipo_Entrada)

public:
    explicit FormCampos(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *paginas = new QTabWidget(this);
        auto *pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("TSDetalleAlbaran"));
        paginas->addTab(pagina, QStringLiteral("Albaranes"));
        radio = new QWidget(this);
        radio->setObjectName(QStringLiteral("RadioGroupTipoListado"));
        // QWidget declares no ItemIndex, so this creates a dynamic property; without it the
        // control would have nothing of that name to set.
        radio->setProperty("ItemIndex", 0);
    }
    int Tipo_Entrada = 0;
    QWidget *radio = nullptr;
};

} // namespace

void tst_TqnFormContainer::formsOrderListsHostedFormsMostRecentlyShownLast()
{
    TqnFormContainer c;
    auto *a = new QWidget;
    auto *b = new QWidget;
    c.ShowFormEx(a, false);
    c.ShowFormEx(b, false);
    // Showing a hosted form again moves it to the end instead of adding it twice: [a, b] becomes
    // [b, a] and the count stays 2.
    c.ShowFormEx(a, false);
    QCOMPARE(c.FFormsOrder(), (QList<QWidget *>{b, a}));
    QCOMPARE(c.CurrentForm(), a);
    QCOMPARE(c.FormCount(), 2);
    // The container itself is never shown, so isVisible() would be false for both forms;
    // isVisibleTo() asks only whether b is hidden within it.
    QVERIFY(!b->isVisibleTo(&c));
    QCOMPARE(a->parentWidget(), &c);
}

void tst_TqnFormContainer::destroyingTheCurrentFormLeavesTheLastShownOne()
{
    TqnFormContainer c;
    auto *a = new QWidget;
    QPointer<QWidget> b = new QWidget;
    c.ShowFormEx(a, false);
    c.ShowFormEx(b, false);
    c.DestroyForm(b);
    // The list is updated at once, but the remaining form isn't brought forward: a is the last
    // form while no form is current.
    QVERIFY(!c.CurrentForm());
    QCOMPARE(c.LastForm(), a);
    QCOMPARE(c.FFormsOrder(), QList<QWidget *>{a});
    // No event loop runs in the test, so pending deferred deletions have to be delivered
    // explicitly before the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!b);

    // Showing with destroyCurrent replaces the form on show.
    QPointer<QWidget> d = new QWidget;
    c.ShowFormEx(d, false);
    // The order goes from [a, d] to [a]: d is destroyed for being on show, while a, already
    // hosted, is reused.
    c.ShowFormEx(a, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!d);
    QCOMPARE(c.FormCount(), 1);
    c.DestroyForm(a);
    QVERIFY(!c.LastForm());
}

void tst_TqnFormContainer::askingAboutAFormItDoesNotHoldIsAnError()
{
    TqnFormContainer c;
    QWidget ajeno;
    // An unknown form gives an exception, not an index of -1; ContieneFormulario is the query to
    // use when the answer may be no.
    QVERIFY_THROWS_EXCEPTION(EFormContainerError, c.IndexOfForm(&ajeno));
    QVERIFY_THROWS_EXCEPTION(EFormContainerError, c.DestroyForm(&ajeno));
    QVERIFY(!c.ContieneFormulario(&ajeno));
}

void tst_TqnFormContainer::aFormDestroyedElsewhereLeavesTheContainer()
{
    TqnFormContainer c;
    auto *a = new QWidget;
    auto *b = new QWidget;
    c.ShowFormEx(a, false);
    c.ShowFormEx(b, false);
    // Deletes the form without telling the container, which must drop the pointer by itself or
    // later calls would touch a dead widget.
    delete b;
    QCOMPARE(c.FormCount(), 1);
    QCOMPARE(c.LastForm(), a);
    QCOMPARE(c.IndexOfForm(a), 0);
}

void tst_TqnFormContainer::hostedFormsFillTheContainerAndFollowItsSize()
{
    TqnFormContainer c;
    c.resize(640, 480);
    // Qt delays resize events for hidden widgets, so the container must be visible for the second
    // resize to reach it at once.
    c.show();
    auto *a = new QWidget;
    a->resize(10, 10);
    c.ShowFormEx(a, false, TqnFormContainer::Alineacion::alClient);
    QCOMPARE(a->geometry(), QRect(0, 0, 640, 480));
    c.resize(800, 600);
    QCOMPARE(a->geometry(), QRect(0, 0, 800, 600));

    auto *b = new QWidget;
    b->resize(100, 50);
    // With alNone the form keeps its own 100 x 50 and is only placed at the origin.
    c.ShowFormEx(b, false, TqnFormContainer::Alineacion::alNone);
    QCOMPARE(b->geometry(), QRect(0, 0, 100, 50));
}

void tst_TqnFormContainer::theDefaultApplierSetsFieldsTabsAndControls()
{
    FormCampos form;
    try {
        // The three entries take different routes: a property of the form itself, the visibility
        // of a tab page, and a property of a named child.
        AplicarAjustes(&form, {{QString(), QStringLiteral("Tipo_Entrada"), 1},
                               {QStringLiteral("TSDetalleAlbaran"), QStringLiteral("TabVisible"), false},
                               {QStringLiteral("RadioGroupTipoListado"), QStringLiteral("ItemIndex"), 4}});
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    QCOMPARE(form.Tipo_Entrada, 1);
    // Tab visibility is held by the QTabWidget per index, not by the page, so the applier has to
    // go from the page to its tab.
    QVERIFY(!form.findChild<QTabWidget *>()->isTabVisible(0));
    QCOMPARE(form.radio->property("ItemIndex").toInt(), 4);
}

void tst_TqnFormContainer::theDefaultApplierRefusesWhatTheFormLacks()
{
    FormCampos form;
    // Three refusals: a property the form lacks, a component it lacks, and TabVisible on a widget
    // that isn't a tab page. QObject::setProperty alone would quietly create a dynamic property
    // for an unknown name, so a mistyped setting would go unnoticed.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             AplicarAjustes(&form, {{QString(), QStringLiteral("ComisionesSN"), true}}));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             AplicarAjustes(&form, {{QStringLiteral("TSDetalleArticulo"), QStringLiteral("TabVisible"), true}}));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             AplicarAjustes(&form, {{QStringLiteral("RadioGroupTipoListado"), QStringLiteral("TabVisible"), true}}));
}

// Two report forms hosted at once whose grids share a name: each grid keeps its layout under its
// own form's section, when it saves and when the program ends with the forms still hosted; none
// under the container's or the main window's name.
void tst_TqnFormContainer::hostedGridsKeepTheirFormsSectionsUpToTheEnd()
{
    QTemporaryDir carpeta;
    // The folder is static state shared by the grids, so it points to a temporary directory here
    // and is reset at the end.
    TqnDBGrid::setCarpetaRejillas(carpeta.path());
    auto *principal = new QMainWindow;
    principal->setObjectName(QStringLiteral("FormPrincipalMirandel"));
    auto *contenedor = new TqnFormContainer;
    principal->setCentralWidget(contenedor);
    const QStringList formularios{QStringLiteral("FormListadoPrePedidosCompra"), QStringLiteral("FormListadoUltimoPrecio")};
    QList<TqnDBGrid *> rejillas;
    for (const QString &nombre : formularios) {
        auto *f = new QWidget;
        f->setObjectName(nombre);
        auto *g = new TqnDBGrid(f);
        g->setObjectName(QStringLiteral("qnDBGridConsulta"));
        // The last six letters give each grid a different column, COMPRA and PRECIO, although both
        // grids have the same object name.
        g->Selected = {nombre.right(6).toUpper() + QStringLiteral("\t10\tColumna")};
        contenedor->ShowFormEx(f, false);
        rejillas << g;
    }
    for (TqnDBGrid *g : rejillas)
        g->GuardarListaColumnas();
    auto secciones = [] {
        IniFile ini(TqnDBGrid::ficheroRejillas());
        ini.load();
        return ini.sectionNames();
    };
    // A section name is the form's object name followed by the grid's, which keeps the two equally
    // named grids apart.
    const QStringList esperadas{QStringLiteral("FormListadoPrePedidosCompraqnDBGridConsulta"),
                                QStringLiteral("FormListadoUltimoPrecioqnDBGridConsulta")};
    QCOMPARE(secciones(), esperadas);
    // The program ends: each grid writes its layout once more as it goes.
    QFile::remove(TqnDBGrid::ficheroRejillas());
    // With the file gone, sections found afterwards can only come from the grids' destruction.
    // Deleting the main window takes the container, the forms and the grids with it through Qt
    // parentage.
    delete principal;
    QCOMPARE(secciones(), esperadas);
    TqnDBGrid::setCarpetaRejillas(QString());
}

QTEST_MAIN(tst_TqnFormContainer)
#include "tst_tqnformcontainer.moc"
