#include "UUslovie.h"

#include <QLabel>
#include <QShortcut>

TUslovie::TUslovie(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_lbl1(new QLabel(statementText(), this))
{
    setObjectName(QStringLiteral("Uslovie"));
    setWindowTitle(QStringLiteral("Условие"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // Designed as 540 x 133 with its frame; Qt sizes the inside.
    setGeometry(96, 178, 532, 99);
    m_lbl1->setObjectName(QStringLiteral("lbl1"));
    m_lbl1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Designed for 485 x 78; a wider font than the designed one must not cut the text.
    const QSize textSize = m_lbl1->sizeHint().expandedTo(QSize(485, 78));
    m_lbl1->setGeometry(8, 8, textSize.width(), textSize.height());
    resize(size().expandedTo(textSize + QSize(2 * 8 + 31, 2 * 8 + 5)));
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

QString TUslovie::statementText()
{
    return QStringList {
        QStringLiteral("Комивояжер. Торговец выходит из города 1 и в случайном порядке посещает "
                       "города 2,3,4..N."),
        QStringLiteral("Потом возвращается в первый город. Найти самый кратчайший путь. "),
        QStringLiteral("Известна матрица расстояний между городами. "),
        QStringLiteral("Перестановки генерируются в лексикографическом порядке. "),
        QStringLiteral("Решить задачу 2умя способами - полным перебором и муравьиным алгоритмом. "),
        QStringLiteral("Сравнить скорость работы"),
    }
        .join(u'\n');
}
