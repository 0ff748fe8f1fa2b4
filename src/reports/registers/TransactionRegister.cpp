#include "reports/registers/TransactionRegister.h"

#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
#include "reports/registers/TextTable.h"
#include "reports/registers/TxRegisterOrder.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/format/AmountWords.h"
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

bool isSaleCode(const QString &tc)
{
    const QString t = tc.trimmed().toUpper();
    return isTxCode(t, {TxCode::Sale, TxCode::SaleReturn, TxCode::SaleRefund});
}

QString norm(const QString &s)
{
    return s.trimmed().toUpper();
}

// One row of the statement as read.
struct Line {
    QString partyName, grp, grpName, itemName, icode, billNo, tc, unit, user, batch, pbillNo, cname, acode,
        area;
    QDate date;
    QDate expiry;
    double rate = 0, qty = 0, amt = 0, discp = 0, qty2 = 0, ramt = 0, basicAmt = 0, itemPRate = 0;
    QVariant purchaseRate;
};

// The day of a stored date. Only the day is shown and grouped on, so the usual "yyyy-MM-dd[ HH:mm:ss]" text
// is read without making a local date and time (a time-zone look-up for every value, and the bill date and
// the expiry alternate, so the general reader's last-answer cache never hits); any other form goes through
// the general reader.
QDate dayOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        const auto digits = [&t](int at, int n) {
            int out = 0;
            for (int k = at; k < at + n; ++k) {
                const char16_t ch = t.at(k).unicode();
                if (ch < u'0' || ch > u'9') return -1;
                out = out * 10 + (ch - u'0');
            }
            return out;
        };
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
    return 1u << column;
}

// The text slot of a column, -1 for a column that holds no text.
constexpr int textSlot(int column)
{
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

QString billKey(const Line &l)
{
    return norm(l.billNo) + QLatin1Char('\x1f') + norm(l.tc);
}

// The text that keeps a run of rows together under one group.
QString runKey(Order o, const Line &l)
{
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

QString orNot(const QString &name, const QString &code)
{
    return name.trimmed().isEmpty() ? code.trimmed() : name.trimmed();
}

// The caption of a group's head row.
QString headText(Order o, const Line &l)
{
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

QString orderBy(Order o, const QString &date)
{
    switch (o) {
    case Order::Date:
        return QStringLiteral("billtr.%1, billtr.billno, billtr.tc").arg(date);
    case Order::Bill:
        return QStringLiteral("billtr.billno, billtr.tc, billtr.sno");
    case Order::Item:
        return QStringLiteral("item.grp, billtr.icode, billtr.%1, billtr.billno, billtr.tc").arg(date);
    case Order::BillGroup:
        return QStringLiteral("billtr.billno, billtr.tc, item.grp, billtr.%1").arg(date);
    case Order::Group:
        return QStringLiteral("item.grp, billtr.icode, billtr.%1, billtr.billno, billtr.tc").arg(date);
    case Order::Party:
        return QStringLiteral("billtr.acode, billtr.%1, billtr.billno, billtr.tc").arg(date);
    case Order::PartyItem:
        return QStringLiteral("billtr.acode, billtr.icode, billtr.%1, billtr.billno, billtr.tc").arg(date);
    case Order::ItemParty:
        return QStringLiteral("billtr.icode, billtr.acode, billtr.%1, billtr.billno, billtr.tc").arg(date);
    case Order::Other:
        break;
    }
    return QStringLiteral("billtr.%1, billtr.billno, billtr.tc").arg(date);
}

const QString kBillTemplate = QStringLiteral("{[.billno]|r_trim} ({[.Bdate]@'dd/MM/yyyy'|r_mydateformat}) ");
const QString kItemTemplate = QStringLiteral("{[.idesc]|r_trim} ({[.itemcode]|r_trim}) ");
const QString kGroupTemplate = QStringLiteral("{[.grp]|r_trim} ({[.igrp]|r_trim}) ");
const QString kPartyTemplate = QStringLiteral("{[.partyname]|r_trim} ({[.partycode]|r_trim}) ");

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
    if (!from.trimmed().isEmpty()) caption = fromWord + from.trimmed();
    if (!to.trimmed().isEmpty())
        caption = (caption.trimmed().isEmpty() ? uptoWord : caption + QStringLiteral(" to ")) + to.trimmed();
    return caption.trimmed().isEmpty() ? allBlank : caption;
}

} // namespace

const QStringList &txRegisterOrders()
{
    static const QStringList orders{
        QStringLiteral("DATE WISE"),       QStringLiteral("BILL WISE"),
        QStringLiteral("ITEM WISE"),       QStringLiteral("BILLNO ITEM GROUP WISE"),
        QStringLiteral("ITEM GROUP WISE"), QStringLiteral("PARTY WISE"),
        QStringLiteral("PARTY+ITEM WISE"), QStringLiteral("ITEM+PARTY WISE"),
        QStringLiteral("DEPARTMENT WISE")};
    return orders;
}

const QStringList &txRegisterCodes()
{
    static const QStringList codes{QStringLiteral("SA"), QStringLiteral("PU"), QStringLiteral("SR"),
                                   QStringLiteral("PR"), QStringLiteral("CS"), QStringLiteral("CG"),
                                   QStringLiteral("IH"), QStringLiteral("RH")};
    return codes;
}

QString txRegisterTitle(const QString &tc)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("SA"), QStringLiteral("Sale Register")},
        {QStringLiteral("PU"), QStringLiteral("Purchase Register")},
        {QStringLiteral("SR"), QStringLiteral("Sale Return Register")},
        {QStringLiteral("PR"), QStringLiteral("Purchase Return Register")},
        {QStringLiteral("CS"), QStringLiteral("Challan Sale Register")},
        {QStringLiteral("CG"), QStringLiteral("Challan Received Register")},
        {QStringLiteral("IH"), QStringLiteral("Issue Hire Register")},
        {QStringLiteral("RH"), QStringLiteral("Hire Received Register")},
    };
    return titles.value(tc.trimmed().toUpper());
}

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

TxRegisterResult runTxRegister(const TxRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString tc = checkedRegisterCodes({o.tc}, txRegisterCodes()).first();
    const Order order = orderOf(o.order);
    TxRegisterResult res;
    res.options = o;
    res.options.tc = tc;

    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    const bool withReturns = o.includeReturns && txCodeOf(tc) == TxCode::Sale;
    const QString sign = withReturns
                             ? QStringLiteral(" * (case when billtr.tc in ('ST', 'SR') then -1 else 1 end)")
                             : QString();
    const QString purchaseRate =
        o.purchaseRate
            ? QStringLiteral(
                  "(select sum(b.amt) * 1.0 / (case when sum(b.qty) = 0 then 1 else sum(b.qty) end) "
                  "from billtr b where b.tc = 'PU' and b.icode = billtr.icode and b.codefld1 = "
                  "billtr.codefld1)")
            : QStringLiteral("null");
    QString sql =
        QStringLiteral(
            "select bill.partyname, item.grp, igroup.name as grpname, item.name as itname, billtr.icode, "
            "%1 as bdate, billtr.billno, billtr.tc, billtr.rate, billtr.qty%2 as qty, billtr.amt%2 as "
            "amt, "
            "billtr.unit, billtr.discp, billtr.username, billtr.codefld1, billtr.qty2, %4, "
            "bill.pbillno, bill.ramt%2 as ramt, bill.amt%2 as basicamt, client.area, client.name as cname, "
            "billtr.acode, item.prate as itemprate, %3 as purchaserate "
            "from billtr inner join bill on bill.billno = billtr.billno and bill.tc = billtr.tc "
            "left outer join client on client.code = bill.acode "
            "left outer join item on item.code = billtr.icode "
            "left outer join igroup on igroup.code = item.grp ")
            // Only the day of a line's date and expiry is kept.
            .arg(c.dialect().dayRead(QStringLiteral("billtr.") + date), sign, purchaseRate,
                 c.dialect().dayRead(QStringLiteral("billtr.expdt")));
    QVariantList params;
    const QStringList codes =
        withReturns ? QStringList{tc, QStringLiteral("SR"), QStringLiteral("ST")} : QStringList{tc};
    sql += QStringLiteral("where billtr.tc in (%1)").arg(placeholders(int(codes.size())));
    for (const QString &code : codes)
        params << code;

    if (o.byBill) {
        res.rangeCaption = QStringLiteral("From Billno ") + o.fromBill.trimmed() + QStringLiteral(" to ") +
                           o.toBill.trimmed();
        sql += QStringLiteral(" and billtr.billno >= ? and billtr.billno <= ?");
        params << o.fromBill << o.toBill;
    } else {
        res.rangeCaption =
            QStringLiteral("From ") + fmtDate(o.from, kDay) + QStringLiteral(" to ") + fmtDate(o.to, kDay);
        const RegisterPeriod period = RegisterPeriod::of(o.from.startOfDay(), o.to.startOfDay(), false);
        sql += QStringLiteral(" and billtr.%1 >= ? and billtr.%1 < ?").arg(date);
        params << period.from << period.before;
    }
    if (!o.allItems) addRange(sql, params, QStringLiteral("item.code"), o.fromItem, o.toItem);
    res.itemCaption = rangeCaptionOf(o.allItems, o.fromItem, o.toItem, QStringLiteral("All items"),
                                     QStringLiteral("From Item "), QStringLiteral(" upto item "),
                                     QStringLiteral("All Items"));
    if (!o.allParties) addRange(sql, params, QStringLiteral("client.code"), o.fromParty, o.toParty);
    res.partyCaption = rangeCaptionOf(o.allParties, o.fromParty, o.toParty, QStringLiteral("All Clients"),
                                      QStringLiteral("From Client "), QStringLiteral(" upto Client "),
                                      QStringLiteral("All Clients"));
    switch (o.status) {
    case TxRegisterStatus::Marked:
        sql += QStringLiteral(" and billtr.active = 'N'");
        res.statusCaption = QStringLiteral(" for marked ");
        break;
    case TxRegisterStatus::Unmarked:
        // A row never marked has an empty or missing flag.
        sql += QStringLiteral(" and coalesce(billtr.active, '') <> 'N'");
        res.statusCaption = QStringLiteral(" for unmarked ");
        break;
    case TxRegisterStatus::All:
        res.statusCaption = QStringLiteral(" ");
        break;
    }
    sql += QStringLiteral(" order by ") + orderBy(order, date);
    std::tie(res.headTemplate1, res.headTemplate2) = templatesOf(order);

    // Streamed by position and grouped as the rows come: a year's item rows are too many to hold twice.
    const bool saleCode = isSaleCode(tc);
    const auto partyOf = [saleCode](const Line &l) -> const QString & {
        return saleCode && !l.partyName.trimmed().isEmpty() ? l.partyName : l.cname;
    };
    // Where a bill's rows come together, its number is met once: kept without a look-up, so the table's
    // look-up holds only the texts that repeat.
    const bool billsTogether = order == Order::Date || order == Order::Bill || order == Order::BillGroup;
    const int headCol = order == Order::Date ? txcol::BillNo : txcol::Date;
    constexpr quint32 totalBits = bit(txcol::Qty) | bit(txcol::Amount) | bit(txcol::Qty2) |
                                  bit(txcol::PurchaseValue) | bit(txcol::InvoiceAmount) | bit(txcol::Key1) |
                                  bit(txcol::Key2);
    constexpr quint32 detailBits = bit(txcol::BillNo) | bit(txcol::ItemName) | bit(txcol::PartyName) |
                                   bit(txcol::Qty) | bit(txcol::Rate) | bit(txcol::Amount) |
                                   bit(txcol::ItemCode) | bit(txcol::PartyCode) | bit(txcol::Unit) |
                                   bit(txcol::Discount) | bit(txcol::Batch) | bit(txcol::Qty2) |
                                   bit(txcol::PurchaseBillNo) | bit(txcol::Tc) | bit(txcol::GroupCode) |
                                   bit(txcol::Kind) | bit(txcol::Key1) | bit(txcol::Key2) |
                                   bit(txcol::PurchaseRate) | bit(txcol::PurchaseValue) | bit(txcol::User);
    TextTable texts(txtext::Count);
    // An item's name, group and purchase rate come from its master: read from the first row of the item
    // code and kept, with their texts' numbers once the detail needs them.
    struct ItemValues {
        QString grp, grpName, name;
        double prate = 0;
        qint32 code = -1, nameText = -1, group = -1;
    };
    QHash<QString, ItemValues> items;
    // Rounding goes through the number's decimal text, so each purchase rate is rounded once.
    QHash<double, double> roundedRates;
    const auto roundedRate = [&roundedRates](double rate) {
        if (!std::isfinite(rate)) return roundTo(rate, 2);
        auto it = roundedRates.constFind(rate);
        if (it == roundedRates.constEnd()) it = roundedRates.insert(rate, roundTo(rate, 2));
        return *it;
    };
    QString key;
    QDate day; // the key of the date order, compared as a date
    qsizetype headIndex = -1;
    double qty = 0, amt = 0, qty2 = 0, purchaseValue = 0, invoice = 0;
    QSet<QString> billsOfGroup;
    QString previousBill;
    bool firstRow = true;
    // A group ends where the key changes, and an unknown order is one group.
    const auto closeGroup = [&] {
        if (headIndex < 0) return;
        TxRegisterGroup &g = res.groups.last();
        g.qty = qty;
        g.amount = roundTo(amt, 2);
        g.qty2 = qty2;
        g.purchaseValue = roundTo(purchaseValue, 2);
        g.invoice = roundTo(invoice, 2);
        if (o.summary) {
            res.rows[headIndex].filled |= totalBits;
        } else {
            TxRegisterRow total;
            total.kind = TxRowKind::Total;
            total.group = res.rows[headIndex].group;
            total.filled = totalBits;
            res.rows << total;
        }
        res.invoice += g.invoice;
    };
    const auto openGroup = [&](const Line &first) {
        TxRegisterGroup g;
        g.caption = headText(order, first);
        g.key1 = firstKey(order, first);
        g.key2 = secondKey(order, first);
        res.groups << g;
        TxRegisterRow head;
        head.kind = TxRowKind::Head;
        head.group = qint32(res.groups.size() - 1);
        head.filled = bit(headCol) | bit(txcol::Kind) | bit(txcol::Tc) | bit(txcol::Key1) | bit(txcol::Key2);
        head.text[txtext::Tc] = texts.number(txtext::Tc, first.tc);
        res.rows << head;
        headIndex = res.rows.size() - 1;
        qty = amt = qty2 = purchaseValue = invoice = 0;
        billsOfGroup.clear();
        previousBill.clear();
        firstRow = true;
    };

    SqlResult rs = c.run(sql, params);
    Line l;
    QString bill, billNo, billTc;
    // A bill's texts, numbered again only when the bill changes.
    qint32 billNoText = -1, partyText = -1, purchaseBillText = -1, tcText = -1;
    // The rows of a bill share its date: a stored text is read again only when it changes.
    QString dateText;
    bool anyRead = false;
    while (rs.next()) {
        // A bill's own values (its party, numbers and amounts, its ledger's area and name) are the same on
        // each of its rows: read again only when the row is of another bill than the row before.
        QString rowBillNo = toText(rs.value(6)), rowTc = toText(rs.value(7));
        const bool sameBill = anyRead && rowBillNo == l.billNo && rowTc == l.tc;
        anyRead = true;
        l.billNo = std::move(rowBillNo);
        l.tc = std::move(rowTc);
        if (!sameBill) {
            l.partyName = toText(rs.value(0));
            l.pbillNo = toText(rs.value(17));
            l.ramt = toNumber(rs.value(18));
            l.basicAmt = toNumber(rs.value(19));
            l.area = toText(rs.value(20));
            l.cname = toText(rs.value(21));
        }
        l.icode = toText(rs.value(4));
        auto item = items.find(l.icode);
        if (item == items.end())
            item = items.insert(l.icode, ItemValues{.grp = toText(rs.value(1)),
                                                    .grpName = toText(rs.value(2)),
                                                    .name = toText(rs.value(3)),
                                                    .prate = toNumber(rs.value(23))});
        l.grp = item->grp;
        l.grpName = item->grpName;
        l.itemName = item->name;
        l.itemPRate = item->prate;
        const QVariant storedDate = rs.value(5);
        const bool dateIsText = storedDate.typeId() == QMetaType::QString;
        if (!dateIsText || dateText.isNull() || storedDate.toString() != dateText) {
            l.date = dayOf(storedDate);
            dateText = dateIsText ? storedDate.toString() : QString();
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
        l.purchaseRate = rs.value(24);

        bool newGroup = headIndex < 0;
        if (order == Order::Date) {
            newGroup = newGroup || l.date != day;
            day = l.date;
        } else {
            QString rowKey = runKey(order, l);
            newGroup = newGroup || rowKey != key;
            key = std::move(rowKey);
        }
        if (newGroup) {
            closeGroup();
            openGroup(l);
        }
        // The rows of a bill come together mostly: its key is made again only when the bill changes.
        if (bill.isNull() || l.billNo != billNo || l.tc != billTc) {
            bill = billKey(l);
            billNo = l.billNo;
            billTc = l.tc;
            if (!o.summary) {
                billNoText = billsTogether ? texts.append(l.billNo) : texts.number(txtext::BillNo, l.billNo);
                partyText = texts.number(txtext::PartyName, partyOf(l));
                purchaseBillText = texts.number(txtext::PurchaseBillNo, l.pbillNo);
                tcText = texts.number(txtext::Tc, l.tc);
            }
        }
        if ((firstRow || bill != previousBill) && !billsOfGroup.contains(bill)) {
            billsOfGroup.insert(bill);
            invoice += roundTo(l.ramt, 2);
        }
        const double pr = toNumber(l.purchaseRate) != 0 ? toNumber(l.purchaseRate) : l.itemPRate;
        const double rate2 = roundedRate(pr);
        const double value = rate2 * l.qty;
        if (!o.summary) {
            // Filled in place: a year's rows are too many to copy each once more.
            const qint32 group = res.rows[headIndex].group;
            TxRegisterRow &d = res.rows.emplace_back();
            d.group = group;
            d.filled = detailBits;
            if (l.date.isValid()) d.filled |= bit(txcol::Date);
            if (l.expiry.isValid()) d.filled |= bit(txcol::Expiry);
            d.date = l.date;
            d.expiry = l.expiry;
            d.text[txtext::BillNo] = billNoText;
            d.text[txtext::PartyName] = partyText;
            d.text[txtext::PurchaseBillNo] = purchaseBillText;
            d.text[txtext::Tc] = tcText;
            const std::pair<int, const QString *> textsOfRow[] = {{txtext::PartyCode, &l.acode},
                                                                  {txtext::Unit, &l.unit},
                                                                  {txtext::Batch, &l.batch},
                                                                  {txtext::User, &l.user}};
            for (const auto &[slot, text] : textsOfRow)
                d.text[size_t(slot)] = texts.number(slot, *text);
            // An item's code is met once here, and its name nearly so.
            if (item->code < 0) {
                item->code = texts.append(l.icode);
                item->nameText = texts.append(l.itemName);
                item->group = texts.number(txtext::GroupCode, l.grp);
            }
            d.text[txtext::ItemCode] = item->code;
            d.text[txtext::ItemName] = item->nameText;
            d.text[txtext::GroupCode] = item->group;
            d.qty = l.qty;
            d.rate = l.rate;
            d.amount = l.amt;
            d.discount = l.discp;
            d.qty2 = l.qty2;
            // A bill's amounts stand once where its rows come together, else on every row.
            bool billAmounts = true;
            if (order == Order::Date) billAmounts = bill != previousBill;
            if (order == Order::Bill) billAmounts = firstRow;
            if (billAmounts) {
                d.filled |= bit(txcol::BasicAmount) | bit(txcol::InvoiceAmount);
                d.basicAmount = l.basicAmt;
                d.invoiceAmount = l.ramt;
            }
            d.purchaseRate = rate2;
        }
        firstRow = false;
        previousBill = bill;
        qty += l.qty;
        amt += l.amt;
        qty2 += l.qty2;
        purchaseValue += value;
        res.qty += l.qty;
        res.amount += l.amt;
    }
    closeGroup();
    rs.finish();
    res.amount = roundTo(res.amount, 2);
    res.texts = texts.takeTexts();
    return res;
}

QVariant TxRegisterResult::cell(const TxRegisterRow &row, int column) const
{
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
        return row.purchaseRate * row.qty;
    default:
        break;
    }
    const int slot = textSlot(column);
    if (slot < 0) return {};
    const qint32 n = row.text[size_t(slot)];
    return n >= 0 && n < texts.size() ? texts.at(n) : QString();
}

// ---- Saved print columns ----

namespace {

struct DefaultColumn {
    int column;
    double screen;
    double print;
};

QList<DefaultColumn> defaultColumns(const QString &orderText)
{
    const Order o = orderOf(orderText);
    const QString t = orderText.trimmed().toUpper();
    const bool known = o != Order::Other || t == QStringLiteral("DEPARTMENT WISE");
    QList<DefaultColumn> out;
    if (known && o != Order::Date) out << DefaultColumn{txcol::Date, 1500, 11};
    if (known && o != Order::Bill && o != Order::BillGroup) out << DefaultColumn{txcol::BillNo, 1500, 10};
    if (known && o != Order::Item && o != Order::BillGroup && o != Order::PartyItem && o != Order::ItemParty)
        out << DefaultColumn{txcol::ItemName, 2500, 16};
    if (known && o != Order::Party && o != Order::PartyItem && o != Order::ItemParty)
        out << DefaultColumn{txcol::PartyName, 2500, 20};
    out << DefaultColumn{txcol::Qty, 1500, 6};
    if (known) out << DefaultColumn{txcol::Rate, 1500, 8};
    out << DefaultColumn{txcol::Amount, 2200, 10};
    if (!secondBalanceCaption().trimmed().isEmpty()) out << DefaultColumn{txcol::Qty2, 1500, 10};
    if (!batchCaption().trimmed().isEmpty()) out << DefaultColumn{txcol::Batch, 1500, 10};
    return out;
}

void writeColumnRows(Connection &c, const QString &tc, const QString &order,
                     const QList<DefaultColumn> &columns)
{
    for (const DefaultColumn &d : columns) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("tc"), tc);
        addUpdCol(cols, QStringLiteral("opt"), order);
        addUpdCol(cols, QStringLiteral("colno"), d.column);
        addUpdCol(cols, QStringLiteral("columnwidth"), d.screen);
        addUpdCol(cols, QStringLiteral("printsize"), d.print);
        writeTableRow(QStringLiteral("SalergGrid"), WriteMode::Insert, cols, {}, &c);
    }
}

bool readColumns(Connection &c, const QString &tc, const QString &order, TxRegisterColumns &out)
{
    SqlResult rs =
        c.run(QStringLiteral("select colno, columnwidth, printsize from SalergGrid where tc = ? and opt = ?"),
              {tc, order});
    bool any = false;
    out = {};
    while (rs.next()) {
        any = true;
        const int col = int(toNumber(rs.value(0)));
        if (col < 0 || col >= txcol::Count) continue;
        out.screenWidth[col] = toNumber(rs.value(1));
        out.printWidth[col] = toNumber(rs.value(2));
    }
    return any;
}

} // namespace

bool txColumnChoosable(int column)
{
    return column >= 0 && column < txcol::Count && (column < txcol::Area || column > txcol::Key2);
}

TxRegisterColumns loadTxRegisterColumns(const QString &tcIn, const QString &order, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString tc = tcIn.trimmed().toUpper();
    TxRegisterColumns out;
    if (readColumns(c, tc, order, out)) return out;
    Transaction tr(c);
    writeColumnRows(c, tc, order, defaultColumns(order));
    tr.commit();
    readColumns(c, tc, order, out);
    return out;
}

void saveTxRegisterColumns(const QString &tcIn, const QString &order, const TxRegisterColumns &columns,
                           Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString tc = tcIn.trimmed().toUpper();
    QList<DefaultColumn> rows;
    for (int col = 0; col < txcol::Count; ++col)
        if (txColumnChoosable(col))
            rows << DefaultColumn{col, columns.screenWidth[col], columns.printWidth[col]};
    Transaction tr(c);
    c.execute(QStringLiteral("delete from SalergGrid where tc = ? and opt = ?"), {tc, order});
    writeColumnRows(c, tc, order, rows);
    tr.commit();
}

TxRegisterColumns resetTxRegisterColumns(const QString &tcIn, const QString &order, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString tc = tcIn.trimmed().toUpper();
    {
        Transaction tr(c);
        c.execute(QStringLiteral("delete from SalergGrid where tc = ? and opt = ?"), {tc, order});
        writeColumnRows(c, tc, order, defaultColumns(order));
        tr.commit();
    }
    TxRegisterColumns out;
    readColumns(c, tc, order, out);
    return out;
}

} // namespace drav
