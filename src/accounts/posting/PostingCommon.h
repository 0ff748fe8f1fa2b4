#pragma once

#include "core/Outcome.h"
#include "core/db/Dialect.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace drav {

class Connection;

// "D" gives 1, "C" -1 (trimmed, any case); anything else gives 0, and undefinedSide tells it.
int getDrCrSign(const QVariant &value);
// The message for a side that is neither "D" nor "C": "drcr <value> not defined ".
Notice undefinedSide(const QVariant &value);

// One condition of a caller's filter on a table: column (checked against the schema registry), operator
// ("=", "<>", "<", ">", "<=", ">=", "LIKE", "IN", "NOT IN", "IS NULL", "IS NOT NULL") and bound values.
struct FilterTerm {
    QString column;
    QString op;
    QVariantList values;
};
using RowFilter = QList<FilterTerm>;

// The filter as SQL over the table (columns qualified by `alias` when given), each term joined with " and ";
// empty when the filter is empty. Throws AppError 1122 for an unknown column or operator.
SqlPart filterSql(const Connection &conn, const QString &table, const RowFilter &filter,
                  const QString &alias = {});

// The `accounts` rows of one document: by bill number and transaction code when the bill number is not
// blank, else by voucher code (and by transaction code too when `withTc` and it is not blank).
SqlPart documentRows(const QString &billNo, const QString &tc, const QString &vcode, bool withTc);

// The signed effect of an `accounts` row on its ledger: debit positive, credit negative, other sides 0.
QString signedAmtSql();
// An `accounts` row's amount as the trial and group balances add it: credit negative, every other side
// positive; `table` qualifies the columns when given. Negated rather than multiplied by a sign: SQLite sums
// a year's lines a fifth faster so.
QString creditNegatedAmtSql(const QString &table = {});

// The books' lock: every change of ledger balances (a posting, its removal) takes it first and holds it to
// the end of the transaction. One lock for all ledgers: a transaction that posts many documents (year
// closing, imports) holds one lock, not one per document, and two saves that post to the same ledgers in
// different orders never wait on each other crosswise. It comes last in the lock order (numbers, the bill,
// stock, then the books), so nothing else is locked after it. PostgreSQL only (SQLite's write transaction
// already serialises writers); must be called inside a transaction.
void lockBooks(Connection &conn);
// The books' lock's key: a two-number one of its own ("BOOK", 1), which never meets the one-number locks of
// the series.
constexpr int kBooksLockClass = 0x424F4F4B;

// Moves a ledger's balance by a signed amount in one statement, so two PCs never lose each other's change.
// Returns the rows changed (0 when the ledger does not exist).
int adjustLedgerBalance(Connection &conn, const QString &ledgerTable, const QString &code, double delta);

// The signed effect of the selected `accounts` rows on each ledger (rounded to 3 decimals), one entry per
// ledger code; empty when no row is selected.
struct LedgerEffect {
    QString acode;
    double effect = 0;
};
QList<LedgerEffect> postingEffects(Connection &conn, const SqlPart &rows);

// Undoes the effect of the selected `accounts` rows on their ledgers' balances and deletes the rows; returns
// the ledger codes of rows whose ledger does not exist.
QStringList removePostings(Connection &conn, const QString &ledgerTable, const SqlPart &rows);

// The end of the day holding `date`: the next day at 00:00, the bound of a half-open range.
QDateTime endOfDayBound(const QDate &date);

// A date for messages: "dd/MM/yyyy".
QString shortDate(const QDateTime &dt);

} // namespace drav
