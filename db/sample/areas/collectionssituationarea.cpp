/*
 * Adds collection movements to the documents already in the database, then builds fixed cases in
 * company 2 from due-date lines, documents and movements that refer to one another by id. fill
 * first runs the statements of kMovimientos in the context's transaction, then makes one Casos,
 * which loads the invoices the cases hang on and writes their rows. A document is made before the
 * lines and movements that name it. What the cases collect stands only in their movements, as
 * their documents' own collected amount stays 0.
 */
#include "db/sample/areas/collectionssituationarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include "platform/firebird/attachment.h"

#include <map>

namespace {

// Every document's collected amount becomes a collection movement of its due day; the returned
// document of invoice 4 names the new document made for its return.
const char *const kMovimientos[] = {
    "INSERT INTO MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, EMPRESA, NUMEROMOVIMIENTO, FECHAMOVIMIENTO, ESTADO, BANCO,"
    " IMPORTEMOVIMIENTO, IMPORTEDEVOLUCION, GASTOSDEVDIRECTOS, GASTOSDEVINDIRECTOS, DOCUMENTOORIGENCOBRO,"
    " CLIENTEORIGEN, FACTURALIQUIDACION)"
    " SELECT GEN_ID(GENIDMOVIMIENTOSCOBRO, 1), D.EMPRESA, 100 + D.IDDOCUMENTOSCOBRO, D.FECHAVENCIMIENTO, 'C',"
    " (SELECT B.IDBANCOS FROM BANCOS B JOIN EMPRESAS E ON E.GRUPOEMPRESAS = B.GRUPOEMPRESAS"
    "   WHERE E.IDEMPRESAS = D.EMPRESA AND B.CODIGO = '01'),"
    " D.IMPORTECOBRADO, 0, 0, 0, D.IDDOCUMENTOSCOBRO, D.CLIENTE, D.FACTURAVENTA"
    " FROM DOCUMENTOSCOBRO D WHERE D.IMPORTECOBRADO > 0",
    "UPDATE DOCUMENTOSCOBRO D SET NUEVODOCPORDEVOLUCION = (SELECT N.IDDOCUMENTOSCOBRO FROM DOCUMENTOSCOBRO N"
    " JOIN MOVIMIENTOSCOBRO M ON M.IDMOVIMIENTOSCOBRO = N.MOVIMIENTODEVOLUCION"
    " WHERE M.DOCUMENTOORIGENCOBRO = D.IDDOCUMENTOSCOBRO)"
    " WHERE D.ESTADO = 'B' AND EXISTS (SELECT 1 FROM DOCUMENTOSCOBRO N"
    " JOIN MOVIMIENTOSCOBRO M ON M.IDMOVIMIENTOSCOBRO = N.MOVIMIENTODEVOLUCION"
    " WHERE M.DOCUMENTOORIGENCOBRO = D.IDDOCUMENTOSCOBRO)",
};

// Compared with id columns as it stands, so this is the row id of the company and not its code.
constexpr int kEmpresa = 2;

// Writes the rows of the cases and remembers what they share: the invoices by number, the customer
// of each document it made, and the last movement number. The invoice arguments of its methods are
// invoice numbers, while the document arguments are row ids.
class Casos
{
public:
    explicit Casos(SampleContext &context)
        : m_context(context),
          m_lineas(context, QStringLiteral("LINEASGIROSFACTURAVENTA"),
                   {QStringLiteral("IDLINEASGIROSFACTURAVENTA"), QStringLiteral("FACTURAVENTA"),
                    QStringLiteral("NUMEROVENCIMIENTO"), QStringLiteral("FECHAVENCIMIENTO"), QStringLiteral("IMPORTE"),
                    QStringLiteral("DOCUMENTOCOBRO"), QStringLiteral("ESTADO")}),
          m_documentos(context, QStringLiteral("DOCUMENTOSCOBRO"),
                       {QStringLiteral("IDDOCUMENTOSCOBRO"), QStringLiteral("EMPRESA"), QStringLiteral("CLIENTE"),
                        QStringLiteral("FACTURAVENTA"), QStringLiteral("SERIE"), QStringLiteral("NUMERODOCUMENTO"),
                        QStringLiteral("NUMEROVENCIMIENTO"), QStringLiteral("FECHAEMISION"),
                        QStringLiteral("FECHAVENCIMIENTO"), QStringLiteral("FECHARECEPCION"), QStringLiteral("IMPORTE"),
                        QStringLiteral("IMPORTECOBRADO"), QStringLiteral("ESTADO"), QStringLiteral("FORMAPAGO"),
                        QStringLiteral("BANCOREMESA"), QStringLiteral("REMESA"), QStringLiteral("FECHAREMESA"),
                        QStringLiteral("AGRUPADO"), QStringLiteral("MOVIMIENTODEVOLUCION"),
                        QStringLiteral("NUEVODOCPORDEVOLUCION"), QStringLiteral("OBSERVACIONES")}),
          m_movimientos(context, QStringLiteral("MOVIMIENTOSCOBRO"),
                        {QStringLiteral("IDMOVIMIENTOSCOBRO"), QStringLiteral("EMPRESA"),
                         QStringLiteral("NUMEROMOVIMIENTO"), QStringLiteral("FECHAMOVIMIENTO"), QStringLiteral("ESTADO"),
                         QStringLiteral("BANCO"), QStringLiteral("IMPORTEMOVIMIENTO"), QStringLiteral("IMPORTEDEVOLUCION"),
                         QStringLiteral("GASTOSDEVDIRECTOS"), QStringLiteral("GASTOSDEVINDIRECTOS"),
                         QStringLiteral("DOCUMENTOORIGENCOBRO"), QStringLiteral("CLIENTEORIGEN"),
                         QStringLiteral("OBSERVACIONESDEVOLUCION")}),
          m_hoy(context.referenceDay().startOfDay())
    {
        // Rows are kept whole and read by position: 0 number, 1 id, 2 customer, 3 payment form, 4
        // date, 5 series code, 6 company group. The key is the number alone, so of two invoices
        // with one number the last read is kept.
        for (const QVariantList &f : context.select(QStringLiteral(
                 "SELECT F.NUMERO, F.IDFACTURASVENTA, F.CLIENTE, F.FORMAPAGO, F.FECHAALTAFACTURA, S.CODIGO, E.GRUPOEMPRESAS"
                 " FROM FACTURASVENTA F JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA"
                 " JOIN EMPRESAS E ON E.IDEMPRESAS = F.EMPRESA WHERE F.EMPRESA = :E AND F.NUMERO <= 5"),
                                                 {{QStringLiteral("E"), kEmpresa}}))
            m_facturas[f.at(0).toInt()] = f;
        // Banks are looked up under the company group, which is read from invoice 1; at() throws
        // if that invoice is absent.
        const int grupo = m_facturas.at(1).at(6).toInt();
        m_banco1 = context.idOf(QStringLiteral("BANCOS"), grupo, QStringLiteral("01"));
        m_banco2 = context.idOf(QStringLiteral("BANCOS"), grupo, QStringLiteral("02"));
    }

    QDateTime hoy() const { return m_hoy; }
    QDateTime fechaFactura(int factura) const { return m_facturas.at(factura).at(4).toDateTime(); }
    int banco1() const { return m_banco1; }
    int banco2() const { return m_banco2; }

    //! A due-date line of an invoice of company 2.
    void linea(int factura, int vto, const QDateTime &fecha, double importe, int documento,
               const QString &estado = QString())
    {
        // Document 0 and an empty state are stored as NULL, so a line can stand for a due date
        // that no document pays. An invoice number that was not loaded makes at() throw.
        m_lineas.insert({{QStringLiteral("IDLINEASGIROSFACTURAVENTA"), m_context.nextId(QStringLiteral("LINEASGIROSFACTURAVENTA"))},
                         {QStringLiteral("FACTURAVENTA"), m_facturas.at(factura).at(1)},
                         {QStringLiteral("NUMEROVENCIMIENTO"), vto},
                         {QStringLiteral("FECHAVENCIMIENTO"), fecha},
                         {QStringLiteral("IMPORTE"), importe},
                         {QStringLiteral("DOCUMENTOCOBRO"), documento ? QVariant(documento) : QVariant()},
                         {QStringLiteral("ESTADO"), estado.isEmpty() ? QVariant() : QVariant(estado)}});
    }

    // Callers fill it with designated initializers, which must follow the order of the fields
    // here, so moving a field can break them. Ids left at 0 become NULL in the row.
    struct Documento
    {
        int factura = 0; // 0: a document of no invoice (of invoice 1's customer)
        int numero = 0;
        QDateTime vencimiento;
        double importe = 0;
        QString estado;
        int banco = 0;
        int remesa = 0;
        int movimientoDevolucion = 0;
        int nuevo = 0;
        QString observaciones;
    };
    int documento(const Documento &d)
    {
        // Without an invoice the document borrows customer, series and payment form from invoice
        // 1, but its FACTURAVENTA stays NULL.
        const QVariantList &f = m_facturas.at(d.factura ? d.factura : 1);
        const int id = m_context.nextId(QStringLiteral("DOCUMENTOSCOBRO"));
        auto id0 = [](int v) { return v ? QVariant(v) : QVariant(); };
        // The other dates are counted back from the due date: a document due on 31 March is issued
        // on 1 March, received on 3 March and, if it has a bank, remitted on 6 March.
        // NUMEROVENCIMIENTO is 1 even for a document that pays due date 5; the lines'
        // DOCUMENTOCOBRO tells which due dates it pays. IMPORTECOBRADO is 0 even in state "C", so
        // the caller has to add the movement.
        m_documentos.insert({{QStringLiteral("IDDOCUMENTOSCOBRO"), id},
                             {QStringLiteral("EMPRESA"), kEmpresa},
                             {QStringLiteral("CLIENTE"), f.at(2)},
                             {QStringLiteral("FACTURAVENTA"), d.factura ? f.at(1) : QVariant()},
                             {QStringLiteral("SERIE"), f.at(5)},
                             {QStringLiteral("NUMERODOCUMENTO"), d.numero},
                             {QStringLiteral("NUMEROVENCIMIENTO"), 1},
                             {QStringLiteral("FECHAEMISION"), d.vencimiento.addDays(-30)},
                             {QStringLiteral("FECHAVENCIMIENTO"), d.vencimiento},
                             {QStringLiteral("FECHARECEPCION"), d.vencimiento.addDays(-28)},
                             {QStringLiteral("IMPORTE"), d.importe},
                             {QStringLiteral("IMPORTECOBRADO"), 0.0},
                             {QStringLiteral("ESTADO"), d.estado},
                             {QStringLiteral("FORMAPAGO"), f.at(3)},
                             {QStringLiteral("BANCOREMESA"), id0(d.banco)},
                             {QStringLiteral("REMESA"), id0(d.remesa)},
                             {QStringLiteral("FECHAREMESA"), d.banco ? QVariant(d.vencimiento.addDays(-25)) : QVariant()},
                             {QStringLiteral("AGRUPADO"), 0},
                             {QStringLiteral("MOVIMIENTODEVOLUCION"), id0(d.movimientoDevolucion)},
                             {QStringLiteral("NUEVODOCPORDEVOLUCION"), id0(d.nuevo)},
                             {QStringLiteral("OBSERVACIONES"), d.observaciones.isEmpty() ? QVariant() : QVariant(d.observaciones)}});
        // movimiento reads the customer from here, so it accepts only documents made by this
        // object and throws on others.
        m_clienteDe[id] = f.at(2).toInt();
        return id;
    }

    //! A movement of a document: "C" collects, "D" is the bank's return with its charges.
    int movimiento(int documento, const QString &estado, const QDateTime &fecha, double importe, double directos = 0,
                   double indirectos = 0, const QString &observaciones = QString())
    {
        const int id = m_context.nextId(QStringLiteral("MOVIMIENTOSCOBRO"));
        // The return amount includes the charges: 40.0 with 1.5 direct and 0.5 indirect gives
        // 42.0, the amount of document 604, which replaces 603. A movement other than "D" gets
        // 0.0. Numbers start at 601, and the bank is "01" whatever bank the document was remitted
        // to.
        m_movimientos.insert({{QStringLiteral("IDMOVIMIENTOSCOBRO"), id},
                              {QStringLiteral("EMPRESA"), kEmpresa},
                              {QStringLiteral("NUMEROMOVIMIENTO"), 600 + (++m_numeroMovimiento)},
                              {QStringLiteral("FECHAMOVIMIENTO"), fecha},
                              {QStringLiteral("ESTADO"), estado},
                              {QStringLiteral("BANCO"), m_banco1},
                              {QStringLiteral("IMPORTEMOVIMIENTO"), importe},
                              {QStringLiteral("IMPORTEDEVOLUCION"), estado == QLatin1String("D") ? importe + directos + indirectos : 0.0},
                              {QStringLiteral("GASTOSDEVDIRECTOS"), directos},
                              {QStringLiteral("GASTOSDEVINDIRECTOS"), indirectos},
                              {QStringLiteral("DOCUMENTOORIGENCOBRO"), documento},
                              {QStringLiteral("CLIENTEORIGEN"), m_clienteDe.at(documento)},
                              {QStringLiteral("OBSERVACIONESDEVOLUCION"),
                               observaciones.isEmpty() ? QVariant() : QVariant(observaciones)}});
        return id;
    }

    //! A document of a due date returned by the bank and replaced by a new document ("X"): the
    //! original collected its amount, the return movement names the new document. Returns the
    //! new document's id.
    int devuelto(int factura, int vto, int numero, double importe, const QDateTime &vencimiento, int numeroNuevo,
                 double importeNuevo, const QString &estadoNuevo)
    {
        // The rows form a ring: the original names the new document, the new document names the
        // return movement, and the movement names the original. So the new document is written
        // first without its movement, and the UPDATE at the end closes the ring.
        const int nuevo = documento({.factura = factura, .numero = numeroNuevo, .vencimiento = vencimiento.addDays(30),
                                     .importe = importeNuevo, .estado = estadoNuevo,
                                     .observaciones = QStringLiteral("Recibo de la devolución")});
        const int original = documento({.factura = factura, .numero = numero, .vencimiento = vencimiento,
                                        .importe = importe, .estado = QStringLiteral("X"), .nuevo = nuevo});
        linea(factura, vto, vencimiento, importe, original);
        // The original is collected in full on its due day and returned three days later; both
        // movements belong to it, not to the new document.
        movimiento(original, QStringLiteral("C"), vencimiento, importe);
        const int devolucion = movimiento(original, QStringLiteral("D"), vencimiento.addDays(3), importe, 1.5, 0.5,
                                          QStringLiteral("Devuelto: impagado"));
        m_context.select(QStringLiteral("UPDATE DOCUMENTOSCOBRO SET MOVIMIENTODEVOLUCION = :M WHERE IDDOCUMENTOSCOBRO = :D"),
                         {{QStringLiteral("M"), devolucion}, {QStringLiteral("D"), nuevo}});
        return nuevo;
    }

private:
    SampleContext &m_context;
    RowInserter m_lineas, m_documentos, m_movimientos;
    QDateTime m_hoy;
    std::map<int, QVariantList> m_facturas;
    std::map<int, int> m_clienteDe;
    int m_banco1 = 0, m_banco2 = 0;
    int m_numeroMovimiento = 0;
};

} // namespace

void CollectionsSituationArea::fill(SampleContext &context) const
{
    // Runs before the cases are made, so both statements see only the documents already there. The
    // first numbers a movement 100 plus the document's id, 107 for document 7. The second goes
    // from a new document to its return movement and on to the document returned, and stores the
    // new id there if its state is "B".
    for (const char *sql : kMovimientos)
        context.attachment().executeImmediate(context.transaction(), QString::fromUtf8(sql));

    Casos c(context);
    const QDateTime hoy = c.hoy();

    // Invoice 1: one document pays due dates 3 and 4 (grouped, collected); due date 5 is in the
    // portfolio ("B") without return movement.
    const int agrupado = c.documento({.factura = 1, .numero = 601, .vencimiento = hoy.addDays(20), .importe = 50.0,
                                      .estado = QStringLiteral("C")});
    // Two lines name one document, and their 30.0 and 20.0 add up to its 50.0.
    c.linea(1, 3, hoy.addDays(20), 30.0, agrupado);
    c.linea(1, 4, hoy.addDays(20), 20.0, agrupado);
    c.movimiento(agrupado, QStringLiteral("C"), hoy.addDays(20), 50.0);
    c.linea(1, 5, hoy.addDays(15), 25.0,
            c.documento({.factura = 1, .numero = 602, .vencimiento = hoy.addDays(15), .importe = 25.0,
                         .estado = QStringLiteral("B")}));

    // Invoice 2: due date 3 returned and replaced by a new document not yet collected (above);
    // 4 remitted to the second bank; 5 at risk, due before the reference day.
    c.devuelto(2, 3, 603, 40.0, hoy.addDays(-20), 604, 42.0, QStringLiteral("P"));
    c.linea(2, 4, hoy.addDays(25), 35.0,
            c.documento({.factura = 2, .numero = 605, .vencimiento = hoy.addDays(25), .importe = 35.0,
                         .estado = QStringLiteral("R"), .banco = c.banco2(), .remesa = 2}));
    // State "F" with a bank but no remittance number; its remittance date comes out 30 days before
    // the reference day.
    c.linea(2, 5, hoy.addDays(-5), 45.0,
            c.documento({.factura = 2, .numero = 606, .vencimiento = hoy.addDays(-5), .importe = 45.0,
                         .estado = QStringLiteral("F"), .banco = c.banco2()}));
    // Due date 6 at risk on a long-term bill, due ten years after the reference day.
    c.linea(2, 6, hoy.addYears(10), 55.0,
            c.documento({.factura = 2, .numero = 607, .vencimiento = hoy.addYears(10), .importe = 55.0,
                         .estado = QStringLiteral("F"), .banco = c.banco2()}));

    // Invoice 3: nine more documents, so eleven pay its due dates; their real due dates run
    // backwards from their numbers (620 falls due last).
    for (int k = 0; k < 9; ++k) {
        // Number 620 falls due 69 days after the invoice date and 628 after 61 days, so sorting by
        // number and by due date give opposite orders.
        const QDateTime vencimiento = c.fechaFactura(3).addDays(69 - k);
        const int d = c.documento({.factura = 3, .numero = 620 + k, .vencimiento = vencimiento, .importe = 10.0,
                                   .estado = QStringLiteral("C")});
        c.linea(3, 3 + k, vencimiento, 10.0, d);
        c.movimiento(d, QStringLiteral("C"), vencimiento, 10.0);
    }

    // Invoice 4: returned documents replaced by new ones collected in full (equal), beyond their
    // amount (below) and in full while still in "B".
    for (const auto &[vto, numero, importe, cobrado, estado] :
         {std::tuple{3, 630, 30.0, 30.0, "C"}, std::tuple{4, 632, 25.0, 26.0, "C"}, std::tuple{5, 634, 35.0, 35.0, "B"}}) {
        // Due dates 3, 4 and 5 fall 37, 36 and 35 days before the reference day, so the new
        // documents, due 30 days later, fall 7, 6 and 5 days before it and are past due too.
        const QDateTime vencimiento = hoy.addDays(-40 + vto);
        const int nuevo = c.devuelto(4, vto, numero, importe, vencimiento, numero + 1, importe, QString::fromLatin1(estado));
        // Collected on the new document's own due day. For 633 it is 26.0 against an amount of
        // 25.0; for 631 and 635 the two are equal.
        c.movimiento(nuevo, QStringLiteral("C"), vencimiento.addDays(30), cobrado);
    }

    // Invoice 5: a document that paid due dates 3 and 4 was returned, its return not dealt with
    // yet; due dates without document in the line states "X", "P" and none.
    const int devueltoDos = c.documento({.factura = 5, .numero = 640, .vencimiento = hoy.addDays(-10), .importe = 30.0,
                                         .estado = QStringLiteral("B"), .banco = c.banco1()});
    // The two lines fall due 30 days apart, while the document has the later day; 15.0 twice makes
    // its 30.0.
    c.linea(5, 3, hoy.addDays(-40), 15.0, devueltoDos);
    c.linea(5, 4, hoy.addDays(-10), 15.0, devueltoDos);
    c.movimiento(devueltoDos, QStringLiteral("C"), hoy.addDays(-10), 30.0);
    // The return comes to 32.5 with its charges. No new document is made and NUEVODOCPORDEVOLUCION
    // stays NULL, which is what leaves the return open.
    c.movimiento(devueltoDos, QStringLiteral("D"), hoy.addDays(-7), 30.0, 2.5, 0.0,
                 QStringLiteral("Devuelto: dos vencimientos"));
    // Document 0 leaves DOCUMENTOCOBRO NULL. Days and amounts are both 12, 13 and 14, so each line
    // can be told by its amount.
    c.linea(5, 5, hoy.addDays(12), 12.0, 0, QStringLiteral("X"));
    c.linea(5, 6, hoy.addDays(13), 13.0, 0, QStringLiteral("P"));
    c.linea(5, 7, hoy.addDays(14), 14.0, 0);

    // A document of no invoice, carrying a sundry due date of the customer.
    const int varios = c.documento({.numero = 650, .vencimiento = hoy.addDays(10), .importe = 60.0,
                                    .estado = QStringLiteral("P"), .observaciones = QStringLiteral("Cobro varios")});
    const int giro = context.nextId(QStringLiteral("GIROSNOFACTURASVENTA"));
    // Company, customer and issue date are read back from the document just made, so the two
    // agree; the issue date is 20 days before the reference day, 30 before the due date.
    context.select(QStringLiteral("INSERT INTO GIROSNOFACTURASVENTA (IDGIROSNOFACTURASVENTA, EMPRESA, CLIENTE,"
                                  " NOMBRECLIENTE, FECHA, CONCEPTO)"
                                  " SELECT :G, D.EMPRESA, D.CLIENTE, C.NOMBRE, D.FECHAEMISION, 'Alquiler de envases'"
                                  " FROM DOCUMENTOSCOBRO D JOIN CLIENTES C ON C.IDCLIENTES = D.CLIENTE"
                                  " WHERE D.IDDOCUMENTOSCOBRO = :D"),
                   {{QStringLiteral("G"), giro}, {QStringLiteral("D"), varios}});
    // Date and amount are written out again here and have to match the document: 10 days after the
    // reference day and 60.0.
    context.select(QStringLiteral("INSERT INTO LINEASGIROSNOFACTURAVENTA (IDLINEASGIROSNOFACTURAVENTA,"
                                  " GIRONOFACTURAVENTA, NUMEROVTO, FECHAVTO, IMPORTEVTO, DOCUMENTOCOBRO)"
                                  " VALUES (:L, :G, 1, :F, 60.0, :D)"),
                   {{QStringLiteral("L"), context.nextId(QStringLiteral("LINEASGIROSNOFACTURAVENTA"))},
                    {QStringLiteral("G"), giro},
                    {QStringLiteral("F"), hoy.addDays(10)},
                    {QStringLiteral("D"), varios}});
}
