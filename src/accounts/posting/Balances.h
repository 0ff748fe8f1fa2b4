#pragma once

#include "accounts/posting/PostingCommon.h"
#include "core/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// Every balance is debits minus credits. "Up to a date" takes every line of that day, whatever its time.

// The ledger's balance up to the end of the day, or with exact time up to the end of the given minute.
double getLedgerBal(const QString &acode, const QDateTime &date, bool exactTime = false,
                    const RowFilter &filter = {}, Connection *conn = nullptr);
double getSgrpBal(const QString &sgrp, const QDateTime &date, Connection *conn = nullptr);
// The balance of the ledgers whose master group is the group.
double getGrpBal(const QString &grp, const QDateTime &date, const RowFilter &filter = {},
                 Connection *conn = nullptr);
// Debtors' total ("DEBTOR", positive) or creditors' total ("CREDITOR", negative) over the lines of groups
// DEBTOR and CREDITOR, each ledger on the side of its balance; the codes of that side are appended.
double getDebtCredBal(const QString &kind, const QDateTime &date, QStringList *codes = nullptr,
                      Connection *conn = nullptr);
// The closing balance (`closbal`) of every ledger with lines up to the date, with `acode`, `name`, `GRP`.
// The order column is "NAME", "ACODE" or "GRP" and the direction "ASC" or "DESC"; others are refused.
Recordset closingBalSql(const QDateTime &date, bool includeZero, const QString &grp, const QString &sgrp,
                        QString &orderColumn, const QString &direction, const QStringList &codeList = {},
                        const RowFilter &filter = {}, Connection *conn = nullptr);
double getClientCredit(const QString &acode, const QDateTime &date, Connection *conn = nullptr);
// The balance of the ledger's lines of one reference, whatever their date.
double getRefnoSum(const QString &acode, const QString &refno, Connection *conn = nullptr);

// True for "SA", "PU", "SR", "PR", "CG" and "CS" exactly.
bool isBillTc(const QString &tc);

} // namespace drav
