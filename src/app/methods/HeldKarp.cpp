// Dynamic programming (Held and Karp): the shortest paths over every set of towns, in memory
// that grows as 2^n.

#include "MethodParts.h"
#include "app/run/SearchRun.h"
#include "app/run/StepText.h"
#include "app/texts/TimeText.h"
#include "app/texts/UiLanguage.h"

#include <QLocale>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

using namespace MethodParts;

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
    return QCoreApplication::translate("SearchMethods",
        "Динамическое программирование для %1 %2 займёт %3 ГиБ памяти "
        "и %4. Начать?")
        .arg(townCount)
        .arg(townsWord(townCount))
        .arg(UiLanguages::numberLocale().toString(static_cast<double>(bytes) / (1 << 30), 'f', 1),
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

// «наборы из 4 городов: заполнено 12 записей, лучший путь 1 3 2 5 длиной 17».
QString setSizeText(const RunStep& step)
{
    return QCoreApplication::translate(
        "StepText", "наборы из %1 %2: заполнено %3 %4, лучший путь %5 длиной %6")
        .arg(static_cast<int>(step.value("setSize")))
        .arg(NumberText::plural(static_cast<quint64>(step.value("setSize")),
            QCoreApplication::translate("StepText", "города"),
            QCoreApplication::translate("StepText", "городов"),
            QCoreApplication::translate("StepText", "городов")))
        .arg(static_cast<quint64>(step.value("entries")))
        .arg(NumberText::plural(static_cast<quint64>(step.value("entries")),
                 QCoreApplication::translate("StepText", "запись"),
                 QCoreApplication::translate("StepText", "записи"),
                 QCoreApplication::translate("StepText", "записей")),
            StepText::townsText(step.path), StepText::lengthText(step.length));
}

// The memory its table needs, against what the machine has free.
QString heldKarpRefusal(const std::exception& error)
{
    if (const auto* memory = dynamic_cast<const UZadacha::NotEnoughMemoryError*>(&error)) {
        const double gib = 1024.0 * 1024.0 * 1024.0;
        const QLocale russian = UiLanguages::numberLocale();
        // Past 64 bits of bytes the count is no number but «more than any machine has».
        if (memory->bytesNeeded() == std::numeric_limits<std::uint64_t>::max())
            return QCoreApplication::translate("CommandError",
                "Динамическому программированию нужно больше 16 ЭиБ памяти, а "
                "свободно %1 ГиБ. Возьмите метод ветвей и границ или меньше "
                "городов.")
                .arg(russian.toString(static_cast<double>(memory->bytesAvailable()) / gib, 'f', 1));
        return QCoreApplication::translate("CommandError",
            "Динамическому программированию нужно %1 ГиБ памяти, а свободно "
            "%2 ГиБ. Возьмите метод ветвей и границ или меньше городов.")
            .arg(russian.toString(static_cast<double>(memory->bytesNeeded()) / gib, 'f', 1),
                russian.toString(static_cast<double>(memory->bytesAvailable()) / gib, 'f', 1));
    }
    return {};
}

} // namespace

const MethodDescriptor MethodRecords::heldKarp {
    .method = SearchMethod::HeldKarp,
    .actionName = "MmHeldKarp",
    .menuText = QT_TRANSLATE_NOOP("SearchMethods", "Динамическое программирование"),
    .shortcut = "F8",
    .commandLineName = "dp",
    .exact = true,
    .stepsName = QT_TRANSLATE_NOOP("SearchMethods", "шагов"),
    .solve = solveTable<UZadacha::SolveHeldKarp>,
    .longRunQuestion = heldKarpQuestion,
    .noteSpeed = [](double stepsPerSecond) { heldKarpStepsPerSecond = stepsPerSecond; },
    .refuseIfImpossible = refuseHeldKarp,
    .refusalText = heldKarpRefusal,
    .oneStepName = QT_TRANSLATE_NOOP("SearchMethods", "шаг"),
    .fewStepsName = QT_TRANSLATE_NOOP("SearchMethods", "шага"),
    .stepText = setSizeText,
};
