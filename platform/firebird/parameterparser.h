#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace fb {

//! A statement whose ":Name" parameters were turned into "?" markers.
struct ParsedStatement
{
    QString sql;                  //!< text with "?" in place of each ":Name"
    QStringList names;            //!< distinct names, in order of first appearance
    std::vector<int> nameOfMarker; //!< for each "?" in order: index into names, -1 for a literal "?"
};

//! Finds ":Name" parameters outside quoted strings, quoted identifiers and comments.
ParsedStatement parseParameters(const QString &sql);

} // namespace fb
