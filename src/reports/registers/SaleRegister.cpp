/*
 * Builds a register with one row per bill, showing its cash or credit amount and the taxable
 * amount and tax of each rate, along with running totals and break-ups by ledger. runSaleRegister
 * drives it: the options and a few facts become a plan, and that same plan shapes both the SELECT
 * and the writer, so the two must keep reading it alike. Rows are streamed, gathered into bills,
 * and written day by day through SaleBillWriter. Ledger names and the recovery figure need queries
 * of their own and wait until the stream is finished. A refused choice ends the run before the
 * register is queried.
 */
#include "reports/registers/SaleRegister.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/format/NumberFormat.h"
#include "core/numbering/TxCode.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "stock/BillItemPosting.h"

namespace drav {

namespace {

// wherePatient splits the same three codes by hand, "SA" as sales and "SR" with "ST" as returns,
// so a code added here needs a place there too.
const QStringList kSaleCodes{QStringLiteral("SA"), QStringLiteral("SR"), QStringLiteral("ST")};

// Zero is written out because the summary lines set the figure between words, where a blank would
// leave a gap.
QString amountText(double v)
{
    return fmtAmount(v, {.showZero = true});
}

// The values the statement gives: first the bill's own, then those of its item rows of one rate.
enum Field : int {
    // The enumerators are positions: saleSelect fills them, and the writer reads the same numbers
    // back through value().
    FUser,
    FPatType,
    FPartPayment,
    FCreditCard,
    FGross,
    FBillDisc,
    FParty,
    FAcode,
    FBillAmount, // the bill's amount before or after its discount, as the options show it
    FRamt,
    FPatNo,
    FHead1,
    // Leaves room for the four bill heads, which have no names of their own: FHead1 is 11, the
    // heads take 11 to 14, and FBillType becomes 15.
    FBillType = FHead1 + 4,
    FStax,
    // Ends the values kept with the bill. A new value of the bill itself belongs above this line;
    // the key and the item row figures follow below.
    FBillFields,
    // Takes the same number as FBillFields (17), so the key starts right after the bill's own
    // values with no position skipped.
    FBillNo = FBillFields,
    FTc,
    FDate,
    FRate,
    FLineAmt,
    FLineDisc,
    FLineGross,
    FTaxable,
    FTaxAmt,
    FFieldCount,
};

using SaleBill = RegisterBill<FBillFields, BillRates>;
// Shared by the select and the reader, so that both find the bill's number, code and date at the
// same positions.
constexpr RegisterBillFields kFields{.own = FBillFields, .billNo = FBillNo, .tc = FTc, .date = FDate};

RegisterQuery saleSelect(const SaleRegisterOptions &o, const SaleRegisterPlan &p, const Dialect &d)
{
    // Decides the source of tax in one place: the bill's tax column, the rate column and the
    // summed figures below must change together, because writeRates expects a matching set.
    const bool itemColumns = p.tax == SaleTaxFigures::FromItemColumns;
    RegisterQuery q{.select =
                        RegisterSelect(FFieldCount, p.bills.lines == RegisterLineRead::GroupedByServer)};
    RegisterSelect &s = q.select;
    // Only what the options show is read.
    s.bill(FUser, QStringLiteral("bill.billusername"));
    s.bill(FPatType, QStringLiteral("bill.patType"));
    s.bill(FPartPayment, QStringLiteral("bill.partpaymentamount"));
    // Read only for the split cash columns; writeCashCredit looks at the flag under the same
    // condition.
    if (p.cash == SaleCashColumns::CashAndCard) s.bill(FCreditCard, QStringLiteral("bill.isCreditcard"));
    selectBillKey(s, kFields, d.quoteIdent(QStringLiteral("date")));
    s.bill(FParty, QStringLiteral("bill.partyname"));
    s.bill(FAcode, QStringLiteral("bill.acode"));
    s.bill(FBillAmount, p.bills.amount == RegisterBillAmount::AfterDiscount ? QStringLiteral("bill.amt")
                                                                            : QStringLiteral("bill.gtot"));
    s.bill(FRamt, QStringLiteral("bill.ramt"));
    s.bill(FPatNo, QStringLiteral("bill.patno"));
    // The heads bring bound values that stand in the select list, ahead of those of the WHERE
    // clause.
    q.params += selectBillHeads(s, FHead1, o.heads);
    s.bill(FBillType, QStringLiteral("bill.billtype"));
    s.bill(FStax, itemColumns ? QStringLiteral("bill.taxinclusive") : QStringLiteral("bill.staxamt"));
    s.line(FRate, itemColumns ? QStringLiteral("billtr.ItemTaxperInclude") : QStringLiteral("billtr.taxp"));
    // Either the stored taxable amount and tax are summed, or just the line amount, from which
    // writeRates works out the tax.
    if (itemColumns) {
        s.sum(FTaxable, QStringLiteral("billtr.ItemTaxableAmt"));
        s.sum(FTaxAmt, QStringLiteral("billtr.ItemTaxAmt"));
    } else {
        s.sum(FLineAmt, QStringLiteral("billtr.amt"));
    }
    selectConcession(s, p.bills.concession, d, FGross, FBillDisc, FLineDisc, FLineGross);
    return q;
}

// The conditions on the patient: its type, the consultant, and the key the options narrow it by.
void wherePatient(RegisterSelect::Parts &parts, const SaleRegisterOptions &o)
{
    // All adds no condition, so bills of every patient type, or of none, stay in.
    switch (o.patientType) {
    case RegisterPatientType::Ipd:
        parts.where1(QStringLiteral("bill.patType = ?"), QStringLiteral("IPD"));
        break;
    case RegisterPatientType::Opd:
        parts.where1(QStringLiteral("bill.patType = ?"), QStringLiteral("OPD"));
        break;
    case RegisterPatientType::Department:
        parts.where1(QStringLiteral("bill.patType = ?"), QStringLiteral("DEPT"));
        break;
    case RegisterPatientType::All:
        break;
    }
    if (o.consultant) parts.where1(QStringLiteral("bill.ccode = ?"), o.consultant->trimmed());
    if (o.include == RegisterInclude::Sales) parts.where += QStringLiteral(" and bill.tc = 'SA'");
    if (o.include == RegisterInclude::Returns) parts.where += QStringLiteral(" and bill.tc in ('SR', 'ST')");
    // Just one key narrows the patient: the MRD number when that is the base, otherwise the
    // registration number or the patient code, depending on ipdLink.
    if (o.base == RegisterPatientBase::MrdNo)
        parts.whereSet(QStringLiteral("bill.mrdno = ?"), o.mrdNo);
    else if (o.ipdLink)
        parts.whereSet(QStringLiteral("bill.patno = ?"), o.regNo);
    else
        parts.whereSet(QStringLiteral("bill.patientcode = ?"), o.patientCode);
}

RegisterQuery saleRegisterQuery(const SaleRegisterOptions &o, const SaleRegisterPlan &p,
                                const RegisterPeriod &period, const Dialect &d)
{
    RegisterQuery q = saleSelect(o, p, d); // the select's own values come first
    RegisterSelect::Parts parts = RegisterSelect::ofPeriod(period, d.quoteIdent(QStringLiteral("date")));
    parts.whereSet(QStringLiteral("bill.saleac = ?"), o.saleAccount);
    wherePatient(parts, o);
    parts.where += billTypeCondition(o.billType);
    // One placeholder is written per user and the names are bound in the same order. An empty list
    // would give "in ()", which saleRegisterRefusal turns away beforehand.
    if (o.users) {
        parts.where += QStringLiteral(" and bill.billusername in (") + placeholders(int(o.users->size())) +
                       QStringLiteral(")");
        for (const QString &u : *o.users)
            parts.whereParams << u.trimmed();
    }
    parts.whereCodes(o.tcs, kSaleCodes);
    // Tests the column that the register shows as MRD No, by its trimmed length, so a number made
    // of blanks counts as none.
    const QString patno = d.lenTrim(QStringLiteral("bill.patno"));
    if (o.mrd == RegisterMrdFilter::WithMrdNo)
        parts.where += QStringLiteral(" and ") + patno + QStringLiteral(" > 0");
    if (o.mrd == RegisterMrdFilter::WithoutMrdNo)
        parts.where += QStringLiteral(" and ") + patno + QStringLiteral(" = 0");
    q.sql = q.select.statement(parts, q.params);
    return q;
}

// Names both sets of tax figures. The select fills the amount, or the taxable amount with the tax,
// and writeRates picks the set by the same plan.
constexpr RateFields kRates{.rate = FRate,
                            .amount = FLineAmt,
                            .discount = FLineDisc,
                            .gross = FLineGross,
                            .taxable = FTaxable,
                            .tax = FTaxAmt};

// Writes each bill as one row with its cash or credit figures and each rate's taxable amount and tax, and
// adds it to the result's totals and break-ups.
class SaleBillWriter {
public:
    // Keeps references to the result, its table and the plan, so all three must outlive the writer
    // and the result must stay in place while it is in use.
    SaleBillWriter(SaleRegisterResult &res, const SaleRegisterPlan &p) : m_res(res), m_t(res.table), m_plan(p)
    {
    }
    void operator()(SaleBill &b);
    // Bills without a typed name show their ledger's name, read for all of them after the main rows: a
    // look-up between the rows would end a streamed result early.
    void nameFromLedgers(Connection &c);

private:
    void writeOwn(RegisterRow &r, const SaleBill &b, double sign);
    void writeCashCredit(RegisterRow &r, const SaleBill &b, double sign);
    void writeRates(RegisterRow &r, SaleBill &b, double sign);

    SaleRegisterResult &m_res;
    RegisterTable &m_t;
    const SaleRegisterPlan &m_plan;
    RegisterDayText m_dayText;
    // Row index and ledger code of bills without a typed name. The indexes hold only while no
    // earlier row is removed or inserted, so the names are filled in before finishRegister.
    QList<QPair<qsizetype, QString>> m_ledgerNamed;
};

void SaleBillWriter::operator()(SaleBill &b)
{
    if (b.lines.isEmpty()) return; // a bill without item rows is not listed
    RegisterRow &r = m_t.addRow(b.date);
    // One sign serves the whole bill; the cells take their amounts multiplied by it, while the
    // running totals in the result mostly do not.
    const double sign = -getTcSign(b.tc);
    writeOwn(r, b, sign);
    writeCashCredit(r, b, sign);
    writeRates(r, b, sign);
}

void SaleBillWriter::writeOwn(RegisterRow &r, const SaleBill &b, double sign)
{
    const auto v = [&b](int f) -> const QVariant & { return b.value(f); };
    m_t.setText(r, salecol::BillNo, b.billNo, false);
    const QString party = toText(v(FParty));
    // The row was just added and is therefore the last one; its index is noted here for
    // nameFromLedgers.
    if (party.trimmed().isEmpty())
        m_ledgerNamed << QPair<qsizetype, QString>(m_t.rows().size() - 1, toText(v(FAcode)));
    else
        m_t.setText(r, salecol::Name, party);
    m_t.setText(r, salecol::User, toText(v(FUser)));
    m_t.setText(r, salecol::Type, toText(v(FPatType)));
    m_t.setText(r, salecol::Date, m_dayText.of(b.date));
    m_t.setText(r, salecol::MrdNo, toText(v(FPatNo)));
    m_t.setAmount(r, salecol::Amount, sign * toNumber(v(FBillAmount)));
    m_t.setAmount(r, salecol::STaxAmt, sign * toNumber(v(FStax)), false);
    m_t.setAmount(r, salecol::NetAmt, sign * toNumber(v(FRamt)));
    // Any code other than a sale reads as a return, so "SR" and "ST" look the same in this column.
    m_t.setText(r, salecol::SaleAc,
                txCodeFrom(b.tc) == TxCode::Sale ? QStringLiteral(" Sale") : QStringLiteral("Sale Return"));
    m_t.setText(r, salecol::Ledger, toText(v(FAcode)));
    // The concession comes from the bill here or from its item rows in writeRates; the plan allows
    // one of the two, which keeps it from being counted twice.
    if (m_plan.bills.concession == RegisterConcession::FromBill) {
        m_t.setAmount(r, salecol::Concession, sign * toNumber(v(FBillDisc)));
        m_t.setAmount(r, salecol::AmtBfrConc, sign * toNumber(v(FGross)));
    }
    for (int h = 0; h < 4; ++h)
        m_t.setAmount(r, salecol::Head1 + h, sign * toNumber(v(FHead1 + h)), false);
    const double part = toNumber(v(FPartPayment));
    // Summed without the bill's sign, and only when positive.
    if (part > 0) m_res.partPayment += part;
}

void SaleBillWriter::writeCashCredit(RegisterRow &r, const SaleBill &b, double sign)
{
    const double ramt = toNumber(b.value(FRamt));
    const bool credit = isCreditBill(b.value(FBillType));
    const QString acode = toText(b.value(FAcode));
    // These four totals take the amount unsigned, with sales and returns apart: a cash sale of 500
    // and a cash return of 100 leave 500 in cashSale and 100 in cashReturn. The cells and the
    // break-ups take the signed amount instead.
    if (txCodeFrom(b.tc) == TxCode::Sale)
        (credit ? m_res.creditSale : m_res.cashSale) += ramt;
    else
        (credit ? m_res.creditReturn : m_res.cashReturn) += ramt;
    // Leaves early so that a credit bill touches neither the cash columns nor the cash break-up.
    if (credit) {
        m_t.setText(r, salecol::CashCredit, QStringLiteral("Credit"));
        m_t.setAmount(r, salecol::CreditSale, sign * ramt);
        m_res.creditBreakup.add(acode, sign * ramt);
        return;
    }
    m_t.setText(r, salecol::CashCredit, QStringLiteral("Cash"));
    if (m_plan.cash == SaleCashColumns::CashAndCard) {
        // A card flag that is neither 0 (or none) nor 1 shows in neither column.
        const double flag = toNumber(b.value(FCreditCard));
        if (flag == 0) m_t.setAmount(r, salecol::CashSaleCash, sign * ramt);
        if (flag == 1) m_t.setAmount(r, salecol::CashSaleCard, sign * ramt);
    } else {
        m_t.setAmount(r, salecol::CashSale, sign * ramt);
    }
    // Stands outside the card tests, so a cash bill whose flag is, say, 2 still counts in the
    // break-up although neither split column shows it.
    m_res.cashBreakup.add(acode, sign * ramt);
}

void SaleBillWriter::writeRates(RegisterRow &r, SaleBill &b, double sign)
{
    for (const RateAmounts &a : b.lines.ascending()) {
        if (m_plan.bills.concession == RegisterConcession::FromItems) {
            // Adds rather than sets, since the bill's concession is the sum over its rates.
            m_t.addAmount(r, salecol::Concession, sign * a.discount, false);
            m_t.addAmount(r, salecol::AmtBfrConc, sign * a.gross);
        }
        // Each rate has a pair of neighbouring columns: the taxable amount at gc and the tax at gc
        // + 1.
        const int gc = m_t.groupColumn(a.rate);
        if (m_plan.tax == SaleTaxFigures::FromItemColumns) {
            m_t.addAmount(r, gc, sign * a.taxable);
            m_t.addAmount(r, gc + 1, sign * a.tax);
        } else {
            m_t.addAmount(r, gc, sign * a.amount);
            // Works from the cell's running sum and sets the result, so several entries landing in
            // one column still agree. At rate 5, a cell of 200 gives 10; once another 100 is
            // added, the cell holds 300 and the tax becomes 15. The cell is already signed, so the
            // sign is not applied again.
            m_t.setAmount(r, gc + 1, a.rate * m_t.amount(r, gc) / 100);
        }
    }
}

void SaleBillWriter::nameFromLedgers(Connection &c)
{
    if (m_ledgerNamed.isEmpty()) return;
    QStringList codes;
    for (const auto &[line, code] : std::as_const(m_ledgerNamed))
        codes << code;
    // One look-up covers all the noted codes. The names are then found by the trimmed upper-case
    // code, so case and outer blanks in a bill's ledger code do not matter.
    const QHash<QString, QString> names =
        getCodeFields(codes, QStringLiteral("client"), QStringLiteral("name"), &c);
    // A ledger missing from the masters shows its code, as before.
    for (const auto &[line, code] : std::as_const(m_ledgerNamed))
        m_t.setText(m_t.rows()[line], salecol::Name, names.value(upperTrimmed(code), code));
}

} // namespace

QString SaleRegisterOptions::consultantCaption() const
{
    if (!consultant) return QStringLiteral("For All Consultant");
    return QStringLiteral("For selected Consultant ") + consultant->trimmed();
}

QString SaleRegisterResult::saleLine() const
{
    return QStringLiteral("Cash Sale ") + amountText(cashSale) + QStringLiteral(" Cash Sale Return ") +
           amountText(cashReturn) + QStringLiteral("  Total ") + amountText(cashNet());
}

QString SaleRegisterResult::creditLine() const
{
    return QStringLiteral("Credit Sale ") + amountText(creditSale) + QStringLiteral(" Credit Sale Return ") +
           amountText(creditReturn) + QStringLiteral("  Total ") + amountText(creditNet());
}

QString SaleRegisterResult::recoveryLine() const
{
    return QStringLiteral("Total Recovery Amt : ") + amountText(recovery);
}

QString SaleRegisterResult::partPaymentLine() const
{
    // Rounded once at the end, as adding many amounts in floating point can leave stray digits.
    return QStringLiteral("Part Payment With Credit Bill ") + rateText(roundTo(partPayment, 2));
}

QString SaleRegisterResult::cashBreakupLine(Connection *conn) const
{
    return cashBreakup.text(QStringLiteral("Cash Sale Breakup: "), conn);
}

QString SaleRegisterResult::creditBreakupLine(Connection *conn) const
{
    return creditBreakup.text(QStringLiteral("Credit Sale Breakup: "), conn);
}

RegisterTable saleRegisterTable(const SaleRegisterOptions &o, Connection *conn)
{
    // The order must agree with the salecol positions the writer uses. The head columns in the
    // middle must come to four, because the writer addresses them as Head1 + 0 to 3.
    QList<RegisterColumn> cols{registerText("Date"),         registerText("Billno"),
                               registerText("Patient Name"), registerText("MRD No"),
                               registerText("Type"),         registerAmount("Amt Bfr Concession"),
                               registerText("User"),         registerAmount("Concession"),
                               registerAmount("Amount"),     registerText("Cash or Credit")};
    cols += billHeadColumns(o.heads, conn);
    // The single and the split cash columns are both created whatever the plan; the writer fills
    // one kind.
    cols << registerAmount("STaxamt") << registerAmount("Net amt") << registerAmount("Cash Sale")
         << registerAmount("Cash Sale (Cash)") << registerAmount("Cash Sale (Credit Card)")
         << registerAmount("Credit Sale") << registerText("Sale A/c") << registerText("Ledger")
         << registerText("");
    return RegisterTable(cols, {QStringLiteral("Tax")});
}

QString saleRegisterRefusal(const SaleRegisterOptions &o)
{
    // An unset consultant means all of them; one that is set but blank is a missing choice and is
    // refused. Users follow the same pattern with an empty list.
    if (o.consultant && o.consultant->trimmed().isEmpty())
        return QStringLiteral("Please Select atleast  one Consultant");
    if (o.users && o.users->isEmpty()) return QStringLiteral("Select At Least One User");
    return {};
}

// Works from its arguments alone; runSaleRegister gathers the connection and settings facts
// beforehand.
SaleRegisterPlan planSaleRegister(const SaleRegisterOptions &o, const SaleRegisterFacts &f)
{
    SaleRegisterPlan p;
    p.refusal = saleRegisterRefusal(o);
    // Must come first, as it assigns the whole bill plan and the lines below then replace single
    // parts of it.
    p.bills = billRegisterPlan(o.billGrossAmount, o.summary);
    p.bills.lines = f.longBills ? RegisterLineRead::GroupedByServer : RegisterLineRead::RowByRow;
    p.bills.amount = o.afterDiscount ? RegisterBillAmount::AfterDiscount : RegisterBillAmount::BeforeDiscount;
    p.bills.billOrder =
        o.orderByBillNo ? RegisterBillOrder::NumberThenCode : RegisterBillOrder::CodeThenNumber;
    p.tax = f.mrpInclTax ? SaleTaxFigures::FromItemColumns : SaleTaxFigures::OfLineAmount;
    p.cash = o.splitCashCard ? SaleCashColumns::CashAndCard : SaleCashColumns::OneColumn;
    return p;
}

std::optional<SaleRegisterResult> runSaleRegister(const SaleRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const SaleRegisterFacts facts{.longBills = registerLinesGrouped(c),
                                  .mrpInclTax = settingOn(QStringLiteral("sysainctax"))};
    const SaleRegisterPlan p = planSaleRegister(o, facts);
    // Only the absence of a result is reported here; the wording is available from
    // saleRegisterRefusal with the same options.
    if (!p.refusal.isEmpty()) return std::nullopt;
    SaleRegisterResult res;
    // The table has to be in place before the writer starts adding rows to it.
    res.table = saleRegisterTable(o, &c);
    res.period = RegisterPeriod::of(o.from, o.to, o.withTime);
    RegisterTable &t = res.table;
    const RegisterQuery q = saleRegisterQuery(o, p, res.period, c.dialect());
    SaleBillWriter write(res, p);
    SqlResult rs = c.run(q.sql, q.params);
    // Each day's bills, then its total while they are at hand.
    readRegisterBills<SaleBill>(
        rs, q.select, kFields, p.bills.runs,
        [&p](const QString &billNo, const QString &tc, const QDateTime &, const SqlResult &) {
            // The key follows the plan's bill order, so number or code leads as the options ask.
            return billOrderKey(p.bills.billOrder, billNo, tc);
        },
        [&q](SaleBill &b, const SqlResult &row) { b.lines.add(q.select, row, kRates); },
        [&](RegisterBillRun<SaleBill> &day) {
            // The writer is handed over as the callback that turns each bill of the day into its
            // row.
            closeRegisterDay(t, day, write, salecol::Date, salecol::Mark);
        });
    // The stream is closed before the same connection is used for the ledger names and the
    // recovery.
    rs.finish();
    write.nameFromLedgers(c);
    finishRegister(t, p.bills.rows, salecol::Date, salecol::Mark);
    res.recovery = saleRecovery(o, &c);
    return res;
}

// Sums the debit lines of code "MP" in the accounts, separately from the bills. The period is
// rebuilt from the same options as the register's.
double saleRecovery(const SaleRegisterOptions &o, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const RegisterPeriod period = RegisterPeriod::of(o.from, o.to, o.withTime);
    // The kind's and date's index finds the period's lines of this kind alone: by date alone SQLite, which
    // keeps no statistics, looked every line of the period up (25 s over a year), and one pass read the
    // whole table for a handful of lines.
    QString sql = QStringLiteral(
        "select sum(amt) from accounts where tc = 'MP' and drcr = 'D' and vdate >= ? and vdate < ?");
    // The end is exclusive, so a line dated exactly at period.before is left out. Later values are
    // appended in step with their conditions.
    QVariantList params{period.from, period.before};
    if (!o.saleAccount.trimmed().isEmpty()) {
        sql += QStringLiteral(" and acode = ?");
        params << o.saleAccount.trimmed();
    }
    if (o.base == RegisterPatientBase::PatientId) {
        // ipdLink picks the column, ccentre for a registration number and patientcode for a
        // patient code; a blank key adds no condition.
        if (o.ipdLink && !o.regNo.trimmed().isEmpty()) {
            sql += QStringLiteral(" and ccentre = ?");
            params << o.regNo.trimmed();
        } else if (!o.ipdLink && !o.patientCode.trimmed().isEmpty()) {
            sql += QStringLiteral(" and patientcode = ?");
            params << o.patientCode.trimmed();
        }
    }
    SqlResult q = c.run(sql, params);
    // A sum over no lines still returns one row, holding null; the 0 covers getting no row at all.
    const double sum = q.next() ? toNumber(q.value(0)) : 0;
    q.finish();
    return roundTo(sum, 2);
}

} // namespace drav
