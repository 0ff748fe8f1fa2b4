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

constexpr double kHalfPaisa = 0.005;
constexpr double kHalfGram = 0.0005;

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
        out[key] += toNumber(q.value(value));
    }
    return out;
}

// Every key of either side whose figures differ, "what KEY: program P, model M".
QStringList differences(const QString &what, const QMap<QString, double> &program,
                        const QMap<QString, double> &model, double tolerance)
{
    QSet<QString> keys;
    for (auto it = program.cbegin(); it != program.cend(); ++it)
        keys.insert(it.key());
    for (auto it = model.cbegin(); it != model.cend(); ++it)
        keys.insert(it.key());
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
    QStringList out;
    out << differences(QStringLiteral("ledger balance"),
                       figures(m_conn, QStringLiteral("select code, balance from CLIENT")), m_shop.ledgers,
                       kHalfPaisa);
    out << differences(
        QStringLiteral("ledger voucher lines"),
        figures(m_conn, QStringLiteral("select acode, sum(case when drcr = 'D' then amt else -amt "
                                       "end) from accounts group by acode")),
        m_shop.ledgers, kHalfPaisa);
    out << differences(QStringLiteral("item stock"),
                       figures(m_conn, QStringLiteral("select code, balance from item")), m_shop.items,
                       kHalfGram);
    out << differences(QStringLiteral("batch stock kept"),
                       figures(m_conn, QStringLiteral("select icode, Batchno, qty from item_Batch_Detail")),
                       m_shop.batches, kHalfGram);
    // Each batch as a reader of one batch finds it from the bills' rows.
    QMap<QString, double> read;
    for (auto it = m_shop.batches.cbegin(); it != m_shop.batches.cend(); ++it)
        read.insert(it.key(), getItemQtySum(it.key().section(QLatin1Char('/'), 0, 0),
                                            it.key().section(QLatin1Char('/'), 1), {}, false, &m_conn));
    out << differences(QStringLiteral("batch stock read"), read, m_shop.batches, kHalfGram);
    return out;
}

QStringList RandomShop::compareBill(const QString &key)
{
    const QString tc = key.section(QLatin1Char('/'), 0, 0);
    const QString no = key.section(QLatin1Char('/'), 1);
    const auto it = m_shop.bills.constFind(key);
    SqlResult q =
        m_conn.run(QStringLiteral("select ramt, totqty, coalesce(CancelBill, 0), coalesce(discamt, 0), "
                                  "coalesce(partpaymentAmount, 0), OrgRamt from bill where billno = ? and "
                                  "tc = ?"),
                   {no, tc});
    const bool stored = q.next();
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
    const double live = b.cancelled ? 0 : 1;
    expect("net", toNumber(q.value(0)), live * b.net(), kHalfPaisa);
    expect("total quantity", toNumber(q.value(1)), live * b.quantity(), kHalfGram);
    expect("cancelled", toNumber(q.value(2)), b.cancelled ? 1 : 0, 0);
    expect("discount", toNumber(q.value(3)), live * b.discount, kHalfPaisa);
    if (b.kind == Kind::Sale) expect("part payment", toNumber(q.value(4)), b.partPayment, kHalfPaisa);
    if (b.cancelled) expect("net before cancellation", toNumber(q.value(5)), b.net(), kHalfPaisa);
    q.finish();
    const auto debits = [&](const QString &code) {
        SqlResult d =
            m_conn.run(QStringLiteral("select coalesce(sum(amt), 0) from accounts where billno = ? and "
                                      "tc = ? and drcr = 'D'"),
                       {no, code});
        return d.next() ? toNumber(d.value(0)) : 0.0;
    };
    expect("voucher debits", debits(tc), live * model::Shop::voucherDebits(b), kHalfPaisa);
    if (b.kind == Kind::Purchase || b.kind == Kind::PurchaseReturn) {
        const QString cashTc = b.kind == Kind::Purchase ? QStringLiteral("CP") : QStringLiteral("CR");
        expect("cash voucher debits", debits(cashTc), b.cash ? b.net() : 0, kHalfPaisa);
    }
    return out;
}

QStringList RandomShop::compareReceipt(const QString &rectno)
{
    const model::Receipt r = m_shop.receipts.value(rectno);
    SqlResult q = m_conn.run(
        QStringLiteral("select amt, coalesce(iscanceled, 0) from drav_Payment where rectno = ?"), {rectno});
    if (!q.next()) return {QStringLiteral("receipt %1: its row is missing").arg(rectno)};
    QStringList out;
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

QStringList RandomShop::finalChecks()
{
    QStringList out;
    for (const QString &key : m_shop.bills.keys())
        out << compareBill(key);
    for (const QString &rectno : m_shop.receipts.keys())
        out << compareReceipt(rectno);
    QMap<QString, double> counts;
    for (const Bill &b : std::as_const(m_shop.bills))
        counts[model::tcOf(b.kind)] += 1;
    out << differences(QStringLiteral("bills of"),
                       figures(m_conn, QStringLiteral("select tc, count(*) from bill group by tc")), counts,
                       0);
    QMap<QString, double> receipts{{QStringLiteral("RECEIPTS"), double(m_shop.receipts.size())}};
    out << differences(QStringLiteral("count of"),
                       figures(m_conn, QStringLiteral("select 'RECEIPTS', count(*) from drav_Payment")),
                       receipts, 0);
    QMap<QString, double> journals{{QStringLiteral("JV"), double(m_shop.journals.size())}};
    out << differences(
        QStringLiteral("journal vouchers"),
        figures(m_conn, QStringLiteral("select 'JV', count(distinct vcode) from accounts where tc = 'JV'")),
        journals, 0);
    return out;
}

} // namespace drav::test
