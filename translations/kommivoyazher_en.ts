<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CommandGuard</name>
    <message>
        <source>Неизвестная ошибка.</source>
        <translation>Unknown error.</translation>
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
</context>
<context>
    <name>ExamplesMenu</name>
    <message>
        <source>Примеры</source>
        <translation>Examples</translation>
    </message>
</context>
<context>
    <name>MethodOptions</name>
    <message>
        <source>Как в условии</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ant System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAX–MIN Ant System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2-opt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Or-opt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лин — Керниган</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Правило феромона:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Правило феромона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>правило феромона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Локальный поиск:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Локальный поиск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>улучшение маршрутов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>α, вес феромона:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>α</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>α должно быть числом не меньше 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>β, вес видимости:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>β</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>β должно быть числом не меньше 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ρ, испарение:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ρ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ρ должно быть числом больше 0 и не больше 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>τ0, начальный феромон:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>τ0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>τ0 должно быть конечным числом больше 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итераций на город:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итераций на город</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итераций на город должно быть не меньше 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>итераций на город</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Муравьёв за итерацию:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Муравьёв за итерацию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Муравьёв за итерацию должно быть не меньше 0; 0 или пустое поле — по одному муравью из каждого города.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>муравьёв</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>муравьёв за итерацию (0: по одному из каждого города)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>по одному из каждого города</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зерно случайных чисел:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зерно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зерно: «%1» — не целое число от 0 до 18446744073709551615. Оставьте поле пустым, чтобы брать зерно от часов.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>от часов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Коэффициент охлаждения:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Коэффициент охлаждения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Коэффициент охлаждения должен быть числом больше 0 и меньше 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>охлаждение %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>температура после каждой ступени умножается на это число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ходов на город при каждой температуре:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ходов на город</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ходов на город должно быть не меньше 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ходов на город</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ходов на город при каждой температуре</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начальная температура:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начальная температура</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начальная температура должна быть числом не меньше 0; 0 или пустое поле — по таблице.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>начальная температура %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>начальная температура (0: по таблице, половина ухудшающих ходов принимается)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>по таблице</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Упорядоченное (OX)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рекомбинация рёбер (ERX)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>без 2-opt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер популяции:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер популяции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер популяции должен быть не меньше 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>популяция %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маршрутов в популяции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поколений:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поколений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поколений должно быть не меньше 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 поколений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>поколений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скрещивание:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Скрещивание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>скрещивание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вероятность мутации:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вероятность мутации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вероятность мутации должна быть числом от 0 до 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>мутация %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вероятность мутации потомка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>улучшение потомков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Срок запрета, итераций:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Срок запрета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Срок запрета должен быть не меньше 0; 0 или пустое поле — n / 10.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запрет на %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>итераций, пока снятое ребро нельзя вернуть (0: n / 10)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n / 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итераций:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итераций</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итераций должно быть не меньше 0; 0 или пустое поле — 20 n.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 итераций</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>итераций (0: 20 n)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20 n</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MethodSettings</name>
    <message>
        <source>Параметры %1</source>
        <translation>Settings: %1</translation>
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
    <name>SearchMethods</name>
    <message>
        <source>Полный перебор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маршрутов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маршрут</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маршрута</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Муравьиный алгоритм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>итераций</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>итерация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>итерации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>муравьиного алгоритма</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метод ветвей и границ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ветвей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ветвь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ветви</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метод Литтла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Динамическое программирование</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шагов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шаг</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шага</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ближайший сосед</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>городов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>город</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Жадный алгоритм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставка дальнего</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2-opt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Or-opt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лин — Керниган</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итерационный Лин — Керниган</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>толчков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>толчок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>толчка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Метод ветвей и отсечений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>раундов ЛП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>раунд ЛП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>раунда ЛП</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Алгоритм Кристофидеса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Двойной обход дерева</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3-opt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Имитация отжига</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ступеней</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ступень</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>имитации отжига</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Генетический алгоритм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>поколений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>поколение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>генетического алгоритма</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поиск с запретами</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>поиска с запретами</source>
        <translation type="unfinished"></translation>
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
</TS>
