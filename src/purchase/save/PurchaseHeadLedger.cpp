/*
 * Changes the ledger kept on a bill head, behind the right to the bill-head master. Both public
 * functions ask the same helper, so the answer a caller gets beforehand and the one given at the
 * write follow one rule.
 */
#include "purchase/save/PurchaseHeadLedger.h"

#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/rights/MenuTree.h"
#include "masters/master/MasterRights.h"

namespace drav {

namespace {

// The menu item of the bill-head master.
constexpr char kBillSettingsMenu[] = "mnubillsettings";

// Whether the menu keeps that item to managers, as the main window does when it is run.
bool managersAlone(const char *item)
{
    // The menu table ends at an entry with a null name. An item not found there counts as open to
    // more than managers.
    for (const MenuEntry *e = menuTree(); e->name; ++e)
        if (QLatin1String(e->name).compare(QLatin1String(item), Qt::CaseInsensitive) == 0) return e->manager;
    return false;
}

Outcome headLedgerRight(Connection &conn)
{
    return canUseMaster(QString::fromLatin1(kBillSettingsMenu), managersAlone(kBillSettingsMenu), conn);
}

} // namespace

bool maySetHeadLedger(Connection &conn)
{
    return headLedgerRight(conn).done;
}

Outcome setHeadLedger(const QString &headCode, const QString &ledger, Connection &conn)
{
    if (Outcome right = headLedgerRight(conn); !right.done) return right;
    const QString head = headCode.trimmed().toUpper();
    const QString code = ledger.trimmed();
    if (head.isEmpty() || code.isEmpty()) return Outcome::refused(QStringLiteral("Please select a Ledger"));
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("vcode"), code);
    // Both sides are compared trimmed and in capitals, so " ab " finds a head stored as "Ab". The
    // row count tells whether the head exists.
    const int rows = writeTableRow(QStringLiteral("billhdma"), WriteMode::Update, cols,
                                   {QStringLiteral("upper(trim(code)) = ?"), {head}}, &conn);
    if (rows == 0) return Outcome::refused(QStringLiteral("No bill head ") + head);
    Outcome done;
    done.done = true;
    return done;
}

} // namespace drav
