#pragma once

#include "platform/firebird/attachment.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "reports/comun/consultalineas.h"
#include "tests/support/testdatabase.h"

#include <QSet>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <memory>

//! A copy of the sample database for the statements of a sales report: rows changed first with
//! statements of the test's own, then the report's statements run on it (company 1 unless said)
//! next to the test's own reading of the same rows.
class BasePruebasVentas
{
public:
    //! A fresh copy of the template with the given statements run and committed on it, then
    //! opened as the program opens its database.
    void preparar(const QStringList &sentencias)
    {
        m_db.reset();
        m_archivo = testdb::copyOfTemplate();
        {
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

    //! A report statement opened with its bound values and the company.
    std::unique_ptr<data::IBQuery> abrir(const ConsultaLineas &c, int empresa = 1) const
    {
        auto q = std::make_unique<data::IBQuery>();
        q->setDatabase(m_db.get());
        c.aplicar(*q);
        q->setParam(QStringLiteral("ParEmpresa"), empresa);
        q->open();
        return q;
    }

    //! The whole numbers of a column over every row of a report statement.
    QSet<int> enteros(const ConsultaLineas &c, const char *campo, int empresa = 1) const
    {
        auto q = abrir(c, empresa);
        QSet<int> s;
        for (q->first(); !q->eof(); q->next())
            s.insert(q->fieldByName(QLatin1String(campo))->asInteger());
        return s;
    }

    //! The first column of every row of a statement of the test's own.
    QSet<int> enteros(const QString &sql) const
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        q.setSql(sql);
        q.open();
        QSet<int> s;
        for (q.first(); !q.eof(); q.next())
            s.insert(q.field(0)->asInteger());
        return s;
    }

    //! The one value of a statement of the test's own (0 for a null).
    double numero(const QString &sql) const
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        q.setSql(sql);
        q.open();
        return q.field(0)->asFloat();
    }

    //! The one text of a statement of the test's own (empty for a null).
    QString texto(const QString &sql) const
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        q.setSql(sql);
        q.open();
        return q.field(0)->asString();
    }

    //! A set of whole numbers as the tests compare it: sorted, joined by ",".
    static QString lista(const QSet<int> &s)
    {
        QList<int> l(s.begin(), s.end());
        std::sort(l.begin(), l.end());
        QStringList t;
        for (int i : l)
            t << QString::number(i);
        return t.join(QLatin1Char(','));
    }

private:
    QString m_archivo;
    std::unique_ptr<data::IBDatabase> m_db;
};
