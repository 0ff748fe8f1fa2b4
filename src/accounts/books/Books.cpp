#include "accounts/books/Books.h"

#include "accounts/posting/Balances.h"
#include "accounts/posting/PostingCommon.h"
#include "core/AppState.h"
#include "core/TextPool.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/SpillingReads.h"
#include "core/format/NumberFormat.h"
#include "core/format/PrintCodes.h"
#include "core/wiring/Doors.h"

#include <QSet>

#include <algorithm>

namespace drav {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QVariant dayStart(const QDate &d)
{
    return isoDateTime(QDateTime(d, QTime(0, 0)));
}

QVariant dayEnd(const QDate &d)
{
    return isoDateTime(endOfDayBound(d));
}

BookBillDoor &billDoor()
{
    static BookBillDoor door;
    return door;
}

// The item lines of the bills, each bill asked once, in one read through billing's door.
BookBillItems billItems(Connection &c, const QList<BookBill> &bills)
{
    if (!billDoor().items || bills.isEmpty()) return {};
    QList<BookBill> distinct;
    QSet<QString> seen;
    for (const BookBill &b : bills)
        if (!seen.contains(bookBillKey(b.billNo, b.tc))) {
            seen.insert(bookBillKey(b.billNo, b.tc));
            distinct << b;
        }
    return billDoor().items(distinct, c);
}

QList<BookBillItem> itemsOf(const BookBillItems &items, const QString &billNo, const QString &tc)
{
    return items.value(bookBillKey(billNo, tc));
}

// The balance of the ledger through the end of the day.
double balanceAt(Connection &c, const QString &ledger, const QDate &d)
{
    return getLedgerBal(ledger, QDateTime(d, QTime(0, 0)), false, {}, &c);
}

QString amount2(double v, bool drCr)
{
    AmountFormat fmt;
    fmt.showZero = true;
    fmt.drCr = drCr;
    if (drCr && amountsEqual(v, 0)) v = 0;
    return fmtAmount(v, fmt);
}

struct Line {
    QString acode;
    QDateTime vdate;
    QString vcode;
    QString tc;
    QString drcr;
    double amt = 0;
    QString narr;
    QString narr2;
    QString name;
    QString chqno;
    QString bank;
    QDateTime chqdt;
    QString billno;
};

Line lineOf(const SqlResult &r)
{
    Line l;
    l.acode = toText(r.value(0)).trimmed();
    l.vdate = parseDateTime(toText(r.value(1)));
    if (!l.vdate.isValid()) l.vdate = r.value(1).toDateTime();
    l.vcode = toText(r.value(2)).trimmed();
    l.tc = toText(r.value(3)).trimmed();
    l.drcr = toText(r.value(4)).trimmed();
    l.amt = toNumber(r.value(5));
    l.narr = toText(r.value(6));
    l.narr2 = toText(r.value(7));
    l.name = toText(r.value(8));
    l.chqno = toText(r.value(9));
    l.bank = toText(r.value(10));
    const QVariant chq = r.value(11);
    if (!chq.isNull() && !toText(chq).trimmed().isEmpty()) {
        l.chqdt = parseDateTime(toText(chq));
        if (!l.chqdt.isValid()) l.chqdt = chq.toDateTime();
    }
    l.billno = toText(r.value(12));
    return l;
}

// The day of a line's date: stored dates come back as ISO text (SQLite) or a date-time (PostgreSQL); the
// day is read without making a local time, which costs more than the rest of the line.
QDate dayOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        if ((t.size() == 10 || t.size() == 19) && t.at(4) == u'-' && t.at(7) == u'-') {
            const QDate d(QStringView(t).mid(0, 4).toInt(), QStringView(t).mid(5, 2).toInt(),
                          QStringView(t).mid(8, 2).toInt());
            if (d.isValid()) return d;
        }
    }
    return toDateTime(v).date();
}

QList<Line> readLines(Connection &c, const QString &sql, const QVariantList &params)
{
    QList<Line> out;
    SqlResult r = c.run(sql, params);
    while (r.next())
        out << lineOf(r);
    return out;
}

const char *kLineColumns =
    "a.acode, a.vdate, a.vcode, a.tc, a.drcr, a.amt, a.narr, a.narr2, (select max(client.name) "
    "from client where client.code = a.acode) as clname, a.chqno, a.bank, a.chqdt, a.billno";

bool sameCode(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Opening and closing rows of a day book's day, with the balance on the brought and carried forward sides.
BookRow openingRow(const DayBookQuery &q, const QDate &day, double balance)
{
    BookRow r;
    r.kind = BookRowKind::Opening;
    r.bdate = day;
    r.balance = balance;
    r.wtype = QStringLiteral("Opening Balance ");
    if (q.broughtForward) {
        if (balance >= 0 || amountsEqual(balance, 0))
            r.credit = amountsEqual(balance, 0) ? 0.0 : balance;
        else
            r.debit = -balance;
    } else {
        r.debit = 0.0;
        r.credit = 0.0;
    }
    return r;
}

void carriedForward(BookRow &r, double balance)
{
    if (balance > 0 && !amountsEqual(balance, 0))
        r.debit = balance;
    else
        r.credit = amountsEqual(balance, 0) ? 0.0 : -balance;
}

} // namespace

namespace {

// The other line of a cash voucher, as the particulars name it.
struct OtherLine {
    QString name;
    double amt = 0;
    QString drcr;
    QString narr;
};

// A code as the database compares it: ASCII letters in either case alike (NOCASE on SQLite, citext under
// the C collation on PostgreSQL), blanks kept.
QString codeKey(const QString &code)
{
    const auto lower = [](QChar ch) { return ch >= u'a' && ch <= u'z'; };
    if (std::none_of(code.cbegin(), code.cend(), lower)) return code;
    QString key = code;
    for (QChar &ch : key)
        if (lower(ch)) ch = QChar(ch.unicode() - u'a' + u'A');
    return key;
}

// Every ledger's name by its code's key.
QHash<QString, QString> ledgerNames(Connection &c)
{
    QHash<QString, QString> names;
    SqlResult r = c.run(QStringLiteral("select code, name from client"));
    while (r.next())
        names.insert(codeKey(toText(r.value(0))), toText(r.value(1)));
    return names;
}

// A voucher's row of the cash book from its lines on the ledger (net, narrations) and its other lines.
BookRow cashVoucherRow(const QDate &day, const QString &vcode, double net, const QString &narr,
                       const QString &narr2, const QList<OtherLine> &others)
{
    QString text;
    if (others.size() < 2) {
        text = narr2 + kCrLf + narr;
    } else {
        text = QStringLiteral("Details as Under");
        for (const OtherLine &o : others) {
            text += kCrLf + o.name.trimmed() + QStringLiteral(" (") + amount2(o.amt, false) +
                    QLatin1Char(' ') + o.drcr.trimmed() + QStringLiteral("r )");
            const QString n = o.narr.trimmed();
            if (!n.isEmpty() && !text.contains(n)) text += kCrLf + n;
        }
    }
    BookRow row;
    row.vcode = vcode;
    row.bdate = day;
    row.wtype = text;
    if (net > 0 && !amountsEqual(net, 0)) {
        row.credit = net;
        row.debit = 0.0;
    } else {
        row.debit = amountsEqual(net, 0) ? 0.0 : -net;
        row.credit = 0.0;
    }
    return row;
}

} // namespace

CashBook buildCashBook(const DayBookQuery &q, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString rowId = c.isSqliteDb() ? QStringLiteral("rowid") : QStringLiteral("ctid");
    // Only the day of a line is read.
    const QString dayColumn = c.dialect().dayRead(QStringLiteral("a.vdate"));
    // Every line in the range of every voucher that has a line of the cash ledger in the range: the ledger's
    // vouchers found through its own lines, so a year's other lines are never scanned; the lines of one
    // voucher in the order they were written. A voucher with several lines of the ledger comes once for each
    // of them: the copies of a line sort next to each other by the row's identity, and the first is read.
    const QString sql =
        QStringLiteral(
            "select a.%1, a.acode, %2, a.vcode, a.tc, a.drcr, a.amt, a.narr, a.narr2 from accounts l inner "
            "join accounts a on a.vcode = l.vcode and a.tc = l.tc where l.acode = ? and l.vdate >= ? and "
            "l.vdate < ? and a.vdate >= ? and a.vdate < ? order by a.vdate, a.vcode, a.tc, a.%1")
            .arg(rowId, dayColumn);
    const QVariant from = dayStart(q.from), end = dayEnd(q.to);
    const QString ledger = q.ledger.trimmed();

    // The lines stream into the book's rows: a busy cash ledger's year has a million lines, too many to hold.
    // The balances wait until the opening is read: a voucher's row holds its net amount meanwhile, and the
    // days' opening and closing rows stand empty until then.
    CashBook out;
    QList<BookRow> &book = out.rows;
    QDate firstDay;
    {
        // The other lines' ledgers are named from one read of the names, not a look-up per line.
        const QHash<QString, QString> names = ledgerNames(c);
        // The year's lines are sorted by day: on SQLite the sort spills to a file rather than holding them
        // all in private memory as well.
        const SpillingReads spill(c);
        // A voucher's particulars repeat from voucher to voucher (the same counter account and narration):
        // held once.
        TextPool pool;
        SqlResult r = c.run(sql, {rtrim(q.ledger), from, end, from, end});
        bool open = false;
        QDate day;
        QString vcode, tc, narr, narr2;
        double net = 0;
        QList<OtherLine> others;
        QVariant lastId;
        const auto flush = [&] {
            BookRow &row = book.emplaceBack(cashVoucherRow(day, vcode, net, narr, narr2, others));
            row.wtype = pool(row.wtype);
            row.balance = net;
        };
        const auto dayRow = [&](BookRowKind kind, const QDate &d) {
            BookRow &row = book.emplaceBack();
            row.kind = kind;
            row.bdate = d;
        };
        while (r.next()) {
            QVariant id = r.value(0);
            if (id == lastId) continue;
            lastId = std::move(id);
            const QDate lineDay = dayOf(r.value(2));
            const QString lineVcode = toText(r.value(3)).trimmed();
            const QString lineTc = toText(r.value(4)).trimmed();
            // A voucher is the run of lines with its code and type, within the day.
            if (!open || lineDay != day || !sameCode(lineVcode, vcode) || !sameCode(lineTc, tc)) {
                if (open) flush();
                if (!open || lineDay != day) {
                    if (open)
                        dayRow(BookRowKind::Closing, day);
                    else
                        firstDay = lineDay;
                    dayRow(BookRowKind::Opening, lineDay);
                }
                open = true;
                day = lineDay;
                vcode = lineVcode;
                tc = lineTc;
                net = 0;
                narr.clear();
                narr2.clear();
                others.clear();
            }
            const QString acode = toText(r.value(1));
            const QString drcr = toText(r.value(5)).trimmed();
            const double amt = toNumber(r.value(6));
            if (sameCode(acode, ledger)) {
                const int sign = getDrCrSign(drcr);
                if (sign == 0) out.notices << undefinedSide(drcr);
                net += amt * sign;
                narr = toText(r.value(7));
                narr2 = toText(r.value(8));
            } else {
                others << OtherLine{names.value(codeKey(acode)), amt, drcr, toText(r.value(7))};
            }
        }
        if (open) {
            flush();
            dayRow(BookRowKind::Closing, day);
        }
    }
    if (book.isEmpty()) return out;

    double running = balanceAt(c, q.ledger, firstDay.addDays(-1));
    for (qsizetype n = 0; n < book.size(); ++n) {
        BookRow &row = book[n];
        const QDate day = row.bdate;
        if (row.kind == BookRowKind::Opening) {
            row = openingRow(q, day, running);
            if (q.broughtForward)
                row.wtype += QStringLiteral(" B/F ");
            else if (q.balanceInText)
                row.wtype = QStringLiteral("Opening Balance (") + amount2(running, true) + QLatin1Char(')');
        } else if (row.kind == BookRowKind::Voucher) {
            running += *row.balance;
            row.balance = running;
        } else {
            row.balance = running;
            row.wtype = QStringLiteral(" Closing Balance  ");
            if (q.broughtForward) {
                row.wtype += QStringLiteral(" C/F ");
                carriedForward(row, running);
            } else {
                if (q.balanceInText)
                    row.wtype =
                        QStringLiteral(" Closing Balance  (") + amount2(running, true) + QLatin1Char(')');
                row.debit = 0.0;
                row.credit = 0.0;
            }
        }
        row.sno = int(n + 1);
    }
    return out;
}

QList<BookRow> buildBankBook(const DayBookQuery &q, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QList<Line> lines = readLines(
        c,
        QStringLiteral("select %1 from accounts a where a.vdate >= ? and a.vdate < ? and a.acode = ? "
                       "order by a.vdate, a.vcode, a.acode")
            .arg(QLatin1String(kLineColumns)),
        {dayStart(q.from), dayEnd(q.to), rtrim(q.ledger)});
    QList<BookRow> book;
    if (lines.isEmpty()) return book;

    // The ledger's balance through the end of a day of the range is its balance before the first line's day
    // and its own lines up to that day, every one of which is read here: one read, not two for each day.
    // Summed as the balance query sums them (a side other than D or C counts nothing) and rounded as it
    // rounds, so the figures are the same.
    double through = 0;
    const auto balanceThrough = [&through] { return roundTo(through, 3); };
    auto closingRow = [&](const QDate &day, bool last) {
        const double bal = balanceThrough();
        BookRow r;
        r.kind = BookRowKind::Closing;
        r.bdate = day;
        if (q.broughtForward) {
            r.wtype = last ? QStringLiteral("Balance  B/F") : QStringLiteral("Balance B/F");
            carriedForward(r, bal);
        } else {
            r.wtype = last ? QStringLiteral("Closing. Bal ") : QStringLiteral("Closing Balance  ");
            r.balance = bal;
            r.debit = 0.0;
            r.credit = 0.0;
        }
        return r;
    };

    // Every line of every voucher that has a line of the bank ledger in the range, by voucher; the type
    // keeps apart vouchers of two kinds that share a code.
    const auto voucherKey = [](const QString &vcode, const QString &tc) {
        return vcode.toUpper() + QLatin1Char('\x1f') + tc.toUpper();
    };
    QHash<QString, QList<Line>> vouchers;
    {
        const QVariant from = dayStart(q.from), end = dayEnd(q.to);
        const QList<Line> all =
            readLines(c,
                      QStringLiteral("select %1 from accounts a where exists (select 1 from accounts b where "
                                     "b.vcode = a.vcode and b.tc = a.tc and b.vdate >= ? and b.vdate < ? and "
                                     "b.acode = ?) order by a.acode, a.drcr")
                          .arg(QLatin1String(kLineColumns)),
                      {from, end, rtrim(q.ledger)});
        for (const Line &l : all)
            vouchers[voucherKey(l.vcode, l.tc)] << l;
    }
    BookBillItems items;
    if (q.narration && q.saleDetails) {
        QList<BookBill> bills;
        for (const Line &bankLine : lines)
            for (const Line &l : vouchers.value(voucherKey(bankLine.vcode, bankLine.tc)))
                if (l.drcr != bankLine.drcr && isBillTc(l.tc)) bills << BookBill{l.billno, l.tc};
        items = billItems(c, bills);
    }

    QDate day = lines.first().vdate.date();
    through = balanceAt(c, q.ledger, day.addDays(-1));
    double running = through;
    book << openingRow(q, day, running);
    for (const Line &bankLine : lines) {
        const QDate lineDay = bankLine.vdate.date();
        if (lineDay != day) {
            book << closingRow(day, false);
            running = balanceThrough();
            book << openingRow(q, lineDay, running);
            day = lineDay;
        }
        const QString side = bankLine.drcr.toUpper();
        if (side == QLatin1String("D"))
            through += bankLine.amt;
        else if (side == QLatin1String("C"))
            through -= bankLine.amt;
        const QList<Line> voucher = vouchers.value(voucherKey(bankLine.vcode, bankLine.tc));
        BookRow row;
        row.vcode = bankLine.vcode;
        row.bdate = lineDay;
        QString text = QStringLiteral(" ");
        QString cheques;
        QDate chequeDate;
        QString previous;
        bool hasPrevious = false;
        for (const Line &l : voucher) {
            if (l.drcr != bankLine.drcr) {
                const QString name = l.name.trimmed();
                if (!name.isEmpty()) {
                    text += name;
                    if (voucher.size() > 2)
                        text += QStringLiteral(" (") + plainNumber(l.amt) + QLatin1Char(')');
                    text += kCrLf;
                }
                const bool newLedger = !hasPrevious || !sameCode(l.acode, previous);
                if (q.narration && newLedger && !l.chqno.trimmed().isEmpty()) {
                    cheques += l.chqno.trimmed() + kCrLf;
                    chequeDate = l.chqdt.isValid() ? l.chqdt.date() : l.vdate.date();
                    if (!l.bank.trimmed().isEmpty())
                        text += QStringLiteral("Drawn On ::") + l.bank.trimmed() + kCrLf;
                }
                if (!l.billno.trimmed().isEmpty())
                    text += q.billLabel + QLatin1Char(' ') + l.billno.trimmed() + kCrLf;
                if (q.narration && q.saleDetails && isBillTc(l.tc))
                    for (const BookBillItem &item : itemsOf(items, l.billno, l.tc))
                        text += kCrLf + item.name + kCrLf + QStringLiteral("Qty ::") + plainNumber(item.qty) +
                                QStringLiteral("  @") + plainNumber(item.rate) + QStringLiteral("    =") +
                                plainNumber(item.amt) + QLatin1Char(' ');
                const QString own = l.narr.trimmed();
                if (q.narration && newLedger && !own.isEmpty() && !text.contains(own)) text += own + kCrLf;
                const QString bankNarr = bankLine.narr.trimmed();
                if (q.narration && newLedger && !bankNarr.isEmpty() && !text.contains(bankNarr))
                    text += bankNarr + kCrLf;
            }
            text += kCrLf;
            previous = l.acode;
            hasPrevious = true;
        }
        row.wtype = text;
        row.chqno = cheques;
        row.chqdt = chequeDate;
        if (bankLine.drcr == QLatin1String("C")) {
            row.debit = bankLine.amt;
            row.credit = 0.0;
            running -= bankLine.amt;
            row.balance = running;
        } else if (bankLine.drcr == QLatin1String("D")) {
            row.credit = bankLine.amt;
            row.debit = 0.0;
            running += bankLine.amt;
            row.balance = running;
        }
        book << row;
    }
    book << closingRow(day, true);
    for (int n = 0; n < book.size(); ++n)
        book[n].sno = n + 1;
    return book;
}

QString bookBillKey(const QString &billNo, const QString &tc)
{
    return rtrim(billNo).toUpper() + QLatin1Char('\x1f') + rtrim(tc).toUpper();
}

BookBillDoor::BookBillDoor(ItemsOfBills items, TradingGroup tradingGroup)
    : items(std::move(items)), tradingGroup(std::move(tradingGroup))
{
}

BookBillDoor::BookBillDoor(ItemsOfBill perBill, TradingGroup tradingGroup)
    : tradingGroup(std::move(tradingGroup))
{
    if (perBill)
        items = [perBill = std::move(perBill)](const QList<BookBill> &bills, Connection &conn) {
            BookBillItems out;
            for (const BookBill &b : bills)
                out.insert(bookBillKey(b.billNo, b.tc), perBill(b.billNo, b.tc, conn));
            return out;
        };
}

void setBookBillDoor(BookBillDoor door)
{
    billDoor() = std::move(door);
}

[[maybe_unused]] const bool kBookBillDoorDoor =
    declareDoor("BookBillDoor", [] { return bool(billDoor().items) && bool(billDoor().tradingGroup); });

QList<JournalRow> buildJournalBook(const QDate &from, const QDate &to, bool allVouchers, bool showSales,
                                   Connection *conn)
{
    Connection &c = connOrMain(conn);
    QString sql =
        QStringLiteral("select a.vcode, a.vdate, a.drcr, a.amt, a.narr, client.name, client.sgrp, a.billno, "
                       "a.tc from accounts a "
                       "left outer join client on a.acode = client.code where a.vdate >= ? and "
                       "a.vdate < ?");
    if (!allVouchers) sql += QStringLiteral(" and a.tc = 'JV'");
    sql += QStringLiteral(" order by a.vdate, a.vcode, a.drcr desc, a.acode");
    struct Read {
        JournalRow row;
        QString drcr, billNo, tc;
        double amt = 0;
        bool trading = false;
    };
    QList<Read> read;
    QList<BookBill> bills;
    {
        SqlResult r = c.run(sql, {dayStart(from), dayEnd(to)});
        while (r.next()) {
            Read x;
            JournalRow &row = x.row;
            row.sno = int(read.size()) + 1;
            row.vcode = toText(r.value(0)).trimmed();
            row.vdate = parseDateTime(toText(r.value(1)));
            if (!row.vdate.isValid()) row.vdate = r.value(1).toDateTime();
            row.wtype = toText(r.value(5)).trimmed() + kCrLf + toText(r.value(4)).trimmed();
            x.drcr = toText(r.value(2)).trimmed();
            x.amt = toNumber(r.value(3));
            x.billNo = toText(r.value(7));
            x.tc = toText(r.value(8)).trimmed();
            // A ledger with no account row has no group, so nothing to expand.
            const QVariant group = r.value(6);
            x.trading = showSales && !group.isNull() && billDoor().tradingGroup &&
                        billDoor().tradingGroup(toText(group));
            if (x.trading) bills << BookBill{x.billNo, x.tc};
            read << x;
        }
    }
    const BookBillItems items = billItems(c, bills);
    QList<JournalRow> out;
    for (Read &x : read) {
        JournalRow &row = x.row;
        if (showSales) {
            row.wtype += kCrLf;
            if (x.trading)
                for (const BookBillItem &item : itemsOf(items, x.billNo, x.tc))
                    row.wtype += item.name.trimmed() + QStringLiteral(" (") + plainNumber(item.qty) +
                                 QStringLiteral(") (") + plainNumber(item.rate) + QStringLiteral(" ) (") +
                                 plainNumber(item.amt) + QLatin1Char(')') + kCrLf;
        }
        if (x.drcr == QLatin1String("D"))
            row.debit = x.amt;
        else
            row.credit = x.amt;
        out << row;
    }
    return out;
}

QStringList dailyCollectionLines(const QDate &from, const QDate &to, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString dashes(75, QLatin1Char('-'));
    auto money = [](double v) {
        AmountFormat fmt;
        fmt.showZero = true;
        return fmtAmount(v, fmt, true);
    };
    QStringList out;
    out << dashes
        << alignLeft(QStringLiteral("Name"), 20) + QLatin1Char(' ') + alignRight(QStringLiteral("Cash"), 12) +
               QLatin1Char(' ') + alignRight(QStringLiteral("Bank"), 12) + QLatin1Char(' ') +
               alignLeft(QStringLiteral("ChqNo."), 6) + QLatin1Char(' ') +
               alignLeft(QStringLiteral("Chqdt"), 8) + QLatin1Char(' ') +
               alignLeft(QStringLiteral("Bank Name"), 10)
        << dashes;
    const QList<Line> lines = readLines(
        c,
        QStringLiteral(
            "select %1 from accounts a inner join client on client.code = a.acode where a.drcr = 'D' "
            "and a.tc in ('CR','BR') and a.vdate >= ? and a.vdate < ? order by a.vdate, a.vcode")
            .arg(QLatin1String(kLineColumns)),
        {dayStart(from), dayEnd(to)});
    double dayCash = 0, dayBank = 0, totalCash = 0, totalBank = 0;
    bool started = false;
    QDate current;
    auto subtotal = [&] {
        return QString(21, QLatin1Char(' ')) + alignRight(money(dayCash), 12) + QLatin1Char(' ') +
               alignRight(money(dayBank), 12) + QString(7, QLatin1Char(' ')) +
               alignLeft(QStringLiteral("Total"), 6) + QLatin1Char(' ') +
               alignRight(money(dayCash + dayBank), 15);
    };
    for (const Line &l : lines) {
        // Receipts of one calendar day share one heading, whatever their time of day.
        if (!started || l.vdate.date() != current) {
            if (started) {
                totalCash += dayCash;
                totalBank += dayBank;
                out << dashes << subtotal() << dashes;
            }
            started = true;
            out << QStringLiteral(" ")
                << printerCodes().boldOn + QStringLiteral("Date :: ") +
                       fmtDate(l.vdate.date(), QStringLiteral("dd/MMM/yy")) + printerCodes().boldOff;
            current = l.vdate.date();
            dayCash = dayBank = 0;
        }
        if (l.tc.compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0) {
            dayCash += l.amt;
            out << alignLeft(l.name, 20) + QLatin1Char(' ') + alignRight(money(l.amt), 12);
        } else {
            dayBank += l.amt;
            out << alignLeft(l.name, 20) + QLatin1Char(' ') + QString(12, QLatin1Char(' ')) +
                       QLatin1Char(' ') + alignRight(money(l.amt), 12) + QLatin1Char(' ') +
                       alignLeft(l.chqno.trimmed(), 6) + QLatin1Char(' ') +
                       alignLeft(l.chqdt.isValid() ? fmtDate(l.chqdt.date(), QStringLiteral("dd/MM/yyyy"))
                                                   : QString(),
                                 10) +
                       QLatin1Char(' ') + alignLeft(l.bank.trimmed(), 8);
        }
    }
    totalCash += dayCash;
    totalBank += dayBank;
    out << dashes << subtotal() << dashes
        << QString(15, QLatin1Char(' ')) + printerCodes().boldOn + QStringLiteral("Total") +
               printerCodes().boldOff + QLatin1Char(' ') + alignRight(money(totalCash), 12) +
               QLatin1Char(' ') + alignRight(money(totalBank), 12) + QString(7, QLatin1Char(' ')) +
               alignLeft(QStringLiteral("Total"), 6) + QLatin1Char(' ') +
               alignRight(money(totalCash + totalBank), 15)
        << dashes;
    return out;
}

} // namespace drav
