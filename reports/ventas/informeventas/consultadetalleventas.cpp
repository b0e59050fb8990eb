#include "reports/ventas/informeventas/consultadetalleventas.h"

#include "reports/ventas/informeventas/consultaventas.h"

#include <QSet>

namespace {

const QList<QPair<QString, QString>> &elementosFilas()
{
    // table.column and the result name ("" = the column's name)
    static const QList<QPair<QString, QString>> l = [] {
        QList<QPair<QString, QString>> r;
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
        tabla(QStringLiteral("EMPRESAS"), {"OBSERVACIONES OBSERVACIONES_EMPRESA"});
        return r;
    }();
    return l;
}

// The sums: function, table.column and result name.
struct Suma
{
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
                if (s.startsWith(QLatin1String("AVG "))) {
                    funcion = "AVG";
                    s = s.mid(4);
                }
                const qsizetype como = s.indexOf(QLatin1Char(' '));
                const QString col = como < 0 ? s : s.left(como);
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
        tabla("LINEASALBARANVENTA",
              {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS", "AVG PRECIO", "AVG PRECIODIVISA", "PORCENTAJEIVA",
               "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS",
               "IMPORTEDESCUENTOS IMPORTEDESCUENTOSLINEAS", "IMPORTEIVA IMPORTEIVALINEAALBARAN",
               "IMPORTERECARGO IMPORTERECARGOLINEAALBARAN", "IMPORTEBRUTO IMPORTEBRUTOLINEAALBARAN",
               "BASEIMPONIBLE BASEIMPONIBLELINEAALBARAN", "IMPORTELINEA", "BASECOMISION", "IMPORTECOMISIONES",
               "AVG PRECIOMEDIOCOSTE", "PORCENTAJEMINMARGEN", "UNIDADES"});
        tabla("FACTURASVENTA",
              {"TOTALBRUTO TOTALBRUTOFACTURA", "TOTALPORTES TOTALPORTESFACTURA", "TOTALGASTOS TOTALGASTOSFACTURA",
               "TOTALFACTURA", "TOTALBASE TOTALBASEFACTURA", "TOTALIVA TOTALIVAFACTURA",
               "TOTALRECARGO TOTALRECARGOFACTURA", "TOTALANTICIPO TOTALANTICIPOFACTURA",
               "IMPORTECOBRADO IMPORTECOBRADOFACTURA"});
        return r;
    }();
    return l;
}

// Select items: two leading blanks, a comma after every item but the last.
void lineasSelect(ConsultaLineas &c, const QStringList &items)
{
    for (int i = 0; i < items.size(); ++i)
        c.agregar(QStringLiteral("  ") + items[i] + (i + 1 < items.size() ? QStringLiteral(",") : QString()));
}

QString nombreResultado(const QPair<QString, QString> &e)
{
    return e.second.isEmpty() ? e.first.section(QLatin1Char('.'), 1) : e.second;
}

// The result names as the dataset exposes them: a repeated name gets "1" (then "2" ...).
QStringList nombresUnicos(const QStringList &nombres)
{
    QStringList r;
    for (const QString &n : nombres) {
        QString nombre = n;
        for (int i = 1; r.contains(nombre, Qt::CaseInsensitive); ++i)
            nombre = n + QString::number(i);
        r << nombre;
    }
    return r;
}

enum class Consulta { Filas, Totales, Ids };

// The joins of each query in their order: the table, how each query joins it ("" = not
// joined) and the ON lines.
void uniones(ConsultaLineas &c, Consulta q, bool todosLosAgentes)
{
    const QString izquierda = QStringLiteral("LEFT OUTER JOIN ");
    const QString interior = QStringLiteral("INNER JOIN ");
    const bool filas = q == Consulta::Filas;
    const bool ids = q == Consulta::Ids;
    auto unir = [&c](const QString &como, const char *tabla, QStringList on) {
        c.agregar(como + QLatin1String(tabla));
        c.agregar(on);
    };
    unir(interior, "ALBARANESVENTA", {QStringLiteral("ON (LINEASALBARANVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA)")});
    const QStringList agenteNota =
        todosLosAgentes
            ? QStringList{QStringLiteral("ON (AGENTESALBARANESVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA)")}
            : QStringList{QStringLiteral("ON (AGENTESALBARANESVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA AND"),
                          QStringLiteral("    AGENTESALBARANESVENTA.AGENTEPRINCIPAL = 1)")};
    unir(filas ? izquierda : QStringLiteral("LEFT JOIN "), "AGENTESALBARANESVENTA", agenteNota);
    unir(izquierda, "AGENTESLINEASALBARANVENTA",
         {QStringLiteral("ON (AGENTESLINEASALBARANVENTA.LINEAALBARANVENTA = LINEASALBARANVENTA.IDLINEASALBARANVENTA AND"),
          QStringLiteral("    AGENTESLINEASALBARANVENTA.AGENTEVENTA = AGENTESALBARANESVENTA.AGENTEVENTA)")});
    const QString maestra = ids ? izquierda : interior;
    unir(maestra, "ARTICULOS", {QStringLiteral("ON (LINEASALBARANVENTA.ARTICULO = ARTICULOS.IDARTICULOS)")});
    unir(maestra, "CLIENTES", {QStringLiteral("ON (ALBARANESVENTA.CLIENTE = CLIENTES.IDCLIENTES)")});
    unir(maestra, "SERIESDOCUMENTOS",
         {QStringLiteral("ON (ALBARANESVENTA.SERIEDOCUMENTO = SERIESDOCUMENTOS.IDSERIESDOCUMENTOS)")});
    unir(maestra, "FORMASPAGO", {QStringLiteral("ON (ALBARANESVENTA.FORMAPAGO = FORMASPAGO.IDFORMASPAGO)")});
    unir(izquierda, "RUTAS", {QStringLiteral("ON (ALBARANESVENTA.RUTA = RUTAS.IDRUTAS)")});
    const QStringList asuntos{QStringLiteral("ON (ALBARANESVENTA.ASUNTO = ASUNTOS.IDASUNTOS)")};
    if (!ids)
        unir(izquierda, "ASUNTOS", asuntos);
    unir(izquierda, "AGENTESVENTA", {QStringLiteral("ON (AGENTESLINEASALBARANVENTA.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)")});
    unir(izquierda, "FAMILIASARTICULOS",
         {QStringLiteral("ON (ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS)")});
    unir(izquierda, "ALMACENES", {QStringLiteral("ON (LINEASALBARANVENTA.ALMACEN = ALMACENES.IDALMACENES)")});
    unir(izquierda, "FACTURASVENTA", {QStringLiteral("ON (ALBARANESVENTA.FACTURAVENTA = FACTURASVENTA.IDFACTURASVENTA)")});
    unir(izquierda, "SERIESFACTURAS",
         {QStringLiteral("ON (FACTURASVENTA.SERIEFACTURA = SERIESFACTURAS.IDSERIESFACTURAS)")});
    if (!ids) {
        unir(izquierda, "PROVEEDORES", {QStringLiteral("ON (ARTICULOS.PROVEEDORHABITUAL = PROVEEDORES.IDPROVEEDORES)")});
        unir(izquierda, "FABRICANTES", {QStringLiteral("ON (ARTICULOS.FABRICANTE = FABRICANTES.IDFABRICANTES)")});
        unir(izquierda, "MARCAS", {QStringLiteral("ON (ARTICULOS.MARCA = MARCAS.IDMARCAS)")});
        unir(izquierda, "GAMAS", {QStringLiteral("ON (ARTICULOS.GAMA = GAMAS.IDGAMAS)")});
    }
    unir(izquierda, "GRUPOSCLIENTES", {QStringLiteral("ON (CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES)")});
    unir(izquierda, "GRUPOSFAMILIAS",
         {QStringLiteral("ON (FAMILIASARTICULOS.GRUPOFAMILIA = GRUPOSFAMILIAS.IDGRUPOSFAMILIAS)")});
    unir(izquierda, "ACTIVIDADESARTICULOS",
         {QStringLiteral("ON (FAMILIASARTICULOS.ACTIVIDAD = ACTIVIDADESARTICULOS.IDACTIVIDADESARTICULOS)")});
    unir(izquierda, "TIPOSCLIENTES", {QStringLiteral("ON (CLIENTES.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES)")});
    unir(izquierda, "ZONAS", {QStringLiteral("ON (CLIENTES.ZONA = ZONAS.IDZONAS)")});
    if (ids)
        unir(izquierda, "ASUNTOS", asuntos);
    if (filas)
        unir(interior, "EMPRESAS", {QStringLiteral("ON (ALBARANESVENTA.EMPRESA = EMPRESAS.IDEMPRESAS)")});
    c.agregar(QStringLiteral("WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)"));
}

// Invoicing and collection state, then the invoice filters where they apply.
void facturacion(ConsultaLineas &c, const SeleccionVentas &s, Consulta q)
{
    const QString diferencia =
        QStringLiteral("(ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO))");
    const QString cobrado = QStringLiteral("AND %1 < 0.01").arg(diferencia);
    const QString pendiente = QStringLiteral("AND %1 > 0.01").arg(diferencia);
    const QChar estado = s.TodaslasFacturas;
    bool filtrosFactura = true;
    switch (s.facturacion) {
    case Facturacion::Todos:
        if (estado == QLatin1Char('C')) {
            c.agregar(QStringLiteral("AND ((%1 < 0.01)").arg(diferencia));
            c.agregar(QStringLiteral("  OR (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO))"));
        } else if (estado == QLatin1Char('P')) {
            c.agregar(pendiente);
        }
        break;
    case Facturacion::SinFacturar:
        filtrosFactura = false;
        c.agregar(QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
        if (estado == QLatin1Char('C'))
            c.agregar(cobrado);
        else if (estado == QLatin1Char('P'))
            c.agregar(pendiente);
        break;
    case Facturacion::Facturados:
        c.agregar(QStringLiteral("AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)"));
        if (estado == QLatin1Char('C')) {
            c.agregar(QStringLiteral("AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
            c.agregar(QStringLiteral("AND (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO)"));
        } else if (estado == QLatin1Char('P')) {
            c.agregar(QStringLiteral("AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
            c.agregar(QStringLiteral("AND (FACTURASVENTA.TOTALFACTURA <> FACTURASVENTA.IMPORTECOBRADO)"));
        } else {
            c.agregar(q == Consulta::Ids ? QStringLiteral("AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)")
                                         : QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NOT NULL)"));
        }
        break;
    }
    if (filtrosFactura)
        CondicionesFacturaVentas(c, s);
}

// Range conditions 1 to 4.
void rangosHastaSeries(ConsultaLineas &c, const SeleccionVentas &s)
{
    c.rangos({Entidad::Familias, Entidad::GruposFamilias, Entidad::Actividades, Entidad::Series}, s);
}

void rangoArticulos(ConsultaLineas &c, const SeleccionVentas &s)
{
    c.rango(Entidad::Articulos, s);
}

// Range conditions 6 to 19 and the date condition; the article masters (13 to 16) only when asked.
void rangosDesdeAlbaranes(ConsultaLineas &c, const SeleccionVentas &s, bool maestrosArticulo)
{
    c.rangos({Entidad::Albaranes, Entidad::Clientes, Entidad::Almacenes}, s);
    CondicionAgenteVentas(c, s);
    c.rangos({Entidad::Rutas, Entidad::Asuntos, Entidad::FormasPago}, s);
    if (maestrosArticulo) {
        c.rangos({Entidad::Proveedores, Entidad::Fabricantes, Entidad::Marcas, Entidad::Gamas}, s);
    }
    c.rango(Entidad::GruposClientes, s);
    CondicionesZonasTiposYFechasVentas(c, s);
}

// Every agent of the note is joined only when one agent is chosen.
bool todosLosAgentes(const SeleccionVentas &s)
{
    return !s.AgentesTodos && !s.AgenteDesde.isEmpty();
}

} // namespace

QStringList CamposVentasGenerales()
{
    QStringList n;
    for (const auto &e : elementosFilas())
        n << nombreResultado(e);
    return nombresUnicos(n);
}

QStringList CamposTotalesVentasGenerales()
{
    QStringList n;
    for (const Suma &e : elementosTotales())
        n << e.alias;
    return nombresUnicos(n);
}

ConsultasDetalleVentas ConstruirConsultasDetalleVentas(const SeleccionVentas &s)
{
    ConsultasDetalleVentas r;
    const bool agentes = todosLosAgentes(s);

    // The note lines.
    ConsultaLineas &l = r.filas;
    l.agregar(QStringLiteral("SELECT"));
    QStringList items;
    for (const auto &e : elementosFilas())
        items << (e.second.isEmpty() ? e.first : e.first + QStringLiteral(" AS ") + e.second);
    lineasSelect(l, items);
    l.agregar(QStringLiteral("FROM LINEASALBARANVENTA"));
    uniones(l, Consulta::Filas, agentes);
    facturacion(l, s, Consulta::Filas);
    rangosHastaSeries(l, s);
    rangoArticulos(l, s);
    rangosDesdeAlbaranes(l, s, true);
    CondicionGrupoVentas(l, s);
    l.agregar(s.OrderBy);

    // The sums; the per-article query is a copy of them before the article range and the page.
    ConsultaLineas &t = r.totales;
    t.agregar(QStringLiteral("SELECT"));
    items.clear();
    for (const Suma &e : elementosTotales())
        items << QStringLiteral("%1(%2) AS %3").arg(QLatin1String(e.funcion), e.columna, e.alias);
    lineasSelect(t, items);
    t.agregar(QStringLiteral("FROM LINEASALBARANVENTA"));
    uniones(t, Consulta::Totales, agentes);
    facturacion(t, s, Consulta::Totales);
    rangosHastaSeries(t, s);
    rangosDesdeAlbaranes(t, s, true);
    r.precioMedio = t;
    r.precioMedio.agregar(QStringLiteral("AND (Articulos.IdArticulos = :ParIdArticulo)"));
    rangoArticulos(t, s);
    CondicionGrupoVentas(t, s);

    // The ids of the notes for the summary sheet: the whole selection, no page.
    ConsultaLineas &h = r.ids;
    h.agregar(QStringLiteral("SELECT"));
    h.agregar(QStringLiteral("  DISTINCT (ALBARANESVENTA.IDALBARANESVENTA) AS IDHOJARESUMEN"));
    h.agregar(QStringLiteral("  FROM LINEASALBARANVENTA"));
    uniones(h, Consulta::Ids, agentes);
    facturacion(h, s, Consulta::Ids);
    rangosHastaSeries(h, s);
    rangoArticulos(h, s);
    rangosDesdeAlbaranes(h, s, false);
    return r;
}

double PrecioMedioVenta(double importeLinea, double cantidad)
{
    return cantidad != 0 ? importeLinea / cantidad : 0;
}
