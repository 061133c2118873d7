#include "UiTestSupport.h"

#include "app/files/StoredSettings.h"
#include "app/texts/UiLanguage.h"
#include "gui/UMain.h"
#include "gui/comparison/ComparisonWindow.h"
#include "gui/dialogs/UUslovie.h"
#include "gui/map/TownMap.h"
#include "gui/pictures/ConvergenceChart.h"
#include "gui/pictures/PowersOfTen.h"
#include "gui/pictures/RouteView.h"
#include "gui/pictures/RunPictures.h"
#include "gui/table/UAddTowns.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QXYSeries>

#include <functional>

namespace {

// The user's own words, which no language changes: the grid's town names and cells, the town
// list, the log, the comparison's table files.
const QStringList usersControls = { QStringLiteral("SG4view"), QStringLiteral("mmo4add"),
    QStringLiteral("mmo_log"), QStringLiteral("cmpFiles") };

bool isUsersControl(const QWidget* widget)
{
    for (const QWidget* each = widget; each; each = each->parentWidget())
        if (usersControls.contains(each->objectName()))
            return true;
    return false;
}

void addActionTexts(const QList<QAction*>& actions, QStringList& texts)
{
    for (const QAction* action : actions) {
        texts << action->text() << action->toolTip();
        if (QMenu* menu = action->menu()) {
            texts << menu->title();
            addActionTexts(menu->actions(), texts);
        }
    }
}

void addChartTexts(const QChart* chart, QStringList& texts)
{
    texts << chart->title();
    for (const QAbstractAxis* axis : chart->axes()) {
        texts << axis->titleText();
        if (auto* categories = qobject_cast<QCategoryAxis*>(const_cast<QAbstractAxis*>(axis)))
            texts << categories->categoriesLabels();
    }
    for (const QAbstractSeries* series : chart->series())
        texts << series->name();
}

void addItemTexts(const QAbstractItemView* view, QStringList& texts)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString()
              << model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
    // A comparison's note is the error its run met, written as the run ended, as a log line is.
    const int columns = view->objectName() == QStringLiteral("cmpResults")
        ? model->columnCount() - 1
        : model->columnCount();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < columns; ++column)
            texts << model->index(row, column).data().toString()
                  << model->index(row, column).data(Qt::ToolTipRole).toString();
}

// Every text a user reads on `root` and its children, menus and charts among them, in the order
// of the widgets, but the user's own.
QStringList shownTexts(QWidget* root)
{
    QStringList texts;
    QList<QWidget*> widgets { root };
    widgets << root->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets)) {
        if (isUsersControl(widget))
            continue;
        texts << widget->windowTitle() << widget->toolTip();
        addActionTexts(widget->actions(), texts);
        if (const auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (const auto* box = qobject_cast<QGroupBox*>(widget))
            texts << box->title();
        if (const auto* menu = qobject_cast<QMenu*>(widget))
            texts << menu->title();
        if (const auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab)
                texts << tabs->tabText(tab);
        if (const auto* combo = qobject_cast<QComboBox*>(widget))
            for (int item = 0; item < combo->count(); ++item)
                texts << combo->itemText(item);
        if (const auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->text() << edit->placeholderText();
        if (const auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            texts << spin->text();
        // A header view shows its table's headers alone, read with the table.
        if (const auto* view = qobject_cast<QAbstractItemView*>(widget);
            view && !qobject_cast<const QHeaderView*>(view))
            addItemTexts(view, texts);
        if (const auto* chart = qobject_cast<QChartView*>(widget))
            addChartTexts(chart->chart(), texts);
        else if (const auto* picture = qobject_cast<QGraphicsView*>(widget);
                 picture && picture->scene())
            for (const QGraphicsItem* item : picture->scene()->items()) {
                texts << item->toolTip();
                if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
                    texts << simple->text();
                if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item))
                    texts << rich->toPlainText();
            }
    }
    texts.removeAll(QString());
    return texts;
}

// Every window's texts: the main window with its docks and menus and every window it made.
QStringList allTexts()
{
    QStringList texts;
    for (QWidget* window : QApplication::topLevelWidgets())
        texts << shownTexts(window);
    return texts;
}

// The texts shown in Russian letters, but the language menu's «Русский».
QStringList russianIn(const QStringList& texts)
{
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    QStringList found;
    for (const QString& text : texts)
        if (text != QStringLiteral("Русский") && text.contains(cyrillic))
            found << text;
    found.removeDuplicates();
    return found;
}

// The texts of the modal dialog or box that `open` shows, which is then closed unanswered.
QStringList modalTexts(const std::function<void()>& open)
{
    QStringList texts;
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        texts = shownTexts(dialog);
        dialog->reject();
    });
    poll.start();
    open();
    if (!seen)
        QTest::qFail("no dialog opened", __FILE__, __LINE__);
    return texts;
}

void chooseLanguage(TMain& main, const char* item)
{
    trigger(main, item);
    QCoreApplication::processEvents();
}

} // namespace

class LanguageWindowsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void englishWindowsShowNoRussian();
    void russianComesBackExactly();
    void languageMenuIsStoredAndExclusive();
    void logarithmicAxesWritePowersOfTen_data();
    void logarithmicAxesWritePowersOfTen();
};

void LanguageWindowsTest::initTestCase()
{
    WindowTestCase::initTestCase();
    StoredSettings::saveLanguage(UiLanguage::Russian);
}

void LanguageWindowsTest::cleanup()
{
    UiLanguages::set(UiLanguage::Russian);
    StoredSettings::saveLanguage(UiLanguage::Russian);
    WindowTestCase::cleanup();
}

// The user's Russian town names, a run's log lines written before the switch and «Русский» are
// the only Russian left, in every window, menu, picture and box the test can open.
void LanguageWindowsTest::englishWindowsShowNoRussian()
{
    TMain main;
    main.show();
    const QStringList towns { QStringLiteral("Москва"), QStringLiteral("Тверь"),
        QStringLiteral("Клин"), QStringLiteral("Торжок"), QStringLiteral("Вязьма") };
    setTowns(main, towns);
    main.setRandomSeed(5);
    trigger(main, "MmRandomize");
    solve(main, "MmFill");
    solve(main, "MmLittle");
    solve(main, "MmAnnealing");
    // Little's method a few steps, then stopped: its sentence and matrix stay in the pictures.
    FIND_CHILD(stepMode, QAction, &main, "MmStepMode");
    FIND_CHILD(stepText, QLabel, main.pictures()->routeView(), "stepText");
    stepMode->setChecked(true);
    trigger(main, "MmLittle");
    QTRY_VERIFY(!stepText->text().isEmpty());
    trigger(main, "MmStep");
    trigger(main, "MmStop");
    QTRY_VERIFY(!main.isSolving());
    stepMode->setChecked(false);
    trigger(main, "MmCompare");
    FIND_CHILD(compare, QAbstractButton, main.comparison(), "cmpStart");
    compare->click();
    QTRY_VERIFY_WITH_TIMEOUT(!main.comparison()->isRunning(), 60000);
    trigger(main, "MmTownMap");
    trigger(main, "MmAddTowns");
    trigger(main, "MmViewSolve");
    trigger(main, "MmShowBranchTree");
    QVERIFY(!russianIn(allTexts()).isEmpty());

    chooseLanguage(main, "MmLanguageEn");
    QCOMPARE(UiLanguages::current(), UiLanguage::English);
    // The towns' names stand in the tooltips of the tree and of the matrix's headers.
    QStringList texts = allTexts();
    for (const QString& town : towns)
        texts.replaceInStrings(town, QString());
    QCOMPARE(russianIn(texts), QStringList());
    FIND_CHILD(menu, QMenu, &main, "MmLanguage");
    QCOMPARE(menu->title(), QStringLiteral("Language"));
    FIND_CHILD(statement, QLabel, main.uslovie(), "lbl1");
    QVERIFY(statement->text().startsWith(QStringLiteral("Travelling salesman.")));
    QCOMPARE(statement->text().count(u'\n'), 5);
    // The log keeps the run written in Russian; a run after the switch writes English.
    const int linesBefore = int(logLines(main).size());
    solve(main, "MmNearest");
    QStringList written = logLines(main).mid(linesBefore);
    for (const QString& town : towns)
        written.replaceInStrings(town, QString());
    QVERIFY(written.size() >= 5);
    QCOMPARE(russianIn(written), QStringList());

    QCOMPARE(russianIn(modalTexts([&main] { trigger(main, "MmMethodSettings"); })), QStringList());
    QCOMPARE(russianIn(modalTexts([&main] { trigger(main, "MmAntSettings"); })), QStringList());
    QCOMPARE(russianIn(modalTexts([&main] { main.close(); })), QStringList());
    FIND_CHILD(randomTowns, QAbstractButton, main.townMap(), "randomTowns");
    QCOMPARE(russianIn(modalTexts([randomTowns] { randomTowns->click(); })), QStringList());
    // The comparison's refusal of a batch with no method.
    FIND_CHILD(methods, QListWidget, main.comparison(), "cmpMethods");
    for (int k = 0; k < methods->count(); ++k)
        methods->item(k)->setCheckState(Qt::Unchecked);
    QCOMPARE(russianIn(modalTexts([compare] { compare->click(); })), QStringList());
    // An error's box: a run needs two towns.
    setTowns(main, { QStringLiteral("Москва") });
    QCOMPARE(russianIn(modalTexts([&main] { trigger(main, "MmFill"); })), QStringList());
}

// Back in Russian every text is the one shown before the switch, the statement's six lines too.
void LanguageWindowsTest::russianComesBackExactly()
{
    TMain main;
    main.show();
    setTowns(main, townNames(6));
    main.setRandomSeed(9);
    trigger(main, "MmRandomize");
    solve(main, "MmLittle");
    trigger(main, "MmCompare");
    FIND_CHILD(compare, QAbstractButton, main.comparison(), "cmpStart");
    compare->click();
    QTRY_VERIFY_WITH_TIMEOUT(!main.comparison()->isRunning(), 60000);
    trigger(main, "MmTownMap");
    trigger(main, "MmViewSolve");
    const QStringList russian = allTexts();
    FIND_CHILD(statement, QLabel, main.uslovie(), "lbl1");
    QCOMPARE(statement->text(), TUslovie::statementText());
    QCOMPARE(statement->text().count(u'\n'), 5);
    QVERIFY(statement->text().startsWith(QStringLiteral("Комивояжер. Торговец выходит")));

    chooseLanguage(main, "MmLanguageEn");
    QVERIFY(allTexts() != russian);
    chooseLanguage(main, "MmLanguageRu");
    const QStringList back = allTexts();
    for (qsizetype k = 0; k < std::min(russian.size(), back.size()); ++k)
        QCOMPARE(back[k], russian[k]);
    QCOMPARE(back.size(), russian.size());
}

void LanguageWindowsTest::languageMenuIsStoredAndExclusive()
{
    TMain main;
    FIND_CHILD(menu, QMenu, &main, "MmLanguage");
    FIND_CHILD(russian, QAction, &main, "MmLanguageRu");
    FIND_CHILD(english, QAction, &main, "MmLanguageEn");
    // Right before «Выход», the last item of the menu bar.
    const QList<QAction*> bar = main.menuBar()->actions();
    QCOMPARE(bar.value(bar.size() - 2), menu->menuAction());
    QCOMPARE(bar.back()->objectName(), QStringLiteral("MmExit"));
    QVERIFY(russian->isChecked());
    QVERIFY(!english->isChecked());

    chooseLanguage(main, "MmLanguageEn");
    QVERIFY(english->isChecked());
    QVERIFY(!russian->isChecked());
    QCOMPARE(StoredSettings::loadLanguage(), UiLanguage::English);
    // The items name each language in itself, in either language.
    QCOMPARE(russian->text(), QStringLiteral("Русский"));
    QCOMPARE(english->text(), QStringLiteral("English"));
    // A window made later speaks the chosen language and checks it.
    TMain later;
    FIND_CHILD(laterEnglish, QAction, &later, "MmLanguageEn");
    QVERIFY(laterEnglish->isChecked());
    QCOMPARE(findControl<QMenu>(&later, "MmTask")->title(), QStringLiteral("Solve"));

    chooseLanguage(main, "MmLanguageRu");
    QCOMPARE(StoredSettings::loadLanguage(), UiLanguage::Russian);
    QCOMPARE(findControl<QMenu>(&main, "MmTask")->title(), QStringLiteral("Решить задачу"));
    QVERIFY(laterEnglish->isChecked() == false);
}

void LanguageWindowsTest::logarithmicAxesWritePowersOfTen_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Russian") << int(UiLanguage::Russian);
    QTest::newRow("English") << int(UiLanguage::English);
}

// The annealing's temperature and the comparison's seconds: 10⁻⁵ … 10³ whatever the language,
// never «0.001» or «1e-05».
void LanguageWindowsTest::logarithmicAxesWritePowersOfTen()
{
    QFETCH(int, language);
    QCOMPARE(PowersOfTen::text(-5), QStringLiteral("10⁻⁵"));
    QCOMPARE(PowersOfTen::text(-12), QStringLiteral("10⁻¹²"));
    QCOMPARE(PowersOfTen::text(0), QStringLiteral("1"));
    QCOMPARE(PowersOfTen::text(1), QStringLiteral("10"));
    QCOMPARE(PowersOfTen::text(3), QStringLiteral("10³"));

    TMain main;
    UiLanguages::set(UiLanguage(language));
    setTowns(main, townNames(7));
    main.setRandomSeed(3);
    trigger(main, "MmRandomize");
    solve(main, "MmAnnealing");
    trigger(main, "MmCompare");
    FIND_CHILD(start, QAbstractButton, main.comparison(), "cmpStart");
    start->click();
    QTRY_VERIFY_WITH_TIMEOUT(!main.comparison()->isRunning(), 60000);

    static const QRegularExpression power(QStringLiteral("^(1|10|10⁻?[⁰¹²³⁴⁵⁶⁷⁸⁹]+)$"));
    const QList<QChart*> charts { main.pictures()->convergenceChart()->chart(),
        main.comparison()->charts().timeChart() };
    for (QChart* chart : charts) {
        QCategoryAxis* labels = nullptr;
        for (QAbstractAxis* axis : chart->axes())
            if (auto* categories = qobject_cast<QCategoryAxis*>(axis))
                labels = categories;
        QVERIFY(labels);
        QVERIFY(labels->isVisible());
        const QStringList shown = labels->categoriesLabels();
        QVERIFY(shown.size() >= 2);
        for (const QString& label : shown)
            QVERIFY2(power.match(label).hasMatch(), qPrintable(label));
        // The logarithmic axis still places the lines, with no labels: they would say «1e-05».
        for (QAbstractAxis* axis : chart->axes())
            if (axis->type() == QAbstractAxis::AxisTypeLogValue)
                QVERIFY(!axis->labelsVisible());
    }
}

QTEST_MAIN(LanguageWindowsTest)
#include "LanguageWindowsTest.moc"
