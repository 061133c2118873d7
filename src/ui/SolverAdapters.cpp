/*
 * Connects the main window's distance table and progress bar to the solver's interfaces.
 * GridReader reads cells through the table model and shifts the solver's town numbers down by one.
 * GaugeProgress scales step counts into the bar's int range. Between reports it lets Qt process
 * events, so the window stays live and a stop flag set there reaches the search.
 */
#include "SolverAdapters.h"

#include "DistanceTableModel.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>

#include <limits>

GridReader::GridReader(const DistanceTableModel& table, QWidget* noticeParent)
    : m_table(table)
    , m_noticeParent(noticeParent)
{
}

int GridReader::townCount() const { return m_table.townCount(); }

std::string GridReader::cellText(int from, int to) const
{
    // Town numbers here start at 1 and model indices at 0, so the distance from town 1 to town 2
    // is cell (0, 1).
    return m_table.cellText(from - 1, to - 1).toStdString();
}

void GridReader::emptyCellsReplaced() const
{
    QMessageBox notice(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
        QStringLiteral("В таблице были пустые ячейки. Исправлены на 0"), QMessageBox::Ok,
        m_noticeParent);
    notice.setObjectName(QStringLiteral("emptyCellsNotice"));
    notice.exec();
}

namespace {
constexpr qint64 pumpIntervalMs = 50;
} // namespace

GaugeProgress::GaugeProgress(QProgressBar& gauge, EventPumping pumping, const bool& stopRequested)
    : m_gauge(gauge)
    , m_pumping(pumping)
    , m_stopRequested(stopRequested)
{
    m_sincePump.start();
}

void GaugeProgress::begin(std::uint64_t totalSteps)
{
    // The bar counts in int: very long searches count in units of several steps.
    constexpr auto intMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    m_totalSteps = totalSteps;
    // With 5 steps, 5 / intMax + 1 = 1 and the range is 0..5. With 3 * intMax steps there are 4
    // steps per unit, so the maximum stays within int. Zero steps give a range of 0..0.
    m_stepsPerUnit = totalSteps / intMax + 1;
    m_gauge.setRange(0, static_cast<int>(totalSteps / m_stepsPerUnit));
    m_gauge.setValue(0);
}

void GaugeProgress::show(std::uint64_t stepsDone)
{
    // The value is capped at the bar's maximum, and the bar is only touched when the shown value
    // changes.
    const int value = static_cast<int>(std::min<std::uint64_t>(
        stepsDone / m_stepsPerUnit, static_cast<std::uint64_t>(m_gauge.maximum())));
    if (value != m_gauge.value())
        m_gauge.setValue(value);
}

bool GaugeProgress::advance(std::uint64_t stepsDone)
{
    const bool pump
        = m_pumping == EventPumping::EveryReport || m_sincePump.hasExpired(pumpIntervalMs);
    // The last report always shows, so the bar ends full however the pacing fell.
    if (pump || stepsDone >= m_totalSteps)
        show(stepsDone);
    if (pump) {
        // A click or a window close handled here can set the stop flag that the return below
        // reads.
        QCoreApplication::processEvents();
        m_sincePump.restart();
    }
    // m_stopRequested is a reference to the window's flag, so its current value is read each time.
    return !m_stopRequested;
}
