/*
 * Supplies the JOIN and ON lines that attach master tables to a statement over sales delivery-note
 * lines. A constant table maps each table name to its ON condition; UnionVentas looks up one name
 * and UnionesIzquierdaVentas strings several together as left outer joins.
 */
#include "reports/comun/unionesventas.h"

#include <QHash>

namespace {

// Built once, on the first call, and shared afterwards. Each condition names the tables it depends
// on, so those must already be in the statement.
const QHash<QString, QString> &condiciones()
{
    static const QHash<QString, QString> c = [] {
        QHash<QString, QString> h;
        const char *const pares[][2] = {
            {"ARTICULOS", "ON (LINEASALBARANVENTA.ARTICULO = ARTICULOS.IDARTICULOS)"},
            {"CLIENTES", "ON (ALBARANESVENTA.CLIENTE = CLIENTES.IDCLIENTES)"},
            {"SERIESDOCUMENTOS", "ON (ALBARANESVENTA.SERIEDOCUMENTO = SERIESDOCUMENTOS.IDSERIESDOCUMENTOS)"},
            {"FORMASPAGO", "ON (ALBARANESVENTA.FORMAPAGO = FORMASPAGO.IDFORMASPAGO)"},
            {"RUTAS", "ON (ALBARANESVENTA.RUTA = RUTAS.IDRUTAS)"},
            {"ASUNTOS", "ON (ALBARANESVENTA.ASUNTO = ASUNTOS.IDASUNTOS)"},
            {"AGENTESVENTA", "ON (AGENTESLINEASALBARANVENTA.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)"},
            {"FAMILIASARTICULOS", "ON (ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS)"},
            {"ALMACENES", "ON (LINEASALBARANVENTA.ALMACEN = ALMACENES.IDALMACENES)"},
            {"FACTURASVENTA", "ON (ALBARANESVENTA.FACTURAVENTA = FACTURASVENTA.IDFACTURASVENTA)"},
            {"SERIESFACTURAS", "ON (FACTURASVENTA.SERIEFACTURA = SERIESFACTURAS.IDSERIESFACTURAS)"},
            {"PROVEEDORES", "ON (ARTICULOS.PROVEEDORHABITUAL = PROVEEDORES.IDPROVEEDORES)"},
            {"FABRICANTES", "ON (ARTICULOS.FABRICANTE = FABRICANTES.IDFABRICANTES)"},
            {"MARCAS", "ON (ARTICULOS.MARCA = MARCAS.IDMARCAS)"},
            {"GAMAS", "ON (ARTICULOS.GAMA = GAMAS.IDGAMAS)"},
            {"GRUPOSCLIENTES", "ON (CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES)"},
            {"GRUPOSFAMILIAS", "ON (FAMILIASARTICULOS.GRUPOFAMILIA = GRUPOSFAMILIAS.IDGRUPOSFAMILIAS)"},
            {"ACTIVIDADESARTICULOS", "ON (FAMILIASARTICULOS.ACTIVIDAD = ACTIVIDADESARTICULOS.IDACTIVIDADESARTICULOS)"},
            {"TIPOSCLIENTES", "ON (CLIENTES.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES)"},
            {"ZONAS", "ON (CLIENTES.ZONA = ZONAS.IDZONAS)"},
            {"DIRECCIONESENVIO", "ON (ALBARANESVENTA.DIRECCIONENVIO = DIRECCIONESENVIO.IDDIRECCIONESENVIO)"},
            {"EMPRESAS", "ON (ALBARANESVENTA.EMPRESA = EMPRESAS.IDEMPRESAS)"},
        };
        for (const auto &p : pares)
            h.insert(QLatin1String(p[0]), QLatin1String(p[1]));
        return h;
    }();
    return c;
}

} // namespace

QStringList UnionVentas(const QString &como, const char *tabla)
{
    const QString t = QLatin1String(tabla);
    const auto it = condiciones().constFind(t);
    // The lookup is exact and case-sensitive. An unknown name yields an empty list, which adds no
    // lines when appended.
    if (it == condiciones().cend())
        return {};
    return {como + t, *it};
}

// The order of the arguments is the order of the joins, so a table must come after the one its
// condition refers to: ARTICULOS, then FAMILIASARTICULOS, then GRUPOSFAMILIAS. Likewise
// FACTURASVENTA goes before SERIESFACTURAS.
QStringList UnionesIzquierdaVentas(std::initializer_list<const char *> tablas)
{
    QStringList l;
    for (const char *t : tablas)
        l << UnionVentas(QStringLiteral("LEFT OUTER JOIN "), t);
    return l;
}
