#pragma once

// Saving the program's pictures: the route and the convergence plot.

#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class QImage;
class QIODevice;

namespace PictureFiles {

enum class Format { Png, Svg };

// The extension of a filter such as "PNG (*.png)", with its dot: ".png".
QString filterExtension(const QString& filter);

// The format a file name asks for by its extension, if it is one of `accepted`.
std::optional<Format> formatOf(const QString& path, std::initializer_list<Format> accepted);

// `path` as the user typed it, with the chosen filter's extension added unless it already ends
// in one of the accepted formats' extensions.
QString withExtension(
    const QString& path, const QString& selectedFilter, std::initializer_list<Format> accepted);

// Writes the whole file or nothing; `write` fills the open device and says whether it succeeded.
// Throws CommandError naming the file on failure.
void save(const QString& path, const std::function<bool(QIODevice&)>& write);

void savePng(const QString& path, const QImage& image);

} // namespace PictureFiles
