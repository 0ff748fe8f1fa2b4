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

// The values the statement gives: first the bill's own, then those of its item rows of one item.
enum Field : int {
    FGross,
    FBillDisc,
    FParty,
    FAcode,
    FBillAmount, // the bill's amount before or after its discount, as the options show it
    FRamt,
    FPatNo,
    FHead1,
    FStax = FHead1 + 4,
    FBillType,
    FLedgerName,
    FBillFields,
    FBillNo = FBillFields,
    FTc,
    FDate,
    FIcode,
    FItemTaxp,
    FItemSurcharge,
    FItemDated,
    FLineTaxp,
    FLineAmt,
    FLineDisc,
    FLineGross,
    FFieldCount,
};

// An item's rows on a bill: the item's own figures, the largest tax % of its rows and their amounts.
struct ItemAmounts {
    QByteArray order;
    QString icode;
    bool seen = false; // the item's own figures are read
    QVariant itemTaxp;
    QVariant itemSurcharge;
    QVariant itemDated;
    QVariant lineTaxp; // empty while no row has one
    double amount = 0;
    double discount = 0;
    double gross = 0;
};

// A bill as its rows come: its own values from the first, the amounts of each item added up.
struct TaxBill {
    QDateTime date;
    QString billNo;
    QString tc;
    std::array<QVariant, FBillFields> own;
    std::vector<ItemAmounts> items;

    ItemAmounts &item(const QString &icode)
    {
        for (ItemAmounts &i : items)
            if (i.icode == icode) return i;
        QByteArray order;
        appendOrderKey(order, icode);
        for (ItemAmounts &i : items)
            if (i.order == order) return i;
        if (items.empty()) items.reserve(8); // a bill has a few items
        items.push_back({.order = std::move(order), .icode = icode});
        return items.back();
    }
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
    RegisterSelect s(FFieldCount);
    QVariantList params;
    if (o.billGrossAmount) {
        s.bill(FGross, QStringLiteral("bill.BillGrossAmt"));
        s.bill(FBillDisc, QStringLiteral("bill.BillDiscount"));
    }
    s.key(FBillNo, QStringLiteral("bill.billno"));
    s.key(FTc, QStringLiteral("bill.tc"));
    s.bill(FParty, QStringLiteral("bill.partyname"));
    s.date(FDate, QStringLiteral("bill.") + date);
    s.bill(FAcode, QStringLiteral("bill.acode"));
    s.bill(FBillAmount, o.afterDiscount ? QStringLiteral("bill.amt") : QStringLiteral("bill.gtot"));
    s.bill(FRamt, QStringLiteral("bill.ramt"));
    s.bill(FPatNo, QStringLiteral("bill.patno"));
    for (int h = 0; h < 4; ++h) {
        if (o.heads.at(h).trimmed().isEmpty()) continue;
        s.billQuery(FHead1 + h, billHeadItem());
        params << o.heads.at(h).trimmed();
    }
    s.bill(FStax, QStringLiteral("bill.staxamt"));
    s.bill(FBillType, QStringLiteral("bill.billtype"));
    s.bill(FLedgerName, QStringLiteral("client.name"));
    s.line(FIcode, QStringLiteral("billtr.icode"));
    s.most(FItemTaxp, QStringLiteral("item.taxp"));
    s.most(FItemSurcharge, QStringLiteral("item.surchtaxp"));
    s.most(FItemDated, QStringLiteral("item.issatetax"));
    s.most(FLineTaxp, QStringLiteral("billtr.taxp"));
    s.sum(FLineAmt, QStringLiteral("billtr.amt"));
    if (!o.billGrossAmount) {
        s.sum(FLineDisc, QStringLiteral("billtr.rate * billtr.qty * %1 / 100")
                             .arg(d.isNull(QStringLiteral("billtr.Discp"), QStringLiteral("0"))));
        s.sum(FLineGross, QStringLiteral("billtr.rate * billtr.qty"));
    }
    RegisterSelect::Parts parts{.billJoins = QStringLiteral(" left join client on client.code = bill.acode"),
                                .lineJoins = QStringLiteral(" left join item on billtr.icode = item.code"),
                                .where = QStringLiteral("bill.%1 >= ? and bill.%1 < ?").arg(date)};
    QString &cond = parts.where;
    QVariantList &values = parts.whereParams;
    values << period.from << period.before;
    if (!o.saleAccount.trimmed().isEmpty()) {
        cond += QStringLiteral(" and bill.saleac = ?");
        values << o.saleAccount.trimmed();
    }
    if (!o.ledgerAccount.trimmed().isEmpty()) {
        cond += QStringLiteral(" and bill.acode = ?");
        values << o.ledgerAccount.trimmed();
    }
    if (o.include == RegisterInclude::Sales) cond += QStringLiteral(" and bill.tc = 'SA'");
    if (o.include == RegisterInclude::Returns) cond += QStringLiteral(" and bill.tc in ('SR', 'ST')");
    if (!o.regNo.trimmed().isEmpty()) {
        cond += QStringLiteral(" and bill.patno = ?");
        values << o.regNo.trimmed();
    }
    cond += billTypeCondition(o.billType);
    const QStringList codes = checkedRegisterCodes(o.tcs, kSaleCodes);
    cond += QStringLiteral(" and bill.tc in (") + placeholders(int(codes.size())) + QStringLiteral(")");
    for (const QString &code : codes)
        values << code;
    if (o.mrdOnly)
        cond += QStringLiteral(" and ") + d.lenTrim(QStringLiteral("bill.patno")) + QStringLiteral(" > 0");
    const QString sql = s.statement(parts, params);

    // Read before the bills: no statement may run while their rows are read.
    const DatedItemTaxes datedTaxes(&c);
    RegisterTable t = taxRegisterTable(o, &c);
    RegisterDayText dayText;
    const auto writeBill = [&](TaxBill &b) {
        if (b.items.empty()) return; // a bill without item rows is not listed
        const std::optional<TxCode> code = txCodeFrom(b.tc);
        const auto v = [&b](int f) -> const QVariant & { return b.own[size_t(f)]; };
        // The bill's own figures are the same on each of its item rows: written once.
        RegisterRow &r = t.addRow(b.date);
        const double sign = -getTcSign(b.tc);
        t.setText(r, taxcol::BillNo, b.billNo, false);
        const QString party = toText(v(FParty));
        t.setText(r, taxcol::Name,
                  !party.trimmed().isEmpty() ? party
                  : v(FLedgerName).isNull()  ? toText(v(FAcode))
                                             : toText(v(FLedgerName)));
        t.setText(r, taxcol::Date, dayText.of(b.date));
        t.setText(r, taxcol::MrdNo, toText(v(FPatNo)));
        t.setAmount(r, taxcol::Amount, sign * toNumber(v(FBillAmount)));
        t.setAmount(r, taxcol::STaxAmt, sign * toNumber(v(FStax)), false);
        t.setAmount(r, taxcol::NetAmt, sign * toNumber(v(FRamt)));
        t.setText(r, taxcol::SaleAc,
                  code == TxCode::Sale ? QStringLiteral(" Sale") : QStringLiteral("Sale Return"));
        t.setText(r, taxcol::AgainstAc, toText(v(FAcode)));
        if (o.billGrossAmount) {
            t.setAmount(r, taxcol::Concession, sign * toNumber(v(FBillDisc)));
            t.setAmount(r, taxcol::AmtBfrConc, sign * toNumber(v(FGross)));
        }
        t.setText(r, taxcol::CashCredit,
                  isCreditBill(v(FBillType)) ? QStringLiteral("Credit") : QStringLiteral("Cash"));
        for (int h = 0; h < 4; ++h)
            t.setAmount(r, taxcol::Head1 + h, sign * toNumber(v(FHead1 + h)), false);
        std::sort(b.items.begin(), b.items.end(),
                  [](const ItemAmounts &x, const ItemAmounts &y) { return x.order < y.order; });
        for (const ItemAmounts &i : b.items) {
            const double lineAmt = i.amount;
            const double ownRate = toNumber(i.lineTaxp);
            double rate = ownRate;
            double surcharge = 0;
            if (ownRate == 0) {
                rate = toNumber(i.itemTaxp);
                surcharge = toNumber(i.itemSurcharge);
                if (toNumber(i.itemDated) == 1) {
                    if (const std::optional<DatedItemTax> dated = datedTaxes.on(i.icode, b.date)) {
                        rate = dated->tax;
                        surcharge = dated->surcharge;
                    }
                }
            }
            const int g = t.groupColumn(rate);
            if (!o.billGrossAmount) {
                t.addAmount(r, taxcol::Concession, sign * i.discount, false);
                t.addAmount(r, taxcol::AmtBfrConc, sign * i.gross);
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
    };

    SqlResult rs = c.run(sql, params);
    RegisterBillRun<TaxBill> day;
    QDate runDay;
    // Each day's bills, then its total while they are at hand.
    const auto closeDay = [&] {
        const int first = int(t.rows().size());
        day.flush(writeBill);
        if (t.rows().size() == first) return;
        t.addRunTotal(first, taxcol::Date);
        t.setText(t.rows().last(), taxcol::Mark, QStringLiteral("Y"));
    };
    while (rs.next()) {
        const QString billNo = toText(s.value(rs, FBillNo));
        const QString tc = toText(s.value(rs, FTc));
        TaxBill *b = day.last(billNo, tc);
        if (!b && !s.billRow(rs)) b = day.find(billNo, tc);
        if (!b) {
            if (!s.billRow(rs)) throw registerOrderError();
            const QDateTime when = toDateTime(s.value(rs, FDate));
            if (when.date() != runDay) {
                closeDay();
                runDay = when.date();
            }
            QByteArray order;
            appendOrderKey(order, o.orderByBillNo ? billNo : tc);
            appendOrderKey(order, o.orderByBillNo ? tc : billNo);
            b = &day.open(billNo, tc, std::move(order));
            b->date = when;
            b->billNo = billNo;
            b->tc = tc;
            for (int f = 0; f < FBillFields; ++f)
                b->own[size_t(f)] = s.value(rs, f);
        }
        if (!s.lineRow(rs)) continue;
        ItemAmounts &i = b->item(toText(s.value(rs, FIcode)));
        if (!i.seen) {
            i.seen = true;
            i.itemTaxp = s.value(rs, FItemTaxp);
            i.itemSurcharge = s.value(rs, FItemSurcharge);
            i.itemDated = s.value(rs, FItemDated);
        }
        const QVariant lineTaxp = s.value(rs, FLineTaxp);
        if (!lineTaxp.isNull() && (i.lineTaxp.isNull() || toNumber(lineTaxp) > toNumber(i.lineTaxp)))
            i.lineTaxp = lineTaxp;
        i.amount += toNumber(s.value(rs, FLineAmt));
        i.discount += toNumber(s.value(rs, FLineDisc));
        i.gross += toNumber(s.value(rs, FLineGross));
    }
    closeDay();
    rs.finish();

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
