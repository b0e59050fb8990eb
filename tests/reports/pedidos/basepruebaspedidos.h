#pragma once

#include "platform/firebird/attachment.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "reports/comun/consultalineas.h"
#include "tests/support/testdatabase.h"

#include <QStringList>

#include <memory>

//! A copy of the sample database for the order reports' statements: the test's own statements
//! run on it first, then the report's statements and the test's own readings of the same rows.
class BasePruebasPedidos
{
public:
    void preparar(const QStringList &sentencias = {})
    {
        m_db.reset();
        m_archivo = testdb::copyOfTemplate();
        if (!sentencias.isEmpty()) {
            fb::Attachment a;
            a.open(testdb::settingsFor(m_archivo, testdb::Road::Embedded));
            fb::Transaction tr(a, QStringLiteral("datos"));
            tr.start();
            for (const QString &sql : sentencias)
                a.executeImmediate(tr, sql);
            tr.commit();
        }
        m_db = testdb::openDatabase(m_archivo);
    }

    void cerrar() { m_db.reset(); }

    //! A report statement opened with its bound values.
    std::unique_ptr<data::IBQuery> abrir(const ConsultaLineas &c) const
    {
        auto q = std::make_unique<data::IBQuery>();
        q->setDatabase(m_db.get());
        c.aplicar(*q);
        q->open();
        return q;
    }

    //! A statement of the test's own.
    std::unique_ptr<data::IBQuery> leer(const QString &sql) const
    {
        auto q = std::make_unique<data::IBQuery>();
        q->setDatabase(m_db.get());
        q->setSql(sql);
        q->open();
        return q;
    }

private:
    QString m_archivo;
    std::unique_ptr<data::IBDatabase> m_db;
};
