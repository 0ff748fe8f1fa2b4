/*
 * Changes a whole bill at once, either by spreading one discount over its item lines or by scaling
 * its rates with a factor. Both write new figures into the grid cells, have each touched row's
 * amount worked out again and copied into its item line, and call updateTotals last because the
 * totals build on finished rows. Grid rows are numbered from 1, and a row counts only when its
 * item code cell is not blank.
 */
#include "purchase/bills/PurchaseBillAdjust.h"

#include "core/Utility.h"
#include "core/format/NumberFormat.h"
#include "purchase/bills/PurchaseBill.h"

namespace drav {

namespace {

const QString kIcode = QStringLiteral("icode");

double cellOf(const PurchaseBill &bill, int row, const QString &key)
{
    return bill.hasColumn(key) ? toNumber(bill.text(row, key)) : 0.0;
}

bool hasItem(const PurchaseBill &bill, int row)
{
    return bill.hasColumn(kIcode) && !bill.text(row, kIcode).trimmed().isEmpty();
}

double grossOf(const PurchaseBill &bill, int row)
{
    return cellOf(bill, row, QStringLiteral("rate")) * cellOf(bill, row, QStringLiteral("qty"));
}

// The line's amount again from its cells, and the line the save takes.
void refreshLine(PurchaseBill &bill, int row)
{
    bill.rowAmount(row, {}, true);
    // A row without an item line gets only its amount cell renewed. The copy must follow
    // rowAmount, or the line would keep the old amount.
    if (bill.findLine(row)) bill.updateLine(row);
}

} // namespace

double amountBeforeDiscount(const PurchaseBill &bill)
{
    double total = 0;
    for (int row = 1; row <= bill.rowCount(); ++row)
        if (hasItem(bill, row)) total += grossOf(bill, row);
    return total;
}

bool spreadBillDiscount(PurchaseBill &bill, double discount)
{
    const QString percentKey = QStringLiteral("discp");
    if (!bill.hasColumn(percentKey)) return false;
    // One filter for both passes: the last line that takes the remainder is one that gets a share.
    double total = 0;
    int last = 0;
    for (int row = 1; row <= bill.rowCount(); ++row) {
        if (!hasItem(bill, row) || grossOf(bill, row) <= 0) continue;
        total += grossOf(bill, row);
        last = row;
    }
    double given = 0;
    for (int row = 1; row <= last; ++row) {
        const double gross = grossOf(bill, row);
        if (!hasItem(bill, row) || gross <= 0) continue;
        double share = 0;
        if (row == last) {
            share = discount - given;
        } else {
            // A discount of 10 over three lines of 100 gives 3.33 and 3.33 here, and the last line
            // takes 10 - 6.66 = 3.34. A row gets here only with a positive gross, so total is
            // above zero.
            share = roundTo(gross / total * discount, 2);
            given += share;
        }
        // Up to 15 decimals are kept because a short percentage could not give the share back:
        // 3.33 on a gross of 70 is 4.757142...
        bill.setText(row, percentKey, plainNumber(roundTo(share * 100 / gross, 15)));
        if (bill.hasColumn(QStringLiteral("disc")))
            bill.setText(row, QStringLiteral("disc"), fmtMask(share, u"#####0.00"));
        refreshLine(bill, row);
    }
    bill.updateTotals();
    return true;
}

bool scaleBillAmounts(PurchaseBill &bill, const QString &operation, double factor)
{
    if (factor == 0) return false;
    const QString op = operation.trimmed().toUpper();
    const bool multiply = op == QLatin1String("MULTIPLY BY");
    const bool divide = op == QLatin1String("DIVIDE BY");
    const auto scaled = [&](double v) { return multiply ? v * factor : divide ? v / factor : v; };
    if (multiply || divide) {
        const QString rateKey = QStringLiteral("rate");
        for (int row = 1; row <= bill.rowCount(); ++row) {
            if (!hasItem(bill, row) || !bill.hasColumn(rateKey)) continue;
            // The new rate is stored with two decimals, so 10 divided by 3 becomes 3.33.
            bill.setText(row, rateKey, fmtMask(scaled(cellOf(bill, row, rateKey)), u"###########0.00"));
            // A typed discount amount scales with the rate, so the line keeps its discount share.
            if (bill.hasColumn(QStringLiteral("disc")) &&
                !bill.text(row, QStringLiteral("disc")).trimmed().isEmpty())
                bill.setText(row, QStringLiteral("disc"),
                             fmtMask(scaled(cellOf(bill, row, QStringLiteral("disc"))), u"###########0.00"));
            refreshLine(bill, row);
        }
        // Amount heads are scaled without rounding, and before updateTotals so that the net takes
        // in the new values.
        for (TotalsHead &h : bill.totals().heads())
            if (h.type == QLatin1String("N")) h.amount = scaled(h.amount);
    }
    bill.updateTotals();
    return true;
}

} // namespace drav
