/*
 * Drives report saving end to end, from the comparison window and from the main window, and checks
 * the files written. The helper compare sets the comparison window's controls by object name and
 * waits for its batch to finish. Each test then queues a file name with
 * FileDialogs::setNextFileName before it clicks the report button or triggers the menu action, so
 * the dialog answers without a user. HTML reports are read back as text and searched for table
 * rows, inline svg charts and log lines. PDF reports are checked only by their header and by a
 * page count taken from the raw bytes.
 */
#include "UiTestSupport.h"

#include "app/comparison/ComparisonRun.h"
#include "app/comparison/ComparisonText.h"
#include "app/methods/SearchMethods.h"
#include "gui/ProgramSetup.h"
#include "gui/UMain.h"
#include "gui/comparison/ComparisonWindow.h"
#include "gui/dialogs/FileDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Filters as the save dialog offers them. Each test passes one with its file name, and comparing
// the filter to pdfFilter decides which file the test expects.
const QString htmlFilter = QStringLiteral("Страница HTML (*.html)");
const QString pdfFilter = QStringLiteral("Документ PDF (*.pdf)");

// A batch of the two exact methods over `perSize` random tables of 5 and of 6 towns.
ComparisonWindow* compare(TMain& main, int perSize)
{
    // Opens the comparison window through its menu action. The check state of each method row then
    // decides which methods run.
    trigger(main, "MmCompare");
    ComparisonWindow* window = main.comparison();
    auto* list = window->findChild<QListWidget*>(QStringLiteral("cmpMethods"));
    for (int k = 0; k < list->count(); ++k) {
        const QString name = list->item(k)->text();
        // A row is kept when its text begins with the menu text of branch and bound or Held-Karp,
        // so texts with anything appended still match. Every other row is unchecked.
        const bool exact = name.startsWith(SearchMethods::menuText(SearchMethod::BranchBound))
            || name.startsWith(SearchMethods::menuText(SearchMethod::HeldKarp));
        list->item(k)->setCheckState(exact ? Qt::Checked : Qt::Unchecked);
    }
    window->findChild<QCheckBox*>(QStringLiteral("cmpCurrentTable"))->setChecked(false);
    window->findChild<QCheckBox*>(QStringLiteral("cmpRandom"))->setChecked(true);
    // Two exact methods over sizes 5 and 6, with perSize tables each, give 2 * 2 * perSize rows:
    // the 4 and 4 * perSize the tests expect.
    window->findChild<QSpinBox*>(QStringLiteral("cmpSizeFrom"))->setValue(5);
    window->findChild<QSpinBox*>(QStringLiteral("cmpSizeTo"))->setValue(6);
    window->findChild<QSpinBox*>(QStringLiteral("cmpTablesPerSize"))->setValue(perSize);
    // The spy is attached before Start is clicked, so a batch that finishes inside click is still
    // caught. wait runs only when it was not.
    QSignalSpy finished(window->batch(), &ComparisonRun::finished);
    window->findChild<QPushButton*>(QStringLiteral("cmpStart"))->click();
    if (finished.isEmpty())
        finished.wait(120000);
    return window;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, which then fails the header checks
    // instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qsizetype pdfPages(const QByteArray& pdf)
{
    // Counts page objects in the raw PDF. The lookahead skips /Pages, the page-tree node, so a
    // one-page file counts 1, not 2. Latin-1 maps each byte to one character, so binary streams do
    // not disturb the match.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-z])"));
    return QString::fromLatin1(pdf).count(page);
}

} // namespace

// «Сохранить отчёт...» of the comparison and of the main window: one HTML page with its charts
// inline, or a PDF whose pages follow its content.
class ReportsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init()
    {
        // Drops the stored comparison settings, so choices saved by an earlier test do not change
        // the defaults that compare starts from.
        QSettings().remove(QStringLiteral("comparison"));
        // emplace destroys the previous temporary folder with its files and creates a new, empty
        // one.
        m_folder.emplace();
    }
    void comparisonPageHoldsTheRowsAndBothCharts();
    void longComparisonTakesMorePdfPages();
    void lastRunReportHoldsTheLogAndItsPictures_data();
    void lastRunReportHoldsTheLogAndItsPictures();
    void unwritableReportShowsTheErrorAndWritesNothing();

private:
    QString path(const QString& name) const { return m_folder->filePath(name); }
    // Optional so that init can replace it for each test. path dereferences it, so it is only
    // valid after init.
    std::optional<QTemporaryDir> m_folder;
};

void ReportsTest::comparisonPageHoldsTheRowsAndBothCharts()
{
    TMain main;
    ComparisonWindow* window = compare(main, 1);
    // One table per size for two methods and two sizes gives 4 rows.
    QCOMPARE(window->rows().size(), std::size_t(4));
    // The filter's extension is added to a bare name.
    FileDialogs::instance().setNextFileName(path(QStringLiteral("report")), htmlFilter);
    FIND_CHILD(report, QPushButton, window, "cmpReport");
    report->click();
    const QString html = QString::fromUtf8(readAll(path(QStringLiteral("report.html"))));
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    for (const Comparison::Row& row : window->rows()) {
        QString cells;
        // Rebuilds each expected row with the same ComparisonText::rowCells and escapes it. The
        // page must therefore hold each row as consecutive cells in that order.
        for (const QString& cell : ComparisonText::rowCells(window->plan(), row))
            cells += QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
        QVERIFY2(html.contains(cells), qPrintable(cells));
    }
    QVERIFY(html.contains(QStringLiteral("Ядер")));
    // Both charts inline, the gap chart too though exact methods have no gap to plot; the page
    // needs no other file.
    QCOMPARE(html.count(QStringLiteral("<svg")), 2);
    QVERIFY(html.contains(QStringLiteral("Время прогона")));
    // Drawn, though their tab was never shown: each has its axis.
    for (const QString& svg : html.split(QStringLiteral("<svg")).mid(1))
        QVERIFY(
            svg.left(svg.indexOf(QStringLiteral("</svg>"))).contains(QStringLiteral("Городов")));
    QVERIFY(!html.contains(QStringLiteral("<img")));
    QVERIFY(!html.contains(QStringLiteral("<?xml")));
    // Only report.html is in the folder, so the charts were not written as separate files.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList { "report.html" });
}

void ReportsTest::longComparisonTakesMorePdfPages()
{
    TMain main;
    qsizetype pages[2] = {};
    // A one-table batch and a forty-table batch run in the same main window, and each round
    // reopens the comparison through compare.
    for (const int perSize : { 1, 40 }) {
        ComparisonWindow* window = compare(main, perSize);
        QCOMPARE(window->rows().size(), std::size_t(4 * perSize));
        const QString name = QStringLiteral("report%1.pdf").arg(perSize);
        // A typed extension chooses the format whatever the filter.
        FileDialogs::instance().setNextFileName(path(name), htmlFilter);
        FIND_CHILD(report, QPushButton, window, "cmpReport");
        report->click();
        const QByteArray pdf = readAll(path(name));
        QVERIFY(pdf.startsWith("%PDF"));
        // pages[0] holds the count of the 4-row report and pages[1] that of the 160-row one.
        pages[perSize == 1 ? 0 : 1] = pdfPages(pdf);
        window->close();
    }
    QVERIFY2(pages[0] >= 1, qPrintable(QString::number(pages[0])));
    // 160 rows cannot share the few pages of 4.
    QVERIFY2(pages[1] >= pages[0] + 2,
        qPrintable(QStringLiteral("%1 and %2 pages").arg(pages[0]).arg(pages[1])));
}

void ReportsTest::lastRunReportHoldsTheLogAndItsPictures_data()
{
    QTest::addColumn<QString>("filter");
    // Each row saves the main window's report once with this filter. The bare name run then gets
    // that filter's extension.
    QTest::newRow("HTML") << htmlFilter;
    QTest::newRow("PDF") << pdfFilter;
}

void ReportsTest::lastRunReportHoldsTheLogAndItsPictures()
{
    QFETCH(QString, filter);
    TMain main;
    // Six towns with random distances, solved by the exhaustive search, give both a log and a
    // route to report.
    setTowns(main, townNames(6));
    trigger(main, "MmRandomize");
    solve(main, "MmFill");
    FileDialogs::instance().setNextFileName(path(QStringLiteral("run")), filter);
    trigger(main, "MmSaveReport");
    const bool pdf = filter == pdfFilter;
    const QByteArray bytes
        = readAll(path(pdf ? QStringLiteral("run.pdf") : QStringLiteral("run.html")));
    if (pdf) {
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(pdfPages(bytes) >= 1);
        // For PDF, only the header and at least one page are checked; the text is not searched.
        return;
    }
    const QString html = QString::fromUtf8(bytes);
    // Each log line must appear, escaped, somewhere in the page, whatever markup surrounds it.
    for (const QString& line : logLines(main))
        QVERIFY2(html.contains(line.toHtmlEscaped()), qPrintable(line));
    // The route and the convergence chart.
    QCOMPARE(html.count(QStringLiteral("<svg")), 2);
    QVERIFY(html.contains(QStringLiteral("<title>Маршрут</title>")));
    // Every town of the route is named in its picture.
    for (const QString& town : townNames(6))
        QVERIFY2(html.contains(QStringLiteral(">%1</text>").arg(town)), qPrintable(town));
}

void ReportsTest::unwritableReportShowsTheErrorAndWritesNothing()
{
    TMain main;
    ComparisonWindow* window = compare(main, 1);
    // The subfolder missing is never created, so the report file cannot be opened.
    const QString target = path(QStringLiteral("missing/report.html"));
    FileDialogs::instance().setNextFileName(target, htmlFilter);
    // Answers the expected error box with Ok and records its icon and text.
    ModalAnswer answer(QMessageBox::Ok);
    FIND_CHILD(report, QPushButton, window, "cmpReport");
    report->click();
    QVERIFY(answer.answered);
    QCOMPARE(answer.icon, QMessageBox::Critical);
    QVERIFY2(answer.text.contains(QDir::toNativeSeparators(target)), qPrintable(answer.text));
    // The temporary folder stays completely empty: neither the file nor the missing subfolder was
    // created.
    QVERIFY(QDir(m_folder->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // The failed save leaves the comparison's rows in place.
    QCOMPARE(window->rows().size(), std::size_t(4));
}

QTEST_MAIN(ReportsTest)
#include "ReportsTest.moc"
