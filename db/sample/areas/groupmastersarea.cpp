/*
 * Fills the master tables of every company group: VAT, payment terms, warehouses, tariffs, banks,
 * customer characteristics and many plain code-and-name catalogues. For each group, fill calls the
 * helpers in turn; they take ids from the context, insert the rows and remember id, group and code
 * of each master row for later lookups. VAT rates are written before the regimes and portfolios
 * before the payment terms, because the later rows store ids of the earlier ones. The company
 * groups and the user SYSDBA have to exist first. The scale multiplies part of the tables, while
 * taxes, payment terms and the two-row catalogues keep their size.
 */
#include "db/sample/areas/groupmastersarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"
#include "db/sample/samplenames.h"

namespace {

// Spanish IBAN of a bank account: "ES", the ISO 13616 check digits and the 20-digit account.
QString spanishIban(const QString &account)
{
    // The country letters and the two zeros go behind the account for the calculation, though they
    // stand in front of it in the result. The account has to consist of digits only, since
    // digitValue gives -1 for other characters.
    const QString digits = account + QStringLiteral("142800"); // "ES" as 14 28, then "00"
    // The 26 digits do not fit into a 64-bit integer, so the remainder is carried from digit to
    // digit. It never exceeds 96, so the intermediate value stays at or below 969.
    int remainder = 0;
    for (const QChar c : digits)
        remainder = (remainder * 10 + c.digitValue()) % 97;
    // The result lies between 2 and 98 and is padded to two places. An account of nineteen zeros
    // and a 1 leaves 1142800 mod 97 = 43, which gives the check digits 55.
    return QStringLiteral("ES%1%2").arg(98 - remainder, 2, 10, QLatin1Char('0')).arg(account);
}

// Fills a table that has just a key, a group, a code and a name. The key column must be called
// "ID" plus the table name. The first rows take the fixed names in order, and the rest get the
// prefix and a place name. Callers that pass an empty prefix ask for exactly as many rows as they
// give names, so no row is named after a bare place.
void fillSimpleCatalogue(SampleContext &context, int group, const QString &table, const QString &prefix,
                         int count, const QStringList &fixedNames)
{
    RowInserter insert(context, table,
                       {QStringLiteral("ID") + table, QStringLiteral("GRUPOEMPRESAS"),
                        QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")});
    for (int i = 0; i < count; ++i) {
        const int id = context.nextId(table);
        const QString code = samplenames::code(i + 1);
        // The place index starts again at the group id after the fixed names, so groups begin at
        // different places. With two fixed names and group 1, row i = 2 takes place 1 and row i =
        // 3 takes place 2.
        const QString name = i < fixedNames.size()
                                 ? fixedNames.at(i)
                                 : prefix + samplenames::nth(samplenames::places(), i - int(fixedNames.size()) + group);
        insert.insert({{QStringLiteral("ID") + table, id},
                       {QStringLiteral("GRUPOEMPRESAS"), group},
                       {QStringLiteral("CODIGO"), code},
                       {QStringLiteral("NOMBRE"), name}});
        // Rows are remembered under the table name with their group and code, which is what rowsOf
        // and idOf later search by; fillPaymentTerms reads its portfolios back this way.
        context.remember(table, {id, group, code});
    }
}

// Writes the VAT rates of the group and then its VAT regimes, which may be tied to one of those
// rates.
void fillTaxes(SampleContext &context, int group)
{
    struct Vat
    {
        const char *code;
        QString name;
        double vat;
        // Percentage of the equivalence surcharge that goes with this VAT rate. Of the regimes
        // below, only REC switches the surcharge on.
        double surcharge;
    };
    const Vat types[] = {
        {"G", QStringLiteral("General"), 21.0, 5.2},
        {"R", QStringLiteral("Reducido"), 10.0, 1.4},
        {"S", QStringLiteral("Superreducido"), 4.0, 0.5},
        {"E", QStringLiteral("Exento"), 0.0, 0.0},
    };
    RowInserter vatInsert(context, QStringLiteral("TABLAIVA"),
                          {QStringLiteral("IDTABLAIVA"), QStringLiteral("GRUPOEMPRESAS"),
                           QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
                           QStringLiteral("PORCENTAJEIVA"), QStringLiteral("PORCENTAJERECARGO")});
    for (const Vat &v : types) {
        const int id = context.nextId(QStringLiteral("TABLAIVA"));
        vatInsert.insert({{QStringLiteral("IDTABLAIVA"), id},
                          {QStringLiteral("GRUPOEMPRESAS"), group},
                          {QStringLiteral("CODIGO"), QString::fromLatin1(v.code)},
                          {QStringLiteral("NOMBRE"), v.name},
                          {QStringLiteral("PORCENTAJEIVA"), v.vat},
                          {QStringLiteral("PORCENTAJERECARGO"), v.surcharge}});
        // The regimes below look for their fixed rate among the remembered rows, so this has to
        // happen before they are built.
        context.remember(QStringLiteral("TABLAIVA"), {id, group, QString::fromLatin1(v.code)});
    }

    struct Regime
    {
        const char *code;
        QString name;
        // The two flags are independent columns: GEN applies VAT alone, REC applies VAT and
        // surcharge, and EXE and INT apply neither.
        int applyVat;
        int applySurcharge;
        // Code of the rate in types that the regime is tied to. A code that is not in that table
        // would leave the regime without a fixed rate and raise no error here.
        const char *fixedVat; // "" for none
    };
    const Regime regimes[] = {
        {"GEN", QStringLiteral("Régimen general"), 1, 0, ""},
        {"REC", QStringLiteral("Recargo de equivalencia"), 1, 1, ""},
        {"EXE", QStringLiteral("Exento de IVA"), 0, 0, "E"},
        {"INT", QStringLiteral("Intracomunitario"), 0, 0, "E"},
    };
    RowInserter regimeInsert(context, QStringLiteral("REGIMENESIVA"),
                             {QStringLiteral("IDREGIMENESIVA"), QStringLiteral("GRUPOEMPRESAS"),
                              QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("APLICARIVASN"),
                              QStringLiteral("APLICARRECARGOSN"), QStringLiteral("TIPOIVAFIJO")});
    for (const Regime &r : regimes) {
        const int id = context.nextId(QStringLiteral("REGIMENESIVA"));
        int fixedVat = 0;
        // Only the rates of this group are searched, since each group has its own set with the
        // same codes. EXE and INT both find rate "E"; for the others fixedVat stays 0.
        for (const auto &row : context.rowsOf(QStringLiteral("TABLAIVA"), group)) {
            if (row.code == QLatin1String(r.fixedVat))
                fixedVat = row.id;
        }
        // An invalid QVariant stands for no fixed rate, so that the column does not get 0 as if it
        // were the id of a rate.
        regimeInsert.insert({{QStringLiteral("IDREGIMENESIVA"), id},
                             {QStringLiteral("GRUPOEMPRESAS"), group},
                             {QStringLiteral("CODIGO"), QString::fromLatin1(r.code)},
                             {QStringLiteral("NOMBRE"), r.name},
                             {QStringLiteral("APLICARIVASN"), r.applyVat},
                             {QStringLiteral("APLICARRECARGOSN"), r.applySurcharge},
                             {QStringLiteral("TIPOIVAFIJO"), fixedVat ? QVariant(fixedVat) : QVariant()}});
        context.remember(QStringLiteral("REGIMENESIVA"), {id, group, QString::fromLatin1(r.code)});
    }
}

// Creates the three portfolios of the group and then the payment terms that refer to them.
void fillPaymentTerms(SampleContext &context, int group)
{
    // The order of these names matters: the terms below choose their portfolio by position, 0 for
    // "Cartera", 1 for "Banco" and 2 for "Efectivo".
    fillSimpleCatalogue(context, group, QStringLiteral("CARTERAS"), QString(), 3,
                        {QStringLiteral("Cartera"), QStringLiteral("Banco"), QStringLiteral("Efectivo")});
    const auto portfolios = context.rowsOf(QStringLiteral("CARTERAS"), group);

    struct Term
    {
        const char *code;
        QString name;
        int sales;
        int purchases;
        // Valid values are 0 to 2. The position counts on rowsOf returning the portfolios in the
        // order in which they were created.
        int portfolio; // index into the group's portfolios
        double discount;
        // Percentage stored as PORCENTAJEFINANCIACION; only R60 has one.
        double financing;
    };
    // PAG is for purchases only and CHQ for sales only, so a list filtered by either use leaves
    // one term out and shows five of the six. CON is the one term with a prompt-payment discount.
    const Term terms[] = {
        {"CON", QStringLiteral("Contado"), 1, 1, 2, 2.0, 0.0},
        {"R30", QStringLiteral("Recibo a 30 días"), 1, 1, 1, 0.0, 0.0},
        {"R60", QStringLiteral("Recibo a 60 días"), 1, 1, 1, 0.0, 1.5},
        {"TRA", QStringLiteral("Transferencia"), 1, 1, 0, 0.0, 0.0},
        {"PAG", QStringLiteral("Pagaré a 90 días"), 0, 1, 0, 0.0, 0.0},
        {"CHQ", QStringLiteral("Cheque – al cobro"), 1, 0, 0, 0.0, 0.0},
    };
    RowInserter insert(context, QStringLiteral("FORMASPAGO"),
                       {QStringLiteral("IDFORMASPAGO"), QStringLiteral("GRUPOEMPRESAS"), QStringLiteral("CODIGO"),
                        QStringLiteral("NOMBRE"), QStringLiteral("CARTERA"), QStringLiteral("VENTASSN"),
                        QStringLiteral("COMPRASSN"), QStringLiteral("DESCUENTOPRONTOPAGO"),
                        QStringLiteral("PORCENTAJEFINANCIACION")});
    for (const Term &t : terms) {
        const int id = context.nextId(QStringLiteral("FORMASPAGO"));
        insert.insert({{QStringLiteral("IDFORMASPAGO"), id},
                       {QStringLiteral("GRUPOEMPRESAS"), group},
                       {QStringLiteral("CODIGO"), QString::fromLatin1(t.code)},
                       {QStringLiteral("NOMBRE"), t.name},
                       {QStringLiteral("CARTERA"), portfolios.at(size_t(t.portfolio)).id},
                       {QStringLiteral("VENTASSN"), t.sales},
                       {QStringLiteral("COMPRASSN"), t.purchases},
                       {QStringLiteral("DESCUENTOPRONTOPAGO"), t.discount},
                       {QStringLiteral("PORCENTAJEFINANCIACION"), t.financing}});
        context.remember(QStringLiteral("FORMASPAGO"), {id, group, QString::fromLatin1(t.code)});
    }
}

// Writes three warehouses per scale step. The deposit areas find "01", "02" and "03" by code, so
// the first three rows must keep their order and their codes.
void fillWarehouses(SampleContext &context, int group, int admin)
{
    const QStringList fixed = {QStringLiteral("Almacén Central"), QStringLiteral("Depósito Ñandú"),
                               QStringLiteral("Almacén “Año Nuevo”")};
    RowInserter insert(
        context, QStringLiteral("ALMACENES"),
        {QStringLiteral("IDALMACENES"), QStringLiteral("GRUPOEMPRESAS"), QStringLiteral("CODIGO"),
         QStringLiteral("NOMBRE"), QStringLiteral("DIRECCION"), QStringLiteral("LOCALIDAD"),
         QStringLiteral("CODIGOPOSTAL"), QStringLiteral("PROVINCIA"), QStringLiteral("PAIS"),
         QStringLiteral("TELEFONO1"), QStringLiteral("CONTACTO"), QStringLiteral("NIF"),
         QStringLiteral("OBSERVACIONES"), QStringLiteral("CAPACIDAD"), QStringLiteral("STOCKDISPONIBLE"),
         QStringLiteral("RESPONSABLE"), QStringLiteral("ALMACENDEPOSITOSN"), QStringLiteral("FECHAALTA"),
         QStringLiteral("USUARIOALTA")});
    // The scale has to be at least 1 for the three named warehouses to exist; further ones are
    // named after their town.
    const int count = 3 * context.scale();
    for (int i = 0; i < count; ++i) {
        const int id = context.nextId(QStringLiteral("ALMACENES"));
        const QString code = samplenames::code(i + 1);
        // Adding the group shifts the list of places, so that warehouses with the same code in
        // different groups get different towns.
        const QString town = samplenames::nth(samplenames::places(), i + group);
        const QString name = i < fixed.size() ? fixed.at(i) : QStringLiteral("Almacén ") + town;
        // Postcodes are padded to five digits, so 1000 becomes "01000"; the range covers the
        // Spanish province prefixes 01 to 52. Telephone numbers are a 9 and eight drawn digits.
        // The second warehouse, "02", is the only one created as a deposit warehouse;
        // DepositQuadrantArea later marks "03" as well.
        insert.insert({{QStringLiteral("IDALMACENES"), id},
                       {QStringLiteral("GRUPOEMPRESAS"), group},
                       {QStringLiteral("CODIGO"), code},
                       {QStringLiteral("NOMBRE"), name},
                       {QStringLiteral("DIRECCION"), QStringLiteral("Polígono Industrial, nave %1").arg(i + 1)},
                       {QStringLiteral("LOCALIDAD"), town},
                       {QStringLiteral("CODIGOPOSTAL"), QStringLiteral("%1").arg(context.random().between(1000, 52999), 5, 10, QLatin1Char('0'))},
                       {QStringLiteral("PAIS"), QStringLiteral("España")},
                       {QStringLiteral("TELEFONO1"), QStringLiteral("9%1").arg(context.random().between(10000000, 99999999))},
                       {QStringLiteral("CONTACTO"), samplenames::nth(samplenames::people(), i + 3 * group)},
                       {QStringLiteral("OBSERVACIONES"), i == 1 ? QVariant(QStringLiteral("Depósito en casa del cliente")) : QVariant()},
                       {QStringLiteral("CAPACIDAD"), context.random().amount(500, 20000, 0)},
                       // the third warehouse does not count for available stock
                       {QStringLiteral("STOCKDISPONIBLE"), i == 2 ? 0 : 1},
                       {QStringLiteral("RESPONSABLE"), samplenames::nth(samplenames::people(), i + group)},
                       {QStringLiteral("ALMACENDEPOSITOSN"), i == 1 ? 1 : 0},
                       {QStringLiteral("FECHAALTA"), context.auditDate(-context.random().between(30, 360))},
                       {QStringLiteral("USUARIOALTA"), admin}});
        // Warehouse ids are looked up by group and code when slips are written, so a warehouse
        // that is not remembered here could not be used there.
        context.remember(QStringLiteral("ALMACENES"), {id, group, code});
    }
}

// Writes three tariffs per scale step, with three fixed names first.
void fillTariffs(SampleContext &context, int group, int admin)
{
    const QStringList fixed = {QStringLiteral("Tarifa General"), QStringLiteral("Tarifa Mayoristas"),
                               QStringLiteral("Tarifa “Oferta” – Año Nuevo")};
    RowInserter insert(context, QStringLiteral("TARIFAS"),
                       {QStringLiteral("IDTARIFAS"), QStringLiteral("GRUPOEMPRESAS"), QStringLiteral("CODIGO"),
                        QStringLiteral("NOMBRE"), QStringLiteral("FIJA"), QStringLiteral("USOCOMPRA"),
                        QStringLiteral("USOVENTA"), QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    const int count = 3 * context.scale();
    for (int i = 0; i < count; ++i) {
        const int id = context.nextId(QStringLiteral("TARIFAS"));
        // Codes start at "00": the tariff code a user gets when his preference is empty.
        const QString code = samplenames::code(i);
        // The place index does not include the group, unlike that of the warehouses, so generated
        // tariff names repeat from group to group; the group column tells them apart.
        const QString name = i < fixed.size() ? fixed.at(i)
                                              : QStringLiteral("Tarifa ") + samplenames::nth(samplenames::places(), i);
        // The flags follow from the position: "00" alone is marked FIJA, "01" alone may also be
        // used for purchases, and all tariffs may be used for sales.
        insert.insert({{QStringLiteral("IDTARIFAS"), id},
                       {QStringLiteral("GRUPOEMPRESAS"), group},
                       {QStringLiteral("CODIGO"), code},
                       {QStringLiteral("NOMBRE"), name},
                       {QStringLiteral("FIJA"), i == 0 ? 1 : 0},
                       {QStringLiteral("USOCOMPRA"), i == 1 ? 1 : 0},
                       {QStringLiteral("USOVENTA"), 1},
                       {QStringLiteral("FECHAALTA"), context.auditDate(-context.random().between(30, 360))},
                       {QStringLiteral("USUARIOALTA"), admin}});
        context.remember(QStringLiteral("TARIFAS"), {id, group, code});
    }
}

// Writes three banks per scale step with a complete account and IBAN, and the interest bands of
// all but the last one.
void fillBanks(SampleContext &context, int group, int admin)
{
    const QStringList fixed = {QStringLiteral("€ Caja Rural de Peñíscola"), QStringLiteral("Banco Ñandú"),
                               QStringLiteral("Caja de Ahorros “Año 1900”")};
    RowInserter insert(
        context, QStringLiteral("BANCOS"),
        {QStringLiteral("IDBANCOS"), QStringLiteral("GRUPOEMPRESAS"), QStringLiteral("CODIGO"),
         QStringLiteral("NOMBRE"), QStringLiteral("CODIGOBANCO"), QStringLiteral("CODIGOSUCURSAL"),
         QStringLiteral("DC"), QStringLiteral("NUMEROCUENTA"), QStringLiteral("IBAN"),
         QStringLiteral("CUENTACONTABLE"), QStringLiteral("DIASRIESGO"), QStringLiteral("DIVISORDIAS"),
         QStringLiteral("RIESGO"), QStringLiteral("NUMEROPOLIZA"), QStringLiteral("DIRECCION"),
         QStringLiteral("LOCALIDAD"), QStringLiteral("TELEFONO1"), QStringLiteral("CONTACTO"),
         QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    // Interest rows have no id of their own in this list; they are tied to their bank by the BANCO
    // column.
    RowInserter intervalInsert(context, QStringLiteral("INTERVALODIASINTERES"),
                               {QStringLiteral("BANCO"), QStringLiteral("DIASINTERVALO"),
                                QStringLiteral("PORCENTAJEINTERES")});
    const int count = 3 * context.scale();
    for (int i = 0; i < count; ++i) {
        const int id = context.nextId(QStringLiteral("BANCOS"));
        const QString code = samplenames::code(i + 1);
        const QString town = samplenames::nth(samplenames::places(), i + 2 * group);
        const QString name = i < fixed.size() ? fixed.at(i) : QStringLiteral("Banco de ") + town;
        // Bank, branch, check digits and number are padded to 4, 4, 2 and 10 places, so that
        // together they always make the 20 digits spanishIban needs. Bank 7 becomes "0007";
        // without the padding the IBAN would come out too short.
        const QString bank = QStringLiteral("%1").arg(context.random().between(1, 3200), 4, 10, QLatin1Char('0'));
        const QString branch = QStringLiteral("%1").arg(context.random().between(1, 9999), 4, 10, QLatin1Char('0'));
        // These two digits are drawn and not derived from the account. The IBAN check digits are
        // computed over them as they are.
        const QString checkDigits = QStringLiteral("%1").arg(context.random().between(0, 99), 2, 10, QLatin1Char('0'));
        // The draw ends at nine digits, which fits into a 32-bit int, and the padding adds the
        // tenth, so the number always starts with 0.
        const QString number = QStringLiteral("%1").arg(context.random().between(0, 999999999), 10, 10, QLatin1Char('0'));
        // The IBAN is built from the same four strings that are stored in their own columns, so
        // the two cannot disagree. The ledger account is 572 and seven padded digits, "5720000001"
        // for the first bank of a group. The day divisor alternates between 360 and 365 by
        // position, so both occur in every group.
        insert.insert({{QStringLiteral("IDBANCOS"), id},
                       {QStringLiteral("GRUPOEMPRESAS"), group},
                       {QStringLiteral("CODIGO"), code},
                       {QStringLiteral("NOMBRE"), name},
                       {QStringLiteral("CODIGOBANCO"), bank},
                       {QStringLiteral("CODIGOSUCURSAL"), branch},
                       {QStringLiteral("DC"), checkDigits},
                       {QStringLiteral("NUMEROCUENTA"), number},
                       {QStringLiteral("IBAN"), spanishIban(bank + branch + checkDigits + number)},
                       {QStringLiteral("CUENTACONTABLE"), QStringLiteral("572%1").arg(i + 1, 7, 10, QLatin1Char('0'))},
                       {QStringLiteral("DIASRIESGO"), 30 * context.random().between(1, 4)},
                       {QStringLiteral("DIVISORDIAS"), i % 2 == 0 ? 360 : 365},
                       {QStringLiteral("RIESGO"), context.random().amount(10000, 250000, 2)},
                       {QStringLiteral("NUMEROPOLIZA"), QStringLiteral("PÓL-%1").arg(context.random().between(10000, 99999))},
                       {QStringLiteral("DIRECCION"), QStringLiteral("Plaza Mayor, %1").arg(i + 1)},
                       {QStringLiteral("LOCALIDAD"), town},
                       {QStringLiteral("TELEFONO1"), QStringLiteral("9%1").arg(context.random().between(10000000, 99999999))},
                       {QStringLiteral("CONTACTO"), samplenames::nth(samplenames::people(), i + 5)},
                       {QStringLiteral("FECHAALTA"), context.auditDate(-context.random().between(30, 360))},
                       {QStringLiteral("USUARIOALTA"), admin}});
        context.remember(QStringLiteral("BANCOS"), {id, group, code});

        // Interest of the risk line by days; the last bank has none.
        if (i == count - 1)
            continue;
        // Each band adds at least 0.25 to the one before, so the interest always rises with the
        // days. A start of 3.00 with steps of 0.50 and 0.25 gives 3.00, 3.50 and 3.75 for 30, 60
        // and 90 days. The step added after 90 is not stored.
        double rate = context.random().amount(2.5, 4.0, 2);
        for (const int days : {30, 60, 90}) {
            intervalInsert.insert({{QStringLiteral("BANCO"), id},
                                   {QStringLiteral("DIASINTERVALO"), days},
                                   {QStringLiteral("PORCENTAJEINTERES"), rate}});
            rate += context.random().amount(0.25, 1.0, 2);
        }
    }
}

// Writes the values a customer can have for each of eight characteristics. They all share one
// table, where a row says by its flag columns which characteristic it belongs to.
void fillCharacteristics(SampleContext &context, int group)
{
    // Values per characteristic (the captions are in EMPRESAS.CARACTERISTICACLIENTEn).
    const QStringList values[8] = {
        {QStringLiteral("Pequeño"), QStringLiteral("Mediano"), QStringLiteral("Grande")},
        {QStringLiteral("Categoría A"), QStringLiteral("Categoría B"), QStringLiteral("Categoría C")},
        {QStringLiteral("Mañana"), QStringLiteral("Tarde"), QStringLiteral("Nocturno")},
        {QStringLiteral("Con terraza"), QStringLiteral("Sin terraza")},
        {QStringLiteral("Licencia tipo Ñ"), QStringLiteral("Licencia general")},
        {QStringLiteral("Cadena “Ñandú”"), QStringLiteral("Independiente")},
        {QStringLiteral("Verano"), QStringLiteral("Invierno"), QStringLiteral("Todo el año")},
        {QStringLiteral("Centro"), QStringLiteral("Extrarradio"), QStringLiteral("Polígono")},
    };
    QStringList columns = {QStringLiteral("IDCARACTERISTICASEMPRESA"), QStringLiteral("GRUPOEMPRESAS"),
                           QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("ACTUACLIENTES"),
                           QStringLiteral("ACTUAPROVEEDORES")};
    // The table has ten flag columns, though only characteristics 1 to 8 get values; 9 and 10 are
    // written as 0 in every row.
    for (int n = 1; n <= 10; ++n)
        columns << QStringLiteral("CARACTERISTICA%1").arg(n);
    RowInserter insert(context, QStringLiteral("CARACTERISTICASEMPRESA"), columns);
    for (int n = 1; n <= 8; ++n) {
        const QStringList &list = values[n - 1];
        // At a scale above 1 the index i runs past the end of the list, so the names rely on
        // samplenames::nth to answer such indexes.
        const int count = int(list.size()) * context.scale();
        for (int i = 0; i < count; ++i) {
            const int id = context.nextId(QStringLiteral("CARACTERISTICASEMPRESA"));
            // Codes start again at 1 for each characteristic, so one code occurs several times in
            // a group and identifies a value only together with its flag. Characteristics 1 and 2
            // are offered for suppliers too, the others for customers only.
            RowInserter::Values row = {
                {QStringLiteral("IDCARACTERISTICASEMPRESA"), id},
                {QStringLiteral("GRUPOEMPRESAS"), group},
                {QStringLiteral("CODIGO"), samplenames::code(i + 1)},
                {QStringLiteral("NOMBRE"), samplenames::nth(list, i)},
                {QStringLiteral("ACTUACLIENTES"), 1},
                {QStringLiteral("ACTUAPROVEEDORES"), n <= 2 ? 1 : 0},
            };
            // Exactly one flag is 1, the one whose number equals n. "Mediano" has CARACTERISTICA1
            // = 1 and the other nine at 0.
            for (int k = 1; k <= 10; ++k)
                row.push_back({QStringLiteral("CARACTERISTICA%1").arg(k), k == n ? 1 : 0});
            insert.insert(row);
            // The remembered row does not say which characteristic it belongs to. A lookup by
            // group and code alone would be ambiguous, since the first code is remembered eight
            // times per group.
            context.remember(QStringLiteral("CARACTERISTICASEMPRESA"), {id, group, samplenames::code(i + 1)});
        }
    }
}

} // namespace

// Runs all the helpers for one group before it goes on to the next, so each group gets a complete
// and separate set of masters.
void GroupMastersArea::fill(SampleContext &context) const
{
    // This user is stored as creator of the warehouses, tariffs and banks. The lookup is done
    // once, since it does not depend on the group.
    const int admin = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("SYSDBA"));
    const int scale = context.scale();
    for (const auto &groupRow : context.rows(QStringLiteral("GRUPOSEMPRESAS"))) {
        const int group = groupRow.id;
        fillTaxes(context, group);
        fillPaymentTerms(context, group);
        fillWarehouses(context, group, admin);
        fillTariffs(context, group, admin);
        fillBanks(context, group, admin);
        // Four rows per scale step with two fixed names: at scale 1 the other two are "Ruta " and
        // a place.
        fillSimpleCatalogue(context, group, QStringLiteral("RUTAS"), QStringLiteral("Ruta "), 4 * scale,
                            {QStringLiteral("Ruta Ñandú – Norte"), QStringLiteral("Ruta Peñíscola – Costa")});
        fillSimpleCatalogue(context, group, QStringLiteral("ZONAS"), QStringLiteral("Zona "), 4 * scale,
                            {QStringLiteral("Zona Centro"), QStringLiteral("Zona Œste – Señorío")});
        // Here the fixed names cover all rows at scale 1, and the prefix comes into use from scale
        // 2 on.
        fillSimpleCatalogue(context, group, QStringLiteral("TIPOSCLIENTES"), QStringLiteral("Tipo "), 3 * scale,
                            {QStringLiteral("Hostelería"), QStringLiteral("Alimentación"),
                             QStringLiteral("Tiendas de conveniencia")});
        fillSimpleCatalogue(context, group, QStringLiteral("GRUPOSCLIENTES"), QStringLiteral("Cadena "),
                            3 * scale,
                            {QStringLiteral("Cadena Año Nuevo"), QStringLiteral("Hostelería “La Peña”"),
                             QStringLiteral("Clientes sueltos")});
        fillSimpleCatalogue(context, group, QStringLiteral("AGENCIASTRANSPORTE"), QStringLiteral("Transportes "),
                            2 * scale,
                            {QStringLiteral("Transportes Muñoz e Hijos"), QStringLiteral("Mensajería Exprés ™")});
        fillCharacteristics(context, group);
        // Subjects, drivers and customer subgroups; the article masters the articles refer to (the
        // suppliers have their own area).
        fillSimpleCatalogue(context, group, QStringLiteral("ASUNTOS"), QString(), 2,
                            {QStringLiteral("Campaña de Navidad"), QStringLiteral("Feria “Señor de la Peña”")});
        // From here on each catalogue has two rows at any scale, one for each name. Asking for
        // more rows means giving more names or a prefix as well.
        fillSimpleCatalogue(context, group, QStringLiteral("CONDUCTORES"), QString(), 2,
                            {QStringLiteral("José Íñiguez"), QStringLiteral("Begoña Muñoz")});
        fillSimpleCatalogue(context, group, QStringLiteral("SUBGRUPOSCLIENTES"), QString(), 2,
                            {QStringLiteral("Bares de playa"), QStringLiteral("Tiendas de barrio")});
        fillSimpleCatalogue(context, group, QStringLiteral("ACTIVIDADESARTICULOS"), QString(), 2,
                            {QStringLiteral("Distribución"), QStringLiteral("Importación – Œste")});
        fillSimpleCatalogue(context, group, QStringLiteral("GAMAS"), QString(), 2,
                            {QStringLiteral("Gama alta"), QStringLiteral("Gama económica €")});
        fillSimpleCatalogue(context, group, QStringLiteral("MARCAS"), QString(), 2,
                            {QStringLiteral("Ñandú"), QStringLiteral("La Peña ™")});
        fillSimpleCatalogue(context, group, QStringLiteral("FABRICANTES"), QString(), 2,
                            {QStringLiteral("Industrias Ibáñez"), QStringLiteral("Cervezas del Cañón")});
    }
}
