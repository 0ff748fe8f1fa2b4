#pragma once

#include "accounts/statements/TradingAccount.h"

#include <QStringList>

namespace drav {

class Connection;

// A line of the balance sheet: an account group, or the net result or closing stock (no group).
struct BalanceSheetLine {
    QString label;
    double amount = 0; // never negative; the side tells which way
    QString group;
    QStringList codes; // with the interchange: the ledgers behind the debtors' or creditors' line
};

struct BalanceSheet {
    QList<BalanceSheetLine> assets;      // groups in debit, net loss, closing stock
    QList<BalanceSheetLine> liabilities; // groups in credit, net profit
    double assetTotal = 0;
    double liabilityTotal = 0;
    double net = 0; // the profit and loss account's result
};

// The balance sheet as on the end of the day: each group of the balance sheet's ledgers on the side of its
// balance, with the net result of the profit and loss account and the closing stock. With `interchange`
// the debtors' and creditors' lines take each ledger of the two groups on the side of its own balance.
BalanceSheet drawBalanceSheet(const StatementOptions &options, bool interchange, Connection *conn = nullptr);

// What must hold before a statement is drawn up: every posted super group known, no ledger without one, no
// posted line without its ledger. Each message names the ledgers concerned once; empty when all is well.
QString statementCheck(Connection *conn = nullptr);

} // namespace drav
