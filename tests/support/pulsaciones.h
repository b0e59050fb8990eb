#pragma once

#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QWidget>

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
