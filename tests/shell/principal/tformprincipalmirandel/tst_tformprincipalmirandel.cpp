/*
 * Tests the main window from its start-up parameters to the closing of its reports. nuevaVentana
 * wires the window to services that count calls or run a hook set by the test, then FormCreate,
 * the actions and IrAtras are exercised and the container, the registry and the recorded notices
 * are checked. Registry, session variables, program folders and installed launchers are global, so
 * init and cleanup reset them around a test. Closed forms are deleted later, so a test calls
 * procesarBorrados before it checks that one is gone.
 */
#include "tests/shell/principal/support/formulariosprueba.h"
#include "tests/support/presentadorgrabador.h"

#include "controls/desktop/escritorioacciones.h"
#include "controls/desktop/tformescritorio.h"
#include "core/mensajes/mensajes.h"
#include "core/varios/varios.h"
#include "shell/host/ayuda.h"
#include "shell/host/configuracionprograma.h"
#include "shell/host/programaexterno.h"
#include "shell/principal/irtras.h"
#include "shell/principal/tformprincipalmirandel.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

//! The listings maintenance as its close button behaves: it returns to the main window.
class MantenimientoPrueba : public QWidget
{
public:
    using QWidget::QWidget;
    // IrAtras reads TerminarAlVolverSN to choose between ending the program and returning to the
    // window. It is false just for this call and then true again, so that closing a later report
    // still ends the program.
    void cerrar()
    {
        TerminarAlVolverSN = false;
        IrAtras(this);
        TerminarAlVolverSN = true;
    }
};

// Runs the pending deleteLater calls. The tests go on without returning to an event loop, so
// without this a closed form would still exist when its QPointer is checked.
void procesarBorrados()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_TFormPrincipalMirandel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionNamesUserCompanyAndVersion();
    void withoutParametersTheProgramEndsBeforeTouchingTheDatabase();
    void aBadParameterIsNamedAndStartUpStops_data();
    void aBadParameterIsNamedAndStartUpStops();
    void aListingOutsideTheTableLeavesTheEmptyWindowWithItsPicture();
    void aFailingOpenerIsReportedAndStartUpGoesOn();
    void aFailureAfterOpeningTheSessionEndsStartUpWithoutAReport();
    void aFailedConnectionIsReportedOnceAndTheWindowKeepsItsPicture();
    void listing48IsModalAndEndsTheProgram();
    void rerunningTheCurrentActionDoesNothing();
    void reopeningAnEarlierReportSetsItsFieldsAgain();
    void closingAReportThroughIrAtrasEndsTheProgram();
    void closingTheListingsMaintenanceReturnsToTheEmptyWindow();
    void closingAReportShowsTheOneBeforeItWhenTheProgramGoesOn();
    void aReportMayCloseItselfFromItsOwnButton();
    void creationFailuresAreReportedByGroup();
    void theImporterIsReservedToTheAdministratorLogin_data();
    void theImporterIsReservedToTheAdministratorLogin();
    void onlyUtilitiesAndTheBlankItemAreVisible();
    void theDesktopRunsActionsByCaption();
    void theWindowStaysOnTopWhileTheReportOpens();
    void theDesktopShowsOnceAndClosingTheOthersShowsItAgain();
    void aCaptionSharedWithAPurchaseActionRunsTheSalesReport_data();
    void aCaptionSharedWithAPurchaseActionRunsTheSalesReport();
    void f1ClicksTheHostedReportsHelpButtonOrOpensTheGeneralHelp();
    void theMaintenanceFromThePrintDialogNeedsItsMenuItemEnabled();

private:
    // The caller owns the window; its services refer to this test object, which outlives it.
    std::unique_ptr<TFormPrincipalMirandel> nuevaVentana();

    GrabacionFormularios m_grabacion;
    int m_terminaciones = 0;
    int m_aperturasSesion = 0;
    int m_preferencias = 0;
    // Read when the window asks for the user, not when the window is built, so a test can set it
    // after FormCreate.
    QString m_usuario;
    // Optional hook run while the company's currencies are loaded; a test makes it throw to break
    // start-up after the session has opened. Empty means the step succeeds.
    std::function<void()> m_monedas;
    // Optional hook run when the session opens, after the call has been counted.
    std::function<void()> m_abrirTablas;
    // What the window is told when it asks whether the session is open; false imitates a failed
    // connection.
    bool m_sesionAbierta = true;
    // One folder shared by the tests of the run, so files that one of them puts there must be
    // removed again or the next would find them.
    QTemporaryDir m_carpeta;
};

// Hooks go back to empty and the session to open, so a test that sets none of them gets a start-up
// without failures.
void tst_TFormPrincipalMirandel::init()
{
    ReiniciarVariablesSesion();
    TRegistroFormularios::Vaciar();
    m_grabacion = {};
    m_grabacion.registrar(clasesInformes());
    m_terminaciones = 0;
    m_aperturasSesion = 0;
    m_preferencias = 0;
    m_usuario.clear();
    m_monedas = nullptr;
    m_abrirTablas = nullptr;
    m_sesionAbierta = true;
    configuracion::setCarpeta(m_carpeta.path());
    configuracion::setCarpetaPrograma(m_carpeta.path());
    // The folder is shared, so a settings file left in it would carry over into the next test.
    QFile::remove(m_carpeta.filePath(QStringLiteral("Mirandel.ini")));
}

// Pending deletions run first, while the registry and the folders are still in place. The
// installed opener and launcher go too, because their lambdas refer to locals of the finished
// test.
void tst_TFormPrincipalMirandel::cleanup()
{
    procesarBorrados();
    TRegistroFormularios::Vaciar();
    InstalarAbridorEscritorio(nullptr);
    InstalarLanzadorProceso(nullptr);
    configuracion::setCarpeta(QString());
    configuracion::setCarpetaPrograma(QString());
}

// Also sets the global FormPrincipalMirandel, which some forms read while they are being created.
// The global does not own the window, and with two windows in a test it names the newer one.
std::unique_ptr<TFormPrincipalMirandel> tst_TFormPrincipalMirandel::nuevaVentana()
{
    ServiciosPrincipal servicios;
    servicios.Terminar = [this] { ++m_terminaciones; };
    servicios.AbrirTablas = [this] {
        ++m_aperturasSesion;
        if (m_abrirTablas)
            m_abrirTablas();
    };
    servicios.SesionAbierta = [this] { return m_sesionAbierta; };
    servicios.CargarMonedasEmpresa = [this] {
        if (m_monedas)
            m_monedas();
    };
    servicios.CargarPreferenciasUsuario = [this] { ++m_preferencias; };
    servicios.NombreEmpresa = [] { return QStringLiteral("Distribuciones Peñíscola, S.L."); };
    servicios.UsuarioActual = [this] { return m_usuario; };
    auto ventana = std::make_unique<TFormPrincipalMirandel>(servicios);
    FormPrincipalMirandel = ventana.get();
    return ventana;
}

// A complete line of fourteen start-up parameters. Parameter n sits at index n-1: the company is
// index 0, the user id index 3, the user name index 4 and the listing to open index 7. The listing
// is given as a number and the company as text, so that a test can pass an invalid one.
static QStringList parametros(int listado, const QString &parametro1 = QStringLiteral("1"))
{
    return {parametro1, QStringLiteral("1"), QStringLiteral("/tmp/x.fdb"), QStringLiteral("2"), QStringLiteral("DEMO"),
            QStringLiteral("demo"), QString(), QString::number(listado), QStringLiteral("0"), QString(), QString(),
            QStringLiteral("masterkey"), QStringLiteral("0"), QStringLiteral("0")};
}

void tst_TFormPrincipalMirandel::captionNamesUserCompanyAndVersion()
{
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    ventana->FormCreate(parametros(0), m_carpeta.path());
    // FormCreate leaves the short caption; the user, company and version appear once the window is
    // shown.
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Listados Tessara SQL"));
    ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));

    // The version must be four numbers joined by dots, followed by some further text. The user is
    // DEMO although m_usuario is empty, so the name comes from the start-up parameters.
    static const QRegularExpression esperado(QStringLiteral(
        R"(^  Listados Tessara SQL  - Usuario: DEMO  Empresa: Distribuciones Peñíscola, S\.L\.  Versión: \d+\.\d+\.\d+\.\d+  -  \S.*$)"));
    QVERIFY2(esperado.match(ventana->windowTitle()).hasMatch(), qPrintable(ventana->windowTitle()));
    QCOMPARE(m_preferencias, 1);

    // Shown again: the preferences are not loaded twice.
    ventana->hide();
    ventana->show();
    QCOMPARE(m_preferencias, 1);
    QVERIFY(mensajes.mensajes.isEmpty());
}

// An empty parameter list must stop start-up at once: one error notice, one request to end, and no
// attempt to open the session.
void tst_TFormPrincipalMirandel::withoutParametersTheProgramEndsBeforeTouchingTheDatabase()
{
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    ventana->FormCreate({}, m_carpeta.path());
    QCOMPARE(mensajes.mensajes.size(), 1);
    QCOMPARE(mensajes.mensajes.first().titulo, QStringLiteral("\r\nNo se puede ejecutar"));
    QVERIFY(mensajes.mensajes.first().texto.endsWith(QStringLiteral("\r\nEsta aplicación sólo puede ejecutarse desde Tessara SQL.")));
    QCOMPARE(mensajes.mensajes.first().icono, IconoAviso::Error);
    QCOMPARE(m_terminaciones, 1);
    QVERIFY(ventana->TerminacionSolicitada());
    QCOMPARE(m_aperturasSesion, 0);
}

void tst_TFormPrincipalMirandel::aBadParameterIsNamedAndStartUpStops_data()
{
    QTest::addColumn<QStringList>("linea");
    QTest::addColumn<QString>("texto");
    QTest::newRow("company not a number") << parametros(0, QStringLiteral("abc"))
                                          << QStringLiteral("El parámetro 1 (la empresa) no es un número entero.");
    QStringList usuario = parametros(0);
    // Index 3 is parameter 4, and "2x" shows that a leading digit is not enough: the whole text
    // has to be a number.
    usuario[3] = QStringLiteral("2x");
    QTest::newRow("user id not a number") << usuario << QStringLiteral("El parámetro 4 (el usuario) no es un número entero.");
    // Keeps parameters 1 to 12, so 13 is the first one missing and the one the notice must name.
    QTest::newRow("only twelve parameters") << parametros(0).mid(0, 12)
                                            << QStringLiteral("Falta el parámetro 13 (el tipo de listado del mantenimiento).");
}

void tst_TFormPrincipalMirandel::aBadParameterIsNamedAndStartUpStops()
{
    QFETCH(QStringList, linea);
    QFETCH(QString, texto);
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    ventana->FormCreate(linea, m_carpeta.path());
    QCOMPARE(mensajes.mensajes.size(), 1);
    QCOMPARE(mensajes.mensajes.first().texto, QStringLiteral("Error Al Cargar los Parámetros\n") + texto);
    // The parameters are checked before the session opens, so a bad one costs no connection.
    QCOMPARE(m_aperturasSesion, 0);
    QCOMPARE(m_terminaciones, 1);
    QVERIFY(ventana->TerminacionSolicitada());
}

void tst_TFormPrincipalMirandel::aListingOutsideTheTableLeavesTheEmptyWindowWithItsPicture()
{
    // The picture is looked for in the folder handed to FormCreate. QFile::copy does not
    // overwrite, so the file must be deleted before another test copies it again.
    QVERIFY(QFile::copy(QStringLiteral(MIRANDEL_SOURCE_DIR "/shell/principal/Mirandel.jpg"),
                        m_carpeta.filePath(QStringLiteral("Mirandel.jpg"))));
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    ventana->FormCreate(parametros(99), m_carpeta.path());
    QVERIFY(mensajes.mensajes.isEmpty());
    QCOMPARE(ventana->FormContainer->FormCount(), 0);
    QVERIFY(!ventana->FormContainer->Background().isNull());
    // The starting listing is cleared even though 99 matched nothing.
    QCOMPARE(NumeroListadoInicio, 0);
    QFile::remove(m_carpeta.filePath(QStringLiteral("Mirandel.jpg")));

    // Without the picture nothing is said either.
    auto otra = nuevaVentana();
    otra->FormCreate(parametros(0), m_carpeta.path());
    QVERIFY(otra->FormContainer->Background().isNull());
    QVERIFY(mensajes.mensajes.isEmpty());
}

void tst_TFormPrincipalMirandel::aFailingOpenerIsReportedAndStartUpGoesOn()
{
    QVERIFY(QFile::copy(QStringLiteral(MIRANDEL_SOURCE_DIR "/shell/principal/Mirandel.jpg"),
                        m_carpeta.filePath(QStringLiteral("Mirandel.jpg"))));
    // Creation succeeds and the failure comes from the settings step, as it would in a report that
    // finds its data missing when opened.
    TRegistroFormularios::Registrar(QStringLiteral("TFormListadoPagos"),
                                    {[](QWidget *parent) { return new QWidget(parent); },
                                     [](QWidget *, const AjustesFormulario &) {
                                         throw std::runtime_error("sin datos de la empresa");
                                     }});
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    ventana->FormCreate(parametros(30), m_carpeta.path());
    QCOMPARE(mensajes.mensajes.size(), 1);
    QCOMPARE(mensajes.mensajes.first().titulo, QStringLiteral("Error"));
    // The exception's text is appended to a fixed opening, so the user sees the cause as well as
    // the step that failed.
    QCOMPARE(mensajes.mensajes.first().texto,
             QStringLiteral("\r\n\r\nError al localizar el listado. Error: sin datos de la empresa"));
    QCOMPARE(mensajes.mensajes.first().icono, IconoAviso::Error);
    QCOMPARE(NumeroListadoInicio, 0);
    // With the report failed, start-up goes on and the window still gets its picture.
    QVERIFY(!ventana->FormContainer->Background().isNull());
    QFile::remove(m_carpeta.filePath(QStringLiteral("Mirandel.jpg")));
}

void tst_TFormPrincipalMirandel::aFailureAfterOpeningTheSessionEndsStartUpWithoutAReport()
{
    // The exception comes from a step that follows the opening of the session, so it tests the
    // stretch between a good connection and the first report.
    m_monedas = [] { throw std::runtime_error("no hay conexión"); };
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    ventana->FormCreate(parametros(1), m_carpeta.path());
    QCOMPARE(mensajes.mensajes.size(), 1);
    QVERIFY(mensajes.mensajes.first().texto.contains(QStringLiteral("no hay conexión")));
    // Listing 1 was asked for, but the failure stops start-up before the dispatch, so not even the
    // form's creation is recorded.
    QVERIFY(m_grabacion.creados.isEmpty());
    QCOMPARE(ventana->FormContainer->FormCount(), 0);
    QVERIFY(TerminarAlVolverSN);
}

void tst_TFormPrincipalMirandel::aFailedConnectionIsReportedOnceAndTheWindowKeepsItsPicture()
{
    QVERIFY(QFile::copy(QStringLiteral(MIRANDEL_SOURCE_DIR "/shell/principal/Mirandel.jpg"),
                        m_carpeta.filePath(QStringLiteral("Mirandel.jpg"))));
    // The session's open reports its failed connect and leaves the connection closed; every
    // later step would meet the closed connection.
    m_sesionAbierta = false;
    // Imitates a session that reports its own failure and returns normally. The window gets no
    // exception and has to ask SesionAbierta to learn of it.
    m_abrirTablas = [] {
        MostrarAviso(QStringLiteral("Error al Abrir las Tablas y cargar el Almacen por defecto:\r\n"
                                    "I/O error during \"open\" operation"));
    };
    // A trap: if start-up went on to the currencies in spite of the closed session, this would
    // raise a second notice and the count of one below would fail.
    m_monedas = [] { throw std::runtime_error("La base de datos no está conectada"); };
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    ventana->FormCreate(parametros(30), m_carpeta.path());
    ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));

    QCOMPARE(mensajes.mensajes.size(), 1);
    QVERIFY(mensajes.mensajes.first().texto.startsWith(QStringLiteral("Error al Abrir las Tablas")));
    QCOMPARE(m_aperturasSesion, 1);
    QVERIFY(TerminarAlVolverSN);
    // No report, the picture, no preferences, and a caption without a company.
    QVERIFY(m_grabacion.creados.isEmpty());
    QCOMPARE(ventana->FormContainer->FormCount(), 0);
    QCOMPARE(NumeroListadoInicio, 0);
    QVERIFY(!ventana->FormContainer->Background().isNull());
    QCOMPARE(m_preferencias, 0);
    // The company stays blank although the service could supply a name, while the user still comes
    // from the parameters.
    QVERIFY2(ventana->windowTitle().startsWith(QStringLiteral("  Listados Tessara SQL  - Usuario: DEMO  Empresa:   Versión: ")),
             qPrintable(ventana->windowTitle()));
    // A failed connection leaves the window open, unlike a bad parameter, which asks for the
    // program to end.
    QCOMPARE(m_terminaciones, 0);
    QFile::remove(m_carpeta.filePath(QStringLiteral("Mirandel.jpg")));
}

void tst_TFormPrincipalMirandel::listing48IsModalAndEndsTheProgram()
{
    bool modal = false;
    int creaciones = 0;
    QPointer<QWidget> dialogo;
    TRegistroFormularios::Registrar(QStringLiteral("TFormListadoResumenRetenciones"),
                                    {[&](QWidget *parent) -> QWidget * {
                                         ++creaciones;
                                         auto *d = new QDialog(parent);
                                         dialogo = d;
                                         // The timer fires inside the dialog's own event loop, the
                                         // one moment when modality can be observed. Accepting
                                         // there also ends the loop; without it FormCreate would
                                         // never return.
                                         QTimer::singleShot(0, d, [d, &modal] {
                                             modal = QApplication::activeModalWidget() == d;
                                             d->accept();
                                         });
                                         return d;
                                     },
                                     {}});
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    ventana->FormCreate(parametros(48), m_carpeta.path());
    QCOMPARE(creaciones, 1);
    QVERIFY(modal);
    // Already destroyed with no call to procesarBorrados, so the dialog is not left to a later
    // deletion.
    QVERIFY(!dialogo);
    QVERIFY(!TRegistroFormularios::Instancia(QStringLiteral("TFormListadoResumenRetenciones")));
    // The dialog never enters the container, so with it closed there is no form to return to and
    // the program is asked to end.
    QCOMPARE(ventana->FormContainer->FormCount(), 0);
    QCOMPARE(m_terminaciones, 1);
    QVERIFY(ventana->TerminacionSolicitada());
    QVERIFY(mensajes.mensajes.isEmpty());
}

void tst_TFormPrincipalMirandel::rerunningTheCurrentActionDoesNothing()
{
    auto ventana = nuevaVentana();
    QAction *albaranes = ventana->Accion(QStringLiteral("ActionInformeDeAlbaranes"));
    QVERIFY(albaranes);
    QCOMPARE(albaranes->text(), QStringLiteral("Informe de Albaranes"));
    albaranes->trigger();
    QWidget *form = ventana->FormContainer->CurrentForm();
    QVERIFY(form);
    albaranes->trigger();
    QCOMPARE(m_grabacion.creados.size(), 1);
    QCOMPARE(m_grabacion.aperturas.size(), 1);
    // The same pointer as before the second trigger, so the form was neither replaced nor stacked
    // twice.
    QCOMPARE(ventana->FormContainer->CurrentForm(), form);
    QCOMPARE(ventana->FormContainer->FormCount(), 1);

    // The per-article action is the same form on show: nothing changes either.
    ventana->Accion(QStringLiteral("ActionInformesDeAlbaranesPorArticulo"))->trigger();
    QCOMPARE(m_grabacion.aperturas.size(), 1);
}

// The report is opened, covered by another and asked for again with different settings: one
// creation for the sales report, but three openings in all.
void tst_TFormPrincipalMirandel::reopeningAnEarlierReportSetsItsFieldsAgain()
{
    auto ventana = nuevaVentana();
    ventana->Accion(QStringLiteral("ActionInformeDeAlbaranes"))->trigger();
    ventana->Accion(QStringLiteral("ActionListadoPagos"))->trigger();
    ventana->Accion(QStringLiteral("ActionInformesDeAlbaranesPorArticulo"))->trigger();
    QCOMPARE(m_grabacion.creados.count(QStringLiteral("TFormInformeDeVentas")), 1);
    QCOMPARE(m_grabacion.aperturas.size(), 3);
    // Position 1 holds Tipo_Entrada, because ComisionesSN is sent first; the value 1 is the
    // per-article variant.
    QCOMPARE(m_grabacion.aperturas.last().ajustes.at(1), fld("Tipo_Entrada", 1));
    // The last entry in the order is the form on top, so the reused report has moved to the end.
    QCOMPARE(ventana->FormContainer->FFormsOrder().last()->objectName(), QStringLiteral("TFormInformeDeVentas"));
}

void tst_TFormPrincipalMirandel::closingAReportThroughIrAtrasEndsTheProgram()
{
    auto ventana = nuevaVentana();
    ventana->FormCreate(parametros(30), m_carpeta.path());
    // A QPointer, so that the deletion can be observed after IrAtras without touching a dead
    // object.
    QPointer<QWidget> form = ventana->FormContainer->CurrentForm();
    QVERIFY(form);
    // TerminarAlVolverSN has not been changed here, so closing the report asks for the program to
    // end, as it would when a single report was launched.
    IrAtras(form);
    QCOMPARE(m_terminaciones, 1);
    // The end is requested at once, but the form goes when its deferred deletion runs; after that
    // the registry must have forgotten it too.
    procesarBorrados();
    QVERIFY(!form);
    QVERIFY(!TRegistroFormularios::Instancia(QStringLiteral("TFormListadoPagos")));
    QCOMPARE(ventana->FormContainer->FormCount(), 0);
}

void tst_TFormPrincipalMirandel::closingTheListingsMaintenanceReturnsToTheEmptyWindow()
{
    QPointer<MantenimientoPrueba> mantenimiento;
    // Replaces the recording form with one that can close itself as the real maintenance does.
    RegistrarFormulario<MantenimientoPrueba>(QStringLiteral("TFormMantenimientoListados"), &mantenimiento);
    auto ventana = nuevaVentana();
    ventana->FormCreate(parametros(0), m_carpeta.path());
    ventana->MantenimientoDeListados->trigger();
    QVERIFY(mantenimiento);
    QCOMPARE(ventana->FormContainer->CurrentForm(), mantenimiento.data());

    mantenimiento->cerrar();
    procesarBorrados();
    QCOMPARE(m_terminaciones, 0);
    // The form is gone, the container is empty and no end was requested: the user is back at the
    // empty window.
    QVERIFY(!mantenimiento);
    QCOMPARE(ventana->FormContainer->FormCount(), 0);
    QVERIFY(!ventana->FormContainer->CurrentForm());
    QVERIFY(TerminarAlVolverSN);

    // It opens again afterwards.
    ventana->MantenimientoDeListados->trigger();
    // A new instance, since the earlier one was destroyed; the registry must not hand back the old
    // pointer.
    QVERIFY(mantenimiento);
}

void tst_TFormPrincipalMirandel::closingAReportShowsTheOneBeforeItWhenTheProgramGoesOn()
{
    auto ventana = nuevaVentana();
    ventana->ListadoGeneralDeClientes(0);
    QWidget *clientes = ventana->FormContainer->CurrentForm();
    ventana->ActionListadoPagosExecute();
    // With this false, IrAtras closes the report and the container falls back to the one opened
    // before it.
    TerminarAlVolverSN = false;
    IrAtras(ventana->FormContainer->CurrentForm());
    QCOMPARE(ventana->FormContainer->CurrentForm(), clientes);
    // The window is never shown in this test, so isVisible would be false; isVisibleTo asks
    // whether the form would appear if its container did.
    QVERIFY(clientes->isVisibleTo(ventana->FormContainer));
    QCOMPARE(m_terminaciones, 0);
}

// The click handler belongs to a child of the form being closed. Deleting the form at once would
// destroy the button while it is still emitting, so the deletion must wait for procesarBorrados.
void tst_TFormPrincipalMirandel::aReportMayCloseItselfFromItsOwnButton()
{
    TRegistroFormularios::Registrar(QStringLiteral("TFormListado347"),
                                    {[](QWidget *parent) -> QWidget * {
                                         auto *form = new QWidget(parent);
                                         auto *cerrar = new QPushButton(QStringLiteral("Salir"), form);
                                         cerrar->setObjectName(QStringLiteral("BotonSalir"));
                                         QObject::connect(cerrar, &QPushButton::clicked, form, [form] { IrAtras(form); });
                                         return form;
                                     },
                                     {}});
    auto ventana = nuevaVentana();
    ventana->show();
    ventana->ActionListado347Execute();
    QPointer<QWidget> form = ventana->FormContainer->CurrentForm();
    TerminarAlVolverSN = true;
    form->findChild<QPushButton *>(QStringLiteral("BotonSalir"))->click();
    QCOMPARE(m_terminaciones, 1);
    procesarBorrados();
    QVERIFY(!form);
}

// A form whose creation throws is reported in one of two ways according to its opener: a notice
// titled "Error", or the general error with the exception's text kept apart as detail. In both
// cases the container stays empty.
void tst_TFormPrincipalMirandel::creationFailuresAreReportedByGroup()
{
    auto falla = [](QWidget *) -> QWidget * { throw std::runtime_error("sin memoria para el formulario"); };
    TRegistroFormularios::Registrar(QStringLiteral("TFormListadoPagos"), {falla, {}});     // group A
    TRegistroFormularios::Registrar(QStringLiteral("TFormResumenIVAS"), {falla, {}});      // group B
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();

    ventana->ActionListadoPagosExecute();
    QCOMPARE(mensajes.mensajes.size(), 1);
    QCOMPARE(mensajes.mensajes.at(0).titulo, QStringLiteral("Error"));
    QCOMPARE(mensajes.mensajes.at(0).icono, IconoAviso::Error);
    // The opener may set a wait cursor; the exception must not leave it behind.
    QVERIFY(!QApplication::overrideCursor());

    ventana->AbrirResumenIVAS(1);
    QCOMPARE(mensajes.mensajes.size(), 2);
    QCOMPARE(mensajes.mensajes.at(1).clase, QStringLiteral("error"));
    QCOMPARE(mensajes.mensajes.at(1).texto, QStringLiteral("Error General"));
    QCOMPARE(mensajes.mensajes.at(1).detalle, QStringLiteral("sin memoria para el formulario"));
    QCOMPARE(ventana->FormContainer->FormCount(), 0);
}

// The login is compared exactly, so the lower-case form is refused just like any other user, and
// so is an empty name.
void tst_TFormPrincipalMirandel::theImporterIsReservedToTheAdministratorLogin_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("inicia");
    QTest::newRow("SYSDBA starts it") << QStringLiteral("SYSDBA") << true;
    QTest::newRow("sysdba in lower case is refused") << QStringLiteral("sysdba") << false;
    QTest::newRow("another user is refused") << QStringLiteral("DEMO") << false;
    QTest::newRow("no user row is refused") << QString() << false;
}

void tst_TFormPrincipalMirandel::theImporterIsReservedToTheAdministratorLogin()
{
    QFETCH(QString, usuario);
    QFETCH(bool, inicia);

    // A real executable file is placed in the program folder so that the importer can be found. It
    // is not run, because the launcher installed below notes the call instead.
    const QString importador = m_carpeta.filePath(QStringLiteral("ImportarListados"));
    QFile programa(importador);
    QVERIFY(programa.open(QIODevice::WriteOnly));
    programa.write("#!/bin/sh\n");
    programa.close();
    programa.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QStringList lanzados;
    QStringList argumentos;
    InstalarLanzadorProceso([&](const QString &p, const QStringList &a, const QString &) {
        lanzados << p;
        argumentos = a;
        return true;
    });
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    ventana->FormCreate(parametros(0), m_carpeta.path());
    // Set after start-up, which shows that the user is asked for when the command runs and not
    // remembered from FormCreate.
    m_usuario = usuario;
    ventana->ImportaciondeListados->trigger();

    if (inicia) {
        QCOMPARE(lanzados, QStringList{importador});
        // The importer receives seven arguments; their contents are not checked here.
        QCOMPARE(argumentos.size(), 7);
        QVERIFY(mensajes.mensajes.isEmpty());
    } else {
        QVERIFY(lanzados.isEmpty());
        QCOMPARE(mensajes.mensajes.size(), 1);
        QCOMPARE(mensajes.mensajes.first().texto,
                 QStringLiteral("Para acceder a esta opción debe entrar como usuario: SYSDBA"));
    }
}

void tst_TFormPrincipalMirandel::onlyUtilitiesAndTheBlankItemAreVisible()
{
    auto ventana = nuevaVentana();
    QStringList visibles;
    // The hidden menus stay in the bar and are skipped here; their entries must remain, because
    // the desktop finds options through them.
    for (QAction *a : ventana->MenuPrincipal->actions()) {
        if (a->isVisible())
            visibles << a->text();
    }
    QCOMPARE(visibles, (QStringList{QStringLiteral("  "), QStringLiteral("Utilidades")}));
    // The submenu is reached as the action's parent, so the action must have been created with its
    // menu as parent. An action placed in no menu gives null and fails the check below.
    QMenu *utilidades = ventana->MantenimientoDeListados->associatedObjects().isEmpty()
        ? nullptr
        : qobject_cast<QMenu *>(ventana->MantenimientoDeListados->parent());
    QVERIFY(utilidades);
    QStringList items;
    for (QAction *a : utilidades->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items, (QStringList{QStringLiteral("Mantenimiento Listados"), QStringLiteral("-"),
                                 QStringLiteral("Importación de Listados")}));
}

void tst_TFormPrincipalMirandel::theDesktopRunsActionsByCaption()
{
    auto ventana = nuevaVentana();
    const EscritorioAcciones acciones = ventana->AccionesEscritorio();
    QVERIFY(acciones.opcionHabilitada(QStringLiteral("Informe de Albaranes")));
    QVERIFY(!acciones.opcionHabilitada(QStringLiteral("Mantenimiento Listados"))); // no action behind it
    // An unknown caption is answered with false and not with an error.
    QVERIFY(!acciones.ejecutarOpcion(QStringLiteral("Informe que no existe")));

    // The picker's tree keeps the hidden report menus' entries.
    const QList<NodoOpcion> arbol = arbolOpciones(acciones.menuPrincipal());
    QStringList textos;
    // A std::function, since a lambda held in auto could not call itself by name.
    std::function<void(const QList<NodoOpcion> &)> recorrer = [&](const QList<NodoOpcion> &nodos) {
        for (const NodoOpcion &n : nodos) {
            // Only nodes marked verde are collected, but the children are walked in either case,
            // because an unmarked node may hold marked ones.
            if (n.verde)
                textos << n.texto;
            recorrer(n.hijos);
        }
    };
    recorrer(arbol);
    QVERIFY(textos.contains(QStringLiteral("Informe de Albaranes")));
    QVERIFY(textos.contains(QStringLiteral("Listado Vencimientos de Pagos")));
    QVERIFY(!textos.contains(QStringLiteral("Listado de Artículos")));
}

void tst_TFormPrincipalMirandel::theWindowStaysOnTopWhileTheReportOpens()
{
    // Takes two samples, one while the form is created and one while its settings are applied,
    // because the window must stay on top through both steps.
    QList<bool> encima;
    TRegistroFormularios::Registrar(QStringLiteral("TFormListadoPagos"),
                                    {[&](QWidget *parent) {
                                         // The global is already set here: nuevaVentana assigns it
                                         // before FormCreate dispatches the listing.
                                         encima << bool(FormPrincipalMirandel->windowFlags() & Qt::WindowStaysOnTopHint);
                                         return new QWidget(parent);
                                     },
                                     [&](QWidget *, const AjustesFormulario &) {
                                         encima << bool(FormPrincipalMirandel->windowFlags() & Qt::WindowStaysOnTopHint);
                                         // Throwing at the last step checks that the flag is
                                         // removed on the failure path and not just after a good
                                         // opening.
                                         throw std::runtime_error("sin datos");
                                     }});
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    ventana->FormCreate(parametros(30), m_carpeta.path());
    QCOMPARE(encima, (QList<bool>{true, true}));
    // afterwards an ordinary window, also when the opener failed
    QCOMPARE(mensajes.mensajes.size(), 1);
    QVERIFY(!(ventana->windowFlags() & Qt::WindowStaysOnTopHint));
}

void tst_TFormPrincipalMirandel::theDesktopShowsOnceAndClosingTheOthersShowsItAgain()
{
    // The user's name is part of the file name, so the desktop's options go to
    // EscritorioTessaraSQLDEMO.ini in the work folder.
    m_usuario = QStringLiteral("DEMO");
    CarpetaTrabajo = m_carpeta.path() + QLatin1Char('/');
    auto ventana = nuevaVentana();
    TqnFormContainer *contenedor = ventana->FormContainer;
    ventana->VerEscritorio_Opcion(0);
    QPointer<TFormEscritorio> escritorio = ventana->FormEscritorio();
    QVERIFY(escritorio);
    QCOMPARE(contenedor->CurrentForm(), escritorio.data());
    QVERIFY(QFile::exists(m_carpeta.filePath(QStringLiteral("EscritorioTessaraSQLDEMO.ini"))));
    QCOMPARE(escritorio->grupos().size(), 0);  // a new file: an empty desktop

    // two reports over it; asked again, the same desktop comes to the front with its options
    // read from the file again
    QPointer<QWidget> uno = new QWidget, dos = new QWidget;
    contenedor->ShowFormEx(uno, false);
    contenedor->ShowFormEx(dos, false);
    QCOMPARE(contenedor->FormCount(), 3);
    ventana->VerEscritorio_Opcion(0);
    QCOMPARE(ventana->FormEscritorio(), escritorio.data());
    QCOMPARE(contenedor->CurrentForm(), escritorio.data());
    // Still three forms: the existing desktop was moved to the front, not added a second time.
    QCOMPARE(contenedor->FormCount(), 3);
    QCOMPARE(escritorio->grupos().size(), 1);  // "Mis Favoritos" of the file written the first time

    // Puts a report on top again, so that closing the others has to change the form on show to the
    // desktop.
    contenedor->ShowFormEx(dos, false);
    ventana->CerrarVentanasAbiertas();
    procesarBorrados();
    QVERIFY(!uno);
    QVERIFY(!dos);
    QVERIFY(escritorio);
    QCOMPARE(contenedor->FormCount(), 1);
    QCOMPARE(contenedor->CurrentForm(), escritorio.data());
    // A widget counts as visible only when its window is, so the second half accepts a main window
    // that was never shown.
    QVERIFY(escritorio->isVisible() || !ventana->isVisible());
}

// Each caption here belongs to two actions, and the expected class is the one for sales; with the
// two "Facturas" entries, Tipo_Entrada tells the plain summary from the one by bases.
void tst_TFormPrincipalMirandel::aCaptionSharedWithAPurchaseActionRunsTheSalesReport_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("clase");
    QTest::addColumn<AjustesFormulario>("ajustes");
    QTest::newRow("Último Precio") << QStringLiteral("Último Precio") << QStringLiteral("TFormListadoUltimoPrecio")
                                   << AjustesFormulario{};
    QTest::newRow("Listado Resumen Facturas")
        << QStringLiteral("Listado Resumen Facturas") << QStringLiteral("TFormListadoResumenFacturas")
        << AjustesFormulario{fld("Tipo_Entrada", 0)};
    QTest::newRow("Listado Resumen Facturas Por Bases")
        << QStringLiteral("Listado Resumen Facturas Por Bases") << QStringLiteral("TFormListadoResumenFacturas")
        << AjustesFormulario{fld("Tipo_Entrada", 1)};
}

void tst_TFormPrincipalMirandel::aCaptionSharedWithAPurchaseActionRunsTheSalesReport()
{
    QFETCH(QString, caption);
    QFETCH(QString, clase);
    QFETCH(AjustesFormulario, ajustes);
    auto ventana = nuevaVentana();

    // The caption names two actions, both in the main menu's tree (one under "Compras").
    int conEseCaption = 0;
    for (QAction *a : ventana->ActionListPrincipal)
        conEseCaption += a->text() == caption ? 1 : 0;
    // Guards the premise: if one of the two actions were renamed, the rest of the test would pass
    // without proving which one wins.
    QCOMPARE(conEseCaption, 2);

    const EscritorioAcciones acciones = ventana->AccionesEscritorio();
    QVERIFY(acciones.opcionHabilitada(caption));
    QVERIFY(acciones.ejecutarOpcion(caption));
    // Exactly one form, so the purchase action with the same caption was not run as well.
    QCOMPARE(m_grabacion.creados, QList<QString>{clase});
    QCOMPARE(m_grabacion.aperturas.size(), 1);
    QCOMPARE(describir(m_grabacion.aperturas.first().ajustes), describir(ajustes));
}

// Help has two destinations: with no report on show it opens the manual's index page, and with one
// on show it clicks that report's own help button.
void tst_TFormPrincipalMirandel::f1ClicksTheHostedReportsHelpButtonOrOpensTheGeneralHelp()
{
    QList<QUrl> abiertas;
    InstalarAbridorEscritorio([&](const QUrl &u) {
        abiertas << u;
        return true;
    });
    QDir(m_carpeta.path()).mkpath(QStringLiteral("Ayuda"));
    // An empty file will do, since the test checks the address handed to the opener and not the
    // page's content.
    QFile pagina(m_carpeta.filePath(QStringLiteral("Ayuda/DocToHelpManual-index.htm")));
    QVERIFY(pagina.open(QIODevice::WriteOnly));
    pagina.close();

    auto ventana = nuevaVentana();
    ventana->Ayuda->trigger();
    QCOMPARE(abiertas, QList<QUrl>{QUrl::fromLocalFile(pagina.fileName())});

    int pulsadas = 0;
    int otras = 0;
    TRegistroFormularios::Registrar(QStringLiteral("TFormListadoPagos"),
                                    {[&](QWidget *parent) -> QWidget * {
                                         auto *form = new QWidget(parent);
                                         auto *ayuda = new QPushButton(form);
                                         ayuda->setObjectName(QStringLiteral("qnBotonAyuda"));
                                         QObject::connect(ayuda, &QPushButton::clicked, [&] { ++pulsadas; });
                                         auto *otra = new QPushButton(form);
                                         // A second button whose name merely starts the same way;
                                         // it must stay unclicked, so the lookup has to match the
                                         // full name.
                                         otra->setObjectName(QStringLiteral("qnBotonAyudaListado"));
                                         QObject::connect(otra, &QPushButton::clicked, [&] { ++otras; });
                                         return form;
                                     },
                                     {}});
    ventana->ActionListadoPagosExecute();
    // F1 reaches the hidden menu's item through the window itself.
    QCOMPARE(ventana->Ayuda->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(ventana->actions().contains(ventana->Ayuda));
    ventana->Ayuda->trigger();
    QCOMPARE(pulsadas, 1);
    QCOMPARE(otras, 0);
    // Still the single address from the first trigger: the report's button was clicked in place of
    // the general help, not in addition to it.
    QCOMPARE(abiertas.size(), 1);
}

void tst_TFormPrincipalMirandel::theMaintenanceFromThePrintDialogNeedsItsMenuItemEnabled()
{
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    QVERIFY(ventana->ComprobarSiElementoMenuHabilitado(ventana->MantenimientoDeListados));
    // Disables the menu above the item and leaves the item itself alone, so the check must take
    // the parents into account as well.
    qobject_cast<QMenu *>(ventana->MantenimientoDeListados->parent())->menuAction()->setEnabled(false);
    QVERIFY(!ventana->ComprobarSiElementoMenuHabilitado(ventana->MantenimientoDeListados));
    ventana->VerMantenimientoListados(950, 3);
    QCOMPARE(mensajes.mensajes.size(), 1);
    QCOMPARE(mensajes.mensajes.first().texto,
             QStringLiteral("\r\nNo tiene permiso para ir al Mto de Formularios.\r\nConsulte con su Administrador de Tessara SQL"));
    // The refusal comes before the form is created, so the record stays empty.
    QVERIFY(m_grabacion.creados.isEmpty());
}

// As in the other tests, the moc output is included here because the class with Q_OBJECT lives in
// this .cpp.
QTEST_MAIN(tst_TFormPrincipalMirandel)
#include "tst_tformprincipalmirandel.moc"
