#pragma once

// What the program keeps between starts, through a default-constructed QSettings (the
// organisation and application names are set once in main).

#include "UZadacha.h"

#include <QByteArray>
#include <QString>

namespace StoredSettings {

// The ant colony's settings, in `group`; values missing or out of range read as their defaults.
// The menu's colony keeps its settings in "antColony"; a comparison keeps one group per colony.
UZadacha::AntColonyOptions loadAntOptions(const QString& group = QStringLiteral("antColony"));
void saveAntOptions(
    const UZadacha::AntColonyOptions& options, const QString& group = QStringLiteral("antColony"));

// Where a window and its docks stood when it was last closed, as QMainWindow saves them;
// empty on a first start.
struct WindowPlaces {
    QByteArray geometry;
    QByteArray docks;
};
WindowPlaces loadWindowPlaces(const QString& window);
void saveWindowPlaces(const QString& window, const WindowPlaces& places);
// «Пошагово» of «Решить задачу»: whether runs start paused at their first step.
bool loadStepMode();
void saveStepMode(bool stepMode);

} // namespace StoredSettings
