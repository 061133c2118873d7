/*
 * Keeps the program's choices between starts: option values per method and group, window geometry
 * and dock layout, the step mode flag and the interface language. Each function opens its own
 * default-constructed QSettings, so calls share nothing but the store itself.
 */
#include "StoredSettings.h"

#include <QSettings>

namespace {

// An explicit group wins. Otherwise the descriptor's settingsGroup is used, and when that is null,
// the method's command-line name.
QString groupOf(SearchMethod method, const QString& group)
{
    if (!group.isEmpty())
        return group;
    const char* own = SearchMethods::descriptor(method).settingsGroup;
    return QLatin1String(own ? own : SearchMethods::descriptor(method).commandLineName);
}

} // namespace

namespace StoredSettings {

OptionValues loadOptions(SearchMethod method, const QString& group)
{
    QSettings stored;
    stored.beginGroup(groupOf(method, group));
    // Fields whose stored text is missing, unreadable or out of range are never set. They keep the
    // value a fresh SearchSettings holds for them, each independently of the others.
    SearchSettings settings;
    settings.method = method;
    for (const OptionField& field : SearchMethods::descriptor(method).options) {
        const std::optional<OptionValue> value = MethodOptions::fromStoredText(
            field, stored.value(MethodOptions::storedKey(field)).toString());
        // A value edited by hand out of its range falls back to its default alone.
        if (value && MethodOptions::inRange(field, *value))
            settings.setOption(field.key, *value);
    }
    return settings.options;
}

void saveOptions(SearchMethod method, const OptionValues& values, const QString& group)
{
    QSettings stored;
    stored.beginGroup(groupOf(method, group));
    // The values are wrapped in a SearchSettings so that each descriptor field is written through
    // settings.value(), in the storedText form that fromStoredText reads back.
    const SearchSettings settings { method, values, std::nullopt };
    for (const OptionField& field : SearchMethods::descriptor(method).options)
        stored.setValue(MethodOptions::storedKey(field),
            MethodOptions::storedText(field, settings.value(field.key)));
}

WindowPlaces loadWindowPlaces(const QString& window)
{
    QSettings settings;
    settings.beginGroup(window);
    // On a first start both keys are absent and both arrays come back empty.
    return { settings.value(QStringLiteral("geometry")).toByteArray(),
        settings.value(QStringLiteral("docks")).toByteArray() };
}

void saveWindowPlaces(const QString& window, const WindowPlaces& places)
{
    QSettings settings;
    settings.beginGroup(window);
    settings.setValue(QStringLiteral("geometry"), places.geometry);
    settings.setValue(QStringLiteral("docks"), places.docks);
}

namespace {
    const QString stepModeKey = QStringLiteral("run/stepMode");
} // namespace

// Reads false when the key was never saved.
bool loadStepMode() { return QSettings().value(stepModeKey, false).toBool(); }

void saveStepMode(bool stepMode) { QSettings().setValue(stepModeKey, stepMode); }

namespace {
    const QString languageKey = QStringLiteral("language");
} // namespace

UiLanguage loadLanguage()
{
    // A missing key, or a code fromCode does not recognise, gives Russian.
    return UiLanguages::fromCode(QSettings().value(languageKey).toString())
        .value_or(UiLanguage::Russian);
}

void saveLanguage(UiLanguage language)
{
    QSettings().setValue(languageKey, UiLanguages::code(language));
}

} // namespace StoredSettings
