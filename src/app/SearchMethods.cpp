#include "SearchMethods.h"

#include "NumberText.h"
#include "TimeText.h"

#include <QLocale>

#include <algorithm>
#include <cassert>
#include <iterator>
#include <limits>

namespace {

using UZadacha::SearchProgress;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasNN;

QString noQuestion(const SearchSettings&, const TDynamicMasNN&) { return {}; }

// Below this many towns the exhaustive search ends within a second; the estimate is not worth
// its calibration.
constexpr int townsWorthEstimating = 14;

QString exhaustiveQuestion(const SearchSettings&, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    if (townCount < townsWorthEstimating)
        return {};
    const double seconds = UZadacha::EstimateExhaustiveSeconds(townCount);
    if (seconds <= SearchMethods::secondsToAskBefore)
        return {};
    return QStringLiteral(
        "Полный перебор для %1 городов проверит %2 маршрутов и займёт %3. Начать?")
        .arg(townCount)
        .arg(NumberText::tourCountText(townCount), TimeText::approximate(seconds));
}

// Each ant's step weighs every town, so a run's work grows as its ants times the square of the
// towns, for each iteration.
double antColonyWork(const UZadacha::AntColonyOptions& options, int townCount)
{
    const auto towns = static_cast<double>(townCount);
    return static_cast<double>(SearchMethods::antIterations(options, townCount))
        * static_cast<double>(SearchMethods::antsPerIteration(options, townCount)) * towns * towns;
}

double antColonySeconds(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    return antColonyWork(SearchMethods::antColonyOptions(settings), distances.townCount())
        / SearchMethods::antColonyWorkPerSecond;
}

QString antColonyQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    const int townCount = distances.townCount();
    const UZadacha::AntColonyOptions options = SearchMethods::antColonyOptions(settings);
    const double seconds = antColonySeconds(settings, distances);
    if (seconds <= SearchMethods::secondsToAskBefore)
        return {};
    return QStringLiteral("Муравьиный алгоритм для %1 городов выполнит %2 итераций по %3 "
                          "муравьёв и займёт %4. Начать?")
        .arg(townCount)
        .arg(NumberText::grouped(
                 quint64 { SearchMethods::antIterations(options, townCount) }),
            NumberText::grouped(
                quint64 { SearchMethods::antsPerIteration(options, townCount) }),
            TimeText::approximate(seconds));
}

// Dynamic programming's steps, as its progress counts them: each set of k towns beside the
// first takes k² steps.
double heldKarpSteps(int townCount)
{
    double steps = 0;
    double sets = 1; // C(n - 1, k)
    for (int k = 1; k < townCount; ++k) {
        sets = sets * (townCount - k) / k;
        steps += sets * k * k;
    }
    return steps;
}

// Steps a second, until a finished run tells this machine's own.
double heldKarpStepsPerSecond = 2e8;

QString heldKarpQuestion(const SearchSettings&, const TDynamicMasNN& distances)
{
    const std::uint64_t bytes = UZadacha::HeldKarpMemoryBytes(distances);
    if (bytes <= SearchMethods::bytesToAskBeforeHeldKarp)
        return {};
    const int townCount = distances.townCount();
    return QStringLiteral("Динамическое программирование для %1 городов займёт %2 ГиБ памяти "
                          "и %3. Начать?")
        .arg(townCount)
        .arg(QLocale(QLocale::Russian).toString(static_cast<double>(bytes) / (1 << 30), 'f', 1),
            TimeText::approximate(heldKarpSteps(townCount) / heldKarpStepsPerSecond));
}

// The test SolveHeldKarp makes before it allocates, made before the run's first line.
void refuseHeldKarp(const SearchSettings&, const TDynamicMasNN& distances)
{
    const std::uint64_t bytes = UZadacha::HeldKarpMemoryBytes(distances);
    const std::optional<std::uint64_t> available = UZadacha::AvailableMemoryBytes();
    if (bytes == std::numeric_limits<std::uint64_t>::max()
        || (available && bytes > *available - *available / 8))
        throw UZadacha::NotEnoughMemoryError(bytes, available.value_or(0));
}

// The heuristics: one pass or one local search each, from town 1, without a long-run question:
// even at 20 000 towns each ends within a minute.
template <UZadacha::SearchResult (*solveTour)(const TDynamicMasNN&, SearchProgress&)>
SearchResult solveHeuristic(
    const SearchSettings&, const TDynamicMasNN& distances, SearchProgress& progress)
{
    return solveTour(distances, progress);
}

// A run's seed, for the methods that use chance: run r of a comparison gets seed r.
void setRunSeed(SearchSettings& settings, std::uint64_t seed) { settings.seed = seed; }

SearchResult solveIteratedLinKernighan(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    UZadacha::IteratedLinKernighanOptions options;
    options.seed = settings.seed;
    return UZadacha::SolveIteratedLinKernighan(distances, progress, options);
}

// The colony's choices, in the order of their enumerations, which is also the dialog's.
constexpr OptionChoice antDepositRules[] = {
    // `classic`: the colony as the program always ran it.
    { "classic", "uniform", u"Как в условии", nullptr },
    { "as", "antSystem", u"Ant System", u"AS" },
    { "mmas", "maxMin", u"MAX–MIN Ant System", u"MMAS" },
};
static_assert(std::size(antDepositRules) == std::size_t(UZadacha::AntDepositRule::MaxMin) + 1);

constexpr OptionChoice antLocalSearches[] = {
    { "none", "none", u"Нет", nullptr },
    { "2opt", "twoOpt", u"2-opt", u"2-opt" },
    { "oropt", "orOpt", u"Or-opt", u"Or-opt" },
    { "lk", "linKernighan", u"Лин — Керниган", u"LK" },
};
static_assert(
    std::size(antLocalSearches) == std::size_t(UZadacha::AntLocalSearch::LinKernighan) + 1);

constexpr int largestInteger = std::numeric_limits<int>::max();

// The ranges CheckAntColonyOptions holds the colony to, and the defaults of AntColonyOptions.
const OptionField antColonyFields[] = {
    {
        .key = "rule",
        .label = u"Правило феромона:",
        .name = u"Правило феромона",
        .type = OptionType::Choice,
        .choices = antDepositRules,
        .flag = "ant-rule",
        .flagHelp = u"правило феромона",
        .flagValueName = "RULE",
    },
    {
        .key = "localSearch",
        .label = u"Локальный поиск:",
        .name = u"Локальный поиск",
        .type = OptionType::Choice,
        .choices = antLocalSearches,
        .flag = "local-search",
        .flagHelp = u"улучшение маршрутов",
        .flagValueName = "KIND",
    },
    {
        .key = "alpha",
        .label = u"α, вес феромона:",
        .name = u"α",
        .type = OptionType::Real,
        .defaultValue = 2,
        .minimum = 0,
        .rangeError = u"α должно быть числом не меньше 0.",
        .titleName = u"α",
        .flag = "alpha",
        .flagHelp = u"α",
    },
    {
        .key = "beta",
        .label = u"β, вес видимости:",
        .name = u"β",
        .type = OptionType::Real,
        .defaultValue = 3,
        .minimum = 0,
        .rangeError = u"β должно быть числом не меньше 0.",
        .titleName = u"β",
        .flag = "beta",
        .flagHelp = u"β",
    },
    {
        .key = "rho",
        .label = u"ρ, испарение:",
        .name = u"ρ",
        .type = OptionType::Real,
        .defaultValue = 0.3,
        .minimum = 0,
        .minimumIncluded = false,
        .maximum = 1,
        .rangeError = u"ρ должно быть числом больше 0 и не больше 1.",
        .titleName = u"ρ",
        .flag = "rho",
        .flagHelp = u"ρ",
    },
    {
        .key = "initialPheromone",
        .label = u"τ0, начальный феромон:",
        .name = u"τ0",
        .type = OptionType::Real,
        .defaultValue = 10,
        .minimum = 0,
        .minimumIncluded = false,
        .rangeError = u"τ0 должно быть конечным числом больше 0.",
        .titleName = u"τ0",
    },
    {
        .key = "iterationsPerTown",
        .label = u"Итераций на город:",
        .name = u"Итераций на город",
        .type = OptionType::Integer,
        .defaultValue = 100,
        .minimum = 1,
        .maximum = largestInteger,
        .rangeError = u"Итераций на город должно быть не меньше 1.",
        .titleName = u"итераций на город",
        .flag = "iterations-per-town",
        .flagHelp = u"итераций на город",
        .flagValueName = "N",
    },
    {
        .key = "antsPerIteration",
        .label = u"Муравьёв за итерацию:",
        .name = u"Муравьёв за итерацию",
        .type = OptionType::Integer,
        .defaultValue = 0,
        .minimum = 0,
        .maximum = largestInteger,
        .rangeError = u"Муравьёв за итерацию должно быть не меньше 0; 0 или пустое поле — по "
                      u"одному муравью из каждого города.",
        .titleName = u"муравьёв",
        .flag = "ants",
        .flagHelp = u"муравьёв за итерацию (0: по одному из каждого города)",
        .flagValueName = "N",
        .placeholder = u"по одному из каждого города",
    },
    // The colony's own seed, which a run's `--seed` overrides; it says how a run was started,
    // not how the colony works, so the title leaves it out.
    {
        .key = "seed",
        .label = u"Зерно случайных чисел:",
        .name = u"Зерно",
        .type = OptionType::Seed,
        .rangeError = u"Зерно: «%1» — не целое число от 0 до 18446744073709551615. Оставьте "
                      u"поле пустым, чтобы брать зерно от часов.",
        .placeholder = u"от часов",
    },
};

const MethodDescriptor methods[] = {
    {
        .method = SearchMethod::Exhaustive,
        .actionName = "MmFill",
        .menuText = u"Полный перебор",
        .shortcut = "F5",
        .commandLineName = "exhaustive",
        .exact = true,
        .heuristic = false,
        .stepsName = u"маршрутов",
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveExhaustive(distances, progress); },
        .longRunQuestion = exhaustiveQuestion,
        .noteSpeed = UZadacha::NoteExhaustiveSpeed,
        .refuseIfImpossible = nullptr,
        .oneStepName = u"маршрут",
        .estimateSeconds =
            [](const SearchSettings&, const TDynamicMasNN& distances) {
                return UZadacha::EstimateExhaustiveSeconds(distances.townCount());
            },
    },
    {
        .method = SearchMethod::AntColony,
        .actionName = "MmMura",
        .menuText = u"Муравьиный алгоритм",
        .shortcut = "F6",
        .commandLineName = "ant",
        .exact = false,
        .heuristic = false,
        .stepsName = u"итераций",
        .solve =
            [](const SearchSettings& settings, const TDynamicMasNN& distances,
                SearchProgress& progress) {
                UZadacha::AntColonyOptions options = SearchMethods::antColonyOptions(settings);
                if (settings.seed)
                    options.seed = settings.seed;
                return UZadacha::SolveAntColony(distances, progress, options);
            },
        .longRunQuestion = antColonyQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"итерация",
        .estimateSeconds = antColonySeconds,
        .setSeed = setRunSeed,
        .options = antColonyFields,
        .settingsGroup = "antColony",
        .genitiveName = u"муравьиного алгоритма",
        .chartedByIteration = true,
        .drawsTrails = true,
    },
    {
        .method = SearchMethod::BranchBound,
        .actionName = "MmBranchBound",
        .menuText = u"Метод ветвей и границ",
        .shortcut = "F7",
        .commandLineName = "bnb",
        .exact = true,
        .heuristic = false,
        .stepsName = u"ветвей",
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveBranchBound(distances, progress); },
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible = nullptr,
        .oneStepName = u"ветвь",
        .plotsBound = true,
    },
    {
        .method = SearchMethod::Little,
        .actionName = "MmLittle",
        .menuText = u"Метод Литтла",
        .shortcut = "Shift+F7",
        .commandLineName = "little",
        .exact = true,
        .heuristic = false,
        .stepsName = u"ветвей",
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveLittle(distances, progress); },
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .refuseIfImpossible = nullptr,
        .oneStepName = u"ветвь",
        .plotsBound = true,
    },
    {
        .method = SearchMethod::HeldKarp,
        .actionName = "MmHeldKarp",
        .menuText = u"Динамическое программирование",
        .shortcut = "F8",
        .commandLineName = "dp",
        .exact = true,
        .heuristic = false,
        .stepsName = u"шагов",
        .solve
        = [](const SearchSettings&, const TDynamicMasNN& distances,
              SearchProgress& progress) { return UZadacha::SolveHeldKarp(distances, progress); },
        .longRunQuestion = heldKarpQuestion,
        .noteSpeed = [](double stepsPerSecond) { heldKarpStepsPerSecond = stepsPerSecond; },
        .refuseIfImpossible = refuseHeldKarp,
        .oneStepName = u"шаг",
    },
    {
        .method = SearchMethod::Nearest,
        .actionName = "MmNearest",
        .menuText = u"Ближайший сосед",
        .shortcut = "",
        .commandLineName = "nn",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveNearestNeighbour>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::Greedy,
        .actionName = "MmGreedy",
        .menuText = u"Жадный алгоритм",
        .shortcut = "",
        .commandLineName = "greedy",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveGreedy>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::Insertion,
        .actionName = "MmInsertion",
        .menuText = u"Вставка дальнего",
        .shortcut = "",
        .commandLineName = "insertion",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveFarthestInsertion>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::TwoOpt,
        .actionName = "MmTwoOpt",
        .menuText = u"2-opt",
        .shortcut = "",
        .commandLineName = "2opt",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveTwoOpt>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::OrOpt,
        .actionName = "MmOrOpt",
        .menuText = u"Or-opt",
        .shortcut = "",
        .commandLineName = "oropt",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveOrOpt>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::LinKernighan,
        .actionName = "MmLinKernighan",
        .menuText = u"Лин — Керниган",
        .shortcut = "",
        .commandLineName = "lk",
        .exact = false,
        .heuristic = true,
        .stepsName = u"городов",
        .solve = solveHeuristic<UZadacha::SolveLinKernighan>,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"город",
    },
    {
        .method = SearchMethod::IteratedLinKernighan,
        .actionName = "MmIteratedLK",
        .menuText = u"Итерационный Лин — Керниган",
        .shortcut = "",
        .commandLineName = "ilk",
        .exact = false,
        .heuristic = true,
        .stepsName = u"толчков",
        .solve = solveIteratedLinKernighan,
        .longRunQuestion = noQuestion,
        .noteSpeed = nullptr,
        .oneStepName = u"толчок",
        .setSeed = setRunSeed,
    },
};

} // namespace

namespace SearchMethods {

std::span<const MethodDescriptor> all() { return methods; }

const MethodDescriptor& descriptor(SearchMethod method)
{
    for (const MethodDescriptor& candidate : methods)
        if (candidate.method == method)
            return candidate;
    return methods[0];
}

QString title(const SearchSettings& settings)
{
    const MethodDescriptor& method = descriptor(settings.method);
    QStringList differences;
    for (const OptionField& field : method.options) {
        const QString fragment
            = MethodOptions::titleFragment(field, settings.value(field.key));
        if (!fragment.isEmpty())
            differences << fragment;
    }
    const QString plain = QLatin1Char(' ') + QString::fromUtf16(method.menuText);
    if (differences.isEmpty())
        return plain;
    return plain + QStringLiteral(" (") + differences.join(QStringLiteral(", ")) + u')';
}

bool hasOptions(SearchMethod method) { return !descriptor(method).options.empty(); }

std::vector<SearchMethod> methodsWithOptions()
{
    std::vector<SearchMethod> found;
    for (const MethodDescriptor& candidate : methods)
        if (!candidate.options.empty())
            found.push_back(candidate.method);
    return found;
}

const OptionField* field(SearchMethod method, std::string_view key)
{
    for (const OptionField& candidate : descriptor(method).options)
        if (key == candidate.key)
            return &candidate;
    return nullptr;
}

void checkOptions(const SearchSettings& settings)
{
    for (const OptionField& field : descriptor(settings.method).options)
        if (!MethodOptions::inRange(field, settings.value(field.key)))
            throw OptionRangeError(field);
}

QString commandLineName(SearchMethod method)
{
    return QString::fromLatin1(descriptor(method).commandLineName);
}

std::optional<SearchMethod> fromCommandLineName(const QString& name)
{
    for (const MethodDescriptor& candidate : methods)
        if (name == QLatin1String(candidate.commandLineName))
            return candidate.method;
    return std::nullopt;
}

QStringList commandLineNames()
{
    QStringList names;
    for (const MethodDescriptor& candidate : methods)
        names << QString::fromLatin1(candidate.commandLineName);
    return names;
}

QString stepsName(SearchMethod method) { return QString::fromUtf16(descriptor(method).stepsName); }

QString oneStepName(SearchMethod method)
{
    return QString::fromUtf16(descriptor(method).oneStepName);
}

SearchResult solve(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    return descriptor(settings.method).solve(settings, distances, progress);
}

void refuseIfImpossible(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    checkOptions(settings);
    if (const auto refuse = descriptor(settings.method).refuseIfImpossible)
        refuse(settings, distances);
}

QString longRunQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    return descriptor(settings.method).longRunQuestion(settings, distances);
}

QString longRunEstimate(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    // Every question is its estimate and then the same two words.
    const QString ask = QStringLiteral(" Начать?");
    QString estimate = longRunQuestion(settings, distances);
    if (estimate.endsWith(ask))
        estimate.chop(ask.size());
    return estimate;
}

std::uint64_t antIterations(const UZadacha::AntColonyOptions& options, int townCount)
{
    return static_cast<std::uint64_t>(std::max(options.iterationsPerTown, 0))
        * static_cast<std::uint64_t>(std::max(townCount, 0));
}

std::uint64_t antsPerIteration(const UZadacha::AntColonyOptions& options, int townCount)
{
    return static_cast<std::uint64_t>(
        std::max(options.antsPerIteration > 0 ? options.antsPerIteration : townCount, 0));
}

UZadacha::AntColonyOptions antColonyOptions(const SearchSettings& settings)
{
    UZadacha::AntColonyOptions options;
    options.rule = settings.choiceOf<UZadacha::AntDepositRule>("rule");
    options.localSearch = settings.choiceOf<UZadacha::AntLocalSearch>("localSearch");
    options.alpha = settings.real("alpha");
    options.beta = settings.real("beta");
    options.rho = settings.real("rho");
    options.initialPheromone = settings.real("initialPheromone");
    options.iterationsPerTown = settings.integer("iterationsPerTown");
    options.antsPerIteration = settings.integer("antsPerIteration");
    options.seed = settings.seedOption("seed");
    return options;
}

OptionValues antColonyValues(const UZadacha::AntColonyOptions& options)
{
    SearchSettings settings;
    settings.method = SearchMethod::AntColony;
    settings.setOption("rule", static_cast<int>(options.rule));
    settings.setOption("localSearch", static_cast<int>(options.localSearch));
    settings.setOption("alpha", options.alpha);
    settings.setOption("beta", options.beta);
    settings.setOption("rho", options.rho);
    settings.setOption("initialPheromone", options.initialPheromone);
    settings.setOption("iterationsPerTown", options.iterationsPerTown);
    settings.setOption("antsPerIteration", options.antsPerIteration);
    settings.setOption("seed", options.seed);
    return settings.options;
}

} // namespace SearchMethods

OptionRangeError::OptionRangeError(const OptionField& field)
    : CommandError(MethodOptions::rangeErrorText(field))
    , m_field(&field)
{
}

OptionValue SearchSettings::value(std::string_view key) const
{
    if (const OptionValue* held = options.find(key))
        return *held;
    const OptionField* known = SearchMethods::field(method, key);
    assert(known && "a method reads only its own fields");
    return known ? MethodOptions::defaultValue(*known) : OptionValue {};
}

int SearchSettings::integer(std::string_view key) const { return std::get<int>(value(key)); }

double SearchSettings::real(std::string_view key) const { return std::get<double>(value(key)); }

int SearchSettings::choice(std::string_view key) const { return std::get<int>(value(key)); }

std::optional<std::uint64_t> SearchSettings::seedOption(std::string_view key) const
{
    return std::get<std::optional<std::uint64_t>>(value(key));
}

void SearchSettings::setOption(std::string_view key, const OptionValue& value)
{
    const OptionField* known = SearchMethods::field(method, key);
    if (known && value == MethodOptions::defaultValue(*known))
        options.erase(key);
    else
        options.set(key, value);
}
