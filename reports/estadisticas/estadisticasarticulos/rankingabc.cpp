/*
 * Builds the ABC ranking of articles: the query's columns and calculated figures, the listing
 * table, and a second table with class headers and totals. OrdenDeEleccion turns the user's choice
 * into an order; PartesABC and DeclararCamposABC must agree on the query's columns, and
 * CalcularCamposABC fills in profit and margin. CargarFilasABC then copies the query to the
 * listing, one row per article or per class, and LlenarExcelABC walks that listing to write the
 * second table. Several steps share the class table, whose index is the classification number.
 */
#include "reports/estadisticas/estadisticasarticulos/rankingabc.h"

#include "core/routines/numeros.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"

#include <iterator>

namespace {

const char *const kMedidas[] = {"UNIDADES", "IMPORTE", "COSTO", "BENEFICIO", "MargenCom", "CODIGOARTICULO",
                                "NOMBREARTICULO"};

// The classes by index: code and name fields, header, footer, subtitle suffix.
struct Clase
{
    const char *codigo, *nombre, *cabecera, *pie, *sufijo;
};
// Entry 0 stands for no classification: it names the family fields but has no texts, so a walk by
// class still has a code to break on. Entries 1 to 4 are the real classes.
const Clase kClases[] = {
    {"CODIGOFAMILIA", "NOMBREFAMILIA", "", "", ""},
    {"CODIGOFAMILIA", "NOMBREFAMILIA", "FAMILIA:", "TOTALES POR FAMILIA", "  -  Clasificado por FAMILIAS"},
    {"CODIGOGRUPOFAMILIA", "NOMBREGRUPOFAMILIA", "GRUPO FAMILIA:", "TOTALES POR GRUPO FAMILIA",
     "  -  Clasificado por GRUPO DE FAMILIAS"},
    {"CODIGOGAMA", "NOMBREGAMA", "GAMA:", "TOTALES POR GAMA", "  -  Clasificado por GAMAS"},
    {"CODIGOMARCA", "NOMBREMARCA", "MARCA:", "TOTALES POR MARCA", "  -  Clasificado por MARCAS"},
};

const Clase &clase(int tipo)
{
    return kClases[tipo >= 0 && tipo < int(std::size(kClases)) ? tipo : 0];
}

// The four class codes and names of an article, in the order of their classifications.
const char *const kCodigos[] = {"CODIGOFAMILIA", "CODIGOGRUPOFAMILIA", "CODIGOGAMA", "CODIGOMARCA"};
const char *const kNombres[] = {"NOMBREFAMILIA", "NOMBREGRUPOFAMILIA", "NOMBREGAMA", "NOMBREMARCA"};
// The figures a class adds up.
const char *const kSumas[] = {"UNIDADES", "IMPORTE", "COSTO", "BENEFICIO"};

double valor(data::DataSet &ds, const QString &campo)
{
    const data::Field *f = ds.fieldByName(campo);
    return f->isNull() ? 0.0 : f->asFloat();
}

double valor(data::DataSet &ds, const char *campo)
{
    return valor(ds, QLatin1String(campo));
}

void poner(data::DataSet &ds, const char *campo, double v)
{
    ds.fieldByName(QLatin1String(campo))->setAsFloat(v);
}

// Tells whether the article's figures are taken from the second stock's columns; NULL and 0 both
// mean the first.
bool dobleStock(data::DataSet &fila)
{
    const data::Field *f = fila.fieldByName(QStringLiteral("DOBLESTOCK"));
    return !f->isNull() && f->asInteger() != 0;
}

// A statement row into the current row of `t`: every column of the same name but the second
// stock's and the mark, the units and amount of the unit the article is kept in.
void copiarFila(data::DataSet &consulta, data::DataSet &t)
{
    for (int i = 0; i < t.fieldCount(); ++i) {
        data::Field *destino = t.field(i);
        const data::Field *origen = consulta.findField(destino->fieldName());
        if (origen)
            destino->setValue(origen->value());
    }
    // This must follow the loop, which has already copied the first stock's figures. With UNIDADES
    // 120, UNIDADES2 10 and DOBLESTOCK 1 the row ends with 10 units.
    const bool doble = dobleStock(consulta);
    poner(t, "UNIDADES", valor(consulta, doble ? "UNIDADES2" : "UNIDADES"));
    poner(t, "IMPORTE", valor(consulta, doble ? "IMPORTE2" : "IMPORTE"));
}

} // namespace

// Clasificacion 3 with Medida 1 gives AgruparPor "CODIGOGAMA;" and Campo "CODIGOGAMA;IMPORTE", so
// the class sorts ahead of the measure. Clasificacion 0 adds no class field.
OrdenABC OrdenDeEleccion(const EleccionABC &e)
{
    OrdenABC o;
    o.Asc = !e.Descendente;
    o.TipoAgrupacion = e.Clasificacion;
    if (e.Clasificacion >= 1 && e.Clasificacion < int(std::size(kClases)))
        o.AgruparPor = QLatin1String(kClases[e.Clasificacion].codigo) + QLatin1Char(';');
    // Totals alone need a class to add up by, so without one the request is dropped and articles
    // are listed.
    o.SoloTolalesSN = e.SoloTotales && !o.AgruparPor.isEmpty();
    if (e.Medida >= 0 && e.Medida < int(std::size(kMedidas)))
        o.CampoABC = QLatin1String(kMedidas[e.Medida]);
    o.Campo = o.AgruparPor + o.CampoABC;
    return o;
}

ClaseABC ClaseDeAgrupacion(int tipoAgrupacion)
{
    const Clase &c = clase(tipoAgrupacion);
    ClaseABC r;
    r.CampoCodigo = QLatin1String(c.codigo);
    r.CampoNombre = QLatin1String(c.nombre);
    r.Cabecera = QString::fromUtf8(c.cabecera);
    r.Pie = QString::fromUtf8(c.pie);
    r.Sufijo = QString::fromUtf8(c.sufijo);
    if (tipoAgrupacion >= 1 && tipoAgrupacion < int(std::size(kClases)))
        r.Expresion = QStringLiteral("qnRxMDListado.") + r.CampoCodigo;
    return r;
}

// Drops the class field before the semicolon: "CODIGOGAMA;IMPORTE" with type 3 reads as ordered by
// IMPORTE, classified by GAMAS.
QString SubtituloABC(const QString &campo, int tipoAgrupacion)
{
    const qsizetype punto = campo.indexOf(QLatin1Char(';'));
    return QStringLiteral("Ordenado por ") + (punto < 0 ? campo : campo.mid(punto + 1))
           + ClaseDeAgrupacion(tipoAgrupacion).Sufijo;
}

PartesConsultaEstadisticas PartesABC()
{
    PartesConsultaEstadisticas p;
    // Both stocks are summed because the choice between them is made later for each article, from
    // doblestock. The aliases are the field names DeclararCamposABC declares.
    p.select = {QStringLiteral("SELECT SUM(LAV.CantidadStock1) AS Unidades,"),
                QStringLiteral("    SUM(LAV.CantidadStock2) AS Unidades2,"),
                QStringLiteral("    SUM(((LAV.Precio * LAV.CantidadStock1) - LAV.ImporteDescuentos)) AS Importe,"),
                QStringLiteral("    SUM(((LAV.Precio * LAV.CantidadStock2) - LAV.ImporteDescuentos)) AS Importe2,"),
                QStringLiteral("    SUM(LAV.PrecioMedioCoste) AS Costo,"),
                QStringLiteral("    LAV.Articulo AS Articulo,"),
                QStringLiteral("    A.doblestock,"),
                QStringLiteral("    A.Codigo AS CodigoArticulo,"),
                QStringLiteral("    A.Nombre AS NombreArticulo,"),
                QStringLiteral("    F.Codigo AS CodigoFamilia,"),
                QStringLiteral("    F.Nombre AS NombreFamilia,"),
                QStringLiteral("    GF.Codigo AS CodigoGrupoFamilia,"),
                QStringLiteral("    GF.Nombre AS NombreGrupoFamilia,"),
                QStringLiteral("    Gamas.Codigo AS CodigoGama,"),
                QStringLiteral("    Gamas.Nombre AS NombreGama,"),
                QStringLiteral("    Marcas.Codigo AS CodigoMarca,"),
                QStringLiteral("    Marcas.Nombre AS NombreMarca")};
    p.notaYClienteObligatorios = true;
    // A column added to the select without SUM has to be added here too, as SQL requires.
    p.groupBy = {QStringLiteral(" GROUP BY LAV.Articulo, A.doblestock, A.Codigo, A.Nombre, F.Codigo, F.Nombre, "
                                "GF.Codigo, GF.Nombre, Gamas.Codigo, Gamas.Nombre, Marcas.Codigo, Marcas.Nombre")};
    return p;
}

void DeclararCamposABC(data::DataSet &q)
{
    using data::FieldType;
    for (const char *c : {"UNIDADES", "UNIDADES2", "IMPORTE", "IMPORTE2", "COSTO"})
        q.addField(QLatin1String(c), FieldType::Float);
    q.addField(QStringLiteral("ARTICULO"), FieldType::Integer);
    q.addField(QStringLiteral("DOBLESTOCK"), FieldType::Integer);
    q.addField(QStringLiteral("CODIGOARTICULO"), FieldType::String, 18);
    q.addField(QStringLiteral("NOMBREARTICULO"), FieldType::String, 50);
    for (size_t i = 0; i < std::size(kCodigos); ++i) {
        q.addField(QLatin1String(kCodigos[i]), FieldType::String, 4);
        q.addField(QLatin1String(kNombres[i]), FieldType::String, 35);
    }
    // Not in the SELECT: CalcularCamposABC works them out for each row, so CargarFilasABC can read
    // them like the other columns.
    q.addCalculatedField(QStringLiteral("BENEFICIO"), FieldType::Float);
    q.addCalculatedField(QStringLiteral("MARGENCOM"), FieldType::Float);
    q.onCalcFields = [](data::DataSet &d) { CalcularCamposABC(d); };
}

// The second stock and DOBLESTOCK are absent because copiarFila settles which figures count.
// BENEFICIO and MARGENCOM are plain fields holding copied values.
void DeclararCamposListadoABC(data::DataSet &t)
{
    using data::FieldType;
    t.addField(QStringLiteral("NOMBREFAMILIA"), FieldType::String, 35);
    t.addField(QStringLiteral("CODIGOFAMILIA"), FieldType::String, 4);
    t.addField(QStringLiteral("CODIGOARTICULO"), FieldType::String, 18);
    t.addField(QStringLiteral("NOMBREARTICULO"), FieldType::String, 50);
    for (const char *c : {"UNIDADES", "COSTO", "IMPORTE"})
        t.addField(QLatin1String(c), FieldType::Float);
    t.addField(QStringLiteral("ARTICULO"), FieldType::Integer);
    t.addField(QStringLiteral("BENEFICIO"), FieldType::Float);
    t.addField(QStringLiteral("MARGENCOM"), FieldType::Float);
    for (size_t i = 1; i < std::size(kCodigos); ++i) {
        t.addField(QLatin1String(kCodigos[i]), FieldType::String, 4);
        t.addField(QLatin1String(kNombres[i]), FieldType::String, 35);
    }
}

// Uses the same stock choice as copiarFila, so the profit matches the amount shown. An amount of
// 200 with a cost of 150 gives a profit of 50 and a margin of 25; an amount of zero or less gives
// margin 0, which also avoids dividing by zero.
void CalcularCamposABC(data::DataSet &fila)
{
    const double importe = valor(fila, dobleStock(fila) ? "IMPORTE2" : "IMPORTE");
    const double beneficio = importe - valor(fila, "COSTO");
    poner(fila, "BENEFICIO", beneficio);
    poner(fila, "MARGENCOM", importe > 0 ? beneficio * 100 / importe : 0);
}

// campoCodigo is read only with soloTotales. The table is not emptied first, so rows already in it
// stay.
void CargarFilasABC(data::DataSet &consulta, data::DataSet &tabla, bool soloTotales, const QString &campoCodigo)
{
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        if (!soloTotales) {
            tabla.append();
            copiarFila(consulta, tabla);
            tabla.post();
            continue;
        }
        // One row per class: the first article of the class makes it, the others add to it.
        const QString codigo = consulta.fieldByName(campoCodigo)->asString();
        // A match leaves the table on the class's row, which is the one edit() changes below.
        if (!tabla.locate(campoCodigo, codigo)) {
            tabla.append();
            copiarFila(consulta, tabla);
            tabla.post();
            continue;
        }
        const bool doble = dobleStock(consulta);
        const double sumas[] = {valor(consulta, doble ? "UNIDADES2" : "UNIDADES"),
                                valor(consulta, doble ? "IMPORTE2" : "IMPORTE"), valor(consulta, "COSTO"),
                                valor(consulta, "BENEFICIO"), valor(consulta, "MARGENCOM")};
        const char *const campos[] = {"UNIDADES", "IMPORTE", "COSTO", "BENEFICIO", "MARGENCOM"};
        tabla.edit();
        for (size_t i = 0; i < std::size(campos); ++i)
            poner(tabla, campos[i], valor(tabla, campos[i]) + sumas[i]);
        tabla.post();
    }
    consulta.first();
}

// One direction covers every field of the list, which is why LlenarExcelABC numbers its row types
// differently for each direction.
void OrdenarABC(data::MemoryData &t, const QString &campos, bool descendente)
{
    t.sortOnFields(campos, true, descendente);
}

// Makes one pass over the listing, writing a header when the class code changes, then its
// articles, then its total. Rows are appended in walk order and the final sort puts them in place
// with the help of tipoOrdenacion. The excel table needs that field besides those of
// DeclararCamposListadoABC.
void LlenarExcelABC(data::MemoryData &listado, data::MemoryData &excel, const OrdenABC &orden, int decimales)
{
    const ClaseABC clase = ClaseDeAgrupacion(orden.TipoAgrupacion);
    const bool asc = orden.Asc;
    const bool soloTotales = orden.SoloTolalesSN;
    // Classes together for the walk, the families when there is no class; this order goes the
    // other way round and only feeds the walk: the last sort sets the order shown.
    OrdenarABC(listado, (orden.AgruparPor.isEmpty() ? QStringLiteral("CODIGOFAMILIA;") : orden.AgruparPor)
                            + orden.CampoABC,
               asc);
    // The numbers place each row within its class: ascending 1, 2, 3 is header, articles, total;
    // descending 4, 2, 0 reads the same from the top. 99 and -1 put the grand total after them.
    const int tipoCabecera = asc ? 1 : 4, tipoArticulo = 2, tipoTotal = asc ? 3 : 0, tipoGeneral = asc ? 99 : -1;
    auto redondeo = [decimales](double v) { return RedondearValor(decimales, v); };
    auto tipo = [&excel](int t) { excel.fieldByName(QStringLiteral("tipoOrdenacion"))->setAsInteger(t); };
    auto texto = [&excel](const QString &campo, const QString &v) { excel.fieldByName(campo)->setAsString(v); };
    // Headers and totals have no margin: the cell stays empty.
    auto sinMargen = [&excel] { excel.fieldByName(QStringLiteral("MARGENCOM"))->clear(); };

    double clase_[4] = {0, 0, 0, 0}, general[4] = {0, 0, 0, 0};
    QString codigoActual, nombreActual;
    bool primera = true;
    // Closes the class held in codigoActual and nombreActual, so it has to run before they change
    // and before clase_ is zeroed. The label goes in NOMBREFAMILIA whatever the class.
    auto anotarTotal = [&] {
        excel.append();
        tipo(tipoTotal);
        texto(QStringLiteral("NOMBREFAMILIA"),
              (orden.TipoAgrupacion == 3 ? QStringLiteral("TOTALES GAMA ") : QStringLiteral("TOTAL ")) + nombreActual);
        texto(clase.CampoCodigo, codigoActual);
        for (size_t i = 0; i < std::size(kSumas); ++i)
            poner(excel, kSumas[i], redondeo(clase_[i]));
        sinMargen();
        excel.post();
    };
    for (listado.first(); !listado.eof(); listado.next()) {
        const QString codigo = listado.fieldByName(clase.CampoCodigo)->asString();
        if (codigo != codigoActual) {
            if (primera)
                primera = false;
            else
                anotarTotal();
            codigoActual = codigo;
            nombreActual = listado.fieldByName(clase.CampoNombre)->asString();
            if (!soloTotales) {
                excel.append();
                tipo(tipoCabecera);
                texto(clase.CampoNombre, nombreActual);
                texto(clase.CampoCodigo, codigoActual);
                sinMargen();
                excel.post();
            }
            for (size_t i = 0; i < std::size(kSumas); ++i) {
                general[i] += clase_[i];
                clase_[i] = 0;
            }
        }
        for (size_t i = 0; i < std::size(kSumas); ++i)
            clase_[i] += valor(listado, kSumas[i]);
        if (!soloTotales) {
            excel.append();
            tipo(tipoArticulo);
            excel.fieldByName(QStringLiteral("ARTICULO"))->setValue(listado.fieldByName(QStringLiteral("ARTICULO"))->value());
            for (const char *c : {"CODIGOARTICULO", "NOMBREARTICULO"})
                texto(QLatin1String(c), listado.fieldByName(QLatin1String(c))->asString());
            // All four class codes are written, so whichever one groups the final sort keeps the
            // article with its header.
            for (const char *c : kCodigos)
                texto(QLatin1String(c), listado.fieldByName(QLatin1String(c))->asString());
            poner(excel, "UNIDADES", valor(listado, "UNIDADES"));
            for (const char *c : {"IMPORTE", "COSTO", "BENEFICIO", "MARGENCOM"})
                poner(excel, c, redondeo(valor(listado, c)));
            excel.post();
        }
    }
    // The last class's total (an empty one when there were no rows), then the grand total.
    anotarTotal();
    excel.append();
    tipo(tipoGeneral);
    texto(QStringLiteral("NOMBREFAMILIA"), QStringLiteral("TOTALES GENERALES"));
    // With articles shown the class code sorts ahead of tipoOrdenacion, so the grand total needs a
    // code that falls last: zzzz ascending, empty descending.
    for (const char *c : kCodigos)
        texto(QLatin1String(c), asc ? QStringLiteral("zzzz") : QString());
    // The last class is not in general yet: classes of 100, 40 and 60 leave 140 there, and clase_
    // adds the 60 to reach 200.
    for (size_t i = 0; i < std::size(kSumas); ++i)
        poner(excel, kSumas[i], redondeo(general[i] + clase_[i]));
    sinMargen();
    excel.post();
    listado.first();

    // With totals alone the type comes first, so the totals run by measure with the grand total at
    // the end. With articles the class comes first, then header, articles and total, and the
    // measure ranks the articles.
    const QString agruparPor = orden.AgruparPor.isEmpty() ? QStringLiteral("CODIGOFAMILIA;") : orden.AgruparPor;
    const QString campos = soloTotales ? QStringLiteral("TIPOORDENACION;") + orden.CampoABC
                                       : agruparPor + QStringLiteral("TIPOORDENACION;") + orden.CampoABC;
    OrdenarABC(excel, campos, !asc);
    excel.first();
}
