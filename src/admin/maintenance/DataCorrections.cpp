/*
 * Repairs and looks up data around the bills, in free functions that share no state and work on
 * the connection they are given. Filling in patient codes takes three of them in turn:
 * billPatientNumbers gathers the numbers, hospitalPatientCodes finds their codes in the hospital's
 * database, and writePatientCodes stores them on the bills. The two functions that write each do
 * so in a single transaction; the others only read.
 */
#include "admin/maintenance/DataCorrections.h"

#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/Dialect.h"
#include "core/schema/Schema.h"

#include <QPair>
#include <QSet>

namespace drav {

namespace {

// Bound lists stay well below either database's limit of parameters.
constexpr int kChunk = 500;

} // namespace

int raisePricesForTax(Connection &conn, const QDate &from, const QDate &to)
{
    registerSchema();
    const Dialect &d = conn.dialect();
    const SqlPart days = d.dayRange(d.quoteIdent(QStringLiteral("date")), from, to);
    Transaction tx(conn);
    QList<QPair<QString, QString>> bills;
    {
        // The bills are read to the end and the query closed before the loop below writes through
        // the same connection.
        SqlResult q = conn.run(QStringLiteral("SELECT billno, tc FROM bill WHERE tc = 'PU' AND %1 "
                                              "ORDER BY %2, billno")
                                   .arg(days.sql, d.quoteIdent(QStringLiteral("date"))),
                               days.params);
        while (q.next())
            bills.append({q.value(0).toString(), q.value(1).toString()});
    }
    // max() makes this yield exactly one value: NULL when no item matches, which the IS NOT NULL
    // below turns into a row left alone. With a tax of 12, an MRP of 50 becomes 50 * 112 / 100 =
    // 56.
    const QString tax = QStringLiteral("(SELECT max(taxp) FROM item WHERE item.code = billtr.icode)");
    for (const auto &[billNo, tc] : bills) {
        // Must come before the update, or the history would hold the raised prices.
        copyBilltrToHistory(conn, billNo, tc);
        conn.execute(QStringLiteral("UPDATE billtr SET MRP = MRP * (100 + %1) / 100, "
                                    "RPACK = RPACK * (100 + %1) / 100 "
                                    "WHERE billno = ? AND tc = ? AND %1 IS NOT NULL")
                         .arg(tax),
                     {billNo, tc});
    }
    tx.commit();
    // Counts the bills gone through, including one whose rows all lacked a tax.
    return int(bills.size());
}

QStringList billPatientNumbers(Connection &conn)
{
    SqlResult q =
        conn.run(QStringLiteral("SELECT DISTINCT patno FROM bill WHERE tc IN ('SA', 'SR', 'ST') AND "
                                "%1 > 0 AND %2 > 0 ORDER BY patno")
                     .arg(conn.dialect().lenTrim(QStringLiteral("patno")),
                          conn.dialect().lenTrim(QStringLiteral("billno"))));
    QStringList out;
    // DISTINCT compares the stored text, so "12" and " 12" come back as two rows; trimmed they are
    // one number and are listed once, at the first place.
    QSet<QString> seen;
    while (q.next()) {
        const QString patno = toText(q.value(0)).trimmed();
        if (!seen.contains(patno)) {
            seen.insert(patno);
            out << patno;
        }
    }
    return out;
}

QList<PatientCode> hospitalPatientCodes(Connection &hosp, const QStringList &patientNumbers)
{
    QList<PatientCode> out;
    // 1200 numbers make three queries, of 500, 500 and 200; an empty list makes none.
    for (qsizetype at = 0; at < patientNumbers.size(); at += kChunk) {
        const SqlPart in = hosp.dialect().inList(QStringLiteral("patno"), patientNumbers.mid(at, kChunk));
        SqlResult q =
            hosp.run(QStringLiteral("SELECT pcode, patno FROM bills WHERE %1").arg(in.sql), in.params);
        while (q.next()) {
            const QString patno = toText(q.value(1));
            if (!patno.trimmed().isEmpty()) out.append({toText(q.value(0)), patno});
        }
    }
    return out;
}

int writePatientCodes(Connection &conn, const QList<PatientCode> &codes)
{
    int written = 0;
    Transaction tx(conn);
    // Updates run in list order, so where a number is listed with two codes the later one stays.
    for (const PatientCode &c : codes) {
        if (c.pcode.trimmed().isEmpty() || c.patno.trimmed().isEmpty()) continue;
        written += conn.execute(QStringLiteral("UPDATE bill SET patientcode = ? WHERE patno = ?"),
                                {c.pcode, c.patno});
    }
    tx.commit();
    return written;
}

QStringList oddItemCodes(Connection &conn)
{
    static const QList<QPair<QChar, QChar>> marks = {
        {QChar(0), QLatin1Char('*')}, {QChar(0xa0), QLatin1Char('#')}, {QChar(0xff), QLatin1Char('@')}};
    SqlResult q = conn.run(QStringLiteral("SELECT icode FROM billtr"));
    QStringList out;
    while (q.next()) {
        const QString code = toText(q.value(0));
        // Each mark is put into a fresh copy, so a code with both a NUL and a no-break space gives
        // two entries, each showing one of them. Rows are not made distinct: a code on three rows
        // is listed three times.
        for (const auto &[odd, mark] : marks)
            if (code.contains(odd)) out << QString(code).replace(odd, mark);
    }
    return out;
}

QList<QPair<QString, QString>> storeGroups(Connection &hosp, const QStringList &codes)
{
    QList<QPair<QString, QString>> out;
    // Returns before an IN list with nothing in it would be built.
    if (codes.isEmpty()) return out;
    const SqlPart in = hosp.dialect().inList(QStringLiteral("code"), codes);
    SqlResult q = hosp.run(QStringLiteral("SELECT code, name FROM igroup WHERE %1").arg(in.sql), in.params);
    while (q.next())
        out.append({toText(q.value(0)), toText(q.value(1))});
    return out;
}

} // namespace drav
