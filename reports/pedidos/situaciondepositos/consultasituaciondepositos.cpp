#include "reports/pedidos/situaciondepositos/consultasituaciondepositos.h"

namespace {

const char *const kSumasDepositos =
    "  SUM(LD.CANTIDADSTOCK1) AS CANTIDADSTOCK1, SUM(LD.CANTIDADSTOCK2) AS CANTIDADSTOCK2,\n"
    "  SUM(LD.CANTIDAD_PREASIGNADA) AS CANTIDAD_PREASIGNADA, SUM(LD.CANTIDAD_USADA) AS CANTIDAD_USADA,\n"
    "  SUM(LD.CANTIDAD_DISPONIBLE) AS CANTIDAD_DISPONIBLE, SUM(LD.IMPORTELINEA) AS IMPORTELINEA,\n"
    "  SUM(LD.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTE";

// The customer the statement is about. A code longer than the customer codes (the title of a
// fixed column of the quadrant) is no customer's: it matches no row and is never bound.
void condicionCliente(QStringList &l, const QString &codigoCliente)
{
    l << (EsCodigoCliente(codigoCliente) ? QStringLiteral("  AND CL.CODIGO = :PARCODIGOCLIENTE")
                                         : QStringLiteral("  AND 1 = 0"));
}

void asignarCliente(ConsultaLineas &c, const QString &codigoCliente)
{
    if (EsCodigoCliente(codigoCliente))
        c.asignar(QStringLiteral("PARCODIGOCLIENTE"), codigoCliente);
}

} // namespace

bool EsCodigoCliente(const QString &codigo)
{
    return codigo.size() <= DefinicionDe(Entidad::Clientes).longitud;
}

void CondicionesDepositos(ConsultaLineas &c, const SeleccionDepositos &s, const QString &columnaFecha)
{
    c.rangoFechasSalvoTodas(s.FechasTodas, columnaFecha, QStringLiteral("ParFecha"), s.FechasDesde, s.FechasHasta);
    if (!s.PorFamilias() && !s.ArticulosTodos)
        c.rangoCodigos(QStringLiteral("AR.CODIGO"), QStringLiteral("ParArticulo"), s.ArticuloDesde, s.ArticuloHasta);
    if (!s.FamiliasTodas)
        c.rangoCodigos(QStringLiteral("FA.CODIGO"), QStringLiteral("ParFamilia"), s.FamiliaDesde, s.FamiliaHasta);
    if (!s.ClientesTodos)
        c.rangoCodigos(QStringLiteral("CL.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
}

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

ConsultaLineas ConsultaDepositosCliente(const SeleccionDepositos &s, const QString &codigoCliente, int empresa)
{
    QStringList l;
    if (s.PorFamilias())
        l << QStringLiteral("SELECT CL.CODIGO AS CODIGOCLIENTE, CL.NOMBRE AS NOMBRECLIENTE, AR.FAMILIA,")
          << QStringLiteral("  FA.CODIGO AS CODIGO, FA.NOMBRE AS NOMBRE, MIN(AR.DOBLESTOCK) AS DOBLESTOCK,")
          << QStringLiteral("  MIN(AR.UNIDADMEDIDAVENTAS) AS UNIDADMEDIDAVENTAS,");
    else
        l << QStringLiteral("SELECT CL.CODIGO AS CODIGOCLIENTE, CL.NOMBRE AS NOMBRECLIENTE, LD.ARTICULO,")
          << QStringLiteral("  AR.CODIGO AS CODIGO, LD.DESCRIPCION AS NOMBRE, AR.DOBLESTOCK, AR.UNIDADMEDIDAVENTAS,")
          << QStringLiteral("  AR.FAMILIA, FA.CODIGO AS CODIGOFAMILIA, FA.NOMBRE AS NOMBREFAMILIA,");
    l << QString::fromLatin1(kSumasDepositos).split(QLatin1Char('\n'))
      << QStringLiteral("FROM LINEASALBARANDEPOSITO LD")
      << QStringLiteral("  INNER JOIN ALBARANESDEPOSITO AL ON LD.ALBARANDEPOSITO = AL.IDALBARANESDEPOSITO")
      << QStringLiteral("  INNER JOIN CLIENTES CL ON AL.CLIENTE = CL.IDCLIENTES")
      << QStringLiteral("  INNER JOIN ARTICULOS AR ON LD.ARTICULO = AR.IDARTICULOS")
      << QStringLiteral("  LEFT JOIN FAMILIASARTICULOS FA ON AR.FAMILIA = FA.IDFAMILIASARTICULOS")
      << QStringLiteral("WHERE AL.EMPRESA = :PARIDEMPRESA");
    condicionCliente(l, codigoCliente);
    ConsultaLineas c(l);
    c.asignar(QStringLiteral("PARIDEMPRESA"), empresa);
    asignarCliente(c, codigoCliente);
    CondicionesDepositos(c, s, QStringLiteral("AL.FECHAALBARAN"));
    if (s.PorFamilias())
        c.agregar({QStringLiteral("GROUP BY CL.CODIGO, CL.NOMBRE, AR.FAMILIA, FA.CODIGO, FA.NOMBRE"),
                   QStringLiteral("ORDER BY FA.CODIGO")});
    else
        // The names of one article in a fixed order.
        c.agregar({QStringLiteral("GROUP BY CL.CODIGO, CL.NOMBRE, LD.ARTICULO, AR.CODIGO, LD.DESCRIPCION, AR.DOBLESTOCK,"),
                   QStringLiteral("  AR.FAMILIA, AR.UNIDADMEDIDAVENTAS, FA.CODIGO, FA.NOMBRE"),
                   QStringLiteral("ORDER BY AR.CODIGO, LD.DESCRIPCION")});
    return c;
}

ConsultaLineas ConsultaPartesCliente(const SeleccionDepositos &s, const QString &codigoCliente, int empresa)
{
    QStringList l;
    if (s.PorFamilias())
        l << QStringLiteral("SELECT CL.CODIGO AS CODIGOCLIENTE, CL.NOMBRE AS NOMBRECLIENTE, AR.FAMILIA,")
          << QStringLiteral("  FA.CODIGO AS CODIGO, FA.NOMBRE AS NOMBRE, MIN(AR.DOBLESTOCK) AS DOBLESTOCK,")
          << QStringLiteral("  MIN(AR.UNIDADMEDIDAVENTAS) AS UNIDADMEDIDAVENTAS, MIN(AR.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTE,");
    else
        l << QStringLiteral("SELECT CL.CODIGO AS CODIGOCLIENTE, CL.NOMBRE AS NOMBRECLIENTE, LPA.ARTICULO,")
          << QStringLiteral("  AR.NOMBRE AS NOMBRE, AR.CODIGO AS CODIGO, AR.DOBLESTOCK, AR.UNIDADMEDIDAVENTAS,")
          << QStringLiteral("  AR.PRECIOMEDIOCOSTE, AR.FAMILIA, FA.CODIGO AS CODIGOFAMILIA, FA.NOMBRE AS NOMBREFAMILIA,");
    l << QStringLiteral("  SUM(LPA.CANTIDADSTOCK1) AS CANTIDADSTOCK1, SUM(LPA.CANTIDADSTOCK2) AS CANTIDADSTOCK2")
      << QStringLiteral("FROM LINEASPARTEALMACEN LPA")
      << QStringLiteral("  INNER JOIN PARTEALMACEN PA ON LPA.PARTEALMACEN = PA.IDPARTEALMACEN")
      << QStringLiteral("  INNER JOIN ALMACENES AL ON PA.ALMACEN = AL.IDALMACENES")
      << QStringLiteral("  INNER JOIN ARTICULOS AR ON LPA.ARTICULO = AR.IDARTICULOS")
      << QStringLiteral("  LEFT JOIN FAMILIASARTICULOS FA ON AR.FAMILIA = FA.IDFAMILIASARTICULOS")
      << QStringLiteral("  LEFT JOIN CLIENTES CL ON PA.CLIENTE = CL.IDCLIENTES")
      << QStringLiteral("WHERE PA.EMPRESA = :PARIDEMPRESA")
      << QStringLiteral("  AND AL.ALMACENDEPOSITOSN = 1")
      << QStringLiteral("  AND PA.TIPOMOVIMIENTO = 'S'");
    condicionCliente(l, codigoCliente);
    ConsultaLineas c(l);
    c.asignar(QStringLiteral("PARIDEMPRESA"), empresa);
    asignarCliente(c, codigoCliente);
    CondicionesDepositos(c, s, QStringLiteral("PA.FECHA"));
    if (s.PorFamilias())
        c.agregar({QStringLiteral("GROUP BY CL.CODIGO, CL.NOMBRE, AR.FAMILIA, FA.CODIGO, FA.NOMBRE"),
                   QStringLiteral("ORDER BY FA.CODIGO")});
    else
        c.agregar({QStringLiteral("GROUP BY CL.CODIGO, CL.NOMBRE, LPA.ARTICULO, AR.NOMBRE, AR.CODIGO, AR.DOBLESTOCK,"),
                   QStringLiteral("  AR.PRECIOMEDIOCOSTE, AR.FAMILIA, AR.UNIDADMEDIDAVENTAS, FA.CODIGO, FA.NOMBRE"),
                   QStringLiteral("ORDER BY AR.CODIGO")});
    return c;
}
