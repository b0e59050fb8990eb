#include "shell/startup/parametroslinea.h"

#include "core/varios/varios.h"

#include <QDate>
#include <QDir>

#include <functional>
#include <optional>

namespace {

std::optional<int> aEntero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

ResultadoParametros LeerParametrosLineaComandos(const QStringList &parametros, const QString &programFolder)
{
    AnioActual = QDate::currentDate().year();
    if (parametros.isEmpty())
        return ResultadoParametros::SinParametros;

    auto parametro = [&](int numero) { return numero <= parametros.size() ? parametros.at(numero - 1) : QString(); };
    auto texto = [&](int numero, QString &destino) {
        destino = parametro(numero);
        return true;
    };
    auto entero = [&](int numero, int &destino) {
        const auto valor = aEntero(parametro(numero));
        if (!valor)
            return false;
        destino = *valor;
        return true;
    };

    // The suite's order of reading: the login name (5) comes before the user id (4).
    const std::function<bool()> pasos[] = {
        [&] { return entero(1, IdEmpresaSesion); },
        [&] { return entero(2, IdGrupoEmpresasSesion); },
        [&] { return texto(3, RutaBaseDatos); },
        [&] { return texto(5, UsuarioSesion); },
        [&] { return entero(4, IdUsuarioSesion); },
        [&] { return texto(6, PasswordSesion); },
        [&] { return texto(7, CadenaModo); },
        [&] { return entero(8, NumeroListadoInicio); },
        [&] { return entero(9, ParametroListadoInicio); },
        [&] { return texto(10, CarpetaTrabajo); },
        [&] { return texto(11, CadenaParametro11); },
        [&] { return texto(12, PasswordAdministrador); },
        [&] { return entero(13, TipoListadoMantenimientoInicio); },
        [&] { return entero(14, IdListadoMantenimientoInicio); },
    };
    ResultadoParametros resultado = ResultadoParametros::Correctos;
    for (const auto &paso : pasos) {
        if (!paso()) {
            resultado = ResultadoParametros::ErrorConversion;
            break;
        }
    }

    AsignarDerechosSesion();
    if (CarpetaTrabajo.isEmpty()) {
        CarpetaTrabajo = QDir::cleanPath(programFolder);
        if (!CarpetaTrabajo.endsWith(QLatin1Char('/')))
            CarpetaTrabajo += QLatin1Char('/');
    }
    // Parameter 11 is always replaced: only a mode text of 11 or more characters goes on.
    CadenaParametro11 = CadenaModo.size() >= 11 ? CadenaModo : QString();
    return resultado;
}
