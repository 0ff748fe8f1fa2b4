#include "billing/hospital/PatientRooms.h"

#include "core/Utility.h"
#include "core/db/Connection.h"

namespace drav {

namespace {

// Latest start first; a stay without a start date last on both kinds (it has begun before any date).
QString roomRowsSql(const Connection &hosp)
{
    return QStringLiteral("SELECT icode, fromdate, todate, ADate, patclass FROM billtr WHERE patno = ? AND "
                          "icode = power ORDER BY ") +
           hosp.dialect().orderBy(QStringLiteral("fromdate"), false);
}

} // namespace

QString getPatLastRoomIcode(const QString &patNo, Connection &hosp)
{
    SqlResult q = hosp.run(roomRowsSql(hosp), {patNo});
    return q.next() ? toText(q.value(0)) : QString();
}

PatientRoom getPatRoomIcode(const QString &patNo, const QDateTime &date, Connection &hosp)
{
    PatientRoom room;
    {
        SqlResult q = hosp.run(roomRowsSql(hosp), {patNo});
        while (q.next()) {
            // A missing date counts as long ago: a stay without a start has begun before any date.
            const QDateTime from = toDateTime(q.value(1), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
            const QDateTime to = toDateTime(q.value(2), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
            const bool open = toText(q.value(3)).trimmed().toUpper() == QLatin1String("N");
            if ((open && from <= date) || (from <= date && date <= to)) {
                room = {toText(q.value(0)), toText(q.value(4)), true};
                break;
            }
        }
    }
    if (room.icode.trimmed().isEmpty()) room.icode = getPatLastRoomIcode(patNo, hosp);
    return room;
}

} // namespace drav
