/*
 * Declares the sales last-price listing as data: the stored procedure with its parameters, the
 * ranges of the page, the listing types and the grid. Definicion builds that description and the
 * constructor passes it to TFormListadoProcedimiento together with the query and data source, so
 * the form adds no steps of its own. DatosComunes must exist before the form is created, because
 * the constructor reads both objects through it.
 */
#include "reports/articulos/ultimoprecio/tformlistadoultimoprecio.h"

#include "core/modules/tdatoscomunes.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/rangosarticulosprocedimiento.h"

// Cleared by the destructor, and by QPointer itself once the QObject base goes.
QPointer<TFormListadoUltimoPrecio> FormListadoUltimoPrecio;

// Static because the constructor calls it while preparing the base class, before the form exists.
DefinicionListadoProcedimiento TFormListadoUltimoPrecio::Definicion()
{
    DefinicionListadoProcedimiento d;
    d.primeraLinea = u"select * "_qs;
    d.procedimiento = u"PRLISTADOULTIMOPRECIO"_qs;
    // Eight groups of flag, from and to, followed by two single values, 26 names in all. The list
    // is written out because its order is not that of d.rangos: the zone is third on the page but
    // fifth here. Generating it from the ranges, as the purchase listing does, would move the zone
    // ahead of the families.
    d.parametros = {u"PARFILTRARCLIENTES"_qs,      u"PARCODCLIENTEDESDE"_qs,       u"PARCODCLIENTEHASTA"_qs,
                    u"PARFILTRARARTICULOS"_qs,     u"PARCODARTICULOSDESDE"_qs,     u"PARCODARTICULOSHASTA"_qs,
                    u"PARFILTRARFAMILIAS"_qs,      u"PARCODFAMILIASDESDE"_qs,      u"PARCODFAMILIASHASTA"_qs,
                    u"PARFILTRARGRUPOFAMILIA"_qs,  u"PARCODGRUPOFAMILIADESDE"_qs,  u"PARCODGRUPOFAMILIAHASTA"_qs,
                    u"PARFILTRARZONA"_qs,          u"PARCODZONADESDE"_qs,          u"PARCODZONAHASTA"_qs,
                    u"PARFILTRARAGENTECLIENTE"_qs, u"PARCODAGENTECLIENTEDESDE"_qs, u"PARCODAGENTECLIENTEHASTA"_qs,
                    u"PARFILTRARSERIEALBARAN"_qs,  u"PARCODSERIEALBARANDESDE"_qs,  u"PARCODSERIEALBARANHASTA"_qs,
                    u"PARFILTRARFECHAALBARAN"_qs,  u"PARFECHAALBARANDESDE"_qs,     u"PARFECHAALBARANHASTA"_qs,
                    u"PARARTDESCATALOGADOS"_qs,    u"PAREMPRESA"_qs};
    // The ranges as the page shows them; the lookups of both agent ends list the company's agents.
    d.rangos = {
        RangoDeProcedimiento(Entidad::Clientes, "qnDBEditLookupCliente", "CheckBoxClientesTodos", u"Clientes"_qs,
              u"Seleccione un Cliente"_qs, u"CLIENTES"_qs, u"CLIENTE"_qs, "Cliente"),
        rangosarticulosprocedimiento::Articulos(),
        RangoDeProcedimiento(Entidad::Zonas, "qnDBEditLookupZona", "CheckBoxZonasTodos", u"Zonas"_qs, u"Seleccione un Cliente"_qs,
              u"ZONA"_qs, u"ZONA"_qs, "Zona"),
        rangosarticulosprocedimiento::Familias(),
        rangosarticulosprocedimiento::GruposFamilias(),
        rangosarticulosprocedimiento::Agentes(u"AGENTECLIENTE"_qs),
        rangosarticulosprocedimiento::SeriesAlbaran(),
    };
    // Takes the whole definition because the dates have their own members and are not an entry of
    // d.rangos.
    rangosarticulosprocedimiento::FechasAlbaran(d);
    // Each type gives its caption, the order entries, two texts and its own number. The order
    // entries are column titles of the grid, so they are spelled without accent ("Cod Articulo")
    // where the description beside them has one. The empty braces mean that no type brings a fixed
    // ORDER BY line.
    d.tipos = {
        {u"  Por Agente, Cliente, Familia y Articulo "_qs,
         {u"Cod Agente Cliente"_qs, u"Cod Cliente"_qs, u"Cod Familia"_qs, u"Cod Articulo"_qs},
         u"Por Agente, Cliente, Familia y Artículo"_qs, u"Cod Agente Cliente, Cod Cliente, Cod Familia, Cod Artículo"_qs,
         {}, 8500},
        {u"  Por Zona, Cliente, Familia y Articulo"_qs,
         {u"Cod Zona"_qs, u"Cod Cliente"_qs, u"Cod Familia"_qs, u"Cod Articulo"_qs},
         u"Por Zona, Cliente, Familia y Artículo"_qs, u"Cod Zona, Cod Cliente, Cod Familia, Cod Artículo"_qs, {}, 8505},
        {u"  Por Cliente y Articulo"_qs, {u"Cod Cliente"_qs, u"Cod Articulo"_qs}, u"Por Cliente y Artículo"_qs,
         u"Cod Cliente, Cod Artículo"_qs, {}, 8510},
        {u"  Por Articulo y Cliente"_qs, {u"Cod Articulo"_qs, u"Cod Cliente"_qs}, u"Por Artículo y Cliente"_qs,
         u"Cod Artículo, Cod Cliente"_qs, {}, 8515},
    };
    // The grid's columns; their titles are the order entries.
    d.rejilla = ColumnasDeclaradas(u"ultimoprecio"_qs, u"Consulta"_qs);
    // Derived from d.rejilla, which must be filled first; a title changed in the declared columns
    // has to be changed in the order entries above too.
    d.columnas = rangosarticulosprocedimiento::ColumnasDeLista(d.rejilla);
    d.ficheroRejilla = u"ListadoUltimoPrecio.ini"_qs;
    d.prefijoExcel = u"Excel_ListadoUltimoPrecioVenta_"_qs;
    d.explicacion = {u" Se listan los artículos con el útimo precio vendido y fecha "_qs,
                     u" de operación. Adecuado para visitas de comerciales."_qs};
    return d;
}

// Definicion() runs as an argument of the base constructor, so it cannot depend on any member of
// this form.
TFormListadoUltimoPrecio::TFormListadoUltimoPrecio(QWidget *parent)
    : TFormListadoProcedimiento(parent, "FormListadoUltimoPrecio", u"Listado Ultimo Precio"_qs,
                                u"listadoultimoprecio.htm"_qs, Definicion(),
                                DatosComunes->qListadoUltimoPrecio, DatosComunes->dsqListadoUltimoPrecio)
{
}

TFormListadoUltimoPrecio::~TFormListadoUltimoPrecio()
{
    // Another instance may be the registered one; only the form's own entry is cleared.
    if (FormListadoUltimoPrecio == this)
        FormListadoUltimoPrecio = nullptr;
}
