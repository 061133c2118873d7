<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ComparisonWindow</name>
    <message>
        <source>Сохранить отчёт...</source>
        <translation type="unfinished"></translation>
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
    <name>ReportDocument</name>
    <message>
        <source>ru</source>
        <comment>the language a report is written in</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Процессор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ядер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Система</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дата</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d MMMM yyyy, HH:mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отчёт сохраняется в файл HTML или PDF, а не в %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сравнение методов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (городов: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Условия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Методы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблицы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прогонов метода со случайностью</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предел времени прогона, с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Компьютер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — отклонение от лучшей найденной длины: ни один точный метод не решил эту таблицу до конца</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Время</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отклонение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отчёт о решении</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Лог</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Маршрут</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сходимость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страница HTML (*.html)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation type="unfinished"></translation>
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
    <name>TMain</name>
    <message>
        <source>Сохранить отчёт...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
