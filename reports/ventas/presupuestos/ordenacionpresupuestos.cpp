/*
 * Chooses how the quotations listing is sorted and supplies both the SQL ORDER BY text and the
 * captions and labels that describe it. For a fixed listing type, OrdenarPresupuestos picks a
 * branch by mode, type and sub-choice, and the helpers in the unnamed namespace assemble the
 * result. For a manual ordering, AplicarOrdenacionManualPresupuestos has ColumnaOrdenPresupuestos
 * translate each caption into a column and joins what comes back. Captions such as those from
 * CamposOrdenacionPresupuestos therefore act as lookup keys and must match the declared pairs
 * exactly. Nothing is kept between calls apart from constant texts and tables.
 */
#include "reports/ventas/presupuestos/ordenacionpresupuestos.h"

#include "reports/comun/columnasdeclaradas.h"

#include <QHash>

namespace {

// Holds borrowed char pointers, so the texts behind them must live until hecha has copied them
// into QStrings. They must be UTF-8, which is how hecha decodes them.
struct Opcion
{
    QStringList captions;
    const char *tipo;
    const char *orden;
    const char *sql;
};

OrdenacionPresupuestos hecha(const Opcion &o, bool descendente)
{
    OrdenacionPresupuestos r;
    r.Aplicada = true;
    r.Captions = o.captions;
    r.TipoListado = QString::fromUtf8(o.tipo);
    r.OrdenadoPor = QString::fromUtf8(o.orden);
    // The direction lands behind the last column, and in SQL it governs that column alone: "ORDER
    // BY SeriesDocumentos.Codigo, PresupuestosVenta.Numero DESC" has series rising and numbers
    // falling within each series.
    r.OrderBy = QString::fromUtf8(o.sql) + (descendente ? u" DESC"_qs : u" ASC"_qs);
    return r;
}

const QString kSN = u"Serie"_qs, kNum = u"Número"_qs;

//! By an entity's name or code (as the switch says), then series and number.
OrdenacionPresupuestos porSerie(bool nombre, bool desc, const QString &entidad, const char *tipo, const char *tabla)
{
    const QString caption = (nombre ? u"Nombre "_qs : u"Cód. "_qs) + entidad;
    // orden and sql are named locals so that their buffers outlive the call to hecha, which
    // receives bare pointers into them.
    const QByteArray orden = (caption + u", Serie y Número"_qs).toUtf8();
    // With nombre true and tabla "Rutas" this gives ORDER BY Rutas.Nombre,
    // SeriesDocumentos.Codigo, PresupuestosVenta.Numero. The query that receives the text must
    // know tabla as a table or alias.
    const QByteArray sql = u"ORDER BY %1.%2, SeriesDocumentos.Codigo, PresupuestosVenta.Numero"_qs
                               .arg(QLatin1String(tabla), nombre ? u"Nombre"_qs : u"Codigo"_qs)
                               .toUtf8();
    return hecha({{caption, kSN, kNum}, tipo, orden.constData(), sql.constData()}, desc);
}

// Header mode, by sub-choice of the customers' combo. Choice 0 sorts by document alone and ignores
// nombre; 1 to 4 put their entity in front through porSerie. Any other index gives a
// default-constructed result.
OrdenacionPresupuestos clientesCabecera(int i, bool nombre, bool desc)
{
    switch (i) {
    case 0:
        return hecha({{kSN, kNum}, "Por Serie y Número", "Serie y Número",
                      "ORDER BY SeriesDocumentos.Codigo, PresupuestosVenta.Numero"}, desc);
    case 1:
        return porSerie(nombre, desc, u"Ruta"_qs, "Por Rutas", "Rutas");
    case 2:
        return porSerie(nombre, desc, u"Zona"_qs, "Por Zonas", "Zonas");
    case 3:
        return porSerie(nombre, desc, u"Grupo Clientes"_qs, "Por Grupo de Clientes", "GRUPOSCLIENTES");
    case 4:
        return porSerie(nombre, desc, u"Tipo Cliente"_qs, "Por Tipo de Clientes", "TIPOSCLIENTES");
    default:
        return {};
    }
}

OrdenacionPresupuestos clientesDetalle(int i, bool nombre, bool desc)
{
    const QString fam = u"Cód. Familia"_qs;
    const QString art = nombre ? u"Nombre Artículo"_qs : u"Cód. Artículo"_qs;
    // By name, the article sorts on the name held in the quotation line, whereas articulos sorts
    // on Articulos.Nombre; by code both use Articulos.Codigo.
    const char *artSql = nombre ? "LINEASPRESUPUESTOVENTA.NOMBREARTICULO" : "Articulos.Codigo";
    // Carries what differs between the sub-choices, the leading level; family and article follow
    // it in every case, so the result is assembled once after the switch.
    struct Fila
    {
        QString caption;
        const char *tipo;
        const char *columna;
    };
    Fila f;
    switch (i) {
    case 0:
        // Only the customer choice lets nombre change the leading column. Routes, zones, groups
        // and types stay by code, and there nombre affects the article alone.
        f = nombre ? Fila{u"Nombre Cliente"_qs, "Por Cliente", "PRESUPUESTOSVENTA.NombreCliente"}
                   : Fila{u"Cód. Cliente"_qs, "Por Cliente", "CLIENTES.Codigo"};
        break;
    case 1: f = {u"Cód. Ruta"_qs, "Por Rutas", "Rutas.Codigo"}; break;
    case 2: f = {u"Cód. Zona"_qs, "Por Zonas", "Zonas.Codigo"}; break;
    case 3: f = {u"Cód. Grupo Clientes"_qs, "Por Grupo de Clientes", "GRUPOSCLIENTES.Codigo"}; break;
    case 4: f = {u"Cód. Tipo Cliente"_qs, "Por Tipo de Clientes", "TIPOSCLIENTES.Codigo"}; break;
    default: return {};
    }
    OrdenacionPresupuestos r;
    r.Aplicada = true;
    r.Captions = {f.caption, fam, art};
    r.TipoListado = QString::fromUtf8(f.tipo);
    r.OrdenadoPor = r.Captions.join(u", "_qs);
    // For choice 1 with nombre false and desc true: ORDER BY Rutas.Codigo,
    // FamiliasArticulos.Codigo, Articulos.Codigo DESC.
    r.OrderBy = QStringLiteral("ORDER BY %1, FamiliasArticulos.Codigo, %2").arg(QLatin1String(f.columna),
                                                                                QLatin1String(artSql)) +
                (desc ? u" DESC"_qs : u" ASC"_qs);
    return r;
}

// Choices 2 and 3 put broader levels in front of the family: first its group, then the activity as
// well. The article comes last, and nombre switches its caption and column; the levels before it
// stay by code.
OrdenacionPresupuestos articulos(int i, bool nombre, bool desc)
{
    const QString art = nombre ? u"Nombre Artículo"_qs : u"Cód. Artículo"_qs;
    const QString artSql = nombre ? u"Articulos.Nombre"_qs : u"Articulos.Codigo"_qs;
    OrdenacionPresupuestos r;
    r.Aplicada = true;
    switch (i) {
    case 0:
    case 1:
        r.Captions = {u"Cód. Familia"_qs, art};
        r.TipoListado = u"Por Familias, Artículos"_qs;
        r.OrderBy = u"ORDER BY FamiliasArticulos.Codigo, "_qs + artSql;
        break;
    case 2:
        r.Captions = {u"Cód. Grupo Familia"_qs, u"Cód. Familia"_qs, art};
        r.TipoListado = u"Por Grupo de Familia, Familia"_qs;
        r.OrderBy = (nombre ? u"ORDER BY GRUPOSFAMILIAS.Codigo, FamiliasArticulos.Codigo, "_qs
                            : u"ORDER BY GRUPOSFAMILIAS.CODIGO, FamiliasArticulos.Codigo, "_qs) + artSql;
        break;
    case 3:
        r.Captions = {u"Cód. Actividad"_qs, u"Cód. Grupo Familia"_qs, u"Cód. Familia"_qs, art};
        r.TipoListado = u"Por Actividades, Cód. Grupo Familia, Cód. Familia"_qs;
        r.OrderBy = (nombre ? u"ORDER BY ACTIVIDADESARTICULOS.Codigo, GRUPOSFAMILIAS.Codigo, FamiliasArticulos.Codigo, "_qs
                            : u"ORDER BY ACTIVIDADESARTICULOS.CODIGO, GRUPOSFAMILIAS.CODIGO, FamiliasArticulos.Codigo, "_qs) +
                    artSql;
        break;
    default:
        return {};
    }
    r.OrdenadoPor = r.Captions.join(u", "_qs);
    // Added once after the switch, when OrderBy already ends with the article column, so a new
    // case must leave its own text without a direction.
    r.OrderBy += desc ? u" DESC"_qs : u" ASC"_qs;
    return r;
}

} // namespace

// Mode 1 takes the detail types; any other modo goes on to the header types. A type without a case
// returns r with Aplicada still false, which tells the caller that no ordering was chosen.
OrdenacionPresupuestos OrdenarPresupuestos(int modo, int tipo, int comboClientes, int comboArticulos, bool nombre,
                                           bool desc)
{
    OrdenacionPresupuestos r;
    r.Aplicada = false;
    if (modo == 1) {
        switch (tipo) {
        case 0:
            // Sorts by code whatever nombre says.
            return hecha({{u"Cód. Artículo"_qs}, "Por Artículos", "Cód. Artículo", "ORDER BY Articulos.Codigo"}, desc);
        case 1:
            r = articulos(comboArticulos, nombre, desc);
            // Set after the call because articulos returns a fresh result that replaces r. It is
            // set for an unknown sub-choice too, so the combo is named even then.
            r.Combo = 2;
            return r;
        case 2:
            return nombre ? hecha({{u"Cód. Agente"_qs, u"Cód. Familia"_qs, u"Nombre Artículo"_qs}, "Por Agentes",
                                   "Cód. Agente, Cód. Familia y Nombre Artículo",
                                   "ORDER BY AgentesVenta.Codigo, FamiliasArticulos.Codigo, Articulos.Nombre"}, desc)
                          : hecha({{u"Cód. Agente"_qs, u"Cód. Familia"_qs, u"Cód. Artículo"_qs}, "Por Agentes",
                                   "Cód. Agente, Cód. Familia y Cód. Artículo",
                                   "ORDER BY AgentesVenta.Codigo, FamiliasArticulos.Codigo, Articulos.Codigo"}, desc);
        case 3:
            r = clientesDetalle(comboClientes, nombre, desc);
            r.Combo = 1;
            return r;
        case 4:
            return nombre ? hecha({{u"Fecha"_qs, u"Cód. Cliente"_qs, u"Cód. Familia"_qs, u"Nombre Artículo"_qs}, "Por Meses",
                                   "Meses, Cód. Familia y Nombre Artículo",
                                   "ORDER BY PresupuestosVenta.FechaPresupuesto, Clientes.Codigo, "
                                   "FamiliasArticulos.Codigo, Articulos.Nombre"}, desc)
                          : hecha({{u"Fecha"_qs, u"Cód. Cliente"_qs, u"Cód. Familia"_qs, u"Cód. Artículo"_qs}, "Por Meses",
                                   "Meses, Cód. Familia y Cód. Artículo",
                                   "ORDER BY PresupuestosVenta.FechaPresupuesto, Clientes.Codigo, "
                                   "FamiliasArticulos.Codigo, Articulos.Codigo"}, desc);
        default:
            return r;
        }
    }
    switch (tipo) {
    case 0:
        r = clientesCabecera(comboClientes, nombre, desc);
        r.Combo = 1;
        return r;
    case 1:
        return porSerie(nombre, desc, u"Agente"_qs, "Por Agente", "AgentesVenta");
    case 2:
        return porSerie(nombre, desc, u"Asunto"_qs, "Por Asuntos", "Asuntos");
    case 3:
        // The user and date orderings have no code and name to choose between, so nombre plays no
        // part in types 3 and 5. UsuarioAlta must be a table or alias of the header query.
        return hecha({{u"Usuario Alta"_qs, kSN, kNum}, "Por Usuario Alta, Serie y Número",
                      "Usuario Alta, Series, Presupuestos",
                      "ORDER BY UsuarioAlta.Usuario, SeriesDocumentos.Codigo, PresupuestosVenta.Numero"}, desc);
    case 4:
        return porSerie(nombre, desc, u"Cliente"_qs, "Por Clientes", "Clientes");
    case 5:
        return hecha({{u"Fecha"_qs}, "Por Meses", "Meses", "ORDER BY PresupuestosVenta.FechaPresupuesto"}, desc);
    default:
        return r;
    }
}

QString ColumnaOrdenPresupuestos(int modo, const QString &caption)
{
    // Both tables are read on the first call and kept for the life of the process, so later
    // changes to the declared pairs are not picked up.
    static const QHash<QString, QString> comunes = ParesDeclarados(u"presupuestos"_qs, u"OrdenPresupuestos"_qs);
    static const QHash<QString, QString> detalle = ParesDeclarados(u"presupuestos"_qs, u"OrdenLineasPresupuesto"_qs);
    // The caption stands for a column of the line in detail mode and of the quotation otherwise,
    // so the mode decides before either table is consulted.
    if (caption == u"Importe Dtos."_qs)
        return modo == 1 ? u"LINEASPRESUPUESTOVENTA.IMPORTEDESCUENTOS"_qs : u"PRESUPUESTOSVENTA.IMPORTEDESCUENTOS"_qs;
    // Detail mode prefers the line table and falls back to the common one, so captions declared
    // only there work in both modes. A caption found in neither yields an empty string.
    if (modo == 1 && detalle.contains(caption))
        return detalle.value(caption);
    return comunes.value(caption);
}

OrdenManualPresupuestos AplicarOrdenacionManualPresupuestos(int modo, const QStringList &ordenadoPor, bool descendente)
{
    OrdenManualPresupuestos r;
    QStringList columnas, captions;
    for (const QString &c : ordenadoPor) {
        const QString col = ColumnaOrdenPresupuestos(modo, c);
        captions.append(c);
        // A caption without a column stays in the label but adds nothing to the SQL. Mode 0 with
        // only "Importe Dtos.", descending, gives "ORDER BY PRESUPUESTOSVENTA.IMPORTEDESCUENTOS
        // DESC " with its trailing space.
        if (!col.isEmpty())
            columnas.append(col);
    }
    r.Etiqueta = captions.join(u", "_qs);
    // Only captions without a column (or none): no ordering.
    if (!columnas.isEmpty())
        r.OrderBy = u"ORDER BY "_qs + columnas.join(u","_qs) + (descendente ? u" DESC "_qs : u" ASC "_qs);
    return r;
}

const QStringList &CamposOrdenacionPresupuestos(int modo)
{
    // Both lists are built on the first call, whatever the mode. Their static storage keeps the
    // returned reference valid afterwards.
    static const QStringList cabecera = [] {
        QStringList l = QString::fromUtf8(
                            "Serie|Número|Fecha|Cód. Cliente|Nombre Cliente|Estado|Referencia|Importe Bruto|Importe Dtos.|"
                            "Portes|Gastos|Importe I.V.A.|Imp. Recargo|B. Imponible|Importe Presupuesto|Comisiones|"
                            "Importe Gastos|Fecha Entrega|% I.V.A. Portes/Gastos|% Rec. Portes/Gastos|% Retención IRPF|"
                            "Retención IRPF|Notas Internas|Dto. PP|% Dto. PP|Dto. Comercial|% Dto. Comercial|Dto. Líneas|"
                            "Importe Fin.|% Importe Fin.|Cód. Forma Pago|Nombre Forma Pago|Cód. Ruta|Nombre Ruta|"
                            "Cód. Agente|Nombre Agente|Cód. Almacén|Nombre Almacén|Cód. Asunto|Nombre Asunto|"
                            "Cód. Grupo Clientes|Nombre Grupo Clientes|Cód. Tipo Cliente|Nombre Tipo Cliente|Cód. Zona|"
                            "Nombre Zona|Usuario Alta|Usuario Modificación")
                            .split(QLatin1Char('|'));
        // QString compares by code unit rather than by locale, so captions starting with % come
        // before those starting with a letter.
        l.sort();
        return l;
    }();
    // A caption added to either list also needs a declared pair or its own case in
    // ColumnaOrdenPresupuestos; otherwise choosing it changes the label but not the order.
    static const QStringList detalle = [] {
        QStringList l = QString::fromUtf8(
                            "Serie|Número|Fecha|Fecha Entrega|Estado|Referencia|Cód. Cliente|Nombre Cliente|Portes|Gastos|"
                            "Notas Presupuesto|Notas Internas|Cód. Agente|Nombre Agente|Cód. Forma Pago|Nombre Forma Pago|"
                            "Cód. Ruta|Nombre Ruta|Cód. Almacén|Nombre Almacén|Cód. Asunto|Nombre Asunto|"
                            "Cód. Grupo Clientes|Nombre Grupo Clientes|Cód. Tipo Cliente|Nombre Tipo Cliente|Usuario Alta|"
                            "Usuario Modificación|PMC Líneas Pres. Venta|Importe Fin.|% Importe Fin.|"
                            "% I.V.A. Portes/Gastos|% Rec. Portes/Gastos|Dto. PP|% Dto. PP|Dto. Comercial|"
                            "% Dto. Comercial|Dto. Líneas|Importe Gastos|Comisiones|Importe Bruto|B. Imponible|"
                            "Importe I.V.A.|Imp. Recargo|Importe Presupuesto|Importe Dtos.|Cód. Zona|Nombre Zona|Línea|"
                            "Cód. Artículo|Nombre Artículo|Cantidad 1|Cantidad 2|Und. Cajas|Precio|% Dtos|Importe Dtos.|"
                            "Importe Línea|Base Comisión|% Comisión|Importe Comisión|Cód. Grupo Familia|"
                            "Nombre Grupo Familia|Cód. Actividad|Nombre Actividad|Cód. Proveedor|Nombre Proveedor|"
                            "Cód. Fabricante|Nombre Fabricante|Cód. Marca|Nombre Marca|Cód. Gama|Nombre Gama|Cód. Familia|"
                            "Nombre Familia")
                            .split(QLatin1Char('|'));
        l.sort();
        return l;
    }();
    return modo == 1 ? detalle : cabecera;
}
