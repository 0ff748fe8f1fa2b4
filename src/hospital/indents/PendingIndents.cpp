/*
 * Works out what a patient's open indents still have to be billed and converts such lines for the
 * caller. Ordered quantities are gathered first, one entry per indent and item, then the billed
 * quantities are subtracted from them. Both passes meet through lineKey, so they must build their
 * keys the same way. Entries with nothing left are removed at the end.
 */
#include "hospital/indents/PendingIndents.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "hospital/indents/Indent.h"

#include <QHash>

namespace drav {

namespace {

// What is smaller than a thousandth of a unit is rounding, not stock to bill.
constexpr double kNothingLeft = 0.0005;

// Trimming and upper-casing let differently typed codes meet. The separator keeps "A1" with "2"
// apart from "A" with "12".
QString lineKey(const QString &indentNo, const QString &icode)
{
    return indentNo.trimmed().toUpper() + QLatin1Char('\x1f') + icode.trimmed().toUpper();
}

} // namespace

QList<PendingIndentLine> pendingIndentLines(const QString &patno, Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString pat = patno.trimmed();
    QList<PendingIndentLine> lines;
    if (pat.isEmpty()) return lines;
    // Maps a key to its position in `lines`; the positions hold because nothing is removed until
    // the billed quantities are subtracted.
    QHash<QString, qsizetype> at;
    {
        SqlResult q =
            c.run(QStringLiteral("SELECT ordertr.billno, ordertr.icode, ordertr.qty, orderm.odate, "
                                 "(SELECT MAX(item.name) FROM item WHERE item.code = ordertr.icode) "
                                 "FROM ordertr INNER JOIN orderm ON orderm.billno = ordertr.billno "
                                 "AND orderm.tc = ordertr.tc "
                                 "WHERE orderm.patno = ? AND orderm.tc = ? "
                                 "AND COALESCE(orderm.Indentcancel, 0) <> 1 "
                                 "ORDER BY ordertr.billno, ordertr.icode"),
                  {pat, QString::fromLatin1(kIndentTc)});
        while (q.next()) {
            const QString billno = toText(q.value(0)).trimmed();
            const QString icode = toText(q.value(1)).trimmed();
            const double qty = toNumber(q.value(2));
            const QString key = lineKey(billno, icode);
            // An item entered twice on one indent becomes one entry: 10 and 5 give 15 ordered and
            // 15 pending.
            if (const auto it = at.constFind(key); it != at.cend()) {
                lines[*it].orderQty += qty;
                lines[*it].pendingQty += qty;
                continue;
            }
            // The size before the append is the new entry's position, so this must precede
            // push_back.
            at.insert(key, lines.size());
            lines.push_back({billno, toDateTime(q.value(3)).date(), icode, toText(q.value(4)), qty, qty});
        }
    }
    if (lines.isEmpty()) return lines;
    {
        // Counts this patient's `SA` bill lines that carry an indent number: 20 ordered and 12
        // billed leave 8 pending.
        SqlResult q =
            c.run(QStringLiteral("SELECT billtr.indentno, billtr.icode, SUM(billtr.qty) FROM billtr "
                                 "INNER JOIN bill ON bill.billno = billtr.billno AND bill.tc = billtr.tc "
                                 "WHERE bill.patno = ? AND billtr.tc = 'SA' "
                                 "AND billtr.indentno IS NOT NULL "
                                 "GROUP BY billtr.indentno, billtr.icode"),
                  {pat});
        while (q.next()) {
            // Billed items that match no open indent line are ignored.
            const auto it = at.constFind(lineKey(toText(q.value(0)), toText(q.value(1))));
            if (it != at.cend()) lines[*it].pendingQty -= toNumber(q.value(2));
        }
    }
    // Also drops overbilled lines, whose pending quantity is negative. It shifts positions, so
    // `at` must not be used afterwards.
    lines.removeIf([](const PendingIndentLine &l) { return l.pendingQty <= kNothingLeft; });
    return lines;
}

// Carries the pending quantity, not the ordered one; the indent's date is left behind.
PendOrder toPendOrder(const PendingIndentLine &line)
{
    PendOrder o;
    o.icode = line.icode;
    o.iname = line.name;
    o.qty = line.pendingQty;
    o.indentNo = line.indentNo;
    return o;
}

// The keys are the names the receiver reads by, and `indentno` is all lower case unlike the
// member.
QVariantMap pendOrderAnswer(const PendOrder &order)
{
    return {{QStringLiteral("icode"), order.icode},
            {QStringLiteral("iname"), order.iname},
            {QStringLiteral("qty"), order.qty},
            {QStringLiteral("indentno"), order.indentNo}};
}

} // namespace drav
