#pragma once
// The plans of the statements a report ran, read for a table that the server reads in full once
// for every row of the tables before it: in a nested-loop join ("JOIN (A …, B …)") every stream
// but the first is opened again for each row of the ones before, so "B NATURAL" there reads all of
// B per row (a missing index); the first stream, and the streams of a hash or merge join, are
// read once. A join nested in a repeated stream repeats with it, its first stream too.

#include "bench/comun/sentenciasgrabadas.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace planes {

//! The tables (as the plan names them, alias and all) read NATURAL in a stream that repeats per
//! row of another, in the order the plan names them; empty for a sound plan. `plan` is the text
//! the server gives, one "PLAN …" per line.
inline QStringList LecturasRepetidas(const QString &plan)
{
    // Tokens: names, and the three marks.
    QStringList t;
    static const QRegularExpression re(QStringLiteral("[A-Za-z0-9_$#\"]+|[(),]"));
    for (auto it = re.globalMatch(plan); it.hasNext();)
        t << it.next().captured(0);
    QStringList halladas;
    int i = 0;
    // One element of a list: a group (a keyword or nothing before "(") or a table read.
    std::function<void(bool)> elemento;
    auto lista = [&](bool repetida, bool esJoin) {
        // after "(": elements separated by ",", up to ")"
        bool primero = true;
        while (i < t.size() && t[i] != QLatin1String(")")) {
            elemento(repetida || (esJoin && !primero));
            primero = false;
            if (i < t.size() && t[i] == QLatin1String(","))
                ++i;
        }
        if (i < t.size())
            ++i; // ")"
    };
    elemento = [&](bool repetida) {
        if (i >= t.size())
            return;
        const QString &p = t[i];
        if (p == QLatin1String("(")) {
            ++i;
            lista(repetida, false);
            return;
        }
        static const QSet<QString> grupos{QStringLiteral("JOIN"), QStringLiteral("HASH"), QStringLiteral("MERGE"),
                                          QStringLiteral("SORT")};
        if (grupos.contains(p.toUpper()) && i + 1 < t.size() && t[i + 1] == QLatin1String("(")) {
            const bool join = p.compare(QLatin1String("JOIN"), Qt::CaseInsensitive) == 0;
            i += 2;
            lista(repetida, join);
            return;
        }
        // A table: its names up to NATURAL, INDEX (…) or ORDER name [INDEX (…)].
        QStringList nombres;
        while (i < t.size() && t[i] != QLatin1String(",") && t[i] != QLatin1String(")")) {
            const QString w = t[i].toUpper();
            if (w == QLatin1String("NATURAL")) {
                if (repetida)
                    halladas << nombres.join(QLatin1Char(' '));
                ++i;
            } else if (w == QLatin1String("INDEX")) {
                ++i;
                if (i < t.size() && t[i] == QLatin1String("(")) {
                    while (i < t.size() && t[i] != QLatin1String(")"))
                        ++i;
                    ++i;
                }
            } else if (w == QLatin1String("ORDER")) {
                i += 2;
            } else {
                nombres << t[i];
                ++i;
            }
        }
    };
    while (i < t.size()) {
        if (t[i].compare(QLatin1String("PLAN"), Qt::CaseInsensitive) == 0) {
            ++i;
            elemento(false);
        } else {
            ++i;
        }
    }
    return halladas;
}

//! Prepares each recorded select again (procedures are left out: their plans are their bodies')
//! and prints, for each plan with a table read in full per row, the listing, the table and the plan;
//! returns how many such statements it found.
inline int ComprobarPlanes(int listado, const QList<SentenciaGrabada> &sentencias)
{
    int malas = 0;
    QSet<QString> vistas;
    for (const SentenciaGrabada &s : sentencias) {
        if (s.procedimiento || !s.base || !s.transaccion || vistas.contains(s.texto))
            continue;
        vistas.insert(s.texto);
        fb::Transaction &tr = s.transaccion->transaction();
        if (!s.transaccion->inTransaction())
            s.transaccion->startTransaction();
        QString plan;
        try {
            fb::Statement st(s.base->attachment());
            st.setParameterParsing(s.conParametros);
            st.prepare(tr, s.texto);
            plan = st.plan();
        } catch (const fb::Error &e) {
            std::fprintf(stderr, "listing %d: plan not taken: %s\n", listado, qPrintable(e.message()));
            continue;
        }
        const QStringList tablas = LecturasRepetidas(plan);
        if (tablas.isEmpty())
            continue;
        ++malas;
        std::fprintf(stderr, "listing %d: %s read in full for every row of a join:\n%s\n%s\n", listado,
                     qPrintable(tablas.join(QStringLiteral(", "))), qPrintable(plan), qPrintable(s.texto));
    }
    return malas;
}

} // namespace planes
