#pragma once

#include "platform/firebird/attachment.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace data {
class IBDatabase;
}

//! Database files for tests. Each test works on its own file: the embedded engine lets one
//! process hold a file at a time, and tests must not see each other's rows.
namespace testdb {

enum class Road { Embedded, Server };

//! Password of the server's SYSDBA account (MIRANDEL_FB_PASSWORD, default "masterkey").
QString serverPassword();

//! A fresh folder (0700) inside the run's private folder, which is removed when the test
//! program ends. Run as root (as CI does), the folders belong to the server's account so that
//! the server road reaches them; nobody else can.
QString scratchFolder();

//! How to reach a database file by the given road (a bare path, or "localhost:<path>").
fb::ConnectionSettings settingsFor(const QString &file, Road road);

//! Copies the template database made at the start of the test run into a new file and returns
//! the file's path (MIRANDEL_TEMPLATE_DB names the template). Throws when the template is missing.
QString copyOfTemplate();

//! Creates an empty dialect-1 ISO8859_1 database file and returns its path.
QString createEmpty(Road road);

//! A login of the suite made for one test, as the program logs in: a row of USUARIOS (whose
//! trigger gives it the users' role) and, on the server road, a user of the server with a
//! password of its own, removed again when the object goes. On the embedded road the engine
//! takes the name without a password.
class Login
{
public:
    Login(const QString &file, Road road, const QString &name = QString());
    ~Login();
    Login(const Login &) = delete;
    Login &operator=(const Login &) = delete;
    const QString &name() const { return m_name; }
    //! How this login reaches the file by its road, with the users' role, as the program attaches.
    fb::ConnectionSettings settings() const;

private:
    QString m_file;
    Road m_road;
    QString m_name;
    QString m_password;
    bool m_serverUser = false;
};

//! Name of a road, for data rows.
const char *roadName(Road road);

//! The file opened on the embedded engine as the program opens its database: SYSDBA, ISO8859_1, and a
//! default transaction (read committed, record versions, no wait, commit-retaining by default) that
//! the database owns, already started.
std::unique_ptr<data::IBDatabase> openDatabase(const QString &file);

//! Every row of a select with its named values bound, each as a list of values, read in a
//! transaction of its own that is committed after.
QList<QVariantList> rows(fb::Attachment &db, const QString &sql, const QVariantMap &params = {});

} // namespace testdb
