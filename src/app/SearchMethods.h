#pragma once

// The methods a run can use, by name, title and solve routine: one table the window and the
// command line share.

#include "UZadacha.h"

#include <QString>

#include <optional>

enum class SearchMethod { Exhaustive, AntColony, BranchBound, HeldKarp };

struct SearchSettings {
    SearchMethod method = SearchMethod::Exhaustive;
    UZadacha::AntColonyOptions antOptions;
};

namespace SearchMethods {

// The title of the report's first line, with its leading blank: " Полный перебор".
QString title(const SearchSettings& settings);

// The method's name on the command line ("exhaustive", "ant", "bnb", "dp"), and back.
QString commandLineName(SearchMethod method);
std::optional<SearchMethod> fromCommandLineName(const QString& name);
QStringList commandLineNames();

// What the method's progress counts, for the status line: «маршрутов», «итераций», «ветвей»,
// «шагов».
QString stepsName(SearchMethod method);

UZadacha::SearchResult solve(const SearchSettings& settings,
    const UZadacha::TDynamicMasNN& distances, UZadacha::SearchProgress& progress);

} // namespace SearchMethods
