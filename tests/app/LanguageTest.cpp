/*
 * Checks that switching UiLanguages between Russian and English changes every text a user sees:
 * number formats, plurals, Qt's own translations, the stored language, run reports, status lines,
 * method and step texts, messages, approximate durations and comparison headers. Each slot sets
 * the language it needs, and many check English output with hasCyrillic so that no Russian word
 * slips through. cleanup puts Russian back after every function, so each one starts in Russian
 * whatever the one before it did.
 */
#include "app/comparison/ComparisonText.h"
#include "app/files/StoredSettings.h"
#include "app/files/TableFiles.h"
#include "app/run/RunReport.h"
#include "app/run/RunSession.h"
#include "app/run/RunStatus.h"
#include "app/run/SearchRun.h"
#include "app/run/StepText.h"
#include "app/texts/CommandError.h"
#include "app/texts/NumberText.h"
#include "app/texts/TimeText.h"
#include "app/texts/UiLanguage.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <utility>

namespace {

// Matches any character of the Unicode Cyrillic script; the static expression is built once and
// reused by every call.
bool hasCyrillic(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return text.contains(cyrillic);
}

// A finished run over four towns, as the report and the status line take it.
UZadacha::SearchResult fourTownRun(bool stopped)
{
    // A stopped run is never proven and a finished one always is, so only the stopped rows show
    // the stopped wording; the tour 1 3 2 4 numbers towns from 1 and reads as A C B D with the
    // names given in reportLineForLine.
    UZadacha::SearchResult result;
    result.bestLength = 12345;
    result.bestTour = { 1, 3, 2, 4 };
    result.stopped = stopped;
    result.proven = !stopped;
    return result;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    // Turns on QStandardPaths test mode once, before storedLanguage reads and writes QSettings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { UiLanguages::set(UiLanguage::Russian); }

    void numbers_data();
    void numbers();
    void englishPlural_data();
    void englishPlural();
    void qtOwnTextsFollow();
    void storedLanguage();
    void codes();
    void reportLineForLine_data();
    void reportLineForLine();
    void statusLine_data();
    void statusLine();
    void everyMethodTextHasEnglish();
    void everyStepTextHasEnglish();
    void messagesHaveEnglish();
    void approximateTime_data();
    void approximateTime();
    void comparisonTexts();
};

void LanguageTest::numbers_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("real");
    QTest::addColumn<double>("read");
    // Russian groups digits with no-break spaces (U+00A0) and writes a decimal comma; English
    // groups with commas and writes a decimal point. The read column is turned into text and back,
    // and must come back unchanged.
    const int russian = int(UiLanguage::Russian);
    const int english = int(UiLanguage::English);
    QTest::newRow("Russian") << russian << QStringLiteral("1\u00a0234\u00a0567")
                             << QStringLiteral("51\u00a0090\u00a0942") << QStringLiteral("0,02")
                             << 0.5;
    QTest::newRow("English") << english << QStringLiteral("1,234,567")
                             << QStringLiteral("51,090,942") << QStringLiteral("0.02") << 0.5;
}

void LanguageTest::numbers()
{
    QFETCH(int, language);
    QFETCH(QString, grouped);
    QFETCH(QString, digits);
    QFETCH(QString, real);
    QFETCH(double, read);
    UiLanguages::set(UiLanguage(language));
    QCOMPARE(NumberText::grouped(qint64(1234567)), grouped);
    QCOMPARE(NumberText::grouped(quint64(1234567)), grouped);
    // groupedDigits takes the digits as text and groups them in threes from the right, as the
    // grouped number does.
    QCOMPARE(NumberText::groupedDigits(QStringLiteral("51090942")), digits);
    QCOMPARE(NumberText::realText(0.02), real);
    QCOMPARE(NumberText::readReal(NumberText::realText(read)), read);
    // A point typed from habit reads in either language.
    QCOMPARE(NumberText::readReal(QStringLiteral("0.5")), 0.5);
}

void LanguageTest::englishPlural_data()
{
    // In English only a count of 1 takes the one form; 0, 2, 21 and 101 take the many form, and
    // the few argument is never chosen.
    QTest::addColumn<quint64>("count");
    QTest::addColumn<QString>("noun");
    QTest::newRow("0") << quint64(0) << QStringLiteral("nodes");
    QTest::newRow("1") << quint64(1) << QStringLiteral("node");
    QTest::newRow("2") << quint64(2) << QStringLiteral("nodes");
    // Russian's «one» form, not English's.
    QTest::newRow("21") << quint64(21) << QStringLiteral("nodes");
    QTest::newRow("101") << quint64(101) << QStringLiteral("nodes");
}

void LanguageTest::englishPlural()
{
    QFETCH(quint64, count);
    QFETCH(QString, noun);
    UiLanguages::set(UiLanguage::English);
    const QString one = QStringLiteral("node");
    const QString many = QStringLiteral("nodes");
    QCOMPARE(NumberText::plural(count, one, QStringLiteral("few"), many), noun);
    // Back in Russian, plural with QString arguments must choose the same form as with char16_t
    // literals for each count.
    UiLanguages::set(UiLanguage::Russian);
    QCOMPARE(NumberText::plural(
                 count, QStringLiteral("узел"), QStringLiteral("узла"), QStringLiteral("узлов")),
        NumberText::plural(count, u"узел", u"узла", u"узлов"));
}

void LanguageTest::qtOwnTextsFollow()
{
    UiLanguages::set(UiLanguage::Russian);
    // Setting the language also switches the translation of Qt's own texts: QPlatformTheme's
    // Cancel reads in Russian, then in English, and returns to the same Russian text after
    // switching back.
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCOMPARE(cancel, QStringLiteral("Отмена"));
    UiLanguages::set(UiLanguage::English);
    QCOMPARE(UiLanguages::current(), UiLanguage::English);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    UiLanguages::set(UiLanguage::Russian);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
}

void LanguageTest::storedLanguage()
{
    // Removing the key first makes a missing setting read as Russian; each save is read straight
    // back, and a code the program does not know, such as "de", also reads as Russian.
    QSettings().remove(QStringLiteral("language"));
    QCOMPARE(StoredSettings::loadLanguage(), UiLanguage::Russian);
    StoredSettings::saveLanguage(UiLanguage::English);
    QCOMPARE(StoredSettings::loadLanguage(), UiLanguage::English);
    StoredSettings::saveLanguage(UiLanguage::Russian);
    QCOMPARE(StoredSettings::loadLanguage(), UiLanguage::Russian);
    // A value edited by hand reads as the default.
    QSettings().setValue(QStringLiteral("language"), QStringLiteral("de"));
    QCOMPARE(StoredSettings::loadLanguage(), UiLanguage::Russian);
}

void LanguageTest::codes()
{
    // code and fromCode invert each other for both languages; fromCode matches case by case, so
    // "EN" is refused, and an empty code gives no language.
    for (const UiLanguage language : { UiLanguage::Russian, UiLanguage::English })
        QCOMPARE(UiLanguages::fromCode(UiLanguages::code(language)), language);
    QCOMPARE(UiLanguages::code(UiLanguage::English), QStringLiteral("en"));
    QVERIFY(!UiLanguages::fromCode(QStringLiteral("EN")));
    QVERIFY(!UiLanguages::fromCode(QString()));
}

void LanguageTest::reportLineForLine_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QStringList>("lines");
    // The report's last line is a rule of 37 hyphens.
    const QString rule(37, u'-');
    // Each report has the start time and method name, the length, the tour by town names with a
    // space after the last one, the end time with Done or Stopped, the elapsed time, and the rule.
    QTest::newRow("Russian") << int(UiLanguage::Russian) << false
                             << QStringList { QStringLiteral("14:03:27 Метод ветвей и границ"),
                                    QStringLiteral("Минимальное расстояние: 12345"),
                                    QStringLiteral("Следует ехать так: A C B D "),
                                    QStringLiteral("14:03:29 Выполнено"),
                                    QStringLiteral("Время работы алгоритма 0:00:01.500"), rule };
    QTest::newRow("Russian, stopped")
        << int(UiLanguage::Russian) << true
        << QStringList { QStringLiteral("14:03:27 Метод ветвей и границ"),
               QStringLiteral("Минимальное расстояние: 12345"),
               QStringLiteral("Следует ехать так: A C B D "),
               QStringLiteral("14:03:29 Остановлено"),
               QStringLiteral("Время работы алгоритма 0:00:01.500"), rule };
    QTest::newRow("English") << int(UiLanguage::English) << false
                             << QStringList { QStringLiteral("14:03:27 Branch and bound"),
                                    QStringLiteral("Shortest distance: 12345"),
                                    QStringLiteral("Tour: A C B D "),
                                    QStringLiteral("14:03:29 Done"),
                                    QStringLiteral("Running time of the algorithm 0:00:01.500"),
                                    rule };
    QTest::newRow("English, stopped")
        << int(UiLanguage::English) << true
        << QStringList { QStringLiteral("14:03:27 Branch and bound"),
               QStringLiteral("Shortest distance: 12345"), QStringLiteral("Tour: A C B D "),
               QStringLiteral("14:03:29 Stopped"),
               QStringLiteral("Running time of the algorithm 0:00:01.500"), rule };
}

void LanguageTest::reportLineForLine()
{
    QFETCH(int, language);
    QFETCH(bool, stopped);
    QFETCH(QStringList, lines);
    QLocale::setDefault(QLocale::c());
    UiLanguages::set(UiLanguage(language));
    SearchSettings settings;
    settings.method = SearchMethod::BranchBound;
    QStringList report { RunSession::firstLine(QTime(14, 3, 27), settings) };
    // resultLines takes the result, the town names in table order, the end time and the elapsed
    // 1500 ms, which shows as 0:00:01.500.
    report += RunSession::resultLines(fourTownRun(stopped),
        { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D") },
        QTime(14, 3, 29), 1500);
    QCOMPARE(report, lines);
}

void LanguageTest::statusLine_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("method");
    QTest::addColumn<quint64>("steps");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("status");
    const int russian = int(UiLanguage::Russian);
    const int english = int(UiLanguage::English);
    const int exhaustive = int(SearchMethod::Exhaustive);
    // 12 345 against the optimum 12 283 is 62 / 12 283 ≈ 0,5 % longer; 1 234 ends in 4 but not in
    // 14, so Russian uses the few form маршрута.
    QTest::newRow("Russian") << russian << exhaustive << quint64(1234) << false
                             << QStringLiteral("Полный перебор: длина 12\u00a0345, на 0,5 % "
                                               "длиннее оптимума 12\u00a0283, 1\u00a0234 "
                                               "маршрута за 0:00:01.500");
    QTest::newRow("English") << english << exhaustive << quint64(1234) << false
                             << QStringLiteral("Exhaustive search: length 12,345, 0.5 % longer "
                                               "than the optimum 12,283, 1,234 tours in "
                                               "0:00:01.500");
    // English has one form for one and another for every other count, 21 among them.
    QTest::newRow("English, one step") << english << exhaustive << quint64(1) << false
                                       << QStringLiteral("Exhaustive search: length 12,345, 0.5 "
                                                         "% longer than the optimum 12,283, 1 "
                                                         "tour in 0:00:01.500");
    QTest::newRow("English, 21 steps")
        << english << exhaustive << quint64(21) << false
        << QStringLiteral("Exhaustive search: length 12,345, 0.5 % longer than the optimum "
                          "12,283, 21 tours in 0:00:01.500");
    // A stopped exact run adds (stopped) after the method name, counts branches as its steps, and
    // ends with length not proven.
    QTest::newRow("English, stopped exact run")
        << english << int(SearchMethod::BranchBound) << quint64(0) << true
        << QStringLiteral("Branch and bound (stopped): length 12,345, 0.5 % longer than the "
                          "optimum 12,283, 0 branches in 0:00:01.500; length not proven");
}

void LanguageTest::statusLine()
{
    QFETCH(int, language);
    QFETCH(int, method);
    QFETCH(quint64, steps);
    QFETCH(bool, stopped);
    QFETCH(QString, status);
    UiLanguages::set(UiLanguage(language));
    // Only stepsDone is set; the elapsed 1500 ms and the optimum 12 283 are passed to
    // RunStatus::after directly.
    RunSnapshot progress;
    progress.stepsDone = steps;
    QString text = RunStatus::after(
        SearchMethod(method), fourTownRun(stopped), progress, 1500, qint64(12283));
    // A stopped run's bound, if any, follows; the part before it is what is checked.
    text = text.left(status.size());
    QCOMPARE(text, status);
}

// Each method's and option's text, translated: the English program shows no Russian word of
// the method table, and the Russian one shows its source texts unchanged.
void LanguageTest::everyMethodTextHasEnglish()
{
    UiLanguages::set(UiLanguage::English);
    for (const MethodDescriptor& method : SearchMethods::all()) {
        const SearchMethod id = method.method;
        QStringList texts { SearchMethods::menuText(id), SearchMethods::genitiveName(id),
            SearchMethods::stepsName(id), SearchMethods::oneStepName(id),
            SearchMethods::fewStepsName(id) };
        SearchSettings settings;
        settings.method = id;
        for (const OptionField& field : method.options) {
            texts << MethodOptions::label(field) << MethodOptions::name(field)
                  << MethodOptions::placeholder(field) << MethodOptions::flagHelp(field)
                  << MethodOptions::rangeErrorText(field, QStringLiteral("x"));
            for (const OptionChoice& choice : field.choices)
                texts << MethodOptions::caption(choice);
            // A title fragment is asked for at every choice index, at an integer option's minimum
            // plus 7, and at 0.5 for a real option.
            for (int k = 0; k < int(field.choices.size()); ++k)
                texts << MethodOptions::titleFragment(field, k);
            if (field.type == OptionType::Integer)
                texts << MethodOptions::titleFragment(field, int(field.minimum) + 7);
            if (field.type == OptionType::Real)
                texts << MethodOptions::titleFragment(field, 0.5);
        }
        // The title is built from this method's default settings.
        texts << SearchMethods::title(settings);
        for (const QString& text : texts)
            QVERIFY2(!hasCyrillic(text), qPrintable(method.commandLineName + (": " + text)));
    }
    UiLanguages::set(UiLanguage::Russian);
    // In Russian the menu text and each option label must equal the descriptor's UTF-8 source
    // strings exactly.
    for (const MethodDescriptor& method : SearchMethods::all()) {
        QCOMPARE(SearchMethods::menuText(method.method), QString::fromUtf8(method.menuText));
        for (const OptionField& field : method.options)
            QCOMPARE(MethodOptions::label(field), QString::fromUtf8(field.label));
    }
    QCOMPARE(
        SearchMethods::menuText(SearchMethod::AntColony), QStringLiteral("Муравьиный алгоритм"));
}

// Every kind of step, with every outcome of a node, in English for every method: a method says
// the kinds it reports (and may leave the others unsaid), never in Russian.
void LanguageTest::everyStepTextHasEnglish()
{
    UiLanguages::set(UiLanguage::English);
    // One step is filled with every field and named value below and then reused for each kind,
    // outcome and step number.
    RunStep step;
    step.number = 3;
    step.total = 9;
    step.path = { 1, 2, 3 };
    step.towns = { 4, 5 };
    step.edges = { 1, 2, 3, 4, 2, 5 };
    step.removedEdges = 1;
    step.fixedEdges = { 1, 2, 3, 4 };
    step.length = 40;
    step.best = 38;
    step.bound = 35;
    for (const auto& [name, value] :
        { std::pair { "setSize", 2.0 }, { "entries", 21.0 }, { "ant", 2.0 }, { "iteration", 1.0 },
            { "subtourCuts", 3.0 }, { "blossomCuts", 1.0 }, { "accepted", 5.0 },
            { "rejected", 2.0 }, { "temperature", 15.3 }, { "meanLength", 41.5 }, { "tabu", 1.0 } })
        step.setValue(name, value);
    step.decisionFrom = 2;
    step.decisionTo = 5;
    step.decisionExcluded = true;
    // Kinds and outcomes are walked as integers from 0 to Generation and NewBest, so the loops
    // reach every enumerator only while those two stay last in their enums.
    const auto lastKind = int(UZadacha::StepKind::Generation);
    const auto lastOutcome = int(UZadacha::NodeOutcome::NewBest);
    for (const MethodDescriptor& method : SearchMethods::all()) {
        int said = 0;
        for (int kind = 0; kind <= lastKind; ++kind)
            for (int outcome = 0; outcome <= lastOutcome; ++outcome)
                for (const int stage : { 1, 2, 3, 4, 5 }) {
                    step.kind = UZadacha::StepKind(kind);
                    step.outcome = UZadacha::NodeOutcome(outcome);
                    // Each combination is described at step numbers 1 to 5 of a total of 9.
                    step.number = quint64(stage);
                    const QString text = StepText::describe(method.method, step);
                    said += text.isEmpty() ? 0 : 1;
                    QVERIFY2(!hasCyrillic(text), qPrintable(text));
                }
        // A method that describes none of the combinations fails, named by its command-line name.
        QVERIFY2(said > 0, method.commandLineName);
    }
}

void LanguageTest::messagesHaveEnglish()
{
    UiLanguages::set(UiLanguage::English);
    // The error carries the town count found, 1, and the text shows it.
    QCOMPARE(commandErrorText(UZadacha::TooFewTownsError(1)),
        QStringLiteral("Solving needs at least two towns, and the table has 1. Enter the towns "
                       "with «Distance table» → «Town list...»."));
    const UZadacha::TDynamicMasNN twentyTowns(20);
    SearchSettings exhaustive;
    exhaustive.method = SearchMethod::Exhaustive;
    // 20 towns under exhaustive search give 121 645 100 408 832 000 tours, which is 19!, the
    // orders of the other 19 towns after the first.
    const QString question = SearchMethods::longRunQuestion(exhaustive, twentyTowns);
    QVERIFY2(question.startsWith(QStringLiteral("Exhaustive search over 20 towns will check "
                                                "121,645,100,408,832,000 tours and take about ")),
        qPrintable(question));
    QVERIFY2(question.endsWith(QStringLiteral(". Start?")), qPrintable(question));
    QVERIFY(!hasCyrillic(question));
    // longRunEstimate must not end in a question mark as longRunQuestion does.
    QVERIFY(!SearchMethods::longRunEstimate(exhaustive, twentyTowns).endsWith(u'?'));
    for (const QString& text : { TableFiles::openFilter(), TableFiles::saveFilter(),
             RunSession::emptyCellsNotice(), RunSession::searchingStatus() })
        QVERIFY2(!hasCyrillic(text), qPrintable(text));
}

void LanguageTest::approximateTime_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");
    // A year is taken as 365.25 days. Russian uses года for 1 and 21 years and лет for 12 345,
    // English the singular only for 1, and 1e19 s, about 3.2 × 10^11 years, is shown as more than
    // a billion years.
    const double year = 365.25 * 24 * 3600;
    QTest::newRow("seconds") << 12.0 << QStringLiteral("около 12 с")
                             << QStringLiteral("about 12 s");
    QTest::newRow("hours and minutes") << 3.0 * 3600 + 20 * 60 << QStringLiteral("около 3 ч 20 мин")
                                       << QStringLiteral("about 3 h 20 min");
    QTest::newRow("a year") << year << QStringLiteral("около 1 года")
                            << QStringLiteral("about 1 year");
    QTest::newRow("21 years") << 21 * year << QStringLiteral("около 21 года")
                              << QStringLiteral("about 21 years");
    QTest::newRow("thousands of years") << 12345 * year << QStringLiteral("около 12\u00a0345 лет")
                                        << QStringLiteral("about 12,345 years");
    QTest::newRow("past counting") << 1e19 << QStringLiteral("больше миллиарда лет")
                                   << QStringLiteral("more than a billion years");
}

void LanguageTest::approximateTime()
{
    QFETCH(double, seconds);
    QFETCH(QString, russian);
    QFETCH(QString, english);
    UiLanguages::set(UiLanguage::Russian);
    // Each duration is formatted twice, once in each language, so both texts come from the same
    // number of seconds.
    QCOMPARE(TimeText::approximate(seconds), russian);
    UiLanguages::set(UiLanguage::English);
    QCOMPARE(TimeText::approximate(seconds), english);
}

void LanguageTest::comparisonTexts()
{
    UiLanguages::set(UiLanguage::Russian);
    // secondsText writes three decimals with the language's decimal separator: 1.5 becomes 1,500
    // in Russian and 1.500 in English.
    QCOMPARE(ComparisonText::secondsText(1.5), QStringLiteral("1,500"));
    QCOMPARE(ComparisonText::rowHeaders().first(), QStringLiteral("Таблица"));
    UiLanguages::set(UiLanguage::English);
    QCOMPARE(ComparisonText::secondsText(1.5), QStringLiteral("1.500"));
    // The English row headers, their tips and the log's end lines must all be free of Cyrillic.
    const QStringList texts = ComparisonText::rowHeaders() + ComparisonText::rowHeaderTips()
        + ComparisonText::logEndLines(QTime(1, 2, 3), false, 1500);
    for (const QString& text : texts)
        QVERIFY2(!hasCyrillic(text), qPrintable(text));
    QCOMPARE(ComparisonText::rowHeaders().first(), QStringLiteral("Table"));
}

QTEST_GUILESS_MAIN(LanguageTest)
#include "LanguageTest.moc"
