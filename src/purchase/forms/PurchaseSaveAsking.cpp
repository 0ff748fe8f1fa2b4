/*
 * Shows what a purchase bill's save or deletion returns, and keeps a save going while its bill
 * number is taken: each round asks for another number and tries again, until the save ends
 * otherwise or the asker returns nothing.
 */
#include "purchase/forms/PurchaseSaveAsking.h"

#include "core/AppState.h"
#include "core/OutcomePrompt.h"
#include "core/numbering/TxCode.h"
#include "core/wiring/Doors.h"
#include "ui/formstate/NamedFormWindow.h"

namespace drav {

// The window of another area this file opens by name.
[[maybe_unused]] const bool kPurchaseSaveAskingDoors = declareNamedFormDoor("frmnewbillno");

std::optional<QString> askNewPurchaseBillNo(const QString &oldNo, TxCode tc)
{
    const QVariantMap out =
        openNamedForm(QStringLiteral("frmnewbillno"),
                      {{QStringLiteral("oldbillno"), oldNo}, {QStringLiteral("tc"), txCodeText(tc)}});
    if (!out.value(QStringLiteral("flag")).toBool()) return std::nullopt;
    const QString no = out.value(QStringLiteral("txtnewno")).toString();
    // A blank number counts as giving up, just like a window left without its flag.
    if (no.trimmed().isEmpty()) return std::nullopt;
    return no;
}

PurchaseSaveResult savePurchaseBillShowing(PurchaseBillDraft &bill, Connection &conn,
                                           const NewBillNoAsker &askArg)
{
    // An empty std::function tests false, so the default `{}` falls back to the number window.
    const NewBillNoAsker ask = askArg ? askArg : NewBillNoAsker(askNewPurchaseBillNo);
    for (;;) {
        PurchaseSaveResult saved = savePurchaseBill(bill, &conn);
        showNotices(saved.outcome);
        if (!saved.numberTaken) return saved;
        const std::optional<QString> other = ask(bill.billNo.trimmed(), bill.tc);
        if (!other) return saved;
        // The new number goes into the caller's draft, so `bill` keeps the number tried last even
        // when that save fails.
        bill.billNo = other->trimmed();
    }
}

bool savePurchaseBillAsking(PurchaseBillDraft &bill, Connection *conn, const NewBillNoAsker &ask)
{
    return savePurchaseBillShowing(bill, connOrMain(conn), ask).outcome.done;
}

bool deletePurchaseBillShowing(const QString &billNo, TxCode tc, Connection *conn,
                               const std::optional<QDateTime> &loaded)
{
    const Outcome deleted = deletePurchaseBill(billNo, tc, conn, loaded);
    showNotices(deleted);
    return deleted.done;
}

} // namespace drav
