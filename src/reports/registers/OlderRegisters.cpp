#include "reports/registers/OlderRegisters.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/ReportColumns.h"

namespace drav {

namespace {

const QString kDay = QStringLiteral("dd/MMM/yyyy");

void addRange(QString &sql, QVariantList &params, const QString &column, const QString &from,
              const QString &to)
{
    if (!from.isEmpty()) {
        sql += QStringLiteral(" and %1 >= ?").arg(column);
        params << from;
    }
    if (!to.isEmpty()) {
        sql += QStringLiteral(" and %1 <= ?").arg(column);
        params << to;
    }
}

// The rows of the statement with the calendar day of each line added as "day", so that a date group is a day.
Recordset withDay(const Recordset &in, const QString &dateField)
{
    Recordset out;
    for (int f = 0; f < in.fieldCount(); ++f)
        out.appendField(in.field(f).name, in.field(f).kind, in.field(f).size);
    out.appendField(QStringLiteral("day"), ColumnKind::Date);
    const int dateColumn = in.fieldIndex(dateField);
    for (int r = 0; r < in.recordCount(); ++r) {
        out.addNew();
        for (int f = 0; f < in.fieldCount(); ++f)
            out.setValue(f, in.valueAt(r, f));
        out.setValue(in.fieldCount(), toDateTime(in.valueAt(r, dateColumn)).date());
    }
    return out;
}

struct Layout {
    QString order;
    QString group;
    QString title;
};

// The order of the lines, the group of the print and its title.
Layout olderRegisterLayout(const OlderRegisterOptions &o, const QString &date)
{
    QString order;
    QString group;
    QString title;
    const QString from = fmtDate(o.from, kDay);
    const QString to = fmtDate(o.to, kDay);
    switch (o.kind) {
    case OlderRegisterKind::SaleLines:
        switch (o.order) {
        case SaleLineOrder::Date:
            order = QStringLiteral("bill.%1, bill.billno, billtr.sno").arg(date);
            group = QStringLiteral("day");
            title = QStringLiteral("Sale Register From ") + from + QStringLiteral(" To ") + to;
            break;
        case SaleLineOrder::Party:
            order = QStringLiteral("billtr.acode, billtr.billno, billtr.sno");
            group = QStringLiteral("pname");
            title = QStringLiteral("Party Wise Sale Register From  ") + from + QStringLiteral("  To ") + to;
            break;
        case SaleLineOrder::Item:
            order = QStringLiteral("billtr.icode, billtr.%1, billtr.billno").arg(date);
            group = QStringLiteral("icode");
            title = QStringLiteral("Item Wise Sale Register From  ") + from + QStringLiteral("  To ") + to;
            break;
        case SaleLineOrder::PartyItem:
            order = QStringLiteral("billtr.acode, billtr.icode, billtr.billno");
            group = QStringLiteral("pname");
            title =
                QStringLiteral("Party Item Wise Sale Register From  ") + from + QStringLiteral("  To ") + to;
            break;
        }
        break;
    case OlderRegisterKind::ItemParty:
        order = QStringLiteral("billtr.icode, billtr.acode, billtr.billno");
        group = QStringLiteral("name");
        title = QStringLiteral("Item Party Wise Sale Register From  ") + from + QStringLiteral("  To ") + to;
        break;
    case OlderRegisterKind::ItemWise:
        order = QStringLiteral("billtr.icode, billtr.%1, billtr.billno").arg(date);
        group = QStringLiteral("icode");
        title = QStringLiteral(" Item Wise Sale Register From  ") +
                (o.byBill ? QStringLiteral("Bill No ") + o.fromBill.trimmed() + QStringLiteral("  To ") +
                                o.toBill.trimmed()
                          : QStringLiteral("Date ") + from + QStringLiteral("  To ") + to);
        break;
    case OlderRegisterKind::ChallanPartyItem:
        order = QStringLiteral("billtr.acode, billtr.icode, billtr.billno");
        group = QStringLiteral("pname");
        title = QStringLiteral("Party Item  Wise Challan Sale Register From  ") + from +
                QStringLiteral("  To ") + to;
        break;
    }
    return {order, group, title};
}

} // namespace

QString olderRegisterTitle(OlderRegisterKind kind)
{
    switch (kind) {
    case OlderRegisterKind::SaleLines:
        return QStringLiteral("Sale Register (Lines)");
    case OlderRegisterKind::ItemParty:
        return QStringLiteral("Sale Register Item Party Wise");
    case OlderRegisterKind::ItemWise:
        return QStringLiteral("Sale Register Item Wise");
    case OlderRegisterKind::ChallanPartyItem:
        break;
    }
    return QStringLiteral("Chalan Register(Party Item Wise)");
}

Recordset readOlderRegister(const OlderRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString date = c.dialect().quoteIdent(QStringLiteral("date"));
    const QString desc = c.dialect().quoteIdent(QStringLiteral("desc"));
    const RegisterPeriod period = RegisterPeriod::of(o.from.startOfDay(), o.to.startOfDay(), false);
    const bool lines = o.kind == OlderRegisterKind::SaleLines;
    const bool challan = o.kind == OlderRegisterKind::ChallanPartyItem;
    // A bill's amounts stand on its first line where its lines come together, else on every line.
    const bool once = lines && (o.order == SaleLineOrder::Date || o.order == SaleLineOrder::Party);
    const QString ramt = once ? QStringLiteral("case when billtr.sno = 1 then bill.ramt else 0 end")
                              : QStringLiteral("bill.ramt");
    const QString samt = once ? QStringLiteral("case when billtr.sno = 1 then bill.amt else 0 end")
                              : QStringLiteral("bill.amt");
    QString sql =
        QStringLiteral("select bill.billno, billtr.%1 as bdate, client.name as pname, billtr.icode, %2 as "
                       "name, billtr.qty, billtr.rate, billtr.amt as amount, billtr.unit, %3 as ramt, %4 "
                       "as samt, billtr.acode, billtr.igrp from billtr inner join bill on bill.billno = "
                       "billtr.billno and bill.tc = billtr.tc left outer join client on client.code = "
                       "billtr.acode ")
            .arg(date, challan ? QStringLiteral("item.name") : QStringLiteral("billtr.") + desc, ramt, samt);
    if (challan) sql += QStringLiteral("left outer join item on item.code = billtr.icode ");
    sql += QStringLiteral("where billtr.tc = ?");
    QVariantList params{challan ? QStringLiteral("CS") : QStringLiteral("SA")};
    if (o.kind == OlderRegisterKind::ItemWise && o.byBill) {
        sql += QStringLiteral(" and billtr.billno >= ? and billtr.billno <= ?");
        params << o.fromBill << o.toBill;
    } else {
        sql += QStringLiteral(" and billtr.%1 >= ? and billtr.%1 < ?").arg(date);
        params << period.from << period.before;
    }
    const bool partyRange =
        o.kind != OlderRegisterKind::ItemWise &&
        (!lines || o.order == SaleLineOrder::Party || o.order == SaleLineOrder::PartyItem);
    const bool itemRange = !lines || o.order == SaleLineOrder::Item || o.order == SaleLineOrder::PartyItem;
    if (partyRange) addRange(sql, params, QStringLiteral("billtr.acode"), o.fromParty, o.toParty);
    if (itemRange) addRange(sql, params, QStringLiteral("billtr.icode"), o.fromItem, o.toItem);
    if (!o.saleAccount.trimmed().isEmpty()) {
        sql += QStringLiteral(" and bill.saleac = ?");
        params << o.saleAccount.trimmed();
    }
    sql += QStringLiteral(" order by ") + olderRegisterLayout(o, date).order;
    return withDay(openRecordset(sql, params, {.conn = &c}), QStringLiteral("bdate"));
}

RegisterReport olderRegisterReport(const Recordset &rows, const OlderRegisterOptions &o,
                                   const OlderRegisterWidths &w)
{
    const bool lines = o.kind == OlderRegisterKind::SaleLines;
    const bool challan = o.kind == OlderRegisterKind::ChallanPartyItem;
    const Layout layout = olderRegisterLayout(o, QStringLiteral("date"));
    const QString &group = layout.group;
    RegisterReport rep;
    rep.rows = rows;
    PrnColumns &cols = rep.request.columns;
    const PrnColOptions plain{.grpfl = group};
    PrnColOptions summed{.grpfl = group, .totals = true};
    PrnColOptions qty = summed;
    qty.showunit = o.units;
    PrnColOptions billAmount = summed;
    billAmount.showZero = false;
    if (o.kind == OlderRegisterKind::ItemWise)
        addPrnCol(cols, QStringLiteral("S.No"), QStringLiteral("billno"), w.serial, plain);
    addPrnCol(cols, QStringLiteral("Bill No"), QStringLiteral("billno"), w.billNo, plain);
    if (challan) {
        addPrnCol(cols, QStringLiteral("Item"), QStringLiteral("name"), w.itemName, plain);
        addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("bdate"), 11, plain);
    } else {
        if (o.kind == OlderRegisterKind::ItemWise)
            addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("bdate"), 11, plain);
        addPrnCol(cols,
                  o.kind == OlderRegisterKind::ItemParty ? QStringLiteral("Party")
                                                         : QStringLiteral("Party Name"),
                  QStringLiteral("pname"), w.party, plain);
        if (o.kind == OlderRegisterKind::ItemParty ||
            (lines && (o.order == SaleLineOrder::Item || o.order == SaleLineOrder::PartyItem ||
                       o.order == SaleLineOrder::Party)))
            addPrnCol(cols, QStringLiteral("Date"), QStringLiteral("bdate"), 11, plain);
        addPrnCol(cols, QStringLiteral("Item Code"), QStringLiteral("icode"), w.itemCode, plain);
        if (lines) addPrnCol(cols, QStringLiteral("Item Name"), QStringLiteral("name"), w.itemName, plain);
        addPrnCol(cols, QStringLiteral("Item Group"), QStringLiteral("igrp"), w.group, plain);
    }
    addPrnCol(cols, QStringLiteral("Quantity"), QStringLiteral("qty"), w.qty, qty);
    addPrnCol(cols, QStringLiteral("Unit"), QStringLiteral("unit"), w.unit, plain);
    if (o.showRateAmount) {
        addPrnCol(cols, QStringLiteral("Rate"), QStringLiteral("rate"), w.rate, plain);
        addPrnCol(cols, lines ? QStringLiteral("Amt") : QStringLiteral("Amount"), QStringLiteral("amount"),
                  w.amount, summed);
    }
    if (o.showSaleAmount)
        addPrnCol(cols, challan ? QStringLiteral("Invoice Amount") : QStringLiteral("Sale Amount"),
                  QStringLiteral("samt"), w.invoice, billAmount);
    if (o.showInvoiceAmount)
        addPrnCol(cols, QStringLiteral("Invoice Amount"), QStringLiteral("ramt"), w.invoice, billAmount);
    ReportRequest &q = rep.request;
    q.headings[0] = layout.title;
    if (group == QLatin1String("day")) q.grpCap = QStringLiteral("{[.day]@'dd/MMM/yyyy'|r_mydateformat}");
    q.wrapReport = true;
    q.showGt = true;
    q.printPageNo = false;
    rep.rows.moveFirst();
    return rep;
}

} // namespace drav
