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
    <name>TMain</name>
    <message>
        <source>Сохранить отчёт...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
