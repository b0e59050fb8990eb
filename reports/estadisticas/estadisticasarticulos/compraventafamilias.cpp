/*
 * Builds the statements of purchases against sales by family and merges their rows in memory by
 * article code. The sales go in first, appended without looking for an existing row; the purchases
 * then add to those rows or open new ones, and the stock only completes rows already there. The
 * figures of a row are calculated fields, worked out from the merged columns and the valuation in
 * force. The totals tables sum those figures row by row and take their percentages from the sums.
 */
#include "reports/estadisticas/estadisticasarticulos/compraventafamilias.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QTime>

#include <cmath>

namespace {

// The article's price and family columns every statement of the report selects.
QStringList columnasArticulo()
{
    // Each piece ends in a comma, so further columns have to follow. The aliases are the names by
    // which the merge finds the fields; renaming one here breaks the match with the listing.
    return {QStringLiteral("    A.Codigo AS CodigoArticulo,"), QStringLiteral("    A.Nombre AS NombreArticulo,"),
            QStringLiteral("    A.PRECIOMEDIOCOSTE as PMC,"), QStringLiteral("    A.PRECIOULTIMACOMPRA as PUC,")};
}

// Closes a column list: the last piece has no comma. The family is outer joined in the purchase
// and stock statements, so both columns are null there for an article without one.
QStringList columnasFamilia()
{
    return {QStringLiteral("    F.Codigo AS CodigoFamilia,"), QStringLiteral("    F.Nombre AS NombreFamilia")};
}

// A sum the statement left null (no lines with a value) reads as 0; a net amount of 0 is 0 up
// to the rounding of adding doubles.
double valor(const data::Field *f)
{
    // A missing field counts as 0 too, so a misspelt column name shows up as zeros and not as an
    // error.
    return !f || f->isNull() ? 0.0 : f->asFloat();
}

double valor(data::DataSet &ds, const char *campo)
{
    return valor(ds.findField(QLatin1String(campo)));
}

bool esCero(double v)
{
    // Adding 0.1 and 0.2 and taking away 0.3 leaves about 5.6e-17, which is 0 here; a single cent,
    // 0.01, still counts as an amount.
    return std::abs(v) < 1e-6;
}

// The field is used without a test, so it has to be declared in the table.
void poner(data::DataSet &ds, const char *campo, double v)
{
    ds.fieldByName(QLatin1String(campo))->setAsFloat(v);
}

// Adds to what the field holds. The first amount on a new row meets a null, which reads as 0: null
// plus 120 gives 120. The row has to be in edit or append.
void sumar(data::DataSet &ds, const char *campo, double v)
{
    data::Field *f = ds.fieldByName(QLatin1String(campo));
    f->setAsFloat(valor(f) + v);
}

// A column of `origen` into the field of the same name of `destino` (numbers left null read as 0).
void copiarCampo(const data::Field &o, data::Field &d)
{
    // The type of the destination decides, so whatever numeric type the statement returns ends in
    // the one the listing declares. Texts keep their null, unlike numbers, which lets
    // completarTextos see them as still to fill.
    switch (d.dataType()) {
    case data::FieldType::Float:
    case data::FieldType::Currency:
    case data::FieldType::Bcd:
        d.setAsFloat(valor(&o));
        break;
    case data::FieldType::SmallInt:
    case data::FieldType::Integer:
    case data::FieldType::LargeInt:
    case data::FieldType::Word:
        d.setAsInteger(o.isNull() ? 0 : o.asInteger());
        break;
    default:
        if (o.isNull())
            d.clear();
        else
            d.setAsString(o.asString());
        break;
    }
}

// Walks the source's columns and skips those the destination lacks. Calculated fields are left out
// because onCalcFields works them out. Fields the source does not bring stay null: after a sales
// row, IMPORTECOMPRA and STOCKACTUAL are null and read as 0.
void copiarPorNombre(data::DataSet &origen, data::DataSet &destino)
{
    for (int i = 0; i < origen.fieldCount(); ++i) {
        const data::Field *o = origen.field(i);
        data::Field *d = destino.findField(o->fieldName());
        if (d && !d->isCalculated())
            copiarCampo(*o, *d);
    }
}

// The article's code, name and family where the row still has none.
void completarTextos(data::DataSet &origen, data::DataSet &destino)
{
    for (const char *campo : {"CODIGOARTICULO", "NOMBREARTICULO", "CODIGOFAMILIA", "NOMBREFAMILIA"}) {
        const data::Field *o = origen.findField(QLatin1String(campo));
        data::Field *d = destino.fieldByName(QLatin1String(campo));
        // A text already there is kept, so the first statement that brought the article decides
        // its name and family.
        if (o && (d->isNull() || d->asString().isEmpty()))
            copiarCampo(*o, *d);
    }
}

// Replaces the prices instead of adding them: they belong to the article, and each statement
// brings the same two columns. The last statement merged wins, and a null price becomes 0.
void tomarPrecios(data::DataSet &origen, data::DataSet &destino)
{
    poner(destino, "PMC", valor(origen, "PMC"));
    poner(destino, "PUC", valor(origen, "PUC"));
}

// The key of the merge, compared as text with the listing's CODIGOARTICULO.
QString codigo(data::DataSet &ds)
{
    return ds.fieldByName(QStringLiteral("CODIGOARTICULO"))->asString();
}

// Name and length of each text field. The length is written as text too and turned into a number
// when declared, so it must hold digits only.
const char *const kCamposTexto[][2] = {{"CODIGOFAMILIA", "4"}, {"NOMBREFAMILIA", "35"},
                                       {"CODIGOARTICULO", "18"}, {"NOMBREARTICULO", "50"}};
// Apart from STOCKACTUAL, PMC and PUC, each name is the alias of a sum in the sales or purchase
// statement. A field named otherwise would never be filled by copiarPorNombre.
const char *const kCamposNumero[] = {"IMPORTECOMPRA", "IMPORTEVENTA", "COSTO", "STOCKACTUAL", "PMC", "PUC",
                                     "CANTIDADCOMPRADA1", "CANTIDADCOMPRADA2", "CANTIDADVENDIDA1",
                                     "CANTIDADVENDIDA2"};
// One list both declares the sums and sets them to 0. A new sum added here also needs its own line
// in AcumularFilaCompraVenta, or it stays at 0.
const char *const kSumas[] = {"SUMAVALORSTOCK",        "SUMAIMPORTECOMPRA",     "SUMAIMPORTEVENTA",
                              "SUMACOSTOVENTA",        "SUMAIMPORTEBENEFICIO",  "SUMACANTIDADCOMPRADA1",
                              "SUMACANTIDADCOMPRADA2", "SUMACANTIDADVENDIDA1", "SUMACANTIDADVENDIDA2"};

// 30 over a base of 120 gives 25. A base of 0 gives 0 instead of a division by zero, and so does a
// negative one, where a loss of 30 over -120 would otherwise read as a gain of 25 %.
double porCiento(double parte, double base)
{
    return base > 0 ? parte * 100 / base : 0;
}

} // namespace

// Gives only the columns, the grouping and the order; the statement these parts are fitted into
// has to define the aliases LAV, A and F. The net sale of a line priced 10, with 3 units and a
// discount of 5, is 25.
PartesConsultaEstadisticas PartesCompraVentaFamilias()
{
    PartesConsultaEstadisticas p;
    p.select = QStringList{QStringLiteral("SELECT SUM(LAV.PrecioMedioCoste) AS Costo,"),
                           QStringLiteral("    SUM(((LAV.Precio * LAV.CantidadStock1) - LAV.ImporteDescuentos)) AS ImporteVenta,"),
                           QStringLiteral("    SUM(LAV.CantidadStock1) AS CantidadVendida1,"),
                           QStringLiteral("    SUM(LAV.CantidadStock2) AS CantidadVendida2,"),
                           QStringLiteral("    LAV.Articulo AS Articulo,")}
               + columnasArticulo() + QStringList{QStringLiteral("    A.DOBLESTOCK,")} + columnasFamilia();
    // Every selected column that is not a sum must be listed here or the server rejects the
    // statement. A column added to columnasArticulo or columnasFamilia therefore has to go into
    // the three GROUP BY texts of the report.
    p.groupBy = {QStringLiteral(" GROUP BY LAV.Articulo, A.Codigo, A.Nombre, A.PRECIOMEDIOCOSTE, A.PRECIOULTIMACOMPRA, "
                                "A.DOBLESTOCK, F.Codigo, F.Nombre")};
    p.orderBy = {QStringLiteral(" ORDER BY F.Codigo, A.Codigo")};
    return p;
}

ConsultaLineas ConsultaComprasFamilias(const SeleccionEstadisticas &s, int empresa)
{
    ConsultaLineas c(QStringList{QStringLiteral("SELECT SUM(LAC.ImporteBruto) AS ImporteCompra,"),
                                 QStringLiteral("    SUM(LAC.CantidadStock1) AS CantidadComprada1,"),
                                 QStringLiteral("    SUM(LAC.CantidadStock2) AS CantidadComprada2,"),
                                 QStringLiteral("    LAC.Articulo AS Articulo,")}
                     + columnasArticulo() + QStringList{QStringLiteral("    A.DOBLESTOCK,")} + columnasFamilia());
    // The article is inner joined, so a line without one drops out; family, brand, range and
    // manufacturer are outer joined, so an article lacking any of them is still counted. The note
    // is outer joined as well, but the date condition discards lines without a note.
    c.agregar({QStringLiteral("FROM LINEASALBARANCOMPRA LAC"),
               QStringLiteral("    LEFT OUTER JOIN ALBARANESCOMPRA AC"),
               QStringLiteral("    ON (LAC.ALBARANCOMPRA = AC.IDALBARANESCOMPRA)"),
               QStringLiteral("    INNER JOIN Articulos A"),
               QStringLiteral("    ON (LAC.Articulo = A.IdArticulos)"),
               QStringLiteral("    LEFT OUTER JOIN FamiliasArticulos F"),
               QStringLiteral("    ON (A.Familia = F.IdFamiliasArticulos)"),
               QStringLiteral("    LEFT OUTER JOIN PROVEEDORES Prov"),
               QStringLiteral("    ON (AC.PROVEEDOR = Prov.IDPROVEEDORES)"),
               QStringLiteral("    LEFT OUTER JOIN Fabricantes Fab"),
               QStringLiteral("    ON (A.Fabricante = Fab.IdFabricantes)"),
               QStringLiteral("    LEFT OUTER JOIN Marcas"),
               QStringLiteral("    ON (A.Marca = Marcas.IdMarcas)"),
               QStringLiteral("    LEFT OUTER JOIN Gamas"),
               QStringLiteral("    ON (A.Gama = Gamas.IdGamas)"),
               QStringLiteral("    LEFT OUTER JOIN GruposFamilias GF"),
               QStringLiteral("    ON (F.GRUPOFAMILIA = GF.IDGRUPOSFAMILIAS)")});
    c.agregar(QStringLiteral("WHERE (AC.FechaAlbaran BETWEEN :ParFechaInicial AND :ParFechaFinal)"));
    // The time of the chosen dates is dropped and the period widened to whole days: a note stamped
    // 18:30 on the last day is inside, as the end is 23:59:59.
    c.asignar(QStringLiteral("ParFechaInicial"), QDateTime(s.FechaInicial.date(), QTime(0, 0, 0)));
    c.asignar(QStringLiteral("ParFechaFinal"), QDateTime(s.FechaFinal.date(), QTime(23, 59, 59)));
    // Each range names an alias joined above. Once a range applies, a row whose code is null fails
    // it: with a brand range set, articles without a brand disappear.
    RangoEstadisticas(c, QStringLiteral("A.Codigo"), QStringLiteral("Articulo"), s.ArticuloInicial, s.ArticuloFinal);
    RangoEstadisticas(c, QStringLiteral("Prov.Codigo"), QStringLiteral("Proveedor"), s.ProveedorInicial, s.ProveedorFinal);
    RangoEstadisticas(c, QStringLiteral("Fab.Codigo"), QStringLiteral("Fabricante"), s.FabricanteInicial, s.FabricanteFinal);
    RangoEstadisticas(c, QStringLiteral("F.Codigo"), QStringLiteral("Familia"), s.FamiliaInicial, s.FamiliaFinal);
    RangoEstadisticas(c, QStringLiteral("Marcas.Codigo"), QStringLiteral("Marca"), s.MarcaInicial, s.MarcaFinal);
    RangoEstadisticas(c, QStringLiteral("Gamas.Codigo"), QStringLiteral("Gama"), s.GamaInicial, s.GamaFinal);
    RangoEstadisticas(c, QStringLiteral("GF.Codigo"), QStringLiteral("GrupoFamilia"), s.GrupoFamiliaInicial, s.GrupoFamiliaFinal);
    c.agregar(QStringLiteral("  AND (AC.Empresa = :ParEmpresa)"));
    c.asignar(QStringLiteral("ParEmpresa"), empresa);
    // 1 takes only invoiced notes and 2 only those still without an invoice; any other value adds
    // no condition and takes both.
    if (s.Facturados == 1)
        c.agregar(QStringLiteral("  AND (AC.FACTURACOMPRA IS NOT NULL)"));
    else if (s.Facturados == 2)
        c.agregar(QStringLiteral("  AND (AC.FACTURACOMPRA IS NULL)"));
    c.agregar(QStringLiteral(" GROUP BY LAC.Articulo, A.Codigo, A.Nombre, A.PRECIOMEDIOCOSTE, A.PRECIOULTIMACOMPRA, "
                             "A.DOBLESTOCK, F.Codigo, F.Nombre"));
    c.agregar(QStringLiteral(" ORDER BY F.Codigo, A.Codigo"));
    return c;
}

// Does not select DOBLESTOCK, as the sales and purchase statements do: AnadirStock opens no rows,
// so the mark is already in the listing from one of those two.
ConsultaLineas ConsultaStockFamilias(const SeleccionEstadisticas &s, int grupoEmpresas)
{
    ConsultaLineas c(QStringList{QStringLiteral("SELECT DISTINCT AA.ArticuloCaracteristica AS Articulo,"),
                                 QStringLiteral("    SUM(AA.StockActual1) AS StockActual,")}
                     + columnasArticulo() + columnasFamilia());
    // Supplier, manufacturer and family group are not joined, so their ranges do not narrow this
    // statement. The extra articles it may return are passed over in AnadirStock, which looks for
    // an existing row first.
    c.agregar({QStringLiteral("FROM ArticulosAlmacen AA"),
               QStringLiteral("    INNER JOIN Articulos A"),
               QStringLiteral("    ON (AA.ArticuloCaracteristica = A.IdArticulos)"),
               QStringLiteral("    LEFT OUTER JOIN FamiliasArticulos F"),
               QStringLiteral("    ON (A.Familia = F.IdFamiliasArticulos)"),
               QStringLiteral("    LEFT OUTER JOIN Marcas"),
               QStringLiteral("    ON (A.Marca = Marcas.IdMarcas)"),
               QStringLiteral("    LEFT OUTER JOIN Gamas"),
               QStringLiteral("    ON (A.Gama = Gamas.IdGamas)")});
    c.agregar(QStringLiteral("WHERE (A.GrupoEmpresas = :ParGrupoEmpresas)"));
    c.asignar(QStringLiteral("ParGrupoEmpresas"), grupoEmpresas);
    RangoEstadisticas(c, QStringLiteral("A.Codigo"), QStringLiteral("Articulo"), s.ArticuloInicial, s.ArticuloFinal);
    RangoEstadisticas(c, QStringLiteral("F.Codigo"), QStringLiteral("Familia"), s.FamiliaInicial, s.FamiliaFinal);
    RangoEstadisticas(c, QStringLiteral("Marcas.Codigo"), QStringLiteral("Marca"), s.MarcaInicial, s.MarcaFinal);
    RangoEstadisticas(c, QStringLiteral("Gamas.Codigo"), QStringLiteral("Gama"), s.GamaInicial, s.GamaFinal);
    c.agregar(QStringLiteral(" GROUP BY F.Codigo, F.Nombre, A.Codigo, A.Nombre, A.PRECIOMEDIOCOSTE, A.PRECIOULTIMACOMPRA, "
                             "AA.ArticuloCaracteristica"));
    c.agregar(QStringLiteral(" ORDER BY F.Codigo, A.Codigo"));
    return c;
}

// The average cost wins when both marks are set; with neither, the stock is not valued.
ValoracionStock ValoracionDe(bool pmc, bool puc)
{
    return pmc ? ValoracionStock::PMC : puc ? ValoracionStock::PUC : ValoracionStock::Ninguna;
}

// With a sale of 200, a cost of 150 and purchases of 100, the benefit is 50: 25 % of the sale and
// 50 % of the purchases. A stock of 8 at a PMC of 12 is worth 96.
CalculoFilaCompraVenta CalcularFilaCompraVenta(double importeVenta, double costo, double importeCompra,
                                               double stock, double pmc, double puc, ValoracionStock v)
{
    CalculoFilaCompraVenta c;
    c.ImporteBeneficio = importeVenta - costo;
    c.PorcentajeBeneficio = porCiento(c.ImporteBeneficio, importeVenta);
    c.PorcentajeBeneficioCompra = porCiento(c.ImporteBeneficio, importeCompra);
    // Comes back to the cost, up to rounding: 200 less a benefit of 50 is 150.
    c.CostoVenta = importeVenta - c.ImporteBeneficio;
    // Tells a stock worth 0 from a stock that was not valued; the second leaves VALORSTOCK null.
    c.ConValorStock = v != ValoracionStock::Ninguna;
    if (v == ValoracionStock::PMC)
        c.ValorStock = stock * pmc;
    else if (v == ValoracionStock::PUC)
        c.ValorStock = stock * puc;
    return c;
}

void DeclararCamposCompraVenta(data::DataSet &t, const ValoracionStock *valoracion)
{
    for (const auto &c : kCamposTexto)
        t.addField(QLatin1String(c[0]), data::FieldType::String, QByteArray(c[1]).toInt());
    t.addField(QStringLiteral("ARTICULO"), data::FieldType::Integer);
    for (const char *c : kCamposNumero)
        t.addField(QLatin1String(c), data::FieldType::Float);
    t.addField(QStringLiteral("DOBLESTOCK"), data::FieldType::SmallInt);
    // These names have to match the ones the handler below writes.
    for (const char *c : {"VALORSTOCK", "COSTOVENTA", "IMPORTEBENEFICIO", "PORCENTAJEBENEFICIO",
                          "PORCENTAJEBENEFICIOCOMPRA"})
        t.addCalculatedField(QLatin1String(c), data::FieldType::Float);
    // The handler keeps the pointer and not the value behind it, so the variable has to live as
    // long as the table works out rows. A null pointer means no valuation.
    t.onCalcFields = [valoracion](data::DataSet &d) {
        const CalculoFilaCompraVenta c =
            CalcularFilaCompraVenta(valor(d, "IMPORTEVENTA"), valor(d, "COSTO"), valor(d, "IMPORTECOMPRA"),
                                    valor(d, "STOCKACTUAL"), valor(d, "PMC"), valor(d, "PUC"),
                                    valoracion ? *valoracion : ValoracionStock::Ninguna);
        // Cleared and not set to 0, so that the column stays blank without a valuation. The totals
        // read that null as 0.
        if (c.ConValorStock)
            poner(d, "VALORSTOCK", c.ValorStock);
        else
            d.fieldByName(QStringLiteral("VALORSTOCK"))->clear();
        poner(d, "COSTOVENTA", c.CostoVenta);
        poner(d, "IMPORTEBENEFICIO", c.ImporteBeneficio);
        poner(d, "PORCENTAJEBENEFICIO", c.PorcentajeBeneficio);
        poner(d, "PORCENTAJEBENEFICIOCOMPRA", c.PorcentajeBeneficioCompra);
    };
}

void AnadirVentas(data::DataSet &ventas, data::DataSet &listado)
{
    for (ventas.first(); !ventas.eof(); ventas.next()) {
        listado.append();
        copiarPorNombre(ventas, listado);
        // Tested on the copied row, so a rejected one is cancelled before it reaches the table. An
        // article sold for 100 and returned for 100 gets no row here, though its purchases may
        // open one later.
        if (esCero(valor(listado, "IMPORTEVENTA")))
            listado.cancel();
        else
            listado.post();
    }
}

void AnadirCompras(data::DataSet &compras, data::DataSet &listado)
{
    for (compras.first(); !compras.eof(); compras.next()) {
        // A match leaves the listing on the found row, which is the one edited below.
        const bool existe = listado.locate(QStringLiteral("CODIGOARTICULO"), codigo(compras));
        if (existe) {
            listado.edit();
        } else {
            listado.append();
            // A row of purchases alone is of the purchased article and counts in its stock unit.
            copiarCampo(*compras.fieldByName(QStringLiteral("ARTICULO")), *listado.fieldByName(QStringLiteral("ARTICULO")));
            copiarCampo(*compras.fieldByName(QStringLiteral("DOBLESTOCK")),
                        *listado.fieldByName(QStringLiteral("DOBLESTOCK")));
        }
        completarTextos(compras, listado);
        // Added and not assigned: if two purchase rows share a code, 100 and 50 end as 150 in one
        // row.
        sumar(listado, "IMPORTECOMPRA", valor(compras, "IMPORTECOMPRA"));
        sumar(listado, "CANTIDADCOMPRADA1", valor(compras, "CANTIDADCOMPRADA1"));
        sumar(listado, "CANTIDADCOMPRADA2", valor(compras, "CANTIDADCOMPRADA2"));
        tomarPrecios(compras, listado);
        // Cancelling drops the whole change, units, texts and prices included: a new row vanishes,
        // and a sales row stays as it was.
        if (esCero(valor(listado, "IMPORTECOMPRA")))
            listado.cancel();
        else
            listado.post();
    }
}

// Has to run after the purchases: an article that was only bought has no row before them and would
// miss its stock. A stock of 0 is posted like any other.
void AnadirStock(data::DataSet &stock, data::DataSet &listado)
{
    for (stock.first(); !stock.eof(); stock.next()) {
        if (!listado.locate(QStringLiteral("CODIGOARTICULO"), codigo(stock)))
            continue;
        listado.edit();
        completarTextos(stock, listado);
        sumar(listado, "STOCKACTUAL", valor(stock, "STOCKACTUAL"));
        tomarPrecios(stock, listado);
        listado.post();
    }
}

// Appends without emptying the destination first. Calculated fields are not copied, so the
// destination needs its own onCalcFields, as DeclararCamposCompraVenta sets it.
void CopiarFilasCompraVenta(data::DataSet &origen, data::DataSet &destino)
{
    for (origen.first(); !origen.eof(); origen.next()) {
        destino.append();
        copiarPorNombre(origen, destino);
        destino.post();
    }
}

void DeclararTotalesCompraVenta(data::DataSet &t)
{
    for (const char *c : kSumas)
        t.addField(QLatin1String(c), data::FieldType::Float);
    for (const char *c : {"PORCENTAJEBENEFICIO", "PORCENTAJEBENEFICIOCOMPRA"})
        t.addCalculatedField(QLatin1String(c), data::FieldType::Float);
    // The percentages come from the sums and are not an average of the rows: benefits of 50 on 100
    // and 10 on 900 give 6 %, not the mean of 50 and 1.1.
    t.onCalcFields = [](data::DataSet &d) {
        const double beneficio = valor(d, "SUMAIMPORTEBENEFICIO");
        poner(d, "PORCENTAJEBENEFICIO", porCiento(beneficio, valor(d, "SUMAIMPORTEVENTA")));
        poner(d, "PORCENTAJEBENEFICIOCOMPRA", porCiento(beneficio, valor(d, "SUMAIMPORTECOMPRA")));
    };
}

// Leaves the row appended but not posted, so the caller can still write keys, accumulate rows and
// post it at the end.
void NuevaFilaTotalesCompraVenta(data::DataSet &t)
{
    t.append();
    for (const char *c : kSumas)
        poner(t, c, 0);
}

// The totals row must be open for writing. The sums start at 0 through
// NuevaFilaTotalesCompraVenta, and the figures of the merged row include its calculated fields.
void AcumularFilaCompraVenta(data::DataSet &t, data::DataSet &fila)
{
    sumar(t, "SUMAVALORSTOCK", valor(fila, "VALORSTOCK"));
    sumar(t, "SUMAIMPORTECOMPRA", valor(fila, "IMPORTECOMPRA"));
    sumar(t, "SUMAIMPORTEVENTA", valor(fila, "IMPORTEVENTA"));
    sumar(t, "SUMACOSTOVENTA", valor(fila, "COSTOVENTA"));
    sumar(t, "SUMAIMPORTEBENEFICIO", valor(fila, "IMPORTEBENEFICIO"));
    // Only one pair of sums moves, so units of different kinds are not mixed: a double-stock
    // article with 10 first units and 4 second units sold adds 4 to SUMACANTIDADVENDIDA2 and
    // nothing to SUMACANTIDADVENDIDA1.
    if (valor(fila, "DOBLESTOCK") != 0) {
        sumar(t, "SUMACANTIDADVENDIDA2", valor(fila, "CANTIDADVENDIDA2"));
        sumar(t, "SUMACANTIDADCOMPRADA2", valor(fila, "CANTIDADCOMPRADA2"));
    } else {
        sumar(t, "SUMACANTIDADVENDIDA1", valor(fila, "CANTIDADVENDIDA1"));
        sumar(t, "SUMACANTIDADCOMPRADA1", valor(fila, "CANTIDADCOMPRADA1"));
    }
}
