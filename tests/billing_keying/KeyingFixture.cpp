/*
 * Backs tests with two things: a bill kept as plain rows of text, and a database fixture that
 * fills items, stock and settings. Rows are numbered from 1 towards callers and stored from 0, and
 * cell access goes through one column lookup that ignores case. The fixture shares the global
 * app() state with the code under test, so set-up fills it and tear-down resets it.
 */
#include "KeyingFixture.h"

#include "core/AppState.h"
#include "core/Utility.h"
#include "core/rights/Rights.h"
#include "core/schema/Schema.h"
#include "support/Rows.h"

namespace drav::test {

TableLines::TableLines(QStringList columnKeys, int rows) : keys(std::move(columnKeys))
{
    for (int i = 0; i < rows; ++i)
        lines.append(QHash<QString, QString>());
}

// Returns the column's own spelling, so "expdt" and "EXPDT" reach the same hash entry; an unknown
// column gives an empty string, which setText takes as a reason to write nothing.
QString TableLines::keyOf(const QString &key) const
{
    for (const QString &k : keys)
        if (k.compare(key, Qt::CaseInsensitive) == 0) return k;
    return {};
}

bool TableLines::hasColumn(const QString &key) const
{
    return !keyOf(key).isEmpty();
}

QString TableLines::text(int row, const QString &key) const
{
    if (row < 1 || row > lines.size()) return {};
    return lines.at(row - 1).value(keyOf(key));
}

void TableLines::setText(int row, const QString &key, const QString &value)
{
    const QString k = keyOf(key);
    if (k.isEmpty() || row < 1 || row > lines.size()) return;
    lines[row - 1][k] = value;
}

int TableLines::insertRowAfter(int row)
{
    // The 1-based row number is also the 0-based index just after it: after row 2 the new line
    // goes in at index 2 and is row 3.
    lines.insert(row, QHash<QString, QString>());
    return row + 1;
}

// The row must exist, and total keeps its old value until the next recalcRow.
void TableLines::removeRow(int row)
{
    lines.removeAt(row - 1);
}

void TableLines::recalcRow(int row)
{
    const double qty = toNumber(text(row, QStringLiteral("qty")));
    const double rate = toNumber(text(row, QStringLiteral("rate")));
    const double discp = toNumber(text(row, QStringLiteral("discp")));
    // Quantity 2 at rate 50 with discp 10 gives 2 * 50 * 90 / 100, stored as "90.00"; total then
    // adds up these rounded texts.
    setText(row, QStringLiteral("amt"), QString::number(qty * rate * (100 - discp) / 100, 'f', 2));
    total = 0;
    for (int r = 1; r <= rowCount(); ++r)
        total += toNumber(text(r, QStringLiteral("amt")));
}

QStringList saleKeys()
{
    return {"icode",
            "desc",
            "codefld1",
            "EXPDT",
            "rpack",
            "packing",
            "qty",
            "Unit",
            "rate",
            "discp",
            "addp",
            "amt",
            "amtaftertax",
            "taxp",
            "saleac",
            "indent",
            "ItemTaxperInclude",
            "grossamt"};
}

void KeyingTest::SetUp()
{
    DbTest::SetUp();
    registerSchema();
    expectQuiet(upgradeSchema(conn()));
    app().userName = QStringLiteral("CLERK");
    app().userLevel = UserLevel::User;
    // item() puts its items in group G1 by default.
    exec(QStringLiteral("INSERT INTO igroup (code, name) VALUES ('G1', 'Tablets')"));
}

void KeyingTest::TearDown()
{
    app().userName.clear();
    app().tun.clear();
    app().userLevel = UserLevel::User;
    DbTest::TearDown();
}

void KeyingTest::insertRow(const QString &table, const QVariantMap &values)
{
    QStringList cols, marks;
    QVariantList params;
    // One loop fills all three lists, so each value lines up with its column; names go into the
    // SQL as text, values are bound.
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << it.key();
        marks << "?";
        params << it.value();
    }
    exec("INSERT INTO " + table + " (" + cols.join(',') + ") VALUES (" + marks.join(',') + ")", params);
}

void KeyingTest::item(const QString &code, const QVariantMap &fields)
{
    rows::item(code)
        .name("Item " + code)
        .grp("G1")
        .unit("NOS")
        .rate(10)
        .set({{"itemMake", "CIPLA"}, {"saleac", "SALES"}})
        .set(fields)
        .insert(conn());
}

void KeyingTest::stockRow(const QString &billNo, const QString &tc, const QString &icode, const QString &ri,
                          double qty, const QString &batch, const QVariantMap &more)
{
    rows::billtr(billNo, tc, icode)
        .stockMark(ri)
        .qty(qty)
        .batch(batch)
        .date(QDateTime(QDate(2026, 4, 1), QTime(10, 0)))
        .cancel("N")
        .set(more)
        .insert(conn());
}

void KeyingTest::setTun(const QString &code, const QString &value)
{
    // Changes only the copy in memory, not the systun table.
    app().tun.put({code, code, value});
}

void KeyingTest::denyItemMaster()
{
    saveMenuRights(conn(), app().userName, {QStringLiteral("mnuitemmaster")});
}

} // namespace drav::test
