#include "shell/programa.h"

#include "controls/busy/busypanel.h"
#include "controls/common/eventpump.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/words/tletras.h"
#include "core/data/obtenertextocampo.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/datosempresa.h"
#include "core/modules/preferenciasusuario.h"
#include "core/modules/tdatos.h"
#include "core/modules/tdatosalmacenes.h"
#include "core/modules/tdatosarticulos.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatoscompras.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosinternos.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tibdatosarticulos.h"
#include "core/modules/tibdatoscompras.h"
#include "core/modules/tibdatosventas.h"
#include "core/servicios/exportarexcel.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "listings/copia/tformcopiarplantilla.h"
#include "listings/correo/tfrmmessageeditor.h"
#include "listings/excel/tformexportacionexcell.h"
#include "listings/formularios/tformmantenimientoformularios.h"
#include "listings/impresion/contratoimpresion.h"
#include "listings/impresion/tformimprimirlistado.h"
#include "listings/impresion/tqrstandardpreview.h"
#include "listings/mantenimiento/tformmantenimientolistados.h"
#include "listings/mantenimiento/tformnuevo.h"
#include "platform/firebird/callwait.h"
#include "platform/memory/asignador.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/text/formatsettings.h"
#include "platform/text/numberformat.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/registroinformes.h"
#include "shell/host/ayuda.h"
#include "shell/host/configuracionprograma.h"
#include "shell/host/hostbridge.h"
#include "shell/host/libreriaedi.h"
#include "shell/principal/irtras.h"
#include "shell/principal/registroformularios.h"
#include "shell/principal/tformprincipalmirandel.h"
#include "shell/principal/tmihintwindow.h"
#include "shell/startup/aplicacion.h"
#include "shell/startup/mostrarventana.h"
#include "shell/startup/regional.h"
#include "shell/startup/senalesterminacion.h"
#include "shell/startup/ventanaprogreso.h"

#include <QDialog>
#include <QFileInfo>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

// Text of a field of an open dataset; empty while the dataset is closed.
QString textoCampo(const data::DataSet &dataSet, const char *nombre)
{
    const data::Field *f = dataSet.isActive() ? dataSet.findField(QLatin1String(nombre)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

QString campoEmpresa(const char *nombre)
{
    return DatosComunes ? textoCampo(*DatosComunes->qEmpresas, nombre) : QString();
}

//! Ends the program the way closing its window does: open dialogs are dismissed (their
//! questions answer "no"), the main window closes and the event loop ends.
void TerminarPorSenal(QWidget &principal)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialogo = qobject_cast<QDialog *>(w); dialogo && dialogo->isVisible())
            dialogo->reject();
    }
    principal.close();
    QCoreApplication::quit();
}

//! The suite's launch passes the user's password as parameter 6 and the administrator's as
//! parameter 12. The process's arguments can be read by every user of the machine (`ps`) as long
//! as it runs: once read, their bytes are blanked there (the arguments keep their places, empty).
void BorrarClavesDeLosArgumentos(int argc, char *argv[])
{
    for (int i : {6, 12}) {
        if (i < argc && argv[i])
            std::memset(argv[i], 0, std::strlen(argv[i]));
    }
}

} // namespace

int EjecutarPrograma(int argc, char *argv[], const std::function<void()> &enMarcha)
{
    // Previews and PDF files of thousands of pages: large blocks are kept for reuse.
    memoria::ajustarAsignador();
    // Dates are read by the million: the time zone is looked up once, not per value.
    text::pinTimeZone();
    TAplicacion app(argc, argv);
    // Read once (Qt reads the arguments from the process's memory each time it is asked).
    const QStringList argumentos = QApplication::arguments();
    BorrarClavesDeLosArgumentos(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirandel"));
    AplicarConfiguracionRegional(app);
    InstalarMiHint(app);
    setManejadorExcepcionCampo([](std::exception_ptr error) { TratarExcepcion(error); });
    // Long fetches give the event loop a turn so that the busy bar keeps moving.
    data::IBCustomDataSet::setFetchHook([pump = std::make_shared<EventPump>()] { pump->poll(); });
    // A statement the server does not answer at once is waited for with the event loop turning,
    // so that the busy panel's "Cancelar" can stop it.
    fb::setSecondsWithoutAnswer(configuracion::segundosSinRespuesta());
    BusyPanel::instalarEspera();

    // Before the first attachment: the Firebird client then leaves the signals to the program.
    SenalesTerminacion senales;

    // The data modules live until the program ends, the session first; each sets its global.
    TDatosSesion::UsuarioAdministrador = configuracion::usuarioAdministrador();
    TDatosSesion::CrearProgresoImportacion = [] { return std::make_unique<VentanaProgresoImportacion>(); };
    InstalarSelectoresPlantilla();
    // The reports' Excel button opens the column chooser; the workbook opens on the desktop.
    InstalarDialogoExportarExcel([](data::DataSource *fuente, const QString &prefijo) {
        MostrarExportacionExcel(fuente, prefijo, AbrirEnEscritorio);
    });
    auto sesion = std::make_unique<TDatosSesion>();
    DatosSesion = sesion.get();
    auto datos = std::make_unique<TDatos>();
    auto internos = std::make_unique<TDatosInternos>();
    auto comunes = std::make_unique<TDatosComunes>();
    auto informes = std::make_unique<TDatosInformes>();
    auto compras = std::make_unique<TDatosCompras>();
    // Listings, layouts and the designer show their pages in the program's one preview.
    InstalarVistaPrevia(*informes);
    // "Enviar email" of the preview opens the compose window with the saved file attached.
    InstalarEnvioEmail(EnviarCorreoConAdjunto);
    auto ventas = std::make_unique<TDatosVentas>();
    auto ibventas = std::make_unique<TIBDatosVentas>();
    auto ibcompras = std::make_unique<TIBDatosCompras>();
    auto almacenes = std::make_unique<TDatosAlmacenes>();
    auto articulos = std::make_unique<TDatosArticulos>();
    auto ibarticulos = std::make_unique<TIBDatosArticulos>();
    auto cobros = std::make_unique<TDatosCobros>();
    // The invoices' amounts in words come from the amounts-in-words component.
    TDatosCobros::ImporteEnLetras = [](const QString &importe, QString &espanol, QString &frances) {
        TLetras letras;
        letras.setSeparador(text::formatSettings().decimalSeparator);
        double numero = 0;
        text::tryStrToFloat(importe, numero);
        letras.setNumero(numero);
        espanol = letras.AsString();
        letras.setNumero(numero);
        frances = letras.AsFrenchString();
    };

    setProveedorNombresStock([](QString &nombre1, QString &nombre2) {
        nombre1 = campoEmpresa("NOMBRESTOCK1");
        nombre2 = campoEmpresa("NOMBRESTOCK2");
    });

    // The report forms and what they ask of the program.
    Servicios().Cerrar = [](QWidget *formulario) { IrAtras(formulario); };
    Servicios().MostrarAyuda = [](const QString &pagina) { MostrarAyuda(pagina); };
    Servicios().AbrirDocumento = [](int tipo, int id) { AbrirDocumentoEnPrincipal(tipo, id); };
    Servicios().AbrirArticulo = [](int id) { AbrirArticuloEnPrincipal(id); };
    Servicios().GenerarFicheroEDI = &GenerarFicheroEDI;
    Servicios().LibreriaEDI = &configuracion::libreriaEdiParaMensaje;
    Servicios().ImprimirListado = [](ContratoImpresionListado &listado) {
        ImprimirConListado(listado, QApplication::activeWindow());
    };
    RegistrarInformes([](const QString &clase, std::function<QWidget *(QWidget *)> crear) {
        TRegistroFormularios::Registrar(clase, FormularioRegistrado{std::move(crear), {}});
    });

    ServiciosPrincipal servicios;
    servicios.AbrirTablas = [] { DatosComunes->AbrirTablas(); };
    servicios.SesionAbierta = [] { return DatosSesion->BaseDatosTessara->connected(); };
    servicios.CargarMonedasEmpresa = [] { CargarMonedasEmpresa(); };
    servicios.CargarPreferenciasUsuario = [] { CargarPreferenciasUsuario(); };
    servicios.NombreEmpresa = [] { return campoEmpresa("NOMBRE"); };
    servicios.UsuarioActual = [] { return textoCampo(*DatosComunes->qUsuarios, "USUARIO"); };
    servicios.AbrirdsListados = [] { Datos->AbrirdsListados(); };
    servicios.PosicionarListado = [](int tipo, int listado) {
        Datos->TipoListadoAbrir = tipo;
        Datos->ListadoAbrir = listado;
    };

    // The listings maintenance: its unlock chord's key is a setting of the installation (none: no
    // chord); closing it hands the window back to the previous form and keeps the program running.
    RegistrarFormulario<TFormMantenimientoListados>(QStringLiteral("TFormMantenimientoListados"));
    TFormMantenimientoListados::TeclaDesbloqueo = [] {
        return configuracion::leerTexto(QStringLiteral("TeclaDesbloqueoListados"));
    };
    TFormMantenimientoListados::MostrarAyuda = [](const QString &pagina) { MostrarAyuda(pagina); };
    TFormMantenimientoListados::NuevoListado = NuevoListadoMantenimiento;
    // Working copies go to the folder the program writes to.
    TFormMantenimientoListados::CarpetaPrograma = [] { return QFileInfo(configuracion::fichero()).absolutePath(); };
    TFormMantenimientoListados::Volver = [](QWidget *form) {
        const bool terminar = TerminarAlVolverSN;
        TerminarAlVolverSN = false;
        IrAtras(form);
        TerminarAlVolverSN = terminar;
    };

    // The document-layout maintenance: its help page and its " &Salir" hand the window back.
    servicios.AbrirdsFormularios = [] { DatosComunes->AbrirdsFormularios(); };
    RegistrarFormulario<TFormMantenimientoFormularios>(QStringLiteral("TFormMantenimientoFormularios"));
    TFormMantenimientoFormularios::Ayuda = [](const QString &pagina) { MostrarAyuda(pagina); };
    TFormMantenimientoFormularios::Volver = [](QWidget *form) { IrAtras(form); };

    int result = 0;
    {
        TFormPrincipalMirandel principal(servicios);
        // " Editar Listado" of the print dialog follows the listings maintenance entry of the menu.
        TFormImprimirListado::EdicionListadosPermitida = [&principal] {
            return principal.ComprobarSiElementoMenuHabilitado(principal.MantenimientoDeListados);
        };
        TFormImprimirListado::AbrirMantenimientoListados = [&principal](int tipo, int listado) {
            principal.VerMantenimientoListados(tipo, listado);
        };
        QObject::connect(&senales, &SenalesTerminacion::terminacionPedida, &principal,
                         [&principal] { TerminarPorSenal(principal); });
        principal.FormCreate(argumentos.mid(1), QApplication::applicationDirPath());
        if (!principal.TerminacionSolicitada() && !senales.Pedida())
            MostrarVentanaPrincipal(principal);
        // A signal read while start-up or the first showing ran the event loop's events found
        // no loop to end: the program ends here. Later ones end the loop.
        if (!principal.TerminacionSolicitada() && !senales.Pedida()) {
            if (enMarcha)
                QTimer::singleShot(0, &principal, enMarcha);
            result = QApplication::exec();
        }
    }
    TFormImprimirListado::EdicionListadosPermitida = nullptr;
    TFormImprimirListado::AbrirMantenimientoListados = nullptr;
    InstalarEnvioEmail(nullptr);
    // Forms go first, then the data modules, the session last.
    cobros.reset();
    ibarticulos.reset();
    articulos.reset();
    almacenes.reset();
    ibcompras.reset();
    ibventas.reset();
    ventas.reset();
    compras.reset();
    informes.reset();
    comunes.reset();
    internos.reset();
    datos.reset();
    sesion.reset();
    DatosSesion = nullptr;
    return result;
}
