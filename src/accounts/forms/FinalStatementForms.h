#pragma once

#include "accounts/statements/BalanceSheet.h"
#include "accounts/statements/TradingAccount.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class Grid;
class NumberBox;

enum class StatementKind { Trading = 1, ProfitLoss = 2, BalanceSheet = 3 };

// A two-sided statement: "Trading Account" (Tacc), "Profit & Loss " (plform) or "Balance Sheet" (bsheet):
// the debit side (assets) in `pgrid`, the credit side (liabilities) in `sgrid`, each side's total below.
// Enter or a double click on a ledger line opens its ledger; on a balance sheet line, the ledgers of its
// group. Print and Preview write both sides as text lines, row beside row.
class StatementForm : public QWidget {
    Q_OBJECT
public:
    enum Column { LabelCol = 0, AmountCol = 1, CodeCol = 2, SgrpCol = 3, PreviousCol = 4 };

    StatementForm(StatementKind kind, const StatementOptions &options, bool showPrevious = false,
                  bool interchange = false, QWidget *parent = nullptr);

    Grid *debitGrid() const { return m_debitGrid; }
    Grid *creditGrid() const { return m_creditGrid; }
    QLineEdit *debitTotal() const { return m_debitTotal; }
    QLineEdit *creditTotal() const { return m_creditTotal; }
    // The trading account's gross result (trading account only).
    double gps() const { return m_trading.gps; }
    ColumnReport report() const;
    void drillDown(Grid *grid);
    void print(bool preview);
    // The trading account's chart: every ledger and the gross line, in the order of their names.
    void showGraph();

protected:
    // The options are kept for the next opening however the window is left.
    void closeEvent(QCloseEvent *event) override;

private:
    void fillSide(Grid *grid, const StatementSide &side);
    void fillBalanceSheet(Grid *grid, const QList<BalanceSheetLine> &lines, double total);

    StatementKind m_kind;
    StatementOptions m_options;
    bool m_showPrevious = false;
    bool m_interchange = false;
    TradingAccount m_trading;
    StatementSide m_debit, m_credit;
    QString m_title;
    Grid *m_debitGrid = nullptr;
    Grid *m_creditGrid = nullptr;
    QLineEdit *m_debitTotal = nullptr;
    QLineEdit *m_creditTotal = nullptr;
};

// The options of the final statements (tacform): the as-on date, the closing and opening stock methods,
// previous balances, the interchange of debtors and creditors (balance sheet), and with F5 the specified
// stock values. Preview checks the books first and opens one more statement window each time.
class StatementOptionsForm : public QWidget {
    Q_OBJECT
public:
    explicit StatementOptionsForm(StatementKind kind, QWidget *parent = nullptr);

    // Checks and opens the statement; the window opened, or null after a message.
    StatementForm *preview();
    StatementOptions options() const;

    DateBox *dateBox() const { return m_date; }
    QComboBox *closingMethod() const { return m_closing; }
    QGroupBox *stockFrame() const { return m_stockFrame; }
    NumberBox *specifiedClosing() const { return m_closingStock; }

    // Where the statement windows show (the main window's area when the program installs it).
    static void setWindowShower(std::function<void(QWidget *window)> shower);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    StatementKind m_kind;
    DateBox *m_date = nullptr;
    QComboBox *m_closing = nullptr;
    QComboBox *m_opening = nullptr;
    QCheckBox *m_previous = nullptr;
    QCheckBox *m_interchange = nullptr;
    QGroupBox *m_stockFrame = nullptr;
    NumberBox *m_openingStock = nullptr;
    NumberBox *m_closingStock = nullptr;
};

} // namespace drav
