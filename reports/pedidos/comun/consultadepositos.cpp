/*
 * Builds and checks the queries on goods in deposit, which read either deposit delivery notes or
 * warehouse movements. DesdeDepositos gives the FROM and WHERE lines of the chosen source, and
 * ConsultaDepositos adds the company, the conditions of the selection and the grouping. Both
 * sources share the aliases AR, FA and CL, which lets CondicionesDepositos serve them alike; the
 * date column differs and is passed in.
 */
#include "reports/pedidos/comun/consultadepositos.h"

// Judges by length alone: an empty text passes, and the characters are not looked at.
bool EsCodigoCliente(const QString &codigo)
{
    return codigo.size() <= DefinicionDe(Entidad::Clientes).longitud;
}

void CondicionesDepositos(ConsultaLineas &c, const SeleccionDepositos &s, const QString &columnaFecha)
{
    c.rangoFechasSalvoTodas(s.FechasTodas, columnaFecha, QStringLiteral("ParFecha"), s.FechasDesde, s.FechasHasta);
    // A listing by families leaves the article range out even when its box is not ticked.
    if (!s.PorFamilias() && !s.ArticulosTodos)
        c.rangoCodigos(QStringLiteral("AR.CODIGO"), QStringLiteral("ParArticulo"), s.ArticuloDesde, s.ArticuloHasta);
    if (!s.FamiliasTodas)
        c.rangoCodigos(QStringLiteral("FA.CODIGO"), QStringLiteral("ParFamilia"), s.FamiliaDesde, s.FamiliaHasta);
    if (!s.ClientesTodos)
        c.rangoCodigos(QStringLiteral("CL.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
}

// Returns the first error found, in the order articles, families, clients, dates; an empty text
// means the selection can run. Ranges whose "all" box is ticked are skipped, and equal dates pass.
QString ErrorSeleccionDepositos(const SeleccionDepositos &s)
{
    struct Fila
    {
        Entidad entidad;
        const char *titulo;
        bool aplicado;
        QString desde, hasta;
    };
    const Fila filas[] = {
        {Entidad::Articulos, "Artículos", !s.ArticulosTodos, s.ArticuloDesde, s.ArticuloHasta},
        {Entidad::Familias, "Familias", !s.FamiliasTodas, s.FamiliaDesde, s.FamiliaHasta},
        {Entidad::Clientes, "Clientes", !s.ClientesTodos, s.ClienteDesde, s.ClienteHasta},
    };
    for (const Fila &f : filas) {
        if (!f.aplicado)
            continue;
        const QString e = ErrorRango(DefinicionDe(f.entidad), QString::fromUtf8(f.titulo), f.desde, f.hasta);
        if (!e.isEmpty())
            return e;
    }
    if (!s.FechasTodas && s.FechasDesde > s.FechasHasta)
        return QStringLiteral("%1: la fecha 'Desde' (%2) es posterior a la fecha 'Hasta' (%3).")
            .arg(QString::fromUtf8("Fecha Albarán"), s.FechasDesde.toString(QStringLiteral("dd/MM/yyyy")),
                 s.FechasHasta.toString(QStringLiteral("dd/MM/yyyy")));
    return {};
}

// AL is the delivery note in the first source but the warehouse in the second. The LEFT JOINs keep
// articles without a family, and in the second source entries without a client, until a range on
// that code drops their nulls.
QStringList DesdeDepositos(OrigenDepositos origen)
{
    if (origen == OrigenDepositos::Albaranes)
        return {QStringLiteral("FROM LINEASALBARANDEPOSITO LD"),
                QStringLiteral("  INNER JOIN ALBARANESDEPOSITO AL ON LD.ALBARANDEPOSITO = AL.IDALBARANESDEPOSITO"),
                QStringLiteral("  INNER JOIN CLIENTES CL ON AL.CLIENTE = CL.IDCLIENTES"),
                QStringLiteral("  INNER JOIN ARTICULOS AR ON LD.ARTICULO = AR.IDARTICULOS"),
                QStringLiteral("  LEFT JOIN FAMILIASARTICULOS FA ON AR.FAMILIA = FA.IDFAMILIASARTICULOS"),
                QStringLiteral("WHERE AL.EMPRESA = :PARIDEMPRESA")};
    return {QStringLiteral("FROM LINEASPARTEALMACEN LPA"),
            QStringLiteral("  INNER JOIN PARTEALMACEN PA ON LPA.PARTEALMACEN = PA.IDPARTEALMACEN"),
            QStringLiteral("  INNER JOIN ALMACENES AL ON PA.ALMACEN = AL.IDALMACENES"),
            QStringLiteral("  INNER JOIN ARTICULOS AR ON LPA.ARTICULO = AR.IDARTICULOS"),
            QStringLiteral("  LEFT JOIN FAMILIASARTICULOS FA ON AR.FAMILIA = FA.IDFAMILIASARTICULOS"),
            QStringLiteral("  LEFT JOIN CLIENTES CL ON PA.CLIENTE = CL.IDCLIENTES"),
            QStringLiteral("WHERE PA.EMPRESA = :PARIDEMPRESA"),
            QStringLiteral("  AND AL.ALMACENDEPOSITOSN = 1")};
}

// The lines in l must come from the same source as origen, which picks the date column.
ConsultaLineas ConsultaDepositos(const QStringList &l, const SeleccionDepositos &s, OrigenDepositos origen,
                                 int empresa, const std::function<void(ConsultaLineas &)> &antes,
                                 const QStringList &agrupar)
{
    ConsultaLineas c(l);
    c.asignar(QStringLiteral("PARIDEMPRESA"), empresa);
    // Calling an empty std::function throws, so the optional step is tested first.
    if (antes)
        antes(c);
    CondicionesDepositos(c, s, origen == OrigenDepositos::Albaranes ? QStringLiteral("AL.FECHAALBARAN")
                                                                    : QStringLiteral("PA.FECHA"));
    // Grouping goes last because SQL wants GROUP BY after the WHERE conditions.
    c.agregar(agrupar);
    return c;
}
