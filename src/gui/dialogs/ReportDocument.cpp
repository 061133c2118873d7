/*
 * Collects a report as a list of blocks: headings, fact tables, paragraphs, result tables,
 * preformatted text and pictures. It renders the same list either as one HTML page, with the
 * pictures inlined as SVG, or as a landscape A4 PDF. For the PDF, a QTextDocument lays out the
 * text blocks and paints them page by page, and each picture is then painted after the text by its
 * own draw function. comparison and lastRun fill a report for the two kinds of result. askAndSave
 * asks for a path and saves in the format given by its extension.
 */
#include "ReportDocument.h"

#include "FileDialogs.h"
#include "app/comparison/ComparisonText.h"
#include "app/files/TextFiles.h"
#include "app/texts/CommandError.h"
#include "app/texts/UiLanguage.h"
#include "gui/CommandGuard.h"
#include "gui/comparison/ComparisonCharts.h"
#include "gui/pictures/ConvergenceChart.h"
#include "gui/pictures/RouteView.h"
#include "gui/pictures/RunPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextDocument>
#include <QTextOption>
#include <QThread>

#include <algorithm>

namespace {

// The PDF is laid out in pixels of a screen, so its fonts and pictures keep their proportions.
constexpr int pdfResolution = 96;
// Space, in the PDF's pixels, left above each picture's heading when it follows on the same page.
constexpr qreal pictureGap = 12;
// A chart squeezed into a small dock or never shown is drawn at least this large.
constexpr QSizeF reportChartSize(640, 440);

// The extensions a report may be saved under, passed to withExtension together with the chosen
// filter.
const QStringList reportExtensions
    = { QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".pdf") };

// "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz" where the system says so, else the architecture.
QString processorName()
{
    // Where this file cannot be read, or holds no model line, the architecture name is used
    // instead.
    QFile cpuInfo(QStringLiteral("/proc/cpuinfo"));
    if (cpuInfo.open(QIODevice::ReadOnly)) {
        // Static, so the pattern is compiled once. The multiline option lets ^ and $ match at each
        // line, and the first matching line is taken.
        static const QRegularExpression modelName(
            QStringLiteral("^model name\\s*:\\s*(.+)$"), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = modelName.match(QString::fromUtf8(cpuInfo.readAll()));
        if (match.hasMatch())
            return match.captured(1).trimmed();
    }
    return QSysInfo::currentCpuArchitecture();
}

// The SVG element alone: a page holds it inline, without the file's XML declaration.
QString inlineSvg(const PictureFiles::Picture& picture)
{
    const QString svg = QString::fromUtf8(PictureFiles::svgBytes(picture));
    // Everything before the first "<svg" is dropped; a text with no such element gives an empty
    // string, and the figure is then empty.
    const qsizetype start = svg.indexOf(QStringLiteral("<svg"));
    return start < 0 ? QString() : svg.mid(start);
}

} // namespace

ReportDocument::ReportDocument(const QString& title)
    : m_title(title)
{
}

void ReportDocument::addHeading(const QString& text)
{
    // Blocks are aggregates in the order kind, text, headers, rows, picture, and each add appends
    // one, so blocks render in the order they were added.
    m_blocks.push_back({ Block::Kind::Heading, text, {}, {}, {} });
}

void ReportDocument::addFacts(const QList<QPair<QString, QString>>& facts)
{
    QList<QStringList> rows;
    // Each pair becomes a two-cell row, which bodyHtml reads as fact[0] and fact[1].
    for (const auto& [name, value] : facts)
        rows << QStringList { name, value };
    m_blocks.push_back({ Block::Kind::Facts, {}, {}, rows, {} });
}

void ReportDocument::addParagraph(const QString& text)
{
    m_blocks.push_back({ Block::Kind::Paragraph, text, {}, {}, {} });
}

void ReportDocument::addTable(const QStringList& headers, const QList<QStringList>& rows)
{
    m_blocks.push_back({ Block::Kind::Table, {}, headers, rows, {} });
}

void ReportDocument::addPreformatted(const QString& text)
{
    m_blocks.push_back({ Block::Kind::Preformatted, text, {}, {}, {} });
}

void ReportDocument::addPicture(const QString& heading, const PictureFiles::Picture& picture)
{
    m_blocks.push_back({ Block::Kind::Picture, heading, {}, {}, picture });
}

// The code comes through the translator, so a translated build writes its own language into the
// page's lang attribute and into the date's locale.
QString ReportDocument::languageCode() { return tr("ru", "the language a report is written in"); }

void ReportDocument::addMachineAndDate()
{
    // The date is formatted in the report language's locale, so the month name follows that
    // language.
    addFacts({
        { tr("Процессор"), processorName() },
        { tr("Ядер"), QString::number(QThread::idealThreadCount()) },
        { tr("Система"), QSysInfo::prettyProductName() },
        { tr("Дата"),
            QLocale(languageCode())
                .toString(QDateTime::currentDateTime(), tr("d MMMM yyyy, HH:mm")) },
    });
}

QString ReportDocument::bodyHtml(bool withPictures) const
{
    // Every text is HTML-escaped, so a name holding < or & shows as typed.
    QString body = QStringLiteral("<h1>%1</h1>\n").arg(m_title.toHtmlEscaped());
    for (const Block& block : m_blocks) {
        switch (block.kind) {
        case Block::Kind::Heading:
            body += QStringLiteral("<h2>%1</h2>\n").arg(block.text.toHtmlEscaped());
            break;
        case Block::Kind::Paragraph:
            body += QStringLiteral("<p>%1</p>\n").arg(block.text.toHtmlEscaped());
            break;
        case Block::Kind::Preformatted:
            body += QStringLiteral("<pre>%1</pre>\n").arg(block.text.toHtmlEscaped());
            break;
        case Block::Kind::Facts:
            body += QStringLiteral("<table class=\"facts\">\n");
            for (const QStringList& fact : block.rows)
                body += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>\n")
                            .arg(fact[0].toHtmlEscaped(), fact[1].toHtmlEscaped());
            body += QStringLiteral("</table>\n");
            break;
        case Block::Kind::Table:
            body += QStringLiteral("<table class=\"results\" border=\"1\" cellspacing=\"0\" "
                                   "cellpadding=\"3\">\n<thead><tr>");
            for (const QString& header : block.headers)
                body += QStringLiteral("<th>%1</th>").arg(header.toHtmlEscaped());
            body += QStringLiteral("</tr></thead>\n<tbody>\n");
            for (const QStringList& row : block.rows) {
                body += QStringLiteral("<tr>");
                for (const QString& cell : row)
                    body += QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
                body += QStringLiteral("</tr>\n");
            }
            body += QStringLiteral("</tbody>\n</table>\n");
            break;
        case Block::Kind::Picture:
            // The PDF passes false because it paints the pictures itself, headings included, so
            // both are left out of its HTML.
            if (withPictures)
                body += QStringLiteral("<h2>%1</h2>\n<figure>\n%2</figure>\n")
                            .arg(block.text.toHtmlEscaped(), inlineSvg(block.picture));
            break;
        }
    }
    return body;
}

QString ReportDocument::page(const QString& body, bool inBrowser) const
{
    // arg with several strings fills %1 to %4 by number, not by position, so %4 in the style gets
    // the browser margin and %3 gets the body; the PDF relies on its page layout's margins
    // instead.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%2</title>\n<style>\n"
                          "body { font-family: sans-serif;%4 }\n"
                          "table.results { border-collapse: collapse; }\n"
                          "table.results th, table.results td { border: 1px solid #888; "
                          "padding: 2px 6px; }\n"
                          "table.facts th { text-align: left; padding-right: 1em; }\n"
                          "figure { margin: 0 0 1em 0; }\n"
                          "</style>\n</head>\n<body>\n%3</body>\n</html>\n")
        .arg(languageCode(), m_title.toHtmlEscaped(), body,
            inBrowser ? QStringLiteral(" margin: 2em;") : QString());
}

QString ReportDocument::html() const { return page(bodyHtml(true), true); }

QByteArray ReportDocument::pdf() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(pdfResolution);
    // Landscape, so the results table's ten columns fit across.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
        QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer.setTitle(m_title);
    writer.setCreator(QCoreApplication::applicationName());
    // The paint rect of landscape A4 less 15 mm on each side is 267 by 180 mm, about 1009 by 680
    // pixels at 96 dpi; every size below is in these pixels.
    const QSizeF pageSize = writer.pageLayout().paintRectPixels(pdfResolution).size();
    QPainter painter(&writer);

    // The text first, over as many pages as it takes: a long table goes on to the next page,
    // its header again on top.
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&writer);
    text.setPageSize(pageSize);
    // Small enough for the ten columns.
    QFont textFont = text.defaultFont();
    textFont.setPointSizeF(8);
    text.setDefaultFont(textFont);
    // Words stay whole, so each column is as wide as its longest word at least.
    QTextOption wrapping = text.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    text.setDefaultTextOption(wrapping);
    text.setHtml(page(bodyHtml(false), false));
    const int textPages = text.pageCount();
    for (int k = 0; k < textPages; ++k) {
        if (k > 0)
            writer.newPage();
        painter.save();
        // Page k shows one page-high slice of the text: the painter shifts up by k page heights,
        // and only the slice that starts at k times the height is drawn, so it lands at the top of
        // the page.
        painter.translate(0, -k * pageSize.height());
        text.drawContents(&painter, QRectF(QPointF(0, k * pageSize.height()), pageSize));
        painter.restore();
    }
    // y is where the text ends on its last page: a 1600-pixel text on 680-pixel pages takes 3
    // pages and ends at 1600 − 2·680 = 240.
    qreal y = text.size().height() - (textPages - 1) * pageSize.height();

    // Then each picture under its heading, drawn by its own widget, so it stays vector; one
    // that does not fit below the text begins a page.
    QFont headingFont = painter.font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    painter.setFont(headingFont);
    // Under the text's own margin.
    const qreal left = text.documentMargin();
    // A heading line takes one and a half times the font's height.
    const qreal headingHeight = QFontMetricsF(headingFont, &writer).height() * 1.5;
    for (const Block& block : m_blocks) {
        // Pictures with an empty size are skipped in the PDF, while the HTML still holds them.
        if (block.kind != Block::Kind::Picture || block.picture.size.isEmpty())
            continue;
        const QSizeF natural = block.picture.size;
        // Scaled down to fit a page under its heading, never up: a 640 by 440 chart on a 1009 by
        // 680 page keeps scale 1.
        const qreal scale = std::min({ (pageSize.width() - left) / natural.width(),
            (pageSize.height() - headingHeight) / natural.height(), 1.0 });
        QSizeF drawn = natural * scale;
        // Below the text, a picture may shrink to the rest of the page when that is at least
        // half of it; else it begins the next page.
        const qreal below = pageSize.height() - y - pictureGap - headingHeight;
        if (drawn.height() > below && below >= pageSize.height() / 2)
            drawn *= below / drawn.height();
        if (drawn.height() > below) {
            writer.newPage();
            // On a new page no gap is added and the heading starts at the top.
            y = 0;
        } else {
            y += pictureGap;
        }
        painter.drawText(QRectF(left, y, pageSize.width() - left, headingHeight),
            Qt::AlignLeft | Qt::AlignVCenter, block.text);
        y += headingHeight;
        painter.save();
        // The clip keeps the picture's drawing inside its box.
        painter.setClipRect(QRectF(QPointF(left, y), drawn));
        block.picture.draw(painter, QRectF(QPointF(left, y), drawn));
        painter.restore();
        y += drawn.height();
    }
    // Ending the painter finishes the PDF in the buffer before its bytes are taken.
    painter.end();
    return buffer.data();
}

void ReportDocument::save(const QString& path) const
{
    // The format is chosen by extension, in any letter case. .pdf gets the PDF bytes and .html or
    // .htm the page as UTF-8; any other extension throws a CommandError naming the path.
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        TextFiles::saveBytes(path, pdf());
    else if (path.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive)
        || path.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive))
        TextFiles::saveBytes(path, html().toUtf8());
    else
        throw CommandError(tr("Отчёт сохраняется в файл HTML или PDF, а не в %1.")
                               .arg(QDir::toNativeSeparators(path)));
}

ReportDocument ReportDocument::comparison(const Comparison::Plan& plan,
    const std::vector<Comparison::Row>& rows, const ComparisonCharts& charts)
{
    ReportDocument report(tr("Сравнение методов"));
    QStringList methods;
    // Methods are listed in plan order, and each table is listed with its town count.
    for (const Comparison::Entry& entry : plan.entries)
        methods << entry.name;
    QStringList tables;
    for (const Comparison::Table& table : plan.tables)
        tables << tr("%1 (городов: %2)").arg(table.name).arg(table.distances.townCount());
    report.addHeading(tr("Условия"));
    report.addFacts({
        { tr("Методы"), methods.join(QStringLiteral(", ")) },
        { tr("Таблицы"), tables.join(QStringLiteral(", ")) },
        { tr("Прогонов метода со случайностью"), QString::number(plan.repeats) },
        { tr("Предел времени прогона, с"), ComparisonText::secondsText(plan.timeLimitSeconds) },
    });
    report.addHeading(tr("Компьютер"));
    report.addMachineAndDate();
    report.addHeading(tr("Результаты"));
    QList<QStringList> cells;
    // Rows go into the table in the order given, followed by the note that explains the best-found
    // mark and then the two charts.
    for (const Comparison::Row& row : rows)
        cells << ComparisonText::rowCells(plan, row);
    report.addTable(ComparisonText::rowHeaders(), cells);
    report.addParagraph(tr("%1 — отклонение от лучшей найденной длины: ни один точный метод не "
                           "решил эту таблицу до конца")
                            .arg(QChar(ComparisonText::bestFoundMark)));
    report.addPicture(tr("Время"), ComparisonCharts::picture(charts.timeView(), reportChartSize));
    report.addPicture(
        tr("Отклонение"), ComparisonCharts::picture(charts.gapView(), reportChartSize));
    return report;
}

ReportDocument ReportDocument::lastRun(const QString& logText, RunPictures& pictures)
{
    ReportDocument report(tr("Отчёт о решении"));
    report.addHeading(tr("Компьютер"));
    report.addMachineAndDate();
    report.addHeading(tr("Лог"));
    report.addPreformatted(logText);
    // The pictures are of the last run: the page says of which, on what table.
    QList<QPair<QString, QString>> facts { { tr("Таблица"), pictures.tableTitle() } };
    // The method and length facts are added only when the run has a route; the route and
    // convergence pictures are added either way.
    if (pictures.hasRoute())
        facts << QPair<QString, QString>(tr("Метод"), pictures.routeTitle())
              << QPair<QString, QString>(tr("Длина маршрута"),
                     UiLanguages::numberLocale().toString(pictures.routeLength()));
    report.addHeading(tr("Последний прогон"));
    report.addFacts(facts);
    report.addPicture(tr("Маршрут"), pictures.routeView()->picture());
    report.addPicture(tr("Сходимость"), pictures.convergenceChart()->picture(reportChartSize));
    return report;
}

void ReportDocument::askAndSave(QWidget* parent, const std::function<ReportDocument()>& make)
{
    runGuarded(parent, [parent, &make] {
        QString filter;
        // The path is asked for first, and filter receives the filter that was chosen.
        const QString path = FileDialogs::instance().saveFileName(parent,
            tr("Страница HTML (*.html)") + QStringLiteral(";;") + tr("Документ PDF (*.pdf)"),
            &filter);
        // An empty path means the dialog was cancelled; make is not called, so no report is built.
        if (path.isEmpty())
            return;
        make().save(PictureFiles::withExtension(path, filter, reportExtensions));
    });
}
