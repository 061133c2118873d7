#pragma once

#include "ComparisonCharts.h"
#include "app/comparison/Comparison.h"
#include "gui/UiTexts.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class ComparisonRun;
class DistanceTableModel;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTimer;

// «Сравнение методов»: the chosen methods on the current table, on table files or on random
// tables, run one at a time on a worker thread; the results as a sortable table, as CSV and as
// charts. Its choices are kept between starts.
class ComparisonWindow : public QWidget {
    Q_OBJECT

public:
    ComparisonWindow(QWidget* parent, const DistanceTableModel& table);
    ~ComparisonWindow() override;

    // Off while the main window runs a search.
    void setStartAllowed(bool allowed);
    bool isRunning() const;
    // Adds a table file to the list, as «Добавить файл...» does.
    void addTableFile(const QString& path);
    // The file the main window's table came from, which names it in the batch; none: «текущая
    // таблица».
    void setCurrentTableFile(const QString& path) { m_currentTableFile = path; }

    ComparisonRun* batch() const { return m_batch; }
    const Comparison::Plan& plan() const { return m_plan; }
    const std::vector<Comparison::Run>& runs() const { return m_runs; }
    const std::vector<Comparison::Row>& rows() const { return m_rows; }
    const ComparisonCharts& charts() const { return m_charts; }

public slots:
    void start();
    void stop();

signals:
    // Lines for the main window's log.
    void logLines(const QStringList& lines);
    // A batch began or ended: the commands that change the table wait meanwhile.
    void runningChanged(bool running);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Every text again, in the language now chosen.
    void retranslate();
    void showMethodNames();
    // The line over the results, kept so that it can be said again in another language.
    void showCurrentRun(std::function<QString()> text);
    void createControls();
    // The parts of the controls: the boxes on the left, the tabs of results and charts.
    QGroupBox* createMethodsBox();
    QGroupBox* createTablesBox();
    QGroupBox* createRunsBox();
    QTabWidget* createResultTabs();
    void connectSignals();
    void loadChoices();
    void saveChoices() const;
    void addMethod(const SearchSettings& settings, bool checked);
    void addAntColony();
    // «Параметры...»: the chosen entry's options, in the methods' settings dialog.
    void editMethodOptions();
    void removeMethod();
    void askForTableFile();
    void updateButtons();
    Comparison::Plan makePlan() const;
    void recordRun(const Comparison::Run& run);
    void refreshResults();
    void showRunStarting(int table, int entry, int number);
    void finishBatch(bool complete);
    void showResults();
    void copyResults();
    void saveResults();
    // «Открыть результаты...»: a whole or merged batch's CSV, summed up and drawn as a run here.
    void openResults();
    void saveChart(QChartView* view);

    const DistanceTableModel& m_table;
    ComparisonRun* m_batch;
    // Each list item's settings, by the item's data.
    std::vector<SearchSettings> m_methodSettings;

    QListWidget* m_methods;
    QPushButton* m_addAnt;
    QPushButton* m_antSettings;
    QPushButton* m_removeMethod;
    QCheckBox* m_currentTable;
    QListWidget* m_files;
    QPushButton* m_addFile;
    QPushButton* m_removeFile;
    QCheckBox* m_random;
    QSpinBox* m_sizeFrom;
    QSpinBox* m_sizeTo;
    QSpinBox* m_tablesPerSize;
    QCheckBox* m_symmetric;
    QSpinBox* m_distanceFrom;
    QSpinBox* m_distanceTo;
    QSpinBox* m_seed;
    QSpinBox* m_repeats;
    QDoubleSpinBox* m_timeLimit;
    QPushButton* m_start;
    QPushButton* m_stop;
    QProgressBar* m_progress;
    QLabel* m_currentRun;
    QTableView* m_results;
    QStandardItemModel* m_resultsModel;
    QPushButton* m_copy;
    QPushButton* m_save;
    QPushButton* m_openResults;
    ComparisonCharts m_charts;
    QPushButton* m_saveTimeChart;
    QPushButton* m_saveGapChart;
    QTimer* m_refresh;

    bool m_startAllowed = true;
    Comparison::Plan m_plan;
    std::vector<Comparison::Run> m_runs;
    std::vector<Comparison::Row> m_rows;
    QElapsedTimer m_batchTime;
    QString m_currentTableFile;
    UiTexts m_texts { staticMetaObject };
    std::function<QString()> m_currentRunText;
    // Whether the batch's first table is the current one with no file: «текущая таблица».
    bool m_planHasUnnamedTable = false;
};
