#include "UiTestSupport.h"

#include "DistanceTableModel.h"
#include "UAddTowns.h"
#include "UMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

ModalAnswer::ModalAnswer(QMessageBox::StandardButton button, std::function<void()> before)
    : m_button(button)
    , m_before(std::move(before))
{
    startTimer(10);
}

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

void failMissing(const char* name, const char* file, int line)
{
    QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(QString::fromLatin1(name))),
        file, line);
}

bool isEnabled(QObject* parent, const char* name)
{
    QObject* found = findNamed<QObject>(parent, name);
    if (auto* action = qobject_cast<QAction*>(found))
        return action->isEnabled();
    if (auto* widget = qobject_cast<QWidget*>(found))
        return widget->isEnabled();
    failMissing(name, __FILE__, __LINE__);
    return false;
}

QStringList townNames(int count)
{
    QStringList names;
    for (int t = 1; t <= count; ++t)
        names << QStringLiteral("T%1").arg(t);
    return names;
}

void setTowns(TMain& main, const QStringList& names)
{
    FIND_CHILD(memo, QPlainTextEdit, main.addTowns(), "mmo4add");
    FIND_CHILD(confirm, QPushButton, main.addTowns(), "btnAddCity");
    memo->setPlainText(names.join(u'\n'));
    confirm->click();
}

void setCells(TMain& main, const QList<QStringList>& rows)
{
    DistanceTableModel* table = main.distanceTable();
    for (int from = 0; from < rows.size(); ++from)
        for (int to = 0; to < rows[from].size(); ++to)
            table->setData(table->index(from, to), rows[from][to]);
}

QStringList logLines(TMain& main)
{
    auto* log = findNamed<QPlainTextEdit>(&main, "mmo_log");
    if (!log) {
        failMissing("mmo_log", __FILE__, __LINE__);
        return {};
    }
    const QString text = log->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void trigger(TMain& main, const char* actionName)
{
    FIND_CHILD(action, QAction, &main, actionName);
    action->trigger();
}

void solve(TMain& main, const char* actionName)
{
    trigger(main, actionName);
    QTRY_VERIFY_WITH_TIMEOUT(!main.isSolving(), 120000);
}
