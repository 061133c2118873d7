#include "NumberText.h"
#include "StoredSettings.h"
#include "UiLanguage.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { UiLanguages::set(UiLanguage::Russian); }

    void numbers_data();
    void numbers();
    void englishPlural_data();
    void englishPlural();
    void qtOwnTextsFollow();
    void storedLanguage();
    void codes();
};

void LanguageTest::numbers_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("real");
    QTest::addColumn<double>("read");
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
    QCOMPARE(NumberText::groupedDigits(QStringLiteral("51090942")), digits);
    QCOMPARE(NumberText::realText(0.02), real);
    QCOMPARE(NumberText::readReal(NumberText::realText(read)), read);
    // A point typed from habit reads in either language.
    QCOMPARE(NumberText::readReal(QStringLiteral("0.5")), 0.5);
}

void LanguageTest::englishPlural_data()
{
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
    UiLanguages::set(UiLanguage::Russian);
    QCOMPARE(NumberText::plural(
                 count, QStringLiteral("узел"), QStringLiteral("узла"), QStringLiteral("узлов")),
        NumberText::plural(count, u"узел", u"узла", u"узлов"));
}

void LanguageTest::qtOwnTextsFollow()
{
    UiLanguages::set(UiLanguage::Russian);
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
    for (const UiLanguage language : { UiLanguage::Russian, UiLanguage::English })
        QCOMPARE(UiLanguages::fromCode(UiLanguages::code(language)), language);
    QCOMPARE(UiLanguages::code(UiLanguage::English), QStringLiteral("en"));
    QVERIFY(!UiLanguages::fromCode(QStringLiteral("EN")));
    QVERIFY(!UiLanguages::fromCode(QString()));
}

QTEST_GUILESS_MAIN(LanguageTest)
#include "LanguageTest.moc"
