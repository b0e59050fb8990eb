#include "controls/common/eventpump.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/words/tletras.h"
#include "core/data/obtenertextocampo.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/datosempresa.h"
#include "core/modules/preferenciasusuario.h"
#include "core/modules/tdatos.h"
#include "core/modules/tdatosalmacenes.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinternos.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tibdatosventas.h"
#include "core/session/tdatossesion.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/text/formatsettings.h"
#include "platform/text/numberformat.h"
#include "shell/host/configuracionprograma.h"
#include "shell/principal/tformprincipalmirandel.h"
#include "shell/principal/tmihintwindow.h"
#include "shell/startup/aplicacion.h"
#include "shell/startup/ventanaprogreso.h"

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

} // namespace

int main(int argc, char *argv[])
{
    // Dates are read by the million: the time zone is looked up once, not per value.
    text::pinTimeZone();
    TAplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirandel"));
    InstalarMiHint(app);
    setManejadorExcepcionCampo([](std::exception_ptr error) { TratarExcepcion(error); });
    // Long fetches give the event loop a turn so that the busy bar keeps moving.
    data::IBCustomDataSet::setFetchHook([pump = std::make_shared<EventPump>()] { pump->poll(); });

    // The data modules live until the program ends, the session first; each sets its global.
    TDatosSesion::UsuarioAdministrador = configuracion::usuarioAdministrador();
    TDatosSesion::CrearProgresoImportacion = [] { return std::make_unique<VentanaProgresoImportacion>(); };
    auto sesion = std::make_unique<TDatosSesion>();
    DatosSesion = sesion.get();
    auto datos = std::make_unique<TDatos>();
    auto internos = std::make_unique<TDatosInternos>();
    auto comunes = std::make_unique<TDatosComunes>();
    // (the report engine's module and the purchases module take their places here)
    auto ventas = std::make_unique<TDatosVentas>();
    auto ibventas = std::make_unique<TIBDatosVentas>();
    auto almacenes = std::make_unique<TDatosAlmacenes>();
    // (the articles modules take their places here)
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

    ServiciosPrincipal servicios;
    servicios.AbrirTablas = [] { DatosComunes->AbrirTablas(); };
    servicios.CargarMonedasEmpresa = [] { CargarMonedasEmpresa(); };
    servicios.CargarPreferenciasUsuario = [] { CargarPreferenciasUsuario(); };
    servicios.NombreEmpresa = [] { return campoEmpresa("NOMBRE"); };
    servicios.UsuarioActual = [] { return textoCampo(*DatosComunes->qUsuarios, "USUARIO"); };
    servicios.AbrirdsListados = [] { Datos->AbrirdsListados(); };
    servicios.PosicionarListado = [](int tipo, int listado) {
        Datos->TipoListadoAbrir = tipo;
        Datos->ListadoAbrir = listado;
    };

    int result = 0;
    {
        TFormPrincipalMirandel principal(servicios);
        principal.FormCreate(QApplication::arguments().mid(1), QApplication::applicationDirPath());
        if (!principal.TerminacionSolicitada()) {
            principal.showMaximized();
            result = QApplication::exec();
        }
    }
    // Forms go first, then the data modules, the session last.
    cobros.reset();
    almacenes.reset();
    ibventas.reset();
    ventas.reset();
    comunes.reset();
    internos.reset();
    datos.reset();
    sesion.reset();
    DatosSesion = nullptr;
    return result;
}
