/*
 * A separate window where the user types or loads town names, one per line, and confirms them.
 * Confirming emits townsConfirmed with the lines and then hides the window. Loading from a file
 * replaces the memo's text. Both paths throw CommandError inside runGuarded when there are more
 * than maxTownCount names. The owner can switch the confirm button off with setConfirmEnabled.
 */
#include "UAddTowns.h"

#include "CommandGuard.h"
#include "FileDialogs.h"
#include "TextFiles.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace {
const QString textFileFilter = QStringLiteral("Текстовый файл (*.txt)");

void refuseTooManyTowns(qsizetype count)
{
    // Exactly maxTownCount names are allowed; one more throws.
    if (count > TAddTowns::maxTownCount) {
        throw CommandError(QStringLiteral("Слишком много городов: %1. Можно задать не больше %2.")
                               .arg(count)
                               .arg(TAddTowns::maxTownCount));
    }
}
} // namespace

TAddTowns::TAddTowns(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_btnFromFile(new QPushButton(QStringLiteral("Загрузить из файла"), this))
    , m_mmo4add(new QPlainTextEdit(this))
    , m_btnAddCity(new QPushButton(QStringLiteral("Ок"), this))
    , m_btnOk(new QPushButton(QStringLiteral("Отмена"), this))
{
    setObjectName(QStringLiteral("AddTowns"));
    setWindowTitle(QStringLiteral("Добавить..."));
    // This window being open does not keep the application running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Designed as 171 x 252 with its frame; Qt sizes the inside.
    setGeometry(108, 185, 163, 218);
    createControls();
    connectSignals();
}

void TAddTowns::createControls()
{
    m_btnFromFile->setObjectName(QStringLiteral("btnFromFile"));
    m_btnFromFile->setGeometry(8, 8, 137, 25);
    m_mmo4add->setObjectName(QStringLiteral("mmo4add"));
    m_mmo4add->setGeometry(10, 40, 135, 129);
    m_mmo4add->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_btnAddCity->setObjectName(QStringLiteral("btnAddCity"));
    m_btnAddCity->setGeometry(10, 176, 63, 25);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setGeometry(80, 176, 67, 25);

    // Tab goes from the confirm button to the memo, then to the other button, then to the file
    // button.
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
    // The blocks' own text: toPlainText() would turn a no-break space into a blank and a line
    // separator into a line break.
    QStringList names;
    for (QTextBlock block = m_mmo4add->document()->begin(); block.isValid(); block = block.next())
        names.append(block.text());
    // A document always has at least one block, so last() exists. An empty memo gives one empty
    // block and therefore no names.
    if (names.last().isEmpty())
        names.removeLast(); // a line break at the very end adds no town
    return names;
}

void TAddTowns::setConfirmEnabled(bool enabled) { m_btnAddCity->setEnabled(enabled); }

void TAddTowns::btnFromFileClick()
{
    runGuarded(this, [this] {
        const QString path
            = FileDialogs::instance().openFileName(this, QStringLiteral("/"), textFileFilter);
        // An empty path means the dialog was cancelled; the memo is left as it was.
        if (path.isEmpty())
            return;
        const QStringList towns = TextFiles::readTownList(path);
        // The count is checked before the memo is replaced, so a list that is too long leaves the
        // old text in place.
        refuseTooManyTowns(towns.size());
        setTownNames(towns);
    });
}

void TAddTowns::setTownNames(const QStringList& names)
{
    // A last town with an empty name needs its own line break to survive the memo's rule.
    const bool endsEmpty = !names.isEmpty() && names.last().isEmpty();
    m_mmo4add->setPlainText(names.join(u'\n') + (endsEmpty ? QStringLiteral("\n") : QString()));
}

void TAddTowns::btnAddCityClick()
{
    runGuarded(this, [this] {
        // No towns are sent while confirming is switched off, that is, while the main window runs
        // a search.
        if (!m_btnAddCity->isEnabled())
            return;
        const QStringList towns = townNames();
        refuseTooManyTowns(towns.size());
        emit townsConfirmed(towns);
        // The other button hides the window, so confirming also closes it.
        m_btnOk->click();
    });
}

void TAddTowns::btnOkClick() { hide(); }
