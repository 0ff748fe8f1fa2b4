#pragma once

#include "core/db/Dialect.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace drav {

class Connection;

// The filters a pick list adds to its query. The hide condition is program text; the speciality is bound.
struct PickFilters {
    QString hideNotInUse; // condition beginning with " and ", used while the box is ticked
    bool hideTicked = false;
    bool consultants = false;
    QString speciality; // "All" or blank: every speciality
    QString type;       // "Performing", "Referal" or anything else (all)
};

// The list's statement: the query, the filters, " order by ", the order expression and the direction.
SqlPart buildPickQuery(const QString &query, const QVariantList &params, const PickFilters &filters,
                       const QString &orderExpression, const QString &direction = {});

// The name of the ledger account of that code; nothing when there is no such account.
std::optional<QString> ledgerName(const QString &code, Connection *conn = nullptr);

// One transaction code of an account's voucher lines, with its caption (its name, or the code without one).
struct TcEntry {
    QString code;
    QString caption;
};
QList<TcEntry> tcCodesOf(const QString &acode, Connection *conn = nullptr);

// The grid search's test: the typed text anywhere in the cell ignoring case, or both read as equal numbers
// other than 0.
bool cellMatches(const QString &cell, const QString &typed);

// The short list's test of a cell: as many characters from its start as the value has, in capitals, compared
// as text with the value in capitals by "=", "<", "<=", ">" or ">="; any other operator matches nothing.
bool shortListMatches(const QString &cell, const QString &op, const QString &value);

} // namespace drav
