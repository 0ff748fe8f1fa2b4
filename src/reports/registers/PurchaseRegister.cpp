/*
 * Reads purchase and purchase return bills into a table with one row per bill and a pair of
 * columns per tax rate, then lays that table out for print. The Field positions tie the steps
 * together: the query fills them, the bill reader and the writer take values back by the same
 * numbers. Item rows are gathered per bill and rate, and a bill is written once its rows are
 * complete. Subtotals and marks follow after the last bill. The print step needs the options the
 * table was built with, since bill heads, grouping and titles depend on them.
 */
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
    // FHead1 stands for four positions in a row, 8 to 11, so this one is 12. writeOwn reads the
    // heads as FHead1 + 0 to FHead1 + 3.
    FStax = FHead1 + 4,
    FBillType,
    FBillFields,
    // FBillFields is both a count, 14, and the position of the first value after the bill's own. A
    // field that writeOwn reads through b.value has to stand before it in the list.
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

using PurchaseBill = RegisterBill<FBillFields, BillRates>;
// Tells the reader where a row holds the bill number, code and date. The query passes the same
// positions to selectBillKey, so both sides agree on what makes a bill.
constexpr RegisterBillFields kFields{.own = FBillFields, .billNo = FBillNo, .tc = FTc, .date = FDate};

struct VendorFacts {
    QVariant name, tin;
};

// A bill's account as the vendors are found by it: codes that differ only in case or in blanks at the ends
// name one vendor.
QString vendorKey(const QVariant &code)
{
    // For example, " ab12 " and "AB12" both become "AB12". Ledgers and bills must go through this
    // same function to meet.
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
        // Where two ledgers share a key, the first one read is kept.
        if (!out.contains(key)) out.insert(key, {r.value(1), r.value(2)});
    }
    return out;
}

RegisterQuery purchaseRegisterQuery(const PurchaseRegisterOptions &o, const BillRegisterPlan &p,
                                    const Dialect &d)
{
    const QString date = d.quoteIdent(QStringLiteral("date"));
    // With grouping by the server, the sum columns arrive as totals per bill and rate; otherwise
    // they are single item rows that b.lines.add puts together. The writer gets one entry per rate
    // either way.
    RegisterQuery q{.select = RegisterSelect(FFieldCount, p.lines == RegisterLineRead::GroupedByServer)};
    RegisterSelect &s = q.select;
    s.bill(FVendorBill, QStringLiteral("bill.pbillno"));
    selectBillKey(s, kFields, date);
    s.bill(FAmt, QStringLiteral("bill.amt"));
    s.bill(FRamt, QStringLiteral("bill.ramt"));
    s.bill(FAcode, QStringLiteral("bill.acode"));
    // The parameters of the head columns go in ahead of those of the conditions, as the select
    // list comes before the where clause in the statement.
    q.params += selectBillHeads(s, FHead1, o.heads);
    s.bill(FStax, QStringLiteral("bill.staxamt"));
    s.line(FRate, QStringLiteral("billtr.taxp"));
    s.sum(FLineAmt, QStringLiteral("billtr.amt"));
    // Takes positions for both sources of the concession. The writer reads FGross and FBillDisc
    // under FromBill, and FLineDisc and FLineGross under FromItems.
    selectConcession(s, p.concession, d, FGross, FBillDisc, FLineDisc, FLineGross);
    s.bill(FBillType, QStringLiteral("bill.billtype"));
    s.sum(FQty, QStringLiteral("billtr.qty"));
    RegisterSelect::Parts parts = RegisterSelect::ofPeriod(RegisterPeriod::of(o.from, o.to, false), date);
    parts.whereSet(QStringLiteral("bill.saleac = ?"), o.purchaseAccount);
    parts.whereSet(QStringLiteral("bill.acode = ?"), o.vendor);
    // With both kinds included neither condition is added, and the codes passed to whereCodes
    // below decide alone.
    if (o.include == RegisterInclude::Sales) parts.where += QStringLiteral(" and bill.tc = 'PU'");
    if (o.include == RegisterInclude::Returns) parts.where += QStringLiteral(" and bill.tc = 'PR'");
    parts.where += billTypeCondition(o.billType);
    parts.whereCodes(o.tcs, kPurchaseCodes);
    q.sql = s.statement(parts, q.params);
    return q;
}

// A bill's place in the register: by vendor and day first where the vendors make the runs.
QByteArray purchaseOrderKey(const BillRegisterPlan &p, const QString &billNo, const QString &tc,
                            const QDateTime &when, const QVariant &acode)
{
    // The key is built from the widest part to the narrowest. With V1 billing on 3 and 5 May and
    // V2 on 4 May, vendor runs list V1's two bills first and V2's after them. In day runs only the
    // bill order is needed.
    QByteArray order;
    if (p.runs == RegisterRuns::ByVendor) {
        appendOrderKey(order, toText(acode).trimmed());
        appendOrderKey(order, when.date());
    }
    return order + billOrderKey(p.billOrder, billNo, tc);
}

// These positions must be the ones that purchaseRegisterQuery fills through s.line, s.sum and
// selectConcession.
constexpr RateFields kRates{
    .rate = FRate, .amount = FLineAmt, .discount = FLineDisc, .gross = FLineGross, .qty = FQty};

// Writes each bill as one row: its own figures and vendor, then the taxable amount and tax of each rate.
class PurchaseBillWriter {
public:
    // The table and the plan are held by reference and must outlive the writer; the vendor map is
    // moved in and belongs to it.
    PurchaseBillWriter(RegisterTable &t, const BillRegisterPlan &p, QHash<QString, VendorFacts> vendors)
        : m_t(t), m_plan(p), m_vendors(std::move(vendors))
    {
    }
    void operator()(PurchaseBill &b);

private:
    void writeOwn(RegisterRow &r, const PurchaseBill &b, double sign);

    RegisterTable &m_t;
    const BillRegisterPlan &m_plan;
    const QHash<QString, VendorFacts> m_vendors;
    RegisterDayText m_dayText;
};

void PurchaseBillWriter::operator()(PurchaseBill &b)
{
    if (b.lines.isEmpty()) return; // a bill without item rows is not listed
    // The bill's own figures are the same on each of its rate rows: written once.
    RegisterRow &r = m_t.addRow(b.date);
    const bool purchase = txCodeFrom(b.tc) == TxCode::Purchase;
    // Only a return in a register that lists both kinds is turned round: purchases of 1000 and a
    // return of 200 then total 800. In a register of returns alone the 200 stays positive.
    const double sign = !purchase && m_plan.returns == RegisterReturns::Negative ? -1 : 1;
    writeOwn(r, b, sign);
    for (const RateAmounts &a : b.lines.ascending()) {
        const int g = m_t.groupColumn(a.rate);
        // Quantity, concession and gross are added, not set, because the loop passes once per rate
        // and these columns cover the whole bill.
        m_t.addAmount(r, purcol::Qty, sign * a.qty);
        if (m_plan.concession == RegisterConcession::FromItems) {
            m_t.addAmount(r, purcol::Concession, sign * a.discount);
            m_t.addAmount(r, purcol::AmtBefore, sign * a.gross);
        }
        m_t.addAmount(r, g, sign * a.amount);
        // The tax is worked out from the amount just added, so it must come after it: 400 at rate
        // 5 gives 20. A negative amount carries its sign over, -400 giving -20.
        m_t.setAmount(r, g + 1, m_t.amount(r, g) * a.rate / 100);
    }
}

void PurchaseBillWriter::writeOwn(RegisterRow &r, const PurchaseBill &b, double sign)
{
    const auto v = [&b](int f) -> const QVariant & { return b.value(f); };
    // An account without a ledger yields empty facts here. The bill is still listed, and its
    // Ledger column still shows the code.
    const VendorFacts vendor = m_vendors.value(vendorKey(v(FAcode)));
    m_t.setText(r, purcol::BillNo, b.billNo, false);
    m_t.setText(r, purcol::Vendor, toText(vendor.name));
    m_t.setText(r, purcol::Tin, toText(vendor.tin));
    m_t.setText(r, purcol::Date, m_dayText.of(b.date));
    m_t.setText(r, purcol::PurAc,
                txCodeFrom(b.tc) == TxCode::Purchase ? QStringLiteral("Purchase")
                                                     : QStringLiteral("Purchase Return"));
    m_t.setAmount(r, purcol::Amount, sign * toNumber(v(FAmt)));
    m_t.setAmount(r, purcol::TaxAmt, sign * toNumber(v(FStax)));
    m_t.setAmount(r, purcol::NetAmt, sign * toNumber(v(FRamt)));
    m_t.setText(r, purcol::VendorBill, toText(v(FVendorBill)));
    m_t.setText(r, purcol::Ledger, toText(v(FAcode)));
    // Under FromItems these two columns are left for the rate loop, which adds them up from the
    // item rows.
    if (m_plan.concession == RegisterConcession::FromBill) {
        m_t.setAmount(r, purcol::Concession, sign * toNumber(v(FBillDisc)));
        m_t.setAmount(r, purcol::AmtBefore, sign * toNumber(v(FGross)));
    }
    const bool credit = isCreditBill(v(FBillType));
    m_t.setText(r, purcol::CashCredit, credit ? QStringLiteral("Credit") : QStringLiteral("Cash"));
    // The net amount goes into exactly one of the two columns, so Cash and Credit together add up
    // to Net amt.
    m_t.setAmount(r, credit ? purcol::Credit : purcol::Cash, sign * toNumber(v(FRamt)));
    // Relies on the four heads being consecutive both in Field and in purcol.
    for (int h = 0; h < 4; ++h)
        m_t.setAmount(r, purcol::Head1 + h, sign * toNumber(v(FHead1 + h)));
}

RegisterTable purchaseRegisterTable(const PurchaseRegisterOptions &o, Connection &c)
{
    // Cells are addressed by number, so the order of this list must follow the purcol positions.
    // Inserting a column means moving those constants as well.
    QList<RegisterColumn> cols{registerText("Date"),          registerText("Serial No"),
                               registerText("Vendor Name"),   registerText("TIN No"),
                               registerText("VendorBill No"), registerAmount("Amt Bfr Concession"),
                               registerAmount("Concession"),  registerAmount("Qty"),
                               registerAmount("Amount"),      registerText("Cash or Credit")};
    cols += billHeadColumns(o.heads, &c);
    cols << registerAmount("Taxamt") << registerAmount("Net amt") << registerAmount("Cash")
         << registerAmount("Credit") << registerText("Purchase A/c") << registerText("Ledger")
         << registerText("");
    // Tax is the extra column beside each rate's taxable amount, which is why the writer puts the
    // tax at g + 1.
    return RegisterTable(cols, {QStringLiteral("Tax")});
}

} // namespace

BillRegisterPlan planPurchaseRegister(const PurchaseRegisterOptions &o, bool longBills)
{
    // Takes the way of reading as a flag and needs no connection, so the plan follows from its
    // arguments alone.
    BillRegisterPlan p = billRegisterPlan(o.billGrossAmount, o.summary);
    p.lines = longBills ? RegisterLineRead::GroupedByServer : RegisterLineRead::RowByRow;
    p.runs = o.byVendor ? RegisterRuns::ByVendor : RegisterRuns::ByDay;
    // Returns count against purchases only where both are listed.
    p.returns = o.include == RegisterInclude::All ? RegisterReturns::Negative : RegisterReturns::AsListed;
    return p;
}

RegisterTable runPurchaseRegister(const PurchaseRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const BillRegisterPlan p = planPurchaseRegister(o, registerLinesGrouped(c));
    const RegisterQuery q = purchaseRegisterQuery(o, p, c.dialect());
    RegisterTable t = purchaseRegisterTable(o, c);
    // The vendors are read in full before the bill statement runs, so no second read happens on
    // the connection while the bills are being fetched. The table and plan are declared earlier
    // because the writer refers to them.
    PurchaseBillWriter write(t, p, vendorsByCode(c));
    SqlResult rs = c.run(q.sql, q.params);
    // By vendor the order does not follow the day: the register is one run; the subtotals come after.
    readRegisterBills<PurchaseBill>(
        rs, q.select, kFields, p.runs,
        [&](const QString &billNo, const QString &tc, const QDateTime &when, const SqlResult &row) {
            // The vendor comes straight from the row, as the order key is made from the row's
            // values and not from a finished bill.
            return purchaseOrderKey(p, billNo, tc, when, q.select.value(row, FAcode));
        },
        [&q](PurchaseBill &b, const SqlResult &row) { b.lines.add(q.select, row, kRates); },
        [&write](RegisterBillRun<PurchaseBill> &run) { run.flush(write); });
    rs.finish();
    // By now each rate that occurs has its columns, so the subtotals can cover them all. Vendor
    // runs total on the vendor, day runs on the date.
    t.addRunTotals(p.runs == RegisterRuns::ByVendor ? purcol::Vendor : purcol::Date);
    // This has to stand between its neighbours: the total rows come from addRunTotals, and
    // finishRegister is given the Mark column.
    for (RegisterRow &r : t.rows())
        if (r.kind == RegisterRowKind::DayTotal) t.setText(r, purcol::Mark, QStringLiteral("Y"));
    finishRegister(t, p.rows, purcol::Date, purcol::Mark);
    return t;
}

namespace {

// The printed rows' fields and order.
RegisterRowsLayout purchaseRowsLayout(const PurchaseRegisterOptions &o)
{
    using namespace purcol;
    // The print columns in purchaseRegisterReport refer to these field names, so a renamed field
    // has to change there too.
    return RegisterRowsLayout{
        .fields =
            QList<RegisterField>{
                {"BILLNO", BillNo},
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
            } +
            billHeadFields(Head1) +
            QList<RegisterField>{{"NETAMT", NetAmt}, {"saleac", PurAc}, {"acode", Ledger}},
        .summary = o.summary,
        .tableOrder = false,
        .billNoColumn = BillNo,
        .saleAcField = QStringLiteral("saleac"),
        .cashCreditColumn = o.splitCashCredit ? int(CashCredit) : -1};
}

} // namespace

RegisterReport purchaseRegisterReport(const RegisterTable &t, const PurchaseRegisterOptions &o,
                                      const PurchaseRegisterWidths &w, Connection *conn)
{
    using namespace purcol;
    const RegisterRowsLayout layout = purchaseRowsLayout(o);
    RegisterReport rep = registerReportRows(t, layout);
    ReportRequest &req = rep.request;
    QString group = o.summary ? QString() : QStringLiteral("dt");
    if (!o.summary && o.byVendor) {
        // Vendor groups need each vendor's rows side by side, so the rows are sorted by name
        // first, then by day, account and bill. The group set up with the rows is cleared so that
        // the name takes its place.
        rep.rows.setSort(QStringLiteral("name, dt, saleac, billno"));
        req.group.clear();
        group = QStringLiteral("name");
    }
    // The lambda reads group by reference, so the group must be settled before the first column is
    // added.
    const auto col = [&](const QString &caption, const QString &var, int width, bool totals) {
        PrnColOptions opt;
        opt.totals = totals;
        opt.grpfl = group;
        addPrnCol(req.columns, caption, var, width, opt);
    };
    // The day gets a column where it is not the group; the vendor name below is left out where it
    // would repeat its own group.
    if (o.byVendor || o.summary) col(QStringLiteral("Date"), QStringLiteral("dt"), 11, false);
    col(QStringLiteral("Billno"), QStringLiteral("billno"), w.billNo, false);
    col(QStringLiteral("Vendor Bill No"), QStringLiteral("vendorbillno"), w.vendorBillNo, false);
    col(QStringLiteral("TIN No"), QStringLiteral("Tinno"), w.tin, false);
    if (!o.byVendor) col(QStringLiteral("Vendor Name"), QStringLiteral("name"), w.vendor, false);
    col(QStringLiteral("Amount Before Concession"), QStringLiteral("AMTBFRconc"), w.amtBefore, true);
    col(QStringLiteral("Concession"), QStringLiteral("concession"), w.concession, true);
    col(QStringLiteral("Amount"), QStringLiteral("amt"), w.amount, true);
    col(QStringLiteral("Tax Amt"), QStringLiteral("staxamt"), w.taxAmt, true);
    forEachBillHeadColumn(o.heads, conn, [&](const QString &caption, const QString &field) {
        col(caption, field, w.head, true);
    });
    col(QStringLiteral("Final Bill Amt"), QStringLiteral("netamt"), w.netAmt, true);
    col(QStringLiteral("Cash"), QStringLiteral("CAsh"), w.cash, true);
    col(QStringLiteral("Credit"), QStringLiteral("Credit"), w.credit, true);
    col(QStringLiteral("Ledger"), QStringLiteral("acode"), w.ledger, false);
    // The rate columns depend on the bills read, so they are taken from the table. If the first
    // stood at 20, fld20 would be its taxable amount and fld21 its tax, each with its own width.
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
    // Looks the name up by the trimmed code, on the connection given to the report. The two calls
    // below are made only for a choice that is not blank.
    const auto nameOf = [&](const QString &code) {
        return getCodeField(code.trimmed(), QStringLiteral("Client"), QStringLiteral("Name"), conn).trimmed();
    };
    if (!o.purchaseAccount.trimmed().isEmpty())
        req.headings[1] = QStringLiteral(" for Purchase A/c ") + nameOf(o.purchaseAccount);
    // The vendor keeps its own heading line, so with no purchase account chosen the line before it
    // is simply not set here.
    if (!o.vendor.trimmed().isEmpty())
        req.headings[2] = QStringLiteral(" for Vendor A/c ") + nameOf(o.vendor);
    req.footers[0] = QStringLiteral("tamt(x %) means taxable amount on x%");
    return rep;
}

} // namespace drav
