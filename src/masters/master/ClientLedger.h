#pragma once

#include <QString>

namespace drav {

class Connection;
class MasterContext;

// The ledger account rules of the client master.
QString chkOKCLIENT(MasterContext &ctx);
QString chkDELCLIENT(MasterContext &ctx);

// Replaces the ledger's opening-balance voucher ("OP", dated 01/01/1900): the old lines go, and for an
// amount above 0 two lines are written, the ledger's and the contra ledger's (setting sygnopbalac). Written
// here until the account posting is available to call; runs in the caller's transaction.
void createopbalvoucherclient(Connection &conn, const QString &code, double amount, const QString &side);

} // namespace drav
