/*
 * Helpers shared by the GUI tests: ModalAnswer answers the next message box, WindowTestCase keeps
 * settings in Qt's test folder and can clear them per test, and free functions find controls by
 * object name, fill TMain's town list and cells, read its log, trigger actions and wait for a run
 * to end. A named control that cannot be found fails the test at the caller's file and line, taken
 * through std::source_location.
 */
#include "UiTestSupport.h"

#include "core/RandomDistances.h"
#include "gui/ProgramSetup.h"
#include "gui/UMain.h"
#include "gui/dialogs/FileDialogs.h"
#include "gui/table/DistanceTableModel.h"
#include "gui/table/UAddTowns.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

ModalAnswer::ModalAnswer(QMessageBox::StandardButton button, std::function<void()> before)
    : m_button(button)
    , m_before(std::move(before))
{
    // Polls every 10 ms, so it must exist before the call that opens the box.
    startTimer(10);
}

// Acts once: records the box's text, name, icon, frame, its screen's free area and button texts,
// runs the callback while the box is still open, then clicks the wanted button, or rejects the box
// if it has none such.
void ModalAnswer::timerEvent(QTimerEvent*)
{
    if (answered)
        return;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return;
    answered = true;
    ++boxes;
    text = box->text();
    objectName = box->objectName();
    icon = box->icon();
    frame = box->frameGeometry();
    screen = box->screen()->availableGeometry();
    for (QAbstractButton* b : box->buttons())
        buttonTexts << b->text();
    if (m_before)
        m_before();
    QAbstractButton* chosen = box->button(m_button);
    if (chosen)
        chosen->click();
    else
        box->reject();
}

void failMissing(const char* name, std::source_location where)
{
    // The failure is reported at the caller's location, not inside this helper.
    QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(QString::fromLatin1(name))),
        where.file_name(), static_cast<int>(where.line()));
}

// Settings in Qt's test folder, so a test run by hand never writes the user's own (a step mode
// left on there would make the next real run wait at each step).
void WindowTestCase::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    ProgramSetup::apply(*qApp);
}

void WindowTestCase::init()
{
    if (m_settings == Settings::ClearedEachTest)
        QSettings().clear();
}

void WindowTestCase::cleanup() { FileDialogs::instance().clearNextFileName(); }

// Works for a QAction or a QWidget; anything else, or nothing found, fails the test and gives
// false.
bool isEnabled(QObject* parent, const char* name, std::source_location where)
{
    QObject* found = findNamed<QObject>(parent, name);
    if (auto* action = qobject_cast<QAction*>(found))
        return action->isEnabled();
    if (auto* widget = qobject_cast<QWidget*>(found))
        return widget->isEnabled();
    failMissing(name, where);
    return false;
}

// For count 3 gives "T1", "T2", "T3".
QStringList townNames(int count)
{
    QStringList names;
    for (int t = 1; t <= count; ++t)
        names << QStringLiteral("T%1").arg(t);
    return names;
}

// Types the names one per line into the add-towns list and clicks its confirm button, as a user
// would; a missing control is already reported, so it just returns.
void setTowns(TMain& main, const QStringList& names, std::source_location where)
{
    auto* memo = findControl<QPlainTextEdit>(main.addTowns(), "mmo4add", where);
    auto* confirm = findControl<QPushButton>(main.addTowns(), "btnAddCity", where);
    if (!memo || !confirm)
        return;
    memo->setPlainText(names.join(u'\n'));
    confirm->click();
}

// Writes each cell through the model's setData; cells beyond the given rows keep their text.
void setCells(TMain& main, const QList<QStringList>& rows)
{
    DistanceTableModel* table = main.distanceTable();
    for (int from = 0; from < rows.size(); ++from)
        for (int to = 0; to < rows[from].size(); ++to)
            table->setData(table->index(from, to), rows[from][to]);
}

QStringList logLines(TMain& main, std::source_location where)
{
    auto* log = findControl<QPlainTextEdit>(&main, "mmo_log", where);
    if (!log)
        return {};
    const QString text = log->toPlainText();
    // An empty log gives no lines rather than one empty line.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void trigger(TMain& main, const char* actionName, std::source_location where)
{
    if (auto* action = findControl<QAction>(&main, actionName, where))
        action->trigger();
}

void solve(TMain& main, const char* actionName, std::source_location where)
{
    trigger(main, actionName, where);
    // Waits up to 120000 ms, two minutes, for the run to end.
    QTRY_VERIFY_WITH_TIMEOUT(!main.isSolving(), 120000);
}

void setRandomTable(TMain& main, int townCount, std::uint64_t seed)
{
    setTowns(main, townNames(townCount));
    const UZadacha::TDynamicMasNN random = UZadacha::RandomDistanceTable(townCount, seed);
    QList<QStringList> rows;
    for (int from = 0; from < townCount; ++from) {
        QStringList row;
        for (int to = 0; to < townCount; ++to)
            row << QString::number(from == to ? 0 : random.at(from, to));
        rows << row;
    }
    setCells(main, rows);
}
