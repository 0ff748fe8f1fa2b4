#pragma once

#include "stock/BillItemRow.h"
#include "support/DbTest.h"

#include <QList>

namespace drav::test {

// A database with the stock tables, a few items and helpers to save documents of one row.
class StockTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }

    // The program's schema, with a group "G1".
    void createStockTables();
    void addItem(const QString &code, const QString &grp = QStringLiteral("G1"), double balance = 0);
    // A row of a document; the date is 10/04/2024 10:00 unless given.
    static BillItemRow row(const QString &billNo, const QString &tc, const QString &icode, const QString &ri,
                           double qty, const QString &batch = {}, const QDateTime &date = {});
    void save(const QList<BillItemRow> &rows, bool isNew = true);
    double balance(const QString &code, const QString &column = QStringLiteral("balance"));
    double billtrRows(const QString &billNo, const QString &tc);
    // item_Batch_Detail as sorted text rows, for comparing two states of the table.
    QStringList batchTable();
    void setTun(const QString &code, const QString &value);
};

} // namespace drav::test
