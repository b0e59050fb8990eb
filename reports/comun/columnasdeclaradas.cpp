/*
 * Reads tab-separated lists from the application's resources and keeps them in memory by resource
 * path. Both pair functions go through ColumnasDeclaradas(), so they share its cache and its
 * skipping of blank and "#" lines. They build their pairs anew on each call, while the list itself
 * is handed out by reference.
 */
#include "reports/comun/columnasdeclaradas.h"

#include <QFile>
#include <QMutex>

#include <map>

const QStringList &ColumnasDeclaradas(const QString &informe, const QString &lista)
{
    static QMutex cerrojo;
    // A node of a std::map stays where it is while others are added: the references handed out last.
    static std::map<QString, QStringList> leidas;
    const QString recurso = QStringLiteral(":/columnas/%1/%2.tsv").arg(informe, lista);
    // Held until the return, file reading included, so two threads cannot load the same list or
    // change the map at once.
    QMutexLocker bloqueo(&cerrojo);
    auto it = leidas.find(recurso);
    if (it != leidas.end())
        return it->second;
    QStringList columnas;
    QFile f(recurso);
    if (f.open(QIODevice::ReadOnly)) {
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n');
        for (QString linea : lineas) {
            if (linea.endsWith(u'\r'))
                linea.chop(1);
            if (linea.trimmed().isEmpty() || linea.startsWith(u'#'))
                continue;
            columnas << linea;
        }
    }
    // A resource that could not be opened is kept as an empty list too, and is not tried again.
    return leidas.emplace(recurso, std::move(columnas)).first->second;
}

QList<QPair<QString, QString>> ParesDeclaradosEnOrden(const QString &informe, const QString &lista)
{
    QList<QPair<QString, QString>> pares;
    for (const QString &linea : ColumnasDeclaradas(informe, lista)) {
        const qsizetype tab = linea.indexOf(u'\t');
        // A tab at position 0 means an empty key, skipped as well. Of three columns A, B and C,
        // the pair is A and B.
        if (tab > 0)
            pares.append({linea.left(tab), linea.mid(tab + 1).section(u'\t', 0, 0)});
    }
    return pares;
}

QHash<QString, QString> ParesDeclarados(const QString &informe, const QString &lista)
{
    QHash<QString, QString> pares;
    // Inserting replaces, so a repeated key ends up with its last value.
    for (const auto &[clave, valor] : ParesDeclaradosEnOrden(informe, lista))
        pares.insert(clave, valor);
    return pares;
}
