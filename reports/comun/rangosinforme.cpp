/*
 * Holds one table that describes every entity a report can be narrowed by, and the functions that
 * work from it. A row ties an entity to its controls, lookup statement, bound column and, through
 * pointers to members, to its fields in the selection and in the selection record. The lookups
 * find a row, the copy functions follow its pointers to move the ends typed by the user into the
 * record, and ErrorRango checks those ends by the row's key kind and length. Supporting a new
 * entity is therefore mostly a matter of adding its row. The table does not change once built, and
 * no other state is shared.
 */
#include "reports/comun/rangosinforme.h"

#include "core/modules/tdatosinformes.h"

#include <QList>

namespace {

// Composes the lookup statement in pieces: for CLIENTES they are "SELECT CODIGO,", "NOMBRE,",
// "IDCLIENTES" and "FROM CLIENTES". It relies on the table having a key column named ID plus the
// table's own name. A table without one needs its statement written out in its row, as VEHICULOS
// does for its plate.
QStringList sqlCodigoNombre(const QString &tabla)
{
    return {QStringLiteral("SELECT CODIGO,"), QStringLiteral("NOMBRE,"), QStringLiteral("ID") + tabla,
            QStringLiteral("FROM ") + tabla};
}

// Describes the two lookup columns as FIELD@width@title: widths 7 and 50 with the title "Cliente"
// give "CODIGO@7@Código" and "NOMBRE@50@Cliente". The fields must be the ones sqlCodigoNombre
// selects, so the two functions change together.
QStringList formatoCodigoNombre(int anchoCodigo, int anchoNombre, const QString &tituloNombre)
{
    return {QStringLiteral("CODIGO@%1@Código").arg(anchoCodigo),
            QStringLiteral("NOMBRE@%1@%2").arg(anchoNombre).arg(tituloNombre)};
}

using A = ArgumentosSeleccion;
using R = RangosSeleccion;

// A master table of codes and names.
#define MIRANDEL_MAESTRO(E, NOMBRE, TODOS, TABLA, ANCHO, ANCHONOMBRE, TITULO, AMBITO, LONGITUD, CAMPO, LISTADO)        \
    DefinicionEntidad                                                                                                  \
    {                                                                                                                  \
        Entidad::E, QStringLiteral(NOMBRE), QStringLiteral(TODOS), QStringLiteral(TABLA),                              \
            sqlCodigoNombre(QStringLiteral(TABLA)), formatoCodigoNombre(ANCHO, ANCHONOMBRE, QStringLiteral(TITULO)),    \
            AmbitoEntidad::AMBITO, QStringLiteral(TABLA ".CODIGO"), QStringLiteral("Par" #CAMPO), LONGITUD,           \
            ClaveEntidad::Codigo, &R::CAMPO##Desde, &R::CAMPO##Hasta, &R::Nombre##CAMPO##Desde,                        \
            &R::Nombre##CAMPO##Hasta, LISTADO(CAMPO)                                                                   \
    }
// Supplies the last five members of a row: the record's four fields and their stem as text.
// MIRANDEL_MAESTRO receives this macro by name and applies it to its own CAMPO, so "Cliente" gives
// &A::CodigoClienteDesde and so on. The initialisers go by position, so their order must follow
// the members of DefinicionEntidad. A field missing from the record stops the build.
#define MIRANDEL_CON_LISTADO(CAMPO)                                                                                    \
    &A::Codigo##CAMPO##Desde, &A::Codigo##CAMPO##Hasta, &A::Nombre##CAMPO##Desde, &A::Nombre##CAMPO##Hasta, #CAMPO
// Takes CAMPO only to have the same shape as the macro above, and leaves the five members null.
// The copy functions then pass the row over, and CamposRegistroRango decides by the entity or its
// key kind instead of by a stem.
#define MIRANDEL_SIN_LISTADO(CAMPO) nullptr, nullptr, nullptr, nullptr, nullptr

// Builds the table on the first call and returns the same list from then on, so references and
// pointers to its rows stay valid while the program runs. The order of the rows matters in two
// places: the first one, Clientes, is what DefinicionDe falls back to, and Proveedores has to come
// before ProveedoresHabituales because both name the table PROVEEDORES and DefinicionDeTabla takes
// the first match.
const QList<DefinicionEntidad> &tabla()
{
    // Length 0 belongs to rows keyed by Numero or Medida, whose length is not checked; a row keyed
    // by Codigo or Matricula with length 0 would have every non-empty end refused. Albaranes,
    // Presupuestos and PedidosCompra share the fields AlbaranDesde and AlbaranHasta, so one
    // selection can hold a range of only one of them. Some rows, such as the invoices, have null
    // selection fields, and these must be tested before they are followed.
    static const QList<DefinicionEntidad> t = {
        MIRANDEL_MAESTRO(Clientes, "Clientes", "Todos", "CLIENTES", 7, 50, "Cliente", GrupoEmpresas, 7, Cliente,
                         MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(Articulos, "Articulos", "Todos", "ARTICULOS", 18, 50, "Artículo", GrupoEmpresas, 18,
                         Articulo, MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(Familias, "Familias", "Todas", "FAMILIASARTICULOS", 4, 35, "Familia", GrupoEmpresas, 4,
                         Familia, MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(Agentes, "Agentes", "Todos", "AGENTESVENTA", 4, 35, "Nombre", Empresa, 4, Agente,
                         MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(Zonas, "Zonas", "Todas", "ZONAS", 4, 35, "Nombre", GrupoEmpresas, 4, Zona,
                         MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(Rutas, "Rutas", "Todas", "RUTAS", 4, 35, "Nombre", GrupoEmpresas, 4, Ruta,
                         MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(Series, "Series", "Todas", "SERIESDOCUMENTOS", 4, 35, "Nombre", Empresa, 4, Serie,
                         MIRANDEL_SIN_LISTADO),
        DefinicionEntidad{Entidad::Albaranes, QStringLiteral("Albaranes"), QStringLiteral(" Todos  "),
                          QStringLiteral("ALBARANESVENTA"),
                          {QStringLiteral("SELECT AV.NUMERO,"), QStringLiteral("AV.NUMERO"),
                           QStringLiteral("FROM ALBARANESVENTA AV")},
                          {QStringLiteral("NUMERO@10@Nº Albarán")}, AmbitoEntidad::Empresa,
                          QStringLiteral("ALBARANESVENTA.NUMERO"), QStringLiteral("ParAlbaran"), 0,
                          ClaveEntidad::Numero, &R::AlbaranDesde, &R::AlbaranHasta, nullptr, nullptr,
                          MIRANDEL_SIN_LISTADO(Albaran)},
        DefinicionEntidad{Entidad::Presupuestos, QStringLiteral("Albaranes"), QStringLiteral("Todos"),
                          QStringLiteral("PRESUPUESTOSVENTA"),
                          {QStringLiteral("SELECT PV.NUMERO,"), QStringLiteral("PV.NUMERO"),
                           QStringLiteral("FROM PRESUPUESTOSVENTA PV")},
                          {QStringLiteral("NUMERO@10@Nº Presupuesto")}, AmbitoEntidad::Empresa,
                          QStringLiteral("PRESUPUESTOSVENTA.NUMERO"), QStringLiteral("ParNumero"), 0,
                          ClaveEntidad::Numero, &R::AlbaranDesde, &R::AlbaranHasta, nullptr, nullptr,
                          MIRANDEL_SIN_LISTADO(Albaran)},
        MIRANDEL_MAESTRO(Almacenes, "Almacenes", "Todos", "ALMACENES", 4, 35, "Nombre", GrupoEmpresas, 4, Almacen,
                         MIRANDEL_CON_LISTADO),
        DefinicionEntidad{Entidad::Proveedores, QStringLiteral("Proveedores"), QStringLiteral(" Todos"),
                          QStringLiteral("PROVEEDORES"),
                          {QStringLiteral("SELECT CODIGO,"), QStringLiteral("NOMBRE,"),
                           QStringLiteral("DIRECCION, PROVINCIA, NIF, TELEFONO1, IDPROVEEDORES"),
                           QStringLiteral("FROM PROVEEDORES")},
                          {QStringLiteral("CODIGO@7@Código"), QStringLiteral("NOMBRE@35@Proveedor"),
                           QStringLiteral("DIRECCION@30@Dirección"), QStringLiteral("PROVINCIA@15@Provincia"),
                           QStringLiteral("NIF@12@N.I.F."), QStringLiteral("TELEFONO1@12@Teléfono")},
                          AmbitoEntidad::GrupoEmpresas, QStringLiteral("PROVEEDORES.CODIGO"),
                          QStringLiteral("ParProveedor"), 7, ClaveEntidad::Codigo, &R::ProveedorDesde,
                          &R::ProveedorHasta, &R::NombreProveedorDesde, &R::NombreProveedorHasta,
                          MIRANDEL_CON_LISTADO(Proveedor)},
        MIRANDEL_MAESTRO(Bancos, "Bancos", " Todos", "BANCOS", 4, 35, "Banco", GrupoEmpresas, 4, Banco,
                         MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(FormasPago, "FormasPago", "Todas", "FORMASPAGO", 4, 35, "Nombre", GrupoEmpresas, 4,
                         FormaPago, MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(GruposClientes, "GruposClientes", "Todos", "GRUPOSCLIENTES", 4, 35, "Nombre", GrupoEmpresas,
                         4, GrupoCliente, MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(TiposClientes, "TiposClientes", "Todos", "TIPOSCLIENTES", 4, 35, "Nombre", GrupoEmpresas, 4,
                         TipoCliente, MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(Marcas, "Marcas", "Todas", "MARCAS", 4, 35, "Nombre", GrupoEmpresas, 4, Marca,
                         MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(Fabricantes, "Fabricantes", "Todos", "FABRICANTES", 4, 35, "Nombre", GrupoEmpresas, 4,
                         Fabricante, MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(Gamas, "Gamas", "Todas", "GAMAS", 4, 35, "Nombre", GrupoEmpresas, 4, Gama,
                         MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(GruposFamilias, "GruposFamilias", "Todos", "GRUPOSFAMILIAS", 4, 35, "Nombre",
                         GrupoEmpresas, 4, GrupoFamilia, MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(Actividades, "Actividades", "Todas", "ACTIVIDADESARTICULOS", 4, 35, "Nombre",
                         GrupoEmpresas, 4, Actividad, MIRANDEL_CON_LISTADO),
        MIRANDEL_MAESTRO(Asuntos, "Asuntos", "Todos", "ASUNTOS", 4, 35, "Nombre", GrupoEmpresas, 4, Asunto,
                         MIRANDEL_SIN_LISTADO),
        MIRANDEL_MAESTRO(SeriesFacturas, "SeriesFacturas", "Todas", "SERIESFACTURAS", 4, 35, "Nombre", Empresa, 4,
                         SerieFactura, MIRANDEL_SIN_LISTADO),
        DefinicionEntidad{Entidad::Vehiculos, QStringLiteral("Vehiculos"), QStringLiteral("Todos"),
                          QStringLiteral("VEHICULOS"),
                          {QStringLiteral("SELECT MATRICULA,"), QStringLiteral("MARCA, MODELO,"),
                           QStringLiteral("IDVEHICULOS"), QStringLiteral("FROM VEHICULOS")},
                          {QStringLiteral("MATRICULA@15@Matrícula"), QStringLiteral("MARCA@35@Marca"),
                           QStringLiteral("MODELO@35@Modelo")},
                          AmbitoEntidad::GrupoEmpresas, QStringLiteral("VEHICULOS.MATRICULA"),
                          QStringLiteral("ParVehiculo"), 15, ClaveEntidad::Matricula, &R::VehiculoDesde,
                          &R::VehiculoHasta, &R::NombreVehiculoDesde, &R::NombreVehiculoHasta,
                          MIRANDEL_SIN_LISTADO(Vehiculo)},
        DefinicionEntidad{Entidad::FacturasCompra, QStringLiteral("Facturas"), QStringLiteral("Todas"),
                          QStringLiteral("FACTURASCOMPRA"),
                          {QStringLiteral("SELECT SF.CODIGO, F.NUMERO, F.FECHAALTAFACTURA"),
                           QStringLiteral("FROM FACTURASCOMPRA F"),
                           QStringLiteral("LEFT OUTER JOIN SERIESFACTURAS SF ON F.SERIEFACTURA = SF.IDSERIESFACTURAS"),
                           QStringLiteral("ORDER BY SF.CODIGO, F.NUMERO")},
                          {QStringLiteral("CODIGO@4@Serie"), QStringLiteral("NUMERO@10@Nº Factura"),
                           QStringLiteral("FECHAALTAFACTURA@18@Fecha Factura")},
                          AmbitoEntidad::Empresa, QStringLiteral("FACTURASCOMPRA.NUMERO"), QStringLiteral("ParNumero"),
                          0, ClaveEntidad::Numero, nullptr, nullptr, nullptr, nullptr, MIRANDEL_SIN_LISTADO(Factura)},
        MIRANDEL_MAESTRO(Carteras, "Carteras", "Todas", "CARTERAS", 4, 35, "Cartera", GrupoEmpresas, 4, Cartera,
                         MIRANDEL_SIN_LISTADO),
        DefinicionEntidad{Entidad::PedidosCompra, QStringLiteral("Pedidos"), QStringLiteral("Todos"),
                          QStringLiteral("PEDIDOSCOMPRA"),
                          {QStringLiteral("SELECT PC.NUMERO,"), QStringLiteral("PC.NUMERO"),
                           QStringLiteral("FROM PEDIDOSCOMPRA PC")},
                          {QStringLiteral("NUMERO@10@Número Pedido")}, AmbitoEntidad::Empresa,
                          QStringLiteral("PEDIDOSCOMPRA.NUMERO"), QStringLiteral("ParPedido"), 0,
                          ClaveEntidad::Numero, &R::AlbaranDesde, &R::AlbaranHasta, nullptr, nullptr,
                          MIRANDEL_SIN_LISTADO(Albaran)},
        DefinicionEntidad{Entidad::FacturasVenta, QStringLiteral("Facturas"), QStringLiteral("Todas"),
                          QStringLiteral("FACTURASVENTA"),
                          {QStringLiteral("SELECT SF.CODIGO, F.NUMERO, F.FECHAALTAFACTURA"),
                           QStringLiteral("FROM FACTURASVENTA F"),
                           QStringLiteral("LEFT OUTER JOIN SERIESFACTURAS SF ON F.SERIEFACTURA = SF.IDSERIESFACTURAS"),
                           QStringLiteral("ORDER BY SF.CODIGO, F.NUMERO")},
                          {QStringLiteral("CODIGO@4@Serie"), QStringLiteral("NUMERO@10@Nº Factura"),
                           QStringLiteral("FECHAALTAFACTURA@18@Fecha Factura")},
                          AmbitoEntidad::Empresa, QStringLiteral("FACTURASVENTA.NUMERO"), QStringLiteral("ParNumero"),
                          0, ClaveEntidad::Numero, nullptr, nullptr, nullptr, nullptr, MIRANDEL_SIN_LISTADO(Factura)},
        // The postcode and the shipping method are texts the documents store; their longest values
        // are those of the documents' columns.
        DefinicionEntidad{Entidad::CodigosPostales, QStringLiteral("CodigosPostales"), QStringLiteral("Todos"),
                          QStringLiteral("CODIGOSPOSTALES"),
                          {QStringLiteral("SELECT CODIGOPOSTAL,"), QStringLiteral("LOCALIDAD,"),
                           QStringLiteral("PROVINCIA"), QStringLiteral("FROM CLIENTES")},
                          {QStringLiteral("CODIGOPOSTAL@7@Código Postal"), QStringLiteral("LOCALIDAD@22@Localidad"),
                           QStringLiteral("PROVINCIA@15@Provincia")},
                          AmbitoEntidad::GrupoEmpresas, QStringLiteral("CODIGOPOSTALCLIENTE"),
                          QStringLiteral("ParCPostal"), 10, ClaveEntidad::Codigo, nullptr, nullptr, nullptr, nullptr,
                          MIRANDEL_SIN_LISTADO(CPostal)},
        DefinicionEntidad{Entidad::FormasEnvio, QStringLiteral("FormasEnvio"), QStringLiteral("Todos"),
                          QStringLiteral("FORMASENVIO"), sqlCodigoNombre(QStringLiteral("AGENCIASTRANSPORTE")),
                          formatoCodigoNombre(4, 35, QStringLiteral("Nombre")), AmbitoEntidad::GrupoEmpresas,
                          QStringLiteral("FORMAENVIO"), QStringLiteral("ParFormaEnvio"), 25, ClaveEntidad::Codigo,
                          nullptr, nullptr, nullptr, nullptr, MIRANDEL_SIN_LISTADO(FormaEnvio)},
        DefinicionEntidad{Entidad::TiposIVA, QStringLiteral("TiposIVA"), QStringLiteral("Todos"),
                          QStringLiteral("TABLAIVA"), sqlCodigoNombre(QStringLiteral("TABLAIVA")),
                          formatoCodigoNombre(4, 35, QStringLiteral("Nombre")), AmbitoEntidad::GrupoEmpresas,
                          QStringLiteral("TABLAIVA.CODIGO"), QStringLiteral("ParTipoIVA"), 4, ClaveEntidad::Codigo,
                          nullptr, nullptr, nullptr, nullptr, MIRANDEL_SIN_LISTADO(TipoIVA)},
        // The alcohol data of the articles, as the alcohol summaries of the invoices keep them.
        DefinicionEntidad{Entidad::GradosAlcohol, QStringLiteral("Grados"), QStringLiteral("Todos"),
                          QStringLiteral("ALCOHOL_GRADO"),
                          {QStringLiteral("SELECT DISTINCT ALCOHOL_GRADO"), QStringLiteral("FROM ARTICULOS"),
                           QStringLiteral("WHERE ALCOHOL_GRADO IS NOT NULL")},
                          {QStringLiteral("ALCOHOL_GRADO@10@Grado")}, AmbitoEntidad::GrupoEmpresas,
                          QStringLiteral("A_R.GRADO"), QStringLiteral("PARGRADO"), 0, ClaveEntidad::Medida,
                          &R::GradoAlcoholDesde, &R::GradoAlcoholHasta, nullptr, nullptr,
                          MIRANDEL_SIN_LISTADO(GradoAlcohol)},
        DefinicionEntidad{Entidad::TiposAlcohol, QStringLiteral("TiposAlcohol"), QStringLiteral("Todos"),
                          QStringLiteral("ALCOHOL_TIPO"),
                          {QStringLiteral("SELECT DISTINCT ALCOHOL_TIPO"), QStringLiteral("FROM ARTICULOS"),
                           QStringLiteral("WHERE ALCOHOL_TIPO IS NOT NULL")},
                          {QStringLiteral("ALCOHOL_TIPO@15@Tipo de Alcohol")}, AmbitoEntidad::GrupoEmpresas,
                          QStringLiteral("A_R.TIPO"), QStringLiteral("PARTIPOALCOHOL"), 4, ClaveEntidad::Codigo,
                          &R::TipoAlcoholDesde, &R::TipoAlcoholHasta, nullptr, nullptr,
                          MIRANDEL_SIN_LISTADO(TipoAlcohol)},
        DefinicionEntidad{Entidad::Precintas, QStringLiteral("Precintas"), QStringLiteral("Todas"),
                          QStringLiteral("ALCOHOL_CAPACIDAD"),
                          {QStringLiteral("SELECT DISTINCT ALCOHOL_CAPACIDAD"), QStringLiteral("FROM ARTICULOS"),
                           QStringLiteral("WHERE ALCOHOL_CAPACIDAD IS NOT NULL")},
                          {QStringLiteral("ALCOHOL_CAPACIDAD@10@Precintas")}, AmbitoEntidad::GrupoEmpresas,
                          QStringLiteral("A_R.CAPACIDAD"), QStringLiteral("PARPRECINTA"), 0, ClaveEntidad::Medida,
                          &R::PrecintaDesde, &R::PrecintaHasta, nullptr, nullptr, MIRANDEL_SIN_LISTADO(Precinta)},
        MIRANDEL_MAESTRO(Conductores, "Conductores", "Todos", "CONDUCTORES", 4, 35, "Nombre", GrupoEmpresas, 4,
                         Conductor, MIRANDEL_SIN_LISTADO),
        // The selection record has the agencies' fields, but they are written by the report that
        // prints them; the stem tells which fields a ticked range empties.
        DefinicionEntidad{Entidad::AgenciasTransporte, QStringLiteral("AgenciasTransporte"), QStringLiteral("Todos"),
                          QStringLiteral("AGENCIASTRANSPORTE"), sqlCodigoNombre(QStringLiteral("AGENCIASTRANSPORTE")),
                          formatoCodigoNombre(4, 35, QStringLiteral("Nombre")), AmbitoEntidad::GrupoEmpresas,
                          QStringLiteral("AGENCIASTRANSPORTE.CODIGO"), QStringLiteral("ParAgenciaTransporte"), 4,
                          ClaveEntidad::Codigo, &R::AgenciaTransporteDesde, &R::AgenciaTransporteHasta,
                          &R::NombreAgenciaTransporteDesde, &R::NombreAgenciaTransporteHasta, nullptr, nullptr, nullptr,
                          nullptr, "AgenciaTransporte"},
        MIRANDEL_MAESTRO(GruposBonificaciones, "GruposBonificaciones", "Todas", "GRUPOBONIFICACIONES", 4, 35, "Nombre",
                         GrupoEmpresas, 4, GrupoBonificacion, MIRANDEL_SIN_LISTADO),
        // The usual supplier of the articles: the supplier masters under a range of their own. The
        // selection record has its fields, written by the report that prints them; the stem tells
        // which fields a ticked range empties.
        DefinicionEntidad{Entidad::ProveedoresHabituales, QStringLiteral("ProveedoresHabituales"),
                          QStringLiteral("Todos"), QStringLiteral("PROVEEDORES"),
                          sqlCodigoNombre(QStringLiteral("PROVEEDORES")),
                          formatoCodigoNombre(7, 35, QStringLiteral("Proveedor")), AmbitoEntidad::GrupoEmpresas,
                          QStringLiteral("PROVEEDORES.CODIGO"), QStringLiteral("ParProveedorHabitual"), 7,
                          ClaveEntidad::Codigo, &R::ProveedorHabitualDesde, &R::ProveedorHabitualHasta,
                          &R::NombreProveedorHabitualDesde, &R::NombreProveedorHabitualHasta, nullptr, nullptr,
                          nullptr, nullptr, "ProveedorHabitual"},
    };
    return t;
}

#undef MIRANDEL_MAESTRO
#undef MIRANDEL_CON_LISTADO
#undef MIRANDEL_SIN_LISTADO

} // namespace

// Searches the rows in order and returns a reference into the shared table, not a copy.
const DefinicionEntidad &DefinicionDe(Entidad entidad)
{
    for (const DefinicionEntidad &d : tabla())
        if (d.entidad == entidad)
            return d;
    // An entity without a row gets the Clientes row and no error, so a new value of Entidad needs
    // its row added along with it.
    return tabla().first();
}

// Compares the row's table name, not the tables its statement reads: "CLIENTES" finds Clientes,
// although the postcodes are also read from CLIENTES under the name CODIGOSPOSTALES. "proveedores"
// finds Proveedores, the first of the two rows with that name. The result is null when nothing
// matches, so callers have to test it.
const DefinicionEntidad *DefinicionDeTabla(const QString &nombre)
{
    for (const DefinicionEntidad &d : tabla())
        if (d.tabla.compare(nombre, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

double NumeroMedida(const QString &texto, bool *ok)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool valido = false;
    // Empty text skips the conversion and leaves `valido` false, so a caller can tell an open end
    // from a typed "0", which also returns 0 but with `ok` true.
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&valido);
    if (ok)
        *ok = valido;
    return valido ? v : 0.0;
}

// Text with anything but a whole number in it, or a number too large for an int, also gives 0: "
// 15 " gives 15, while "15a" and "3000000000" give 0.
int NumeroDocumentoListado(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

namespace {

// The code and name of a range's from end, and of its to end when `hasta`, into the record.
void copiarExtremos(const DefinicionEntidad &d, const RangosSeleccion &s, ArgumentosSeleccion &a, bool hasta)
{
    // The row's pointers to members pick the fields, so for Clientes this line is
    // a.CodigoClienteDesde = s.ClienteDesde. Nothing is tested here: the caller must have made
    // sure that the row has both its selection fields and its record fields, since following a
    // null pointer to member is undefined.
    a.*d.codigoDesdeListado = s.*d.desde;
    a.*d.nombreDesdeListado = s.*d.nombreDesde;
    // When only the from end is wanted, the record's to fields keep whatever they held before;
    // they are not emptied.
    if (!hasta)
        return;
    a.*d.codigoHastaListado = s.*d.hasta;
    a.*d.nombreHastaListado = s.*d.nombreHasta;
}

} // namespace

// Goes through the whole table, so a new row with record fields is copied without any change here.
// The ranges whose rows have no such fields but which the record still keeps, the series and the
// document numbers, are copied by hand after the loop.
void CopiarRangosSeleccion(const RangosSeleccion &s, ArgumentosSeleccion &a)
{
    for (const DefinicionEntidad &d : tabla()) {
        // The one agent prints by its from end only.
        if (d.codigoDesdeListado)
            copiarExtremos(d, s, a, d.entidad != Entidad::Agentes);
    }
    // The row of Series has no record fields, so its codes are copied here and its names are left
    // out.
    a.CodigoSerieDesde = s.SerieDesde;
    a.CodigoSerieHasta = s.SerieHasta;
    // The selection keeps the numbers as text and the record as integers. These fields carry the
    // range of delivery notes, quotes or purchase orders, whichever the selection holds, because
    // the three share AlbaranDesde and AlbaranHasta.
    a.NumeroDesde = NumeroDocumentoListado(s.AlbaranDesde);
    a.NumeroHasta = NumeroDocumentoListado(s.AlbaranHasta);
}

// Writes only the fields of the entities asked for and leaves the rest of the record as the caller
// filled it. Unlike CopiarRangosSeleccion, it does not add the series or the document numbers:
// their rows have no record fields, so naming them here does nothing.
void CopiarRangosListado(const RangosSeleccion &s, ArgumentosSeleccion &a, std::initializer_list<Entidad> entidades)
{
    for (Entidad e : entidades) {
        const DefinicionEntidad &d = DefinicionDe(e);
        // Both sides must exist before copiarExtremos follows them; otherwise the entity is
        // skipped without notice.
        if (d.codigoDesdeListado && d.desde)
            copiarExtremos(d, s, a, true);
    }
}

// Returns the first problem found, in a fixed order: each end by itself, "Desde" before "Hasta",
// and then the order of the two. Measures leave early by a path of their own.
QString ErrorRango(const DefinicionEntidad &def, const QString &titulo, const QString &desde, const QString &hasta,
                   const QString &serieDesde, const QString &serieHasta)
{
    // Every check and message uses the trimmed ends, so an end of blanks counts as empty, which
    // means open.
    const QString d = desde.trimmed(), h = hasta.trimmed();
    // This has to come before the length check: the rows of measures have length 0, and any typed
    // value would be refused as too long.
    if (def.medida()) {
        // Measures in order when both ends are numbers; an end that is not is the statement's to report.
        bool okDesde = false, okHasta = false;
        // Compared as numbers, "9,5" to "10" is in order, while as text the "9" would sort after
        // the "1".
        const double md = NumeroMedida(d, &okDesde), mh = NumeroMedida(h, &okHasta);
        // An empty end also leaves its flag false, so a range open at one side passes. Equal ends
        // pass too.
        if (okDesde && okHasta && md > mh)
            return QStringLiteral("%1: 'Desde' (%2) es posterior a 'Hasta' (%3).").arg(titulo, d, h);
        return {};
    }
    // Both arrays use index 0 for the from end and 1 for the to end, as do `ok` and `numeros`, so
    // one loop checks both and can name the faulty one.
    const QString extremos[2] = {d, h};
    const QString nombres[2] = {QStringLiteral("Desde"), QStringLiteral("Hasta")};
    bool ok[2] = {true, true};
    qlonglong numeros[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // An open end has nothing to check, and its number stays 0; that 0 is never compared,
        // because the function returns before the order check when either end is empty.
        if (extremos[i].isEmpty())
            continue;
        if (def.numerica()) {
            // The parsed value is kept for the order check further down, so "007" counts there as
            // 7. Text such as "12a", or a number beyond 64 bits, is reported at once.
            numeros[i] = extremos[i].toLongLong(&ok[i]);
            if (!ok[i])
                return QStringLiteral("%1 (%2): '%3' no es un número válido.").arg(titulo, nombres[i], extremos[i]);
        } else if (extremos[i].size() > def.longitud) {
            // A customer code holds 7 characters, so "12345678" is reported as having 8 where 7
            // are allowed. A code of exactly the maximum length passes.
            return QStringLiteral("%1 (%2): el código tiene %3 caracteres y admite %4 como máximo.")
                .arg(titulo, nombres[i])
                .arg(extremos[i].size())
                .arg(def.longitud);
        }
    }
    // With one end open there is no order to check, and the series are not looked at either.
    if (d.isEmpty() || h.isEmpty())
        return {};
    // Numbers under two different series are ordered by their series first.
    const QString sd = serieDesde.trimmed(), sh = serieHasta.trimmed();
    // Applies only when both series are given and differ: A/9 to B/3 is then accepted on the
    // series alone, without comparing 9 with 3. With equal series, or with either one empty, the
    // check goes on to the numbers below.
    if (def.numerica() && !sd.isEmpty() && !sh.isEmpty() && sd != sh) {
        // Series are compared as text, with upper and lower case distinct, so B/3 to A/9 is
        // reported as reversed.
        if (sd.compare(sh) > 0)
            return QStringLiteral("%1: 'Desde' (%2/%3) es posterior a 'Hasta' (%4/%5).").arg(titulo, sd, d, sh, h);
        return {};
    }
    // Document numbers are compared by value, so 9 to 10 is in order. Codes and plates are
    // compared character by character: "0009" to "0010" is in order, but "9" to "10" counts as
    // reversed. Equal ends are accepted, as a range of a single value.
    const bool invertido = def.numerica() ? numeros[0] > numeros[1] : d.compare(h) > 0;
    if (invertido)
        return QStringLiteral("%1: 'Desde' (%2) es posterior a 'Hasta' (%3).").arg(titulo, d, h);
    return {};
}

// Gives the names as text, not pointers, and in a fixed order: codes before names, from before to.
// The tests run from the most specific to the most general, and the first that fits decides.
QStringList CamposRegistroRango(const DefinicionEntidad &def)
{
    // A stem is enough here, even when the row's record pointers are null. AgenciasTransporte and
    // ProveedoresHabituales are such rows: the copy functions skip them, yet their four fields are
    // listed, for example "CodigoAgenciaTransporteDesde".
    if (def.registro) {
        const QString r = QLatin1String(def.registro);
        return {QStringLiteral("Codigo") + r + QStringLiteral("Desde"), QStringLiteral("Codigo") + r + QStringLiteral("Hasta"),
                QStringLiteral("Nombre") + r + QStringLiteral("Desde"), QStringLiteral("Nombre") + r + QStringLiteral("Hasta")};
    }
    // Both kinds of series print into the same pair of fields, and the record's series range has
    // codes only, so no names are listed.
    if (def.entidad == Entidad::Series || def.entidad == Entidad::SeriesFacturas)
        return {QStringLiteral("CodigoSerieDesde"), QStringLiteral("CodigoSerieHasta")};
    // Covers delivery notes, quotes, purchase orders and both kinds of invoice, all keyed by
    // Numero. Measures are not `numerica()`, so grades and capacities go on to the empty list
    // below, as do vehicles and portfolios.
    if (def.numerica())
        return {QStringLiteral("NumeroDesde"), QStringLiteral("NumeroHasta")};
    return {};
}
