#pragma once

// Shared helpers of the window tests: finding controls by name and answering modal boxes.

#include <QAction>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

class TMain;

// A child by object name; fails the test with the name instead of crashing on null.
template <typename T> T* child(QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        QTest::qFail(
            qPrintable(QStringLiteral("no control named %1").arg(QString::fromLatin1(name))),
            __FILE__, __LINE__);
    return found;
}

// Answers the next modal message box that opens while it is alive, with `button`, recording the
// box's object name, icon and text.
class ModalAnswer : public QObject {
public:
    explicit ModalAnswer(QMessageBox::StandardButton button, std::function<void()> before = {});

    bool answered = false;
    QString text;
    QString objectName;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;
    QRect frame; // the box on its screen
    QRect screen; // that screen's free area
    int boxes = 0;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QMessageBox::StandardButton m_button;
    std::function<void()> m_before;
};

// Puts town names into the town dialog and confirms them.
void setTowns(TMain& main, const QStringList& names);

// Fills the distance cells row by row from texts.
void setCells(TMain& main, const QList<QStringList>& rows);

QStringList logLines(TMain& main);
void trigger(TMain& main, const char* actionName);
