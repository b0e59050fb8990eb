#include "db/sample/areas/preferencesarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

void PreferencesArea::fill(SampleContext &context) const
{
    const auto &companies = context.rows(QStringLiteral("EMPRESAS"));
    const auto &groups = context.rows(QStringLiteral("GRUPOSEMPRESAS"));
    const int firstCompany = companies.at(0).id;
    const int secondCompany = companies.at(1).id;
    const int firstCompanyOfGroup2 = context.rowsOf(QStringLiteral("EMPRESAS"), groups.at(1).id).at(0).id;
    const auto warehouses = context.rowsOf(QStringLiteral("ALMACENES"), groups.at(0).id);
    const int demo = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("DEMO"));
    const int ana = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("ANA"));
    const int sysdba = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("SYSDBA"));

    struct Preference
    {
        int company;
        int user;
        int number;
        QString value;
    };
    const Preference preferences[] = {
        // DEMO in the first company: screen output, attachment format 3, tariff "01",
        // the second company and the second warehouse as defaults.
        {firstCompany, demo, 18, QStringLiteral("0")},
        {firstCompany, demo, 70, QStringLiteral("3")},
        {firstCompany, demo, 57, QStringLiteral("01")},
        {firstCompany, demo, 14, companies.at(1).code},
        {firstCompany, demo, 91, QString::number(secondCompany)},
        {firstCompany, demo, 15, warehouses.at(1).code},
        {firstCompany, demo, 92, QString::number(warehouses.at(1).id)},
        {firstCompany, demo, 66, QStringLiteral("1")},
        // ANA: an output number out of range (read as the printer) and a stored empty tariff code.
        {firstCompany, ana, 18, QStringLiteral("7")},
        {firstCompany, ana, 57, QStringLiteral("")},
        // SYSDBA prints to the printer; DEMO in the second group sends e-mail.
        {firstCompany, sysdba, 18, QStringLiteral("1")},
        {firstCompanyOfGroup2, demo, 18, QStringLiteral("2")},
        {firstCompanyOfGroup2, demo, 57, QStringLiteral("02")},
    };
    RowInserter insert(context, QStringLiteral("PREFERENCIASUSUARIOS"),
                       {QStringLiteral("EMPRESA"), QStringLiteral("USUARIO"), QStringLiteral("PREFERENCIAS"),
                        QStringLiteral("VALOR")});
    for (const Preference &p : preferences) {
        insert.insert({{QStringLiteral("EMPRESA"), p.company},
                       {QStringLiteral("USUARIO"), p.user},
                       {QStringLiteral("PREFERENCIAS"), p.number},
                       {QStringLiteral("VALOR"), p.value.isNull() ? QVariant() : QVariant(p.value)}});
    }
}
