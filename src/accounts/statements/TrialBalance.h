#pragma once

#include "accounts/posting/PostingCommon.h"
#include "core/Outcome.h"
#include "core/formstate/ColumnReportSender.h"
#include "core/util/UserLevel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// One line of a balance list: a ledger (trial balance) or an account group (group trial). The balance sits
// in Debit when positive, its size in Credit otherwise; both are rounded to the two places shown.
struct BalanceLine {
    QString code;
    QString name;
    QString grp; // the ledger's group, or the group's parent group
    double debit = 0;
    double credit = 0;
};

struct BalanceList {
    QList<BalanceLine> lines;
    double debitTotal = 0;
    double creditTotal = 0;

    // Debit total less Credit total.
    double net() const { return debitTotal - creditTotal; }
    // The two sides differ by half a paisa or more.
    bool showsNet() const;
};

enum class BalanceOrder { Code, Name, Group, Balance };

struct TrialQuery {
    QDate asOn;            // invalid: every voucher line
    bool showZero = false; // list ledgers (groups) whose balance is zero too
    QString grp;           // ledgers of this group; in the group trial the groups under this parent
    QString sgrp;          // ledgers of this super group (trial balance only)
    QStringList codes;     // only these ledgers when not empty (trial balance only)
    RowFilter filter;      // a further condition on the voucher lines
    BalanceOrder order = BalanceOrder::Name;
    bool descending = false;
};

// Every ledger's closing balance up to the end of the as-on day, in one grouped pass over the lines.
BalanceList trialBalance(const TrialQuery &query, Connection *conn = nullptr);
// Every account group's balance (its ledgers' lines) up to the end of the as-on day. The parent filter
// (`grp`) and the zero filter both hold whatever the date.
BalanceList groupTrial(const TrialQuery &query, Connection *conn = nullptr);

// Sums the lines' two columns into the totals.
void sumBalanceList(BalanceList &list);

// The latest voucher date; invalid when there is no voucher.
QDate lastVoucherDate(Connection *conn = nullptr);

// The printed trial balance: "Account", "Name", "Debit", "Credit", "Group" over the lines in their order,
// titled `header` followed by the date (or "  Trial Balance As On " and the date when `header` is blank),
// with an empty line and "Net: " padded to 60 and the Credit total less the Debit total when the totals
// differ. The rows are kept in memory: no table is left behind.
ColumnReport trialBalanceReport(const BalanceList &list, const QString &header, const QDate &asOn);

// The group trial as text lines: a title, the column heads, one line per group with the Debit amount in
// characters 38-54 and the Credit amount in 56-72, a rule and the totals in the same places.
QStringList groupTrialLines(const BalanceList &list, const QDate &asOn);

// The opening-balance vouchers are rebuilt only at a manager's explicit command: the level is checked
// here again (a failure otherwise), and the rebuild runs in one transaction (all vouchers posted again, or
// none changed). Done with what the rebuild tells, or refused with its messages.
bool mayRebuildOpenings(UserLevel userLevel);
Outcome rebuildOpeningBalances(const QString &ledgerTable = QStringLiteral("CLIENT"),
                               Connection *conn = nullptr);

} // namespace drav
