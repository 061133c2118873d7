/*
 * Turns a picture or a raw writer into a file whose format is chosen by its extension. Every write
 * goes through QSaveFile, so the file is either written whole or left as it was. A Picture carries
 * only a size, a title and a draw function, so the same drawing can fill an SVG generator, a white
 * PNG image scaled by pngScale, or an in-memory SVG for a report. chartPicture builds such a
 * Picture from a chart's scene, giving the chart a larger size only while it draws.
 */
#include "PictureFiles.h"

#include "gui/CommandGuard.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

namespace PictureFiles {

namespace {
    QString extensionOf(Format format)
    {
        return format == Format::Png ? QStringLiteral(".png") : QStringLiteral(".svg");
    }

    CommandError saveError(const QString& path, const QString& reason)
    {
        return CommandError(QCoreApplication::translate(
            "PictureFiles", "Не удалось сохранить рисунок в файл %1: %2")
                                .arg(QDir::toNativeSeparators(path), reason));
    }
} // namespace

QString filterExtension(const QString& filter)
{
    // Captures what follows "(*" up to a blank or ")": "PNG (*.png)" gives ".png". A filter
    // without that pattern gives an empty string, so withExtension then leaves the path unchanged.
    static const QRegularExpression pattern(QStringLiteral("\\(\\*(\\.[^ )]+)"));
    return pattern.match(filter).captured(1);
}

std::optional<Format> formatOf(const QString& path, std::initializer_list<Format> accepted)
{
    // The first format in `accepted` whose extension ends the path wins; the match ignores case,
    // so "Route.PNG" is a PNG.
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

QString withExtension(
    const QString& path, const QString& selectedFilter, const QStringList& acceptedExtensions)
{
    for (const QString& extension : acceptedExtensions)
        if (path.endsWith(extension, Qt::CaseInsensitive))
            return path;
    return path + filterExtension(selectedFilter);
}

void save(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw saveError(path, file.errorString());
    // cancelWriting drops the temporary file, so an existing file at `path` is left untouched.
    if (!write(file)) {
        file.cancelWriting();
        // With no device error the writer itself failed, as when the painter could not begin, so
        // the reason names the drawing rather than the disk.
        throw saveError(path,
            file.error() == QFileDevice::NoError
                ? QCoreApplication::translate("PictureFiles", "рисунок не удалось построить")
                : file.errorString());
    }
    // The data only replaces the target here; a failed commit still leaves the old file in place.
    if (!file.commit())
        throw saveError(path, file.errorString());
}

void savePng(const QString& path, const QImage& image)
{
    save(path, [&image](QIODevice& device) { return image.save(&device, "PNG"); });
}

namespace {
    bool writeSvg(QIODevice& device, const Picture& picture)
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&device);
        generator.setSize(picture.size.toSize());
        generator.setViewBox(QRectF(QPointF(), picture.size));
        generator.setTitle(picture.title);
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        picture.draw(painter, QRectF(QPointF(), picture.size));
        return painter.end();
    }
} // namespace

void save(const QString& path, const Picture& picture, std::initializer_list<Format> accepted,
    const QString& refusal)
{
    const auto format = formatOf(path, accepted);
    if (!format)
        throw CommandError(refusal.arg(QDir::toNativeSeparators(path)));
    if (*format == Format::Svg) {
        save(path, [&picture](QIODevice& device) { return writeSvg(device, picture); });
        return;
    }
    // The natural size times pngScale, rounded: 400×300 at 2 gives 800×600. expandedTo keeps at
    // least 1×1, so an empty size still makes a valid image.
    QImage image((picture.size * picture.pngScale).toSize().expandedTo(QSize(1, 1)),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope so it has finished with the image before the image is
        // saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.draw(painter, QRectF(image.rect()));
    }
    savePng(path, image);
}

Picture chartPicture(QChart* chart, const QSizeF& minimum)
{
    const QSizeF size = chart->size().expandedTo(minimum);
    Picture picture;
    picture.size = size;
    picture.title = chart->title();
    // The lambda keeps the chart pointer and the size chosen now, so the chart must still exist
    // whenever `draw` is called.
    picture.draw = [chart, size](QPainter& painter, const QRectF& target) {
        const QRectF shown = chart->geometry();
        const bool resized = shown.size() != size;
        // The axes and the legend follow a new size on posted events.
        if (resized) {
            chart->resize(size);
            chart->layout()->activate();
            QCoreApplication::sendPostedEvents();
        }
        painter.fillRect(target, Qt::white);
        // Renders the scene's rectangle under the chart, from its position at the picture's size,
        // scaled into `target`.
        chart->scene()->render(&painter, target, QRectF(chart->pos(), size));
        if (resized) {
            // Gives the chart back the geometry it had on screen and lays it out again before
            // returning.
            chart->setGeometry(shown);
            chart->layout()->activate();
            QCoreApplication::sendPostedEvents();
        }
    };
    return picture;
}

QByteArray svgBytes(const Picture& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A failed drawing gives an empty array rather than a partial document.
    if (!writeSvg(buffer, picture))
        return {};
    return buffer.data();
}

} // namespace PictureFiles
