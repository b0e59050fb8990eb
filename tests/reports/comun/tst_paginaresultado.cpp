/*
 * Drives the report frame through its public widgets and callbacks, with small reports built in
 * memory. InformePrueba runs a one-row table and covers running, printing and closing;
 * InformeConMiembros covers the widgets a page writes into the form's members and the paging
 * callbacks. Printing and closing go through Servicios(), whose two hooks are replaced once before
 * the tests by recorders that fill m_impresiones and m_cerrados. Those lists are emptied before
 * each test, so the counts compared belong to a single report.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/busy/busypanel.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/grid/tqndbgrid.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/tforminforme.h"
#include "tests/support/presentadorgrabador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

// Lets the enum be a column of a data table and be read back with QFETCH.
Q_DECLARE_METATYPE(TFormInforme::ImprimirTras)

namespace {

// A report of one memory table: its run fills the table with one row, or fails.
struct InformePrueba
{
    // Declared before the table, so it is destroyed after it.
    TFormInforme form;
    data::MemoryData tabla;
    // A plain pointer that the struct never deletes.
    PaginaResultado *pagina;
    bool fallar = false;
    // Runs started, failed ones included, so a test can tell a second print from a second run.
    int ejecuciones = 0;

    // The callbacks set here keep this, so a report must stay where it was built: copying or
    // moving it would leave them pointing at the old one.
    InformePrueba()
    {
        tabla.setObjectName(QStringLiteral("tabla"));
        tabla.addField(QStringLiteral("IMPORTE"), data::FieldType::Float);
        NombresResultado n;
        n.pagina = "TSDetalle";
        n.listado = "SpeedButtonListado";
        n.cerrar = "qnBoton1";
        pagina = new PaginaResultado(form, QStringLiteral("Detalle"), n);
        pagina->Filas = &tabla;
        // Construir opens the table itself, so the page is told not to.
        pagina->AbrirDatasets = false;
        pagina->Construir = [this] {
            // The order matters: the run is counted and the table closed before the failure, so a
            // failed run is still counted and leaves no open table from an earlier one.
            ++ejecuciones;
            tabla.close();
            if (fallar)
                throw std::runtime_error("sin tabla");
            tabla.open();
            tabla.append();
            tabla.fieldByName(QStringLiteral("IMPORTE"))->setAsFloat(10);
            tabla.post();
        };
        pagina->Rejilla->setDataSource(nullptr);
        form.ResultadoActivo = pagina;
        // The type 77 is an arbitrary mark: the print recorder stores it, and the policy test
        // looks for it to know that the request came from here.
        form.Peticion = [this] {
            PeticionListado p;
            p.Tipo = 77;
            p.Datasets = {{QStringLiteral("tabla"), &tabla}};
            p.Principal = &tabla;
            return p;
        };
    }
};

// A report whose result page writes its widgets into members named as the widgets.
struct InformeConMiembros : TFormInforme
{
    // The widget members start null, so a non-null one after construction proves that the page
    // wrote it.
    QWidget *TSDetalle = nullptr;
    TqnDBGrid *qnDBGrid = nullptr;
    QPushButton *SpeedButtonListado = nullptr, *SpeedButtonEuros = nullptr, *SpeedButtonPesetas = nullptr;
    QComboBox *AgrupadoPor = nullptr;
    TqnRadioGroup *AgruparPor = nullptr;
    QLabel *LabelAgrupadoPor = nullptr;
    QLineEdit *EditAgrupadoPor = nullptr;
    QDateEdit *FechaInicialGrupo = nullptr;
    QPushButton *SpeedButtonBuscarGrupo = nullptr, *SpeedButtonAnterior = nullptr, *SpeedButtonSiguiente = nullptr;
    TqnDBEditLookup *qnDBEditLookupGrupo = nullptr;
    PaginaResultado *pagina = nullptr;
    QStringList acciones;
    QDate dia;

    // Builds one of two paging layouts. With conCombo the choice is a combo box; without it, it is
    // a radio group with a label and a text beside it. The members of the layout not chosen stay
    // null, so a test must not touch them.
    explicit InformeConMiembros(bool conCombo)
    {
        pagina = new PaginaResultado(*this, QStringLiteral("Detalle"),
                                     {.pagina = MIRANDEL_CONTROL(TSDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGrid),
                                      .listado = MIRANDEL_CONTROL(SpeedButtonListado),
                                      .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros),
                                      .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)});
        NombresPaginacion n{.dia = MIRANDEL_CONTROL(FechaInicialGrupo),
                            .buscar = MIRANDEL_CONTROL(SpeedButtonBuscarGrupo),
                            .anterior = MIRANDEL_CONTROL(SpeedButtonAnterior),
                            .siguiente = MIRANDEL_CONTROL(SpeedButtonSiguiente),
                            .busqueda = MIRANDEL_CONTROL(qnDBEditLookupGrupo)};
        if (conCombo) {
            n.combo = MIRANDEL_CONTROL(AgrupadoPor);
        } else {
            n.radios = MIRANDEL_CONTROL(AgruparPor);
            // These two are passed with nullptr where the others carry a name, so the test checks
            // only that the members are filled.
            n.etiqueta = NombreControl<QLabel>(nullptr, LabelAgrupadoPor);
            n.texto = NombreControl<QLineEdit>(nullptr, EditAgrupadoPor);
        }
        // Each callback but dia adds its own word to acciones, so one list shows both which
        // callbacks ran and in what order. dia keeps just the last date received.
        pagina->CrearPaginacion({QStringLiteral("Ninguno"), QStringLiteral("Clientes"), QStringLiteral("Fechas")}, n,
                                {.elegir = [this] { acciones << QStringLiteral("elegir"); },
                                 .dia = [this](QDate d) { dia = d; },
                                 .buscar = [this] { acciones << QStringLiteral("buscar"); },
                                 .anterior = [this] { acciones << QStringLiteral("anterior"); },
                                 .siguiente = [this] { acciones << QStringLiteral("siguiente"); },
                                 .confirmar = [this](TqnDBEditLookup *) { acciones << QStringLiteral("confirmar"); }});
    }
};

} // namespace

// The run and the print step of the report frame, on a report of its own: the print policies
// (after the first run of a showing, after every run, never; after a failed run or not;
// "Listado" before a run running first or doing nothing) and closing from the result page. Also
// the pieces a result page and a selection page are built of: the widgets written into the
// form's members, the paging bar, footers by field name and a range typed by hand.
class tst_PaginaResultado : public QObject
{
    Q_OBJECT

    QList<int> m_impresiones;
    QList<QWidget *> m_cerrados;

private slots:
    // Qt Test calls this once, before the first test. The recorders stand in for the real
    // services, so nothing is printed and no form is closed by a test.
    void initTestCase()
    {
        Servicios().ImprimirListado = [this](ContratoImpresionListado &c) { m_impresiones.append(c.TipoListado()); };
        Servicios().Cerrar = [this](QWidget *f) { m_cerrados.append(f); };
    }

    // Qt Test calls this before each test and also before each data row, so the prints of one row
    // are not counted in the next.
    void init()
    {
        m_impresiones.clear();
        m_cerrados.clear();
    }

    // The header's captions show only with a text after them: a report that gives neither shows
    // no empty "Tipo de Listado:" or "Ordenado por:", also when it shows again.
    void laCabeceraSoloMuestraLoQueTieneTexto()
    {
        TFormInforme form;
        // Finds a caption by its exact text, trailing blank included, and gives null when there is
        // none. The cast on the last return is needed because both returns of the lambda must have
        // the same type.
        const auto titulo = [&form](const QString &texto) {
            for (QLabel *l : form.PanelBotones->findChildren<QLabel *>())
                if (l->text() == texto)
                    return l;
            return static_cast<QLabel *>(nullptr);
        };
        QLabel *tipo = titulo(QStringLiteral("Tipo de Listado: "));
        QLabel *orden = titulo(QStringLiteral("Ordenado por:"));
        QVERIFY(tipo && orden);
        form.show();
        // isHidden() looks at the widget's own state, not at its parents', so it tells a caption
        // hidden on purpose from one whose form is not showing.
        QVERIFY(tipo->isHidden() && form.LabelTipoListado->isHidden());
        QVERIFY(orden->isHidden() && form.LabelOrdenaporPor->isHidden());
        form.MostrarOrden(QStringLiteral("Por Clientes"), QString());
        QVERIFY(!tipo->isHidden() && !form.LabelTipoListado->isHidden());
        QVERIFY(orden->isHidden());
        // Showing the form again must keep the state set by the texts: the type stays visible and
        // the order, still without text, stays hidden.
        form.hide();
        form.show();
        QVERIFY(!tipo->isHidden());
        QVERIFY(orden->isHidden());
        form.MostrarOrden(QStringLiteral("Por Clientes"), QStringLiteral("Cód. Cliente"));
        QVERIFY(!orden->isHidden() && !form.LabelOrdenaporPor->isHidden());
    }

    // A page shown while its tab is hidden (the beverage listing's notes page): the tab bar paints
    // nothing of that tab, its caption neither (it spilled over the form's corner above the tabs).
    void unaPestanaOcultaNoPintaSuTitulo()
    {
        TFormInforme form;
        QWidget *oculta = form.AgregarPagina("TSOculta", QStringLiteral("Detalle Albaranes"));
        form.AgregarPagina("TSVisible", QStringLiteral("Detalle Artículos"));
        // Hiding the tab leaves the page in the tab widget, so it can still be made the active one
        // below.
        form.PageControlOpciones->setTabVisible(form.PageControlOpciones->indexOf(oculta), false);
        form.resize(800, 500);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.MostrarPagina(oculta);
        QCOMPARE(form.PaginaActiva(), oculta);
        QTabBar *barra = form.PageControlOpciones->tabBar();
        // Compares two pictures of the bar, before and after emptying the hidden tab's caption. If
        // the bar painted anything of that caption, the pictures would differ.
        const QImage conTitulo = barra->grab().toImage();
        form.PageControlOpciones->setTabText(form.PageControlOpciones->indexOf(oculta), QString());
        QCOMPARE(barra->grab().toImage(), conTitulo);
        // the visible tabs still paint their captions
        const int visible = form.PageControlOpciones->indexOf(form.PageControlOpciones->findChild<QWidget *>("TSVisible"));
        // The counterpart: emptying a visible caption must change the picture, which proves that
        // the comparison can see a painted caption at all.
        form.PageControlOpciones->setTabText(visible, QString());
        QVERIFY(barra->grab().toImage() != conTitulo);
    }

    // Three runs from the button in one showing, then a second showing and one run more.
    void laPoliticaDeImpresion_data()
    {
        QTest::addColumn<TFormInforme::ImprimirTras>("tras");
        QTest::addColumn<bool>("fallar");
        QTest::addColumn<bool>("trasFallo");
        QTest::addColumn<int>("impresiones");
        QTest::addColumn<bool>("listadoEjecutaAntes");
        // Four runs over two showings: the first run of each showing prints, which gives 1 + 1 =
        // 2, while a print after every run gives 3 + 1 = 4.
        QTest::newRow("first run of a showing") << TFormInforme::ImprimirTras::PrimeraEjecucion << false << true << 2 << true;
        QTest::newRow("every run") << TFormInforme::ImprimirTras::CadaEjecucion << false << true << 4 << true;
        QTest::newRow("never") << TFormInforme::ImprimirTras::Nunca << false << true << 0 << true;
        // Every run fails but still prints, so 4 prints are expected. The next row repeats it with
        // listadoEjecutaAntes off: that setting must not stop a print that follows a run.
        QTest::newRow("every run, also failed ones") << TFormInforme::ImprimirTras::CadaEjecucion << true << true << 4 << true;
        QTest::newRow("every run, also failed ones, Listado not running first")
            << TFormInforme::ImprimirTras::CadaEjecucion << true << true << 4 << false;
        QTest::newRow("every run, not after a failure") << TFormInforme::ImprimirTras::CadaEjecucion << true << false
                                                        << 0 << true;
        QTest::newRow("first run, not after a failure") << TFormInforme::ImprimirTras::PrimeraEjecucion << true
                                                        << false << 0 << true;
    }
    void laPoliticaDeImpresion()
    {
        QFETCH(TFormInforme::ImprimirTras, tras);
        QFETCH(bool, fallar);
        QFETCH(bool, trasFallo);
        QFETCH(int, impresiones);
        QFETCH(bool, listadoEjecutaAntes);
        // Handed to nobody, it still receives the messages of the form. Being declared before the
        // report, it also outlives it.
        PresentadorGrabador presentador;
        InformePrueba i;
        i.fallar = fallar;
        i.form.Impresion.tras = tras;
        i.form.Impresion.trasFallo = trasFallo;
        i.form.Impresion.listadoEjecutaAntes = listadoEjecutaAntes;
        i.form.show();
        for (int n = 0; n < 3; ++n)
            i.form.ObtenerListado();
        // Hiding and showing again starts a new showing, so the next run counts as a first one.
        i.form.hide();
        i.form.show();
        i.form.ObtenerListado();
        QCOMPARE(m_impresiones.size(), impresiones);
        for (int tipo : m_impresiones)
            QCOMPARE(tipo, 77);
        // The waiting panel must be gone after a failed run as well as after a good one.
        QVERIFY(i.form.PanelEspera->isHidden());
        if (fallar) {
            // Each failed run tells its error once: the print after it does not run it again.
            QCOMPARE(presentador.mensajes.size(), 4);
            QCOMPARE(presentador.mensajes.first().titulo, QString("Error en la consulta"));
            QVERIFY(presentador.mensajes.first().texto.contains("sin tabla"));
            // A failed run leaves the user on the selection page; a good one ends on the result
            // page.
            QCOMPARE(i.form.PaginaActiva(), i.form.TabSheetSeleccion);
        } else {
            QVERIFY(presentador.mensajes.isEmpty());
            QCOMPARE(i.form.PaginaActiva(), i.pagina->Pagina);
        }
    }

    // A paging run marks the first run of the showing as done.
    void unaEjecucionDePaginaNoImprime()
    {
        InformePrueba i;
        i.form.Impresion.tras = TFormInforme::ImprimirTras::PrimeraEjecucion;
        i.form.show();
        QVERIFY(!i.form.NoImprimir());
        // Called after show() because each showing starts with printing allowed, as the check
        // above confirms. The run that follows would otherwise print, being the first of the
        // showing.
        i.form.NoImprimirTrasEjecucion();
        i.form.ObtenerListado();
        QVERIFY(m_impresiones.isEmpty());
        QVERIFY(i.form.NoImprimir());
    }

    void listadoAntesDeEjecutar_data()
    {
        QTest::addColumn<bool>("ejecutaAntes");
        QTest::newRow("runs first") << true;
        QTest::newRow("does nothing") << false;
    }
    // Presses "Listado" before and after a run. When it may run first, the first press gives one
    // run and one print; otherwise it does nothing and the table stays closed.
    void listadoAntesDeEjecutar()
    {
        QFETCH(bool, ejecutaAntes);
        InformePrueba i;
        i.form.Impresion.listadoEjecutaAntes = ejecutaAntes;
        i.form.show();
        i.pagina->BotonListado->click();
        QCOMPARE(i.ejecuciones, ejecutaAntes ? 1 : 0);
        QCOMPARE(m_impresiones.size(), ejecutaAntes ? 1 : 0);
        // Shows that the run really filled the table, or that none took place.
        QCOMPARE(i.tabla.isActive(), ejecutaAntes);
        // After a run "Listado" prints what is there, without running again.
        i.form.EjecutarInforme();
        // EjecutarInforme adds a run but no print, and this press adds a print but no run. Running
        // first gives 2 runs and 2 prints in total; otherwise there is 1 of each.
        i.pagina->BotonListado->click();
        QCOMPARE(i.ejecuciones, ejecutaAntes ? 2 : 1);
        QCOMPARE(m_impresiones.size(), ejecutaAntes ? 2 : 1);
    }

    // The page's close button must call the form's own AlCerrar once and pass the form, once, to
    // the closing service. The form need not be shown for this.
    void cerrarDesdeLaPagina()
    {
        InformePrueba i;
        int cierres = 0;
        i.form.AlCerrar = [&cierres] { ++cierres; };
        i.pagina->BotonCerrar->click();
        QCOMPARE(cierres, 1);
        QCOMPARE(m_cerrados, QList<QWidget *>{&i.form});
    }

    void miembrosYPaginacion_data()
    {
        QTest::addColumn<bool>("conCombo");
        QTest::newRow("elección en la barra") << true;
        QTest::newRow("elección bajo la rejilla") << false;
    }

    // Checks both layouts in three steps: the members and their names, the initial state of the
    // widgets, and the callbacks fired by using them. The steps are in that order because the last
    // one changes what the second reads.
    void miembrosYPaginacion()
    {
        QFETCH(bool, conCombo);
        InformeConMiembros f(conCombo);
        // Every widget named is in its member, named as the member.
        const QList<QPair<QObject *, const char *>> miembros = {
            {f.TSDetalle, "TSDetalle"},
            {f.qnDBGrid, "qnDBGrid"},
            {f.SpeedButtonListado, "SpeedButtonListado"},
            {f.SpeedButtonEuros, "SpeedButtonEuros"},
            {f.SpeedButtonPesetas, "SpeedButtonPesetas"},
            {f.FechaInicialGrupo, "FechaInicialGrupo"},
            {f.SpeedButtonBuscarGrupo, "SpeedButtonBuscarGrupo"},
            {f.SpeedButtonAnterior, "SpeedButtonAnterior"},
            {f.SpeedButtonSiguiente, "SpeedButtonSiguiente"},
            {f.qnDBEditLookupGrupo, "qnDBEditLookupGrupo"},
            {conCombo ? static_cast<QObject *>(f.AgrupadoPor) : f.AgruparPor, conCombo ? "AgrupadoPor" : "AgruparPor"}};
        // The pointer is checked before it is used, so a member left null fails with its name
        // instead of crashing.
        for (const auto &[objeto, nombre] : miembros) {
            QVERIFY2(objeto, nombre);
            QCOMPARE(objeto->objectName(), QLatin1String(nombre));
        }
        QCOMPARE(f.qnDBGrid, f.pagina->Rejilla);
        QCOMPARE(f.SpeedButtonEuros, f.pagina->MonedaEmpresa);
        QVERIFY(f.qnDBEditLookupGrupo->isHidden());
        QVERIFY(f.qnDBEditLookupGrupo->isEnabled());
        QVERIFY(!f.SpeedButtonBuscarGrupo->isEnabled());
        // With the choice in the bar the steps wait for a grouping; the currency pair ends the bar.
        QCOMPARE(f.SpeedButtonAnterior->isEnabled(), !conCombo);
        QCOMPARE(f.SpeedButtonSiguiente->isEnabled(), !conCombo);
        if (conCombo) {
            QCOMPARE(f.AgrupadoPor->count(), 3);
            QCOMPARE(f.SpeedButtonEuros->parentWidget(), f.AgrupadoPor->parentWidget());
            QVERIFY(f.FechaInicialGrupo->isHidden());
            // The signal is sent by hand because setting the index from code does not emit
            // activated, which stands for a choice by the user. Likewise editingFinished is sent
            // after setDate, as if the user had left the field.
            emit f.AgrupadoPor->activated(1);
            f.FechaInicialGrupo->setDate(QDate(2026, 3, 4));
            emit f.FechaInicialGrupo->editingFinished();
        } else {
            QCOMPARE(f.AgruparPor->Items().size(), 3);
            QCOMPARE(f.AgruparPor->title(), QStringLiteral(" Paginado por ...  "));
            QVERIFY(f.LabelAgrupadoPor && f.EditAgrupadoPor);
            QCOMPARE(f.EditAgrupadoPor->text(), QStringLiteral("Sin Agrupar"));
            QVERIFY(f.EditAgrupadoPor->isReadOnly());
            f.AgruparPor->OnClick();
            // In this layout setting the date is enough for dia to receive it; no editingFinished
            // is sent.
            f.FechaInicialGrupo->setDate(QDate(2026, 3, 4));
        }
        QCOMPARE(f.dia, QDate(2026, 3, 4));
        // click() does nothing on a disabled button, and the search button starts disabled in both
        // layouts, so each one is enabled first. The order of this list is the order expected in
        // acciones.
        for (QPushButton *b : {f.SpeedButtonBuscarGrupo, f.SpeedButtonAnterior, f.SpeedButtonSiguiente}) {
            b->setEnabled(true);
            b->click();
        }
        // Called directly, as the lookup would on a confirmed choice; the lookup itself is hidden
        // here.
        f.qnDBEditLookupGrupo->OnConfirmarCambios(f.qnDBEditLookupGrupo);
        QCOMPARE(f.acciones, (QStringList{QStringLiteral("elegir"), QStringLiteral("buscar"), QStringLiteral("anterior"),
                                          QStringLiteral("siguiente"), QStringLiteral("confirmar")}));
    }

    void piesPorNombreDeCampo()
    {
        const QList<QPair<QString, QString>> esperado = {{QStringLiteral("PORTES"), QStringLiteral("PORTES")},
                                                         {QStringLiteral("IMPORTECOBRADO"),
                                                          QStringLiteral("IMPORTECOBRADOFACTURA")}};
        // A plain name stands for both halves of the pair, and "A=B" is split at the sign. The
        // pairs keep the order of the list.
        QCOMPARE(PiesDeCampos({"PORTES", "IMPORTECOBRADO=IMPORTECOBRADOFACTURA"}), esperado);
    }

    // A range typed by hand: greyed and emptied while its box is ticked, checked before a run.
    void rangoEscritoAMano()
    {
        TFormInforme form;
        auto *panel = new QWidget(&form);
        auto *g = new QGridLayout(panel);
        auto *todas = new QCheckBox(QStringLiteral("Todas"), panel);
        // Ticked before the range is created, so the edits must take the box's state from the
        // start and not only when it changes.
        todas->setChecked(true);
        int fila = 0;
        auto [desde, hasta] = form.CrearRangoTexto(Entidad::FacturasCompra, QStringLiteral("Nº Factura"), g, fila,
                                                   QStringLiteral("NumeroInicio"), QStringLiteral("NumeroFin"), todas)
                                  .Ediciones();
        // The row counter is advanced by the call, from 0 to 1, leaving it at the next free row of
        // the grid.
        QCOMPARE(fila, 1);
        QCOMPARE(desde->objectName(), QStringLiteral("NumeroInicio"));
        QVERIFY(!desde->isEnabled() && !hasta->isEnabled());
        todas->click();
        QVERIFY(desde->isEnabled() && hasta->isEnabled());
        // "12a" is not a number, so the selection is rejected with a message that names the range
        // by its caption.
        desde->setText(QStringLiteral("12a"));
        QVERIFY(form.ErrorSeleccion().contains(QStringLiteral("Nº Factura")));
        // Ticking the box again empties the edits, so the bad text is gone and no longer blocks a
        // run.
        todas->click();
        QVERIFY(!desde->isEnabled());
        QCOMPARE(desde->text(), QString());
        QCOMPARE(form.ErrorSeleccion(), QString());
    }
};

QTEST_MAIN(tst_PaginaResultado)
#include "tst_paginaresultado.moc"
