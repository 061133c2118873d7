/*
 * Checks saving a run's solution and writing sets of variants from the main window. The save
 * command is offered only after some runs, writes HTML or PDF on a worker thread while run
 * commands are locked, shows a critical box for a path it cannot write, and window close waits for
 * it. The variants dialog writes three files per variant, asks before replacing existing files,
 * can be stopped partway with its count matching the files on disk, and shows no Cyrillic text in
 * English. Each test's init gives a new folder, and file names reach dialogs through FileDialogs
 * before the command.
 */
#include "UiTestSupport.h"
#include "app/texts/UiLanguage.h"
#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/VariantsDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// Gives an empty array when the file cannot be read, so prefix checks on it fail.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Saves the last run's solution and waits for the writing, which goes on a worker thread: the
// run commands and the command itself stay locked until it ends.
void saveSolution(TMain& main)
{
    trigger(main, "MmSaveSolution");
    // Checked right after the trigger, while the writing still holds the commands; the wait allows
    // up to two minutes.
    QVERIFY(!isEnabled(&main, "MmSaveSolution"));
    QVERIFY(!isEnabled(&main, "MmLittle"));
    QTRY_VERIFY_WITH_TIMEOUT(isEnabled(&main, "MmLittle"), 120000);
}

// Closes a modal dialog when the test's checks in it end, passed or not.
struct RejectAtEnd {
    // Rejected on every exit from the scope, including an early return from a failed check, so the
    // modal loop always ends.
    QDialog* dialog;
    ~RejectAtEnd() { dialog->reject(); }
};

// Passed with a bare file name, the filter decides the extension that is added.
const QString htmlFilter = QStringLiteral("Страница HTML (*.html)");
const QString pdfFilter = QStringLiteral("Документ PDF (*.pdf)");

} // namespace

// «Сохранить решение...» and «Варианты заданий...» in the main window.
class WorksheetsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init() { m_folder.emplace(); }

    void saveSolutionFollowsTheLastRun_data();
    void saveSolutionFollowsTheLastRun();
    void unwritableSolutionWritesNothing();
    void closingTheWindowWaitsForTheSolution();
    void variantsDialogWritesTheSetAndAsksBeforeOverwriting();
    void variantsDialogStaysResponsiveAndStops();
    void variantsDialogSpeaksEnglish();

private:
    QString path(const QString& name) const { return m_folder->filePath(name); }
    std::optional<QTemporaryDir> m_folder;
};

// Five rows: Little's method and branch and bound offer the save, exhaustive search offers it at 7
// towns but not at 8, and nearest neighbour does not offer it.
void WorksheetsTest::saveSolutionFollowsTheLastRun_data()
{
    QTest::addColumn<int>("towns");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<bool>("available");
    QTest::newRow("Little's method") << 6 << QByteArray("MmLittle") << true;
    QTest::newRow("branch and bound") << 6 << QByteArray("MmBranchBound") << true;
    QTest::newRow("exhaustive search, 7 towns") << 7 << QByteArray("MmFill") << true;
    QTest::newRow("exhaustive search, 8 towns") << 8 << QByteArray("MmFill") << false;
    QTest::newRow("nearest neighbour") << 6 << QByteArray("MmNearest") << false;
}

void WorksheetsTest::saveSolutionFollowsTheLastRun()
{
    QFETCH(int, towns);
    QFETCH(QByteArray, action);
    QFETCH(bool, available);
    TMain main;
    // Disabled before any run.
    QVERIFY(!isEnabled(&main, "MmSaveSolution"));
    // Seed 5 makes the table, and so the solution, the same each time.
    setRandomTable(main, towns, 5);
    solve(main, action.constData());
    QCOMPARE(isEnabled(&main, "MmSaveSolution"), available);
    if (!available)
        return;
    // A bare name takes the chosen filter's extension.
    FileDialogs::instance().setNextFileName(path(QStringLiteral("solution")), htmlFilter);
    saveSolution(main);
    QVERIFY(isEnabled(&main, "MmSaveSolution"));
    // The bare name "solution" with the HTML filter becomes solution.html.
    const QString html = QString::fromUtf8(readAll(path(QStringLiteral("solution.html"))));
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    const QStringList log = logLines(main);
    // The report's lines after its first, with their times: the document's run has its own.
    QVERIFY2(html.contains(log[1].toHtmlEscaped()), qPrintable(log[1]));
    QVERIFY2(html.contains(log[2].toHtmlEscaped()), qPrintable(log[2]));
    FileDialogs::instance().setNextFileName(path(QStringLiteral("solution")), pdfFilter);
    saveSolution(main);
    // A PDF file begins with the bytes %PDF-.
    QVERIFY(readAll(path(QStringLiteral("solution.pdf"))).startsWith("%PDF-"));
}

void WorksheetsTest::unwritableSolutionWritesNothing()
{
    TMain main;
    setRandomTable(main, 5, 3);
    solve(main, "MmLittle");
    // The subfolder does not exist, so the write fails.
    FileDialogs::instance().setNextFileName(path(QStringLiteral("missing/s.html")), htmlFilter);
    ModalAnswer error(QMessageBox::Ok);
    saveSolution(main);
    // The error box comes from the worker's result, so the check waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(error.answered, 120000);
    QCOMPARE(error.icon, QMessageBox::Critical);
    // The failed write must not create the folder either.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("missing"))));
}

void WorksheetsTest::closingTheWindowWaitsForTheSolution()
{
    TMain main;
    main.show();
    // Twelve towns give a larger table than the other tests use.
    setRandomTable(main, 12, 7);
    solve(main, "MmLittle");
    FileDialogs::instance().setNextFileName(path(QStringLiteral("s.pdf")), pdfFilter);
    trigger(main, "MmSaveSolution");
    QVERIFY(!isEnabled(&main, "MmLittle"));
    // Neither the log nor the edited table is kept.
    std::optional<ModalAnswer> discardTable;
    // The table's answer is armed only once the log's box is being answered, so the first answer
    // cannot take the table's question.
    ModalAnswer discardLog(QMessageBox::No, [&] { discardTable.emplace(QMessageBox::No); });
    // close() returns true when the window accepted the close.
    QVERIFY(main.close());
    QVERIFY(discardTable && discardTable->answered);
    // The writing was stopped and waited for (or had ended): the window holds nothing of it.
    QVERIFY(isEnabled(&main, "MmLittle"));
}

void WorksheetsTest::variantsDialogWritesTheSetAndAsksBeforeOverwriting()
{
    TMain main;
    VariantsDialog* dialog = nullptr;
    // The dialog is modal: it is filled in and written while it is open.
    QTimer::singleShot(0, &main, [&] {
        dialog = qobject_cast<VariantsDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        FIND_CHILD(count, QSpinBox, dialog, "variantsCount");
        FIND_CHILD(towns, QSpinBox, dialog, "variantsTowns");
        FIND_CHILD(folder, QLineEdit, dialog, "variantsFolder");
        FIND_CHILD(write, QPushButton, dialog, "variantsWrite");
        FIND_CHILD(progress, QProgressBar, dialog, "variantsProgress");
        const RejectAtEnd close { dialog };
        count->setValue(12);
        towns->setValue(5);
        folder->setText(path(QStringLiteral("class/set")));
        write->click();
        QVERIFY(!write->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(write->isEnabled(), 120000);
        QCOMPARE(progress->value(), 12);
        // Twelve variants with three files each give 36 files.
        QCOMPARE(QDir(path(QStringLiteral("class/set"))).entryList(QDir::Files).size(), 36);
        const QByteArray table = readAll(path(QStringLiteral("class/set/variant-03.tsp")));
        QVERIFY(table.startsWith("NAME : variant-03"));
        // Files already there are replaced only when the answer is yes.
        QFile::remove(path(QStringLiteral("class/set/variant-03.tsp")));
        {
            ModalAnswer no(QMessageBox::No);
            write->click();
            QVERIFY(no.answered);
        }
        // A No writes nothing, so the removed file is still missing.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("class/set/variant-03.tsp"))));
        {
            ModalAnswer yes(QMessageBox::Yes);
            write->click();
            QVERIFY(yes.answered);
        }
        QTRY_VERIFY_WITH_TIMEOUT(write->isEnabled(), 120000);
        // The rewritten file has the same bytes, so the same settings give the same set.
        QCOMPARE(readAll(path(QStringLiteral("class/set/variant-03.tsp"))), table);
    });
    trigger(main, "MmVariants");
    // The pointer is set only if the timer ran while the dialog was open.
    QVERIFY(dialog);
}

void WorksheetsTest::variantsDialogStaysResponsiveAndStops()
{
    TMain main;
    VariantsDialog dialog(&main);
    dialog.show();
    FIND_CHILD(count, QSpinBox, &dialog, "variantsCount");
    FIND_CHILD(towns, QSpinBox, &dialog, "variantsTowns");
    FIND_CHILD(format, QComboBox, &dialog, "variantsFormat");
    FIND_CHILD(folder, QLineEdit, &dialog, "variantsFolder");
    FIND_CHILD(write, QPushButton, &dialog, "variantsWrite");
    FIND_CHILD(stop, QPushButton, &dialog, "variantsStop");
    FIND_CHILD(progress, QProgressBar, &dialog, "variantsProgress");
    FIND_CHILD(done, QLabel, &dialog, "variantsDone");
    // The largest set: far more work than the test waits for.
    count->setValue(100);
    towns->setValue(12);
    format->setCurrentIndex(1);
    folder->setText(path(QStringLiteral("set")));
    QVERIFY(!stop->isEnabled());
    write->click();
    QVERIFY(dialog.isWriting());
    QVERIFY(!write->isEnabled());
    QVERIFY(!count->isEnabled());
    QVERIFY(stop->isEnabled());
    // The bar moves while this thread's event loop runs.
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 1, 120000);
    stop->click();
    QTRY_VERIFY_WITH_TIMEOUT(write->isEnabled(), 120000);
    QVERIFY(!dialog.isWriting());
    QVERIFY(count->isEnabled());
    QVERIFY(!stop->isEnabled());
    // The bar's value at the stop is the number of variants counted.
    const int written = progress->value();
    QVERIFY(written < 100);
    // Every answer key counted was written whole, and none after the stop.
    QCOMPARE(
        QDir(path(QStringLiteral("set"))).entryList({ QStringLiteral("solution-*.pdf") }).size(),
        written);
    QVERIFY2(done->text().startsWith(QStringLiteral("Остановлено")), qPrintable(done->text()));

    // Closing the dialog while it writes stops the work and waits for it.
    {
        // The first run left files behind, so this write asks to replace them.
        ModalAnswer replace(QMessageBox::Yes);
        write->click();
        QVERIFY(replace.answered);
    }
    QVERIFY(dialog.isWriting());
    // Right after reject() the work has already stopped.
    dialog.reject();
    QVERIFY(!dialog.isWriting());
    QVERIFY(write->isEnabled());
    QVERIFY(!dialog.isVisible());
}

void WorksheetsTest::variantsDialogSpeaksEnglish()
{
    TMain main;
    VariantsDialog dialog(&main);
    // The language changes after the dialog is built, and processing events lets the dialog take
    // the new texts.
    UiLanguages::set(UiLanguage::English);
    QCoreApplication::processEvents();
    // Any Cyrillic letter, including ё and Ё.
    const QRegularExpression russian(QStringLiteral("[а-яА-ЯёЁ]"));
    QStringList texts { dialog.windowTitle() };
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    FIND_CHILD(answer, QComboBox, &dialog, "variantsAnswer");
    for (int k = 0; k < answer->count(); ++k)
        texts << answer->itemText(k);
    // Russian is restored before the checks, so a failing check does not leave English for the
    // tests after it.
    UiLanguages::set(UiLanguage::Russian);
    for (const QString& text : texts)
        QVERIFY2(!russian.match(text).hasMatch(), qPrintable(text));
    // Requires one known English text, so the check cannot pass on empty texts.
    QVERIFY(texts.contains(QStringLiteral("Create")));
}

QTEST_MAIN(WorksheetsTest)
#include "WorksheetsTest.moc"
