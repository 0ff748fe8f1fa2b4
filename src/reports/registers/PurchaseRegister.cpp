#include "reports/registers/PurchaseRegister.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"

namespace drav {

namespace {

const QStringList kPurchaseCodes{QStringLiteral("PU"), QStringLiteral("PR")};

enum Field : int {
    FVendorBill,
    FGross,
    FBillDisc,
    FBillNo,
    FTc,
    FDate,
    FVendor,
    FTin,
    FAmt,
    FRamt,
    FAcode,
    FHead1,
    FStax = FHead1 + 4,
    FRate,
    FLineAmt,
    FLineDisc,
    FLineGross,
    FBillType,
    FQty,
};

} // namespace

RegisterTable runPurchaseRegister(const PurchaseRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    const QString date = d.quoteIdent(QStringLiteral("date"));
    const RegisterPeriod period = RegisterPeriod::of(o.from, o.to, false);
    QVariantList params;
    const QString heads = billHeadItems(o.heads, params);
    QString sql =
        QStringLiteral(
            "select max(bill.pbillno), max(bill.BillGrossAmt), max(bill.BillDiscount), bill.billno, "
            "bill.tc, bill.%1, max(client.name), max(client.Tinno), max(bill.amt), max(bill.ramt), "
            "max(bill.acode), ")
            .arg(date) +
        heads +
        QStringLiteral(
            ", max(bill.staxamt), billtr.taxp, sum(billtr.amt), sum(billtr.rate * billtr.qty * %1 / "
            "100), sum(billtr.rate * billtr.qty), max(bill.billtype), sum(billtr.qty) from billtr "
            "inner join bill on billtr.billno = bill.billno and billtr.tc = bill.tc left join client "
            "on bill.acode = client.code where bill.%2 >= ? and bill.%2 < ?")
            .arg(d.isNull(QStringLiteral("billtr.Discp"), QStringLiteral("0")), date);
    params << period.from << period.before;
    if (!o.purchaseAccount.trimmed().isEmpty()) {
        sql += QStringLiteral(" and bill.saleac = ?");
        params << o.purchaseAccount.trimmed();
    }
    if (!o.vendor.trimmed().isEmpty()) {
        sql += QStringLiteral(" and bill.acode = ?");
        params << o.vendor.trimmed();
    }
    if (o.include == RegisterInclude::Sales) sql += QStringLiteral(" and bill.tc = 'PU'");
    if (o.include == RegisterInclude::Returns) sql += QStringLiteral(" and bill.tc = 'PR'");
    sql += billTypeCondition(o.billType);
    const QStringList codes = checkedRegisterCodes(o.tcs, kPurchaseCodes);
    sql += QStringLiteral(" and bill.tc in (") + placeholders(int(codes.size())) + QStringLiteral(")");
    for (const QString &code : codes)
        params << code;
    sql += QStringLiteral(" group by bill.billno, bill.tc, billtr.taxp, bill.%1, bill.acode order by %2%3, "
                          "bill.tc, bill.billno, billtr.taxp")
               .arg(date, o.byVendor ? QStringLiteral("bill.acode, ") : QString(),
                    registerDayOrder(d, QStringLiteral("bill.") + date));

    const auto text = [](const char *h) {
        return RegisterColumn{QString::fromLatin1(h), RegisterColumnKind::Text};
    };
    const auto amount = [](const char *h) {
        return RegisterColumn{QString::fromLatin1(h), RegisterColumnKind::Amount};
    };
    QList<RegisterColumn> cols{text("Date"),          text("Serial No"),     text("Vendor Name"),
                               text("TIN No"),        text("VendorBill No"), amount("Amt Bfr Concession"),
                               amount("Concession"),  amount("Qty"),         amount("Amount"),
                               text("Cash or Credit")};
    for (const QString &head : o.heads)
        cols << RegisterColumn{
            head.trimmed().isEmpty()
                ? QString()
                : getCodeField(head.trimmed(), QStringLiteral("billhdma"), QStringLiteral("name"), &c),
            RegisterColumnKind::Amount};
    cols << amount("Taxamt") << amount("Net amt") << amount("Cash") << amount("Credit")
         << text("Purchase A/c") << text("Ledger") << text("");
    RegisterTable t(cols, {QStringLiteral("Tax")});

    SqlResult rs = c.run(sql, params);
    RegisterBillBreak bills;
    int row = -1;
    double sign = 1;
    RegisterDayText dayText;
    while (rs.next()) {
        const QString billNo = toText(rs.value(FBillNo));
        if (bills.next(billNo, toText(rs.value(FTc)))) {
            const QString &tc = bills.tc();
            // The bill's own figures are the same on each of its rate rows: written on its first.
            const QDateTime when = toDateTime(rs.value(FDate));
            RegisterRow &r = t.addRow(when);
            row = int(t.rows().size()) - 1;
            // Returns count against purchases only where both are listed.
            sign = txCodeOf(tc) != TxCode::Purchase && o.include == RegisterInclude::All ? -1 : 1;
            t.setText(r, purcol::BillNo, billNo, false);
            t.setText(r, purcol::Vendor, toText(rs.value(FVendor)));
            t.setText(r, purcol::Tin, toText(rs.value(FTin)));
            t.setText(r, purcol::Date, dayText.of(when));
            t.setText(r, purcol::PurAc,
                      txCodeOf(tc) == TxCode::Purchase ? QStringLiteral("Purchase")
                                                       : QStringLiteral("Purchase Return"));
            t.setAmount(r, purcol::Amount, sign * toNumber(rs.value(FAmt)));
            t.setAmount(r, purcol::TaxAmt, sign * toNumber(rs.value(FStax)));
            t.setAmount(r, purcol::NetAmt, sign * toNumber(rs.value(FRamt)));
            t.setText(r, purcol::VendorBill, toText(rs.value(FVendorBill)));
            t.setText(r, purcol::Ledger, toText(rs.value(FAcode)));
            if (o.billGrossAmount) {
                t.setAmount(r, purcol::Concession, sign * toNumber(rs.value(FBillDisc)));
                t.setAmount(r, purcol::AmtBefore, sign * toNumber(rs.value(FGross)));
            }
            const bool credit = toText(rs.value(FBillType)).trimmed().toUpper() == QLatin1String("R");
            t.setText(r, purcol::CashCredit, credit ? QStringLiteral("Credit") : QStringLiteral("Cash"));
            t.setAmount(r, credit ? purcol::Credit : purcol::Cash, sign * toNumber(rs.value(FRamt)));
            for (int h = 0; h < 4; ++h)
                t.setAmount(r, purcol::Head1 + h, sign * toNumber(rs.value(FHead1 + h)));
        }
        const double rate = toNumber(rs.value(FRate));
        const int g = t.groupColumn(rate);
        RegisterRow &r = t.rows()[row];
        t.addAmount(r, purcol::Qty, sign * toNumber(rs.value(FQty)));
        if (!o.billGrossAmount) {
            t.addAmount(r, purcol::Concession, sign * toNumber(rs.value(FLineDisc)));
            t.addAmount(r, purcol::AmtBefore, sign * toNumber(rs.value(FLineGross)));
        }
        t.setAmount(r, g, sign * toNumber(rs.value(FLineAmt)));
        t.setAmount(r, g + 1, t.amount(r, g) * rate / 100);
    }
    rs.finish();

    t.addRunTotals(o.byVendor ? purcol::Vendor : purcol::Date);
    for (RegisterRow &r : t.rows())
        if (r.kind == RegisterRowKind::DayTotal) t.setText(r, purcol::Mark, QStringLiteral("Y"));
    t.addGrandTotal(purcol::Date);
    t.setText(t.rows().last(), purcol::Mark, QStringLiteral("Y"));
    if (o.summary) t.keepTotalsOnly();
    t.finish();
    return t;
}

RegisterReport purchaseRegisterReport(const RegisterTable &t, const PurchaseRegisterOptions &o,
                                      const PurchaseRegisterWidths &w, Connection *conn)
{
    using namespace purcol;
    RegisterRowsLayout layout{.fields = {{"BILLNO", BillNo},
                                         {"VendorBillNo", VendorBill},
                                         {"NAME", Vendor},
                                         {"Tinno", Tin},
                                         {"AMTBFRconc", AmtBefore},
                                         {"AMT", Amount},
                                         {"CAsh", Cash},
                                         {"Credit", Credit},
                                         {"billtype", CashCredit},
                                         {"Concession", Concession},
                                         {"STAXAMT", TaxAmt},
                                         {"HEAD1AMT", Head1},
                                         {"HEAD2AMT", Head1 + 1},
                                         {"HEAD3AMT", Head1 + 2},
                                         {"HEAD4AMT", Head1 + 3},
                                         {"NETAMT", NetAmt},
                                         {"saleac", PurAc},
                                         {"acode", Ledger}},
                              .summary = o.summary,
                              .tableOrder = false,
                              .billNoColumn = BillNo,
                              .saleAcField = QStringLiteral("saleac"),
                              .cashCreditColumn = o.splitCashCredit ? int(CashCredit) : -1};
    RegisterReport rep = registerReportRows(t, layout);
    ReportRequest &req = rep.request;
    QString group = o.summary ? QString() : QStringLiteral("dt");
    if (!o.summary && o.byVendor) {
        rep.rows.setSort(QStringLiteral("name, dt, saleac, billno"));
        req.group.clear();
        group = QStringLiteral("name");
    }
    const auto col = [&](const QString &caption, const QString &var, int width, bool totals) {
        PrnColOptions opt;
        opt.totals = totals;
        opt.grpfl = group;
        addPrnCol(req.columns, caption, var, width, opt);
    };
    if (o.byVendor || o.summary) col(QStringLiteral("Date"), QStringLiteral("dt"), 11, false);
    col(QStringLiteral("Billno"), QStringLiteral("billno"), w.billNo, false);
    col(QStringLiteral("Vendor Bill No"), QStringLiteral("vendorbillno"), w.vendorBillNo, false);
    col(QStringLiteral("TIN No"), QStringLiteral("Tinno"), w.tin, false);
    if (!o.byVendor) col(QStringLiteral("Vendor Name"), QStringLiteral("name"), w.vendor, false);
    col(QStringLiteral("Amount Before Concession"), QStringLiteral("AMTBFRconc"), w.amtBefore, true);
    col(QStringLiteral("Concession"), QStringLiteral("concession"), w.concession, true);
    col(QStringLiteral("Amount"), QStringLiteral("amt"), w.amount, true);
    col(QStringLiteral("Tax Amt"), QStringLiteral("staxamt"), w.taxAmt, true);
    for (int h = 0; h < 4; ++h)
        if (!o.heads.at(h).trimmed().isEmpty())
            col(getCodeField(o.heads.at(h).trimmed(), QStringLiteral("Billhdma"), QStringLiteral("Name"),
                             conn)
                    .trimmed(),
                QStringLiteral("head%1amt").arg(h + 1), w.head, true);
    col(QStringLiteral("Final Bill Amt"), QStringLiteral("netamt"), w.netAmt, true);
    col(QStringLiteral("Cash"), QStringLiteral("CAsh"), w.cash, true);
    col(QStringLiteral("Credit"), QStringLiteral("Credit"), w.credit, true);
    col(QStringLiteral("Ledger"), QStringLiteral("acode"), w.ledger, false);
    for (int c = t.firstGroupColumn(); c < t.columnCount(); ++c)
        col(t.column(c).heading, QStringLiteral("fld") + QString::number(c),
            groupPrintWidth(t, c, w.taxable, w.tax), true);

    const QString typeWord = o.billType == RegisterBillType::Cash     ? QStringLiteral(" Cash ")
                             : o.billType == RegisterBillType::Credit ? QStringLiteral(" Credit ")
                                                                      : QString();
    const QString name = o.include == RegisterInclude::Returns
                             ? QStringLiteral("Purchase Return Regsiter from ")
                             : QStringLiteral("Purchase Regsiter from ");
    req.headings[0] = typeWord + name + QStringLiteral(" From ") +
                      fmtDate(o.from, QStringLiteral("dd/MMM/yyyy")) + QStringLiteral(" to ") +
                      fmtDate(o.to, QStringLiteral("dd/MMM/yyyy"));
    const auto nameOf = [&](const QString &code) {
        return getCodeField(code.trimmed(), QStringLiteral("Client"), QStringLiteral("Name"), conn).trimmed();
    };
    if (!o.purchaseAccount.trimmed().isEmpty())
        req.headings[1] = QStringLiteral(" for Purchase A/c ") + nameOf(o.purchaseAccount);
    if (!o.vendor.trimmed().isEmpty())
        req.headings[2] = QStringLiteral(" for Vendor A/c ") + nameOf(o.vendor);
    req.footers[0] = QStringLiteral("tamt(x %) means taxable amount on x%");
    return rep;
}

} // namespace drav
