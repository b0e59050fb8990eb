/*
 * Holds the column lists of the general sales reports and turns them into SELECT items and
 * matching result names. One table describes the detail columns and another the sums, and each
 * feeds two functions: one for the SQL text and one for the names. Because both functions walk the
 * same table in the same order, position i of the names belongs to position i of the items. The
 * tables are built once on first use and then shared read-only. A statement using these items must
 * have all the tables they mention joined in.
 */
#include "reports/comun/ventasgenerales.h"

const QList<QPair<QString, QString>> &ColumnasVentasGenerales()
{
    // table.column and the result name ("" = the column's name)
    static const QList<QPair<QString, QString>> l = [] {
        QList<QPair<QString, QString>> r;
        // Each entry is "COLUMN" or "COLUMN ALIAS", split at the first space. "ESTADO
        // ESTADOALBARANVENTA" has its space at 6, so it becomes ALBARANESVENTA.ESTADO with the
        // alias ESTADOALBARANVENTA; an entry without a space gets an empty alias.
        auto tabla = [&r](const QString &t, std::initializer_list<const char *> cols) {
            for (const char *c : cols) {
                const QString s = QLatin1String(c);
                const qsizetype como = s.indexOf(QLatin1Char(' '));
                if (como < 0)
                    r.append({t + QLatin1Char('.') + s, QString()});
                else
                    r.append({t + QLatin1Char('.') + s.left(como), s.mid(como + 1)});
            }
        };
        tabla(QStringLiteral("AGENTESLINEASALBARANVENTA"),
              {"LINEAALBARANVENTA", "ALBARANVENTA", "AGENTEVENTA", "PORCENTAJECOMISION", "IMPORTEUNIDAD",
               "IMPORTECOMISION"});
        tabla(QStringLiteral("ALBARANESVENTA"), {"IDALBARANESVENTA", "NUMERO", "REFERENCIAALBARAN"});
        // An expression needs its alias spelled out: nombreResultado would otherwise take the text
        // after the dot and return "FECHAALBARAN)" with the closing bracket.
        r.append({QStringLiteral("F_STRIPTIME(ALBARANESVENTA.FECHAALBARAN)"), QStringLiteral("FECHAALBARAN")});
        tabla(QStringLiteral("ALBARANESVENTA"),
              {"NOMBRECLIENTE", "ESTADO ESTADOALBARANVENTA", "CAMBIODIVISA", "PORTES", "GASTOS", "NOTASALBARAN",
               "NOTASINTERNAS", "IMPORTESATISFECHO", "IMPORTEENTREGADOINICIAL", "PORCENTAJEFINANCIACION",
               "IMPORTEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA", "IMPORTEDESCUENTOPP",
               "PORCENTAJEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER",
               "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES",
               "IMPORTEBRUTO IMPORTEBRUTOALBARANVENTA", "BASEIMPONIBLE BASEIMPONIBLEALBARANVENTA",
               "IMPORTEIVA IMPORTEIVAALBARANVENTA", "IMPORTERECARGO IMPORTERECARGOALBARANVENTA", "IMPORTEALBARAN",
               "PORCENTAJERETENCIONIRPF", "IMPORTERETENCIONIRPF", "EMPRESA", "SERIEDOCUMENTO", "FORMAPAGO",
               "ALMACEN ALMACENALBARANVENTA", "CLIENTE", "DIVISA", "MONEDAEMPRESA", "REGIMENIVA", "RUTA",
               "FACTURAVENTA", "CARTERA"});
        tabla(QStringLiteral("LINEASALBARANVENTA"),
              {"IDLINEASALBARANVENTA", "NUMEROLINEA", "NOMBREARTICULO", "CANTIDADSTOCK1", "CANTIDADSTOCK2",
               "CANTIDADCAJAS", "PRECIO", "PRECIODIVISA", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1",
               "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS", "IMPORTEDESCUENTOS",
               "IMPORTEIVA IMPORTEIVALINEAALBARAN", "IMPORTERECARGO IMPORTERECARGOLINEAALBARAN",
               "IMPORTEBRUTO IMPORTEBRUTOLINEAALBARAN", "BASEIMPONIBLE BASEIMPONIBLELINEAALBARAN", "IMPORTELINEA",
               "BASECOMISION", "IMPORTECOMISIONES", "ESTADO ESTADOLINEAALBARAN", "OBSERVACIONES",
               "PRECIOMEDIOCOSTE", "PORCENTAJEMINMARGEN", "ALBARANVENTA ALBARANVENTALINEA", "ARTICULO", "IVA",
               "ALMACEN", "MOVIMIENTOALMACEN", "UNIDADES", "NUMEROSDESERIE"});
        // Added by hand because the helper only writes plain table.column items. The cast delivers
        // the lots as text of up to 300 characters, under the column's own name.
        r.append({QStringLiteral("CAST(LINEASALBARANVENTA.LOTESASOCIADOS AS VARCHAR(300))"),
                  QStringLiteral("LOTESASOCIADOS")});
        tabla(QStringLiteral("ARTICULOS"),
              {"IDARTICULOS", "CODIGO CODIGOARTICULO", "CODIGOEAN", "UNIDADMEDIDAVENTAS"});
        tabla(QStringLiteral("CLIENTES"),
              {"IDCLIENTES", "CODIGO CODIGOCLIENTE", "NOMBRE NOMBRECLIENTE", "NIF NIFCLIENTE"});
        tabla(QStringLiteral("SERIESDOCUMENTOS"), {"IDSERIESDOCUMENTOS", "CODIGO CODIGOSERIE", "NOMBRE NOMBRESERIE"});
        tabla(QStringLiteral("FORMASPAGO"), {"IDFORMASPAGO", "CODIGO CODIGOFORMAPAGO", "NOMBRE NOMBREFORMAPAGO"});
        // A name, or a fixed text when the row is missing.
        auto nombreOTexto = [&r](const QString &t, const char *texto, const char *alias) {
            // COALESCE also supplies the text when the row exists but its name is null. With RUTAS
            // the item is COALESCE(RUTAS.NOMBRE, "Sin Ruta"), named NOMBRERUTAS.
            r.append({QStringLiteral("COALESCE(%1.NOMBRE, \"%2\")").arg(t, QLatin1String(texto)), QLatin1String(alias)});
        };
        tabla(QStringLiteral("RUTAS"), {"IDRUTAS", "CODIGO CODIGORUTAS"});
        nombreOTexto(QStringLiteral("RUTAS"), "Sin Ruta", "NOMBRERUTAS");
        tabla(QStringLiteral("ASUNTOS"), {"CODIGO CODIGOASUNTO"});
        nombreOTexto(QStringLiteral("ASUNTOS"), "Sin Asunto", "NOMBREASUNTO");
        tabla(QStringLiteral("AGENTESVENTA"), {"IDAGENTESVENTA", "CODIGO CODIGOAGENTEVENTA"});
        nombreOTexto(QStringLiteral("AGENTESVENTA"), "Sin Agente Venta", "NOMBREAGENTEVENTA");
        tabla(QStringLiteral("FAMILIASARTICULOS"), {"IDFAMILIASARTICULOS", "CODIGO CODIGOFAMILIA"});
        nombreOTexto(QStringLiteral("FAMILIASARTICULOS"), "Sin Familia", "NOMBREFAMILIA");
        tabla(QStringLiteral("GRUPOSFAMILIAS"), {"CODIGO CODIGOGRUPOFAMILIAS"});
        nombreOTexto(QStringLiteral("GRUPOSFAMILIAS"), "Sin Grupo Familia", "NOMBREGRUPOFAMILIAS");
        tabla(QStringLiteral("ACTIVIDADESARTICULOS"), {"CODIGO CODIGOACTIVIDAD"});
        nombreOTexto(QStringLiteral("ACTIVIDADESARTICULOS"), "Sin Actividad", "NOMBREACTIVIDAD");
        tabla(QStringLiteral("ALMACENES"), {"IDALMACENES", "CODIGO CODIGOALMACEN", "NOMBRE NOMBREALMACEN"});
        tabla(QStringLiteral("FACTURASVENTA"), {"IDFACTURASVENTA", "NUMERO NUMEROFACTURA"});
        r.append({QStringLiteral("F_STRIPTIME(FACTURASVENTA.FECHAALTAFACTURA)"), QStringLiteral("FECHAALTAFACTURA")});
        tabla(QStringLiteral("FACTURASVENTA"),
              {"TOTALBRUTO", "TOTALPORTES", "TOTALGASTOS", "TOTALFACTURA", "CONTABILIZADO", "TOTALBASE", "TOTALIVA",
               "TOTALRECARGO", "TOTALANTICIPO", "IMPORTECOBRADO", "AGENTEENCARGADOCOBRO", "SERIEFACTURA",
               "EMPRESA EMPRESAFACTURA"});
        tabla(QStringLiteral("SERIESFACTURAS"),
              {"IDSERIESFACTURAS", "CODIGO CODIGOSERIEFACTURA", "NOMBRE NOMBRESERIESFACTURAS"});
        tabla(QStringLiteral("GRUPOSCLIENTES"), {"CODIGO CODIGOGRUPOCLIENTES"});
        nombreOTexto(QStringLiteral("GRUPOSCLIENTES"), "Sin Grupo de Cliente", "NOMBREGRUPOCLIENTES");
        tabla(QStringLiteral("PROVEEDORES"), {"CODIGO CODIGOPROVEEDOR", "NOMBRE NOMBREPROVEEDOR"});
        tabla(QStringLiteral("FABRICANTES"), {"CODIGO CODIGOFABRICANTE", "NOMBRE NOMBREFABRICANTE"});
        tabla(QStringLiteral("MARCAS"), {"CODIGO CODIGOMARCA", "NOMBRE NOMBREMARCA"});
        tabla(QStringLiteral("GAMAS"), {"CODIGO CODIGOGAMA", "NOMBRE NOMBREGAMA"});
        tabla(QStringLiteral("TIPOSCLIENTES"), {"CODIGO CODIGOTIPOCLIENTES"});
        nombreOTexto(QStringLiteral("TIPOSCLIENTES"), "Sin Tipo de Cliente", "NOMBRETIPOCLIENTES");
        tabla(QStringLiteral("ZONAS"), {"CODIGO CODIGOZONA"});
        nombreOTexto(QStringLiteral("ZONAS"), "Sin Zonas", "NOMBREZONA");
        // New columns can go anywhere in this list, but their position decides which of two equal
        // names receives a number in NombresUnicos.
        tabla(QStringLiteral("EMPRESAS"), {"OBSERVACIONES OBSERVACIONES_EMPRESA"});
        return r;
    }();
    return l;
}

// Every item but the last is followed by a comma, so the next line of the statement can be FROM.
// An empty list adds no lines.
void LineasSelect(ConsultaLineas &c, const QStringList &items)
{
    for (int i = 0; i < items.size(); ++i)
        c.agregar(QStringLiteral("  ") + items[i] + (i + 1 < items.size() ? QStringLiteral(",") : QString()));
}

// Without an alias the name is what follows the first dot: "ALBARANESVENTA.NUMERO" gives "NUMERO".
static QString nombreResultado(const QPair<QString, QString> &e)
{
    return e.second.isEmpty() ? e.first.section(QLatin1Char('.'), 1) : e.second;
}

QStringList NombresUnicos(const QStringList &nombres)
{
    QStringList r;
    for (const QString &n : nombres) {
        QString nombre = n;
        // The number is added to the original name, not to the previous attempt, so three equal
        // names become X, X1 and X2 and not X12. Each attempt is checked against the names already
        // given out, ignoring case, which also avoids clashing with an earlier column that is
        // really called X1.
        for (int i = 1; r.contains(nombre, Qt::CaseInsensitive); ++i)
            nombre = n + QString::number(i);
        r << nombre;
    }
    return r;
}


// Equal result names are left as they are in the SQL text; only NombresVentasGenerales tells them
// apart.
QStringList ElementosSelectVentasGenerales()
{
    QStringList items;
    for (const auto &e : ColumnasVentasGenerales())
        items << (e.second.isEmpty() ? e.first : e.first + QStringLiteral(" AS ") + e.second);
    return items;
}

// NOMBRECLIENTE occurs twice, first from the delivery note and then as the alias of
// CLIENTES.NOMBRE, so the customer's own name is read as NOMBRECLIENTE1. In the same way
// IMPORTEDESCUENTOS is the note's amount and IMPORTEDESCUENTOS1 the line's. Moving entries in the
// column list would swap these meanings.
QStringList NombresVentasGenerales()
{
    QStringList n;
    for (const auto &e : ColumnasVentasGenerales())
        n << nombreResultado(e);
    return NombresUnicos(n);
}

namespace {

// The sums: function, table.column and result name.
struct Suma
{
    // Points at a string literal, which lives as long as the program, so nothing has to own or
    // release it.
    const char *funcion;
    QString columna;
    QString alias;
};

const QList<Suma> &elementosTotales()
{
    static const QList<Suma> l = [] {
        QList<Suma> r;
        auto tabla = [&r](const char *t, std::initializer_list<const char *> cols) {
            for (const char *c : cols) {
                QString s = QLatin1String(c);
                const char *funcion = "SUM";
                // The prefix must be removed before the search for a space, or "AVG" would be
                // taken for the column. "AVG PRECIO" becomes "PRECIO" and ends as AVG over
                // LINEASALBARANVENTA.PRECIO, while an entry without the prefix is summed.
                if (s.startsWith(QLatin1String("AVG "))) {
                    funcion = "AVG";
                    s = s.mid(4);
                }
                const qsizetype como = s.indexOf(QLatin1Char(' '));
                const QString col = como < 0 ? s : s.left(como);
                // Unlike the detail list, the alias is always filled, falling back to the column
                // name, because an aggregate has no column name of its own to offer.
                r.append({funcion, QLatin1String(t) + QLatin1Char('.') + col, como < 0 ? col : s.mid(como + 1)});
            }
        };
        tabla("AGENTESLINEASALBARANVENTA", {"PORCENTAJECOMISION", "IMPORTEUNIDAD", "IMPORTECOMISION"});
        tabla("ALBARANESVENTA",
              {"PORTES", "GASTOS", "IMPORTESATISFECHO", "IMPORTEENTREGADOINICIAL", "PORCENTAJEFINANCIACION",
               "IMPORTEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA", "IMPORTEDESCUENTOPP",
               "PORCENTAJEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER",
               "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES",
               "IMPORTEBRUTO IMPORTEBRUTOALBARANVENTA", "BASEIMPONIBLE BASEIMPONIBLEALBARANVENTA",
               "IMPORTEIVA IMPORTEIVAALBARANVENTA", "IMPORTERECARGO IMPORTERECARGOALBARANVENTA", "IMPORTEALBARAN",
               "PORCENTAJERETENCIONIRPF", "IMPORTERETENCIONIRPF"});
        // The line discounts get the alias IMPORTEDESCUENTOSLINEAS here, so they don't collide
        // with the note's as they do in the detail list. IMPORTECOMISIONES still appears for both
        // note and line, and the line's sum is therefore named IMPORTECOMISIONES1.
        tabla("LINEASALBARANVENTA",
              {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS", "AVG PRECIO", "AVG PRECIODIVISA", "PORCENTAJEIVA",
               "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS",
               "IMPORTEDESCUENTOS IMPORTEDESCUENTOSLINEAS", "IMPORTEIVA IMPORTEIVALINEAALBARAN",
               "IMPORTERECARGO IMPORTERECARGOLINEAALBARAN", "IMPORTEBRUTO IMPORTEBRUTOLINEAALBARAN",
               "BASEIMPONIBLE BASEIMPONIBLELINEAALBARAN", "IMPORTELINEA", "BASECOMISION", "IMPORTECOMISIONES",
               "AVG PRECIOMEDIOCOSTE", "PORCENTAJEMINMARGEN", "UNIDADES"});
        // Most invoice sums carry the suffix FACTURA, which the detail columns lack: the detail
        // has TOTALBRUTO where the totals have TOTALBRUTOFACTURA. Code that reads both results
        // can't use the same field names for them.
        tabla("FACTURASVENTA",
              {"TOTALBRUTO TOTALBRUTOFACTURA", "TOTALPORTES TOTALPORTESFACTURA", "TOTALGASTOS TOTALGASTOSFACTURA",
               "TOTALFACTURA", "TOTALBASE TOTALBASEFACTURA", "TOTALIVA TOTALIVAFACTURA",
               "TOTALRECARGO TOTALRECARGOFACTURA", "TOTALANTICIPO TOTALANTICIPOFACTURA",
               "IMPORTECOBRADO IMPORTECOBRADOFACTURA"});
        return r;
    }();
    return l;
}

} // namespace

// A typical item is SUM(ALBARANESVENTA.PORTES) AS PORTES.
QStringList ElementosTotalesVentasGenerales()
{
    QStringList items;
    for (const Suma &e : elementosTotales())
        items << QStringLiteral("%1(%2) AS %3").arg(QLatin1String(e.funcion), e.columna, e.alias);
    return items;
}

// Goes through the same numbering as the detail names, so the names line up with
// ElementosTotalesVentasGenerales by position.
QStringList NombresTotalesVentasGenerales()
{
    QStringList n;
    for (const Suma &e : elementosTotales())
        n << e.alias;
    return NombresUnicos(n);
}

double PrecioMedioVenta(double importeLinea, double cantidad)
{
    // A zero quantity gives 0 in place of a division by zero. Signs are kept: a return of -4 units
    // for -20 has an average price of 5.
    return cantidad != 0 ? importeLinea / cantidad : 0;
}
