#include "reports/articulos/ultimoprecio/tformlistadoultimoprecio.h"

#include "core/modules/tdatoscomunes.h"
#include "reports/comun/columnasdeclaradas.h"

QPointer<TFormListadoUltimoPrecio> FormListadoUltimoPrecio;

DefinicionListadoProcedimiento TFormListadoUltimoPrecio::Definicion()
{
    DefinicionListadoProcedimiento d;
    d.primeraLinea = u"select * "_qs;
    d.procedimiento = u"PRLISTADOULTIMOPRECIO"_qs;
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
        RangoDeProcedimiento(Entidad::Articulos, "qnDBEditLookupArticulos", "CheckBoxArticulosTodos", u"Artículos"_qs,
              u"Seleccione un Articulo"_qs, u"ARTICULOS"_qs, u"ARTICULOS"_qs, "Articulo"),
        RangoDeProcedimiento(Entidad::Zonas, "qnDBEditLookupZona", "CheckBoxZonasTodos", u"Zonas"_qs, u"Seleccione un Cliente"_qs,
              u"ZONA"_qs, u"ZONA"_qs, "Zona"),
        RangoDeProcedimiento(Entidad::Familias, "qnDBEditLookupFamilias", "CheckBoxFamiliasTodos", u"Familias"_qs,
              u"Seleccione una Familia"_qs, u"FAMILIAS"_qs, u"FAMILIAS"_qs, "Familia"),
        RangoDeProcedimiento(Entidad::GruposFamilias, "qnDBEditLookupGrupoFam", "CheckBoxGrupoFamTodos", u"Grupo Familias"_qs,
              u"Seleccione un Grupo"_qs, u"GRUPOFAMILIA"_qs, u"GRUPOFAMILIA"_qs, "GrupoFamilia"),
        RangoDeProcedimiento(Entidad::Agentes, "qnDBEditLookupAgente", "CheckBoxAgentesTodos", u"Agentes"_qs,
              u"Seleccione un Agente"_qs, u"AGENTECLIENTE"_qs, u"AGENTECLIENTE"_qs, "Agente"),
        RangoDeProcedimiento(Entidad::Series, "qnDBEditLookupSerie", "CheckBoxSeriesTodos", u"Series"_qs, u"Seleccione una Serie"_qs,
              u"SERIEALBARAN"_qs, u"SERIEALBARAN"_qs, "Serie"),
    };
    d.rangos.last().conNombre = false;
    d.banderaFechas = u"PARFILTRARFECHAALBARAN"_qs;
    d.fechaDesde = u"PARFECHAALBARANDESDE"_qs;
    d.fechaHasta = u"PARFECHAALBARANHASTA"_qs;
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
    for (const QString &c : d.rejilla)
        d.columnas << qMakePair(c.section(QLatin1Char('\t'), 2), c.section(QLatin1Char('\t'), 0, 0));
    d.ficheroRejilla = u"ListadoUltimoPrecio.ini"_qs;
    d.prefijoExcel = u"Excel_ListadoUltimoPrecioVenta_"_qs;
    d.explicacion = {u" Se listan los artículos con el útimo precio vendido y fecha "_qs,
                     u" de operación. Adecuado para visitas de comerciales."_qs};
    return d;
}

TFormListadoUltimoPrecio::TFormListadoUltimoPrecio(QWidget *parent)
    : TFormListadoProcedimiento(parent, "FormListadoUltimoPrecio", u"Listado Ultimo Precio"_qs,
                                u"listadoultimoprecio.htm"_qs, Definicion(),
                                DatosComunes->qListadoUltimoPrecio, DatosComunes->dsqListadoUltimoPrecio)
{
}

TFormListadoUltimoPrecio::~TFormListadoUltimoPrecio()
{
    if (FormListadoUltimoPrecio == this)
        FormListadoUltimoPrecio = nullptr;
}
