/*
 * Reads and writes TSPLIB95 problem and tour files. TsplibReader walks the text with one
 * TextCursor, taking header lines of "KEY : value" one by one. When a section keyword appears, it
 * reads that whole section at once, word by word, so DIMENSION (and EDGE_WEIGHT_FORMAT for
 * weights) must come before it. finish then builds a TownTable: explicit weights become plain
 * integer cells, filled in one of nine listing orders, while coordinates become a table computed
 * by the weight rule. GEO points are converted between the file's degrees-and-minutes (latitude
 * first) and map degrees (longitude across) on the way in and out. The writers and the tour reader
 * reuse the same cursor, number parsers and header cleaning, and every failure is a TableFileError
 * with the line it concerns.
 */
#include "TableFile.h"

#include "core/CellText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace UZadacha {

namespace {

    // The cursor and trimmed split on exactly these six ASCII bytes, so a form feed or vertical
    // tab separates two numbers just as a space does.
    bool isBlank(char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    }

    std::string_view trimmed(std::string_view text)
    {
        while (!text.empty() && isBlank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && isBlank(text.back()))
            text.remove_suffix(1);
        return text;
    }

    // ASCII-only upper-casing, so keys and type names compare in any case ("edge_weight_type"
    // matches); bytes outside a–z, UTF-8 included, are copied unchanged.
    std::string upper(std::string_view text)
    {
        std::string result(text);
        for (char& c : result) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
        return result;
    }

    // A TYPE value's type: published files add a note after a blank, as si175's
    // "TSP (M.~Hofmeister)" does.
    std::string_view typeWord(std::string_view value)
    {
        // Cuts at the first blank: "TSP extra words" gives "TSP"; a value with no blank is
        // returned whole.
        const auto blank = std::find_if(value.begin(), value.end(), isBlank);
        return value.substr(0, static_cast<std::size_t>(blank - value.begin()));
    }

    // A word that starts the next header line rather than being a misspelt number.
    bool isKeyword(std::string_view word)
    {
        static constexpr std::array<std::string_view, 8> keys { "EOF", "NAME", "TYPE", "COMMENT",
            "DIMENSION", "EDGE_WEIGHT_TYPE", "EDGE_WEIGHT_FORMAT", "DISPLAY_DATA_TYPE" };
        const std::string key = upper(word.substr(0, word.find(':')));
        // Any word that holds a colon counts, whatever comes before it, so "DIMENSION:" ends a
        // section's numbers. Otherwise the upper-cased word must be listed or end in _SECTION:
        // "eof" and "tour_section" count, while "12" and "1e5" do not.
        return word.find(':') != std::string_view::npos || key.ends_with("_SECTION")
            || std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    // Reads a file line by line in its header and word by word in its sections, where line
    // breaks carry no meaning.
    class TextCursor {
    public:
        explicit TextCursor(std::string_view bytes)
            : m_bytes(bytes)
        {
        }

        bool atEnd() const { return m_position >= m_bytes.size(); }
        // The line the cursor stands on.
        int line() const { return m_line; }

        std::string_view takeLine()
        {
            // Only LF ends a line. A CR before it stays in the returned text for trimmed to
            // remove, and a lone CR does not split lines here.
            std::size_t end = m_bytes.find('\n', m_position);
            if (end == std::string_view::npos)
                end = m_bytes.size();
            const std::string_view text = m_bytes.substr(m_position, end - m_position);
            m_position = end;
            // The LF is consumed and counted only when one was found, so a last line without LF
            // leaves the cursor at the end with its line number unchanged.
            if (m_position < m_bytes.size()) {
                ++m_position;
                ++m_line;
            }
            return text;
        }

        // The next blank-separated word and its line; an empty word at the end of the data.
        std::string_view takeWord(int& wordLine)
        {
            // Only LF advances the count, as in takeLine, so word lines and header lines are
            // numbered alike in CR LF files.
            while (m_position < m_bytes.size() && isBlank(m_bytes[m_position])) {
                if (m_bytes[m_position] == '\n')
                    ++m_line;
                ++m_position;
            }
            // Taken after the blanks are skipped, so it is the line the word itself stands on, not
            // the line where the previous word ended.
            wordLine = m_line;
            const std::size_t begin = m_position;
            while (m_position < m_bytes.size() && !isBlank(m_bytes[m_position]))
                ++m_position;
            return m_bytes.substr(begin, m_position - begin);
        }

        // The rest of the line a section ended on must be blank.
        void finishSectionLine()
        {
            // Read before takeLine, which moves m_line past the LF. Example, a FULL_MATRIX of 2
            // towns whose last line is "1 0 7": after the fourth number the rest is " 7", giving
            // TooManyNumbers "7" on that line.
            const int lineNumber = m_line;
            const std::string_view rest = trimmed(takeLine());
            if (!rest.empty()) {
                throw TableFileError(TableFileProblem::TooManyNumbers, lineNumber,
                    std::string(rest.substr(0, rest.find_first_of(" \t"))));
            }
        }

    private:
        std::string_view m_bytes;
        std::size_t m_position = 0;
        int m_line = 1;
    };

    std::int32_t parseInteger(std::string_view word, int line)
    {
        try {
            // The cell rules decide which words are integers, so a file number is accepted exactly
            // when a typed cell would be; their error is reported as ExpectedInteger with the
            // word's line.
            return *ParseCellText(word);
        } catch (const InvalidCellError&) {
            throw TableFileError(TableFileProblem::ExpectedInteger, line, std::string(word));
        }
    }

    double parseCoordinate(std::string_view word, int line)
    {
        std::string_view digits = word;
        // from_chars rejects a leading '+', which some files write, so one is dropped here; a
        // minus is left for from_chars to read.
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(
            digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
        // The whole word must be consumed ("1.5x" fails), and "inf" or "nan", which from_chars
        // does parse, fail isfinite. Example: "+2.5e1" reads as 25.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()
            || !std::isfinite(value))
            throw TableFileError(TableFileProblem::ExpectedNumber, line, std::string(word));
        return value;
    }

    int parseDimension(std::string_view value, int line)
    {
        const bool allDigits = !value.empty()
            && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        // An all-digit text longer than nine digits could leave the 32-bit range and fail as
        // ExpectedInteger, so it is reported as too many towns, with the text as typed. Nine
        // digits (at most 999999999) always fit, so they reach the checks below.
        if (allDigits && value.size() > 9)
            throw TableFileError(
                TableFileProblem::TooManyTowns, line, std::string(value), maxCoordinateTowns);
        const std::int32_t dimension = parseInteger(value, line);
        // The 32-bit value is checked in order: below 1 is BadDimension, above maxCoordinateTowns
        // is TooManyTowns.
        if (dimension < 1)
            throw TableFileError(TableFileProblem::BadDimension, line, std::string(value));
        // A table of coordinates may be larger than one of explicit weights: that is checked
        // once the file says which it is (see checkExplicitSize).
        if (dimension > maxCoordinateTowns)
            throw TableFileError(TableFileProblem::TooManyTowns, line, std::to_string(dimension),
                maxCoordinateTowns);
        return dimension;
    }

    using WeightType = EdgeWeightType;

    // Exact, case-sensitive match, which is why callers upper-case the name first; any other name
    // gives nullopt.
    std::optional<WeightType> weightTypeNamed(std::string_view name)
    {
        static constexpr std::array<std::pair<std::string_view, WeightType>, 7> types { {
            { "EXPLICIT", WeightType::Explicit },
            { "EUC_2D", WeightType::Euc2d },
            { "CEIL_2D", WeightType::Ceil2d },
            { "MAN_2D", WeightType::Man2d },
            { "MAX_2D", WeightType::Max2d },
            { "ATT", WeightType::Att },
            { "GEO", WeightType::Geo },
        } };
        for (const auto& [typeName, type] : types) {
            if (typeName == name)
                return type;
        }
        return std::nullopt;
    }

    // The order in which a matrix format lists its cells: each call names the next (row,
    // column), zero-based. Row formats go row by row, column formats column by column; the
    // triangular ones give each pair once and the diagonal only in the *_DIAG_* formats.
    struct MatrixFormat {
        std::string_view name;
        bool full;
        bool upper; // the cells above the diagonal, row < column, in a row format
        bool diagonal;
        bool byColumn;
    };

    // Flag order is full, upper, diagonal, byColumn. Each name appears once, since
    // matrixFormatNamed returns the first match.
    constexpr std::array<MatrixFormat, 9> matrixFormats { {
        { "FULL_MATRIX", true, false, true, false },
        { "UPPER_ROW", false, true, false, false },
        { "LOWER_ROW", false, false, false, false },
        { "UPPER_DIAG_ROW", false, true, true, false },
        { "LOWER_DIAG_ROW", false, false, true, false },
        { "UPPER_COL", false, true, false, true },
        { "LOWER_COL", false, false, false, true },
        { "UPPER_DIAG_COL", false, true, true, true },
        { "LOWER_DIAG_COL", false, false, true, true },
    } };

    const MatrixFormat* matrixFormatNamed(std::string_view name)
    {
        for (const MatrixFormat& format : matrixFormats) {
            if (format.name == name)
                return &format;
        }
        return nullptr;
    }

    // Calls visit(row, column) in the format's order.
    void forEachListedCell(
        const MatrixFormat& format, int townCount, const std::function<void(int, int)>& visit)
    {
        // outer is the row in a row format and the column in a column format.
        for (int outer = 0; outer < townCount; ++outer) {
            int first = 0;
            int last = townCount - 1;
            if (!format.full) {
                // Upper cells of a row, or lower cells of a column, lie past the diagonal.
                const bool pastDiagonal = format.upper != format.byColumn;
                if (pastDiagonal)
                    first = format.diagonal ? outer : outer + 1;
                else
                    last = format.diagonal ? outer : outer - 1;
            }
            for (int inner = first; inner <= last; ++inner) {
                if (format.byColumn)
                    visit(inner, outer);
                else
                    visit(outer, inner);
            }
        }
    }

    // Row-major, row = from. cellIndex(n, 0, n) is n * n, the size of the whole matrix.
    std::size_t cellIndex(int from, int to, int townCount)
    {
        return static_cast<std::size_t>(from) * static_cast<std::size_t>(townCount)
            + static_cast<std::size_t>(to);
    }

    // Where GEO towns lie on a map: longitude across and latitude up, in degrees, as an atlas
    // draws them. The file gives latitude first, as DDD.MM.
    std::vector<TownPoint> geoMapPoints(const std::vector<TownPoint>& points)
    {
        // DDD.MM holds minutes in the hundredths, so the fraction is scaled by 100/60 = 5/3: 12.30
        // gives 12 + 5 * 0.30 / 3 = 12.5. trunc keeps the sign, so -12.30 gives -12.5.
        const auto degrees = [](double coordinate) {
            const double whole = std::trunc(coordinate);
            return whole + 5.0 * (coordinate - whole) / 3.0;
        };
        std::vector<TownPoint> map;
        map.reserve(points.size());
        for (const TownPoint& point : points)
            map.push_back({ degrees(point.y), degrees(point.x) });
        return map;
    }

    TableCells distancesFromCoordinates(WeightType type, std::vector<TownPoint> points)
    {
        // The pair is zero-based, and the message names it one-based: towns (0, 2) are reported as
        // "1-3". The line is 0, since no single line holds the fault.
        if (const auto pair = FirstDistanceTooLarge(type, points)) {
            throw TableFileError(TableFileProblem::DistanceTooLarge, 0,
                std::to_string(pair->first + 1)
                    .append("-")
                    .append(std::to_string(pair->second + 1)));
        }
        // The points move into the cells, which keep only them and compute each distance when
        // asked.
        return TableCells::fromRule(type, std::move(points));
    }

    constexpr std::string_view edgeWeightSection = "EDGE_WEIGHT_SECTION";
    constexpr std::string_view nodeCoordSection = "NODE_COORD_SECTION";
    constexpr std::string_view displayDataSection = "DISPLAY_DATA_SECTION";

    // Made and read once per file. The header scan, the sections it meets and finish all share the
    // fields below.
    class TsplibReader {
    public:
        explicit TsplibReader(std::string_view bytes)
            : m_cursor(bytes)
        {
        }

        TownTable read()
        {
            // A section is read inside readHeaderLine and leaves the cursor after its last line,
            // so this loop goes on with any header lines that follow it.
            while (!m_cursor.atEnd()) {
                const int lineNumber = m_cursor.line();
                const std::string_view line = trimmed(m_cursor.takeLine());
                if (line.empty())
                    continue;
                // A line of EOF, in any case, ends reading; nothing after it is looked at.
                if (upper(line) == "EOF")
                    break;
                readHeaderLine(line, lineNumber);
            }
            return finish();
        }

    private:
        void readHeaderLine(std::string_view line, int lineNumber)
        {
            // Without a colon the key is the whole line and the value is empty, so
            // "EDGE_WEIGHT_SECTION" and "EDGE_WEIGHT_SECTION :" both start the section.
            const std::size_t colon = line.find(':');
            const std::string key = upper(trimmed(line.substr(0, colon)));
            const std::string_view value = colon == std::string_view::npos
                ? std::string_view()
                : trimmed(line.substr(colon + 1));
            if (value.empty()
                && (key == edgeWeightSection || key == nodeCoordSection
                    || key == displayDataSection)) {
                readSection(key, lineNumber);
                return;
            }
            // Reached by a line with no colon that is no known section, a section key with a
            // value, or an unknown section. A line starting like a number is taken as numbers past
            // a section's end and reported as TooManyNumbers with its first word.
            if (colon == std::string_view::npos || key.ends_with("_SECTION")) {
                if (line[0] == '-' || line[0] == '+' || line[0] == '.'
                    || (line[0] >= '0' && line[0] <= '9')) {
                    throw TableFileError(TableFileProblem::TooManyNumbers, lineNumber,
                        std::string(line.substr(0, line.find_first_of(" \t"))));
                }
                throw TableFileError(TableFileProblem::UnknownLine, lineNumber, std::string(line));
            }
            if (key == "NAME") {
                // Kept as written; the header value was only trimmed.
                m_table.name = value;
            } else if (key == "TYPE") {
                const std::string type = upper(typeWord(value));
                if (type != "TSP" && type != "ATSP")
                    throw TableFileError(
                        TableFileProblem::UnsupportedType, lineNumber, std::string(value));
            } else if (key == "DIMENSION") {
                // A repeated DIMENSION with the same value is accepted.
                const int dimension = parseDimension(value, lineNumber);
                // Sections already read are sized by the first one.
                if (m_dimension && *m_dimension != dimension)
                    throw TableFileError(
                        TableFileProblem::BadDimension, lineNumber, std::string(value));
                m_dimension = dimension;
                m_dimensionLine = lineNumber;
                // The explicit limit is checked once both the dimension and an explicit type are
                // known, whichever line comes second (see also the EDGE_WEIGHT_TYPE branch).
                if (m_weightType == WeightType::Explicit)
                    checkExplicitSize();
            } else if (key == "EDGE_WEIGHT_TYPE") {
                m_weightType = weightTypeNamed(upper(value));
                if (!m_weightType)
                    throw TableFileError(TableFileProblem::UnsupportedEdgeWeightType, lineNumber,
                        std::string(value));
                if (m_weightType == WeightType::Explicit)
                    checkExplicitSize();
            } else if (key == "EDGE_WEIGHT_FORMAT") {
                const std::string format = upper(value);
                // FUNCTION is accepted but has no listing order, so m_matrixFormat stays null and
                // a weight section then fails in readWeights.
                m_matrixFormat = matrixFormatNamed(format);
                if (!m_matrixFormat && format != "FUNCTION")
                    throw TableFileError(TableFileProblem::UnsupportedEdgeWeightFormat, lineNumber,
                        std::string(value));
            }
            // COMMENT, DISPLAY_DATA_TYPE and keys of other problem kinds (CAPACITY,
            // NODE_COORD_TYPE, ...) change nothing here.
        }

        // Explicit weights are kept cell by cell, so their table stays within maxTableTowns.
        void checkExplicitSize() const
        {
            // m_dimensionLine makes the error point at the DIMENSION line, even when the check
            // runs from the type line, a section or finish.
            if (m_dimension && *m_dimension > maxTableTowns)
                throw TableFileError(TableFileProblem::TooManyTowns, m_dimensionLine,
                    std::to_string(*m_dimension), maxTableTowns);
        }

        void readSection(std::string_view section, int lineNumber)
        {
            // Sections are sized by DIMENSION as they are read, so it must appear above them.
            if (!m_dimension)
                throw TableFileError(TableFileProblem::MissingKeyword, lineNumber, "DIMENSION");
            // Reset for each section. Without words the cursor still stands at the start of the
            // next line, and finishSectionLine would take that header line as extra numbers.
            m_tookWords = false;
            if (section == edgeWeightSection)
                readWeights(lineNumber);
            else if (section == nodeCoordSection)
                m_nodeCoordinates = readPoints();
            else
                m_displayCoordinates = readPoints();
            // A section of no numbers (UPPER_ROW of one town) ends on its own line.
            if (m_tookWords)
                m_cursor.finishSectionLine();
        }

        // The next number of a section; a keyword or the end of the data where a number
        // belongs means the section is short.
        std::string_view takeNumberWord(long long needed)
        {
            int wordLine = 0;
            // m_wordLine keeps the word's line for the parse errors its caller raises. needed only
            // fills in the TooFewNumbers message, for example 3n for coordinates.
            const std::string_view word = m_cursor.takeWord(wordLine);
            m_wordLine = wordLine;
            m_tookWords = true;
            // Example: "EOF" where the third of four numbers belongs gives TooFewNumbers on the
            // EOF line, with number 4.
            if (word.empty() || isKeyword(word))
                throw TableFileError(TableFileProblem::TooFewNumbers, wordLine, {}, needed);
            return word;
        }

        void readWeights(int lineNumber)
        {
            // A null format means none was given or FUNCTION was. With an explicit type known it
            // counts as a missing keyword. Otherwise the format is unsupported, naming FUNCTION
            // when some other type was given and nothing when no type was.
            if (!m_matrixFormat) {
                if (m_weightType && *m_weightType == WeightType::Explicit)
                    throw TableFileError(
                        TableFileProblem::MissingKeyword, lineNumber, "EDGE_WEIGHT_FORMAT");
                throw TableFileError(TableFileProblem::UnsupportedEdgeWeightFormat, lineNumber,
                    m_weightType ? "FUNCTION" : "");
            }
            // The type may come after this section or never, yet weights are kept cell by cell, so
            // the limit is checked here too.
            checkExplicitSize();
            const int townCount = *m_dimension;
            TableCells cells(townCount);
            // Formats without the diagonal never list it, so it reads as 0; FULL_MATRIX and the
            // *_DIAG_* formats overwrite it.
            for (int town = 0; town < townCount; ++town)
                cells.setValue(town, town, 0);
            long long needed = 0;
            // A first pass only counts the cells, for the error message: n * n for FULL_MATRIX,
            // and n(n-1)/2 or n(n+1)/2 for the triangles.
            forEachListedCell(*m_matrixFormat, townCount, [&needed](int, int) { ++needed; });
            forEachListedCell(*m_matrixFormat, townCount, [&](int from, int to) {
                const std::string_view word = takeNumberWord(needed);
                const std::int32_t value = parseInteger(word, m_wordLine);
                // A triangular format gives each pair once, so the value is mirrored: UPPER_ROW's
                // (0,1) = 5 also sets (1,0) = 5. A full matrix sets each cell alone, so it may
                // stay asymmetric.
                if (!m_matrixFormat->full && from != to)
                    cells.setValue(to, from, value);
                cells.setValue(from, to, value);
            });
            // Kept until finish; a second weight section replaces the first.
            m_weights = std::move(cells);
        }

        std::vector<TownPoint> readPoints()
        {
            const int townCount = *m_dimension;
            // Points are stored by town number, not by listing order: a line "2 x y" fills index 1
            // whatever its place.
            std::vector<TownPoint> points(static_cast<std::size_t>(townCount));
            std::vector<bool> seen(static_cast<std::size_t>(townCount), false);
            // Each entry is three words, the town, x and y. Exactly townCount entries, each
            // distinct and in 1 ... n, give every town a point.
            const long long needed = 3LL * townCount;
            for (int k = 0; k < townCount; ++k) {
                const std::string_view townWord = takeNumberWord(needed);
                const int townLine = m_wordLine;
                std::int32_t town = 0;
                try {
                    // A town word that is no integer is reported as BadTownNumber rather than
                    // ExpectedInteger.
                    town = *ParseCellText(townWord);
                } catch (const InvalidCellError&) {
                    throw TableFileError(
                        TableFileProblem::BadTownNumber, townLine, std::string(townWord));
                }
                if (town < 1 || town > townCount)
                    throw TableFileError(
                        TableFileProblem::BadTownNumber, townLine, std::string(townWord));
                if (seen[static_cast<std::size_t>(town - 1)])
                    throw TableFileError(
                        TableFileProblem::RepeatedTown, townLine, std::string(townWord));
                seen[static_cast<std::size_t>(town - 1)] = true;
                TownPoint& point = points[static_cast<std::size_t>(town - 1)];
                // Stored in file order; for GEO, x still holds latitude in degrees and minutes
                // until finish converts it.
                point.x = parseCoordinate(takeNumberWord(needed), m_wordLine);
                point.y = parseCoordinate(takeNumberWord(needed), m_wordLine);
            }
            return points;
        }

        TownTable finish()
        {
            if (!m_dimension)
                throw TableFileError(TableFileProblem::MissingKeyword, 0, "DIMENSION");
            // Without its type a table is no table of coordinates: past the explicit limit it is
            // too large before it is incomplete.
            if (!m_weightType)
                checkExplicitSize();
            if (!m_weightType)
                throw TableFileError(TableFileProblem::MissingKeyword, 0, "EDGE_WEIGHT_TYPE");
            const int townCount = *m_dimension;
            if (*m_weightType == WeightType::Explicit) {
                // Explicit weights are required. Coordinates are optional and drawn from
                // NODE_COORD_SECTION first, then DISPLAY_DATA_SECTION, and weightType stays
                // Explicit.
                if (!m_weights)
                    throw TableFileError(
                        TableFileProblem::MissingSection, 0, std::string(edgeWeightSection));
                m_table.cells = std::move(*m_weights);
                if (m_nodeCoordinates)
                    m_table.coordinates = std::move(*m_nodeCoordinates);
                else if (m_displayCoordinates)
                    m_table.coordinates = std::move(*m_displayCoordinates);
            } else {
                // Under a coordinate rule the cells come from the node coordinates only; an
                // EDGE_WEIGHT_SECTION, if read, is left unused.
                if (!m_nodeCoordinates)
                    throw TableFileError(
                        TableFileProblem::MissingSection, 0, std::string(nodeCoordSection));
                // The vector is passed as a copy, since it is moved or converted just after. GEO
                // computes distances from the file form but keeps its map points in degrees.
                m_table.cells = distancesFromCoordinates(*m_weightType, *m_nodeCoordinates);
                m_table.coordinates = *m_weightType == WeightType::Geo
                    ? geoMapPoints(*m_nodeCoordinates)
                    : std::move(*m_nodeCoordinates);
                m_table.weightType = *m_weightType;
            }
            // Both layouts name their towns "1" ... "n", as the header states.
            m_table.townNames.reserve(static_cast<std::size_t>(townCount));
            for (int town = 1; town <= townCount; ++town)
                m_table.townNames.push_back(std::to_string(town));
            return std::move(m_table);
        }

        TextCursor m_cursor;
        int m_wordLine = 0;
        bool m_tookWords = false;
        TownTable m_table;
        std::optional<int> m_dimension;
        int m_dimensionLine = 0;
        std::optional<WeightType> m_weightType;
        const MatrixFormat* m_matrixFormat = nullptr;
        std::optional<TableCells> m_weights;
        std::optional<std::vector<TownPoint>> m_nodeCoordinates;
        std::optional<std::vector<TownPoint>> m_displayCoordinates;
    };

} // namespace

namespace {

    std::string describe(TableFileProblem problem, int line, const std::string& found)
    {
        // Built by appending: GCC 12 warns falsely on chains of string operator+.
        std::string text = "table file problem ";
        // The problem appears by its enumerator's number.
        text += std::to_string(static_cast<int>(problem));
        if (line > 0) {
            text += " on line ";
            text += std::to_string(line);
        }
        if (!found.empty()) {
            text += ", found '";
            text += found;
            text += '\'';
        }
        return text;
    }

} // namespace

TableFileError::TableFileError(
    TableFileProblem problem, int line, std::string found, long long number)
    : SolverError(describe(problem, line, found))
    , m_problem(problem)
    , m_line(line)
    , m_found(std::move(found))
    , m_number(number)
{
}

TableFileError TableFileError::badCell(int row, int column, std::string text)
{
    // No line applies to a cell of a table being written; the 1-based row and column given by the
    // caller locate it instead.
    TableFileError error(TableFileProblem::NotAnInteger, 0, std::move(text));
    error.m_row = row;
    error.m_column = column;
    return error;
}

void CheckTextBytes(std::string_view bytes)
{
    // Text has no control bytes but the line ends, tabs, form feeds and a DOS end-of-file mark;
    // a program or an image has them within its first bytes.
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The whole input is scanned. Bytes from 0x80 up pass, so UTF-8 names are allowed; the
        // first NUL, other C0 control outside the listed ones, or DEL throws.
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f'
                && byte != '\v' && byte != 0x1A)
            || byte == 0x7F)
            throw TableFileError(TableFileProblem::NotText, 0);
    }
}

TownTable ReadTsplib(std::string_view bytes)
{
    CheckTextBytes(bytes);
    // The reader is a temporary, used for one pass over these bytes.
    return TsplibReader(bytes).read();
}

std::string_view EdgeWeightTypeName(EdgeWeightType type)
{
    switch (type) {
    case EdgeWeightType::Explicit:
        return "EXPLICIT";
    case EdgeWeightType::Euc2d:
        return "EUC_2D";
    case EdgeWeightType::Ceil2d:
        return "CEIL_2D";
    case EdgeWeightType::Man2d:
        return "MAN_2D";
    case EdgeWeightType::Max2d:
        return "MAX_2D";
    case EdgeWeightType::Att:
        return "ATT";
    case EdgeWeightType::Geo:
        return "GEO";
    }
    // Reached only by a value outside the listed enumerators.
    return "EXPLICIT";
}

namespace {
    // A GEO table keeps its towns as the map draws them, longitude and latitude in degrees;
    // the file and its formula take latitude and longitude in degrees and minutes.
    std::vector<TownPoint> geoFilePoints(const std::vector<TownPoint>& map)
    {
        // The inverse of geoMapPoints: 12.5 gives 12 + 3 * 0.5 / 5 = 12.3.
        const auto degreesAndMinutes = [](double degrees) {
            const double whole = std::trunc(degrees);
            return whole + 3.0 * (degrees - whole) / 5.0;
        };
        std::vector<TownPoint> points;
        points.reserve(map.size());
        for (const TownPoint& point : map)
            points.push_back({ degreesAndMinutes(point.y), degreesAndMinutes(point.x) });
        return points;
    }
} // namespace

double CoordinateDistance(EdgeWeightType type, const TownPoint& a, const TownPoint& b)
{
    if (type == EdgeWeightType::Geo) {
        // Map points are turned back into file form, so the distance is the one reading the file
        // would give.
        const std::vector<TownPoint> points = geoFilePoints({ a, b });
        return RuleDistance(type, points[0], points[1]);
    }
    return RuleDistance(type, a, b);
}

TableCells CoordinateDistanceCells(EdgeWeightType type, const std::vector<TownPoint>& points)
{
    // Only GEO points are converted; every rule may throw DistanceTooLarge through
    // distancesFromCoordinates.
    return distancesFromCoordinates(
        type, type == EdgeWeightType::Geo ? geoFilePoints(points) : points);
}

namespace {

    // A header value on one line.
    std::string headerValue(std::string_view text)
    {
        std::string value(trimmed(text));
        // Line breaks become spaces, so a value cannot start a header line of its own when the
        // file is read back: "A\nEOF" is written as "A EOF".
        std::replace_if(
            value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        return value;
    }

    std::string coordinateText(double value)
    {
        // The shortest text that reads back as the same double.
        std::array<char, 32> buffer {};
        // to_chars with no precision gives the shortest round-trip form; readPoints reads it back
        // with from_chars.
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        return std::string(buffer.data(), result.ptr);
    }

    void appendCoordinates(std::string& text, const std::vector<TownPoint>& points)
    {
        for (std::size_t town = 0; town < points.size(); ++town) {
            // Towns are numbered from 1 in vector order, and readPoints puts town k back at index
            // k - 1.
            text += std::to_string(town + 1);
            text += ' ';
            text += coordinateText(points[town].x);
            text += ' ';
            text += coordinateText(points[town].y);
            text += '\n';
        }
    }

    std::string writeCoordinateTable(const TownTable& table, std::string_view name)
    {
        // This form always says TSP and lists one line per town, with no matrix.
        std::string text = "NAME : ";
        text += headerValue(name);
        text += "\nTYPE : TSP\nDIMENSION : ";
        text += std::to_string(table.townCount());
        text += "\nEDGE_WEIGHT_TYPE : ";
        text += EdgeWeightTypeName(table.weightType);
        text += "\nNODE_COORD_SECTION\n";
        // GEO points go out in degrees and minutes, latitude first, so reading gives the same map
        // points back, up to rounding.
        appendCoordinates(text,
            table.weightType == EdgeWeightType::Geo ? geoFilePoints(table.coordinates)
                                                    : table.coordinates);
        text += "EOF\n";
        return text;
    }

} // namespace

std::string WriteTsplib(const TownTable& table, std::string_view name)
{
    const int townCount = table.townCount();
    // The reader rejects a DIMENSION below 1, so an empty table has no file.
    if (townCount < 1)
        throw TableFileError(TableFileProblem::BadDimension, 0, std::to_string(townCount));
    // Coordinate form only when the coordinates cover every town; otherwise even a computed table
    // is written as its cell values. This branch has no maxTableTowns check.
    if (table.weightType != EdgeWeightType::Explicit
        && table.coordinates.size() == static_cast<std::size_t>(townCount))
        return writeCoordinateTable(table, name);
    // An explicit matrix this large would be gigabytes of text, and never read back.
    if (townCount > maxTableTowns)
        throw TableFileError(
            TableFileProblem::TooManyTowns, 0, std::to_string(townCount), maxTableTowns);
    std::vector<std::int32_t> values(cellIndex(townCount, 0, townCount));
    for (int from = 0; from < townCount; ++from) {
        for (int to = 0; to < townCount; ++to) {
            // Plain cells give their integer without building text.
            if (const auto plain = table.cells.plainValue(from, to)) {
                values[cellIndex(from, to, townCount)] = *plain;
                continue;
            }
            const std::string text = table.cell(from, to);
            try {
                // An empty cell gives 0 through value_or, as the searches read it.
                values[cellIndex(from, to, townCount)] = ParseCellText(text).value_or(0);
            } catch (const InvalidCellError&) {
                // Row and column are 1-based for the message.
                throw TableFileError::badCell(from + 1, to + 1, text);
            }
        }
    }
    // Stops at the first differing pair: (0,1) = 5 against (1,0) = 6 makes the file ATSP.
    bool symmetric = true;
    for (int from = 0; from < townCount && symmetric; ++from) {
        for (int to = from + 1; to < townCount && symmetric; ++to)
            symmetric
                = values[cellIndex(from, to, townCount)] == values[cellIndex(to, from, townCount)];
    }
    // Coordinates beside explicit weights are written as display data, which the reader keeps as
    // coordinates when no NODE_COORD_SECTION is present.
    const bool withCoordinates = table.coordinates.size() == static_cast<std::size_t>(townCount);

    std::string text;
    // A rough estimate of eight bytes a number plus room for the header.
    text.reserve(values.size() * 8 + 256);
    text += "NAME : ";
    text += headerValue(name);
    text += '\n';
    text += symmetric ? "TYPE : TSP\n" : "TYPE : ATSP\n";
    text += "DIMENSION : ";
    text += std::to_string(townCount);
    text += '\n';
    text += "EDGE_WEIGHT_TYPE : EXPLICIT\n";
    text += "EDGE_WEIGHT_FORMAT : FULL_MATRIX\n";
    if (withCoordinates)
        text += "DISPLAY_DATA_TYPE : TWOD_DISPLAY\n";
    // Each row goes on its own line, space-separated; the reader reads sections word by word, so
    // line breaks are only for people.
    text += "EDGE_WEIGHT_SECTION\n";
    for (int from = 0; from < townCount; ++from) {
        for (int to = 0; to < townCount; ++to) {
            if (to > 0)
                text += ' ';
            text += std::to_string(values[cellIndex(from, to, townCount)]);
        }
        text += '\n';
    }
    if (withCoordinates) {
        text += "DISPLAY_DATA_SECTION\n";
        appendCoordinates(text, table.coordinates);
    }
    text += "EOF\n";
    return text;
}

std::vector<std::int32_t> ReadTsplibTour(std::string_view bytes)
{
    CheckTextBytes(bytes);
    TextCursor cursor(bytes);
    std::optional<int> dimension;
    bool sawSection = false;
    std::vector<std::int32_t> tour;
    // Indexed by town number directly (slot 0 unused) and sized for the largest town any DIMENSION
    // allows.
    std::vector<bool> seen(static_cast<std::size_t>(maxCoordinateTowns) + 1, false);
    int largestLine = 0;
    std::int32_t largest = 0;
    // The header ends at TOUR_SECTION; EOF or the end of data before it leads to MissingSection.
    while (!cursor.atEnd() && !sawSection) {
        const int lineNumber = cursor.line();
        const std::string_view line = trimmed(cursor.takeLine());
        if (line.empty())
            continue;
        if (upper(line) == "EOF")
            break;
        const std::size_t colon = line.find(':');
        const std::string key = upper(trimmed(line.substr(0, colon)));
        const std::string_view value = colon == std::string_view::npos
            ? std::string_view()
            : trimmed(line.substr(colon + 1));
        // Only a bare TOUR_SECTION starts the tour; any other section, or one with a value, is
        // UnknownLine.
        if (key == "TOUR_SECTION" && value.empty()) {
            sawSection = true;
        } else if (colon == std::string_view::npos || key.ends_with("_SECTION")) {
            throw TableFileError(TableFileProblem::UnknownLine, lineNumber, std::string(line));
        } else if (key == "TYPE") {
            if (upper(typeWord(value)) != "TOUR")
                throw TableFileError(
                    TableFileProblem::UnsupportedType, lineNumber, std::string(value));
        } else if (key == "DIMENSION") {
            // Only a town limit here: a later DIMENSION line replaces an earlier one, with no
            // mismatch check.
            dimension = parseDimension(value, lineNumber);
        }
    }
    if (!sawSection)
        throw TableFileError(TableFileProblem::MissingSection, 0, "TOUR_SECTION");

    // Without DIMENSION, town numbers are capped at maxCoordinateTowns, which keeps them inside
    // seen.
    const int townLimit = dimension.value_or(maxCoordinateTowns);
    for (;;) {
        int wordLine = 0;
        const std::string_view word = cursor.takeWord(wordLine);
        // The tour ends at the end of data, at a keyword such as EOF, or at -1; nothing after that
        // is read.
        if (word.empty() || isKeyword(word) || word == "-1")
            break;
        const std::int32_t town = parseInteger(word, wordLine);
        if (town < 1 || town > townLimit)
            throw TableFileError(TableFileProblem::BadTownNumber, wordLine, std::string(word));
        if (seen[static_cast<std::size_t>(town)])
            throw TableFileError(TableFileProblem::RepeatedTown, wordLine, std::string(word));
        seen[static_cast<std::size_t>(town)] = true;
        if (town > largest) {
            largest = town;
            largestLine = wordLine;
        }
        tour.push_back(town);
    }
    const auto townCount = static_cast<std::int32_t>(tour.size());
    // cursor.line() is where reading stopped, after the tour's last word.
    if (dimension && townCount != *dimension)
        throw TableFileError(TableFileProblem::WrongTourLength, cursor.line(), {}, *dimension);
    // Distinct towns no larger than the tour's length can only be 1 ... n. Without DIMENSION, "1 2
    // 4" has length 3 but largest 4, so it throws BadTownNumber "4" on that word's line.
    if (tour.empty())
        throw TableFileError(TableFileProblem::TooFewNumbers, cursor.line(), {}, 1);
    // Without DIMENSION the towns must still be 1 ... n, each once.
    if (largest > townCount)
        throw TableFileError(TableFileProblem::BadTownNumber, largestLine, std::to_string(largest));
    return tour;
}

std::string WriteTsplibTour(
    std::string_view name, std::span<const std::int32_t> tour, std::string_view comment)
{
    std::string text = "NAME : ";
    text += headerValue(name);
    text += '\n';
    // The COMMENT line is omitted when the comment is empty.
    if (!comment.empty()) {
        text += "COMMENT : ";
        text += headerValue(comment);
        text += '\n';
    }
    text += "TYPE : TOUR\n";
    text += "DIMENSION : ";
    // DIMENSION is the tour's own length, the count ReadTsplibTour then requires.
    text += std::to_string(tour.size());
    text += '\n';
    text += "TOUR_SECTION\n";
    for (const std::int32_t town : tour)
        text += std::to_string(town) + '\n';
    // -1 closes the section, one of the words on which ReadTsplibTour stops.
    text += "-1\nEOF\n";
    return text;
}

} // namespace UZadacha
