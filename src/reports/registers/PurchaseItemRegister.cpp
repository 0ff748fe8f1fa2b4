/*
 * Lists purchase item rows with one SQL statement and prints them through a set of columns chosen
 * for the arrangement. The same arrangement value drives the sort order, the code ranges, the
 * title and the column groups, so a change to one of these has to be matched in the others. The
 * sort text is used twice, in the window that picks the row carrying a bill's amounts and in the
 * final ORDER BY, which keeps the two in step. Rows are read before the columns are built, and an
 * empty result ends the run before anything is sent.
 */
#include "reports/registers/PurchaseItemRegister.h"

#include "core/AppState.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/ReportColumns.h"
#include "reports/engine/ReportRequest.h"

#include <QDateTime>

namespace drav {

namespace {

using Arrangement = PurchaseRegisterArrangement;

// Decides whether the party range applies: under Date and Item, a filled partyFrom or partyTo has
// no effect on the rows.
bool hasParty(Arrangement a)
{
    return a == Arrangement::Party || a == Arrangement::PartyItem || a == Arrangement::ItemParty;
}

// The counterpart for the item range. PartyItem and ItemParty pass both tests, so there the two
// ranges narrow the list together.
bool hasItem(Arrangement a)
{
    return a == Arrangement::Item || a == Arrangement::PartyItem || a == Arrangement::ItemParty;
}

// The list order after the bill date or the codes; the bill's amounts go on its first row in this order.
QString listOrder(Arrangement a, const QString &date)
{
    // Each order ends in bill number and line number, so a bill's rows within one party or item
    // keep their line order. The texts use the names bill and billtr, which the FROM clause of the
    // statement has to provide.
    switch (a) {
    case Arrangement::Date:
        return QStringLiteral("bill.%1, bill.billno, billtr.sno").arg(date);
    case Arrangement::Party:
        return QStringLiteral("billtr.acode, billtr.billno, billtr.sno");
    case Arrangement::Item:
        return QStringLiteral("billtr.icode, billtr.%1, billtr.billno, billtr.sno").arg(date);
    case Arrangement::PartyItem:
        return QStringLiteral("billtr.acode, billtr.icode, billtr.billno, billtr.sno");
    // Leaves the switch for the return below it: every path returns a value, and without a default
    // a compiler can still warn about an arrangement that has no case.
    case Arrangement::ItemParty:
        break;
    }
    return QStringLiteral("billtr.icode, billtr.acode, billtr.billno, billtr.sno");
}

// Adds the condition and its parameter together, so placeholders and values stay in step. The
// column name is put into the SQL text itself and must come from code. As the comparison is by
// text, a range from 10 to 20 also takes in the code 100.
void addRange(QString &sql, QVariantList &params, const QString &column, const QString &from,
              const QString &to)
{
    if (!from.isEmpty()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(column);
        params << from;
    }
    if (!to.isEmpty()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(column);
        params << to;
    }
}

QString registerTitle(Arrangement a)
{
    switch (a) {
    case Arrangement::Date:
        return QStringLiteral("Purchase Register Date Wise");
    case Arrangement::Party:
        return QStringLiteral("Party Wise Purchase Register");
    case Arrangement::Item:
        return QStringLiteral("Item Wise Purchase Register");
    case Arrangement::PartyItem:
        return QStringLiteral("Party Item Wise Purchase Register");
    case Arrangement::ItemParty:
        break;
    }
    return QStringLiteral("Item Party Wise Purchase Register");
}

// The date-wise columns: daily groups or none.
void addDateColumns(PrnColumns &cols, const PurchaseItemRegisterOptions &o)
{
    // Daily totals group on the date, the leading sort key of this arrangement; an empty group
    // name leaves the list ungrouped.
    const QString group = o.dailyTotals ? QStringLiteral("date") : QString();
    const PrnColOptions plain{.grpfl = group};
    const PrnColOptions summed{.grpfl = group, .totals = true};
    PrnColOptions qty = summed;
    qty.showunit = o.units;
    PrnColOptions billAmount = summed;
    // Rows after a bill's first carry 0 in samt and ramt. With daily totals these zeros stay
    // blank; the plain list prints them.
    billAmount.showZero = !o.dailyTotals;
    // The serial column shows billno, the number that joins bill and item rows, while Bill No
    // shows the bill's pbillno.
    addPrnCol(cols, o.dailyTotals ? QStringLiteral("SNo") : QStringLiteral("S.No"), QStringLiteral("billno"),
              o.serialWidth, plain);
    addPrnCol(cols, QStringLiteral("Bill No"), QStringLiteral("pbillno"), o.billWidth, plain);
    if (!o.dailyTotals) addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("date"), 11, plain);
    addPrnCol(cols, QStringLiteral("Party Name"), QStringLiteral("pname"), o.partyWidth, plain);
    if (o.dailyTotals)
        addPrnCol(cols, QStringLiteral("Item Code"), QStringLiteral("icode"), o.itemCodeWidth, plain);
    addPrnCol(cols, QStringLiteral("Item Name"), QStringLiteral("name"), o.itemNameWidth, plain);
    if (o.dailyTotals)
        addPrnCol(cols, QStringLiteral("Item Group"), QStringLiteral("igrp"), o.groupWidth, plain);
    addPrnCol(cols, QStringLiteral("Quantity"), QStringLiteral("qty"), o.qtyWidth, qty);
    addPrnCol(cols, o.dailyTotals ? QStringLiteral("Unit") : QString(), QStringLiteral("unit"), o.unitWidth,
              plain);
    if (o.showRateAmount) {
        addPrnCol(cols, QStringLiteral("Rate"), QStringLiteral("rate"), o.rateWidth, plain);
        addPrnCol(cols, o.dailyTotals ? QStringLiteral("Amt") : QStringLiteral("Amount"),
                  QStringLiteral("amt"), o.amountWidth, summed);
    }
    if (o.showPurchaseAmount)
        addPrnCol(cols, QStringLiteral("Purchase Amount"), QStringLiteral("samt"), o.invoiceWidth,
                  billAmount);
    if (o.showInvoiceAmount)
        addPrnCol(cols, QStringLiteral("Invoice Amount"), QStringLiteral("ramt"), o.invoiceWidth, billAmount);
}

// The party and item arrangements: one group per party or per item name, closed with its subtotals.
void addGroupedColumns(PrnColumns &cols, const PurchaseItemRegisterOptions &o)
{
    const Arrangement a = o.arrangement;
    // The group pairs with the leading sort key in listOrder: pname with acode, name with icode.
    // If one changed without the other, a group would break into pieces wherever the codes
    // alternate.
    const bool byParty = a == Arrangement::Party || a == Arrangement::PartyItem;
    const QString group = byParty ? QStringLiteral("pname") : QStringLiteral("name");
    const PrnColOptions plain{.grpfl = group};
    const PrnColOptions summed{.grpfl = group, .totals = true};
    auto col = [&](const char *caption, const char *field, double width) {
        addPrnCol(cols, QString::fromLatin1(caption), QString::fromLatin1(field), width, plain);
    };
    col("S.No", "billno", o.serialWidth);
    // The field that makes the group gets no column of its own: the two party arrangements leave
    // out pname, the two item ones leave out name.
    switch (a) {
    case Arrangement::Party:
        col("Billno", "pbillno", o.billWidth);
        col("Date", "date", 11);
        col("Item Code", "icode", o.itemCodeWidth);
        col("Item Name", "name", o.itemNameWidth);
        col("Item Group", "igrp", o.groupWidth);
        break;
    case Arrangement::Item:
        col("Bill No", "pbillno", o.billWidth);
        col("Date", "date", 11);
        col("Party Name", "pname", o.partyWidth);
        col("Item Code", "icode", o.itemCodeWidth);
        col("Item Group", "igrp", o.groupWidth);
        break;
    case Arrangement::PartyItem:
        col("Bill No", "pbillno", o.billWidth);
        col("Item Code", "icode", o.itemCodeWidth);
        col("Item Name", "name", o.itemNameWidth);
        col("Item Group", "igrp", o.groupWidth);
        col("Date", "date", 11);
        break;
    // Only ItemParty arrives here, since runPurchaseItemRegister sends Date to addDateColumns.
    default:
        col("Billno", "pbillno", o.billWidth);
        col("Party", "pname", o.partyWidth);
        col("Item Code", "icode", o.itemCodeWidth);
        col("Item Group", "igrp", o.groupWidth);
        col("Date", "date", 11);
        break;
    }
    PrnColOptions qty = summed;
    qty.showunit = o.units;
    addPrnCol(cols, QStringLiteral("Quantity"), QStringLiteral("qty"), o.qtyWidth, qty);
    col("Unit", "unit", o.unitWidth);
    if (o.showRateAmount) {
        col("Rate", "rate", o.rateWidth);
        addPrnCol(cols, QStringLiteral("Amount"), QStringLiteral("amt"), o.amountWidth, summed);
    }
    // Only the first row of a bill carries its amounts; the party-wise register leaves the others blank.
    PrnColOptions billAmount = summed;
    billAmount.showZero = a != Arrangement::Party;
    if (o.showPurchaseAmount)
        addPrnCol(cols, a == Arrangement::Party ? QStringLiteral("Purchase Amt") : QStringLiteral("Purc Amt"),
                  QStringLiteral("samt"), o.invoiceWidth, billAmount);
    if (o.showInvoiceAmount)
        addPrnCol(cols, QStringLiteral("Invoice Amount"), QStringLiteral("ramt"), o.invoiceWidth, billAmount);
}

} // namespace

Recordset purchaseItemRegisterRows(const PurchaseItemRegisterOptions &o)
{
    // Both date and desc are SQL words, so the dialect of the connection quotes them as column
    // names.
    const QString date = mainConn().dialect().quoteIdent(QStringLiteral("date"));
    const QString order = listOrder(o.arrangement, date);
    // The window orders a bill's rows as the list does, so its amounts stand on the row listed first.
    const QString first =
        QStringLiteral("ROW_NUMBER() OVER (PARTITION BY bill.billno, bill.tc ORDER BY %1) = 1").arg(order);
    // A bill of 900 with three listed rows gives 900, 0 and 0 in ramt, so the column adds up to
    // 900 and not 2700. The LEFT JOIN keeps item rows whose party has no client record; their
    // pname is null.
    QString sql =
        QStringLiteral("SELECT bill.pbillno AS pbillno, client.name AS pname, "
                       "CASE WHEN %3 THEN bill.ramt ELSE 0 END AS ramt, "
                       "CASE WHEN %3 THEN bill.amt ELSE 0 END AS samt, "
                       "bill.billno AS billno, billtr.unit AS unit, billtr.%1 AS %1, billtr.icode AS icode, "
                       "billtr.acode AS acode, billtr.qty AS qty, billtr.rate AS rate, billtr.amt AS amt, "
                       "billtr.igrp AS igrp, billtr.%2 AS name "
                       "FROM bill JOIN billtr ON bill.billno = billtr.billno AND bill.tc = billtr.tc "
                       "LEFT JOIN client ON billtr.acode = client.code "
                       "WHERE billtr.tc = 'PU' AND billtr.%1 >= ? AND billtr.%1 < ?")
            .arg(date, mainConn().dialect().quoteIdent(QStringLiteral("desc")), first);
    // The period ends before the midnight after the last day: for 1 to 31 March, a row stamped 31
    // March 18:30 is in and one at 1 April 00:00 is out. These two values fill the first two
    // placeholders, so later conditions must append theirs in the order of the text.
    QVariantList params{QDateTime(o.from, QTime(0, 0)), QDateTime(o.to.addDays(1), QTime(0, 0))};
    if (!o.account.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND bill.saleac = ?");
        params << o.account.trimmed();
    }
    // The ranges cut rows before the window numbers them. A bill whose first line falls outside
    // still shows its full amount, on the first row that is left.
    if (hasParty(o.arrangement))
        addRange(sql, params, QStringLiteral("billtr.acode"), o.partyFrom, o.partyTo);
    if (hasItem(o.arrangement)) addRange(sql, params, QStringLiteral("billtr.icode"), o.itemFrom, o.itemTo);
    sql += QStringLiteral(" ORDER BY ") + order;
    return openRecordset(sql, params);
}

Outcome runPurchaseItemRegister(const PurchaseItemRegisterOptions &o, int outputKind)
{
    Recordset rs = purchaseItemRegisterRows(o);
    if (rs.isEmpty()) return Outcome::refused(QStringLiteral(" Sorry!!!!  No Data Found "));
    PrnColumns cols;
    if (o.arrangement == Arrangement::Date)
        addDateColumns(cols, o);
    else
        addGroupedColumns(cols, o);

    ReportRequest req;
    req.columns = cols;
    // The request holds a pointer to the local recordset, which therefore has to live until
    // sendReport returns.
    req.rs = &rs;
    req.closeRs = false;
    req.headings[0] = registerTitle(o.arrangement);
    req.headings[1] = QStringLiteral("From ") + fmtDate(o.from, QStringLiteral("dd/MMM/yyyy")) +
                      QStringLiteral(" To ") + fmtDate(o.to, QStringLiteral("dd/MMM/yyyy"));
    return sendReport(outputKind, req);
}

} // namespace drav
