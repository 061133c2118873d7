#pragma once

// Variants of a task for a whole class: random tables of a few towns, each with one optimal
// tour (one and its reverse on a symmetric table) and each unlike the others, drawn the same
// for the same seed and settings; their task sheets and TSPLIB files.

#include "SolutionDocument.h"
#include "app/methods/SearchMethods.h"
#include "solver/UZadacha.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

struct VariantSettings {
    int count = 10;
    int towns = 6;
    bool symmetric = false;
    int shortest = 1;
    int longest = 99;
    std::uint64_t seed = 1;
    // The method of the answer keys: by default the one a course works by hand.
    SearchMethod answer = SolutionDocuments::handWorkedMethod();
    bool pdf = false;
    QString folder;
};

namespace ClassVariants {

constexpr int mostVariants = 100;
constexpr int fewestTowns = 4;
constexpr int mostTowns = 12;
constexpr int longestDistance = 1000000;

// Throws CommandError naming what is out of range.
void check(const VariantSettings& settings);

// How many optimal tours the table has, counting a tour and its reverse as two, and counting
// no further than `enough`: dynamic programming over the sets of towns, each entry the shortest
// path's length and how many paths have it.
std::uint64_t optimalTourCount(const UZadacha::TDynamicMasNN& distances, std::uint64_t enough = 3);

// The variants' tables; throws CommandError when the range of distances is too narrow for
// tables with one optimal tour each, all different.
std::vector<UZadacha::TDynamicMasNN> draw(const VariantSettings& settings);

// «07» of 10 variants: the number with leading zeros to the width of the count.
QString numberText(int variant, int count);
// The files of variant `variant` (from 1), as names in the folder: the table, the task sheet and
// the answer key.
QStringList fileNames(int variant, const VariantSettings& settings);
// Of every variant's files, those already in the folder.
QStringList existingFiles(const VariantSettings& settings);

std::string tsplib(const UZadacha::TDynamicMasNN& distances, int variant, int count);
// The task sheet: the statement, the table, a place for the student's name.
SolutionDocument taskSheet(
    const UZadacha::TDynamicMasNN& distances, int variant, const VariantSettings& settings);
QStringList townNames(int townCount);

} // namespace ClassVariants
