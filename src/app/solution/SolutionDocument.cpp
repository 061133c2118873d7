/*
 * Builds the HTML page of a written solution. make() fills the body in a fixed order: the title
 * heading, the distance table, the method's own part (through its descriptor's writeSolution), the
 * answer and the report lines. pageWith() then wraps that body in a whole page and puts the given
 * tree element where SolutionDocument::treeMarker stands. heading, paragraph and gridTable escape
 * their text for HTML and are what the methods' parts build with. The list of methods that get a
 * solution follows the descriptors' order, except that a method showing reduced matrices is moved
 * to the front.
 */
#include "SolutionDocument.h"

#include "SolutionRun.h"
#include "app/texts/UiLanguage.h"

#include <QCoreApplication>

namespace SolutionDocuments {

namespace {

    QString translated(const char* text)
    {
        return QCoreApplication::translate("SolutionDocument", text);
    }

    QString cell(const QString& tag, const QString& text, const QString& style = QString())
    {
        // The style attribute is written only for a non-empty style, and the text is escaped, so a
        // label such as «a<b» stays text rather than markup.
        return QStringLiteral("<%1%2>%3</%1>")
            .arg(tag, style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style),
                text.toHtmlEscaped());
    }

    const QString markedStyle = QStringLiteral("background-color:#ffe08a; font-weight:bold");
    const QString notesStyle = QStringLiteral("color:#1a5fb4");

    QString distanceTable(const SolutionRecord& record)
    {
        Grid grid;
        const int towns = record.distances.townCount();
        for (int town = 0; town < towns; ++town) {
            const QString name = record.townNames.value(town);
            // A name that is empty or is just the town's own number is shown as it stands; any
            // other name gets the number in front, so town index 2 named «A» is labelled «3. A».
            // Columns are always numbered, so each column can be matched to its row.
            const QString label = name == QString::number(town + 1) || name.isEmpty()
                ? name
                : QStringLiteral("%1. %2").arg(town + 1).arg(name);
            grid.rowLabels << label;
            grid.columnLabels << QString::number(town + 1);
        }
        for (int from = 0; from < towns; ++from)
            for (int to = 0; to < towns; ++to)
                grid.cells << (from == to ? lengthText(UZadacha::noLength)
                                          : QString::number(record.distances.at(from, to)));
        return gridTable(grid);
    }

} // namespace

const MethodDescriptor* partFor(SearchMethod method)
{
    const MethodDescriptor& record = SearchMethods::descriptor(method);
    // Only a descriptor that has a writeSolution callback counts as a part; every other method
    // gets null.
    return record.writeSolution ? &record : nullptr;
}

std::vector<SearchMethod> solutionMethods()
{
    std::vector<SearchMethod> methods;
    for (const MethodDescriptor& each : SearchMethods::all())
        if (each.writeSolution)
            methods.insert(each.showsReducedMatrix ? methods.begin() : methods.end(), each.method);
    return methods;
}

// The first method from solutionMethods(), which is the matrix-showing method whenever there is
// one.
SearchMethod handWorkedMethod() { return solutionMethods().front(); }

std::optional<QString> refusal(SearchMethod method, int townCount)
{
    const MethodDescriptor* part = partFor(method);
    if (!part) {
        QStringList methods;
        for (const MethodDescriptor& each : SearchMethods::all())
            if (each.writeSolution)
                methods << QStringLiteral("«%1»").arg(SearchMethods::menuText(each.method));
        // The message lists every method with a solution in all() order, not in the order
        // solutionMethods() returns.
        return translated("Решение по шагам пишется для методов %1.")
            .arg(methods.join(QStringLiteral(", ")));
    }
    // A limit of 0 or less means no limit. With a limit of 7, a table of 8 towns is refused and a
    // table of 7 is not.
    if (part->solutionMostTowns > 0 && townCount > part->solutionMostTowns)
        return translated("«%1» расписывается по шагам до %2 городов, а в таблице их %3.")
            .arg(SearchMethods::menuText(method))
            .arg(part->solutionMostTowns)
            .arg(townCount);
    return std::nullopt;
}

SolutionDocument make(const SolutionRecord& record)
{
    SolutionDocument document;
    document.title = translated("Решение: %1").arg(SearchMethods::menuText(record.settings.method));
    document.body = heading(1, document.title);
    document.body += heading(2, translated("Таблица расстояний"));
    document.body += distanceTable(record);
    // A method with no part still gets the table, the answer and the report.
    if (const MethodDescriptor* part = partFor(record.settings.method))
        part->writeSolution(record, document);
    document.body += heading(2, translated("Ответ"));
    document.body += paragraph(
        translated("Маршрут: %1").arg(tourText(record.result.bestTour, record.townNames)));
    document.body += paragraph(translated("Длина маршрута: %1").arg(record.result.bestLength));
    document.body += heading(2, translated("Отчёт"));
    for (const QString& line : record.reportLines)
        document.body += paragraph(line);
    return document;
}

QString lengthText(UZadacha::TourLengthValue length)
{
    // A length equal to the noLength sentinel is printed as ∞; any other length is printed as its
    // number.
    return length == UZadacha::noLength ? QStringLiteral("∞") : QString::number(length);
}

QString arcText(std::int32_t from, std::int32_t to)
{
    return QStringLiteral("(%1, %2)").arg(from).arg(to);
}

QString tourText(const std::vector<std::int32_t>& tour, const QStringList& townNames)
{
    QStringList names;
    for (const std::int32_t town : tour)
        names << townNames.value(town - 1, QString::number(town));
    if (!tour.empty())
        names << townNames.value(tour.front() - 1, QString::number(tour.front()));
    return names.join(QStringLiteral(" → "));
}

QString heading(int level, const QString& text)
{
    return QStringLiteral("<h%1>%2</h%1>\n").arg(level).arg(text.toHtmlEscaped());
}

QString paragraph(const QString& text)
{
    return QStringLiteral("<p>%1</p>\n").arg(text.toHtmlEscaped());
}

QString gridTable(const Grid& grid)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>");
    html += cell(QStringLiteral("th"), QString());
    for (const QString& label : grid.columnLabels)
        html += cell(QStringLiteral("th"), label);
    // The notes column, including its header, appears only when there are row notes, so a plain
    // table keeps its own width.
    if (!grid.rowNotes.isEmpty())
        html += cell(QStringLiteral("th"), grid.rowNotesHeader, notesStyle);
    html += QStringLiteral("</tr>\n");
    // Cells run row by row, each row as wide as the column labels. Cell (row, column) is at row ×
    // columns + column: with 3 columns, row 1 column 2 is cell 5. A missing cell is left blank
    // through value().
    const qsizetype columns = grid.columnLabels.size();
    for (qsizetype row = 0; row < grid.rowLabels.size(); ++row) {
        const bool rowMarked = std::find(grid.markedRows.begin(), grid.markedRows.end(), row)
            != grid.markedRows.end();
        html += QStringLiteral("<tr>") + cell(QStringLiteral("th"), grid.rowLabels[row]);
        for (qsizetype column = 0; column < columns; ++column) {
            // A marked row highlights every cell in it. Otherwise only the single cell at
            // markedRow and markedColumn is highlighted, and the default −1 matches no cell.
            const bool marked = rowMarked || (row == grid.markedRow && column == grid.markedColumn);
            html += cell(QStringLiteral("td"), grid.cells.value(row * columns + column),
                marked ? markedStyle : QString());
        }
        if (!grid.rowNotes.isEmpty())
            html += cell(QStringLiteral("td"), grid.rowNotes.value(row), notesStyle);
        html += QStringLiteral("</tr>\n");
    }
    if (!grid.columnNotes.isEmpty()) {
        html += QStringLiteral("<tr>")
            + cell(QStringLiteral("th"), grid.columnNotesHeader, notesStyle);
        for (const QString& note : grid.columnNotes)
            html += cell(QStringLiteral("td"), note, notesStyle);
        // An empty cell under the notes column keeps the bottom row as wide as the rows above it.
        if (!grid.rowNotes.isEmpty())
            html += cell(QStringLiteral("td"), QString());
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

} // namespace SolutionDocuments

QString SolutionDocument::pageWith(const QString& treeElement, bool inBrowser) const
{
    QString page = body;
    // html() passes treeSvg here. A method with no tree has an empty treeSvg, so the marker simply
    // disappears.
    page.replace(treeMarker, treeElement);
    // The four arguments are filled in one pass (%1 language, %2 title, %3 body, %4 margin), so a
    // «%1» inside the title or body is not replaced again.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%2</title>\n<style>\n"
                          "body { font-family: sans-serif;%4 }\n"
                          "th, td { text-align: center; }\n"
                          "svg { max-width: 100%; height: auto; }\n"
                          "</style>\n</head>\n<body>\n%3</body>\n</html>\n")
        .arg(UiLanguages::current() == UiLanguage::English ? QStringLiteral("en")
                                                           : QStringLiteral("ru"),
            title.toHtmlEscaped(), page, inBrowser ? QStringLiteral(" margin: 2em;") : QString());
}

// This is the browser page, so it gets margins and the inline SVG tree.
QString SolutionDocument::html() const { return pageWith(treeSvg, true); }
