#include "billing/savedbills/BillNumber.h"

#include "accounts/posting/PostingDelete.h"
#include "billing/savedbills/BillEditGuard.h"
#include "billing/savedbills/BillLock.h"
#include "billing/savedbills/PatientHeld.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/NextCode.h"
#include "core/numbering/SeriesLock.h"
#include "core/numbering/TxCode.h"
#include "core/schema/Schema.h"
#include "core/settings/TypedSettings.h"
#include "stock/BatchDetail.h"
#include "stock/BillItemPosting.h"
#include "stock/StockLocks.h"
#include "stock/StockShortfall.h"
#include "stock/TakeOver.h"

namespace drav {

bool billExists(Connection &conn, const QString &billNo, const QString &tc)
{
    SqlResult q = conn.run(QStringLiteral("SELECT 1 FROM bill WHERE billno = ? AND tc = ?"), {billNo, tc});
    return q.next();
}

namespace {

// The highest number of the code whose text begins with the series. The prefix is compared as a substring,
// so "%" or "_" in a series stand for themselves. `passedOver` is never a number of the series.
QString highestBillNo(Connection &c, TxCode tc, const QString &series, const QString &passedOver = {})
{
    QString sql = QStringLiteral("SELECT MAX(billno) FROM bill WHERE tc = ?");
    QVariantList params{txCodeText(tc)};
    if (!passedOver.isEmpty()) {
        sql += QStringLiteral(" AND billno <> ?");
        params << passedOver;
    }
    if (!series.isEmpty()) {
        sql += QStringLiteral(" AND substr(billno, 1, %1) = ?").arg(series.size());
        params << series;
    }
    SqlResult q = c.run(sql, params);
    return q.next() ? toText(q.value(0)).trimmed() : QString();
}

} // namespace

BillNoProposal nextFreeBillNo(const QString &series, const std::function<QString()> &highestNow,
                              const std::function<bool(const QString &)> &saved, const QString &first)
{
    const QString prefix = series.trimmed();
    const QString firstNo = first.trimmed().isEmpty() ? prefix + QStringLiteral("00001") : first.trimmed();
    QString highest = highestNow();
    // Each try follows a bill another computer saved meanwhile; three PCs saving at once need few.
    constexpr int kTries = 8;
    for (int tries = 0; tries < kTries; ++tries) {
        const std::optional<QString> next = highest.isEmpty() ? std::optional(firstNo) : tryNextCode(highest);
        // A used-up series is never wrapped back to zeros, and a number in use is never proposed.
        if (!next || next->trimmed() == highest) return {.refused = true};
        const QString no = next->trimmed();
        if (!saved(no)) return {.billNo = no};
        // Taken while the highest stayed: a number out of the series' order, refused as such.
        const QString now = highestNow();
        if (now == highest) return {.refused = true};
        highest = now;
    }
    return {.refused = true};
}

BillNoProposal proposeBillNo(Connection &c, TxCode tc, const QString &series, const QString &first,
                             const QString &passedOver)
{
    const QString prefix = series.trimmed();
    return nextFreeBillNo(
        prefix, [&] { return highestBillNo(c, tc, prefix, passedOver); },
        [&](const QString &no) { return billExists(c, no, tc); }, first);
}

QString noUniqueBillNoText()
{
    return QStringLiteral("Sorry No unique Billno can be generated. Plase set the series");
}

BillNoConfirmation confirmBillNo(Connection &conn, TxCode tc, const QString &series, const QString &proposed,
                                 const QString &passedOver)
{
    lockSeries(conn, txCodeText(tc) + QLatin1Char('`') + series.trimmed());
    const QString wanted = proposed.trimmed();
    if (!wanted.isEmpty() && !billExists(conn, wanted, tc)) return {.billNo = wanted};
    const BillNoProposal next = proposeBillNo(conn, tc, series, {}, passedOver);
    if (next.refused) return {.refused = true};
    return {.billNo = next.billNo, .changed = true};
}

QString billNoChangedMessage(const QString &proposed, const QString &saved)
{
    return QStringLiteral("Bill No. %1 was saved from another computer meanwhile; this bill is saved as %2")
        .arg(proposed.trimmed(), saved.trimmed());
}

QString nextBillNoOf(Connection &conn, TxCode tc, const QString &series)
{
    const QString highest = highestBillNo(conn, tc, series.trimmed());
    if (highest.isEmpty()) return {};
    return tryNextCode(highest).value_or(QString()).trimmed();
}

void numberNewBill(Connection &conn, TxCode tc, const QString &key, const QString &billNo,
                   const QList<QPair<QString, QString>> &billCols, const QString &voucherCode)
{
    // One statement: the tables' rows take the number together, in one round trip of the few the series'
    // lock is held for.
    QString set;
    QVariantList params;
    for (const auto &[column, value] : billCols) {
        set += QStringLiteral(", %1 = ?").arg(checkedColumn(QStringLiteral("bill"), column, conn));
        params << value;
    }
    const QString no = rtrim(billNo);
    const QString code = txCodeText(tc);
    QString voucher;
    QVariantList voucherParams;
    if (!voucherCode.isEmpty()) {
        // The voucher's rows carry the key for its code, the bill number and wherever a line names the bill
        // (its reference and its narration).
        voucher =
            QStringLiteral(", a AS (UPDATE accounts SET billno = ?, vcode = ?, refno = CASE WHEN refno = "
                           "? THEN ? ELSE refno END, narr = replace(narr, ?, ?) WHERE billno = ? AND "
                           "tc = ?)");
        voucherParams = {no, rtrim(voucherCode), key, no, key, no, key, code};
    }
    conn.execute(QStringLiteral("WITH t AS (UPDATE billtr SET billno = ? WHERE billno = ? AND tc = ?), "
                                "h AS (UPDATE billhd SET billno = ? WHERE billno = ? AND tc = ?)%1 "
                                "UPDATE bill SET billno = ?%2 WHERE billno = ? AND tc = ?")
                     .arg(voucher, set),
                 QVariantList{no, key, code, no, key, code} + voucherParams + QVariantList{no} + params +
                     QVariantList{key, code});
}

namespace {

// The refusals of a renumbering, in the order that decides which message is shown.
std::optional<Outcome> renumberRefusal(Connection &c, const QString &oldBillNo, const QString &newBillNo,
                                       const QString &tc)
{
    if (billExists(c, rtrim(newBillNo), rtrim(tc)))
        return Outcome::refused(QStringLiteral("Sorry this Billno cannot be changes since already  ") +
                                    newBillNo + QStringLiteral(" is issued "),
                                MsgIcon::Information);
    if (newBillNo.trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("Sorry  Billno cannot be changed to blank"),
                                MsgIcon::Exclamation);
    if (!billExists(c, rtrim(oldBillNo), rtrim(tc)))
        return Outcome::refused(QStringLiteral("Sorry this Billno ") + oldBillNo +
                                    QStringLiteral(" is not found  "),
                                MsgIcon::Exclamation);
    return std::nullopt;
}

Outcome renumber(Connection &c, const QString &oldBillNo, const QString &newBillNo, const QString &tc,
                 bool challanLinks)
{
    if (std::optional<Outcome> refused = renumberRefusal(c, oldBillNo, newBillNo, tc)) return *refused;
    const QString oldNo = rtrim(oldBillNo);
    const QString newNo = rtrim(newBillNo);
    const QString code = rtrim(tc);
    Transaction tx(c);
    lockBillRows(c, oldNo, code);
    lockBillRows(c, newNo, code);
    // The documents that took it over name it by its number.
    if (const std::optional<TxCode> taken = txCodeFrom(code))
        if (const std::optional<QString> refusal = takenOverRefusal(c, *taken, oldNo, DocumentRoad::Renumber))
            return Outcome::refused(*refusal);
    for (const char *table : {"bill", "billhd", "billtr", "accounts"})
        c.execute(
            QStringLiteral("UPDATE %1 SET billno = ? WHERE billno = ? AND tc = ?").arg(QLatin1String(table)),
            {newNo, oldNo, code});
    // A reference by number alone may mean another code's bill of the same number: only lines of this code,
    // or of a ledger this bill is posted to (or billed to), are this bill's.
    c.execute(QStringLiteral("UPDATE accounts SET refno = ? WHERE refno = ? AND (tc = ? "
                             "OR acode IN (SELECT acode FROM accounts WHERE billno = ? AND tc = ?) "
                             "OR acode IN (SELECT acode FROM bill WHERE billno = ? AND tc = ?))"),
              {newNo, oldNo, code, newNo, code, newNo, code});
    if (challanLinks)
        c.execute(QStringLiteral("UPDATE bill SET OURBILLNO = ? WHERE OURBILLNO = ? AND tc = 'CS'"),
                  {newNo, oldNo});
    // The batch table carries a purchase's bill number.
    refreshDocumentBatches(c, newNo, code);
    tx.commit();
    return Outcome{true};
}

} // namespace

Outcome changeBillNo(Connection &conn, const QString &oldBillNo, const QString &newBillNo, const QString &tc)
{
    return renumber(conn, oldBillNo, newBillNo, tc, false);
}

Outcome renameBillNo(Connection &conn, const QString &oldBillNo, const QString &newBillNo, const QString &tc)
{
    return renumber(conn, oldBillNo, newBillNo, tc, true);
}

Outcome deleteBill(Connection &c, const QString &billNo, const QString &tc,
                   const std::optional<QDateTime> &loaded)
{
    const SettingsAtSave settingsAtSave(c);
    const QVariantList bill{rtrim(billNo), rtrim(tc)};
    if (const std::optional<Notice> locked = lockedBillRefusal(billNo, tc, LockedBillAction::Delete, &c))
        return Outcome::refused(locked->text, locked->icon);
    Transaction tx(c);
    lockBillRows(c, billNo, tc);
    if (const std::optional<TxCode> taken = txCodeFrom(tc))
        if (const std::optional<QString> refusal = takenOverRefusal(c, *taken, billNo, DocumentRoad::Delete))
            return Outcome::refused(*refusal);
    if (loaded) {
        const BillEditLock held = lockBillForEdit(c, billNo, tc, loaded, BillChange::Delete);
        if (!held.refusal.isEmpty()) return Outcome::refused(held.refusal);
    }
    // What the bill took in must still be there to take back out.
    lockDocumentStock(c, billNo, tc);
    if (const std::optional<BatchShortfall> shortfall = batchShortfall(c, billNo, tc))
        return Outcome::refused(removalRefusal(*shortfall, txCodeFrom(tc), StockRemoval::Delete));
    // Nor may it take back an issue the patient has already given back.
    if (const std::optional<TxCode> code = txCodeFrom(tc))
        if (const std::optional<QString> held = removalHeldRefusal(billNo, *code, HeldChange::Delete, c))
            return Outcome::refused(*held, MsgIcon::Exclamation);
    // A purchase or return paid in cash keeps its payment's voucher under a code of its own, which goes with
    // the bill as the purchase window's deletion takes it: the books keep no payment for a bill that is gone.
    QString cashCode;
    if (const std::optional<TxCode> code = txCodeFrom(tc);
        code == TxCode::Purchase || code == TxCode::PurchaseReturn) {
        SqlResult q = c.run(QStringLiteral("SELECT vcodecash FROM bill WHERE billno = ? AND tc = ?"), bill);
        if (q.next()) cashCode = toText(q.value(0)).trimmed();
    }
    copyBilltrToHistory(c, billNo, tc);
    copyBillToHistory(c, billNo, tc);
    c.execute(QStringLiteral("DELETE FROM bill WHERE billno = ? AND tc = ?"), bill);
    c.execute(QStringLiteral("DELETE FROM billhd WHERE billno = ? AND tc = ?"), bill);
    delBillItems(billNo, tc, QString(), &c);
    // The postings go last, in the lock order (the bill, its stock, then the books); a locked ledger still
    // refuses the whole deletion, the transaction taking everything back.
    Outcome removed = delPostings({}, tc, billNo, QStringLiteral("CLIENT"), &c);
    if (removed.done && !cashCode.isEmpty())
        removed = delPostings(cashCode, {}, {}, QStringLiteral("CLIENT"), &c);
    if (removed.done) tx.commit();
    return removed;
}

} // namespace drav
