/*
 * Starts the listings importer as a separate process and hands it the session on its command line.
 * EjecutarImportadorListados checks the configured path, gathers the arguments and calls the
 * launcher; both the source of the session values and the launcher can be replaced through the two
 * global functions, and an empty one falls back to the built-in behaviour.
 */
#include "shell/host/programaexterno.h"

#include "shell/host/configuracionprograma.h"

#include "core/varios/varios.h"
#include "platform/log/registro.h"

#include <QFileInfo>
#include <QProcess>

namespace {

std::function<DatosSesionExterna()> g_origen;
LanzadorProceso g_lanzador;

DatosSesionExterna desdeGlobales()
{
    DatosSesionExterna datos;
    datos.idEmpresa = IdEmpresaSesion;
    datos.idGrupoEmpresas = IdGrupoEmpresasSesion;
    datos.rutaBaseDatos = RutaBaseDatos;
    datos.idUsuario = IdUsuarioSesion;
    datos.usuario = UsuarioSesion;
    datos.password = PasswordSesion;
    datos.cadenaParametro11 = CadenaParametro11;
    return datos;
}

bool lanzarReal(const QString &programa, const QStringList &argumentos, const QString &carpeta)
{
    // True means only that the process was started; how it ends is not known here.
    return QProcess::startDetached(programa, argumentos, carpeta);
}

} // namespace

void InstalarDatosSesionExterna(std::function<DatosSesionExterna()> origen) { g_origen = std::move(origen); }

QStringList ParametrosProgramaExterno()
{
    // Read afresh for each launch, so a change of company or user reaches the next one.
    const DatosSesionExterna d = g_origen ? g_origen() : desdeGlobales();
    // The importer tells the values apart by position, so an empty one still keeps its place in
    // the list.
    return {QString::number(d.idEmpresa), QString::number(d.idGrupoEmpresas), d.rutaBaseDatos,
            QString::number(d.idUsuario), d.usuario, d.password, d.cadenaParametro11};
}

void InstalarLanzadorProceso(LanzadorProceso lanzador) { g_lanzador = std::move(lanzador); }

bool EjecutarImportadorListados()
{
    const QString programa = configuracion::rutaImportadorListados();
    if (programa.isEmpty())
        return false;
    const QFileInfo info(programa);
    if (!info.isFile() || !info.isExecutable()) {
        registro::escribir(QStringLiteral("No se encuentra el importador de listados: %1").arg(programa));
        return false;
    }
    // The conditional yields a copy that the reference keeps alive until the function ends.
    const LanzadorProceso &lanzar = g_lanzador ? g_lanzador : LanzadorProceso(lanzarReal);
    const bool iniciado = lanzar(programa, ParametrosProgramaExterno(), configuracion::carpetaPrograma());
    if (!iniciado)
        registro::escribir(QStringLiteral("No se pudo iniciar el importador de listados: %1").arg(programa));
    return iniciado;
}
