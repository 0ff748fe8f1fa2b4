#pragma once

#include "core/picklist/LookupCore.h"
#include "masters/MastersFixture.h"
#include "masters/checks/MasterHooks.h"
#include "masters/forms/HookPrompt.h"
#include "ui/picklist/ListForm.h"

#include <QVariantMap>

// A form as the hooks see it: a table, the add mode, the fields' values, with a record of what the hooks
// asked of it.
class FakeForm : public drav::MasterContext {
public:
    FakeForm(drav::Connection &conn, QString table, bool adding)
        : m_conn(conn), m_table(std::move(table)), m_adding(adding)
    {
    }
    QString tag() const override { return m_tag; }
    QString tableName() const override { return m_table; }
    bool isAdding() const override { return m_adding; }
    drav::Connection &connection() override { return m_conn; }
    QStringList fieldColumns() const override { return m_columns; }
    QVariant fieldValue(const QString &column) const override { return m_values.value(column.toLower()); }
    void setFieldValue(const QString &column, const QVariant &value) override
    {
        m_values[column.toLower()] = value;
    }
    void focusField(const QString &column) override { focused = column; }
    void enableField(const QString &column, bool enabled) override
    {
        this->enabled[column.toLower()] = enabled;
    }
    QString rsetType() const override { return m_rsetType; }
    QString currentCode() const override { return {}; }
    QString editKey() const override { return {}; }
    void requery() override {}
    void showExisting(const QString &code) override { shown = code; }
    bool isGridView() const override { return gridView; }
    bool fieldEnabled(const QString &column) const override { return enabled.value(column.toLower(), true); }

    QString m_tag = QStringLiteral("TEST");
    QString m_rsetType = QStringLiteral("S");
    QStringList m_columns;
    QVariantMap m_values;
    QString focused;
    QString shown;
    QHash<QString, bool> enabled;
    bool gridView = false;

private:
    drav::Connection &m_conn;
    QString m_table;
    bool m_adding;
};

// The master database with a pick-list door that records what it is asked and answers from a queue
// (nothing queued: the real pick list, answered by the scripted prompt).
class HookTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        m_previousDoor = drav::setLookupDoor([this](const drav::LookupRequest &req) {
            asked.push_back(req);
            if (answers.isEmpty()) return realLookup(req);
            drav::LookupResult r;
            r.code = answers.takeFirst();
            r.escaped = r.code.isEmpty();
            return r;
        });
    }
    void TearDown() override
    {
        drav::setLookupDoor(m_previousDoor);
        MastersTest::TearDown();
    }
    static drav::LookupResult realLookup(const drav::LookupRequest &req);
    // Expects the single-choice list, checks its caption and leaves it with Escape.
    void expectListEscaped(const QString &caption)
    {
        prompt.expectModal(QStringLiteral("lISTfORM"), [caption](QObject *o) {
            auto *list = qobject_cast<drav::ListForm *>(o);
            EXPECT_EQ(list->windowTitle(), caption);
            QTest::keyClick(list->findText(), Qt::Key_Escape);
            return list->result();
        });
    }

    QList<drav::LookupRequest> asked;
    QStringList answers;

private:
    drav::LookupDoor m_previousDoor;
};
