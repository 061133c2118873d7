/*
 * A plain top-level window that shows the problem statement in one label. Its title, its text and
 * both sizes are redone on every language change. Escape closes it.
 */
#include "UUslovie.h"

#include <QEvent>
#include <QLabel>
#include <QShortcut>

TUslovie::TUslovie(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_lbl1(new QLabel(this))
{
    setObjectName(QStringLiteral("Uslovie"));
    // Not counted among the windows whose closing may quit the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Designed as 540 x 133 with its frame; Qt sizes the inside.
    setGeometry(96, 178, 532, 99);
    m_lbl1->setObjectName(QStringLiteral("lbl1"));
    m_lbl1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Sizes are set in retranslate, after the text, because the label is sized from its text.
    retranslate();
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void TUslovie::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TUslovie::retranslate()
{
    setWindowTitle(tr("Условие"));
    m_lbl1->setText(statementText());
    // Designed for 485 x 78; a wider font or a longer text than the designed one must not be cut.
    const QSize textSize = m_lbl1->sizeHint().expandedTo(QSize(485, 78));
    m_lbl1->setGeometry(8, 8, textSize.width(), textSize.height());
    // Adds 8 on each side plus 31 and 5 for the rest, and only ever grows the window; 485 x 78
    // asks for at least 532 x 99, the designed size.
    resize(size().expandedTo(textSize + QSize(2 * 8 + 31, 2 * 8 + 5)));
}

QString TUslovie::statementText()
{
    // Joined with line breaks, so the label shows six lines.
    return QStringList {
        tr("Комивояжер. Торговец выходит из города 1 и в случайном порядке посещает "
           "города 2,3,4..N."),
        tr("Потом возвращается в первый город. Найти самый кратчайший путь. "),
        tr("Известна матрица расстояний между городами. "),
        tr("Перестановки генерируются в лексикографическом порядке. "),
        tr("Решить задачу 2умя способами - полным перебором и муравьиным алгоритмом. "),
        tr("Сравнить скорость работы"),
    }
        .join(u'\n');
}
