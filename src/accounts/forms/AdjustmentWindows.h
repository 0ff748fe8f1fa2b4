#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class Grid;

// "Adjustments" (frmbilladjst): one account's receipts beside its bills, each bill with the open balance of
// its reference; Enter or a double-click on a line opens its voucher. It only reads.
class AdjustmentsWindow : public QWidget {
    Q_OBJECT
public:
    explicit AdjustmentsWindow(QWidget *parent = nullptr);

    // Shows the account's lines.
    void showAccount(const QString &acode, const QString &name);
    void refresh();
    // The account pick list on the typed code; false when it is left.
    bool chooseAccount();

    QLineEdit *accountBox() const { return m_account; }
    QLabel *nameLabel() const { return m_name; }
    Grid *receipts() const { return m_receipts; }
    Grid *bills() const { return m_bills; }
    QRadioButton *byDate() const { return m_byDate; }

private:
    void setUpGrids();
    void openLine(Grid *grid, int vcodeCol, int tcCol);

    QLineEdit *m_account = nullptr;   // "tacode"
    QLabel *m_name = nullptr;         // "Lbname"
    QRadioButton *m_byRef = nullptr;  // "ordbillno"
    QRadioButton *m_byDate = nullptr; // "orddate"
    QPushButton *m_refresh = nullptr; // "cmdrefr"
    QPushButton *m_ok = nullptr;      // "Command1"
    Grid *m_receipts = nullptr;       // "MSHFlexGrid1"
    Grid *m_bills = nullptr;          // "MSHFlexGrid2"
};

// "VocherError" (Impvouch): the vouchers a transfer could not post, one row each; Enter or a double-click
// opens a journal voucher's form. Nothing fills it yet, so it shows its empty list.
class VoucherErrorWindow : public QWidget {
    Q_OBJECT
public:
    explicit VoucherErrorWindow(QWidget *parent = nullptr);
    Grid *grid() const { return m_grid; }

private:
    Grid *m_grid = nullptr; // "MSHFlexGrid1"
};

// The account pick list, then the adjustments window on the chosen account; nothing when the list is left.
AdjustmentsWindow *openAdjustments();

} // namespace drav
