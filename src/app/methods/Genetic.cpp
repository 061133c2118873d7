// The genetic algorithm: a population of tours bred by crossover and mutation, each child
// improved by 2-opt.

#include "MethodParts.h"
#include "app/run/SearchRun.h"
#include "app/run/StepText.h"
#include "app/texts/UiLanguage.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using namespace MethodParts;

// With the defaults (100 tours, 200 generations, 2-opt on each child): 21 s at 200 towns,
// 33 s at 400; the work is one child a tour a generation.
double geneticSeconds(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    // The count of children relative to the defaults of 100 tours and 200 generations: population
    // 50 and 400 generations give 50 × 400 / 20 000 = 1.0, the default's time.
    const double children = static_cast<double>(settings.integer("population"))
        * static_cast<double>(settings.integer("generations")) / (100.0 * 200.0);
    // The town-count term is anchored at 200 towns and 21 s with a power of 0.8, then multiplied
    // by the ratio of children.
    return scaled(distances.townCount(), 200, 21, 0.8) * children;
}

// Copies each option from the settings by the same keys geneticFields declares, so a renamed key
// must change in both places.
SearchResult solveGenetic(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    UZadacha::GeneticOptions options;
    options.population = settings.integer("population");
    options.generations = settings.integer("generations");
    // The stored choice is an index into geneticCrossovers, so that table's order has to follow
    // GeneticCrossover's values.
    options.crossover = settings.choiceOf<UZadacha::GeneticCrossover>("crossover");
    options.mutation = settings.real("mutation");
    // The choices' indices are AntLocalSearch's None and TwoOpt.
    options.localSearch = settings.choiceOf<UZadacha::AntLocalSearch>("localSearch");
    // A nonzero run seed takes precedence; zero falls back to the "seed" option field.
    options.seed = settings.seed ? settings.seed : settings.seedOption("seed");
    return UZadacha::SolveGenetic(distances, progress, options);
}

// The solver's own defaults, which the fields show.
constexpr UZadacha::GeneticOptions geneticDefaults;

// One entry per GeneticCrossover value, in the enum's order, since the stored choice is the
// entry's index; ERX has a short title text, OX has nullptr.
constexpr OptionChoice geneticCrossovers[] = {
    { "ox", "order", QT_TRANSLATE_NOOP("MethodOptions", "Упорядоченное (OX)"), nullptr },
    { "erx", "edgeRecombination", QT_TRANSLATE_NOOP("MethodOptions", "Рекомбинация рёбер (ERX)"),
        QT_TRANSLATE_NOOP("MethodOptions", "ERX") },
};
// Catches a crossover added to the enum without an entry here; it checks the count only, not the
// order.
static_assert(
    std::size(geneticCrossovers) == std::size_t(UZadacha::GeneticCrossover::EdgeRecombination) + 1);

// Index 0 turns the improvement of children off and index 1 selects 2-opt; only the "none" choice
// has a short title text.
constexpr OptionChoice geneticLocalSearches[] = {
    { "none", "none", QT_TRANSLATE_NOOP("MethodOptions", "Нет"),
        QT_TRANSLATE_NOOP("MethodOptions", "без 2-opt") },
    { "2opt", "twoOpt", QT_TRANSLATE_NOOP("MethodOptions", "2-opt"), nullptr },
};
// Pins None to 0 and TwoOpt to 1, the indices of geneticLocalSearches, which choiceOf relies on.
static_assert(std::size_t(UZadacha::AntLocalSearch::None) == 0
    && std::size_t(UZadacha::AntLocalSearch::TwoOpt) == 1);

// The defaults and ranges of GeneticOptions and CheckGeneticOptions.
const OptionField geneticFields[] = {
    {
        .key = "population",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Размер популяции:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Размер популяции"),
        .type = OptionType::Integer,
        .defaultValue = geneticDefaults.population,
        .minimum = UZadacha::GeneticLimits::smallestPopulation,
        .maximum = largestInteger,
        .rangeError
        = QT_TRANSLATE_NOOP("MethodOptions", "Размер популяции должен быть не меньше 2."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "популяция %1"),
        .flag = "population",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "маршрутов в популяции"),
        .flagValueName = "N",
    },
    {
        .key = "generations",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Поколений:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Поколений"),
        .type = OptionType::Integer,
        .defaultValue = geneticDefaults.generations,
        .minimum = UZadacha::GeneticLimits::fewestGenerations,
        .maximum = largestInteger,
        .rangeError = QT_TRANSLATE_NOOP("MethodOptions", "Поколений должно быть не меньше 1."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "%1 поколений"),
        .flag = "generations",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "поколений"),
        .flagValueName = "N",
    },
    {
        .key = "crossover",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Скрещивание:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Скрещивание"),
        .type = OptionType::Choice,
        .defaultValue = static_cast<double>(geneticDefaults.crossover),
        .choices = geneticCrossovers,
        .flag = "crossover",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "скрещивание"),
        .flagValueName = "KIND",
    },
    {
        .key = "mutation",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Вероятность мутации:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Вероятность мутации"),
        .type = OptionType::Real,
        .defaultValue = geneticDefaults.mutation,
        .minimum = UZadacha::GeneticLimits::lowestMutation,
        .maximum = UZadacha::GeneticLimits::highestMutation,
        .rangeError
        = QT_TRANSLATE_NOOP("MethodOptions", "Вероятность мутации должна быть числом от 0 до 1."),
        .titleName = QT_TRANSLATE_NOOP("MethodOptions", "мутация %1"),
        .flag = "mutation",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "вероятность мутации потомка"),
    },
    {
        .key = "localSearch",
        .label = QT_TRANSLATE_NOOP("MethodOptions", "Локальный поиск:"),
        .name = QT_TRANSLATE_NOOP("MethodOptions", "Локальный поиск"),
        .type = OptionType::Choice,
        .defaultValue = static_cast<double>(geneticDefaults.localSearch),
        .choices = geneticLocalSearches,
        .flag = "local-search",
        .flagHelp = QT_TRANSLATE_NOOP("MethodOptions", "улучшение потомков"),
        .flagValueName = "KIND",
    },
    seedField,
};

// «поколение 4 из 200: лучший маршрут …, длина 1 234, средняя 1 301,5».
QString generationText(const RunStep& step)
{
    // The mean length is printed with one decimal in the interface's number locale, as in «1
    // 301,5» above.
    return StepText::numberText(step, QCoreApplication::translate("StepText", "поколение"))
        + QCoreApplication::translate("StepText", ": лучший маршрут ")
        + StepText::townsText(step.path) + QCoreApplication::translate("StepText", ", длина ")
        + StepText::lengthText(step.length) + QCoreApplication::translate("StepText", ", средняя ")
        + UiLanguages::numberLocale().toString(step.value("meanLength"), 'f', 1);
}

} // namespace

// Registers the genetic algorithm with geneticFields as its options, stored under the "genetic"
// settings group; setRunSeed lets a run fix the seed that solveGenetic prefers over the field's.
const MethodDescriptor MethodRecords::genetic {
    .method = SearchMethod::Genetic,
    .actionName = "MmGenetic",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Генетический алгоритм"),
    .commandLineName = "ga",
    .heuristic = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "поколений"),
    .solve = solveGenetic,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "поколение"),
    .estimateSeconds = geneticSeconds,
    .setSeed = setRunSeed,
    .stepText = generationText,
    .options = geneticFields,
    .settingsGroup = "genetic",
    .genitiveName = QT_TRANSLATE_NOOP("SearchMethods", "генетического алгоритма"),
    .chartedByIteration = true,
    .metaheuristic = true,
    .matrixFree = true,
};
