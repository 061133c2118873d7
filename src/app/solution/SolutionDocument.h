#pragma once

// A run's solution written out as a course writes it on the board: the table, the method's own
// steps (each method writes its part in its own file), the tour and the run's report. HTML in
// UTF-8; WorksheetPrint makes the PDF of the same page.

#include "SolutionRun.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct SolutionDocument {
    QString title;
    // The page's body; treeMarker stands where the search tree's picture goes.
    QString body;
    // The search tree as an SVG drawing, empty when the method has none, and its size in pixels.
    QString treeSvg;
    int treeWidth = 0;
    int treeHeight = 0;

    static constexpr QLatin1String treeMarker { "<!--search-tree-->" };

    // The whole page, the tree inline as SVG.
    QString html() const;
    // The page with `treeElement` where the tree goes; a browser's page gets margins, a PDF's
    // has the paper's own.
    QString pageWith(const QString& treeElement, bool inBrowser) const;
};

namespace SolutionDocuments {

// A method's part of the document, from its record.

// The record of a method a solution is written for (its `writeSolution`); none for another.
const MethodDescriptor* partFor(SearchMethod method);
// The methods a solution is written for: first the one a course works by hand on the board (the
// search on reduced matrices), then the others in the menu's order.
std::vector<SearchMethod> solutionMethods();
SearchMethod handWorkedMethod();
// Why no solution is written for this method on this many towns; nothing when one is.
std::optional<QString> refusal(SearchMethod method, int townCount);
// The document of a recorded run of a method partFor knows.
SolutionDocument make(const SolutionRecord& record);

// What the parts share.
// A length, "∞" for UZadacha::noLength.
QString lengthText(UZadacha::TourLengthValue length);
// «(2, 5)», towns from 1.
QString arcText(std::int32_t from, std::int32_t to);
// «1 → 3 → 2 → 1», by the towns' names.
QString tourText(const std::vector<std::int32_t>& tour, const QStringList& townNames);
QString heading(int level, const QString& text);
QString paragraph(const QString& text);
// A table of cells with its rows' and columns' labels, an optional column of notes on the right
// (headed `rowNotesHeader`) and row of notes at the bottom (`columnNotesHeader` in its corner);
// the cell at `markedRow`, `markedColumn` stands out.
struct Grid {
    QStringList rowLabels;
    QStringList columnLabels;
    QStringList cells;
    QString rowNotesHeader;
    QStringList rowNotes;
    QString columnNotesHeader;
    QStringList columnNotes;
    int markedRow = -1;
    int markedColumn = -1;
    // The marked rows of a plain table (the shortest tours).
    std::vector<int> markedRows;
};
QString gridTable(const Grid& grid);

} // namespace SolutionDocuments
