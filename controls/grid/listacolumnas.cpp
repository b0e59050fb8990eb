/*
 * Works on grid column entries held as one tab-separated string: name, width, title, read-only
 * flag and sometimes a fifth part. The functions keep no state; they read a part, return a changed
 * copy, or convert between an entry and an ini key and value.
 */
#include "controls/grid/listacolumnas.h"

namespace listacolumnas {

namespace {
const QChar kTab = u'\t';
}

QString parte(const QString &entrada, int n)
{
    return entrada.section(kTab, n, n);
}

int ancho(const QString &entrada)
{
    bool ok = false;
    const int w = parte(entrada, 1).trimmed().toInt(&ok);
    // 0 means no usable width: missing, not a number, below 1 or above kAnchoMaximo.
    return ok && w >= 1 && w <= kAnchoMaximo ? w : 0;
}

QString tituloMostrado(const QString &titulo)
{
    if (!titulo.contains(u'~'))
        return titulo;
    // "Fecha ~ alta" becomes two lines, "Fecha" and "alta", without the spaces around the mark.
    QStringList lineas = titulo.split(u'~');
    for (QString &l : lineas)
        l = l.trimmed();
    return lineas.join(u'\n');
}

bool soloLectura(const QString &entrada)
{
    return parte(entrada, 3).compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

QString conAncho(const QString &entrada, int ancho)
{
    QStringList partes = entrada.split(kTab);
    // An entry holding just a name gains an empty width part, so that index 1 exists below.
    while (partes.size() < 2)
        partes.append(QString());
    partes[1] = QString::number(ancho);
    return partes.join(kTab);
}

QString valorIni(const QString &entrada, const QString &delimitador)
{
    const QStringList partes = entrada.split(kTab);
    const QString w = partes.value(1);
    const QString t = partes.value(2);
    // Fewer than four parts: the flag is written as "F"; an empty fourth part stays empty.
    const QString flag = partes.size() < 4 ? QStringLiteral("F") : partes[3];
    // The name is left out, as it serves as the ini key: with ";" as delimiter, name, "10" and
    // "Total" give "10;Total;F".
    QString valor = w + delimitador + t + delimitador + flag;
    if (partes.size() == 5 && !partes[4].isEmpty())
        valor += delimitador + partes[4];
    return valor;
}

std::optional<QString> entradaDeIni(const QString &clave, const QString &valor, const QString &delimitador)
{
    // A value without the delimiter is not taken as a column, and the caller gets no entry.
    if (delimitador.isEmpty() || !valor.contains(delimitador))
        return std::nullopt;
    QString v = valor;
    v.replace(delimitador, QString(kTab));
    return clave + kTab + v;
}

QString cambiarTitulo(const QString &entrada, const QString &nuevoTitulo)
{
    const qsizetype t1 = entrada.indexOf(kTab);
    // -1 marks a missing tab; without a second one the width runs to the end of the entry.
    const qsizetype t2 = t1 < 0 ? -1 : entrada.indexOf(kTab, t1 + 1);
    const QString nombre = t1 < 0 ? entrada : entrada.left(t1);
    const QString w = t1 < 0 ? QString() : (t2 < 0 ? entrada.mid(t1 + 1) : entrada.mid(t1 + 1, t2 - t1 - 1));
    const QString ultimo = entrada.isEmpty() ? QString() : entrada.right(1);
    return nombre + kTab + w + kTab + nuevoTitulo + kTab + ultimo;
}

int buscarCampo(const QStringList &lista, const QString &nombre)
{
    // The first match wins when a name is repeated, ignoring case.
    for (int i = 0; i < lista.size(); ++i) {
        if (campo(lista[i]).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace listacolumnas
