#pragma once

#include "app/methods/SearchMethods.h"
#include "solver/UZadacha.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class WorksheetTask;

// «Сохранить решение...»: the last run's solution step by step, as HTML or PDF. The run is done
// again on the table it had, with its steps watched, so the document shows what the run did;
// that run and the writing go on a worker thread while the window goes on.
class SolutionSaving {
    Q_DECLARE_TR_FUNCTIONS(SolutionSaving)

public:
    // `working` is told, on the window's thread, when the writing begins and when it ends.
    SolutionSaving(QWidget* window, std::function<void(bool writing)> working);
    ~SolutionSaving();

    // The run that just started: its settings and a copy of its matrix.
    void runStarted(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances,
        const QStringList& townNames);
    // Whether the last run's solution can be written: a method that has one, a table it takes.
    bool available() const;
    bool isWriting() const;
    // Asks for the file name, adding the chosen filter's extension to a bare one, and starts
    // writing the document; a failure is shown in the usual box and writes nothing.
    void askAndSave();
    // A stopped writing leaves no file.
    void requestStop();
    // Stops the writing going on and waits for it, as the window closes.
    void stopAndWait();

private:
    struct Source {
        SearchSettings settings;
        UZadacha::TDynamicMasNN distances;
        QStringList townNames;
    };
    QWidget* m_window;
    std::function<void(bool)> m_working;
    std::optional<Source> m_last;
    std::unique_ptr<WorksheetTask> m_task;
};
