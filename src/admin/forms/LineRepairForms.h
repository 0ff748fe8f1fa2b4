#pragma once

#include "admin/maintenance/LineRepairs.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace drav {

class Connection;
class DateBox;
class Grid;

// "Remove Items from Transaction" (frmRemoveTransactionItem): the item rows whose item has no master row.
// Enter or a double-click marks a row, or on the code the whole run of that code; the marked rows or all of
// them are deleted after a question.
class RemoveTransactionItemForm : public QWidget {
    Q_OBJECT
public:
    enum Column {
        CodeCol,
        DescCol,
        BillCol,
        DateCol,
        RateCol,
        QtyCol,
        AmtCol,
        TcNameCol,
        TcCol,
        MarkCol,
        Cols
    };

    explicit RemoveTransactionItemForm(Connection &conn, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    QPushButton *deleteSelectedButton() const { return m_deleteSelected; }
    QPushButton *deleteAllButton() const { return m_deleteAll; }
    void selectDeselect();
    void deleteSelected();
    void deleteAll();
    bool isMarked(int row) const;

private:
    void loadData();
    void setMark(int row, bool marked);
    bool hasData() const;

    Connection &m_conn;
    Grid *m_grid = nullptr;
    QPushButton *m_deleteSelected = nullptr;
    QPushButton *m_deleteAll = nullptr;
    QList<OrphanLine> m_lines; // row r of the grid shows m_lines[r - 2]
};

// "Update Gross Total in Bills" (frmupdateGrossTotalinBill): fills the empty gross amounts of the sale and
// sale-return bills of a period.
class GrossTotalForm : public QWidget {
    Q_OBJECT
public:
    explicit GrossTotalForm(Connection &conn, QWidget *parent = nullptr);
    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    QPushButton *updateButton() const { return m_update; }
    QLabel *status() const { return m_status; }
    void updateBills();

private:
    Connection &m_conn;
    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QPushButton *m_update = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace drav
