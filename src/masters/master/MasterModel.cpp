/*
 * Builds one SELECT from the opener's definition and serves the master's rows from it. The
 * constructor fixes that query and the starting order; open() then fills m_rs1, and a later
 * setCurrentOrder shows only at the next open(). readRecord runs the same query with a key
 * condition and does not move m_rs1. Writes go to the table through writeMasterRow, and nothing
 * here reopens m_rs1 after them.
 */
#include "masters/master/MasterModel.h"

#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/RowWriter.h"

namespace drav {

namespace {

QString selectList(const MasterDef &def, const Connection &conn)
{
    QStringList cols;
    for (const SelectColumn &s : def.rsFields)
        cols << (s.rscol.trimmed() == QLatin1String("*")
                     ? QStringLiteral("*")
                     : checkedColumn(def.tabname, s.rscol.trimmed(), conn));
    // An empty list would otherwise leave a SELECT with nothing between "Select" and "from".
    if (cols.isEmpty())
        throw AppError(ErrGeneral, QStringLiteral("The master %1 names no column").arg(def.tabname));
    return cols.join(QLatin1Char(','));
}

} // namespace

MasterModel::MasterModel(MasterDef def, Connection &conn) : m_def(std::move(def)), m_conn(conn)
{
    // The definition has already been moved into m_def, so the body must read m_def and not the
    // parameter.
    m_selquery =
        QStringLiteral("Select %1 from %2").arg(selectList(m_def, m_conn), checkedTable(m_def.tabname));
    if (!m_def.whereclause.trimmed().isEmpty()) m_selquery += QStringLiteral(" where  ") + m_def.whereclause;
    setCurrentOrder(m_def.deforder);
}

void MasterModel::setCurrentOrder(const QString &order)
{
    m_currentOrder = order.trimmed().isEmpty() ? QString() : order.trimmed();
    if (!m_currentOrder.isEmpty()) checkedColumn(m_def.tabname, m_currentOrder, m_conn);
}

void MasterModel::open(const QString &code)
{
    QString sql = m_selquery;
    if (!m_currentOrder.isEmpty())
        sql += QStringLiteral(" order by ") +
               m_conn.dialect().orderBy(checkedColumn(m_def.tabname, m_currentOrder, m_conn));
    m_rs1 = openRecordset(sql, {}, OpenOptions{&m_conn, false, false, {}});
    m_reccount = m_rs1.recordCount();
    if (!m_rs1.isEmpty()) m_rs1.moveFirst();
    // An unknown code leaves the position on the first row, since seek falls back to it.
    if (!code.trimmed().isEmpty()) seek(code);
}

QVariantMap MasterModel::readRecord(const QString &code) const
{
    return readRecord(QVariantMap{{codeColumn(), code}});
}

namespace {

// Each pass adds one condition and its value together, so placeholders and parameters stay in
// step. A key of code "A1  " binds "A1" to its placeholder.
SqlPart keyCondition(const QString &table, const QVariantMap &key, const Connection &conn)
{
    SqlPart part;
    QStringList conds;
    for (auto it = key.constBegin(); it != key.constEnd(); ++it) {
        conds << QStringLiteral("%1 = ?").arg(checkedColumn(table, it.key(), conn));
        part.params << rtrim(toText(it.value()));
    }
    part.sql = conds.join(QStringLiteral(" and "));
    return part;
}

} // namespace

QVariantMap MasterModel::readRecord(const QVariantMap &key) const
{
    if (key.isEmpty()) return {};
    const SqlPart cond = keyCondition(m_def.tabname, key, m_conn);
    // The condition is appended to a query that may already have a WHERE. AND binds tighter than
    // OR, so a whereclause with OR at its top level needs its own parentheses.
    const QString sql =
        m_selquery +
        (m_def.whereclause.trimmed().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) +
        cond.sql;
    Recordset rs = openRecordset(sql, cond.params, OpenOptions{&m_conn, false, false, {}});
    return rs.isEmpty() ? QVariantMap() : rs.currentRow();
}

QString MasterModel::describedName(const QString &table, const QString &code) const
{
    const QString key = code.trimmed();
    if (key.isEmpty()) return {};
    return lookupValue(QStringLiteral("code"), key, table, QStringLiteral("name"), {}, {}, &m_conn).trimmed();
}

QVariantMap MasterModel::currentKey() const
{
    QVariantMap key;
    // With no current row the key stays empty, and readRecord answers an empty key with an empty
    // record.
    if (m_rs1.eof() || m_rs1.bof()) return key;
    for (const QString &c : m_def.keyColumns)
        key.insert(c, rtrim(m_rs1.text(c)));
    return key;
}

// Scans from the top, ignoring case and trailing blanks; positions count from 1. A miss moves to
// the first row instead of restoring the old position, so check the result before using the
// current row.
bool MasterModel::seek(const QString &code)
{
    const QString want = rtrim(code);
    for (int i = 0; i < m_rs1.recordCount(); ++i) {
        m_rs1.setAbsolutePosition(i + 1);
        if (rtrim(m_rs1.text(codeColumn())).compare(want, Qt::CaseInsensitive) == 0) return true;
    }
    if (!m_rs1.isEmpty()) m_rs1.moveFirst();
    return false;
}

QString MasterModel::currentCode() const
{
    if (m_rs1.eof() || m_rs1.bof() || !m_rs1.hasField(codeColumn())) return {};
    return rtrim(m_rs1.text(codeColumn()));
}

void MasterModel::writeRecord(const QVariantMap &values, bool adding, const QVariantMap &editKey)
{
    writeMasterRow(m_conn, m_def.tabname, values, adding, editKey);
}

void writeMasterRow(Connection &conn, const QString &table, const QVariantMap &values, bool adding,
                    const QString &editKey)
{
    writeMasterRow(conn, table, values, adding, QVariantMap{{MasterModel::codeColumn(), editKey}});
}

void writeMasterRow(Connection &conn, const QString &table, const QVariantMap &values, bool adding,
                    const QVariantMap &editKey)
{
    UpdateCollection cols;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        addUpdCol(cols, it.key(), it.value());
    if (adding) {
        writeTableRow(table, WriteMode::Insert, cols, {}, &conn);
        return;
    }
    // The key is separate from the new values, so the code itself can change: editKey "A1" with
    // code "B2" in values renames that row. Zero rows and several rows both raise, and undoing the
    // write is left to the caller's transaction.
    const int n = writeTableRow(table, WriteMode::Update, cols, keyCondition(table, editKey, conn), &conn);
    if (n != 1)
        throw AppError(ErrGeneral,
                       QStringLiteral("The record %1 was not found; it may have been changed or deleted "
                                      "by another user. Changes are not saved")
                           .arg(rtrim(toText(editKey.value(MasterModel::codeColumn())))));
}

} // namespace drav
