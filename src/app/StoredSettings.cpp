/*
 * Reads and writes the ant colony's options, the window places and the step mode through a
 * default-constructed QSettings, each kept under its own group or key. Loading starts from default
 * options, takes each stored value whose text parses, and then resets out-of-range values one by
 * one using the solver's own option check. Saving writes the same keys as text. The rule and local
 * search are saved by their stored keys rather than their positions in the lists.
 */
#include "StoredSettings.h"

#include "AntRules.h"
#include "NumberText.h"

#include <QSettings>

namespace {

using UZadacha::AntColonyOptions;
using Option = UZadacha::InvalidAntOptionError::Option;
using NumberText::readInteger;
using NumberText::readReal;

} // namespace

namespace StoredSettings {

AntColonyOptions loadAntOptions(const QString& group)
{
    const AntColonyOptions defaults;
    QSettings settings;
    settings.beginGroup(group);
    // A key never saved reads as an empty string, which does not parse, so value_or gives the
    // default; hand-edited text such as "abc" falls back the same way.
    const auto real = [&](const char* key, double fallback) {
        return readReal(settings.value(QLatin1String(key)).toString()).value_or(fallback);
    };
    const auto integer = [&](const char* key, int fallback) {
        return readInteger(settings.value(QLatin1String(key)).toString()).value_or(fallback);
    };
    AntColonyOptions options;
    options.alpha = real("alpha", defaults.alpha);
    options.beta = real("beta", defaults.beta);
    options.rho = real("rho", defaults.rho);
    options.initialPheromone = real("initialPheromone", defaults.initialPheromone);
    options.iterationsPerTown = integer("iterationsPerTown", defaults.iterationsPerTown);
    options.antsPerIteration = integer("antsPerIteration", defaults.antsPerIteration);
    bool seedOk = false;
    // An absent or empty seed fails toULongLong and leaves options.seed as default-constructed
    // options have it; saveAntOptions writes an empty string for "no seed", which reads back this
    // way.
    const qulonglong seed = settings.value(QStringLiteral("seed")).toString().toULongLong(&seedOk);
    if (seedOk)
        options.seed = seed;
    // The saved names of the choices, so a reordered list keeps what was saved.
    options.rule
        = AntRules::fromStoredKey(AntRules::rules, settings.value(QStringLiteral("rule")).toString())
              .value_or(defaults.rule);
    options.localSearch = AntRules::fromStoredKey(AntRules::localSearches,
        settings.value(QStringLiteral("localSearch")).toString())
                              .value_or(defaults.localSearch);

    // A value edited by hand out of its range falls back to its default alone.
    for (int option = 0; option < 8; ++option) {
        try {
            UZadacha::CheckAntColonyOptions(options);
            break;
        } catch (const UZadacha::InvalidAntOptionError& error) {
            switch (error.option()) {
            case Option::Alpha:
                options.alpha = defaults.alpha;
                break;
            case Option::Beta:
                options.beta = defaults.beta;
                break;
            case Option::Rho:
                options.rho = defaults.rho;
                break;
            case Option::InitialPheromone:
                options.initialPheromone = defaults.initialPheromone;
                break;
            case Option::IterationsPerTown:
                options.iterationsPerTown = defaults.iterationsPerTown;
                break;
            case Option::AntsPerIteration:
                options.antsPerIteration = defaults.antsPerIteration;
                break;
            case Option::Rule:
                options.rule = defaults.rule;
                break;
            case Option::LocalSearch:
                options.localSearch = defaults.localSearch;
                break;
            }
        }
    }
    return options;
}

void saveAntOptions(const AntColonyOptions& options, const QString& group)
{
    QSettings settings;
    settings.beginGroup(group);
    // Numbers as C-locale text, so a settings file reads the same on every system.
    settings.setValue(QStringLiteral("alpha"), QString::number(options.alpha, 'g', 17));
    settings.setValue(QStringLiteral("beta"), QString::number(options.beta, 'g', 17));
    settings.setValue(QStringLiteral("rho"), QString::number(options.rho, 'g', 17));
    settings.setValue(
        QStringLiteral("initialPheromone"), QString::number(options.initialPheromone, 'g', 17));
    settings.setValue(QStringLiteral("iterationsPerTown"), options.iterationsPerTown);
    settings.setValue(QStringLiteral("antsPerIteration"), options.antsPerIteration);
    settings.setValue(
        QStringLiteral("seed"), options.seed ? QString::number(*options.seed) : QString());
    settings.setValue(QStringLiteral("rule"),
        QString::fromLatin1(AntRules::namesOf(options.rule).storedKey));
    settings.setValue(QStringLiteral("localSearch"),
        QString::fromLatin1(AntRules::namesOf(options.localSearch).storedKey));
}

WindowPlaces loadWindowPlaces(const QString& window)
{
    QSettings settings;
    settings.beginGroup(window);
    return { settings.value(QStringLiteral("geometry")).toByteArray(),
        settings.value(QStringLiteral("docks")).toByteArray() };
}

void saveWindowPlaces(const QString& window, const WindowPlaces& places)
{
    QSettings settings;
    settings.beginGroup(window);
    // The byte arrays are stored as they are, not as text.
    settings.setValue(QStringLiteral("geometry"), places.geometry);
    settings.setValue(QStringLiteral("docks"), places.docks);
}

namespace {
// The slash puts the key in the "run" group without a beginGroup call.
const QString stepModeKey = QStringLiteral("run/stepMode");
} // namespace

// Before anything is saved, runs start unpaused.
bool loadStepMode() { return QSettings().value(stepModeKey, false).toBool(); }

void saveStepMode(bool stepMode) { QSettings().setValue(stepModeKey, stepMode); }

} // namespace StoredSettings
