#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace drav {

class Connection;

// What a code field asks of the pick list entry. SQL texts (the list query, the extra condition, the order
// expressions, the hide-not-in-use condition) are program text; their "?" values are bound. The typed value
// is always bound.
struct LookupRequest {
    QString keyKind = QStringLiteral("S"); // "S": the key column holds text; anything else: a number
    QString value;                         // what the user typed
    QString keyColumn = QStringLiteral("code");
    QString table;     // where a typed value is looked up
    QString listQuery; // SELECT without ORDER BY, returning the key and wanted columns
    QVariantList listParams;
    QString sortColumn; // "column" or "column||order name"
    QString orders = QStringLiteral("CODE`NAME");
    QStringList wanted;     // description columns
    QString extraCondition; // joined to the lookup of a typed value with " and "
    QVariantList extraParams;
    QString caption = QStringLiteral("Search Form");
    QString addProc; // name of the Add procedure; empty: no adding
    QObject *callForm = nullptr;
    QObject *retControl = nullptr;
    bool multiple = false;
    QStringList *chosen = nullptr; // multiple choice: receives the chosen codes
    QString direction;             // " ASC " when empty
    QString defLens;
    QString codeColumn; // code column of the multiple-choice list
    Connection *conn = nullptr;
    QString tagName; // remembered order and widths; empty: nothing remembered
    QStringList alreadySelected;
    QString hideNotInUse; // condition added while "Hide Not in Use" is ticked
    bool consultants = false;
    bool alwaysOpen = false; // the list opens even when a row has the typed value
    // The value is the clerk's own typing (every box's): a list that opens on it and finds no row for it
    // says "Value not found" and chooses nothing until the clerk moves the cursor or types, so that a text
    // no code or name begins with never becomes the list's first row. An opener whose value is a stand-in
    // that only opens the list (one no row has) sets it false: its list offers the first row.
    bool valueTyped = true;
    // The opener tells a typed value no row has in its own words (a bill number's "Sorry this Billno ... is
    // not found"): over a table with no row the look-up then says nothing itself and chooses nothing.
    bool ownNotFoundWords = false;
    // Multiple choice: the list offers an edit column; the values typed into it are handed back by code in
    // `edited` (the caller's, optional), and each returned code carries its own in `editValue`.
    bool editColumn = false;
    QMap<QString, QString> *edited = nullptr;
};

struct LookupResult {
    QString code;         // empty when nothing was chosen
    QVariantMap values;   // the chosen or confirmed row, field to value
    bool escaped = false; // the user cancelled the list
    // A typed value met a table with no row at all (and no Add procedure): it was told "Value not found", as
    // a list with rows tells it, and nothing was chosen; the box keeps the text for the clerk to mend.
    bool notFound = false;
    QString description; // the wanted columns as one text (below); empty without wanted columns
    QString editValue;   // multiple choice with an edit column: the value typed for this code
};

// The stored form of a typed code when the table has it (under the extra condition); nothing otherwise.
// The typed value is bound, so quotes in it are plain characters.
std::optional<QString> findStoredCode(const LookupRequest &req, Connection &conn);
// The table's row of a stored code, field to value.
QVariantMap storedRow(const LookupRequest &req, const QString &code, Connection &conn);
// One wanted column: its value alone; several: each value preceded by a backtick. Columns are matched by
// name ignoring case and blanks; a missing one contributes nothing (a null only its backtick).
QString describeRow(const QStringList &wanted, const QVariantMap &row);
// The sort column and the list's current order from the sort argument ("odate||Date"); without "||" both
// are the argument.
struct SortColumnSplit {
    QString sortColumn;
    QString currentOrder;
};
SortColumnSplit splitSortColumn(const QString &sortArg);

// While one lives, no pick list opens (a save command reached from a box): a typed code the table has is
// confirmed as ever, anything else is refused as a list left with Esc, a typed value told "Value not found",
// so that the key that saves never also chooses a row nobody saw.
class PickListsClosed {
public:
    PickListsClosed();
    ~PickListsClosed();
    PickListsClosed(const PickListsClosed &) = delete;
    PickListsClosed &operator=(const PickListsClosed &) = delete;
    static bool active();
};

// The pick list window belongs to the UI; logic (the master hooks) opens it through the function the
// program installs at start-up (showLookup of ui/picklist). Returns the previous one.
using LookupDoor = std::function<LookupResult(const LookupRequest &)>;
LookupDoor setLookupDoor(LookupDoor door);
// Runs the installed pick list; AppError 1122 when none is installed.
LookupResult openLookup(const LookupRequest &req);

} // namespace drav
