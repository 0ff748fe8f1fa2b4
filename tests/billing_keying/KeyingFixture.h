#pragma once

#include "billing/grid/BillLines.h"
#include "support/DbTest.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace drav::test {

// A bill held as a plain table of rows: what the cell checks see of the sale form, without widgets.
class TableLines : public BillLines {
public:
    TxCode billTc = TxCode::Sale;
    QString number;
    QDate date = QDate(2026, 12, 17);
    QString party;
    QString panel;
    QStringList keys;
    QList<QHash<QString, QString>> lines; // row r is lines[r - 1]
    int current = 1;
    bool keepsPicks = true;
    QStringList picks;
    double total = 0; // the bill's total of line amounts

    explicit TableLines(QStringList columnKeys, int rows = 1);

    TxCode tc() const override { return billTc; }
    QString billNo() const override { return number; }
    QDate billDate() const override { return date; }
    QString partyCode() const override { return party; }
    QString panelCode() const override { return panel; }
    bool hasColumn(const QString &key) const override;
    int rowCount() const override { return int(lines.size()); }
    int currentRow() const override { return current; }
    QString text(int row, const QString &key) const override;
    void setText(int row, const QString &key, const QString &value) override;
    int insertRowAfter(int row) override;
    void removeRow(int row) override;
    void recalcRow(int row) override;
    QStringList *pendingPicks() override { return keepsPicks ? &picks : nullptr; }

private:
    QString keyOf(const QString &key) const;
};

// The sale columns most checks need.
QStringList saleKeys();

// The program's schema with helpers that write items, stock rows and settings.
class KeyingTest : public DbTest {
protected:
    void SetUp() override;
    bool startsUpgraded() const override { return true; }
    void TearDown() override;

    void item(const QString &code, const QVariantMap &fields = {});
    // One stored item row of a document.
    void stockRow(const QString &billNo, const QString &tc, const QString &icode, const QString &ri,
                  double qty, const QString &batch = {}, const QVariantMap &more = {});
    void setTun(const QString &code, const QString &value);
    // One row of a table from column names to values (the tests' own names only).
    void insertRow(const QString &table, const QVariantMap &values);
    void exec(const QString &sql, const QVariantList &params = {}) { conn().execute(sql, params); }
    // Hides the item master from the logged-in user (no right to change it).
    void denyItemMaster();
};

} // namespace drav::test
