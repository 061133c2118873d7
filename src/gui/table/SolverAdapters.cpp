#include "SolverAdapters.h"

#include "DistanceTableModel.h"
#include "RunSession.h"

#include <QApplication>
#include <QMessageBox>

GridReader::GridReader(const DistanceTableModel& table, QWidget* noticeParent, Notice notice)
    : m_table(table)
    , m_noticeParent(noticeParent)
    , m_notice(notice)
{
}

int GridReader::townCount() const { return m_table.townCount(); }

std::string GridReader::cellText(int from, int to) const
{
    return m_table.cellText(from - 1, to - 1).toStdString();
}

const UZadacha::TableCells* GridReader::cells() const { return &m_table.cells(); }

void GridReader::emptyCellsReplaced() const
{
    m_foundEmptyCells = true;
    if (m_notice == Notice::AtOnce)
        showNotice(RunSession::emptyCellsNotice());
}

void GridReader::showNotice(const QString& text) const
{
    QMessageBox notice(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
        QMessageBox::Ok, m_noticeParent);
    notice.setObjectName(QStringLiteral("emptyCellsNotice"));
    notice.exec();
}
