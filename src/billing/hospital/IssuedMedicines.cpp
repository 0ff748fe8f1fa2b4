/*
 * Lists what a patient has received by item and batch, in two passes. One grouped query gives the
 * balance of each batch; then a second query is run for each listed batch to fetch the figures of
 * its sales. The patient key, by registration or by patient code, is chosen once and used by both
 * passes, and batches with no sale keep their default figures.
 */
#include "billing/hospital/IssuedMedicines.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/BoundText.h"
#include "core/db/Connection.h"
#include "stock/StockSign.h"

namespace drav {

QList<IssuedMedicine> issuedMedicines(const IssuedMedicinesKey &key, Connection *conn)
{
    Connection &c = connOrMain(conn);
    // One of two fixed column names goes into the SQL text; the patient's own value is bound.
    const QString patientColumn =
        key.admitted ? QStringLiteral("bill.patno") : QStringLiteral("bill.patientcode");
    // Must be chosen by the same flag as the column, or a patient code would be compared with
    // registration numbers.
    const QString patient = key.admitted ? key.patNo : key.patientCode;
    // The balance: issues count up, returns down; the bill being entered is not counted. A new bill's empty
    // number is bound as '': Null would leave out every row of its kind.
    SqlResult q =
        c.run(QStringLiteral(
                  "SELECT billtr.icode, (SELECT MAX(item.name) FROM item WHERE item.code = billtr.icode), "
                  "billtr.codefld1, SUM(-1 * billtr.qty * ") +
                  stockSignSql({}, QStringLiteral("billtr")) +
                  QStringLiteral(
                      ") FROM billtr INNER JOIN bill ON bill.billno = billtr.billno AND bill.tc = billtr.tc "
                      "WHERE ") +
                  patientColumn +
                  QStringLiteral(" = ? AND NOT (billtr.billno = ? AND billtr.tc = ?) "
                                 "GROUP BY billtr.icode, billtr.codefld1"),
              {patient, blankAsText(rtrim(key.billNo)), txCodeText(key.tc)});
    QList<IssuedMedicine> list;
    while (q.next()) {
        IssuedMedicine m;
        m.icode = toText(q.value(0));
        m.name = toText(q.value(1));
        m.batch = toText(q.value(2));
        m.balance = toNumber(q.value(3));
        list.append(m);
    }
    // The figures of the patient's sales of each batch; a blank key takes every patient's.
    const bool anyPatient = patient.trimmed().isEmpty();
    // The highest values are taken separately, so rate and expiry may come from different sales:
    // 12 expiring in May and 10 expiring in June give 12 and June.
    const QString sales =
        QStringLiteral("SELECT MAX(billtr.rate), MAX(billtr.expdt), MAX(billtr.discp), MAX(billtr.taxp), "
                       "COUNT(*), MAX(billtr.rpack), MAX(billtr.packing) FROM billtr LEFT OUTER JOIN bill ON "
                       "bill.billno = billtr.billno AND "
                       "bill.tc = billtr.tc WHERE billtr.icode = ? AND COALESCE(billtr.codefld1, '') = ? AND "
                       "bill.tc = 'SA'") +
        (anyPatient ? QString() : QStringLiteral(" AND ") + patientColumn + QStringLiteral(" = ?"));
    for (IssuedMedicine &m : list) {
        // The order follows the marks in the text: item, batch, then the patient only when that
        // condition was added. A missing batch is bound as '' to meet the COALESCE.
        QVariantList params{m.icode, blankAsText(m.batch)};
        if (!anyPatient) params << patient;
        SqlResult s = c.run(sales, params);
        // An aggregate without GROUP BY gives a row even when nothing matches, so the count, not
        // the row, tells whether there was a sale.
        if (!s.next() || toNumber(s.value(4)) == 0) continue;
        m.sold = true;
        m.rate = toNumber(s.value(0));
        const QDateTime expiry = toDateTime(s.value(1), QDateTime());
        // A stored 01/01/1900 means no expiry.
        if (expiry.isValid() && expiry.date() >= QDate(1900, 1, 2)) m.expiry = expiry.date();
        m.discp = toNumber(s.value(2));
        m.taxp = toNumber(s.value(3));
        m.rpack = toNumber(s.value(5));
        m.packing = toNumber(s.value(6));
    }
    return list;
}

} // namespace drav
