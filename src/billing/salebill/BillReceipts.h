#pragma once

#include "billing/salebill/SaleBillDraft.h"
#include "core/Outcome.h"

#include <QList>
#include <QString>

namespace drav {

class Connection;

// A receipt's number from the "REC" counter, drawn with the bill's other numbers inside its save. A number
// that cannot be had refuses the save.
QString drawReceiptNo(Connection &conn);

// A receipt written with the bill under its drawn number: its payment row, its paid-bill row and its "RS"
// voucher, debiting the ledger (by the mode's letter) and crediting the bill's party. The credit form's cash
// sale carries the counter patient's code, so that the patient's balance counts it.
struct BillReceipt {
    QString number;
    double amount = 0;
    QString modeLetter;
    QString debitLedger;
    bool withPatientCode = false;
};
[[nodiscard]] QList<Notice> writeBillReceipt(const SaleBillDraft &bill, const BillReceipt &receipt,
                                             Connection &conn);

// The receipt written with the bill when it was new (its part payment's or the cash sale's), live or
// cancelled since; empty when there was none. A receipt taken against the bill later (the customer paying
// what is owed) is never it. The bill row keeps its number in `vcodecash`; a bill saved before it did is
// matched by what such a receipt carries: a live "PA" receipt of this bill alone, paid at the bill's own
// minute, of its part payment (or, without one, of its net). Read before an edit writes the bill row.
QString ownBillReceipt(Connection &conn, const QString &billNo, TxCode tc);

} // namespace drav
