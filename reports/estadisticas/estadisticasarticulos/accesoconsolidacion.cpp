/*
 * Decides whether an access level may consolidate and tells the user when it may not. Levels up to
 * 2 pass; the notice shows the level plus one, so a 3 reads as 4 against the allowed 1, 2 or 3.
 */
#include "reports/estadisticas/estadisticasarticulos/accesoconsolidacion.h"

#include "core/mensajes/mensajes.h"

bool NivelPermiteConsolidar(int nivel)
{
    return nivel <= 2;
}

QString TextoNivelInsuficiente(int nivel)
{
    return QStringLiteral("Su nivel de acceso es: ") + QString::number(nivel + 1) + QStringLiteral("\r\n")
           + QStringLiteral("Para acceder a esta opción debe entrar") + QStringLiteral("\r\n")
           + QStringLiteral("con un usuario de nivel 1, 2 o 3") + QStringLiteral("\r\n") + QStringLiteral("\r\n")
           + QStringLiteral("Consulte con su Administrador de Tessara SQL");
}

bool ComprobarNivelConsolidar(int nivel)
{
    if (NivelPermiteConsolidar(nivel))
        return true;
    MostrarAviso(TextoNivelInsuficiente(nivel));
    return false;
}
