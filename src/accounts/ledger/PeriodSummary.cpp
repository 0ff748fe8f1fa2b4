/*
 * Folds ledger entries into rows of one month, day or week of a month in a single pass, carrying
 * the running balance from row to row. Each dated entry is reduced to a Key; while the key stays
 * the same the amounts go into the open row, and a new key closes that row and starts the next.
 * Closing works out the balance and turns the key back into a label and a date range. Entries are
 * not sorted here, so a period that comes up again after another gets a second row.
 */
#include "accounts/ledger/PeriodSummary.h"

namespace drav {

namespace {

// Day 14 gives 2 and day 15 gives 3; days 29 to 31 stay in week 4, so a month has no fifth week.
int weekOf(int day)
{
    return day <= 7 ? 1 : day <= 14 ? 2 : day <= 21 ? 3 : 4;
}

struct Key {
    int year = 0;
    int month = 0;
    int part = 0; // the day, or the week of the month, or 0 for a whole month

    bool operator==(const Key &o) const { return year == o.year && month == o.month && part == o.part; }
};

Key keyOf(const QDate &d, PeriodKind kind)
{
    switch (kind) {
    case PeriodKind::Monthly:
        return {d.year(), d.month(), 0};
    case PeriodKind::Daily:
        return {d.year(), d.month(), d.day()};
    case PeriodKind::Weekly:
        return {d.year(), d.month(), weekOf(d.day())};
    }
    return {};
}

void describe(PeriodRow &row, const Key &k, PeriodKind kind)
{
    const QString monthYear = englishMonthName(k.month) + QLatin1Char(' ') + QString::number(k.year);
    const QDate monthStart(k.year, k.month, 1);
    switch (kind) {
    case PeriodKind::Monthly:
        row.label = monthYear;
        row.first = monthStart;
        row.last = monthStart.addMonths(1).addDays(-1);
        break;
    case PeriodKind::Daily:
        row.label =
            QString::number(k.part).rightJustified(2, QLatin1Char('0')) + QLatin1Char(' ') + monthYear;
        row.first = row.last = QDate(k.year, k.month, k.part);
        break;
    case PeriodKind::Weekly: {
        // Part 2 picks "8-14 " and starts on day 1 + 7 * 1 = 8. Part 4 keeps the text "22-31 " in
        // a short month too, while its last date is the month's real end.
        static const char *const labels[] = {"1-7 ", "8-14 ", "15-21 ", "22-31 "};
        row.label = QString::fromLatin1(labels[k.part - 1]) + monthYear;
        row.first = QDate(k.year, k.month, 1 + 7 * (k.part - 1));
        row.last = k.part < 4 ? row.first.addDays(6) : monthStart.addMonths(1).addDays(-1);
        break;
    }
    }
}

} // namespace

QString englishMonthName(int month)
{
    static const char *const names[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QList<PeriodRow> summarisePeriods(const QList<LedgerEntry> &entries, double opening, PeriodKind kind)
{
    QList<PeriodRow> rows;
    double running = opening;
    bool open = false;
    Key current;
    PeriodRow row;
    // Sets running before the next row opens, as that row starts from it: an opening of 100 with
    // debits of 50 and credits of 30 closes at 120, and the next row opens at 120.
    auto close = [&] {
        row.closing = row.opening + row.debit - row.credit;
        describe(row, current, kind);
        running = row.closing;
        rows << row;
        open = false;
    };
    for (const LedgerEntry &e : entries) {
        if (e.vdate.isValid()) {
            const Key k = keyOf(e.vdate.date(), kind);
            if (open && !(k == current)) close();
            if (!open) {
                row = PeriodRow{};
                row.opening = running;
                current = k;
                open = true;
            }
        } else if (!open) {
            // An entry without a date before any dated one joins the first period.
            row = PeriodRow{};
            row.opening = running;
            open = true;
        }
        if (e.drcr == QLatin1String("D"))
            row.debit += e.amt;
        else
            row.credit += e.amt;
    }
    if (open) {
        // Year 0 means that no dated entry was taken, so the row is filed under the period holding
        // 1 January 1900.
        if (current.year == 0) current = keyOf(QDate(1900, 1, 1), kind);
        close();
    }
    return rows;
}

QString periodTitle(PeriodKind kind)
{
    switch (kind) {
    case PeriodKind::Monthly:
        return QStringLiteral("Monthly Ledger");
    case PeriodKind::Daily:
        return QStringLiteral("Daily Ledger");
    case PeriodKind::Weekly:
        return QStringLiteral("Weekly Ledger");
    }
    return {};
}

} // namespace drav
