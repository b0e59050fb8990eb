/*
 * Declares the purchase last-price listing as data for TFormListadoProcedimiento. It differs from
 * a plain list of settings in that the parameters are derived from the ranges, so the order of the
 * steps in Definicion matters: ranges first, then the dates, then the parameter names. The
 * constructor reads its query and data source from DatosComunes, which must exist by then.
 */
#include "reports/articulos/ultimopreciocompra/tformlistadoultimopreciocompra.h"

#include "core/modules/tdatoscomunes.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/rangosarticulosprocedimiento.h"

// Set to null by the destructor when it points to the form being destroyed.
QPointer<TFormListadoUltimoPrecioCompra> FormListadoUltimoPrecioCompra;

DefinicionListadoProcedimiento TFormListadoUltimoPrecioCompra::Definicion()
{
    DefinicionListadoProcedimiento d;
    d.primeraLinea = u"select *"_qs;
    d.procedimiento = u"PRLISTADOULTIMOPRECIOCOMPRA"_qs;
    // The order of this list is also the order of the parameters, and the agents are addressed by
    // position below. Moving or inserting a range affects both.
    d.rangos = {
        RangoDeProcedimiento(Entidad::Proveedores, "qnDBEditLookupProveedor", "CheckBoxProveedoresTodos", u"Proveedores"_qs,
              u"Seleccione un Cliente"_qs, u"PROVEEDORES"_qs, u"PROVEEDOR"_qs, "Proveedor"),
        rangosarticulosprocedimiento::Articulos(),
        rangosarticulosprocedimiento::Familias(),
        rangosarticulosprocedimiento::GruposFamilias(),
        rangosarticulosprocedimiento::Agentes(u"AGENTEPROVEEDOR"_qs),
        rangosarticulosprocedimiento::SeriesAlbaran(),
    };
    // The agents are the company's purchase agents, at both ends.
    d.rangos[4].opciones.sql = {u"SELECT CODIGO,"_qs, u"NOMBRE,"_qs, u"IDAGENTESCOMPRA"_qs, u"FROM AGENTESCOMPRA"_qs};
    // Must come before the parameters, which read the date flag and both date names from d.
    rangosarticulosprocedimiento::FechasAlbaran(d);
    // Adds flag, from and to for each range. The six ranges give 18 names; the three for the dates
    // and the two single ones that follow bring the total to 23.
    for (const RangoProcedimiento &r : d.rangos)
        d.parametros << r.bandera << r.desde << r.hasta;
    d.parametros << d.banderaFechas << d.fechaDesde << d.fechaHasta << u"PARARTDESCATALOGADOS"_qs << u"PAREMPRESA"_qs;
    // Here each type carries its own ORDER BY line over the result's code columns. ASC stands only
    // after the last column, but the earlier ones are ascending by SQL's default as well.
    d.tipos = {
        {u"  Por Agente, Proveedor, Familia y Artículo "_qs,
         {u"Cod Agente Proveedor"_qs, u"Cod Proveedor"_qs, u"Cod Familia"_qs, u"Cod Artículo"_qs},
         u"Por Agente, Proveedor, Familia y Artículo"_qs,
         u"Cod Agente Proveedor, Cod Proveedor, Cod Familia, Cod Artículo"_qs,
         u"ORDER BY CODIGOAGENTEPROVEEDOR, CODIGOPROVEEDOR, CODIGOFAMILIA, CODIGOARTICULO ASC"_qs, 8960},
        {u"  Por Proveedor, Familia y Artículo"_qs, {u"Cod Proveedor"_qs, u"Cod Familia"_qs, u"Cod Artículo"_qs},
         u"Por Proveedor, Familia y Artículo"_qs, u"Cod Proveedor, Cod Familia, Cod Artículo"_qs,
         u"ORDER BY CODIGOPROVEEDOR, CODIGOFAMILIA, CODIGOARTICULO ASC"_qs, 8961},
        {u"  Por Proveedor y Artículo"_qs, {u"Cod Proveedor"_qs, u"Cod Artículo"_qs}, u"Por Proveedor, Artículo"_qs,
         u"Cod Proveedor, Cod Artículo"_qs, u"ORDER BY CODIGOPROVEEDOR, CODIGOARTICULO ASC"_qs, 8962},
        {u"  Por Artículo y Proveedor"_qs, {u"Cod Artículo"_qs, u"Cod Proveedor"_qs}, u"Por Artículo, Proveedor"_qs,
         u"Cod Artículo, Cod Proveedor"_qs, u"ORDER BY CODIGOARTICULO, CODIGOPROVEEDOR ASC"_qs, 8963},
    };
    d.rejilla = ColumnasDeclaradas(u"ultimopreciocompra"_qs, u"Consulta"_qs);
    // The order entries and their columns: the manual ordering and the title click build the
    // line of the runs they start from them.
    d.columnas = rangosarticulosprocedimiento::ColumnasDeLista(ColumnasDeclaradas(u"ultimopreciocompra"_qs, u"Ordenacion"_qs));
    d.ficheroRejilla = u"ListadoUltimoPrecioCompra.ini"_qs;
    d.prefijoExcel = u"Excel_ListadoUltimoPrecioCompra_"_qs;
    d.explicacion = {u" Se listan los artículos con el útimo precio "_qs, u" vendido y fecha de operación."_qs,
                     u" Adecuado para visitas de comerciales."_qs};
    // Goes with the fixed ORDER BY lines above; the sales listing, whose types have none, leaves
    // this flag at its default.
    d.tipoAntesDeEjecutar = true;
    return d;
}

// The base receives a finished definition; nothing is left to set once it has been built.
TFormListadoUltimoPrecioCompra::TFormListadoUltimoPrecioCompra(QWidget *parent)
    : TFormListadoProcedimiento(parent, "FormListadoUltimoPrecioCompra", u"Último Precio de Compra"_qs,
                                u"listadoultimopreciocompra.htm"_qs, Definicion(),
                                DatosComunes->qListadoUltimoPrecioCompra, DatosComunes->dsqListadoUltimoPrecioCompra)
{
}

TFormListadoUltimoPrecioCompra::~TFormListadoUltimoPrecioCompra()
{
    // Leaves the pointer alone when it refers to another instance.
    if (FormListadoUltimoPrecioCompra == this)
        FormListadoUltimoPrecioCompra = nullptr;
}
