#include "hospital/indents/RoomBoard.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/TableBuilder.h"
#include "core/format/NumberFormat.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "hospital/indents/ReceiptSearch.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace drav {

namespace {

// The room tables of the hospital's database the board reads, which a hospital database its link did not
// set up for rooms lacks: the first one missing is named in words, before any statement fails on it.
void requireRoomTables(Connection &hosp)
{
    for (const char *table : {"rtype", "floormart", "roommast", "ZU_ROOMBLOCK_DETAILS"})
        if (!tableExists(hosp, QLatin1String(table)))
            throw AppError(
                ErrGeneral,
                QStringLiteral("The rooms cannot be shown: the hospital's database has no table %1, "
                               "which Room Status reads. Ask for the hospital's room tables to be set "
                               "up there.")
                    .arg(QLatin1String(table)));
}

QString inList(int n)
{
    return QLatin1Char('(') + QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

QStringList roomTablesLacking(Connection &hosp)
{
    QStringList lacking;
    for (const char *table : {"roommast", "rtype", "floormart", "ZU_ROOMBLOCK_DETAILS", "zu_panelTrforRoom"})
        if (!tableExists(hosp, QString::fromLatin1(table))) lacking << QString::fromLatin1(table);
    return lacking;
}

RoomFilters roomFilters(Connection &hosp, bool emergencyOnly)
{
    registerIndentHospitalTables();
    requireRoomTables(hosp);
    RoomFilters f;
    if (!emergencyOnly) {
        f.categoryCodes << QStringLiteral("ALL");
        f.categoryNames << QStringLiteral("ALL");
    }
    {
        SqlResult q =
            hosp.run(QStringLiteral("SELECT code, name FROM rtype WHERE (notinuse IS NULL OR notinuse = 0)") +
                     (emergencyOnly ? QStringLiteral(" AND rtype.isemergency = 1") : QString()));
        while (q.next()) {
            f.categoryCodes << toText(q.value(0)).trimmed();
            f.categoryNames << toText(q.value(1)).trimmed();
        }
    }
    f.floors << QStringLiteral("ALL");
    SqlResult q =
        hosp.run(QStringLiteral("SELECT code FROM floormart WHERE (notinuse IS NULL OR notinuse <> 1)"));
    while (q.next())
        f.floors << toText(q.value(0)).trimmed();
    return f;
}

namespace {

// What the hospital says of the taken rooms, read for all of them at once: the latest stay in each room and
// the rooms blocked for maintenance, keyed by the code in capitals (the codes compare ignoring case).
struct TakenRooms {
    QHash<QString, QString> patients; // room code -> "<name>(<patno>)"
    QSet<QString> blocked;
};

TakenRooms readTakenRooms(Connection &hosp, const QStringList &codes)
{
    TakenRooms t;
    if (codes.isEmpty()) return t;
    QVariantList params;
    for (const QString &c : codes)
        params << c;
    {
        SqlResult q =
            hosp.run(QStringLiteral("SELECT billtr.icode, billtr.patno, patient.name FROM billtr "
                                    "LEFT OUTER JOIN bills ON billtr.patno = bills.patno "
                                    "LEFT OUTER JOIN patient ON patient.code = bills.pcode "
                                    "WHERE (billtr.icode = billtr.power OR billtr.isaddroom = 1) "
                                    "AND bills.typ = 'I' AND billtr.adate = 'N' AND billtr.icode IN ") +
                         inList(int(codes.size())) + QStringLiteral(" ORDER BY ") +
                         hosp.dialect().orderBy(QStringLiteral("billtr.fromdate"), false),
                     params);
        // The first row of a room is its latest stay.
        while (q.next()) {
            const QString room = toText(q.value(0)).toUpper();
            if (!t.patients.contains(room))
                t.patients.insert(room, toText(q.value(2)).trimmed() + QLatin1Char('(') +
                                            toText(q.value(1)).trimmed() + QLatin1Char(')'));
        }
    }
    SqlResult q = hosp.run(QStringLiteral("SELECT rcode FROM ZU_ROOMBLOCK_DETAILS WHERE rcode IN ") +
                               inList(int(codes.size())),
                           params);
    while (q.next())
        t.blocked.insert(toText(q.value(0)).toUpper());
    return t;
}

// Who stays in a taken room: "<room>(<code>) is Occupied by Patient <name>(<patno>)," with the patient text,
// or the maintenance block, which wins; both empty when neither is found.
QString takenStatus(RoomEntry &e, const TakenRooms &t)
{
    const QString key = e.code.trimmed().toUpper();
    if (t.blocked.contains(key)) {
        e.patientText = QStringLiteral("Blocked for Maintenance ");
        return e.label + QStringLiteral(" is Blocked for Maintenance Issues");
    }
    if (const auto p = t.patients.constFind(key); p != t.patients.cend()) {
        e.patientText = *p;
        return e.label + QStringLiteral(" is Occupied by Patient ") + *p + QLatin1Char(',');
    }
    return {};
}

} // namespace

QList<RoomEntry> roomBoard(const RoomBoardRequest &r, Connection &hosp)
{
    registerIndentHospitalTables();
    requireRoomTables(hosp);
    QStringList occupied;
    for (const QString &c : r.occupiedRooms)
        if (!c.trimmed().isEmpty()) occupied << c.trimmed();
    QString filter;
    QVariantList filterParams;
    if (r.category.trimmed().toUpper() != QLatin1String("ALL") && !r.category.trimmed().isEmpty()) {
        filter += QStringLiteral(" AND roommast.rtype = ?");
        filterParams << r.category.trimmed();
    }
    if (r.floor.trimmed().toUpper() != QLatin1String("ALL") && !r.floor.trimmed().isEmpty()) {
        filter += QStringLiteral(" AND roommast.floor = ?");
        filterParams << r.floor.trimmed();
    }
    if (!r.panelCode.trimmed().isEmpty()) {
        SqlResult q = hosp.run(QStringLiteral("SELECT applyselroom FROM panel WHERE code = ?"),
                               {r.panelCode.trimmed()});
        if (q.next() && toNumber(q.value(0)) == 1) {
            filter += QStringLiteral(
                " AND EXISTS (SELECT 1 FROM zu_panelTrforRoom TR WHERE TR.roomcode = roommast.code "
                "AND TR.panelcode = ?)");
            filterParams << r.panelCode.trimmed();
        }
    }
    if (const QString baby = settingText(QStringLiteral("SYBabyRType")).trimmed(); !baby.isEmpty()) {
        filter +=
            r.babyCaught ? QStringLiteral(" AND rtype.code = ?") : QStringLiteral(" AND rtype.code <> ?");
        filterParams << baby;
    }
    const QString select =
        QStringLiteral("SELECT roommast.code, roommast.name, roommast.rtype, roommast.floor, "
                       "roommast.rate, rtype.name, floormart.name FROM roommast "
                       "LEFT OUTER JOIN rtype ON roommast.rtype = rtype.code "
                       "LEFT OUTER JOIN floormart ON roommast.floor = floormart.code WHERE ");
    QVariantList occupiedParams;
    for (const QString &c : occupied)
        occupiedParams << c;
    QList<RoomEntry> rooms;
    const auto read = [&rooms](SqlResult &q, bool vacant) {
        while (q.next()) {
            RoomEntry e;
            e.code = toText(q.value(0));
            e.name = toText(q.value(1));
            e.rtype = toText(q.value(2));
            e.floor = toText(q.value(3));
            e.rate = toNumber(q.value(4));
            e.rtypeName = toText(q.value(5));
            e.floorName = toText(q.value(6));
            e.vacant = vacant;
            rooms << e;
        }
    };
    if (!r.onlyVacant && !occupied.isEmpty()) {
        SqlResult q =
            hosp.run(select + QStringLiteral("roommast.code IN ") + inList(int(occupied.size())) + filter +
                         QStringLiteral(" AND (rtype.notinuse = 0 OR rtype.notinuse IS NULL)"),
                     occupiedParams + filterParams);
        read(q, false);
    }
    {
        // A blank list leaves every room vacant.
        const QString notTaken = occupied.isEmpty()
                                     ? QStringLiteral("1=1")
                                     : QStringLiteral("roommast.code NOT IN ") + inList(int(occupied.size()));
        SqlResult q = hosp.run(select + notTaken +
                                   QStringLiteral(" AND (roommast.notinuse = 0 OR roommast.notinuse IS NULL) "
                                                  "AND (rtype.notinuse = 0 OR rtype.notinuse IS NULL)") +
                                   filter,
                               occupiedParams + filterParams);
        read(q, true);
    }

    const auto key = [&r](const RoomEntry &e) {
        const auto up = [](const QString &s) { return s.trimmed().toUpper(); };
        switch (r.sort) {
        case RoomSort::Category:
            return QStringList{up(e.rtype), up(e.floor), up(e.code)};
        case RoomSort::Floor:
            return QStringList{up(e.floor), up(e.rtype), up(e.code)};
        case RoomSort::Name:
            return QStringList{up(e.name), up(e.rtype), up(e.floor)};
        case RoomSort::Code:
            return QStringList{up(e.code), up(e.rtype), up(e.floor)};
        case RoomSort::AsRead:
            break;
        }
        return QStringList();
    };
    if (r.sort != RoomSort::AsRead)
        std::stable_sort(rooms.begin(), rooms.end(),
                         [&key](const RoomEntry &a, const RoomEntry &b) { return key(a) < key(b); });

    QStringList taken;
    for (const RoomEntry &e : rooms)
        if (!e.vacant) taken << e.code.trimmed();
    const TakenRooms takenRooms = readTakenRooms(hosp, taken);
    for (RoomEntry &e : rooms) {
        e.label = e.name.trimmed() + QLatin1Char('(') + e.code.trimmed() + QLatin1Char(')');
        QString text = e.vacant ? e.label + QStringLiteral(" is Vacant,") : takenStatus(e, takenRooms);
        e.category = e.rtypeName.trimmed();
        text += QStringLiteral("Room Category is ") + e.category + QLatin1Char(',');
        if (!e.floor.trimmed().isEmpty()) {
            e.floorText = e.floorName.trimmed().isEmpty() ? e.floor.trimmed() : e.floorName.trimmed();
            text += QStringLiteral("Room Floor is ") + e.floorText + QLatin1Char(',');
        }
        if (e.rate > 0)
            text += QStringLiteral("Room Rate is ") + plainNumber(e.rate);
        else
            e.rate = 0;
        e.description = text;
    }
    return rooms;
}

BoardLayout boardLayout(int width, int height, int count, int maxSide, QSize least)
{
    BoardLayout b;
    if (count <= 0 || width <= 0 || height <= 0) return b;
    b.side = std::min(int(std::sqrt(double(width - 200) * double(height - 200) / count)), maxSide);
    if (b.side <= 0 && least.height() <= 0) {
        b.side = 0;
        return b;
    }
    b.side = std::max(b.side, least.height());
    const int across = std::min(std::max(b.side, least.width()), width);
    b.columns = std::max(1, width / across);
    b.hgap = b.columns > 1 ? (width - b.columns * across) / (b.columns + 1) : 0;
    b.rows = height / b.side;
    b.vgap = b.rows > 1 ? (height - b.rows * b.side) / (b.rows + 1) : 0;
    int x = b.hgap;
    int y = b.vgap;
    for (int i = 0; i < count; ++i) {
        if (x + across > width) {
            x = b.hgap;
            y += b.side + b.vgap;
        }
        b.places << QRect(x, y, across, b.side);
        x += across + b.hgap;
    }
    b.contentHeight = std::max(height, y + b.side + b.vgap);
    return b;
}

} // namespace drav
