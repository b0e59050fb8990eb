#pragma once

#include <QString>
#include <QStringList>

//! Word lists for sample names, with the accents and Windows-1252 letters real data carry.
namespace samplenames {

//! Spanish towns ("Peñíscola", "Logroño", "Ávila" ...).
const QStringList &places();
//! People's names ("José Núñez", "Begoña Ibáñez" ...).
const QStringList &people();

//! The n-th entry of a list (0-based); past its end the entries come again with a number, so
//! every n gives a different text: "Cádiz", ..., "Cádiz 2".
QString nth(const QStringList &list, int n);

//! A code of at least two digits: 1 gives "01".
QString code(int number);

} // namespace samplenames
