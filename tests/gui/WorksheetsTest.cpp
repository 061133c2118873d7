#include "FileDialogs.h"
#include "UMain.h"
#include "UiLanguage.h"
#include "UiTestSupport.h"
#include "VariantsDialog.h"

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

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    void variantsDialogWritesTheSetAndAsksBeforeOverwriting();
    void variantsDialogSpeaksEnglish();

private:
    QString path(const QString& name) const { return m_folder->filePath(name); }
    std::optional<QTemporaryDir> m_folder;
};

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
    QVERIFY(!isEnabled(&main, "MmSaveSolution"));
    setRandomTable(main, towns, 5);
    solve(main, action.constData());
    QCOMPARE(isEnabled(&main, "MmSaveSolution"), available);
    if (!available)
        return;
    // A bare name takes the chosen filter's extension.
    FileDialogs::instance().setNextFileName(path(QStringLiteral("solution")), htmlFilter);
    trigger(main, "MmSaveSolution");
    const QString html = QString::fromUtf8(readAll(path(QStringLiteral("solution.html"))));
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    const QStringList log = logLines(main);
    // The report's lines after its first, with their times: the document's run has its own.
    QVERIFY2(html.contains(log[1].toHtmlEscaped()), qPrintable(log[1]));
    QVERIFY2(html.contains(log[2].toHtmlEscaped()), qPrintable(log[2]));
    FileDialogs::instance().setNextFileName(path(QStringLiteral("solution")), pdfFilter);
    trigger(main, "MmSaveSolution");
    QVERIFY(readAll(path(QStringLiteral("solution.pdf"))).startsWith("%PDF-"));
}

void WorksheetsTest::unwritableSolutionWritesNothing()
{
    TMain main;
    setRandomTable(main, 5, 3);
    solve(main, "MmLittle");
    FileDialogs::instance().setNextFileName(path(QStringLiteral("missing/s.html")), htmlFilter);
    ModalAnswer error(QMessageBox::Ok);
    trigger(main, "MmSaveSolution");
    QVERIFY(error.answered);
    QCOMPARE(error.icon, QMessageBox::Critical);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("missing"))));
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
        count->setValue(12);
        towns->setValue(5);
        folder->setText(path(QStringLiteral("class/set")));
        write->click();
        QCOMPARE(progress->value(), 12);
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
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("class/set/variant-03.tsp"))));
        {
            ModalAnswer yes(QMessageBox::Yes);
            write->click();
            QVERIFY(yes.answered);
        }
        QCOMPARE(readAll(path(QStringLiteral("class/set/variant-03.tsp"))), table);
        dialog->reject();
    });
    trigger(main, "MmVariants");
    QVERIFY(dialog);
}

void WorksheetsTest::variantsDialogSpeaksEnglish()
{
    TMain main;
    VariantsDialog dialog(&main);
    UiLanguages::set(UiLanguage::English);
    QCoreApplication::processEvents();
    const QRegularExpression russian(QStringLiteral("[а-яА-ЯёЁ]"));
    QStringList texts { dialog.windowTitle() };
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    FIND_CHILD(answer, QComboBox, &dialog, "variantsAnswer");
    for (int k = 0; k < answer->count(); ++k)
        texts << answer->itemText(k);
    UiLanguages::set(UiLanguage::Russian);
    for (const QString& text : texts)
        QVERIFY2(!russian.match(text).hasMatch(), qPrintable(text));
    QVERIFY(texts.contains(QStringLiteral("Create")));
}

QTEST_MAIN(WorksheetsTest)
#include "WorksheetsTest.moc"
