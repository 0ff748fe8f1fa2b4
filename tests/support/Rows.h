#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <utility>

namespace drav {
class Connection;
class UpdateCollection;
} // namespace drav

namespace drav::test {

// One row of a registry table, built column by column and written through the program's row writer: every
// value bound, typed and cut by the table's definition as the program's own saves write it, on either kind of
// database. A column set again replaces its earlier value; a column the table does not define fails the
// write. Columns left unset keep the table's default, so a converted fixture writes the same row it wrote by
// hand. A null text stays NULL; a number or date is stored as the row writer stores it (a missing number as
// 0).
class RowBuilder {
public:
    explicit RowBuilder(QString table) : m_table(std::move(table)) {}

    RowBuilder &set(const QString &column, const QVariant &value);
    RowBuilder &set(const QVariantMap &values);

    // The columns most fixtures set, by their column names.
    RowBuilder &name(const QVariant &v) { return set(QStringLiteral("name"), v); }
    RowBuilder &grp(const QVariant &v) { return set(QStringLiteral("grp"), v); }
    RowBuilder &sgrp(const QVariant &v) { return set(QStringLiteral("sgrp"), v); }
    RowBuilder &balance(const QVariant &v) { return set(QStringLiteral("balance"), v); }
    RowBuilder &unit(const QVariant &v) { return set(QStringLiteral("unit"), v); }
    RowBuilder &sno(const QVariant &v) { return set(QStringLiteral("sno"), v); }
    RowBuilder &desc(const QVariant &v) { return set(QStringLiteral("desc"), v); }
    RowBuilder &partyName(const QVariant &v) { return set(QStringLiteral("partyname"), v); }
    RowBuilder &rate(const QVariant &v) { return set(QStringLiteral("rate"), v); }
    RowBuilder &prate(const QVariant &v) { return set(QStringLiteral("prate"), v); }
    RowBuilder &qty(const QVariant &v) { return set(QStringLiteral("qty"), v); }
    RowBuilder &amt(const QVariant &v) { return set(QStringLiteral("amt"), v); }
    RowBuilder &acode(const QVariant &v) { return set(QStringLiteral("acode"), v); }
    RowBuilder &date(const QVariant &v) { return set(QStringLiteral("date"), v); }
    RowBuilder &tax(const QVariant &v) { return set(QStringLiteral("taxp"), v); }
    RowBuilder &batch(const QVariant &v) { return set(QStringLiteral("codefld1"), v); }
    RowBuilder &stockMark(const QVariant &v) { return set(QStringLiteral("ri"), v); }
    RowBuilder &cancel(const QVariant &v) { return set(QStringLiteral("cancel"), v); }

    const QString &table() const { return m_table; }
    // The value set for a column (ignoring case), or an invalid one.
    QVariant value(const QString &column) const;

    // Writes the row on the given connection; fails the test with the database's message on error.
    void insert(Connection &conn) const;
    // Writes the values exactly as given, neither typed nor cut to the column's width: the row as an older
    // program or another tool left it (a name longer than the column, a blank key). The table and its
    // columns are still checked against the schema registry, and every value is bound.
    void insertAsGiven(Connection &conn) const;

    // The columns as the row writer takes them.
    UpdateCollection columns() const;

private:
    QString m_table;
    QList<std::pair<QString, QVariant>> m_cols; // in the order first set
};

// Writes the rows as insert() does, neighbouring rows of one table with the same columns in one statement:
// a fixture of hundreds of rows costs a few statements, not a statement (and on SQLite a commit) each.
void insertAll(Connection &conn, const QList<RowBuilder> &rows);

// The tables most tests fill, each with its key columns set.
namespace rows {
inline RowBuilder of(const QString &table)
{
    return RowBuilder(table);
}
inline RowBuilder item(const QString &code)
{
    return RowBuilder(QStringLiteral("item")).set(QStringLiteral("code"), code);
}
inline RowBuilder client(const QString &code)
{
    return RowBuilder(QStringLiteral("client")).set(QStringLiteral("code"), code);
}
// A ledger as the bill tests keep them: named "Ledger <code>", in group GEN under the subgroup, balance 0.
inline RowBuilder ledger(const QString &code, const QString &sgrp)
{
    return client(code)
        .name(QStringLiteral("Ledger ") + code)
        .grp(QStringLiteral("GEN"))
        .sgrp(sgrp)
        .balance(0);
}
inline RowBuilder bill(const QString &billNo, const QString &tc)
{
    return RowBuilder(QStringLiteral("bill"))
        .set(QStringLiteral("billno"), billNo)
        .set(QStringLiteral("tc"), tc);
}
inline RowBuilder billtr(const QString &billNo, const QString &tc, const QString &icode)
{
    return RowBuilder(QStringLiteral("billtr"))
        .set(QStringLiteral("billno"), billNo)
        .set(QStringLiteral("tc"), tc)
        .set(QStringLiteral("icode"), icode);
}
} // namespace rows

// A null value for an empty text, as fixtures pass "not given".
inline QVariant orNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace drav::test
