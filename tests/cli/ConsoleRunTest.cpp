/*
 * Checks which argument lists CommandLine::isConsoleRun sends to the shell and which it leaves for
 * the window. Each list is turned into an argv of C strings with the program name first. For the
 * window cases, CommandLine::windowFiles, given the program name plus the arguments, must return
 * exactly the arguments.
 */
#include "cli/CommandLine.h"

#include <QTest>

#include <string>
#include <vector>

// Which arguments the shell answers and which open the window. Linked with the command-line
// library alone: it builds only while that library needs no Qt Widgets.
class ConsoleRunTest : public QObject {
    Q_OBJECT

private slots:
    void consoleOrWindow_data();
    void consoleOrWindow();
};

void ConsoleRunTest::consoleOrWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("console");
    QTest::newRow("no arguments: the window") << QStringList {} << false;
    QTest::newRow("a file: the window opens it")
        << QStringList { QStringLiteral("a.tsp") } << false;
    QTest::newRow("--solve") << QStringList { QStringLiteral("--solve"), QStringLiteral("ant"),
        QStringLiteral("a.tsp") }
                             << true;
    QTest::newRow("--tour-length after the file")
        << QStringList { QStringLiteral("a.tsp"), QStringLiteral("--tour-length=t.tour") } << true;
    QTest::newRow("an unknown option is refused in the shell")
        << QStringList { QStringLiteral("--frobnicate") } << true;
    // Short options count as console runs, but "-x.tsp" below is taken as a file for the window.
    QTest::newRow("-h") << QStringList { QStringLiteral("-h") } << true;
    QTest::newRow("-v") << QStringList { QStringLiteral("-v") } << true;
    QTest::newRow("a file named with one dash")
        << QStringList { QStringLiteral("-x.tsp") } << false;
}

void ConsoleRunTest::consoleOrWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, console);
    // argv points into texts, so texts must not grow after the pointers are taken; otherwise
    // reallocation would leave them dangling.
    std::vector<std::string> texts { "kommivoyazher" };
    for (const QString& argument : arguments)
        texts.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    QCOMPARE(CommandLine::isConsoleRun(static_cast<int>(argv.size()), argv.data()), console);
    // Only window cases check windowFiles, which must drop the program name and keep every other
    // argument.
    if (!console)
        QCOMPARE(
            CommandLine::windowFiles(QStringList { QStringLiteral("kommivoyazher") } + arguments),
            arguments);
}

QTEST_GUILESS_MAIN(ConsoleRunTest)
#include "ConsoleRunTest.moc"
