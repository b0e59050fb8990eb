#include "controls/eventpump.h"
#include "core/data/obtenertextocampo.h"
#include "core/session/tdatossesion.h"
#include "host/configuracionprograma.h"
#include "mensajes/mensajes.h"
#include "principal/tformprincipalmirandel.h"
#include "principal/tmihintwindow.h"
#include "sqldata/ibcustomdataset.h"
#include "startup/aplicacion.h"
#include "text/formatsettings.h"
#include "varios/varios.h"

#include <memory>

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

    // The data modules live until the program ends; the session comes first.
    TDatosSesion::UsuarioAdministrador = configuracion::usuarioAdministrador();
    auto sesion = std::make_unique<TDatosSesion>();
    DatosSesion = sesion.get();

    ServiciosPrincipal servicios;
    QString nombreEmpresa;
    servicios.AbrirTablas = [&] {
        try {
            DatosSesion->AbrirBaseDatosTessara(RutaBaseDatos, UsuarioSesion, PasswordSesion);
            TqnIBQuery empresa;
            empresa.setDatabase(DatosSesion->BaseDatosTessara);
            empresa.setSql(QStringLiteral("select NOMBRE from EMPRESAS where IDEMPRESAS = :Empresa"));
            empresa.setParam(QStringLiteral("Empresa"), IdEmpresaSesion);
            empresa.open();
            nombreEmpresa = empresa.fieldByName(QStringLiteral("NOMBRE"))->asString().trimmed();
        } catch (...) {
            try {
                MostrarErrorBaseDatos(std::current_exception());
            } catch (const EAbortoSilencioso &) {
            }
        }
    };
    servicios.NombreEmpresa = [&] { return nombreEmpresa; };

    TFormPrincipalMirandel principal(servicios);
    principal.FormCreate(QApplication::arguments().mid(1), QApplication::applicationDirPath());
    if (principal.TerminacionSolicitada())
        return 0;
    principal.showMaximized();
    const int result = QApplication::exec();
    DatosSesion = nullptr;
    return result;
}
