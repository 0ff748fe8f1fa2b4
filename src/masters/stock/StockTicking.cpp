/*
 * Keeps a physical stock count in the table stocktable and turns a count into the items' opening
 * stock. One save and one load serve both the program's database and a separate SQLite file, which
 * the file versions open first and pass on as the connection. The conversion works on the lines it
 * is given: it passes its guards in order, merges duplicates, then clears and rebuilds in one
 * transaction. Two installable hooks supply its check for other users and its backup.
 */
#include "masters/stock/StockTicking.h"

#include "accounts/posting/LedgerRebuild.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/TableBuilder.h"
#include "core/rights/Rights.h"
#include "core/wiring/Doors.h"
#include "masters/items/ItemRules.h"
#include "stock/BillItems.h"
#include "stock/StockRows.h"

#include <QFileInfo>
#include <QHash>

namespace drav {

namespace {

TableDef stockTable()
{
    TableDef t;
    t.name = QStringLiteral("stocktable");
    for (const char *c : {"barcode char(30) null", "icode char(25) null", "iname char(80) null",
                          "qty float null", "rate float null", "cdate datetime null"})
        t.columns << parseColumnDef(QString::fromLatin1(c));
    return t;
}

TableDef auditTable()
{
    TableDef t;
    t.name = QStringLiteral("AuditLog");
    for (const char *c : {"adate datetime null", "username varchar(50) null", "action varchar(50) null",
                          "detail varchar(255) null"})
        t.columns << parseColumnDef(QString::fromLatin1(c));
    return t;
}

// Built on first call, so the hook can be reached during static initialisation whatever the order
// of the source files; empty until setStockTickBackup fills it.
StockTickBackup &backupFn()
{
    static StockTickBackup f;
    return f;
}

OtherUsersCheck &otherUsersFn()
{
    static OtherUsersCheck f;
    return f;
}

// The form in which item codes are matched: " ab1 " gives "AB1". The conversion compares it with
// upper(code), so both sides must keep to capitals.
QString key(const QString &code)
{
    return code.trimmed().toUpper();
}

} // namespace

// The hash maps a code's key to its position in the result, so a repeat adds its quantity there
// while the first line keeps its bar code, name and rate. Counts of 2 for a1, 1 for B and 3 for A1
// come out as a1 with 5, then B with 1. Lines with a blank code are dropped.
QList<TickLine> mergeTickLines(const QList<TickLine> &lines)
{
    QList<TickLine> out;
    QHash<QString, int> at;
    for (const TickLine &l : lines) {
        const QString k = key(l.icode);
        if (k.isEmpty()) continue;
        if (const auto it = at.constFind(k); it != at.constEnd()) {
            out[*it].qty += l.qty;
            continue;
        }
        at.insert(k, int(out.size()));
        out << l;
    }
    return out;
}

void saveTickLines(const QList<TickLine> &lines, const QDateTime &date, Connection &conn)
{
    ensureTable(conn, stockTable());
    Transaction tx(conn);
    // Shares the transaction with the inserts, so a failed insert does not leave half a count in
    // place of the old one. Repeated items are stored as separate rows.
    conn.execute(QStringLiteral("delete from stocktable"));
    for (const TickLine &l : lines) {
        if (l.icode.trimmed().isEmpty()) continue;
        conn.execute(QStringLiteral("insert into stocktable (barcode, icode, iname, qty, rate, cdate) "
                                    "values (?, ?, ?, ?, ?, ?)"),
                     {l.barcode.trimmed(), l.icode.trimmed(), l.name.trimmed(), l.qty, l.rate, date});
    }
    tx.commit();
}

QList<TickLine> loadTickLines(Connection &conn, QDateTime *date)
{
    QList<TickLine> out;
    if (!tableExists(conn, QStringLiteral("stocktable"))) return out;
    SqlResult q = conn.run(
        QStringLiteral("select barcode, icode, iname, qty, rate, cdate from stocktable order by icode"));
    while (q.next()) {
        // Taken from the first row only; without rows or without the table the caller's date stays
        // as it was.
        if (out.isEmpty() && date) *date = toDateTime(q.value(5));
        out << TickLine{toText(q.value(0)).trimmed(), toText(q.value(1)).trimmed(),
                        toText(q.value(2)).trimmed(), toNumber(q.value(3)), toNumber(q.value(4))};
    }
    return out;
}

namespace {

std::unique_ptr<Connection> openTickFile(const QString &path, bool mustExist)
{
    // A load insists that the file is there, so a mistyped path fails here instead of passing for
    // an empty count; a save may name a new file.
    if (path.trimmed().isEmpty() || (mustExist && !QFileInfo::exists(path)))
        throw AppError(ErrGeneral,
                       QStringLiteral("Can't open the file,File not of valid Format Open some other file"));
    ConnectionSpec file;
    file.kind = DbKind::Sqlite;
    file.text = path;
    try {
        return Connection::open(file);
    } catch (const AppError &) {
        throw AppError(ErrGeneral,
                       QStringLiteral("Can't open the file,File not of valid Format Open some other file"));
    }
}

} // namespace

void saveTickFile(const QList<TickLine> &lines, const QDateTime &date, const QString &path)
{
    std::unique_ptr<Connection> file = openTickFile(path, false);
    saveTickLines(lines, date, *file);
}

QList<TickLine> loadTickFile(const QString &path, QDateTime *date)
{
    std::unique_ptr<Connection> file = openTickFile(path, true);
    return loadTickLines(*file, date);
}

void setStockTickBackup(StockTickBackup backup)
{
    backupFn() = std::move(backup);
}

// Runs at static initialisation, but the lambda looks at the hook when it is called, so a backup
// installed later is seen.
[[maybe_unused]] const bool kStockTickBackupDoor =
    declareDoor("StockTickBackup", [] { return bool(backupFn()); });

void setOtherUsersCheck(OtherUsersCheck check)
{
    otherUsersFn() = std::move(check);
}

[[maybe_unused]] const bool kOtherUsersCheckDoor =
    declareDoor("OtherUsersCheck", [] { return bool(otherUsersFn()); });

Outcome convertTickToOpening(const QList<TickLine> &lines, Connection &conn)
{
    const auto refused = [](const QString &text) { return Outcome::refused(text, MsgIcon::Exclamation); };
    if (!isManager(app().userLevel))
        return refused(QStringLiteral("You need Manager password to access this option"));
    // With no check installed this step is passed over, whereas a missing backup hook refuses the
    // conversion.
    if (otherUsersFn()) {
        const QStringList others = otherUsersFn()(conn);
        if (!others.isEmpty())
            return refused(QStringLiteral("Other users are working on this database (") +
                           others.join(QStringLiteral(", ")) +
                           QStringLiteral("). The conversion needs the database to itself."));
    }
    if (!backupFn())
        return refused(
            QStringLiteral("The conversion needs a backup of the database first, and no backup tool is "
                           "available yet. Nothing has been changed."));
    QString error;
    if (!backupFn()(conn, &error))
        return refused(QStringLiteral("The backup failed, so nothing has been changed: ") + error);

    // Merging matters because opbal is set below, not added to: two lines of 2 and 3 for one item
    // would otherwise leave 3 there instead of 5.
    const QList<TickLine> counted = mergeTickLines(lines);
    const QString account = openingStockAccount();
    ensureTable(conn, auditTable());
    Transaction tx(conn);
    clearStockRows(conn);
    conn.execute(QStringLiteral("delete from bill"));
    conn.execute(QStringLiteral("delete from billhd"));
    conn.execute(QStringLiteral("delete from accounts where tc in ('SA','PU','CS','CG','SR','PR')"));
    // Covers the whole item table, so an item that was not counted ends with an opening quantity
    // of 0.
    conn.execute(QStringLiteral("update item set opbal = 0, opbal2 = 0"));
    int converted = 0;
    for (const TickLine &l : counted) {
        SqlResult q = conn.run(QStringLiteral("select code from item where upper(code) = ?"), {key(l.icode)});
        // One unknown code stops the whole conversion: the throw skips the commit, so the deletes
        // above do not stand.
        if (!q.next()) {
            throw AppError(ErrGeneral, QStringLiteral("Sorry no item exist like [") + l.icode.trimmed() +
                                           QStringLiteral("] BARCODE = ") + l.barcode.trimmed());
        }
        // From here on the master's own spelling of the code is used, not the one in the count.
        const QString code = toText(q.value(0)).trimmed();
        createOpeningBalanceItem(code, account, l.qty, 0, &conn);
        conn.execute(QStringLiteral("update item set opbal = ? where code = ?"), {l.qty, code});
        ++converted;
    }
    const Outcome rebuilt = updLedgerBalances(QStringLiteral("CLIENT"), true, &conn);
    conn.execute(QStringLiteral("insert into AuditLog (adate, username, action, detail) values (?, ?, ?, ?)"),
                 {getServerDate(&conn), app().userName, QStringLiteral("Stock Ticking"),
                  QStringLiteral("Count made the opening stock of %1 items").arg(converted)});
    tx.commit();
    return rebuilt;
}

} // namespace drav
