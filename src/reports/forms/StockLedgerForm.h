#pragma once

#include "reports/stock/ItemLedger.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QHash>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class Grid;
class Shell;

// "Item Ledger" (iledger): the stock ledger of one item with its opening, running and closing balance. The
// range frame ("Range") recalculates for other dates, F3 limits the lines to ticked transaction codes of the
// item's rows, F5 shows the print widths, Enter or a double-click on a line opens its document.
class ItemLedgerForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    ItemLedgerForm(const ItemLedgerQuery &query, const QString &name, QWidget *parent = nullptr);

    // Loads the ledger of the query (after "No data found" an empty one) and fills the grid.
    void load(const ItemLedgerQuery &query);
    void recalculate();
    void selectTypes();
    void openCurrentDocument();
    void PrintReport(QList<int> &options) override;

    const ItemLedger &ledger() const { return m_ledger; }
    Grid *grid() const { return m_grid; }
    DateBox *fromBox() const { return m_fromBox; }
    DateBox *toBox() const { return m_toBox; }
    QPushButton *recalcButton() const { return m_recalc; }
    QGroupBox *rangeFrame() const { return m_range; }
    QLabel *openingLabel() const { return m_opening; }
    QLabel *closingLabel() const { return m_closing; }
    QLabel *ledgerLabel() const { return m_ledgerName; }
    QLabel *godownLabel() const { return m_godownName; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillGrid();
    QString qtyText(double value, bool showZero) const;

    ItemLedgerQuery m_query;
    ItemLedger m_ledger;
    QString m_name;
    Grid *m_grid = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_opening = nullptr;
    QLabel *m_closing = nullptr;
    QLabel *m_fromLabel = nullptr;
    QLabel *m_toLabel = nullptr;
    QLabel *m_ledgerName = nullptr;
    QLabel *m_godownName = nullptr;
    QLabel *m_rangeLink = nullptr;
    QGroupBox *m_range = nullptr;
    DateBox *m_fromBox = nullptr;
    DateBox *m_toBox = nullptr;
    QPushButton *m_recalc = nullptr;
    QGroupBox *m_widths = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes;
    VunPrintFrame *m_print = nullptr;
};

// Opens an item's ledger where the stock windows open. An invalid from date is the financial-year start
// (or 01/01/1900 without one), an invalid to date 01/01/2099.
ItemLedgerForm *showItemLedger(ItemLedgerQuery query, const QString &name = {});

// The menu's "Stock Ledger" (an item pick list first) and "&Stock movement Reports" (the item summary),
// "Stock Movement", "Reorder Level Report", the stock reports' ledger opener and the named window "iledger"
// the bills open.
void registerStockLedgerCommands(Shell &window);

} // namespace drav
