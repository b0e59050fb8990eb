/*
 * Builds the column lists of two grids and finds the colours of their cells and titles. One table,
 * kMedidas, feeds both list builders and the field colour lookup, so a measure added there reaches
 * both grids and takes its group's colour. The builders walk the table in order, skip the groups
 * the options leave out and turn each measure into one tab-separated entry. The colour functions
 * go the other way, from a field name or a title back to its group or month. Nothing is kept
 * between calls.
 */
#include "reports/estadisticas/acumuladosarticulos/columnasacumulados.h"

#include "core/modules/tdatosinformes.h"

namespace acumuladosarticulos {

namespace {

// The double tab leaves one field empty before the group. Without a group the entry simply ends
// there: PMC with width 13 becomes PMC, 13 and P.M.C. followed by two tabs.
QString entrada(const QString &campo, int ancho, const QString &titulo, const QString &grupo = {})
{
    return campo + u'\t' + QString::number(ancho) + u'\t' + titulo + QStringLiteral("\t\t") + grupo;
}

// A measure's fields in units and in amounts, with their titles in each grid.
struct Medida
{
    const char *unidades, *importe;
    int ancho;
    const char *tituloUnidades, *tituloImporte;             // detail grid
    const char *tituloMesUnidades, *tituloMesImporte;       // landscape grid, per month
    const char *totalUnidades, *totalImporte;               // landscape grid, totals
    const char *tituloTotalUnidades, *tituloTotalImporte;
};

enum class Grupo { ComprasVentas, Movimientos, Produccion };

struct MedidaGrupo
{
    Grupo grupo;
    Medida m;
};

// Table order is column order, within each month and in the totals too. The total fields are
// written out because they don't follow from the measure's name by one rule: ENTRADAPRODUCCION has
// its total in TOTALCANTIDADENTRADAPRODUCCION.
const MedidaGrupo kMedidas[] = {
    {Grupo::ComprasVentas,
     {"CANTIDADCOMPRAS", "IMPORTECOMPRAS", 10, "Compradas", "Comprado", "Compradas", "Comprado", "TOTALCANTIDADCOMPRAS",
      "TOTALIMPORTECOMPRAS", "Total Compradas", "Total Comprado"}},
    {Grupo::ComprasVentas,
     {"CANTIDADVENTAS", "IMPORTEVENTAS", 10, "Vendidas", "Vendido", "Vendidas", "Vendido", "TOTALCANTIDADVENTAS",
      "TOTALIMPORTEVENTAS", "Total Vendidas", "Total Vendido"}},
    {Grupo::ComprasVentas,
     {"CANTIDADDEVOLUCIONES", "IMPORTEDEVOLUCIONES", 10, "Devueltas", "Devuelto", "Devueltas", "Devuelto",
      "TOTALCANTIDADDEVOLUCIONES", "TOTALIMPORTEDEVOLUCIONES", "Total Devueltas", "Total Devuelto"}},
    {Grupo::Movimientos,
     {"CANTIDADENTRADA", "IMPORTEENTRADA", 14, "Entradas", "Entradas", "Mov. Entradas", "Mov. Entradas",
      "TOTALCANTIDADENTRADA", "TOTALIMPORTEENTRADA", "Total Mov. Entradas", "Total Mov. Entradas"}},
    {Grupo::Movimientos,
     {"CANTIDADSALIDA", "IMPORTESALIDA", 14, "Salidas", "Salidas", "Mov. Salidas", "Mov. Salidas",
      "TOTALCANTIDADSALIDA", "TOTALIMPORTESALIDA", "Total Mov. Salidas", "Total Mov. Salidas"}},
    {Grupo::Produccion,
     {"ENTRADAPRODUCCION", "IMPORTEENTRADAPRODUCCION", 14, "Entradas", "Entradas", "Entradas Prod.", "Entradas Prod.",
      "TOTALCANTIDADENTRADAPRODUCCION", "TOTALIMPORTEENTRADAPRODUCCION", "Total Entradas Prod.",
      "Total Entradas Prod."}},
    {Grupo::Produccion,
     {"SALIDASPRODUCCION", "IMPORTESALIDASPRODUCCION", 14, "Salidas", "Salidas", "Salidas Prod.", "Salidas Prod.",
      "TOTALCANTIDADSALIDAPRODUCCION", "TOTALIMPORTESALIDASPRODUCCION", "Total Salidas Prod.",
      "Total Salidas Prod."}},
};

// Purchases, sales and returns pass whatever the options say; the other two groups need their own
// flag.
bool incluido(Grupo g, const OpcionesColumnas &o)
{
    return g == Grupo::ComprasVentas || (g == Grupo::Movimientos && o.movimientos)
           || (g == Grupo::Produccion && o.produccion);
}

wincolor::TColor colorGrupo(Grupo g)
{
    switch (g) {
    case Grupo::Movimientos:
        return kVerde;
    case Grupo::Produccion:
        return kAzul;
    case Grupo::ComprasVentas:
        // Leaves the switch for the cream returned at the end, so the function has a result on
        // every path.
        break;
    }
    return kCrema;
}

QString u8(const char *texto)
{
    return QString::fromUtf8(texto);
}

QString anio(int a)
{
    return QString::number(a);
}

// Only production words its title differently for units and for amounts. ColorTituloDetalle
// compares whole titles with the text made here, so a change of wording reaches the columns and
// their colours together.
QString tituloGrupoDetalle(Grupo g, bool unidades, int a)
{
    switch (g) {
    case Grupo::Movimientos:
        return u8("MOV. ALMACÉN ") + anio(a);
    case Grupo::Produccion:
        return (unidades ? u8("PRODUCCIÓN ") : QStringLiteral("PRODUCCIONES ")) + anio(a);
    case Grupo::ComprasVentas:
        break;
    }
    return QStringLiteral("COMPRAS / VENTAS ") + anio(a);
}

// The six columns both grids end with.
QStringList columnasFinales()
{
    return {entrada(QStringLiteral("PMC"), 13, QStringLiteral("P.M.C.")),
            entrada(QStringLiteral("PUC"), 13, QStringLiteral("P.U.C.")),
            entrada(QStringLiteral("FECHAULTIMACOMPRA"), 13, QStringLiteral("Fecha~Ult. Compra")),
            entrada(QStringLiteral("FECHAULTIMAVENTA"), 13, QStringLiteral("Fecha~Ult. Venta")),
            entrada(QStringLiteral("SUMATOTALSTOCK1"), 13, QStringLiteral("Total Stock")),
            entrada(QStringLiteral("SUMATOTALSTOCK2"), 13, QStringLiteral("Total Stock 2"))};
}

// The month names in upper case, as the per-month fields and group titles carry them.
QString mesMayusculas(int mes)
{
    // mes is used directly as the index, counting from 1, so callers must stay within 1 to 12.
    return QString::fromUtf8(NombresMeses[mes]).toUpper();
}

} // namespace

// Without the optional groups the list has 2 + 3 + 6 = 11 columns, with both 2 + 7 + 6 = 15. Units
// or amounts change the fields and titles, not the count.
QStringList ColumnasDetalle(const OpcionesColumnas &o)
{
    QStringList c = {entrada(QStringLiteral("CODIGONOMBREARTICULO"), 50, QStringLiteral("Articulo")),
                     entrada(QStringLiteral("MES"), 13, QStringLiteral("Mes"))};
    for (const MedidaGrupo &mg : kMedidas) {
        if (!incluido(mg.grupo, o))
            continue;
        const Medida &m = mg.m;
        c << entrada(QLatin1String(o.unidades ? m.unidades : m.importe), m.ancho,
                     u8(o.unidades ? m.tituloUnidades : m.tituloImporte), tituloGrupoDetalle(mg.grupo, o.unidades, o.anio));
    }
    return c + columnasFinales();
}

QStringList ColumnasApaisado(const OpcionesColumnas &o)
{
    QStringList c = {entrada(QStringLiteral("CODIGOARTICULO"), 13, QStringLiteral("Cód. Articulo")),
                     entrada(QStringLiteral("NOMBREARTICULO"), 35, QStringLiteral("Articulo"))};
    // Every month repeats the included measures: 2 + 12 x 3 + 3 + 6 = 47 columns without the
    // optional groups, 2 + 12 x 7 + 7 + 6 = 99 with both.
    for (int mes = 1; mes <= 12; ++mes) {
        const QString sufijo = u'_' + mesMayusculas(mes);
        const QString grupo = mesMayusculas(mes) + u' ' + anio(o.anio);
        for (const MedidaGrupo &mg : kMedidas) {
            if (!incluido(mg.grupo, o))
                continue;
            const Medida &m = mg.m;
            c << entrada(QLatin1String(o.unidades ? m.unidades : m.importe) + sufijo, m.ancho,
                         u8(o.unidades ? m.tituloMesUnidades : m.tituloMesImporte), grupo);
        }
    }
    const QString totales = QStringLiteral("TOTALES ") + anio(o.anio);
    for (const MedidaGrupo &mg : kMedidas) {
        if (!incluido(mg.grupo, o))
            continue;
        const Medida &m = mg.m;
        c << entrada(QLatin1String(o.unidades ? m.totalUnidades : m.totalImporte), 13,
                     u8(o.unidades ? m.tituloTotalUnidades : m.tituloTotalImporte), totales);
    }
    return c + columnasFinales();
}

// Whole names are compared, ignoring case: IMPORTEVENTAS is found, but the same name with a month
// suffix is not.
std::optional<wincolor::TColor> ColorCampo(const QString &campo)
{
    for (const MedidaGrupo &mg : kMedidas)
        if (campo.compare(QLatin1String(mg.m.unidades), Qt::CaseInsensitive) == 0
            || campo.compare(QLatin1String(mg.m.importe), Qt::CaseInsensitive) == 0)
            return colorGrupo(mg.grupo);
    return std::nullopt;
}

std::optional<wincolor::TColor> ColorTituloDetalle(const QString &nombre, int anio)
{
    if (const auto c = ColorCampo(nombre))
        return c;
    // Both wordings are tried because the caller doesn't say which one is showing. The year is
    // part of the match: for 2024, "MOV. ALMACÉN 2024" gives green and "MOV. ALMACÉN 2023" gives
    // nothing.
    for (Grupo g : {Grupo::ComprasVentas, Grupo::Movimientos, Grupo::Produccion})
        for (bool unidades : {false, true})
            if (nombre == tituloGrupoDetalle(g, unidades, anio))
                return colorGrupo(g);
    return std::nullopt;
}

std::optional<wincolor::TColor> ColorTituloApaisado(const QString &nombre)
{
    // Raised to capitals to meet the month names in capitals; the first month found in the text
    // decides.
    const QString n = nombre.toUpper();
    for (int mes = 1; mes <= 12; ++mes) {
        if (!n.contains(mesMayusculas(mes)))
            continue;
        // Integer division groups the months by quarter: month 5 gives (5 - 1) / 3 = 1, green, and
        // months 7 to 9 give 2, blue. The first and last quarters give 0 and 3, both cream.
        switch ((mes - 1) / 3) {
        case 1:
            return kVerde;
        case 2:
            return kAzul;
        default:
            return kCrema;
        }
    }
    return std::nullopt;
}

} // namespace acumuladosarticulos
