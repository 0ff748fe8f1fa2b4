#pragma once

#include "core/db/Dialect.h"
#include "core/util/UserLevel.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace drav {

class Connection;

// The condition that a user-code column names `user` as the log-on knows him: blanks at either end and the
// case of the letters aside, on both sides.
SqlPart sameUserCode(const QString &column, const QString &user);

// The code of a transaction kind number (0 "SAL" ... 7 "VCH"); empty outside 0-7.
QString transKindCode(int kind);
// The column of a right code: 0 allowadd, 1 allowmod, 2 and 4 allowcan; empty for any other code.
QString transRightColumn(int right);
// The eight kind codes in the order of the rights form, with their row labels.
const QStringList &transKindCodes();
QString transKindLabel(const QString &code);

// Whether the logged-in user may perform `right` (0 create, 1 modify, 2 delete, 4 cancel) on documents of
// kind `kind` (0-7). Managers hold every right; other users only a stored value of exactly 1. A kind outside
// 0-7 raises "No transaction type defiuned for " and the number. Shows no refusal itself.
bool getTransRights(int right, int kind, Connection *conn = nullptr);
// The same test by kind code ("VCH" from the voucher forms) and right code 0, 1 or 2.
bool hasTransRight(const QString &kindCode, int right, Connection *conn = nullptr);

// The ticked rights of a user as keys "SALADD", "SALMOD", "SALCAN" (kind code + tag word).
// Rights stored under a kind that has no box are not keys; `unknown`, when given, receives one text per
// such right, in the order read: the stored kind code as read, two blanks and the tag word.
QSet<QString> loadTransRights(Connection &conn, const QString &user, QStringList *unknown = nullptr);
// Replaces the user's rights by `ticks` in one transaction. Unknown keys are refused with 1122 before
// writing.
void saveTransRights(Connection &conn, const QString &user, const QSet<QString> &ticks);

// The names of the menu items hidden from a user (found by the name without trailing blanks), trimmed.
QStringList hiddenMenuItems(Connection &conn, const QString &user);
// Raises 1122 "No menu item is named …" for a name the menu tree does not hold (a caption, a typing slip):
// such a gate would never refuse anyone.
void requireMenuItemName(const QString &item);
// Of the menus that lead to the item (the top menu first) and the item itself, the first whose name
// `hidden` holds (trimmed, ignoring case); empty when none is: taking a menu away takes every item under it.
QString firstHiddenOnPath(const QStringList &hidden, const QString &item);
// The menu right: managers (Manager, Admin) may use every item; other users every item that neither it nor
// a menu above it is hidden from them, names compared trimmed and ignoring case. The menus and every other
// way into a command ask this.
// `item` is the menu item's name (`mnusale`), never its caption; any other text raises, managers too.
bool mayUseMenuItem(Connection &conn, const QString &user, UserLevel level, const QString &item);
// The words of a refused right, one for each kind: a menu item's right (a window, a tool, a report or a
// master the user may not use, however it is reached) says menuRightRefusal(); a kind of document's right
// (adding, changing, deleting or cancelling a bill or voucher) says transRightRefusal(); a tool for managers
// alone says managerOnlyText() (core/settings/SettingsStore.h).
QString menuRightRefusal();
QString transRightRefusal();
// A master's right refused where a new master would be added from another window (a pick list's add, a
// bill's new patient): "You have no right to add a new " and what (`Item`, `Ledger Account`).
QString addRightRefusal(const QString &what);
// Replaces the user's hidden items by `names` in one transaction; blank names are skipped, and a name the
// menu tree does not hold is refused before anything is written.
void saveMenuRights(Connection &conn, const QString &user, const QStringList &names);

} // namespace drav
