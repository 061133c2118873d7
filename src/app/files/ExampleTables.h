#pragma once

// The published TSPLIB instances built into the program, and the optima published for them.

#include <QList>
#include <QString>

#include <optional>

namespace ExampleTables {

struct Example {
    QString name; // the instance's NAME, as in its file
    QString path; // a resource path, opened as any table file is
    int townCount = 0;
    std::optional<qint64> optimum;
    QString optimalTourPath; // empty when none is built in
};

// Every built-in instance the table can hold, smallest first.
QList<Example> all();

// «berlin52 — 52 города, оптимум 7542».
QString menuText(const Example& example);

// The published optimal tour length of the instance with this NAME, if it is a known one. A
// table knows it only while it is exactly as that file gave it.
std::optional<qint64> knownOptimum(const QString& tableName);

} // namespace ExampleTables
