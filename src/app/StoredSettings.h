#pragma once

// What the program keeps between starts, through a default-constructed QSettings (the
// organisation and application names are set once in main).

#include "UZadacha.h"

namespace StoredSettings {

// The ant colony's settings; values missing or out of range read as their defaults.
UZadacha::AntColonyOptions loadAntOptions();
void saveAntOptions(const UZadacha::AntColonyOptions& options);

} // namespace StoredSettings
