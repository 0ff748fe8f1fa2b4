#pragma once

#include "billing/grid/BillGridEngine.h"
#include "core/picklist/LookupCore.h"
#include "purchase/bills/PurchaseSetup.h"
#include "stock/BillItemRow.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <functional>
#include <optional>
#include <utility>

namespace drav {

// How a line of the purchase grid stands; the form paints its colours from this, never the other way.
enum class PurchaseRowState { Normal, Free, Deleted };

// One item line kept beside its grid row: what the bill saves.
struct PurchaseLine {
    BillItemRow item;
    double keyedQty = 0; // the quantity as last copied from the grid, before the free quantity is added
};

// The header values stamped into every line before the lines are saved.
struct PurchaseStamp {
    QString billNo;
    QString partyCode;
    QDate billDate;
    QString accountCode; // the purchase account of the bill
    QString narration;
    QString voucherType;   // empty when none was chosen
    QString mark;          // "Y" or "N"; empty counts as "Y"
    double taxPercent = 0; // the bill's tax percentage, used when the tax is not item-wise
};

// The amounts under the grid, as the form shows them.
struct PurchaseFigures {
    double itemsTotal = 0;       // sum of the line amounts (whole when the gross total is rounded)
    double xamt = 0;             // the base of the heads' formulas
    double discountTotal = 0;    // from the lines' discount percentages
    double beforeDiscount = 0;   // sum of rate x quantity
    double quantity = 0;         // with the free quantities
    QString amountAfterDiscount; // "tamt"
    QString taxAmount;           // "tstaxamt"
    double net = 0;
};

// A group's line in the discount calculator: the amount bought in the group and what a percentage gives.
struct GroupDiscountLine {
    QString group; // in capitals; empty for the items without a group
    double amount = 0;
    double percent = 0;
    double discount() const { return amount * percent / 100; }
};

// The newest rate paid to the party for an item on a bill of the same code ("Last Purchase Rates").
struct LastPurchaseRate {
    QString billNo; // empty when the party has no such bill
    double rate = 0;
};

// How a purchase bill is chosen from a list when a batch does not name one: the form tells the user why
// (`why`), then opens the list; the bill number chosen, empty when none.
using PurchaseBillChoice = std::function<QString(const QString &why, const LookupRequest &list)>;

// An amount of the bill as its boxes show it, the same whether worked out or loaded: two decimals, a
// leading zero ("405.00", "0.24").
QString purchaseAmountText(double amount);
// A rate as the grid shows it: two decimals at least, up to four when it has them ("1.80", "1.125").
QString purchaseRateText(double rate);

// The purchase or purchase-return bill being keyed: its columns over the grid model, the line arithmetic
// (rate less discount, add percentage, rate less excise), the totals, the discount head, the sales tax, the
// heads' formulas and the round-off, and the item lines that the save stamps and writes.
class PurchaseBill : public BillGridEngine {
public:
    PurchaseBill(GridModel &model, const PurchaseFormType &type, const PurchaseSettings &settings,
                 QList<TotalsHead> heads, CellHookTable hooks = {});

    const PurchaseFormType &type() const { return m_type; }
    const PurchaseSettings &settings() const { return m_settings; }

    // Line arithmetic of the row, the totals and the net.
    void recalcRow(int row) override;
    // The row's amount as two-decimal text; `editedKey` is the column just left (empty for none). The amount
    // cell is written when `writeAmount` is set; the amount with tax whenever the grid has that column.
    QString rowAmount(int row, const QString &editedKey, bool writeAmount);
    // After a cell is left: blank numbers "0", the discount amount worked out when blank or 0, the amount.
    void completeRow(int row, const QString &editedKey);
    // The row's rates in the grid's form (`purchaseRateText`).
    void tidyRates(int row);
    // The totals, the discount head, the sales tax and the net. Answers false when the net is to be
    // rounded and the bill has no round-off head (the caller says so).
    bool updateTotals();
    const PurchaseFigures &figures() const { return m_figures; }

    // The boxes outside the grid that the totals read.
    void setTaxPercent(double percent) { m_taxPercent = percent; }
    double taxPercent() const { return m_taxPercent; }
    void setExcise(double excise, double cess)
    {
        m_excise = excise;
        m_cess = cess;
    }

    // The excise duty amount as the box shows it when entered: quantity x rate when the duty is on "QTY"
    // (packets with "syimclexqty"), otherwise the rate's percentage of the "EXAMT" head's formula or of the
    // items' amounts.
    QString exciseDutyText(const QString &dutyOn, double rate);

    // A formula's value ("{XAMT}-{DISC}"), with the purchase's names.
    double evalFormula(const QString &formula);
    // A head's value from its formula and percentage ("{XQTY}" alone counts the quantity a hundredfold);
    // nothing for a head without formula, which keeps what was typed.
    std::optional<double> headFromFormula(const QString &code);

    // Item lines, keyed by grid row, in the order they were first copied.
    PurchaseLine &lineOf(int row);
    const PurchaseLine *findLine(int row) const;
    void dropLine(int row);
    QList<int> lineRows() const { return m_lineOrder; }
    void clearLines();
    // Copies the grid row into its line (the serial number cell is renumbered after it is read).
    void updateLine(int row);
    // Stamps every line with the bill's header before saving.
    void stampLines(const PurchaseStamp &stamp);
    // Empties the row (numbers "0"), marks it deleted, drops its line and recomputes.
    void deleteEntry(int row);

    PurchaseRowState rowState(int row) const { return m_rowStates.value(row, PurchaseRowState::Normal); }
    void setRowState(int row, PurchaseRowState state);
    void clearRowStates() { m_rowStates.clear(); }

    // The lines' amounts by item group (compared in capitals), the group-less line first.
    QList<GroupDiscountLine> groupAmounts() const;

    // The item check leaves the last rate paid for the item here; the form takes it to show it.
    void setLastRate(const LastPurchaseRate &rate) { m_lastRate = rate; }
    std::optional<LastPurchaseRate> takeLastRate() { return std::exchange(m_lastRate, std::nullopt); }

    // The form's way of choosing a purchase bill for a batch (see PurchaseBillChoice).
    void setBillChoice(PurchaseBillChoice choose) { m_billChoice = std::move(choose); }
    const PurchaseBillChoice &billChoice() const { return m_billChoice; }

private:
    double cell(int row, const QString &key) const;
    double excisePerUnit(int row) const;

    PurchaseFormType m_type;
    PurchaseSettings m_settings;
    PurchaseFigures m_figures;
    double m_taxPercent = 0;
    double m_excise = 0;
    double m_cess = 0;
    QHash<int, PurchaseLine> m_lines;
    QList<int> m_lineOrder;
    QHash<int, PurchaseRowState> m_rowStates;
    std::optional<LastPurchaseRate> m_lastRate;
    PurchaseBillChoice m_billChoice;
};

} // namespace drav
