/*
 * Offers three ways of taking money against one saved bill as a list of named functions with one
 * signature. Each function reads the bill's row, fills in the entry its window would send, and
 * hands it to that window's save. Only the save's outcome comes back; a receipt number is dropped.
 */
#include "billing/counter/MoneyRoads.h"

#include "accounts/receipts/BalancePayments.h"
#include "accounts/receipts/BillPayments.h"
#include "billing/counter/CounterPatients.h"
#include "core/Utility.h"
#include "core/db/Connection.h"

#include <optional>

namespace drav {

namespace {

// What a window shows of the bill it lists.
struct ListedBill {
    QString party;
    QString ledger;
    QString patNo;
    QString patientCode;
    // Comes from dravpcode, the key counter receipts use; the balance payment uses patientCode
    // instead.
    QString counterPatient;
};

// Number and code together pick the bill. What a missing bill means is left to each caller.
std::optional<ListedBill> listedBill(Connection &c, const MoneyAsk &a)
{
    SqlResult q =
        c.run(QStringLiteral("select partyname, acode, patno, patientcode, dravpcode from bill where "
                             "billno = ? and tc = ?"),
              {a.billNo.trimmed(), txCodeText(a.tc)});
    if (!q.next()) return std::nullopt;
    return ListedBill{toText(q.value(0)).trimmed(), toText(q.value(1)).trimmed(),
                      toText(q.value(2)).trimmed(), toText(q.value(3)).trimmed(),
                      toText(q.value(4)).trimmed()};
}

// The payment window lists sale bills alone, each with what receipts left of it.
Outcome billReceipt(Connection &c, const MoneyAsk &a)
{
    const QString beyond = QStringLiteral("Amount Received is more than the balance of the selected bills");
    const std::optional<ListedBill> b = listedBill(c, a);
    if (!b || a.tc != TxCode::Sale) return Outcome::refused(beyond);
    // This balance is read without holding the bill and serves only as the listed figure.
    UnpaidBill listed{
        a.billNo.trimmed(), b->patNo, b->party,
        b->ledger,          {},       billBalance(c, a.billNo, a.tc, BillBalanceMeasure::Receipts)};
    const Result<PaymentSelection> marked = selectForPayment({listed});
    if (!marked) return Outcome::refused(marked.error());
    ReceiptEntry e;
    e.bills = marked->bills;
    e.payDate = a.date;
    e.amount = a.amount;
    e.mode = QStringLiteral("C");
    e.kind = QStringLiteral("PA");
    e.ledger = marked->ledger;
    e.payer = b->party;
    return saveBillReceipt(e, &c).outcome;
}

// The counter patient's window lists every bill of the patient.
Outcome counterReceipt(Connection &c, const MoneyAsk &a)
{
    // A missing bill is not refused here. The receipt goes on with a blank patient, and
    // saveCounterReceipt refuses it because no ledger is found.
    const std::optional<ListedBill> b = listedBill(c, a);
    CounterReceipt r;
    r.patientCode = b ? b->counterPatient : QString();
    r.patientName = b ? b->party : QString();
    r.mode = QStringLiteral("CASH");
    r.date = a.date;
    r.payments = {CounterPayment{a.billNo, a.amount, a.tc}};
    return saveCounterReceipt(r, &c).outcome;
}

// The balance payment lists a patient's credit sale bills with their balances in the books.
Outcome balancePayment(Connection &c, const MoneyAsk &a)
{
    const std::optional<ListedBill> b = listedBill(c, a);
    if (!b || a.tc != TxCode::Sale)
        return Outcome::refused(QStringLiteral("Amount must be less  than final amount"));
    BalancePaymentEntry e;
    e.date = a.date;
    e.ledger = QStringLiteral("CASH");
    e.amount = a.amount;
    e.visitNo = b->patNo;
    e.patientCode = b->patientCode;
    // The whole amount goes to the one bill, so the line equals the entry's total.
    e.lines = {BalancePaymentLine{a.billNo.trimmed(), a.amount}};
    return saveBalancePayment(e, &c).outcome;
}

} // namespace

const QList<MoneyRoad> &moneyRoads()
{
    // Built once, on the first call, so the returned reference stays valid. The functions do not
    // read the measure beside them: changing it here alters what callers are told, not how a save
    // judges the amount.
    static const QList<MoneyRoad> roads{
        {QStringLiteral("bill receipt"), BillBalanceMeasure::Receipts, billReceipt},
        {QStringLiteral("counter patient receipt"), BillBalanceMeasure::Receipts, counterReceipt},
        {QStringLiteral("balance payment"), BillBalanceMeasure::Books, balancePayment},
    };
    return roads;
}

} // namespace drav
