/*
 * Lists the patients still admitted at the hospital and puts them on hold or takes them off it. A
 * list column number becomes a sort column, and the query accepts that column only when it matches
 * the same fixed set, so no caller's text reaches the SQL. Holding and releasing do not ask
 * holdRefusal themselves; the caller has to ask it first. Both keep two records in step within one
 * transaction: the isstay flag on bills and the patient's row in Bills_stay.
 */
#include "core/rights/HospPatients.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/startup/Counters.h"

namespace drav {

namespace {

// The position is the list column, 0 to 7. Columns 3, 5 and 7 sort by the stored code while the
// list shows a name, so those names need not come out alphabetically. The first entry is also the
// fallback order.
const QStringList kSortColumns = {QStringLiteral("Bills.patno"),
                                  QStringLiteral("Patient.name"),
                                  QStringLiteral("Bills.admission"),
                                  QStringLiteral("Bills.consinch"),
                                  QStringLiteral("billtr.icode"),
                                  QStringLiteral("bills.panel"),
                                  QStringLiteral("bills.dischargeorderdate"),
                                  QStringLiteral("bills.consinch2")};

} // namespace

QString patientSortColumn(int column)
{
    // Column 8 gives an empty string, which patientListSql then turns into the order by
    // Bills.patno.
    return column >= 0 && column < kSortColumns.size() ? kSortColumns.at(column) : QString();
}

QList<QVariantList> admittedPatients(Connection &hosp, bool dischargeOrderOnly, const QString &sortColumn,
                                     bool descending)
{
    SqlResult r = hosp.run(patientListSql(dischargeOrderOnly, sortColumn, descending));
    QList<QVariantList> rows;
    while (r.next()) {
        QVariantList row;
        // The ten values follow the select list of patientListSql by position, so a column added
        // there needs this bound raised too.
        for (int c = 0; c < 10; ++c)
            row << r.value(c);
        rows << row;
    }
    return rows;
}

QString patientListSql(bool dischargeOrderOnly, const QString &sortColumn, bool descending)
{
    // The sort column is chosen from the fixed list, never taken as typed.
    QString sort = kSortColumns.first();
    for (const QString &c : kSortColumns)
        if (c.compare(sortColumn.trimmed(), Qt::CaseInsensitive) == 0) sort = c;
    // The conditions on billtr undo its outer join: a bill without a billtr row that passes them
    // drops out, and one with two such rows is listed twice. A bill without a patient row stays,
    // with a null name.
    QString sql = QStringLiteral(
        "select bills.patno,patient.name,bills.admission,"
        " (select max(name) from consmast where consmast.code=bills.consinch) as Consultant,"
        "billtr.icode as billsroom,(select max(name) from panel where panel.code=bills.panel) as panelname,"
        "bills.Dischargeorderdate,"
        "(select max(name) from consmast where consmast.code=bills.consinch2) as addconsinch2,bills.isstay,"
        "bills.isdischargeorder"
        " from ((bills left outer join patient on bills.pcode=patient.code) left outer join billtr on"
        " billtr.patno=bills.patno)  where bills.typ='I' and bills.discharge<>'Y' and "
        "billtr.icode=billtr.power"
        " and billtr.adate='N' ");
    if (dischargeOrderOnly) sql += QStringLiteral("and bills.isdischargeorder=1 ");
    return sql + QStringLiteral(" order by ") + sort +
           (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

// Discharge is tested before the lock, so a patient who is both gets the discharge text. An
// unknown number also returns empty, so an empty answer does not prove that the patient exists.
QString holdRefusal(Connection &hosp, const QString &patno)
{
    SqlResult r =
        hosp.run(QStringLiteral("select discharge, Locked from bills where patno = ?"), {patno.trimmed()});
    if (!r.next()) return {};
    if (toText(r.value(0)).trimmed().toUpper() == QLatin1String("Y"))
        return QStringLiteral("Patient is dicharge");
    if (!toText(r.value(1)).trimmed().isEmpty()) return QStringLiteral("Patient is locked");
    return {};
}

Outcome holdPatient(Connection &main, Connection &hosp, const QString &patno, const QString &remark)
{
    const QString no = patno.trimmed();
    CounterNumber drawn = getNextCounter(main, QStringLiteral("STY"));
    Outcome held{false, std::move(drawn.notices), std::nullopt};
    const QString code = drawn.number;
    if (code.isEmpty()) return held;
    const QDateTime now = getServerDate(&main);
    Transaction tx(hosp);
    hosp.execute(QStringLiteral("update bills set isstay = 1 where patno = ?"), {no});
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("code"), code);
    addUpdCol(cols, QStringLiteral("patno"), no);
    addUpdCol(cols, QStringLiteral("username"), app().userName);
    addUpdCol(cols, QStringLiteral("software"), QStringLiteral("DRAVOLIN"));
    addUpdCol(cols, QStringLiteral("stayon"), now);
    addUpdCol(cols, QStringLiteral("remark"), remark);
    addUpdCol(cols, QStringLiteral("status"), 1);
    writeTableRow(QStringLiteral("Bills_stay"), WriteMode::Insert, cols, {}, &hosp);
    tx.commit();
    held.done = true;
    return held;
}

// The bills flag is cleared even when no stay row is found. Otherwise only the newest row is
// updated, by its own code, so earlier stays keep their times; its username becomes that of the
// user who releases.
void releasePatient(Connection &main, Connection &hosp, const QString &patno)
{
    const QString no = patno.trimmed();
    const QDateTime now = getServerDate(&main);
    Transaction tx(hosp);
    hosp.execute(QStringLiteral("update bills set isstay = 0 where patno = ?"), {no});
    QString code;
    {
        SqlResult r = hosp.run(QStringLiteral("select code from Bills_stay where patno = ? order by ") +
                                   hosp.dialect().orderBy(QStringLiteral("stayon"), false),
                               {no});
        if (r.next()) code = toText(r.value(0));
    }
    if (!code.isEmpty()) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("patno"), no);
        addUpdCol(cols, QStringLiteral("username"), app().userName);
        addUpdCol(cols, QStringLiteral("software"), QStringLiteral("DRAVOLIN"));
        addUpdCol(cols, QStringLiteral("stayout"), now);
        addUpdCol(cols, QStringLiteral("status"), 0);
        writeTableRow(QStringLiteral("Bills_stay"), WriteMode::Update, cols,
                      SqlPart{QStringLiteral("code = ?"), {code}}, &hosp);
    }
    tx.commit();
}

} // namespace drav
