#pragma once

#include "core/db/Recordset.h"
#include "masters/checks/MasterHooks.h"
#include "stock/BillItemRow.h"

#include <QList>
#include <QString>

namespace drav {

class Connection;
class HookRegistry;
class MasterContext;

// The field rules of the item master screen ("Chkbatchno", "chkbatchItemMast", ...), on Globalfn.
void registerItemMastRules(HookRegistry &registry);

// Replaces the item's opening stock (its "IO" rows) by one row of the two quantities, written through the
// stock posting so the item's balances move by the difference; both quantities 0 leave no row.
void createOpeningBalanceItem(const QString &icode, const QString &acode, double qty, double qty2,
                              Connection *conn = nullptr);
// The opening stock row of an item (transaction "IO", adding to stock, dated 01/01/1900).
BillItemRow openingRow(const QString &icode, const QString &acode, double qty, double qty2);
// Writes the row as the item's whole opening stock, or removes it when both quantities are 0.
void replaceOpeningStock(const BillItemRow &row, Connection &conn);
// One row of the item's rate history, dated today, with the item's group as it stands.
void createItemhistory(const QString &icode, double rate, double oldRate, const QString &type,
                       Connection *conn = nullptr);
// Whether the rate history is kept (setting "syimhist").
bool itemHistoryOn();
// The account of opening stock rows (setting "syimopbalac").
QString openingStockAccount();

// An item's batch-wise opening rows ("CO") in the opening grid's column order: batch, expiry, rate per
// pack, packing, MRP, quantity.
Recordset itemOpeningRows(const QString &code, Connection &conn);
// The item screen's grid of date-wise tax rates ("fgtax") and its rows in the grid's column order: from
// date, to date (blank: open-ended), tax %, surcharge %.
inline constexpr const char *kItemTaxGrid = "fgtax";
Recordset itemTaxRows(const QString &code, Connection &conn);

// Locks the item's row until the caller's transaction ends (PostgreSQL; SQLite's write transaction already
// holds the database).
void lockItemRow(Connection &conn, const QString &code);
// The refusal of an item's deletion while bill rows other than its opening stock use it: up to ten bill
// numbers, then " ..."; empty when nothing uses it.
QString itemUseRefusal(const QString &code, Connection &conn);

// The longest item code a change of code accepts.
constexpr int kItemCodeMax = 8;
// A column of the schema that holds an item's code.
struct ItemCodeColumn {
    QString table;
    QString column;
};
// Every item-code column of the main tables ("icode", "itemcode"), from the schema registry.
QList<ItemCodeColumn> itemCodeColumns();
// Gives an item a new code in one transaction: the item row, every item-code column and the batch stock
// follow (moveItemCode). Managers only. Returns the refusal message (nothing changed), or empty on success.
QString changeItemCode(Connection &conn, const QString &oldCode, const QString &newCode);
// Whether a move of an item's rows gives the item itself the new code, or merges its rows into another
// item and both keep their master rows.
enum class ItemCodeMove { Rename, Merge };
// The one move of an item's rows to another code, of every code change (the item master's, the maintenance
// hub's change, shortening and merge), inside the caller's transaction and after its checks: the item row
// (Rename), the opening rows numbered by the item's code (their billno, by which the item master finds
// them), every item-code column of the tables the database holds, then the batch rows of both codes made
// again from the lines.
void moveItemCode(Connection &conn, const QString &from, const QString &to, ItemCodeMove how);

// Action hooks of items, item groups and the item master screen tagged "ITEMMAST".
HookAnswer checkItemOk(MasterContext &ctx, const MasterRecord &record);
HookAnswer checkItemDelete(MasterContext &ctx, const MasterRecord &record);
HookAnswer checkItemGroupDelete(MasterContext &ctx, const MasterRecord &record);
// A new item starts with MRP including tax, batch-wise, and the default tax % of the settings.
HookAnswer addItemMaster(MasterContext &ctx);
HookAnswer saveItemMaster(MasterContext &ctx, const MasterRecord &record);
HookAnswer editItemMaster(MasterContext &ctx);
HookAnswer deleteItemMaster(MasterContext &ctx, const MasterRecord &record);

// Turns a field of the calling form on or off (nothing on a form without such a control).
void setFieldEnabled(MasterContext &ctx, const QString &column, bool on);

} // namespace drav
