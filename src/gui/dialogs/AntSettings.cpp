/*
 * Binds the general options dialog to the ant colony alone. Values go in and out as the solver's
 * AntColonyOptions, converted through SearchMethods. The static pair loads and stores those
 * options through StoredSettings without opening any dialog.
 */
#include "AntSettings.h"

#include "app/files/StoredSettings.h"

namespace {

// Wraps the values in colony settings, with nullopt as the third member, so SearchMethods can turn
// them into the solver's options.
UZadacha::AntColonyOptions optionsOf(const OptionValues& values)
{
    return SearchMethods::antColonyOptions({ SearchMethod::AntColony, values, std::nullopt });
}

} // namespace

SearchMethod AntSettings::method() { return SearchMethod::AntColony; }

AntSettings::AntSettings(QWidget* parent)
    : MethodSettings({ SearchMethod::AntColony }, Shown::Alone, parent)
{
    setObjectName(QStringLiteral("AntSettings"));
}

void AntSettings::setOptions(const UZadacha::AntColonyOptions& options)
{
    setValues(SearchMethod::AntColony, SearchMethods::antColonyValues(options));
}

UZadacha::AntColonyOptions AntSettings::options() const
{
    return optionsOf(values(SearchMethod::AntColony));
}

UZadacha::AntColonyOptions AntSettings::loadAntOptions()
{
    return optionsOf(StoredSettings::loadOptions(SearchMethod::AntColony));
}

void AntSettings::saveAntOptions(const UZadacha::AntColonyOptions& options)
{
    StoredSettings::saveOptions(SearchMethod::AntColony, SearchMethods::antColonyValues(options));
}
