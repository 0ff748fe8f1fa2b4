#pragma once

#include "billing/savedbills/BillCancel.h"
#include "core/numbering/TxCode.h"
#include "purchase/save/PurchaseBillDraft.h"

#include <QString>
#include <optional>

namespace drav {

class Connection;

// Whether saving the bill would drive an item batch below zero, and the message saying so. The bill's
// stored rows and its lines (as saved, free goods included) are summed per item and batch, ignoring case and
// outer blanks; each batch is held against its stock without this bill (number and code together). A
// purchase is judged only where an edit lowers a batch (stock already sold from it must stay covered); a
// purchase return wherever it takes out more of a batch than before. Only while "syisqtbal" is yes.
std::optional<QString> purchaseStockShortfall(const PurchaseBillDraft &bill, Connection &conn);

// Whether cancelling a saved purchase would leave one of its batches below zero, and the message naming
// the first such item and batch. Purchase returns and "syisqtbal" no are never refused.
std::optional<QString> purchaseCancelShortfall(const QString &billNo, TxCode tc, Connection &conn);

// Cancels a saved purchase or purchase return through the shared cancellation (rows zeroed in place with
// their former figures kept, stock taken back, postings removed, history, user, date and reason), and in the
// same transaction gives its item rows the reason as narration and releases the challans it was billed
// against. A purchase whose batches would go negative is refused inside as well, and so is a bill changed
// since the window loaded it with the stamp `loaded` (absent: not compared). Answers as cancelBill.
BillCancellation cancelPurchaseBill(const QString &billNo, TxCode tc, const QString &reason,
                                    Connection *conn = nullptr,
                                    const std::optional<QDateTime> &loaded = std::nullopt);

} // namespace drav
