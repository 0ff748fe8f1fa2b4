/*
 * Builds one item's stock ledger with its running balance, and the printed form of it. Loading
 * goes in a fixed order: the opening from getStockAsOn, the moving rows by date, the account
 * names, the order within equal timestamps, and the balance last, because each balance depends on
 * the final order. Side vectors with one entry per line carry account codes, party names and
 * equal-timestamp marks from the read loop to the later steps, so lines must not be moved or
 * dropped in between. The report reads the finished ledger and recalculates no balance.
 */
#include "reports/stock/ItemLedger.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SaleSettings.h"
#include "core/settings/TypedSettings.h"
#include "stock/BillItemPosting.h"
#include "stock/StockAsOn.h"
#include "stock/StockSign.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace drav {

namespace {

QDateTime dayStart(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// Where the digits of "yyyy-MM-dd" stand.
constexpr int kDigitPlaces[] = {0, 1, 2, 3, 5, 6, 8, 9};

// The day of a stored date: the file kind hands ISO text, read without the time-zone work of a date-time.
QDate dayOf(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString) return v.toDate();
    // "yyyy-MM-dd..." read digit by digit: this runs once per ledger line.
    const QString t = v.toString();
    const auto isDigit = [&t](int i) { return t.at(i) >= u'0' && t.at(i) <= u'9'; };
    // The length is tested first because at() needs an index inside the text. Shorter or
    // differently shaped text goes to fromString, which returns an invalid date when it cannot
    // read it.
    if (t.size() < 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-') ||
        !std::all_of(std::begin(kDigitPlaces), std::end(kDigitPlaces), isDigit))
        return QDate::fromString(t.left(10), Qt::ISODate);
    // Builds a number from its digits, leftmost first: in "2024-03-15", digits(5, 2) starts at 0,
    // takes '0' to stay 0, then '3' to give 3.
    const auto digits = [&t](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + (t.at(i).unicode() - u'0');
        return n;
    };
    // The digit test checks the shape only. "2024-02-30" gets this far and becomes an invalid
    // QDate.
    return QDate(digits(0, 4), digits(5, 2), digits(8, 2));
}

// The names of the accounts by each code as it was read, looked up case-blind (as the codes compare) in a
// few statements, each code once.
QHash<QString, QString> clientNames(Connection &c, const std::vector<QString> &codes)
{
    // `read` holds each spelling exactly as it came, while `folded` holds the upper-case form.
    // "Ab1" and "AB1" therefore ask the database for one value but both get an entry in the
    // result.
    QSet<QString> read;
    QStringList wanted;
    {
        QSet<QString> folded;
        for (const QString &code : codes) {
            if (code.isEmpty() || read.contains(code)) continue;
            read.insert(code);
            const QString key = code.toUpper();
            if (!folded.contains(key)) {
                folded.insert(key);
                wanted << code;
            }
        }
    }
    QHash<QString, QString> byKey;
    // Parts of 500 bound the number of parameters in a statement: 1200 codes run as 500, 500 and
    // 200, since mid() stops at the end of the list. With no codes no statement runs, so an empty
    // IN list cannot occur.
    for (qsizetype from = 0; from < wanted.size(); from += 500) {
        const QStringList part = wanted.mid(from, 500);
        QVariantList params;
        for (const QString &code : part)
            params << code;
        SqlResult r =
            c.run(QStringLiteral("SELECT code, MAX(name) FROM client WHERE code IN (%1) GROUP BY code")
                      .arg(QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                  params);
        // The stored code is trimmed and upper-cased so that it forms the same key as the look-up
        // below, whatever its spelling in the client table.
        while (r.next())
            byKey.insert(r.value(0).toString().trimmed().toUpper(), r.value(1).toString());
    }
    // The result is keyed by the spelling that was read, so the caller can look up without
    // folding. A code with no client row maps to an empty name.
    QHash<QString, QString> out;
    for (const QString &code : std::as_const(read))
        out.insert(code, byKey.value(code.toUpper()));
    return out;
}

// Rows of one moment follow the code's place in tcmas (a code it lacks first), then code, bill number and
// S before R before I. `sameMoment` tells of each line whether its moment is the line before's.
void orderWithinMoments(Connection &c, QList<ItemLedgerLine> &lines, const std::vector<bool> &sameMoment)
{
    QHash<QString, double> places;
    SqlResult r = c.run(QStringLiteral("SELECT code, pos FROM tcmas"));
    // A code listed with a null pos gets -1, the same place as a code that tcmas lacks, so both
    // are then ordered by the code itself.
    while (r.next())
        places.insert(r.value(0).toString().trimmed().toUpper(),
                      r.value(1).isNull() ? -1 : r.value(1).toDouble());
    const auto riRank = [](const QString &ri) {
        return ri == QLatin1String("S") ? 0 : ri == QLatin1String("R") ? 1 : 2;
    };
    const auto before = [&](const ItemLedgerLine &a, const ItemLedgerLine &b) {
        // Each key decides only when the ones before it are equal. The places are looked up in any
        // case, but codes and bill numbers compare as plain text, so bill "10" comes before bill
        // "9".
        const double pa = places.value(a.tc.toUpper(), -1), pb = places.value(b.tc.toUpper(), -1);
        if (pa != pb) return pa < pb;
        if (a.tc != b.tc) return a.tc < b.tc;
        if (a.billNo != b.billNo) return a.billNo < b.billNo;
        return riRank(a.ri) < riRank(b.ri);
    };
    for (size_t i = 0; i < sameMoment.size();) {
        size_t j = i + 1;
        while (j < sameMoment.size() && sameMoment[j])
            ++j;
        if (j - i > 1) std::stable_sort(lines.begin() + qsizetype(i), lines.begin() + qsizetype(j), before);
        i = j;
    }
}

} // namespace

// The lines and the opening balance must use the same item, godown and ledger limits, or the
// running balance would start from a stock that the lines do not continue. A limit added to the
// statement below may therefore need its match in the getStockAsOn call.
ItemLedger loadItemLedger(const ItemLedgerQuery &q, Connection *conn)
{
    Connection &c = connOrMain(conn);
    ItemLedger out;
    out.query = q;
    const QString icode = q.icode.trimmed();
    {
        SqlResult r = c.run(QStringLiteral("SELECT name FROM item WHERE code = ?"), {icode});
        // A code that the item table lacks leaves the name empty, and the ledger is still built.
        if (r.next()) out.name = r.value(0).toString();
    }
    out.decimals =
        int(toNumber(settingText(q.inQty2 ? QStringLiteral("SYimdecqty2") : QStringLiteral("SYimdecimal"))));

    // The opening is asked for the day before `from`, because the lines begin at the start of
    // `from` itself. Counting that day here as well would take its rows twice.
    const StockQty opening = getStockAsOn(
        {.icode = icode, .asOn = dayStart(q.from), .dayBefore = true, .godown = q.godown, .ledger = q.ledger},
        &c);
    out.opening = q.inQty2 ? opening.qty2 : opening.qty;

    // The lines are the rows the stock rule counts, so opening + lines is the stock as on the last day. They
    // are read in date order from the item's index; names come from small look-ups afterwards. The columns
    // the window shows only under a caption of the settings are read only when it is set.
    const auto captioned = [](const char *code) {
        // A caption of blanks only counts as not set.
        return !settingText(QString::fromLatin1(code)).trimmed().isEmpty();
    };
    const bool wantCode1 = captioned("syiscodefl1"), wantCode2 = captioned("syiscodefl2");
    // The second quantity is also read when it is the one counted, since the balance needs it even
    // without a caption.
    const bool wantQty2 = q.inQty2 || captioned("syimblfl2ca"), wantQty3 = captioned("syimblfl3ca");
    // A bill is one row by its number and code, so the join keeps the lines exactly the item rows.
    QString sql = QStringLiteral("SELECT billtr.\"date\", billtr.ri, billtr.qty, billtr.rate, billtr.tc, "
                                 "billtr.billno, billtr.narr, billtr.acode, bill.pbillno, bill.partyname");
    // The order of these pairs sets the positions of the optional columns after the ten fixed
    // ones. The read loop takes them in the same order, so both must change together.
    for (const auto &[wanted, column] : {std::pair{wantQty2, "qty2"}, std::pair{wantQty3, "qty3"},
                                         std::pair{wantCode1, "codefld1"}, std::pair{wantCode2, "codefld2"}})
        if (wanted) sql += QStringLiteral(", billtr.") + QLatin1String(column);
    sql += QStringLiteral(
               " FROM billtr LEFT OUTER JOIN bill ON bill.billno = billtr.billno AND bill.tc = "
               "billtr.tc WHERE billtr.icode = ? AND billtr.\"date\" >= ? AND billtr.\"date\" < ? AND "
               "%1 <> 0")
               .arg(stockSignSql());
    // The values follow the order of the question marks in the statement, so each limit below adds
    // its text and its value together. The range is half open: a last day of 31 March binds 1
    // April 00:00, which takes in the whole of the 31st.
    QVariantList params{icode, dayStart(q.from), dayStart(q.to.addDays(1))};
    if (!q.godown.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND billtr.%1 = ?")
                   .arg(checkedColumn(QStringLiteral("billtr"), QStringLiteral("godowncode"), c));
        params << q.godown.trimmed();
    }
    if (!q.ledger.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND billtr.acode = ?");
        params << q.ledger.trimmed();
    }
    QStringList codes;
    // Blank codes are dropped first. If none is left, no limit is added and the rows of every
    // transaction code are read.
    for (const QString &tc : q.tcs)
        if (!tc.trimmed().isEmpty()) codes << tc.trimmed();
    if (!codes.isEmpty()) {
        QStringList marks;
        for (const QString &tc : codes) {
            marks << QStringLiteral("?");
            params << tc;
        }
        sql += QStringLiteral(" AND billtr.tc IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    // Ordering by the full timestamp puts rows of one moment next to each other, which the
    // comparison with the previous row relies on.
    sql += QStringLiteral(" ORDER BY billtr.\"date\"");

    std::vector<bool> sameMoment;
    std::vector<QString> accounts;
    std::vector<QString> parties;
    {
        // The rows are counted first from the item's index, so the lines are laid out once.
        SqlResult n =
            c.run(QStringLiteral("SELECT COUNT(*) FROM billtr WHERE icode = ? AND \"date\" >= ? AND "
                                 "\"date\" < ?"),
                  {icode, dayStart(q.from), dayStart(q.to.addDays(1))});
        // This count leaves out the stock sign and the optional limits, so it may exceed the
        // number of lines. It is used for reserving memory alone and never as the line count.
        const qsizetype rows = n.next() ? n.value(0).toLongLong() : 0;
        out.lines.reserve(rows);
        sameMoment.reserve(size_t(rows));
        accounts.reserve(size_t(rows));
        parties.reserve(size_t(rows));
    }
    {
        SqlResult r = c.run(sql, params);
        QVariant lastStamp;
        while (r.next()) {
            ItemLedgerLine &l = out.lines.emplace_back();
            QVariant stamp = r.value(0);
            // The full timestamp is compared, before dayOf drops the time. Rows at 10:00 and 10:05
            // of one day are different moments and keep their time order. The first row has no
            // predecessor and is never marked.
            sameMoment.push_back(!sameMoment.empty() && stamp == lastStamp);
            l.date = dayOf(stamp);
            // The stamp is moved away only after its last use above.
            lastStamp = std::move(stamp);
            // The stock rule leaves only rows marked S, R or I, in either case: their texts shared.
            static const QString kMarks[] = {QStringLiteral("S"), QStringLiteral("R"), QStringLiteral("I")};
            const QString ri = r.value(1).toString();
            // An empty text is tested before at(0), which needs at least one character. The first
            // letter alone decides, so "s" becomes "S", and whatever is neither S nor R becomes
            // "I".
            const char16_t mark = ri.isEmpty() ? u'I' : ri.at(0).toUpper().unicode();
            l.ri = kMarks[mark == u'S' ? 0 : mark == u'R' ? 1 : 2];
            l.qty = r.value(2).toDouble();
            l.rate = r.value(3).toDouble();
            l.tc = r.value(4).toString().trimmed();
            l.billNo = r.value(5).toString().trimmed();
            l.narration = r.value(6).toString();
            accounts.push_back(r.value(7).toString().trimmed());
            l.partyBillNo = r.value(8).toString().trimmed();
            if (l.partyBillNo.isEmpty()) l.partyBillNo = l.billNo;
            parties.push_back(r.value(9).toString().trimmed());
            // `next` moves on only for columns that were selected. With the third quantity and the
            // second code field wanted, they are read from columns 10 and 11.
            int next = 10;
            if (wantQty2) l.qty2 = r.value(next++).toDouble();
            if (wantQty3) l.qty3 = r.value(next++).toDouble();
            if (wantCode1) l.batchNo = r.value(next++).toString();
            if (wantCode2) l.codeField2 = r.value(next++).toString();
        }
    }
    const QHash<QString, QString> names = clientNames(c, accounts);
    // This must run before the lines are reordered, because `accounts` and `parties` are indexed
    // by the order of reading. Account "Cash" with party "Counter" gives "Cash(Counter)", and a
    // party without an account name gives "(Counter)".
    for (qsizetype i = 0; i < out.lines.size(); ++i) {
        ItemLedgerLine &l = out.lines[i];
        l.account = names.value(accounts[size_t(i)]);
        if (!parties[size_t(i)].isEmpty())
            l.account = l.account + QLatin1Char('(') + parties[size_t(i)] + QLatin1Char(')');
    }
    orderWithinMoments(c, out.lines, sameMoment);

    // The balance runs over the final order. With an opening of 10, a line of sign 1 and quantity
    // 5 and then one of sign -1 and quantity 3, the balances are 15 and 12. Without lines the
    // closing equals the opening.
    double balance = out.opening;
    for (ItemLedgerLine &l : out.lines) {
        const double counted = q.inQty2 ? l.qty2 : l.qty;
        const int sign = getRiSign(l.ri);
        (sign > 0 ? l.received : l.issued) = counted;
        balance += sign * counted;
        l.balance = balance;
    }
    out.closing = balance;
    return out;
}

// The left join keeps codes that tcmas lacks. They sort first, by the -1, and appear under their
// own code because they have no name.
QList<QPair<QString, QString>> itemLedgerCodes(const QString &icode, Connection *conn)
{
    QList<QPair<QString, QString>> out;
    SqlResult r = connOrMain(conn).run(
        QStringLiteral(
            "SELECT DISTINCT billtr.tc, tcmas.name, COALESCE(tcmas.pos, -1) FROM billtr LEFT OUTER JOIN "
            "tcmas ON billtr.tc = tcmas.code WHERE billtr.icode = ? AND billtr.tc IS NOT NULL "
            "ORDER BY COALESCE(tcmas.pos, -1), billtr.tc"),
        {icode.trimmed()});
    while (r.next()) {
        const QString code = r.value(0).toString().trimmed();
        const QString name = r.value(1).toString().trimmed();
        if (!code.isEmpty()) out.append({code, name.isEmpty() ? code : name});
    }
    return out;
}

StockPrint itemLedgerReport(const ItemLedger &ledger, const QString &ledgerName, const WidthTexts &w)
{
    StockPrint p;
    Recordset &rs = p.rows;
    // The order of these fields matters, since the values below are set by index: 0 is sdate, 2
    // the balance, 6 sno. A new field belongs at the end, or the indexes must follow.
    rs.appendField(QStringLiteral("sdate"), ColumnKind::Date);
    rs.appendField(QStringLiteral("name"), ColumnKind::Memo, 4000);
    rs.appendField(QStringLiteral("balance"), ColumnKind::Number);
    rs.appendField(QStringLiteral("receive"), ColumnKind::Number);
    rs.appendField(QStringLiteral("issue"), ColumnKind::Number);
    rs.appendField(QStringLiteral("billno"), ColumnKind::Text, 40);
    rs.appendField(QStringLiteral("sno"), ColumnKind::Number);
    // The opening row sets no date, receipt or issue, so the column totals of received and issued
    // cover the ledger lines alone.
    rs.addNew();
    rs.setValue(1, QStringLiteral("OPENING BALANCE"));
    rs.setValue(2, ledger.opening);
    rs.setValue(6, 0);
    int sno = 1;
    for (const ItemLedgerLine &l : ledger.lines) {
        rs.addNew();
        rs.setValue(0, l.date);
        // Account and narration share one cell on two lines, which is why the name is a memo
        // field.
        rs.setValue(1, l.account + QStringLiteral("\r\n") + l.narration);
        rs.setValue(2, l.balance);
        rs.setValue(3, l.received);
        rs.setValue(4, l.issued);
        rs.setValue(5, l.partyBillNo);
        rs.setValue(6, ++sno);
    }
    auto width = [&w](const char *box) {
        // Widths are capped at 50: a box with 80 gives 50, one with 12 stays 12.
        return QVariant(std::min(50.0, toNumber(w.value(QString::fromLatin1(box)))));
    };
    const bool units = toNumber(saleBillUnits()) > 2;
    const PrnColOptions plain{};
    // Received and issued are totalled, but the balance column is not: it already runs from row to
    // row, and a sum of its values would mean nothing.
    const PrnColOptions qty{
        .totals = true, .showZero = false, .showunit = units, .decimalPlaces = ledger.decimals};
    const PrnColOptions bal{.showunit = units, .decimalPlaces = ledger.decimals};
    addPrnCol(p.columns, QStringLiteral("SNo"), QStringLiteral("(SNo)"), 4, plain);
    addPrnCol(p.columns, QStringLiteral("Date"), QStringLiteral("sdate"), width("zqldate"), plain);
    addPrnCol(p.columns, QStringLiteral("Billno"), QStringLiteral("billno"), width("zqlbillno"), plain);
    addPrnCol(p.columns, QStringLiteral("Name"), QStringLiteral("name"), width("zqlname"), plain);
    addPrnCol(p.columns, QStringLiteral("Receive"), QStringLiteral("receive"), width("zqlreceive"), qty);
    addPrnCol(p.columns, QStringLiteral("Issue"), QStringLiteral("issue"), width("zqlissue"), qty);
    addPrnCol(p.columns, QStringLiteral("Balance"), QStringLiteral("balance"), width("zqlbalance"), bal);
    // A start of 1 January 1900 or earlier is treated as no start date, and its place in the
    // heading stays blank.
    const QString fromText = ledger.query.from <= QDate(1900, 1, 1)
                                 ? QString()
                                 : fmtDate(ledger.query.from, QStringLiteral("dd/MMM/yyyy"));
    p.headings[0] = QStringLiteral("  Stock Ledger Report For ") + ledger.name + QStringLiteral(" From   ") +
                    fromText + QStringLiteral(" To") +
                    fmtDate(ledger.query.to, QStringLiteral("dd/MMM/yyyy"));
    // This heading appears only when the ledger was limited to one account. The trim removes the
    // blank after "Ledger" when no name was passed.
    if (!ledger.query.ledger.trimmed().isEmpty())
        p.headings[2] = QStringLiteral("For ") + (QStringLiteral("Ledger ") + ledgerName).trimmed();
    return p;
}

} // namespace drav
