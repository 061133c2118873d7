#pragma once

// What the program keeps between starts, through a default-constructed QSettings (the
// organisation and application names are set once in main).

#include "app/methods/SearchMethods.h"
#include "app/texts/UiLanguage.h"

#include <QByteArray>
#include <QString>

namespace StoredSettings {

// A method's option values, in `group`: by default the method's own settingsGroup ("antColony"),
// which the menu's runs use; a comparison keeps one group per entry. A value missing or out of
// its range reads as its default, each on its own.
OptionValues loadOptions(SearchMethod method, const QString& group = {});
void saveOptions(SearchMethod method, const OptionValues& values, const QString& group = {});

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
// «Язык»: the language the windows speak; Russian by default, and for a value edited by hand.
UiLanguage loadLanguage();
void saveLanguage(UiLanguage language);

} // namespace StoredSettings
