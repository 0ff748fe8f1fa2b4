#pragma once

#include "core/db/ColumnKind.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <functional>

namespace drav {

class Connection;

struct FieldInfo {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int size = 0; // defined size of a text column, 0 when unlimited or not text
};

// Kinds of computed columns (sums, CASEs, aliases) as the query's author declares them, by column name.
using KindHints = QHash<QString, ColumnKind>;

// A static, read-only snapshot of a query's rows (or rows built by code), with a current record.
// Positions count from 1; before the first record is BOF, after the last EOF.
class Recordset {
public:
    Recordset() = default;

    // Called as each row is read, and with each value of it, before the row is kept: a reader that bounds
    // what it holds throws from them.
    struct RowWatch {
        std::function<void()> eachRow;
        std::function<void(const QVariant &)> eachValue;
    };
    // Reads every row of the statement into memory. Column kinds come from the hints, else from the
    // schema registry for table columns, else from the values themselves.
    static Recordset fromQuery(Connection &conn, const QString &sql, const QVariantList &params = {},
                               const KindHints &hints = {}, RowWatch watch = {});
    // Runs the statement again and keeps the filter and sort.
    void requery();

    int fieldCount() const { return int(m_fields.size()); }
    const FieldInfo &field(int i) const { return m_fields.at(i); }
    // The field's position by name, ignoring case; -1 when absent.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    bool bof() const { return m_pos < 0 || m_view.isEmpty(); }
    bool eof() const { return m_pos >= m_view.size() || m_view.isEmpty(); }
    bool isEmpty() const { return m_view.isEmpty(); }
    int recordCount() const { return int(m_view.size()); }
    void moveFirst() { m_pos = m_view.isEmpty() ? 0 : 0; }
    void moveLast() { m_pos = int(m_view.size()) - 1; }
    void moveNext();
    void movePrevious();
    // 1 for the first record; 0 on BOF or EOF.
    int absolutePosition() const;
    void setAbsolutePosition(int position);

    // Values of the current record; throws AppError on BOF/EOF or for an unknown field.
    QVariant value(const QString &name) const;
    QVariant value(int column) const;
    QString text(const QString &name) const;
    double number(const QString &name) const;
    QDateTime date(const QString &name) const;
    QVariantMap currentRow() const;
    // Values by position in the current view, for grids and reports.
    const QVariant &valueAt(int row, int column) const { return m_rows.at(m_view.at(row)).at(column); }

    // Built by code: fields first, then rows.
    void appendField(const QString &name, ColumnKind kind, int size = 0);
    void addNew();
    void setValue(const QString &name, const QVariant &value);
    void setValue(int column, const QVariant &value);
    void deleteCurrent();

    // Criteria read like "name LIKE 'ca%'", "qty > 5 AND code <> 'X'", "date = #2019-04-15#".
    // Text compares ignoring case and trailing blanks.
    // Moves to the next matching record from the current one (skip records first); EOF (or BOF when
    // searching back) when none matches.
    bool find(const QString &criterion, int skip = 0, bool forward = true);
    // Shows only the records that match; an empty criterion shows them all. Moves to the first.
    void setFilter(const QString &criterion);
    const QString &filter() const { return m_filter; }
    // "name ASC, code DESC"; empty values first ascending, last descending. Moves to the first.
    void setSort(const QString &connSpec);
    const QString &sort() const { return m_sort; }

private:
    int requireField(const QString &name) const;
    int currentRowIndex() const;
    void rebuildView();
    void loadFrom(Connection &conn);

    QVector<FieldInfo> m_fields;
    QHash<QString, int> m_fieldIndex; // lower-cased name -> position
    QVector<QVector<QVariant>> m_rows;
    QVector<int> m_view; // rows shown, after filter and sort
    int m_pos = 0;
    QString m_filter;
    QString m_sort;
    // Where the rows came from, for requery.
    Connection *m_conn = nullptr;
    QString m_sql;
    QVariantList m_params;
    KindHints m_hints;
    RowWatch m_watch;
};

// Compares two values of one kind as the databases order them: text ignoring case and trailing blanks,
// empty values first. Returns <0, 0 or >0.
int compareValues(const QVariant &a, const QVariant &b, ColumnKind kind);

} // namespace drav
