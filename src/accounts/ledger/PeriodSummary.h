#pragma once

#include "accounts/ledger/LedgerLines.h"

#include <QDate>
#include <QList>
#include <QString>

namespace drav {

// How the daily-and-monthly ledger groups the entries.
enum class PeriodKind { Monthly, Daily, Weekly };

// One line of the daily, weekly or monthly ledger.
struct PeriodRow {
    QString label; // "January 2019", "15 January 2019", "8-14 January 2019"
    double opening = 0;
    double debit = 0;
    double credit = 0;
    double closing = 0;
    QDate first; // the period the line's drill-down opens
    QDate last;
};

// The English name of a month (1-12); empty for any other number.
QString englishMonthName(int month);

// Groups the entries, in their order, into consecutive lines of one month, one day or one week of a month
// (days 1-7, 8-14, 15-21 and 22 to the month's end). The first line opens with `opening`; each line's closing
// opens the next. Every entry counts its own amount: a debit when its side is "D", else a credit. Entries
// without a date are counted in the line of the entries around them.
QList<PeriodRow> summarisePeriods(const QList<LedgerEntry> &entries, double opening, PeriodKind kind);

// The caption of the window for the kind.
QString periodTitle(PeriodKind kind);

} // namespace drav
