/*
 * Chooses picture formats by file extension and writes files through QSaveFile, so a failed write
 * leaves an existing file as it was; every failure throws a CommandError naming the file and the
 * reason.
 */
#include "PictureFiles.h"

#include "CommandGuard.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>

namespace PictureFiles {

namespace {
    QString extensionOf(Format format)
    {
        return format == Format::Png ? QStringLiteral(".png") : QStringLiteral(".svg");
    }

    CommandError saveError(const QString& path, const QString& reason)
    {
        return CommandError(QStringLiteral("Не удалось сохранить рисунок в файл %1: %2")
                                .arg(QDir::toNativeSeparators(path), reason));
    }
} // namespace

QString filterExtension(const QString& filter)
{
    // Takes the extension after "(*" up to a space or bracket, so "SVG (*.svg)" gives ".svg"; a
    // filter with no such part gives an empty string.
    static const QRegularExpression pattern(QStringLiteral("\\(\\*(\\.[^ )]+)"));
    return pattern.match(filter).captured(1);
}

std::optional<Format> formatOf(const QString& path, std::initializer_list<Format> accepted)
{
    // The extension must end the path, in any letter case, so "map.PNG" is Png while "map.png.bak"
    // matches nothing.
    for (Format format : accepted)
        if (path.endsWith(extensionOf(format), Qt::CaseInsensitive))
            return format;
    return std::nullopt;
}

QString withExtension(
    const QString& path, const QString& selectedFilter, std::initializer_list<Format> accepted)
{
    if (formatOf(path, accepted))
        return path;
    return path + filterExtension(selectedFilter);
}

void save(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw saveError(path, file.errorString());
    // cancelWriting discards what was written; with no device error, the reason given is that the
    // picture could not be built.
    if (!write(file)) {
        file.cancelWriting();
        throw saveError(path,
            file.error() == QFileDevice::NoError ? QStringLiteral("рисунок не удалось построить")
                                                 : file.errorString());
    }
    if (!file.commit())
        throw saveError(path, file.errorString());
}

void savePng(const QString& path, const QImage& image)
{
    save(path, [&image](QIODevice& device) { return image.save(&device, "PNG"); });
}

} // namespace PictureFiles
