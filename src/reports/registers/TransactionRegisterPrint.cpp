/*
 * Turns a finished register result into a printable report: a record set of rows plus a request
 * holding the title, footer, grouping and print columns. Rows are filled first, and the columns
 * added afterwards name the same fields, so a field and its column must be changed together.
 * Summary and item prints take separate paths, one keeping the head rows and the other the detail
 * rows. Both get their group values from one helper, which looks up master names through a cache
 * that lives for a single report. The order of the result's options decides the group values, the
 * grouping fields and the summary's caption.
 */
#include "reports/registers/TransactionRegister.h"

#include "core/settings/ItemSettings.h"
#include "core/settings/SaleSettings.h"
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
#include "core/settings/TypedSettings.h"

#include <QHash>
#include <QSet>

namespace drav {

using namespace txreg;

// ---- Print ----

namespace {

// The code is trimmed and upper-cased before the lookup, so " sa " finds the same word as "SA". An
// unknown code gives an empty string, which leaves the title starting with just " Register ".
QString kindWord(const QString &tc)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("SA"), QStringLiteral(" Sale ")},
        {QStringLiteral("PU"), QStringLiteral("Purchase")},
        {QStringLiteral("SR"), QStringLiteral("Sale Return")},
        {QStringLiteral("PR"), QStringLiteral("Purchase Return")},
        {QStringLiteral("CS"), QStringLiteral("Challan Sale")},
        {QStringLiteral("CG"), QStringLiteral("Challan Received")},
    };
    return words.value(tc.trimmed().toUpper());
}

// "name(code)" of a master row, the code itself standing for a missing name.
class NameAndCode {
public:
    // The connection may be null, as it is by default in the report call; it is passed on to the
    // name lookup as it stands.
    explicit NameAndCode(Connection *conn) : m_conn(conn) {}
    QString operator()(const QString &table, const QVariant &code)
    {
        // The code is trimmed before it goes into the key and the text, so codes differing only in
        // outer blanks share one entry.
        const QString c = toText(code).trimmed();
        // The separator keeps table and code apart in the key: the same code in "item" and in
        // "client" gets two entries and so two names.
        const QString key = table + QLatin1Char('\x1f') + c;
        auto it = m_cache.constFind(key);
        if (it != m_cache.constEnd()) return *it;
        // With name "Rice" and code "12" the text is "Rice(12)"; a blank name leaves "(12)", so
        // two masters without names still make different groups.
        const QString text = getCodeField(c, table, QStringLiteral("Name"), m_conn).trimmed() +
                             QLatin1Char('(') + c + QLatin1Char(')');
        // Texts with a blank name are kept as well, so a code is looked up once per report however
        // many rows carry it.
        m_cache.insert(key, text);
        return text;
    }

private:
    // Held but not owned: nothing here deletes it, so it has to outlive this object.
    Connection *m_conn;
    QHash<QString, QString> m_cache;
};

// The printed values of a row's two group keys.
std::pair<QString, QString> groupValues(Order o, const TxRegisterResult &result, const TxRegisterRow &r,
                                        const QString &tc, NameAndCode &nc)
{
    const QVariant k1 = result.cell(r, txcol::Key1);
    const QVariant k2 = result.cell(r, txcol::Key2);
    // Shared by the two orders that group by bill. In a register for "SA", key "101" on a row of
    // code "SR" becomes "101 (SR)", while a row of code "SA", or one without a code, stays "101".
    const auto bill = [&] {
        // A return numbered like a sale stays a group of its own in print too.
        const QString rowTc = toText(result.cell(r, txcol::Tc)).trimmed();
        QString b = toText(k1).trimmed();
        if (!rowTc.isEmpty() && rowTc.compare(tc, Qt::CaseInsensitive) != 0)
            b += QStringLiteral(" (") + rowTc + QLatin1Char(')');
        return b;
    };
    // The first value is the outer group, the second the inner one. Orders with a single key
    // return the same value twice, so the summary can always print the second as its group text.
    switch (o) {
    case Order::Date: {
        const QString d = fmtDate(k1.toDate(), kDay);
        return {d, d};
    }
    case Order::Bill:
        return {bill(), bill()};
    case Order::Item:
        return {nc(QStringLiteral("item"), k1), nc(QStringLiteral("item"), k1)};
    case Order::BillGroup:
        return {bill(), nc(QStringLiteral("igroup"), k2)};
    case Order::Group:
        return {nc(QStringLiteral("igroup"), k1), nc(QStringLiteral("igroup"), k1)};
    case Order::Party:
        return {nc(QStringLiteral("client"), k1), nc(QStringLiteral("client"), k1)};
    case Order::PartyItem:
        return {nc(QStringLiteral("client"), k1), nc(QStringLiteral("item"), k2)};
    case Order::ItemParty:
        return {nc(QStringLiteral("item"), k1), nc(QStringLiteral("client"), k2)};
    case Order::Other:
        break;
    }
    // An order without a rule gets two empty values, so all its rows share one blank group.
    return {};
}

} // namespace

RegisterReport txRegisterReport(const TxRegisterResult &result, const TxRegisterPrint &print,
                                Connection *conn)
{
    const TxRegisterOptions &o = result.options;
    const Order order = orderOf(o.order);
    RegisterReport rep;
    // A reference into the report that is returned, so filling it fills the result; the request
    // and its column list below are reached the same way.
    Recordset &rs = rep.rows;
    using K = ColumnKind;
    // Name, kind and size of each field, with size 0 for numbers, amounts and dates. The setValue
    // calls and the print columns below refer to these names, some of them in another letter case,
    // so they rely on a lookup that ignores case.
    const QList<std::tuple<const char *, ColumnKind, int>> fields{
        {"sno", K::Number, 0},       {"Bdate", K::Date, 0},       {"billno", K::Text, 50},
        {"partyname", K::Text, 100}, {"qty", K::Number, 0},       {"rate", K::Number, 0},
        {"amount", K::Amount, 0},    {"itemCode", K::Text, 50},   {"partycode", K::Text, 50},
        {"grp", K::Text, 50},        {"unit", K::Text, 20},       {"Discp", K::Number, 0},
        {"addp", K::Number, 0},      {"codefld1", K::Text, 20},   {"QTY2", K::Number, 0},
        {"EXPDT", K::Date, 0},       {"pbillno", K::Text, 50},    {"basicamt", K::Amount, 0},
        {"ramt", K::Amount, 0},      {"igrp", K::Text, 150},      {"idesc", K::Text, 150},
        {"grpfl", K::Text, 100},     {"secondgrp", K::Text, 100}, {"DtlFldVal", K::Text, 150},
        {"PurOrder", K::Number, 0},  {"PurValue", K::Amount, 0},  {"User", K::Text, 20}};
    for (const auto &[name, kind, size] : fields)
        rs.appendField(QString::fromLatin1(name), kind, size);

    NameAndCode nc(conn);
    int sno = 0;
    for (const TxRegisterRow &r : result.rows) {
        // Counted before the rows are filtered, so skipped rows use up numbers too. With a head,
        // two details and a total per group, the first group's details get 2 and 3 and the next
        // group's first detail gets 6.
        ++sno;
        const auto cl = [&result, &r](int column) { return result.cell(r, column); };
        if (o.summary) {
            // In a summary the head row carries the group's totals, so it alone makes the printed
            // line.
            if (r.kind != TxRowKind::Head) continue;
            const auto [first, second] = groupValues(order, result, r, o.tc, nc);
            rs.addNew();
            rs.setValue(QStringLiteral("sno"), sno);
            rs.setValue(QStringLiteral("qty"), toNumber(cl(txcol::Qty)));
            rs.setValue(QStringLiteral("QTY2"), toNumber(cl(txcol::Qty2)));
            rs.setValue(QStringLiteral("amount"), toNumber(cl(txcol::Amount)));
            rs.setValue(QStringLiteral("grpfl"), first);
            rs.setValue(QStringLiteral("DtlFldVal"), second);
            continue;
        }
        // Head and total rows are left out because the print builds its own from the group
        // captions and the summed columns; copied as rows, the totals would be added in again.
        if (r.kind != TxRowKind::Detail) continue;
        const auto [first, second] = groupValues(order, result, r, o.tc, nc);
        // The item print takes its inner level from a code field named in the request, not from
        // this value.
        Q_UNUSED(second);
        rs.addNew();
        rs.setValue(QStringLiteral("sno"), sno);
        rs.setValue(QStringLiteral("Bdate"), cl(txcol::Date));
        rs.setValue(QStringLiteral("billno"), toText(cl(txcol::BillNo)));
        rs.setValue(QStringLiteral("idesc"), toText(cl(txcol::ItemName)));
        rs.setValue(QStringLiteral("partyname"), toText(cl(txcol::PartyName)));
        rs.setValue(QStringLiteral("qty"), toNumber(cl(txcol::Qty)));
        rs.setValue(QStringLiteral("rate"), toNumber(cl(txcol::Rate)));
        rs.setValue(QStringLiteral("amount"), toNumber(cl(txcol::Amount)));
        rs.setValue(QStringLiteral("itemCode"), toText(cl(txcol::ItemCode)));
        rs.setValue(QStringLiteral("partycode"), toText(cl(txcol::PartyCode)));
        rs.setValue(QStringLiteral("grp"), toText(cl(txcol::GroupName)));
        rs.setValue(QStringLiteral("unit"), toText(cl(txcol::Unit)));
        rs.setValue(QStringLiteral("Discp"), toNumber(cl(txcol::Discount)));
        rs.setValue(QStringLiteral("addp"), toNumber(cl(txcol::AddPercent)));
        rs.setValue(QStringLiteral("codefld1"), toText(cl(txcol::Batch)));
        rs.setValue(QStringLiteral("QTY2"), toNumber(cl(txcol::Qty2)));
        // Passed on without conversion, so a missing expiry remains an empty cell.
        rs.setValue(QStringLiteral("EXPDT"), cl(txcol::Expiry));
        rs.setValue(QStringLiteral("pbillno"), toText(cl(txcol::PurchaseBillNo)));
        // Missing bill amounts stay empty, so a bill is totalled once.
        rs.setValue(QStringLiteral("basicamt"), cl(txcol::BasicAmount));
        rs.setValue(QStringLiteral("ramt"), cl(txcol::InvoiceAmount));
        rs.setValue(QStringLiteral("igrp"), toText(cl(txcol::GroupCode)));
        rs.setValue(QStringLiteral("grpfl"), first);
        // Despite its name, this field carries the purchase rate; the column headed "Purchase
        // Rate" reads it.
        rs.setValue(QStringLiteral("PurOrder"), toNumber(cl(txcol::PurchaseRate)));
        rs.setValue(QStringLiteral("PurValue"), toNumber(cl(txcol::PurchaseValue)));
        rs.setValue(QStringLiteral("User"), toText(cl(txcol::User)));
    }

    ReportRequest &q = rep.request;
    const QString day = kDay;
    // For "SA" by dates this builds " Sale  Register From (first day) To (last day)", followed by
    // the item, party and status captions; by bill number the range caption takes the place of the
    // dates.
    QString title = kindWord(o.tc) + QStringLiteral(" Register ");
    if (o.byBill)
        title += result.rangeCaption;
    else
        title += QStringLiteral("From ") + fmtDate(o.from, day) + QStringLiteral(" To ") + fmtDate(o.to, day);
    title += QLatin1Char(' ') + result.itemCaption + QLatin1Char(' ') + result.partyCaption +
             QLatin1Char(' ') + result.statusCaption;
    // The markers must go round the finished title, so this step comes after all captions have
    // been appended.
    if (print.letterFormat) {
        title = QStringLiteral("`sb`") + title + QStringLiteral("`eb`");
        q.dynamicPrint = true;
    }
    q.headings[11] = title;
    if ((order == Order::Bill || order == Order::Date) && print.amountInWords) {
        // The name of the smaller currency unit comes from the settings, with "Paise" when that is
        // blank.
        QString cents = settingText(QStringLiteral("sycurrcent"));
        if (cents.trimmed().isEmpty()) cents = QStringLiteral("Paise");
        // Each bill once, from the groups: the same in the item and in the summary print.
        q.footers[0] = QStringLiteral("Amount in Words `SB` ") + printedAmountInWords(result.invoice, cents) +
                       QStringLiteral(" `EB` ");
    }
    q.wrapReport = print.wrap;
    q.pageNo = 1;
    q.showGt = true;
    // Has effect in the item print only; a summary already holds one line per group.
    q.allSumOnly = !o.summary && print.totalsOnly;

    // Reads the saved print widths, so the column must be a valid txcol number below Count. The
    // summary's group column does not use it and takes the fixed width of its order.
    const auto width = [&print](int column) { return print.columns.printWidth[column]; };
    // Rounded before the cast, since int() alone would cut off a fraction.
    const int qtyDecimals = int(roundTo(toNumber(quantityDecimals()), 0));
    const int qty2Decimals = int(roundTo(toNumber(secondQuantityDecimals()), 0));
    const QString qty2Caption = secondBalanceCaption();
    PrnColumns &cols = q.columns;
    if (o.summary) {
        QString caption;
        int groupWidth = 0;
        QString groupField;
        // The two-key orders also set the group field, so the outer key heads the lines and the
        // inner key prints on them: for a party and item order, the party is the group and each
        // line shows an item. The other orders leave it empty, as both values are equal.
        switch (order) {
        case Order::Date:
            caption = QStringLiteral("Date"), groupWidth = 11;
            break;
        case Order::Bill:
            caption = QStringLiteral("Billno"), groupWidth = 15;
            break;
        case Order::Item:
            caption = QStringLiteral("Item"), groupWidth = 30;
            break;
        case Order::BillGroup:
            caption = QStringLiteral("Billno-Item Group"), groupWidth = 25,
            groupField = QStringLiteral("grpfl");
            break;
        case Order::Group:
            caption = QStringLiteral("Group"), groupWidth = 20;
            break;
        case Order::Party:
            caption = QStringLiteral("Client"), groupWidth = 30;
            break;
        case Order::PartyItem:
            caption = QStringLiteral("Party-Item"), groupWidth = 40, groupField = QStringLiteral("grpfl");
            break;
        case Order::ItemParty:
            caption = QStringLiteral("Item Party"), groupWidth = 40, groupField = QStringLiteral("grpfl");
            break;
        case Order::Other:
            break;
        }
        const PrnColOptions plain{.grpfl = groupField};
        PrnColOptions summed{.grpfl = groupField, .totals = true};
        // An order without a rule keeps width 0 and gets no group column, only the totals.
        if (groupWidth > 0) addPrnCol(cols, caption, QStringLiteral("DtlFldVal"), groupWidth, plain);
        summed.decimalPlaces = qtyDecimals;
        addPrnCol(cols, QStringLiteral("Quantity"), QStringLiteral("qty"), width(txcol::Qty), summed);
        summed.decimalPlaces = qty2Decimals;
        addPrnCol(cols, qty2Caption, QStringLiteral("qty2"), width(txcol::Qty2), summed);
        // One options object serves all summed columns, so the decimals are set before each call;
        // -1 goes back in here to keep the quantity's decimals off the amount.
        summed.decimalPlaces = -1;
        addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("AMOUNT"), width(txcol::Amount), summed);
    } else {
        q.grpCap = result.headTemplate1;
        q.subGrpCap = result.headTemplate2;
        // The inner group level of the two-key orders, by code rather than by printed name; the
        // outer level is "grpfl", given with every column below. Other orders leave this field
        // untouched.
        if (order == Order::PartyItem) q.group = QStringLiteral("itemcode");
        if (order == Order::ItemParty) q.group = QStringLiteral("partycode");
        if (order == Order::BillGroup) q.group = QStringLiteral("igrp");
        const QString g = QStringLiteral("grpfl");
        const PrnColOptions plain{.grpfl = g};
        PrnColOptions summed{.grpfl = g, .totals = true};
        PrnColOptions blankZero{.grpfl = g, .showZero = false};
        // For bill amounts and purchase values: totalled, but a zero is not printed. The purchase
        // rate uses the variant without a total, as a sum of rates means nothing.
        PrnColOptions summedBlankZero{.grpfl = g, .totals = true, .showZero = false};
        addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("bDate"), width(txcol::Date), plain);
        addPrnCol(cols, QStringLiteral("BillNo"), QStringLiteral("billno"), width(txcol::BillNo), plain);
        addPrnCol(cols, QStringLiteral("Description"), QStringLiteral("idesc"), width(txcol::ItemName),
                  plain);
        addPrnCol(cols, QStringLiteral("Party Name"), QStringLiteral("partyNAME"), width(txcol::PartyName),
                  plain);
        summed.decimalPlaces = qtyDecimals;
        addPrnCol(cols, QStringLiteral("Quantity"), QStringLiteral("qty"), width(txcol::Qty), summed);
        summed.decimalPlaces = qty2Decimals;
        addPrnCol(cols, qty2Caption, QStringLiteral("qty2"), width(txcol::Qty2), summed);
        summed.decimalPlaces = -1;
        addPrnCol(cols, QStringLiteral("Rate"), QStringLiteral("RATE"), width(txcol::Rate), plain);
        addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("AMOUNT"), width(txcol::Amount), summed);
        addPrnCol(cols, QStringLiteral("Item Code"), QStringLiteral("ITEMCODE"), width(txcol::ItemCode),
                  plain);
        addPrnCol(cols, QStringLiteral("Party Code"), QStringLiteral("partyCODE"), width(txcol::PartyCode),
                  plain);
        addPrnCol(cols, QStringLiteral("Group"), QStringLiteral("GRP"), width(txcol::GroupName), plain);
        addPrnCol(cols, QStringLiteral("Unit"), QStringLiteral("unit"), width(txcol::Unit), plain);
        addPrnCol(cols, QStringLiteral("Discount%"), QStringLiteral("Discp"), width(txcol::Discount), plain);
        addPrnCol(cols, QStringLiteral("Additional%"), QStringLiteral("addp"), width(txcol::AddPercent),
                  plain);
        addPrnCol(cols, batchCaption(), QStringLiteral("codefld1"), width(txcol::Batch), plain);
        addPrnCol(cols, QStringLiteral("Expiry"), QStringLiteral("expdt"), width(txcol::Expiry), plain);
        addPrnCol(cols, QStringLiteral("Purchase billno"), QStringLiteral("pbillno"),
                  width(txcol::PurchaseBillNo), plain);
        addPrnCol(cols, QStringLiteral("Basic Amt"), QStringLiteral("basicamt"), width(txcol::BasicAmount),
                  summedBlankZero);
        addPrnCol(cols, QStringLiteral("Invoice Amt"), QStringLiteral("ramt"), width(txcol::InvoiceAmount),
                  summedBlankZero);
        addPrnCol(cols, QStringLiteral("Purchase Rate"), QStringLiteral("PurOrder"),
                  width(txcol::PurchaseRate), blankZero);
        addPrnCol(cols, QStringLiteral("Purchase Value"), QStringLiteral("PurValue"),
                  width(txcol::PurchaseValue), summedBlankZero);
        addPrnCol(cols, QStringLiteral("User"), QStringLiteral("user"), width(txcol::User), plain);
    }
    // Filling moved the record set along to the last added row, so it is put back to the start for
    // whoever prints it.
    rs.moveFirst();
    return rep;
}

} // namespace drav
