#pragma once

#include "accounts/vouchers/BillAdjustment.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class Grid;
class NumberBox;

// "Bill Wise Adjustment Form" (frmbilladjust): splits one amount over the party's open references, an
// on-account row or new references. It writes nothing; the caller posts one line per row with a share.
// `okForm` is false at every show and true only after OK with the whole amount adjusted; Cancel, Esc and the
// close box all cancel.
class BillAdjustmentForm : public QDialog {
    Q_OBJECT
public:
    explicit BillAdjustmentForm(const AdjustRequest &request, QWidget *parent = nullptr);

    // Rebuilds the list from the database (Refresh): shares typed since are dropped.
    void loadData();
    bool okForm() const { return m_okForm; }
    QList<RefShare> shares() const { return sharesOf(m_rows); }
    const QList<AdjustRow> &rows() const { return m_rows; }

    Grid *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancelBtn; }
    QPushButton *onAccountButton() const { return m_onAccount; }
    QPushButton *newRefButton() const { return m_newRef; }
    QLabel *adjustedLabel() const { return m_adjusted; }
    QLabel *balanceLabel() const { return m_balance; }

    void tryOk();
    void addOnAccount();
    void addNewReference();
    void showReferenceDetails();
    // F8 ("DN") and F9 ("CN"): a new note for the party and supplier, in a modal window; F11 and F12 the same
    // against the reference of the current row (`refNo`), which the note's party line settles. The list is
    // read again afterwards. Needs the right to create vouchers.
    void openNote(TxCode tc, const QString &refNo = {});

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillGrid();
    void writeRow(int index);
    void updateTotals();
    void editCell(int keyAscii);
    bool commitCell(int row, int col, QWidget *editor);
    void addRow(const AdjustRow &row, int focusCol);

    AdjustRequest m_request;
    QList<AdjustRow> m_rows;
    bool m_okForm = false;
    Grid *m_grid = nullptr;             // "MSHFlexGrid1"
    QLineEdit *m_refEdit = nullptr;     // "Text1"
    NumberBox *m_amountEdit = nullptr;  // "zqTxtedt"
    QLabel *m_total = nullptr;          // "ltotamt"
    QLabel *m_adjusted = nullptr;       // "Ladjustamt"
    QLabel *m_balance = nullptr;        // "lblbalance"
    QPushButton *m_refresh = nullptr;   // "cmdRefresh"
    QPushButton *m_cancelBtn = nullptr; // "cmdcancel"
    QPushButton *m_newRef = nullptr;    // "advance"
    QPushButton *m_onAccount = nullptr; // "Addonacc"
    QPushButton *m_ok = nullptr;        // "okbt"
};

// "Adjustment Details" (frmrefdetails): every posting line of the party under one reference.
class ReferenceDetailsDialog : public QDialog {
    Q_OBJECT
public:
    ReferenceDetailsDialog(const QString &acode, const QString &refNo, QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }

private:
    Grid *m_grid = nullptr; // "MSHFlexGrid1"
};

// Shows the adjustment through the prompt service: the confirmed shares, or nothing when cancelled.
std::optional<QList<RefShare>> showBillAdjust(const AdjustRequest &request, QWidget *parent = nullptr);

} // namespace drav
