#include "core/db/RowWriter.h"

#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Prompt.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/DbAccess.h"
#include "core/db/QueryLog.h"
#include "core/db/SchemaTypes.h"

namespace drav {

namespace {

QString foldedName(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

} // namespace

UpdateData *UpdateCollection::find(const QString &name)
{
    const auto it = m_index.constFind(foldedName(name));
    return it == m_index.constEnd() ? nullptr : &m_items[*it];
}

void UpdateCollection::append(UpdateData d)
{
    const QString key = foldedName(d.colname);
    if (!m_index.contains(key)) m_index.insert(key, m_items.size());
    m_items << std::move(d);
}

void addUpdCol(UpdateCollection &cols, const QString &name, const QVariant &value)
{
    if (cols.find(name)) {
        msgBox(QStringLiteral("Error: Following code is duplicatd in updation ") + name);
        throw AppError(ErrCollection,
                       QStringLiteral("This key is already associated with an element of this collection"));
    }
    UpdateData d;
    d.colname = name.trimmed().toUpper();
    d.colval = value;
    cols.append(d);
}

void setUpdColType(UpdateCollection &cols, const QString &name, double size, ColumnKind kind)
{
    if (UpdateData *d = cols.find(name)) {
        d->Maxlength = size;
        d->datatype = kind;
        d->typed = true;
    }
}

QVariant columnValue(const UpdateData &col)
{
    const QVariant &v = col.colval;
    switch (col.datatype) {
    case ColumnKind::Number:
    case ColumnKind::Amount:
        return getNumVal(v);
    case ColumnKind::Date: {
        const QDateTime dt = getDateVal(v);
        return dt.isValid() ? QVariant(isoDateTime(dt)) : QVariant(QMetaType::fromType<QString>());
    }
    case ColumnKind::Blob:
        return v.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(v.toByteArray());
    case ColumnKind::Text:
    case ColumnKind::Memo:
        break;
    }
    if (v.isNull() || !v.isValid()) return QVariant(QMetaType::fromType<QString>());
    QString t = getStrVal(v);
    const int width = int(col.Maxlength + 0.5);
    if (width > 0 && t.size() > width) t = t.left(width);
    return t;
}

int updatedatatable(const QString &table, WriteMode mode, UpdateCollection &cols, const SqlPart &condition,
                    Connection *conn)
{
    Connection &c = connOrMain(conn);
    QString sql;
    try {
        if (cols.isEmpty()) throw AppError(ErrGeneral, QStringLiteral("No column to write into ") + table);
        const TableDef *def = SchemaRegistry::instance().table(table, c.tableScope());
        if (!def) throw AppError(ErrGeneral, QStringLiteral("Unknown table: ") + table.trimmed());
        QStringList names;
        QVariantList values;
        for (qsizetype i = 0; i < cols.size(); ++i) {
            UpdateData &d = cols.item(i);
            const ColumnDef *col = def->column(d.colname);
            if (!col)
                throw AppError(ErrGeneral,
                               QStringLiteral("Unknown column %1 of table %2").arg(d.colname, def->name));
            d.Maxlength = col->kind == ColumnKind::Text ? col->size : 0;
            d.datatype = col->kind;
            d.typed = true;
            UpdateData typed = d;
            if (col->fixed && typed.colval.typeId() == QMetaType::QString)
                typed.colval = rtrim(typed.colval.toString());
            names << c.dialect().quoteIdent(col->name);
            values << columnValue(typed);
        }
        if (mode == WriteMode::Update) {
            QStringList sets;
            for (const QString &n : names)
                sets << n + QStringLiteral(" = ?");
            sql = QStringLiteral("update %1 set %2").arg(def->name, sets.join(QLatin1Char(',')));
            if (!condition.sql.trimmed().isEmpty()) {
                sql += QStringLiteral(" where ") + condition.sql;
                values << condition.params;
            }
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(def->name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
        addQryHistory(sql);
        return c.execute(sql, values);
    } catch (const AppError &e) {
        logQryError(c, sql, e.message());
        throw AppError(ErrGeneral, e.message() + QLatin1Char(' ') + sql);
    }
}

} // namespace drav
