#include "reports/articulos/ultimopreciocompra/tformlistadoultimopreciocompra.h"

#include "core/modules/tdatoscomunes.h"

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
    const char *const rejilla[][3] = {
        {"CODIGOPROVEEDOR", "7", "Cód. Proveedor"},
        {"NOMBREPROVEEDOR", "30", "Proveedor"},
        {"CODIGOARTICULO", "7", "Cod Artículo"},
        {"NOMBREARTICULO", "25", "Nombre Artículo"},
        {"FECHAALBARAN", "10", "Fecha Venta"},
        {"CANTIDADSTOCK1", "6", "Cantidad 1"},
        {"PRECIO", "10", "Precio"},
        {"IMPORTELINEA", "10", "Importe Linea"},
        {"CANTIDADSTOCK2", "6", "Cantidad 2"},
        {"CODIGOSERIEALBARAN", "4", "Cod Serie Alb"},
        {"NUMEROALBARAN", "10", "Numero Albaran"},
        {"CODIGOFAMILIA", "4", "Cod Familia"},
        {"NOMBREFAMILIA", "20", "Nombre Familia"},
        {"CODIGOAGENTEPROVEEDOR", "4", "Cód. Agente"},
        {"NOMBREAGENTEPROVEEDOR", "35", "Agente Compra"},
        {"CODIGOGRUPOFAMILIA", "4", "Cod Grupo Familia"},
        {"NOMBREGRUPOFAMILIA", "20", "Nombre Grupo Familia"},
        {"DESCRIPCIONLINEAALBARAN", "25", "Nombre Articulo Linea"},
        {"ESTADOALBARAN", "1", "Estado Albaran"},
        {"DESCATALOGADO", "10", "Descatalogado"},
        {"NOMBRESERIEALBARAN", "20", "Nombre Serie Alb"},
        {"PORCENTAJEDESCUENTOS", "10", "Porcentaje Descuento"},
        {"CANTIDADCAJAS", "10", "Cajas Cantidad"},
    };
    for (const auto &c : rejilla)
        d.rejilla << QStringLiteral("%1\t%2\t%3").arg(QLatin1String(c[0]), QLatin1String(c[1]), QString::fromUtf8(c[2]));
    // The order entries and their columns: the manual ordering and the title click build the
    // line of the runs they start from them.
    const char *const entradas[][2] = {
        {"Cajas Cantidad", "CANTIDADCAJAS"},
        {"Cantidad 1", "CANTIDADSTOCK1"},
        {"Cantidad 2", "CANTIDADSTOCK2"},
        {"Cod Agente Proveedor", "CODIGOAGENTEPROVEEDOR"},
        {"Cod Artículo", "CODIGOARTICULO"},
        {"Cod Familia", "CODIGOFAMILIA"},
        {"Cod Grupo Familia", "CODIGOGRUPOFAMILIA"},
        {"Cod Proveedor", "CODIGOPROVEEDOR"},
        {"Cod Serie Alb", "CODIGOSERIEALBARAN"},
        {"Descatalogado", "DESCATALOGADO"},
        {"Estado Albaran", "ESTADOALBARAN"},
        {"Fecha Venta", "FECHAALBARAN"},
        {"Importe Linea", "IMPORTELINEA"},
        {"Nombre Agente Proveedor", "NOMBREAGENTEPROVEEDOR"},
        {"Nombre Artículo", "NOMBREARTICULO"},
        {"Nombre Artículo Linea", "DESCRIPCIONLINEAALBARAN"},
        {"Nombre Familia", "NOMBREFAMILIA"},
        {"Nombre Grupo Familia", "NOMBREGRUPOFAMILIA"},
        {"Nombre Proveedor", "NOMBREPROVEEDOR"},
        {"Nombre Serie Alb", "NOMBRESERIEALBARAN"},
        {"Numero Albaran", "NUMEROALBARAN"},
        {"Porcentaje Descuento", "PORCENTAJEDESCUENTOS"},
        {"Precio", "PRECIO"},
    };
    for (const auto &e : entradas)
        d.columnas << qMakePair(QString::fromUtf8(e[0]), QLatin1String(e[1]));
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
