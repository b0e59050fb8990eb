#pragma once
// The statements a report ran, as it ran them, to be run again bare: each select a dataset
// opened (its text and parameter values), each procedure executed (its name and inputs) (plain statements, which
// keep their values to themselves, are not), recorded through the execute hook; run again through our
// Firebird layer, every row fetched and every column read, storing nothing.

#include "bench/comun/consultasbare.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/executehook.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibdataset.h"
#include "platform/sqldata/ibquery.h"
#include "platform/sqldata/ibstoredproc.h"
#include "platform/sqldata/ibtransaction.h"

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdio>

struct SentenciaGrabada
{
    QString texto;
    QList<QPair<QString, QVariant>> porNombre; // parameters bound by name
    QVariantList enOrden;                      // parameters bound by position (procedures)
    bool conParametros = true;                 // ":" marks parameters
    QPointer<data::IBDatabase> base;
    QPointer<data::IBTransaction> transaccion;
    bool procedimiento = false;
    qint64 instante = 0; // nanoseconds since the recorder was made, as the statement started
};

//! Records, while it lives and `activa` is set, what runs on the server.
class SentenciasGrabadas
{
public:
    QList<SentenciaGrabada> sentencias;
    bool activa = false;

    SentenciasGrabadas()
    {
        reloj.start();
        data::setExecuteHook([this](QObject &o) { grabar(o); });
    }
    ~SentenciasGrabadas() { data::setExecuteHook({}); }

    //! Seconds the report's first procedure ran, as it ran it: from its start to the start of the
    //! statement that followed it (its commit and what the report did between included), or to `fin`
    //! (nanoseconds on the recorder's clock) when it was the last; 0 without a procedure.
    double SegundosProcedimiento(qint64 fin) const
    {
        for (int i = 0; i < sentencias.size(); ++i) {
            if (sentencias[i].procedimiento)
                return ((i + 1 < sentencias.size() ? sentencias[i + 1].instante : fin) - sentencias[i].instante) / 1e9;
        }
        return 0;
    }
    qint64 Instante() const { return reloj.nsecsElapsed(); }

    //! Milliseconds to run every recorded statement again bare, in order; `filas` the rows read;
    //! `procedimientos`, when given, the milliseconds of the procedures among them.
    double EjecutarBare(qint64 &filas, double *procedimientos = nullptr) const
    {
        QElapsedTimer reloj;
        reloj.start();
        filas = 0;
        qint64 valores = 0;
        for (const SentenciaGrabada &s : sentencias) {
            if (!s.base || !s.transaccion)
                continue;
            fb::Transaction &tr = s.transaccion->transaction();
            if (!s.transaccion->inTransaction())
                s.transaccion->startTransaction();
            fb::Statement st(s.base->attachment());
            st.setParameterParsing(s.conParametros);
            st.prepare(tr, s.texto);
            for (const auto &[nombre, valor] : s.porNombre) {
                if (st.parameterNames().contains(nombre, Qt::CaseInsensitive))
                    st.setParameter(nombre, valor);
            }
            for (int i = 0; i < s.enOrden.size(); ++i)
                st.setParameter(i, s.enOrden[i]);
            QElapsedTimer unaSola;
            unaSola.start();
            st.execute(tr);
            if (st.isCursorOpen())
                LeerCursorBare(st, filas, valores);
            tr.commitRetaining();
            if (procedimientos && s.procedimiento)
                *procedimientos += unaSola.nsecsElapsed() / 1e6;
        }
        if (valores < 0)
            std::printf("%lld\n", static_cast<long long>(valores));
        return reloj.nsecsElapsed() / 1e6;
    }

private:
    void grabar(QObject &o)
    {
        if (!activa)
            return;
        SentenciaGrabada s;
        if (auto *ds = qobject_cast<data::IBCustomDataSet *>(&o)) {
            if (auto *q = qobject_cast<data::IBQuery *>(ds))
                s.texto = q->sqlText();
            else if (auto *d = qobject_cast<data::IBDataSet *>(ds))
                s.texto = d->selectSQL;
            else
                return;
            for (const QString &n : ds->paramNames())
                s.porNombre.append({n, ds->param(n)});
            s.base = ds->database();
            s.transaccion = ds->transaction();
        } else if (auto *p = qobject_cast<data::IBStoredProc *>(&o)) {
            QStringList marcas;
            for (const QString &n : p->inputNames()) {
                s.enOrden.append(p->param(n));
                marcas << QStringLiteral("?");
            }
            s.texto = QStringLiteral("EXECUTE PROCEDURE %1%2")
                          .arg(p->storedProcName,
                               marcas.isEmpty() ? QString() : QLatin1Char('(') + marcas.join(u',') + QLatin1Char(')'));
            s.base = p->database();
            s.transaccion = p->transaction();
            s.procedimiento = true;
        } else {
            return;
        }
        s.instante = reloj.nsecsElapsed();
        sentencias.append(s);
    }

    QElapsedTimer reloj;
};
