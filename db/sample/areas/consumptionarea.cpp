/*
 * Builds extra sales and purchase rows for one company by copying rows that are already there and
 * overriding chosen columns. The company's first delivery note is the model: its header is copied
 * first, then its main agent, then its lines, because agent and lines refer to the new header's
 * identifier. Two purchase lines follow, copied from an existing purchase line. Most values are
 * SQL expressions that the database evaluates over the copied row, so prices and descriptions come
 * from whatever the model holds. Where a model row is missing, the work simply stops at that
 * point.
 */
#include "db/sample/areas/consumptionarea.h"

#include "db/sample/areas/copyrow.h"
#include "db/sample/samplecontext.h"

#include <QMap>
#include <QStringList>

namespace {

// Bound as a parameter in the outer queries, but pasted as text with arg() into the subqueries
// passed to the copy. Both routes have to name the same company, or agents and articles of another
// one would be mixed in.
const int kEmpresa = 3;

const auto copiar = copyRows;

} // namespace

// Needs notes, agents, articles and purchases of the company to exist already. The new main agent
// is the one with the highest CODIGO that differs from the model's; with a single agent in the
// company that subquery yields NULL.
void ConsumptionArea::fill(SampleContext &context) const
{
    const auto nota = context.select(QStringLiteral("SELECT FIRST 1 IDALBARANESVENTA, NUMERO FROM ALBARANESVENTA"
                                                    " WHERE EMPRESA = :EMPRESA ORDER BY IDALBARANESVENTA"),
                                     {{QStringLiteral("EMPRESA"), kEmpresa}});
    // Without a model note nothing is written at all, the purchase lines included.
    if (nota.empty())
        return;
    const QVariant modelo = nota.front().at(0);
    // Taken before the copy because the agent row and each line must point at the new header.
    const int id = context.nextId(QStringLiteral("ALBARANESVENTA"));
    // The number follows the highest one in the model's own series: if that is 57, the copy gets
    // 58. MAX without GROUP BY returns exactly one row, which is why front() needs no check below.
    const auto numero = context.select(QStringLiteral("SELECT MAX(NUMERO) + 1 FROM ALBARANESVENTA A WHERE A.SERIEDOCUMENTO ="
                                                      " (SELECT SERIEDOCUMENTO FROM ALBARANESVENTA WHERE IDALBARANESVENTA = :M)"),
                                       {{QStringLiteral("M"), modelo}});
    // The casts give the parameters a type, which Firebird cannot infer for a bare parameter in a
    // select list; :MODELO needs none, being compared with a column. Adding 1 to the date moves
    // the copy one day after its model. Customer and series are not listed, so they stay the
    // model's.
    copiar(context, QStringLiteral("ALBARANESVENTA"),
           {{QStringLiteral("IDALBARANESVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
            {QStringLiteral("NUMERO"), QStringLiteral("CAST(:NUMERO AS INTEGER)")},
            {QStringLiteral("FECHAALBARAN"), QStringLiteral("FECHAALBARAN + 1")}},
           QStringLiteral("IDALBARANESVENTA = :MODELO"),
           {{QStringLiteral("ID"), id}, {QStringLiteral("NUMERO"), numero.front().at(0)}, {QStringLiteral("MODELO"), modelo}});
    // copyRows only runs the statement, so the caller has to count the new row.
    context.countInsert(QStringLiteral("ALBARANESVENTA"));
    // Its main agent: another agent of the company than the first note's.
    copiar(context, QStringLiteral("AGENTESALBARANESVENTA"),
           {{QStringLiteral("ALBARANVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
            {QStringLiteral("AGENTEVENTA"),
             QStringLiteral("(SELECT FIRST 1 G.IDAGENTESVENTA FROM AGENTESVENTA G WHERE G.EMPRESA = %1"
                            " AND G.IDAGENTESVENTA <> AGENTESALBARANESVENTA.AGENTEVENTA ORDER BY G.CODIGO DESC)")
                 .arg(kEmpresa)}},
           QStringLiteral("ALBARANVENTA = :MODELO AND AGENTEPRINCIPAL = 1"),
           {{QStringLiteral("ID"), id}, {QStringLiteral("MODELO"), modelo}});
    // Its lines, from the first note's first two lines.
    const auto lineas = context.select(QStringLiteral("SELECT FIRST 2 IDLINEASALBARANVENTA FROM LINEASALBARANVENTA"
                                                      " WHERE ALBARANVENTA = :M ORDER BY NUMEROLINEA"),
                                       {{QStringLiteral("M"), modelo}});
    // Both entries are indexed below. With fewer than two lines the header and its agent remain,
    // but neither sales lines nor purchase lines are added.
    if (lineas.size() < 2)
        return;
    // Takes both containers by value, so it can add the entries common to all lines without
    // touching the caller's.
    auto linea = [&](const QVariant &origen, int numeroLinea, QMap<QString, QString> cambios,
                     std::vector<std::pair<QString, QVariant>> valores) {
        // The database generator supplies the key here, since nothing later needs to know a line's
        // identifier.
        cambios.insert(QStringLiteral("IDLINEASALBARANVENTA"), QStringLiteral("GEN_ID(GENIDLINEASALBARANVENTA, 1)"));
        cambios.insert(QStringLiteral("ALBARANVENTA"), QStringLiteral("CAST(:ID AS INTEGER)"));
        cambios.insert(QStringLiteral("NUMEROLINEA"), QString::number(numeroLinea));
        // :ID is the new note the line goes to, :ORIGEN the line it is copied from.
        valores.push_back({QStringLiteral("ID"), id});
        valores.push_back({QStringLiteral("ORIGEN"), origen});
        // Expressions read the copied row: with a PRECIO of 2.5, "-6 * PRECIO" stores -15.
        copiar(context, QStringLiteral("LINEASALBARANVENTA"), cambios, QStringLiteral("IDLINEASALBARANVENTA = :ORIGEN"),
               valores);
        context.countInsert(QStringLiteral("LINEASALBARANVENTA"));
    };
    // A return of the first article: a box of six units back.
    linea(lineas[0].at(0), 1,
          {{QStringLiteral("CANTIDADSTOCK1"), QStringLiteral("-6")}, {QStringLiteral("UNIDADES"), QStringLiteral("-6")},
           {QStringLiteral("CANTIDADSTOCK2"), QStringLiteral("-1")}, {QStringLiteral("CANTIDADCAJAS"), QStringLiteral("-1")},
           {QStringLiteral("IMPORTEBRUTO"), QStringLiteral("-6 * PRECIO")},
           {QStringLiteral("IMPORTEDESCUENTOS"), QStringLiteral("0")},
           {QStringLiteral("BASEIMPONIBLE"), QStringLiteral("-6 * PRECIO")},
           {QStringLiteral("IMPORTELINEA"), QStringLiteral("-6 * PRECIO")}},
          {});
    // AR0006 without a first quantity.
    linea(lineas[0].at(0), 2,
          {{QStringLiteral("ARTICULO"),
            QStringLiteral("(SELECT A.IDARTICULOS FROM ARTICULOS A JOIN EMPRESAS E ON E.GRUPOEMPRESAS = A.GRUPOEMPRESAS"
                           " WHERE E.IDEMPRESAS = %1 AND A.CODIGO = 'AR0006')")
                .arg(kEmpresa)},
           {QStringLiteral("DESCRIPCION"), QStringLiteral("'Muestra sin cargo'")},
           {QStringLiteral("NOMBREARTICULO"), QStringLiteral("'Muestra sin cargo'")},
           {QStringLiteral("CANTIDADSTOCK1"), QStringLiteral("0")}, {QStringLiteral("UNIDADES"), QStringLiteral("0")},
           {QStringLiteral("CANTIDADSTOCK2"), QStringLiteral("0")}, {QStringLiteral("CANTIDADCAJAS"), QStringLiteral("0")},
           {QStringLiteral("IMPORTEBRUTO"), QStringLiteral("0")}, {QStringLiteral("BASEIMPONIBLE"), QStringLiteral("0")},
           {QStringLiteral("IMPORTELINEA"), QStringLiteral("0")}},
          {});
    // The second article as the first note has it (so that its customer and article come under two
    // main agents), and under another line name.
    linea(lineas[1].at(0), 3, {}, {});
    linea(lineas[1].at(0), 4,
          {{QStringLiteral("NOMBREARTICULO"), QStringLiteral("'Lote promocional'")},
           {QStringLiteral("DESCRIPCION"), QStringLiteral("'Lote promocional'")}},
          {});

    // Purchases: a returned line and a line without first quantity on the company's first note.
    const auto compra = context.select(QStringLiteral("SELECT FIRST 1 L.IDLINEASALBARANCOMPRA FROM LINEASALBARANCOMPRA L"
                                                      " JOIN ALBARANESCOMPRA A ON A.IDALBARANESCOMPRA = L.ALBARANCOMPRA"
                                                      " WHERE A.EMPRESA = :EMPRESA ORDER BY L.IDLINEASALBARANCOMPRA"),
                                       {{QStringLiteral("EMPRESA"), kEmpresa}});
    // At most one row comes back: the company's purchase line with the lowest identifier.
    if (compra.empty())
        return;
    // Incremented before use, so the two copies are numbered 91 and 92.
    int n = 90;
    // The quantity stays text because it serves twice, as the value of CANTIDADSTOCK1 and as a
    // factor in the amount. At a PRECIO of 2.5, "-4" gives -10 and "0" gives 0.
    for (const char *cantidad : {"-4", "0"}) {
        // ALBARANCOMPRA is not among the changes, so both copies stay on the purchase note of
        // their source line and need line numbers of their own.
        copiar(context, QStringLiteral("LINEASALBARANCOMPRA"),
               {{QStringLiteral("IDLINEASALBARANCOMPRA"), QStringLiteral("GEN_ID(GENIDLINEASALBARANCOMPRA, 1)")},
                {QStringLiteral("NUMEROLINEA"), QString::number(++n)},
                {QStringLiteral("CANTIDADSTOCK1"), QLatin1String(cantidad)},
                {QStringLiteral("CANTIDADSTOCK2"), QStringLiteral("0")},
                {QStringLiteral("CANTIDADCAJAS"), QStringLiteral("0")},
                {QStringLiteral("IMPORTELINEA"), QStringLiteral("%1 * PRECIO").arg(QLatin1String(cantidad))}},
               QStringLiteral("IDLINEASALBARANCOMPRA = :ORIGEN"), {{QStringLiteral("ORIGEN"), compra.front().at(0)}});
        context.countInsert(QStringLiteral("LINEASALBARANCOMPRA"));
    }
}
