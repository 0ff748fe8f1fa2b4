/*
 * Lists the sale and return bills of a period with their taxable amount, tax and surcharge in a
 * set of columns per tax rate. The options become a plan and a query; the rows read back are
 * gathered into bills, with their item rows added up per item, and a writer turns each bill into
 * one table row as its day is closed. The Field numbers tie the select to the code that reads it,
 * and the taxcol numbers tie the table's columns to the writer and the print layout, so both sides
 * have to change together. Printing works from the finished table and reads no bills itself.
 */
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

// The codes a chosen set is held against when the where clause is built: one sale code and two
// return codes.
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
    // The heads take four consecutive numbers, of which only the first has a name: with FHead1 at
    // 7 they fill 7 to 10 and FStax is 11. A value put between the two would be overwritten by a
    // head.
    FStax = FHead1 + 4,
    FBillType,
    FLedgerName,
    // Counts the bill's own values, 14 here, and so sizes the bill's value array. A new value of
    // the bill belongs above this line, and a value of the item rows below it. FBillNo takes the
    // same number, as it is the first one that is not kept in that array.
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
    // Stays null until a row brings a tax %, which lets addItemRow take even a first value of 0.
    QVariant lineTaxp; // empty while no row has one
    double amount = 0;
    double discount = 0;
    double gross = 0;
};

// A bill's items in the order their rows come, then sorted by item code as it is written.
struct BillItems {
    std::vector<ItemAmounts> items;

    bool isEmpty() const { return items.empty(); }
    // Finds the item by its exact text first, and only then builds the order key, so the usual
    // repeat costs no key. Codes that are spelled differently but give the same key share one
    // entry, under the spelling met first. The reference holds only until the next new item,
    // because push_back may move the entries.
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

using TaxBill = RegisterBill<FBillFields, BillItems>;
constexpr RegisterBillFields kFields{.own = FBillFields, .billNo = FBillNo, .tc = FTc, .date = FDate};

// What the statement selects: the bill's own values, then its item rows' by item.
RegisterQuery taxSelect(const TaxRegisterOptions &o, const BillRegisterPlan &p, const Dialect &d)
{
    RegisterQuery q{.select = RegisterSelect(FFieldCount)};
    RegisterSelect &s = q.select;
    selectBillKey(s, kFields, d.quoteIdent(QStringLiteral("date")));
    s.bill(FParty, QStringLiteral("bill.partyname"));
    s.bill(FAcode, QStringLiteral("bill.acode"));
    // The bill's amount is taken from one of two columns according to the plan, so the writer
    // reads a single field and need not know which was chosen.
    s.bill(FBillAmount, p.amount == RegisterBillAmount::AfterDiscount ? QStringLiteral("bill.amt")
                                                                      : QStringLiteral("bill.gtot"));
    s.bill(FRamt, QStringLiteral("bill.ramt"));
    s.bill(FPatNo, QStringLiteral("bill.patno"));
    // The heads' placeholders stand in the select list, ahead of those in the where clause, so
    // their values have to enter the parameters first.
    q.params += selectBillHeads(s, FHead1, o.heads);
    s.bill(FStax, QStringLiteral("bill.staxamt"));
    s.bill(FBillType, QStringLiteral("bill.billtype"));
    s.bill(FLedgerName, QStringLiteral("client.name"));
    s.line(FIcode, QStringLiteral("billtr.icode"));
    s.most(FItemTaxp, QStringLiteral("item.taxp"));
    s.most(FItemSurcharge, QStringLiteral("item.surchtaxp"));
    s.most(FItemDated, QStringLiteral("item.issatetax"));
    s.most(FLineTaxp, QStringLiteral("billtr.taxp"));
    s.sum(FLineAmt, QStringLiteral("billtr.amt"));
    selectConcession(s, p.concession, d, FGross, FBillDisc, FLineDisc, FLineGross);
    return q;
}

// Adds the joins and conditions to the select. The returned query keeps the select itself, because
// the rows are later read through the same object that laid out their columns.
RegisterQuery taxRegisterQuery(const TaxRegisterOptions &o, const BillRegisterPlan &p, const Dialect &d)
{
    RegisterQuery q = taxSelect(o, p, d); // the select's own values come first
    RegisterSelect::Parts parts = RegisterSelect::ofPeriod(RegisterPeriod::of(o.from, o.to, false),
                                                           d.quoteIdent(QStringLiteral("date")));
    // A left join keeps a bill whose ledger is missing; its client name is then null, and writeOwn
    // shows the ledger code instead.
    parts.billJoins = QStringLiteral(" left join client on client.code = bill.acode");
    // Item rows whose code is not in the item master stay in the register as well, with null item
    // rates that count as 0.
    parts.lineJoins = QStringLiteral(" left join item on billtr.icode = item.code");
    parts.whereSet(QStringLiteral("bill.saleac = ?"), o.saleAccount);
    parts.whereSet(QStringLiteral("bill.acode = ?"), o.ledgerAccount);
    // Sales and returns are two separate tests: with RegisterInclude::All neither applies, and the
    // chosen codes alone decide.
    if (o.include == RegisterInclude::Sales) parts.where += QStringLiteral(" and bill.tc = 'SA'");
    if (o.include == RegisterInclude::Returns) parts.where += QStringLiteral(" and bill.tc in ('SR', 'ST')");
    parts.whereSet(QStringLiteral("bill.patno = ?"), o.regNo);
    parts.where += billTypeCondition(o.billType);
    parts.whereCodes(o.tcs, kSaleCodes);
    // Tests the trimmed length, so a number made of blanks counts as none. A null number fails the
    // comparison too and drops the bill.
    if (o.mrdOnly)
        parts.where +=
            QStringLiteral(" and ") + d.lenTrim(QStringLiteral("bill.patno")) + QStringLiteral(" > 0");
    q.sql = q.select.statement(parts, q.params);
    return q;
}

// An item row (or rows) of a bill: the item's figures once, the largest own tax %, the amounts added.
void addItemRow(TaxBill &b, const RegisterSelect &s, const SqlResult &rs)
{
    ItemAmounts &i = b.lines.item(toText(s.value(rs, FIcode)));
    // The item's master figures are the same on its further rows, so the first row supplies them
    // and later rows only bring their own tax % and amounts.
    if (!i.seen) {
        i.seen = true;
        i.itemTaxp = s.value(rs, FItemTaxp);
        i.itemSurcharge = s.value(rs, FItemSurcharge);
        i.itemDated = s.value(rs, FItemDated);
    }
    const QVariant lineTaxp = s.value(rs, FLineTaxp);
    // A null never replaces a value, and a smaller tax % never replaces a larger one: rows with
    // null, 5, 12 and 5 leave 12. The item's summed amount then goes under that one rate in
    // writeItem.
    if (!lineTaxp.isNull() && (i.lineTaxp.isNull() || toNumber(lineTaxp) > toNumber(i.lineTaxp)))
        i.lineTaxp = lineTaxp;
    i.amount += toNumber(s.value(rs, FLineAmt));
    i.discount += toNumber(s.value(rs, FLineDisc));
    i.gross += toNumber(s.value(rs, FLineGross));
}

// Writes each bill as one row: its own figures, then the taxable amount, tax and surcharge of each item.
class TaxBillWriter {
public:
    TaxBillWriter(RegisterTable &t, const BillRegisterPlan &p, const DatedItemTaxes &dated)
        : m_t(t), m_plan(p), m_dated(dated)
    {
    }
    // Called for each bill when its day is closed. It adds the table row and sorts the bill's
    // items in place, which is why the bill is not const.
    void operator()(TaxBill &b);

private:
    void writeOwn(RegisterRow &r, const TaxBill &b, double sign);
    void writeItem(RegisterRow &r, const ItemAmounts &i, const QDateTime &date, double sign);

    // The table, the plan and the dated taxes are held by reference, so they have to outlive the
    // writer.
    RegisterTable &m_t;
    const BillRegisterPlan &m_plan;
    const DatedItemTaxes &m_dated;
    RegisterDayText m_dayText;
};

void TaxBillWriter::operator()(TaxBill &b)
{
    if (b.lines.isEmpty()) return; // a bill without item rows is not listed
    // The bill's own figures are the same on each of its item rows: written once.
    RegisterRow &r = m_t.addRow(b.date);
    // One sign serves the whole bill: its own figures and its items' amounts are multiplied by it,
    // so a return's taxable amount and tax run the same way as its net amount.
    const double sign = -getTcSign(b.tc);
    writeOwn(r, b, sign);
    // The items came in the order of their rows. Sorting by the stored key has the rate columns
    // asked for in item code order, and building the keys beforehand keeps the comparison cheap.
    std::sort(b.lines.items.begin(), b.lines.items.end(),
              [](const ItemAmounts &x, const ItemAmounts &y) { return x.order < y.order; });
    for (const ItemAmounts &i : b.lines.items)
        writeItem(r, i, b.date, sign);
}

void TaxBillWriter::writeOwn(RegisterRow &r, const TaxBill &b, double sign)
{
    const auto v = [&b](int f) -> const QVariant & { return b.value(f); };
    m_t.setText(r, taxcol::BillNo, b.billNo, false);
    const QString party = toText(v(FParty));
    // The name typed on the bill wins, then the ledger's name, then the ledger code. The last step
    // depends on null and not on blank: a ledger whose name is an empty text shows an empty name.
    m_t.setText(r, taxcol::Name,
                !party.trimmed().isEmpty() ? party
                : v(FLedgerName).isNull()  ? toText(v(FAcode))
                                           : toText(v(FLedgerName)));
    m_t.setText(r, taxcol::Date, m_dayText.of(b.date));
    m_t.setText(r, taxcol::MrdNo, toText(v(FPatNo)));
    m_t.setAmount(r, taxcol::Amount, sign * toNumber(v(FBillAmount)));
    m_t.setAmount(r, taxcol::STaxAmt, sign * toNumber(v(FStax)), false);
    m_t.setAmount(r, taxcol::NetAmt, sign * toNumber(v(FRamt)));
    // Codes other than a sale, SR and ST alike, are called a return here. The leading blank
    // belongs to the value and makes sales sort before returns.
    m_t.setText(r, taxcol::SaleAc,
                txCodeFrom(b.tc) == TxCode::Sale ? QStringLiteral(" Sale") : QStringLiteral("Sale Return"));
    m_t.setText(r, taxcol::AgainstAc, toText(v(FAcode)));
    // Under this plan the bill's own discount and gross are set once here. Under FromItems the
    // same two columns are added up in writeItem, so a single place fills them for a given plan.
    if (m_plan.concession == RegisterConcession::FromBill) {
        m_t.setAmount(r, taxcol::Concession, sign * toNumber(v(FBillDisc)));
        m_t.setAmount(r, taxcol::AmtBfrConc, sign * toNumber(v(FGross)));
    }
    m_t.setText(r, taxcol::CashCredit,
                isCreditBill(v(FBillType)) ? QStringLiteral("Credit") : QStringLiteral("Cash"));
    for (int h = 0; h < 4; ++h)
        m_t.setAmount(r, taxcol::Head1 + h, sign * toNumber(v(FHead1 + h)), false);
}

// Adds one item to the bill's row. The rate is chosen first, as it decides which columns receive
// the amounts.
void TaxBillWriter::writeItem(RegisterRow &r, const ItemAmounts &i, const QDateTime &date, double sign)
{
    const double lineAmt = i.amount;
    const double ownRate = toNumber(i.lineTaxp);
    double rate = ownRate;
    double surcharge = 0;
    // No tax % and a tax % of 0 are treated alike: the item's rate and surcharge apply, and the
    // amount is taken to include both.
    if (ownRate == 0) {
        rate = toNumber(i.itemTaxp);
        surcharge = toNumber(i.itemSurcharge);
        // An item flagged as dated uses the rate valid on the bill's date. When none is found for
        // that date, the item's plain rate and surcharge stay in force.
        if (toNumber(i.itemDated) == 1) {
            if (const std::optional<DatedItemTax> dated = m_dated.on(i.icode, date)) {
                rate = dated->tax;
                surcharge = dated->surcharge;
            }
        }
    }
    // Gives the first of the rate's three columns: the taxable amount goes to g, the tax to g + 1
    // and the surcharge to g + 2.
    const int g = m_t.groupColumn(rate);
    if (m_plan.concession == RegisterConcession::FromItems) {
        // Added rather than set, because several items of the bill share this one row.
        m_t.addAmount(r, taxcol::Concession, sign * i.discount, false);
        m_t.addAmount(r, taxcol::AmtBfrConc, sign * i.gross);
    }
    if (ownRate == 0) {
        // The line's amount holds its tax and the surcharge on that tax.
        const double effective = (surcharge + 100) * rate / 100;
        // With a rate of 10 and a surcharge of 5, effective is 105 * 10 / 100 = 10.5. An amount of
        // 221 gives a taxable 221 / 1.105 = 200 and a total tax of 21, which splits into 21 / 1.05
        // = 20 of tax and 1 of surcharge. A rate of 0 leaves the whole amount taxable.
        const double taxable = sign * lineAmt / (effective / 100 + 1);
        const double totalTax = (std::abs(lineAmt) - std::abs(taxable)) * sign;
        const double tax = totalTax / ((surcharge + 100) / 100);
        m_t.addAmount(r, g, taxable);
        m_t.addAmount(r, g + 1, tax);
        // The surcharge is what remains of the total tax, so that tax and surcharge add back to
        // it.
        m_t.addAmount(r, g + 2, totalTax - tax);
    } else {
        // Here the amount excludes its tax: 200 at 5 % lists 200 as taxable and 10 as tax. The
        // surcharge column gets nothing.
        m_t.addAmount(r, g, sign * lineAmt);
        m_t.addAmount(r, g + 1, ownRate * lineAmt * sign / 100);
    }
}

} // namespace

BillRegisterPlan planTaxRegister(const TaxRegisterOptions &o)
{
    // The shared plan settles the concession's source and the summary form; the two settings below
    // are this register's own.
    BillRegisterPlan p = billRegisterPlan(o.billGrossAmount, o.summary);
    p.amount = o.afterDiscount ? RegisterBillAmount::AfterDiscount : RegisterBillAmount::BeforeDiscount;
    p.billOrder = o.orderByBillNo ? RegisterBillOrder::NumberThenCode : RegisterBillOrder::CodeThenNumber;
    return p;
}

RegisterTable taxRegisterTable(const TaxRegisterOptions &o, Connection *conn)
{
    // The order has to match taxcol. Eight columns come first, then the heads from Head1, which
    // must be four for STaxAmt to land on 12, and the unnamed last one is Mark.
    QList<RegisterColumn> cols{registerText("Date"),
                               registerText("Billno"),
                               registerText("Patient Name"),
                               registerText("MRD No"),
                               registerAmount("Amt Bfr Concession"),
                               registerAmount("Concession"),
                               registerAmount("Amount"),
                               registerText("Cash or Credit")};
    cols += billHeadColumns(o.heads, conn);
    cols << registerAmount("STaxamt") << registerAmount("Net amt") << registerText("Sale A/c")
         << registerText("Against Ledger Account") << registerText("");
    return RegisterTable(cols, {QStringLiteral("Tax"), QStringLiteral("Surcharge")});
}

RegisterTable runTaxRegister(const TaxRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const BillRegisterPlan p = planTaxRegister(o);
    // The query has to live until the last row is read, since the callbacks below take their
    // values through q.select.
    const RegisterQuery q = taxRegisterQuery(o, p, c.dialect());
    // Read before the bills: no statement may run while their rows are read.
    const DatedItemTaxes datedTaxes(&c);
    // The table is built before the bills' statement as well, because its head captions are given
    // the same connection.
    RegisterTable t = taxRegisterTable(o, &c);
    TaxBillWriter write(t, p, datedTaxes);
    SqlResult rs = c.run(q.sql, q.params);
    // Each day's bills, then its total while they are at hand.
    readRegisterBills<TaxBill>(
        rs, q.select, kFields, p.runs,
        [&p](const QString &billNo, const QString &tc, const QDateTime &, const SqlResult &) {
            return billOrderKey(p.billOrder, billNo, tc);
        },
        [&q](TaxBill &b, const SqlResult &row) { addItemRow(b, q.select, row); },
        [&](RegisterBillRun<TaxBill> &day) { closeRegisterDay(t, day, write, taxcol::Date, taxcol::Mark); });
    rs.finish();
    // The day totals were written as the days closed; the rest of the table is completed once the
    // result is finished.
    finishRegister(t, p.rows, taxcol::Date, taxcol::Mark);
    return t;
}

namespace {

// The printed rows' fields and order.
RegisterRowsLayout taxRowsLayout(const TaxRegisterOptions &o)
{
    using namespace taxcol;
    return RegisterRowsLayout{
        .fields =
            QList<RegisterField>{
                {"BILLNO", BillNo},
                {"NAME", Name},
                {"MRDNO", MrdNo},
                {"AMTBFRconc", AmtBfrConc},
                {"AMT", Amount},
                {"billtype", CashCredit},
                {"Concession", Concession},
                {"STAXAMT", STaxAmt},
            } +
            billHeadFields(Head1) +
            QList<RegisterField>{{"NETAMT", NetAmt}, {"saleac", SaleAc}, {"aledger", AgainstAc}},
        .summary = o.summary,
        .tableOrder = o.orderByBillNo,
        .billNoColumn = BillNo,
        .saleAcField = QStringLiteral("saleac"),
        .cashCreditColumn = o.splitCashCredit ? int(CashCredit) : -1};
}

} // namespace

// Builds the print request from the table with the same options the table was made with, since the
// summary form and the heads decide which columns exist.
RegisterReport taxRegisterReport(const RegisterTable &t, const TaxRegisterOptions &o,
                                 const TaxRegisterWidths &w, const QString &patientName, Connection *conn)
{
    using namespace taxcol;
    const RegisterRowsLayout layout = taxRowsLayout(o);
    RegisterReport rep = registerReportRows(t, layout);
    ReportRequest &req = rep.request;
    // Bill rows are grouped on the day field. In the summary form a row already is a day, so no
    // group is named.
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
    forEachBillHeadColumn(o.heads, conn, [&](const QString &caption, const QString &field) {
        col(caption, field, w.head, true);
    });
    col(QStringLiteral("Final Bill Amt"), QStringLiteral("netamt"), w.netAmt, true);
    // Field names carry the table's column number, so the first rate prints from fld17, fld18 and
    // fld19. Rates not met in the period have no columns here.
    for (int c = t.firstGroupColumn(); c < t.columnCount(); ++c)
        col(t.column(c).heading, QStringLiteral("fld") + QString::number(c),
            groupPrintWidth(t, c, w.taxable, w.tax), true);
    req.headings[0] = saleRegisterTitle(o.include, o.billType, o.from, o.to);
    req.headings[1] = saleAccountHeading(o.saleAccount, conn);
    // The patient's name is printed only along with a registration number; without one the
    // argument is ignored.
    if (!o.regNo.trimmed().isEmpty()) {
        req.headings[2] = QStringLiteral("Registration No : ") + o.regNo;
        req.headings[3] = QStringLiteral("Patient Name : ") + patientName;
    }
    req.footers[0] = QStringLiteral("tamt(x %) means taxable amount on x%");
    return rep;
}

} // namespace drav
