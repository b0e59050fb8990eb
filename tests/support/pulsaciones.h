#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <utility>

// What a test does on a form as the user does it, and what it reads back as the user sees it.

//! A click on item `indice` of a radio group (any widget holding the group's buttons, in order).
inline void ElegirOpcion(QWidget *grupo, int indice)
{
    const QList<QRadioButton *> botones = grupo->findChildren<QRadioButton *>();
    QVERIFY(indice >= 0 && indice < botones.size());
    botones[indice]->click();
}

//! How many labels under `padre` show exactly `texto`.
inline int EtiquetasCon(const QWidget *padre, const QString &texto)
{
    int n = 0;
    for (const QLabel *l : padre->findChildren<QLabel *>())
        n += l->text() == texto;
    return n;
}

//! The texts among `textos` that the labels under `padre` show and the user sees, in the order
//! the labels are found.
inline QStringList EtiquetasVisiblesEntre(const QWidget *padre, const QStringList &textos)
{
    QStringList l;
    for (const QLabel *e : padre->findChildren<QLabel *>())
        if (e->isVisibleTo(padre->window()) && textos.contains(e->text()))
            l << e->text();
    return l;
}

//! The row and column of `w` in the grid `g` ({-1, -1} when the grid does not hold it).
inline std::pair<int, int> PosicionEnRejilla(const QGridLayout *g, QWidget *w)
{
    int fila = -1, columna = -1, filas = 0, columnas = 0;
    if (const int i = g->indexOf(w); i >= 0)
        g->getItemPosition(i, &fila, &columna, &filas, &columnas);
    return {fila, columna};
}
