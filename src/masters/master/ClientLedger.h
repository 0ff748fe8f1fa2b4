#pragma once

#include "masters/checks/MasterHooks.h"

#include <QString>

namespace drav {

class Connection;
class MasterContext;

// The ledger account rules of the client master. Each save runs in one transaction (a savepoint inside
// the form's): the row, its sub-group and its opening-balance voucher land together or not at all.
HookAnswer checkClientOk(MasterContext &ctx, const MasterRecord &record);
HookAnswer checkClientEdit(MasterContext &ctx);
// The opening balance side: written back in capitals; only "D" or "C".
FieldAnswer checkClientOpeningSide(MasterContext &ctx, const QString &column, QString &value,
                                   const QString &arg);

// Replaces the ledger's opening-balance voucher through the account posting: the old "OP" voucher is
// removed with its effect on the balances, and for an amount above 0 a new one (dated 01/01/1900, under a
// new code) debits or credits the ledger against the ledger of the setting "sygnopbalac". Refused, with the
// removal's or the posting's messages and nothing changed, when the old voucher may not be removed or the
// new one is refused; done with what the numbering and the posting tell.
Outcome createClientOpeningVoucher(Connection &conn, const QString &code, double amount, const QString &side);

// Whether the ledger account's sub-group is a sale, sale-return, purchase or purchase-return one ("SALE",
// "SALERETU", "PURC", "PURCRETU", blind to case and blanks); false for a code with no account.
bool isTradeLedger(const QString &code, Connection *conn = nullptr);

} // namespace drav
