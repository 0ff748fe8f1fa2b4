/*
 * Holds a return against what the registered patient still has of each item batch. Both bill-wide
 * checks read the patient's balances once, walk the lines that carry an item code and stop at the
 * first one beyond its limit. They share one judgement, which sums the whole bill for the line's
 * batch; one check answers with an Outcome carrying messages, the other with bare text.
 */
#include "billing/salebill/ReturnLimits.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "stock/StockSign.h"

namespace drav {

namespace {

// Fifteen significant digits hide binary rounding in summed quantities: 0.1 + 0.2 shows as 0.3.
QString general(double v)
{
    return QString::number(v, 'g', 15);
}

bool same(const QString &a, const QString &b)
{
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}

// Why the bill's total of the item batch is beyond the patient's balance, with the figures; nullopt when it
// is within, an empty text for a batch the patient holds nothing of.
std::optional<QString> beyondLimit(const QList<PatientBatchBalance> &balances, const SaleBillDraft &bill,
                                   const QString &icode, const QString &batch, Connection &conn)
{
    // Lines of one batch count together: 3 and 4 against a balance of 6 make 7 and are refused,
    // though each alone would fit.
    double entered = 0;
    for (const BillItemRow &r : bill.lines)
        if (same(r.icode, icode) && same(r.batchNo, batch)) entered += r.qty;
    for (const PatientBatchBalance &b : balances) {
        if (!same(b.icode, icode) || !same(b.batch, batch)) continue;
        // The tolerance lets an equal total pass despite rounding. The first matching balance
        // settles the answer; later entries are not added to it.
        if (b.balance + kStockQtyTolerance >= entered) return std::nullopt;
        const QString name = getCodeField(b.icode, QStringLiteral("Item"), QStringLiteral("Name"), &conn);
        const QStringList lines{
            QStringLiteral("Entry cannot be saved because Item with "),
            QStringLiteral("Code : ") + b.icode,
            QStringLiteral("Name : ") + name,
            QStringLiteral("Batch No : ") + b.batch,
            QStringLiteral("Available Qty : ") + general(b.balance),
            QStringLiteral("Entered Qty : ") + general(entered),
            QStringLiteral("not valid."),
            QStringLiteral("Enterd Qty must be less than or equals to the available Qty.")};
        return lines.join(QStringLiteral("\r\n"));
    }
    // Callers must tell this empty text from nullopt: it is a refusal too, with no figures to
    // show.
    return QString();
}

QString lineRefusal(const BillItemRow &r)
{
    return QStringLiteral("Item ") + r.icode + QStringLiteral(" for Batch ") + r.batchNo +
           QStringLiteral(" balance with this Patient is less than ") + general(r.qty);
}

} // namespace

Outcome underAllowedLimit(const QList<PatientBatchBalance> &balances, const SaleBillDraft &bill,
                          const QString &icode, const QString &batch, Connection &conn)
{
    const std::optional<QString> beyond = beyondLimit(balances, bill, icode, batch, conn);
    if (!beyond) return Outcome{true};
    Outcome o;
    if (!beyond->isEmpty()) o.tell(*beyond, MsgIcon::Exclamation);
    return o;
}

std::optional<QString> returnLimitRefusal(const SaleBillDraft &bill, Connection &conn)
{
    // A new bill hands over an empty bill number, an edited one its own trimmed number.
    const QList<PatientBatchBalance> balances =
        patientBatchBalances(bill.regNo, storedBillNoOf(bill), bill.tc, conn);
    for (const BillItemRow &r : bill.lines) {
        if (r.icode.trimmed().isEmpty()) continue;
        const std::optional<QString> beyond = beyondLimit(balances, bill, r.icode, r.batchNo, conn);
        // The empty text is replaced by the line's own wording, so a refusal returned here always
        // has something to show.
        if (beyond) return beyond->isEmpty() ? lineRefusal(r) : *beyond;
    }
    return std::nullopt;
}

Outcome returnWithinPatientBalance(const SaleBillDraft &bill, Connection &conn)
{
    const QList<PatientBatchBalance> balances =
        patientBatchBalances(bill.regNo, storedBillNoOf(bill), bill.tc, conn);
    for (const BillItemRow &r : bill.lines) {
        if (r.icode.trimmed().isEmpty()) continue;
        Outcome within = underAllowedLimit(balances, bill, r.icode, r.batchNo, conn);
        if (within.done) continue;
        // Added to the same outcome, so the figures, if there are any, come first and the line's
        // refusal after them.
        within.tell(lineRefusal(r));
        return within;
    }
    return Outcome{true};
}

} // namespace drav
