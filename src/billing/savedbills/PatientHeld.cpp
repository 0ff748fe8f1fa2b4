/*
 * Works out, per item and batch, what a registered patient holds according to the saved bills, and
 * refuses a change to a bill that would push that holding below zero. The checks all end in
 * patientHeldShortfall, which compares the balances without the bill, the balances with the bill
 * as stored, and the bill's new lines. The edit and removal entry points only read the stored
 * patient and shape the lines before handing over. Item, batch and patient are normalised before
 * they are compared in memory, because those comparisons are exact.
 */
#include "billing/savedbills/PatientHeld.h"

#include "core/Utility.h"
#include "core/db/BoundText.h"
#include "core/db/Connection.h"
#include "stock/StockSign.h"

#include <algorithm>

namespace drav {

namespace {

// Fifteen significant digits hide the binary rounding of sums: 0.1 + 0.2 is shown as 0.3, not
// 0.30000000000000004.
QString num(double v)
{
    return QString::number(v, 'g', 15);
}

// Must agree with the upper(trim(...)) in the balance query, since keys built here are matched
// against the texts that query returns.
QString key(const QString &s)
{
    return s.trimmed().toUpper();
}

// A pair that is not in the list counts as 0, as a batch no saved bill moved has no row. The
// caller passes item and batch already normalised.
double balanceOf(const QList<PatientBatchBalance> &held, const QString &icode, const QString &batch)
{
    for (const PatientBatchBalance &b : held)
        if (b.icode == icode && b.batch == batch) return b.balance;
    return 0;
}

} // namespace

// The -1 turns a stock movement into the patient's side: what leaves the stock raises the holding,
// what comes back lowers it. A null batch is read as an empty one, so both fall into one group and
// match a bill line without a batch.
QList<PatientBatchBalance> patientBatchBalances(const QString &patNo, const QString &billNo, TxCode tc,
                                                Connection &conn)
{
    // Item and batch group ignoring case and outer blanks, as the bill's lines are compared with them.
    const QString sql =
        QStringLiteral("select upper(trim(t.icode)), upper(trim(coalesce(t.codefld1, ''))), "
                       "sum(-1 * t.qty * %1) from billtr t inner join bill b on b.billno = t.billno and "
                       "b.tc = t.tc where b.patno = ? and not (t.billno = ? and t.tc = ?) "
                       "group by upper(trim(t.icode)), upper(trim(coalesce(t.codefld1, '')))")
            .arg(stockSignSql({}, QStringLiteral("t")));
    QList<PatientBatchBalance> out;
    // A new bill's number may be blank: bound as an empty text, which no row has (a Null would leave every
    // row of the code out).
    SqlResult q = conn.run(sql, {patNo.trimmed(), blankAsText(billNo.trimmed()), txCodeText(tc)});
    while (q.next())
        out.append({toText(q.value(0)), toText(q.value(1)), toNumber(q.value(2))});
    return out;
}

std::optional<HeldRefusal> patientHeldShortfall(const QString &patNo, const QString &billNo, TxCode tc,
                                                const QList<HeldLine> &leaving, HeldChange change,
                                                Connection &conn)
{
    // Without a registration number there is no holding to judge, so nothing is refused and no
    // query runs.
    if (patNo.trimmed().isEmpty()) return std::nullopt;
    // Without the bill, and with it as it stands (a bill number no row has leaves nothing out).
    const QList<PatientBatchBalance> others = patientBatchBalances(patNo, billNo, tc, conn);
    // A blank bill number has no saved rows to leave out, so both pictures are the same and the
    // second query is spared.
    const QList<PatientBatchBalance> stands =
        billNo.trimmed().isEmpty() ? others : patientBatchBalances(patNo, {}, tc, conn);
    // Lines of the same batch are netted before judging, so a bill that issues 5 and takes back 5
    // of one batch moves it by 0, whatever the order of its lines.
    QList<HeldLine> sums;
    for (const HeldLine &l : leaving) {
        if (l.icode.trimmed().isEmpty()) continue;
        const QString icode = key(l.icode);
        const QString batch = key(l.batch);
        auto it = std::find_if(sums.begin(), sums.end(),
                               [&](const HeldLine &s) { return s.icode == icode && s.batch == batch; });
        if (it == sums.end()) {
            sums.append({icode, batch, 0});
            // The append may move the list's storage, so the iterator is taken anew before it is
            // used.
            it = sums.end() - 1;
        }
        it->qty += l.qty;
    }
    // The batches the bill holds now, which a deletion or a smaller issue lowers.
    for (const PatientBatchBalance &b : stands) {
        const bool listed = std::any_of(sums.cbegin(), sums.cend(), [&](const HeldLine &s) {
            return s.icode == b.icode && s.batch == b.batch;
        });
        // With quantity 0 the batch is judged as if the bill no longer moved it; a deletion, which
        // passes no lines, is judged through these entries alone. Batches that only other bills
        // moved come in too, but their balance is the same before and after, so they pass.
        if (!listed) sums.append({b.icode, b.batch, 0});
    }
    for (const HeldLine &s : std::as_const(sums)) {
        const double without = balanceOf(others, s.icode, s.batch);
        const double after = without + s.qty;
        const double before = balanceOf(stands, s.icode, s.batch);
        // Refused only when the balance ends below zero and is also lower than it was. If other
        // bills issued 10 and this return stands at 4, before is 6; raising the return to 12 gives
        // after = 10 - 12 = -2 and is refused. A balance already at -3 that stays there or rises
        // to -2 passes. The tolerance absorbs rounding in the sums.
        if (after >= -kStockQtyTolerance || after >= before - kStockQtyTolerance) continue;
        const QString batch = s.batch.isEmpty() ? QString() : QStringLiteral(" batch ") + s.batch;
        // The bill itself takes back more than the others issued. The holding shown is cut off at
        // 0, as the other bills alone may already be negative.
        if (s.qty < 0)
            return HeldRefusal{QStringLiteral("Qty return ") + num(-s.qty) + QStringLiteral(" of the item ") +
                                   s.icode + batch + QStringLiteral(" is more than the patient ") +
                                   patNo.trimmed() + QStringLiteral(" holds: ") +
                                   num(std::max(0.0, without)) +
                                   QStringLiteral(" (issued less returned and refunded)"),
                               s.icode, s.batch};
        // Here the bill's net is not negative, so the shortfall comes from the other bills and
        // -without is positive. If this bill issued 10 and another took back 6, without is -6:
        // deleting this one is refused, and a save must issue at least 6.
        const QString given = QStringLiteral("The patient ") + patNo.trimmed() +
                              QStringLiteral(" has given back ") + num(-without) +
                              QStringLiteral(" of the item ") + s.icode + batch +
                              QStringLiteral(" beyond what the other bills issued");
        switch (change) {
        case HeldChange::Save:
            return HeldRefusal{given + QStringLiteral(": this bill must issue at least ") + num(-without) +
                                   QStringLiteral(" of it, not ") + num(s.qty) +
                                   QStringLiteral(" (the patient would hold ") + num(after) +
                                   QStringLiteral(")"),
                               s.icode, s.batch};
        case HeldChange::Delete:
            return HeldRefusal{given +
                                   QStringLiteral(": this bill cannot be deleted (the patient would hold ") +
                                   num(after) + QStringLiteral(")"),
                               s.icode, s.batch};
        case HeldChange::Cancel:
            return HeldRefusal{
                given + QStringLiteral(": this bill cannot be cancelled (the patient would hold ") +
                    num(after) + QStringLiteral(")"),
                s.icode, s.batch};
        }
    }
    return std::nullopt;
}

std::optional<QString> patientHeldRefusal(const QString &patNo, const QString &billNo, TxCode tc,
                                          const QList<HeldLine> &leaving, HeldChange change, Connection &conn)
{
    const std::optional<HeldRefusal> refused = patientHeldShortfall(patNo, billNo, tc, leaving, change, conn);
    return refused ? std::optional<QString>(refused->message) : std::nullopt;
}

std::optional<HeldRefusal> editHeldShortfall(const QString &patNo, const QString &billNo, TxCode tc,
                                             const QList<BillItemRow> &rows, Connection &conn)
{
    SqlResult q = conn.run(QStringLiteral("SELECT patno FROM bill WHERE billno = ? AND tc = ?"),
                           {billNo.trimmed(), txCodeText(tc)});
    const QString stored = q.next() ? toText(q.value(0)).trimmed() : QString();
    q.finish();
    // When the edit moves the bill to another patient, the former one loses all its lines, so that
    // patient is judged first with no lines left. A bill not stored yet gives an empty patient and
    // skips this.
    if (!stored.isEmpty() && key(stored) != key(patNo))
        if (auto refused = patientHeldShortfall(stored, billNo, tc, {}, HeldChange::Save, conn))
            return refused;
    QList<HeldLine> leaving;
    // Same sign rule as the balance query: a row of 3 with stock sign -1 counts as +3. A row
    // marked cancelled counts 0.
    for (const BillItemRow &r : rows)
        leaving << HeldLine{
            r.icode, r.batchNo,
            normalizedMark(r.cancelMark) == QLatin1String("Y") ? 0.0 : -r.qty * riSign(r.stockMark)};
    return patientHeldShortfall(patNo, billNo, tc, leaving, HeldChange::Save, conn);
}

std::optional<QString> editHeldRefusal(const QString &patNo, const QString &billNo, TxCode tc,
                                       const QList<BillItemRow> &rows, Connection &conn)
{
    const std::optional<HeldRefusal> refused = editHeldShortfall(patNo, billNo, tc, rows, conn);
    return refused ? std::optional<QString>(refused->message) : std::nullopt;
}

std::optional<QString> removalHeldRefusal(const QString &billNo, TxCode tc, HeldChange change,
                                          Connection &conn)
{
    SqlResult q = conn.run(QStringLiteral("SELECT patno FROM bill WHERE billno = ? AND tc = ?"),
                           {rtrim(billNo), txCodeText(tc)});
    // A bill that is not found leaves the patient blank, and the check then refuses nothing.
    const QString patNo = q.next() ? toText(q.value(0)).trimmed() : QString();
    q.finish();
    return patientHeldRefusal(patNo, rtrim(billNo), tc, {}, change, conn);
}

} // namespace drav
