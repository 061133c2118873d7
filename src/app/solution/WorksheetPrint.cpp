/*
 * Turns a solution document into a file. HTML is the document's own text in UTF-8. PDF lays the
 * document's HTML out with QTextDocument on A4 pages at 96 dpi and paints it page by page into a
 * buffer in memory. A search tree, when the document has one, is drawn from its SVG into an image
 * resource sized to fit one page, and an img element naming that resource goes into the page
 * through pageWith.
 */
#include "WorksheetPrint.h"

#include "app/files/TextFiles.h"
#include "app/texts/CommandError.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextDocument>

#include <algorithm>

namespace WorksheetPrint {

namespace {

    // Layout pixels per inch: the page size in pixels and the tree image's shown size are both in
    // this unit.
    constexpr int pdfResolution = 96;
    // The tree's image is drawn at twice the size it is shown, so its lines stay sharp.
    constexpr int treeImageScale = 2;
    // The name under which the image is added as the text document's resource and named by the img
    // element's src.
    const QString treeImageName = QStringLiteral("kommi-search-tree.png");

    // The tree as an image of `width` × `height` shown pixels.
    QImage treeImage(const SolutionDocument& document, int width, int height)
    {
        // A tree shown at 300 × 200 gets an image of 600 × 400 pixels; it is filled white first,
        // since a new image's pixels are not initialized.
        QImage image(width * treeImageScale, height * treeImageScale, QImage::Format_RGB32);
        image.fill(Qt::white);
        QSvgRenderer renderer(document.treeSvg.toUtf8());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no target rectangle the renderer fills the whole painter's device, scaling the SVG
        // to the image.
        renderer.render(&painter);
        return image;
    }

} // namespace

QByteArray pdf(const SolutionDocument& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(pdfResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer.setTitle(document.title);
    writer.setCreator(QCoreApplication::applicationName());
    const QSizeF pageSize = writer.pageLayout().paintRectPixels(pdfResolution).size();

    QTextDocument text;
    // Fonts are measured on the PDF writer's device, so the layout matches what is painted on it.
    text.documentLayout()->setPaintDevice(&writer);
    text.setPageSize(pageSize);
    QFont textFont = text.defaultFont();
    textFont.setPointSizeF(9);
    text.setDefaultFont(textFont);
    QString treeElement;
    // The tree is drawn only with an SVG and both sizes positive, which also keeps the divisions
    // below away from zero.
    if (!document.treeSvg.isEmpty() && document.treeWidth > 0 && document.treeHeight > 0) {
        // The whole tree on one page, no larger than drawn.
        const double scale
            = std::min({ 1.0, (pageSize.width() - 2 * text.documentMargin()) / document.treeWidth,
                (pageSize.height() * 0.9) / document.treeHeight });
        // Example: a 1200 × 800 tree on a page about 680 px wide with a 4 px document margin
        // scales by 672 / 1200 = 0.56, to 672 × 448; the max keeps even a thin tree at least 1 px.
        const int width = std::max(1, static_cast<int>(document.treeWidth * scale));
        const int height = std::max(1, static_cast<int>(document.treeHeight * scale));
        text.addResource(
            QTextDocument::ImageResource, QUrl(treeImageName), treeImage(document, width, height));
        treeElement = QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">")
                          .arg(treeImageName)
                          .arg(width)
                          .arg(height);
    }
    // The resource is added before the HTML that names it.
    text.setHtml(document.pageWith(treeElement, false));

    QPainter painter(&writer);
    // Each page k is drawn by moving the painter up k page heights and clipping to that strip of
    // the layout: page 2 shows layout y from one page height to two at the top of its sheet.
    const int pages = text.pageCount();
    for (int k = 0; k < pages; ++k) {
        // The writer already has its first page, so a new one is started only from the second on.
        if (k > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -k * pageSize.height());
        text.drawContents(&painter, QRectF(QPointF(0, k * pageSize.height()), pageSize));
        painter.restore();
    }
    painter.end();
    // After end() the painter has finished writing the PDF into the buffer.
    return buffer.data();
}

// The same three endings save() accepts.
QStringList extensions()
{
    return { QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".pdf") };
}

void save(const QString& path, const SolutionDocument& document)
{
    // Endings are compared ignoring case, so report.PDF is a PDF; any other ending is refused
    // before a file is written.
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        TextFiles::saveBytes(path, pdf(document));
    else if (path.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive)
        || path.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive))
        TextFiles::saveBytes(path, document.html().toUtf8());
    else
        throw CommandError(QCoreApplication::translate(
            "WorksheetPrint", "Решение сохраняется в файл HTML или PDF, а не в %1.")
                               .arg(QDir::toNativeSeparators(path)));
}

} // namespace WorksheetPrint
