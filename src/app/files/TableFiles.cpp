/*
 * Reads and writes distance tables as TSPLIB or CSV and turns the readers' and writers' errors
 * into translated messages. loadTableFile reads the bytes through TextFiles, and readTableBytes
 * chooses the parser by suffix, or by a TSPLIB-like header when the suffix decides nothing. CSV
 * bytes are decoded to UTF-8 before parsing, and every parse error is rethrown as a CommandError.
 * tableFaultText later re-reads the same file to put a line and column on a bad cell the solver
 * found. saveTableFile runs the chosen writer and then writes the result through
 * TextFiles::saveBytes.
 */
#include "TableFiles.h"

#include "TextFiles.h"
#include "app/texts/CommandError.h"
#include "app/texts/NumberText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <string_view>

namespace TableFiles {

namespace {

    bool hasTsplibSuffix(const QString& path)
    {
        // QFileInfo::suffix is the text after the last dot, lowercased here, so "X.TSP" counts as
        // TSPLIB.
        const QString suffix = QFileInfo(path).suffix().toLower();
        return suffix == u"tsp" || suffix == u"atsp";
    }

    bool hasCsvSuffix(const QString& path)
    {
        const QString suffix = QFileInfo(path).suffix().toLower();
        // ".txt" counts as CSV, so a TSPLIB file named ".txt" is parsed as CSV and its content is
        // never checked for a TSPLIB header.
        return suffix == u"csv" || suffix == u"tsv" || suffix == u"txt";
    }

    // The first line that is not blank reads "NAME :", "TYPE :", ... as TSPLIB headers do.
    bool looksLikeTsplib(const QByteArray& bytes)
    {
        static const QRegularExpression header(QStringLiteral(
            "^\\s*(NAME|TYPE|COMMENT|DIMENSION|EDGE_WEIGHT_TYPE|EDGE_WEIGHT_FORMAT)\\s*:"));
        // Only the first 200 bytes are tested. Without MultilineOption, ^ anchors at the start of
        // the text, and \s* can cross leading blank lines, since \s matches line breaks.
        return header.match(QString::fromLatin1(bytes.left(200))).hasMatch();
    }

    QString quoted(const std::string& text)
    {
        // A cell can hold a megabyte of text; the message quotes its start.
        constexpr qsizetype quotedLength = 200;
        // Length is counted in UTF-16 units: a 300-unit cell is quoted as its first 200 units
        // followed by an ellipsis.
        QString decoded = QString::fromStdString(text);
        if (decoded.size() > quotedLength)
            decoded = decoded.left(quotedLength) + QChar(0x2026);
        return u'"' + decoded + u'"';
    }

    // Maps each problem to one sentence. Most cases quote found(); MissingKeyword, MissingSection,
    // TooManyTowns, DistanceTooLarge and WrongCellCount insert it unquoted.
    QString problemText(const UZadacha::TableFileError& error)
    {
        using UZadacha::TableFileProblem;
        const QString found = quoted(error.found());
        const QString number = QString::number(error.number());
        switch (error.problem()) {
        case TableFileProblem::ExpectedInteger:
            return QCoreApplication::translate("TableFiles", "ожидалось целое число, найдено %1")
                .arg(found);
        case TableFileProblem::ExpectedNumber:
            return QCoreApplication::translate("TableFiles", "ожидалось число, найдено %1")
                .arg(found);
        case TableFileProblem::UnknownLine:
            return QCoreApplication::translate("TableFiles", "непонятная строка %1").arg(found);
        case TableFileProblem::UnsupportedType:
            return QCoreApplication::translate("TableFiles", "тип %1 не поддерживается").arg(found);
        case TableFileProblem::UnsupportedEdgeWeightType:
            return QCoreApplication::translate(
                "TableFiles", "способ задания расстояний %1 не поддерживается")
                .arg(found);
        case TableFileProblem::UnsupportedEdgeWeightFormat:
            return QCoreApplication::translate("TableFiles", "формат матрицы %1 не поддерживается")
                .arg(found);
        case TableFileProblem::MissingKeyword:
            return QCoreApplication::translate("TableFiles", "нет ключа %1")
                .arg(QString::fromStdString(error.found()));
        case TableFileProblem::MissingSection:
            return QCoreApplication::translate("TableFiles", "нет раздела %1")
                .arg(QString::fromStdString(error.found()));
        case TableFileProblem::BadDimension:
            return QCoreApplication::translate(
                "TableFiles", "число городов должно быть больше нуля, найдено %1")
                .arg(found);
        case TableFileProblem::TooManyTowns:
            // Here found() holds the count the file asked for, and number() the largest count
            // allowed.
            return QCoreApplication::translate(
                "TableFiles", "слишком много городов: %1. Можно задать не больше %2")
                .arg(QString::fromStdString(error.found()))
                .arg(error.number());
        case TableFileProblem::TooFewNumbers:
            return QCoreApplication::translate("TableFiles", "чисел меньше, чем нужно (нужно %1)")
                .arg(number);
        case TableFileProblem::TooManyNumbers:
            return QCoreApplication::translate("TableFiles", "лишнее число %1").arg(found);
        case TableFileProblem::BadTownNumber:
            return QCoreApplication::translate("TableFiles", "нет города с номером %1").arg(found);
        case TableFileProblem::RepeatedTown:
            return QCoreApplication::translate("TableFiles", "город %1 указан дважды").arg(found);
        case TableFileProblem::DistanceTooLarge:
            return QCoreApplication::translate(
                "TableFiles", "расстояние между городами %1 слишком велико")
                .arg(QString::fromStdString(error.found()));
        case TableFileProblem::EmptyFile:
            return QCoreApplication::translate("TableFiles", "файл пуст");
        case TableFileProblem::UnclosedQuote:
            return QCoreApplication::translate("TableFiles", "кавычка не закрыта");
        case TableFileProblem::TextAfterQuote:
            return QCoreApplication::translate(
                "TableFiles", "текст после закрывающей кавычки в ячейке %1")
                .arg(found);
        case TableFileProblem::WrongCellCount:
            // found() is the number of cells the row has, and number() the number it needs.
            return QCoreApplication::translate("TableFiles", "в строке %1 ячеек, а нужно %2")
                .arg(QString::fromStdString(error.found()), number);
        case TableFileProblem::WrongRowCount:
            return QCoreApplication::translate(
                "TableFiles", "строк с городами должно быть столько же, сколько столбцов: %1")
                .arg(number);
        case TableFileProblem::NameMismatch:
            return QCoreApplication::translate(
                "TableFiles", "город строки %1 не совпадает с городом столбца")
                .arg(found);
        case TableFileProblem::NotAnInteger:
            // Row and column come from the error itself, so this message needs no line number from
            // the file.
            return QCoreApplication::translate(
                "TableFiles", "в строке %1, столбце %2 таблицы не целое число %3")
                .arg(error.row())
                .arg(error.column())
                .arg(found);
        case TableFileProblem::WrongTourLength:
            // For 52, this reads "в маршруте не 52 города": the number and the plural form both
            // come from number().
            return QCoreApplication::translate("TableFiles", "в маршруте не %1 %2")
                .arg(number)
                .arg(NumberText::plural(static_cast<quint64>(error.number()),
                    QCoreApplication::translate("TableFiles", "город"),
                    QCoreApplication::translate("TableFiles", "города"),
                    QCoreApplication::translate("TableFiles", "городов")));
        case TableFileProblem::NotText:
            return QCoreApplication::translate(
                "TableFiles", "это не текстовая таблица: в файле двоичные данные");
        case TableFileProblem::AmbiguousLayout:
            return QCoreApplication::translate("TableFiles",
                "первая ячейка — число, а в строке текст %1: у таблицы с названиями городов "
                "левая верхняя ячейка пуста, у матрицы без названий все ячейки — числа")
                .arg(found);
        }
        // Reached only when problem() holds a value that none of the cases above names; the
        // exception's own what() text is used instead.
        return QString::fromUtf8(error.what());
    }

} // namespace

QString tsplibFilter() { return QStringLiteral("TSPLIB (*.tsp *.atsp)"); }
QString csvFilter() { return QStringLiteral("CSV (*.csv *.tsv *.txt)"); }

QString openFilter()
{
    // The first entry covers all five table extensions, followed by TSPLIB, CSV and any file.
    return QCoreApplication::translate(
               "TableFiles", "Все таблицы (*.tsp *.atsp *.csv *.tsv *.txt);;")
        + tsplibFilter() + QStringLiteral(";;") + csvFilter()
        + QCoreApplication::translate("TableFiles", ";;Все файлы (*)");
}

QString saveFilter()
{
    // CSV comes first in the save dialog, ahead of TSPLIB and any file.
    return csvFilter() + QStringLiteral(";;") + tsplibFilter()
        + QCoreApplication::translate("TableFiles", ";;Все файлы (*)");
}

QString tableFileErrorText(const QString& path, const UZadacha::TableFileError& error)
{
    const QString file = QFileInfo(path).fileName();
    // A positive line() adds "строка N"; otherwise the message names only the file.
    if (error.line() > 0) {
        return QCoreApplication::translate("TableFiles", "Файл \"%1\", строка %2: %3")
            .arg(file)
            .arg(error.line())
            .arg(problemText(error));
    }
    return QCoreApplication::translate("TableFiles", "Файл \"%1\": %2")
        .arg(file, problemText(error));
}

QString tableFileProblemText(const UZadacha::TableFileError& error) { return problemText(error); }

UZadacha::TownTable readTableBytes(const QString& path, const QByteArray& bytes)
{
    try {
        // A TSPLIB suffix always wins, and a CSV suffix forces CSV. Any other name, such as
        // "cities" or "x.dat", is sniffed: "NAME :" or a similar header at the start selects
        // TSPLIB.
        if (hasTsplibSuffix(path) || (!hasCsvSuffix(path) && looksLikeTsplib(bytes))) {
            return UZadacha::ReadTsplib(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        }
        // The CSV reader always receives UTF-8, whether the file was UTF-8 or Windows-1251.
        const QByteArray utf8 = TextFiles::decodeTownList(bytes).toUtf8();
        return UZadacha::ReadCsv(
            std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    } catch (const UZadacha::TableFileError& error) {
        // Rethrown with the file name, so callers catch only CommandError.
        throw CommandError(tableFileErrorText(path, error));
    }
}

QString tableFaultText(const QString& path, const UZadacha::SolverError& error)
{
    // Only an invalid cell with a positive from() is placed; any other solver error goes straight
    // to the general message below.
    const auto* badCell = dynamic_cast<const UZadacha::InvalidCellError*>(&error);
    // Only a CSV file keeps cells that are not numbers: a TSPLIB file is refused as it is read.
    if (badCell && badCell->from() > 0) {
        try {
            // The file is read again, because the error carries positions, not lines. The "%1 %2"
            // open-failure text is never shown, since the catch below swallows it.
            const QByteArray bytes = TextFiles::readBytes(path, QStringLiteral("%1 %2"));
            // The same choice readTableBytes makes, negated: CSV when there is no TSPLIB suffix
            // and either a CSV suffix or a start that is not TSPLIB.
            if (!hasTsplibSuffix(path) && (hasCsvSuffix(path) || !looksLikeTsplib(bytes))) {
                // Decoded exactly as when the table was loaded, so that an unchanged file yields
                // the same UTF-8 text the reader parsed and from() and to() point at the same
                // cell.
                const QByteArray utf8 = TextFiles::decodeTownList(bytes).toUtf8();
                const UZadacha::FilePlace place = UZadacha::CsvCellPlace(
                    std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                    badCell->from(), badCell->to());
                // A line of 0 means the cell could not be placed, and the general message is used
                // instead.
                if (place.line > 0)
                    return QCoreApplication::translate(
                        "TableFiles", "Файл \"%1\", строка %2, столбец %3: не целое число %4")
                        .arg(QFileInfo(path).fileName())
                        .arg(place.line)
                        .arg(place.column)
                        .arg(quoted(badCell->cellText()));
            }
        } catch (const CommandError&) {
            // Gone since it was read: the message says what is known without its place.
        }
    }
    // Falls back to the solver error's own text after the full path.
    return QCoreApplication::translate("TableFiles", "Файл \"%1\": %2")
        .arg(path, commandErrorText(error));
}

UZadacha::TownTable loadTableFile(const QString& path)
{
    // The open-failure template takes the path as %1 and the system's reason as %2.
    return readTableBytes(path,
        TextFiles::readBytes(
            path, QCoreApplication::translate("TableFiles", "Не удалось открыть файл \"%1\". %2")));
}

void saveTableFile(const QString& path, const UZadacha::TownTable& table, TableFormat format)
{
    std::string bytes;
    try {
        // The TSPLIB writer takes as NAME the file name without its last suffix: "a.b.tsp" gives
        // "a.b".
        bytes = format == TableFormat::Tsplib
            ? UZadacha::WriteTsplib(table, QFileInfo(path).completeBaseName().toStdString())
            : UZadacha::WriteCsv(table);
    } catch (const UZadacha::TableFileError& error) {
        // On a writer error, saveBytes is never reached and no file is created or changed.
        throw CommandError(
            QCoreApplication::translate("TableFiles", "Таблицу нельзя сохранить в формате %1: %2")
                .arg(format == TableFormat::Tsplib ? QStringLiteral("TSPLIB")
                                                   : QStringLiteral("CSV"),
                    problemText(error)));
    }
    TextFiles::saveBytes(path, QByteArray::fromStdString(bytes));
}

TableFormat tableFormatFor(const QString& path, const QString& chosenFilter)
{
    // A known extension decides even against the chosen filter: "cities.txt" with the TSPLIB
    // filter is saved as CSV, while "cities" with that filter is saved as TSPLIB.
    if (hasTsplibSuffix(path))
        return TableFormat::Tsplib;
    if (hasCsvSuffix(path))
        return TableFormat::Csv;
    return chosenFilter == tsplibFilter() ? TableFormat::Tsplib : TableFormat::Csv;
}

QString withTableExtension(const QString& path, TableFormat format)
{
    // "a.tsp" and "a.csv" stay as they are, whatever the format; "a" becomes "a.csv", and "a.dat"
    // becomes "a.dat.csv" for CSV.
    if (hasTsplibSuffix(path) || hasCsvSuffix(path))
        return path;
    return path + (format == TableFormat::Tsplib ? QStringLiteral(".tsp") : QStringLiteral(".csv"));
}

} // namespace TableFiles
