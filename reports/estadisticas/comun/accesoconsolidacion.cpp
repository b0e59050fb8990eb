/*
 * Decides whether an access level may consolidate companies and builds the Spanish texts that go
 * with that rule. ComprobarNivelConsolidar runs the test first and shows the notice only on a
 * refusal, so its caller just has to stop on false.
 */
#include "reports/estadisticas/comun/accesoconsolidacion.h"

#include "core/mensajes/mensajes.h"

bool NivelPermiteConsolidar(int nivel)
{
    return nivel <= 2;
}

QString TextoNivelInsuficiente(int nivel)
{
    // Levels count from 0 inside and from 1 on screen, so a refused level 3 reads as 4.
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

QString TextoAyudaConsolidar()
{
    return QStringLiteral("\r\n\r\n\r\nSi marca esta opción obtendrá un listado totalizado\r\nde todas las empresas que "
                          "pertenecen al mismo grupo.\r\n\r\nSolo pueden utilizar esta opción los usuarios de nivel 1, "
                          "2 y 3.\r\nConsulte con su Administrador de Tessara SQL.");
}
