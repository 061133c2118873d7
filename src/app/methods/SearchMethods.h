#pragma once

// The methods a run can use: one record per method, read by the window's menu, the question
// before a long run, the status line, the pictures, the settings dialog, the settings file and
// the command line. Adding a method is its file in methods/ (its record, its option fields, its
// solve call, its texts), a value of SearchMethod and its line in SearchMethods.cpp's list.

#include "MethodOptions.h"
#include "app/texts/CommandError.h"
#include "solver/UZadacha.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

enum class SearchMethod {
    Exhaustive,
    AntColony,
    BranchBound,
    HeldKarp,
    Nearest,
    Greedy,
    Insertion,
    TwoOpt,
    OrOpt,
    LinKernighan,
    IteratedLinKernighan,
    BranchCut,
    Christofides,
    DoubleTree,
    ThreeOpt,
    Annealing,
    Genetic,
    Tabu,
    Little,
};

struct SearchSettings {
    SearchMethod method = SearchMethod::Exhaustive;
    // The values of the method's option fields; a value not set is its field's default.
    OptionValues options;
    // A fixed seed for the methods that use chance (`--seed`); by default one from the clock.
    std::optional<std::uint64_t> seed;
    // The run ends at a time limit (`--time-limit`): a method that can always try once more
    // (iterated Lin–Kernighan at its default count of kicks) goes on until it.
    bool untilTimeLimit = false;

    // The value of the method's field `key`, as its solve call reads it.
    int integer(std::string_view key) const;
    double real(std::string_view key) const;
    // A choice field's value as the index of its choice; `choiceOf` casts it to an enumeration
    // whose values follow the choices.
    int choice(std::string_view key) const;
    template <typename Enum> Enum choiceOf(std::string_view key) const
    {
        return static_cast<Enum>(choice(key));
    }
    std::optional<std::uint64_t> seedOption(std::string_view key) const;
    OptionValue value(std::string_view key) const;
    // Sets the field `key`; a default value is held as no value.
    void setOption(std::string_view key, const OptionValue& value);
};

struct RunSnapshot;
struct RunStep;

struct SolutionRecord;
struct SolutionDocument;

// Its texts are the Russian source texts of the translation (QT_TRANSLATE_NOOP in the context
// "SearchMethods"), shown through SearchMethods::menuText and the like. Every member has a
// default, so a method's record (its own file in methods/) states only what differs.
struct MethodDescriptor {
    SearchMethod method {};
    // The menu item «Решить задачу» → …: its object name, its text, and its shortcut as
    // QKeySequence reads it.
    const char* actionName = "";
    const char* menuText = "";
    const char* shortcut = "";
    // `--solve exhaustive`.
    const char* commandLineName = "";
    // An exact method's length is the optimum, which the convergence plot draws as a line.
    bool exact = false;
    // Listed under «Решить задачу» → «Эвристики» rather than on the menu itself.
    bool heuristic = false;
    // What its progress counts, for the status line's speed: «маршрутов» (per second).
    const char* stepsName = QT_TRANSLATE_NOOP("SearchMethods", "шагов");
    UZadacha::SearchResult (*solve)(const SearchSettings& settings,
        const UZadacha::TDynamicMasNN& distances, UZadacha::SearchProgress& progress)
        = nullptr;
    // The long-run policy: the question to ask before a run expected to take long, with the
    // estimate it is based on, or an empty text to start at once; none never asks. A run that
    // cannot be done at all is refused by its solve call, which throws (dynamic programming in
    // too little memory).
    QString (*longRunQuestion)(
        const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances)
        = nullptr;
    // Told the speed of every finished run that lasted long enough to say, so the next
    // estimate follows this machine; none for methods that estimate nothing.
    void (*noteSpeed)(double stepsPerSecond) = nullptr;
    // Throws the error of a run that cannot be done at all (the table cannot fit, a setting is
    // out of range), before anything is asked or written; none when every table can be taken.
    void (*refuseIfImpossible)(
        const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances)
        = nullptr;
    // The user's words for an error of its own solver (its memory, its kind of table); an empty
    // text for an error that is not its own. None when its solver has none.
    QString (*refusalText)(const std::exception& error) = nullptr;
    // One step of its progress, for a speed under one a second: «1 итерация за 9,8 с».
    const char* oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "шаг");
    // Two to four steps, «2 маршрута», for the count the status line gives after a run; none for a
    // method whose count of towns only repeats the table's size, where it gives no count.
    const char* fewStepsName = nullptr;
    // Seconds a run of these settings on this table should take, so a comparison can skip a run
    // that would pass its time limit; none for methods that estimate nothing.
    double (*estimateSeconds)(
        const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances)
        = nullptr;
    // Gives a run its seed, for a method that uses chance; none for a method whose every run on
    // a table gives the same, which a comparison runs once.
    void (*setSeed)(SearchSettings& settings, std::uint64_t seed) = nullptr;
    // The sentence of one of its steps (StepText); none for a method whose steps are the shared
    // kinds StepText::common describes.
    QString (*stepText)(const RunStep& step) = nullptr;
    // The status line's counts during a run, in place of the shared speed and time left
    // (RunStatus::during); an empty list where the shared ones do. None for the shared ones.
    QStringList (*statusCounts)(const RunSnapshot& progress) = nullptr;
    // An exact method whose proven lower bound rises while it runs: «Сходимость» plots its best
    // tour and that bound against time. The others that are exact prove their bound only as
    // they end, and their optimum joins the chart as a line.
    bool plotsBound = false;
    // Its nodes come with their place in the search tree, which «Дерево поиска» draws; with
    // `treeOfArcs` its decisions are arcs, «(5, 2)» and «не (5, 2)», else edges, «5–2».
    bool drawsSearchTree = false;
    bool treeOfArcs = false;
    // Its nodes bring their reduced matrix, which «Приведённая матрица» shows.
    bool showsReducedMatrix = false;
    // Its option fields, in the dialog's and the title's order; none for a method without
    // options. The title names the fields that differ from their defaults: «Муравьиный алгоритм
    // (MMAS, 2-opt, ρ = 0,02)».
    std::span<const OptionField> options = {};
    // The settings file's group of the menu's settings ("antColony"); a method with options
    // has one.
    const char* settingsGroup = nullptr;
    // The method's name after «Параметры»: «муравьиного алгоритма».
    const char* genitiveName = nullptr;
    // «Сходимость» plots its runs by iteration, from the snapshots its progress reports.
    bool chartedByIteration = false;
    // Its steps lay trails the route picture draws, by the ant or by the iteration.
    bool drawsTrails = false;
    // Listed under «Эвристики» → «Метаэвристики».
    bool metaheuristic = false;
    // Reads each distance as it needs it, so a table from coordinates reaches it as its towns
    // alone; the others get every distance stored first, and refuse a table from coordinates of
    // more than SearchMethods::largestStoredTowns.
    bool matrixFree = false;
    // The bytes of its own tables for each pair of towns (the colony's trails and weights), so
    // a table too large for the free memory is refused before the run starts; 0 for none.
    int bytesPerTownPair = 0; // The solution written step by step («Сохранить решение...»,
                              // `--solution`): the method's part
    // of the document, none for a method that has none; and the most towns it is written for
    // (0: any number).
    void (*writeSolution)(const SolutionRecord& record, SolutionDocument& document) = nullptr;
    int solutionMostTowns = 0;
};

// A run's option value out of its field's range, in the field's own words.
class OptionRangeError : public CommandError {
public:
    explicit OptionRangeError(const OptionField& field);
    const OptionField& field() const { return *m_field; }

private:
    const OptionField* m_field;
};

namespace SearchMethods {

// A search expected to run longer than this asks before it starts.
constexpr double secondsToAskBefore = 60;
// The ant colony's work (iterations × ants × towns²) done in a second on one thread, measured
// with the default colony on 60 and 120 towns (1.0e9 and 1.3e9 here).
constexpr double antColonyWorkPerSecond = 1e9;
// The smallest table on which the default colony would pass secondsToAskBefore with the threads
// a run uses now: it asks there.
int townsToAskBeforeAntColony();
// Dynamic programming asks when its table passes this size.
constexpr std::uint64_t bytesToAskBeforeHeldKarp = std::uint64_t(1) << 30;
// A run shorter than this says too little of the machine's speed to note it.
constexpr qint64 millisecondsWorthNoting = 500;

// Every method, in the menu's order.
std::span<const MethodDescriptor> all();
const MethodDescriptor& descriptor(SearchMethod method);

// The title of the report's first line, with its leading blank: " Полный перебор", and in
// brackets what differs from the method's default options: " Муравьиный алгоритм (MMAS)".
QString title(const SearchSettings& settings);

// Whether the method has option fields, and the methods that have, in the menu's order.
bool hasOptions(SearchMethod method);
std::vector<SearchMethod> methodsWithOptions();
// The method's field `key`; none for a key it does not have.
const OptionField* field(SearchMethod method, std::string_view key);
// Throws OptionRangeError for the first of the run's option values out of its range.
void checkOptions(const SearchSettings& settings);

// The method's name on the command line ("exhaustive", "ant", "bnb", "dp"), and back.
QString commandLineName(SearchMethod method);
std::optional<SearchMethod> fromCommandLineName(const QString& name);
QStringList commandLineNames();

// The menu item's text, «Полный перебор», and the method's name after «Параметры» in the
// language the program speaks.
QString menuText(SearchMethod method);
QString genitiveName(SearchMethod method);

// What the method's progress counts, for the status line: «маршрутов», «итераций», «ветвей»,
// «шагов».
QString stepsName(SearchMethod method);
// One of them: «маршрут», «итерация».
QString oneStepName(SearchMethod method);
// Two to four of them, «маршрута»; empty for a method that has no such form.
QString fewStepsName(SearchMethod method);

UZadacha::SearchResult solve(const SearchSettings& settings,
    const UZadacha::TDynamicMasNN& distances, UZadacha::SearchProgress& progress);

// Throws the error of a run these settings cannot do on this table, as its solve call would.
void refuseIfImpossible(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);
// The most towns of a table from coordinates a method that reads every distance takes: their
// matrix, 1,6 GB, is filled in before its run.
inline constexpr int largestStoredTowns = 20000;

// The question before a long run of these settings on this table, or an empty text.
QString longRunQuestion(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);
// The question's estimate alone, for where nobody is asked: «… и займёт около 3 ч.».
QString longRunEstimate(const SearchSettings& settings, const UZadacha::TDynamicMasNN& distances);

// The ant colony's iterations and ants per iteration with these settings on `townCount` towns.
std::uint64_t antIterations(const UZadacha::AntColonyOptions& options, int townCount);
std::uint64_t antsPerIteration(const UZadacha::AntColonyOptions& options, int townCount);
// The colony's solver options from a run's values, and its values from solver options.
UZadacha::AntColonyOptions antColonyOptions(const SearchSettings& settings);
OptionValues antColonyValues(const UZadacha::AntColonyOptions& options);
// " Муравьиный алгоритм", then in brackets what differs from the default options, as title()
// names it from the colony's fields: "AS" or "MMAS", "2-opt" or "Or-opt", "α = 1,5", "β = 2",
// "ρ = 0,02", "τ0 = 5", "итераций на город = 2", "муравьёв = 10". The seed is left out: it says
// how a run was started, not how the colony works.
QString antColonyTitle(const UZadacha::AntColonyOptions& options = {});

} // namespace SearchMethods
