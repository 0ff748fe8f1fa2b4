#pragma once

#include "reports/stock/StockReports.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class DateBox;
class Grid;

// "Stock In Hand Report" (frmStockInHandReport): the stock of every item as on a date in its three units,
// with the order, show choice, valuation method, salts, companies and advance fields of its panels; item-wise
// with group or grand totals, a group-wise summary (a double-click opens the group) or one group's items.
class StockInHandForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    // oneGroup: the group of the one-group report (kind 3); asOn: its date.
    explicit StockInHandForm(StockReportKind kind, const QString &oneGroup = {}, const QDate &asOn = {},
                             QWidget *parent = nullptr);

    void show1();
    void reset();
    void PrintReport(QList<int> &options) override;
    void openRow(int row);

    StockReportKind kind() const { return m_kind; }
    Grid *grid() const { return m_grid; }
    DateBox *dateBox() const { return m_date; }
    QLineEdit *groupBox() const { return m_group; }
    QRadioButton *orderOption(StockOrder order) const { return m_order.value(int(order)); }
    QRadioButton *showOption(StockShow show) const { return m_show.value(int(show)); }
    QRadioButton *methodOption(StockRateMethod m) const { return m_method.value(int(m)); }
    QGroupBox *advancePanel() const { return m_advance; }
    QGroupBox *widthPanel() const { return m_widths; }
    QLineEdit *widthBox(const QString &name) const { return m_widthBoxes.value(name); }
    QCheckBox *advanceField(const QString &name) const { return m_fields.value(name); }
    QPushButton *showButton() const { return m_showButton; }
    const StockInHandShown &shown() const { return m_shown; }
    // The codes chosen with the Select buttons.
    QStringList &chosenSalts() { return m_salts; }
    QStringList &chosenCompanies() { return m_companies; }
    QRadioButton *selectedSalts() const { return m_selSalt; }
    QRadioButton *selectedCompanies() const { return m_selCompany; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The options frame ("Frame2") with the advanced options beside it (m_advance).
    QGroupBox *buildOptions();
    // The advanced options (valuation, what is shown, salt and company), hidden until Advance; answers its
    // controls that lock while a report is shown.
    QList<QWidget *> buildAdvance();
    void buildWidthPanels();
    void layoutGrid();
    void fillGrid(const QList<StockGridRow> &rows);
    void setOptionsEnabled(bool on);
    StockOrder order() const;
    StockShow showChoice() const;
    StockRateMethod method() const;
    void choose(bool salts);

    StockReportKind m_kind;
    QString m_oneGroup;
    QDate m_oneGroupDate;
    DateBox *m_date = nullptr;
    QLineEdit *m_group = nullptr;
    QHash<int, QRadioButton *> m_order;
    QHash<int, QRadioButton *> m_show;
    QHash<int, QRadioButton *> m_method;
    QRadioButton *m_allSalt = nullptr;
    QRadioButton *m_selSalt = nullptr;
    QRadioButton *m_allCompany = nullptr;
    QRadioButton *m_selCompany = nullptr;
    QList<QWidget *> m_lockable;
    QGroupBox *m_advance = nullptr;
    QGroupBox *m_widths = nullptr;
    QGroupBox *m_groupWidths = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes;
    QHash<QString, QCheckBox *> m_fields;
    QLabel *m_showLabel = nullptr;
    QPushButton *m_showButton = nullptr;
    Grid *m_grid = nullptr;
    VunPrintFrame *m_print = nullptr;
    QStringList m_salts;
    QStringList m_companies;
    StockInHandShown m_shown;
    QList<StockGridRow> m_rows;
};

// Opens the report as a window of the main window's kind (kind 3 with its group and date).
void showStockInHand(StockReportKind kind, const QString &group = {}, const QDate &asOn = {});
// Where the report windows open; installed by the program.
void setStockWindowShower(std::function<void(QWidget *)> shower);
// Shows a stock report window there (on its own until a shower is installed).
void showStockWindow(QWidget *window);
// Before an item's stock report asks which item: on a database without items says there is nothing to show
// (and where items are made) and answers false.
bool itemsToShow();

} // namespace drav

namespace drav {
class Shell;
// "Stock in hand", "Stock in hand (Group Wise)" and "Stock Valuation" of the inventory reports.
void registerStockCommands(Shell &window);
// The item ledger window a double-click on an item row opens (code, name, from, to).
void openItemLedger(const QString &icode, const QString &name, const QDate &from, const QDate &to);
} // namespace drav
