#pragma once

#include "stock/BillItemRow.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;

namespace drav {

class Grid;

// "Import Items from Cancelled Bill" (frmcimpancelledBill): the user picks a cancelled sale bill, sees its
// item rows as they were before the cancellation, marks some or all and confirms; the marked rows come back
// in `coll`, in grid order. The caller shows it modally and reads `coll` (empty: nothing to import).
// Reads only.
class CancelledBillSelectForm : public QDialog {
    Q_OBJECT
public:
    explicit CancelledBillSelectForm(QWidget *parent = nullptr);

    enum Column {
        Icode,
        Name,
        Batch,
        Expiry,
        RPack,
        Packing,
        Qty,
        Rate,
        Discp,
        Amount,
        Taxp,
        AmtAfterTax,
        Mark,
        ColumnCount
    };

    // The statement that last loaded the grid.
    QString query;
    // The marked rows, filled when the user confirms.
    QList<BillItemRow> coll;
    // Single selection: a double click, or a key in the grid, confirms at once.
    bool singleSelection = false;

    QLineEdit *billNoBox() const { return m_billNo; }
    QPushButton *showButton() const { return m_show; }
    QPushButton *selectAllButton() const { return m_selectAll; }
    QPushButton *unselectAllButton() const { return m_unselectAll; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    Grid *grid() const { return m_grid; }

    void showBill();
    void toggleMark(int row);
    void markAll(bool marked);
    void confirm();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildGrid();
    void loadGrid();
    bool checkBillNo();
    BillItemRow rowRecord(int row) const;

    QLineEdit *m_billNo = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_unselectAll = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    Grid *m_grid = nullptr;
};

} // namespace drav
