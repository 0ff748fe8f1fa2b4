#include "accounts/posting/PostingDelete.h"

#include "accounts/posting/LockDates.h"
#include "accounts/posting/PostingCommon.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/TxCode.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"
#include "stock/BillItemPosting.h"
#include "stock/StockLocks.h"

namespace drav {

bool delPostings(const QString &vcode, const QString &tc, const QString &billNo, const QString &ledgerTable,
                 Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString table = checkedTable(ledgerTable);
    const SqlPart rows = documentRows(billNo, tc, vcode, true);
    if (billNo.trimmed().isEmpty() && vcode.trimmed().isEmpty()) {
        msgBox(QStringLiteral("Cannot delete the blank voucher code "), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    Transaction tx(c);
    const QStringList locked = ledgerLocksOn() ? lockedPostingRefusals(c, rows) : QStringList();
    if (!locked.isEmpty()) {
        for (const QString &refusal : locked)
            msgBox(refusal);
        msgBox(QStringLiteral(
            "Sorry this transaction cannot be completed as this will delete the locked client"));
        return false;
    }
    removePostings(c, table, rows); // a posting whose ledger is gone goes silently
    tx.commit();
    return true;
}

bool DELETEBILLENTRY(const QString &billNo, const QString &tc, QString &vcode, Connection *conn)
{
    if (vcode.isEmpty()) vcode = billNo;
    Connection &c = connOrMain(conn);
    try {
        Transaction tx(c);
        // In the lock order: the bill, its stock, then the books. A posting on a locked ledger still refuses
        // the whole deletion: the transaction takes everything back.
        lockBillRows(c, billNo, tc);
        const QVariantList bill{rtrim(billNo), rtrim(tc)};
        c.execute(QStringLiteral("delete from bill where billno = ? and tc = ?"), bill);
        if (txCodeOf(tc) == TxCode::Sale && challanBasedSales())
            c.execute(QStringLiteral("update bill set OURBILLNO = '' where tc = 'CS' and OURBILLNO = ?"),
                      {rtrim(billNo)});
        delBillItems(billNo, tc, QString(), &c);
        c.execute(QStringLiteral("delete from billhd where billno = ? and tc = ?"), bill);
        if (txCodeOf(tc) == TxCode::Sale && schemesOn())
            c.execute(QStringLiteral("delete from BILLSCHEME where billno = ? and tc = ?"), bill);
        if (!delPostings(vcode, tc, billNo, QStringLiteral("CLIENT"), &c)) {
            msgBox(QStringLiteral("Sorry this Bill cannot be deleted "));
            return false;
        }
        tx.commit();
        return true;
    } catch (const AppError &e) {
        msgBox(QStringLiteral("Error in DELETING BILL ENTRIES") + QString::number(e.number()) +
                   QStringLiteral("  ") + e.message() +
                   QStringLiteral("  DELETEBILLENTRY View Error Log file for more details"),
               MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
}

} // namespace drav
