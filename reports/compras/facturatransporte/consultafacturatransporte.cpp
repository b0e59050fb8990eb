/*
 * Builds the statement of the transport invoice listing and the tables its form offers for
 * filtering and ordering. The statement starts from a fixed text ending in an open WHERE line; the
 * article type, code ranges, document numbers, dates and invoicing state then add their
 * conditions, and the ORDER BY line closes it. The caption lists follow the order of the enums,
 * and the ordering table pairs the shared purchase captions with the columns declared for this
 * report.
 */
#include "reports/compras/facturatransporte/consultafacturatransporte.h"

#include "reports/compras/comun/listadocompras.h"
#include "reports/comun/columnasdeclaradas.h"

namespace {

// The statement up to its WHERE line: every line of the company's purchase delivery notes (a
// note without lines as one row), the warehouse being the line's own.
QStringList texto()
{
    // The outer joins keep a delivery note that has no lines, or a line whose article, family or
    // warehouse is missing; an inner join would drop those rows. The text must end with the WHERE
    // line, because the conditions added later begin with AND.
    return {
        QStringLiteral("SELECT ALBARANESCOMPRA.IDALBARANESCOMPRA, ALBARANESCOMPRA.SERIEDOCUMENTO, ALBARANESCOMPRA.NUMERO,"),
        QStringLiteral("  ALBARANESCOMPRA.EMPRESA, ALBARANESCOMPRA.ALMACEN,"),
        QStringLiteral("  F_STRIPTIME(ALBARANESCOMPRA.FECHAALBARAN) AS FECHAALBARAN,"),
        QStringLiteral("  ALBARANESCOMPRA.PROVEEDOR, ALBARANESCOMPRA.ESTADO, ALBARANESCOMPRA.REFERENCIAALBARAN,"),
        QStringLiteral("  ALBARANESCOMPRA.IMPORTEENTREGADOINICIAL, ALBARANESCOMPRA.PORCENTAJEFINANCIACION,"),
        QStringLiteral("  ALBARANESCOMPRA.IMPORTEFINANCIACION, ALBARANESCOMPRA.PORCENTAJEIVAPORTESGASTOS,"),
        QStringLiteral("  ALBARANESCOMPRA.PORCENTAJERECARGOPORTESGA, ALBARANESCOMPRA.TIPODESCUENTOPP,"),
        QStringLiteral("  ALBARANESCOMPRA.IMPORTEDESCUENTOPP, ALBARANESCOMPRA.PORCENTAJEDESCUENTOPP,"),
        QStringLiteral("  ALBARANESCOMPRA.TIPODESCUENTOCOMERCIAL, ALBARANESCOMPRA.IMPORTEDESCUENTOCOMERCIAL,"),
        QStringLiteral("  ALBARANESCOMPRA.PORCENTAJEDESCUENTOCOMER, ALBARANESCOMPRA.IMPORTEDESCUENTOLINEAS,"),
        QStringLiteral("  ALBARANESCOMPRA.IMPORTEDESCUENTOS, ALBARANESCOMPRA.IMPORTEGASTOS, ALBARANESCOMPRA.IMPORTECOMISIONES,"),
        QStringLiteral("  ALBARANESCOMPRA.IMPORTEBRUTO, ALBARANESCOMPRA.BASEIMPONIBLE, ALBARANESCOMPRA.IMPORTEIVA,"),
        QStringLiteral("  ALBARANESCOMPRA.IMPORTERECARGO, ALBARANESCOMPRA.IMPORTEALBARAN, ALBARANESCOMPRA.PRECIOSCONIVA,"),
        QStringLiteral("  ALBARANESCOMPRA.FACTURACOMPRA,"),
        QStringLiteral("  LINEASALBARANCOMPRA.IDLINEASALBARANCOMPRA, LINEASALBARANCOMPRA.NUMEROLINEA,"),
        QStringLiteral("  LINEASALBARANCOMPRA.ARTICULO, LINEASALBARANCOMPRA.CANTIDADSTOCK1, LINEASALBARANCOMPRA.CANTIDADSTOCK2,"),
        QStringLiteral("  LINEASALBARANCOMPRA.ALBARANCOMPRA, LINEASALBARANCOMPRA.ESTADO AS ESTADO1, LINEASALBARANCOMPRA.PRECIO,"),
        QStringLiteral("  PROVEEDORES.IDPROVEEDORES, PROVEEDORES.NOMBRE AS NOMBREPROVEEDOR,"),
        QStringLiteral("  PROVEEDORES.CODIGO AS CODIGOPROVEEDOR,"),
        QStringLiteral("  FAMILIASARTICULOS.IDFAMILIASARTICULOS, FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA,"),
        QStringLiteral("  COALESCE(FAMILIASARTICULOS.NOMBRE, 'Sin Familia') AS NOMBREFAMILIA,"),
        QStringLiteral("  ARTICULOS.IDARTICULOS, ARTICULOS.CODIGO AS CODIGOARTICULO, ARTICULOS.NOMBRE AS NOMBREARTICULO,"),
        QStringLiteral("  ARTICULOS.FAMILIA, ARTICULOS.TIPOARTICULO,"),
        QStringLiteral("  SERIESDOCUMENTOS.IDSERIESDOCUMENTOS, SERIESDOCUMENTOS.CODIGO AS CODIGOSERIESDOCUMENTOS,"),
        QStringLiteral("  SERIESDOCUMENTOS.NOMBRE AS NOMBRESERIESDOCUMENTOS, SERIESDOCUMENTOS.EMPRESA AS EMPRESA1,"),
        QStringLiteral("  ALMACENES.IDALMACENES, ALMACENES.CODIGO AS CODIGOALMACEN, ALMACENES.NOMBRE AS NOMBREALMACEN,"),
        QStringLiteral("  ALMACENES.GRUPOEMPRESAS"),
        QStringLiteral("FROM ALBARANESCOMPRA"),
        QStringLiteral("  LEFT OUTER JOIN LINEASALBARANCOMPRA ON ALBARANESCOMPRA.IDALBARANESCOMPRA = LINEASALBARANCOMPRA.ALBARANCOMPRA"),
        QStringLiteral("  LEFT OUTER JOIN PROVEEDORES ON ALBARANESCOMPRA.PROVEEDOR = PROVEEDORES.IDPROVEEDORES"),
        QStringLiteral("  LEFT OUTER JOIN ARTICULOS ON LINEASALBARANCOMPRA.ARTICULO = ARTICULOS.IDARTICULOS"),
        QStringLiteral("  LEFT OUTER JOIN FAMILIASARTICULOS ON ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS"),
        QStringLiteral("  LEFT OUTER JOIN SERIESDOCUMENTOS ON ALBARANESCOMPRA.SERIEDOCUMENTO = SERIESDOCUMENTOS.IDSERIESDOCUMENTOS"),
        QStringLiteral("  LEFT OUTER JOIN ALMACENES ON LINEASALBARANCOMPRA.ALMACEN = ALMACENES.IDALMACENES"),
        QStringLiteral("WHERE (ALBARANESCOMPRA.EMPRESA = :ParEmpresas)"),
    };
}

// The code of each type the combo keeps by one code; "Todos" and "Normal" have none.
const char *codigoTipo(TipoArticuloTransporte t)
{
    switch (t) {
    case TipoArticuloTransporte::PuntoVerde: return "P";
    case TipoArticuloTransporte::Envase: return "E";
    case TipoArticuloTransporte::Varios: return "V";
    case TipoArticuloTransporte::Canon: return "C";
    case TipoArticuloTransporte::Radial: return "R";
    default: return nullptr;
    }
}

} // namespace

// The order of the steps matters: the parameter and conditions come first and ORDER BY last, since
// SQL accepts no condition after it.
ConsultaLineas ConsultaFacturaTransporte(const SeleccionFacturaTransporte &s, int empresa)
{
    ConsultaLineas c(texto());
    c.asignar(QStringLiteral("ParEmpresas"), empresa);
    // The three alternatives sit inside one outer pair of parentheses; without it the OR would
    // escape the company condition and the other filters. Any other type with a code becomes one
    // bound comparison, so PuntoVerde asks for 'P' and also leaves out notes without lines, whose
    // article type is null.
    if (s.Tipo == TipoArticuloTransporte::Normal)
        // A normal article is one of type N, B or S, or one without type; a note without lines
        // has no article and counts as normal too.
        c.agregar(QStringLiteral("AND ((ARTICULOS.TIPOARTICULO IN ('N', 'B', 'S')) OR (ARTICULOS.TIPOARTICULO IS NULL)"
                                 " OR (ARTICULOS.TIPOARTICULO = ''))"));
    else if (const char *codigo = codigoTipo(s.Tipo))
        c.condicion(QStringLiteral("ARTICULOS.TIPOARTICULO"), QStringLiteral("="), QStringLiteral("ParTipoArticulo"),
                    QString::fromLatin1(codigo));
    c.rangos({Entidad::Articulos, Entidad::Familias, Entidad::Proveedores, Entidad::Almacenes, Entidad::Series}, s);
    // This range is added apart from the others because it names its column: the typed numbers are
    // compared with the delivery note's number, although the entity is the purchase orders' one.
    c.rango(Entidad::PedidosCompra, s, QStringLiteral("ALBARANESCOMPRA.NUMERO"));
    // FechasTodas is passed along with the dates, so a selection can keep its two days while the
    // date condition is left out.
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("ALBARANESCOMPRA.FECHAALBARAN"),
                            QStringLiteral("ParFechaAlbaran"), s.FechasDesde, s.FechasHasta);
    if (s.Estado == EstadoFacturacionTransporte::Facturados)
        c.agregar(QStringLiteral("AND (ALBARANESCOMPRA.FACTURACOMPRA IS NOT NULL)"));
    else if (s.Estado == EstadoFacturacionTransporte::SinFacturar)
        c.agregar(QStringLiteral("AND (ALBARANESCOMPRA.FACTURACOMPRA IS NULL)"));
    // OrderBy has to be a whole line including the words ORDER BY, because it is appended as it
    // stands in place of the fixed one.
    c.agregar(s.OrderBy.isEmpty() ? OrdenFijoFacturaTransporte() : s.OrderBy);
    return c;
}

QString OrdenFijoFacturaTransporte()
{
    // Number comes after series and line after number, so a note's lines stay together: A/7/1,
    // A/7/2, A/8/1, then B/1/1.
    return QStringLiteral(
        "ORDER BY SERIESDOCUMENTOS.CODIGO, ALBARANESCOMPRA.NUMERO, LINEASALBARANCOMPRA.NUMEROLINEA");
}

const QStringList &TiposArticuloTransporte()
{
    // Each position must equal the value in TipoArticuloTransporte: "Normal" is at index 4, as is
    // the enum's Normal. Inserting or moving a caption without changing the enum would make an
    // index select another type.
    static const QStringList l = {QStringLiteral("Todos"),  QStringLiteral("Punto Verde"),
                                  QStringLiteral("Envase"), QStringLiteral("Varios"),
                                  QStringLiteral("Normal"), QStringLiteral("Canon (SGAE /LPI)"),
                                  QStringLiteral("Radial")};
    return l;
}

const QStringList &EstadosFacturacionTransporte()
{
    // The same match holds with EstadoFacturacionTransporte, where index 2 is SinFacturar.
    static const QStringList l = {QStringLiteral("Todos"), QStringLiteral("Alb. Facturados"),
                                  QStringLiteral("Alb. Sin Facturar")};
    return l;
}

const QStringList &CamposOrdenFacturaTransporte()
{
    return CamposOrdenCompras();
}

ColumnasOrdenacion ColumnasOrdenFacturaTransporte()
{
    // The pairs are looked up by the exact caption, accents and dots included, so a caption
    // renamed in the shared list must be renamed in the declaration too.
    const QHash<QString, QString> pares = ParesDeclarados(QStringLiteral("facturatransporte"), QStringLiteral("Orden"));
    ColumnasOrdenacion c;
    // The loop walks the caption list and not the hash, whose order is unspecified, so the table
    // keeps the dialog's order. A caption without a declared pair still gets an entry, with an
    // empty column.
    for (const QString &caption : CamposOrdenFacturaTransporte())
        c.append({caption, pares.value(caption)});
    return c;
}
