/*
 * Stores each user's pinned departments as one row with numbered column pairs, and turns them into
 * the buttons that can be shown. Loading and saving share the slot-to-column mapping, while
 * fastAccessButtons filters a loaded set against Dmast and the offered departments without
 * changing what is stored. Two small lookups resolve a department code to its name or to its
 * stored spelling.
 */
#include "hospital/services/FastAccess.h"

#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "hospital/services/ServiceQuery.h"

#include <QStringList>

namespace drav {

namespace {

const QString kTable = QStringLiteral("zu_fast_access_dept");

// Slots count from 0 but columns from 1: slot 0 with "dcode" gives dcode1.
QString slotColumn(const char *what, int slot)
{
    return QString::fromLatin1(what) + QString::number(slot + 1);
}

} // namespace

FastAccessSet loadFastAccess(Connection &conn, const QString &userName)
{
    FastAccessSet out;
    Recordset rs = servicequery::run(
        conn, QStringLiteral("SELECT * FROM zu_fast_access_dept WHERE username = ?"), {userName});
    // A user without a row gets the default-constructed set.
    if (rs.isEmpty()) return out;
    rs.moveFirst();
    for (int i = 0; i < kFastAccessSlots; ++i)
        out[size_t(i)] = {rs.text(slotColumn("dcode", i)), rs.text(slotColumn("dname", i))};
    return out;
}

void saveFastAccess(Connection &conn, const QString &userName, const FastAccessSet &pinned)
{
    // The old row is deleted and the full new one inserted under one transaction, so both take
    // effect with the commit. Every slot is written, blank ones included, which clears earlier
    // pins.
    Transaction t(conn);
    execQuery(QStringLiteral("DELETE FROM zu_fast_access_dept WHERE username = ?"), {userName}, &conn);
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("username"), userName);
    for (int i = 0; i < kFastAccessSlots; ++i) {
        addUpdCol(cols, slotColumn("dcode", i), pinned[size_t(i)].code);
        addUpdCol(cols, slotColumn("dname", i), pinned[size_t(i)].name);
    }
    writeTableRow(kTable, WriteMode::Insert, cols, {}, &conn);
    t.commit();
}

QList<FastAccessButton> fastAccessButtons(Connection &conn, const FastAccessSet &pinned,
                                          const QStringList &offered)
{
    QList<FastAccessButton> out;
    for (int i = 0; i < kFastAccessSlots; ++i) {
        const FastAccessSlot &s = pinned[size_t(i)];
        const QString code = s.code.trimmed();
        if (code.isEmpty()) continue;
        Recordset rs =
            servicequery::run(conn, QStringLiteral("SELECT discard FROM Dmast WHERE code = ?"), {code});
        // Only a department marked as discarded is dropped here; one without a Dmast row goes on
        // to the next check.
        if (!rs.isEmpty()) {
            rs.moveFirst();
            if (rs.text(QStringLiteral("discard")).trimmed().toUpper() == QLatin1String("Y")) continue;
        }
        // An empty offered list means no restriction.
        if (!offered.isEmpty() && !offered.contains(code, Qt::CaseInsensitive)) continue;
        // The button keeps its slot index, so skipped slots leave gaps: with slot 1 blank, the
        // indexes may run 0, 2.
        out << FastAccessButton{i, s.code, s.name};
    }
    return out;
}

QString departmentName(Connection &conn, const QString &code)
{
    Recordset rs =
        servicequery::run(conn, QStringLiteral("SELECT Name FROM Dmast WHERE code = ?"), {code.trimmed()});
    if (rs.isEmpty()) return {};
    rs.moveFirst();
    return rs.text(QStringLiteral("Name")).trimmed();
}

// Returns the code as Dmast stores it, which may differ from the input where the database compares
// loosely, or blank if unknown.
QString knownDepartment(Connection &conn, const QString &code)
{
    if (code.trimmed().isEmpty()) return {};
    Recordset rs =
        servicequery::run(conn, QStringLiteral("SELECT code FROM Dmast WHERE code = ?"), {code.trimmed()});
    if (rs.isEmpty()) return {};
    rs.moveFirst();
    return rs.text(QStringLiteral("code")).trimmed();
}

} // namespace drav
