#include "TableFile.h"

#include <algorithm>
#include <array>

namespace UZadacha {

namespace {

    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

    struct Record {
        std::vector<std::string> fields;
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

    // RFC 4180 records; a lone CR or LF ends a record as CR LF does.
    std::vector<Record> splitRecords(std::string_view text, char separator)
    {
        std::vector<Record> records;
        std::size_t position = 0;
        int line = 1;
        while (position < text.size()) {
            Record record;
            record.line = line;
            std::string field;
            bool endOfRecord = false;
            while (!endOfRecord) {
                if (position < text.size() && text[position] == '"') {
                    record.quoted = true;
                    const int quoteLine = line;
                    ++position;
                    for (;;) {
                        if (position >= text.size())
                            throw TableFileError(TableFileProblem::UnclosedQuote, quoteLine);
                        const char c = text[position++];
                        if (c == '"') {
                            if (position < text.size() && text[position] == '"') {
                                field += '"';
                                ++position;
                                continue;
                            }
                            break;
                        }
                        if (c == '\n'
                            || (c == '\r' && (position >= text.size() || text[position] != '\n')))
                            ++line;
                        field += c;
                    }
                    if (position < text.size() && text[position] != separator
                        && text[position] != '\r' && text[position] != '\n')
                        throw TableFileError(TableFileProblem::TextAfterQuote, line, field);
                }
                while (position < text.size() && text[position] != separator
                    && text[position] != '\r' && text[position] != '\n')
                    field += text[position++];
                record.fields.push_back(std::move(field));
                field.clear();
                if (position >= text.size()) {
                    endOfRecord = true;
                } else if (text[position] == separator) {
                    ++position;
                } else {
                    if (text[position] == '\r' && position + 1 < text.size()
                        && text[position + 1] == '\n')
                        ++position;
                    ++position;
                    ++line;
                    endOfRecord = true;
                }
            }
            records.push_back(std::move(record));
        }
        // Empty lines at the end are the editor's, not the table's.
        while (!records.empty() && records.back().blank())
            records.pop_back();
        return records;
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

} // namespace

TownTable ReadCsv(std::string_view utf8Text)
{
    if (utf8Text.starts_with(byteOrderMark))
        utf8Text.remove_prefix(byteOrderMark.size());
    const std::vector<Record> records = splitRecords(utf8Text, detectSeparator(utf8Text));
    if (records.empty())
        throw TableFileError(TableFileProblem::EmptyFile, 0);

    const Record& header = records.front();
    const auto townCount = static_cast<int>(header.fields.size()) - 1;
    if (townCount > maxTableTowns)
        throw TableFileError(
            TableFileProblem::TooManyTowns, header.line, std::to_string(townCount));
    TownTable table;
    table.townNames.assign(header.fields.begin() + 1, header.fields.end());
    table.cells = TableCells(townCount);
    for (int town = 0; town < townCount; ++town) {
        const std::size_t index = static_cast<std::size_t>(town) + 1;
        if (index >= records.size()) {
            const int lastLine = records.back().line;
            throw TableFileError(TableFileProblem::WrongRowCount, lastLine, {}, townCount);
        }
        const Record& row = records[index];
        if (row.fields.size() != header.fields.size())
            throw TableFileError(TableFileProblem::WrongCellCount, row.line,
                std::to_string(row.fields.size()), static_cast<long long>(header.fields.size()));
        if (row.fields[0] != table.townNames[static_cast<std::size_t>(town)])
            throw TableFileError(TableFileProblem::NameMismatch, row.line, row.fields[0]);
        for (int to = 0; to < townCount; ++to)
            table.cells.setText(town, to, row.fields[static_cast<std::size_t>(to) + 1]);
    }
    if (records.size() > static_cast<std::size_t>(townCount) + 1) {
        throw TableFileError(TableFileProblem::WrongRowCount,
            records[static_cast<std::size_t>(townCount) + 1].line, {}, townCount);
    }
    return table;
}

std::string WriteCsv(const TownTable& table)
{
    std::string text(byteOrderMark);
    const int townCount = table.townCount();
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
