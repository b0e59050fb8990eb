/*
 * Adds transport data by running SQL straight through the context. Characteristics rows and two
 * vehicles per group go in first. Company 1's existing ALBARANESVENTA_AUX rows are then pointed at
 * a vehicle, driver and agency, company 3's note gets a row if it has none, and shipping towns are
 * rewritten. The vehicles must come before the updates, which find them by plate in subqueries.
 * Ids come from the database generators or existing rows, and none is registered with the context.
 */
#include "db/sample/areas/transportarea.h"

#include "db/sample/samplecontext.h"

namespace {

// Company 1's transport records (series, number: vehicle, driver, agency); the others keep the
// group's "1234-" vehicle, driver "01" and agency "01".
struct Transporte
{
    const char *serie;
    int numero;
    // Plate without its group suffix: the update appends '-01', so "5678" finds "5678-01".
    const char *vehiculo;
    const char *conductor;
    const char *agencia;
};

const Transporte kTransportes[] = {
    {"B", 1, "5678", "02", "02"},
    {"R", 1, "1234", "01", "02"},
    {"A", 5, "1234", "01", "01"},
    {"A", 6, "1234", "02", "02"},
};

} // namespace

// The last statement changes an address only while its town equals its customer's, choosing the
// new one by id: address 6 gives MOD 2 and becomes 'Alcalà de Xivert'. A null town equals nothing,
// so it stays null.
void TransportArea::fill(SampleContext &context) const
{
    // There is no group condition, so every group's articles get a row and every group's AR0007 is
    // left out.
    context.select(QStringLiteral(
        "INSERT INTO CARACTERISTICASARTICULO (IDCARACTERISTICASARTICULO, ARTICULO, DESCRIPCION)"
        " SELECT GEN_ID(GENIDCARACTERISTICASARTICULO, 1), A.IDARTICULOS, 'Características de ' || A.CODIGO"
        " FROM ARTICULOS A WHERE A.CODIGO <> 'AR0007' ORDER BY A.IDARTICULOS"));
    // Each statement adds one vehicle per group, its plate ending in the group's code. The texts
    // hold characters outside Latin-1 (–, Œ, ™), so they must be read with fromUtf8.
    for (const char *sql : {"INSERT INTO VEHICULOS (IDVEHICULOS, GRUPOEMPRESAS, MATRICULA, MARCA, MODELO)"
                            " SELECT GEN_ID(GENIDVEHICULOS, 1), G.IDGRUPOSEMPRESAS, '5678-' || G.CODIGO, 'Iveco',"
                            " 'Stralis – Œ' FROM GRUPOSEMPRESAS G ORDER BY G.IDGRUPOSEMPRESAS",
                            "INSERT INTO VEHICULOS (IDVEHICULOS, GRUPOEMPRESAS, MATRICULA, MARCA, MODELO)"
                            " SELECT GEN_ID(GENIDVEHICULOS, 1), G.IDGRUPOSEMPRESAS, '9999-' || G.CODIGO, 'Renault',"
                            " 'Premium ™' FROM GRUPOSEMPRESAS G ORDER BY G.IDGRUPOSEMPRESAS"})
        context.select(QString::fromUtf8(sql));
    // Series and number pick the note within company 1. A note that isn't found leaves the update
    // without rows, and a code that isn't found stores null, neither raising an error.
    for (const Transporte &t : kTransportes)
        context.select(
            QStringLiteral(
                "UPDATE ALBARANESVENTA_AUX X SET"
                " VEHICULO_TRACTORA = (SELECT V.IDVEHICULOS FROM VEHICULOS V WHERE V.GRUPOEMPRESAS = 1"
                "  AND V.MATRICULA = :VEHICULO || '-01'),"
                " CONDUCTOR = (SELECT C.IDCONDUCTORES FROM CONDUCTORES C WHERE C.GRUPOEMPRESAS = 1 AND C.CODIGO = :CONDUCTOR),"
                " AGENCIATRANSPORTE = (SELECT T.IDAGENCIASTRANSPORTE FROM AGENCIASTRANSPORTE T WHERE T.GRUPOEMPRESAS = 1"
                "  AND T.CODIGO = :AGENCIA)"
                " WHERE X.ALBARANVENTA = (SELECT AV.IDALBARANESVENTA FROM ALBARANESVENTA AV JOIN SERIESDOCUMENTOS S"
                "  ON S.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO WHERE AV.EMPRESA = 1 AND S.CODIGO = :SERIE"
                "  AND AV.NUMERO = :NUMERO)"),
            {{QStringLiteral("VEHICULO"), QLatin1String(t.vehiculo)},
             {QStringLiteral("CONDUCTOR"), QLatin1String(t.conductor)},
             {QStringLiteral("AGENCIA"), QLatin1String(t.agencia)},
             {QStringLiteral("SERIE"), QLatin1String(t.serie)},
             {QStringLiteral("NUMERO"), t.numero}});
    // Company 3's note 1001, with the group's first vehicle, driver "01" and agency "01".
    context.select(QStringLiteral(
        "INSERT INTO ALBARANESVENTA_AUX (ALBARANVENTA, CONDUCTOR, VEHICULO_TRACTORA, AGENCIATRANSPORTE)"
        " SELECT AV.IDALBARANESVENTA,"
        " (SELECT C.IDCONDUCTORES FROM CONDUCTORES C WHERE C.GRUPOEMPRESAS = E.GRUPOEMPRESAS AND C.CODIGO = '01'),"
        " (SELECT V.IDVEHICULOS FROM VEHICULOS V WHERE V.GRUPOEMPRESAS = E.GRUPOEMPRESAS"
        "  AND V.MATRICULA = '1234-' || G.CODIGO),"
        " (SELECT T.IDAGENCIASTRANSPORTE FROM AGENCIASTRANSPORTE T WHERE T.GRUPOEMPRESAS = E.GRUPOEMPRESAS"
        "  AND T.CODIGO = '01')"
        " FROM ALBARANESVENTA AV JOIN EMPRESAS E ON E.IDEMPRESAS = AV.EMPRESA"
        " JOIN GRUPOSEMPRESAS G ON G.IDGRUPOSEMPRESAS = E.GRUPOEMPRESAS"
        " WHERE AV.EMPRESA = 3 AND AV.NUMERO = 1001"
        " AND NOT EXISTS (SELECT 1 FROM ALBARANESVENTA_AUX X WHERE X.ALBARANVENTA = AV.IDALBARANESVENTA)"));
    // The shipping addresses that took their customer's town go to one of four others.
    context.select(QStringLiteral(
        "UPDATE DIRECCIONESENVIO D SET LOCALIDAD = DECODE(MOD(D.IDDIRECCIONESENVIO, 4), 0, 'Vinaròs', 1, 'Benicarló',"
        " 2, 'Alcalà de Xivert', 'Sant Mateu')"
        " WHERE D.LOCALIDAD = (SELECT C.LOCALIDAD FROM CLIENTES C WHERE C.IDCLIENTES = D.CLIENTE)"));
}
