#include "reports/registers/PurchaseRegister.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"

#include <QHash>

namespace drav {

namespace {

const QStringList kPurchaseCodes{QStringLiteral("PU"), QStringLiteral("PR")};

// The values the statement gives: first the bill's own, then those of its item rows of one rate.
enum Field : int {
    FVendorBill,
    FGross,
    FBillDisc,
    FVendor,
    FTin,
    FAmt,
    FRamt,
    FAcode,
    FHead1,
    FStax = FHead1 + 4,
    FBillType,
    FBillFields,
    FBillNo = FBillFields,
    FTc,
    FDate,
    FRate,
    FLineAmt,
    FLineDisc,
    FLineGross,
    FQty,
    FFieldCount,
};

// A bill as its rows come: its own values from the first, the amounts of each rate added up.
struct PurchaseBill {
    QDateTime date;
    QString billNo;
    QString tc;
    std::array<QVariant, FBillFields> own;
    BillRates rates;
};

struct VendorFacts {
    QVariant name, tin;
};

// A bill's account as the vendors are found by it: codes that differ only in case or in blanks at the ends
// name one vendor.
QString vendorKey(const QVariant &code)
{
    return toText(code).trimmed().toUpper();
}

// Every ledger by that key, read once: a join on the stored codes would lose the vendor of a code kept with
// a blank at its end.
QHash<QString, VendorFacts> vendorsByCode(Connection &c)
{
    QHash<QString, VendorFacts> out;
    SqlResult r = c.run(QStringLiteral("select code, name, Tinno from client"));
    while (r.next()) {
        const QString key = vendorKey(r.value(0));
        if (!out.contains(key)) out.insert(key, {r.value(1), r.value(2)});
    }
    return out;
}

} // namespace

RegisterTable runPurchaseRegister(const PurchaseRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    const QString date = d.quoteIdent(QStringLiteral("date"));
    const RegisterPeriod period = RegisterPeriod::of(o.from, o.to, false);
    RegisterSelect s(FFieldCount, registerLinesGrouped(c));
    QVariantList params;
    s.bill(FVendorBill, QStringLiteral("bill.pbillno"));
    if (o.billGrossAmount) {
        s.bill(FGross, QStringLiteral("bill.BillGrossAmt"));
        s.bill(FBillDisc, QStringLiteral("bill.BillDiscount"));
    }
    s.key(FBillNo, QStringLiteral("bill.billno"));
    s.key(FTc, QStringLiteral("bill.tc"));
    s.date(FDate, QStringLiteral("bill.") + date);
    s.bill(FAmt, QStringLiteral("bill.amt"));
    s.bill(FRamt, QStringLiteral("bill.ramt"));
    s.bill(FAcode, QStringLiteral("bill.acode"));
    for (int h = 0; h < 4; ++h) {
        if (o.heads.at(h).trimmed().isEmpty()) continue;
        s.billQuery(FHead1 + h, billHeadItem());
        params << o.heads.at(h).trimmed();
    }
    s.bill(FStax, QStringLiteral("bill.staxamt"));
    s.line(FRate, QStringLiteral("billtr.taxp"));
    s.sum(FLineAmt, QStringLiteral("billtr.amt"));
    if (!o.billGrossAmount) {
        s.sum(FLineDisc, QStringLiteral("billtr.rate * billtr.qty * %1 / 100")
                             .arg(d.isNull(QStringLiteral("billtr.Discp"), QStringLiteral("0"))));
        s.sum(FLineGross, QStringLiteral("billtr.rate * billtr.qty"));
    }
    s.bill(FBillType, QStringLiteral("bill.billtype"));
    s.sum(FQty, QStringLiteral("billtr.qty"));
    RegisterSelect::Parts parts{.where = QStringLiteral("bill.%1 >= ? and bill.%1 < ?").arg(date)};
    QString &cond = parts.where;
    QVariantList &values = parts.whereParams;
    values << period.from << period.before;
    if (!o.purchaseAccount.trimmed().isEmpty()) {
        cond += QStringLiteral(" and bill.saleac = ?");
        values << o.purchaseAccount.trimmed();
    }
    if (!o.vendor.trimmed().isEmpty()) {
        cond += QStringLiteral(" and bill.acode = ?");
        values << o.vendor.trimmed();
    }
    if (o.include == RegisterInclude::Sales) cond += QStringLiteral(" and bill.tc = 'PU'");
    if (o.include == RegisterInclude::Returns) cond += QStringLiteral(" and bill.tc = 'PR'");
    cond += billTypeCondition(o.billType);
    const QStringList codes = checkedRegisterCodes(o.tcs, kPurchaseCodes);
    cond += QStringLiteral(" and bill.tc in (") + placeholders(int(codes.size())) + QStringLiteral(")");
    for (const QString &code : codes)
        values << code;
    const QString sql = s.statement(parts, params);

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

    RegisterDayText dayText;
    const auto writeBill = [&](PurchaseBill &b) {
        if (b.rates.isEmpty()) return; // a bill without item rows is not listed
        const std::optional<TxCode> code = txCodeFrom(b.tc);
        const auto v = [&b](int f) -> const QVariant & { return b.own[size_t(f)]; };
        // The bill's own figures are the same on each of its rate rows: written once.
        RegisterRow &r = t.addRow(b.date);
        // Returns count against purchases only where both are listed.
        const double sign = code != TxCode::Purchase && o.include == RegisterInclude::All ? -1 : 1;
        t.setText(r, purcol::BillNo, b.billNo, false);
        t.setText(r, purcol::Vendor, toText(v(FVendor)));
        t.setText(r, purcol::Tin, toText(v(FTin)));
        t.setText(r, purcol::Date, dayText.of(b.date));
        t.setText(r, purcol::PurAc,
                  code == TxCode::Purchase ? QStringLiteral("Purchase") : QStringLiteral("Purchase Return"));
        t.setAmount(r, purcol::Amount, sign * toNumber(v(FAmt)));
        t.setAmount(r, purcol::TaxAmt, sign * toNumber(v(FStax)));
        t.setAmount(r, purcol::NetAmt, sign * toNumber(v(FRamt)));
        t.setText(r, purcol::VendorBill, toText(v(FVendorBill)));
        t.setText(r, purcol::Ledger, toText(v(FAcode)));
        if (o.billGrossAmount) {
            t.setAmount(r, purcol::Concession, sign * toNumber(v(FBillDisc)));
            t.setAmount(r, purcol::AmtBefore, sign * toNumber(v(FGross)));
        }
        const bool credit = isCreditBill(v(FBillType));
        t.setText(r, purcol::CashCredit, credit ? QStringLiteral("Credit") : QStringLiteral("Cash"));
        t.setAmount(r, credit ? purcol::Credit : purcol::Cash, sign * toNumber(v(FRamt)));
        for (int h = 0; h < 4; ++h)
            t.setAmount(r, purcol::Head1 + h, sign * toNumber(v(FHead1 + h)));
        for (const RateAmounts &a : b.rates.ascending()) {
            const int g = t.groupColumn(a.rate);
            t.addAmount(r, purcol::Qty, sign * a.qty);
            if (!o.billGrossAmount) {
                t.addAmount(r, purcol::Concession, sign * a.discount);
                t.addAmount(r, purcol::AmtBefore, sign * a.gross);
            }
            t.addAmount(r, g, sign * a.amount);
            t.setAmount(r, g + 1, t.amount(r, g) * a.rate / 100);
        }
    };

    const QHash<QString, VendorFacts> vendors = vendorsByCode(c);
    SqlResult rs = c.run(sql, params);
    // By vendor the order does not follow the day: the register is one run.
    RegisterBillRun<PurchaseBill> run;
    QDate runDay;
    while (rs.next()) {
        const QString billNo = toText(s.value(rs, FBillNo));
        const QString tc = toText(s.value(rs, FTc));
        PurchaseBill *b = run.last(billNo, tc);
        if (!b && !s.billRow(rs)) b = run.find(billNo, tc);
        if (!b) {
            if (!s.billRow(rs)) throw registerOrderError();
            const QDateTime when = toDateTime(s.value(rs, FDate));
            if (!o.byVendor && when.date() != runDay) {
                run.flush(writeBill);
                runDay = when.date();
            }
            QByteArray order;
            if (o.byVendor) {
                appendOrderKey(order, toText(s.value(rs, FAcode)).trimmed());
                appendOrderKey(order, when.date());
            }
            appendOrderKey(order, tc);
            appendOrderKey(order, billNo);
            b = &run.open(billNo, tc, std::move(order));
            b->date = when;
            b->billNo = billNo;
            b->tc = tc;
            for (int f = 0; f < FBillFields; ++f)
                b->own[size_t(f)] = s.value(rs, f);
            const VendorFacts vendor = vendors.value(vendorKey(b->own[FAcode]));
            b->own[FVendor] = vendor.name;
            b->own[FTin] = vendor.tin;
        }
        if (!s.lineRow(rs)) continue;
        RateAmounts &a = b->rates.of(s.value(rs, FRate));
        a.amount += toNumber(s.value(rs, FLineAmt));
        a.discount += toNumber(s.value(rs, FLineDisc));
        a.gross += toNumber(s.value(rs, FLineGross));
        a.qty += toNumber(s.value(rs, FQty));
    }
    run.flush(writeBill);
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
