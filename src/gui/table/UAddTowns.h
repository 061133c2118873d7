#pragma once

#include "formats/TableFile.h"
#include "gui/UiTexts.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QPushButton;

// The town list: one name per line, typed or loaded from a file. Confirming hands the names to
// the main window, which sizes and names its distance grid.
class TAddTowns : public QWidget {
    Q_OBJECT

public:
    // The table's own limit: a list the window could not size is refused here.
    static constexpr int maxTownCount = UZadacha::maxTableTowns;

    explicit TAddTowns(QWidget* parent = nullptr);

    // The memo's lines; a line break at the very end adds no town.
    QStringList townNames() const;
    // Puts the names in the memo, one per line, as a file of them would. More than maxTownCount
    // wait until the list is shown: a memo of 100 000 lines would cost the opening of a large
    // table a good part of its time, for a list that cannot be confirmed as it is.
    void setTownNames(const QStringList& names);
    void setConfirmEnabled(bool enabled);

signals:
    void townsConfirmed(const QStringList& names);

public slots:
    void btnFromFileClick();
    void btnAddCityClick();
    void btnOkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fillMemo(const QStringList& names);
    void createControls();
    void connectSignals();

    // Before the buttons, which it names.
    UiTexts m_texts { staticMetaObject };
    QPushButton* m_btnFromFile;
    QPlainTextEdit* m_mmo4add;
    QPushButton* m_btnAddCity;
    // «Отмена», whatever its name says (see the constructor).
    QPushButton* m_btnOk;
    // Names not yet in the memo (see setTownNames).
    std::optional<QStringList> m_waitingNames;
};
