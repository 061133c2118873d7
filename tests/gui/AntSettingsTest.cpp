/*
 * Tests the ant colony settings dialog and the options it keeps. It covers the default field
 * texts, the defaults button, decimal comma or point input, the exact refusal messages, a round
 * trip through QSettings with per-key fallback, run titles that name only non-default options, and
 * the question the main window asks before a long colony. The "antColony" settings group is
 * cleared before the first test and after each one, so options stored by one test never reach the
 * next. everythingChanged is one option set with every field moved off its default; it serves both
 * as input and as the expected result.
 */
#include "UiTestSupport.h"

#include "app/run/RunReport.h"
#include "app/texts/NumberText.h"
#include "gui/UMain.h"
#include "gui/dialogs/AntSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using UZadacha::AntColonyOptions;
using UZadacha::AntDepositRule;
using UZadacha::AntLocalSearch;

// Registers the options type with Qt's meta-type system, so it can be a QTest data column in
// titleNamesWhatDiffers_data and be read back with QFETCH.
Q_DECLARE_METATYPE(UZadacha::AntColonyOptions)

namespace {
// The dialog's control `name`; a missing one fails the test by name at the caller's line and
// stands in as a blank control, so the test goes on to report rather than crash.
template <typename T>
T* control(
    QObject* parent, const char* name, std::source_location where = std::source_location::current())
{
    if (T* found = findControl<T>(parent, name, where))
        return found;
    static T* const standIn = new T;
    return standIn;
}
} // namespace

class AntSettingsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        WindowTestCase::initTestCase();
        // With the group removed, loadAntOptions starts from the defaults;
        // keepsOptionsInTheSettings depends on that.
        QSettings().remove(QStringLiteral("antColony"));
    }
    void cleanup()
    {
        WindowTestCase::cleanup();
        QSettings().remove(QStringLiteral("antColony"));
    }

    void showsTheDefaults();
    void restoresTheDefaults();
    void acceptsCommaOrPointAndEveryChoice();
    void refusesBadValues_data();
    void refusesBadValues();
    void keepsOptionsInTheSettings();
    void settingsOutOfRangeFallBackOneByOne();
    void titleNamesWhatDiffers_data();
    void titleNamesWhatDiffers();
    void longRunQuestionCountsTheSetWork_data();
    void longRunQuestionCountsTheSetWork();

private:
    static AntColonyOptions everythingChanged();
};

AntColonyOptions AntSettingsTest::everythingChanged()
{
    AntColonyOptions options;
    // The largest 64-bit value, 2^64 − 1, so the seed field must show and parse the full unsigned
    // range.
    options.seed = 18'446'744'073'709'551'615ULL;
    options.alpha = 1.5;
    options.beta = 2.25;
    options.rho = 0.02;
    options.initialPheromone = 0.125;
    options.iterationsPerTown = 7;
    options.antsPerIteration = 12;
    options.rule = AntDepositRule::MaxMin;
    options.localSearch = AntLocalSearch::OrOpt;
    return options;
}

void AntSettingsTest::showsTheDefaults()
{
    AntSettings dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("AntSettings"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Параметры муравьиного алгоритма"));
    QCOMPARE(control<QLineEdit>(&dialog, "alphaEdit")->text(), QStringLiteral("2"));
    QCOMPARE(control<QLineEdit>(&dialog, "betaEdit")->text(), QStringLiteral("3"));
    // The dialog writes fractions with a decimal comma: 0.3 shows as "0,3".
    QCOMPARE(control<QLineEdit>(&dialog, "rhoEdit")->text(), QStringLiteral("0,3"));
    QCOMPARE(control<QLineEdit>(&dialog, "initialPheromoneEdit")->text(), QStringLiteral("10"));
    QCOMPARE(control<QLineEdit>(&dialog, "iterationsPerTownEdit")->text(), QStringLiteral("100"));
    // Ants per iteration and the seed both start blank. Blank ants means one ant per town; a blank
    // seed is taken from the clock.
    QCOMPARE(control<QLineEdit>(&dialog, "antsPerIterationEdit")->text(), QString());
    QCOMPARE(control<QLineEdit>(&dialog, "seedEdit")->text(), QString());
    auto* rules = control<QComboBox>(&dialog, "ruleCombo");
    QCOMPARE(rules->currentText(), QStringLiteral("Как в условии"));
    QCOMPARE(rules->itemText(1), QStringLiteral("Ant System"));
    QCOMPARE(rules->itemText(2), QStringLiteral("MAX–MIN Ant System"));
    auto* searches = control<QComboBox>(&dialog, "localSearchCombo");
    QCOMPARE(searches->currentText(), QStringLiteral("Нет"));
    QCOMPARE(searches->itemText(1), QStringLiteral("2-opt"));
    QCOMPARE(searches->itemText(2), QStringLiteral("Or-opt"));
    QCOMPARE(control<QPushButton>(&dialog, "okButton")->text(), QStringLiteral("ОК"));
    QCOMPARE(control<QPushButton>(&dialog, "cancelButton")->text(), QStringLiteral("Отмена"));
    QCOMPARE(
        control<QPushButton>(&dialog, "defaultsButton")->text(), QStringLiteral("По умолчанию"));
    // The untouched dialog's options equal a default-constructed AntColonyOptions.
    QVERIFY(dialog.options() == AntColonyOptions {});
}

void AntSettingsTest::restoresTheDefaults()
{
    AntSettings dialog;
    dialog.setOptions(everythingChanged());
    QCOMPARE(control<QLineEdit>(&dialog, "rhoEdit")->text(), QStringLiteral("0,02"));
    QCOMPARE(
        control<QLineEdit>(&dialog, "seedEdit")->text(), QStringLiteral("18446744073709551615"));
    // The defaults button resets only the fields: options() keeps the earlier set until OK reads
    // the fields again.
    control<QPushButton>(&dialog, "defaultsButton")->click();
    QCOMPARE(control<QLineEdit>(&dialog, "rhoEdit")->text(), QStringLiteral("0,3"));
    QCOMPARE(control<QLineEdit>(&dialog, "seedEdit")->text(), QString());
    QCOMPARE(control<QComboBox>(&dialog, "ruleCombo")->currentIndex(), 0);
    QCOMPARE(control<QComboBox>(&dialog, "localSearchCombo")->currentIndex(), 0);
    // Only OK takes them.
    QVERIFY(dialog.options() == everythingChanged());
    control<QPushButton>(&dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.options() == AntColonyOptions {});
}

void AntSettingsTest::acceptsCommaOrPointAndEveryChoice()
{
    AntSettings dialog;
    dialog.show();
    // Clears the field and then types with key clicks, so the text goes through the edit's normal
    // input handling.
    const auto type = [&](const char* name, const QString& text) {
        auto* edit = control<QLineEdit>(&dialog, name);
        edit->clear();
        QTest::keyClicks(edit, text);
    };
    type("alphaEdit", QStringLiteral("1.5"));
    type("betaEdit", QStringLiteral("2,25"));
    type("rhoEdit", QStringLiteral("0,02"));
    type("initialPheromoneEdit", QStringLiteral("0.125"));
    type("iterationsPerTownEdit", QStringLiteral("7"));
    type("antsPerIterationEdit", QStringLiteral("12"));
    type("seedEdit", QStringLiteral("18446744073709551615"));
    // Index 2 is "MAX–MIN Ant System" in the rule box and "Or-opt" in the search box, which
    // matches everythingChanged.
    control<QComboBox>(&dialog, "ruleCombo")->setCurrentIndex(2);
    control<QComboBox>(&dialog, "localSearchCombo")->setCurrentIndex(2);
    control<QPushButton>(&dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.options() == everythingChanged());
}

void AntSettingsTest::refusesBadValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Each row names a field, the text placed in it and the exact warning expected on OK.
    QTest::newRow("negative alpha") << "alphaEdit"
                                    << "-1"
                                    << "α должно быть числом не меньше 0.";
    QTest::newRow("alpha not a number") << "alphaEdit"
                                        << "два"
                                        << "α: «два» — не число.";
    QTest::newRow("empty beta") << "betaEdit"
                                << ""
                                << "β: «» — не число.";
    QTest::newRow("negative beta") << "betaEdit"
                                   << "-0,5"
                                   << "β должно быть числом не меньше 0.";
    QTest::newRow("zero rho") << "rhoEdit"
                              << "0"
                              << "ρ должно быть числом больше 0 и не больше 1.";
    QTest::newRow("rho above one") << "rhoEdit"
                                   << "1,5"
                                   << "ρ должно быть числом больше 0 и не больше 1.";
    QTest::newRow("zero initial pheromone") << "initialPheromoneEdit"
                                            << "0"
                                            << "τ0 должно быть конечным числом больше 0.";
    QTest::newRow("zero iterations") << "iterationsPerTownEdit"
                                     << "0"
                                     << "Итераций на город должно быть не меньше 1.";
    QTest::newRow("fractional iterations") << "iterationsPerTownEdit"
                                           << "2,5"
                                           << "Итераций на город: «2,5» — не целое число.";
    QTest::newRow("negative ants")
        << "antsPerIterationEdit"
        << "-3"
        << "Муравьёв за итерацию должно быть не меньше 0; 0 или пустое поле — по одному муравью "
           "из каждого города.";
    QTest::newRow("negative seed") << "seedEdit"
                                   << "-1"
                                   << "Зерно: «-1» — не целое число от 0 до 18446744073709551615. "
                                      "Оставьте поле пустым, чтобы брать зерно от часов.";
}

void AntSettingsTest::refusesBadValues()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    AntSettings dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* edit = dialog.findChild<QLineEdit*>(field);
    QVERIFY(edit);
    // setText skips key handling, so even text that typing might block (letters, a minus sign)
    // reaches the check run by OK.
    edit->setText(text);
    // Answers the warning box with OK and records its name, icon and text.
    ModalAnswer answer(QMessageBox::Ok);
    control<QPushButton>(&dialog, "okButton")->click();
    QVERIFY(answer.answered);
    QCOMPARE(answer.objectName, QStringLiteral("AntSettingsRefusal"));
    QCOMPARE(answer.icon, QMessageBox::Warning);
    QCOMPARE(answer.text, message);
    // After a refusal the dialog stays open and unaccepted, its options stay at the defaults, and
    // focus moves to the field that was refused.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.focusWidget(), edit);
    QVERIFY(dialog.options() == AntColonyOptions {});
}

void AntSettingsTest::keepsOptionsInTheSettings()
{
    QVERIFY(AntSettings::loadAntOptions() == AntColonyOptions {});
    AntSettings::saveAntOptions(everythingChanged());
    QVERIFY(AntSettings::loadAntOptions() == everythingChanged());
    // Back to a clock seed: the empty seed is kept as such.
    AntColonyOptions clockSeeded = everythingChanged();
    // With the seed cleared the options go back to a clock seed; the round trip must keep it empty
    // rather than store 0 or a number.
    clockSeeded.seed.reset();
    AntSettings::saveAntOptions(clockSeeded);
    QVERIFY(AntSettings::loadAntOptions() == clockSeeded);
}

void AntSettingsTest::settingsOutOfRangeFallBackOneByOne()
{
    AntSettings::saveAntOptions(everythingChanged());
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("antColony"));
        // Three keys are spoiled by hand: rho 5 is above the allowed 1, the iteration count is not
        // a number, and the rule name is unknown. Each of the three falls back to its own default
        // while the other options keep their saved values.
        settings.setValue(QStringLiteral("rho"), QStringLiteral("5"));
        settings.setValue(QStringLiteral("iterationsPerTown"), QStringLiteral("много"));
        settings.setValue(QStringLiteral("rule"), QStringLiteral("unknown"));
    }
    AntColonyOptions expected = everythingChanged();
    expected.rho = AntColonyOptions {}.rho;
    expected.iterationsPerTown = AntColonyOptions {}.iterationsPerTown;
    expected.rule = AntDepositRule::Uniform;
    QVERIFY(AntSettings::loadAntOptions() == expected);
}

void AntSettingsTest::titleNamesWhatDiffers_data()
{
    QTest::addColumn<AntColonyOptions>("options");
    QTest::addColumn<QString>("title");

    // Applies a change to the default options and returns them, so each row states only what it
    // moves.
    const auto with = [](auto change) {
        AntColonyOptions options;
        change(options);
        return options;
    };
    QTest::newRow("defaults") << AntColonyOptions {} << " Муравьиный алгоритм";
    // A seed alone leaves the title bare, because the seed is never named in it.
    QTest::newRow("a seed is not named")
        << with([](AntColonyOptions& o) { o.seed = 5; }) << " Муравьиный алгоритм";
    QTest::newRow("MMAS, 2-opt, rho") << with([](AntColonyOptions& o) {
        o.rule = AntDepositRule::MaxMin;
        o.localSearch = AntLocalSearch::TwoOpt;
        o.rho = 0.02;
    }) << " Муравьиный алгоритм (MMAS, 2-opt, ρ = 0,02)";
    QTest::newRow("Ant System alone")
        << with([](AntColonyOptions& o) { o.rule = AntDepositRule::AntSystem; })
        << " Муравьиный алгоритм (AS)";
    // The full title names options in a fixed order: rule, search, α, β, ρ, τ0, iterations per
    // town, ants. The seed is left out.
    QTest::newRow("every knob") << everythingChanged()
                                << " Муравьиный алгоритм (MMAS, Or-opt, α = 1,5, β = 2,25, "
                                   "ρ = 0,02, τ0 = 0,125, итераций на город = 7, муравьёв = 12)";
}

void AntSettingsTest::titleNamesWhatDiffers()
{
    QFETCH(AntColonyOptions, options);
    QFETCH(QString, title);
    // The comma stays whatever the system's language.
    const QLocale kept;
    // US English writes a decimal point. The title must still show a comma, so the system locale
    // is swapped out for the call and restored before QCOMPARE, which ends the test early if it
    // fails.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString shown = SearchMethods::antColonyTitle(options);
    QLocale::setDefault(kept);
    QCOMPARE(shown, title);
}

void AntSettingsTest::longRunQuestionCountsTheSetWork_data()
{
    QTest::addColumn<int>("townCount");
    QTest::addColumn<int>("iterationsPerTown");
    QTest::addColumn<int>("ants");
    QTest::addColumn<QString>("question"); // empty: the run starts at once
    // Builds the expected question up to "about". NumberText::plural picks the one/few/many form
    // for each count, and grouped formats the large numbers.
    const auto question = [](int towns, quint64 iterations, quint64 ants) {
        // The estimated time follows: «… займёт около 3 мин. Начать?».
        return QStringLiteral(
            "Муравьиный алгоритм для %1 %2 выполнит %3 %4 по %5 %6 и займёт около ")
            .arg(towns)
            .arg(NumberText::plural(quint64(towns), u"города", u"городов", u"городов"),
                NumberText::grouped(iterations),
                NumberText::plural(iterations, u"итерацию", u"итерации", u"итераций"),
                NumberText::grouped(ants),
                NumberText::plural(ants, u"муравью", u"муравья", u"муравьёв"));
    };
    // The default colony asks from 200 towns on one thread; on more, from the larger table its
    // threads take a minute over.
    const int askingTowns = std::max(200, TMain::townsToAskBeforeAntColony());
    // The default colony runs 100 iterations per town, and ants 0 means one ant per town. At n
    // towns that is 100·n iterations of n ants.
    QTest::newRow("the default colony where it asks")
        << askingTowns << 100 << 0
        << question(askingTowns, 100 * quint64(askingTowns), quint64(askingTowns));
    // Only 2 iterations a town of 10 ants, so the run starts with no question and the test ends it
    // with MmStop.
    QTest::newRow("a short colony on 200 towns starts") << 200 << 2 << 10 << QString();
    // 100 towns × 1000 iterations a town = 100 000 iterations of 1000 ants.
    QTest::newRow("a long colony on 100 towns")
        << 100 << 1000 << 1000 << question(100, 100000, 1000);
    // The words follow their numbers: «21 города», «210 021 итерацию», «10 001 муравью»; long
    // enough to ask on every core.
    QTest::newRow("counts ending in one")
        << 21 << 10001 << 10001
        << QStringLiteral("Муравьиный алгоритм для 21 города "
                          "выполнит %1 итерацию по %2 муравью и "
                          "займёт около ")
               .arg(NumberText::grouped(qint64 { 210021 }), NumberText::grouped(qint64 { 10001 }));
}

void AntSettingsTest::longRunQuestionCountsTheSetWork()
{
    QFETCH(int, townCount);
    QFETCH(int, iterationsPerTown);
    QFETCH(int, ants);
    QFETCH(QString, question);
    AntColonyOptions options;
    options.iterationsPerTown = iterationsPerTown;
    options.antsPerIteration = ants;
    // Saved before the window is built, so its colony uses these counts.
    AntSettings::saveAntOptions(options);
    TMain main;
    setTowns(main, townNames(townCount));
    main.setRandomSeed(1);
    trigger(main, "MmRandomize");
    // Answering "No" declines the run, so after a question no run is left active.
    ModalAnswer answer(QMessageBox::No);
    trigger(main, "MmMura");
    // No question was expected: the run started, is stopped, and leaves one six-line report with
    // no box shown.
    if (question.isEmpty()) {
        trigger(main, "MmStop");
        QTRY_VERIFY(!main.isSolving());
        QVERIFY2(!answer.answered, qPrintable(answer.text));
        QCOMPARE(logLines(main).size(), 6);
        return;
    }
    QVERIFY(answer.answered);
    QCOMPARE(answer.objectName, QStringLiteral("longSearchQuestion"));
    QVERIFY2(answer.text.startsWith(question), qPrintable(answer.text));
    QVERIFY2(answer.text.endsWith(QStringLiteral(". Начать?")), qPrintable(answer.text));
    QVERIFY(!main.isSolving());
}

QTEST_MAIN(AntSettingsTest)
#include "AntSettingsTest.moc"
