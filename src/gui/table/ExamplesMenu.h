#pragma once

#include <QString>

#include <functional>

class QMenu;
class QWidget;

// «Примеры» (MmExamples): one item per built-in published instance, «berlin52 — 52 города,
// оптимум 7542», each opening its file through `open` as any table file is opened.
QMenu* createExamplesMenu(QWidget* parent, std::function<void(const QString& path)> open);
// The menu's texts in the language now chosen.
void retranslateExamplesMenu(QMenu* menu);
