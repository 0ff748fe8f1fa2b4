#pragma once

#include "core/numbering/TxCode.h"
#include "purchase/save/PurchaseBillSave.h"

#include <QString>
#include <functional>
#include <optional>

namespace drav {

class Connection;

// Asks for another number when a new bill's number is taken ("frmnewbillno" by default): the old number and
// the code in, the new number out, nothing when the user gives up.
using NewBillNoAsker = std::function<std::optional<QString>(const QString &oldNo, TxCode tc)>;
// The "Change Billno" window through the form door: nothing after "E&xit" or closing it.
std::optional<QString> askNewPurchaseBillNo(const QString &oldNo, TxCode tc);

// OK's save of a purchase bill as its form runs it: what the save returns is shown and, while the bill's
// number is taken, another is asked for through `ask` ("frmnewbillno" by default) and the save tries again.
// The last save's result: not done after a refusal (what refused it, when the judge of a stored bill's save
// did), a failure or when the user gives up choosing a number.
PurchaseSaveResult savePurchaseBillShowing(PurchaseBillDraft &bill, Connection &conn,
                                           const NewBillNoAsker &ask = {});
// The same; true when saved.
bool savePurchaseBillAsking(PurchaseBillDraft &bill, Connection *conn = nullptr,
                            const NewBillNoAsker &ask = {});

// Delete of a saved purchase bill as its form runs it: what the deletion returns is shown; true when deleted.
// `loaded`: the stamp the window loaded the bill with (absent: not compared).
bool deletePurchaseBillShowing(const QString &billNo, TxCode tc, Connection *conn = nullptr,
                               const std::optional<QDateTime> &loaded = std::nullopt);

} // namespace drav
