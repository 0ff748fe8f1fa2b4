#include "core/db/RecordsetSearch.h"

#include "core/Utility.h"
#include "core/db/Recordset.h"

#include <cmath>

namespace drav {

namespace {

int roundHalfEven(double v)
{
    return int(std::nearbyint(v));
}

} // namespace

bool findInRs(const QString &field, QString &typed, int &count, Recordset &rs, const QString &order)
{
    rs.moveFirst();
    if (rs.isEmpty()) return false;
    typed = typed.toLower();
    const bool asc = order.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0;
    const int col = rs.fieldIndex(field);
    auto key = [&]() {
        return toText(col >= 0 ? rs.value(col) : rs.value(field)).toLower().left(typed.size());
    };
    auto matches = [&]() { return key() == typed; };
    auto moveTo = [&](int p) {
        rs.setAbsolutePosition(p < 1 ? 1 : p);
        return !(rs.bof() || rs.eof());
    };
    // Whether the matching record at p is the first (ascending) or last (descending) of its run.
    auto endOfRun = [&](int p) {
        const int neighbour = asc ? p - 1 : p + 1;
        if (neighbour < 1 || neighbour > rs.recordCount()) {
            moveTo(p);
            return true;
        }
        moveTo(neighbour);
        const bool alsoMatches = matches();
        moveTo(p);
        return !alsoMatches;
    };

    int low = 1;
    int high = roundHalfEven(count);
    int p = roundHalfEven(count / 2.0) + 1;
    if (!moveTo(p)) return false;
    for (int round = 1;; ++round) {
        if (matches() && endOfRun(p)) {
            count = p;
            return true;
        }
        if (round > 20) {
            count = p;
            return matches();
        }
        const QString k = key();
        const bool back = asc ? k >= typed : k < typed;
        const int old = p;
        if (back) {
            high = p;
            int step = int(std::floor((p - low) / 2.0));
            p -= step == 0 ? 1 : step;
        } else {
            low = p;
            int step = int(std::floor((high - p) / 2.0));
            p += step == 0 ? 1 : step;
        }
        // A probe past the last record ends the search there; one before the first stands on the first
        // record (a prefix that sorts before every value leaves the list at its top).
        if (p > rs.recordCount()) {
            rs.setAbsolutePosition(p);
            return false;
        }
        moveTo(p);
        if (p == old || low > high) {
            if (matches() && endOfRun(p)) {
                count = p;
                return true;
            }
            return false;
        }
    }
}

bool findInRs2(const QString &field, QString &typed, int &count, Recordset &rs, const QString &order)
{
    return findInRs(field, typed, count, rs, order);
}

} // namespace drav
