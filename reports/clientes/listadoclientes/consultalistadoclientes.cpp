/*
 * Turns one selection of the customer listings into a parameterised call of the listing procedure,
 * and holds the tables that go with it: listing types, ordering columns, print codes, grouping
 * flags and captions. The form fills a SeleccionListadoClientes, ConsultaListadoClientes binds it,
 * and the remaining functions answer for a listing type or a choice index. That type is a plain
 * position from 0 to 7, shared by TiposListadoClientes, CodigoListadoClientes and
 * MarcarTotalizacionClientes, so a type added, removed or moved in one must change in the others.
 * The tables are constant and built on first use.
 */
#include "reports/clientes/listadoclientes/consultalistadoclientes.h"

#include "reports/comun/listadoprocedimiento.h"

#include <QTime>

namespace {

// The order of this list is the order of the arguments in the call, so a name cannot be moved on
// its own. Each name here is given its value by the same spelling in ConsultaListadoClientes,
// PARTIPPOLISTADO with its double P included; a spelling changed on one side only would leave that
// parameter without its value.
const QStringList &parametros()
{
    static const QStringList p{
        QStringLiteral("PARGRUPOEMPRESAS"),           QStringLiteral("PAREMPRESA"),
        QStringLiteral("PARFECHADESDE"),              QStringLiteral("PARFECHAHASTA"),
        QStringLiteral("PARCODIGOCLIENTEDESDE"),      QStringLiteral("PARCODIGOCLIENTEHASTA"),
        QStringLiteral("PARCODIGOGRUPOCLIENTEDESDE"), QStringLiteral("PARCODIGOGRUPOCLIENTEHASTA"),
        QStringLiteral("PARCODIGOTIPOCLIENTEDESDE"),  QStringLiteral("PARCODIGOTIPOCLIENTEHASTA"),
        QStringLiteral("PARCODIGOAGENTEDESDE"),       QStringLiteral("PARCODIGOAGENTEHASTA"),
        QStringLiteral("PARCODIGORUTADESDE"),         QStringLiteral("PARCODIGORUTAHASTA"),
        QStringLiteral("PARCODIGOZONADESDE"),         QStringLiteral("PARCODIGOZONAHASTA"),
        QStringLiteral("PARCODIGOFORMAPAGODESDE"),    QStringLiteral("PARCODIGOFORMAPAGOHASTA"),
        QStringLiteral("PARFECHAALTADESDE"),          QStringLiteral("PARFECHAALTAHASTA"),
        QStringLiteral("PARCODIGOPOSTAL"),            QStringLiteral("PARTIPOFACTURACION"),
        QStringLiteral("PARSITUACIONCLIENTE"),        QStringLiteral("PARTIPPOLISTADO"),
        QStringLiteral("PARAPLICARA")};
    return p;
}

//! A text that is empty goes as null.
QVariant textoONulo(const QString &t)
{
    // A null QString counts as empty as well. Nothing is trimmed, so a text of blanks goes as it
    // is and not as null.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// A date never set goes as null; a valid one keeps its time of day.
QVariant fechaONula(const QDateTime &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// Binds every parameter on every run, with null for a criterion not in use, so the text of the
// call stays the same and only the values and the final ORDER BY line vary.
ConsultaLineas ConsultaListadoClientes(const SeleccionListadoClientes &s)
{
    ConsultaLineas c({QStringLiteral("SELECT *"),
                      listadoprocedimiento::Llamada(QStringLiteral("PRLISTADOGENERALCLIENTES"), parametros())});
    c.asignar(QStringLiteral("PARGRUPOEMPRESAS"), s.GrupoEmpresas);
    c.asignar(QStringLiteral("PAREMPRESA"), s.Empresa);
    // The start of the period is taken back to the beginning of its day while the end keeps its
    // time: a start of 15 March 10:30 goes as 15 March 00:00, and an end of 20 March 23:59 goes
    // unchanged.
    c.asignar(QStringLiteral("PARFECHADESDE"),
              s.FechaInicial.isValid() ? QVariant(s.FechaInicial.date().startOfDay()) : QVariant());
    c.asignar(QStringLiteral("PARFECHAHASTA"), fechaONula(s.FechaFinal));
    // The middle part of each pair of parameter names with the two ends typed for it. A new range
    // needs its DESDE and HASTA names in parametros() too.
    const QList<std::pair<const char *, std::pair<QString, QString>>> rangos{
        {"CLIENTE", {s.ClienteDesde, s.ClienteHasta}},
        {"GRUPOCLIENTE", {s.GrupoClienteDesde, s.GrupoClienteHasta}},
        {"TIPOCLIENTE", {s.TipoClienteDesde, s.TipoClienteHasta}},
        {"AGENTE", {s.AgenteDesde, s.AgenteHasta}},
        {"RUTA", {s.RutaDesde, s.RutaHasta}},
        {"ZONA", {s.ZonaDesde, s.ZonaHasta}},
        {"FORMAPAGO", {s.FormaPagoDesde, s.FormaPagoHasta}}};
    // "RUTA" gives PARCODIGORUTADESDE and PARCODIGORUTAHASTA. The ends are treated apart: with
    // "10" typed as the start and nothing as the end, the first goes as "10" and the second as
    // null.
    for (const auto &[nombre, extremos] : rangos) {
        const QString base = QStringLiteral("PARCODIGO") + QLatin1String(nombre);
        c.asignar(base + QStringLiteral("DESDE"), textoONulo(extremos.first));
        c.asignar(base + QStringLiteral("HASTA"), textoONulo(extremos.second));
    }
    // The "all dates" flag wins over whatever dates the selection carries, so the caller can fill
    // both dates without looking at the flag.
    c.asignar(QStringLiteral("PARFECHAALTADESDE"),
              s.FechasAltaTodas || !s.FechaAltaDesde.isValid() ? QVariant()
                                                               : QVariant(s.FechaAltaDesde.date().startOfDay()));
    c.asignar(QStringLiteral("PARFECHAALTAHASTA"), s.FechasAltaTodas ? QVariant() : fechaONula(s.FechaAltaHasta));
    c.asignar(QStringLiteral("PARCODIGOPOSTAL"), textoONulo(s.CodigoPostal));
    c.asignar(QStringLiteral("PARTIPOFACTURACION"), s.TipoFacturacion);
    c.asignar(QStringLiteral("PARSITUACIONCLIENTE"), s.Situacion);
    c.asignar(QStringLiteral("PARTIPPOLISTADO"), s.TipoEntrada);
    // The general listing sends 0 whatever the selection holds: AplicarA = 1 with TipoEntrada = 0
    // still goes as 0. The choice counts only in the other mode.
    c.asignar(QStringLiteral("PARAPLICARA"), s.TipoEntrada == 0 ? 0 : s.AplicarA);
    // The order is a line of SQL text and not a bound value, so it has to come last, after the
    // call. An empty one adds no line.
    if (!s.OrderBy.isEmpty())
        c.agregar(s.OrderBy);
    return c;
}

// The position of a row is the listing type. The first text is the caption of the choice in the
// form; the last two are the caption and the output column of the grouping, empty for type 0,
// which groups by nothing.
const QList<TipoListadoClientes> &TiposListadoClientes()
{
    static const QList<TipoListadoClientes> t{
        {QStringLiteral("  Por Clientes"), QStringLiteral("Simple de Clientes"), QString(), QString()},
        {QStringLiteral("  Por Grupos de Clientes"), QStringLiteral("Por Grupos de Clientes"),
         QStringLiteral("Cod Grupo Cliente"), QStringLiteral("codigogruposclientes")},
        {QStringLiteral("  Por Tipos de Clientes"), QStringLiteral("Por Tipos de Clientes"),
         QStringLiteral("Cod Tipo Cliente"), QStringLiteral("codigotipocliente")},
        {QStringLiteral("  Por Agente"), QStringLiteral("Por Agente y Cliente"), QStringLiteral("Cod Agente"),
         QStringLiteral("codigoagente")},
        {QStringLiteral("  Por Ruta"), QStringLiteral("Por Ruta y Cliente"), QStringLiteral("Cod Ruta"),
         QStringLiteral("codigoruta")},
        {QStringLiteral("  Por Zona"), QStringLiteral("Por Zona y Cliente"), QStringLiteral("Cod Zona"),
         QStringLiteral("codigozona")},
        {QStringLiteral("  Por Forma Pago"), QStringLiteral("Por Forma Pago y Cliente"),
         QStringLiteral("Cod Forma Pago"), QStringLiteral("codigoformapago")},
        {QStringLiteral("  Por Código Postal"), QStringLiteral("Por Código Postal y Cliente"),
         QStringLiteral("Cod Postal"), QStringLiteral("codigopostal")}};
    return t;
}

// Only the customer's own code and name are given here; the grouping caption and column come from
// the type table. Type 4, for example, brings "Cod Ruta" and codigoruta.
OpcionOrden OrdenTipoListadoClientes(int tipo, bool porNombre)
{
    static const SocioOrden cliente{QStringLiteral("Cod Cliente"), QStringLiteral("Nombre Cliente"),
                                    QStringLiteral("Codigo"), QStringLiteral("Nombre")};
    return OrdenTipoListado(TiposListadoClientes(), cliente, tipo, porNombre);
}

// Built once by the lambda on the first call and returned by reference afterwards. The captions
// are added in stages, so that the numbered ones can come from loops and still keep their place in
// the list.
const ColumnasOrdenacion &ColumnasOrdenacionClientes()
{
    static const ColumnasOrdenacion c = [] {
        ColumnasOrdenacion l{
            {QStringLiteral("Cod Cliente"), QStringLiteral("Codigo")},
            {QStringLiteral("Nombre Cliente"), QStringLiteral("Nombre")},
            {QStringLiteral("Cod Grupo Cliente"), QStringLiteral("codigogruposclientes")},
            {QStringLiteral("Nombre Grupo Cliente"), QStringLiteral("nombregruposclientes")},
            {QStringLiteral("Cod Tipo Cliente"), QStringLiteral("codigotipocliente")},
            {QStringLiteral("Nombre Tipo Cliente"), QStringLiteral("nombretipocliente")},
            {QStringLiteral("Cod Agente"), QStringLiteral("codigoagente")},
            {QStringLiteral("Nombre Agente"), QStringLiteral("nombreagente")},
            {QStringLiteral("Cod Ruta"), QStringLiteral("codigoruta")},
            {QStringLiteral("Nombre Ruta"), QStringLiteral("nombreruta")},
            {QStringLiteral("Cod Zona"), QStringLiteral("codigozona")},
            {QStringLiteral("Nombre Zona"), QStringLiteral("nombrezona")},
            {QStringLiteral("Cod Forma Pago"), QStringLiteral("codigoformapago")},
            {QStringLiteral("Nombre Forma Pago"), QStringLiteral("nombreformapago")},
            {QStringLiteral("Cod Radial"), QStringLiteral("CodigoRadial")},
            {QStringLiteral("Nombre Radial"), QStringLiteral("NombreRadial")},
            {QStringLiteral("Cod Postal"), QStringLiteral("codigopostal")},
            {QStringLiteral("Fecha de Alta"), QStringLiteral("fechaaltacliente")},
            {QStringLiteral("Fecha Última Venta"), QStringLiteral("fechaultimaventa")},
            {QStringLiteral("Fecha de Modificación"), QStringLiteral("fechamodificacion")},
            {QStringLiteral("Albarán Valorado"), QStringLiteral("albaranvalorado")},
            {QStringLiteral("Bloqueado"), QStringLiteral("BLOQUEADO_SN")}};
        // For i = 3 this adds "Característica 3" with the column NombreCaracteristica3; the ten
        // columns must keep that numbered naming.
        for (int i = 1; i <= 10; ++i)
            l.append({QStringLiteral("Característica %1").arg(i), QStringLiteral("NombreCaracteristica%1").arg(i)});
        l += ColumnasOrdenacion{
            {QStringLiteral("Cod Crédido y Caución"), QStringLiteral("codigocreditocaucion")},
            {QStringLiteral("Comisión"), QStringLiteral("comision")},
            {QStringLiteral("Cuenta Contable"), QStringLiteral("cuentacontable")},
            {QStringLiteral("Descuento1"), QStringLiteral("Descuento1")},
            {QStringLiteral("Descuento2"), QStringLiteral("Descuento2")}};
        for (int i = 1; i <= 3; ++i)
            l.append({QStringLiteral("Día fijo pago %1").arg(i), QStringLiteral("diafijopago%1").arg(i)});
        l += ColumnasOrdenacion{
            {QStringLiteral("Dirección"), QStringLiteral("direccion")},
            {QStringLiteral("Dto. Pie Factura"), QStringLiteral("dtototalpiefactura")},
            {QStringLiteral("Email 1"), QStringLiteral("email1")},
            {QStringLiteral("Email 2"), QStringLiteral("email2")},
            {QStringLiteral("Facturación Acumulada"), QStringLiteral("facturaacumulada")},
            {QStringLiteral("Facturación Agrupada"), QStringLiteral("facturaagrupada")},
            {QStringLiteral("Facturación Por Albarán"), QStringLiteral("facturaporalbaran")},
            {QStringLiteral("Fax"), QStringLiteral("fax")},
            {QStringLiteral("Forma Envío"), QStringLiteral("formaenvio")},
            {QStringLiteral("Localidad"), QStringLiteral("localidad")},
            {QStringLiteral("Mínimo a Facturar"), QStringLiteral("minimoafacturar")},
            {QStringLiteral("Nif"), QStringLiteral("nif")},
            {QStringLiteral("Página Web"), QStringLiteral("paginaweb")},
            {QStringLiteral("País"), QStringLiteral("pais")},
            {QStringLiteral("Pendiente Facturar"), QStringLiteral("pendientefacturar")},
            {QStringLiteral("Precios IVA Incluido"), QStringLiteral("preciosivaincluidosn")},
            {QStringLiteral("Provincia"), QStringLiteral("provincia")},
            {QStringLiteral("Razon Social"), QStringLiteral("razonsocial")},
            {QStringLiteral("Ref. Actividad"), QStringLiteral("referenciaactividad")},
            {QStringLiteral("Ref. Bloqueo"), QStringLiteral("referenciabloqueo")},
            {QStringLiteral("Riesgo Concedido"), QStringLiteral("riesgoconcedido")},
            {QStringLiteral("Tarjeta Cliente"), QStringLiteral("TARJETA_CLIENTE")},
            {QStringLiteral("Teléfono 1"), QStringLiteral("telefono1")},
            {QStringLiteral("Teléfono 2"), QStringLiteral("telefono2")},
            {QStringLiteral("Usuario Alta"), QStringLiteral("nombreusuarioalta")},
            {QStringLiteral("Usuario Modificación"), QStringLiteral("nombreusuariomodificacion")}};
        return l;
    }();
    return c;
}

// A type outside 0 to 7, such as the -1 of a radio group with no choice, gets the code of type 0
// in its mode.
int CodigoListadoClientes(int tipoEntrada, int tipo)
{
    // Some types share a code, as 1 and 2 do with 105 and 4 and 5 with 120; the flag set by
    // MarcarTotalizacionClientes is what tells them apart.
    static const int general[] = {102, 105, 105, 115, 120, 120, 130, 130};
    static const int sinVentas[] = {9200, 9200, 9200, 9205, 9210, 9210, 9215, 9215};
    // The bound is the length of both tables; a type added to one needs its entry in the other and
    // a new bound here.
    const bool conocido = tipo >= 0 && tipo < 8;
    if (tipoEntrada == 0)
        return conocido ? general[tipo] : 102;
    return conocido ? sinVentas[tipo] : 9200;
}

// Sets at most one flag and clears none, so it expects a structure not yet marked for another
// type. Types 0 and 3 set nothing.
void MarcarTotalizacionClientes(int tipo, ArgumentosSeleccion &a)
{
    switch (tipo) {
    case 1: a.TotalizarPorGrupoCliente = 1; break;
    case 2: a.TotalizarPorTipoCliente = 1; break;
    case 4: a.TotalizarPorRutaCliente = 1; break;
    case 5: a.TotalizarPorZonaCliente = 1; break;
    case 6: a.TotalizarPorFormaPagoCliente = 1; break;
    case 7: a.TotalizarPorCodigoPostal = 1; break;
    default: break;
    }
}

QString TextoTipoFacturacion(int indice)
{
    static const char *const textos[] = {"Todos", "Facturación Agrupada", "Facturación Acumulada",
                                         "Facturación por albarán"};
    return QStringLiteral("Tipo Facturación: ") + QString::fromUtf8(textos[qBound(0, indice, 3)]);
}

QString TextoSituacion(int indice)
{
    static const char *const textos[] = {"Todos", "Bloqueados", "No Bloqueados"};
    return QStringLiteral("Situación: ") + QString::fromUtf8(textos[qBound(0, indice, 2)]);
}
