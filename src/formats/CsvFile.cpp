#include "TableFile.h"

#include <algorithm>
#include <array>

namespace UZadacha {

namespace {

    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

    struct Record {
        std::vector<std::string> fields;
        std::vector<int> fieldLines; // where each field starts
        int line = 0; // where the record starts
        // One empty field not in quotes: an empty line.
        bool blank() const { return fields.size() == 1 && fields[0].empty() && !quoted; }
        bool quoted = false;
    };

    // The separator most used outside quotes in the first record; ';' wins a tie, then TAB.
    char detectSeparator(std::string_view text)
    {
        std::array<std::pair<char, int>, 3> counts { { { ';', 0 }, { '\t', 0 }, { ',', 0 } } };
        bool inQuotes = false;
        for (const char c : text) {
            if (c == '"')
                inQuotes = !inQuotes;
            else if (!inQuotes && (c == '\n' || c == '\r'))
                break;
            else if (!inQuotes) {
                for (auto& [separator, count] : counts)
                    count += c == separator ? 1 : 0;
            }
        }
        const auto most = std::max_element(counts.begin(), counts.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
        return most->first;
    }

    // RFC 4180 records, one at a time, so that a table of 20 000 towns never holds its 400
    // million texts at once; a lone CR or LF ends a record as CR LF does.
    class RecordReader {
    public:
        RecordReader(std::string_view text, char separator)
            : m_text(text)
            , m_separator(separator)
        {
        }
        // The next record; false at the end of the text.
        bool next(Record& out);

    private:
        std::string_view m_text;
        char m_separator;
        std::size_t m_position = 0;
        int m_line = 1;
    };

    bool RecordReader::next(Record& out)
    {
        if (m_position >= m_text.size())
            return false;
        Record record;
        record.line = m_line;
        std::string field;
        bool endOfRecord = false;
        while (!endOfRecord) {
            record.fieldLines.push_back(m_line);
            if (m_position < m_text.size() && m_text[m_position] == '"') {
                record.quoted = true;
                const int quoteLine = m_line;
                ++m_position;
                for (;;) {
                    if (m_position >= m_text.size())
                        throw TableFileError(TableFileProblem::UnclosedQuote, quoteLine);
                    const char c = m_text[m_position++];
                    if (c == '"') {
                        if (m_position < m_text.size() && m_text[m_position] == '"') {
                            field += '"';
                            ++m_position;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n'
                        || (c == '\r'
                            && (m_position >= m_text.size() || m_text[m_position] != '\n')))
                        ++m_line;
                    field += c;
                }
                if (m_position < m_text.size() && m_text[m_position] != m_separator
                    && m_text[m_position] != '\r' && m_text[m_position] != '\n')
                    throw TableFileError(TableFileProblem::TextAfterQuote, m_line, field);
            }
            while (m_position < m_text.size() && m_text[m_position] != m_separator
                && m_text[m_position] != '\r' && m_text[m_position] != '\n')
                field += m_text[m_position++];
            record.fields.push_back(std::move(field));
            field.clear();
            if (m_position >= m_text.size()) {
                endOfRecord = true;
            } else if (m_text[m_position] == m_separator) {
                ++m_position;
            } else {
                if (m_text[m_position] == '\r' && m_position + 1 < m_text.size()
                    && m_text[m_position + 1] == '\n')
                    ++m_position;
                ++m_position;
                ++m_line;
                endOfRecord = true;
            }
        }
        out = std::move(record);
        return true;
    }

    bool needsQuotes(std::string_view field)
    {
        // Commas and tabs too, so that the header never looks separated by them.
        return field.find_first_of(";,\t\"\r\n") != std::string_view::npos;
    }

    void appendField(std::string& text, std::string_view field)
    {
        if (!needsQuotes(field)) {
            text += field;
            return;
        }
        text += '"';
        for (const char c : field) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }

    // The records of a table: empty lines at the end are the editor's, not the table's, so a
    // blank record counts only once a record that is not blank follows it.
    class TableRecords {
    public:
        explicit TableRecords(std::string_view utf8Text)
            : m_reader(withoutMark(utf8Text), detectSeparator(withoutMark(utf8Text)))
        {
        }
        bool next(Record& out)
        {
            if (!m_blanks.empty()) {
                out = std::move(m_blanks.front());
                m_blanks.erase(m_blanks.begin());
                return true;
            }
            Record record;
            while (m_reader.next(record)) {
                if (!record.blank()) {
                    if (m_blanks.empty()) {
                        out = std::move(record);
                        return true;
                    }
                    m_blanks.push_back(std::move(record));
                    out = std::move(m_blanks.front());
                    m_blanks.erase(m_blanks.begin());
                    return true;
                }
                m_blanks.push_back(std::move(record));
            }
            return false;
        }

    private:
        static std::string_view withoutMark(std::string_view text)
        {
            if (text.starts_with(byteOrderMark))
                text.remove_prefix(byteOrderMark.size());
            return text;
        }
        RecordReader m_reader;
        std::vector<Record> m_blanks;
    };

} // namespace

namespace {

    bool isNumber(std::string_view text)
    {
        const auto first = text.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return false;
        text = text.substr(first, text.find_last_not_of(' ') - first + 1);
        if (text.front() == '-' || text.front() == '+')
            text.remove_prefix(1);
        bool digits = false;
        bool point = false;
        for (const char c : text) {
            if (c >= '0' && c <= '9')
                digits = true;
            else if ((c == '.' || c == ',') && !point)
                point = true;
            else
                return false;
        }
        return digits;
    }

    // A first record whose first cell is a number starts a plain matrix: n rows of n cells, no
    // names. An empty (or any other text) first cell is the corner of a table with names.
    bool startsPlainMatrix(const Record& first)
    {
        if (!isNumber(first.fields.front()))
            return false;
        // "0;A;B" could be either: a corner holding a number, or distances that are not.
        for (const std::string& field : first.fields) {
            if (!field.empty() && !isNumber(field))
                throw TableFileError(TableFileProblem::AmbiguousLayout, first.line, field);
        }
        return true;
    }

    void checkTownCount(int townCount, int line)
    {
        if (townCount > maxTableTowns)
            throw TableFileError(
                TableFileProblem::TooManyTowns, line, std::to_string(townCount), maxTableTowns);
    }

    // Towns "1" ... "n", each row the distances from its town.
    TownTable readPlainMatrix(TableRecords& records, Record first)
    {
        const auto townCount = static_cast<int>(first.fields.size());
        checkTownCount(townCount, first.line);
        TownTable table;
        for (int town = 1; town <= townCount; ++town)
            table.townNames.push_back(std::to_string(town));
        table.cells = TableCells(townCount);
        Record row = std::move(first);
        for (int town = 0; town < townCount; ++town) {
            if (town > 0 && !records.next(row))
                throw TableFileError(TableFileProblem::WrongRowCount, row.line, {}, townCount);
            if (row.fields.size() != static_cast<std::size_t>(townCount))
                throw TableFileError(TableFileProblem::WrongCellCount, row.line,
                    std::to_string(row.fields.size()), townCount);
            for (int to = 0; to < townCount; ++to)
                table.cells.setText(town, to, row.fields[static_cast<std::size_t>(to)]);
        }
        Record extra;
        if (records.next(extra))
            throw TableFileError(TableFileProblem::WrongRowCount, extra.line, {}, townCount);
        return table;
    }

    TownTable readNamedTable(TableRecords& records, const Record& header)
    {
        const auto townCount = static_cast<int>(header.fields.size()) - 1;
        checkTownCount(townCount, header.line);
        TownTable table;
        table.townNames.assign(header.fields.begin() + 1, header.fields.end());
        table.cells = TableCells(townCount);
        int lastLine = header.line;
        for (int town = 0; town < townCount; ++town) {
            Record row;
            if (!records.next(row))
                throw TableFileError(TableFileProblem::WrongRowCount, lastLine, {}, townCount);
            lastLine = row.line;
            if (row.fields.size() != header.fields.size())
                throw TableFileError(TableFileProblem::WrongCellCount, row.line,
                    std::to_string(row.fields.size()),
                    static_cast<long long>(header.fields.size()));
            if (row.fields[0] != table.townNames[static_cast<std::size_t>(town)])
                throw TableFileError(TableFileProblem::NameMismatch, row.line, row.fields[0]);
            for (int to = 0; to < townCount; ++to)
                table.cells.setText(town, to, row.fields[static_cast<std::size_t>(to) + 1]);
        }
        Record extra;
        if (records.next(extra))
            throw TableFileError(TableFileProblem::WrongRowCount, extra.line, {}, townCount);
        return table;
    }

} // namespace

TownTable ReadCsv(std::string_view utf8Text)
{
    CheckTextBytes(utf8Text);
    TableRecords records(utf8Text);
    Record first;
    if (!records.next(first))
        throw TableFileError(TableFileProblem::EmptyFile, 0);
    if (startsPlainMatrix(first))
        return readPlainMatrix(records, std::move(first));
    return readNamedTable(records, first);
}

FilePlace CsvCellPlace(std::string_view utf8Text, int from, int to)
{
    if (from < 1 || to < 1)
        return {};
    TableRecords records(utf8Text);
    Record record;
    if (!records.next(record))
        return {};
    bool plain = false;
    try {
        plain = startsPlainMatrix(record);
    } catch (const TableFileError&) {
        return {};
    }
    // A table with names: its header, then the rows up to the cell's, the name first in each.
    const int skipped = plain ? from - 1 : from;
    for (int k = 0; k < skipped; ++k)
        if (!records.next(record))
            return {};
    const auto field = static_cast<std::size_t>(plain ? to - 1 : to);
    if (field >= record.fieldLines.size())
        return {};
    return { record.fieldLines[field], static_cast<int>(field) + 1 };
}

std::string WriteCsv(const TownTable& table)
{
    const int townCount = table.townCount();
    // Every cell is written, so a table past the explicit limit would take gigabytes.
    if (townCount > maxTableTowns)
        throw TableFileError(
            TableFileProblem::TooManyTowns, 0, std::to_string(townCount), maxTableTowns);
    std::string text(byteOrderMark);
    // With no towns the header is one empty field, quoted so that it is not an empty line.
    if (townCount == 0)
        text += "\"\"";
    for (const std::string& name : table.townNames) {
        text += ';';
        appendField(text, name);
    }
    text += "\r\n";
    for (int from = 0; from < townCount; ++from) {
        appendField(text, table.townNames[static_cast<std::size_t>(from)]);
        for (int to = 0; to < townCount; ++to) {
            text += ';';
            appendField(text, table.cell(from, to));
        }
        text += "\r\n";
    }
    return text;
}

} // namespace UZadacha
