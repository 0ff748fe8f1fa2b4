/*
 * Keeps two kinds of user rights and answers questions about them. Transaction rights are grants:
 * a row in drav_user_action allows, and its absence denies. Menu rights work the other way round:
 * a row in Menuitem hides an item, and its absence allows it. Managers pass both checks without
 * their rows being read. Saving either kind checks the whole input first, then replaces all of the
 * user's rows in one transaction, and sameUserCode makes loading, checking and saving agree on
 * whose rows they are.
 */
#include "core/rights/Rights.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"
#include "core/rights/MenuTree.h"

#include <cmath>

namespace drav {

namespace {

const QString kRightsTable = QStringLiteral("drav_user_action");
const QStringList kTagWords = {QStringLiteral("ADD"), QStringLiteral("MOD"), QStringLiteral("CAN")};

// An empty result marks a word that is no right; saveTransRights relies on it to reject a bad
// tick.
QString tagColumn(const QString &word)
{
    if (word == QLatin1String("ADD")) return QStringLiteral("allowadd");
    if (word == QLatin1String("MOD")) return QStringLiteral("allowmod");
    if (word == QLatin1String("CAN")) return QStringLiteral("allowcan");
    return {};
}

// A stored right counts only when its value, rounded, is exactly 1; no row or NULL denies.
bool storedRight(Connection &conn, const QString &column, const QString &code)
{
    if (column.isEmpty() || code.isEmpty()) return false;
    SqlPart where = sameUserCode(QStringLiteral("ucode"), app().userName);
    appendCond(where, QStringLiteral("tcode = ?"), {code});
    SqlResult r = conn.run(QStringLiteral("select ") + column + QStringLiteral(" from ") + kRightsTable +
                               QStringLiteral(" where ") + where.sql,
                           where.params);
    if (!r.next()) return false;
    return std::lround(toNumber(r.value(0))) == 1;
}

} // namespace

SqlPart sameUserCode(const QString &column, const QString &user)
{
    // Both sides through the same SQL functions, so a letter SQLite's lower() leaves alone still matches.
    return {QStringLiteral("lower(trim(%1)) = lower(trim(?))").arg(column), {user}};
}

// The order is the numbering: kind 0 is SAL and kind 7 is VCH, and transKindLabel keeps its labels
// in the same order. Codes have to stay three letters long, because saveTransRights splits a tick
// after the third.
const QStringList &transKindCodes()
{
    static const QStringList codes = {QStringLiteral("SAL"), QStringLiteral("CSL"), QStringLiteral("SRF"),
                                      QStringLiteral("CRF"), QStringLiteral("PUR"), QStringLiteral("SRE"),
                                      QStringLiteral("PRE"), QStringLiteral("VCH")};
    return codes;
}

QString menuRightRefusal()
{
    return QStringLiteral("You are not allowed to use this option");
}

QString transRightRefusal()
{
    return QStringLiteral("Sorry you are not allowed this Transaction");
}

QString addRightRefusal(const QString &what)
{
    return QStringLiteral("You have no right to add a new %1").arg(what);
}

QString transKindLabel(const QString &code)
{
    static const QStringList labels = {QStringLiteral("Sale"),           QStringLiteral("Credit Sale"),
                                       QStringLiteral("Sale Refund"),    QStringLiteral("Credit Sale Refund"),
                                       QStringLiteral("Purchase"),       QStringLiteral("Sale Return"),
                                       QStringLiteral("Purchase Reurn"), QStringLiteral("Voucher Entry")};
    const int i = transKindCodes().indexOf(code.trimmed().toUpper());
    return i < 0 ? QString() : labels.at(i);
}

QString transKindCode(int kind)
{
    return kind >= 0 && kind < transKindCodes().size() ? transKindCodes().at(kind) : QString();
}

// Rights 2 and 4 share the allowcan column. Any other number gives an empty name, which
// storedRight answers with a denial before any SQL is built.
QString transRightColumn(int right)
{
    switch (right) {
    case 0:
        return QStringLiteral("allowadd");
    case 1:
        return QStringLiteral("allowmod");
    case 2:
    case 4:
        return QStringLiteral("allowcan");
    default:
        return {};
    }
}

bool getTransRights(int right, int kind, Connection *conn)
{
    const QString code = transKindCode(kind);
    // The kinds are the program's own numbers: another is a fault of the caller, shown by its form's guard.
    if (code.isEmpty())
        throw AppError(ErrGeneral,
                       QStringLiteral("No transaction type defiuned for ") + QString::number(kind));
    if (isManager(app().userLevel)) return true;
    return storedRight(connOrMain(conn), transRightColumn(right), code);
}

// Takes the kind as text and, unlike getTransRights, does not throw for an unknown one; for a user
// who is not a manager, it is denied unless a row carries that code.
bool hasTransRight(const QString &kindCode, int right, Connection *conn)
{
    if (isManager(app().userLevel)) return true;
    if (right == 4) return false; // the voucher forms pass 0, 1 or 2 only
    return storedRight(connOrMain(conn), transRightColumn(right), kindCode.trimmed().toUpper());
}

// Turns rows into ticks made of kind and word: a PUR row with 1, 0, 1 gives PURADD and PURCAN.
// Rows for the same kind add up, since the result is a set. Grants under an unknown code are left
// out and reported through unknown when the caller passes a list.
QSet<QString> loadTransRights(Connection &conn, const QString &user, QStringList *unknown)
{
    QSet<QString> out;
    const SqlPart where = sameUserCode(QStringLiteral("ucode"), user);
    SqlResult r = conn.run(QStringLiteral("select tcode, allowadd, allowmod, allowcan from ") + kRightsTable +
                               QStringLiteral(" where ") + where.sql,
                           where.params);
    while (r.next()) {
        const QString stored = toText(r.value(0));
        const QString code = stored.trimmed().toUpper();
        const bool known = transKindCodes().contains(code);
        for (int i = 0; i < 3; ++i) {
            if (std::lround(toNumber(r.value(i + 1))) != 1) continue;
            if (known)
                out.insert(code + kTagWords.at(i));
            else if (unknown)
                *unknown << stored + QStringLiteral("  ") + kTagWords.at(i);
        }
    }
    return out;
}

void saveTransRights(Connection &conn, const QString &user, const QSet<QString> &ticks)
{
    const QString u = user.trimmed();
    // A tick such as SALADD splits into SAL and ADD. All ticks are checked before the delete, so a
    // bad one throws while the stored rights are still untouched.
    for (const QString &t : ticks) {
        const QString key = t.trimmed().toUpper();
        if (!transKindCodes().contains(key.left(3)) || tagColumn(key.mid(3)).isEmpty())
            throw AppError(ErrGeneral, QStringLiteral("Not defined for ") + t);
    }
    Transaction tx(conn);
    const SqlPart rows = sameUserCode(QStringLiteral("ucode"), u);
    conn.execute(QStringLiteral("delete from ") + kRightsTable + QStringLiteral(" where ") + rows.sql,
                 rows.params);
    for (const QString &code : transKindCodes()) {
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("ucode"), u);
        addUpdCol(cols, QStringLiteral("tcode"), code);
        bool any = false;
        for (const QString &word : kTagWords) {
            if (!ticks.contains(code + word)) continue;
            addUpdCol(cols, tagColumn(word), 1);
            any = true;
        }
        // A kind without ticks gets no row, which later reads as denied.
        if (any) writeTableRow(kRightsTable, WriteMode::Insert, cols, {}, &conn);
    }
    tx.commit();
}

// An empty list means that nothing is hidden from the user.
QStringList hiddenMenuItems(Connection &conn, const QString &user)
{
    QStringList out;
    const SqlPart where = sameUserCode(QStringLiteral("code"), user);
    SqlResult r = conn.run(QStringLiteral("select name from Menuitem where ") + where.sql, where.params);
    while (r.next()) {
        const QString n = toText(r.value(0)).trimmed();
        if (!n.isEmpty()) out << n;
    }
    return out;
}

void requireMenuItemName(const QString &item)
{
    if (!isMenuItemName(item))
        throw AppError(ErrGeneral, QStringLiteral("No menu item is named ") + item.trimmed());
}

// The path starts at the top menu, so a hidden menu also blocks the items below it, and the
// outermost hidden name is the one returned.
QString firstHiddenOnPath(const QStringList &hidden, const QString &item)
{
    for (const QString &name : menuPath(item))
        if (hidden.contains(name, Qt::CaseInsensitive)) return name;
    return {};
}

bool mayUseMenuItem(Connection &conn, const QString &user, UserLevel level, const QString &item)
{
    // Asked before the manager's pass, so a gate naming no item fails for everyone, in every test.
    requireMenuItemName(item);
    if (isManager(level)) return true;
    return firstHiddenOnPath(hiddenMenuItems(conn, user), item).isEmpty();
}

// The names given are the items to hide, so an empty list gives the user the whole menu. Blank
// names are skipped in both loops; an unknown name throws before anything is deleted.
void saveMenuRights(Connection &conn, const QString &user, const QStringList &names)
{
    const QString u = user.trimmed();
    for (const QString &n : names)
        if (!n.trimmed().isEmpty()) requireMenuItemName(n);
    Transaction tx(conn);
    const SqlPart rows = sameUserCode(QStringLiteral("code"), u);
    conn.execute(QStringLiteral("delete from Menuitem where ") + rows.sql, rows.params);
    for (const QString &n : names) {
        if (n.trimmed().isEmpty()) continue;
        UpdateCollection cols;
        addUpdCol(cols, QStringLiteral("code"), u);
        addUpdCol(cols, QStringLiteral("name"), n.trimmed());
        writeTableRow(QStringLiteral("Menuitem"), WriteMode::Insert, cols, {}, &conn);
    }
    tx.commit();
}

} // namespace drav
