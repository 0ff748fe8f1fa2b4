#pragma once

#include "admin/tools/CancelStatusUpdate.h"

#include <QWidget>

class QPushButton;

namespace drav {

class DateBox;
class Grid;

// "Update Cancellation Status" (frmupdatebillcancel): lists the cancelled sale bills of a period; the user
// marks some or all and passes their cancellation on to the accounting product's vouchers, all together or
// none. Each Show starts a fresh list without marks.
class UpdateCancelStatusForm : public QWidget {
    Q_OBJECT
public:
    explicit UpdateCancelStatusForm(QWidget *parent = nullptr);

    enum Column { DateCol, BillNoCol, PatientCol, MarkCol, ColumnCount };

    void showBills();
    void selectAll();
    void toggleMark(int row);
    void updateSelected();

    DateBox *fromDate() const { return m_from; }
    DateBox *toDate() const { return m_to; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *selectAllButton() const { return m_selectAll; }
    QPushButton *updateButton() const { return m_update; }
    Grid *grid() const { return m_grid; }

private:
    void loadGrid();

    DateBox *m_from = nullptr;
    DateBox *m_to = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_update = nullptr;
    Grid *m_grid = nullptr;
    QList<CancelledBill> m_bills; // the rows shown, in grid order
};

} // namespace drav
