/*
 * Writes fixed deposit-note lines and warehouse slips for each company whose group has all the
 * customers named in the two tables below. Two UPDATE statements come first and reach further than
 * those companies: one gives older note lines a warehouse, the other turns warehouse "03" into a
 * deposit warehouse. The company loop then turns the codes of the tables into ids, customers by a
 * query and the rest through the context, and inserts each note before the lines that point to it.
 * Articles, warehouses and the series "A" have to exist before it runs.
 */
#include "db/sample/areas/depositquadrantarea.h"

#include "db/sample/areas/depositsarea.h"
#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

namespace {

// One deposit-note line: customer, article, deposit warehouse, stocks 1 and 2, pre-assigned,
// used and available quantities, and the line's cost.
struct Linea
{
    const char *cliente;
    const char *articulo;
    const char *almacen;
    // Used and pre-assigned quantities are taken off one of the two stocks to give the available
    // one. For AR0003 that is stock 1, 12 - 1 - 2 = 9; for AR0004 it is stock 2, 4 - 0.5 - 1 =
    // 2.5.
    double stock1, stock2, preasignada, usada, disponible, coste;
};

// Lines of one customer have to stay next to each other, because fill starts a new note whenever
// the customer code changes. As listed, the seven lines make six notes.
const Linea kLineas[] = {
    {"0000005", "AR0003", "02", 12, 2, 1, 2, 9, 24},
    {"0000005", "AR0003", "03", 6, 1, 0, 0, 6, 12},
    {"0000006", "AR0004", "03", 10, 4, 0.5, 1, 2.5, 30},
    {"CM00001", "AR0001", "02", 5, 1, 0, 0, 5, 2.5},
    {"CM00002", "AR0005", "02", 3, 0, 0, 0, 3, 15},
    {"CM00003", "AR0006", "02", 9, 3, 0, 1, 2, 18},
    {"CM00004", "AR0007", "03", 4, 1, 0, 0, 4, 30},
};

// One warehouse slip of a single line: customer, type, warehouse, article, stocks 1 and 2.
struct Parte
{
    const char *cliente;
    const char *tipo;
    const char *almacen;
    const char *articulo;
    double stock1, stock2;
};

// CM00005 has no line in kLineas, so its deposit goods come from the "S" slip alone. The "ST" slip
// takes 1 of the 6 units of AR0003 that 0000005 holds in "03".
const Parte kPartes[] = {
    {"CM00005", "S", "03", "AR0007", 2, 1},
    {"0000005", "ST", "03", "AR0003", 1, 0},
};

} // namespace

void DepositQuadrantArea::fill(SampleContext &context) const
{
    // The lines made before lie in the group's first deposit warehouse; "03" holds deposits too.
    context.select(QStringLiteral(
        "UPDATE LINEASALBARANDEPOSITO LD SET ALMACENDEPOSITO = (SELECT A.IDALMACENES FROM ALBARANESDEPOSITO AL"
        " JOIN EMPRESAS E ON E.IDEMPRESAS = AL.EMPRESA JOIN ALMACENES A ON A.GRUPOEMPRESAS = E.GRUPOEMPRESAS"
        " AND A.CODIGO = '02' WHERE AL.IDALBARANESDEPOSITO = LD.ALBARANDEPOSITO)"
        " WHERE LD.ALMACENDEPOSITO IS NULL"));
    // This reaches warehouse "03" of every group, also where the loop below skips the companies
    // for a missing customer.
    context.select(QStringLiteral("UPDATE ALMACENES SET ALMACENDEPOSITOSN = 1 WHERE CODIGO = '03'"));

    DepositTables tables(context);
    // The note-line inserter of DepositTables has no ALMACENDEPOSITO column, so this area needs
    // its own with that column added. Notes and slips still go through the shared ones.
    RowInserter noteLines(context, QStringLiteral("LINEASALBARANDEPOSITO"),
                          {QStringLiteral("IDLINEASALBARANDEPOSITO"), QStringLiteral("ALBARANDEPOSITO"),
                           QStringLiteral("ARTICULO"), QStringLiteral("DESCRIPCION"), QStringLiteral("CANTIDADSTOCK1"),
                           QStringLiteral("CANTIDADSTOCK2"), QStringLiteral("CANTIDAD_PREASIGNADA"),
                           QStringLiteral("CANTIDAD_USADA"), QStringLiteral("CANTIDAD_DISPONIBLE"),
                           QStringLiteral("IMPORTELINEA"), QStringLiteral("PRECIOMEDIOCOSTE"),
                           QStringLiteral("ALMACENDEPOSITO")});
    const QDate day = context.referenceDay();
    for (const SampleContext::Row &empresa : context.rows(QStringLiteral("EMPRESAS"))) {
        // The owner of a company row is its group; customers, articles and warehouses are looked
        // up by group, the series by company.
        const int grupo = empresa.owner;
        // Customers made by copying others are looked up by code.
        auto cliente = [&](const char *codigo) {
            const auto filas = context.select(QStringLiteral("SELECT IDCLIENTES FROM CLIENTES WHERE GRUPOEMPRESAS = :G"
                                                             " AND CODIGO = :C"),
                                              {{QStringLiteral("G"), grupo}, {QStringLiteral("C"), QLatin1String(codigo)}});
            // No match gives 0, which the check below reads as a missing customer.
            return filas.empty() ? 0 : filas.front().value(0).toInt();
        };
        // All codes are checked before the first insert, so a company gets the full set or none of
        // it. Once one customer is missing, the && skips the remaining queries.
        bool completo = true;
        for (const Linea &l : kLineas)
            completo = completo && cliente(l.cliente) != 0;
        for (const Parte &p : kPartes)
            completo = completo && cliente(p.cliente) != 0;
        if (!completo)
            continue;
        const int series = context.idOf(QStringLiteral("SERIESDOCUMENTOS"), empresa.id, QStringLiteral("A"));
        const auto almacen = [&](const char *codigo) {
            return context.idOf(QStringLiteral("ALMACENES"), grupo, QLatin1String(codigo));
        };
        const auto articulo = [&](const char *codigo) {
            return context.idOf(QStringLiteral("ARTICULOS"), grupo, QLatin1String(codigo));
        };

        // One note per customer, its lines in the order given.
        QString ultimo;
        // Numbering starts at 201 in each company, clear of the notes 1 to 6 of DepositsArea and
        // 101 and 102 of DepositSituationArea.
        int nota = 0, numero = 200;
        for (const Linea &l : kLineas) {
            // The first line always opens a note, since ultimo starts empty and no code in the
            // table is empty. Later lines with the same code reuse nota.
            if (ultimo != QLatin1String(l.cliente)) {
                ultimo = QLatin1String(l.cliente);
                nota = context.nextId(QStringLiteral("ALBARANESDEPOSITO"));
                ++numero;
                tables.notes.insert({{QStringLiteral("IDALBARANESDEPOSITO"), nota},
                                     {QStringLiteral("EMPRESA"), empresa.id},
                                     {QStringLiteral("CLIENTE"), cliente(l.cliente)},
                                     {QStringLiteral("SERIEDOCUMENTO"), series},
                                     {QStringLiteral("NUMERO"), numero},
                                     {QStringLiteral("FECHAALBARAN"), QDateTime(day.addDays(-12), QTime(10, 30))},
                                     {QStringLiteral("REFERENCIAALBARAN"), QStringLiteral("Depósito %1").arg(numero)}});
            }
            // The line amount is derived as one and a half times the cost: a cost of 24 gives 36.
            noteLines.insert({{QStringLiteral("IDLINEASALBARANDEPOSITO"),
                               context.nextId(QStringLiteral("LINEASALBARANDEPOSITO"))},
                              {QStringLiteral("ALBARANDEPOSITO"), nota},
                              {QStringLiteral("ARTICULO"), articulo(l.articulo)},
                              {QStringLiteral("DESCRIPCION"), QStringLiteral("Artículo %1").arg(QLatin1String(l.articulo))},
                              {QStringLiteral("CANTIDADSTOCK1"), l.stock1},
                              {QStringLiteral("CANTIDADSTOCK2"), l.stock2},
                              {QStringLiteral("CANTIDAD_PREASIGNADA"), l.preasignada},
                              {QStringLiteral("CANTIDAD_USADA"), l.usada},
                              {QStringLiteral("CANTIDAD_DISPONIBLE"), l.disponible},
                              {QStringLiteral("IMPORTELINEA"), l.coste * 1.5},
                              {QStringLiteral("PRECIOMEDIOCOSTE"), l.coste},
                              {QStringLiteral("ALMACENDEPOSITO"), almacen(l.almacen)}});
        }

        // Slips are numbered apart from notes, here 201 and 202, again clear of the numbers used
        // by the other deposit areas.
        int numeroParte = 200;
        for (const Parte &p : kPartes) {
            const int id = context.nextId(QStringLiteral("PARTEALMACEN"));
            // The slip is dated six days after the notes above, so goods go on deposit before the
            // "ST" slip takes some out.
            tables.slips.insert({{QStringLiteral("IDPARTEALMACEN"), id},
                                 {QStringLiteral("EMPRESA"), empresa.id},
                                 {QStringLiteral("NUMERO"), ++numeroParte},
                                 {QStringLiteral("FECHA"), QDateTime(day.addDays(-6), QTime(9, 0))},
                                 {QStringLiteral("ALMACEN"), almacen(p.almacen)},
                                 {QStringLiteral("CLIENTE"), cliente(p.cliente)},
                                 {QStringLiteral("TIPOMOVIMIENTO"), QLatin1String(p.tipo)}});
            tables.slipLines.insert({{QStringLiteral("IDLINEASPARTEALMACEN"), context.nextId(QStringLiteral("LINEASPARTEALMACEN"))},
                                     {QStringLiteral("PARTEALMACEN"), id},
                                     {QStringLiteral("ARTICULO"), articulo(p.articulo)},
                                     {QStringLiteral("CANTIDADSTOCK1"), p.stock1},
                                     {QStringLiteral("CANTIDADSTOCK2"), p.stock2}});
        }
    }
}
