/*
 * Writes the company groups and then their companies from fixed tables, with a few random details
 * such as street and telephone numbers. Each row gets its id from the context, is inserted, and is
 * then remembered with its owner and code, which is how later areas find it. Groups come first
 * because the companies hold their ids. The administrator and the two currencies must already be
 * known to the context when this runs.
 */
#include "db/sample/areas/companiesarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"
#include "db/sample/samplenames.h"

void CompaniesArea::fill(SampleContext &context) const
{
    // These ids are looked up by code and reused in the rows below, so the user and both
    // currencies have to be registered before this area.
    const int admin = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("SYSDBA"));
    const int euro = context.idOf(QStringLiteral("MONEDAS"), QStringLiteral("EUR"));
    const int dollar = context.idOf(QStringLiteral("MONEDAS"), QStringLiteral("USD"));

    // consolidated is an int because it goes straight into a 0 or 1 column.
    struct Group
    {
        QString name;
        int consolidated;
    };
    // The order matters: group1 and group2 are later picked by position in what the context
    // remembers.
    const Group groups[] = {
        {QStringLiteral("Grupo Peñíscola"), 1},
        {QStringLiteral("Grupo Ñandú – Bebidas"), 0},
    };
    // The column list is fixed once, while the rows are given as name and value pairs; a new
    // column has to be added in both places.
    RowInserter groupInsert(
        context, QStringLiteral("GRUPOSEMPRESAS"),
        {QStringLiteral("IDGRUPOSEMPRESAS"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
         QStringLiteral("MONEDA"), QStringLiteral("EMPRESACONSOLIDADASN"), QStringLiteral("FECHASTOCKINICIAL"),
         QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    int groupNumber = 0;
    for (const Group &g : groups) {
        const int id = context.nextId(QStringLiteral("GRUPOSEMPRESAS"));
        // Incremented before use, so the numbering starts at 1.
        const QString code = samplenames::code(++groupNumber);
        groupInsert.insert({{QStringLiteral("IDGRUPOSEMPRESAS"), id},
                            {QStringLiteral("CODIGO"), code},
                            {QStringLiteral("NOMBRE"), g.name},
                            {QStringLiteral("MONEDA"), euro},
                            {QStringLiteral("EMPRESACONSOLIDADASN"), g.consolidated},
                            {QStringLiteral("FECHASTOCKINICIAL"), QDateTime(QDate(2023, 1, 1), QTime(0, 0))},
                            {QStringLiteral("FECHAALTA"), context.auditDate(-380)},
                            {QStringLiteral("USUARIOALTA"), admin}});
        // The middle value is the owner. A group belongs to nothing, hence 0; companies are
        // remembered with their group's id there.
        context.remember(QStringLiteral("GRUPOSEMPRESAS"), {id, 0, code});
    }
    // Relies on the two groups above being the first ones remembered for this table. A group
    // registered earlier by another area would shift both positions.
    const int group1 = context.rows(QStringLiteral("GRUPOSEMPRESAS")).at(0).id;
    const int group2 = context.rows(QStringLiteral("GRUPOSEMPRESAS")).at(1).id;

    // The table below fills this by position, so a field inserted in the middle moves all the
    // values after it. The currencies are ids, not codes, and an empty stock2 is stored as NULL.
    struct Company
    {
        int group;
        QString name;
        QString legalName;
        QString nif;
        QString town;
        QString province;
        QString postalCode;
        int baseCurrency;
        int secondCurrency;
        int doubleStock;
        QString stock1;
        QString stock2;
        int quantityDecimals;
        int priceDecimals;
        int ediInflue;
    };
    // Ids are taken in this order, and the commission cases choose their company by the fixed id
    // 3, so a new company is best added at the end. The rows vary on purpose-relevant settings:
    // the second and fifth keep a single stock and have no second stock name, the second uses no
    // quantity decimals, and the fifth swaps the currencies, with dollars as base and euros as
    // secondary.
    const Company companies[] = {
        {group1, QStringLiteral("Distribuciones Peñíscola, S.L."), QStringLiteral("Distribuciones Peñíscola, S.L."),
         QStringLiteral("B12345678"), QStringLiteral("Peñíscola"), QStringLiteral("Castellón"),
         QStringLiteral("12598"), euro, dollar, 1, QStringLiteral("Cajas"), QStringLiteral("Unidades"), 2, 3, 1},
        {group1, QStringLiteral("Año Nuevo Alimentación, S.A."), QStringLiteral("Año Nuevo Alimentación, S.A."),
         QStringLiteral("A23456789"), QStringLiteral("Logroño"), QStringLiteral("La Rioja"),
         QStringLiteral("26001"), euro, dollar, 0, QStringLiteral("Unidades"), QString(), 0, 2, 0},
        {group1, QStringLiteral("Logística “El Cañón”"), QStringLiteral("Logística “El Cañón”, S.L.U."),
         QStringLiteral("B34567890"), QStringLiteral("Alcañiz"), QStringLiteral("Teruel"),
         QStringLiteral("44600"), euro, dollar, 1, QStringLiteral("Palés"), QStringLiteral("Cajas"), 2, 2, 0},
        {group2, QStringLiteral("Bebidas Ñandú, S.A."), QStringLiteral("Bebidas Ñandú, S.A."),
         QStringLiteral("A45678901"), QStringLiteral("Cádiz"), QStringLiteral("Cádiz"),
         QStringLiteral("11001"), euro, dollar, 1, QStringLiteral("Cajas"), QStringLiteral("Litros"), 2, 4, 1},
        {group2, QStringLiteral("Ñandú Import € Export, Inc."), QStringLiteral("Ñandú Import € Export, Inc."),
         QStringLiteral("N0012345J"), QStringLiteral("Málaga"), QStringLiteral("Málaga"),
         QStringLiteral("29001"), dollar, euro, 0, QStringLiteral("Unidades"), QString(), 2, 2, 0},
    };
    // Captions of the customer characteristics; the last two are left undefined.
    const QString characteristics[10] = {
        QStringLiteral("Tamaño"),   QStringLiteral("Categoría"), QStringLiteral("Horario"),
        QStringLiteral("Terraza"),  QStringLiteral("Licencia"),  QStringLiteral("Cadena"),
        QStringLiteral("Temporada"), QStringLiteral("Ubicación"), QString(), QString(),
    };

    // Not const, because the ten numbered caption columns are appended before the inserter is
    // built.
    QStringList columns = {
        QStringLiteral("IDEMPRESAS"),        QStringLiteral("GRUPOEMPRESAS"),
        QStringLiteral("CODIGO"),            QStringLiteral("NOMBRE"),
        QStringLiteral("RAZONSOCIAL"),       QStringLiteral("NIF"),
        QStringLiteral("DIRECCION"),         QStringLiteral("LOCALIDAD"),
        QStringLiteral("CODIGOPOSTAL"),      QStringLiteral("PROVINCIA"),
        QStringLiteral("PAIS"),              QStringLiteral("TELEFONO1"),
        QStringLiteral("FAX"),               QStringLiteral("EMAIL"),
        QStringLiteral("PAGINAWEB"),         QStringLiteral("OBSERVACIONES"),
        QStringLiteral("DECIMALESCANTIDAD"), QStringLiteral("DECIMALESPRECIO"),
        QStringLiteral("DECIMALESPORCENTAJE"), QStringLiteral("MONEDABASE"),
        QStringLiteral("MONEDASECUNDARIA"),  QStringLiteral("DOBLESTOCK"),
        QStringLiteral("NOMBRESTOCK1"),      QStringLiteral("NOMBRESTOCK2"),
        QStringLiteral("CUENTAVENTAS"),      QStringLiteral("CUENTACOMPRAS"),
        QStringLiteral("CUENTAPORTES"),      QStringLiteral("PREFIJOCLIENTES"),
        QStringLiteral("PREFIJOPROVEEDORES"), QStringLiteral("PREFIJOACREEDORES"),
        QStringLiteral("PREFIJOBANCOS"),     QStringLiteral("EDI_INFLUE_SN"),
        QStringLiteral("RUTAFICHEROS_EDI"),  QStringLiteral("FECHAALTA"),
        QStringLiteral("USUARIOALTA"),
    };
    // Runs from 1 to 10 as the column names do. This bound, the one in the loop that adds the
    // values and the size of characteristics have to stay equal.
    for (int n = 1; n <= 10; ++n)
        columns << QStringLiteral("CARACTERISTICACLIENTE%1").arg(n);
    // Built after the loop above so that its column list already includes the captions.
    RowInserter companyInsert(context, QStringLiteral("EMPRESAS"), columns);

    // Counts companies by group id. A group seen for the first time starts at 0, so the increment
    // below gives 1, 2, 3 for the first group and 1, 2 for the second. Codes therefore repeat
    // between groups, and a company is identified by its id or by group and code together.
    std::map<int, int> numberInGroup;
    for (const Company &c : companies) {
        const int id = context.nextId(QStringLiteral("EMPRESAS"));
        const QString code = samplenames::code(++numberInGroup[c.group]);
        // Drawn before the telephone and fax numbers; a braced list is evaluated from left to
        // right, so the order of the draws is fixed and moving one changes the values the others
        // get.
        const int street = context.random().between(1, 120);
        // Telephone and fax are a 9 followed by a number that has eight digits at both limits,
        // which always makes nine digits. The id is put into the mail address, web page, remarks
        // and EDI path so that they differ between companies, while the account codes and prefixes
        // are the same for all. The audit offset of -370 lies between the -380 of the groups and
        // the -365 used for the company's series.
        RowInserter::Values values = {
            {QStringLiteral("IDEMPRESAS"), id},
            {QStringLiteral("GRUPOEMPRESAS"), c.group},
            {QStringLiteral("CODIGO"), code},
            {QStringLiteral("NOMBRE"), c.name},
            {QStringLiteral("RAZONSOCIAL"), c.legalName},
            {QStringLiteral("NIF"), c.nif},
            {QStringLiteral("DIRECCION"), QStringLiteral("Avda. de la Constitución, %1").arg(street)},
            {QStringLiteral("LOCALIDAD"), c.town},
            {QStringLiteral("CODIGOPOSTAL"), c.postalCode},
            {QStringLiteral("PROVINCIA"), c.province},
            {QStringLiteral("PAIS"), QStringLiteral("España")},
            {QStringLiteral("TELEFONO1"), QStringLiteral("9%1").arg(context.random().between(10000000, 99999999))},
            {QStringLiteral("FAX"), QStringLiteral("9%1").arg(context.random().between(10000000, 99999999))},
            {QStringLiteral("EMAIL"), QStringLiteral("administracion%1@ejemplo.es").arg(id)},
            {QStringLiteral("PAGINAWEB"), QStringLiteral("https://www.ejemplo.es/empresa%1").arg(id)},
            {QStringLiteral("OBSERVACIONES"), QStringLiteral("Empresa de demostración nº %1 – datos ficticios").arg(id)},
            {QStringLiteral("DECIMALESCANTIDAD"), c.quantityDecimals},
            {QStringLiteral("DECIMALESPRECIO"), c.priceDecimals},
            {QStringLiteral("DECIMALESPORCENTAJE"), 2},
            {QStringLiteral("MONEDABASE"), c.baseCurrency},
            {QStringLiteral("MONEDASECUNDARIA"), c.secondCurrency},
            {QStringLiteral("DOBLESTOCK"), c.doubleStock},
            {QStringLiteral("NOMBRESTOCK1"), c.stock1},
            {QStringLiteral("NOMBRESTOCK2"), c.stock2.isEmpty() ? QVariant() : QVariant(c.stock2)},
            {QStringLiteral("CUENTAVENTAS"), QStringLiteral("7000000000")},
            {QStringLiteral("CUENTACOMPRAS"), QStringLiteral("6000000000")},
            {QStringLiteral("CUENTAPORTES"), QStringLiteral("7590000000")},
            {QStringLiteral("PREFIJOCLIENTES"), QStringLiteral("430")},
            {QStringLiteral("PREFIJOPROVEEDORES"), QStringLiteral("400")},
            {QStringLiteral("PREFIJOACREEDORES"), QStringLiteral("410")},
            {QStringLiteral("PREFIJOBANCOS"), QStringLiteral("572")},
            {QStringLiteral("EDI_INFLUE_SN"), c.ediInflue},
            {QStringLiteral("RUTAFICHEROS_EDI"), QStringLiteral("/var/lib/mirandel/edi/empresa%1").arg(id)},
            {QStringLiteral("FECHAALTA"), context.auditDate(-370)},
            {QStringLiteral("USUARIOALTA"), admin},
        };
        // Columns count from 1 and the array from 0: column 8 takes characteristics[7],
        // "Ubicación", while columns 9 and 10 meet empty texts and are stored as NULL rather than
        // as blank captions.
        for (int n = 1; n <= 10; ++n) {
            const QString &caption = characteristics[n - 1];
            values.push_back({QStringLiteral("CARACTERISTICACLIENTE%1").arg(n),
                              caption.isEmpty() ? QVariant() : QVariant(caption)});
        }
        companyInsert.insert(values);
        // The group goes in as owner. The company masters read it back to find the VAT types,
        // warehouses and routes of the right group.
        context.remember(QStringLiteral("EMPRESAS"), {id, c.group, code});
    }
}
