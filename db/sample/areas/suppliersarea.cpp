/*
 * Writes the same fixed table of suppliers into every company group, after that group's
 * withholding types. References to other tables are looked up by code among the rows remembered in
 * the context, so users, tariffs, payment terms, VAT regimes, banks and currencies have to be made
 * before; a code that is not found leaves the column NULL. What differs between suppliers comes
 * from the table or from the supplier's position in it. New ids are remembered in turn, so that
 * later areas can find the suppliers by group and code.
 */
#include "db/sample/areas/suppliersarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"
#include "db/sample/samplenames.h"

#include <QDateTime>

namespace {

// One supplier as a template, free of ids so that it can serve every group. The payment, regime
// and currency codes are read as Latin-1, the province and country as UTF-8, so accented text must
// stay out of the codes.
struct Supplier
{
    // Stored in NOMBRE; the legal name goes separately into RAZONSOCIAL.
    QString name;
    QString company;
    // Used twice, for the supplier's own address and for that of its bank.
    QString town;
    const char *province;
    // Any text other than "España" makes the supplier foreign, which changes its tax identifiers,
    // postal code and bank name.
    const char *country;
    // Looked up within the group, so the same code leads to a different row in each group.
    const char *payment; // payment term code
    const char *regime;  // VAT regime code
    const char *currency;
    int withholding; // 0 none, else index + 1 into the withholding types
    // Stored as it is in INCLUYEPORTES, 1 for yes and 0 for no.
    int includesCarriage;
    // In percent: 2.5 means 2.5 %.
    double rappelPercent;
};

// Turns the id 0, which stands here for "no such row", into NULL, so that a reference column never
// receives 0 as if it were a real id.
QVariant idOrNull(int id)
{
    return id ? QVariant(id) : QVariant();
}

} // namespace

// Runs the whole cycle once per group: withholding types, characteristics, then suppliers. The
// suppliers need the ids from both earlier steps.
void SuppliersArea::fill(SampleContext &context) const
{
    // The order counts, since Supplier::withholding points into this array by position. A new type
    // belongs at the end, or the numbers in the suppliers table must change with it.
    const struct
    {
        const char *code;
        QString name;
        double percent;
    } withholdings[] = {
        {"PRO", QStringLiteral("Profesionales"), 15.0},
        {"ARR", QStringLiteral("Arrendamientos"), 19.0},
    };
    // The first two are the articles' habitual suppliers; the third sells from abroad, in
    // dollars, and has no purchase documents.
    const Supplier suppliers[] = {
        {QStringLiteral("Almacenes Núñez, S.A."), QStringLiteral("Almacenes Núñez Sociedad Anónima"),
         QStringLiteral("Peñíscola"), "Castellón", "España", "R30", "GEN", "EUR", 0, 1, 2.5},
        {QStringLiteral("Importadora Yáñez"), QStringLiteral("Importadora Yáñez e Hijos, S.L."),
         QStringLiteral("A Coruña"), "A Coruña", "España", "R60", "REC", "EUR", 1, 0, 0.0},
        {QStringLiteral("Œnologie Française € SARL"), QStringLiteral("Œnologie Française SARL"),
         QStringLiteral("Bordeaux"), "Gironde", "Francia", "TRA", "INT", "USD", 0, 0, 0.0},
    };

    RowInserter withholdingInsert(context, QStringLiteral("TIPOSRETENCIONIRPF"),
                                  {QStringLiteral("IDTIPOSRETENCIONIRPF"), QStringLiteral("GRUPOEMPRESAS"),
                                   QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("PORCENTAJE")});
    // Each column listed here gets a value in the insert below, even if only an empty one, so a
    // new column has to be added in both places.
    QStringList columns = {
        QStringLiteral("IDPROVEEDORES"), QStringLiteral("GRUPOEMPRESAS"), QStringLiteral("CODIGO"),
        QStringLiteral("NOMBRE"), QStringLiteral("NIF"), QStringLiteral("RAZONSOCIAL"), QStringLiteral("DIRECCION"),
        QStringLiteral("LOCALIDAD"), QStringLiteral("CODIGOPOSTAL"), QStringLiteral("PROVINCIA"),
        QStringLiteral("PAIS"), QStringLiteral("TELEFONO1"), QStringLiteral("TELEFONO2"), QStringLiteral("FAX"),
        QStringLiteral("EMAIL1"), QStringLiteral("EMAIL2"), QStringLiteral("PAGINAWEB"),
        QStringLiteral("NIF_CODIGOPAIS"), QStringLiteral("NIF_CLAVE_IDENT_PAIS_RESI"),
        QStringLiteral("NIF_NUM_IDENT_PAIS_RESI"), QStringLiteral("NIF_EXTRANJERO"),
        QStringLiteral("PORCENTAJERAPPEL"), QStringLiteral("IMPORTERAPPEL"), QStringLiteral("DIAFIJOPAGO1"),
        QStringLiteral("DIAFIJOPAGO2"), QStringLiteral("DIAFIJOPAGO3"), QStringLiteral("COPIASFACTURA"),
        QStringLiteral("CUENTACONTABLE"), QStringLiteral("INCLUYEPORTES"), QStringLiteral("TIPORETENCIONIRPF"),
        QStringLiteral("PORCENTAJERETENCIONIRPF"), QStringLiteral("TARIFA"), QStringLiteral("FORMAPAGO"),
        QStringLiteral("REGIMENIVA"), QStringLiteral("BANCOPAGO"), QStringLiteral("MONEDA"),
        QStringLiteral("NOMBREBANCO"), QStringLiteral("DIRECCIONBANCO"), QStringLiteral("LOCALIDADBANCO"),
        QStringLiteral("CODIGOBANCO"), QStringLiteral("CODIGOSUCURSAL"), QStringLiteral("DC"),
        QStringLiteral("NUMEROCUENTA"), QStringLiteral("FORMAENVIO"), QStringLiteral("REPRESENTANTENOMBRE"),
        QStringLiteral("REPRESENTANTEDIRECCION"), QStringLiteral("REPRESENTANTELOCALIDAD"),
        QStringLiteral("REPRESENTANTECODIGOPOSTAL"), QStringLiteral("REPRESENTANTEPROVINCIA"),
        QStringLiteral("REPRESENTANTEPAIS"), QStringLiteral("REPRESENTANTETELEFONO1"),
        QStringLiteral("REPRESENTANTETELEFONO2"), QStringLiteral("REPRESENTANTEFAX"),
        QStringLiteral("REPRESENTANTEEMAIL1"), QStringLiteral("REPRESENTANTEEMAIL2"),
        QStringLiteral("REPRESENTANTEPAGINAWEB"), QStringLiteral("OBSERVACIONES"),
        QStringLiteral("CARACTERISTICAPROVEEDOR1"), QStringLiteral("CARACTERISTICAPROVEEDOR2"),
        QStringLiteral("FECHAALTA"), QStringLiteral("FECHAMODIFICACION"), QStringLiteral("USUARIOALTA"),
        QStringLiteral("USUARIOMODIFICACION")};
    RowInserter supplierInsert(context, QStringLiteral("PROVEEDORES"), columns);

    // Users belong to no group, so they are looked up by code alone and once for all groups.
    const int admin = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("SYSDBA"));
    const int demo = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("DEMO"));
    for (const auto &groupRow : context.rows(QStringLiteral("GRUPOSEMPRESAS"))) {
        const int group = groupRow.id;
        // Runs parallel to withholdings and starts again for each group, so that a supplier refers
        // to the withholding type of its own group.
        int withholdingIds[std::size(withholdings)] = {};
        for (std::size_t k = 0; k < std::size(withholdings); ++k) {
            const int id = context.nextId(QStringLiteral("TIPOSRETENCIONIRPF"));
            withholdingInsert.insert({{QStringLiteral("IDTIPOSRETENCIONIRPF"), id},
                                      {QStringLiteral("GRUPOEMPRESAS"), group},
                                      {QStringLiteral("CODIGO"), QString::fromLatin1(withholdings[k].code)},
                                      {QStringLiteral("NOMBRE"), withholdings[k].name},
                                      {QStringLiteral("PORCENTAJE"), withholdings[k].percent}});
            // The owner stored is the group, which is what a later lookup by group and code has to
            // match.
            context.remember(QStringLiteral("TIPOSRETENCIONIRPF"),
                             {id, group, QString::fromLatin1(withholdings[k].code)});
            withholdingIds[k] = id;
        }
        // The values of characteristics 1 and 2 (the ones that apply to suppliers), first of each.
        const auto characteristic = [&](int n) {
            // The number goes into the text with arg() because a column name cannot be a bound
            // parameter; the group can, and is. MIN over no matching rows still returns one row,
            // holding NULL, so a group without such a characteristic gives an empty value.
            const auto rows = context.select(
                QStringLiteral("SELECT MIN(IDCARACTERISTICASEMPRESA) FROM CARACTERISTICASEMPRESA "
                               "WHERE GRUPOEMPRESAS = :GRUPO AND CARACTERISTICA%1 = 1")
                    .arg(n),
                {{QStringLiteral("GRUPO"), group}});
            return rows.empty() ? QVariant() : rows.front().value(0);
        };
        const QVariant characteristic1 = characteristic(1);
        const QVariant characteristic2 = characteristic(2);

        // The position i also drives the values that are not in the table, so reordering the
        // suppliers changes their codes, dates, telephones and accounts.
        for (int i = 0; i < int(std::size(suppliers)); ++i) {
            const Supplier &s = suppliers[i];
            const int id = context.nextId(QStringLiteral("PROVEEDORES"));
            // Codes count from "01": the first supplier has i = 0 and asks for code 1.
            const QString code = samplenames::code(i + 1);
            // Both texts are wrapped in the same way and so compared byte by byte, which works for
            // the "ñ" although the source is not Latin-1.
            const bool foreign = QLatin1String(s.country) != QLatin1String("España");
            // Moves from the table's count from 1 to the array's count from 0. The second supplier
            // has 1, so it takes element 0, "PRO", and its 15.0 percent; a 0 means no withholding
            // and ends up as NULL.
            const int withholding = s.withholding ? withholdingIds[s.withholding - 1] : 0;
            // The first supplier was created 400 days before the reference day at 9:30, the third
            // 1200 days before at 9:32.
            const QDateTime created(context.referenceDay().addDays(-400 * (i + 1)), QTime(9, 30 + i));
            // Ten digits with leading zeros: the third supplier of group 1 gets 0000001003. The
            // factor 1000 keeps the groups' account numbers apart as long as a group has fewer
            // than 1000 suppliers.
            const QString number = QStringLiteral("%1").arg(1000 * group + i + 1, 10, 10, QLatin1Char('0'));
            // The first supplier fills the optional columns, such as the representative, the fixed
            // payment days 5 and 20 and the modification data, while the others leave them empty
            // or zero, so both cases occur. i % 2 alternates between two tariffs ("00", "01",
            // "00") and two banks ("01", "02", "01"). The accounting account is "400" and seven
            // digits, 4000000001 for the first. The withholding percentage is stored on the
            // supplier as well as through its type, and both must come from the same array
            // element.
            supplierInsert.insert(
                {{QStringLiteral("IDPROVEEDORES"), id},
                 {QStringLiteral("GRUPOEMPRESAS"), group},
                 {QStringLiteral("CODIGO"), code},
                 {QStringLiteral("NOMBRE"), s.name},
                 {QStringLiteral("NIF"), foreign ? QStringLiteral("FR%1").arg(40 + i, 9, 10, QLatin1Char('0'))
                                                 : QStringLiteral("B%1").arg(12345670 + i)},
                 {QStringLiteral("RAZONSOCIAL"), s.company},
                 {QStringLiteral("DIRECCION"), QStringLiteral("Calle del Mar, %1 – Polígono “La Peña”").arg(i + 3)},
                 {QStringLiteral("LOCALIDAD"), s.town},
                 {QStringLiteral("CODIGOPOSTAL"), foreign ? QStringLiteral("33000") : QStringLiteral("1259%1").arg(i)},
                 {QStringLiteral("PROVINCIA"), QString::fromUtf8(s.province)},
                 {QStringLiteral("PAIS"), QString::fromUtf8(s.country)},
                 {QStringLiteral("TELEFONO1"), QStringLiteral("964 48 %1").arg(10 + i)},
                 {QStringLiteral("TELEFONO2"), i == 0 ? QVariant(QStringLiteral("600 11 22 33")) : QVariant()},
                 {QStringLiteral("FAX"), QStringLiteral("964 49 %1").arg(10 + i)},
                 {QStringLiteral("EMAIL1"), QStringLiteral("pedidos@proveedor%1.example").arg(i + 1)},
                 {QStringLiteral("EMAIL2"), QVariant()},
                 {QStringLiteral("PAGINAWEB"), QStringLiteral("https://proveedor%1.example").arg(i + 1)},
                 {QStringLiteral("NIF_CODIGOPAIS"), foreign ? QStringLiteral("FR") : QStringLiteral("ES")},
                 {QStringLiteral("NIF_CLAVE_IDENT_PAIS_RESI"), foreign ? 2 : 1},
                 {QStringLiteral("NIF_NUM_IDENT_PAIS_RESI"), foreign ? QVariant(QStringLiteral("FR40123456789"))
                                                                    : QVariant()},
                 {QStringLiteral("NIF_EXTRANJERO"), foreign ? 1 : 0},
                 {QStringLiteral("PORCENTAJERAPPEL"), s.rappelPercent},
                 {QStringLiteral("IMPORTERAPPEL"), i == 1 ? 150.0 : 0.0},
                 {QStringLiteral("DIAFIJOPAGO1"), i == 0 ? 5 : 0},
                 {QStringLiteral("DIAFIJOPAGO2"), i == 0 ? 20 : 0},
                 {QStringLiteral("DIAFIJOPAGO3"), 0},
                 {QStringLiteral("COPIASFACTURA"), i + 1},
                 {QStringLiteral("CUENTACONTABLE"), QStringLiteral("400%1").arg(i + 1, 7, 10, QLatin1Char('0'))},
                 {QStringLiteral("INCLUYEPORTES"), s.includesCarriage},
                 {QStringLiteral("TIPORETENCIONIRPF"), idOrNull(withholding)},
                 {QStringLiteral("PORCENTAJERETENCIONIRPF"), s.withholding ? withholdings[s.withholding - 1].percent
                                                                           : 0.0},
                 {QStringLiteral("TARIFA"), idOrNull(context.idOf(QStringLiteral("TARIFAS"), group,
                                                                  samplenames::code(i % 2)))},
                 {QStringLiteral("FORMAPAGO"), idOrNull(context.idOf(QStringLiteral("FORMASPAGO"), group,
                                                                     QString::fromLatin1(s.payment)))},
                 {QStringLiteral("REGIMENIVA"), idOrNull(context.idOf(QStringLiteral("REGIMENESIVA"), group,
                                                                      QString::fromLatin1(s.regime)))},
                 {QStringLiteral("BANCOPAGO"), idOrNull(context.idOf(QStringLiteral("BANCOS"), group,
                                                                     samplenames::code(i % 2 + 1)))},
                 {QStringLiteral("MONEDA"),
                  idOrNull(context.idOf(QStringLiteral("MONEDAS"), QString::fromLatin1(s.currency)))},
                 {QStringLiteral("NOMBREBANCO"), foreign ? QStringLiteral("Crédit Agricole") : QStringLiteral("Banco Ñandú")},
                 {QStringLiteral("DIRECCIONBANCO"), QStringLiteral("Plaza Mayor, 1")},
                 {QStringLiteral("LOCALIDADBANCO"), s.town},
                 {QStringLiteral("CODIGOBANCO"), QStringLiteral("2100")},
                 {QStringLiteral("CODIGOSUCURSAL"), QStringLiteral("%1").arg(3000 + i)},
                 {QStringLiteral("DC"), QStringLiteral("%1").arg(10 + i)},
                 {QStringLiteral("NUMEROCUENTA"), number},
                 {QStringLiteral("FORMAENVIO"), i == 2 ? QStringLiteral("Camión frigorífico") : QStringLiteral("Agencia")},
                 {QStringLiteral("REPRESENTANTENOMBRE"), i == 0 ? QVariant(QStringLiteral("Begoña Ibáñez"))
                                                                : QVariant()},
                 {QStringLiteral("REPRESENTANTEDIRECCION"), i == 0 ? QVariant(QStringLiteral("Avda. del Puerto, 7"))
                                                                   : QVariant()},
                 {QStringLiteral("REPRESENTANTELOCALIDAD"), i == 0 ? QVariant(QStringLiteral("Castellón"))
                                                                   : QVariant()},
                 {QStringLiteral("REPRESENTANTECODIGOPOSTAL"), i == 0 ? QVariant(QStringLiteral("12001")) : QVariant()},
                 {QStringLiteral("REPRESENTANTEPROVINCIA"), i == 0 ? QVariant(QStringLiteral("Castellón"))
                                                                   : QVariant()},
                 {QStringLiteral("REPRESENTANTEPAIS"), i == 0 ? QVariant(QStringLiteral("España")) : QVariant()},
                 {QStringLiteral("REPRESENTANTETELEFONO1"), i == 0 ? QVariant(QStringLiteral("655 44 33 22"))
                                                                   : QVariant()},
                 {QStringLiteral("REPRESENTANTETELEFONO2"), QVariant()},
                 {QStringLiteral("REPRESENTANTEFAX"), QVariant()},
                 {QStringLiteral("REPRESENTANTEEMAIL1"), i == 0 ? QVariant(QStringLiteral("begona@nunez.example"))
                                                                : QVariant()},
                 {QStringLiteral("REPRESENTANTEEMAIL2"), QVariant()},
                 {QStringLiteral("REPRESENTANTEPAGINAWEB"), QVariant()},
                 {QStringLiteral("OBSERVACIONES"), i == 1 ? QVariant(QStringLiteral("Pedido mínimo 300 €"))
                                                          : QVariant()},
                 {QStringLiteral("CARACTERISTICAPROVEEDOR1"), characteristic1},
                 {QStringLiteral("CARACTERISTICAPROVEEDOR2"), i == 0 ? characteristic2 : QVariant()},
                 {QStringLiteral("FECHAALTA"), created},
                 {QStringLiteral("FECHAMODIFICACION"), i == 0 ? QVariant(created.addDays(30)) : QVariant()},
                 {QStringLiteral("USUARIOALTA"), idOrNull(admin)},
                 {QStringLiteral("USUARIOMODIFICACION"), i == 0 ? idOrNull(demo) : QVariant()}});
            // Registers the supplier for lookups by group and code. StatisticsArea draws six
            // random numbers per supplier of each company's group, so a different number of
            // suppliers here shifts the random values of the areas after that one.
            context.remember(QStringLiteral("PROVEEDORES"), {id, group, code});
        }
    }
}
