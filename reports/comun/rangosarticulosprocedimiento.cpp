/*
 * Builds the ranges and small settings that list reports over a delivery-note procedure combine.
 * Each range function passes fixed control names, captions and filter stems to
 * RangoDeProcedimiento and returns the result by value, and nothing is kept between calls, so they
 * can be called in any order.
 */
#include "reports/comun/rangosarticulosprocedimiento.h"

namespace rangosarticulosprocedimiento {

RangoProcedimiento Articulos()
{
    return RangoDeProcedimiento(Entidad::Articulos, "qnDBEditLookupArticulos", "CheckBoxArticulosTodos",
                                u"Artículos"_qs, u"Seleccione un Articulo"_qs, u"ARTICULOS"_qs, u"ARTICULOS"_qs,
                                "Articulo");
}

RangoProcedimiento Familias()
{
    return RangoDeProcedimiento(Entidad::Familias, "qnDBEditLookupFamilias", "CheckBoxFamiliasTodos", u"Familias"_qs,
                                u"Seleccione una Familia"_qs, u"FAMILIAS"_qs, u"FAMILIAS"_qs, "Familia");
}

RangoProcedimiento GruposFamilias()
{
    return RangoDeProcedimiento(Entidad::GruposFamilias, "qnDBEditLookupGrupoFam", "CheckBoxGrupoFamTodos",
                                u"Grupo Familias"_qs, u"Seleccione un Grupo"_qs, u"GRUPOFAMILIA"_qs,
                                u"GRUPOFAMILIA"_qs, "GrupoFamilia");
}

RangoProcedimiento Agentes(const QString &filtro)
{
    return RangoDeProcedimiento(Entidad::Agentes, "qnDBEditLookupAgente", "CheckBoxAgentesTodos", u"Agentes"_qs,
                                u"Seleccione un Agente"_qs, filtro, filtro, "Agente");
}

RangoProcedimiento SeriesAlbaran()
{
    RangoProcedimiento r = RangoDeProcedimiento(Entidad::Series, "qnDBEditLookupSerie", "CheckBoxSeriesTodos",
                                                u"Series"_qs, u"Seleccione una Serie"_qs, u"SERIEALBARAN"_qs,
                                                u"SERIEALBARAN"_qs, "Serie");
    // Cleared on the built range, so the series goes into the selection record by its codes alone,
    // without names.
    r.conNombre = false;
    return r;
}

void FechasAlbaran(DefinicionListadoProcedimiento &d)
{
    d.banderaFechas = u"PARFILTRARFECHAALBARAN"_qs;
    d.fechaDesde = u"PARFECHAALBARANDESDE"_qs;
    d.fechaHasta = u"PARFECHAALBARANHASTA"_qs;
}

// Splits each line at its tabs: part 0 is the column, and part 2 up to the end of the line is the
// caption. "CODIGO\tx\tCódigo" gives the pair ("Código", "CODIGO"). A line with fewer than three
// parts gives an empty caption.
ColumnasOrdenacion ColumnasDeLista(const QStringList &lineas)
{
    ColumnasOrdenacion columnas;
    for (const QString &c : lineas)
        columnas << qMakePair(c.section(QLatin1Char('\t'), 2), c.section(QLatin1Char('\t'), 0, 0));
    return columnas;
}

} // namespace rangosarticulosprocedimiento
