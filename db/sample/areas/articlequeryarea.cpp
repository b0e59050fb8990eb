/*
 * Runs one parameterised insert for each entry of a small table and lets the database find the
 * article and warehouse ids by their codes. An unknown code, or a stock row already there, inserts
 * nothing.
 */
#include "db/sample/areas/articlequeryarea.h"

#include "db/sample/samplecontext.h"

namespace {

// A stock row of an article of group 1 in warehouse "03", when it has none there.
const char *const kStock =
    "INSERT INTO ARTICULOSALMACEN (ARTICULO, ALMACEN, ARTICULOCARACTERISTICA, ESTANTERIA, STOCKACTUAL1, STOCKACTUAL2)"
    " SELECT A.IDARTICULOS, AL.IDALMACENES, A.IDARTICULOS, 'Almacén', CAST(:S1 AS DOUBLE PRECISION),"
    " CAST(:S2 AS DOUBLE PRECISION)"
    " FROM ARTICULOS A JOIN ALMACENES AL ON AL.GRUPOEMPRESAS = A.GRUPOEMPRESAS AND AL.CODIGO = '03'"
    " WHERE A.GRUPOEMPRESAS = 1 AND A.CODIGO = :ARTICULO AND NOT EXISTS (SELECT 1 FROM ARTICULOSALMACEN X"
    " WHERE X.ARTICULO = A.IDARTICULOS AND X.ALMACEN = AL.IDALMACENES)";

struct Stock
{
    const char *articulo;
    double stock1, stock2;
};

// The codes match the double stock flag set by ArticlesArea, which is 1 for even numbers: only
// AR0006 has a second stock.
const Stock kStocks[] = {{"AR0001", -3, 0}, {"AR0005", -0.005, 0}, {"AR0006", 6, -3}};

} // namespace

void ArticleQueryArea::fill(SampleContext &context) const
{
    // The casts in the statement give the two stock parameters a type, which a bare parameter in a
    // select list lacks.
    for (const Stock &s : kStocks)
        context.select(QString::fromUtf8(kStock), {{QStringLiteral("S1"), s.stock1},
                                                    {QStringLiteral("S2"), s.stock2},
                                                    {QStringLiteral("ARTICULO"), QString::fromLatin1(s.articulo)}});
}
