#pragma once

// The windows' side of the solver seam: the distance grid read as a DistanceGrid and the gauge
// driven as a SearchProgress.

#include "UZadacha.h"

#include <QElapsedTimer>

class DistanceTableModel;
class QProgressBar;
class QWidget;

class GridReader : public UZadacha::DistanceGrid {
public:
    GridReader(const DistanceTableModel& table, QWidget* noticeParent);

    int townCount() const override;
    std::string cellText(int from, int to) const override;
    // The notice for empty cells: a plain box with one OK button.
    void emptyCellsReplaced() const override;

private:
    const DistanceTableModel& m_table;
    QWidget* m_noticeParent;
};

class GaugeProgress : public UZadacha::SearchProgress {
public:
    enum class EventPumping {
        EveryReport, // the ant colony: once per iteration
        Paced, // the exhaustive search: about every 50 ms
    };

    GaugeProgress(QProgressBar& gauge, EventPumping pumping, const bool& stopRequested);

    void begin(std::uint64_t totalSteps) override;
    bool advance(std::uint64_t stepsDone) override;

private:
    void show(std::uint64_t stepsDone);

    QProgressBar& m_gauge;
    EventPumping m_pumping;
    const bool& m_stopRequested;
    std::uint64_t m_totalSteps = 0;
    std::uint64_t m_stepsPerUnit = 1;
    QElapsedTimer m_sincePump;
};
