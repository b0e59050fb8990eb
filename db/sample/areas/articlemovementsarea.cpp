#include "db/sample/areas/articlemovementsarea.h"

#include "db/sample/areas/copyrow.h"
#include "db/sample/areas/depositsarea.h"
#include "db/sample/samplecontext.h"

#include <QDateTime>

namespace {

void productionSlips(SampleContext &context)
{
    DepositTables tables(context);
    struct Line
    {
        int article; // index among the group's articles
        double units, boxes;
    };
    struct Slip
    {
        const char *type;
        int number;
        std::vector<Line> lines;
    };
    const Slip slipList[] = {{"FE", 901, {{0, 24, 4}}}, {"FS", 902, {{1, 10, 1}, {2, 6, 1}}}};
    const QDateTime at(context.referenceDay().addDays(-15), QTime(8, 0));
    for (const SampleContext::Row &empresa : context.rows(QStringLiteral("EMPRESAS"))) {
        const std::vector<SampleContext::Row> articles = context.rowsOf(QStringLiteral("ARTICULOS"), empresa.owner);
        if (articles.size() < 3)
            continue;
        const int warehouse = context.idOf(QStringLiteral("ALMACENES"), empresa.owner, QStringLiteral("01"));
        for (const Slip &s : slipList) {
            const int id = context.nextId(QStringLiteral("PARTEALMACEN"));
            tables.slips.insert({{QStringLiteral("IDPARTEALMACEN"), id},
                                 {QStringLiteral("EMPRESA"), empresa.id},
                                 {QStringLiteral("NUMERO"), s.number},
                                 {QStringLiteral("FECHA"), at},
                                 {QStringLiteral("ALMACEN"), warehouse},
                                 {QStringLiteral("TIPOMOVIMIENTO"), QString::fromLatin1(s.type)}});
            for (const Line &l : s.lines)
                tables.slipLines.insert({{QStringLiteral("IDLINEASPARTEALMACEN"), context.nextId(QStringLiteral("LINEASPARTEALMACEN"))},
                                         {QStringLiteral("PARTEALMACEN"), id},
                                         {QStringLiteral("ARTICULO"), articles[size_t(l.article)].id},
                                         {QStringLiteral("CANTIDADSTOCK1"), l.units},
                                         {QStringLiteral("CANTIDADSTOCK2"), l.boxes}});
        }
    }
}

void salesReturn(SampleContext &context)
{
    const int empresa = 1;
    const auto modelos = context.select(QStringLiteral("SELECT FIRST 1 IDALBARANESVENTA FROM ALBARANESVENTA WHERE EMPRESA = :EMPRESA"
                                                       " AND FACTURAVENTA IS NULL AND FECHAALBARAN IS NOT NULL"
                                                       " ORDER BY IDALBARANESVENTA"),
                                        {{QStringLiteral("EMPRESA"), empresa}});
    if (modelos.empty())
        return;
    const QVariant modelo = modelos.front().at(0);
    const auto lineas = context.select(QStringLiteral("SELECT FIRST 1 IDLINEASALBARANVENTA FROM LINEASALBARANVENTA"
                                                      " WHERE ALBARANVENTA = :M AND CANTIDADSTOCK1 > 0 ORDER BY NUMEROLINEA"),
                                       {{QStringLiteral("M"), modelo}});
    if (lineas.empty())
        return;
    const int id = context.nextId(QStringLiteral("ALBARANESVENTA"));
    const auto numero = context.select(QStringLiteral("SELECT MAX(NUMERO) + 1 FROM ALBARANESVENTA A WHERE A.EMPRESA = :EMPRESA"
                                                      " AND A.SERIEDOCUMENTO = (SELECT SERIEDOCUMENTO FROM ALBARANESVENTA"
                                                      " WHERE IDALBARANESVENTA = :M)"),
                                       {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("M"), modelo}});
    const QDateTime fecha(context.referenceDay().addDays(-14), QTime(11, 0));
    copyRows(context, QStringLiteral("ALBARANESVENTA"),
             {{QStringLiteral("IDALBARANESVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
              {QStringLiteral("NUMERO"), QStringLiteral("CAST(:NUMERO AS INTEGER)")},
              {QStringLiteral("FECHAALBARAN"), QStringLiteral("CAST(:FECHA AS TIMESTAMP)")}},
             QStringLiteral("IDALBARANESVENTA = :M"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("NUMERO"), numero.front().at(0)},
              {QStringLiteral("FECHA"), fecha}, {QStringLiteral("M"), modelo}});
    context.countInsert(QStringLiteral("ALBARANESVENTA"));
    copyRows(context, QStringLiteral("AGENTESALBARANESVENTA"),
             {{QStringLiteral("ALBARANVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")}},
             QStringLiteral("ALBARANVENTA = :M"), {{QStringLiteral("ID"), id}, {QStringLiteral("M"), modelo}});
    const int linea = context.nextId(QStringLiteral("LINEASALBARANVENTA"));
    copyRows(context, QStringLiteral("LINEASALBARANVENTA"),
             {{QStringLiteral("IDLINEASALBARANVENTA"), QStringLiteral("CAST(:LINEA AS INTEGER)")},
              {QStringLiteral("ALBARANVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
              {QStringLiteral("NUMEROLINEA"), QStringLiteral("1")},
              {QStringLiteral("CANTIDADSTOCK1"), QStringLiteral("-CANTIDADSTOCK1")},
              {QStringLiteral("CANTIDADSTOCK2"), QStringLiteral("-CANTIDADSTOCK2")},
              {QStringLiteral("CANTIDADCAJAS"), QStringLiteral("-CANTIDADCAJAS")},
              {QStringLiteral("UNIDADES"), QStringLiteral("-UNIDADES")},
              {QStringLiteral("IMPORTEBRUTO"), QStringLiteral("-IMPORTEBRUTO")},
              {QStringLiteral("IMPORTEDESCUENTOS"), QStringLiteral("-IMPORTEDESCUENTOS")},
              {QStringLiteral("BASEIMPONIBLE"), QStringLiteral("-BASEIMPONIBLE")},
              {QStringLiteral("IMPORTEIVA"), QStringLiteral("-IMPORTEIVA")},
              {QStringLiteral("IMPORTELINEA"), QStringLiteral("-IMPORTELINEA")},
              {QStringLiteral("IMPORTECOMISIONES"), QStringLiteral("-IMPORTECOMISIONES")}},
             QStringLiteral("IDLINEASALBARANVENTA = :ORIGEN"),
             {{QStringLiteral("LINEA"), linea}, {QStringLiteral("ID"), id}, {QStringLiteral("ORIGEN"), lineas.front().at(0)}});
    context.countInsert(QStringLiteral("LINEASALBARANVENTA"));
    copyRows(context, QStringLiteral("AGENTESLINEASALBARANVENTA"),
             {{QStringLiteral("LINEAALBARANVENTA"), QStringLiteral("CAST(:LINEA AS INTEGER)")},
              {QStringLiteral("ALBARANVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
              {QStringLiteral("IMPORTECOMISION"), QStringLiteral("-IMPORTECOMISION")}},
             QStringLiteral("LINEAALBARANVENTA = :ORIGEN"),
             {{QStringLiteral("LINEA"), linea}, {QStringLiteral("ID"), id}, {QStringLiteral("ORIGEN"), lineas.front().at(0)}});
    // The header's amounts are its line's.
    context.select(
        QStringLiteral("UPDATE ALBARANESVENTA AV SET"
                       " IMPORTEBRUTO = (SELECT SUM(L.IMPORTEBRUTO) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                       " IMPORTEDESCUENTOLINEAS = (SELECT SUM(L.IMPORTEDESCUENTOS) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                       " IMPORTEDESCUENTOS = (SELECT SUM(L.IMPORTEDESCUENTOS) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                       " BASEIMPONIBLE = (SELECT SUM(L.IMPORTELINEA) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                       " IMPORTEIVA = (SELECT SUM(L.IMPORTEIVA) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                       " IMPORTECOMISIONES = (SELECT SUM(L.IMPORTECOMISIONES) FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = AV.IDALBARANESVENTA),"
                       " IMPORTESATISFECHO = 0, PORTES = 0, COSTE_PORTES = 0"
                       " WHERE AV.IDALBARANESVENTA = :NOTA"),
        {{QStringLiteral("NOTA"), id}});
    context.select(QStringLiteral("UPDATE ALBARANESVENTA SET IMPORTEALBARAN = BASEIMPONIBLE + IMPORTEIVA WHERE IDALBARANESVENTA = :NOTA"),
                   {{QStringLiteral("NOTA"), id}});
}

} // namespace

void ArticleMovementsArea::fill(SampleContext &context) const
{
    productionSlips(context);
    salesReturn(context);
}
