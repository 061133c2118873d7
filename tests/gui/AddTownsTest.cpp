/*
 * Qt Test GUI tests for the town-list dialog that the main window opens from its "MmAddTowns"
 * action. Each test builds a fresh TMain and drives the dialog through its memo, its three
 * buttons, keys or the file loader, then checks the distance table model, the grid view's size and
 * what the memo still holds. Helpers from the support headers trigger menu actions, set towns and
 * cells, queue file names for FileDialogs and answer message boxes through ModalAnswer. Each
 * function ending in _data feeds rows to the test of the same name, and the fixture shares one
 * temporary directory and the application font saved at construction.
 */
#include "TestFiles.h"
#include "UiTestSupport.h"

#include "app/files/TextFiles.h"
#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/dialogs/UUslovie.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/UAddTowns.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class AddTownsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void opensModelessFromTheMenu();
    void confirmSizesAndNamesTheGrid_data();
    void confirmSizesAndNamesTheGrid();
    void distancesSurviveAResize();
    void cancelLeavesTheGridAlone();
    void largestTableWorksAndMoreAreRefused();
    void loadsTownFiles_data();
    void loadsTownFiles();
    void unreadableFilesKeepTheMemo_data();
    void unreadableFilesKeepTheMemo();
    void cancelledFileDialogChangesNothing();
    void keys_data();
    void keys();
    void escapeClosesTheWindow_data();
    void escapeClosesTheWindow();
    void controlsFitTheirTexts_data();
    void controlsFitTheirTexts();
    // Runs after every test function and every data row, so a row of controlsFitTheirTexts that
    // enlarged the application font cannot leak into the next row or test.
    void cleanup()
    {
        WindowTestCase::cleanup();
        QApplication::setFont(m_font);
    }

private:
    // A member rather than a local, so files written in a _data function still exist when the
    // matching test row runs later.
    QTemporaryDir m_dir;
    // Captured when the fixture is built, before any row changes the font, so cleanup can return
    // to the program's own font.
    QFont m_font = QApplication::font();
};

// Besides modelessness, this pins the labels: btnAddCity shows "Ок" and btnOk shows "Отмена", and
// the other tests rely on that pairing when they click them.
void AddTownsTest::opensModelessFromTheMenu()
{
    TMain main;
    main.show();
    trigger(main, "MmAddTowns");
    TAddTowns* dialog = main.addTowns();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Добавить..."));
    FIND_CHILD(btnAddCity, QPushButton, dialog, "btnAddCity");
    QCOMPARE(btnAddCity->text(), QStringLiteral("Ок"));
    FIND_CHILD(btnOk, QPushButton, dialog, "btnOk");
    QCOMPARE(btnOk->text(), QStringLiteral("Отмена"));
    FIND_CHILD(btnFromFile, QPushButton, dialog, "btnFromFile");
    QCOMPARE(btnFromFile->text(), QStringLiteral("Загрузить из файла"));
    FIND_CHILD(mmRandomize, QAction, &main, "MmRandomize");
    QVERIFY(mmRandomize->isEnabled());
}

// Fixes how the memo becomes towns: one town per line, a final line break adds nothing, empty
// inner lines and repeated names each count, blanks are not trimmed, and an empty memo gives zero
// towns.
void AddTownsTest::confirmSizesAndNamesTheGrid_data()
{
    QTest::addColumn<QString>("memoText");
    QTest::addColumn<QStringList>("towns");
    QTest::newRow("three lines") << "Moscow\nTver\nKlin"
                                 << QStringList { "Moscow", "Tver", "Klin" };
    QTest::newRow("line break at the end adds no town") << "A\nB\nC\nD\n"
                                                        << QStringList { "A", "B", "C", "D" };
    QTest::newRow("empty line between names is a town") << "A\n\nC" << QStringList { "A", "", "C" };
    QTest::newRow("equal names are two towns") << "Klin\nKlin" << QStringList { "Klin", "Klin" };
    QTest::newRow("names kept untrimmed") << " Tver \nKlin" << QStringList { " Tver ", "Klin" };
    QTest::newRow("empty memo gives no towns") << "" << QStringList();
}

void AddTownsTest::confirmSizesAndNamesTheGrid()
{
    QFETCH(QString, memoText);
    QFETCH(QStringList, towns);
    TMain main;
    main.show();
    trigger(main, "MmAddTowns");
    FIND_CHILD(mmo4add, QPlainTextEdit, main.addTowns(), "mmo4add");
    mmo4add->setPlainText(memoText);
    FIND_CHILD(btnAddCity, QPushButton, main.addTowns(), "btnAddCity");
    QTest::mouseClick(btnAddCity, Qt::LeftButton);

    // Confirming hides the dialog rather than destroying it, since main.addTowns() is used again
    // below.
    QVERIFY(!main.addTowns()->isVisible());
    DistanceTableModel* table = main.distanceTable();
    const auto count = static_cast<int>(towns.size());
    QCOMPARE(table->townCount(), count);
    FIND_CHILD(grid, QTableView, &main, "SG4view");
    // The grid gets 50 px per column and 20 px per row, each counting one extra header line, plus
    // 20 px in both directions; three towns give 50*4+20 = 220 by 20*4+20 = 100, and no towns give
    // 70 by 40.
    QCOMPARE(grid->size(), QSize(50 * (count + 1) + 20, 20 * (count + 1) + 20));
    for (int t = 0; t < count; ++t) {
        QCOMPARE(table->headerData(t, Qt::Horizontal, Qt::DisplayRole).toString(), towns[t]);
        QCOMPARE(table->headerData(t, Qt::Vertical, Qt::DisplayRole).toString(), towns[t]);
    }
    // Guarded because with no towns index(0, 0) is not a cell of the table.
    if (count > 0)
        QVERIFY(table->flags(table->index(0, 0)) & Qt::ItemIsEditable);
    // The memo keeps the list for the next opening.
    QCOMPARE(mmo4add->toPlainText(), memoText);
}

// Shrinking to two towns drops row and column C, and growing to four afterwards does not bring
// their values back, so only the 2x2 corner survives.
void AddTownsTest::distancesSurviveAResize()
{
    TMain main;
    setTowns(main, { "A", "B", "C" });
    setCells(main, { { "0", "12", "13" }, { "21", "0", "23" }, { "31", "32", "0" } });
    setTowns(main, { "A", "B" });
    setTowns(main, { "A", "B", "C", "D" });
    DistanceTableModel* table = main.distanceTable();
    QCOMPARE(table->cellText(0, 1), QStringLiteral("12"));
    QCOMPARE(table->cellText(1, 0), QStringLiteral("21"));
    // Cells outside the two-town table were dropped on the way.
    QCOMPARE(table->cellText(2, 0), QString());
    QCOMPARE(table->cellText(3, 3), QString());

    // Going through an empty list checks that the table can be rebuilt from zero towns.
    setTowns(main, {});
    setTowns(main, { "X", "Y" });
    QCOMPARE(table->townCount(), 2);
    QCOMPARE(table->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Y"));
}

// btnOk (labelled "Отмена") must hide the dialog without applying the memo, yet keep the typed
// list for the next opening.
void AddTownsTest::cancelLeavesTheGridAlone()
{
    TMain main;
    setTowns(main, { "A", "B" });
    trigger(main, "MmAddTowns");
    FIND_CHILD(mmo4add, QPlainTextEdit, main.addTowns(), "mmo4add");
    mmo4add->setPlainText(QStringLiteral("A\nB\nC\nD"));
    FIND_CHILD(btnOk, QPushButton, main.addTowns(), "btnOk");
    QTest::mouseClick(btnOk, Qt::LeftButton);
    QVERIFY(!main.addTowns()->isVisible());
    QCOMPARE(main.distanceTable()->townCount(), 2);
    QCOMPARE(mmo4add->toPlainText(), QStringLiteral("A\nB\nC\nD"));
}

// Fills a table of exactly maxTownCount towns, then checks that one more town is refused.
void AddTownsTest::largestTableWorksAndMoreAreRefused()
{
    TMain main;
    QStringList towns;
    for (int t = 1; t <= TAddTowns::maxTownCount; ++t)
        towns << QStringLiteral("Town %1").arg(t);
    setTowns(main, towns);
    QCOMPARE(main.distanceTable()->townCount(), TAddTowns::maxTownCount);
    main.setRandomSeed(3);
    // A fill this large cannot be undone, and says so before.
    ModalAnswer fillAnyway(QMessageBox::Yes);
    trigger(main, "MmRandomize");
    QCOMPARE(fillAnyway.objectName, QStringLiteral("fillQuestion"));
    const int last = TAddTowns::maxTownCount - 1;
    // The diagonal stays "0" after the fill while off-diagonal cells get values.
    QCOMPARE(main.distanceTable()->cellText(last, last), QStringLiteral("0"));
    QVERIFY(!main.distanceTable()->cellText(last - 1, last).isEmpty());

    towns << QStringLiteral("One too many");
    // The dialog is opened first so the final visibility check shows it stayed open rather than
    // never having been shown.
    trigger(main, "MmAddTowns");
    ModalAnswer answer(QMessageBox::Ok);
    setTowns(main, towns);
    QVERIFY(answer.answered);
    // The refusal message must name the rejected count, maxTownCount + 1.
    QVERIFY2(answer.text.contains(QString::number(TAddTowns::maxTownCount + 1)),
        qPrintable(answer.text));
    QCOMPARE(main.distanceTable()->townCount(), TAddTowns::maxTownCount);
    QVERIFY2(main.addTowns()->isVisible(), "the dialog stays open to shorten the list");
}

// Files may use CR LF, LF or lone CR line ends, mixed as well, and the last line counts even
// without an end. Unlike the memo, "A\n\n" yields an empty second town, while a single trailing
// end adds none. Blanks are kept, and the two encoding rows must both produce the same Cyrillic
// names.
void AddTownsTest::loadsTownFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("towns");
    QTest::newRow("CR LF, ending in a line end")
        << QByteArray("Moscow\r\nTver\r\nKlin\r\n") << QStringList { "Moscow", "Tver", "Klin" };
    QTest::newRow("LF, last line without an end")
        << QByteArray("Moscow\nTver\nKlin") << QStringList { "Moscow", "Tver", "Klin" };
    QTest::newRow("lone CR") << QByteArray("A\rB\r") << QStringList { "A", "B" };
    QTest::newRow("mixed ends and an empty line")
        << QByteArray("A\r\n\nB\rC") << QStringList { "A", "", "B", "C" };
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\nKlin")
        << QStringList { QStringLiteral("Москва"), "Klin" };
    QTest::newRow("Windows-1251") << QByteArray("\xCC\xEE\xF1\xEA\xE2\xE0\r\n\xD2\xE2\xE5\xF0\xFC")
                                  << QStringList { QStringLiteral("Москва"),
                                         QStringLiteral("Тверь") };
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("empty last line is a town") << QByteArray("A\n\n") << QStringList { "A", "" };
    QTest::newRow("only a line end is one town") << QByteArray("\r\n") << QStringList { "" };
    QTest::newRow("blanks kept") << QByteArray("  A \n") << QStringList { "  A " };
}

void AddTownsTest::loadsTownFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, towns);
    const QString path = writeFile(m_dir, QStringLiteral("towns.txt"), bytes);

    TMain main;
    FIND_CHILD(mmo4add, QPlainTextEdit, main.addTowns(), "mmo4add");
    // Preset to "old" so a passing row shows the load replaced the memo rather than appending to
    // it.
    mmo4add->setPlainText(QStringLiteral("old"));
    FileDialogs::instance().setNextFileName(path);
    FIND_CHILD(btnFromFile, QPushButton, main.addTowns(), "btnFromFile");
    QTest::mouseClick(btnFromFile, Qt::LeftButton);
    // Proves the button really consumed the queued file name from FileDialogs.
    QVERIFY(!FileDialogs::instance().hasPendingAnswer());
    QCOMPARE(main.addTowns()->townNames(), towns);
    FIND_CHILD(btnAddCity, QPushButton, main.addTowns(), "btnAddCity");
    // Confirming the loaded list must size the table to the same number of towns.
    btnAddCity->click();
    QCOMPARE(main.distanceTable()->townCount(), static_cast<int>(towns.size()));
}

// Three ways a load fails: no such file, a directory path, and a file of maxTownCount + 1 lines;
// for the last, only the count has to appear in the message.
void AddTownsTest::unreadableFilesKeepTheMemo_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
    QTest::newRow("missing file") << missing
                                  << QStringLiteral("Cannot open file \"%1\".").arg(missing);
    QTest::newRow("a folder") << m_dir.path()
                              << QStringLiteral("Cannot open file \"%1\".").arg(m_dir.path());
    const QString tooMany = writeFile(
        m_dir, QStringLiteral("many.txt"), QByteArray("T\n").repeated(TAddTowns::maxTownCount + 1));
    QTest::newRow("more towns than the maximum")
        << tooMany << QString::number(TAddTowns::maxTownCount + 1);
}

// Each failure must show a Critical box containing the expected text and leave the memo exactly as
// it was.
void AddTownsTest::unreadableFilesKeepTheMemo()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    TMain main;
    FIND_CHILD(memo, QPlainTextEdit, main.addTowns(), "mmo4add");
    memo->setPlainText(QStringLiteral("Moscow\nTver"));
    FileDialogs::instance().setNextFileName(path);
    ModalAnswer answer(QMessageBox::Ok);
    FIND_CHILD(btnFromFile, QPushButton, main.addTowns(), "btnFromFile");
    btnFromFile->click();
    QVERIFY(answer.answered);
    QCOMPARE(answer.icon, QMessageBox::Critical);
    QVERIFY2(answer.text.contains(message), qPrintable(answer.text));
    QCOMPARE(memo->toPlainText(), QStringLiteral("Moscow\nTver"));
}

void AddTownsTest::cancelledFileDialogChangesNothing()
{
    TMain main;
    FIND_CHILD(memo, QPlainTextEdit, main.addTowns(), "mmo4add");
    memo->setPlainText(QStringLiteral("Moscow"));
    // An empty file name plays the part of a dialog the user dismissed; the memo must stay
    // unchanged.
    FileDialogs::instance().setNextFileName(QString());
    FIND_CHILD(btnFromFile, QPushButton, main.addTowns(), "btnFromFile");
    btnFromFile->click();
    QCOMPARE(memo->toPlainText(), QStringLiteral("Moscow"));
}

namespace {
// Key clicks need an active window, so this shows it, activates it and waits until the window
// system reports it active.
void showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}
} // namespace

// In the tab order the memo sits between btnAddCity and btnOk. Return and keypad Enter on
// btnAddCity apply the three memo towns, while Return on btnOk and Escape from any control cancel,
// leaving the two preset towns.
void AddTownsTest::keys_data()
{
    QTest::addColumn<QString>("focus"); // the control the keys go to
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focusAfter"); // if still shown
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("townCount");
    QTest::newRow("Tab leaves the memo") << "mmo4add" << int(Qt::Key_Tab) << "btnOk" << true << 2;
    QTest::newRow("Shift+Tab leaves the memo")
        << "mmo4add" << int(Qt::Key_Backtab) << "btnAddCity" << true << 2;
    QTest::newRow("Enter on Ок confirms")
        << "btnAddCity" << int(Qt::Key_Return) << "" << false << 3;
    QTest::newRow("keypad Enter on Ок confirms")
        << "btnAddCity" << int(Qt::Key_Enter) << "" << false << 3;
    QTest::newRow("Enter on Отмена cancels") << "btnOk" << int(Qt::Key_Return) << "" << false << 2;
    QTest::newRow("Esc in the memo cancels")
        << "mmo4add" << int(Qt::Key_Escape) << "" << false << 2;
    QTest::newRow("Esc on Ок cancels") << "btnAddCity" << int(Qt::Key_Escape) << "" << false << 2;
}

void AddTownsTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, focusAfter);
    QFETCH(bool, shown);
    QFETCH(int, townCount);
    TMain main;
    setTowns(main, { "A", "B" });
    trigger(main, "MmAddTowns");
    TAddTowns* dialog = main.addTowns();
    showActive(*dialog);
    FIND_CHILD(memo, QPlainTextEdit, dialog, "mmo4add");
    memo->setPlainText(QStringLiteral("X\nY\nZ"));
    auto* target = dialog->findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();

    // Key_Backtab is sent with Shift held, as a real Shift+Tab arrives.
    const auto modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);

    // The memo is unchanged in every row, so Tab, Return and Escape move focus or act on the
    // dialog instead of being typed into the memo.
    QCOMPARE(memo->toPlainText(), QStringLiteral("X\nY\nZ"));
    QCOMPARE(dialog->isVisible(), shown);
    // Focus is checked only while the dialog is still shown, since a hidden dialog has no
    // meaningful focus.
    if (shown)
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(main.distanceTable()->townCount(), townCount);
}

void AddTownsTest::escapeClosesTheWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("town list") << "MmAddTowns";
    QTest::newRow("problem statement") << "MmViewSolve";
}

// Escape must hide both the town dialog and the problem-statement window while the main window
// stays visible.
void AddTownsTest::escapeClosesTheWindow()
{
    QFETCH(QString, command);
    TMain main;
    main.show();
    trigger(main, command.toLatin1().constData());
    QWidget* window = command == QStringLiteral("MmAddTowns")
        ? static_cast<QWidget*>(main.addTowns())
        : main.uslovie();
    showActive(*window);

    QTest::keyClick(
        QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);

    QVERIFY(!window->isVisible());
    QVERIFY(main.isVisible());
}

// Zero keeps the program's own font; other rows enlarge the application font before the main
// window is built.
void AddTownsTest::controlsFitTheirTexts_data()
{
    QTest::addColumn<int>("pointSize"); // 0: the program's own font
    QTest::newRow("own font") << 0;
    QTest::newRow("14 points") << 14;
    QTest::newRow("24 points") << 24;
}

void AddTownsTest::controlsFitTheirTexts()
{
    QFETCH(int, pointSize);
    if (pointSize > 0) {
        QFont font = QApplication::font();
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    TMain main;
    trigger(main, "MmAddTowns");
    TAddTowns* dialog = main.addTowns();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // As designed, unless the font needs more room.
    if (pointSize == 0)
        QCOMPARE(dialog->size(), QSize(171, 252).expandedTo(dialog->minimumSizeHint()));
    QVERIFY(dialog->width() >= 171 && dialog->height() >= 252);

    // Exactly three buttons must exist. Each must be at least its size hint, lie inside the dialog
    // and overlap neither the memo nor any button checked before it; taken grows as the loop goes,
    // so each pair is compared once.
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 3);
    FIND_CHILD(mmo4add, QPlainTextEdit, dialog, "mmo4add");
    QList<QRect> taken { mmo4add->geometry() };
    for (const QPushButton* button : buttons) {
        const QString name = button->objectName();
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(name));
        QVERIFY2(button->height() >= button->sizeHint().height(), qPrintable(name));
        QVERIFY2(dialog->rect().contains(button->geometry()), qPrintable(name));
        for (const QRect& other : taken)
            QVERIFY2(!other.intersects(button->geometry()), qPrintable(name));
        taken << button->geometry();
    }
}

// QTEST_MAIN creates the QApplication and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(AddTownsTest)
#include "AddTownsTest.moc"
