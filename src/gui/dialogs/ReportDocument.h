#pragma once

#include "app/comparison/Comparison.h"
#include "gui/pictures/PictureFiles.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ComparisonCharts;
class RunPictures;
class QIODevice;
class QWidget;

// A report a teacher can hand out: headings, facts, a table, preformatted text and pictures, as
// one HTML page with its pictures inline as SVG, or as a PDF with them as vector drawings.
class ReportDocument {
    Q_DECLARE_TR_FUNCTIONS(ReportDocument)

public:
    explicit ReportDocument(const QString& title);

    void addHeading(const QString& text);
    // "Name: value" lines.
    void addFacts(const QList<QPair<QString, QString>>& facts);
    void addParagraph(const QString& text);
    void addTable(const QStringList& headers, const QList<QStringList>& rows);
    void addPreformatted(const QString& text);
    void addPicture(const QString& heading, const PictureFiles::Picture& picture);

    QString html() const;
    QByteArray pdf() const;
    // HTML or PDF by the extension; throws CommandError, and writes nothing then.
    void save(const QString& path) const;

    // The comparison's settings, the machine, the date, the results table and both charts.
    static ReportDocument comparison(const Comparison::Plan& plan,
        const std::vector<Comparison::Row>& rows, const ComparisonCharts& charts);
    // The log, the last run's route and its convergence chart.
    static ReportDocument lastRun(const QString& logText, RunPictures& pictures);

    // Asks for a file name, adding the chosen filter's extension to a bare one, and saves the
    // report `make` builds; a failure is shown in the usual box.
    static void askAndSave(QWidget* parent, const std::function<ReportDocument()>& make);

private:
    struct Block {
        enum class Kind { Heading, Facts, Paragraph, Table, Preformatted, Picture };
        Kind kind;
        QString text;
        QStringList headers;
        QList<QStringList> rows;
        PictureFiles::Picture picture;
    };

    // The blocks as HTML; a picture as inline SVG when `withPictures`, else left out.
    QString bodyHtml(bool withPictures) const;
    // The whole page; a browser's gets margins, a PDF's has the page's own.
    QString page(const QString& body, bool inBrowser) const;
    void addMachineAndDate();
    // The page's language, and the date's.
    static QString languageCode();

    QString m_title;
    std::vector<Block> m_blocks;
};
