/*
 * Copies patient names held by the hospital onto the bills of a range of registration numbers.
 * Bills are read and updated on `main`, while `hosp` is only asked for names. updatePatientNames
 * walks the bills in patno order and calls hospitalPatientName when the number changes.
 */
#include "hospital/panels/PatientNameUpdate.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/settings/SettingsStore.h"

namespace drav {

QString hospitalPatientName(Connection &hosp, const QString &patNo)
{
    // The left join keeps a visit whose patient row is missing; its name is then null.
    Recordset rs =
        openRecordset(QStringLiteral("SELECT patient.name AS name FROM bills LEFT OUTER JOIN patient ON "
                                     "bills.pcode = patient.code WHERE bills.patno = ?"),
                      {patNo}, {.conn = &hosp});
    if (rs.isEmpty()) return {};
    rs.moveFirst();
    return toText(rs.value(QStringLiteral("name")));
}

NameUpdateResult updatePatientNames(Connection &main, Connection &hosp, const QString &from,
                                    const QString &to)
{
    if (!chkManager()) throw AppError(ErrGeneral, managerOnlyText());
    if (from.trimmed().isEmpty())
        throw AppError(ErrGeneral, QStringLiteral("Please fill Registration No from "));
    if (to.trimmed().isEmpty()) throw AppError(ErrGeneral, QStringLiteral("Please fill Registration No to "));
    // TRIM and COALESCE make a null trid and one of spaces count alike as blank. The order by
    // patno brings the bills of one number together, which the single lookup per number depends
    // on.
    Recordset rs = openRecordset(
        QStringLiteral("SELECT patno, billno, tc, partyname FROM bill WHERE patno >= ? AND patno <= ? AND "
                       "LENGTH(TRIM(COALESCE(trid, ''))) > 0 ORDER BY patno, tc, billno"),
        {from, to}, {.conn = &main});
    NameUpdateResult out;
    Transaction tx(main);
    QString runKey;
    QString name;
    // Forces the lookup for the first bill even if its key is empty, as runKey is at the start.
    bool started = false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString patNo = toText(rs.value(QStringLiteral("patno")));
        // Neighbouring numbers that differ only in case or outer spaces, such as "a12" and "A12 ",
        // share one lookup.
        const QString key = patNo.trimmed().toUpper();
        if (!started || key != runKey) {
            started = true;
            runKey = key;
            name = hospitalPatientName(hosp, patNo.trimmed());
            ++out.lookups;
        }
        const QString stored = toText(rs.value(QStringLiteral("partyname"))).trimmed();
        // An empty name also stands for a number the hospital does not know; the bill then keeps
        // the name it has.
        if (name.trimmed().isEmpty() || name.trimmed().compare(stored, Qt::CaseInsensitive) == 0) continue;
        main.execute(
            QStringLiteral("UPDATE bill SET partyname = ? WHERE billno = ? AND tc = ?"),
            {name, toText(rs.value(QStringLiteral("billno"))), toText(rs.value(QStringLiteral("tc")))});
        ++out.bills;
    }
    tx.commit();
    return out;
}

} // namespace drav
