/*
 * Fills a blank database from an older one and keeps the list of users who have to choose a new
 * password afterwards. run() checks both databases, then opens one transaction in which
 * importTable() copies table after table, and ends by storing the collected user names in
 * drav_password_reset. Rows arrive one at a time through the callback given to
 * OlderSource::readRows(), and each value passes importedValue() before it is bound to an insert.
 * One OlderImportResult goes through all the tables and gathers notices, the row count and the
 * user names. passwordResetDue() and clearPasswordReset() work later on the marks that run() left.
 */
#include "admin/olderimport/OlderImport.h"

#include "admin/olderimport/OlderSource.h"
#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/TableBuilder.h"
#include "core/format/NumberFormat.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingsStore.h"
#include "core/startup/Maintenance.h"
#include "core/startup/Passwords.h"
#include "stock/StockRows.h"

#include <QSet>
#include <QUuid>

#include <cmath>

namespace drav {

namespace {

// Built on the first call and kept, so run() and the two log-on functions share one definition.
// The statements on this table spell its name out, so a rename has to be made there too.
const TableDef &resetTable()
{
    static const TableDef table = tableFromSpecs(QStringLiteral("drav_password_reset"),
                                                 {QStringLiteral("username,username varchar(10) not null")});
    return table;
}

// Returns the registry's own definition, not a copy. The name must be a plain identifier because
// importTable() joins it into SQL text, and the table must exist in the database as well as in the
// registry.
const TableDef &mainTable(Connection &conn, const QString &name)
{
    const TableDef *t = SchemaRegistry::instance().table(name, TableScope::Main);
    if (!t || t->scope != TableScope::Main || !isPlainIdentifier(t->name) || !tableExists(conn, t->name))
        throw AppError(ErrGeneral, QStringLiteral("Table %1 is missing in this database.").arg(name));
    return *t;
}

// The older value as this database's column wants it; an invalid value (NULL) leaves the column out.
QVariant importedValue(const QVariant &v, const ColumnDef &col)
{
    if (v.isNull()) return {};
    if (isDateType(col.kind)) {
        QDateTime dt;
        if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (v.typeId() == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else
            dt = parseDateTime(v.toString().trimmed());
        // The caller tests isNull(), which in Qt 6 is false for a variant holding an invalid
        // QDateTime, so an unreadable date has to become an empty variant.
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    if (isNumType(col.kind)) {
        double x = 0;
        if (v.typeId() == QMetaType::Bool)
            x = v.toBool() ? 1 : 0;
        else if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            x = v.toString().trimmed().toDouble(&ok);
            if (!ok) x = toNumber(v);
        } else
            x = v.toDouble();
        // An integer column takes the nearest whole number, so 2.5 becomes 3 and -2.5 becomes -3;
        // other numeric columns turn 1.23456 into 1.235.
        if (col.integer) return QVariant(qlonglong(std::llround(x)));
        return roundTo(x, 3);
    }
    // A text of blanks ends as an empty string, which still counts as a value: the column is named
    // in the insert and does not fall back to its default.
    return v.toString().trimmed();
}

bool sameName(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// A name added here becomes compulsory: run() throws unless both databases hold the table.
const QStringList &olderTables()
{
    static const QStringList names = {
        QStringLiteral("Item"),         QStringLiteral("IGroup"),    QStringLiteral("Client"),
        QStringLiteral("CONSMAST"),     QStringLiteral("SYSTUN"),    QStringLiteral("BILL"),
        QStringLiteral("BILLTR"),       QStringLiteral("BILLHD"),    QStringLiteral("ACCOUNTS"),
        QStringLiteral("drav_Payment"), QStringLiteral("paymenttr"), QStringLiteral("STAX"),
        QStringLiteral("pageset"),      QStringLiteral("billpos"),   QStringLiteral("billhduse"),
        QStringLiteral("userrole"),     QStringLiteral("BILLHDMA"),  QStringLiteral("dravsetvars"),
        QStringLiteral("Ccounter"),     QStringLiteral("MenuItem"),  QStringLiteral("drav_user_action"),
    };
    return names;
}

QList<OlderTableCount> countOlderTables(OlderSource &source)
{
    QList<OlderTableCount> out;
    // hasTable() is asked first, so a missing table gives nullopt and stays distinct from an empty
    // one, which gives 0.
    for (const QString &t : olderTables())
        out.push_back({t, source.hasTable(t) ? std::optional<int>(source.countRows(t)) : std::nullopt});
    return out;
}

// Both arguments are kept as references and must outlive this object.
OlderImport::OlderImport(Connection &main, OlderSource &source) : m_main(main), m_source(source) {}

OlderImportResult OlderImport::run()
{
    const QString notBlank =
        QStringLiteral("This is not the blank Database, so Data cannot be imported here");
    if (hasSavedBills(&m_main)) throw AppError(ErrGeneral, notBlank);
    registerSchema();
    // Everything is checked before the first row is deleted.
    for (const QString &t : olderTables()) {
        mainTable(m_main, t);
        if (!m_source.hasTable(t))
            throw AppError(ErrGeneral, QStringLiteral("The older database has no table %1.").arg(t));
    }
    // These two calls come before the transaction opens, so they are not part of what a refused
    // row undoes.
    ensureTable(m_main, resetTable());
    ensureTable(m_main, *SchemaRegistry::instance().table(QStringLiteral("item_Batch_Detail")));

    OlderImportResult result;
    Transaction tx(m_main);
    if (hasSavedBills(&m_main)) throw AppError(ErrGeneral, notBlank); // another PC saved one meanwhile
    // The older database brings no batch table, and item balances of its own keeping: its rows are the
    // whole stock, whose kept figures the home makes from them, as the stock posting keeps them, since a
    // sale judges its stock by them.
    convertWholeStock(m_main, [&] {
        for (const QString &t : olderTables())
            importTable(t, result);
    });
    // Marks of an earlier import go first, so the table names the users of this one alone. They
    // are written in the same transaction as the users themselves.
    m_main.execute(QStringLiteral("delete from drav_password_reset"));
    for (const QString &user : result.usersToReset)
        m_main.execute(QStringLiteral("insert into drav_password_reset (username) values (?)"), {user});
    tx.commit();
    return result;
}

// Empties the table, then builds one insert for each older row. The column list differs from row
// to row, since a NULL or unknown field adds nothing; cols, marks and values grow in step, so one
// index means the same column in all three.
void OlderImport::importTable(const QString &name, OlderImportResult &result)
{
    const TableDef &table = mainTable(m_main, name);
    const Dialect &d = m_main.dialect();
    // The columns the table really has, in lower case. A field that the definition knows but the
    // database lacks is reported and left out like an unknown one.
    QSet<QString> present;
    for (const QString &c : existingColumns(m_main, table.name))
        present.insert(c.toLower());
    const bool users = sameName(table.name, "userrole");
    const bool settings = sameName(table.name, "systun");

    m_main.execute(QStringLiteral("delete from %1").arg(table.name));
    const int total = m_source.countRows(name);
    if (m_progress) m_progress(QStringLiteral(" Importing ") + name);

    QSet<QString> noticed;
    int rowNo = 0;
    m_source.readRows(name, [&](const OlderRow &row) {
        ++rowNo;
        QStringList cols, marks;
        QVariantList values;
        QString key;
        bool secret = false;
        for (int i = 0; i < row.names.size(); ++i) {
            const QString field = row.names[i].trimmed();
            const ColumnDef *col = table.column(field);
            if (!col || !present.contains(col->name.toLower())) {
                // The set lasts for the whole table, so a field unknown in 500 rows gives one
                // notice. A column that is NULL in all rows is absent from them and gives none.
                if (!noticed.contains(field.toLower())) {
                    noticed.insert(field.toLower());
                    result.notices
                        << QStringLiteral("Field %1 not found in SQL data for table %2").arg(field, name);
                }
                continue;
            }
            QVariant v = importedValue(row.values[i], *col);
            if (v.isNull()) continue;
            // The first imported value that is not empty identifies the row in the refusal
            // message; secret columns are passed over so that a password is not shown there.
            if (key.isEmpty() && !col->secret) key = v.toString();
            // Only a flag is set here, because the value column may come before or after the code;
            // it is removed once the whole row has been read.
            if (settings && sameName(col->name, "code") && isSecretSetting(v.toString())) secret = true;
            if (users && sameName(col->name, "lpass")) {
                // An older edition kept passwords in clear: only a hash is kept, and the user is asked for a
                // new password at the next log-on.
                if (!isPasswordHash(v.toString())) v = hashPassword(v.toString());
            }
            // Users whose password was already a hash are marked as well.
            if (users && sameName(col->name, "username")) result.usersToReset << v.toString();
            cols << d.quoteIdent(col->name);
            marks << QStringLiteral("?");
            values << v;
        }
        if (secret) {
            // The old password settings are not taken over in clear.
            const qsizetype at = cols.indexOf(d.quoteIdent(QStringLiteral("value")));
            // The entry leaves all three lists at the same index, or the marks would no longer
            // match the values. The rest of the setting's row is still inserted.
            if (at >= 0) {
                cols.removeAt(at);
                marks.removeAt(at);
                values.removeAt(at);
            }
        }
        if (users && !cols.contains(d.quoteIdent(QStringLiteral("lpass"))) && !cols.isEmpty()) {
            // A user without a password could log on with a blank one: the manager gives a password first.
            cols << d.quoteIdent(QStringLiteral("lpass"));
            marks << QStringLiteral("?");
            // The hash of a random UUID stands in, a password nobody has been told. A row without
            // any value gets none, so it still reaches the refusal below.
            values << hashPassword(QUuid::createUuid().toString());
        }
        if (cols.isEmpty())
            throw AppError(ErrGeneral,
                           QStringLiteral("Table %1, row %2 holds no value to import.").arg(name).arg(rowNo));
        try {
            m_main.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(table.name, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                           values);
        } catch (const AppError &e) {
            // The key and the database's text go in with one arg() call, so a "%4" inside the key
            // is not taken for a place to fill.
            throw AppError(ErrGeneral, QStringLiteral("Table %1, row %2 (%3) was refused: %4")
                                           .arg(name)
                                           .arg(rowNo)
                                           .arg(key, e.message()));
        }
        ++result.rows;
        // A table of 45 rows reports at 20 and 40; the last five pass without a message.
        if (m_progress && rowNo % 20 == 0)
            m_progress(QStringLiteral(" Importing %1 %2   of %3").arg(name).arg(rowNo).arg(total));
    });
}

// A database without the table has no marks, so the answer is false. Names match ignoring case and
// outer blanks: "ADMIN " finds "admin".
bool passwordResetDue(Connection &conn, const QString &userName)
{
    if (!tableExists(conn, resetTable().name)) return false;
    SqlResult q =
        conn.run(QStringLiteral(
                     "select count(*) from drav_password_reset where lower(trim(username)) = lower(trim(?))"),
                 {userName});
    return q.next() && toNumber(q.value(0)) > 0;
}

// Matches names as passwordResetDue() does, so the mark found there is the one removed; without
// the table there is nothing to do.
void clearPasswordReset(Connection &conn, const QString &userName)
{
    if (!tableExists(conn, resetTable().name)) return;
    conn.execute(
        QStringLiteral("delete from drav_password_reset where lower(trim(username)) = lower(trim(?))"),
        {userName});
}

} // namespace drav
