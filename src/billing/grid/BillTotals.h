#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace drav {

class BillLines;

// One bill head as the totals see it: its definition and its amount and percentage as numbers. The form
// shows them in its boxes and writes what the user types back here.
struct TotalsHead {
    QString code;    // trimmed, in capitals
    QString type;    // "N" an amount, "C" a text head (no amount)
    QString drCr;    // "C" adds to the net, "D" takes from it, anything else neither
    QString formula; // "{XAMT}-{DISC}", may be empty
    bool percent = false;
    bool roundOff = false; // a percentage amount is rounded to a whole number
    double amount = 0;
    double percentValue = 0;
    QString name;        // the caption beside the head's boxes
    QString voucherCode; // the ledger the head's amount is posted to
    QString whenHook;    // named hooks of the head's box, found through the form's hook table
    QString validHook;
};

// The sums of the grid's lines below the grid.
struct GridTotals {
    double itemsTotal = 0; // sum of the line amounts, whole when the bill rounds its gross total
    double subTotal = 0;   // sum of the gross amounts
    double discount = 0;   // sum of the line discounts
    double taxIncluded = 0;
    double quantity = 0;
};

// The arithmetic of one line: gross amount, line amount, amount after tax and the split of a tax-inclusive
// amount, written back into the line's cells. Answers the line amount as two-decimal text (empty when the
// grid has no gross-amount column). With writeAmount clear the amount cell keeps its text.
QString calcLineAmounts(BillLines &lines, int row, bool writeAmount = true);
// The line sums; a line whose amount cell is blank counts nowhere.
GridTotals sumGridLines(const BillLines &lines, bool roundItemsTotal);
// The tax of the item lines: amount after tax less amount, over the lines that name an item.
double sumLineTax(const BillLines &lines);
// Rate times quantity over the lines that name an item: what a bill discount is spread over.
double amountBeforeDiscount(const BillLines &lines);
// Spreads a discount amount over the item lines in proportion to rate times quantity, the last such line
// taking what rounding leaves, as each line's discount percentage; each line is recomputed. Nothing
// happens without a discount column or without an amount to spread over.
void spreadDiscount(BillLines &lines, double amount);
// One discount percentage on every line that names an item, each line recomputed (Ctrl+F8 of the bills).
void setDiscountOnAllLines(BillLines &lines, double percent);

// The bill's heads, sales tax and net amount. Formula heads are worked out in their dependency order until
// no amount changes, then the net once from the settled amounts, so the net never holds a stale head.
class BillTotals {
public:
    struct Flags {
        bool roundNet = false;    // the round-off head "RO" makes the net whole
        bool itemTax = true;      // the sales tax is the sum of the lines' tax
        bool roundTax = false;    // the sales tax is rounded to a whole amount
        bool staxFormula = false; // the head master has a formula for "STAX" (tax still from the lines)
    };

    void setFlags(const Flags &flags) { m_flags = flags; }
    const Flags &flags() const { return m_flags; }

    void setHeads(const QList<TotalsHead> &heads) { m_heads = heads; }
    QList<TotalsHead> &heads() { return m_heads; }
    const QList<TotalsHead> &heads() const { return m_heads; }
    // The head of that code (compared ignoring case), or null.
    TotalsHead *head(QStringView code);
    const TotalsHead *head(QStringView code) const;

    void setItemsTotal(double total) { m_itemsTotal = total; }
    double itemsTotal() const { return m_itemsTotal; }
    void setTaxPercent(double percent) { m_taxPercent = percent; }
    double taxPercent() const { return m_taxPercent; }
    void setTaxAmount(double amount) { m_taxAmount = amount; }
    double taxAmount() const { return m_taxAmount; }
    double net() const { return m_net; }
    // Further names a formula may use beside "XAMT" and "STAX" (a purchase's "EXCISE", "CESS", "TRANSALE",
    // "XQTY"), matched exactly as written and before the heads.
    void setNamedValue(const QString &name, double value) { m_namedValues.insert(name, value); }

    // A head formula's value: terms in braces added or taken away by the last sign outside braces; "XAMT"
    // and "STAX" exactly as written, any other name a head's amount (none adds nothing).
    double evalFormula(QStringView formula) const;
    // A formula head's amount from its formula (and percentage); other heads keep theirs.
    double headValue(const TotalsHead &head) const;

    // The sales tax from the lines' tax sum, the percentage box or the items total.
    void updateTax(double lineTax);
    // Formula heads until settled; answers false when they did not settle (a cycle), leaving the last pass.
    bool updateHeads();
    struct NetResult {
        bool missingRoundOffHead = false; // rounding asked for but the bill has no "RO" head
    };
    // Heads, then the net: the items total with the heads' amounts by their side, the tax, and the round-off.
    NetResult updateNet();
    // Everything after a change of the lines: tax, heads, net.
    NetResult recompute(double lineTax);

    // The amount after the discount head as the screen shows it ("950." for a whole amount).
    QString amountAfterDiscountText() const;
    // The text an amount box shows for a head: the round-off as ".5"/"-.4", other heads as plain numbers.
    QString headText(const TotalsHead &head) const;
    // The tax box's text: two decimals with item-wise tax, else a plain number.
    QString taxText() const;

private:
    double netOfHeads(bool withRoundOff) const;

    Flags m_flags;
    QList<TotalsHead> m_heads;
    double m_itemsTotal = 0;
    double m_taxPercent = 0;
    double m_taxAmount = 0;
    double m_net = 0;
    QHash<QString, double> m_namedValues;
};

} // namespace drav
