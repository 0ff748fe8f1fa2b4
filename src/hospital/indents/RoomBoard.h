#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

enum class RoomSort { Category, Floor, Name, Code, AsRead };

// What the room board is asked to show.
struct RoomBoardRequest {
    QStringList occupiedRooms; // the rooms that count as taken (codes, bound)
    bool babyCaught = false;   // with the setting SYBabyRType: only baby rooms, else every other room
    QString panelCode;         // a panel that keeps its patients to listed rooms narrows the board
    QString category;          // room type code, or "ALL"
    QString floor;             // floor code, or "ALL"
    RoomSort sort = RoomSort::Category;
    bool onlyVacant = false;
};

// One room of the board with its description.
struct RoomEntry {
    QString code, name, rtype, floor;
    double rate = 0;
    bool vacant = true;
    QString rtypeName, floorName;
    QString label;       // trimmed name "(" code ")"
    QString patientText; // occupant, "Blocked for Maintenance " or empty
    QString category;    // trimmed type name
    QString floorText;   // floor name, or its code; empty without a floor
    QString description; // the tooltip: status, category, floor and rate
};

// The room types (codes and names at the same positions) and the floors offered as filters. Both these and
// roomBoard throw an AppError naming the room table the hospital's database lacks, before reading any.
struct RoomFilters {
    QStringList categoryCodes, categoryNames, floors;
};
RoomFilters roomFilters(Connection &hosp, bool emergencyOnly);

// The tables of the hospital's database the board reads beyond those linking asks for: the ones it lacks
// (none when it has them all), for the window to say so rather than show an empty board.
QStringList roomTablesLacking(Connection &hosp);

// The rooms of the board in the chosen order: taken ones (unless only vacant rooms are asked), then vacant
// ones in use, each with its description. Read on the hospital connection; every value is bound.
QList<RoomEntry> roomBoard(const RoomBoardRequest &request, Connection &hosp);

// Where each of `count` square room buttons goes on a board `width` by `height` (any unit): as many whole
// columns and rows as fit, spread evenly; rows beyond the board's height continue below it. A button is at
// least `least` (its caption whole: then no longer square), never wider than the board.
struct BoardLayout {
    int side = 0, columns = 0, rows = 0, hgap = 0, vgap = 0;
    QList<QRect> places;
    int contentHeight = 0; // the height the buttons need, so all of them can be scrolled to
};
BoardLayout boardLayout(int width, int height, int count, int maxSide, QSize least = {});

} // namespace drav
