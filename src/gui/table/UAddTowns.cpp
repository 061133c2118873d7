#include "UAddTowns.h"

#include "app/files/TextFiles.h"
#include "gui/CommandGuard.h"
#include "gui/dialogs/FileDialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <utility>

namespace {
const char* const textFileFilter
    = QT_TRANSLATE_NOOP("TAddTowns", "Текстовый файл (*.txt);;Все файлы (*)");

void refuseTooManyTowns(qsizetype count)
{
    if (count > TAddTowns::maxTownCount) {
        throw CommandError(TAddTowns::tr("Слишком много городов: %1. Можно задать не больше %2.")
                               .arg(count)
                               .arg(TAddTowns::maxTownCount));
    }
}
} // namespace

TAddTowns::TAddTowns(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_btnFromFile(m_texts.bind(
          new QPushButton(this), &QPushButton::setText, QT_TR_NOOP("Загрузить из файла")))
    , m_mmo4add(new QPlainTextEdit(this))
    , m_btnAddCity(m_texts.bind(new QPushButton(this), &QPushButton::setText, QT_TR_NOOP("Ок")))
    // The name stays as the form always had it, though the button reads «Отмена» and closes
    // the list unconfirmed: tests and the handler btnOkClick() know it by that name.
    , m_btnOk(m_texts.bind(new QPushButton(this), &QPushButton::setText, QT_TR_NOOP("Отмена")))
{
    setObjectName(QStringLiteral("AddTowns"));
    m_texts.bind(this, &TAddTowns::setWindowTitle, QT_TR_NOOP("Добавить..."));
    setAttribute(Qt::WA_QuitOnClose, false);
    createControls();
    connectSignals();
    // The designed size, unless a larger font needs more room for the buttons' texts.
    move(108, 185);
    resize(QSize(171, 252).expandedTo(minimumSizeHint()));
}

void TAddTowns::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_texts.retranslate();
    QWidget::changeEvent(event);
}

void TAddTowns::createControls()
{
    m_btnFromFile->setObjectName(QStringLiteral("btnFromFile"));
    m_mmo4add->setObjectName(QStringLiteral("mmo4add"));
    m_mmo4add->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Names hold no tabs, so Tab moves on, as in every other control.
    m_mmo4add->setTabChangesFocus(true);
    m_btnAddCity->setObjectName(QStringLiteral("btnAddCity"));
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    // Enter presses the focused button; outside a dialog Qt leaves that to Space alone.
    for (QPushButton* button : { m_btnFromFile, m_btnAddCity, m_btnOk })
        button->setAutoDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_btnFromFile);
    layout->addWidget(m_mmo4add, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnAddCity);
    buttons->addWidget(m_btnOk);
    layout->addLayout(buttons);

    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancel, &QShortcut::activated, m_btnOk, &QPushButton::click);

    setTabOrder(m_btnAddCity, m_mmo4add);
    setTabOrder(m_mmo4add, m_btnOk);
    setTabOrder(m_btnOk, m_btnFromFile);
}

void TAddTowns::connectSignals()
{
    connect(m_btnFromFile, &QPushButton::clicked, this, &TAddTowns::btnFromFileClick);
    connect(m_btnAddCity, &QPushButton::clicked, this, &TAddTowns::btnAddCityClick);
    connect(m_btnOk, &QPushButton::clicked, this, &TAddTowns::btnOkClick);
}

QStringList TAddTowns::townNames() const
{
    if (m_waitingNames)
        return *m_waitingNames;
    // The blocks' own text: toPlainText() would turn a no-break space into a blank and a line
    // separator into a line break.
    QStringList names;
    for (QTextBlock block = m_mmo4add->document()->begin(); block.isValid(); block = block.next())
        names.append(block.text());
    if (names.last().isEmpty())
        names.removeLast(); // a line break at the very end adds no town
    return names;
}

void TAddTowns::setConfirmEnabled(bool enabled) { m_btnAddCity->setEnabled(enabled); }

void TAddTowns::btnFromFileClick()
{
    runGuarded(this, [this] {
        const QString path = FileDialogs::instance().openFileName(this, tr(textFileFilter));
        if (path.isEmpty())
            return;
        const QStringList towns = TextFiles::readTownList(path);
        refuseTooManyTowns(towns.size());
        setTownNames(towns);
    });
}

void TAddTowns::setTownNames(const QStringList& names)
{
    if (names.size() > maxTownCount && !isVisible()) {
        m_waitingNames = names;
        return;
    }
    fillMemo(names);
}

void TAddTowns::showEvent(QShowEvent* event)
{
    if (m_waitingNames)
        fillMemo(*std::exchange(m_waitingNames, std::nullopt));
    QWidget::showEvent(event);
}

void TAddTowns::fillMemo(const QStringList& names)
{
    m_waitingNames.reset();
    // A last town with an empty name needs its own line break to survive the memo's rule.
    const bool endsEmpty = !names.isEmpty() && names.last().isEmpty();
    m_mmo4add->setPlainText(names.join(u'\n') + (endsEmpty ? QStringLiteral("\n") : QString()));
}

void TAddTowns::btnAddCityClick()
{
    runGuarded(this, [this] {
        if (!m_btnAddCity->isEnabled())
            return;
        const QStringList towns = townNames();
        refuseTooManyTowns(towns.size());
        emit townsConfirmed(towns);
        m_btnOk->click();
    });
}

void TAddTowns::btnOkClick() { hide(); }
