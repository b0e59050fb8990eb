/*
 * Fills company 3 with collected documents, the movements booked on them in two banks, and two
 * purchase advances. Two constant tables describe the rows by small indexes and codes, which fill
 * turns into database ids. Documents go in first, because a movement finds its document through
 * the ids gathered in that pass; movements follow in table order, because a return finds the
 * movement it returns in the same way. Dates are offsets from the context's reference day, so the
 * data moves with it. Nothing is written when the company, two customers or three portfolios are
 * lacking.
 */
#include "db/sample/areas/movementsbybankarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include <QDateTime>

namespace {

// A collection document of the area: its number, customer (index among the group's first two),
// agent and portfolio (index among the group's), series and amount.
struct Documento
{
    int numero;
    int cliente;
    const char *agente;
    // Runs from 0 to 2, which is why fill asks for at least three portfolios; a higher index needs
    // a stricter check there, and the same goes for the customer index and its minimum of two.
    int cartera;
    const char *serie;
    // Written both as the amount and as the amount collected, so the two columns of a document are
    // equal.
    double importe;
};

// Movimiento::documento refers to a position in this table, so a row put in the middle shifts the
// links of the movements; add new ones at the end. The amounts match the movements: 2204, at index
// 3, has 25.00, as has the movement with documento 3. Number 2202 is also compared in fill to
// choose the remittance bank.
const Documento kDocumentos[] = {
    {2201, 0, "01", 0, "A", 120.00}, {2202, 1, "02", 1, "A", 80.50}, {2203, 1, "01", 1, "A", 45.25},
    {2204, 0, "02", 0, "A", 25.00},  {2205, 0, "01", 2, "R", 60.00},
};

// A movement: days from the reference day (at 10:00), state, bank ("01"/"02"), amount, customer,
// its document (index into kDocumentos, -1 none), the invoice it settles (number of series A, 0
// none), whether it comes from the company's first order or delivery note, and the movement it
// returns (index into this table, -1 none).
struct Movimiento
{
    int dias;
    const char *estado;
    // Only "02" is tested for, so any other code ends up on the first bank.
    const char *banco;
    double importe;
    int cliente;
    int documento;
    int factura;
    bool pedido, albaran;
    // Must point to a row above its own, since ids are known only for rows already handled. Index
    // 0 is valid, so "none" has to be -1; a value of 0 or more is also what marks the row as a
    // return.
    int devuelve;
};

const Movimiento kMovimientos[] = {
    {-28, "C", "01", 120.00, 0, 0, 1, false, false, -1},  {-20, "CF", "02", 80.50, 1, 1, 2, false, false, -1},
    {-15, "CV", "01", 45.25, 1, 2, 0, false, false, -1},  {-10, "D", "02", 80.50, 1, 1, 2, false, false, 1},
    {-7, "AP", "01", 50.00, 0, -1, 0, true, false, -1},   {-5, "CAP", "01", 50.00, 0, -1, 1, true, false, -1},
    {-3, "AA", "02", 30.00, 1, -1, 0, false, true, -1},   {-2, "CAA", "02", 30.00, 1, -1, 2, false, true, -1},
    {-1, "AL", "01", 25.00, 0, -1, 0, false, false, -1},  {0, "CAL", "02", 25.00, 0, 3, 1, false, false, -1},
    {0, "C", "01", 60.00, 0, 4, 0, false, false, -1},
};

} // namespace

// Resolves the shared ids first, then inserts documents, movements and advances in that order. A
// lookup made through the lambdas that finds nothing gives a null QVariant, so that link column
// stays null and the row is still inserted.
void MovementsByBankArea::fill(SampleContext &context) const
{
    const int empresa = 3;
    // Customers, portfolios, banks and suppliers are looked up by company group, so the group has
    // to be known before them.
    const auto empresas = context.select(QStringLiteral("SELECT GRUPOEMPRESAS FROM EMPRESAS WHERE IDEMPRESAS = :E"),
                                         {{QStringLiteral("E"), empresa}});
    if (empresas.empty())
        return;
    const int grupo = empresas.front().at(0).toInt();
    const auto clientes = context.rowsOf(QStringLiteral("CLIENTES"), grupo);
    const auto carteras = context.rowsOf(QStringLiteral("CARTERAS"), grupo);
    // The tables index these lists without a check of their own, so this is what keeps every index
    // in range. It comes before the first insert, so a short list leaves no half-filled area.
    if (clientes.size() < 2 || carteras.size() < 3)
        return;
    const QDate dia = context.referenceDay();
    // Turns a day offset into a timestamp at 10:00: a(0) is the reference day itself, a(-35) is 35
    // days earlier.
    const auto a = [&](int dias) { return QDateTime(dia.addDays(dias), QTime(10, 0)); };
    // Binds :E and nothing else, so the statement must use that one parameter. MIN without GROUP
    // BY returns a row holding null even when no row matches, so a company without orders gives
    // null just as an empty result does.
    const auto primero = [&](const char *sql) {
        const auto filas = context.select(QString::fromLatin1(sql), {{QStringLiteral("E"), empresa}});
        return filas.empty() ? QVariant() : filas.front().at(0);
    };
    // Agent codes are looked up within the company, not the group, with one query for each
    // document.
    const auto agente = [&](const char *codigo) {
        const auto filas = context.select(
            QStringLiteral("SELECT IDAGENTESVENTA FROM AGENTESVENTA WHERE EMPRESA = :E AND CODIGO = :C"),
            {{QStringLiteral("E"), empresa}, {QStringLiteral("C"), QString::fromLatin1(codigo)}});
        return filas.empty() ? QVariant() : filas.front().at(0);
    };
    // Looks the number up within series "A", as the same number may occur in another series. The
    // caller skips it for 0, which stands for no invoice.
    const auto factura = [&](int numero) {
        const auto filas = context.select(
            QStringLiteral("SELECT F.IDFACTURASVENTA FROM FACTURASVENTA F JOIN SERIESFACTURAS S"
                           " ON S.IDSERIESFACTURAS = F.SERIEFACTURA WHERE F.EMPRESA = :E AND S.CODIGO = 'A'"
                           " AND F.NUMERO = :N"),
            {{QStringLiteral("E"), empresa}, {QStringLiteral("N"), numero}});
        return filas.empty() ? QVariant() : filas.front().at(0);
    };
    // One order and one delivery note, those with the smallest ids, serve every movement flagged
    // for them, so an advance and the movement settling it share the same origin.
    const QVariant pedido = primero("SELECT MIN(IDPEDIDOSVENTA) FROM PEDIDOSVENTA WHERE EMPRESA = :E");
    const QVariant albaran = primero("SELECT MIN(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = :E");
    const QVariant formaPago = primero("SELECT MIN(FORMAPAGO) FROM FACTURASVENTA WHERE EMPRESA = :E");
    const int banco1 = context.idOf(QStringLiteral("BANCOS"), grupo, QStringLiteral("01"));
    const int banco2 = context.idOf(QStringLiteral("BANCOS"), grupo, QStringLiteral("02"));

    RowInserter documentos(
        context, QStringLiteral("DOCUMENTOSCOBRO"),
        {QStringLiteral("IDDOCUMENTOSCOBRO"), QStringLiteral("EMPRESA"), QStringLiteral("CLIENTE"),
         QStringLiteral("SERIE"), QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("NUMEROVENCIMIENTO"),
         QStringLiteral("FECHAEMISION"), QStringLiteral("FECHAVENCIMIENTO"), QStringLiteral("IMPORTE"),
         QStringLiteral("IMPORTECOBRADO"), QStringLiteral("ESTADO"), QStringLiteral("FORMAPAGO"),
         QStringLiteral("BANCOREMESA"), QStringLiteral("AGRUPADO"), QStringLiteral("AGENTECOBRO"),
         QStringLiteral("CARTERA"), QStringLiteral("OBSERVACIONES")});
    // Filled in table order, so that position i holds the id of kDocumentos[i].
    std::vector<int> idsDocumentos;
    for (const Documento &d : kDocumentos) {
        // The id is taken before the insert because it is needed twice: in the row and in the list
        // the movements read.
        const int id = context.nextId(QStringLiteral("DOCUMENTOSCOBRO"));
        idsDocumentos.push_back(id);
        // Issue and due day lie 35 and 30 days back, before the earliest movement at 28 days.
        // Document 2202 gets the second bank and the others the first; this is set apart from the
        // movement's own bank, so 2204 has the first bank here while movement 910, which refers to
        // it, is on the second.
        documentos.insert({{QStringLiteral("IDDOCUMENTOSCOBRO"), id},
                           {QStringLiteral("EMPRESA"), empresa},
                           {QStringLiteral("CLIENTE"), clientes[size_t(d.cliente)].id},
                           {QStringLiteral("SERIE"), QString::fromLatin1(d.serie)},
                           {QStringLiteral("NUMERODOCUMENTO"), d.numero},
                           {QStringLiteral("NUMEROVENCIMIENTO"), 1},
                           {QStringLiteral("FECHAEMISION"), a(-35)},
                           {QStringLiteral("FECHAVENCIMIENTO"), a(-30)},
                           {QStringLiteral("IMPORTE"), d.importe},
                           {QStringLiteral("IMPORTECOBRADO"), d.importe},
                           {QStringLiteral("ESTADO"), QStringLiteral("C")},
                           {QStringLiteral("FORMAPAGO"), formaPago},
                           {QStringLiteral("BANCOREMESA"), d.numero == 2202 ? banco2 : banco1},
                           {QStringLiteral("AGRUPADO"), 0},
                           {QStringLiteral("AGENTECOBRO"), agente(d.agente)},
                           {QStringLiteral("CARTERA"), carteras[size_t(d.cartera)].id},
                           {QStringLiteral("OBSERVACIONES"), QStringLiteral("Recibo %1 – cobrado").arg(d.numero)}});
    }

    RowInserter movimientos(
        context, QStringLiteral("MOVIMIENTOSCOBRO"),
        {QStringLiteral("IDMOVIMIENTOSCOBRO"), QStringLiteral("EMPRESA"), QStringLiteral("NUMEROMOVIMIENTO"),
         QStringLiteral("FECHAMOVIMIENTO"), QStringLiteral("ESTADO"), QStringLiteral("BANCO"),
         QStringLiteral("NOMBREBANCO"), QStringLiteral("IMPORTEMOVIMIENTO"), QStringLiteral("IMPORTEDEVOLUCION"),
         QStringLiteral("GASTOSDEVDIRECTOS"), QStringLiteral("GASTOSDEVINDIRECTOS"),
         QStringLiteral("MOVIMIENTOORIGENDEVOLUCIO"), QStringLiteral("DOCUMENTOORIGENCOBRO"),
         QStringLiteral("CLIENTEORIGEN"), QStringLiteral("FACTURALIQUIDACION"), QStringLiteral("PEDIDOORIGEN"),
         QStringLiteral("ALBARANORIGEN"), QStringLiteral("OBSERVACIONESMOVIMIENTO"), QStringLiteral("FECHAALTA"),
         QStringLiteral("USUARIOALTA")});
    // Ordering by code puts "01" at position 0 and "02" at position 1. With a single row the
    // position would not tell which bank it is, so the movements take a name only when both are
    // found.
    const auto nombresBancos = context.select(
        QStringLiteral("SELECT IDBANCOS, NOMBRE FROM BANCOS WHERE GRUPOEMPRESAS = :G AND CODIGO IN ('01', '02')"
                       " ORDER BY CODIGO"),
        {{QStringLiteral("G"), grupo}});
    std::vector<int> idsMovimientos;
    // Counts on through the whole table, giving 901 to 911 for its eleven rows.
    int numero = 901;
    for (const Movimiento &m : kMovimientos) {
        const int id = context.nextId(QStringLiteral("MOVIMIENTOSCOBRO"));
        idsMovimientos.push_back(id);
        // The QByteArray makes this a comparison of text; comparing the two char pointers would
        // compare addresses.
        const bool segundo = QByteArray(m.banco) == "02";
        // Decides four columns at once. For the return they are 80.50 as returned amount, charges
        // of 3.0 and 1.0, and the id at idsMovimientos[1]; the other rows get zeros and a null
        // link.
        const bool devolucion = m.devuelve >= 0;
        movimientos.insert(
            {{QStringLiteral("IDMOVIMIENTOSCOBRO"), id},
             {QStringLiteral("EMPRESA"), empresa},
             {QStringLiteral("NUMEROMOVIMIENTO"), numero++},
             {QStringLiteral("FECHAMOVIMIENTO"), a(m.dias)},
             {QStringLiteral("ESTADO"), QString::fromLatin1(m.estado)},
             {QStringLiteral("BANCO"), segundo ? banco2 : banco1},
             {QStringLiteral("NOMBREBANCO"),
              nombresBancos.size() == 2 ? nombresBancos[segundo ? 1 : 0].at(1) : QVariant()},
             {QStringLiteral("IMPORTEMOVIMIENTO"), m.importe},
             {QStringLiteral("IMPORTEDEVOLUCION"), devolucion ? m.importe : 0.0},
             {QStringLiteral("GASTOSDEVDIRECTOS"), devolucion ? 3.0 : 0.0},
             {QStringLiteral("GASTOSDEVINDIRECTOS"), devolucion ? 1.0 : 0.0},
             {QStringLiteral("MOVIMIENTOORIGENDEVOLUCIO"),
              devolucion ? QVariant(idsMovimientos[size_t(m.devuelve)]) : QVariant()},
             {QStringLiteral("DOCUMENTOORIGENCOBRO"),
              m.documento >= 0 ? QVariant(idsDocumentos[size_t(m.documento)]) : QVariant()},
             {QStringLiteral("CLIENTEORIGEN"), clientes[size_t(m.cliente)].id},
             {QStringLiteral("FACTURALIQUIDACION"), m.factura ? factura(m.factura) : QVariant()},
             {QStringLiteral("PEDIDOORIGEN"), m.pedido ? pedido : QVariant()},
             {QStringLiteral("ALBARANORIGEN"), m.albaran ? albaran : QVariant()},
             {QStringLiteral("OBSERVACIONESMOVIMIENTO"), QStringLiteral("Movimiento “%1”").arg(QLatin1String(m.estado))},
             {QStringLiteral("FECHAALTA"), a(m.dias)},
             {QStringLiteral("USUARIOALTA"), 2}});
    }

    // Purchase advances: one taken up by the company's paid transfer, one free on the second bank.
    RowInserter anticipos(context, QStringLiteral("ANTICIPOSCOMPRA"),
                          {QStringLiteral("IDANTICIPOSCOMPRA"), QStringLiteral("EMPRESA"), QStringLiteral("PROVEEDOR"),
                           QStringLiteral("FECHA"), QStringLiteral("IMPORTEANTICIPO"), QStringLiteral("IDBANCO"),
                           QStringLiteral("NOMBREBANCO"), QStringLiteral("DOCUMENTOPAGO"),
                           QStringLiteral("OBSERVACIONES")});
    // Takes the first payment document in state 'C' that has a bank. If there is none the value is
    // null, and the first advance is then written without a payment document, like the second.
    const QVariant transferencia =
        primero("SELECT MIN(IDDOCUMENTOSPAGO) FROM DOCUMENTOSPAGO WHERE EMPRESA = :E AND ESTADO = 'C'"
                " AND BANCO IS NOT NULL");
    const QVariant nombre2 = nombresBancos.size() == 2 ? nombresBancos[1].at(1) : QVariant();
    anticipos.insert({{QStringLiteral("IDANTICIPOSCOMPRA"), context.nextId(QStringLiteral("ANTICIPOSCOMPRA"))},
                      {QStringLiteral("EMPRESA"), empresa},
                      {QStringLiteral("PROVEEDOR"), context.idOf(QStringLiteral("PROVEEDORES"), grupo, QStringLiteral("01"))},
                      {QStringLiteral("FECHA"), a(-6)}, {QStringLiteral("IMPORTEANTICIPO"), 75.0},
                      {QStringLiteral("IDBANCO"), banco1},
                      {QStringLiteral("NOMBREBANCO"), nombresBancos.empty() ? QVariant() : nombresBancos[0].at(1)},
                      {QStringLiteral("DOCUMENTOPAGO"), transferencia},
                      {QStringLiteral("OBSERVACIONES"), QStringLiteral("Anticipo pagado con la transferencia")}});
    anticipos.insert({{QStringLiteral("IDANTICIPOSCOMPRA"), context.nextId(QStringLiteral("ANTICIPOSCOMPRA"))},
                      {QStringLiteral("EMPRESA"), empresa},
                      {QStringLiteral("PROVEEDOR"), context.idOf(QStringLiteral("PROVEEDORES"), grupo, QStringLiteral("02"))},
                      {QStringLiteral("FECHA"), a(-4)}, {QStringLiteral("IMPORTEANTICIPO"), 33.0},
                      {QStringLiteral("IDBANCO"), banco2}, {QStringLiteral("NOMBREBANCO"), nombre2},
                      {QStringLiteral("DOCUMENTOPAGO"), QVariant()},
                      {QStringLiteral("OBSERVACIONES"), QStringLiteral("Anticipo “libre” – banco 02")}});
}
