#pragma once

#include "accounts/posting/PostingCommon.h"
#include "core/Outcome.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <QString>

namespace drav {

class Connection;

// Recomputes, in one transaction, each ledger's super group from its group, its closing balance from its
// postings and the group columns of every posting from its ledger; lists postings whose ledger is missing.
// With `billNames` every bill takes the name of its ledger. Item stock balances are the stock posting's.
// Done, with the messages for the form: every posting side that is neither debit nor credit, then the
// ledgers that are missing.
Outcome updLedgerBalances(const QString &ledgerTable = QStringLiteral("CLIENT"), bool billNames = true,
                          Connection *conn = nullptr);

// Posts every opening-balance voucher again (transaction code "OP", 01/01/1900, against the difference
// account of "sygnopbalac") from each ledger's opening balance, then runs updLedgerBalances; one transaction.
// Done, with what the postings and updLedgerBalances tell; a refusal (a locked ledger's opening voucher, a
// missing difference account, a refused posting) throws a Refusal with nothing changed, so a caller's larger
// transaction stops with it.
Outcome refreshOpBalances(const QString &ledgerTable = QStringLiteral("CLIENT"), bool billNames = true,
                          Connection *conn = nullptr);
// The same opening vouchers, with each ledger's balance then set from its postings and nothing else
// changed: the groups, sub-groups and bill names stay as they are (a year closing's copied ledgers).
Outcome postOpeningBalances(const QString &ledgerTable, Connection *conn);

// The balance of every account group up to the date, filtered (zero balances hidden unless asked; only the
// groups under `groupCode` when given) and ordered by the order columns ("code", "name", "grp", "balance")
// and suffix ("ASC" or "DESC").
Recordset fillGroupTrial(const QString &groupCode, const QDateTime &asOn, bool showZero,
                         const QString &orderColumns, const QString &orderSuffix,
                         const RowFilter &filter = {}, Connection *conn = nullptr);

} // namespace drav
