/*
 * Builds and stores an item's opening stock row and appends rows to its rate history. Opening
 * stock goes from openingRow to replaceOpeningStock, which either saves the row or deletes what
 * was there. None of these functions opens a transaction, so a caller that needs several writes to
 * stand together must hold one on the connection it passes.
 */
#include "core/AppState.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TypedSettings.h"
#include "masters/items/ItemRules.h"
#include "stock/BillItems.h"

namespace drav {

bool itemHistoryOn()
{
    // createItemhistory does not consult this setting, so its caller has to.
    return settingOn(QStringLiteral("syimhist"));
}

QString openingStockAccount()
{
    return settingText(QStringLiteral("syimopbalac")).trimmed();
}

// The item master's save starts from this row too, then clears the bill number, or changes it and
// the type for batch rows.
BillItemRow openingRow(const QString &icode, const QString &acode, double qty, double qty2)
{
    BillItemRow row;
    row.icode = icode.trimmed();
    row.acode = acode;
    row.billNo = QStringLiteral("OPBAL");
    row.desc = QStringLiteral("Opening Balance");
    row.date = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    row.tc = QStringLiteral("IO");
    row.stockMark = QStringLiteral("R");
    row.qty = qty;
    row.qty2 = qty2;
    return row;
}

void replaceOpeningStock(const BillItemRow &row, Connection &conn)
{
    // One non-zero quantity is enough to keep a row: 0 and 5 are saved, 0 and 0 delete.
    if (row.qty == 0 && row.qty2 == 0) {
        deleteBillItems({}, TxCode::ItemOpening, row.icode, &conn);
        return;
    }
    // The item's earlier "IO" rows are the same document: they are replaced and their stock taken back.
    saveBillItems({row}, true, &conn);
}

void createOpeningBalanceItem(const QString &icode, const QString &acode, double qty, double qty2,
                              Connection *conn)
{
    replaceOpeningStock(openingRow(icode, acode, qty, qty2), connOrMain(conn));
}

void createItemhistory(const QString &icode, double rate, double oldRate, const QString &type,
                       Connection *conn)
{
    Connection &c = connOrMain(conn);
    const QString code = icode.trimmed();
    UpdateCollection cols;
    addUpdCol(cols, QStringLiteral("icode"), code);
    addUpdCol(cols, QStringLiteral("rate"), rate);
    // The time is cut to midnight, so changes made on one day share the same hdate.
    addUpdCol(cols, QStringLiteral("hdate"), QDateTime(getServerDate(&c).date(), QTime(0, 0)));
    addUpdCol(
        cols, QStringLiteral("igrp"),
        lookupValue(QStringLiteral("code"), code, QStringLiteral("item"), QStringLiteral("grp"), {}, {}, &c));
    addUpdCol(cols, QStringLiteral("oldrate"), oldRate);
    addUpdCol(cols, QStringLiteral("type"), type);
    writeTableRow(QStringLiteral("itemhistory"), WriteMode::Insert, cols, {}, &c);
}

} // namespace drav
