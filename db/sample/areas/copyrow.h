#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class SampleContext;

//! Copies the rows of a table that a condition picks into new ones: every column as it stands
//! but those given, whose values are expressions over the copied row and the bound values.
void copyRows(SampleContext &context, const QString &table, const QMap<QString, QString> &changes, const QString &where,
              const std::vector<std::pair<QString, QVariant>> &values);
