// The module `kommivoyazher`: the program's methods for notebooks and scripts. A run goes the
// command line's way (ScriptRun) on a thread of its own, without the interpreter lock, while the
// caller's thread waits and listens for Ctrl+C, which stops the run as «Остановить» does.

// Python's headers come before Qt's, whose `slots` macro they would otherwise trip over.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "ScriptRun.h"
#include "ScriptTables.h"
#include "app/methods/SearchMethods.h"
#include "app/texts/CommandError.h"
#include "app/texts/UiLanguage.h"
#include "solver/common/SearchThreads.h"

#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace py = pybind11;

namespace {

// Looked up under the "KommiModule" context, so a text comes out in whatever language UiLanguages
// last set.
QString text(const char* source) { return QCoreApplication::translate("KommiModule", source); }

[[noreturn]] void raiseValueError(const QString& message)
{
    // pybind11 turns py::value_error into Python's ValueError as it leaves a bound function.
    throw py::value_error(message.toStdString());
}

[[noreturn]] void raiseTypeError(const QString& message)
{
    throw py::type_error(message.toStdString());
}

QString pythonText(const py::handle& object) { return QString::fromStdString(py::str(object)); }
QString reprOf(const py::handle& object) { return QString::fromStdString(py::repr(object)); }

// The application the translations and the texts' numbers hang on, made once at import when the
// process has none and gone at the interpreter's exit.
std::unique_ptr<QCoreApplication> application;

void makeApplication()
{
    // A process that already has an application keeps it; no application is made then and no
    // atexit hook is registered.
    if (QCoreApplication::instance())
        return;
    // Static because QCoreApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "kommivoyazher";
    static char* argv[] = { name, nullptr };
    application = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kommivoyazher"));
    // The reports speak Russian whatever the locale, as the program does until told otherwise.
    UiLanguages::set(UiLanguage::Russian);
    // The hook resets the application at the interpreter's exit, while Python is still running its
    // atexit handlers.
    py::module_::import("atexit").attr("register")(py::cpp_function([] { application.reset(); }));
}

SearchMethod methodNamed(const std::string& name)
{
    // An unknown name raises ValueError listing every command-line name the program knows.
    const auto method = SearchMethods::fromCommandLineName(QString::fromStdString(name));
    if (!method)
        raiseValueError(text("Неизвестный метод \"%1\"; можно: %2.")
                            .arg(QString::fromStdString(name),
                                SearchMethods::commandLineNames().join(QStringLiteral(", "))));
    return *method;
}

bool isWholeNumber(const py::handle& value)
{
    // Python's bool is a subclass of int, so without the second test True would pass as the number
    // 1.
    return py::isinstance<py::int_>(value) && !py::isinstance<py::bool_>(value);
}

// A whole number as Python holds it: an int, or a float with nothing after the point (NumPy's
// integers and floats among them).
std::int64_t wholeNumberOf(const py::handle& value, const QString& where)
{
    // Anything with __index__ (NumPy's integers too) is read through PyNumber_Index; bools are
    // kept out here as well.
    if (isWholeNumber(value) || py::hasattr(value, "__index__")) {
        if (!py::isinstance<py::bool_>(value))
            return py::cast<std::int64_t>(
                py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr())));
    }
    if (py::isinstance<py::float_>(value) || py::hasattr(value, "__float__")) {
        const double number
            = py::cast<double>(py::float_(py::reinterpret_borrow<py::object>(value)));
        // 9.2e18 keeps the cast within std::int64_t (largest about 9.22e18): 3.0 gives 3, while
        // 3.5, inf and nan fall through to the error.
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9.2e18)
            return static_cast<std::int64_t>(number);
    }
    raiseValueError(text("%1: ожидалось целое число, а не %2.").arg(where, reprOf(value)));
}

double realNumberOf(const py::handle& value, const QString& where)
{
    // Anything with __float__ is taken, so ints, floats and NumPy scalars all count; only bools
    // are refused.
    if (!py::isinstance<py::bool_>(value) && py::hasattr(value, "__float__"))
        return py::cast<double>(py::float_(py::reinterpret_borrow<py::object>(value)));
    raiseValueError(text("%1: ожидалось число, а не %2.").arg(where, reprOf(value)));
}

// Rows of a matrix: a list of lists, or anything NumPy-like whose tolist() gives one.
std::vector<py::object> rowsOf(const py::handle& table)
{
    py::object rows = py::reinterpret_borrow<py::object>(table);
    // Both attributes are required, so a NumPy array becomes nested lists and its cells plain
    // Python numbers before they are read.
    if (py::hasattr(table, "tolist") && py::hasattr(table, "shape"))
        rows = table.attr("tolist")();
    // A str is a Python sequence, so it is refused explicitly; otherwise "abc" would be read as
    // three rows.
    if (py::isinstance<py::str>(rows) || !py::isinstance<py::sequence>(rows))
        raiseTypeError(text("Таблица — это путь к файлу TSPLIB или CSV либо квадратная матрица "
                            "целых чисел, а не %1.")
                           .arg(pythonText(py::type::of(table).attr("__name__"))));
    std::vector<py::object> list;
    for (const py::handle row : rows)
        list.push_back(py::reinterpret_borrow<py::object>(row));
    return list;
}

struct LoadedTable {
    UZadacha::TownTable table;
    // The file it came from, for the texts of its bad cells; empty for a matrix.
    QString path;
};

LoadedTable tableOf(const py::handle& table)
{
    // Strings and os.PathLike objects such as pathlib.Path are file paths; os.fspath turns them
    // into a str.
    if (py::isinstance<py::str>(table) || py::hasattr(table, "__fspath__")) {
        const QString path = QString::fromStdString(
            py::cast<std::string>(py::module_::import("os").attr("fspath")(table)));
        return { ScriptTables::fromFile(path), path };
    }
    std::vector<std::vector<std::int64_t>> matrix;
    const std::vector<py::object> rows = rowsOf(table);
    for (std::size_t from = 0; from < rows.size(); ++from) {
        // Each row gets the same string test as the table, so a list of strings is refused rather
        // than read character by character.
        if (py::isinstance<py::str>(rows[from]) || !py::isinstance<py::sequence>(rows[from]))
            raiseValueError(text("Строка %1 таблицы — не ряд чисел.").arg(from + 1));
        std::vector<std::int64_t>& row = matrix.emplace_back();
        std::size_t to = 0;
        for (const py::handle cell : rows[from]) {
            // The column is counted before the cell is read so that positions start at 1: the
            // third cell of the second row is reported as «строка 2, столбец 3».
            ++to;
            row.push_back(wholeNumberOf(cell, text("строка %1, столбец %2").arg(from + 1).arg(to)));
        }
    }
    return { ScriptTables::fromMatrix(matrix), QString() };
}

std::vector<UZadacha::TownPoint> pointsOf(const py::handle& xy)
{
    std::vector<UZadacha::TownPoint> points;
    for (const py::object& town : rowsOf(xy)) {
        // The town's number counts from 1, so the first bad pair is reported as «город 1».
        const std::size_t number = points.size() + 1;
        const QString where = text("город %1").arg(number);
        // The str test runs before len, so a two-character string such as "xy" is refused as a
        // pair.
        if (py::isinstance<py::str>(town) || !py::isinstance<py::sequence>(town)
            || py::len(town) != 2)
            raiseValueError(text("%1: ожидалась пара (x, y).").arg(where));
        const py::sequence pair = py::reinterpret_borrow<py::sequence>(town);
        points.push_back({ realNumberOf(pair[0], where), realNumberOf(pair[1], where) });
    }
    return points;
}

OptionValue optionValueOf(const OptionField& field, const QString& keyword, const py::handle& value)
{
    switch (field.type) {
    case OptionType::Choice: {
        QStringList names;
        for (const OptionChoice& choice : field.choices)
            names << QLatin1String(choice.commandLineName);
        // Only a str can match; any other value gets index -1 and the error lists the names
        // allowed.
        const auto index = py::isinstance<py::str>(value) ? names.indexOf(pythonText(value)) : -1;
        if (index < 0)
            raiseValueError(text("%1: %2? Можно: %3.")
                                .arg(keyword, reprOf(value), names.join(QStringLiteral(", "))));
        return static_cast<int>(index);
    }
    case OptionType::Real:
        return realNumberOf(value, keyword);
    case OptionType::Integer: {
        const std::int64_t number = wholeNumberOf(value, keyword);
        // Checked before the narrowing cast, so a value past int's range is reported with the
        // field's own range text instead of wrapping.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            raiseValueError(MethodOptions::rangeErrorText(field, QString::number(number)));
        return static_cast<int>(number);
    }
    case OptionType::Seed: {
        // None leaves the seed empty.
        if (value.is_none())
            return std::optional<std::uint64_t>();
        const std::int64_t number = wholeNumberOf(value, keyword);
        if (number < 0)
            raiseValueError(MethodOptions::rangeErrorText(field, QString::number(number)));
        return std::optional<std::uint64_t>(static_cast<std::uint64_t>(number));
    }
    }
    // Reached only by a type value the switch does not list; it gives a default-built OptionValue.
    return {};
}

std::optional<std::uint64_t> seedOf(const py::object& seed)
{
    if (seed.is_none())
        return std::nullopt;
    const std::int64_t number = wholeNumberOf(seed, QStringLiteral("seed"));
    // Negative seeds are refused because the seed is kept unsigned.
    if (number < 0)
        raiseValueError(text("seed: ожидалось целое число от 0, а не %1.").arg(number));
    return static_cast<std::uint64_t>(number);
}

SearchSettings settingsOf(const std::string& methodName, const py::object& seed,
    const py::object& timeLimit, const py::kwargs& options)
{
    SearchSettings settings;
    settings.method = methodNamed(methodName);
    settings.seed = seedOf(seed);
    // Set from whether time_limit was given at all; the limit's value is checked afterwards by
    // timeLimitOf.
    settings.untilTimeLimit = !timeLimit.is_none();
    for (const auto& [name, value] : options) {
        const std::string keyword = py::cast<std::string>(name);
        const OptionField* field = ScriptRun::fieldOf(settings.method, keyword);
        const QString given = QString::fromStdString(keyword);
        // Two texts so that a method with no options says so without an empty list after it.
        if (!field) {
            QStringList known;
            for (const QString& each : ScriptRun::keywordsOf(settings.method))
                known << each;
            raiseValueError((known.isEmpty() ? text("У метода %1 нет параметра \"%2\".")
                                             : text("У метода %1 нет параметра \"%2\"; есть: %3."))
                                .arg(QString::fromStdString(methodName), given,
                                    known.join(QStringLiteral(", "))));
        }
        const OptionValue optionValue = optionValueOf(*field, given, value);
        // optionValueOf checks only type and int fit; inRange then checks the field's own bounds.
        if (!MethodOptions::inRange(*field, optionValue))
            raiseValueError(MethodOptions::rangeErrorText(*field, pythonText(value)));
        settings.setOption(field->key, optionValue);
    }
    // Out of range as a whole (the colony's ants against its towns, say) is the run's refusal.
    SearchMethods::checkOptions(settings);
    return settings;
}

std::optional<double> timeLimitOf(const py::object& timeLimit)
{
    if (timeLimit.is_none())
        return std::nullopt;
    const double seconds = realNumberOf(timeLimit, QStringLiteral("time_limit"));
    // Written as !(seconds > 0) so that NaN is refused too; more than 1e9 seconds is refused as
    // well.
    if (!(seconds > 0) || seconds > 1e9)
        raiseValueError(text("time_limit: ожидалось число секунд больше нуля, а не %1.")
                            .arg(reprOf(timeLimit)));
    return seconds;
}

// The program-wide count of threads, set for one run and given back after it.
class ThreadsForRun {
public:
    // The old count is taken before any check, and a refused value throws before anything is
    // changed, so a constructor that fails leaves the count as it was.
    explicit ThreadsForRun(const py::object& threads)
        : m_before(UZadacha::SearchThreads())
    {
        if (threads.is_none())
            return;
        const std::int64_t count = wholeNumberOf(threads, QStringLiteral("threads"));
        // On a machine with 8 available cores, threads=0 and threads=9 are both refused.
        if (count < 1 || count > UZadacha::AvailableCores())
            raiseValueError(text("threads: ожидалось число потоков от 1 до %1, а не %2.")
                                .arg(UZadacha::AvailableCores())
                                .arg(count));
        UZadacha::SetSearchThreads(static_cast<int>(count));
    }
    // Restores the count when the object leaves solveTable, whether the run returned or threw.
    ~ThreadsForRun() { UZadacha::SetSearchThreads(m_before); }
    ThreadsForRun(const ThreadsForRun&) = delete;
    ThreadsForRun& operator=(const ThreadsForRun&) = delete;

private:
    int m_before;
};

// What Python sees of a run.
struct RunResult {
    std::int64_t length = 0;
    std::vector<std::int32_t> tour;
    std::string status;
    double seconds = 0;
    std::optional<std::int64_t> bound;
    std::vector<std::string> report;
};

// Runs `work` on a thread of its own, without the interpreter lock; Ctrl+C on the caller's
// thread sets the stop flag and the run ends with what it found, as «Остановить» ends it.
ScriptRunResult runOffTheLock(const std::function<ScriptRunResult(const std::atomic<bool>&)>& work)
{
    // All shared state lives on this frame; the worker reaches it by reference, and join comes
    // before any return or rethrow.
    std::atomic<bool> stop { false };
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    ScriptRunResult result;
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            // The worker's exception is carried back in `error` and rethrown on the caller's
            // thread after the join.
            result = work(stop);
        } catch (...) {
            error = std::current_exception();
        }
        // `done` is set under the mutex so the waiting predicate cannot miss the notification.
        const std::lock_guard lock(mutex);
        done = true;
        finished.notify_one();
    });
    std::optional<py::error_already_set> pending;
    for (;;) {
        {
            // The lock is given up only while waiting; taking it back every 50 ms lets
            // PyErr_CheckSignals, which needs it, see Ctrl+C.
            const py::gil_scoped_release unlocked;
            std::unique_lock lock(mutex);
            if (finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; }))
                break;
        }
        // Checked only until a stop has been asked, so signals while the run winds down are not
        // looked at.
        if (!pending && !stop.load() && PyErr_CheckSignals() != 0) {
            // Ctrl+C asks the run to stop; any other signal's error goes on once it has.
            if (PyErr_ExceptionMatches(PyExc_KeyboardInterrupt))
                PyErr_Clear();
            else
                pending.emplace();
            stop.store(true);
        }
    }
    {
        // Joining without the interpreter lock lets other Python threads go on while the worker
        // finishes.
        const py::gil_scoped_release unlocked;
        worker.join();
    }
    // A signal's error is raised in preference to the run's own exception.
    if (pending)
        throw std::move(*pending);
    if (error)
        std::rethrow_exception(error);
    return result;
}

RunResult resultOf(const ScriptRunResult& run)
{
    RunResult result;
    result.length = run.length;
    result.tour = run.tour;
    // "stopped" covers both Ctrl+C and the time limit.
    result.status = run.stopped ? "stopped" : "done";
    result.seconds = run.seconds;
    result.bound = run.bound;
    for (const QString& line : run.report)
        result.report.push_back(line.toStdString());
    return result;
}

RunResult solveTable(const LoadedTable& loaded, const std::string& method, const py::object& seed,
    const py::object& timeLimit, const py::object& threads, const py::kwargs& options)
{
    // Settings, time limit and thread count are all checked before the run; a bad method or option
    // raises before the thread count is touched.
    const SearchSettings settings = settingsOf(method, seed, timeLimit, options);
    const std::optional<double> secondsLimit = timeLimitOf(timeLimit);
    const ThreadsForRun threadsForRun(threads);
    // The lambda holds `loaded`, `settings` and `secondsLimit` by reference, which holds because
    // runOffTheLock joins the worker before returning.
    return resultOf(runOffTheLock([&](const std::atomic<bool>& stop) {
        return ScriptRun::run(loaded.table, loaded.path, settings, secondsLimit, stop);
    }));
}

std::string reprOf(const RunResult& result)
{
    // Gives, for example, "<kommivoyazher.Result length=7542 status=done towns=52>".
    return "<kommivoyazher.Result length=" + std::to_string(result.length)
        + " status=" + result.status + " towns=" + std::to_string(result.tour.size()) + ">";
}

const char* moduleHelp = R"(The travelling-salesman methods of «Коммивояжёр».

    import kommivoyazher as kv
    kv.methods()                        # ['exhaustive', 'ant', 'bnb', ...]
    r = kv.solve("berlin52.tsp", "bnc") # a TSPLIB or CSV file, or a square matrix
    r.length, r.tour, r.status, r.seconds, r.bound, r.report
    kv.solve_points([(0, 0), (3, 4), (6, 0)], "lk", rule="EUC_2D")
    kv.tour_length(table, [1, 3, 2])

A method's options are keyword arguments named as its command-line flags with _ for -
(kv.solve(t, "sa", cooling=0.95, moves_per_town=200)); kv.options(method) lists them with their
defaults. Ctrl+C stops a run and returns the best tour found so far.)";

} // namespace

PYBIND11_MODULE(kommivoyazher, module)
{
    // Made first, so the translations and the chosen language are in place before any text of the
    // module is worded.
    makeApplication();
    module.doc() = moduleHelp;

    // Every error the program words itself is a ValueError with its message; a run out of
    // memory is Python's own MemoryError.
    py::register_exception_translator([](std::exception_ptr error) {
        // pybind11's own exceptions pass through unchanged; std::bad_alloc becomes MemoryError,
        // and any other std::exception becomes ValueError worded by commandErrorText.
        try {
            if (error)
                std::rethrow_exception(error);
        } catch (const py::builtin_exception&) {
            throw;
        } catch (const py::error_already_set&) {
            throw;
        } catch (const std::bad_alloc&) {
            PyErr_SetString(PyExc_MemoryError, "out of memory");
        } catch (const std::exception& failure) {
            PyErr_SetString(PyExc_ValueError, commandErrorText(failure).toStdString().c_str());
        }
    });

    // Every field is read-only from Python.
    py::class_<RunResult>(module, "Result", "One run: its tour and report.")
        .def_readonly("length", &RunResult::length, "The tour's length.")
        .def_readonly(
            "tour", &RunResult::tour, "Town numbers from 1, from town 1 on: the report's route.")
        .def_readonly("status", &RunResult::status,
            "\"done\", or \"stopped\" by Ctrl+C or the time limit (the best tour found then).")
        .def_readonly("seconds", &RunResult::seconds, "The running time in seconds.")
        .def_readonly("bound", &RunResult::bound,
            "The proven lower bound of a method that has one, else None.")
        .def_readonly("report", &RunResult::report, "The six lines the run writes to the log.")
        .def("__repr__", [](const RunResult& result) { return reprOf(result); });

    module.def(
        "methods",
        [] {
            std::vector<std::string> names;
            for (const QString& name : SearchMethods::commandLineNames())
                names.push_back(name.toStdString());
            return names;
        },
        "The methods by their command-line names, in the menu's order.");

    module.def(
        "options",
        [](const std::string& method) {
            py::dict options;
            const SearchMethod chosen = methodNamed(method);
            for (const QString& keyword : ScriptRun::keywordsOf(chosen)) {
                // Dereferenced unchecked: each keyword comes from keywordsOf for the same method,
                // so fieldOf is expected to find it.
                const OptionField& field = *ScriptRun::fieldOf(chosen, keyword.toStdString());
                const OptionValue value = MethodOptions::defaultValue(field);
                py::object shown = py::none();
                // A Choice default is shown by its name, and a value that is neither int nor
                // double (a seed's, say) stays None.
                if (field.type == OptionType::Choice)
                    shown = py::str(field.choices[static_cast<std::size_t>(std::get<int>(value))]
                                        .commandLineName);
                else if (const int* whole = std::get_if<int>(&value))
                    shown = py::int_(*whole);
                else if (const double* real = std::get_if<double>(&value))
                    shown = py::float_(*real);
                options[py::str(keyword.toStdString())] = shown;
            }
            return options;
        },
        py::arg("method"), "The method's keyword arguments with their defaults.");

    module.def(
        "set_language",
        [](const std::string& code) {
            const auto language = UiLanguages::fromCode(QString::fromStdString(code));
            if (!language)
                raiseValueError(
                    text("Язык \"%1\"? Можно: ru, en.").arg(QString::fromStdString(code)));
            UiLanguages::set(*language);
        },
        py::arg("code"), "The language of reports and messages: \"ru\" (the default) or \"en\".");

    module.def(
        "solve",
        [](const py::object& table, const std::string& method, const py::object& seed,
            const py::object& timeLimit, const py::object& threads, const py::kwargs& options) {
            // tableOf runs before solveTable, so a bad table is reported before the method or its
            // options are looked at.
            return solveTable(tableOf(table), method, seed, timeLimit, threads, options);
        },
        py::arg("table"), py::arg("method"), py::kw_only(), py::arg("seed") = py::none(),
        py::arg("time_limit") = py::none(), py::arg("threads") = py::none(),
        "Solves a table (a TSPLIB or CSV file's path, or a square matrix of whole numbers) by a "
        "method of methods(); options as keyword arguments.");

    module.def(
        "solve_points",
        [](const py::object& xy, const std::string& method, const std::string& rule,
            const py::object& seed, const py::object& timeLimit, const py::object& threads,
            const py::kwargs& options) {
            // The path stays empty, so no file name is given in the texts about bad cells.
            const LoadedTable loaded { ScriptTables::fromPoints(pointsOf(xy), rule), QString() };
            return solveTable(loaded, method, seed, timeLimit, threads, options);
        },
        py::arg("xy"), py::arg("method"), py::kw_only(), py::arg("rule") = "EUC_2D",
        py::arg("seed") = py::none(), py::arg("time_limit") = py::none(),
        py::arg("threads") = py::none(),
        "Solves towns given by their coordinates (an n × 2 array or (x, y) pairs) with distances "
        "by a TSPLIB rule: EUC_2D, CEIL_2D, MAN_2D, MAX_2D, ATT or GEO.");

    module.def(
        "tour_length",
        [](const py::object& table, const std::vector<std::int64_t>& tour) {
            // The table is loaded again on each call; only the loaded table, not its path, is used
            // here.
            return ScriptRun::tourLength(tableOf(table).table, tour);
        },
        py::arg("table"), py::arg("tour"),
        "The length of a closed tour of town numbers from 1 on a table.");
}
