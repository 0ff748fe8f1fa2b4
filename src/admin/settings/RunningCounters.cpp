/*
 * Lists the document counters a user may set, reads the stored ones from ccounter, and checks and
 * writes a new value. checkCounterValue only reports doubts and writes nothing; setRunningCounter
 * stores what it is given without repeating the check. A caller that wants the doubts considered
 * must therefore ask for them first and pass on the upper-cased value the check returned.
 */
#include "admin/settings/RunningCounters.h"

#include "core/AppError.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/numbering/Counters.h"

#include <QRegularExpression>

namespace drav {

namespace {

// A counter value cut in two. The digits stay text so that leading zeros, and with them the width,
// survive.
struct Split {
    QString prefix;
    QString digits;
};

// Cuts off the last unbroken run of digits: "A12B0034" gives "A12B" and "0034". Without digits at
// the end, the whole trimmed value becomes the prefix and digits stays empty, which callers use as
// the sign that there is no number.
Split splitTail(const QString &value)
{
    // The first group is lazy, so the second takes the whole run of digits. A greedy one would
    // leave it only the last digit.
    static const QRegularExpression tail(QStringLiteral("^(.*?)(\\d+)$"));
    const auto m = tail.match(value.trimmed());
    if (!m.hasMatch()) return {value.trimmed(), {}};
    return {m.captured(1), m.captured(2)};
}

} // namespace

const QList<RunningCounter> &runningCounters()
{
    static const QList<RunningCounter> counters = {{"Option1", "Cash Bill", "CAS"},
                                                   {"Option2", "Credit Bill", "CRS"},
                                                   {"optcashsaleret", "Cash Sale Refund", "SRC"},
                                                   {"optcreditsaleret", "Credit Sale Refund", "SRR"},
                                                   {"optsalereturn", "Sale Return", "SRT"},
                                                   {"optcreditSaleReturn", "Credit Sale Return", "SRX"},
                                                   {"opypurchase", "Purchase", "PUR"},
                                                   {"optpurchaseret", "Purchase Return", "PRR"},
                                                   {"optpurchasechallan", "Purchase Challan", "PUC"},
                                                   {"OptPurchaseOrder", "Purchase Order", "PRO"},
                                                   {"optstay", "Stay Order", "STY"},
                                                   {"optpayrectno", "Payment Receipt No", "REC"}};
    return counters;
}

QList<StoredCounter> counterRows(Connection &conn)
{
    OpenOptions o;
    o.conn = &conn;
    Recordset rs = openRecordset(QStringLiteral("Select code, name, cvalue from ccounter"), {}, o);
    QList<StoredCounter> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append({rs.text(QStringLiteral("code")), rs.text(QStringLiteral("name")),
                    rs.text(QStringLiteral("cvalue"))});
    return out;
}

// With CAS000120 stored, typing "cas000099" returns "CAS000099" and one doubt, while CAS000120
// itself raises none because the next document takes the number after it.
CounterValueCheck checkCounterValue(Connection &conn, const QString &code, const QString &typed)
{
    CounterValueCheck c{typed.toUpper(), {}};
    const Split wanted = splitTail(c.value);
    if (wanted.digits.isEmpty()) {
        c.doubts << QStringLiteral("The value has no number at its end, so the next document cannot be "
                                   "numbered from it.");
        return c;
    }
    OpenOptions o;
    o.conn = &conn;
    const Recordset rs =
        openRecordset(QStringLiteral("select cvalue from ccounter where code = ?"), {code.trimmed()}, o);
    // A code without a row has given out nothing yet, so there is nothing to compare with.
    if (rs.isEmpty()) return c;
    const Split issued = splitTail(rs.text(QStringLiteral("cvalue")));
    // Comparing the digits as text gives the numeric order only because the widths are equal, and
    // it also holds for numbers too long for an integer. With another prefix or width the new
    // numbers read differently from the old ones, so no doubt is raised.
    if (issued.prefix.compare(wanted.prefix, Qt::CaseInsensitive) == 0 &&
        issued.digits.size() == wanted.digits.size() && wanted.digits < issued.digits)
        c.doubts << QStringLiteral("The counter has already given out ") +
                        rs.text(QStringLiteral("cvalue")).trimmed() +
                        QStringLiteral(": documents would get numbers that were issued before.");
    return c;
}

void setRunningCounter(Connection &conn, const QString &code, const QString &value)
{
    Transaction t(conn);
    // A refused change becomes an exception before the commit, so the caller cannot mistake it for
    // success.
    if (!setCounter(code.trimmed(), value, {}, true, &conn))
        throw AppError(ErrGeneral,
                       QStringLiteral("The counter ") + code.trimmed() + QStringLiteral(" was not changed"));
    t.commit();
}

} // namespace drav
