#pragma once

// The methods' option flags on the command line, made from their descriptors' fields: one flag
// for every field that names one, shared by the methods whose fields name the same flag.

#include "app/methods/SearchMethods.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <vector>

class QCommandLineParser;

namespace MethodFlags {

// Every method's flags, once each, in the order of the methods and their fields; the help names
// each method that takes the flag: «Муравьиный алгоритм: ρ.».
QList<QCommandLineOption> options();

// A method flag as given: `--rho 0.02`.
struct Given {
    QString flag;
    QString value;
};
// The method flags the parser saw, in the order of options().
std::vector<Given> given(const QCommandLineParser& parser);

// Sets the fields of `settings`' method from `flags`. Throws CommandLine::Fault for a flag the
// method does not take, naming the methods that do, for a value of the wrong kind and for a
// value out of its range, in the field's own words.
void apply(const std::vector<Given>& flags, SearchSettings& settings);

// Sets, in each entry, the fields its method takes from `flags`; throws CommandLine::Fault for a
// flag no entry's method takes, or a value one of them cannot take.
void applyToEach(const std::vector<Given>& flags, std::vector<SearchSettings*> entries);

} // namespace MethodFlags
