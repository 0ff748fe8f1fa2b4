#include "admin/yearend/ClosingDrift.h"

#include "accounts/posting/PostingCommon.h"
#include "admin/yearend/ClosingStock.h"
#include "admin/yearend/TableCopy.h"
#include "admin/yearend/YearClosing.h"
#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/SpillingReads.h"
#include "core/db/TableBuilder.h"
#include "core/format/NumberFormat.h"
#include "stock/StockLocks.h"
#include "stock/StockRows.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>

#include <cmath>

namespace drav {

namespace {

// Documents named in words before the rest are counted.
constexpr int kNamed = 5;
// A ledger's or a batch's figures differ past the columns' last decimal.
constexpr double kAmountApart = 0.005;
constexpr double kQtyApart = 0.0005;
// The new year's openings stand on this day (the closing's "CO" rows).
const QDate kOpeningDay(1900, 1, 1);

QDateTime afterDay(const QDate &day)
{
    return QDateTime(day.addDays(1), QTime(0, 0));
}

// A key as the database compares it (citext on a server): trimmed, in capitals.
QString keyOf(const QString &no, const QString &tc)
{
    return no.trimmed().toUpper() + QLatin1Char('\x1f') + tc.trimmed().toUpper();
}

QString voucherKey(const QString &vcode, const QString &billNo, const QString &tc)
{
    return vcode.trimmed().isEmpty() ? QStringLiteral("B") + keyOf(billNo, tc)
                                     : QStringLiteral("V") + keyOf(vcode, tc);
}

// The old year's documents dated after the day that the new year lacks, and those it holds otherwise.
struct Missing {
    QList<YearDocument> bills, vouchers, clashes;
};

// What tells one document from another of the same number, or from itself changed since: a bill's day and
// amount with its item rows' count and quantity, a voucher's bill and day. Both years go on numbering from
// the same counters after a closing.
QString billIdentity(const QVariant &day, const QVariant &amount)
{
    return toDateTime(day).date().toString(Qt::ISODate) + QLatin1Char('|') +
           QString::number(roundTo(toNumber(amount), 2), 'f', 2);
}

QString voucherIdentity(const QVariant &billNo, const QVariant &day)
{
    return toText(billNo).trimmed().toUpper() + QLatin1Char('|') +
           toDateTime(day).date().toString(Qt::ISODate);
}

// A document as one year holds it: its bill row and its item rows, told from another of its number.
struct HeldDocument {
    QString no, tc;  // as its first row stores them
    QString bill;    // billIdentity of its bill row; empty without one
    double rows = 0; // its item rows (the openings aside)
    double qty = 0;
    QString identity() const
    {
        return bill + QLatin1Char('|') + QString::number(rows) + QLatin1Char('|') +
               QString::number(roundTo(qty, 3), 'f', 3);
    }
};
struct HeldDocuments {
    QHash<QString, HeldDocument> byKey;
    QStringList order; // as first read: the bills by day, then documents of item rows alone

    HeldDocument &at(const QString &no, const QString &tc)
    {
        const QString key = keyOf(no, tc);
        auto it = byKey.find(key);
        if (it == byKey.end()) {
            it = byKey.insert(key, HeldDocument{no, tc, {}, 0, 0});
            order << key;
        }
        return it.value();
    }
};

// The documents of `conn` dated from `from` on (all of them when invalid).
HeldDocuments heldDocuments(Connection &conn, const QDateTime &from)
{
    HeldDocuments out;
    const QVariantList params = from.isValid() ? QVariantList{from} : QVariantList{};
    {
        SqlResult r =
            conn.run(QStringLiteral("select billno, tc, \"date\", amt from bill%1 order by \"date\", billno")
                         .arg(from.isValid() ? QStringLiteral(" where \"date\" >= ?") : QString()),
                     params);
        while (r.next())
            out.at(toText(r.value(0)), toText(r.value(1))).bill = billIdentity(r.value(2), r.value(3));
    }
    SqlResult r =
        conn.run(QStringLiteral("select billno, tc, count(*), sum(qty) from billtr where tc <> 'CO'%1 "
                                "group by billno, tc")
                     .arg(from.isValid() ? QStringLiteral(" and \"date\" >= ?") : QString()),
                 params);
    while (r.next()) {
        HeldDocument &d = out.at(toText(r.value(0)), toText(r.value(1)));
        d.rows += toNumber(r.value(2));
        d.qty += toNumber(r.value(3));
    }
    return out;
}

Missing missingDocuments(Connection &current, Connection &next, const QDate &closingDay)
{
    const QDateTime after = afterDay(closingDay);
    const HeldDocuments here = heldDocuments(next, {});
    const HeldDocuments old = heldDocuments(current, after);
    Missing out;
    for (const QString &key : old.order) {
        const HeldDocument &d = old.byKey.value(key);
        const auto held = here.byKey.constFind(key);
        if (held == here.byKey.cend())
            out.bills.append({d.no, d.tc});
        else if (held->identity() != d.identity())
            out.clashes.append({d.no, d.tc});
    }

    // A voucher's lines may name several bills: its identity is the least of its lines', on both sides.
    const auto least = [](QHash<QString, QString> &into, const QString &key, const QString &identity) {
        auto it = into.find(key);
        if (it == into.end())
            into.insert(key, identity);
        else if (identity < it.value())
            it.value() = identity;
    };
    QHash<QString, QString> nextVouchers;
    {
        SqlResult r = next.run(QStringLiteral("select vcode, billno, tc, vdate from accounts"));
        while (r.next())
            least(nextVouchers, voucherKey(toText(r.value(0)), toText(r.value(1)), toText(r.value(2))),
                  voucherIdentity(r.value(1), r.value(3)));
    }
    QHash<QString, QString> oldVouchers;
    QHash<QString, QString> billKeys; // a voucher's bill, by its key
    QList<std::pair<QString, YearDocument>> found;
    SqlResult r = current.run(
        QStringLiteral(
            "select vcode, billno, tc, vdate from accounts where vdate >= ? order by vdate, vcode"),
        {after});
    while (r.next()) {
        const QString vcode = toText(r.value(0)), billNo = toText(r.value(1)), tc = toText(r.value(2));
        const QString key = voucherKey(vcode, billNo, tc);
        if (!billNo.trimmed().isEmpty()) billKeys.insert(key, keyOf(billNo, tc));
        if (!oldVouchers.contains(key)) {
            const bool byBill = vcode.trimmed().isEmpty();
            found.append({key, YearDocument{byBill ? billNo : vcode, tc, byBill}});
        }
        least(oldVouchers, key, voucherIdentity(r.value(1), r.value(3)));
    }
    r.finish();
    // A voucher of a bill the new year gives another document belongs to that other year's bill.
    QSet<QString> clashed;
    for (const YearDocument &d : out.clashes)
        clashed.insert(keyOf(d.no, d.tc));
    QSet<QString> heldBack; // bills whose voucher stands here otherwise
    QList<std::pair<QString, YearDocument>> lacking;
    for (const auto &[key, doc] : found) {
        const QString bill = billKeys.value(key);
        if (clashed.contains(bill)) {
            out.clashes.append(doc);
            continue;
        }
        if (const auto held = nextVouchers.constFind(key); held != nextVouchers.cend()) {
            if (held.value() != oldVouchers.value(key)) {
                out.clashes.append(doc);
                if (!bill.isEmpty()) heldBack.insert(bill);
            }
            continue;
        }
        lacking.append({key, doc});
    }
    // A bill goes over only with every voucher of it, never without one.
    for (const auto &[key, doc] : lacking)
        (heldBack.contains(billKeys.value(key)) ? out.clashes : out.vouchers).append(doc);
    QList<YearDocument> bills;
    for (const YearDocument &d : std::as_const(out.bills))
        (heldBack.contains(keyOf(d.no, d.tc)) ? out.clashes : bills).append(d);
    out.bills = bills;
    return out;
}

QSet<QString> codesOf(Connection &conn, const QString &table)
{
    QSet<QString> out;
    SqlResult r = conn.run(QStringLiteral("select code from %1").arg(table));
    while (r.next())
        out.insert(toText(r.value(0)).trimmed().toUpper());
    return out;
}

// Each of `keys` whose closing and opening figures are apart, in words, by its name (its key without one).
QStringList figuresApart(const QMap<QString, double> &closing, const QMap<QString, double> &opening,
                         const QSet<QString> &keys, double apart, const QHash<QString, QString> &names)
{
    QStringList sorted(keys.cbegin(), keys.cend());
    sorted.sort();
    QStringList out;
    for (const QString &key : sorted) {
        const double was = closing.value(key), is = opening.value(key);
        if (std::abs(was - is) >= apart)
            out << QStringLiteral("%1 closes at %2, opens at %3")
                       .arg(names.value(key, key), plainNumber(was), plainNumber(is));
    }
    return out;
}

// Each ledger the old year knows whose balance at the end of the day is not the new year's opening.
QStringList ledgersApart(Connection &current, Connection &next, const QDate &closingDay)
{
    QMap<QString, double> closing, opening;
    for (const YearClosing::LedgerBalance &b : YearClosing::ledgerBalances(current, closingDay))
        closing[b.code.trimmed().toUpper()] += b.balance;
    SqlResult r = next.run(QStringLiteral("select code, opbal, opbaldc from client"));
    while (r.next()) {
        const double amount = std::abs(toNumber(r.value(1)));
        const bool credit = toText(r.value(2)).trimmed().toUpper() == QLatin1String("C");
        opening[toText(r.value(0)).trimmed().toUpper()] += credit ? -amount : amount;
    }
    r.finish();
    QSet<QString> codes = codesOf(current, QStringLiteral("client"));
    for (auto it = closing.cbegin(); it != closing.cend(); ++it)
        codes.insert(it.key());
    return figuresApart(closing, opening, codes, kAmountApart, {});
}

// The items whose openings the closing carries from the old year: its items and every code its rows up to
// the day name. An item only the new year holds keeps the opening it was given there.
QSet<QString> carriedItems(Connection &current, const QDate &closingDay)
{
    QSet<QString> out = codesOf(current, QStringLiteral("item"));
    SqlResult r = current.run(QStringLiteral("select distinct icode from billtr where \"date\" < ?"),
                              {afterDay(closingDay)});
    while (r.next())
        out.insert(toText(r.value(0)).trimmed().toUpper());
    return out;
}

// Each item and batch the old year carries whose stock at the end of the day is not the new year's opening
// stock, both read by the one stock rule.
QStringList stockApart(Connection &current, Connection &next, const QDate &closingDay)
{
    QMap<QString, double> closing, opening;
    QHash<QString, QString> names;
    const auto add = [&names](QMap<QString, double> &into, const ClosingStockRow &s) {
        const QString key = itemBatchKey(s.icode, s.batch);
        into[key] += s.qty;
        names.insert(key, s.icode.trimmed() + QLatin1Char('/') + s.batch.trimmed());
    };
    readClosingStock(current, closingDay, [&](ClosingStockRow &&s) { add(closing, s); });
    const QSet<QString> items = carriedItems(current, closingDay);
    readClosingStock(next, kOpeningDay, [&](ClosingStockRow &&s) {
        if (items.contains(s.icode.trimmed().toUpper())) add(opening, s);
    });
    QSet<QString> keys(closing.keyBegin(), closing.keyEnd());
    for (auto it = opening.cbegin(); it != opening.cend(); ++it)
        keys.insert(it.key());
    return figuresApart(closing, opening, keys, kQtyApart, names);
}

// Deletes the new year's opening rows of the items the old year carries, leaving the kept figures to the
// rebuild of the openings written in their place.
void deleteCarriedOpenings(Connection &current, Connection &next, const QDate &closingDay)
{
    const QSet<QString> items = carriedItems(current, closingDay);
    const QString openings = QStringLiteral("tc in ('CO', 'IO') and \"date\" < ?");
    const QDateTime openingEnds = afterDay(kOpeningDay);
    QStringList codes; // as the rows store them
    {
        SqlResult r =
            next.run(QStringLiteral("select distinct icode from billtr where ") + openings, {openingEnds});
        while (r.next())
            if (const QString code = toText(r.value(0)); items.contains(code.trimmed().toUpper()))
                codes << code;
    }
    constexpr qsizetype kCodesPerDelete = 500;
    for (qsizetype from = 0; from < codes.size(); from += kCodesPerDelete) {
        const SqlPart of = next.dialect().inList(QStringLiteral("icode"), codes.mid(from, kCodesPerDelete));
        deleteStockRows(next,
                        {openings + QStringLiteral(" and ") + of.sql, QVariantList{openingEnds} + of.params},
                        KeptFigures::AtTheEnd);
    }
}

// Each ledger's balance at the end of the day as the closing carries it, and a nil one for each ledger of
// the old year with no lines up to then that the new year opens otherwise.
QList<YearClosing::LedgerBalance> carriedBalances(Connection &current, Connection &next,
                                                  const QDate &closingDay)
{
    QList<YearClosing::LedgerBalance> out = YearClosing::ledgerBalances(current, closingDay);
    QSet<QString> given;
    for (const YearClosing::LedgerBalance &b : std::as_const(out))
        given.insert(b.code.trimmed().toUpper());
    const QSet<QString> known = codesOf(current, QStringLiteral("client"));
    SqlResult r = next.run(QStringLiteral("select code from client where opbal <> 0"));
    while (r.next()) {
        const QString code = toText(r.value(0)), key = code.trimmed().toUpper();
        if (known.contains(key) && !given.contains(key)) out.append({code, 0});
    }
    return out;
}

// "SA K1, SA K2 and 3 more".
QString named(const QList<YearDocument> &docs)
{
    QStringList first;
    for (qsizetype i = 0; i < docs.size() && i < kNamed; ++i)
        first << docs.at(i).tc.trimmed() + QLatin1Char(' ') + docs.at(i).no.trimmed();
    QString text = first.join(QStringLiteral(", "));
    if (docs.size() > kNamed) text += QStringLiteral(" and %1 more").arg(docs.size() - kNamed);
    return text;
}

QString namedLines(const QStringList &lines)
{
    QString text = lines.mid(0, kNamed).join(QStringLiteral("; "));
    if (lines.size() > kNamed) text += QStringLiteral("; and %1 more").arg(lines.size() - kNamed);
    return text;
}

QString counted(qsizetype n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// The rows of one document, as the closing copies them: those dated after the day.
void appendDocument(TableCopy &copy, const YearDocument &d, const QDateTime &after)
{
    const QString key = QStringLiteral("billno = ? and tc = ?");
    copy.appendRows(QStringLiteral("BILL"),
                    {key + QStringLiteral(" and \"date\" >= ?"), {d.no, d.tc, after}});
    copy.appendRows(QStringLiteral("BILLTR"),
                    {key + QStringLiteral(" and \"date\" >= ?"), {d.no, d.tc, after}});
    copy.appendRows(QStringLiteral("BILLHD"),
                    {key + QStringLiteral(" and exists (select 1 from bill where bill.billno = billhd.billno "
                                          "and bill.tc = billhd.tc and bill.\"date\" >= ?)"),
                     {d.no, d.tc, after}});
}

// Appends a voucher's lines dated after the day and moves its ledgers' balances by them; gives the codes
// of the ledgers this year lacks.
QStringList appendVoucher(Connection &next, TableCopy &copy, const YearDocument &v, const QDateTime &after)
{
    const QString key = v.byBill
                            ? QStringLiteral("billno = ? and tc = ? and (vcode is null or trim(vcode) = '')")
                            : QStringLiteral("vcode = ? and tc = ?");
    const SqlPart lines{key + QStringLiteral(" and vdate >= ?"), {v.no, v.tc, after}};
    copy.appendRows(QStringLiteral("ACCOUNTS"), lines);
    // The new year held none of its lines: what these rows select is what was carried.
    QStringList lacking;
    for (const LedgerEffect &e : postingEffects(next, lines))
        if (adjustLedgerBalance(next, QStringLiteral("CLIENT"), e.acode, e.effect) == 0)
            lacking << e.acode.trimmed();
    return lacking;
}

// The items the carried bills name that this year lacks: the masters went over at the closing, and an item
// made in the old year since is not here.
QStringList lackingItems(Connection &next, const QList<YearDocument> &bills)
{
    QStringList items;
    for (const YearDocument &d : bills) {
        SqlResult r =
            next.run(QStringLiteral("select distinct icode from billtr where billno = ? and tc = ? and "
                                    "not exists (select 1 from item where item.code = billtr.icode)"),
                     {d.no, d.tc});
        while (r.next())
            if (const QString code = toText(r.value(0)).trimmed(); !items.contains(code)) items << code;
    }
    return items;
}

} // namespace

void recordClosing(Connection &next, const Connection &current, const QDate &closingDay)
{
    // One closing made this database: a record of another closing would name another year.
    next.execute(QStringLiteral("delete from yearclosing"));
    next.execute(QStringLiteral("insert into yearclosing (closingday, closedat, oldyear) values (?, ?, ?)"),
                 {QDateTime(closingDay, QTime(0, 0)), QDateTime::currentDateTime(),
                  databasePlace(current.connSpec())});
}

std::optional<QDate> closedFrom(Connection &current, Connection &next)
{
    if (!tableExists(next, QStringLiteral("yearclosing"))) return std::nullopt;
    SqlResult r = next.run(QStringLiteral("select closingday, oldyear from yearclosing"));
    if (!r.next()) return std::nullopt;
    const QDate day = toDateTime(r.value(0)).date();
    if (!day.isValid() || toText(r.value(1)) != databasePlace(current.connSpec())) return std::nullopt;
    return day;
}

QString ClosingDrift::words() const
{
    QStringList parts;
    const QString day = shortDate(QDateTime(closingDay, QTime(0, 0)));
    if (missing()) {
        QStringList what;
        if (!bills.isEmpty())
            what << counted(bills.size(), "bill", "bills") + QStringLiteral(" (") + named(bills) + ')';
        if (!vouchers.isEmpty())
            what << counted(vouchers.size(), "voucher", "vouchers") + QStringLiteral(" (") + named(vouchers) +
                        ')';
        parts << QStringLiteral("The old year holds %1 dated after %2 that this year lacks: Carry Again "
                                "brings them in.")
                     .arg(what.join(QStringLiteral(" and ")), day);
    }
    if (!clashes.isEmpty()) {
        const bool one = clashes.size() == 1;
        parts << QStringLiteral(
                     "%1 of the old year dated after %2 %3 here otherwise (%4): %5. %6 not carried.")
                     .arg(counted(clashes.size(), "document", "documents"), day,
                          one ? QStringLiteral("stands") : QStringLiteral("stand"),
                          QStringLiteral(
                              "another of the same number, or changed in either year since the closing"),
                          named(clashes), one ? QStringLiteral("It is") : QStringLiteral("They are"));
    }
    if (!ledgers.isEmpty() || !stock.isEmpty()) {
        QStringList what;
        if (!ledgers.isEmpty())
            what << counted(ledgers.size(), "ledger", "ledgers") + QStringLiteral(" (") +
                        namedLines(ledgers) + ')';
        if (!stock.isEmpty())
            what << counted(stock.size(), "item batch", "item batches") + QStringLiteral(" (") +
                        namedLines(stock) + ')';
        parts << QStringLiteral("Documents dated up to %1 and saved in the old year after its closing have "
                                "moved its closing away from this year's openings: %2 differ. Carry Again "
                                "opens them at the old year's closing.")
                     .arg(day, what.join(QStringLiteral(" and ")));
    }
    if (parts.isEmpty())
        return QStringLiteral("This database was closed from this year on %1: it holds every document of the "
                              "old year dated after that day, and its openings are the old year's closing.")
            .arg(day);
    return parts.join(QStringLiteral("\r\n\r\n"));
}

ClosingDrift closingDrift(Connection &current, Connection &next, const QDate &closingDay)
{
    // The year's item rows are grouped for its stock: the sort may spill to a file.
    const SpillingReads spill(current);
    ClosingDrift drift;
    drift.closingDay = closingDay;
    Missing m = missingDocuments(current, next, closingDay);
    drift.bills = std::move(m.bills);
    drift.vouchers = std::move(m.vouchers);
    drift.clashes = std::move(m.clashes);
    drift.ledgers = ledgersApart(current, next, closingDay);
    drift.stock = stockApart(current, next, closingDay);
    return drift;
}

CarriedAgain carryAgain(Connection &current, Connection &next,
                        const std::function<void(const QString &)> &progress,
                        const std::function<void()> &compared)
{
    const std::optional<QDate> day = closedFrom(current, next);
    if (!day)
        throw AppError(ErrGeneral, QStringLiteral("This database was not closed from the open year: nothing "
                                                  "is carried into it."));
    const QDateTime after = afterDay(*day);
    CarriedAgain carried;
    // The year's item rows are grouped for its stock: the sort may spill to a file. Set before the reads'
    // transaction, where it can no longer change.
    const SpillingReads spill(current);
    // The old year held as the closing holds it, so no save of it lands while its documents and openings
    // are compared and copied; only read.
    Transaction reads(current);
    lockWholeStock(current);
    lockBooks(current);
    carried.outcome = outcomeOrRefusal([&] {
        Transaction tx(next);
        // The new year is worked in: its stock and its books wait for the carry, in the saves' order.
        lockWholeStock(next);
        lockBooks(next);
        const Missing m = missingDocuments(current, next, *day);
        const bool stockApartNow = !stockApart(current, next, *day).isEmpty();
        const bool ledgersApartNow = !ledgersApart(current, next, *day).isEmpty();
        YearClosing closing(current, next);
        if (progress) closing.setProgress(progress);
        QList<YearClosing::LedgerBalance> balances;
        if (ledgersApartNow) {
            // Every ledger code is checked before anything is written, as the closing checks it.
            balances = carriedBalances(current, next, *day);
            closing.checkLedgerCodes(balances, next);
        }
        if (compared) compared();
        TableCopy copy(current, next, TableCopy::Direction::Export);
        if (progress) copy.setProgress(progress);
        if (!m.bills.isEmpty())
            convertWholeStock(next, [&] {
                for (const YearDocument &d : m.bills)
                    appendDocument(copy, d, after);
            });
        QStringList ledgers;
        for (const YearDocument &v : m.vouchers)
            for (const QString &code : appendVoucher(next, copy, v, after))
                if (!ledgers.contains(code)) ledgers << code;
        // The openings replaced by what the closing carries now, by the closing's own writers; the stock's
        // rebuild at its end brings every kept figure to the rows, the carried documents' with them.
        if (stockApartNow) {
            deleteCarriedOpenings(current, next, *day);
            closing.writeStock(*day);
        }
        Outcome told{true};
        if (ledgersApartNow) {
            const Outcome posted = closing.writeLedgers(balances);
            if (!posted.done) return posted;
            told.notices << posted.notices;
        }
        for (const auto &[what, codes] : {std::pair{"bills name items", lackingItems(next, m.bills)},
                                          std::pair{"vouchers post to ledgers", ledgers}})
            if (!codes.isEmpty())
                told.notices << Notice{
                    QStringLiteral("The carried %1 this year lacks: %2. Add them here, then run "
                                   "Indexing.")
                        .arg(QLatin1String(what), codes.join(QStringLiteral(", "))),
                    MsgIcon::Exclamation};
        tx.commit();
        carried.bills = int(m.bills.size());
        carried.vouchers = int(m.vouchers.size());
        carried.openings = stockApartNow || ledgersApartNow;
        return told;
    });
    reads.rollback();
    if (!carried.outcome.done) {
        carried.bills = carried.vouchers = 0;
        carried.openings = false;
    }
    return carried;
}

} // namespace drav
