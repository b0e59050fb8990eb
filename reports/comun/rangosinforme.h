#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <initializer_list>

struct ArgumentosSeleccion;

//! The entities a report's selection narrows by a from/to range of codes (or of document
//! numbers, or of vehicle plates).
enum class Entidad {
    Clientes,
    Articulos,
    Familias,
    Agentes,
    Zonas,
    Rutas,
    Series,
    Albaranes,
    Presupuestos,
    Almacenes,
    Proveedores,
    Bancos,
    FormasPago,
    GruposClientes,
    TiposClientes,
    Marcas,
    Fabricantes,
    Gamas,
    GruposFamilias,
    Actividades,
    Asuntos,
    SeriesFacturas,
    Vehiculos,
    //! Purchase invoice numbers (a selection keeps them its own way).
    FacturasCompra,
    //! Collection portfolios.
    Carteras,
    //! Purchase order numbers (kept in the document-number fields, AlbaranDesde / AlbaranHasta).
    PedidosCompra,
    //! Sales invoice numbers (a selection keeps them its own way).
    FacturasVenta,
    //! The postcodes the sales documents store (a selection keeps them its own way).
    CodigosPostales,
    //! The shipping methods the sales documents store by name (a selection keeps them its own way).
    FormasEnvio,
    //! VAT types (a selection keeps them its own way).
    TiposIVA,
    //! The alcoholic grades of the articles (a number with decimals).
    GradosAlcohol,
    //! The types of alcohol of the articles.
    TiposAlcohol,
    //! The bottle capacities of the articles' tax seals (a number with decimals).
    Precintas,
    //! The drivers of the delivery notes' transport.
    Conductores,
    //! The transport agencies.
    AgenciasTransporte,
    //! The customers' bonus groups.
    GruposBonificaciones,
    //! The suppliers as the articles' usual supplier (the supplier masters, kept apart from the
    //! real supplier of the documents).
    ProveedoresHabituales,
};

//! The codes and names of every range a selection may hold, under the names the statement
//! builders and the selection record read (ClienteDesde, NombreClienteDesde, ...). Empty: the
//! end adds no condition. A report's selection derives from it and adds only its own fields.
struct RangosSeleccion
{
#define MIRANDEL_CAMPOS_RANGO(R) QString R##Desde, R##Hasta, Nombre##R##Desde, Nombre##R##Hasta;
    MIRANDEL_CAMPOS_RANGO(Cliente)
    MIRANDEL_CAMPOS_RANGO(Articulo)
    MIRANDEL_CAMPOS_RANGO(Familia)
    MIRANDEL_CAMPOS_RANGO(Agente)
    MIRANDEL_CAMPOS_RANGO(Zona)
    MIRANDEL_CAMPOS_RANGO(Ruta)
    MIRANDEL_CAMPOS_RANGO(Serie)
    MIRANDEL_CAMPOS_RANGO(Albaran)
    MIRANDEL_CAMPOS_RANGO(Almacen)
    MIRANDEL_CAMPOS_RANGO(Proveedor)
    MIRANDEL_CAMPOS_RANGO(Banco)
    MIRANDEL_CAMPOS_RANGO(FormaPago)
    MIRANDEL_CAMPOS_RANGO(GrupoCliente)
    MIRANDEL_CAMPOS_RANGO(TipoCliente)
    MIRANDEL_CAMPOS_RANGO(Marca)
    MIRANDEL_CAMPOS_RANGO(Fabricante)
    MIRANDEL_CAMPOS_RANGO(Gama)
    MIRANDEL_CAMPOS_RANGO(GrupoFamilia)
    MIRANDEL_CAMPOS_RANGO(Actividad)
    MIRANDEL_CAMPOS_RANGO(Asunto)
    MIRANDEL_CAMPOS_RANGO(SerieFactura)
    MIRANDEL_CAMPOS_RANGO(Vehiculo)
    MIRANDEL_CAMPOS_RANGO(Cartera)
    MIRANDEL_CAMPOS_RANGO(GradoAlcohol)
    MIRANDEL_CAMPOS_RANGO(TipoAlcohol)
    MIRANDEL_CAMPOS_RANGO(Precinta)
    MIRANDEL_CAMPOS_RANGO(Conductor)
    MIRANDEL_CAMPOS_RANGO(AgenciaTransporte)
    MIRANDEL_CAMPOS_RANGO(GrupoBonificacion)
    MIRANDEL_CAMPOS_RANGO(ProveedorHabitual)
#undef MIRANDEL_CAMPOS_RANGO
};

//! The page a report shows when it pages by group: the grouping ("Series", "Clientes", ...
//! "Fechas"; empty: no paging), the code or number of the current group and the day shown when
//! paging by dates; and the complete ORDER BY line (empty: no ordering).
struct PaginaSeleccion
{
    QString GroupBy;
    QString CodigoGrupo;
    QString NumeroGrupo;
    QDate FechaGrupo;
    QString OrderBy;
};

//! How a range's table is scoped: by the company, or by the company group.
enum class AmbitoEntidad { Empresa, GrupoEmpresas };
//! What a group of the paging by an entity is keyed by: its code, a document's number (listed
//! by series and number) or a vehicle's plate. A range of measures (grades, capacities) is keyed by
//! a number with decimals, `Medida`: its ends are compared as numbers when both are numbers; one
//! that is not is left to the statement, which reports it.
enum class ClaveEntidad { Codigo, Numero, Matricula, Medida };

//! One row of the entity table: everything the frame needs to build a range of it on a selection
//! page, bind it in a statement, page by it and copy it into the selection record.
struct DefinicionEntidad
{
    Entidad entidad;
    //! The plural that names its controls ("Clientes": ClientesDesde, ClientesHasta, ClientesTodos)
    //! and its row; the text of its "all" box ("Todos" or "Todas").
    QString nombre;
    QString todos;
    //! The table, the lookup statement and the lookup's columns (FIELD@width@title).
    QString tabla;
    QStringList sql;
    QStringList formato;
    AmbitoEntidad ambito;
    //! The column a statement compares and the parameter stem its ends are bound to
    //! (<parametro>Desde, <parametro>Hasta).
    QString columna;
    QString parametro;
    //! The longest code the column holds (0: a number).
    int longitud;
    ClaveEntidad clave;
    //! The selection's fields of the range (none: the selection keeps it its own way).
    QString RangosSeleccion::*desde;
    QString RangosSeleccion::*hasta;
    QString RangosSeleccion::*nombreDesde;
    QString RangosSeleccion::*nombreHasta;
    //! The selection record's fields (none: the record has no such range).
    QString ArgumentosSeleccion::*codigoDesdeListado;
    QString ArgumentosSeleccion::*codigoHastaListado;
    QString ArgumentosSeleccion::*nombreDesdeListado;
    QString ArgumentosSeleccion::*nombreHastaListado;
    //! The stem of those fields in the selection record (Codigo<stem>Desde, Nombre<stem>Hasta, ...).
    const char *registro;

    bool numerica() const { return clave == ClaveEntidad::Numero; }
    bool medida() const { return clave == ClaveEntidad::Medida; }
};

//! The row of an entity.
const DefinicionEntidad &DefinicionDe(Entidad entidad);
//! The entity of a table ("CLIENTES", any case); none when the table is not in the table.
const DefinicionEntidad *DefinicionDeTabla(const QString &tabla);

//! Copies every range of a selection into the selection record (codes and names of each end;
//! document numbers as numbers, 0 when empty or not a number; the one agent by its from end).
void CopiarRangosSeleccion(const RangosSeleccion &s, ArgumentosSeleccion &a);
//! Copies the ranges of `entidades` only, both ends of each (the agent's to end too), for a record
//! filled by hand; entities the record has no fields for are passed over.
void CopiarRangosListado(const RangosSeleccion &s, ArgumentosSeleccion &a, std::initializer_list<Entidad> entidades);
//! A measure typed in a range end (a grade, a capacity): the number, with "," or "." before its
//! decimals; `ok` false (and 0) when the text is empty or not a number.
double NumeroMedida(const QString &texto, bool *ok = nullptr);
//! A document number of a range end as a selection record takes it: 0 when empty or not a number.
int NumeroDocumentoListado(const QString &texto);

//! What is wrong with a range's ends as typed (empty when nothing): a code longer than its column,
//! a document number that is not a whole number, a from end after the to end. `titulo` names the
//! range in the text. Document numbers typed under a series range (`serieDesde`, `serieHasta`:
//! the codes of the series row they go with, none when they are compared alone) are a (series,
//! number) pair: A/2 to R/1 is in order, and the numbers are compared only within one series.
QString ErrorRango(const DefinicionEntidad &def, const QString &titulo, const QString &desde, const QString &hasta,
                   const QString &serieDesde = {}, const QString &serieHasta = {});
//! The fields of the selection record a range of the entity prints into (codes, names; series
//! codes; document numbers), by name; none when the record has no such range.
QStringList CamposRegistroRango(const DefinicionEntidad &def);
