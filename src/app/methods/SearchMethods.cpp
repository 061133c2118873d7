/*
 * Gathers every method's descriptor into one table and answers each question about a method by
 * looking up its descriptor: its names, its title, its options, how it solves, whether a run is
 * possible and whether to ask before a long run. refuseIfImpossible checks the options, the town
 * count and the method's own limits, and it throws rather than returning a result. longRunQuestion
 * and longRunEstimate share one text. SearchSettings keeps only the values that differ from their
 * field's defaults and reads any other key back as its default through the method's field list.
 */
#include "SearchMethods.h"

#include "MethodParts.h"
#include "app/texts/TimeText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace {

using UZadacha::SearchProgress;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasNN;

} // namespace

namespace SearchMethods {

// The table is built once, on the first call, from copies of the records. descriptor, the name
// lookups and the lists all scan it in this order.
std::span<const MethodDescriptor> all()
{
    // In the menu's order.
    static const MethodDescriptor methods[] = {
        MethodRecords::exhaustive,
        MethodRecords::antColony,
        MethodRecords::branchBound,
        MethodRecords::little,
        MethodRecords::heldKarp,
        MethodRecords::nearest,
        MethodRecords::greedy,
        MethodRecords::insertion,
        MethodRecords::twoOpt,
        MethodRecords::orOpt,
        MethodRecords::linKernighan,
        MethodRecords::iteratedLinKernighan,
        MethodRecords::branchCut,
        MethodRecords::christofides,
        MethodRecords::doubleTree,
        MethodRecords::threeOpt,
        MethodRecords::annealing,
        MethodRecords::genetic,
        MethodRecords::tabu,
    };
    return methods;
}

const MethodDescriptor& descriptor(SearchMethod method)
{
    const std::span<const MethodDescriptor> methods = all();
    for (const MethodDescriptor& candidate : all())
        if (candidate.method == method)
            return candidate;
    // A method not in the table falls back to the first record, so the lookup never fails.
    return methods.front();
}

QString title(const SearchSettings& settings)
{
    const MethodDescriptor& method = descriptor(settings.method);
    // Collects, in the fields' declared order, one fragment for each option whose value differs
    // from its default and has a title name.
    QStringList differences;
    for (const OptionField& field : method.options) {
        const QString fragment = MethodOptions::titleFragment(field, settings.value(field.key));
        if (!fragment.isEmpty())
            differences << fragment;
    }
    const QString plain = QLatin1Char(' ') + menuText(method.method);
    if (differences.isEmpty())
        return plain;
    // With rule MMAS and ρ 0,02 the result reads " <menu text> (MMAS, ρ = 0,02)"; the title always
    // starts with a space.
    return plain + QStringLiteral(" (") + differences.join(QStringLiteral(", ")) + u')';
}

bool hasOptions(SearchMethod method) { return !descriptor(method).options.empty(); }

std::vector<SearchMethod> methodsWithOptions()
{
    std::vector<SearchMethod> found;
    for (const MethodDescriptor& candidate : all())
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
    // A value that is not held is checked as its default. The first failing field, in declared
    // order, is thrown.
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
    // The match is exact, case included; an unknown name gives none.
    for (const MethodDescriptor& candidate : all())
        if (name == QLatin1String(candidate.commandLineName))
            return candidate.method;
    return std::nullopt;
}

QStringList commandLineNames()
{
    QStringList names;
    for (const MethodDescriptor& candidate : all())
        names << QString::fromLatin1(candidate.commandLineName);
    return names;
}

QString menuText(SearchMethod method)
{
    return QCoreApplication::translate("SearchMethods", descriptor(method).menuText);
}

QString genitiveName(SearchMethod method)
{
    const char* name = descriptor(method).genitiveName;
    // Falls back to the menu text when the record has no genitive form.
    return name ? QCoreApplication::translate("SearchMethods", name) : menuText(method);
}

QString stepsName(SearchMethod method)
{
    return QCoreApplication::translate("SearchMethods", descriptor(method).stepsName);
}

QString oneStepName(SearchMethod method)
{
    return QCoreApplication::translate("SearchMethods", descriptor(method).oneStepName);
}

QString fewStepsName(SearchMethod method)
{
    const char* name = descriptor(method).fewStepsName;
    // Unlike the other names, an absent few-steps name gives an empty text.
    return name ? QCoreApplication::translate("SearchMethods", name) : QString();
}

SearchResult solve(
    const SearchSettings& settings, const TDynamicMasNN& distances, SearchProgress& progress)
{
    const MethodDescriptor& method = descriptor(settings.method);
    // For a computed table, a method not marked matrixFree is handed distances.stored(). A
    // matrixFree method, or a table that is not computed, gets the table as it is.
    if (distances.isComputed() && !method.matrixFree)
        return method.solve(settings, distances.stored(), progress);
    return method.solve(settings, distances, progress);
}

namespace {
    // A table from coordinates too large for a method that stores every distance, or tables of
    // its own too large for the free memory.
    void refuseTooManyTowns(const MethodDescriptor& method, const TDynamicMasNN& distances)
    {
        const int towns = distances.townCount();
        // For a method that is not matrixFree, a computed table past largestStoredTowns is refused
        // before any memory check.
        if (distances.isComputed() && !method.matrixFree && towns > largestStoredTowns)
            throw UZadacha::TooManyTownsError(towns, largestStoredTowns);
        // A zero bytesPerTownPair means the method keeps no per-pair tables and skips the memory
        // check. An unknown free-memory figure also skips it.
        if (method.bytesPerTownPair == 0)
            return;
        const std::optional<std::uint64_t> available = UZadacha::AvailableMemoryBytes();
        if (!available)
            return;
        // An eighth of the free memory is left to the rest of the system, as for Held–Karp.
        const double usable = static_cast<double>(*available - *available / 8);
        // One entry per town pair means the largest town count is the square root of the pairs
        // that fit. With 8 GiB free, 7 GiB are usable; at 8 bytes a pair that is about 939.5
        // million pairs, or 30 651 towns.
        const double pairs = usable / method.bytesPerTownPair;
        // The min keeps the conversion to int in range when free memory is very large.
        const int largest
            = static_cast<int>(std::min<double>(std::sqrt(pairs), std::numeric_limits<int>::max()));
        if (towns > largest)
            throw UZadacha::TooManyTownsError(towns, largest);
    }
} // namespace

void refuseIfImpossible(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    // The order sets what the user is told first: a bad option comes before too many towns, and
    // the method's own refusal comes last. Each step throws.
    checkOptions(settings);
    const MethodDescriptor& method = descriptor(settings.method);
    refuseTooManyTowns(method, distances);
    if (const auto refuse = method.refuseIfImpossible)
        refuse(settings, distances);
}

QString longRunQuestion(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    const MethodDescriptor& method = descriptor(settings.method);
    const QString question
        = method.longRunQuestion ? method.longRunQuestion(settings, distances) : QString();
    // A method with no question of its own but an estimate asks by that estimate.
    if (!question.isEmpty() || !method.estimateSeconds)
        return question;
    const double seconds = method.estimateSeconds(settings, distances);
    // The negated comparison also treats a NaN estimate as no reason to ask.
    if (!(seconds > secondsToAskBefore))
        return {};
    const int townCount = distances.townCount();
    // The last .arg call fills %3 with the towns word and %4 with the time, giving, for example,
    // «Or-opt для 25 городов займёт …. Начать?».
    return QCoreApplication::translate("SearchMethods", "%1 для %2 %3 займёт %4. Начать?")
        .arg(menuText(settings.method))
        .arg(townCount)
        .arg(MethodParts::townsWord(townCount), TimeText::approximate(seconds));
}

QString longRunEstimate(const SearchSettings& settings, const TDynamicMasNN& distances)
{
    // Every question is its estimate and then the same two words.
    const QString ask = QCoreApplication::translate("SearchMethods", " Начать?");
    QString estimate = longRunQuestion(settings, distances);
    // Only a question ending in the translated " Начать?" is trimmed. A method's own question with
    // another ending is returned whole, and no question gives an empty text.
    if (estimate.endsWith(ask))
        estimate.chop(ask.size());
    return estimate;
}

} // namespace SearchMethods

// The message is the field's range error with %1 left empty. The error keeps a pointer to the
// field, not a copy, so the field must outlive it.
OptionRangeError::OptionRangeError(const OptionField& field)
    : CommandError(MethodOptions::rangeErrorText(field))
    , m_field(&field)
{
}

OptionValue SearchSettings::value(std::string_view key) const
{
    // A held value wins; otherwise the method's field supplies the default.
    if (const OptionValue* held = options.find(key))
        return *held;
    // A key the method lacks trips the assertion in a debug build. In other builds it reads as a
    // default-made variant, the int 0.
    const OptionField* known = SearchMethods::field(method, key);
    assert(known && "a method reads only its own fields");
    return known ? MethodOptions::defaultValue(*known) : OptionValue {};
}

// Each typed getter throws std::bad_variant_access when the key's value is of another type, so the
// key must name a field of that type.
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
    // A default value is erased rather than stored, so settings that differ only by spelling out
    // defaults compare equal. A key the method lacks is stored as given.
    if (known && value == MethodOptions::defaultValue(*known))
        options.erase(key);
    else
        options.set(key, value);
}
