#include "tests/shell/principal/support/formulariosprueba.h"
#include "tests/support/presentadorgrabador.h"

#include "core/varios/varios.h"
#include "shell/principal/tformprincipalmirandel.h"

#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

//! A sales report with the fields and tab sheets its openers set, applied the default way.
class FormVentasPrueba : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Tipo_Entrada MEMBER Tipo_Entrada)
    Q_PROPERTY(bool ComisionesSN MEMBER ComisionesSN)

public:
    // The pages carry object names because settings address a tab by name, as
    // tab("TSDetalleAlbaran", true) does, and pestanasVisibles reports those same names.
    explicit FormVentasPrueba(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *paginas = new QTabWidget(this);
        for (const char *nombre : {"TSDetalleAlbaran", "TSDetalleArticulo", "TabSheetSeleccion"}) {
            auto *pagina = new QWidget;
            pagina->setObjectName(QString::fromLatin1(nombre));
            paginas->addTab(pagina, QString::fromLatin1(nombre));
        }
    }
    // Names come back in tab order, not in the order the tabs were shown, so an expected list must
    // follow the constructor's order: TSDetalleAlbaran, TSDetalleArticulo, TabSheetSeleccion.
    QStringList pestanasVisibles() const
    {
        QStringList visibles;
        // The constructor adds a single QTabWidget, so the search by type is unambiguous and
        // cannot come back null.
        auto *paginas = findChild<QTabWidget *>();
        for (int i = 0; i < paginas->count(); ++i) {
            if (paginas->isTabVisible(i))
                visibles << paginas->widget(i)->objectName();
        }
        return visibles;
    }
    // The listings under test set 0 or 1, so a value of -1 after dispatch means the setting never
    // reached the form.
    int Tipo_Entrada = -1;
    // Starts as the opposite of the false that the opener passes, so an unapplied setting shows up
    // in the test.
    bool ComisionesSN = true;
};

} // namespace

// QtTest calls init and cleanup around each test function and each of its data rows, so the
// members below start afresh for every row.
class tst_DespachoListados : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyListingOpensItsReportWithTheOpenersSettings_data();
    void everyListingOpensItsReportWithTheOpenersSettings();
    void theTableHoldsExactlyTheListedNumbers();
    void numbersOutsideTheTableOpenNothingAndSayNothing_data();
    void numbersOutsideTheTableOpenNothingAndSayNothing();
    void listing80PositionsTheMaintenanceOnTypeAndListing();
    void salesReportTabsFollowTheListingNumber_data();
    void salesReportTabsFollowTheListingNumber();
    void aReportNotInTheProgramGivesAClearNotice();
    void theWithholdingDialogNotInTheProgramEndsAfterItsNotice();
    void theLayoutsCommandOpensTheLayoutsMaintenance();

private:
    // The caller owns the window. As a local of the test it is destroyed before cleanup empties
    // the registry.
    std::unique_ptr<TFormPrincipalMirandel> nuevaVentana();

    // The registered callbacks keep a pointer to this object, so it is reset in place and has to
    // live as long as the registrations.
    GrabacionFormularios m_grabacion;
    // Pairs of type and listing, in the order the window asked for them.
    QList<QPair<int, int>> m_posiciones;
    int m_aperturasListados = 0;
    int m_aperturasFormularios = 0;
    // Counts requests to end the program; the service just adds one, so the test process carries
    // on and can check the total.
    int m_terminaciones = 0;
};

// The registry is emptied before the recording forms are registered; the other way round, Vaciar
// would drop them and dispatches would find no form.
void tst_DespachoListados::init()
{
    ReiniciarVariablesSesion();
    TRegistroFormularios::Vaciar();
    m_grabacion = {};
    m_posiciones.clear();
    m_aperturasListados = 0;
    m_aperturasFormularios = 0;
    m_terminaciones = 0;
    m_grabacion.registrar(clasesInformes());
}

void tst_DespachoListados::cleanup()
{
    TRegistroFormularios::Vaciar();
}

// The services capture this, so the counts land in the test object and survive the window. They
// stand in for opening the datasets, moving to a record and ending the program, so no database is
// needed.
std::unique_ptr<TFormPrincipalMirandel> tst_DespachoListados::nuevaVentana()
{
    ServiciosPrincipal servicios;
    servicios.Terminar = [this] { ++m_terminaciones; };
    servicios.AbrirdsListados = [this] { ++m_aperturasListados; };
    servicios.AbrirdsFormularios = [this] { ++m_aperturasFormularios; };
    servicios.PosicionarListado = [this](int tipo, int listado) { m_posiciones.append({tipo, listado}); };
    return std::make_unique<TFormPrincipalMirandel>(servicios);
}

// Rows cover 1 to 47, 49 to 61 and 80, with a second row for 36. Listing 48 is left out because it
// is a modal dialog that ends the program, which has its own test.
void tst_DespachoListados::everyListingOpensItsReportWithTheOpenersSettings_data()
{
    QTest::addColumn<int>("listado");
    QTest::addColumn<int>("parametro9");
    QTest::addColumn<QString>("clase");
    QTest::addColumn<AjustesFormulario>("ajustes");

    // The order inside ajustes matters, because the test compares it as a sequence with what the
    // opener sent. Listings without settings expect an empty list, not an absent one.
    auto fila = [](int listado, const char *clase, AjustesFormulario ajustes = {}, int parametro9 = 0) {
        QTest::addRow("listing %d opens %s", listado, clase)
            << listado << parametro9 << QString::fromLatin1(clase) << ajustes;
    };
    fila(1, "TFormListadoClientesEstado", {fld("Tipo_Entrada", 0)});
    fila(2, "TFormListadoClientesEstado", {fld("Tipo_Entrada", 1)});
    fila(3, "TFormConsultaAmpliaArticulos");
    fila(4, "TFormListadoDeTarifas");
    fila(5, "TFormListadoProveedores", {fld("Tipo_Entrada", 0)});
    fila(6, "TFormListadoProveedores", {fld("Tipo_Entrada", 1)});
    fila(7, "TFormArticulosPtesServirRecibir");
    fila(8, "TFormResumenPedidosArticulos");
    fila(9, "TFormListadoPrePedidosCompra");
    fila(10, "TFormListadoUltimoPrecioCompra");
    fila(11, "TFormResumenIVAS", {fld("Tipo_Entrada", 0)});
    fila(12, "TFormResumenIVAS", {fld("Tipo_Entrada", 1)});
    // TSDetalleAlbaran appears twice: settings are applied in sequence, so the last one stands and
    // listing 13 ends with the per-document tab shown and the per-article tab hidden.
    fila(13, "TFormInformePresupuestosDeVentas",
         {fld("Tipo_Entrada", 0), tab("TSDetalleArticulo", false), tab("TSDetalleAlbaran", false),
          tab("TSDetalleAlbaran", true)});
    // The mirror of listing 13: both detail tabs are hidden first, then TSDetalleArticulo is shown
    // again.
    fila(14, "TFormInformePresupuestosDeVentas",
         {fld("Tipo_Entrada", 1), tab("TSDetalleArticulo", false), tab("TSDetalleAlbaran", false),
          tab("TSDetalleArticulo", true)});
    fila(15, "TFormResumenPedidosArticulosVentas", {fld("ModuloPanaderia", false), fld("Tipo_Entrada", 0)});
    fila(16, "TFormResumenPedidosArticulosVentas", {fld("ModuloPanaderia", false), fld("Tipo_Entrada", 1)});
    fila(17, "TFormResumenPedidosArticulosVentas", {fld("ModuloPanaderia", true), fld("Tipo_Entrada", 0)});
    // The three tabs are shown before one is hidden because the form is reused: a tab hidden by
    // listing 19 has to come back when 18 is opened later.
    fila(18, "TFormInformeDeVentas",
         {fld("ComisionesSN", false), fld("Tipo_Entrada", 0), tab("TSDetalleAlbaran", true),
          tab("TSDetalleArticulo", true), tab("TabSheetSeleccion", true), tab("TSDetalleArticulo", false)});
    fila(19, "TFormInformeDeVentas",
         {fld("ComisionesSN", false), fld("Tipo_Entrada", 1), tab("TSDetalleAlbaran", true),
          tab("TSDetalleArticulo", true), tab("TabSheetSeleccion", true), tab("TSDetalleAlbaran", false)});
    // Here Tipo_Entrada is a bool, which describir writes as true. An opener that sent the number
    // 1 would give "Tipo_Entrada=1" and fail the comparison.
    fila(20, "TFormInformeCarga", {fld("Tipo_Entrada", true)});
    fila(21, "TFormListadoUltimoPrecio");
    fila(22, "TFormListadoResumenFacturas", {fld("Tipo_Entrada", 0)});
    fila(23, "TFormListadoResumenFacturas", {fld("Tipo_Entrada", 1)});
    fila(24, "TFormListado347");
    fila(25, "TFormListadoResumenComisiones");
    fila(26, "TFormSituacionFacturasVenta");
    fila(27, "TFormCobrosPlanificacion");
    fila(28, "TFormAntiguedadDeuda");
    fila(29, "TFormSituacionCobrosPagosPorBanco");
    fila(30, "TFormListadoPagos");
    fila(31, "TFormListadoEstadisticas");
    fila(32, "TFormEstadisticasClientesPorMes");
    fila(33, "TFormListadoEstadisticasFamilias");
    // Template for the radio group's setting; articulos copies it and changes just the value, so
    // the shared constant stays at 0.
    const AjusteFormulario radio{QStringLiteral("RadioGroupTipoListado"), QStringLiteral("ItemIndex"), 0};
    // Builds the pair of settings that must agree: articulos(8) gives Listado=8 followed by
    // RadioGroupTipoListado.ItemIndex=8.
    auto articulos = [&](int n) {
        AjusteFormulario r = radio;
        r.valor = n;
        return AjustesFormulario{fld("Listado", n), r};
    };
    fila(34, "TFormEstadisticasDeArticulos", articulos(0));
    fila(35, "TFormEstadisticasProveedoresMes");
    // Listing 36 depends on a parameter as well as on its number: 0 in parameter 9 gives
    // TipoListadoEntrada 0, and 1 gives 1. The second row is written out to have its own name.
    fila(36, "TFormListadoImpuestoAlcohol", {fld("TipoListadoEntrada", 0)}, 0);
    QTest::addRow("listing 36 with parameter 9 = 1 opens the tax-seal summary")
        << 36 << 1 << QStringLiteral("TFormListadoImpuestoAlcohol") << AjustesFormulario{fld("TipoListadoEntrada", 1)};
    fila(37, "TFormInformeDeVentasAgrupadas");
    fila(38, "TFormEstadisticasDeArticulos", articulos(8));
    fila(39, "TFormInformeCarga", {fld("Tipo_Entrada", false)});
    // Listings 40 to 46 map to values 1 to 7, so 40 expects Listado=1 and 46 expects Listado=7.
    // Values 0 and 8 belong to listings 34 and 38, outside this run.
    for (int n = 1; n <= 7; ++n)
        fila(39 + n, "TFormEstadisticasDeArticulos", articulos(n));
    fila(47, "TFormInformeDeVentasComisiones");
    // Listings 49 and 50 share the form of listing 33, which expects no Tipo_Entrada at all.
    fila(49, "TFormListadoEstadisticasFamilias", {fld("Tipo_Entrada", 1)});
    fila(50, "TFormListadoEstadisticasFamilias", {fld("Tipo_Entrada", 2)});
    fila(51, "TFormListadoCOBROSDELDIA");
    fila(52, "TFormInformeDeVentasBebidas",
         {fld("Tipo_Entrada", 0), tab("TSDetalleAlbaran", false), tab("TSDetalleArticulo", true),
          tab("TabSheetSeleccion", true)});
    fila(53, "TFormInformeDeVentasBebidas",
         {fld("Tipo_Entrada", 1), tab("TSDetalleAlbaran", false), tab("TSDetalleArticulo", true),
          tab("TabSheetSeleccion", true)});
    fila(54, "TFormModBEBIDAS_FacturaTransporte");
    fila(55, "TFormEstadisticasDeBonificaciones");
    fila(56, "TFormEstadisticaComprasPorMeses");
    fila(57, "TFormResumenPedidosAlbaranFacturaArticulosVentas", {fld("Tipo_Entrada", 1)});
    fila(58, "TFormTablaCuadranteProductoVarlin");
    fila(59, "TFormEstadisticasDeAcumuladosArticulos");
    fila(60, "TFormInformeDeVentasCamiones",
         {tab("TSDetalleAlbaran", true), tab("TSDetalleArticulo", true), tab("TabSheetSeleccion", true)});
    fila(61, "TFormAcumuladosPedidosVentaArticulos");
    fila(80, "TFormMantenimientoListados");
}

// Follows one dispatch from the number to the form on show: the class created, the settings handed
// over, the form current in the container and the instance known to the registry must all agree.
void tst_DespachoListados::everyListingOpensItsReportWithTheOpenersSettings()
{
    QFETCH(int, listado);
    QFETCH(int, parametro9);
    QFETCH(QString, clase);
    QFETCH(AjustesFormulario, ajustes);

    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    // Parameter 9 travels as the first of the three values; the other two matter to listing 80.
    QVERIFY(ventana->DespacharListado(listado, {parametro9, 0, 0}));

    QCOMPARE(m_grabacion.creados, QList<QString>{clase});
    QCOMPARE(m_grabacion.aperturas.size(), 1);
    QCOMPARE(m_grabacion.aperturas.first().clase, clase);
    // The text comparison comes first so that a failure prints the settings in readable form; the
    // next line then compares the values themselves.
    QCOMPARE(describir(m_grabacion.aperturas.first().ajustes), describir(ajustes));
    QCOMPARE(m_grabacion.aperturas.first().ajustes, ajustes);
    QVERIFY(ventana->FormContainer->CurrentForm());
    QCOMPARE(ventana->FormContainer->CurrentForm()->objectName(), clase);
    // The registry must point to the very widget on show, not to another one of the same class.
    QCOMPARE(TRegistroFormularios::Instancia(clase).data(), ventana->FormContainer->CurrentForm());
    QVERIFY(mensajes.mensajes.isEmpty());
}

// The expected list is 1 to 61 plus 80, 62 numbers in ascending order. It includes 48, which the
// row-by-row test leaves out, and a listing added to the table fails here until it is added to the
// list too.
void tst_DespachoListados::theTableHoldsExactlyTheListedNumbers()
{
    QList<int> esperados;
    for (int n = 1; n <= 61; ++n)
        esperados << n;
    esperados << 80;
    QCOMPARE(TFormPrincipalMirandel::ListadosDespacho(), esperados);
}

void tst_DespachoListados::numbersOutsideTheTableOpenNothingAndSayNothing_data()
{
    QTest::addColumn<int>("listado");
    QTest::newRow("62, just after the last report") << 62;
    QTest::newRow("79, just before the maintenance") << 79;
    QTest::newRow("99") << 99;
    QTest::newRow("negative") << -1;
}

// A false result means the number has no entry in the table. A listed number whose form is missing
// returns true and shows a notice instead.
void tst_DespachoListados::numbersOutsideTheTableOpenNothingAndSayNothing()
{
    QFETCH(int, listado);
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    QVERIFY(!ventana->DespacharListado(listado, {}));
    QVERIFY(m_grabacion.creados.isEmpty());
    QCOMPARE(ventana->FormContainer->FormCount(), 0);
    QVERIFY(mensajes.mensajes.isEmpty());
}

void tst_DespachoListados::listing80PositionsTheMaintenanceOnTypeAndListing()
{
    auto ventana = nuevaVentana();
    // The second and third values become the type and the listing, so {0, 8600, 12} must ask for
    // position (8600, 12).
    QVERIFY(ventana->DespacharListado(80, {0, 8600, 12}));
    QCOMPARE(m_aperturasListados, 1);
    QCOMPARE(m_posiciones, (QList<QPair<int, int>>{{8600, 12}}));

    // Opened again from the menu once it exists (and is not on show): no new position.
    ventana->ListadoGeneralDeClientes(0);
    ventana->MantenimientoDeListados->trigger();
    QCOMPARE(m_grabacion.creados.count(QStringLiteral("TFormMantenimientoListados")), 1);
    QCOMPARE(m_posiciones.size(), 1);
    // Two openings against one position: coming back from the menu reopens the data but does not
    // move it.
    QCOMPARE(m_aperturasListados, 2);

    // The print dialog's road always positions it.
    ventana->ListadoGeneralDeClientes(0);
    ventana->VerMantenimientoListados(950, 3);
    QCOMPARE(m_posiciones.last(), (QPair<int, int>{950, 3}));
}

void tst_DespachoListados::salesReportTabsFollowTheListingNumber_data()
{
    QTest::addColumn<int>("listado");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("visibles");
    QTest::newRow("18 shows the per-document and selection tabs")
        << 18 << 0 << QStringList{QStringLiteral("TSDetalleAlbaran"), QStringLiteral("TabSheetSeleccion")};
    QTest::newRow("19 shows the per-article and selection tabs")
        << 19 << 1 << QStringList{QStringLiteral("TSDetalleArticulo"), QStringLiteral("TabSheetSeleccion")};
}

// Works on a form that really applies its settings, unlike the recording forms, so the visible
// tabs show the combined effect of several openings.
void tst_DespachoListados::salesReportTabsFollowTheListingNumber()
{
    QFETCH(int, listado);
    QFETCH(int, tipo);
    QFETCH(QStringList, visibles);

    QPointer<FormVentasPrueba> global;
    // Replaces the recording form that init registered under this name. The QPointer follows the
    // instance and turns null if it is destroyed.
    RegistrarFormulario<FormVentasPrueba>(QStringLiteral("TFormInformeDeVentas"), &global);
    auto ventana = nuevaVentana();
    // The other listing first, so that the tabs it hid must come back; another report in
    // between, since reopening the report on show changes nothing.
    ventana->DespacharListado(listado == 18 ? 19 : 18, {});
    ventana->DespacharListado(30, {});
    QVERIFY(ventana->DespacharListado(listado, {}));
    QVERIFY(global);
    QCOMPARE(ventana->FormContainer->CurrentForm(), global.data());
    QCOMPARE(global->Tipo_Entrada, tipo);
    QCOMPARE(global->ComisionesSN, false);
    QCOMPARE(global->pestanasVisibles(), visibles);
}

void tst_DespachoListados::aReportNotInTheProgramGivesAClearNotice()
{
    TRegistroFormularios::Quitar(QStringLiteral("TFormListadoPagos"));
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    // True although nothing opened: the number is in the table, and the missing form has been
    // dealt with by the notice.
    QVERIFY(ventana->DespacharListado(30, {}));
    QCOMPARE(ventana->FormContainer->FormCount(), 0);
    QCOMPARE(mensajes.mensajes.size(), 1);
    QCOMPARE(mensajes.mensajes.first().titulo, QStringLiteral("Aviso"));
    QVERIFY2(mensajes.mensajes.first().texto.contains(QStringLiteral("\"Listado Vencimientos de Pagos\" todavía no está disponible")),
             qPrintable(mensajes.mensajes.first().texto));
}

void tst_DespachoListados::theWithholdingDialogNotInTheProgramEndsAfterItsNotice()
{
    // Listing 48 is a dialog with no main window behind it: with it missing, the notice is shown
    // and the program ends, instead of leaving an empty window; a framed report keeps the window.
    TRegistroFormularios::Quitar(QStringLiteral("TFormListadoResumenRetenciones"));
    TRegistroFormularios::Quitar(QStringLiteral("TFormListadoPagos"));
    PresentadorGrabador mensajes;
    auto ventana = nuevaVentana();
    QVERIFY(ventana->DespacharListado(30, {}));
    QCOMPARE(m_terminaciones, 0);
    // The count was still 0 after listing 30, so the 1 checked below comes from listing 48 alone.
    QVERIFY(ventana->DespacharListado(48, {}));
    QCOMPARE(mensajes.mensajes.size(), 2);
    QVERIFY2(mensajes.mensajes.last().texto.contains(QStringLiteral("todavía no está disponible")),
             qPrintable(mensajes.mensajes.last().texto));
    QCOMPARE(m_terminaciones, 1);
}

// The layouts maintenance is not among the classes registered by init, so the first window meets
// it as missing and the second finds it once registrar has added it.
void tst_DespachoListados::theLayoutsCommandOpensTheLayoutsMaintenance()
{
    const QString clase = QStringLiteral("TFormMantenimientoFormularios");
    PresentadorGrabador mensajes;
    {
        // Not in the program: a notice, and the layouts are not reopened.
        auto ventana = nuevaVentana();
        ventana->AbrirMantenimientoFormularios();
        QCOMPARE(ventana->FormContainer->FormCount(), 0);
        QCOMPARE(mensajes.mensajes.size(), 1);
        QCOMPARE(m_aperturasFormularios, 0);
    }
    m_grabacion.registrar({clase});
    auto ventana = nuevaVentana();
    ventana->AbrirMantenimientoFormularios();
    QCOMPARE(m_aperturasFormularios, 1);
    QCOMPARE(m_grabacion.creados.count(clase), 1);
    QCOMPARE(ventana->FormContainer->CurrentForm()->objectName(), clase);
    // Opened again after another report: the same form, the layouts reopened.
    ventana->ListadoGeneralDeClientes(0);
    ventana->AbrirMantenimientoFormularios();
    QCOMPARE(m_grabacion.creados.count(clase), 1);
    // One creation but two openings of the data: the form is reused while its layouts are opened
    // afresh.
    QCOMPARE(m_aperturasFormularios, 2);
    QCOMPARE(ventana->FormContainer->CurrentForm()->objectName(), clase);
}

QTEST_MAIN(tst_DespachoListados)
#include "tst_despacholistados.moc"
