#pragma once

#include "billing/grid/BatchPick.h"
#include "billing/salebill/SaleHeadChecks.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace drav {

class Grid;

// "Choose Batches to enter" (frmBATCHWISE): the item's own batches above, the batches of other items of the
// same generic below. Enter (or a double click) on an own batch chooses it and closes; Space marks or unmarks
// it so several batches can be taken at once with OK (F5); any key on a substitute chooses it. A click on a
// caption sorts that list. An expired batch is refused with a message and the picker stays open.
class BatchPicker : public QDialog {
    Q_OBJECT
public:
    explicit BatchPicker(BatchPickRequest request, QWidget *parent = nullptr);

    // Own-grid columns that others read.
    enum OwnColumn {
        OwnBatch = 0,
        OwnQty = 3,
        OwnSno = 7,
        OwnExpiry = 8,
        OwnMrp = 10,
        OwnPanelRate = 11,
        OwnPartyBillNo = 12,
        OwnPurchaseSno = 14,
        OwnSelect = 15,
        OwnColumnCount = 21
    };
    enum SubColumn {
        SubCode = 0,
        SubBatch = 2,
        SubExpiry = 3,
        SubBalance = 4,
        SubPanelRate = 11,
        SubColumnCount = 15
    };

    Grid *ownGrid() const { return m_own; }
    Grid *substituteGrid() const { return m_subs; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool substitutesShown() const;

    // The batches chosen, in order; nothing after Cancel.
    const std::optional<QList<PickedBatch>> &result() const { return m_result; }

    // Sorts a list by one of its columns (numbers as numbers).
    void sortOwn(int col);
    void sortSubstitutes(int col);
    // Marks or unmarks an own line; false when it cannot be chosen (no stock, no batch, expired).
    bool toggleOwn(int gridRow);
    void chooseSubstitute(int gridRow);
    void confirm();

private:
    // Sizes the columns and the window to the screen.
    int room() const;
    static int gridFrame(const Grid *g);
    void fitColumns(Grid *g) const;
    void fitToScreen();
    void fillOwn();
    void fillSubstitutes();
    int ownIndexAt(int gridRow) const;

    BatchPickRequest m_request;
    BatchPickList m_list;
    QList<int> m_ownOrder; // list index of each own grid line
    QList<int> m_subOrder;
    QList<bool> m_marked; // by own list index
    QDate m_today;
    Grid *m_own = nullptr;
    Grid *m_subs = nullptr;
    QWidget *m_subFrame = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_activeGrid = 1;
    std::optional<QList<PickedBatch>> m_result;
};

// "Generic Item Balance" (frmGenericItemBal): the item's batches in stock (shaded) and its substitutes'.
// Enter, a double click or OK takes the current line; Esc or Cancel takes nothing.
class GenericBalancePicker : public QDialog {
    Q_OBJECT
public:
    explicit GenericBalancePicker(const QString &icode, QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The line taken; nothing after a cancel or on an empty list.
    const std::optional<GenericBalance> &chosen() const { return m_chosen; }
    void take();

private:
    QList<GenericBalance> m_lines;
    Grid *m_grid = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    std::optional<GenericBalance> m_chosen;
};

// Lets the checks open the picker (through the prompt service's modal door).
void installBatchPicker();

} // namespace drav
