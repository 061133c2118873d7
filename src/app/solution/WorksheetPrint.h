#pragma once

// Written solutions, task sheets and class variants as files: HTML, or PDF drawn with Qt Gui's
// text layout (a QGuiApplication must exist for its fonts; the command line makes one on the
// offscreen platform).

#include "SolutionDocument.h"

#include <QByteArray>
#include <QString>

namespace WorksheetPrint {

QByteArray pdf(const SolutionDocument& document);
// HTML (.html, .htm) or PDF (.pdf) by the name's extension; the whole file or nothing. Throws
// CommandError, for another extension too.
void save(const QString& path, const SolutionDocument& document);
// The extensions save() takes, with their dots.
QStringList extensions();

} // namespace WorksheetPrint
