#include "reports/registers/PurchaseItemRegister.h"

#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"
#include "core/formstate/ReportColumns.h"
#include "reports/engine/ReportRequest.h"

#include <QDateTime>

namespace drav {

Recordset purchaseItemRegisterRows(const PurchaseItemRegisterOptions &o)
{
    const QString date = mainConn().dialect().quoteIdent(QStringLiteral("date"));
    QString sql =
        QStringLiteral(
            "SELECT bill.pbillno AS pbillno, client.name AS pname, "
            "CASE WHEN ROW_NUMBER() OVER (PARTITION BY bill.billno, bill.tc ORDER BY billtr.sno) = 1 "
            "THEN bill.ramt ELSE 0 END AS ramt, "
            "CASE WHEN ROW_NUMBER() OVER (PARTITION BY bill.billno, bill.tc ORDER BY billtr.sno) = 1 "
            "THEN bill.amt ELSE 0 END AS samt, "
            "bill.billno AS billno, billtr.unit AS unit, billtr.%1 AS %1, billtr.icode AS icode, "
            "billtr.qty AS qty, billtr.rate AS rate, billtr.amt AS amt, billtr.igrp AS igrp, "
            "billtr.%2 AS name "
            "FROM bill JOIN billtr ON bill.billno = billtr.billno AND bill.tc = billtr.tc "
            "LEFT JOIN client ON billtr.acode = client.code "
            "WHERE billtr.tc = 'PU' AND billtr.%1 >= ? AND billtr.%1 < ?")
            .arg(date, mainConn().dialect().quoteIdent(QStringLiteral("desc")));
    QVariantList params{QDateTime(o.from, QTime(0, 0)), QDateTime(o.to.addDays(1), QTime(0, 0))};
    if (!o.account.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND bill.saleac = ?");
        params << o.account.trimmed();
    }
    sql += QStringLiteral(" ORDER BY bill.%1, bill.billno, billtr.sno").arg(date);
    return openRecSet(sql, params);
}

bool runPurchaseDateRegister(const PurchaseItemRegisterOptions &o, int outputKind)
{
    Recordset rs = purchaseItemRegisterRows(o);
    if (rs.isEmpty()) {
        msgBox(QStringLiteral(" Sorry!!!!  No Data Found "), MsgButtons::Ok);
        return false;
    }
    PrnColumns cols;
    const QString group = o.dailyTotals ? QStringLiteral("date") : QString();
    const PrnColOptions plain{.grpfl = group};
    const PrnColOptions summed{.grpfl = group, .totals = true};
    PrnColOptions qty = summed;
    qty.showunit = o.units;
    PrnColOptions billAmount = summed;
    billAmount.showzero = !o.dailyTotals;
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

    ReportRequest req;
    req.columns = cols;
    req.rs = &rs;
    req.closeRs = false;
    req.headings[0] = QStringLiteral("Purchase Register Date Wise");
    req.headings[1] = QStringLiteral("From ") + fmtDate(o.from, QStringLiteral("dd/MMM/yyyy")) +
                      QStringLiteral(" To ") + fmtDate(o.to, QStringLiteral("dd/MMM/yyyy"));
    sendReport(outputKind, req);
    return true;
}

} // namespace drav
