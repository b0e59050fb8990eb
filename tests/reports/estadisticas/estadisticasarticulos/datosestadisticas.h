#pragma once

#include <QStringList>

// What the statistics tests add to their copy of the sample database, so that every join of the
// common statement meets a missing item: customer 0000003 of group 1 (note 5 of company 1)
// without a zone, note 4 without a route, a secondary agent "02" on note 1 (its main agent is
// "01"), and the last line of note 7 turned into a return (negative quantities and amounts).
inline QStringList SentenciasDatosEstadisticas()
{
    return {QStringLiteral("UPDATE CLIENTES SET ZONA = NULL WHERE IDCLIENTES = 3"),
            QStringLiteral("UPDATE ALBARANESVENTA SET RUTA = NULL WHERE IDALBARANESVENTA = 4"),
            QStringLiteral("INSERT INTO AGENTESALBARANESVENTA (ALBARANVENTA, AGENTEVENTA, AGENTEPRINCIPAL) "
                           "VALUES (1, 2, 0)"),
            QStringLiteral("UPDATE LINEASALBARANVENTA SET CANTIDADSTOCK1 = -CANTIDADSTOCK1, "
                           "CANTIDADSTOCK2 = -CANTIDADSTOCK2, IMPORTELINEA = -IMPORTELINEA, "
                           "IMPORTEBRUTO = -IMPORTEBRUTO, IMPORTEDESCUENTOS = -IMPORTEDESCUENTOS "
                           "WHERE IDLINEASALBARANVENTA = (SELECT MAX(IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA "
                           "WHERE ALBARANVENTA = 7)")};
}
