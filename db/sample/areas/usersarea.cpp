/*
 * Creates the user groups and then the users, each pointing at its group. A group is registered
 * under a short code as soon as it is inserted, and the users find its id by that code, so the
 * groups must come first. Users are registered by login in the same way.
 */
#include "db/sample/areas/usersarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

void UsersArea::fill(SampleContext &context) const
{
    struct Group
    {
        // Lookup key for the users below; the inserted row holds the name but not this code.
        const char *code;
        QString name;
        int accessLevel;
    };
    const Group groups[] = {
        {"ADM", QStringLiteral("Administración"), 1},
        {"COM", QStringLiteral("Dirección Comercial"), 2},
        {"ALM", QStringLiteral("Almacén y Reparto"), 4},
    };
    RowInserter groupInsert(context, QStringLiteral("GRUPOSUSUARIOS"),
                            {QStringLiteral("IDGRUPOSUSUARIOS"), QStringLiteral("GRUPO"),
                             QStringLiteral("NIVELACCESO"), QStringLiteral("VISIBLE")});
    for (const Group &g : groups) {
        const int id = context.nextId(QStringLiteral("GRUPOSUSUARIOS"));
        groupInsert.insert({{QStringLiteral("IDGRUPOSUSUARIOS"), id},
                            {QStringLiteral("GRUPO"), g.name},
                            {QStringLiteral("NIVELACCESO"), g.accessLevel},
                            {QStringLiteral("VISIBLE"), 1}});
        // Owner 0, as user groups belong to no company or company group; the lookup below
        // therefore passes no owner.
        context.remember(QStringLiteral("GRUPOSUSUARIOS"), {id, 0, QString::fromLatin1(g.code)});
    }

    // Logins are plain ASCII: the server road passes them to the engine as its user names.
    struct User
    {
        const char *login;
        const char *group;
        // Stored as given: "ANTIGUO" is the one user with 0.
        int visible;
    };
    // Ids are drawn in this order, so moving an entry changes which id each login gets.
    const User users[] = {
        {"SYSDBA", "ADM", 1}, {"DEMO", "COM", 1}, {"ANA", "COM", 1},
        {"PEDRO", "ALM", 1},  {"ANTIGUO", "ALM", 0},
    };
    RowInserter userInsert(context, QStringLiteral("USUARIOS"),
                           {QStringLiteral("IDUSUARIOS"), QStringLiteral("USUARIO"),
                            QStringLiteral("VISIBLE"), QStringLiteral("GRUPOUSUARIOS")});
    for (const User &u : users) {
        const int id = context.nextId(QStringLiteral("USUARIOS"));
        userInsert.insert({{QStringLiteral("IDUSUARIOS"), id},
                           {QStringLiteral("USUARIO"), QString::fromLatin1(u.login)},
                           {QStringLiteral("VISIBLE"), u.visible},
                           {QStringLiteral("GRUPOUSUARIOS"),
                            context.idOf(QStringLiteral("GRUPOSUSUARIOS"), QString::fromLatin1(u.group))}});
        context.remember(QStringLiteral("USUARIOS"), {id, 0, QString::fromLatin1(u.login)});
    }
}
