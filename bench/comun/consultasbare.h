#pragma once
// The statements of a report's queries run bare through our Firebird layer: prepared, executed
// with the queries' parameters and every column of every row read, in the queries' own
// transaction, as a dataset would read them but storing nothing.

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"
#include "platform/sqldata/ibquery.h"

#include <QElapsedTimer>
#include <QList>

#include <cstdio>

//! Reads every column of every row of an executed statement's open cursor, as a dataset would
//! read them but storing nothing, and closes it; counts the rows into `filas` and the non-null
//! values into `valores`.
inline void LeerCursorBare(fb::Statement &st, qint64 &filas, qint64 &valores)
{
    const int columnas = st.columnCount();
    while (st.fetch()) {
        for (int c = 0; c < columnas; ++c)
            valores += st.value(c).isNull() ? 0 : 1;
        ++filas;
    }
    st.closeCursor();
}

//! Milliseconds to fetch every row of the queries' statements; `filas` the rows read.
inline double FetchBare(data::IBDatabase &db, const QList<data::IBQuery *> &consultas, qint64 &filas)
{
    QElapsedTimer reloj;
    reloj.start();
    fb::Transaction &tr = consultas.first()->transaction()->transaction();
    filas = 0;
    qint64 valores = 0;
    for (data::IBQuery *q : consultas) {
        fb::Statement st(db.attachment());
        st.prepare(tr, q->sqlText());
        for (const QString &n : st.parameterNames())
            st.setParameter(n, q->param(n));
        st.execute(tr);
        LeerCursorBare(st, filas, valores);
    }
    tr.commitRetaining();
    if (valores < 0)
        std::printf("%lld\n", static_cast<long long>(valores));
    return reloj.nsecsElapsed() / 1e6;
}
