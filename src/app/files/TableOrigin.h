#pragma once

#include "ExampleTables.h"

#include <QString>

#include <optional>

// Where the table came from: the NAME of the file it was opened from, kept while the table is
// exactly as that file gave it, so a published instance knows its optimum.
class TableOrigin {
public:
    void opened(const QString& tableName) { m_name = tableName.trimmed(); }
    // Any change of a town, a name or a cell: the file's optimum no longer applies.
    void changed() { m_name.clear(); }

    // Empty once changed, or for a table not opened from a file.
    const QString& name() const { return m_name; }
    std::optional<qint64> knownOptimum() const
    {
        return m_name.isEmpty() ? std::nullopt : ExampleTables::knownOptimum(m_name);
    }

private:
    QString m_name;
};
