/*
 * Serves fixed word lists and turns a running number into a name or a short code, so the same
 * number gives the same text on each call.
 */
#include "db/sample/samplenames.h"

namespace samplenames {

const QStringList &places()
{
    static const QStringList list = {
        QStringLiteral("Peñíscola"), QStringLiteral("Cádiz"),     QStringLiteral("Logroño"),
        QStringLiteral("Ávila"),     QStringLiteral("Málaga"),    QStringLiteral("Jaén"),
        QStringLiteral("Castellón"), QStringLiteral("A Coruña"),  QStringLiteral("León"),
        QStringLiteral("Córdoba"),   QStringLiteral("Alcañiz"),   QStringLiteral("Úbeda"),
        QStringLiteral("Almería"),   QStringLiteral("Cáceres"),   QStringLiteral("Écija"),
        QStringLiteral("Requena"),
    };
    return list;
}

const QStringList &people()
{
    static const QStringList list = {
        QStringLiteral("José Núñez"),      QStringLiteral("María Peña"),
        QStringLiteral("Íñigo Martínez"),  QStringLiteral("Begoña Ibáñez"),
        QStringLiteral("Ramón Muñoz"),     QStringLiteral("Sofía Cañete"),
        QStringLiteral("Joaquín Ortuño"),  QStringLiteral("Nuria Yáñez"),
        QStringLiteral("Ángel Briñas"),    QStringLiteral("Lucía Zúñiga"),
        QStringLiteral("Raúl Ordóñez"),    QStringLiteral("Inés Gallardo"),
    };
    return list;
}

// The remainder picks the entry and the quotient the suffix: with the 16 places, n = 17 gives
// entry 1 and 17 / 16 + 1 = 2, so "Cádiz 2". The list must not be empty and n must not be
// negative. Adding an entry shifts the names of later numbers.
QString nth(const QStringList &list, int n)
{
    const int size = int(list.size());
    const QString base = list.at(n % size);
    return n < size ? base : base + QLatin1Char(' ') + QString::number(n / size + 1);
}

QString code(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace samplenames
