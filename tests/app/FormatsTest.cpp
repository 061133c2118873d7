/*
 * Pins the text formats of shared helpers: elapsed durations, the time of day, splitting text into
 * lines, decoding bytes with a named encoding, the speed part of a running status line, and the
 * Russian plural choice. Each slot feeds a data row to one helper and compares the text it
 * returns.
 */
#include "app/files/TextFiles.h"
#include "app/run/RunStatus.h"
#include "app/texts/CommandError.h"
#include "app/texts/NumberText.h"
#include "app/texts/TimeText.h"

#include <QLocale>
#include <QTest>

class FormatsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and puts the default locale back to C, since
    // timeOfDayHasNoZone changes it.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void duration_data();
    void duration();
    void timeOfDayHasNoZone_data();
    void timeOfDayHasNoZone();
    void splitLines_data();
    void splitLines();
    void decodeWith_data();
    void decodeWith();
    void statusSpeed_data();
    void statusSpeed();
    void russianPlural_data();
    void russianPlural();
};

void FormatsTest::statusSpeed_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<quint64>("steps");
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("speed");
    // Speed is steps over elapsed seconds: 2 500 000 in 2 s gives 1 250 000 a second, 3 in 3 s
    // gives 1; the noun comes from the method, routes for exhaustive search, iterations for the
    // colony, steps for Held-Karp.
    QTest::newRow("many a second")
        << int(SearchMethod::Exhaustive) << quint64(2500000) << qint64(2000)
        << NumberText::grouped(qint64(1250000)) + QStringLiteral(" маршрутов/с");
    QTest::newRow("one a second") << int(SearchMethod::AntColony) << quint64(3) << qint64(3000)
                                  << QStringLiteral("1 итераций/с");
    // Below one a second a whole count would read «0 итераций/с».
    QTest::newRow("an iteration in seconds")
        << int(SearchMethod::AntColony) << quint64(2) << qint64(19600)
        << QStringLiteral("1 итерация за 9,8 с");
    QTest::newRow("an iteration in minutes")
        << int(SearchMethod::AntColony) << quint64(1) << qint64(150000)
        << QStringLiteral("1 итерация за 2,5 мин");
    QTest::newRow("a step of dynamic programming")
        << int(SearchMethod::HeldKarp) << quint64(1) << qint64(1500)
        << QStringLiteral("1 шаг за 1,5 с");
}

void FormatsTest::statusSpeed()
{
    QFETCH(int, method);
    QFETCH(quint64, steps);
    QFETCH(qint64, milliseconds);
    QFETCH(QString, speed);
    RunSnapshot progress;
    progress.stepsDone = steps;
    // Only stepsDone is set in the snapshot; the check looks for the speed after the " · "
    // separator, not for the whole status.
    const QString status
        = RunStatus::during(static_cast<SearchMethod>(method), progress, milliseconds);
    QVERIFY2(status.contains(QStringLiteral(" · ") + speed), qPrintable(status));
}

void FormatsTest::duration_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");
    // Hours, minutes, seconds and milliseconds: 3 723 004 ms is 1 h, 2 min, 3 s and 4 ms, and 90
    // 000 000 ms shows as 25 hours, as no day field exists.
    QTest::newRow("nothing") << qint64(0) << "0:00:00.000";
    QTest::newRow("under a second") << qint64(412) << "0:00:00.412";
    QTest::newRow("every field") << qint64(3723004) << "1:02:03.004";
    QTest::newRow("past a day, hours go on") << qint64(90000000) << "25:00:00.000";
}

void FormatsTest::duration()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(TimeText::duration(milliseconds), text);
}

void FormatsTest::timeOfDayHasNoZone_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    // The same 14:03:27 is expected under every default locale, and the 512 ms of the time passed
    // in never shows.
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << "14:03:27";
    QTest::newRow("C") << QLocale::c() << "14:03:27";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "14:03:27";
}

void FormatsTest::timeOfDayHasNoZone()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QCOMPARE(TimeText::timeOfDay(QTime(14, 3, 27, 512)), text);
}

void FormatsTest::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // CR LF, a lone LF and a lone CR each end a line; a final line end adds no empty line after
    // it, while LF followed by CR counts as two ends with an empty line between.
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("one line, no end") << "A" << QStringList { "A" };
    QTest::newRow("final end adds nothing") << "A\r\n" << QStringList { "A" };
    QTest::newRow("only a line end") << "\n" << QStringList { "" };
    QTest::newRow("CR LF, LF and CR") << "A\r\nB\nC\rD" << QStringList { "A", "B", "C", "D" };
    QTest::newRow("LF CR is two ends") << "A\n\rB" << QStringList { "A", "", "B" };
    QTest::newRow("empty lines kept") << "\n\nA" << QStringList { "", "", "A" };
}

void FormatsTest::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFiles::splitLines(text), lines);
}

void FormatsTest::decodeWith_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // empty: refused
    // The encoding name is passed to decodeWith as a C string; a name Qt does not recognise must
    // throw CommandError whose text names both that encoding and UTF-8.
    QTest::newRow("Windows-1251") << QByteArray("windows-1251")
                                  << QByteArray("\xCC\xEE\xF1\xEA\xE2\xE0")
                                  << QStringLiteral("Москва");
    QTest::newRow("unknown to this Qt")
        << QByteArray("no-such-encoding") << QByteArray("\xCC\xEE") << QString();
}

void FormatsTest::decodeWith()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // A non-empty expected text means the decode must succeed; otherwise the call must throw, and
    // reaching QFAIL means it returned instead.
    if (!text.isEmpty()) {
        QCOMPARE(TextFiles::decodeWith(encoding.constData(), bytes), text);
        return;
    }
    try {
        TextFiles::decodeWith(encoding.constData(), bytes);
        QFAIL("decoded with an encoding Qt does not know");
    } catch (const CommandError& error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains(QStringLiteral("no-such-encoding"))
                && message.contains(QStringLiteral("UTF-8")),
            qPrintable(message));
    }
}

void FormatsTest::russianPlural_data()
{
    QTest::addColumn<quint64>("count");
    QTest::addColumn<QString>("noun");
    const QString one = QStringLiteral("запись");
    const QString few = QStringLiteral("записи");
    const QString many = QStringLiteral("записей");
    // The counts that decide the form: 0, 5, 11, 12 and 111 take the many form, 1, 21 and 1 001
    // the one form, 4 and 22 the few form.
    QTest::newRow("0") << quint64(0) << many;
    QTest::newRow("1") << quint64(1) << one;
    QTest::newRow("4") << quint64(4) << few;
    QTest::newRow("5") << quint64(5) << many;
    QTest::newRow("11") << quint64(11) << many;
    QTest::newRow("12") << quint64(12) << many;
    QTest::newRow("21") << quint64(21) << one;
    QTest::newRow("22") << quint64(22) << few;
    QTest::newRow("111") << quint64(111) << many;
    QTest::newRow("1 001") << quint64(1001) << one;
}

void FormatsTest::russianPlural()
{
    QFETCH(quint64, count);
    QFETCH(QString, noun);
    // The three forms are passed as char16_t literals, one, few, many in that order.
    QCOMPARE(NumberText::plural(count, u"запись", u"записи", u"записей"), noun);
}

QTEST_GUILESS_MAIN(FormatsTest)
#include "FormatsTest.moc"
