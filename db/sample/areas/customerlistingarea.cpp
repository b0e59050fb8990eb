/*
 * Adds customers, shipping addresses, delivery notes and note lines that each show one case of a
 * customer listing. Customers, notes and lines are copies of existing rows of one company with
 * some columns overridden, while the addresses are inserted directly. The order matters: notes
 * need the identifiers of customers and addresses, and lines need those of their notes. Customers
 * CM00001 to CM00003 differ in their own columns and get no note; CM00004 to CM00007 are plain
 * copies told apart by their notes.
 */
#include "db/sample/areas/customerlistingarea.h"

#include "db/sample/areas/copyrow.h"
#include "db/sample/samplecontext.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>

namespace {

const int kEmpresa = 2;
// The five notes take the numbers 2500 to 2504 in the order they are created.
const int kPrimerNumero = 2500;

struct Cliente
{
    const char *codigo;
    const char *nombre;
    // Maps a column to an SQL expression, not to a value: text carries its own quotes, as in
    // "'46001'", and NULL is the bare word.
    QMap<QString, QString> cambios;
};

} // namespace

void CustomerListingArea::fill(SampleContext &context) const
{
    // Customers belong to a company group rather than a company, hence the way through EMPRESAS.
    const auto modelo = context.select(QStringLiteral("SELECT FIRST 1 C.IDCLIENTES, C.GRUPOEMPRESAS FROM CLIENTES C"
                                                      " JOIN EMPRESAS E ON E.GRUPOEMPRESAS = C.GRUPOEMPRESAS"
                                                      " WHERE E.IDEMPRESAS = :EMPRESA AND C.CODIGO = '0000001'"),
                                       {{QStringLiteral("EMPRESA"), kEmpresa}});
    const auto nota = context.select(QStringLiteral("SELECT FIRST 1 IDALBARANESVENTA FROM ALBARANESVENTA"
                                                    " WHERE EMPRESA = :EMPRESA ORDER BY IDALBARANESVENTA"),
                                     {{QStringLiteral("EMPRESA"), kEmpresa}});
    // Both models are checked before the first insert, so a missing one leaves no half-built cases
    // behind.
    if (modelo.empty() || nota.empty())
        return;
    const QVariant idModelo = modelo.front().at(0);
    // The SQL word, not a null QString, because it is pasted into the statement as an expression.
    const QString nulo = QStringLiteral("NULL");
    const QString sinReferencias = nulo;
    // CM00001 has no references and all three invoicing flags at 0, CM00002 has a NULL flag among
    // zeros, and CM00003 has no postal code and its last flag at 1. An empty map means the model
    // customer's columns are kept as they are, apart from identifier, code and name.
    const QList<Cliente> clientes{
        {"CM00001", "Cliente sin referencias “Peñón”",
         {{QStringLiteral("AGENTEVENTA"), sinReferencias}, {QStringLiteral("ZONA"), sinReferencias},
          {QStringLiteral("TIPOCLIENTE"), sinReferencias}, {QStringLiteral("RUTA"), sinReferencias},
          {QStringLiteral("GRUPOCLIENTES"), sinReferencias}, {QStringLiteral("CODIGOPOSTAL"), QStringLiteral("'46001'")},
          {QStringLiteral("FACTURAAGRUPADA"), QStringLiteral("0")}, {QStringLiteral("FACTURAACUMULADA"), QStringLiteral("0")},
          {QStringLiteral("FACTURAPORALBARAN"), QStringLiteral("0")}}},
        {"CM00002", "Cliente facturación sin marcar",
         {{QStringLiteral("CODIGOPOSTAL"), QStringLiteral("'46100'")}, {QStringLiteral("FACTURAAGRUPADA"), nulo},
          {QStringLiteral("FACTURAACUMULADA"), QStringLiteral("0")}, {QStringLiteral("FACTURAPORALBARAN"), QStringLiteral("0")}}},
        {"CM00003", "Cliente sin código postal",
         {{QStringLiteral("CODIGOPOSTAL"), nulo}, {QStringLiteral("FACTURAAGRUPADA"), QStringLiteral("0")},
          {QStringLiteral("FACTURAACUMULADA"), QStringLiteral("0")}, {QStringLiteral("FACTURAPORALBARAN"), QStringLiteral("1")}}},
        {"CM00004", "Cliente albarán sin fecha", {}},
        {"CM00005", "Cliente último día 00:00", {}},
        {"CM00006", "Cliente último día por la tarde", {}},
        {"CM00007", "Cliente sólo de la empresa 02", {}}};
    // Lets the notes below name a customer by code.
    QMap<QString, int> ids;
    for (const Cliente &c : clientes) {
        const int id = context.nextId(QStringLiteral("CLIENTES"));
        ids.insert(QLatin1String(c.codigo), id);
        // A copy, because the list is const and the three bound columns still have to be added.
        QMap<QString, QString> cambios = c.cambios;
        // The casts give the parameters a type inside the select list. The code's width is exact:
        // "CM00001" has seven characters.
        cambios.insert(QStringLiteral("IDCLIENTES"), QStringLiteral("CAST(:ID AS INTEGER)"));
        cambios.insert(QStringLiteral("CODIGO"), QStringLiteral("CAST(:CODIGO AS VARCHAR(7))"));
        cambios.insert(QStringLiteral("NOMBRE"), QStringLiteral("CAST(:NOMBRE AS VARCHAR(50))"));
        copyRows(context, QStringLiteral("CLIENTES"), cambios, QStringLiteral("IDCLIENTES = :MODELO"),
                 {{QStringLiteral("ID"), id},
                  {QStringLiteral("CODIGO"), QString::fromUtf8(c.codigo)},
                  {QStringLiteral("NOMBRE"), QString::fromUtf8(c.nombre)},
                  {QStringLiteral("MODELO"), idModelo}});
        context.countInsert(QStringLiteral("CLIENTES"));
    }

    // Two shipping addresses of the customer of company 2's notes.
    const int cliente7 = ids.value(QStringLiteral("CM00007"));
    // Kept in creation order: index 0 is "Almacén Norte" and index 1 "Almacén Sur".
    QList<int> direcciones;
    // Only the first address becomes the principal one: 0 on the first pass gives PRINCIPALSN 1,
    // and the next pass gives 0.
    int orden = 0;
    for (const char *nombre : {"Almacén Norte", "Almacén Sur"}) {
        const int id = context.nextId(QStringLiteral("DIRECCIONESENVIO"));
        direcciones << id;
        context.select(QStringLiteral("INSERT INTO DIRECCIONESENVIO (IDDIRECCIONESENVIO, CLIENTE, NOMBRE, DIRECCION,"
                                      " LOCALIDAD, CODIGOPOSTAL, PROVINCIA, PAIS, PRINCIPALSN)"
                                      " VALUES (:ID, :CLIENTE, :NOMBRE, 'Calle Mayor 1', 'Valencia', '46001', 'Valencia',"
                                      " 'España', :PRINCIPAL)"),
                       {{QStringLiteral("ID"), id},
                        {QStringLiteral("CLIENTE"), cliente7},
                        {QStringLiteral("NOMBRE"), QString::fromUtf8(nombre)},
                        {QStringLiteral("PRINCIPAL"), orden++ == 0 ? 1 : 0}});
        context.countInsert(QStringLiteral("DIRECCIONESENVIO"));
    }

    // The notes: copies of company 2's first note (and its agents) with another customer, number,
    // date and address.
    const QDate referencia = context.referenceDay();
    // The last day of the month before the reference day: 15 March gives the end of February,
    // whatever its length.
    const QDate ultimoDia = QDate(referencia.year(), referencia.month(), 1).addDays(-1);
    // Captured by reference in the lambda below, so the numbering runs on from note to note.
    int numero = kPrimerNumero;
    // Returns the new note's identifier for its lines. A null date or address is stored as NULL,
    // which is how the undated note of CM00004 comes about.
    auto albaran = [&](const QString &cliente, const QVariant &fecha, const QVariant &direccion) {
        const int id = context.nextId(QStringLiteral("ALBARANESVENTA"));
        // The customer is bound twice, once for the column and once to look up the name, so the
        // name on the note matches its new customer rather than the model's. Clearing FACTURAVENTA
        // keeps the copy from hanging on the model note's invoice.
        copyRows(context, QStringLiteral("ALBARANESVENTA"),
                 {{QStringLiteral("IDALBARANESVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")},
                  {QStringLiteral("NUMERO"), QStringLiteral("CAST(:NUMERO AS INTEGER)")},
                  {QStringLiteral("CLIENTE"), QStringLiteral("CAST(:CLIENTE AS INTEGER)")},
                  {QStringLiteral("NOMBRECLIENTE"), QStringLiteral("(SELECT NOMBRE FROM CLIENTES WHERE IDCLIENTES = :CLIENTE2)")},
                  {QStringLiteral("FECHAALBARAN"), QStringLiteral("CAST(:FECHA AS TIMESTAMP)")},
                  {QStringLiteral("DIRECCIONENVIO"), QStringLiteral("CAST(:DIRECCION AS INTEGER)")},
                  {QStringLiteral("FACTURAVENTA"), QStringLiteral("NULL")},
                  {QStringLiteral("ESTADO"), QStringLiteral("'P'")}},
                 QStringLiteral("IDALBARANESVENTA = :MODELO"),
                 {{QStringLiteral("ID"), id},
                  {QStringLiteral("NUMERO"), numero++},
                  {QStringLiteral("CLIENTE"), ids.value(cliente)},
                  {QStringLiteral("CLIENTE2"), ids.value(cliente)},
                  {QStringLiteral("FECHA"), fecha},
                  {QStringLiteral("DIRECCION"), direccion},
                  {QStringLiteral("MODELO"), nota.front().at(0)}});
        context.countInsert(QStringLiteral("ALBARANESVENTA"));
        // Copies every agent of the model note, however many it has.
        copyRows(context, QStringLiteral("AGENTESALBARANESVENTA"),
                 {{QStringLiteral("ALBARANVENTA"), QStringLiteral("CAST(:ID AS INTEGER)")}},
                 QStringLiteral("ALBARANVENTA = :MODELO"), {{QStringLiteral("ID"), id}, {QStringLiteral("MODELO"), nota.front().at(0)}});
        return id;
    };
    // A line of an article of group 1 with its quantities, boxes, amount and cost.
    const auto lineaModelo = context.select(QStringLiteral("SELECT FIRST 1 IDLINEASALBARANVENTA FROM LINEASALBARANVENTA"
                                                           " WHERE ALBARANVENTA = :M ORDER BY NUMEROLINEA"),
                                            {{QStringLiteral("M"), nota.front().at(0)}});
    // Callers pass the amount already worked out; nothing here checks it against quantity and
    // price.
    auto linea = [&](int albaranId, int numeroLinea, const char *articulo, double cantidad1, double cantidad2,
                     double cajas, double precio, double importe, double coste) {
        // If the model note has no lines there is nothing to copy, and the new notes stay without
        // lines.
        if (lineaModelo.empty())
            return;
        // The article is looked up by code within the company's group. The first quantity also
        // fills UNIDADES, and the amount fills gross, base and line total alike, which agree
        // because the discounts are set to 0. The argument cajas lands in UNIDADESCAJA, so it is
        // the units in a box and not the number of boxes.
        copyRows(context, QStringLiteral("LINEASALBARANVENTA"),
                 {{QStringLiteral("IDLINEASALBARANVENTA"), QStringLiteral("GEN_ID(GENIDLINEASALBARANVENTA, 1)")},
                  {QStringLiteral("ALBARANVENTA"), QStringLiteral("CAST(:ALBARAN AS INTEGER)")},
                  {QStringLiteral("NUMEROLINEA"), QString::number(numeroLinea)},
                  {QStringLiteral("ARTICULO"),
                   QStringLiteral("(SELECT A.IDARTICULOS FROM ARTICULOS A JOIN EMPRESAS E ON E.GRUPOEMPRESAS ="
                                  " A.GRUPOEMPRESAS WHERE E.IDEMPRESAS = %1 AND A.CODIGO = '%2')")
                       .arg(kEmpresa)
                       .arg(QLatin1String(articulo))},
                  {QStringLiteral("CANTIDADSTOCK1"), QStringLiteral("CAST(:C1 AS DOUBLE PRECISION)")},
                  {QStringLiteral("UNIDADES"), QStringLiteral("CAST(:U AS DOUBLE PRECISION)")},
                  {QStringLiteral("CANTIDADSTOCK2"), QStringLiteral("CAST(:C2 AS DOUBLE PRECISION)")},
                  {QStringLiteral("UNIDADESCAJA"), QStringLiteral("CAST(:CAJAS AS DOUBLE PRECISION)")},
                  {QStringLiteral("PRECIO"), QStringLiteral("CAST(:PRECIO AS DOUBLE PRECISION)")},
                  {QStringLiteral("DESCUENTO1"), QStringLiteral("0")},
                  {QStringLiteral("IMPORTEDESCUENTOS"), QStringLiteral("0")},
                  {QStringLiteral("IMPORTEBRUTO"), QStringLiteral("CAST(:IMPORTE AS DOUBLE PRECISION)")},
                  {QStringLiteral("BASEIMPONIBLE"), QStringLiteral("CAST(:BASE AS DOUBLE PRECISION)")},
                  {QStringLiteral("IMPORTELINEA"), QStringLiteral("CAST(:LINEA AS DOUBLE PRECISION)")},
                  {QStringLiteral("PRECIOMEDIOCOSTE"), QStringLiteral("CAST(:COSTE AS DOUBLE PRECISION)")}},
                 QStringLiteral("IDLINEASALBARANVENTA = :ORIGEN"),
                 {{QStringLiteral("ALBARAN"), albaranId},
                  {QStringLiteral("C1"), cantidad1},
                  {QStringLiteral("U"), cantidad1},
                  {QStringLiteral("C2"), cantidad2},
                  {QStringLiteral("CAJAS"), cajas},
                  {QStringLiteral("PRECIO"), precio},
                  {QStringLiteral("IMPORTE"), importe},
                  {QStringLiteral("BASE"), importe},
                  {QStringLiteral("LINEA"), importe},
                  {QStringLiteral("COSTE"), coste},
                  {QStringLiteral("ORIGEN"), lineaModelo.front().at(0)}});
        context.countInsert(QStringLiteral("LINEASALBARANVENTA"));
    };

    // The notes that only tell a sale apart carry no lines, so no figure of the lines moves.
    albaran(QStringLiteral("CM00004"), QVariant(), QVariant());
    // Midnight at the start of the last day. A period that ends at that very instant still takes
    // this note in.
    albaran(QStringLiteral("CM00005"), QDateTime(ultimoDia, QTime(0, 0)), QVariant());
    // Same day at 18:30: a period whose end is taken as 00:00 of the last day would lose this
    // note, while one covering the whole day keeps it.
    albaran(QStringLiteral("CM00006"), QDateTime(ultimoDia, QTime(18, 30)), QVariant());
    // To the first address: AR0001 in units and AR0002, an article of double stock, in boxes.
    const int norte = albaran(QStringLiteral("CM00007"), referencia.addDays(-20).startOfDay(), direcciones.value(0));
    // 12 units are 2 boxes of 6, and the amount goes by units: 12 * 2.5 = 30.
    linea(norte, 1, "AR0001", 12, 2, 6, 2.5, 30, 18);
    // Here the amount goes by the second quantity: 4 boxes at 10 make 40, although the first
    // quantity is 24.
    linea(norte, 2, "AR0002", 24, 4, 6, 10, 40, 28);
    // To the second address: AR0001 returned, and AR0003 given away (no quantity, no amount).
    const int sur = albaran(QStringLiteral("CM00007"), referencia.addDays(-10).startOfDay(), direcciones.value(1));
    // Quantities, amount and cost all turn negative while the price stays positive: -6 * 2.5 =
    // -15. The cost keeps the ratio of the sale, 18 for 12 units and -9 for -6.
    linea(sur, 1, "AR0001", -6, -1, 6, 2.5, -15, -9);
    // A cost of 3 stands against an amount of 0, so a margin worked out as a share of the amount
    // meets a zero divisor on this line.
    linea(sur, 2, "AR0003", 0, 0, 0, 0, 0, 3);
}
