/*
 * Builds the methods' option flags from the descriptors in SearchMethods::all() and applies given
 * values to SearchSettings. One flag name can belong to fields of several methods. takersOf finds
 * every method-and-field pair for a flag, and that list drives the help text, value parsing and
 * error messages. given() collects what the parser saw; apply() fits the flags to one method for
 * --solve, and applyToEach() spreads them over the --compare entries. A wrong value or a misplaced
 * flag throws a Fault with usageFault.
 */
#include "MethodFlags.h"

#include "CommandFault.h"
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace MethodFlags {

namespace {

    using CommandLine::Fault;

    Fault usage(const QString& message) { return { CommandLine::usageFault, message }; }

    // The methods whose fields take `flag`, each with its field.
    struct Taker {
        // Points into the descriptors returned by SearchMethods::all(); it stays usable only while
        // those are alive.
        const MethodDescriptor* method;
        const OptionField* field;
    };

    // Fields with no flag are skipped, and the first field of the method that names the flag is
    // the one returned.
    const OptionField* fieldFor(const MethodDescriptor& method, const QString& flag)
    {
        for (const OptionField& field : method.options)
            if (field.flag && flag == QLatin1String(field.flag))
                return &field;
        return nullptr;
    }

    std::vector<Taker> takersOf(const QString& flag)
    {
        std::vector<Taker> takers;
        for (const MethodDescriptor& method : SearchMethods::all())
            if (const OptionField* field = fieldFor(method, flag))
                takers.push_back({ &method, field });
        return takers;
    }

    // Every flag once, in the methods' order.
    QStringList flagNames()
    {
        // Duplicates are dropped and first appearance wins. For example, a method with flags x and
        // y and another with y and z give x, y, z.
        QStringList names;
        for (const MethodDescriptor& method : SearchMethods::all())
            for (const OptionField& field : method.options)
                if (field.flag && !names.contains(QLatin1String(field.flag)))
                    names << QLatin1String(field.flag);
        return names;
    }

    QStringList choiceNames(const OptionField& field)
    {
        QStringList names;
        for (const OptionChoice& choice : field.choices)
            names << QLatin1String(choice.commandLineName);
        return names;
    }

    QString methodNames(const std::vector<Taker>& takers, const QString& before)
    {
        QStringList names;
        for (const Taker& taker : takers)
            names << before + QLatin1String(taker.method->commandLineName);
        return names.join(QCoreApplication::translate("MethodFlags", " или "));
    }

    // A Choice is stored as the index of its name among the field's choices: with choices a, b, c,
    // the value "b" gives 1. Numbers use Qt's string conversions, and a Seed is wrapped in an
    // optional 64-bit value. Ranges are not checked here; applyOne checks them after the value is
    // read.
    OptionValue read(const std::vector<Taker>& takers, const Taker& taker, const Given& given)
    {
        const OptionField& field = *taker.field;
        switch (field.type) {
        case OptionType::Choice: {
            const QStringList names = choiceNames(field);
            const auto index = names.indexOf(given.value);
            if (index < 0) {
                // A shared flag says whose values are whose.
                QString allowed = names.join(QStringLiteral(", "));
                if (takers.size() > 1) {
                    QStringList each;
                    for (const Taker& other : takers)
                        each << QStringLiteral("%1 (%2)").arg(
                            choiceNames(*other.field).join(QStringLiteral(", ")),
                            QLatin1String(other.method->commandLineName));
                    allowed = each.join(QStringLiteral("; "));
                }
                throw usage(QCoreApplication::translate("MethodFlags", "--%1: \"%2\"? Можно: %3.")
                                .arg(given.flag, given.value, allowed));
            }
            return static_cast<int>(index);
        }
        case OptionType::Real: {
            bool valid = false;
            const double value = given.value.toDouble(&valid);
            if (!valid)
                throw usage(
                    QCoreApplication::translate("MethodFlags", "--%1 ждёт число, а не \"%2\".")
                        .arg(given.flag, given.value));
            return value;
        }
        case OptionType::Integer: {
            bool valid = false;
            const int value = given.value.toInt(&valid);
            if (!valid)
                throw usage(QCoreApplication::translate(
                    "MethodFlags", "--%1 ждёт целое число, а не \"%2\".")
                                .arg(given.flag, given.value));
            return value;
        }
        case OptionType::Seed: {
            bool valid = false;
            const qulonglong value = given.value.toULongLong(&valid);
            if (!valid)
                throw usage(QCoreApplication::translate(
                    "MethodFlags", "--%1 ждёт целое число, а не \"%2\".")
                                .arg(given.flag, given.value));
            return std::optional<std::uint64_t>(value);
        }
        }
        // Reached only for a type the switch does not list; it returns a default OptionValue.
        return {};
    }

    // Reads the flag into `settings` when its method takes it; false when it does not.
    bool applyOne(const Given& given, SearchSettings& settings)
    {
        const std::vector<Taker> takers = takersOf(given.flag);
        for (const Taker& taker : takers) {
            if (taker.method->method != settings.method)
                continue;
            const OptionValue value = read(takers, taker, given);
            if (!MethodOptions::inRange(*taker.field, value))
                throw usage(MethodOptions::rangeErrorText(*taker.field, given.value));
            settings.setOption(taker.field->key, value);
            return true;
        }
        return false;
    }

} // namespace

// The help joins, for each taker, the method's menu text, the field's help and, for choices, their
// names. The value name shown comes from the first taker's field.
QList<QCommandLineOption> options()
{
    QList<QCommandLineOption> list;
    for (const QString& flag : flagNames()) {
        const std::vector<Taker> takers = takersOf(flag);
        QStringList help;
        for (const Taker& taker : takers) {
            QString text = SearchMethods::menuText(taker.method->method) + QStringLiteral(": ")
                + MethodOptions::flagHelp(*taker.field);
            if (taker.field->type == OptionType::Choice)
                text += QStringLiteral(" (%1)").arg(
                    choiceNames(*taker.field).join(QStringLiteral(", ")));
            help << text;
        }
        list << QCommandLineOption(flag, help.join(QStringLiteral("; ")) + u'.',
            QLatin1String(takers.front().field->flagValueName));
    }
    return list;
}

// Only flags made by options() are looked at, so the result follows flagNames() order, not the
// order typed on the command line.
std::vector<Given> given(const QCommandLineParser& parser)
{
    std::vector<Given> flags;
    for (const QString& flag : flagNames())
        if (parser.isSet(flag))
            flags.push_back({ flag, parser.value(flag) });
    return flags;
}

void apply(const std::vector<Given>& flags, SearchSettings& settings)
{
    // Every given flag must fit this one method. The error lists the methods that take the flag,
    // each written as "--solve NAME".
    for (const Given& each : flags)
        if (!applyOne(each, settings))
            throw usage(
                QCoreApplication::translate("MethodFlags", "--%1 бывает только с %2.")
                    .arg(each.flag, methodNames(takersOf(each.flag), QStringLiteral("--solve "))));
}

void applyToEach(const std::vector<Given>& flags, std::vector<SearchSettings*> entries)
{
    for (const Given& each : flags) {
        bool taken = false;
        for (SearchSettings* entry : entries)
            taken = applyOne(each, *entry) || taken;
        if (taken)
            continue;
        const std::vector<Taker> takers = takersOf(each.flag);
        // If a single method takes the flag and has a genitive name, the message names that
        // method. Otherwise it lists every method that takes the flag.
        if (takers.size() == 1 && takers.front().method->genitiveName)
            throw usage(QCoreApplication::translate(
                "MethodFlags", "Ключи %1 бывают только с ним в --compare.")
                            .arg(SearchMethods::genitiveName(takers.front().method->method)));
        throw usage(
            QCoreApplication::translate("MethodFlags", "--%1 бывает в --compare только с %2.")
                .arg(each.flag, methodNames(takers, {})));
    }
}

} // namespace MethodFlags
