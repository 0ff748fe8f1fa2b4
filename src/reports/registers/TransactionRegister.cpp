/*
 * Builds the register of item rows, grouped by day, bill, item, group or party as the order asks.
 * Options become facts, a plan and one SQL statement; TxLineReader streams its rows into a single
 * reused line, and TxRowsBuilder turns the lines into head, detail and total rows. The statement's
 * sort order has to keep a group's rows together, because the builder compares a line only with
 * the one before it. Rows hold numbers of texts, which are handed to the result at the end, and
 * TxRegisterResult::cell() later turns a row and column back into a value.
 */
#include "reports/registers/TransactionRegister.h"

#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "reports/registers/TextTable.h"
#include "reports/registers/TxRegisterOrder.h"
#include "reports/registers/TxRegisterPlan.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/ReportColumns.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SettingsStore.h"

#include <QHash>
#include <QSet>
#include <QTime>

#include <cmath>

namespace drav {

using namespace txreg;

namespace {

// Codes are compared without outer blanks and letter case, so "ab1 " and "AB1" fall into the same
// group.
QString norm(const QString &s)
{
    return s.trimmed().toUpper();
}

// An item's name, group and purchase rate come from its master: read from the first row of the item code
// and kept, with their texts' numbers once the detail needs them.
struct TxItem {
    QString grp, grpName, name;
    double prate = 0;
    // Numbers in the builder's text table, -1 until the item's first detail row. The reader
    // creates the entry, and the builder fills these in through Line::item.
    qint32 code = -1, nameText = -1, group = -1;
};

// One row of the statement as read.
struct Line {
    // Points into the reader's hash, where a later insertion may move the entries. It is good only
    // until the next row is read.
    TxItem *item = nullptr;
    QString partyName, grp, grpName, itemName, icode, billNo, tc, unit, user, batch, pbillNo, cname, acode,
        area;
    QDate date;
    QDate expiry;
    double rate = 0, qty = 0, amt = 0, discp = 0, qty2 = 0, ramt = 0, basicAmt = 0, itemPRate = 0;
    // Kept as read, because null is a normal answer: the plan asked for no batch average, or the
    // batch has no purchases.
    QVariant purchaseRate;
};

// The day of a stored date. Only the day is shown and grouped on, so the usual "yyyy-MM-dd[ HH:mm:ss]" text
// is read without making a local date and time (a time-zone look-up for every value, and the bill date and
// the expiry alternate, so the general reader's last-answer cache never hits); any other form goes through
// the general reader.
QDate dayOf(const QVariant &v)
{
    // A missing date gives an invalid QDate, which addDetail later leaves as an unfilled cell.
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        // Gives -1 when a character is not a digit, which makes the date or time invalid and sends
        // the text to the general reader. It does not check the length itself, so it may run only
        // after the size test below.
        const auto digits = [&t](int at, int n) {
            int out = 0;
            for (int k = at; k < at + n; ++k) {
                const char16_t ch = t.at(k).unicode();
                if (ch < u'0' || ch > u'9') return -1;
                out = out * 10 + (ch - u'0');
            }
            return out;
        };
        // The size is tested first, so the positions read after it exist. "2024-03-05 14:30:00"
        // has 19 characters and gives 5 March 2024, while "05/03/2024" has the right length but no
        // '-' at position 4 and goes to the general reader.
        if ((t.size() == 10 || t.size() == 19) && t.at(4) == u'-' && t.at(7) == u'-') {
            const QDate d(digits(0, 4), digits(5, 2), digits(8, 2));
            const bool timeOk =
                t.size() == 10 ||
                ((t.at(10) == u' ' || t.at(10) == u'T') && t.at(13) == u':' && t.at(16) == u':' &&
                 QTime(digits(11, 2), digits(14, 2), digits(17, 2)).isValid());
            if (d.isValid() && timeOk) return d;
        }
    }
    return toDateTime(v).date();
}

constexpr quint32 bit(int column)
{
    // The filled mask has 32 bits, so a column number has to stay below 32; the 28 headings fit.
    return 1u << column;
}

// The text slot of a column, -1 for a column that holds no text.
constexpr int textSlot(int column)
{
    // cell() finds a row's text through this mapping. A text column without a case here would come
    // out empty even when its bit is set.
    switch (column) {
    case txcol::BillNo:
        return txtext::BillNo;
    case txcol::ItemName:
        return txtext::ItemName;
    case txcol::PartyName:
        return txtext::PartyName;
    case txcol::ItemCode:
        return txtext::ItemCode;
    case txcol::PartyCode:
        return txtext::PartyCode;
    case txcol::Unit:
        return txtext::Unit;
    case txcol::Batch:
        return txtext::Batch;
    case txcol::PurchaseBillNo:
        return txtext::PurchaseBillNo;
    case txcol::Tc:
        return txtext::Tc;
    case txcol::GroupCode:
        return txtext::GroupCode;
    case txcol::User:
        return txtext::User;
    default:
        break;
    }
    return -1;
}

// The separator keeps the two parts apart: without it, number "A1S" with code "A" and number "A1"
// with code "SA" would give the same key.
QString billKey(const Line &l)
{
    return norm(l.billNo) + QLatin1Char('\x1f') + norm(l.tc);
}

// The text that keeps a run of rows together under one group.
QString runKey(Order o, const Line &l)
{
    // Two neighbouring lines with the same key belong to one group. PartyItem and ItemParty share
    // a key because the pair is the same; only the sorting and the captions differ.
    const QChar sep(0x1f);
    switch (o) {
    case Order::Date:
        return l.date.toString(Qt::ISODate);
    case Order::Bill:
        return billKey(l);
    case Order::Item:
        return norm(l.icode);
    case Order::BillGroup:
        return billKey(l) + sep + norm(l.grp);
    case Order::Group:
        return norm(l.grp);
    case Order::Party:
        return norm(l.acode);
    case Order::PartyItem:
    case Order::ItemParty:
        return norm(l.acode) + sep + norm(l.icode);
    case Order::Other:
        break;
    }
    return {};
}

// Unlike runKey, this gives the values as stored, taken from the group's first line, without
// trimming or changing case.
QVariant firstKey(Order o, const Line &l)
{
    switch (o) {
    case Order::Date:
        return l.date;
    case Order::Bill:
    case Order::BillGroup:
        return l.billNo;
    case Order::Item:
    case Order::ItemParty:
        return l.icode;
    case Order::Group:
        return l.grp;
    case Order::Party:
    case Order::PartyItem:
        return l.acode;
    case Order::Other:
        break;
    }
    return {};
}

// Only the orders that group on two things have a second key; for the others it is an invalid
// value.
QVariant secondKey(Order o, const Line &l)
{
    switch (o) {
    case Order::BillGroup:
        return l.grp;
    case Order::PartyItem:
        return l.icode;
    case Order::ItemParty:
        return l.acode;
    default:
        break;
    }
    return {};
}

// A blank name falls back to the code, so a head row for a record missing from its master can
// still be recognised.
QString orNot(const QString &name, const QString &code)
{
    return name.trimmed().isEmpty() ? code.trimmed() : name.trimmed();
}

// The caption of a group's head row.
QString headText(Order o, const Line &l)
{
    // Called with the first line of a group, whose names then stand for the whole group. An order
    // without a caption of its own reads "All".
    const QString item = orNot(l.itemName, l.icode);
    const QString party = orNot(l.cname, l.acode);
    switch (o) {
    case Order::Date:
        return fmtDate(l.date, kDay);
    case Order::Bill:
        return l.billNo.trimmed();
    case Order::Item:
        return item;
    case Order::BillGroup:
        return l.billNo.trimmed() + QLatin1Char(' ') + orNot(l.grpName, l.grp);
    case Order::Group:
        return orNot(l.grpName, l.grp);
    case Order::Party:
        return party;
    case Order::PartyItem:
        return party + QLatin1Char(' ') + item;
    case Order::ItemParty:
        return item + QLatin1Char(' ') + party;
    case Order::Other:
        break;
    }
    return QStringLiteral("All");
}

// Every order ends on the line's place in its bill, so lines that tie come as the bill holds them, alike on
// both kinds.
QString orderBy(Order o, const QString &date)
{
    // The leading columns have to cover the fields of runKey, or a group would be split into
    // several heads. Item sorts by item.grp first, which is harmless because an item code has one
    // group, so its rows still come together.
    switch (o) {
    case Order::Date:
        return QStringLiteral("billtr.%1, billtr.billno, billtr.tc, billtr.sno").arg(date);
    case Order::Bill:
        return QStringLiteral("billtr.billno, billtr.tc, billtr.sno");
    case Order::Item:
        return QStringLiteral("item.grp, billtr.icode, billtr.%1, billtr.billno, billtr.tc, billtr.sno")
            .arg(date);
    case Order::BillGroup:
        return QStringLiteral("billtr.billno, billtr.tc, item.grp, billtr.%1, billtr.sno").arg(date);
    case Order::Group:
        return QStringLiteral("item.grp, billtr.icode, billtr.%1, billtr.billno, billtr.tc, billtr.sno")
            .arg(date);
    case Order::Party:
        return QStringLiteral("billtr.acode, billtr.%1, billtr.billno, billtr.tc, billtr.sno").arg(date);
    case Order::PartyItem:
        return QStringLiteral("billtr.acode, billtr.icode, billtr.%1, billtr.billno, billtr.tc, billtr.sno")
            .arg(date);
    case Order::ItemParty:
        return QStringLiteral("billtr.icode, billtr.acode, billtr.%1, billtr.billno, billtr.tc, billtr.sno")
            .arg(date);
    case Order::Other:
        break;
    }
    return QStringLiteral("billtr.%1, billtr.billno, billtr.tc, billtr.sno").arg(date);
}

const QString kBillTemplate = QStringLiteral("{[.billno]|r_trim} ({[.Bdate]@'dd/MM/yyyy'|r_mydateformat}) ");
const QString kItemTemplate = QStringLiteral("{[.idesc]|r_trim} ({[.itemcode]|r_trim}) ");
const QString kGroupTemplate = QStringLiteral("{[.grp]|r_trim} ({[.igrp]|r_trim}) ");
const QString kPartyTemplate = QStringLiteral("{[.partyname]|r_trim} ({[.partycode]|r_trim}) ");

// The pair fills headTemplate1 and headTemplate2. Bill and Item use the first alone, BillGroup the
// second alone, and the two pair orders use both in the order they sort by. Date, Group, Party and
// Other have none.
std::pair<QString, QString> templatesOf(Order o)
{
    switch (o) {
    case Order::Bill:
        return {kBillTemplate, {}};
    case Order::Item:
        return {kItemTemplate, {}};
    case Order::BillGroup:
        return {{}, kGroupTemplate};
    case Order::PartyItem:
        return {kPartyTemplate, kItemTemplate};
    case Order::ItemParty:
        return {kItemTemplate, kPartyTemplate};
    default:
        break;
    }
    return {};
}

// Either end may be blank, which leaves the range open on that side; both ends are included. The
// column name becomes part of the SQL text, so it has to be a fixed name, while the limits are
// bound as parameters.
void addRange(QString &sql, QVariantList &params, const QString &column, const QString &from,
              const QString &to)
{
    if (!from.trimmed().isEmpty()) {
        sql += QStringLiteral(" and %1 >= ?").arg(column);
        params << from;
    }
    if (!to.trimmed().isEmpty()) {
        sql += QStringLiteral(" and %1 <= ?").arg(column);
        params << to;
    }
}

// "All items", "From Item A", " upto item B", "From Item A to B", "All Items".
QString rangeCaptionOf(bool all, const QString &from, const QString &to, const QString &allTicked,
                       const QString &fromWord, const QString &uptoWord, const QString &allBlank)
{
    if (all) return allTicked;
    QString caption;
    // The lower end is written first, since the upper end's wording depends on whether anything
    // stands before it: "From Item A" becomes "From Item A to B", while B alone becomes " upto
    // item B".
    if (!from.trimmed().isEmpty()) caption = fromWord + from.trimmed();
    if (!to.trimmed().isEmpty())
        caption = (caption.trimmed().isEmpty() ? uptoWord : caption + QStringLiteral(" to ")) + to.trimmed();
    return caption.trimmed().isEmpty() ? allBlank : caption;
}

} // namespace

QStringList txRegisterHeadings()
{
    return {QStringLiteral("Date"),
            QStringLiteral("Bill No"),
            QStringLiteral("Item Name"),
            QStringLiteral("Party Name"),
            QStringLiteral("Quantity"),
            QStringLiteral("Rate"),
            QStringLiteral("Amount"),
            QStringLiteral("Item Code"),
            QStringLiteral("Party Code"),
            QStringLiteral("Group Name"),
            QStringLiteral("Unit"),
            QStringLiteral("Discount"),
            QStringLiteral("Add %"),
            batchCaption(),
            secondBalanceCaption(),
            QStringLiteral("Expiry"),
            QStringLiteral("Purchase Bill No"),
            QStringLiteral("Basic Amount"),
            QStringLiteral("Area"),
            QStringLiteral("TC"),
            QStringLiteral("GRP CODE"),
            QStringLiteral("D OR H"),
            QStringLiteral("GRPFL"),
            QStringLiteral("Grpfl2"),
            QStringLiteral("Invoice Amount"),
            QStringLiteral("Purchase Rate"),
            QStringLiteral("Purchase Value"),
            QStringLiteral("User Name")};
}

namespace {

struct TxStatement {
    QString sql;
    QVariantList params;
};

// The select of the item rows with their bill's, item's and ledger's values; returns signed where listed.
QString txSelect(const TxRegisterPlan &p, const Dialect &d)
{
    const QString date = d.quoteIdent(QStringLiteral("date"));
    // Turns quantity, amount and the bill's two amounts negative for returns, so that plain sums
    // come out net. Rate and qty2 keep their sign: a return of 3 for 30 reads -3 and -30 at a rate
    // of 10.
    const QString sign = p.returns == TxReturns::Negative
                             ? QStringLiteral(" * (case when billtr.tc in ('ST', 'SR') then -1 else 1 end)")
                             : QString();
    // Averages the purchases of the same item and batch: 10 for 50 and 30 for 210 give 260 / 40 =
    // 6.5. The 1.0 avoids whole-number division, and a quantity sum of 0 divides by 1 instead.
    // Without purchases the result is null, and the builder uses the item's own rate.
    const QString purchaseRate =
        p.purchaseRate == TxPurchaseRate::BatchAverage
            ? QStringLiteral(
                  "(select sum(b.amt) * 1.0 / (case when sum(b.qty) = 0 then 1 else sum(b.qty) end) "
                  "from billtr b where b.tc = 'PU' and b.icode = billtr.icode and b.codefld1 = "
                  "billtr.codefld1)")
            : QStringLiteral("null");
    // TxLineReader reads these columns by position, 0 for partyname to 24 for purchaserate, so a
    // column added or moved here has to be moved there too. The inner join drops item rows without
    // a bill; the outer joins keep rows whose ledger, item or group is missing.
    return QStringLiteral(
               "select bill.partyname, item.grp, igroup.name as grpname, item.name as itname, billtr.icode, "
               "%1 as bdate, billtr.billno, billtr.tc, billtr.rate, billtr.qty%2 as qty, billtr.amt%2 as "
               "amt, "
               "billtr.unit, billtr.discp, billtr.username, billtr.codefld1, billtr.qty2, %4, "
               "bill.pbillno, bill.ramt%2 as ramt, bill.amt%2 as basicamt, client.area, client.name as "
               "cname, "
               "billtr.acode, item.prate as itemprate, %3 as purchaserate "
               "from billtr inner join bill on bill.billno = billtr.billno and bill.tc = billtr.tc "
               "left outer join client on client.code = bill.acode "
               "left outer join item on item.code = billtr.icode "
               "left outer join igroup on igroup.code = item.grp ")
        // Only the day of a line's date and expiry is kept.
        .arg(d.dayRead(QStringLiteral("billtr.") + date), sign, purchaseRate,
             d.dayRead(QStringLiteral("billtr.expdt")));
}

// Builds the where clause and its values side by side: each value is appended in the order of its
// placeholder, first the codes, then the bill or date range, then items and parties. The select
// brings no parameters of its own.
TxStatement txStatement(const TxRegisterOptions &o, const TxRegisterPlan &p, Order order, const Dialect &d)
{
    const QString date = d.quoteIdent(QStringLiteral("date"));
    TxStatement st{.sql = txSelect(p, d)};
    st.sql += QStringLiteral("where billtr.tc in (%1)").arg(placeholders(int(p.codes.size())));
    for (const QString &code : p.codes)
        st.params << code;
    // A range of bill numbers includes both ends. The date range below is compared with < at its
    // upper end instead, and the options' dates play no part when bill numbers are used.
    if (p.range == TxRange::BillNumbers) {
        st.sql += QStringLiteral(" and billtr.billno >= ? and billtr.billno <= ?");
        st.params << o.fromBill << o.toBill;
    } else {
        const RegisterPeriod period = RegisterPeriod::of(o.from.startOfDay(), o.to.startOfDay(), false);
        st.sql += QStringLiteral(" and billtr.%1 >= ? and billtr.%1 < ?").arg(date);
        st.params << period.from << period.before;
    }
    // These tests are on the outer-joined tables, so setting a limit also removes rows whose item
    // or ledger is missing, as their joined code is null.
    if (!o.allItems) addRange(st.sql, st.params, QStringLiteral("item.code"), o.fromItem, o.toItem);
    if (!o.allParties) addRange(st.sql, st.params, QStringLiteral("client.code"), o.fromParty, o.toParty);
    // Marked means that active holds 'N'. The opposite test needs coalesce, because null <> 'N' is
    // not true in SQL and would lose the rows whose flag is null.
    if (o.status == TxRegisterStatus::Marked) st.sql += QStringLiteral(" and billtr.active = 'N'");
    // A row never marked has an empty or missing flag.
    if (o.status == TxRegisterStatus::Unmarked)
        st.sql += QStringLiteral(" and coalesce(billtr.active, '') <> 'N'");
    st.sql += QStringLiteral(" order by ") + orderBy(order, date);
    return st;
}

// The captions above the register: the range, items, parties and status, and the heads' templates.
void setTxCaptions(TxRegisterResult &res, const TxRegisterOptions &o, Order order)
{
    res.rangeCaption = o.byBill ? QStringLiteral("From Billno ") + o.fromBill.trimmed() +
                                      QStringLiteral(" to ") + o.toBill.trimmed()
                                : QStringLiteral("From ") + fmtDate(o.from, kDay) + QStringLiteral(" to ") +
                                      fmtDate(o.to, kDay);
    res.itemCaption = rangeCaptionOf(o.allItems, o.fromItem, o.toItem, QStringLiteral("All items"),
                                     QStringLiteral("From Item "), QStringLiteral(" upto item "),
                                     QStringLiteral("All Items"));
    res.partyCaption = rangeCaptionOf(o.allParties, o.fromParty, o.toParty, QStringLiteral("All Clients"),
                                      QStringLiteral("From Client "), QStringLiteral(" upto Client "),
                                      QStringLiteral("All Clients"));
    res.statusCaption = o.status == TxRegisterStatus::Marked     ? QStringLiteral(" for marked ")
                        : o.status == TxRegisterStatus::Unmarked ? QStringLiteral(" for unmarked ")
                                                                 : QStringLiteral(" ");
    // Assigns both templates at once; empty ones are a valid answer.
    std::tie(res.headTemplate1, res.headTemplate2) = templatesOf(order);
}

// Reads the statement's rows into a line, streamed by position. A bill's own values are read again only
// when a row is of another bill than the row before, and an item's master values once per item code.
class TxLineReader {
public:
    // Returns the reader's own line, which the next call overwrites. The caller has to be done
    // with it before reading on.
    const Line &read(const SqlResult &rs);

private:
    Line m_line;
    bool m_anyRead = false;
    // Grows with the distinct item codes, not with the rows, and must live as long as the builder
    // uses Line::item.
    QHash<QString, TxItem> m_items;
    // The rows of a bill share its date: a stored text is read again only when it changes.
    QString m_dateText;
};

const Line &TxLineReader::read(const SqlResult &rs)
{
    Line &l = m_line;
    QString rowBillNo = toText(rs.value(6)), rowTc = toText(rs.value(7));
    // Compared before the new number and code are moved in. The m_anyRead test matters for the
    // first row: a blank number and code would otherwise equal the untouched line, and the bill's
    // values would not be read.
    const bool sameBill = m_anyRead && rowBillNo == l.billNo && rowTc == l.tc;
    m_anyRead = true;
    l.billNo = std::move(rowBillNo);
    l.tc = std::move(rowTc);
    // The skipped values are safe to keep because they come from the bill and its ledger, which
    // are the same for further rows of that bill.
    if (!sameBill) {
        l.partyName = toText(rs.value(0));
        l.pbillNo = toText(rs.value(17));
        l.ramt = toNumber(rs.value(18));
        l.basicAmt = toNumber(rs.value(19));
        l.area = toText(rs.value(20));
        l.cname = toText(rs.value(21));
    }
    l.icode = toText(rs.value(4));
    // For a known code the master columns 1, 2, 3 and 23 are not read again. Missing items share
    // this path: their empty names are kept under the code as well.
    auto item = m_items.find(l.icode);
    if (item == m_items.end())
        item = m_items.insert(l.icode, TxItem{.grp = toText(rs.value(1)),
                                              .grpName = toText(rs.value(2)),
                                              .name = toText(rs.value(3)),
                                              .prate = toNumber(rs.value(23))});
    l.item = &*item;
    l.grp = item->grp;
    l.grpName = item->grpName;
    l.itemName = item->name;
    l.itemPRate = item->prate;
    const QVariant storedDate = rs.value(5);
    const bool dateIsText = storedDate.typeId() == QMetaType::QString;
    // The date belongs to the item row and not to the bill, so its own text is compared instead of
    // relying on sameBill. A date that does not arrive as text is converted each time.
    if (!dateIsText || m_dateText.isNull() || storedDate.toString() != m_dateText) {
        l.date = dayOf(storedDate);
        m_dateText = dateIsText ? storedDate.toString() : QString();
    }
    l.rate = toNumber(rs.value(8));
    l.qty = toNumber(rs.value(9));
    l.amt = toNumber(rs.value(10));
    l.unit = toText(rs.value(11));
    l.discp = toNumber(rs.value(12));
    l.user = toText(rs.value(13));
    l.batch = toText(rs.value(14));
    l.qty2 = toNumber(rs.value(15));
    l.expiry = dayOf(rs.value(16));
    l.acode = toText(rs.value(22));
    // Left unconverted, so that the builder decides when the item's rate takes its place.
    l.purchaseRate = rs.value(24);
    return l;
}

// The columns that a group's totals fill. cell() gives nothing for a column whose bit is missing,
// so an unfilled column stays blank instead of showing 0.
constexpr quint32 kTotalBits = bit(txcol::Qty) | bit(txcol::Amount) | bit(txcol::Qty2) |
                               bit(txcol::PurchaseValue) | bit(txcol::InvoiceAmount) | bit(txcol::Key1) |
                               bit(txcol::Key2);
// What a detail row fills in any case. The dates and the bill's two amounts are left out, because
// addDetail sets their bits only when the row has them to show.
constexpr quint32 kDetailBits =
    bit(txcol::BillNo) | bit(txcol::ItemName) | bit(txcol::PartyName) | bit(txcol::Qty) | bit(txcol::Rate) |
    bit(txcol::Amount) | bit(txcol::ItemCode) | bit(txcol::PartyCode) | bit(txcol::Unit) |
    bit(txcol::Discount) | bit(txcol::Batch) | bit(txcol::Qty2) | bit(txcol::PurchaseBillNo) |
    bit(txcol::Tc) | bit(txcol::GroupCode) | bit(txcol::Kind) | bit(txcol::Key1) | bit(txcol::Key2) |
    bit(txcol::PurchaseRate) | bit(txcol::PurchaseValue) | bit(txcol::User);

// Groups the lines as they come, in the plan's order: a head row per group, its item rows (not in the
// summary) and its total row, the group's and the register's totals.
class TxRowsBuilder {
public:
    TxRowsBuilder(TxRegisterResult &res, const TxRegisterPlan &p, Order order)
        : m_res(res), m_plan(p), m_order(order)
    {
    }
    // Expects the lines in the statement's order, and finish() once after the last. Until then the
    // open group has no totals, and the result has no texts.
    void add(const Line &l);
    void finish();

private:
    bool startsGroup(const Line &l);
    void openGroup(const Line &first);
    void closeGroup();
    void takeBill(const Line &l);
    void addDetail(const Line &l, double purchaseRate);
    double roundedRate(double rate);

    TxRegisterResult &m_res;
    const TxRegisterPlan &m_plan;
    const Order m_order;
    TextTable m_texts{txtext::Count};
    // Rounding goes through the number's decimal text, so each purchase rate is rounded once.
    QHash<double, double> m_roundedRates;
    QString m_key;
    QDate m_day; // the key of the date order, compared as a date
    // The open group's head row, -1 while there is none. An index and not a pointer, since the
    // rows move as their list grows.
    qsizetype m_headIndex = -1;
    double m_qty = 0, m_amt = 0, m_qty2 = 0, m_purchaseValue = 0, m_invoice = 0;
    // The bills whose invoice amount this group already holds.
    QSet<QString> m_billsOfGroup;
    QString m_previousBill;
    bool m_firstRow = true;
    // The bill of the rows, made again only when the bill changes, with its texts' numbers.
    QString m_bill, m_billNo, m_billTc;
    qint32 m_billNoText = -1, m_partyText = -1, m_purchaseBillText = -1, m_tcText = -1;
};

double TxRowsBuilder::roundedRate(double rate)
{
    // NaN does not equal itself, so it would never be found in the hash and would add an entry on
    // each row. Such values are passed on without being kept.
    if (!std::isfinite(rate)) return roundTo(rate, 2);
    auto it = m_roundedRates.constFind(rate);
    if (it == m_roundedRates.constEnd()) it = m_roundedRates.insert(rate, roundTo(rate, 2));
    return *it;
}

bool TxRowsBuilder::startsGroup(const Line &l)
{
    // The first line opens a group in any case; with neither ByDay nor ByKey it remains the only
    // one. The call also stores the line's key for the next comparison, so it has to run once per
    // line.
    bool newGroup = m_headIndex < 0;
    if (m_plan.grouping == TxGrouping::ByDay) {
        newGroup = newGroup || l.date != m_day;
        m_day = l.date;
    } else if (m_plan.grouping == TxGrouping::ByKey) {
        QString rowKey = runKey(m_order, l);
        newGroup = newGroup || rowKey != m_key;
        m_key = std::move(rowKey);
    }
    return newGroup;
}

// Adds the group and its head row, then clears the sums. closeGroup() has to come first, because
// it writes to the last group and reads those sums.
void TxRowsBuilder::openGroup(const Line &first)
{
    TxRegisterGroup g;
    g.caption = headText(m_order, first);
    g.key1 = firstKey(m_order, first);
    g.key2 = secondKey(m_order, first);
    m_res.groups << g;
    TxRegisterRow head;
    head.kind = TxRowKind::Head;
    head.group = qint32(m_res.groups.size() - 1);
    head.filled =
        bit(m_plan.headColumn) | bit(txcol::Kind) | bit(txcol::Tc) | bit(txcol::Key1) | bit(txcol::Key2);
    head.text[txtext::Tc] = m_texts.number(txtext::Tc, first.tc);
    m_res.rows << head;
    m_headIndex = m_res.rows.size() - 1;
    m_qty = m_amt = m_qty2 = m_purchaseValue = m_invoice = 0;
    m_billsOfGroup.clear();
    // A bill that continues into this group counts as new here, so its amounts are listed and
    // added for this group too. The bill's key and text numbers in m_bill and its companions stay
    // valid and are not cleared.
    m_previousBill.clear();
    m_firstRow = true;
}

void TxRowsBuilder::closeGroup()
{
    // Nothing is open before the first line, or at the end of an empty register.
    if (m_headIndex < 0) return;
    TxRegisterGroup &g = m_res.groups.last();
    g.qty = m_qty;
    g.amount = roundTo(m_amt, 2);
    g.qty2 = m_qty2;
    g.purchaseValue = roundTo(m_purchaseValue, 2);
    g.invoice = roundTo(m_invoice, 2);
    // Without item rows the head row itself shows the totals, so a group takes one row. Otherwise
    // a total row follows the items and refers to the same group, where the figures are kept.
    if (m_plan.rows == TxRows::GroupsOnly) {
        m_res.rows[m_headIndex].filled |= kTotalBits;
    } else {
        TxRegisterRow total;
        total.kind = TxRowKind::Total;
        total.group = m_res.rows[m_headIndex].group;
        total.filled = kTotalBits;
        m_res.rows << total;
    }
    // The register's invoice total adds the rounded group figures, whereas quantity and amount are
    // summed line by line in add().
    m_res.invoice += g.invoice;
}

void TxRowsBuilder::takeBill(const Line &l)
{
    // The rows of a bill come together mostly: its key is made again only when the bill changes.
    if (!m_bill.isNull() && l.billNo == m_billNo && l.tc == m_billTc) return;
    // The key contains a separator and so is never null once made, which lets a null m_bill mean
    // that no bill has been taken yet.
    m_bill = billKey(l);
    m_billNo = l.billNo;
    m_billTc = l.tc;
    // The texts are needed for detail rows alone; the summary still needs the key above to count
    // invoices.
    if (m_plan.rows == TxRows::GroupsOnly) return;
    // Where a bill's rows come together, its number is met once: kept without a look-up, so the table's
    // look-up holds only the texts that repeat.
    m_billNoText = m_plan.billNumbers == TxBillNumbers::KeptAsMet ? m_texts.append(l.billNo)
                                                                  : m_texts.number(txtext::BillNo, l.billNo);
    // The party name typed on the bill is used only when the plan allows it and it is not blank;
    // otherwise the ledger's name stands.
    const bool typed = m_plan.partyName == TxPartyName::TypedElseLedger && !l.partyName.trimmed().isEmpty();
    m_partyText = m_texts.number(txtext::PartyName, typed ? l.partyName : l.cname);
    m_purchaseBillText = m_texts.number(txtext::PurchaseBillNo, l.pbillNo);
    m_tcText = m_texts.number(txtext::Tc, l.tc);
}

void TxRowsBuilder::addDetail(const Line &l, double purchaseRate)
{
    // Filled in place: a year's rows are too many to copy each once more.
    const qint32 group = m_res.rows[m_headIndex].group;
    // The group number is copied before this call, because growing the list may move the head row.
    // The reference d stays valid as no other row is added in this function.
    TxRegisterRow &d = m_res.rows.emplace_back();
    d.group = group;
    d.filled = kDetailBits;
    // A date that is missing or could not be read leaves its bit unset, so the cell is blank.
    if (l.date.isValid()) d.filled |= bit(txcol::Date);
    if (l.expiry.isValid()) d.filled |= bit(txcol::Expiry);
    d.date = l.date;
    d.expiry = l.expiry;
    d.text[txtext::BillNo] = m_billNoText;
    d.text[txtext::PartyName] = m_partyText;
    d.text[txtext::PurchaseBillNo] = m_purchaseBillText;
    d.text[txtext::Tc] = m_tcText;
    const std::pair<int, const QString *> textsOfRow[] = {{txtext::PartyCode, &l.acode},
                                                          {txtext::Unit, &l.unit},
                                                          {txtext::Batch, &l.batch},
                                                          {txtext::User, &l.user}};
    for (const auto &[slot, text] : textsOfRow)
        d.text[size_t(slot)] = m_texts.number(slot, *text);
    // An item's code is met once here, and its name nearly so.
    TxItem &item = *l.item;
    // The numbers are stored in the item itself, so its later rows need no look-up even when other
    // items come between. Group codes repeat across items and therefore go through number().
    if (item.code < 0) {
        item.code = m_texts.append(l.icode);
        item.nameText = m_texts.append(item.name);
        item.group = m_texts.number(txtext::GroupCode, item.grp);
    }
    d.text[txtext::ItemCode] = item.code;
    d.text[txtext::ItemName] = item.nameText;
    d.text[txtext::GroupCode] = item.group;
    d.qty = l.qty;
    d.rate = l.rate;
    d.amount = l.amt;
    d.discount = l.discp;
    d.qty2 = l.qty2;
    // A bill's amounts stand once where its rows come together, else on every row.
    const bool billAmounts = m_plan.billAmounts == TxBillAmounts::FirstOfBill    ? m_bill != m_previousBill
                             : m_plan.billAmounts == TxBillAmounts::FirstOfGroup ? m_firstRow
                                                                                 : true;
    // With FirstOfBill, a bill of three lines and an invoice of 500 shows 500 on its first line
    // and blanks on the other two. This relies on add() updating m_previousBill and m_firstRow
    // after the call.
    if (billAmounts) {
        d.filled |= bit(txcol::BasicAmount) | bit(txcol::InvoiceAmount);
        d.basicAmount = l.basicAmt;
        d.invoiceAmount = l.ramt;
    }
    // The purchase value is not stored; cell() multiplies this rate by the quantity.
    d.purchaseRate = purchaseRate;
}

void TxRowsBuilder::add(const Line &l)
{
    // The old group is closed before anything of the new line is counted, so the line's figures
    // land in the new group only.
    if (startsGroup(l)) {
        closeGroup();
        openGroup(l);
    }
    takeBill(l);
    // A line of the same bill as the one before skips the set. The set is still needed where a
    // bill's lines lie apart, as in item order, so that its invoice is added once per group.
    if ((m_firstRow || m_bill != m_previousBill) && !m_billsOfGroup.contains(m_bill)) {
        m_billsOfGroup.insert(m_bill);
        m_invoice += roundTo(l.ramt, 2);
    }
    // A batch average that is null or 0 gives way to the item's own purchase rate.
    const double pr = toNumber(l.purchaseRate) != 0 ? toNumber(l.purchaseRate) : l.item->prate;
    const double rate2 = roundedRate(pr);
    if (m_plan.rows == TxRows::GroupsAndItems) addDetail(l, rate2);
    // Set only now, because the invoice test and addDetail above still compare with the line
    // before.
    m_firstRow = false;
    m_previousBill = m_bill;
    m_qty += l.qty;
    m_amt += l.amt;
    m_qty2 += l.qty2;
    // Uses the rounded rate, the same one the detail rows carry, so the group's value agrees with
    // the lines listed under it.
    m_purchaseValue += rate2 * l.qty;
    m_res.qty += l.qty;
    m_res.amount += l.amt;
}

void TxRowsBuilder::finish()
{
    // The last group has no following line to close it. After this the texts move to the result,
    // which leaves the builder's table empty, so no line may be added any more.
    closeGroup();
    m_res.amount = roundTo(m_res.amount, 2);
    m_res.texts = m_texts.takeTexts();
}

} // namespace

// Runs the register from options to result. With no matching rows the result still has its options
// and captions, but no groups or rows.
TxRegisterResult runTxRegister(const TxRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const TxRegisterFacts f = txRegisterFacts(o);
    const TxRegisterPlan p = planTxRegister(f);
    TxRegisterResult res;
    res.options = o;
    // The result keeps the code as the facts settled it, which may differ from the one passed in.
    res.options.tc = f.tc;
    setTxCaptions(res, o, f.order);
    const TxStatement st = txStatement(o, p, f.order, c.dialect());
    // Streamed by position and grouped as the rows come: a year's item rows are too many to hold twice.
    TxRowsBuilder rows(res, p, f.order);
    TxLineReader reader;
    SqlResult rs = c.run(st.sql, st.params);
    while (rs.next())
        rows.add(reader.read(rs));
    rows.finish();
    rs.finish();
    return res;
}

// Works out one cell on demand. Keys come from the group, figures of head and total rows from the
// group's sums, and the rest from the row or the text list.
QVariant TxRegisterResult::cell(const TxRegisterRow &row, int column) const
{
    // An unfilled column gives an invalid value, which differs from a filled 0 or an empty text.
    if (column < 0 || column >= txcol::Count || !row.has(column)) return {};
    const TxRegisterGroup *g = row.group >= 0 && row.group < groups.size() ? &groups.at(row.group) : nullptr;
    const bool detail = row.kind == TxRowKind::Detail;
    switch (column) {
    case txcol::Key1:
        return g ? g->key1 : QVariant();
    case txcol::Key2:
        return g ? g->key2 : QVariant();
    case txcol::Kind:
        return detail ? QStringLiteral("D") : QStringLiteral("H");
    default:
        break;
    }
    // Columns not handled in this switch, such as a head row's code, fall through to the text
    // look-up at the end.
    if (!detail) {
        switch (column) {
        case txcol::Qty:
            return g ? g->qty : 0.0;
        case txcol::Amount:
            return g ? g->amount : 0.0;
        case txcol::Qty2:
            return g ? g->qty2 : 0.0;
        case txcol::PurchaseValue:
            return g ? g->purchaseValue : 0.0;
        case txcol::InvoiceAmount:
            return g ? g->invoice : 0.0;
        // Total rows do not reach this case, as kTotalBits has neither column and the test at the
        // top has already returned.
        case txcol::Date:
        case txcol::BillNo:
            // The head row's caption stands in its order's first column.
            return g ? g->caption : QString();
        default:
            break;
        }
    }
    switch (column) {
    case txcol::Date:
        return row.date;
    case txcol::Expiry:
        return row.expiry;
    case txcol::Qty:
        return row.qty;
    case txcol::Rate:
        return row.rate;
    case txcol::Amount:
        return row.amount;
    case txcol::Discount:
        return row.discount;
    case txcol::Qty2:
        return row.qty2;
    case txcol::BasicAmount:
        return row.basicAmount;
    case txcol::InvoiceAmount:
        return row.invoiceAmount;
    case txcol::PurchaseRate:
        return row.purchaseRate;
    case txcol::PurchaseValue:
        // Computed from the rounded rate, as in the group's sum.
        return row.purchaseRate * row.qty;
    default:
        break;
    }
    const int slot = textSlot(column);
    if (slot < 0) return {};
    const qint32 n = row.text[size_t(slot)];
    // A number of -1 or one beyond the list gives an empty text and not an invalid value.
    return n >= 0 && n < texts.size() ? texts.at(n) : QString();
}

} // namespace drav
