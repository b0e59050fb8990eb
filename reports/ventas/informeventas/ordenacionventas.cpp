/*
 * Supplies the orderings of the report as ready options: captions, listing title, label and ORDER
 * BY text. Each public Orden function holds a table indexed by the combo item and hands it to
 * elegir, which returns nothing for an item without an ordering of its own. Small builders produce
 * the entries in pairs, one ordering by code and one by name: porCampo and porSerieYNumero for
 * orderings that end in series and number, hastaArticulo for those that end in the article. The
 * tables are local statics, built on the first call and reused. ColumnasOrdenacionVentas
 * separately maps captions to columns for the manual ordering.
 */
#include "reports/ventas/informeventas/ordenacionventas.h"

#include "reports/comun/columnasdeclaradas.h"

namespace {

using O = OpcionOrden;

const QString kSerieNumero = QStringLiteral("SeriesDocumentos.Codigo, AlbaranesVenta.Numero");

// An option whose first key is given by the code/name switch, followed by series and number.
OpcionOrdenCodigoNombre porSerieYNumero(const QString &cod, const QString &nom, const QString &tipo,
                                        const QString &ordCod, const QString &ordNom, const QString &colCod,
                                        const QString &colNom)
{
    // Only the first key, its caption and the label change between the two options. For payment
    // methods by name the text is "ORDER BY FormasPago.Nombre, SeriesDocumentos.Codigo,
    // AlbaranesVenta.Numero".
    const QStringList sn{QStringLiteral("Serie"), QStringLiteral("Número")};
    return {O{QStringList{cod} + sn, tipo, ordCod, QStringLiteral("ORDER BY ") + colCod + QStringLiteral(", ") + kSerieNumero},
            O{QStringList{nom} + sn, tipo, ordNom, QStringLiteral("ORDER BY ") + colNom + QStringLiteral(", ") + kSerieNumero}};
}

// One level of a detail ordering: its caption and column when ordering by code and by name
// (the same for levels the code/name switch leaves alone).
struct Nivel
{
    // The builders below fill these by position, so reordering the fields would swap captions and
    // columns without a compile error.
    QString cod, nom, colCod, colNom;
};

// A level whose caption ignores the code/name switch. When colNom is left empty the code column
// serves both orderings, so choosing "by name" still sorts this level by code.
Nivel fijo(const QString &caption, const QString &colCod, const QString &colNom = QString())
{
    return {caption, caption, colCod, colNom.isEmpty() ? colCod : colNom};
}

// A level that follows the switch: "Cliente" with "Clientes" gives "Cód. Cliente" over
// Clientes.Codigo and "Nombre Cliente" over Clientes.Nombre. The table must therefore have columns
// called Codigo and Nombre.
Nivel conmutado(const QString &campo, const QString &tabla)
{
    return {QStringLiteral("Cód. ") + campo, QStringLiteral("Nombre ") + campo, tabla + QStringLiteral(".Codigo"),
            tabla + QStringLiteral(".Nombre")};
}

// An option by series and number after a field whose captions are "Cód. <campo>" and
// "Nombre <campo>", labelled with `sufijo` after them, over the code and name of `tabla`.
OpcionOrdenCodigoNombre porCampo(const QString &campo, const QString &tipo, const QString &sufijo, const QString &tabla)
{
    // The suffix goes straight after the caption, so it has to bring its own separator: "Agente"
    // with ", Serie, Número" is labelled "Cód. Agente, Serie, Número".
    const Nivel n = conmutado(campo, tabla);
    return porSerieYNumero(n.cod, n.nom, tipo, n.cod + sufijo, n.nom + sufijo, n.colCod, n.colNom);
}

// For orderings with no code or name variant; both halves of the pair hold the same option, so the
// switch has no effect.
OpcionOrdenCodigoNombre igual(const O &o)
{
    return {o, o};
}

std::optional<OpcionOrden> elegir(const QList<std::optional<OpcionOrdenCodigoNombre>> &tabla, int indice,
                                  bool porNombre)
{
    // The bounds are checked before the entry is read, so an index of -1, which a Qt combo reports
    // when nothing is selected, gives no ordering. An empty entry gives the same result, and
    // callers cannot tell the two apart.
    if (indice < 0 || indice >= tabla.size() || !tabla[indice])
        return std::nullopt;
    return tabla[indice]->elegir(porNombre);
}

// The listing title is left blank on purpose: conTipo fills it in, since each mode words it
// differently.
const O kFechaFactura{{QStringLiteral("Fecha Fact."), QStringLiteral("Serie Fact."), QStringLiteral("Nº. Factura")},
                      QString(), QStringLiteral("Fecha Factura, Series Facturas, Facturas"),
                      QStringLiteral("ORDER BY FACTURASVENTA.FECHAALTAFACTURA, SERIESFACTURAS.CODIGO, FACTURASVENTA.NUMERO")};

// Takes the option by value, so the shared constant stays unchanged when a title is put in.
O conTipo(O o, const QString &tipo)
{
    o.TipoListado = tipo;
    return o;
}

// Families sort by code in both variants, whereas customers follow the switch. In a detail
// ordering by name the families therefore still come in code order.
const Nivel kFamilia = fijo(QStringLiteral("Cód. Familia"), QStringLiteral("FamiliasArticulos.Codigo"));
const Nivel kCliente = conmutado(QStringLiteral("Cliente"), QStringLiteral("Clientes"));

// Detail options ending in the article: its code, or the article master's name. The label lists
// the captions, the last one joined by `ultima`.
OpcionOrdenCodigoNombre hastaArticulo(QList<Nivel> niveles, const QString &tipo,
                                      const QString &ultima = QStringLiteral(" y "))
{
    // The article is added here, so callers pass only the levels before it. The list is a by-value
    // copy, which keeps this from altering the caller's list.
    niveles << conmutado(QStringLiteral("Artículo"), QStringLiteral("Articulos"));
    // Run once per variant over the same levels, which keeps captions and columns in step:
    // position n of one describes position n of the other.
    const auto opcion = [&](bool porNombre) {
        QStringList captions, columnas;
        for (const Nivel &n : niveles) {
            captions << (porNombre ? n.nom : n.cod);
            columnas << (porNombre ? n.colNom : n.colCod);
        }
        // With agent and family before the article, the default separator gives "Cód. Agente, Cód.
        // Familia y Cód. Artículo". At least one level must precede the article, or the label
        // would start with the separator.
        const QString etiqueta = captions.mid(0, captions.size() - 1).join(QStringLiteral(", ")) + ultima
                                 + captions.last();
        return O{captions, tipo, etiqueta, QStringLiteral("ORDER BY ") + columnas.join(QStringLiteral(", "))};
    };
    return {opcion(false), opcion(true)};
}

} // namespace

const QStringList &CamposOrdenacionVentas(bool cabeceras)
{
    return ColumnasDeclaradas(QStringLiteral("informeventas"),
                              cabeceras ? QStringLiteral("OrdenAlbaranes") : QStringLiteral("OrdenLineas"));
}

const ColumnasOrdenacion &ColumnasOrdenacionVentas(bool cabeceras)
{
    // The caption is the lookup key, so it has to match the field captions letter for letter,
    // accents and dots included. Some columns differ from the fixed orderings: "Nombre Cliente"
    // sorts here by the name stored in the note, while the fixed ones use Clientes.Nombre.
    static const ColumnasOrdenacion comunes = {
        {"Serie", "SERIESDOCUMENTOS.CODIGO"},
        {"Número", "ALBARANESVENTA.NUMERO"},
        {"Fecha", "ALBARANESVENTA.FECHAALBARAN"},
        {"Cód. Cliente", "CLIENTES.CODIGO"},
        {"Nombre Cliente", "ALBARANESVENTA.NOMBRECLIENTE"},
        {"Cód. Forma Pago", "FORMASPAGO.CODIGO"},
        {"Nombre Forma Pago", "FORMASPAGO.NOMBRE"},
        {"Cód. Ruta", "RUTAS.CODIGO"},
        {"Nombre Ruta", "RUTAS.NOMBRE"},
        {"Cód. Almacén", "ALMACENES.CODIGO"},
        {"Nombre Almacén", "ALMACENES.NOMBRE"},
        {"Cód. Agente", "AGENTESVENTA.CODIGO"},
        {"Nombre Agente", "AGENTESVENTA.NOMBRE"},
        {"Cód. Asunto", "ASUNTOS.CODIGO"},
        {"Nombre Asunto", "ASUNTOS.NOMBRE"},
        {"Cód. Grupo Clientes", "GRUPOSCLIENTES.CODIGO"},
        {"Nombre Grupo Clientes", "GRUPOSCLIENTES.NOMBRE"},
        {"Cód. Tipo Cliente", "TIPOSCLIENTES.CODIGO"},
        {"Nombre Tipo Cliente", "TIPOSCLIENTES.NOMBRE"},
        {"Cód. Zona", "ZONAS.CODIGO"},
        {"Nombre Zona", "ZONAS.NOMBRE"},
        {"Referencia", "ALBARANESVENTA.REFERENCIAALBARAN"},
        {"Portes", "ALBARANESVENTA.PORTES"},
        {"Gastos", "ALBARANESVENTA.GASTOS"},
        {"Importe Albarán", "ALBARANESVENTA.IMPORTEALBARAN"},
        {"Importe Satisfecho", "ALBARANESVENTA.IMPORTESATISFECHO"},
        {"Serie Fact.", "SERIESFACTURAS.CODIGO"},
        {"Nº. Factura", "FACTURASVENTA.NUMERO"},
        {"Fecha Fact.", "FACTURASVENTA.FECHAALTAFACTURA"},
        {"Total Factura", "FACTURASVENTA.TOTALFACTURA"},
        {"Cobrado Fact.", "FACTURASVENTA.IMPORTECOBRADO"},
    };
    // Detail mode adds the columns of the lines and of the article's classifications. "Nombre
    // Artículo" is the name written on the line, not the one in the article master that
    // hastaArticulo uses.
    static const ColumnasOrdenacion det = comunes + ColumnasOrdenacion{
        {"Línea", "LINEASALBARANVENTA.NUMEROLINEA"},
        {"Cód. Artículo", "ARTICULOS.CODIGO"},
        {"Nombre Artículo", "LINEASALBARANVENTA.NOMBREARTICULO"},
        {"Cantidad 1", "LINEASALBARANVENTA.CANTIDADSTOCK1"},
        {"Cantidad 2", "LINEASALBARANVENTA.CANTIDADSTOCK2"},
        {"Und. Cajas", "LINEASALBARANVENTA.CANTIDADCAJAS"},
        {"Precio", "LINEASALBARANVENTA.PRECIO"},
        {"% Dtos", "LINEASALBARANVENTA.PORCENTAJEDESCUENTOS"},
        {"Importe Dtos.", "LINEASALBARANVENTA.IMPORTEDESCUENTOS"},
        {"Importe Línea", "LINEASALBARANVENTA.IMPORTELINEA"},
        {"Base Comisión", "LINEASALBARANVENTA.BASECOMISION"},
        {"% Comisión", "AGENTESLINEASALBARANVENTA.PORCENTAJECOMISION"},
        {"Importe Comisión", "LINEASALBARANVENTA.IMPORTECOMISIONES"},
        {"Cód. Grupo Familia", "GRUPOSFAMILIAS.CODIGO"},
        {"Nombre Grupo Familia", "GRUPOSFAMILIAS.NOMBRE"},
        {"Cód. Actividad", "ACTIVIDADESARTICULOS.CODIGO"},
        {"Nombre Actividad", "ACTIVIDADESARTICULOS.NOMBRE"},
        {"Cód. Proveedor", "PROVEEDORES.CODIGO"},
        {"Nombre Proveedor", "PROVEEDORES.NOMBRE"},
        {"Cód. Fabricante", "FABRICANTES.CODIGO"},
        {"Nombre Fabricante", "FABRICANTES.NOMBRE"},
        {"Cód. Marca", "MARCAS.CODIGO"},
        {"Nombre Marca", "MARCAS.NOMBRE"},
        {"Cód. Gama", "GAMAS.CODIGO"},
        {"Nombre Gama", "GAMAS.NOMBRE"},
        {"Cód. Familia", "FAMILIASARTICULOS.CODIGO"},
        {"Nombre Familia", "FAMILIASARTICULOS.NOMBRE"},
        {"PMC Lineas Alb Venta", "LINEASALBARANVENTA.PRECIOMEDIOCOSTE"},
        {"Números Serie", "LINEASALBARANVENTA.NUMEROSDESERIE"},
        {"Lotes", "LINEASALBARANVENTA.LOTESASOCIADOS"},
    };
    // "Importe Dtos." is in both extensions and not in the common part because its column depends
    // on the mode: the discount of the note here, that of the line in detail.
    static const ColumnasOrdenacion cab = comunes + ColumnasOrdenacion{
        {"Importe Bruto", "ALBARANESVENTA.IMPORTEBRUTO"},
        {"Importe Dtos.", "ALBARANESVENTA.IMPORTEDESCUENTOS"},
        {"Importe I.V.A.", "ALBARANESVENTA.IMPORTEIVA"},
        {"Imp. Recargo", "ALBARANESVENTA.IMPORTERECARGO"},
        {"B. Imponible", "ALBARANESVENTA.BASEIMPONIBLE"},
        {"Comisiones", "ALBARANESVENTA.IMPORTECOMISIONES"},
        {"% I.V.A. Portes/Gastos", "ALBARANESVENTA.PORCENTAJEIVAPORTESGASTOS"},
        {"% Rec. Portes/Gastos", "ALBARANESVENTA.PORCENTAJERECARGOPORTESGA"},
        {"Bruto Fact.", "FACTURASVENTA.TOTALBRUTO"},
        {"Portes Fact.", "FACTURASVENTA.TOTALPORTES"},
        {"Gastos Fact.", "FACTURASVENTA.TOTALGASTOS"},
        {"Contabilizado", "FACTURASVENTA.CONTABILIZADO"},
        {"Base Fact.", "FACTURASVENTA.TOTALBASE"},
        {"IVA Factura", "FACTURASVENTA.TOTALIVA"},
        {"Recargo Fact.", "FACTURASVENTA.TOTALRECARGO"},
        {"Anticipo Fact.", "FACTURASVENTA.TOTALANTICIPO"},
        {"% Retención IRPF", "ALBARANESVENTA.PORCENTAJERETENCIONIRPF"},
        {"Retención IRPF", "ALBARANESVENTA.IMPORTERETENCIONIRPF"},
        {"Notas Albarán", "ALBARANESVENTA.NOTASALBARAN"},
        {"Notas Internas", "ALBARANESVENTA.NOTASINTERNAS"},
        {"Dto. PP", "ALBARANESVENTA.IMPORTEDESCUENTOPP"},
        {"% Dto. PP", "ALBARANESVENTA.PORCENTAJEDESCUENTOPP"},
        {"Dto. Comercial", "ALBARANESVENTA.IMPORTEDESCUENTOCOMERCIAL"},
        {"% Dto. Comercial", "ALBARANESVENTA.PORCENTAJEDESCUENTOCOMER"},
        {"Dto. Líneas", "ALBARANESVENTA.IMPORTEDESCUENTOLINEAS"},
        {"Importe Fin.", "ALBARANESVENTA.IMPORTEFINANCIACION"},
        {"% Importe Fin.", "ALBARANESVENTA.PORCENTAJEFINANCIACION"},
    };
    // Both maps are static, so the reference returned stays valid after the call.
    return cabeceras ? cab : det;
}

ComboOrdenVentas ComboDeTipoListado(bool cabeceras, int indice)
{
    // The items that show a combo are the ones left empty in OrdenTipoListadoVentas: 6 for
    // headers, and 1, 3 and 5 for detail. A new listing type has to be entered in both places, or
    // it ends up with neither a combo nor an ordering.
    if (cabeceras)
        return indice == 6 ? ComboOrdenVentas::Otros : ComboOrdenVentas::Ninguno;
    switch (indice) {
    case 1: return ComboOrdenVentas::Articulos;
    case 3: return ComboOrdenVentas::Clientes;
    case 5: return ComboOrdenVentas::Otros;
    default: return ComboOrdenVentas::Ninguno;
    }
}

std::optional<OpcionOrden> OrdenTipoListadoVentas(bool cabeceras, int indice, bool porNombre)
{
    if (cabeceras) {
        // The position in the list is the item index, so entries cannot be moved without moving
        // the items of the combo. The last one is empty because "Otros" decides.
        static const QList<std::optional<OpcionOrdenCodigoNombre>> tabla = {
            igual(O{{"Serie", "Número"}, "Por Serie y Número", "Cód. Serie, Número",
                    "ORDER BY SeriesDocumentos.Codigo, AlbaranesVenta.Numero"}),
            porCampo("Agente", "Por Agente, Serie y Número", ", Serie, Número", "AgentesVenta"),
            porCampo("Cliente", "Por Clientes, Serie y Número", ", Serie, Número", "Clientes"),
            porCampo("Ruta", "Por Rutas, Serie y Número", ", Serie, Número", "Rutas"),
            porCampo("Zona", "Por Zonas, Serie y Número", ", Serie, Número", "Zonas"),
            igual(O{{"Fecha", "Serie", "Número"}, "Por Fecha de Albarán, Serie y Número", "Fecha",
                    "ORDER BY AlbaranesVenta.FechaAlbaran, SeriesDocumentos.Codigo, AlbaranesVenta.Numero"}),
            std::nullopt,
        };
        return elegir(tabla, indice, porNombre);
    }
    // Item 0 is written out in full because the article is its only level, which hastaArticulo
    // does not label properly. In item 2 only the article follows the switch: by name it sorts by
    // agent code, family code and then Articulos.Nombre.
    static const QList<std::optional<OpcionOrdenCodigoNombre>> tabla = {
        OpcionOrdenCodigoNombre{O{{"Cód. Artículo"}, "Por Artículos", "Cód. Artículo", "ORDER BY Articulos.Codigo"},
                                O{{"Nombre Artículo"}, "Por Artículos", "Nombre Artículo", "ORDER BY Articulos.Nombre"}},
        std::nullopt,
        hastaArticulo({fijo("Cód. Agente", "AgentesVenta.Codigo"), kFamilia}, "Por Agentes, Familias"),
        std::nullopt,
        igual(O{{"Fecha", "Serie", "Número"}, "Por Fecha de Albarán, Serie y Número", "Fecha, Serie y Número",
                "ORDER BY AlbaranesVenta.FechaAlbaran, SeriesDocumentos.Codigo, AlbaranesVenta.Numero"}),
        std::nullopt,
    };
    return elegir(tabla, indice, porNombre);
}

std::optional<OpcionOrden> OrdenOtrosVentas(bool cabeceras, int indice, bool porNombre)
{
    if (cabeceras) {
        // Payment methods call porSerieYNumero directly because their two labels end differently
        // ("Series" by code, "Serie" by name), which the single suffix of porCampo cannot express.
        // The six items follow the same order as the totalling flags that ElegirListadoVentas
        // lists for option 6.
        static const QList<std::optional<OpcionOrdenCodigoNombre>> tabla = {
            porSerieYNumero("Cód. Forma Pago", "Nombre Forma Pago", "Por Formas Pago, Serie y Número",
                            "Cód. Forma Pago, Series, Albaranes", "Nombre Forma Pago, Serie, Albaranes",
                            "FormasPago.Codigo", "FormasPago.Nombre"),
            porCampo("Asunto", "Por Asuntos, Serie y Número", ", Serie y Número", "Asuntos"),
            porCampo("Almacén", "Por Almacenes, Serie y Número", ", Serie y Número", "Almacenes"),
            porCampo("Grupo Clientes", "Grupo Clientes, Series y Número", ", Serie y Número", "GRUPOSCLIENTES"),
            porCampo("Tipo Cliente", "Por Tipo de Clientes, Serie y Número", ", Serie y Número", "TIPOSCLIENTES"),
            igual(conTipo(kFechaFactura, "Por Fecha de Factura, Serie y Nº. Factura")),
        };
        return elegir(tabla, indice, porNombre);
    }
    // This list has its own numbering: the invoice date is item 3 here and item 5 for headers. By
    // name, the payment method item sorts by FormasPago.Codigo, Clientes.Nombre,
    // FamiliasArticulos.Codigo, Articulos.Nombre.
    static const QList<std::optional<OpcionOrdenCodigoNombre>> tabla = {
        hastaArticulo({fijo("Cód. Asunto", "Asuntos.Codigo"), kFamilia}, "Por Asuntos, Familias"),
        hastaArticulo({fijo("Cód. Almacén", "Almacenes.Codigo"), kFamilia}, "Por Almacenes, Familias"),
        hastaArticulo({fijo("Cód. Forma Pago", "FormasPago.Codigo"), kCliente, kFamilia},
                      "Por Formas Pago, Clientes, Familias"),
        igual(conTipo(kFechaFactura, "Por Fecha de Factura, Serie y Nº Factura")),
    };
    return elegir(tabla, indice, porNombre);
}

std::optional<OpcionOrden> OrdenTotalizarArticulosVentas(int indice, bool porNombre)
{
    // Replaces the default " y " before the last caption, so these labels are separated by commas
    // throughout, as in "Cód. Familia, Cód. Artículo".
    static const QString coma = QStringLiteral(", ");
    // Both texts name the code column and differ only in letter case, so the group keeps its code
    // order whichever way the switch is set.
    static const Nivel grupo = fijo("Cód. Grupo Familia", "GRUPOSFAMILIAS.CODIGO", "GRUPOSFAMILIAS.Codigo");
    static const OpcionOrdenCodigoNombre familias = hastaArticulo({kFamilia}, "Por Familias, Artículos", coma);
    // Items 2 and 3 are the ones for which ElegirListadoVentas sets the group and activity totals,
    // so the levels here have to match those flags: groups for 2, activities and then groups for
    // 3.
    static const QList<std::optional<OpcionOrdenCodigoNombre>> tabla = {
        familias,
        familias,
        hastaArticulo({grupo, kFamilia}, "Por Grupo de Familia, Familia", coma),
        hastaArticulo({fijo("Cód. Actividad", "ACTIVIDADESARTICULOS.CODIGO", "ACTIVIDADESARTICULOS.Codigo"), grupo,
                       kFamilia},
                      "Por Actividades, Cód. Grupo Familia, Cód. Familia", coma),
    };
    return elegir(tabla, indice, porNombre);
}

std::optional<OpcionOrden> OrdenTotalizarClientesVentas(int indice, bool porNombre)
{
    // Builds customer, family and article, with an optional level in front; an empty caption means
    // there is none. "Cód. Ruta" gives by code "ORDER BY Rutas.Codigo, Clientes.Codigo,
    // FamiliasArticulos.Codigo, Articulos.Codigo".
    const auto porCliente = [](const QString &caption, const QString &tipo, const QString &columna) {
        QList<Nivel> niveles{kCliente, kFamilia};
        if (!caption.isEmpty())
            niveles.prepend(fijo(caption, columna));
        return hastaArticulo(niveles, tipo);
    };
    static const OpcionOrdenCodigoNombre clientes = porCliente(QString(), "Por Clientes, Familias", QString());
    // The leading level of items 2 to 5 is fixed, so by name the routes still come in code order
    // and only the customers and articles inside them sort by name.
    static const QList<std::optional<OpcionOrdenCodigoNombre>> tabla = {
        clientes,
        clientes,
        porCliente("Cód. Ruta", "Por Rutas, Clientes, Familias", "Rutas.Codigo"),
        porCliente("Cód. Zona", "Por Zonas, Clientes, Familias", "Zonas.Codigo"),
        porCliente("Cód. Grupo Clientes", "Por Grupo de Clientes, Clientes, Familias", "GRUPOSCLIENTES.Codigo"),
        porCliente("Cód. Tipo Cliente", "Por Tipo de Clientes, Clientes, Familias", "TIPOSCLIENTES.Codigo"),
    };
    return elegir(tabla, indice, porNombre);
}
