/*
 * Lists the published TSPLIB instances stored under the ":/examples" resource folder, together
 * with the optimal lengths recorded for them in OPTIMA.txt. all() scans the folder for .tsp and
 * .atsp files and reads each one's DIMENSION from the start of the file. It drops files with no
 * usable size or more towns than the table holds, and attaches an optimum and any ".opt.tour" file
 * lying beside the instance. The optima are parsed once, on first use, into a static hash that
 * both all() and knownOptimum() read through optima().
 */
#include "ExampleTables.h"

#include "app/texts/NumberText.h"
#include "formats/TableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString examplesFolder = QStringLiteral(":/examples");

// Lines «NAME LENGTH»; '#' starts a comment.
QHash<QString, qint64> readOptima()
{
    QHash<QString, qint64> optima;
    QFile file(examplesFolder + QStringLiteral("/OPTIMA.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return optima;
    // Splits on '\n' alone; a '\r' left at the end of a CR LF line is removed by trimmed() on the
    // next line.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        // Keeps only the text before the first '#', so a line that is all comment, or blank,
        // becomes empty and yields no words.
        const QString text = line.section(u'#', 0, 0).trimmed();
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        bool isNumber = false;
        // "berlin52 7542" gives two words and the length 7542. One word, three words or a second
        // word that is not a whole number all leave isNumber false.
        const qint64 length = words.size() == 2 ? words[1].toLongLong(&isNumber) : 0;
        // QHash::insert replaces an existing entry, so when a name appears twice, the later line
        // wins.
        if (isNumber)
            optima.insert(words[0], length);
    }
    return optima;
}

const QHash<QString, qint64>& optima()
{
    // A function-local static, so OPTIMA.txt is read on the first call only. A missing file leaves
    // the table empty for the rest of the run.
    static const QHash<QString, qint64> table = readOptima();
    return table;
}

// The header's DIMENSION, read without the whole file: the menu is built at start-up.
int dimensionOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression dimension(
        QStringLiteral("^\\s*DIMENSION\\s*:\\s*(\\d+)\\s*$"), QRegularExpression::MultilineOption);
    // Only the first 2048 bytes are searched, read as Latin-1. MultilineOption lets ^ and $ match
    // at each line, so DIMENSION must stand alone on its line. A header that places it later, or
    // "DIMENSION: 52 towns", gives 0, which all() skips.
    const QRegularExpressionMatch match = dimension.match(QString::fromLatin1(file.read(2048)));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// «1 город», «52 города», «14 городов».
QString townsText(int count)
{
    // For 52 this gives "52 города"; NumberText::plural picks one of the three forms from the
    // count.
    return QString::number(count) + u' '
        + NumberText::plural(static_cast<quint64>(count),
            QCoreApplication::translate("ExampleTables", "город"),
            QCoreApplication::translate("ExampleTables", "города"),
            QCoreApplication::translate("ExampleTables", "городов"));
}

} // namespace

namespace ExampleTables {

QList<Example> all()
{
    QList<Example> examples;
    // The list comes back sorted by name, and the stable sort below keeps that name order among
    // instances of equal size.
    const QStringList files = QDir(examplesFolder)
                                  .entryList({ QStringLiteral("*.tsp"), QStringLiteral("*.atsp") },
                                      QDir::Files, QDir::Name);
    for (const QString& file : files) {
        Example example;
        example.path = examplesFolder + u'/' + file;
        // The text before the first dot of the file name: "berlin52.tsp" gives "berlin52". That
        // name is the key into OPTIMA.txt.
        example.name = file.section(u'.', 0, 0);
        example.townCount = dimensionOf(example.path);
        // An instance past the table's size would only fail to open.
        if (example.townCount < 1 || example.townCount > UZadacha::maxTableTowns)
            continue;
        example.optimum = knownOptimum(example.name);
        // The optimal tour is looked for under the same name with ".opt.tour" added; when it is
        // absent, optimalTourPath stays empty.
        const QString tour = examplesFolder + u'/' + example.name + QStringLiteral(".opt.tour");
        if (QFile::exists(tour))
            example.optimalTourPath = tour;
        examples.append(example);
    }
    std::stable_sort(examples.begin(), examples.end(),
        [](const Example& a, const Example& b) { return a.townCount < b.townCount; });
    return examples;
}

QString menuText(const Example& example)
{
    QString text = example.name + QStringLiteral(" — ") + townsText(example.townCount);
    if (example.optimum)
        text += QCoreApplication::translate("ExampleTables", ", оптимум ")
            + QString::number(*example.optimum);
    return text;
}

std::optional<qint64> knownOptimum(const QString& tableName)
{
    // Trimmed so a NAME with surrounding spaces still matches its OPTIMA.txt entry.
    const auto found = optima().constFind(tableName.trimmed());
    if (found == optima().constEnd())
        return std::nullopt;
    return *found;
}

} // namespace ExampleTables
