/*
 * Takes documents back out: delPostings removes the accounts rows of one, and DELETEBILLENTRY
 * removes a whole bill and calls delPostings as its last step before the commit. Both open a
 * Transaction on the same connection, the inner one nested in the outer, and commit only on
 * success. An early return or an exception therefore undoes the work done so far.
 */
#include "accounts/posting/PostingDelete.h"

#include "accounts/posting/LockDates.h"
#include "accounts/posting/PostingCommon.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/TxCode.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "stock/BillItemPosting.h"
#include "stock/StockLocks.h"

namespace drav {

Outcome delPostings(const QString &vcode, const QString &tc, const QString &billNo,
                    const QString &ledgerTable, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString table = checkedTable(ledgerTable);
    const SqlPart rows = documentRows(billNo, tc, vcode, true);
    // With both blank, the condition would match every row stored with an empty voucher code.
    if (billNo.trimmed().isEmpty() && vcode.trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("Cannot delete the blank voucher code "), MsgIcon::Critical);
    Transaction tx(c);
    const QStringList locked = ledgerLocksOn() ? lockedPostingRefusals(c, rows) : QStringList();
    // One locked posting is enough to refuse the whole document. Each refusal is told first, then
    // the closing message, and the return leaves the transaction uncommitted.
    if (!locked.isEmpty()) {
        Outcome refused;
        for (const QString &refusal : locked)
            refused.tell(refusal);
        refused.tell(QStringLiteral(
            "Sorry this transaction cannot be completed as this will delete the locked client"));
        return refused;
    }
    removePostings(c, table, rows); // a posting whose ledger is gone goes silently
    tx.commit();
    return Outcome{true};
}

Outcome DELETEBILLENTRY(const QString &billNo, TxCode tc, const QString &vcode, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // The code as the bill's rows and postings store it.
    const QString code = txCodeText(tc);
    try {
        Transaction tx(c);
        // In the lock order: the bill, its stock, then the books. A posting on a locked ledger still refuses
        // the whole deletion: the transaction takes everything back.
        lockBillRows(c, billNo, code);
        const QVariantList bill{rtrim(billNo), code};
        c.execute(QStringLiteral("delete from bill where billno = ? and tc = ?"), bill);
        // The CS rows themselves stay; only their reference to the deleted sale is emptied.
        if (tc == TxCode::Sale && challanBasedSales())
            c.execute(QStringLiteral("update bill set OURBILLNO = '' where tc = 'CS' and OURBILLNO = ?"),
                      {rtrim(billNo)});
        delBillItems(billNo, code, QString(), &c);
        c.execute(QStringLiteral("delete from billhd where billno = ? and tc = ?"), bill);
        if (tc == TxCode::Sale && schemesOn())
            c.execute(QStringLiteral("delete from BILLSCHEME where billno = ? and tc = ?"), bill);
        // With a bill number given, the postings are found by it and the code; the voucher code
        // decides only when the bill number is blank.
        Outcome removed =
            delPostings(vcode.isEmpty() ? billNo : vcode, code, billNo, QStringLiteral("CLIENT"), &c);
        // Returning here skips the commit, so the bill, item and head rows deleted above come
        // back. The extra message follows those of delPostings.
        if (!removed.done) {
            removed.tell(QStringLiteral("Sorry this Bill cannot be deleted "));
            return removed;
        }
        tx.commit();
        return removed;
    } catch (const AppError &e) {
        // The transaction lived inside the try block, so it has already been rolled back here. The
        // caller gets a database failure as a refused outcome, not as an exception.
        return Outcome::refused(QStringLiteral("Error in DELETING BILL ENTRIES") +
                                    QString::number(e.number()) + QStringLiteral("  ") + e.message() +
                                    QStringLiteral("  DELETEBILLENTRY View Error Log file for more details"),
                                MsgIcon::Critical);
    }
}

} // namespace drav
