/*
 * Builds the header and totals statements of the order summary from two given SQL texts, and fills
 * the record for its print. Each text is kept up to its WHERE line, and one function then writes
 * the conditions for both, taking those on dates, reference, situation and own documents from the
 * helpers of the lines statements. The captions of the two situation choices are looked up by the
 * same item numbers that select the conditions, so switches and text tables must change together.
 */
#include "reports/pedidos/resumenpedidos/consultaresumenpedidos.h"

#include "core/modules/tdatosinformes.h"
#include "reports/pedidos/resumenpedidos/consultalineaspedidos.h"
#include "reports/pedidos/resumenpedidos/listadopedidos.h"

#include <iterator>

void CondicionesCabecerasPedidos(ConsultaLineas &c, const SeleccionResumenPedidos &s)
{
    c.rangoCodigos(QStringLiteral("SERIESDOCUMENTOS.CODIGO"), QStringLiteral("ParSerie"), s.SerieDesde, s.SerieHasta);
    c.rangoNumeros(QStringLiteral("PEDIDOSVENTA.NUMERO"), QStringLiteral("ParPedido"), s.PedidoDesde(), s.PedidoHasta());
    c.rangoCodigos(QStringLiteral("AgentesVenta.CODIGO"), QStringLiteral("ParAgente"), s.AgenteDesde, s.AgenteHasta);
    c.rangoCodigos(QStringLiteral("FormasPago.Codigo"), QStringLiteral("ParFormaPago"), s.FormaPagoDesde,
                   s.FormaPagoHasta);
    c.rangoCodigos(QStringLiteral("Carteras.CODIGO"), QStringLiteral("ParCartera"), s.CarteraDesde, s.CarteraHasta);
    c.rangoCodigos(QStringLiteral("Asuntos.CODIGO"), QStringLiteral("ParAsunto"), s.AsuntoDesde, s.AsuntoHasta);
    c.rangoCodigos(QStringLiteral("Almacenes.CODIGO"), QStringLiteral("ParAlmacen"), s.AlmacenDesde, s.AlmacenHasta);
    c.rangoCodigos(QStringLiteral("Clientes.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
    c.rangoCodigos(QStringLiteral("Rutas.CODIGO"), QStringLiteral("ParRuta"), s.RutaDesde, s.RutaHasta);
    // With the zones' box ticked no zone condition is added, whatever the zone fields hold.
    if (!s.ZonasTodas)
        c.rangoCodigos(QStringLiteral("ZONAS.CODIGO"), QStringLiteral("ParZona"), s.ZonaDesde, s.ZonaHasta);
    c.rangoCodigos(QStringLiteral("GRUPOSCLIENTES.CODIGO"), QStringLiteral("ParGrupoCliente"), s.GrupoClienteDesde,
                   s.GrupoClienteHasta);
    CondicionesFechasPedidos(c, s);
    CondicionReferenciaPedidos(c, s);
    // False gives the header form, where pending means state 'P' and no line quantity is named.
    CondicionSituacionPedidos(c, s.Situacion, false);
    // Item numbers as in TextoSituacionPedidos: 1 takes 'A' or 'L' and prints as Listo para
    // Entrega. ESTADO2 is a separate column from ESTADO, so this 'R' is not the part-served 'R' of
    // the situation. 0 and unknown numbers add nothing.
    switch (s.Estado) {
    case 1: c.agregar(QStringLiteral("AND ((PEDIDOSVENTA.ESTADO2 = 'A') OR (PEDIDOSVENTA.ESTADO2 = 'L'))")); break;
    case 2: c.agregar(QStringLiteral("AND (PEDIDOSVENTA.ESTADO2 = 'T')")); break;
    case 3: c.agregar(QStringLiteral("AND (PEDIDOSVENTA.ESTADO2 = 'R')")); break;
    case 4: c.agregar(QStringLiteral("AND (PEDIDOSVENTA.ESTADO2 = 'M')")); break;
    default: break;
    }
    CondicionDocumentosPropios(c, s);
}

ConsultasResultado ConsultasCabecerasPedidos(const SeleccionResumenPedidos &s, int empresa,
                                             const QStringList &textoCabeceras, const QStringList &textoTotales)
{
    ConsultasResultado r;
    r.filas = ConsultaLineas(textoCabeceras);
    r.totales = ConsultaLineas(textoTotales);
    // Without a WHERE line the AND conditions would have nothing to continue, so the result goes
    // back before any condition or value is added. Callers must look at valida before using it.
    if (!r.filas.conservarHastaWhere() || !r.totales.conservarHastaWhere()) {
        r.valida = false;
        return r;
    }
    // Only the company's value is set here, not its condition, so the kept WHERE line has to name
    // :ParEmpresa itself.
    for (ConsultaLineas *c : {&r.totales, &r.filas}) {
        c->asignar(QStringLiteral("ParEmpresa"), empresa);
        CondicionesCabecerasPedidos(*c, s);
    }
    if (!s.OrderBy.isEmpty())
        r.filas.agregar(s.OrderBy);
    return r;
}

QString TextoPedidos(int situacion)
{
    static const char *const textos[] = {"Todos",       "Pendientes", "Servidos", "Par. Servidos",
                                         "Cancelados",  "En Montaje", "Servidos o Par. Servidos"};
    // Position 3 gives "Tipo Documento: Par. Servidos"; -1 or 7 gives an empty text, without the
    // prefix.
    if (situacion < 0 || situacion >= int(std::size(textos)))
        return {};
    return QStringLiteral("Tipo Documento: ") + QString::fromUtf8(textos[situacion]);
}

QString TextoSituacionPedidos(int estado)
{
    static const char *const textos[] = {"Todos", "Listo para Entrega", "Retenido por PVP", "Retenido", "En Montaje"};
    if (estado < 0 || estado >= int(std::size(textos)))
        return {};
    return QStringLiteral("Estado: ") + QString::fromUtf8(textos[estado]);
}

ArgumentosSeleccion ArgumentosResumenPedidos(const SeleccionResumenPedidos &s, const ListadoPedidos &listado,
                                             const QString &ordenadoPor, const QString &usuario)
{
    ArgumentosSeleccion a;
    a.FechaEntregaDesde = s.FechasEntregaDesde.startOfDay();
    // The to dates also become the start of their day, so they name the day and do not reach its
    // end.
    a.FechaEntregaHasta = s.FechasEntregaHasta.startOfDay();
    a.FechasPreparacionCargaDesde = s.FechasPreparacionCargaDesde.startOfDay();
    a.FechasPreparacionCargaHasta = s.FechasPreparacionCargaHasta.startOfDay();
    a.FechaDesde = s.FechasDesde.startOfDay();
    a.FechaHasta = s.FechasHasta.startOfDay();
    a.Pedidos = TextoPedidos(s.Situacion);
    a.Situacion = TextoSituacionPedidos(s.Estado);
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + ordenadoPor;
    a.Usuario = usuario;
    // Copied before the clears below, which blank fields of the same record; in the reverse order
    // the copy could fill them again.
    CopiarRangosSeleccion(s, a);
    // The agent prints by its from end only; banks and tariffs are not ranges of this report.
    a.CodigoAgenteHasta.clear();
    a.NombreAgenteHasta.clear();
    a.CodigoBancoDesde.clear();
    a.CodigoBancoHasta.clear();
    a.NombreBancoDesde.clear();
    a.NombreBancoHasta.clear();
    a.CodigoTarifaDesde.clear();
    a.CodigoTarifaHasta.clear();
    a.NombreTarifaDesde.clear();
    a.NombreTarifaHasta.clear();
    a.TipoListado = listado.Codigo;
    a.NumeroDesde = NumeroDocumentoListado(s.PedidoDesde());
    a.NumeroHasta = NumeroDocumentoListado(s.PedidoHasta());
    const TotalizarPedidos &f = listado.Flags;
    a.TotalizarPorActividad = f.Actividad;
    a.TotalizarPorGrupoFamilia = f.GrupoFamilia;
    a.TotalizarPorRutaCliente = f.RutaCliente;
    a.TotalizarPorFormaPagoCliente = f.FormaPagoCliente;
    a.TotalizarPorAlmacen = f.Almacen;
    a.TotalizarPorAsunto = f.Asunto;
    a.TotalizarPorCartera = f.Cartera;
    a.TotalizarPorReferencia = f.Referencia;
    // Family and article totals are on for every listing, while the flags above follow the chosen
    // one.
    a.TotalizarPorFamilia = 1;
    a.TotalizarPorArticulo = 1;
    return a;
}
