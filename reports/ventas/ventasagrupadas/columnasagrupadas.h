#pragma once

#include <QStringList>

//! The columns of the grouped sales grid as designed: field, width in characters and title.
const QStringList &ColumnasAgrupadas();
