#pragma once

#include "core/db/Recordset.h"
#include "masters/master/MasterDef.h"

#include <QVariantMap>

namespace drav {

class Connection;

// The data side of the generic master form: the master's rows, one record by its code, and the write of
// one record. Table, columns and order come from the opener and are checked against the schema registry.
class MasterModel {
public:
    MasterModel(MasterDef def, Connection &conn);

    const MasterDef &def() const { return m_def; }
    Connection &connection() { return m_conn; }
    Recordset &rs1() { return m_rs1; }
    const QString &selectQuery() const { return m_selquery; }
    QString currentOrder() const { return m_currentOrder; }
    void setCurrentOrder(const QString &order);
    int recordCount() const { return m_reccount; }
    bool listShown() const { return m_reccount <= m_def.maxRecords; }

    // Opens rs1 on the SELECT ordered by the current order; keeps the position on `code` when given.
    void open(const QString &code = {});
    // The record with that code, or with those key values, read afresh (bound); empty when there is none.
    QVariantMap readRecord(const QString &code) const;
    QVariantMap readRecord(const QVariantMap &key) const;
    // The name of `code` in the master `table` a field describes itself from; blank for a blank code.
    QString describedName(const QString &table, const QString &code) const;
    // The key columns' values of the current row (text right-trimmed).
    QVariantMap currentKey() const;
    // Moves rs1 onto the first row with that code; false when none.
    bool seek(const QString &code);
    QString currentCode() const;

    // Writes one record inside the caller's transaction. An update names the row by the key captured at
    // Edit and must change exactly one row; otherwise AppError 1122.
    void writeRecord(const QVariantMap &values, bool adding, const QVariantMap &editKey);
    // The master's code column ("code" of every master of this system).
    static QString codeColumn() { return QStringLiteral("code"); }

private:
    MasterDef m_def;
    Connection &m_conn;
    Recordset m_rs1;
    QString m_selquery;
    QString m_currentOrder;
    int m_reccount = 0;
};

// Inserts a master row, or updates the row whose code is `editKey` (bound, unpadded): an update that does not
// change exactly one row raises AppError 1122 and the caller's transaction rolls back.
void writeMasterRow(Connection &conn, const QString &table, const QVariantMap &values, bool adding,
                    const QString &editKey);
// The same, the row named by several key columns.
void writeMasterRow(Connection &conn, const QString &table, const QVariantMap &values, bool adding,
                    const QVariantMap &editKey);

} // namespace drav
