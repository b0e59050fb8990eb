/*
 * Holds the fixed tables behind the listing types of the load report and turns the user's choice
 * of type and article order into a listing code, header texts and sort keys. One table maps sort
 * captions to field names; two more describe the listing types and are read by position, so their
 * order must match the lists of labels offered to the user. OrdenListadoCarga combines them, and
 * CampoDeCaption does the lookup for orderings picked by hand.
 */
#include "reports/pedidos/informecarga/ordenacioncarga.h"

#include <QList>
#include <QPair>

namespace {

// Caption and field pairs, built on first use and shared from then on. Their order is the order
// CaptionsOrdenCarga returns. The captions double as keys, so their accents and spacing matter:
// "Cod. Postal" has no accent and "Total  PVP" has two spaces.
const QList<QPair<QString, QString>> &captions()
{
    static const QList<QPair<QString, QString>> t = {
        {QStringLiteral("% Beneficio"), QStringLiteral("Porc_Beneficio")},
        {QStringLiteral("Cajas"), QStringLiteral("Cajas")},
        {QStringLiteral("Cantidad 1"), QStringLiteral("Cantidad_1")},
        {QStringLiteral("Cantidad 2"), QStringLiteral("Cantidad_2")},
        {QStringLiteral("Cód. Agente"), QStringLiteral("CodigoAgente")},
        {QStringLiteral("Cód. Almacen"), QStringLiteral("CodigoAlmacen")},
        {QStringLiteral("Cód. Artículo"), QStringLiteral("CodigoArticulo")},
        {QStringLiteral("Cód. Asunto"), QStringLiteral("CodigoAsunto")},
        {QStringLiteral("Cód. Cliente"), QStringLiteral("CodigoCliente")},
        {QStringLiteral("Cód. Familia"), QStringLiteral("CodigoFamilia")},
        {QStringLiteral("Cod. Postal"), QStringLiteral("CodigoPostalCliente")},
        {QStringLiteral("Cód. Ruta"), QStringLiteral("CodigoRuta")},
        {QStringLiteral("Devoluciones"), QStringLiteral("Devoluciones1")},
        {QStringLiteral("Devoluciones 2"), QStringLiteral("Devoluciones2")},
        {QStringLiteral("Estanteria"), QStringLiteral("Estanteria")},
        {QStringLiteral("Forma Envío"), QStringLiteral("FormaEnvio")},
        {QStringLiteral("Margen Beneficio"), QStringLiteral("Margen_Beneficio")},
        {QStringLiteral("Nº. Reparto"), QStringLiteral("NumeroReparto")},
        {QStringLiteral("Nombre Agente"), QStringLiteral("NombreAgente")},
        {QStringLiteral("Nombre Almacen"), QStringLiteral("NombreAlmacen")},
        {QStringLiteral("Nombre Artículo"), QStringLiteral("NombreArticulo")},
        {QStringLiteral("Nombre Asunto"), QStringLiteral("NombreAsunto")},
        {QStringLiteral("Nombre Cliente"), QStringLiteral("NombreCliente")},
        {QStringLiteral("Nombre Familia"), QStringLiteral("NombreFamilia")},
        {QStringLiteral("Nombre Ruta"), QStringLiteral("NombreRuta")},
        {QStringLiteral("P.M.C. Unidad"), QStringLiteral("PMC_Unidad")},
        {QStringLiteral("P.M.V. Unidad"), QStringLiteral("PMV_Unidad")},
        {QStringLiteral("Pendiente_1"), QStringLiteral("Pendiente_1")},
        {QStringLiteral("Pendiente_2"), QStringLiteral("Pendiente_2")},
        {QStringLiteral("Peso"), QStringLiteral("PesoTotal_1")},
        {QStringLiteral("Peso 2"), QStringLiteral("PesoTotal_2")},
        {QStringLiteral("Precio Coste"), QStringLiteral("PMC_Total")},
        {QStringLiteral("Total  PVP"), QStringLiteral("TotalImporteLinea")},
    };
    return t;
}

// One listing type: code, header text, the leading caption and field (none for "Por Familia")
// and the header text's leading words.
struct Tipo
{
    // `caption` must be spelled exactly as in captions(), whereas `cabecera` is only shown in the
    // header. That is why postal codes have both "Cod. Postal" and "Cód. Postal".
    int codigo;
    const char *texto;
    const char *caption;
    const char *campo;
    const char *cabecera;
};

// The index is the position in TiposListadoCarga, not the order of the codes: position 1 is 615
// and position 3 is 611. "Por Clientes" must stay at 5, the value of TipoPorClientes.
const Tipo kTipos[] = {
    {610, "Por Familia", nullptr, nullptr, nullptr},
    {615, "Por Rutas", "Cód. Ruta", "CodigoRuta", "Cód. Ruta"},
    {616, "Por Código Postal", "Cod. Postal", "CodigoPostalCliente", "Cód. Postal"},
    {611, "Por Forma de Envío", "Forma Envío", "FormaEnvio", "Forma Envío"},
    {612, "Por Agentes", "Cód. Agente", "CodigoAgente", "Cód. Agente"},
    {617, "Por Clientes, Cód. Familia y Cód. Artículo", "Cód. Cliente", "CodigoCliente", "Cód. Cliente"},
};
// Reached through position 6 of the main list; the index here is the position in
// OtrosListadoCarga.
const Tipo kOtros[] = {
    {613, "Por Asuntos", "Cód. Asunto", "CodigoAsunto", "Cód. Asunto"},
    {614, "Por Almacenes", "Cód. Almacen", "CodigoAlmacen", "Cód. Almacen"},
};

} // namespace

QStringList TiposListadoCarga()
{
    return {QStringLiteral("  Por Familia"),        QStringLiteral("  Por Rutas"),   QStringLiteral("  Por Código Postal"),
            QStringLiteral("  Por Forma de Envío"), QStringLiteral("  Por Agentes"), QStringLiteral("  Por Clientes"),
            QStringLiteral("  Otros")};
}

QStringList OtrosListadoCarga()
{
    return {QStringLiteral("  Por Asuntos"), QStringLiteral("  Por Almacenes")};
}

// The position chosen is what selects the grouping, and "  Clientes" must stay at 7 to agree with
// AgrupadoClientes.
QStringList AgrupacionesCarga()
{
    return {QStringLiteral("  Ninguno"),   QStringLiteral("  Forma Envío"), QStringLiteral("  Rutas"),
            QStringLiteral("  Agentes"),   QStringLiteral("  Asuntos"),     QStringLiteral("  Cod. Postal"),
            QStringLiteral("  Almacenes"), QStringLiteral("  Clientes")};
}

QStringList OrdenesCarga()
{
    return {QStringLiteral(" Código"), QStringLiteral(" Nombre")};
}

QStringList CaptionsOrdenCarga()
{
    QStringList l;
    for (const auto &c : captions())
        l << c.first;
    return l;
}

// Exact, case-sensitive search. An unknown caption gives an empty string, not an error.
QString CampoDeCaption(const QString &caption)
{
    for (const auto &c : captions())
        if (c.first == caption)
            return c.second;
    return {};
}

// For type 1 by code this gives 615, the header "Cód. Ruta, Cód. Familia y Cód. Artículo" and the
// keys "CodigoRuta;CodigoFamilia;CodigoArticulo". Type 6 with `otros` 1, by name, gives 614 and
// "CodigoAlmacen;CodigoFamilia;NombreArticulo".
OrdenCarga OrdenListadoCarga(int tipo, int otros, bool porNombre)
{
    // The bounds keep a group with nothing chosen in range: index -1 falls back to entry 0 of
    // either table.
    const Tipo &t = tipo >= 6 ? kOtros[qBound(0, otros, 1)] : kTipos[qBound(0, tipo, 5)];
    const QString articuloCaption = porNombre ? QStringLiteral("Nombre Artículo") : QStringLiteral("Cód. Artículo");
    const QString articuloCampo = porNombre ? QStringLiteral("NombreArticulo") : QStringLiteral("CodigoArticulo");
    OrdenCarga o;
    o.Codigo = t.codigo;
    // The tables hold plain char literals with accented letters, so they must be read as UTF-8.
    o.TipoListado = QString::fromUtf8(t.texto);
    o.OrdenadoPor = QStringLiteral("Cód. Familia y ") + articuloCaption;
    QStringList campos = {QStringLiteral("CodigoFamilia"), articuloCampo};
    if (t.caption) {
        o.Captions << QString::fromUtf8(t.caption);
        o.OrdenadoPor = QString::fromUtf8(t.cabecera) + QStringLiteral(", ") + o.OrdenadoPor;
        // The listing's groups come first, also when the rows are per value of the same field:
        // the print starts a section at each change of it.
        campos.prepend(QString::fromUtf8(t.campo));
    }
    // "Por Clientes" lists only the customer and the article captions.
    if (t.codigo != 617)
        o.Captions << QStringLiteral("Cód. Familia");
    // For 617 the captions are "Cód. Cliente" and the article, while the keys still include
    // CodigoFamilia between them.
    o.Captions << articuloCaption;
    o.OrderBy = campos.join(QLatin1Char(';'));
    return o;
}
