/*
 * Checks whether a bill may be cancelled on the hospital's side and, in a second call, zeroes its
 * rows there. canCancelInHosp only reads; cancelInHosp writes and repeats none of the lock,
 * discharge or matching checks, so a caller has to ask before it cancels. Both follow the same
 * item-details setting, which decides whether the transaction id takes part in picking the rows,
 * and both build their conditions from the same pair of text helpers.
 */
#include "billing/hospital/HospCancel.h"

#include "billing/hospital/HospitalLink.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/links/HospConn.h"
#include "core/numbering/TxCode.h"
#include "core/settings/CommonSettings.h"
#include "core/settings/SettingsStore.h"

#include <cmath>

namespace drav {

namespace {

// The hospital's tables compare text blind to case and to blanks round it, as its own database did.
QString sameText(const char *column)
{
    // This is the column side of a comparison; the value bound to the question mark has to come
    // from textKey, or a padded or lower-case value may miss its row.
    return QStringLiteral("UPPER(TRIM(%1)) = ?").arg(QLatin1String(column));
}
QString textKey(const QString &value)
{
    return value.trimmed().toUpper();
}

// "Allow to save item details in Zu": a pharmacy bill may have several hospital rows, found by its number.
bool itemDetailsInHosp()
{
    return itemDetailsInHospital();
}

Outcome refuse(const QString &text)
{
    return Outcome::refused(text, MsgIcon::Information);
}

// Not done, with its message, when the patient's hospital bill is open for editing or he has been discharged.
Outcome patientBillFree(Connection &h, const QString &patNo)
{
    SqlResult q = h.run(QStringLiteral("SELECT discharge, locked FROM bills WHERE ") + sameText("patno"),
                        {textKey(patNo)});
    // No hospital bill for this patient means there is no lock or discharge to respect, so the
    // cancellation may go on.
    if (!q.next()) return Outcome{true};
    const QString discharge = toText(q.value(0)).trimmed().toUpper();
    const QString locked = rtrim(toText(q.value(1)));
    q.finish();
    // The lock is tested before the discharge, so a bill with both reports the user who holds it.
    if (!locked.trimmed().isEmpty())
        return refuse(QStringLiteral("This bill is currently being Edited by User ") + locked +
                      QStringLiteral(". Hence Can not be Cancelled"));
    if (discharge == QLatin1String("Y"))
        return refuse(
            QStringLiteral("This Bill Can Not be Cancelled because the Patient with Registration No. ") +
            patNo + QStringLiteral(" has already been discharged."));
    return Outcome{true};
}

// Without item details exactly one hospital row stands for the bill: same amount (either sign) and number.
Outcome singleRowMatches(Connection &h, const QString &trid, const QString &patNo, const QString &billNo,
                         double billAmount)
{
    SqlResult q = h.run(QStringLiteral("SELECT amt, dravsno FROM billtr WHERE ") + sameText("trid") +
                            QStringLiteral(" AND ") + sameText("patno"),
                        {textKey(trid), textKey(patNo)});
    // Every row is counted but only the first one's values are kept; they are compared only when
    // the count turns out to be exactly one.
    int rows = 0;
    double amt = 0;
    QString dravsno;
    while (q.next()) {
        if (rows++ == 0) {
            amt = toNumber(q.value(0));
            dravsno = toText(q.value(1));
        }
    }
    if (rows == 0)
        return refuse(QStringLiteral("No Such Entry in Zu against the Registration No: ") + patNo +
                      QStringLiteral(" and Transaction ID: ") + trid +
                      QStringLiteral(". Hence Could Not be Cancelled"));
    if (rows > 1)
        return refuse(QStringLiteral("More than One Entry exists in Zu against the Transaction ID: ") + trid +
                      QStringLiteral(". Hence Could Not be Cancelled"));
    // Amounts compare to half a paisa: a stored 250.0 and a computed 249.9999999 are the same bill.
    if (amountsEqual(std::fabs(billAmount), std::fabs(amt)) && textKey(dravsno) == textKey(billNo))
        return Outcome{true};
    return refuse(
        QStringLiteral("Mismatch Between Bill Amount in Zu and Dravolin, Hence Could Not be Cancelled"));
}

Outcome billRowsInHosp(Connection &h, const QString &patNo, const QString &billNo)
{
    SqlResult q = h.run(QStringLiteral("SELECT COUNT(*) FROM billtr WHERE ") + sameText("patno") +
                            QStringLiteral(" AND ") + sameText("dravsno"),
                        {textKey(patNo), textKey(billNo)});
    // One row is enough, and no amount is compared here, because with item details the bill's
    // total is spread over several rows.
    if (q.next() && toNumber(q.value(0)) > 0) return Outcome{true};
    q.finish();
    return refuse(QStringLiteral("Bill Details not found in Zu. Hence cannot be cancelled"));
}

} // namespace

Outcome canCancelInHosp(const QString &trid, const QString &patNo, const QString &billNo, const QString &tc,
                        double billAmount)
{
    const std::optional<TxCode> code = txCodeFrom(tc);
    // An unreadable code leaves the optional empty, which differs from all three values, so it
    // ends here like any other kind of bill.
    if (code != TxCode::SaleReturn && code != TxCode::Sale && code != TxCode::SaleRefund) return {};
    if (!hospitalLinkOn()) return {};
    if (HospReach hosp = reachHospDb(); !hosp.open) return Outcome{false, std::move(hosp.why), std::nullopt};
    Connection &h = hospConn();
    // A blank registration number skips only the lock and discharge check; the search for the
    // bill's rows still follows.
    if (!patNo.trimmed().isEmpty())
        if (Outcome free = patientBillFree(h, patNo); !free.done) return free;
    if (!itemDetailsInHosp()) return singleRowMatches(h, trid, patNo, billNo, billAmount);
    return billRowsInHosp(h, patNo, billNo);
}

bool cancelInHosp(const QString &trid, const QString &patNo, const QString &billNo,
                  const ServiceChargeRecalc &recalc)
{
    // Both keys are required even with item details on, although the transaction id then takes no
    // part in the condition.
    if (trid.trimmed().isEmpty() || patNo.trimmed().isEmpty()) return false;
    Connection &h = hospConn();
    QString where = sameText("dravsno") + QStringLiteral(" AND ") + sameText("patno");
    // The values must stand in the order of the question marks: bill number, patient, then the
    // transaction id if it is added.
    QVariantList params{textKey(billNo), textKey(patNo)};
    if (!itemDetailsInHosp()) {
        where += QStringLiteral(" AND ") + sameText("trid");
        params << textKey(trid);
    }
    Transaction tx(h);
    // The rows stay in place with zero amounts, and this has to come before the recalculation,
    // which sums the patient's rows again.
    h.execute(QStringLiteral("UPDATE billtr SET QTY = 0, Rate = 0, Amt = 0 WHERE ") + where, params);
    if (recalc)
        recalc(patNo, h);
    else
        recalcServiceCharges(patNo, h);
    // A throw from the update or the recalculation skips this, and the transaction then undoes the
    // zeroed rows as it goes out of scope.
    tx.commit();
    return true;
}

} // namespace drav
