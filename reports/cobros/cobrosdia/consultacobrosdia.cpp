/*
 * Turns the selection of the collections of the day into two things: the SQL statement that lists
 * the movements and the argument record of its print. Both rest on one static table of listing
 * kinds, from which TipoListadoDe picks the row, so the order text on the print describes the
 * ORDER BY that the statement gets. Nothing here runs a query or keeps state between calls; each
 * function works only from the selection it receives.
 */
#include "reports/cobros/cobrosdia/consultacobrosdia.h"

#include "core/modules/movimientoscobro.h"

// The position in this list is the value of TipoListado. The form fills its radio group in the
// same sequence and ArgumentosCobrosDia switches on the same numbers, so a kind that is moved or
// inserted must be moved in that switch too.
const QList<TipoListadoCobros> &TiposListadoCobros()
{
    // Every order ends with date and movement number, so the rows inside one agent, customer or
    // portfolio run chronologically.
    static const QString fechaNumero = QStringLiteral("MC.FECHAMOVIMIENTO, MC.NUMEROMOVIMIENTO");
    static const QString textoFechaNumero = QStringLiteral("Fecha Movimiento, Nº. Movimiento");
    // The last two kinds carry the same order in their code and name fields: choosing "by name"
    // changes nothing for them.
    static const QList<TipoListadoCobros> tipos = {
        {QStringLiteral("  Por Agentes"), QStringLiteral("ORDER BY AG.CODIGO, ") + fechaNumero,
         QStringLiteral("ORDER BY AG.NOMBRE, ") + fechaNumero, QStringLiteral("Cód. Agente, ") + textoFechaNumero,
         QStringLiteral("Nombre Agente, ") + textoFechaNumero, QStringLiteral("Agente")},
        {QStringLiteral("  Por Clientes"), QStringLiteral("ORDER BY C.CODIGO, B.CODIGO, ") + fechaNumero,
         QStringLiteral("ORDER BY C.NOMBRE, B.CODIGO, ") + fechaNumero,
         QStringLiteral("Cód. Cliente, Cód. Banco, ") + textoFechaNumero,
         QStringLiteral("Nombre Cliente, Cód. Banco, ") + textoFechaNumero, QStringLiteral("Cliente")},
        {QStringLiteral("  Por Cartera y Forma Pago"), QStringLiteral("ORDER BY CA.CODIGO, FP.CODIGO, ") + fechaNumero,
         QStringLiteral("ORDER BY CA.CODIGO, FP.CODIGO, ") + fechaNumero,
         QStringLiteral("Cód. Cartera, Cód. Forma Pago, ") + textoFechaNumero,
         QStringLiteral("Cód. Cartera, Cód. Forma Pago, ") + textoFechaNumero, QString()},
        {QStringLiteral("  Por Banco, Cartera y Forma Pago"),
         QStringLiteral("ORDER BY B.CODIGO, CA.CODIGO, FP.CODIGO, ") + fechaNumero,
         QStringLiteral("ORDER BY B.CODIGO, CA.CODIGO, FP.CODIGO, ") + fechaNumero,
         QStringLiteral("Cód. Banco, Cód. Cartera, Cód. Forma Pago, ") + textoFechaNumero,
         QStringLiteral("Cód. Banco, Cód. Cartera, Cód. Forma Pago, ") + textoFechaNumero, QString()},
    };
    return tipos;
}

const TipoListadoCobros &TipoListadoDe(const SeleccionCobrosDia &s)
{
    const auto &tipos = TiposListadoCobros();
    // QList::at needs a valid index, so -1 or 4 is turned into 0 here.
    return tipos.at(s.TipoListado >= 0 && s.TipoListado < tipos.size() ? s.TipoListado : 0);
}

QString TextoOrdenCobros(const SeleccionCobrosDia &s)
{
    const TipoListadoCobros &t = TipoListadoDe(s);
    // Kind 0 by name gives "Por: Nombre Agente, Fecha Movimiento, Nº. Movimiento". The form cuts
    // the "Por: " prefix off again by its length, so both places must change together.
    return QStringLiteral("Por: ") + (s.PorNombre ? t.TextoNombre : t.TextoCodigo);
}

ConsultaLineas ConsultaCobrosDia(const SeleccionCobrosDia &s)
{
    ConsultaLineas c(TextoMovimientosCobro(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    // The company condition is unconditional and opens the WHERE, so it has to be added before any
    // of the optional ranges.
    c.agregar(QStringLiteral("WHERE (MC.EMPRESA = :Empresa)"));
    c.asignar(QStringLiteral("Empresa"), s.Empresa);
    if (!s.ClientesTodos)
        c.rangoCodigos(QStringLiteral("C.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
    if (!s.BancosTodos)
        c.rangoCodigos(QStringLiteral("B.CODIGO"), QStringLiteral("ParBanco"), s.BancoDesde, s.BancoHasta);
    if (!s.CarterasTodas)
        c.rangoCodigos(QStringLiteral("CA.CODIGO"), QStringLiteral("ParCartera"), s.CarteraDesde, s.CarteraHasta);
    if (!s.AgentesTodos)
        c.rangoCodigos(QStringLiteral("AG.CODIGO"), QStringLiteral("ParAgente"), s.AgenteDesde, s.AgenteHasta);
    if (!s.FormasPagoTodas)
        c.rangoCodigos(QStringLiteral("FP.CODIGO"), QStringLiteral("ParFormaPago"), s.FormaPagoDesde,
                       s.FormaPagoHasta);
    if (!s.SeriesTodas)
        CondicionSeriesCobro(c, s.SerieFacturaDesde, s.SerieFacturaHasta);
    // Only the dates are passed on. A period whose two ends are 00:00 of the same day, as the day
    // picker gives, therefore still covers that whole day.
    c.rangoFechas(QStringLiteral("MC.FECHAMOVIMIENTO"), QStringLiteral("ParFecha"), s.FechaInicio.date(),
                  s.FechaFin.date());
    CondicionEstados(c, QStringLiteral("MC.ESTADO"), s.Tipo);
    const TipoListadoCobros &t = TipoListadoDe(s);
    // The ORDER BY must stay the last piece added, after every condition.
    c.agregar(s.PorNombre ? t.OrdenNombre : t.OrdenCodigo);
    return c;
}

ArgumentosSeleccion ArgumentosCobrosDia(const SeleccionCobrosDia &s, const QString &usuario)
{
    ArgumentosSeleccion a;
    a.Usuario = usuario;
    a.TipoOrdenacion = TextoOrdenCobros(s);
    a.FechaDesde = s.FechaInicio;
    a.FechaHasta = s.FechaFin;
    a.CodigoClienteDesde = s.ClienteDesde;
    a.CodigoClienteHasta = s.ClienteHasta;
    a.NombreClienteDesde = s.NombreClienteDesde;
    a.NombreClienteHasta = s.NombreClienteHasta;
    a.CodigoSerieDesde = s.SerieFacturaDesde;
    a.CodigoSerieHasta = s.SerieFacturaHasta;
    a.CodigoAgenteDesde = s.AgenteDesde;
    a.CodigoAgenteHasta = s.AgenteHasta;
    a.NombreAgenteDesde = s.NombreAgenteDesde;
    a.NombreAgenteHasta = s.NombreAgenteHasta;
    a.CodigoFormaPagoDesde = s.FormaPagoDesde;
    a.CodigoFormaPagoHasta = s.FormaPagoHasta;
    a.NombreFormaPagoDesde = s.NombreFormaPagoDesde;
    a.NombreFormaPagoHasta = s.NombreFormaPagoHasta;
    a.TipoListado = 251;
    a.TotalizarPorArticulo = 1;
    a.TotalizarPorFamilia = 1;
    // Case 3 stands before case 2 on purpose: the bank kind sets its own flag and then falls into
    // the portfolio and payment method flags, so kind 3 sets three flags here and kind 2 sets two.
    switch (s.TipoListado) {
    case 0:
        a.TotalizarPorAgenteCliente = 1;
        break;
    case 1:
        a.TotalizarPorTipoCliente = 1;
        break;
    case 3:
        a.TotalizarPorAsunto = 1;
        [[fallthrough]];
    case 2:
        a.TotalizarPorCartera = 1;
        a.TotalizarPorFormaPagoCliente = 1;
        break;
    default:
        break;
    }
    return a;
}
