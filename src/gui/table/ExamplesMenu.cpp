/*
 * Builds the examples menu from ExampleTables::all(), one action per example that hands its path
 * to the given callback, and retitles those actions when the language changes.
 */
#include "ExamplesMenu.h"

#include "app/files/ExampleTables.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

QMenu* createExamplesMenu(QWidget* parent, std::function<void(const QString& path)> open)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("MmExamples"));
    for (const ExampleTables::Example& example : ExampleTables::all()) {
        QAction* action = menu->addAction(ExampleTables::menuText(example));
        action->setObjectName(QStringLiteral("MmExample_") + example.name);
        action->setData(example.path);
        QObject::connect(
            action, &QAction::triggered, menu, [open, path = example.path] { open(path); });
    }
    retranslateExamplesMenu(menu);
    return menu;
}

void retranslateExamplesMenu(QMenu* menu)
{
    menu->setTitle(QCoreApplication::translate("ExamplesMenu", "Примеры"));
    for (const ExampleTables::Example& example : ExampleTables::all()) {
        // The object name set at creation finds each example's action again; an example with no
        // such action is skipped.
        if (auto* action = menu->findChild<QAction*>(QStringLiteral("MmExample_") + example.name))
            action->setText(ExampleTables::menuText(example));
    }
}
