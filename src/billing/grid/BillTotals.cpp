/*
 * Works out a bill's money from the text in its grid cells: each line's gross, discounted amount
 * and tax, then the grid sums, then the bill's tax, heads, round-off and net. Line results are
 * written back as cell text and the sums read them from there, so a line must be calculated before
 * it is summed. BillTotals keeps the items total, tax and heads between calls; the items total
 * must be set before recompute, which settles the tax, then the formula heads, then the net. The
 * discount helpers write each line's percentage and have the bill recalculate that line.
 */
#include "billing/grid/BillTotals.h"

#include "billing/grid/BillLines.h"
#include "core/Utility.h"
#include "core/format/NumberFormat.h"

namespace drav {

namespace {

double cellNumber(const BillLines &lines, int row, const QString &key)
{
    // A column the grid lacks reads as 0, so a missing discount or tax percentage simply leaves
    // the amount unchanged.
    return lines.hasColumn(key) ? toNumber(lines.text(row, key)) : 0.0;
}

void setCell(BillLines &lines, int row, const QString &key, const QString &text)
{
    if (lines.hasColumn(key)) lines.setText(row, key, text);
}

const QString kRoundOffHead = QStringLiteral("RO");

} // namespace

QString calcLineAmounts(BillLines &lines, int row, bool writeAmount)
{
    const double taxPercent = cellNumber(lines, row, QStringLiteral("taxp"));
    const double discPercent = cellNumber(lines, row, QStringLiteral("discp"));
    const double addPercent = cellNumber(lines, row, QStringLiteral("addp"));
    const double rate = cellNumber(lines, row, QStringLiteral("rate"));
    const double qty = cellNumber(lines, row, QStringLiteral("qty"));
    QString result;
    if (lines.hasColumn(QStringLiteral("grossamt"))) {
        lines.setText(row, QStringLiteral("grossamt"), fmtMask(rate * qty, u"################0.00"));
        // The discount works on the gross amount as shown, so 0.125 less 10 % is .12, not .11.
        const double gross = cellNumber(lines, row, QStringLiteral("grossamt"));
        const double amount = ((100 - discPercent) * gross / 100) * ((addPercent + 100) / 100);
        result = fmtMask(amount, u"#########0.00");
        if (writeAmount) setCell(lines, row, QStringLiteral("amt"), result);
        if (lines.hasColumn(QStringLiteral("amtaftertax"))) {
            const double afterTax = roundTo(toNumber(result) * (taxPercent + 100) / 100, 2);
            lines.setText(row, QStringLiteral("amtaftertax"), plainNumber(afterTax));
        }
    }
    // The amount read as tax-inclusive: its taxable part and the tax in it. An included percentage of -100
    // or below has no taxable part; it is read as no tax inside rather than dividing by zero.
    const double amount = cellNumber(lines, row, QStringLiteral("amt"));
    double included = cellNumber(lines, row, QStringLiteral("ItemTaxperInclude"));
    if (included <= -100) included = 0;
    const double taxable = roundTo(amount * 100 / (included + 100), 2);
    // Taking the tax as the remainder makes both parts add up to the amount: 100 with 12 % inside
    // splits into 89.29 and 10.71.
    const double tax = roundTo(amount - taxable, 2);
    setCell(lines, row, QStringLiteral("ItemTaxableAmt"), plainNumber(taxable));
    setCell(lines, row, QStringLiteral("ItemTaxAmt"), plainNumber(tax));
    return result;
}

GridTotals sumGridLines(const BillLines &lines, bool roundItemsTotal)
{
    GridTotals t;
    const bool hasDisc = lines.hasColumn(QStringLiteral("discp"));
    for (int row = 1; row <= lines.rowCount(); ++row) {
        // A line whose amount is blank adds nothing to any sum, not even its quantity.
        if (lines.text(row, QStringLiteral("amt")).trimmed().isEmpty()) continue;
        const double gross = cellNumber(lines, row, QStringLiteral("grossamt"));
        t.itemsTotal += cellNumber(lines, row, QStringLiteral("amt"));
        t.quantity += cellNumber(lines, row, QStringLiteral("qty"));
        t.subTotal += gross;
        t.taxIncluded += cellNumber(lines, row, QStringLiteral("ItemTaxAmt"));
        // Each line's discount is rounded before it is added: a gross of 33.33 at 10 % adds 3.33.
        if (hasDisc) t.discount += roundTo(gross * cellNumber(lines, row, QStringLiteral("discp")) / 100, 2);
    }
    // Sums of two-decimal amounts carry binary noise; they are amounts, so they are kept to the paisa.
    t.itemsTotal = roundTo(t.itemsTotal, 2);
    t.subTotal = roundTo(t.subTotal, 2);
    t.discount = roundTo(t.discount, 2);
    t.taxIncluded = roundTo(t.taxIncluded, 2);
    t.quantity = roundTo(t.quantity, 6);
    // Rounding to a whole number comes last, on the cleaned two-decimal sum, so binary noise
    // cannot tip it.
    if (roundItemsTotal) t.itemsTotal = roundHalfEven(t.itemsTotal, 0);
    return t;
}

double sumLineTax(const BillLines &lines)
{
    double sum = 0;
    for (int row = 1; row <= lines.rowCount(); ++row) {
        if (lines.text(row, QStringLiteral("icode")).trimmed().isEmpty()) continue;
        // A line's tax is the difference of two cells: 211.68 after tax less 189.00 gives 22.68.
        sum += cellNumber(lines, row, QStringLiteral("amtaftertax")) -
               cellNumber(lines, row, QStringLiteral("amt"));
    }
    return roundTo(sum, 2);
}

TotalsHead *BillTotals::head(QStringView code)
{
    for (TotalsHead &h : m_heads)
        if (h.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0) return &h;
    return nullptr;
}

const TotalsHead *BillTotals::head(QStringView code) const
{
    return const_cast<BillTotals *>(this)->head(code);
}

// Adds up the names in braces, each taking the last sign before it. With items 1000, a DISC head
// of 50 and tax 95, "{XAMT}-{DISC}+{STAX}" gives 1045. XAMT and STAX are matched first, then the
// named values, then the head codes; a name found nowhere counts as 0.
double BillTotals::evalFormula(QStringView formula) const
{
    double total = 0;
    bool minus = false;
    bool inside = false;
    QString name;
    for (const QChar c : formula) {
        if (c == QLatin1Char('{')) {
            inside = true;
            // Clearing here drops blanks or other characters that stood between two terms.
            name.clear();
        } else if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            if (!inside) minus = c == QLatin1Char('-');
        } else if (c == QLatin1Char('}')) {
            inside = false;
            double value = 0;
            if (name == QLatin1String("XAMT"))
                value = m_itemsTotal;
            else if (name == QLatin1String("STAX"))
                value = m_taxAmount;
            else if (const auto named = m_namedValues.constFind(name); named != m_namedValues.constEnd())
                value = named.value();
            else if (const TotalsHead *h = head(name); h && !name.isEmpty())
                value = h->amount;
            total += minus ? -value : value;
            name.clear();
        } else {
            name += c;
        }
    }
    return total;
}

double BillTotals::headValue(const TotalsHead &h) const
{
    // A head without a formula keeps the amount it was given.
    if (h.formula.trimmed().isEmpty()) return h.amount;
    double value = evalFormula(h.formula);
    if (h.percent) {
        // For a percentage head the formula gives only the base: 1000 at 5 gives 50.
        value = value * h.percentValue / 100;
        if (h.roundOff) value = roundHalfEven(value, 0);
    }
    return value;
}

void BillTotals::updateTax(double lineTax)
{
    // Tax summed from the lines is kept to two decimals, while under staxFormula alone the passed
    // figure is taken as it is. Otherwise the tax is a percentage of the items total, so 5 on 1000
    // gives 50.
    if (m_flags.itemTax || m_flags.staxFormula)
        m_taxAmount = m_flags.itemTax ? roundTo(lineTax, 2) : lineTax;
    else
        m_taxAmount = m_taxPercent / 100 * m_itemsTotal;
    if (m_flags.roundTax) m_taxAmount = roundHalfEven(m_taxAmount, 0);
}

bool BillTotals::updateHeads()
{
    // One pass per head is enough for any chain of formulas; a pass more that still changes means a cycle.
    for (qsizetype pass = 0; pass <= m_heads.size(); ++pass) {
        bool changed = false;
        for (TotalsHead &h : m_heads) {
            // Text heads and heads without a formula are inputs here and are never overwritten. A
            // formula may name a head further down the list, which is why one pass may not settle
            // everything.
            if (h.type != QLatin1String("N") || h.formula.trimmed().isEmpty()) continue;
            const double value = headValue(h);
            if (value != h.amount) {
                h.amount = value;
                changed = true;
            }
        }
        if (!changed) return true;
    }
    return false;
}

double BillTotals::netOfHeads(bool withRoundOff) const
{
    double net = m_itemsTotal;
    for (const TotalsHead &h : m_heads) {
        if (h.type != QLatin1String("N")) continue;
        // The round-off head carries its own sign, so it is added as it stands, whatever its drCr
        // says, and only when asked for.
        if (h.code == kRoundOffHead) {
            if (withRoundOff) net += h.amount;
            continue;
        }
        if (h.drCr == QLatin1String("D"))
            net -= h.amount;
        else if (h.drCr == QLatin1String("C"))
            net += h.amount;
    }
    // The tax is not one of the heads, so it is added separately.
    return net + m_taxAmount;
}

BillTotals::NetResult BillTotals::updateNet()
{
    NetResult result;
    updateHeads();
    // The net is first taken without the round-off head, so that the round-off of an earlier
    // calculation does not enter the new one.
    double net = netOfHeads(false);
    if (m_flags.roundNet) {
        if (TotalsHead *ro = head(kRoundOffHead)) {
            // A net of 1045.37 gives a round-off of -0.37, and adding the heads again with it
            // gives 1045.
            ro->amount = roundTo(roundHalfEven(roundTo(net, 2), 0) - net, 2);
            net = netOfHeads(true);
        } else {
            result.missingRoundOffHead = true;
        }
    }
    m_net = roundTo(net, 6);
    return result;
}

BillTotals::NetResult BillTotals::recompute(double lineTax)
{
    // The tax must be settled first, because head formulas can refer to it as STAX.
    updateTax(lineTax);
    return updateNet();
}

QString BillTotals::amountAfterDiscountText() const
{
    // Without a DISC head the items total itself is shown.
    const TotalsHead *disc = head(u"DISC");
    return fmtMask(m_itemsTotal - (disc ? disc->amount : 0.0), u"###############0.00");
}

QString BillTotals::headText(const TotalsHead &h) const
{
    if (h.code == kRoundOffHead) return fmtMask(h.amount, u"###0.00");
    return plainNumber(h.amount);
}

QString BillTotals::taxText() const
{
    if (m_flags.itemTax && !m_flags.roundTax) return fmtMask(m_taxAmount, u"##########0.00");
    return plainNumber(m_taxAmount);
}

double amountBeforeDiscount(const BillLines &lines)
{
    double total = 0;
    // Lines without an item code are passed over, and the products are not rounded, so this can
    // differ slightly from the sum of the gross cells.
    for (int r = 1; r <= lines.rowCount(); ++r)
        if (!lines.text(r, QStringLiteral("icode")).trimmed().isEmpty())
            total += toNumber(lines.text(r, QStringLiteral("rate"))) *
                     toNumber(lines.text(r, QStringLiteral("qty")));
    return total;
}

// Shares a discount amount over the lines by their rate times quantity and stores each share as
// that line's percentage, replacing the one it had. An amount of 10 over three lines of 100 gives
// shares of 3.33, 3.33 and 3.34.
void spreadDiscount(BillLines &lines, double amount)
{
    if (!lines.hasColumn(QStringLiteral("discp"))) return;
    const double total = amountBeforeDiscount(lines);
    // The total divides each share below, so a bill worth nothing is left untouched.
    if (total <= 0) return;
    QList<std::pair<int, double>> bases; // line and its rate times quantity
    for (int r = 1; r <= lines.rowCount(); ++r) {
        if (lines.text(r, QStringLiteral("icode")).trimmed().isEmpty()) continue;
        const double base =
            toNumber(lines.text(r, QStringLiteral("rate"))) * toNumber(lines.text(r, QStringLiteral("qty")));
        // A line worth nothing (or less) keeps its discount and takes no share.
        if (base > 0) bases.append({r, base});
    }
    double left = amount;
    for (int i = 0; i < bases.size(); ++i) {
        const auto [row, base] = bases[i];
        // The last line takes whatever is left, so rounding of the earlier shares loses nothing of
        // the amount.
        const double share = i + 1 == bases.size() ? left : roundHalfEven(amount * base / total, 2);
        left -= share;
        lines.setText(row, QStringLiteral("discp"), plainNumber(share / base * 100));
        // Writing the percentage alone changes no amount; the recalculation brings the line and
        // the bill's totals up to date.
        lines.recalcRow(row);
    }
}

void setDiscountOnAllLines(BillLines &lines, double percent)
{
    if (!lines.hasColumn(QStringLiteral("discp"))) return;
    for (int r = 1; r <= lines.rowCount(); ++r) {
        // Lines without an item code, such as the empty last one, get no discount.
        if (lines.text(r, QStringLiteral("icode")).trimmed().isEmpty()) continue;
        lines.setText(r, QStringLiteral("discp"), plainNumber(percent));
        lines.recalcRow(r);
    }
}

} // namespace drav
