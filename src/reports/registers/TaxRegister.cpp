#include "reports/registers/TaxRegister.h"

#include "billing/rates/ItemTax.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "stock/BillItemPosting.h"

#include <cmath>

namespace drav {

namespace {

const QStringList kSaleCodes{QStringLiteral("SA"), QStringLiteral("SR"), QStringLiteral("ST")};

enum Field : int {
    FItemTaxp,
    FItemSurcharge,
    FItemDated,
    FGross,
    FBillDisc,
    FBillNo,
    FTc,
    FParty,
    FDate,
    FAcode,
    FGtot,
    FAmt,
    FRamt,
    FPatNo,
    FHead1,
    FLineTaxp = FHead1 + 4,
    FIcode,
    FStax,
    FLineAmt,
    FLineDisc,
    FLineGross,
    FBillType,
    FLedgerName,
};

} // namespace

RegisterTable taxRegisterTable(const TaxRegisterOptions &o, Connection *conn)
{
    const auto text = [](const char *h) {
        return RegisterColumn{QString::fromLatin1(h), RegisterColumnKind::Text};
    };
    const auto amount = [](const char *h) {
        return RegisterColumn{QString::fromLatin1(h), RegisterColumnKind::Amount};
    };
    QList<RegisterColumn> cols{text("Date"),
                               text("Billno"),
                               text("Patient Name"),
                               text("MRD No"),
                               amount("Amt Bfr Concession"),
                               amount("Concession"),
                               amount("Amount"),
                               text("Cash or Credit")};
    for (const QString &head : o.heads)
        cols << RegisterColumn{
            head.trimmed().isEmpty()
                ? QString()
                : getCodeField(head.trimmed(), QStringLiteral("billhdma"), QStringLiteral("name"), conn),
            RegisterColumnKind::Amount};
    cols << amount("STaxamt") << amount("Net amt") << text("Sale A/c") << text("Against Ledger Account")
         << text("");
    return RegisterTable(cols, {QStringLiteral("Tax"), QStringLiteral("Surcharge")});
}

RegisterTable runTaxRegister(const TaxRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const Dialect &d = c.dialect();
    const QString date = d.quoteIdent(QStringLiteral("date"));
    const RegisterPeriod period = RegisterPeriod::of(o.from, o.to, false);
    QVariantList params;
    const QString heads = billHeadItems(o.heads, params);
    QString sql =
        QStringLiteral(
            "select max(item.taxp), max(item.surchtaxp), max(item.issatetax), max(bill.BillGrossAmt), "
            "max(bill.BillDiscount), bill.billno, bill.tc, max(bill.partyname), bill.%1, "
            "max(bill.acode), max(bill.gtot), max(bill.amt), max(bill.ramt), max(bill.patno), ")
            .arg(date) +
        heads +
        QStringLiteral(
            ", max(billtr.taxp), billtr.icode, max(bill.staxamt), sum(billtr.amt), sum(billtr.rate * "
            "billtr.qty * %1 / 100), sum(billtr.rate * billtr.qty), max(bill.billtype), "
            "max(client.name) from billtr inner join bill on billtr.billno = bill.billno and billtr.tc = "
            "bill.tc left join item on billtr.icode = item.code left join client on client.code = "
            "bill.acode where bill.%2 >= ? and bill.%2 < ?")
            .arg(d.isNull(QStringLiteral("billtr.Discp"), QStringLiteral("0")), date);
    params << period.from << period.before;
    if (!o.saleAccount.trimmed().isEmpty()) {
        sql += QStringLiteral(" and bill.saleac = ?");
        params << o.saleAccount.trimmed();
    }
    if (!o.ledgerAccount.trimmed().isEmpty()) {
        sql += QStringLiteral(" and bill.acode = ?");
        params << o.ledgerAccount.trimmed();
    }
    if (o.include == RegisterInclude::Sales) sql += QStringLiteral(" and bill.tc = 'SA'");
    if (o.include == RegisterInclude::Returns) sql += QStringLiteral(" and bill.tc in ('SR', 'ST')");
    if (!o.regNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" and bill.patno = ?");
        params << o.regNo.trimmed();
    }
    sql += billTypeCondition(o.billType);
    const QStringList codes = checkedRegisterCodes(o.tcs, kSaleCodes);
    sql += QStringLiteral(" and bill.tc in (") + placeholders(int(codes.size())) + QStringLiteral(")");
    for (const QString &code : codes)
        params << code;
    if (o.mrdOnly)
        sql += QStringLiteral(" and ") + d.lenTrim(QStringLiteral("bill.patno")) + QStringLiteral(" > 0");
    sql +=
        QStringLiteral(" group by bill.billno, bill.tc, billtr.icode, bill.%1 order by %2, ")
            .arg(date, registerDayOrder(d, QStringLiteral("bill.") + date)) +
        (o.orderByBillNo ? QStringLiteral("bill.billno, bill.tc") : QStringLiteral("bill.tc, bill.billno")) +
        QStringLiteral(", billtr.icode");

    RegisterTable t = taxRegisterTable(o, &c);
    SqlResult rs = c.run(sql, params);
    RegisterBillBreak bills;
    int row = -1;
    double sign = 1;
    RegisterDayText dayText;
    while (rs.next()) {
        const QString billNo = toText(rs.value(FBillNo));
        if (bills.next(billNo, toText(rs.value(FTc)))) {
            const QString &tc = bills.tc();
            // The bill's own figures are the same on each of its item rows: written on its first.
            const QDateTime when = toDateTime(rs.value(FDate));
            RegisterRow &r = t.addRow(when);
            row = int(t.rows().size()) - 1;
            sign = -getTcSign(tc);
            t.setText(r, taxcol::BillNo, billNo, false);
            const QString party = toText(rs.value(FParty));
            t.setText(r, taxcol::Name,
                      !party.trimmed().isEmpty()       ? party
                      : rs.value(FLedgerName).isNull() ? toText(rs.value(FAcode))
                                                       : toText(rs.value(FLedgerName)));
            t.setText(r, taxcol::Date, dayText.of(when));
            t.setText(r, taxcol::MrdNo, toText(rs.value(FPatNo)));
            t.setAmount(r, taxcol::Amount, sign * toNumber(rs.value(o.afterDiscount ? FAmt : FGtot)));
            t.setAmount(r, taxcol::STaxAmt, sign * toNumber(rs.value(FStax)), false);
            t.setAmount(r, taxcol::NetAmt, sign * toNumber(rs.value(FRamt)));
            t.setText(r, taxcol::SaleAc,
                      txCodeOf(tc) == TxCode::Sale ? QStringLiteral(" Sale") : QStringLiteral("Sale Return"));
            t.setText(r, taxcol::AgainstAc, toText(rs.value(FAcode)));
            if (o.billGrossAmount) {
                t.setAmount(r, taxcol::Concession, sign * toNumber(rs.value(FBillDisc)));
                t.setAmount(r, taxcol::AmtBfrConc, sign * toNumber(rs.value(FGross)));
            }
            t.setText(r, taxcol::CashCredit,
                      toText(rs.value(FBillType)).trimmed().toUpper() == QLatin1String("R")
                          ? QStringLiteral("Credit")
                          : QStringLiteral("Cash"));
            for (int h = 0; h < 4; ++h)
                t.setAmount(r, taxcol::Head1 + h, sign * toNumber(rs.value(FHead1 + h)), false);
        }
        const double lineAmt = toNumber(rs.value(FLineAmt));
        const double ownRate = toNumber(rs.value(FLineTaxp));
        double rate = ownRate;
        double surcharge = 0;
        if (ownRate == 0) {
            if (toNumber(rs.value(FItemDated)) == 1) {
                rate = getItemTaxPerc(toText(rs.value(FIcode)), toDateTime(rs.value(FDate)), surcharge, &c);
            } else {
                rate = toNumber(rs.value(FItemTaxp));
                surcharge = toNumber(rs.value(FItemSurcharge));
            }
        }
        const int g = t.groupColumn(rate);
        RegisterRow &r = t.rows()[row];
        if (!o.billGrossAmount) {
            t.addAmount(r, taxcol::Concession, sign * toNumber(rs.value(FLineDisc)), false);
            t.addAmount(r, taxcol::AmtBfrConc, sign * toNumber(rs.value(FLineGross)));
        }
        if (ownRate == 0) {
            // The line's amount holds its tax and the surcharge on that tax.
            const double effective = (surcharge + 100) * rate / 100;
            const double taxable = sign * lineAmt / (effective / 100 + 1);
            const double totalTax = (std::abs(lineAmt) - std::abs(taxable)) * sign;
            const double tax = totalTax / ((surcharge + 100) / 100);
            t.addAmount(r, g, taxable);
            t.addAmount(r, g + 1, tax);
            t.addAmount(r, g + 2, totalTax - tax);
        } else {
            t.addAmount(r, g, sign * lineAmt);
            t.addAmount(r, g + 1, ownRate * lineAmt * sign / 100);
        }
    }
    rs.finish();

    t.addRunTotals(taxcol::Date);
    for (RegisterRow &r : t.rows())
        if (r.kind == RegisterRowKind::DayTotal) t.setText(r, taxcol::Mark, QStringLiteral("Y"));
    t.addGrandTotal(taxcol::Date);
    t.setText(t.rows().last(), taxcol::Mark, QStringLiteral("Y"));
    if (o.summary) t.keepTotalsOnly();
    t.finish();
    return t;
}

RegisterReport taxRegisterReport(const RegisterTable &t, const TaxRegisterOptions &o,
                                 const TaxRegisterWidths &w, const QString &patientName, Connection *conn)
{
    using namespace taxcol;
    RegisterRowsLayout layout{.fields = {{"BILLNO", BillNo},
                                         {"NAME", Name},
                                         {"MRDNO", MrdNo},
                                         {"AMTBFRconc", AmtBfrConc},
                                         {"AMT", Amount},
                                         {"billtype", CashCredit},
                                         {"Concession", Concession},
                                         {"STAXAMT", STaxAmt},
                                         {"HEAD1AMT", Head1},
                                         {"HEAD2AMT", Head1 + 1},
                                         {"HEAD3AMT", Head1 + 2},
                                         {"HEAD4AMT", Head1 + 3},
                                         {"NETAMT", NetAmt},
                                         {"saleac", SaleAc},
                                         {"aledger", AgainstAc}},
                              .summary = o.summary,
                              .tableOrder = o.orderByBillNo,
                              .billNoColumn = BillNo,
                              .saleAcField = QStringLiteral("saleac"),
                              .cashCreditColumn = o.splitCashCredit ? int(CashCredit) : -1};
    RegisterReport rep = registerReportRows(t, layout);
    ReportRequest &req = rep.request;
    const QString dayGroup = o.summary ? QString() : QStringLiteral("dt");
    const auto col = [&](const QString &caption, const QString &var, int width, bool totals) {
        PrnColOptions opt;
        opt.totals = totals;
        opt.grpfl = dayGroup;
        addPrnCol(req.columns, caption, var, width, opt);
    };
    if (o.summary) {
        col(QStringLiteral("Date"), QStringLiteral("dt"), 11, false);
    } else {
        col(QStringLiteral("Billno"), QStringLiteral("billno"), w.billNo, false);
        col(QStringLiteral("Patient Name"), QStringLiteral("name"), w.name, false);
        col(QStringLiteral("MRD No."), QStringLiteral("mrdno"), w.mrdNo, false);
    }
    col(QStringLiteral("Amount Before Concession"), QStringLiteral("AMTBFRconc"), w.amtBfrConc, true);
    col(QStringLiteral("Concession"), QStringLiteral("concession"), w.concession, true);
    col(QStringLiteral("Amount"), QStringLiteral("amt"), w.amount, true);
    col(QStringLiteral("Tax Amt"), QStringLiteral("staxamt"), w.staxAmt, true);
    // A ledger code is text: it is listed, never added up.
    col(QStringLiteral("Against Ledger Account"), QStringLiteral("aledger"), w.ledger, false);
    for (int h = 0; h < 4; ++h)
        if (!o.heads.at(h).trimmed().isEmpty())
            col(getCodeField(o.heads.at(h).trimmed(), QStringLiteral("Billhdma"), QStringLiteral("Name"),
                             conn)
                    .trimmed(),
                QStringLiteral("head%1amt").arg(h + 1), w.head, true);
    col(QStringLiteral("Final Bill Amt"), QStringLiteral("netamt"), w.netAmt, true);
    for (int c = t.firstGroupColumn(); c < t.columnCount(); ++c)
        col(t.column(c).heading, QStringLiteral("fld") + QString::number(c),
            groupPrintWidth(t, c, w.taxable, w.tax), true);
    req.headings[0] = saleRegisterTitle(o.include, o.billType, o.from, o.to);
    req.headings[1] = saleAccountHeading(o.saleAccount, conn);
    if (!o.regNo.trimmed().isEmpty()) {
        req.headings[2] = QStringLiteral("Registration No : ") + o.regNo;
        req.headings[3] = QStringLiteral("Patient Name : ") + patientName;
    }
    req.footers[0] = QStringLiteral("tamt(x %) means taxable amount on x%");
    return rep;
}

} // namespace drav
