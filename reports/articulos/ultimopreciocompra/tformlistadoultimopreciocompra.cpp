#include "reports/articulos/ultimopreciocompra/tformlistadoultimopreciocompra.h"

#include "core/modules/tdatoscomunes.h"
#include "reports/comun/columnasdeclaradas.h"

QPointer<TFormListadoUltimoPrecioCompra> FormListadoUltimoPrecioCompra;

DefinicionListadoProcedimiento TFormListadoUltimoPrecioCompra::Definicion()
{
    DefinicionListadoProcedimiento d;
    d.primeraLinea = u"select *"_qs;
    d.procedimiento = u"PRLISTADOULTIMOPRECIOCOMPRA"_qs;
    d.rangos = {
        RangoDeProcedimiento(Entidad::Proveedores, "qnDBEditLookupProveedor", "CheckBoxProveedoresTodos", u"Proveedores"_qs,
              u"Seleccione un Cliente"_qs, u"PROVEEDORES"_qs, u"PROVEEDOR"_qs, "Proveedor"),
        RangoDeProcedimiento(Entidad::Articulos, "qnDBEditLookupArticulos", "CheckBoxArticulosTodos", u"Artículos"_qs,
              u"Seleccione un Articulo"_qs, u"ARTICULOS"_qs, u"ARTICULOS"_qs, "Articulo"),
        RangoDeProcedimiento(Entidad::Familias, "qnDBEditLookupFamilias", "CheckBoxFamiliasTodos", u"Familias"_qs,
              u"Seleccione una Familia"_qs, u"FAMILIAS"_qs, u"FAMILIAS"_qs, "Familia"),
        RangoDeProcedimiento(Entidad::GruposFamilias, "qnDBEditLookupGrupoFam", "CheckBoxGrupoFamTodos", u"Grupo Familias"_qs,
              u"Seleccione un Grupo"_qs, u"GRUPOFAMILIA"_qs, u"GRUPOFAMILIA"_qs, "GrupoFamilia"),
        RangoDeProcedimiento(Entidad::Agentes, "qnDBEditLookupAgente", "CheckBoxAgentesTodos", u"Agentes"_qs,
              u"Seleccione un Agente"_qs, u"AGENTEPROVEEDOR"_qs, u"AGENTEPROVEEDOR"_qs, "Agente"),
        RangoDeProcedimiento(Entidad::Series, "qnDBEditLookupSerie", "CheckBoxSeriesTodos", u"Series"_qs, u"Seleccione una Serie"_qs,
              u"SERIEALBARAN"_qs, u"SERIEALBARAN"_qs, "Serie"),
    };
    // The agents are the company's purchase agents, at both ends.
    d.rangos[4].opciones.sql = {u"SELECT CODIGO,"_qs, u"NOMBRE,"_qs, u"IDAGENTESCOMPRA"_qs, u"FROM AGENTESCOMPRA"_qs};
    d.rangos.last().conNombre = false;
    d.banderaFechas = u"PARFILTRARFECHAALBARAN"_qs;
    d.fechaDesde = u"PARFECHAALBARANDESDE"_qs;
    d.fechaHasta = u"PARFECHAALBARANHASTA"_qs;
    for (const RangoProcedimiento &r : d.rangos)
        d.parametros << r.bandera << r.desde << r.hasta;
    d.parametros << d.banderaFechas << d.fechaDesde << d.fechaHasta << u"PARARTDESCATALOGADOS"_qs << u"PAREMPRESA"_qs;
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
    for (const QString &c : ColumnasDeclaradas(u"ultimopreciocompra"_qs, u"Ordenacion"_qs))
        d.columnas << qMakePair(c.section(QLatin1Char('\t'), 2), c.section(QLatin1Char('\t'), 0, 0));
    d.ficheroRejilla = u"ListadoUltimoPrecioCompra.ini"_qs;
    d.prefijoExcel = u"Excel_ListadoUltimoPrecioCompra_"_qs;
    d.explicacion = {u" Se listan los artículos con el útimo precio "_qs, u" vendido y fecha de operación."_qs,
                     u" Adecuado para visitas de comerciales."_qs};
    d.tipoAntesDeEjecutar = true;
    return d;
}

TFormListadoUltimoPrecioCompra::TFormListadoUltimoPrecioCompra(QWidget *parent)
    : TFormListadoProcedimiento(parent, "FormListadoUltimoPrecioCompra", u"Último Precio de Compra"_qs,
                                u"listadoultimopreciocompra.htm"_qs, Definicion(),
                                DatosComunes->qListadoUltimoPrecioCompra, DatosComunes->dsqListadoUltimoPrecioCompra)
{
}

TFormListadoUltimoPrecioCompra::~TFormListadoUltimoPrecioCompra()
{
    if (FormListadoUltimoPrecioCompra == this)
        FormListadoUltimoPrecioCompra = nullptr;
}
