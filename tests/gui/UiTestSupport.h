#pragma once

// Shared helpers of the window tests: finding controls by name and answering modal boxes.

#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <functional>
#include <source_location>

class TMain;

// The child of `parent` named `name`, or null.
template <typename T> T* findNamed(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// The items of `scene` of type Item (by their type()), in the scene's order.
template <typename Item> QList<Item*> itemsOf(QGraphicsScene* scene)
{
    QList<Item*> found;
    const QList<QGraphicsItem*> items = scene->items();
    for (QGraphicsItem* item : items)
        if (Item* typed = qgraphicsitem_cast<Item*>(item))
            found << typed;
    return found;
}

// Fails the running test for a control it did not find, at the line that asked for it.
void failMissing(const char* name, std::source_location where);

// The one way the window tests find a control: the child of `parent` of type T named `name`.
// Without one it fails the running test with the name, at the caller's line, and gives null.
// Helpers that look for controls take the caller's place the same way and pass it on.
template <typename T>
T* findControl(
    QObject* parent, const char* name, std::source_location where = std::source_location::current())
{
    T* found = findNamed<T>(parent, name);
    if (!found)
        failMissing(name, where);
    return found;
}

// Declares `variable` as the child of `parent` of type `Type` named `name`. Without one it fails
// the test with the name and returns from the test function, so no line after it meets a null.
// QtTest 6.4 ends the whole program on an exception from a test, so this cannot throw instead.
#define FIND_CHILD(variable, Type, parent, name)                                                   \
    Type* const variable = findControl<Type>(parent, name);                                        \
    if (!variable)                                                                                 \
        return;

// What every window test sets up: settings in Qt's test folder, never the user's own, the
// program's font and Russian dialogs before the first test, with `Settings::ClearedEachTest` no
// setting left by the test before, and no file name left over for the next file dialog after
// each. A test class derives from it; one that needs more calls these from its own slots.
class WindowTestCase : public QObject {
    Q_OBJECT

public:
    enum class Settings { Kept, ClearedEachTest };
    explicit WindowTestCase(Settings settings = Settings::Kept)
        : m_settings(settings)
    {
    }

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    Settings m_settings;
};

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

// "T1", "T2", ... "Tn".
QStringList townNames(int count);

// Whether the action or widget `name` under `parent` is enabled; fails the test when there is none.
bool isEnabled(QObject* parent, const char* name,
    std::source_location where = std::source_location::current());

// Puts town names into the town dialog and confirms them.
void setTowns(TMain& main, const QStringList& names,
    std::source_location where = std::source_location::current());

// Fills the distance cells row by row from texts.
void setCells(TMain& main, const QList<QStringList>& rows);
// Towns T1 … Tn and the cells of the random table of that seed, as «Заполнить случайными
// расстояниями» would fill them with it.
void setRandomTable(TMain& main, int townCount, std::uint64_t seed);

QStringList logLines(TMain& main, std::source_location where = std::source_location::current());
void trigger(TMain& main, const char* actionName,
    std::source_location where = std::source_location::current());
// Triggers a solve command and waits until the run it started has ended.
void solve(TMain& main, const char* actionName,
    std::source_location where = std::source_location::current());
