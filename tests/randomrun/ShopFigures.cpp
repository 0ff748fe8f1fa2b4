/*
 * Reads the shop's figures from the database and sets them against the model, giving one line of
 * text for each disagreement and an empty list when both agree. Most checks turn a query into a
 * map from key to number with `figures` and hand it to `differences`, which goes over the keys of
 * both sides. Keys from the database are trimmed and put in upper case, so the model's keys have
 * to be in upper case too. The checks leave the model as it is; finalChecks goes over the whole
 * run with the single checks and adds counts of documents.
 */
#include "RandomShop.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "stock/ItemQueries.h"

#include <QSet>
#include <cmath>

namespace drav::test {

using model::Bill;
using model::Kind;

namespace {

// Half of the last decimal place compared, two places for money and three for quantities: the
// rounding noise of summed doubles passes, while a true difference of 0.01 or 0.001 is reported.
constexpr double kHalfPaisa = 0.005;
constexpr double kHalfGram = 0.0005;

// Takes a query of a key and a value, or of a two-part key and a value: a row of I1, B2 and 5
// becomes "I1/B2" with 5.
QMap<QString, double> figures(Connection &c, const QString &sql)
{
    QMap<QString, double> out;
    SqlResult q = c.run(sql);
    while (q.next()) {
        QString key = toText(q.value(0)).trimmed().toUpper();
        int value = 1;
        if (q.record().count() == 3) {
            key += QLatin1Char('/') + toText(q.value(1)).trimmed().toUpper();
            value = 2;
        }
        // Added, not set, so rows whose keys differ only in case or outer spaces count together. A
        // new key starts at 0.
        out[key] += toNumber(q.value(value));
    }
    return out;
}

// Every key of either side whose figures differ, "what KEY: program P, model M".
QStringList differences(const QString &what, const QMap<QString, double> &program,
                        const QMap<QString, double> &model, double tolerance)
{
    // Keys of both sides are needed, since a row may be missing from either. A missing key reads
    // as 0, so a ledger with no voucher lines agrees with a model balance of 0, but not with one
    // of 20.
    QSet<QString> keys;
    for (auto it = program.cbegin(); it != program.cend(); ++it)
        keys.insert(it.key());
    for (auto it = model.cbegin(); it != model.cend(); ++it)
        keys.insert(it.key());
    // A set has no fixed order; sorting makes the same differences read the same in each report.
    QStringList sorted(keys.cbegin(), keys.cend());
    sorted.sort();
    QStringList out;
    for (const QString &k : sorted)
        if (std::abs(program.value(k) - model.value(k)) > tolerance)
            out << QStringLiteral("%1 %2: program %3, model %4")
                       .arg(what, k)
                       .arg(program.value(k), 0, 'f', 3)
                       .arg(model.value(k), 0, 'f', 3);
    return out;
}

} // namespace

QStringList RandomShop::compareFigures()
{
    return compareFiguresOn(conn());
}

QStringList RandomShop::compareFiguresOn(Connection &c)
{
    QStringList out;
    // The balance kept on the ledger and the sum of its voucher lines are both held against the
    // same model figure, so the report shows which of the two went wrong. Debits count as
    // positive: debits of 100 and credits of 150 make -50.
    out << differences(QStringLiteral("ledger balance"),
                       figures(c, QStringLiteral("select code, balance from CLIENT")), m_shop.ledgers,
                       kHalfPaisa);
    out << differences(QStringLiteral("ledger voucher lines"),
                       figures(c, QStringLiteral("select acode, sum(case when drcr = 'D' then amt else -amt "
                                                 "end) from accounts group by acode")),
                       m_shop.ledgers, kHalfPaisa);
    out << differences(QStringLiteral("item stock"),
                       figures(c, QStringLiteral("select code, balance from item")), m_shop.items, kHalfGram);
    out << differences(QStringLiteral("batch stock kept"),
                       figures(c, QStringLiteral("select icode, Batchno, qty from item_Batch_Detail")),
                       m_shop.batches, kHalfGram);
    // Each batch as a reader of one batch finds it from the bills' rows.
    QMap<QString, double> read;
    // The key is cut at its first slash only, so a batch name with a slash in it stays whole. Only
    // the model's batches are read here; a batch the model doesn't know shows up in the kept stock
    // above.
    for (auto it = m_shop.batches.cbegin(); it != m_shop.batches.cend(); ++it)
        read.insert(it.key(), getItemQtySum(it.key().section(QLatin1Char('/'), 0, 0),
                                            it.key().section(QLatin1Char('/'), 1), {}, false, &c));
    out << differences(QStringLiteral("batch stock read"), read, m_shop.batches, kHalfGram);
    return out;
}

QStringList RandomShop::compareBill(const QString &key)
{
    const QString tc = key.section(QLatin1Char('/'), 0, 0);
    const QString no = key.section(QLatin1Char('/'), 1);
    const auto it = m_shop.bills.constFind(key);
    SqlResult q =
        conn().run(QStringLiteral("select ramt, totqty, coalesce(CancelBill, 0), coalesce(discamt, 0), "
                                  "coalesce(partpaymentAmount, 0), OrgRamt from bill where billno = ? and "
                                  "tc = ?"),
                   {no, tc});
    const bool stored = q.next();
    // A bill the model no longer holds was deleted, and then a missing row is the right answer.
    if (it == m_shop.bills.constEnd())
        return stored ? QStringList{QStringLiteral("bill %1: deleted, but its row stands").arg(key)}
                      : QStringList{};
    if (!stored) return {QStringLiteral("bill %1: its row is gone").arg(key)};
    const Bill &b = *it;
    QStringList out;
    const auto expect = [&](const char *what, double program, double model, double tolerance) {
        if (std::abs(program - model) > tolerance)
            out << QStringLiteral("bill %1 %2: program %3, model %4")
                       .arg(key, QString::fromLatin1(what))
                       .arg(program, 0, 'f', 3)
                       .arg(model, 0, 'f', 3);
    };
    // Cancelling empties the row's figures but keeps the old net beside them: a cancelled bill of
    // 250 must show a net of 0 and 250 as its net before cancellation.
    const double live = b.cancelled ? 0 : 1;
    expect("net", toNumber(q.value(0)), live * b.net(), kHalfPaisa);
    // A challan and an adjustment have no books and no quantity on their row.
    const bool challan = b.kind == Kind::Challan || b.kind == Kind::Adjustment;
    // The counter's save of an open bill leaves the row's total quantity as the bill was first saved.
    if (!challan && !b.counterSaved)
        expect("total quantity", toNumber(q.value(1)), live * b.quantity(), kHalfGram);
    // With a tolerance of 0 the flag has to match exactly.
    expect("cancelled", toNumber(q.value(2)), b.cancelled ? 1 : 0, 0);
    expect("discount", toNumber(q.value(3)), live * b.discount, kHalfPaisa);
    // Not multiplied by `live`: a cancelled sale's part payment is expected just as the model
    // holds it.
    if (b.kind == Kind::Sale) expect("part payment", toNumber(q.value(4)), b.partPayment, kHalfPaisa);
    if (b.cancelled) expect("net before cancellation", toNumber(q.value(5)), b.net(), kHalfPaisa);
    // The row's values have been used by now; the read is ended before `debits` runs its own
    // queries on this connection.
    q.finish();
    const auto debits = [&](const QString &code) {
        SqlResult d =
            conn().run(QStringLiteral("select coalesce(sum(amt), 0) from accounts where billno = ? and "
                                      "tc = ? and drcr = 'D'"),
                       {no, code});
        return d.next() ? toNumber(d.value(0)) : 0.0;
    };
    if (!challan) expect("voucher debits", debits(tc), live * model::Shop::voucherDebits(b), kHalfPaisa);
    if (b.kind == Kind::Purchase || b.kind == Kind::PurchaseReturn) {
        // The payment of a cash purchase is a voucher of its own under the bill's number, and so
        // is the money back for a cash purchase return. On credit the sum must be 0. `live` is not
        // applied, so the full net is expected after a cancellation too.
        const QString cashTc = b.kind == Kind::Purchase ? QStringLiteral("CP") : QStringLiteral("CR");
        expect("cash voucher debits", debits(cashTc), b.cash ? b.net() : 0, kHalfPaisa);
    }
    return out;
}

QStringList RandomShop::compareReceipt(const QString &rectno)
{
    const model::Receipt r = m_shop.receipts.value(rectno);
    SqlResult q = conn().run(
        QStringLiteral("select amt, coalesce(iscanceled, 0) from drav_Payment where rectno = ?"), {rectno});
    // A cancelled receipt keeps its row, so a missing row is a fault either way.
    if (!q.next()) return {QStringLiteral("receipt %1: its row is missing").arg(rectno)};
    QStringList out;
    // Once cancelled the row must hold 0 and the flag. The text still gives the model's first
    // amount, so a cancelled receipt of 80 reads "model 80.00 cancelled".
    if (std::abs(toNumber(q.value(0)) - (r.cancelled ? 0 : r.amount)) > kHalfPaisa ||
        (toNumber(q.value(1)) == 1) != r.cancelled)
        out << QStringLiteral("receipt %1: program %2%3, model %4%5")
                   .arg(rectno)
                   .arg(toNumber(q.value(0)), 0, 'f', 2)
                   .arg(toNumber(q.value(1)) == 1 ? " cancelled" : "")
                   .arg(r.amount, 0, 'f', 2)
                   .arg(r.cancelled ? " cancelled" : "");
    return out;
}

// Every challan a purchase took over stands as it was taken: not cancelled, pointing at the purchase, with
// its amount and quantity.
QStringList RandomShop::compareTakenOver()
{
    // Challans still to be found, by number. Each one met in the query is taken out, and what is
    // left at the end has lost its row.
    QMap<QString, Bill> taken;
    for (const Bill &b : std::as_const(m_shop.bills))
        if (b.kind == Kind::Challan && !b.takenBy.isEmpty()) taken.insert(b.no.toUpper(), b);
    if (taken.isEmpty()) return {};
    QStringList out;
    // One query reads the challans together. The quantity is summed from their lines, because the
    // challan's own row does not carry it.
    SqlResult q = conn().run(QStringLiteral(
        "select b.billno, coalesce(b.CancelBill, 0), b.OURBILLNO, b.ramt, (select "
        "coalesce(sum(t.qty), 0) from billtr t where t.billno = b.billno and t.tc = b.tc) from bill "
        "b where b.tc = 'PC'"));
    while (q.next()) {
        const QString no = toText(q.value(0)).trimmed().toUpper();
        const auto it = taken.constFind(no);
        if (it == taken.constEnd()) continue;
        const Bill &b = *it;
        // The amount is held against the items' total rather than the net that compareBill uses.
        if (toNumber(q.value(1)) != 0 ||
            toText(q.value(2)).trimmed().compare(b.takenBy, Qt::CaseInsensitive) != 0 ||
            std::abs(toNumber(q.value(3)) - b.items()) > kHalfPaisa ||
            std::abs(toNumber(q.value(4)) - b.quantity()) > kHalfGram)
            out << QStringLiteral(
                       "challan %1 taken into purchase %2 changed: cancelled %3, taken by \"%4\", amount "
                       "%5 (model %6), quantity %7 (model %8)")
                       .arg(b.no, b.takenBy)
                       .arg(toNumber(q.value(1)))
                       .arg(toText(q.value(2)).trimmed())
                       .arg(toNumber(q.value(3)), 0, 'f', 2)
                       .arg(b.items(), 0, 'f', 2)
                       .arg(toNumber(q.value(4)), 0, 'f', 3)
                       .arg(b.quantity(), 0, 'f', 3);
        // Comes after the text is built, because `b` refers to the entry removed here.
        taken.remove(no);
    }
    for (const Bill &b : std::as_const(taken))
        out << QStringLiteral("challan %1 taken into purchase %2: its row is gone").arg(b.no, b.takenBy);
    return out;
}

// Every voucher's debits equal its credits.
QStringList RandomShop::compareVouchers()
{
    QStringList out;
    // A ledger's opening posted by Close Data stands alone; the openings together balance.
    SqlResult q = conn().run(QStringLiteral(
        "select vcode, tc, sum(case when drcr = 'D' then amt else 0 end), sum(case when drcr = 'C' then amt "
        "else 0 end) from accounts where tc <> 'OP' group by vcode, tc union all select 'OPENINGS', 'OP', "
        "coalesce(sum(case when drcr = 'D' then amt else 0 end), 0), coalesce(sum(case when drcr = 'C' then "
        "amt else 0 end), 0) from accounts where tc = 'OP'"));
    while (q.next())
        if (std::abs(toNumber(q.value(2)) - toNumber(q.value(3))) > kHalfPaisa)
            out << QStringLiteral("voucher %1 %2: debits %3, credits %4")
                       .arg(toText(q.value(1)).trimmed(), toText(q.value(0)).trimmed())
                       .arg(toNumber(q.value(2)), 0, 'f', 2)
                       .arg(toNumber(q.value(3)), 0, 'f', 2);
    return out;
}

// What each bill has received by its receipts' lines equals the receipts taken against it, and no standing
// bill has received more than it owes.
QStringList RandomShop::compareReceived()
{
    // A cancelled receipt counts for nothing: after receipts of 100 and 50 with the second
    // cancelled, the bill's lines must sum to 100.
    QMap<QString, double> model;
    for (const model::Receipt &r : std::as_const(m_shop.receipts))
        if (!r.cancelled && !r.balancePayment) model[r.billNo.toUpper()] += r.amount;
    QStringList out = differences(
        QStringLiteral("received by bill"),
        figures(conn(), QStringLiteral("select billno, sum(amount) from paymenttr group by billno")), model,
        kHalfPaisa);
    // The map above compares what was received but not whether it was too much; here a negative
    // balance beyond half a paisa is the fault.
    for (const Bill &b : std::as_const(m_shop.bills))
        if (b.kind == Kind::Sale && !b.cash && !b.cancelled && m_shop.owed(b) < -kHalfPaisa)
            out << QStringLiteral("bill %1 of %2 has received %3 more than it owes")
                       .arg(b.no)
                       .arg(b.net(), 0, 'f', 2)
                       .arg(-m_shop.owed(b), 0, 'f', 2);
    return out;
}

// Each series gave every number once and none was passed over. A challan's and an adjustment's number is one
// past the highest standing one, so a deleted last number is given again: only their standing numbers are
// one a document (the key says so).
QStringList RandomShop::compareSeries()
{
    QStringList out;
    for (auto it = m_shop.issued.cbegin(); it != m_shop.issued.cend(); ++it) {
        if (it.key() == model::tcOf(Kind::Challan) || it.key() == model::tcOf(Kind::Adjustment)) continue;
        // A code's series is its letters before the number: a cash sale's "CA", a credit sale's "CR".
        QMap<QString, QMap<qlonglong, QString>> series;
        for (const QString &no : it.value()) {
            // Walks back over the digits at the end: "CA0012" splits into "CA" and 12. Other
            // letters make another group, so a change of letters within a series is not taken for
            // a gap.
            qsizetype digits = no.size();
            while (digits > 0 && no.at(digits - 1).isDigit())
                --digits;
            QMap<qlonglong, QString> &byNumber = series[it.key() + QLatin1Char(' ') + no.left(digits)];
            const qlonglong n = no.mid(digits).toLongLong();
            // The second insert replaces the first, so a number given twice is reported here and
            // does not disturb the search for gaps.
            if (byNumber.contains(n)) out << QStringLiteral("series %1 gave %2 twice").arg(it.key(), no);
            byNumber.insert(n, no);
        }
        for (const QMap<qlonglong, QString> &byNumber : std::as_const(series)) {
            // A group is made only when a number goes into it, so there is a first key. The search
            // starts from that number, whatever it is, and not from 1.
            qlonglong previous = byNumber.firstKey();
            // The numbers come in ascending order whichever PC drew them first. `previous` moves
            // on before `n` does: with 7, 8 and 10, the 10 meets an 8 and is reported as passed
            // over from 8 to 10.
            for (auto n = byNumber.cbegin(); n != byNumber.cend(); previous = n.key(), ++n)
                if (n.key() > previous + 1)
                    out << QStringLiteral("series %1 passed over from %2 to %3")
                               .arg(it.key(), byNumber.value(previous), n.value());
        }
    }
    return out;
}

QStringList RandomShop::finalChecks()
{
    QStringList out;
    for (const QString &key : m_shop.bills.keys())
        out << compareBill(key);
    // Balance payments have no row in the table compareReceipt reads.
    for (const model::Receipt &r : std::as_const(m_shop.receipts))
        if (!r.balancePayment) out << compareReceipt(r.rectno);
    QMap<QString, double> counts;
    // Cancelled bills count too, since their rows stand. The loop above asks only after bills the
    // model still holds, so a row left behind by a deleted bill is found by this count.
    for (const Bill &b : std::as_const(m_shop.bills))
        counts[model::tcOf(b.kind)] += 1;
    // The opening stock Close Data writes is no document of the run.
    out << differences(QStringLiteral("bills of"),
                       figures(conn(), QStringLiteral("select tc, count(*) from bill where tc not in ('CO', "
                                                      "'IO') group by tc")),
                       counts, 0);
    QMap<QString, double> receipts{{QStringLiteral("RECEIPTS"), 0}};
    for (const model::Receipt &r : std::as_const(m_shop.receipts))
        if (!r.balancePayment) receipts[QStringLiteral("RECEIPTS")] += 1;
    out << differences(QStringLiteral("count of"),
                       figures(conn(), QStringLiteral("select 'RECEIPTS', count(*) from drav_Payment")),
                       receipts, 0);
    out << compareSeries();
    // Each voucher the run posted stands with its amount; the journals and notes are only those (a cash
    // purchase's payment and the receipts share the cash and bank vouchers' codes).
    QMap<QString, double> vouchers;
    QMap<QString, double> voucherCounts;
    for (const model::Journal &j : std::as_const(m_shop.journals)) {
        // Built like the key made from the database's rows below, or no voucher would be found.
        vouchers[j.tc + QLatin1Char('/') + j.vcode.toUpper()] = j.amount;
        voucherCounts[j.tc] += 1;
    }
    QMap<QString, double> posted;
    SqlResult q = conn().run(
        QStringLiteral("select tc, vcode, sum(amt) from accounts where drcr = 'D' group by tc, vcode"));
    while (q.next()) {
        const QString key = toText(q.value(0)).trimmed().toUpper() + QLatin1Char('/') +
                            toText(q.value(1)).trimmed().toUpper();
        // Vouchers the model did not post itself, such as those of bills, are passed by. One of
        // the run's own that is missing never gets into `posted`, reads as 0 there and is reported
        // against its amount.
        if (vouchers.contains(key)) posted.insert(key, toNumber(q.value(2)));
    }
    q.finish();
    out << differences(QStringLiteral("voucher debits"), posted, vouchers, kHalfPaisa);
    for (const QString &tc :
         {QStringLiteral("CP"), QStringLiteral("CR"), QStringLiteral("BP"), QStringLiteral("BR")})
        voucherCounts.remove(tc);
    // A voucher has a row for each of its lines, so its code is counted once. This finds a journal
    // or note the model doesn't know, which the amounts above pass by.
    out << differences(
        QStringLiteral("vouchers of"),
        figures(conn(), QStringLiteral("select tc, count(distinct vcode) from accounts where tc "
                                       "in ('JV', 'CN', 'DN') group by tc")),
        voucherCounts, 0);
    return out;
}

} // namespace drav::test
