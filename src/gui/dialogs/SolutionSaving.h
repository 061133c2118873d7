#pragma once

#include "SearchMethods.h"
#include "UZadacha.h"

#include <QCoreApplication>
#include <QStringList>

#include <optional>

class QWidget;

// «Сохранить решение...»: the last run's solution step by step, as HTML or PDF. The run is done
// again on the table it had, with its steps watched, so the document shows what the run did.
class SolutionSaving {
    Q_DECLARE_TR_FUNCTIONS(SolutionSaving)

public:
    // The run that just started: its settings and a copy of its matrix.
    void runStarted(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances,
        const QStringList& townNames);
    // Whether the last run's solution can be written: a method that has one, a table it takes.
    bool available() const;
    // Asks for the file name, adding the chosen filter's extension to a bare one, and writes
    // the document; a failure is shown in the usual box and writes nothing.
    void askAndSave(QWidget* parent) const;

private:
    struct Source {
        SearchSettings settings;
        UZadacha::TDynamicMasNN distances;
        QStringList townNames;
    };
    std::optional<Source> m_last;
};
