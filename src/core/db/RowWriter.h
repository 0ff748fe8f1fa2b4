#pragma once

#include "core/db/ColumnKind.h"
#include "core/db/Dialect.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace drav {

class Connection;
struct ColumnDef;

// One column of a row to write.
struct UpdateData {
    QString column; // its name, in capitals
    QVariant value;
    ColumnKind kind = ColumnKind::Text;
    double maxLength = 0; // the column's width in characters; 0 when unlimited
    bool typed = false;   // set once the kind is known
};

// The columns of one row, in the order the caller added them, found by name (ignoring case and blanks)
// through a hash: a bill row has some sixty columns and each is looked up several times.
class UpdateCollection {
public:
    UpdateData *find(const QString &name);
    const QList<UpdateData> &items() const { return m_items; }
    UpdateData &item(qsizetype i) { return m_items[i]; }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    void append(UpdateData d);
    // Appends a column whose name is not there yet; false (and nothing added) when it is.
    bool appendNew(UpdateData d);
    void clear()
    {
        m_items.clear();
        m_index.clear();
    }

private:
    QList<UpdateData> m_items;
    QHash<QString, qsizetype> m_index; // name in capitals -> position
};

// Adds a column; a name already there (ignoring case and blanks) raises 1025
// "Error: Following code is duplicatd in updation " + name.
void addUpdCol(UpdateCollection &cols, const QString &name, const QVariant &value);
void setUpdColType(UpdateCollection &cols, const QString &name, double size, ColumnKind kind);

enum class WriteMode { Insert, Update };

// Inserts or updates one row through one statement with every value bound. Kinds and widths come from the
// schema registry: numbers as numbers (missing or blank: 0; a text as numberFromText reads it), dates as
// timestamps (missing: NULL), char columns right-trimmed. A text longer than its column, a number past its
// column and a text that is no number in a number column are refused (AppError naming the field and the
// table; nothing is written), never cut or read as 0: only blanks past the width are dropped. The update's
// condition is program text with its own "?" values; without one every row is updated. Returns the rows
// affected. A failure is recorded and raised as 1122 with the database's text and the statement.
int writeTableRow(const QString &table, WriteMode mode, UpdateCollection &cols, const SqlPart &condition = {},
                  Connection *conn = nullptr);
inline void saveDataTable(const QString &table, WriteMode mode, UpdateCollection &cols,
                          const SqlPart &condition = {}, Connection *conn = nullptr)
{
    writeTableRow(table, mode, cols, condition, conn);
}

// The value as the column's kind binds it; a text is cut to maxLength characters (the writer refuses one too
// long first).
QVariant columnValue(const UpdateData &col);

// A text's length as a column's width counts it: in characters (code points), as PostgreSQL counts them, so
// a character outside the Basic Multilingual Plane is one, not its two UTF-16 halves.
qsizetype columnChars(QStringView text);
// The first `count` characters of a text, never half of a character.
QString leftChars(const QString &text, qsizetype count);
// Why a text cannot be written into its column, in the words the writer refuses it with (the text, its
// length, the field and the width); blank when it fits. The field is `field` when given (the caption a form
// shows beside its box), else the column and its table. Blanks past the width never refuse it: they are all
// the writer drops.
QString widthRefusal(const QString &table, const ColumnDef &col, const QString &text,
                     const QString &field = {});

} // namespace drav
