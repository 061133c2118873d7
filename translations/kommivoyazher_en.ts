<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BranchBoundSolution</name>
    <message>
        <source>Маршрут длины %1 найден до ветвления (первый маршрут, ближайший сосед); узлы доказывают, что короче нет.</source>
        <translation>The route of length %1 was found before the branching (the first route, the nearest neighbour); the nodes prove that none is shorter.</translation>
    </message>
    <message>
        <source>корень</source>
        <translation>root</translation>
    </message>
    <message>
        <source>без %1</source>
        <translation>without %1</translation>
    </message>
    <message>
        <source>с %1</source>
        <translation>with %1</translation>
    </message>
    <message>
        <source>ветвится</source>
        <translation>branches</translation>
    </message>
    <message>
        <source>отсечён: граница не меньше лучшего маршрута %1</source>
        <translation>cut: the bound is no less than the best route %1</translation>
    </message>
    <message>
        <source>отсечён: маршрута нет</source>
        <translation>cut: no route</translation>
    </message>
    <message>
        <source>маршрут %1 длины %2, не короче лучшего</source>
        <translation>route %1 of length %2, no shorter than the best</translation>
    </message>
    <message>
        <source>новый лучший маршрут %1 длины %2</source>
        <translation>new best route %1 of length %2</translation>
    </message>
    <message>
        <source>Метод ветвей и границ по шагам</source>
        <translation>Branch and bound step by step</translation>
    </message>
    <message>
        <source>Из узла</source>
        <translation>From node</translation>
    </message>
    <message>
        <source>Ветвление</source>
        <translation>Branching</translation>
    </message>
    <message>
        <source>Граница</source>
        <translation>Bound</translation>
    </message>
    <message>
        <source>Что с ним</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Узел %1</source>
        <translation>Node %1</translation>
    </message>
    <message>
        <source>Показаны первые %1 узлов и узел маршрута; всего узлов %2.</source>
        <translation>Shown: the first %1 nodes and the route&apos;s node; %2 nodes in all.</translation>
    </message>
</context>
<context>
    <name>ClassVariants</name>
    <message>
        <source>Вариантов может быть от 1 до %1, а не %2.</source>
        <translation>The number of variants must be from 1 to %1, not %2.</translation>
    </message>
    <message>
        <source>Городов в варианте может быть от %1 до %2, а не %3.</source>
        <translation>A variant may have from %1 to %2 towns, not %3.</translation>
    </message>
    <message>
        <source>Расстояния берутся от FROM до TO, 0 ≤ FROM &lt; TO ≤ %1, а не %2-%3.</source>
        <translation>Distances run from FROM to TO, 0 ≤ FROM &lt; TO ≤ %1, not %2-%3.</translation>
    </message>
    <message>
        <source>Не удалось составить вариант %1 с одним оптимальным маршрутом, не похожий на другие: расширьте диапазон расстояний.</source>
        <translation>Could not draw variant %1 with one optimal route, unlike the others: widen the range of distances.</translation>
    </message>
    <message>
        <source>Вариант %1</source>
        <translation>Variant %1</translation>
    </message>
    <message>
        <source>Фамилия, имя: ________________________________   Группа: __________</source>
        <translation>Name: ________________________________   Group: __________</translation>
    </message>
    <message>
        <source>Коммивояжёр выезжает из города 1, должен побывать в каждом из %1 городов ровно один раз и вернуться в город 1. Расстояние из города i в город j стоит в строке i и столбце j таблицы. Найдите кратчайший маршрут и его длину. Метод решения: %2.</source>
        <translation>A travelling salesman leaves town 1, must visit each of the %1 towns exactly once and return to town 1. The distance from town i to town j is in row i, column j of the table. Find the shortest route and its length. Method: %2.</translation>
    </message>
    <message>
        <source>Ответ: маршрут ________________________________, длина ________.</source>
        <translation>Answer: route ________________________________, length ________.</translation>
    </message>
</context>
<context>
    <name>CommandError</name>
    <message>
        <source>Для решения нужно не меньше двух городов, а в таблице их %1. Задайте города командой «Таблица расстояний» → «Список городов...».</source>
        <translation>Solving needs at least two towns, and the table has %1. Enter the towns with «Distance table» → «Town list...».</translation>
    </message>
    <message>
        <source>Динамическому программированию нужно больше 16 ЭиБ памяти, а свободно %1 ГиБ. Возьмите метод ветвей и границ или меньше городов.</source>
        <translation>Dynamic programming needs more than 16 EiB of memory, and %1 GiB is free. Take branch and bound or fewer towns.</translation>
    </message>
    <message>
        <source>Динамическому программированию нужно %1 ГиБ памяти, а свободно %2 ГиБ. Возьмите метод ветвей и границ или меньше городов.</source>
        <translation>Dynamic programming needs %1 GiB of memory, and %2 GiB is free. Take branch and bound or fewer towns.</translation>
    </message>
    <message>
        <source>Методу ветвей и отсечений не хватает памяти для этой таблицы. Возьмите меньше городов.</source>
        <translation>Branch and cut has too little memory for this table. Take fewer towns.</translation>
    </message>
    <message>
        <source>Решатель линейных программ (GLPK) остановился с ошибкой: %1</source>
        <translation>The linear program solver (GLPK) stopped with an error: %1</translation>
    </message>
    <message>
        <source>Алгоритм Кристофидеса работает только с симметричной таблицей.</source>
        <translation>Christofides&apos; algorithm works only on a symmetric table.</translation>
    </message>
    <message>
        <source>Двойной обход дерева работает только с симметричной таблицей.</source>
        <translation>The double tree works only on a symmetric table.</translation>
    </message>
    <message>
        <source>Недостаточно памяти для этой команды.</source>
        <translation>Not enough memory for this command.</translation>
    </message>
    <message>
        <source>Этот метод держит в памяти все расстояния и берёт не больше %1 городов, а в таблице их %2. Возьмите эвристику или меньше городов.</source>
        <translation>This method keeps every distance in memory and takes at most %1 towns, but the table has %2. Choose a heuristic or fewer towns.</translation>
    </message>
</context>
<context>
    <name>CommandGuard</name>
    <message>
        <source>Неизвестная ошибка.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Неизвестный ключ &quot;%1&quot;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Неизвестные ключи: %1.</source>
        <translation>Unknown options: %1.</translation>
    </message>
    <message>
        <source>Нет значения после &quot;%1&quot;.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Лишнее значение после &quot;%1&quot;.</source>
        <translation>Unexpected value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл &quot;%1&quot;. %2</source>
        <translation>Cannot open the file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Маршрут &quot;%1&quot; из %2 %3, а в таблице &quot;%4&quot; их %5.</source>
        <translation>The tour &quot;%1&quot; has %2 %3, and the table &quot;%4&quot; has %5.</translation>
    </message>
    <message>
        <source>города</source>
        <translation>town</translation>
    </message>
    <message>
        <source>городов</source>
        <translation>towns</translation>
    </message>
    <message>
        <source>--language ждёт en или ru, а не &quot;%1&quot;.</source>
        <translation>--language takes en or ru, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Справка: kommivoyazher --help</source>
        <translation>Help: kommivoyazher --help</translation>
    </message>
    <message>
        <source>Коммивояжёр: кратчайший замкнутый маршрут по таблице расстояний.</source>
        <translation>Kommivoyazher: the shortest closed tour through a table of distances.</translation>
    </message>
    <message>
        <source>Решить задачу из файла FILE методом METHOD (%1).</source>
        <translation>Solve the problem of the file FILE with the method METHOD (%1).</translation>
    </message>
    <message>
        <source>Начальное число случайностей, для повторяемых запусков.</source>
        <translation>The random seed, for repeatable runs.</translation>
    </message>
    <message>
        <source>Напечатать длину замкнутого маршрута из файла TOURFILE по таблице FILE.</source>
        <translation>Print the length of the closed tour of the file TOURFILE on the table FILE.</translation>
    </message>
    <message>
        <source>Сравнить методы METHODS (через запятую) на таблицах из файлов FILE или случайных; вывод: CSV, по строке на прогон.</source>
        <translation>Compare the methods METHODS (comma-separated) on the tables of the files FILE or on random ones; output: CSV, a line per run.</translation>
    </message>
    <message>
        <source>--compare: по K случайных таблиц каждого размера от FROM до TO городов.</source>
        <translation>--compare: K random tables of each size from FROM to TO towns.</translation>
    </message>
    <message>
        <source>--compare: симметричные случайные таблицы.</source>
        <translation>--compare: symmetric random tables.</translation>
    </message>
    <message>
        <source>--compare: прогонов метода, использующего случай (семена 1 … R).</source>
        <translation>--compare: runs of a method that uses chance (seeds 1 … R).</translation>
    </message>
    <message>
        <source>Остановить поиск через S секунд и напечатать лучшее найденное; с --compare: предел одного прогона (10 с).</source>
        <translation>Stop the search after S seconds and print the best found; with --compare: the limit of one run (10 s).</translation>
    </message>
    <message>
        <source>--compare: сохранить случайные таблицы в папку DIR в формате TSPLIB.</source>
        <translation>--compare: save the random tables to the folder DIR in the TSPLIB format.</translation>
    </message>
    <message>
        <source>Потоков для полного перебора, динамического программирования и муравьиного алгоритма: от 1 до %1 (по умолчанию все).</source>
        <translation>Threads for exhaustive search, dynamic programming and the ant colony: from 1 to %1 (all by default).</translation>
    </message>
    <message>
        <source>Язык отчёта и сообщений: ru (по умолчанию) или en.</source>
        <translation>The language of the report and the messages: ru (the default) or en.</translation>
    </message>
    <message>
        <source>Таблица расстояний: TSPLIB (.tsp, .atsp) или CSV.</source>
        <translation>The distance table: TSPLIB (.tsp, .atsp) or CSV.</translation>
    </message>
    <message>
        <source>--threads ждёт число потоков от 1 до %1, а не &quot;%2&quot;.</source>
        <translation>--threads takes a number of threads from 1 to %1, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>--compare не бывает с --solve и --tour-length.</source>
        <translation>--compare does not go with --solve or --tour-length.</translation>
    </message>
    <message>
        <source>--%1 бывает только с --compare.</source>
        <translation>--%1 goes only with --compare.</translation>
    </message>
    <message>
        <source>Нужен ровно один из ключей --solve и --tour-length.</source>
        <translation>Exactly one of --solve and --tour-length is needed.</translation>
    </message>
    <message>
        <source>Нужен ровно один файл таблицы.</source>
        <translation>Exactly one table file is needed.</translation>
    </message>
    <message>
        <source>--seed бывает только с --solve.</source>
        <translation>--seed goes only with --solve.</translation>
    </message>
    <message>
        <source>--time-limit бывает только с --solve.</source>
        <translation>--time-limit goes only with --solve.</translation>
    </message>
    <message>
        <source>Неизвестный метод &quot;%1&quot;; можно: %2.</source>
        <translation>Unknown method &quot;%1&quot;; known: %2.</translation>
    </message>
    <message>
        <source>--seed ждёт целое число, а не &quot;%1&quot;.</source>
        <translation>--seed takes a whole number, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--time-limit ждёт число секунд больше нуля, а не &quot;%1&quot;.</source>
        <translation>--time-limit takes a number of seconds above zero, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--compare: только доля K из N прогонов сравнения, для запуска на N машинах; доли соединяет --merge.</source>
        <translation>--compare: only share K of N of the comparison's runs, for running on N machines; --merge joins the shares.</translation>
    </message>
    <message>
        <source>Соединить CSV долей сравнения (файлы FILE) в CSV всего сравнения.</source>
        <translation>Join the CSV files of a comparison's shards (files FILE) into the whole comparison's CSV.</translation>
    </message>
</context>
<context>
    <name>CompareCommand</name>
    <message>
        <source>Неизвестный метод &quot;%1&quot;; можно: %2.</source>
        <translation>Unknown method &quot;%1&quot;; known: %2.</translation>
    </message>
    <message>
        <source>--random ждёт ОТ-ДО или ОТ-ДО:K, от 2 до %1 городов, а не &quot;%2&quot;.</source>
        <translation>--random takes FROM-TO or FROM-TO:K, from 2 to %1 towns, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>--seed ждёт целое число, а не &quot;%1&quot;.</source>
        <translation>--seed takes a whole number, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не удалось создать папку &quot;%1&quot;.</source>
        <translation>Cannot create the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--repeats ждёт целое число от 1, а не &quot;%1&quot;.</source>
        <translation>--repeats takes a whole number from 1, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--time-limit ждёт число секунд больше 0, а не &quot;%1&quot;.</source>
        <translation>--time-limit takes a number of seconds above 0, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Нужны таблицы: файлы или --random.</source>
        <translation>Tables are needed: files or --random.</translation>
    </message>
    <message>
        <source>--keep-tables бывает только с --random.</source>
        <translation>--keep-tables goes only with --random.</translation>
    </message>
    <message>
        <source>--seed в --compare задаёт случайные таблицы: нужен --random.</source>
        <translation>--seed in --compare sets the random tables: --random is needed.</translation>
    </message>
    <message>
        <source>--shard ждёт K/N, целые числа с 1 ≤ K ≤ N, а не &quot;%1&quot;.</source>
        <translation>--shard takes K/N, whole numbers with 1 ≤ K ≤ N, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--shard с --random требует --seed: все доли должны сделать одни и те же таблицы.</source>
        <translation>--shard with --random needs --seed: every shard must make the same tables.</translation>
    </message>
    <message>
        <source>--shard бывает только с --compare.</source>
        <translation>--shard goes only with --compare.</translation>
    </message>
    <message>
        <source>--merge не бывает с --compare, --solve и --tour-length.</source>
        <translation>--merge does not go with --compare, --solve or --tour-length.</translation>
    </message>
    <message>
        <source>--merge ждёт CSV-файлы долей.</source>
        <translation>--merge takes the shards' CSV files.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл &quot;%1&quot;. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>ComparisonCharts</name>
    <message>
        <source>Городов</source>
        <translation>Towns</translation>
    </message>
    <message>
        <source>Время прогона</source>
        <translation>Running time</translation>
    </message>
    <message>
        <source>Отклонение от оптимума</source>
        <translation>Gap to the optimum</translation>
    </message>
    <message>
        <source>Секунд (медиана)</source>
        <translation>Seconds (median)</translation>
    </message>
    <message>
        <source>Отклонение, %</source>
        <translation>Gap, %</translation>
    </message>
    <message>
        <source>Рисунок сохраняется в файл PNG или SVG, а не в %1.</source>
        <translation>A picture is saved as a PNG or SVG file, not as %1.</translation>
    </message>
    <message>
        <source>Отклонение от оптимума (медиана по таблицам одного размера)</source>
        <translation>Gap to the optimum (median over the tables of one size)</translation>
    </message>
</context>
<context>
    <name>ComparisonResultsFile</name>
    <message>
        <source>Файл &quot;%1&quot;, строка %2: %3</source>
        <translation>File &quot;%1&quot;, line %2: %3</translation>
    </message>
    <message>
        <source>нужно 8 полей прогона.</source>
        <translation>a run needs 8 fields.</translation>
    </message>
    <message>
        <source>городов — не число.</source>
        <translation>the towns are not a number.</translation>
    </message>
    <message>
        <source>неизвестный метод.</source>
        <translation>unknown method.</translation>
    </message>
    <message>
        <source>семя — не число.</source>
        <translation>the seed is not a number.</translation>
    </message>
    <message>
        <source>длина — не число.</source>
        <translation>the length is not a number.</translation>
    </message>
    <message>
        <source>секунды — не число.</source>
        <translation>the seconds are not a number.</translation>
    </message>
    <message>
        <source>неизвестный итог прогона.</source>
        <translation>unknown run status.</translation>
    </message>
    <message>
        <source>маршрут — не числа.</source>
        <translation>the route is not numbers.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: на таблице &quot;%2&quot; методы не в том порядке, что на первой.</source>
        <translation>File &quot;%1&quot;: on table &quot;%2&quot; the methods are not in the first table's order.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; — одна доля сравнения; сначала соедините все доли: kommivoyazher --merge ФАЙЛЫ.</source>
        <translation>File &quot;%1&quot; is one shard of a comparison; join all the shards first: kommivoyazher --merge FILES.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; — не прогоны сравнения: первая строка не «%2».</source>
        <translation>File &quot;%1&quot; is not a comparison's runs: its first line is not «%2».</translation>
    </message>
</context>
<context>
    <name>ComparisonShards</name>
    <message>
        <source>Файл &quot;%1&quot; — не CSV доли сравнения: нет первой строки «# kommivoyazher --compare: comparison …» или за ней строки заголовка.</source>
        <translation>File &quot;%1&quot; is not the CSV of a comparison's shard: no first line «# kommivoyazher --compare: comparison …» or no header after it.</translation>
    </message>
    <message>
        <source>В файле &quot;%1&quot; (доля %2) прогонов %3, а должно быть %4: доля не досчитана.</source>
        <translation>File &quot;%1&quot; (shard %2) has %3 runs where it should have %4: the shard did not finish.</translation>
    </message>
    <message>
        <source>Файлы &quot;%1&quot; и &quot;%2&quot; — доли разных сравнений.</source>
        <translation>Files &quot;%1&quot; and &quot;%2&quot; are shards of different comparisons.</translation>
    </message>
    <message>
        <source>Доля %1 дана дважды: &quot;%2&quot; и &quot;%3&quot;.</source>
        <translation>Shard %1 is given twice: &quot;%2&quot; and &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Нет доли %1.</source>
        <translation>Shard %1 is missing.</translation>
    </message>
</context>
<context>
    <name>ComparisonText</name>
    <message>
        <source>пропущен: дольше предела времени</source>
        <translation>skipped: longer than the time limit</translation>
    </message>
    <message>
        <source>не может решить: </source>
        <translation>cannot solve: </translation>
    </message>
    <message>
        <source>остановлен по пределу времени</source>
        <translation>stopped by the time limit</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Городов</source>
        <translation>Towns</translation>
    </message>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Лучшая</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>Средняя</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Откл., %</source>
        <translation>Gap, %</translation>
    </message>
    <message>
        <source>Медиана, с</source>
        <translation>Median, s</translation>
    </message>
    <message>
        <source>Худшее, с</source>
        <translation>Worst, s</translation>
    </message>
    <message>
        <source>Остановлено</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Имя файла или случайной таблицы</source>
        <translation>The name of the file or of the random table</translation>
    </message>
    <message>
        <source>Городов в таблице</source>
        <translation>Towns in the table</translation>
    </message>
    <message>
        <source>Метод и его параметры</source>
        <translation>The method and its settings</translation>
    </message>
    <message>
        <source>Лучшая длина маршрута</source>
        <translation>The best tour length</translation>
    </message>
    <message>
        <source>Средняя длина по прогонам</source>
        <translation>The mean length over the runs</translation>
    </message>
    <message>
        <source>Отклонение лучшей длины от оптимума, %</source>
        <translation>The gap of the best length to the optimum, %</translation>
    </message>
    <message>
        <source>Медиана времени прогона, с</source>
        <translation>The median running time of a run, s</translation>
    </message>
    <message>
        <source>Худшее время прогона, с</source>
        <translation>The worst running time of a run, s</translation>
    </message>
    <message>
        <source>Прогонов, остановленных по пределу времени, из сделанных</source>
        <translation>Runs stopped by the time limit, of those made</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source> Сравнение методов: методов %1, таблиц %2, прогонов %3</source>
        <translation> Comparison of methods: %1 methods, %2 tables, %3 runs</translation>
    </message>
    <message>
        <source>, длина %1</source>
        <translation>, length %1</translation>
    </message>
    <message>
        <source>, отклонение %1 %</source>
        <translation>, gap %1 %</translation>
    </message>
    <message>
        <source>, время %1 с</source>
        <translation>, time %1 s</translation>
    </message>
    <message>
        <source> Сравнение выполнено за </source>
        <translation> Comparison done in </translation>
    </message>
    <message>
        <source> Сравнение остановлено через </source>
        <translation> Comparison stopped after </translation>
    </message>
</context>
<context>
    <name>ComparisonWindow</name>
    <message>
        <source>Сохранить отчёт...</source>
        <translation>Save report...</translation>
    </message>
    <message>
        <source>Строки таблицы, CSV (*.csv)</source>
        <translation>Table rows, CSV (*.csv)</translation>
    </message>
    <message>
        <source>Все прогоны, CSV (*.csv)</source>
        <translation>All runs, CSV (*.csv)</translation>
    </message>
    <message>
        <source>Сравнение методов</source>
        <translation>Comparison of methods</translation>
    </message>
    <message>
        <source>Методы</source>
        <translation>Methods</translation>
    </message>
    <message>
        <source>Добавить...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>Ещё один муравьиный алгоритм, со своими параметрами</source>
        <translation>Another ant colony, with settings of its own</translation>
    </message>
    <message>
        <source>Параметры...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Убрать</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Таблицы</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Текущая таблица</source>
        <translation>Current table</translation>
    </message>
    <message>
        <source>Добавить файл...</source>
        <translation>Add file...</translation>
    </message>
    <message>
        <source>Убрать файл</source>
        <translation>Remove file</translation>
    </message>
    <message>
        <source>Случайные таблицы вместо этих</source>
        <translation>Random tables instead of these</translation>
    </message>
    <message>
        <source>до</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Городов от</source>
        <translation>Towns from</translation>
    </message>
    <message>
        <source>Таблиц каждого размера</source>
        <translation>Tables of each size</translation>
    </message>
    <message>
        <source>Симметричные</source>
        <translation>Symmetric</translation>
    </message>
    <message>
        <source>Расстояния от</source>
        <translation>Distances from</translation>
    </message>
    <message>
        <source>Начальное число</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Прогоны</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Для методов, использующих случай: семена 1 … r. Точные и детерминированные методы идут один раз.</source>
        <translation>For the methods that use chance: seeds 1 … r. Exact and deterministic methods run once.</translation>
    </message>
    <message>
        <source>Повторов</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source> с</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Предел времени прогона</source>
        <translation>Time limit of a run</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>%1 — отклонение от лучшей найденной длины: ни один точный метод не решил эту таблицу до конца</source>
        <translation>%1 — gap to the best length found: no exact method solved this table to the end</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Сохранить рисунок...</source>
        <translation>Save picture...</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Отклонение</source>
        <translation>Gap</translation>
    </message>
    <message>
        <source>Отметьте хотя бы один метод.</source>
        <translation>Check at least one method.</translation>
    </message>
    <message>
        <source>текущая таблица</source>
        <translation>current table</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: %2</source>
        <translation>File &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Текущая таблица: %1</source>
        <translation>Current table: %1</translation>
    </message>
    <message>
        <source>Нет таблиц для сравнения: отметьте текущую таблицу (от двух городов), добавьте файлы или выберите случайные таблицы.</source>
        <translation>No tables to compare on: check the current table (of two towns or more), add files or choose random tables.</translation>
    </message>
    <message>
        <source>Прогон %1 из %2: %3 (%4 %5), %6</source>
        <translation>Run %1 of %2: %3 (%4 %5), %6</translation>
    </message>
    <message>
        <source>город</source>
        <translation>town</translation>
    </message>
    <message>
        <source>города</source>
        <translation>towns</translation>
    </message>
    <message>
        <source>городов</source>
        <translation>towns</translation>
    </message>
    <message>
        <source>Сравнение выполнено</source>
        <translation>Comparison done</translation>
    </message>
    <message>
        <source>Сравнение остановлено</source>
        <translation>Comparison stopped</translation>
    </message>
    <message>
        <source>От лучшей найденной длины</source>
        <translation>From the best length found</translation>
    </message>
    <message>
        <source>Прогоны сравнения, CSV (*.csv);;Все файлы (*)</source>
        <translation>A comparison's runs, CSV (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Открыть результаты...</source>
        <translation>Open results...</translation>
    </message>
    <message>
        <source>Не удалось открыть файл &quot;%1&quot;. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Результаты из файла %1</source>
        <translation>Results from the file %1</translation>
    </message>
</context>
<context>
    <name>ConvergenceChart</name>
    <message>
        <source>Сходимость</source>
        <translation>Convergence</translation>
    </message>
    <message>
        <source>время, с</source>
        <translation>time, s</translation>
    </message>
    <message>
        <source>Итерация</source>
        <translation>Iteration</translation>
    </message>
    <message>
        <source>%1 лучший</source>
        <translation>%1 best</translation>
    </message>
    <message>
        <source>%1 граница</source>
        <translation>%1 bound</translation>
    </message>
    <message>
        <source>%1 итерация</source>
        <translation>%1 iteration</translation>
    </message>
    <message>
        <source>%1 температура</source>
        <translation>%1 temperature</translation>
    </message>
    <message>
        <source>Оптимум %1</source>
        <translation>Optimum %1</translation>
    </message>
    <message>
        <source>Температура</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Длина маршрута</source>
        <translation>Tour length</translation>
    </message>
    <message>
        <source>Сбросить масштаб</source>
        <translation>Reset zoom</translation>
    </message>
    <message>
        <source>Сохранить рисунок...</source>
        <translation>Save picture...</translation>
    </message>
    <message>
        <source>Запуск</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>лучший</source>
        <translation>best</translation>
    </message>
    <message>
        <source>граница</source>
        <translation>bound</translation>
    </message>
    <message>
        <source>итерация</source>
        <translation>iteration</translation>
    </message>
    <message>
        <source>График сохраняется в файл PNG, а не в %1.</source>
        <translation>A chart is saved as a PNG file, not as %1.</translation>
    </message>
    <message>
        <source>температура</source>
        <translation>temperature</translation>
    </message>
</context>
<context>
    <name>DistanceGridView</name>
    <message>
        <source>Скопировать можно не больше %1 ячеек за раз, а выделено %2.</source>
        <translation>At most %1 cells can be copied at a time, but %2 are selected.</translation>
    </message>
</context>
<context>
    <name>ExampleTables</name>
    <message>
        <source>город</source>
        <translation>town</translation>
    </message>
    <message>
        <source>города</source>
        <translation>towns</translation>
    </message>
    <message>
        <source>городов</source>
        <translation>towns</translation>
    </message>
    <message>
        <source>, оптимум </source>
        <translation>, optimum </translation>
    </message>
</context>
<context>
    <name>ExamplesMenu</name>
    <message>
        <source>Примеры</source>
        <translation>Examples</translation>
    </message>
</context>
<context>
    <name>ExhaustiveSolution</name>
    <message>
        <source>Все маршруты из города 1</source>
        <translation>Every route from town 1</translation>
    </message>
    <message>
        <source>Маршрут</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Маршрутов: %1; кратчайшие (длина %2) выделены.</source>
        <translation>Routes: %1; the shortest (length %2) are marked.</translation>
    </message>
</context>
<context>
    <name>LittleSolution</name>
    <message>
        <source>min строки</source>
        <translation>row min</translation>
    </message>
    <message>
        <source>min столбца</source>
        <translation>column min</translation>
    </message>
    <message>
        <source>Корень: исходная матрица.</source>
        <translation>Root: the original matrix.</translation>
    </message>
    <message>
        <source>Из узла %1: дуга %2 исключена.</source>
        <translation>From node %1: arc %2 excluded.</translation>
    </message>
    <message>
        <source>Из узла %1: дуга %2 включена.</source>
        <translation>From node %1: arc %2 included.</translation>
    </message>
    <message>
        <source>Ветвь без дуги %1: узел %2, граница %3.</source>
        <translation>Branch without arc %1: node %2, bound %3.</translation>
    </message>
    <message>
        <source>Ветвь с дугой %1: узел %2, граница %3.</source>
        <translation>Branch with arc %1: node %2, bound %3.</translation>
    </message>
    <message>
        <source>Выбрана дуга %1: её нуль с наибольшим штрафом %2.</source>
        <translation>Chosen arc %1: its zero has the largest penalty, %2.</translation>
    </message>
    <message>
        <source>Отсечён: граница %1 не меньше длины лучшего маршрута %2.</source>
        <translation>Cut: the bound %1 is no less than the best route&apos;s length %2.</translation>
    </message>
    <message>
        <source>Отсечён: в нём не остаётся ни одного маршрута.</source>
        <translation>Cut: no route is left in it.</translation>
    </message>
    <message>
        <source>Маршрут %1 длины %2, не короче лучшего.</source>
        <translation>Route %1 of length %2, no shorter than the best.</translation>
    </message>
    <message>
        <source>Новый лучший маршрут: %1, длина %2.</source>
        <translation>New best route: %1, length %2.</translation>
    </message>
    <message>
        <source>Узел %1</source>
        <translation>Node %1</translation>
    </message>
    <message>
        <source>Матрица до приведения, с минимумами строк и столбцов:</source>
        <translation>The matrix before the reduction, with the minima of its rows and columns:</translation>
    </message>
    <message>
        <source>Приведённая матрица, нули со штрафами «0 (штраф)»:</source>
        <translation>The reduced matrix, zeros with their penalties “0 (penalty)”:</translation>
    </message>
    <message>
        <source>Сумма приведения: %1 (строки %2, столбцы %3).</source>
        <translation>Reduction: %1 (rows %2, columns %3).</translation>
    </message>
    <message>
        <source>Нижняя граница: %1.</source>
        <translation>Lower bound: %1.</translation>
    </message>
    <message>
        <source>Метод Литтла по шагам</source>
        <translation>Little&apos;s method step by step</translation>
    </message>
    <message>
        <source>Показаны первые %1 узлов и узел маршрута; всего узлов %2, не показано %3.</source>
        <translation>Shown: the first %1 nodes and the route&apos;s node; %2 nodes in all, %3 not shown.</translation>
    </message>
</context>
<context>
    <name>KommiModule</name>
    <message>
        <source>%1: %2? Можно: %3.</source>
        <translation>%1: %2? Choose from: %3.</translation>
    </message>
    <message>
        <source>%1: ожидалась пара (x, y).</source>
        <translation>%1: expected a pair (x, y).</translation>
    </message>
    <message>
        <source>%1: ожидалось целое число, а не %2.</source>
        <translation>%1: expected a whole number, not %2.</translation>
    </message>
    <message>
        <source>%1: ожидалось число, а не %2.</source>
        <translation>%1: expected a number, not %2.</translation>
    </message>
    <message>
        <source>seed: ожидалось целое число от 0, а не %1.</source>
        <translation>seed: expected a whole number from 0, not %1.</translation>
    </message>
    <message>
        <source>threads: ожидалось число потоков от 1 до %1, а не %2.</source>
        <translation>threads: expected a number of threads from 1 to %1, not %2.</translation>
    </message>
    <message>
        <source>time_limit: ожидалось число секунд больше нуля, а не %1.</source>
        <translation>time_limit: expected a number of seconds above zero, not %1.</translation>
    </message>
    <message>
        <source>Неизвестный метод &quot;%1&quot;; можно: %2.</source>
        <translation>Unknown method &quot;%1&quot;; choose from: %2.</translation>
    </message>
    <message>
        <source>Строка %1 таблицы — не ряд чисел.</source>
        <translation>Row %1 of the table is not a row of numbers.</translation>
    </message>
    <message>
        <source>Таблица — это путь к файлу TSPLIB или CSV либо квадратная матрица целых чисел, а не %1.</source>
        <translation>A table is the path of a TSPLIB or CSV file or a square matrix of whole numbers, not %1.</translation>
    </message>
    <message>
        <source>У метода %1 нет параметра &quot;%2&quot;.</source>
        <translation>The method %1 has no option &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>У метода %1 нет параметра &quot;%2&quot;; есть: %3.</source>
        <translation>The method %1 has no option &quot;%2&quot;; it has: %3.</translation>
    </message>
    <message>
        <source>Язык &quot;%1&quot;? Можно: ru, en.</source>
        <translation>Language &quot;%1&quot;? Choose from: ru, en.</translation>
    </message>
    <message>
        <source>город %1</source>
        <translation>town %1</translation>
    </message>
    <message>
        <source>строка %1, столбец %2</source>
        <translation>row %1, column %2</translation>
    </message>
</context>
<context>
    <name>MethodFlags</name>
    <message>
        <source> или </source>
        <translation> or </translation>
    </message>
    <message>
        <source>--%1: &quot;%2&quot;? Можно: %3.</source>
        <translation>--%1: &quot;%2&quot;? Known: %3.</translation>
    </message>
    <message>
        <source>--%1 ждёт число, а не &quot;%2&quot;.</source>
        <translation>--%1 takes a number, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>--%1 ждёт целое число, а не &quot;%2&quot;.</source>
        <translation>--%1 takes a whole number, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>--%1 бывает только с %2.</source>
        <translation>--%1 goes only with %2.</translation>
    </message>
    <message>
        <source>Ключи %1 бывают только с ним в --compare.</source>
        <translation>The flags of %1 go only with that method in --compare.</translation>
    </message>
    <message>
        <source>--%1 бывает в --compare только с %2.</source>
        <translation>--%1 goes in --compare only with %2.</translation>
    </message>
</context>
<context>
    <name>MethodOptions</name>
    <message>
        <source>Как в условии</source>
        <translation>As in the problem statement</translation>
    </message>
    <message>
        <source>Ant System</source>
        <translation>Ant System</translation>
    </message>
    <message>
        <source>AS</source>
        <translation>AS</translation>
    </message>
    <message>
        <source>MAX–MIN Ant System</source>
        <translation>MAX–MIN Ant System</translation>
    </message>
    <message>
        <source>MMAS</source>
        <translation>MMAS</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>None</translation>
    </message>
    <message>
        <source>2-opt</source>
        <translation>2-opt</translation>
    </message>
    <message>
        <source>Or-opt</source>
        <translation>Or-opt</translation>
    </message>
    <message>
        <source>Лин — Керниган</source>
        <translation>Lin–Kernighan</translation>
    </message>
    <message>
        <source>LK</source>
        <translation>LK</translation>
    </message>
    <message>
        <source>Правило феромона:</source>
        <translation>Pheromone rule:</translation>
    </message>
    <message>
        <source>Правило феромона</source>
        <translation>Pheromone rule</translation>
    </message>
    <message>
        <source>правило феромона</source>
        <translation>pheromone rule</translation>
    </message>
    <message>
        <source>Локальный поиск:</source>
        <translation>Local search:</translation>
    </message>
    <message>
        <source>Локальный поиск</source>
        <translation>Local search</translation>
    </message>
    <message>
        <source>улучшение маршрутов</source>
        <translation>tour improvement</translation>
    </message>
    <message>
        <source>α, вес феромона:</source>
        <translation>α, pheromone weight:</translation>
    </message>
    <message>
        <source>α</source>
        <translation>α</translation>
    </message>
    <message>
        <source>α должно быть числом не меньше 0.</source>
        <translation>α must be a number of at least 0.</translation>
    </message>
    <message>
        <source>β, вес видимости:</source>
        <translation>β, visibility weight:</translation>
    </message>
    <message>
        <source>β</source>
        <translation>β</translation>
    </message>
    <message>
        <source>β должно быть числом не меньше 0.</source>
        <translation>β must be a number of at least 0.</translation>
    </message>
    <message>
        <source>ρ, испарение:</source>
        <translation>ρ, evaporation:</translation>
    </message>
    <message>
        <source>ρ</source>
        <translation>ρ</translation>
    </message>
    <message>
        <source>ρ должно быть числом больше 0 и не больше 1.</source>
        <translation>ρ must be a number above 0 and at most 1.</translation>
    </message>
    <message>
        <source>τ0, начальный феромон:</source>
        <translation>τ0, initial pheromone:</translation>
    </message>
    <message>
        <source>τ0</source>
        <translation>τ0</translation>
    </message>
    <message>
        <source>τ0 должно быть конечным числом больше 0.</source>
        <translation>τ0 must be a finite number above 0.</translation>
    </message>
    <message>
        <source>Итераций на город:</source>
        <translation>Iterations per town:</translation>
    </message>
    <message>
        <source>Итераций на город</source>
        <translation>Iterations per town</translation>
    </message>
    <message>
        <source>Итераций на город должно быть не меньше 1.</source>
        <translation>Iterations per town must be at least 1.</translation>
    </message>
    <message>
        <source>итераций на город</source>
        <translation>iterations per town</translation>
    </message>
    <message>
        <source>Муравьёв за итерацию:</source>
        <translation>Ants per iteration:</translation>
    </message>
    <message>
        <source>Муравьёв за итерацию</source>
        <translation>Ants per iteration</translation>
    </message>
    <message>
        <source>Муравьёв за итерацию должно быть не меньше 0; 0 или пустое поле — по одному муравью из каждого города.</source>
        <translation>Ants per iteration must be at least 0; 0 or an empty field is one ant from each town.</translation>
    </message>
    <message>
        <source>муравьёв</source>
        <translation>ants</translation>
    </message>
    <message>
        <source>муравьёв за итерацию (0: по одному из каждого города)</source>
        <translation>ants per iteration (0: one from each town)</translation>
    </message>
    <message>
        <source>по одному из каждого города</source>
        <translation>one from each town</translation>
    </message>
    <message>
        <source>Зерно случайных чисел:</source>
        <translation>Random seed:</translation>
    </message>
    <message>
        <source>Зерно</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Зерно: «%1» — не целое число от 0 до 18446744073709551615. Оставьте поле пустым, чтобы брать зерно от часов.</source>
        <translation>Seed: «%1» is not a whole number from 0 to 18446744073709551615. Leave the field empty to take the seed from the clock.</translation>
    </message>
    <message>
        <source>от часов</source>
        <translation>from the clock</translation>
    </message>
    <message>
        <source>Коэффициент охлаждения:</source>
        <translation>Cooling factor:</translation>
    </message>
    <message>
        <source>Коэффициент охлаждения</source>
        <translation>Cooling factor</translation>
    </message>
    <message>
        <source>Коэффициент охлаждения должен быть числом больше 0 и меньше 1.</source>
        <translation>The cooling factor must be a number above 0 and below 1.</translation>
    </message>
    <message>
        <source>охлаждение %1</source>
        <translation>cooling %1</translation>
    </message>
    <message>
        <source>температура после каждой ступени умножается на это число</source>
        <translation>the temperature is multiplied by this number after each stage</translation>
    </message>
    <message>
        <source>Ходов на город при каждой температуре:</source>
        <translation>Moves per town at each temperature:</translation>
    </message>
    <message>
        <source>Ходов на город</source>
        <translation>Moves per town</translation>
    </message>
    <message>
        <source>Ходов на город должно быть не меньше 1.</source>
        <translation>Moves per town must be at least 1.</translation>
    </message>
    <message>
        <source>%1 ходов на город</source>
        <translation>%1 moves per town</translation>
    </message>
    <message>
        <source>ходов на город при каждой температуре</source>
        <translation>moves per town at each temperature</translation>
    </message>
    <message>
        <source>Начальная температура:</source>
        <translation>Start temperature:</translation>
    </message>
    <message>
        <source>Начальная температура</source>
        <translation>Start temperature</translation>
    </message>
    <message>
        <source>Начальная температура должна быть числом не меньше 0; 0 или пустое поле — по таблице.</source>
        <translation>The start temperature must be a number of at least 0; 0 or an empty field is taken from the table.</translation>
    </message>
    <message>
        <source>начальная температура %1</source>
        <translation>start temperature %1</translation>
    </message>
    <message>
        <source>начальная температура (0: по таблице, половина ухудшающих ходов принимается)</source>
        <translation>start temperature (0: from the table, half of the worsening moves accepted)</translation>
    </message>
    <message>
        <source>по таблице</source>
        <translation>from the table</translation>
    </message>
    <message>
        <source>Упорядоченное (OX)</source>
        <translation>Order (OX)</translation>
    </message>
    <message>
        <source>Рекомбинация рёбер (ERX)</source>
        <translation>Edge recombination (ERX)</translation>
    </message>
    <message>
        <source>ERX</source>
        <translation>ERX</translation>
    </message>
    <message>
        <source>без 2-opt</source>
        <translation>without 2-opt</translation>
    </message>
    <message>
        <source>Размер популяции:</source>
        <translation>Population size:</translation>
    </message>
    <message>
        <source>Размер популяции</source>
        <translation>Population size</translation>
    </message>
    <message>
        <source>Размер популяции должен быть не меньше 2.</source>
        <translation>The population size must be at least 2.</translation>
    </message>
    <message>
        <source>популяция %1</source>
        <translation>population %1</translation>
    </message>
    <message>
        <source>маршрутов в популяции</source>
        <translation>tours in the population</translation>
    </message>
    <message>
        <source>Поколений:</source>
        <translation>Generations:</translation>
    </message>
    <message>
        <source>Поколений</source>
        <translation>Generations</translation>
    </message>
    <message>
        <source>Поколений должно быть не меньше 1.</source>
        <translation>Generations must be at least 1.</translation>
    </message>
    <message>
        <source>%1 поколений</source>
        <translation>%1 generations</translation>
    </message>
    <message>
        <source>поколений</source>
        <translation>generations</translation>
    </message>
    <message>
        <source>Скрещивание:</source>
        <translation>Crossover:</translation>
    </message>
    <message>
        <source>Скрещивание</source>
        <translation>Crossover</translation>
    </message>
    <message>
        <source>скрещивание</source>
        <translation>crossover</translation>
    </message>
    <message>
        <source>Вероятность мутации:</source>
        <translation>Mutation probability:</translation>
    </message>
    <message>
        <source>Вероятность мутации</source>
        <translation>Mutation probability</translation>
    </message>
    <message>
        <source>Вероятность мутации должна быть числом от 0 до 1.</source>
        <translation>The mutation probability must be a number from 0 to 1.</translation>
    </message>
    <message>
        <source>мутация %1</source>
        <translation>mutation %1</translation>
    </message>
    <message>
        <source>вероятность мутации потомка</source>
        <translation>the probability of a child&apos;s mutation</translation>
    </message>
    <message>
        <source>улучшение потомков</source>
        <translation>improvement of the children</translation>
    </message>
    <message>
        <source>Срок запрета, итераций:</source>
        <translation>Tabu tenure, iterations:</translation>
    </message>
    <message>
        <source>Срок запрета</source>
        <translation>Tabu tenure</translation>
    </message>
    <message>
        <source>Срок запрета должен быть не меньше 0; 0 или пустое поле — n / 10.</source>
        <translation>The tabu tenure must be at least 0; 0 or an empty field is n / 10.</translation>
    </message>
    <message>
        <source>запрет на %1</source>
        <translation>tenure %1</translation>
    </message>
    <message>
        <source>итераций, пока снятое ребро нельзя вернуть (0: n / 10)</source>
        <translation>iterations while a removed edge may not come back (0: n / 10)</translation>
    </message>
    <message>
        <source>n / 10</source>
        <translation>n / 10</translation>
    </message>
    <message>
        <source>Итераций:</source>
        <translation>Iterations:</translation>
    </message>
    <message>
        <source>Итераций</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>Итераций должно быть не меньше 0; 0 или пустое поле — 20 n.</source>
        <translation>Iterations must be at least 0; 0 or an empty field is 20 n.</translation>
    </message>
    <message>
        <source>%1 итераций</source>
        <translation>%1 iterations</translation>
    </message>
    <message>
        <source>итераций (0: 20 n)</source>
        <translation>iterations (0: 20 n)</translation>
    </message>
    <message>
        <source>20 n</source>
        <translation>20 n</translation>
    </message>
    <message>
        <source>Толчков:</source>
        <translation>Kicks:</translation>
    </message>
    <message>
        <source>α-ближайших кандидатов:</source>
        <translation>α-nearest candidates:</translation>
    </message>
    <message>
        <source>α-ближайших кандидатов</source>
        <translation>α-nearest candidates</translation>
    </message>
    <message>
        <source>α-ближайших кандидатов должно быть от 0 до 20; 0 — ближайшие по квадрантам.</source>
        <translation>α-nearest candidates must be from 0 to 20; 0 takes the nearest towns of each quadrant.</translation>
    </message>
    <message>
        <source>α-ближайших кандидатов у города (0: ближайшие по квадрантам)</source>
        <translation>α-nearest candidates of a town (0: the nearest towns of each quadrant)</translation>
    </message>
    <message>
        <source>Толчков</source>
        <translation>Kicks</translation>
    </message>
    <message>
        <source>Толчков должно быть не меньше 0; 0 или пустое поле — n, а с ограничением времени — до его конца.</source>
        <translation>Kicks must be at least 0; 0 or an empty field means n, or until the end with a time limit.</translation>
    </message>
    <message>
        <source>%1 толчков</source>
        <translation>%1 kicks</translation>
    </message>
    <message>
        <source>толчков (0: n, а с --time-limit — до конца времени)</source>
        <translation>kicks (0: n, or with --time-limit until the time is up)</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
</context>
<context>
    <name>MethodSettings</name>
    <message>
        <source>Параметры %1</source>
        <translation>Settings of %1</translation>
    </message>
    <message>
        <source>Параметры методов</source>
        <translation>Method settings</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Defaults</translation>
    </message>
</context>
<context>
    <name>OptionForm</name>
    <message>
        <source>%1: «%2» — не число.</source>
        <translation>%1: “%2” is not a number.</translation>
    </message>
    <message>
        <source>%1: «%2» — не целое число.</source>
        <translation>%1: “%2” is not a whole number.</translation>
    </message>
</context>
<context>
    <name>PictureFiles</name>
    <message>
        <source>Не удалось сохранить рисунок в файл %1: %2</source>
        <translation>Could not save the picture to the file %1: %2</translation>
    </message>
    <message>
        <source>рисунок не удалось построить</source>
        <translation>the picture could not be drawn</translation>
    </message>
</context>
<context>
    <name>ProgramSetup</name>
    <message>
        <source>Коммивояжёр</source>
        <translation>Travelling Salesman</translation>
    </message>
</context>
<context>
    <name>ReducedMatrixView</name>
    <message>
        <source>Приведённая матрица</source>
        <translation>Reduced matrix</translation>
    </message>
    <message>
        <source>Метод Литтла, запущенный пошагово, показывает здесь матрицу каждого узла.</source>
        <translation>Little’s method, run step by step, shows the matrix of each node here.</translation>
    </message>
    <message>
        <source>(%1, %2): штраф %3%4</source>
        <translation>(%1, %2): penalty %3%4</translation>
    </message>
    <message>
        <source> — наибольший, ветвление по этому нулю</source>
        <translation> — the largest, branching on this zero</translation>
    </message>
</context>
<context>
    <name>ReportDocument</name>
    <message>
        <source>ru</source>
        <comment>the language a report is written in</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>Процессор</source>
        <translation>Processor</translation>
    </message>
    <message>
        <source>Ядер</source>
        <translation>Cores</translation>
    </message>
    <message>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>d MMMM yyyy, HH:mm</source>
        <translation>MMMM d, yyyy, HH:mm</translation>
    </message>
    <message>
        <source>Отчёт сохраняется в файл HTML или PDF, а не в %1.</source>
        <translation>A report is saved as an HTML or PDF file, not as %1.</translation>
    </message>
    <message>
        <source>Сравнение методов</source>
        <translation>Comparison of methods</translation>
    </message>
    <message>
        <source>%1 (городов: %2)</source>
        <translation>%1 (towns: %2)</translation>
    </message>
    <message>
        <source>Условия</source>
        <translation>Conditions</translation>
    </message>
    <message>
        <source>Методы</source>
        <translation>Methods</translation>
    </message>
    <message>
        <source>Таблицы</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Прогонов метода со случайностью</source>
        <translation>Runs of a method that uses chance</translation>
    </message>
    <message>
        <source>Предел времени прогона, с</source>
        <translation>Time limit of a run, s</translation>
    </message>
    <message>
        <source>Компьютер</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>%1 — отклонение от лучшей найденной длины: ни один точный метод не решил эту таблицу до конца</source>
        <translation>%1 — gap to the best length found: no exact method solved this table to the end</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Отклонение</source>
        <translation>Gap</translation>
    </message>
    <message>
        <source>Отчёт о решении</source>
        <translation>Solution report</translation>
    </message>
    <message>
        <source>Лог</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Маршрут</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>Сходимость</source>
        <translation>Convergence</translation>
    </message>
    <message>
        <source>Страница HTML (*.html)</source>
        <translation>HTML page (*.html)</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Длина маршрута</source>
        <translation>Tour length</translation>
    </message>
    <message>
        <source>Последний прогон</source>
        <translation>Last run</translation>
    </message>
</context>
<context>
    <name>RouteView</name>
    <message>
        <source>лучший найденный маршрут</source>
        <translation>best tour found</translation>
    </message>
    <message>
        <source>текущий маршрут или путь</source>
        <translation>current tour or path</translation>
    </message>
    <message>
        <source>добавлено на шаге</source>
        <translation>added at the step</translation>
    </message>
    <message>
        <source>убрано на шаге</source>
        <translation>removed at the step</translation>
    </message>
    <message>
        <source>феромон (чем толще, тем сильнее)</source>
        <translation>pheromone (the thicker, the stronger)</translation>
    </message>
    <message>
        <source>ребро со значением 1</source>
        <translation>edge of value 1</translation>
    </message>
    <message>
        <source>дробное ребро, с его значением</source>
        <translation>fractional edge, with its value</translation>
    </message>
    <message>
        <source>города найденного отсечения</source>
        <translation>towns of the cut found</translation>
    </message>
    <message>
        <source>Сохранить рисунок...</source>
        <translation>Save picture...</translation>
    </message>
    <message>
        <source>Скорость шагов: </source>
        <translation>Step speed: </translation>
    </message>
    <message>
        <source>Слева: шаг в секунду; справа: так быстро, как можно</source>
        <translation>Left: a step a second; right: as fast as it goes</translation>
    </message>
    <message>
        <source>шаг — итерация</source>
        <translation>step: an iteration</translation>
    </message>
    <message>
        <source>шаг — муравей</source>
        <translation>step: an ant</translation>
    </message>
    <message>
        <source>Маршрут — длина %1</source>
        <translation>Tour — length %1</translation>
    </message>
    <message>
        <source>Маршрут</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>Рисунок сохраняется в файл PNG или SVG, а не в %1.</source>
        <translation>A picture is saved as a PNG or SVG file, not as %1.</translation>
    </message>
</context>
<context>
    <name>RunPictures</name>
    <message>
        <source>Маршрут TSPLIB (*.tour);;Все файлы (*)</source>
        <translation>TSPLIB tour (*.tour);;All files (*)</translation>
    </message>
    <message>
        <source>Городов: %1</source>
        <translation>Towns: %1</translation>
    </message>
    <message>
        <source>длина %1</source>
        <translation>length %1</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Минимальное расстояние: </source>
        <translation>Shortest distance: </translation>
    </message>
    <message>
        <source>Следует ехать так: </source>
        <translation>Tour: </translation>
    </message>
    <message>
        <source> Остановлено</source>
        <translation> Stopped</translation>
    </message>
    <message>
        <source> Выполнено</source>
        <translation> Done</translation>
    </message>
    <message>
        <source>Время работы алгоритма </source>
        <translation>Running time of the algorithm </translation>
    </message>
</context>
<context>
    <name>RunSession</name>
    <message>
        <source>Идёт поиск...</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>В таблице были пустые ячейки. Исправлены на 0</source>
        <translation>The table had empty cells. Set to 0</translation>
    </message>
    <message>
        <source>Неизвестная ошибка.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>RunStatus</name>
    <message>
        <source>узел</source>
        <translation>node</translation>
    </message>
    <message>
        <source>узла</source>
        <translation>nodes</translation>
    </message>
    <message>
        <source>узлов</source>
        <translation>nodes</translation>
    </message>
    <message>
        <source> с</source>
        <translation> s</translation>
    </message>
    <message>
        <source> мин</source>
        <translation> min</translation>
    </message>
    <message>
        <source> ч</source>
        <translation> h</translation>
    </message>
    <message>
        <source>1 %1 за %2</source>
        <translation>1 %1 in %2</translation>
    </message>
    <message>
        <source>%1 %2/с</source>
        <translation>%1 %2/s</translation>
    </message>
    <message>
        <source>нижняя граница %1 · лучший %2 · разрыв %3</source>
        <translation>lower bound %1 · best %2 · gap %3</translation>
    </message>
    <message>
        <source>Прошло </source>
        <translation>Elapsed </translation>
    </message>
    <message>
        <source>лучшая длина </source>
        <translation>best length </translation>
    </message>
    <message>
        <source>раунд ЛП</source>
        <translation>LP round</translation>
    </message>
    <message>
        <source>раунда ЛП</source>
        <translation>LP rounds</translation>
    </message>
    <message>
        <source>раундов ЛП</source>
        <translation>LP rounds</translation>
    </message>
    <message>
        <source>отсечение</source>
        <translation>cut</translation>
    </message>
    <message>
        <source>отсечения</source>
        <translation>cuts</translation>
    </message>
    <message>
        <source>отсечений</source>
        <translation>cuts</translation>
    </message>
    <message>
        <source>осталось </source>
        <translation>remaining </translation>
    </message>
    <message>
        <source>равна оптимуму </source>
        <translation>equal to the optimum </translation>
    </message>
    <message>
        <source>менее чем на 0,1 %</source>
        <translation>less than 0.1 %</translation>
    </message>
    <message>
        <source>на %1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source> длиннее оптимума </source>
        <translation> longer than the optimum </translation>
    </message>
    <message>
        <source> короче оптимума </source>
        <translation> shorter than the optimum </translation>
    </message>
    <message>
        <source> (остановлено)</source>
        <translation> (stopped)</translation>
    </message>
    <message>
        <source>: длина </source>
        <translation>: length </translation>
    </message>
    <message>
        <source> за </source>
        <translation> in </translation>
    </message>
    <message>
        <source>; длина не доказана</source>
        <translation>; length not proven</translation>
    </message>
    <message>
        <source>Шаг %1 из %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message>
        <source>Шаг %1</source>
        <translation>Step %1</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Paused</translation>
    </message>
</context>
<context>
    <name>RunStepCommands</name>
    <message>
        <source>Пошагово</source>
        <translation>Step by step</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>ScriptRun</name>
    <message>
        <source>Поиск не состоялся.</source>
        <translation>The search did not take place.</translation>
    </message>
    <message>
        <source>Городов в маршруте: %1, а в таблице: %2.</source>
        <translation>The tour has %1 towns, and the table %2.</translation>
    </message>
    <message>
        <source>Город %1 стоит в маршруте дважды.</source>
        <translation>Town %1 stands in the tour twice.</translation>
    </message>
    <message>
        <source>Города %1 нет в таблице: номера от 1 до %2.</source>
        <translation>The table has no town %1: its numbers run from 1 to %2.</translation>
    </message>
</context>
<context>
    <name>ScriptTables</name>
    <message>
        <source>Городов в таблице: %1, а можно не больше %2.</source>
        <translation>The table has %1 towns, and at most %2 are allowed.</translation>
    </message>
    <message>
        <source>Координаты города должны быть конечными числами.</source>
        <translation>A town&apos;s coordinates must be finite numbers.</translation>
    </message>
    <message>
        <source>Неизвестное правило расстояний &quot;%1&quot;; можно: %2.</source>
        <translation>Unknown distance rule &quot;%1&quot;; choose from: %2.</translation>
    </message>
    <message>
        <source>Таблица не квадратная: строк в ней %3, а чисел в строке %1: %2.</source>
        <translation>The table is not square: it has %3 rows, and row %1 has %2 numbers.</translation>
    </message>
    <message>
        <source>Таблица пуста: в ней нет ни одного города.</source>
        <translation>The table is empty: it has no town.</translation>
    </message>
    <message>
        <source>Таблица пуста: в ней нет ни одной строки.</source>
        <translation>The table is empty: it has no row.</translation>
    </message>
    <message>
        <source>Строка %1, столбец %2: расстояние %3 не умещается в 32 бита.</source>
        <translation>Row %1, column %2: the distance %3 does not fit 32 bits.</translation>
    </message>
</context>
<context>
    <name>SearchMethods</name>
    <message>
        <source>Полный перебор</source>
        <translation>Exhaustive search</translation>
    </message>
    <message>
        <source>маршрутов</source>
        <translation>tours</translation>
    </message>
    <message>
        <source>маршрут</source>
        <translation>tour</translation>
    </message>
    <message>
        <source>маршрута</source>
        <translation>tours</translation>
    </message>
    <message>
        <source>Муравьиный алгоритм</source>
        <translation>Ant colony</translation>
    </message>
    <message>
        <source>итераций</source>
        <translation>iterations</translation>
    </message>
    <message>
        <source>итерация</source>
        <translation>iteration</translation>
    </message>
    <message>
        <source>итерации</source>
        <translation>iterations</translation>
    </message>
    <message>
        <source>муравьиного алгоритма</source>
        <translation>the ant colony</translation>
    </message>
    <message>
        <source>Метод ветвей и границ</source>
        <translation>Branch and bound</translation>
    </message>
    <message>
        <source>ветвей</source>
        <translation>branches</translation>
    </message>
    <message>
        <source>ветвь</source>
        <translation>branch</translation>
    </message>
    <message>
        <source>ветви</source>
        <translation>branches</translation>
    </message>
    <message>
        <source>Метод Литтла</source>
        <translation>Little&apos;s method</translation>
    </message>
    <message>
        <source>Динамическое программирование</source>
        <translation>Dynamic programming</translation>
    </message>
    <message>
        <source>шагов</source>
        <translation>steps</translation>
    </message>
    <message>
        <source>шаг</source>
        <translation>step</translation>
    </message>
    <message>
        <source>шага</source>
        <translation>steps</translation>
    </message>
    <message>
        <source>Ближайший сосед</source>
        <translation>Nearest neighbour</translation>
    </message>
    <message>
        <source>городов</source>
        <translation>towns</translation>
    </message>
    <message>
        <source>город</source>
        <translation>town</translation>
    </message>
    <message>
        <source>Жадный алгоритм</source>
        <translation>Greedy</translation>
    </message>
    <message>
        <source>Вставка дальнего</source>
        <translation>Farthest insertion</translation>
    </message>
    <message>
        <source>2-opt</source>
        <translation>2-opt</translation>
    </message>
    <message>
        <source>Or-opt</source>
        <translation>Or-opt</translation>
    </message>
    <message>
        <source>Лин — Керниган</source>
        <translation>Lin–Kernighan</translation>
    </message>
    <message>
        <source>Итерационный Лин — Керниган</source>
        <translation>Iterated Lin–Kernighan</translation>
    </message>
    <message>
        <source>толчков</source>
        <translation>kicks</translation>
    </message>
    <message>
        <source>толчок</source>
        <translation>kick</translation>
    </message>
    <message>
        <source>толчка</source>
        <translation>kicks</translation>
    </message>
    <message>
        <source>Метод ветвей и отсечений</source>
        <translation>Branch and cut</translation>
    </message>
    <message>
        <source>раундов ЛП</source>
        <translation>LP rounds</translation>
    </message>
    <message>
        <source>раунд ЛП</source>
        <translation>LP round</translation>
    </message>
    <message>
        <source>раунда ЛП</source>
        <translation>LP rounds</translation>
    </message>
    <message>
        <source>Алгоритм Кристофидеса</source>
        <translation>Christofides&apos; algorithm</translation>
    </message>
    <message>
        <source>Двойной обход дерева</source>
        <translation>Double tree</translation>
    </message>
    <message>
        <source>3-opt</source>
        <translation>3-opt</translation>
    </message>
    <message>
        <source>Имитация отжига</source>
        <translation>Simulated annealing</translation>
    </message>
    <message>
        <source>ступеней</source>
        <translation>stages</translation>
    </message>
    <message>
        <source>ступень</source>
        <translation>stage</translation>
    </message>
    <message>
        <source>имитации отжига</source>
        <translation>simulated annealing</translation>
    </message>
    <message>
        <source>Генетический алгоритм</source>
        <translation>Genetic algorithm</translation>
    </message>
    <message>
        <source>поколений</source>
        <translation>generations</translation>
    </message>
    <message>
        <source>поколение</source>
        <translation>generation</translation>
    </message>
    <message>
        <source>генетического алгоритма</source>
        <translation>the genetic algorithm</translation>
    </message>
    <message>
        <source>Поиск с запретами</source>
        <translation>Tabu search</translation>
    </message>
    <message>
        <source>поиска с запретами</source>
        <translation>tabu search</translation>
    </message>
    <message>
        <source>Полный перебор для %1 %2 проверит %3 маршрутов и займёт %4. Начать?</source>
        <translation>Exhaustive search over %1 %2 will check %3 tours and take %4. Start?</translation>
    </message>
    <message>
        <source>города</source>
        <translation>town</translation>
    </message>
    <message>
        <source>Муравьиный алгоритм для %1 %2 выполнит %3 %4 по %5 %6 и займёт %7. Начать?</source>
        <translation>The ant colony over %1 %2 will run %3 %4 of %5 %6 and take %7. Start?</translation>
    </message>
    <message>
        <source>итерацию</source>
        <translation>iteration</translation>
    </message>
    <message>
        <source>муравью</source>
        <translation>ant</translation>
    </message>
    <message>
        <source>муравья</source>
        <translation>ants</translation>
    </message>
    <message>
        <source>муравьёв</source>
        <translation>ants</translation>
    </message>
    <message>
        <source>Динамическое программирование для %1 %2 займёт %3 ГиБ памяти и %4. Начать?</source>
        <translation>Dynamic programming over %1 %2 will take %3 GiB of memory and %4. Start?</translation>
    </message>
    <message>
        <source>Алгоритм Кристофидеса для %1 городов займёт %2. Начать?</source>
        <translation>Christofides&apos; algorithm over %1 towns will take %2. Start?</translation>
    </message>
    <message>
        <source> Начать?</source>
        <translation> Start?</translation>
    </message>
    <message>
        <source>итерационного Лин — Кернигана</source>
        <translation>iterated Lin–Kernighan</translation>
    </message>
    <message>
        <source>%1 для %2 %3 займёт %4. Начать?</source>
        <translation>%1 over %2 %3 will take %4. Start?</translation>
    </message>
</context>
<context>
    <name>SearchTreeView</name>
    <message>
        <source>
граница %1</source>
        <translation>
bound %1</translation>
    </message>
    <message>
        <source>корень</source>
        <translation>root</translation>
    </message>
    <message>
        <source>не </source>
        <translation>not </translation>
    </message>
    <message>
        <source>, граница %1</source>
        <translation>, bound %1</translation>
    </message>
    <message>
        <source> — отсечён: граница не меньше лучшего маршрута</source>
        <translation> — pruned: the bound is no less than the best tour</translation>
    </message>
    <message>
        <source> — отсечён: маршрут не составить</source>
        <translation> — pruned: no tour can be made</translation>
    </message>
    <message>
        <source> — маршрут не короче лучшего</source>
        <translation> — a tour no shorter than the best</translation>
    </message>
    <message>
        <source> — лучший маршрут</source>
        <translation> — the best tour</translation>
    </message>
    <message>
        <source> — новый лучший маршрут</source>
        <translation> — a new best tour</translation>
    </message>
    <message>
        <source>Дерево поиска</source>
        <translation>Search tree</translation>
    </message>
    <message>
        <source>Сохранить рисунок...</source>
        <translation>Save picture...</translation>
    </message>
    <message>
        <source>Метод Литтла и метод ветвей и границ рисуют здесь своё дерево поиска.</source>
        <translation>Little’s method and branch and bound draw their search tree here.</translation>
    </message>
    <message>
        <source>Узлов: %1</source>
        <translation>Nodes: %1</translation>
    </message>
    <message>
        <source>, ещё %1 не показаны</source>
        <translation>, %1 more not shown</translation>
    </message>
    <message>
        <source>Рисунок сохраняется в файл PNG или SVG, а не в %1.</source>
        <translation>A picture is saved as a PNG or SVG file, not as %1.</translation>
    </message>
    <message>
        <source>
длина %1</source>
        <translation>
length %1</translation>
    </message>
    <message>
        <source>, длина %1</source>
        <translation>, length %1</translation>
    </message>
    <message>
        <source>Выбор первого
кратчайшего</source>
        <translation>Choice of the first
shortest</translation>
    </message>
    <message>
        <source> — ещё не взят</source>
        <translation> — not taken yet</translation>
    </message>
    <message>
        <source> — проба при выборе первого кратчайшего маршрута</source>
        <translation> — a trial of the choice of the first shortest tour</translation>
    </message>
    <message>
        <source>текущий узел</source>
        <translation>current node</translation>
    </message>
    <message>
        <source>ветвится</source>
        <translation>branches</translation>
    </message>
    <message>
        <source>ещё не взят</source>
        <translation>not taken yet</translation>
    </message>
    <message>
        <source>отсечён</source>
        <translation>pruned</translation>
    </message>
    <message>
        <source>маршрут</source>
        <translation>tour</translation>
    </message>
    <message>
        <source>лучший маршрут</source>
        <translation>best tour</translation>
    </message>
    <message>
        <source>Метод Литтла, метод ветвей и границ и метод ветвей и отсечений рисуют здесь своё дерево поиска.</source>
        <translation>Little’s method, branch and bound and branch and cut draw their search tree here.</translation>
    </message>
</context>
<context>
    <name>SolutionDocument</name>
    <message>
        <source>Решение по шагам пишется для методов %1.</source>
        <translation>A step-by-step solution is written for the methods %1.</translation>
    </message>
    <message>
        <source>«%1» расписывается по шагам до %2 городов, а в таблице их %3.</source>
        <translation>«%1» is written out step by step for up to %2 towns, and the table has %3.</translation>
    </message>
    <message>
        <source>Решение: %1</source>
        <translation>Solution: %1</translation>
    </message>
    <message>
        <source>Таблица расстояний</source>
        <translation>Distance table</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Маршрут: %1</source>
        <translation>Route: %1</translation>
    </message>
    <message>
        <source>Длина маршрута: %1</source>
        <translation>Route length: %1</translation>
    </message>
    <message>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>SolutionTree</name>
    <message>
        <source>Дерево поиска</source>
        <translation>Search tree</translation>
    </message>
</context>
<context>
    <name>SolutionSaving</name>
    <message>
        <source>Страница HTML (*.html)</source>
        <translation>HTML page (*.html)</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
</context>
<context>
    <name>StepText</name>
    <message>
        <source> из %1</source>
        <translation> of %1</translation>
    </message>
    <message>
        <source>, лучший %1</source>
        <translation>, best %1</translation>
    </message>
    <message>
        <source>узел</source>
        <translation>node</translation>
    </message>
    <message>
        <source>путь </source>
        <translation>path </translation>
    </message>
    <message>
        <source>закреплено ребро </source>
        <translation>fixed edge </translation>
    </message>
    <message>
        <source>закреплены рёбра </source>
        <translation>fixed edges </translation>
    </message>
    <message>
        <source>исключено ребро </source>
        <translation>excluded edge </translation>
    </message>
    <message>
        <source>исключены рёбра </source>
        <translation>excluded edges </translation>
    </message>
    <message>
        <source>все рёбра свободны</source>
        <translation>all edges free</translation>
    </message>
    <message>
        <source> по подциклу </source>
        <translation> on the subtour </translation>
    </message>
    <message>
        <source> по ребру </source>
        <translation> on the edge </translation>
    </message>
    <message>
        <source> по рёбрам </source>
        <translation> on the edges </translation>
    </message>
    <message>
        <source> по следующему городу</source>
        <translation> on the next town</translation>
    </message>
    <message>
        <source>: маршрут </source>
        <translation>: tour </translation>
    </message>
    <message>
        <source>, длина </source>
        <translation>, length </translation>
    </message>
    <message>
        <source> — новый лучший маршрут</source>
        <translation> — new best tour</translation>
    </message>
    <message>
        <source> ≥ лучший </source>
        <translation> ≥ best </translation>
    </message>
    <message>
        <source>, граница </source>
        <translation>, bound </translation>
    </message>
    <message>
        <source> — отсечён</source>
        <translation> — pruned</translation>
    </message>
    <message>
        <source> — отсечён: из оставшихся рёбер маршрут не составить</source>
        <translation> — pruned: the remaining edges make no tour</translation>
    </message>
    <message>
        <source> — ветвление</source>
        <translation> — branching</translation>
    </message>
    <message>
        <source>не </source>
        <translation>not </translation>
    </message>
    <message>
        <source>маршрут </source>
        <translation>tour </translation>
    </message>
    <message>
        <source>граница </source>
        <translation>bound </translation>
    </message>
    <message>
        <source>из оставшихся дуг маршрут не составить — отсечён</source>
        <translation>the remaining arcs make no tour — pruned</translation>
    </message>
    <message>
        <source>приведение строк %1, столбцов %2; граница </source>
        <translation>row reduction %1, column reduction %2; bound </translation>
    </message>
    <message>
        <source>; ветвление по </source>
        <translation>; branching on </translation>
    </message>
    <message>
        <source>, штраф </source>
        <translation>, penalty </translation>
    </message>
    <message>
        <source>удар</source>
        <translation>kick</translation>
    </message>
    <message>
        <source>ход</source>
        <translation>move</translation>
    </message>
    <message>
        <source>: маршрут не изменился</source>
        <translation>: tour unchanged</translation>
    </message>
    <message>
        <source>: убраны рёбра </source>
        <translation>: removed edges </translation>
    </message>
    <message>
        <source>, добавлены </source>
        <translation>, added </translation>
    </message>
    <message>
        <source>; длина </source>
        <translation>; length </translation>
    </message>
    <message>
        <source>ЛП %1: граница %2</source>
        <translation>LP %1: bound %2</translation>
    </message>
    <message>
        <source>%1 %2 подциклов</source>
        <translation>%1 subtour %2</translation>
    </message>
    <message>
        <source>отсечение</source>
        <translation>cut</translation>
    </message>
    <message>
        <source>отсечения</source>
        <translation>cuts</translation>
    </message>
    <message>
        <source>отсечений</source>
        <translation>cuts</translation>
    </message>
    <message>
        <source>неравенство-цветок</source>
        <translation>blossom inequality</translation>
    </message>
    <message>
        <source>неравенства-цветка</source>
        <translation>blossom inequalities</translation>
    </message>
    <message>
        <source>неравенств-цветков</source>
        <translation>blossom inequalities</translation>
    </message>
    <message>
        <source>; новых отсечений нет</source>
        <translation>; no new cuts</translation>
    </message>
    <message>
        <source>; найдено </source>
        <translation>; found </translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source>этап</source>
        <translation>phase</translation>
    </message>
    <message>
        <source>минимальное остовное дерево, длина рёбер </source>
        <translation>minimum spanning tree, total length </translation>
    </message>
    <message>
        <source>города нечётной степени в дереве: </source>
        <translation>towns of odd degree in the tree: </translation>
    </message>
    <message>
        <source>паросочетание нечётных городов наименьшего веса </source>
        <translation>minimum-weight matching of the odd towns </translation>
    </message>
    <message>
        <source>, длина рёбер </source>
        <translation>, total length </translation>
    </message>
    <message>
        <source>эйлеров цикл по дереву и паросочетанию </source>
        <translation>Euler tour of the tree and the matching </translation>
    </message>
    <message>
        <source>маршрут по циклу без повторных городов </source>
        <translation>tour along the circuit without repeated towns </translation>
    </message>
    <message>
        <source>обход дерева в прямом порядке от города 1: маршрут </source>
        <translation>preorder walk of the tree from town 1: tour </translation>
    </message>
    <message>
        <source>маршрут</source>
        <translation>tour</translation>
    </message>
    <message>
        <source>наборы из %1 %2: заполнено %3 %4, лучший путь %5 длиной %6</source>
        <translation>sets of %1 %2: %3 %4 filled, best path %5 of length %6</translation>
    </message>
    <message>
        <source>города</source>
        <translation>town</translation>
    </message>
    <message>
        <source>городов</source>
        <translation>towns</translation>
    </message>
    <message>
        <source>запись</source>
        <translation>entry</translation>
    </message>
    <message>
        <source>записи</source>
        <translation>entries</translation>
    </message>
    <message>
        <source>записей</source>
        <translation>entries</translation>
    </message>
    <message>
        <source>итерация %1, муравей %2: маршрут </source>
        <translation>iteration %1, ant %2: tour </translation>
    </message>
    <message>
        <source>итерация</source>
        <translation>iteration</translation>
    </message>
    <message>
        <source>: лучший маршрут итерации </source>
        <translation>: the iteration&apos;s best tour </translation>
    </message>
    <message>
        <source>шаг</source>
        <translation>step</translation>
    </message>
    <message>
        <source>: добавлен город </source>
        <translation>: added town </translation>
    </message>
    <message>
        <source>, путь </source>
        <translation>, path </translation>
    </message>
    <message>
        <source>: взято ребро </source>
        <translation>: took edge </translation>
    </message>
    <message>
        <source>ступень</source>
        <translation>stage</translation>
    </message>
    <message>
        <source>: принято ходов %1, отклонено %2, температура %3; длина </source>
        <translation>: %1 moves accepted, %2 rejected, temperature %3; length </translation>
    </message>
    <message>
        <source>поколение</source>
        <translation>generation</translation>
    </message>
    <message>
        <source>: лучший маршрут </source>
        <translation>: best tour </translation>
    </message>
    <message>
        <source>, средняя </source>
        <translation>, mean </translation>
    </message>
    <message>
        <source> — запрещённый ход, взят ради лучшей длины</source>
        <translation> — a tabu move, taken for the best length</translation>
    </message>
    <message>
        <source> — узел отсечён</source>
        <translation> — the node is pruned</translation>
    </message>
</context>
<context>
    <name>TAddTowns</name>
    <message>
        <source>Текстовый файл (*.txt);;Все файлы (*)</source>
        <translation>Text file (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Слишком много городов: %1. Можно задать не больше %2.</source>
        <translation>Too many towns: %1. At most %2 can be given.</translation>
    </message>
    <message>
        <source>Загрузить из файла</source>
        <translation>Load from file</translation>
    </message>
    <message>
        <source>Ок</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Добавить...</source>
        <translation>Add...</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Варианты заданий...</source>
        <translation>Task variants...</translation>
    </message>
    <message>
        <source>Сохранить решение...</source>
        <translation>Save solution...</translation>
    </message>
    <message>
        <source>Сохранить отчёт...</source>
        <translation>Save report...</translation>
    </message>
    <message>
        <source>Текстовый файл (*.txt);;Все файлы (*)</source>
        <translation>Text file (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Чтобы начать, откройте пример или файл таблицы («Таблица расстояний» → «Примеры» или «Открыть...») либо перечислите города («Список городов...») и заполните таблицу.</source>
        <translation>To begin, open an example or a table file (“Distance table” → “Examples” or “Open...”), or list the towns (“Town list...”) and fill in the table.</translation>
    </message>
    <message>
        <source>Главная программа</source>
        <translation>Main program</translation>
    </message>
    <message>
        <source>Города на карте...</source>
        <translation>Towns on a map...</translation>
    </message>
    <message>
        <source>изменена</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>Список городов...</source>
        <translation>Town list...</translation>
    </message>
    <message>
        <source>Заполнить случайными расстояниями</source>
        <translation>Fill with random distances</translation>
    </message>
    <message>
        <source>Условие задачи</source>
        <translation>Problem statement</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Сохранить в файл</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Показать маршрут</source>
        <translation>Show tour</translation>
    </message>
    <message>
        <source>Показать сходимость</source>
        <translation>Show convergence</translation>
    </message>
    <message>
        <source>Показать приведённую матрицу</source>
        <translation>Show reduced matrix</translation>
    </message>
    <message>
        <source>Показать дерево поиска</source>
        <translation>Show search tree</translation>
    </message>
    <message>
        <source>Сохранить маршрут...</source>
        <translation>Save tour...</translation>
    </message>
    <message>
        <source>Параметры муравьиного алгоритма...</source>
        <translation>Ant colony settings...</translation>
    </message>
    <message>
        <source>Параметры методов...</source>
        <translation>Method settings...</translation>
    </message>
    <message>
        <source>Сравнить методы...</source>
        <translation>Compare methods...</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Таблица расстояний</source>
        <translation>Distance table</translation>
    </message>
    <message>
        <source>Решить задачу</source>
        <translation>Solve</translation>
    </message>
    <message>
        <source>Эвристики</source>
        <translation>Heuristics</translation>
    </message>
    <message>
        <source>Метаэвристики</source>
        <translation>Metaheuristics</translation>
    </message>
    <message>
        <source>Лог</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Таблица заполнена; это заполнение нельзя отменить.</source>
        <translation>The table is filled; this fill cannot be undone.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует. Заменить его?</source>
        <translation>The file &quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>Сохранить лог?</source>
        <translation>Save the log?</translation>
    </message>
</context>
<context>
    <name>TUslovie</name>
    <message>
        <source>Условие</source>
        <translation>Statement</translation>
    </message>
    <message>
        <source>Комивояжер. Торговец выходит из города 1 и в случайном порядке посещает города 2,3,4..N.</source>
        <translation>Travelling salesman. A salesman leaves town 1 and visits towns 2, 3, 4..N in a random order.</translation>
    </message>
    <message>
        <source>Потом возвращается в первый город. Найти самый кратчайший путь. </source>
        <translation>Then he returns to the first town. Find the shortest route. </translation>
    </message>
    <message>
        <source>Известна матрица расстояний между городами. </source>
        <translation>The matrix of distances between the towns is known. </translation>
    </message>
    <message>
        <source>Перестановки генерируются в лексикографическом порядке. </source>
        <translation>Permutations are generated in lexicographic order. </translation>
    </message>
    <message>
        <source>Решить задачу 2умя способами - полным перебором и муравьиным алгоритмом. </source>
        <translation>Solve the problem in 2 ways: by exhaustive search and by the ant colony algorithm. </translation>
    </message>
    <message>
        <source>Сравнить скорость работы</source>
        <translation>Compare their speed</translation>
    </message>
</context>
<context>
    <name>TableEdits</name>
    <message>
        <source>добавление города</source>
        <translation>adding a town</translation>
    </message>
    <message>
        <source>случайные города</source>
        <translation>random towns</translation>
    </message>
    <message>
        <source>очистку карты</source>
        <translation>clearing the map</translation>
    </message>
    <message>
        <source>правку ячейки</source>
        <translation>cell edit</translation>
    </message>
    <message>
        <source>вставку</source>
        <translation>paste</translation>
    </message>
    <message>
        <source>очистку ячеек</source>
        <translation>clearing cells</translation>
    </message>
    <message>
        <source>заполнение</source>
        <translation>fill</translation>
    </message>
    <message>
        <source>перемещение города</source>
        <translation>moving a town</translation>
    </message>
    <message>
        <source>перемещение городов</source>
        <translation>moving towns</translation>
    </message>
    <message>
        <source>удаление города</source>
        <translation>deleting a town</translation>
    </message>
    <message>
        <source>удаление городов</source>
        <translation>deleting towns</translation>
    </message>
    <message>
        <source>переименование города</source>
        <translation>renaming a town</translation>
    </message>
    <message>
        <source>изменение списка городов</source>
        <translation>changing the town list</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Отменить %1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>Повторить %1</source>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>Заполнение таблицы из %1 %2 нельзя будет отменить. Заполнить?</source>
        <translation>Filling a table of %1 %2 cannot be undone. Fill it?</translation>
    </message>
    <message>
        <source>города</source>
        <translation>town</translation>
    </message>
    <message>
        <source>городов</source>
        <translation>towns</translation>
    </message>
    <message>
        <source>Таблицу больше %1 городов нельзя править: расстояния считаются по координатам.</source>
        <translation>A table of more than %1 towns cannot be edited: its distances are computed from the coordinates.</translation>
    </message>
</context>
<context>
    <name>TableFileCommands</name>
    <message>
        <source>Открыть...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Сохранить таблицу...</source>
        <translation>Save table...</translation>
    </message>
    <message>
        <source>Недавние файлы</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>Сохранить изменения в таблице?</source>
        <translation>Save the changes to the table?</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не найден. Он убран из списка недавних файлов.</source>
        <translation>The file &quot;%1&quot; was not found. It is removed from the recent files.</translation>
    </message>
</context>
<context>
    <name>TableFiles</name>
    <message>
        <source>ожидалось целое число, найдено %1</source>
        <translation>expected a whole number, found %1</translation>
    </message>
    <message>
        <source>ожидалось число, найдено %1</source>
        <translation>expected a number, found %1</translation>
    </message>
    <message>
        <source>непонятная строка %1</source>
        <translation>unreadable line %1</translation>
    </message>
    <message>
        <source>тип %1 не поддерживается</source>
        <translation>the type %1 is not supported</translation>
    </message>
    <message>
        <source>способ задания расстояний %1 не поддерживается</source>
        <translation>the edge weight type %1 is not supported</translation>
    </message>
    <message>
        <source>формат матрицы %1 не поддерживается</source>
        <translation>the matrix format %1 is not supported</translation>
    </message>
    <message>
        <source>нет ключа %1</source>
        <translation>no %1 keyword</translation>
    </message>
    <message>
        <source>нет раздела %1</source>
        <translation>no %1 section</translation>
    </message>
    <message>
        <source>число городов должно быть больше нуля, найдено %1</source>
        <translation>the number of towns must be above zero, found %1</translation>
    </message>
    <message>
        <source>слишком много городов: %1. Можно задать не больше %2</source>
        <translation>too many towns: %1. At most %2 can be given</translation>
    </message>
    <message>
        <source>чисел меньше, чем нужно (нужно %1)</source>
        <translation>fewer numbers than needed (%1 needed)</translation>
    </message>
    <message>
        <source>лишнее число %1</source>
        <translation>an extra number %1</translation>
    </message>
    <message>
        <source>нет города с номером %1</source>
        <translation>no town numbered %1</translation>
    </message>
    <message>
        <source>город %1 указан дважды</source>
        <translation>town %1 is given twice</translation>
    </message>
    <message>
        <source>расстояние между городами %1 слишком велико</source>
        <translation>the distance between towns %1 is too large</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>кавычка не закрыта</source>
        <translation>a quote is not closed</translation>
    </message>
    <message>
        <source>текст после закрывающей кавычки в ячейке %1</source>
        <translation>text after the closing quote in cell %1</translation>
    </message>
    <message>
        <source>в строке %1 ячеек, а нужно %2</source>
        <translation>the line has %1 cells, and %2 are needed</translation>
    </message>
    <message>
        <source>строк с городами должно быть столько же, сколько столбцов: %1</source>
        <translation>there must be as many rows of towns as columns: %1</translation>
    </message>
    <message>
        <source>город строки %1 не совпадает с городом столбца</source>
        <translation>the town of row %1 does not match the column&apos;s town</translation>
    </message>
    <message>
        <source>в строке %1, столбце %2 таблицы не целое число %3</source>
        <translation>row %1, column %2 of the table holds %3, not a whole number</translation>
    </message>
    <message>
        <source>в маршруте не %1 %2</source>
        <translation>the tour does not have %1 %2</translation>
    </message>
    <message>
        <source>город</source>
        <translation>town</translation>
    </message>
    <message>
        <source>города</source>
        <translation>towns</translation>
    </message>
    <message>
        <source>городов</source>
        <translation>towns</translation>
    </message>
    <message>
        <source>Все таблицы (*.tsp *.atsp *.csv *.tsv *.txt);;</source>
        <translation>All tables (*.tsp *.atsp *.csv *.tsv *.txt);;</translation>
    </message>
    <message>
        <source>;;Все файлы (*)</source>
        <translation>;;All files (*)</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;, строка %2: %3</source>
        <translation>File &quot;%1&quot;, line %2: %3</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: %2</source>
        <translation>File &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;, строка %2, столбец %3: не целое число %4</source>
        <translation>File &quot;%1&quot;, line %2, column %3: %4 is not a whole number</translation>
    </message>
    <message>
        <source>Не удалось открыть файл &quot;%1&quot;. %2</source>
        <translation>Cannot open the file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Таблицу нельзя сохранить в формате %1: %2</source>
        <translation>The table cannot be saved in the %1 format: %2</translation>
    </message>
    <message>
        <source>это не текстовая таблица: в файле двоичные данные</source>
        <translation>this is not a text table: the file holds binary data</translation>
    </message>
    <message>
        <source>первая ячейка — число, а в строке текст %1: у таблицы с названиями городов левая верхняя ячейка пуста, у матрицы без названий все ячейки — числа</source>
        <translation>the first cell is a number, but the row holds the text %1: a table with town names has an empty top-left cell, a plain matrix has numbers in every cell</translation>
    </message>
</context>
<context>
    <name>TextFiles</name>
    <message>
        <source>Файл не в кодировке UTF-8, а кодировку %1 эта сборка Qt читать не умеет. Сохраните список городов в UTF-8.</source>
        <translation>The file is not in UTF-8, and this build of Qt cannot read its encoding %1. Save the town list in UTF-8.</translation>
    </message>
</context>
<context>
    <name>TimeText</name>
    <message>
        <source>больше миллиарда лет</source>
        <translation>more than a billion years</translation>
    </message>
    <message>
        <source>меньше секунды</source>
        <translation>under a second</translation>
    </message>
    <message>
        <source>около %1 с</source>
        <translation>about %1 s</translation>
    </message>
    <message>
        <source>около %1 мин</source>
        <translation>about %1 min</translation>
    </message>
    <message>
        <source>около %1 ч</source>
        <translation>about %1 h</translation>
    </message>
    <message>
        <source>около %1 ч %2 мин</source>
        <translation>about %1 h %2 min</translation>
    </message>
    <message>
        <source>около %1 сут.</source>
        <translation>about %1 days</translation>
    </message>
    <message>
        <source>около %1 %2</source>
        <translation>about %1 %2</translation>
    </message>
    <message>
        <source>года</source>
        <translation>year</translation>
    </message>
    <message>
        <source>лет</source>
        <translation>years</translation>
    </message>
</context>
<context>
    <name>TownMap</name>
    <message>
        <source>Карта городов</source>
        <translation>Town map</translation>
    </message>
    <message>
        <source>Случайные города...</source>
        <translation>Random towns...</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Показать все</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Переименовать...</source>
        <translation>Rename...</translation>
    </message>
    <message>
        <source>Идёт поиск: карту можно будет менять, когда он закончится.</source>
        <translation>A search is running: the map can be changed when it ends.</translation>
    </message>
    <message>
        <source>Координаты GEO — широта и долгота: эту карту можно только смотреть.</source>
        <translation>GEO coordinates are latitude and longitude: this map can only be viewed.</translation>
    </message>
    <message>
        <source>Щелчок — новый город, перетаскивание — перенос, двойной щелчок — новое название, Delete — удаление. Расстояния %1 округлены до целых.</source>
        <translation>Click: a new town; drag: move; double click: rename; Delete: delete. %1 distances are rounded to whole numbers.</translation>
    </message>
    <message>
        <source>Расстояния таблицы изменены вручную и больше не следуют за картой: города только показаны. «Очистить» или «Случайные города...» начнут новую карту.</source>
        <translation>The table’s distances were changed by hand and no longer follow the map: the towns are only shown. “Clear” or “Random towns...” start a new map.</translation>
    </message>
    <message>
        <source>У таблицы нет координат городов. «Очистить» или «Случайные города...» начнут новую карту вместо неё.</source>
        <translation>The table has no coordinates of its towns. “Clear” or “Random towns...” start a new map instead.</translation>
    </message>
    <message>
        <source>Название города</source>
        <translation>Town name</translation>
    </message>
    <message>
        <source>Город %1 называется:</source>
        <translation>Town %1 is called:</translation>
    </message>
    <message>
        <source>Случайные города</source>
        <translation>Random towns</translation>
    </message>
    <message>
        <source>Сколько городов поставить на карту?</source>
        <translation>How many towns to put on the map?</translation>
    </message>
    <message>
        <source>Карта очищена. Ctrl+Z («Отменить») вернёт %1 %2.</source>
        <translation>The map is cleared. Ctrl+Z (“Undo”) brings back %1 %2.</translation>
    </message>
    <message>
        <source>город</source>
        <translation>town</translation>
    </message>
    <message>
        <source>города</source>
        <translation>towns</translation>
    </message>
    <message>
        <source>городов</source>
        <translation>towns</translation>
    </message>
</context>
<context>
    <name>VariantFiles</name>
    <message>
        <source>Не удалось создать папку &quot;%1&quot;.</source>
        <translation>Cannot create the folder &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>VariantsDialog</name>
    <message>
        <source>Симметричная таблица</source>
        <translation>Symmetric table</translation>
    </message>
    <message>
        <source>Вариантов:</source>
        <translation>Variants:</translation>
    </message>
    <message>
        <source>Городов:</source>
        <translation>Towns:</translation>
    </message>
    <message>
        <source>Расстояния:</source>
        <translation>Distances:</translation>
    </message>
    <message>
        <source>Начальное число:</source>
        <translation>Seed:</translation>
    </message>
    <message>
        <source>Метод ответов:</source>
        <translation>Answers&apos; method:</translation>
    </message>
    <message>
        <source>Формат:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Папка:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Варианты заданий</source>
        <translation>Task variants</translation>
    </message>
    <message>
        <source>Выберите папку для вариантов.</source>
        <translation>Choose a folder for the variants.</translation>
    </message>
    <message>
        <source>В папке %1 уже есть файлы (%2: %3). Заменить их?</source>
        <translation>The folder %1 already has these files (%2: %3). Replace them?</translation>
    </message>
    <message>
        <source>Готово: вариантов %1 в папке %2.</source>
        <translation>Done: %1 variants in the folder %2.</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Остановлено: записано вариантов %1 из %2 в папке %3.</source>
        <translation>Stopped: %1 of %2 variants written in the folder %3.</translation>
    </message>
</context>
<context>
    <name>WorksheetCommands</name>
    <message>
        <source>--variants ждёт число от %1 до %2, а не &quot;%3&quot;.</source>
        <translation>--variants expects a number from %1 to %2, not &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>--variants ждёт --towns n.</source>
        <translation>--variants expects --towns n.</translation>
    </message>
    <message>
        <source>--towns ждёт число от %1 до %2, а не &quot;%3&quot;.</source>
        <translation>--towns expects a number from %1 to %2, not &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>--distances ждёт FROM-TO, а не &quot;%1&quot;.</source>
        <translation>--distances expects FROM-TO, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--seed ждёт целое число, а не &quot;%1&quot;.</source>
        <translation>--seed expects a whole number, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--answer ждёт little, bnb или exhaustive, а не &quot;%1&quot;.</source>
        <translation>--answer expects little, bnb or exhaustive, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--format ждёт html или pdf, а не &quot;%1&quot;.</source>
        <translation>--format expects html or pdf, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--variants ждёт папку --out DIR.</source>
        <translation>--variants expects a folder, --out DIR.</translation>
    </message>
    <message>
        <source>--solve: записать решение по шагам в OUT (.html или .pdf); для little, bnb и exhaustive.</source>
        <translation>--solve: write the solution step by step to OUT (.html or .pdf); for little, bnb and exhaustive.</translation>
    </message>
    <message>
        <source>Составить N вариантов заданий с ответами в папку --out; таблицы симметричны с --symmetric, повторяемы с --seed.</source>
        <translation>Make N task variants with their answers in the folder --out; the tables are symmetric with --symmetric, repeatable with --seed.</translation>
    </message>
    <message>
        <source>--variants: городов в варианте, от 4 до 12.</source>
        <translation>--variants: towns in a variant, 4 to 12.</translation>
    </message>
    <message>
        <source>--variants: расстояния от FROM до TO (по умолчанию 1-99).</source>
        <translation>--variants: distances from FROM to TO (1-99 by default).</translation>
    </message>
    <message>
        <source>--variants: метод ответов: little (по умолчанию), bnb или exhaustive.</source>
        <translation>--variants: the answers&apos; method: little (by default), bnb or exhaustive.</translation>
    </message>
    <message>
        <source>--variants: задания и ответы в html (по умолчанию) или pdf.</source>
        <translation>--variants: tasks and answers as html (by default) or pdf.</translation>
    </message>
    <message>
        <source>--variants: папка для файлов вариантов.</source>
        <translation>--variants: the folder for the variants&apos; files.</translation>
    </message>
    <message>
        <source>--%1 бывает только с --variants.</source>
        <translation>--%1 is only used with --variants.</translation>
    </message>
    <message>
        <source>--variants не бывает с --%1.</source>
        <translation>--variants is never used with --%1.</translation>
    </message>
    <message>
        <source>Вариантов: %1, в папке %2.</source>
        <translation>Variants: %1, in the folder %2.</translation>
    </message>
    <message>
        <source>--solution ждёт файл .html или .pdf, а не &quot;%1&quot;.</source>
        <translation>--solution expects an .html or .pdf file, not &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>WorksheetPrint</name>
    <message>
        <source>Решение сохраняется в файл HTML или PDF, а не в %1.</source>
        <translation>A solution is saved as an HTML or PDF file, not as %1.</translation>
    </message>
</context>
</TS>
