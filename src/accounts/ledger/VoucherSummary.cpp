/*
 * Summarises the vouchers of a date range in three steps of detail: per transaction code, per
 * voucher type of one code, and line by line. The two summaries read ordered rows and start a new
 * result row whenever the normalised group key changes, so their grouping and voucher counts rest
 * on the order set in the SQL. The line listing uses the same change test on the voucher code to
 * mark where a voucher begins. The date bounds come from one helper, so the same range covers the
 * same days in each query.
 */
#include "accounts/ledger/VoucherSummary.h"

#include "accounts/posting/PostingCommon.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/Recordset.h"
#include "core/format/NumberFormat.h"

namespace drav {

namespace {

// Gives the two values for "vdate >= ? and vdate < ?", in that order. The upper one is exclusive,
// and parameters for later placeholders must be appended after both.
QVariantList rangeParams(const VoucherRange &r)
{
    return {isoDateTime(QDateTime(r.from, QTime(0, 0))), isoDateTime(endOfDayBound(r.to))};
}

// The form in which codes are compared, so "v1 " and "V1" count as the same voucher.
QString key(const QVariant &v)
{
    return toText(v).trimmed().toUpper();
}

// The found flag tells a code that has no row from one whose stored name is blank; the returned
// text is empty in both cases.
QString tcName(Connection &c, const QString &tc, bool *found = nullptr)
{
    Recordset rs = Recordset::fromQuery(c, QStringLiteral("select name from TCMASTER where code = ?"), {tc});
    if (found) *found = !rs.isEmpty();
    return rs.isEmpty() ? QString() : toText(rs.value(0));
}

} // namespace

QList<VoucherCodeRow> summariseVoucherCodes(const VoucherRange &range, Connection *conn)
{
    Connection &c = connOrMain(conn);
    Recordset rs = Recordset::fromQuery(
        c,
        QStringLiteral(
            "select coalesce(tc,'') as tc, coalesce(vcode,'') as vcode, sum(amt) as amt from accounts "
            "where vdate >= ? and vdate < ? and drcr = 'D' group by coalesce(tc,''), coalesce(vcode,'') "
            "order by 1, 2"),
        rangeParams(range), {{QStringLiteral("amt"), ColumnKind::Amount}});
    QList<VoucherCodeRow> rows;
    QString groupKey, previous;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString tc = toText(rs.valueAt(i, 0));
        const QString k = tc.trimmed().toUpper();
        // The test for no rows is needed because a blank code has an empty key, equal to the
        // initial groupKey; without it the first group would get no row.
        if (rows.isEmpty() || k != groupKey) {
            VoucherCodeRow row;
            row.tc = tc;
            bool found = false;
            const QString name = tcName(c, tc.trimmed(), &found);
            row.printName = found ? name : tc;
            row.shownName = name.trimmed().isEmpty() ? tc : name;
            rows << row;
            groupKey = k;
            // Forgets the last voucher, so that a voucher code which also occurs under the next
            // transaction code is counted there again.
            previous.clear();
        }
        VoucherCodeRow &row = rows.last();
        const QString v = key(rs.valueAt(i, 1));
        // Rows of one voucher stand next to each other, so comparing with the previous key is
        // enough: V1, V1, V2 counts 2. A blank voucher code adds its amount but no voucher.
        if (!v.isEmpty() && v != previous) ++row.vouchers;
        previous = v;
        row.amount += toNumber(rs.valueAt(i, 2));
    }
    return rows;
}

bool hasVoucherTypes(const QString &tc, Connection *conn)
{
    Connection &c = connOrMain(conn);
    return !Recordset::fromQuery(c, QStringLiteral("select 1 from VCHRTYPE where TC = ?"), {tc.trimmed()})
                .isEmpty();
}

QString voucherTypeName(const QString &tc, const QString &typeCode, Connection *conn)
{
    Connection &c = connOrMain(conn);
    Recordset rs =
        Recordset::fromQuery(c, QStringLiteral("select name from VCHRTYPE where TC = ? and CODE = ?"),
                             {tc.trimmed(), typeCode.trimmed()});
    return rs.isEmpty() ? QString() : toText(rs.value(0));
}

QList<VoucherTypeRow> summariseVoucherTypes(const QString &tc, const VoucherRange &range, Connection *conn)
{
    Connection &c = connOrMain(conn);
    QVariantList params = rangeParams(range);
    params << tc.trimmed();
    // Sorting by the trimmed, upper-case type and voucher code matches key(), so differently
    // spelled forms arrive together and fall into one group.
    Recordset rs = Recordset::fromQuery(
        c,
        QStringLiteral(
            "select coalesce(vchrtype,'') as vchrtype, coalesce(vcode,'') as vcode, drcr, amt from "
            "accounts where vdate >= ? and vdate < ? and tc = ? "
            "order by upper(trim(coalesce(vchrtype,''))), upper(trim(coalesce(vcode,'')))"),
        params, {{QStringLiteral("amt"), ColumnKind::Amount}});
    QList<VoucherTypeRow> rows;
    QString groupKey, previous;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString k = key(rs.valueAt(i, 0));
        if (rows.isEmpty() || k != groupKey) {
            VoucherTypeRow row;
            // The row shows the type as spelled on the group's first line, and that spelling is
            // also used to look up the name.
            row.typeCode = toText(rs.valueAt(i, 0)).trimmed();
            row.tc = tc.trimmed();
            row.typeName = voucherTypeName(tc, row.typeCode, &c);
            rows << row;
            groupKey = k;
            previous.clear();
        }
        VoucherTypeRow &row = rows.last();
        const QString v = key(rs.valueAt(i, 1));
        if (!v.isEmpty() && v != previous) ++row.vouchers;
        previous = v;
        // The voucher was counted above whatever the side, but credit lines add no amount: a
        // voucher with 500 on each side gives one voucher and 500, not 1000.
        if (toText(rs.valueAt(i, 2)) == QLatin1String("D")) row.amount += toNumber(rs.valueAt(i, 3));
    }
    return rows;
}

QList<VoucherDetailLine> voucherDetails(const QString &tc, const QString &typeCode, const VoucherRange &range,
                                        Connection *conn)
{
    Connection &c = connOrMain(conn);
    QVariantList params = rangeParams(range);
    // The left join keeps lines whose ledger has no client row; their name comes back null, which
    // the party text below relies on.
    QString sql =
        QStringLiteral("select a.vdate, a.billno, a.vcode, a.tc, a.acode, a.drcr, a.amt, cl.name from "
                       "accounts a left join client cl on cl.code = a.acode "
                       "where a.vdate >= ? and a.vdate < ?");
    // The type condition and its parameter are added together and before those of the code, as the
    // parameters must follow the order of the placeholders.
    if (!typeCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" and a.vchrtype = ?");
        params << typeCode;
    }
    sql += QStringLiteral(" and a.tc = ? order by a.vdate, a.billno, a.vcode, a.drcr");
    params << tc;
    Recordset rs = Recordset::fromQuery(c, sql, params, {{QStringLiteral("amt"), ColumnKind::Amount}});
    QList<VoucherDetailLine> lines;
    QString current;
    VoucherDetailLine first;
    for (int i = 0; i < rs.recordCount(); ++i) {
        VoucherDetailLine l;
        const QString v = key(rs.valueAt(i, 2));
        // Only a change of voucher code starts a new voucher; another bill number under the same
        // code does not. The test for row 0 covers a first voucher whose code is blank and so
        // equals the initial current.
        if (i == 0 || v != current) {
            l.firstOfVoucher = true;
            l.date = toDateTime(rs.valueAt(i, 0));
            l.billNo = key(rs.valueAt(i, 1));
            l.vcode = v;
            l.tc = toText(rs.valueAt(i, 3));
            current = v;
            // Copied before party, side and amount are filled, so first holds just the voucher's
            // heading, from which its later lines take their keys.
            first = l;
        }
        const QString acode = toText(rs.valueAt(i, 4));
        const QString name = toText(rs.valueAt(i, 7));
        // A null name is replaced by the code, giving "A01(A01)", while a stored but blank name
        // stays blank, giving "(A01)".
        l.party = (name.trimmed().isEmpty() && rs.valueAt(i, 7).isNull() ? acode.trimmed() : name.trimmed()) +
                  QLatin1Char('(') + acode + QLatin1Char(')');
        l.drcr = key(rs.valueAt(i, 5));
        l.amount = toNumber(rs.valueAt(i, 6));
        l.keyBillNo = first.billNo;
        l.keyVcode = first.vcode;
        l.keyTc = toText(rs.valueAt(i, 3));
        lines << l;
    }
    return lines;
}

QString voucherDetailsCaption(const QString &tc, const QString &typeName, const VoucherRange &range,
                              Connection *conn)
{
    Connection &c = connOrMain(conn);
    bool found = false;
    QString name = tcName(c, tc.trimmed(), &found);
    // The code stands in only when it has no row; a row with a blank name leaves the name out of
    // the caption.
    if (!found) name = tc;
    QString cap = QStringLiteral("Summary of ") + name.trimmed() + QStringLiteral(" from ") +
                  fmtDate(range.from, QStringLiteral("dd/MMM/yyyy")) + QStringLiteral(" to ") +
                  fmtDate(range.to, QStringLiteral("dd/MMM/yyyy"));
    if (!typeName.trimmed().isEmpty()) cap += QStringLiteral(" of type ") + typeName;
    return cap;
}

} // namespace drav
