/*
 * Gives the sales delivery-note reports their shared steps: the session's document rights, the
 * rebuilding of the row and totals statements, and the arguments of the print. Callers of
 * DesdeTextos must check valida before they use the statements.
 */
#include "reports/comun/albaranesventa.h"

#include "core/modules/tdatosinformes.h"
#include "core/varios/varios.h"

namespace albaranesventa {

DocumentosSesion DocumentosSesion::Actual()
{
    return {SoloDocumentosUsuarioSN, SoloDocumentosAgenteSN, IdUsuarioSesion, IdAgenteUsuario};
}

void DesdeTextos(ConsultasResultado &r, const QStringList &textoFilas, const QStringList &textoTotales,
                 const std::function<void(ConsultaLineas &c, bool filas)> &condiciones, const QString &orden)
{
    r.filas = ConsultaLineas(textoFilas);
    r.totales = ConsultaLineas(textoTotales);
    // The test stops at the first failure, so the totals text may still be uncut when valida is
    // false.
    r.valida = r.filas.conservarHastaWhere() && r.totales.conservarHastaWhere();
    if (!r.valida)
        return;
    condiciones(r.filas, true);
    // The order line closes the rows' statement, so all their conditions must already be in.
    r.filas.agregar(orden);
    condiciones(r.totales, false);
}

ArgumentosSeleccion Argumentos(const RangosSeleccion &s, Facturacion facturacion, const QString &ordenadoPor,
                               QDate desde, QDate hasta)
{
    ArgumentosSeleccion a;
    CopiarRangosSeleccion(s, a);
    a.Albaranes = facturacion == Facturacion::SinFacturar  ? QStringLiteral("Albaranes: Sin Facturar")
                  : facturacion == Facturacion::Facturados ? QStringLiteral("Albaranes: Facturados")
                                                           : QStringLiteral("Albaranes: Todos");
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + ordenadoPor;
    a.Usuario = UsuarioSesion;
    // Both dates go in as the first moment of their day.
    a.FechaDesde = desde.startOfDay();
    a.FechaHasta = hasta.startOfDay();
    a.NumeroDesde = NumeroDocumentoListado(s.AlbaranDesde);
    a.NumeroHasta = NumeroDocumentoListado(s.AlbaranHasta);
    return a;
}

} // namespace albaranesventa
