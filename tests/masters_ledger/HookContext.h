/*
 * Lets a test call master hooks on one in-memory record: the test fills the fields and code, the
 * hook reads and writes them through the MasterContext interface, and the test then looks at
 * values, focused and requeries to see what the hook did.
 */
#pragma once

#include "masters/checks/MasterHooks.h"
#include "masters/forms/HookPrompt.h"

#include <QStringList>
#include <QVariantMap>

// One record of a master as its hooks see it, for calling the hooks without a form.
class HookContext : public drav::MasterContext {
public:
    HookContext(drav::Connection &conn, QString tag, QString table)
        : m_conn(conn), m_tag(std::move(tag)), m_table(std::move(table))
    {
    }
    QString tag() const override { return m_tag; }
    QString tableName() const override { return m_table; }
    bool isAdding() const override { return adding; }
    drav::Connection &connection() override { return m_conn; }
    QStringList fieldColumns() const override { return columns; }
    // Lookup ignores the case of the column name; a column never set gives an invalid QVariant.
    QVariant fieldValue(const QString &column) const override { return values.value(column.toLower()); }
    void setFieldValue(const QString &column, const QVariant &value) override
    {
        // Unlike set(), this leaves columns alone, so a hook's write to an unlisted column is
        // stored without joining the field list.
        values.insert(column.toLower(), value);
    }
    void focusField(const QString &column) override { focused = column; }
    QString currentCode() const override { return code; }
    QString editKey() const override { return adding ? QString() : code; }
    void requery() override { ++requeries; }
    void showExisting(const QString &) override {}

    // Fields in the order of the master's field list.
    void set(const QString &column, const QVariant &value)
    {
        if (!columns.contains(column, Qt::CaseInsensitive)) columns << column;
        values.insert(column.toLower(), value);
    }

    bool adding = false;
    QString code;
    QStringList columns;
    QVariantMap values; // lower-cased column -> value
    QString focused;
    int requeries = 0;

private:
    // Held by reference, so the connection must outlive the context.
    drav::Connection &m_conn;
    QString m_tag;
    QString m_table;
};
