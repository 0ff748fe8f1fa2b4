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
    bool SingleSel = false;

    QLineEdit *billNoBox() const { return m_txtBillNo; }
    QPushButton *showButton() const { return m_cmdShow; }
    QPushButton *selectAllButton() const { return m_cmdSelAll; }
    QPushButton *unselectAllButton() const { return m_cmdUnselAll; }
    QPushButton *okButton() const { return m_cmdOk; }
    QPushButton *cancelButton() const { return m_cmdCancel; }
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

    QLineEdit *m_txtBillNo = nullptr;
    QPushButton *m_cmdShow = nullptr;
    QPushButton *m_cmdSelAll = nullptr;
    QPushButton *m_cmdUnselAll = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    Grid *m_grid = nullptr;
};

} // namespace drav
