#pragma once

#include "masters/MastersFixture.h"
#include "masters/checks/MasterHooks.h"
#include "masters/forms/HookPrompt.h"

#include <QVariantMap>

// A master form reduced to what the hooks see: its tag, table, fields and mode; as a grid view, its
// changed rows.
class FakeMaster : public drav::MasterContext {
public:
    FakeMaster(drav::Connection &conn, QString tag, QString table) : m_conn(conn), m_tag(tag), m_table(table)
    {
    }
    QString tag() const override { return m_tag; }
    QString tableName() const override { return m_table; }
    bool isAdding() const override { return adding; }
    bool isGridView() const override { return gridView; }
    drav::Connection &connection() override { return m_conn; }
    QStringList fieldColumns() const override { return columns; }
    QVariant fieldValue(const QString &column) const override;
    void setFieldValue(const QString &column, const QVariant &value) override;
    void focusField(const QString &column) override { focused = column; }
    QString currentCode() const override { return current; }
    QString editKey() const override { return key; }
    QList<QPair<QString, QVariantMap>> changedRows() const override { return rows; }
    void requery() override { ++requeries; }
    void showExisting(const QString &) override {}
    // The dialogs as the master form offers them.
    std::optional<QString> askText(const QString &told, const QString &prompt) override
    {
        return drav::askHookText(told, prompt);
    }
    std::optional<QString> chooseFile(const drav::FileRequest &request) override
    {
        return drav::chooseHookFile(request);
    }

    // Sets the fields in order.
    void fill(std::initializer_list<std::pair<QString, QVariant>> fields);

    QStringList columns;
    QVariantMap values;
    QList<QPair<QString, QVariantMap>> rows;
    bool adding = true;
    bool gridView = false;
    QString current;
    QString key;
    QString focused;
    int requeries = 0;

private:
    drav::Connection &m_conn;
    QString m_tag;
    QString m_table;
};

class ItemTest : public MastersTest {
protected:
    void SetUp() override;
    // An item master form ("ITEM") adding or editing one item.
    FakeMaster itemForm(const QString &code, double rate, double opbal = 0, double opbal2 = 0,
                        const QString &barcode = {});
    // Saves through the hook protocol as the form's OK does.
    drav::HookAnswer save(FakeMaster &form);
    void setTun(const char *code, const char *value);
    void addCounter(const QString &value);
    void addItem(const QString &code, const QString &barcode = {}, const QString &grp = {});
    QString counter();
    // The item's "IO" rows: qty, qty2, and the other columns checked by the tests.
    drav::Recordset openingRows(const QString &code);
    drav::Recordset history(const QString &code);
    double balance(const QString &code, const char *column = "balance");
};
