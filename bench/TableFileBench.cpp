/*
 * Times Google Benchmark runs of two parsers: one reads a generated TSPLIB EUC_2D text, the other
 * reads the CSV that the parsed table writes back. Each text is built once before the timed loop,
 * so only the parse is measured. DoNotOptimize keeps each parsed table from being discarded.
 */
#include "formats/TableFile.h"
#include "solver/UZadacha.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// An EUC_2D file of `townCount` towns spread over a 10000 x 10000 square.
std::string euclideanFile(int townCount)
{
    // A fixed seed gives the same coordinates on every run, so timings stay comparable.
    std::mt19937_64 random(20240501);
    std::uniform_real_distribution<double> place(0.0, 10000.0);
    std::string text = "NAME : generated\nTYPE : TSP\nDIMENSION : ";
    text += std::to_string(townCount);
    text += "\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n";
    for (int town = 1; town <= townCount; ++town) {
        text += std::to_string(town);
        text += ' ';
        text += std::to_string(place(random));
        text += ' ';
        text += std::to_string(place(random));
        text += '\n';
    }
    text += "EOF\n";
    return text;
}

void readEuclidean(benchmark::State& state)
{
    const std::string text = euclideanFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        UZadacha::TownTable table = UZadacha::ReadTsplib(text);
        benchmark::DoNotOptimize(table);
    }
}
// Each Arg is the town count, read back through state.range(0).
BENCHMARK(readEuclidean)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same table as CSV: a million cells of text.
void readCsv(benchmark::State& state)
{
    // The CSV comes from writing a parsed EUC_2D table, so both benchmarks read the same towns.
    const std::string text
        = UZadacha::WriteCsv(UZadacha::ReadTsplib(euclideanFile(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        UZadacha::TownTable table = UZadacha::ReadCsv(text);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(readCsv)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
