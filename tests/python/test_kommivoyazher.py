"""The Python module against the program's own command line and its own rules."""

import os
import random
import subprocess
import sys
import textwrap

import pytest

import kommivoyazher as kv

PROGRAM = os.environ.get("KOMMI_PROGRAM")
DATA = os.environ.get("KOMMI_TEST_DATA_DIR", "")
needs_program = pytest.mark.skipif(not PROGRAM, reason="the program was not built")


def random_matrix(towns, seed, symmetric=True):
    chance = random.Random(seed)
    rows = [[0] * towns for _ in range(towns)]
    for i in range(towns):
        for j in range(towns):
            if i != j and (not symmetric or i < j):
                rows[i][j] = chance.randint(10, 99)
                if symmetric:
                    rows[j][i] = rows[i][j]
    return rows


def write_tsplib(path, rows):
    lines = [
        "NAME : table",
        "TYPE : TSP" if all(rows[i][j] == rows[j][i] for i in range(len(rows)) for j in range(i)) else "TYPE : ATSP",
        f"DIMENSION : {len(rows)}",
        "EDGE_WEIGHT_TYPE : EXPLICIT",
        "EDGE_WEIGHT_FORMAT : FULL_MATRIX",
        "EDGE_WEIGHT_SECTION",
    ]
    lines += [" ".join(str(value) for value in row) for row in rows]
    lines.append("EOF")
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")
    return path


def write_points(path, points, rule):
    lines = ["TYPE : TSP", f"DIMENSION : {len(points)}", f"EDGE_WEIGHT_TYPE : {rule}", "NODE_COORD_SECTION"]
    lines += [f"{town} {x!r} {y!r}" for town, (x, y) in enumerate(points, start=1)]
    lines.append("EOF")
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")
    return path


def program(*arguments):
    return subprocess.run([PROGRAM, *arguments], capture_output=True, text=True, timeout=300)


def length_and_route(report):
    """The length and the route of a report's second and third lines, in either language."""
    length = int(report[1].rsplit(" ", 1)[1])
    route = [int(town) for town in report[2].split(":", 1)[1].split()]
    return length, route


@pytest.fixture(scope="module")
def table_file(tmp_path_factory):
    return write_tsplib(tmp_path_factory.mktemp("tables") / "eight.tsp", random_matrix(8, 7))


@pytest.fixture(autouse=True)
def russian():
    kv.set_language("ru")
    yield
    kv.set_language("ru")


def test_methods_are_the_command_line_names():
    names = kv.methods()
    assert names[:3] == ["exhaustive", "ant", "bnb"]
    assert {"dp", "little", "bnc", "lk", "ilk", "sa", "ga", "tabu"} <= set(names)
    assert len(names) == len(set(names))


@needs_program
@pytest.mark.parametrize("method", kv.methods())
def test_every_method_as_the_command_line(table_file, method):
    shell = program("--solve", method, "--seed", "1", "--threads", "2", str(table_file))
    assert shell.returncode == 0, shell.stderr
    expected = length_and_route(shell.stdout.splitlines())

    run = kv.solve(str(table_file), method, seed=1, threads=2)
    length, route = expected
    start = route.index(1)
    assert (run.length, run.tour) == (length, route[start:] + route[:start])
    assert run.status == "done"
    assert run.tour[0] == 1 and sorted(run.tour) == list(range(1, 9))
    assert run.length == kv.tour_length(str(table_file), run.tour)
    assert len(run.report) == 6
    assert run.report[1] == f"Минимальное расстояние: {run.length}"
    assert run.seconds >= 0


def test_matrices_lists_and_files_are_one_table(table_file):
    numpy = pytest.importorskip("numpy")
    rows = random_matrix(8, 7)
    from_file = kv.solve(table_file, "dp")  # a pathlib.Path
    from_list = kv.solve(rows, "dp")
    from_array = kv.solve(numpy.array(rows), "dp")
    from_floats = kv.solve(numpy.array(rows, dtype=float), "dp")
    assert from_file.tour == from_list.tour == from_array.tour == from_floats.tour
    assert from_file.length == from_list.length == from_array.length == from_floats.length


def test_exact_methods_give_the_optimum_and_its_bound():
    rows = random_matrix(9, 3, symmetric=False)
    optimum = kv.solve(rows, "dp").length
    for method in ["exhaustive", "bnb", "little", "bnc"]:
        run = kv.solve(rows, method)
        assert run.length == optimum, method
        assert run.bound == optimum, method
    assert kv.solve(rows, "nn").bound is None


@needs_program
@pytest.mark.parametrize("rule", ["EUC_2D", "CEIL_2D", "MAN_2D", "MAX_2D", "ATT", "GEO"])
def test_coordinates_by_every_rule(tmp_path, rule):
    chance = random.Random(rule)
    if rule == "GEO":
        points = [(round(chance.uniform(-60, 60), 2), round(chance.uniform(-170, 170), 2)) for _ in range(9)]
    else:
        points = [(chance.uniform(0, 1000), chance.uniform(0, 1000)) for _ in range(9)]
    shell = program("--solve", "dp", str(write_points(tmp_path / "towns.tsp", points, rule)))
    assert shell.returncode == 0, shell.stderr
    run = kv.solve_points(points, "dp", rule=rule)
    assert (run.length, run.tour) == length_and_route(shell.stdout.splitlines())


def test_an_array_of_points():
    numpy = pytest.importorskip("numpy")
    xy = numpy.array([[0, 0], [0, 30], [40, 30], [40, 0]])
    assert kv.solve_points(xy, "bnb").length == 140


def test_options_reach_the_run_and_its_title():
    assert kv.options("sa") == {"cooling": 0.95, "moves_per_town": 100, "start_temperature": 0.0} or set(
        kv.options("sa")
    ) == {"cooling", "moves_per_town", "start_temperature"}
    rows = random_matrix(12, 5)
    run = kv.solve(rows, "sa", seed=3, cooling=0.9, moves_per_town=20)
    assert "охлаждение 0,9" in run.report[0]
    assert run.tour == kv.solve(rows, "sa", seed=3, cooling=0.9, moves_per_town=20).tour
    colony = kv.solve(rows, "ant", seed=1, ant_rule="mmas", local_search="2opt")
    assert "MMAS" in colony.report[0]


@needs_program
def test_option_errors_in_the_programs_words(table_file):
    shell = program("--solve", "sa", "--cooling", "1.5", str(table_file))
    assert shell.returncode != 0
    with pytest.raises(ValueError) as range_error:
        kv.solve(str(table_file), "sa", cooling=1.5)
    assert str(range_error.value) == shell.stderr.splitlines()[0]

    with pytest.raises(ValueError, match="no_such_option"):
        kv.solve(str(table_file), "sa", no_such_option=1)
    with pytest.raises(ValueError, match="no-such-method"):
        kv.solve(str(table_file), "no-such-method")
    with pytest.raises(ValueError, match="mmas"):
        kv.solve(str(table_file), "ant", ant_rule="best")
    with pytest.raises(ValueError, match="moves_per_town"):
        kv.solve(str(table_file), "sa", moves_per_town="many")


@needs_program
def test_refusals_and_bad_tables_raise_value_error(tmp_path):
    asymmetric = write_tsplib(tmp_path / "one-way.atsp", random_matrix(6, 1, symmetric=False))
    shell = program("--solve", "christofides", str(asymmetric))
    assert shell.returncode == 3
    with pytest.raises(ValueError) as refusal:
        kv.solve(str(asymmetric), "christofides")
    assert str(refusal.value) == shell.stderr.splitlines()[0]

    missing = tmp_path / "missing.tsp"
    shell = program("--solve", "nn", str(missing))
    with pytest.raises(ValueError) as unreadable:
        kv.solve(str(missing), "nn")
    # The system's own words after the file's name follow Qt's translation.
    assert str(unreadable.value).split(".")[0] == shell.stderr.splitlines()[0].split(".")[0]

    with pytest.raises(ValueError, match="квадратн"):
        kv.solve([[0, 1], [1, 0, 2]], "nn")
    with pytest.raises(ValueError):
        kv.solve([[0, 1.5], [1, 0]], "nn")
    with pytest.raises(ValueError):
        kv.solve([[0]], "nn")
    with pytest.raises(TypeError):
        kv.solve(42, "nn")
    with pytest.raises(ValueError, match="EUC_3D"):
        kv.solve_points([(0, 0), (1, 1)], "nn", rule="EUC_3D")
    with pytest.raises(ValueError):
        kv.tour_length([[0, 1], [1, 0]], [1, 1])


def test_reports_in_english():
    kv.set_language("en")
    run = kv.solve(random_matrix(6, 2), "bnb")
    assert run.report[1] == f"Shortest distance: {run.length}"
    assert run.report[2].startswith("Tour: ")
    with pytest.raises(ValueError, match="not square"):
        kv.solve([[0, 1], [1, 0, 2]], "nn")
    with pytest.raises(ValueError, match="no option"):
        kv.solve([[0, 1], [1, 0]], "nn", cooling=0.9)
    with pytest.raises(ValueError):
        kv.set_language("de")


def test_a_time_limit_stops_the_run_with_a_true_tour():
    chance = random.Random(11)
    points = [(chance.uniform(0, 10000), chance.uniform(0, 10000)) for _ in range(3000)]
    run = kv.solve_points(points, "ilk", time_limit=0.5, seed=1)
    assert run.status == "stopped"
    assert sorted(run.tour) == list(range(1, 3001)) and run.tour[0] == 1
    with pytest.raises(ValueError, match="time_limit"):
        kv.solve_points(points, "nn", time_limit=0)


def test_ctrl_c_stops_the_run_and_returns_its_best_tour():
    script = textwrap.dedent(
        """
        import os, signal, threading
        import kommivoyazher as kv
        # A test runner may start us with Ctrl+C ignored; a user's shell does not.
        signal.signal(signal.SIGINT, signal.default_int_handler)
        rows = [[0 if i == j else (i * 7 + j * 13) % 50 + 10 for j in range(16)] for i in range(16)]
        threading.Timer(0.5, lambda: os.kill(os.getpid(), signal.SIGINT)).start()
        run = kv.solve(rows, "exhaustive", threads=1)
        print(run.status, sorted(run.tour) == list(range(1, 17)), run.report[3].endswith("Остановлено"))
        """
    )
    finished = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=120)
    assert finished.returncode == 0, finished.stderr
    assert finished.stdout.split() == ["stopped", "True", "True"]


def test_tour_length():
    rows = [[0, 1, 9], [2, 0, 3], [4, 5, 0]]
    assert kv.tour_length(rows, [1, 2, 3]) == 1 + 3 + 4
    assert kv.tour_length(rows, [1, 3, 2]) == 9 + 5 + 2
    with pytest.raises(ValueError):
        kv.tour_length(rows, [1, 2])
    with pytest.raises(ValueError):
        kv.tour_length(rows, [1, 2, 4])
