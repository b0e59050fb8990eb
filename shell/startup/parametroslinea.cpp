/*
 * Turns the positional command-line parameters into the session's global variables and words the
 * message for one that cannot be read. Reading follows a table of steps and stops at the first
 * integer that fails, reporting its number. Session rights and the default working folder are
 * settled after the loop, whether or not it failed.
 */
#include "shell/startup/parametroslinea.h"

#include "core/varios/varios.h"

#include <QDate>
#include <QDir>

#include <functional>
#include <iterator>
#include <optional>

namespace {

std::optional<int> aEntero(const QString &text)
{
    // Empty text, trailing letters and values beyond the int range all give nullopt, so zero is
    // returned only when it was really written.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString TextoErrorParametros(const QStringList &parametros, int erroneo)
{
    static const char *const kNombres[] = {"la empresa",
                                           "el grupo de empresas",
                                           "la base de datos",
                                           "el usuario",
                                           "el nombre de acceso del usuario",
                                           "la contraseña del usuario",
                                           "el modo",
                                           "el número del listado",
                                           "el parámetro del listado",
                                           "la carpeta de trabajo",
                                           "el texto de la importación de listados",
                                           "la contraseña del administrador",
                                           "el tipo de listado del mantenimiento",
                                           "el listado del mantenimiento"};
    const QString nombre = erroneo >= 1 && erroneo <= int(std::size(kNombres))
                               ? QString::fromUtf8(kNombres[erroneo - 1])
                               : QString();
    // The number counts from 1 and must not be lower. The size test comes first so that at() is
    // not reached beyond the list: with 3 parameters, 8 is reported as missing, while a present
    // "x" is reported as not an integer.
    const bool falta = erroneo > parametros.size() || parametros.at(erroneo - 1).trimmed().isEmpty();
    return QStringLiteral("Error Al Cargar los Parámetros\n")
           + (falta ? QStringLiteral("Falta el parámetro %1 (%2).") : QStringLiteral("El parámetro %1 (%2) no es un número entero."))
                 .arg(erroneo)
                 .arg(nombre);
}

ResultadoParametros LeerParametrosLineaComandos(const QStringList &parametros, const QString &programFolder, int *erroneo)
{
    AnioActual = QDate::currentDate().year();
    // Without parameters only the year has been set; the other globals keep their values and the
    // session rights are not assigned.
    if (parametros.isEmpty())
        return ResultadoParametros::SinParametros;

    auto parametro = [&](int numero) { return numero <= parametros.size() ? parametros.at(numero - 1) : QString(); };
    // A text step cannot fail: an absent parameter just leaves the destination empty.
    auto texto = [&](int numero, QString &destino) {
        destino = parametro(numero);
        return true;
    };
    auto entero = [&](int numero, int &destino) {
        const auto valor = aEntero(parametro(numero));
        // On failure the destination keeps its former value.
        if (!valor)
            return false;
        destino = *valor;
        return true;
    };

    // The suite's order of reading: the login name (5) comes before the user id (4).
    const std::pair<int, std::function<bool()>> pasos[] = {
        {1, [&] { return entero(1, IdEmpresaSesion); }},
        {2, [&] { return entero(2, IdGrupoEmpresasSesion); }},
        {3, [&] { return texto(3, RutaBaseDatos); }},
        {5, [&] { return texto(5, UsuarioSesion); }},
        {4, [&] { return entero(4, IdUsuarioSesion); }},
        {6, [&] { return texto(6, PasswordSesion); }},
        {7, [&] { return texto(7, CadenaModo); }},
        {8, [&] { return entero(8, NumeroListadoInicio); }},
        {9, [&] { return entero(9, ParametroListadoInicio); }},
        {10, [&] { return texto(10, CarpetaTrabajo); }},
        {11, [&] { return texto(11, CadenaParametro11); }},
        {12, [&] { return texto(12, PasswordAdministrador); }},
        {13, [&] { return entero(13, TipoListadoMantenimientoInicio); }},
        {14, [&] { return entero(14, IdListadoMantenimientoInicio); }},
    };
    ResultadoParametros resultado = ResultadoParametros::Correctos;
    // Globals filled before a failure stay filled and later ones are untouched. Given just "1",
    // "2" and "x.fdb", steps 1 to 3 succeed, 5 leaves the login name empty, and 4 stops the loop
    // with erroneo set to 4.
    for (const auto &[numero, paso] : pasos) {
        if (!paso()) {
            resultado = ResultadoParametros::ErrorConversion;
            if (erroneo)
                *erroneo = numero;
            break;
        }
    }

    AsignarDerechosSesion();
    if (CarpetaTrabajo.isEmpty()) {
        CarpetaTrabajo = QDir::cleanPath(programFolder);
        // cleanPath drops a trailing slash except on the root, so "/opt/app/" gets its slash back
        // and "/" is not doubled. A folder given as parameter 10 is kept exactly as written.
        if (!CarpetaTrabajo.endsWith(QLatin1Char('/')))
            CarpetaTrabajo += QLatin1Char('/');
    }
    // Parameter 11 is always replaced: only a mode text of 11 or more characters goes on.
    CadenaParametro11 = CadenaModo.size() >= 11 ? CadenaModo : QString();
    return resultado;
}
