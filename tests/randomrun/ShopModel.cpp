/*
 * Keeps stock and ledger balances by double entry from the bills, receipts and journals handed to
 * it. Each change goes through signed helpers: moveStock, postBill and postCash apply a bill with
 * sign 1 and take it back with -1, so editing or cancelling reverses earlier postings instead of
 * recomputing totals. The questions, such as what is owed, pending or open to refund, are worked
 * out afresh from the stored documents. Reversal relies on the bill passed in still carrying the
 * figures it was posted with.
 */
#include "ShopModel.h"

#include <cmath>

namespace drav::test::model {

namespace {

// Halves round away from zero: 4.125 becomes 4.13 and -4.125 becomes -4.13, so a reversed amount
// rounds to the same size.
double paise(double v)
{
    return std::round(v * 100) / 100;
}

bool isSaleKind(Kind k)
{
    return k == Kind::Sale || k == Kind::SaleReturn || k == Kind::Refund;
}

} // namespace

double Line::amount() const
{
    return paise(qty * rate);
}

QString tcOf(Kind kind)
{
    // Indexed by the enum's value, so the order here must match Kind; Refund, the last, gives
    // "ST".
    static const char *const codes[] = {"SA", "SR", "PU", "PR", "PC", "SZ", "ST"};
    return QString::fromLatin1(codes[int(kind)]);
}

double Bill::items() const
{
    // Lines are rounded before they are summed: two lines of 4.125 make 8.26, not 8.25.
    double total = 0;
    for (const Line &l : lines)
        total += l.amount();
    return paise(total);
}

double Bill::net() const
{
    return paise(items() - discount + charges);
}

double Bill::quantity() const
{
    double total = 0;
    for (const Line &l : lines)
        total += l.qty;
    return total;
}

int Bill::stockSign() const
{
    // An adjustment counts as incoming, so its issue of -3 lowers stock by 3.
    return kind == Kind::Sale || kind == Kind::PurchaseReturn ? -1 : 1;
}

QString Shop::batchKey(const QString &icode, const QString &batch)
{
    return icode.trimmed().toUpper() + QLatin1Char('/') + batch.trimmed().toUpper();
}

double Shop::batchStock(const QString &icode, const QString &batch) const
{
    return batches.value(batchKey(icode, batch));
}

bool Shop::stockHolds(const Bill *before, const Bill *after) const
{
    // Changes are netted per batch before any test. A sale of 5 edited to 8 gives +5 - 8 = -3,
    // which holds with 3 in stock and fails with 2.
    QMap<QString, double> change;
    for (const Bill *b : {before, after}) {
        if (!b || b->cancelled) continue;
        const int sign = b->stockSign() * (b == before ? -1 : 1);
        for (const Line &l : b->lines)
            if (l.challan.isEmpty()) change[batchKey(l.icode, l.batch)] += sign * l.qty;
    }
    // Only batches that the change lowers are tested, so one already below zero does not block a
    // bill that adds to it. The small margin absorbs floating-point residue.
    for (auto it = change.cbegin(); it != change.cend(); ++it)
        if (it.value() < 0 && batches.value(it.key()) + it.value() < -0.0005) return false;
    return true;
}

void Shop::book(const QString &ledger, double amount)
{
    ledgers[ledger.trimmed().toUpper()] += amount;
}

void Shop::moveStock(const Bill &bill, int sign)
{
    for (const Line &l : bill.lines) {
        if (!l.challan.isEmpty()) continue;
        const double q = sign * bill.stockSign() * l.qty;
        batches[batchKey(l.icode, l.batch)] += q;
        items[l.icode.trimmed().toUpper()] += q;
    }
}

// The bill's own voucher: the party against sales or purchases, sides by the kind, a sale's freight on its
// own ledger; a sale's part payment rides in it unless a receipt of its own carries it.
void Shop::postBill(const Bill &bill, int sign)
{
    // The postings sum to zero. A sale with items of 100 and freight of 5 puts 105 on the party,
    // -100 on sales and -5 on freight; a part payment of 40 in the voucher then leaves the party
    // at 65.
    const double net = sign * bill.net();
    switch (bill.kind) {
    case Kind::Sale:
        book(bill.party, net);
        book(kSales, -net + sign * bill.charges);
        book(kFreight, -sign * bill.charges);
        if (bill.partPayment > 0 && bill.ownReceipt.isEmpty()) {
            book(bill.party, -sign * bill.partPayment);
            book(bill.partPaidInto, sign * bill.partPayment);
        }
        break;
    case Kind::SaleReturn:
    case Kind::Refund:
        book(bill.party, -net);
        book(kSales, net - sign * bill.charges);
        book(kFreight, sign * bill.charges);
        break;
    case Kind::Purchase:
        book(kPurchases, net);
        book(bill.party, -net);
        break;
    case Kind::PurchaseReturn:
        book(bill.party, net);
        book(kPurchases, -net);
        break;
    case Kind::Challan: // goods on approval: no books until a purchase takes them
    case Kind::Adjustment:
        break;
    }
}

// A purchase paid in cash: the party paid from the cash, or on a return the cash paid back by the party.
void Shop::postCash(const Bill &bill, int sign)
{
    if (isSaleKind(bill.kind) || !bill.cash) return;
    // A cash purchase of 100 takes 100 from cash and puts 100 on the party, offsetting the -100
    // from postBill.
    const double net = sign * bill.net() * (bill.kind == Kind::Purchase ? 1 : -1);
    book(kCash, -net);
    book(bill.party, net);
}

void Shop::add(const Bill &bill)
{
    moveStock(bill, 1);
    postBill(bill, 1);
    postCash(bill, 1);
    bills.insert(bill.key(), bill);
}

// `before` must match what was posted, since its figures are what is taken back; any difference
// would stay in the balances.
void Shop::edit(const Bill &before, const Bill &after)
{
    moveStock(before, -1);
    postBill(before, -1);
    postCash(before, -1);
    moveStock(after, 1);
    postBill(after, 1);
    postCash(after, 1);
    bills.insert(after.key(), after);
}

void Shop::closeUpTo(const QDateTime &cutoff)
{
    for (auto it = bills.begin(); it != bills.end();) {
        // A bill dated exactly at the cutoff stays.
        if (it->date >= cutoff) {
            ++it;
        } else if (it->kind == Kind::Sale && !it->cash) {
            it->closed = true;
            ++it;
        } else {
            it = bills.erase(it);
        }
    }
}

void Shop::takeOver(const Bill &purchase)
{
    add(purchase);
    for (const QString &no : purchase.challans)
        bills[tcOf(Kind::Challan) + QLatin1Char('/') + no].takenBy = purchase.no;
}

void Shop::release(const Bill &purchase)
{
    for (const QString &no : purchase.challans) {
        // find() rather than operator[], so a challan already gone from the map is not created
        // again as an empty bill. One that another purchase holds keeps its mark.
        const auto it = bills.find(tcOf(Kind::Challan) + QLatin1Char('/') + no);
        if (it != bills.end() && it->takenBy == purchase.no) it->takenBy.clear();
    }
}

// A cancelled bill moves no stock and leaves the books; what was paid for it (its receipts, a purchase's
// cash voucher) stays paid.
void Shop::cancel(const QString &key)
{
    Bill &b = bills[key];
    moveStock(b, -1);
    postBill(b, -1);
    // Tells remove() that stock and voucher are already reversed.
    b.cancelled = true;
    release(b);
}

// A deleted bill goes with all it posted, a purchase's cash voucher included; receipts stay.
void Shop::remove(const QString &key)
{
    // Taken out by value, because the bill's figures are still needed for the reversals below.
    const Bill b = bills.take(key);
    release(b);
    if (!b.cancelled) {
        moveStock(b, -1);
        postBill(b, -1);
    }
    // Outside the test above because cancel() leaves the cash voucher standing, so it is still to
    // be reversed here.
    postCash(b, -1);
}

void Shop::receive(const Receipt &receipt)
{
    book(receipt.paidInto, receipt.amount);
    book(receipt.party, -receipt.amount);
    receipts.insert(receipt.rectno, receipt);
}

void Shop::cancelReceipt(const QString &rectno)
{
    Receipt &r = receipts[rectno];
    book(r.paidInto, -r.amount);
    book(r.party, r.amount);
    // The receipt stays in the map; the flag keeps it out of owed() and laterReceiptThan().
    r.cancelled = true;
}

void Shop::post(const Journal &journal)
{
    book(journal.debit, journal.amount);
    book(journal.credit, -journal.amount);
    journals.insert(journal.tc + QLatin1Char('/') + journal.vcode, journal);
}

void Shop::removeJournal(const QString &key)
{
    const Journal j = journals.take(key);
    book(j.debit, -j.amount);
    book(j.credit, j.amount);
}

bool Shop::laterReceiptThan(const QDateTime &date) const
{
    for (const Receipt &r : receipts)
        if (!r.cancelled && !r.balancePayment && !r.counter && r.amount > 0 && date.secsTo(r.date) > 300)
            return true;
    return false;
}

bool Shop::takenOver(const Bill &bill) const
{
    if (!bill.takenBy.isEmpty()) return true;
    if (bill.kind != Kind::Sale) return false;
    for (const Bill &b : bills)
        if ((b.kind == Kind::Refund || b.kind == Kind::SaleReturn) && !b.cancelled && b.against == bill.no)
            return true;
    return false;
}

double Shop::openToRefund(const Bill &sale, const QString &icode, const QString &batch) const
{
    const QString key = batchKey(icode, batch);
    // Lines of the same batch add up: 10 sold, 3 refunded and 2 returned leave 5.
    double open = 0;
    for (const Line &l : sale.lines)
        if (batchKey(l.icode, l.batch) == key) open += l.qty;
    for (const Bill &b : bills)
        if ((b.kind == Kind::Refund || b.kind == Kind::SaleReturn) && !b.cancelled && b.against == sale.no)
            for (const Line &l : b.lines)
                if (batchKey(l.icode, l.batch) == key) open -= l.qty;
    return open;
}

double Shop::pending(const Order &order, const QString &icode) const
{
    // The order's item keys must be in upper case for this lookup to find them; an item not
    // ordered starts at zero.
    double left = order.items.value(icode.toUpper());
    const bool indent = order.tc == QLatin1String("SO");
    for (const Bill &b : bills)
        if (b.kind == (indent ? Kind::Sale : Kind::Purchase) && !b.cancelled && !b.closed)
            for (const Line &l : b.lines)
                if ((indent ? l.indent : l.order) == order.no && l.icode.toUpper() == icode.toUpper())
                    left -= l.qty;
    return left;
}

double Shop::held(const QString &patno, const QString &icode, const QString &batch) const
{
    const QString key = batchKey(icode, batch);
    double held = 0;
    for (const Bill &b : bills)
        if (b.patno == patno && !b.cancelled && !b.closed &&
            (b.kind == Kind::Sale || b.kind == Kind::SaleReturn))
            for (const Line &l : b.lines)
                if (batchKey(l.icode, l.batch) == key) held += b.kind == Kind::Sale ? l.qty : -l.qty;
    return held;
}

bool Shop::received(const Order &order) const
{
    for (auto it = order.items.cbegin(); it != order.items.cend(); ++it)
        if (pending(order, it.key()) < it.value() - 0.0005) return true;
    return false;
}

double Shop::owed(const Bill &bill) const
{
    // A part payment with its own receipt is left to the loop below, or it would be subtracted
    // twice. Net 105, 40 paid in the voucher and a receipt of 25 leave 40.
    double owed = bill.net() - (bill.ownReceipt.isEmpty() ? bill.partPayment : 0);
    for (const Receipt &r : receipts)
        if (!r.cancelled && r.billNo == bill.no) owed -= r.amount;
    return paise(owed);
}

double Shop::voucherDebits(const Bill &bill)
{
    // The same condition as in postBill. For a net of 105 and a part payment of 40, the party's
    // 105 and the 40 paid in are both debits, 145 in all.
    const bool partInVoucher = bill.kind == Kind::Sale && bill.partPayment > 0 && bill.ownReceipt.isEmpty();
    return paise(bill.net() + (partInVoucher ? bill.partPayment : 0));
}

} // namespace drav::test::model
