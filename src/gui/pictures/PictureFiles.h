#pragma once

// Saving the program's pictures: the route, the convergence plot and the comparison's charts,
// one drawing each, as PNG, as SVG or into a report.

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>

class QChart;
class QImage;
class QIODevice;
class QPainter;

namespace PictureFiles {

enum class Format { Png, Svg };

// A picture as its widget draws it: at its natural size, into any painter.
struct Picture {
    QSizeF size;
    // The SVG file's title.
    QString title;
    // A PNG is drawn this many times the natural size, so its lines stay sharp.
    qreal pngScale = 2;
    // Fills `target` with the whole picture.
    std::function<void(QPainter& painter, const QRectF& target)> draw;
};

// The extension of a filter such as "PNG (*.png)", with its dot: ".png".
QString filterExtension(const QString& filter);

// The format a file name asks for by its extension, if it is one of `accepted`.
std::optional<Format> formatOf(const QString& path, std::initializer_list<Format> accepted);

// `path` as the user typed it, with the chosen filter's extension added unless it already ends
// in one of the accepted formats' extensions.
QString withExtension(
    const QString& path, const QString& selectedFilter, std::initializer_list<Format> accepted);
// The same for any file: `acceptedExtensions` with their dots.
QString withExtension(
    const QString& path, const QString& selectedFilter, const QStringList& acceptedExtensions);

// Writes the whole file or nothing; `write` fills the open device and says whether it succeeded.
// Throws CommandError naming the file on failure.
void save(const QString& path, const std::function<bool(QIODevice&)>& write);

void savePng(const QString& path, const QImage& image);

// The picture in the format its extension asks for; `refusal` (%1 the path) when it is not one
// of `accepted`. Throws CommandError.
void save(const QString& path, const Picture& picture, std::initializer_list<Format> accepted,
    const QString& refusal);

// A chart drawn from its scene, so a chart on a hidden tab draws too, at its size or at least
// `minimum`: a smaller one is laid out afresh for the picture and given its size back after.
Picture chartPicture(QChart* chart, const QSizeF& minimum = {});

// The SVG document, for a page that holds its pictures inline; empty if it could not be drawn.
QByteArray svgBytes(const Picture& picture);

} // namespace PictureFiles
