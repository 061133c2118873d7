/*
 * Writes the exhaustive search's record into a solution document: a heading, a paragraph with the
 * number of tours and the shortest length, then a grid of one row per tour with its towns and
 * length. A first pass over the tours finds the shortest length and a second pass builds the rows,
 * marking each tour that equals it.
 */
#include "SolutionParts.h"

#include <QCoreApplication>

#include <algorithm>

namespace ExhaustiveSolution {

namespace {

    QString translated(const char* text)
    {
        return QCoreApplication::translate("ExhaustiveSolution", text);
    }

} // namespace

void write(const SolutionRecord& record, SolutionDocument& document)
{
    document.body += SolutionDocuments::heading(2, translated("Все маршруты из города 1"));
    SolutionDocuments::Grid grid;
    grid.columnLabels << translated("Маршрут") << translated("Длина");
    // Starts from noLength so that std::min over the tours yields the shortest; an empty record
    // leaves it at noLength.
    UZadacha::TourLengthValue shortest = UZadacha::noLength;
    for (const SolutionTour& tour : record.tours)
        shortest = std::min(shortest, tour.length);
    for (std::size_t k = 0; k < record.tours.size(); ++k) {
        const SolutionTour& tour = record.tours[k];
        grid.rowLabels << QString::number(k + 1);
        grid.cells << SolutionDocuments::tourText(tour.path, record.townNames)
                   << QString::number(tour.length);
        // Equality rather than a single index marks every tour that ties for shortest.
        if (tour.length == shortest)
            grid.markedRows.push_back(static_cast<int>(k));
    }
    document.body
        += SolutionDocuments::paragraph(translated("Маршрутов: %1; кратчайшие (длина %2) выделены.")
                                            .arg(record.tours.size())
                                            .arg(SolutionDocuments::lengthText(shortest)));
    document.body += SolutionDocuments::gridTable(grid);
}

} // namespace ExhaustiveSolution
