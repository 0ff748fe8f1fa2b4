#pragma once

#include "reports/stock/ConsigneeStock.h"
#include "reports/stock/OpeningStock.h"
#include "ui/printframe/VunPrintFrame.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

class DateBox;
class Grid;
class Shell;

// What an opener of the older stock in hand list sets.
struct StockListOpen {
    QString consigneeName; // ANAME
    bool showZero = false;
    QString account; // acode: a party's quantities instead of the stock
    bool bySaleAccount = false;
    bool groupMode = false;
    QString group;
    bool consignee = false;
};

// "Stock In Hand" (sihand), the older list: each item's balance in up to three units and its group, for
// the stock, a group and the groups below it, a party or what a consignee holds. Row 1 sorts by the
// column, an item row opens its ledger (the consignee's in consignee mode); F5 shows the print widths.
class StockListForm : public QWidget, public PrintTarget {
    Q_OBJECT
public:
    explicit StockListForm(const StockListOpen &open, QWidget *parent = nullptr);
    void revise();
    void applyRange();
    void activateRow();
    void tune();
    void PrintReport(QList<int> &options) override;

    Grid *grid() const { return m_grid; }
    QCheckBox *zeroBox() const { return m_zero; }
    DateBox *rangeBox() const { return m_range; }
    QLabel *heading() const { return m_heading; }
    QLabel *totalLabel() const { return m_total; }
    QPushButton *tuneButton() const { return m_tune; }
    QGroupBox *widthFrame() const { return m_widths; }
    const ItemListRequest &request() const { return m_request; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void writeHeading(const QString &date);

    StockListOpen m_open;
    ItemListRequest m_request;
    QLabel *m_heading = nullptr;
    QCheckBox *m_zero = nullptr;
    DateBox *m_range = nullptr;
    QLabel *m_asOnLabel = nullptr;
    QPushButton *m_tune = nullptr;
    Grid *m_grid = nullptr;
    QLabel *m_total = nullptr;
    QGroupBox *m_widths = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes;
    VunPrintFrame *m_print = nullptr;
    StockListShown m_shown;
    QDate m_asOn;
};

// "Consigne Ledger" (showconledger): one item's stock at a consignee over a range, with the opening, the
// running and the closing balance; Enter or a double-click opens a line's bill; F5 shows the print widths.
class ConsigneeLedgerForm : public QWidget {
    Q_OBJECT
public:
    ConsigneeLedgerForm(const QString &icode, const QString &itemName, const QString &consignee,
                        const QString &consigneeName, const QDate &from, const QDate &to,
                        QWidget *parent = nullptr);
    void load(const QDate &from, const QDate &to);
    void recalculate();
    void print(bool preview);

    Grid *grid() const { return m_grid; }
    DateBox *fromBox() const { return m_fromBox; }
    DateBox *toBox() const { return m_toBox; }
    QLabel *openingLabel() const { return m_opening; }
    QLabel *closingLabel() const { return m_closing; }
    QPushButton *recalcButton() const { return m_recalc; }
    const ConsigneeLedger &ledger() const { return m_ledger; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_itemName;
    QString m_consigneeName;
    ConsigneeLedger m_ledger;
    Grid *m_grid = nullptr;
    DateBox *m_fromBox = nullptr;
    DateBox *m_toBox = nullptr;
    QPushButton *m_recalc = nullptr;
    QLabel *m_opening = nullptr;
    QLabel *m_closing = nullptr;
    QLabel *m_fromDateLabel = nullptr;
    QLabel *m_toDateLabel = nullptr;
    QGroupBox *m_widths = nullptr;
    QHash<QString, QLineEdit *> m_widthBoxes;
    int m_decimals = 2;
};

// "Opening Stock Valuation", "Stock In Hand (List)", "Consigne Ledger" and "Fast/Slow Moving Items" of the
// inventory reports.
void registerOlderStockCommands(Shell &window);

} // namespace drav
