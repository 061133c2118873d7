/*
 * Checks the examples menu of the main window against ExampleTables::all: each entry's text and
 * place, and the town count and known optimum of the table it opens. Where an example gives an
 * optimal tour file, the tour is also measured on the opened table. The other tests show that an
 * edit, a new set of towns or a randomised table drops the known optimum. They also show that the
 * status line and the convergence chart compare a run's length with the optimum only while one is
 * known. Each test builds its own TMain and reads results back through the window's accessors and
 * named child widgets.
 */
#include "UiTestSupport.h"

#include "app/files/ExampleTables.h"
#include "app/files/TextFiles.h"
#include "app/run/RunStatus.h"
#include "app/texts/NumberText.h"
#include "formats/TableFile.h"
#include "gui/UMain.h"
#include "gui/dialogs/AntSettings.h"
#include "gui/pictures/ConvergenceChart.h"
#include "gui/pictures/RunPictures.h"
#include "gui/table/DistanceTableModel.h"

#include <QApplication>
#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace {

// Gives an empty string when no label named statusText exists, so a missing label fails the
// caller's contains check instead of dereferencing null.
QString status(TMain& main)
{
    auto* label = findNamed<QLabel>(&main, "statusText");
    return label ? label->text() : QString();
}

// The length of a tour file's tour on the table.
qint64 tourLength(const DistanceTableModel& table, const QString& tourPath)
{
    const QByteArray bytes = TextFiles::readBytes(tourPath, QStringLiteral("%1 %2"));
    // Tour entries count towns from 1, so each is lowered by 1 to index the table. The modulo
    // closes the tour: for the tour 1 3 2 the sum takes cells (0,2), (2,1) and (1,0). An empty
    // tour gives 0.
    const std::vector<std::int32_t> tour = UZadacha::ReadTsplibTour(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    qint64 length = 0;
    for (std::size_t k = 0; k < tour.size(); ++k)
        length += table.cellText(tour[k] - 1, tour[(k + 1) % tour.size()] - 1).toLongLong();
    return length;
}

} // namespace

class ExamplesTest : public WindowTestCase {
    Q_OBJECT

public:
    ExamplesTest()
        : WindowTestCase(Settings::ClearedEachTest)
    {
    }

private slots:
    void everyExampleOpensWithItsOptimum();
    void aChangedTableForgetsItsOptimum();
    void statusGivesTheGapToTheOptimum();
};

void ExamplesTest::everyExampleOpensWithItsOptimum()
{
    TMain main;
    FIND_CHILD(menu, QMenu, &main, "MmExamples");
    const QList<ExampleTables::Example> examples = ExampleTables::all();
    // The count is compared first so that indexing the actions by the example's position in the
    // loop stays in range; entry k of the menu must be example k.
    QCOMPARE(menu->actions().size(), examples.size());
    QVERIFY(examples.size() >= 16);
    FIND_CHILD(berlin, QAction, menu, "MmExample_berlin52");
    QCOMPARE(berlin->text(), QStringLiteral("berlin52 — 52 города, оптимум 7542"));
    // The largest published examples fit the table and come last, with their optimal tours.
    FIND_CHILD(largest, QAction, menu, "MmExample_pr2392");
    QCOMPARE(largest->text(), QStringLiteral("pr2392 — 2392 города, оптимум 378032"));
    QCOMPARE(menu->actions().back(), largest);
    QVERIFY(!examples.back().optimalTourPath.isEmpty());
    FIND_CHILD(thousand, QAction, menu, "MmExample_pr1002");
    // Only the lookup matters for pr1002; the cast keeps the otherwise unused pointer from drawing
    // a warning.
    static_cast<void>(thousand);

    for (qsizetype k = 0; k < examples.size(); ++k) {
        const ExampleTables::Example& example = examples[k];
        QAction* item = menu->actions()[k];
        QCOMPARE(item->text(), ExampleTables::menuText(example));
        // Marks the previous example's table unmodified, so the next trigger opens its table as a
        // fresh one rather than over an edited one.
        main.distanceTable()->setModified(false);
        item->trigger();
        QCOMPARE(main.distanceTable()->townCount(), example.townCount);
        // Checks that the optional holds a value before the dereference below, and names the
        // failing example in the message.
        QVERIFY2(example.optimum, qPrintable(example.name));
        QCOMPARE(main.knownOptimum(), example.optimum);
        // The published optimal tour measures the published optimum on the table as opened.
        if (!example.optimalTourPath.isEmpty())
            QCOMPARE(tourLength(*main.distanceTable(), example.optimalTourPath), *example.optimum);
    }
    // The examples open as files do, but do not crowd the recent files.
    QVERIFY(!isEnabled(&main, "MmRecentTables"));
}

void ExamplesTest::aChangedTableForgetsItsOptimum()
{
    TMain main;
    // A file of its own with a known NAME knows the optimum too.
    main.distanceTable()->setModified(false);
    // The file is opened by path rather than from the menu, so the optimum can only come from the
    // NAME inside it.
    main.openTableFile(QStringLiteral(KOMMI_TEST_DATA_DIR "/tsplib/berlin52.tsp"));
    QCOMPARE(main.knownOptimum(), std::optional<qint64>(7542));
    DistanceTableModel& table = *main.distanceTable();
    // Changing one off-diagonal cell to a new value is enough to drop the optimum.
    table.setData(table.index(0, 1), QStringLiteral("1"));
    QCOMPARE(main.knownOptimum(), std::nullopt);
    // Cleared so that triggering the example meets the table as unmodified, as in the menu test.
    table.setModified(false);
    trigger(main, "MmExample_gr17");
    QCOMPARE(main.knownOptimum(), std::optional<qint64>(2085));
    // Seventeen towns keep the size of gr17, so the optimum is dropped by the change itself, not
    // by a size mismatch.
    setTowns(main, townNames(17));
    QCOMPARE(main.knownOptimum(), std::nullopt);
    // A table typed in has no NAME.
    trigger(main, "MmRandomize");
    QCOMPARE(main.knownOptimum(), std::nullopt);
}

void ExamplesTest::statusGivesTheGapToTheOptimum()
{
    TMain main;
    // A fixed seed keeps the colony run below repeatable between test runs.
    main.setRandomSeed(5);
    trigger(main, "MmExample_burma14");
    solve(main, "MmHeldKarp");
    // Built with NumberText::grouped so the digit grouping matches the status line's; 3323 is the
    // burma14 optimum that Held-Karp must reach exactly.
    const QString exact = QStringLiteral("длина ") + NumberText::grouped(qint64(3323))
        + QStringLiteral(", равна оптимуму ") + NumberText::grouped(qint64(3323));
    QVERIFY2(status(main).contains(exact), qPrintable(status(main)));

    // A short colony run: its length against the optimum, and the optimum's line on its chart.
    UZadacha::AntColonyOptions quick;
    // One iteration per town keeps the colony run short; the options are saved through AntSettings
    // before MmMura is triggered.
    quick.iterationsPerTown = 1;
    AntSettings::saveAntOptions(quick);
    solve(main, "MmMura");
    // The length may be grouped with spaces or no-break spaces, so the capture allows both; for "3
    // 323" the removals below leave 3323.
    static const QRegularExpression lengthText(QStringLiteral("длина ([0-9\u00a0 ]+), "));
    const QRegularExpressionMatch match = lengthText.match(status(main));
    QVERIFY2(match.hasMatch(), qPrintable(status(main)));
    const qint64 length = match.captured(1).remove(u'\u00a0').remove(u' ').toLongLong();
    // No tour can be shorter than the optimum, so a smaller length means the status line was
    // misread.
    QVERIFY(length >= 3323);
    // The comparison text must sit between ", " and "," exactly as RunStatus::comparedWithOptimum
    // renders it for this length.
    QVERIFY2(status(main).contains(
                 QStringLiteral(", ") + RunStatus::comparedWithOptimum(length, 3323) + u','),
        qPrintable(status(main)));
    QChart* chart = main.pictures()->convergenceChart()->chart();
    QLineSeries* optimum = nullptr;
    // The optimum's line is found by its object name, so other series on the chart do not matter;
    // its first point must lie at the optimum's height.
    for (QAbstractSeries* series : chart->series()) {
        if (series->objectName() == QStringLiteral("optimum"))
            optimum = qobject_cast<QLineSeries*>(series);
    }
    QVERIFY(optimum);
    QVERIFY(optimum->count() > 0);
    QCOMPARE(optimum->at(0).y(), 3323.0);

    // Changed, the table no longer compares.
    trigger(main, "MmRandomize");
    solve(main, "MmHeldKarp");
    QVERIFY2(!status(main).contains(QStringLiteral("оптимум")), qPrintable(status(main)));
}

QTEST_MAIN(ExamplesTest)
#include "ExamplesTest.moc"
