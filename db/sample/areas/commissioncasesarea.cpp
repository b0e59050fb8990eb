/*
 * Adds hand-picked commission cases to company 3 by cloning rows that already exist there, with
 * SQL expressions in place of the columns that must differ. It needs a delivery note and invoice
 * A/1 to copy from, so the data of that company has to be written first. One pass clones the model
 * note three times and reshapes the first clone's agents; a second pass clones the invoice six
 * times, after adding a customer that two of the clones refer to. New ids come from the context
 * before each copy, because child rows have to point at them.
 */
#include "db/sample/areas/commissioncasesarea.h"

#include "db/sample/areas/copyrow.h"
#include "db/sample/samplecontext.h"

namespace {

// Compared directly with the EMPRESA columns, so this is a company's id and not its code, which
// starts again in each group.
const int kEmpresa = 3;

// Gives the first column of the first row, or a null QVariant when the query finds nothing. A NULL
// stored in the database comes back the same way, so callers test isNull() and can't tell the two
// apart.
QVariant primero(SampleContext &context, const QString &sql, const std::vector<std::pair<QString, QVariant>> &valores)
{
    const auto filas = context.select(sql, valores);
    return filas.empty() || filas.front().isEmpty() ? QVariant() : filas.front().at(0);
}

// A copy of a delivery note, not invoiced, with its agents, its lines and their line agents; the
// note's own changes are expressions over the copied header. Returns the new lines' ids in order.
QList<int> copiarAlbaran(SampleContext &context, int modelo, int id, int numero, const QString &satisfecho)
{
    // The right-hand texts are SQL, not data: satisfecho is placed as an expression and reads the
    // model's own columns, so it must be valid SQL over ALBARANESVENTA. The casts give the
    // parameters a definite type, which Firebird can't infer for a bare parameter used as a
    // selected value.
    copyRows(context, QStringLiteral("ALBARANESVENTA"),
             {{QStringLiteral("IDALBARANESVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
              {QStringLiteral("NUMERO"), QStringLiteral("CAST(:NUMERO AS INTEGER)")},
              {QStringLiteral("FACTURAVENTA"), QStringLiteral("NULL")},
              {QStringLiteral("ESTADO"), QStringLiteral("'P'")},
              {QStringLiteral("IMPORTESATISFECHO"), satisfecho}},
             QStringLiteral("IDALBARANESVENTA = :MODELO"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("NUMERO"), numero}, {QStringLiteral("MODELO"), modelo}});
    context.countInsert(QStringLiteral("ALBARANESVENTA"));
    // Just the link to the note changes, so the copied agents keep their mark as principal or not.
    // A model without agents gives a copy without agents.
    copyRows(context, QStringLiteral("AGENTESALBARANESVENTA"),
             {{QStringLiteral("ALBARANVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")}},
             QStringLiteral("ALBARANVENTA = :MODELO"), {{QStringLiteral("ID"), id}, {QStringLiteral("MODELO"), modelo}});
    // Filled in NUMEROLINEA order, which is what lets the caller treat first() and last() as the
    // note's first and last lines.
    QList<int> nuevas;
    // The query runs once, before the loop, and filters on the model's id; lines added inside
    // carry the new note's id and are not copied again.
    for (const QVariantList &l : context.select(QStringLiteral("SELECT IDLINEASALBARANVENTA FROM LINEASALBARANVENTA"
                                                               " WHERE ALBARANVENTA = :M ORDER BY NUMEROLINEA"),
                                                {{QStringLiteral("M"), modelo}})) {
        // Taken before the copies because the new line and its agents both need it.
        const int linea = context.nextId(QStringLiteral("LINEASALBARANVENTA"));
        copyRows(context, QStringLiteral("LINEASALBARANVENTA"),
                 {{QStringLiteral("IDLINEASALBARANVENTA"), QStringLiteral("CAST(:LINEA AS INTEGER)")},
                  {QStringLiteral("ALBARANVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")}},
                 QStringLiteral("IDLINEASALBARANVENTA = :ORIGEN"),
                 {{QStringLiteral("LINEA"), linea}, {QStringLiteral("ID"), id}, {QStringLiteral("ORIGEN"), l.at(0)}});
        context.countInsert(QStringLiteral("LINEASALBARANVENTA"));
        // A line agent refers to its line and also to the note, so both columns must be replaced;
        // leaving either would tie the new row to the model.
        copyRows(context, QStringLiteral("AGENTESLINEASALBARANVENTA"),
                 {{QStringLiteral("LINEAALBARANVENTA"), QStringLiteral("CAST(:LINEA AS INTEGER)")},
                  {QStringLiteral("ALBARANVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")}},
                 QStringLiteral("LINEAALBARANVENTA = :ORIGEN"),
                 {{QStringLiteral("LINEA"), linea}, {QStringLiteral("ID"), id}, {QStringLiteral("ORIGEN"), l.at(0)}});
        nuevas << linea;
    }
    return nuevas;
}

} // namespace

// Works in two independent stages. With no model note nothing at all is added; with a note but no
// invoice A/1, the three notes stay and the customer and invoices are skipped.
void CommissionCasesArea::fill(SampleContext &context) const
{
    // The lowest id is taken so that the choice of model doesn't depend on the order in which the
    // database returns rows.
    const QVariant modelo = primero(context,
                                    QStringLiteral("SELECT FIRST 1 IDALBARANESVENTA FROM ALBARANESVENTA"
                                                   " WHERE EMPRESA = :EMPRESA ORDER BY IDALBARANESVENTA"),
                                    {{QStringLiteral("EMPRESA"), kEmpresa}});
    if (modelo.isNull())
        return;
    // The principal agent of the first note and another agent of the company.
    const QVariant principal = primero(context,
                                       QStringLiteral("SELECT AGENTEVENTA FROM AGENTESALBARANESVENTA"
                                                      " WHERE ALBARANVENTA = :M AND AGENTEPRINCIPAL = 1"),
                                       {{QStringLiteral("M"), modelo}});
    // A null principal makes the <> comparison unknown in SQL, so no row matches and segundo is
    // null too; the extra agent cases of note 1001 are then left out.
    const QVariant segundo = primero(context,
                                     QStringLiteral("SELECT FIRST 1 IDAGENTESVENTA FROM AGENTESVENTA WHERE EMPRESA = :EMPRESA"
                                                    " AND IDAGENTESVENTA <> :PRINCIPAL ORDER BY CODIGO"),
                                     {{QStringLiteral("EMPRESA"), kEmpresa}, {QStringLiteral("PRINCIPAL"), principal}});

    // satisfecho holds an SQL expression over the model note, not an amount.
    struct Albaran
    {
        int numero;
        const char *satisfecho;
    };
    // For a model note of 80.00 the three expressions give 80.00, 79.995 and 40.00.
    const Albaran albaranes[] = {{1001, "IMPORTEALBARAN"}, {1002, "IMPORTEALBARAN - 0.005"}, {1003, "ROUND(IMPORTEALBARAN / 2, 2)"}};
    for (const Albaran &a : albaranes) {
        const int id = context.nextId(QStringLiteral("ALBARANESVENTA"));
        const QList<int> lineas = copiarAlbaran(context, modelo.toInt(), id, a.numero, QLatin1String(a.satisfecho));
        // The changes below are for note 1001 alone. They need two lines at least, since with a
        // single one first() and last() would be the same line and the delete would remove the
        // agent just inserted.
        if (a.numero != 1001 || lineas.size() < 2 || segundo.isNull())
            continue;
        // select() also runs statements that return no rows; its result is ignored here. The two
        // discounts are written as they stand and no other amount of the note is recalculated.
        context.select(QStringLiteral("UPDATE ALBARANESVENTA SET IMPORTEDESCUENTOPP = 12.5, IMPORTEDESCUENTOCOMERCIAL = 7.25"
                                      " WHERE IDALBARANESVENTA = :ID"),
                       {{QStringLiteral("ID"), id}});
        // Stored with AGENTEPRINCIPAL 0, so the principal agent copied from the model remains the
        // one marked.
        context.select(QStringLiteral("INSERT INTO AGENTESALBARANESVENTA (ALBARANVENTA, AGENTEVENTA, AGENTEPRINCIPAL)"
                                      " VALUES (:ID, :AGENTE, 0)"),
                       {{QStringLiteral("ID"), id}, {QStringLiteral("AGENTE"), segundo}});
        // Joins the line agents already copied from the model. The percentage 5 and the factor
        // 0.05 state the same rate and must change together: a BASECOMISION of 40.00 gives a
        // commission of 2.00. Note and line ids are read from the line itself, so they agree.
        context.select(QStringLiteral("INSERT INTO AGENTESLINEASALBARANVENTA (LINEAALBARANVENTA, ALBARANVENTA, AGENTEVENTA,"
                                      " PORCENTAJECOMISION, IMPORTEUNIDAD, IMPORTECOMISION)"
                                      " SELECT IDLINEASALBARANVENTA, ALBARANVENTA, CAST(:AGENTE AS INTEGER), 5, 0,"
                                      " ROUND(BASECOMISION * 0.05, 2) FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = :LINEA"),
                       {{QStringLiteral("AGENTE"), segundo}, {QStringLiteral("LINEA"), lineas.first()}});
        // Takes away the agents that copiarAlbaran brought over for the last line; the line itself
        // stays.
        context.select(QStringLiteral("DELETE FROM AGENTESLINEASALBARANVENTA WHERE LINEAALBARANVENTA = :LINEA"),
                       {{QStringLiteral("LINEA"), lineas.last()}});
    }

    // The invoices, from the company's invoice A/1.
    const QVariant factura = primero(context,
                                     QStringLiteral("SELECT F.IDFACTURASVENTA FROM FACTURASVENTA F JOIN SERIESFACTURAS S"
                                                    " ON S.IDSERIESFACTURAS = F.SERIEFACTURA WHERE F.EMPRESA = :EMPRESA"
                                                    " AND S.CODIGO = 'A' AND F.NUMERO = 1"),
                                     {{QStringLiteral("EMPRESA"), kEmpresa}});
    if (factura.isNull())
        return;
    // The customer without group or type: a copy of the invoice's customer.
    const QVariant origen = primero(context, QStringLiteral("SELECT CLIENTE FROM FACTURASVENTA WHERE IDFACTURASVENTA = :F"),
                                    {{QStringLiteral("F"), factura}});
    // Kept for the invoices flagged sinGrupo further down, which refer to this customer, so the
    // customer is written before them.
    const int sinGrupo = context.nextId(QStringLiteral("CLIENTES"));
    // The inner quotes are needed because these values are SQL expressions: without them CG0001
    // would be read as a column name.
    copyRows(context, QStringLiteral("CLIENTES"),
             {{QStringLiteral("IDCLIENTES"), QStringLiteral("CAST(:ID AS INTEGER)")},
              {QStringLiteral("CODIGO"), QStringLiteral("'CG0001'")},
              {QStringLiteral("NOMBRE"), QStringLiteral("'Cliente sin grupo ni tipo'")},
              {QStringLiteral("GRUPOCLIENTES"), QStringLiteral("NULL")},
              {QStringLiteral("TIPOCLIENTE"), QStringLiteral("NULL")}},
             QStringLiteral("IDCLIENTES = :ORIGEN"), {{QStringLiteral("ID"), sinGrupo}, {QStringLiteral("ORIGEN"), origen}});
    context.countInsert(QStringLiteral("CLIENTES"));

    // sinGrupo picks the customer: the one just added when true, the model invoice's own when
    // false.
    struct Factura
    {
        int numero;
        double total, cobrado;
        bool sinGrupo;
    };
    // Total less collected leaves 0.50, 0.51, -20.00, 0.30, 0.00 and -50.00, in that order; 1001
    // and 1002 differ by a single cent.
    const Factura facturas[] = {{1001, 100, 99.50, false}, {1002, 100, 99.49, false}, {1003, 100, 120, false},
                                {1004, 0.30, 0, true},     {1005, -100, -100, false},  {1006, -100, -50, true}};
    for (const Factura &f : facturas) {
        const int id = context.nextId(QStringLiteral("FACTURASVENTA"));
        // Both branches of the customer choice have to be QVariant, hence the explicit wrapping of
        // the int id.
        const std::vector<std::pair<QString, QVariant>> valores = {
            {QStringLiteral("ID"), id},          {QStringLiteral("NUMERO"), f.numero},
            {QStringLiteral("TOTAL"), f.total},  {QStringLiteral("COBRADO"), f.cobrado},
            {QStringLiteral("CLIENTE"), f.sinGrupo ? QVariant(sinGrupo) : origen},
            {QStringLiteral("MODELO"), factura}};
        // Used for gross, base and total alike. With VAT, surcharge and retention set to 0, the
        // three amounts agree without further calculation.
        const QString importe = QStringLiteral("CAST(:TOTAL AS DOUBLE PRECISION)");
        // Adding 62 to a Firebird date moves it by days, so the copies are dated 62 days after the
        // model. No invoice lines are copied, just this header and the agents' summary below.
        copyRows(context, QStringLiteral("FACTURASVENTA"),
                 {{QStringLiteral("IDFACTURASVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
                  {QStringLiteral("NUMERO"), QStringLiteral("CAST(:NUMERO AS INTEGER)")},
                  {QStringLiteral("CLIENTE"), QStringLiteral("CAST(:CLIENTE AS INTEGER)")},
                  {QStringLiteral("FECHAALTAFACTURA"), QStringLiteral("FECHAALTAFACTURA + 62")},
                  {QStringLiteral("TOTALBRUTO"), importe},
                  {QStringLiteral("TOTALBASE"), importe},
                  {QStringLiteral("TOTALIVA"), QStringLiteral("0")},
                  {QStringLiteral("TOTALRECARGO"), QStringLiteral("0")},
                  {QStringLiteral("IMPORTERETENCION"), QStringLiteral("0")},
                  {QStringLiteral("TOTALFACTURA"), importe},
                  {QStringLiteral("TOTALCOSTE"), QStringLiteral("0")},
                  {QStringLiteral("IMPORTECOBRADO"), QStringLiteral("CAST(:COBRADO AS DOUBLE PRECISION)")},
                  {QStringLiteral("CONTABILIZADO"), QStringLiteral("0")}},
                 QStringLiteral("IDFACTURASVENTA = :MODELO"), valores);
        context.countInsert(QStringLiteral("FACTURASVENTA"));
        // One summary row per agent of the model, each with the whole base, and no collection yet.
        copyRows(context, QStringLiteral("RESUMENVENTAAGENTES"),
                 {{QStringLiteral("IDRESUMENVENTAAGENTES"), QStringLiteral("GEN_ID(GENIDRESUMENVENTAAGENTES, 1)")},
                  {QStringLiteral("FACTURAVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
                  {QStringLiteral("TOTALBASEIMPONIBLE"), importe},
                  {QStringLiteral("TOTALIMPORTECOMISION"), QStringLiteral("0")},
                  {QStringLiteral("FECHAULTIMOCOBRO"), QStringLiteral("NULL")}},
                 QStringLiteral("FACTURAVENTA = :MODELO"),
                 {{QStringLiteral("ID"), id}, {QStringLiteral("TOTAL"), f.total}, {QStringLiteral("MODELO"), factura}});
        // The summary rows above take their ids from the database generator, which advances for
        // each row; one id from nextId could not serve a model with several agents.
        context.countInsert(QStringLiteral("RESUMENVENTAAGENTES"));
    }
}
