/*
 * Helpers for window tests. ModalAnswer polls every 10 ms for the active modal message box and
 * records its text, object name, icon, button texts and geometry. It then runs the optional
 * callback and clicks the requested button or rejects the box. The free functions drive a TMain:
 * they enter towns through its town dialog, write distance cells through the table model, read the
 * log as lines and trigger named actions.
 */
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
    // A timer is used because an open modal box runs its own event loop, and that loop still
    // delivers these ticks.
    startTimer(10);
}

void ModalAnswer::timerEvent(QTimerEvent*)
{
    // Only the first box is answered, so later ticks return here and boxes never exceeds one.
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
    // When the box lacks the requested button, it is rejected instead, so it still closes.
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
    // An empty log gives no lines rather than the single empty string that split would return.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void trigger(TMain& main, const char* actionName)
{
    FIND_CHILD(action, QAction, &main, actionName);
    action->trigger();
}
