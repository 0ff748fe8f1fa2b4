#pragma once

#include "accounts/books/AnalysisReports.h"

namespace drav {

class Connection;

// The ledger details of marked ledgers, made from the printed ledger account's rows.
ColumnReport makeLedgerDetails(const LedgerDetailsRequest &request, Connection *conn = nullptr);

} // namespace drav
